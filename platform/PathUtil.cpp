/*
 * Builds the system's paths with "/" separators, compares them, and finds existing names on disk
 * regardless of case. Resolve walks a path one component at a time. An exact match is kept;
 * otherwise the folder's listing is searched by case-folded name, and the first component found in
 * neither way ends the walk, with the rest kept as given. CNoCaseResolver caches existence checks
 * and folder listings, so one resolver lists each folder only once; ResolveNoCase uses a fresh
 * resolver for each call.
 */
#include "platform/PathUtil.h"

#include "platform/system/FileFacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace CorvPath {

bool IsSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// Scans from the end for either separator and returns -1 when there is none, so FileName of
// "a\b/c" is "c" and FileName of "c" is the whole path.
static qsizetype LastSeparator(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (IsSeparator(path[i]))
            return i;
    return -1;
}

QString FileName(const QString &path) { return path.mid(LastSeparator(path) + 1); }

QString FolderOf(const QString &path)
{
    const qsizetype i = LastSeparator(path);
    // A path whose only separator is its first character, as "/x", also gives "".
    return i < 0 ? QString() : path.left(i);
}

QString ToSlashes(const QString &storedPath)
{
    QString p = storedPath;
    p.replace(u'\\', u'/');
    return p;
}

QString Join(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return ToSlashes(b);
    if (b.isEmpty())
        return ToSlashes(a);
    QString left = ToSlashes(a);
    QString right = ToSlashes(b);
    // A lone "/" on the left is kept, so Join("/", "a") gives "/a" and not "//a". Every leading
    // slash of the right side goes, so Join("a/", "/b") gives "a/b".
    while (left.size() > 1 && left.endsWith(u'/'))
        left.chop(1);
    while (right.startsWith(u'/'))
        right.remove(0, 1);
    return left == u"/" ? left + right : left + u'/' + right;
}

QString Join(std::initializer_list<QString> parts)
{
    QString out;
    // Starting from empty, the first part comes back alone, and empty parts add nothing.
    for (const QString &p : parts)
        out = Join(out, p);
    return out;
}

const QStringList &KnownFolderNames()
{
    static const QStringList names = {
        QStringLiteral("Images"), QStringLiteral("Images/Resized"), QStringLiteral("Images/Questions"),
        QStringLiteral("Images/M"), QStringLiteral("Images/MM"), QStringLiteral("Sounds"),
        QStringLiteral("Movies"), QStringLiteral("Questions"), QStringLiteral("Rtfs"),
        QStringLiteral("Flash"), QStringLiteral("Documents"), QStringLiteral("Themes"),
    };
    return names;
}

QString CanonicalFolderName(const QString &name)
{
    const QString slashed = ToSlashes(name);
    for (const QString &known : KnownFolderNames())
        if (slashed.compare(known, Qt::CaseInsensitive) == 0)
            return known;
    return name;
}

QString ResolveNoCase(const QString &path)
{
    CNoCaseResolver once;
    return once.Resolve(path);
}

bool CNoCaseResolver::Exists(const QString &path)
{
    // Answers are cached by exact path string, missing ones included.
    const auto it = m_exists.constFind(path);
    if (it != m_exists.constEnd())
        return *it;
    const bool exists = QFileInfo::exists(path);
    m_exists.insert(path, exists);
    return exists;
}

const CNoCaseResolver::Listing &CNoCaseResolver::ListingOf(const QString &folder)
{
    const auto it = m_listings.constFind(folder);
    if (it != m_listings.constEnd())
        return *it;
    Listing listing;
    // An empty folder stands for the first component of a relative path, listed in the current
    // folder.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        listing.names.insert(entry);
        const QString folded = entry.toCaseFolded();
        // When two entries fold alike, as "A.txt" and "a.txt", the first in listing order is the
        // one found by case; names still holds both for exact lookups.
        if (!listing.byFoldedName.contains(folded))
            listing.byFoldedName.insert(folded, entry);
    }
    return *m_listings.insert(folder, std::move(listing));
}

QString CNoCaseResolver::Resolve(const QString &path)
{
    const QString p = ToSlashes(path);
    // A path that exists as given returns without listing anything.
    if (p.isEmpty() || Exists(p))
        return p;

    const bool absolute = p.startsWith(u'/');
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    // Example: "images/x.png" with "Images" on disk and no x.png. "images" does not exist, so the
    // listing of "" gives "Images". "Images/x.png" does not exist in any case, so it is returned
    // as "Images/x.png".
    QString current = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString exact = Join(current, parts[i]);
        if (Exists(exact)) {
            current = exact;
            continue;
        }
        const Listing &listing = ListingOf(current);
        const auto match = listing.byFoldedName.constFind(parts[i].toCaseFolded());
        if (match == listing.byFoldedName.constEnd()) {
            // The rest does not exist yet: keep the existing prefix as found on disk, so that a folder
            // created below it is not made a second time in another case.
            for (qsizetype j = i; j < parts.size(); ++j)
                current = Join(current, parts[j]);
            return current;
        }
        current = Join(current, *match);
    }
    return current;
}

QString CNoCaseResolver::ResolveListedFile(const QString &path)
{
    const QString p = ToSlashes(path);
    const qsizetype cut = LastSeparator(p);
    if (p.isEmpty() || cut < 0)
        return Resolve(p);
    // A separator only at the start makes the folder "/". The folder goes through Resolve, while
    // the name is looked up only in that folder's listing.
    const QString folder = Resolve(cut == 0 ? QStringLiteral("/") : p.left(cut));
    const QString name = p.mid(cut + 1);
    const Listing &listing = ListingOf(folder);
    // An exact entry wins over a case match, so "a.txt" stays "a.txt" even beside "A.txt".
    if (listing.names.contains(name))
        return Join(folder, name);
    const auto match = listing.byFoldedName.constFind(name.toCaseFolded());
    return Join(folder, match == listing.byFoldedName.constEnd() ? name : *match);
}

// The path with "/" separators and without the ones it ends with (a lone "/" stays).
static QString Comparable(const QString &path)
{
    QString p = ToSlashes(path);
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

bool SamePathNoCase(const QString &a, const QString &b)
{
    return Comparable(a).compare(Comparable(b), Qt::CaseInsensitive) == 0;
}

bool FindSameFile(const QString &a, const QString &b)
{
    const QString x = Comparable(a), y = Comparable(b);
    if (x == y)
        return true;
    // Paths that differ in more than case are never the same, and the disk is not asked.
    if (x.compare(y, Qt::CaseInsensitive) != 0)
        return false;
    CorvFs::FileFacts factsX, factsY;
    // Each side is resolved first, so a name finds its own file when one is spelt exactly that
    // way. The facts are then compared with links followed.
    const bool foundX = CorvFs::FactsOfPath(QFile::encodeName(ResolveNoCase(x)).constData(), CorvFs::Links::Follow, factsX);
    const bool foundY = CorvFs::FactsOfPath(QFile::encodeName(ResolveNoCase(y)).constData(), CorvFs::Links::Follow, factsY);
    if (foundX && foundY)
        return factsX.SameFileAs(factsY);
    // When only one side is found, they differ. When neither is found, the names differ only in
    // case and count as the same.
    return !foundX && !foundY;
}

QString SafeBareName(const QString &name)
{
    QString bare = FileName(name);
    // Characters are removed after the name is cut from its folder, so ".\x01." becomes ".." and
    // is refused below.
    bare.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    if (bare == u"." || bare == u"..")
        return {};
    return bare;
}

// The name is safe only when reducing it changes nothing: "a/b" reduces to "b" and fails.
bool IsSafeBareName(const QString &name) { return !name.isEmpty() && SafeBareName(name) == name; }

} // namespace CorvPath
