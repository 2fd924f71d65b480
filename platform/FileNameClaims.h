#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// The names the files of one save take in the folders it writes into (a project's Images, Sounds, Movies,
// ...), so that no file of the save is written over another's:
// - two different sources that want the same name never share it: the one that comes later gets "_2"
//   before the extension, the next "_3", and so on; the same source asking again gets the name it got the
//   first time;
// - a file that already lies in the folder is another component's (or nobody's any more, but perhaps
//   wanted again): its name is given only to the one that names that very file now, or to a file elsewhere
//   with exactly its bytes, so that taking it over loses nothing. Every other source goes on to a free
//   name, whatever the order the components are stored in.
// Names are compared without regard to case (projects come from file systems that ignore it, and published
// courses also run on servers that do). Each folder is listed once, when it is first asked about; files the
// save writes there afterwards are its own claims.
// Folders whose files meet in one folder elsewhere (a published course merges several of the project's) can
// be told to share their names: a name is then given once among them all, and a file in any of them counts
// as lying there.
class CFileNameClaims
{
public:
    // From now on the folders share one set of names. base says for what they are declared, so that a
    // caller can ask SharesNamesFor once instead of working the folders out again.
    void ShareNames(const QString &base, const QStringList &folders);
    bool SharesNamesFor(const QString &base) const { return m_sharedBases.contains(base); }

    // Gives the name in folder to source whatever lies there: a name the course's run-time looks for (a
    // topic button's "m3.png"), which every other file must leave to it. It must be reserved before any
    // other file claims a name there.
    void Reserve(const QString &folder, const QString &name, const QString &source);

    // The name under which source is written into folder during this save: the wanted name, or it with
    // "_2", "_3", ... before the extension. source identifies what is written (its path and whatever makes
    // the written bytes differ). ownFile is the file the claimant names now (it may keep that file's name
    // when that file lies in the folder); sourceFile is the file whose very bytes it writes (a file of the
    // folder with exactly those bytes may be taken over: writing them again changes nothing for the file's
    // holder). Either may be empty. A claimant that writes sourceFile's bytes only in some cases says, in
    // writesSourceAsIs, whether it does so this time; it is asked only where a take-over would be made.
    QString Claim(const QString &folder, const QString &name, const QString &source, const QString &ownFile = {},
                  const QString &sourceFile = {}, const std::function<bool()> &writesSourceAsIs = {});

    // "photo.jpg", 2 -> "photo_2.jpg"; a name without an extension gets the suffix at its end.
    static QString SuffixedName(const QString &name, int number);
    // Whether the two files hold the same bytes (false when either cannot be read).
    static bool SameBytes(const QString &a, const QString &b);

private:
    // Where the key (folder, newline, lower-case name) stands among the wanted name's candidates: 1 for the
    // name itself, n for "_n"; 0 when it is not one of them.
    static int NumberInSequence(const QString &key, const QString &base, const QString &prefix,
                                const QString &lowerName);
    // The folders' shared key: the first of the folders it shares names with, or the folder itself.
    QString SpaceOf(const QString &folder) const { return m_spaceOf.value(folder, folder); }
    // Whether a file of the folder, or of a folder sharing its names, has the lower-case name (each folder
    // listed when first asked about).
    bool OnDisk(const QString &folder, const QString &lowerName);
    bool OnDiskIn(const QString &folder, const QString &lowerName);
    // Whether the candidate, which lies in the folder, may be given to this claimant all the same.
    static bool MayTakeOver(const QString &folder, const QString &candidate, const QString &ownFile,
                            const QString &sourceFile, const std::function<bool()> &writesSourceAsIs);
    void Take(const QString &key, const QString &source);

    // Folder and lower-cased name -> the source that holds it.
    QHash<QString, QString> m_claims;
    // Folder and lower-cased wanted name -> the first of its numbers not yet known to be taken (1: the name
    // itself).
    QHash<QString, int> m_nextFreeNumber;
    // Source -> the keys it holds.
    QHash<QString, QStringList> m_held;
    // Folder -> the lower-cased names of the files it held when first asked about.
    QHash<QString, QSet<QString>> m_listings;
    // Folder -> the key of the names it shares; key -> the folders sharing them.
    QHash<QString, QString> m_spaceOf;
    QHash<QString, QStringList> m_sharing;
    QSet<QString> m_sharedBases;
};
