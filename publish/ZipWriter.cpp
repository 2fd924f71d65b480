/*
 * Turns handle calls into calls on a ZipArchiveWriter owned by a heap record, and encodes entry
 * names before they reach it. A handle lives from a successful CreateZipArchive until
 * CloseZipArchive, which frees it whatever Close returns. Entries go in through AddZipEntry
 * directly, or through ZipEntryPacker::Pack, which encodes the name and packs the data ahead of
 * time, and then AddPackedZipEntry.
 */
#include "publish/ZipWriter.h"

#include "publish/ZipArchiveWriter.h"

#include <algorithm>
#include <memory>

// What a handle stands for: only writers are ever made.
struct ZipHandleRecord
{
    enum Kind : uint32_t { Reader = 1, Writer = 2 };
    uint32_t kind = Writer;
    std::unique_ptr<ZipArchiveWriter> writer;
};

ZipHandle CreateZipArchive(const ZipTarget &target, int level)
{
    auto handle = std::make_unique<ZipHandleRecord>();
    handle->writer = std::make_unique<ZipArchiveWriter>(level);
    // On failure the unique_ptrs free both record and writer; only on success does the caller take
    // ownership of the raw pointer.
    if (handle->writer->Create(target) != ZipOk)
        return nullptr;
    return handle.release();
}

namespace {

// The stored form of an entry name: ASCII names as they are; others as UTF-8, flagged as such. An
// unpaired surrogate cannot be converted.
bool EncodeEntryName(const QString &name, QByteArray &out, bool &utf8)
{
    utf8 = false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // Any character from 0x80 up makes the whole name UTF-8 ("é.txt"); otherwise every
        // character is ASCII, which toLatin1 keeps byte for byte.
        if (c.unicode() >= 0x80)
            utf8 = true;
        // An unpaired surrogate, such as a high one at the very end, rejects the name with false,
        // and out is left untouched.
        if (c.isHighSurrogate() && (i + 1 == name.size() || !name[i + 1].isLowSurrogate()))
            return false;
        if (c.isLowSurrogate() && (i == 0 || !name[i - 1].isHighSurrogate()))
            return false;
    }
    out = utf8 ? name.toUtf8() : name.toLatin1();
    return true;
}

} // namespace

ZipResult AddZipEntry(ZipHandle handle, const QString &entryName, const ZipSource &source)
{
    if (!handle)
        return ZipBadArgs;
    if (handle->kind != ZipHandleRecord::Writer)
        return ZipWrongMode;
    QByteArray name;
    bool utf8 = false;
    if (!EncodeEntryName(entryName, name, utf8))
        return ZipBadArgs;
    return handle->writer->Add(name, utf8, source);
}

struct ZipEntryPacker::State : ZipArchiveWriter::PackState
{
};

// The level is clamped, so 0 becomes 1 and 12 becomes 9, and it is stamped on every packed entry.
ZipEntryPacker::ZipEntryPacker(int level) : m_state(std::make_unique<State>()), m_level(std::clamp(level, 1, 9)) {}

ZipEntryPacker::~ZipEntryPacker() = default;

std::unique_ptr<ZipPackedEntry> ZipEntryPacker::Pack(const QString &entryName, const ZipSource &source,
                                                     std::size_t largest)
{
    auto packed = std::make_unique<ZipPackedEntry>();
    packed->level = m_level;
    if (!EncodeEntryName(entryName, packed->name, packed->utf8Name)) {
        // A bad name does not stop Pack: the entry comes back carrying the failure, its source
        // never read.
        packed->nameResult = ZipBadArgs;
        return packed;
    }
    ZipArchiveWriter::Pack(*packed, source, *m_state, largest);
    return packed;
}

ZipResult AddPackedZipEntry(ZipHandle handle, const ZipPackedEntry &entry)
{
    if (!handle)
        return ZipBadArgs;
    if (handle->kind != ZipHandleRecord::Writer)
        return ZipWrongMode;
    return handle->writer->AddPacked(entry);
}

int ZipArchiveLevel(ZipHandle handle) { return handle && handle->writer ? handle->writer->Level() : 0; }

ZipResult CloseZipArchive(ZipHandle handle)
{
    if (!handle)
        return ZipBadArgs;
    if (handle->kind != ZipHandleRecord::Writer)
        return ZipWrongMode;
    const ZipResult result = handle->writer->Close();
    delete handle;
    return result;
}
