#include "document/ProjectFile.h"

#include "document/CorvessaDoc.h"
#include "document/DocumentObserver.h"
#include "document/InternationalProfileFromXML.h"
#include "document/InternationalProfileReading.h"
#include "document/LoadedProfile.h"
#include "document/ProjectArchive.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "model/MediaCopy.h"
#include "model/Topic.h"
#include "platform/Archive.h"
#include "platform/FileSystemUtil.h"
#include "platform/PathUtil.h"
#include "platform/Notices.h"
#include "platform/SafeFileWriter.h"
#include "platform/StringTable.h"
#include "platform/system/SyncBatch.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

namespace {

// Numbered message texts of the project file.
constexpr int kIdsNotAProjectFile = 40100;
constexpr int kIdsCannotOpenFile = 40101;
constexpr int kIdsCannotSaveProject = 40102;
constexpr int kIdsProjectReadInPart = 40103;
constexpr int kIdsCannotWriteProfileCopy = 40104;

const QString kProfileCopyName = QStringLiteral("kv_profile.xml");

namespace fs = std::filesystem;

// What a save finds in the project folder before it writes anything, so that a save that fails can take
// away what it added (picture copies, new sub-folders) and leave the folder as the author had it. Files
// that were there are never touched: a copy written over one of them stays, as the backup keeps the old.
class CFolderBeforeSave
{
public:
    explicit CFolderBeforeSave(const QString &folder) : m_root(CorvFs::ToFsPath(folder))
    {
        std::error_code ec;
        m_rootExisted = fs::is_directory(m_root, ec);
        for (const fs::path &entry : Entries())
            m_entries.insert(entry);
    }

    void RemoveWhatTheSaveAdded() const
    {
        std::vector<fs::path> added;
        for (const fs::path &entry : Entries())
            if (!m_entries.count(entry))
                added.push_back(entry);
        // Deepest first, so that a new folder is empty by the time it is removed.
        std::sort(added.begin(), added.end(), std::greater<>());
        std::error_code ec;
        for (const fs::path &entry : added)
            fs::remove(entry, ec); // a folder that still holds something stays
        if (!m_rootExisted)
            fs::remove(m_root, ec);
    }

private:
    // Files and folders under the root; links are listed, never followed.
    std::vector<fs::path> Entries() const
    {
        std::vector<fs::path> entries;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(m_root, ec), end; !ec && it != end; it.increment(ec))
            entries.push_back(it->path());
        return entries;
    }

    fs::path m_root;
    bool m_rootExisted = false;
    std::set<fs::path> m_entries;
};

// Removes the plain files among entries whose names are those of temporary files (links and folders of
// such names are left alone).
void RemoveTemporaries(const std::vector<fs::directory_entry> &entries)
{
    std::error_code ec;
    for (const fs::directory_entry &entry : entries)
        if (entry.is_regular_file(ec) && !entry.is_symlink(ec)
            && CSafeFileWriter::IsTemporaryName(CorvFs::NameOf(entry.path())))
            fs::remove(entry.path(), ec);
}

// Forces the copies the save made to the disk (see CorvFs::SyncBatch); the reason when the disk would not
// keep them.
CStatus ForceCopies(CorvFs::SyncBatch &copies, const CCorvessaDoc &doc)
{
    std::string folder;
    const int error = doc.SaveFault(SaveStep::mediaSync) ? ENOSPC : copies.Commit(&folder);
    if (error == 0)
        return {};
    if (folder.empty())
        return CFailure(CorvFs::SystemText(error));
    return CFailure(QStringLiteral("The folder %1 could not be written to the disk: %2.")
                        .arg(QFile::decodeName(QByteArray::fromStdString(folder)), CorvFs::SystemText(error)));
}

} // namespace

void CProjectFile::RemoveStaleTemporaries(const QString &projectPath)
{
    std::error_code ec;
    // Beside the project, only its own file's.
    const fs::path file = CorvFs::ToFsPath(projectPath);
    const QString prefix = CorvFs::NameOf(file) + QStringLiteral(".tmp");
    std::vector<fs::directory_entry> beside;
    for (fs::directory_iterator it(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
        const QString name = CorvFs::NameOf(it->path());
        if (name.startsWith(prefix) && CSafeFileWriter::IsTemporaryName(name))
            beside.push_back(*it);
    }
    RemoveTemporaries(beside);
    // In the project folder, only where a save writes: the folder itself, its media folders and the
    // "png8" folders below them. Whatever else the author keeps there is never looked at.
    const QString root = CorvPath::ResolveNoCase(CCorvessaDoc::ProjectFolderOf(projectPath));
    QStringList folders = {root};
    for (const QString &sub : CProjectArchive::ProjectSubFolders()) {
        const QString media = CorvPath::ResolveNoCase(CorvPath::Join(root, sub));
        folders << media << CorvPath::ResolveNoCase(CorvPath::Join(media, QStringLiteral("png8")));
    }
    for (const QString &folder : folders) {
        const fs::path dir = CorvFs::ToFsPath(folder);
        if (fs::is_symlink(dir, ec) || !fs::is_directory(dir, ec))
            continue;
        std::vector<fs::directory_entry> entries;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            entries.push_back(*it);
        ec.clear();
        RemoveTemporaries(entries);
    }
}

CStatus CProjectFile::Open(CCorvessaDoc &doc, const QString &path, CNotices &notices)
{
    // Only project files are read. Anything else is refused before the document changes, so it is never
    // bound to a file it did not read (the next save would write this course over it).
    if (QFileInfo(path).suffix().compare(QLatin1String("kvx"), Qt::CaseInsensitive) != 0)
        return CFailure(CStringTable::Load(kIdsNotAProjectFile).arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return CFailure(CStringTable::Load(kIdsCannotOpenFile).arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    file.close();
    RemoveStaleTemporaries(path);

    const bool whole = LoadFrom(doc, bytes, path, notices);
    ReadProjectProfile(doc, CCorvessaDoc::ProjectFolderOf(path), notices);
    // A project read only in part is not bound to its file: the next save asks for a name, so the damaged
    // file is never replaced by what could be read of it.
    doc.SetPathName(whole ? path : QString());
    doc.SetTitle(QFileInfo(path).completeBaseName());
    doc.SetModifiedFlag(!whole);
    doc.NotifyObservers([&doc](CDocumentObserver &observer) { observer.OnDocumentOpened(doc); });
    doc.UpdateAllViews();
    return {};
}

CStatus CProjectFile::Save(CCorvessaDoc &doc, const QString &path, CNotices &notices)
{
    doc.TakeInPendingEdits();
    const QString folder = CCorvessaDoc::ProjectFolderOf(path);
    // Loose files are cleared only from a folder an earlier save made: a folder of the author's that
    // happens to have the project's name keeps everything in it.
    const bool earlierProjectFolder = CProjectArchive::IsProjectFolder(folder);
    RemoveStaleTemporaries(path);
    const CFolderBeforeSave before(CorvPath::ResolveNoCase(folder));
    const CResult<QStringList> made =
        CProjectArchive::CreateFoldersForSave(folder, CStringTable::Load(kIdsCannotSaveProject), path);
    if (!made)
        return CFailure(made.Error());
    for (const QString &notMade : *made)
        notices.Error(notMade);
    CArchive ar;
    ar.SetFilePath(path);
    ar.SetContext(&doc.GetContext());
    // The save points the logo and the background at their copies in the project folder; a file that
    // cannot be written leaves the course bound to no such folder, so they go back to what they were.
    const QString logo = doc.Settings().LogoImage, background = doc.Settings().BgImage;
    // The picture and media copies this save makes anew are forced to the disk together, once they are all
    // written and before the project file that names them is.
    CStatus copiesKept;
    {
        CorvFs::SyncBatch copies;
        Serialize(doc, ar, notices);
        copiesKept = ForceCopies(copies, doc);
    }
    // The media that could not be copied, all in one message; the project is saved all the same, naming
    // each where it was, so the next save can copy it once it is back.
    if (const CStatus copied = CMediaCopy::FailedCopies(ar); !copied)
        notices.Warning(copied.Error());
    bool replaced = false;
    // A project that keeps a database password or connection text is readable by its author alone, and one
    // that was open to others is narrowed; any other keeps the mode it had.
    const CStatus written =
        !copiesKept ? copiesKept
                    : CSafeFileWriter::WriteFile(path, ar.GetBuffer(), doc.GetSaveFaultHook(), &replaced,
                                                 doc.Settings().HoldsCredentials());
    if (!written && !replaced) {
        doc.MutableSettings().LogoImage = logo;
        doc.MutableSettings().BgImage = background;
        // The copies this save wrote would be named by no project file: they go, and the components name
        // the files they named before.
        ar.UndoStoreChanges();
        before.RemoveWhatTheSaveAdded();
        return CFailure(CStringTable::Load(kIdsCannotSaveProject).arg(path, written.Error()));
    }
    // The new file is in place but its name may not outlast a power loss: the author is told, and the
    // course is bound to the file as saved.
    if (!written)
        notices.Warning(written.Error());

    const QString onDisk = CorvPath::ResolveNoCase(folder);
    if (earlierProjectFolder)
        DeleteFolderFiles(onDisk, false, false);
    const QString profileCopy = CorvPath::Join(onDisk, kProfileCopyName);
    if (doc.GetInternationalProfile()) {
        if (const CStatus written = doc.GetInternationalProfile()->WriteProfileFile(profileCopy); !written)
            notices.Warning(CStringTable::Load(kIdsCannotWriteProfileCopy).arg(profileCopy, written.Error()));
    }
    doc.SetPathName(path);
    doc.SetModifiedFlag(false);
    return {};
}

void CProjectFile::Serialize(CCorvessaDoc &doc, CArchive &ar, CNotices &notices)
{
    if (ar.IsStoring())
        CProjectArchive::StoreProject(ar, doc);
    else
        LoadFrom(doc, ar.GetBuffer(), ar.GetFilePath(), notices);
}

bool CProjectFile::LoadFrom(CCorvessaDoc &doc, const QByteArray &bytes, const QString &path, CNotices &notices)
{
    // Both passes find the stored names through one listing of each folder.
    CorvPath::CNoCaseResolver paths;
    QStringList refused;
    const auto readPass = [&](bool retry, CProjectArchive::ReadContext &context) -> std::optional<CArchiveException> {
        context = CProjectArchive::ReadContext{};
        context.projectFolder = CCorvessaDoc::ProjectFolderOf(path);
        context.retry = retry;
        context.paths = &paths;
        context.canvas = doc.GetEditCanvas();
        context.refused = &refused;
        CArchive ar(bytes);
        ar.SetFilePath(path);
        ar.SetContext(&doc.GetContext());
        ar.SetPaths(&paths);
        try {
            CProjectArchive::LoadProjectPass(ar, doc, context);
        } catch (const CArchiveException &e) {
            return e;
        }
        return std::nullopt;
    };

    doc.SetLoadRetry(0);
    CProjectArchive::ReadContext first;
    std::optional<CArchiveException> failure = readPass(false, first);
    // Any error of the first pass may come of reading a file of the older layout out of step, a component
    // type that makes no sense included: the second pass, with the widened gates of those files, gets its
    // turn, and whichever pass read further is kept.
    if (failure) {
        // The second pass starts from the settings as the first left them, with empty lists.
        CCorvessaDoc::Content firstPass;
        firstPass.settings = doc.Settings();
        doc.SwapContent(firstPass);
        doc.SetLoadRetry(1);
        CProjectArchive::ReadContext second;
        std::optional<CArchiveException> again = readPass(true, second);
        if (!again)
            failure.reset();
        else if (second.completeUpTo > first.completeUpTo)
            failure = again;
        else
            doc.SwapContent(firstPass); // the first pass read further: it is the one kept
        // The pass not kept goes as any other screens do: the views may have been shown it while it was read.
        doc.DiscardContent(firstPass);
    }
    doc.SetLoadRetry(0);
    // The components the screens refused, each with its screen's reason, in the order the passes read them.
    for (const QString &reason : refused)
        notices.Information(reason);
    CProjectArchive::ResolveLinks(doc);
    doc.RaiseNextScreenNumber();
    // What was read is kept, but the author must know before a save replaces the file with it. Values read
    // out of step with the file's layout are kept only where they are values of their settings.
    if (failure) {
        doc.MutableSettings().ReplaceInvalidValues(doc.Now(), doc.GetContext().programFolder);
        // The reason stands in brackets inside a sentence: its own full stop would end it twice.
        QString reason = failure->GetText().trimmed();
        if (reason.endsWith(u'.'))
            reason.chop(1);
        notices.Warning(CStringTable::Load(kIdsProjectReadInPart).arg(path, reason));
    }
    return !failure;
}

void CProjectFile::ReadProjectProfile(CCorvessaDoc &doc, const QString &projectFolder, CNotices &notices)
{
    const QString copy = CorvPath::ResolveNoCase(CorvPath::Join(projectFolder, kProfileCopyName));
    // A project without its own copy uses the profile its settings name, not the one a project before it
    // left in the document.
    if (!QFileInfo(copy).isFile()) {
        doc.FreeInternationalProfile();
        return;
    }
    if (const CStatus parsed = CorvProfileReading::ParseInternationalProfile(doc, copy); !parsed)
        notices.Error(parsed.Error());
}
