#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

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
class CFileNameClaims
{
public:
    // The name under which source is written into folder during this save: the wanted name, or it with
    // "_2", "_3", ... before the extension. source identifies what is written (its path and whatever makes
    // the written bytes differ). ownFile is the file the claimant names now (it may keep that file's name
    // when that file lies in the folder); sourceFile is the file it copies or writes from (a file of the
    // folder with exactly its bytes may be taken over). Either may be empty.
    QString Claim(const QString &folder, const QString &name, const QString &source, const QString &ownFile = {},
                  const QString &sourceFile = {});

    // "photo.jpg", 2 -> "photo_2.jpg"; a name without an extension gets the suffix at its end.
    static QString SuffixedName(const QString &name, int number);

private:
    // Where the key (folder, newline, lower-case name) stands among the wanted name's candidates: 1 for the
    // name itself, n for "_n"; 0 when it is not one of them.
    static int NumberInSequence(const QString &key, const QString &base, const QString &prefix,
                                const QString &lowerName);
    // Whether a file of the folder has the lower-case name (the folder listed when first asked about).
    bool OnDisk(const QString &folder, const QString &lowerName);
    // Whether the candidate, which lies in the folder, may be given to this claimant all the same.
    static bool MayTakeOver(const QString &folder, const QString &candidate, const QString &ownFile,
                            const QString &sourceFile);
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
};
