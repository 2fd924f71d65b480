#include "publish/OutputCopier.h"

#include "model/GlobalHelpers.h"
#include "platform/FileSystemUtil.h"
#include "platform/PathUtil.h"
#include "publish/NamedMediaCheck.h"
#include "publish/OutputFolder.h"
#include "publish/PublishThreads.h"
#include "publish/WrittenFiles.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Below this many files a folder is copied by one thread.
constexpr std::size_t kSharedFrom = 64;

// How a source is opened: only a regular file of its own is read (a link is not followed, and a pipe does
// not hold the copy up).
constexpr int kSourceFlags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;


} // namespace

bool COutputCopier::Fail(const QString &text)
{
    if (m_errorText.isEmpty())
        m_errorText = text;
    return false;
}

namespace {

// The system's text for an error number, as the copy names it.
QString ErrorText(int error) { return QString::fromLocal8Bit(std::generic_category().message(error)); }

// The file creation mask as the system reports it for this process, without changing it (the call that
// sets it is the only other way to learn it, and would race with threads creating files).
std::optional<mode_t> ReadCreationMask()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char buffer[4096];
    ssize_t size = 0;
    while (size < ssize_t(sizeof buffer) - 1) {
        const ssize_t n = ::read(fd, buffer + size, sizeof buffer - 1 - std::size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        size += n;
    }
    ::close(fd);
    buffer[size] = 0;
    const char *line = std::strstr(buffer, "\nUmask:");
    if (!line)
        return std::nullopt;
    char *end = nullptr;
    const unsigned long mask = std::strtoul(line + 7, &end, 8);
    if (end == line + 7 || mask > 0777)
        return std::nullopt;
    return mode_t(mask);
}

// Copies every byte of in to out: the size bytes the source held when it was opened, or up to its end when
// it shrank meanwhile; false with errno set when a read or write failed.
bool CopyBytes(int in, int out, off_t size)
{
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::sendfile(out, in, &offset, 1 << 30);
        if (n > 0) {
            // A whole file goes in one call: the call that would find its end is spared.
            if (offset >= size)
                return true;
            continue;
        }
        if (n == 0)
            return true;
        if (errno == EINTR)
            continue;
        if ((errno == EINVAL || errno == ENOSYS) && offset == 0)
            break; // no kernel copy between these two: read and write instead
        return false;
    }
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer.data() + done, std::size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                return false;
            done += w;
        }
    }
}

// Reads in to its end; false with errno set when a read failed.
bool ReadAll(int in, off_t size, QByteArray &bytes)
{
    bytes.resize(qsizetype(size) + 1);
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(in, bytes.data() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return true;
}

bool WriteAll(int out, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(out, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

COutputCopier::Descriptor::~Descriptor()
{
    if (fd >= 0)
        ::close(fd);
}

bool COutputCopier::CopyFile(const QString &source, const QString &relativeDestination)
{
    // Only a regular file of its own is read: a link is not followed, and a missing or unreadable source,
    // a folder, a pipe or a device is passed over, as the run-time copy always did.
    const Descriptor in(::open(QFile::encodeName(CorvPath::ToSlashes(source)).constData(), kSourceFlags));
    struct stat from {};
    if (in.fd < 0 || ::fstat(in.fd, &from) != 0 || !S_ISREG(from.st_mode))
        return true;

    const QString destination = CorvOutputFolder::Resolve(m_outputFolder, relativeDestination);
    if (destination.isEmpty() || !CorvOutputFolder::FolderOfStaysInside(m_outputFolder, destination))
        return Fail(QStringLiteral("The file %1 lies outside the output folder %2.").arg(relativeDestination, m_outputFolder));
    return CopyOpened(in.fd, from, QFile::encodeName(CorvPath::ToSlashes(destination)), destination);
}

bool COutputCopier::CopyOpened(int in, const struct stat &from, const QByteArray &to, const QString &destination)
{
    // What a package would have taken from an earlier file of this name is gone with it.
    if (CorvWrittenFiles::Store *store = CorvWrittenFiles::Current())
        store->Forget(destination);
    // Until it is copied whole, the media check asks the folder about it.
    if (m_notes)
        m_notes->ForgetCopied(to);
    // Most destinations are new: made here, nothing (no link, no file) can be in their way.
    // It is made with the source's permissions when the creation mask leaves them whole, so that they need
    // no second call.
    const mode_t mode = from.st_mode & 07777;
    const std::optional<mode_t> mask = CreationMask();
    const bool whole = mask && (mode & (07000 | *mask)) == 0;
    const int fresh = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, whole ? mode : S_IWUSR);
    if (fresh >= 0)
        return WriteCopy(Descriptor(fresh), in, from, !whole, to, destination);
    struct stat existing {};
    if (errno == EEXIST && ::lstat(to.constData(), &existing) == 0) {
        if (S_ISLNK(existing.st_mode)) {
            // A link of that name is replaced, never written through.
            if (::unlink(to.constData()) != 0)
                return Fail(QStringLiteral("The link %1 cannot be replaced.").arg(destination));
        } else if (S_ISDIR(existing.st_mode)) {
            return Fail(QStringLiteral("A folder is in the way of the file %1.").arg(destination));
        } else if (existing.st_dev == from.st_dev && existing.st_ino == from.st_ino) {
            // The source itself: it stays as it is.
            return Fail(ErrorText(EEXIST) + u'\n' + destination);
        } else if (!S_ISREG(existing.st_mode)) {
            ::unlink(to.constData());
            return Fail(ErrorText(ENOTSUP) + u'\n' + destination);
        }
    }

    Descriptor out(::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, S_IWUSR));
    if (out.fd < 0)
        return Fail(ErrorText(errno) + u'\n' + destination);
    return WriteCopy(std::move(out), in, from, true, to, destination);
}

std::optional<mode_t> COutputCopier::CreationMask()
{
    if (!m_maskRead) {
        m_mask = ReadCreationMask();
        m_maskRead = true;
    }
    return m_mask;
}

bool COutputCopier::WriteCopy(Descriptor out, int in, const struct stat &from, bool setMode, const QByteArray &to,
                              const QString &destination)
{
    // The copy takes the source's permissions, whatever the creation mask.
    bool copied = !setMode || ::fchmod(out.fd, from.st_mode & 07777) == 0;
    // While a package is to be made of the output, a small file goes through memory (as cheap as a copy
    // in the kernel for such files) and is kept for the package, which then need not read it back.
    CorvWrittenFiles::Store *store = CorvWrittenFiles::Current();
    if (store && !store->HasRoom(qsizetype(from.st_size)))
        store = nullptr;
    QByteArray bytes;
    if (copied && store) {
        struct stat written {};
        copied = ReadAll(in, from.st_size, bytes) && WriteAll(out.fd, bytes);
        if (copied && ::fstat(out.fd, &written) == 0)
            store->Keep(destination, std::move(bytes), written);
    } else if (copied) {
        copied = CopyBytes(in, out.fd, from.st_size);
    }
    int error = copied ? 0 : errno;
    const int fd = out.fd;
    out.fd = -1;
    // A file system may report a failed write only when the file is closed.
    if (::close(fd) != 0 && copied) {
        copied = false;
        error = errno;
        if (store)
            store->Forget(destination);
    }
    if (copied) {
        if (m_notes)
            m_notes->NoteCopied(to);
        return true;
    }
    // Nothing half-written stays behind.
    ::unlink(to.constData());
    return Fail(ErrorText(error) + u'\n' + destination);
}

bool COutputCopier::CopyFolderFilesLowerCase(const QString &sourceFolder, const QString &relativeDestination,
                                             bool dropUnsafe)
{
    const fs::path folder = CorvFs::ToFsPath(sourceFolder);
    std::error_code ec;
    if (sourceFolder.isEmpty() || !fs::is_directory(fs::symlink_status(folder, ec)))
        return true;
    // In name order (of the names' bytes), so that two names that differ only in case always end the same
    // way.
    std::vector<std::string> files;
    const QByteArray fromFolder = QByteArray::fromStdString((folder / "").native());
    if (DIR *dir = ::opendir(fromFolder.constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            // The kind the listing gave (asked of the entry itself where it gives none): a link is never
            // taken for a file.
            struct stat status {};
            if (entry->d_type == DT_REG ||
                (entry->d_type == DT_UNKNOWN && ::lstat((fromFolder + entry->d_name).constData(), &status) == 0 &&
                 S_ISREG(status.st_mode)))
                files.emplace_back(entry->d_name);
        }
        ::closedir(dir);
    }
    std::sort(files.begin(), files.end());

    const QString sourcePrefix = CorvFs::FromFsPath(folder / "");
    // The paths of the copies are made from their folders' paths, worked out and checked once, not again
    // for each file; where the destination folder cannot be (a relative path that climbs out, say) each
    // copy works out its own and fails as it would alone.
    const QString destinationFolder =
        relativeDestination.isEmpty() ? m_outputFolder : CorvOutputFolder::Resolve(m_outputFolder, relativeDestination);
    const bool prepared = !destinationFolder.isEmpty() &&
                          CorvOutputFolder::FolderOfStaysInside(m_outputFolder, destinationFolder + QStringLiteral("/-"));
    const QByteArray toFolder = QFile::encodeName(CorvPath::ToSlashes(destinationFolder)) + '/';
    std::vector<std::pair<QString, QString>> copies;
    copies.reserve(files.size());
    std::vector<const std::string *> sourceNames;
    sourceNames.reserve(files.size());
    for (const std::string &file : files) {
        const QString name = QFile::decodeName(QByteArray::fromStdString(file));
        const QString lower = name.toLower();
        if (dropUnsafe) {
            QString safe = lower;
            RemoveUnsafeChars(safe);
            if (safe != lower)
                continue;
        }
        copies.emplace_back(sourcePrefix + name,
                            relativeDestination.isEmpty() ? lower : CorvPath::Join(relativeDestination, lower));
        sourceNames.push_back(&file);
    }
    // Names that differ only in case meet in one destination, where the last copy in name order wins: only
    // copies into destinations of their own are shared out among threads.
    std::vector<QString> destinations;
    destinations.reserve(copies.size());
    for (const auto &copy : copies)
        destinations.push_back(copy.second);
    std::sort(destinations.begin(), destinations.end());
    const bool distinct = std::adjacent_find(destinations.begin(), destinations.end()) == destinations.end();

    // The first failure in name order is the one kept, as when one copier copies them all.
    std::mutex mutex;
    std::size_t firstFailed = copies.size();
    QString firstText;
    const std::optional<mode_t> mask = CreationMask();
    CorvPublishThreads::ForEach(copies.size(), distinct ? kSharedFrom : copies.size() + 1, [&](std::size_t i, int) {
        COutputCopier one(m_outputFolder);
        one.m_mask = mask;
        one.m_maskRead = true;
        one.m_notes = m_notes;
        bool copied = true;
        if (!prepared) {
            copied = one.CopyFile(copies[i].first, copies[i].second);
        } else {
            const Descriptor in(::open((fromFolder + sourceNames[i]->c_str()).constData(), kSourceFlags));
            struct stat from {};
            if (in.fd >= 0 && ::fstat(in.fd, &from) == 0 && S_ISREG(from.st_mode)) {
                const QString lower = copies[i].second.mid(copies[i].second.lastIndexOf(u'/') + 1);
                copied = one.CopyOpened(in.fd, from, toFolder + QFile::encodeName(lower),
                                        CorvPath::Join(destinationFolder, lower));
            }
        }
        if (copied)
            return;
        const std::lock_guard lock(mutex);
        if (i < firstFailed) {
            firstFailed = i;
            firstText = one.GetErrorText();
        }
    });
    if (firstFailed == copies.size())
        return true;
    return Fail(firstText);
}
