// The Word importer's text flow at the edges of its boxes, in every screen layout: a paragraph cut where a
// box is full goes on without a paragraph end the document does not have, and no screen is made that
// nothing of the document reaches.
#include "DocxFixture.h"
#include "WordMediaFixture.h"
#include "document/FactoryFixture.h"

#include "import/HeadlessImportHost.h"
#include "import/ImportedLinks.h"
#include "import/WordDocImporter.h"
#include "model/ComponentImage.h"
#include "model/ComponentTextbox.h"
#include "model/ComponentType.h"
#include "model/Topic.h"
#include "platform/richtext/RichText.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <vector>

namespace {

using namespace WordMediaFixture;

// Every screen layout an import can draw: the ten templates and the text-only screen.
const int kLayouts[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13};

QString Visible(const QString &text)
{
    QString out;
    for (const QChar c : CImportedLinks::StripMarks(text))
        if (!c.isSpace())
            out += c;
    return out;
}

QByteArray PageBreak()
{
    return "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
}

QByteArray SmallTable()
{
    return Table({2000, 2000}, {{Para("", TextRun("cell a")), Para("", TextRun("cell b"))}});
}

class WordFlowTest : public FactoryFixture
{
protected:
    void SetUp() override
    {
        FactoryFixture::SetUp();
        // The templates need a library to exist; no picture is chosen from it (no search is given).
        tree.Write("library/Photo_Objects/image_JPG/x.jpg", Solid(4, 4, qRgb(1, 2, 3), ImageFormatJpg));
    }

    // A new course laid out with one layout and picture size throughout.
    void NewCourse(int layout, int pictureSize)
    {
        doc->OnNewDocument();
        CCourseSettings &s = doc->MutableSettings();
        s.FontName[0] = QStringLiteral("Verdana");
        s.FontSizePoints[0] = QStringLiteral("14");
        s.TemplateType = layout;
        s.GraphicSize = pictureSize;
        s.CreateFinalFeedbackScreen = 0;
        s.AutoGenerateGraphics = 0;
        s.IncludeSourceDocGraphics = 0;
        s.ForceNewPage = s.UseSrcPageBreaks = s.UseSrcWordHeadings = 1;
        host = std::make_unique<CHeadlessImportHost>(*doc);
    }

    void Import(const QString &path)
    {
        CWordDocImporter importer(*doc, nullptr, *host);
        const CTopic topic("", "Topic", "", path, "FALSE");
        const CStatus status = importer.ConvertDocuments({&topic}, false, false, "1");
        ASSERT_TRUE(status.Ok()) << status.Error().toStdString();
    }

    // The texts of each screen's text boxes, screen by screen in outline order.
    std::vector<QStringList> BoxTexts() const
    {
        std::vector<QStringList> screens;
        for (const auto &screen : doc->MainScreens()) {
            QStringList boxes;
            for (const auto &c : screen->GetComponentList())
                if (c->GetType() == ct_textbox)
                    boxes << static_cast<CComponentTextbox *>(c.get())->GetRichText().GetText();
            screens.push_back(boxes);
        }
        return screens;
    }

    // Whether the screen shows something of the document: visible text (in a text box or a question's
    // paragraph), a table, a multiple-choice question. Placeholder pictures are none of it.
    static bool ShowsTheDocument(const CCorvPage &screen)
    {
        for (const auto &c : screen.GetComponentList()) {
            if (c->GetType() == ct_image)
                continue;
            if (const CRichText *text = c->GetEditorText()) {
                if (!Visible(text->GetText()).isEmpty())
                    return true;
                continue;
            }
            return true;
        }
        return false;
    }

    // The screens (by label and title) that show nothing of the document.
    QStringList EmptyScreens() const
    {
        QStringList empty;
        for (const auto &screen : doc->MainScreens())
            if (!ShowsTheDocument(*screen))
                empty << screen->GetLabel() + u' ' + screen->GetTitle();
        return empty;
    }

    // Where the boxes hold the document's paragraphs other than whole, in order: a paragraph may go on from
    // the end of one box into the next, but within a box a paragraph end stands only where the document
    // has one. Empty when they do.
    QString ParagraphsOutOfPlace(const QStringList &paragraphs) const
    {
        struct Piece
        {
            QString text;
            bool open; // the last piece of its box: its paragraph may go on in the next box
        };
        std::vector<Piece> pieces;
        for (const QStringList &boxes : BoxTexts())
            for (const QString &box : boxes) {
                const QStringList parts = box.split(u'\r');
                for (qsizetype i = 0; i < parts.size(); ++i)
                    if (const QString text = Visible(parts[i]); !text.isEmpty())
                        pieces.push_back({text, i == parts.size() - 1});
            }
        size_t next = 0;
        for (const QString &paragraph : paragraphs) {
            const QString whole = Visible(paragraph);
            QString held;
            while (held != whole) {
                if (next >= pieces.size())
                    return QStringLiteral("missing: ") + whole.mid(held.size());
                const bool goesOn = held.isEmpty() || pieces[next - 1].open;
                held += pieces[next].text;
                ++next;
                if (!goesOn || !whole.startsWith(held))
                    return QStringLiteral("cut by a paragraph end or out of order: ") + held;
            }
        }
        return next == pieces.size() ? QString() : QStringLiteral("more than the document: ") + pieces[next].text;
    }

    std::unique_ptr<CHeadlessImportHost> host;
};

} // namespace

// Guards a paragraph break put into a run where a box is full: a heading that is one run of the document
// ("...大江南北。...") arrived as "...大江南\r北。..." in one box in some layouts, because the part of the heading
// left in the full box was carried on as a heading paragraph of its own. In every layout and picture size, no
// box holds a paragraph of the document with a paragraph end inside it, every character arrives once in
// document order, and a heading with text before it on its screen goes on whole (only one taller than a
// box is cut, where it begins a box of its own).
TEST_F(WordFlowTest, NoParagraphEndIsPutInsideAParagraph)
{
    const QString heading = QString::fromUtf8("長江流域的城市與鄉村：從上游的山地到下游的平原，大江南北。人們沿著河流建立家園");
    const QString longHeading = QString::fromUtf8("長江流域的城市與鄉村：從上游的山地到下游的平原，大江南北。人們沿著河流建立家園，"
                                                  "形成了豐富多樣的文化與生活方式，這一章介紹其中的歷史與現況");
    const QString chinese = QString::fromUtf8("這是一段很長的正文，說明河流如何影響城市的發展。").repeated(12);
    QString english;
    for (int i = 0; i < 24; ++i)
        english += QStringLiteral("Sentence %1 of the body says something the learner needs to know. ").arg(i);
    english = english.trimmed();
    const QString secondHeading = QStringLiteral("Rules of the site. What every visitor reads before the gate opens");
    const QList<QPair<QByteArray, QString>> paragraphs = {
        {"", QStringLiteral("The chapter opens with one sentence.")},
        {"Heading1", heading},
        {"", chinese},
        {"", english},
        {"Heading1", longHeading},
        {"", chinese},
        {"Heading2", secondHeading},
        {"", english},
    };
    QByteArray body;
    QStringList source;
    for (const auto &[style, text] : paragraphs) {
        body += Para(style, TextRun(text.toUtf8()));
        source << text;
    }
    const QString path = tree / "flow.docx";
    ASSERT_TRUE(WriteDocx(path, body, {}));

    for (const int layout : kLayouts)
        for (int size = 0; size < 3; ++size)
            for (const int formatted : {0, 1}) {
                SCOPED_TRACE(QStringLiteral("layout %1, picture size %2, %3 flow")
                                 .arg(layout)
                                 .arg(size)
                                 .arg(formatted ? "formatted" : "plain")
                                 .toStdString());
                NewCourse(layout, size);
                // Headings start no screens here: they must find their place in the boxes.
                doc->MutableSettings().UseSrcWordHeadings = 0;
                doc->MutableSettings().UseSourceDocumentFonts = formatted;
                Import(path);
                EXPECT_GT(doc->MainScreens().size(), 1u);
                EXPECT_EQ(ParagraphsOutOfPlace(source).toStdString(), "");
                if (formatted)
                    continue;
                // Only a heading taller than a box is torn, where it begins a box of its own.
                for (const QStringList &boxes : BoxTexts())
                    for (const QString &box : boxes) {
                        if (box.contains(secondHeading.left(12)) && !box.contains(secondHeading)) {
                            EXPECT_TRUE(box.startsWith(secondHeading.left(12)))
                                << "the heading is torn from the text before it";
                        }
                    }
            }
}

// Guards screens that hold nothing of the document, only the title "..." and unfilled placeholder
// pictures. Such a screen was made as soon as a box filled up or a page break came, before any text was there
// to go on it; when the document then ended, or went on with a table or a question, it stayed empty. Every
// layout, with documents that end or break where a screen would be left so: page breaks, empty headings,
// headings right after headings, paragraphs of white space or line breaks only, a section break, pictures
// only.
TEST_F(WordFlowTest, NoScreenHoldsNothingOfTheDocument)
{
    const QByteArray text = Para("", TextRun("Text of the document."));
    const QByteArray question = Para("stem", TextRun("Which?")) + Para("option", TextRun("This one"));
    const QByteArray blanks = Para("", TextRun("   ")) + Para("", TextRun("\t")) + "<w:p><w:r><w:br/><w:br/></w:r></w:p>";
    const struct Case
    {
        const char *name;
        QByteArray body;
        int questionEvery = 0; // complete-the-paragraph questions every so many screens
    } cases[] = {
        {"a page break at the end", text + PageBreak()},
        {"a page break before a table", text + PageBreak() + SmallTable()},
        {"a page break before a question", text + PageBreak() + question},
        {"two page breaks in a row", text + PageBreak() + PageBreak() + text},
        {"empty headings at the end", text + Para("Heading1", "") + Para("Heading2", "")},
        {"headings right after headings", Para("Heading1", TextRun("A")) + Para("Heading2", TextRun("B"))
                                              + Para("Heading2", "") + SmallTable()},
        {"white space and line breaks only", text + blanks + PageBreak() + blanks + SmallTable()},
        {"nothing but white space", blanks + PageBreak() + blanks},
        {"a section break", text + "<w:p><w:pPr><w:sectPr/></w:pPr></w:p>" + SmallTable()},
        {"pictures only", Para("", Drawing("rId20", 40, 30)) + PageBreak() + Para("", Drawing("rId20", 40, 30))},
        // The second screen is a question, which drops headings: the headings alone make none.
        {"headings where a question comes", text + Para("Heading1", TextRun("A")) + Para("Heading2", TextRun("B"))
                                                + SmallTable(), 2},
        {"headings after a page break where a question comes", text + PageBreak() + Para("Heading1", TextRun("A"))
                                                                   + question, 2},
    };
    for (const Case &c : cases) {
        const QString path = tree / "case.docx";
        ASSERT_TRUE(WriteDocx(path, c.body, {{"rId20", "one.png", Solid(40, 30, qRgb(255, 0, 0), ImageFormatPng)}}));
        for (const int layout : kLayouts) {
            SCOPED_TRACE(QStringLiteral("%1, layout %2").arg(c.name).arg(layout).toStdString());
            NewCourse(layout, 1);
            doc->MutableSettings().AutoCreateDragDropQuest = c.questionEvery > 0 ? 1 : 0;
            doc->MutableSettings().DragDropQuestInterval = c.questionEvery;
            Import(path);
            EXPECT_EQ(EmptyScreens().join(u", ").toStdString(), "");
        }
    }
}

// Guards the screen made for nothing when text exactly fills the last box of a screen: what overflowed the
// full box was only the empty line of a line break that ends the paragraph (as typed text often does), yet
// the next screen was made at once and stayed empty when the document ended or went on with a table or a
// question. A paragraph of one sentence, a few words longer each time until it needs a second screen, in a
// text-only layout, one with two boxes and one with a box and a picture.
TEST_F(WordFlowTest, TextThatFillsAScreenLeavesNoEmptyScreen)
{
    const QByteArray question = Para("stem", TextRun("Which?")) + Para("option", TextRun("This one"));
    for (const int layout : {13, 0, 6})
        for (const QByteArray &after : {QByteArray(), SmallTable(), question}) {
            QByteArray sentence = "This one sentence";
            for (int words = 3; words <= 600; words += 3) {
                sentence += " goes on and on";
                SCOPED_TRACE(QStringLiteral("layout %1, %2 words, then %3")
                                 .arg(layout)
                                 .arg(words + 5)
                                 .arg(after.isEmpty() ? "the end" : after.contains("stem") ? "a question" : "a table")
                                 .toStdString());
                const QString path = tree / "filled.docx";
                ASSERT_TRUE(WriteDocx(path, Para("", TextRun(sentence + " to its end.") + "<w:r><w:br/></w:r>") + after, {}));
                NewCourse(layout, 1);
                Import(path);
                ASSERT_EQ(EmptyScreens().join(u", ").toStdString(), "");
                // Past the text that fills one screen exactly.
                if (doc->MainScreens().size() > 1 + (after.contains("stem") ? 1 : 0))
                    break;
            }
        }
}
