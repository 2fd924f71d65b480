/*
 * Builds the course's new screens. Each Add method makes a page through NewScreen, which numbers
 * it from the document's counter. It gives the page its components with their bounds, fonts and
 * texts, then hands it to InsertScreen, which picks the main, popups or glossary list and adds it
 * after the given screen. Components are complete before their screen joins a list. The factory
 * keeps a reference to the document for all of this, so it must not outlive it. A free-form
 * question whose dialog is cancelled, or a duplicate of no screen, returns null and inserts
 * nothing.
 */
#include "document/ScreenFactory.h"

#include "document/CorvessaDoc.h"
#include "document/NewComponents.h"
#include "document/ProjectArchive.h"
#include "document/WordTable.h"
#include "model/ComponentFillBlanks.h"
#include "model/ComponentFlashQuestion.h"
#include "model/ComponentImage.h"
#include "model/ComponentLikert.h"
#include "model/ComponentRemediation.h"
#include "model/ComponentTable.h"
#include "model/ComponentTextbox.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/PathUtil.h"

#include <algorithm>

namespace {

// The box of the theme's title picture when it cannot be read.
constexpr int kThemeTitleWidth = 174;
constexpr int kThemeTitleHeight = 26;

// The whole screen: AddFlashQuestionScreen uses it for a full-screen question in place of
// kContentArea.
constexpr CRect kFullScreen{0, 0, 1008, 560};
// The slide picture's box: 747 wide (877 - 130) and the screen's full 560 high, leaving 130 on the
// left and 131 on the right of kFullScreen's 1008.
constexpr CRect kSlidePicture{130, 0, 877, 560};

// Every free-form text screen gets this title, because AddFreeFormTextScreen takes none from its
// caller.
const QString kFreeFormTitle = QStringLiteral("Free form text question");

} // namespace

// Only the reference is kept; every screen made later goes into this document.
CScreenFactory::CScreenFactory(CCorvessaDoc &doc) : m_doc(doc)
{
}

// List::byAfter takes its list from the screen it follows. After a popups folder the new screen
// goes to the popups list, after a glossary folder to the glossary list, and after any other
// screen, or none (after null, type -1), to the main list. Any other list is used as given. The
// choice becomes AddScreen's two flags, and the screen AddScreen returns is the result.
CCorvPage *CScreenFactory::InsertScreen(CCorvessaDoc &doc, std::unique_ptr<CCorvPage> screen, CCorvPage *after,
                                        List list)
{
    if (list == List::byAfter) {
        const int type = after ? after->GetPageType() : -1;
        list = type == pt_popups_only ? List::popups : type == pt_glossary ? List::glossary : List::main;
    }
    return doc.AddScreen(std::move(screen), after, list == List::popups, list == List::glossary);
}

// A static pass-through, so static callers without a factory can reach the document's placeholder
// picture paths.
QString CScreenFactory::GetPlaceholderImagePath(const CCorvessaDoc &doc, int size)
{
    return doc.GetPlaceholderImagePath(size);
}

// The number is drawn from the document when the screen object is made, before any component is
// added or any dialog is shown. Banner, source document and assessable take the header's defaults
// when a caller leaves them out.
std::unique_ptr<CCorvPage> CScreenFactory::NewScreen(const QString &title, const QString &label, int pageType,
                                                     const QString &banner, const QString &sourceDocument,
                                                     int assessable)
{
    return std::make_unique<CCorvPage>(m_doc.TakeNextScreenNumber(), title, banner, sourceDocument, assessable, label,
                                       pageType, -1);
}

// Bounds are set before the component joins the screen, so the screen never holds it without its
// place.
void CScreenFactory::Place(CCorvPage &screen, std::unique_ptr<CComponentBase> component, const CRect &rect)
{
    component->SetBounds(rect, true);
    Append(screen, std::move(component));
}

void CScreenFactory::Append(CCorvPage &screen, std::unique_ptr<CComponentBase> component)
{
    // The kinds made here are never refused; one that were would go with the handed-back pointer.
    screen.AddComponent(std::move(component));
}

// Every question made here gets the project's first font name and its main point size from the
// settings. Any component kind with SetFont(name, points) can be passed.
template <class Question>
void CScreenFactory::SetQuestionFont(Question &question) const
{
    question.SetFont(m_doc.Settings().FontName[0], CProjectArchive::MainFontPoints(m_doc.Settings()));
}

// ---- Structural screens ----

CCorvPage *CScreenFactory::AddMainMenuScreen(const QString &title, const QString &label, CCorvPage *after)
{
    // A main menu is a folder page holding one picture: the theme's title picture, at its own
    // pixel size.
    auto screen = NewScreen(title, label, pt_folder);
    screen->SetMenuKind(apt_multi_topic_menu);
    const QString picture = CNewComponents::ThemeTitlePicture(m_doc);
    int width = 0, height = 0;
    GetImageFileSize(width, height, picture);
    // A picture whose size cannot be read (zero or negative) takes the 174 by 26 box instead.
    if (width <= 0 || height <= 0) {
        width = kThemeTitleWidth;
        height = kThemeTitleHeight;
    }
    // The picture sits at the content area's top-left corner. A 200 by 40 picture gives
    // CRect(left, top, left + 200, top + 40).
    const int left = kContentArea.left, top = kContentArea.top;
    Place(*screen, CNewComponents::Picture(m_doc, picture), CRect(left, top, left + width, top + height));
    return InsertScreen(m_doc, std::move(screen), after, List::main);
}

CCorvPage *CScreenFactory::AddContainerScreen(const QString &title, const QString &banner,
                                              const QString &sourceDocument, int assessable, const QString &label,
                                              CCorvPage *after)
{
    // A container holds no components. Its list follows the screen it is placed after, so a
    // container after a glossary folder goes to the glossary list.
    return InsertScreen(m_doc, NewScreen(title, label, pt_container, banner, sourceDocument, assessable), after,
                        List::byAfter);
}

CCorvPage *CScreenFactory::AddRemediationScreen(const QString &title, const QString &label, CCorvPage *after,
                                                const std::vector<int> &questionScreenIds, int completionScreenId,
                                                int reverseOutScreenId, int passMark)
{
    // A remediation screen holds a single remediation component. That component keeps the question
    // screens' ids, the completion and reverse-out screen ids and the pass mark.
    auto screen = NewScreen(title, label, pt_remediation);
    auto remediation = std::make_unique<CComponentRemediation>();
    remediation->SetQuestionPageIds(questionScreenIds);
    remediation->m_completionPageId = completionScreenId;
    remediation->m_reverseOutPageId = reverseOutScreenId;
    remediation->m_passMark = passMark;
    // The component gets the document as its lookup, so the screen ids it keeps can be found among
    // the document's screens.
    remediation->SetScreenLookup(&m_doc);
    Append(*screen, std::move(remediation));
    return InsertScreen(m_doc, std::move(screen), after, List::main);
}

CCorvPage *CScreenFactory::AddPopupsFolder(const QString &title, const QString &label, CCorvPage *after)
{
    // The folder always goes to the popups list. Only the first one made becomes the document's
    // popups folder; later ones are inserted but never replace it.
    CCorvPage *folder = InsertScreen(m_doc, NewScreen(title, label, pt_popups_only), after, List::popups);
    if (!m_doc.GetPopupsFolder())
        m_doc.SetPopupsFolder(folder);
    return folder;
}

CCorvPage *CScreenFactory::AddGlossaryFolder(const QString &title, const QString &label, CCorvPage *after)
{
    // The same holds for glossary folders: the document's glossary folder is set only when it has
    // none.
    CCorvPage *folder = InsertScreen(m_doc, NewScreen(title, label, pt_glossary), after, List::glossary);
    if (!m_doc.GetGlossaryFolder())
        m_doc.SetGlossaryFolder(folder);
    return folder;
}

// ---- Question screens ----

CCorvPage *CScreenFactory::AddCompleteParagraphScreen(const QString &title, const QString &label, CCorvPage *after,
                                                      const QString &instruction, const QString &paragraph,
                                                      const CComponentQuestion::Words &missingWords,
                                                      const QString &correctFeedback, const QString &wrongFeedback)
{
    // This question is bounded through Place after its texts are set. Most other question kinds
    // set their bounds first and are added with Append.
    auto screen = NewScreen(title, label, pt_question);
    auto question = std::make_unique<CComponentCompleteParagraph>(m_doc.GetEditCanvas());
    SetQuestionFont(*question);
    question->SetInstruction(instruction);
    question->SetQuestionText(paragraph);
    question->SetMissingWords(missingWords);
    question->SetCorrectFeedback(correctFeedback);
    question->SetWrongFeedback(wrongFeedback);
    Place(*screen, std::move(question), kContentArea);
    return InsertScreen(m_doc, std::move(screen), after, List::main);
}

CCorvPage *CScreenFactory::AddFreeFormTextScreen(CCorvPage *after, const QString &label,
                                                 CComponentFreeFormText::Dialog &dialog)
{
    auto screen = NewScreen(kFreeFormTitle, label, pt_question);
    auto question =
        std::make_unique<CComponentFreeFormText>(m_doc.GetEditCanvas(), m_doc.GetContext().QuestionIds());
    // The project's default feedback texts are set before the dialog, so the author starts from
    // them.
    question->m_correctFeedback = m_doc.Settings().FeedBackCorrect;
    question->m_wrongFeedback = m_doc.Settings().FeedBackWrong;
    // A cancelled dialog returns null. The screen and question made so far are destroyed here and
    // nothing is inserted.
    if (!question->EditProperties(dialog))
        return nullptr;
    SetQuestionFont(*question);
    Place(*screen, std::move(question), kContentArea);
    return InsertScreen(m_doc, std::move(screen), after, List::main);
}

CCorvPage *CScreenFactory::AddFillBlanksScreen(const QString &title, const QString &label, CCorvPage *after,
                                               const QString &instruction, const QString &questionText,
                                               const CComponentQuestion::Words &words,
                                               const QString &correctFeedback, const QString &wrongFeedback)
{
    auto screen = NewScreen(title, label, pt_question);
    auto question = std::make_unique<CComponentFillBlanks>(m_doc.GetEditCanvas());
    // The fill-blanks question gets the content area before its font and texts.
    question->SetBounds(kContentArea, true);
    SetQuestionFont(*question);
    question->SetInstruction(instruction);
    question->SetQuestionText(questionText);
    question->SetWords(words);
    question->SetCorrectFeedback(correctFeedback);
    question->SetWrongFeedback(wrongFeedback);
    Append(*screen, std::move(question));
    return InsertScreen(m_doc, std::move(screen), after, List::main);
}

CCorvPage *CScreenFactory::AddMatchPairsScreen(const QString &title, const QString &label, CCorvPage *after,
                                               const QString &questionText,
                                               const CComponentMatchPairs::Slots &leftTexts,
                                               const CComponentMatchPairs::Slots &leftImages,
                                               const CComponentMatchPairs::Slots &rightTexts,
                                               const CComponentMatchPairs::Slots &rightImages,
                                               const QString &correctFeedback, const QString &wrongFeedback, int zoom)
{
    auto screen = NewScreen(title, label, pt_question);
    auto question = std::make_unique<CComponentMatchPairs>(m_doc.GetEditCanvas());
    question->SetBounds(kContentArea, true);
    SetQuestionFont(*question);
    question->SetQuestionText(questionText);
    question->SetLeftTexts(leftTexts);
    question->SetLeftImages(leftImages);
    question->SetRightTexts(rightTexts);
    question->SetRightImages(rightImages);
    question->SetCorrectFeedback(correctFeedback);
    question->SetWrongFeedback(wrongFeedback);
    question->SetZoomImages(zoom);
    // ExchangeData(false) runs after every slot, feedback and zoom value is set.
    question->ExchangeData(false);
    Append(*screen, std::move(question));
    return InsertScreen(m_doc, std::move(screen), after, List::main);
}

CCorvPage *CScreenFactory::AddMultipleChoiceScreen(const QString &title, const QString &label, CCorvPage *after,
                                                   const QString &stem,
                                                   const CComponentMultipleChoice::Options &options,
                                                   const CComponentMultipleChoice::CorrectFlags &correct,
                                                   const QString &correctFeedback, const QString &wrongFeedback,
                                                   int singleAnswer, int trueFalse, const QString &instruction)
{
    // Question screens made here all go to the main list, whatever screen they follow.
    auto screen = NewScreen(title, label, pt_question);
    auto question = std::make_unique<CComponentMultipleChoice>(m_doc.GetEditCanvas());
    question->SetBounds(kContentArea, true);
    SetQuestionFont(*question);
    question->SetQuestionText(stem);
    question->SetOptions(options, correct);
    question->SetCorrectFeedback(correctFeedback);
    question->SetWrongFeedback(wrongFeedback);
    question->SetTrueFalse(trueFalse);
    // The true-or-false style makes the question single-answer; a multiple-choice question keeps the
    // author's choice of radio behaviour.
    if (trueFalse == 0)
        question->m_singleAnswer = singleAnswer ? 1 : 0;
    question->SetInstruction(instruction);
    Append(*screen, std::move(question));
    return InsertScreen(m_doc, std::move(screen), after, List::main);
}

CCorvPage *CScreenFactory::AddPartIdentificationScreen(const QString &title, const QString &label, CCorvPage *after,
                                                       const QString &questionText, const QString &imageFile,
                                                       const TargetRects &targets, const QString &correctFeedback,
                                                       const QString &wrongFeedback, int targetCount,
                                                       int targetsToMatch, int reduceToFit,
                                                       uint32_t highlightColour)
{
    auto screen = NewScreen(title, label, pt_question);
    auto question = std::make_unique<CComponentPartIdentification>(m_doc.GetEditCanvas());
    question->SetBounds(kContentArea, true);
    SetQuestionFont(*question);
    // The colour's bits are passed on as an int.
    question->m_highlightColor = int(highlightColour);
    question->SetQuestionText(questionText);
    question->m_reduceToFit = reduceToFit;
    question->ExchangeData(false);
    question->SetImageFile(imageFile);
    // Targets are set only up to the smaller of targetCount and the number of rectangles given.
    // With targetCount 5 and three rectangles, targets 0 to 2 are set; a negative count sets none.
    const int count = std::clamp(targetCount, 0, int(targets.size()));
    for (int i = 0; i < count; ++i) {
        const CRect &r = targets[size_t(i)];
        question->SetTargetRect(r.left, r.top, r.right, r.bottom, i);
    }
    question->SetTargetCount(targetCount);
    // The number of targets the learner must match is stored as given.
    question->m_targetsToMatch = targetsToMatch;
    question->SetCorrectFeedback(correctFeedback);
    question->SetWrongFeedback(wrongFeedback);
    Append(*screen, std::move(question));
    return InsertScreen(m_doc, std::move(screen), after, List::main);
}

CCorvPage *CScreenFactory::AddFlashQuestionScreen(const QString &title, const QString &label, CCorvPage *after,
                                                  const QString &flashFile, int fullScreen, int flashVersion,
                                                  const QString &windowMode, uint32_t backgroundColour,
                                                  const QString &flashVars)
{
    auto screen = NewScreen(title, label, pt_question);
    auto question = std::make_unique<CComponentFlashQuestion>(m_doc.GetEditCanvas());
    // A nonzero fullScreen gives the question the whole 1008 by 560 screen; zero gives it the
    // content area.
    question->SetBounds(fullScreen ? kFullScreen : kContentArea, true);
    question->SetFilePath(flashFile);
    question->SetBackgroundColor(backgroundColour);
    question->SetFlashVars(flashVars);
    question->SetFlashVersion(flashVersion);
    question->m_windowMode = windowMode;
    Append(*screen, std::move(question));
    return InsertScreen(m_doc, std::move(screen), after, List::main);
}

CCorvPage *CScreenFactory::AddLikertScreen(const QString &title, const QString &label, CCorvPage *after,
                                           const LikertValues &v)
{
    // Every value comes from the one LikertValues bundle and is set field by field before the
    // slider joins its screen.
    auto screen = NewScreen(title, label, pt_question);
    // The slider keeps the rectangle it is made with.
    auto question = std::make_unique<CComponentLikert>(m_doc.GetEditCanvas());
    question->SetQuestionText(v.questionText);
    question->SetHorizontal(v.horizontal);
    question->SetShowFill(v.showFill);
    question->SetShowValue(v.showValue);
    question->SetUseNumbers(v.useNumbers);
    question->SetStartValue(v.startValue);
    question->SetEndValue(v.endValue);
    question->SetStartLabel(v.startLabel);
    question->SetEndLabel(v.endLabel);
    question->SetSnap(v.snap);
    question->SetEvaluate(v.evaluate);
    question->SetCorrectValue(v.correctValue);
    question->SetDecimalPlaces(v.decimalPlaces);
    question->SetCorrectFeedback(v.correctFeedback);
    question->SetWrongFeedback(v.wrongFeedback);
    question->SetWords(v.words);
    question->SetTolerance(v.tolerance);
    question->SetMarkers(v.markers);
    Append(*screen, std::move(question));
    return InsertScreen(m_doc, std::move(screen), after, List::main);
}

// ---- Other content screens ----

CCorvPage *CScreenFactory::AddSlideImageScreen(const QString &title, const QString &label, CCorvPage *after)
{
    auto screen = NewScreen(title, label, pt_document);
    // A slide screen is one placeholder picture in the slide box, for the author to replace.
    Place(*screen, CNewComponents::Picture(m_doc, GetPlaceholderImagePath(m_doc, 2)), kSlidePicture);
    return InsertScreen(m_doc, std::move(screen), after, List::main);
}

CCorvPage *CScreenFactory::AddTextScreen(const QString &title, const QString &label, CCorvPage *after,
                                         int defaultText)
{
    auto screen = NewScreen(title, label, pt_document);
    // The text box starts with the text that defaultText selects. The screen's list follows the
    // screen it is placed after.
    Place(*screen, CNewComponents::TextBox(m_doc, defaultText), kContentArea);
    return InsertScreen(m_doc, std::move(screen), after, List::byAfter);
}

CCorvPage *CScreenFactory::AddBlankScreen(const QString &title, const QString &label, CCorvPage *after)
{
    // A blank screen is a document page with no components.
    return InsertScreen(m_doc, NewScreen(title, label, pt_document), after, List::byAfter);
}

// A Word table screen has no after parameter: it is always inserted into the main list with no
// screen to follow.
CCorvPage *CScreenFactory::AddWordTableScreen(const QString &title, const QString &label, const CWordTable &source)
{
    auto screen = NewScreen(title, label, pt_document);
    // The table is made with the source's row and column counts, then given the content area.
    auto table = CNewComponents::Table(m_doc, CNewComponents::DefaultTableSettings(source.RowCount(),
                                                                                   source.ColumnCount()));
    table->SetBounds(kContentArea, true);
    // Word ends every cell's text with its end-of-cell mark.
    const QString endOfCell = QStringLiteral("\r\a");
    // Rows can differ in cell count, so each row is walked to its own CellCount. Every end-of-cell
    // mark is removed, so "Yes\r\a" becomes "Yes".
    for (int row = 0; row < source.RowCount(); ++row)
        for (int cell = 0; cell < source.CellCount(row); ++cell)
            table->SetCellText(source.CellText(row, cell).remove(endOfCell), row, cell);
    // Filled before the screen joins a list, so the course never shows a half-read table.
    Append(*screen, std::move(table));
    return InsertScreen(m_doc, std::move(screen), nullptr, List::main);
}

// A null source gives null and uses no screen number.
CCorvPage *CScreenFactory::DuplicateScreen(const CCorvPage *source, const QString &label, CCorvPage *after)
{
    if (!source)
        return nullptr;
    // The copy keeps the source's title, type and banner but takes the caller's label and a new
    // number. Source document and assessable are not copied; they take NewScreen's defaults.
    auto screen = NewScreen(source->GetTitle(), label, source->GetPageType(), source->GetBanner());
    for (const auto &component : source->GetComponentList()) {
        // Clone(true) copies each component. A component that gives no clone is left out of the
        // copy, and the rest are still copied.
        std::unique_ptr<CComponentBase> clone = component->Clone(true);
        if (!clone)
            continue;
        // Text boxes and tables keep their text in files of their own, named from the document's counters:
        // the casts reach each kind's own file name.
        if (auto *textbox = dynamic_cast<CComponentTextbox *>(clone.get()))
            textbox->SetFileName(CNewComponents::TakeTextBoxFileName(m_doc));
        else if (auto *table = dynamic_cast<CComponentTable *>(clone.get()))
            table->SetFileName(CNewComponents::TakeTableFileName(m_doc));
        // Clones are added in the source's order.
        Append(*screen, std::move(clone));
    }
    // The duplicate's list follows the screen it is placed after, not the source's list.
    return InsertScreen(m_doc, std::move(screen), after, List::byAfter);
}
