/*
 * Builds the Edit window: a splitter with the navigator (outline tree and thumbnail list) beside
 * the screen canvas, all driven by one CEditController. The constructor makes the canvas, fills
 * the controller's hooks with canvas actions, creates the screen commands and registers every
 * command in m_commands. It then ties the navigator's signals to shared resync lambdas. The
 * controller calls back through its listener methods (OutlineChanged, ThumbnailsChanged,
 * CurrentChanged), and the document through its observer methods. The destructor undoes the hooks
 * and global pickers before the canvas goes. Helper classes at the top adapt the window and its
 * controller to the search, import and placement interfaces.
 */
#include "editor/ui/EditFrmVw.h"

#include "app/ui/controls/SSplitter.h"

#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/ui/controls/MenuLines.h"
#include "dialogs/LibraryChoices.h"
#include "editor/Narration.h"
#include "dialogs/ui/DlgAddLink.h"
#include "dialogs/ui/DlgSearchAndReplace.h"
#include "dialogs/ui/MediaDialogs.h"
#include "dialogs/ui/LibraryDialogs.h"
#include "document/CorvessaDoc.h"
#include "editor/ComponentCommands.h"
#include "editor/EditKeys.h"
#include "editor/FileDrop.h"
#include "editor/ImportPlacement.h"
#include "editor/LibraryPlacement.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/PaintThreads.h"
#include "document/SingleScreenArchive.h"
#include "dialogs/ui/DlgImportNewDocument.h"
#include "dialogs/ui/DlgLongWait.h"
#include "import/HeadlessImportHost.h"
#include "import/ImportCommand.h"
#include "model/Topic.h"
#include "platform/Notices.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "dialogs/ui/DlgGraphicFromLib.h"
#include "dialogs/ui/PictureDialogs.h"
#include "dialogs/FindReplace.h"
#include "editor/ScreenRenderer.h"
#include "editor/ui/ComponentWindows.h"
#include "editor/ui/LibraryPictureCommandsUi.h"
#include "editor/ui/KenBurnsCommandsUi.h"
#include "editor/ui/ScreenCommandsUi.h"
#include "editor/ui/QuestionWindows.h"
#include "editor/ui/ScrollViewEx.h"
#include "model/GlobalHelpers.h"
#include "editor/ui/WndTable.h"
#include "editor/ui/WndHTMLEditor.h"
#include "editor/ui/WndTextbox.h"
#include "model/ComponentBase.h"
#include "model/ComponentType.h"
#include "editor/ui/DragDropListCtrl.h"
#include "editor/ui/DragDropTreeCtrl.h"
#include "editor/ui/FormattingCommandsUi.h"
#include "editor/ui/ImageCommandsUi.h"
#include "editor/ui/ImageWindow.h"
#include "model/ComponentImage.h"
#include "model/ComponentKind.h"
#include "editor/ui/PropertySheetView.h"
#include "editor/ui/RichEditCtrlEx.h"
#include "editor/ui/ThumbListModel.h"
#include "editor/ui/MediaCommandsUi.h"

#include <QAction>
#include <QFileInfo>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// Runs a media dialog and gives what it chose; nothing when the author cancelled.
template <class Dialog, class... Arguments>
std::optional<ComponentCommands::SMediaChoice> ChosenIn(Arguments &&...arguments)
{
    Dialog dialog(std::forward<Arguments>(arguments)...);
    // The chooser's values are converted only when the dialog is accepted; a cancelled dialog
    // yields nullopt.
    return dialog.exec() == QDialog::Accepted ? std::optional(dialog.values.ToChoice()) : std::nullopt;
}

// The component clipboard of the canvas is the Edit window's: copying a component forgets a copied screen.
class ControllerClipboard : public CComponentClipboard
{
public:
    explicit ControllerClipboard(CEditController &controller) : m_controller(controller) {}
    const CComponentBase *GetComponent() const override { return m_controller.GetComponentClipboard(); }
    void CopyComponent(const CComponentBase &component) override { m_controller.CopyComponent(&component); }

private:
    CEditController &m_controller;
};

// What the search asks of the Edit window: its current screen, showing another one, and the windows of
// the texts it selects in or changes.
class EditWindowSearchHost : public CFindReplaceHost
{
public:
    explicit EditWindowSearchHost(CEditFrmVw &view) : m_view(view) {}
    CCorvPage *CurrentScreen() const override { return m_view.GetCurrentPage(); }
    void ShowScreen(CCorvPage *screen) override { m_view.MakeCurrentScreen(screen); }
    // The match is shown as an author sees a selection: the component selected, its text scrolled to it.
    void ShowSelection(CComponentBase &component, CRichText &text) override
    {
        // A match on a component that is not shown, or when there is no canvas, only refreshes the
        // component's window.
        if (CScrollViewEx *canvas = m_view.Canvas(); canvas && canvas->IsShown(&component))
            canvas->ShowTextSelection(component, text);
        else
            Refresh(component);
    }
    void TextChanged(CComponentBase &component, CRichText &) override { Refresh(component); }

private:
    static void Refresh(CComponentBase &component)
    {
        // Components without a window are skipped.
        if (CComponentWindow *window = component.GetComponentWindow())
            window->UpdateFromComponent();
    }
    CEditFrmVw &m_view;
};

// What an importer asks of the Edit window: its screens go into the outline by their labels from the current
// item, and each becomes current as it is made.
class EditWindowImportHost : public CHeadlessImportHost
{
public:
    EditWindowImportHost(CCorvessaDoc &doc, CEditController &controller, CScreenCommands &screens)
        : CHeadlessImportHost(doc), m_controller(controller), m_screens(screens)
    {
    }
    void AddPageAndSelect(CCorvPage *screen) override { m_controller.AddPageAndSelect(screen); }
    // A screen gets its title once its text is in: its outline row shows it at once.
    void UpdateCurrentTreeItemText() override { m_controller.UpdateCurrentTreeItemText(); }
    void RefreshCurrentThumbnail() override { m_controller.RefreshCurrentThumbnail(); }
    void ClearCanvasSelection() override
    {
        // clearCanvasSelection is an optional hook; when it is unset, nothing is cleared.
        if (m_controller.GetHooks().clearCanvasSelection)
            m_controller.GetHooks().clearCanvasSelection();
    }
    void AddPopupsOnlyFolder() override { m_screens.AddPopupsOnlyFolder(); }
    void LayoutMenuButtons(CCorvPage *) override
    {
        if (m_controller.GetHooks().layoutAllMenus)
            m_controller.GetHooks().layoutAllMenus();
    }
    CCorvPage *GetCurrentScreen() const override { return m_controller.GetCurrentPage(); }

private:
    CEditController &m_controller;
    CScreenCommands &m_screens;
};

// A further document goes at the Edit window's current screen.
class EditWindowPlacement : public CImportPlacement
{
public:
    explicit EditWindowPlacement(CEditController &controller) : m_controller(controller) {}
    Point Prepare(bool createTopic) override
    {
        // Converts the shared placement helper's point into this interface's Point, keeping its
        // mode and label.
        const ImportPlacement::Point point = ImportPlacement::Prepare(m_controller, createTopic);
        return {point.mode, point.label};
    }
    void Finish(bool createTopic, int topicCountBefore, const CTopic &topic) override
    {
        ImportPlacement::Finish(m_controller, createTopic, topicCountBefore, topic.GetName(), topic.GetBanner(),
                                topic.GetSourceDocument());
    }

private:
    CEditController &m_controller;
};

} // namespace

CEditFrmVw::CEditFrmVw(CCorvessaDoc &document, QWidget *parent)
    : QWidget(parent), m_document(document), m_controller(document), m_splitter(new CSSplitter(this)),
      m_navigator(new CPropertySheetView(m_controller, this))
{
    // A screen switch repaints the window's scroll bars and frames: their fills take no threads of their own.
    KeepQtPaintingOnOneHelper();
    setObjectName(QStringLiteral("EditView"));
    setAccessibleName(QStringLiteral("Edit"));
    m_splitter->setObjectName(QStringLiteral("EditSplitter"));
    m_controller.SetListener(this);
    // The canvas must exist before the splitter is created, because Create places it as the second
    // pane.
    ConnectCanvas();
    // The navigator on the left may shrink to nothing; the canvas keeps 110 pixels.
    m_splitter->Create(CSSplitter::VerticalSplit, this, m_navigator, m_canvas, kSplitterId, QRect(0, 0, 1000, 600), 0,
                       110);
    m_splitter->SetSplitterPos(kInitialBar);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
    // The dialogs are made before the screen commands that use them. Both are made before
    // RegisterCommands, because RegisterQuestions dereferences m_screenCommands when it registers.
    m_screenDialogs = ScreenCommandsUi::MakeDialogs(this, m_document);
    m_screenCommands = std::make_unique<CScreenCommands>(m_controller, m_screenDialogs);
    m_controller.GetHooks().editRemediation = ScreenCommandsUi::RemediationDialog(this, m_document);
    m_menuScreens = std::make_unique<CMenuScreens>(m_controller);
    m_menuScreens->InstallHooks();
    // Keyboard paste and menu paste both go through this member. The paste lambda below checks it,
    // so an empty function pastes nothing.
    m_pasteScreen = [this] { m_screenCommands->PasteScreen(); };
    RegisterCommands();
    // Ctrl+F1 to Ctrl+F12 make a new screen of a template wherever the focus is in the Edit window; the canvas
    // passes on the keys it is given itself.
    for (int key = 1; key <= 12; ++key) {
        // The loop variable becomes both the F key and the number passed on: key 3 binds Ctrl+F3
        // and calls NewScreenFromKey(3).
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_F1 + key - 1)), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { NewScreenFromKey(key); });
    }
    // The canvas reports the Qt key itself, so it is turned into the same 1-based number: Key_F5
    // becomes 5.
    connect(m_canvas, &CScrollViewEx::editWindowKey, this, [this](int qtKey) { NewScreenFromKey(qtKey - Qt::Key_F1 + 1); });
    // Files from the desktop: on the canvas where they are dropped, on the outline at the top-left of the part
    // of the screen in view.
    m_canvas->acceptsFiles = [this](const QStringList &paths) { return AcceptsDroppedFiles(paths); };
    m_canvas->dropFiles = [this](const QStringList &paths, const QPoint &at) { DropFiles(paths, at); };
    Tree()->acceptsFiles = m_canvas->acceptsFiles;
    // The tree has no point of its own on the screen. The scroll bars' values give the canvas
    // coordinates of the top-left of the visible part.
    Tree()->dropFiles = [this](const QStringList &paths) {
        DropFiles(paths, QPoint(m_canvas->horizontalScrollBar()->value(), m_canvas->verticalScrollBar()->value()));
    };
    // A screen chosen in either view is shown as current in both, then the frame is told.
    auto chosen = [this] {
        ThumbnailList()->ShowCurrent();
        Tree()->ShowCurrent();
        emit CurrentPageChanged();
    };
    connect(ThumbnailList(), &CDragDropListCtrl::ScreenChosen, this, chosen);
    connect(Tree(), &CDragDropTreeCtrl::ScreenChosen, this, chosen);
    auto paste = [this] {
        if (m_pasteScreen)
            m_pasteScreen();
    };
    connect(ThumbnailList(), &CDragDropListCtrl::CopyRequested, this, [this] { m_screenCommands->CopyScreen(); });
    connect(ThumbnailList(), &CDragDropListCtrl::PasteRequested, this, paste);
    connect(Tree(), &CDragDropTreeCtrl::PasteRequested, this, paste);
    // Whichever tab comes up shows the current screen as selected.
    connect(m_navigator, &QTabWidget::currentChanged, this, [this](int) {
        ThumbnailList()->ShowCurrent();
        Tree()->ShowCurrent();
    });
    // Registered as observer before the first OnUpdate, so the views are filled from the document
    // at once.
    m_document.AddObserver(this);
    m_controller.OnUpdate();
}

CEditFrmVw::~CEditFrmVw()
{
    m_document.RemoveObserver(this);
    m_controller.SetListener(nullptr);
    // The hooks, pickers and list picture source all capture this window. They are emptied so that
    // nothing calls into it once it is gone.
    m_controller.GetHooks() = {};
    MediaCommandsUi::SetListPictureSource({});
    MediaCommandsUi::GetPickers() = {};
    // The canvas takes the components' windows down with it; the held copy, whose window is on the canvas
    // too, goes first.
    m_controller.ClearComponentClipboard();
    delete m_canvas;
    // Nulled so that code checking m_canvas sees no canvas.
    m_canvas = nullptr;
}

void CEditFrmVw::SetGraphicsLibrary(CGraphicsLibrarySearch *library)
{
    m_library = library;
    // Menu buttons laid out anew look for their topics' pictures in the library too.
    m_menuScreens->SetGraphicsLibrary(library);
}

void CEditFrmVw::ConnectCanvas()
{
    // The clipboard adapter is owned here and must outlive the canvas that points at it.
    m_canvasClipboard = std::make_unique<ControllerClipboard>(m_controller);
    auto *canvas = new CScrollViewEx;
    canvas->setObjectName(QStringLiteral("ScreenCanvas"));
    canvas->SetClipboard(m_canvasClipboard.get());
    canvas->SetDocument(&m_document);
    // Matches the 110-pixel minimum given to the splitter.
    canvas->setMinimumWidth(110);
    // The canvas draws the background and the grid as the View menu shows them: both off until ticked.
    canvas->SetBackgroundFlag(m_showBackground);
    canvas->SetGridFlag(m_showGrid);
    m_canvas = canvas;
    // Topic buttons take their pictures from a file through the picture-file dialog, and from the graphics
    // library through its picker.
    MediaCommandsUi::GetPickers().pictureFile = [this](QWidget *parent) {
        CDlgUpdateGraphicFromFile1 dialog(parent);
        dialog.prompt = &m_document.GetContext().Prompt();
        // An empty path means the picture dialog was cancelled.
        return dialog.exec() == QDialog::Accepted ? dialog.values.path : QString();
    };
    MediaCommandsUi::GetPickers().libraryPicture = [this](QWidget *parent) -> std::optional<QString> {
        const auto picked = PickGraphicFromLibrary(parent, m_document.GetContext(), true);
        return picked ? std::optional<QString>(picked->fileName) : std::nullopt;
    };
    CEditController::Hooks &hooks = m_controller.GetHooks();
    // These hooks let the controller act on the canvas without knowing it. Each one reads m_canvas
    // when called, not when set.
    hooks.clearCanvasSelection = [this] { m_canvas->SelectComponent(nullptr); };
    hooks.deleteCanvasTrackers = [this] { m_canvas->DeleteTrackers(); };
    hooks.emptyCanvasList = [this] { m_canvas->ClearDisplayedComponents(); };
    hooks.showScreen = [this](CCorvPage *screen) { m_canvas->ShowScreen(screen); };
    // Large topic buttons show their screens' large thumbnails.
    MediaCommandsUi::SetListPictureSource([this](int image) -> QImage {
        CThumbStrip &thumbs = m_controller.Thumbs();
        // The first thumbnail showing that image and having a screen gives the large picture. With
        // no such thumbnail the result is an empty image.
        for (int i = 0; i < thumbs.GetItemCount(); ++i)
            if (thumbs.GetItem(i).image == image && thumbs.GetItem(i).screen)
                return thumbs.LargeImage(image, *thumbs.GetItem(i).screen);
        return {};
    });
    m_controller.Thumbs().SetRenderer(
        // A screen's picture shows it over what the canvas shows under it: the theme's or the course's own
        // background.
        [this](const CCorvPage &screen, QSize size) { return CScreenRenderer::Render(screen, size, m_canvas->Backdrop()); },
        // The screen on the canvas is drawn on the window thread, where the canvas's windows have laid out
        // its texts already (or will use those its picture lays out).
        [this](const CCorvPage &screen) {
            // Any screen other than the current one may be drawn off the window thread, and only
            // if the renderer allows it.
            return &screen != m_controller.GetCurrentPage() && CScreenRenderer::CanRenderOffThread(screen);
        });
    // Thumbnails include the backdrop, so a new backdrop redraws all of them.
    connect(m_canvas, &CScrollViewEx::backdropChanged, this, [this] { m_controller.RedrawThumbnails(); });
    connect(m_canvas, &CScrollViewEx::selectionChanged, this, [this] { emit CurrentPageChanged(); });
    connect(m_canvas, &CScrollViewEx::commandRequested, this, [this](int command) { OnCommand(command); });
}

CDragDropTreeCtrl *CEditFrmVw::Tree() const { return m_navigator->Tree(); }

CDragDropListCtrl *CEditFrmVw::ThumbnailList() const { return m_navigator->ThumbnailList(); }

QTreeWidget *CEditFrmVw::OutlineWidget() const { return m_navigator->Tree(); }

void CEditFrmVw::SetProfile(CIniFile *profile, const QString &baseKey)
{
    m_splitter->SetProfile(profile, baseKey);
    // The profile is set first, because restoring reads the saved bar position from it.
    m_splitter->RestoreFromProfile();
}

void CEditFrmVw::OnUpdate(CCorvessaDoc &) { m_controller.OnUpdate(); }

// The outline, the thumbnails and the large topic buttons' pictures, which the thumbnails draw, name no
// screen once it is deleted.
void CEditFrmVw::AboutToDeleteScreens(CCorvessaDoc &, const CCorvPage *screen) { m_controller.LetGoOfScreens(screen); }

void CEditFrmVw::OnNewProject(CCorvessaDoc &)
{
    // Both the current screen and any copies refer to the old project's screens.
    m_controller.ForgetCurrentScreen();
    m_controller.ForgetCopies();
}

// Nothing copied in the project before is pasted into this one.
void CEditFrmVw::OnDocumentOpened(CCorvessaDoc &)
{
    m_controller.ForgetCurrentScreen();
    m_controller.ForgetCopies();
}

CCorvPage *CEditFrmVw::GetCurrentPage() const { return m_controller.GetCurrentPage(); }

void CEditFrmVw::MakeCurrentScreen(CCorvPage *screen)
{
    m_controller.MakeCurrentScreen(screen);
    ThumbnailList()->ShowCurrent();
    Tree()->ShowCurrent();
}

void CEditFrmVw::ShowSorter(bool show)
{
    // The navigator comes back where its bar was.
    if (show)
        m_splitter->ShowFirstPane();
    else
        m_splitter->HideFirstPane();
}

void CEditFrmVw::FillUiState(CUiState &s) const
{
    // Screen fields are set only when there is a current screen; otherwise they keep whatever the
    // caller passed in.
    if (const CCorvPage *screen = GetCurrentPage()) {
        s.hasCurrentScreen = true;
        s.screenType = screen->GetPageType();
    }
    s.selectedType = GetSelectedComponentType();
    s.selectionCanUndo = SelectionCanUndo();
    s.holdsCopiedComponent = HoldsCopiedComponent();
    s.canAddScreenHere = m_controller.CanAddScreenHere();
    s.courseHasScreens = !m_document.MainScreens().empty();
    const CWndHTMLEditor *html = SelectedHtmlEditor();
    s.htmlTextBeingEdited = html && html->IsEditing();
    s.editWindowShown = isVisible();
}

void CEditFrmVw::RegisterCommands()
{
    using namespace CorvCommand;
    // A command that changed the current screen brings the frame's commands up to date.
    const auto changed = [this] { emit CurrentPageChanged(); };
    // One handler serves every id in the list: the menu command, the canvas menu entry and the
    // popup entry.
    m_commands.Add({NewScreen, CanvasMenu::NewScreen, ScreenPopupNewScreen},
                   [this](int) { m_screenCommands->NewScreen(); });
    m_commands.Add({NewDocument, CanvasMenu::ImportDocument, ScreenPopupImportDocument},
                   [this](int) { ImportNewDocument(); });
    m_commands.Add(EditQuestion, [this](int) {
        // The canvas scrolls to the top and shows the screen again only when the question was
        // actually edited and a canvas exists.
        if (m_screenCommands->EditQuestion() && m_canvas) {
            m_canvas->ensureVisible(0, 0);
            m_canvas->ShowScreen(GetCurrentPage());
        }
    });
    m_commands.Add({ToolsAddTable, AddTable, CanvasMenu::AddTable}, [this](int) {
        m_screenCommands->AddTable();
        emit CurrentPageChanged();
    });
    m_commands.Add(EditRemediation, [this](int) { m_controller.EditRemediation(GetCurrentPage()); });
    m_commands.Add(AddFinalPerformanceScreens, [this](int) {
        m_screenCommands->AddFinalPerformanceScreens();
        m_canvas->update();
    });
    m_commands.Add(AddPopupsOnlyFolder, [this](int) { m_screenCommands->AddPopupsOnlyFolder(); });
    m_commands.Add(AddGlossaryFolder, [this](int) { m_screenCommands->AddGlossaryFolder(); });
    // Registered here because it takes the screen commands, which are made in the constructor
    // before this runs.
    ScreenCommandsUi::RegisterQuestions(m_commands, *m_screenCommands);
    // The screen menu opens wherever the Edit window shows; the others only where their rules allow.
    m_commands.Add(AddScreenMenu, [this](int id) { ShowAddMenu(id, true, 0); });
    // The gap of 5 applies only when the menu opens above a bar at the bottom; see ShowAddMenu.
    m_commands.Add({AddQuestionMenu, AddMediaMenu, EditGraphicMenu}, [this](int id) { ShowAddMenu(id, false, 5); });
    FormattingCommandsUi::Register(m_commands, *this);
    m_commands.Add({PreviewScreen, WindowPreview}, [this](int) {
        if (GetCurrentPage())
            emit PreviewRequested(GetCurrentPage());
    });
    m_commands.Add(EditFind, [this](int) { FindAndReplace(); });
    m_commands.Add(InsertLibraryItems, [this](int) { InsertFromLibrary(); });
    m_commands.Add(CorvCommand::SaveScreenToLibraryFile, [this](int) { SaveScreenToLibraryFile(); });
    m_commands.Add(CorvCommand::SaveToLibrary, [this](int) { SaveToLibrary(); });
    LibraryPictureCommandsUi::Register(m_commands, *this, changed);
    CImageCommandsUi::Register(
        m_commands,
        [this]() -> std::optional<CImageCommandsUi> {
            if (!m_canvas)
                return std::nullopt;
            return CImageCommandsUi(m_document, *m_canvas, window());
        },
        changed);
    MediaCommandsUi::Register(
        m_commands, [this]() -> CComponentCanvas * { return m_canvas; }, m_document, [this] { return window(); },
        changed);
    m_commands.Add(KenBurnsEffect, [this](int) { KenBurnsCommandsUi::OnKenBurnsEffect(window(), m_canvas, m_document); });
    m_commands.Add(DrawLine, [this](int) { m_canvas->SetDrawLine(); });
    m_commands.Add(DrawRectangle, [this](int) { m_canvas->SetDrawRectangle(); });
    m_commands.Add(DrawCircle, [this](int) { m_canvas->SetDrawEllipse(); });
    m_commands.Add({AddLink, ToolsAddLink}, [this](int) { OnAddLink(); });
    // Each media kind from the menus, the bar's menu and the canvas's menu, with the dialog that chooses it.
    const auto media = [this](MediaChooser choose) { return [this, choose](int) { AddMedia(choose); }; };
    const auto imported = [this](int kind) {
        return [this, kind] { return ChosenIn<CDlgImportMedia>(kind, window(), &m_document.GetContext().Prompt()); };
    };
    // The media commands are the kinds they add: imported() hands the command's number to its dialog.
    constexpr int mediaCommands[] = {MediaAudio,   MediaVideo,      MediaFlash,     MediaAnimatedGif,
                                     MediaAcrobat, RecordNarration, MediaFlashVideo};
    constexpr int mediaKinds[] = {ComponentCommands::MediaAudio,   ComponentCommands::MediaVideo,
                                  ComponentCommands::MediaFlash,   ComponentCommands::MediaAnimatedGif,
                                  ComponentCommands::MediaAcrobat, ComponentCommands::MediaNarration,
                                  ComponentCommands::MediaFlashVideo};
    // Checked at compile time, element by element. Because the two numberings agree,
    // imported(MediaAudio) may pass a command id where its dialog expects a media kind.
    static_assert(std::equal(std::begin(mediaCommands), std::end(mediaCommands), std::begin(mediaKinds)));
    m_commands.Add({MediaAudio, CanvasMenu::MediaAudio}, media(imported(MediaAudio)));
    m_commands.Add({MediaVideo, CanvasMenu::MediaVideo}, media(imported(MediaVideo)));
    m_commands.Add({MediaYouTube, CanvasMenu::MediaYouTube}, media([this] { return ChosenIn<DlgAddYouTube>(window()); }));
    m_commands.Add({MediaFlash, CanvasMenu::MediaFlash}, media([this] { return ChosenIn<DlgAddFlash>(window()); }));
    m_commands.Add({MediaFlashVideo, CanvasMenu::MediaFlashVideo},
                   media([this] { return ChosenIn<CDlgFlashVideo>(window()); }));
    m_commands.Add({MediaAnimatedGif, CanvasMenu::MediaAnimatedGif}, media(imported(MediaAnimatedGif)));
    m_commands.Add({MediaAcrobat, CanvasMenu::MediaAcrobat}, media([this] { return ChosenIn<DlgAddPDF>(window()); }));
    m_commands.Add({RecordNarration, CanvasMenu::MediaNarration}, [this](int) { OnRecordNarration(); });
    // What a text box or table cell does to its selection.
    m_commands.Add({Bold, Italic, Underline, Strikeout, Bulleting, Numbering, DecreaseIndent, IncreaseIndent, AlignLeft,
                    AlignCentre, AlignRight, Justify},
                   [this](int id) { FormatSelectedText(id); });
}

// Runs a command from this window's own table. RunCommand instead sends the id to the router.
void CEditFrmVw::OnCommand(int commandId) { m_commands.Run(commandId); }

void CEditFrmVw::RunCommand(int commandId)
{
    // Without a router the command is dropped.
    if (m_router)
        m_router->OnCommand(commandId);
}

CEditingComponentWindow *CEditFrmVw::SelectedTextWindow() const
{
    CComponentBase *selected = m_canvas ? m_canvas->GetSelectedComponent() : nullptr;
    // Only component kinds that format text qualify. The cast yields null when the component's
    // window is not an editing window.
    if (!selected || !CComponentKind::Takes(selected->GetType(), CComponentKind::kFormatsText))
        return nullptr;
    return dynamic_cast<CEditingComponentWindow *>(selected->GetComponentWindow());
}

CRichEditCtrlEx *CEditFrmVw::EditedTextControl() const
{
    CComponentBase *selected = m_canvas ? m_canvas->GetSelectedComponent() : nullptr;
    return selected ? CRichEditCtrlEx::EditorOf(*selected) : nullptr;
}

CWndHTMLEditor *CEditFrmVw::SelectedHtmlEditor() const
{
    CComponentBase *selected = m_canvas ? m_canvas->GetSelectedComponent() : nullptr;
    // Either cast can fail, and the result is then null: a window that is not a widget, or a
    // widget that is not an HTML editor.
    return selected ? qobject_cast<CWndHTMLEditor *>(dynamic_cast<QWidget *>(selected->GetComponentWindow()))
                    : nullptr;
}

bool CEditFrmVw::FormatSelectedText(int commandId)
{
    // The HTML editor handles only bullets and numbering. For every other id it reports false, and
    // the id never reaches a text window.
    if (CWndHTMLEditor *html = SelectedHtmlEditor()) {
        if (commandId == CorvCommand::Bulleting)
            html->OnBullet();
        else if (commandId == CorvCommand::Numbering)
            html->OnNumbering();
        return commandId == CorvCommand::Bulleting || commandId == CorvCommand::Numbering;
    }
    CEditingComponentWindow *window = SelectedTextWindow();
    return window && window->OnFormatCommand(commandId);
}

void CEditFrmVw::SetFontName(const QString &face)
{
    if (CRichEditCtrlEx *edit = EditedTextControl())
        edit->SetSelectionFace(face);
}

void CEditFrmVw::SetFontSize(int points)
{
    if (CRichEditCtrlEx *edit = EditedTextControl())
        edit->SetSelectionPointSize(points);
}

int CEditFrmVw::GetSelectedComponentType() const
{
    const CComponentBase *selected = m_canvas ? m_canvas->GetSelectedComponent() : nullptr;
    // -1 stands for no selection, and FillUiState passes it on as the selected type.
    return selected ? selected->GetType() : -1;
}

bool CEditFrmVw::SelectionCanUndo() const
{
    if (const CWndHTMLEditor *html = SelectedHtmlEditor())
        return html->CanUndo();
    // The Edit menu's Undo works in the kinds that edit text as a whole (a text box), not in a table's cells.
    const int type = GetSelectedComponentType();
    // Any other kind reports no undo, even if it has an editor.
    const CRichEditCtrlEx *edit = CComponentKind::Takes(type, CComponentKind::kEditsText) ? EditedTextControl() : nullptr;
    return edit && edit->CanUndo();
}

void CEditFrmVw::OnClipboard(CorvCommandTable::ClipboardAction action)
{
    using CorvCommandTable::ClipboardAction;
    // The menu's Undo and Paste reach the selected text box's own text as its keys do.
    CRichEditCtrlEx *edit = EditedTextControl();
    switch (action) {
    case ClipboardAction::cutComponent: m_canvas->CutSelection(); break;
    case ClipboardAction::copyComponent: m_canvas->CopySelection(); break;
    case ClipboardAction::pasteComponent: m_canvas->OnPaste(); break;
    case ClipboardAction::undoText:
        if (edit)
            edit->Undo();
        break;
    // The text box's editor is tried first; the HTML editor is used only when there is no text box
    // editor.
    case ClipboardAction::pasteText:
        if (edit)
            edit->Paste();
        else if (CWndHTMLEditor *html = SelectedHtmlEditor())
            html->OnPasteText();
        break;
    case ClipboardAction::undoHtml:
        if (CWndHTMLEditor *html = SelectedHtmlEditor())
            html->OnUndo();
        break;
    case ClipboardAction::copySelectedText:
        if (CWndHTMLEditor *html = SelectedHtmlEditor())
            html->OnCopyText();
        break;
    case ClipboardAction::none: break;
    }
    // The frame is told after every action, including none.
    emit CurrentPageChanged();
}

void CEditFrmVw::SetShowBackground(bool show)
{
    // The flag is stored even without a canvas; ConnectCanvas hands the stored flag to the canvas
    // it makes.
    m_showBackground = show;
    if (m_canvas) {
        m_canvas->SetBackgroundFlag(show);
        // The background is loaded only when turning it on.
        if (show)
            m_canvas->LoadBackground();
        // The screens' pictures show the background as the canvas does.
        m_controller.RedrawThumbnails();
    }
}

void CEditFrmVw::SetShowGrid(bool show)
{
    m_showGrid = show;
    if (m_canvas)
        m_canvas->SetGridFlag(show);
}

void CEditFrmVw::OnAddLink()
{
    const CComponentBase *selected = m_canvas ? m_canvas->GetSelectedComponent() : nullptr;
    // A selected image gets its link through the image commands; anything else, including no
    // selection, tries the selected text.
    if (dynamic_cast<const CComponentImage *>(selected)) {
        CImageCommandsUi(m_document, *m_canvas, window()).AddLink();
        emit CurrentPageChanged();
        return;
    }
    AddLinkToSelectedText();
}

void CEditFrmVw::AddLinkToSelectedText()
{
    CEditingComponentWindow *window = SelectedTextWindow();
    CRichEditCtrlEx *editor = window ? window->LinkableTextEditor() : nullptr;
    // Only windows offering a linkable editor take a link.
    if (!editor)
        return;
    CDlgAddLink dialog(m_document, this->window());
    // The dialog starts with the text selected in the editor.
    dialog.values.selectedText = editor->textCursor().selectedText();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The document is marked modified only when the link was added.
    if (window->AddLink(dialog.values, m_document.GetContext().Prompt()))
        m_document.SetModifiedFlag(true);
}

void CEditFrmVw::AddMedia(const MediaChooser &choose)
{
    CCorvPage *screen = GetCurrentPage();
    if (!screen)
        return;
    // A cancelled chooser adds nothing, but the frame is still told.
    if (const auto chosen = choose())
        ComponentCommands::AddMedia(m_document, screen, *chosen, m_document.GetContext().Prompt());
    emit CurrentPageChanged();
}

void CEditFrmVw::OnRecordNarration()
{
    CCorvPage *screen = GetCurrentPage();
    if (!screen)
        return;
    CPrompt &prompt = m_document.GetContext().Prompt();
    Narration::RecordNarration(*MakeWindowRecorder(prompt), m_document, screen, prompt);
    emit CurrentPageChanged();
}

void CEditFrmVw::ScreenChanged(CCorvPage *screen)
{
    // The screen is marked, then the project, then its thumbnail is redrawn. The canvas, when
    // there is one, repaints and announces the change.
    screen->SetModified(1);
    m_document.SetModifiedFlag(true);
    m_controller.RefreshCurrentThumbnail();
    if (m_canvas) {
        m_canvas->Invalidate();
        emit m_canvas->screenModified(screen);
    }
}

bool CEditFrmVw::AcceptsDroppedFiles(const QStringList &paths) const
{
    // The rule is told whether the course is menu-based (setting equal to 1) and whether a screen
    // is current.
    return FileDrop::AcceptsFiles(paths, m_document.Settings().MenuBasedCourse == 1, GetCurrentPage() != nullptr);
}

void CEditFrmVw::DropFiles(const QStringList &paths, const QPoint &canvasPoint)
{
    const FileDrop::Outcome outcome = FileDrop::DropFiles(m_controller, *m_screenCommands, paths, canvasPoint);
    if (!outcome.accepted)
        return;
    // The thumbnail is redrawn only when at least one file was placed on the screen.
    if (outcome.placed > 0)
        m_controller.RefreshCurrentThumbnail();
    emit CurrentPageChanged();
}

void CEditFrmVw::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // keyF is 1 to 12 for F1 to F12 and 0 otherwise. letter is 'A' to 'Z' for letter keys, so
    // Key_C gives 'C', and 0 otherwise.
    const int keyF = key >= Qt::Key_F1 && key <= Qt::Key_F12 ? key - Qt::Key_F1 + 1 : 0;
    const char letter = key >= Qt::Key_A && key <= Qt::Key_Z ? char('A' + (key - Qt::Key_A)) : 0;
    const Qt::KeyboardModifiers mods = event->modifiers();
    EditKeys::State state;
    state.canAddScreenHere = m_controller.CanAddScreenHere();
    state.importPending = m_document.GetImportPending() == 1;
    // Only the modifiers held, the key number, the letter and two facts about the window decide
    // the action.
    const EditKeys::Result r = EditKeys::OnKeyDown(keyF, letter, mods & Qt::ControlModifier, mods & Qt::AltModifier,
                                                   mods & Qt::ShiftModifier, state);
    using EditKeys::Action;
    // A held key repeats: a question screen is made once per press.
    if (r.action == Action::question && event->isAutoRepeat()) {
        event->accept();
        return;
    }
    switch (r.action) {
    case Action::question: {
        static const int kQuestions[] = {CorvCommand::InsertCompleteParagraph, CorvCommand::InsertFillBlanks,
                                         CorvCommand::InsertMatchPairs,        CorvCommand::InsertMultipleChoice,
                                         CorvCommand::InsertTrueFalse,         CorvCommand::InsertPartIdentification,
                                         CorvCommand::InsertFreeFormText,      CorvCommand::InsertFlashQuestion,
                                         CorvCommand::InsertLikert};
        // r.index 1 picks the first question type, so the table is read from index 0.
        RunCommand(kQuestions[r.index - 1]);
        break;
    }
    case Action::copyScreen: m_screenCommands->CopyScreen(); break;
    case Action::pasteScreen:
        if (m_pasteScreen)
            m_pasteScreen();
        break;
    case Action::find: FindAndReplace(); break;
    case Action::newScreenFromKey: NewScreenFromKey(r.index); break;
    case Action::help: emit HelpRequested(); break;
    case Action::newScreen: RunCommand(CorvCommand::NewScreen); break;
    case Action::importDocument: RunCommand(CorvCommand::NewDocument); break;
    case Action::none: break;
    }
    // The base class sees the key only when the rules ask for default processing and no action
    // ran. In every other case the key is consumed.
    if (r.defaultProcessing && r.action == Action::none)
        QWidget::keyPressEvent(event);
    else
        event->accept();
}

void CEditFrmVw::NewScreenFromKey(int key)
{
    // The frame is told only when a screen was made.
    if (m_screenCommands->NewScreenFromKey(key))
        emit CurrentPageChanged();
}

void CEditFrmVw::FindAndReplace()
{
    // The host lives on the stack while the modal dialog runs.
    EditWindowSearchHost host(*this);
    CDlgSearchAndReplace dialog(m_document, host, m_document.GetContext().Prompt(), window());
    dialog.exec();
}

void CEditFrmVw::ImportNewDocument()
{
    CDlgImportNewDocument dialog(window());
    dialog.values.menuBased = m_document.Settings().MenuBasedCourse;
    dialog.values.currentPageType = GetCurrentPage() ? GetCurrentPage()->GetPageType() : -1;
    if (dialog.exec() != QDialog::Accepted)
        return;
    const CImportNewDocumentValues &v = dialog.values;
    // With neither a file nor a topic title there is nothing to import.
    if (v.path.isEmpty() && v.topicTitle.isEmpty())
        return;
    // The wait cursor is restored when this object is destroyed, which covers every return below.
    struct WaitCursor {
        WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    } wait;
    EditWindowImportHost host(m_document, m_controller, *m_screenCommands);
    EditWindowPlacement placement(m_controller);
    CImportCommand command(m_document, host, m_library);
    command.SetHelperRunner(&CDlgLongWait::RunWhileWaiting);
    // The outline and the canvas show what came in before the closing message does.
    command.SetAfterImport([this] {
        m_document.UpdateAllViews();
        ShowImportedScreens();
    });
    const CImportCommand::Outcome outcome =
        command.ImportNewDocument({v.path, v.topicTitle, v.bannerName, v.createTopic != 0, v.glossaryOnly != 0}, placement);
    // When the import stops early, the screens placed so far are shown here.
    if (outcome == CImportCommand::Outcome::stopped)
        ShowImportedScreens();
}

std::unique_ptr<CImportHost> CEditFrmVw::NewImportHost()
{
    return std::make_unique<EditWindowImportHost>(m_document, m_controller, *m_screenCommands);
}

void CEditFrmVw::ShowImportedScreens()
{
    m_controller.ShowPlacedScreenWithThumbnail();
    if (CCorvPage *current = GetCurrentPage(); current && m_canvas)
        m_canvas->ShowScreen(current);
    emit CurrentPageChanged();
}

void CEditFrmVw::InsertFromLibrary()
{
    const std::vector<CCorvPage *> inserted = CorvLibraryDialogs::InsertFromLibrary(
        window(), m_document, GetCurrentPage(), nullptr,
        [this](const QString &libraryPath, const std::vector<LibraryInsertChoice> &choices) {
            return LibraryPlacement::InsertItems(m_controller, libraryPath, choices);
        });
    // The canvas shows the current screen again whether or not anything was inserted. The views
    // are resynced only when screens were inserted.
    if (CCorvPage *current = GetCurrentPage(); current && m_canvas)
        m_canvas->ShowScreen(current);
    if (!inserted.empty()) {
        ThumbnailList()->ShowCurrent();
        Tree()->ShowCurrent();
    }
    emit CurrentPageChanged();
}

void CEditFrmVw::SaveScreenToLibraryFile()
{
    CCorvPage *screen = GetCurrentPage();
    if (!screen)
        return;
    // Injected file dialogs take precedence; otherwise the native ones are used.
    CFileDialogs &dialogs = m_fileDialogs ? *m_fileDialogs : CFileDialogs::Native();
    QString path = dialogs.GetSaveFileName(window(), QStringLiteral("Save As"), QString(),
                                           QStringLiteral("Library Files (*.kvl)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty()) {
        // The picker asked about the name as typed: the name with the extension is asked about here.
        path += QStringLiteral(".kvl");
        // "lesson" becomes "lesson.kvl". The picker checked only the typed name, so the existence
        // check and replace question happen here for the new name.
        if (QFileInfo::exists(path) &&
            !m_document.GetContext().Prompt().YesNo(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path)))
            return;
    }
    CNotices notices;
    const CStatus saved = CSingleScreenArchive::SaveScreenArchive(m_document, path, screen, notices);
    // Notices are shown whether or not the save succeeded, and any error is shown after them.
    m_document.GetContext().Prompt().Tell(notices);
    if (!saved)
        m_document.GetContext().Prompt().Error(saved.Error());
}

void CEditFrmVw::SaveToLibrary()
{
    CorvLibraryDialogs::SaveToLibrary(window(), m_document, CorvLibraryChoices::OutlineRows(GetTreeCtrl()),
                                      GetCurrentPage());
}

void CEditFrmVw::OutlineChanged() { Tree()->Rebuild(); }

void CEditFrmVw::ThumbnailsChanged()
{
    // Resetting the model drops its selection, so the current screen is marked again.
    ThumbnailList()->Model()->Reset();
    ThumbnailList()->ShowCurrent();
}

void CEditFrmVw::ThumbnailImageChanged(int item) { ThumbnailList()->Model()->ImageChanged(item); }

void CEditFrmVw::CurrentChanged()
{
    ThumbnailList()->ShowCurrent();
    Tree()->ShowCurrent();
    emit CurrentPageChanged();
}

bool CEditFrmVw::AddGlossaryItem(CCorvessaDoc &, const QString &term, const QString &definition)
{
    m_screenCommands->AddGlossaryItem(term, definition);
    return true;
}

void CEditFrmVw::ShowAddMenu(int commandId, bool always, int ygap)
{
    const CorvCommandTable::PopupMenu *popup = CorvCommandTable::BarPopup(commandId);
    // A popup only opens for commands that have one. Unless always is set, the command must also
    // be enabled.
    if (!popup || (!always && !IsCommandEnabled(commandId)))
        return;
    auto *menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(popup->name));
    // The menu deletes itself when closed, because nothing else keeps it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    CorvMenuLines::Builder builder;
    builder.entry = [this](QMenu &into, const CorvCommandTable::MenuLine &line) {
        // Each entry is the frame's command, enabled by its rule and run through the frame as its menu entry is.
        QAction *action = into.addAction(CorvMenuLines::EntryText(line));
        const int id = line.id;
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        action->setEnabled(IsCommandEnabled(id));
        return action;
    };
    CorvMenuLines::Fill(*menu, popup->lines, 0, builder);
    // Under the bar's button, or above it when the bar sits at the bottom of the window.
    QPoint at = mapToGlobal(QPoint(0, 0));
    if (auto *bar = window()->findChild<QToolBar *>(QStringLiteral("EditBar"))) {
        int x = 5;
        // The button is found by the action's object name, "Command" followed by the id. Without
        // one, x stays 5 from the bar's left edge.
        for (QAction *action : bar->actions())
            if (action->objectName() == QStringLiteral("Command%1").arg(commandId))
                if (QWidget *button = bar->widgetForAction(action))
                    x += button->x();
        const bool atBottom = bar->geometry().top() > window()->height() / 2;
        // A bar in the lower half puts the menu above it. With a 200-pixel menu and ygap 5, y is
        // -195. Otherwise the menu opens just below the bar.
        const int y = atBottom ? -menu->sizeHint().height() + ygap : bar->height();
        at = bar->mapToGlobal(QPoint(x, y));
    }
    menu->popup(at);
}
