#pragma once

#include "support/TempTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// What may happen to a file after it was written, for the tests of what trusts the bytes it wrote: each case
// does it to the file at path, and says whether the file is still the one written.
struct FileChange
{
    const char *what;
    std::function<void(const QString &path)> change;
    bool stillWritten;
};

inline const std::vector<FileChange> &FileChangesAfterWriting()
{
    static const std::vector<FileChange> changes = {
        {"as written", [](const QString &) {}, true},
        {"read again", [](const QString &path) { TempTree::ReadAll(path); }, true},
        {"times set back", [](const QString &path) {
             const struct timespec times[2] = {{time_t(1000000000), 0}, {time_t(1000000000), 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
         }, false},
        {"grown", [](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("\n");
         }, false},
        {"replaced by another file", [](const QString &path) {
             QFile::remove(path);
             TempTree::ReadAll(path);
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("var a = 1;\n");
         }, false},
        // The old file lives on under another name, so that its number cannot come back.
        {"another file renamed over it", [](const QString &path) {
             ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(path + ".old").constData()), 0);
             QFile other(path + ".new");
             ASSERT_TRUE(other.open(QIODevice::WriteOnly));
             other.write("var a = 1;\n");
             other.close();
             ASSERT_EQ(::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()), 0);
         }, false},
        {"removed", [](const QString &path) { ASSERT_TRUE(QFile::remove(path)); }, false},
        {"a link in its place", [](const QString &path) {
             ASSERT_TRUE(QFile::rename(path, path + ".real"));
             ASSERT_TRUE(QFile::link(path + ".real", path));
         }, false},
    };
    return changes;
}
