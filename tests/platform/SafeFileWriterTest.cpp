#include "platform/SafeFileWriter.h"
#include "platform/system/SyncBatch.h"

#include "support/FileSizeLimit.h"
#include "support/SmallDisk.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <cerrno>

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

namespace {

// The steps a write asks the fault hook about: a writer that forces its file's folder itself asks about
// folderSync, one that leaves it to a batch does not.
QList<SaveStep> StepsOf(const QString &path, const QByteArray &bytes)
{
    QList<SaveStep> asked;
    EXPECT_TRUE(CSafeFileWriter::WriteFile(path, bytes, [&asked](SaveStep at) {
                    asked.append(at);
                    return false;
                }).Ok());
    return asked;
}

// Every file under root with its bytes and permission bits.
QMap<QString, QPair<QByteArray, int>> FilesOf(const QString &root)
{
    QMap<QString, QPair<QByteArray, int>> files;
    for (const QString &name : QDir(root).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        files.insert(name, {TempTree::ReadAll(root + u'/' + name), int(QFile::permissions(root + u'/' + name))});
    return files;
}

} // namespace

// Guards what a batch takes over: a new file, and a file the batch itself made, are put in place without
// their folder being forced (the batch does that once for all); a file that was there before the batch is
// replaced as ever, its folder forced by its own writer. Once the batch is gone, every file is again.
TEST(SafeFileWriter, ABatchTakesOnlyTheFilesItMakes)
{
    const QList<SaveStep> own = {SaveStep::tempFile, SaveStep::flush, SaveStep::rename, SaveStep::folderSync};
    const QList<SaveStep> batched = {SaveStep::tempFile, SaveStep::flush, SaveStep::rename};
    TempTree tree;
    const QString old = tree.Write("old.png", "old");
    {
        CorvFs::SyncBatch batch;
        EXPECT_EQ(StepsOf(tree / "new.png", "new"), batched);
        EXPECT_EQ(StepsOf(tree / "new.png", "newer"), batched);
        EXPECT_EQ(StepsOf(old, "replaced"), own);
        EXPECT_EQ(StepsOf(old, "again"), own);
        {
            // A batch inside it has files of its own; the outer one is the thread's again after it.
            CorvFs::SyncBatch inner;
            EXPECT_EQ(StepsOf(tree / "new.png", "inner"), own);
            EXPECT_EQ(StepsOf(tree / "other.png", "other"), batched);
            EXPECT_EQ(inner.Commit(), 0);
        }
        // What the inner batch made is not the outer one's.
        EXPECT_EQ(StepsOf(tree / "other.png", "outer"), own);
        EXPECT_EQ(StepsOf(tree / "last.png", "last"), batched);
        EXPECT_EQ(batch.Commit(), 0);
    }
    EXPECT_EQ(StepsOf(tree / "after.png", "after"), own);
    EXPECT_EQ(Listing(tree.Path()), (QStringList{"after.png", "last.png", "new.png", "old.png", "other.png"}));
    EXPECT_EQ(TempTree::ReadAll(tree / "new.png"), "inner");
    EXPECT_EQ(TempTree::ReadAll(tree / "other.png"), "outer");
    EXPECT_EQ(TempTree::ReadAll(old), "again");
}

// Guards the batch against changing what is written: the same writes in a batch and without one leave the
// same names, bytes and permissions (an empty file, one of many blocks, an owner-only file, a file over a
// stale temporary, a name written twice, a file replaced behind a link).
TEST(SafeFileWriter, ABatchWritesTheSameFiles)
{
    const auto writeAll = [](TempTree &tree) {
        tree.Write("stale.png.tmp", "half written");
        QFile::setPermissions(tree.Write("kept.png", "old"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        const QString real = tree.Write("real.png", "old");
        ASSERT_TRUE(QFile::link(real, tree / "link.png"));
        EXPECT_TRUE(CSafeFileWriter::WriteFile(tree / "empty.png", "").Ok());
        EXPECT_TRUE(CSafeFileWriter::WriteFile(tree / "large.png", QByteArray(300 * 1024 + 7, 'L')).Ok());
        EXPECT_TRUE(CSafeFileWriter::WriteOwnerOnlyFile(tree / "secret.kvx", "password").Ok());
        EXPECT_TRUE(CSafeFileWriter::WriteFile(tree / "stale.png", "whole").Ok());
        EXPECT_TRUE(CSafeFileWriter::WriteFile(tree / "twice.png", "first").Ok());
        EXPECT_TRUE(CSafeFileWriter::WriteFile(tree / "twice.png", "second, longer").Ok());
        EXPECT_TRUE(CSafeFileWriter::WriteFile(tree / "kept.png", "new").Ok());
        EXPECT_TRUE(CSafeFileWriter::WriteFile(tree / "link.png", "through the link").Ok());
    };
    TempTree plain, batched;
    writeAll(plain);
    {
        CorvFs::SyncBatch batch;
        writeAll(batched);
        EXPECT_EQ(batch.Commit(), 0);
    }
    EXPECT_EQ(FilesOf(batched.Path()), FilesOf(plain.Path()));
    EXPECT_EQ(FilesOf(plain.Path()).value("kept.png").second & 0x0077, int(QFile::ReadGroup));
    EXPECT_TRUE(QFileInfo(batched / "link.png").isSymLink());
}

// Guards the earlier files against a write that fails in the middle of a batch: a file that was there keeps
// its bytes, a new one is not made, a file the batch made keeps what it was given first, and no temporary
// is left; the writes before and after stand, and the batch still forces them.
TEST(SafeFileWriter, AFailureInABatchLeavesTheEarlierFilesAndNoTemporary)
{
    TempTree tree;
    tree.Write("a.png", "old a");
    tree.Write("c.png", "old c");
    const auto fail = [](SaveStep step) { return [step](SaveStep at) { return at == step; }; };
    CorvFs::SyncBatch batch;
    EXPECT_TRUE(CSafeFileWriter::WriteFile(tree / "a.png", "new a").Ok());
    EXPECT_TRUE(CSafeFileWriter::WriteFile(tree / "b.png", "new b").Ok());
    EXPECT_TRUE(CSafeFileWriter::WriteFile(tree / "e.png", "new e").Ok());
    EXPECT_FALSE(CSafeFileWriter::WriteFile(tree / "c.png", "new c", fail(SaveStep::tempFile)).Ok());
    EXPECT_FALSE(CSafeFileWriter::WriteFile(tree / "c.png", "new c", fail(SaveStep::rename)).Ok());
    EXPECT_FALSE(CSafeFileWriter::WriteFile(tree / "d.png", "new d", fail(SaveStep::rename)).Ok());
    {
        FileSizeLimit full(64 * 1024);
        ASSERT_TRUE(full.IsSet());
        EXPECT_EQ(CSafeFileWriter::WriteFile(tree / "d.png", QByteArray(200 * 1024, 'd')).Error(), "File too large");
        EXPECT_EQ(CSafeFileWriter::WriteFile(tree / "e.png", QByteArray(200 * 1024, 'e')).Error(), "File too large");
        EXPECT_EQ(CSafeFileWriter::WriteFile(tree / "c.png", QByteArray(200 * 1024, 'c')).Error(), "File too large");
    }
    EXPECT_TRUE(CSafeFileWriter::WriteFile(tree / "f.png", "new f").Ok());
    EXPECT_EQ(batch.Commit(), 0);
    EXPECT_EQ(Listing(tree.Path()), (QStringList{"a.png", "b.png", "c.png", "e.png", "f.png"}));
    EXPECT_EQ(TempTree::ReadAll(tree / "a.png"), "new a");
    EXPECT_EQ(TempTree::ReadAll(tree / "c.png"), "old c");
    EXPECT_EQ(TempTree::ReadAll(tree / "e.png"), "new e");
}

// Guards a save against being told its copies are kept when they are not: a folder the batch wrote into
// that is gone by the time it is forced fails the commit, naming the folder.
TEST(SafeFileWriter, ABatchThatCannotForceAFolderSaysWhich)
{
    TempTree tree;
    QDir().mkpath(tree / "Images");
    CorvFs::SyncBatch batch;
    ASSERT_TRUE(CSafeFileWriter::WriteFile(tree / "Images/a.png", "a").Ok());
    ASSERT_TRUE(CSafeFileWriter::WriteFile(tree / "b.png", "b").Ok());
    ASSERT_TRUE(QDir(tree / "Images").removeRecursively());
    std::string folder;
    EXPECT_EQ(batch.Commit(&folder), ENOENT);
    EXPECT_EQ(folder, QFile::encodeName(tree / "Images").toStdString());
    // Emptied by its commit: nothing is left to fail a second time.
    EXPECT_EQ(batch.Commit(), 0);
}
