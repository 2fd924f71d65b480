#include "publish/NamedMediaCheck.h"
#include "publish/OutputCopier.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include <functional>

// Guards the check of a published course's media over many screen files (read on several threads): every
// file a screen names and the folder lacks is reported once, sorted, whichever screen names it; files of
// another prefix and files that are there are not.
TEST(NamedMediaCheck, ManyScreensReportEachMissingFileOnce)
{
    TempTree tmp;
    tmp.Write("Out/content/images/there.png", "png");
    tmp.Write("Out/content/media/clip.mp3", "mp3");
    for (int i = 0; i < 150; ++i) {
        QByteArray script = "kvx.updatePage({\"contents\": \"<img src='images/there.png'>\" + \"<a href='media/clip.mp3'>\"";
        if (i % 10 == 3)
            script += " + \"<img src='images/gone" + QByteArray::number(i % 4) + ".png'>\"";
        if (i == 149)
            script += " + \"<embed src=\\\"media/absent.mp4\\\">\"";
        tmp.Write(QStringLiteral("Out/content/demo_%1.js").arg(i), script + "});\n");
    }
    // Another course's screen file in the same folder is not read.
    tmp.Write("Out/content/other_1.js", "\"<img src='images/elsewhere.png'>\"");

    EXPECT_EQ(CorvNamedMediaCheck::MissingFiles(tmp / "Out", "Demo"),
              QStringList({"content/images/gone1.png", "content/images/gone3.png", "content/media/absent.mp4"}));
    tmp.Write("Out/content/images/gone1.png", "png");
    tmp.Write("Out/content/images/gone3.png", "png");
    tmp.Write("Out/content/media/absent.mp4", "mp4");
    EXPECT_TRUE(CorvNamedMediaCheck::MissingFiles(tmp / "Out", "Demo").isEmpty());
}

// Guards names with blanks, which the screens quote whole ("media/questions/My Quiz.swf" was cut to
// "media/questions/My" and a present file reported missing), names after a bare "=" that end at a blank,
// names written with entities, and the logo of the course page, which is checked with the screens.
TEST(NamedMediaCheck, NamesWithBlanksAndTheLogo)
{
    const QString script = "\"<object data='media/questions/My Quiz.swf'><param value=\\\"media/Two  Blanks.mp3\\\">\" + "
                           "\"<img src=images/bare.png alt='x'><img src='images/Tom &amp; Jerry.png'>\"";
    EXPECT_EQ(CorvNamedMediaCheck::NamedFiles(script),
              QStringList({"media/questions/My Quiz.swf", "media/Two  Blanks.mp3", "images/bare.png", "images/Tom & Jerry.png"}));

    TempTree tmp;
    tmp.Write("Out/content/media/questions/My Quiz.swf", "swf");
    tmp.Write("Out/content/demo_0_1.js", "kvx.updatePage({\"contents\": \"<object data='media/questions/My Quiz.swf'>\"});\n");
    tmp.Write("Out/content/ind.htm", "<div id=\"logo\"><img alt=\"logo\" src=\"images/Our Logo.png\"></div>\n");
    EXPECT_EQ(CorvNamedMediaCheck::MissingFiles(tmp / "Out", "Demo"), QStringList{"content/images/Our Logo.png"});
    tmp.Write("Out/content/images/Our Logo.png", "png");
    EXPECT_TRUE(CorvNamedMediaCheck::MissingFiles(tmp / "Out", "Demo").isEmpty());
}

// Guards the list of missing files the author reads: names as typed, whatever the screens encode them as
// ("John&#39;s talk.mp3" was listed cut short as "content/media/John&"), and an encoded name that is there
// is not missing.
TEST(NamedMediaCheck, MissingNamesAreListedAsTyped)
{
    TempTree tmp;
    tmp.Write("Out/content/media/my talk.mp3", "mp3");
    tmp.Write("Out/content/demo_0_1.js",
              "kvx.updatePage({\"contents\": \"<audio><source src='media/my%20talk.mp3'></audio>\" + "
              "\"<audio><source src='media/john%27s%20talk.mp3'></audio><img src='images/a&#39;b &amp; c.png'>\"});\n");
    EXPECT_EQ(CorvNamedMediaCheck::MissingFiles(tmp / "Out", "Demo"),
              QStringList({"content/images/a'b & c.png", "content/media/john's talk.mp3"}));
}

// Guards where a name may start: at the very start of the text or after a quote, "(" or "="; never after
// another character (a longer word ending in "media/"), and never inside a name already taken, even where
// a folder word inside it follows a "="; and names encoded for a URL, read as the names they encode.
TEST(NamedMediaCheck, WhereNamesStart)
{
    const struct
    {
        const char *script;
        QStringList names;
    } cases[] = {
        {"media/start.png rest", {"media/start.png"}},
        {"xmedia/q.png' ximages/r.png'", {}},
        {"=images/a=media/b", {"images/a=media/b"}},
        {"'images/media/c.png'", {"images/media/c.png"}},
        {"(media/a b.mp3)'images/x.png' \"media/a b.mp3\"", {"media/a b.mp3", "images/x.png"}},
        {"'images/' and 'media/'", {}},
        {"", {}},
        {"media/", {}},
        {"'media/x?v=1' 'images/y#top' \"images/z\\\"", {"media/x", "images/y", "images/z"}},
        {"src='images/caf\xc3\xa9 \xe2\x80\x94 1.png' =media/\xc3\xa9t\xc3\xa9\xc2\xa0x.mp3",
         {"images/caf\u00e9 \u2014 1.png", "media/\u00e9t\u00e9"}},
        {"'images/a &amp; b.png' 'images/a & b.png'", {"images/a & b.png"}},
        // Names encoded for a URL are the names as typed.
        {"src='media/John%27s%20talk.mp3' src='media/a%26b%20talk.mp3' =images/100%25.png 'images/50%.png'",
         {"media/John's talk.mp3", "media/a&b talk.mp3", "images/100%.png", "images/50%.png"}},
    };
    // The screen text is read as UTF-16 text and, as a publish writes it, as UTF-8 bytes: both give the same.
    for (const auto &c : cases) {
        EXPECT_EQ(CorvNamedMediaCheck::NamedFiles(QString::fromUtf8(c.script)), c.names) << c.script;
        EXPECT_EQ(CorvNamedMediaCheck::NamedFilesUtf8(QByteArray(c.script)), c.names) << c.script;
    }
}

// Guards what counts as present: a regular file, or a link to one; not a folder of the name, a link that
// leads nowhere, a name in another case, nor a name in a folder that is missing. Names with "." or ".."
// parts are looked up as they stand.
TEST(NamedMediaCheck, WhatCountsAsPresent)
{
    TempTree tmp;
    tmp.Write("Out/content/images/file.png", "png");
    tmp.Write("Out/content/images/sub/deep.png", "png");
    tmp.MakeFolder("Out/content/images/folder.png");
    ASSERT_TRUE(QFile::link(tmp / "Out/content/images/file.png", tmp / "Out/content/images/link.png"));
    ASSERT_TRUE(QFile::link(tmp / "Out/content/images/none.png", tmp / "Out/content/images/dangling.png"));
    const char *const names[] = {"images/file.png",    "images/sub/deep.png", "images/folder.png", "images/link.png",
                                 "images/dangling.png", "images/FILE.png",     "images/gone/x.png", "images/./file.png",
                                 "images/sub/../file.png", "media/x.mp3"};
    QByteArray script;
    for (const char *name : names)
        script += QByteArray("'") + name + "' ";
    tmp.Write("Out/content/demo_1.js", script);
    EXPECT_EQ(CorvNamedMediaCheck::MissingFiles(tmp / "Out", "Demo"),
              QStringList({"content/images/FILE.png", "content/images/dangling.png", "content/images/folder.png",
                           "content/images/gone/x.png", "content/media/x.mp3"}));
}

// Guards which files are read as the course's screens: "<prefix>_*.js" in any case, links to such files
// too; not another course's, hidden files, folders of such a name or other kinds of file.
TEST(NamedMediaCheck, WhichFilesAreScreens)
{
    TempTree tmp;
    const auto screen = [&](const QString &name, const char *picture) {
        tmp.Write("Out/content/" + name, QByteArray("\"<img src='images/") + picture + "'>\"");
    };
    screen("demo_1.js", "a.png");
    screen("DEMO_2.JS", "b.png");
    screen("real.txt", "c.png");
    ASSERT_TRUE(QFile::link(tmp / "Out/content/real.txt", tmp / "Out/content/demo_3.js"));
    screen("other_1.js", "x.png");
    screen(".demo_4.js", "x.png");
    screen("demo_5.jsx", "x.png");
    screen("demo_6.js/inside.js", "x.png");
    ASSERT_TRUE(QFile::link(tmp / "Out/content/none.js", tmp / "Out/content/demo_7.js"));
    EXPECT_EQ(CorvNamedMediaCheck::MissingFiles(tmp / "Out", "Demo"),
              QStringList({"content/images/a.png", "content/images/b.png", "content/images/c.png"}));
}

// Guards the notes a publish takes while it writes its screen files: a noted file is judged by the text
// it was written with, and a file whose text may differ from its note (written twice, a failed write) is
// read back from the folder.
TEST(NamedMediaCheck, NotesStandForTheFilesAsWritten)
{
    const auto screen = [](const char *picture) {
        return QStringLiteral("kvx.updatePage({\"contents\": \"<img src='images/%1'>\"});\n").arg(QLatin1String(picture));
    };
    const QString noted = screen("noted.png");
    const struct
    {
        const char *what;
        std::function<void(CorvNamedMediaCheck::ScreenFileNotes &)> note;
        bool readBack;
    } cases[] = {
        {"noted once", [&](auto &n) { n.Note("demo_1.js", noted); }, false},
        {"noted twice", [&](auto &n) { n.Note("demo_1.js", noted); n.Note("demo_1.js", noted); }, true},
        {"failed write", [&](auto &n) { n.Note("demo_1.js", noted); n.Forget("demo_1.js"); }, true},
        {"another file noted", [&](auto &n) { n.Note("demo_2.js", noted); }, true},
        {"notes cleared", [&](auto &n) { n.Note("demo_1.js", noted); n.Clear(); }, true},
    };
    for (const auto &c : cases) {
        // On disk the file names "disk.png", which is missing; the noted text names a picture that is there.
        TempTree tmp;
        tmp.Write("Out/content/demo_1.js", screen("disk.png").toUtf8());
        tmp.Write("Out/content/images/noted.png", "png");
        CorvNamedMediaCheck::ScreenFileNotes notes;
        c.note(notes);
        EXPECT_EQ(CorvNamedMediaCheck::MissingFiles(tmp / "Out", "Demo", &notes),
                  c.readBack ? QStringList{"content/images/disk.png"} : QStringList())
            << c.what;
    }
}

// Guards the notes the copier takes of the files it copies, which spare the check a listing of the folders
// a publish filled: the check gives exactly what it gives without them. A copy that could not be made (a
// folder in its way) is not noted, a later failed copy over a noted file forgets it, and names the copier
// did not write (a file put there by hand, another case, a "." part) are still looked up in the folder.
TEST(NamedMediaCheck, CopiedFilesNeedNoListing)
{
    TempTree tmp;
    tmp.Write("Project/Pictures/One.png", "one");
    tmp.Write("Project/Pictures/two.png", "two");
    tmp.Write("Project/Pictures/Blocked.png", "blocked");
    tmp.MakeFolder("Out/content/images/blocked.png");
    tmp.Write("Out/content/images/byhand.png", "by hand");
    QByteArray script;
    for (const char *name : {"one.png", "two.png", "blocked.png", "byhand.png", "One.png", "./two.png", "gone.png"})
        script += QByteArray("'images/") + name + "' ";
    tmp.Write("Out/content/demo_1.js", script);

    CorvNamedMediaCheck::ScreenFileNotes notes;
    COutputCopier copier(tmp / "Out");
    copier.NoteCopiesIn(&notes);
    EXPECT_FALSE(copier.CopyFolderFilesLowerCase(tmp / "Project/Pictures", "content/images", true));
    EXPECT_TRUE(notes.Copied(tmp / "Out/content/images/one.png"));
    EXPECT_FALSE(notes.Copied(tmp / "Out/content/images/blocked.png"));

    const QStringList expected{"content/images/One.png", "content/images/blocked.png", "content/images/gone.png"};
    EXPECT_EQ(CorvNamedMediaCheck::MissingFiles(tmp / "Out", "Demo"), expected);
    EXPECT_EQ(CorvNamedMediaCheck::MissingFiles(tmp / "Out", "Demo", &notes), expected);

    // A copy over a noted file that fails (a folder now in its way) forgets it.
    ASSERT_TRUE(QFile::remove(tmp / "Out/content/images/two.png"));
    tmp.MakeFolder("Out/content/images/two.png");
    EXPECT_FALSE(copier.CopyFile(tmp / "Project/Pictures/two.png", "content/images/two.png"));
    EXPECT_FALSE(notes.Copied(tmp / "Out/content/images/two.png"));
    EXPECT_EQ(CorvNamedMediaCheck::MissingFiles(tmp / "Out", "Demo", &notes),
              QStringList({"content/images/./two.png", "content/images/One.png", "content/images/blocked.png",
                           "content/images/gone.png", "content/images/two.png"}));
}

// Guards the search of long texts, which looks at many bytes at once: a name is found wherever it lies
// against those blocks (its slash first or last in one, its folder word split between two), and a folder
// word after a character that starts no value is passed over at any place too.
TEST(NamedMediaCheck, NamesAnywhereInLongTexts)
{
    for (int pad = 0; pad < 140; ++pad) {
        const QByteArray before(pad, 'x');
        const QByteArray text = before + "'media/a.mp3' " + before + "ximages/no.png " + before + "'images/b.png'";
        EXPECT_EQ(CorvNamedMediaCheck::NamedFilesUtf8(text), QStringList({"media/a.mp3", "images/b.png"})) << pad;
    }
}

// Guards screen files whose names are not ASCII: such a name is matched against the prefix as text, and a
// noted one is still found by its note.
TEST(NamedMediaCheck, ScreenFilesWithOtherCharacters)
{
    TempTree tmp;
    tmp.Write(QStringLiteral("Out/content/d\u00e9mo_1.js"), "'images/disk.png'");
    tmp.Write(QStringLiteral("Out/content/D\u00c9MO_2.js"), "'images/other.png'");
    tmp.Write("Out/content/images/noted.png", "png");
    EXPECT_EQ(CorvNamedMediaCheck::MissingFiles(tmp / "Out", QStringLiteral("D\u00e9mo")),
              QStringList({"content/images/disk.png", "content/images/other.png"}));
    CorvNamedMediaCheck::ScreenFileNotes notes;
    notes.Note(QStringLiteral("d\u00e9mo_1.js"), "'images/noted.png'");
    EXPECT_EQ(CorvNamedMediaCheck::MissingFiles(tmp / "Out", QStringLiteral("D\u00e9mo"), &notes),
              QStringList({"content/images/other.png"}));
}

// Guards the record of copied files over many copies, forgotten and made again in turn: it holds exactly
// the paths last noted and not forgotten since.
TEST(NamedMediaCheck, CopiedFilesOverManyCopies)
{
    CorvNamedMediaCheck::ScreenFileNotes notes;
    QSet<QString> held;
    const auto path = [](int i) { return QStringLiteral("/out/content/images/p%1.png").arg(i); };
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 500; ++i) {
            if ((i + round) % 3 == 0) {
                notes.ForgetCopied(path(i));
                held.remove(path(i));
            } else {
                notes.NoteCopied(path(i));
                held.insert(path(i));
            }
        }
    for (int i = 0; i < 510; ++i)
        EXPECT_EQ(notes.Copied(path(i)), held.contains(path(i))) << i;
    notes.Clear();
    EXPECT_FALSE(notes.Copied(path(1)));
}
