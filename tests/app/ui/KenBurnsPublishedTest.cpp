/*
 * Drives the pan-and-zoom editor end to end. It puts a 600 x 400 picture on the first screen,
 * opens the editor from the picture's context menu and lays out a three-marker automated pan. It
 * then checks the values the picture keeps after a save and a reopen, and the move sequence in the
 * published script, and hands the published frames to a Python check. WithEditor polls for the
 * modal editor because the command that opens it blocks; DragMarker and DragInPicture send the
 * mouse press, move and release that the editor reacts to.
 */
#include "AppFixture.h"

#include "app/CommandIds.h"
#include "app/ui/PublishFrmVw.h"
#include "dialogs/ui/DlgKenBurnsEffect.h"
#include "dialogs/ui/KBImageWnd.h"
#include "document/CorvessaDoc.h"
#include "editor/ui/ComponentWindows.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/ScrollViewEx.h"
#include "model/ComponentFactory.h"
#include "model/ComponentImage.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "WidgetDriving.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QRadioButton>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString WritePhoto(const QString &path, int width, int height)
{
    // A gradient with white slanted stripes every 60 px gives the picture detail; for 600 x 400
    // that is ten stripes, each slanting 200 px to the right.
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(20, 70, 140));
    gradient.setColorAt(1, QColor(240, 210, 130));
    p.fillRect(picture.rect(), gradient);
    p.setPen(QPen(Qt::white, 6));
    for (int x = 0; x < width; x += 60)
        p.drawLine(x, 0, x + height / 2, height);
    // The painter is ended before the save, so the picture is saved with all its drawing done.
    p.end();
    // The parent folder is made first because QImage::save does not create folders; a failed save
    // is only an EXPECT, and the path is still returned.
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(picture.save(path));
    return path;
}

// Acts on the pan-and-zoom editor once the command has opened it.
bool WithEditor(const std::function<void()> &open, const std::function<void(CDlgKenBurnsEffect &)> &act)
{
    bool acted = false;
    // The timer fires inside the modal loop that open() enters. It polls every 10 ms until the
    // active modal widget is the editor, and stops before act() so act() runs only once.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<CDlgKenBurnsEffect *>(QApplication::activeModalWidget())) {
            poll.stop();
            acted = true;
            act(*dialog);
            // Rejecting a dialog that act() left open lets open() return; when open() never shows
            // the editor, the result stays false.
            if (dialog->isVisible())
                dialog->reject();
        }
    });
    poll.start(10);
    open();
    return acted;
}

void DragMarker(CKBImageWnd &picture, int i, const QPoint &to)
{
    CWndPanMarker *marker = picture.Marker(i);
    ASSERT_NE(marker, nullptr);
    // The press at (14, 14) is in the marker's own coordinates, while to is in the picture
    // window's coordinates and is mapped into the marker's.
    QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(14, 14));
    QTest::mouseMove(marker, marker->mapFromParent(to));
    QTest::mouseRelease(marker, Qt::LeftButton, {}, marker->mapFromParent(to));
}

void DragInPicture(CKBImageWnd &picture, const QPoint &from, const QPoint &to)
{
    QTest::mousePress(&picture, Qt::LeftButton, {}, from);
    QTest::mouseMove(&picture, to);
    QTest::mouseRelease(&picture, Qt::LeftButton, {}, to);
}

} // namespace

// Guards the whole path of a pan laid out by the author: the picture's context menu opens the editor, the
// author picks an automated pan of three markers, drags the marquee and the markers, and OKs; the picture
// keeps the path through a save and a reopen, and the published screen moves the picture along it.
TEST(KenBurnsPublished, PanLaidOutInTheEditorIsSavedAndAnimatesWhenPublished)
{
    AppFixture f;
    f.CopyBuiltProgramData();
    const QString project =
        f.WriteProject("p/Demo.kvx", {{"1", "Welcome", pt_document}, {"2", "Exit Routes", pt_document}}, "Dunes");
    std::unique_ptr<CCorvessaApp> app = f.Start();
    ASSERT_TRUE(app->OpenDocumentFile(project)) << qPrintable(f.prompt.Texts().join(" | "));
    f.prompt.SetFallback(CPrompt::yes);
    CCorvessaDoc *doc = app->Document();
    doc->MutableSettings().WarnInteractTooLow = 0;
    doc->MutableSettings().CreateZip = 0;
    doc->MutableSettings().LmsOpensNewWindow = 0;
    const QString photo = WritePhoto(f.tree / "pictures/dunes.png", 600, 400);

    app->OnViewEdit();
    CEditFrmVw *edit = app->EditView();
    CScrollViewEx *canvas = edit->Canvas();
    CCorvPage *screen = doc->MainScreens()[0].get();
    edit->MakeCurrentScreen(screen);
    auto made = CComponentFactory::CreateComponent(ct_image, canvas);
    // 300 x 200 bounds keep the photo's 3:2 shape; in the editor that width is shown as 480 px, so
    // the saved scale is 300 / 480 = 0.625.
    made->SetBounds(CRect(100, 100, 400, 300), true);
    auto *image = static_cast<CComponentImage *>(made.get());
    image->SetImageFile(photo, doc->GetContext());
    ASSERT_TRUE(screen->AddComponent(std::move(made)).Ok());
    screen->ShowOnCanvas(*canvas);
    auto *window = dynamic_cast<CCanvasComponentWindow *>(image->GetComponentWindow());
    ASSERT_NE(window, nullptr);

    std::array<CRect, 3> keyFrames;
    CRect start;
    const bool acted = WithEditor(
        [&] {
            std::unique_ptr<QMenu> menu = window->BuildContextMenu();
            ASSERT_NE(menu, nullptr);
            QAction *command = nullptr;
            for (QAction *action : menu->actions())
                if (action->data().toInt() == CorvCommand::KenBurnsEffect)
                    command = action;
            ASSERT_NE(command, nullptr);
            command->trigger();
        },
        [&](CDlgKenBurnsEffect &d) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d, kPatienceMs));
            QApplication::setActiveWindow(&d);
            CKBImageWnd &picture = *d.PictureWindow();
            EXPECT_EQ(picture.ImageRect(), CRect(10, 0, 490, 320));
            for (QRadioButton *radio : {d.EffectButton(KenBurns::effectPan), d.PanModeButton(KenBurns::panAutomated)})
                QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));

            // The marquee: a corner dragged (the shape follows the picture), then the whole moved.
            EXPECT_EQ(picture.GetPartRect(), CRect(20, 10, 212, 138));
            // Dragging the corner 40 px right makes the marquee 232 wide; its shape follows the
            // picture, so it is 155 high: (20, 10, 252, 165). Moving it by (10, 5) then gives (30,
            // 15, 262, 170).
            DragInPicture(picture, QPoint(211, 137), QPoint(251, 137));
            DragInPicture(picture, QPoint(100, 60), QPoint(110, 65));
            EXPECT_EQ(picture.GetPartRect(), CRect(30, 15, 262, 170));

            QComboBox *count = d.MarkerCountList();
            count->setFocus();
            // Two Down presses pick the marker count that the reopened project must show as 3.
            QTest::keyClick(count, Qt::Key_Down);
            QTest::keyClick(count, Qt::Key_Down);
            for (auto [box, text] : {std::pair{d.TimeToEachMarkerBox(), "2"}, std::pair{d.WaitAtEachMarkerBox(), "1.5"}}) {
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, text);
                // Tab leaves the box so its value is taken and the total is worked out again.
                QTest::keyClick(box, Qt::Key_Tab);
            }
            // Three moves of 2 s and two waits of 1.5 s between them make 3 x 2 + 2 x 1.5 = 9.
            EXPECT_EQ(d.TimeToCompleteBox()->text(), QStringLiteral("9"));

            DragMarker(picture, 0, QPoint(150, 100));
            DragMarker(picture, 1, QPoint(300, 150));
            DragMarker(picture, 2, QPoint(350, 220));
            for (int i = 0; i < 3; ++i) {
                CRect r = picture.Marker(i)->MarkerRect();
                // Editor rectangles sit 10 px right of the picture (ImageRect starts at x = 10);
                // removing that offset gives the picture coordinates the component saves.
                r.OffsetRect(-10, 0);
                keyFrames[size_t(i)] = r;
            }
            EXPECT_EQ(keyFrames[0], CRect(126, 86, 155, 133));
            start = picture.GetPartRect();
            start.OffsetRect(-10, 0);

            const QString shots = QStringLiteral(CORV_BUILD_TEST_DIR "/screenshots");
            QDir().mkpath(shots);
            d.grab().save(shots + "/ken-burns-editor.png");
            // OK closes the editor itself, so WithEditor has nothing to reject.
            QTest::mouseClick(d.OkButton(), Qt::LeftButton);
        });
    ASSERT_TRUE(acted) << "the editor did not open";

    EXPECT_EQ(image->GetAnimationEffect(), CComponentImage::effectPan);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(app->OnFileSave()) << qPrintable(f.prompt.Texts().join(" | "));
    ASSERT_TRUE(app->OpenDocumentFile(project)) << qPrintable(f.prompt.Texts().join(" | "));
    // Opening the file again replaces the document, so the pointer taken before the save is read
    // again.
    doc = app->Document();
    std::vector<CComponentBase *> images;
    ASSERT_EQ(doc->MainScreens()[0]->GetComponentsOfType(ct_image, images), 1);
    const auto &saved = static_cast<CComponentImage *>(images[0])->GetValues();
    EXPECT_EQ(saved.m_effect, CComponentImage::effectPan);
    EXPECT_EQ(saved.m_panningMode, 2);
    EXPECT_EQ(saved.m_markerCount, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(saved.m_markers[size_t(i)], keyFrames[size_t(i)]) << i;
    EXPECT_EQ(saved.m_marquee, start);
    EXPECT_FLOAT_EQ(saved.m_scale, 300.0f / 480.0f);
    EXPECT_FLOAT_EQ(saved.m_timeToEachMarker, 2.0f);
    EXPECT_FLOAT_EQ(saved.m_waitAtEachMarker, 1.5f);
    EXPECT_FLOAT_EQ(saved.m_timeToComplete, 9.0f);
    EXPECT_EQ(saved.m_ownCoordinates, 0);

    // Earlier prompts are cleared so the filter below sees only what publishing reports.
    f.prompt.Clear();
    app->OnViewPublish();
    QTest::mouseClick(app->PublishView()->Button(CPublishFrmVw::Standalone), Qt::LeftButton);
    const QString published = f.tree / "p/Demo Published files/Standalone";
    // Any publish message that starts with Fail or contains could not, cannot or missing, in any
    // case, fails the test.
    EXPECT_EQ(f.prompt.Texts().filter(QRegularExpression("^Fail|could not|cannot|missing",
                                                         QRegularExpression::CaseInsensitiveOption)),
              QStringList());
    QString script;
    // Every .js and .htm file under content is read recursively, and the last one calling the move
    // function is kept.
    for (QDirIterator it(published + "/content", {"*.js", "*.htm"}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(file.readAll());
            if (text.contains("kvx.KB('move'"))
                script = text;
        }
    }
    ASSERT_FALSE(script.isEmpty()) << "no published screen pans its picture";
    // Each marker entry is [x,y,2] and a 1.5 wait comes between entries, matching the times typed
    // in the editor.
    EXPECT_TRUE(script.contains(QRegularExpression("'seq':\\[\\[\\d+,\\d+,2\\],1.5,\\[\\d+,\\d+,2\\],1.5,\\[\\d+,\\d+,2\\]\\]")))
        << qPrintable(script.left(2000));

    QProcess check;
    // Merged channels put the script's errors into the output shown on failure.
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start("python3", {QStringLiteral(CORV_SOURCE_DIR "/tests/app/ui/check_published_pan.py"), published,
                            QStringLiteral(CORV_BUILD_TEST_DIR "/published-courses/ken-burns-pan.png")});
    ASSERT_TRUE(check.waitForFinished(120000));
    const QString output = QString::fromUtf8(check.readAll());
    // Exit code 77 is treated as a skip, with the script's output as the reason; any other
    // non-zero code fails the test.
    if (check.exitCode() == 77)
        GTEST_SKIP() << qPrintable(output);
    EXPECT_EQ(check.exitCode(), 0) << qPrintable(output);
}
