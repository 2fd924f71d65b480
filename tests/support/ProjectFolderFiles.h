#pragma once

#include "platform/system/FileFacts.h"
#include "support/TempTree.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// The files of a project's folder as a save left them, and what a later save did to them: for the tests of
// saves that must leave a project's files alone.
namespace ProjectFolderFiles {

// A file of the project as a save left it: its bytes, and what tells whether it was written again.
struct SavedFile
{
    QByteArray bytes;
    uint64_t inode = 0;
    int64_t modified = 0;
    int64_t changed = 0;
};

// Every file under the folder, by its path relative to it.
inline QMap<QString, SavedFile> Files(const QString &folder)
{
    QMap<QString, SavedFile> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        CorvFs::FileFacts facts;
        EXPECT_TRUE(CorvFs::FactsOfPath(QFile::encodeName(file).constData(), CorvFs::Links::NoFollow, facts));
        files.insert(file.mid(folder.size() + 1), {TempTree::ReadAll(file), facts.inode, facts.modification.Total(),
                                                   facts.change.Total()});
    }
    return files;
}

// How many pixels of the picture differ from the earlier one's.
inline QString PixelsChanged(const QByteArray &earlier, const QByteArray &now)
{
    const QImage before = QImage::fromData(earlier), after = QImage::fromData(now);
    if (before.isNull() || after.isNull() || before.size() != after.size())
        return QStringLiteral("other bytes");
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    return QStringLiteral("%1 of its %2 pixels changed").arg(changed).arg(before.width() * before.height());
}

// What the save did to the files it should have kept as they were: every file that came or went, or holds other
// bytes.
inline QStringList Differences(const QMap<QString, SavedFile> &kept, const QMap<QString, SavedFile> &now)
{
    QStringList found;
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (!now.contains(it.key()))
            found << it.key() + " is gone";
        else if (now[it.key()].bytes != it->bytes)
            found << it.key() + ": " + PixelsChanged(it->bytes, now[it.key()].bytes);
    }
    for (const QString &file : now.keys())
        if (!kept.contains(file))
            found << file + " was added";
    return found;
}

// The files a save wrote again although they were there with those very bytes.
inline QStringList WrittenAgain(const QMap<QString, SavedFile> &before, const QMap<QString, SavedFile> &now)
{
    QStringList written;
    for (auto it = before.begin(); it != before.end(); ++it) {
        const auto after = now.constFind(it.key());
        if (after != now.constEnd() && after->bytes == it->bytes &&
            (after->inode != it->inode || after->modified != it->modified || after->changed != it->changed))
            written << it.key();
    }
    return written;
}

// One line for a test's message, empty when nothing was found.
inline std::string Lines(const QStringList &found)
{
    return found.join(QStringLiteral("; ")).toStdString();
}

} // namespace ProjectFolderFiles
