#include "model/MediaCopy.h"

#include "model/GlobalHelpers.h"
#include "model/StdioFileEx.h"
#include "platform/Archive.h"
#include "platform/PathUtil.h"
#include "platform/SafeFileWriter.h"

#include <QFile>

#include <vector>

namespace {

struct SubFolderEntry {
    CMediaCopy::SubFolder sub;
    const char *name;
};

const SubFolderEntry kSubFolders[] = {
    {CMediaCopy::sounds, "Sounds"},
    {CMediaCopy::movies, "Movies"},
    {CMediaCopy::questions, "Questions"},
    {CMediaCopy::images, "Images"},
    {CMediaCopy::imagesResized, "Images/Resized"},
    {CMediaCopy::imagesQuestions, "Images/Questions"},
    {CMediaCopy::imagesM, "Images/M"},
    {CMediaCopy::imagesMM, "Images/MM"},
};

// The media folders whose files a published course puts in one folder.
const std::vector<CMediaCopy::SubFolder> kSharedNames[] = {
    {CMediaCopy::images, CMediaCopy::imagesResized, CMediaCopy::imagesM, CMediaCopy::imagesMM},
    {CMediaCopy::sounds, CMediaCopy::movies},
};

struct PlaylistEntry {
    CMediaCopy::Playlist kind;
    const char *clipExtension;
    const char *playlistExtension;
};

const PlaylistEntry kPlaylists[] = {
    {CMediaCopy::audioPlaylist, ".wma", "wax"},
    {CMediaCopy::videoPlaylist, ".wmv", "wvx"},
};

// The copy is written beside the target and renamed over it only when complete, so a copy that fails
// half-way (a full disk, a source that cannot be read to its end) leaves the file that was there whole.
// A target that cannot be written gives the system's reason in writeFailure; a source that cannot be
// read leaves it empty.
bool CopyOverwriting(const QString &from, const QString &to, QString &writeFailure)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    CSafeFileWriter target(to);
    if (!target.Open()) {
        writeFailure = target.ErrorText();
        return false;
    }
    char buffer[1 << 16];
    for (;;) {
        const qint64 read = source.read(buffer, sizeof buffer);
        if (read < 0) {
            target.Cancel();
            return false;
        }
        if (read == 0)
            break;
        if (!target.Write(buffer, read)) {
            writeFailure = target.ErrorText();
            return false;
        }
    }
    const CStatus committed = target.Commit();
    if (!committed)
        writeFailure = committed.Error();
    return committed.Ok();
}

// The media folder as it exists on disk (a project copied from Windows may spell it otherwise).
QString TargetFolder(const QString &archivePath, bool standAlone, CMediaCopy::SubFolder sub)
{
    return CorvPath::ResolveNoCase(
        CorvPath::Join(CMediaCopy::BaseFolder(archivePath, standAlone), CMediaCopy::SubFolderName(sub)));
}

// The playlist is named after the clip's stored name, as the publisher names it, and names the clip as the
// course will hold it: the publish lower-cases the names of the files it copies, so a clip the author had put in
// the folder in capitals keeps its own spelling here but is asked for in lower case, as a case-sensitive server
// holds it.
// A playlist that cannot be written is noted in result, with the system's reason.
void WritePlaylistFor(const QString &folder, const QString &clipName, CMediaCopy::Playlist playlist,
                      CMediaCopy::Result &result)
{
    for (const PlaylistEntry &entry : kPlaylists) {
        if (entry.kind != playlist)
            continue;
        if (!clipName.endsWith(QLatin1String(entry.clipExtension), Qt::CaseInsensitive))
            return;
        const QString playlistName =
            clipName.left(clipName.lastIndexOf(u'.') + 1) + QLatin1String(entry.playlistExtension);
        const QString playlistPath = CorvPath::Join(folder, playlistName);
        if (!CMediaCopy::WritePlaylist(playlistPath, clipName.toLower(), &result.playlistFailure))
            result.unwrittenPlaylist = playlistPath;
    }
}

} // namespace

QString CMediaCopy::SubFolderName(SubFolder sub)
{
    for (const SubFolderEntry &entry : kSubFolders)
        if (entry.sub == sub)
            return QString::fromLatin1(entry.name);
    return {};
}

QString CMediaCopy::BaseFolder(const QString &archivePath, bool standAlone)
{
    const QString path = CorvPath::ToSlashes(archivePath);
    if (standAlone)
        return CorvPath::FolderOf(path);
    // The extension is cut from the file name only; a "." in a folder name is no extension.
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot > slash)
        return path.left(dot);
    return path;
}

QString CMediaCopy::PathFromStoredName(const QString &archivePath, bool standAlone, SubFolder sub,
                                       const QString &storedName)
{
    CorvPath::CNoCaseResolver once;
    return PathFromStoredName(archivePath, standAlone, sub, storedName, once);
}

QString CMediaCopy::PathFromStoredName(const CArchive &ar, bool standAlone, SubFolder sub,
                                       const QString &storedName)
{
    return PathFromStoredName(ar.GetFilePath(), standAlone, sub, storedName, ar.Paths());
}

QString CMediaCopy::PathFromStoredName(const QString &archivePath, bool standAlone, SubFolder sub,
                                       const QString &storedName, CorvPath::CNoCaseResolver &paths)
{
    const QString name = CorvPath::SafeBareName(storedName);
    if (name.isEmpty())
        return {};
    return paths.Resolve(CorvPath::Join({BaseFolder(archivePath, standAlone), SubFolderName(sub), name}));
}

void CMediaCopy::ShareNames(CFileNameClaims &claims, const QString &baseFolder)
{
    if (claims.SharesNamesFor(baseFolder))
        return;
    for (const auto &group : kSharedNames) {
        QStringList folders;
        for (SubFolder sub : group)
            folders.append(CorvPath::ResolveNoCase(CorvPath::Join(baseFolder, SubFolderName(sub))));
        claims.ShareNames(baseFolder, folders);
    }
}

CFileNameClaims &CMediaCopy::NameClaims(const CArchive &ar, bool standAlone)
{
    ShareNames(ar.NameClaims(), BaseFolder(ar.GetFilePath(), standAlone));
    return ar.NameClaims();
}

QString CMediaCopy::TargetName(const QString &currentPath)
{
    QString name;
    GetFileNameFromPath(currentPath, name, true);
    RemoveUnsafeChars(name);
    return name;
}

CStatus CMediaCopy::Result::Status() const
{
    if (!failed)
        return {};
    const QString text = QStringLiteral("Failed to copy file from %1\nto %2").arg(path, target);
    return CFailure(reason.isEmpty() ? text : text + u'\n' + reason);
}

CMediaCopy::Result CMediaCopy::CopyOnSave(const QString &currentPath, const QString &archivePath, bool standAlone,
                                          SubFolder sub, Playlist playlist, bool copyFile)
{
    CFileNameClaims claims;
    return CopyQuietly(currentPath, archivePath, standAlone, sub, playlist, copyFile, claims);
}

CMediaCopy::Result CMediaCopy::CopyQuietly(const QString &currentPath, const QString &archivePath, bool standAlone,
                                           SubFolder sub, Playlist playlist, bool copyFile, CFileNameClaims &claims)
{
    Result result;
    result.path = currentPath;
    const QString targetName = TargetName(currentPath);
    if (targetName.isEmpty())
        return result;  // no file named: nothing to copy and no name to store

    ShareNames(claims, BaseFolder(archivePath, standAlone));
    const QString folder = TargetFolder(archivePath, standAlone, sub);
    // A clip already in the media folder keeps its file with the case of its name, unless another file of
    // this save holds that name (a clip of the other media folder, which the course puts beside it).
    const bool inPlace = CorvPath::FindSameFile(currentPath, CorvPath::Join(folder, targetName));
    const QString wanted = inPlace ? CorvPath::FileName(currentPath) : targetName.toLower();
    // A clip of the same name that another component holds there (or that lies there for another reason)
    // is never written over: this one takes the next free name. The same file named twice (a Play and a
    // Stop button) takes one name. A clip is copied as it is, so a file of exactly its bytes may be taken
    // over.
    const QString name = claims.Claim(folder, wanted, currentPath, inPlace ? currentPath : QString(), currentPath);
    if (inPlace && name == wanted) {
        result.storedName = name;
        if (!copyFile)
            return result;
    } else {
        const QString targetPath = CorvPath::Join(folder, name);
        result.storedName = name;
        if (!copyFile) {
            result.path = targetPath;
            return result;
        }
        if (CopyOverwriting(CorvPath::ToSlashes(currentPath), targetPath, result.reason)) {
            result.copied = true;
            result.path = targetPath;
        } else {
            result.failed = true;
            result.target = targetPath;
            // No playlist for a clip that is not there: it would name a file the folder lacks.
            return result;
        }
    }
    WritePlaylistFor(folder, result.storedName, playlist, result);
    return result;
}

CMediaCopy::Result CMediaCopy::CopyOnSave(const CArchive &ar, const QString &currentPath, bool standAlone, SubFolder sub,
                                          Playlist playlist, bool copyFile)
{
    Result result = CopyQuietly(currentPath, ar.GetFilePath(), standAlone, sub, playlist, copyFile, ar.NameClaims());
    if (result.failed)
        ar.NoteFailedCopy(currentPath, result.target, result.reason);
    if (!result.unwrittenPlaylist.isEmpty())
        ar.NoteFailedCopy(result.path, result.unwrittenPlaylist, result.playlistFailure);
    return result;
}

CStatus CMediaCopy::FailedCopies(const CArchive &ar)
{
    // Files that could not be read are missing: the author can put them back. Files that could not be
    // written are the disk's doing (full, or not to be written): each is named with the system's reason.
    QStringList missing, unwritten;
    for (const CArchive::FailedCopy &failed : ar.GetFailedCopyList()) {
        QString line = failed.file;
        if (!failed.reason.isEmpty() && !failed.target.isEmpty() && failed.target != failed.file)
            line = QStringLiteral("%1: %2 (from %3)").arg(failed.target, failed.reason, failed.file);
        else if (!failed.reason.isEmpty())
            line = QStringLiteral("%1: %2").arg(failed.file, failed.reason);
        QStringList &list = failed.reason.isEmpty() ? missing : unwritten;
        if (!list.contains(line))
            list.append(line);
    }
    QStringList paragraphs;
    if (!missing.isEmpty())
        paragraphs.append(QStringLiteral("These media files could not be copied into the project's folder:\n\n%1\n\n"
                                         "The project still names each where it was; put them back and save again.")
                              .arg(missing.join(u'\n')));
    if (!unwritten.isEmpty())
        paragraphs.append(QStringLiteral("These files could not be written into the project's folder:\n\n%1\n\n"
                                         "The project still names the files they were made from.")
                              .arg(unwritten.join(u'\n')));
    if (paragraphs.isEmpty())
        return {};
    return CFailure(paragraphs.join(QStringLiteral("\n\n")));
}

bool CMediaCopy::WritePlaylist(const QString &playlistPath, const QString &entryName, QString *reason)
{
    CStdioFileEx file;
    file.SetCodePage(CStdioFileEx::kUtf8CodePage);
    bool ok = file.Open(playlistPath, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite);
    ok = ok && file.WriteString(QStringLiteral("<ASX version = \"3.0\">\n"));
    ok = ok && file.WriteString(QStringLiteral("    <Entry>\n"));
    ok = ok && file.WriteString(QStringLiteral("   <Ref href = \"%1\" />\n").arg(entryName));
    ok = ok && file.WriteString(QStringLiteral("    </Entry>\n"));
    ok = ok && file.WriteString(QStringLiteral("</ASX>\n"));
    ok = file.Close() && ok;
    if (!ok && reason)
        *reason = file.GetErrorText().isEmpty() ? QStringLiteral("The file could not be written.") : file.GetErrorText();
    return ok;
}
