/*
 * Supplies the publisher's row for each component kind and the small adapters those rows point at.
 * Each adapter takes the common component type, casts it to the concrete kind and hands it to a
 * writer of entries, shapes, panels, answers or link scripts. Each row uses designated
 * initializers, so a member it does not name keeps its default: a null pointer, standsAlone false,
 * previewOrder 0. Of picks a row by its place in the array, so each row must stand at the index
 * equal to its type code.
 */
#include "publish/PublishedKind.h"

#include "model/ComponentCompleteParagraph.h"
#include "model/ComponentFillBlanks.h"
#include "model/ComponentFilledShape.h"
#include "model/ComponentFreeFormText.h"
#include "model/ComponentImage.h"
#include "model/ComponentLikert.h"
#include "model/ComponentLine.h"
#include "model/ComponentMatchPairs.h"
#include "model/ComponentMultipleChoice.h"
#include "model/ComponentPartIdentification.h"
#include "model/ComponentQuestion.h"
#include "model/ComponentTable.h"
#include "model/ComponentTextbox.h"
#include "model/ComponentType.h"
#include "model/RichTextLinks.h"
#include "model/URLLink.h"
#include "publish/AnswerTexts.h"
#include "publish/LinkScripts.h"
#include "publish/PublishText.h"
#include "publish/ScreenPanels.h"
#include "publish/ScreenPreview.h"
#include "publish/ScreenScriptEntries.h"
#include "publish/ScreenScriptWriter.h"

namespace {

namespace E = CorvScreenEntries;
using Numbers = CPublishedKind::Numbers;

// ---- Start-up entries ----

template <void (*Add)(CUtf8Text &list)>
void Entry(CComponentBase &, CUtf8Text &list, CUtf8Text &, Numbers &)
{
    // Kinds whose start-up entry needs nothing of the component share this adapter: the component,
    // the arguments and the numbers are ignored.
    Add(list);
}

void MultipleChoiceScript(CComponentBase &question, CUtf8Text &list, CUtf8Text &, Numbers &)
{
    // The downcast holds only because this row was picked by the component's type code; a
    // component of another kind reaching it would be read as the wrong class.
    E::AddMultipleChoiceScript(list, static_cast<const CComponentMultipleChoice &>(question));
}

void SliderScript(CComponentBase &slider, CUtf8Text &list, CUtf8Text &argues, Numbers &)
{
    // Unlike most entries, the slider writes into both the list and the arguments.
    E::AddSliderScript(list, argues, static_cast<CComponentLikert &>(slider));
}

void PartIdentificationScript(CComponentBase &component, CUtf8Text &list, CUtf8Text &, Numbers &)
{
    const auto &question = static_cast<const CComponentPartIdentification &>(component);
    // The highlight colour is passed on as a plain 32-bit value, not as the model's colour type.
    E::AddPartIdentificationScript(list, question.m_targetsToMatch, uint32_t(question.m_highlightColor));
}

void FreeFormTextScript(CComponentBase &question, CUtf8Text &list, CUtf8Text &argues, Numbers &)
{
    // The free-form text also writes both the list and the arguments.
    E::AddFreeFormTextScript(list, argues, static_cast<const CComponentFreeFormText &>(question));
}

void TableScript(CComponentBase &table, CUtf8Text &list, CUtf8Text &, Numbers &numbers)
{
    // The count goes up before the call, so a screen's first table gets 1, its second 2:
    // numbers.tables 0 becomes 1 for the first. These numbers must match the ones the contents
    // give the table markup.
    E::AddTableRules(list, static_cast<const CComponentTable &>(table), ++numbers.tables);
}

// Every picture counts, with or without an effect, so that the numbers match those of the contents.
void KenBurnsScript(CComponentBase &image, CUtf8Text &list, CUtf8Text &, Numbers &numbers)
{
    // Incremented before the call, as for tables: the first picture on a screen is number 1.
    CorvScreenPanels::AddKenBurnsScript(list, image, ++numbers.images);
}

// ---- Shapes ----

void EllipseShape(const CComponentBase &ellipse, CUtf8Text &shapes)
{
    // Ellipses and rectangles share the filled-shape class and differ only in the entry writer.
    E::AddEllipseShape(shapes, static_cast<const CComponentFilledShape &>(ellipse));
}

void RectangleShape(const CComponentBase &rectangle, CUtf8Text &shapes)
{
    E::AddRectangleShape(shapes, static_cast<const CComponentFilledShape &>(rectangle));
}

void LineShape(const CComponentBase &line, CUtf8Text &shapes)
{
    // Lines have a class of their own, with no fill.
    E::AddLineShape(shapes, static_cast<const CComponentLine &>(line));
}

// ---- Question panels ----

template <class Kind, void (*Write)(Kind &question, QString &piece)>
void Panel(CComponentBase &question, QString &piece)
{
    // Kind may be a const type, as the multiple choice and slider rows give; the cast then only
    // reads the question.
    Write(static_cast<Kind &>(question), piece);
}

// ---- Answers and feedback ----

template <class Kind, QString (*Answer)(const Kind &question)>
QString ScrambledAnswer(const CComponentBase &question, const QString &screenId)
{
    // The answer text comes from the kind's own answer writer, before any scrambling.
    const QString answer = Answer(static_cast<const Kind &>(question));
    // The screen id is both the key of the line and the value ScrambleString scrambles with; for
    // screen id s3 the line reads quest["s3"] = "…";. When ScrambleString gives no value, the line
    // still stands, with nothing between the quotes.
    return QStringLiteral("quest[\"%1\"] = \"%2\";\n").arg(screenId, ScrambleString(answer, screenId).value_or(QString()));
}

QString FreeFormKeywords(const CComponentBase &question, const QString &screenId)
{
    QString line;
    // BuildKeywordsJs writes the whole line itself, so this row's answer skips ScrambledAnswer's
    // format.
    static_cast<const CComponentFreeFormText &>(question).BuildKeywordsJs(screenId, line);
    return line;
}

// The kinds that use this always count for the score; only sliders and free-form texts carry a
// setting.
bool Judged(const CComponentBase &) { return true; }

bool SliderJudged(const CComponentBase &question)
{
    // Any nonzero evaluate setting counts the slider; zero leaves it out of the score.
    return static_cast<const CComponentLikert &>(question).GetEvaluate() != 0;
}

bool FreeFormJudged(const CComponentBase &question)
{
    // The free-form text keeps its setting as a member, read here directly, with the same zero
    // rule.
    return static_cast<const CComponentFreeFormText &>(question).m_evaluate != 0;
}

std::pair<QString, QString> QuestionFeedback(const CComponentBase &question)
{
    const auto &q = static_cast<const CComponentQuestion &>(question);
    // Wrong first, then correct, in the order the row's feedback pair promises.
    return {q.GetWrongFeedback(), q.GetCorrectFeedback()};
}

std::pair<QString, QString> SliderFeedback(const CComponentBase &question)
{
    const auto &slider = static_cast<const CComponentLikert &>(question);
    // A slider is not read as a CComponentQuestion here but through its own class, with the same
    // order.
    return {slider.GetWrongFeedback(), slider.GetCorrectFeedback()};
}

std::pair<QString, QString> FreeFormFeedback(const CComponentBase &question)
{
    const auto &freeForm = static_cast<const CComponentFreeFormText &>(question);
    // The free-form text's feedback is read from its members, again wrong first.
    return {freeForm.m_wrongFeedback, freeForm.m_correctFeedback};
}

// ---- Link scripts ----

void TextboxLinkScripts(const CComponentBase &textbox, QStringList &scripts)
{
    // A textbox's links all lie in its one rich-text content.
    CLinkScripts::AddScripts(static_cast<const CComponentTextbox &>(textbox).GetContent(), scripts);
}

void TableLinkScripts(const CComponentBase &table, QStringList &scripts)
{
    // Each cell is a rich text of its own; AddScripts keeps every script once even when several
    // cells run it.
    for (const CRichTextLinks &cell : static_cast<const CComponentTable &>(table).GetCellList())
        CLinkScripts::AddScripts(cell, scripts);
}

void ImageLinkScripts(const CComponentBase &component, QStringList &scripts)
{
    const auto &image = static_cast<const CComponentImage &>(component);
    // An unlinked picture adds nothing; a linked one adds its single link's script.
    if (image.IsLinked())
        CLinkScripts::AddScript(image.GetLink(), scripts);
}

// The row Of hands out for unknown codes: type -1 and every hook null, so callers find nothing to
// call.
const CPublishedKind kNone{};

} // namespace

// Topic buttons (the run-time builds menus), HTML text, remediation settings and the unused media kind have
// no markup; shapes are drawn by one start-up entry of the screen.
const CPublishedKind CPublishedKind::kKinds[] = {
    {.type = ct_complete_paragraph,
     .contents = &CScreenScriptWriter::AppendQuestionPanel,
     .script = &Entry<E::AddCompleteParagraphScript>,
     .panel = &Panel<CComponentCompleteParagraph, CorvScreenPanels::CompleteParagraphToHtml>,
     .scores = &Judged,
     .feedback = &QuestionFeedback},
    {.type = ct_fill_blanks,
     .contents = &CScreenScriptWriter::AppendQuestionPanel,
     .script = &Entry<E::AddFillBlanksScript>,
     .panel = &Panel<CComponentFillBlanks, CorvScreenPanels::FillBlanksToHtml>,
     .answer = &ScrambledAnswer<CComponentFillBlanks, CorvAnswerTexts::FillBlanks>,
     .scores = &Judged,
     .feedback = &QuestionFeedback},
    {.type = ct_match_pairs,
     .contents = &CScreenScriptWriter::AppendQuestionPanel,
     .script = &Entry<E::AddMatchPairsScript>,
     .panel = &Panel<CComponentMatchPairs, CorvScreenPanels::MatchPairsToHtml>,
     .scores = &Judged,
     .feedback = &QuestionFeedback,
     .previewCopy = &CScreenPreview::CopyMatchPairs,
     .previewOrder = 3},
    {.type = ct_multiple_choice,
     .contents = &CScreenScriptWriter::AppendQuestionPanel,
     .script = &MultipleChoiceScript,
     .panel = &Panel<const CComponentMultipleChoice, CorvScreenPanels::MultipleChoiceToHtml>,
     .answer = &ScrambledAnswer<CComponentMultipleChoice, CorvAnswerTexts::MultipleChoice>,
     .scores = &Judged,
     .feedback = &QuestionFeedback},
    {.type = ct_part_identification,
     .contents = &CScreenScriptWriter::AppendQuestionPanel,
     .script = &PartIdentificationScript,
     .panel = &Panel<CComponentPartIdentification, CorvScreenPanels::PartIdentificationToHtml>,
     .scores = &Judged,
     .feedback = &QuestionFeedback,
     .previewCopy = &CScreenPreview::CopyPartIdentification,
     .previewOrder = 8},
    {.type = ct_button, .standsAlone = true, .contents = &CScreenScriptWriter::AppendButton},
    {.type = ct_textbox,
     .standsAlone = true,
     .contents = &CScreenScriptWriter::AppendTextbox,
     .linkScripts = &TextboxLinkScripts},
    {.type = ct_image,
     .standsAlone = true,
     .contents = &CScreenScriptWriter::AppendImage,
     .script = &KenBurnsScript,
     .linkScripts = &ImageLinkScripts,
     .previewCopy = &CScreenPreview::CopyImage,
     .previewOrder = 2},
    {.type = ct_video,
     .contents = &CScreenScriptWriter::AppendVideo,
     .previewCopy = &CScreenPreview::CopyVideo,
     .previewOrder = 6},
    {.type = ct_audio,
     .contents = &CScreenScriptWriter::AppendAudio,
     .previewCopy = &CScreenPreview::CopyAudio,
     .previewOrder = 1},
    {.type = ct_rectangle, .standsAlone = true, .shape = &RectangleShape},
    {.type = ct_line, .standsAlone = true, .shape = &LineShape},
    {.type = ct_ellipse, .standsAlone = true, .shape = &EllipseShape},
    {.type = ct_small_topic,
     .standsAlone = true,
     .previewCopy = &CScreenPreview::CopySmallTopic,
     .previewOrder = 4},
    {.type = ct_large_topic,
     .standsAlone = true,
     .previewCopy = &CScreenPreview::CopyLargeTopic,
     .previewOrder = 5},
    {.type = ct_link, .standsAlone = true, .contents = &CScreenScriptWriter::AppendLink},
    {.type = ct_table,
     .standsAlone = true,
     .contents = &CScreenScriptWriter::AppendTable,
     .script = &TableScript,
     .linkScripts = &TableLinkScripts},
    {.type = ct_media},
    {.type = ct_free_form_text,
     .contents = &CScreenScriptWriter::AppendFreeFormText,
     .script = &FreeFormTextScript,
     .answer = &FreeFormKeywords,
     .scores = &FreeFormJudged,
     .feedback = &FreeFormFeedback},
    {.type = ct_html_editor},
    // Videos and Flash questions fill their own templates.
    {.type = ct_flash_question,
     .contents = &CScreenScriptWriter::AppendVideo,
     .script = &Entry<E::AddFlashQuestionScript>,
     .previewCopy = &CScreenPreview::CopyFlashQuestion,
     .previewOrder = 7},
    {.type = ct_youtube, .standsAlone = true, .contents = &CScreenScriptWriter::AppendYouTube},
    {.type = ct_remediation},
    {.type = ct_flash_video, .contents = &CScreenScriptWriter::AppendFlashVideo},
    {.type = ct_likert,
     .contents = &CScreenScriptWriter::AppendQuestionPanel,
     .script = &SliderScript,
     .panel = &Panel<const CComponentLikert, CorvScreenPanels::SliderToHtml>,
     .answer = &ScrambledAnswer<CComponentLikert, CorvAnswerTexts::Slider>,
     .scores = &SliderJudged,
     .feedback = &SliderFeedback},
};

const CPublishedKind &CPublishedKind::Of(int type)
{
    // The array holds 25 rows, so codes 0 to 24 find a row; for example Of(-1) and Of(25) both
    // give kNone.
    if (type < 0 || type >= int(std::size(kKinds)))
        return kNone;
    // The index is the type code itself, which is why the rows keep code order.
    return kKinds[type];
}

// The rows in array order, which is type-code order; kNone is not among them.
std::span<const CPublishedKind> CPublishedKind::All() { return kKinds; }
