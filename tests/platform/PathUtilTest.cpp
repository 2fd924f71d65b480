#include "platform/PathUtil.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

// Guards name splitting of paths stored on Windows and built here.
TEST(PathUtil, SplitsBothSeparators)
{
    struct Case { QString path, name, folder; };
    const Case cases[] = {
        {"D:\\a\\b.txt", "b.txt", "D:\\a"},
        {"/home/u/b.txt", "b.txt", "/home/u"},
        {"Images\\Resized/x.png", "x.png", "Images\\Resized"},
        {"plain", "plain", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CorvPath::FileName(c.path), c.name) << c.path.toStdString();
        EXPECT_EQ(CorvPath::FolderOf(c.path), c.folder) << c.path.toStdString();
    }
    EXPECT_EQ(CorvPath::Join({"a/", "\\b", "c"}), "a/b/c");
    EXPECT_EQ(CorvPath::CanonicalFolderName("images\\resized"), "Images/Resized");
    // Every picture folder of a project's media folder, as components save into them.
    for (const char *folder : {"images/questions", "IMAGES\\m", "images/mm", "sounds", "movies", "rtfs"})
        EXPECT_TRUE(CorvPath::KnownFolderNames().contains(CorvPath::CanonicalFolderName(folder))) << folder;
    EXPECT_EQ(CorvPath::CanonicalFolderName("images\\MM"), "Images/MM");
    EXPECT_EQ(CorvPath::CanonicalFolderName("mine"), "mine");
    EXPECT_TRUE(CorvPath::SamePathNoCase("C:\\Course\\IMAGES\\", "c:/course/images"));
}

// Guards that a name from a file can never leave its folder.
TEST(PathUtil, SafeBareNames)
{
    struct Case { QString in, out; };
    const Case cases[] = {
        {"..\\..\\etc\\passwd", "passwd"}, {"../x.mp3", "x.mp3"}, {"..", ""}, {".", ""}, {"", ""},
        {"/abs/path.png", "path.png"}, {"ok name.wav", "ok name.wav"}, {QString("a\nb.txt"), "ab.txt"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CorvPath::SafeBareName(c.in), c.out) << c.in.toStdString();
    EXPECT_FALSE(CorvPath::IsSafeBareName("a/b"));
    EXPECT_TRUE(CorvPath::IsSafeBareName("b.png"));
}

// Guards projects copied from Windows, whose names are spelt in any case: existing parts are found as they
// are on disk, and a missing tail is kept so that nothing is created twice in another case.
TEST(PathUtil, ResolvesWithoutRegardToCase)
{
    TempTree tree;
    tree.Write("Course/Images/Photo.JPG", "x");
    EXPECT_EQ(CorvPath::ResolveNoCase(tree / "course/images/photo.jpg"), tree / "Course/Images/Photo.JPG");
    EXPECT_EQ(CorvPath::ResolveNoCase(tree / "COURSE\\images\\Resized/new.png"), tree / "Course/Images/Resized/new.png");
    EXPECT_EQ(CorvPath::ResolveNoCase(tree / "Course/Images/Photo.JPG"), tree / "Course/Images/Photo.JPG");
}

// Guards the resolution of many files from their folders' listings: a name is found as spelled, or in another
// case where only that is there; of two names that differ only in case, each finds itself; a name the folder
// lacks keeps its spelling in the folder as found; and each folder is listed once however many files it holds.
TEST(PathUtil, ResolvesListedFilesWithoutRegardToCase)
{
    TempTree tree;
    tree.Write("Course/Sounds/Tone.wav", "a");
    tree.Write("Course/Sounds/tone.wav", "b");
    tree.Write("Course/Sounds/Intro.MP3", "c");
    CorvPath::CNoCaseResolver paths;
    const std::pair<QString, QString> cases[] = {
        {"Course/Sounds/Tone.wav", "Course/Sounds/Tone.wav"},
        {"Course/Sounds/tone.wav", "Course/Sounds/tone.wav"},
        {"Course/Sounds/intro.mp3", "Course/Sounds/Intro.MP3"},
        {"course/sounds/INTRO.mp3", "Course/Sounds/Intro.MP3"},
        {"course/sounds/gone.wav", "Course/Sounds/gone.wav"},
    };
    for (const auto &[asked, found] : cases)
        EXPECT_EQ(paths.ResolveListedFile(tree / asked), tree / found) << asked.toStdString();
    const int listed = paths.FoldersListed();
    EXPECT_EQ(paths.ResolveListedFile(tree / "Course/Sounds/more.wav"), tree / "Course/Sounds/more.wav");
    EXPECT_EQ(paths.FoldersListed(), listed);
}

// Guards the test a writer makes of a file in place: two paths find one file only where the name each stores
// finds that very file. A name in other case beside a file of exactly that name is that other file, as is a
// folder named in other case beside the folder; where only one file answers to the name in any case, a name in
// other case finds it; paths that find nothing are one where only their case differs.
TEST(PathUtil, FindsTheSameFileOnlyWhereTheNameFindsIt)
{
    TempTree tree;
    tree.Write("Course/Images/Harbour.PNG", "still");
    tree.Write("Course/Images/Harbour.png", "another picture");
    tree.Write("Course/Images/Gull.PNG", "gull");
    tree.Write("Course/images/valve.png", "valve");
    tree.Write("Course/Sounds/Tone.WAV", "tone");
    tree.Write("Course/Images/valve.png", "another valve");
    struct Case {
        const char *a, *b;
        bool same;
    };
    const Case cases[] = {
        {"Course/Images/Harbour.PNG", "Course/Images/Harbour.PNG", true},
        {"Course/Images/Harbour.PNG", "Course\\Images\\Harbour.PNG", true},
        {"Course/Images/Harbour.PNG", "Course/Images/Harbour.png", false},
        {"Course/Images/Gull.PNG", "Course/Images/gull.png", true},
        {"Course/SOUNDS/tone.wav", "Course/Sounds/Tone.WAV", true},
        {"Course/images/valve.png", "Course/Images/valve.png", false},
        {"Course/images", "Course/Images", false},
        {"Course/Images/gone.png", "Course/Images/GONE.png", true},
        {"Course/Images/Gull.PNG", "Course/Images/Gull.PNG.gone", false},
        {"Course/Images/gone.png", "Course/Images/Harbour.png", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CorvPath::FindSameFile(tree / c.a, tree / c.b), c.same) << c.a << " and " << c.b;
        EXPECT_EQ(CorvPath::FindSameFile(tree / c.b, tree / c.a), c.same) << c.b << " and " << c.a;
    }
}
