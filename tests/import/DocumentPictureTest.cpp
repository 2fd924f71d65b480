#include "import/DocumentPicture.h"

#include "WordMediaFixture.h"
#include "support/TempTree.h"

#include <QImageReader>

#include <gtest/gtest.h>

// Guards the reasons the Word importer reports for a picture it cannot place: the image library's own text
// when the media cannot be read, the file and the system's reason when it cannot be written, and nothing
// left behind.
TEST(DocumentPicture, FailuresNameTheirReason)
{
    TempTree tree;
    CWordDocument::Picture missing;
    CWordDocument::Picture damaged;
    damaged.bytes = "not a picture at all";
    CWordDocument::Picture good;
    good.bytes = WordMediaFixture::Solid(8, 6, qRgb(200, 40, 40), ImageFormatPng);
    ASSERT_FALSE(good.bytes.isEmpty());
    const QString noFolder = tree / "none/picture.jpg";

    const struct { const char *name; const CWordDocument::Picture &picture; QString path; QString error; } cases[] = {
        {"no media", missing, tree / "a.jpg", "its media is missing from the document"},
        {"damaged media", damaged, tree / "b.jpg", "Decode: Unknown or wrong format"},
        {"folder missing", good, noFolder, noFolder + " cannot be written: No such file or directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CStatus saved = CDocumentPicture::SaveAsJpeg(c.picture, c.path);
        EXPECT_FALSE(saved);
        EXPECT_EQ(saved.Error(), c.error);
        EXPECT_FALSE(QFile::exists(c.path));
    }

    const QString written = tree / "good.jpg";
    ASSERT_TRUE(CDocumentPicture::SaveAsJpeg(good, written));
    const QImage back = QImageReader(written).read();
    EXPECT_EQ(back.size(), QSize(8, 6));
}
