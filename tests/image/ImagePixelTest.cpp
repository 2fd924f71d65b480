/*
 * Tests for CxImage pixel storage: packed indices at each depth, reads and writes outside the
 * picture, palettes and nearest-colour search, transparency, the alpha and selection planes, the
 * top-down row cursor and the red and blue exchange. Each test builds its own small images, so no
 * state passes between tests. Most checks read raw bytes through GetRowPointer, so each expected
 * value follows from the packed row layout. Row 0 is the bottom row: the cursor's top row of a
 * three-row image is row 2.
 */
#include "image/ImageRowCursor.h"
#include "image/SwapRedBlue.h"
#include "image/xImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

// Guards the bit and nibble packing that every codec writes and the display adapter reads.
TEST(ImagePixels, IndexPackingPerDepth)
{
    // Ten 1-bit pixels need two bytes a row. Pixel 0 is the highest bit of byte 0 (0x80), and
    // pixel 9 is the second bit of byte 1 (0x40).
    CxImage one(10, 2, 1);
    one.SetPixelIndex(0, 1, 1);
    one.SetPixelIndex(9, 1, 1);
    EXPECT_EQ(one.GetRowPointer(1)[0], 0x80);
    EXPECT_EQ(one.GetRowPointer(1)[1], 0x40);
    // Writing 0 clears only that pixel's bit, so byte 0 drops back to 0x00.
    one.SetPixelIndex(0, 1, 0);
    EXPECT_EQ(one.GetRowPointer(1)[0], 0x00);

    // At four bits the first pixel of a byte takes the high nibble. 0xA and 5 make 0xA5, and the
    // third pixel opens byte 1 as 0x30.
    CxImage four(3, 1, 4);
    four.SetPixelIndex(0, 0, 0xA);
    four.SetPixelIndex(1, 0, 0x15); // only the low nibble counts
    four.SetPixelIndex(2, 0, 0x3);
    EXPECT_EQ(four.GetRowPointer(0)[0], 0xA5);
    EXPECT_EQ(four.GetRowPointer(0)[1], 0x30);
    EXPECT_EQ(four.GetPixelIndex(1, 0), 5);

    // A 24-bit pixel is stored blue, green, red, so RGB(10, 20, 30) puts blue 30 in p[0] and red
    // 10 in p[2].
    CxImage rgb(2, 2, 24);
    rgb.SetPixelColor(1, 1, RGB(10, 20, 30));
    const uint8_t *p = rgb.GetPixelPointer(1, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 30);
    EXPECT_EQ(p[2], 10);
    // GetPixelPointer gives null for packed depths, and GetPixelIndex gives 0 for an image without
    // a palette.
    EXPECT_EQ(four.GetPixelPointer(0, 0), nullptr);
    EXPECT_EQ(rgb.GetPixelIndex(1, 1), 0);
}

// Guards the out-of-image rules that the samplers and codecs depend on.
TEST(ImagePixels, OutsideReads)
{
    // Outside the picture a 24-bit image returns the pixel at (0, 0). Once it is transparent it
    // returns the transparent colour, with its reserved byte forced to 0.
    CxImage rgb(3, 3, 24);
    rgb.SetPixelColor(0, 0, RGBQUAD{1, 2, 3, 0});
    EXPECT_EQ(rgb.GetPixelColor(-1, 5), (RGBQUAD{1, 2, 3, 0}));
    rgb.SetTransIndex(0);
    rgb.SetTransColor(RGBQUAD{9, 8, 7, 99});
    EXPECT_EQ(rgb.GetPixelColor(3, 0), (RGBQUAD{9, 8, 7, 0}));

    // A palette image read outside gives the index at (0, 0) until a transparent index is set,
    // then that index (4), whose entry gives red 40.
    CxImage pal(3, 3, 8);
    pal.SetPaletteColor(4, 40, 41, 42);
    pal.SetPaletteColor(6, 60, 61, 62);
    pal.SetPixelIndex(0, 0, 6);
    EXPECT_EQ(pal.GetPixelIndex(7, 7), 6);
    pal.SetTransIndex(4);
    EXPECT_EQ(pal.GetPixelIndex(7, 7), 4);
    EXPECT_EQ(pal.GetPixelColor(-1, 0).rgbRed, 40);

    // The third argument decides whether rgbReserved carries the alpha value or stays 0.
    pal.AlphaCreate();
    pal.AlphaSetPixel(0, 0, 77);
    EXPECT_EQ(pal.GetPixelColor(0, 0, true).rgbReserved, 77);
    EXPECT_EQ(pal.GetPixelColor(0, 0, false).rgbReserved, 0);
    // Blue 62, green 61, red 60 is exactly entry 6, so the nearest-index search stores 6; the true
    // argument writes alpha 33 as well.
    pal.SetPixelColor(1, 1, RGBQUAD{62, 61, 60, 33}, true);
    EXPECT_EQ(pal.GetPixelIndex(1, 1), 6);
    EXPECT_EQ(pal.AlphaGet(1, 1), 33);
    // Alpha reads outside the plane give 0, and the pointer is null.
    EXPECT_EQ(pal.AlphaGet(3, 3), 0);
    EXPECT_EQ(pal.AlphaGetPointer(3, 3), nullptr);

    CxImage empty;
    EXPECT_EQ(empty.GetPixelIndex(0, 0), 0);
    empty.SetPixelColor(0, 0, RGB(1, 2, 3)); // ignored, no crash
}

// Guards the standard palette that metafile pictures are reduced to before they are saved.
TEST(ImagePalette, StandardPalettes)
{
    CxImage eight(1, 1, 8);
    eight.SetStdPalette();
    // Each entry is folded in as 0xRRGGBB into sum * 31 + colour, so a change in any one of the
    // 256 entries changes the pinned total.
    uint32_t sum = 0;
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD c = eight.GetPaletteColor(uint8_t(i));
        sum = sum * 31 + (uint32_t(c.rgbRed) << 16 | uint32_t(c.rgbGreen) << 8 | c.rgbBlue);
        EXPECT_EQ(c.rgbReserved, 0);
    }
    EXPECT_EQ(sum, 0x3722863Du);
    struct Spot { uint8_t index, r, g, b; };
    const Spot spots[] = {{0, 0, 0, 0},          {8, 0xC0, 0xDC, 0xC0}, {40, 0xFE, 0, 0},
                          {226, 0xF2, 0xF2, 0xF2}, {245, 0x0E, 0x0E, 0x0E}, {249, 0xFF, 0, 0},
                          {255, 0xFF, 0xFF, 0xFF}};
    for (const Spot &s : spots) {
        uint8_t r, g, b;
        ASSERT_TRUE(eight.GetPaletteColor(s.index, &r, &g, &b));
        EXPECT_EQ(r, s.r) << int(s.index);
        EXPECT_EQ(g, s.g) << int(s.index);
        EXPECT_EQ(b, s.b) << int(s.index);
    }

    // The 4-bit standard palette has 16 entries. Index 16 makes the pointer form return false and
    // the RGBQUAD form return all zeros.
    CxImage four(1, 1, 4);
    four.SetStdPalette();
    EXPECT_EQ(four.GetPaletteColor(7), (RGBQUAD{0xC0, 0xC0, 0xC0, 0}));
    EXPECT_EQ(four.GetPaletteColor(9), (RGBQUAD{0, 0, 0xFF, 0}));
    uint8_t r;
    EXPECT_FALSE(four.GetPaletteColor(16, &r, &r, &r)); // beyond the entries
    EXPECT_EQ(four.GetPaletteColor(16), (RGBQUAD{0, 0, 0, 0}));
}

TEST(ImagePalette, GreyPalettesAndTheGreyTest)
{
    // The 16-step ramp rises by 17, so entry 15 is 255.
    CxImage four(1, 1, 4);
    four.SetGrayPalette();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(four.GetPaletteColor(uint8_t(i)).rgbGreen, 17 * i);
    EXPECT_FALSE(four.IsGrayScale());
    CxImage one(1, 1, 1);
    one.SetGrayPalette();
    EXPECT_EQ(one.GetPaletteColor(1).rgbRed, 255);
    EXPECT_FALSE(one.IsGrayScale()); // black and white is not the identity ramp
    // Of the images checked, only the 8-bit ramp counts as greyscale.
    CxImage eight(1, 1, 8);
    eight.SetGrayPalette();
    EXPECT_TRUE(eight.IsGrayScale());
    EXPECT_FALSE(CxImage(1, 1, 24).IsGrayScale());
}

// Guards the nearest-colour search: tie order, exact matches, the cache, and the important count that
// file headers may set above the palette size.
TEST(ImagePalette, NearestIndex)
{
    CxImage image(1, 1, 8);
    image.SetPaletteColor(3, 10, 0, 0);
    image.SetPaletteColor(4, 30, 0, 0);
    // The important count of 5 limits the search to entries 0 to 4. Red 20 lies 10 from entry 3
    // (red 10) and 10 from entry 4 (red 30); the tie goes to 3.
    image.SetClrImportant(5);
    EXPECT_EQ(image.GetNearestIndex(RGBQUAD{0, 0, 20, 0}), 3); // tie: the lower index
    image.SetPaletteColor(0, 1, 1, 1);
    EXPECT_EQ(image.GetNearestIndex(RGBQUAD{0, 0, 30, 0}), 4);
    // Entry 1 now matches red 30 exactly and comes before 4. The answer for the same query just
    // before must not be reused after a palette change.
    image.SetPaletteColor(1, 30, 0, 0); // same colour earlier: the cache must not hide it
    EXPECT_EQ(image.GetNearestIndex(RGBQUAD{0, 0, 30, 0}), 1);
    image.SetPaletteColor(2, 200, 0, 0);
    // With a count of 2 only entries 0 and 1 are searched, so red 200 lands on entry 1 (red 30)
    // rather than entry 2.
    image.SetClrImportant(2);
    EXPECT_EQ(image.GetNearestIndex(RGBQUAD{0, 0, 200, 0}), 1); // entries past the count are not searched

    CxImage one(1, 1, 1);
    one.SetStdPalette();
    // The count is clamped to the two entries of a 1-bit palette.
    one.SetClrImportant(256);
    EXPECT_EQ(one.GetClrImportant(), 2u);
    EXPECT_EQ(one.GetNearestIndex(RGBQUAD{250, 250, 250, 0}), 1);
    CxImage eight(1, 1, 8);
    eight.SetStdPalette();
    // A header value far above 256, written past the setter, must still limit the search to the
    // 256 entries. Pure red is entry 249, while entry 40 is only 0xFE.
    reinterpret_cast<BITMAPINFOHEADER *>(eight.GetDibBlock())->biClrImportant = 100000;
    EXPECT_EQ(eight.GetNearestIndex(RGBQUAD{0, 0, 255, 0}), 249);
}

TEST(ImagePalette, SettersAndSwaps)
{
    CxImage image(2, 1, 8);
    const uint8_t reds[3] = {1, 2, 3};
    // Given only one array, every channel of entry i takes reds[i], so entry 2 is grey 3.
    image.SetPalette(3, reds);
    EXPECT_EQ(image.GetPaletteColor(2), (RGBQUAD{3, 3, 3, 0}));
    const RgbColor triples[2] = {{5, 6, 7}, {8, 9, 10}};
    // A triple's first value lands in red and its third in blue, so {8, 9, 10} reads back as blue
    // 10, red 8.
    image.SetPalette(triples, 2);
    EXPECT_EQ(image.GetPaletteColor(1), (RGBQUAD{10, 9, 8, 0}));
    RGBQUAD many[300] = {};
    many[255] = RGBQUAD{1, 1, 1, 1};
    // An array longer than the palette is accepted. Entry 255's nonzero reserved byte makes the
    // palette alpha count as valid.
    image.SetPalette(many, 300);
    EXPECT_TRUE(image.AlphaPaletteIsValid());

    image.SetPaletteColor(1, 10, 20, 30);
    image.SetPixelIndex(0, 0, 1);
    image.SetPixelIndex(1, 0, 2);
    // SwapIndex exchanges both the pixels' indices and the two palette entries, so entry 2 now
    // holds red 10.
    image.SwapIndex(1, 2);
    EXPECT_EQ(image.GetPixelIndex(0, 0), 2);
    EXPECT_EQ(image.GetPixelIndex(1, 0), 1);
    EXPECT_EQ(image.GetPaletteColor(2).rgbRed, 10);
    // On a palette image the exchange works on the entries: red 10, blue 30 becomes red 30.
    image.SwapRedBlue();
    EXPECT_EQ(image.GetPaletteColor(2).rgbRed, 30);

    CxImage rgb(2, 1, 24);
    rgb.SetPixelColor(1, 0, RGB(1, 2, 3));
    rgb.SwapRedBlue();
    EXPECT_EQ(rgb.GetPixelColor(1, 0).rgbRed, 3);

    RGBQUAD sorted[3] = {{0, 0, 255, 0}, {0, 0, 0, 0}, {255, 255, 255, 0}};
    // The comparator orders black, then red, then white.
    std::qsort(sorted, 3, sizeof(RGBQUAD), CxImage::CompareColors);
    EXPECT_EQ(sorted[0].rgbRed, 0);
    EXPECT_EQ(sorted[1].rgbRed, 255);
    EXPECT_EQ(sorted[2].rgbBlue, 255);
}

TEST(ImagePixels, ClearAndLines)
{
    struct Case { uint32_t bpp; uint8_t value, byte; };
    // Clear repeats the value over the whole byte for the packed depths: 1 gives 0xFF, 3 gives
    // 0x33, and 0x13 keeps only its low nibble. The last byte of the stride shows the padding is
    // filled too.
    const Case cases[] = {{1, 1, 0xFF}, {1, 0, 0x00}, {4, 3, 0x33}, {4, 0x13, 0x33}, {8, 7, 7}, {24, 9, 9}};
    for (const Case &c : cases) {
        CxImage image(5, 2, c.bpp);
        image.Clear(c.value);
        EXPECT_EQ(image.GetRowPointer(1)[0], c.byte) << c.bpp;
        EXPECT_EQ(image.GetRowPointer(1)[image.GetRowStride() - 1], c.byte) << c.bpp;
    }

    CxImage canvas(5, 3, 24);
    // The arguments are start x, end x, start y, end y, so this runs from (0, 0) to (3, 1) and
    // sets exactly four pixels.
    canvas.DrawLine(0, 3, 0, 1, RGB(255, 0, 0));
    int set = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            set += canvas.GetPixelColor(x, y).rgbRed == 255;
    EXPECT_EQ(set, 4);
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 1}, {3, 1}})
        EXPECT_EQ(canvas.GetPixelColor(x, y).rgbRed, 255) << x << "," << y;

    CxImage steep(3, 5, 24);
    // A vertical line in column 2 from y 6 to y -3 paints only rows 0 to 4.
    steep.DrawLine(2, 2, 6, -3, RGBQUAD{0, 200, 0, 9}); // partly outside: the inside points only
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(steep.GetPixelColor(2, y).rgbGreen, 200);
}

TEST(ImageTransparency, IndexAndColourRules)
{
    CxImage eight(1, 1, 8);
    // On a palette image an index of 300 ends as 0, while -1 turns transparency off.
    eight.SetTransIndex(300);
    EXPECT_EQ(eight.GetTransIndex(), 0);
    eight.SetTransIndex(-1);
    EXPECT_FALSE(eight.IsTransparent());
    eight.SetPaletteColor(12, 1, 2, 3, 4);
    eight.SetTransIndex(12);
    // The transparent colour is the palette entry itself, reserved byte 4 included.
    EXPECT_EQ(eight.GetTransColor(), (RGBQUAD{3, 2, 1, 4}));

    CxImage rgb(1, 1, 24);
    // On a 24-bit image a negative index is kept as given, and any other value becomes 0.
    rgb.SetTransIndex(-5);
    EXPECT_EQ(rgb.GetTransIndex(), -5);
    rgb.SetTransIndex(7);
    EXPECT_EQ(rgb.GetTransIndex(), 0);
    rgb.SetTransColor(RGBQUAD{1, 2, 3, 4});
    EXPECT_EQ(rgb.GetTransColor(), (RGBQUAD{1, 2, 3, 0}));
}

// Guards the alpha plane built from a grey mask: a mask that does not fit must change nothing.
TEST(ImageAlpha, PlaneOperations)
{
    CxImage image(3, 2, 24);
    // Flipping fails while there is no plane. AlphaCreate then fills every value with 255.
    EXPECT_FALSE(image.AlphaFlip());
    ASSERT_TRUE(image.AlphaCreate());
    EXPECT_EQ(image.AlphaGet(2, 1), 255);
    image.AlphaSetPixel(0, 0, 10);
    image.AlphaSetPixel(2, 0, 30);
    image.AlphaInvert();
    // Inverting gives 255 - 10 = 245; the second call restores 10.
    EXPECT_EQ(image.AlphaGet(0, 0), 245);
    image.AlphaInvert();
    EXPECT_TRUE(image.AlphaMirror());
    // Mirroring moves (2, 0) to (0, 0). Flipping two rows then moves it to row 1.
    EXPECT_EQ(image.AlphaGet(0, 0), 30);
    EXPECT_TRUE(image.AlphaFlip());
    EXPECT_EQ(image.AlphaGet(0, 1), 30);

    CxImage wrongSize(3, 3, 8);
    wrongSize.SetGrayPalette();
    // The rejected mask leaves the existing plane as it was.
    EXPECT_FALSE(image.AlphaSetFromImage(wrongSize));
    EXPECT_EQ(image.AlphaGet(0, 1), 30);

    CxImage notGrey(3, 2, 8);
    // An 8-bit image whose palette was never set to the grey ramp is refused.
    EXPECT_FALSE(image.AlphaSetFromImage(notGrey));

    CxImage mask(3, 2, 8);
    mask.SetGrayPalette();
    mask.SetPixelIndex(1, 0, 128);
    CxImage fresh(3, 2, 24);
    // Each pixel's index byte becomes its alpha value: 128 where it was set and 0 elsewhere.
    ASSERT_TRUE(fresh.AlphaSetFromImage(mask));
    EXPECT_EQ(fresh.AlphaGet(1, 0), 128);
    EXPECT_EQ(fresh.AlphaGet(0, 0), 0);

    // A 4-bit "grey" palette passes the grey test but has no byte per pixel to copy.
    CxImage nibbles(3, 2, 4);
    for (int i = 0; i < 16; ++i)
        nibbles.SetPaletteColor(uint8_t(i), uint8_t(i), uint8_t(i), uint8_t(i));
    EXPECT_FALSE(fresh.AlphaSetFromImage(nibbles));

    CxImage copy(3, 2, 8);
    // Copying works across depths when the sizes match, and fails when they do not.
    EXPECT_TRUE(copy.AlphaCopy(fresh));
    EXPECT_EQ(copy.AlphaGet(1, 0), 128);
    EXPECT_FALSE(copy.AlphaCopy(wrongSize));
    copy.AlphaSet(5);
    EXPECT_EQ(copy.AlphaGet(2, 1), 5);
    copy.AlphaDelete();
    EXPECT_FALSE(copy.AlphaIsValid());
}

TEST(ImageSelection, MaskAndBox)
{
    CxImage image(4, 3, 24);
    ASSERT_TRUE(image.SelectionCreate());
    image.SelectionSet(1, 0, 255);
    image.SelectionSet(2, 1, 255);
    // The box is half open. Points at x 1 to 2 and y 0 to 1 give left 1, right 3, bottom 0, top 2.
    RECT box = image.GetSelectionBox();
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.right, 3);
    EXPECT_EQ(box.bottom, 0);
    EXPECT_EQ(box.top, 2);
    // Flipping three rows moves rows 0 and 1 to rows 2 and 1, so the box becomes 1 to 3.
    EXPECT_TRUE(image.SelectionFlip());
    box = image.GetSelectionBox();
    EXPECT_EQ(box.bottom, 1);
    EXPECT_EQ(box.top, 3);
    EXPECT_EQ(*image.SelectionGetPointer(1, 2), 255);
    // Mirroring four columns swaps x 1 and 2, so the box stays 1 to 3.
    EXPECT_TRUE(image.SelectionMirror());
    EXPECT_EQ(*image.SelectionGetPointer(2, 2), 255);
    EXPECT_EQ(image.GetSelectionBox().left, 1);
    EXPECT_EQ(image.GetSelectionBox().right, 3);

    CxImage other(4, 3, 8);
    EXPECT_TRUE(other.SelectionCopy(image));
    EXPECT_EQ(*other.SelectionGetPointer(2, 2), 255);
    other.SelectionDelete();
    EXPECT_FALSE(other.SelectionIsValid());
    // Without a selection the box's left is the width, 4.
    EXPECT_EQ(other.GetSelectionBox().left, 4);
}

TEST(ImageRowCursor, WalksTopDown)
{
    CxImage image(3, 3, 8);
    // Three 8-bit pixels make a 4-byte stride. The cursor starts at the top row, which is row 2.
    ImageRowCursor cursor(&image);
    ASSERT_EQ(cursor.ToTopRow(), image.GetRowPointer(2));
    const uint8_t row[5] = {1, 2, 3, 4, 5};
    // A length of -1 writes one whole stride, padding byte included.
    cursor.WriteRow(row, -1);
    EXPECT_EQ(image.GetPixelIndex(2, 2), 3);
    EXPECT_EQ(image.GetRowPointer(2)[3], 4); // a whole stride: 4 bytes
    // Each step moves one row down; at row 0 the call returns false and the cursor stays there.
    EXPECT_TRUE(cursor.PreviousRow());
    EXPECT_TRUE(cursor.PreviousRow());
    EXPECT_EQ(cursor.Row(), image.GetRowPointer(0));
    EXPECT_FALSE(cursor.PreviousRow());
    EXPECT_EQ(cursor.Row(), image.GetRowPointer(0));
    cursor.WriteRow(row, 100); // at most one stride
    EXPECT_EQ(image.GetRowPointer(1)[0], 0);
    uint8_t back[2] = {};
    // Reading back from row 0 returns the first bytes written there.
    cursor.ReadRow(back, 2);
    EXPECT_EQ(back[1], 2);
    // Only rows inside the picture: the row at the height would address past the block.
    EXPECT_EQ(cursor.SetRow(3), image.GetRowPointer(0));
    EXPECT_EQ(cursor.SetRow(1), image.GetRowPointer(1));
}

// Guards the red and blue exchange of three-byte rows, into another row and in place, around the widths
// where its wide steps of 32 pixels start and end; the bytes past the row stay as they were.
TEST(ImagePixels, RedAndBlueExchangedIntoAnotherRowOrInPlace)
{
    // The widths sit around the multiples of 32 where the wide steps start and end, plus empty and
    // one-pixel rows. Four spare bytes follow each row.
    for (size_t pixels : {0, 1, 2, 31, 32, 33, 63, 64, 65, 95, 97, 200}) {
        SCOPED_TRACE(pixels);
        std::vector<uint8_t> row(3 * pixels + 4), expected(row.size());
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = uint8_t(i * 7 + 3);
        expected = row;
        for (size_t x = 0; x < pixels; ++x)
            std::swap(expected[3 * x], expected[3 * x + 2]);

        // The output is prefilled with 0xEE, so any write past 3 * pixels shows.
        std::vector<uint8_t> out(row.size(), 0xEE);
        CorvPixels::SwapRedBlue(row.data(), out.data(), pixels);
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + std::ptrdiff_t(3 * pixels), expected.begin()));
        EXPECT_TRUE(std::all_of(out.begin() + std::ptrdiff_t(3 * pixels), out.end(), [](uint8_t b) { return b == 0xEE; }));

        // The in-place call is compared over the whole vector, so the four spare bytes must also
        // stay as they were.
        CorvPixels::SwapRedBlue(row.data(), row.data(), pixels);
        EXPECT_EQ(row, expected);
    }

    // A colour picture's rows exchanged in place, as the codecs call it: the row's pixels only.
    CxImage picture(33, 1, 24);
    // Blue holds x and red holds 200 + x, so after the exchange blue must read 200 + x. With 33
    // pixels the row has one wide step and one pixel over, and its stride of 100 bytes ends in a
    // padding byte.
    for (int x = 0; x < 33; ++x)
        picture.SetPixelColor(x, 0, RGBQUAD{uint8_t(x), uint8_t(100 + x), uint8_t(200 + x), 0});
    picture.SwapRedBlueInRow(picture.GetRowPointer(0), picture.GetRowStride());
    for (int x = 0; x < 33; ++x) {
        const RGBQUAD c = picture.GetPixelColor(x, 0);
        EXPECT_EQ(c.rgbBlue, uint8_t(200 + x));
        EXPECT_EQ(c.rgbRed, uint8_t(x));
    }
}
