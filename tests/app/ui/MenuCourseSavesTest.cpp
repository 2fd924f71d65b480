// A menu course over sessions of the running program: what each save leaves in the project's folder.
#include "AppFixture.h"

#include "app/ui/MainFrame.h"
#include "document/ComponentInsertion.h"
#include "document/CorvessaDoc.h"
#include "document/EditorHooks.h"
#include "model/ComponentTopicButton.h"
#include "model/CorvPage.h"
#include "support/ProjectFolderFiles.h"

#include <QApplication>
#include <QImage>
#include <QMap>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using ProjectFolderFiles::Differences;
using ProjectFolderFiles::Lines;
using ProjectFolderFiles::SavedFile;
using ProjectFolderFiles::WrittenAgain;

std::vector<const CComponentTopicButton *> Buttons(const CCorvessaDoc &doc)
{
    std::vector<const CComponentTopicButton *> buttons;
    for (const auto &screen : doc.MainScreens())
        for (const auto &component : screen->GetComponentList())
            if (const auto *button = dynamic_cast<const CComponentTopicButton *>(component.get()))
                buttons.push_back(button);
    return buttons;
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
        auto app = f.Start({"corvessa", path});
        CMainFrame *frame = app->MainFrame();
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        app->OnViewEdit();
        QApplication::processEvents();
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
