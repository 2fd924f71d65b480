// The names the files of a course take where several of them meet: the project's "Images/Resized", "Images/M"
// and "Images/MM" in the course's images, its "Sounds" and "Movies" in the course's media, the logo and the
// background beside the screens' pictures.
#include "document/CorvessaDoc.h"
#include "model/ComponentAudio.h"
#include "model/ComponentImage.h"
#include "model/ComponentLargeTopic.h"
#include "model/ComponentSmallTopic.h"
#include "model/ComponentVideo.h"
#include "model/MediaCopy.h"
#include "model/CorvPage.h"
#include "model/OutlineTree.h"
#include "platform/CorvContext.h"
#include "platform/PathUtil.h"
#include "platform/RecordingPrompt.h"
#include "publish/CoursePublisher.h"
#include "publish/PublishController.h"
#include "support/AsCommand.h"
#include "support/ProjectFolderFiles.h"
#include "support/TempTree.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Course
{
    TempTree tree;
    CRecordingPrompt prompt;
    CCorvContext context;
    std::unique_ptr<CCorvessaDoc> doc;
    QString path = tree / "Course.kvx";

    Course()
    {
        context.prompt = &prompt;
        context.programFolder = QStringLiteral(CORV_PROGRAM_FOLDER);
        context.appDataFolder = tree.MakeFolder("appdata");
        doc = NewDoc();
        doc->MutableSettings().Theme = "Classical";
        for (int i = 0; i < 5; ++i)
            Screen();
    }
    std::unique_ptr<CCorvessaDoc> NewDoc() const
    {
        auto made = std::make_unique<CCorvessaDoc>(context);
        made->OnNewDocument();
        return made;
    }
    CCorvPage &Screen()
    {
        const int number = int(doc->MainScreens().size()) + 1;
        auto page = std::make_unique<CCorvPage>(doc->TakeNextScreenNumber(), QStringLiteral("Screen %1").arg(number),
                                                "", "", 0, QString::number(number), pt_document, -1);
        return *doc->AddScreen(std::move(page), nullptr, false, false);
    }
    CCorvPage &ScreenAt(int index) const { return *doc->MainScreens()[size_t(index)]; }
    // A PNG of one colour, at a path relative to the tree.
    QString Picture(const QString &relative, QRgb colour, QSize size = {40, 30}) const
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        const QString file = tree.Write(relative, QByteArray());
        EXPECT_TRUE(picture.save(file, "PNG"));
        return file;
    }
    bool Save() { return AsCommand::Save(*doc, path).Ok(); }
};

// The picture a screen shows, at 100 x 60 whatever its own size.
constexpr QSize kShown(100, 60);

void AddPicture(Course &c, int screen, const QString &file)
{
    auto image = std::make_unique<CComponentImage>(nullptr);
    image->SetBounds({100, 100, 100 + kShown.width(), 100 + kShown.height()}, false);
    image->SetImageFile(file, c.context);
    EXPECT_TRUE(c.ScreenAt(screen).AddComponent(std::move(image)));
}

void AddButton(Course &c, int screen, const QString &file)
{
    auto button = std::make_unique<CComponentSmallTopic>();
    button->SetBounds({20, 20, 320, 70}, false);
    button->SetTitle(QStringLiteral("Gulls"));
    button->SetPicture(file, c.context);
    EXPECT_TRUE(c.ScreenAt(screen).AddComponent(std::move(button)));
}

void AddSound(Course &c, int screen, const QString &file)
{
    auto audio = std::make_unique<CComponentAudio>();
    audio->SetBounds({10, 10, 40, 40}, false);
    audio->SetFilePath(file);
    audio->SetPlayButton(1);
    EXPECT_TRUE(c.ScreenAt(screen).AddComponent(std::move(audio)));
}

void AddMovie(Course &c, int screen, const QString &file)
{
    auto video = std::make_unique<CComponentVideo>();
    video->SetBounds({200, 100, 520, 340}, false);
    video->SetFilePath(file);
    EXPECT_TRUE(c.ScreenAt(screen).AddComponent(std::move(video)));
}

void SetBackground(Course &c, const QString &file)
{
    c.doc->MutableSettings().UseCustomBackground = 1;
    c.doc->MutableSettings().BgImage = file;
}

// What holds a file of the course, and what its file must hold.
struct Holder
{
    enum Kind { picture, background, logo, button, menuButton, clip } kind;
    int screen = 0;     // picture, button, clip: where it is
    int component = 0;
    QString source;     // the file it was made from
    QSize size;         // picture, logo, button: the size its file shows it at
};

struct Case
{
    std::string what;
    std::function<std::vector<Holder>(Course &)> build;
};

const QRgb kBlue = qRgb(0, 0, 255), kRed = qRgb(255, 0, 0), kOrange = qRgb(255, 140, 0),
           kGreen = qRgb(0, 160, 0), kPurple = qRgb(128, 0, 128);

std::vector<Case> Cases()
{
    // The background or the logo, set after or before a screen picture of its name.
    const auto beside = [](bool logo, bool after) {
        return [logo, after](Course &c) -> std::vector<Holder> {
            const auto set = [&](const QString &file) {
                if (logo)
                    c.doc->MutableSettings().LogoImage = file;
                else
                    SetBackground(c, file);
            };
            const QString first = c.Picture("X/logo.png", kBlue);
            const QString second = c.Picture("Y/logo.png", kRed);
            if (after)
                AddPicture(c, 1, first);
            else
                set(first);
            EXPECT_TRUE(c.Save());
            if (after)
                set(second);
            else
                AddPicture(c, 1, second);
            const QString own = after ? second : first;
            return {{Holder::picture, 1, 0, after ? first : second, kShown},
                    {logo ? Holder::logo : Holder::background, 0, 0, own, {40, 30}}};
        };
    };
    // One file as the background or the logo and as a screen picture, all set before the first save.
    const auto both = [](bool logo) {
        return [logo](Course &c) -> std::vector<Holder> {
            const QString file = c.Picture("Z/pic.png", kOrange);
            if (logo)
                c.doc->MutableSettings().LogoImage = file;
            else
                SetBackground(c, file);
            AddPicture(c, 0, file);
            return {{Holder::picture, 0, 0, file, kShown},
                    {logo ? Holder::logo : Holder::background, 0, 0, file, {40, 30}}};
        };
    };
    // A topic button's render ("m0.png") and a picture of its name, the one saved first on the last screen, the
    // other added after on the first.
    const auto render = [](bool buttonFirst) {
        return [buttonFirst](Course &c) -> std::vector<Holder> {
            const QString gull = c.Picture("T/gull.png", kPurple);
            const QString red = c.Picture("Y/m0.png", kRed);
            const auto add = [&](bool button, int screen) {
                if (button)
                    AddButton(c, screen, gull);
                else
                    AddPicture(c, screen, red);
            };
            add(buttonFirst, 4);
            EXPECT_TRUE(c.Save());
            add(!buttonFirst, 0);
            return {{Holder::button, buttonFirst ? 4 : 0, 0, gull, {38, 28}},
                    {Holder::picture, buttonFirst ? 0 : 4, 0, red, kShown}};
        };
    };
    return {
        {"the background set after a screen picture of its name", beside(false, true)},
        {"the background set before a screen picture of its name", beside(false, false)},
        {"the logo set after a screen picture of its name", beside(true, true)},
        {"the logo set before a screen picture of its name", beside(true, false)},
        {"one file as the background and a screen picture", both(false)},
        {"one file as the logo and a screen picture", both(true)},
        {"a topic button's render and a later picture of its name on an earlier screen", render(true)},
        {"a picture saved before a topic button whose render takes its name", render(false)},
        {"a background named as a picture of the theme",
         [](Course &c) -> std::vector<Holder> {
             QImage picture(60, 20, QImage::Format_RGB32);
             picture.fill(kGreen);
             const QString file = c.tree.Write("W/bg.jpg", QByteArray());
             EXPECT_TRUE(picture.save(file, "JPEG"));
             SetBackground(c, file);
             return {{Holder::background, 0, 0, file, {}}};
         }},
        {"a sound and a movie of one name",
         [](Course &c) -> std::vector<Holder> {
             const QString sound = c.tree.Write("X/intro.mp4", "narration of the introduction");
             const QString movie = c.tree.Write("Y/intro.mp4", "movie of the introduction");
             AddSound(c, 4, sound);
             AddMovie(c, 0, movie);
             return {{Holder::clip, 0, 0, movie, {}}, {Holder::clip, 4, 0, sound, {}}};
         }},
    };
}

QString NamedClip(const CComponentBase &component)
{
    if (auto *audio = dynamic_cast<const CComponentAudio *>(&component))
        return audio->GetFilePath();
    if (auto *video = dynamic_cast<const CComponentVideo *>(&component))
        return video->GetFilePath();
    return {};
}

// Where a holder's file is, in the project and in the course, and what must be there.
struct Files
{
    QString project;         // the file it names in the project
    QStringList course;      // its files in the course, relative to the output folder
    QString page;            // a page of the course that names it, relative to the output folder
    QString named;           // how that page names it
};

// The picture the course's style sheet names as its background, in "content/scripts/pics"; empty without one.
QString StyleSheetBackground(const QString &output)
{
    const QString sheet = QString::fromUtf8(TempTree::ReadAll(output + "/content/scripts/demo.css"));
    const QRegularExpressionMatch named = QRegularExpression("background-image: url\\(pics/([^)]+)\\)").match(sheet);
    return named.hasMatch() ? "content/scripts/pics/" + named.captured(1) : QString();
}

Files FilesOf(const CCorvessaDoc &doc, const Holder &h, const QString &output)
{
    const QString project = CCorvessaDoc::ProjectFolderOf(doc.GetPathName());
    const auto component = [&]() { return doc.MainScreens()[size_t(h.screen)]->GetComponent(h.component); };
    const QString screenPage = QStringLiteral("content/demo_0_%1.js").arg(h.screen);
    switch (h.kind) {
    case Holder::picture: {
        const QString name = CorvPath::FileName(static_cast<const CComponentImage *>(component())->GetImageFile());
        return {CorvPath::Join(project, "Images/Resized/" + name), {"content/images/" + name.toLower()}, screenPage,
                "images/" + name.toLower()};
    }
    case Holder::background: {
        // Named by the style sheet, where the files of the theme and the run-time leave it room.
        const QString name = CorvPath::FileName(doc.Settings().BgImage).toLower();
        return {doc.Settings().BgImage, {StyleSheetBackground(output), "content/images/" + name}, {}, {}};
    }
    case Holder::logo: {
        const QString name = CorvPath::FileName(doc.Settings().LogoImage);
        return {CorvPath::Join(project, "Images/Resized/" + name), {"content/images/" + name.toLower()}, "content/ind.htm",
                "src=\"images/" + name.toLower() + "\""};
    }
    case Holder::button:
    case Holder::menuButton: {
        // A button of the course's menu is named by the options script's list of the menu's pictures.
        const QString rendered = static_cast<const CComponentTopicButton *>(component())->GetRenderedPath();
        const QString name = CorvPath::FileName(rendered).toLower();
        if (h.kind == Holder::button)
            return {rendered, {"content/images/" + name}, {}, {}};
        return {rendered, {"content/images/" + name}, "content/scripts/demo_prefs.js", "\"" + name + "\""};
    }
    case Holder::clip: {
        const QString file = component() ? NamedClip(*component()) : QString();
        return {file, {"content/media/" + CorvPath::FileName(file).toLower()}, screenPage,
                "media/" + CorvPath::FileName(file).toLower()};
    }
    }
    return {};
}

// Why the file does not hold what the holder was made from, at its size; empty when it does. A picture is
// compared by its pixels (the copies are encoded anew), a background or a clip by its bytes (copied as they are).
QString Mismatch(const QString &file, const Holder &h)
{
    if (!QFileInfo(file).isFile())
        return QStringLiteral("%1 is not there").arg(file);
    if (h.kind == Holder::background || h.kind == Holder::clip)
        return TempTree::ReadAll(file) == TempTree::ReadAll(h.source) ? QString()
                                                                      : QStringLiteral("%1 holds other bytes").arg(file);
    const QImage picture(file);
    const QRgb colour = QImage(h.source).pixel(0, 0);
    if (picture.size() != h.size)
        return QStringLiteral("%1 is %2 x %3, not %4 x %5")
            .arg(file)
            .arg(picture.width())
            .arg(picture.height())
            .arg(h.size.width())
            .arg(h.size.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) > 2 || std::abs(qGreen(p) - qGreen(colour)) > 2 ||
                std::abs(qBlue(p) - qBlue(colour)) > 2)
                return QStringLiteral("%1 shows another picture (%2 at %3,%4)").arg(file, QColor(p).name()).arg(x).arg(y);
        }
    return {};
}

void Publish(const CCorvessaDoc &doc, const QString &output, CRecordingPrompt &prompt, bool lms = false)
{
    COutlineTree tree;
    tree.RebuildFromScreenLists(doc.MainScreens(), doc.PopupScreens(), doc.GlossaryScreens());
    CCoursePublisher publisher(const_cast<CCorvessaDoc &>(doc), output, "Demo", &tree);
    publisher.SetMessages(CPublishController::MessagesThrough(doc.GetContext().Prompt()));
    prompt.Clear();
    if (lms)
        publisher.PublishLms();
    else
        publisher.PublishStandalone();
}

// Each holder's file holds its own picture or clip at its own size, in the project and in the published course,
// the page that names it names it there, and no two holders name one file.
void ExpectFilesOfTheirOwn(const CCorvessaDoc &doc, const std::vector<Holder> &held, const QString &output)
{
    QStringList projectFiles, courseFiles;
    for (const Holder &h : held) {
        const Files files = FilesOf(doc, h, output);
        EXPECT_EQ(Mismatch(files.project, h), QString()) << "in the project";
        projectFiles.append(files.project.toLower());
        for (const QString &published : files.course) {
            EXPECT_EQ(Mismatch(output + u'/' + published, h), QString()) << "in the course";
            courseFiles.append(published);
        }
        if (!files.page.isEmpty()) {
            EXPECT_TRUE(QString::fromUtf8(TempTree::ReadAll(output + u'/' + files.page)).contains(files.named))
                << qPrintable(files.page) << " does not name " << qPrintable(files.named);
        }
    }
    for (const QStringList &names : {projectFiles, courseFiles}) {
        QStringList distinct = names;
        distinct.removeDuplicates();
        EXPECT_EQ(distinct.size(), names.size()) << qPrintable(names.join(u' '));
    }
}

} // namespace

// Guards the pictures and clips of a course against one another where their files meet: the logo's and the
// background's copies went into "Images/Resized" under their own names, over a screen picture's resized copy of
// that name (or the other way round), a picture named like a topic button's render ("m0.png") was published
// under the render, and a sound and a movie of one name, kept apart in "Sounds" and "Movies", met in the course's
// media, where the movie took the sound's place: the learner saw or heard another file than the author had put
// there. Each case is saved, saved again (which writes nothing), opened again and published: every file that a
// screen, a button, the background and the logo name holds its own picture or clip at its own size, in the
// project and in the course, each page names it there, and no two of them name one file.
TEST(CourseFileNames, EveryPictureAndClipKeepsAFileOfItsOwn)
{
    for (const Case &test : Cases()) {
        SCOPED_TRACE(test.what);
        Course c;
        const std::vector<Holder> held = test.build(c);
        ASSERT_TRUE(c.Save());
        const QString folder = c.tree / "Course";
        const auto afterFirst = ProjectFolderFiles::Files(folder);
        ASSERT_TRUE(c.Save());
        const auto afterSecond = ProjectFolderFiles::Files(folder);
        const QStringList written = ProjectFolderFiles::Differences(afterFirst, afterSecond) +
                                    ProjectFolderFiles::WrittenAgain(afterFirst, afterSecond);
        EXPECT_TRUE(written.isEmpty()) << "the second save wrote " << qPrintable(written.join(", "));
        EXPECT_TRUE(c.prompt.Texts().isEmpty()) << qPrintable(c.prompt.Texts().join(u'\n'));

        auto reopened = c.NewDoc();
        ASSERT_TRUE(AsCommand::Open(*reopened, c.path));
        const QString output = c.tree / "Course Published files/Standalone";
        Publish(*reopened, output, c.prompt);
        EXPECT_EQ(c.prompt.Texts(), QStringList{"Publish has completed successfully to:\n\n" + output});

        ExpectFilesOfTheirOwn(*reopened, held, output);
    }
}

namespace {

// A file put into the project's folder as an earlier save left it there.
QString Left(Course &c, const QString &relative, const QByteArray &bytes) { return c.tree.Write("Course/" + relative, bytes); }

void AddLargeButton(Course &c, int screen, const QString &file, int column)
{
    auto button = std::make_unique<CComponentLargeTopic>();
    button->SetBounds({20 + 220 * column, 100, 222 + 220 * column, 277}, false);
    button->SetTitle(QStringLiteral("Topic %1").arg(column + 1));
    button->SetPicture(file, c.context);
    EXPECT_TRUE(c.ScreenAt(screen).AddComponent(std::move(button)));
}

std::vector<Case> EarlierSaveCases()
{
    // A sound and a movie of one name, each in its own folder and named by a screen, as an older project may hold
    // them. The next save moves the later one to "_2" and leaves its old file where it was.
    const auto soundAndMovie = [](bool soundFirst) {
        return [soundFirst](Course &c) -> std::vector<Holder> {
            const QString sound = Left(c, "Sounds/intro.rm", "narration of the introduction");
            const QString movie = Left(c, "Movies/intro.rm", "movie of the introduction");
            AddSound(c, soundFirst ? 1 : 2, sound);
            AddMovie(c, soundFirst ? 2 : 1, movie);
            return {{Holder::clip, soundFirst ? 1 : 2, 0, sound, {}}, {Holder::clip, soundFirst ? 2 : 1, 0, movie, {}}};
        };
    };
    // Two sounds whose names differ only in case, one folder on a file system that tells them apart.
    const auto caseTwins = [](const QString &first, const QString &second) {
        return [first, second](Course &c) -> std::vector<Holder> {
            const QString one = Left(c, "Sounds/" + first, "the first screen's tone");
            const QString other = Left(c, "Sounds/" + second, "the third screen's tone");
            AddSound(c, 0, one);
            AddSound(c, 2, other);
            return {{Holder::clip, 0, 0, one, {}}, {Holder::clip, 2, 0, other, {}}};
        };
    };
    return {
        {"a sound and a movie of one name, the sound on the earlier screen", soundAndMovie(true)},
        {"a sound and a movie of one name, the movie on the earlier screen", soundAndMovie(false)},
        {"two sounds whose names differ in case, the capital one first", caseTwins("Tone.wav", "tone.wav")},
        {"two sounds whose names differ in case, the small one first", caseTwins("tone.wav", "Tone.wav")},
        {"large topic buttons laid out again as small ones",
         [](Course &c) -> std::vector<Holder> {
             // The menu's large buttons are saved; then the menu goes to a list of small buttons, with other
             // pictures, and their large renders stay in "Images/MM".
             CCorvPage &menu = c.ScreenAt(0);
             menu.SetPageType(pt_folder);
             const QString red = c.Picture("L/red.png", kRed, {160, 120});
             const QString blue = c.Picture("S/blue.png", kBlue);
             const QString green = c.Picture("S/green.png", kGreen);
             AddLargeButton(c, 0, red, 0);
             AddLargeButton(c, 0, red, 1);
             EXPECT_TRUE(c.Save());
             while (menu.GetComponentCount() > 0)
                 menu.RemoveComponent(menu.GetComponent(0), 0);
             AddButton(c, 0, blue);
             AddButton(c, 0, green);
             return {{Holder::menuButton, 0, 0, blue, {38, 28}}, {Holder::menuButton, 0, 1, green, {38, 28}}};
         }},
    };
}

} // namespace

// Guards the course against files that earlier saves left in the project's folders and that nothing names any
// more: the publish merges "Images/Resized", "Images/MM" and "Images/M" into the course's images and "Sounds" and
// "Movies" into its media, and of the project's files that take one name there (in whichever folder, in whichever
// case), the course holds the one its pages name: a sound's page plays the sound, not a movie a save moved beside
// it, and the menu of small buttons shows their own renders, not a large button's old one. Each project is saved
// as the program saves before it publishes, then published: every file a page or the menu names holds its own
// holder's clip or picture, and no two name one.
TEST(CourseFileNames, FilesAnEarlierSaveLeftNeverStandInForNamedOnes)
{
    for (const Case &test : EarlierSaveCases()) {
        SCOPED_TRACE(test.what);
        Course c;
        const std::vector<Holder> held = test.build(c);
        ASSERT_TRUE(c.Save());
        auto reopened = c.NewDoc();
        ASSERT_TRUE(AsCommand::Open(*reopened, c.path));
        ASSERT_TRUE(AsCommand::Save(*reopened, c.path).Ok());
        const QString output = c.tree / "Course Published files/Standalone";
        Publish(*reopened, output, c.prompt);
        EXPECT_EQ(c.prompt.Texts(), QStringList{"Publish has completed successfully to:\n\n" + output});

        ExpectFilesOfTheirOwn(*reopened, held, output);
    }
}

// Guards the course settings' pictures when they are not found (a project moved without them): the style sheet
// and the course page name only pictures the course holds, so the theme's background stays where the course's
// own is missing and no page names a logo the course lacks, and the publish ends with the missing-files message
// that names the picture rather than with success.
TEST(CourseFileNames, PicturesNotFoundAreNamedByNoPage)
{
    struct Missing
    {
        std::string what;
        bool background;
        bool logo;
    };
    for (const Missing &test : std::vector<Missing>{{"the background, named like the theme's", true, false},
                                                    {"the logo", false, true},
                                                    {"the background and the logo", true, true}}) {
        SCOPED_TRACE(test.what);
        Course c;
        QImage picture(60, 20, QImage::Format_RGB32);
        picture.fill(kGreen);
        const QString background = c.tree.Write("W/bg.jpg", QByteArray());
        ASSERT_TRUE(picture.save(background, "JPEG"));
        const QString logo = c.Picture("X/logo.png", kRed);
        if (test.background)
            SetBackground(c, background);
        if (test.logo)
            c.doc->MutableSettings().LogoImage = logo;
        ASSERT_TRUE(c.Save());
        // The project goes on without the pictures or their copies.
        ASSERT_TRUE(QFile::remove(background) && QFile::remove(logo));
        ASSERT_TRUE(QDir(c.tree / "Course/Images/Resized").removeRecursively());

        auto reopened = c.NewDoc();
        ASSERT_TRUE(AsCommand::Open(*reopened, c.path));
        (void)AsCommand::Save(*reopened, c.path);
        const QString output = c.tree / "Course Published files/Standalone";
        Publish(*reopened, output, c.prompt);

        ASSERT_EQ(c.prompt.Texts().size(), 1) << qPrintable(c.prompt.Texts().join(u'\n'));
        const QString told = c.prompt.Texts().front();
        EXPECT_TRUE(told.startsWith("Publish has completed with missing files to:\n\n" + output + "\n\n")) << qPrintable(told);
        EXPECT_EQ(told.contains("The background picture: "), test.background) << qPrintable(told);
        EXPECT_EQ(told.contains("The logo: "), test.logo) << qPrintable(told);
        EXPECT_FALSE(told.contains("The course's screens name")) << qPrintable(told);

        // Every picture the style sheet and the course page name is in the course; the background is the theme's.
        const QString sheet = QString::fromUtf8(TempTree::ReadAll(output + "/content/scripts/demo.css"));
        EXPECT_EQ(StyleSheetBackground(output), "content/scripts/pics/bg.jpg") << qPrintable(sheet);
        EXPECT_EQ(TempTree::ReadAll(output + "/content/scripts/pics/bg.jpg"),
                  TempTree::ReadAll(QStringLiteral(CORV_PROGRAM_FOLDER) + "Themes/Classical/bg.jpg"));
        for (const auto &[page, pattern] : {std::pair{QString("content/scripts/demo.css"), QString("url\\(([^)]+)\\)")},
                                            std::pair{QString("content/ind.htm"), QString("src=\"(images/[^\"]+)\"")}}) {
            const QString text = QString::fromUtf8(TempTree::ReadAll(output + u'/' + page));
            const QString folder = CorvPath::FolderOf(output + u'/' + page);
            for (const QRegularExpressionMatch &named : QRegularExpression(pattern).globalMatch(text))
                EXPECT_TRUE(QFileInfo(folder + u'/' + named.captured(1)).isFile())
                    << qPrintable(page) << " names " << qPrintable(named.captured(1)) << ", which the course lacks";
        }
        EXPECT_FALSE(QString::fromUtf8(TempTree::ReadAll(output + "/content/ind.htm")).contains("logoImg"));
    }
}

namespace {

// The clip each Windows Media playlist under the folder names, by the playlist's path relative to the folder.
QMap<QString, QString> PlaylistEntries(const QString &folder)
{
    QMap<QString, QString> entries;
    QDirIterator files(folder, {"*.wax", "*.wvx"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QRegularExpressionMatch ref =
            QRegularExpression("<Ref href = \"([^\"]*)\" />").match(QString::fromUtf8(TempTree::ReadAll(path)));
        entries.insert(QDir(folder).relativeFilePath(path), ref.hasMatch() ? ref.captured(1) : QString());
    }
    return entries;
}

} // namespace

// Guards the Windows Media playlists of a course against naming a clip the course does not hold: the publish
// copies the project's clips under lower-case names, and a playlist that a save wrote for a clip lying in the
// project as "Talk.WMA" named "Talk.WMA", which a server whose names have case does not find: nothing played.
// Clips lying in the project in mixed and in upper case (one with the playlist an earlier save left), and clips
// added from another folder, are saved and published standalone and as a SCORM 2004 package: every playlist of
// the course names a file beside it under exactly that name, and the project keeps each clip under its own name.
TEST(CourseFileNames, EveryPlaylistNamesTheClipAsTheCourseHoldsIt)
{
    struct Clip
    {
        const char *file; // relative to the tree; "Course/..." lies in the project's folder
        bool movie;
        const char *playlist; // the course's playlist, in content/media
    };
    struct Row
    {
        std::string what;
        std::vector<Clip> clips;
        QString leftEntry; // what "Course/Sounds/Talk.wax", as an earlier save wrote it, names; none when empty
    };
    const std::vector<Row> rows = {
        {"a sound in mixed case in the project, with the playlist an earlier save left",
         {{"Course/Sounds/Talk.WMA", false, "talk.wax"}}, "Talk.WMA"},
        {"a sound in upper case in the project", {{"Course/Sounds/TALK.WMA", false, "talk.wax"}}, {}},
        {"a movie in mixed case in the project", {{"Course/Movies/Clip.WMV", true, "clip.wvx"}}, {}},
        {"a movie in upper case in the project", {{"Course/Movies/CLIP.WMV", true, "clip.wvx"}}, {}},
        {"a sound and a movie added from another folder",
         {{"Desk/Lecture Notes.WMA", false, "lecturenotes.wax"}, {"Desk/Demo Run.WMV", true, "demorun.wvx"}},
         {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Course c;
        c.doc->MutableSettings().SCORM12 = 0;
        QStringList inProject;
        int screen = 1;
        for (const Clip &clip : row.clips) {
            const QString file = c.tree.Write(clip.file, QByteArray("the clip ") + clip.file);
            if (QString(clip.file).startsWith("Course/"))
                inProject << file;
            if (clip.movie)
                AddMovie(c, screen++, file);
            else
                AddSound(c, screen++, file);
        }
        if (!row.leftEntry.isEmpty()) {
            ASSERT_TRUE(CMediaCopy::WritePlaylist(c.tree / "Course/Sounds/Talk.wax", row.leftEntry));
        }
        ASSERT_TRUE(c.Save());
        for (const QString &file : inProject)
            EXPECT_TRUE(QDir(CorvPath::FolderOf(file)).entryList(QDir::Files).contains(CorvPath::FileName(file)))
                << qPrintable(file) << " lost its name in the project";

        for (const auto &[kind, lms] : {std::pair{"Standalone", false}, std::pair{"LMS", true}}) {
            SCOPED_TRACE(kind);
            const QString output = c.tree / "Course Published files/" + kind;
            Publish(*c.doc, output, c.prompt, lms);
            EXPECT_EQ(c.prompt.Texts(), QStringList{"Publish has completed successfully to:\n\n" + output});
            const QMap<QString, QString> entries = PlaylistEntries(output);
            QStringList expected;
            for (const Clip &clip : row.clips)
                expected << QStringLiteral("content/media/") + clip.playlist;
            expected.sort();
            EXPECT_EQ(entries.keys(), expected);
            for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
                const QString folder = CorvPath::FolderOf(output + u'/' + entry.key());
                EXPECT_TRUE(QDir(folder).entryList(QDir::Files).contains(entry.value()))
                    << qPrintable(entry.key()) << " names \"" << qPrintable(entry.value())
                    << "\", which the course does not hold under that name";
            }
        }
    }
}
