#pragma once

#include "platform/system/FileFacts.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// Files reached through descriptors: opened or made by path (in the file system's encoding) or by name in a
// folder opened once, read and written in few calls, forced to the disk. Every call that fails leaves errno
// set as the system set it, so that callers name the system's reason.
namespace CorvFs {

// An open descriptor, closed when it goes.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(Descriptor &&other) noexcept : m_fd(other.Release()) {}
    Descriptor &operator=(Descriptor &&other) noexcept;
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor();

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // The descriptor, no longer closed by this object.
    int Release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Closes it now; false with errno set when the system refused (a file system may report a failed write
    // only then).
    bool Close();

private:
    int m_fd = -1;
};

// How a file to be read is opened.
enum class Reading {
    FollowLinks, // whatever the name leads to
    OwnFileOnly, // a link is not followed, and a pipe or device does not hold the caller up
};

// The file at path (or name in the opened folder, or kWorkingFolder) for reading.
Descriptor OpenToRead(const char *path, Reading how);
Descriptor OpenToReadIn(int folder, const char *name, Reading how);
// A folder held open so that files are made and opened in it by name, its path resolved once.
Descriptor OpenFolder(const char *path);
// Makes name in the folder, new: refused (EEXIST) when anything, a link included, is in its way. The file
// has the permissions given, less the process's creation mask.
Descriptor CreateNewIn(int folder, const char *name, uint32_t permissions);
// Makes name in the folder, or empties the file there, for writing; with Links::NoFollow a link at the
// name is refused (ELOOP), never written through.
Descriptor CreateOrEmptyIn(int folder, const char *name, uint32_t permissions, Links links);
// The file at path for writing, its bytes kept (to be written over in place or added to); made when missing
// only with create.
Descriptor OpenToWrite(const char *path, bool create);
// A second descriptor of the same open file, closed on its own.
Descriptor Duplicate(int fd);

// Closes a descriptor held as a number; false with errno set when the system refused.
bool Close(int fd);
// Removes the entry name of the opened folder (a file or a link, never what a link points at).
bool RemoveIn(int folder, const char *name);
// Gives the file at from the name to, replacing what has that name (in one step: never neither).
bool Rename(const char *from, const char *to);
// Sets the permission bits of the open file, whatever the creation mask.
bool SetPermissions(int fd, uint32_t permissions);

// Reads what the open file gives at once, up to size bytes: the count, 0 at its end, -1 (errno set) on a
// failed read. An interrupted read is made again.
int64_t ReadSome(int fd, void *buffer, std::size_t size);
// Writes every byte from where the descriptor stands; false with errno set (ENOSPC when the system took
// nothing more).
bool WriteAll(int fd, const void *data, std::size_t size);
// Writes every byte at the offset, leaving the file's position where it was; false with errno set (ESPIPE
// for a descriptor that cannot seek, ENOSPC when the system took nothing).
bool WriteWholeAt(int fd, const void *data, std::size_t size, int64_t offset);

// Forces what was written to the open file onto the disk.
bool SyncToDisk(int fd);
// Forces the folder's entries (a name just made or changed in it) onto the disk. A file system that cannot
// force a folder is no failure.
bool SyncFolder(const char *path);

// Where the descriptor stands in its file; -1 when it cannot seek (a pipe).
int64_t Position(int fd);
// Back to the file's start; false when it cannot seek.
bool Rewind(int fd);
// Whether every write of the descriptor goes to the end of its file, wherever it stands (true, too, when the
// system cannot tell).
bool IsAppending(int fd);

// The process's file creation mask, read without changing it (the call that sets it is the only other way
// to learn it, and would race with threads creating files); nullopt when the system does not tell it.
std::optional<uint32_t> CreationMask();

} // namespace CorvFs
