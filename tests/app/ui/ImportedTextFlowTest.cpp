// A Word document imported through the Import window as the program wires it, its text flowed into screens
// of a layout with two small text boxes: what the author finds in the Edit window afterwards.
#include "AppFixture.h"
#include "WidgetDriving.h"

#include "import/WordMediaFixture.h"

#include "app/ViewSwitcher.h"
#include "app/ui/ImportSummaryView.h"
#include "app/ui/MainFrame.h"
#include "document/CorvessaDoc.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/PropertySheetView.h"
#include "model/ComponentTextbox.h"
#include "model/ComponentType.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/CorvContext.h"
#include "platform/richtext/RichText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

using namespace WordMediaFixture;

void PressFromKeyboard(QWidget *button)
{
    button->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
}

QStringList ScreenBoxTexts(const CCorvPage &screen)
{
    QStringList boxes;
    for (const auto &c : screen.GetComponentList())
        if (c->GetType() == ct_textbox)
            boxes << static_cast<CComponentTextbox *>(c.get())->GetRichText().GetText();
    return boxes;
}

} // namespace

// Guards a heading that is one run of the document arriving with a paragraph end inside it ("...大江南\r北。...")
// and screens left with nothing but their placeholder pictures and the title "...", as the author met them
// after importing public documents. A linear course from a document whose long heading overflows the first
// box of a screen, and which ends with a page break and a table: every screen in the outline is titled from
// its text, every content screen shows text, the heading stands whole in one box.
TEST(ImportedTextFlow, TheImportWindowCutsNoParagraphAndLeavesNoEmptyScreen)
{
    AppFixture f;
    auto app = f.Start();
    CCorvessaDoc *doc = app->Document();
    CCourseSettings &s = doc->MutableSettings();
    s.TemplateType = 0; // a picture beside a small text box, a wide box below
    s.GraphicSize = 0;
    s.AutoGenerateGraphics = 0;
    s.IncludeSourceDocGraphics = 0;
    s.CreateFinalFeedbackScreen = 0;
    s.ForceNewPage = s.UseSrcPageBreaks = 1;
    s.UseSrcWordHeadings = 0;
    s.FontName[0] = QStringLiteral("Verdana");
    s.FontSizePoints[0] = QStringLiteral("14");
    // The layouts need the library's photographs to exist; none is placed (no picture is looked for).
    const QString photos = doc->GetContext().graphicsLibraryRoot + "Photo_Objects/image_JPG";
    ASSERT_TRUE(QDir().mkpath(photos));
    QFile photo(photos + "/a.jpg");
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write(Solid(4, 4, qRgb(1, 2, 3), ImageFormatJpg));
    photo.close();

    const QString heading = QString::fromUtf8("長江流域的城市與鄉村：從上游的山地到下游的平原，大江南北。人們沿著河流建立家園，"
                                              "形成了豐富多樣的文化與生活方式，這一章介紹其中的歷史與現況");
    const QByteArray chinese = QString::fromUtf8("這是一段很長的正文，說明河流如何影響城市的發展。").repeated(12).toUtf8();
    QByteArray english;
    for (int i = 0; i < 24; ++i)
        english += "Sentence " + QByteArray::number(i) + " of the body says something the learner needs to know. ";
    QByteArray body = Para("", TextRun("The chapter opens with one sentence.")) + Para("", TextRun(chinese))
                      + Para("", TextRun(english)) + Para("Heading1", TextRun(heading.toUtf8()))
                      + Para("", TextRun(chinese)) + Para("", TextRun(english));
    body += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>"
            + Table({2000, 2000}, {{Para("", TextRun("cell a")), Para("", TextRun("cell b"))}});
    const QString source = f.tree / "river.docx";
    ASSERT_TRUE(WriteDocx(source, body, {}));

    CImportSummaryView *view = app->ImportView();
    app->MainFrame()->resize(1100, 800);
    app->MainFrame()->show();
    app->OnViewImport();
    PressFromKeyboard(view->LinearRadio());
    view->SourcePath()->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(view->SourcePath(), source);
    f.prompt.Clear();
    f.prompt.Script({CPrompt::yes});
    PressFromKeyboard(view->ImportButton());
    ASSERT_EQ(f.prompt.Texts().size(), 2) << qPrintable(f.prompt.Texts().join(" | "));
    EXPECT_TRUE(f.prompt.Texts()[1].startsWith("Import document(s) completed"))
        << qPrintable(f.prompt.Texts()[1]);

    QStringList titles;
    for (QTreeWidgetItemIterator it(app->EditView()->OutlineWidget()); *it; ++it)
        titles << (*it)->text(0);
    EXPECT_FALSE(titles.contains("...")) << qPrintable(titles.join(" | "));

    CCorvPage *headed = nullptr;
    int tables = 0;
    for (const auto &screen : doc->MainScreens()) {
        if (screen->HasComponentOfType(ct_table)) {
            ++tables;
            continue;
        }
        if (screen->GetPageType() != pt_document)
            continue;
        const QStringList boxes = ScreenBoxTexts(*screen);
        EXPECT_FALSE(boxes.join(QString()).trimmed().isEmpty()) << qPrintable(screen->GetLabel()) << " shows nothing";
        for (const QString &box : boxes) {
            for (qsizetype k = 1; k < heading.size(); ++k)
                ASSERT_FALSE(box.contains(heading.left(k) + u'\r' + heading.mid(k)))
                    << "a paragraph end after " << heading.left(k).toStdString();
            if (box.contains(heading))
                headed = screen.get();
        }
    }
    EXPECT_EQ(tables, 1);
    ASSERT_TRUE(headed) << "the heading stands whole in one box";

    // The screen with the heading on the canvas, chosen in the outline, for a person to look at.
    QTabBar *tabs = app->EditView()->Navigator()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    for (QTreeWidgetItemIterator it(app->EditView()->OutlineWidget()); *it; ++it)
        if ((*it)->text(0) == headed->GetTitle()) {
            QTreeWidget *outline = app->EditView()->OutlineWidget();
            outline->scrollToItem(*it);
            QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->visualItemRect(*it).center());
            break;
        }
    QApplication::processEvents();
    EXPECT_EQ(app->EditView()->GetCurrentPage(), headed);
    SaveShot(app->MainFrame(), ShotFolder("screenshots") + "/imported-heading-whole.png");
}
