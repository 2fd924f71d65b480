// The compound file's directory and what the package reader makes of a compound file: a document protected
// with a password is told so, an older binary document is told so, and a damaged directory ends the reading.
#include "platform/ProcessRunner.h"
#include "platform/ooxml/CompoundFile.h"
#include "platform/ooxml/OoxmlPackage.h"
#include "support/CompoundFileFixture.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

// Guards a protected package taken for a damaged ZIP archive ("it is not a ZIP archive") or for an old binary
// document: the stream names are read from the directory, across more than one directory sector, and an
// independent reader of compound files finds the same names in the fixture.
TEST(CompoundFile, StreamNamesAndProtectedPackages)
{
    TempTree tree;
    const QString protectedFile = tree.Write("protected.pptx", CompoundFileFixture::Protected());
    const QStringList many = {"One", "Two", "Three", "Four", "Five", "EncryptedPackage"};
    const QString twoSectors = tree.Write("two.docx", CompoundFileFixture::Bytes(many));
    const QString binary = tree.Write("old.ppt", CompoundFileFixture::Bytes({"PowerPoint Document", "Pictures"}));

    ASSERT_TRUE(CCompoundFile::StreamNames(twoSectors));
    EXPECT_EQ(*CCompoundFile::StreamNames(twoSectors), many);
    EXPECT_TRUE(CCompoundFile::IsEncryptedPackage(protectedFile));
    EXPECT_TRUE(CCompoundFile::IsEncryptedPackage(twoSectors));
    EXPECT_FALSE(CCompoundFile::IsEncryptedPackage(binary));

    QString error;
    EXPECT_FALSE(COoxmlPackage::Open(protectedFile, &error));
    EXPECT_TRUE(error.contains(protectedFile)) << error.toStdString();
    EXPECT_TRUE(error.contains("protected with a password")) << error.toStdString();
    EXPECT_TRUE(error.contains("protection is removed")) << error.toStdString();
    EXPECT_FALSE(COoxmlPackage::Open(binary, &error));
    EXPECT_TRUE(error.contains("older binary format")) << error.toStdString();

    // The fixture is a compound file as others read it.
    const CProcessResult listed = CProcessRunner::Run(
        "/usr/bin/python3",
        {"-c", "import olefile,sys; print('|'.join('/'.join(e) for e in olefile.OleFileIO(sys.argv[1]).listdir()))",
         twoSectors},
        60000);
    ASSERT_TRUE(listed.Succeeded()) << listed.standardError.toStdString();
    QStringList theirs = QString::fromUtf8(listed.standardOutput).trimmed().split(u'|');
    QStringList ours = many;
    theirs.sort();
    ours.sort();
    EXPECT_EQ(theirs, ours);
}

// Guards damaged compound files reading past their end or looping for ever: a directory chain pointing back at
// itself, a file cut short, sector sizes no file has, and a file that is only a signature.
TEST(CompoundFile, DamagedDirectoriesGiveNoNames)
{
    TempTree tree;
    const QByteArray good = CompoundFileFixture::Bytes({"EncryptedPackage"});
    QByteArray badShift = good;
    badShift[0x1E] = 30;
    QByteArray hugeFat = good;
    CompoundFileFixture::Put32(hugeFat, 0x2C, 0x7FFFFFFF);
    const QByteArray cases[] = {
        CompoundFileFixture::Bytes({"A", "B", "C", "D", "EncryptedPackage"}, true),
        good.left(700),
        badShift,
        hugeFat,
        good.left(8),
    };
    for (const QByteArray &bytes : cases) {
        const QString path = tree.Write("damaged.docx", bytes);
        EXPECT_FALSE(CCompoundFile::StreamNames(path)) << bytes.size();
        EXPECT_FALSE(CCompoundFile::IsEncryptedPackage(path));
        QString error;
        EXPECT_FALSE(COoxmlPackage::Open(path, &error));
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
    }
}
