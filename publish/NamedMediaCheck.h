#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

// What a published course's screens name that its output lacks: the pictures, clips, playlists and
// animations that the screen scripts link to under "images/" and "media/" (relative to the content
// folder), checked against the files the publish wrote. A project whose media are missing publishes
// screens that name them; the publish says so instead of reporting success.
namespace CorvNamedMediaCheck {

// What the screen files of a publish name, noted from their text as they are written, so that the check
// need not read them back. A file noted twice, or forgotten, is read back from the folder as any other.
class ScreenFileNotes
{
public:
    // The file (its name in the content folder) was written whole and holds this text (a text with an
    // unpaired surrogate, which the file holds as U+FFFD, is forgotten instead).
    void Note(const QString &fileName, const QString &text);
    // The same for a file written from these UTF-8 bytes.
    void NoteUtf8(const QString &fileName, QByteArrayView utf8);
    // The file was not written, or not whole: what it holds is read back.
    void Forget(const QString &fileName);
    void Clear();
    // What the file's text names; nullopt when the file was not noted.
    std::optional<QStringList> Find(const QString &fileName) const;

    // The publish made the file at this path (of the output folder) a regular file of its own, copied whole;
    // the check takes it as there without asking the folder.
    void NoteCopied(const QString &path);
    // The file at this path was replaced, removed or left half-written: the folder is asked about it.
    void ForgetCopied(const QString &path);
    bool Copied(const QString &path) const;

private:
    void Keep(const QString &fileName, QStringList names);

    mutable std::mutex m_mutex;
    // The names of each noted file; nullopt for a file that must be read back.
    QHash<QString, std::optional<QStringList>> m_names;
    QSet<QString> m_copied;
};

// The files named by the screen scripts (content/<prefix>_*.js) of the output folder that are not in it,
// each once, as "content/..." paths in name order. A script that notes holds is not read again.
QStringList MissingFiles(const QString &outputFolder, const QString &projectPrefix,
                         const ScreenFileNotes *notes = nullptr);

// The names of the files that a screen script's text links to, relative to the content folder.
QStringList NamedFiles(const QString &scriptText);
// The same for a script's text as UTF-8 bytes.
QStringList NamedFilesUtf8(QByteArrayView scriptText);

} // namespace CorvNamedMediaCheck
