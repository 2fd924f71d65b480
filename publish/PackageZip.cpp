#include "publish/PackageZip.h"

#include "document/CourseSettings.h"
#include "platform/FileSystemUtil.h"
#include "publish/PublishContext.h"
#include "publish/ScormManifest.h"
#include "publish/PublishThreads.h"
#include "publish/WrittenFiles.h"
#include "publish/ZipArchiveWriter.h"
#include "publish/ZipWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <zip.h>

namespace {

namespace fs = std::filesystem;

// The add refused every later entry: the walk can stop.
bool ArchiveStopped(ZipResult result) { return result == ZipFailedBefore || result == ZipEnded; }

// One step of the walk, in package order: a file to add, or a failure met where the walk stood.
struct WalkItem
{
    QString path;
    QString name;
    ZipResult failure = ZipOk;
};

// Files larger than this are not held in memory while they wait for their turn: the archive's thread
// packs them as it adds them.
constexpr std::size_t kLargestPacked = 4 * 1024 * 1024;

// Lists every regular file below the folder (links and special files left out) in name order, folder by
// folder as the walk goes down, with a failure item where a folder or an entry cannot be read.
void Walk(const fs::path &folder, const QString &basePrefix, std::vector<WalkItem> &items)
{
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    if (ec) {
        items.push_back({QString(), QString(), ZipNoFile});
        return;
    }
    // The same package for the same folder on every run.
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry &a, const fs::directory_entry &b) { return a.path().filename() < b.path().filename(); });
    for (const fs::directory_entry &entry : entries) {
        // A link could lead out of the folder or round in a circle; pipes and devices are no course files.
        // The kind is the one the listing gave, where the file system gives one.
        const bool link = entry.is_symlink(ec);
        const bool folder = !ec && !link && entry.is_directory(ec);
        const bool file = !ec && !link && !folder && entry.is_regular_file(ec);
        if (ec) {
            items.push_back({QString(), QString(), ZipNoFile});
        } else if (folder) {
            Walk(entry.path(), basePrefix, items);
        } else if (file) {
            WalkItem item;
            item.path = CorvFs::FromFsPath(entry.path());
            item.name = item.path;
            if (item.name.startsWith(basePrefix))
                item.name.remove(0, basePrefix.size());
            items.push_back(std::move(item));
        }
    }
}

// Packs the files of the walk ahead of their turn on a few threads (the caller's among them), while the
// caller adds them to the archive in the walk's order: the package is the one adding them one by one
// would give. At most a window of packed entries waits to be added.
class OrderedPacking
{
public:
    // written: the files of the publish kept in memory, taken from there while they are as written.
    OrderedPacking(ZipHandle handle, const std::vector<WalkItem> &items, const CorvWrittenFiles::Store *written)
        : m_handle(handle), m_items(items), m_written(written)
    {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!items[i].failure)
                m_work.push_back(i);
        m_packed.resize(items.size());
    }

    ZipResult Run(int threads)
    {
        const int level = ZipArchiveLevel(m_handle);
        std::vector<std::thread> helpers;
        for (int t = 1; t < threads && std::size_t(t) < m_work.size(); ++t) {
            try {
                helpers.emplace_back([this, level] { Help(level); });
            } catch (const std::system_error &) {
                break; // fewer helpers, the same package
            }
        }
        ZipEntryPacker packer(level);
        ZipResult first = ZipOk;
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            const WalkItem &item = m_items[i];
            ZipResult result = item.failure;
            if (!item.failure) {
                const std::unique_ptr<ZipPackedEntry> packed = Await(i, packer);
                result = packed->tooLarge ? AddZipEntry(m_handle, item.name, ZipSource::FromFileName(item.path))
                                          : AddPackedZipEntry(m_handle, *packed);
            }
            if (result != ZipOk && first == ZipOk)
                first = result;
            {
                const std::lock_guard lock(m_mutex);
                m_added = i + 1;
                m_stopped = ArchiveStopped(result);
            }
            m_changed.notify_all();
            if (ArchiveStopped(result))
                break;
        }
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_changed.notify_all();
        for (std::thread &helper : helpers)
            helper.join();
        return first;
    }

private:
    // The next file to pack within the window; false when there is none now. Called under the lock.
    bool Claim(std::size_t &index)
    {
        if (m_stopped || m_nextWork >= m_work.size() || m_work[m_nextWork] >= m_added + kWindow)
            return false;
        index = m_work[m_nextWork++];
        return true;
    }

    void PackOne(std::size_t index, ZipEntryPacker &packer)
    {
        const WalkItem &item = m_items[index];
        CorvWrittenFiles::FileFacts facts;
        const std::optional<QByteArray> kept = m_written ? m_written->Find(item.path, facts) : std::nullopt;
        std::unique_ptr<ZipPackedEntry> packed = packer.Pack(
            item.name,
            kept ? ZipSource::FromFileBytes(kept->constData(), std::size_t(kept->size()), facts.ownerWritable,
                                            facts.accessTime, facts.modificationTime, facts.creationTime)
                 : ZipSource::FromFileName(item.path),
            kLargestPacked);
        {
            const std::lock_guard lock(m_mutex);
            m_packed[index] = std::move(packed);
        }
        m_changed.notify_all();
    }

    void Help(int level)
    {
        ZipEntryPacker packer(level);
        std::unique_lock lock(m_mutex);
        for (;;) {
            std::size_t index = 0;
            bool claimed = false;
            m_changed.wait(lock, [&] { return m_stopped || m_nextWork >= m_work.size() || (claimed = Claim(index)); });
            if (!claimed)
                return;
            lock.unlock();
            PackOne(index, packer);
            lock.lock();
        }
    }

    // The packed entry of the file at index, packing others (or it) while it is not ready.
    std::unique_ptr<ZipPackedEntry> Await(std::size_t index, ZipEntryPacker &packer)
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (m_packed[index])
                return std::move(m_packed[index]);
            std::size_t other = 0;
            if (Claim(other)) {
                lock.unlock();
                PackOne(other, packer);
                lock.lock();
            } else {
                m_changed.wait(lock);
            }
        }
    }

    static constexpr std::size_t kWindow = 64;

    ZipHandle m_handle;
    const std::vector<WalkItem> &m_items;
    const CorvWrittenFiles::Store *m_written;
    std::vector<std::size_t> m_work; // the items to pack, in order
    std::vector<std::unique_ptr<ZipPackedEntry>> m_packed;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_nextWork = 0; // the next of m_work to claim
    std::size_t m_added = 0;    // the items the archive has taken
    bool m_stopped = false;
};

} // namespace

ZipResult CPackageZip::AddFolderToZip(ZipHandle handle, const QString &folder, const QString &basePrefix)
{
    std::vector<WalkItem> items;
    Walk(CorvFs::ToFsPath(folder), basePrefix, items);
    return OrderedPacking(handle, items, CorvWrittenFiles::Current()).Run(CorvPublishThreads::Count());
}

namespace {
constexpr int kPackageLevel = 6;
}

namespace {

// The start of the archive's imsmanifest.xml (empty when it has none): the identifier and the titles come
// before the file list, however many files the manifest names.
QByteArray ManifestStart(zip_t *archive)
{
    QByteArray start;
    const zip_int64_t index = zip_name_locate(archive, "imsmanifest.xml", 0);
    if (zip_file_t *manifest = index < 0 ? nullptr : zip_fopen_index(archive, zip_uint64_t(index), 0)) {
        start.resize(64 * 1024);
        const zip_int64_t read = zip_fread(manifest, start.data(), zip_uint64_t(start.size()));
        start.resize(read > 0 ? qsizetype(read) : 0);
        zip_fclose(manifest);
    }
    return start;
}

// The identifier of a manifest, then the titles of its organisation and of its item; nothing when the text
// is no manifest or lacks either title.
QStringList ManifestMarks(const QByteArray &start)
{
    QXmlStreamReader xml(start);
    if (!xml.readNextStartElement() || xml.name() != u"manifest")
        return {};
    const QString identifier = xml.attributes().value(QStringLiteral("identifier")).toString();
    QString titles[2];
    bool found[2] = {false, false};
    QStringList open{QStringLiteral("manifest")};
    while (!(found[0] && found[1]) && !open.isEmpty() && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            open.removeLast();
        } else if (token == QXmlStreamReader::StartElement) {
            const int owner = open.last() == u"organization" ? 0 : open.last() == u"item" ? 1 : -1;
            if (xml.name() == u"title" && owner >= 0) {
                const QString text = xml.readElementText();
                if (!found[owner])
                    titles[owner] = text;
                found[owner] = true;
            } else {
                open.append(xml.name().toString());
            }
        }
    }
    if (!found[0] || !found[1] || xml.hasError())
        return {};
    return {identifier, titles[0], titles[1]};
}

} // namespace

CPackageZip::CourseMarks CPackageZip::MarksOf(const CCourseSettings &settings, const QString &projectPrefix)
{
    CScormManifest::Settings manifest = CScormManifest::FromCourse(settings);
    CourseMarks marks;
    for (const bool scorm12 : {true, false}) {
        manifest.scorm12 = scorm12;
        marks.identifiers.append(CScormManifest::Identifier(manifest.courseCode, scorm12));
        marks.titles.append(CScormManifest::Titles(manifest));
    }
    // The course's files are named after the prefix in lower case.
    marks.pagesScript = QStringLiteral("content/scripts/%1_pages.js").arg(projectPrefix.toLower());
    return marks;
}

bool CPackageZip::IsCoursePackage(const QString &path, const CourseMarks &course)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return false;
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive)
        return false;
    const QByteArray start = ManifestStart(archive);
    const bool pagesScript = zip_name_locate(archive, course.pagesScript.toUtf8().constData(), 0) >= 0;
    zip_discard(archive);
    const QStringList marks = ManifestMarks(start);
    if (!pagesScript || marks.isEmpty())
        return false;
    for (qsizetype edition = 0; edition < course.identifiers.size(); ++edition)
        if (marks[0] == course.identifiers[edition] && marks.mid(1) == course.titles.value(edition))
            return true;
    return false;
}

bool CPackageZip::RemoveFileInPlace(const QString &package)
{
    const QFileInfo old(package);
    if (!old.isSymLink() && !old.isFile())
        return true;
    QFile file(package);
    if (file.remove())
        return true;
    m_context.AddError(QStringLiteral("The package of an earlier publish could not be removed:\n%1\n%2")
                           .arg(package, file.errorString()));
    return false;
}

QString CPackageZip::Path() const
{
    const QString &targetFolder = m_context.GetTargetFolder();
    return targetFolder.trimmed().isEmpty() ? QString() : targetFolder + QStringLiteral(".zip");
}

CPackageZip::OldPackage CPackageZip::RemoveOld()
{
    const QString package = Path();
    if (package.isEmpty())
        return OldPackage::None;
    const QFileInfo old(package);
    // A link is the author's doing, wherever it leads: it is neither followed nor removed.
    if (old.isSymLink())
        return OldPackage::Link;
    if (!old.isFile())
        return OldPackage::None;
    // Only what a publish of this course wrote: a file of the author's own, or another course's package
    // that has the name, stays.
    if (!IsCoursePackage(package, MarksOf(m_context.Settings(), m_context.GetProjectPrefix())))
        return OldPackage::OtherFile;
    return RemoveFileInPlace(package) ? OldPackage::Removed : OldPackage::NotRemoved;
}

bool CPackageZip::Write()
{
    const QString &targetFolder = m_context.GetTargetFolder();
    const QString package = Path();
    if (package.isEmpty())
        return false;
    // The package takes the place of whatever file has its name; a folder of that name is never removed (the
    // package then fails).
    if (!RemoveFileInPlace(package) || QFileInfo::exists(package))
        return false;
    // The zip program's default level: a package of a large course packs in about two thirds of the time
    // level 8 takes, for a few tenths of a percent in size.
    ZipHandle zip = CreateZipArchive(ZipTarget::FromFileName(package), kPackageLevel);
    if (!zip)
        return false;
    const ZipResult added = AddFolderToZip(zip, targetFolder, targetFolder + u'/');
    const ZipResult closed = CloseZipArchive(zip);
    if (added != ZipOk || closed != ZipOk) {
        // A package that lacks files must not be taken for the course.
        QFile::remove(package);
        return false;
    }
    return true;
}
