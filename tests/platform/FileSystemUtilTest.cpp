#include "platform/system/FileDescriptor.h"
#include "platform/FileSystemUtil.h"
#include "support/FileSizeLimit.h"
#include "support/SmallDisk.h"
#include "support/TempTree.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

// Guards the directory-search patterns the publisher and the backups pass: a name without a dot has an
// empty extension, so "*.*" is every name; case is ignored.
TEST(FileSystemUtil, WildcardsMatchAsADirectorySearch)
{
    struct Case { QString name, pattern; bool matches; };
    const Case cases[] = {
        {"Style.CSS", "*.css", true},     {"style.css", "St?le.*", true},  {"README", "*.*", true},
        {"README", "*", true},            {"README", "README.*", true},    {"README", "*.", true},
        {"a.txt", "*.", false},           {"README", "*.txt", false},      {"a.b.c", "*.c", true},
        {"a.b.c", "a.*", true},           {"ab", "a?", true},              {"a", "a?", false},
        {".", "*.*", true},               {"x.css", "*.css*", true},       {"x", "", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CorvFs::MatchesWildcard(c.name, c.pattern), c.matches)
            << qPrintable(c.name) << " ~ " << qPrintable(c.pattern);
}

// Guards the one way the publish writes bytes out: both parts in order, whole, and on a refusal the count
// of what went out and the system's reason; reading back gives every byte, however little was expected.
TEST(FileSystemUtil, WholeWritesAndReads)
{
    TempTree tmp;
    const QByteArray first(5000, 'a'), second = QByteArray(7000, 'b') + "end";
    const QString path = tmp / "whole.bin";
    int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    std::size_t written = 0;
    EXPECT_TRUE(CorvFs::WriteWhole(fd, first, second, &written));
    EXPECT_EQ(written, std::size_t(first.size() + second.size()));
    EXPECT_TRUE(CorvFs::WriteWhole(fd, {}, {}));
    for (const qsizetype expected : {0, 10, 12003, 100000}) {
        SCOPED_TRACE(expected);
        ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
        QByteArray back;
        EXPECT_TRUE(CorvFs::ReadWhole(fd, back, expected));
        EXPECT_EQ(back, first + second);
    }
    ::close(fd);

    fd = ::open(QFile::encodeName(tmp / "limited.bin").constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    bool whole = true;
    int error = 0;
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.IsSet());
        whole = CorvFs::WriteWhole(fd, first, second, &written);
        error = errno;
    }
    ::close(fd);
    EXPECT_FALSE(whole);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(written, 4096u);
    EXPECT_EQ(QFileInfo(tmp / "limited.bin").size(), 4096);
}

// Guards the copies of the backups: a copy keeps the bytes and the permissions of its file; one that runs
// out of room names the copy and the system's reason, never a made-up one. On a full disk the kernel's
// copy stops short before the disk says it is full: that is "No space left on device", not an input or
// output error. Where no small disk can be mounted, a file-size limit stands in with its own words.
TEST(FileSystemUtil, CopiesNameTheFileAndTheSystemsReason)
{
    TempTree tree;
    const QString source = tree.Write("clip.mp3", QByteArray(160 * 1024, 'c'));
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QString reason;
    ASSERT_TRUE(CorvFs::CopyFileWhole(CorvFs::ToFsPath(source), CorvFs::ToFsPath(tree / "copy.mp3"), &reason));
    EXPECT_EQ(TempTree::ReadAll(tree / "copy.mp3"), TempTree::ReadAll(source));
    EXPECT_EQ(QFile::permissions(tree / "copy.mp3") & 0x7077, QFile::permissions(source) & 0x7077);

    EXPECT_FALSE(CorvFs::CopyFileWhole(CorvFs::ToFsPath(tree / "gone.mp3"), CorvFs::ToFsPath(tree / "x"), &reason));
    EXPECT_EQ(reason, tree / "gone.mp3" + ": No such file or directory");

    SmallDisk disk(64);
    const QString target = disk.IsSet() ? disk / "clip.mp3" : tree / "limited.mp3";
    bool copied = true;
    {
        FileSizeLimit limit(disk.IsSet() ? RLIM_INFINITY : 64 * 1024);
        copied = CorvFs::CopyFileWhole(CorvFs::ToFsPath(source), CorvFs::ToFsPath(target), &reason);
    }
    EXPECT_FALSE(copied);
    EXPECT_EQ(reason, target + (disk.IsSet() ? ": No space left on device" : ": File too large"));
}

// Guards the copy of a whole file: every byte, of the file from its start, and no more than it holds when
// it shrank after its size was taken.
TEST(FileSystemUtil, CopyWholeCopiesWholeFiles)
{
    TempTree tmp;
    QByteArray large;
    for (int i = 0; large.size() < 300 * 1024; ++i)
        large += "line " + QByteArray::number(i) + "\n";
    const struct
    {
        const char *what;
        QByteArray bytes;
        int64_t said; // the size the caller took from the file's facts
    } cases[] = {
        {"empty", QByteArray(), 0}, {"small", "abc", 3}, {"large", large, large.size()}, {"shrunk since", "abc", 4096},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString source = tmp.Write("source.bin", c.bytes);
        const CorvFs::Descriptor in = CorvFs::OpenToRead(QFile::encodeName(source).constData(), CorvFs::Reading::OwnFileOnly);
        const QByteArray copy = QFile::encodeName(tmp / "copy.bin");
        const CorvFs::Descriptor out =
            CorvFs::CreateOrEmptyIn(CorvFs::kWorkingFolder, copy.constData(), 0644, CorvFs::Links::NoFollow);
        ASSERT_TRUE(in.IsOpen() && out.IsOpen());
        EXPECT_TRUE(CorvFs::CopyWhole(in.Get(), out.Get(), c.said));
        EXPECT_EQ(TempTree::ReadAll(tmp / "copy.bin"), c.bytes);
    }
}
