#include "platform/FileNameClaims.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

#include <functional>
#include <vector>

namespace {

// The names as every save gave them out so far: candidates tried from the wanted name on, each time.
class ReferenceNames
{
public:
    QString Claim(const QString &folder, const QString &name, const QString &source)
    {
        QString candidate = name;
        for (int number = 2;; ++number) {
            const QString key = folder + u'\n' + candidate.toLower();
            const auto it = m_claims.constFind(key);
            if (it == m_claims.constEnd()) {
                m_claims.insert(key, source);
                return candidate;
            }
            if (*it == source)
                return candidate;
            candidate = CFileNameClaims::SuffixedName(name, number);
        }
    }

private:
    QHash<QString, QString> m_claims;
};

struct Claim {
    const char *folder;
    const char *name;
    const char *source;
};

} // namespace

// Guards the names a save gives out in folders that hold nothing yet: remembering where each name's numbering stands must give every
// picture the name it got before, also when a source asks again, a file is literally called "photo_2.png",
// names differ only in case, or a source already holds a later name of the sequence.
TEST(FileNameClaims, ClaimedNamesMatchTheNamesGivenBefore)
{
    const std::vector<std::vector<Claim>> sequences = {
        {{"/p/Images", "photo.png", "a"}, {"/p/Images", "photo.png", "b"}, {"/p/Images", "photo.png", "a"},
         {"/p/Images", "photo.png", "c"}, {"/p/Images", "photo.png", "b"}, {"/p/Images", "photo.png", "d"}},
        {{"/p/Images", "photo_2.png", "x"}, {"/p/Images", "photo.png", "a"}, {"/p/Images", "photo.png", "b"},
         {"/p/Images", "photo.png", "c"}, {"/p/Images", "photo_3.png", "y"}, {"/p/Images", "photo.png", "d"}},
        {{"/p/Images", "Photo.PNG", "a"}, {"/p/Images", "photo.png", "b"}, {"/p/Images", "PHOTO.png", "c"},
         {"/p/Images", "photo_2.PNG", "d"}, {"/p/Images", "photo.png", "d"}},
        // b holds "photo_2.png" through its own wanted name; asking for "photo.png" it is given that name.
        {{"/p/Images", "photo.png", "a"}, {"/p/Images", "photo_2.png", "b"}, {"/p/Images", "photo.png", "b"},
         {"/p/Images", "photo.png", "c"}},
        // b holds "photo_3.png" beyond the numbers tried so far: the free "photo_2.png" comes first.
        {{"/p/Images", "photo.png", "a"}, {"/p/Images", "photo_3.png", "b"}, {"/p/Images", "photo.png", "b"},
         {"/p/Images", "photo.png", "b"}, {"/p/Images", "photo.png", "c"}},
        {{"/p/Images", "readme", "a"}, {"/p/Images", "readme", "b"}, {"/p/Images", ".hidden", "a"},
         {"/p/Images", ".hidden", "b"}, {"/p/Images", "a.b.c", "a"}, {"/p/Images", "a.b.c", "b"}},
        {{"/p/Images", "photo.png", "a"}, {"/p/Images/Resized", "photo.png", "b"}, {"/q/Images", "photo.png", "c"},
         {"/p/Images", "photo.png", "c"}},
        // Numbers with more digits than the ones before them, and names that only look numbered.
        {{"/p/Images", "photo_02.png", "z"}, {"/p/Images", "photo_1.png", "w"}, {"/p/Images", "photo.png", "a"},
         {"/p/Images", "photo.png", "b"}},
    };
    for (size_t s = 0; s < sequences.size(); ++s) {
        CFileNameClaims session;
        ReferenceNames reference;
        for (const Claim &c : sequences[s]) {
            SCOPED_TRACE(QStringLiteral("sequence %1: %2 %3 %4").arg(s).arg(c.folder, c.name, c.source).toStdString());
            EXPECT_EQ(session.Claim(c.folder, c.name, c.source), reference.Claim(c.folder, c.name, c.source));
        }
    }

    // Many sources of one name, some asking twice, beside pictures that hold numbered names themselves.
    CFileNameClaims session;
    ReferenceNames reference;
    for (int i = 0; i < 300; ++i) {
        const QString source = QString::number(i % 170);
        const QString name = i % 37 == 5 ? QStringLiteral("shot_%1.jpg").arg(i / 3) : QStringLiteral("shot.jpg");
        ASSERT_EQ(session.Claim("/p/Images", name, source), reference.Claim("/p/Images", name, source)) << i;
    }
}

// Guards the files already in the project's folders against a save that copies another file of the same name
// (a picture or clip from another folder, an imported deck, a library item): that file is never written over,
// whichever comes first in the save; only the component that names it keeps its name, or a file of exactly
// its bytes takes it over; any other goes on to the next free name.
TEST(FileNameClaims, FilesAlreadyInTheFolderAreNotGivenToAnotherSource)
{
    TempTree tree;
    const QString images = tree.MakeFolder("Course/Images");
    tree.Write("Course/Images/logo.png", "blue");
    tree.Write("Course/Images/logo_2.png", "green");
    tree.Write("Course/Images/Chart.png", "chart");
    const QString red = tree.Write("Y/logo.png", "red");
    const QString blue = tree.Write("Z/logo.png", "blue");
    const QString chart = tree.Write("Y/chart.png", "chart");
    const QString held = images + "/logo.png";
    const QString heldSecond = images + "/logo_2.png";

    struct Step {
        const char *what;
        QString name, source, ownFile, sourceFile;
        const char *expected;
    };
    const std::vector<std::vector<Step>> sequences = {
        // The new picture first, then the two that hold theirs: each keeps its own file.
        {{"new red", "logo.png", red, {}, red, "logo_3.png"},
         {"holder of logo.png", "logo.png", held, held, held, "logo.png"},
         {"holder of logo_2.png", "logo_2.png", heldSecond, heldSecond, heldSecond, "logo_2.png"},
         {"new red again", "logo.png", red, {}, red, "logo_3.png"}},
        // The holders first: the new picture goes past them the same.
        {{"holder of logo.png", "logo.png", held, held, held, "logo.png"},
         {"new red", "logo.png", red, {}, red, "logo_3.png"}},
        // A file with the very bytes of the source loses nothing when it is taken over (a screen saved
        // elsewhere whose copy comes back); another source of the name then goes on.
        {{"same bytes", "logo.png", blue, {}, blue, "logo.png"},
         {"new red", "logo.png", red, {}, red, "logo_3.png"}},
        // Nothing to compare: a file of the name is never taken.
        {{"no source file", "logo.png", "rendered", {}, {}, "logo_3.png"}},
        // A picture taken from the folder itself, by a component that does not hold it: what it writes (a
        // frame, a mask) goes beside it, not over the file another screen holds.
        {{"the folder's file as a new source", "logo.png", held + "\nframed", {}, held, "logo_3.png"}},
        // The name taken without regard to case; a file only spelt otherwise is not taken over, even with
        // its bytes, since the copy would stand beside it.
        {{"other case, same bytes", "chart.png", chart, {}, chart, "chart_2.png"}},
        // A second holder of one file, written differently (another size): it gets a name of its own.
        {{"holder", "logo.png", held + "\n200x100", held, held, "logo.png"},
         {"holder at another size", "logo.png", held + "\n50x25", held, held, "logo_3.png"}},
    };
    for (size_t s = 0; s < sequences.size(); ++s) {
        CFileNameClaims claims;
        for (const Step &step : sequences[s]) {
            SCOPED_TRACE(QStringLiteral("sequence %1: %2").arg(s).arg(step.what).toStdString());
            EXPECT_EQ(claims.Claim(images, step.name, step.source, step.ownFile, step.sourceFile),
                      QString::fromLatin1(step.expected));
        }
    }
}

// Guards files of folders that a published course merges into one (the project's "Images/Resized", "Images/M"
// and "Images/MM" in its images, its "Sounds" and "Movies" in its media): claimed per folder, a picture took the
// name of the logo's copy or of a topic button's render lying in a sibling folder, and a movie the name of a
// sound, and one file then stood for both in the course. A name is given once among the folders, a file of any
// of them counts as lying there, a reserved name stays with its reserver, and a file is taken over only where
// the claimant writes its very bytes.
TEST(FileNameClaims, FoldersThatMeetInTheCourseShareTheirNames)
{
    TempTree tree;
    const QString images = tree.MakeFolder("Course/Images"), resized = tree.MakeFolder("Course/Images/Resized"),
                  small = tree.MakeFolder("Course/Images/M"), sounds = tree.MakeFolder("Course/Sounds"),
                  movies = tree.MakeFolder("Course/Movies");
    const QString logo = tree.Write("Course/Images/Resized/pic.png", "logo");
    tree.Write("Course/Images/M/m1.png", "render");
    const QString sound = tree.Write("Course/Sounds/intro.rm", "sound");
    const QString ownMovie = tree.Write("Course/Movies/clip.rm", "movie");
    const QString ownSound = tree.Write("Course/Sounds/clip.rm", "sound");
    const QString meadow = tree.Write("Course/Images/meadow.jpg", "meadow");
    const QString library = tree.Write("library/meadow.jpg", "meadow");
    const QString newPicture = tree.Write("K/pic.png", "picture"), newMovie = tree.Write("Y/intro.rm", "movie");

    struct Step {
        const char *what;
        QString folder, name, source, ownFile, sourceFile;
        const char *expected;
        std::function<bool()> writesSourceAsIs = {};
        bool reserve = false;
    };
    const std::vector<std::vector<Step>> sequences = {
        {{"the logo's copy, its own", resized, "pic.png", "logo", logo, {}, "pic.png"},
         {"a new picture of its name", images, "pic.png", newPicture, {}, newPicture, "pic_2.png"}},
        // The logo's copy lies there from an earlier save even before the logo claims it.
        {{"a new picture of the name", images, "pic.png", newPicture, {}, newPicture, "pic_2.png"}},
        {{"a render reserved", small, "m0.png", "render 0", {}, {}, "m0.png", {}, true},
         {"a picture of its name", images, "m0.png", newPicture, {}, newPicture, "m0_2.png"},
         {"a render of the earlier save's name", images, "m1.png", newPicture, {}, newPicture, "m1_2.png"}},
        {{"a new movie of a sound's name", movies, "intro.rm", newMovie, {}, newMovie, "intro_2.rm"}},
        // Two clips in place under one name: the second to ask goes on, although the name is its own file's.
        {{"a movie in place", movies, "clip.rm", ownMovie, ownMovie, ownMovie, "clip.rm"},
         {"a sound in place", sounds, "clip.rm", ownSound, ownSound, ownSound, "clip_2.rm"}},
        {{"the same bytes, written as they are", images, "meadow.jpg", library, {}, library, "meadow.jpg",
          [] { return true; }}},
        {{"the same bytes, written framed", images, "meadow.jpg", library + "\nframed", {}, library, "meadow_2.jpg",
          [] { return false; }},
         {"the holder", images, "meadow.jpg", meadow, meadow, {}, "meadow.jpg"}},
    };
    for (size_t s = 0; s < sequences.size(); ++s) {
        CFileNameClaims claims;
        claims.ShareNames("Course", {images, resized, small, tree / "Course/Images/MM"});
        claims.ShareNames("Course", {sounds, movies});
        for (const Step &step : sequences[s]) {
            SCOPED_TRACE(QStringLiteral("sequence %1: %2").arg(s).arg(step.what).toStdString());
            if (step.reserve) {
                claims.Reserve(step.folder, step.name, step.source);
                continue;
            }
            EXPECT_EQ(claims.Claim(step.folder, step.name, step.source, step.ownFile, step.sourceFile,
                                   step.writesSourceAsIs),
                      QString::fromLatin1(step.expected));
        }
    }
}
