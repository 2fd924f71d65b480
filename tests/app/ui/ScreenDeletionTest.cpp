// Deleting screens of a menu course through the Edit window as the program builds it: the thumbnails' and the
// outline's Delete key, the question answered Yes. The main window brings its commands up to date while the
// screen goes (the canvas tells it that its selection is gone), and reads the current outline item then.
#include "AppFixture.h"

#include "app/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "document/CorvessaDoc.h"
#include "document/DocumentObserver.h"
#include "editor/ui/DragDropListCtrl.h"
#include "editor/ui/DragDropTreeCtrl.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/ScrollViewEx.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "model/Topic.h"
#include "support/AsCommand.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

QTreeWidgetItem *Row(QTreeWidget *tree, const QString &title)
{
    const QList<QTreeWidgetItem *> rows = tree->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
    return rows.isEmpty() ? nullptr : rows.first();
}

QStringList Titles(const CCorvessaDoc &doc)
{
    QStringList titles;
    for (const auto &screen : doc.MainScreens())
        titles << screen->GetTitle();
    return titles;
}

// A saved menu course: the main menu with two topics of content screens.
QString WriteMenuCourse(AppFixture &f)
{
    CCorvContext context;
    context.prompt = &f.prompt;
    CCorvessaDoc doc(context);
    doc.OnNewDocument();
    const struct {
        const char *label, *title;
        int type;
    } screens[] = {{"1", "Main menu", pt_folder}, {"1_1", "Hazards", pt_container}, {"1_1_1", "Slips", pt_document},
                   {"1_1_2", "Trips", pt_document}, {"1_1_3", "Falls", pt_document}, {"1_2", "Fire", pt_container},
                   {"1_2_1", "Exits", pt_document}, {"1_2_2", "Alarms", pt_document}};
    int id = 0;
    for (const auto &s : screens) {
        auto screen = std::make_unique<CCorvPage>(++id, s.title, "", "", 0, s.label, s.type, -1);
        if (id == 1)
            screen->SetMenuKind(apt_multi_topic_menu);
        doc.AddScreen(std::move(screen));
    }
    doc.AddTopic(std::make_unique<CTopic>("1", "Hazards", "", "", "FALSE"));
    doc.AddTopic(std::make_unique<CTopic>("2", "Fire", "", "", "FALSE"));
    doc.MutableSettings().MenuBasedCourse = 1;
    doc.SetImportPending(0);
    f.tree.MakeFolder("courses");
    const QString path = f.tree / "courses/Safety.kvx";
    EXPECT_TRUE(AsCommand::Save(doc, path));
    return path;
}

// The menu course opened in the Edit window of the program as it starts, its window shown and active.
struct MenuCourse {
    AppFixture f;
    std::unique_ptr<CCorvessaApp> app;
    CCorvessaDoc *doc = nullptr;
    CMainFrame *frame = nullptr;
    CEditFrmVw *view = nullptr;

    MenuCourse()
    {
        const QString path = WriteMenuCourse(f);
        app = f.Start({"corvessa", path});
        doc = app->Document();
        EXPECT_EQ(doc->Settings().MenuBasedCourse, 1);
        frame = app->MainFrame();
        frame->resize(1200, 800);
        frame->show();
        PressCommand(*frame, CorvCommand::WindowEdit);
        QApplication::processEvents();
        view = app->EditView();
        QApplication::setActiveWindow(frame);
    }
};

// Watches what the windows read while a screen is deleted, in every build: when the document tells its views
// that a screen goes, and when the Edit window tells the main window that its current screen changed (the main
// window then asks whether a screen may be added at the current outline item), the outline item and the
// thumbnail the Edit window names as current must be ones its outline and thumbnails still hold, the thumbnail
// one of the current screen. Items are compared by address, never read, so a deleted one is seen without a
// memory checker.
class CurrentItemWatch : public CDocumentObserver
{
public:
    CurrentItemWatch(CCorvessaDoc &doc, CEditFrmVw &view) : m_doc(doc), m_controller(view.Controller())
    {
        m_doc.AddObserver(this);
        m_connection = QObject::connect(&view, &CEditFrmVw::CurrentPageChanged,
                                        [this] { Check("the main window brings its commands up to date"); });
    }
    ~CurrentItemWatch() override
    {
        QObject::disconnect(m_connection);
        m_doc.RemoveObserver(this);
    }
    CurrentItemWatch(const CurrentItemWatch &) = delete;
    CurrentItemWatch &operator=(const CurrentItemWatch &) = delete;

    void AboutToDeleteScreens(CCorvessaDoc &, const CCorvPage *) override { Check("the views hear a screen goes"); }

    int looks = 0;    // the moments watched
    QStringList stale; // what was named that was no longer there, and when

private:
    using Item = COutlineTree::Item;

    static bool Holds(const COutlineTree &tree, const Item *wanted, const Item *from)
    {
        for (const Item *item = from; item; item = tree.GetNextSiblingItem(item))
            if (item == wanted || Holds(tree, wanted, tree.GetChildItem(item)))
                return true;
        return false;
    }

    void Check(const char *when)
    {
        ++looks;
        const COutlineTree &tree = m_controller.GetTreeCtrl();
        const Item *item = m_controller.GetCurrentItem();
        if (item && !Holds(tree, item, tree.GetRootItem()))
            stale << QStringLiteral("%1: a deleted outline item").arg(when);
        const CThumbStrip &thumbs = m_controller.Thumbs();
        const int thumb = m_controller.GetCurrentThumbnailIndex();
        if (thumb >= thumbs.GetItemCount() ||
            (thumb >= 0 && thumbs.GetItemData(thumb) != m_controller.GetCurrentPage()))
            stale << QStringLiteral("%1: thumbnail %2, not the current screen's").arg(when).arg(thumb);
    }

    CCorvessaDoc &m_doc;
    const CEditController &m_controller;
    QMetaObject::Connection m_connection;
};

} // namespace

// Guards the outline item read after it was freed (a crash under a memory checker, reading freed memory
// otherwise): Delete on the current screen's thumbnail deleted its outline item first, and the main window,
// bringing its commands up to date while the document removed the screen, asked whether a screen could be added
// at that item. Every build sees the deleted item named then (the sanitizer build sees the read too), and checks
// what the author sees.
TEST(ScreenDeletion, CurrentScreenDeletedFromTheThumbnails)
{
    MenuCourse c;
    ASSERT_TRUE(c.view && c.view->isVisible());
    // Thumbnail 3 clicked, Delete, Yes.
    CDragDropListCtrl *thumbs = c.view->ThumbnailList();
    c.view->Navigator()->setCurrentIndex(0);
    QApplication::processEvents();
    ASSERT_GE(thumbs->model()->rowCount(), 3);
    QTest::mouseClick(thumbs->viewport(), Qt::LeftButton, {}, thumbs->visualRect(thumbs->model()->index(2, 0)).center());
    ASSERT_TRUE(c.view->GetCurrentPage());
    ASSERT_EQ(c.view->GetCurrentPage()->GetTitle(), "Trips");
    c.f.prompt.Clear();
    c.f.prompt.Script({CPrompt::yes});
    {
        CurrentItemWatch watch(*c.doc, *c.view);
        QTest::keyClick(thumbs, Qt::Key_Delete);
        EXPECT_GT(watch.looks, 0);
        EXPECT_TRUE(watch.stale.isEmpty()) << qPrintable(watch.stale.join(" | "));
    }
    ASSERT_EQ(c.f.prompt.Texts(), QStringList{"Are you sure you want to delete this screen?"});
    EXPECT_EQ(Titles(*c.doc), QStringList({"Main menu", "Hazards", "Slips", "Falls", "Fire", "Exits", "Alarms"}));
    ASSERT_TRUE(c.view->GetCurrentPage());
    EXPECT_EQ(c.view->GetCurrentPage()->GetTitle(), "Falls");
    EXPECT_EQ(c.view->Canvas()->GetCurrentScreen(), c.view->GetCurrentPage());
    // The next screen is current in the outline too: a screen may be added there.
    EXPECT_TRUE(c.frame->IsCommandEnabled(CorvCommand::NewScreen));
    EXPECT_TRUE(c.doc->IsModified());
}

// Guards the same read through the outline's Delete, which deletes by the same path: the current screen, then
// the one that became current, then the topic they left empty (the topic list follows).
TEST(ScreenDeletion, CurrentScreenAndTopicDeletedFromTheOutline)
{
    MenuCourse c;
    ASSERT_TRUE(c.view && c.view->isVisible());
    c.view->Navigator()->setCurrentIndex(1);
    QApplication::processEvents();
    CDragDropTreeCtrl *tree = c.view->Tree();
    for (const QString &title : {QStringLiteral("Exits"), QStringLiteral("Alarms"), QStringLiteral("Fire")}) {
        SCOPED_TRACE(title.toStdString());
        QTreeWidgetItem *row = Row(tree, title);
        ASSERT_TRUE(row);
        tree->scrollToItem(row);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
        ASSERT_TRUE(c.view->GetCurrentPage());
        ASSERT_EQ(c.view->GetCurrentPage()->GetTitle(), title);
        c.f.prompt.Clear();
        c.f.prompt.Script({CPrompt::yes});
        tree->setFocus();
        {
            CurrentItemWatch watch(*c.doc, *c.view);
            QTest::keyClick(tree, Qt::Key_Delete);
            EXPECT_GT(watch.looks, 0);
            EXPECT_TRUE(watch.stale.isEmpty()) << qPrintable(watch.stale.join(" | "));
        }
        EXPECT_EQ(c.f.prompt.Texts(), QStringList{"Are you sure you want to delete this screen?"});
        EXPECT_FALSE(Titles(*c.doc).contains(title));
        EXPECT_FALSE(Row(tree, title)) << "the outline still shows the deleted screen";
        ASSERT_TRUE(c.view->GetCurrentPage());
        EXPECT_EQ(c.view->Canvas()->GetCurrentScreen(), c.view->GetCurrentPage());
    }
    EXPECT_EQ(Titles(*c.doc), QStringList({"Main menu", "Hazards", "Slips", "Trips", "Falls"}));
    ASSERT_EQ(c.doc->Topics().size(), 1u);
    EXPECT_EQ(c.doc->Topics().front()->GetName(), "Hazards");
    EXPECT_TRUE(c.frame->IsCommandEnabled(CorvCommand::NewScreen));
}
