/*
 * Builds a sample course for publishing tests, then finds and checks what the publisher writes.
 * Rich chains text runs, hidden link markers and paragraph formats into a component's rich text,
 * with link records that bind each marker number to a target. Fixture owns the document, the
 * outline tree and a temporary output folder; screens are added first, Outline numbers them, and
 * only then can Publisher run and ScreenFile read its output. BuildSampleCourse fills every screen
 * from a SampleTexts, whose Hostile set pushes quotes, backslashes, script tags and line breaks
 * through the publisher. The rest compares output with golden files, or runs headless Chromium or
 * node over it and returns their JSON.
 */
#include "ScreenTestSupport.h"

#include "model/ComponentAudio.h"
#include "model/ComponentButton.h"
#include "model/ComponentCompleteParagraph.h"
#include "model/ComponentEllipse.h"
#include "model/ComponentFillBlanks.h"
#include "model/ComponentFlashQuestion.h"
#include "model/ComponentFlashVideo.h"
#include "model/ComponentFreeFormText.h"
#include "model/ComponentHTMLEditor.h"
#include "model/ComponentImage.h"
#include "model/ComponentLargeTopic.h"
#include "model/ComponentLikert.h"
#include "model/ComponentLine.h"
#include "model/ComponentLink.h"
#include "model/ComponentMatchPairs.h"
#include "model/ComponentMultipleChoice.h"
#include "model/ComponentPartIdentification.h"
#include "model/ComponentRectangle.h"
#include "model/ComponentSmallTopic.h"
#include "model/ComponentTable.h"
#include "model/ComponentTextbox.h"
#include "model/ComponentVideo.h"
#include "model/ComponentYouTube.h"
#include "publish/PublishController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

namespace ScreenTest {

// The base run format: the mask covers every field, so face, height and colour all apply; 240 is
// 12 points in twentieths of a point, matching the fixture's default font size of 12.
CCharFormat Body()
{
    CCharFormat f;
    f.mask = CFM_ALL;
    f.face = QStringLiteral("Arial");
    f.height = 240;
    f.colour = 0;
    return f;
}

// The format is taken by value, so each helper changes a copy and they nest; effects are only ever
// added, so With(CFE_ITALIC, With(CFE_BOLD)) carries both bits.
CCharFormat With(uint32_t effects, CCharFormat format)
{
    format.effects |= effects;
    return format;
}

// Heights are stored in twentieths of a point, so Sized(14) sets 280.
CCharFormat Sized(int points, CCharFormat format)
{
    format.height = points * 20;
    return format;
}

CCharFormat Face(const QString &face, CCharFormat format)
{
    format.face = face;
    return format;
}

CCharFormat Coloured(uint32_t colour, CCharFormat format)
{
    format.colour = colour;
    return format;
}

// Raised(60) lifts the run by 60 twips, which is 3 points; the content screen uses it for the "2"
// in "m2".
CCharFormat Raised(int twips, CCharFormat format)
{
    format.offset = twips;
    return format;
}

// Appends one run to the end of the content's rich text and returns the builder, so calls chain
// left to right in document order.
Rich &Rich::Add(const QString &text, const CCharFormat &format)
{
    m_content.GetRichText().AppendRaw(text, format);
    return *this;
}

// The opening marker, the link text and the closing marker go in that order; the markers are
// hidden and the text gets CFE_LINK. The number ties the run to the record that ScreenLinkRecord
// or AddressLinkRecord adds to the same content.
Rich &Rich::Link(int number, const QString &text, const CCharFormat &format)
{
    Hidden(CURLLink::OpeningMarker(number));
    Add(text, With(CFE_LINK, format));
    return Hidden(CURLLink::ClosingMarker(number));
}

Rich &Rich::Hidden(const QString &text) { return Add(text, With(CFE_HIDDEN)); }

// Formats whatever paragraph is last when it is called, so it goes before that paragraph's text
// and after the "\r" that ended the one before. PFM_ALL makes each of the four values apply.
Rich &Rich::Para(int alignment, int indent, int numbering, int numberingStyle)
{
    CRichText &text = m_content.GetRichText();
    CParaFormat para;
    para.mask = PFM_ALL;
    para.alignment = alignment;
    para.startIndent = indent;
    para.numbering = numbering;
    para.numberingStyle = numberingStyle;
    text.SetParagraphFormatRaw(text.GetParagraphCount() - 1, para);
    return *this;
}

// Each colour and thickness differs from the others (border 2, cell border 3, padding 4), so each
// one can be told apart in the published table.
CComponentTable::Settings StyledTable(int rows, int columns)
{
    CComponentTable::Settings settings;
    settings.rows = rows;
    settings.columns = columns;
    settings.tableBackground = 0xEEEEEE;
    settings.headerBackground = kGreen;
    settings.tableBorderColour = kBlue;
    settings.cellBorderColour = kRed;
    settings.tableBorder = 2;
    settings.cellBorderThickness = 3;
    settings.cellPadding = 4;
    return settings;
}

// The number must equal the one passed to Rich::Link on the same content. The target is a screen
// id, and the popup and fullSize flags are passed straight through.
void ScreenLinkRecord(CRichTextLinks &content, int number, int targetScreen, int popup, int fullSize)
{
    content.AppendLink(std::make_unique<CURLLink>(QString(), number, -1, 1, targetScreen, QString(), popup, 0, fullSize,
                                                  300, 400));
}

// Same as ScreenLinkRecord but aimed at an address with no target screen; the hint link passes the
// script text with script set to 1.
void AddressLinkRecord(CRichTextLinks &content, int number, const QString &address, int script)
{
    content.AppendLink(std::make_unique<CURLLink>(QString(), number, -1, 0, -1, address, 0, script, 0, 100, 250));
}

// The prompt pointer goes into the context before the document is built from it. The font settings
// match Body(), Arial 12 in colour 0. Published screens land in the "content" subfolder of the
// output folder.
Fixture::Fixture()
{
    context.prompt = &prompt;
    context.programFolder = QStringLiteral(CORV_PROGRAM_FOLDER);
    doc = std::make_unique<CCorvessaDoc>(context);
    doc->MutableSettings().FontName[0] = QStringLiteral("Arial");
    doc->MutableSettings().FontSizePoints[0] = QStringLiteral("12");
    doc->MutableSettings().FontColor[0] = 0;
    doc->MutableSettings().RightToLeft = 0;
    doc->MutableSettings().LeftAlignBulletedLists = 0;
    doc->MutableSettings().LeftAlignNumberedLists = 0;
    output = tmp.MakeFolder(QStringLiteral("Out"));
    tmp.MakeFolder(QStringLiteral("Out/content"));
}

// The id is one more than the count across all three lists, so ids run 1, 2, 3… with no repeats
// while screens are only added. In the sample course, the ten main screens take ids 1 to 10, so P5
// gets 11 and G6_1 gets 14. The list is matched by address, so it must be one of the document's
// own lists. An empty title becomes "Screen " plus the label.
CCorvPage *Fixture::Add(const CCorvessaDoc::ScreenList &list, const QString &label, int pageType, const QString &title)
{
    const int id = int(doc->MainScreens().size() + doc->PopupScreens().size() + doc->GlossaryScreens().size()) + 1;
    return doc->AddScreen(std::make_unique<CCorvPage>(id, title.isEmpty() ? QStringLiteral("Screen ") + label : title,
                                                      QString(), QString(), 0, label, pageType, -1),
                          nullptr, &list == &doc->PopupScreens(), &list == &doc->GlossaryScreens());
}

// Rebuilds the tree from the screen lists and numbers the popup and glossary publish ids. Call it
// after the last screen is added and before Publisher, whose publisher holds a pointer to this
// tree.
void Fixture::Outline()
{
    tree.RebuildFromScreenLists(doc->MainScreens(), doc->PopupScreens(), doc->GlossaryScreens());
    tree.NumberPublishIds(doc->PopupScreens(), doc->GlossaryScreens());
}

// The publisher writes into the fixture's output folder under the course name "Demo", and its
// messages go through the document context's prompt.
std::unique_ptr<CCoursePublisher> Fixture::Publisher()
{
    auto publisher = std::make_unique<CCoursePublisher>(*doc, output, QStringLiteral("Demo"), &tree);
    publisher->SetMessages(CPublishController::MessagesThrough(doc->GetContext().Prompt()));
    return publisher;
}

// The publish id comes from Outline, so before Outline this path is not the one the publisher
// writes.
QString Fixture::ScreenFilePath(const CCorvPage &screen) const
{
    return output + QStringLiteral("/content/demo_") + screen.GetPublishId() + QStringLiteral(".js");
}

// A file that will not open gives an empty string, so a missing screen file shows up as an empty
// text, not as an error here.
QString Fixture::ScreenFile(const CCorvPage &screen) const
{
    QFile file(ScreenFilePath(screen));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

SampleTexts SampleTexts::Ordinary()
{
    SampleTexts t;
    t.title = QStringLiteral("Sea birds");
    t.body = QStringLiteral("Gulls nest on cliffs");
    t.caption = QStringLiteral("Go to the quiz");
    t.summary = QStringLiteral("Birds and their eggs");
    t.address = QStringLiteral("https://example.org/birds");
    t.script = QStringLiteral("kvx.hint('gulls')");
    t.term = QStringLiteral("Fledgling");
    t.label = QStringLiteral("Never");
    t.questionId = QStringLiteral("AB");
    t.embed = QStringLiteral("<iframe width=\"420\" height=\"315\" src=\"https://video.example/embed/x1\"></iframe>");
    return t;
}

// Every field carries single and double quotes, backslashes, a closing script tag followed by a
// script, HTML tags, an entity and a CR LF pair. This drives both string escaping and HTML
// escaping in the published files; the question id mixes a quote with a backslash.
SampleTexts SampleTexts::Hostile()
{
    const QString nasty = QStringLiteral("it's \"quoted\" \\ back\\slash </script><script>alert(1)</script> <b>&amp;\r\nnext");
    SampleTexts t;
    t.title = QStringLiteral("Title ") + nasty;
    t.body = QStringLiteral("Body ") + nasty;
    t.caption = QStringLiteral("Caption ") + nasty;
    t.summary = QStringLiteral("Summary ") + nasty;
    t.address = QStringLiteral("https://example.org/?q='x'&y=\"z\"\\</script>");
    t.script = QStringLiteral("kvx.hint('it\\'s \"here\" \\\\ </script>')");
    t.term = QStringLiteral("Term ") + nasty;
    t.label = QStringLiteral("Label ") + nasty;
    t.questionId = QStringLiteral("A'\\");
    t.embed = QStringLiteral("<iframe title=\"a \\ b\"\r\n src=\"x\"></iframe></script>");
    return t;
}

namespace {

// The first content screen: text boxes, tables, shapes, a link, a print button and a video of a site.
void FillContentScreen(Fixture &f, CCorvPage &screen, const SampleTexts &t, const CCorvPage &next, const CCorvPage &popup,
                       const CCorvPage &term, const CCorvPage &quiz)
{
    auto *box = Place<CComponentTextbox>(screen, f.prompt, CRect(36, 32, 520, 330));
    // A centred 14-point bold heading, then one left paragraph mixing effects, colour, a raised
    // run and a face change, then two bulleted and two numbered paragraphs indented by 360. The
    // last paragraph holds links 2 to 6, each bound to a record below.
    Rich(box->GetContent())
        .Para(PFA_CENTER)
        .Add(QStringLiteral("Gulls and terns\r"), With(CFE_BOLD, Sized(14)))
        .Para(PFA_LEFT)
        .Add(t.body + QStringLiteral(", "))
        .Add(QStringLiteral("bold"), With(CFE_BOLD))
        .Add(QStringLiteral(" and "))
        .Add(QStringLiteral("italic"), With(CFE_ITALIC))
        .Add(QStringLiteral(", "))
        .Add(QStringLiteral("struck"), With(CFE_UNDERLINE | CFE_STRIKEOUT))
        .Add(QStringLiteral(" in red"), Coloured(kRed))
        .Add(QStringLiteral(" and m"))
        .Add(QStringLiteral("2"), Raised(60))
        .Add(QStringLiteral(" in Courier\r"), Face(QStringLiteral("Courier New")))
        .Para(PFA_LEFT, 360, PFN_BULLET)
        .Add(QStringLiteral("Nests\rEggs\r"))
        .Para(PFA_LEFT, 360, PFN_ARABIC)
        .Add(QStringLiteral("Hatch\rFledge\r"))
        .Para(PFA_LEFT)
        .Add(QStringLiteral("See "))
        .Link(2, QStringLiteral("the next screen"))
        .Add(QStringLiteral(", a "))
        .Link(3, QStringLiteral("popup"))
        .Add(QStringLiteral(", the "))
        .Link(4, QStringLiteral("web"), With(CFE_ITALIC))
        .Add(QStringLiteral(", a "))
        .Link(5, QStringLiteral("term"))
        .Add(QStringLiteral(" or "))
        .Link(6, QStringLiteral("a hint"));
    // Link 2 goes to the screen passed as next, link 3 to the popup with the popup flag set, link
    // 4 to the web address, link 5 to the glossary term as a plain screen link, and link 6 to the
    // script text with the script flag.
    ScreenLinkRecord(box->GetContent(), 2, next.GetId());
    ScreenLinkRecord(box->GetContent(), 3, popup.GetId(), 1);
    AddressLinkRecord(box->GetContent(), 4, t.address);
    ScreenLinkRecord(box->GetContent(), 5, term.GetId());
    AddressLinkRecord(box->GetContent(), 6, t.script, 1);

    // The second text box is set right to left with a right-aligned paragraph.
    auto *rtl = Place<CComponentTextbox>(screen, f.prompt, CRect(540, 32, 980, 100));
    rtl->SetRightToLeft(1);
    Rich(rtl->GetContent()).Para(PFA_RIGHT).Add(QStringLiteral("Right to left"));

    // A styled 3 by 3 table with headers on both sides, a summary taken from the sample texts, and
    // setColours switched on.
    CComponentTable::Settings settings = StyledTable(3, 3);
    settings.headerKind = CComponentTable::headerBoth;
    settings.summary = t.summary;
    settings.setColours = 1;
    auto *table = Place(screen, f.prompt, std::make_unique<CComponentTable>(nullptr, settings), CRect(36, 340, 536, 500));
    table->SetDefaultFont(QStringLiteral("Arial"), 12, 0);
    // Each cell gets "r<row>c<column>", so row 1, column 2 reads "r1c2".
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            Rich(*table->GetCell(i, j)).Add(QStringLiteral("r%1c%2").arg(i).arg(j));
    // Cell (1,1) also holds link 0. Link numbers belong to one rich text, so this 0 does not clash
    // with the text box's links.
    Rich(*table->GetCell(1, 1)).Add(QStringLiteral(" "), Body()).Link(0, QStringLiteral("next"));
    ScreenLinkRecord(*table->GetCell(1, 1), 0, next.GetId());
    table->SetSplitterPositions({150, 320, 150, 320, 60, 150, 320, 110});

    // The second table keeps default settings apart from its size and old-style borders, so its
    // output can be set against the styled one.
    CComponentTable::Settings plain;
    plain.rows = 1;
    plain.columns = 2;
    plain.oldStyleBorders = 1;
    auto *second = Place(screen, f.prompt, std::make_unique<CComponentTable>(nullptr, plain), CRect(560, 340, 860, 420));
    Rich(*second->GetCell(0, 0)).Para(PFA_CENTER, 200).Add(QStringLiteral("Old style"));

    // A filled red rectangle with a blue outline of width 3, then an ellipse with no outline.
    auto *rectangle = Place<CComponentRectangle>(screen, f.prompt, CRect(600, 120, 700, 200));
    rectangle->SetFilled(1);
    rectangle->SetFillColor(kRed);
    rectangle->SetOutlineColor(kBlue);
    rectangle->SetLineWidth(3);
    auto *ellipse = Place<CComponentEllipse>(screen, f.prompt, CRect(720, 120, 800, 200));
    ellipse->SetOutlined(0);
    // The line's bounds start empty; its position comes only from the two points set next.
    auto *line = Place<CComponentLine>(screen, f.prompt, CRect(0, 0, 0, 0));
    line->SetPoints(QPoint(600, 220), QPoint(900, 230));
    line->SetColor(kGreen);
    line->SetWidth(2);

    // The link gets both the quiz's label and a pointer to the quiz screen.
    auto *link = Place<CComponentLink>(screen, f.prompt, CRect(36, 510, 236, 530));
    link->SetText(t.caption);
    link->SetTargetLabel(quiz.GetLabel());
    link->SetTargetPage(&quiz);
    Place<CComponentButton>(screen, f.prompt, CRect(900, 500, 980, 530))->SetText(QStringLiteral("Print"));
    // The embed code goes straight into the YouTube component, so the hostile iframe reaches the
    // published screen unchanged.
    Place<CComponentYouTube>(screen, f.prompt, CRect(820, 120, 980, 240))->m_embedCode = t.embed;
}

void FillQuizScreen(Fixture &f, CCorvPage &screen, const SampleTexts &t)
{
    // A true/false multiple choice, a free-form text question, and a slider from 1 to 5 with
    // tolerance 0.5, two decimal places and snap off.
    auto *choice = Place<CComponentMultipleChoice>(screen, f.prompt, CRect(10, 10, 1000, 200));
    choice->SetQuestionText(QStringLiteral("Gulls are birds."));
    choice->SetTrueFalse(1);
    auto *freeForm = Place<CComponentFreeFormText>(screen, f.prompt, CRect(10, 210, 1000, 350));
    // The question id and the slider's start label come from the sample texts, so the hostile set
    // reaches both.
    freeForm->m_questionId = t.questionId;
    freeForm->m_numberToMatch = 2;
    freeForm->m_storeResponse = 1;
    auto *slider = Place<CComponentLikert>(screen, f.prompt, CRect(10, 360, 1000, 550));
    slider->SetQuestionText(QStringLiteral("How often do you see gulls?"));
    slider->SetStartValue(1.0f);
    slider->SetEndValue(5.0f);
    slider->SetTolerance(0.5f);
    slider->SetDecimalPlaces(2);
    slider->SetSnap(0);
    slider->SetStartLabel(t.label);
    slider->SetEndLabel(QStringLiteral("Daily"));
}

void FillBlanksScreen(Fixture &f, CCorvPage &screen)
{
    // A single-answer multiple choice with no question text, then a complete-paragraph and a
    // fill-blanks question.
    auto *choice = Place<CComponentMultipleChoice>(screen, f.prompt, CRect(10, 10, 1000, 150));
    choice->m_singleAnswer = 1;
    auto *paragraph = Place<CComponentCompleteParagraph>(screen, f.prompt, CRect(10, 160, 1000, 350));
    paragraph->SetQuestionText(QStringLiteral("Gulls **** on cliffs."));
    Place<CComponentFillBlanks>(screen, f.prompt, CRect(10, 360, 1000, 550))->SetQuestionText(QStringLiteral("Terns ****."));
}

// Pictures and the picture questions.
void FillPictureScreen(Fixture &f, CCorvPage &screen)
{
    // Both images are given paths under /project/Images/Resized and resolved through the fixture's
    // context.
    Place<CComponentImage>(screen, f.prompt, CRect(10, 10, 200, 150))
        ->SetImageFile(QStringLiteral("/project/Images/Resized/Cliff.png"), f.context);
    Place<CComponentMatchPairs>(screen, f.prompt, CRect(10, 160, 1000, 350));
    // The part identification has three targets, of which two must be matched.
    auto *parts = Place<CComponentPartIdentification>(screen, f.prompt, CRect(10, 360, 1000, 550));
    parts->SetTargetCount(3);
    parts->m_targetsToMatch = 2;
    Place<CComponentImage>(screen, f.prompt, CRect(800, 10, 1000, 150))
        ->SetImageFile(QStringLiteral("/project/Images/Resized/Gull.png"), f.context);
}

void FillMediaScreen(Fixture &f, CCorvPage &screen)
{
    // Places one audio component with its file, play-button flag and button-controls flag.
    auto audio = [&](const QString &file, int play, int buttons, const CRect &bounds) {
        auto *a = Place<CComponentAudio>(screen, f.prompt, bounds);
        a->SetFilePath(file);
        a->SetPlayButton(play);
        a->m_buttonControls = buttons;
    };
    // Three audio cases: play and buttons, buttons only, and neither. sea.mp3 is used twice, so
    // two components share one file.
    audio(QStringLiteral("/media/sea.mp3"), 1, 1, CRect(10, 10, 60, 40));
    audio(QStringLiteral("/media/sea.mp3"), 0, 1, CRect(70, 10, 120, 40));
    audio(QStringLiteral("/media/gull.wav"), 0, 0, CRect(130, 10, 180, 40));
    // One each of video, flash question and HTML editor, each with its own file or HTML.
    Place<CComponentVideo>(screen, f.prompt, CRect(10, 60, 330, 300))->SetFilePath(QStringLiteral("/media/waves.mpg"));
    Place<CComponentFlashQuestion>(screen, f.prompt, CRect(340, 60, 660, 300))->SetFilePath(QStringLiteral("/media/quiz.swf"));
    Place<CComponentHTMLEditor>(screen, f.prompt, CRect(10, 310, 330, 400))->SetHtml(QStringLiteral("<p>Not published</p>"));
}

} // namespace

// Every screen is created before any is filled, because the content screen links to the media,
// popup, glossary and quiz screens by id. Outline comes last, so publish ids cover every screen.
void BuildSampleCourse(Fixture &f, const SampleTexts &t)
{
    CCorvessaDoc &doc = *f.doc;
    // The menu screen is a folder with a multi-topic menu holding a welcome text box and one small
    // and one large topic component.
    CCorvPage *menu = f.Add(doc.MainScreens(), QStringLiteral("1"), pt_folder, QStringLiteral("Course menu"));
    menu->SetMenuKind(apt_multi_topic_menu);
    auto *welcome = Place<CComponentTextbox>(*menu, f.prompt, CRect(36, 32, 500, 100));
    Rich(welcome->GetContent()).Add(QStringLiteral("Welcome"));
    Place<CComponentSmallTopic>(*menu, f.prompt, CRect(36, 120, 236, 170));
    Place<CComponentLargeTopic>(*menu, f.prompt, CRect(36, 180, 336, 380));
    f.Add(doc.MainScreens(), QStringLiteral("1_1"), pt_container, QStringLiteral("Sea birds topic"));
    CCorvPage *content = f.Add(doc.MainScreens(), QStringLiteral("1_1_1"), pt_document, t.title);
    CCorvPage *quiz = f.Add(doc.MainScreens(), QStringLiteral("1_1_2"), pt_question, QStringLiteral("Quiz"));
    CCorvPage *blanks = f.Add(doc.MainScreens(), QStringLiteral("1_1_3"), pt_question, QStringLiteral("Blanks"));
    CCorvPage *media = f.Add(doc.MainScreens(), QStringLiteral("2"), pt_document, QStringLiteral("Sounds and movies"));
    // The "Shapes only" screen holds just one rectangle, and "Well done" just one button.
    CCorvPage *shapes = f.Add(doc.MainScreens(), QStringLiteral("3"), pt_document, QStringLiteral("Shapes only"));
    Place<CComponentRectangle>(*shapes, f.prompt, CRect(10, 10, 100, 100));
    CCorvPage *pictures = f.Add(doc.MainScreens(), QStringLiteral("3_1"), pt_question, QStringLiteral("Pictures"));
    f.Add(doc.MainScreens(), QStringLiteral("4"), pt_asmt_folder, QStringLiteral("Assessment"));
    CCorvPage *done = f.Add(doc.MainScreens(), QStringLiteral("4_1"), pt_asmt_document, QStringLiteral("Well done"));
    Place<CComponentButton>(*done, f.prompt, CRect(900, 500, 980, 530));
    // The popup folder and the glossary folder each come first in their own list, ahead of the
    // screen they hold.
    f.Add(doc.PopupScreens(), QStringLiteral("P5"), pt_popups_only, QStringLiteral("Popups"));
    CCorvPage *popup = f.Add(doc.PopupScreens(), QStringLiteral("P5_1"), pt_document, QStringLiteral("A popup"));
    Rich(Place<CComponentTextbox>(*popup, f.prompt, CRect(10, 10, 300, 100))->GetContent()).Add(QStringLiteral("Popup text"));
    f.Add(doc.GlossaryScreens(), QStringLiteral("G6"), pt_glossary, QStringLiteral("Glossary"));
    CCorvPage *term = f.Add(doc.GlossaryScreens(), QStringLiteral("G6_1"), pt_document, t.term);

    FillContentScreen(f, *content, t, *media, *popup, *term, *quiz);
    FillQuizScreen(f, *quiz, t);
    FillBlanksScreen(f, *blanks);
    FillMediaScreen(f, *media);
    FillPictureScreen(f, *pictures);
    f.Outline();
}

QString FirstDifference(const QByteArray &actual, const QByteArray &expected)
{
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray x = i < a.size() ? a[i] : QByteArray("<none>");
        const QByteArray y = i < e.size() ? e[i] : QByteArray("<none>");
        if (x != y)
            return QStringLiteral("line %1:\n  written:  %2\n  expected: %3")
                .arg(i + 1)
                .arg(QString::fromUtf8(x), QString::fromUtf8(y));
    }
    return QString();
}

// exitCode stays -1 unless the process ends normally. If it fails to start or finish within
// timeoutMs, it is killed and waited on, and the result is empty. Only standard output is
// returned; standard error is kept on its own channel and never read.
QByteArray RunProgram(const QString &program, const QStringList &arguments, int &exitCode, int timeoutMs)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    exitCode = -1;
    if (!process.waitForStarted(timeoutMs) || !process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return QByteArray();
    }
    if (process.exitStatus() == QProcess::NormalExit)
        exitCode = process.exitCode();
    return process.readAllStandardOutput();
}

QJsonDocument ChromiumResult(const QString &chromium, const QString &pagePath, const QString &profileFolder)
{
    // A profile of its own keeps the browser away from the user's; the sandbox needs privileges a test
    // run may not have.
    const QStringList arguments = {
        QStringLiteral("--headless"),
        QStringLiteral("--no-sandbox"),
        QStringLiteral("--disable-gpu"),
        QStringLiteral("--disable-dev-shm-usage"),
        QStringLiteral("--no-first-run"),
        QStringLiteral("--disable-extensions"),
        QStringLiteral("--user-data-dir=") + profileFolder,
        QStringLiteral("--dump-dom"),
        QUrl::fromLocalFile(pagePath).toString(),
    };
    // Waits up to 120000 ms, which is two minutes. The page must write its result as base64 inside
    // <pre id="result">; the match is decoded and parsed as JSON. On no match, the test fails with
    // the first 3000 bytes of the DOM and gets an empty document.
    int status = -1;
    const QByteArray dom = RunProgram(chromium, arguments, status, 120000);
    EXPECT_EQ(status, 0);
    const QRegularExpressionMatch result =
        QRegularExpression(QStringLiteral("<pre id=\"result\">([A-Za-z0-9+/=]+)</pre>")).match(QString::fromUtf8(dom));
    EXPECT_TRUE(result.hasMatch()) << dom.left(3000).toStdString();
    if (!result.hasMatch())
        return QJsonDocument();
    return QJsonDocument::fromJson(QByteArray::fromBase64(result.captured(1).toLatin1()));
}

void ExpectGoldenFiles(const QString &goldenFolder, const QStringList &files)
{
    QStringList names;
    for (const QString &file : files)
        names.append(QFileInfo(file).fileName());
    // With CORV_UPDATE_GOLDEN set, the golden folder is wiped and refilled from the written files
    // before the checks, so that run passes against what was just written.
    if (qEnvironmentVariableIsSet("CORV_UPDATE_GOLDEN")) {
        QDir(goldenFolder).removeRecursively();
        QDir().mkpath(goldenFolder);
        for (const QString &file : files)
            QFile::copy(file, goldenFolder + u'/' + QFileInfo(file).fileName());
    }
    // The golden folder must hold exactly these base names, sorted, so an extra or missing golden
    // file fails. Files are matched by base name only, so two inputs with the same name from
    // different folders map to one golden file.
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(QDir(goldenFolder).entryList(QDir::Files, QDir::Name), sorted);
    for (const QString &file : files) {
        const QByteArray written = TempTree::ReadAll(file);
        const QByteArray expected = TempTree::ReadAll(goldenFolder + u'/' + QFileInfo(file).fileName());
        // The message names the file and the first differing line, from FirstDifference.
        EXPECT_TRUE(written == expected) << QFileInfo(file).fileName().toStdString() << " differs at "
                                         << FirstDifference(written, expected).toStdString();
    }
}

QJsonArray RunScreenChecks(const QString &node, const QStringList &files)
{
    // Runs node on screen_check.js with the files as arguments, using RunProgram's default
    // timeout. Standard output must be a JSON array; invalid JSON or any other value gives an
    // empty array.
    int status = -1;
    const QByteArray out =
        RunProgram(node, QStringList{QStringLiteral(CORV_SOURCE_DIR "/tests/publish/screen_check.js")} + files, status);
    EXPECT_EQ(status, 0);
    return QJsonDocument::fromJson(out).array();
}

} // namespace ScreenTest
