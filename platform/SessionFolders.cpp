#include "platform/SessionFolders.h"

#include "platform/FileSystemUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <mutex>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folders made, removed when the list goes: an ending that does not pass through RemoveAll (a test
// program, a start that failed) still leaves nothing.
struct Folders
{
    std::mutex mutex;
    std::vector<std::filesystem::path> paths;

    void RemoveLocked()
    {
        for (const std::filesystem::path &path : paths) {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        paths.clear();
    }
    ~Folders() { RemoveLocked(); }
};

Folders &TheFolders()
{
    static Folders folders;
    return folders;
}

} // namespace

QString CSessionFolders::NameTemplate(const QString &prefix)
{
    return prefix + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX");
}

QString CSessionFolders::Make(const QString &prefix)
{
    Folders &folders = TheFolders();
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(NameTemplate(prefix)));
    if (!folder.isValid())
        return {};
    folder.setAutoRemove(false);
    const std::lock_guard lock(folders.mutex);
    folders.paths.push_back(CorvFs::ToFsPath(folder.path()));
    return folder.path();
}

void CSessionFolders::Remove(const QString &path)
{
    Folders &folders = TheFolders();
    const std::filesystem::path target = CorvFs::ToFsPath(path);
    const std::lock_guard lock(folders.mutex);
    // Only a folder made here is removed.
    const auto found = std::find(folders.paths.begin(), folders.paths.end(), target);
    if (found == folders.paths.end())
        return;
    std::error_code ec;
    std::filesystem::remove_all(target, ec);
    folders.paths.erase(found);
}

void CSessionFolders::RemoveAll()
{
    Folders &folders = TheFolders();
    const std::lock_guard lock(folders.mutex);
    folders.RemoveLocked();
}

int CSessionFolders::Count()
{
    Folders &folders = TheFolders();
    const std::lock_guard lock(folders.mutex);
    return int(folders.paths.size());
}

int CSessionFolders::RemoveLeftByEndedRuns(const QString &prefix)
{
    namespace fs = std::filesystem;
    if (prefix.isEmpty())
        return 0;
    const QRegularExpression named(QStringLiteral("^%1([0-9]{1,10})-[^/]{6}$").arg(QRegularExpression::escape(prefix)));
    const qint64 self = QCoreApplication::applicationPid();
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(CorvFs::ToFsPath(QDir::tempPath()), ec), end; !ec && it != end; it.increment(ec)) {
        const QRegularExpressionMatch match = named.match(CorvFs::NameOf(it->path()));
        if (!match.hasMatch())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        if (pid <= 1 || pid > INT_MAX || pid == self)
            continue;
        // A process that runs, whoever's it is (EPERM), keeps its folder; so does one whose number a new
        // process took, until that one ends.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        // The entry itself, not what a link names: only a real folder of this user goes.
        struct stat facts {};
        if (::lstat(it->path().c_str(), &facts) != 0 || !S_ISDIR(facts.st_mode) || facts.st_uid != ::geteuid())
            continue;
        // Links inside are removed as links, never followed.
        std::error_code removal;
        fs::remove_all(it->path(), removal);
        if (!removal)
            ++removed;
    }
    return removed;
}
