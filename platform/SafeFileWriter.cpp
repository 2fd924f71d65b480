#include "platform/SafeFileWriter.h"

#include "platform/FileSystemUtil.h"
#include "platform/system/SyncBatch.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>
#include <random>
#include <system_error>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Numbered names tried when "<target>.tmp" is taken, before giving up.
constexpr int kNumberedTries = 100;

QString LinkTarget(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
}

QByteArray Native(const QString &path) { return QFile::encodeName(path); }

// The folder's entry for the new name reaches the disk only with the folder itself; 0, or the error.
int SyncFolderOf(const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // Some file systems cannot force a folder; that is no failure of the save.
    const int error = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

CSafeFileWriter::CSafeFileWriter(const QString &path, SaveFaultHook faults)
    : m_target(LinkTarget(path)), m_faults(std::move(faults))
{
}

CSafeFileWriter::~CSafeFileWriter()
{
    if (m_fd >= 0 || m_failed)
        Cancel();
}

bool CSafeFileWriter::IsTemporaryName(const QString &fileName)
{
    static const QRegularExpression temporary(QStringLiteral("^[^/]+\\.[^./]+\\.tmp\\d*$"));
    return temporary.match(fileName).hasMatch();
}

bool CSafeFileWriter::Fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason;
    m_failed = true;
    Cancel();
    return false;
}

bool CSafeFileWriter::FailWithErrno(int error)
{
    // A call that gave no reason stopped short: nothing else makes a file stop taking bytes.
    return Fail(CorvFs::SystemText(error != 0 ? error : ENOSPC));
}

int CSafeFileWriter::OpenTemporary()
{
    const QString plain = m_target + QStringLiteral(".tmp");
    const mode_t mode = m_ownerOnly ? S_IRUSR | S_IWUSR : 0666;
    // A plain file of that name is a temporary an earlier write left, and is written over; anything else
    // there (a folder, a link, a file with other names) may be the author's and is left alone.
    struct stat st {};
    const bool taken = ::lstat(Native(plain).constData(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_nlink > 1);
    if (!taken) {
        m_temporary = plain;
        const int fd = ::open(Native(plain).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || (errno != ELOOP && errno != EISDIR))
            return fd;
    }
    std::random_device random;
    for (int i = 0; i < kNumberedTries; ++i) {
        m_temporary = plain + QString::number(random() % 100000000u);
        const int fd = ::open(Native(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool CSafeFileWriter::Open()
{
    if (Fault(SaveStep::tempFile))
        return FailWithErrno(ENOSPC);
    CorvFs::SyncBatch *batch = CorvFs::SyncBatch::Current();
    const bool newFile = batch && batch->Takes(Native(m_target).constData());
    m_fd = OpenTemporary();
    if (m_fd < 0) {
        const int error = errno;
        m_temporary.clear(); // nothing of ours to remove
        return FailWithErrno(error);
    }
    // Where the batch cannot follow the folder, the file is forced on its own.
    m_batch = newFile && batch->Joins(Native(QFileInfo(m_target).absolutePath()).constData()) ? batch : nullptr;
    // A temporary file left behind by an earlier run keeps its mode when it is opened again: it is narrowed
    // before the first byte goes in.
    if (m_ownerOnly && ::fchmod(m_fd, S_IRUSR | S_IWUSR) != 0)
        return FailWithErrno(errno);
    return true;
}

bool CSafeFileWriter::Write(const char *data, qint64 size)
{
    if (m_failed || m_fd < 0)
        return false;
    if (!CorvFs::WriteWhole(m_fd, QByteArrayView(data, size)))
        return FailWithErrno(errno);
    return true;
}

void CSafeFileWriter::Cancel()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty() && !m_replaced)
        ::unlink(Native(m_temporary).constData());
}

CStatus CSafeFileWriter::Commit()
{
    namespace fs = std::filesystem;
    if (m_failed || m_fd < 0)
        return CFailure(m_error.isEmpty() ? QStringLiteral("The file was not written.") : m_error);
    // A batch that has gone meanwhile forces nothing more: the file is then forced here.
    CorvFs::SyncBatch *batch = m_batch && m_batch == CorvFs::SyncBatch::Current() ? m_batch : nullptr;
    const bool flushFault = Fault(SaveStep::flush);
    if (flushFault || (!batch && ::fsync(m_fd) != 0)) {
        FailWithErrno(flushFault ? ENOSPC : errno);
        return CFailure(m_error);
    }
    const int fd = m_fd;
    m_fd = -1;
    // Some file systems report a write that could not be kept only when the file is closed.
    if (::close(fd) != 0) {
        FailWithErrno(errno);
        return CFailure(m_error);
    }
    std::error_code ec;
    if (!m_ownerOnly && QFileInfo::exists(m_target))
        fs::permissions(CorvFs::ToFsPath(m_temporary), fs::status(CorvFs::ToFsPath(m_target), ec).permissions(), ec);
    if (Fault(SaveStep::rename)) {
        FailWithErrno(ENOSPC);
        return CFailure(m_error);
    }
    if (::rename(Native(m_temporary).constData(), Native(m_target).constData()) != 0) {
        FailWithErrno(errno);
        return CFailure(m_error);
    }
    m_replaced = true;
    if (batch) {
        batch->Made(Native(m_target).constData());
        return {};
    }
    const int folderError = Fault(SaveStep::folderSync) ? EIO : SyncFolderOf(m_target);
    if (folderError != 0) {
        m_failed = true;
        m_error = QStringLiteral("The folder of %1 could not be written to the disk: %2.")
                      .arg(m_target, CorvFs::SystemText(folderError));
        return CFailure(m_error);
    }
    return {};
}

CStatus CSafeFileWriter::WriteFile(const QString &path, const QByteArray &bytes, SaveFaultHook faults,
                                   bool *replaced, bool ownerOnly)
{
    CSafeFileWriter writer(path, std::move(faults));
    writer.SetOwnerOnly(ownerOnly);
    CStatus status = writer.Open() && writer.Write(bytes) ? writer.Commit() : CFailure(writer.ErrorText());
    if (replaced)
        *replaced = writer.Replaced();
    return status;
}

CStatus CSafeFileWriter::WriteOwnerOnlyFile(const QString &path, const QByteArray &bytes)
{
    return WriteFile(path, bytes, {}, nullptr, true);
}
