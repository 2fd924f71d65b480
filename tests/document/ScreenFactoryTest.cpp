/*
 * Tests of CScreenFactory, and of CContentScreenFactory in the last test, run on the document that
 * FactoryFixture provides. Each test has the factory build screens and then checks what the
 * document holds afterwards: screen ids and the next-number counter, which of the three lists a
 * screen joined and where, the kinds and rectangles of its components, the values the arguments
 * passed in, text-box and table file names taken from the counter, and copies of screens. The last
 * test saves a course built from every factory, reopens it, and saves it again to the same bytes.
 * FakeDialog and FakeWordTable give the factories a dialog and a Word table without any user
 * interface.
 */
#include "document/ProjectFile.h"
#include "FactoryFixture.h"

#include "document/ContentScreenFactory.h"
#include "document/NewComponents.h"
#include "document/ScreenFactory.h"
#include "document/WordTable.h"
#include "model/ComponentFillBlanks.h"
#include "model/ComponentFlashQuestion.h"
#include "model/ComponentHTMLEditor.h"
#include "model/ComponentImage.h"
#include "model/ComponentLikert.h"
#include "model/ComponentRemediation.h"
#include "model/ComponentTable.h"
#include "model/ComponentTextbox.h"
#include "model/GlobalHelpers.h"
#include "support/AsCommand.h"

#include <functional>

namespace {

// The content rectangle that the question, text and table factories are expected to use: 936 wide
// (972 − 36) and 488 high (520 − 32).
constexpr CRect kContent{36, 32, 972, 520};

// Answers the free-form question dialog. It records the correct-feedback text it was shown, writes
// "wing" into the first keyword, and returns the result it was built with, so false acts as an
// author who cancels.
class FakeDialog : public CComponentFreeFormText::Dialog
{
public:
    explicit FakeDialog(bool ok) : m_ok(ok) {}
    bool Edit(CComponentFreeFormText::DialogValues &values) override
    {
        // Lets a test check which default feedback the factory filled in before the dialog opened.
        seenCorrect = values.m_correctFeedback;
        // A change the dialog makes, so a test can see that the dialog's edits reach the component
        // it accepts.
        values.m_keywords[0] = QStringLiteral("wing");
        return m_ok;
    }
    QString seenCorrect;

private:
    // The value Edit returns: true keeps the question, false cancels it.
    bool m_ok;
};

// A table as the document reader gives it: rows of cells, each row as long as it is.
class FakeWordTable : public CWordTable
{
public:
    // The column count is given apart from the rows, so a row may be shorter or longer than the
    // table. The word-table test relies on this with a row of three cells and a row of one.
    FakeWordTable(int columns, std::vector<std::vector<QString>> rows) : m_columns(columns), m_rows(std::move(rows)) {}
    int RowCount() const override { return int(m_rows.size()); }
    int ColumnCount() const override { return m_columns; }
    // Reads the row's own length; neither index is checked, so callers must stay below RowCount
    // and CellCount.
    int CellCount(int row) const override { return int(m_rows[size_t(row)].size()); }
    QString CellText(int row, int cell) const override { return m_rows[size_t(row)][size_t(cell)]; }

private:
    int m_columns;
    std::vector<std::vector<QString>> m_rows;
};

// The kind and rectangle expected of one component, in drawing order.
struct Expected {
    int type;
    CRect bounds;
};

// Which of the document's three screen lists a new screen joined.
enum class List { main, popups, glossary };

// Asks the popups list first, then the glossary, and otherwise expects the main list. A screen in
// none of them fails the EXPECT but is still reported as main. As used here, ContainsScreen with
// true asks the popups list and with false the main list.
List ListOf(const CCorvessaDoc &doc, const CCorvPage *screen)
{
    if (doc.ContainsScreen(screen, true))
        return List::popups;
    if (doc.IsGlossaryScreen(screen))
        return List::glossary;
    EXPECT_TRUE(doc.ContainsScreen(screen, false));
    return List::main;
}

// Casts without a check, so it serves only components already known to be text boxes.
QString PlainText(CComponentBase *component)
{
    return static_cast<CComponentTextbox *>(component)->GetRichText().GetText();
}

class ScreenFactoryTest : public FactoryFixture
{
protected:
    // A new factory on the fixture's document each time. Every factory a test makes acts on the
    // same document, its counters and its lists.
    CScreenFactory Factory() { return CScreenFactory(*doc); }
};

} // namespace

// Guards the default screens every factory makes: page type, menu kind, list, and the kinds and rectangles
// of their components in drawing order.
TEST_F(ScreenFactoryTest, EveryFactoryBuildsItsDefaultComponents)
{
    // The theme's title picture, so the main-menu row gets a 300 by 40 image at (36,32) and the
    // expected bounds are 36,32 to 336,72.
    Picture(QStringLiteral("program/Themes/Harbour/kv_text.png"), 300, 40);
    // Empty word and slot arrays for the question factories whose contents these rows do not
    // check.
    const CComponentQuestion::Words words{};
    const CComponentMatchPairs::Slots pairSlots{};
    struct Row {
        const char *name;
        std::function<CCorvPage *(CScreenFactory &)> make;
        int pageType;
        int menuKind;
        List list;
        std::vector<Expected> components;
    };
    // A dialog that accepts, so the free-form row makes its screen.
    FakeDialog ok(true);
    const FakeWordTable table(2, {{QStringLiteral("a"), QStringLiteral("b")}});
    // t is the title, l the label, and e an empty string for each text argument a row does not
    // use.
    const QString t = QStringLiteral("T"), l = QStringLiteral("1"), e;
    const std::vector<Row> rows = {
        {"main menu", [&](CScreenFactory &f) { return f.AddMainMenuScreen(t, l, nullptr); }, pt_folder, 1, List::main,
         {{ct_image, {36, 32, 336, 72}}}},
        {"container", [&](CScreenFactory &f) { return f.AddContainerScreen(t, e, e, 0, l, nullptr); }, pt_container, 0,
         List::main, {}},
        {"remediation",
         [&](CScreenFactory &f) { return f.AddRemediationScreen(t, l, nullptr, {3, 4}, 5, -1, 80); }, pt_remediation,
         0, List::main, {{ct_remediation, {}}}},
        {"popups folder", [&](CScreenFactory &f) { return f.AddPopupsFolder(t, l, nullptr); }, pt_popups_only, 0,
         List::popups, {}},
        {"glossary folder", [&](CScreenFactory &f) { return f.AddGlossaryFolder(t, l, nullptr); }, pt_glossary, 0,
         List::glossary, {}},
        {"complete paragraph",
         [&](CScreenFactory &f) { return f.AddCompleteParagraphScreen(t, l, nullptr, e, e, words, e, e); },
         pt_question, 0, List::main, {{ct_complete_paragraph, kContent}}},
        {"free form", [&](CScreenFactory &f) { return f.AddFreeFormTextScreen(nullptr, l, ok); }, pt_question, 0,
         List::main, {{ct_free_form_text, kContent}}},
        {"fill blanks", [&](CScreenFactory &f) { return f.AddFillBlanksScreen(t, l, nullptr, e, e, words, e, e); },
         pt_question, 0, List::main, {{ct_fill_blanks, kContent}}},
        {"match pairs",
         [&](CScreenFactory &f) {
             return f.AddMatchPairsScreen(t, l, nullptr, e, pairSlots, pairSlots, pairSlots, pairSlots, e, e, 0);
         },
         pt_question, 0, List::main, {{ct_match_pairs, kContent}}},
        {"multiple choice",
         [&](CScreenFactory &f) { return f.AddMultipleChoiceScreen(t, l, nullptr, e, {}, {}, e, e, 0, 0, e); },
         pt_question, 0, List::main, {{ct_multiple_choice, kContent}}},
        {"part identification",
         [&](CScreenFactory &f) {
             return f.AddPartIdentificationScreen(t, l, nullptr, e, e, {}, e, e, 1, 1, 0, 0xFF00);
         },
         pt_question, 0, List::main, {{ct_part_identification, kContent}}},
        {"flash question",
         [&](CScreenFactory &f) { return f.AddFlashQuestionScreen(t, l, nullptr, e, 0, 8, e, 0xFFFFFF, e); },
         pt_question, 0, List::main, {{ct_flash_question, kContent}}},
        {"flash question, full screen",
         [&](CScreenFactory &f) { return f.AddFlashQuestionScreen(t, l, nullptr, e, 1, 8, e, 0xFFFFFF, e); },
         pt_question, 0, List::main, {{ct_flash_question, {0, 0, 1008, 560}}}},
        // The slider keeps the rectangle it is made with, reaching past the screen's right edge.
        {"likert", [&](CScreenFactory &f) { return f.AddLikertScreen(t, l, nullptr, {}); }, pt_question, 0,
         List::main, {{ct_likert, {10, 10, 1014, 500}}}},
        {"slide picture", [&](CScreenFactory &f) { return f.AddSlideImageScreen(t, l, nullptr); }, pt_document, 0,
         List::main, {{ct_image, {130, 0, 877, 560}}}},
        {"text", [&](CScreenFactory &f) { return f.AddTextScreen(t, l, nullptr, 1); }, pt_document, 0, List::main,
         {{ct_textbox, kContent}}},
        {"blank", [&](CScreenFactory &f) { return f.AddBlankScreen(t, l, nullptr); }, pt_document, 0, List::main,
         {}},
        {"word table", [&](CScreenFactory &f) { return f.AddWordTableScreen(t, l, table); }, pt_document, 0,
         List::main, {{ct_table, kContent}}},
    };
    // Every row builds on the same document, so the ids keep rising from row to row and earlier
    // screens stay in the lists.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CScreenFactory factory = Factory();
        // Read before the screen is made: the screen must take exactly this number and move the
        // counter on by one, no more.
        const int id = doc->GetNextScreenNumber();
        CCorvPage *screen = row.make(factory);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetId(), id);
        EXPECT_EQ(doc->GetNextScreenNumber(), id + 1);
        EXPECT_EQ(screen->GetPageType(), row.pageType);
        EXPECT_EQ(screen->GetMenuKind(), row.menuKind);
        EXPECT_EQ(ListOf(*doc, screen), row.list);
        // A screen the factory has just made has no thumbnail yet.
        EXPECT_EQ(screen->GetThumbnailIndex(), -1);
        // ASSERT, so that the loop below never indexes past the components the screen has.
        ASSERT_EQ(screen->GetComponentCount(), int(row.components.size()));
        for (int i = 0; i < screen->GetComponentCount(); ++i) {
            EXPECT_EQ(screen->GetComponent(i)->GetType(), row.components[size_t(i)].type) << i;
            EXPECT_EQ(screen->GetComponent(i)->GetBounds(), row.components[size_t(i)].bounds) << i;
        }
    }
    // Building these screens must not raise any prompt; the join shows the texts if one does.
    EXPECT_TRUE(prompt.Texts().isEmpty()) << qPrintable(prompt.Texts().join(u'\n'));
}

// Guards the main menu's title picture: sized from the theme's file, or the fixed box when it cannot be read,
// and the screen made either way.
TEST_F(ScreenFactoryTest, MainMenuTitlePictureTakesItsSizeFromTheThemeFile)
{
    // This first call comes before any theme picture is written, so it tests the case where the
    // title picture cannot be read.
    CScreenFactory factory = Factory();
    CCorvPage *without = factory.AddMainMenuScreen(QStringLiteral("Main Menu"), QStringLiteral("1"), nullptr);
    ASSERT_EQ(without->GetComponentCount(), 1);
    // The fixed box used when the picture cannot be read: 174 by 26 from (36,32).
    EXPECT_EQ(without->GetComponent(0)->GetBounds(), CRect(36, 32, 210, 58));

    // After the file is written, the next screen sizes its image from it: (36,32) plus 300 by 40
    // gives (336,72). The factory reads the file each time a screen is made, not once.
    const QString title = Picture(QStringLiteral("program/Themes/Harbour/kv_text.png"), 300, 40);
    CCorvPage *with = factory.AddMainMenuScreen(QStringLiteral("Main Menu"), QStringLiteral("1"), nullptr);
    auto *image = static_cast<CComponentImage *>(with->GetComponent(0));
    EXPECT_EQ(image->GetBounds(), CRect(36, 32, 336, 72));
    EXPECT_EQ(image->GetImageFile(), title);
    // The main menu is a multi-topic menu whether or not it found its picture.
    EXPECT_TRUE(with->IsMultiTopicMenu());

    // A theme name from a damaged file cannot lead the picture out of the Themes folder.
    doc->MutableSettings().Theme = QStringLiteral("../../elsewhere");
    // The theme name climbs out of the Themes folder. Whatever the factory does with it, the image
    // path it stores must not contain "..".
    CCorvPage *unsafe = factory.AddMainMenuScreen(QStringLiteral("Main Menu"), QStringLiteral("1"), nullptr);
    EXPECT_FALSE(static_cast<CComponentImage *>(unsafe->GetComponent(0))->GetImageFile().contains(u".."));
}

// Guards the after rule: the popups list after the popups folder, the glossary list after the glossary folder,
// else the main list; right after the screen when it is in that list, else at its end.
TEST_F(ScreenFactoryTest, ScreensGoRightAfterTheGivenScreenInTheListItChooses)
{
    // Builds one screen in each list and then places new screens after a folder, after a screen in
    // a list, after nothing, and after a popup that is not the folder.
    CScreenFactory f = Factory();
    const QString t = QStringLiteral("Untitled"), e;
    CCorvPage *first = f.AddBlankScreen(t, QStringLiteral("1"), nullptr);
    CCorvPage *last = f.AddBlankScreen(t, QStringLiteral("2"), nullptr);
    CCorvPage *popups = f.AddPopupsFolder(QStringLiteral("Popups Only"), QStringLiteral("1000"), nullptr);
    // Placed after the popups folder, so it goes into the popups list right behind the folder.
    CCorvPage *popup = f.AddTextScreen(t, QStringLiteral("P1"), popups, 0);
    CCorvPage *glossary = f.AddGlossaryFolder(QStringLiteral("Glossary"), QStringLiteral("9000"), nullptr);

    // Also after the folder, so it lands between the folder and P1, giving {popups, inPopups,
    // popup}.
    CCorvPage *inPopups = f.AddContainerScreen(t, e, e, 0, QStringLiteral("P2"), popups);
    CCorvPage *inGlossary = f.AddContainerScreen(t, e, e, 0, QStringLiteral("G1"), glossary);
    // With no screen to follow, it goes to the end of the main list.
    CCorvPage *appended = f.AddContainerScreen(t, e, e, 0, QStringLiteral("3"), nullptr);
    // Right after first in the main list, ahead of last: {first, between, last, ...}.
    CCorvPage *between = f.AddContainerScreen(t, e, e, 0, QStringLiteral("1_1"), first);
    // A text screen after a popup screen (not the folder) goes to the main list, at its end.
    CCorvPage *notInList = f.AddTextScreen(t, QStringLiteral("4"), popup, 0);

    // The three orders, traced from the calls above. The folders themselves head their own lists
    // and are what GetPopupsFolder and GetGlossaryFolder return.
    EXPECT_EQ(Screens(doc->PopupScreens()), (std::vector<CCorvPage *>{popups, inPopups, popup}));
    EXPECT_EQ(Screens(doc->GlossaryScreens()), (std::vector<CCorvPage *>{glossary, inGlossary}));
    EXPECT_EQ(Screens(doc->MainScreens()), (std::vector<CCorvPage *>{first, between, last, appended, notInList}));
    EXPECT_EQ(doc->GetPopupsFolder(), popups);
    EXPECT_EQ(doc->GetGlossaryFolder(), glossary);
}

// Guards the numbering: consecutive screens get consecutive ids, and a free-form question the author cancels
// leaves the lists as they were but still uses up its number.
TEST_F(ScreenFactoryTest, CancelledFreeFormQuestionUsesUpItsNumberOnly)
{
    // Start the counter at 20 so the ids below can be counted: 20, 21, a cancelled 22, then 23.
    doc->SetNextScreenNumber(20);
    // The default correct feedback, so that the test can see it reach both the dialog and the
    // accepted component.
    doc->MutableSettings().FeedBackCorrect = QStringLiteral("Right!");
    CScreenFactory f = Factory();
    EXPECT_EQ(f.AddBlankScreen(QStringLiteral("A"), QStringLiteral("1"), nullptr)->GetId(), 20);
    EXPECT_EQ(f.AddBlankScreen(QStringLiteral("B"), QStringLiteral("2"), nullptr)->GetId(), 21);

    FakeDialog cancel(false);
    // A cancelled dialog yields no screen, but number 22 has already been taken by then.
    EXPECT_EQ(f.AddFreeFormTextScreen(nullptr, QStringLiteral("3"), cancel), nullptr);
    EXPECT_EQ(cancel.seenCorrect, QStringLiteral("Right!"));
    // The cancelled question added nothing, and only the two blank screens remain.
    EXPECT_EQ(doc->MainScreens().size(), 2u);

    FakeDialog ok(true);
    CCorvPage *question = f.AddFreeFormTextScreen(nullptr, QStringLiteral("3"), ok);
    ASSERT_NE(question, nullptr);
    // 23, not 22, because the cancelled question used up 22.
    EXPECT_EQ(question->GetId(), 23);
    // The free-form factory takes no title argument and gives this title itself.
    EXPECT_EQ(question->GetTitle(), QStringLiteral("Free form text question"));
    auto *freeForm = static_cast<CComponentFreeFormText *>(question->GetComponent(0));
    EXPECT_EQ(freeForm->m_keywords[0], QStringLiteral("wing"));
    EXPECT_EQ(freeForm->m_correctFeedback, QStringLiteral("Right!"));
}

// Guards the question factories' values: the course's question font and the arguments reach the component.
TEST_F(ScreenFactoryTest, QuestionsTakeTheCourseFontAndTheirValues)
{
    CScreenFactory f = Factory();
    CComponentQuestion::Words words{};
    // One blank's word list, passed on to the component unchanged, semicolon included.
    words[0] = QStringLiteral("big;large");
    CCorvPage *screen = f.AddFillBlanksScreen(QStringLiteral("Fill in Blanks"), QStringLiteral("1"), nullptr,
                                              QStringLiteral("Type the words."), QStringLiteral("A **** gull"), words,
                                              QStringLiteral("Yes"), QStringLiteral("No"));
    auto *blanks = static_cast<CComponentFillBlanks *>(screen->GetComponent(0));
    // Verdana at 14 is the font the test's name calls the course's question font, as the fixture's
    // course has it.
    EXPECT_EQ(blanks->GetFontFace(), QStringLiteral("Verdana"));
    EXPECT_EQ(blanks->GetFontSize(), 14);
    EXPECT_EQ(blanks->GetInstruction(), QStringLiteral("Type the words."));
    EXPECT_EQ(blanks->GetWords()[0], QStringLiteral("big;large"));
    EXPECT_EQ(blanks->GetWrongFeedback(), QStringLiteral("No"));

    CComponentFlashQuestion *flash = static_cast<CComponentFlashQuestion *>(
        f.AddFlashQuestionScreen(QStringLiteral("Flash question"), QStringLiteral("2"), nullptr,
                                 QStringLiteral("/media/quiz.swf"), 0, 9, QStringLiteral("transparent"), 0x00FF00,
                                 QStringLiteral("level=2"))
            ->GetComponent(0));
    EXPECT_EQ(flash->GetFilePath(), QStringLiteral("/media/quiz.swf"));
    EXPECT_EQ(flash->GetFlashVersion(), 9);
    EXPECT_EQ(flash->m_windowMode, QStringLiteral("transparent"));
    // The colour comes back unsigned, hence the u suffix on the expected value.
    EXPECT_EQ(flash->GetBackgroundColor(), 0x00FF00u);
    EXPECT_EQ(flash->GetFlashVars(), QStringLiteral("level=2"));

    CScreenFactory::LikertValues likert;
    likert.questionText = QStringLiteral("How sure?");
    // 5.5 is exact in float, so the equality check below is exact too.
    likert.endValue = 5.5f;
    likert.markers = 4;
    auto *slider = static_cast<CComponentLikert *>(
        f.AddLikertScreen(QStringLiteral("Likert question"), QStringLiteral("3"), nullptr, likert)->GetComponent(0));
    EXPECT_EQ(slider->GetQuestionText(), QStringLiteral("How sure?"));
    EXPECT_EQ(slider->GetEndValue(), 5.5f);
    EXPECT_EQ(slider->GetMarkers(), 4);

    auto *remediation = static_cast<CComponentRemediation *>(
        f.AddRemediationScreen(QStringLiteral("Remediation"), QStringLiteral("4"), nullptr, {7, 9}, 3, -1, 75)
            ->GetComponent(0));
    // The stored question ids, completion screen, reverse-out screen (-1 for none) and pass mark
    // all pass through unchanged.
    EXPECT_EQ(remediation->GetStoredQuestionPageIds(), (std::vector<int>{7, 9}));
    EXPECT_EQ(remediation->m_completionPageId, 3);
    EXPECT_EQ(remediation->m_reverseOutPageId, -1);
    EXPECT_EQ(remediation->m_passMark, 75);
}

// Guards the author's radio choice: kept for a multiple-choice question (not overwritten with 1),
// while a true-or-false question always has one answer.
TEST_F(ScreenFactoryTest, MultipleChoiceKeepsTheRadioChoiceAndTrueFalseHasOneAnswer)
{
    struct Case {
        int singleAnswer, trueFalse, expected;
    };
    // expected is singleAnswer or trueFalse. The cases give (0,0)→0, (1,0)→1, (0,1)→1 and (1,1)→1,
    // so a true-or-false question always ends with a single answer while a plain multiple choice
    // keeps the author's 0.
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 1, 1}, Case{1, 1, 1}}) {
        CCorvPage *screen = Factory().AddMultipleChoiceScreen(
            QStringLiteral("Multiple Choice"), QStringLiteral("1"), nullptr, QStringLiteral("Gulls are birds."),
            {QStringLiteral("True"), QStringLiteral("False")}, {1, 0, 0, 0, 0}, QString(), QString(),
            c.singleAnswer, c.trueFalse, QStringLiteral("True or false?"));
        auto *question = static_cast<CComponentMultipleChoice *>(screen->GetComponent(0));
        EXPECT_EQ(question->m_singleAnswer, c.expected) << c.singleAnswer << ' ' << c.trueFalse;
        // The true-or-false flag itself is kept as given.
        EXPECT_EQ(question->m_trueFalse, c.trueFalse);
        EXPECT_EQ(question->GetInstruction(), QStringLiteral("True or false?"));
        EXPECT_EQ(question->GetOptions()[1], QStringLiteral("False"));
    }
}

// Guards the targets of a part-identification question: only the first target-count rectangles are set, and
// a count of 0 sets none.
TEST_F(ScreenFactoryTest, PartIdentificationSetsTheTargetsItCounts)
{
    // Only two rectangles are set; the rest stay empty, so a count of 2 reads back exactly these
    // two.
    CScreenFactory::TargetRects targets{};
    targets[0] = {10, 10, 40, 40};
    targets[1] = {50, 50, 90, 90};
    const QString picture = Picture(QStringLiteral("sources/gull.png"), 200, 100);
    // A count of 0 sets no rectangle, 1 sets only the first, and 2 sets both. Rectangles beyond
    // the count read back as empty.
    for (const int count : {0, 1, 2}) {
        CCorvPage *screen = Factory().AddPartIdentificationScreen(
            QStringLiteral("Part Identification"), QStringLiteral("1"), nullptr, QStringLiteral("Find the beak."),
            picture, targets, QString(), QString(), count, 1, 1, 0x0000FF);
        auto *question = static_cast<CComponentPartIdentification *>(screen->GetComponent(0));
        EXPECT_EQ(question->GetTargetCount(), count);
        EXPECT_EQ(question->GetTargetRect(0), count >= 1 ? targets[0] : CRect()) << count;
        EXPECT_EQ(question->GetTargetRect(1), count >= 2 ? targets[1] : CRect()) << count;
        EXPECT_EQ(question->m_reduceToFit, 1);
        EXPECT_EQ(question->m_highlightColor, 0x0000FF);
        // The width is read from the 200 by 100 picture written above.
        EXPECT_EQ(question->GetPictureWidth(), 200);
    }
}

// Guards the Word table screen: the grid and font of the table, Word's end-of-cell marks removed, and cells
// beyond the table's columns dropped.
TEST_F(ScreenFactoryTest, WordTableBecomesATableInTheMainFont)
{
    // Word's end-of-cell mark, a carriage return and a bell character, which the factory must
    // strip.
    const QString endOfCell = QStringLiteral("\r\a");
    // Row 0 carries the marks, row 1 has a third cell beyond the two columns, and row 2 has only
    // one cell.
    const FakeWordTable word(2, {
                                    {QStringLiteral("word") + endOfCell, QStringLiteral("two\rlines") + endOfCell},
                                    {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("extra")},
                                    {QStringLiteral("c")},
                                });
    // The table takes its file name from the same counter as text boxes, so it becomes "t4".
    doc->SetNextTextBoxNumber(4);
    CCorvPage *after = Factory().AddBlankScreen(QStringLiteral("A"), QStringLiteral("1"), nullptr);
    Factory().AddBlankScreen(QStringLiteral("B"), QStringLiteral("2"), nullptr);
    // The word-table factory takes no screen to follow, so the table goes to the end of the main
    // list, after B.
    CCorvPage *screen = Factory().AddWordTableScreen(QStringLiteral("Table"), QStringLiteral("3"), word);
    EXPECT_EQ(doc->MainScreens().back().get(), screen);
    (void)after;

    auto *table = static_cast<CComponentTable *>(screen->GetComponent(0));
    EXPECT_EQ(table->GetRowCount(), 3);
    EXPECT_EQ(table->GetColumnCount(), 2);
    EXPECT_EQ(table->GetFileName(), QStringLiteral("t4"));
    EXPECT_EQ(table->GetDefaultFontFace(), QStringLiteral("Verdana"));
    EXPECT_EQ(table->GetDefaultFontSize(), 14);
    // The fixture's main font colour, compared as unsigned.
    EXPECT_EQ(table->GetDefaultFontColour(), 0x00332211u);
    const CComponentTable::Settings settings = table->GetSettings();
    EXPECT_EQ(settings.cellPadding, 5);
    EXPECT_EQ(settings.oldStyleBorders, 1);
    EXPECT_EQ(settings.tableBorder, 1);
    EXPECT_EQ(settings.headerKind, 0);

    const auto cell = [&](int r, int c) { return table->GetCell(r, c)->GetRichText().GetText(); };
    EXPECT_EQ(cell(0, 0), QStringLiteral("word"));
    // Only the trailing end-of-cell mark goes; a carriage return inside the cell stays.
    EXPECT_EQ(cell(0, 1), QStringLiteral("two\rlines"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("b"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("c"));
    // A cell the row did not have is empty.
    EXPECT_EQ(cell(2, 1), QString());
    // The cell beyond the two columns is dropped, so there is no cell at index 2.
    EXPECT_EQ(table->GetCell(1, 2), nullptr);
}

// Guards text boxes made by the factories: the course's main font and direction, "tb%d.rtf" from the
// counter, and the default text only when asked for.
TEST_F(ScreenFactoryTest, TextScreensNumberTheirBoxesAndAddTheDefaultText)
{
    // Counter at 3, so the boxes become tb3 and tb4 and the counter ends at 5. A box with no
    // default text still takes its number.
    doc->SetNextTextBoxNumber(3);
    // Right-to-left in the course settings must reach each new text box.
    doc->MutableSettings().RightToLeft = 1;
    CCorvPage *filled = Factory().AddTextScreen(QStringLiteral("A"), QStringLiteral("1"), nullptr, 1);
    CCorvPage *empty = Factory().AddTextScreen(QStringLiteral("B"), QStringLiteral("2"), nullptr, 0);
    auto *box = static_cast<CComponentTextbox *>(filled->GetComponent(0));
    EXPECT_EQ(box->GetFileName(), QStringLiteral("tb3.rtf"));
    EXPECT_EQ(box->GetRichText().GetText(), QStringLiteral("Click and add text."));
    EXPECT_EQ(box->GetDefaultFontFace(), QStringLiteral("Verdana"));
    EXPECT_EQ(box->GetDefaultFontSize(), 14);
    EXPECT_EQ(box->GetDefaultFontColour(), 0x00332211u);
    EXPECT_EQ(box->GetRightToLeft(), 1);
    EXPECT_EQ(static_cast<CComponentTextbox *>(empty->GetComponent(0))->GetFileName(), QStringLiteral("tb4.rtf"));
    EXPECT_EQ(PlainText(empty->GetComponent(0)), QString());
    EXPECT_EQ(doc->GetNextTextBoxNumber(), 5);
}

// Guards pasting a copy of a screen: clones in place and in drawing order, each text file named anew from the
// counter, the screen's own fields reset as a new screen's.
TEST_F(ScreenFactoryTest, DuplicateGivesTheCopiesFileNamesOfTheirOwn)
{
    CScreenFactory f = Factory();
    // The source has a source document and assessable set to 1, which the copy must not keep.
    CCorvPage *source = f.AddContainerScreen(QStringLiteral("Birds"), QStringLiteral("Banner"),
                                             QStringLiteral("/docs/birds.docx"), 1, QStringLiteral("2"), nullptr);
    // A topic menu kind, so the copy's reset to apt_normal shows.
    source->SetMenuKind(apt_topic);
    f.Place(*source, CNewComponents::TextBox(*doc, 1), {40, 40, 200, 100});
    f.Place(*source, CNewComponents::Table(*doc, CNewComponents::DefaultTableSettings(2, 2)), {40, 120, 400, 300});
    f.Place(*source, CNewComponents::TextBox(*doc, 0), {500, 40, 900, 100});
    // Text in the third box, to check that the copy carries the text and not only the file name.
    static_cast<CComponentTextbox *>(source->GetComponent(2))->GetRichText().AppendText(QStringLiteral("Terns"), 0);
    auto html = std::make_unique<CComponentHTMLEditor>();
    // An HTML text with a name of the tb form. The duplicate must keep this name and not number
    // it.
    html->SetFileName(QStringLiteral("tb9.rtf"));
    f.Place(*source, std::move(html), {500, 120, 900, 300});

    // With no screen to copy, DuplicateScreen makes nothing.
    EXPECT_EQ(f.DuplicateScreen(nullptr, QStringLiteral("3"), source), nullptr);
    // From 12, the copies take tb12, t13 and tb14 in drawing order, leaving the counter at 15.
    doc->SetNextTextBoxNumber(12);
    CCorvPage *copy = f.DuplicateScreen(source, QStringLiteral("3"), source);
    ASSERT_NE(copy, nullptr);
    // The copy goes right after the screen given to follow, here the source itself.
    EXPECT_EQ(Screens(doc->MainScreens()), (std::vector<CCorvPage *>{source, copy}));
    EXPECT_EQ(copy->GetTitle(), QStringLiteral("Birds"));
    EXPECT_EQ(copy->GetBanner(), QStringLiteral("Banner"));
    EXPECT_EQ(copy->GetSourceDocument(), QString());
    EXPECT_EQ(copy->GetAssessable(), 0);
    EXPECT_EQ(copy->GetLabel(), QStringLiteral("3"));
    EXPECT_EQ(copy->GetPageType(), pt_container);
    EXPECT_EQ(copy->GetMenuKind(), apt_normal);
    ASSERT_EQ(copy->GetComponentCount(), 4);
    EXPECT_EQ(static_cast<CComponentTextbox *>(copy->GetComponent(0))->GetFileName(), QStringLiteral("tb12.rtf"));
    EXPECT_EQ(static_cast<CComponentTable *>(copy->GetComponent(1))->GetFileName(), QStringLiteral("t13"));
    EXPECT_EQ(static_cast<CComponentTextbox *>(copy->GetComponent(2))->GetFileName(), QStringLiteral("tb14.rtf"));
    // An HTML text's name names no file: the copy keeps it and takes no number.
    EXPECT_EQ(static_cast<CComponentHTMLEditor *>(copy->GetComponent(3))->GetFileName(), QStringLiteral("tb9.rtf"));
    EXPECT_EQ(doc->GetNextTextBoxNumber(), 15);
    for (int i = 0; i < 4; ++i) {
        // Each component is a new object at the same rectangle, so editing the copy leaves the
        // source untouched.
        EXPECT_NE(copy->GetComponent(i), source->GetComponent(i));
        EXPECT_EQ(copy->GetComponent(i)->GetBounds(), source->GetComponent(i)->GetBounds()) << i;
    }
    EXPECT_EQ(PlainText(copy->GetComponent(2)), QStringLiteral("Terns"));
    // The source keeps its names.
    EXPECT_EQ(static_cast<CComponentTextbox *>(source->GetComponent(0))->GetFileName(), QStringLiteral("tb1.rtf"));
}

// Guards the screens as a course keeps them: a course made of every factory's screens saves, opens with the
// same screens in the same lists, and saves again to the same bytes.
TEST_F(ScreenFactoryTest, CourseOfEveryFactorySavesAndReopensIdentically)
{
    Picture(QStringLiteral("program/Themes/Harbour/kv_text.png"), 300, 40);
    Picture(QStringLiteral("library/Vector/000803_1063_4359_vuvv.wmf"), 1, 1); // not a metafile: no picture
    Picture(QStringLiteral("library/Stock Photo - color/030419_1883_5046_xsls.jpg"), 1000, 500);
    CScreenFactory f = Factory();
    CContentScreenFactory content(*doc);
    const QString t = QStringLiteral("Screen"), e;
    CCorvPage *menu = f.AddMainMenuScreen(QStringLiteral("Main Menu"), QStringLiteral("1"), nullptr);
    CCorvPage *topic = f.AddContainerScreen(QStringLiteral("Untitled"), e, e, 0, QStringLiteral("1_1"), menu);
    // One template of each layout, all placed after topic; the fourth argument cycles through 0, 1
    // and 2 with the layout.
    for (int layout = 0; layout < CContentScreenFactory::kTemplateCount; ++layout)
        content.AddContentScreenTemplate(layout, t, QStringLiteral("1_1_%1").arg(layout), topic, layout % 3, 1);
    f.AddCompleteParagraphScreen(t, QStringLiteral("1_2"), nullptr, QStringLiteral("Complete it."),
                                 QStringLiteral("Gulls **** on cliffs."), {QStringLiteral("nest")}, e, e);
    FakeDialog ok(true);
    f.AddFreeFormTextScreen(nullptr, QStringLiteral("1_3"), ok);
    f.AddFillBlanksScreen(t, QStringLiteral("1_4"), nullptr, e, QStringLiteral("A **** gull"), {}, e, e);
    f.AddMatchPairsScreen(t, QStringLiteral("1_5"), nullptr, QStringLiteral("Match."), {QStringLiteral("Gull")}, {},
                          {QStringLiteral("Egg")}, {}, e, e, 1);
    f.AddMultipleChoiceScreen(t, QStringLiteral("1_6"), nullptr, QStringLiteral("Gulls fly."),
                              {QStringLiteral("True"), QStringLiteral("False")}, {1, 0, 0, 0, 0}, e, e, 0, 1, e);
    f.AddPartIdentificationScreen(t, QStringLiteral("1_7"), nullptr, QStringLiteral("Find it."), e, {}, e, e, 0, 0, 0,
                                  0xFF00);
    f.AddFlashQuestionScreen(t, QStringLiteral("1_8"), nullptr, e, 1, 8, e, 0xFFFFFF, e);
    f.AddLikertScreen(t, QStringLiteral("1_9"), nullptr, {});
    f.AddSlideImageScreen(t, QStringLiteral("1_10"), nullptr);
    f.AddTextScreen(t, QStringLiteral("1_11"), nullptr, 1);
    f.AddBlankScreen(t, QStringLiteral("1_12"), nullptr);
    f.AddWordTableScreen(t, QStringLiteral("1_13"), FakeWordTable(2, {{QStringLiteral("a"), QStringLiteral("b")}}));
    // Copies the fourth screen of the main list and, with nothing to follow, appends it to the end
    // of the main list.
    f.DuplicateScreen(doc->MainScreens()[3].get(), QStringLiteral("1_14"), nullptr);
    CCorvPage *final = content.AddFinalPerformanceFolder(QStringLiteral("Final Performance Screens"),
                                                         QStringLiteral("2"), nullptr);
    CCorvPage *completed = content.AddCompletedScreen(QStringLiteral("Completed"), QStringLiteral("2_1"), final);
    content.AddMessageScreen(QStringLiteral("Message"), QStringLiteral("2_1_1"), completed);
    // Set before the pass and fail screens, so those two are made with colour photos on while the
    // earlier screens are not.
    doc->MutableSettings().UseColorPhotos = 1;
    content.AddPassScreen(QStringLiteral("Pass"), QStringLiteral("2_2"), nullptr);
    content.AddFailScreen(QStringLiteral("Fail"), QStringLiteral("2_3"), nullptr);
    // Refers to the menu's id, so the reopened course must resolve a stored screen id.
    f.AddRemediationScreen(QStringLiteral("Remediation"), QStringLiteral("3"), nullptr, {menu->GetId()}, -1, -1, 50);
    CCorvPage *popups = f.AddPopupsFolder(QStringLiteral("Popups Only"), QStringLiteral("1000"), nullptr);
    content.AddContentScreenTemplate(2, t, QStringLiteral("P1"), popups, 1, 1);
    CCorvPage *glossary = f.AddGlossaryFolder(QStringLiteral("Glossary"), QStringLiteral("9000"), nullptr);
    f.AddTextScreen(QStringLiteral("Gull"), QStringLiteral("G1"), glossary, 1);

    const QString path = tree / QStringLiteral("course/Birds.kvx");
    ASSERT_TRUE(AsCommand::Save(*doc, path));
    // The bytes of the first save, kept so the second save can be compared to them.
    const QByteArray first = TempTree::ReadAll(path);
    EXPECT_TRUE(prompt.Texts().isEmpty()) << qPrintable(prompt.Texts().join(u'\n'));

    CCorvessaDoc reread(context);
    ASSERT_TRUE(AsCommand::Open(reread, path));
    // Compares two lists pair by pair: id, label, page type, and each component's kind and
    // rectangle. An ASSERT inside the lambda leaves only the lambda, so the other lists are still
    // compared.
    const auto same = [](const CCorvessaDoc::ScreenList &a, const CCorvessaDoc::ScreenList &b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i]->GetId(), b[i]->GetId());
            EXPECT_EQ(a[i]->GetLabel(), b[i]->GetLabel());
            EXPECT_EQ(a[i]->GetPageType(), b[i]->GetPageType());
            ASSERT_EQ(a[i]->GetComponentCount(), b[i]->GetComponentCount()) << qPrintable(a[i]->GetLabel());
            for (int c = 0; c < a[i]->GetComponentCount(); ++c) {
                EXPECT_EQ(a[i]->GetComponent(c)->GetType(), b[i]->GetComponent(c)->GetType());
                EXPECT_EQ(a[i]->GetComponent(c)->GetBounds(), b[i]->GetComponent(c)->GetBounds());
            }
        }
    };
    same(doc->MainScreens(), reread.MainScreens());
    same(doc->PopupScreens(), reread.PopupScreens());
    same(doc->GlossaryScreens(), reread.GlossaryScreens());
    // Both counters must survive the save, or screens and text files made after a reopen would
    // reuse numbers.
    EXPECT_EQ(reread.GetNextScreenNumber(), doc->GetNextScreenNumber());
    EXPECT_EQ(reread.GetNextTextBoxNumber(), doc->GetNextTextBoxNumber());
    ASSERT_TRUE(AsCommand::Save(reread, path));
    // The reopened course saves to exactly the first save's bytes, so nothing is lost or reordered
    // on the way back in.
    EXPECT_EQ(TempTree::ReadAll(path), first);
    EXPECT_TRUE(prompt.Texts().isEmpty()) << qPrintable(prompt.Texts().join(u'\n'));
}
