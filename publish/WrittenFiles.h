#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>

struct stat;

// The bytes of the files a publish has just written, kept in memory while the publish runs so that the
// package it ends with takes them from there instead of reading every file back. A kept file is used only
// while the file on disk is still the one written (same file, size and times); anything else (a file
// replaced or changed since, one never kept) is read from the disk as before.
namespace CorvWrittenFiles {

// What the disk says of a file that the package needs beside its bytes.
struct FileFacts
{
    bool ownerWritable = false;
    int64_t accessTime = 0;
    int64_t modificationTime = 0;
    int64_t creationTime = 0; // the birth time where the file system keeps one, else the modification time
};

class Store
{
public:
    // Files above this size are not kept, nor any file once this much is held.
    static constexpr qsizetype kLargestFile = 4 * 1024 * 1024;
    static constexpr qsizetype kMostHeld = 96 * 1024 * 1024;

    // Whether a file of this size may still be kept.
    bool HasRoom(qsizetype size) const;
    // The file at path (as the publish names it) was written whole with these bytes; written: the
    // file's status read from its descriptor once the last byte was written.
    void Keep(const QString &path, QByteArray bytes, const struct stat &written);
    // The file at path is about to be replaced: what was kept of it is dropped.
    void Forget(const QString &path);
    // The bytes of the file at path and what the disk says of it, when it is still the file kept.
    std::optional<QByteArray> Find(const QString &path, FileFacts &facts) const;

private:
    struct Kept
    {
        QByteArray bytes;
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t modificationNs = 0;
        int64_t changeNs = 0;
    };
    mutable std::mutex m_mutex;
    QHash<QString, Kept> m_files;
    qsizetype m_held = 0;
};

// The store of the publish running on this thread (and on the threads it shares work with); null when
// none keeps files.
Store *Current();

// Makes a store current on this thread while it lives (none when keep is false); scopes do not nest: an
// inner one leaves the outer store current.
class Scope
{
public:
    explicit Scope(bool keep);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    std::optional<Store> m_store;
    bool m_active = false;
};

// Makes another thread's store current on this thread while it lives (a helper of a shared piece of work).
class Borrow
{
public:
    explicit Borrow(Store *store);
    ~Borrow();
    Borrow(const Borrow &) = delete;
    Borrow &operator=(const Borrow &) = delete;

private:
    Store *m_previous;
};

} // namespace CorvWrittenFiles
