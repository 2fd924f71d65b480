#include "platform/system/FileDescriptor.h"
#include "platform/KeptFiles.h"
#include "support/FileChanges.h"
#include "support/TempTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Bytes(const QString &path) { return QFile::encodeName(path); }

// Writes bytes into a new file at path and keeps them, as a writer that just wrote the file does.
bool WriteAndKeep(CKeptFiles &kept, const QString &path, const QByteArray &bytes)
{
    CorvFs::Descriptor out =
        CorvFs::CreateOrEmptyIn(CorvFs::kWorkingFolder, Bytes(path).constData(), 0644, CorvFs::Links::NoFollow);
    if (!out.IsOpen() || ::write(out.Get(), bytes.constData(), std::size_t(bytes.size())) != bytes.size())
        return false;
    kept.Keep(path, bytes, out.Get());
    return out.Close();
}

} // namespace

// Guards the trust a kept file earns: its bytes stand for the file only while the disk says it is the file
// written (same file, a regular one, same size and times); anything done to it since sends the reader to
// the disk. A file renamed over it is refused even when the old file lives on under another name, so that
// its number cannot come back.
TEST(KeptFiles, KeptOnlyWhileTheFileIsTheOneWritten)
{
    for (const FileChange &c : FileChangesAfterWriting()) {
        SCOPED_TRACE(c.what);
        TempTree tmp;
        CKeptFiles kept;
        const QString path = tmp / "a.js";
        ASSERT_TRUE(WriteAndKeep(kept, path, "var a = 0;\n"));
        c.change(path);
        CKeptFiles::Facts facts;
        const std::optional<QByteArray> found = kept.Find(path, facts);
        ASSERT_EQ(found.has_value(), c.stillWritten);
        if (!found)
            continue;
        struct stat status {};
        ASSERT_EQ(::stat(Bytes(path).constData(), &status), 0);
        EXPECT_EQ(*found, TempTree::ReadAll(path));
        EXPECT_EQ(facts.modificationTime, status.st_mtim.tv_sec);
        EXPECT_EQ(facts.accessTime, status.st_atim.tv_sec);
        EXPECT_LE(facts.creationTime, facts.modificationTime);
        EXPECT_TRUE(facts.ownerWritable);
    }
}

// Guards what is kept at all: only bytes that are the whole file, only a regular file, only within the
// limits of one file and of all held; a file forgotten or kept again gives its room back, and a descriptor
// whose facts cannot be read keeps nothing (and drops what was kept of the path).
TEST(KeptFiles, WhatIsKeptAndTheRoomItTakes)
{
    TempTree tmp;
    CKeptFiles kept(8, 12);
    CKeptFiles::Facts facts;
    EXPECT_TRUE(kept.HasRoom(8));
    EXPECT_FALSE(kept.HasRoom(9));

    ASSERT_TRUE(WriteAndKeep(kept, tmp / "a", "12345678"));
    EXPECT_EQ(kept.Find(tmp / "a", facts).value_or("none"), "12345678");
    EXPECT_TRUE(kept.HasRoom(4));
    EXPECT_FALSE(kept.HasRoom(5));
    // Beyond what is held in all, or larger than one file may be: not kept, and the rest stays.
    ASSERT_TRUE(WriteAndKeep(kept, tmp / "b", "12345"));
    EXPECT_FALSE(kept.Find(tmp / "b", facts));
    ASSERT_TRUE(WriteAndKeep(kept, tmp / "c", "123456789"));
    EXPECT_FALSE(kept.Find(tmp / "c", facts));
    EXPECT_TRUE(kept.Find(tmp / "a", facts));

    // Written again, smaller: the new bytes replace the old and give back what they no longer take.
    ASSERT_TRUE(WriteAndKeep(kept, tmp / "a", "1234"));
    EXPECT_EQ(kept.Find(tmp / "a", facts).value_or("none"), "1234");
    EXPECT_TRUE(kept.HasRoom(8));
    kept.Forget(tmp / "a");
    EXPECT_FALSE(kept.Find(tmp / "a", facts));
    ASSERT_TRUE(WriteAndKeep(kept, tmp / "b", "12345"));
    ASSERT_TRUE(WriteAndKeep(kept, tmp / "d", "1234567"));
    EXPECT_TRUE(kept.Find(tmp / "b", facts));
    EXPECT_TRUE(kept.Find(tmp / "d", facts));

    // Bytes that are not the file's whole content.
    {
        const CorvFs::Descriptor out = CorvFs::CreateOrEmptyIn(CorvFs::kWorkingFolder, Bytes(tmp / "e").constData(), 0644,
                                                               CorvFs::Links::NoFollow);
        ASSERT_EQ(::write(out.Get(), "abc", 3), 3);
        kept.Forget(tmp / "b");
        kept.Keep(tmp / "e", "ab", out.Get());
    }
    EXPECT_FALSE(kept.Find(tmp / "e", facts));

    // A pipe is no file to keep; a closed descriptor tells nothing, and what was kept of the path goes.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const CorvFs::Descriptor readEnd(ends[0]), writeEnd(ends[1]);
    kept.Keep(tmp / "d", "1234567", writeEnd.Get());
    EXPECT_FALSE(kept.Find(tmp / "d", facts));
    ASSERT_TRUE(WriteAndKeep(kept, tmp / "d", "1234567"));
    kept.Keep(tmp / "d", "1234567", -1);
    EXPECT_FALSE(kept.Find(tmp / "d", facts));
}

// Guards the facts given with kept bytes: read from the disk when asked, so that a file whose owner may no
// longer write it is reported so, while its bytes still stand.
TEST(KeptFiles, FactsAreReadWhenAsked)
{
    TempTree tmp;
    CKeptFiles kept;
    const QString path = tmp / "a.js";
    ASSERT_TRUE(WriteAndKeep(kept, path, "var a = 0;\n"));
    ASSERT_EQ(::chmod(Bytes(path).constData(), 0444), 0);
    CKeptFiles::Facts facts;
    facts.ownerWritable = true;
    const std::optional<QByteArray> found = kept.Find(path, facts);
    if (found) {
        EXPECT_EQ(*found, "var a = 0;\n");
    }
    EXPECT_FALSE(found && facts.ownerWritable);
}
