// The windows' own context menus as the program builds them: the canvas's, a text box's, an HTML text box's,
// a table cell's, the outline's, the thumbnails' and each component kind's. Every line of their menu tables
// must reach something: an entry without a handler is greyed without a word, so each entry is checked
// enabled where the window's rule enables it, save the entries the system leaves greyed, named below with
// the reason; an entry a window hands on to the canvas or the Edit window must find a handler registered
// there. The menus are pictured in the build folder ("window-menus").
#include "AppFixture.h"
#include "WidgetDriving.h"

#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/ui/MainFrame.h"
#include "app/ui/controls/MenuLines.h"
#include "document/ComponentInsertion.h"
#include "document/CorvessaDoc.h"
#include "document/EditorHooks.h"
#include "editor/EditController.h"
#include "editor/ui/ComponentWindowFactory.h"
#include "editor/ui/ComponentWindows.h"
#include "editor/ui/DragDropListCtrl.h"
#include "editor/ui/DragDropTreeCtrl.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/HtmlEditCtrl.h"
#include "editor/ui/RichEditCtrlEx.h"
#include "editor/ui/ScrollViewEx.h"
#include "editor/ui/WndHTMLEditor.h"
#include "editor/ui/WndTable.h"
#include "editor/ui/WndTextbox.h"
#include "model/ComponentFactory.h"
#include "model/ComponentHTMLEditor.h"
#include "model/ComponentImage.h"
#include "model/ComponentRectangle.h"
#include "model/ComponentTable.h"
#include "model/ComponentTextbox.h"
#include "model/ComponentType.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace {

using CorvCommandTable::MenuLine;

// An entry of a menu as the author sees it.
struct MenuEntrySeen {
    QString text;
    bool enabled;
};

void ReadEntries(const QMenu &menu, QList<MenuEntrySeen> &into)
{
    for (QAction *action : menu.actions()) {
        if (action->isSeparator())
            continue;
        if (action->menu())
            ReadEntries(*action->menu(), into);
        else
            into.append({action->text(), action->isEnabled()});
    }
}

// Where the author right-clicks: a widget, at a point of it (its middle when none is given).
struct MenuTarget {
    MenuTarget(QWidget *w = nullptr, std::optional<QPoint> point = std::nullopt) : widget(w), at(point) {}
    QWidget *widget;
    std::optional<QPoint> at;
};

// A right click as the window system delivers it: the entries of the menu that opens (its sub-menus' too),
// read and pictured before the menu is closed with nothing chosen.
QList<MenuEntrySeen> RightClickEntries(const MenuTarget &target, const QString &shot)
{
    QList<MenuEntrySeen> seen;
    RightClickAndRead(target.widget, target.at.value_or(target.widget->rect().center()), [&](QMenu &menu) {
        ReadEntries(menu, seen);
        SaveShot(&menu, ShotFolder(QStringLiteral("window-menus")) + "/" + shot + ".png");
    });
    QApplication::processEvents();
    return seen;
}

// The program over a course of an ordinary screen, a question screen, a menu screen and a remediation screen,
// the Edit window shown.
struct MenusProgram {
    AppFixture f;
    std::unique_ptr<CCorvessaApp> app;

    MenusProgram()
    {
        const QString project = f.WriteProject("courses/Menus.kvx", {{"1", "Page", pt_document},
                                                                     {"2", "Quiz", pt_question},
                                                                     {"3", "Menu", pt_document},
                                                                     {"4", "Remediation", pt_remediation}});
        app = f.Start({"corvessa", project});
        app->OnViewEdit();
        app->MainFrame()->resize(1280, 860);
        app->MainFrame()->show();
        // Later documents come in through the Edit window once the first import has run.
        Doc().SetImportPending(0);
        QApplication::processEvents();
    }

    CCorvessaDoc &Doc() const { return *app->Document(); }
    CEditFrmVw *Edit() const { return app->EditView(); }
    CScrollViewEx *Canvas() const { return Edit()->Canvas(); }
    CCorvPage *Screen(const QString &title) const
    {
        for (const auto &s : Doc().MainScreens())
            if (s->GetTitle() == title)
                return s.get();
        return nullptr;
    }
    CCorvPage *Show(const QString &title)
    {
        CCorvPage *screen = Screen(title);
        Edit()->MakeCurrentScreen(screen);
        QApplication::processEvents();
        EXPECT_EQ(Edit()->GetCurrentPage(), screen) << qPrintable(title);
        return screen;
    }
    // A component of the kind made as a project's file makes it, placed on the screen shown, with its window.
    CComponentBase *Place(int type, const QString &title)
    {
        CCorvPage *screen = Show(title);
        std::unique_ptr<CComponentBase> made = CComponentFactory::CreateComponent(type, nullptr);
        EXPECT_TRUE(made) << type;
        if (!made || !screen)
            return nullptr;
        made->SetBounds(CRect(120, 120, 420, 320), true);
        CComponentBase *component = made.get();
        EXPECT_TRUE(screen->AddComponent(std::move(made)).Ok());
        screen->ShowOnCanvas(*Doc().GetEditCanvas());
        QApplication::processEvents();
        return component;
    }
    // A component held on the component clipboard, which a Paste of a component wants. A screen copied for the
    // screen lists' Paste takes its place: the Edit window holds one or the other.
    void HoldComponent()
    {
        if (!Canvas()->Clipboard().GetComponent())
            Canvas()->Copy(Insertion(Show("Page")).InsertRectangle(CRect(600, 400, 700, 460)));
        ASSERT_TRUE(Canvas()->Clipboard().GetComponent());
    }
    CComponentInsertion Insertion(CCorvPage *screen)
    {
        hooks = std::make_unique<CScreenHooks>(screen);
        return CComponentInsertion(Doc(), *hooks);
    }
    std::unique_ptr<CScreenHooks> hooks;
};

QWidget *ComponentWidget(CComponentBase *component)
{
    return component ? dynamic_cast<QWidget *>(component->GetComponentWindow()) : nullptr;
}

// One window's menu: the widget right-clicked (made ready as the rule wants it), the lines of its table, the
// entries the system leaves greyed with the reason, and which entries the window hands on to a handler
// registered with the command table (the canvas's or the Edit window's) rather than carrying them out itself.
struct MenuCase {
    const char *window;
    std::function<MenuTarget(MenusProgram &)> ready;
    std::span<const MenuLine> lines;
    std::map<int, const char *> greyed;
    std::function<bool(int id)> handedOn;
};

namespace Tb = CorvCommand::TextboxMenu;

// The TEXTBOX entries an HTML text box leaves greyed: its editor carries out copy, paste and bullets of its
// text, and the box's own Cut, Copy, Paste and restacking; the rich-text formatting, links and properties
// are the text box's.
std::map<int, const char *> HtmlTextBoxGreyed()
{
    const char *reason = "an HTML text box has no rich-text formatting, link or properties of the text box's";
    std::map<int, const char *> greyed;
    for (int id : {Tb::CutText, Tb::Font, Tb::Bold, Tb::Italic, Tb::Underline, Tb::Strikeout, Tb::LeftAlign,
                   Tb::Centre, Tb::RightAlign, Tb::Justify, Tb::DecreaseIndent, Tb::IncreaseIndent, Tb::LeftToRight,
                   Tb::RightToLeft, Tb::DeleteLink, Tb::Properties})
        greyed[id] = reason;
    return greyed;
}

bool CanvasOrEditWindow(int id)
{
    const CorvCommandTable::Registered *handler = CorvCommandTable::HandlerOf(id);
    return handler && (handler->owner == CorvCommandTable::Handler::canvas ||
                       handler->owner == CorvCommandTable::Handler::editWindow);
}

std::vector<MenuCase> WindowCases()
{
    using namespace CorvCommand;
    return {
        {"canvas",
         [](MenusProgram &p) {
             p.Show("Page");
             return MenuTarget{p.Canvas()->Page()};
         },
         CorvCommandTable::CanvasContextMenu(),
         {{CanvasMenu::Cut, "the canvas's selection is cut through the Edit menu and its own window's menu"},
          {CanvasMenu::Copy, "the canvas's selection is copied through the Edit menu and its own window's menu"}},
         [](int) { return true; }},
        {"text box",
         [](MenusProgram &p) {
             CComponentTextbox *box = p.Insertion(p.Show("Page")).InsertTextBox();
             p.Canvas()->SelectComponent(box);
             auto *window = dynamic_cast<CWndTextbox *>(box ? box->GetComponentWindow() : nullptr);
             if (window)
                 window->Editor()->SetDocSelection(0, 5);
             return MenuTarget{window};
         },
         CorvCommandTable::TextboxContextMenu(),
         {},
         nullptr},
        {"HTML text box",
         [](MenusProgram &p) {
             CComponentHTMLEditor *box = p.Insertion(p.Show("Page")).InsertHtmlEditorText();
             p.Canvas()->SelectComponent(box);
             QApplication::processEvents();
             auto *window = qobject_cast<CWndHTMLEditor *>(ComponentWidget(box));
             if (window) {
                 // Text to paste, and the box's own text selected to copy.
                 QApplication::clipboard()->setText(QStringLiteral("Pasted words."));
                 window->Editor()->setFocus();
                 QTest::keyClick(window->Editor(), Qt::Key_A, Qt::ControlModifier);
             }
             return MenuTarget{window};
         },
         CorvCommandTable::TextboxContextMenu(),
         HtmlTextBoxGreyed(),
         nullptr},
        {"table cell",
         [](MenusProgram &p) {
             CComponentTable *table = p.Insertion(p.Show("Page")).InsertTableAt(2, 2, CRect(100, 100, 500, 300));
             p.Canvas()->SelectComponent(table);
             auto *window = dynamic_cast<CWndTable *>(table ? table->GetComponentWindow() : nullptr);
             if (!window)
                 return MenuTarget{};
             window->Cell(0)->setFocus(Qt::OtherFocusReason);
             window->SetActiveCellFromFocus();
             return MenuTarget{window->Cell(0)->viewport()};
         },
         CorvCommandTable::TableCellContextMenu(),
         {{CellMenu::PasteTable, "the system gives Paste Table no handler: a table is pasted through the canvas"}},
         nullptr},
        {"outline",
         [](MenusProgram &p) {
             // A screen copied to paste, and the row of a remediation screen, which Edit edits.
             p.Edit()->Controller().CopyScreen(p.Screen("Page"));
             CDragDropTreeCtrl *tree = p.Edit()->Tree();
             const QList<QTreeWidgetItem *> rows =
                 tree->findItems(QStringLiteral("Remediation"), Qt::MatchContains | Qt::MatchRecursive);
             if (rows.size() != 1)
                 return MenuTarget{};
             tree->scrollToItem(rows.front());
             return MenuTarget{tree->viewport(), tree->visualItemRect(rows.front()).center()};
         },
         CorvCommandTable::ScreenListContextMenu(),
         {},
         nullptr},
        {"thumbnails",
         [](MenusProgram &p) {
             p.Show("Page");
             p.Edit()->Controller().CopyScreen(p.Screen("Page"));
             return MenuTarget{p.Edit()->ThumbnailList()->viewport()};
         },
         CorvCommandTable::ScreenListContextMenu(),
         {{ScreenListMenu::Edit, "the thumbnails' menu leaves Edit greyed: a remediation screen is edited from "
                                 "the outline"}},
         nullptr},
    };
}

// One component of each kind that has a menu, made ready as the kind's rule wants it.
struct ComponentCase {
    const char *kind;
    int type;
    const char *screen;
};
const ComponentCase kComponentCases[] = {
    {"audio", ct_audio, "Page"},
    {"question", ct_multiple_choice, "Quiz"},
    {"ellipse", ct_ellipse, "Page"},
    {"picture", ct_image, "Page"},
    {"rectangle", ct_rectangle, "Page"},
    {"video", ct_video, "Page"},
    {"topic button", ct_small_topic, "Menu"},
    {"link", ct_link, "Page"},
};

const CComponentMenu *MenuOfType(int type)
{
    for (const CComponentWindowFactory::KindWindow &row : CComponentWindowFactory::Windows())
        if (row.type == type)
            return row.menu;
    return nullptr;
}

// Checks the entries of one menu against its table; the failures name the window and the entry.
void CheckMenuAgainstTable(const char *window, const QList<MenuEntrySeen> &seen, std::span<const MenuLine> lines,
               const std::map<int, const char *> &greyed, const std::function<bool(int)> &handedOn)
{
    SCOPED_TRACE(window);
    int entries = 0;
    for (const MenuLine &line : lines) {
        if (line.id <= 0)
            continue;
        ++entries;
        const QString text = CorvMenuLines::EntryText(line);
        const auto found = std::find_if(seen.begin(), seen.end(), [&](const MenuEntrySeen &s) { return s.text == text; });
        if (found == seen.end()) {
            ADD_FAILURE() << "no entry " << qPrintable(text);
            continue;
        }
        const auto exception = greyed.find(line.id);
        if (exception != greyed.end()) {
            EXPECT_FALSE(found->enabled) << qPrintable(text) << " is enabled, though " << exception->second;
            continue;
        }
        EXPECT_TRUE(found->enabled) << qPrintable(text) << " (" << line.id
                                    << ") is greyed where its rule enables it: has it lost its handler?";
        if (handedOn && handedOn(line.id)) {
            EXPECT_TRUE(CanvasOrEditWindow(line.id))
                << qPrintable(text) << " (" << line.id << ") is handed on, and nobody registered a handler";
        }
    }
    EXPECT_EQ(seen.size(), entries);
    for (const auto &exception : greyed) {
        const int id = exception.first;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [id](const MenuLine &l) { return l.id == id; }))
            << "an exception for an entry the menu does not have: " << id;
    }
}

} // namespace

// Guards the windows' menus against an entry without its handler: such an entry is silently greyed (taking
// the text box's Italic handler away failed no test), and an entry handed on to the Edit window with nothing
// registered there does nothing. Each window's menu is opened as the author opens it, in a state where the
// window's rule enables every entry: each entry is enabled, but for the ones the system leaves greyed.
TEST(WindowMenus, EveryEntryHasAHandlerAndIsEnabledByItsRule)
{
    MenusProgram p;
    for (const MenuCase &c : WindowCases()) {
        p.HoldComponent();
        const MenuTarget target = c.ready(p);
        ASSERT_TRUE(target.widget) << c.window;
        const QList<MenuEntrySeen> seen = RightClickEntries(target, QString::fromLatin1(c.window).replace(' ', '-'));
        CheckMenuAgainstTable(c.window, seen, c.lines, c.greyed, c.handedOn);
        QApplication::processEvents();
    }

    // Each component kind's menu, every kind that has one.
    std::set<CorvCommandTable::ComponentMenuKind> reached;
    for (const ComponentCase &c : kComponentCases) {
        p.HoldComponent();
        CComponentBase *component = p.Place(c.type, QString::fromLatin1(c.screen));
        ASSERT_TRUE(component) << c.kind;
        // The picture's Delete link is offered for a linked picture.
        if (auto *picture = dynamic_cast<CComponentImage *>(component))
            picture->SetLink(1, 1, QString(), 0, 0, 0, 0, 0);
        const CComponentMenu *menu = MenuOfType(c.type);
        ASSERT_TRUE(menu) << c.kind;
        reached.insert(menu->kind);
        QWidget *window = ComponentWidget(component);
        ASSERT_TRUE(window) << c.kind;
        const QList<MenuEntrySeen> seen = RightClickEntries(MenuTarget{window}, QString::fromLatin1(c.kind).replace(' ', '-'));
        // The kind's own entries go to the Edit window; Cut, Copy, Paste, restacking and Properties are the
        // window's own.
        CheckMenuAgainstTable(c.kind, seen, menu->Lines(), {}, [menu](int id) { return !menu->IsCommon(id); });
    }
    for (const CComponentWindowFactory::KindWindow &row : CComponentWindowFactory::Windows())
        if (row.menu) {
            EXPECT_TRUE(reached.count(row.menu->kind)) << "the menu of type " << row.type << " is not checked";
        }
}
