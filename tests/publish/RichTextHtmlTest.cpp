/*
 * Tests the conversion of a text box's rich text to published HTML, along with single runs, table
 * cells and the text box container. The fixture adds a course with one target screen and glossary
 * terms at fixed publish ids. Each case builds its content through Rich, then optionally adds link
 * records through the `links` hook. It then runs CRichTextHtml or RunToHtmlSpan on a fresh writer
 * made from the publisher's context and compares the exact string. Most expectations are HTML
 * quoted for a script string, so quotes and backslashes appear with a backslash before them.
 */
#include "ScreenTestSupport.h"

#include "model/ComponentTable.h"
#include "model/ComponentTextbox.h"
#include "platform/Escape.h"
#include "publish/CharacterSubstitutions.h"
#include "publish/CoursePublisher.h"
#include "publish/RichTextHtml.h"
#include "publish/RunToHtmlSpan.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ScreenTest;

namespace {

// Opening tag of a left-aligned paragraph with no indent in text box mode; most expected strings
// start with it.
const QString kPara = QStringLiteral("<p style='text-align:left; margin-left:0px;'>");
// Span written for a bold run in the body size, face and colour; the trailing "; '" belongs to how
// the writer joins its style entries.
const QString kBoldSpan = QStringLiteral("<span style='font-size: 12pt; font-family:Arial, Liberation Sans, sans-serif; color: #000000; font-weight:bold; '>");

// The placeholders take colour, alignment and margin in that order, while the arguments come as
// margin first, so `.arg` reorders them. The four leading blanks match the writer's indentation of
// list items.
QString Item(const char *margin, const char *colour = "#000000", const char *align = "left")
{
    return QStringLiteral("    <li style='color:%1; text-align:%2; margin-left:%3;'>")
        .arg(QLatin1String(colour), QLatin1String(align), QLatin1String(margin));
}

// Each test gets its own fixture, so the document settings and `links` set by one test never reach
// another.
class RichTextHtmlTest : public ::testing::Test
{
protected:
    // The publish ids are the values the expectations name: page links to `target` must read 0_3,
    // and glossary links resolve 9000_5 and 9000_7 to their terms' names.
    RichTextHtmlTest()
    {
        target = f.Add(f.doc->MainScreens(), QStringLiteral("2"), pt_document);
        target->SetPublishId(QStringLiteral("0_3"));
        term = f.Add(f.doc->GlossaryScreens(), QStringLiteral("G1_1"), pt_document, QStringLiteral("Fledgling"));
        term->SetPublishId(QStringLiteral("9000_5"));
        // An imported term keeps the line end of its paragraph; the glossary list names it without.
        f.Add(f.doc->GlossaryScreens(), QStringLiteral("G1_2"), pt_document, QStringLiteral("Helmet\n"))
            ->SetPublishId(QStringLiteral("9000_7"));
    }

    // Builds the rich content first and adds link records afterwards, so a case can pair the same
    // markers with a record, no record or a record to a missing screen.
    QString Html(const std::function<void(Rich &)> &build, CRichTextHtml::Mode mode = CRichTextHtml::Mode::Textbox)
    {
        CRichTextLinks content;
        Rich rich(content);
        build(rich);
        // `links` is empty unless the test sets it; an empty function adds no records.
        if (links)
            links(content);
        // A new writer is made on each call, so no state carries from one case to the next except
        // through the document.
        return CRichTextHtml(f.Publisher()->Context()).TextToHtml(content, mode);
    }

    // Writes a single run through RunToHtmlSpan with the document's body font, outside any
    // paragraph, so each case compares one span or anchor on its own.
    QString Run(const QString &text, const CCharFormat &format, const CRunLink &link = {})
    {
        QString out;
        RunToHtmlSpan(out, text, format, link, CBodyFont::FromDocument(*f.doc), *f.doc);
        return out;
    }

    Fixture f;
    CCorvPage *target = nullptr;
    CCorvPage *term = nullptr;
    // Hook that adds the link records for the next Html call; it keeps its value between calls
    // within a test.
    std::function<void(CRichTextLinks &)> links;
};

} // namespace

// Guards the paragraph and list structure of text boxes: a wrong tag order or a lost break shows learners
// run-together or misplaced text.
TEST_F(RichTextHtmlTest, ParagraphsAndLists)
{
    // The two alignment flags are copied into the document settings before each case is converted.
    struct Case {
        const char *name;
        int leftAlignBullets;
        int leftAlignNumbers;
        std::function<void(Rich &)> build;
        QString expected;
    };
    // An indent of 400 twips appears as 20px here, and 300 twips appears as 15px in the cell test:
    // the pixel margin is the twips divided by 20.
    const QString p20 = QStringLiteral("<p style='text-align:left; margin-left:20px;'>");
    const QString centred = QStringLiteral("<p style='text-align:center; margin-left:0px;'>");
    // Cases cover paragraph splitting by \r, line breaks by \v, alignment changes, list opening
    // and closing, and escaping. The list margins are read from the expectations: 18px for
    // left-aligned bullets, 1.6em for numbers at 360 twips, and 3.2em when numbered lists are
    // left-aligned.
    const Case cases[] = {
        {"empty text box", 0, 0, [](Rich &) {}, ""},
        {"two lines of one paragraph", 0, 0, [](Rich &r) { r.Add("One\rTwo"); }, kPara + "One<br>Two</p>"},
        {"line break inside a paragraph", 0, 0, [](Rich &r) { r.Add("One\vTwo"); }, kPara + "One<br>Two</p>"},
        {"centred after left", 0, 0, [](Rich &r) { r.Para(PFA_LEFT).Add("One\r").Para(PFA_CENTER).Add("Two"); },
         kPara + "One<br></p>" + centred + "Two</p>"},
        {"indent change", 0, 0, [](Rich &r) { r.Add("One\r").Para(PFA_LEFT, 400).Add("Two"); },
         kPara + "One<br></p>" + p20 + "Two</p>"},
        {"unknown alignment keeps the word", 0, 0, [](Rich &r) { r.Para(PFA_CENTER).Add("One\r").Para(0).Add("Two"); },
         centred + "One<br>Two</p>"},
        {"a lone break in a paragraph of its own", 0, 0,
         [](Rich &r) { r.Add("One\r").Para(PFA_CENTER).Add("\r").Para(PFA_LEFT).Add("Two"); },
         kPara + "One<br></p>" + centred + "<br></p>" + kPara + "Two</p>"},
        {"empty last paragraph leaves no tags", 0, 0, [](Rich &r) { r.Add("One\r").Para(PFA_CENTER); },
         kPara + "One<br></p>"},
        {"bold word gives three runs", 0, 0, [](Rich &r) { r.Add("a ").Add("big", With(CFE_BOLD)).Add(" day"); },
         kPara + "a " + kBoldSpan + "big</span> day</p>"},
        {"bullets aligned left", 1, 0, [](Rich &r) { r.Para(PFA_LEFT, 0, PFN_BULLET).Add("A\rB"); },
         "<ul>" + Item("18px") + "A<br></li>" + Item("18px") + "B</li></ul>"},
        {"numbers at 360 twips aligned left", 0, 1, [](Rich &r) { r.Para(PFA_LEFT, 360, PFN_ARABIC).Add("A"); },
         "<ol>" + Item("3.2em") + "A</li></ol>"},
        {"numbers at 360 twips", 0, 0, [](Rich &r) { r.Para(PFA_LEFT, 360, PFN_ARABIC).Add("A"); },
         "<ol>" + Item("1.6em") + "A</li></ol>"},
        {"list between paragraphs", 0, 0,
         [](Rich &r) { r.Add("Intro\r").Para(PFA_LEFT, 360, PFN_BULLET).Add("A\r").Para(PFA_LEFT).Add("After"); },
         kPara + "Intro<br></p><ul>" + Item("18px") + "A<br></li></ul>" + kPara + "After</p>"},
        {"empty list line is a bare break", 0, 0, [](Rich &r) { r.Para(PFA_LEFT, 0, PFN_BULLET).Add("A\r\rB"); },
         "<ul>" + Item("0px") + "A<br></li>" + Item("0px") + "<br></li>" + Item("0px") + "B</li></ul>"},
        {"paragraph without a number goes on after its item", 0, 0,
         [](Rich &r) {
             // The second paragraph carries PFNS_NONUMBER. Its text is written after the previous
             // item's closing tag without an item of its own, and the list stays open for B.
             r.Para(PFA_LEFT, 0, PFN_BULLET).Add("A\r").Para(PFA_LEFT, 0, PFN_BULLET, PFNS_NONUMBER).Add("more\r");
             r.Para(PFA_LEFT, 0, PFN_BULLET).Add("B");
         },
         "<ul>" + Item("0px") + "A<br></li>more<br>" + Item("0px") + "B</li></ul>"},
        {"bullets then numbers", 0, 0, [](Rich &r) { r.Para(PFA_LEFT, 0, PFN_BULLET).Add("A\r").Para(PFA_RIGHT, 0, PFN_ARABIC).Add("1"); },
         "<ul>" + Item("0px") + "A<br></li></ul><ol>" + Item("0.0em", "#000000", "right") + "1</li></ol>"},
        {"item colour from its first character", 0, 0, [](Rich &r) { r.Para(PFA_CENTER, 0, PFN_BULLET).Add("Red", Coloured(kRed)); },
         "<ul>" + Item("0px", "#FF0000", "center") + "<span style='font-size: 12pt; font-family:Arial, Liberation Sans, sans-serif; color: #FF0000; '>Red</span></li></ul>"},
        {"markup and script characters", 0, 0, [](Rich &r) { r.Add("say \"hi\" \\ </script> <b>&"); },
         kPara + R"(say \"hi\" \\ &lt;/script&gt; &lt;b&gt;&amp;</p>)"},
        // Runs of plain text and breaks go out as they stand; one character that needs a form of its own
        // anywhere in a run gives that form, with the breaks of the same run.
        {"breaks with an apostrophe", 0, 0, [](Rich &r) { r.Add("It's\vnow\r"); }, kPara + "It's<br>now<br></p>"},
        {"breaks with a line separator", 0, 0, [](Rich &r) { r.Add(QStringLiteral("One\vTwo\u2028")); },
         kPara + "One<br>Two\\u2028</p>"},
        {"breaks with a quote in bold", 0, 0, [](Rich &r) { r.Add("a\v").Add("\"b\"\r", With(CFE_BOLD)).Add("c"); },
         kPara + "a<br>" + kBoldSpan + "\\\"b\\\"<br></span>c</p>"},
    };
    // Every case sets both settings, so a case never sees the alignment choice of the case before
    // it on the shared document.
    for (const Case &c : cases) {
        f.doc->MutableSettings().LeftAlignBulletedLists = c.leftAlignBullets;
        f.doc->MutableSettings().LeftAlignNumberedLists = c.leftAlignNumbers;
        EXPECT_EQ(Html(c.build), c.expected) << c.name;
    }
}

// Guards the table cell form: paragraphs without margin when unindented and items without leading blanks,
// as the table style sheet expects.
TEST_F(RichTextHtmlTest, CellText)
{
    // Cell mode drops the margin on an unindented paragraph and the leading blanks before list
    // items.
    const auto cell = CRichTextHtml::Mode::Cell;
    EXPECT_EQ(Html([](Rich &r) { r.Add("One"); }, cell), "<p style='text-align:left;'>One</p>");
    // 300 twips of indent gives a 15px margin, following the same divide-by-20 rule as text box
    // paragraphs.
    EXPECT_EQ(Html([](Rich &r) { r.Para(PFA_RIGHT, 300).Add("One\r"); }, cell),
              "<p style='text-align:right; margin-left:15px;'>One<br></p>");
    EXPECT_EQ(Html([](Rich &r) { r.Para(PFA_LEFT, 0, PFN_BULLET).Add("A"); }, cell),
              "<ul><li style='color:#000000; text-align:left; margin-left:0px;'>A</li></ul>");
}

// Guards the links of rich text: the markers name the record, are never published, and a record that is
// missing or a marker that is damaged gives plain text rather than a wrong or broken anchor.
TEST_F(RichTextHtmlTest, Links)
{
    // The anchor names the target by its publish id 0_3, set in the fixture, rather than by its
    // screen id; its quotes are escaped because the anchor sits inside a script string.
    const QString toTarget = QStringLiteral("<a href='#' data-kvx-click='kvx.gotoNewPage(\\\"0_3\\\")'>");
    // Link number 2 must match the number given to ScreenLinkRecord for the anchor to be written.
    const auto clickHere = [](Rich &r) { r.Add("Click ").Link(2, "here").Add(" now"); };

    links = [&](CRichTextLinks &c) { ScreenLinkRecord(c, 2, target->GetId()); };
    EXPECT_EQ(Html(clickHere), kPara + "Click " + toTarget + "here</a> now</p>");

    // With no record for link 2, the marked words come out as plain text with no anchor.
    links = [](CRichTextLinks &) {};
    EXPECT_EQ(Html(clickHere), kPara + "Click here now</p>") << "no record";

    // A record naming screen id 999, which the course does not hold, also gives plain text.
    links = [](CRichTextLinks &c) { ScreenLinkRecord(c, 2, 999); };
    EXPECT_EQ(Html(clickHere), kPara + "Click here now</p>") << "target screen gone";

    links = [&](CRichTextLinks &c) { ScreenLinkRecord(c, 2, target->GetId()); };
    // The opening marker is malformed, so it is not read as link 2 even though a record for 2
    // exists, and "here" stays plain.
    EXPECT_EQ(Html([](Rich &r) { r.Hidden("[00x2#").Add("here", With(CFE_LINK)).Hidden("#00x2]"); }), kPara + "here</p>")
        << "damaged marker";
    // Hidden text is never written. The closing marker of 2 is directly followed by an opening
    // marker of 3 with no text after it, so only B is linked.
    EXPECT_EQ(Html([](Rich &r) { r.Hidden("note").Add("A").Hidden("[0002#").Add("B", With(CFE_LINK)).Hidden("#0002][0003#"); }),
              kPara + "A" + toTarget + "B</a></p>")
        << "hidden text other than markers is not published";

    // Record 2 goes to a screen and record 3 to a web address; a web link opens in a new window.
    links = [&](CRichTextLinks &c) {
        ScreenLinkRecord(c, 2, target->GetId());
        AddressLinkRecord(c, 3, "https://example.org");
    };
    // Each anchor closes before the next one opens, and the unlinked c follows both.
    EXPECT_EQ(Html([](Rich &r) { r.Link(2, "a").Link(3, "b").Add("c"); }),
              kPara + toTarget + "a</a><a href='https://example.org' target='_blank;'>b</a>c</p>")
        << "adjacent links";
}

// Guards the container of a text box: its direction is written only when it differs from the course's.
TEST_F(RichTextHtmlTest, TextboxDirection)
{
    // Bounds from (10,20) to (110,70) give the width of 100px and the height of 50px in the head.
    const QString head = QStringLiteral("\"<div style='position:absolute; left:10px; top:20px; width:100px; height:50px; overflow:auto;");
    struct Case {
        int boxRtl, courseRtl;
        QString expected;
    };
    // The direction and unicode-bidi entries are written only when the box's setting differs from
    // the course's; matching settings, either way round, add nothing.
    const Case cases[] = {
        {0, 0, head + "'></div>\""},
        {1, 1, head + "'></div>\""},
        {1, 0, head + " direction:rtl; unicode-bidi:embed;'></div>\""},
        {0, 1, head + " direction:ltr; unicode-bidi:embed;'></div>\""},
    };
    for (const Case &c : cases) {
        // A new box for each case, so only the two right-to-left settings change between cases.
        CComponentTextbox box;
        box.SetBounds(CRect(10, 20, 110, 70), false);
        box.SetRightToLeft(c.boxRtl);
        f.doc->MutableSettings().RightToLeft = c.courseRtl;
        EXPECT_EQ(CRichTextHtml(f.Publisher()->Context()).TextboxToHtml(box), c.expected) << c.boxRtl << c.courseRtl;
    }
}

// Guards how a run is written: bare body text, the heading span, styled spans, each kind of link anchor,
// and text that stays inside its script string.
TEST_F(RichTextHtmlTest, Runs)
{
    // Builds the link of a run. The popup width and height of 400 and 300 appear only in the popup
    // call.
    const auto link = [](int screen, int script, const QString &to, int popup = 0) {
        CRunLink l;
        l.isLink = 1;
        l.isScreenLink = screen;
        l.isScript = script;
        l.target = to;
        l.isPopup = popup;
        l.popupWidth = 400;
        l.popupHeight = 300;
        return l;
    };
    // Common start of a styled span; each case adds its colour and decorations after it.
    const QString styled = QStringLiteral("<span style='font-size: 12pt; font-family:Arial, Liberation Sans, sans-serif; ");
    struct Case {
        const char *name;
        CCharFormat format;
        CRunLink link;
        QString text, expected;
    };
    // The raised offsets are read in twentieths of a point, as the cases show: 60 gives 3pt, 20
    // gives 1pt and 10 gives 0.5pt. A script link writes an identifier attribute in place of the
    // script text, so quotes or "</script>" in the script never reach the page.
    const Case cases[] = {
        {"body text", Body(), {}, "t", "t"},
        {"heading, face in another case", With(CFE_BOLD, Sized(14, Face("ARIAL"))), {}, "t",
         "<span style='font-size:1.2em; font-weight:bold;'>t</span>"},
        {"bold but 3 points larger", With(CFE_BOLD, Sized(15)), {}, "t",
         "<span style='font-size: 15pt; font-family:Arial, Liberation Sans, sans-serif; color: #000000; font-weight:bold; '>t</span>"},
        {"underline and strikeout", With(CFE_UNDERLINE | CFE_STRIKEOUT), {}, "t",
         styled + "color: #000000; text-decoration:line-through underline;'>t</span>"},
        {"red italic", With(CFE_ITALIC, Coloured(kRed)), {}, "t", styled + "color: #FF0000; font-style:italic; '>t</span>"},
        {"automatic colour is black", With(CFE_AUTOCOLOR, Coloured(kRed)), {}, "t", "t"},
        // Raised and lowered text keeps its size and moves by its offset in points, as the editor shows it.
        {"raised", Raised(60), {}, "2", styled + "color: #000000; vertical-align:3pt; '>2</span>"},
        {"lowered", Raised(-60), {}, "2", styled + "color: #000000; vertical-align:-3pt; '>2</span>"},
        {"imported body", Raised(20), {}, "t", styled + "color: #000000; vertical-align:1pt; '>t</span>"},
        {"imported heading", Raised(200), {}, "t", styled + "color: #000000; vertical-align:10pt; '>t</span>"},
        {"half a point", Raised(10), {}, "t", styled + "color: #000000; vertical-align:0.5pt; '>t</span>"},
        {"quotes and backslashes", Body(), {}, "a\"b\\c", R"(a\"b\\c)"},
        {"page link", Body(), link(1, 0, "0_3"), "t", "<a href='#' data-kvx-click='kvx.gotoNewPage(\\\"0_3\\\")'>t</a>"},
        {"popup link", Body(), link(1, 0, "0_3", 1), "t",
         "<a href='#' data-kvx-click='kvx.popup(\\\"0_3\\\",400,300)'>t</a>"},
        {"glossary link", Body(), link(1, 0, "9000_5"), "t",
         "<a href='#' class='glossaryLink' data-kvx-click='kvx.glossary(\\\"Fledgling\\\")'>t</a>"},
        {"glossary entry gone", Body(), link(1, 0, "9000_6"), "t", "t"},
        {"imported term with its line end", Body(), link(1, 0, "9000_7"), "t",
         "<a href='#' class='glossaryLink' data-kvx-click='kvx.glossary(\\\"Helmet\\\")'>t</a>"},
        {"screen gone", Body(), link(1, 0, ""), "t", "t"},
        {"script without semicolon", Body(), link(0, 1, "kvx.hint()"), "t",
         "<a href='#' data-kvx-script='79bf8b32e9b9bd6ce6ca'>t</a>"},
        {"script with semicolon", Body(), link(0, 1, "a();b()"), "t", "<a href='#' data-kvx-script='961be42031218e47ba5e'>t</a>"},
        {"web link, styled, no colour", With(CFE_ITALIC), link(0, 0, "https://x.org/?a=1&b=2"), "t",
         "<a href='https://x.org/?a=1&amp;b=2' target='_blank;'>" + styled + "font-style:italic; '>t</span></a>"},
        {"web link without address", With(CFE_BOLD), link(0, 0, ""), "t", styled + "font-weight:bold; '>t</span>"},
        {"hostile page target", Body(), link(1, 0, "x\"y'z\\"), "t",
         R"(<a href='#' data-kvx-click='kvx.gotoNewPage(\"x\\\"y&#39;z\\\\\")'>t</a>)"},
        {"hostile script", Body(), link(0, 1, "alert('a') </script>"), "t",
         "<a href='#' data-kvx-script='573cecbd9caaff0ba5d6'>t</a>"},
        {"empty run", With(CFE_BOLD), link(1, 0, "0_3"), "", ""},
    };
    // The case name is printed on a failure, since many cases expect the same short text.
    for (const Case &c : cases)
        EXPECT_EQ(Run(c.text, c.format, c.link), c.expected) << c.name;
}

// Guards the runs written straight from the text against the escaping path every other run takes: for
// each text, with and without substitutions, the output is the escaped, substituted text with its breaks
// as "<br>", whichever path wrote it (characters outside the BMP, the script line separators, markup and
// quote characters, and substitution keys among them).
TEST_F(RichTextHtmlTest, StraightRunsMatchTheEscapingPath)
{
    // Substitution keys are chosen to meet escaping: "(c)" and "--" hold no markup characters, so
    // applying them after escaping finds them unchanged.
    CCharacterSubstitutions substitutions;
    substitutions.Set(QStringLiteral("(c)"), QString(QChar(0xA9)));
    substitutions.Set(QStringLiteral("--"), QString(QChar(0x2014)));
    // Texts mix plain runs with characters that need escaping or a form of their own. Placing each
    // such character after 31 plain ones puts it alone in a later block of eight, past blocks that
    // hold none.
    QStringList texts = {
        QStringLiteral("Plain words of a course"),
        QStringLiteral("caf\u00e9 \u00fcber \u4e2d\u6587 \u20ac"),
        QString::fromUtf16(u"faces \U0001F600 and \U00010348 here"),
        QStringLiteral("one\vtwo\rthree"),
        QStringLiteral("x < y & z > w"),
        QStringLiteral("quotes \" ' and \\ backslash"),
        QStringLiteral("separators \u2028 and \u2029"),
        QStringLiteral("copyright (c) 2026 -- all"),
        QStringLiteral("(-)c (c"),
        // Past the first blocks of eight characters, which are looked at together.
        QStringLiteral("a long plain start, then <markup> & \"quotes\" after it"),
        QStringLiteral("a long plain start\tthen a tab, a break\vand caf\u00e9 at the end of it \u4e2d"),
        QStringLiteral("sixteen letters!then a backslash \\ and a copyright (c) sign"),
    };
    // Each character with a kind of its own alone in a block of eight, after blocks without one.
    for (const char16_t c : {u'"', u'&', u'\'', u'<', u'>', u'\\', u'\n', u'\r', u'\v', u'\t', u'\x7f', char16_t(0xE9),
                             char16_t(0x2028), char16_t(0xD83D)})
        texts.append(QStringLiteral("0123456789abcdefghijklmnopqrstu") + QChar(c) + QStringLiteral("vwxyz"));
    // One publisher serves both passes; SetSpecialCharacters with null turns substitution off for
    // the first pass.
    auto publisher = f.Publisher();
    for (const bool substituted : {false, true}) {
        publisher->SetSpecialCharacters(substituted ? &substitutions : nullptr);
        // The context is read after the substitutions are set, so each pass converts with its own
        // table.
        const CPublishContext &context = publisher->Context();
        for (const QString &text : texts) {
            CRichTextLinks content;
            Rich(content).Add(text);
            // The expected text follows the escaping path step by step: markup escaping, then
            // substitutions, then both break characters as <br>, and finally quoting for a script
            // string.
            QString html = CorvEscape::HtmlText(text);
            context.ApplyTextSubstitutions(html);
            html.replace(CRichText::kParagraphEnd, QStringLiteral("<br>"));
            html.replace(CRichText::kLineBreak, QStringLiteral("<br>"));
            const QString expected = kPara + CorvEscape::ScriptLiteral(html) + QStringLiteral("</p>");
            // Whichever path the writer takes for a run, straight or escaping, its output must
            // equal this expected string.
            EXPECT_EQ(CRichTextHtml(context).TextToHtml(content, CRichTextHtml::Mode::Textbox), expected)
                << text.toStdString() << " substituted " << substituted;
        }
    }
}
