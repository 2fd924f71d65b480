#include "platform/FileNameClaims.h"

#include "platform/PathUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool CFileNameClaims::SameBytes(const QString &a, const QString &b)
{
    const QFileInfo infoA(a), infoB(b);
    if (!infoA.isFile() || !infoB.isFile() || infoA.size() != infoB.size())
        return false;
    QFile fileA(a), fileB(b);
    if (!fileA.open(QIODevice::ReadOnly) || !fileB.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kBlock = 1 << 16;
    for (;;) {
        const QByteArray blockA = fileA.read(kBlock);
        const QByteArray blockB = fileB.read(kBlock);
        if (blockA != blockB)
            return false;
        if (blockA.isEmpty())
            return fileA.atEnd() && fileB.atEnd();
    }
}

QString CFileNameClaims::SuffixedName(const QString &name, int number)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString suffix = QStringLiteral("_%1").arg(number);
    if (dot <= 0)
        return name + suffix;
    return name.left(dot) + suffix + name.mid(dot);
}

void CFileNameClaims::ShareNames(const QString &base, const QStringList &folders)
{
    m_sharedBases.insert(base);
    if (folders.isEmpty())
        return;
    const QString space = folders.first();
    for (const QString &folder : folders)
        m_spaceOf.insert(folder, space);
    m_sharing.insert(space, folders);
}

void CFileNameClaims::Reserve(const QString &folder, const QString &name, const QString &source)
{
    const QString key = SpaceOf(folder) + u'\n' + name.toLower();
    if (!m_claims.contains(key))
        Take(key, source);
}

QString CFileNameClaims::Claim(const QString &folder, const QString &name, const QString &source,
                               const QString &ownFile, const QString &sourceFile,
                               const std::function<bool()> &writesSourceAsIs)
{
    const QString prefix = SpaceOf(folder) + u'\n';
    const QString lowerName = name.toLower();
    const QString base = prefix + lowerName;
    // The file the claimant names now keeps its name, unless another source of this save holds it already.
    if (!ownFile.isEmpty() && CorvPath::FindSameFile(ownFile, CorvPath::Join(folder, name))) {
        const auto it = m_claims.constFind(base);
        if (it == m_claims.constEnd()) {
            Take(base, source);
            return name;
        }
        if (*it == source)
            return name;
    }
    // The names are tried in the order name, name_2, name_3, ... and the first that is free, or that this
    // source holds already, is given. Every number below the wanted name's next number is taken, so only
    // the numbers this source holds can come before it; the search goes on from there.
    int &next = m_nextFreeNumber[base];
    if (next < 1)
        next = 1;
    int held = 0;
    for (const QString &key : m_held.value(source)) {
        const int number = NumberInSequence(key, base, prefix, lowerName);
        if (number > 0 && number < next && (held == 0 || number < held))
            held = number;
    }
    if (held > 0)
        return held == 1 ? name : SuffixedName(name, held);
    for (;; ++next) {
        const QString candidate = next == 1 ? name : SuffixedName(name, next);
        const QString key = prefix + candidate.toLower();
        const auto it = m_claims.constFind(key);
        if (it != m_claims.constEnd()) {
            if (*it == source)
                return candidate;
            continue;
        }
        if (OnDisk(folder, candidate.toLower()) && !MayTakeOver(folder, candidate, ownFile, sourceFile, writesSourceAsIs))
            continue;
        Take(key, source);
        ++next;
        return candidate;
    }
}

void CFileNameClaims::Take(const QString &key, const QString &source)
{
    m_claims.insert(key, source);
    m_held[source].append(key);
}

bool CFileNameClaims::OnDisk(const QString &folder, const QString &lowerName)
{
    const auto sharing = m_sharing.constFind(SpaceOf(folder));
    if (sharing == m_sharing.constEnd())
        return OnDiskIn(folder, lowerName);
    for (const QString &member : *sharing)
        if (OnDiskIn(member, lowerName))
            return true;
    return false;
}

bool CFileNameClaims::OnDiskIn(const QString &folder, const QString &lowerName)
{
    auto it = m_listings.find(folder);
    if (it == m_listings.end()) {
        QSet<QString> names;
        const QDir dir(folder);
        if (!folder.isEmpty())
            for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                                     QDir::System))
                names.insert(entry.toLower());
        it = m_listings.insert(folder, std::move(names));
    }
    return it->contains(lowerName);
}

bool CFileNameClaims::MayTakeOver(const QString &folder, const QString &candidate, const QString &ownFile,
                                  const QString &sourceFile, const std::function<bool()> &writesSourceAsIs)
{
    // Only a file of exactly the candidate's name: one spelt otherwise would stay beside the new one.
    const QString target = CorvPath::Join(folder, candidate);
    if (!QFileInfo::exists(target))
        return false;
    if (!ownFile.isEmpty() && CorvPath::FindSameFile(ownFile, target))
        return true;
    // A source that is the file itself, but not the claimant's own (a picture taken from the folder, which
    // another screen may hold), would be written over with what the claimant makes of it (a frame, a mask).
    if (sourceFile.isEmpty() || CorvPath::SamePathNoCase(sourceFile, target))
        return false;
    return SameBytes(CorvPath::ToSlashes(sourceFile), target) && (!writesSourceAsIs || writesSourceAsIs());
}

int CFileNameClaims::NumberInSequence(const QString &key, const QString &base, const QString &prefix,
                                      const QString &lowerName)
{
    // 1 for the name itself, n for the name with "_n"; 0 for any other name.
    if (key == base)
        return 1;
    if (!key.startsWith(prefix))
        return 0;
    const QString suffixed = key.mid(prefix.size());
    const qsizetype dot = lowerName.lastIndexOf(u'.');
    const QString stem = dot <= 0 ? lowerName : lowerName.left(dot);
    const QString extension = dot <= 0 ? QString() : lowerName.mid(dot);
    if (suffixed.size() < stem.size() + 2 + extension.size() || !suffixed.startsWith(stem + u'_') ||
        !suffixed.endsWith(extension))
        return 0;
    const QString digits = suffixed.mid(stem.size() + 1, suffixed.size() - stem.size() - 1 - extension.size());
    if (digits.isEmpty() || digits.startsWith(u'0') || digits.size() > 9)
        return 0;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return 0;
    const int number = digits.toInt();
    return number >= 2 ? number : 0;
}
