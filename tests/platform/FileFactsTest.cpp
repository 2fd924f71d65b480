#include "platform/system/FileDescriptor.h"
#include "platform/system/FileFacts.h"
#include "support/TempTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray PathBytes(const QString &path) { return QFile::encodeName(path); }

} // namespace

// Guards what a status read reports, whichever way the file is reached: a link is itself only when not
// followed, a folder and a pipe are told from a file, and a name that is not there is a failure with the
// system's reason rather than facts of nothing.
TEST(FileFacts, KindsByEachWayOfAsking)
{
    TempTree tmp;
    const QString file = tmp.Write("a.txt", "twelve bytes");
    tmp.MakeFolder("folder");
    ASSERT_EQ(::symlink("a.txt", PathBytes(tmp / "link").constData()), 0);
    ASSERT_EQ(::symlink("nowhere", PathBytes(tmp / "dangling").constData()), 0);
    ASSERT_EQ(::mkfifo(PathBytes(tmp / "pipe").constData(), 0600), 0);
    const CorvFs::Descriptor folder = CorvFs::OpenFolder(PathBytes(tmp.Path()).constData());
    ASSERT_TRUE(folder.IsOpen());

    using K = CorvFs::FileKind;
    const struct
    {
        const char *name;
        bool found;
        K itself;     // not following a link
        K followed;   // following it
    } cases[] = {
        {"a.txt", true, K::Regular, K::Regular}, {"folder", true, K::Folder, K::Folder},
        {"link", true, K::Link, K::Regular},     {"pipe", true, K::Other, K::Other},
        {"dangling", true, K::Link, K::Other},   {"missing", false, K::Other, K::Other},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray path = PathBytes(tmp / c.name);
        for (const CorvFs::Birth birth : {CorvFs::Birth::Skip, CorvFs::Birth::Read}) {
            CorvFs::FileFacts itself, followed, at;
            errno = 0;
            EXPECT_EQ(CorvFs::FactsOfPath(path.constData(), CorvFs::Links::NoFollow, itself, birth), c.found);
            EXPECT_EQ(errno == ENOENT, !c.found);
            EXPECT_EQ(CorvFs::FactsAt(folder.Get(), c.name, at), c.found);
            const bool reached = CorvFs::FactsOfPath(path.constData(), CorvFs::Links::Follow, followed, birth);
            EXPECT_EQ(reached, c.found && std::string(c.name) != "dangling");
            if (!c.found)
                continue;
            EXPECT_EQ(itself.kind, c.itself);
            EXPECT_EQ(at.kind, c.itself);
            if (reached) {
                EXPECT_EQ(followed.kind, c.followed);
            }
        }
    }

    // By descriptor, by path and by name in the folder: the same file, size, permissions and times.
    ASSERT_EQ(::chmod(PathBytes(file).constData(), 0640), 0);
    const CorvFs::Descriptor open = CorvFs::OpenToRead(PathBytes(file).constData(), CorvFs::Reading::FollowLinks);
    CorvFs::FileFacts ofDescriptor, ofPath, withBirth;
    ASSERT_TRUE(CorvFs::FactsOf(open.Get(), ofDescriptor));
    ASSERT_TRUE(CorvFs::FactsOfPath(PathBytes(tmp / "link").constData(), CorvFs::Links::Follow, ofPath));
    ASSERT_TRUE(CorvFs::FactsOf(open.Get(), withBirth, CorvFs::Birth::Read));
    struct stat status {};
    ASSERT_EQ(::stat(PathBytes(file).constData(), &status), 0);
    for (const CorvFs::FileFacts *facts : {&ofDescriptor, &ofPath, &withBirth}) {
        EXPECT_TRUE(facts->IsRegular());
        EXPECT_EQ(facts->size, 12);
        EXPECT_EQ(facts->permissions, 0640u);
        EXPECT_TRUE(facts->OwnerWritable());
        EXPECT_EQ(facts->inode, uint64_t(status.st_ino));
        EXPECT_EQ(facts->modification.seconds, status.st_mtim.tv_sec);
        EXPECT_EQ(facts->modification.nanoseconds, status.st_mtim.tv_nsec);
        EXPECT_EQ(facts->change.Total(), int64_t(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec);
        EXPECT_EQ(facts->access.seconds, status.st_atim.tv_sec);
        EXPECT_TRUE(facts->SameFileAs(ofDescriptor));
    }
    // The birth time only where it was asked for; without one, a creation time is the modification time.
    EXPECT_FALSE(ofDescriptor.hasBirth);
    EXPECT_EQ(ofDescriptor.CreationSeconds(), status.st_mtim.tv_sec);
    if (withBirth.hasBirth) {
        EXPECT_LE(withBirth.birth.seconds, withBirth.modification.seconds);
        EXPECT_EQ(withBirth.CreationSeconds(), withBirth.birth.seconds);
    }
    ASSERT_EQ(::chmod(PathBytes(file).constData(), 0440), 0);
    ASSERT_TRUE(CorvFs::FactsOf(open.Get(), ofDescriptor));
    EXPECT_FALSE(ofDescriptor.OwnerWritable());
}

// Guards the identity that tells the source from its copy: a second name of one file is the same file, a
// copy with the same bytes is not.
TEST(FileFacts, SameFileByIdentityNotByContent)
{
    TempTree tmp;
    const QString file = tmp.Write("a.txt", "bytes");
    const QString copy = tmp.Write("copy.txt", "bytes");
    ASSERT_EQ(::link(PathBytes(file).constData(), PathBytes(tmp / "second").constData()), 0);
    CorvFs::FileFacts a, second, other;
    ASSERT_TRUE(CorvFs::FactsOfPath(PathBytes(file).constData(), CorvFs::Links::NoFollow, a));
    ASSERT_TRUE(CorvFs::FactsOfPath(PathBytes(tmp / "second").constData(), CorvFs::Links::NoFollow, second, CorvFs::Birth::Read));
    ASSERT_TRUE(CorvFs::FactsOfPath(PathBytes(copy).constData(), CorvFs::Links::NoFollow, other));
    EXPECT_TRUE(a.SameFileAs(second));
    EXPECT_FALSE(a.SameFileAs(other));
}
