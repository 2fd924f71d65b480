/*
 * Drives the picture commands of the Edit window end to end, as an author would, and checks what
 * the course model, the saved project and the published pages keep. PictureApp builds a running
 * program over a written two-screen project that is open in the Edit view. It also gives a
 * simulated pointer that sends press, move and release to the widget a real mouse would reach.
 * Each dialog is handled through WhileOpen: the first lambda triggers the command and the second
 * works the dialog while it is open. The publishing tests hand the published folder to a Python
 * checker and skip when it exits with 77.
 */
#include "AppFixture.h"
#include "WidgetDriving.h"

#include "app/CommandIds.h"
#include "app/ui/ChildDlgGraphics.h"
#include "app/ui/MainFrame.h"
#include "app/ui/SettingsFrmVw.h"
#include "app/ui/PublishFrmVw.h"
#include "dialogs/ui/DlgAddLink.h"
#include "dialogs/ui/PictureDialogs.h"
#include "document/CorvessaDoc.h"
#include "editor/ComponentCommands.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/ImageCommandsUi.h"
#include "editor/ui/ImageWindow.h"
#include "editor/ui/ScrollViewEx.h"
#include "model/ComponentImage.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Writes a solid-colour picture of the given size under the temporary tree, creating its folder
// first. QImage::save picks the format from the suffix, so "exit.png" gives a PNG and
// "assembly.jpg" a JPEG.
QString SavePicture(const TempTree &tree, const QString &name, int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = tree / name;
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(image.save(path));
    return path;
}

// The program with the built program folder's data, over a saved course of two screens, in the Edit window.
struct PictureApp {
    // Declared before app so it is built first and destroyed last; app and project both come from
    // it.
    AppFixture f;
    std::unique_ptr<CCorvessaApp> app;
    QString project;

    // Copies the built program folder's data into the fixture's program folder, writes the
    // project, opens it and switches to the Edit view at a fixed 1400 x 900 frame size. The canvas
    // coordinates used by the tests assume that frame size.
    PictureApp()
    {
        const QDir built(QStringLiteral(CORV_BUILT_PROGRAM_FOLDER));
        for (const QFileInfo &entry : built.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
            // Executable files are never copied, and a file already present in the target is kept
            // rather than overwritten; directories are copied whole with cp -R.
            if (entry.isFile() && entry.isExecutable())
                continue;
            const QString target = f.ProgramFolder() + u'/' + entry.fileName();
            if (entry.isFile() && QFileInfo::exists(target))
                continue;
            EXPECT_EQ(QProcess::execute("cp", {"-R", entry.absoluteFilePath(), target}), 0) << qPrintable(target);
        }
        project = f.WriteProject("p/Demo.kvx", {{"1", "Welcome", pt_document}, {"2", "Exit Routes", pt_document}},
                                 "Fire Safety");
        app = f.Start();
        EXPECT_TRUE(app->OpenDocumentFile(project)) << qPrintable(f.prompt.Texts().join(" | "));
        // Set to 0 on the freshly opened document; the first test sets it again after the project
        // is reopened.
        app->Document()->MutableSettings().WarnInteractTooLow = 0;
        app->OnViewEdit();
        app->MainFrame()->resize(1400, 900);
        // Lets the view switch and the resize take effect before any test reads geometry or sends
        // input.
        QApplication::processEvents();
    }
    CEditFrmVw *View() const { return app->EditView(); }
    CScrollViewEx *Canvas() const { return View()->Canvas(); }
    QWidget *Page() const { return Canvas()->Page(); }
    // The one picture of the course's first screen.
    CComponentImage *OnlyImage() const
    {
        // Null when the course has no screens or when the first screen holds anything other than
        // exactly one component. A component that is not a CComponentImage also ends as null
        // through the dynamic_cast.
        CCorvPage *screen = app->Document()->MainScreens().empty() ? nullptr : app->Document()->MainScreens()[0].get();
        if (!screen || screen->GetComponentCount() != 1)
            return nullptr;
        return dynamic_cast<CComponentImage *>(screen->GetComponent(0));
    }

    // The author's pointer at canvas points: what lies under it gets the press, the grabber the rest.
    QWidget *At(const QPoint &point, QPoint &local) const
    {
        // Starts from the deepest child under the point and climbs past widgets marked transparent
        // for mouse events. The canvas overlay and empty space both fall back to the page itself.
        // The point is returned in the chosen widget's own coordinates through local.
        QWidget *target = Page()->childAt(point);
        while (target && target->testAttribute(Qt::WA_TransparentForMouseEvents))
            target = target->parentWidget();
        if (!target || target == Canvas()->Overlay())
            target = Page();
        local = target->mapFrom(Page(), point);
        return target;
    }
    // Presses at from, moves through the midpoint to to, then releases. After the press, moves and
    // the release go to the current mouse grabber when there is one, as Qt does for a real drag;
    // otherwise they go to whatever At finds under the point.
    void Drag(const QPoint &from, const QPoint &to)
    {
        QPoint local;
        QTest::mousePress(At(from, local), Qt::LeftButton, {}, local);
        for (const QPoint &p : {(from + to) / 2, to}) {
            QWidget *target = QWidget::mouseGrabber();
            if (!target)
                target = At(p, local);
            QTest::mouseMove(target, target->mapFrom(Page(), p));
        }
        QWidget *target = QWidget::mouseGrabber();
        if (!target)
            target = At(to, local);
        QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(Page(), to));
    }
};

} // namespace

// Guards the whole life of a picture as an author makes it: added from a file through the menu's dialog,
// given alternative text and keywords, replaced from its own menu, resized with its shape kept, moved with
// the arrow keys; saved, the project reopens with the same picture, and the published screen shows it with
// its alternative text in headless Chromium.
TEST(PicturesPublished, APictureMadeInTheEditWindowIsSavedReopenedAndPublished)
{
    // Two source pictures with a 4:3 and a 3:2 shape, so the replacement visibly changes the
    // aspect ratio.
    PictureApp a;
    const QString first = SavePicture(a.f.tree, "pics/exit.png", 400, 300, QColor(0, 140, 60));
    const QString second = SavePicture(a.f.tree, "pics/assembly.jpg", 600, 400, QColor(200, 40, 40));

    QAction *add = a.app->MainFrame()->Action(CorvCommand::AddGraphicFromFile);
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(WhileOpen<CDlgInsertImage>([&] { add->trigger(); }, [&](CDlgInsertImage &d) {
        d.PathEdit()->setText(first);
        d.AltTextEdit()->setText("Fire exit");
        d.accept();
    }));
    // The expected rectangle follows from a height-limited fit: 300 scales to 266, so the width
    // becomes 400 * 266 / 300 ≈ 354. That gives left = 36 + (400 - 354) / 2 = 59, right = 59 + 354
    // = 413 and bottom = 32 + 266 = 298.
    CComponentImage *image = a.OnlyImage();
    ASSERT_NE(image, nullptr) << qPrintable(a.f.prompt.Texts().join(" | "));
    // 400 x 300 fitted into the medium box 400 x 266 at (36, 32), centred in it.
    EXPECT_EQ(image->GetBounds(), CRect(59, 32, 413, 298));
    EXPECT_EQ(a.Canvas()->GetSelectedComponent(), image);

    // The alt-text dialog must open with the text given on insertion, which is then changed so the
    // later checks can tell the two apart.
    ASSERT_TRUE(WhileOpen<CDlgAltText>([&] { a.app->MainFrame()->Action(CorvCommand::ReplaceAltText)->trigger(); },
                                       [&](CDlgAltText &d) {
                                           EXPECT_EQ(d.TextEdit()->text(), "Fire exit");
                                           d.TextEdit()->setText("Fire exit sign");
                                           d.accept();
                                       }));
    ASSERT_TRUE(WhileOpen<CDlgKeywords>([&] { a.app->MainFrame()->Action(CorvCommand::Keywords)->trigger(); },
                                        [&](CDlgKeywords &d) {
                                            d.TextEdit()->setText("exit, door");
                                            d.accept();
                                        }));

    // Replace from the picture's own menu, with the large preset.
    auto *window = dynamic_cast<CWndImage *>(image->GetComponentWindow());
    ASSERT_NE(window, nullptr);
    // Kept so the expected bounds after replacement can be computed from the picture's old
    // rectangle.
    const CRect before = image->GetBounds();
    ASSERT_TRUE(WhileOpen<CDlgUpdateImage>(
        [&] {
            std::unique_ptr<QMenu> menu = window->BuildContextMenu();
            // Every action in the picture's own context menu whose data is 32800 is triggered;
            // WhileOpen expects it to open CDlgUpdateImage.
            for (QAction *action : menu->actions())
                if (action->data().toInt() == 32800)
                    action->trigger();
        },
        [&](CDlgUpdateImage &d) {
            // The replace dialog must carry over the alt text set through ReplaceAltText.
            EXPECT_EQ(d.AltTextEdit()->text(), "Fire exit sign");
            d.PathEdit()->setText(second);
            d.SizeRadio(SizeLarge)->setChecked(true);
            d.accept();
        }));
    // The pointer is fetched again after the replacement, and ASSERT_NE stops the test if the
    // screen no longer holds a single picture.
    image = a.OnlyImage();
    ASSERT_NE(image, nullptr);
    // Expected bounds come from ComponentCommands::ReplacedPictureBounds, given the old rectangle,
    // 2 and the new picture's 600 x 400 natural size. The next checks pin the result at (5, 5).
    EXPECT_EQ(image->GetBounds(), ComponentCommands::ReplacedPictureBounds(before, 2, 600, 400));
    const CRect replaced = image->GetBounds();
    EXPECT_EQ(replaced.left, 5) << "pulled back onto the screen";
    EXPECT_EQ(replaced.top, 5);

    // A corner drag keeps the shape; the arrows move it.
    a.Canvas()->SelectComponent(image);
    // Drags the bottom-right corner to x = 455 with the left edge fixed at 5, so the width becomes
    // 450. Keeping the 600 x 400 shape of 1.5 then gives a height near 300, whatever y the drag
    // ends at.
    a.Drag(QPoint(replaced.right, replaced.bottom), QPoint(455, 300));
    const CRect resized = image->GetBounds();
    EXPECT_EQ(resized.left, 5);
    EXPECT_EQ(resized.top, 5);
    EXPECT_EQ(resized.Width(), 450);
    EXPECT_NEAR(double(resized.Width()) / resized.Height(), 1.5, 0.01);
    // The view's window is made active before the arrow keys are sent to the page.
    QApplication::setActiveWindow(a.View()->window());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(a.Page(), Qt::Key_Right);
    QTest::keyClick(a.Page(), Qt::Key_Down);
    const CRect placed = image->GetBounds();
    // Three Right presses and one Down move the picture 3 pixels right and 1 down, with its size
    // unchanged.
    EXPECT_EQ(placed, CRect(resized.left + 3, resized.top + 1, resized.right + 3, resized.bottom + 1));
    a.Canvas()->grab().save(QStringLiteral(CORV_BUILD_TEST_DIR "/screenshots/image-window-on-canvas.png"));

    // Save, reopen and return to the Edit view; every property set above must come back from the
    // file.
    ASSERT_TRUE(a.app->OnFileSave()) << qPrintable(a.f.prompt.Texts().join(" | "));
    ASSERT_TRUE(a.app->OpenDocumentFile(a.project)) << qPrintable(a.f.prompt.Texts().join(" | "));
    a.app->OnViewEdit();
    QApplication::processEvents();
    image = a.OnlyImage();
    ASSERT_NE(image, nullptr) << qPrintable(a.f.prompt.Texts().join(" | "));
    EXPECT_EQ(image->GetBounds(), placed);
    EXPECT_EQ(image->GetAltText(), "Fire exit sign");
    EXPECT_EQ(image->GetKeywords(), "exit, door");
    EXPECT_EQ(image->GetNaturalWidth(), 600);
    EXPECT_EQ(image->GetNaturalHeight(), 400);

    // Earlier prompts are cleared so a publishing failure reports only its own messages.
    a.f.prompt.Clear();
    a.app->Document()->MutableSettings().WarnInteractTooLow = 0;
    a.app->OnViewPublish();
    QTest::mouseClick(a.app->PublishView()->Button(CPublishFrmVw::Standalone), Qt::LeftButton);
    // The Standalone button publishes into a folder named after the project, next to it.
    const QString standalone = a.f.tree / "p/Demo Published files/Standalone";
    ASSERT_TRUE(QFileInfo::exists(standalone + "/index.htm")) << qPrintable(a.f.prompt.Texts().join(" | "));

    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    // The checker is given the published folder, the expected alt text, the expected width and
    // height, and a path for its screenshot.
    check.start("python3", {QStringLiteral(CORV_SOURCE_DIR "/tests/app/ui/check_published_picture.py"), standalone,
                            "Fire exit sign", QString::number(placed.Width()), QString::number(placed.Height()),
                            QStringLiteral(CORV_BUILD_TEST_DIR "/published-courses/picture-with-alt-text.png")});
    // Waits up to two minutes for the checker.
    ASSERT_TRUE(check.waitForFinished(120000));
    const QString output = QString::fromUtf8(check.readAll());
    // Exit code 77 from the checker turns the test into a skip that carries the checker's output,
    // instead of a failure.
    if (check.exitCode() == 77)
        GTEST_SKIP() << qPrintable(output);
    EXPECT_EQ(check.exitCode(), 0) << qPrintable(output);
}

// The visible bar button of a command, null when no shown bar holds it.
QToolButton *BarButton(CMainFrame &frame, int id)
{
    // Only toolbars currently shown are searched. The result is null when no shown bar holds the
    // action, or when its widget is not a QToolButton.
    QAction *action = frame.Action(id);
    for (QToolBar *bar : frame.findChildren<QToolBar *>())
        if (bar->isVisible() && bar->actions().contains(action))
            return qobject_cast<QToolButton *>(bar->widgetForAction(action));
    return nullptr;
}

// Guards a picture made a link, as the author does it: with the picture selected, Add link is offered in the
// Tools menu and on the bar; the dialog links the picture to a screen, opens again on that link, and the web
// address chosen next is what the picture keeps through a save and a reopening, and what the learner's page
// links the picture to.
TEST(PicturesPublished, APictureMadeALinkIsSavedReopenedAndPublishedAsALink)
{
    PictureApp a;
    const QString path = SavePicture(a.f.tree, "pics/exit.png", 400, 300, QColor(0, 140, 60));
    CMainFrame &frame = *a.app->MainFrame();
    QAction *menu = frame.Action(CorvCommand::ToolsAddLink);
    ASSERT_NE(menu, nullptr);
    // Command states are refreshed explicitly before each enabled check: here with nothing
    // selected, and again after the picture is added and selected.
    frame.UpdateCommandStates();
    EXPECT_FALSE(menu->isEnabled()) << "nothing selected, nothing to link";
    ASSERT_TRUE(WhileOpen<CDlgInsertImage>([&] { frame.Action(CorvCommand::AddGraphicFromFile)->trigger(); },
                                           [&](CDlgInsertImage &d) {
                                               d.PathEdit()->setText(path);
                                               d.AltTextEdit()->setText("Fire exit");
                                               d.accept();
                                           }));
    CComponentImage *image = a.OnlyImage();
    ASSERT_NE(image, nullptr) << qPrintable(a.f.prompt.Texts().join(" | "));
    ASSERT_EQ(a.Canvas()->GetSelectedComponent(), image);
    frame.UpdateCommandStates();
    EXPECT_TRUE(menu->isEnabled()) << "Tools > Add link greyed with a picture selected";
    QToolButton *button = BarButton(frame, CorvCommand::AddLink);
    ASSERT_NE(button, nullptr) << "the bar shows no Add link button";
    EXPECT_TRUE(button->isEnabled()) << "the bar's Add link greyed with a picture selected";
    // The id of the second screen, "Exit Routes", which the screen link must point to.
    const int exitRoutes = a.app->Document()->MainScreens()[1]->GetId();

    // From the bar: the second screen, in a popup of a size of its own.
    ASSERT_TRUE(WhileOpen<CDlgAddLink>([&] { QTest::mouseClick(button, Qt::LeftButton); }, [&](CDlgAddLink &d) {
        // A new link dialog is expected to open on a screen link shown as a popup; the custom size
        // 600 x 400 is then chosen.
        EXPECT_TRUE(d.ScreenRadio()->isChecked());
        EXPECT_TRUE(d.PopupCheck()->isChecked());
        d.ScreenCombo()->setCurrentIndex(d.ScreenCombo()->findData(exitRoutes));
        d.CustomRadio()->click();
        d.WidthSpin()->setValue(600);
        d.HeightSpin()->setValue(400);
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }));
    ASSERT_TRUE(image->IsLinked());
    // The whole link is compared against a CURLLink built with the expected screen id and the 400
    // x 600 size values.
    EXPECT_EQ(image->GetLink(), CURLLink({}, -1, -1, 1, exitRoutes, {}, 1, 0, 0, 400, 600));
    // Adding a link must mark the document modified, or the save below might not write it.
    EXPECT_TRUE(a.app->Document()->IsModified());

    // From the menu: the dialog shows that link; the author makes it a web address.
    const QString address = QStringLiteral("https://example.org/fire-exits?floor=2&wing=east");
    ASSERT_TRUE(WhileOpen<CDlgAddLink>([&] { menu->trigger(); }, [&](CDlgAddLink &d) {
        EXPECT_TRUE(d.ScreenRadio()->isChecked());
        EXPECT_EQ(d.ScreenCombo()->currentData().toInt(), exitRoutes);
        EXPECT_TRUE(d.CustomRadio()->isChecked());
        EXPECT_EQ(d.WidthSpin()->value(), 600);
        EXPECT_EQ(d.HeightSpin()->value(), 400);
        EXPECT_TRUE(d.OkButton()->isEnabled());
        d.UrlRadio()->click();
        // With the web-address choice and an empty address, OK is expected to be disabled until
        // the address is typed.
        EXPECT_FALSE(d.OkButton()->isEnabled());
        QTest::keyClicks(d.AddressEdit(), address);
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }));
    EXPECT_EQ(image->GetLink().IsScreenLink(), 0);
    EXPECT_EQ(image->GetLink().GetUrl(), address);
    // Opened again and cancelled: the web address is shown, and nothing changes.
    ASSERT_TRUE(WhileOpen<CDlgAddLink>([&] { menu->trigger(); }, [&](CDlgAddLink &d) {
        EXPECT_TRUE(d.UrlRadio()->isChecked());
        EXPECT_EQ(d.AddressEdit()->text(), address);
        d.reject();
    }));
    // Cancelling must leave the web address exactly as it was.
    EXPECT_EQ(image->GetLink().GetUrl(), address);

    ASSERT_TRUE(a.app->OnFileSave()) << qPrintable(a.f.prompt.Texts().join(" | "));
    ASSERT_TRUE(a.app->OpenDocumentFile(a.project)) << qPrintable(a.f.prompt.Texts().join(" | "));
    a.app->OnViewEdit();
    QApplication::processEvents();
    image = a.OnlyImage();
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->IsLinked()) << "the link is lost by a save and a reopening";
    EXPECT_EQ(image->GetLink().IsScreenLink(), 0);
    EXPECT_EQ(image->GetLink().GetUrl(), address);

    a.f.prompt.Clear();
    a.app->OnViewPublish();
    QTest::mouseClick(a.app->PublishView()->Button(CPublishFrmVw::Standalone), Qt::LeftButton);
    // The same checker as the first test, given the alt text, the picture's current size and, as a
    // last argument, the address the picture must link to.
    const QString standalone = a.f.tree / "p/Demo Published files/Standalone";
    ASSERT_TRUE(QFileInfo::exists(standalone + "/index.htm")) << qPrintable(a.f.prompt.Texts().join(" | "));
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start("python3", {QStringLiteral(CORV_SOURCE_DIR "/tests/app/ui/check_published_picture.py"), standalone,
                            "Fire exit", QString::number(image->GetBounds().Width()),
                            QString::number(image->GetBounds().Height()),
                            QStringLiteral(CORV_BUILD_TEST_DIR "/published-courses/picture-as-link.png"), address});
    ASSERT_TRUE(check.waitForFinished(120000));
    const QString output = QString::fromUtf8(check.readAll());
    if (check.exitCode() == 77)
        GTEST_SKIP() << qPrintable(output);
    EXPECT_EQ(check.exitCode(), 0) << qPrintable(output);
}

// Guards the Settings window's Graphics "Set..." button: it opens "Set priorities" over the course's two
// category lists, and what the author chose there is the course's order after OK.
TEST(PicturesPublished, TheGraphicsPageSetsCategoryPrioritiesThroughTheDialog)
{
    AppFixture f;
    std::unique_ptr<CCorvessaApp> app = f.Start();
    CCorvessaDoc *doc = app->Document();
    // Prioritising is switched on and both lists are seeded before the page reads the document
    // through RefreshFromDocument.
    doc->MutableSettings().UsePrioritiseGraphicsCategories = 1;
    doc->MutableSettings().GraphicsCategories = {"Nature", "Architecture", "People"};
    doc->MutableSettings().PriorityCategories = {"Transportation"};
    CSettingsFrmVw *settings = app->SettingsView();
    settings->ShowCategoryPage(CSettingsFrmVw::Graphics);
    auto *page = dynamic_cast<CChildDlgGraphics *>(settings->Page(CSettingsFrmVw::Graphics));
    ASSERT_NE(page, nullptr);
    page->RefreshFromDocument();
    ASSERT_TRUE(WhileOpen<CDlgSetCategoriesPriority>([&] { page->SetCategories()->click(); },
                                                     [&](CDlgSetCategoriesPriority &d) {
                                                         // The available list is expected to start with
                                                         // Architecture, so row 2 of Architecture, Nature and
                                                         // People is People. Adding People and moving it up
                                                         // puts it ahead of Transportation.
                                                         EXPECT_EQ(d.AvailableList()->item(0)->text(), "Architecture");
                                                         d.AvailableList()->setCurrentRow(2); // People
                                                         d.AddButton()->click();
                                                         d.MoveUpButton()->click();
                                                         d.accept();
                                                     }));
    // After OK, the priority list is People then Transportation, and People has left the graphics
    // list, which keeps Architecture and Nature.
    EXPECT_EQ(doc->Settings().PriorityCategories, (QStringList{"People", "Transportation"}));
    EXPECT_EQ(doc->Settings().GraphicsCategories, (QStringList{"Architecture", "Nature"}));
}

// Guards a damaged picture chosen in the Add graphic dialog of the Insert menu: OK names the file and says in
// words why it cannot be used, the dialog stays open and the screen gains nothing.
TEST(PicturesPublished, ADamagedPictureIsRefusedWithItsNameAndReason)
{
    PictureApp a;
    const QString good = SavePicture(a.f.tree, "pics/exit.png", 400, 300, QColor(0, 140, 60));
    // The good PNG is read whole so truncated copies can be written from its bytes.
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    // Two cuts are tried: half of the file, and only its first 40 bytes. Each is written to its
    // own file name, and the assertions name the cut on failure.
    for (const int cut : {int(bytes.size() / 2), 40}) {
        const QString bad = a.f.tree / QString("pics/cut%1.png").arg(cut);
        QFile out(bad);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.left(cut));
        out.close();
        a.f.prompt.Clear();
        // The prompt's record is cleared for each cut and given CPrompt::ok as its fallback, so
        // Texts() holds only this attempt's messages.
        a.f.prompt.SetFallback(CPrompt::ok);
        bool stayedOpen = false;
        ASSERT_TRUE(WhileOpen<CDlgInsertImage>([&] { a.app->MainFrame()->Action(CorvCommand::AddGraphicFromFile)->trigger(); },
                                               [&](CDlgInsertImage &d) {
                                                   d.PathEdit()->setText(bad);
                                                   // The dialog's visibility is read right after OK,
                                                   // before it is rejected to close it.
                                                   ClickOk(&d);
                                                   stayedOpen = d.isVisible();
                                                   d.reject();
                                               }));
        EXPECT_TRUE(stayedOpen) << cut;
        // Exactly one message is expected, naming the full path of the file and the reason it was
        // refused.
        EXPECT_EQ(a.f.prompt.Texts(),
                  QStringList{"The picture \"" + bad
                              + "\" could not be read.\nThe file ends before the picture does: it may be damaged or "
                                "cut short."})
            << cut;
        // The refused picture must not have been added to the first screen.
        EXPECT_EQ(a.app->Document()->MainScreens()[0]->GetComponentCount(), 0);
    }
}
