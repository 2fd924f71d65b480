#include "platform/SessionFolders.h"

#include "platform/FileSystemUtil.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <vector>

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

QString CSessionFolders::Make(const QString &nameTemplate)
{
    Folders &folders = TheFolders();
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(nameTemplate));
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
