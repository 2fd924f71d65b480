#pragma once

#include "platform/Result.h"
#include "platform/SaveFaults.h"

#include <QByteArray>
#include <QString>

namespace CorvFs {
class SyncBatch;
}

// Replaces a file only once its new content is whole on the disk: the bytes go to "<target>.tmp" beside
// it, every write is checked for its full size, the file is forced to the disk and then renamed over the
// target, which keeps the permissions the old file had. A write that fails at any step removes the
// temporary file and leaves the target as it was. A link is followed: the file it points at is replaced.
// Where "<target>.tmp" is taken by anything but a plain file of its own (a folder, a link, a file with
// other names), that is left alone and the bytes go to "<target>.tmp<number>" instead.
// Every failure gives the system's reason; a write cut short is the disk being full.
// The fault hook makes a step fail as a full disk would (tempFile for opening and writing, flush, rename,
// folderSync), for the tests of the callers.
// While a CorvFs::SyncBatch is open on the thread, a new file (nothing at the target, or a file that batch
// made) is renamed into place without being forced to the disk, and the batch forces it with the rest of
// its files; a file that was there is replaced only once its new bytes are on the disk, as ever.
class CSafeFileWriter
{
public:
    explicit CSafeFileWriter(const QString &path, SaveFaultHook faults = {});
    ~CSafeFileWriter();
    CSafeFileWriter(const CSafeFileWriter &) = delete;
    CSafeFileWriter &operator=(const CSafeFileWriter &) = delete;

    // Opens the temporary file. False, with the reason, when it cannot be made.
    bool Open();
    // Appends bytes; a short write fails the whole writer (later writes and the commit do nothing).
    bool Write(const char *data, qint64 size);
    bool Write(const QByteArray &bytes) { return Write(bytes.constData(), bytes.size()); }
    // Gives up: the temporary file is removed and the target is left as it was.
    void Cancel();
    // Forces the written bytes to the disk, renames them over the target and forces the folder to the disk,
    // so that a power loss cannot take the new name back. A folder that cannot be forced fails the commit
    // with the target already replaced (Replaced() tells).
    CStatus Commit();
    // The target holds the new bytes.
    bool Replaced() const { return m_replaced; }

    // Why the writer failed; empty while it has not.
    const QString &ErrorText() const { return m_error; }
    // Where the bytes go until the commit; empty before Open.
    const QString &TemporaryPath() const { return m_temporary; }

    // The file is to be readable and writable by its owner only (it holds passwords): the temporary file is
    // made so before anything is written to it, and a target that was open to others is narrowed by the
    // replacement. Set before Open.
    void SetOwnerOnly(bool ownerOnly) { m_ownerOnly = ownerOnly; }

    // Open, write the bytes, commit; with ownerOnly, as SetOwnerOnly does.
    static CStatus WriteFile(const QString &path, const QByteArray &bytes, SaveFaultHook faults = {},
                             bool *replaced = nullptr, bool ownerOnly = false);
    // The same for a file only its owner may read.
    static CStatus WriteOwnerOnlyFile(const QString &path, const QByteArray &bytes);

    // Whether a file name is one a writer gives its temporary files: "<name>.<extension>.tmp", optionally
    // followed by digits (pictures are written the same way). What a writer cut short (the program killed,
    // the machine off) leaves under such a name holds nothing anyone needs.
    static bool IsTemporaryName(const QString &fileName);

private:
    bool Fault(SaveStep step) const { return m_faults && m_faults(step); }
    bool Fail(const QString &reason);
    bool FailWithErrno(int error);
    // Opens "<target>.tmp", or a fresh numbered name when that one is taken by something not ours to
    // write over; -1 with errno set when neither can be made.
    int OpenTemporary();

    QString m_target;
    QString m_temporary;
    SaveFaultHook m_faults;
    int m_fd = -1;
    // The batch that forces this file to the disk, when it is new and a batch is open.
    CorvFs::SyncBatch *m_batch = nullptr;
    QString m_error;
    bool m_failed = false;
    bool m_replaced = false;
    bool m_ownerOnly = false;
};
