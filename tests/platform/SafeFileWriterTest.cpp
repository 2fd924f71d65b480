#include "platform/SafeFileWriter.h"

#include "support/FileSizeLimit.h"
#include "support/SmallDisk.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace {

QStringList Listing(const QString &folder) { return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot); }

} // namespace

// Guards against a write that fails half-way replacing the author's file: whichever step fails, the old
// file keeps its bytes, no temporary file is left beside it and the reason is given.
TEST(SafeFileWriter, AFailedStepLeavesTheOldFileAndNoTemporary)
{
    for (const SaveStep step : {SaveStep::tempFile, SaveStep::flush, SaveStep::rename}) {
        TempTree tree;
        const QString path = tree.Write("course.txt", "old");
        const CStatus written =
            CSafeFileWriter::WriteFile(path, "new content", [step](SaveStep at) { return at == step; });
        EXPECT_FALSE(written.Ok()) << int(step);
        // Each step fails as a full disk makes it fail, and says so in the system's words.
        EXPECT_EQ(written.Error(), "No space left on device") << int(step);
        EXPECT_EQ(TempTree::ReadAll(path), QByteArray("old")) << int(step);
        EXPECT_EQ(Listing(tree.Path()), QStringList{"course.txt"}) << int(step);
    }
}

// Guards the plain path: new bytes replace the old, the old file's permissions stay, and a link keeps
// pointing at the file it named (the file behind it is the one replaced).
TEST(SafeFileWriter, ReplacesTheFileBehindALinkKeepingItsPermissions)
{
    TempTree tree;
    const QString real = tree.Write("real.txt", "old");
    QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner);
    const QString link = tree / "link.txt";
    ASSERT_TRUE(QFile::link(real, link));

    ASSERT_TRUE(CSafeFileWriter::WriteFile(link, "new").Ok());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(TempTree::ReadAll(real), QByteArray("new"));
    // Owner, group and other bits (the "user" bits are the running user's view of them).
    EXPECT_EQ(QFile::permissions(real) & 0x7777 & ~0x0700, QFile::ReadOwner | QFile::WriteOwner);

    const QString fresh = tree / "fresh.txt";
    ASSERT_TRUE(CSafeFileWriter::WriteFile(fresh, "").Ok());
    EXPECT_TRUE(QFileInfo(fresh).isFile());
}

// Guards the streaming use (media copies): a writer given up, or dropped without a commit, leaves nothing;
// a folder that does not exist fails at the open with a reason.
TEST(SafeFileWriter, CancelAndMissingFolderLeaveNothing)
{
    TempTree tree;
    {
        CSafeFileWriter writer(tree / "clip.mp4");
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write("part", 4));
    }
    {
        CSafeFileWriter writer(tree / "clip2.mp4");
        ASSERT_TRUE(writer.Open());
        writer.Cancel();
        EXPECT_FALSE(writer.Commit().Ok());
    }
    EXPECT_TRUE(Listing(tree.Path()).isEmpty());

    CSafeFileWriter missing(tree / "no/such/folder/a.txt");
    EXPECT_FALSE(missing.Open());
    EXPECT_FALSE(missing.ErrorText().isEmpty());
}

// Guards the new name against a power loss: after the rename the folder that holds the name is forced to
// the disk too. A folder that cannot be forced is reported, with the new bytes already in place (the caller
// must not take back what the file now names).
TEST(SafeFileWriter, TheFolderIsForcedToTheDiskAfterTheRename)
{
    TempTree tree;
    const QString path = tree.Write("course.txt", "old");
    QList<SaveStep> asked;
    ASSERT_TRUE(CSafeFileWriter::WriteFile(path, "new", [&asked](SaveStep at) {
                    asked.append(at);
                    return false;
                }).Ok());
    EXPECT_EQ(asked, (QList<SaveStep>{SaveStep::tempFile, SaveStep::flush, SaveStep::rename, SaveStep::folderSync}));

    bool replaced = false;
    const CStatus written = CSafeFileWriter::WriteFile(
        path, "newer", [](SaveStep at) { return at == SaveStep::folderSync; }, &replaced);
    EXPECT_FALSE(written.Ok());
    EXPECT_TRUE(written.Error().contains(path)) << qPrintable(written.Error());
    EXPECT_TRUE(replaced);
    EXPECT_EQ(TempTree::ReadAll(path), QByteArray("newer"));
    EXPECT_EQ(Listing(tree.Path()), QStringList{"course.txt"});
}

// Guards the author's files against the temporary file's name: whatever stands at "<target>.tmp" that is
// not a plain file a writer left (a folder, a link to another file, a file with a second name) is neither
// written through nor in the way: the bytes go to a numbered temporary instead, which leaves nothing
// behind. A plain file a cut-short write left there is written over and gone after.
TEST(SafeFileWriter, WhatStandsAtTheTemporarysNameIsLeftAlone)
{
    struct Case
    {
        const char *what;
        std::function<void(TempTree &)> make;
        QStringList left; // besides the target
    };
    const Case cases[] = {
        {"a folder", [](TempTree &t) { t.Write("course.txt.tmp/inside.txt", "the author's"); }, {"course.txt.tmp"}},
        {"a link",
         [](TempTree &t) { ASSERT_TRUE(QFile::link(t.Write("victim.txt", "the author's"), t / "course.txt.tmp")); },
         {"course.txt.tmp", "victim.txt"}},
        {"a second name",
         [](TempTree &t) {
             ASSERT_EQ(::link(QFile::encodeName(t.Write("victim.txt", "the author's")).constData(),
                              QFile::encodeName(t / "course.txt.tmp").constData()),
                       0);
         },
         {"course.txt.tmp", "victim.txt"}},
        {"a stale temporary", [](TempTree &t) { t.Write("course.txt.tmp", "half written"); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree;
        const QString path = tree.Write("course.txt", "old");
        c.make(tree);
        ASSERT_TRUE(CSafeFileWriter::WriteFile(path, "new").Ok());
        EXPECT_EQ(TempTree::ReadAll(path), "new");
        QStringList expected = c.left + QStringList{"course.txt"};
        expected.sort();
        EXPECT_EQ(QDir(tree.Path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
                  expected);
        if (c.left.contains("victim.txt")) {
            EXPECT_EQ(TempTree::ReadAll(tree / "victim.txt"), "the author's");
        }
        if (QFileInfo(tree / "course.txt.tmp").isDir()) {
            EXPECT_EQ(TempTree::ReadAll(tree / "course.txt.tmp/inside.txt"), "the author's");
        }
    }
}

// Guards the author's view of a full disk: a write that runs out of room fails with the system's reason,
// leaves the old file and no temporary. On a disk of its own that is "No space left on device" (the write
// is cut short first); where none can be mounted, a file-size limit stands in with its own words.
TEST(SafeFileWriter, ARunOutOfRoomGivesTheSystemsReason)
{
    SmallDisk disk(64);
    TempTree tree;
    const QString folder = disk.IsSet() ? disk.Path() : tree.Path();
    const QString path = folder + "/course.txt";
    ASSERT_TRUE(CSafeFileWriter::WriteFile(path, "old").Ok());
    CStatus written;
    {
        FileSizeLimit limit(disk.IsSet() ? RLIM_INFINITY : 64 * 1024);
        written = CSafeFileWriter::WriteFile(path, QByteArray(200 * 1024, 'x'));
    }
    EXPECT_FALSE(written.Ok());
    EXPECT_EQ(written.Error(), disk.IsSet() ? "No space left on device" : "File too large");
    EXPECT_EQ(TempTree::ReadAll(path), "old");
    EXPECT_EQ(Listing(folder), QStringList{"course.txt"});
}

// Guards which files count as a writer's temporaries, for the clearing of what a cut-short save left:
// only "<name>.<extension>.tmp" with an optional number, never an author's file of another shape.
TEST(SafeFileWriter, TemporaryNames)
{
    const std::pair<const char *, bool> names[] = {
        {"Course.kvx.tmp", true},   {"Still.png.tmp11789228", true}, {"waves.mp3.tmp", true},
        {"kv_profile.xml.tmp7", true}, {"notes.tmp", false},          {"Still.png", false},
        {"Still.png.tmpx", false},   {".png.tmp", false},              {"a.png.tmp.old", false},
        {"a.b.TMP", false},
    };
    for (const auto &[name, temporary] : names)
        EXPECT_EQ(CSafeFileWriter::IsTemporaryName(name), temporary) << name;
}
