#include "platform/system/SyncBatch.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace CorvFs {

namespace {

thread_local SyncBatch *t_current = nullptr;

// File systems whose sync of the whole may leave their files short of the storage: those run by a program
// in user space (whose sync may do nothing) and one stacked on another (whose sync leaves the lower one).
constexpr long kFuseMagic = 0x65735546;
constexpr long kEcryptfsMagic = 0xf15f;

std::pair<uint64_t, uint64_t> IdOf(const struct stat &st) { return {uint64_t(st.st_dev), uint64_t(st.st_ino)}; }

// The name as the batch keeps it: absolute, without "." and ".." steps or doubled slashes.
std::string PlainName(const char *path)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return (ec ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

bool SyncsAsAWhole(int fd)
{
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return false;
    return long(fs.f_type) != kFuseMagic && long(fs.f_type) != kEcryptfsMagic;
}

// Forces the file at path: 0, or the error.
int SyncFile(const std::string &path)
{
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!file.IsOpen())
        return errno;
    return SyncToDisk(file.Get()) ? 0 : errno;
}

} // namespace

SyncBatch::SyncBatch() : m_previous(t_current) { t_current = this; }

SyncBatch::~SyncBatch() { t_current = m_previous; }

SyncBatch *SyncBatch::Current() { return t_current; }

bool SyncBatch::Takes(const char *target) const
{
    struct stat st {};
    if (::lstat(target, &st) != 0)
        return errno == ENOENT;
    if (!S_ISREG(st.st_mode))
        return false;
    const auto made = m_made.find(PlainName(target));
    return made != m_made.end() && made->second == IdOf(st);
}

bool SyncBatch::Joins(const char *folder)
{
    if (m_lastFolder == folder)
        return true;
    struct stat st {};
    if (::stat(folder, &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    const uint64_t device = uint64_t(st.st_dev);
    const bool known = std::any_of(m_fileSystems.begin(), m_fileSystems.end(),
                                   [device](const FileSystem &fs) { return fs.device == device; });
    if (!known) {
        // A sync of the file system reports the failures to write that come after this descriptor was
        // opened: it is opened before the first byte of the batch goes there.
        FileSystem fs;
        fs.device = device;
        fs.folder = Descriptor(::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!fs.folder.IsOpen())
            return false;
        fs.fileByFile = !SyncsAsAWhole(fs.folder.Get());
        m_fileSystems.push_back(std::move(fs));
    }
    if (m_folderIds.insert(IdOf(st)).second)
        m_folders.emplace_back(folder);
    m_lastFolder = folder;
    return true;
}

void SyncBatch::Made(const char *target)
{
    struct stat st {};
    if (::lstat(target, &st) != 0)
        return;
    m_made[PlainName(target)] = IdOf(st);
    for (FileSystem &fs : m_fileSystems)
        if (fs.device == uint64_t(st.st_dev) && fs.fileByFile)
            fs.files.insert(target);
}

int SyncBatch::Commit(std::string *failedFolder)
{
    int error = 0;
    // One sync per file system writes every file the batch made there, and the names it gave them, in one
    // pass rather than one wait on the disk per file.
    for (const FileSystem &fs : m_fileSystems) {
        if (!fs.fileByFile) {
            if (::syncfs(fs.folder.Get()) != 0)
                error = errno;
        } else {
            for (const std::string &file : fs.files)
                if ((error = SyncFile(file)) != 0)
                    break;
        }
        if (error != 0)
            break;
    }
    // Each folder once, for the file systems that keep a folder's entries apart from a sync of the whole.
    for (const std::string &folder : m_folders) {
        if (error != 0)
            break;
        if (!SyncFolder(folder.c_str())) {
            error = errno;
            if (failedFolder)
                *failedFolder = folder;
        }
    }
    m_fileSystems.clear();
    m_folderIds.clear();
    m_folders.clear();
    m_made.clear();
    m_lastFolder.clear();
    return error;
}

} // namespace CorvFs
