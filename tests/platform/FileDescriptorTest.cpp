#include "platform/system/FileDescriptor.h"
#include "platform/system/FileFacts.h"
#include "support/FileSizeLimit.h"
#include "support/TempTree.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Bytes(const QString &path) { return QFile::encodeName(path); }

bool Write(int fd, const QByteArray &bytes)
{
    return ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
}

// The process's creation mask, set for the length of a scope.
class Mask
{
public:
    explicit Mask(mode_t mask) : m_old(::umask(mask)) {}
    ~Mask() { ::umask(m_old); }

private:
    mode_t m_old;
};

} // namespace

// Guards how files are made by name in an opened folder: a new file is refused where anything, even a
// link to nowhere, is in its way; a file made or emptied never goes through a link unless links are to be
// followed; the permissions asked for lose what the creation mask takes; the working folder stands for a
// folder with a whole path as the name.
TEST(FileDescriptor, MakingFilesByNameInAFolder)
{
    TempTree tmp;
    tmp.MakeFolder("out");
    tmp.Write("outside.txt", "mine");
    ASSERT_EQ(::symlink(Bytes(tmp / "outside.txt").constData(), Bytes(tmp / "out/link").constData()), 0);
    ASSERT_EQ(::symlink("nowhere", Bytes(tmp / "out/dangling").constData()), 0);
    tmp.Write("out/old.txt", "old bytes");
    const CorvFs::Descriptor folder = CorvFs::OpenFolder(Bytes(tmp / "out").constData());
    ASSERT_TRUE(folder.IsOpen());
    const Mask mask(022);

    // New: made with the permissions less the mask, or refused.
    CorvFs::Descriptor made = CorvFs::CreateNewIn(folder.Get(), "new.txt", 0666);
    ASSERT_TRUE(made.IsOpen());
    EXPECT_TRUE(Write(made.Get(), "new"));
    EXPECT_TRUE(made.Close());
    EXPECT_FALSE(made.IsOpen());
    CorvFs::FileFacts facts;
    ASSERT_TRUE(CorvFs::FactsAt(folder.Get(), "new.txt", facts));
    EXPECT_EQ(facts.permissions, 0644u);
    for (const char *taken : {"new.txt", "link", "dangling"}) {
        SCOPED_TRACE(taken);
        errno = 0;
        EXPECT_FALSE(CorvFs::CreateNewIn(folder.Get(), taken, 0600).IsOpen());
        EXPECT_EQ(errno, EEXIST);
    }
    EXPECT_FALSE(QFileInfo::exists(tmp / "nowhere"));

    // Made or emptied: a link is refused without following it, or followed when asked.
    errno = 0;
    EXPECT_FALSE(CorvFs::CreateOrEmptyIn(folder.Get(), "link", 0666, CorvFs::Links::NoFollow).IsOpen());
    EXPECT_EQ(errno, ELOOP);
    EXPECT_EQ(TempTree::ReadAll(tmp / "outside.txt"), "mine");
    CorvFs::Descriptor emptied = CorvFs::CreateOrEmptyIn(folder.Get(), "old.txt", 0666, CorvFs::Links::NoFollow);
    ASSERT_TRUE(emptied.IsOpen());
    EXPECT_TRUE(Write(emptied.Get(), "fresh"));
    EXPECT_TRUE(emptied.Close());
    EXPECT_EQ(TempTree::ReadAll(tmp / "out/old.txt"), "fresh");
    CorvFs::Descriptor through = CorvFs::CreateOrEmptyIn(CorvFs::kWorkingFolder, Bytes(tmp / "out/link").constData(),
                                                         0666, CorvFs::Links::Follow);
    ASSERT_TRUE(through.IsOpen());
    EXPECT_TRUE(Write(through.Get(), "theirs"));
    through = CorvFs::Descriptor(); // closed by the assignment
    EXPECT_EQ(TempTree::ReadAll(tmp / "outside.txt"), "theirs");

    // A name removed from the folder is the link itself, never what it points at.
    EXPECT_TRUE(CorvFs::RemoveIn(folder.Get(), "link"));
    EXPECT_FALSE(QFileInfo(tmp / "out/link").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(tmp / "outside.txt"));
    errno = 0;
    EXPECT_FALSE(CorvFs::RemoveIn(folder.Get(), "link"));
    EXPECT_EQ(errno, ENOENT);

    // Permissions set on the open file are whole, whatever the mask.
    CorvFs::Descriptor again = CorvFs::OpenToWrite(Bytes(tmp / "out/new.txt").constData(), false);
    ASSERT_TRUE(again.IsOpen());
    EXPECT_TRUE(CorvFs::SetPermissions(again.Get(), 0777));
    ASSERT_TRUE(CorvFs::FactsOf(again.Get(), facts));
    EXPECT_EQ(facts.permissions, 0777u);
}

// Guards the two ways of opening a file to read: the publish's own-file-only way refuses a link and is not
// held up by a pipe with no writer; the other follows links. A file opened to write keeps its bytes, and
// is made only when asked.
TEST(FileDescriptor, OpeningToReadAndToWrite)
{
    TempTree tmp;
    const QString file = tmp.Write("a.txt", "abcdef");
    ASSERT_EQ(::symlink("a.txt", Bytes(tmp / "link").constData()), 0);
    ASSERT_EQ(::mkfifo(Bytes(tmp / "pipe").constData(), 0600), 0);
    const CorvFs::Descriptor folder = CorvFs::OpenFolder(Bytes(tmp.Path()).constData());

    errno = 0;
    EXPECT_FALSE(CorvFs::OpenToRead(Bytes(tmp / "link").constData(), CorvFs::Reading::OwnFileOnly).IsOpen());
    EXPECT_EQ(errno, ELOOP);
    EXPECT_FALSE(CorvFs::OpenToReadIn(folder.Get(), "link", CorvFs::Reading::OwnFileOnly).IsOpen());
    EXPECT_TRUE(CorvFs::OpenToReadIn(folder.Get(), "link", CorvFs::Reading::FollowLinks).IsOpen());
    EXPECT_TRUE(CorvFs::OpenToRead(Bytes(tmp / "pipe").constData(), CorvFs::Reading::OwnFileOnly).IsOpen());
    EXPECT_FALSE(CorvFs::OpenToRead(Bytes(tmp / "missing").constData(), CorvFs::Reading::FollowLinks).IsOpen());
    EXPECT_FALSE(CorvFs::OpenFolder(Bytes(file).constData()).IsOpen());

    const CorvFs::Descriptor read = CorvFs::OpenToReadIn(folder.Get(), "a.txt", CorvFs::Reading::OwnFileOnly);
    ASSERT_TRUE(read.IsOpen());
    char buffer[16] = {};
    EXPECT_EQ(CorvFs::ReadSome(read.Get(), buffer, 4), 4);
    EXPECT_EQ(QByteArray(buffer, 4), "abcd");
    EXPECT_EQ(CorvFs::Position(read.Get()), 4);
    EXPECT_TRUE(CorvFs::Rewind(read.Get()));
    EXPECT_EQ(CorvFs::ReadSome(read.Get(), buffer, sizeof buffer), 6);
    EXPECT_EQ(CorvFs::ReadSome(read.Get(), buffer, sizeof buffer), 0);

    {
        const CorvFs::Descriptor write = CorvFs::OpenToWrite(Bytes(file).constData(), false);
        ASSERT_TRUE(write.IsOpen());
        EXPECT_TRUE(Write(write.Get(), "XY"));
    }
    EXPECT_EQ(TempTree::ReadAll(file), "XYcdef");
    EXPECT_FALSE(CorvFs::OpenToWrite(Bytes(tmp / "made.txt").constData(), false).IsOpen());
    EXPECT_FALSE(QFileInfo::exists(tmp / "made.txt"));
    EXPECT_TRUE(CorvFs::OpenToWrite(Bytes(tmp / "made.txt").constData(), true).IsOpen());
    EXPECT_TRUE(QFileInfo::exists(tmp / "made.txt"));

    errno = 0;
    EXPECT_FALSE(CorvFs::Close(-1));
    EXPECT_EQ(errno, EBADF);
}

// Guards the writes a package patches its headers with: at the offset, whole, leaving the position where
// it stood; a pipe, which cannot seek, says so (ESPIPE) so that the caller names the right failure. An
// appending descriptor and a duplicate are told as such.
TEST(FileDescriptor, WritesAtAnOffsetAndWhatADescriptorIs)
{
    TempTree tmp;
    const QString path = tmp.Write("patched.bin", "0123456789");
    const CorvFs::Descriptor file = CorvFs::OpenToWrite(Bytes(path).constData(), false);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_FALSE(CorvFs::IsAppending(file.Get()));
    EXPECT_TRUE(Write(file.Get(), "ab"));
    EXPECT_TRUE(CorvFs::WriteWholeAt(file.Get(), "XYZ", 3, 5));
    EXPECT_EQ(CorvFs::Position(file.Get()), 2);
    EXPECT_TRUE(CorvFs::WriteWholeAt(file.Get(), "!", 1, 12));
    EXPECT_EQ(TempTree::ReadAll(path), QByteArray("ab234XYZ89\0\0!", 13));

    {
        CorvFs::Descriptor copy = CorvFs::Duplicate(file.Get());
        ASSERT_TRUE(copy.IsOpen());
        EXPECT_NE(copy.Get(), file.Get());
        EXPECT_EQ(CorvFs::Position(copy.Get()), 2);
    }
    // The duplicate's closing left the first open.
    EXPECT_EQ(CorvFs::Position(file.Get()), 2);

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const CorvFs::Descriptor readEnd(ends[0]), writeEnd(ends[1]);
    errno = 0;
    EXPECT_FALSE(CorvFs::WriteWholeAt(writeEnd.Get(), "x", 1, 0));
    EXPECT_EQ(errno, ESPIPE);
    EXPECT_EQ(CorvFs::Position(writeEnd.Get()), -1);
    EXPECT_FALSE(CorvFs::Rewind(readEnd.Get()));

    const int appending = ::open(Bytes(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(appending, 0);
    EXPECT_TRUE(CorvFs::IsAppending(appending));
    EXPECT_TRUE(CorvFs::Close(appending));
}

// Guards the steps of a write that must survive a crash: every byte written (a full disk is a failure with
// the system's reason and the count of what went), forced to the disk, renamed over the old file in one
// step, and the folder forced after it; a folder that is not there, or is a file, cannot be forced.
TEST(FileDescriptor, WritingWholeAndForcingToDisk)
{
    TempTree tmp;
    const QString target = tmp.Write("picture.png", "old");
    const QByteArray bytes(200 * 1024, 'p');
    const QByteArray temporary = QFile::encodeName(target + ".tmp1");
    CorvFs::Descriptor file = CorvFs::CreateNewIn(CorvFs::kWorkingFolder, temporary.constData(), 0666);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_TRUE(CorvFs::WriteAll(file.Get(), bytes.constData(), std::size_t(bytes.size())));
    EXPECT_TRUE(CorvFs::SyncToDisk(file.Get()));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(TempTree::ReadAll(target), "old");
    EXPECT_TRUE(CorvFs::Rename(temporary.constData(), QFile::encodeName(target).constData()));
    EXPECT_EQ(TempTree::ReadAll(target), bytes);
    EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(temporary)));
    EXPECT_TRUE(CorvFs::SyncFolder(QFile::encodeName(tmp.Path()).constData()));

    errno = 0;
    EXPECT_FALSE(CorvFs::Rename(temporary.constData(), QFile::encodeName(target).constData()));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(TempTree::ReadAll(target), bytes);
    for (const QString &folder : {tmp / "missing", target}) {
        errno = 0;
        EXPECT_FALSE(CorvFs::SyncFolder(QFile::encodeName(folder).constData()));
        EXPECT_NE(errno, 0);
    }
    EXPECT_FALSE(CorvFs::SyncToDisk(-1));

    const CorvFs::Descriptor limited = CorvFs::CreateOrEmptyIn(
        CorvFs::kWorkingFolder, QFile::encodeName(tmp / "limited.png").constData(), 0644, CorvFs::Links::NoFollow);
    ASSERT_TRUE(limited.IsOpen());
    bool whole = true;
    int error = 0;
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.IsSet());
        whole = CorvFs::WriteAll(limited.Get(), bytes.constData(), std::size_t(bytes.size()));
        error = errno;
    }
    EXPECT_FALSE(whole);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(QFileInfo(tmp / "limited.png").size(), 4096);
}

// Guards the creation mask a copy's permissions are judged against: read as the process has it, and left
// as it was.
TEST(FileDescriptor, CreationMaskIsReadWithoutChangingIt)
{
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(0)}) {
        const Mask set(mask);
        EXPECT_EQ(CorvFs::CreationMask().value_or(01000), uint32_t(mask));
        const mode_t now = ::umask(mask);
        EXPECT_EQ(now, mask);
    }
}
