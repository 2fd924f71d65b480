#include "publish/PublishFile.h"

#include "platform/CodePage.h"
#include "platform/system/FileDescriptor.h"
#include "platform/FileSystemUtil.h"
#include "publish/OutputFolder.h"
#include "publish/WrittenFiles.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace {

// The buffer is written out once it holds this much.
constexpr qsizetype kFlushAt = 256 * 1024;
// Text of this size or more goes out straight from where it lies, unless the file is kept for a package.
constexpr qsizetype kStraightFrom = 2 * 1024;

// A closed file's buffer stays with its thread, emptied, for the next file opened there: a publish writes
// thousands of files one after another, and each would otherwise grow a buffer of its own from nothing.
// A file opened while another is open on the same thread grows one of its own. A buffer that one large
// text grew past this much is let go rather than kept.
constexpr qsizetype kKeepAtMost = 4 * kFlushAt;
thread_local QByteArray t_spareBuffer;

QString OutsideText(const QString &relativePath, const QString &outputFolder)
{
    return QStringLiteral("The file %1 lies outside the output folder %2.").arg(relativePath, outputFolder);
}

} // namespace

CPublishFile::~CPublishFile()
{
    if (m_fd >= 0)
        CorvFs::Close(m_fd);
    ReturnBuffer();
}

void CPublishFile::TakeBuffer()
{
    if (m_buffer.capacity() == 0)
        m_buffer.swap(t_spareBuffer);
}

void CPublishFile::ReturnBuffer()
{
    // Only a buffer of this file alone keeps its room when emptied.
    if (t_spareBuffer.capacity() == 0 && m_buffer.isDetached() && m_buffer.capacity() <= kKeepAtMost) {
        m_buffer.resize(0);
        t_spareBuffer.swap(m_buffer);
    }
    m_buffer = QByteArray();
}

bool CPublishFile::Fail(int error)
{
    if (!m_failed)
        m_errorText = QString::fromLocal8Bit(std::strerror(error));
    m_failed = true;
    return false;
}

void CPublishFile::Reset()
{
    Close();
    m_errorText.clear();
    m_failed = false;
    m_replaced = false;
    m_buffer.resize(0);
    m_flushed = false;
}

void CPublishFile::StartText(ByteOrderMark mark)
{
    TakeBuffer();
    // The mark goes out even when no text follows.
    if (mark == WithByteOrderMark)
        m_buffer.append("\xEF\xBB\xBF", 3);
}

bool CPublishFile::Open(const QString &outputFolder, const QString &relativePath, ByteOrderMark mark)
{
    Reset();
    m_path = CorvOutputFolder::Resolve(outputFolder, relativePath);
    if (m_path.isEmpty() || !CorvOutputFolder::FolderOfStaysInside(outputFolder, m_path)) {
        m_errorText = OutsideText(relativePath, outputFolder);
        m_failed = true;
        return false;
    }
    // What a package would have taken from an earlier file of this name is gone with it.
    if (CorvWrittenFiles::Store *store = CorvWrittenFiles::Current())
        store->Forget(m_path);
    // A link in the file's place could carry the write out of the folder, so none is written through.
    m_fd = CorvFs::CreateOrEmptyIn(CorvFs::kWorkingFolder, QFile::encodeName(m_path).constData(), 0666,
                                   CorvFs::Links::NoFollow)
               .Release();
    if (m_fd < 0) {
        const int error = errno;
        if (error == ELOOP) {
            m_errorText = OutsideText(relativePath, outputFolder);
            m_failed = true;
            return false;
        }
        return Fail(error);
    }
    StartText(mark);
    return true;
}

bool CPublishFile::OpenIn(int folder, const QString &outputFolder, const QString &relativeFolder, const QString &name,
                          ByteOrderMark mark)
{
    const auto whole = [&] { return relativeFolder + u'/' + name; };
    // A name that could climb or lead anywhere else takes the way of every other path.
    const bool plain = folder >= 0 && !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
                       !name.contains(u'\\') && !CorvWrittenFiles::Current();
    if (!plain)
        return Open(outputFolder, whole(), mark);
    Reset();
    m_fd = CorvFs::CreateOrEmptyIn(folder, QFile::encodeName(name).constData(), 0666, CorvFs::Links::NoFollow)
               .Release();
    if (m_fd < 0)
        return Open(outputFolder, whole(), mark);
    m_path = outputFolder + u'/' + whole();
    StartText(mark);
    return true;
}

bool CPublishFile::WriteString(const QString &text)
{
    if (m_failed)
        return false;
    if (m_fd < 0) {
        m_failed = true;
        return false;
    }
    // An unpaired surrogate becomes U+FFFD.
    bool lossy = false;
    m_buffer += CCodePage::FromUnicode(text, CCodePage::kUtf8, &lossy);
    m_replaced = m_replaced || lossy;
    return m_buffer.size() < kFlushAt || Flush();
}

bool CPublishFile::WriteUtf8(QByteArrayView text)
{
    if (m_failed)
        return false;
    if (m_fd < 0) {
        m_failed = true;
        return false;
    }
    if (text.size() >= kStraightFrom && !CorvWrittenFiles::Current())
        return Flush(text);
    m_buffer.append(text);
    return m_buffer.size() < kFlushAt || Flush();
}

bool CPublishFile::Flush(QByteArrayView text)
{
    if (!CorvFs::WriteWhole(m_fd, m_buffer, text))
        return Fail(errno);
    // Emptied, keeping its room.
    m_buffer.resize(0);
    m_flushed = true;
    return true;
}

bool CPublishFile::Close()
{
    if (m_fd < 0)
        return !m_failed && !m_path.isEmpty();
    // A file that goes out in one write, while a package is to be made of the output, is kept for it.
    CorvWrittenFiles::Store *store = m_flushed ? nullptr : CorvWrittenFiles::Current();
    if (store && !store->HasRoom(m_buffer.size()))
        store = nullptr;
    // The package gets bytes of its own, of their size: the buffer goes on to the next file.
    QByteArray whole = store ? QByteArray(m_buffer.constData(), m_buffer.size()) : QByteArray();
    if (!m_failed && Flush() && store)
        store->Keep(m_path, std::move(whole), m_fd);
    ReturnBuffer();
    const int fd = m_fd;
    m_fd = -1;
    // A file system may report a failed write only when the file is closed.
    if (!CorvFs::Close(fd) && errno != EINTR) {
        Fail(errno);
        if (store)
            store->Forget(m_path);
    }
    return !m_failed;
}

bool CPublishFile::WriteFile(const QString &outputFolder, const QString &relativePath, const QString &text,
                             ByteOrderMark mark, QString *errorText)
{
    CPublishFile file;
    const bool ok = file.Open(outputFolder, relativePath, mark) && file.WriteString(text) && file.Close();
    if (!ok && errorText)
        *errorText = file.GetErrorText();
    return ok;
}
