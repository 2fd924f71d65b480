#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <mutex>
#include <optional>

// The bytes of files just written, kept in memory so that a reader that comes soon after (a package made of
// a published folder) takes them from there instead of reading every file back. A kept file is given back
// only while the file on disk is still the one written: the same file (device and inode), a regular file
// and not a link, with the size written and the modification and status-change times it had once its last
// byte was written. Any write, replacement or change of the file's permissions since moves one of those,
// and the caller then reads the disk. Safe to use from several threads.
class CKeptFiles
{
public:
    // By default, files above this size are not kept, nor any file once this much is held.
    static constexpr qsizetype kLargestFile = 4 * 1024 * 1024;
    static constexpr qsizetype kMostHeld = 96 * 1024 * 1024;

    // What the disk says of a kept file that a package needs beside its bytes (seconds since 1970).
    struct Facts
    {
        bool ownerWritable = false;
        int64_t accessTime = 0;
        int64_t modificationTime = 0;
        int64_t creationTime = 0; // the birth time where the file system keeps one, else the modification time
    };

    explicit CKeptFiles(qsizetype largestFile = kLargestFile, qsizetype mostHeld = kMostHeld);

    // Whether a file of this size may still be kept.
    bool HasRoom(qsizetype size) const;
    // The file at path was written whole with these bytes through the open descriptor fd, whose facts are
    // read now, once the last byte is written. What was kept of the path before is dropped; the new bytes
    // are kept only when the file is a regular one of exactly their size and there is room.
    void Keep(const QString &path, QByteArray bytes, int fd);
    // The file at path is about to be replaced: what was kept of it is dropped.
    void Forget(const QString &path);
    // The bytes of the file at path and what the disk says of it now, while it is still the file kept.
    std::optional<QByteArray> Find(const QString &path, Facts &facts) const;

private:
    struct Kept
    {
        QByteArray bytes;
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t modificationNs = 0;
        int64_t changeNs = 0;
    };
    void DropLocked(const QString &path);

    const qsizetype m_largestFile;
    const qsizetype m_mostHeld;
    mutable std::mutex m_mutex;
    QHash<QString, Kept> m_files;
    qsizetype m_held = 0;
};
