// Every command of the command table walked in the program as it starts: the application object makes the
// main window and its four windows, the test only opens a project, picks a screen and a component as the
// author would, then presses the command's menu entry or bar button and its keys. For each command it checks
// that the command is enabled where its rule says and greyed where it does not, and that pressing it does
// what it should: the right dialog opens, a popup drops down, or the model, the selection, the view or the
// saved settings change. An enabled command with nothing behind it fails.
//
// Each command's window is pictured in the build folder ("command-walk", or "command-walk-xvfb" on a virtual
// X display, a folder for each test) for a person to look at.
#include "AppFixture.h"
#include "PublishedScreen.h"
#include "WidgetDriving.h"

#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/ViewSwitcher.h"
#include "app/ui/FontComboBox.h"
#include "app/ui/MainFrame.h"
#include "app/ui/PublishFrmVw.h"
#include "app/ui/controls/ColourPopup.h"
#include "app/ui/controls/LineStylePopup.h"
#include "dialogs/ui/DlgQuestionTrueFalse.h"
#include "document/ComponentInsertion.h"
#include "document/CorvessaDoc.h"
#include "document/EditorHooks.h"
#include "document/UserSettingsStore.h"
#include "editor/ComponentCommands.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/PropertySheetView.h"
#include "editor/ui/RichEditCtrlEx.h"
#include "editor/ui/ScrollViewEx.h"
#include "editor/ui/WndTable.h"
#include "editor/ui/WndTextbox.h"
#include "model/ComponentFilledShape.h"
#include "model/ComponentImage.h"
#include "model/ComponentLine.h"
#include "model/ComponentRectangle.h"
#include "model/ComponentTable.h"
#include "model/ComponentTextbox.h"
#include "model/ComponentType.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/richtext/CharFormat.h"
#include "platform/richtext/ParaFormat.h"
#include "platform/richtext/RichText.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProgressDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QShortcut>

#include <functional>
#include <iostream>
#include <map>
#include <optional>

using namespace CorvCommand;

namespace {

// Where a command is walked: the visible window, the current screen and what is selected on it.
enum class Scene {
    settings,    // the Settings window shown, an ordinary screen current in the Edit window
    page,        // the Edit window on an ordinary screen, nothing selected
    textbox,     // a text box selected, its first word selected in it
    table,       // a table selected, the caret in its first cell
    picture,     // a picture selected
    rectangle,   // a rectangle selected
    line,        // a line selected
    audio,       // an audio component selected
    held,        // nothing selected, a copied picture held
    question,    // a true-or-false question screen current
    folder,      // a topic folder's screen current
    remediation, // a remediation screen current
    modified,    // an ordinary screen, the project changed since it was saved
};

// What pressing a command opened: the class names of the modal dialogs and popups that came up, in order.
struct Opened {
    QStringList windows;
    bool Has(const char *className) const { return windows.contains(QString::fromLatin1(className)); }
};

struct Walk;
using Effect = std::function<void(Walk &, const Opened &)>;

struct Entry {
    int id;
    Scene on;                // the command is enabled and does its work here
    std::optional<Scene> off; // and is greyed here
    Effect effect;
};

// The program with its real data over a course of an ordinary screen, a topic with a page, and a remediation
// screen, its window shown.
struct Walk {
    AppFixture f;
    std::unique_ptr<CCorvessaApp> app;
    QString project;
    QString picture;
    QStringList browsed;
    QString shots;
    int shotCount = 0;

    Walk()
    {
        f.CopyBuiltProgramData(true);
        project = f.WriteProject("courses/Walk.kvx",
                                 {{"1", "Page", pt_document}, {"2", "Topic", pt_folder}, {"2_1", "Lesson", pt_document},
                                  {"3", "Remediation", pt_remediation}},
                                 "Walk");
        picture = f.tree / "pictures/red.png";
        QDir().mkpath(f.tree / "pictures");
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(picture);
        app = f.Start({"corvessa", project});
        Frame()->resize(1280, 860);
        Frame()->show();
        Frame()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Frame(), kPatienceMs));
        app->PublishView()->Controller().SetOpeners([](const QString &) {},
                                                   [this](const QString &path) { browsed << path; });
        const bool onDisplay = QGuiApplication::platformName() != QLatin1String("offscreen");
        // One folder per test, so that one test's pictures do not wipe the other's.
        shots = QStringLiteral(CORV_BUILD_TEST_DIR) + (onDisplay ? "/command-walk-xvfb/" : "/command-walk/")
                + QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir(shots).removeRecursively();
        QDir().mkpath(shots);
    }

    // Every popup left open is closed; one that will not close fails rather than hangs the walk.
    static void ClosePopups()
    {
        for (int tries = 0; QApplication::activePopupWidget(); ++tries) {
            ASSERT_LT(tries, 10) << "a popup that does not close: "
                                 << QApplication::activePopupWidget()->metaObject()->className();
            QApplication::activePopupWidget()->close();
            QApplication::processEvents();
        }
    }

    CMainFrame *Frame() const { return app->MainFrame(); }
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
    CCorvPage *Current() const { return Edit()->GetCurrentPage(); }
    int Count(int type) const
    {
        int n = 0;
        if (CCorvPage *screen = Current())
            for (const auto &c : screen->GetComponentList())
                n += c->GetType() == type;
        return n;
    }
    CComponentBase *Selected() const { return Canvas()->GetSelectedComponent(); }
    CRichText *SelectedText() const
    {
        if (auto *box = dynamic_cast<CComponentTextbox *>(Selected()))
            return &box->GetRichText();
        return nullptr;
    }

    void Shot(const QString &name)
    {
        QApplication::processEvents();
        const QString file = QStringLiteral("%1/%2-%3.png").arg(shots).arg(++shotCount, 3, 10, QChar(u'0')).arg(name);
        Frame()->grab().save(file);
    }

    // The project opened afresh, the scene's screen made current and its component made and selected.
    void Make(Scene scene)
    {
        ClosePopups();
        Doc().SetModifiedFlag(false);
        ASSERT_TRUE(app->OpenDocumentFile(project)) << qPrintable(f.prompt.Texts().join(" | "));
        // The keys of the main window reach it only while it is the active window: the progress window of
        // the opening took that from it, and the author would click on the window.
        Frame()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Frame(), kPatienceMs));
        f.prompt.Clear();
        f.dialogs.asked.clear();
        browsed.clear();
        app->OnViewEdit();
        const QString title = scene == Scene::folder ? "Topic" : scene == Scene::remediation ? "Remediation" : "Page";
        Edit()->MakeCurrentScreen(Screen(title));
        QApplication::processEvents();
        ASSERT_EQ(Current(), Screen(title));
        switch (scene) {
        case Scene::textbox: SelectTextbox(); break;
        case Scene::table: SelectTable(); break;
        case Scene::picture: Select(InsertPicture()); break;
        case Scene::held:
            Canvas()->Copy(InsertPicture());
            Canvas()->SelectComponent(nullptr);
            break;
        case Scene::rectangle: Select(Insertion().InsertRectangle(CRect(100, 100, 300, 200))); break;
        case Scene::line: Select(Insertion().InsertLine(QPoint(100, 100), QPoint(300, 200))); break;
        case Scene::audio: {
            ComponentCommands::SMediaChoice audio;
            audio.filePath = f.tree / "pictures/sound.mp3";
            ComponentCommands::AddMedia(Doc(), Current(), audio, f.prompt);
            for (const auto &c : Current()->GetComponentList())
                if (c->GetType() == ct_audio)
                    Select(c.get());
            break;
        }
        case Scene::question: MakeQuestionScreen(); break;
        case Scene::modified: Doc().SetModifiedFlag(true); break;
        default: break;
        }
        if (scene == Scene::settings)
            app->OnViewSettings();
        f.prompt.Clear();
        Frame()->UpdateCommandStates();
        QApplication::processEvents();
    }

    std::unique_ptr<CScreenHooks> hooks;
    CComponentInsertion Insertion()
    {
        hooks = std::make_unique<CScreenHooks>(Current());
        return CComponentInsertion(Doc(), *hooks);
    }
    CComponentBase *InsertPicture() { return Insertion().InsertImage(picture, "red", 1, 0, 0); }
    void Select(CComponentBase *component)
    {
        ASSERT_TRUE(component);
        Canvas()->SelectComponent(component);
        QApplication::processEvents();
    }
    void SelectTextbox()
    {
        CComponentTextbox *box = Insertion().InsertTextBox();
        Select(box);
        auto *window = dynamic_cast<CWndTextbox *>(box->GetComponentWindow());
        ASSERT_TRUE(window) << "a text box without its editing window";
        window->Editor()->setFocus(Qt::OtherFocusReason);
        // "Click and add text.": the first word.
        window->Editor()->SetDocSelection(0, 5);
    }
    void SelectTable()
    {
        CComponentTable *table = Insertion().InsertTableAt(2, 2, CRect(100, 100, 500, 300));
        Select(table);
        auto *window = dynamic_cast<CWndTable *>(table->GetComponentWindow());
        ASSERT_TRUE(window) << "a table without its editing window";
        window->Cell(0)->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(window->Cell(0), "Cell");
        window->SetActiveCellFromFocus();
        window->Cell(0)->SetDocSelection(0, 4);
    }
    // A true-or-false question screen made through its own command and dialog.
    void MakeQuestionScreen()
    {
        bool answered = false;
        AnswerNextDialog<CDlgQuestionTrueFalse>(
            [](CDlgQuestionTrueFalse *dialog) {
                TypeInto(dialog->StatementBox(), "Gulls can swim.");
                ClickOk(dialog);
            },
            &answered);
        Frame()->OnCommand(InsertTrueFalse);
        ASSERT_TRUE(answered);
        ASSERT_TRUE(Current());
        ASSERT_EQ(Current()->GetPageType(), pt_question) << qPrintable(f.prompt.Texts().join(" | "));
    }

    QAction *Action(int id) const { return Frame()->Action(id); }
    bool Enabled(int id)
    {
        Frame()->UpdateCommandStates();
        if (id == FontName)
            return Frame()->FontNameCombo()->isEnabled();
        if (id == FontSize)
            return Frame()->FontSizeCombo()->isEnabled();
        QAction *action = Action(id);
        if (!action && PopupHolding(id))
            return Frame()->IsCommandEnabled(id);
        return action && action->isEnabled();
    }

    // The bar button whose popup menu is the only place of the command, or 0.
    static int PopupHolding(int id)
    {
        for (const int button : {AddScreenMenu, AddQuestionMenu, AddMediaMenu, EditGraphicMenu})
            if (const CorvCommandTable::PopupMenu *popup = CorvCommandTable::BarPopup(button))
                for (const CorvCommandTable::MenuLine &line : popup->lines)
                    if (line.id == id)
                        return button;
        return 0;
    }

    // Opens the bar popup under its button and chooses the command's entry in it, as the author does.
    void PressInPopup(int id)
    {
        QToolButton *button = Button(PopupHolding(id));
        ASSERT_TRUE(button) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << id;
        for (QAction *entry : menu->actions())
            if (entry->data().toInt() == id) {
                ASSERT_TRUE(entry->isEnabled()) << id;
                entry->trigger();
                return;
            }
        ADD_FAILURE() << id << " is not in its popup";
    }

    // The visible bar button of the command, or null.
    QToolButton *Button(int id) const
    {
        QAction *action = Action(id);
        for (QToolBar *bar : Frame()->findChildren<QToolBar *>())
            if (bar->isVisible() && action && bar->actions().contains(action))
                return qobject_cast<QToolButton *>(bar->widgetForAction(action));
        return nullptr;
    }
    bool InMenu(int id) const
    {
        QAction *action = Action(id);
        if (!action)
            return false;
        for (QObject *owner : action->associatedObjects())
            if (qobject_cast<QMenu *>(owner))
                return true;
        return false;
    }

    // Presses the command as the author does: its bar button with the mouse, else its menu entry. Modal
    // dialogs are pictured and closed as they come up; popups are left open for the effect to use.
    Opened Press(int id, const QString &name)
    {
        Opened opened;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            // A bar menu is noted and closed as the author would with Escape.
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                opened.windows << QStringLiteral("QMenu:") + menu->objectName();
                menu->close();
                return;
            }
            // The progress window of a long command is the program's own: cancelling it would stop the work.
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal->property("walked").toBool()
                || qobject_cast<QProgressDialog *>(modal))
                return;
            modal->setProperty("walked", true);
            opened.windows << QString::fromLatin1(modal->metaObject()->className());
            modal->grab().save(QStringLiteral("%1/%2-%3-dialog.png").arg(shots).arg(shotCount + 1, 3, 10, QChar(u'0')).arg(name));
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        watch.start(10);
        if (id == FontName || id == FontSize) {
            QComboBox *box = id == FontName ? static_cast<QComboBox *>(Frame()->FontNameCombo()) : Frame()->FontSizeCombo();
            // The author steps onto the entry with the arrow key: the box shows the entry above it first.
            const int entry = box->findText(id == FontName ? "Liberation Serif" : "20");
            EXPECT_GT(entry, 0);
            box->setCurrentIndex(entry - 1);
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, Qt::Key_Down);
        } else if (QToolButton *button = Button(id)) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (!Action(id) && PopupHolding(id)) {
            PressInPopup(id);
        } else {
            EXPECT_TRUE(InMenu(id)) << id << " has neither a bar button nor a menu entry";
            Action(id)->trigger();
        }
        QApplication::processEvents();
        if (QWidget *popup = QApplication::activePopupWidget())
            opened.windows << QString::fromLatin1(popup->metaObject()->className()) + ":" + popup->objectName();
        Shot(name);
        return opened;
    }

    // The scene of the entry, with what the command needs besides: a word typed to undo, the first import
    // done, an indent to take back, a question to cancel quitting with.
    void Prepare(int id, Scene scene)
    {
        Make(scene);
        if (id == EditUndo)
            QTest::keyClicks(QApplication::focusWidget(), "New ");
        // Later documents come in through the Edit window once the first import has run.
        if (id == NewDocument || id == ScreenPopupImportDocument)
            Doc().SetImportPending(0);
        if (id == DecreaseIndent)
            Frame()->OnCommand(IncreaseIndent);
        if (id == AppExit)
            f.prompt.Script({CPrompt::cancel});
    }

    // Presses each key of the command with the focus taken from every control, so the main window's keys
    // are the ones that answer; each must run the command.
    void PressKeys(int id, Scene scene)
    {
        QAction *action = Action(id);
        if (!action)
            return;
        for (const QKeySequence &keys : action->shortcuts()) {
            Prepare(id, scene);
            if (!Enabled(id)) {
                ADD_FAILURE() << "greyed before its key " << qPrintable(keys.toString());
                continue;
            }
            QSignalSpy ran(action, &QAction::triggered);
            QTimer closer;
            QObject::connect(&closer, &QTimer::timeout, [] {
                if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    dialog->reject();
            });
            closer.start(10);
            Frame()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(Frame(), kPatienceMs));
            // On a busy machine the window system may still be handing the focus back from the window the
            // last command showed: the keys go to the main window once it is the active one again.
            static_cast<void>(QTest::qWaitFor(
                [this] { return !QApplication::activeModalWidget() && QApplication::activeWindow() == Frame(); },
                kPatienceMs));
            Frame()->ModeBar()->setFocus(Qt::OtherFocusReason);
            // To the main window's own window: the window system hands the keys to the window in front.
            QTest::keySequence(Frame()->windowHandle(), keys);
            QApplication::processEvents();
            EXPECT_EQ(ran.count(), 1) << "key " << qPrintable(keys.toString()) << " of command " << id;
            ClosePopups();
            EXPECT_TRUE(Frame()->isVisible());
        }
    }
};

// Effects: what the author sees after pressing.
Effect DialogOf(const char *className)
{
    return [className](Walk &, const Opened &o) {
        EXPECT_TRUE(o.Has(className)) << "expected " << className << ", opened: " << qPrintable(o.windows.join(", "));
    };
}
Effect PopupMenu(const char *name)
{
    return [name](Walk &, const Opened &o) {
        EXPECT_TRUE(o.windows.contains(QStringLiteral("QMenu:") + name)) << qPrintable(o.windows.join(", "));
    };
}
Effect Asked(const char *question)
{
    return [question](Walk &w, const Opened &) {
        EXPECT_FALSE(w.f.dialogs.asked.filter(QString::fromLatin1(question)).isEmpty())
            << qPrintable(w.f.dialogs.asked.join(", "));
    };
}
Effect Told(const char *words)
{
    return [words](Walk &w, const Opened &) {
        EXPECT_FALSE(w.f.prompt.Texts().filter(QString::fromLatin1(words)).isEmpty())
            << qPrintable(w.f.prompt.Texts().join(" | "));
    };
}
Effect ViewIs(int index)
{
    return [index](Walk &w, const Opened &) { EXPECT_EQ(w.app->CurrentViewIndex(), index); };
}
// The Publish window shows, and the course is in its folder beside the project.
Effect Published(const char *folder, const char *file)
{
    return [folder, file](Walk &w, const Opened &) {
        EXPECT_EQ(w.app->CurrentViewIndex(), PublishViewIndex);
        const QString published = w.f.tree / QStringLiteral("courses/Walk Published files/%1/%2").arg(folder, file);
        EXPECT_TRUE(QFileInfo::exists(published))
            << qPrintable(published) << ": " << qPrintable(w.f.prompt.Texts().join(" | "));
    };
}
Effect Added(int type)
{
    return [type](Walk &w, const Opened &) {
        EXPECT_EQ(w.Count(type), 1) << "no component of type " << type << " on the screen";
        ASSERT_TRUE(w.Selected());
        EXPECT_EQ(w.Selected()->GetType(), type);
    };
}
Effect CharFormat(uint32_t effect)
{
    return [effect](Walk &w, const Opened &) {
        ASSERT_TRUE(w.SelectedText());
        EXPECT_TRUE(w.SelectedText()->GetCharFormatAt(1).Has(effect));
        EXPECT_FALSE(w.SelectedText()->GetCharFormatAt(8).Has(effect)) << "only the selection";
    };
}
Effect Alignment(int alignment)
{
    return [alignment](Walk &w, const Opened &) {
        ASSERT_TRUE(w.SelectedText());
        EXPECT_EQ(w.SelectedText()->GetParaFormatAt(1).alignment, alignment);
    };
}
// The bar or pane is hidden by the command and comes back when it is pressed again, so the commands walked
// after it find their buttons.
Effect HidesAndShows(int id, std::function<QWidget *(Walk &)> widget)
{
    return [id, widget](Walk &w, const Opened &) {
        EXPECT_TRUE(widget(w)->isHidden());
        w.Action(id)->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(widget(w)->isHidden()) << "pressed again, it comes back";
    };
}

// The Edit window's flag takes the value the command gave it and flips back when it is pressed again.
Effect Flips(int id, std::function<bool(Walk &)> flag, bool now)
{
    return [id, flag, now](Walk &w, const Opened &) {
        EXPECT_EQ(flag(w), now);
        w.Action(id)->trigger();
        EXPECT_EQ(flag(w), !now) << "pressed again, it flips back";
    };
}

// Picks the popup's highlighted box (the initial red) with the keyboard.
Effect ColourPicked(std::function<void(Walk &)> check)
{
    return [check](Walk &w, const Opened &o) {
        auto *popup = qobject_cast<CColourPopup *>(QApplication::activePopupWidget());
        ASSERT_TRUE(popup) << qPrintable(o.windows.join(", "));
        QTest::keyClick(popup, Qt::Key_Return);
        QApplication::processEvents();
        check(w);
    };
}

constexpr uint32_t kRed = 0x0000FF;

// Commands that are not walked, each with the reason the README gives: none, every command is reachable here.
const std::map<int, const char *> kLeftOut = {};

std::vector<Entry> Entries()
{
    using S = Scene;
    const auto setting = [](std::function<int(Walk &)> value, int expected) -> Effect {
        return [value, expected](Walk &w, const Opened &) { EXPECT_EQ(value(w), expected); };
    };
    std::vector<Entry> e = {
        // File
        {FileNew, S::page, {}, [](Walk &w, const Opened &) { EXPECT_TRUE(w.Doc().MainScreens().empty()); }},
        {FileOpen, S::page, {}, Asked("open|")},
        {FileSave, S::modified, {}, [](Walk &w, const Opened &) { EXPECT_FALSE(w.Doc().IsModified()); }},
        {FileSaveAs, S::page, {}, Asked("save|")},
        {PublishStandaloneMenu, S::page, {}, Published("Standalone", "index.htm")},
        {PublishLanMenu, S::page, {}, Published("Lan-based database", "index.htm")},
        {PublishWebMenu, S::page, {}, Published("Web-based database", "index.htm")},
        {PublishLmsMenu, S::page, {}, Published("LMS", "imsmanifest.xml")},
        {PublishSettings, S::page, {}, DialogOf("CDlgPublishSettings")},
        {GraphicsLibraryLocation, S::page, {}, Asked("folder|")},
        {PreviewUsingHtm, S::page, {}, setting([](Walk &w) { return w.Doc().Settings().PreviewUsingHTM; }, 1)},
        {PublishImagesAtStandardResolution, S::page, {}, [](Walk &w, const Opened &) {
             EXPECT_EQ(w.Doc().Settings().PublishImagesAtStandardResolution, 1);
             EXPECT_TRUE(w.Action(PublishImagesAtStandardResolution)->isChecked());
         }},
        {SaveSettingsAsDefault, S::page, {},
         [](Walk &w, const Opened &) { EXPECT_TRUE(CUserSettingsStore(w.f.AppData()).IsCustomised()); }},
        {ResetSettings, S::page, {},
         [](Walk &w, const Opened &) { EXPECT_FALSE(CUserSettingsStore(w.f.AppData()).IsCustomised()); }},
        {AutoBackupSettings, S::page, {}, DialogOf("CDlgAutoBackupSetting")},
        {AppExit, S::modified, {}, [](Walk &w, const Opened &) {
             EXPECT_FALSE(w.f.prompt.Texts().isEmpty()) << "quitting with changes asks first";
             EXPECT_TRUE(w.Frame()->isVisible()) << "the author cancelled";
         }},
        // Edit
        {EditUndo, S::textbox, S::picture, [](Walk &w, const Opened &) {
             EXPECT_EQ(w.SelectedText()->GetText().left(19), "Click and add text.");
         }},
        {EditCut, S::picture, S::page, [](Walk &w, const Opened &) {
             EXPECT_EQ(w.Count(ct_image), 0);
             EXPECT_TRUE(w.Edit()->HoldsCopiedComponent());
         }},
        {EditCopy, S::picture, S::page, [](Walk &w, const Opened &) { EXPECT_TRUE(w.Edit()->HoldsCopiedComponent()); }},
        {EditPaste, S::held, S::page, [](Walk &w, const Opened &) { EXPECT_EQ(w.Count(ct_image), 2); }},
        {EditFind, S::page, S::settings, DialogOf("CDlgSearchAndReplace")},
        // View
        {ViewTabBar, S::page, {},
         HidesAndShows(ViewTabBar, [](Walk &w) -> QWidget * { return w.Frame()->ModeBar(); })},
        {ViewStandardBar, S::page, {},
         HidesAndShows(ViewStandardBar, [](Walk &w) -> QWidget * { return w.Frame()->StandardBar(); })},
        {ViewFormattingBar, S::page, {},
         HidesAndShows(ViewFormattingBar, [](Walk &w) -> QWidget * { return w.Frame()->FormattingBar(); })},
        {ViewSorter, S::page, {},
         HidesAndShows(ViewSorter, [](Walk &w) -> QWidget * { return w.Edit()->Navigator(); })},
        {ViewEditBar, S::page, {},
         HidesAndShows(ViewEditBar, [](Walk &w) -> QWidget * { return w.Frame()->EditBar(); })},
        {ViewBackground, S::page, S::settings,
         Flips(ViewBackground, [](Walk &w) { return w.Edit()->ShowBackground(); }, true)},
        {ViewGrid, S::page, S::settings, Flips(ViewGrid, [](Walk &w) { return w.Edit()->ShowGrid(); }, true)},
        {ViewStatusBar, S::page, {},
         HidesAndShows(ViewStatusBar, [](Walk &w) -> QWidget * { return w.Frame()->statusBar(); })},
        // Insert
        {NewScreen, S::page, S::settings, DialogOf("CDlgAddScreen")},
        // Greyed in a project whose first import is still to come (the scene's own project).
        {NewDocument, S::page, S::page, DialogOf("CDlgImportNewDocument")},
        // The edit bar's screen popup runs the two under numbers of its own.
        {ScreenPopupNewScreen, S::page, S::settings, DialogOf("CDlgAddScreen")},
        {ScreenPopupImportDocument, S::page, S::page, DialogOf("CDlgImportNewDocument")},
        {InsertCompleteParagraph, S::page, S::remediation, DialogOf("CDlgQuestionCompleteParagraph")},
        {InsertFillBlanks, S::page, S::remediation, DialogOf("CDlgQuestionFillBlanks")},
        {InsertMatchPairs, S::page, S::remediation, DialogOf("CDlgQuestionMatchPairs")},
        {InsertMultipleChoice, S::page, S::remediation, DialogOf("CDlgQuestionMultipleChoice")},
        {InsertTrueFalse, S::page, S::remediation, DialogOf("CDlgQuestionTrueFalse")},
        {InsertPartIdentification, S::page, S::remediation, DialogOf("CDlgQuestionPartsIdentification")},
        {InsertFreeFormText, S::page, S::remediation, DialogOf("CDlgFreeFormText")},
        {InsertFlashQuestion, S::page, S::remediation, DialogOf("DlgAddFlashQuestion")},
        {InsertLikert, S::page, S::remediation, DialogOf("CDlgLikertQuestion")},
        {InsertLibraryItems, S::page, S::settings, [](Walk &w, const Opened &o) {
             EXPECT_TRUE(o.Has("CDlgInsertFromLibrary") || !w.f.dialogs.asked.isEmpty() || !w.f.prompt.Texts().isEmpty())
                 << qPrintable(o.windows.join(", "));
         }},
        {AddHtmlTextBox, S::page, S::remediation, Added(ct_html_editor)},
        // Tools
        {ToolsAddTable, S::page, S::remediation, DialogOf("CDlgInsertTable")},
        {MediaAudio, S::page, S::remediation, DialogOf("CDlgImportMedia")},
        {MediaVideo, S::page, S::remediation, DialogOf("CDlgImportMedia")},
        {MediaYouTube, S::page, S::remediation, DialogOf("DlgAddYouTube")},
        {MediaFlash, S::page, S::remediation, DialogOf("DlgAddFlash")},
        {MediaFlashVideo, S::page, S::remediation, DialogOf("CDlgFlashVideo")},
        {MediaAnimatedGif, S::page, S::remediation, DialogOf("CDlgImportMedia")},
        {MediaAcrobat, S::page, S::remediation, DialogOf("DlgAddPDF")},
        {RecordNarration, S::page, S::remediation, [](Walk &w, const Opened &o) {
             EXPECT_TRUE(!o.windows.isEmpty() || !w.f.prompt.Texts().isEmpty()) << "narration starts or says why not";
         }},
        {ToolsAddLink, S::textbox, S::rectangle, DialogOf("CDlgAddLink")},
        {AddGraphicFromFile, S::page, S::remediation, DialogOf("CDlgInsertImage")},
        {AddGraphicFromLibrary, S::page, S::remediation, DialogOf("CDlgInsertGraphicFromLib")},
        {ReplaceGraphicFromFile, S::picture, S::audio, DialogOf("CDlgUpdateImage")},
        {ReplaceGraphicFromLibrary, S::picture, S::audio, DialogOf("CDlgUpdateGraphicFromLib")},
        {ReplaceAltText, S::picture, S::audio, DialogOf("CDlgAltText")},
        {Keywords, S::picture, S::remediation, DialogOf("CDlgKeywords")},
        {KenBurnsEffect, S::picture, S::audio, DialogOf("CDlgKenBurnsEffect")},
        {AddFinalPerformanceScreens, S::page, {}, [](Walk &w, const Opened &) {
             bool assessment = false;
             for (const auto &s : w.Doc().MainScreens())
                 assessment = assessment || s->IsAssessmentPage();
             EXPECT_TRUE(assessment);
         }},
        {AddPopupsOnlyFolder, S::page, {}, [](Walk &w, const Opened &) { EXPECT_TRUE(w.Doc().GetPopupsFolder()); }},
        {AddGlossaryFolder, S::page, {}, [](Walk &w, const Opened &) { EXPECT_TRUE(w.Doc().GetGlossaryFolder()); }},
        {SaveToLibrary, S::page, S::settings, DialogOf("CDlgSaveToLibrary2")},
        {SpellProject, S::page, S::settings, [](Walk &w, const Opened &o) {
             EXPECT_TRUE(o.Has("CDlgSpelling") || !w.f.prompt.Texts().isEmpty()) << qPrintable(o.windows.join(", "));
         }},
        {SpellCurrentScreen, S::page, S::settings, [](Walk &w, const Opened &o) {
             EXPECT_TRUE(o.Has("CDlgSpelling") || !w.f.prompt.Texts().isEmpty()) << qPrintable(o.windows.join(", "));
         }},
        {LanguageAmerican, S::page, {}, setting([](Walk &w) { return w.Doc().Settings().DictionaryLanguage; }, LanguageAmerican)},
        {LanguageCanadian, S::page, {}, setting([](Walk &w) { return w.Doc().Settings().DictionaryLanguage; }, LanguageCanadian)},
        {LanguageUk, S::page, {}, setting([](Walk &w) { return w.Doc().Settings().DictionaryLanguage; }, LanguageUk)},
        {EditRemediation, S::remediation, S::page, DialogOf("CDlgRemediation")},
        // Views, Windows and Help
        {ModeSettings, S::page, {}, ViewIs(SettingsViewIndex)},
        {ModeImport, S::page, {}, ViewIs(ImportViewIndex)},
        {ModeEdit, S::settings, S::page, ViewIs(EditViewIndex)},
        {ModePublish, S::page, {}, ViewIs(PublishViewIndex)},
        {WindowSettings, S::page, S::settings, ViewIs(SettingsViewIndex)},
        {WindowImport, S::page, {}, ViewIs(ImportViewIndex)},
        {WindowEdit, S::settings, S::page, ViewIs(EditViewIndex)},
        {WindowPublish, S::page, {}, ViewIs(PublishViewIndex)},
        {WindowPreview, S::page, S::remediation,
         [](Walk &w, const Opened &) { EXPECT_EQ(w.browsed.size(), 1) << qPrintable(w.f.prompt.Texts().join(" | ")); }},
        {AppHelp, S::page, {}, Told("KVHelp.chm")},
        {AppAbout, S::page, {}, DialogOf("CAboutDlg")},
        // Buttons of the bars
        {AddTextBox, S::page, S::remediation, Added(ct_textbox)},
        {FontName, S::textbox, S::page, [](Walk &w, const Opened &) {
             EXPECT_EQ(w.SelectedText()->GetCharFormatAt(1).face, "Liberation Serif");
         }},
        {FontSize, S::textbox, S::page, [](Walk &w, const Opened &) {
             EXPECT_EQ(w.SelectedText()->GetCharFormatAt(1).height, 20 * 20);
         }},
        {Bold, S::textbox, S::picture, CharFormat(CFE_BOLD)},
        {Italic, S::textbox, S::picture, CharFormat(CFE_ITALIC)},
        {Underline, S::textbox, S::picture, CharFormat(CFE_UNDERLINE)},
        {Strikeout, S::textbox, S::picture, CharFormat(CFE_STRIKEOUT)},
        {TextColour, S::textbox, S::rectangle, ColourPicked([](Walk &w) {
             EXPECT_EQ(w.SelectedText()->GetCharFormatAt(1).colour, kRed);
         })},
        {Bulleting, S::textbox, S::picture,
         [](Walk &w, const Opened &) { EXPECT_NE(w.SelectedText()->GetParaFormatAt(1).numbering, 0); }},
        {Numbering, S::textbox, S::picture,
         [](Walk &w, const Opened &) { EXPECT_NE(w.SelectedText()->GetParaFormatAt(1).numbering, 0); }},
        {DecreaseIndent, S::textbox, S::picture, [](Walk &w, const Opened &) {
             // An indent already at the margin stays there: pressed after Increase it comes back.
             EXPECT_EQ(w.SelectedText()->GetParaFormatAt(1).startIndent, 0);
         }},
        {IncreaseIndent, S::textbox, S::picture,
         [](Walk &w, const Opened &) { EXPECT_GT(w.SelectedText()->GetParaFormatAt(1).startIndent, 0); }},
        {AlignLeft, S::textbox, S::picture, Alignment(PFA_LEFT)},
        {AlignCentre, S::textbox, S::picture, Alignment(PFA_CENTER)},
        {AlignRight, S::textbox, S::picture, Alignment(PFA_RIGHT)},
        {Justify, S::textbox, S::picture, Alignment(PFA_JUSTIFY)},
        {DrawLine, S::page, S::remediation, [](Walk &w, const Opened &) {
             EXPECT_TRUE(w.Canvas()->Model().IsDrawingArmed());
             EXPECT_TRUE(w.Action(DrawLine)->isChecked());
         }},
        {DrawRectangle, S::page, S::remediation, [](Walk &w, const Opened &) {
             EXPECT_TRUE(w.Canvas()->Model().IsDrawingArmed());
             EXPECT_TRUE(w.Action(DrawRectangle)->isChecked());
             EXPECT_FALSE(w.Action(DrawLine)->isChecked());
         }},
        {DrawCircle, S::page, S::remediation, [](Walk &w, const Opened &) {
             EXPECT_TRUE(w.Canvas()->Model().IsDrawingArmed());
             EXPECT_TRUE(w.Action(DrawCircle)->isChecked());
         }},
        {FillColour, S::rectangle, S::line, ColourPicked([](Walk &w) {
             auto *shape = dynamic_cast<CComponentFilledShape *>(w.Selected());
             ASSERT_TRUE(shape);
             EXPECT_EQ(shape->IsFilled(), 1);
             EXPECT_EQ(shape->GetFillColor(), kRed);
             EXPECT_EQ(w.Current()->GetModified(), 1);
         })},
        {LineColour, S::rectangle, S::picture, ColourPicked([](Walk &w) {
             auto *shape = dynamic_cast<CComponentFilledShape *>(w.Selected());
             ASSERT_TRUE(shape);
             EXPECT_EQ(shape->GetOutlineColor(), kRed);
         })},
        {LineStyle, S::line, S::textbox, [](Walk &w, const Opened &o) {
             auto *popup = qobject_cast<CLineStylePopup *>(QApplication::activePopupWidget());
             ASSERT_TRUE(popup) << qPrintable(o.windows.join(", "));
             QTest::keyClick(popup, Qt::Key_Down);
             QTest::keyClick(popup, Qt::Key_Down);
             QTest::keyClick(popup, Qt::Key_Return);
             QApplication::processEvents();
             auto *line = dynamic_cast<CComponentLine *>(w.Selected());
             ASSERT_TRUE(line);
             EXPECT_EQ(line->GetWidth(), 3);
             EXPECT_TRUE(w.Doc().IsModified());
         }},
        {AddScreenMenu, S::page, {}, PopupMenu("AddScreenMenu")},
        {AddQuestionMenu, S::page, S::remediation, PopupMenu("AddQuestionMenu")},
        {EditQuestion, S::question, S::page, DialogOf("CDlgQuestionTrueFalse")},
        {AddTable, S::page, S::remediation, DialogOf("CDlgInsertTable")},
        {AddMediaMenu, S::page, S::remediation, PopupMenu("AddMediaMenu")},
        {EditGraphicMenu, S::page, S::remediation, PopupMenu("EditGraphicMenu")},
        {AddLink, S::textbox, S::rectangle, DialogOf("CDlgAddLink")},
        {PreviewScreen, S::page, S::remediation,
         [](Walk &w, const Opened &) { EXPECT_EQ(w.browsed.size(), 1) << qPrintable(w.f.prompt.Texts().join(" | ")); }},
    };
    return e;
}

} // namespace

// Guards the running program against commands that are greyed where they should work, or enabled with
// nothing behind them, and the table against a command without its rule or its handler: every command of
// the table is walked, or left out with the README's reason.
TEST(CommandWalk, EveryCommandWorksWhereItsRuleEnablesIt)
{
    Walk w;
    const std::vector<Entry> entries = Entries();
    std::map<int, const Entry *> byId;
    for (const Entry &entry : entries)
        byId[entry.id] = &entry;
    int walked = 0;
    for (const CorvCommandTable::Command &command : CorvCommandTable::Commands()) {
        // Its row names its one rule and who carries it out, and the handler registered for it is the one of
        // the owner its row names.
        EXPECT_NE(command.enabled, CorvCommandTable::Rule::none) << "command " << command.id << " has no rule";
        EXPECT_NE(command.by, CorvCommandTable::Handler::none) << "command " << command.id << " has no handler";
        const CorvCommandTable::Registered *handler = CorvCommandTable::HandlerOf(command.id);
        EXPECT_TRUE(handler && handler->owner == command.by) << "command " << command.id;
        if (kLeftOut.count(command.id))
            continue;
        ASSERT_TRUE(byId.count(command.id)) << "command " << command.id << " is neither walked nor left out";
        const Entry &entry = *byId[command.id];
        SCOPED_TRACE(testing::Message() << "command " << command.id << " " << (command.text ? command.text : command.tip));
        if (entry.off) {
            w.Make(*entry.off);
            EXPECT_FALSE(w.Enabled(command.id)) << "enabled where its rule greys it";
        }
        w.Prepare(command.id, entry.on);
        if (!w.Enabled(command.id)) {
            ADD_FAILURE() << "greyed where its rule enables it";
            continue;
        }
        const Opened opened = w.Press(command.id, QString::number(command.id));
        entry.effect(w, opened);
        ++walked;
        w.PressKeys(command.id, entry.on);
    }
    std::cout << "[ walked   ] " << walked << " commands, " << kLeftOut.size() << " left out" << std::endl;
    EXPECT_EQ(walked + int(kLeftOut.size()), int(CorvCommandTable::Commands().size()));
}

namespace {

// A drag on an empty part of the canvas, as the drawing tools take it.
void DragOnCanvas(CScrollViewEx *canvas, const QPoint &from, const QPoint &to)
{
    QWidget *page = canvas->Page();
    QTest::mousePress(page, Qt::LeftButton, {}, from);
    QTest::mouseMove(page, (from + to) / 2);
    QTest::mouseMove(page, to);
    QWidget *grabber = QWidget::mouseGrabber();
    QWidget *target = grabber ? grabber : page;
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(page, to));
    QApplication::processEvents();
}

template <class Kind>
Kind *OnlyOf(CCorvPage *screen, int type)
{
    Kind *found = nullptr;
    for (const auto &c : screen->GetComponentList())
        if (c->GetType() == type) {
            EXPECT_EQ(found, nullptr) << "more than one of type " << type;
            found = dynamic_cast<Kind *>(c.get());
        }
    return found;
}

} // namespace

// Guards the formatting and drawing commands end to end: what the author does with the bars' buttons and the
// popups (a word coloured, a rectangle filled, a line's width, a text box and an HTML text box added, a text
// box cut and pasted) is in the saved project, survives reopening it, and is what the published screen shows
// in the browser.
TEST(CommandWalk, FormattingAndDrawingReachTheSavedProjectAndThePublishedPage)
{
    Walk w;
    w.Make(Scene::page);
    CCorvPage *screen = w.Current();

    // A text box from the formatting bar, its first word coloured red through the Text color popup.
    QTest::mouseClick(w.Button(AddTextBox), Qt::LeftButton);
    auto *box = dynamic_cast<CComponentTextbox *>(w.Selected());
    ASSERT_TRUE(box);
    auto *boxWindow = dynamic_cast<CWndTextbox *>(box->GetComponentWindow());
    ASSERT_TRUE(boxWindow);
    boxWindow->Editor()->setFocus(Qt::OtherFocusReason);
    boxWindow->Editor()->selectAll();
    QTest::keyClicks(boxWindow->Editor(), "Fire doors stay shut");
    boxWindow->Editor()->SetDocSelection(0, 4);
    w.Frame()->UpdateCommandStates();
    QTest::mouseClick(w.Button(TextColour), Qt::LeftButton);
    auto *colours = qobject_cast<CColourPopup *>(QApplication::activePopupWidget());
    ASSERT_TRUE(colours);
    QTest::keyClick(colours, Qt::Key_Return);
    EXPECT_EQ(box->GetRichText().GetCharFormatAt(1).colour, kRed);
    EXPECT_NE(box->GetRichText().GetCharFormatAt(6).colour, kRed);
    // Ctrl+B in the box makes the selected word bold, as the bar's button does.
    boxWindow->Editor()->setFocus(Qt::OtherFocusReason);
    boxWindow->Editor()->SetDocSelection(5, 10);
    QTest::keyClick(boxWindow->Editor(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(box->GetRichText().GetCharFormatAt(6).Has(CFE_BOLD));
    EXPECT_FALSE(box->GetRichText().GetCharFormatAt(1).Has(CFE_BOLD));
    w.Shot("word-coloured");

    // The text box cut and pasted back through the Edit menu: one text box with the same text.
    w.Canvas()->SelectComponent(box);
    w.Frame()->UpdateCommandStates();
    ASSERT_TRUE(w.Action(EditCut)->isEnabled());
    w.Action(EditCut)->trigger();
    EXPECT_EQ(w.Count(ct_textbox), 0);
    w.Frame()->UpdateCommandStates();
    ASSERT_TRUE(w.Action(EditPaste)->isEnabled());
    w.Action(EditPaste)->trigger();
    ASSERT_EQ(w.Count(ct_textbox), 1);
    box = OnlyOf<CComponentTextbox>(screen, ct_textbox);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->GetRichText().GetText().startsWith("Fire doors stay shut"));

    // An HTML text box from the Insert menu.
    w.Frame()->UpdateCommandStates();
    ASSERT_TRUE(w.InMenu(AddHtmlTextBox));
    w.Action(AddHtmlTextBox)->trigger();
    EXPECT_EQ(w.Count(ct_html_editor), 1);

    // A rectangle drawn with its tool, then filled red; the tool's button comes up after one shape.
    QTest::mouseClick(w.Button(DrawRectangle), Qt::LeftButton);
    EXPECT_TRUE(w.Action(DrawRectangle)->isChecked());
    DragOnCanvas(w.Canvas(), QPoint(600, 300), QPoint(800, 420));
    auto *rectangle = OnlyOf<CComponentRectangle>(screen, ct_rectangle);
    ASSERT_TRUE(rectangle);
    EXPECT_FALSE(w.Action(DrawRectangle)->isChecked());
    w.Canvas()->SelectComponent(rectangle);
    w.Frame()->UpdateCommandStates();
    QTest::mouseClick(w.Button(FillColour), Qt::LeftButton);
    colours = qobject_cast<CColourPopup *>(QApplication::activePopupWidget());
    ASSERT_TRUE(colours);
    QTest::keyClick(colours, Qt::Key_Return);
    EXPECT_EQ(rectangle->IsFilled(), 1);
    EXPECT_EQ(rectangle->GetFillColor(), kRed);

    // A line drawn with its tool, three points wide through the Line Style popup.
    QTest::mouseClick(w.Button(DrawLine), Qt::LeftButton);
    DragOnCanvas(w.Canvas(), QPoint(600, 480), QPoint(900, 520));
    auto *line = OnlyOf<CComponentLine>(screen, ct_line);
    ASSERT_TRUE(line);
    w.Canvas()->SelectComponent(line);
    w.Frame()->UpdateCommandStates();
    QTest::mouseClick(w.Button(LineStyle), Qt::LeftButton);
    auto *widths = qobject_cast<CLineStylePopup *>(QApplication::activePopupWidget());
    ASSERT_TRUE(widths);
    QTest::keyClick(widths, Qt::Key_Down);
    QTest::keyClick(widths, Qt::Key_Down);
    QTest::keyClick(widths, Qt::Key_Return);
    EXPECT_EQ(line->GetWidth(), 3);
    w.Shot("shapes-styled");

    // Saved, opened again: everything is there.
    ASSERT_TRUE(w.app->OnFileSave()) << qPrintable(w.f.prompt.Texts().join(" | "));
    ASSERT_TRUE(w.app->OpenDocumentFile(w.project)) << qPrintable(w.f.prompt.Texts().join(" | "));
    screen = w.Screen("Page");
    ASSERT_TRUE(screen);
    box = OnlyOf<CComponentTextbox>(screen, ct_textbox);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetRichText().GetCharFormatAt(1).colour, kRed);
    EXPECT_TRUE(box->GetRichText().GetCharFormatAt(6).Has(CFE_BOLD));
    EXPECT_TRUE(OnlyOf<CComponentBase>(screen, ct_html_editor));
    rectangle = OnlyOf<CComponentRectangle>(screen, ct_rectangle);
    ASSERT_TRUE(rectangle);
    EXPECT_EQ(std::make_pair(rectangle->IsFilled(), rectangle->GetFillColor()), std::make_pair(1, kRed));
    line = OnlyOf<CComponentLine>(screen, ct_line);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetWidth(), 3);

    // Published, and seen as the learner's browser shows it.
    w.f.prompt.Clear();
    w.Doc().MutableSettings().WarnInteractTooLow = 0;
    w.app->OnViewPublish();
    QTest::mouseClick(w.app->PublishView()->Button(CPublishFrmVw::Standalone), Qt::LeftButton);
    const QString standalone = w.f.tree / "courses/Walk Published files/Standalone";
    ASSERT_TRUE(QFileInfo::exists(standalone + "/index.htm")) << qPrintable(w.f.prompt.Texts().join(" | "));
    QString output;
    const std::optional<QJsonObject> shown =
        PublishedScreen(standalone, w.shots + "/published-edits.png", output);
    if (!shown)
        GTEST_SKIP() << qPrintable(output);
    EXPECT_TRUE(shown->value("text").toString().contains("Fire doors stay shut")) << qPrintable(output);
    EXPECT_TRUE(shown->value("coloured").toObject().value("rgb(255, 0, 0)").toArray().contains(QJsonValue("Fire")))
        << qPrintable(output);
    bool filled = false, wide = false;
    for (const QJsonValue &shape : shown->value("shapes").toArray()) {
        const QJsonObject s = shape.toObject();
        filled = filled || (s.value("tag").toString() == "rect" && s.value("fill").toString().toLower() == "#ff0000");
        wide = wide || (s.value("tag").toString() == "line" && s.value("strokeWidth").toString() == "3");
    }
    EXPECT_TRUE(filled) << qPrintable(output);
    EXPECT_TRUE(wide) << qPrintable(output);
}
