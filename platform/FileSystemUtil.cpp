#include "platform/FileSystemUtil.h"

#include "platform/PathUtil.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace CorvFs {

std::filesystem::path ToFsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(CorvPath::ToSlashes(path)).toStdString());
}

QString FromFsPath(const std::filesystem::path &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

QString NameOf(const std::filesystem::path &path) { return FromFsPath(path.filename()); }

bool HasWildcard(const QString &name) { return name.contains(u'*') || name.contains(u'?'); }

namespace {

// "*" any run of characters, "?" any one character, case folded.
bool MatchesPlain(const QString &name, const QString &pattern)
{
    // Iterative matching with one backtrack point for the last "*": linear in practice, no recursion.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
                   && (pattern[p] == u'?' || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool MatchesWildcard(const QString &name, const QString &pattern)
{
    if (MatchesPlain(name, pattern))
        return true;
    // A directory search takes a name without a dot as having an empty extension: "*.*" finds every
    // file, "name.*" finds "name" too, and "*." finds exactly the names without one.
    if (name.contains(u'.'))
        return false;
    if (pattern.endsWith(QStringLiteral(".*")))
        return MatchesPlain(name, pattern.chopped(2));
    if (pattern.endsWith(u'.') && pattern != u"." && pattern != u"..")
        return MatchesPlain(name, pattern.chopped(1));
    return false;
}

bool IsProtectedFolder(const std::filesystem::path &folder)
{
    std::error_code ec;
    std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
    if (ec || full.empty())
        return true;
    if (!full.has_filename() && full != full.root_path())
        full = full.parent_path();
    if (full == full.root_path())
        return true;
    std::filesystem::path home = std::filesystem::weakly_canonical(ToFsPath(QDir::homePath()), ec);
    if (!home.has_filename() && home != home.root_path())
        home = home.parent_path();
    return !ec && full == home;
}

bool WriteWhole(int fd, QByteArrayView first, QByteArrayView second, std::size_t *written)
{
    iovec parts[2] = {{const_cast<char *>(first.data()), std::size_t(first.size())},
                      {const_cast<char *>(second.data()), std::size_t(second.size())}};
    int at = 0;
    std::size_t total = 0;
    bool ok = true;
    for (;;) {
        // Parts (or their rests) with nothing left are passed over.
        while (at < 2 && parts[at].iov_len == 0)
            ++at;
        if (at == 2)
            break;
        const ssize_t n = ::writev(fd, parts + at, 2 - at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            ok = false;
            break;
        }
        total += std::size_t(n);
        // What went out is taken off the front.
        for (std::size_t done = std::size_t(n); done > 0;) {
            const std::size_t taken = std::min(done, parts[at].iov_len);
            parts[at].iov_base = static_cast<char *>(parts[at].iov_base) + taken;
            parts[at].iov_len -= taken;
            done -= taken;
            if (parts[at].iov_len == 0)
                ++at;
        }
    }
    if (written)
        *written = total;
    return ok;
}

QString SystemText(int error) { return QString::fromLocal8Bit(std::generic_category().message(error)); }

bool CopyWhole(int in, int out, off_t size)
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
        if (!WriteWhole(out, QByteArrayView(buffer.data(), n)))
            return false;
    }
}

bool CopyFileWhole(const std::filesystem::path &from, const std::filesystem::path &to, QString *reason)
{
    const auto fail = [reason](int error, const std::filesystem::path &file) {
        if (reason)
            *reason = QStringLiteral("%1: %2").arg(FromFsPath(file), SystemText(error != 0 ? error : ENOSPC));
        return false;
    };
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (in < 0 || ::fstat(in, &st) != 0) {
        const int error = errno;
        if (in >= 0)
            ::close(in);
        return fail(error, from);
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return fail(error, to);
    }
    bool copied = CopyWhole(in, out, st.st_size);
    int error = copied ? 0 : errno;
    ::close(in);
    if (::fchmod(out, st.st_mode & 07777) != 0 && copied) {
        copied = false;
        error = errno;
    }
    // Some file systems report a write that could not be kept only when the file is closed.
    if (::close(out) != 0 && copied) {
        copied = false;
        error = errno;
    }
    return copied || fail(error, to);
}

bool ReadWhole(int fd, QByteArray &bytes, qsizetype expected)
{
    // One more than expected, so that the end is found without growing.
    bytes.resize(std::max<qsizetype>(expected, 0) + 1);
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            bytes.truncate(done);
            return n == 0;
        }
        done += n;
    }
}

} // namespace CorvFs
