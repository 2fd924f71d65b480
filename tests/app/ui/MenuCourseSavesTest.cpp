// A menu course over sessions of the running program: what each save leaves in the project's folder.
#include "AppFixture.h"
#include "OutlineDriving.h"

#include "app/ui/MainFrame.h"
#include "app/ui/PublishFrmVw.h"
#include "document/ComponentInsertion.h"
#include "document/CorvessaDoc.h"
#include "document/EditorHooks.h"
#include "editor/MediaEditCommands.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/PropertySheetView.h"
#include "model/ComponentTopicButton.h"
#include "model/CorvPage.h"
#include "support/ImageLook.h"
#include "support/ProjectFolderFiles.h"

#include <QApplication>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using ProjectFolderFiles::Differences;
using ProjectFolderFiles::Lines;
using ProjectFolderFiles::SavedFile;
using ProjectFolderFiles::WrittenAgain;

std::vector<CComponentTopicButton *> Buttons(CCorvessaDoc &doc)
{
    std::vector<CComponentTopicButton *> buttons;
    for (const auto &screen : doc.MainScreens())
        for (const auto &component : screen->GetComponentList())
            if (auto *button = dynamic_cast<CComponentTopicButton *>(component.get()))
                buttons.push_back(button);
    return buttons;
}

// Starts the program on the project, its main window active and showing the Edit window, as an author opens it.
std::unique_ptr<CCorvessaApp> OpenInEditWindow(AppFixture &f, const QString &path)
{
    auto app = f.Start({"corvessa", path});
    CMainFrame *frame = app->MainFrame();
    frame->show();
    frame->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
    app->OnViewEdit();
    QApplication::processEvents();
    return app;
}

} // namespace

// Guards a menu course against saves that add a file for each topic button: the program lays the menu out again
// whenever it opens the project, and a button laid out again keeps the render it was read with as its picture,
// so that a save writes nothing for it. Four sessions of the program as an author has them: open the project,
// add a picture to a content screen (from the second session on), Ctrl+S, quit. The first session gives the
// buttons their library pictures; from then on a save adds the new screen picture's two files and nothing else,
// and writes no file of the project again.
TEST(MenuCourseSaves, ASaveAddsOnlyThePictureTheAuthorAdded)
{
    AppFixture f;
    // The graphics library's pictures, which the buttons take.
    f.CopyBuiltProgramData();
    // Two topics whose titles the library has pictures for; the program lays the menu out when it opens the
    // project, each button with the library's picture for its title.
    const QString path = f.WriteMenuProject("menu/Menu.kvx", {{"Apple harvest", "Orchards"}, {"A bright idea", "Lamps"}});
    const QString folder = f.tree / "menu/Menu";
    QMap<QString, SavedFile> last;
    for (int session = 1; session <= 4; ++session) {
        SCOPED_TRACE(session);
        auto app = OpenInEditWindow(f, path);
        CMainFrame *frame = app->MainFrame();
        CCorvessaDoc &doc = *app->Document();
        const auto buttons = Buttons(doc);
        ASSERT_EQ(buttons.size(), 2u);
        for (const CComponentTopicButton *button : buttons)
            EXPECT_TRUE(button->GetPicture().IsValid()) << button->GetTitle().toStdString() << " has no picture";
        QStringList expected;
        if (session > 1) {
            QImage sign(120, 80, QImage::Format_RGB32);
            sign.fill(QColor::fromHsv(session * 70, 200, 200));
            const QString name = QStringLiteral("sign%1.png").arg(session);
            const QString picture = f.tree / ("pictures/" + name);
            f.tree.MakeFolder("pictures");
            ASSERT_TRUE(sign.save(picture));
            CCorvPage *screen = nullptr;
            for (const auto &s : doc.MainScreens())
                if (s->GetTitle() == "Lamps")
                    screen = s.get();
            ASSERT_TRUE(screen);
            CScreenHooks hooks(screen);
            CComponentInsertion insertion(doc, hooks);
            ASSERT_TRUE(insertion.InsertImage(picture, QStringLiteral("Sign"), 1, 0, 0));
            expected << name + " was added" << "Resized/" + name + " was added";
        }
        QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(doc.IsModified()) << "not saved";
        // The pictures and clips of the project (its profile beside them is written at every save).
        const QMap<QString, SavedFile> now = ProjectFolderFiles::Files(folder + "/Images");
        if (session > 1) {
            QStringList found = Differences(last, now);
            found.sort();
            expected.sort();
            EXPECT_EQ(Lines(found), Lines(expected));
            EXPECT_EQ(Lines(WrittenAgain(last, now)), "") << "written again";
        }
        last = now;
        EXPECT_EQ(Lines(f.prompt.Texts()), "");
    }
}

namespace {

// The pictures the published menu names, by button, from the options script's list.
QStringList PublishedMenuPictures(const QString &output)
{
    const QString script = QString::fromUtf8(TempTree::ReadAll(output + "/content/scripts/menu_prefs.js"));
    const QRegularExpressionMatch list = QRegularExpression("kvxPrefs.menuPictures = \\[([^\\]]*)\\];").match(script);
    QStringList names;
    for (const QRegularExpressionMatch &name : QRegularExpression("\"([^\"]*)\"").globalMatch(list.captured(1)))
        names << name.captured(1);
    return names;
}

// Publishes the open menu project of the folder standalone through the Publish window, each question answered
// yes: the pictures the published menu names, by button, as files of the course. The test fails unless the
// publish completes.
QStringList PublishStandalone(AppFixture &f, CCorvessaApp &app, const QString &folder)
{
    app.Document()->MutableSettings().WarnInteractTooLow = 0;
    f.prompt.SetFallback(CPrompt::yes);
    f.prompt.Clear();
    app.OnViewPublish();
    QTest::mouseClick(app.PublishView()->Button(CPublishFrmVw::Standalone), Qt::LeftButton);
    const QString output = f.tree / (folder + "/Menu Published files/Standalone");
    EXPECT_EQ(Lines(f.prompt.Texts()), ("Publish has completed successfully to:\n\n" + output).toStdString());
    f.prompt.Clear();
    QStringList published;
    for (const QString &picture : PublishedMenuPictures(output))
        published << output + "/content/images/" + picture;
    return published;
}

} // namespace

// Guards the pictures of topics that share a title: the program lays the menu out again when it opens the
// project, and each new button took the picture of the first old button of its title, so that after a reopen two
// topics titled "Alpha" both showed the first one's picture, the save wrote it over the second one's render, and
// the published menu showed it twice. Menu courses whose topics share a title (two of two and two of three, one
// renamed on the Tree page as the author does, and three of three, so written), each button with a picture of its
// own colour: after the save, a reopen and a save, each button in the editor, each render in the project and
// each picture the published menu names shows its own topic's colour.
TEST(MenuCourseSaves, TopicsOfOneTitleKeepTheirOwnPictures)
{
    struct Row {
        const char *what;
        QStringList written;
        QList<std::pair<QString, QString>> renamed; // on the Tree page, before the first save
    };
    const Row rows[] = {
        {"two topics, the second renamed as the first", {"Alpha", "Beta"}, {{"Beta", "Alpha"}}},
        {"two of three topics, the third renamed as the first", {"Alpha", "Beta", "Gamma"}, {{"Gamma", "Alpha"}}},
        {"three topics of one title", {"Alpha", "Alpha", "Alpha"}, {}},
    };
    const QColor colours[] = {QColor(40, 170, 60), QColor(200, 40, 40), QColor(40, 70, 200)};
    AppFixture f;
    f.CopyBuiltProgramData();
    int number = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const QString name = QStringLiteral("menu%1").arg(++number);
        QList<std::pair<QString, QString>> topics;
        for (const QString &title : row.written)
            topics.append({title, title + QStringLiteral(" notes %1").arg(topics.size() + 1)});
        const QString path = f.WriteMenuProject(name + "/Menu.kvx", topics);
        const qsizetype count = row.written.size();
        const auto ownColours = [&](const QStringList &files, const char *where) {
            ASSERT_EQ(files.size(), count) << where;
            for (qsizetype i = 0; i < count; ++i)
                EXPECT_TRUE(OfColour(files[i], colours[i])) << where << ": topic " << i + 1 << ", " << qPrintable(files[i]);
        };
        {
            auto app = OpenInEditWindow(f, path);
            CCorvessaDoc &doc = *app->Document();
            const auto buttons = Buttons(doc);
            ASSERT_EQ(buttons.size(), size_t(count));
            for (qsizetype i = 0; i < count; ++i) {
                QImage picture(120, 90, QImage::Format_RGB32);
                picture.fill(colours[i]);
                const QString file = f.tree.Write(QStringLiteral("%1-pictures/topic%2.png").arg(name).arg(i + 1), {});
                ASSERT_TRUE(picture.save(file, "PNG"));
                ASSERT_TRUE(MediaEditCommands::ReplaceTopicPicture(*buttons[size_t(i)], file, doc.GetContext(), f.prompt));
            }
            app->EditView()->Navigator()->setCurrentIndex(1);
            for (const auto &[from, to] : row.renamed)
                ASSERT_TRUE(RenameRow(app->EditView()->Tree(), from, to)) << qPrintable(from);
            QStringList titles, renamed = row.written;
            for (const CComponentTopicButton *button : Buttons(doc))
                titles << button->GetTitle();
            for (const auto &[from, to] : row.renamed)
                renamed[renamed.indexOf(from)] = to;
            ASSERT_EQ(titles, renamed);
            QTest::keyClick(app->MainFrame(), Qt::Key_S, Qt::ControlModifier);
            ASSERT_FALSE(doc.IsModified()) << "not saved";
        }

        auto app = OpenInEditWindow(f, path);
        CMainFrame *frame = app->MainFrame();
        CCorvessaDoc &doc = *app->Document();
        QStringList shown;
        for (const CComponentTopicButton *button : Buttons(doc))
            shown << button->GetPicturePath();
        ownColours(shown, "the buttons as opened");
        QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(doc.IsModified()) << "not saved";
        QStringList renders;
        for (qsizetype i = 0; i < count; ++i)
            renders << f.tree / QStringLiteral("%1/Menu/Images/MM/mm%2.png").arg(name).arg(i);
        ownColours(renders, "the renders in the project");

        ownColours(PublishStandalone(f, *app, name), "the pictures the published menu names");
    }
}

namespace {

// The rows of the main menu's topics on the Tree page, in outline order.
QList<QTreeWidgetItem *> TopicRows(QTreeWidget *tree)
{
    QList<QTreeWidgetItem *> rows;
    if (QTreeWidgetItem *menu = FindRow(tree, "Main menu"))
        for (int i = 0; i < menu->childCount(); ++i)
            rows << menu->child(i);
    return rows;
}

// Clicks the row and presses Delete on the Tree page, as the author deletes a screen (the prompt answers).
void DeleteRow(QTreeWidget *tree, QTreeWidgetItem *row)
{
    tree->scrollToItem(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Delete);
}

} // namespace

// Guards the pictures of topics that share a title when a topic is deleted or moved: each button laid out again
// took the next old button of its title, in order, so that the buttons of the topics after a deleted one, or of
// topics moved past each other, showed one another's pictures, and the picture of the last one was named by no
// button and written over later. A menu course of topics Alpha, Beta, Alpha, Alpha, each button given a picture
// of its own colour; a topic deleted with its screen or dragged on the Tree page, in that session or after a save
// and a reopen (the buttons' pictures then their renders), saved; opened again, changed, saved and published.
// Each button in the editor (after the change on the Tree page and as opened again), each render in the project
// and each picture the published menu names shows its own topic's colour.
TEST(MenuCourseSaves, TopicButtonsFollowTheirTopics)
{
    enum Act { deleted, draggedOntoTheMenu };
    struct Row {
        const char *what;
        Act act;
        int topic;              // 0 first
        QList<int> topicsAfter; // the topics left, as their menu shows them
    };
    const Row rows[] = {
        {"the third topic deleted", deleted, 2, {0, 1, 3}},
        {"the first topic deleted", deleted, 0, {1, 2, 3}},
        {"the first topic dragged onto the main menu", draggedOntoTheMenu, 0, {1, 2, 3, 0}},
        {"the one topic of its title deleted", deleted, 1, {0, 2, 3}},
    };
    const QStringList titles = {"Alpha", "Beta", "Alpha", "Alpha"};
    const QColor colours[] = {QColor(200, 40, 40), QColor(40, 170, 60), QColor(40, 70, 200), QColor(220, 200, 40)};
    AppFixture f;
    f.CopyBuiltProgramData();
    f.prompt.SetFallback(CPrompt::yes);
    int number = 0;
    for (const bool afterReopen : {false, true})
        for (const Row &row : rows) {
            SCOPED_TRACE(afterReopen ? "after a reopen" : "in the session that gave the pictures");
            SCOPED_TRACE(row.what);
            const QString name = QStringLiteral("follow%1").arg(++number);
            QList<std::pair<QString, QString>> topics;
            for (const QString &title : titles)
                topics.append({title, title + QStringLiteral(" notes %1").arg(topics.size() + 1)});
            const QString path = f.WriteMenuProject(name + "/Menu.kvx", topics);
            const auto ownColours = [&](const QList<QImage> &pictures, const char *where) {
                ASSERT_EQ(pictures.size(), row.topicsAfter.size()) << where;
                for (qsizetype i = 0; i < pictures.size(); ++i)
                    EXPECT_TRUE(OfColour(pictures[i], colours[row.topicsAfter[i]]))
                        << where << ": button " << i + 1 << " is not topic " << row.topicsAfter[i] + 1 << "'s";
            };
            const auto shownPictures = [](CCorvessaDoc &doc) {
                QList<QImage> shown;
                for (const CComponentTopicButton *button : Buttons(doc))
                    shown << button->GetDisplayImage();
                return shown;
            };
            const auto pictureFiles = [](const QStringList &paths) {
                QList<QImage> pictures;
                for (const QString &file : paths)
                    pictures << QImage(file);
                return pictures;
            };
            {
                auto app = OpenInEditWindow(f, path);
                CCorvessaDoc &doc = *app->Document();
                const auto buttons = Buttons(doc);
                ASSERT_EQ(buttons.size(), size_t(titles.size()));
                for (qsizetype i = 0; i < titles.size(); ++i) {
                    QImage picture(120, 90, QImage::Format_RGB32);
                    picture.fill(colours[i]);
                    const QString file =
                        f.tree.Write(QStringLiteral("%1-pictures/topic%2.png").arg(name).arg(i + 1), {});
                    ASSERT_TRUE(picture.save(file, "PNG"));
                    ASSERT_TRUE(
                        MediaEditCommands::ReplaceTopicPicture(*buttons[size_t(i)], file, doc.GetContext(), f.prompt));
                }
                if (afterReopen) {
                    QTest::keyClick(app->MainFrame(), Qt::Key_S, Qt::ControlModifier);
                    ASSERT_FALSE(doc.IsModified()) << "not saved";
                    app.reset();
                    app = OpenInEditWindow(f, path);
                }
                CCorvessaDoc &opened = *app->Document();
                app->EditView()->Navigator()->setCurrentIndex(1);
                QApplication::processEvents();
                CDragDropTreeCtrl *tree = app->EditView()->Tree();
                ASSERT_EQ(TopicRows(tree).size(), titles.size());
                QTreeWidgetItem *topic = TopicRows(tree)[row.topic];
                if (row.act == deleted) {
                    // Its screen first, then the topic it left empty.
                    ASSERT_EQ(topic->childCount(), 1);
                    DeleteRow(tree, topic->child(0));
                    DeleteRow(tree, TopicRows(tree)[row.topic]);
                } else {
                    ASSERT_TRUE(DragRow(tree, topic, FindRow(tree, "Main menu"), true));
                }
                QStringList shownTitles, left;
                for (QTreeWidgetItem *topicRow : TopicRows(tree))
                    shownTitles << topicRow->text(0);
                for (const int t : row.topicsAfter)
                    left << titles[t];
                ASSERT_EQ(shownTitles, left);
                ownColours(shownPictures(opened), "the buttons after the change on the Tree page");
                QTest::keyClick(app->MainFrame(), Qt::Key_S, Qt::ControlModifier);
                ASSERT_FALSE(opened.IsModified()) << "not saved";
            }

            auto app = OpenInEditWindow(f, path);
            CCorvessaDoc &doc = *app->Document();
            ownColours(shownPictures(doc), "the buttons as opened");
            // A change elsewhere: a screen of the first topic left renamed.
            app->EditView()->Navigator()->setCurrentIndex(1);
            QApplication::processEvents();
            const QString screen = titles[row.topicsAfter[0]] + QStringLiteral(" notes %1").arg(row.topicsAfter[0] + 1);
            ASSERT_TRUE(RenameRow(app->EditView()->Tree(), screen, screen + " again"));
            ASSERT_TRUE(doc.IsModified());
            QTest::keyClick(app->MainFrame(), Qt::Key_S, Qt::ControlModifier);
            ASSERT_FALSE(doc.IsModified()) << "not saved";
            QStringList renders;
            for (qsizetype i = 0; i < row.topicsAfter.size(); ++i)
                renders << f.tree / QStringLiteral("%1/Menu/Images/MM/mm%2.png").arg(name).arg(i);
            ownColours(pictureFiles(renders), "the renders in the project");

            ownColours(pictureFiles(PublishStandalone(f, *app, name)), "the pictures the published menu names");
        }
}
