// The Edit canvas as an author meets it in the running program: the components are made by the program's
// own commands and dialogs (or read from a project), their windows by the canvas, and the tests click, drag
// and type as the author does, then read the model.
//
// Pictures are kept in the build folder ("edit-canvas", or "edit-canvas-xvfb" on a virtual X display).
#include "AppFixture.h"
#include "WidgetDriving.h"

#include "app/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "dialogs/ui/DlgBlankQuestion.h"
#include "dialogs/ui/DlgInsertTable.h"
#include "dialogs/ui/DlgSearchAndReplace.h"
#include "document/CorvessaDoc.h"
#include "document/CourseSettings.h"
#include "editor/CanvasComponentPainter.h"
#include "editor/TableGrid.h"
#include "editor/ui/DragDropListCtrl.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/RichEditCtrlEx.h"
#include "editor/ui/HtmlEditCtrl.h"
#include "editor/ui/ScrollViewEx.h"
#include "editor/ui/WndHTMLEditor.h"
#include "editor/ui/WndTable.h"
#include "editor/ui/WndTextbox.h"
#include "model/ComponentAudio.h"
#include "model/ComponentFactory.h"
#include "model/ComponentHTMLEditor.h"
#include "model/ComponentTable.h"
#include "model/ComponentTextbox.h"
#include "model/ComponentVideo.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/SafeHtmlDocument.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <climits>

namespace {

// The program as it starts over a course of two screens, the first current in the Edit window.
struct CanvasSession {
    AppFixture f;
    std::unique_ptr<CCorvessaApp> app;
    QString shots;

    explicit CanvasSession(const std::function<void(AppFixture &)> &prepare = {})
    {
        if (prepare)
            prepare(f);
        const QString project =
            f.WriteProject("courses/Canvas.kvx", {{"1", "Words", pt_document}, {"2", "More", pt_document}}, "Canvas");
        app = f.Start({"corvessa", project});
        app->MainFrame()->resize(1400, 900);
        app->MainFrame()->show();
        app->MainFrame()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(app->MainFrame(), kPatienceMs));
        app->OnViewEdit();
        app->EditView()->MakeCurrentScreen(Screen(0));
        QApplication::processEvents();
        const bool onDisplay = QGuiApplication::platformName() != QLatin1String("offscreen");
        shots = ShotFolder(onDisplay ? "edit-canvas-xvfb" : "edit-canvas");
    }

    CCorvessaDoc &Doc() const { return *app->Document(); }
    CScrollViewEx *Canvas() const { return app->EditView()->Canvas(); }
    CCorvPage *Screen(int index) const { return Doc().MainScreens()[size_t(index)].get(); }
    void Shot(const QString &name) const
    {
        QApplication::processEvents();
        app->MainFrame()->grab().save(shots + "/" + name + ".png");
    }
    void Press(int id) const { PressCommand(*app->MainFrame(), id); }
    template <class Kind>
    Kind *Last(int type) const
    {
        Kind *found = nullptr;
        for (const auto &c : Screen(0)->GetComponentList())
            if (c->GetType() == type)
                found = static_cast<Kind *>(c.get());
        return found;
    }
    CComponentTextbox *AddTextBox(const QString &text) const
    {
        Press(CorvCommand::AddTextBox);
        CComponentTextbox *box = Last<CComponentTextbox>(ct_textbox);
        EXPECT_TRUE(box);
        if (box) {
            box->GetRichText().ReplaceAll(text);
            box->GetRichText().SetSel(0, 0);
            Screen(0)->ShowOnCanvas(*Canvas());
        }
        return box;
    }
    CComponentTable *AddTable(int rows, int columns) const
    {
        bool added = false;
        AnswerNextDialog<CDlgInsertTable>([rows, columns](CDlgInsertTable *dialog) {
            dialog->RowsBox()->setText(QString::number(rows));
            dialog->ColumnsBox()->setText(QString::number(columns));
            ClickOk(dialog);
        }, &added);
        Press(CorvCommand::AddTable);
        EXPECT_TRUE(added) << "no table dialog";
        // The window system hands the main window its activation back once the dialog has gone.
        app->MainFrame()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(app->MainFrame(), kPatienceMs));
        return Last<CComponentTable>(ct_table);
    }
    // A click on an empty spot of the canvas: nothing is selected afterwards.
    void ClickAway() const
    {
        QTest::mouseClick(Canvas()->Page(), Qt::LeftButton, {}, QPoint(990, 545));
        QApplication::processEvents();
        EXPECT_EQ(Canvas()->GetSelectedComponent(), nullptr);
    }
    // Typing as the author does: the keys go wherever the focus is.
    static void Type(const QString &text)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "nothing has the keyboard focus";
        QTest::keyClicks(focus, text);
        QApplication::processEvents();
    }
};

QWidget *WindowOf(const CComponentBase *c) { return dynamic_cast<QWidget *>(c->GetComponentWindow()); }

// Where a click falls just after the first characters of the box's first line, as the box shows it.
QPoint AfterCharacters(const CComponentTextbox &box, int characters)
{
    const QFont font = CanvasComponentPainter::FontOf(box.GetRichText().GetCharFormatAt(0));
    const QFontMetrics metrics(font);
    const int x = CanvasComponentPainter::kTextInset + metrics.horizontalAdvance(box.GetRichText().GetText().left(characters));
    return QPoint(x + 1, CanvasComponentPainter::kTextInset + metrics.height() / 2);
}

// The caption band of a sound (25 pixels) or movie window (30): whether it shows any text.
bool BandShowsText(const QImage &picture, int band)
{
    const QColor ground = picture.pixelColor(1, picture.height() - band / 2);
    for (int y = picture.height() - band; y < picture.height() - 1; ++y)
        for (int x = 2; x < picture.width() - 2; ++x)
            if (qGray(picture.pixel(x, y)) < 100 && picture.pixelColor(x, y) != ground)
                return true;
    return false;
}

} // namespace

// Guards the first click into a text: it selected the box or the table and left no caret, so the keys typed
// next went nowhere. One click into a box or a cell that is not selected puts the caret where it fell,
// and a drag from a first press selects the text it passes over.
TEST(EditCanvasAuthor, OneClickIntoATextBoxOrATableCellTypesThere)
{
    CanvasSession s;
    CComponentTextbox *box = s.AddTextBox(QStringLiteral("Hello world"));
    ASSERT_TRUE(box);
    s.ClickAway();
    QTest::mouseClick(WindowOf(box), Qt::LeftButton, {}, AfterCharacters(*box, 5));
    EXPECT_EQ(s.Canvas()->GetSelectedComponent(), box);
    s.Type(QStringLiteral("QQ"));
    EXPECT_EQ(box->GetRichText().GetText(), QStringLiteral("HelloQQ world"));
    s.Shot(QStringLiteral("first-click-text-box"));

    // A table at the place a new text box takes, over the box: a click into its lower right cell.
    s.ClickAway();
    CComponentTable *table = s.AddTable(2, 2);
    ASSERT_TRUE(table);
    EXPECT_EQ(s.Canvas()->GetSelectedComponent(), nullptr);
    QWidget *tableWindow = WindowOf(table);
    QTest::mouseClick(tableWindow, Qt::LeftButton, {}, QPoint(tableWindow->width() * 3 / 4, tableWindow->height() * 3 / 4));
    EXPECT_EQ(s.Canvas()->GetSelectedComponent(), table);
    s.Type(QStringLiteral("WW"));
    ASSERT_EQ(table->GetCellList().size(), 4u);
    EXPECT_EQ(table->GetCellList()[3].GetRichText().GetText(), QStringLiteral("WW"));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(table->GetCellList()[i].GetRichText().GetText().isEmpty()) << i;
    s.Shot(QStringLiteral("first-click-table-cell"));

    // The table goes behind the box again; a drag over "HelloQQ" from the first press selects it, and what
    // is typed then takes its place.
    table->SetBounds(CRect(600, 300, 900, 500), true);
    s.ClickAway();
    QWidget *boxWindow = WindowOf(box);
    const QPoint from = AfterCharacters(*box, 0);
    const QPoint to = AfterCharacters(*box, 7);
    QTest::mousePress(boxWindow, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, boxWindow->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(boxWindow, &move);
    QTest::mouseRelease(boxWindow, Qt::LeftButton, {}, to);
    int start = -1, end = -1;
    box->GetRichText().GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 7);
    s.Type(QStringLiteral("Z"));
    EXPECT_EQ(box->GetRichText().GetText(), QStringLiteral("Z world"));
}

// Guards the click into a text scrolled in its editor: the author typed at the end of a long text (the
// editor scrolled down to it), clicked elsewhere (the box drawn from its top again), then clicked once on the
// first line and typed: the letters went into the line that had been under the pointer in the scrolled
// editor, a dozen lines further down, without any sign. In a text box, an HTML text box and a table cell the
// typing goes into the line the author clicked.
TEST(EditCanvasAuthor, OneClickIntoAScrolledTextTypesOnTheLineUnderThePointer)
{
    CanvasSession s;
    QStringList rows;
    for (int row = 1; row <= 20; ++row)
        rows << QStringLiteral("Row %1").arg(row);
    const auto scrolledDown = [](QAbstractScrollArea *editor) {
        return editor && editor->verticalScrollBar()->value() > 0;
    };
    // Into the text, to its end, typing there: the editor scrolls down; then a click away.
    const auto typeAtTheEnd = [&](QWidget *window, const QPoint &at,
                                  const std::function<QAbstractScrollArea *()> &editor) {
        SCOPED_TRACE(qPrintable(window->accessibleName()));
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        s.Type(QStringLiteral("Z"));
        EXPECT_TRUE(scrolledDown(editor())) << "the editor did not scroll to the end";
        s.ClickAway();
    };

    CComponentTextbox *box = s.AddTextBox(rows.join(CRichText::kParagraphEnd));
    ASSERT_TRUE(box);
    box->SetBounds(CRect(40, 40, 340, 160), true);
    s.ClickAway();
    auto *boxWindow = dynamic_cast<CWndTextbox *>(box->GetComponentWindow());
    ASSERT_TRUE(boxWindow);
    typeAtTheEnd(boxWindow, AfterCharacters(*box, 5), [boxWindow] { return boxWindow->Editor(); });
    QTest::mouseClick(boxWindow, Qt::LeftButton, {}, AfterCharacters(*box, 5));
    s.Type(QStringLiteral("W"));
    EXPECT_TRUE(box->GetRichText().GetText().startsWith(QStringLiteral("Row 1W\rRow 2\r")))
        << qPrintable(box->GetRichText().GetText().left(80));

    s.Press(CorvCommand::AddHtmlTextBox);
    auto *html = s.Last<CComponentHTMLEditor>(ct_html_editor);
    ASSERT_TRUE(html);
    html->SetBounds(CRect(400, 40, 700, 160), true);
    html->SetHtml(QStringLiteral("<div>") + rows.join(QStringLiteral("</div><div>")) + QStringLiteral("</div>"));
    auto *htmlWindow = dynamic_cast<CWndHTMLEditor *>(html->GetComponentWindow());
    ASSERT_TRUE(htmlWindow);
    s.ClickAway();
    const QPoint firstLine(12, CSafeHtmlDocument::kMargin + 8);
    typeAtTheEnd(htmlWindow, firstLine, [htmlWindow] { return htmlWindow->Editor(); });
    QTest::mouseClick(htmlWindow, Qt::LeftButton, {}, firstLine);
    s.Type(QStringLiteral("W"));
    const QTextDocument *htmlText = htmlWindow->Editor()->document();
    EXPECT_TRUE(htmlText->firstBlock().text().contains(u'W')) << qPrintable(htmlText->toPlainText().left(80));
    EXPECT_FALSE(htmlText->toPlainText().section(u'\n', 1).contains(u'W'));

    CComponentTable *table = s.AddTable(1, 2);
    ASSERT_TRUE(table);
    table->SetBounds(CRect(40, 300, 540, 420), true);
    table->GetCellList()[0].GetRichText().ReplaceAll(rows.join(CRichText::kParagraphEnd));
    s.Screen(0)->ShowOnCanvas(*s.Canvas());
    auto *tableWindow = dynamic_cast<CWndTable *>(table->GetComponentWindow());
    ASSERT_TRUE(tableWindow);
    const QRect cell = CTableGrid(tableWindow->width(), tableWindow->height(), 1, 2, table->GetSplitterPositions())
                           .CellRect(0);
    const QPoint cellLine = cell.topLeft() + QPoint(CanvasComponentPainter::kCellTextMargin + 12,
                                                    CanvasComponentPainter::kCellTextMargin + 8);
    typeAtTheEnd(tableWindow, cellLine,
                 [tableWindow] { return tableWindow->GetCellCount() ? tableWindow->Cell(0) : nullptr; });
    QTest::mouseClick(tableWindow, Qt::LeftButton, {}, cellLine);
    s.Type(QStringLiteral("W"));
    const QString cellText = table->GetCellList()[0].GetRichText().GetText();
    EXPECT_TRUE(cellText.section(CRichText::kParagraphEnd, 0, 0).contains(u'W')) << qPrintable(cellText.left(80));
    EXPECT_FALSE(cellText.section(CRichText::kParagraphEnd, 1).contains(u'W'));
    s.Shot(QStringLiteral("scrolled-texts-clicked-on-their-first-lines"));
}

// Guards the text box that changed its look when editing began: an imported bulleted box showed its bullets
// small and flush, then large and indented with smaller type once clicked, so its lines broke elsewhere. The
// box, with bullets, numbers, a hanging indent and several faces and sizes, looks the same edited or not.
TEST(EditCanvasAuthor, ATextBoxLooksTheSameWhileEdited)
{
    CanvasSession s;
    CComponentTextbox *box = s.AddTextBox(QString());
    ASSERT_TRUE(box);
    box->SetBounds(CRect(40, 40, 520, 400), true);
    CRtfReader::Read(QStringLiteral(
        R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}{\f1 Times New Roman;}{\f2 Courier New;}})"
        R"(\pard\b\f0\fs32 Safety first\b0\par)"
        R"(\pard{\*\pn\pnlvlblt\pnf0\pnindent0{\pntxtb\'B7}}\fs24 An imported bullet whose line is long enough to wrap)"
        R"( round to a second line of the box\par)"
        R"(\pard{\*\pn\pnlvlblt\pnf0\pnindent0{\pntxtb\'B7}}\f1\fs28 A second bullet in another face\par)"
        R"(\pard{\*\pn\pnlvlbody\pndec\pnstart1\pnindent0{\pntxta.}}\f0\fs20 First step, numbered\par)"
        R"(\pard{\*\pn\pnlvlbody\pndec\pnstart1\pnindent0{\pntxta.}}\f0\fs20 Second step, numbered\par)"
        R"(\pard\fi-360\li720\f2\fs20 A hanging paragraph in a fixed face that runs over more than one line of)"
        R"( the box as well\par})"),
        box->GetRichText());
    box->GetRichText().SetSel(0, 0);
    s.Screen(0)->ShowOnCanvas(*s.Canvas());
    s.ClickAway();
    auto *window = dynamic_cast<CWndTextbox *>(box->GetComponentWindow());
    ASSERT_TRUE(window);
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown.save(s.shots + "/text-box-not-edited.png");

    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() - 10, window->height() - 10));
    ASSERT_TRUE(window->IsEditing());
    // The caret blinks only in a focused editor: without the focus the picture is the text alone.
    window->Editor()->clearFocus();
    QApplication::processEvents();
    const QImage edited = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    edited.save(s.shots + "/text-box-edited.png");
    ASSERT_EQ(edited.size(), shown.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != edited.pixel(x, y);
    EXPECT_EQ(differing, 0) << "pixels that change when editing begins";
}

// Guards the sound and movie windows that named their files only while selected: the name shows whatever
// the selection, and the window looks the same selected or not.
TEST(EditCanvasAuthor, SoundsAndMoviesAlwaysNameTheirFiles)
{
    CanvasSession s;
    CCorvPage &screen = *s.Screen(0);
    auto sound = CComponentFactory::CreateComponent(ct_audio, s.Doc().GetEditCanvas());
    static_cast<CComponentAudio *>(sound.get())->SetFilePath(QStringLiteral("C:\\media\\bell.wav"));
    sound->SetBounds(CRect(40, 40, 114, 86), true);
    auto movie = CComponentFactory::CreateComponent(ct_video, s.Doc().GetEditCanvas());
    static_cast<CComponentVideo *>(movie.get())->SetFilePath(QStringLiteral("/media/intro.mp4"));
    movie->SetBounds(CRect(200, 40, 440, 260), true);
    const struct {
        CComponentBase *component;
        int band;
    } media[] = {{sound.get(), 25}, {movie.get(), 30}};
    ASSERT_TRUE(screen.AddComponent(std::move(sound)).Ok());
    ASSERT_TRUE(screen.AddComponent(std::move(movie)).Ok());
    screen.ShowOnCanvas(*s.Canvas());
    s.ClickAway();
    s.Shot(QStringLiteral("media-not-selected"));
    for (const auto &m : media) {
        SCOPED_TRACE(m.component->GetType());
        const QImage idle = WindowOf(m.component)->grab().toImage();
        EXPECT_TRUE(BandShowsText(idle, m.band)) << "no file name under the picture";
        s.Canvas()->SelectComponent(m.component);
        QApplication::processEvents();
        EXPECT_EQ(WindowOf(m.component)->grab().toImage(), idle);
    }
}

// Guards the tracker of the component selected before another was added: a new table lands where a new text
// box does, and the box's tracker framed the table, so that Delete would have taken the box hidden under it.
// The selection goes when a component is added over its tracker; one added elsewhere leaves it.
TEST(EditCanvasAuthor, NoTrackerFramesAComponentJustAdded)
{
    CanvasSession s;
    CComponentTextbox *box = s.AddTextBox(QStringLiteral("Under the table"));
    ASSERT_TRUE(box);
    s.Canvas()->SelectComponent(box);
    CComponentTable *table = s.AddTable(2, 3);
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->GetBounds().ToQRect().intersects(box->GetBounds().ToQRect()));
    EXPECT_EQ(s.Canvas()->GetSelectedComponent(), nullptr);
    s.Shot(QStringLiteral("table-added-over-the-selection"));
    // Nothing of a tracker is painted around the table: the page shows it as its own window does.
    QApplication::processEvents();
    const QRect around = table->GetBounds().ToQRect().adjusted(-6, -6, 6, 6);
    const QImage page = s.Canvas()->Page()->grab(around).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage backdrop = s.Canvas()->GrabScreen().copy(around).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(page, backdrop);

    // A rectangle drawn away from the selection leaves it; one drawn over it takes it away.
    table->SetBounds(CRect(600, 300, 900, 500), true);
    s.Canvas()->SelectComponent(table);
    QWidget *canvasPage = s.Canvas()->Page();
    const auto draw = [&](const QPoint &from, const QPoint &to) {
        s.Canvas()->SetDrawRectangle();
        QTest::mousePress(canvasPage, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvasPage, to);
        QTest::mouseRelease(canvasPage, Qt::LeftButton, {}, to);
        QApplication::processEvents();
    };
    const int before = s.Screen(0)->GetComponentCount();
    draw(QPoint(100, 420), QPoint(200, 500));
    EXPECT_EQ(s.Screen(0)->GetComponentCount(), before + 1);
    EXPECT_EQ(s.Canvas()->GetSelectedComponent(), table);
    draw(QPoint(880, 480), QPoint(960, 540));
    EXPECT_EQ(s.Screen(0)->GetComponentCount(), before + 2);
    EXPECT_EQ(s.Canvas()->GetSelectedComponent(), nullptr);
}

// Guards the screens' pictures in the navigator: the canvas showed the theme's background while the View
// menu's Background was unticked, and the thumbnail a white screen tinted with the selection's light blue.
// The canvas shows the background once the author ticks it, and each picture shows what the canvas shows,
// selected or not.
TEST(EditCanvasAuthor, ThumbnailsShowTheBackgroundTheCanvasShows)
{
    const QColor theme(214, 196, 150);
    CanvasSession s([&theme](AppFixture &f) {
        QImage background(1008, 560, QImage::Format_RGB32);
        background.fill(theme);
        QDir().mkpath(f.ProgramFolder() + "/themes/Classical");
        ASSERT_TRUE(background.save(f.ProgramFolder() + "/themes/Classical/bg.jpg", "JPG", 100));
    });
    ASSERT_EQ(s.Doc().Settings().Theme, QStringLiteral("Classical"));
    ASSERT_EQ(s.Doc().Settings().UseCustomBackground, 0);
    CDragDropListCtrl *thumbs = s.app->EditView()->ThumbnailList();
    const auto picture = [thumbs](int row) {
        return thumbs->model()->index(row, 0).data(Qt::DecorationRole).value<QImage>();
    };
    const auto near = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
    };
    QAction *background = s.app->MainFrame()->Action(CorvCommand::ViewBackground);
    s.app->MainFrame()->UpdateCommandStates();
    EXPECT_FALSE(background->isChecked());
    EXPECT_EQ(s.Canvas()->GrabScreen().pixelColor(504, 280), QColor(Qt::white));
    EXPECT_EQ(picture(1).pixelColor(50, 35), QColor(Qt::white));

    background->trigger();
    QApplication::processEvents();
    s.app->MainFrame()->UpdateCommandStates();
    EXPECT_TRUE(background->isChecked());
    const QColor canvas = s.Canvas()->GrabScreen().pixelColor(504, 280);
    EXPECT_TRUE(near(canvas, theme)) << qPrintable(canvas.name());
    for (int row = 0; row < 2; ++row) {
        const QColor shown = picture(row).pixelColor(50, 35);
        EXPECT_TRUE(near(shown, theme)) << row << " " << qPrintable(shown.name());
    }
    s.Shot(QStringLiteral("thumbnails-with-the-theme"));
    // The current screen's item, selected, shows its picture untinted.
    const QRect item = thumbs->visualRect(thumbs->model()->index(0, 0));
    const QImage listed = thumbs->viewport()->grab(item).toImage();
    int themed = 0;
    for (int y = 0; y < listed.height(); ++y)
        for (int x = 0; x < listed.width(); ++x)
            themed += near(listed.pixelColor(x, y), theme);
    EXPECT_GT(themed, 50 * 30) << "the selected thumbnail is not shown in the theme's colour";

    background->trigger();
    QApplication::processEvents();
    EXPECT_EQ(s.Canvas()->GrabScreen().pixelColor(504, 280), QColor(Qt::white));
    EXPECT_EQ(picture(1).pixelColor(50, 35), QColor(Qt::white)) << "the background hidden again";
}

// Guards the canvas's own menu against entries that are enabled but do nothing: every enabled entry (but the
// clipboard's, tested with the canvas) opens its dialog, tells the author something or changes the course,
// as its Edit window command does from the main menu. Import new document, Add graphic from file and the
// media entries once reached no command at all.
TEST(EditCanvasAuthor, EveryEnabledEntryOfTheCanvasMenuActs)
{
    CanvasSession s;
    s.Doc().SetImportPending(0);
    const QList<int> clipboard = {CorvCommand::CanvasMenu::Cut, CorvCommand::CanvasMenu::Copy, CorvCommand::CanvasMenu::Paste};
    const QList<int> mustAct = {CorvCommand::CanvasMenu::ImportDocument,  CorvCommand::CanvasMenu::GraphicFromFile,
                                CorvCommand::CanvasMenu::MediaAudio,      CorvCommand::CanvasMenu::MediaVideo,
                                CorvCommand::CanvasMenu::MediaYouTube,    CorvCommand::CanvasMenu::MediaFlash,
                                CorvCommand::CanvasMenu::MediaFlashVideo, CorvCommand::CanvasMenu::MediaAnimatedGif,
                                CorvCommand::CanvasMenu::MediaAcrobat,    CorvCommand::CanvasMenu::NewScreen,
                                CorvCommand::CanvasMenu::AddTable,        CorvCommand::CanvasMenu::GraphicFromLibrary};
    QList<int> acted;
    QList<int> enabled;
    std::function<void(QMenu *)> walk = [&](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (action->menu()) {
                walk(action->menu());
                continue;
            }
            const int id = action->data().toInt();
            if (action->isSeparator() || !action->isEnabled() || clipboard.contains(id))
                continue;
            enabled.append(id);
            const qsizetype told = s.f.prompt.Texts().size();
            const size_t screens = s.Doc().MainScreens().size();
            const int components = s.Screen(0)->GetComponentCount();
            const bool dialog = WhileOpen<QDialog>([action] { action->trigger(); },
                                                   [](QDialog &open) { open.reject(); });
            QApplication::processEvents();
            if (dialog || s.f.prompt.Texts().size() > told || s.Doc().MainScreens().size() != screens ||
                s.Screen(0)->GetComponentCount() != components)
                acted.append(id);
            else
                ADD_FAILURE() << "the canvas menu's entry " << qPrintable(action->text()) << " did nothing";
            s.app->EditView()->MakeCurrentScreen(s.Screen(0));
        }
    };
    std::unique_ptr<QMenu> menu = s.Canvas()->BuildCanvasMenu();
    walk(menu.get());
    for (int id : mustAct) {
        EXPECT_TRUE(enabled.contains(id)) << id << " is greyed on an ordinary screen";
        EXPECT_TRUE(acted.contains(id)) << id;
    }
}

// Guards the table whose columns the author resized: the canvas drew its cells evenly while not edited, so
// the picture (and the thumbnail) showed the columns elsewhere than its editor and the published page, and a
// click fell into another cell than the one it seemed to. The table shows its bars' places edited or not,
// each cell's text where its editor puts it.
TEST(EditCanvasAuthor, ATableShowsTheColumnWidthsItIsEditedWith)
{
    CanvasSession s;
    CComponentTable *table = s.AddTable(2, 2);
    ASSERT_TRUE(table);
    QWidget *window = WindowOf(table);
    const int w = window->width();
    const int h = window->height();
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_EQ(s.Canvas()->GetSelectedComponent(), table);

    // The column bar dragged to a quarter of the width, as the author does.
    const QPoint from = CTableGrid(w, h, 2, 2, table->GetSplitterPositions()).ColumnBarRect(1).center();
    const QPoint to(w / 4, from.y());
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, window->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    const CTableGrid moved(w, h, 2, 2, table->GetSplitterPositions());
    const int line = moved.ColumnBarRect(1).center().x();
    ASSERT_LT(std::abs(line - w / 4), 4) << "the bar did not move";

    // Text typed into the right cell just beside the bar.
    const QRect right = moved.CellRect(1);
    // The table is being edited: the click falls on the cell's editor there.
    const QPoint into(right.left() + 10, right.top() + 10);
    QWidget *under = window->childAt(into);
    ASSERT_TRUE(under);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window, into));
    s.Type(QStringLiteral("Right"));
    ASSERT_EQ(table->GetCellList()[1].GetRichText().GetText(), QStringLiteral("Right"));
    QApplication::focusWidget()->clearFocus(); // no caret in the picture
    QApplication::processEvents();
    const QImage edited = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    s.ClickAway();
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    edited.save(s.shots + "/table-resized-edited.png");
    shown.save(s.shots + "/table-resized-not-edited.png");

    // The border between the columns runs where the bar is, not in the middle (with the dialog's old-style
    // borders, the cells' frames lie two pixels apart on either side of the bar's middle).
    const int y = moved.CellRect(3).center().y();
    const auto darkNear = [&shown, y](int x) {
        for (int xx = x - 2; xx <= x + 2; ++xx)
            if (qGray(shown.pixel(xx, y)) < 100)
                return true;
        return false;
    };
    EXPECT_TRUE(darkNear(line)) << "no column line at the bar";
    EXPECT_FALSE(darkNear(w / 2)) << "a column line in the middle";
    // The text stands where its editor showed it: its leftmost and topmost dark pixels are the same.
    const auto firstInk = [&right](const QImage &picture) {
        QPoint first(INT_MAX, INT_MAX);
        for (int yy = right.top() + 1; yy < right.top() + 30; ++yy)
            for (int xx = right.left() + 1; xx < right.right() - 1; ++xx)
                if (qGray(picture.pixel(xx, yy)) < 100) {
                    first.setX(std::min(first.x(), xx));
                    first.setY(std::min(first.y(), yy));
                }
        return first;
    };
    ASSERT_NE(firstInk(edited).x(), INT_MAX) << "no text in the edited cell";
    EXPECT_EQ(firstInk(shown), firstInk(edited));
}

// Guards the right click on a table that is not selected: it showed the canvas's menu and left the table
// unselected, where a text box is selected and shows its own menu. The table is selected and the menu is
// that of the cell under the pointer, whose table entries act on it.
TEST(EditCanvasAuthor, ARightClickOnATableSelectsItAndShowsTheCellMenu)
{
    CanvasSession s;
    CComponentTable *table = s.AddTable(2, 2);
    ASSERT_TRUE(table);
    s.ClickAway();
    auto *window = dynamic_cast<CWndTable *>(WindowOf(table));
    ASSERT_TRUE(window);
    const QPoint lowerRight(window->width() * 3 / 4, window->height() * 3 / 4);
    const ContextMenuSeen seen = RightClickAndChoose(window, lowerRight, QStringLiteral("&Copy Table"),
                                                     s.shots + "/right-click-table-menu.png");
    QApplication::processEvents();
    EXPECT_EQ(s.Canvas()->GetSelectedComponent(), table);
    EXPECT_EQ(table->GetActiveCell(), 3) << "the menu is not that of the cell under the pointer";
    EXPECT_TRUE(seen.entries.contains(QStringLiteral("Update &Table..."))) << qPrintable(seen.entries.join(", "));
    EXPECT_FALSE(seen.entries.contains(QStringLiteral("Add new screen..."))) << "the canvas's menu came up";
    ASSERT_TRUE(s.Canvas()->CanPasteComponent()) << "Copy Table copied nothing";
    s.Shot(QStringLiteral("right-click-table-selected"));
}

namespace {

// What the author sees of a search's match in an editor: its selected text, whether the selection lies
// within the editor's visible part, and whether the selection's colour shows there.
struct ShownMatch {
    QString selected;
    QRect rect; // in the editor's viewport
    bool inView = false;
    bool highlighted = false;
};

ShownMatch MatchShownIn(CRichEditCtrlEx *editor)
{
    ShownMatch shown;
    if (!editor)
        return shown;
    QApplication::processEvents();
    const QTextCursor cursor = editor->textCursor();
    shown.selected = cursor.selectedText();
    QTextCursor start(cursor);
    start.setPosition(cursor.selectionStart());
    QTextCursor end(cursor);
    end.setPosition(cursor.selectionEnd());
    const QRect match = editor->cursorRect(start).united(editor->cursorRect(end));
    shown.rect = match;
    shown.inView = editor->viewport()->rect().contains(match);
    const QImage picture = editor->viewport()->grab().toImage();
    const QColor highlight = editor->palette().color(editor->hasFocus() ? QPalette::Active : QPalette::Inactive,
                                                     QPalette::Highlight);
    int pixels = 0;
    for (int y = std::max(0, match.top()); y <= std::min(picture.height() - 1, match.bottom()); ++y)
        for (int x = std::max(0, match.left()); x <= std::min(picture.width() - 1, match.right()); ++x)
            pixels += picture.pixelColor(x, y) == highlight;
    shown.highlighted = pixels > 20;
    return shown;
}

} // namespace

// Guards Find as the author meets it: it selected the match in the text but nothing showed it (the box was
// not selected, its text not scrolled, nothing highlighted), so Replace changed words the author never saw.
// A match below the visible part of a long text box, then one in a table cell of the next screen: each is
// selected on the canvas, highlighted and scrolled into view, and Replace changes exactly the match shown.
TEST(EditCanvasAuthor, FindShowsTheMatchItSelectsAndReplaceChangesIt)
{
    CanvasSession s;
    QStringList rows;
    for (int i = 1; i <= 30; ++i)
        rows << QStringLiteral("Row %1 of the list").arg(i);
    CComponentTextbox *box = s.AddTextBox(rows.join(u'\r'));
    ASSERT_TRUE(box);
    // Some six lines show: the match lies well below them.
    box->SetBounds(CRect(36, 32, 336, 152), true);
    const QString boxText = box->GetRichText().GetText();
    s.ClickAway();
    s.app->EditView()->MakeCurrentScreen(s.Screen(1));
    QApplication::processEvents();
    bool added = false;
    AnswerNextDialog<CDlgInsertTable>([](CDlgInsertTable *dialog) {
        dialog->RowsBox()->setText(QStringLiteral("2"));
        dialog->ColumnsBox()->setText(QStringLiteral("2"));
        ClickOk(dialog);
    }, &added);
    s.Press(CorvCommand::AddTable);
    ASSERT_TRUE(added);
    CComponentTable *table = nullptr;
    for (const auto &c : s.Screen(1)->GetComponentList())
        if (c->GetType() == ct_table)
            table = static_cast<CComponentTable *>(c.get());
    ASSERT_TRUE(table);
    table->GetCellList()[2].GetRichText().ReplaceAll(QStringLiteral("Exit by Row 14 only"));
    // At the screen's lower right, out of the canvas's view in a smaller window.
    table->SetBounds(CRect(600, 360, 960, 540), true);
    s.app->MainFrame()->resize(900, 560);
    s.app->EditView()->MakeCurrentScreen(s.Screen(0));
    s.app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.app->MainFrame(), kPatienceMs));
    ASSERT_EQ(s.Canvas()->GetSelectedComponent(), nullptr);

    const bool opened = WhileOpen<CDlgSearchAndReplace>([&] { s.Press(CorvCommand::EditFind); }, [&](CDlgSearchAndReplace &d) {
        QTest::keyClicks(d.FindWhatEdit(), QStringLiteral("Row 14"));
        QTest::keyClicks(d.ReplaceWithEdit(), QStringLiteral("Line 14"));
        QTest::mouseClick(d.WholeProjectBox(), Qt::LeftButton);
        QTest::mouseClick(d.FindButton(), Qt::LeftButton);

        // The text box: selected, its text scrolled down to the match, which is highlighted.
        EXPECT_EQ(s.app->EditView()->GetCurrentPage(), s.Screen(0));
        EXPECT_EQ(s.Canvas()->GetSelectedComponent(), box);
        CRichEditCtrlEx *boxEditor = CRichEditCtrlEx::EditorOf(*box);
        ASSERT_TRUE(boxEditor) << "the box is not being edited";
        const ShownMatch inBox = MatchShownIn(boxEditor);
        EXPECT_EQ(inBox.selected, QStringLiteral("Row 14"));
        EXPECT_GT(boxEditor->verticalScrollBar()->value(), 0) << "the text is not scrolled to the match";
        EXPECT_TRUE(inBox.inView) << "the match is outside the box's visible part";
        EXPECT_TRUE(inBox.highlighted) << "the match is not highlighted";
        s.Shot(QStringLiteral("find-in-text-box"));
        SaveShot(&d, s.shots + "/find-dialog.png");

        // Replace changes the match shown, nothing else.
        QTest::mouseClick(d.ReplaceButton(), Qt::LeftButton);
        QString expected = boxText;
        expected.replace(QStringLiteral("Row 14 of"), QStringLiteral("Line 14 of"));
        EXPECT_EQ(box->GetRichText().GetText(), expected);

        // The next match is in a cell of the next screen: that screen is shown, the table selected, the
        // cell's match highlighted.
        QTest::mouseClick(d.FindButton(), Qt::LeftButton);
        EXPECT_EQ(s.app->EditView()->GetCurrentPage(), s.Screen(1));
        EXPECT_EQ(s.Canvas()->GetSelectedComponent(), table);
        EXPECT_EQ(table->GetActiveCell(), 2);
        auto *tableWindow = dynamic_cast<CWndTable *>(WindowOf(table));
        ASSERT_TRUE(tableWindow);
        ASSERT_EQ(tableWindow->GetCellCount(), 4);
        const ShownMatch inCell = MatchShownIn(tableWindow->Cell(2));
        EXPECT_EQ(inCell.selected, QStringLiteral("Row 14"));
        EXPECT_TRUE(inCell.inView);
        EXPECT_TRUE(inCell.highlighted) << "the cell's match is not highlighted";
        QWidget *canvasView = s.Canvas()->viewport();
        const QRect onView(tableWindow->Cell(2)->viewport()->mapTo(canvasView, inCell.rect.topLeft()), inCell.rect.size());
        EXPECT_TRUE(canvasView->rect().contains(onView)) << "the canvas is not scrolled to the match";
        s.Shot(QStringLiteral("find-in-table-cell"));
        QTest::mouseClick(d.ReplaceButton(), Qt::LeftButton);
        EXPECT_EQ(table->GetCellList()[2].GetRichText().GetText(), QStringLiteral("Exit by Line 14 only"));
        d.reject();
    });
    ASSERT_TRUE(opened) << "Ctrl+F opened no Find dialog";
    EXPECT_EQ(box->GetRichText().GetText().count(QStringLiteral("Line 14")), 1);
}

// Guards the status bar's position and size panes: they kept the last selection's after the screen
// changed, beside a canvas with nothing selected. They read (0, 0) whenever nothing is selected.
TEST(EditCanvasAuthor, TheStatusBarClearsWhenNothingIsSelected)
{
    CanvasSession s;
    CComponentTextbox *box = s.AddTextBox(QStringLiteral("Placed"));
    ASSERT_TRUE(box);
    box->SetBounds(CRect(120, 80, 420, 200), true);
    s.ClickAway();
    CMainFrame &frame = *s.app->MainFrame();
    QTest::mouseClick(WindowOf(box), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(s.Canvas()->GetSelectedComponent(), box);
    EXPECT_EQ(frame.PositionPane()->text(), QStringLiteral("120, 80"));
    EXPECT_EQ(frame.SizePane()->text(), QStringLiteral("300, 120"));

    // Another screen from the thumbnails.
    CDragDropListCtrl *thumbs = s.app->EditView()->ThumbnailList();
    QTest::mouseClick(thumbs->viewport(), Qt::LeftButton, {}, thumbs->visualRect(thumbs->model()->index(1, 0)).center());
    ASSERT_EQ(s.app->EditView()->GetCurrentPage(), s.Screen(1));
    EXPECT_EQ(s.Canvas()->GetSelectedComponent(), nullptr);
    EXPECT_EQ(frame.PositionPane()->text(), QStringLiteral("0, 0"));
    EXPECT_EQ(frame.SizePane()->text(), QStringLiteral("0, 0"));
    s.Shot(QStringLiteral("status-bar-after-screen-change"));

    // Back, selected again, then a click on an empty spot.
    QTest::mouseClick(thumbs->viewport(), Qt::LeftButton, {}, thumbs->visualRect(thumbs->model()->index(0, 0)).center());
    QTest::mouseClick(WindowOf(box), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(frame.PositionPane()->text(), QStringLiteral("120, 80"));
    s.ClickAway();
    EXPECT_EQ(frame.PositionPane()->text(), QStringLiteral("0, 0"));
    EXPECT_EQ(frame.SizePane()->text(), QStringLiteral("0, 0"));
}

namespace {

// The rows of the rectangle of the picture (its frame left out) that hold ink.
int InkRows(const QImage &picture, const QRect &box)
{
    int rows = 0;
    for (int y = box.top() + 1; y < box.bottom(); ++y)
        for (int x = box.left() + 2; x < box.right() - 1; ++x)
            if (qGray(picture.pixel(x, y)) < 200) {
                ++rows;
                break;
            }
    return rows;
}

// The rows of ink of the word drawn whole in the font.
int WholeInkRows(const QFont &font, const QString &word)
{
    QImage picture(200, 60, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(5, 10, 190, 40), Qt::AlignLeft | Qt::AlignTop, word);
    painter.end();
    return InkRows(picture, picture.rect());
}

} // namespace

// Guards the word boxes of the blank-word questions, 20 pixels high: the canvas cut their words (the
// picture kept a 5-pixel inset that left 10 pixels of text, the selected question's fields their usual
// margins), so the author saw half of each word. Each word shows whole, selected or not.
TEST(EditCanvasAuthor, TheWordBoxesOfAQuestionShowTheirWordsWhole)
{
    struct Case {
        const char *name;
        int command;
        int type;
        const char *field; // the first word's field on the selected question
    };
    const Case cases[] = {
        {"complete-paragraph", CorvCommand::InsertCompleteParagraph, ct_complete_paragraph, "Word 1"},
        {"fill-blanks", CorvCommand::InsertFillBlanks, ct_fill_blanks, "Answer 1"},
    };
    const QString word = QStringLiteral("Jiggly");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CanvasSession s;
        const bool answered = WhileOpen<CDlgBlankQuestion>([&] { s.Press(c.command); }, [&](CDlgBlankQuestion &d) {
            d.QuestionBox()->selectAll();
            TypeInto(d.QuestionBox(), QStringLiteral("The **** gull."));
            TypeInto(d.WordBox(0), word);
            ClickOk(&d);
            if (d.isVisible()) {
                ADD_FAILURE() << "the question was refused: " << qPrintable(s.f.prompt.Texts().join(" | "));
                d.reject();
            }
        });
        ASSERT_TRUE(answered);
        CCorvPage *screen = s.app->EditView()->GetCurrentPage();
        ASSERT_TRUE(screen);
        CComponentBase *question = nullptr;
        for (const auto &component : screen->GetComponentList())
            if (component->GetType() == c.type)
                question = component.get();
        ASSERT_TRUE(question) << qPrintable(s.f.prompt.Texts().join(" | "));
        QWidget *window = WindowOf(question);
        ASSERT_TRUE(window);

        // Selected: the word's field shows the whole word.
        s.Canvas()->SelectComponent(question);
        QApplication::processEvents();
        QPlainTextEdit *field = nullptr;
        for (auto *edit : window->findChildren<QPlainTextEdit *>())
            if (edit->accessibleName() == QLatin1String(c.field))
                field = edit;
        ASSERT_TRUE(field && field->isVisible());
        ASSERT_EQ(field->toPlainText(), word);
        const QRect line = field->cursorRect(QTextCursor(field->document()));
        EXPECT_TRUE(field->viewport()->rect().contains(line)) << "the selected question's field cuts its line";
        const QImage live = field->grab().toImage();
        EXPECT_GE(InkRows(live, live.rect()), WholeInkRows(field->font(), word) - 1);
        live.save(s.shots + "/word-box-" + c.name + "-selected.png");

        // Not selected: the question's picture shows it whole too.
        s.ClickAway();
        QApplication::processEvents();
        const QImage shown = window->grab().toImage();
        shown.save(s.shots + "/word-box-" + c.name + ".png");
        const QRect box = field->geometry();
        // (a row of the word's faintest edge pixels may fall either side of the mark)
        EXPECT_GE(InkRows(shown, box), WholeInkRows(window->font(), word) - 1) << "the question's picture cuts its word";
    }
}
