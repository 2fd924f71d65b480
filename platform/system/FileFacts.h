#pragma once

#include <cstdint>

// What the file system says of one file: its kind, permissions, size, identity and times, read from an
// open descriptor, from a name in an opened folder or from a path.
namespace CorvFs {

// Stands for the working folder where a folder descriptor is asked for: a name relative to it, or a whole
// path, is then given as the name.
inline constexpr int kWorkingFolder = -100;

enum class FileKind : uint8_t { Regular, Folder, Link, Other };

// A moment as the file system keeps it.
struct FileTime
{
    int64_t seconds = 0;
    int64_t nanoseconds = 0;
    int64_t Total() const { return seconds * 1000000000 + nanoseconds; }
};

struct FileFacts
{
    FileKind kind = FileKind::Other;
    uint32_t permissions = 0; // the mode's permission bits (07777)
    int64_t size = 0;
    uint64_t device = 0;
    uint64_t inode = 0;
    FileTime access;
    FileTime modification;
    FileTime change; // of the file's status: any write, rename or change of its permissions moves it
    // The birth time, where it was asked for and the file system keeps one.
    bool hasBirth = false;
    FileTime birth;

    bool IsRegular() const { return kind == FileKind::Regular; }
    bool OwnerWritable() const { return (permissions & 0200) != 0; }
    // Both facts describe one file (the same device and inode), whatever its names.
    bool SameFileAs(const FileFacts &other) const { return device == other.device && inode == other.inode; }
    // The birth time where it is known, else the modification time (seconds).
    int64_t CreationSeconds() const { return hasBirth ? birth.seconds : modification.seconds; }
};

// Whether the birth time is read beside the rest (one call either way; without it, the plain status
// call).
enum class Birth { Skip, Read };
// Whether a link is asked about itself or about what it points at.
enum class Links { NoFollow, Follow };

// The facts of an open descriptor; false with errno set when the system cannot tell them.
bool FactsOf(int fd, FileFacts &facts, Birth birth = Birth::Skip);
// The facts of the entry name in the opened folder (a descriptor, or kWorkingFolder for a name relative to
// the working folder or a whole path), a link not followed.
bool FactsAt(int folder, const char *name, FileFacts &facts);
// The facts of the file at path (in the file system's encoding).
bool FactsOfPath(const char *path, Links links, FileFacts &facts, Birth birth = Birth::Skip);

} // namespace CorvFs
