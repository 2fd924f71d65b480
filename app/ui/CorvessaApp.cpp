/*
 * Runs the Corvessa application. It fills in missing options, wraps the prompt so progress is
 * cleared before each message, and maps menu command ids to handlers. Start-up, run by m_sequence,
 * calls CreateFrameAndDocument before CreateMainViews, because the latter uses the document, frame
 * and settings view the former makes. File commands pass through CProjectFileCommands, with FileUi
 * supplying its dialogs, and SaveModified runs before any action that would replace the project.
 * The recent files list and the window's geometry and state are kept in the user registry file.
 */
#include "app/ui/CorvessaApp.h"

#include "app/AppFolders.h"
#include "app/CommandIds.h"
#include "app/ui/AboutDlg.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/ScrollViewEx.h"
#include "platform/ui/FileDialogs.h"
#include "app/ui/ImportSummaryView.h"
#include "app/ui/MainFrame.h"
#include "platform/ui/MessageBoxPrompt.h"
#include "app/ui/DlgProgress.h"
#include "app/ui/PublishFrmVw.h"
#include "app/ui/SettingsFrmVw.h"
#include "app/ui/XmlLoadingWindow.h"
#include "platform/ui/FolderDialog.h"
#include "app/LibraryLocation.h"
#include "dialogs/ui/DlgAutoBackupSetting.h"
#include "document/UserSettingsStore.h"
#include "platform/IniFile.h"
#include "document/CorvessaDoc.h"
#include "document/ProjectFile.h"
#include "document/ProjectFileCommands.h"
#include "document/ProjectFileUi.h"
#include "image/qt/MetafilePlayer.h"
#include "model/GlobalHelpers.h"
#include "platform/PathUtil.h"
#include "platform/Notices.h"
#include "platform/ProgressClearingPrompt.h"
#include "platform/Prompt.h"
#include "platform/SessionFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeWidget>

using namespace CorvCommand;

namespace {

// This filter is used by both the open and the save-as dialogs.
const QString kFileFilter = QStringLiteral("Corvessa File (*.kvx)");
// This name is shown in the title and the save prompt for a project that has no path.
const QString kUntitled = QStringLiteral("Untitled");

// The options with every empty place filled in.
CAppOptions Completed(CAppOptions options)
{
    // The program folder defaults to the folder holding the executable.
    if (options.programFolder.isEmpty())
        options.programFolder = QCoreApplication::applicationDirPath();
    if (options.appDataBase.isEmpty())
        options.appDataBase = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (options.machineRegistryFile.isEmpty())
        options.machineRegistryFile = CorvPath::Join(options.programFolder, QStringLiteral("registry.ini"));
    // The user registry lives under the platform's writable config folder.
    if (options.userRegistryFile.isEmpty())
        options.userRegistryFile = CorvPath::Join(options.appDataBase, QStringLiteral("Zerandt/registry.ini"));
    // A zero process id counts as unset. The id is used to form this run's temp folder.
    if (options.processId == 0)
        options.processId = QCoreApplication::applicationPid();
    return options;
}

const QString &WindowSection()
{
    // The section is built once, on the first call, and shared from then on.
    static const QString section = CorvRegistryKeys::kProductKey + QStringLiteral("\\Window");
    return section;
}

} // namespace

// The project file commands' dialogs: the desktop's (or the test's) file dialogs, the recent projects and
// the wait cursor of the application.
class CCorvessaApp::FileUi : public CProjectFileUi
{
public:
    explicit FileUi(CCorvessaApp &app) : m_app(app) {}

    QString AskOpenProjectPath() override
    {
        // The dialog starts in DialogFolder's folder: the project's own, the most recent one, or
        // home.
        return m_app.FileDialogs().GetOpenFileName(m_app.m_frame.get(), QStringLiteral("Open Project"),
                                                   m_app.DialogFolder(), kFileFilter);
    }
    QString AskSaveProjectPath(const QString &proposedPath) override
    {
        // A bare proposed name goes into the folder the dialogs start in.
        const QString proposal = proposedPath.isEmpty() || QFileInfo(proposedPath).isAbsolute()
                                     ? proposedPath
                                     : CorvPath::Join(m_app.DialogFolder(), proposedPath);
        return m_app.FileDialogs().GetSaveFileName(m_app.m_frame.get(), QStringLiteral("Save Project As"), proposal,
                                                   kFileFilter);
    }
    void AddToRecentFiles(const QString &path) override { m_app.AddRecentFile(path); }
    // The dialog works on a copy, so the caller's settings change only when the dialog is
    // accepted.
    bool EditAutoBackupSettings(CAutoBackupSetting &settings) override
    {
        CDlgAutoBackupSetting dialog(m_app.m_frame.get());
        dialog.values = settings;
        if (dialog.exec() != QDialog::Accepted)
            return false;
        settings = dialog.values;
        // The file lies in the per-user folder, which a first run may not have made yet.
        if (const CStatus made = CreateFolderPath(m_app.m_context.appDataFolder); !made)
            m_app.m_context.Prompt().Error(made.Error());
        // It still returns true if the folder could not be made. The error has already been shown.
        return true;
    }
    void SetWaitCursor(bool on) override
    {
        // The override cursor is set only under a full QApplication, and under a bare core
        // application nothing happens. Override cursors stack, so each on must be matched by an
        // off.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }

private:
    CCorvessaApp &m_app;
};

// m_registry is built from m_options' file paths, so m_options must be declared first, since
// members are initialised in declaration order.
CCorvessaApp::CCorvessaApp(CAppOptions options)
    : m_options(Completed(std::move(options))),
      m_registry(m_options.machineRegistryFile, m_options.userRegistryFile), m_library(m_context), m_switcher(*this),
      m_sequence(*this, m_registry, m_library, m_context, m_options.appDataBase)
{
    m_context.programFolder = m_options.programFolder;
    m_context.versionText = GetExeVersionString();
    // The message-box prompt is made only when the options supply no prompt of their own.
    if (!m_options.prompt)
        m_messageBoxes = std::make_unique<CMessageBoxPrompt>();
    // Every message the program tells comes up with no progress window behind it.
    m_prompt = std::make_unique<CProgressClearingPrompt>(
        m_options.prompt ? *m_options.prompt : static_cast<CPrompt &>(*m_messageBoxes), m_context);
    // Everything that goes through m_context.Prompt() reaches the progress-clearing wrapper.
    m_context.prompt = m_prompt.get();
    RegisterCommands();
}

void CCorvessaApp::RegisterCommands()
{
    // All twelve mode, alias and window ids map to a view index through ViewIndexOfCommand.
    m_commands.Add({ModeSettings, ModeImport, ModeEdit, ModePublish, AliasSettings, AliasImport, AliasEdit, AliasPublish,
                    WindowSettings, WindowImport, WindowEdit, WindowPublish},
                   [this](int id) { OnViewCommand(CViewSwitcher::ViewIndexOfCommand(id)); });
    m_commands.Add(FileNew, [this](int) { OnFileNew(); });
    m_commands.Add(FileOpen, [this](int) { OnFileOpen(); });
    m_commands.Add(FileSave, [this](int) { OnFileSave(); });
    m_commands.Add(FileSaveAs, [this](int) { OnFileSaveAs(); });
    m_commands.Add(AppAbout, [this](int) { OnAppAbout(); });
    m_commands.Add(GraphicsLibraryLocation, [this](int) { OnSetGraphicsLibraryLocation(); });
    m_commands.Add(SaveSettingsAsDefault, [this](int) { OnSaveSettingsAsDefault(); });
    m_commands.Add(ResetSettings, [this](int) { OnResetSettings(); });
    m_commands.Add(AutoBackupSettings, [this](int) { OnAutoBackupSettings(); });
    // The Publish menu presses the Publish window's button of the same kind.
    m_commands.Add(PublishStandaloneMenu, [this](int) { OnPublishMenu(PublishStandaloneButton); });
    m_commands.Add(PublishLanMenu, [this](int) { OnPublishMenu(PublishLanButton); });
    m_commands.Add(PublishWebMenu, [this](int) { OnPublishMenu(PublishWebButton); });
    m_commands.Add(PublishLmsMenu, [this](int) { OnPublishMenu(PublishLmsButton); });
    // The Publish window's own buttons, while it is the visible view.
    m_commands.Add({PublishStandaloneButton, PublishLanButton, PublishWebButton, PublishLmsButton}, [this](int id) {
        // Before the views exist, CurrentView() and m_publishView are both null and compare equal,
        // so the second test is what stops the call.
        if (CurrentView() == m_publishView && m_publishView)
            m_publishView->OnCommand(id);
    });
}

CCorvessaApp::~CCorvessaApp()
{
    // The views leave the document's observers as the frame takes them down; the document goes last.
    m_loadingWindow.reset();
    m_frame.reset();
    // The document may not exist if start-up stopped before it was made.
    if (m_document)
        m_document->RemoveObserver(this);
}

CStartupSequence::Result CCorvessaApp::InitInstance()
{
    const CCommandLineInfo commandLine = CCommandLineInfo::Parse(m_options.arguments);
    // Automation runs do not register the metafile player.
    if (!commandLine.automation)
        RegisterMetafilePlayer();
    return m_sequence.Run(commandLine);
}

QString CCorvessaApp::TempFolder() const
{
    // With no per-user folder there is no temp folder, and the empty path is passed on as it is.
    if (m_context.appDataFolder.isEmpty())
        return {};
    return CorvAppFolders::TempFolderOf(m_context.appDataFolder, m_options.processId);
}

int CCorvessaApp::ExitInstance()
{
    CorvAppFolders::RemoveTempFolder(m_context.appDataFolder, TempFolder());
    // The pictures of this run's slide imports: a saved project holds copies of its own.
    CSessionFolders::RemoveAll();
    return 0;
}

QWidget *CCorvessaApp::CurrentView() const
{
    // A negative index means no view has been shown yet, so the result is null.
    const int index = m_switcher.CurrentViewIndex();
    return index < 0 ? nullptr : m_views[size_t(index)];
}

CFileDialogs &CCorvessaApp::FileDialogs() const
{
    // File dialogs given in the options, for example by a test, replace the native ones.
    return m_options.fileDialogs ? *m_options.fileDialogs : CFileDialogs::Native();
}

// ---- Start-up ----

bool CCorvessaApp::CreateFrameAndDocument()
{
    m_document = std::make_unique<CCorvessaDoc>(m_context);
    // The app observes the document so that OnModifiedChanged keeps the title current.
    m_document->AddObserver(this);
    m_fileUi = std::make_unique<FileUi>(*this);
    m_fileCommands = std::make_unique<CProjectFileCommands>(*m_document, *m_fileUi);
    // If the first new document fails, start-up stops before the frame exists.
    if (!m_document->OnNewDocument())
        return false;
    m_frame = std::make_unique<CMainFrame>(*this);
    if (!m_frame->OnCreate())
        return false;
    // Message boxes are parented to the frame only when this app made them.
    if (m_messageBoxes)
        m_messageBoxes->SetParentWindow(m_frame.get());
    // The progress window needs the frame as its parent, so it is made after the frame and only
    // then published in the context.
    m_progress = std::make_unique<CDlgProgress>(m_frame.get());
    m_context.progress = m_progress.get();
    m_recentFiles.ReadList(m_registry.UserFile());
    m_frame->SetRecentFiles(m_recentFiles.Files());
    // The Settings view is the only view made at this stage. The other three come from
    // CreateMainViews.
    m_settingsView = new CSettingsFrmVw(*m_document);
    m_frame->AddMainView(m_settingsView);
    m_frame->ShowView(m_settingsView);
    UpdateTitle();
    return true;
}

void CCorvessaApp::ShowMainWindow()
{
    // With no saved geometry, or geometry the frame rejects, the window gets a default size
    // centred on the primary screen, if there is one.
    if (!RestoreWindowState()) {
        m_frame->resize(1120, 760);
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            m_frame->move(screen->availableGeometry().center() - m_frame->rect().center());
    }
    m_frame->show();
}

void CCorvessaApp::ShowLoadingWindow()
{
    m_loadingWindow = std::make_unique<CDlgXMLLoading>();
    m_loadingWindow->CreateAndShow();
}

void CCorvessaApp::CloseLoadingWindow() { m_loadingWindow.reset(); }

// This is null until the document exists.
QStringList *CCorvessaApp::UsedLibraryPictures() { return m_document ? &m_document->UsedLibraryPictures : nullptr; }

void CCorvessaApp::SetSpecialCharacters(const QList<QPair<QString, QString>> &substitutions)
{
    // The table is cleared first, so keys missing from the new list do not linger.
    m_specialCharacters.Clear();
    for (const auto &[key, value] : substitutions)
        m_specialCharacters.Set(key, value);
}

void CCorvessaApp::CreateMainViews()
{
    m_switcher.SetStarted();
    m_views[SettingsViewIndex] = m_settingsView;
    m_importView = new CImportSummaryView(*m_document);
    m_librarySearch.Attach(m_library.Document(), m_library.ExcludedWords(), m_library.UsedPictures());
    m_context.graphicsLibraryIndex = m_library.Document();
    m_importView->SetGraphicsLibrary(&m_librarySearch);
    m_importView->SetProgressWindow(m_progress.get());
    m_editView = new CEditFrmVw(*m_document);
    m_editView->SetGraphicsLibrary(&m_librarySearch);
    m_editView->SetFileDialogs(&FileDialogs());
    m_editView->SetProfile(&m_registry.UserFile(), CorvRegistryKeys::kProductKey);
    // The Publish view saves through SaveProject, which also shows progress and updates the title.
    m_publishView = new CPublishFrmVw(*m_document, *m_editView, &m_specialCharacters, [this] { return SaveProject(); });
    m_publishView->SetProgressWindow(m_progress.get());
    // The temp folder is empty when there is no per-user folder.
    m_publishView->Controller().SetTempFolder(TempFolder());
    m_views[ImportViewIndex] = m_importView;
    m_views[EditViewIndex] = m_editView;
    m_views[PublishViewIndex] = m_publishView;
    for (QWidget *view : {static_cast<QWidget *>(m_importView), static_cast<QWidget *>(m_editView),
                          static_cast<QWidget *>(m_publishView)})
        m_frame->AddMainView(view);
    m_frame->SetEditView(m_editView);
    // The one-time import shows its screens arriving in the Edit window, and leaves the author there.
    m_importView->SetEditWindow(m_editView);
    connect(m_importView, &CImportFrmVw::EditWindowWanted, this, [this] { OnViewEdit(); });
    connect(m_importView, &CImportFrmVw::ImportFinished, this, [this] { OnViewEdit(); });
    connect(m_editView, &CEditFrmVw::CurrentPageChanged, m_frame.get(), &CMainFrame::UpdateCommandStates);
    connect(m_editView, &CEditFrmVw::PreviewRequested, m_publishView, &CPublishFrmVw::PreviewScreen);
    connect(m_editView, &CEditFrmVw::HelpRequested, m_frame.get(), &CMainFrame::ShowHelp);
    connect(m_editView->Canvas(), &CScrollViewEx::selectionFontChanged, m_frame.get(), &CMainFrame::SelectFontInToolbar);
    // A drawing tool draws one shape: its button comes up again once the shape is on the screen.
    connect(m_editView->Canvas(), &CScrollViewEx::drawingFinished, m_frame.get(), [this] {
        // The chained assignment clears all three drawing tool flags, and the command states are
        // then updated to match.
        m_frame->LineToolArmed = m_frame->RectangleToolArmed = m_frame->CircleToolArmed = false;
        m_frame->UpdateCommandStates();
    });
    // The status bar's panes follow the selected component on the canvas.
    connect(m_editView->Canvas(), &CScrollViewEx::positionChanged, m_frame.get(), [this](int x, int y, int w, int h) {
        m_frame->ShowItemPosition(x, y);
        m_frame->ShowItemSize(w, h);
    });
}

void CCorvessaApp::UpdateBarVisibility()
{
    m_frame->UpdateEditBarVisibility();
    m_frame->UpdateFormattingBarVisibility();
}

bool CCorvessaApp::ProcessCommandLine(const CCommandLineInfo &commandLine)
{
    // A file named on the command line is opened by its absolute path, and its result decides
    // start-up.
    if (!commandLine.fileName.isEmpty())
        return OpenDocumentFile(QFileInfo(commandLine.fileName).absoluteFilePath());
    // The second new project of start-up fills the views; nothing of the author's is in it yet, so quitting
    // right away asks nothing.
    m_document->SetPathName({});
    if (!m_document->OnNewDocument())
        return false;
    // Clearing the modified flag is what lets an immediate quit skip the save prompt.
    m_document->SetModifiedFlag(false);
    UpdateTitle();
    m_frame->UpdateCommandStates();
    return true;
}

void CCorvessaApp::FocusCategoryTree()
{
    if (m_settingsView)
        m_settingsView->CategoryTree()->setFocus(Qt::OtherFocusReason);
}

// ---- Views ----

QWidget *CCorvessaApp::SwitchView(int index)
{
    // The switcher returns the previous index, or a negative number when nothing was shown before.
    const int previous = m_switcher.SwitchView(index);
    return previous < 0 ? nullptr : m_views[size_t(previous)];
}

void CCorvessaApp::HideView(int index)
{
    // The frame shows one main view at a time: showing the next one hides this one.
    if (QWidget *view = m_views[size_t(index)])
        view->clearFocus();
}

void CCorvessaApp::RefreshSettingsPages()
{
    if (m_settingsView) {
        m_settingsView->RefreshManagementPage();
        m_settingsView->RefreshButtonsPage();
    }
}

void CCorvessaApp::ShowAndActivateView(int index)
{
    // Nothing happens before the frame exists or while the view at that index has not been made.
    if (m_frame && m_views[size_t(index)])
        m_frame->ShowView(m_views[size_t(index)]);
}

// A plain view switch also updates the edit and formatting bars, unlike OnPublishMenu.
void CCorvessaApp::OnViewCommand(int index)
{
    SwitchView(index);
    if (!m_frame)
        return;
    m_frame->UpdateEditBarVisibility();
    m_frame->UpdateFormattingBarVisibility();
    m_frame->UpdateCommandStates();
}

void CCorvessaApp::OnPublishMenu(int publishButton)
{
    // The bars stay as they were: only the view changes before the Publish window takes the command.
    SwitchView(PublishViewIndex);
    if (!m_frame)
        return;
    m_frame->UpdateCommandStates();
    m_frame->OnCommand(publishButton);
}

// The command table's result is passed straight back to the caller.
bool CCorvessaApp::OnCommand(int commandId) { return m_commands.Run(commandId); }

// ---- Preferences ----

void CCorvessaApp::OnSetGraphicsLibraryLocation()
{
    CPrompt &prompt = m_context.Prompt();
    // A failure here is reported but does not stop the dialog. A failed write is reported again
    // below.
    if (const CStatus made = CreateFolderPath(m_context.appDataFolder); !made)
        prompt.Error(made.Error());
    CIniFile kvxIni(CorvAppFolders::KvxIniPathOf(m_context.appDataFolder));
    // The file also holds the default settings, passwords among them.
    kvxIni.SetOwnerOnly(true);
    CFolderDialog picker(QStringLiteral("\nPlease select the location of the graphics library:"),
                         kvxIni.ReadString(QStringLiteral("Library"), QStringLiteral("Image Root Path")), m_frame.get(),
                         CFolderDialog::kBrowseFlags, &FileDialogs());
    if (picker.DoModal() != CFolderDialog::IDOK)
        return;
    QString folder = picker.GetFolderPath();
    // A trailing slash is added if missing, so "/lib" is stored as "/lib/".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    if (!kvxIni.WriteString(QStringLiteral("Library"), QStringLiteral("Image Root Path"), folder)) {
        prompt.Error(QStringLiteral("The graphics library location could not be saved in %1.\n%2")
                         .arg(kvxIni.Path(), kvxIni.ErrorText()));
        return;
    }
    // After the write, the root held in the context is recomputed from the ini file and the
    // registry.
    CorvLibraryLocation::GetGraphicsLibraryRoot(kvxIni, m_registry,
                                                CorvLibraryLocation::DefaultRoot(m_context.programFolder),
                                                m_context.graphicsLibraryRoot);
}

void CCorvessaApp::OnSaveSettingsAsDefault()
{
    const CStatus saved =
        CUserSettingsStore(m_context.appDataFolder).SaveAsDefault(m_document ? &m_document->Settings() : nullptr);
    if (!saved)
        m_context.Prompt().Error(saved.Error());
}

// A reset that cannot be written is passed over: the author's defaults stay switched on, as they were.
void CCorvessaApp::OnResetSettings() { (void)CUserSettingsStore(m_context.appDataFolder).Reset(); }

void CCorvessaApp::OnAutoBackupSettings()
{
    if (m_fileCommands)
        m_fileCommands->OnAutoBackupSettings();
}

// ---- Document commands ----

QString CCorvessaApp::DialogFolder() const
{
    // The folder is the open project's folder if it has one, then the most recent file's folder,
    // then the home folder.
    const QString path = m_document ? m_document->GetPathName() : QString();
    if (!path.isEmpty())
        return QFileInfo(path).absolutePath();
    if (!m_recentFiles.Files().isEmpty())
        return QFileInfo(m_recentFiles.Files().first()).absolutePath();
    return QDir::homePath();
}

bool CCorvessaApp::SaveModified()
{
    if (!m_document)
        return true;
    // What the author is still typing into a Settings field or a table cell counts as much as what was left.
    m_document->TakeInPendingEdits();
    // An unmodified project needs no prompt and lets the caller go on.
    if (!m_document->IsModified())
        return true;
    const QString path = m_document->GetPathName();
    const QString name = path.isEmpty() ? kUntitled : QFileInfo(path).fileName();
    // Yes goes on only if the save succeeds. No goes on without saving, and Cancel, or any other
    // answer, stops the caller's action.
    switch (m_context.Prompt().YesNoCancel(QStringLiteral("Save changes to %1?").arg(name))) {
    case CPrompt::yes: return SaveProject();
    case CPrompt::no: return true;
    default: return false;
    }
}

void CCorvessaApp::OnFileNew()
{
    // The scope covers both the save prompt and the new document.
    const CDlgProgress::Scope progress(m_progress.get());
    if (!SaveModified())
        return;
    m_document->SetPathName({});
    // The result of OnNewDocument is not checked here.
    m_document->OnNewDocument();
    UpdateTitle();
    m_frame->UpdateCommandStates();
}

void CCorvessaApp::OnFileOpen()
{
    const CDlgProgress::Scope progress(m_progress.get());
    if (!SaveModified())
        return;
    // The title and command states change only when a project was actually opened.
    if (m_fileCommands->OnFileOpenProject()) {
        UpdateTitle();
        m_frame->UpdateCommandStates();
    }
}

bool CCorvessaApp::OpenDocumentFile(const QString &path)
{
    const CDlgProgress::Scope progress(m_progress.get());
    CNotices notices;
    const CStatus opened = CProjectFile::Open(*m_document, path, notices);
    // Notices are shown even when the open fails, before the error itself.
    m_document->GetContext().Prompt().Tell(notices);
    if (!opened) {
        m_document->GetContext().Prompt().Error(opened.Error());
        return false;
    }
    AddRecentFile(path);
    UpdateTitle();
    m_frame->UpdateCommandStates();
    return true;
}

void CCorvessaApp::OpenRecentFile(int index)
{
    // The index is checked before SaveModified, so a bad index never prompts.
    if (index < 0 || index >= m_recentFiles.Files().size() || !SaveModified())
        return;
    if (OpenDocumentFile(m_recentFiles.Files()[index]))
        return;
    // A project that cannot be opened any more leaves the list.
    m_recentFiles.Remove(index);
    m_recentFiles.WriteList(m_registry.UserFile());
    m_frame->SetRecentFiles(m_recentFiles.Files());
}

bool CCorvessaApp::OnFileSave() { return SaveProject(); }

bool CCorvessaApp::SaveProject()
{
    const CDlgProgress::Scope progress(m_progress.get());
    // The title is updated whatever the outcome, since a save may change both the path and the
    // modified mark.
    const bool saved = m_fileCommands->SaveProject();
    UpdateTitle();
    return saved;
}

bool CCorvessaApp::OnFileSaveAs()
{
    const CDlgProgress::Scope progress(m_progress.get());
    const bool saved = m_fileCommands->OnFileSaveProjectAs();
    UpdateTitle();
    return saved;
}

void CCorvessaApp::AddRecentFile(const QString &path)
{
    // The path is stored in absolute form before the list is written back.
    m_recentFiles.Add(QFileInfo(path).absoluteFilePath());
    m_recentFiles.WriteList(m_registry.UserFile());
    if (m_frame)
        m_frame->SetRecentFiles(m_recentFiles.Files());
}

void CCorvessaApp::UpdateTitle()
{
    if (!m_frame || !m_document)
        return;
    const QString path = m_document->GetPathName();
    // completeBaseName drops only the last extension, so "course.kvx" shows as "course".
    const QString name = path.isEmpty() ? kUntitled : QFileInfo(path).completeBaseName();
    // "[*]" is where the window shows its modified mark; a "[*]" of the file's own name stays text.
    m_frame->setWindowTitle(QStringLiteral("%1[*] - Corvessa").arg(QString(name).replace(QLatin1String("[*]"), QLatin1String("[*][*]"))));
    m_frame->setWindowModified(m_document->IsModified());
}

void CCorvessaApp::OnModifiedChanged(CCorvessaDoc &) { UpdateTitle(); }

void CCorvessaApp::OnAppAbout()
{
    CAboutDlg about(m_context.versionText, m_frame.get());
    about.exec();
}

bool CCorvessaApp::OnFrameClose()
{
    // Closing is refused when the author cancels or the save fails. The window state is saved only
    // when the close goes ahead.
    if (!SaveModified())
        return false;
    SaveWindowState();
    return true;
}

// ---- Window state ----

void CCorvessaApp::SaveWindowState()
{
    CIniFile &profile = m_registry.UserFile();
    // Geometry and state are stored as base64 text so they fit in the ini file.
    profile.WriteString(WindowSection(), QStringLiteral("Geometry"), QString::fromLatin1(m_frame->saveGeometry().toBase64()));
    profile.WriteString(WindowSection(), QStringLiteral("State"), QString::fromLatin1(m_frame->saveState().toBase64()));
}

bool CCorvessaApp::RestoreWindowState()
{
    const CIniFile &profile = m_registry.UserFile();
    const QByteArray geometry = QByteArray::fromBase64(profile.ReadString(WindowSection(), QStringLiteral("Geometry")).toLatin1());
    const QByteArray state = QByteArray::fromBase64(profile.ReadString(WindowSection(), QStringLiteral("State")).toLatin1());
    // The toolbar and dock state is restored whenever it was saved, even if the geometry is
    // missing.
    if (!state.isEmpty())
        m_frame->restoreState(state);
    // This returns true only when saved geometry exists and the frame accepts it. Otherwise
    // ShowMainWindow applies its default size.
    return !geometry.isEmpty() && m_frame->restoreGeometry(geometry);
}
