#include "AppFixture.h"

#include "app/ui/ImportSummaryView.h"
#include "app/ui/MainFrame.h"
#include "app/ui/PublishFrmVw.h"
#include "document/CorvessaDoc.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/RichEditCtrlEx.h"
#include "editor/ui/ScrollViewEx.h"
#include "editor/ui/WndTextbox.h"
#include "import/DocxFixture.h"
#include "model/ComponentTextbox.h"
#include "model/CorvPage.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

const QString kHeading = QStringLiteral(
    "Before you leave the building when the fire alarm sounds, close the doors and the windows of the room you "
    "are in behind you");
const QString kBody = QStringLiteral(
    "Press the nearest fire alarm as soon as you see smoke or flames, and call the emergency number from a safe "
    "place. Leave by the nearest marked exit route, do not use the lifts, and help visitors who do not know the "
    "way. Walk to the assembly point in the car park, report to the fire warden of your floor and wait there "
    "until the warden has counted everyone and tells you that you may go back into the building.");

// The words of each display line of the text as a text editor lays it out, one blank between them; lines
// without words (an empty paragraph) are left out.
QStringList ShownLines(QTextDocument &document)
{
    (void)document.documentLayout()->documentSize();
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            const QString words = block.text()
                                      .mid(line.textStart(), line.textLength())
                                      .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
                                      .join(u' ');
            if (!words.isEmpty())
                lines << words;
        }
    return lines;
}

// What a program run by the test printed after a mark ("LINES ", "BOX "), read as JSON.
QJsonDocument Printed(const QString &output, const QString &mark)
{
    for (const QString &line : output.split(u'\n'))
        if (line.startsWith(mark))
            return QJsonDocument::fromJson(line.mid(mark.size()).toUtf8());
    return {};
}

} // namespace

// Guards imported text shown smaller on the canvas than the learner sees it: a Word document's heading and
// body paragraph, imported through the Import window (the body raised 20 twips and the heading 200, at their
// full sizes), break their lines at the same words on the canvas, in the text box's editor and on the
// published page in Chromium, and fit the box there as they do on the canvas. Pictures of both are kept side
// by side in raised-text/.
TEST(RaisedTextPublished, AnImportedHeadingAndParagraphBreakTheirLinesAsThePageDoes)
{
    AppFixture f;
    // The program folder as built: the fixture's own character substitutions would change the published words.
    f.CopyBuiltProgramData(true);
    const QString source = f.tree / "docs/Fire.docx";
    QDir().mkpath(f.tree / "docs");
    const QByteArray body = "<w:p><w:pPr><w:pStyle w:val=\"Heading2\"/></w:pPr><w:r><w:t>" + kHeading.toUtf8()
                            + "</w:t></w:r></w:p><w:p><w:r><w:t>" + kBody.toUtf8() + "</w:t></w:r></w:p>";
    ASSERT_TRUE(WriteZip(source, DocxFixture::Parts(body)));
    auto app = f.Start();
    CCorvessaDoc *doc = app->Document();
    doc->MutableSettings().TemplateType = 13; // one text box a screen: no graphics library needed
    doc->MutableSettings().CreateFinalFeedbackScreen = 0;
    doc->MutableSettings().WarnInteractTooLow = 0;
    app->MainFrame()->resize(1400, 900);
    app->MainFrame()->show();
    QApplication::setActiveWindow(app->MainFrame());

    app->SwitchView(ImportViewIndex);
    CImportSummaryView *import = app->ImportView();
    import->LinearRadio()->click();
    import->SourcePath()->setFocus();
    import->SourcePath()->selectAll();
    QTest::keyClicks(import->SourcePath(), source);
    f.prompt.Script({CPrompt::yes});
    QTest::mouseClick(import->ImportButton(), Qt::LeftButton);

    // The screen whose text box holds the paragraph, on the canvas.
    CComponentTextbox *box = nullptr;
    for (const auto &screen : doc->MainScreens())
        for (int i = 0; i < screen->GetComponentCount(); ++i)
            if (auto *t = dynamic_cast<CComponentTextbox *>(screen->GetComponent(i));
                t && t->GetRichText().GetText().contains(kBody.left(30)))
                box = t;
    ASSERT_NE(box, nullptr) << qPrintable(f.prompt.Texts().join(" | "));
    CRichText &text = box->GetRichText();
    const int headingAt = int(text.GetText().indexOf(kHeading.left(20)));
    const int bodyAt = int(text.GetText().indexOf(kBody.left(20)));
    ASSERT_GE(headingAt, 0) << "the heading is in the box";
    EXPECT_EQ(text.GetCharFormatAt(headingAt).offset, 200) << "the import raises headings";
    EXPECT_EQ(text.GetCharFormatAt(bodyAt).offset, 20) << "the import raises body text";
    app->OnViewEdit();
    for (const auto &screen : doc->MainScreens())
        for (int i = 0; i < screen->GetComponentCount(); ++i)
            if (screen->GetComponent(i) == box)
                app->EditView()->MakeCurrentScreen(screen.get());
    QApplication::processEvents();
    auto *window = dynamic_cast<CWndTextbox *>(box->GetComponentWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible()) << "the box is on the canvas";
    const QString shots = QStringLiteral(CORV_BUILD_TEST_DIR "/raised-text");
    QDir().mkpath(shots);
    app->EditView()->Canvas()->Page()->grab().save(shots + "/canvas.png");
    // One click into the box: its editor comes up over the text, laid out as the canvas draws it.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() / 2, window->height() - 20));
    QApplication::processEvents();
    ASSERT_TRUE(window->Editor()->isVisible()) << "the click opened no editor";
    const QStringList shown = ShownLines(*window->Editor()->document());
    ASSERT_GE(shown.size(), 5) << qPrintable(shown.join("\n"));
    EXPECT_FALSE(window->CountHiddenLines() > 0) << "the text fits its box on the canvas";
    app->EditView()->Canvas()->Page()->grab().save(shots + "/canvas-editing.png");

    // Published, and read by the learner's browser.
    f.dialogs.answers = {f.tree / "courses/Fire.kvx"};
    QDir().mkpath(f.tree / "courses");
    f.prompt.Clear();
    app->OnViewPublish();
    QTest::mouseClick(app->PublishView()->Button(CPublishFrmVw::Standalone), Qt::LeftButton);
    const QString standalone = f.tree / "courses/Fire Published files/Standalone";
    ASSERT_TRUE(QFileInfo::exists(standalone + "/index.htm")) << qPrintable(f.prompt.Texts().join(" | "));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NODE_PATH", QDir::cleanPath(QStringLiteral(CORV_BUILT_PROGRAM_FOLDER "/../runtime-node/node_modules")));
    const ToolRun page = RunTool("node", {QStringLiteral(CORV_SOURCE_DIR "/tests/app/ui/check_published_lines.js"),
                                          standalone, kBody.left(30), shots + "/page.png"},
                                 environment, 120000);
    if (page.status == 77)
        GTEST_SKIP() << qPrintable(page.output);
    ASSERT_EQ(page.status, 0) << qPrintable(page.output);
    QStringList published;
    for (const QJsonValue &line : Printed(page.output, "LINES ").array())
        published << line.toString();
    EXPECT_TRUE(shown == published) << "canvas:\n" << qPrintable(shown.join("\n")) << "\npage:\n"
                                    << qPrintable(published.join("\n"));
    const QJsonObject place = Printed(page.output, "BOX ").object();
    EXPECT_FALSE(place.value("overflows").toBool())
        << "the page's box overflows where the canvas's does not: " << qPrintable(page.output);

    // The box on the canvas above the box in the page, for a person to compare.
    const QImage canvas = QImage(shots + "/canvas.png").copy(box->GetBounds().ToQRect());
    const QImage learner = QImage(shots + "/page.png")
                               .copy(QRect(int(place.value("left").toDouble()), int(place.value("top").toDouble()),
                                           canvas.width(), canvas.height()));
    QImage compare(canvas.width(), canvas.height() * 2 + 8, QImage::Format_RGB32);
    compare.fill(Qt::gray);
    QPainter painter(&compare);
    painter.drawImage(0, 0, canvas);
    painter.drawImage(0, canvas.height() + 8, learner);
    painter.end();
    compare.save(shots + "/compare.png");
}
