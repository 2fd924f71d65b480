#include "publish/OutputCopier.h"

#include "model/GlobalHelpers.h"
#include "platform/system/FileDescriptor.h"
#include "platform/FileSystemUtil.h"
#include "platform/system/FolderReader.h"
#include "platform/PathUtil.h"
#include "publish/NamedMediaCheck.h"
#include "publish/OutputFolder.h"
#include "publish/PublishThreads.h"
#include "publish/WrittenFiles.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Below this many files a folder is copied by one thread.
constexpr std::size_t kSharedFrom = 64;

// How a source is opened: only a regular file of its own is read (a link is not followed, and a pipe does
// not hold the copy up).
constexpr CorvFs::Reading kSource = CorvFs::Reading::OwnFileOnly;

} // namespace

bool COutputCopier::Fail(const QString &text)
{
    if (m_errorText.isEmpty())
        m_errorText = text;
    return false;
}

bool COutputCopier::CopyFile(const QString &source, const QString &relativeDestination)
{
    // Only a regular file of its own is read: a link is not followed, and a missing or unreadable source,
    // a folder, a pipe or a device is passed over, as the run-time copy always did.
    const CorvFs::Descriptor in = CorvFs::OpenToRead(QFile::encodeName(CorvPath::ToSlashes(source)).constData(), kSource);
    CorvFs::FileFacts from;
    if (!in.IsOpen() || !CorvFs::FactsOf(in.Get(), from) || !from.IsRegular())
        return true;

    const QString destination = CorvOutputFolder::Resolve(m_outputFolder, relativeDestination);
    if (destination.isEmpty() || !CorvOutputFolder::FolderOfStaysInside(m_outputFolder, destination))
        return Fail(QStringLiteral("The file %1 lies outside the output folder %2.").arg(relativeDestination, m_outputFolder));
    return CopyOpened(in.Get(), from, QFile::encodeName(CorvPath::ToSlashes(destination)), CorvFs::kWorkingFolder,
                      0, DestinationText(destination));
}

const QString &COutputCopier::DestinationText::Text() const
{
    if (!m_text) {
        m_made.reserve(m_folder->size() + m_name.size());
        m_made += *m_folder;
        m_made += m_name;
        m_text = &m_made;
    }
    return *m_text;
}

bool COutputCopier::CopyOpened(int in, const CorvFs::FileFacts &from, const QByteArray &to, int folder,
                               qsizetype nameAt, const DestinationText &destination)
{
    const char *const name = to.constData() + nameAt;
    // What a package would have taken from an earlier file of this name is gone with it.
    if (CorvWrittenFiles::Store *store = CorvWrittenFiles::Current())
        store->Forget(destination);
    // Until it is copied whole, the media check asks the folder about it.
    if (m_notes)
        m_notes->ForgetCopied(destination);
    // Most destinations are new: made here, nothing (no link, no file) can be in their way.
    // It is made with the source's permissions when the creation mask leaves them whole, so that they need
    // no second call.
    const uint32_t mode = from.permissions;
    const std::optional<uint32_t> mask = CreationMask();
    const bool whole = mask && (mode & (07000 | *mask)) == 0;
    // Until then, only the owner may write it.
    constexpr uint32_t kOwnerWrite = 0200;
    CorvFs::Descriptor fresh = CorvFs::CreateNewIn(folder, name, whole ? mode : kOwnerWrite);
    if (fresh.IsOpen())
        return WriteCopy(std::move(fresh), in, from, !whole, to, folder, nameAt, destination);
    CorvFs::FileFacts existing;
    if (errno == EEXIST && CorvFs::FactsAt(folder, name, existing)) {
        if (existing.kind == CorvFs::FileKind::Link) {
            // A link of that name is replaced, never written through.
            if (!CorvFs::RemoveIn(folder, name))
                return Fail(QStringLiteral("The link %1 cannot be replaced.").arg(destination.Text()));
        } else if (existing.kind == CorvFs::FileKind::Folder) {
            return Fail(QStringLiteral("A folder is in the way of the file %1.").arg(destination.Text()));
        } else if (existing.SameFileAs(from)) {
            // The source itself: it stays as it is.
            return Fail(CorvFs::SystemText(EEXIST) + u'\n' + destination.Text());
        } else if (!existing.IsRegular()) {
            CorvFs::RemoveIn(folder, name);
            return Fail(CorvFs::SystemText(ENOTSUP) + u'\n' + destination.Text());
        }
    }

    CorvFs::Descriptor out = CorvFs::CreateOrEmptyIn(folder, name, kOwnerWrite, CorvFs::Links::NoFollow);
    if (!out.IsOpen())
        return Fail(CorvFs::SystemText(errno) + u'\n' + destination.Text());
    return WriteCopy(std::move(out), in, from, true, to, folder, nameAt, destination);
}

std::optional<uint32_t> COutputCopier::CreationMask()
{
    if (!m_maskRead) {
        m_mask = CorvFs::CreationMask();
        m_maskRead = true;
    }
    return m_mask;
}

bool COutputCopier::WriteCopy(CorvFs::Descriptor out, int in, const CorvFs::FileFacts &from, bool setMode,
                              const QByteArray &to, int folder, qsizetype nameAt, const DestinationText &destination)
{
    // The copy takes the source's permissions, whatever the creation mask.
    bool copied = !setMode || CorvFs::SetPermissions(out.Get(), from.permissions);
    // While a package is to be made of the output, a small file goes through memory (as cheap as a copy
    // in the kernel for such files) and is kept for the package, which then need not read it back.
    CorvWrittenFiles::Store *store = CorvWrittenFiles::Current();
    if (store && !store->HasRoom(qsizetype(from.size)))
        store = nullptr;
    QByteArray bytes;
    if (copied && store) {
        copied = CorvFs::ReadWhole(in, bytes, qsizetype(from.size)) && CorvFs::WriteWhole(out.Get(), bytes);
        if (copied)
            store->Keep(destination, std::move(bytes), out.Get());
    } else if (copied) {
        copied = CorvFs::CopyWhole(in, out.Get(), from.size);
    }
    int error = copied ? 0 : errno;
    // A file system may report a failed write only when the file is closed.
    if (!out.Close() && copied) {
        copied = false;
        error = errno;
        if (store)
            store->Forget(destination);
    }
    if (copied) {
        if (m_notes)
            m_notes->NoteCopied(destination);
        return true;
    }
    // Nothing half-written stays behind.
    CorvFs::RemoveIn(folder, to.constData() + nameAt);
    return Fail(CorvFs::SystemText(error) + u'\n' + destination.Text());
}

namespace {

// What a file name holds, as its copy's name needs to know. A plain name is ASCII throughout (where
// lower-casing changes A to Z only, and the name reads the same as text) and has no backslash (which a path
// reads as a separator), so that its copy can be named from its bytes alone; most names are. The others go
// through text.
struct NameKind
{
    bool plain = true;
    bool upperCase = false;
    bool unsafe = false; // a blank, "<", ">" or "&"
};

NameKind KindOf(const std::string &name)
{
    NameKind kind;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\\') {
            kind.plain = false;
            break;
        }
        kind.upperCase |= c >= 'A' && c <= 'Z';
        kind.unsafe |= c == ' ' || c == '<' || c == '>' || c == '&';
    }
    return kind;
}

// A file name as text, lower-cased.
QString LowerName(const std::string &name) { return QFile::decodeName(QByteArray::fromStdString(name)).toLower(); }

// A file of a folder being copied, and the name of its copy.
struct FolderCopy
{
    const std::string *source = nullptr; // its name in the source folder
    const std::string *target = nullptr; // the copy's name in the destination folder, as bytes
    qsizetype text = -1;                 // where a name that is not plain keeps its copy's path as text
};

// A name's place in name order (of its bytes): its first 16 bytes as two numbers that compare as the bytes
// do, so that most comparisons of a sort need not look at the names themselves.
struct NameOrder
{
    uint64_t head[2] = {0, 0};
    std::size_t index = 0;
};

NameOrder OrderOf(const std::string &name, std::size_t index)
{
    unsigned char bytes[16] = {};
    std::memcpy(bytes, name.data(), std::min(name.size(), sizeof bytes));
    NameOrder order;
    order.index = index;
    for (int word = 0; word < 2; ++word)
        for (int i = 0; i < 8; ++i)
            order.head[word] = order.head[word] << 8 | bytes[word * 8 + i];
    return order;
}

// The names in name order: their indices.
std::vector<NameOrder> NamesInOrder(const std::vector<std::string> &names)
{
    std::vector<NameOrder> order;
    order.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        order.push_back(OrderOf(names[i], i));
    std::sort(order.begin(), order.end(), [&names](const NameOrder &a, const NameOrder &b) {
        if (a.head[0] != b.head[0])
            return a.head[0] < b.head[0];
        if (a.head[1] != b.head[1])
            return a.head[1] < b.head[1];
        return names[a.index] < names[b.index];
    });
    return order;
}

} // namespace

bool COutputCopier::CopyFolderFilesLowerCase(const QString &sourceFolder, const QString &relativeDestination,
                                             bool dropUnsafe, const LeaveOut &leaveOut)
{
    const fs::path folder = CorvFs::ToFsPath(sourceFolder);
    std::error_code ec;
    if (sourceFolder.isEmpty() || !fs::is_directory(fs::symlink_status(folder, ec)))
        return true;
    // In name order (of the names' bytes), so that two names that differ only in case always end the same
    // way.
    std::vector<std::string> files;
    const QByteArray fromFolder = QByteArray::fromStdString((folder / "").native());
    // The listing stays open while the files are copied: they are opened from it by name.
    CFolderReader dir(fromFolder.constData());
    for (CFolderReader::Entry entry; dir.Next(entry);) {
        // The kind the listing gave (asked of the entry itself where it gives none): a link is never taken
        // for a file.
        if (dir.KindOf(entry) == CFolderReader::Kind::Regular)
            files.emplace_back(entry.name, entry.length);
    }

    // The paths of the copies are made from their folders' paths, worked out and checked once, not again
    // for each file; where the destination folder cannot be (a relative path that climbs out, say) each
    // copy works out its own and fails as it would alone.
    const QString destinationFolder =
        relativeDestination.isEmpty() ? m_outputFolder : CorvOutputFolder::Resolve(m_outputFolder, relativeDestination);
    const bool prepared = !destinationFolder.isEmpty() &&
                          CorvOutputFolder::FolderOfStaysInside(m_outputFolder, destinationFolder + QStringLiteral("/-"));
    // A copy's path as text is its folder's joined to its name; a plain name needs no more than appending.
    QString destinationPrefix = CorvPath::Join(destinationFolder, QStringLiteral("-"));
    destinationPrefix.chop(1);

    // Each copy's name in bytes, and the key that tells two copies into one destination apart. A plain name
    // is lower-cased in bytes (and, most often already lower case, used as it is); any other goes through
    // text as a path does.
    std::vector<FolderCopy> copies;
    copies.reserve(files.size());
    std::deque<std::string> names; // names made here: addresses stay put as more are added
    std::vector<QString> texts;
    std::vector<const std::string *> keys;
    keys.reserve(files.size());
    bool keysSorted = true;
    for (const NameOrder &order : NamesInOrder(files)) {
        const std::string &file = files[order.index];
        FolderCopy copy;
        copy.source = &file;
        if (const NameKind kind = KindOf(file); kind.plain) {
            // The unsafe characters are ASCII and not letters: the name holds one when its copy does.
            if (dropUnsafe && kind.unsafe)
                continue;
            if (kind.upperCase) {
                std::string &lower = names.emplace_back(file);
                for (char &c : lower)
                    if (c >= 'A' && c <= 'Z')
                        c = char(c - 'A' + 'a');
                copy.target = &lower;
            } else {
                copy.target = &file;
            }
            if (leaveOut && leaveOut(file, *copy.target))
                continue;
            keysSorted = keysSorted && !kind.upperCase;
            keys.push_back(copy.target);
        } else {
            const QString lower = LowerName(file);
            if (dropUnsafe) {
                QString safe = lower;
                RemoveUnsafeChars(safe);
                if (safe != lower)
                    continue;
            }
            // As a path reads it: a backslash parts folders, and only the last part names the copy.
            const QString relative = relativeDestination.isEmpty() ? lower : CorvPath::Join(relativeDestination, lower);
            const QString last = relative.mid(relative.lastIndexOf(u'/') + 1);
            copy.target = &names.emplace_back(QFile::encodeName(last).toStdString());
            if (leaveOut && leaveOut(file, *copy.target))
                continue;
            copy.text = qsizetype(texts.size());
            texts.push_back(CorvPath::Join(destinationFolder, last));
            // Two copies meet where they make one file, whatever the paths they were given.
            keys.push_back(copy.target);
            keysSorted = false;
        }
        copies.push_back(copy);
    }
    // Names that differ only in case meet in one destination, where the last copy in name order wins: only
    // copies into destinations of their own are shared out among threads. Names that lower-casing left as
    // they were are the folder's own, in order and each once.
    if (!keysSorted)
        std::sort(keys.begin(), keys.end(), [](const std::string *a, const std::string *b) { return *a < *b; });
    const bool distinct =
        keysSorted || std::adjacent_find(keys.begin(), keys.end(), [](const std::string *a, const std::string *b) {
                          return *a == *b;
                      }) == keys.end();

    // The copies' folder is opened once, and each copy made in it by name; where it cannot be opened, each
    // copy names its whole path.
    const QByteArray toFolder = QFile::encodeName(CorvPath::ToSlashes(destinationFolder)) + '/';
    const CorvFs::Descriptor toDescriptor = prepared ? CorvFs::OpenFolder(toFolder.constData()) : CorvFs::Descriptor();
    const int sourceDescriptor = dir.Folder();
    const QString sourcePrefix = prepared ? QString() : CorvFs::FromFsPath(folder / "");

    // The first failure in name order is the one kept, as when one copier copies them all. Each thread
    // keeps a copier and a path of its own for all its files.
    struct Slot
    {
        COutputCopier copier;
        QByteArray path; // the copy's path, made in place for one file after another
    };
    const std::optional<uint32_t> mask = CreationMask();
    const auto makeSlot = [&] {
        Slot slot{COutputCopier(m_outputFolder), QByteArray()};
        slot.path.reserve(toFolder.size() + 64);
        slot.path.append(toFolder);
        slot.copier.m_mask = mask;
        slot.copier.m_maskRead = true;
        slot.copier.m_notes = m_notes;
        return slot;
    };
    std::vector<Slot> states;
    const std::size_t stateCount = std::size_t(CorvPublishThreads::Count());
    states.reserve(stateCount);
    for (std::size_t k = 0; k < stateCount; ++k)
        states.push_back(makeSlot());
    std::mutex mutex;
    std::size_t firstFailed = copies.size();
    QString firstText;
    CorvPublishThreads::ForEach(copies.size(), distinct ? kSharedFrom : copies.size() + 1, [&](std::size_t i, int s) {
        // A thread beyond those counted (the processors allowed changed meanwhile) keeps a state of its own.
        std::optional<Slot> extra;
        Slot &slot = std::size_t(s) < states.size() ? states[std::size_t(s)] : extra.emplace(makeSlot());
        COutputCopier &one = slot.copier;
        const FolderCopy &copy = copies[i];
        bool copied = true;
        if (!prepared) {
            const QString name = QFile::decodeName(QByteArray::fromStdString(*copy.source));
            const QString lower = name.toLower();
            copied = one.CopyFile(sourcePrefix + name,
                                  relativeDestination.isEmpty() ? lower : CorvPath::Join(relativeDestination, lower));
        } else {
            const CorvFs::Descriptor in = CorvFs::OpenToReadIn(sourceDescriptor, copy.source->c_str(), kSource);
            CorvFs::FileFacts from;
            if (in.IsOpen() && CorvFs::FactsOf(in.Get(), from) && from.IsRegular()) {
                const DestinationText destination =
                    copy.text >= 0 ? DestinationText(texts[std::size_t(copy.text)])
                                   : DestinationText(destinationPrefix,
                                                     QLatin1StringView(copy.target->data(), qsizetype(copy.target->size())));
                QByteArray &path = slot.path;
                path.truncate(toFolder.size());
                path.append(copy.target->data(), qsizetype(copy.target->size()));
                // (An empty name, left of a name that ends in a backslash, names the folder itself.)
                const bool named = toDescriptor.IsOpen() && !copy.target->empty();
                copied = one.CopyOpened(in.Get(), from, path, named ? toDescriptor.Get() : CorvFs::kWorkingFolder,
                                        named ? toFolder.size() : 0, destination);
            }
        }
        if (copied)
            return;
        QString text = std::exchange(one.m_errorText, QString());
        const std::lock_guard lock(mutex);
        if (i < firstFailed) {
            firstFailed = i;
            firstText = std::move(text);
        }
    });
    if (firstFailed == copies.size())
        return true;
    return Fail(firstText);
}
