// The pictures a save writes into the project's folders, over rounds of opening the project, changing it and
// saving it: a picture the project holds already at the size it is shown is never encoded again, nor given a
// new name.
#include "document/ContentLibrary.h"
#include "document/CorvessaDoc.h"
#include "model/ComponentFlashVideo.h"
#include "model/ComponentImage.h"
#include "model/ComponentLargeTopic.h"
#include "model/ComponentMatchPairs.h"
#include "model/ComponentPartIdentification.h"
#include "model/ComponentSmallTopic.h"
#include "model/CorvPage.h"
#include "platform/CorvContext.h"
#include "platform/Notices.h"
#include "platform/RecordingPrompt.h"
#include "platform/system/FileFacts.h"
#include "support/AsCommand.h"
#include "support/TempTree.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A photograph as far as an encoder can tell: a gradient under noise, so that every JPEG encoding of it loses
// something more.
QImage NoisyPhoto(QSize size)
{
    QImage photo(size, QImage::Format_RGB32);
    uint32_t noise = 12345;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            noise = noise * 1103515245u + 12345u;
            const int n = int((noise >> 16) % 61) - 30;
            const auto level = [n](int v) { return std::clamp(v + n, 0, 255); };
            photo.setPixel(x, y, qRgb(level(x * 255 / size.width()), level(y * 255 / size.height()),
                                      level(128 + (x - y) / 4)));
        }
    return photo;
}

struct PictureCourse
{
    TempTree tree;
    CRecordingPrompt prompt;
    CCorvContext context;
    QString path = tree / "Course.kvx";

    PictureCourse()
    {
        context.prompt = &prompt;
        context.programFolder = tree.MakeFolder("program");
        context.graphicsLibraryRoot = tree.MakeFolder("library") + u'/';
    }
    // A course of two screens: the pictures go on the first, the rounds change the second.
    std::unique_ptr<CCorvessaDoc> NewCourse() const
    {
        auto doc = std::make_unique<CCorvessaDoc>(context);
        doc->OnNewDocument();
        for (const char *title : {"Pictures", "Notes"}) {
            const QString label = QString::number(doc->MainScreens().size() + 1);
            doc->AddScreen(std::make_unique<CCorvPage>(doc->TakeNextScreenNumber(), title, "", "", 0, label,
                                                       pt_document, -1),
                           nullptr, false, false);
        }
        return doc;
    }
    std::unique_ptr<CCorvessaDoc> Open() const
    {
        auto doc = std::make_unique<CCorvessaDoc>(context);
        doc->OnNewDocument();
        EXPECT_TRUE(AsCommand::Open(*doc, path));
        return doc;
    }
    QString Picture(const QString &relative, QSize size, const char *format) const
    {
        const QString file = tree.Write(relative, QByteArray());
        EXPECT_TRUE(NoisyPhoto(size).save(file, format, 90));
        return file;
    }
};

template <class T>
T &PlaceOnFirstScreen(CCorvessaDoc &doc, std::unique_ptr<T> component)
{
    T &placed = *component;
    EXPECT_TRUE(doc.MainScreens().front()->AddComponent(std::move(component)));
    return placed;
}

// A writer of pictures, and the author's picture it is given.
struct Writer
{
    const char *what;
    const char *file;  // relative to the tree; its extension gives the format
    QSize size;
    std::function<void(const PictureCourse &, CCorvessaDoc &, const QString &picture)> add;
    // Its pictures are made from the author's file, which its record names, and nothing in the project tells
    // which file a picture there was made from: the first save of a session makes them again (the same bytes).
    bool remadeOncePerSession = false;
};

const std::vector<Writer> &Writers()
{
    const auto topicButton = [](auto made) {
        return [made](const PictureCourse &c, CCorvessaDoc &doc, const QString &picture) {
            auto button = made();
            button->SetBounds({10, 10, 220, 180}, false);
            button->SetTitle("Gulls");
            button->SetPicture(picture, c.context);
            PlaceOnFirstScreen(doc, std::move(button));
        };
    };
    const auto partIdentification = [](bool reduce) {
        return [reduce](const PictureCourse &, CCorvessaDoc &doc, const QString &picture) {
            auto question = std::make_unique<CComponentPartIdentification>();
            question->SetQuestionText("Which is the valve?");
            question->SetImageFile(picture);
            question->m_reduceToFit = reduce ? 1 : 0;
            question->SetTargetRect(40, 20, 80, 60, 0);
            PlaceOnFirstScreen(doc, std::move(question));
        };
    };
    const auto still = [](const PictureCourse &c, CCorvessaDoc &doc, const QString &picture) {
        auto player = std::make_unique<CComponentFlashVideo>();
        player->SetBounds({100, 50, 220, 140}, false);
        player->SetFilePath(c.tree.Write("media/talk.flv", "FLV talk"));
        player->m_stillImagePath = picture;
        PlaceOnFirstScreen(doc, std::move(player));
    };
    const auto logo = [](const PictureCourse &, CCorvessaDoc &doc, const QString &picture) {
        doc.MutableSettings().LogoImage = picture;
    };
    static const std::vector<Writer> writers = {
        {"a screen picture", "pics/harbour.jpg", {160, 120},
         [](const PictureCourse &c, CCorvessaDoc &doc, const QString &picture) {
             auto image = std::make_unique<CComponentImage>(nullptr);
             image->SetBounds({100, 100, 220, 190}, false);
             image->SetImageFile(picture, c.context);
             PlaceOnFirstScreen(doc, std::move(image));
         }},
        {"a Flash video's JPEG still", "pics/harbour.jpg", {160, 120}, still},
        {"a Flash video's PNG still", "pics/harbour.png", {160, 120}, still},
        {"a part-identification picture at its own size", "pics/valve.jpg", {160, 120}, partIdentification(false)},
        {"a part-identification picture reduced to fit", "pics/valve.jpg", {1000, 500}, partIdentification(true)},
        {"a large topic button's picture", "pics/gull.jpg", {160, 120},
         topicButton([] { return std::make_unique<CComponentLargeTopic>(); })},
        {"a small topic button's picture", "pics/gull.jpg", {160, 120},
         topicButton([] { return std::make_unique<CComponentSmallTopic>(); })},
        {"a match-pairs picture", "pics/valve.jpg", {160, 120},
         [](const PictureCourse &, CCorvessaDoc &doc, const QString &picture) {
             auto question = std::make_unique<CComponentMatchPairs>();
             question->SetQuestionText("Match the parts");
             question->SetLeftTexts({"Valve"});
             question->SetLeftImages({picture});
             question->SetRightTexts({"Opens the flow"});
             PlaceOnFirstScreen(doc, std::move(question));
         },
         true},
        {"a JPEG logo, shrunk to the bar", "pics/logo.jpg", {160, 120}, logo},
        {"a PNG logo with its png8 copy", "pics/logo.png", {160, 40}, logo},
        {"a background", "pics/sky.jpg", {160, 120},
         [](const PictureCourse &, CCorvessaDoc &doc, const QString &picture) {
             doc.MutableSettings().UseCustomBackground = 1;
             doc.MutableSettings().BgImage = picture;
         }},
    };
    return writers;
}

// A file of the project as a save left it: its bytes, and what tells whether it was written again.
struct SavedFile
{
    QByteArray bytes;
    uint64_t inode = 0;
    int64_t modified = 0;
    int64_t changed = 0;
};

QMap<QString, SavedFile> ProjectFiles(const QString &folder)
{
    QMap<QString, SavedFile> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        CorvFs::FileFacts facts;
        EXPECT_TRUE(CorvFs::FactsOfPath(QFile::encodeName(file).constData(), CorvFs::Links::NoFollow, facts));
        files.insert(file.mid(folder.size() + 1), {TempTree::ReadAll(file), facts.inode, facts.modification.Total(),
                                                   facts.change.Total()});
    }
    return files;
}

// How many pixels of the picture differ from the earlier one's.
QString PixelsChanged(const QByteArray &earlier, const QByteArray &now)
{
    const QImage before = QImage::fromData(earlier), after = QImage::fromData(now);
    if (before.isNull() || after.isNull() || before.size() != after.size())
        return QStringLiteral("other bytes");
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    return QStringLiteral("%1 of its %2 pixels changed").arg(changed).arg(before.width() * before.height());
}

// What the save did to the files it should have kept as they were: every file that came or went, or holds other
// bytes.
QStringList Differences(const QMap<QString, SavedFile> &kept, const QMap<QString, SavedFile> &now)
{
    QStringList found;
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (!now.contains(it.key()))
            found << it.key() + " is gone";
        else if (now[it.key()].bytes != it->bytes)
            found << it.key() + ": " + PixelsChanged(it->bytes, now[it.key()].bytes);
    }
    for (const QString &file : now.keys())
        if (!kept.contains(file))
            found << file + " was added";
    return found;
}

// The files a save wrote again although they were there with those very bytes.
QStringList WrittenAgain(const QMap<QString, SavedFile> &before, const QMap<QString, SavedFile> &now)
{
    QStringList written;
    for (auto it = before.begin(); it != before.end(); ++it) {
        const auto after = now.constFind(it.key());
        if (after != now.constEnd() && after->bytes == it->bytes &&
            (after->inode != it->inode || after->modified != it->modified || after->changed != it->changed))
            written << it.key();
    }
    return written;
}

// One line for a test's message, empty when nothing was found.
std::string Lines(const QStringList &found)
{
    return found.join(QStringLiteral("; ")).toStdString();
}

} // namespace

// Guards the author's pictures against a save that encodes them again: a Flash video's JPEG still was decoded
// and written again at every save, a part-identification picture after every reopen, so each save lost a little
// more of the photo; a topic button's own picture took a new file in Images at every reopen and save; a still or
// a question picture of a screen added to a content library came back into the project under a new name. Each
// writer is given a photo-like picture, either already in the project (saved by an earlier session) or added
// anew in the first round; then three rounds of open, change and two saves: the files of the project keep the
// bytes they had (those of the first save for a picture added anew), no file comes beside them, and a save writes
// none of them again.
TEST(SavedPictures, APictureInTheProjectIsNeverEncodedAgain)
{
    for (const Writer &writer : Writers())
        for (const bool alreadyThere : {true, false}) {
            SCOPED_TRACE(std::string(writer.what) + (alreadyThere ? ", already in the project" : ", added anew"));
            PictureCourse c;
            const QString picture = c.Picture(QString::fromLatin1(writer.file), writer.size,
                                              QString::fromLatin1(writer.file).endsWith(".png") ? "PNG" : "JPEG");
            {
                auto doc = c.NewCourse();
                if (alreadyThere)
                    writer.add(c, *doc, picture);
                ASSERT_TRUE(AsCommand::Save(*doc, c.path));
            }
            const QString folder = c.tree / "Course";
            QMap<QString, SavedFile> kept = ProjectFiles(folder);
            QMap<QString, SavedFile> last = kept;
            for (int round = 1; round <= 3; ++round) {
                SCOPED_TRACE(round);
                auto doc = c.Open();
                const bool adding = !alreadyThere && round == 1;
                if (adding)
                    writer.add(c, *doc, picture);
                // The change: a screen's title; in the second round the screen of the pictures is added to a
                // content library as well, and names the library's copies until the project is saved again.
                doc->MainScreens()[1]->SetTitle(QStringLiteral("Notes, round %1").arg(round));
                const bool library = round == 2;
                if (library) {
                    CNotices notices;
                    ContentLibrary parts(*doc);
                    ASSERT_TRUE(parts.AddPageToLibrary(c.tree / "libs/Parts.kvxl", "Parts",
                                                       doc->MainScreens().front().get(), "Pictures", {}, "0", false,
                                                       notices)
                                    .ValueOr(false));
                    EXPECT_EQ(Lines(notices.Texts()), "");
                }
                ASSERT_TRUE(AsCommand::Save(*doc, c.path));
                const QMap<QString, SavedFile> first = ProjectFiles(folder);
                if (adding) {
                    kept = first;
                } else {
                    EXPECT_EQ(Lines(Differences(kept, first)), "") << "the first save";
                    // Bringing the library's copies back writes the same bytes again where a kind copies them as
                    // they are (a screen picture, a clip).
                    if (!writer.remadeOncePerSession && !library) {
                        EXPECT_EQ(Lines(WrittenAgain(last, first)), "") << "written again by the first save";
                    }
                }
                ASSERT_TRUE(AsCommand::Save(*doc, c.path));
                last = ProjectFiles(folder);
                EXPECT_EQ(Lines(Differences(kept, last)), "") << "the second save";
                EXPECT_EQ(Lines(WrittenAgain(first, last)), "") << "written again by the second save";
            }
            EXPECT_TRUE(std::any_of(kept.keyBegin(), kept.keyEnd(), [](const QString &file) {
                return file.startsWith("Images/");
            })) << "no picture was written";
            EXPECT_EQ(Lines(c.prompt.Texts()), "");
        }
}
