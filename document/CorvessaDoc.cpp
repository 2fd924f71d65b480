/*
 * Holds one course: its settings, topics, glossary documents and three owned screen lists for
 * main, popup and glossary screens. It also keeps folder pointers into those lists and the
 * counters for new screen and text box numbers. Screens get this document as their holder when
 * added or swapped in. Removing, discarding and deleting clear the holder, the deleting paths
 * after observers are told through AboutToDeleteScreens, so views and the edit canvas can drop
 * their references first. Observers also hear of modified-flag changes, view updates and new
 * projects through NotifyObservers. The clock, which defaults to the system time, feeds Now for
 * settings defaults and timestamps.
 */
#include "document/CorvessaDoc.h"

#include "document/DocumentObserver.h"
#include "document/LoadedProfile.h"
#include "document/SettingsFile.h"
#include "document/UserSettingsStore.h"
#include "model/CorvPage.h"
#include "model/EditCanvas.h"
#include "model/Topic.h"
#include "platform/CorvContext.h"
#include "platform/PathUtil.h"
#include "platform/richtext/RichText.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

const QString kUntitled = QStringLiteral("Untitled");

// The default clock: whole seconds since the epoch.
int64_t SystemNow() { return QDateTime::currentSecsSinceEpoch(); }

// The first screen of the list for which match holds, or null.
template <class Match>
CCorvPage *FindIn(const CCorvessaDoc::ScreenList &list, Match match)
{
    for (const auto &screen : list)
        if (match(*screen))
            return screen.get();
    return nullptr;
}

bool Holds(const CCorvessaDoc::ScreenList &list, const CCorvPage *screen)
{
    // Null is never held; screens are compared by pointer, not by content.
    return screen && std::any_of(list.begin(), list.end(), [&](const auto &s) { return s.get() == screen; });
}

} // namespace

// A null clock falls back to the system clock, so Now always has one to call before the settings
// defaults use it.
CCorvessaDoc::CCorvessaDoc(const CCorvContext &context, Clock clock)
    : m_context(context), m_title(kUntitled), m_clock(clock ? std::move(clock) : Clock(&SystemNow))
{
    m_settings.ApplyDefaults(true, Now(), m_context.programFolder);
    // Without an app data folder, no auto backup settings are loaded and m_userStores stays empty,
    // so ResetToNewProjectSettings applies defaults only.
    if (!m_context.appDataFolder.isEmpty()) {
        AutoBackupSettings.Load(CAutoBackupSetting::DefaultPath(m_context));
        m_userStores = [](CCorvessaDoc &doc) { CUserSettingsStore(doc.m_context.appDataFolder).Apply(doc.m_settings); };
    }
}

void CCorvessaDoc::SetPathName(const QString &path)
{
    m_pathName = path;
    // An empty path keeps the old title; otherwise the title is the file name without its last
    // suffix, so "/a/Course.v2.ext" gives "Course.v2".
    if (!path.isEmpty())
        m_title = QFileInfo(path).completeBaseName();
}

CStatus CCorvessaDoc::SaveDefaultSettingsFile(const QString &path) const
{
    if (!CSettingsFile::Save(path, m_settings))
        return CFailure(QStringLiteral("The settings file %1 could not be written.").arg(path));
    return {};
}

CStatus CCorvessaDoc::LoadDefaultSettingsFile(const QString &path)
{
    // Only a file that cannot be opened counts as a failure; any other load result is taken as
    // success.
    if (CSettingsFile::Load(path, m_settings) == CSettingsFile::LoadResult::notOpened)
        return CFailure(QStringLiteral("The settings file %1 could not be read.").arg(path));
    return {};
}

CCorvessaDoc::~CCorvessaDoc()
{
    // Topics and glossary documents go first, then the screens, whose holder is cleared before the
    // lists destroy them, and last the profile.
    ClearTopics();
    ClearGlossaryDocuments();
    // The views and the canvas are gone or going: they let go of the document before it goes, and are not
    // told of its screens' end.
    for (ScreenList *list : {&m_mainScreens, &m_popupScreens, &m_glossaryScreens}) {
        for (const auto &screen : *list)
            screen->SetHolder(nullptr);
        DeleteScreensOf(*list);
    }
    FreeInternationalProfile();
}

// As in the constructor, a null clock means the system clock.
void CCorvessaDoc::SetClock(Clock clock) { m_clock = clock ? std::move(clock) : Clock(&SystemNow); }

void CCorvessaDoc::AddObserver(CDocumentObserver *observer)
{
    // A null or already registered observer is ignored, so each observer is called once per
    // notification.
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CCorvessaDoc::RemoveObserver(CDocumentObserver *observer)
{
    // Removing an observer that is not registered does nothing.
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void CCorvessaDoc::NotifyObservers(const std::function<void(CDocumentObserver &)> &call)
{
    // Iterates a copy, so an observer may add or remove observers during its call; one removed
    // mid-pass is still called in that pass.
    for (CDocumentObserver *observer : std::vector<CDocumentObserver *>(m_observers))
        call(*observer);
}

void CCorvessaDoc::SetModifiedFlag(bool modified)
{
    // Observers hear only real changes; setting the same value twice notifies once.
    if (m_modified == modified)
        return;
    m_modified = modified;
    NotifyObservers([this](CDocumentObserver &observer) { observer.OnModifiedChanged(*this); });
}

void CCorvessaDoc::ScreenChanged(CCorvPage &)
{
    // While UpdateAllViews runs, changes that views make while refreshing screens do not mark the
    // course modified.
    if (m_updatingViews == 0)
        SetModifiedFlag(true);
}

void CCorvessaDoc::TakeInPendingEdits()
{
    NotifyObservers([this](CDocumentObserver &observer) { observer.TakeInPendingEdits(*this); });
}

void CCorvessaDoc::UpdateAllViews()
{
    // A counter rather than a flag, so nested updates keep ScreenChanged quiet until the outermost
    // one ends.
    ++m_updatingViews;
    NotifyObservers([this](CDocumentObserver &observer) { observer.OnUpdate(*this); });
    --m_updatingViews;
}

void CCorvessaDoc::ResetToNewProjectSettings()
{
    m_settings.ApplyDefaults(false, Now(), m_context.programFolder);
    // Applies the user's stored settings over the defaults when the constructor set up a store.
    if (m_userStores)
        m_userStores(*this);
}

bool CCorvessaDoc::ApplySettings(const CCourseSettings &settings)
{
    // Equal settings change nothing and notify no one; the false return tells the caller nothing
    // was applied.
    if (settings == m_settings)
        return false;
    m_settings = settings;
    SetModifiedFlag(true);
    UpdateAllViews();
    return true;
}

CStatus CCorvessaDoc::OnNewDocument()
{
    m_pathName.clear();
    m_title = kUntitled;
    ResetToNewProjectSettings();
    // Counters restart: screen numbers from 0, text box numbers from 1.
    m_nextScreenNumber = 0;
    m_nextTextBoxNumber = 1;
    m_importPending = 1;
    m_finalPerformanceFolder = nullptr;
    // A new course starts from the profile its settings name.
    FreeInternationalProfile();
    // A new course always starts with the built-in categories, whatever a store held.
    m_settings.PriorityCategories.clear();
    // Reset to the setting's own default, taken at the current time and the program folder.
    m_settings.GraphicsCategories =
        FindCourseSetting(&CCourseSettings::GraphicsCategories)->DefaultValue(Now(), m_context.programFolder).toStringList();
    ClearTopics();
    ClearGlossaryDocuments();
    // ClearScreens tells observers before the lists are emptied, and nulls the folder pointers
    // with them.
    ClearScreens();
    NotifyObservers([this](CDocumentObserver &observer) { observer.OnNewProject(*this); });
    UpdateAllViews();
    // Cleared last, so the fresh course starts unmodified whatever the steps above set.
    SetModifiedFlag(false);
    return {};
}

// Examples: "/a/b.c/Course.ext" gives "/a/b.c/Course"; "/a/b.c/Course" has no dot in its name, so
// it is returned whole rather than cut at the folder's dot.
QString CCorvessaDoc::ProjectFolderOf(const QString &projectPath)
{
    // The path up to its last ".", as long as that dot belongs to the file name.
    const qsizetype dot = projectPath.lastIndexOf(u'.');
    const QString name = CorvPath::FileName(projectPath);
    if (dot < 0 || !name.contains(u'.'))
        return projectPath;
    return projectPath.left(dot);
}

// Exchanges everything the course holds with state, so calling it twice with the same state
// restores both sides; the screens coming in get this document as their holder.
void CCorvessaDoc::SwapContent(Content &state)
{
    std::swap(m_settings, state.settings);
    std::swap(m_topics, state.topics);
    std::swap(m_glossaryDocuments, state.glossaryDocuments);
    std::swap(m_mainScreens, state.main);
    std::swap(m_popupScreens, state.popups);
    std::swap(m_glossaryScreens, state.glossary);
    std::swap(m_finalPerformanceFolder, state.finalPerformance);
    std::swap(m_popupsFolder, state.popupsFolder);
    std::swap(m_glossaryFolder, state.glossaryFolder);
    std::swap(m_fileSchema, state.fileSchema);
    std::swap(m_nextScreenNumber, state.nextScreenNumber);
    std::swap(m_nextTextBoxNumber, state.nextTextBoxNumber);
    std::swap(m_importPending, state.importPending);
    // What comes in is the document's; what was put aside stays held as well, since the views may still show
    // it until it comes back or is discarded.
    for (const ScreenList *list : {&m_mainScreens, &m_popupScreens, &m_glossaryScreens})
        for (const auto &screen : *list)
            screen->SetHolder(this);
}

void CCorvessaDoc::DiscardContent(Content &content)
{
    ScreenList *lists[] = {&content.main, &content.popups, &content.glossary};
    // Observers are told, and the canvas cleared, only when there is a screen to discard; holders
    // are cleared before clearing the lists destroys the screens.
    if (std::any_of(std::begin(lists), std::end(lists), [](const ScreenList *list) { return !list->empty(); }))
        AboutToDeleteScreens({lists[0], lists[1], lists[2]});
    for (ScreenList *list : lists)
        list->clear();
    // The folder pointers pointed into the discarded lists and are nulled with them.
    content.finalPerformance = content.popupsFolder = content.glossaryFolder = nullptr;
}

void CCorvessaDoc::RaiseNextScreenNumber()
{
    // A file without screen numbers, or a damaged one, can leave the counter at a number a screen has:
    // the next new screen would share it.
    int highest = -1;
    for (const ScreenList *list : {&m_mainScreens, &m_popupScreens, &m_glossaryScreens})
        for (const auto &screen : *list)
            highest = std::max(highest, screen->GetId());
    // Example: screens numbered 0, 3 and 7 with the counter at 5 raise it to 8, and a counter
    // already above the highest is kept. The INT_MAX test keeps highest + 1 from overflowing, and
    // with no screens a negative counter becomes 0.
    if (highest < INT_MAX && m_nextScreenNumber <= highest)
        m_nextScreenNumber = highest + 1;
}

CCorvPage *CCorvessaDoc::FindScreenByNumber(int number) const
{
    const auto match = [number](const CCorvPage &s) { return s.GetId() == number; };
    // Searched in the order main, popup, glossary; the first match is returned.
    if (CCorvPage *s = FindIn(m_mainScreens, match))
        return s;
    if (CCorvPage *s = FindIn(m_popupScreens, match))
        return s;
    return FindIn(m_glossaryScreens, match);
}

CCorvPage *CCorvessaDoc::FindMainScreenByNumber(int number) const
{
    return FindIn(m_mainScreens, [number](const CCorvPage &s) { return s.GetId() == number; });
}

CCorvPage *CCorvessaDoc::FindMainScreenByLabel(const QString &label) const
{
    return FindIn(m_mainScreens, [&](const CCorvPage &s) { return s.GetLabel() == label; });
}

CCorvPage *CCorvessaDoc::FindScreenByLabel(const QString &label) const
{
    const auto match = [&](const CCorvPage &s) { return s.GetLabel() == label; };
    // The label's form picks the one list searched: a leading P or "1000" means popups, a leading
    // G or "9000" the glossary, anything else the main screens.
    if (label.startsWith(u'P') || label == QLatin1String("1000"))
        return FindIn(m_popupScreens, match);
    if (label.startsWith(u'G') || label == QLatin1String("9000"))
        return FindIn(m_glossaryScreens, match);
    return FindIn(m_mainScreens, match);
}

CCorvPage *CCorvessaDoc::FindGlossaryScreenByPublishId(const QString &publishId) const
{
    return FindIn(m_glossaryScreens, [&](const CCorvPage &s) { return s.GetPublishId() == publishId; });
}

bool CCorvessaDoc::HasGlossaryScreen(const QString &publishId) const
{
    return FindGlossaryScreenByPublishId(publishId) != nullptr;
}

bool CCorvessaDoc::ContainsScreen(const CCorvPage *screen, bool popups) const
{
    // Only the main or popup list is searched, as popups chooses; glossary screens are never found
    // here.
    return Holds(popups ? m_popupScreens : m_mainScreens, screen);
}

bool CCorvessaDoc::IsGlossaryScreen(const CCorvPage *screen) const { return Holds(m_glossaryScreens, screen); }

void CCorvessaDoc::ClearTopics() { m_topics.clear(); }

void CCorvessaDoc::AddTopic(std::unique_ptr<CTopic> topic) { m_topics.push_back(std::move(topic)); }

void CCorvessaDoc::ClearGlossaryDocuments() { m_glossaryDocuments.clear(); }

void CCorvessaDoc::ForgetFolderPointersInto(const ScreenList &list)
{
    // Called before a list is cleared, so no folder pointer is left naming a destroyed screen.
    for (CCorvPage **folder : {&m_finalPerformanceFolder, &m_popupsFolder, &m_glossaryFolder})
        if (Holds(list, *folder))
            *folder = nullptr;
}

void CCorvessaDoc::AboutToDeleteScreens(CCorvPage &screen)
{
    // Observers get the screen itself, unlike the list overload, which passes null for many
    // screens at once; its holder is cleared after they are told.
    NotifyObservers([this, &screen](CDocumentObserver &observer) { observer.AboutToDeleteScreens(*this, &screen); });
    screen.SetHolder(nullptr);
}

void CCorvessaDoc::AboutToDeleteScreens(std::initializer_list<ScreenList *> going)
{
    // The canvas lists the components of the screen it shows, which it may paint at any time.
    if (m_canvas)
        m_canvas->ClearDisplayedComponents();
    // Null tells observers that screens of several lists may go.
    NotifyObservers([this](CDocumentObserver &observer) { observer.AboutToDeleteScreens(*this, nullptr); });
    for (const ScreenList *list : going)
        for (const auto &screen : *list)
            screen->SetHolder(nullptr);
}

void CCorvessaDoc::DeleteScreensOf(ScreenList &list)
{
    // Folders first, while the pointers can still be compared with the list's screens.
    ForgetFolderPointersInto(list);
    list.clear();
}

void CCorvessaDoc::ClearScreens()
{
    // Told even when the lists are empty: a view may still hold the screens of a reading pass that the
    // document has put aside.
    AboutToDeleteScreens({&m_mainScreens, &m_popupScreens, &m_glossaryScreens});
    for (ScreenList *list : {&m_mainScreens, &m_popupScreens, &m_glossaryScreens})
        DeleteScreensOf(*list);
}

void CCorvessaDoc::ClearMainScreens()
{
    // Unlike ClearScreens, observers are told only when the list has screens.
    if (!m_mainScreens.empty())
        AboutToDeleteScreens({&m_mainScreens});
    DeleteScreensOf(m_mainScreens);
}

void CCorvessaDoc::ClearPopupScreens()
{
    if (!m_popupScreens.empty())
        AboutToDeleteScreens({&m_popupScreens});
    DeleteScreensOf(m_popupScreens);
}

void CCorvessaDoc::ClearGlossaryScreens()
{
    if (!m_glossaryScreens.empty())
        AboutToDeleteScreens({&m_glossaryScreens});
    DeleteScreensOf(m_glossaryScreens);
}

CCorvPage *CCorvessaDoc::AddScreen(std::unique_ptr<CCorvPage> screen, CCorvPage *after, bool popup, bool glossary)
{
    // Popup wins when both popup and glossary are set.
    ScreenList &list = popup ? m_popupScreens : glossary ? m_glossaryScreens : m_mainScreens;
    CCorvPage *added = screen.get();
    added->SetHolder(this);
    // Example: with screens A, B and C and after set to B, the new screen goes between B and C; a
    // null after, or one not in the list, appends it.
    const auto at =
        std::find_if(list.begin(), list.end(), [after](const auto &s) { return after && s.get() == after; });
    list.insert(at == list.end() ? list.end() : at + 1, std::move(screen));
    return added;
}

std::unique_ptr<CCorvPage> CCorvessaDoc::RemoveFrom(ScreenList &list, CCorvPage *screen, bool deleteScreen)
{
    if (!screen)
        return nullptr;
    // The screen leaves the canvas before the search, even when it is not in this list.
    screen->LeaveCanvas();
    const auto at = std::find_if(list.begin(), list.end(), [screen](const auto &s) { return s.get() == screen; });
    if (at == list.end())
        return nullptr;
    // Every folder pointer naming this screen is nulled, since the screen no longer belongs to the
    // list.
    for (CCorvPage **folder : {&m_finalPerformanceFolder, &m_popupsFolder, &m_glossaryFolder})
        if (*folder == screen)
            *folder = nullptr;
    std::unique_ptr<CCorvPage> taken = std::move(*at);
    list.erase(at);
    // With deleteScreen, the screen is destroyed after observers are told and the returned pointer
    // is null; otherwise ownership passes to the caller.
    if (deleteScreen) {
        AboutToDeleteScreens(*taken);
        taken.reset();
    } else {
        // The caller's now, to put back or delete.
        taken->SetHolder(nullptr);
    }
    return taken;
}

std::unique_ptr<CCorvPage> CCorvessaDoc::RemoveScreen(CCorvPage *screen, bool deleteScreen)
{
    return RemoveFrom(m_mainScreens, screen, deleteScreen);
}

std::unique_ptr<CCorvPage> CCorvessaDoc::RemovePopupScreen(CCorvPage *screen, bool deleteScreen)
{
    return RemoveFrom(m_popupScreens, screen, deleteScreen);
}

std::unique_ptr<CCorvPage> CCorvessaDoc::RemoveGlossaryScreen(CCorvPage *screen, bool deleteScreen)
{
    return RemoveFrom(m_glossaryScreens, screen, deleteScreen);
}

void CCorvessaDoc::CheckLinks(CCorvPage *screen)
{
    // A given screen is checked alone; with null, every main screen is checked, but no popup or
    // glossary screen.
    if (screen) {
        screen->CheckLinks(*this);
        return;
    }
    for (const auto &page : m_mainScreens)
        page->CheckLinks(*this);
}

bool CCorvessaDoc::AddGlossaryItem(const QString &term, const QString &definition)
{
    // The first observer that takes the item ends the search; false when no observer takes it.
    for (CDocumentObserver *observer : std::vector<CDocumentObserver *>(m_observers))
        if (observer->AddGlossaryItem(*this, term, definition))
            return true;
    return false;
}

bool CCorvessaDoc::LoadRtfIntoRichEdit(const QString &path, CRichText *text)
{
    if (path.isEmpty() || !text)
        return false;
    QFile file(CorvPath::ResolveNoCase(CorvPath::ToSlashes(path)));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // Checked after readAll, so a read error fails the load rather than passing partial bytes to
    // the rich text.
    if (file.error() != QFile::NoError)
        return false;
    text->SetRtfBytes(bytes);
    return true;
}

QString CCorvessaDoc::GetPlaceholderImagePath(int sizePreset) const
{
    // Preset 0 gives the small picture, 2 the large one, and any other value the medium one.
    const char *name = sizePreset == 0 ? "tmp_small.png" : sizePreset == 2 ? "tmp_large.png" : "tmp_medium.png";
    return CorvPath::Join(m_context.programFolder, QString::fromLatin1(name));
}

void CCorvessaDoc::SetInternationalProfile(std::unique_ptr<CLoadedProfile> profile)
{
    m_internationalProfile = std::move(profile);
}

void CCorvessaDoc::FreeInternationalProfile() { m_internationalProfile.reset(); }

void CCorvessaDoc::ResetInternationalProfile()
{
    FreeInternationalProfile();
    // The loaded profile is dropped, and the setting then names the profile file in the program
    // folder.
    m_settings.InternationalProfileFilename = CorvPath::Join(m_context.programFolder, QStringLiteral("kv_profile.kvp"));
}
