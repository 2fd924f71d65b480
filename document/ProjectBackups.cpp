/*
 * Keeps timestamped copies of a project before a save overwrites it. MakeBackup copies the media
 * folder and the project file into "<name> Backups/<name> <stamp>" beside the project, taking the
 * stamp from the file's modification time, and takes away whatever it made if a step fails.
 * Discard removes a backup folder that a save created, and PruneBackups removes the oldest backup
 * folders beyond the configured limit. Both go through IsBackupName, so only folders with the
 * backups' own naming are ever removed.
 */
#include "document/ProjectBackups.h"

#include "model/GlobalHelpers.h"
#include "platform/FileSystemUtil.h"
#include "platform/PathUtil.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The project's media folder, name and parent folder, from its path.
struct ProjectParts
{
    QString mediaFolder; // the path up to its last "."
    QString fileName;    // the project file's name
    QString name;        // the media folder's last component
    QString parent;      // the folder holding both
};

// The dot counts as an extension only after the last slash. For "/a/b.c/proj.kvx" this gives
// mediaFolder "/a/b.c/proj", name "proj" and parent "/a/b.c"; for "/a/b.c/proj" the whole path is
// the media folder.
ProjectParts PartsOf(const QString &projectPath)
{
    ProjectParts p;
    const QString path = CorvPath::ToSlashes(projectPath);
    const qsizetype dot = path.lastIndexOf(u'.');
    p.mediaFolder = dot > path.lastIndexOf(u'/') ? path.left(dot) : path;
    p.fileName = CorvPath::FileName(path);
    p.name = CorvPath::FileName(p.mediaFolder);
    p.parent = CorvPath::FolderOf(p.mediaFolder);
    return p;
}

struct Found
{
    fs::path path;
    QString stamp;
    fs::file_time_type modified;
};

} // namespace

CProjectBackups::CProjectBackups(const CAutoBackupSetting &settings, SaveFaultHook faults)
    : m_settings(settings), m_faults(std::move(faults))
{
}

// The stamp is local time as eight date digits, a hyphen and six time digits, 15 characters in
// all, which is the shape IsBackupName checks for. Returns false and leaves stamp untouched when
// the file does not exist.
bool CProjectBackups::FormatBackupTimestamp(const QString &path, QString &stamp)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    const QDateTime local = info.lastModified().toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    stamp = QString::asprintf("%d%02d%02d-%02d%02d%02d", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                              t.second());
    return true;
}

bool CProjectBackups::IsBackupName(const QString &folderName, const QString &projectName)
{
    static const QRegularExpression stamp(QStringLiteral("^\\d{8}-\\d{6}$"));
    const QString prefix = projectName + u' ';
    // The length check pins the tail to exactly 15 characters after "<project> ", so for project
    // "proj" a folder "proj 12345678-123456" matches but "proj 12345678-123456 old" does not.
    return folderName.size() == prefix.size() + 15 && folderName.startsWith(prefix)
           && stamp.match(folderName.mid(prefix.size())).hasMatch();
}

QString CProjectBackups::BackupsFolderOf(const QString &projectPath)
{
    const ProjectParts p = PartsOf(projectPath);
    return CorvPath::Join(p.parent, p.name + QStringLiteral(" Backups"));
}

// Returns true when there is no project file yet, with made holding an empty folder so that a
// later Discard does nothing.
bool CProjectBackups::MakeBackup(const QString &projectPath, Backup *made, QString *errorText) const
{
    const ProjectParts p = PartsOf(projectPath);
    Backup backup;
    backup.backupsFolder = BackupsFolderOf(projectPath);
    backup.projectName = p.name;
    QString stamp;
    if (!FormatBackupTimestamp(projectPath, stamp)) {
        if (made)
            *made = backup;
        return true; // no file, nothing to keep
    }
    backup.folder = CorvPath::Join(backup.backupsFolder, p.name + u' ' + stamp);
    std::error_code ec;
    // The Backups folder is removed on failure only when this call made it.
    const bool backupsExisted = fs::exists(CorvFs::ToFsPath(backup.backupsFolder), ec);
    // Two saves of a file with the same modification time share one backup: the later copy overwrites.
    backup.created = !fs::exists(CorvFs::ToFsPath(backup.folder), ec);

    // Removes the backup folder when this call created it; removing the Backups folder succeeds
    // only once it is empty.
    const auto fail = [&](const QString &reason) {
        Discard(backup);
        std::error_code ignored;
        if (!backupsExisted)
            fs::remove(CorvFs::ToFsPath(backup.backupsFolder), ignored); // only when empty
        if (errorText)
            *errorText = reason;
        return false;
    };
    // create_directories returns false for a folder that already exists, so only a set error code
    // counts as failure.
    if (!fs::create_directories(CorvFs::ToFsPath(backup.folder), ec) && ec)
        return fail(backup.folder + QStringLiteral(": ") + QString::fromLocal8Bit(ec.message()));
    const QString media = CorvPath::ResolveNoCase(p.mediaFolder);
    // The system's reason (a full disk, a file too large) is named, as for a folder that cannot be made.
    QString reason;
    const QString mediaCopy = CorvPath::Join(backup.folder, p.name);
    // A project with no media folder counts as copied, and only its file is backed up.
    bool copied = !QFileInfo(media).isDir();
    // The fault hook stands for a full disk at this step, so failure handling can be exercised.
    if (!copied && m_faults && m_faults(SaveStep::backupFolder))
        reason = mediaCopy + QStringLiteral(": ") + CorvFs::SystemText(ENOSPC);
    else if (!copied)
        copied = XCopyFolder(media, mediaCopy, &reason);
    if (!copied) {
        const QString text = QStringLiteral("The project folder %1 could not be copied.").arg(media);
        return fail(reason.isEmpty() ? text : text + u' ' + reason);
    }
    const QString fileCopy = CorvPath::Join(backup.folder, p.fileName);
    const QString cannotCopyFile = QStringLiteral("The project file %1 could not be copied.").arg(projectPath);
    if (m_faults && m_faults(SaveStep::backupFile))
        return fail(cannotCopyFile + u' ' + fileCopy + QStringLiteral(": ") + CorvFs::SystemText(ENOSPC));
    if (!CorvFs::CopyFileWhole(CorvFs::ToFsPath(projectPath), CorvFs::ToFsPath(fileCopy), &reason))
        return fail(cannotCopyFile + u' ' + reason);
    if (made)
        *made = backup;
    return true;
}

// A backup that overwrote an existing folder has created false and is kept.
void CProjectBackups::Discard(const Backup &made)
{
    // Only a folder of the backups' own naming that this save made is removed.
    if (!made.created || made.folder.isEmpty() || !IsBackupName(CorvPath::FileName(made.folder), made.projectName))
        return;
    std::error_code ignored;
    fs::remove_all(CorvFs::ToFsPath(made.folder), ignored);
}

void CProjectBackups::PruneBackups(const QString &backupsFolder, const QString &projectName, const QString &keep) const
{
    // Pruning runs only when LimitBackups is exactly 1, and the limit is never below
    // kMinimumBackupLimit.
    if (m_settings.LimitBackups != 1)
        return;
    const int limit = std::max(m_settings.BackupLimit, CAutoBackupSetting::kMinimumBackupLimit);
    std::error_code ec;
    std::vector<Found> found;
    for (fs::directory_iterator it(CorvFs::ToFsPath(backupsFolder), ec), end; !ec && it != end; it.increment(ec)) {
        const QString name = CorvFs::NameOf(it->path());
        std::error_code st;
        // Links are skipped, so remove_all never follows one out of the Backups folder.
        if (it->is_symlink(st) || !it->is_directory(st) || !IsBackupName(name, projectName))
            continue;
        found.push_back({it->path(), name.right(15), it->last_write_time(st)});
    }
    // Oldest first: by stamp, and by folder time when stamps are equal.
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.modified < b.modified;
    });
    const fs::path kept = keep.isEmpty() ? fs::path() : CorvFs::ToFsPath(keep);
    size_t remaining = found.size();
    // With a limit of 3 and five backups, where keep is the oldest, the loop skips keep, removes
    // the second and third, and stops with three left.
    for (const Found &b : found) {
        if (remaining <= size_t(limit))
            break;
        if (!kept.empty() && fs::equivalent(b.path, kept, ec))
            continue;
        fs::remove_all(b.path, ec);
        // The first removal that fails ends the pruning, leaving the rest in place.
        if (ec)
            return;
        --remaining;
    }
}
