#include "platform/KeptFiles.h"

#include "platform/system/FileFacts.h"

#include <QFile>

CKeptFiles::CKeptFiles(qsizetype largestFile, qsizetype mostHeld) : m_largestFile(largestFile), m_mostHeld(mostHeld) {}

bool CKeptFiles::HasRoom(qsizetype size) const
{
    if (size > m_largestFile)
        return false;
    const std::lock_guard lock(m_mutex);
    return m_held + size <= m_mostHeld;
}

void CKeptFiles::DropLocked(const QString &path)
{
    if (const auto it = m_files.constFind(path); it != m_files.cend()) {
        m_held -= it->bytes.size();
        m_files.erase(it);
    }
}

void CKeptFiles::Keep(const QString &path, QByteArray bytes, int fd)
{
    CorvFs::FileFacts written;
    const bool known = CorvFs::FactsOf(fd, written);
    const std::lock_guard lock(m_mutex);
    DropLocked(path);
    // Only what the file holds whole, and only while there is room.
    if (!known || !written.IsRegular() || written.size != bytes.size() || bytes.size() > m_largestFile ||
        m_held + bytes.size() > m_mostHeld)
        return;
    m_held += bytes.size();
    m_files.insert(path, Kept{std::move(bytes), written.device, written.inode, written.modification.Total(),
                              written.change.Total()});
}

void CKeptFiles::Forget(const QString &path)
{
    const std::lock_guard lock(m_mutex);
    DropLocked(path);
}

std::optional<QByteArray> CKeptFiles::Find(const QString &path, Facts &facts) const
{
    Kept kept;
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_files.constFind(path);
        if (it == m_files.cend())
            return std::nullopt;
        kept = *it;
    }
    // The file must still be the one written: the same file, not a link, with its size and its times
    // (any write or change of its status since would have moved them).
    CorvFs::FileFacts now;
    if (!CorvFs::FactsOfPath(QFile::encodeName(path).constData(), CorvFs::Links::NoFollow, now, CorvFs::Birth::Read) ||
        !now.IsRegular() || now.device != kept.device || now.inode != kept.inode ||
        now.size != kept.bytes.size() || now.modification.Total() != kept.modificationNs ||
        now.change.Total() != kept.changeNs)
        return std::nullopt;
    facts.ownerWritable = now.OwnerWritable();
    facts.accessTime = now.access.seconds;
    facts.modificationTime = now.modification.seconds;
    facts.creationTime = now.CreationSeconds();
    return std::move(kept.bytes);
}
