/*
 * Lists what publishing takes from the program folder: the run-time files and folders to copy for
 * a target kind and settings, the page templates, the theme button pictures and the background
 * picture's published name. RunTimeCopies adds the copies every course takes and hands the
 * target's own to AddTargetCopies, so the vector comes back in copy order. PublishedBackgroundName
 * calls RunTimeCopies for both lesson modes and reads ThemeButtons and the themes on disk to learn
 * which names under content/scripts/pics are already claimed. ThemeButtons is built once and
 * shared by every caller; the other functions build fresh lists on each call.
 */
#include "publish/ProgramData.h"

#include "document/CourseSettings.h"
#include "platform/FileNameClaims.h"
#include "platform/PathUtil.h"
#include "publish/PublishTarget.h"

#include <QDir>
#include <QSet>

namespace CorvProgramData {

namespace {

// Sources of the run-time scripts and content pages, relative to the program folder. File names
// are joined to them by plain concatenation, which is why both end in a slash.
const QString kScripts = QStringLiteral("source/publish/content/scripts/");
const QString kContent = QStringLiteral("source/publish/content/");

// Adds one plain file copy per name, with the same name at both ends: from "a/", to "b/" and
// "x.js" give a/x.js copied to b/x.js. These are file copies with needed left at its default, so
// each file must be present.
void AddFiles(std::vector<RunTimeCopy> &copies, const QString &from, const QString &to, const QStringList &names)
{
    for (const QString &name : names)
        copies.push_back({from + name, to + name, false});
}

// The Access database of the LAN and ASP courses: the database is the server's, named in its configuration.
RunTimeCopy AccessDatabase()
{
    // Marked not needed, so a program folder without the database still publishes. When present,
    // it lands at the output root.
    return {.source = kContent + QStringLiteral("kvx.mdb"), .destination = QStringLiteral("kvx.mdb"), .needed = false};
}

// The server pages of an ASP course (each includes the database page among them).
QStringList AspPages()
{
    return {QStringLiteral("checkregister.asp"), QStringLiteral("checksignin.asp"), QStringLiteral("kvdb.asp"),
            QStringLiteral("recordtext.asp"), QStringLiteral("writedata.asp")};
}

// The schema files at the root of an LMS package: those its manifest names and those they name in turn. A
// package without one of them does not validate.
QStringList Scorm12Schemas()
{
    return {QStringLiteral("adlcp_rootv1p2.xsd"), QStringLiteral("ims_xml.xsd"), QStringLiteral("imscp_rootv1p1p2.xsd"),
            QStringLiteral("imsmd_rootv1p2p1.xsd")};
}

// Eight fixed names plus nine sequencing parts, each spelt as imsss_v1p0 followed by the part:
// "limit" gives imsss_v1p0limit.xsd, for 17 names in all.
QStringList Scorm2004Schemas()
{
    QStringList schemas = {QStringLiteral("adlcp_v1p3.xsd"), QStringLiteral("adlnav_v1p3.xsd"),
                           QStringLiteral("adlseq_v1p3.xsd"), QStringLiteral("imscp_v1p1.xsd"),
                           QStringLiteral("imsss_v1p0.xsd"), QStringLiteral("xml.xsd"),
                           QStringLiteral("datatypes.dtd"), QStringLiteral("XMLSchema.dtd")};
    // The sequencing schema's parts.
    for (const char *part : {"auxresource", "control", "delivery", "limit", "objective", "random", "rollup", "seqrule", "util"})
        schemas.append(QStringLiteral("imsss_v1p0") + QLatin1String(part) + QStringLiteral(".xsd"));
    return schemas;
}

// Appends the copies that only one target kind takes, after the common ones RunTimeCopies has
// already added. The two lambdas differ only in the folder flag, and both leave needed true. An
// unknown target adds nothing.
void AddTargetCopies(std::vector<RunTimeCopy> &copies, const CCourseSettings &s, int target, int lessonMode)
{
    const auto file = [&](const QString &source, const QString &destination) {
        copies.push_back({source, destination, false});
    };
    const auto folder = [&](const QString &source, const QString &destination) {
        copies.push_back({source, destination, true});
    };
    // Every target that has a closing page publishes it as content/done.htm, whichever source it
    // is taken from.
    const auto donePage = [&](const QString &source) { file(source, QStringLiteral("content/done.htm")); };

    switch (target) {
    case PublishTargetLan:
        file(kScripts + QStringLiteral("kvx_loc.jse"), QStringLiteral("content/scripts/kvx_loc.jse"));
        copies.push_back(AccessDatabase());
        // After its own script and database, a LAN course also takes everything the preview and
        // standalone courses take.
        [[fallthrough]];
    case PublishTargetPreview:
    case PublishTargetStandalone:
        donePage(kContent + QStringLiteral("done.htm"));
        file(kContent + QStringLiteral("nav.htm"), QStringLiteral("content/nav.htm"));
        break;
    case PublishTargetWeb:
        if (s.UseASP) {
            donePage(QStringLiteral("source/publishAsp/content/done.htm"));
            // Only lesson mode 0 carries the database; any other mode leaves it out.
            if (lessonMode == 0)
                copies.push_back(AccessDatabase());
            // A folder copy that must hold the five ASP pages; each of them is looked for before
            // the folder is copied.
            copies.push_back({.source = QStringLiteral("source/publishAsp/content/include"),
                              .destination = QStringLiteral("content/include"), .folder = true, .files = AspPages()});
        } else {
            const QString include = QStringLiteral("source/publishPhp/content/include/");
            const QString to = QStringLiteral("content/include/");
            donePage(kContent + QStringLiteral("done.htm"));
            // These two pages keep the same name at both ends.
            AddFiles(copies, include, to, {QStringLiteral("kqdb.php"), QStringLiteral("kqinc.php")});
            // The server pages are named in lower case where they are published.
            file(include + QStringLiteral("writeData.php"), to + QStringLiteral("writedata.php"));
            file(include + QStringLiteral("recordText.php"), to + QStringLiteral("recordtext.php"));
            file(include + QStringLiteral("common.php"), to + QStringLiteral("common.php"));
            // The sign-in pages follow the settings: the registration check is added only when
            // sign-in is on and self-registration is allowed as well.
            if (s.SignIn) {
                file(include + QStringLiteral("checksignin.php"), to + QStringLiteral("checksignin.php"));
                if (s.MaySelfRegister)
                    file(include + QStringLiteral("checkregister.php"), to + QStringLiteral("checkregister.php"));
            }
            // The three library folders are each copied whole and marked needed. Since they name
            // no files, each one needs at least one file of any name.
            for (const QString &sub : {QStringLiteral("adodb"), QStringLiteral("adodb/drivers"), QStringLiteral("adodb/lang")})
                folder(QStringLiteral("source/publishPhp/content/") + sub, QStringLiteral("content/") + sub);
        }
        break;
    case PublishTargetLms:
        file(QStringLiteral("source/publishLMS/file/kvx_scorm.js"), QStringLiteral("content/scripts/kvx_scorm.js"));
        // The schema folder goes to the output root (empty destination) with its names kept,
        // because the schemas name one another. SCORM12 selects the 1.2 set; otherwise the 2004
        // set is used.
        if (s.SCORM12) {
            copies.push_back({.source = QStringLiteral("source/publishLMS/scorm12"), .destination = QString(),
                              .folder = true, .keepNames = true, .files = Scorm12Schemas()});
        } else {
            copies.push_back({.source = QStringLiteral("source/publishLMS/scorm2004"), .destination = QString(),
                              .folder = true, .keepNames = true, .files = Scorm2004Schemas()});
            // The IEEE LOM schema folders, which SCORM 2004 packages do not carry.
            for (const QString &sub : {QStringLiteral("common"), QStringLiteral("extend"), QStringLiteral("unique"),
                                       QStringLiteral("vocab")})
                copies.push_back({.source = QStringLiteral("source/publishLMS/scorm2004/") + sub, .destination = sub,
                                  .folder = true, .needed = false});
        }
        break;
    default:
        break;
    }
}

} // namespace

// Joins relative onto the program folder, then matches each part against the disk without regard
// to case.
QString Resolve(const QString &programFolder, const QString &relative)
{
    return CorvPath::ResolveNoCase(CorvPath::Join(programFolder, relative));
}

// The common copies come first (scripts, media, style sheets, sign-in pages), then the target's
// own, then the two pictures for content/scripts/pics. lessonMode is only passed on, and only the
// web target with ASP looks at it.
std::vector<RunTimeCopy> RunTimeCopies(const CCourseSettings &s, int target, int lessonMode)
{
    std::vector<RunTimeCopy> copies;
    const QString scriptsOut = QStringLiteral("content/scripts/");
    AddFiles(copies, kScripts, scriptsOut,
             {QStringLiteral("kvx.js"), QStringLiteral("kvx_accessible.js"), QStringLiteral("kvx_ajax.js"),
              QStringLiteral("kvx_audio.js"), QStringLiteral("kvx_credentials.js"), QStringLiteral("kvx_calls.js"),
              QStringLiteral("kvx_question.js"), QStringLiteral("kvx_q_choice.js"), QStringLiteral("kvx_q_blanks.js"),
              QStringLiteral("kvx_q_paragraph.js"), QStringLiteral("kvx_q_pairs.js"), QStringLiteral("kvx_q_parts.js"),
              QStringLiteral("kvx_q_slider.js"), QStringLiteral("kvx_q_freeform.js"), QStringLiteral("kvx_q_flash.js"),
              QStringLiteral("kvx_scoring.js"), QStringLiteral("kvx_assessment.js"), QStringLiteral("kvx_popup.js"), QStringLiteral("kvx_tree.js"), QStringLiteral("kvx_storage.js"),
              QStringLiteral("wz_jsgraphics.js"), QStringLiteral("swfobject.js"), QStringLiteral("kvx_kb_effect.js"),
              QStringLiteral("kvx_start.js")});
    // No Flash player plays here: Flash videos play as HTML5 video.
    copies.push_back({.source = kContent + QStringLiteral("media/flvplayer.swf"),
                      .destination = QStringLiteral("content/media/flvplayer.swf"), .needed = false});
    AddFiles(copies, kContent + QStringLiteral("media/"), QStringLiteral("content/media/"),
             {QStringLiteral("expressInstall.swf"), QStringLiteral("x.gif")});
    AddFiles(copies, kScripts, scriptsOut,
             {QStringLiteral("kvx_tree.css"), QStringLiteral("align_bullets.css"), QStringLiteral("align_lists.css"),
              QStringLiteral("align_numbers.css"), QStringLiteral("kvx_fade.css"), QStringLiteral("kvx.css")});
    // register.js is only added together with signin.js: self-registration without sign-in adds
    // neither file.
    if (s.SignIn) {
        AddFiles(copies, kContent, QStringLiteral("content/"), {QStringLiteral("signin.js")});
        if (s.MaySelfRegister)
            AddFiles(copies, kContent, QStringLiteral("content/"), {QStringLiteral("register.js")});
    }
    AddTargetCopies(copies, s, target, lessonMode);
    // These two land in content/scripts/pics, which is where PublishedBackgroundName looks for the
    // run-time's picture names.
    AddFiles(copies, QStringLiteral("source/publish/"), QStringLiteral("content/scripts/pics/"),
             {QStringLiteral("x.gif"), QStringLiteral("kvx.ico")});
    return copies;
}

// For an LMS that opens its own window, the list is just ind.htm and the outline template. For the
// preview, it is index.htm, index.hta, ind.htm, end.htm, signin.htm and register.htm, with no
// outline.
QStringList RunTimePages(const CCourseSettings &s, int target)
{
    // An LMS that opens the course itself starts it at the course page: the start pages are never written,
    // and the closing, sign-in and registration pages are taken out of the package.
    const bool lmsWindow = target == PublishTargetLms && s.LmsOpensNewWindow == 1;
    QStringList pages;
    if (!lmsWindow)
        pages.append(kIndexTemplate);
    if (target == PublishTargetPreview || target == PublishTargetLan || target == PublishTargetStandalone)
        pages.append(kIndexHtaTemplate);
    pages.append(kContent + QStringLiteral("ind.htm"));
    if (!lmsWindow)
        for (const char *page : {"end.htm", "signin.htm", "register.htm"})
            pages.append(kContent + QLatin1String(page));
    if (target != PublishTargetPreview)
        pages.append(kOutlineTemplate);
    return pages;
}

const std::vector<ThemeButton> &ThemeButtons()
{
    using S = CCourseSettings;
    // Built on the first call and shared afterwards, so the returned reference stays valid for the
    // rest of the run. Each entry reaches its label setting through a member pointer.
    static const std::vector<ThemeButton> buttons = {
        {&S::LblNext, QStringLiteral("nav_next01.png"),
         {{10640, QStringLiteral("nav_next.png")}, {10641, QStringLiteral("nav_next02.png")},
          {10642, QStringLiteral("nav_next03.png")}, {10643, QStringLiteral("nav_next04.png")}},
         QStringLiteral("nav_next.png")},
        {&S::LblBack, QStringLiteral("nav_back01.png"),
         {{10645, QStringLiteral("nav_back.png")}, {10646, QStringLiteral("nav_back02.png")},
          {10647, QStringLiteral("nav_back03.png")}, {10648, QStringLiteral("nav_back04.png")}},
         QStringLiteral("nav_back.png")},
        {&S::LblMenu, QStringLiteral("nav_menu01.png"),
         {{10650, QStringLiteral("nav_menu.png")}, {10651, QStringLiteral("nav_menu02.png")}},
         QStringLiteral("nav_menu.png")},
        {&S::LblQuit, QStringLiteral("nav_quit01.png"),
         {{10653, QStringLiteral("nav_quit.png")}, {10654, QStringLiteral("nav_quit02.png")},
          {10655, QStringLiteral("nav_quit03.png")}, {10656, QStringLiteral("nav_quit04.png")}},
         QStringLiteral("nav_quit.png")},
        {&S::LblDone, QStringLiteral("btn_done01.png"),
         {{10658, QStringLiteral("btn_done.png")}, {10659, QStringLiteral("btn_done02.png")},
          {10660, QStringLiteral("btn_done03.png")}, {10661, QStringLiteral("btn_done04.png")},
          {10662, QStringLiteral("btn_done05.png")}},
         QStringLiteral("btn_done.png")},
        {&S::LblPlay, QStringLiteral("btn_play01.png"),
         {{10664, QStringLiteral("btn_play.png")}, {10665, QStringLiteral("btn_play02.png")}},
         QStringLiteral("btn_play.png")},
        {&S::LblStop, QStringLiteral("btn_stop01.png"),
         {{10667, QStringLiteral("btn_stop.png")}, {10668, QStringLiteral("btn_stop02.png")}},
         QStringLiteral("btn_stop.png")},
    };
    return buttons;
}

// Each button's empty-label picture followed by its label pictures, then the popup button: 7 + 23
// + 1 = 31 names. Each published name is already among its button's label pictures, so none is
// added separately.
QStringList ThemeButtonPictures()
{
    QStringList names;
    for (const ThemeButton &button : ThemeButtons()) {
        names.append(button.emptyLabelPicture);
        for (const auto &picture : button.pictures)
            names.append(picture.second);
    }
    names.append(kPopupButtonPicture);
    return names;
}

bool IsPlainThemeName(const QString &theme)
{
    // CorvPath's bare-name test, with both kinds of slash also ruled out.
    return CorvPath::IsSafeBareName(theme) && !theme.contains(u'/') && !theme.contains(u'\\');
}

QString PublishedBackgroundName(const QString &programFolder, const CCourseSettings &settings, int target)
{
    // Keeps only the file name of the setting, lower-cased. Backslashes are turned to slashes
    // first so that the last part of a Windows path is found.
    const QString name = CorvPath::SafeBareName(CorvPath::ToSlashes(settings.BgImage)).toLower();
    if (name.isEmpty())
        return {};
    const QString pics = QStringLiteral("content/scripts/pics/");
    // "tree" is the outline pictures' folder, whose name a file placed beside it cannot share.
    QSet<QString> taken = {QStringLiteral("tree"), kPopupButtonPicture};
    for (const ThemeButton &button : ThemeButtons())
        taken.insert(button.publishedName.toLower());
    // Both lesson modes are gathered, so the chosen name is free in either half of a lesson-folder
    // publish. Folder copies are skipped; a file copy counts by the part of its destination after
    // the pics folder.
    for (const int lessonMode : {0, 1})
        for (const RunTimeCopy &copy : RunTimeCopies(settings, target, lessonMode))
            if (!copy.folder && copy.destination.startsWith(pics))
                taken.insert(copy.destination.mid(pics.size()).toLower());
    const QDir themes(Resolve(programFolder, kThemesFolder));
    // Every top-level file of every theme folder counts, hidden files too, whichever theme the
    // course uses. A missing themes folder lists nothing.
    for (const QString &theme : themes.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString &file : QDir(themes.filePath(theme)).entryList(QDir::Files | QDir::Hidden))
            taken.insert(file.toLower());
    QString published = name;
    // Counts up from 2 until a free name turns up, each try built from the original name rather
    // than the last try: if "x.gif" is taken, the form numbered 2 is tried next, then 3.
    for (int number = 2; taken.contains(published); ++number)
        published = CFileNameClaims::SuffixedName(name, number);
    return published;
}

} // namespace CorvProgramData
