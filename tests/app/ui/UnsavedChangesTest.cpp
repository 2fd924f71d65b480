// The author's changes to an opened project, as the running program meets them: each change marks the project
// (the title shows it), and leaving the program asks "Save changes to ...?", whose Yes keeps the change in the
// project file. What only looks at the project asks nothing.
//
// Each row opens the same saved course afresh, makes one change through the program's windows as an author
// does (clicks, drags, keys, dialogs), leaves by one of the three ways out (the File menu's Exit, Ctrl+Q,
// closing the window) and reads the saved file back.
#include "AppFixture.h"
#include "CanvasPointer.h"
#include "CourseQueries.h"
#include "OutlineDriving.h"
#include "SettingsDriving.h"
#include "WidgetDriving.h"

#include "app/CommandIds.h"
#include "app/ui/ChildDlgConstruction.h"
#include "app/ui/ChildDlgGraphics.h"
#include "app/ui/ChildDlgInteractivity.h"
#include "app/ui/ImportSummaryView.h"
#include "app/ui/MainFrame.h"
#include "app/ui/SettingsFrmVw.h"
#include "dialogs/KenBurnsValues.h"
#include "dialogs/ui/DlgElementProperties.h"
#include "dialogs/ui/DlgFeedBack.h"
#include "dialogs/ui/DlgInsertTable.h"
#include "dialogs/ui/DlgKenBurnsEffect.h"
#include "dialogs/ui/DlgQuestionCompleteParagraph.h"
#include "dialogs/ui/DlgRemediation.h"
#include "dialogs/ui/PictureDialogs.h"
#include "document/ComponentInsertion.h"
#include "document/CorvessaDoc.h"
#include "document/EditorHooks.h"
#include "document/ScreenFactory.h"
#include "editor/ui/DragDropListCtrl.h"
#include "editor/ui/DragDropTreeCtrl.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/PropertySheetView.h"
#include "editor/ui/ScrollViewEx.h"
#include "editor/ui/WndTable.h"
#include "editor/TableGrid.h"
#include "model/ComponentCompleteParagraph.h"
#include "model/ComponentHTMLEditor.h"
#include "model/ComponentImage.h"
#include "model/ComponentRemediation.h"
#include "model/ComponentTable.h"
#include "model/ComponentTextbox.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/CorvContext.h"
#include "platform/richtext/RichText.h"
#include "support/AsCommand.h"
#include "support/TextPrinter.h"

#include <QAction>
#include <QColorDialog>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Where the components of the first screen stand (canvas points), apart from each other.
const CRect kTextBoxBounds(40, 40, 400, 200);
const CRect kTableBounds(40, 260, 400, 460);
const CRect kHtmlBounds(500, 40, 900, 300);
// An empty spot of the canvas.
const QPoint kEmptySpot(990, 545);

// The course every row opens: "Words" with a text box, a table and an HTML text box (drawn in that order),
// "Quiz" a complete-the-paragraph question, "Review" its remediation, "Third" with a text box whose last word
// links to a web page, and the empty "Fourth".
// The course has an outline, so that the Construction page's outline label can be typed into.
QString WriteCourse(AppFixture &f, const QString &relative)
{
    CCorvContext context;
    context.prompt = &f.prompt;
    CCorvessaDoc doc(context);
    doc.OnNewDocument();
    doc.MutableSettings().CourseName = QStringLiteral("Changes");
    doc.MutableSettings().CreateOutline = 1;
    auto add = [&doc](const QString &title, const QString &label) {
        return doc.AddScreen(
            std::make_unique<CCorvPage>(doc.TakeNextScreenNumber(), title, "", "", 0, label, pt_document, 0));
    };
    CCorvPage *words = add(QStringLiteral("Words"), QStringLiteral("1"));
    CScreenHooks hooks(words);
    CComponentInsertion insertion(doc, hooks);
    CComponentTextbox *box = insertion.InsertTextBox();
    box->GetRichText().ReplaceAll(QStringLiteral("Fire exits"));
    box->SetBounds(kTextBoxBounds, false);
    CComponentTable::Settings settings;
    settings.rows = 2;
    settings.columns = 2;
    insertion.InsertTable(settings)->SetBounds(kTableBounds, false);
    CComponentHTMLEditor *html = insertion.InsertHtmlEditorText();
    html->SetHtml(QStringLiteral("<p>Alarm bells</p>"));
    html->SetBounds(kHtmlBounds, false);

    CScreenFactory factory(doc);
    CComponentQuestion::Words missing{};
    missing[0] = QStringLiteral("smoke");
    CCorvPage *quiz = factory.AddCompleteParagraphScreen(QStringLiteral("Quiz"), QStringLiteral("2"), words,
                                                         QStringLiteral("Fill in the words."),
                                                         QStringLiteral("Where there is **** there is fire."), missing,
                                                         QStringLiteral("Right"), QStringLiteral("Wrong"));
    EXPECT_TRUE(quiz);
    EXPECT_TRUE(factory.AddRemediationScreen(QStringLiteral("Review"), QStringLiteral("3"), quiz,
                                             {quiz ? quiz->GetId() : -1}, -1, -1, 50));
    CCorvPage *third = add(QStringLiteral("Third"), QStringLiteral("4"));
    CScreenHooks thirdHooks(third);
    CComponentTextbox *linked = CComponentInsertion(doc, thirdHooks).InsertTextBox();
    linked->GetRichText().ReplaceAll(QStringLiteral("Read the exits"));
    linked->SetBounds(kTextBoxBounds, false);
    EXPECT_TRUE(linked->AddLink(QStringLiteral("exits"), 9, 0, -1, QStringLiteral("https://example.org/exits"), 0, 0,
                                0, 100, 250).Ok());
    add(QStringLiteral("Fourth"), QStringLiteral("5"));
    const QString path = f.tree / relative;
    f.tree.MakeFolder(QFileInfo(path).path().mid(f.tree.Path().size() + 1));
    EXPECT_TRUE(AsCommand::Save(doc, path)) << qPrintable(f.prompt.Texts().join(" | "));
    return path;
}

// The three ways out of the program that ask about unsaved changes.
enum class Exit { menu, ctrlQ, closeWindow };

// The program as it starts over the saved course, its main window on show in the Edit window with the first
// screen current.
struct OpenedCourse {
    AppFixture f;
    QString path;
    std::unique_ptr<CCorvessaApp> app;
    std::unique_ptr<CanvasPointer> pointer;
    CCorvContext readContext;

    explicit OpenedCourse(const std::function<QString(AppFixture &)> &write = {})
    {
        path = write ? write(f) : WriteCourse(f, QStringLiteral("courses/Changes.kvx"));
        app = f.Start({"corvessa", path});
        Frame()->resize(1400, 900);
        Frame()->show();
        Frame()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Frame(), kPatienceMs));
        app->OnViewEdit();
        QApplication::processEvents();
        pointer = std::make_unique<CanvasPointer>(*Canvas());
    }

    CMainFrame *Frame() const { return app->MainFrame(); }
    CEditFrmVw *View() const { return app->EditView(); }
    CScrollViewEx *Canvas() const { return View()->Canvas(); }
    CanvasPointer &Pointer() const { return *pointer; }
    CCorvessaDoc &Doc() const { return *app->Document(); }
    template <class Kind>
    Kind *First(const QString &title, int type) const
    {
        const CCorvPage *screen = ScreenTitled(Doc(), title);
        if (screen)
            for (const auto &c : screen->GetComponentList())
                if (c->GetType() == type)
                    return static_cast<Kind *>(c.get());
        return nullptr;
    }
    // A click on the thumbnail of the screen at the position: it becomes current.
    void ClickThumbnail(int row) const
    {
        CDragDropListCtrl *thumbs = View()->ThumbnailList();
        QTest::mouseClick(thumbs->viewport(), Qt::LeftButton, {},
                          thumbs->visualRect(thumbs->model()->index(row, 0)).center());
        QApplication::processEvents();
    }
    // A click on the screen's row in the outline: it becomes current.
    void ClickOutlineRow(const QString &title) const
    {
        View()->Navigator()->setCurrentIndex(1);
        CDragDropTreeCtrl *tree = View()->Tree();
        QTreeWidgetItem *row = FindRow(tree, title);
        ASSERT_TRUE(row) << qPrintable(title);
        tree->scrollToItem(row);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
        QApplication::processEvents();
        ASSERT_TRUE(View()->GetCurrentPage());
        ASSERT_EQ(View()->GetCurrentPage()->GetTitle(), title);
    }
    // Clicks on a component's window, at a point inside its bounds (canvas coordinates).
    void ClickAt(const QPoint &point, int times = 1) const
    {
        for (int i = 0; i < times; ++i)
            Pointer().Click(point);
        QApplication::processEvents();
    }
    // Typing as the author does: the keys go wherever the focus is.
    static void Type(const QString &text)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "nothing has the keyboard focus";
        QTest::keyClicks(focus, text);
        QApplication::processEvents();
    }
    void Press(int id) const { PressCommand(*Frame(), id); }
    // A right click on the window of the first component of the kind on the screen, and the entry of its menu
    // chosen.
    void ChooseInMenu(const QString &screen, int type, const QString &entry) const
    {
        CComponentBase *component = First<CComponentBase>(screen, type);
        ASSERT_TRUE(component);
        auto *window = dynamic_cast<QWidget *>(component->GetComponentWindow());
        ASSERT_TRUE(window);
        RightClickAndChoose(window, QPoint(20, 12), entry);
        QApplication::processEvents();
    }

    // Leaves the program the given way, the question (if any) answered with answer; what it was asked.
    QStringList Leave(Exit how, CPrompt::Answer answer)
    {
        f.prompt.Clear();
        f.prompt.Script({answer});
        // The author comes back to the main window: its keys reach only the active window.
        Frame()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Frame(), kPatienceMs));
        switch (how) {
        case Exit::menu: Frame()->Action(CorvCommand::AppExit)->trigger(); break;
        case Exit::ctrlQ: {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : Frame(), Qt::Key_Q, Qt::ControlModifier);
            break;
        }
        case Exit::closeWindow: Frame()->close(); break;
        }
        QApplication::processEvents();
        return f.prompt.Texts();
    }
    // The project file as saved, read again.
    std::unique_ptr<CCorvessaDoc> Reopened()
    {
        readContext.prompt = &f.prompt;
        auto doc = std::make_unique<CCorvessaDoc>(readContext);
        EXPECT_TRUE(AsCommand::Open(*doc, path)) << qPrintable(f.prompt.Texts().join(" | "));
        return doc;
    }
};

template <class Kind>
std::vector<const Kind *> ComponentsOf(const CCorvessaDoc &doc, const QString &title, int type)
{
    std::vector<const Kind *> found;
    if (const CCorvPage *screen = ScreenTitled(doc, title))
        for (const auto &c : screen->GetComponentList())
            if (c->GetType() == type)
                found.push_back(static_cast<const Kind *>(c.get()));
    return found;
}

QStringList Titles(const CCorvessaDoc &doc)
{
    QStringList titles;
    for (const auto &screen : doc.MainScreens())
        titles << screen->GetTitle();
    return titles;
}

QPoint Inside(const CRect &rect, int dx = 20, int dy = 20) { return QPoint(rect.left + dx, rect.top + dy); }

// One change of the table: what the author does, and what the saved project holds after Yes.
struct Change {
    const char *name;
    Exit exit;
    std::function<void(OpenedCourse &)> make;
    std::function<void(const CCorvessaDoc &)> kept;
    // A field or a table cell that writes once it is left marks the project then: the title shows the mark
    // only after that, but leaving the program takes in what it holds all the same.
    bool markedWhileTyping = true;
};

const Change kChanges[] = {
    {"text typed into a text box, the box left by a click on the page", Exit::ctrlQ,
     [](OpenedCourse &s) {
         s.ClickAt(Inside(kTextBoxBounds, 150, 12), 2);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
         s.Type(QStringLiteral(" LEAVEQ"));
         s.ClickAt(kEmptySpot);
     },
     [](const CCorvessaDoc &doc) {
         const auto boxes = ComponentsOf<CComponentTextbox>(doc, "Words", ct_textbox);
         ASSERT_EQ(boxes.size(), 1u);
         EXPECT_EQ(boxes[0]->GetRichText().GetText(), "Fire exits LEAVEQ");
     }},
    {"text typed into a text box, the caret still in it", Exit::ctrlQ,
     [](OpenedCourse &s) {
         s.ClickAt(Inside(kTextBoxBounds, 150, 12), 2);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
         s.Type(QStringLiteral(" STAYQ"));
     },
     [](const CCorvessaDoc &doc) {
         const auto boxes = ComponentsOf<CComponentTextbox>(doc, "Words", ct_textbox);
         ASSERT_EQ(boxes.size(), 1u);
         EXPECT_EQ(boxes[0]->GetRichText().GetText(), "Fire exits STAYQ");
     }},
    {"text made bold in a text box from the text box's menu", Exit::menu,
     [](OpenedCourse &s) {
         s.ClickAt(Inside(kTextBoxBounds, 150, 12));
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
         s.ChooseInMenu("Words", ct_textbox, QStringLiteral("&Bold"));
     },
     [](const CCorvessaDoc &doc) {
         const auto boxes = ComponentsOf<CComponentTextbox>(doc, "Words", ct_textbox);
         ASSERT_EQ(boxes.size(), 1u);
         EXPECT_TRUE(boxes[0]->GetRichText().GetCharFormatAt(0).Has(CFE_BOLD));
     }},
    {"text typed into a table cell", Exit::closeWindow,
     [](OpenedCourse &s) {
         s.ClickAt(Inside(kTableBounds, 260, 150));
         s.Type(QStringLiteral("CELLQ"));
         s.ClickAt(kEmptySpot);
     },
     [](const CCorvessaDoc &doc) {
         const auto tables = ComponentsOf<CComponentTable>(doc, "Words", ct_table);
         ASSERT_EQ(tables.size(), 1u);
         ASSERT_EQ(tables[0]->GetCellList().size(), 4u);
         EXPECT_EQ(tables[0]->GetCellList()[3].GetRichText().GetText(), "CELLQ");
     }},
    {"text typed into an HTML text box", Exit::menu,
     [](OpenedCourse &s) {
         s.ClickAt(Inside(kHtmlBounds, 200, 12), 2);
         s.Type(QStringLiteral("HTMLQ"));
     },
     [](const CCorvessaDoc &doc) {
         const auto boxes = ComponentsOf<CComponentHTMLEditor>(doc, "Words", ct_html_editor);
         ASSERT_EQ(boxes.size(), 1u);
         EXPECT_TRUE(boxes[0]->GetHtml().contains("HTMLQ")) << qPrintable(boxes[0]->GetHtml());
     }},
    {"a question's missing word changed in its dialog", Exit::ctrlQ,
     [](OpenedCourse &s) {
         s.ClickThumbnail(1);
         bool answered = false;
         AnswerNextDialog<CDlgQuestionCompleteParagraph>(
             [](CDlgQuestionCompleteParagraph *d) {
                 d->WordBox(0)->selectAll();
                 TypeInto(d->WordBox(0), "steam");
                 ClickOk(d);
             },
             &answered);
         s.Press(CorvCommand::EditQuestion);
         EXPECT_TRUE(answered);
     },
     [](const CCorvessaDoc &doc) {
         const auto questions = ComponentsOf<CComponentCompleteParagraph>(doc, "Quiz", ct_complete_paragraph);
         ASSERT_EQ(questions.size(), 1u);
         EXPECT_EQ(questions[0]->GetMissingWords()[0], "steam");
     }},
    {"an HTML text box moved by a drag", Exit::closeWindow,
     [](OpenedCourse &s) {
         s.ClickAt(Inside(kHtmlBounds, 200, 12));
         s.Pointer().Drag(Inside(kHtmlBounds, 200, 100), Inside(kHtmlBounds, 250, 130));
     },
     [](const CCorvessaDoc &doc) {
         const auto boxes = ComponentsOf<CComponentHTMLEditor>(doc, "Words", ct_html_editor);
         ASSERT_EQ(boxes.size(), 1u);
         EXPECT_EQ(boxes[0]->GetBounds(), CRect(550, 70, 950, 330));
     }},
    {"a table's column bar dragged", Exit::menu,
     [](OpenedCourse &s) {
         CComponentTable *table = s.First<CComponentTable>("Words", ct_table);
         s.ClickAt(Inside(kTableBounds, 40, 40));
         ASSERT_EQ(s.Canvas()->GetSelectedComponent(), table);
         auto *window = dynamic_cast<CWndTable *>(table->GetComponentWindow());
         ASSERT_TRUE(window);
         const QPoint from = window->Grid().ColumnBarRect(1).center();
         const QPoint to(window->width() / 4, from.y());
         QTest::mousePress(window, Qt::LeftButton, {}, from);
         QMouseEvent move(QEvent::MouseMove, to, window->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
         QApplication::sendEvent(window, &move);
         QTest::mouseRelease(window, Qt::LeftButton, {}, to);
         ASSERT_LT(std::abs(window->Grid().ColumnBarRect(1).center().x() - to.x()), 4) << "the bar did not move";
     },
     [](const CCorvessaDoc &doc) {
         const auto tables = ComponentsOf<CComponentTable>(doc, "Words", ct_table);
         ASSERT_EQ(tables.size(), 1u);
         const CTableGrid grid(kTableBounds.Width(), kTableBounds.Height(), 2, 2, tables[0]->GetSplitterPositions());
         EXPECT_LT(std::abs(grid.ColumnBarRect(1).center().x() - kTableBounds.Width() / 4), 4);
     }},
    {"a link taken off a text box's words from its menu", Exit::ctrlQ,
     [](OpenedCourse &s) {
         s.ClickThumbnail(2);
         s.ClickAt(Inside(kTextBoxBounds, 150, 12), 2);
         QWidget *focus = QApplication::focusWidget();
         QTest::keyClick(focus, Qt::Key_End);
         QTest::keyClick(focus, Qt::Key_Left);
         QTest::keyClick(focus, Qt::Key_Left);
         s.ChooseInMenu("Third", ct_textbox, QStringLiteral("&Delete Link"));
         ASSERT_EQ(s.First<CComponentTextbox>("Third", ct_textbox)->GetLinkCount(), 0);
     },
     [](const CCorvessaDoc &doc) {
         const auto boxes = ComponentsOf<CComponentTextbox>(doc, "Third", ct_textbox);
         ASSERT_EQ(boxes.size(), 1u);
         EXPECT_EQ(boxes[0]->GetLinkCount(), 0);
         EXPECT_EQ(boxes[0]->GetRichText().GetText(), "Read the exits");
     }},
    {"a table resized by its lower right handle", Exit::ctrlQ,
     [](OpenedCourse &s) {
         s.ClickAt(Inside(kTableBounds, 150, 12));
         s.ClickAt(kEmptySpot);
         // Selected from its border, the table shows its handles.
         s.ClickAt(Inside(kTableBounds, 150, 1));
         s.Pointer().Drag(QPoint(kTableBounds.right, kTableBounds.bottom),
                          QPoint(kTableBounds.right + 50, kTableBounds.bottom + 40));
     },
     [](const CCorvessaDoc &doc) {
         const auto tables = ComponentsOf<CComponentTable>(doc, "Words", ct_table);
         ASSERT_EQ(tables.size(), 1u);
         EXPECT_EQ(tables[0]->GetBounds(), CRect(40, 260, 450, 500));
     }},
    {"a text box added from the Insert menu", Exit::menu,
     [](OpenedCourse &s) { s.Press(CorvCommand::AddTextBox); },
     [](const CCorvessaDoc &doc) { EXPECT_EQ(ComponentsOf<CComponentTextbox>(doc, "Words", ct_textbox).size(), 2u); }},
    {"a table deleted with the Delete key", Exit::closeWindow,
     [](OpenedCourse &s) {
         s.ClickAt(Inside(kTableBounds, 150, 1));
         ASSERT_EQ(s.Canvas()->GetSelectedComponent(), s.First<CComponentTable>("Words", ct_table));
         s.Canvas()->Page()->setFocus();
         QTest::keyClick(s.Canvas()->Page(), Qt::Key_Delete);
         QApplication::processEvents();
     },
     [](const CCorvessaDoc &doc) { EXPECT_TRUE(ComponentsOf<CComponentTable>(doc, "Words", ct_table).empty()); }},
    {"a text box copied and pasted from the text box's menu", Exit::ctrlQ,
     [](OpenedCourse &s) {
         s.ClickAt(Inside(kTextBoxBounds, 150, 12));
         s.ChooseInMenu("Words", ct_textbox, QStringLiteral("&Copy Textbox"));
         s.ChooseInMenu("Words", ct_textbox, QStringLiteral("&Paste Textbox"));
         s.ClickAt(kEmptySpot);
     },
     [](const CCorvessaDoc &doc) { EXPECT_EQ(ComponentsOf<CComponentTextbox>(doc, "Words", ct_textbox).size(), 2u); }},
    {"a text box brought to the top from its menu", Exit::menu,
     [](OpenedCourse &s) {
         s.ClickAt(Inside(kTextBoxBounds, 150, 12));
         s.ChooseInMenu("Words", ct_textbox, QStringLiteral("B&ring to top"));
     },
     [](const CCorvessaDoc &doc) {
         const CCorvPage *words = ScreenTitled(doc, "Words");
         ASSERT_TRUE(words);
         ASSERT_EQ(words->GetComponentCount(), 3);
         EXPECT_EQ(words->GetComponent(2)->GetType(), ct_textbox);
     }},
    {"a text box placed in the Properties dialog", Exit::closeWindow,
     [](OpenedCourse &s) {
         s.ClickAt(Inside(kTextBoxBounds, 150, 12));
         bool answered = false;
         AnswerNextDialog<CDlgElementProperties>(
             [](CDlgElementProperties *d) {
                 d->LeftSpin()->setValue(60);
                 ClickOk(d);
             },
             &answered);
         s.ChooseInMenu("Words", ct_textbox, QStringLiteral("Properties..."));
         EXPECT_TRUE(answered);
     },
     [](const CCorvessaDoc &doc) {
         const auto boxes = ComponentsOf<CComponentTextbox>(doc, "Words", ct_textbox);
         ASSERT_EQ(boxes.size(), 1u);
         EXPECT_EQ(boxes[0]->GetBounds().left, 60);
     }},
    {"a remediation's pass mark changed in its dialog", Exit::ctrlQ,
     [](OpenedCourse &s) {
         s.ClickOutlineRow("Review");
         bool answered = false;
         AnswerNextDialog<CDlgRemediation>(
             [](CDlgRemediation *d) {
                 d->PassMarkBox()->setValue(80);
                 ClickOk(d);
             },
             &answered);
         s.Press(CorvCommand::EditRemediation);
         EXPECT_TRUE(answered);
     },
     [](const CCorvessaDoc &doc) {
         const auto remediations = ComponentsOf<CComponentRemediation>(doc, "Review", ct_remediation);
         ASSERT_EQ(remediations.size(), 1u);
         EXPECT_EQ(remediations[0]->m_passMark, 80);
     }},
    {"a screen renamed in the outline", Exit::menu,
     [](OpenedCourse &s) {
         s.View()->Navigator()->setCurrentIndex(1);
         ASSERT_TRUE(RenameRow(s.View()->Tree(), "Third", "Exits"));
     },
     [](const CCorvessaDoc &doc) { EXPECT_EQ(Titles(doc).join(","), "Words,Quiz,Review,Exits,Fourth"); }},
    {"a screen moved by a drag of its thumbnail", Exit::closeWindow,
     [](OpenedCourse &s) { ASSERT_TRUE(DragThumbnail(s.View()->ThumbnailList(), 3, 0)); },
     [](const CCorvessaDoc &doc) { EXPECT_EQ(Titles(doc).join(","), "Words,Fourth,Quiz,Review,Third"); }},
    {"a screen deleted from the thumbnails", Exit::ctrlQ,
     [](OpenedCourse &s) {
         s.ClickThumbnail(2);
         CDragDropListCtrl *thumbs = s.View()->ThumbnailList();
         thumbs->setFocus();
         s.f.prompt.Script({CPrompt::yes});
         QTest::keyClick(thumbs, Qt::Key_Delete);
         QApplication::processEvents();
         ASSERT_EQ(s.Doc().MainScreens().size(), 4u);
     },
     [](const CCorvessaDoc &doc) { EXPECT_EQ(Titles(doc).join(","), "Words,Quiz,Review,Fourth"); }},
    {"a screen copied and pasted in the thumbnails", Exit::menu,
     [](OpenedCourse &s) {
         s.ClickThumbnail(3);
         CDragDropListCtrl *thumbs = s.View()->ThumbnailList();
         thumbs->setFocus();
         QTest::keyClick(thumbs, Qt::Key_C, Qt::ControlModifier);
         QTest::keyClick(thumbs, Qt::Key_V, Qt::ControlModifier);
         QApplication::processEvents();
         ASSERT_EQ(s.Doc().MainScreens().size(), 6u);
     },
     [](const CCorvessaDoc &doc) { EXPECT_EQ(doc.MainScreens().size(), 6u); }},
    {"a glossary document typed into the Import window's table, the cell still being edited", Exit::closeWindow,
     [](OpenedCourse &s) {
         s.app->OnViewImport();
         QTableWidget *table = s.app->ImportView()->GlossaryTable();
         ASSERT_TRUE(table->isEnabled());
         table->setCurrentCell(0, 1);
         table->editItem(table->item(0, 1));
         const QList<QLineEdit *> editors = table->findChildren<QLineEdit *>();
         ASSERT_FALSE(editors.isEmpty()) << "the cell took no typing";
         QTest::keyClicks(editors.last(), QStringLiteral("/courses/glossary.docx"));
     },
     [](const CCorvessaDoc &doc) {
         EXPECT_EQ(doc.GlossaryDocuments(), QStringList{QStringLiteral("/courses/glossary.docx")});
     },
     false},
    {"the Construction page's outline label typed, the caret still in it", Exit::ctrlQ,
     [](OpenedCourse &s) {
         s.app->OnViewSettings();
         ClickCategory(s.app->SettingsView(), CSettingsFrmVw::Construction);
         auto *page = dynamic_cast<CChildDlgConstruction *>(s.app->SettingsView()->Page(CSettingsFrmVw::Construction));
         ASSERT_TRUE(page);
         QLineEdit *label = page->OutlineLabel();
         ASSERT_TRUE(label->isEnabled());
         label->selectAll();
         TypeInto(label, QStringLiteral("Course map"));
     },
     [](const CCorvessaDoc &doc) { EXPECT_EQ(doc.Settings().OutlineLabel, "Course map"); }, false},
};

class UnsavedChanges : public testing::TestWithParam<Change>
{
};

} // namespace

// Guards the author's work against Exit: a change made in the Edit window (typing in a text box, a table cell
// or an HTML box, a drag, a command, a dialog, the outline) or on a Settings page left the project unmarked,
// so the program quit at once and the change was lost. Every such change shows the mark in the title, and
// leaving asks; after Yes the project file holds the change.
TEST_P(UnsavedChanges, AreAskedForAndKeptByYes)
{
    const Change &change = GetParam();
    OpenedCourse s;
    ASSERT_FALSE(s.Doc().IsModified());
    ASSERT_EQ(ShownTitle(s.Frame()), "Changes - Corvessa");
    change.make(s);
    if (change.markedWhileTyping) {
        EXPECT_EQ(ShownTitle(s.Frame()), "Changes* - Corvessa") << change.name;
    }
    EXPECT_EQ(s.Leave(change.exit, CPrompt::yes), QStringList{"Save changes to Changes.kvx?"}) << change.name;
    EXPECT_FALSE(s.Frame()->isVisible()) << change.name;
    change.kept(*s.Reopened());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UnsavedChanges, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change> &info) { return std::to_string(info.index); });

// Guards New, Open and the recent projects, which leave the project as Exit does: text typed with the caret
// still in the box is asked for first; Cancel keeps the project as it is, and Yes saves it before going on.
TEST(UnsavedChanges, NewOpenAndARecentProjectAskFirst)
{
    OpenedCourse s;
    s.ClickAt(Inside(kTextBoxBounds, 150, 12), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    s.Type(QStringLiteral(" KEPT"));
    const QStringList question{QStringLiteral("Save changes to Changes.kvx?")};
    QAction *recent = s.Frame()->findChild<QAction *>(QStringLiteral("RecentFile1"));
    ASSERT_TRUE(recent);
    for (QAction *action : {s.Frame()->Action(CorvCommand::FileNew), s.Frame()->Action(CorvCommand::FileOpen), recent}) {
        s.f.prompt.Clear();
        s.f.prompt.Script({CPrompt::cancel});
        action->trigger();
        EXPECT_EQ(s.f.prompt.Texts(), question) << qPrintable(action->text());
        EXPECT_EQ(s.Doc().GetPathName(), s.path);
        EXPECT_TRUE(s.Doc().IsModified());
    }
    EXPECT_TRUE(s.f.dialogs.asked.isEmpty()) << qPrintable(s.f.dialogs.asked.join(" | "));

    s.f.prompt.Clear();
    s.f.prompt.Script({CPrompt::yes});
    s.Frame()->Action(CorvCommand::FileNew)->trigger();
    EXPECT_EQ(s.f.prompt.Texts(), question);
    EXPECT_TRUE(s.Doc().GetPathName().isEmpty());
    const std::unique_ptr<CCorvessaDoc> saved = s.Reopened();
    const auto boxes = ComponentsOf<CComponentTextbox>(*saved, "Words", ct_textbox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->GetRichText().GetText(), "Fire exits KEPT");
}

// Guards against a question where nothing changed: opening the course, looking at every screen, selecting
// components, entering a text box and leaving it untouched, and a dialog cancelled leave the project unmarked,
// and Exit quits without a word.
TEST(UnsavedChanges, LookingOnlyAsksNothing)
{
    OpenedCourse s;
    for (int row = 0; row < s.View()->ThumbnailList()->model()->rowCount(); ++row)
        s.ClickThumbnail(row);
    s.ClickThumbnail(0);
    s.ClickAt(Inside(kTextBoxBounds, 150, 12), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    s.ClickAt(Inside(kTableBounds, 260, 150));
    s.ClickAt(Inside(kHtmlBounds, 200, 12), 2);
    s.ClickAt(kEmptySpot);
    s.ClickAt(Inside(kTextBoxBounds, 150, 12));
    bool answered = false;
    AnswerNextDialog<CDlgElementProperties>([](CDlgElementProperties *d) { d->reject(); }, &answered);
    s.ChooseInMenu("Words", ct_textbox, QStringLiteral("Properties..."));
    EXPECT_TRUE(answered);
    s.app->OnViewSettings();
    ClickCategory(s.app->SettingsView(), CSettingsFrmVw::Construction);
    s.app->OnViewEdit();
    EXPECT_FALSE(s.Doc().IsModified());
    EXPECT_EQ(ShownTitle(s.Frame()), "Changes - Corvessa");
    EXPECT_TRUE(s.Leave(Exit::ctrlQ, CPrompt::cancel).isEmpty()) << qPrintable(s.f.prompt.Texts().join(" | "));
    EXPECT_FALSE(s.Frame()->isVisible());
}

// Guards the same for a menu-based course, whose topic buttons the Edit window lays out again from the
// outline whenever it shows the course: that is no change of the author's.
TEST(UnsavedChanges, AMenuCourseOpenedAndViewedAsksNothing)
{
    OpenedCourse s([](AppFixture &f) { return f.WriteMenuProject("menu/Menu.kvx", {{"Fire", "Exits"}, {"Flood", "Pumps"}}); });
    for (int row = 0; row < s.View()->ThumbnailList()->model()->rowCount(); ++row)
        s.ClickThumbnail(row);
    EXPECT_FALSE(s.Doc().IsModified());
    EXPECT_EQ(ShownTitle(s.Frame()), "Menu - Corvessa");
    EXPECT_TRUE(s.Leave(Exit::menu, CPrompt::cancel).isEmpty()) << qPrintable(s.f.prompt.Texts().join(" | "));
    EXPECT_FALSE(s.Frame()->isVisible());
}

namespace {

// Where the picture and the shapes of "Fourth" stand (canvas points), apart from each other.
const CRect kPictureBounds(40, 40, 280, 200);
const CRect kRectangleBounds(600, 60, 800, 200);
const QPoint kLineFrom(100, 400);
const QPoint kLineTo(500, 400);

// The course of the rows above, with a picture on "Fourth" that pans over two markers (its rectangles still in
// its own coordinates, as an older project keeps them), a rectangle and a line, and graphics-library
// categories put in order.
QString WriteCourseWithPictureAndShapes(AppFixture &f)
{
    const QString path = WriteCourse(f, QStringLiteral("courses/Changes.kvx"));
    CCorvContext context;
    context.prompt = &f.prompt;
    CCorvessaDoc doc(context);
    EXPECT_TRUE(AsCommand::Open(doc, path)) << qPrintable(f.prompt.Texts().join(" | "));
    CCorvPage *fourth = ScreenTitled(doc, QStringLiteral("Fourth"));
    EXPECT_TRUE(fourth);
    if (!fourth)
        return path;
    QImage sign(120, 80, QImage::Format_RGB32);
    sign.fill(Qt::darkGreen);
    const QString picture = f.tree / "pictures/exit.png";
    f.tree.MakeFolder("pictures");
    EXPECT_TRUE(sign.save(picture));
    CScreenHooks hooks(fourth);
    CComponentInsertion insertion(doc, hooks);
    CComponentImage *image = insertion.InsertImage(picture, QStringLiteral("Exit sign"), 1, 0, 0);
    EXPECT_TRUE(image);
    if (image) {
        image->SetBounds(kPictureBounds, false);
        image->SetKeywords(QStringLiteral("exit; sign"));
        SImageValues pan = image->GetValues();
        pan.m_effect = KenBurns::effectPan;
        pan.m_panningMode = KenBurns::panAutomated;
        pan.m_markerCount = 2;
        pan.m_markers[0] = CRect(13, 7, 42, 54);
        pan.m_markers[1] = CRect(71, 19, 100, 66);
        pan.m_marquee = CRect(5, 3, 61, 41);
        pan.m_scale = 1.25f;
        pan.m_ownCoordinates = 1;
        image->SetValues(pan);
    }
    insertion.InsertRectangle(kRectangleBounds);
    insertion.InsertLine(kLineFrom, kLineTo);
    // Pictures found in the graphics library, its categories in an order of the author's.
    CCourseSettings &settings = doc.MutableSettings();
    settings.AutoGenerateGraphics = 1;
    settings.UsePrioritiseGraphicsCategories = 1;
    settings.GraphicsCategories = QStringList{QStringLiteral("Buildings"), QStringLiteral("Signs")};
    settings.PriorityCategories = QStringList{QStringLiteral("Safety"), QStringLiteral("People")};
    EXPECT_TRUE(AsCommand::Save(doc, path)) << qPrintable(f.prompt.Texts().join(" | "));
    return path;
}

// One thing the author does that changes nothing, each in the program as it runs over the course.
struct Look {
    const char *name;
    std::function<void(OpenedCourse &)> make;
};

// Answers the next dialog of the kind with OK, as it opened.
template <class Dialog>
void OkUnchanged(const std::function<void()> &open)
{
    bool answered = false;
    AnswerNextDialog<Dialog>([](Dialog *d) { ClickOk(d); }, &answered);
    open();
    EXPECT_TRUE(answered) << "no dialog came";
}

CComponentImage *ShownPicture(OpenedCourse &s)
{
    s.ClickThumbnail(4);
    s.ClickAt(Inside(kPictureBounds, 60, 40));
    auto *image = s.First<CComponentImage>("Fourth", ct_image);
    EXPECT_TRUE(image);
    EXPECT_EQ(s.Canvas()->GetSelectedComponent(), image);
    return image;
}

const Look kLooks[] = {
    {"the Font dialog and then the Colour dialog left with OK on a line of a text box",
     [](OpenedCourse &s) {
         s.ClickAt(Inside(kTextBoxBounds, 150, 12), 2);
         QWidget *focus = QApplication::focusWidget();
         QTest::keyClick(focus, Qt::Key_Home);
         QTest::keyClick(focus, Qt::Key_End, Qt::ShiftModifier);
         bool font = false;
         bool colour = false;
         // Whatever the Font dialog, its OK as it opened; then the Colour dialog's, preset to the text's colour.
         AnswerNextDialog<QDialog>(
             [&colour](QDialog *d) {
                 AnswerNextDialog<QColorDialog>([](QColorDialog *c) { ClickOk(c); }, &colour);
                 ClickOk(d);
             },
             &font);
         s.ChooseInMenu("Words", ct_textbox, QStringLiteral("&Font..."));
         EXPECT_TRUE(font && colour);
     }},
    {"a question's dialog left with OK",
     [](OpenedCourse &s) {
         s.ClickThumbnail(1);
         OkUnchanged<CDlgQuestionCompleteParagraph>([&s] { s.Press(CorvCommand::EditQuestion); });
     }},
    {"a text box's Properties left with OK",
     [](OpenedCourse &s) {
         s.ClickAt(Inside(kTextBoxBounds, 150, 12));
         OkUnchanged<CDlgElementProperties>(
             [&s] { s.ChooseInMenu("Words", ct_textbox, QStringLiteral("Properties...")); });
     }},
    {"a remediation's dialog left with OK",
     [](OpenedCourse &s) {
         s.ClickOutlineRow("Review");
         OkUnchanged<CDlgRemediation>([&s] { s.Press(CorvCommand::EditRemediation); });
     }},
    {"a table's Update Table left with OK",
     [](OpenedCourse &s) {
         auto *table = dynamic_cast<CWndTable *>(s.First<CComponentTable>("Words", ct_table)->GetComponentWindow());
         ASSERT_TRUE(table);
         QWidget *cell = table->Cell(0)->viewport();
         OkUnchanged<CDlgInsertTable>(
             [cell] { RightClickAndChoose(cell, cell->rect().center(), QStringLiteral("Update &Table...")); });
     }},
    {"a picture's Alt text left with OK",
     [](OpenedCourse &s) {
         ASSERT_TRUE(ShownPicture(s));
         OkUnchanged<CDlgAltText>([&s] { s.Press(CorvCommand::ReplaceAltText); });
     }},
    {"a picture's Keywords left with OK",
     [](OpenedCourse &s) {
         ASSERT_TRUE(ShownPicture(s));
         OkUnchanged<CDlgKeywords>([&s] { s.Press(CorvCommand::Keywords); });
     }},
    {"a picture's Ken Burns effect left with OK",
     [](OpenedCourse &s) {
         CComponentImage *image = ShownPicture(s);
         ASSERT_TRUE(image);
         const SImageValues before = image->GetValues();
         OkUnchanged<CDlgKenBurnsEffect>([&s] { s.Press(CorvCommand::KenBurnsEffect); });
         const SImageValues &after = image->GetValues();
         EXPECT_EQ(after.m_marquee, before.m_marquee);
         EXPECT_EQ(after.m_markers, before.m_markers);
         EXPECT_EQ(after.m_markerCount, before.m_markerCount);
         EXPECT_EQ(after.m_scale, before.m_scale);
         EXPECT_EQ(after.m_ownCoordinates, before.m_ownCoordinates);
     }},
    {"a selected rectangle clicked again",
     [](OpenedCourse &s) {
         s.ClickThumbnail(4);
         const QPoint inside = Inside(kRectangleBounds, 100, 70);
         s.ClickAt(inside);
         ASSERT_EQ(s.Canvas()->GetSelectedComponent(), s.First<CComponentBase>("Fourth", ct_rectangle));
         s.ClickAt(inside);
     }},
    {"a selected rectangle pressed, moved and taken back with Escape",
     [](OpenedCourse &s) {
         s.ClickThumbnail(4);
         const QPoint inside = Inside(kRectangleBounds, 100, 70);
         s.ClickAt(inside);
         ASSERT_EQ(s.Canvas()->GetSelectedComponent(), s.First<CComponentBase>("Fourth", ct_rectangle));
         s.Pointer().Press(inside);
         s.Pointer().MoveTo(inside + QPoint(40, 30));
         QWidget *keys = QWidget::keyboardGrabber() ? QWidget::keyboardGrabber() : s.Canvas()->Page();
         QTest::keyClick(keys, Qt::Key_Escape);
         s.Pointer().Release(inside + QPoint(40, 30));
         QApplication::processEvents();
         EXPECT_EQ(s.First<CComponentBase>("Fourth", ct_rectangle)->GetBounds(), kRectangleBounds);
     }},
    {"a selected line pressed and let go without moving",
     [](OpenedCourse &s) {
         s.ClickThumbnail(4);
         const QPoint on = (kLineFrom + kLineTo) / 2;
         s.ClickAt(on);
         ASSERT_EQ(s.Canvas()->GetSelectedComponent(), s.First<CComponentBase>("Fourth", ct_line));
         s.Pointer().Press(on);
         s.Pointer().Release(on);
         QApplication::processEvents();
     }},
    {"the Interactivity page's default feedback left with OK",
     [](OpenedCourse &s) {
         s.app->OnViewSettings();
         ClickCategory(s.app->SettingsView(), CSettingsFrmVw::Interactivity);
         auto *page =
             dynamic_cast<CChildDlgInteractivity *>(s.app->SettingsView()->Page(CSettingsFrmVw::Interactivity));
         ASSERT_TRUE(page);
         ASSERT_TRUE(page->FeedbackButton()->isEnabled());
         OkUnchanged<CDlgFeedBack>([page] { QTest::mouseClick(page->FeedbackButton(), Qt::LeftButton); });
     }},
    {"the Graphics page's category priorities left with OK",
     [](OpenedCourse &s) {
         s.app->OnViewSettings();
         ClickCategory(s.app->SettingsView(), CSettingsFrmVw::Graphics);
         auto *page = dynamic_cast<CChildDlgGraphics *>(s.app->SettingsView()->Page(CSettingsFrmVw::Graphics));
         ASSERT_TRUE(page);
         ASSERT_TRUE(page->SetCategories()->isEnabled());
         OkUnchanged<CDlgSetCategoriesPriority>(
             [page] { QTest::mouseClick(page->SetCategories(), Qt::LeftButton); });
     }},
};

void PrintTo(const Look &look, std::ostream *os) { *os << look.name; }

class OnlyLooking : public testing::TestWithParam<Look>
{
};

} // namespace

// Guards against a question where nothing changed: a dialog left with OK as it opened, or a selected shape
// clicked again, marked the project (and the Font dialog put its own face in place of one this machine lacks),
// so Exit asked to save a file that would be written the same. Each leaves the project unmarked, Exit asks
// nothing, and saving writes the file as it was.
TEST_P(OnlyLooking, AsksNothingAndSavesTheSameFile)
{
    const Look &look = GetParam();
    OpenedCourse s(WriteCourseWithPictureAndShapes);
    QFile saved(s.path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    look.make(s);
    EXPECT_FALSE(s.Doc().IsModified()) << look.name;
    EXPECT_EQ(ShownTitle(s.Frame()), "Changes - Corvessa") << look.name;
    ASSERT_TRUE(s.app->OnFileSave()) << qPrintable(s.f.prompt.Texts().join(" | "));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll() == before) << look.name << ": the project file was written otherwise";
    EXPECT_TRUE(s.Leave(Exit::menu, CPrompt::cancel).isEmpty()) << look.name;
    EXPECT_FALSE(s.Frame()->isVisible()) << look.name;
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, OnlyLooking, testing::ValuesIn(kLooks),
                         [](const testing::TestParamInfo<Look> &info) { return std::to_string(info.index); });
