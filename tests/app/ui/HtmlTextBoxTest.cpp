// The HTML text box as an author meets it in the program: inserted from the Insert menu, typed into in
// place, made into a list from the formatting bar, its TEXTBOX menu on a right click, the Edit menu's text
// commands, and what the saved project keeps of it. The pictures stay in the build folder ("html-text-box").
#include "AppFixture.h"
#include "WidgetDriving.h"

#include "app/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "app/ui/PublishFrmVw.h"
#include "document/CorvessaDoc.h"
#include "editor/ComponentCommands.h"
#include "editor/HtmlBoxQuestion.h"
#include "editor/ui/DragDropListCtrl.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/HtmlEditCtrl.h"
#include "editor/ui/ScrollViewEx.h"
#include "editor/ui/WndHTMLEditor.h"
#include "model/ComponentHTMLEditor.h"
#include "model/ComponentTextbox.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/ui/MessageBoxPrompt.h"
#include "support/AsCommand.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

using namespace CorvCommand;

// The paragraphs of the HTML as a reader of HTML lays them out: a bulleted item begins with "* ", a numbered
// one with "1. ".
QStringList Paragraphs(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString mark;
        if (const QTextList *list = block.textList())
            mark = list->format().style() == QTextListFormat::ListDisc      ? QStringLiteral("* ")
                   : list->format().style() == QTextListFormat::ListDecimal ? QStringLiteral("1. ")
                                                                             : QStringLiteral("? ");
        paragraphs << mark + block.text();
    }
    return paragraphs;
}

struct SavedBox {
    QString html;
    CRect bounds;
};

// The program over a course of one content screen, its window shown, the Edit window current.
struct HtmlSession {
    AppFixture f;
    std::unique_ptr<CCorvessaApp> app;
    QString path;
    QString shots = ShotFolder(QStringLiteral("html-text-box"));

    // fill puts components on the project's first screen before the program opens it.
    explicit HtmlSession(const std::function<void(CCorvPage &)> &fill = {})
    {
        path = f.WriteProject("courses/Notes.kvx", {{"1", "Notes", pt_document}, {"2", "More", pt_document}}, "Notes");
        if (fill) {
            CCorvContext context;
            context.prompt = &f.prompt;
            CCorvessaDoc doc(context);
            EXPECT_TRUE(AsCommand::Open(doc, path).Ok());
            fill(*doc.MainScreens()[0]);
            EXPECT_TRUE(AsCommand::Save(doc, path).Ok());
        }
        app = f.Start({"corvessa", path});
        Frame()->resize(1280, 860);
        Frame()->show();
        Frame()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Frame(), kPatienceMs));
        app->OnViewEdit();
        QApplication::processEvents();
    }
    CMainFrame *Frame() const { return app->MainFrame(); }
    CCorvessaDoc &Doc() const { return *app->Document(); }
    CScrollViewEx *Canvas() const { return app->EditView()->Canvas(); }
    // A click on the thumbnail of the screen at the index.
    void ClickThumbnail(int index)
    {
        CDragDropListCtrl *thumbs = app->EditView()->ThumbnailList();
        QTest::mouseClick(thumbs->viewport(), Qt::LeftButton, {},
                          thumbs->visualRect(thumbs->model()->index(index, 0)).center());
        QApplication::processEvents();
    }
    CComponentBase *Selected() const { return Canvas()->GetSelectedComponent(); }
    bool Enabled(int id)
    {
        Frame()->UpdateCommandStates();
        QAction *action = Frame()->Action(id);
        return action && action->isEnabled();
    }
    // A command of the menus or bars, as the author chooses it.
    void Run(int id)
    {
        ASSERT_TRUE(Enabled(id)) << "greyed: " << id;
        Frame()->Action(id)->trigger();
        QApplication::processEvents();
    }
    template <class Kind>
    Kind *First(int type) const
    {
        for (const auto &c : app->EditView()->GetCurrentPage()->GetComponentList())
            if (c->GetType() == type)
                return static_cast<Kind *>(c.get());
        return nullptr;
    }
    static CWndHTMLEditor *WindowOf(CComponentBase *component)
    {
        return component ? dynamic_cast<CWndHTMLEditor *>(component->GetComponentWindow()) : nullptr;
    }
    // An empty spot of the canvas: nothing is selected after it.
    void ClickEmptyCanvas() { QTest::mouseClick(Canvas()->Page(), Qt::LeftButton, {}, QPoint(980, 540)); }
    // What the author's pointer reaches at a point of the canvas: the deepest window there, or the page.
    QWidget *Under(const QPoint &point, QPoint &local) const
    {
        QWidget *page = Canvas()->Page();
        QWidget *target = page->childAt(point);
        if (!target || target == Canvas()->Overlay())
            target = page;
        local = target->mapFrom(page, point);
        return target;
    }
    // A press at a canvas point, moves in steps to another and the release there. Until the release they go
    // where the press went, or to a tracker's page that took the mouse meanwhile.
    void Drag(const QPoint &from, const QPoint &to, int steps)
    {
        QPoint local;
        QWidget *pressed = Under(from, local);
        QTest::mousePress(pressed, Qt::LeftButton, {}, local);
        const auto holder = [pressed] { return QWidget::mouseGrabber() ? QWidget::mouseGrabber() : pressed; };
        QWidget *page = Canvas()->Page();
        for (int step = 1; step <= steps; ++step) {
            QWidget *target = holder();
            QTest::mouseMove(target, target->mapFrom(page, from + (to - from) * step / steps));
        }
        QWidget *target = holder();
        QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(page, to));
        QApplication::processEvents();
    }
    void Shot(const QString &name)
    {
        QApplication::processEvents();
        SaveShot(Frame(), shots + "/" + name + ".png");
    }
    // The project opened again from its file, the Edit window current.
    void Reopen()
    {
        ASSERT_TRUE(app->OpenDocumentFile(path));
        app->OnViewEdit();
        QApplication::processEvents();
    }
    // The author clicks the box to select it and types into it (from its start where asked); the question a
    // key may ask is answered as given, and the questions asked meanwhile are in f.prompt.
    void TypeInto(CComponentHTMLEditor *html, const char *keys, CPrompt::Answer answer, bool fromStart = false)
    {
        CWndHTMLEditor *window = WindowOf(html);
        ASSERT_TRUE(window);
        f.prompt.Clear();
        f.prompt.Script({answer});
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(60, 14));
        ASSERT_EQ(Selected(), html);
        if (fromStart)
            QTest::keyClick(window->Editor(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(window->Editor(), keys);
    }
    // The box left and the project saved: its HTML text box as the file holds it.
    std::optional<SavedBox> SaveAndRead()
    {
        ClickEmptyCanvas();
        Run(FileSave);
        return SavedHtmlBox();
    }
    // The first screen's HTML text box as the saved project holds it, read by a document of its own.
    std::optional<SavedBox> SavedHtmlBox()
    {
        CCorvContext context;
        context.prompt = &f.prompt;
        CCorvessaDoc reread(context);
        if (!AsCommand::Open(reread, path).Ok() || reread.MainScreens().empty())
            return std::nullopt;
        for (const auto &c : reread.MainScreens()[0]->GetComponentList())
            if (c->GetType() == ct_html_editor) {
                const auto *box = static_cast<const CComponentHTMLEditor *>(c.get());
                return SavedBox{box->GetHtml(), box->GetBounds()};
            }
        return std::nullopt;
    }
    // A right click on the widget; the menu that opens is read (and pictured), the entry named chosen.
    QStringList RightClick(QWidget *widget, const QPoint &at, const QString &choose, const QString &shot = {},
                           const QString &menuName = QStringLiteral("TEXTBOX"))
    {
        const ContextMenuSeen seen =
            RightClickAndChoose(widget, at, choose, shot.isEmpty() ? QString() : shots + "/" + shot + ".png");
        QApplication::processEvents(); // the canvas's commands run once the menu has returned
        EXPECT_EQ(seen.name, menuName);
        return seen.entries;
    }
};

// The pixels in which two pictures of the same size differ.
int DifferingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// Puts an HTML text box holding the HTML on the screen, where a new box stands.
void AddHtmlBox(CCorvPage &screen, const QString &html)
{
    auto box = std::make_unique<CComponentHTMLEditor>();
    box->SetBounds(CRect(36, 32, 520, 332), false);
    box->SetFileName(QStringLiteral("tb1.rtf"));
    box->SetHtml(html);
    ASSERT_TRUE(screen.AddComponent(std::move(box)).Ok());
}

// The tables at the top of the document, as rows x columns.
QList<QSize> Tables(const QTextDocument &document)
{
    QList<QSize> tables;
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            tables << QSize(table->columns(), table->rows());
    return tables;
}

QList<QSize> Tables(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return Tables(document);
}

// The pictures the document holds.
int Pictures(const QTextDocument &document)
{
    int pictures = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            pictures += fragment.fragment().charFormat().isImageFormat() ? fragment.fragment().length() : 0;
    return pictures;
}

// A table of rows x columns cells "R<row>C<column>", and "END" after it.
QString PlainTable(int rows, int columns)
{
    QString html = QStringLiteral("<table border=\"1\">\n");
    for (int row = 0; row < rows; ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < columns; ++column)
            html += QStringLiteral("<td>R%1C%2</td>").arg(row).arg(column);
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table><p>END</p>");
}

} // namespace

// Guards the HTML text box holding what the author types: one click into it puts the caret there, the typed
// lines and the bulleted item made from the formatting bar go back to the component when another component
// is selected, the saved record holds them, and the project opened again shows them in the box.
TEST(HtmlTextBox, TypedLinesAndListAreSavedAndShownAgain)
{
    HtmlSession s;
    s.Run(AddTextBox);
    auto *textbox = s.First<CComponentTextbox>(ct_textbox);
    ASSERT_TRUE(textbox);
    s.Canvas()->PlaceSelection(QRect(560, 330, 400, 150)); // dragged aside
    s.Run(AddHtmlTextBox);
    auto *html = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(html);
    EXPECT_EQ(html->GetHtml(), QStringLiteral("Click here to add text"));
    EXPECT_EQ(html->GetBounds(), CRect(36, 32, 520, 332));
    CWndHTMLEditor *window = HtmlSession::WindowOf(html);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Editor()->toPlainText(), QStringLiteral("Click here to add text"));

    s.ClickEmptyCanvas();
    ASSERT_EQ(s.Selected(), nullptr);
    EXPECT_FALSE(window->Editor()->isVisible()) << "out of design mode while not selected";
    EXPECT_FALSE(s.Enabled(Bulleting));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(60, 14));
    ASSERT_EQ(s.Selected(), html);
    CHtmlEditCtrl *editor = window->Editor();
    ASSERT_TRUE(editor->isVisible() && editor->IsDesignMode());
    EXPECT_TRUE(editor->hasFocus()) << "the click that selected the box leaves the caret in it";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "Fire exits");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "Use the stairs");
    EXPECT_FALSE(s.Enabled(Bold)) << "the HTML text has no bold command";
    s.Run(Bulleting);
    EXPECT_EQ(Paragraphs(editor->GetDocumentHtml()), (QStringList{"Fire exits", "* Use the stairs"}));
    EXPECT_TRUE(s.Doc().IsModified());
    s.Shot("1-typed-and-bulleted");
    const QImage edited = window->grab().toImage();

    QTest::mouseClick(dynamic_cast<QWidget *>(textbox->GetComponentWindow()), Qt::LeftButton, {}, QPoint(30, 30));
    ASSERT_EQ(s.Selected(), textbox);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Paragraphs(html->GetHtml()), (QStringList{"Fire exits", "* Use the stairs"}));
    s.Shot("2-another-component-selected");
    // Not edited, the box is painted as its picture in the thumbnails has it: as the editor showed it.
    const QImage painted = window->grab().toImage();
    EXPECT_LT(DifferingPixels(edited, painted), edited.width() * edited.height() / 100)
        << "the canvas's picture of the box differs from its editor";

    s.Run(FileSave);
    EXPECT_FALSE(s.Doc().IsModified());
    const std::optional<SavedBox> saved = s.SavedHtmlBox();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->html.contains(QStringLiteral("<ul")));
    EXPECT_EQ(Paragraphs(saved->html), (QStringList{"Fire exits", "* Use the stairs"}));
    EXPECT_EQ(saved->bounds, CRect(36, 32, 520, 332));

    // The program opens the project again: the box shows the text and the list.
    ASSERT_NO_FATAL_FAILURE(s.Reopen());
    auto *again = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(again);
    CWndHTMLEditor *shown = HtmlSession::WindowOf(again);
    ASSERT_TRUE(shown);
    EXPECT_EQ(Paragraphs(shown->Editor()->GetDocumentHtml()), (QStringList{"Fire exits", "* Use the stairs"}));
    s.Shot("3-reopened");
    EXPECT_EQ(DifferingPixels(shown->grab().toImage(), painted), 0) << "the reopened box looks as it was left";

    // Editing also ends when another screen is shown, and the project saved while the box is still being
    // edited holds what was typed last.
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(60, 14));
    ASSERT_EQ(s.Selected(), again);
    QTest::keyClick(shown->Editor(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(shown->Editor(), "Level 2: ");
    s.ClickThumbnail(1);
    EXPECT_EQ(Paragraphs(again->GetHtml()), (QStringList{"Level 2: Fire exits", "* Use the stairs"}));
    s.ClickThumbnail(0);
    again = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(again);
    shown = HtmlSession::WindowOf(again);
    ASSERT_TRUE(shown);
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(60, 14));
    ASSERT_EQ(s.Selected(), again);
    QTest::keyClick(shown->Editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(shown->Editor(), Qt::Key_Return);
    QTest::keyClicks(shown->Editor(), "Not the lift");
    s.Run(FileSave);
    ASSERT_EQ(s.Selected(), again) << "saving leaves the box selected";
    const std::optional<SavedBox> last = s.SavedHtmlBox();
    ASSERT_TRUE(last);
    EXPECT_EQ(Paragraphs(last->html), (QStringList{"Level 2: Fire exits", "* Use the stairs", "* Not the lift"}));
}

// Guards the TEXTBOX menu of the HTML text box and its commands: a right click selects the box and opens the
// menu with the entries the box can carry out (the others greyed); Paste Text and Copy Text move text through
// the clipboard; Send to back restacks the box; Copy Textbox puts a copy of the box on the component
// clipboard. The Edit menu's Undo, Copy and Paste and the bar's Numbering act on the box's text.
TEST(HtmlTextBox, MenusAndCommandsActOnTheBox)
{
    HtmlSession s;
    s.Run(AddTextBox);
    s.Canvas()->PlaceSelection(QRect(560, 330, 400, 150));
    s.Run(AddHtmlTextBox);
    auto *html = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(html);
    CWndHTMLEditor *window = HtmlSession::WindowOf(html);
    ASSERT_TRUE(window);
    CHtmlEditCtrl *editor = window->Editor();
    s.ClickEmptyCanvas();
    QApplication::clipboard()->setText(QStringLiteral("Pasted words. "));

    const QStringList entries = s.RightClick(window, QPoint(100, 100), "Pa&ste Text", "4-textbox-menu");
    EXPECT_EQ(s.Selected(), html) << "the right click selects the box";
    EXPECT_EQ(entries,
              (QStringList{"Cu&t Textbox", "&Copy Textbox", "&Paste Textbox", "Cut T&ext (greyed)",
                           "Copy Te&xt (greyed)", "Pa&ste Text", "&Font... (greyed)", "&Bold (greyed)",
                           "&Italic (greyed)", "&Underline (greyed)", "&Strikeout (greyed)", "Bu&llet",
                           "Left align (greyed)", "Centre (greyed)", "Right align (greyed)", "Justify (greyed)",
                           "De&crease Indent (greyed)", "I&ncrease Indent (greyed)", "Left to right (greyed)",
                           "Right to left (greyed)", "&Delete Link (greyed)", "B&ring to top", "Send to bac&k",
                           "Properties... (greyed)"}));
    EXPECT_TRUE(editor->toPlainText().startsWith(QStringLiteral("Pasted words. "))) << qPrintable(editor->toPlainText());

    // Copy Text from the menu of the control itself, over its selection.
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->clear();
    s.RightClick(editor->viewport(), QPoint(40, 12), "Copy Te&xt");
    EXPECT_EQ(QApplication::clipboard()->text(), editor->textCursor().selectedText());
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("Click here to add text")));

    s.RightClick(window, QPoint(100, 100), "Send to bac&k");
    EXPECT_EQ(s.app->EditView()->GetCurrentPage()->GetComponent(0), html);

    // The Edit menu and the bar, with the box selected; typing in it changes the project.
    ASSERT_EQ(s.Selected(), html);
    s.Run(FileSave);
    ASSERT_FALSE(s.Doc().IsModified());
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, " Typed");
    EXPECT_TRUE(s.Doc().IsModified());
    ASSERT_TRUE(editor->toPlainText().endsWith(QStringLiteral(" Typed")));
    s.Run(EditUndo);
    EXPECT_FALSE(editor->toPlainText().endsWith(QStringLiteral(" Typed")));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    s.Run(EditCopy);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("Pasted words.")));
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    s.Run(EditPaste);
    s.Run(Numbering);
    const QStringList paragraphs = Paragraphs(editor->GetDocumentHtml());
    ASSERT_EQ(paragraphs.size(), 2);
    EXPECT_TRUE(paragraphs[1].startsWith(QStringLiteral("1. Pasted words."))) << qPrintable(paragraphs.join(" | "));
    s.Shot("5-numbered");

    // Copy Textbox puts a copy of the box on the component clipboard, which Paste then puts on the screen
    // before any text (as a picture's copy would be).
    s.RightClick(window, QPoint(100, 100), "&Copy Textbox");
    const auto *held = dynamic_cast<const CComponentHTMLEditor *>(s.Canvas()->Clipboard().GetComponent());
    ASSERT_TRUE(held);
    EXPECT_EQ(Paragraphs(held->GetHtml()), Paragraphs(editor->GetDocumentHtml()));
    s.Run(EditPaste);
    EXPECT_EQ(s.app->EditView()->GetCurrentPage()->GetComponentCount(), 3);
}

// Guards the canvas after the Publish window: back in the Edit window, with a menu open, the screen shows
// every component (audio buttons and HTML text box among them) as it does once its thumbnail is clicked,
// also when the project was opened again from the File menu meanwhile (its first screen may then be made
// where the screen shown before was, and was taken for it: the canvas stayed empty).
TEST(HtmlTextBox, TheCanvasShowsTheScreenAfterThePublishWindow)
{
    HtmlSession s;
    s.f.CopyBuiltProgramData(true);
    s.f.prompt.SetFallback(CPrompt::yes);
    s.app->PublishView()->Controller().SetOpeners([](const QString &) {}, [](const QString &) {});
    s.Run(AddTextBox);
    ComponentCommands::SMediaChoice audio;
    audio.filePath = s.f.tree / "courses/sound.mp3";
    audio.displayController = 1; // a Play and a Stop button
    ASSERT_EQ(ComponentCommands::AddMedia(s.Doc(), s.app->EditView()->GetCurrentPage(), audio, s.f.prompt), 2);
    s.Run(AddHtmlTextBox);
    s.ClickEmptyCanvas();
    s.Run(FileSave);

    QMenu *help = nullptr;
    for (QAction *action : s.Frame()->menuBar()->actions())
        if (action->text() == QStringLiteral("&Help"))
            help = action->menu();
    ASSERT_TRUE(help);
    // The canvas back in the Edit window, pictured while the Help menu is open, then after the screen's
    // thumbnail was clicked (another screen's first).
    const auto backWithMenuOpen = [&](const QString &name) {
        s.Run(WindowEdit);
        // On a virtual display without a window manager, the focus of the progress window closed a moment
        // before can leave the application inactive as the menu opens, and Qt closes it; it opens again.
        for (int tries = 0; tries < 3 && !help->isVisible(); ++tries) {
            (void)QTest::qWaitForWindowActive(s.Frame(), 2000);
            help->popup(s.Frame()->menuBar()->mapToGlobal(QPoint(400, 20)));
            QApplication::processEvents();
        }
        EXPECT_TRUE(help->isVisible());
        const QImage withMenu = s.Canvas()->GrabScreen();
        // What the window system shows: the main window with the menu over it.
        const QRect area = s.Frame()->frameGeometry().united(help->geometry());
        QGuiApplication::primaryScreen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .save(s.shots + "/" + name + "-menu-open.png");
        help->close();
        s.ClickThumbnail(1);
        s.ClickThumbnail(0);
        const QImage reshown = s.Canvas()->GrabScreen();
        EXPECT_EQ(s.Canvas()->Model().Components().size(), 4u) << qPrintable(name);
        EXPECT_EQ(DifferingPixels(withMenu, reshown), 0) << qPrintable(name);
        withMenu.save(s.shots + "/" + name + "-canvas.png");
    };

    s.Run(WindowPublish);
    QTest::mouseClick(s.app->PublishView()->Button(CPublishFrmVw::Standalone), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(QFileInfo::exists(s.f.tree / "courses/Notes Published files/Standalone"))
        << qPrintable(s.f.prompt.Texts().join(" | "));
    backWithMenuOpen("6-after-publishing");

    // The project opened again from the File menu's list while the Publish window is shown.
    s.Run(WindowPublish);
    QAction *recent = nullptr;
    for (QAction *action : s.Frame()->menuBar()->actions().first()->menu()->actions())
        if (action->text().endsWith(QStringLiteral("Notes.kvx")))
            recent = action;
    ASSERT_TRUE(recent);
    recent->trigger();
    QApplication::processEvents();
    backWithMenuOpen("7-after-opening-again");
}

// Guards the HTML text box that Cut Textbox destroyed: the component clipboard took nothing of it, so the box
// and all its text were gone with Paste greyed. Cut then Paste brings it back with its text, Copy then Paste
// duplicates it, both kept when the project is saved and opened again; Paste and Undo are enabled after it
// exactly as after a text box.
TEST(HtmlTextBox, CutThenPasteBringsTheBoxBackAndCopyDuplicatesIt)
{
    HtmlSession s;
    s.Run(AddTextBox);
    s.Canvas()->PlaceSelection(QRect(560, 330, 400, 150));
    auto *textbox = s.First<CComponentTextbox>(ct_textbox);
    ASSERT_TRUE(textbox);
    s.Run(AddHtmlTextBox);
    auto *html = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(html);
    s.ClickEmptyCanvas();
    CWndHTMLEditor *window = HtmlSession::WindowOf(html);
    ASSERT_TRUE(window);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(60, 14));
    QTest::keyClick(window->Editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window->Editor(), "Evacuation plan");
    s.ClickEmptyCanvas();
    const QString typed = html->GetHtml();
    ASSERT_TRUE(typed.contains(QStringLiteral("Evacuation plan")));

    // What the commands allow after a text box is cut: the HTML text box is no different.
    const auto commandsAfterCut = [&s](QWidget *boxWindow, const QString &menuName) {
        s.RightClick(boxWindow, QPoint(20, 20), "Cu&t Textbox", {}, menuName);
        return std::make_pair(s.Enabled(EditPaste), s.Enabled(EditUndo));
    };
    const auto afterTextbox = commandsAfterCut(dynamic_cast<QWidget *>(textbox->GetComponentWindow()), {});
    EXPECT_TRUE(afterTextbox.first);
    EXPECT_EQ(s.First<CComponentTextbox>(ct_textbox), nullptr);
    const auto afterHtml = commandsAfterCut(window, QStringLiteral("TEXTBOX"));
    EXPECT_EQ(s.First<CComponentHTMLEditor>(ct_html_editor), nullptr) << "Cut Textbox left the box";
    EXPECT_EQ(afterHtml, afterTextbox);
    s.Shot("8-cut");

    s.Run(EditPaste);
    auto *back = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetHtml(), typed);
    EXPECT_EQ(back->GetBounds(), CRect(36, 32, 520, 332));
    CWndHTMLEditor *backWindow = HtmlSession::WindowOf(back);
    ASSERT_TRUE(backWindow);
    EXPECT_TRUE(backWindow->Editor()->toPlainText().contains(QStringLiteral("Evacuation plan")));
    s.Shot("9-pasted-back");
    // Its text is edited and undone as any text box's.
    QTest::mouseClick(backWindow, Qt::LeftButton, {}, QPoint(60, 14));
    ASSERT_EQ(s.Selected(), back);
    QTest::keyClick(backWindow->Editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(backWindow->Editor(), " now");
    ASSERT_TRUE(backWindow->Editor()->toPlainText().endsWith(QStringLiteral(" now")));
    s.Run(EditUndo);
    EXPECT_FALSE(backWindow->Editor()->toPlainText().endsWith(QStringLiteral(" now")));

    // Copy Textbox, then Paste: a second box with the same text.
    s.RightClick(backWindow, QPoint(20, 20), "&Copy Textbox");
    s.ClickEmptyCanvas();
    s.Run(EditPaste);
    std::vector<const CComponentHTMLEditor *> boxes;
    for (const auto &c : s.app->EditView()->GetCurrentPage()->GetComponentList())
        if (c->GetType() == ct_html_editor)
            boxes.push_back(static_cast<const CComponentHTMLEditor *>(c.get()));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1]->GetHtml(), boxes[0]->GetHtml());
    EXPECT_NE(boxes[1]->GetFileName(), boxes[0]->GetFileName());

    s.Run(FileSave);
    CCorvContext context;
    context.prompt = &s.f.prompt;
    CCorvessaDoc reread(context);
    ASSERT_TRUE(AsCommand::Open(reread, s.path).Ok());
    QStringList saved;
    for (const auto &c : reread.MainScreens()[0]->GetComponentList())
        if (c->GetType() == ct_html_editor)
            saved << static_cast<const CComponentHTMLEditor *>(c.get())->GetHtml();
    ASSERT_EQ(saved.size(), 2);
    for (const QString &box : saved)
        EXPECT_EQ(Paragraphs(box), Paragraphs(typed));
}

// Guards the HTML text box that could not be moved: a press and drag on it, slow or fast, from inside it or
// from its edge, never moved it (only its handles resized it). Selected, it moves as any selected component
// does, and the saved project holds the new place; a click into it still puts the caret where it fell.
TEST(HtmlTextBox, ADragInsideTheSelectedBoxMovesIt)
{
    HtmlSession s;
    s.Run(AddHtmlTextBox);
    auto *html = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(html);
    CWndHTMLEditor *window = HtmlSession::WindowOf(html);
    ASSERT_TRUE(window);
    s.ClickEmptyCanvas();
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(60, 14));
    ASSERT_EQ(s.Selected(), html);
    ASSERT_TRUE(window->IsEditing());

    // Slowly from the middle of the box, then at once from its left edge.
    s.Drag(QPoint(300, 200), QPoint(400, 260), 12);
    EXPECT_EQ(html->GetBounds(), CRect(136, 92, 620, 392));
    s.Drag(QPoint(136, 200), QPoint(86, 240), 1);
    EXPECT_EQ(html->GetBounds(), CRect(86, 132, 570, 432));
    EXPECT_EQ(window->geometry(), QRect(86, 132, 484, 300));
    EXPECT_EQ(s.Selected(), html);
    s.Shot("10-moved");

    // A click without a drag: the caret, and typing there; the box stays.
    QPoint local;
    QWidget *under = s.Under(QPoint(86 + 3, 132 + 14), local);
    QTest::mouseClick(under, Qt::LeftButton, {}, local);
    QTest::keyClicks(window->Editor(), "Moved: ");
    EXPECT_EQ(html->GetBounds(), CRect(86, 132, 570, 432));
    EXPECT_TRUE(window->Editor()->toPlainText().startsWith(QStringLiteral("Moved: Click"))) <<
        qPrintable(window->Editor()->toPlainText());

    s.Run(FileSave);
    const std::optional<SavedBox> saved = s.SavedHtmlBox();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->bounds, CRect(86, 132, 570, 432));
    EXPECT_EQ(Paragraphs(saved->html), (QStringList{"Moved: Click here to add text"}));
}

// Guards the program against an HTML text nested a hundred thousand deep, valid in the file (a mix of
// <div>, <table>, <ul>, <b><i> and <blockquote>): opening the project kept the program busy for minutes.
// The program opens it with the box showing its text, and the project saved again holds the HTML unchanged.
TEST(HtmlTextBox, ADeeplyNestedBoxOpensAndIsSavedUnchanged)
{
    constexpr int kDeep = 100000;
    const char *const opens[] = {"<div>", "<table><tr><td>", "<ul><li>", "<b><i>", "<blockquote>"};
    const char *const closes[] = {"</div>", "</td></tr></table>", "</li></ul>", "</i></b>", "</blockquote>"};
    QString deep;
    for (int i = 0; i < kDeep; ++i)
        deep += QLatin1String(opens[i % 5]);
    deep += QStringLiteral("Bottom of the pile");
    for (int i = kDeep - 1; i >= 0; --i)
        deep += QLatin1String(closes[i % 5]);
    HtmlSession s([&deep](CCorvPage &screen) {
        auto box = std::make_unique<CComponentHTMLEditor>();
        box->SetBounds(CRect(36, 32, 520, 332), false);
        box->SetFileName(QStringLiteral("tb1.rtf"));
        box->SetHtml(deep);
        ASSERT_TRUE(screen.AddComponent(std::move(box)).Ok());
    });
    auto *html = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(html);
    CWndHTMLEditor *window = HtmlSession::WindowOf(html);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->Editor()->toPlainText().contains(QStringLiteral("Bottom of the pile")));
    s.Shot("11-deep-markup-opened");

    // Selected and left again without an edit, saved: the HTML to the character.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(60, 14));
    ASSERT_EQ(s.Selected(), html);
    s.ClickEmptyCanvas();
    EXPECT_TRUE(html->GetHtml() == deep);
    s.Run(FileSave);
    const std::optional<SavedBox> saved = s.SavedHtmlBox();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->html == deep) << saved->html.size() << " characters saved of " << deep.size();

    // The same markup pasted from another program goes in as the box shows it, once the author, asked, chose to
    // change the box that shows its own HTML in part.
    auto *data = new QMimeData;
    data->setHtml(QString(deep).replace(QStringLiteral("Bottom of the pile"), QStringLiteral("Pasted pile")));
    QApplication::clipboard()->setMimeData(data);
    s.f.prompt.Clear();
    s.f.prompt.Script({CPrompt::yes});
    s.RightClick(window, QPoint(60, 14), "Pa&ste Text");
    EXPECT_EQ(s.f.prompt.Texts(), QStringList{HtmlBoxQuestion::Text(window->Editor()->Shown())});
    EXPECT_TRUE(window->Editor()->toPlainText().contains(QStringLiteral("Pasted pile")));
}

// Guards the program against an HTML text of one table with 100,000 cells: opening the project kept the program
// busy for seconds (2,000,000 cells: minutes), all of it laying out the table. The box shows the table's
// beginning, as far as its layout may cost, and the project saved again holds the HTML unchanged.
TEST(HtmlTextBox, AWideTableOpensWithItsBeginningAndIsSavedUnchanged)
{
    constexpr int kCells = 100000;
    QString wide = QStringLiteral("<table border=\"1\"><tr>");
    for (int i = 0; i < kCells; ++i)
        wide += QStringLiteral("<td>c%1").arg(i);
    wide += QStringLiteral("</table><p>Below the table</p>");
    HtmlSession s([&wide](CCorvPage &screen) { AddHtmlBox(screen, wide); });
    auto *html = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(html);
    CWndHTMLEditor *window = HtmlSession::WindowOf(html);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->Editor()->IsShownWhole());
    const QList<QSize> tables = Tables(*window->Editor()->document());
    ASSERT_EQ(tables.size(), 1);
    EXPECT_GT(tables[0].width(), 100);
    EXPECT_LT(tables[0].width(), kCells);
    EXPECT_TRUE(window->Editor()->toPlainText().contains(QStringLiteral("c0\nc1\nc2")));
    s.Shot("12-wide-table-opened");

    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(60, 14));
    ASSERT_EQ(s.Selected(), html);
    s.ClickEmptyCanvas();
    EXPECT_TRUE(html->GetHtml() == wide);
    s.Run(FileSave);
    const std::optional<SavedBox> saved = s.SavedHtmlBox();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->html == wide) << saved->html.size() << " characters saved of " << wide.size();
}

// Guards a word processor's glossary in an HTML text box (400 rows of four cells, a paragraph and a span in
// each): the box showed 308 rows, the rest and the paragraph after the table ran on as one paragraph, and one
// key typed saved 308 rows. The box shows every row, and the key typed saves them all with it.
TEST(HtmlTextBox, AGlossaryTableIsShownAndSavedWhole)
{
    QString glossary = QStringLiteral("<html><body><table class=MsoTableGrid border=1 cellspacing=0>\n");
    for (int row = 0; row < 400; ++row) {
        glossary += QStringLiteral("<tr>\n");
        for (int cell = 0; cell < 4; ++cell)
            glossary += QStringLiteral("<td width=150 valign=top>\n<p class=MsoNormal><span lang=EN-GB>Term%1 "
                                       "part%2</span></p>\n</td>\n")
                            .arg(row)
                            .arg(cell);
        glossary += QStringLiteral("</tr>\n");
    }
    glossary += QStringLiteral("</table>\n<p class=MsoNormal>After the glossary</p></body></html>");
    HtmlSession s([&glossary](CCorvPage &screen) { AddHtmlBox(screen, glossary); });
    auto *html = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(html);
    CWndHTMLEditor *window = HtmlSession::WindowOf(html);
    ASSERT_TRUE(window);
    CHtmlEditCtrl *editor = window->Editor();
    EXPECT_TRUE(editor->IsShownWhole());
    EXPECT_EQ(Tables(*editor->document()), (QList<QSize>{QSize(4, 400)}));
    const QString before = editor->toPlainText();
    EXPECT_TRUE(before.contains(QStringLiteral("Term399 part3")));
    EXPECT_TRUE(before.endsWith(QStringLiteral("After the glossary")));

    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(60, 14));
    ASSERT_EQ(s.Selected(), html);
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(editor, "X");
    const QString typed = editor->toPlainText();
    EXPECT_EQ(typed.size(), before.size() + 1);
    s.Shot("13-glossary-typed");
    s.ClickEmptyCanvas();
    s.Run(FileSave);
    EXPECT_TRUE(s.f.prompt.Texts().isEmpty()) << qPrintable(s.f.prompt.Texts().join(" | "));
    const std::optional<SavedBox> saved = s.SavedHtmlBox();
    ASSERT_TRUE(saved);
    EXPECT_EQ(Tables(saved->html), (QList<QSize>{QSize(4, 400)}));
    QTextDocument stored;
    stored.setHtml(saved->html);
    EXPECT_TRUE(stored.toPlainText() == typed);
}

// A table of rows x 10 cells in a box, a letter typed at its start, left, saved and the project opened again,
// twice: every cell is shown each time and saved, and no question is asked.
void EditTableTwiceThroughTheBox(int rows)
{
    HtmlSession s([rows](CCorvPage &screen) { AddHtmlBox(screen, PlainTable(rows, 10)); });
    QString typedLast;
    const auto typeAtStart = [&s, &typedLast, rows](const char *typed) {
        auto *html = s.First<CComponentHTMLEditor>(ct_html_editor);
        ASSERT_TRUE(html);
        CWndHTMLEditor *window = HtmlSession::WindowOf(html);
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->Editor()->IsShownWhole());
        EXPECT_EQ(Tables(*window->Editor()->document()), (QList<QSize>{QSize(10, rows)}));
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(60, 14));
        ASSERT_EQ(s.Selected(), html);
        const QString before = window->Editor()->toPlainText();
        QTest::keyClick(window->Editor(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(window->Editor(), typed);
        typedLast = window->Editor()->toPlainText();
        EXPECT_EQ(typedLast.size(), before.size() + 1);
        s.ClickEmptyCanvas();
        s.Run(FileSave);
    };
    const auto reopen = [&s] {
        ASSERT_NO_FATAL_FAILURE(s.Reopen());
    };
    typeAtStart("A");
    reopen();
    typeAtStart("B");
    reopen();
    s.Shot(QStringLiteral("14-table-%1-edited-twice").arg(rows));
    EXPECT_TRUE(s.f.prompt.Texts().isEmpty()) << qPrintable(s.f.prompt.Texts().join(" | "));
    const std::optional<SavedBox> saved = s.SavedHtmlBox();
    ASSERT_TRUE(saved);
    EXPECT_EQ(Tables(saved->html), (QList<QSize>{QSize(10, rows)}));
    QTextDocument stored;
    stored.setHtml(saved->html);
    const QString text = stored.toPlainText();
    EXPECT_TRUE(text == typedLast);
    EXPECT_TRUE(text.startsWith(QStringLiteral("BA\nR0C0")));
    EXPECT_TRUE(text.contains(QStringLiteral("R%1C9").arg(rows - 1)));
    EXPECT_TRUE(text.endsWith(QStringLiteral("END")));
    auto *html = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(html);
    EXPECT_TRUE(HtmlSession::WindowOf(html)->Editor()->IsShownWhole());
}

// Guards the HTML the box writes itself: a 270 x 10 table edited once was saved as Qt's HTML, a paragraph in
// every cell, which the next opening cut (its last cells one word, "R190C1R190C2..."), and the second edit
// saved 1,910 of its 2,700 cells. Edited, saved, opened again and edited again, it keeps every cell.
TEST(HtmlTextBox, ATableTheBoxWroteOpensWholeAndIsEditedAgain) { EditTableTwiceThroughTheBox(270); }

// Guards the HTML the box writes for a large table: a 1,050 x 10 table opened whole was written back at
// 1.41 MB (from 158 KB: a styled paragraph and a span of the body's size in every cell), and after its second
// edit it was opened cut. Written lean, it opens whole after every edit.
TEST(HtmlTextBox, ATableOfAThousandRowsTheBoxWroteOpensWholeAfterTwoEdits) { EditTableTwiceThroughTheBox(1050); }

namespace {

// How a box lays out its first table and the paragraph that holds the text: the table's height, the width of
// the paragraph's first line and the spacing of its letters.
struct TableAndLetters {
    double tableHeight = 0;
    double lineWidth = 0;
    double letterSpacing = 0;
    bool spacingInPixels = false;
};

TableAndLetters LaidOut(const QTextDocument &document, const QString &text)
{
    TableAndLetters laidOut;
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            laidOut.tableHeight = document.documentLayout()->frameBoundingRect(table).height();
            break;
        }
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.text() == text) {
            laidOut.lineWidth = block.layout()->lineAt(0).naturalTextWidth();
            const QTextCharFormat format = block.begin().fragment().charFormat();
            laidOut.letterSpacing = format.fontLetterSpacing();
            laidOut.spacingInPixels = format.fontLetterSpacingType() == QFont::AbsoluteSpacing;
        }
    return laidOut;
}

} // namespace

// Guards the formats one key dropped: a table 300 pixels high (its box's text 341) was saved without its height
// and opened 68 pixels high, and letters spaced 3 pixels apart were saved set close, with no question.
// Typed into, saved and opened again through the program's windows, the box keeps both, in its HTML and as it
// lays them out.
TEST(HtmlTextBox, ATablesHeightAndSpacedLettersAreKeptAfterOneKey)
{
    const QString formatted = QStringLiteral("<table border=1 height=300 width=200><tr><td>t</td></tr></table>"
                                             "<p style=\"letter-spacing:3px\">Spaced letters</p>");
    HtmlSession s([&formatted](CCorvPage &screen) { AddHtmlBox(screen, formatted); });
    auto *html = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(html);
    CWndHTMLEditor *window = HtmlSession::WindowOf(html);
    ASSERT_TRUE(window);
    CHtmlEditCtrl *editor = window->Editor();
    EXPECT_TRUE(editor->IsShownWhole());
    const TableAndLetters shown = LaidOut(*editor->document(), QStringLiteral("Spaced letters"));
    EXPECT_EQ(shown.tableHeight, 300);
    EXPECT_EQ(shown.letterSpacing, 3);
    EXPECT_TRUE(shown.spacingInPixels);

    // TypeInto clears the questions recorded so far: none was asked on opening the box either.
    EXPECT_TRUE(s.f.prompt.Texts().isEmpty()) << qPrintable(s.f.prompt.Texts().join(" | "));
    ASSERT_NO_FATAL_FAILURE(s.TypeInto(html, "X", CPrompt::no, true));
    const QString typed = editor->toPlainText();
    const double typedHeight = editor->document()->size().height();
    s.ClickEmptyCanvas();
    s.Run(FileSave);
    EXPECT_TRUE(s.f.prompt.Texts().isEmpty()) << qPrintable(s.f.prompt.Texts().join(" | "));
    const std::optional<SavedBox> saved = s.SavedHtmlBox();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->html.contains(QLatin1String("height=\"300\""))) << qPrintable(saved->html);
    EXPECT_TRUE(saved->html.contains(QLatin1String("letter-spacing:3px"))) << qPrintable(saved->html);

    ASSERT_NO_FATAL_FAILURE(s.Reopen());
    s.Shot("18-height-and-spacing-reopened");
    html = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(html);
    editor = HtmlSession::WindowOf(html)->Editor();
    EXPECT_TRUE(editor->IsShownWhole());
    EXPECT_TRUE(editor->toPlainText() == typed);
    const TableAndLetters reopened = LaidOut(*editor->document(), QStringLiteral("Spaced letters"));
    EXPECT_EQ(reopened.tableHeight, shown.tableHeight);
    EXPECT_EQ(reopened.lineWidth, shown.lineWidth);
    EXPECT_EQ(reopened.letterSpacing, 3);
    EXPECT_TRUE(reopened.spacingInPixels);
    EXPECT_EQ(editor->document()->size().height(), typedHeight);
}

namespace {

// The lines of the document in order, a rule's as "<hr>" followed by the text on its line.
QStringList RulesAndLines(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const bool rule = block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        lines << (rule ? QStringLiteral("<hr>") : QString()) + block.text();
    }
    return lines;
}

QStringList RulesAndLines(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return RulesAndLines(document);
}

} // namespace

// Guards the text typed at the start of a box that begins with a rule: Ctrl+Home put the caret on the rule's own
// line, and what was typed there was shown above the rule but saved as the rule alone, lost without a word.
// Typed, saved and opened again through the program's windows, it stands above the rule.
TEST(HtmlTextBox, TextTypedOnARulesLineIsSavedAboveTheRule)
{
    HtmlSession s([](CCorvPage &screen) { AddHtmlBox(screen, QStringLiteral("<hr><p>Below the rule</p>")); });
    auto *html = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(html);
    CWndHTMLEditor *window = HtmlSession::WindowOf(html);
    ASSERT_TRUE(window);
    CHtmlEditCtrl *editor = window->Editor();
    ASSERT_TRUE(editor->IsShownWhole());
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(60, 40));
    ASSERT_EQ(s.Selected(), html);
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(editor, "Typed above");
    EXPECT_EQ(RulesAndLines(*editor->document()), (QStringList{"<hr>Typed above", "Below the rule"}));
    s.Shot("19-typed-on-a-rules-line");
    s.ClickEmptyCanvas();
    s.Run(FileSave);
    EXPECT_TRUE(s.f.prompt.Texts().isEmpty()) << qPrintable(s.f.prompt.Texts().join(" | "));
    const std::optional<SavedBox> saved = s.SavedHtmlBox();
    ASSERT_TRUE(saved);
    EXPECT_EQ(RulesAndLines(saved->html), (QStringList{"Typed above", "<hr>", "Below the rule"}))
        << qPrintable(saved->html);

    ASSERT_NO_FATAL_FAILURE(s.Reopen());
    s.Shot("20-typed-on-a-rules-line-reopened");
    html = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(html);
    editor = HtmlSession::WindowOf(html)->Editor();
    EXPECT_TRUE(editor->IsShownWhole());
    EXPECT_EQ(RulesAndLines(*editor->document()), (QStringList{"Typed above", "<hr>", "Below the rule"}));
}

// Runs what is given on the question the program asks, once it shows (a message box, modal).
void WhenAsked(const std::function<void(QMessageBox *)> &answer)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        answer(box);
    });
    poll->start(10);
}

// Guards a box shown in part against the author's typing: its question had Yes as the default, so the next
// key typed (a space, Enter, a "y") answered it, and the box was saved cut (538,657 characters as 67,256).
// Keys typed on while it opens answer nothing, a letter alone never answers it, its default (Enter) is No, and
// the project keeps its HTML to the byte. The question says how much would be lost.
TEST(HtmlTextBox, KeysTypedOnNeverAnswerTheQuestionAndItsDefaultKeepsTheHtml)
{
    const QString large = PlainTable(4000, 10);
    HtmlSession s([&large](CCorvPage &screen) { AddHtmlBox(screen, large); });
    auto *html = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(html);
    CWndHTMLEditor *window = HtmlSession::WindowOf(html);
    ASSERT_TRUE(window);
    CHtmlEditCtrl *editor = window->Editor();
    ASSERT_FALSE(editor->IsShownWhole());
    const QString shown = editor->toPlainText();
    // The question's clock stands still while the author types on, and moves when the test says.
    qint64 now = 0;
    CMessageBoxPrompt boxes([&now] { return now; });
    s.f.prompt.Clear();
    s.f.prompt.AnswerThrough(&boxes);
    bool stayedOpen = false;
    bool defaultNo = false;
    bool answeredByKeys = false;
    WhenAsked([&](QMessageBox *box) {
        defaultNo = box->defaultButton() == box->button(QMessageBox::No);
        // The author types on, not looking: each key to the window the box is, as the display sends them.
        for (const Qt::Key key : {Qt::Key_Y, Qt::Key_Space, Qt::Key_Return, Qt::Key_O, Qt::Key_U})
            QTest::keyClick(box->windowHandle(), key);
        stayedOpen = box->isVisible();
        SaveShot(box, s.shots + QStringLiteral("/17-asked-keys-typed-on.png"));
        now = CMessageBoxPrompt::kSettleMs;
        QTest::keyClick(box->windowHandle(), Qt::Key_Y);
        stayedOpen = stayedOpen && box->isVisible();
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        // Left open, it is closed with No, and the test fails.
        answeredByKeys = !box->isVisible();
        if (!answeredByKeys)
            box->done(QMessageBox::No);
    });
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(60, 14));
    ASSERT_EQ(s.Selected(), html);
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(editor, "Z");
    s.f.prompt.AnswerThrough(nullptr);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(answeredByKeys) << "Enter answered nothing once the question had settled";
    EXPECT_TRUE(defaultNo);
    ASSERT_EQ(s.f.prompt.Entries().size(), 1);
    EXPECT_EQ(s.f.prompt.Entries()[0].kind, CPrompt::yesNoKeep);
    const QString question = s.f.prompt.Entries()[0].text;
    EXPECT_EQ(question, HtmlBoxQuestion::Text(editor->Shown()));
    EXPECT_TRUE(question.contains(QStringLiteral("% of its text"))) << qPrintable(question);
    EXPECT_TRUE(question.contains(QStringLiteral("table rows"))) << qPrintable(question);
    EXPECT_TRUE(editor->toPlainText() == shown);
    QTest::keyClicks(editor, "you");
    EXPECT_EQ(s.f.prompt.Entries().size(), 1) << "asked once while the box is edited";
    EXPECT_TRUE(editor->toPlainText() == shown);
    s.ClickEmptyCanvas();
    EXPECT_FALSE(s.Doc().IsModified());
    s.Run(FileSave);
    const std::optional<SavedBox> saved = s.SavedHtmlBox();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->html == large) << saved->html.size() << " characters saved of " << large.size();
}

// Guards the program against sizes it cannot lay out in time: 20 paragraphs with margins of 300,000 pixels
// (6,000,000 in all; a few more and the program stayed busy for minutes) opened as stated. They are shown
// smaller, which the box counts as not shown whole: the first key asks before the smaller sizes are saved,
// and told no, the project keeps the HTML as it was.
TEST(HtmlTextBox, SizesTooLargeAreShownSmallerAndAskedAboutBeforeAnEdit)
{
    QString margins;
    for (int i = 0; i < 20; ++i)
        margins += QStringLiteral("<p style=\"margin-top:300000px\">Paragraph %1</p>").arg(i);
    HtmlSession s([&margins](CCorvPage &screen) { AddHtmlBox(screen, margins); });
    auto *html = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(html);
    CWndHTMLEditor *window = HtmlSession::WindowOf(html);
    ASSERT_TRUE(window);
    CHtmlEditCtrl *editor = window->Editor();
    ASSERT_FALSE(editor->IsShownWhole());
    EXPECT_GT(editor->Shown().sizesShrunk, 0);
    EXPECT_LT(editor->document()->size().height(), 3000000);
    EXPECT_TRUE(editor->toPlainText().contains(QStringLiteral("Paragraph 19")));
    ASSERT_NO_FATAL_FAILURE(s.TypeInto(html, "X", CPrompt::no));
    ASSERT_EQ(s.f.prompt.Entries().size(), 1);
    EXPECT_EQ(s.f.prompt.Entries()[0].kind, CPrompt::yesNoKeep);
    EXPECT_TRUE(s.f.prompt.Entries()[0].text.contains(QStringLiteral("sizes too large"))) << qPrintable(s.f.prompt.Entries()[0].text);
    const std::optional<SavedBox> saved = s.SaveAndRead();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->html == margins);
}

// Guards an HTML text box too large to be shown whole against the author's first key: it saved what the box
// showed, and the rest of the HTML was gone, unasked. The key asks first; told no, the box changes nothing
// (nor on the keys after it) and the project keeps its HTML to the character; told yes, the key goes in and
// the box keeps what it shows, as the author chose.
TEST(HtmlTextBox, ABoxShownInPartChangesOnlyWhenTheAuthorSaysSo)
{
    const QString large = PlainTable(4000, 10);
    HtmlSession s([&large](CCorvPage &screen) { AddHtmlBox(screen, large); });
    auto *html = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(html);
    CWndHTMLEditor *window = HtmlSession::WindowOf(html);
    ASSERT_TRUE(window);
    CHtmlEditCtrl *editor = window->Editor();
    ASSERT_FALSE(editor->IsShownWhole());
    const QString shown = editor->toPlainText();

    ASSERT_NO_FATAL_FAILURE(s.TypeInto(html, "Z", CPrompt::no, true));
    ASSERT_EQ(s.f.prompt.Entries().size(), 1);
    EXPECT_EQ(s.f.prompt.Entries()[0].kind, CPrompt::yesNoKeep);
    EXPECT_EQ(s.f.prompt.Entries()[0].text, HtmlBoxQuestion::Text(editor->Shown()));
    s.Shot("15-shown-in-part-asked");
    QTest::keyClicks(editor, "YX");
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(s.f.prompt.Entries().size(), 1) << "asked once while the box is edited";
    EXPECT_TRUE(editor->toPlainText() == shown);
    EXPECT_FALSE(s.Doc().IsModified());
    // Selecting and copying what is shown is no change.
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    s.Run(EditCopy);
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("R0C0")));
    s.ClickEmptyCanvas();
    s.Run(FileSave);
    std::optional<SavedBox> saved = s.SavedHtmlBox();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->html == large) << saved->html.size() << " characters saved of " << large.size();

    // Edited again, the author is asked again, and says yes.
    ASSERT_NO_FATAL_FAILURE(s.TypeInto(html, "Z", CPrompt::yes, true));
    EXPECT_EQ(s.f.prompt.Entries().size(), 1);
    const QString typed = editor->toPlainText();
    EXPECT_EQ(typed.size(), shown.size() + 1);
    EXPECT_TRUE(typed.startsWith(QStringLiteral("Z\nR0C0")));
    EXPECT_TRUE(s.Doc().IsModified());
    s.ClickEmptyCanvas();
    s.Run(FileSave);
    saved = s.SavedHtmlBox();
    ASSERT_TRUE(saved);
    QTextDocument stored;
    stored.setHtml(saved->html);
    EXPECT_TRUE(stored.toPlainText() == typed);
}

// Guards the pictures of an HTML text box: of 600, the box showed 500, and one key typed saved 500. The box
// shows all of them, and the key typed saves them all.
TEST(HtmlTextBox, SixHundredPicturesAreShownAndSavedWhole)
{
    QString pictures = QStringLiteral("<p>");
    for (int i = 0; i < 600; ++i)
        pictures += QStringLiteral("<img src=\"images/p%1.png\"> ").arg(i);
    pictures += QStringLiteral("</p><p>After the pictures</p>");
    HtmlSession s([&pictures](CCorvPage &screen) { AddHtmlBox(screen, pictures); });
    auto *html = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(html);
    CWndHTMLEditor *window = HtmlSession::WindowOf(html);
    ASSERT_TRUE(window);
    CHtmlEditCtrl *editor = window->Editor();
    EXPECT_TRUE(editor->IsShownWhole());
    EXPECT_EQ(Pictures(*editor->document()), 600);
    s.Shot("16-pictures-opened");

    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(60, 14));
    ASSERT_EQ(s.Selected(), html);
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, " X");
    const std::optional<SavedBox> saved = s.SaveAndRead();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->html.count(QStringLiteral("<img ")), 600);
    for (const int i : {0, 499, 500, 599})
        EXPECT_TRUE(saved->html.contains(QStringLiteral("src=\"images/p%1.png\"").arg(i))) << i;
    QTextDocument stored;
    stored.setHtml(saved->html);
    EXPECT_EQ(Pictures(stored), 600);
    EXPECT_TRUE(stored.toPlainText().endsWith(QStringLiteral("After the pictures X")));
    EXPECT_TRUE(stored.toPlainText() == editor->toPlainText());
}

// Guards the program against tables floating beside the text past what the layout places in time: 1,000 tables
// floating left took it four seconds to open (2,000 over a minute), shown whole with no question. The last of
// them are shown in the text's flow, which the box counts as not shown whole: every table and paragraph is
// shown, the first key asks, and told no, the project keeps the HTML as it was.
TEST(HtmlTextBox, FloatsPastWhatIsLaidOutInTimeAreShownInTheFlowAndAskedAbout)
{
    QString floats = QStringLiteral("<table style=\"float:left\" border=1><tr><td>f</td></tr></table>").repeated(1000);
    for (int i = 0; i < 200; ++i)
        floats += QStringLiteral("<p>Paragraph %1</p>").arg(i);
    HtmlSession s([&floats](CCorvPage &screen) { AddHtmlBox(screen, floats); });
    auto *html = s.First<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(html);
    CWndHTMLEditor *window = HtmlSession::WindowOf(html);
    ASSERT_TRUE(window);
    CHtmlEditCtrl *editor = window->Editor();
    ASSERT_FALSE(editor->IsShownWhole());
    EXPECT_FALSE(editor->Shown().cut);
    EXPECT_GT(editor->Shown().floatsInFlow, 0);
    EXPECT_EQ(editor->document()->rootFrame()->childFrames().size(), 1000);
    EXPECT_TRUE(editor->toPlainText().contains(QStringLiteral("Paragraph 199")));
    s.Shot("21-floats-opened");
    ASSERT_NO_FATAL_FAILURE(s.TypeInto(html, "X", CPrompt::no));
    ASSERT_EQ(s.f.prompt.Entries().size(), 1);
    EXPECT_EQ(s.f.prompt.Entries()[0].kind, CPrompt::yesNoKeep);
    EXPECT_EQ(s.f.prompt.Entries()[0].text, HtmlBoxQuestion::Text(editor->Shown()));
    const std::optional<SavedBox> saved = s.SaveAndRead();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->html == floats);
}

// Guards long pages in large sizes, which the layout handles in a fraction of a second, against being shown
// smaller: 600 headings and 600 paragraphs at 24pt (650 KB) and 3,500 figures of 800 x 600 were, and the first
// key asked. Each is shown whole, a key typed asks nothing, and the saved box keeps the sizes and the key.
TEST(HtmlTextBox, LongPagesInLargeSizesAreShownWholeAndEditedWithoutAQuestion)
{
    QString headings;
    for (int i = 0; i < 600; ++i)
        headings += QStringLiteral("<h2 style=\"font-size:24pt\">Heading %1</h2>\n<p style=\"font-size:24pt\">").arg(i) +
                    QStringLiteral("A sentence of ordinary course text, as an author writes it, in a large font. ").repeated(13) +
                    QStringLiteral("</p>\n");
    QString figures;
    for (int i = 0; i < 3500; ++i)
        figures += QStringLiteral("<p><img src=\"figures/f%1.png\" width=\"800\" height=\"600\"><br>Figure %1</p>\n").arg(i);
    // The runs of text in 24pt and the pictures 600 pixels high.
    const auto large = [](const QString &html) {
        QTextDocument document;
        document.setHtml(html);
        int runs = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                runs += format.isImageFormat() ? format.toImageFormat().height() == 600 : format.fontPointSize() == 24;
            }
        return runs;
    };
    const struct {
        const char *name;
        QString html;
    } pages[] = {
        {"600 headings and 600 paragraphs at 24pt", headings},
        {"3500 figures of 800 x 600", figures},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.name);
        HtmlSession s([&page](CCorvPage &screen) { AddHtmlBox(screen, page.html); });
        auto *html = s.First<CComponentHTMLEditor>(ct_html_editor);
        ASSERT_TRUE(html);
        CWndHTMLEditor *window = HtmlSession::WindowOf(html);
        ASSERT_TRUE(window);
        CHtmlEditCtrl *editor = window->Editor();
        EXPECT_TRUE(editor->IsShownWhole());
        EXPECT_EQ(editor->Shown().sizesShrunk, 0);
        ASSERT_NO_FATAL_FAILURE(s.TypeInto(html, "Z", CPrompt::no, true));
        EXPECT_TRUE(s.f.prompt.Entries().empty());
        const std::optional<SavedBox> saved = s.SaveAndRead();
        ASSERT_TRUE(saved);
        EXPECT_EQ(large(saved->html), large(page.html));
        EXPECT_GE(large(page.html), 1200);
        QTextDocument stored;
        stored.setHtml(saved->html);
        EXPECT_TRUE(stored.toPlainText().startsWith(QStringLiteral("Z")));
    }
}
