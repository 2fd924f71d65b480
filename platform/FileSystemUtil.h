#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <filesystem>

#include <sys/types.h>

// How the file-system helpers reach the file system: stored paths (either separator) as file-system
// paths, DOS-style wildcards, and the folders that no helper may empty or remove.
namespace CorvFs {

// A stored or built path as a file-system path: "\" read as "/", the name in the file system's encoding.
std::filesystem::path ToFsPath(const QString &path);
QString FromFsPath(const std::filesystem::path &path);
// The entry's file name as text.
QString NameOf(const std::filesystem::path &path);

// True when the name holds "*" or "?".
bool HasWildcard(const QString &name);
// "*" any run of characters, "?" any one character; without regard to case, as a directory search does,
// and, as there, a name without a dot matches a pattern ending in ".*" or "." (so "*.*" matches all).
bool MatchesWildcard(const QString &name, const QString &pattern);

// A root folder or the user's home folder: destructive folder operations refuse them.
bool IsProtectedFolder(const std::filesystem::path &folder);

// Writes every byte of first and then of second to the open file, in as few calls as the system allows
// (an interrupted call is made again, a partial one goes on where it stopped). False with errno set when
// the system refused a write (ENOSPC when it took nothing); written, when given, receives how many bytes
// went out either way.
bool WriteWhole(int fd, QByteArrayView first, QByteArrayView second = {}, std::size_t *written = nullptr);
// Copies every byte of in to out: the size bytes the source held when it was opened, or up to its end when
// it shrank meanwhile; false with errno set when a read or write failed (a write the system cut short
// fails on the call after it, with the system's reason, ENOSPC on a full disk).
bool CopyWhole(int in, int out, off_t size);
// Copies the file at from (a link: the file it points at) to to, created or written over, with from's
// permissions. False when it could not be read or written whole, with reason (when given) naming the file
// and the system's reason.
bool CopyFileWhole(const std::filesystem::path &from, const std::filesystem::path &to, QString *reason = nullptr);
// The system's text for an error number.
QString SystemText(int error);

// Reads the open file from where it stands to its end into bytes (room for expected bytes is made at
// once); false with errno set when a read failed.
bool ReadWhole(int fd, QByteArray &bytes, qsizetype expected = 64 * 1024);

} // namespace CorvFs
