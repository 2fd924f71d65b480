/*
 * Wraps the POSIX descriptor calls for opening, creating, reading, writing, syncing and seeking
 * files. Each open function passes the raw result of open, openat or fcntl straight into a
 * Descriptor, so a failed open yields one holding -1 that IsOpen reports as closed, with errno
 * left by the call. WriteAll and WriteWholeAt share the WriteEvery loop and differ only in the
 * system call it makes. CreationMask reads /proc/self/status through OpenToRead and ReadSome.
 */
#include "platform/system/FileDescriptor.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CorvFs {

namespace {

// Writes every byte through write(bytes, left, done), called again for what an interrupted or partial call
// left; false with errno set, ENOSPC when the system took nothing more.
template <class Write>
bool WriteEvery(const void *data, std::size_t size, Write &&write)
{
    // done is passed to write so that a positional writer can work out its offset: for 10 bytes
    // where the first call takes 4, the next call is asked for 6 from bytes+4, with done 4.
    const auto *bytes = static_cast<const char *>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = write(bytes + done, size - done, done);
        // An interrupted call is retried without counting anything as written.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A call that writes nothing would otherwise repeat forever, so it ends the loop as
            // ENOSPC.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

int ReadFlags(Reading how)
{
    // O_NOFOLLOW fails with ELOOP when the last component is a link, O_NONBLOCK keeps the open of
    // a FIFO from waiting for a writer, and O_CLOEXEC keeps the descriptor from children started
    // with exec.
    return how == Reading::OwnFileOnly ? O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK : O_RDONLY | O_CLOEXEC;
}

} // namespace

Descriptor &Descriptor::operator=(Descriptor &&other) noexcept
{
    // Without this check, a self-move would close its own descriptor and then keep the closed
    // number.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        // Release leaves other at -1, so its destructor closes nothing.
        m_fd = other.Release();
    }
    return *this;
}

Descriptor::~Descriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Release comes first, so the object owns nothing afterwards even when close fails; an object that
// held -1 gets EBADF.
bool Descriptor::Close() { return CorvFs::Close(Release()); }

Descriptor OpenToRead(const char *path, Reading how) { return Descriptor(::open(path, ReadFlags(how))); }

Descriptor OpenToReadIn(int folder, const char *name, Reading how)
{
    return Descriptor(::openat(folder, name, ReadFlags(how)));
}

// O_PATH gives a descriptor that serves only as the base for *at calls and status queries, needing
// no read permission; O_DIRECTORY refuses anything but a folder with ENOTDIR.
Descriptor OpenFolder(const char *path) { return Descriptor(::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC)); }

Descriptor CreateNewIn(int folder, const char *name, uint32_t permissions)
{
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
    return Descriptor(::openat(folder, name, flags, mode_t(permissions)));
}

Descriptor CreateOrEmptyIn(int folder, const char *name, uint32_t permissions, Links links)
{
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (links == Links::NoFollow ? O_NOFOLLOW : 0);
    return Descriptor(::openat(folder, name, flags, mode_t(permissions)));
}

Descriptor OpenToWrite(const char *path, bool create)
{
    // The 0666 mode, less the creation mask, matters only when the file is created.
    return Descriptor(::open(path, O_WRONLY | O_CLOEXEC | (create ? O_CREAT : 0), 0666));
}

// The copy gets the lowest free number with close-on-exec set, and shares the file position and
// status flags with fd.
Descriptor Duplicate(int fd) { return Descriptor(::fcntl(fd, F_DUPFD_CLOEXEC, 0)); }

bool Close(int fd)
{
    // A released or failed Descriptor's -1 is refused without a system call.
    if (fd < 0) {
        errno = EBADF;
        return false;
    }
    return ::close(fd) == 0;
}

bool RemoveIn(int folder, const char *name) { return ::unlinkat(folder, name, 0) == 0; }

bool Rename(const char *from, const char *to) { return ::rename(from, to) == 0; }

bool SetPermissions(int fd, uint32_t permissions) { return ::fchmod(fd, mode_t(permissions & 07777)) == 0; }

int64_t ReadSome(int fd, void *buffer, std::size_t size)
{
    ssize_t n;
    do {
        n = ::read(fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    // -1 passes through with errno from read.
    return int64_t(n);
}

bool WriteAll(int fd, const void *data, std::size_t size)
{
    // done is ignored because write itself moves the descriptor's position.
    return WriteEvery(data, size, [fd](const char *bytes, std::size_t left, std::size_t) {
        return ::write(fd, bytes, left);
    });
}

bool WriteWholeAt(int fd, const void *data, std::size_t size, int64_t offset)
{
    return WriteEvery(data, size, [fd, offset](const char *bytes, std::size_t left, std::size_t done) {
        // pwrite leaves the position alone, so each retry adds done to the offset: at offset 100
        // with 4 bytes done, it writes at 104.
        return ::pwrite(fd, bytes, left, off_t(offset + int64_t(done)));
    });
}

bool SyncToDisk(int fd) { return ::fsync(fd) == 0; }

bool SyncFolder(const char *path)
{
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Some file systems cannot force a folder.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    // close may change errno, so fsync's reason is saved and restored for the caller.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

int64_t Position(int fd) { return int64_t(::lseek(fd, 0, SEEK_CUR)); }

bool Rewind(int fd) { return ::lseek(fd, 0, SEEK_SET) >= 0; }

bool IsAppending(int fd)
{
    // A descriptor the system cannot tell about is taken as one: nothing is then written where it stands.
    const int flags = ::fcntl(fd, F_GETFL);
    return flags < 0 || (flags & O_APPEND) != 0;
}

std::optional<uint32_t> CreationMask()
{
    // Links are followed because /proc/self is itself a link.
    const Descriptor status = OpenToRead("/proc/self/status", Reading::FollowLinks);
    if (!status.IsOpen())
        return std::nullopt;
    char buffer[4096];
    std::size_t size = 0;
    // One byte is kept free for the terminator, so only the first 4095 bytes are searched.
    while (size < sizeof buffer - 1) {
        const int64_t n = ReadSome(status.Get(), buffer + size, sizeof buffer - 1 - size);
        if (n <= 0)
            break;
        size += std::size_t(n);
    }
    buffer[size] = 0;
    // The leading newline makes the match start a line; a Umask on the very first line is not
    // found.
    const char *line = std::strstr(buffer, "\nUmask:");
    if (!line)
        return std::nullopt;
    char *end = nullptr;
    // line + 7 skips the seven characters of "\nUmask:"; strtoul skips the tab and reads octal, so
    // "0022" gives 18.
    const unsigned long mask = std::strtoul(line + 7, &end, 8);
    // end unchanged means no digits were read.
    if (end == line + 7 || mask > 0777)
        return std::nullopt;
    return uint32_t(mask);
}

} // namespace CorvFs
