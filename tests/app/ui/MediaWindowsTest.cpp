/*
 * Drives the running application's Edit window through sound, movie, Flash, embedded-video, link,
 * topic-button and shape components as an author would, using main-menu commands, component
 * context menus and their dialogs. MediaApp starts the application on a three-screen course
 * written by AppFixture. It also wraps the shared steps: showing a screen, answering the next
 * dialog of a command, listing a screen's components of one type, and saving then reopening. Each
 * test edits components, saves a PNG of each window under the build's screenshots folder, then
 * saves, reopens and checks that every change came back. The publishing test also runs a Python
 * script twice, to make a movie and to check the published page, and either run may ask for a skip
 * with exit code 77.
 */
#include "AppFixture.h"
#include "WidgetDriving.h"

#include "app/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "app/ui/PublishFrmVw.h"
#include "dialogs/ui/DlgAddFlashQuestion.h"
#include "dialogs/ui/DlgAddLink.h"
#include "dialogs/ui/MediaDialogs.h"
#include "document/CorvessaDoc.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/MediaCommandsUi.h"
#include "editor/ui/MediaComponentWindow.h"
#include "editor/ui/ScrollViewEx.h"
#include "model/ComponentAudio.h"
#include "model/ComponentFactory.h"
#include "model/ComponentFilledShape.h"
#include "model/ComponentFlashVideo.h"
#include "model/ComponentLargeTopic.h"
#include "model/ComponentLink.h"
#include "model/ComponentSmallTopic.h"
#include "model/ComponentVideo.h"
#include "model/ComponentYouTube.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Every screenshot of these tests lands in this folder under the build's test directory.
const QString kShots = QStringLiteral(CORV_BUILD_TEST_DIR "/screenshots");

// The name gets the folder in front and ".png" behind, so "window-video" becomes kShots +
// "/window-video.png".
void Shot(QWidget *widget, const QString &name)
{
    SaveShot(widget, kShots + "/" + name + ".png");
}

// A half-second 440 Hz tone as a 16-bit mono WAV file.
QByteArray Tone()
{
    // 8000 samples a second for half a second gives 4000 samples, so 8000 bytes of sound data.
    const int rate = 8000;
    QByteArray samples;
    for (int i = 0; i < rate / 2; ++i) {
        // The peak is 8000, a quarter of the 16-bit range, and i / rate is the time in seconds of
        // sample i.
        const qint16 s = qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
        // Low byte first: WAV sample data is little-endian.
        samples.append(char(s & 0xFF)).append(char((s >> 8) & 0xFF));
    }
    QByteArray wav("RIFF");
    // Both writers append their value little-endian, byte by byte, as the RIFF header fields
    // require.
    auto u32 = [&wav](quint32 v) { for (int i = 0; i < 4; ++i) wav.append(char((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&wav](quint16 v) { wav.append(char(v & 0xFF)).append(char(v >> 8)); };
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of the fmt chunk and
    // 8 of the data header make 36. With 8000 data bytes it is 8036.
    u32(36 + quint32(samples.size()));
    wav.append("WAVEfmt ");
    // The fmt chunk: 16 bytes long, PCM format 1, one channel, 8000 samples a second, 16000 bytes
    // a second (rate * 2), 2 bytes per frame, 16 bits per sample.
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    wav.append("data");
    u32(quint32(samples.size()));
    return wav + samples;
}

// The Edit window of a started application over a course with a document screen and a menu screen.
struct MediaApp {
    // Owns the temporary folder tree, the prompt recorder and the built program's data the
    // application runs on.
    AppFixture f;
    // The application; SaveAndReopen keeps it, so it outlives every reopen within a test.
    std::unique_ptr<CCorvessaApp> app;
    // Only valid for the current document; SaveAndReopen looks it up again.
    CEditFrmVw *view = nullptr;
    QString path;

    // programData copies the built program's data into the fixture first; only the publishing test
    // asks for it.
    explicit MediaApp(bool programData = false)
    {
        if (programData)
            f.CopyBuiltProgramData();
        // Screen "1" is the document screen the tests show as index 0; "2" is a folder with one
        // document screen "2_1" beneath it.
        path = f.WriteProject("courses/Media.kvx", {{"1", "Sounds and movies", pt_document},
                                                    {"2", "Topics", pt_folder},
                                                    {"2_1", "Drills", pt_document}},
                              "Media");
        app = f.Start({"corvessa", path});
        view = app->EditView();
        // The constructor ends in the Edit window, sized and with pending events handled, so each
        // test starts from there.
        app->OnViewEdit();
        view->resize(1300, 800);
        QApplication::processEvents();
    }

    CCorvessaDoc &Doc() const { return *app->Document(); }
    CScrollViewEx &Canvas() const { return *view->Canvas(); }
    // No range check: index must lie within MainScreens().
    CCorvPage &Screen(int index) const { return *Doc().MainScreens()[size_t(index)]; }
    // Processing events after the switch lets the canvas build the screen's component windows
    // before a test looks for them.
    void Show(int index)
    {
        view->MakeCurrentScreen(&Screen(index));
        QApplication::processEvents();
    }

    // A media command from the main window's menu, its dialog answered.
    template <class Dialog>
    void Menu(int command, const QString &shot, std::function<void(Dialog *)> answer)
    {
        bool answered = false;
        // The answer is registered before the action fires; answered is read afterwards to report
        // a command whose dialog never opened.
        AnswerNextDialog<Dialog>(answer, &answered, kShots + "/" + shot + ".png");
        QAction *action = app->MainFrame()->Action(command);
        // An ASSERT in a void helper only returns from it, so the test goes on after a missing
        // action.
        ASSERT_TRUE(action);
        action->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(answered) << "the dialog of command " << command << " did not open";
    }

    // The entries of the component's context menu with their enabled state; the command's entry is chosen
    // (its dialog answered) when it is enabled.
    template <class Dialog>
    QMap<int, bool> FromMenu(CComponentBase *c, int command, const QString &shot, std::function<void(Dialog *)> answer)
    {
        QMap<int, bool> entries;
        // Only media component windows have BuildContextMenu. Any other window records a failure
        // and gives an empty map.
        auto *window = dynamic_cast<CMediaComponentWindow *>(c->GetComponentWindow());
        EXPECT_TRUE(window) << "component of type " << c->GetType() << " has no window of its kind";
        if (!window)
            return entries;
        std::unique_ptr<QMenu> menu = window->BuildContextMenu();
        QAction *chosen = nullptr;
        // Entries are keyed by the integer in each action's data, so the returned map tells the
        // enabled state of every command, chosen or not.
        for (QAction *action : menu->actions()) {
            entries[action->data().toInt()] = action->isEnabled();
            if (action->data().toInt() == command)
                chosen = action;
        }
        // A disabled entry is never triggered, so the caller sees its state only through the map.
        if (chosen && chosen->isEnabled()) {
            // No picture name: the command opens no dialog of its own.
            bool answered = shot.isEmpty();
            // With a picture name, the dialog is answered and its picture saved; with none,
            // answered starts true and the check below cannot fail.
            if (!answered)
                AnswerNextDialog<Dialog>(answer, &answered, kShots + "/" + shot + ".png");
            chosen->trigger();
            EXPECT_TRUE(answered) << "the dialog of command " << command << " did not open";
        }
        // The menu is destroyed before events run, after any chosen action has done its work.
        menu.reset();
        QApplication::processEvents();
        return entries;
    }

    // Components come in the screen's list order. The static_cast trusts the type code, so Kind
    // must match every component of that type.
    template <class Kind>
    std::vector<Kind *> All(const CCorvPage &screen, int type) const
    {
        std::vector<Kind *> out;
        for (const auto &c : screen.GetComponentList())
            if (c->GetType() == type)
                out.push_back(static_cast<Kind *>(c.get()));
        return out;
    }

    void SaveAndReopen()
    {
        // On failure, the messages the prompt recorded are printed, which shows why saving or
        // opening was refused.
        ASSERT_TRUE(app->OnFileSave()) << qPrintable(f.prompt.Texts().join(" | "));
        ASSERT_TRUE(app->OpenDocumentFile(path)) << qPrintable(f.prompt.Texts().join(" | "));
        // Looked up again, so later steps drive the Edit view of the reopened document.
        view = app->EditView();
        QApplication::processEvents();
    }
};

} // namespace

// Guards the sound, movie and embedded-video windows as an author uses them: each is added through its menu
// command and dialog, edited through its window's menu ("Edit media" with controls switched on makes the
// Stop button beside the Play one, "Edit media" without a controller makes the movie start by itself, a
// Flash video opens "Edit Flash Video" and keeps the player version chosen when it was added, an embedded
// video "Edit YouTube" with OK enabled), and the saved course reopens with every change.
TEST(MediaWindows, AuthorAddsAndEditsMediaThatReopensTheSame)
{
    MediaApp a;
    // The space in the name matters: after the reopen the project's copy is checked to be named
    // belltone.wav.
    const QString tone = a.f.tree.Write("media/bell tone.wav", Tone());
    // 64 zero bytes are enough here, as this test checks only paths and settings, never playback.
    const QString movie = a.f.tree.Write("media/clip.mov", QByteArray(64, '\0'));
    a.Show(0);
    CCorvPage &screen = a.Screen(0);

    a.Menu<CDlgImportMedia>(CorvCommand::MediaAudio, "dialog-add-audio", [&](CDlgImportMedia *d) {
        d->FileBox()->setText(tone);
        // With the controller off, the new sound has no button controls (m_buttonControls 0).
        d->ControllerBox()->setChecked(false);
        ClickOk(d);
    });
    auto audios = a.All<CComponentAudio>(screen, ct_audio);
    ASSERT_EQ(audios.size(), 1u);
    CComponentAudio *speaker = audios[0];
    EXPECT_EQ(speaker->m_buttonControls, 0);
    Shot(dynamic_cast<QWidget *>(speaker->GetComponentWindow()), "window-audio-speaker");

    // Switching button controls on adds a second sound. The first becomes the Play button (1), the
    // second the Stop button (0), its left edge on the first one's right edge.
    a.FromMenu<CDlgUpdateAudio>(speaker, MediaCommandsUi::EditAudio, "dialog-edit-audio", [&](CDlgUpdateAudio *d) {
        EXPECT_EQ(d->windowTitle(), "Edit media");
        EXPECT_EQ(d->FileBox()->text(), tone);
        EXPECT_FALSE(d->ButtonControlsBox()->isChecked());
        d->ButtonControlsBox()->setChecked(true);
        ClickOk(d);
    });
    audios = a.All<CComponentAudio>(screen, ct_audio);
    ASSERT_EQ(audios.size(), 2u);
    EXPECT_EQ(audios[0]->GetPlayButton(), 1);
    EXPECT_EQ(audios[1]->GetPlayButton(), 0);
    EXPECT_EQ(audios[1]->GetBounds().left, audios[0]->GetBounds().right);
    EXPECT_TRUE(a.Doc().IsModified());
    Shot(dynamic_cast<QWidget *>(audios[0]->GetComponentWindow()), "window-audio-play");
    Shot(dynamic_cast<QWidget *>(audios[1]->GetComponentWindow()), "window-audio-stop");

    // Added with a controller and without auto-start, so m_autoStart starts at 0; the edit below
    // clears the controller and must switch auto-start to 1.
    a.Menu<CDlgImportMedia>(CorvCommand::MediaVideo, "dialog-add-video", [&](CDlgImportMedia *d) {
        d->FileBox()->setText(movie);
        d->ControllerBox()->setChecked(true);
        d->AutoStartBox()->setChecked(false);
        ClickOk(d);
    });
    auto videos = a.All<CComponentVideo>(screen, ct_video);
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0]->m_autoStart, 0);
    a.FromMenu<CDlgImportMedia>(videos[0], MediaCommandsUi::EditVideo, "dialog-edit-video", [&](CDlgImportMedia *d) {
        EXPECT_EQ(d->windowTitle(), "Edit media");
        EXPECT_EQ(d->FileBox()->text(), movie);
        EXPECT_TRUE(d->ControllerBox()->isChecked());
        d->ControllerBox()->setChecked(false);
        ClickOk(d);
    });
    EXPECT_EQ(videos[0]->m_autoStart, 1) << "a movie without a controller starts by itself";
    Shot(dynamic_cast<QWidget *>(videos[0]->GetComponentWindow()), "window-video");

    a.Menu<CDlgFlashVideo>(CorvCommand::MediaFlashVideo, "dialog-add-flash-video", [&](CDlgFlashVideo *d) {
        d->VideoBox()->setText(QStringLiteral("/media/intro.mov"));
        // The version is set only here; the edit below changes just the volume, and after the
        // reopen the version must still be 12.
        d->VersionBox()->setValue(12);
        ClickOk(d);
    });
    auto players = a.All<CComponentFlashVideo>(screen, ct_flash_video);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->GetFlashVersion(), 12) << "the player version chosen in Add Flash Video";
    a.FromMenu<CDlgFlashVideo>(players[0], MediaCommandsUi::EditVideo, "dialog-edit-flash-video", [&](CDlgFlashVideo *d) {
        EXPECT_EQ(d->windowTitle(), "Edit Flash Video");
        EXPECT_EQ(d->VideoBox()->text(), "/media/intro.mov");
        d->VolumeBox()->setValue(25);
        ClickOk(d);
    });
    EXPECT_EQ(players[0]->m_volume, 25);
    Shot(dynamic_cast<QWidget *>(players[0]->GetComponentWindow()), "window-flash-video");

    a.Menu<DlgAddYouTube>(CorvCommand::MediaYouTube, "dialog-add-youtube", [&](DlgAddYouTube *d) {
        d->EmbedBox()->setPlainText(QStringLiteral("<iframe src=\"https://example.invalid/a\"></iframe>"));
        ClickOk(d);
    });
    auto embedded = a.All<CComponentYouTube>(screen, ct_youtube);
    ASSERT_EQ(embedded.size(), 1u);
    a.FromMenu<DlgAddYouTube>(embedded[0], MediaCommandsUi::EditVideo, "dialog-edit-youtube", [&](DlgAddYouTube *d) {
        EXPECT_EQ(d->windowTitle(), "Edit YouTube");
        // OK is enabled on opening, since the dialog comes filled with the stored embed code; the
        // "/b" code set here is what the reopened course must hold.
        EXPECT_TRUE(d->OkButton()->isEnabled());
        d->EmbedBox()->setPlainText(QStringLiteral("<iframe src=\"https://example.invalid/b\"></iframe>"));
        ClickOk(d);
    });
    Shot(dynamic_cast<QWidget *>(embedded[0]->GetComponentWindow()), "window-youtube");

    // The movie kinds by extension: a Flash question, a PDF document and a Flash movie each open their
    // own dialog; the question asked to use the whole screen fills it.
    const struct {
        int type;
        const char *file;
        const char *shot;
    } others[] = {{ct_flash_question, "/m/quiz.swf", "window-flash-question"},
                  {ct_video, "/m/manual.pdf", "window-pdf"},
                  {ct_video, "/m/intro.swf", "window-flash"},
                  {ct_video, "/m/spinner.gif", "window-animated-gif"}};
    std::vector<CComponentVideo *> made;
    for (const auto &other : others) {
        // These components skip the menu commands: they are created and added directly, and made
        // keeps raw pointers that stay valid while the screen owns them.
        auto c = CComponentFactory::CreateComponent(other.type, a.Doc().GetEditCanvas());
        // The Flash question row is cast to CComponentVideo too; the test relies on every row's
        // type being handled that way.
        auto *video = static_cast<CComponentVideo *>(c.get());
        video->SetFilePath(QString::fromLatin1(other.file));
        video->SetBounds(CRect(450, 20, 650, 220), true);
        ASSERT_TRUE(screen.AddComponent(std::move(c)).Ok());
        made.push_back(video);
    }
    // Directly added components get no window until the screen is shown on the canvas again.
    screen.ShowOnCanvas(a.Canvas());
    QApplication::processEvents();
    for (size_t i = 0; i < made.size(); ++i)
        Shot(dynamic_cast<QWidget *>(made[i]->GetComponentWindow()), QString::fromLatin1(others[i].shot));
    a.FromMenu<DlgAddFlashQuestion>(made[0], MediaCommandsUi::EditVideo, "dialog-edit-flash-question",
                                    [](DlgAddFlashQuestion *d) {
                                        EXPECT_EQ(d->windowTitle(), "Edit Flash Question");
                                        EXPECT_EQ(d->FileBox()->text(), "/m/quiz.swf");
                                        // Full screen starts off. Once switched on, the bounds
                                        // must become 0, 0, 1008, 560 and stay so after the
                                        // reopen.
                                        EXPECT_FALSE(d->FullScreenBox()->isChecked());
                                        d->FullScreenBox()->setChecked(true);
                                        ClickOk(d);
                                    });
    EXPECT_EQ(made[0]->GetBounds(), CRect(0, 0, 1008, 560));
    a.FromMenu<DlgAddPDF>(made[1], MediaCommandsUi::EditVideo, "dialog-edit-pdf", [](DlgAddPDF *d) {
        EXPECT_EQ(d->windowTitle(), "Edit PDF");
        d->FileBox()->setText(QStringLiteral("/m/handbook.pdf"));
        ClickOk(d);
    });
    EXPECT_EQ(made[1]->GetFilePath(), "/m/handbook.pdf");
    a.FromMenu<DlgAddFlash>(made[2], MediaCommandsUi::EditVideo, "dialog-edit-flash", [](DlgAddFlash *d) {
        EXPECT_EQ(d->windowTitle(), "Edit Flash");
        d->VersionBox()->setValue(10);
        ClickOk(d);
    });
    EXPECT_EQ(made[2]->GetFlashVersion(), 10);
    // For the animated GIF the auto-start box is hidden, and the dialog is cancelled, so nothing
    // changes.
    a.FromMenu<CDlgImportMedia>(made[3], MediaCommandsUi::EditVideo, "dialog-edit-animated-gif",
                                [](CDlgImportMedia *d) {
                                    EXPECT_EQ(d->windowTitle(), "Edit media");
                                    EXPECT_FALSE(d->AutoStartBox()->isVisible());
                                    d->reject();
                                });

    // Cancel changes nothing.
    a.FromMenu<CDlgUpdateAudio>(audios[1], MediaCommandsUi::EditAudio, "dialog-edit-audio-cancelled",
                                [](CDlgUpdateAudio *d) {
                                    d->ButtonControlsBox()->setChecked(false);
                                    d->reject();
                                });
    EXPECT_EQ(a.All<CComponentAudio>(screen, ct_audio).size(), 2u);
    Shot(&a.Canvas(), "canvas-media");

    a.SaveAndReopen();
    CCorvPage &reopened = a.Screen(0);
    audios = a.All<CComponentAudio>(reopened, ct_audio);
    ASSERT_EQ(audios.size(), 2u);
    // Both sounds, Play and Stop, come back with button controls and with the file copied into the
    // project's Sounds folder.
    for (CComponentAudio *audio : audios) {
        EXPECT_EQ(audio->m_buttonControls, 1);
        // The project keeps its own copy, named without the unsafe characters.
        EXPECT_TRUE(audio->GetFilePath().endsWith("/Sounds/belltone.wav")) << qPrintable(audio->GetFilePath());
    }
    EXPECT_NE(audios[0]->GetPlayButton(), audios[1]->GetPlayButton());
    // Keyed by extension, so a later video with the same extension would replace an earlier one;
    // the four rows each have their own.
    QMap<QString, CComponentVideo *> byExtension;
    for (CComponentVideo *video : a.All<CComponentVideo>(reopened, ct_video))
        byExtension[QFileInfo(video->GetFilePath()).suffix()] = video;
    // QMap keys come sorted, hence the alphabetical list; the Flash question is ct_flash_question
    // and so not among these.
    ASSERT_EQ(byExtension.keys(), QStringList({"gif", "mov", "pdf", "swf"}));
    EXPECT_EQ(byExtension["mov"]->m_autoStart, 1);
    EXPECT_EQ(byExtension["mov"]->m_controller, 0);
    EXPECT_TRUE(byExtension["pdf"]->GetFilePath().endsWith("handbook.pdf"));
    EXPECT_EQ(byExtension["swf"]->GetFlashVersion(), 10);
    ASSERT_EQ(a.All<CComponentVideo>(reopened, ct_flash_question).size(), 1u);
    EXPECT_EQ(a.All<CComponentVideo>(reopened, ct_flash_question)[0]->GetBounds(), CRect(0, 0, 1008, 560));
    ASSERT_EQ(a.All<CComponentFlashVideo>(reopened, ct_flash_video).size(), 1u);
    EXPECT_EQ(a.All<CComponentFlashVideo>(reopened, ct_flash_video)[0]->m_volume, 25);
    EXPECT_EQ(a.All<CComponentFlashVideo>(reopened, ct_flash_video)[0]->GetFlashVersion(), 12);
    ASSERT_EQ(a.All<CComponentYouTube>(reopened, ct_youtube).size(), 1u);
    EXPECT_TRUE(a.All<CComponentYouTube>(reopened, ct_youtube)[0]->m_embedCode.contains("/b\""));
}

// Guards the link and topic-button windows: a new link text resizes the link and is kept; a topic button
// takes a picture from a file while its library entry is greyed without a library chooser, and both entries
// are greyed on a button showing its screen's thumbnail; shapes draw with their fill and border.
TEST(MediaWindows, LinkTextTopicPicturesAndShapes)
{
    MediaApp a;
    const QString picture = a.f.tree / "media/tree.png";
    // QImage::save writes no missing folders, so the media folder is made first.
    QDir().mkpath(a.f.tree / "media");
    {
        QImage image(120, 60, QImage::Format_RGB32);
        image.fill(QColor(30, 140, 60));
        ASSERT_TRUE(image.save(picture, "PNG"));
    }
    // The picture-file picker returns this file without a dialog. It is cleared before the save so
    // nothing later uses it.
    MediaCommandsUi::GetPickers().pictureFile = [picture](QWidget *) { return picture; };
    a.Show(0);
    CCorvPage &screen = a.Screen(0);
    CEditCanvas *canvas = a.Doc().GetEditCanvas();
    ASSERT_TRUE(canvas);

    auto made = CComponentFactory::CreateComponent(ct_link, canvas);
    auto *link = static_cast<CComponentLink *>(made.get());
    // Created with zero width, so its width after showing (narrow) comes from its text; a longer
    // text must make it wider.
    link->SetBounds(CRect(40, 400, 40, 400), true);
    link->SetText(QStringLiteral("Drills"));
    ASSERT_TRUE(screen.AddComponent(std::move(made)).Ok());
    // Both shapes are filled with the same colour and 3-pixel lines; only the rectangle is
    // outlined, hence the ellipse's "no-border" picture.
    for (int type : {int(ct_rectangle), int(ct_ellipse)}) {
        auto shape = CComponentFactory::CreateComponent(type, canvas);
        shape->SetBounds(type == ct_rectangle ? CRect(500, 300, 650, 400) : CRect(700, 300, 850, 400), true);
        auto *filled = dynamic_cast<CComponentFilledShape *>(shape.get());
        ASSERT_TRUE(filled);
        filled->SetFilled(1);
        filled->SetFillColor(0x00CCFF);
        filled->SetOutlined(type == ct_rectangle);
        filled->SetLineWidth(3);
        ASSERT_TRUE(screen.AddComponent(std::move(shape)).Ok());
    }
    screen.ShowOnCanvas(a.Canvas());
    QApplication::processEvents();
    const int narrow = link->GetBounds().Width();
    a.FromMenu<CDlgUpdateLinkText>(link, MediaCommandsUi::ReplaceLinkText, "dialog-replace-link-text",
                                   [](CDlgUpdateLinkText *d) {
                                       EXPECT_EQ(d->TextEdit()->text(), "Drills");
                                       d->TextEdit()->setText(QStringLiteral("Go to the fire drills"));
                                       // accept() closes the dialog directly instead of pressing
                                       // its OK button.
                                       d->accept();
                                   });
    EXPECT_EQ(link->GetText(), "Go to the fire drills");
    EXPECT_GT(link->GetBounds().Width(), narrow);
    Shot(dynamic_cast<QWidget *>(link->GetComponentWindow()), "window-link");
    for (const auto &c : screen.GetComponentList())
        if (c->GetType() == ct_rectangle || c->GetType() == ct_ellipse)
            Shot(dynamic_cast<QWidget *>(c->GetComponentWindow()),
                 c->GetType() == ct_rectangle ? "window-rectangle" : "window-ellipse-no-border");

    a.Show(1);
    CCorvPage &menu = a.Screen(1);
    // A large and a small topic button on the screen shown as index 1, neither given a picture.
    CComponentTopicButton *buttons[2] = {};
    const CRect bounds[2] = {CRect(20, 20, 270, 220), CRect(300, 20, 640, 62)};
    for (int i = 0; i < 2; ++i) {
        auto button = CComponentFactory::CreateComponent(i == 0 ? ct_large_topic : ct_small_topic, canvas);
        buttons[i] = static_cast<CComponentTopicButton *>(button.get());
        buttons[i]->SetBounds(bounds[i], true);
        // The first button stands for the folder's one screen; the second for nothing in the outline.
        buttons[i]->SetTitle(i == 0 ? QStringLiteral("Drills") : QStringLiteral("Extinguishers"));
        ASSERT_TRUE(menu.AddComponent(std::move(button)).Ok());
    }
    menu.ShowOnCanvas(a.Canvas());
    QApplication::processEvents();
    for (CComponentTopicButton *button : buttons) {
        // An empty picture name: the file command takes its picture from the picker, so no dialog
        // is expected. Each button must end with the picked file as a valid picture.
        const QMap<int, bool> entries = a.FromMenu<QDialog>(button, MediaCommandsUi::ReplaceTopicFromFile, "",
                                                            [](QDialog *d) { d->reject(); });
        EXPECT_TRUE(entries.value(MediaCommandsUi::ReplaceTopicFromFile));
        EXPECT_TRUE(entries.value(MediaCommandsUi::ReplaceTopicFromLibrary)) << "the library's picker";
        EXPECT_EQ(button->GetPicturePath(), picture);
        EXPECT_TRUE(button->GetPicture().IsValid());
    }
    Shot(dynamic_cast<QWidget *>(buttons[0]->GetComponentWindow()), "window-large-topic");
    Shot(dynamic_cast<QWidget *>(buttons[1]->GetComponentWindow()), "window-small-topic");

    // A button showing its screen's thumbnail has nothing of its own to replace.
    buttons[1]->SetThumbnailIndex(0, CTopicPictureSource{a.Doc().GetContext(), nullptr, {}});
    const QMap<int, bool> greyed = a.FromMenu<QDialog>(buttons[1], 0, "", [](QDialog *d) { d->reject(); });
    EXPECT_FALSE(greyed.value(MediaCommandsUi::ReplaceTopicFromFile, true));
    EXPECT_FALSE(greyed.value(MediaCommandsUi::ReplaceTopicFromLibrary, true));
    // Back to -1, the button's own picture, before saving.
    buttons[1]->SetThumbnailIndex(-1, CTopicPictureSource{a.Doc().GetContext(), nullptr, {}});
    MediaCommandsUi::GetPickers().pictureFile = {};

    a.SaveAndReopen();
    bool found = false;
    for (const auto &c : a.Screen(0).GetComponentList())
        if (c->GetType() == ct_link) {
            found = true;
            EXPECT_EQ(static_cast<CComponentLink &>(*c).GetText(), "Go to the fire drills");
        }
    EXPECT_TRUE(found);
    // Opened again, the menu follows the outline: one button for the folder's one screen, showing that
    // screen's picture; the button that stood for nothing goes.
    QStringList reopened;
    // Each button left on the reopened menu is listed by title, marked when it shows a screen's
    // thumbnail.
    for (const auto &c : a.Screen(1).GetComponentList())
        if (auto *button = dynamic_cast<CComponentTopicButton *>(c.get()))
            reopened << button->GetTitle() + (button->GetThumbnailIndex() >= 0 ? " showing its screen" : "");
    EXPECT_EQ(reopened, QStringList{"Drills showing its screen"});
}

// Guards the published screen's sound and movie: added and edited through the dialogs (the sound left
// without buttons or auto-start, so the browser shows its controls; the movie with its controller), saved
// and published, both elements load their files in headless Chromium.
TEST(MediaWindows, PublishedSoundAndMovieLoadInTheBrowser)
{
    // Publishing needs the built program's data.
    MediaApp a(true);
    const QString script = QStringLiteral(CORV_SOURCE_DIR "/tests/app/ui/check_published_media.py");
    const QString movie = a.f.tree / "media/clip.mov";
    {
        QProcess make;
        make.setProcessChannelMode(QProcess::MergedChannels);
        // The script writes the movie the published page plays. Exit code 77 skips the test with
        // its output; any other non-zero code fails it.
        make.start("python3", {script, "make-video", movie});
        // Two minutes at most for the script.
        ASSERT_TRUE(make.waitForFinished(120000));
        const QString output = QString::fromUtf8(make.readAll());
        if (make.exitCode() == 77)
            GTEST_SKIP() << qPrintable(output);
        ASSERT_EQ(make.exitCode(), 0) << qPrintable(output);
    }
    const QString tone = a.f.tree.Write("media/tone.wav", Tone());
    a.Show(0);
    CCorvPage &screen = a.Screen(0);
    // Added with the dialog's defaults, then edited so auto-start is off; the checkbox is found by
    // its object name.
    a.Menu<CDlgImportMedia>(CorvCommand::MediaAudio, "dialog-add-audio-published", [&](CDlgImportMedia *d) {
        d->FileBox()->setText(tone);
        ClickOk(d);
    });
    auto audios = a.All<CComponentAudio>(screen, ct_audio);
    ASSERT_EQ(audios.size(), 1u);
    a.FromMenu<CDlgUpdateAudio>(audios[0], MediaCommandsUi::EditAudio, "dialog-edit-audio-published",
                                [](CDlgUpdateAudio *d) {
                                    auto *autoStart = d->findChild<QCheckBox *>("AutoStart");
                                    ASSERT_TRUE(autoStart);
                                    autoStart->setChecked(false);
                                    ClickOk(d);
                                });
    a.Menu<CDlgImportMedia>(CorvCommand::MediaVideo, "dialog-add-video-published", [&](CDlgImportMedia *d) {
        d->FileBox()->setText(movie);
        d->ControllerBox()->setChecked(true);
        ClickOk(d);
    });
    // Beside the sound, so that the picture shows both.
    auto videos = a.All<CComponentVideo>(screen, ct_video);
    ASSERT_EQ(videos.size(), 1u);
    // Placed at 320, 10, 640, 250, beside the sound, so the browser's picture shows both.
    videos[0]->SetBounds(CRect(320, 10, 640, 250), true);
    // The course is saved and reopened before publishing, so the published files come from what
    // was saved.
    a.SaveAndReopen();
    a.Doc().MutableSettings().WarnInteractTooLow = 0;
    a.Doc().MutableSettings().LmsOpensNewWindow = 0;
    // Every question publishing asks is answered yes. Clearing the recorder first means the
    // failure message shows only this run's prompts.
    a.f.prompt.SetFallback(CPrompt::yes);
    a.f.prompt.Clear();
    a.app->OnViewPublish();
    QTest::mouseClick(a.app->PublishView()->Button(CPublishFrmVw::Standalone), Qt::LeftButton);
    // Publishing writes beside the project: "courses/Media.kvx" publishes into "courses/Media
    // Published files/Standalone".
    const QString standalone = a.f.tree / "courses/Media Published files/Standalone";
    ASSERT_TRUE(QFileInfo::exists(standalone + "/content/ind.htm")) << qPrintable(a.f.prompt.Texts().join(" | "));

    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    // The script checks the published folder and saves a picture of the page under the build's
    // published-courses folder. Exit code 77 skips; otherwise it must exit with 0.
    check.start("python3", {script, "check", standalone, QStringLiteral(CORV_BUILD_TEST_DIR "/published-courses/media.png")});
    ASSERT_TRUE(check.waitForFinished(120000));
    const QString output = QString::fromUtf8(check.readAll());
    if (check.exitCode() == 77)
        GTEST_SKIP() << qPrintable(output);
    EXPECT_EQ(check.exitCode(), 0) << qPrintable(output);
}
