// How the Word importer pours paragraphs into the text boxes of template screens.
#include "import/WordDocImporter.h"

#include "document/ContentScreenFactory.h"
#include "document/CorvessaDoc.h"
#include "document/ScreenFactory.h"
#include "import/ImportHost.h"
#include "import/WordTextRules.h"
#include "model/ComponentImage.h"
#include "model/ComponentTextbox.h"
#include "model/ComponentType.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "model/GraphicsLibrarySearch.h"
#include "model/ComponentCompleteParagraph.h"
#include "model/Topic.h"
#include "platform/RandomSource.h"
#include "platform/richtext/RichText.h"

#include <QFileInfo>

#include <cmath>

namespace {

// PlacePicture asks the graphics library this many times at most for a picture for the text. A try
// counts only when the file it names is found in one of the folders LocateLibraryPicture searches.
constexpr int kMaxLibraryAttempts = 25;
// When the TemplateType setting holds this value and only the document's own pictures are used,
// NewContentScreen makes template 9 instead.
constexpr int kFlowTextOnlyTemplate = 13;
constexpr int kTextAndPictureTemplate = 9;
// The instruction of the generated complete-the-paragraph questions.
const QString kCompleteParagraphInstruction =
    QStringLiteral("Click and drag these words to the correct location to complete the paragraph below.");
// The text box of a screen that shows no picture takes the whole screen.
constexpr CRect kFullScreenTextBox{36, 32, 972, 520};

// True only for empty text or a lone line end in one of the three listed forms; other runs of
// white space are left to ShowsNothing.
bool IsBlank(const QString &text)
{
    return text.isEmpty() || text == u"\n" || text == u"\r" || text == u"\n\r";
}

// Text a learner would not see: nothing but spaces, tabs and line ends.
bool ShowsNothing(const QString &text)
{
    // std::all_of is true for an empty range, so empty text counts as showing nothing.
    // QChar::isSpace also accepts Unicode separators such as the non-breaking space.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// Drops only the listed characters, and only from the front: (" \r\nHi", " \r\n") gives "Hi", and
// text made wholly of them gives an empty string.
QString TrimLeadingChars(const QString &text, QStringView chars)
{
    qsizetype i = 0;
    while (i < text.size() && chars.contains(text[i]))
        ++i;
    return text.mid(i);
}

// Works like TrimLeadingChars but from the back: ("Text\r\n", "\n\r") gives "Text".
QString TrimTrailingChars(QString text, QStringView chars)
{
    qsizetype n = text.size();
    while (n > 0 && chars.contains(text[n - 1]))
        --n;
    text.truncate(n);
    return text;
}

// The caller must pass a valid index. A '.', '!' or '?' ends a sentence when link marks and then
// the end of the text or white space follow it: in "Done." the last '.' counts, but the first '.'
// of "e.g.x" does not.
bool IsSentenceEnd(const QString &text, int i)
{
    const QChar c = text[i];
    if (c != u'.' && c != u'!' && c != u'?')
        return false;
    int next = i + 1;
    while (next < text.size() && CImportedLinks::IsMark(text[next]))
        ++next;
    return next >= text.size() || text[next].isSpace();
}

} // namespace

// Fills three index-aligned lists for the flow: the box's text, its component and its link list
// share an index. It also collects the picture placeholders, and placeholder i is filled from the
// text of box i. A null screen leaves every list empty.
void CWordDocImporter::TakeEditors(CCorvPage *screen)
{
    m_editors.clear();
    m_editorLinks.clear();
    m_editorComponents.clear();
    m_placeholders.clear();
    if (!screen)
        return;
    for (const auto &component : screen->GetComponentList()) {
        const int type = component->GetType();
        // Only the first two text or complete-the-paragraph boxes, in component-list order, take
        // part in the flow; later boxes are left as they are.
        if ((type == ct_textbox || type == ct_complete_paragraph) && m_editors.size() < 2) {
            if (CRichText *text = component->GetEditorText()) {
                const CRect &b = component->GetBounds();
                // Overflow is measured against this size, so the text must be laid out to the
                // component's own bounds before any text is poured in.
                text->SetLayoutSize(b.Width(), b.Height());
                m_editors.push_back(text);
                m_editorComponents.push_back(component.get());
                auto *textbox = dynamic_cast<CComponentTextbox *>(component.get());
                // A complete-the-paragraph box is no CComponentTextbox and gets a null link list,
                // which keeps the three lists the same length.
                m_editorLinks.push_back(textbox ? &textbox->GetContent() : nullptr);
            }
        }
    }
    screen->GetImageComponents(m_placeholders);
    // Only two placeholders are kept, one for each box that can be filled.
    if (m_placeholders.size() > 2)
        m_placeholders.resize(2);
}

// Example: with an interval of 4, the counter starts at 1 and rises with each screen made, so the
// screen made while it reads 4, 8, … is a question. A nonzero m_topicStart keeps a topic's first
// screen from being one.
bool CWordDocImporter::NextScreenIsQuestion() const
{
    // Every n-th screen of the run is a question made of the text that follows, unless it opens a topic.
    const int interval = m_doc.Settings().DragDropQuestInterval;
    return m_doc.Settings().AutoCreateDragDropQuest == 1 && interval > 0 && m_screenCounter % interval == 0 &&
           m_topicStart == 0;
}

// The current content label is used and then advanced, so "1_1_3" goes to this screen and "1_1_4"
// to the next. The size setting 3 and the template settings 10, 11 and 12 are replaced by a random
// choice: 0–2 for the size, and 0–9, 0–5 or 6–9 for the template.
CCorvPage *CWordDocImporter::NewContentScreen(CCorvPage *anchor)
{
    const QString label = m_contentLabel;
    AdvanceLabel(m_contentLabel);
    int size = m_doc.Settings().GraphicSize;
    if (size == 3)
        size = Random() % 3;
    int layout = m_doc.Settings().TemplateType;
    if (layout == 10)
        layout = Random() % 10;
    else if (layout == 11)
        layout = Random() % 6;
    else if (layout == 12)
        layout = 6 + Random() % 4;
    else if (layout == kFlowTextOnlyTemplate && m_documentPicturesOnly)
        layout = kTextAndPictureTemplate;
    m_documentPictureOnScreen = 0;
    CCorvPage *screen = nullptr;
    const bool question = NextScreenIsQuestion();
    if (question) {
        // A question made during the last topic uses the assessment feedback texts; other
        // questions use the ordinary ones.
        const QString right = m_lastTopic ? m_doc.Settings().AssmntFeedBackCorrect : m_doc.Settings().FeedBackCorrect;
        const QString wrong = m_lastTopic ? m_doc.Settings().AssmntFeedBackWrong : m_doc.Settings().FeedBackWrong;
        CScreenFactory factory(m_doc);
        screen = factory.AddCompleteParagraphScreen(QString(), label, anchor, kCompleteParagraphInstruction, QString(),
                                                    CComponentQuestion::Words{}, right, wrong);
    } else if (layout >= 0 && layout < CContentScreenFactory::kTemplateCount) {
        CContentScreenFactory screens(m_doc);
        screen = screens.AddContentScreenTemplate(layout, QString(), label, anchor, size, 0);
    } else {
        CScreenFactory factory(m_doc);
        screen = factory.AddTextScreen(QString(), label, anchor, 0);
    }
    // Set only when a question screen was really made; a pending question makes the flow drop
    // headings, space text differently and finish the question before the screen is left.
    m_questionPending = question && screen ? 1 : 0;
    // Cleared even when no screen could be made, so the topic's first screen counts as made.
    m_topicStart = 0;
    if (!screen)
        return nullptr;
    m_host.AddPageAndSelect(screen);
    m_host.RepaintCanvas();
    m_currentScreen = screen;
    TakeEditors(screen);
    // A screen without a usable text box leaves -1 here, and OpenScreen and ScreenFull treat that
    // as failure.
    m_currentEditor = m_editors.empty() ? -1 : 0;
    // Only screens made here are counted; the Objectives screen is not.
    ++m_screenCounter;
    return screen;
}

void CWordDocImporter::KeepScreenLinks()
{
    // Gives each box's text to the link list kept for it, or to null for a complete-the-paragraph
    // box.
    for (size_t i = 0; i < m_editors.size(); ++i)
        m_importedLinks.KeepLinks(*m_editors[i], i < m_editorLinks.size() ? m_editorLinks[i] : nullptr);
}

void CWordDocImporter::LeaveCurrentScreen()
{
    // Cleared first so that a start handed on by EndScreenForNextText is used once only;
    // OpenScreen reads it before calling this.
    m_nextScreenStart = -1;
    if (!m_currentScreen)
        return;
    KeepScreenLinks();
    m_host.RefreshCurrentThumbnail();
    m_currentScreen->LeaveCanvas();
    m_host.ClearCanvasSelection();
    m_host.RepaintCanvas();
}

// Example: a page break at position 500 ends a screen through EndScreenForNextText(true, 500);
// when a paragraph starting at 520 then opens the next screen, that screen's text start is 500.
bool CWordDocImporter::OpenScreen(int start)
{
    // A screen ended before its text ran out hands on where its text went on.
    const int textStart = m_nextScreenStart >= 0 ? m_nextScreenStart : start;
    // A question screen is finished while it is still the current screen, before
    // LeaveCurrentScreen moves off it.
    if (m_questionPending)
        FinishCompleteParagraph();
    LeaveCurrentScreen();
    // On failure the text range is zeroed, so no screen claims the text that could not be placed.
    if (!NewContentScreen(nullptr) || m_currentEditor < 0) {
        m_screenTextStart = m_paragraphEnd = 0;
        return false;
    }
    m_paragraphsOnScreen = 0;
    m_screenTextStart = textStart;
    return true;
}

// Setting m_currentEditor to -1 makes the next paragraph that shows something go through
// OpenScreen, which reads nextStart.
void CWordDocImporter::EndScreenForNextText(bool placePictures, int nextStart)
{
    // The next screen is made when text comes to fill it: a document that ends here, or goes on with a
    // table or a question, leaves no screen that nothing of it reaches. The screen stays on the canvas until
    // then, as one a question or a table follows does.
    if (placePictures)
        PlaceScreenPictures();
    if (m_questionPending) {
        FinishCompleteParagraph();
        m_questionPending = 0;
    }
    if (m_currentScreen) {
        TitleScreenFromText(m_editors.empty() ? nullptr : m_editors[0], m_currentScreen);
        KeepScreenLinks();
        m_host.UpdateCurrentTreeItemText();
        m_host.RefreshCurrentThumbnail();
    }
    m_currentEditor = -1;
    m_nextScreenStart = nextStart;
}

// The current screen is closed with FinishScreen before OpenScreen makes the next one; a pending
// question is finished first, while its screen is still current.
bool CWordDocImporter::StartOver(int start)
{
    if (m_questionPending)
        FinishCompleteParagraph();
    FinishScreen();
    return OpenScreen(start);
}

// Used when the text runs past the last box. Unlike OpenScreen, it leaves m_screenTextStart as it
// was when it succeeds.
bool CWordDocImporter::ScreenFull()
{
    if (m_questionPending)
        FinishCompleteParagraph();
    if (m_currentScreen) {
        // The screen is titled from its first box before it is left.
        TitleScreenFromText(m_editors.empty() ? nullptr : m_editors[0], m_currentScreen);
        m_host.UpdateCurrentTreeItemText();
    }
    LeaveCurrentScreen();
    if (!NewContentScreen(nullptr) || m_currentEditor < 0) {
        m_screenTextStart = m_paragraphEnd = 0;
        return false;
    }
    m_paragraphsOnScreen = 0;
    return true;
}

void CWordDocImporter::TitleScreenFromText(CRichText *box, CCorvPage *screen)
{
    if (!box || !screen)
        return;
    // Link marks are stripped before the title is made, so they never appear in the tree or on the
    // screen title.
    QString text = CImportedLinks::StripMarks(box->GetText());
    text.replace(u'\r', u'\n');
    screen->SetTitle(TitleFromText(text));
}

// Heights are set as points times 20: a 12-point body gives 240 and its heading 14 points, or 280.
// The face is set only for headings, so body runs keep their face. Runs of a pending question get
// no heading format.
void CWordDocImporter::FormatAppendedRun(CRichText &box, int runStart, bool heading, bool isList, int listType,
                                         int alignment, double leftIndent)
{
    const int runEnd = box.GetTextLength();
    CCharFormat format;
    format.mask = CFM_BOLD | CFM_SIZE | CFM_OFFSET;
    if (heading && !m_questionPending) {
        format.mask |= CFM_FACE;
        format.effects = CFE_BOLD;
        format.face = BodyFace();
        format.height = (BodyPoints() + 2) * 20;
        format.offset = 200;
    } else {
        format.height = BodyPoints() * 20;
        format.offset = m_questionPending ? 60 : 20;
    }
    box.SetCharFormat(runStart, runEnd, format);
    const auto atRunStart = [&] { box.SetSel(runStart, runStart); };
    // Each paragraph setting puts the caret at the run's start and calls IndentByZero before it is
    // applied. A list type other than bullet becomes numbering.
    if (isList) {
        atRunStart();
        box.IndentByZero();
        if (listType == CWordDocument::listBullet)
            box.ToggleBullet();
        else
            box.ToggleNumbering();
    }
    if (alignment >= 1 && alignment <= 3) {
        atRunStart();
        box.IndentByZero();
        if (alignment == 1)
            box.AlignCenter();
        else if (alignment == 2)
            box.AlignRight();
        else
            box.AlignJustify();
    }
    if (leftIndent > 0) {
        atRunStart();
        box.IndentByZero();
        // One IncreaseIndent for each 18-point step that IndentSteps counts.
        for (int i = IndentSteps(leftIndent); i > 0; --i)
            box.IncreaseIndent();
    }
    // Link marks inside the run are hidden, so they take no room when the overflow is measured.
    CImportedLinks::HideMarks(box, runStart, runEnd);
    box.SetSel(runStart, runEnd);
}

bool CWordDocImporter::FlowParagraph(QString text, bool newScreen, bool heading, bool isList, int listType,
                                     int alignment, double leftIndent, int start, int end)
{
    // A paragraph that shows nothing (empty, a page break alone, white space) neither opens a screen nor
    // starts one.
    const bool blank = IsBlank(text) || ShowsNothing(text);
    const bool firstBoxEmpty = m_currentEditor == 0 && !m_editors.empty() && m_editors[0]->GetTextLength() == 0;
    if (blank && (m_currentEditor == -1 || firstBoxEmpty))
        return true;
    // Only paragraphs that hold nothing but line ends count as blank here; a paragraph of spaces
    // resets the count. From the second such paragraph in a row, each is dropped unless it carries
    // a page break.
    if (TrimTrailingChars(text, u"\n\r").isEmpty())
        ++m_blankRun;
    else
        m_blankRun = 0;
    if (!newScreen && m_blankRun >= 2)
        return true;
    // A break that arrives while the first box is empty would only make an empty screen, so it is
    // ignored.
    if (newScreen && firstBoxEmpty)
        newScreen = false;

    if (m_currentEditor == -1) {
        // A question's screen drops headings: it is made when the text it asks about comes.
        if (heading && NextScreenIsQuestion())
            return true;
        if (!OpenScreen(start))
            return false;
    } else if (newScreen) {
        // A break that shows nothing, or a heading before a question screen, ends the screen
        // without making the next one. The next screen is made only when text comes to fill it.
        if (blank || (heading && NextScreenIsQuestion())) {
            // The screen ends here; the text after the break starts the next one.
            EndScreenForNextText(true, start);
            return true;
        }
        if (!StartOver(start))
            return false;
    }
    m_paragraphEnd = end;
    // Headings are dropped on question screens.
    if (heading && m_questionPending)
        return true;

    QString rest = text;
    QString carriedHeading;
    // The guard only bounds the loop; each pass fills a box or moves to the next one.
    for (int guard = 0; guard < 100000; ++guard) {
        CRichText &box = *m_editors[size_t(m_currentEditor)];
        if (!carriedHeading.isEmpty() && !m_questionPending) {
            const int headingStart = box.GetTextLength();
            box.SetSel(headingStart, headingStart);
            box.AppendText(carriedHeading, 0);
            FormatAppendedRun(box, headingStart, true, false, 0, 0, 0);
            carriedHeading.clear();
        }
        // An empty box with nothing left to put in it ends the paragraph.
        if (box.GetTextLength() == 0 && rest.isEmpty())
            return true;
        const int runStart = box.GetTextLength();
        box.AppendText(rest, 0);
        FormatAppendedRun(box, runStart, heading, isList, listType, alignment, leftIndent);
        // In document-pictures-only mode an overflowing box may still fit, once
        // FitWithoutPlaceholder has filled the placeholder or given the box the whole screen.
        if (!box.IsOverflowing() || (m_documentPicturesOnly && FitWithoutPlaceholder())) {
            // Headings and lone line ends do not count as paragraphs; the count decides whether
            // text may be moved whole.
            if (!heading && rest != u"\n")
                ++m_paragraphsOnScreen;
            return true;
        }

        const bool lastBox = m_currentEditor >= int(m_editors.size()) - 1;
        bool moveWhole;
        if (!lastBox) {
            // Trial run: the paragraph is put into the next box to see whether it would fit there,
            // then removed again.
            CRichText &next = *m_editors[size_t(m_currentEditor) + 1];
            const int trialStart = next.GetTextLength();
            next.SetSel(trialStart, trialStart);
            next.AppendText(rest, 0);
            FormatAppendedRun(next, trialStart, heading, isList, listType, alignment, leftIndent);
            const bool nextOverflows = next.IsOverflowing();
            next.SetSel(trialStart, -1);
            next.ReplaceSel(QString());
            // If it will not fit the next box either, it moves whole once any paragraph stands on
            // the screen. If it fits, it moves only when at least two stand there, so a lone
            // paragraph is split rather than moved.
            moveWhole = nextOverflows ? m_paragraphsOnScreen > 0 : m_paragraphsOnScreen > 1;
        } else {
            moveWhole = m_paragraphsOnScreen > 0;
        }
        // A heading goes on whole with the text it heads, once text stands before it on the screen, rather
        // than be torn in two.
        if (heading && !m_questionPending && m_paragraphsOnScreen > 0)
            moveWhole = true;

        QString newRest;
        bool keptPartOfRun = false;
        if (moveWhole) {
            newRest = rest;
            box.SetSel(runStart, -1);
            box.ReplaceSel(QString());
            // After the run is removed, a box that ends on a bulleted paragraph loses its last
            // line and the line end before it.
            if ((lastBox || !m_doc.Settings().UseSourceDocumentFonts) && box.IsLastParagraphBulleted()) {
                const int lastLine = box.GetLineCount() - 1;
                const int from = std::max(0, box.LineIndex(lastLine) - 1);
                box.SetSel(from, -1);
                box.ReplaceSel(QString());
            }
        } else {
            // Split by position: what fits stays, the rest goes on.
            const QString boxText = box.GetText();
            // The visible end is where the first hidden line begins; LineIndex can give -1, and
            // then the whole text counts as visible.
            const int hidden = box.CountHiddenLines();
            int visibleEnd = hidden > 0 ? box.LineIndex(box.GetLineCount() - hidden) : box.GetTextLength();
            if (visibleEnd < 0)
                visibleEnd = box.GetTextLength();
            int split = -1;
            // The cut is sought from the visible end back to the run's start: first after a
            // sentence end, then after a space, and as a last resort at the visible end itself.
            // Example: with "One. Two thr" visible, the cut falls after "One.".
            for (int i = visibleEnd - 1; i >= runStart && split < 0; --i)
                if (IsSentenceEnd(boxText, i))
                    split = i + 1;
            for (int i = visibleEnd - 1; i > runStart && split < 0; --i)
                if (boxText[i] == u' ')
                    split = i + 1;
            if (split < 0 && visibleEnd > runStart)
                split = visibleEnd;
            // An escaped character stays with its escape.
            if (split > runStart && CImportedLinks::PartsEscape(boxText, split))
                --split;
            // If nothing of the run can stay: a run at the top of the box, or on a screen without
            // a paragraph, is kept overflowing so no endless chain of screens is made. Otherwise
            // the run moves whole.
            if (split < 0 || split <= runStart) {
                // Not even a character of the run fits: keep it here rather than make screens forever.
                if (runStart == 0 || m_paragraphsOnScreen == 0) {
                    ++m_paragraphsOnScreen;
                    return true;
                }
                split = runStart;
            }
            if (lastBox && split > runStart) {
                // The last complete sentence goes on with the surplus, so the next screen starts with it.
                const QStringList sentences = WordTextRules::SplitSentences(boxText.mid(runStart, split - runStart));
                // Example: if the kept part holds two sentences per SplitSentences, the cut moves
                // back by the length of the second, and it goes on with the surplus.
                if (sentences.size() > 1)
                    split -= int(sentences.back().size());
            }
            keptPartOfRun = split > runStart;
            // What goes on is the text as the document has it, from where it was cut: nothing is put between
            // its parts.
            newRest = boxText.mid(split);
            box.SetSel(split, -1);
            box.ReplaceSel(QString());
            newRest.replace(u'\r', u'\n');
            // Leading spaces and line ends of the surplus are dropped; the paragraph end is put
            // back if the original text had one.
            newRest = TrimLeadingChars(newRest, u" \r\n");
            if (!newRest.isEmpty() && !newRest.endsWith(u'\n') && rest.endsWith(u'\n'))
                newRest += u'\n';
        }
        // A heading that ends the box goes on with the text after it. The start of the very paragraph being
        // cut stays where it is: carried as a heading of its own, it would come back with a paragraph end
        // the document does not have.
        const QString trailing =
            keptPartOfRun ? QString() : box.GetTrailingHeadingText(BodyFace(), BodyPoints() + 2);
        // A trailing heading is found by the heading face and size FormatAppendedRun gives (body
        // points + 2). It is removed and written again at the top of the next box, before the
        // surplus.
        if (!trailing.isEmpty()) {
            box.ReplaceSel(QString());
            carriedHeading = trailing;
            if (!carriedHeading.endsWith(u'\n'))
                carriedHeading += u'\n';
        }
        box.ScrollToTop();
        rest = TrimLeadingChars(newRest, u"\n\r");
        // The box is finished, so its placeholder gets a picture chosen for the text that stayed.
        if (size_t(m_currentEditor) < m_placeholders.size())
            PlacePicture(dynamic_cast<CComponentImage *>(m_placeholders[size_t(m_currentEditor)]), box.GetText());
        ++m_currentEditor;
        const bool more = !rest.isEmpty() || !carriedHeading.isEmpty();
        if (m_currentEditor >= int(m_editors.size())) {
            // Text that exactly fills the screen leaves nothing to go on: no screen is made for it yet.
            if (!more) {
                // Pictures were already placed as each box was finished, so none are placed again;
                // the screen's own start is handed on.
                EndScreenForNextText(false, m_screenTextStart);
                return true;
            }
            if (!ScreenFull())
                return false;
        }
        if (!more)
            return true;
    }
    return true;
}

bool CWordDocImporter::KeepFormattedParagraph(const QString &text)
{
    // Unlike FlowParagraph, any white space counts as blank here. Blanks before the first text of
    // a screen are rejected.
    const QString t = text.trimmed();
    const bool firstBoxEmpty = m_currentEditor == 0 && !m_editors.empty() && m_editors[0]->GetTextLength() == 0;
    if (t.isEmpty() && (m_currentEditor == -1 || firstBoxEmpty))
        return false;
    if (t.isEmpty())
        ++m_blankRun;
    else
        m_blankRun = 0;
    // Example: the first blank in a row brings the count to 1 and is kept; the second brings it to
    // 2 and is dropped. Each call counts, so it must be called once for each paragraph.
    return m_blankRun <= 1;
}

namespace {

// The paragraph as the word processor formats it, for the formatted flow's transfer buffer.
CRichText FormattedFragment(const CWordDocument::Paragraph &paragraph, const std::vector<QString> &runTexts,
                            const QString &bodyFace, int bodyPoints)
{
    // Each run is added with its own format, and the paragraph's list, alignment and indent are
    // then applied to the whole fragment.
    CRichText fragment;
    for (size_t i = 0; i < paragraph.runs.size(); ++i) {
        const CWordDocument::Run &run = paragraph.runs[i];
        QString text = runTexts[i];
        // Character 11 becomes a line end, and characters 1 and 12 are dropped; a run left empty
        // adds nothing.
        text.remove(QChar(1));
        text.replace(QChar(11), u'\n');
        text.remove(QChar(12));
        if (text.isEmpty())
            continue;
        const int start = fragment.GetTextLength();
        fragment.SetSel(start, start);
        fragment.AppendText(text, 0);
        CCharFormat f;
        // Every attribute except links is set, so the run's format replaces that of the box it is
        // pasted into.
        f.mask = CFM_ALL & ~CFM_LINK;
        f.SetEffect(CFE_BOLD, run.bold);
        f.SetEffect(CFE_ITALIC, run.italic);
        f.SetEffect(CFE_UNDERLINE, run.underline);
        f.SetEffect(CFE_STRIKEOUT, run.strike);
        f.SetEffect(CFE_HIDDEN, run.hidden);
        f.SetEffect(CFE_AUTOCOLOR, run.colour == CWordDocument::autoColour);
        f.colour = run.colour == CWordDocument::autoColour ? 0 : run.colour;
        f.face = run.face.isEmpty() ? bodyFace : run.face;
        const double points = run.points > 0 ? run.points : bodyPoints;
        // Example: a 10.5-point run gives 210. A raised run of 240 is offset by 80, a lowered one
        // by -60.
        f.height = int(std::lround(points * 20));
        f.offset = run.vertical == CWordDocument::raised ? f.height / 3
                   : run.vertical == CWordDocument::lowered ? -f.height / 4
                                                            : 0;
        fragment.SetCharFormat(start, fragment.GetTextLength(), f);
        CImportedLinks::HideMarks(fragment, start, fragment.GetTextLength());
    }
    const int end = fragment.GetTextLength();
    fragment.SetSel(end, end);
    // The paragraph end is added so that each fragment pasted into a box is a whole paragraph.
    fragment.AppendText(QStringLiteral("\n"), 0);
    fragment.SetSel(0, 0);
    if (paragraph.listType > 0) {
        if (paragraph.listType == CWordDocument::listBullet)
            fragment.ToggleBullet();
        else
            fragment.ToggleNumbering();
    }
    if (paragraph.alignment == 1)
        fragment.AlignCenter();
    else if (paragraph.alignment == 2)
        fragment.AlignRight();
    else if (paragraph.alignment == 3)
        fragment.AlignJustify();
    for (int i = CWordDocImporter::IndentSteps(paragraph.leftIndent); i > 0; --i)
        fragment.IncreaseIndent();
    return fragment;
}

} // namespace

// Blank paragraphs are not filtered here; callers use KeepFormattedParagraph for that. Each pass
// pastes the whole pending fragment into the current box and, on overflow, carries the surplus on
// to the next box or screen.
bool CWordDocImporter::FlowFormattedParagraph(const CWordDocument::Paragraph &paragraph, bool newScreen, int end)
{
    const bool firstBoxEmpty = m_currentEditor == 0 && !m_editors.empty() && m_editors[0]->GetTextLength() == 0;
    if (newScreen && firstBoxEmpty)
        newScreen = false;
    if (m_currentEditor == -1) {
        if (!OpenScreen(paragraph.start))
            return false;
    } else if (newScreen) {
        if (ShowsNothing(WordTextRules::CleanParagraphText(paragraph.text, true))) {
            // A page break alone ends the screen; the text after it starts the next one.
            EndScreenForNextText(true, paragraph.start);
            return true;
        }
        if (!StartOver(paragraph.start))
            return false;
    }
    m_paragraphEnd = end;
    // The paragraph's run texts come with their link marks, which FormattedFragment hides.
    CRichText pending =
        FormattedFragment(paragraph, m_importedLinks.MarkedRunTexts(paragraph), BodyFace(), BodyPoints());
    for (int guard = 0; guard < 100000; ++guard) {
        CRichText &box = *m_editors[size_t(m_currentEditor)];
        const int pasteAt = box.GetTextLength();
        box.SetSel(pasteAt, pasteAt);
        box.ReplaceSel(pending);
        if (!box.IsOverflowing() || (m_documentPicturesOnly && FitWithoutPlaceholder())) {
            ++m_paragraphsOnScreen;
            return true;
        }
        // The box keeps the text up to its last sentence that fits. A surplus of nothing but white
        // space is dropped and the paragraph counts as placed.
        CRichText surplus = box.CutOverflowAfterLastSentence();
        const QString surplusText = surplus.GetText();
        if (surplus.GetTextLength() == 0 || surplusText.trimmed().isEmpty())
            return true;
        // If nothing of any weight stayed, the surplus is put back and the box is left
        // overflowing, so no endless chain of screens is made.
        if (box.GetTextLength() == 0 || box.GetText().trimmed().isEmpty()) {
            // Nothing before the overflow can stay: keep the text here rather than make screens forever.
            box.SetSel(0, -1);
            box.ReplaceSel(surplus);
            ++m_paragraphsOnScreen;
            return true;
        }
        box.ScrollToTop();
        if (size_t(m_currentEditor) < m_placeholders.size())
            PlacePicture(dynamic_cast<CComponentImage *>(m_placeholders[size_t(m_currentEditor)]), box.GetText());
        const int length = box.GetTextLength();
        // A trailing paragraph end is removed, so the box does not end in an empty paragraph.
        if (length > 0 && box.GetText().back() == u'\r') {
            box.SetSel(length - 1, length);
            box.ReplaceSel(QString());
        }
        ++m_currentEditor;
        if (m_currentEditor >= int(m_editors.size()) && !ScreenFull())
            return false;
        pending = std::move(surplus);
    }
    return true;
}

// ---- Pictures ----

bool CWordDocImporter::LocateLibraryPicture(QString &fileName) const
{
    // The folders are tried in this order. The first one holding the file wins and fileName
    // becomes its full path; when none holds it, fileName is left unchanged.
    const QString root = m_doc.GetContext().graphicsLibraryRoot;
    for (const char *folder : {"Vector/", "Stock Photo - color/", "Stock Photo - b&w/", "Photo_Objects/image_JPG/"}) {
        const QString path = root + QLatin1String(folder) + fileName;
        if (QFileInfo(path).isFile()) {
            fileName = path;
            return true;
        }
    }
    return false;
}

void CWordDocImporter::PlacePicture(CComponentImage *placeholder, const QString &text, bool documentOnly,
                                    bool libraryOnly)
{
    if (!placeholder)
        return;
    QString file, reason;
    bool found = false;
    bool documentPicture = false;
    // The document's own picture comes first. Without one, a library picture is chosen only when
    // documentOnly is false, the setting to make graphics is on and a library is present.
    if (!libraryOnly && m_doc.Settings().IncludeSourceDocGraphics == 1 && TakeDocumentPicture(file)) {
        found = documentPicture = true;
    } else {
        if (documentOnly || !m_doc.Settings().AutoGenerateGraphics || !m_library)
            return;
        for (int attempt = 0; attempt < kMaxLibraryAttempts && !found; ++attempt) {
            file.clear();
            reason.clear();
            // Any result other than 1 from the library stops the search and places nothing.
            if (m_library->FindImageForText(CImportedLinks::StripMarks(text), file, reason) != 1)
                return;
            found = LocateLibraryPicture(file);
        }
    }
    if (!found)
        return;
    int width = 0, height = 0;
    GetImageFileSize(width, height, file);
    // Example: a fit of 400x200 in bounds (100,100,500,400) is centred on (300,250), giving
    // (100,150,500,350).
    if (width <= 0 || height <= 0)
        return;   // a picture whose size cannot be read is not placed
    const CRect old = placeholder->GetBounds();
    int w = 0, h = 0;
    double factor = 1;
    FitSizeInBox(old.Width(), old.Height(), width, height, w, h, factor, 0);
    placeholder->SetJpegBorder(m_doc.Settings().AddBorderToImages);
    placeholder->SetBevelled(m_doc.Settings().ImageBorderType);
    placeholder->SetImageFile(file, m_doc.GetContext());
    // The library's reason becomes the alt text; a document picture gets none.
    placeholder->SetAltText(reason);
    const int cx = (old.left + old.right) / 2;
    const int cy = (old.top + old.bottom) / 2;
    placeholder->SetBounds(CRect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2), true);
    CountPictureForKenBurns(placeholder);
    if (documentPicture) {
        // The document's own picture stays: the placeholder is filled and not offered again.
        for (CComponentBase *&entry : m_placeholders)
            if (entry == placeholder)
                entry = nullptr;
    }
}

// Called only in document-pictures-only mode, for the box being filled. The box's placeholder
// first tries the document's picture; the text's fit then decides.
bool CWordDocImporter::FitWithoutPlaceholder()
{
    const size_t index = size_t(m_currentEditor);
    if (m_currentEditor < 0 || index >= m_editors.size() || index >= m_placeholders.size() || !m_placeholders[index])
        return false;
    PlacePicture(dynamic_cast<CComponentImage *>(m_placeholders[index]), m_editors[index]->GetText(), true);
    // The flag is cleared by NewContentScreen for each new screen.
    if (m_documentPictureOnScreen)
        return !m_editors[index]->IsOverflowing();
    // No picture of the document belongs to this screen: the text takes the whole screen.
    if (m_currentScreen && m_placeholders[index])
        m_currentScreen->RemoveComponent(m_placeholders[index], 0);
    m_placeholders[index] = nullptr;
    if (index < m_editorComponents.size() && m_editorComponents[index]) {
        m_editorComponents[index]->SetBounds(kFullScreenTextBox, true);
        m_editors[index]->SetLayoutSize(kFullScreenTextBox.Width(), kFullScreenTextBox.Height());
    }
    if (m_currentScreen)
        m_currentScreen->SetModified(0);
    return !m_editors[index]->IsOverflowing();
}

void CWordDocImporter::PlaceScreenPictures()
{
    // Placeholder i is filled from the text of box i; the second box's text is trimmed first.
    if (!m_placeholders.empty() && !m_editors.empty())
        PlacePicture(dynamic_cast<CComponentImage *>(m_placeholders[0]), m_editors[0]->GetText());
    if (m_placeholders.size() > 1 && m_editors.size() > 1)
        PlacePicture(dynamic_cast<CComponentImage *>(m_placeholders[1]), m_editors[1]->GetText().trimmed());
}

void CWordDocImporter::CountPictureForKenBurns(CComponentImage *image)
{
    if (!image || !m_kenBurnsOn)
        return;
    // Every m_kenBurnsRate-th placed picture gets a random effect from the allowed ones: with a
    // rate of 3, pictures 3, 6, 9 and so on. A rate below 1 is treated as 1.
    if (++m_kenBurnsCount >= std::max(1, m_kenBurnsRate)) {
        CImageEffectFlags allowed;
        allowed.zoomIn = m_doc.Settings().KenBurnsZoomIn;
        allowed.zoomOut = m_doc.Settings().KenBurnsZoomOut;
        allowed.pan = m_doc.Settings().KenBurnsPan;
        allowed.fadeIn = m_doc.Settings().KenBurnsFadeIn;
        image->ChooseRandomEffect(m_doc.GetContext().Random(), allowed);
        m_kenBurnsCount = 0;
    }
}

// ---- Objectives ----

CCorvPage *CWordDocImporter::MakeObjectivesScreen(const CTopic &topic)
{
    // Made with template 3 and graphic size 1, taking the current content label, which is then
    // advanced. It does not count toward the question interval.
    CContentScreenFactory screens(m_doc);
    CCorvPage *screen = screens.AddContentScreenTemplate(3, QStringLiteral("Objectives"), m_contentLabel, nullptr, 1, 0);
    if (!screen)
        return nullptr;
    const auto &components = screen->GetComponentList();
    if (!components.empty() && components[0]->GetType() == ct_textbox) {
        CRichText &text = *components[0]->GetEditorText();
        text.AppendHeading(topic.GetName() + QStringLiteral(" - Objectives\n"), BodyFace(), BodyPoints() + 2);
        text.AppendText(QStringLiteral("By the end of this topic you will be able to:\n\n"), 1);
        // Four bulleted lines are left empty under the heading and the intro line.
        for (int i = 0; i < 4; ++i)
            text.AppendBulletedLine();
    }
    if (components.size() > 1 && components[1]->GetType() == ct_textbox)
        components[1]->GetEditorText()->AppendText(QString(12, u'\n'), 0);
    AdvanceLabel(m_contentLabel);
    m_host.AddPageAndSelect(screen);
    m_host.RepaintCanvas();
    return screen;
}

void CWordDocImporter::CompleteObjectivesScreen(CCorvPage *objectives, int words)
{
    const auto &components = objectives->GetComponentList();
    if (components.size() > 1 && components[1]->GetType() == ct_textbox) {
        // The word count is divided by 105 and rounded up: 1000 words give 10 minutes and 0 words
        // give 0.
        const long minutes = long(std::ceil(words / 105.0));
        components[1]->GetEditorText()->AppendText(
            QStringLiteral("This topic will take approximately %1 minutes to complete").arg(minutes), 0);
    }
    // The caller must pass a non-null screen. The picture is chosen from the text of the first
    // box.
    if (components.size() > 2 && components[2]->GetType() == ct_image && m_doc.Settings().AutoGenerateGraphics
        && !components.empty() && components[0]->GetEditorText())
        // The Objectives screen shows a library picture only: the document's own pictures belong to the screens
        // of the text they stand in.
        PlacePicture(dynamic_cast<CComponentImage *>(components[2].get()), components[0]->GetEditorText()->GetText(),
                     false, true);
    // The thumbnail is refreshed because the screen changed after it was added.
    m_host.RefreshPageThumbnail();
}
