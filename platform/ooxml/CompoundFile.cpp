/*
 * Lists the names of the streams in a compound file's directory. Reader opens the file and checks
 * the 512-byte header: the signature, a fixed marker and a sector shift of 9 or 12. It then
 * collects where the allocation table's sectors lie, from the header and from their own chain, and
 * walks the directory's chain of sectors, taking the name of each stream entry. Allocation table
 * sectors are read when first needed and cached in the reader. Every step is bounded by the file's
 * sector count, so a looping chain or a wrong sector number gives no names rather than a long
 * walk. Each CCompoundFile function makes its own Reader, so calls share no state.
 */
#include "platform/ooxml/CompoundFile.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

const QByteArray kSignature = QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
// Sector numbers above this one are not sectors; Directory treats any of them as the end of a
// chain.
constexpr uint32_t kLastRegularSector = 0xFFFFFFFA;
// The header's list of allocation table locations starts at byte 0x4C, and 109 entries of 4 bytes
// end it exactly at byte 512.
constexpr int kHeaderFatEntries = 109;
constexpr int kEntrySize = 128;
constexpr int kStreamEntry = 2;
// No real document lists more; a directory beyond it is taken as damaged.
constexpr int kMaxEntries = 1 << 16;

// Reads little-endian. An offset out of range gives 0xFFFFFFFF, which is above kLastRegularSector,
// so it ends a chain or fails Sector's bound rather than naming a sector.
uint32_t U32(const QByteArray &bytes, qsizetype at)
{
    if (at < 0 || at + 4 > bytes.size())
        return 0xFFFFFFFF;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Reads little-endian. An offset out of range gives 0, which every caller refuses: no marker
// match, no shift of 0, no name length below 2.
uint16_t U16(const QByteArray &bytes, qsizetype at)
{
    if (at < 0 || at + 2 > bytes.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
    return uint16_t(p[0] | p[1] << 8);
}

class Reader
{
public:
    explicit Reader(const QString &path) : m_file(path) {}

    std::optional<QStringList> StreamNames()
    {
        if (!m_file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray header = m_file.read(512);
        if (header.size() < 512 || !header.startsWith(kSignature) || U16(header, 0x1C) != 0xFFFE)
            return std::nullopt;
        const int shift = U16(header, 0x1E);
        if (shift != 9 && shift != 12)
            return std::nullopt;
        m_sectorSize = 1 << shift;
        // The header fills the file's first sector slot and is not counted. A 1536-byte file with
        // 512-byte sectors has (1536 + 511) / 512 - 1 = 2 sectors, numbered 0 and 1, and a partly
        // filled last sector counts.
        const qint64 sectors = (m_file.size() + m_sectorSize - 1) / m_sectorSize - 1;
        if (sectors <= 0)
            return std::nullopt;
        m_sectorCount = uint32_t(std::min<qint64>(sectors, kLastRegularSector));
        if (!ReadFatLocations(header))
            return std::nullopt;
        return Directory(U32(header, 0x30));
    }

private:
    bool Sector(uint32_t n, QByteArray &out)
    {
        // Sector n comes after the header slot, at (n + 1) * size. Sector 0 of a file with
        // 512-byte sectors starts at byte 512.
        if (n >= m_sectorCount || !m_file.seek((qint64(n) + 1) * m_sectorSize))
            return false;
        out = m_file.read(m_sectorSize);
        if (out.isEmpty())
            return false;
        out.resize(m_sectorSize, '\0');   // a short last sector reads as zeros
        return true;
    }

    // Where the sectors of the allocation table are: the first ones in the header, the rest in a chain of
    // sectors of their own.
    bool ReadFatLocations(const QByteArray &header)
    {
        const uint32_t fatSectors = U32(header, 0x2C);
        if (fatSectors > m_sectorCount)
            return false;
        for (int i = 0; i < kHeaderFatEntries && m_fat.size() < fatSectors; ++i)
            m_fat.push_back(U32(header, 0x4C + 4 * i));
        uint32_t next = U32(header, 0x44);
        // The last 4 bytes of each such sector link to the next one, so a 512-byte sector holds
        // 127 locations and one link.
        const int perSector = m_sectorSize / 4 - 1;
        // The loop makes at most one pass per sector in the file, so a looping chain stops here
        // and then fails the final count check.
        for (uint32_t guard = 0; m_fat.size() < fatSectors && guard < m_sectorCount; ++guard) {
            QByteArray sector;
            if (!Sector(next, sector))
                return false;
            for (int i = 0; i < perSector && m_fat.size() < fatSectors; ++i)
                m_fat.push_back(U32(sector, 4 * i));
            next = U32(sector, 4 * perSector);
        }
        return m_fat.size() == fatSectors;
    }

    // The sector after n in its chain, read from the allocation table sector that holds it.
    std::optional<uint32_t> Next(uint32_t n)
    {
        // Each table sector holds size / 4 entries. With 512-byte sectors, the entry for sector
        // 300 is in table sector 2, at byte 4 * 44 = 176.
        const uint32_t perSector = uint32_t(m_sectorSize / 4);
        const uint32_t index = n / perSector;
        if (index >= m_fat.size())
            return std::nullopt;
        auto cached = m_fatSectors.constFind(index);
        if (cached == m_fatSectors.constEnd()) {
            QByteArray sector;
            if (!Sector(m_fat[index], sector))
                return std::nullopt;
            cached = m_fatSectors.insert(index, sector);
        }
        return U32(*cached, 4 * qsizetype(n % perSector));
    }

    std::optional<QStringList> Directory(uint32_t first)
    {
        QStringList names;
        int entries = 0;
        uint32_t n = first;
        // Reading stops when the chain gives a number above kLastRegularSector. The guard allows
        // no more sectors than the file has, and the entry count is capped across all sectors
        // together.
        for (uint32_t guard = 0; n <= kLastRegularSector; ++guard) {
            QByteArray sector;
            if (guard >= m_sectorCount || !Sector(n, sector))
                return std::nullopt;   // a chain longer than the file loops
            for (int at = 0; at + kEntrySize <= m_sectorSize; at += kEntrySize) {
                if (++entries > kMaxEntries)
                    return std::nullopt;
                // The name's length in bytes includes its terminating zero, so 18 bytes are 8
                // UTF-16 characters. Entries of other types, or with lengths outside 2 to 64, are
                // skipped, not refused.
                const int nameBytes = U16(sector, at + 0x40);
                if (sector.at(at + 0x42) != kStreamEntry || nameBytes < 2 || nameBytes > 64)
                    continue;
                QString name;
                for (int i = 0; i < nameBytes / 2 - 1; ++i)
                    name += QChar(U16(sector, at + 2 * i));
                names << name;
            }
            const std::optional<uint32_t> next = Next(n);
            if (!next)
                return std::nullopt;
            n = *next;
        }
        return names;
    }

    QFile m_file;
    int m_sectorSize = 512;
    uint32_t m_sectorCount = 0;
    std::vector<uint32_t> m_fat;
    QHash<uint32_t, QByteArray> m_fatSectors;
};

} // namespace

bool CCompoundFile::HasSignature(const QByteArray &head)
{
    return head.startsWith(kSignature);
}

bool CCompoundFile::HasSignature(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && HasSignature(file.read(kSignature.size()));
}

std::optional<QStringList> CCompoundFile::StreamNames(const QString &path)
{
    Reader reader(path);
    return reader.StreamNames();
}

bool CCompoundFile::IsEncryptedPackage(const QString &path)
{
    const std::optional<QStringList> names = StreamNames(path);
    return names && names->contains(QStringLiteral("EncryptedPackage"), Qt::CaseInsensitive);
}

QString CCompoundFile::ProtectedReason()
{
    return QStringLiteral("it is protected with a password, and cannot be imported until the protection is "
                          "removed: open it with its password in the program that made it, save it without one, "
                          "and import that file");
}
