#include "image/xIOFile.h"
#include "image/xImage.h"
#include "image/xImageCodecs.h"
#include "image/xMemFile.h"

#include "CodecTestSupport.h"
#include "platform/system/SyncBatch.h"
#include "support/FileSizeLimit.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>
#include <filesystem>
#include <string>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Stand-in formats: each recognises a two-byte signature after consuming it, so a dispatcher that forgets
// to seek back between attempts makes the next format fail.
template <uint32_t Id, char A, char B>
class FakeFormat : public CxImage
{
public:
    FakeFormat() : CxImage(Id) {}
    static inline int decodes = 0;
    bool Decode(CxFile *file)
    {
        ++decodes;
        char sig[2] = {};
        if (file->Read(sig, 1, 2) != 2 || sig[0] != A || sig[1] != B) {
            const std::string text = std::string(1, A) + ": bad signature";
            SetErrorText(text.c_str());
            return false;
        }
        if (!Create(Id, 2, 24, Id))
            return false;
        return true;
    }
    bool Encode(CxFile *file)
    {
        if (!EncodeSafeCheck(file))
            return false;
        const char bytes[3] = {A, B, char(GetWidth())};
        return file->Write(bytes, 1, 3) == 3;
    }
};

using FakeBmp = FakeFormat<ImageFormatBmp, 'B', 'B'>;
using FakeJpg = FakeFormat<ImageFormatJpg, 'J', 'J'>;
using FakePng = FakeFormat<ImageFormatPng, 'P', 'P'>;

// A multi-frame format that counts its frames and then fails on a later one.
class FakeGif : public CxImage
{
public:
    FakeGif() : CxImage(ImageFormatGif) {}
    bool Decode(CxFile *)
    {
        m_info.frameCount = 3;
        SetErrorText("G: broken frame");
        return false;
    }
};

// An encoder that writes part of its output and then fails.
bool FailingEncode(CxImage &codec, CxFile *file, uint32_t)
{
    file->Write("BB", 1, 2);
    codec.SetErrorText("B: cannot write");
    return false;
}

const ImageCodec kFakeCodecs[] = {
    {ImageFormatBmp, ImageFormatBmp, false, CreateCodec<FakeBmp>, DecodeAs<FakeBmp>, FailingEncode},
    {ImageFormatJpg, ImageFormatJpg, false, CreateCodec<FakeJpg>, DecodeAs<FakeJpg>, EncodeAs<FakeJpg>},
    {ImageFormatGif, ImageFormatGif, true, CreateCodec<FakeGif>, DecodeAs<FakeGif>, nullptr},
    {ImageFormatPng, ImageFormatPng, false, CreateCodec<FakePng>, DecodeAs<FakePng>, EncodeAs<FakePng>},
};

class ImageFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_table = std::span<const ImageCodec>(kFakeCodecs);
        SetImageCodecsForTesting(&m_table);
        FakeBmp::decodes = FakeJpg::decodes = FakePng::decodes = 0;
    }
    void TearDown() override { SetImageCodecsForTesting(nullptr); }
    std::filesystem::path Write(const char *name, const QByteArray &bytes)
    {
        return std::filesystem::path(m_tree.Write(QString::fromLatin1(name), bytes).toStdString());
    }

    std::span<const ImageCodec> m_table;
    TempTree m_tree;
};

} // namespace

// Guards detection order and the rewind between attempts.
TEST_F(ImageFiles, DetectionTriesEachFormatFromTheSamePosition)
{
    QByteArray bytes("xxPP");
    CxMemFile file(reinterpret_cast<uint8_t *>(bytes.data()), size_t(bytes.size()));
    file.Seek(2, SEEK_SET);
    CxImage image;
    image.SetJpegQuality(55);
    ASSERT_TRUE(image.Decode(&file, ImageFormatNone));
    EXPECT_EQ(image.GetFormatId(), unsigned(ImageFormatPng));
    EXPECT_EQ(image.GetWidth(), int(ImageFormatPng));
    EXPECT_EQ(image.GetJpegQuality(), 55); // the decoder saw this image's attributes
    EXPECT_EQ(FakeBmp::decodes, 1);
    EXPECT_EQ(FakeJpg::decodes, 1);

    QByteArray junk("zzzz");
    CxMemFile junkFile(reinterpret_cast<uint8_t *>(junk.data()), size_t(junk.size()));
    EXPECT_FALSE(image.Decode(&junkFile, ImageFormatNone));
    EXPECT_STREQ(image.GetErrorText(), "Decode: Unknown or wrong format");
    EXPECT_TRUE(image.IsValid()); // a failed decode leaves the picture as it was
    EXPECT_FALSE(image.Decode(nullptr, ImageFormatNone));
    EXPECT_STREQ(image.GetErrorText(), "null file handler");
}

TEST_F(ImageFiles, KnownFormatReportsItsOwnErrorAndFrameCount)
{
    QByteArray bytes("PP");
    CxMemFile file(reinterpret_cast<uint8_t *>(bytes.data()), size_t(bytes.size()));
    CxImage image;
    EXPECT_FALSE(image.Decode(&file, ImageFormatJpg));
    EXPECT_STREQ(image.GetErrorText(), "J: bad signature");
    EXPECT_FALSE(image.Decode(&file, ImageFormatGif));
    EXPECT_EQ(image.GetFrameCount(), 3);
    EXPECT_FALSE(image.Decode(&file, ImageFormatUnsupported));
    EXPECT_STREQ(image.GetErrorText(), "Decode: Unknown or wrong format");
    EXPECT_FALSE(image.Decode(&file, ImageFormatTif)); // a format without a class here
    EXPECT_STREQ(image.GetErrorText(), "Decode: Unknown or wrong format");
}

TEST_F(ImageFiles, LoadFallsBackToDetectionAndKeepsTheAnnouncedError)
{
    const auto pngAsJpg = Write("picture.jpg", "PP");
    const auto text = Write("notes.png", "hello");

    CxImage image;
    EXPECT_TRUE(image.Load(pngAsJpg, ImageFormatJpg));
    EXPECT_EQ(image.GetFormatId(), unsigned(ImageFormatPng));

    CxImage failed;
    EXPECT_FALSE(failed.Load(text, ImageFormatPng));
    EXPECT_STREQ(failed.GetErrorText(), "P: bad signature");
    EXPECT_FALSE(failed.Load(text, ImageFormatNone));
    EXPECT_STREQ(failed.GetErrorText(), "Decode: Unknown or wrong format");

    FakeJpg::decodes = 0;
    CxImage straight;
    EXPECT_TRUE(straight.Load(pngAsJpg, ImageFormatUnsupported));
    EXPECT_EQ(FakeJpg::decodes, 1); // only the detection pass ran

    CxImage missing;
    missing.SetErrorText("earlier");
    EXPECT_FALSE(missing.Load(m_tree.Path().toStdString() + "/absent.png", ImageFormatPng));
    EXPECT_STREQ(missing.GetErrorText(), "earlier");
}

// Guards the saved picture: a failing encoder, or an unknown format, must not destroy the file on disk.
TEST_F(ImageFiles, SaveReplacesTheFileOnlyOnSuccess)
{
    const auto existing = Write("kept.bmp", "good picture");
    CxImage image(7, 2, 24);

    EXPECT_FALSE(image.Save(existing, ImageFormatBmp));
    EXPECT_STREQ(image.GetErrorText(), "B: cannot write");
    for (uint32_t id : {0u, 16u}) {
        EXPECT_FALSE(image.Save(existing, id));
        EXPECT_STREQ(image.GetErrorText(), "Encode: Unknown format");
    }
    EXPECT_EQ(TempTree::ReadAll(QString::fromStdString(existing.string())), QByteArray("good picture"));

    const auto fresh = std::filesystem::path(m_tree.Path().toStdString()) / "never.png";
    EXPECT_FALSE(image.Save(fresh, ImageFormatUnsupported));
    EXPECT_FALSE(std::filesystem::exists(fresh));

    CxImage empty;
    EXPECT_FALSE(empty.Save(fresh, ImageFormatPng));
    EXPECT_STREQ(empty.GetErrorText(), "null image!!!");
    EXPECT_FALSE(std::filesystem::exists(fresh));

    ASSERT_TRUE(image.Save(existing, ImageFormatPng));
    EXPECT_EQ(TempTree::ReadAll(QString::fromStdString(existing.string())), QByteArray("PP\x07"));
    int files = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(m_tree.Path().toStdString()))
        ++files;
    EXPECT_EQ(files, 1); // no temporary left behind
}

namespace {

// What fsync forced to the disk while a test listens: the path of the descriptor, and for a folder the
// names in it at that moment.
struct Synced
{
    std::string path;
    bool folder = false;
    std::vector<std::string> names;
};
std::vector<Synced> *g_synced = nullptr;

} // namespace

// Every fsync of this program passes here, so that a test can see what was forced to the disk, and when.
extern "C" int fsync(int fd)
{
    if (g_synced) {
        std::error_code ec;
        Synced synced;
        synced.path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
        synced.folder = std::filesystem::is_directory(synced.path, ec);
        if (synced.folder)
            for (const auto &entry : std::filesystem::directory_iterator(synced.path, ec))
                synced.names.push_back(entry.path().filename().string());
        std::sort(synced.names.begin(), synced.names.end());
        g_synced->push_back(std::move(synced));
    }
    return int(::syscall(SYS_fsync, fd));
}

// And every sync of a whole file system, recorded as "syncfs" with the path of the descriptor it was given.
extern "C" int syncfs(int fd) noexcept
{
    if (g_synced) {
        std::error_code ec;
        const std::string path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
        g_synced->push_back(Synced{"syncfs " + path, false, {}});
    }
    return int(::syscall(SYS_syncfs, fd));
}

// Guards a saved picture against a power loss, as the project file is guarded: its bytes are forced to the
// disk under the temporary name, before the rename, and its folder after the rename, once it holds the
// new name and no temporary.
TEST_F(ImageFiles, ASavedPictureIsOnTheDiskBeforeItsRenameAndItsFolderAfter)
{
    const auto existing = Write("still.png", "old picture");
    const std::string folder = std::filesystem::canonical(existing.parent_path()).string();
    CxImage image(7, 2, 24);
    std::vector<Synced> synced;
    g_synced = &synced;
    const bool saved = image.Save(existing, ImageFormatPng).Ok();
    g_synced = nullptr;
    ASSERT_TRUE(saved) << image.GetErrorText();
    EXPECT_EQ(TempTree::ReadAll(QString::fromStdString(existing.string())), QByteArray("PP\x07"));
    ASSERT_EQ(synced.size(), 2u);
    EXPECT_FALSE(synced[0].folder);
    EXPECT_TRUE(synced[0].path.starts_with(folder + "/still.png.tmp")) << synced[0].path;
    EXPECT_TRUE(synced[1].folder);
    EXPECT_EQ(synced[1].path, folder);
    EXPECT_EQ(synced[1].names, std::vector<std::string>{"still.png"});
}

// Guards the pictures of one save: while a sync batch is open, a new picture is put in place without being
// forced, and the batch forces them all at its commit, with one sync of their file system and each folder
// once; a picture that was there before the batch is forced on its own before its rename, as ever. A
// picture that cannot be written in the batch leaves what was there and no temporary.
TEST_F(ImageFiles, PicturesOfABatchAreForcedTogetherAtItsCommit)
{
    const auto existing = Write("still.png", "old picture");
    const std::filesystem::path root = existing.parent_path();
    const std::string folder = std::filesystem::canonical(root).string();
    CxImage image(7, 2, 24);
    std::vector<Synced> synced;
    CorvFs::SyncBatch batch;
    g_synced = &synced;
    for (const char *name : {"new0.png", "new1.png", "new2.png", "new0.png"})
        ASSERT_TRUE(image.Save(root / name, ImageFormatPng)) << image.GetErrorText();
    EXPECT_TRUE(synced.empty());
    bool limited = false, overMade = true, overNew = true;
    {
        // Room for less than a picture; nothing is said while it lasts.
        FileSizeLimit full(2);
        limited = full.IsSet();
        overMade = CxImage(9, 2, 24).Save(root / "new1.png", ImageFormatPng).Ok();
        overNew = CxImage(9, 2, 24).Save(root / "cut.png", ImageFormatPng).Ok();
    }
    ASSERT_TRUE(limited);
    EXPECT_FALSE(overMade);
    EXPECT_FALSE(overNew);
    ASSERT_TRUE(image.Save(existing, ImageFormatPng));
    ASSERT_EQ(synced.size(), 2u);
    EXPECT_TRUE(synced[0].path.starts_with(folder + "/still.png.tmp")) << synced[0].path;
    EXPECT_EQ(synced[1].path, folder);
    synced.clear();
    EXPECT_EQ(batch.Commit(), 0);
    g_synced = nullptr;
    ASSERT_EQ(synced.size(), 2u);
    EXPECT_EQ(synced[0].path, "syncfs " + folder);
    EXPECT_TRUE(synced[1].folder);
    EXPECT_EQ(synced[1].path, folder);
    EXPECT_EQ(synced[1].names, (std::vector<std::string>{"new0.png", "new1.png", "new2.png", "still.png"}));
    for (const char *name : {"new0.png", "new1.png", "new2.png", "still.png"})
        EXPECT_EQ(TempTree::ReadAll(QString::fromStdString((root / name).string())), QByteArray("PP\x07")) << name;
}

// Guards what other libraries receive: a failed operation's status carries the text its failure left in
// the image (a file that could not be written, the system's reason), and one that left none (a file that
// would not open) says so, so that callers word it themselves as they did when they read the text from the
// image.
TEST_F(ImageFiles, StatusCarriesTheReasonTheFailureLeft)
{
    const auto text = Write("notes.png", "hello");
    const auto absent = std::filesystem::path(m_tree.Path().toStdString()) / "absent.png";
    const auto noFolder = std::filesystem::path(m_tree.Path().toStdString()) / "none" / "out.png";
    QByteArray junk("zzzz");
    CxMemFile junkFile(reinterpret_cast<uint8_t *>(junk.data()), size_t(junk.size()));
    CxImage image(7, 2, 24);
    CxImage earlier;
    earlier.SetErrorText("earlier");
    CxImage fresh;

    const struct { const char *name; CStatus status; const char *reason; } cases[] = {
        {"announced format", CxImage().Load(text, ImageFormatPng), "P: bad signature"},
        {"detection", CxImage().Decode(&junkFile, ImageFormatNone), "Decode: Unknown or wrong format"},
        {"encoder", image.Save(Write("kept.bmp", "x"), ImageFormatBmp), "B: cannot write"},
        {"missing file, text kept", earlier.Load(absent, ImageFormatPng), "earlier"},
        {"missing file", fresh.Load(absent, ImageFormatPng), ""},
        {"missing folder", CxImage(3, 3, 24).Save(noFolder, ImageFormatPng), "No such file or directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.status);
        EXPECT_EQ(ImageFailureReason(c.status), QString::fromLatin1(c.reason));
        EXPECT_FALSE(c.status.Error().isEmpty());
    }
}

TEST_F(ImageFiles, StreamsAreWrappedAndLeftOpen)
{
    FILE *stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    CxImage image(4, 1, 8);
    ASSERT_TRUE(image.EncodeToStream(stream, ImageFormatJpg));
    std::rewind(stream);
    CxImage back;
    ASSERT_TRUE(back.DecodeFromStream(stream, ImageFormatNone));
    EXPECT_EQ(back.GetFormatId(), unsigned(ImageFormatJpg));
    EXPECT_EQ(std::fclose(stream), 0);
    EXPECT_FALSE(back.Encode(nullptr, ImageFormatJpg));
    EXPECT_STREQ(back.GetErrorText(), "null file handler");
}

// Guards the memory file's edges: reads past the end, gaps left by seeks, and line reads.
TEST(MemFile, ReadWriteSeekEdges)
{
    CxMemFile file;
    EXPECT_EQ(file.Write("abc", 1, 3), 0u); // nothing open yet
    EXPECT_EQ(file.Tell(), -1);
    ASSERT_TRUE(file.Open());
    EXPECT_FALSE(file.Open());
    EXPECT_EQ(file.Write("abc", 1, 3), 3u);
    EXPECT_TRUE(file.Seek(10, SEEK_SET));
    char buffer[8];
    EXPECT_EQ(file.Read(buffer, 1, 4), 0u);
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(file.Error(), 1);

    // Writing after the gap fills it with zeros instead of leaving stale bytes.
    EXPECT_EQ(file.Write("Z", 1, 1), 1u);
    EXPECT_EQ(file.Size(), 11);
    file.Seek(0, SEEK_SET);
    char all[11];
    EXPECT_EQ(file.Read(all, 1, 11), 11u);
    EXPECT_EQ(std::memcmp(all, "abc\0\0\0\0\0\0\0Z", 11), 0);

    EXPECT_TRUE(file.Seek(-100, SEEK_CUR));
    EXPECT_EQ(file.Tell(), 0);
    EXPECT_FALSE(file.Seek(0, 7));
    EXPECT_TRUE(file.Seek(-1, SEEK_END));
    EXPECT_EQ(file.GetC(), 'Z');
    EXPECT_EQ(file.GetC(), -1);
    EXPECT_EQ(file.Read(buffer, 4, 1), 0u);
    file.Seek(0, SEEK_SET);
    EXPECT_EQ(file.Read(buffer, 4, 2), 2u);
    EXPECT_EQ(file.Read(buffer, 4, 1), 0u); // three bytes left: no whole element

    // Sizes that would wrap the position arithmetic are refused.
    EXPECT_EQ(file.Write("x", SIZE_MAX / 2, 3), 0u);
    EXPECT_TRUE(file.Seek(INT64_MAX, SEEK_SET));
    EXPECT_TRUE(file.Seek(INT64_MAX, SEEK_CUR));
    EXPECT_FALSE(file.PutC('x'));
    EXPECT_EQ(file.Write("x", 1, 1), 0u);
}

TEST(MemFile, LineReadsStopAtTheEndOfData)
{
    char ab[] = "ab";
    CxMemFile two(reinterpret_cast<uint8_t *>(ab), 2);
    char line[10];
    EXPECT_EQ(two.GetS(line, 10), nullptr);

    char abcd[] = "ab\ncd";
    CxMemFile lines(reinterpret_cast<uint8_t *>(abcd), 5);
    ASSERT_NE(lines.GetS(line, 10), nullptr);
    EXPECT_STREQ(line, "ab\n");
    char small[3];
    EXPECT_EQ(lines.GetS(small, 3), small);
    EXPECT_STREQ(small, "cd");
}

// Guards the growth rule: the next whole 64 KiB step above what is needed, and at least twice the capacity
// before, so that a file written in small pieces is moved a few times in all.
TEST(MemFile, GrowsInWholeStepsAtLeastDoubling)
{
    CxMemFile file;
    ASSERT_TRUE(file.Grow(65536));
    EXPECT_EQ(file.GetCapacity(), 131072u);
    CxMemFile other;
    ASSERT_TRUE(other.Grow(1));
    EXPECT_EQ(other.GetCapacity(), 65536u);
    EXPECT_FALSE(other.Grow(SIZE_MAX));
    EXPECT_EQ(other.GetCapacity(), 65536u);

    struct Step
    {
        size_t needed, capacity;
    };
    // From 64 KiB on: doubling, a step above a need beyond the double, and nothing for a need within.
    const Step steps[] = {{65537, 131072}, {131073, 262144}, {200000, 262144}, {1000000, 1048576},
                          {1048577, 2097152}, {5000000, 5046272}};
    for (const Step &step : steps) {
        ASSERT_TRUE(other.Grow(step.needed)) << step.needed;
        EXPECT_EQ(other.GetCapacity(), step.capacity) << step.needed;
    }

    // A caller's buffer counts as the capacity it had.
    uint8_t borrowed[4] = {};
    CxMemFile over(borrowed, 4);
    ASSERT_TRUE(over.Grow(5));
    EXPECT_EQ(over.GetCapacity(), 65536u);
}

// Guards the bytes of a file written the way the compressing encoders write: thousands of small pieces and
// single bytes, a rewrite in the middle, and a write after a seek past the end. Whatever the growth does,
// the file holds exactly the bytes written, in order, with its size and position right after every step,
// and it is moved only a few times (in 64 KiB steps it would be moved some forty times).
TEST(MemFile, ManySmallWritesHoldExactlyTheBytes)
{
    CxMemFile file;
    ASSERT_TRUE(file.Open());
    std::vector<uint8_t> expected;
    std::vector<size_t> capacities;
    uint32_t seed = 99;
    while (expected.size() < 2500000) {
        seed = seed * 1664525u + 1013904223u;
        const size_t length = (seed >> 20) % 1500; // 0 to 1499 bytes
        std::vector<uint8_t> piece(length);
        for (size_t i = 0; i < length; ++i)
            piece[i] = uint8_t(seed >> 8) + uint8_t(i * 7);
        if (length == 0) {
            ASSERT_TRUE(file.PutC(uint8_t(seed)));
            expected.push_back(uint8_t(seed));
        } else {
            ASSERT_EQ(file.Write(piece.data(), 1, length), length);
            expected.insert(expected.end(), piece.begin(), piece.end());
        }
        ASSERT_EQ(file.Size(), int64_t(expected.size()));
        ASSERT_EQ(file.Tell(), int64_t(expected.size()));
        if (capacities.empty() || capacities.back() != file.GetCapacity())
            capacities.push_back(file.GetCapacity());
    }
    EXPECT_LE(capacities.size(), 7u);

    // A rewrite in the middle changes those bytes only; a write past the end leaves zeros before it.
    ASSERT_TRUE(file.Seek(1000000, SEEK_SET));
    ASSERT_EQ(file.Write("middle", 1, 6), 6u);
    std::memcpy(expected.data() + 1000000, "middle", 6);
    EXPECT_EQ(file.Tell(), 1000006);
    EXPECT_EQ(file.Size(), int64_t(expected.size()));
    ASSERT_TRUE(file.Seek(3, SEEK_END));
    ASSERT_EQ(file.Write("end", 1, 3), 3u);
    expected.insert(expected.end(), {0, 0, 0, 'e', 'n', 'd'});
    EXPECT_EQ(file.Size(), int64_t(expected.size()));

    std::vector<uint8_t> back(expected.size() + 10);
    ASSERT_TRUE(file.Seek(0, SEEK_SET));
    EXPECT_EQ(file.Read(back.data(), 1, back.size()), expected.size());
    back.resize(expected.size());
    EXPECT_TRUE(back == expected);
    EXPECT_TRUE(file.Eof());
}

// Guards the room a writer fills in place: it becomes part of the file as a write would make it (position
// and size move, a gap before it is zeros), a caller's buffer is copied rather than written over, a length
// that does not fit changes nothing, and a file on disk offers none.
TEST(MemFile, RoomFilledInPlace)
{
    CxMemFile file;
    EXPECT_EQ(file.Claim(4), nullptr); // nothing open yet
    ASSERT_TRUE(file.Open());
    ASSERT_EQ(file.Write("ab", 1, 2), 2u);
    uint8_t *room = WriteInPlace(&file, 300000);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(file.Tell(), 300002);
    EXPECT_EQ(file.Size(), 300002);
    std::memset(room, 'x', 300000);
    ASSERT_TRUE(file.Seek(2, SEEK_CUR));
    room = file.Claim(2);
    ASSERT_NE(room, nullptr);
    std::memcpy(room, "yz", 2);
    EXPECT_EQ(file.Size(), 300006);
    EXPECT_EQ(file.Claim(SIZE_MAX), nullptr);
    EXPECT_EQ(file.Size(), 300006);
    EXPECT_EQ(file.Tell(), 300006);
    const uint8_t *bytes = file.GetBuffer(false);
    EXPECT_EQ(std::memcmp(bytes, "abxx", 4), 0);
    EXPECT_EQ(std::memcmp(bytes + 300000, "xx\0\0yz", 6), 0);

    uint8_t borrowed[4] = {'a', 'b', 'c', 'd'};
    CxMemFile over(borrowed, 4);
    ASSERT_TRUE(over.Seek(2, SEEK_SET));
    room = over.Claim(4);
    ASSERT_NE(room, nullptr);
    std::memcpy(room, "WXYZ", 4);
    EXPECT_EQ(std::memcmp(borrowed, "abcd", 4), 0);
    EXPECT_EQ(std::memcmp(over.GetBuffer(false), "abWXYZ", 6), 0);
    EXPECT_EQ(over.Size(), 6);

    FILE *stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    CxIOFile disk(stream);
    EXPECT_EQ(WriteInPlace(&disk, 10), nullptr);
    EXPECT_EQ(disk.Size(), 0);
    std::fclose(stream);
}

// Guards a caller's buffer: growing copies it into an owned block instead of reallocating foreign memory.
TEST(MemFile, GrowingABorrowedBufferLeavesItAlone)
{
    uint8_t borrowed[4] = {'a', 'b', 'c', 'd'};
    CxMemFile file(borrowed, 4);
    file.Seek(0, SEEK_END);
    EXPECT_EQ(file.Write("ef", 1, 2), 2u);
    EXPECT_EQ(std::memcmp(borrowed, "abcd", 4), 0);
    uint8_t *owned = file.GetBuffer(true);
    EXPECT_NE(owned, borrowed);
    EXPECT_EQ(std::memcmp(owned, "abcdef", 6), 0);
    std::free(owned);
}

// Guards the real format table: an unannounced file is tried as BMP, JPEG, ICO, GIF, PNG, TIFF, MNG, TGA,
// PCX, WBMP, WMF, the JPEG 2000 family, SKA and camera raw, in that order, whichever of them exist.
TEST(ImageFormatTable, DetectionOrder)
{
    const uint32_t order[] = {ImageFormatBmp, ImageFormatJpg,  ImageFormatIco,  ImageFormatGif, ImageFormatPng,
                              ImageFormatTif, ImageFormatMng,  ImageFormatTga,  ImageFormatPcx, ImageFormatWbmp,
                              ImageFormatWmf, ImageFormatJp2,  ImageFormatSka,  ImageFormatRaw};
    auto rank = [&](uint32_t id) {
        return int(std::find(std::begin(order), std::end(order), id) - std::begin(order));
    };
    int previous = -1;
    std::vector<uint32_t> ids;
    for (const ImageCodec &codec : ImageCodecs()) {
        ids.push_back(codec.firstId);
        ASSERT_LT(rank(codec.firstId), int(std::size(order))) << codec.firstId;
        EXPECT_GT(rank(codec.firstId), previous) << codec.firstId;
        previous = rank(codec.firstId);
        EXPECT_EQ(FindImageCodec(codec.firstId), &codec);
    }
    // The formats built so far, each found by its own id.
    for (uint32_t id : {ImageFormatBmp, ImageFormatJpg, ImageFormatIco, ImageFormatPng})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
}

// Guards a picture loaded into an image that held another: the transparent colour and the resolution
// of the earlier picture must not carry over into a file that states neither (here an icon after a
// 300-dpi PNG with a transparent entry), while the caller's requests still reach the decoder.
TEST(ImageDecode, NothingOfTheEarlierPictureCarriesOver)
{
    CxImage palette(4, 4, 8);
    palette.SetStdPalette();
    palette.SetTransIndex(5);
    palette.SetHorizontalDpi(300);
    palette.SetVerticalDpi(300);
    const QByteArray png = codectest::EncodeTo(palette, ImageFormatPng);
    CxImage plain(4, 4, 24);
    const QByteArray ico = codectest::EncodeTo(plain, ImageFormatIco);

    for (uint32_t id : {ImageFormatNone, ImageFormatIco}) {
        CxImage image;
        ASSERT_TRUE(codectest::DecodeFrom(image, png, ImageFormatPng));
        ASSERT_TRUE(image.IsTransparent());
        ASSERT_EQ(image.GetHorizontalDpi(), 300);
        image.SetEscape(-1); // size only: the request reaches the decoder
        ASSERT_TRUE(codectest::DecodeFrom(image, ico, id));
        EXPECT_FALSE(image.IsValid());
        image.SetEscape(0);
        ASSERT_TRUE(codectest::DecodeFrom(image, ico, id)) << id;
        EXPECT_EQ(image.GetFormatId(), unsigned(ImageFormatIco));
        EXPECT_FALSE(image.IsTransparent()) << id;
        EXPECT_EQ(image.GetHorizontalDpi(), 96) << id;
        EXPECT_EQ(image.GetVerticalDpi(), 96) << id;
    }
}
