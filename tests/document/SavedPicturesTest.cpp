// The pictures a save writes into the project's folders, over rounds of opening the project, changing it and
// saving it: a picture the project holds already at the size it is shown is never encoded again, nor given a
// new name.
#include "document/ContentLibrary.h"
#include "document/CorvessaDoc.h"
#include "document/ProjectArchive.h"
#include "model/ComponentAudio.h"
#include "model/ComponentFlashVideo.h"
#include "model/ComponentImage.h"
#include "model/ComponentLargeTopic.h"
#include "model/ComponentMatchPairs.h"
#include "model/ComponentPartIdentification.h"
#include "model/ComponentSmallTopic.h"
#include "model/ComponentTopicButton.h"
#include "model/CorvPage.h"
#include "platform/CorvContext.h"
#include "platform/Notices.h"
#include "platform/RecordingPrompt.h"
#include "support/AsCommand.h"
#include "support/ImageLook.h"
#include "support/ProjectFolderFiles.h"
#include "support/TempTree.h"

#include <QColor>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ProjectFolderFiles::Differences;
using ProjectFolderFiles::Lines;
using ProjectFolderFiles::SavedFile;
using ProjectFolderFiles::WrittenAgain;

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

} // namespace

// Guards the author's pictures against a save that encodes them again or gives them a new file: a JPEG decoded
// and encoded at every save (a Flash video's still, a part-identification picture after a reopen) loses a little
// more of the photo each time, a topic button's own picture must not take a new file in Images at every reopen
// and save, and a still or a question picture of a screen added to a content library comes back into the project
// under the name it has. Each writer is given a photo-like picture, either already in the project (saved by an
// earlier session) or added anew in the first round; then three rounds of open, change and two saves: the files
// of the project keep the bytes they had (those of the first save for a picture added anew), no file comes beside
// them, and a save writes none of them again.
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
            QMap<QString, SavedFile> kept = ProjectFolderFiles::Files(folder);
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
                const QMap<QString, SavedFile> first = ProjectFolderFiles::Files(folder);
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
                last = ProjectFolderFiles::Files(folder);
                EXPECT_EQ(Lines(Differences(kept, last)), "") << "the second save";
                EXPECT_EQ(Lines(WrittenAgain(first, last)), "") << "written again by the second save";
            }
            EXPECT_TRUE(std::any_of(kept.keyBegin(), kept.keyEnd(), [](const QString &file) {
                return file.startsWith("Images/");
            })) << "no picture was written";
            EXPECT_EQ(Lines(c.prompt.Texts()), "");
        }
}

namespace {

const Writer &WriterFor(const char *what)
{
    for (const Writer &writer : Writers())
        if (std::string(writer.what) == what)
            return writer;
    ADD_FAILURE() << "no writer " << what;
    return Writers().front();
}

template <class Kind>
Kind *FirstOnFirstScreen(CCorvessaDoc &doc)
{
    for (const auto &component : doc.MainScreens().front()->GetComponentList())
        if (auto *found = dynamic_cast<Kind *>(component.get()))
            return found;
    ADD_FAILURE() << "the component is gone";
    return nullptr;
}

// What the first component of the kind on the first screen names, as the member given reads it: the file it
// shows or plays.
template <class Kind, class Member>
std::function<QString(const PictureCourse &, CCorvessaDoc &)> FileOf(Member member)
{
    return [member](const PictureCourse &, CCorvessaDoc &doc) {
        const Kind *component = FirstOnFirstScreen<Kind>(doc);
        return component ? QString(std::invoke(member, *component)) : QString();
    };
}

// A picture of one colour, in the format its extension gives.
QString ColourPicture(const TempTree &tree, const QString &relative, QColor colour, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    const QString file = tree.Write(relative, QByteArray());
    const bool jpeg = relative.endsWith(".jpg", Qt::CaseInsensitive);
    EXPECT_TRUE(picture.save(file, jpeg ? "JPEG" : "PNG", 95));
    return file;
}

} // namespace

// Guards each writer's test of a picture or clip that is in place already against a name in other case: this
// system tells "Harbour.PNG" from "Harbour.png", and a file of the one name beside the other is another file
// (one an earlier save left, or another component's). A writer takes its file for in place only where the name
// it stores finds that very file; otherwise it copies it (or encodes it, where it must) to a name of its own,
// and never writes over the other file. Each row puts the component's picture or clip beside a twin of another
// colour whose name, or folder's name, differs only in case; the component is added and saved twice, then the
// project is opened and saved twice more: each time it is opened, the component shows its own picture or plays
// its own clip, and the twin holds the bytes it had.
TEST(SavedPictures, ANameInOtherCaseIsAnotherFile)
{
    struct Row
    {
        const char *what;
        const char *writer; // one of Writers(); null for a sound
        QString own, twin;  // relative to the tree (the project's folder is "Course"); no twin: none
        QSize size;
        // The file the component shows or plays, in the project opened again.
        std::function<QString(const PictureCourse &, CCorvessaDoc &)> shown;
    };
    const auto still = FileOf<CComponentFlashVideo>([](const CComponentFlashVideo &p) { return p.m_stillImagePath; });
    const auto image = FileOf<CComponentImage>(&CComponentImage::GetImageFile);
    const auto partIdentification = FileOf<CComponentPartIdentification>(&CComponentPartIdentification::GetImageFile);
    const auto topicButton = FileOf<CComponentTopicButton>(&CComponentTopicButton::GetPicturePath);
    const auto sound = FileOf<CComponentAudio>(&CComponentAudio::GetFilePath);
    const Row rows[] = {
        {"a Flash video's PNG still", "a Flash video's PNG still", "Course/Images/Harbour.PNG",
         "Course/Images/Harbour.png", {160, 120}, still},
        // Where no other file has the name, a name in other case finds the one file as before.
        {"a Flash video's PNG still without a twin", "a Flash video's PNG still", "Course/Images/Harbour.PNG", {},
         {160, 120}, still},
        {"a Flash video's JPEG still", "a Flash video's JPEG still", "Course/Images/Harbour.JPG",
         "Course/Images/Harbour.jpg", {160, 120}, still},
        {"a screen picture", "a screen picture", "Course/Images/Harbour.JPG", "Course/Images/harbour.jpg", {160, 120},
         image},
        {"a topic button's picture", "a large topic button's picture", "Course/Images/Gull.PNG",
         "Course/Images/gull.png", {160, 120}, topicButton},
        {"a part-identification picture in a folder named in other case", "a part-identification picture at its own size",
         "Course/images/questions/valve.png", "Course/Images/Questions/valve.png", {160, 120}, partIdentification},
        {"a sound in a folder named in other case", nullptr, "Course/sounds/tone.wav", "Course/Sounds/tone.wav", {},
         sound},
        {"a logo in folders named in other case", "a PNG logo with its png8 copy", "Course/images/resized/Logo.png",
         "Course/Images/Resized/Logo.png", {160, 40},
         [](const PictureCourse &c, CCorvessaDoc &doc) {
             return CProjectArchive::LogoPathFromStoredName(c.tree / "Course", doc.Settings().LogoImage);
         }},
        {"a background in folders named in other case", "a background", "Course/images/resized/sky.jpg",
         "Course/Images/Resized/sky.jpg", {160, 120},
         [](const PictureCourse &, CCorvessaDoc &doc) { return doc.Settings().BgImage; }},
    };
    const QColor ownColour(200, 40, 40), twinColour(40, 60, 200);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        PictureCourse c;
        {
            auto doc = c.NewCourse();
            ASSERT_TRUE(AsCommand::Save(*doc, c.path));
        }
        const bool clip = !row.writer;
        const QString own = clip ? c.tree.Write(row.own, "RIFF the author's own tone")
                                 : ColourPicture(c.tree, row.own, ownColour, row.size);
        const QString twin = row.twin.isEmpty() ? QString()
                             : clip             ? c.tree.Write(row.twin, "RIFF another tone")
                                                : ColourPicture(c.tree, row.twin, twinColour, row.size);
        const QByteArray twinBytes = twin.isEmpty() ? QByteArray() : TempTree::ReadAll(twin);
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            {
                auto doc = c.Open();
                if (round == 0) {
                    if (clip) {
                        auto audio = std::make_unique<CComponentAudio>();
                        audio->SetBounds({10, 10, 40, 40}, false);
                        audio->SetFilePath(own);
                        audio->SetPlayButton(1);
                        PlaceOnFirstScreen(*doc, std::move(audio));
                    } else {
                        WriterFor(row.writer).add(c, *doc, own);
                    }
                }
                doc->MainScreens()[1]->SetTitle(QStringLiteral("Notes, round %1").arg(round));
                ASSERT_TRUE(AsCommand::Save(*doc, c.path));
                ASSERT_TRUE(AsCommand::Save(*doc, c.path));
            }
            auto doc = c.Open();
            const QString shown = row.shown(c, *doc);
            if (clip) {
                EXPECT_EQ(TempTree::ReadAll(shown), "RIFF the author's own tone") << shown.toStdString();
            } else {
                EXPECT_TRUE(OfColour(shown, ownColour)) << shown.toStdString();
            }
            if (!twin.isEmpty()) {
                EXPECT_TRUE(TempTree::ReadAll(twin) == twinBytes) << "the twin was written over";
            }
        }
        EXPECT_EQ(Lines(c.prompt.Texts()), "");
    }
}
