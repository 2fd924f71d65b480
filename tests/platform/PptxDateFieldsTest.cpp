#include "platform/ooxml/PptxDateFields.h"
#include "platform/ooxml/PptxPresentation.h"
#include "support/TempTree.h"
#include "support/ZipFixture.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

namespace {

const QString kFields = QStringLiteral(CORV_FIXTURES "/pptx/fields.pptx");
const QString kThreeSlides = QStringLiteral(CORV_FIXTURES "/pptx/three slides.pptx");

std::map<QString, QByteArray> Parts(const QString &path)
{
    std::map<QString, QByteArray> parts;
    for (auto &[name, bytes] : ReadZip(path))
        parts.emplace(name, bytes);
    return parts;
}

// The texts of every shape of every slide, shapes joined by "|", slides by "/".
QString SlideTexts(const QString &path)
{
    QString error;
    const auto presentation = CPptxPresentation::Open(path, &error);
    EXPECT_TRUE(presentation) << qPrintable(error);
    if (!presentation)
        return {};
    QStringList slides;
    for (const CPptxSlide &slide : presentation->Slides()) {
        QStringList shapes;
        for (const CPptxShape &shape : slide.shapes)
            shapes << shape.Text();
        slides << shapes.join(u'|');
    }
    return slides.join(u'/');
}

} // namespace

// Guards the copy LibreOffice draws a presentation's slides from: its date fields must hold the date they
// show as plain text (LibreOffice draws a date field as the day it draws it), in the field's own character
// format, while slide-number fields stay fields and every part without a date field stays as it was.
// A presentation without a date field is not copied; a damaged one leaves no copy.
TEST(PptxDateFields, DateFieldsBecomePlainTextHoldingTheirDate)
{
    TempTree tree;
    const QString copy = tree / "copy.pptx";
    QString error;
    ASSERT_EQ(CPptxDateFields::WriteAsText(kFields, copy, [](const QString &held) { return "[" + held + "]"; },
                                           &error),
              CPptxDateFields::Outcome::written)
        << qPrintable(error);
    const auto before = Parts(kFields), after = Parts(copy);
    ASSERT_EQ(before.size(), after.size());
    for (const auto &[name, bytes] : before) {
        ASSERT_TRUE(after.count(name)) << qPrintable(name);
        if (!name.startsWith("ppt/slides/slide")) {
            EXPECT_EQ(after.at(name), bytes) << qPrintable(name);
        }
    }
    for (const char *slide : {"ppt/slides/slide1.xml", "ppt/slides/slide2.xml"}) {
        const QByteArray xml = after.at(slide);
        EXPECT_FALSE(xml.contains("type=\"datetime")) << slide;
        EXPECT_TRUE(xml.contains("type=\"slidenum\"")) << slide;
        EXPECT_TRUE(xml.contains("<a:r><a:rPr lang=\"en-US\"/><a:t>[5/17/2019]</a:t></a:r>")) << xml.constData();
    }
    EXPECT_TRUE(after.at("ppt/slides/slide2.xml").contains("<a:t>[17 May 2019]</a:t>"));
    EXPECT_EQ(SlideTexts(copy), "Fields|[5/17/2019]|1/Second|Slide 2 of the deck, [17 May 2019]|[5/17/2019]|2");

    const QString none = tree / "none.pptx";
    EXPECT_EQ(CPptxDateFields::WriteAsText(kThreeSlides, none, [](const QString &held) { return held; }, &error),
              CPptxDateFields::Outcome::none);
    EXPECT_FALSE(QFileInfo::exists(none));
    const QString damaged = tree.Write("damaged.pptx", TempTree::ReadAll(kFields).left(3000));
    EXPECT_EQ(CPptxDateFields::WriteAsText(damaged, tree / "out.pptx", [](const QString &held) { return held; }, &error),
              CPptxDateFields::Outcome::failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(tree / "out.pptx"));
}

// Guards the date a converted presentation's self-updating date field shows: LibreOffice writes the day it
// converted the file there, which becomes the day the presentation was saved, in the same format; any other
// text is left as it is.
TEST(PptxDateFields, RedatedInTheFormatShown)
{
    const QDate shown(2026, 12, 13), saved(2019, 5, 17);
    struct Case { const char *text, *expected; };
    const Case cases[] = {
        {"12/13/26", "5/17/19"},
        {"12/13/2026", "5/17/2019"},
        {" 12/13/2026 ", " 5/17/2019 "},
        {"Sunday, December 13, 2026", "Friday, May 17, 2019"},
        {"13 December 2026", "17 May 2019"},
        {"13-Dec-26", "17-May-19"},
        {"December 26", "May 19"},
        {"2026-12-13", "2019-05-17"},
        {"13.12.2026", "17.05.2019"},
        {"13/12/2026", "17/5/2019"},
        {"12/14/26", "12/14/26"},        // another day
        {"Spring term", "Spring term"},  // no date at all
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CPptxDateFields::Redated(c.text, {shown}, saved), c.expected) << c.text;
    // A conversion over midnight: either day is the day of the conversion.
    EXPECT_EQ(CPptxDateFields::Redated("12/14/26", {shown, shown.addDays(1)}, saved), "5/17/19");
    EXPECT_EQ(CPptxDateFields::Redated("12/13/26", {shown}, QDate()), "12/13/26");
}

// Guards the day a presentation was saved, read from its core properties (in local time); none when they are
// missing or hold no date.
TEST(PptxDateFields, SavedDayFromTheCoreProperties)
{
    TempTree tree;
    EXPECT_FALSE(CPptxDateFields::SavedDay(kFields).isValid());
    EXPECT_FALSE(CPptxDateFields::SavedDay(tree / "missing.pptx").isValid());
    const auto withCore = [&](const QByteArray &modified) {
        auto entries = ReadZip(kFields);
        for (auto &[name, bytes] : entries)
            if (name == "_rels/.rels")
                bytes.replace("</Relationships>",
                              "<Relationship Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/package/2006/"
                              "relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/></Relationships>");
        entries.emplace_back("docProps/core.xml",
                             "<?xml version=\"1.0\"?><cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/"
                             "package/2006/metadata/core-properties\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
                             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                                 + modified + "</cp:coreProperties>");
        const QString path = tree / "core.pptx";
        EXPECT_TRUE(WriteZip(path, entries));
        return path;
    };
    EXPECT_EQ(CPptxDateFields::SavedDay(withCore("<dcterms:modified xsi:type=\"dcterms:W3CDTF\">2019-05-17T10:00:00Z"
                                                 "</dcterms:modified>")),
              QDateTime(QDate(2019, 5, 17), QTime(10, 0), Qt::UTC).toLocalTime().date());
    EXPECT_FALSE(CPptxDateFields::SavedDay(withCore("<dcterms:modified>soon</dcterms:modified>")).isValid());
    EXPECT_FALSE(CPptxDateFields::SavedDay(withCore("")).isValid());
}
