#include "platform/system/FileDescriptor.h"
#include "platform/system/FolderReader.h"
#include "support/TempTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

// Guards one reading of a folder: every entry once, "." and ".." left out, each of the kind it is (a link
// as a link, whatever it points at), names in the file system's bytes as they stand; the folder stays open
// for opening an entry by name.
TEST(FolderReader, ListsEveryEntryWithItsKind)
{
    TempTree tmp;
    tmp.Write("list/a.txt", "a");
    tmp.Write("list/.hidden", "h");
    tmp.Write(QString::fromUtf8("list/\xC3\xA9t\xC3\xA9.js"), "e");
    tmp.MakeFolder("list/sub");
    ASSERT_EQ(::symlink("a.txt", QFile::encodeName(tmp / "list/link").constData()), 0);
    ASSERT_EQ(::symlink("sub", QFile::encodeName(tmp / "list/folder link").constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(tmp / "list/pipe").constData(), 0600), 0);

    using K = CFolderReader::Kind;
    const std::map<std::string, K> expected = {
        {"a.txt", K::Regular}, {".hidden", K::Regular}, {"\xC3\xA9t\xC3\xA9.js", K::Regular}, {"sub", K::Folder},
        {"link", K::Link},     {"folder link", K::Link}, {"pipe", K::Other},
    };
    CFolderReader reader(QFile::encodeName(tmp / "list").constData());
    ASSERT_TRUE(reader.IsOpen());
    std::map<std::string, K> found;
    for (CFolderReader::Entry entry; reader.Next(entry);) {
        EXPECT_EQ(entry.Name().size(), std::strlen(entry.name));
        // The listing's kind where it gives one; asked of the entry itself otherwise.
        EXPECT_TRUE(entry.kind == K::Unknown || entry.kind == reader.KindOf(entry));
        EXPECT_TRUE(found.emplace(entry.name, reader.KindOf(entry)).second) << entry.name;
    }
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(found, expected);
    CFolderReader::Entry after;
    EXPECT_FALSE(reader.Next(after));

    const CorvFs::Descriptor opened = CorvFs::OpenToReadIn(reader.Folder(), "a.txt", CorvFs::Reading::OwnFileOnly);
    ASSERT_TRUE(opened.IsOpen());
    char byte = 0;
    EXPECT_EQ(CorvFs::ReadSome(opened.Get(), &byte, 1), 1);
    EXPECT_EQ(byte, 'a');

    // An entry the listing gave no kind for is asked about without following a link.
    CFolderReader::Entry unknown{"link", 4, K::Unknown};
    EXPECT_EQ(reader.KindOf(unknown), K::Link);
    unknown = {"gone", 4, K::Unknown};
    EXPECT_EQ(reader.KindOf(unknown), K::Unknown);
}

// Guards a folder that is not there, or not a folder: nothing is listed and nothing fails later.
TEST(FolderReader, MissingFolderListsNothing)
{
    TempTree tmp;
    const QString file = tmp.Write("file.txt", "x");
    for (const QString &path : {tmp / "missing", file}) {
        CFolderReader reader(QFile::encodeName(path).constData());
        EXPECT_FALSE(reader.IsOpen());
        EXPECT_EQ(reader.Folder(), -1);
        CFolderReader::Entry entry;
        EXPECT_FALSE(reader.Next(entry));
        EXPECT_FALSE(reader.Failed());
    }
    // A link to a folder is read as the folder.
    tmp.Write("real/one.txt", "1");
    ASSERT_EQ(::symlink("real", QFile::encodeName(tmp / "alias").constData()), 0);
    CFolderReader alias(QFile::encodeName(tmp / "alias").constData());
    CFolderReader::Entry entry;
    ASSERT_TRUE(alias.Next(entry));
    EXPECT_EQ(entry.Name(), "one.txt");
}
