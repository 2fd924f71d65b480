// The files a menu's topic buttons leave in the project over sessions of opening it, changing it and saving it:
// the menu is laid out again whenever the project is opened or its settings change, and a button laid out again
// keeps what the button before it wrote.
#include "document/CorvessaDoc.h"
#include "document/DocumentObserver.h"
#include "editor/EditController.h"
#include "editor/MediaEditCommands.h"
#include "editor/MenuScreens.h"
#include "model/ComponentTopicButton.h"
#include "model/ComponentType.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/CorvContext.h"
#include "platform/RecordingPrompt.h"
#include "support/AsCommand.h"
#include "support/ImageLook.h"
#include "support/ProjectFolderFiles.h"
#include "support/TempTree.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using ProjectFolderFiles::Differences;
using ProjectFolderFiles::Lines;
using ProjectFolderFiles::SavedFile;
using ProjectFolderFiles::WrittenAgain;

// The Edit window's part in a session, without its widgets: its controller over the document, and the menus
// laid out again whenever the document changes as a whole (a project opened, settings applied), wired as the
// window wires them.
class EditSession : public CDocumentObserver
{
public:
    explicit EditSession(const CCorvContext &context) : doc(context)
    {
        doc.OnNewDocument();
        menus.InstallHooks();
        doc.AddObserver(this);
        edit.OnUpdate();
    }
    ~EditSession() override { doc.RemoveObserver(this); }
    EditSession(const EditSession &) = delete;
    EditSession &operator=(const EditSession &) = delete;
    void OnUpdate(CCorvessaDoc &) override { edit.OnUpdate(); }

    CCorvessaDoc doc;
    CEditController edit{doc};
    CMenuScreens menus{edit};
};

// A topic's colour: its picture is of that colour, and so is every render of it.
QColor TopicColour(int topic, int variant = 0)
{
    return QColor::fromHsv((topic * 37 + variant * 160) % 360, 200, 220);
}

// A picture of the colour, with a little shading so that it is no flat fill.
QString WritePicture(const TempTree &tree, const QString &name, QColor colour)
{
    QImage picture(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, colour.lighter(100 + (x + y) % 7).rgb());
    const QString path = tree.Write("pics/" + name, QByteArray());
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
}

CCorvPage *Menu(CCorvessaDoc &doc)
{
    for (const auto &screen : doc.MainScreens())
        if (screen->GetLabel() == "1")
            return screen.get();
    return nullptr;
}

std::vector<CComponentTopicButton *> Buttons(CCorvessaDoc &doc)
{
    std::vector<CComponentTopicButton *> buttons;
    if (CCorvPage *menu = Menu(doc))
        for (const auto &component : menu->GetComponentList())
            if (auto *button = dynamic_cast<CComponentTopicButton *>(component.get()))
                buttons.push_back(button);
    return buttons;
}

// Adds topics first to last after those the menu has, each a container with one screen, and lays the menu out.
void AddTopics(CCorvessaDoc &doc, int first, int last)
{
    for (int topic = first; topic <= last; ++topic) {
        const QString label = QStringLiteral("1_%1").arg(topic);
        const QString title = QStringLiteral("Topic %1").arg(topic);
        for (const auto &[screenLabel, screenTitle, type] :
             {std::tuple{label, title, int(pt_container)}, std::tuple{label + "_1", title + " notes", int(pt_document)}})
            doc.AddScreen(std::make_unique<CCorvPage>(doc.TakeNextScreenNumber(), screenTitle, "", "", 0, screenLabel,
                                                      type, 0),
                          nullptr, false, false);
    }
    doc.UpdateAllViews();
}

} // namespace

// Guards a menu course against saves that add a file for each topic button: a button laid out again (at every
// reopen, and whenever the settings change) takes the picture of the button before it, which after a reopen is
// that button's render; it keeps the render as its picture and what was written of it, so that a save writes
// nothing for it unless its picture or the menu's layout changed. A menu course over sessions of open, change and
// two saves: two topics in boxes; reopened with nothing of the menu changed; laid out as a list; reopened again;
// nine topics (a list whatever the setting); a button's picture replaced; and reopened once more. The first save
// of each session adds or changes only the files its change brings, the second nothing, and neither writes a file
// again that is there with those bytes; each button's render shows its topic's current picture.
TEST(MenuButtonFiles, ASaveAddsNoFileForAButtonLaidOutAgain)
{
    TempTree tree;
    CRecordingPrompt prompt;
    CCorvContext context;
    context.prompt = &prompt;
    context.programFolder = tree.MakeFolder("program");
    context.graphicsLibraryRoot = tree.MakeFolder("library") + u'/';
    const QString path = tree / "Course.kvx";
    const QString folder = tree / "Course";
    // The colour each topic's button shows, by topic number from 1.
    std::vector<QColor> colours(10);

    const auto givePictures = [&](CCorvessaDoc &doc, int first, int last, int variant) {
        const auto buttons = Buttons(doc);
        ASSERT_GE(int(buttons.size()), last);
        for (int topic = first; topic <= last; ++topic) {
            colours[size_t(topic)] = TopicColour(topic, variant);
            const QString picture = WritePicture(tree, QStringLiteral("Topic %1 v%2.png").arg(topic).arg(variant),
                                                 colours[size_t(topic)]);
            ASSERT_TRUE(MediaEditCommands::ReplaceTopicPicture(*buttons[size_t(topic - 1)], picture, context, prompt));
        }
    };
    const auto rendersShowTheirTopics = [&](CCorvessaDoc &doc, int topics) {
        const auto buttons = Buttons(doc);
        ASSERT_EQ(int(buttons.size()), topics);
        for (int topic = 1; topic <= topics; ++topic) {
            const CComponentTopicButton &button = *buttons[size_t(topic - 1)];
            EXPECT_EQ(button.GetTitle(), QStringLiteral("Topic %1").arg(topic));
            EXPECT_TRUE(OfColour(button.GetRenderedPath(), colours[size_t(topic)]))
                << "topic " << topic << ": " << button.GetRenderedPath().toStdString();
        }
    };

    {
        EditSession session(context);
        CCorvessaDoc &doc = session.doc;
        doc.SetNextScreenNumber(1);
        doc.AddScreen(std::make_unique<CCorvPage>(doc.TakeNextScreenNumber(), "Main menu", "", "", 0, "1", pt_folder, 0),
                      nullptr, false, false);
        Menu(doc)->SetMenuKind(apt_multi_topic_menu);
        doc.MutableSettings().MenuBasedCourse = 1;
        AddTopics(doc, 1, 2);
        givePictures(doc, 1, 2, 0);
        ASSERT_TRUE(AsCommand::Save(doc, path));
        rendersShowTheirTopics(doc, 2);
    }

    struct Session {
        const char *change;
        std::function<void(CCorvessaDoc &)> make;
        int topicsOpened, topics;
        // The files the change adds to the project's folder, or writes with other bytes, at the first save.
        QStringList changed;
    };
    const auto list = [](CCorvessaDoc &doc, int only) {
        CCourseSettings settings = doc.Settings();
        settings.MainMenuOnlyListMenu = only;
        ASSERT_TRUE(doc.ApplySettings(settings));
    };
    QStringList sevenNewTopics;
    for (int topic = 3; topic <= 9; ++topic)
        sevenNewTopics << QStringLiteral("Images/M/m%1.png was added").arg(topic - 1)
                       << QStringLiteral("Images/M/png8/m%1.png was added").arg(topic - 1)
                       << QStringLiteral("Images/topic%1v0.png was added").arg(topic);
    const Session sessions[] = {
        {"boxes, nothing of the menu changed", [](CCorvessaDoc &) {}, 2, 2, {}},
        {"laid out as a list", [&](CCorvessaDoc &doc) { list(doc, 1); }, 2, 2,
         // The list's renders, and the large renders kept in Images as the small buttons' pictures.
         {"Images/M/m0.png was added", "Images/M/m1.png was added", "Images/M/png8/m0.png was added",
          "Images/M/png8/m1.png was added", "Images/mm0_2.png was added", "Images/mm1_2.png was added"}},
        {"a list, nothing of the menu changed", [](CCorvessaDoc &) {}, 2, 2, {}},
        {"nine topics",
         [&](CCorvessaDoc &doc) {
             list(doc, 0);
             AddTopics(doc, 3, 9);
             givePictures(doc, 3, 9, 0);
         },
         2, 9, sevenNewTopics},
        {"a button's picture replaced", [&](CCorvessaDoc &doc) { givePictures(doc, 2, 2, 1); }, 9, 9,
         {"Images/M/m1.png: 1064 of its 1064 pixels changed", "Images/M/png8/m1.png: 1064 of its 1064 pixels changed",
          "Images/topic2v1.png was added"}},
        {"nine topics, nothing of the menu changed", [](CCorvessaDoc &) {}, 9, 9, {}},
    };
    QMap<QString, SavedFile> last = ProjectFolderFiles::Files(folder);
    for (const Session &s : sessions) {
        SCOPED_TRACE(s.change);
        EditSession session(context);
        CCorvessaDoc &doc = session.doc;
        ASSERT_TRUE(AsCommand::Open(doc, path));
        ASSERT_EQ(int(Buttons(doc).size()), s.topicsOpened);
        s.make(doc);
        // A content screen changes too: the save has something to save.
        doc.MainScreens().back()->SetTitle(doc.MainScreens().back()->GetTitle() + " (read again)");
        ASSERT_TRUE(AsCommand::Save(doc, path));
        const QMap<QString, SavedFile> first = ProjectFolderFiles::Files(folder);
        QStringList expected = s.changed, found = Differences(last, first);
        expected.sort();
        found.sort();
        EXPECT_EQ(Lines(found), Lines(expected)) << "the first save";
        EXPECT_EQ(Lines(WrittenAgain(last, first)), "") << "written again by the first save";
        rendersShowTheirTopics(doc, s.topics);

        ASSERT_TRUE(AsCommand::Save(doc, path));
        last = ProjectFolderFiles::Files(folder);
        EXPECT_EQ(Lines(Differences(first, last)), "") << "the second save";
        EXPECT_EQ(Lines(WrittenAgain(first, last)), "") << "written again by the second save";
        rendersShowTheirTopics(doc, s.topics);
    }
    EXPECT_EQ(Lines(prompt.Texts()), "");
}
