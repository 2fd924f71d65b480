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

        doc.MutableSettings().WarnInteractTooLow = 0;
        f.prompt.SetFallback(CPrompt::yes);
        f.prompt.Clear();
        app->OnViewPublish();
        QTest::mouseClick(app->PublishView()->Button(CPublishFrmVw::Standalone), Qt::LeftButton);
        const QString output = f.tree / (name + "/Menu Published files/Standalone");
        EXPECT_EQ(Lines(f.prompt.Texts()), ("Publish has completed successfully to:\n\n" + output).toStdString());
        QStringList published;
        for (const QString &picture : PublishedMenuPictures(output))
            published << output + "/content/images/" + picture;
        ownColours(published, "the pictures the published menu names");
        f.prompt.Clear();
    }
}
