/*
 * Turns a list of topics, each naming a source file, into course screens. Word-processing
 * documents are read through a loader into paragraphs, tables and pictures, and each paragraph is
 * routed by its style into flowing text, a multiple-choice question or a glossary entry;
 * presentations go to a separate converter callback. ConvertDocuments drives the run: it resets
 * per-run state, checks the graphics library, may add a main menu, then calls ConvertTopic for
 * each topic, which calls ConvertSource and ConvertWordDocument, and it ends with final screens,
 * the popups folder and the collected glossary. Members such as m_currentScreen, m_currentEditor,
 * m_questionPending, the labels and the picture list carry over from paragraph to paragraph and
 * from source to source, so an open screen is finished before the next one starts. Problems are
 * collected in m_notImported and m_leftOut rather than ending the run.
 */
#include "import/WordDocImporter.h"

#include "document/ContentScreenFactory.h"
#include "document/CorvessaDoc.h"
#include "document/NewComponents.h"
#include "document/ScreenFactory.h"
#include "document/WordTable.h"
#include "import/DocumentPicture.h"
#include "import/ImportHost.h"
#include "import/WordDocumentReader.h"
#include "import/WordTextRules.h"
#include "model/ComponentCompleteParagraph.h"
#include "model/ComponentImage.h"
#include "model/ComponentTable.h"
#include "model/ComponentType.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "model/GraphicsLibrarySearch.h"
#include "model/Topic.h"
#include "platform/PathUtil.h"
#include "platform/Progress.h"
#include "platform/RandomSource.h"
#include "platform/StringTable.h"
#include "model/RichTextLinks.h"
#include "platform/richtext/CharFormat.h"
#include "platform/richtext/RichText.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Role of a paragraph, judged by its style. Term and description are passed over when
// ConvertParagraphs looks at the previous paragraph, so a run of glossary paragraphs does not
// break up a question around it.
enum State { stateNone = 0, stateText = 1, stateStem = 3, stateOption = 4, stateOptionYes = 5, stateTerm = 6,
             stateDescription = 7 };

// Compared with Settings().TemplateType: for this template the library picture check is skipped,
// and a document with pictures sets m_documentPicturesOnly.
constexpr int kTextOnlyTemplate = 13;
// Term used when a description was collected but no term came before the next kv_glossary
// paragraph.
const QString kNoGlossaryItemName = QStringLiteral("No Glossary Item Name");

// Drops leading characters found in chars and keeps the rest; a string made only of those
// characters becomes empty, e.g. "\n\nab" with "\n" gives "ab".
QString TrimLeading(QString text, QStringView chars)
{
    qsizetype i = 0;
    while (i < text.size() && chars.contains(text[i]))
        ++i;
    return text.mid(i);
}

// A document named for the author: its file name in quotes.
QString DocumentName(const QString &path)
{
    // An empty path gives "the document"; otherwise only the file name is kept, without its
    // folder.
    return path.isEmpty() ? QStringLiteral("the document")
                          : QStringLiteral("\"%1\"").arg(QFileInfo(path).fileName());
}

// Rows of a table of the source document as the Word-table screen reads them: a table larger than a table
// component holds is shown over several screens, each with the rows it can take.
class CDocumentTable : public CWordTable
{
public:
    // Rows are clamped to what remains after firstRow: 30 table rows, firstRow 20 and rows 15 give
    // 10 rows, and a firstRow past the end gives 0. Only a reference to the table is kept, so the
    // table must outlive this object.
    CDocumentTable(const CWordDocument::Table &table, int firstRow, int rows, int columns)
        : m_table(table), m_firstRow(firstRow),
          m_rows(std::clamp(rows, 0, std::max(0, int(table.cellTexts.size()) - firstRow))), m_columns(columns)
    {
    }
    int RowCount() const override { return m_rows; }
    int ColumnCount() const override { return m_columns; }
    // Capped at m_columns so the columns ImportWordTable leaves out are never read, even when a
    // row holds more cells.
    int CellCount(int row) const override { return std::min(int(Row(row).size()), m_columns); }
    // Indexes without a check; callers stay within CellCount(row).
    QString CellText(int row, int cell) const override { return Row(row)[size_t(cell)]; }

private:
    // Maps a row of this screen to the table's row by the m_firstRow offset.
    const std::vector<QString> &Row(int row) const { return m_table.cellTexts[size_t(m_firstRow + row)]; }

    const CWordDocument::Table &m_table;
    int m_firstRow;
    int m_rows;
    int m_columns;
};

// The rows one table component takes of a table with the given number of columns.
int RowsPerComponent(int columns)
{
    // Limited both by kMaxRows and by how many rows of this width fit in kMaxCells. The result is
    // at least 1 even when a single row is wider than kMaxCells allows, and zero columns count as
    // one.
    return std::max(1, std::min(CComponentTable::kMaxRows, CComponentTable::kMaxCells / std::max(1, columns)));
}

// The files of the picture folder that pictures of the course still name: those of an earlier import of a
// document of the same name, not saved into the project yet.
QSet<QString> PicturesInUse(const CCorvessaDoc &doc, const QString &folder)
{
    // Walks the main, popup and glossary screens and keeps the file names of image components
    // whose folder matches, compared without case, so CopyDocumentPictures does not delete them.
    QSet<QString> inUse;
    for (const CCorvessaDoc::ScreenList *list : {&doc.MainScreens(), &doc.PopupScreens(), &doc.GlossaryScreens()})
        for (const auto &screen : *list)
            for (const auto &component : screen->GetComponentList())
                if (auto *image = dynamic_cast<const CComponentImage *>(component.get());
                    image && CorvPath::SamePathNoCase(CorvPath::FolderOf(image->GetImageFile()), folder))
                    inUse.insert(CorvPath::FileName(image->GetImageFile()));
    return inUse;
}

} // namespace

// Options past kMaxOptions are dropped silently; ConvertParagraphs checks the count first so it
// can show a notice.
void CWordDocImporter::CQuestionOptions::AddOption(const QString &text, int isCorrect)
{
    if (count >= kMaxOptions)
        return;
    options[size_t(count)] = text;
    correct[size_t(count)] = isCorrect;
    ++count;
}

// The loader defaults to CWordDocumentReader::Read. library may be null; SetLibrarySwitches checks
// for that.
CWordDocImporter::CWordDocImporter(CCorvessaDoc &document, CGraphicsLibrarySearch *library, CImportHost &host)
    : m_doc(document), m_library(library), m_host(host),
      m_loader([](const QString &path) { return CWordDocumentReader::Read(path); })
{
}

CWordDocImporter::~CWordDocImporter() = default;

// Both values are handed to the presentation converter; with mode 0 the slides go under the topic
// screen.
void CWordDocImporter::SetInsertionPoint(int mode, const QString &label)
{
    m_insertionMode = mode;
    m_insertionLabel = label;
}

// Increments the number after the last underscore, e.g. "3_1_4" becomes "3_1_5". A label without
// an underscore gets an empty head ("7" becomes "8"), an empty label becomes "1", and a tail that
// is not a number reads as 0, so "a_b" becomes "a_1".
void CWordDocImporter::AdvanceLabel(QString &label)
{
    if (label.isEmpty()) {
        label = QStringLiteral("1");
        return;
    }
    const qsizetype underscore = label.lastIndexOf(u'_');
    const QString head = label.left(underscore + 1);
    const long long number = label.mid(underscore + 1).toLongLong();
    label = head + QString::number(number + 1);
}

// Skips leading spaces and tabs but not line breaks, then leading "\n" and then leading "\r" in
// that order. It keeps 15 characters and runs on to the end of the word. For "Introduction to
// networks" the first 15 are "Introduction to"; index 15 is a space, so the title is "Introduction
// to...".
QString CWordDocImporter::TitleFromText(const QString &source)
{
    QString text = source;
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace() && text[i] != u'\n' && text[i] != u'\r')
        ++i;
    text = text.mid(i);
    text = TrimLeading(text, u"\n");
    text = TrimLeading(text, u"\r");
    QString title = text.left(15);
    title.replace(u'\n', u' ');
    title.remove(u'\r');
    for (qsizetype k = 15; k < text.size(); ++k) {
        const QChar c = text[k];
        if (c == u' ' || c == u'\n' || c == u'\r')
            break;
        title += c;
    }
    return title + QStringLiteral("...");
}

// Converts an indent in points to steps of 18 points, rounded up, with at least one step for any
// positive indent: 36 gives 2, 40 gives 3, and 0.5 truncates to 0 points but still gives 1. Zero
// or negative gives 0.
int CWordDocImporter::IndentSteps(double leftIndent)
{
    const int points = int(leftIndent);
    if (leftIndent <= 0)
        return 0;
    return std::max(1, (points + 17) / 18);
}

// Goes by the end of the path only, ignoring case: 1 for word-processing files, 2 for
// presentations, 0 for anything else. ConvertSource switches on these values.
int CWordDocImporter::FileKind(const QString &path)
{
    const QString lower = path.toLower();
    for (const char *suffix : {"doc", "docx", "rtf", "txt"})
        if (lower.endsWith(QLatin1String(suffix)))
            return 1;
    for (const char *suffix : {"ppt", "pptx"})
        if (lower.endsWith(QLatin1String(suffix)))
            return 2;
    return 0;
}

// Takes the first entry of the font-name setting.
QString CWordDocImporter::BodyFace() const
{
    return m_doc.Settings().FontName[0];
}

int CWordDocImporter::BodyPoints() const
{
    // toInt yields 0 when the setting is empty or not a number, so 12 is used then, and also for
    // any value that is not positive.
    const int p = m_doc.Settings().FontSizePoints[0].toInt();
    return p > 0 ? p : 12;
}

int CWordDocImporter::Random()
{
    // Draws from the document context's random source, so the whole run shares one sequence.
    return m_doc.GetContext().Random().Next();
}

// ---- Driver ----

CStatus CWordDocImporter::CheckLibraryPictures() const
{
    // Succeeds when the Photo_Objects/image_JPG folder exists and holds at least one .jpg file.
    // The root is joined without a separator, so it must already end with one. The failure message
    // lists four library folders.
    const QString root = m_doc.GetContext().graphicsLibraryRoot;
    const QDir pictures(root + QStringLiteral("Photo_Objects/image_JPG"), QStringLiteral("*.jpg"), QDir::NoSort,
                        QDir::Files);
    if (pictures.exists() && !pictures.isEmpty())
        return {};
    return CFailure(QStringLiteral("Failed to find images in the following path:\n\n%1\n%2\n%3\n%4")
                        .arg(root + QStringLiteral("Photo_Objects/image_JPG"), root + QStringLiteral("Photo_Objects/mask"),
                             root + QStringLiteral("Stock Photo - b&w"), root + QStringLiteral("Stock Photo - color")));
}

void CWordDocImporter::SetLibrarySwitches()
{
    if (!m_library)
        return;
    // When none of the four picture kinds is chosen, all four are switched on so the search still
    // has something to look in.
    const bool none = !m_doc.Settings().UseColorPhotos && !m_doc.Settings().UseBWPhotos && !m_doc.Settings().UsePhotoObjects && !m_doc.Settings().UseClipArt;
    m_library->SetUseColourPhotos(none ? 1 : m_doc.Settings().UseColorPhotos);
    m_library->SetUseBwPhotos(none ? 1 : m_doc.Settings().UseBWPhotos);
    m_library->SetUsePhotoObjects(none ? 1 : m_doc.Settings().UsePhotoObjects);
    m_library->SetUseClipArt(none ? 1 : m_doc.Settings().UseClipArt);
    m_library->SetRandomChoice(m_doc.Settings().UseRandomlyDisplayMatchingGraphics);
    m_library->SetUseCategoryPriorities(m_doc.Settings().UsePrioritiseGraphicsCategories);
    m_library->SetCategories(m_doc.Settings().PriorityCategories, m_doc.Settings().GraphicsCategories);
}

CStatus CWordDocImporter::ConvertDocuments(const std::vector<const CTopic *> &topics, bool createMainMenu,
                                        bool createTopicScreens, const QString &firstLabel)
{
    // The Ken Burns interval falls back to 3 when the setting is not positive.
    m_kenBurnsOn = m_doc.Settings().RandomKenBurns;
    m_kenBurnsRate = m_doc.Settings().KenBurnsInterval > 0 ? m_doc.Settings().KenBurnsInterval : 3;
    m_kenBurnsCount = 0;
    // Every per-run list and counter is cleared here, so one importer can be run again.
    m_glossary.clear();
    m_notImported.clear();
    m_leftOut.clear();
    m_sourcesGiven = m_sourcesImported = 0;
    m_documentPictures.clear();
    m_pictureNumber = 1;
    m_preparedPictureFolders.clear();
    m_documentPicturesOnly = 0;
    m_documentPictureOnScreen = 0;
    m_screenCounter = 1;
    // Only the text-only template skips the library check; a failed check ends the run before any
    // screen is made.
    if (m_doc.Settings().TemplateType != kTextOnlyTemplate)
        if (CStatus library = CheckLibraryPictures(); !library)
            return library;
    // With topic screens, a first label of "5" gives topic labels from "5_1" and content labels
    // from "5_1_1"; without them, all three labels start as the first label.
    m_topLabel = m_topicLabel = m_contentLabel = firstLabel;
    if (createTopicScreens) {
        m_topicLabel = m_topLabel + QStringLiteral("_1");
        m_contentLabel = m_topicLabel + QStringLiteral("_1");
    }
    m_question.Reset();
    SetLibrarySwitches();
    // An empty topic list returns success after the reset and makes no main menu.
    if (topics.empty())
        return {};

    // The menu is added, drawn and taken off the canvas before any topic screen is added.
    if (createMainMenu) {
        CScreenFactory factory(m_doc);
        m_mainMenu = factory.AddMainMenuScreen(QStringLiteral("Main Menu"), m_topLabel, nullptr);
        if (m_mainMenu) {
            m_host.AddPageAndSelect(m_mainMenu);
            m_host.RepaintCanvas();
            m_mainMenu->LeaveCanvas();
            m_host.ClearCanvasSelection();
        }
    }
    CProgress &progress = m_doc.GetContext().Progress();
    progress.SetRange(0, int(topics.size()));
    // Cancelling stops before the next topic, and null topics are skipped. A failed topic ends the
    // run with a failure and skips the final screens, popups folder and glossary, which the
    // cancelled path still adds.
    for (size_t i = 0; i < topics.size(); ++i) {
        if (progress.IsCancelled())
            break;
        if (!topics[i])
            continue;
        progress.SetText(topics[i]->GetName());
        progress.SetPos(int(i));
        if (!ConvertTopic(*topics[i], int(i), int(topics.size()), createTopicScreens))
            return CFailure(QStringLiteral("The screens for the imported text could not be made."));
    }
    progress.SetPos(int(topics.size()));
    // The final screens close a course that has content: a run whose every source failed makes none, so the
    // run that brings the content in makes them after it.
    if (!progress.IsCancelled() && !NothingRead())
        MakeFinalScreens();
    // The popups folder and glossary are added even after a cancel, so entries read before it are
    // not lost.
    m_host.AddPopupsOnlyFolder();
    AddCollectedGlossary();
    // Buttons are laid out last, once every topic screen exists.
    if (m_mainMenu) {
        m_host.LayoutMenuButtons(m_mainMenu);
        m_host.RefreshPageThumbnail();
    }
    return {};
}

bool CWordDocImporter::ConvertTopic(const CTopic &topic, int topicIndex, int topicCount, bool createTopicScreens)
{
    // Reset for each topic: ConvertParagraphs adds each paragraph's word count to m_topicWords,
    // which sizes the objectives screen.
    m_topicStart = 1;
    m_topicWords = 0;
    CCorvPage *objectives = nullptr;
    // Set only on the last topic when the setting is 1; MakeMultipleChoiceScreen then uses the
    // assessment feedback texts.
    if (topicIndex == topicCount - 1 && m_doc.Settings().LastAssessmentTopic == 1)
        m_lastTopic = 1;
    CCorvPage *topicScreen = nullptr;
    if (createTopicScreens) {
        CScreenFactory factory(m_doc);
        // Any casing of "true" counts as assessable.
        const int assessable = topic.GetAssessable().compare(u"true", Qt::CaseInsensitive) == 0 ? 1 : 0;
        topicScreen = factory.AddContainerScreen(topic.GetName(), topic.GetBanner(), topic.GetSourceDocument(),
                                                 assessable, m_topicLabel, nullptr);
        if (topicScreen)
            topicScreen->SetMenuKind(2);
        // Content of topic "5_1" starts at "5_1_1", and the next topic becomes "5_2".
        m_contentLabel = m_topicLabel + QStringLiteral("_1");
        AdvanceLabel(m_topicLabel);
        if (topicScreen) {
            m_host.AddPageAndSelect(topicScreen);
            m_host.RepaintCanvas();
        }
        if (m_doc.Settings().CreateObjectivePages == 1)
            objectives = MakeObjectivesScreen(topic);
    } else {
        m_contentLabel = m_topLabel;
    }
    const QString source = topic.GetSourceDocument();
    // A topic without a source counts as success and is not counted as given.
    if (source.isEmpty())
        return true;
    // A source that gives no screen is named, whatever the reason, so the author never takes an empty
    // topic for an imported one.
    ++m_sourcesGiven;
    // Screen and glossary counts before and after decide whether the source brought anything in. A
    // source that made nothing, reported nothing itself and was not cancelled gets its own entry.
    const size_t screensBefore = m_doc.MainScreens().size();
    const size_t glossaryBefore = m_glossary.size();
    const size_t reportedBefore = m_notImported.size();
    const bool converted = ConvertSource(source, topicScreen, objectives);
    const bool broughtIn = m_doc.MainScreens().size() > screensBefore || m_glossary.size() > glossaryBefore;
    if (broughtIn)
        ++m_sourcesImported;
    else if (converted && m_notImported.size() == reportedBefore && !m_doc.GetContext().Progress().IsCancelled())
        m_notImported.push_back({source, QStringLiteral("%1 holds nothing that could become a screen.").arg(source)});
    return converted;
}

bool CWordDocImporter::ConvertSource(const QString &source, CCorvPage *topicScreen, CCorvPage *objectives)
{
    switch (FileKind(source)) {
    case 1:
        return ConvertWordDocument(source, objectives);
    case 2:
        // The screen in progress is refreshed and taken off the canvas before the slides add
        // theirs.
        if (m_currentScreen) {
            m_host.RefreshCurrentThumbnail();
            m_currentScreen->LeaveCanvas();
            m_host.ClearCanvasSelection();
            m_host.RepaintCanvas();
        }
        // Without a presentation converter the source is reported and treated as done, so the run
        // goes on.
        if (!m_powerPoint) {
            m_notImported.push_back({source, QStringLiteral("Presentations cannot be imported here.")});
            return true;
        }
        // With insertion mode 0 the slides go under this topic's screen; other modes pass no
        // parent.
        if (CResult<CCorvPage *> last = m_powerPoint(source, m_insertionMode == 0 ? topicScreen : nullptr,
                                                     m_insertionMode, m_insertionLabel)) {
            m_currentScreen = *last;
            // What follows the slides (the next document's screens, the final screens) takes the labels after
            // theirs.
            m_contentLabel = (*last)->GetLabel();
            AdvanceLabel(m_contentLabel);
        } else
            m_notImported.push_back({source, last.Error()});
        // After slides no text box is open, so the next document's text starts a new screen.
        m_currentEditor = -1;
        return true;
    default:
        // Skipped, and said so: the author learns which sources did not come in.
        m_notImported.push_back(
            {source, QStringLiteral("%1 is neither a word-processing document nor a presentation.").arg(source)});
        return true;
    }
}

bool CWordDocImporter::ConvertWordDocument(const QString &path, CCorvPage *objectives)
{
    // A missing file and an unreadable document are both reported and return true, so the run
    // continues with the next topic.
    if (!QFileInfo(path).isFile()) {
        m_notImported.push_back({path, QStringLiteral("%1 does not exist.").arg(path)});
        return true;
    }
    CResult<std::unique_ptr<CWordDocument>> read = m_loader(path);
    // A successful read that holds a null document is handled the same as a failed read.
    if (!read || !read.Value()) {
        // One unreadable document never ends the run: it is skipped and reported by the caller.
        m_notImported.push_back({path, read.Error()});
        return true;
    }
    std::unique_ptr<CWordDocument> document = std::move(read).Value();
    m_documentPath = path;
    // Pictures are copied before the paragraphs are read, so TakeDocumentPicture can place them as
    // screens are made.
    if (m_doc.Settings().IncludeSourceDocGraphics == 1) {
        CopyDocumentPictures(*document, path);
        // In the text-only template, document pictures still come in; m_documentPicturesOnly
        // records that the pictures are the document's own.
        if (m_doc.Settings().TemplateType == kTextOnlyTemplate && !m_documentPictures.empty())
            m_documentPicturesOnly = 1;
    }
    bool ok = true;
    if (!document->paragraphs.empty())
        ok = ConvertParagraphs(*document);
    // Any picture still in the list had no screen to go on and is reported.
    ReportUnplacedPictures(path);
    KeepScreenLinks();
    // Cleared so the next document starts a screen of its own rather than joining this one's box.
    m_currentEditor = -1;
    m_nextScreenStart = -1;
    m_host.RefreshPageThumbnail();
    // The objectives screen is filled only after a conversion that succeeded, using the topic's
    // word count.
    if (ok && m_doc.Settings().CreateObjectivePages == 1 && objectives)
        CompleteObjectivesScreen(objectives, m_topicWords);
    return ok;
}

// Pictures are placed before the screen is titled from its first text box. The tree item and
// thumbnail are refreshed last, so they show the title and pictures.
void CWordDocImporter::FinishScreen()
{
    PlaceScreenPictures();
    TitleScreenFromText(m_editors.empty() ? nullptr : m_editors[0], m_currentScreen);
    KeepScreenLinks();
    m_host.UpdateCurrentTreeItemText();
    m_host.RefreshCurrentThumbnail();
}

// Walks the paragraphs once and acts on state changes: stems and options gather a question in
// m_question, glossary styles gather term and description, and other text flows into boxes. Tables
// met on the way are imported and their paragraphs skipped. It returns false only when a flow call
// fails.
bool CWordDocImporter::ConvertParagraphs(const CWordDocument &doc)
{
    // One-based index of the next table to look for, or 0 once no tables are left.
    size_t nextTable = doc.tables.empty() ? 0 : 1;
    QString term, description;
    // savedState holds the last non-glossary state, so a stem, a glossary entry and then an option
    // still counts as following the stem.
    int previousState = stateNone;
    int savedState = stateNone;
    bool questionHeld = false;   // a stem was stored and its screen not made yet

    // A generated complete-the-paragraph question still open is finished on its own screen first.
    const auto finishPendingQuestion = [&] {
        FinishCompleteParagraph();
        if (m_currentScreen)
            m_currentScreen->SetTitle(QStringLiteral("Complete Paragraph"));
        m_questionPending = 0;
        m_currentEditor = -1;
        m_host.UpdateCurrentTreeItemText();
        m_host.RefreshCurrentThumbnail();
    };
    // The question is built from m_question, and the content label moves on so the next screen
    // takes the following label.
    const auto makeQuestion = [&] {
        // The screen open for text is done before the question's screen takes its place: it keeps its title
        // and gets its pictures like any other.
        if (m_questionPending)
            finishPendingQuestion();
        else if (m_currentEditor != -1)
            FinishScreen();
        MakeMultipleChoiceScreen();
        AdvanceLabel(m_contentLabel);
        m_questionPending = 0;
        m_topicStart = 0;
        questionHeld = false;
    };

    CProgress &progress = m_doc.GetContext().Progress();
    for (size_t index = 0; index < doc.paragraphs.size(); ++index) {
        if (progress.IsCancelled())
            break;
        const CWordDocument::Paragraph &paragraph = doc.paragraphs[index];
        // Tables must be in paragraph order: each table is matched by its start position, and
        // index jumps to its last paragraph. A table of 6 paragraphs starting at index 10 moves
        // index to 15, and the loop goes on at 16.
        if (nextTable > 0 && doc.tables[nextTable - 1].start == paragraph.start) {
            const CWordDocument::Table &table = doc.tables[nextTable - 1];
            if (table.paragraphCount > 0)
                index += size_t(table.paragraphCount) - 1;
            ImportWordTable(doc, table);
            nextTable = nextTable < doc.tables.size() ? nextTable + 1 : 0;
            continue;
        }
        const bool isList = paragraph.listType > 0;
        m_topicWords += paragraph.wordCount;
        // Word counts are added before the style is looked at, so question and glossary paragraphs
        // count too.
        QString text = WordTextRules::CleanParagraphText(paragraph.text, true);

        int previous = previousState;
        if (previous == stateTerm || previous == stateDescription)
            previous = savedState;
        else
            savedState = previous;

        const QString &style = paragraph.styleName;
        int state = stateText;
        // A stem after text makes a question held since an earlier stem, or else closes a pending
        // complete-paragraph screen or the open text screen. A stem right after a stem or option
        // makes the earlier question first.
        if (style.compare(u"stem", Qt::CaseInsensitive) == 0) {
            state = stateStem;
            if (previous == stateText) {
                if (questionHeld) {
                    makeQuestion();
                } else if (m_questionPending) {
                    finishPendingQuestion();
                } else if (m_currentEditor != -1) {
                    FinishScreen();
                    m_currentEditor = -1;
                }
            } else if (previous == stateStem || previous == stateOption || previous == stateOptionYes) {
                makeQuestion();
            }
        } else if (style.compare(u"option", Qt::CaseInsensitive) == 0) {
            state = stateOption;
        } else if (style.compare(u"optionyes", Qt::CaseInsensitive) == 0) {
            state = stateOptionYes;
        } else if (style.compare(u"kv_glossary", Qt::CaseInsensitive) == 0) {
            state = stateTerm;
            if (!description.isEmpty()) {
                CollectGlossaryEntry(term.isEmpty() ? kNoGlossaryItemName : term, description);
                term.clear();
                description.clear();
            }
            term = text;
        } else if (style.compare(u"kv_description", Qt::CaseInsensitive) == 0) {
            state = stateDescription;
            description += text;
        } else {
            // Plain text right after a stem closes a waiting glossary term, even without a
            // description. Plain text after an option makes the held question: stem, text, option,
            // text makes one question of that stem and option.
            if (previous == stateStem) {
                if (!term.isEmpty()) {
                    CollectGlossaryEntry(term, description);
                    term.clear();
                    description.clear();
                }
                // The paragraph right after a stem is placed as ordinary text; the question stays held,
                // and options that follow still join it.
            } else if (questionHeld) {
                makeQuestion();
            }
        }

        // Question paragraphs lose one trailing newline, so the stem and option texts end without
        // a line break.
        if (state == stateStem || state == stateOption || state == stateOptionYes) {
            // Text placed after a stem (the question still held) has a screen open: it is done here, titled
            // and given its pictures, since the next text starts a screen of its own.
            if (m_currentEditor != -1 && !m_questionPending)
                FinishScreen();
            if (text.endsWith(u'\n'))
                text.chop(1);
            if (state == stateStem) {
                m_question.Reset();
                m_question.stem = text;
                questionHeld = true;
            } else if (m_question.count >= CQuestionOptions::kMaxOptions) {
                if (m_notice)
                    m_notice(CStringTable::Load(35065));
            } else {
                m_question.AddOption(text, state == stateOptionYes ? 1 : 0);
            }
            // Question paragraphs close any text box, so the text after the question starts a new
            // one.
            m_currentEditor = -1;
        } else if (state == stateText) {
            // Only text that flows into boxes carries its links; questions and glossary entries are plain. The
            // document's characters that could be taken for the links' marks are escaped on their way.
            if (std::any_of(paragraph.runs.begin(), paragraph.runs.end(),
                            [](const CWordDocument::Run &run) { return !run.link.isEmpty(); }))
                text = WordTextRules::CleanParagraphText(m_importedLinks.MarkedParagraphText(paragraph), true);
            else
                text = CImportedLinks::Escape(text);
            // A heading is any style whose name holds "Heading", matched with case.
            const bool heading = style.contains(QStringLiteral("Heading"));
            bool newScreen = false;
            if (m_doc.Settings().ForceNewPage && m_doc.Settings().UseSrcWordHeadings && heading)
                newScreen = true;
            // A leading form feed starts a new screen only when both page-break settings are on.
            // Form feeds anywhere else are removed too.
            if (text.startsWith(QChar(12))) {
                if (m_doc.Settings().ForceNewPage && m_doc.Settings().UseSrcPageBreaks)
                    newScreen = true;
                text.remove(0, 1);
            }
            text.remove(QChar(12));
            bool ok;
            // With source fonts on and no complete-paragraph pending, the formatted path is taken;
            // a paragraph that KeepFormattedParagraph rejects is skipped as a success.
            if (m_doc.Settings().UseSourceDocumentFonts && !m_questionPending)
                ok = !KeepFormattedParagraph(text) || FlowFormattedParagraph(paragraph, newScreen, paragraph.end);
            else
                ok = FlowParagraph(text, newScreen, heading, isList, paragraph.listType, paragraph.alignment,
                                   paragraph.leftIndent, paragraph.start, paragraph.end);
            if (!ok)
                return false;
        }
        previousState = state;
    }

    // End of the document: a glossary run at the end does not hide the state before it.
    if (!term.isEmpty())
        CollectGlossaryEntry(term, description);
    int last = previousState;
    if (last == stateTerm || last == stateDescription)
        last = savedState;
    if (questionHeld && last == stateText)
        makeQuestion();
    // The pending complete-paragraph screen is titled from its own text here, not given the fixed
    // title finishPendingQuestion uses, and no pictures are placed on it.
    if (m_questionPending) {
        FinishCompleteParagraph();
        TitleScreenFromText(m_editors.empty() ? nullptr : m_editors[0], m_currentScreen);
        m_host.UpdateCurrentTreeItemText();
        m_questionPending = 0;
    } else if (last == stateText && m_currentEditor != -1) {
        FinishScreen();
    } else if (last == stateStem || last == stateOption || last == stateOptionYes) {
        makeQuestion();
    }
    return true;
}

// Entries are kept in order and duplicates are kept; AddCollectedGlossary adds them at the end of
// the run.
void CWordDocImporter::CollectGlossaryEntry(const QString &term, const QString &text)
{
    m_glossary.push_back({term, text});
}

void CWordDocImporter::MakeMultipleChoiceScreen()
{
    CComponentMultipleChoice::Options options;
    CComponentMultipleChoice::CorrectFlags correct{};
    // Copies at most as many options as the component takes; the rest keep their defaults, and
    // flags stay false.
    for (int i = 0; i < m_question.count && i < int(options.size()); ++i) {
        options[size_t(i)] = m_question.options[size_t(i)];
        correct[size_t(i)] = m_question.correct[size_t(i)];
    }
    const QString right = m_lastTopic ? m_doc.Settings().AssmntFeedBackCorrect : m_doc.Settings().FeedBackCorrect;
    const QString wrong = m_lastTopic ? m_doc.Settings().AssmntFeedBackWrong : m_doc.Settings().FeedBackWrong;
    CScreenFactory factory(m_doc);
    CCorvPage *screen = factory.AddMultipleChoiceScreen(QStringLiteral("Multiple Choice"), m_contentLabel, nullptr,
                                                        m_question.stem, options, correct, right, wrong, 0, 0,
                                                        QString());
    // When the factory fails, nothing changes here, though the callers still advance the content
    // label.
    if (!screen)
        return;
    m_host.AddPageAndSelect(screen);
    m_host.RepaintCanvas();
    // The old screen is left before the new one becomes current. The editor, link, component and
    // placeholder lists belonged to the old screen and are cleared.
    LeaveCurrentScreen();
    m_currentScreen = screen;
    m_editors.clear();
    m_editorLinks.clear();
    m_editorComponents.clear();
    m_placeholders.clear();
    // No text box is open on a question's screen: the next text starts a screen of its own.
    m_currentEditor = -1;
}

// Rebuilds each cell's text from the document's runs so bold, italic, underline, strike and colour
// come across. Paragraphs are grouped by their row and column, and firstRow shifts table rows to
// the component's rows; a null cell is skipped.
void CWordDocImporter::FormatTableCells(CComponentTable &component, const CWordDocument &doc,
                                        const CWordDocument::Table &table, int firstRow)
{
    // The table's paragraph range is clipped to the paragraphs the document holds.
    const size_t end = std::min(doc.paragraphs.size(), size_t(table.firstParagraph) + size_t(std::max(0, table.paragraphCount)));
    std::map<std::pair<int, int>, std::vector<const CWordDocument::Paragraph *>> cells;
    for (size_t i = size_t(std::max(0, table.firstParagraph)); i < end; ++i) {
        const CWordDocument::Paragraph &p = doc.paragraphs[i];
        if (p.cellRow >= 0 && p.cellColumn >= 0)
            cells[{p.cellRow, p.cellColumn}].push_back(&p);
    }
    for (const auto &[at, paragraphs] : cells) {
        CRichTextLinks *cell = component.GetCell(at.first - firstRow, at.second);
        if (!cell)
            continue;
        CRichText &text = cell->GetRichText();
        // The first character's format, taken before the text is emptied, keeps the component's
        // face and size as the base for every run.
        const CCharFormat base = text.GetTextLength() > 0 ? text.GetCharFormatAt(0) : text.GetDefaultCharFormat();
        text.ReplaceAll(QString());
        for (size_t k = 0; k < paragraphs.size(); ++k) {
            // Several paragraphs in one cell are joined with "\r".
            if (k > 0) {
                text.SetSel(text.GetTextLength(), text.GetTextLength());
                text.AppendText(QStringLiteral("\r"), 0);
            }
            for (const CWordDocument::Run &run : paragraphs[k]->runs) {
                QString piece = run.text;
                // These control characters are removed, and character 11 becomes "\r", so only
                // visible text is appended.
                piece.remove(QChar(1));
                piece.remove(QChar(7));
                piece.remove(QChar(12));
                piece.replace(QChar(11), u'\r');
                // Hidden runs and pieces left empty are skipped.
                if (piece.isEmpty() || run.hidden)
                    continue;
                const int start = text.GetTextLength();
                text.SetSel(start, start);
                text.AppendText(piece, 0);
                CCharFormat format = base;
                // Every attribute but the link is applied, and colour only when the run has its
                // own; auto-coloured runs keep the base colour.
                format.mask = CFM_ALL & ~CFM_LINK;
                format.SetEffect(CFE_BOLD, run.bold);
                format.SetEffect(CFE_ITALIC, run.italic);
                format.SetEffect(CFE_UNDERLINE, run.underline);
                format.SetEffect(CFE_STRIKEOUT, run.strike);
                if (run.colour != CWordDocument::autoColour) {
                    format.SetEffect(CFE_AUTOCOLOR, false);
                    format.colour = run.colour;
                }
                text.SetCharFormat(start, text.GetTextLength(), format);
            }
        }
    }
}

// Puts a small table into the current text box's placeholder on the same screen. It returns false
// when there is no such placeholder or the table is too large, so ImportWordTable makes table
// screens instead.
bool CWordDocImporter::PlaceTableInPlaceholder(const CWordDocument &doc, const CWordDocument::Table &table)
{
    if (m_currentEditor < 0 || size_t(m_currentEditor) >= m_placeholders.size() || !m_currentScreen)
        return false;
    CComponentBase *placeholder = m_placeholders[size_t(m_currentEditor)];
    if (!placeholder || !m_currentScreen->Contains(placeholder))
        return false;
    // A table beyond one component goes over screens of its own.
    if (table.columns > CComponentTable::kMaxColumns || table.rows > RowsPerComponent(table.columns))
        return false;
    // Points against pixels, as the screen's layout was drawn.
    const CRect rect = placeholder->GetBounds();
    if (table.widthPoints > rect.Width() || table.heightPoints > rect.Height())
        return false;
    auto component = CNewComponents::Table(m_doc, CNewComponents::DefaultTableSettings(table.rows, table.columns));
    const QString endOfCell = QStringLiteral("\r\a");
    // The "\r\a" end-of-cell marks are removed from each cell text.
    for (int row = 0; row < int(table.cellTexts.size()) && row < table.rows; ++row) {
        const std::vector<QString> &cells = table.cellTexts[size_t(row)];
        for (int column = 0; column < int(cells.size()) && column < table.columns; ++column)
            component->SetCellText(QString(cells[size_t(column)]).remove(endOfCell), row, column);
    }
    // The plain cell texts are then replaced with formatted runs.
    FormatTableCells(*component, doc, table);
    component->SetBounds(rect, true);
    // The placeholder is removed and its slot nulled, so no later table or picture takes it.
    m_currentScreen->RemoveComponent(placeholder, 0);
    m_placeholders[size_t(m_currentEditor)] = nullptr;
    m_currentScreen->AddComponent(std::move(component));
    m_host.RepaintCanvas();
    return true;
}

void CWordDocImporter::ImportWordTable(const CWordDocument &doc, const CWordDocument::Table &table)
{
    // Empty tables are reported with no document path.
    if (table.rows <= 0 || table.columns <= 0) {
        m_leftOut.push_back({QString(), QStringLiteral("A table without rows or columns was left out.")});
        return;
    }
    if (PlaceTableInPlaceholder(doc, table))
        return;   // the text goes on in the same box
    // Extra columns are dropped and reported, naming columns kMaxColumns + 1 through
    // table.columns.
    const int columns = std::min(table.columns, CComponentTable::kMaxColumns);
    if (table.columns > columns)
        m_leftOut.push_back({m_documentPath, QStringLiteral("Columns %1 to %2 of a table of %3 were left out: a table "
                                                            "holds at most %4 columns.")
                                                 .arg(columns + 1)
                                                 .arg(table.columns)
                                                 .arg(DocumentName(m_documentPath))
                                                 .arg(CComponentTable::kMaxColumns)});
    // Any open question or text screen is finished before the table's screens are made, and the
    // box lists are cleared.
    if (m_questionPending)
        FinishCompleteParagraph();
    if (m_currentEditor != -1)
        FinishScreen();
    LeaveCurrentScreen();
    m_editors.clear();
    m_placeholders.clear();
    m_currentEditor = -1;
    // A table larger than one table component holds goes on over further table screens: no row is lost.
    const int rowsPerScreen = RowsPerComponent(columns);
    // For 25 rows at 10 rows a screen, screens start at rows 0, 10 and 20; CDocumentTable gives
    // the last one 5 rows. Each screen takes the next content label.
    for (int firstRow = 0; firstRow < table.rows; firstRow += rowsPerScreen) {
        if (firstRow > 0)
            LeaveCurrentScreen();
        CScreenFactory factory(m_doc);
        const CDocumentTable source(table, firstRow, rowsPerScreen, columns);
        CCorvPage *screen = factory.AddWordTableScreen(QStringLiteral("Untitled table"), m_contentLabel, source);
        AdvanceLabel(m_contentLabel);
        if (screen) {
            std::vector<CComponentBase *> tables;
            // Only the first table component of the screen is formatted, from the same firstRow as
            // its rows.
            if (screen->GetComponentsOfType(ct_table, tables) > 0)
                if (auto *component = dynamic_cast<CComponentTable *>(tables.front()))
                    FormatTableCells(*component, doc, table, firstRow);
            m_host.AddPageAndSelect(screen);
            m_host.RepaintCanvas();
            m_currentScreen = screen;
        }
        ++m_screenCounter;
    }
    // After a table, no complete-paragraph is pending and the topic start is over.
    m_questionPending = 0;
    m_topicStart = 0;
}

// Picks the missing words of the current screen's complete-paragraph component, using the
// drag-drop word-count setting and the shared random source.
void CWordDocImporter::FinishCompleteParagraph()
{
    if (!m_currentScreen)
        return;
    // The missing words are chosen from the text as the learner will read it.
    KeepScreenLinks();
    std::vector<CComponentBase *> questions;
    if (m_currentScreen->GetComponentsOfType(ct_complete_paragraph, questions) == 0)
        return;
    if (auto *question = dynamic_cast<CComponentCompleteParagraph *>(questions.front()))
        question->PickMissingWords(m_doc.Settings().DragDropQuestWordCount, m_doc.GetContext().Random());
}

// Saves each document picture as a JPEG under tmp/<base> in the app-data folder, or in the temp
// folder when app data is unset. A folder is cleaned at most once per run: files pictures still
// show are kept, and a symlinked folder is not emptied.
void CWordDocImporter::CopyDocumentPictures(const CWordDocument &document, const QString &path)
{
    m_documentPictures.clear();
    if (document.pictures.empty())
        return;
    const QString base = CDocumentPicture::BaseName(path);
    QString root = m_doc.GetContext().appDataFolder;
    if (root.isEmpty())
        root = QDir::temp().filePath(QStringLiteral("Corvessa"));
    const QString folder = QDir(root).filePath(QStringLiteral("tmp/") + base);
    if (!m_preparedPictureFolders.contains(folder)) {
        // Pictures of an earlier run go, but for those the course's screens still show (an import not saved
        // yet); the folder itself is only ever emptied of its own files.
        const QFileInfo info(folder);
        if (info.isDir() && !info.isSymLink()) {
            const QSet<QString> inUse = PicturesInUse(m_doc, folder);
            const QDir dir(folder);
            for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
                if (!inUse.contains(file.fileName()))
                    QFile::remove(file.absoluteFilePath());
        }
        QDir().mkpath(folder);
        m_preparedPictureFolders.insert(folder);
    }
    // Names are <base>_src_<n>.jpg, with n counting across the whole run.
    const auto pictureFile = [&] {
        return QDir(folder).filePath(QStringLiteral("%1_src_%2.jpg").arg(base).arg(m_pictureNumber));
    };
    for (size_t i = 0; i < document.pictures.size(); ++i) {
        const CWordDocument::Picture &picture = document.pictures[i];
        // A number whose picture was kept for a screen goes to that picture.
        while (QFileInfo::exists(pictureFile()))
            ++m_pictureNumber;
        const QString file = pictureFile();
        const CStatus saved = CDocumentPicture::SaveAsJpeg(picture, file);
        // A picture that cannot be saved is reported with its 1-based number and does not use up a
        // number.
        if (!saved) {
            m_leftOut.push_back({path, QStringLiteral("Picture %1 of the document (%2) cannot be read and was left "
                                                      "out: %3.").arg(i + 1).arg(QFileInfo(picture.name).fileName(),
                                                                                saved.Error())});
            continue;
        }
        ++m_pictureNumber;
        m_documentPictures.push_back({picture.position, file, int(i) + 1});
    }
}

// Lists the 1-based numbers of pictures left in the list: [3] gives "Picture 3 ... around it", and
// [2, 4, 7] gives "Pictures 2, 4 and 7 ... around them".
void CWordDocImporter::ReportUnplacedPictures(const QString &path)
{
    if (m_documentPictures.empty())
        return;
    QStringList numbers;
    for (const CPos2Img &picture : m_documentPictures)
        numbers << QString::number(picture.number);
    const QString last = numbers.takeLast();
    const QString which = numbers.isEmpty() ? QStringLiteral("Picture %1").arg(last)
                                            : QStringLiteral("Pictures %1 and %2").arg(numbers.join(QStringLiteral(", ")), last);
    m_leftOut.push_back({path, QStringLiteral("%1 of %2 did not come in: no screen made from the text around %3 had "
                                              "a free picture place.")
                                   .arg(which, DocumentName(path),
                                        numbers.isEmpty() ? QStringLiteral("it") : QStringLiteral("them"))});
}

// Takes the first picture whose position lies in the current screen's text range, both ends
// included, and removes it, so each picture is placed once at most.
bool CWordDocImporter::TakeDocumentPicture(QString &path)
{
    for (auto it = m_documentPictures.begin(); it != m_documentPictures.end(); ++it) {
        if (it->position < m_screenTextStart || it->position > m_paragraphEnd)
            continue;
        path = it->file;
        m_documentPictures.erase(it);
        // Marks that the current screen got a document picture, only when pictures are the
        // document's own.
        if (m_documentPicturesOnly)
            m_documentPictureOnScreen = 1;
        return true;
    }
    return false;
}

void CWordDocImporter::MakeFinalScreens()
{
    // Made only when the setting is 1 and no final folder exists yet, so a later run adds no
    // second set.
    if (m_doc.Settings().CreateFinalFeedbackScreen != 1 || m_doc.GetFinalPerformanceFolder())
        return;
    LeaveCurrentScreen();
    // Under the folder's label L, pass and fail containers take L_1 and L_2 with messages at L_1_1
    // and L_2_1; without a pass mark one message takes L_1. m_contentLabel is not advanced.
    const QString label = m_contentLabel;
    CContentScreenFactory screens(m_doc);
    CCorvPage *folder = screens.AddFinalPerformanceFolder(QStringLiteral("Final Performance Screens"), label, nullptr);
    if (!folder)
        return;
    m_doc.SetFinalPerformanceFolder(folder);
    m_host.AddPageAndSelect(folder);
    const auto add = [&](CCorvPage *screen) {
        if (screen)
            m_host.AddPageAndSelect(screen);
        return screen;
    };
    if (m_doc.Settings().SetPercentagePassMark) {
        // Each result screen stands in a container of its own, as the Edit window's command makes them, so
        // that the course shows the pass screen or the fail screen by the learner's score.
        add(screens.AddCompletedScreen(QStringLiteral("Pass"), label + QStringLiteral("_1"), nullptr));
        if (CCorvPage *message = add(screens.AddPassScreen(QStringLiteral("Message"), label + QStringLiteral("_1_1"), nullptr))) {
            m_currentScreen = message;
            m_host.RefreshCurrentThumbnail();
            message->LeaveCanvas();
        }
        add(screens.AddCompletedScreen(QStringLiteral("Fail"), label + QStringLiteral("_2"), nullptr));
        if (CCorvPage *message = add(screens.AddFailScreen(QStringLiteral("Message"), label + QStringLiteral("_2_1"), nullptr))) {
            m_currentScreen = message;
            m_host.RefreshCurrentThumbnail();
        }
    } else if (CCorvPage *message = add(screens.AddMessageScreen(QStringLiteral("Message"), label + QStringLiteral("_1"), nullptr))) {
        m_currentScreen = message;
        m_host.RefreshCurrentThumbnail();
    }
    m_host.RepaintCanvas();
}

// Items are added in the order they were collected, after all topics are done.
void CWordDocImporter::AddCollectedGlossary()
{
    for (const Glossary &entry : m_glossary)
        m_host.AddGlossaryItem(entry.term, entry.text);
}
