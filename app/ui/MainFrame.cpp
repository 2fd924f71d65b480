/*
 * The program's main window, which builds the mode, standard, formatting and edit bars, the status
 * bar and the menus from the command table. Each command id gets one QAction, shared by every bar
 * and menu that shows it. A trigger goes to OnCommand, which arms a drawing tool when needed and
 * runs the handler registered for the id. Enablement and check marks come from CurrentUiState,
 * which is gathered from the app's document, the Edit view and the frame's own view flags, and
 * UpdateCommandStates applies them to every action, including before any menu opens. OnCreate must
 * run before SetEditView or UpdateCommandStates, because both use the font boxes it creates.
 */
#include "app/ui/MainFrame.h"

#include "app/BarRules.h"
#include "app/CommandIds.h"
#include "app/ViewSwitcher.h"
#include "app/CommandTable.h"
#include "app/ui/CorvessaApp.h"
#include "app/EditViewApi.h"
#include "app/ui/FontComboBox.h"
#include "app/ui/ToolbarArt.h"
#include "app/ui/TrueColorToolBar.h"
#include "app/ui/controls/MenuLines.h"
#include "dialogs/ui/DlgPublishSettings.h"
#include "dialogs/ui/DlgSpelling.h"
#include "document/CorvessaDoc.h"
#include "model/ComponentBase.h"
#include "model/ComponentWindow.h"
#include "model/CorvPage.h"
#include "platform/CorvContext.h"
#include "platform/PathUtil.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "spell/SpellCheckCommand.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>

#include <optional>

using namespace CorvCommand;

namespace {

// The standard bar's buttons in order; each 0 becomes a separator in AddButtons.
const int kStandardButtons[] = {FileNew, FileOpen, FileSave, 0, EditCut, EditCopy, EditPaste, 0,
                                SpellCurrentScreen, SpellProject};

// The formatting bar; the two font boxes stand where their commands are.
const int kFormattingButtons[] = {AddTextBox, 0,         FontName,       FontSize,       0,         Bold,
                                  Italic,     Underline, 0,              Strikeout,      TextColour, 0,
                                  Bulleting,  0,         Numbering,      DecreaseIndent, IncreaseIndent,
                                  AlignLeft,  AlignCentre, AlignRight,   Justify,        0,         DrawLine,
                                  DrawRectangle, DrawCircle, 0,          FillColour,     LineColour, LineStyle,
                                  0,          RecordNarration};

// The edit bar's buttons; their pictures come from the strip that CreateEditBar loads, not from
// per-command icons.
const int kEditButtons[] = {AddScreenMenu, 0,         AddQuestionMenu, EditQuestion, AddTable,
                            AddMediaMenu,  EditGraphicMenu, AddLink,   PreviewScreen};

// Gives the action the text, tips and keys of its command.
void ApplyCommandText(QAction *action, int commandId)
{
    // An id the table lacks leaves the action with no text, tips or keys.
    const CorvCommandTable::Command *c = CorvCommandTable::Find(commandId);
    if (!c)
        return;
    const QString tip = QString::fromLatin1(c->tip);
    // The tip is split at its first newline: the part before it goes to the status bar and the
    // rest to the tooltip. With "A\nB" the status tip is "A" and the tooltip is "B"; with no
    // newline both get the whole tip.
    const qsizetype cut = tip.indexOf(u'\n');
    action->setText(CorvMenuLines::EntryText({0, commandId, nullptr}));
    action->setStatusTip(cut < 0 ? tip : tip.left(cut));
    action->setToolTip(cut < 0 ? tip : tip.mid(cut + 1));
    QList<QKeySequence> keys;
    // Keys are separated by "; ", so "Ctrl+C; Ctrl+Insert" gives two shortcuts; empty pieces are
    // skipped, so an empty key string clears the shortcuts.
    for (const QString &key : QString::fromLatin1(c->keys).split(QStringLiteral("; "), Qt::SkipEmptyParts))
        keys.append(QKeySequence::fromString(key, QKeySequence::PortableText));
    action->setShortcuts(keys);
    // Any check kind in the table other than none makes the action checkable.
    action->setCheckable(c->checked != CorvCommandTable::Check::none);
}

// The spelling check's view of the Edit window.
class EditorHooks : public CSpellEditorHooks
{
public:
    explicit EditorHooks(CEditViewApi &view) : m_view(view) {}
    CCorvPage *CurrentScreen() const override { return m_view.GetCurrentPage(); }
    void MakeCurrent(CCorvPage *screen) override { m_view.MakeCurrentScreen(screen); }
    void TextChanged(CCorvPage &screen) override
    {
        // Every component that has a window is redrawn from its component, so the windows show the
        // screen's changed text.
        for (const auto &component : screen.GetComponentList())
            if (CComponentWindow *window = component->GetComponentWindow())
                window->UpdateFromComponent();
    }
    // Override cursors stack in Qt, so each call with true needs one matching call with false.
    void SetWaitCursor(bool on) override
    {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }

private:
    CEditViewApi &m_view;
};

} // namespace

// Only the command handlers are registered here; the bars, boxes and menus are made later in
// OnCreate.
CMainFrame::CMainFrame(CCorvessaApp &app) : m_app(app)
{
    setObjectName(QStringLiteral("MainFrame"));
    setWindowIcon(CorvToolbarArt::ApplicationIcon());
    // The bars are shown and hidden by the View menu and the view rules only.
    setContextMenuPolicy(Qt::NoContextMenu);
    RegisterCommands();
}

void CMainFrame::RegisterCommands()
{
    // isHidden is used rather than isVisible, so a bar in a window that is not yet shown still
    // toggles correctly.
    const auto toggle = [](QWidget *bar) { bar->setVisible(bar->isHidden()); };
    // The lambdas read the bar members when they run, so these commands work only after OnCreate
    // has made the bars.
    m_commands.Add(ViewTabBar, [this, toggle](int) { toggle(m_modeBar); });
    m_commands.Add(ViewStandardBar, [this, toggle](int) { toggle(m_standardBar); });
    m_commands.Add(ViewStatusBar, [this, toggle](int) { toggle(statusBar()); });
    m_commands.Add(ViewFormattingBar, [this](int) {
        // The author's wish is flipped, then the view rules decide whether the bar is actually
        // shown.
        WantFormattingBar = !WantFormattingBar;
        UpdateFormattingBarVisibility();
    });
    m_commands.Add(ViewEditBar, [this](int) {
        WantEditBar = !WantEditBar;
        UpdateEditBarVisibility();
    });
    m_commands.Add(ViewSorter, [this](int) {
        // Any value other than 1 becomes 1: 1 gives 0, 0 gives 1, and 2 gives 1.
        ShowSorter = ShowSorter == 1 ? 0 : 1;
        if (m_editView)
            m_editView->ShowSorter(ShowSorter == 1);
        UpdateCommandStates();
    });
    m_commands.Add(ViewBackground, [this](int) {
        // Any nonzero value becomes 0, and 0 becomes 1.
        ShowBackground = ShowBackground ? 0 : 1;
        if (m_editView)
            m_editView->SetShowBackground(ShowBackground != 0);
        UpdateCommandStates();
    });
    m_commands.Add(ViewGrid, [this](int) {
        ShowGrid = ShowGrid ? 0 : 1;
        if (m_editView)
            m_editView->SetShowGrid(ShowGrid != 0);
        UpdateCommandStates();
    });
    m_commands.Add(AppExit, [this](int) { close(); });
    m_commands.Add(AppHelp, [this](int) { ShowHelp(); });
    m_commands.Add(PublishSettings, [this](int) { OnPublishSettings(); });
    // Both preference commands share one handler, and a member pointer picks which setting it
    // flips.
    m_commands.Add(PreviewUsingHtm, [this](int id) { OnPublishingPreference(id, &CCourseSettings::PreviewUsingHTM); });
    m_commands.Add(PublishImagesAtStandardResolution, [this](int id) {
        OnPublishingPreference(id, &CCourseSettings::PublishImagesAtStandardResolution);
    });
    // One handler serves all four ids and receives the id that was triggered.
    m_commands.Add({EditUndo, EditCut, EditCopy, EditPaste}, [this](int id) { OnClipboardCommand(id); });
    m_commands.Add(SpellProject, [this](int id) { OnSpellCheck(id, true); });
    m_commands.Add(SpellCurrentScreen, [this](int id) { OnSpellCheck(id, false); });
    m_commands.Add({LanguageAmerican, LanguageCanadian, LanguageUk}, [this](int id) { OnSetSpellingLanguage(id); });
    // The font boxes hand the face or size the author chose to the Edit window.
    m_fontBoxCommands.Add(FontName, [this](int) {
        // An index below 0 means the box has nothing selected, so nothing is sent to the Edit
        // window.
        if (m_editView && m_fontName->currentIndex() >= 0)
            m_editView->SetFontName(m_fontName->currentText());
    });
    m_fontBoxCommands.Add(FontSize, [this](int) {
        if (m_editView && m_fontSize->currentIndex() >= 0)
            m_editView->SetFontSize(m_fontSize->currentText().toInt());
    });
}

CMainFrame::~CMainFrame() = default;

QToolBar *CMainFrame::ModeBar() const { return m_modeBar; }
QToolBar *CMainFrame::EditBar() const { return m_editBar; }

QAction *CMainFrame::MakeAction(int commandId)
{
    // One action per command, made complete wherever it first appears: a bar that shows a command before its
    // menu does must not leave the menu entry without its text or its keys.
    QAction *action = m_actions.value(commandId);
    if (!action) {
        // The action belongs to the frame and is added to it, so its shortcuts work even where no
        // bar or menu shows it.
        action = new QAction(this);
        action->setObjectName(QStringLiteral("Command%1").arg(commandId));
        ApplyCommandText(action, commandId);
        // Clicks, keys and menu entries all go through OnCommand and so meet the same enablement
        // checks.
        connect(action, &QAction::triggered, this, [this, commandId] { OnCommand(commandId); });
        addAction(action);
        m_actions.insert(commandId, action);
    }
    return action;
}

bool CMainFrame::OnCreate()
{
    // The main views are stacked in the centre; AddMainView adds them and ShowView switches
    // between them.
    m_views = new QStackedWidget(this);
    setCentralWidget(m_views);
    // The bars are made in the order they are placed. The first failure stops the rest, and no
    // status bar or menus are then made.
    if (!CreateModeBar() || !CreateStandardBar() || !CreateFormattingBar() || !CreateEditBar())
        return false;
    CreateStatusBar();
    CreateMenus();
    return true;
}

bool CMainFrame::CreateModeBar()
{
    m_modeBar = new CTrueColorToolBar(QStringLiteral("Tab bar"), this);
    m_modeBar->setObjectName(QStringLiteral("ModeBar"));
    m_modeBar->setMovable(false);
    m_modeBar->setFloatable(false);
    m_modeBar->setAllowedAreas(Qt::TopToolBarArea);
    // One action per main view, with consecutive ids starting at ModeSettings.
    for (int i = 0; i < kMainViewCount; ++i)
        m_modeBar->addAction(MakeAction(ModeSettings + i));
    addToolBar(Qt::TopToolBarArea, m_modeBar);
    // The break puts the other top bars on a row below the mode bar.
    addToolBarBreak(Qt::TopToolBarArea);
    // Whether the strip images load decides whether the bar counts as created.
    return m_modeBar->LoadToolBarImages(128, CorvToolbarArt::ModeBarStrip(false), CorvToolbarArt::ModeBarStrip(false),
                                        CorvToolbarArt::ModeBarStrip(true));
}

void CMainFrame::AddButtons(QToolBar *bar, std::span<const int> buttons, bool drawnIcons,
                            const std::function<bool(int)> &placeBox)
{
    // A 0 id adds a separator. An id claimed by placeBox (it returns true) gets no action. Every
    // other id gets its shared action.
    for (const int id : buttons) {
        if (!id) {
            bar->addSeparator();
            continue;
        }
        if (placeBox && placeBox(id))
            continue;
        QAction *action = MakeAction(id);
        if (drawnIcons)
            action->setIcon(CorvToolbarArt::CommandIcon(id));
        bar->addAction(action);
    }
}

bool CMainFrame::CreateStandardBar()
{
    m_standardBar = new QToolBar(QStringLiteral("Standard"), this);
    m_standardBar->setObjectName(QStringLiteral("StandardBar"));
    m_standardBar->setIconSize(QSize(18, 18));
    AddButtons(m_standardBar, kStandardButtons, true);
    addToolBar(Qt::TopToolBarArea, m_standardBar);
    return true;
}

bool CMainFrame::CreateFormattingBar()
{
    m_formattingBar = new QToolBar(QStringLiteral("Formatting and drawing"), this);
    m_formattingBar->setObjectName(QStringLiteral("FormattingBar"));
    m_formattingBar->setIconSize(QSize(18, 18));
    // The font boxes are made where their ids fall in the list, so they sit between the right
    // buttons; returning true stops an action being made for them.
    AddButtons(m_formattingBar, kFormattingButtons, true, [this](int id) {
        if (id == FontName)
            CreateFontNameBox();
        else if (id == FontSize)
            CreateFontSizeBox();
        return id == FontName || id == FontSize;
    });
    // The drawing tools show their checked state whatever the table says, since ArmDrawingTool
    // keeps exactly one of them armed.
    for (int id : {DrawLine, DrawRectangle, DrawCircle})
        Action(id)->setCheckable(true);
    addToolBar(Qt::TopToolBarArea, m_formattingBar);
    // Success means both box ids were in the list and both boxes were made.
    return m_fontName && m_fontSize;
}

void CMainFrame::CreateFontNameBox()
{
    m_fontName = new CFontComboBox(m_formattingBar);
    m_fontName->setObjectName(QStringLiteral("FontNameCombo"));
    m_fontName->setFixedWidth(150);
    m_fontName->SetSelectedName(CStringTable::Load(10560));
    m_fontName->FillFonts();
    m_fontName->setToolTip(QStringLiteral("Font  name"));
    m_formattingBar->addWidget(m_fontName);
    // Only the author's own choice goes to the Edit view, not a selection made to follow the text.
    connect(m_fontName, &QComboBox::activated, this, [this] { OnCommand(FontName); });
}

void CMainFrame::CreateFontSizeBox()
{
    m_fontSize = new QComboBox(m_formattingBar);
    m_fontSize->setObjectName(QStringLiteral("FontSizeCombo"));
    m_fontSize->setFixedWidth(60);
    m_fontSize->addItems(CorvBarRules::FontSizeEntries());
    // If "12" is not among the entries, FindComboEntry's result leaves the box without a
    // selection, and the FontSize command then does nothing.
    m_fontSize->setCurrentIndex(CorvBarRules::FindComboEntry(CorvBarRules::FontSizeEntries(), QStringLiteral("12")));
    m_fontSize->setToolTip(QStringLiteral("Font size"));
    m_formattingBar->addWidget(m_fontSize);
    // activated fires only for the author's own choice, as with the font name box.
    connect(m_fontSize, &QComboBox::activated, this, [this] { OnCommand(FontSize); });
}

bool CMainFrame::CreateEditBar()
{
    m_editBar = new CTrueColorToolBar(QStringLiteral("Edit"), this);
    m_editBar->setObjectName(QStringLiteral("EditBar"));
    // No per-command icons are set, because the loaded strip supplies the pictures.
    AddButtons(m_editBar, kEditButtons, false);
    addToolBar(Qt::BottomToolBarArea, m_editBar);
    return m_editBar->LoadToolBarImages(120, CorvToolbarArt::EditBarStrip(false), CorvToolbarArt::EditBarStrip(false),
                                        CorvToolbarArt::EditBarStrip(true));
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    // The message pane says "Ready" whenever nothing else is shown in it.
    const QString ready = CStringTable::Load(57345);
    // An empty message appears when a temporary message ends, and the Ready text replaces it.
    // Showing Ready emits non-empty text, so this does not loop.
    connect(bar, &QStatusBar::messageChanged, bar, [bar, ready](const QString &text) {
        if (text.isEmpty())
            bar->showMessage(ready);
    });
    bar->showMessage(ready);
    // The position and size panes start with string-table text, which ShowItemPosition and
    // ShowItemSize later replace.
    m_position = new QLabel(CStringTable::Load(59144), bar);
    m_position->setObjectName(QStringLiteral("PositionPane"));
    m_size = new QLabel(CStringTable::Load(59143), bar);
    m_size->setObjectName(QStringLiteral("SizePane"));
    for (QLabel *pane : {m_position, m_size}) {
        pane->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        bar->addPermanentWidget(pane);
    }
    // The keyboard lock panes: the toolkit cannot read the lock states, so they stay empty.
    for (const char *name : {"CapPane", "NumPane", "ScrlPane"}) {
        auto *pane = new QLabel(bar);
        pane->setObjectName(QString::fromLatin1(name));
        pane->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        // Each lock pane is wide enough for "SCRL" plus 8 pixels.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 8);
        bar->addPermanentWidget(pane);
    }
}

void CMainFrame::CreateMenus()
{
    const auto menuName = [](const char *title) {
        // "&Insert Media" gives "MenuInsertMedia": '&', spaces and '/' are removed.
        return QStringLiteral("Menu") + QString::fromLatin1(title).remove(u'&').remove(u' ').remove(u'/');
    };
    CorvMenuLines::Builder builder;
    // Each menu entry uses the command's shared action, so menus and bars share text, keys and
    // state.
    builder.entry = [this](QMenu &menu, const CorvCommandTable::MenuLine &line) {
        QAction *action = MakeAction(line.id);
        menu.addAction(action);
        return action;
    };
    // Submenus are named, given a status tip and added to m_menus, so they too get states updated
    // when they open.
    builder.opened = [this, menuName](QMenu &sub, const CorvCommandTable::MenuLine &line) {
        sub.setObjectName(menuName(line.title));
        sub.menuAction()->setStatusTip(QStringLiteral("Opens the %1 menu.").arg(QString::fromLatin1(line.title).remove(u'&')));
        m_menus.append(&sub);
    };
    // SetRecentFiles inserts its entries before this separator.
    builder.recentFiles = [this](QMenu &menu) { m_recentAnchor = menu.addSeparator(); };
    // The menu bar's lines: each menu's title at depth 0, its entries below it.
    const std::span<const CorvCommandTable::MenuLine> lines = CorvCommandTable::MenuBar();
    // Fill returns how many lines it used under the title, so i moves past the title and its
    // entries. A title at 0 with five entry lines moves i to 6.
    for (std::size_t i = 0; i < lines.size();) {
        QMenu *menu = menuBar()->addMenu(QString::fromLatin1(lines[i].title));
        menu->setObjectName(menuName(lines[i].title));
        m_menus.append(menu);
        // The first menu is taken as the File menu, which SetRecentFiles fills.
        if (!m_fileMenu)
            m_fileMenu = menu;
        i += 1 + CorvMenuLines::Fill(*menu, lines.subspan(i + 1), 1, builder);
    }
    // Every command's state is brought up to date before a menu opens, as the buttons are after each change.
    for (QMenu *menu : std::as_const(m_menus))
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    // This is connected after UpdateCommandStates, so it runs later and its bar check marks win.
    if (QMenu *view = Menu(QStringLiteral("&View")))
        connect(view, &QMenu::aboutToShow, this, &CMainFrame::OnViewMenuAboutToShow);
}

QMenu *CMainFrame::Menu(const QString &title) const
{
    // The first menu whose title matches exactly, '&' included, is returned; null if none matches.
    for (QMenu *menu : m_menus)
        if (menu->title() == title)
            return menu;
    return nullptr;
}

void CMainFrame::AddMainView(QWidget *view) { m_views->addWidget(view); }

void CMainFrame::ShowView(QWidget *view)
{
    m_views->setCurrentWidget(view);
    // Focus moves to the view so keys reach it at once.
    view->setFocus();
}

void CMainFrame::SetEditView(CEditViewApi *editView)
{
    // The old view stops routing commands here. Passing the same view again keeps its router, and
    // passing null only detaches.
    if (m_editView && m_editView != editView)
        m_editView->SetCommandRouter(nullptr);
    m_editView = editView;
    if (m_editView)
        m_editView->SetCommandRouter(this);
    UpdateCommandStates();
}

bool CMainFrame::OnCommand(int commandId)
{
    using namespace CorvCommandTable;
    const Command *row = Find(commandId);
    // The tool is armed before the handler lookup, so even a command with no registered handler
    // still arms it.
    if (row)
        ArmDrawingTool(row->checked);
    const Registered *handler = HandlerOf(commandId);
    if (!handler)
        return false;
    // The Edit window's commands run only where their rules enable them (a key or a caller may ask for one
    // that is greyed), and the bars follow what they changed.
    const bool editWindow = row && row->by == Handler::editWindow;
    if (editWindow && !IsCommandEnabled(commandId))
        return false;
    const Runner run = handler->run;
    run(commandId);
    // Only Edit window commands refresh the states here; the other handlers call
    // UpdateCommandStates themselves where they need it.
    if (editWindow)
        UpdateCommandStates();
    return true;
}

void CMainFrame::ArmDrawingTool(CorvCommandTable::Check tool)
{
    using CorvCommandTable::Check;
    // A check kind that is not a drawing tool leaves the armed tool as it is.
    if (tool != Check::lineTool && tool != Check::rectangleTool && tool != Check::circleTool)
        return;
    // One tool is armed at a time.
    LineToolArmed = tool == Check::lineTool;
    RectangleToolArmed = tool == Check::rectangleTool;
    CircleToolArmed = tool == Check::circleTool;
}

CUiState CMainFrame::CurrentUiState() const
{
    CUiState s;
    s.currentViewIndex = m_app.CurrentViewIndex();
    if (const CCorvessaDoc *doc = m_app.Document()) {
        // Without a document the document fields keep their defaults.
        s.importPending = doc->GetImportPending();
        s.hasPopupsOnlyFolder = doc->GetPopupsFolder() != nullptr;
        s.hasGlossaryFolder = doc->GetGlossaryFolder() != nullptr;
        // true as soon as any main screen is an assessment page.
        for (const auto &screen : doc->MainScreens())
            s.hasAssessmentPages = s.hasAssessmentPages || screen->IsAssessmentPage();
        s.dictionaryLanguage = doc->Settings().DictionaryLanguage;
        s.previewUsingHtm = doc->Settings().PreviewUsingHTM;
        s.publishImagesAtStandardResolution = doc->Settings().PublishImagesAtStandardResolution;
    }
    // The Edit view fills its part first. The frame's view and tool flags are written after it, so
    // they always come from the frame.
    if (m_editView)
        m_editView->FillUiState(s);
    s.showSorter = ShowSorter;
    s.showBackground = ShowBackground;
    s.showGrid = ShowGrid;
    s.lineToolArmed = LineToolArmed;
    s.rectangleToolArmed = RectangleToolArmed;
    s.circleToolArmed = CircleToolArmed;
    return s;
}

// This builds a fresh state on every call; UpdateCommandStates builds one state and uses it for
// all actions.
bool CMainFrame::IsCommandEnabled(int commandId) const { return IsCommandEnabled(commandId, CurrentUiState()); }

bool CMainFrame::IsCommandEnabled(int commandId, const CUiState &state) const
{
    const CorvCommandTable::Command *command = CorvCommandTable::Find(commandId);
    if (!command)
        return false;
    // A command waits for its handler to be there (the Edit window's, for the Edit window), and the font
    // boxes for the Edit window they hand their choice to.
    if (!CorvCommandTable::HandlerOf(commandId) || (command->by == CorvCommandTable::Handler::fontBox && !m_editView))
        return false;
    return CorvCommandTable::IsEnabled(*command, state);
}

void CMainFrame::UpdateCommandStates()
{
    const CUiState state = CurrentUiState();
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const int id = it.key();
        QAction *action = it.value();
        action->setEnabled(IsCommandEnabled(id, state));
        const CorvCommandTable::Command *command = CorvCommandTable::Find(id);
        // Actions whose check kind is framework, or that are not checkable, keep the check mark
        // their own code gives them.
        if (command && command->checked != CorvCommandTable::Check::framework && action->isCheckable())
            action->setChecked(CorvCommandTable::IsChecked(*command, state));
    }
    // The font boxes follow their commands' rules, so they are greyed while there is no Edit view.
    m_fontName->setEnabled(IsCommandEnabled(FontName, state));
    m_fontSize->setEnabled(IsCommandEnabled(FontSize, state));
}

void CMainFrame::ShowHelp()
{
    const QString help = CorvPath::Join(m_app.Context().programFolder, QStringLiteral("KVHelp.chm"));
    // An error is shown when the file is missing or the system cannot open it.
    if (!QFileInfo(help).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(help)))
        m_app.Context().Prompt().Error(QStringLiteral("The help file %1 cannot be opened.").arg(help));
}

void CMainFrame::OnPublishSettings()
{
    CCorvessaDoc *doc = m_app.Document();
    if (!doc)
        return;
    // With no remembered folder, the project's own folder is the default, if the project has been
    // saved.
    if (m_app.LastPublishFolder.isEmpty() && !doc->GetPathName().isEmpty())
        m_app.LastPublishFolder = QFileInfo(doc->GetPathName()).absolutePath();
    CDlgPublishSettings dialog(this, m_app.LastPublishFolder, &m_app.FileDialogs());
    dialog.values.LoadFrom(doc->Settings());
    // Cancelling leaves the settings unchanged; accepting stores them and marks the project
    // modified.
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.values.StoreTo(doc->MutableSettings());
    doc->SetModifiedFlag();
}

void CMainFrame::OnPublishingPreference(int commandId, int CCourseSettings::*preference)
{
    CCorvessaDoc *doc = m_app.Document();
    if (!doc)
        return;
    // A preference of the program rather than of the course: the project is not marked modified.
    int &setting = doc->MutableSettings().*preference;
    // Any nonzero value becomes 0, and 0 becomes 1.
    setting = setting != 0 ? 0 : 1;
    // The check is set here because this handler does not call UpdateCommandStates.
    Action(commandId)->setChecked(setting != 0);
}

void CMainFrame::OnClipboardCommand(int commandId)
{
    // Only the Edit window's selection, and only while it is the visible view: elsewhere the focused text
    // field has had the key already, and a component left selected in the hidden Edit window stays as it is.
    const CorvCommandTable::ClipboardAction action = CorvCommandTable::Dispatch(commandId, CurrentUiState());
    // Dispatch decides from the current state whether the Edit window should act at all.
    if (action == CorvCommandTable::ClipboardAction::none || !m_editView)
        return;
    m_editView->OnClipboard(action);
    UpdateCommandStates();
}

void CMainFrame::OnSpellCheck(int commandId, bool wholeProject)
{
    CCorvessaDoc *doc = m_app.Document();
    if (!doc || !IsCommandEnabled(commandId))
        return;
    // With no Edit view the command gets null hooks. The hooks are declared before the command, so
    // they outlive it.
    std::optional<EditorHooks> hooks;
    if (m_editView)
        hooks.emplace(*m_editView);
    CSpellingDialogUi ui(this, m_app.Context().Prompt());
    CSpellCheckCommand command(*doc, hooks ? &*hooks : nullptr, ui);
    if (wholeProject)
        command.OnToolsSpellCheckProject();
    else
        command.OnToolsSpellCheckThisPage();
    UpdateCommandStates();
}

void CMainFrame::OnSetSpellingLanguage(int commandId)
{
    CCorvessaDoc *doc = m_app.Document();
    // Choosing the current language changes nothing and does not mark the project modified.
    if (!doc || doc->Settings().DictionaryLanguage == commandId)
        return;
    // The language is kept with the course.
    doc->MutableSettings().DictionaryLanguage = commandId;
    doc->SetModifiedFlag();
    UpdateCommandStates();
}

void CMainFrame::OnViewMenuAboutToShow()
{
    Action(ViewTabBar)->setChecked(!m_modeBar->isHidden());
    Action(ViewStandardBar)->setChecked(!m_standardBar->isHidden());
    Action(ViewStatusBar)->setChecked(!statusBar()->isHidden());
    const int current = m_app.CurrentViewIndex();
    // BarMenuUpdate gives the check to show and the wish to keep for the current view, and the
    // wish is written back.
    const auto formatting = CorvBarRules::BarMenuUpdate(current, !m_formattingBar->isHidden(), WantFormattingBar);
    Action(ViewFormattingBar)->setChecked(formatting.checked);
    WantFormattingBar = formatting.wanted;
    const auto editBar = CorvBarRules::BarMenuUpdate(current, !m_editBar->isHidden(), WantEditBar);
    Action(ViewEditBar)->setChecked(editBar.checked);
    WantEditBar = editBar.wanted;
}

void CMainFrame::UpdateBarVisibility(QToolBar *bar, bool wanted)
{
    // Nothing is done when the bar is already in the state the rules ask for.
    const bool show = CorvBarRules::BarShouldBeVisible(m_app.CurrentViewIndex(), wanted);
    if (bar->isHidden() == !show)
        return;
    bar->setVisible(show);
}

void CMainFrame::UpdateEditBarVisibility() { UpdateBarVisibility(m_editBar, WantEditBar); }

void CMainFrame::UpdateFormattingBarVisibility() { UpdateBarVisibility(m_formattingBar, WantFormattingBar); }

void CMainFrame::ShowItemPosition(int x, int y) { m_position->setText(CorvBarRules::ItemPairText(x, y)); }

void CMainFrame::ShowItemSize(int width, int height) { m_size->setText(CorvBarRules::ItemPairText(width, height)); }

void CMainFrame::SelectFontInToolbar(const QString &faceName, int points)
{
    const auto entries = [](const QComboBox *box) {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list.append(box->itemText(i));
        return list;
    };
    // The face the text is in, also where the machine lacks it.
    if (!faceName.trimmed().isEmpty())
        m_fontName->ShowName(faceName);
    // A size not in the list leaves the box's selection as it was.
    const int size = CorvBarRules::FindComboEntry(entries(m_fontSize), QString::number(points));
    if (size >= 0)
        m_fontSize->setCurrentIndex(size);
}

void CMainFrame::SetRecentFiles(const QStringList &files)
{
    // The previous recent entries, including any placeholder, are deleted before new ones are
    // made.
    qDeleteAll(m_recentActions);
    m_recentActions.clear();
    // An empty list shows one greyed placeholder entry.
    if (files.isEmpty()) {
        auto *none = new QAction(QStringLiteral("Recent files"), m_fileMenu);
        none->setStatusTip(QStringLiteral("The projects opened last are listed here."));
        none->setEnabled(false);
        m_fileMenu->insertAction(m_recentAnchor, none);
        m_recentActions.append(none);
        return;
    }
    for (int i = 0; i < files.size(); ++i) {
        // Entries are numbered &1, &2 and so on as accelerators, and each '&' in a path is doubled
        // so it shows as itself.
        auto *action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QString(files[i]).replace(u'&', QLatin1String("&&"))), m_fileMenu);
        action->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        action->setStatusTip(QStringLiteral("Open the project %1.").arg(files[i]));
        // The index, not the path, is handed to the app.
        connect(action, &QAction::triggered, this, [this, i] { m_app.OpenRecentFile(i); });
        // Inserting each entry before the anchor keeps the list order. This relies on CreateMenus
        // having set the File menu and the anchor.
        m_fileMenu->insertAction(m_recentAnchor, action);
        m_recentActions.append(action);
    }
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // The app decides whether the window may close; a refusal keeps it open.
    if (m_app.OnFrameClose())
        event->accept();
    else
        event->ignore();
}
