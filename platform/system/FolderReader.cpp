/*
 * Lists a folder through opendir and readdir, holding the DIR as void * so that the header needs
 * no dirent.h. Next skips "." and ".." and records the listing's type. KindOf asks FactsAt through
 * dirfd only when that type is DT_UNKNOWN.
 */
#include "platform/system/FolderReader.h"

#include "platform/system/FileFacts.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>

namespace {

CFolderReader::Kind KindOfType(unsigned char type)
{
    switch (type) {
    case DT_REG: return CFolderReader::Kind::Regular;
    case DT_DIR: return CFolderReader::Kind::Folder;
    case DT_LNK: return CFolderReader::Kind::Link;
    case DT_UNKNOWN: return CFolderReader::Kind::Unknown;
    default: return CFolderReader::Kind::Other;
    }
}

DIR *Dir(void *dir) { return static_cast<DIR *>(dir); }

} // namespace

CFolderReader::CFolderReader(const char *path) : m_dir(::opendir(path)) {}

CFolderReader::~CFolderReader()
{
    if (m_dir)
        ::closedir(Dir(m_dir));
}

bool CFolderReader::Next(Entry &entry)
{
    if (!m_dir || m_failed)
        return false;
    for (;;) {
        // readdir returns null both at the end and on error, so errno is cleared first and only an
        // error leaves it nonzero.
        errno = 0;
        const dirent *found = ::readdir(Dir(m_dir));
        if (!found) {
            // The failure is kept, and the check above stops any further reads.
            m_failed = errno != 0;
            return false;
        }
        const char *name = found->d_name;
        // Only "." and ".." exactly are skipped; names such as ".x" or "..x" are kept.
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        // name points into readdir's buffer, which the next readdir may reuse.
        entry.name = name;
        entry.length = std::strlen(name);
        entry.kind = KindOfType(found->d_type);
        return true;
    }
}

int CFolderReader::Folder() const { return m_dir ? ::dirfd(Dir(m_dir)) : -1; }

CFolderReader::Kind CFolderReader::KindOf(const Entry &entry) const
{
    if (entry.kind != Kind::Unknown)
        return entry.kind;
    CorvFs::FileFacts facts;
    // FactsAt does not follow links, so a link reports Link rather than its target's kind.
    if (!m_dir || !CorvFs::FactsAt(Folder(), entry.name, facts))
        return Kind::Unknown;
    switch (facts.kind) {
    case CorvFs::FileKind::Regular: return Kind::Regular;
    case CorvFs::FileKind::Folder: return Kind::Folder;
    case CorvFs::FileKind::Link: return Kind::Link;
    case CorvFs::FileKind::Other: break;
    }
    return Kind::Other;
}
