/*
 * Shows one screen in the browser by publishing only what that screen needs into the preview
 * target folder. PreviewScreen drives everything in a fixed order: it sets the publisher's preview
 * flag and target, numbers the publish ids, and builds the folder tree. It then runs the run-time
 * step chain and copies the logo and the screen's media kind by kind. Next it writes the screen's
 * script file and link scripts, and finally fills the page template and opens the page. The copy
 * helpers are reached through the member pointers CPublishedKind::previewCopy and all write under
 * "content/" of the publisher's target folder. Failures are reported through the publisher's
 * context, and only a missing folder tree, an unreadable template or an unwritten page stop the
 * preview.
 */
#include "publish/ScreenPreview.h"

#include "document/CorvessaDoc.h"
#include "document/PicturePreparation.h"
#include "model/ComponentAudio.h"
#include "model/ComponentImage.h"
#include "model/ComponentMatchPairs.h"
#include "model/ComponentPartIdentification.h"
#include "model/ComponentTopicButton.h"
#include "model/ComponentType.h"
#include "model/ComponentVideo.h"
#include "model/CorvPage.h"
#include "model/MediaCopy.h"
#include "model/OutlineTree.h"
#include "model/PictureFiles.h"
#include "platform/CodePage.h"
#include "platform/CorvContext.h"
#include "platform/Escape.h"
#include "platform/PathUtil.h"
#include "platform/Progress.h"
#include "publish/CoursePublisher.h"
#include "publish/LinkScripts.h"
#include "publish/OutputCopier.h"
#include "publish/OutputFolder.h"
#include "publish/ProgramData.h"
#include "publish/PublishedKind.h"
#include "publish/ScreenScriptWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

const QString kFolderFailed = QStringLiteral("Error:\nFail to to build preview folder path\nwhile trying to preview ");
const QString kTemplateUnreadable = QStringLiteral("Preview Error:\nCould not open file\n%1");
const QString kNotWritten = QStringLiteral("Preview Error:\nCould not write file\n%1");
// TemplatePath resolves kTemplate against the program folder, while PreviewPagePath joins kPage to
// the publisher's target folder.
const QString kTemplate = QStringLiteral("source/PlaceHolderText/preview.txt");
const QString kPage = QStringLiteral("content/preview.htm");

// The steps of the run-time chain. A failed step stops the ones after it, except the copy of the
// program's pages, which the preview always needs.
struct ChainStep {
    // The publisher step this entry runs, and the name the progress text shows for it.
    PublishStep step;
    // True when the step runs even after an earlier step in the chain has failed.
    bool always;
};
// RunStepChain walks these seven entries in this order, stepping the progress once for each entry.
constexpr ChainStep kChain[] = {
    {PublishStep::CopySourceFiles2Target, false},
    {PublishStep::CreateIndexWebPage, false},
    {PublishStep::ProcessSourceFiles, true},
    {PublishStep::CreateKvxCss, false},
    {PublishStep::BuildPagesJS, false},
    {PublishStep::CreatePrefsJS, false},
    {PublishStep::WriteInternationalisationVariables, false},
};

// The kinds whose media and pictures the preview copies, in the order it copies them.
const std::vector<const CPublishedKind *> &CopiedKinds()
{
    // Built once, on the first call; kinds with the same previewOrder keep the order
    // CPublishedKind::All gives them, because the sort is stable.
    static const std::vector<const CPublishedKind *> kinds = [] {
        std::vector<const CPublishedKind *> copied;
        for (const CPublishedKind &kind : CPublishedKind::All())
            if (kind.previewCopy)
                copied.push_back(&kind);
        std::stable_sort(copied.begin(), copied.end(),
                         [](const CPublishedKind *a, const CPublishedKind *b) { return a->previewOrder < b->previewOrder; });
        return copied;
    }();
    return kinds;
}

// The folders an export makes for the picture kinds.
const QStringList kPictureFolders = {QStringLiteral("Images"), QStringLiteral("Images/MM"), QStringLiteral("Images/M"),
                                     QStringLiteral("Images/Resized")};

// Export names of one run of the program never repeat, however quickly previews follow each other.
int NextExportNumber()
{
    // Atomic, so calls from different threads still get distinct numbers; the first export of a
    // run is numbered 0, for example "Img0".
    static std::atomic<int> number{0};
    return number++;
}

// The file name without its last "." and extension.
QString BaseName(const QString &fileName)
{
    // For example, "clip.v2.wmv" gives "clip.v2" and "README" gives "README"; the last dot is
    // searched in the whole string passed.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}

QString Extension(const QString &fileName)
{
    // "clip.v2.wmv" gives "wmv"; a name without a dot gives an empty extension, and so does "a.".
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? QString() : fileName.mid(dot + 1);
}

// A name the system takes from a file: without blanks, "<", ">" and "&".
QString Cleaned(QString name)
{
    // For example, "My <Film>.wmv" becomes "MyFilm.wmv"; other characters are left alone.
    for (const QChar c : {u' ', u'<', u'>', u'&'})
        name.remove(c);
    return name;
}

// The file a stored path names here: "/" separated, folders found without regard to case.
QString Source(const QString &storedPath)
{
    // An empty stored path gives an empty source, which CopyInto passes over.
    return storedPath.isEmpty() ? QString() : CorvPath::ResolveNoCase(CorvPath::ToSlashes(storedPath));
}

// Puts a value back when the scope ends.
template <typename Set>
class Restore
{
public:
    // The callable runs once, in the destructor, so it also runs on early returns; copying is
    // disabled so that it can never run twice.
    explicit Restore(Set set) : m_set(std::move(set)) {}
    ~Restore() { m_set(); }
    Restore(const Restore &) = delete;
    Restore &operator=(const Restore &) = delete;

private:
    Set m_set;
};

} // namespace

// m_publisher and m_context are references, so this object must not outlive the publisher or its
// document.
CScreenPreview::CScreenPreview(CCoursePublisher &publisher, const QString &tempFolder,
                               std::function<void(const QString &)> open)
    : m_publisher(publisher), m_context(publisher.GetDocument().GetContext()), m_tempFolder(tempFolder),
      m_open(std::move(open))
{
    // Without the application's folder the exports go where it would keep them: "temp" and the process id.
    if (m_tempFolder.isEmpty())
        m_tempFolder = CorvPath::Join(m_context.appDataFolder,
                                      QStringLiteral("temp") + QString::number(QCoreApplication::applicationPid()));
}

// Static, because it needs only the context and not a publisher.
QString CScreenPreview::PreviewFolderOf(const CCorvContext &context)
{
    return CorvPath::Join(context.appDataFolder, QStringLiteral("preview"));
}

QString CScreenPreview::PreviewPagePath() const { return CorvPath::Join(m_publisher.GetTargetFolder(), kPage); }

QString CScreenPreview::TemplatePath() const { return CorvProgramData::Resolve(m_context.programFolder, kTemplate); }

// Relative paths use the lower-case folder names the folder-building step made, for example
// "media/talk.wma".
QString CScreenPreview::Content(const QString &relative) const
{
    return QStringLiteral("content/") + relative;
}

bool CScreenPreview::PreviewScreen(CCorvPage &screen)
{
    const CCorvessaDoc &document = m_publisher.GetDocument();
    CProgress &progress = m_context.Progress();
    // The Restore below clears the flag on every return, including the early ones; the target set
    // here is not put back.
    m_publisher.SetPreviewFlag(1);
    m_publisher.SetTarget(PublishTargetPreview);
    const Restore previewOff([this] { m_publisher.SetPreviewFlag(0); });
    const CorvOutputFolder::FolderCheckScope folderChecks;

    // Numbered before anything reads GetPublishId: the screen file's name and the <~page~>
    // placeholder both use it.
    if (const COutlineTree *tree = m_publisher.GetCourseTree())
        tree->NumberPublishIds(document.PopupScreens(), document.GlossaryScreens());
    progress.SetRange(0, 12);
    progress.SetText(PublishStepName(PublishStep::BuildTargetDirectoryAndSubDirectories));
    // Only a result of 1 counts as success; without the folder tree nothing else can be written,
    // so the preview stops here.
    if (m_publisher.BuildTargetDirectoryAndSubDirectories(m_publisher.GetTargetFolder(), 0) != 1) {
        m_publisher.Context().TellError(kFolderFailed);
        return false;
    }
    // A failed chain step only warns, and the preview goes on with the logo and media.
    RunStepChain();
    CopyLogo();
    CopyScreenMedia(screen);

    CScreenScriptWriter writer(m_publisher.Context());
    // Cleared first, so the check below reports only errors raised while writing the screen file
    // and its link scripts.
    m_publisher.Context().ClearErrors();
    const bool written = writer.WriteScreenFile(&screen);
    // The screen's script links load their scripts from files of their own.
    CLinkScripts(m_publisher.Context()).Write();
    // A piece the screen could not build (a media template the program folder lacks) leaves the rest shown.
    if (!m_publisher.Context().Errors().isEmpty())
        m_publisher.Context().TellError(m_publisher.Context().ErrorText());
    // An unwritten screen file is reported but does not stop the page; with prefix "abc" and
    // publish id "p7" the message names "content/abc_p7.js".
    if (!written)
        m_publisher.Context().TellError(kNotWritten.arg(CorvPath::Join(m_publisher.GetTargetFolder(),
                                                    Content(QStringLiteral("%1_%2.js")
                                                                .arg(m_publisher.GetProjectPrefix(), screen.GetPublishId())))) +
                     u'\n' + writer.GetFileErrorText());

    // The template is read only after the copies, so a missing template leaves those copies in the
    // folder and returns false.
    QFile templateFile(TemplatePath());
    if (!templateFile.open(QIODevice::ReadOnly)) {
        m_publisher.Context().TellError(kTemplateUnreadable.arg(TemplatePath()));
        return false;
    }
    // Carriage-return line feeds are reduced to line feeds, so the page is written with line feeds
    // only.
    QString text = CCodePage::ToUnicode(templateFile.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!WritePage(FillTemplate(text, screen)))
        return false;
    progress.StepIt();
    // With no callback the page is still written and true is returned, but nothing is shown.
    if (m_open)
        m_open(PreviewPagePath());
    return true;
}

void CScreenPreview::RunStepChain()
{
    CProgress &progress = m_context.Progress();
    // Turns false at the first failed step; from then on only entries marked always run.
    bool succeeding = true;
    for (const ChainStep &c : kChain) {
        // Progress is stepped and named before the skip test, so skipped steps still advance the
        // bar.
        progress.StepIt();
        progress.SetText(PublishStepName(c.step));
        if (!succeeding && !c.always)
            continue;
        bool ok = true;
        switch (c.step) {
        case PublishStep::CopySourceFiles2Target: ok = m_publisher.CopySourceFiles2Target(0); break;
        case PublishStep::CreateIndexWebPage: ok = m_publisher.CreateIndexWebPage(); break;
        // The result is not read, so ok stays true and this step never stops the chain.
        case PublishStep::ProcessSourceFiles: m_publisher.ProcessSourceFiles(); break;
        case PublishStep::CreateKvxCss: ok = m_publisher.CreateKvxCss(); break;
        case PublishStep::BuildPagesJS: ok = m_publisher.BuildPagesJS(); break;
        case PublishStep::CreatePrefsJS: ok = m_publisher.CreatePrefsJS(0); break;
        // Its result is not read: the run-time has texts of its own for what the profile lacks.
        case PublishStep::WriteInternationalisationVariables: m_publisher.WriteInternationalisationVariables(); break;
        default: break;
        }
        // Only the first failure warns; later failures of always-steps are silent.
        if (!ok && succeeding) {
            m_publisher.Context().TellWarning(
                QStringLiteral("Fail while publishing.\nError occurs at %1.").arg(PublishStepName(c.step)));
            succeeding = false;
        }
    }
    progress.StepIt();
}

void CScreenPreview::CopyLogo()
{
    const QString &logo = m_publisher.GetDocument().Settings().LogoImage;
    const QString name = PreparedPictureName(logo);
    // FillTemplate applies the same two tests, so the page names a logo only when a copy was
    // attempted here.
    if (logo.isEmpty() || name.isEmpty())
        return;
    const QString content = CorvPath::Join(m_publisher.GetTargetFolder(), QStringLiteral("content"));
    // No rename is needed when the copy failed or the name is already lower case.
    if (!CopyResizedLogo(content, Source(logo)) || name == name.toLower())
        return;
    // The page names the logo in lower case, as every published course does.
    const QString images = CorvPath::Join(content, QStringLiteral("images"));
    // The old lower-case file is removed first, because QFile::rename does not overwrite an
    // existing file.
    QFile::remove(CorvPath::Join(images, name.toLower()));
    QFile::rename(CorvPath::Join(images, name), CorvPath::Join(images, name.toLower()));
}

void CScreenPreview::CopyScreenMedia(CCorvPage &screen)
{
    // The number counts per kind: with components [image, audio, image] the images get 0 and 1 and
    // the audio 0, in component-list order.
    for (const CPublishedKind *kind : CopiedKinds()) {
        int number = 0;
        for (const auto &component : screen.GetComponentList())
            if (component->GetType() == kind->type)
                (this->*kind->previewCopy)(*component, screen, number++);
    }
}

void CScreenPreview::CopyInto(const QString &source, const QString &relative)
{
    // A missing picture or clip is passed over: the page shows without it.
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return;
    // The copier is rooted at the target folder, so the destination is "content/" plus relative
    // below it.
    COutputCopier copier(m_publisher.GetTargetFolder());
    if (!copier.CopyFile(source, Content(relative)))
        m_publisher.Context().TellError(kNotWritten.arg(CorvPath::Join(m_publisher.GetTargetFolder(),
                                                                                Content(relative))) +
                                                 u'\n' + copier.GetErrorText());
}

void CScreenPreview::WritePlaylist(const QString &relative, const QString &entry)
{
    const QString path = CorvPath::Join(m_publisher.GetTargetFolder(), Content(relative));
    if (!CMediaCopy::WritePlaylist(path, entry))
        m_publisher.Context().TellError(kNotWritten.arg(path));
}

void CScreenPreview::CopyClip(const QString &storedPath, const QString &name, const ClipPlaylist &playlist)
{
    // A name that fails the check is skipped entirely: no copy and no playlist.
    if (!CorvPath::IsSafeBareName(name))
        return;
    const QString source = Source(storedPath);
    // Named as a publish names the project's media, lower-cased.
    const QString lower = name.toLower();
    CopyInto(source, QStringLiteral("media/") + lower);
    const QString extension = Extension(name);
    const QString playlistExtension = QLatin1String(playlist.playlistExtension);
    const QString clipExtension = QLatin1String(playlist.clipExtension);
    // A playlist brings the clip of the same path; a clip gets a playlist that names it.
    if (extension.compare(playlistExtension, Qt::CaseInsensitive) == 0)
        CopyInto(CorvPath::ResolveNoCase(BaseName(source) + u'.' + clipExtension),
                 QStringLiteral("media/") + BaseName(lower) + u'.' + clipExtension);
    else if (extension.compare(clipExtension, Qt::CaseInsensitive) == 0)
        WritePlaylist(QStringLiteral("media/") + BaseName(lower) + u'.' + playlistExtension, lower);
}

void CScreenPreview::CopyAudio(CComponentBase &component, const CCorvPage &, int)
{
    const auto &audio = static_cast<const CComponentAudio &>(component);
    // The pair is {playlist extension, clip extension}; the name is the stored path's file name,
    // taken after converting it to "/" separators.
    CopyClip(audio.GetFilePath(), CorvPath::FileName(CorvPath::ToSlashes(audio.GetFilePath())), {"wax", "wma"});
}

void CScreenPreview::CopyVideo(CComponentBase &component, const CCorvPage &, int)
{
    // The screen file names a Windows Media movie by its playlist without blanks, "<", ">" and "&".
    const auto &video = static_cast<const CComponentVideo &>(component);
    const QString name = CorvPath::FileName(CorvPath::ToSlashes(video.GetFilePath()));
    // Only .wmv names are cleaned: "My Film.wmv" becomes media/myfilm.wmv plus the playlist
    // media/myfilm.wvx, while the source is still read from the stored path.
    const bool windowsMedia = Extension(name).compare(QStringLiteral("wmv"), Qt::CaseInsensitive) == 0;
    CopyClip(video.GetFilePath(), windowsMedia ? Cleaned(name) : name, {"wvx", "wmv"});
}

void CScreenPreview::CopyFlashQuestion(CComponentBase &component, const CCorvPage &, int)
{
    const auto &question = static_cast<const CComponentVideo &>(component);
    const QString name = CorvPath::FileName(CorvPath::ToSlashes(question.GetFilePath()));
    // No playlist is written; the name keeps its own case for the check and is lower-cased only in
    // the copy's name.
    if (CorvPath::IsSafeBareName(name))
        CopyInto(Source(question.GetFilePath()), QStringLiteral("media/questions/") + name.toLower());
}

QString CScreenPreview::Export(CComponentBase &component, const char *stem, const QStringList &folders)
{
    // For example "Img3", giving the folder "<temp>/Img3" and the saved file
    // "<temp>/Img3.cobject".
    const QString name = QString::fromLatin1(stem) + QString::number(NextExportNumber());
    const QString folder = CorvPath::Join(m_tempFolder, name);
    for (const QString &sub : folders)
        QDir().mkpath(CorvPath::Join(folder, sub));
    // The export is a component of its own, its media beside it; the component keeps its own flag.
    const int standAlone = component.IsStandAlone();
    // Cleared only for the save; the Restore puts the old value back once Export returns, whether
    // or not the save succeeded.
    component.SetStandAlone(0);
    const Restore keep([&] { component.SetStandAlone(standAlone); });
    // A failed save only warns, and the folder is returned anyway; the callers then fall back on
    // the component's own files.
    if (const CStatus saved = component.SaveToFile(folder + QStringLiteral(".cobject"), m_context); !saved)
        m_publisher.Context().TellWarning(saved.Error());
    return folder;
}

void CScreenPreview::CopyImage(CComponentBase &component, const CCorvPage &, int)
{
    const auto *image = static_cast<const CComponentImage *>(&component);
    // The export folder is not read here: the picture is copied from the component's own image
    // file.
    Export(component, "Img", kPictureFolders);
    // The screen file names the picture by its lower-cased file name; the component keeps its own path.
    const QString name = CorvPath::FileName(CorvPath::ToSlashes(image->GetImageFile())).toLower();
    if (CorvPath::IsSafeBareName(name))
        CopyInto(Source(image->GetImageFile()), QStringLiteral("images/") + name);
}

void CScreenPreview::CopyPartIdentification(CComponentBase &component, const CCorvPage &, int)
{
    const auto *question = static_cast<const CComponentPartIdentification *>(&component);
    // Part identification adds "Images/Questions" to the picture folders, matching its
    // "images/questions" destination.
    Export(component, "CoPI", kPictureFolders + QStringList{QStringLiteral("Images/Questions")});
    const QString name = CorvPath::FileName(CorvPath::ToSlashes(question->GetImageFile())).toLower();
    if (CorvPath::IsSafeBareName(name))
        CopyInto(Source(question->GetImageFile()), QStringLiteral("images/questions/") + name);
}

void CScreenPreview::CopyMatchPairs(CComponentBase &component, const CCorvPage &screen, int)
{
    const auto *question = static_cast<const CComponentMatchPairs *>(&component);
    const QString folder = Export(component, "Img", {QStringLiteral("Images"), QStringLiteral("Images/Questions")});
    // Looked up without regard to case, as the export may have made the folders in another case.
    const QString pictures = CorvPath::ResolveNoCase(CorvPath::Join(folder, QStringLiteral("Images/Questions")));
    const auto copySide = [&](const CComponentMatchPairs::Slots &files, QChar side) {
        for (int slot = 0; slot < CComponentMatchPairs::kPairs; ++slot) {
            if (files[size_t(slot)].isEmpty())
                continue;
            // The screen file names them after the screen's label in lower case; the export, saved off its
            // screen, may have written them without the label.
            const QString number = side + QString::number(slot);
            // With screen label "Intro", side L and slot 2, the stem is SafeName("IntroL2") and
            // the fallback is SafeName("L2"), both lower-cased.
            const QString stem = PictureFiles::SafeName(screen.GetLabel() + number).toLower();
            const QString exported = PictureFiles::SafeName(number).toLower();
            // Without a stem there is no name the screen file could use, so the slot is skipped.
            if (stem.isEmpty())
                continue;
            for (const QString &suffix : {QStringLiteral(".png"), QStringLiteral("large.png")}) {
                QString source = CorvPath::ResolveNoCase(CorvPath::Join(pictures, stem + suffix));
                // If neither the labelled nor the unlabelled picture exists, CopyInto is given a
                // missing file and passes over it.
                if (!QFileInfo(source).isFile())
                    source = CorvPath::ResolveNoCase(CorvPath::Join(pictures, exported + suffix));
                // The destination always takes the labelled stem, whichever source was found.
                CopyInto(source, QStringLiteral("images/questions/") + stem + suffix);
            }
        }
    };
    copySide(question->GetLeftImages(), u'L');
    copySide(question->GetRightImages(), u'R');
}

void CScreenPreview::CopySmallTopic(CComponentBase &topic, const CCorvPage &, int number)
{
    CopyTopic(topic, number, false);
}

void CScreenPreview::CopyLargeTopic(CComponentBase &topic, const CCorvPage &, int number)
{
    CopyTopic(topic, number, true);
}

void CScreenPreview::CopyTopic(CComponentBase &component, int number, bool large)
{
    const auto *topic = static_cast<const CComponentTopicButton *>(&component);
    const QString folder = Export(component, large ? "CoLargeTopic" : "CoSmallTopic", kPictureFolders);
    // The export renders the button's picture at the size it shows it, as the first button of its save.
    const QString rendered = CorvPath::ResolveNoCase(
        CorvPath::Join(folder, large ? QStringLiteral("Images/MM/mm0.png") : QStringLiteral("Images/M/m0.png")));
    QString source = rendered;
    // The candidates are tried in order (the export's rendering, the component's rendered path,
    // then its picture path), each only while the current source is not a file; the last one is
    // taken even if missing.
    for (const QString &candidate : {topic->GetRenderedPath(), topic->GetPicturePath()})
        if (!QFileInfo(source).isFile())
            source = Source(candidate);
    // A large button numbered 1 goes to images/mm1.png; a small one numbered 0 to images/m0.png.
    CopyInto(source, QStringLiteral("images/%1%2.png").arg(large ? QStringLiteral("mm") : QStringLiteral("m")).arg(number));
}

QString CScreenPreview::FillTemplate(QString text, const CCorvPage &screen) const
{
    // A byte-order mark read as legacy text.
    const QString mark = QStringLiteral("\u00EF\u00BB\u00BF");
    // Only a text that starts with the mark is changed.
    if (text.startsWith(mark))
        text.remove(mark);
    const CCorvessaDoc &document = m_publisher.GetDocument();
    // Lower-cased to match the name CopyLogo gives the copied file.
    const QString logoName = PreparedPictureName(document.Settings().LogoImage).toLower();
    const QString logo = document.Settings().LogoImage.isEmpty() || logoName.isEmpty()
        ? QString()
        : QStringLiteral("<div id=\"logo\"><img title=\"logo\" alt=\"logo\" id=\"logoImg\" name=\"logoImg\" "
                         "src=\"images/%1\"></div>\n")
              .arg(CorvEscape::HtmlAttribute(logoName));
    // The folder with "/" separators, always ending in "/content/".
    const QString path = CorvPath::ToSlashes(m_publisher.GetTargetFolder()) + QStringLiteral("/content/");
    // Each value is escaped for where the placeholder stands: attribute values, page text, or (for
    // the logo) markup already built around an escaped name.
    const std::pair<const char *, QString> values[] = {
        {"<~prefix~>", CorvEscape::HtmlAttribute(m_publisher.GetProjectPrefix().toLower())},
        {"<~page~>", CorvEscape::HtmlAttribute(screen.GetPublishId())},
        {"<~coursename~>", CorvEscape::HtmlText(document.Settings().CourseName)},
        {"<~logo~>", logo},
        {"<~path~>", CorvEscape::HtmlAttribute(path)},
    };
    for (const auto &[placeholder, value] : values)
        text.replace(QLatin1String(placeholder), value);
    return text;
}

bool CScreenPreview::WritePage(const QString &text)
{
    const QString path = PreviewPagePath();
    // QSaveFile writes to a temporary file and replaces the page only on commit, so a failed write
    // leaves the earlier page in place.
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    // A short write counts as a failure, as well as a failed open or commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_publisher.Context().TellError(kNotWritten.arg(path) + u'\n' + file.errorString());
        return false;
    }
    return true;
}
