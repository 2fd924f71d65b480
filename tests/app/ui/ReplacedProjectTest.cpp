// The Edit window while its project is replaced: opening another project, New, and opening again with the
// screens' pictures drawn in the navigator.
#include "AppFixture.h"

#include "app/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "app/ui/PublishFrmVw.h"
#include "document/CorvessaDoc.h"
#include "editor/ui/DragDropListCtrl.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/MediaCommandsUi.h"
#include "editor/ui/ScrollViewEx.h"
#include "model/ComponentTextbox.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/StringTable.h"
#include "support/AsCommand.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A course of screens, each with a text box naming it, on a background of its own.
QString WriteCourse(AppFixture &f, const QString &relative, const QString &name, int screens, uint32_t bgColor,
                    int customBackground)
{
    CCorvContext context;
    context.prompt = &f.prompt;
    CCorvessaDoc doc(context);
    doc.OnNewDocument();
    doc.MutableSettings().BgColor = bgColor;
    doc.MutableSettings().UseCustomBackground = customBackground;
    for (int i = 1; i <= screens; ++i) {
        auto page = std::make_unique<CCorvPage>(i, QStringLiteral("%1 %2").arg(name).arg(i), "", "", 0,
                                                QString::number(i), pt_document, 0);
        auto box = std::make_unique<CComponentTextbox>(nullptr);
        box->GetRichText().ReplaceAll(QStringLiteral("Text of %1 %2").arg(name).arg(i));
        box->SetBounds(CRect(20, 20, 420, 120), false);
        EXPECT_TRUE(page->AddComponent(std::move(box)).Ok());
        doc.AddScreen(std::move(page));
    }
    const QString path = f.tree / relative;
    f.tree.MakeFolder(QFileInfo(path).path().mid(f.tree.Path().size() + 1));
    EXPECT_TRUE(AsCommand::Save(doc, path)) << qPrintable(f.prompt.Texts().join(" | "));
    return path;
}

int DrawnThumbnails(CEditFrmVw &edit)
{
    const CThumbStrip &strip = edit.Controller().Thumbs();
    int drawn = 0;
    for (int i = 0; i < strip.GetItemCount(); ++i)
        drawn += strip.IsImageDrawn(strip.GetItem(i).image) ? 1 : 0;
    return drawn;
}

// What the Edit window draws while the read of a project runs the event loop (its progress window shows): each
// thumbnail's picture and tip, as the list asks for them when it paints and when the pointer rests on it, and
// the large pictures that the topic buttons of a menu screen paint.
struct DrawnWhileReading : QObject {
    CEditFrmVw &edit;
    int looks = 0;

    explicit DrawnWhileReading(CEditFrmVw &view) : edit(view) { qApp->installEventFilter(this); }
    ~DrawnWhileReading() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QProgressDialog *>(object))
            Look();
        return false;
    }
    void Look()
    {
        ++looks;
        const QAbstractItemModel *thumbnails = edit.ThumbnailList()->model();
        for (int row = 0; row < thumbnails->rowCount(); ++row) {
            (void)thumbnails->index(row, 0).data(Qt::DecorationRole);
            (void)thumbnails->index(row, 0).data(Qt::ToolTipRole);
        }
        for (int picture = 0; picture < edit.Controller().Thumbs().GetImageCount(); ++picture)
            (void)MediaCommandsUi::ListPictureSource()(picture);
        (void)edit.grab();
    }
};

} // namespace

// Guards a crash when another project is opened: the navigator's pictures of the screens were drawn again for the
// new background while the strip still named the screens the project before had freed, and what the Edit window
// draws while the read's progress window runs the event loop reached them too. The author opens a project,
// publishes it four ways, opens one on another background, makes a new one and opens the first again, the
// thumbnails shown throughout.
TEST(ReplacedProject, OpenNewAndOpenAgainWithThePicturesShown)
{
    AppFixture f;
    f.CopyBuiltProgramData(true);
    const QString first = WriteCourse(f, "a/First.kvx", "First", 12, 0x00ffffff, 0);
    const QString second = WriteCourse(f, "b/Second.kvx", "Second", 9, 0x0000c0ff, 1);
    auto app = f.Start({"corvessa", first});
    CMainFrame *frame = app->MainFrame();
    frame->resize(1200, 900);
    frame->show();
    app->OnViewEdit();
    QApplication::processEvents();
    CEditFrmVw *edit = app->EditView();
    ASSERT_GT(DrawnThumbnails(*edit), 2) << "the navigator shows the screens' pictures";
    DrawnWhileReading reading(*edit);

    app->OnViewPublish();
    f.prompt.SetFallback(CPrompt::ok);
    CPublishFrmVw *publish = app->PublishView();
    for (const CPublishFrmVw::Kind kind : {CPublishFrmVw::Standalone, CPublishFrmVw::Lan, CPublishFrmVw::Web, CPublishFrmVw::Lms})
        QTest::mouseClick(publish->Button(kind), Qt::LeftButton);
    const QString completed = CStringTable::Load(35009).section(u':', 0, 0);
    EXPECT_EQ(f.prompt.Texts().filter(completed).size(), 4) << qPrintable(f.prompt.Texts().join(" | "));
    f.prompt.Clear();
    reading.looks = 0;
    app->OnViewEdit();
    QApplication::processEvents();

    const auto expectShown = [&](const QString &title, int screens, const char *when) {
        QApplication::processEvents();
        EXPECT_EQ(edit->Controller().Thumbs().GetItemCount(), screens) << when;
        CCorvPage *current = edit->GetCurrentPage();
        ASSERT_TRUE(current) << when;
        EXPECT_EQ(current->GetTitle(), title) << when;
        EXPECT_EQ(edit->Canvas()->GetCurrentScreen(), current) << when;
        EXPECT_EQ(edit->ThumbnailList()->currentIndex().row(), 0) << when;
        EXPECT_GT(DrawnThumbnails(*edit), 2) << when;
    };

    f.dialogs.answers = {second};
    PressCommand(*frame, CorvCommand::FileOpen);
    EXPECT_EQ(app->Document()->GetPathName(), second);
    expectShown("Second 1", 9, "after the second project was opened");

    PressCommand(*frame, CorvCommand::FileNew);
    QApplication::processEvents();
    EXPECT_EQ(edit->Controller().Thumbs().GetItemCount(), 0);
    EXPECT_FALSE(edit->GetCurrentPage());

    f.dialogs.answers = {first};
    PressCommand(*frame, CorvCommand::FileOpen);
    expectShown("First 1", 12, "after the first project was opened again");
    EXPECT_EQ(reading.looks, 2) << "each read showed its progress window";
    EXPECT_TRUE(f.prompt.Texts().isEmpty()) << qPrintable(f.prompt.Texts().join(" | "));
}
