// The files a save copies into the project's folders by their names: pictures, sounds and movies that share a
// file name with one the project already holds, however they came in.
#include "document/ContentLibrary.h"
#include "document/CorvessaDoc.h"
#include "model/ComponentAudio.h"
#include "model/ComponentImage.h"
#include "model/ComponentVideo.h"
#include "model/CorvPage.h"
#include "platform/CorvContext.h"
#include "platform/Notices.h"
#include "platform/RecordingPrompt.h"
#include "support/AsCommand.h"
#include "support/TempTree.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QMap>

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
        context.programFolder = tree.MakeFolder("program");
        doc = NewDoc();
    }
    std::unique_ptr<CCorvessaDoc> NewDoc() const
    {
        auto made = std::make_unique<CCorvessaDoc>(context);
        made->OnNewDocument();
        return made;
    }
    CCorvPage *Screen(CCorvessaDoc &in, const QString &title) const
    {
        auto page = std::make_unique<CCorvPage>(in.TakeNextScreenNumber(), title, "", "", 0,
                                                QString::number(in.MainScreens().size() + 1), pt_document, -1);
        return in.AddScreen(std::move(page), nullptr, false, false);
    }
    // A plain PNG filled with the colour, at a path relative to the tree.
    QString Picture(const QString &relative, QRgb colour) const
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(colour);
        const QString file = tree.Write(relative, QByteArray());
        EXPECT_TRUE(picture.save(file, "PNG"));
        return file;
    }
    QString Clip(const QString &relative, const QByteArray &bytes) const { return tree.Write(relative, bytes); }
};

template <class T>
T *Place(CCorvPage &page, std::unique_ptr<T> component)
{
    T *raw = component.get();
    EXPECT_TRUE(page.AddComponent(std::move(component)));
    return raw;
}

CComponentImage *AddImage(const Course &c, CCorvPage &page, const QString &file)
{
    auto image = std::make_unique<CComponentImage>(nullptr);
    image->SetBounds({100, 100, 140, 130}, false);
    image->SetImageFile(file, c.context);
    return Place(page, std::move(image));
}

CComponentAudio *AddSound(CCorvPage &page, const QString &file)
{
    auto audio = std::make_unique<CComponentAudio>();
    audio->SetBounds({10, 10, 40, 40}, false);
    audio->SetFilePath(file);
    audio->SetPlayButton(1);
    return Place(page, std::move(audio));
}

CComponentVideo *AddMovie(CCorvPage &page, const QString &file)
{
    auto video = std::make_unique<CComponentVideo>();
    video->SetBounds({200, 100, 520, 340}, false);
    video->SetFilePath(file);
    return Place(page, std::move(video));
}

// The file a component names, whatever its kind.
QString NamedFile(const CComponentBase &component)
{
    if (auto *image = dynamic_cast<const CComponentImage *>(&component))
        return image->GetImageFile();
    if (auto *audio = dynamic_cast<const CComponentAudio *>(&component))
        return audio->GetFilePath();
    if (auto *video = dynamic_cast<const CComponentVideo *>(&component))
        return video->GetFilePath();
    return {};
}

// What a file holds as the learner meets it: a picture's pixels, any other file's bytes.
QByteArray Content(const QString &file)
{
    const QImage picture(file);
    if (!picture.isNull())
        return QByteArray(reinterpret_cast<const char *>(picture.convertToFormat(QImage::Format_RGB32).constBits()),
                          picture.sizeInBytes()) + QByteArray::number(picture.width());
    return TempTree::ReadAll(file);
}

// Every file of the project's media folders with its bytes and modification time.
QMap<QString, QByteArray> MediaFiles(const QString &mediaFolder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(mediaFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files.insert(file.mid(mediaFolder.size() + 1),
                     TempTree::ReadAll(file) + '@' +
                         QByteArray::number(it.fileInfo().lastModified().toMSecsSinceEpoch()));
    }
    return files;
}

// A component of the course, by its screen and its place there, and what its file must hold.
struct Held
{
    int screen;
    int component;
    QString source; // the file it was made from
    bool framed = false; // a JPEG given a frame: the source's picture inside a frame of its own
};

// A project as the author had it when it was last saved, then a change; what each component holds after
// the save.
struct Case
{
    std::string what;
    std::function<std::vector<Held>(Course &)> build;
};

QString Name(const CCorvessaDoc &doc, const Held &held)
{
    const CCorvPage *screen = doc.MainScreens()[size_t(held.screen)].get();
    const CComponentBase *component = screen->GetComponent(held.component);
    return component ? CorvPath::FileName(NamedFile(*component)) : QString();
}

// A file of one kind, made from the bytes given, placed on the screen.
struct Kind
{
    const char *name; // "picture", ...
    const char *file; // its file name
    std::function<QString(const Course &, const QString &relative, int variant)> make;
    std::function<void(const Course &, CCorvPage &, const QString &file)> add;
};

const std::vector<Kind> &Kinds()
{
    static const std::vector<Kind> kinds = {
        {"picture", "logo.png",
         [](const Course &c, const QString &relative, int variant) {
             return c.Picture(relative, variant == 0 ? qRgb(0, 0, 255) : qRgb(255, 0, 0));
         },
         [](const Course &c, CCorvPage &page, const QString &file) { AddImage(c, page, file); }},
        {"sound", "tone.wav",
         [](const Course &c, const QString &relative, int variant) {
             return c.Clip(relative, variant == 0 ? "RIFF low tone" : "RIFF high tone");
         },
         [](const Course &, CCorvPage &page, const QString &file) { AddSound(page, file); }},
        {"movie", "clip.mp4",
         [](const Course &c, const QString &relative, int variant) {
             return c.Clip(relative, variant == 0 ? "harbour movie" : "storm movie");
         },
         [](const Course &, CCorvPage &page, const QString &file) { AddMovie(page, file); }},
    };
    return kinds;
}

// A picture, a sound and a movie of the kinds' file names in the folder (relative to the tree), placed on the
// screen; the files in that order.
std::vector<QString> AddEveryKind(const Course &c, CCorvPage &page, const QString &folder, int variant)
{
    std::vector<QString> files;
    for (const Kind &kind : Kinds()) {
        files.push_back(kind.make(c, folder + u'/' + QLatin1String(kind.file), variant));
        kind.add(c, page, files.back());
    }
    return files;
}

} // namespace

// Guards an author's pictures, sounds and movies against a save that copies another file of the same name
// into the project's folders: before, the new file was written over the one another screen held (a picture
// only when it came on an earlier screen, a sound or movie always), and that screen showed or played the
// new one from then on. Each case is saved twice, then opened again: every screen's file holds what it was
// made from, no two share a name, and the second save writes no file.
TEST(MediaFileNames, ASaveNeverWritesOneScreensFileOverAnothers)
{
    std::vector<Case> cases;
    // A new file of a kind on an earlier or a later screen than the saved one whose name it has.
    for (const Kind &kind : Kinds())
        for (const bool earlier : {true, false})
            cases.push_back({QStringLiteral("a new %1 on %2 screen than a saved one of its name")
                                 .arg(kind.name, earlier ? "an earlier" : "a later")
                                 .toStdString(),
                             [&kind, earlier](Course &c) -> std::vector<Held> {
                                 CCorvPage *first = c.Screen(*c.doc, "First");
                                 CCorvPage *second = c.Screen(*c.doc, "Second");
                                 const QString saved = kind.make(c, QStringLiteral("X/") + kind.file, 0);
                                 kind.add(c, earlier ? *second : *first, saved);
                                 EXPECT_TRUE(AsCommand::Save(*c.doc, c.path));
                                 // Spelt otherwise, as a file from another system may be.
                                 const QString added =
                                     kind.make(c, QStringLiteral("Y/") + QString::fromLatin1(kind.file).toUpper(), 1);
                                 kind.add(c, earlier ? *first : *second, added);
                                 return {{0, 0, earlier ? added : saved}, {1, 0, earlier ? saved : added}};
                             }});
    const std::vector<Case> rows = {
        {"a graphic replaced by one of the name a later screen holds",
         [](Course &c) -> std::vector<Held> {
             CCorvPage *first = c.Screen(*c.doc, "First");
             CCorvPage *second = c.Screen(*c.doc, "Second");
             CComponentImage *replaced = AddImage(c, *first, c.Picture("X/chart.png", qRgb(0, 160, 0)));
             const QString blue = c.Picture("X/logo.png", qRgb(0, 0, 255));
             AddImage(c, *second, blue);
             EXPECT_TRUE(AsCommand::Save(*c.doc, c.path));
             const QString red = c.Picture("Y/logo.png", qRgb(255, 0, 0));
             replaced->SetImageFile(red, c.context);
             return {{0, 0, red}, {1, 0, blue}};
         }},
        {"two new pictures of one name from two folders",
         [](Course &c) -> std::vector<Held> {
             const QString blue = c.Picture("X/logo.png", qRgb(0, 0, 255));
             const QString red = c.Picture("Y/logo.png", qRgb(255, 0, 0));
             AddImage(c, *c.Screen(*c.doc, "First"), red);
             AddImage(c, *c.Screen(*c.doc, "Second"), blue);
             return {{0, 0, red}, {1, 0, blue}};
         }},
        {"two new sounds of one name, and a Stop button beside the second's Play",
         [](Course &c) -> std::vector<Held> {
             const QString low = c.Clip("X/tone.wav", "RIFF low tone");
             const QString high = c.Clip("Y/tone.wav", "RIFF high tone");
             AddSound(*c.Screen(*c.doc, "First"), low);
             CCorvPage *second = c.Screen(*c.doc, "Second");
             AddSound(*second, high)->SetPlayButton(0);
             AddSound(*second, high);
             return {{0, 0, low}, {1, 0, high}, {1, 1, high}};
         }},
        {"a framed library picture of the very bytes a later screen's picture holds",
         [](Course &c) -> std::vector<Held> {
             CCorvPage *first = c.Screen(*c.doc, "First");
             CCorvPage *second = c.Screen(*c.doc, "Second");
             // Large enough for a frame (2 pixels a hundred).
             QImage green(200, 150, QImage::Format_RGB32);
             green.fill(qRgb(0, 160, 0));
             const QString meadow = c.tree.Write("X/meadow.jpg", QByteArray());
             EXPECT_TRUE(green.save(meadow, "JPEG"));
             AddImage(c, *second, meadow);
             EXPECT_TRUE(AsCommand::Save(*c.doc, c.path));
             // The graphics library holds the project's copy, byte for byte.
             const QString library =
                 c.tree.Write("library/meadow.jpg", TempTree::ReadAll(c.tree / "Course/Images/meadow.jpg"));
             auto framed = std::make_unique<CComponentImage>(nullptr);
             framed->SetBounds({100, 100, 140, 130}, false);
             framed->SetJpegBorder(1);
             framed->SetImageFile(library, c.context);
             Place(*first, std::move(framed));
             return {{0, 0, library, true}, {1, 0, library}};
         }},
        {"library items whose picture, sound and movie are named as the project's own",
         [](Course &c) -> std::vector<Held> {
             // The library, made from another course.
             auto other = c.NewDoc();
             CCorvPage *item = c.Screen(*other, "Item");
             const std::vector<QString> items = AddEveryKind(c, *item, "lib-art", 1);
             const QString library = c.tree / "libs/Parts.kvxl";
             CNotices notices;
             {
                 ContentLibrary parts(*other);
                 EXPECT_TRUE(parts.AddPageToLibrary(library, "Parts", item, "Item", {}, "0", false, notices)
                                 .ValueOr(false));
             }
             // The course, saved with files of the same names, then the item inserted before the screen that
             // holds them.
             CCorvPage *intro = c.Screen(*c.doc, "Intro");
             const std::vector<QString> owns = AddEveryKind(c, *c.Screen(*c.doc, "Own"), "X", 0);
             EXPECT_TRUE(AsCommand::Save(*c.doc, c.path));
             const CResult<CCorvPage *> inserted = ContentLibrary::LoadItem(
                 *c.doc, library, "Parts_Library\\Parts_Item1\\Parts_Item1.kvl", intro, notices);
             EXPECT_TRUE(inserted) << qPrintable(inserted.Error());
             EXPECT_TRUE(notices.IsEmpty()) << qPrintable(notices.Texts().join(u'\n'));
             std::vector<Held> held;
             for (int i = 0; i < int(items.size()); ++i) {
                 held.push_back({1, i, items[size_t(i)]});
                 held.push_back({2, i, owns[size_t(i)]});
             }
             return held;
         }},
    };
    cases.insert(cases.end(), rows.begin(), rows.end());
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        Course c;
        const std::vector<Held> held = test.build(c);
        ASSERT_TRUE(AsCommand::Save(*c.doc, c.path));
        const QString media = c.tree / "Course";
        const QMap<QString, QByteArray> afterFirst = MediaFiles(media);
        ASSERT_TRUE(AsCommand::Save(*c.doc, c.path));
        EXPECT_EQ(MediaFiles(media), afterFirst) << "the second save wrote a file";

        auto reopened = c.NewDoc();
        ASSERT_TRUE(AsCommand::Open(*reopened, c.path));
        QStringList names;
        for (const Held &h : held) {
            const CCorvPage *screen = reopened->MainScreens()[size_t(h.screen)].get();
            const CComponentBase *component = screen->GetComponent(h.component);
            ASSERT_TRUE(component) << h.screen << '/' << h.component;
            const QString file = NamedFile(*component);
            EXPECT_TRUE(file.startsWith(media + u'/')) << qPrintable(file);
            if (h.framed) {
                // The source's picture, with a frame the source lacks.
                const QImage framed(file), source(h.source);
                const auto near = [](QRgb a, QRgb b) {
                    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 24;
                };
                EXPECT_TRUE(framed.size() == source.size() && !near(framed.pixel(0, 0), source.pixel(0, 0)) &&
                            near(framed.pixel(100, 75), source.pixel(100, 75)))
                    << qPrintable(QStringLiteral("screen %1 names %2, which is not %3 framed").arg(h.screen).arg(file, h.source));
            } else {
                EXPECT_TRUE(Content(file) == Content(h.source))
                    << qPrintable(QStringLiteral("screen %1 names %2, which does not hold what it was made from: %3")
                                      .arg(h.screen)
                                      .arg(file, h.source));
            }
            const QString name = Name(*reopened, h);
            // A Stop button names the clip of its Play button.
            const bool sameClip = std::any_of(held.begin(), held.end(), [&](const Held &other) {
                return &other < &h && other.source == h.source && Name(*reopened, other) == name;
            });
            if (!sameClip)
                names.append(name.toLower());
        }
        QStringList distinct = names;
        distinct.removeDuplicates();
        EXPECT_EQ(distinct.size(), names.size()) << qPrintable(names.join(u' '));
        EXPECT_TRUE(c.prompt.Texts().isEmpty()) << qPrintable(c.prompt.Texts().join(u'\n'));
    }
}

// Guards the names of a project saved before: a screen added to a content library names the library's copies
// of its files from then on, and the next save of the project must bring it back to the files it had (the
// same bytes), not to copies under new names beside them.
TEST(MediaFileNames, AScreenAddedToALibraryKeepsItsNamesInTheProject)
{
    Course c;
    CCorvPage *own = c.Screen(*c.doc, "Own");
    AddEveryKind(c, *own, "X", 0);
    ASSERT_TRUE(AsCommand::Save(*c.doc, c.path));
    const QString media = c.tree / "Course";
    const QMap<QString, QByteArray> saved = MediaFiles(media);
    CNotices notices;
    {
        ContentLibrary parts(*c.doc);
        ASSERT_TRUE(parts.AddPageToLibrary(c.tree / "libs/Parts.kvxl", "Parts", own, "Own", {}, "0", false, notices)
                        .ValueOr(false));
    }
    EXPECT_TRUE(notices.IsEmpty()) << qPrintable(notices.Texts().join(u'\n'));
    ASSERT_TRUE(AsCommand::Save(*c.doc, c.path));

    QStringList names;
    for (int i = 0; i < 3; ++i)
        names.append(Name(*c.doc, {0, i, {}}));
    EXPECT_EQ(names, QStringList({"logo.png", "tone.wav", "clip.mp4"}));
    const QMap<QString, QByteArray> after = MediaFiles(media);
    EXPECT_EQ(after.keys(), saved.keys()) << "no copy was made beside the project's files";
    EXPECT_TRUE(c.prompt.Texts().isEmpty()) << qPrintable(c.prompt.Texts().join(u'\n'));
}
