#include "publish/WrittenFiles.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace CorvWrittenFiles {

namespace {

thread_local Store *t_store = nullptr;

int64_t Nanoseconds(const struct timespec &t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }
int64_t Nanoseconds(const struct statx_timestamp &t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

} // namespace

bool Store::HasRoom(qsizetype size) const
{
    if (size > kLargestFile)
        return false;
    const std::lock_guard lock(m_mutex);
    return m_held + size <= kMostHeld;
}

void Store::Keep(const QString &path, QByteArray bytes, const struct stat &written)
{
    const std::lock_guard lock(m_mutex);
    if (const auto it = m_files.constFind(path); it != m_files.cend()) {
        m_held -= it->bytes.size();
        m_files.erase(it);
    }
    // Only what the file holds whole, and only while there is room.
    if (!S_ISREG(written.st_mode) || written.st_size != bytes.size() || bytes.size() > kLargestFile ||
        m_held + bytes.size() > kMostHeld)
        return;
    m_held += bytes.size();
    m_files.insert(path, Kept{std::move(bytes), uint64_t(written.st_dev), uint64_t(written.st_ino),
                              Nanoseconds(written.st_mtim), Nanoseconds(written.st_ctim)});
}

void Store::Forget(const QString &path)
{
    const std::lock_guard lock(m_mutex);
    if (const auto it = m_files.constFind(path); it != m_files.cend()) {
        m_held -= it->bytes.size();
        m_files.erase(it);
    }
}

std::optional<QByteArray> Store::Find(const QString &path, FileFacts &facts) const
{
    QByteArray bytes;
    uint64_t device = 0, inode = 0;
    int64_t modification = 0, change = 0;
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_files.constFind(path);
        if (it == m_files.cend())
            return std::nullopt;
        bytes = it->bytes;
        device = it->device;
        inode = it->inode;
        modification = it->modificationNs;
        change = it->changeNs;
    }
    // The file must still be the one written: the same file, not a link, with its size and its times
    // (any write or change of its status since would have moved them).
    struct statx now {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW,
                STATX_TYPE | STATX_MODE | STATX_INO | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_CTIME | STATX_BTIME,
                &now) != 0 ||
        !S_ISREG(now.stx_mode) || makedev(now.stx_dev_major, now.stx_dev_minor) != device || now.stx_ino != inode ||
        now.stx_size != uint64_t(bytes.size()) || Nanoseconds(now.stx_mtime) != modification ||
        Nanoseconds(now.stx_ctime) != change)
        return std::nullopt;
    facts.ownerWritable = (now.stx_mode & S_IWUSR) != 0;
    facts.accessTime = now.stx_atime.tv_sec;
    facts.modificationTime = now.stx_mtime.tv_sec;
    facts.creationTime = (now.stx_mask & STATX_BTIME) ? now.stx_btime.tv_sec : now.stx_mtime.tv_sec;
    return bytes;
}

Store *Current() { return t_store; }

Scope::Scope(bool keep)
{
    if (keep && !t_store) {
        m_store.emplace();
        t_store = &*m_store;
        m_active = true;
    }
}

Scope::~Scope()
{
    if (m_active)
        t_store = nullptr;
}

Borrow::Borrow(Store *store) : m_previous(t_store) { t_store = store; }

Borrow::~Borrow() { t_store = m_previous; }

} // namespace CorvWrittenFiles
