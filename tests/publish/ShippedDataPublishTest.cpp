#include "LmsFixture.h"
#include "ZipRecords.h"

#include "model/ComponentAudio.h"
#include "model/ComponentHTMLEditor.h"
#include "model/ComponentVideo.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "publish/HtmlBoxNotice.h"
#include "publish/ProgramData.h"
#include "publish/PublishController.h"
#include "support/FileSizeLimit.h"
#include "support/SmallDisk.h"

#include <QColor>
#include <QRegularExpression>

#include <cmath>
#include <filesystem>

namespace {

enum Driver { Standalone, Lan, Asp, Php, Lms };

// Every driver with every one of its steps real, on the program data the build lays out: what a course
// author's publish does, from the run-time copy to the package.
class ShippedDataPublishTest : public LmsStepTest
{
protected:
    ShippedDataPublishTest()
    {
        context.programFolder = QStringLiteral(CORV_PROGRAM_FOLDER);
        context.appDataFolder = tmp.MakeFolder("appdata");
        doc = std::make_unique<CCorvessaDoc>(context);
        doc->SetPathName(tmp / "Courses/Demo.kvx");
        doc->MutableSettings().CourseName = "Fire Safety";
        doc->MutableSettings().Theme = "Classical";
        for (const char *label : {"1", "2"})
            doc->AddScreen(std::make_unique<CCorvPage>(int(doc->MainScreens().size()) + 1,
                                                                      QStringLiteral("Screen %1").arg(label), "", "", 0,
                                                                      label, pt_document, -1));
        tree.RebuildFromScreenLists(doc->MainScreens(), doc->PopupScreens(), doc->GlossaryScreens());
    }

    // Runs the driver into a fresh output folder; the ASP driver's result, true for the others.
    bool Run(Driver driver)
    {
        QDir(output).removeRecursively();
        QFile::remove(output + ".zip");
        prompt.Clear();
        return Drive(driver);
    }

    // A copy of the shipped program folder's run-time, profile and Classical theme, for a test to take files
    // out of; empty (a failure reported) when it cannot be made.
    QString CopyOfTheProgramFolder()
    {
        namespace fs = std::filesystem;
        const QString program = tmp.MakeFolder("program");
        for (const char *shipped : {"source", "kv_profile.kvp", "Themes/Classical"}) {
            std::error_code ec;
            fs::create_directories(fs::path((program + "/Themes").toStdString()), ec);
            fs::copy(fs::path(CORV_PROGRAM_FOLDER) / shipped, fs::path(program.toStdString()) / shipped,
                     fs::copy_options::recursive, ec);
            if (ec) {
                ADD_FAILURE() << shipped << ": " << ec.message();
                return {};
            }
        }
        return program;
    }

    // Runs the driver into the output folder as it is.
    bool Drive(Driver driver)
    {
        CCoursePublisher publisher(*doc, output, "Demo", &tree);
        publisher.SetMessages(CPublishController::MessagesThrough(doc->GetContext().Prompt()));
        switch (driver) {
        case Standalone: publisher.PublishStandalone(); break;
        case Lan: publisher.PublishLanDatabase(); break;
        case Asp: return publisher.PublishWebDatabaseAsp(0).Ok();
        case Php: publisher.PublishWebDatabasePhp(); break;
        case Lms: publisher.PublishLms(); break;
        }
        return true;
    }

    bool Exists(const QString &relative) const { return QFileInfo::exists(output + u'/' + relative); }
    QString Completed() const { return "Publish has completed successfully to:\n\n" + output; }

    // Publishes the course for the driver into a fresh folder, expecting completion alone, and gives the first
    // screen's file.
    QString FirstScreenAfterCompletion(Driver driver)
    {
        Run(driver);
        EXPECT_EQ(prompt.Texts(), QStringList{Completed()});
        return QString::fromUtf8(TempTree::ReadAll(output + "/content/demo_0_0.js"));
    }
    // The package of the last LMS publish passes the package check, its files the same as the folder's.
    void ExpectPackagePasses(const QStringList &allowed = {}) const
    {
        if (!HasTool("python3"))
            return;
        const ToolRun checked = RunTool(Python(), QStringList{CORV_SCORM_CHECK, output + ".zip", "--same-files-as", output} + allowed);
        EXPECT_EQ(checked.exitCode, 0) << checked.output.toStdString();
    }
};

// The files every complete publish of the two-screen course holds, named after the prefix "Demo".
const QStringList kCourseFiles = {
    "content/scripts/demo.css", "content/scripts/demo_prefs.js", "content/scripts/demo_pages.js",
    "content/scripts/internationalisation.js", "content/glossary/glossary_items.js", "content/demo_0_0.js",
    "content/demo_0_1.js", "content/outline.htm", "content/ind.htm", "content/scripts/kvx.js",
    "content/scripts/pics/nav_next.png", "content/scripts/pics/tree/page.gif",
};

} // namespace

// Guards the publish as the author runs it, for every target: with the shipped data every step succeeds and
// the driver reports completion, the course's files are there under the lower-cased prefix with each
// target's own files beside them, and an LMS package (either edition, in either window mode) lists exactly
// the files it carries, with its ZIP holding the same.
TEST_F(ShippedDataPublishTest, EveryDriverCompletes)
{
    struct Case {
        const char *name;
        Driver driver;
        int useAsp, scorm12, newWindow;
        QStringList present, absent;
    };
    const QList<Case> cases = {
        {"standalone", Standalone, 0, 0, 0, {"index.htm", "index.hta", "content/done.htm", "content/nav.htm"}, {"kvx.mdb"}},
        {"LAN", Lan, 0, 0, 0, {"index.hta", "content/scripts/kvx_loc.jse"}, {"content/include"}},
        {"web ASP", Asp, 1, 0, 0, {"index.htm", "content/include/kv_config.asp", "content/include/kvdb.asp"}, {"index.hta"}},
        {"web PHP", Php, 0, 0, 0,
         {"content/include/kqconfig.php", "content/include/msg.php", "content/include/writedata.php", "content/adodb"},
         {"index.hta", "content/include/kv_config.asp"}},
        {"SCORM 1.2", Lms, 0, 1, 0, {"index.htm", "imsmanifest.xml", "kv_metadata.xml", "imscp_rootv1p1p2.xsd"}, {"common"}},
        {"SCORM 2004, new window", Lms, 0, 0, 1, {"imsmanifest.xml", "kv_metadata.xml", "imscp_v1p1.xsd", "XMLSchema.dtd", "datatypes.dtd"},
         {"index.htm", "content/end.htm", "content/signin.htm", "content/scripts/pics/kvx.ico", "content/scripts/pics/classical.css"}},
    };
    doc->MutableSettings().CreateZip = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc->MutableSettings().UseASP = c.useAsp;
        doc->MutableSettings().SCORM12 = c.scorm12;
        doc->MutableSettings().LmsOpensNewWindow = c.newWindow;
        EXPECT_TRUE(Run(c.driver));
        EXPECT_EQ(prompt.Texts(), c.driver == Asp ? QStringList() : QStringList{Completed()});
        for (const QString &file : kCourseFiles + c.present)
            EXPECT_TRUE(Exists(file)) << file.toStdString();
        for (const QString &file : c.absent)
            EXPECT_FALSE(Exists(file)) << file.toStdString();
        EXPECT_EQ(QFileInfo::exists(output + ".zip"), c.driver == Lms);
        if (c.driver == Lms)
            ExpectPackagePasses(c.newWindow ? QStringList{"--allow-unlisted", "content/nav.htm"} : QStringList{});
    }
}

// Guards an LMS publish whose theme folder is there without its style sheet: the style-sheet step is named,
// every step after it that needs success is left out (no scripts, screens, manifest, record or package),
// the outline is still written, and no completion is reported.
TEST_F(ShippedDataPublishTest, ThemeWithoutStyleSheetStopsAnLmsPublish)
{
    const QString program = CopyOfTheProgramFolder();
    ASSERT_FALSE(program.isEmpty());
    tmp.Write("program/Themes/Bare/bg.jpg", "picture");
    context.programFolder = program + "/";
    doc->MutableSettings().Theme = "Bare";
    doc->MutableSettings().CreateZip = 1;
    doc->MutableSettings().LmsOpensNewWindow = 0;

    Run(Lms);
    EXPECT_EQ(prompt.Texts(), QStringList{"Fail while publishing.\nError occurs at CreateKvxCss."});
    EXPECT_EQ(doc->Settings().Theme, "Bare");
    EXPECT_TRUE(Exists("index.htm"));
    EXPECT_TRUE(Exists("content/outline.htm"));
    for (const char *file : {"content/scripts/demo.css", "content/scripts/demo_pages.js", "content/scripts/demo_prefs.js",
                             "content/scripts/internationalisation.js", "content/glossary/glossary_items.js",
                             "content/demo_0_0.js", "imsmanifest.xml", "kv_metadata.xml"})
        EXPECT_FALSE(Exists(file)) << file;
    EXPECT_FALSE(QFileInfo::exists(output + ".zip"));
}

// Guards a program folder that lacks one file of a run-time folder the course needs (a schema of an LMS
// package that the manifest names, a server page the others include), or a template of one of the course's
// own pages (the course page that a package's manifest starts, the closing, sign-in and registration pages,
// the start pages, the outline): the publish made a package that named the missing schema, or said "FATAL
// Error" and then that it had completed, or said only "Invalid argument". Each missing file is named in the
// message of a missing run-time file, and the publish does not report completion.
TEST_F(ShippedDataPublishTest, MissingFileOfARunTimeFolderIsNamed)
{
    const QString program = CopyOfTheProgramFolder();
    ASSERT_FALSE(program.isEmpty());
    context.programFolder = program + "/";
    struct Case {
        const char *name;
        Driver driver;
        int useAsp, scorm12;
        QStringList removed; // as the copy list names them
    };
    const QList<Case> cases = {
        {"SCORM 2004", Lms, 0, 0, {"source/publishLMS/scorm2004/adlcp_v1p3.xsd"}},
        {"SCORM 1.2", Lms, 0, 1, {"source/publishLMS/scorm12/adlcp_rootv1p2.xsd"}},
        {"SCORM 2004, two files", Lms, 0, 0,
         {"source/publishLMS/scorm2004/XMLSchema.dtd", "source/publishLMS/scorm2004/imsss_v1p0util.xsd"}},
        {"web ASP", Asp, 1, 0, {"source/publishAsp/content/include/kvdb.asp"}},
        {"standalone, course and closing pages", Standalone, 0, 0,
         {"source/publish/content/ind.htm", "source/publish/content/end.htm"}},
        {"SCORM 1.2, sign-in pages", Lms, 0, 1, {"source/publish/content/signin.htm", "source/publish/content/register.htm"}},
        {"LAN, start pages", Lan, 0, 0, {"source/publish/index.htm", "source/publish/index.hta"}},
        {"web PHP, outline", Php, 0, 0, {"source/PlaceHolderText/outline.htm.txt"}},
        {"SCORM 2004, course page", Lms, 0, 0, {"source/publish/content/ind.htm"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc->MutableSettings().UseASP = c.useAsp;
        doc->MutableSettings().SCORM12 = c.scorm12;
        QStringList removed;
        for (const QString &name : c.removed) {
            removed.append(CorvProgramData::Resolve(program, name));
            ASSERT_TRUE(QFile::rename(removed.back(), removed.back() + ".away")) << name.toStdString();
        }
        Run(c.driver);
        const QStringList texts = prompt.Texts();
        EXPECT_EQ(texts.value(0), "The course cannot be published whole: the program folder\n" + context.programFolder +
                                      "\nlacks these files of the course run-time:\n\n" + c.removed.join('\n') +
                                      "\n\nPlease reinstall Corvessa.");
        EXPECT_FALSE(texts.join('\n').contains("completed successfully")) << texts.join('|').toStdString();
        for (const QString &path : removed)
            QFile::rename(path + ".away", path);
    }
    // With the files back, the same publishes complete.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc->MutableSettings().UseASP = c.useAsp;
        doc->MutableSettings().SCORM12 = c.scorm12;
        Run(c.driver);
        EXPECT_EQ(prompt.Texts(), c.driver == Asp ? QStringList() : QStringList{Completed()});
    }
}

// Guards a course whose screens hold HTML text boxes, which are not part of a published course: every
// driver said it had completed successfully, and the learner's screen lacked the box without a word to the
// author. The message that closes the publish names each screen that holds one, once (beside missing files
// too, and where the Publish window closes an ASP or a lesson publish); the published screens stay as they
// were.
TEST_F(ShippedDataPublishTest, ClosingMessageNamesScreensWithHtmlTextBoxes)
{
    ASSERT_TRUE(Run(Standalone));
    const QByteArray plainScreens = Read("content/demo_0_0.js") + Read("content/demo_0_1.js");
    ASSERT_FALSE(plainScreens.isEmpty());
    const auto addBox = [&](CCorvPage &screen, const CRect &bounds) {
        auto box = std::make_unique<CComponentHTMLEditor>();
        box->SetHtml("<p>Only in the editor</p>");
        box->SetBounds(bounds, false);
        screen.AddComponent(std::move(box));
    };
    CCorvPage &first = *doc->MainScreens().front();
    addBox(first, {10, 10, 300, 200});
    addBox(first, {400, 10, 700, 200});
    doc->MainScreens().back()->SetTitle("Fire exits");
    addBox(*doc->MainScreens().back(), {10, 10, 300, 200});
    const QString note = "\n\nThese screens hold HTML text boxes, which are not part of a published course:\n\n"
                         "1 Screen 1\n2 Fire exits";

    doc->MutableSettings().UseASP = 0;
    for (const Driver driver : {Standalone, Lan, Php, Lms}) {
        SCOPED_TRACE(int(driver));
        Run(driver);
        EXPECT_EQ(prompt.Texts(), QStringList{Completed() + note});
    }
    // The screens are written as before: only the title the second one now has differs.
    Run(Standalone);
    EXPECT_EQ(Read("content/demo_0_0.js") + Read("content/demo_0_1.js"),
              QByteArray(plainScreens).replace("Screen 2", "Fire exits"));

    // The ASP pages and the lesson close in the Publish window.
    CPublishController::Services services;
    services.saveProject = [] { return true; };
    CPublishController controller(*doc, &tree, services);
    const QString published = tmp / "Courses/Demo Published files";
    doc->MutableSettings().UseASP = 1;
    prompt.Clear();
    controller.Publish(CPublishController::Web);
    EXPECT_EQ(prompt.Texts(), QStringList{"Publish has completed successfully to:\n\n" + published + "/Web-based database" + note});
    doc->MutableSettings().UseOstrelle = 1;
    doc->MutableSettings().OstrelleLessonFolder = "lesson1";
    prompt.Clear();
    prompt.Script({CPrompt::yes});
    controller.Publish(CPublishController::Lms);
    EXPECT_EQ(prompt.Texts().mid(1), QStringList{"Publish has completed successfully to:\n\n" + published + "/lesson1" + note});
    doc->MutableSettings().UseOstrelle = 0;

    // Beside files the project lacks, the note ends the one closing message.
    auto clip = std::make_unique<CComponentAudio>();
    clip->SetFilePath(tmp / "Courses/Demo/Sounds/gone.mp3");
    clip->SetPlayButton(1);
    clip->SetBounds({10, 300, 60, 350}, false);
    first.AddComponent(std::move(clip));
    Run(Standalone);
    ASSERT_EQ(prompt.Texts().size(), 1);
    EXPECT_TRUE(prompt.Texts().front().startsWith("Publish has completed with missing files to:"));
    EXPECT_TRUE(prompt.Texts().front().endsWith("content/media/gone.mp3" + note));
}

// Guards the closing message of a course with many screens that hold HTML text boxes: it named every one, a
// line each, and with 500 of them it ran past the bottom of the screen, its OK out of sight. It names the
// first ten, in the outline's order, and counts the rest.
TEST_F(ShippedDataPublishTest, ClosingMessageNamesTheFirstScreensWithHtmlTextBoxesAndCountsTheRest)
{
    const auto addBox = [](CCorvPage &screen) {
        auto box = std::make_unique<CComponentHTMLEditor>();
        box->SetHtml("<p>Only in the editor</p>");
        box->SetBounds({10, 10, 300, 200}, false);
        screen.AddComponent(std::move(box));
    };
    QStringList named;
    for (int number = 1; number <= 10; ++number)
        named << QStringLiteral("%1 Screen %1").arg(number);
    const QString head = "\n\nThese screens hold HTML text boxes, which are not part of a published course:\n\n";
    const struct {
        int screens;
        QString note;
    } cases[] = {
        {10, head + named.join(u'\n')},
        {11, head + named.join(u'\n') + "\nand 1 more"},
        {500, head + named.join(u'\n') + "\nand 490 more"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.screens);
        while (int(doc->MainScreens().size()) < c.screens) {
            const QString label = QString::number(doc->MainScreens().size() + 1);
            doc->AddScreen(std::make_unique<CCorvPage>(int(doc->MainScreens().size()) + 1, "Screen " + label, "", "", 0,
                                                       label, pt_document, -1));
        }
        for (const auto &screen : doc->MainScreens())
            if (screen->GetComponentList().empty())
                addBox(*screen);
        tree.RebuildFromScreenLists(doc->MainScreens(), doc->PopupScreens(), doc->GlossaryScreens());
        EXPECT_EQ(CorvHtmlBoxNotice::Text(&tree), c.note);
    }
}

// Guards an LMS publish without a package after one with a package: the new course was published beside the
// earlier package, which the author could upload in its place. The earlier package goes with the old
// course, and the closing message says so; kept, when the author keeps the old course.
TEST_F(ShippedDataPublishTest, PublishWithoutPackageRemovesTheEarlierOne)
{
    doc->MutableSettings().CreateZip = 1;
    ASSERT_TRUE(Run(Lms));
    ASSERT_TRUE(QFileInfo(output + ".zip").isFile());
    doc->MutableSettings().CreateZip = 0;

    prompt.Clear();
    prompt.Script({CPrompt::no});
    Drive(Lms);
    EXPECT_TRUE(QFileInfo(output + ".zip").isFile());

    prompt.Clear();
    prompt.Script({CPrompt::yes});
    Drive(Lms);
    EXPECT_EQ(prompt.Texts().mid(1), QStringList{Completed() + "\n\nThe package " + output +
                                                 ".zip of an earlier publish of this course was removed."});
    EXPECT_TRUE(Exists("imsmanifest.xml"));
    EXPECT_FALSE(QFileInfo::exists(output + ".zip"));
}

// Guards a standalone publish into a folder that cannot be made (below a file, or on a disk the author may
// not write): it said "Failed to publish the project." and then the same reason without a path once for
// every page the later steps could not write. It says it once, with the folder, in one message.
TEST_F(ShippedDataPublishTest, UnwritableFolderIsToldOnceByName)
{
    struct Case {
        const char *name;
        QString folder;         // published into
        QString reason, failed; // the system's reason and the folder it names
    };
    tmp.Write("Taken", "a file where a folder would be");
    QList<Case> cases = {{"below a file", tmp / "Taken/Standalone", "Not a directory", tmp / "Taken"}};
    const SmallDisk disk(64, true);
    if (disk.IsSet())
        cases.append({"read-only disk", disk / "Out/Standalone", "Read-only file system", disk / "Out"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompt.Clear();
        CCoursePublisher publisher(*doc, c.folder, "Demo", &tree);
        publisher.SetMessages(CPublishController::MessagesThrough(doc->GetContext().Prompt()));
        EXPECT_FALSE(publisher.PublishStandalone().Ok());
        EXPECT_EQ(prompt.Texts(), QStringList{"Failed to publish the project.\n" + c.reason + u'\n' + c.failed});
    }
}

// Guards the course against its publish: a theme that is not installed publishes as "Classical" throughout
// (pictures, style sheet, options), while the course goes on naming the theme the author chose.
TEST_F(ShippedDataPublishTest, MissingThemePublishesClassicalAndLeavesTheCourseAlone)
{
    ASSERT_TRUE(Run(Standalone));
    const QByteArray styleSheet = TempTree::ReadAll(output + "/content/scripts/demo.css");
    const QByteArray options = TempTree::ReadAll(output + "/content/scripts/demo_prefs.js");
    ASSERT_FALSE(styleSheet.isEmpty());

    doc->MutableSettings().Theme = "Gone";
    EXPECT_TRUE(Run(Standalone));
    EXPECT_EQ(prompt.Texts(), QStringList{Completed()});
    EXPECT_EQ(doc->Settings().Theme, "Gone");
    EXPECT_EQ(TempTree::ReadAll(output + "/content/scripts/demo.css"), styleSheet);
    EXPECT_EQ(TempTree::ReadAll(output + "/content/scripts/demo_prefs.js"), options);
}

// Guards an output folder that holds the author's files when the author answers No: every driver asks
// once, leaves the file as it was and writes nothing, and only the standalone and PHP drivers then name the
// step.
TEST_F(ShippedDataPublishTest, DeclinedEmptyingKeepsTheFolder)
{
    const QString question = "The folder " + output + " already exists and may contain files.\n"
                             "Do you want to remove any existing files and continue?";
    const QString failed = "Fail while publishing.\nError occurs at BuildTargetDirectoryAndSubDirectories.";
    struct Case {
        Driver driver;
        bool namesTheStep;
    };
    for (const Case &c : {Case{Standalone, true}, Case{Lan, false}, Case{Asp, false}, Case{Php, true}, Case{Lms, false}}) {
        SCOPED_TRACE(int(c.driver));
        prompt.Clear();
        tmp.Write("Course Published files/LMS/notes.txt", "mine");
        prompt.Script({CPrompt::no});
        EXPECT_EQ(Drive(c.driver), c.driver != Asp);
        EXPECT_EQ(prompt.Texts(), c.namesTheStep ? (QStringList{question, failed}) : QStringList{question});
        EXPECT_EQ(QDir(output).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"notes.txt"});
        EXPECT_EQ(Read("notes.txt"), "mine");
    }
}

// Guards a publish into a folder that holds the project: every driver shows the refusal alone (no second
// message naming the step) and writes nothing into the folder.
TEST_F(ShippedDataPublishTest, RefusedFolderShowsOneMessage)
{
    tmp.Write("Courses/Demo.kvx", "project");
    const QString folder = tmp / "Courses";
    for (const Driver driver : {Standalone, Lan, Asp, Php, Lms}) {
        SCOPED_TRACE(int(driver));
        prompt.Clear();
        CCoursePublisher publisher(*doc, folder, "Demo", &tree);
        publisher.SetMessages(CPublishController::MessagesThrough(doc->GetContext().Prompt()));
        switch (driver) {
        case Standalone: EXPECT_FALSE(publisher.PublishStandalone().Ok()); break;
        case Lan: EXPECT_FALSE(publisher.PublishLanDatabase().Ok()); break;
        case Asp: EXPECT_FALSE(publisher.PublishWebDatabaseAsp(0).Ok()); break;
        case Php: EXPECT_FALSE(publisher.PublishWebDatabasePhp().Ok()); break;
        case Lms: EXPECT_FALSE(publisher.PublishLms().Ok()); break;
        }
        ASSERT_EQ(prompt.Texts().size(), 1) << qPrintable(prompt.Texts().join(" | "));
        EXPECT_TRUE(prompt.Texts().front().startsWith("The folder " + folder + " holds the project"));
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Demo.kvx"});
    }
}

// Guards a course whose project lacks media its screens name (a Windows Media clip and movie, a Flash
// animation): the publish never reports success for pages that name files the output lacks; it says once,
// in one message, that it completed with missing files and lists each of them.
TEST_F(ShippedDataPublishTest, MissingMediaAreListedOnceInsteadOfSuccess)
{
    CCorvPage &screen = *doc->MainScreens().front();
    const auto add = [&](std::unique_ptr<CComponentBase> component) {
        component->SetBounds({10, 10, 200, 150}, false);
        screen.AddComponent(std::move(component));
    };
    auto clip = std::make_unique<CComponentAudio>();
    clip->SetFilePath(tmp / "Courses/Demo/Sounds/waves.wma");
    clip->SetPlayButton(1);
    add(std::move(clip));
    for (const char *movie : {"Courses/Demo/Movies/tour.wmv", "Courses/Demo/Movies/intro.swf"}) {
        auto video = std::make_unique<CComponentVideo>();
        video->SetFilePath(tmp / movie);
        add(std::move(video));
    }
    // A clip that is there is no missing file.
    tmp.Write("Courses/Demo/Sounds/gulls.mp3", "clip");
    auto present = std::make_unique<CComponentAudio>();
    present->SetFilePath(tmp / "Courses/Demo/Sounds/gulls.mp3");
    present->SetPlayButton(1);
    add(std::move(present));

    for (const Driver driver : {Standalone, Lms}) {
        SCOPED_TRACE(int(driver));
        Run(driver);
        EXPECT_EQ(prompt.Texts().join("\n---\n").toStdString(),
                  QString{"Publish has completed with missing files to:\n\n" + output
                              + "\n\nThe course's screens name these files, which the project lacks:\n\n"
                                "content/media/intro.swf\ncontent/media/tour.wvx\ncontent/media/waves.wax"}.toStdString());
        EXPECT_TRUE(Exists("content/media/gulls.mp3"));
    }
}

// Guards sounds whose names hold a blank, an apostrophe or an ampersand, as they lie in the project: they
// were linked but left out of the course, which the publish then said the project lacked. Each is copied, the
// screen names it encoded for a URL, the publish completes, and an LMS package lists it as an address and
// passes the package check.
TEST_F(ShippedDataPublishTest, MediaNamedWithBlanksApostrophesAndAmpersandsArePublished)
{
    CCorvPage &screen = *doc->MainScreens().front();
    const char *const names[] = {"my talk.mp3", "John's talk.mp3", "a&b talk.mp3"};
    for (const char *name : names) {
        auto clip = std::make_unique<CComponentAudio>();
        clip->SetFilePath(tmp.Write(QStringLiteral("Courses/Demo/Sounds/") + QString::fromUtf8(name), "clip"));
        clip->SetPlayButton(1);
        clip->SetBounds({10, 10, 60, 60}, false);
        screen.AddComponent(std::move(clip));
    }
    doc->MutableSettings().CreateZip = 1;
    doc->MutableSettings().SCORM12 = 0;
    for (const Driver driver : {Standalone, Lms}) {
        SCOPED_TRACE(int(driver));
        const QString page = FirstScreenAfterCompletion(driver);
        for (const char *src : {"media/my%20talk.mp3", "media/john%27s%20talk.mp3", "media/a%26b%20talk.mp3"})
            EXPECT_TRUE(page.contains(QStringLiteral("src='%1'").arg(QLatin1String(src)))) << src;
        for (const char *copy : {"my talk.mp3", "john's talk.mp3", "a&b talk.mp3"})
            EXPECT_TRUE(Exists(QStringLiteral("content/media/") + QString::fromUtf8(copy))) << copy;
    }
    EXPECT_TRUE(QString::fromUtf8(TempTree::ReadAll(output + "/imsmanifest.xml")).contains("<file href=\"content/media/a%26b%20talk.mp3\" />"));
    ExpectPackagePasses();
}

// Guards the Ostrelle lesson of a course whose screens name a file the project lacks: the web course it is
// made from was written whole and published with its warning, yet no lesson folder was made; nor was it
// when a step had also gone on past a message of its own (a clip of a kind without a template). The author
// reads every warning and then the lesson's completion, and the lesson holds the course.
TEST_F(ShippedDataPublishTest, LessonFolderIsMadeBesideTheMissingFilesWarning)
{
    auto clip = std::make_unique<CComponentAudio>();
    clip->SetFilePath(tmp / "Courses/Demo/Sounds/gone.mp3");
    clip->SetPlayButton(1);
    clip->SetBounds({10, 10, 60, 60}, false);
    doc->MainScreens().front()->AddComponent(std::move(clip));
    doc->MutableSettings().UseOstrelle = 1;
    doc->MutableSettings().OstrelleLessonFolder = "lesson1";
    doc->MutableSettings().UseASP = 0;
    const QString published = tmp / "Courses/Demo Published files";
    const QString stepMessage = "FATAL Error:\nCComponentMedia don't know how to generate file type\n" +
                                tmp / "Courses/Demo/Movies/clip.mkv";
    for (const bool withStepMessage : {false, true}) {
        SCOPED_TRACE(withStepMessage ? "with a step's message" : "missing file only");
        if (withStepMessage) {
            tmp.Write("Courses/Demo/Movies/clip.mkv", "movie");
            auto video = std::make_unique<CComponentVideo>();
            video->SetFilePath(tmp / "Courses/Demo/Movies/clip.mkv");
            video->SetBounds({100, 10, 300, 150}, false);
            doc->MainScreens().back()->AddComponent(std::move(video));
        }
        QDir(published).removeRecursively();
        CPublishController::Services services;
        services.saveProject = [] { return true; };
        CPublishController controller(*doc, &tree, services);
        prompt.Clear();
        controller.Publish(CPublishController::Lms);

        QStringList texts = prompt.Texts();
        ASSERT_EQ(texts.size(), withStepMessage ? 3 : 2) << qPrintable(texts.join("\n---\n"));
        if (withStepMessage) {
            EXPECT_EQ(texts.takeFirst(), stepMessage);
        }
        EXPECT_TRUE(texts[0].startsWith("Publish has completed with missing files to:\n\n" + published + "/Web-based database"));
        EXPECT_TRUE(texts[0].endsWith("content/media/gone.mp3"));
        EXPECT_EQ(texts[1], "Publish has completed successfully to:\n\n" + published + "/lesson1");
        EXPECT_TRUE(QFileInfo::exists(published + "/lesson1/demo_0_0.js"));
        EXPECT_TRUE(QFileInfo::exists(published + "/lesson1/include/kv_config.asp"));
        EXPECT_EQ(doc->Settings().UseASP, 0);
        EXPECT_TRUE(controller.HasPublished(CPublishController::Lms));
    }
}

// Guards movies of the kinds a browser plays itself (MPEG-4, WebM, Ogg): each was refused at every publish
// with "don't know how to generate file type" and the screen had no video. Each plays through the movie
// template from the media folder it is copied into, the publish completes, and a SCORM package lists it and
// passes the package check.
TEST_F(ShippedDataPublishTest, BrowserVideoKindsArePublished)
{
    CCorvPage &screen = *doc->MainScreens().front();
    const char *const names[] = {"clip.mp4", "talk.m4v", "tour.webm", "waves.ogv"};
    int left = 10;
    for (const char *name : names) {
        auto video = std::make_unique<CComponentVideo>();
        video->SetFilePath(tmp.Write(QStringLiteral("Courses/Demo/Movies/") + QLatin1String(name), "movie"));
        video->m_controller = 1;
        video->SetBounds({left, 10, left + 200, 160}, false);
        left += 220;
        screen.AddComponent(std::move(video));
    }
    doc->MutableSettings().CreateZip = 1;
    doc->MutableSettings().SCORM12 = 0;
    for (const Driver driver : {Standalone, Lms}) {
        SCOPED_TRACE(int(driver));
        const QString page = FirstScreenAfterCompletion(driver);
        for (const char *name : names) {
            EXPECT_TRUE(page.contains(QStringLiteral("<video class='kvxVideo' src='media/%1'").arg(QLatin1String(name))))
                << name << "\n" << page.toStdString();
            EXPECT_EQ(Read(QStringLiteral("content/media/") + QLatin1String(name)), "movie") << name;
        }
        EXPECT_EQ(page.count("data-controls='true'"), 4);
    }
    EXPECT_TRUE(QString::fromUtf8(TempTree::ReadAll(output + "/imsmanifest.xml")).contains("<file href=\"content/media/tour.webm\" />"));
    ExpectPackagePasses();
}

namespace {

// The archive with the access time of every local header's "UT" field cleared: that time tells when the
// file was last read, and the publish reads the course page (for its media) after packing it.
QByteArray WithoutAccessTimes(QByteArray package)
{
    const ZipRecords::Archive archive = ZipRecords::Read(package);
    EXPECT_TRUE(archive.error.isEmpty()) << archive.error.toStdString();
    for (const ZipRecords::Central &entry : archive.central) {
        const qsizetype local = entry.localOffset;
        const qsizetype extra = local + 30 + ZipRecords::U16(package, local + 26);
        if (package.mid(extra, 2) == "UT" && ZipRecords::U16(package, extra + 2) == 13)
            package.replace(extra + 9, 4, QByteArray(4, '\0'));
    }
    return package;
}

} // namespace

// Guards the package of an LMS publish, which takes the files the publish has just written from memory
// rather than reading them back: it is byte for byte the package made by reading the published folder
// (entries, data, times and attributes), in both window modes (the new-window mode rewrites the manifest
// and removes files after they were written), with screens, a copied picture and a clip larger than the
// blocks a file is read in.
TEST_F(ShippedDataPublishTest, PackageIsTheFolderByteForByte)
{
    CCorvPage &screen = *doc->MainScreens().front();
    // A clip larger than the blocks a file is read in, of text that packs.
    QByteArray sound;
    for (int i = 0; sound.size() < 300000; ++i)
        sound += "frame " + QByteArray::number(i * 7919 % 100003) + (i % 3 ? " wave\n" : " gull\n");
    tmp.Write("Courses/Demo/Sounds/gulls.mp3", sound);
    auto clip = std::make_unique<CComponentAudio>();
    clip->SetFilePath(tmp / "Courses/Demo/Sounds/gulls.mp3");
    clip->SetPlayButton(1);
    clip->SetBounds({10, 10, 200, 150}, false);
    screen.AddComponent(std::move(clip));
    tmp.Write("Courses/Demo/Images/Resized/photo.png", "not really a picture");
    doc->MutableSettings().CreateZip = 1;
    doc->MutableSettings().SCORM12 = 0;
    for (const int newWindow : {0, 1}) {
        SCOPED_TRACE(newWindow);
        doc->MutableSettings().LmsOpensNewWindow = newWindow;
        ASSERT_TRUE(Run(Lms));
        ASSERT_EQ(prompt.Texts(), QStringList{Completed()});
        ASSERT_TRUE(Exists("content/images/photo.png"));
        const QString again = tmp / "again.zip";
        QFile::remove(again);
        ZipHandle zip = CreateZipArchive(ZipTarget::FromFileName(again), 6);
        ASSERT_NE(zip, nullptr);
        EXPECT_EQ(CCoursePublisher::AddFolderToZip(zip, output, output + u'/'), ZipOk);
        ASSERT_EQ(CloseZipArchive(zip), ZipOk);
        const QByteArray package = TempTree::ReadAll(output + ".zip");
        EXPECT_GT(package.size(), 10000);
        EXPECT_TRUE(WithoutAccessTimes(package) == WithoutAccessTimes(TempTree::ReadAll(again)));
    }
}

// Guards a publish onto a full disk, with and without a package to make (a package's publish keeps the
// files it writes and copies them through memory): the publish fails naming the system's reason and the
// file, leaves that file no half-written copy, and makes no package.
TEST_F(ShippedDataPublishTest, FullDiskNamesTheFile)
{
    doc->MutableSettings().CreateZip = 1;
    doc->MutableSettings().SCORM12 = 0;
    for (const Driver driver : {Standalone, Lms}) {
        SCOPED_TRACE(int(driver));
        QDir(output).removeRecursively();
        QFile::remove(output + ".zip");
        prompt.Clear();
        CStatus status;
        {
            const FileSizeLimit full(3000);
            ASSERT_TRUE(full.IsSet());
            CCoursePublisher publisher(*doc, output, "Demo", &tree);
            publisher.SetMessages(CPublishController::MessagesThrough(doc->GetContext().Prompt()));
            status = driver == Lms ? publisher.PublishLms() : publisher.PublishStandalone();
        }
        ASSERT_FALSE(status.Ok());
        const QString reason = QStringLiteral("File too large\n") + output + u'/';
        const qsizetype at = status.Error().indexOf(reason);
        ASSERT_GE(at, 0) << status.Error().toStdString();
        const QString file = status.Error().mid(at + reason.size() - output.size() - 1).section(u'\n', 0, 0);
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
        EXPECT_FALSE(QFileInfo::exists(output + ".zip"));
    }
}

namespace {

// WCAG's relative luminance of an sRGB colour and the contrast ratio of two.
double Luminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor &a, const QColor &b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The declarations of the first rule whose selector list holds `selector`.
QString RuleBody(QString css, const QString &selector)
{
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption);
    css.remove(comment);
    static const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^}]*)\\}"));
    for (auto it = rule.globalMatch(css); it.hasNext();) {
        const auto match = it.next();
        for (const QString &part : match.captured(1).split(u','))
            if (part.trimmed() == selector)
                return match.captured(2);
    }
    return {};
}

QStringList HexColours(const QString &text)
{
    QStringList colours;
    static const QRegularExpression hex(QStringLiteral("#[0-9A-Fa-f]{6}\\b"));
    for (auto it = hex.globalMatch(text); it.hasNext();)
        colours.append(it.next().captured());
    return colours;
}

} // namespace

// Guards the course name and the outline link on each theme's bar as a course with the default colours
// publishes them: the text takes the theme's bar text colour, never black, and reaches WCAG's 4.5:1
// against every colour of the bar (its fill and each stop of its gradient, which axe cannot judge).
TEST_F(ShippedDataPublishTest, BarTextIsReadableOnEveryTheme)
{
    const QStringList themes = QDir(QStringLiteral(CORV_PROGRAM_FOLDER "Themes")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(themes.isEmpty());
    doc->MutableSettings().CreateOutline = 1;
    for (const QString &theme : themes) {
        SCOPED_TRACE(theme.toStdString());
        doc->MutableSettings().Theme = theme;
        Run(Standalone);
        const QString css = QString::fromUtf8(Read("content/scripts/demo.css"));
        const QString bar = RuleBody(css, ".kvxBar");
        QStringList barColours;
        for (const QString &line : bar.split(u';'))
            if (line.contains(QLatin1String("background")))
                barColours += HexColours(line);
        ASSERT_FALSE(barColours.isEmpty()) << css.toStdString();
        const QStringList title = HexColours(RuleBody(css, "#coursetitle").section(QStringLiteral("color:"), 1, 1).section(u';', 0, 0));
        const QStringList link = HexColours(bar.section(QStringLiteral("\n\tcolor:"), 1, 1).section(u';', 0, 0));
        ASSERT_EQ(title.size(), 1) << css.toStdString();
        ASSERT_EQ(link.size(), 1) << bar.toStdString();
        for (const QString &text : {title[0], link[0]})
            for (const QString &background : barColours)
                EXPECT_GE(Contrast(QColor(text), QColor(background)), 4.5) << text.toStdString() << " on " << background.toStdString();
        // The outline link takes the bar's colour: the options give it none of its own.
        EXPECT_TRUE(Read("content/scripts/demo_prefs.js").contains("kvxPrefs.outline.color \t\t\t\t\t= \"\";"));
    }
}
