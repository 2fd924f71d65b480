#include "publish/PublishFile.h"
#include "publish/WrittenFiles.h"
#include "support/FileChanges.h"
#include "support/TempTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>

// Guards what a publish keeps of the files it writes for its package: a kept file is given back, with the
// times and owner's write permission the disk gives, only while the file on disk is the one written; a
// file changed, replaced, removed or rewritten since is read from the disk instead.
TEST(WrittenFiles, KeptFilesStandOnlyForTheFileAsWritten)
{
    for (const FileChange &c : FileChangesAfterWriting()) {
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
        ASSERT_EQ(kept.has_value(), c.stillWritten);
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

// Guards the buffer a thread keeps from one published file to the next: files written one after another,
// a large one that went out in several writes before small ones, and files open at the same time on one
// thread, each hold exactly their own bytes, on the disk and as kept for the package.
TEST(WrittenFiles, FilesOfOneThreadEachWholeAndRight)
{
    TempTree tmp;
    tmp.MakeFolder("Out/content");
    QString large;
    for (int i = 0; large.size() < 700 * 1024; ++i)
        large += QStringLiteral("var line%1 = \"\u00e9t\u00e9 %1\";\n").arg(i);
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        const CorvWrittenFiles::Scope scope(keep);
        CorvWrittenFiles::FileFacts facts;
        std::map<QString, QByteArray> expected;
        const auto write = [&](const QString &name, const QStringList &parts, CPublishFile::ByteOrderMark mark) {
            CPublishFile file;
            ASSERT_TRUE(file.Open(tmp / "Out", "content/" + name, mark));
            QByteArray bytes = mark == CPublishFile::WithByteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
            for (const QString &part : parts) {
                EXPECT_TRUE(file.WriteString(part));
                bytes += part.toUtf8();
            }
            EXPECT_TRUE(file.Close());
            expected[file.GetFilePath()] = bytes;
        };
        write("large.js", {large.left(300 * 1024), large.mid(300 * 1024)}, CPublishFile::WithByteOrderMark);
        write("small.js", {"a = 1;\n"}, CPublishFile::NoByteOrderMark);
        write("empty.js", {}, CPublishFile::NoByteOrderMark);
        write("page.htm", {"<p>", QString(3000, u'x'), "</p>"}, CPublishFile::WithByteOrderMark);

        // Two files open at once, written in turn.
        CPublishFile outer, inner;
        ASSERT_TRUE(outer.Open(tmp / "Out", "content/outer.js", CPublishFile::NoByteOrderMark));
        EXPECT_TRUE(outer.WriteString("outer 1;"));
        ASSERT_TRUE(inner.Open(tmp / "Out", "content/inner.js", CPublishFile::WithByteOrderMark));
        EXPECT_TRUE(inner.WriteString("inner 1;"));
        EXPECT_TRUE(outer.WriteString("outer 2;"));
        EXPECT_TRUE(inner.WriteString("inner 2;"));
        EXPECT_TRUE(inner.Close());
        write("between.js", {"between;"}, CPublishFile::NoByteOrderMark);
        EXPECT_TRUE(outer.WriteString("outer 3;"));
        EXPECT_TRUE(outer.Close());
        expected[outer.GetFilePath()] = "outer 1;outer 2;outer 3;";
        expected[inner.GetFilePath()] = "\xEF\xBB\xBFinner 1;inner 2;";
        write("last.js", {"last;"}, CPublishFile::NoByteOrderMark);

        for (const auto &[path, bytes] : expected) {
            SCOPED_TRACE(path.toStdString());
            EXPECT_EQ(TempTree::ReadAll(path), bytes);
            if (!keep)
                continue;
            // What went out in one write is kept for the package, as it is on the disk.
            const std::optional<QByteArray> kept = CorvWrittenFiles::Current()->Find(path, facts);
            EXPECT_EQ(kept.has_value(), !path.endsWith("large.js"));
            if (kept) {
                EXPECT_EQ(*kept, bytes);
            }
        }
    }
}
