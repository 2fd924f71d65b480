#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <QStringList>

#include <mutex>
#include <vector>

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

    // The publish made the file at this path (of the output folder) a regular file of its own, copied whole;
    // the check takes it as there without asking the folder.
    void NoteCopied(const QString &path);
    // The file at this path was replaced, removed or left half-written: the folder is asked about it.
    void ForgetCopied(const QString &path);
    bool Copied(const QString &path) const;

private:
    friend QStringList MissingFiles(const QString &, const QString &, const ScreenFileNotes *);

    // One note of a screen file, in the order taken: its name and the names its text holds, as one slice
    // of m_bytes (the file's name, then each name it holds as a 32-bit length and its UTF-8 bytes).
    struct Event
    {
        qsizetype at = 0;
        qsizetype fileLength = 0;
        qsizetype namesLength = 0;
        bool forgotten = false;
    };
    void Append(const QString &fileName, QByteArrayView names, bool forgotten);

    mutable std::mutex m_mutex;
    QByteArray m_bytes;
    std::vector<Event> m_events;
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
