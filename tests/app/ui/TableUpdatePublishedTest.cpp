// A table made and then changed as the author does it in the running program: added through the Insert
// menu's dialog, then its size, header and colours changed through "Update Table..." of a cell's context
// menu and the real dialog, whose colour buttons open the colour dialog. What the dialog set is in the
// table, in the saved project once it is opened again, and in the published screen as Chromium shows it.
//
// Pictures are kept in the build folder ("table-update", or "table-update-xvfb" on a virtual X display).
#include "AppFixture.h"
#include "PublishedScreen.h"
#include "WidgetDriving.h"

#include "app/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "app/ui/PublishFrmVw.h"
#include "app/ui/controls/ColorSelectButton.h"
#include "dialogs/ui/DlgAddLink.h"
#include "dialogs/ui/DlgInsertTable.h"
#include "document/CorvessaDoc.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/RichEditCtrlEx.h"
#include "editor/ui/ScrollViewEx.h"
#include "editor/ui/WndTable.h"
#include "model/ComponentTable.h"
#include "model/ComponentType.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

namespace {

constexpr uint32_t kRedColourRef = 0x0000FF;
constexpr uint32_t kYellowColourRef = 0x00FFFF;

// The program as it starts over a course of one screen, that screen current in the Edit window.
struct TableSession {
    AppFixture f;
    std::unique_ptr<CCorvessaApp> app;
    QString project;
    QString shots;

    TableSession()
    {
        f.CopyBuiltProgramData(true);
        project = f.WriteProject("courses/Tables.kvx", {{"1", "Exits", pt_document}}, "Tables");
        app = f.Start({"corvessa", project});
        app->MainFrame()->resize(1280, 860);
        app->MainFrame()->show();
        app->MainFrame()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(app->MainFrame(), kPatienceMs));
        app->OnViewEdit();
        app->EditView()->MakeCurrentScreen(Screen());
        QApplication::processEvents();
        const bool onDisplay = QGuiApplication::platformName() != QLatin1String("offscreen");
        // One folder per test: the tests run in parallel parts, and one test's start must not wipe the pictures
        // another is about to read.
        shots = QStringLiteral(CORV_BUILD_TEST_DIR) + (onDisplay ? "/table-update-xvfb/" : "/table-update/") +
                QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir(shots).removeRecursively();
        QDir().mkpath(shots);
    }

    CCorvessaDoc &Doc() const { return *app->Document(); }
    CScrollViewEx *Canvas() const { return app->EditView()->Canvas(); }
    CCorvPage *Screen() const
    {
        for (const auto &s : Doc().MainScreens())
            if (s->GetTitle() == "Exits")
                return s.get();
        return nullptr;
    }
    // The screen's one table, or null.
    CComponentTable *Table() const
    {
        CComponentTable *found = nullptr;
        if (CCorvPage *screen = Screen())
            for (const auto &c : screen->GetComponentList())
                if (c->GetType() == ct_table) {
                    EXPECT_EQ(found, nullptr) << "more than one table";
                    found = dynamic_cast<CComponentTable *>(c.get());
                }
        return found;
    }
    void Shot(const QString &name) const
    {
        QApplication::processEvents();
        app->MainFrame()->grab().save(shots + "/" + name + ".png");
    }
    void Press(int id) const { PressCommand(*app->MainFrame(), id); }
};

void Retype(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Clicks the colour button, which opens the colour dialog; the colour is picked there and OK pressed.
void PickColour(CColorSelectButton *button, const QColor &colour)
{
    ASSERT_TRUE(button->isEnabled()) << qPrintable(button->accessibleName());
    bool answered = false;
    AnswerNextDialog<QColorDialog>([colour](QColorDialog *dialog) {
        dialog->setCurrentColor(colour);
        ClickOk(dialog);
    }, &answered);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(answered) << "no colour dialog from " << qPrintable(button->accessibleName());
}

// A table of two rows and two columns added through the Insert menu's dialog and selected: its window, null
// (with the failure told) when no table came.
CWndTable *AddTableOfFourCells(TableSession &s)
{
    bool added = false;
    AnswerNextDialog<CDlgInsertTable>([](CDlgInsertTable *dialog) {
        Retype(dialog->RowsBox(), "2");
        Retype(dialog->ColumnsBox(), "2");
        ClickOk(dialog);
    }, &added);
    s.Press(CorvCommand::AddTable);
    EXPECT_TRUE(added) << "no table dialog";
    CComponentTable *table = s.Table();
    if (!table) {
        ADD_FAILURE() << "no table: " << qPrintable(s.f.prompt.Texts().join(" | "));
        return nullptr;
    }
    auto *window = dynamic_cast<CWndTable *>(table->GetComponentWindow());
    if (window && s.Canvas()->GetSelectedComponent() != table)
        s.Canvas()->SelectComponent(table);
    return window;
}

// Opens the context menu of the cell as a right click does and chooses the entry by keyboard.
void ChooseFromCellMenu(CRichEditCtrlEx *cell, const QString &entry)
{
    bool chosen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || chosen)
            return;
        chosen = true;
        for (QAction *action : menu->actions())
            if (action->text().remove(u'&') == entry) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        QStringList entries;
        for (QAction *action : menu->actions())
            entries << action->text();
        ADD_FAILURE() << "no entry " << qPrintable(entry) << " in the cell's menu: " << qPrintable(entries.join(", "));
        menu->close();
    });
    poll.start(10);
    // The window system hands a right click to the box's viewport.
    QWidget *viewport = cell->viewport();
    const QPoint at = viewport->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &click);
    EXPECT_TRUE(chosen) << "the cell showed no context menu";
}

void ExpectUpdated(const CComponentTable &table)
{
    EXPECT_EQ(table.GetRowCount(), 4);
    EXPECT_EQ(table.GetColumnCount(), 3);
    EXPECT_EQ(table.GetCellList().size(), 12u);
    EXPECT_EQ(table.GetHeaderKind(), 2);
    EXPECT_EQ(table.GetSetColours(), 1);
    EXPECT_EQ(table.GetHeaderBackground(), kRedColourRef);
    EXPECT_EQ(table.GetTableBackground(), kYellowColourRef);
    EXPECT_EQ(table.GetCellList()[0].GetRichText().GetText().trimmed(), "Exit");
}

// True when the words stand in the cell's text with the link effect over all of them.
bool ShownAsLink(const CRichText &text, const QString &words)
{
    const int at = text.GetText().indexOf(words);
    if (at < 0)
        return false;
    const CCharFormat format = text.GetCharFormat(at, at + int(words.size()));
    return (format.mask & CFM_LINK) != 0 && format.Has(CFE_LINK);
}

} // namespace

// Guards "Update Table..." end to end: the table's rows, columns, header and colours changed through the
// cell's context menu and the dialog reach the model, the saved project and the learner's page.
TEST(TableUpdate, RowsAndColoursReachTheSavedProjectAndThePublishedPage)
{
    TableSession s;
    ASSERT_TRUE(s.Screen());

    // A table of two rows and two columns from the Insert menu's dialog.
    CWndTable *window = AddTableOfFourCells(s);
    ASSERT_TRUE(window);
    CComponentTable *table = s.Table();
    ASSERT_EQ(table->GetRowCount(), 2);
    QApplication::processEvents();
    ASSERT_GE(window->GetCellCount(), 4);
    TypeInto(window->Cell(0), "Exit");
    s.Shot("1-table-added");

    // "Update Table..." from the first cell's menu: four rows, three columns, a top header, the header red
    // and the table yellow.
    s.Doc().SetModifiedFlag(false);
    bool updated = false;
    AnswerNextDialog<CDlgInsertTable>([&s](CDlgInsertTable *dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Update table");
        EXPECT_EQ(dialog->RowsBox()->text(), "2");
        Retype(dialog->RowsBox(), "4");
        Retype(dialog->ColumnsBox(), "3");
        QTest::mouseClick(dialog->HeaderRadio(2), Qt::LeftButton);
        if (!dialog->SetColoursBox()->isChecked())
            QTest::mouseClick(dialog->SetColoursBox(), Qt::LeftButton);
        PickColour(dialog->HeaderBackground(), QColor(255, 0, 0));
        PickColour(dialog->TableBackground(), QColor(255, 255, 0));
        dialog->grab().save(s.shots + "/2-update-dialog.png");
        ClickOk(dialog);
    }, &updated);
    ChooseFromCellMenu(window->Cell(0), "Update Table...");
    ASSERT_TRUE(updated) << "no Update table dialog";
    QApplication::processEvents();
    ExpectUpdated(*table);
    EXPECT_EQ(window->GetCellCount(), 12);
    EXPECT_TRUE(s.Doc().IsModified());
    s.Shot("3-table-updated");

    // Cancelled, the dialog changes nothing.
    s.Doc().SetModifiedFlag(false);
    bool cancelled = false;
    AnswerNextDialog<CDlgInsertTable>([](CDlgInsertTable *dialog) {
        EXPECT_EQ(dialog->RowsBox()->text(), "4");
        Retype(dialog->RowsBox(), "6");
        QTest::mouseClick(dialog->HeaderRadio(0), Qt::LeftButton);
        dialog->reject();
    }, &cancelled);
    ChooseFromCellMenu(window->Cell(0), "Update Table...");
    ASSERT_TRUE(cancelled);
    ExpectUpdated(*table);
    EXPECT_FALSE(s.Doc().IsModified());

    // Saved and opened again.
    ASSERT_TRUE(s.app->OnFileSave()) << qPrintable(s.f.prompt.Texts().join(" | "));
    ASSERT_TRUE(s.app->OpenDocumentFile(s.project)) << qPrintable(s.f.prompt.Texts().join(" | "));
    table = s.Table();
    ASSERT_TRUE(table);
    ExpectUpdated(*table);

    // Published, and seen as the learner's browser shows it.
    s.f.prompt.Clear();
    s.Doc().MutableSettings().WarnInteractTooLow = 0;
    s.app->OnViewPublish();
    QTest::mouseClick(s.app->PublishView()->Button(CPublishFrmVw::Standalone), Qt::LeftButton);
    const QString standalone = s.f.tree / "courses/Tables Published files/Standalone";
    ASSERT_TRUE(QFileInfo::exists(standalone + "/index.htm")) << qPrintable(s.f.prompt.Texts().join(" | "));
    QString output;
    const std::optional<QJsonObject> shown = PublishedScreen(standalone, s.shots + "/4-published.png", output);
    if (!shown)
        GTEST_SKIP() << qPrintable(output);
    const QJsonArray tables = shown->value("tables").toArray();
    ASSERT_EQ(tables.size(), 1) << qPrintable(output);
    const QJsonObject shownTable = tables[0].toObject();
    const QJsonArray rows = shownTable.value("rows").toArray();
    ASSERT_EQ(rows.size(), 4) << qPrintable(output);
    for (const QJsonValue &row : rows)
        EXPECT_EQ(row.toArray().size(), 3) << qPrintable(output);
    const QJsonArray headers = shownTable.value("headers").toArray();
    EXPECT_EQ(headers.toVariantList(), QVariantList({3, 0, 0, 0})) << qPrintable(output);
    for (const QJsonValue &cell : rows[0].toArray())
        EXPECT_EQ(cell.toString().toStdString(), "rgb(255, 0, 0)") << qPrintable(output);
    EXPECT_EQ(shownTable.value("background").toString().toStdString(), "rgb(255, 255, 0)") << qPrintable(output);
    EXPECT_TRUE(shownTable.value("text").toString().contains("Exit")) << qPrintable(output);
}

// Guards the link effect of a cell's words linked a second time: Add link over words already linked left
// them without the effect (it was toggled), so a link record stood over words that no longer showed as one.
TEST(TableUpdate, ASecondLinkOverLinkedWordsOfACellKeepsThemLinked)
{
    TableSession s;
    ASSERT_TRUE(s.Screen());
    CWndTable *window = AddTableOfFourCells(s);
    ASSERT_TRUE(window);
    CComponentTable *table = s.Table();
    QApplication::processEvents();
    CRichEditCtrlEx *cell = window->Cell(0);
    TypeInto(cell, "Exit now");

    CMainFrame &frame = *s.app->MainFrame();
    QAction *addLink = frame.Action(CorvCommand::AddLink);
    ASSERT_NE(addLink, nullptr);
    const auto linkExit = [&](const QString &address) {
        // "Exit" selected from the start of the cell by the keyboard, then the edit bar's Add link.
        cell->setFocus();
        QTest::keyClick(cell, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(cell, Qt::Key_Right, Qt::ShiftModifier);
        ASSERT_EQ(cell->textCursor().selectedText(), "Exit");
        frame.UpdateCommandStates();
        ASSERT_TRUE(addLink->isEnabled()) << "Add link greyed with words of a cell selected";
        ASSERT_TRUE(WhileOpen<CDlgAddLink>([&] { addLink->trigger(); }, [&](CDlgAddLink &d) {
            d.UrlRadio()->click();
            QTest::keyClicks(d.AddressEdit(), address);
            QTest::mouseClick(d.OkButton(), Qt::LeftButton);
        }));
        QApplication::processEvents();
    };
    linkExit("https://example.org/exits");
    const CRichTextLinks *content = &table->GetCellList()[0];
    ASSERT_EQ(content->GetLinkCount(), 1) << qPrintable(s.f.prompt.Texts().join(" | "));
    EXPECT_TRUE(ShownAsLink(content->GetRichText(), "Exit"));
    linkExit("https://example.org/stairs");
    ASSERT_EQ(content->GetLinkCount(), 2) << qPrintable(s.f.prompt.Texts().join(" | "));
    EXPECT_TRUE(ShownAsLink(content->GetRichText(), "Exit")) << "the second link took the link effect off";
    EXPECT_FALSE(ShownAsLink(content->GetRichText(), "now"));
    s.Shot("5-linked-twice");

    ASSERT_TRUE(s.app->OnFileSave()) << qPrintable(s.f.prompt.Texts().join(" | "));
    ASSERT_TRUE(s.app->OpenDocumentFile(s.project)) << qPrintable(s.f.prompt.Texts().join(" | "));
    table = s.Table();
    ASSERT_TRUE(table);
    content = &table->GetCellList()[0];
    EXPECT_EQ(content->GetLinkCount(), 2);
    EXPECT_TRUE(ShownAsLink(content->GetRichText(), "Exit"));
}

namespace {

// The colours along a line of a picture as runs of one colour: "RRGGBB*n", a run longer than a border
// could be (a cell's inside) as "RRGGBB*long", so that lines through cells of other widths compare.
std::string Runs(const QImage &picture, QPoint from, QPoint step, int count)
{
    QStringList runs;
    QColor last;
    int length = 0;
    const auto close = [&] {
        if (length > 0)
            runs << last.name().mid(1) + "*" + (length > 6 ? QStringLiteral("long") : QString::number(length));
    };
    for (int i = 0; i < count; ++i, from += step) {
        const QColor colour = picture.pixelColor(from);
        if (colour != last || length == 0) {
            close();
            last = colour;
            length = 0;
        }
        ++length;
    }
    close();
    return runs.join(u' ').toStdString();
}

// The table of the screen at the index, in the screen's drawing order.
CComponentTable *TableAt(TableSession &s, int index)
{
    for (const auto &c : s.Screen()->GetComponentList())
        if (c->GetType() == ct_table && index-- == 0)
            return static_cast<CComponentTable *>(c.get());
    return nullptr;
}

} // namespace

// Guards the table's borders on the canvas: it drew a one-pixel black grid whatever the table's border style
// and widths, where the learner's page draws old-style borders raised and sunk, and the table border's width
// (2 changed nothing on the canvas). Two tables made through the dialog, one with old-style borders and one
// with a 2-pixel table border, show on the canvas the borders Chromium draws for the published page: the
// same colours in the same widths along lines across and down each table.
TEST(TableUpdate, TheCanvasDrawsTheBordersThePageDraws)
{
    TableSession s;
    ASSERT_TRUE(s.Screen());
    const auto addTable = [&s](bool oldStyle, const CRect &bounds) {
        bool added = false;
        AnswerNextDialog<CDlgInsertTable>([oldStyle](CDlgInsertTable *dialog) {
            Retype(dialog->RowsBox(), "2");
            Retype(dialog->ColumnsBox(), "2");
            // A header row on the first, a header row and column on the second.
            QTest::mouseClick(dialog->HeaderRadio(oldStyle ? 2 : 3), Qt::LeftButton);
            if (dialog->OldStyleBox()->isChecked() != oldStyle)
                QTest::mouseClick(dialog->OldStyleBox(), Qt::LeftButton);
            if (!dialog->SetColoursBox()->isChecked())
                QTest::mouseClick(dialog->SetColoursBox(), Qt::LeftButton);
            PickColour(dialog->TableBackground(), QColor(255, 255, 0));
            PickColour(dialog->HeaderBackground(), QColor(0, 255, 0));
            if (!oldStyle) {
                Retype(dialog->TableBorderBox(), "2");
                Retype(dialog->CellBorderBox(), "1");
                PickColour(dialog->TableBorderColour(), QColor(255, 0, 0));
                PickColour(dialog->CellBorderColour(), QColor(0, 0, 255));
            }
            ClickOk(dialog);
        }, &added);
        s.Press(CorvCommand::AddTable);
        ASSERT_TRUE(added) << "no table dialog";
        CComponentTable *table = TableAt(s, oldStyle ? 0 : 1);
        ASSERT_TRUE(table);
        table->SetBounds(bounds, true);
    };
    addTable(true, CRect(20, 20, 300, 160));
    addTable(false, CRect(20, 220, 300, 360));
    CComponentTable *oldStyle = TableAt(s, 0);
    CComponentTable *wide = TableAt(s, 1);
    ASSERT_TRUE(oldStyle && wide);
    ASSERT_EQ(oldStyle->GetOldStyleBorders(), 1);
    ASSERT_EQ(wide->GetOldStyleBorders(), 0);
    ASSERT_EQ(wide->GetBorderWidth(), 2);
    s.Canvas()->SelectComponent(nullptr);
    QApplication::processEvents();
    s.Shot("6-table-borders");
    std::vector<QImage> canvas;
    for (CComponentTable *table : {oldStyle, wide}) {
        canvas.push_back(dynamic_cast<QWidget *>(table->GetComponentWindow())->grab().toImage());
        canvas.back().save(s.shots + QStringLiteral("/7-canvas-table-%1.png").arg(canvas.size()));
    }

    s.Doc().MutableSettings().WarnInteractTooLow = 0;
    s.app->OnViewPublish();
    QTest::mouseClick(s.app->PublishView()->Button(CPublishFrmVw::Standalone), Qt::LeftButton);
    const QString standalone = s.f.tree / "courses/Tables Published files/Standalone";
    ASSERT_TRUE(QFileInfo::exists(standalone + "/index.htm")) << qPrintable(s.f.prompt.Texts().join(" | "));
    QString output;
    const QString shot = s.shots + "/8-published-borders.png";
    const std::optional<QJsonObject> shown = PublishedScreen(standalone, shot, output);
    if (!shown)
        GTEST_SKIP() << qPrintable(output);
    const QJsonArray tables = shown->value("tables").toArray();
    ASSERT_EQ(tables.size(), 2) << qPrintable(output);
    const QImage page(shot);
    ASSERT_FALSE(page.isNull());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "old-style borders" : "a 2-pixel table border");
        const QJsonArray box = tables[i].toObject().value("box").toArray();
        ASSERT_EQ(box.size(), 4) << qPrintable(output);
        const QRect onPage(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
        const QImage &drawn = canvas[size_t(i)];
        // Across the header row and the other row, and down the first column.
        for (const bool header : {true, false}) {
            const int pageY = header ? onPage.top() + 12 : onPage.bottom() - 12;
            const int canvasY = header ? 12 : drawn.height() - 13;
            EXPECT_EQ(Runs(drawn, QPoint(0, canvasY), QPoint(1, 0), drawn.width()),
                      Runs(page, QPoint(onPage.left(), pageY), QPoint(1, 0), onPage.width()))
                << (header ? "across the header row" : "across the second row");
        }
        EXPECT_EQ(Runs(drawn, QPoint(12, 0), QPoint(0, 1), drawn.height()),
                  Runs(page, QPoint(onPage.left() + 12, onPage.top()), QPoint(0, 1), onPage.height()))
            << "down the first column";
    }
}
