/*
 * Turns the system's status records into FileFacts. The plain fstat, lstat and fstatat calls fill
 * it through one Take, and statx, used only when the birth time is asked for, fills it through the
 * other. Both give the same kinds, permission bits, device numbers and times, so facts from either
 * path can be compared.
 */
#include "platform/system/FileFacts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace CorvFs {

// The constant is passed straight to the *at calls, so it must equal AT_FDCWD.
static_assert(kWorkingFolder == AT_FDCWD);

namespace {

FileKind KindOf(unsigned mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISLNK(mode))
        return FileKind::Link;
    return FileKind::Other;
}

FileTime TimeOf(const struct timespec &t) { return {int64_t(t.tv_sec), int64_t(t.tv_nsec)}; }
FileTime TimeOf(const struct statx_timestamp &t) { return {int64_t(t.tv_sec), int64_t(t.tv_nsec)}; }

void Take(const struct stat &status, FileFacts &facts)
{
    facts.kind = KindOf(status.st_mode);
    // Only the permission bits are kept; the file type goes into kind.
    facts.permissions = uint32_t(status.st_mode & 07777);
    facts.size = int64_t(status.st_size);
    facts.device = uint64_t(status.st_dev);
    facts.inode = uint64_t(status.st_ino);
    facts.access = TimeOf(status.st_atim);
    facts.modification = TimeOf(status.st_mtim);
    facts.change = TimeOf(status.st_ctim);
    // A plain status call has no birth time, so it is cleared, and a reused FileFacts keeps no
    // earlier one.
    facts.hasBirth = false;
    facts.birth = {};
}

// Everything FileFacts holds, the birth time among it.
constexpr unsigned kAll = STATX_TYPE | STATX_MODE | STATX_INO | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_CTIME |
                          STATX_BTIME;

bool Take(int folder, const char *name, int flags, FileFacts &facts)
{
    struct statx status {};
    if (::statx(folder, name, flags, kAll, &status) != 0)
        return false;
    facts.kind = KindOf(status.stx_mode);
    facts.permissions = uint32_t(status.stx_mode & 07777);
    facts.size = int64_t(status.stx_size);
    // statx reports major and minor separately; makedev joins them into the dev_t that stat gives,
    // so SameFileAs agrees across both paths.
    facts.device = uint64_t(makedev(status.stx_dev_major, status.stx_dev_minor));
    facts.inode = uint64_t(status.stx_ino);
    facts.access = TimeOf(status.stx_atime);
    facts.modification = TimeOf(status.stx_mtime);
    facts.change = TimeOf(status.stx_ctime);
    // A file system that keeps no birth time leaves this bit clear in the returned mask.
    facts.hasBirth = (status.stx_mask & STATX_BTIME) != 0;
    facts.birth = facts.hasBirth ? TimeOf(status.stx_btime) : FileTime{};
    return true;
}

} // namespace

bool FactsOf(int fd, FileFacts &facts, Birth birth)
{
    if (birth == Birth::Read)
        return Take(fd, "", AT_EMPTY_PATH, facts);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return false;
    Take(status, facts);
    return true;
}

bool FactsAt(int folder, const char *name, FileFacts &facts)
{
    struct stat status {};
    // AT_SYMLINK_NOFOLLOW reports a link itself, as the header promises.
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    Take(status, facts);
    return true;
}

bool FactsOfPath(const char *path, Links links, FileFacts &facts, Birth birth)
{
    if (birth == Birth::Read)
        return Take(AT_FDCWD, path, links == Links::Follow ? 0 : AT_SYMLINK_NOFOLLOW, facts);
    struct stat status {};
    if ((links == Links::Follow ? ::stat(path, &status) : ::lstat(path, &status)) != 0)
        return false;
    Take(status, facts);
    return true;
}

} // namespace CorvFs
