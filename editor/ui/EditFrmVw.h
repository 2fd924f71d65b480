#pragma once

#include "app/CommandTable.h"
#include "app/EditViewApi.h"
#include "document/DocumentObserver.h"
#include "editor/ComponentCommands.h"
#include "editor/EditController.h"
#include "editor/MenuScreens.h"
#include "editor/ScreenCommands.h"
#include "editor/ui/EditCommandContext.h"
#include "model/CorvPage.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CCorvessaDoc;
class CFileDialogs;
class CGraphicsLibrarySearch;
class CImportHost;
class CComponentBase;
class CEditingComponentWindow;
class CScrollViewEx;
class CDragDropListCtrl;
class CDragDropTreeCtrl;
class CPropertySheetView;
class CRichEditCtrlEx;
class CIniFile;
class CSSplitter;
class CWndHTMLEditor;
class QTreeWidget;

// The Edit window: a splitter with the navigator (thumbnails and outline) on the left and the screen canvas
// on the right; the bar's place is kept in the program's profile. It keeps the current screen through its controller and shows the document's course.
class CEditFrmVw : public QWidget,
                   public CDocumentObserver,
                   public CEditViewApi,
                   public CEditCommandContext,
                   private CEditController::Listener
{
    Q_OBJECT
public:
    static constexpr int kInitialBar = 220;
    // The splitter's control id: its bar place is kept in the profile under it.
    static constexpr int kSplitterId = 70001;

    explicit CEditFrmVw(CCorvessaDoc &document, QWidget *parent = nullptr);
    ~CEditFrmVw() override;

    CEditController &Controller() { return m_controller; }
    CPropertySheetView *Navigator() const { return m_navigator; }
    CSSplitter *Splitter() const { return m_splitter; }
    // Where the splitter's bar place is kept: the bar moves to the place kept there, if any, and is written
    // back when the Edit window closes.
    void SetProfile(CIniFile *profile, const QString &baseKey);
    CDragDropTreeCtrl *Tree() const;
    CDragDropListCtrl *ThumbnailList() const;
    // The outline tree widget (one column: the screens' titles).
    QTreeWidget *OutlineWidget() const;
    // The screen canvas in the screen area.
    CScrollViewEx *Canvas() const override { return m_canvas; }
    // A command changed the screen: the screen and the project are marked, the canvas and the screen's
    // thumbnail drawn again.
    void ScreenChanged(CCorvPage *screen) override;
    // CEditCommandContext
    QWidget &Window() override { return *this; }
    CCorvessaDoc &Document() override { return m_document; }
    // Who pastes the copied screen (the screen commands); without one Paste is greyed.
    void SetPasteScreenHandler(std::function<void()> paste) { m_pasteScreen = std::move(paste); }
    // The screen commands and the dialogs they open (tests may answer them in place).
    CScreenCommands &ScreenCommands() { return *m_screenCommands; }
    CScreenCommands::Dialogs &ScreenDialogs() { return m_screenDialogs; }
    // The topic buttons of every menu screen laid out again from the outline and the course's menu options.
    void LayoutAllMenus() { m_menuScreens->LayoutAllMenus(); }
    bool ShowBackground() const { return m_showBackground; }
    // Files dragged from the desktop onto the canvas or the outline: whether they can be taken, and the drop
    // at a canvas point (pictures and media files become components of the current screen).
    bool AcceptsDroppedFiles(const QStringList &paths) const;
    // The graphics library a further imported document takes its pictures from.
    void SetGraphicsLibrary(CGraphicsLibrarySearch *library);
    // The file pickers of the program (the desktop's own without them).
    void SetFileDialogs(CFileDialogs *dialogs) { m_fileDialogs = dialogs; }
    void DropFiles(const QStringList &paths, const QPoint &canvasPoint);
    // What an importer asks of the Edit window: each screen it makes joins the outline and becomes current.
    std::unique_ptr<CImportHost> NewImportHost();
    // After an import: the current screen on the canvas, and the commands brought up to date.
    void ShowImportedScreens();
    bool ShowGrid() const { return m_showGrid; }

    // CDocumentObserver
    void OnUpdate(CCorvessaDoc &document) override;
    void AboutToDeleteScreens(CCorvessaDoc &document, const CCorvPage *screen) override;
    void OnNewProject(CCorvessaDoc &document) override;
    void OnDocumentOpened(CCorvessaDoc &document) override;
    bool AddGlossaryItem(CCorvessaDoc &document, const QString &term, const QString &definition) override;

    // CEditViewApi
    // The current screen; null when there is none (the views let go of a screen before it is deleted).
    CCorvPage *GetCurrentPage() const override;
    void FillUiState(CUiState &state) const override;
    // Runs the Edit window's own handler of the command, as registered with the command table when the
    // window was made (the canvas's and the components' menus come here); nothing for a command it does not
    // carry out. Whether a command of the table is enabled is for its rule, asked by the frame before.
    void OnCommand(int commandId);
    void SetFontName(const QString &faceName) override;
    void SetFontSize(int points) override;
    const COutlineTree &GetTreeCtrl() const override { return m_controller.GetTreeCtrl(); }
    void SetCommandRouter(CCommandRouter *router) override { m_router = router; }
    void MakeCurrentScreen(CCorvPage *screen) override;
    void ShowSorter(bool show) override;
    void SetShowBackground(bool show) override;
    void SetShowGrid(bool show) override;
    void OnClipboard(CorvCommandTable::ClipboardAction action) override;
    bool HoldsCopiedComponent() const { return m_controller.GetComponentClipboard() != nullptr; }

signals:
    void CurrentPageChanged();
    // The author asked for help (F1 reaching the Edit window).
    void HelpRequested();
    // The author asked to see the screen in the browser.
    void PreviewRequested(CCorvPage *screen);

protected:
    // The keys that reach the Edit window itself: Ctrl+C and Ctrl+V copy and paste screens, Ctrl+F finds,
    // Ctrl+F1 to Ctrl+F12 make new screens, F1 help, F5 a new screen, F6 a further document.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // CEditController::Listener
    void OutlineChanged() override;
    void ThumbnailsChanged() override;
    void ThumbnailImageChanged(int item) override;
    void CurrentChanged() override;

    void ConnectCanvas();
    // The Edit window's handlers, and those of the modules of its commands, with the command table.
    void RegisterCommands();
    // The Find dialog over the document, showing each screen it searches.
    void FindAndReplace();
    // Add link: the selected picture is linked whole, the selected words of a text box or table cell through
    // their link record and markers.
    void OnAddLink();
    void AddLinkToSelectedText();
    // The media dialog of the command, then its components on the current screen; narration is recorded.
    // What a media command adds, from its dialog; nothing when the author cancelled.
    using MediaChooser = std::function<std::optional<ComponentCommands::SMediaChoice>()>;
    void AddMedia(const MediaChooser &choose);
    void OnRecordNarration();
    // Ctrl+F1 to Ctrl+F12 (key 1 to 12).
    void NewScreenFromKey(int key);
    // F6: a further Word or PowerPoint document at the current place, in a new topic or into the glossary.
    void ImportNewDocument();
    void InsertFromLibrary();
    // The current screen alone as a "*.kvl" archive where the author chooses.
    void SaveScreenToLibraryFile();
    void SaveToLibrary();
    // The editing window of the selected component when its kind formats text (a text box, a table), else
    // null.
    CEditingComponentWindow *SelectedTextWindow() const;
    // The control editing the selected component's edited text (a text box's, a table's active cell's).
    CRichEditCtrlEx *EditedTextControl() const;
    // The window of the selected HTML text box, else null.
    CWndHTMLEditor *SelectedHtmlEditor() const;
    bool FormatSelectedText(int commandId);
    int GetSelectedComponentType() const;
    bool SelectionCanUndo() const;
    // The edit bar's popup menu of the command (new screens, question kinds, media kinds, picture commands)
    // under its button, ygap pixels nearer the bar when the bar is at the bottom; its entries are the
    // frame's commands, enabled by their rules. Unless always, the menu opens only while the command's rule
    // enables it.
    void ShowAddMenu(int commandId, bool always, int ygap);
    // A command as its menu entry runs it: through the frame, which asks its rule. Nothing without a frame.
    void RunCommand(int commandId);
    bool IsCommandEnabled(int commandId) const { return m_router && m_router->IsCommandEnabled(commandId); }

    CCorvessaDoc &m_document;
    CEditController m_controller;
    CSSplitter *m_splitter;
    CPropertySheetView *m_navigator;
    CScrollViewEx *m_canvas = nullptr;
    std::unique_ptr<class CComponentClipboard> m_canvasClipboard;
    std::function<void()> m_pasteScreen;
    CScreenCommands::Dialogs m_screenDialogs;
    std::unique_ptr<CScreenCommands> m_screenCommands;
    std::unique_ptr<CMenuScreens> m_menuScreens;
    bool m_showBackground = false;
    bool m_showGrid = false;
    CGraphicsLibrarySearch *m_library = nullptr;
    CFileDialogs *m_fileDialogs = nullptr;
    CCommandRouter *m_router = nullptr;
    CorvCommandTable::Registrations m_commands{CorvCommandTable::Handler::editWindow};
};
