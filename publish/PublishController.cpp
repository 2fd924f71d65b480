#include "publish/PublishController.h"

#include "document/CorvessaDoc.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/EndOnSignal.h"
#include "platform/PathUtil.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "publish/CoursePublisher.h"
#include "publish/HtmlBoxNotice.h"
#include "publish/PublishText.h"
#include "publish/ScreenPreview.h"

#include <QFileInfo>

namespace {

// The folder made beside the project for each kind, after the project's title.
const char *const kSuffixes[] = {
    " Published files/Standalone",
    " Published files/Lan-based database",
    " Published files/Web-based database",
    " Published files/LMS",
};

constexpr int kMissingFolderMessage = 61482;
constexpr int kDensityMessage = 35056;
constexpr int kAspDoneMessage = 35009;
constexpr int kNoLessonMessage = 25030;
constexpr int kWebCourseKeptMessage = 25031;

// The project file's name without its extension.
QString ProjectTitle(const QString &path)
{
    QString title;
    GetFileNameFromPath(path, title, false);
    return title;
}

// Puts a value back when the scope ends, however it ends.
template <typename T>
class RestoreOnExit
{
public:
    explicit RestoreOnExit(T &value) : m_value(value), m_saved(value) {}
    ~RestoreOnExit() { m_value = m_saved; }
    RestoreOnExit(const RestoreOnExit &) = delete;
    RestoreOnExit &operator=(const RestoreOnExit &) = delete;

private:
    T &m_value;
    T m_saved;
};

// Tells the window that work runs for as long as the scope lasts, however it ends.
class BusyScope
{
public:
    explicit BusyScope(const std::function<void(bool)> &busy) : m_busy(busy)
    {
        if (m_busy)
            m_busy(true);
    }
    ~BusyScope()
    {
        if (m_busy)
            m_busy(false);
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    const std::function<void(bool)> &m_busy;
};

} // namespace

CPublishController::CPublishController(CCorvessaDoc &document, const COutlineTree *courseTree, Services services)
    : m_document(document), m_courseTree(courseTree), m_services(std::move(services))
{
}

bool CPublishController::TooFewQuestions() const
{
    if (m_document.Settings().WarnInteractTooLow != 1)
        return false;
    int content = 0;
    int questions = 0;
    for (const auto &screen : m_document.MainScreens()) {
        content += screen->GetPageType() == pt_document;
        questions += screen->GetPageType() == pt_question;
    }
    const int ratio = questions == 0 ? content : content / questions;
    return ratio > m_document.Settings().ContentScreenCount;
}

QString CPublishController::OutputFolder(Kind kind) const
{
    const QString path = CorvPath::ToSlashes(m_document.GetPathName());
    const QString title = ProjectTitle(path);
    const QString custom = CorvPath::ToSlashes(m_document.Settings().OutputFolder[kind]);
    if (m_document.Settings().UseDefaultOutputFolder[kind] == 1 || custom.isEmpty())
        return CorvPath::FolderOf(path) + u'/' + title + QString::fromLatin1(kSuffixes[kind]);
    if (!QFileInfo(custom).isDir()) {
        m_document.GetContext().Prompt().Error(CStringTable::Load(kMissingFolderMessage));
        return {};
    }
    // A custom standalone folder holds the course's own folder; the other kinds publish into it directly.
    if (kind == Standalone)
        return CorvPath::Join(custom, title + QString::fromLatin1(kSuffixes[kind]));
    return custom;
}

QString CPublishController::ProjectPrefix() const
{
    QString prefix = ProjectTitle(m_document.GetPathName());
    SanitizeProjectPrefix(prefix);
    return prefix;
}

bool CPublishController::Prepare()
{
    CPrompt &prompt = m_document.GetContext().Prompt();
    for (const auto &screen : m_document.MainScreens())
        screen->CheckLinks(m_document);
    if (m_nestedWebRun)
        return true;
    if (TooFewQuestions() && prompt.YesNo(CStringTable::Load(kDensityMessage).arg(m_document.Settings().ContentScreenCount)))
        return false;
    return m_services.saveProject && m_services.saveProject();
}

CPublishMessages CPublishController::MessagesThrough(CPrompt &prompt)
{
    CPublishMessages messages;
    messages.tell = [&prompt](CPublishMessages::Kind kind, const QString &text) {
        switch (kind) {
        case CPublishMessages::information: prompt.Information(text); break;
        case CPublishMessages::warning: prompt.Warning(text); break;
        case CPublishMessages::error: prompt.Error(text); break;
        }
    };
    messages.ask = [&prompt](const QString &question) { return prompt.YesNo(question); };
    return messages;
}

CPublishController::Outcome CPublishController::RunDriver(Driver driver, const QString &folder, int lessonMode,
                                                           const QString &webFolder)
{
    CCoursePublisher publisher(m_document, folder, ProjectPrefix(), m_courseTree);
    publisher.SetSpecialCharacters(m_specialCharacters);
    publisher.SetMessages(MessagesThrough(m_document.GetContext().Prompt()));
    CStatus status;
    switch (driver) {
    case DriveStandalone: status = publisher.PublishStandalone(); break;
    case DriveLan: status = publisher.PublishLanDatabase(); break;
    case DriveWebAsp: status = publisher.PublishWebDatabaseAsp(lessonMode); break;
    case DriveWebPhp: status = publisher.PublishWebDatabasePhp(); break;
    case DriveLms: status = publisher.PublishLms(); break;
    case DriveLessonFolder: return publisher.PublishLessonFolder(webFolder) ? Outcome::Completed : Outcome::Failed;
    }
    // Every driver has told the author how it went; the window reads the outcome for its buttons.
    if (status)
        return Outcome::Completed;
    if (publisher.CompletedWithMissingFiles())
        return Outcome::CompletedWithMissingFiles;
    return publisher.Declined() ? Outcome::Declined : Outcome::Failed;
}

CPublishController::Outcome CPublishController::Run(Driver driver, const QString &folder, int lessonMode, const QString &webFolder)
{
    const BusyScope busy(m_services.busy);
    return RunDriver(driver, folder, lessonMode, webFolder);
}

std::optional<CPublishController::Outcome> CPublishController::PublishWeb(int lessonMode)
{
    if (!Prepare())
        return std::nullopt;
    const QString folder = OutputFolder(Web);
    m_lastWebFolder = folder;
    if (folder.isEmpty())
        return std::nullopt;
    Outcome outcome = Outcome::Completed;
    if (m_document.Settings().UseASP == 1) {
        outcome = Run(DriveWebAsp, folder, lessonMode);
        // A course that lacks some of its files was written whole: the driver's warning names the files, and
        // it counts as published (the lesson folder is made from it), but it has not completed successfully.
        if (outcome == Outcome::Completed && !m_nestedWebRun)
            m_document.GetContext().Prompt().Information(CStringTable::Load(kAspDoneMessage).arg(folder) +
                                                         CorvHtmlBoxNotice::Text(m_courseTree));
    } else {
        outcome = Run(DriveWebPhp, folder);
    }
    // The web course made for a lesson is the lesson's: it gives the web kind's button no folder.
    if (m_nestedWebRun)
        m_published[Web] = folder;
    else
        Follow(Web, folder, outcome);
    return outcome;
}

CPublishController::Outcome CPublishController::PublishLms(const QString &folder)
{
    if (m_document.Settings().UseOstrelle != 1)
        return Run(DriveLms, folder);
    // The lesson is made from a web-database course with ASP pages, published first without a second
    // warning or save; the author's choice of pages comes back however that run ends.
    std::optional<Outcome> web;
    {
        const RestoreOnExit<int32_t> keepAsp(m_document.MutableSettings().UseASP);
        const RestoreOnExit<bool> keepNested(m_nestedWebRun);
        m_document.MutableSettings().UseASP = 1;
        m_nestedWebRun = true;
        web = PublishWeb(1);
    }
    // The author kept the web course that was there: nothing failed, and no lesson is made from a course
    // published for something else.
    if (web == Outcome::Declined) {
        m_document.GetContext().Prompt().Information(CStringTable::Load(kWebCourseKeptMessage));
        return Outcome::Declined;
    }
    // Without the web course the lesson would be copied from nowhere.
    if (!web || *web == Outcome::Failed || m_lastWebFolder.isEmpty()) {
        m_document.GetContext().Prompt().Error(CStringTable::Load(kNoLessonMessage));
        return Outcome::Failed;
    }
    return Run(DriveLessonFolder, folder, 0, m_lastWebFolder) == Outcome::Completed ? Outcome::Completed
                                                                                    : Outcome::Failed;
}

void CPublishController::Follow(Kind kind, const QString &folder, Outcome outcome)
{
    switch (outcome) {
    case Outcome::Completed:
    case Outcome::CompletedWithMissingFiles: Remember(kind, folder); break;
    // The folder holds no whole course (emptied, or never written), whatever an earlier publish left.
    case Outcome::Failed: m_enabled[kind] = false; break;
    // Nothing was written: the folder holds what it held.
    case Outcome::Declined: break;
    }
}

void CPublishController::Remember(Kind kind, const QString &folder)
{
    m_published[kind] = folder;
    m_publishedFor[kind] = m_document.GetPathName();
    m_enabled[kind] = true;
}

bool CPublishController::HasPublished(Kind kind) const
{
    // Another project opened since (or a new one) has published nothing yet.
    return m_enabled[kind] && m_publishedFor[kind] == m_document.GetPathName();
}

void CPublishController::Publish(Kind kind)
{
    // A signal to end that comes during the publish (its save included) waits for it: the course is written
    // whole, and the program ends once it is, or at the first message the publish would show.
    const CEndOnSignal::Hold publishing;
    if (kind == Web) {
        PublishWeb(0);
        return;
    }
    if (!Prepare())
        return;
    const QString folder = OutputFolder(kind);
    if (folder.isEmpty())
        return;
    Outcome outcome = Outcome::Failed;
    switch (kind) {
    case Standalone: outcome = Run(DriveStandalone, folder); break;
    case Lan: outcome = Run(DriveLan, folder); break;
    case Lms: outcome = PublishLms(folder); break;
    case Web: break;
    }
    // The drivers tell the author how it went; the buttons offer only a course that was written.
    Follow(kind, folder, outcome);
}

QString CPublishController::FolderToOpen(Kind kind) const
{
    const QString folder = m_published[kind];
    if (kind != Lms)
        return folder;
    const int slash = folder.lastIndexOf(u'/');
    const QString parent = slash > 0 ? folder.left(slash) : folder;
    if (m_document.Settings().UseOstrelle == 1)
        return parent + u'/' + m_document.Settings().OstrelleLessonFolder;
    // The package lies beside the folder it was made from.
    return m_document.Settings().CreateZip != 0 && slash > 0 ? parent : folder;
}

void CPublishController::OpenPublishedFolder(Kind kind)
{
    if (HasPublished(kind) && m_services.open)
        m_services.open(FolderToOpen(kind));
}

QString CPublishController::PreviewPage() const
{
    return HasPublished(Standalone) ? m_published[Standalone] + QStringLiteral("/index.htm") : QString();
}

void CPublishController::PreviewPublished()
{
    const QString page = PreviewPage();
    if (!page.isEmpty() && m_services.openInBrowser)
        m_services.openInBrowser(page);
}

bool CPublishController::RunPreview(CCorvPage &screen)
{
    CCoursePublisher publisher(m_document, CScreenPreview::PreviewFolderOf(m_document.GetContext()), ProjectPrefix(),
                               m_courseTree);
    publisher.SetSpecialCharacters(m_specialCharacters);
    publisher.SetMessages(MessagesThrough(m_document.GetContext().Prompt()));
    CScreenPreview preview(publisher, m_services.tempFolder, m_services.openInBrowser);
    return preview.PreviewScreen(screen);
}

bool CPublishController::PreviewScreen(CCorvPage *screen)
{
    if (!screen)
        return false;
    const BusyScope busy(m_services.busy);
    // The screen alone is published: links to screens that are gone would lead nowhere.
    m_document.CheckLinks(screen);
    return RunPreview(*screen);
}
