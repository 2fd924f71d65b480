#pragma once

#include "platform/system/FileDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace CorvFs {

// The files of one save, forced to the disk together instead of one by one.
//
// While a batch is open on a thread, the safe writers of that thread (CSafeFileWriter, CxImage::Save) write
// a file that is new (nothing was at its name, or only a file this batch made) through their temporary
// file as ever, but put it in its place without forcing it to the disk, and leave that to the batch. A file
// that was there before the batch is replaced as ever, only once its new bytes are on the disk: what an
// earlier save named keeps its content whatever happens to this one.
//
// Commit forces everything the batch made with one sync of each file system it is on, then each folder
// it wrote into once. On a file system whose sync of the whole may not reach its storage (one run by a
// program in user space, or one stacked on another), each file is forced on its own at Commit instead.
// Until Commit has succeeded the new files are not to be relied on: a save names them in its project file
// only after it, and a save that fails takes them away as it takes away every file it added. A write that
// fails removes its temporary file as it always does.
//
// Batches are per thread; one opened inside another is a batch of its own, and the outer one is the
// thread's batch again once it goes.
class SyncBatch
{
public:
    SyncBatch();
    ~SyncBatch();
    SyncBatch(const SyncBatch &) = delete;
    SyncBatch &operator=(const SyncBatch &) = delete;

    // The batch open on this thread, or null.
    static SyncBatch *Current();

    // Whether a file to be written at target (a path in the file system's encoding) may go by this batch:
    // nothing is at that name, or what is there is a file this batch made.
    bool Takes(const char *target) const;
    // Called when a writer has made its temporary file in the folder and before any byte goes into it, so
    // that a failure of the disk to keep those bytes is reported to Commit. False with errno set when the
    // folder cannot be reached: the writer then forces its file on its own.
    bool Joins(const char *folder);
    // The writer has put its file at target (renamed it there): the batch forces it at Commit.
    void Made(const char *target);

    // Forces the files and folders the batch holds to the disk: 0, or the system's error number, with
    // failedFolder (when given) set to the folder that could not be forced, or left empty when the file
    // system refused. The batch is empty after it either way.
    int Commit(std::string *failedFolder = nullptr);

private:
    using FileId = std::pair<uint64_t, uint64_t>; // device and inode

    SyncBatch *m_previous = nullptr;
    // The files made: each name (absolute, in its plain spelling) with the file that the batch put there, so
    // that a file put at the name by anyone else since is not taken for the batch's.
    std::map<std::string, FileId> m_made;
    struct FileSystem {
        uint64_t device = 0;
        // A folder on it, opened before the first byte of the batch went there.
        Descriptor folder;
        // Its files are forced one by one, by these paths.
        bool fileByFile = false;
        std::set<std::string> files;
    };
    std::vector<FileSystem> m_fileSystems;
    // The folders written into, by identity, with the path to force each by.
    std::set<FileId> m_folderIds;
    std::vector<std::string> m_folders;
    // The last folder joined, so that the files of one folder cost one look each.
    std::string m_lastFolder;
};

} // namespace CorvFs
