#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>

// A compound file (the container of older binary documents and of password-protected packages) written by the
// test: 512-byte sectors, one allocation-table sector, and a directory of a root entry and the streams named,
// in one or more directory sectors. The streams hold no data: readers of their names need none.
namespace CompoundFileFixture {

constexpr uint32_t kFree = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSector = 0xFFFFFFFD;

inline void Put32(QByteArray &bytes, int at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

inline void Put16(QByteArray &bytes, int at, uint16_t value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

// One directory entry; the entries hang in the tree as a chain of right siblings under the root.
inline void PutEntry(QByteArray &sector, int at, const QString &name, int type, uint32_t right, uint32_t child)
{
    for (int i = 0; i < name.size() && i < 31; ++i)
        Put16(sector, at + 2 * i, name[i].unicode());
    Put16(sector, at + 0x40, uint16_t((std::min<qsizetype>(name.size(), 31) + 1) * 2));
    sector[at + 0x42] = char(type);
    sector[at + 0x43] = 1;   // black
    Put32(sector, at + 0x44, kFree);
    Put32(sector, at + 0x48, right);
    Put32(sector, at + 0x4C, child);
    Put32(sector, at + 0x74, kEndOfChain);
}

// The file's bytes. loop makes the directory's chain point back at itself, as a damaged file may.
inline QByteArray Bytes(const QStringList &streams, bool loop = false)
{
    const int perSector = 4;
    const int directorySectors = int((streams.size() + 1 + perSector - 1) / perSector);
    QByteArray header(512, '\0');
    header.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    Put16(header, 0x18, 0x3E);
    Put16(header, 0x1A, 3);
    Put16(header, 0x1C, 0xFFFE);
    Put16(header, 0x1E, 9);
    Put16(header, 0x20, 6);
    Put32(header, 0x2C, 1);                  // one allocation-table sector
    Put32(header, 0x30, 1);                  // the directory starts in sector 1
    Put32(header, 0x38, 4096);
    Put32(header, 0x3C, kEndOfChain);
    Put32(header, 0x44, kEndOfChain);
    for (int i = 0; i < 109; ++i)
        Put32(header, 0x4C + 4 * i, i == 0 ? 0 : kFree);

    QByteArray fat(512, char(0xFF));
    Put32(fat, 0, kFatSector);
    for (int d = 0; d < directorySectors; ++d)
        Put32(fat, 4 * (1 + d), d + 1 < directorySectors ? uint32_t(2 + d) : (loop ? 1u : kEndOfChain));

    QByteArray directory(512 * directorySectors, '\0');
    PutEntry(directory, 0, QStringLiteral("Root Entry"), 5, kFree, streams.isEmpty() ? kFree : 1u);
    for (int i = 0; i < streams.size(); ++i)
        PutEntry(directory, 128 * (i + 1), streams[i], 2, i + 1 < streams.size() ? uint32_t(i + 2) : kFree, kFree);
    return header + fat + directory;
}

// A package protected with a password, as the word processor and the presentation program save it.
inline QByteArray Protected()
{
    return Bytes({QChar(6) + QStringLiteral("DataSpaces"), QStringLiteral("EncryptionInfo"),
                  QStringLiteral("EncryptedPackage")});
}

} // namespace CompoundFileFixture
