#include "publish/PublishFile.h"
#include "publish/WrittenFiles.h"
#include "support/TempTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <sys/time.h>

// Guards what a publish keeps of the files it writes for its package: a kept file is given back, with the
// times and owner's write permission the disk gives, only while the file on disk is the one written; a
// file changed, replaced, removed or rewritten since is read from the disk instead.
TEST(WrittenFiles, KeptFilesStandOnlyForTheFileAsWritten)
{
    const struct
    {
        const char *what;
        std::function<void(const QString &path)> change;
        bool kept;
    } cases[] = {
        {"as written", [](const QString &) {}, true},
        {"replaced by another file", [](const QString &path) {
             QFile::remove(path);
             TempTree::ReadAll(path);
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("var a = 1;\n");
         }, false},
        {"grown in place", [](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("\n");
         }, false},
        {"touched", [](const QString &path) {
             const struct timeval times[2] = {{1000000000, 0}, {1000000000, 0}};
             ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
         }, false},

        {"removed", [](const QString &path) { ASSERT_TRUE(QFile::remove(path)); }, false},
        {"a link in its place", [](const QString &path) {
             ASSERT_TRUE(QFile::rename(path, path + ".real"));
             ASSERT_TRUE(QFile::link(path + ".real", path));
         }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tmp;
        tmp.MakeFolder("Out/content");
        const CorvWrittenFiles::Scope scope(true);
        CorvWrittenFiles::Store *store = CorvWrittenFiles::Current();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(CPublishFile::WriteFile(tmp / "Out", "content/a.js", "var a = 0;\n", CPublishFile::WithByteOrderMark));
        const QString path = tmp / "Out/content/a.js";
        c.change(path);
        CorvWrittenFiles::FileFacts facts;
        const std::optional<QByteArray> kept = store->Find(path, facts);
        ASSERT_EQ(kept.has_value(), c.kept);
        if (!kept)
            continue;
        EXPECT_EQ(*kept, TempTree::ReadAll(path));
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_EQ(facts.modificationTime, status.st_mtim.tv_sec);
        EXPECT_EQ(facts.accessTime, status.st_atim.tv_sec);
        EXPECT_TRUE(facts.ownerWritable);
    }
}

// Guards what the disk says beside the kept bytes: it is read when the package asks, so a file whose
// owner may no longer write it is packed as read-only.
TEST(WrittenFiles, FactsAreReadWhenAsked)
{
    TempTree tmp;
    tmp.MakeFolder("Out/content");
    const CorvWrittenFiles::Scope scope(true);
    ASSERT_TRUE(CPublishFile::WriteFile(tmp / "Out", "content/a.js", "var a = 0;\n", CPublishFile::NoByteOrderMark));
    const QString path = tmp / "Out/content/a.js";
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    CorvWrittenFiles::FileFacts facts;
    facts.ownerWritable = true;
    const std::optional<QByteArray> kept = CorvWrittenFiles::Current()->Find(path, facts);
    if (kept) {
        EXPECT_EQ(*kept, "var a = 0;\n");
    }
    EXPECT_FALSE(kept && facts.ownerWritable);
}

// Guards the limits and the scope: nothing is kept without a scope, a file written again through the
// publish is kept as last written, and a failed rewrite leaves nothing kept of the file.
TEST(WrittenFiles, ScopeAndRewrites)
{
    TempTree tmp;
    tmp.MakeFolder("Out/content");
    const QString path = tmp / "Out/content/a.js";
    CorvWrittenFiles::FileFacts facts;
    ASSERT_TRUE(CPublishFile::WriteFile(tmp / "Out", "content/a.js", "one", CPublishFile::NoByteOrderMark));
    EXPECT_EQ(CorvWrittenFiles::Current(), nullptr);

    const CorvWrittenFiles::Scope scope(true);
    {
        const CorvWrittenFiles::Scope inner(true);
        EXPECT_NE(CorvWrittenFiles::Current(), nullptr);
    }
    CorvWrittenFiles::Store *store = CorvWrittenFiles::Current();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->Find(path, facts));
    ASSERT_TRUE(CPublishFile::WriteFile(tmp / "Out", "content/a.js", "one", CPublishFile::NoByteOrderMark));
    ASSERT_TRUE(CPublishFile::WriteFile(tmp / "Out", "content/a.js", "two!", CPublishFile::NoByteOrderMark));
    EXPECT_EQ(store->Find(path, facts).value_or("none"), "two!");

    // The second write fails to open (a folder in the way of the file): what was kept of the name goes.
    CPublishFile file;
    ASSERT_TRUE(QFile::remove(path));
    tmp.MakeFolder("Out/content/a.js");
    EXPECT_FALSE(file.Open(tmp / "Out", "content/a.js", CPublishFile::NoByteOrderMark));
    EXPECT_FALSE(store->Find(path, facts));
    EXPECT_FALSE(store->HasRoom(CorvWrittenFiles::Store::kLargestFile + 1));
}
