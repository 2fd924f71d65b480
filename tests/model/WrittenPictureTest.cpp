#include "support/FileChanges.h"
#include "support/TempTree.h"

#include "model/WrittenPicture.h"

#include <gtest/gtest.h>

// Guards what lets a save leave a picture file alone: only the very file noted, as it was, made the same way.
// A file written over, replaced, grown, given other times, removed or put behind a link is another picture (or
// may be), and the save must make it again rather than keep a file that no longer holds what it wrote.
TEST(WrittenPicture, HoldsOnlyWhileTheFileIsTheOneNoted)
{
    for (const FileChange &c : FileChangesAfterWriting()) {
        SCOPED_TRACE(c.what);
        TempTree tree;
        const QString path = tree.Write("Images/still.jpg", "picture bytes");
        const QString identity = CWrittenPicture::Identity(path);
        CWrittenPicture written;
        written.Note(path, "120x90");
        c.change(path);
        EXPECT_EQ(written.Holds(path, "120x90"), c.stillWritten);
        EXPECT_FALSE(written.Holds(path, "160x120")) << "made another way";
        EXPECT_EQ(CWrittenPicture::Identity(path) == identity, c.stillWritten);
    }
    TempTree tree;
    CWrittenPicture none;
    none.Note(tree / "missing.jpg", "120x90");
    EXPECT_FALSE(none.Holds(tree / "missing.jpg", "120x90"));
    EXPECT_EQ(CWrittenPicture::Identity(tree / "missing.jpg"), QString());
    const QString other = tree.Write("other.jpg", "picture bytes");
    CWrittenPicture written;
    written.Note(tree.Write("one.jpg", "picture bytes"), "120x90");
    EXPECT_FALSE(written.Holds(other, "120x90")) << "another file of the same bytes";
    written.Forget();
    EXPECT_FALSE(written.Holds(tree / "one.jpg", "120x90"));
}
