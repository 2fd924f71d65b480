#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace CorvFs {
class Descriptor;
struct FileFacts;
}

namespace CorvNamedMediaCheck {
class ScreenFileNotes;
}

// Copies program data and the project's files into a publish's output folder. A source is read only when
// it is a regular file of its own (a link is never followed, so a link in the project cannot bring in a
// file from elsewhere); a missing or unreadable source is passed over, as the run-time copy always did.
// Destinations lie inside the output folder and are replaced whole, never written through a link; a
// destination that cannot be written (read-only folder, full disk) is a failure, and the first one's
// system text is kept.
class COutputCopier
{
public:
    explicit COutputCopier(const QString &outputFolder) : m_outputFolder(outputFolder) {}

    // Copies source to relativeDestination under the output folder, replacing what is there. False only
    // when the destination could not be written.
    bool CopyFile(const QString &source, const QString &relativeDestination);
    // Copies every regular file of the source folder (not its sub-folders) into the folder
    // relativeDestination ("" for the output folder itself) under its lower-cased name. With dropUnsafe, a
    // file whose lower-cased name holds a blank, "<", ">" or "&" is left out (and left where it is). False
    // when any destination could not be written.
    // leaveOut, when given, is asked of each file by its name in the source folder and its copy's name (both
    // as the file system's bytes): a file it answers true for is left out too.
    using LeaveOut = std::function<bool(const std::string &source, const std::string &copy)>;
    bool CopyFolderFilesLowerCase(const QString &sourceFolder, const QString &relativeDestination, bool dropUnsafe,
                                  const LeaveOut &leaveOut = {});

    // Each file copied whole is noted there (and each replaced or removed one forgotten), so that the
    // publish's media check need not list the folders the publish filled.
    void NoteCopiesIn(CorvNamedMediaCheck::ScreenFileNotes *notes) { m_notes = notes; }

    bool Failed() const { return !m_errorText.isEmpty(); }
    // The system's text of the first destination that could not be written.
    const QString &GetErrorText() const { return m_errorText; }

private:
    // A copy's path as text, for messages and records: made only when first asked for, from the text of
    // its folder's path (ending in "/") and its ASCII name, or given whole.
    class DestinationText
    {
    public:
        explicit DestinationText(const QString &text) : m_text(&text) {}
        DestinationText(const QString &folder, QLatin1StringView name) : m_folder(&folder), m_name(name) {}
        DestinationText(const DestinationText &) = delete;
        DestinationText &operator=(const DestinationText &) = delete;
        const QString &Text() const;
        operator const QString &() const { return Text(); }

    private:
        mutable const QString *m_text = nullptr;
        const QString *m_folder = nullptr;
        QLatin1StringView m_name;
        mutable QString m_made;
    };

    bool Fail(const QString &text);
    // Copies the opened regular file in (of facts from) to the path `to` in the output folder, replacing
    // what is there; destination names it in messages. The file is made by the part of the path from nameAt
    // on, in the opened folder `folder` (CorvFs::kWorkingFolder and 0: by the whole path).
    bool CopyOpened(int in, const CorvFs::FileFacts &from, const QByteArray &to, int folder, qsizetype nameAt,
                    const DestinationText &destination);
    // Copies the bytes of in into the opened destination out and closes it; on failure nothing half-written
    // stays behind.
    bool WriteCopy(CorvFs::Descriptor out, int in, const CorvFs::FileFacts &from, bool setMode, const QByteArray &to,
                   int folder, qsizetype nameAt, const DestinationText &destination);
    // The process's file creation mask, read once for the copier (nullopt when the system does not tell it).
    std::optional<uint32_t> CreationMask();

    QString m_outputFolder;
    bool m_maskRead = false;
    std::optional<uint32_t> m_mask;
    QString m_errorText;
    CorvNamedMediaCheck::ScreenFileNotes *m_notes = nullptr;
};
