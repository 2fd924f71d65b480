/*
 * Reads and writes icon files made of a 6-byte header, a directory of 16-byte entries and one
 * picture per entry. Decode checks the header, loads the directory and picks entry m_info.frame.
 * It then checks for the PNG signature at that entry's offset to hand the picture to the PNG
 * reader or to DecodeDib. DecodeDib reads a 40-byte bitmap header, the palette and the colour
 * rows, then the 1-bit AND mask, which ApplyAndMask turns into a transparent index, colour or
 * alpha channel. Encode writes a file with one entry: a bitmap with its mask, or, for sides over
 * 255, a PNG written by EncodePng after the directory bytes Encode has already built.
 */
#include "image/xImageICO.h"

#include "image/LittleEndian.h"
#include "image/xFile.h"
#include "image/xImagePNG.h"
#include "image/xMemFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr size_t kIcoHeaderSize = 6;
constexpr size_t kEntrySize = 16;
constexpr uint32_t kImageOffset = kIcoHeaderSize + kEntrySize; // the one picture written follows the directory
constexpr uint32_t kInfoHeaderSize = 40;
const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Mirrors one 16-byte directory record field by field; ParseEntry fills it from the little-endian
// bytes at offsets 0 to 15.
struct IconEntry
{
    uint8_t width, height, colorCount, reserved;
    uint16_t planes, bitCount;
    uint32_t bytesInRes, imageOffset;
};

IconEntry ParseEntry(const uint8_t *p)
{
    return IconEntry{p[0], p[1], p[2], p[3], Le16(p + 4), Le16(p + 6), Le32(p + 8), Le32(p + 12)};
}

// A directory byte of 0 stands for 256 pixels.
int32_t EntrySize(uint8_t b)
{
    return b ? b : 256;
}

// Reads bit x of mask row y, most significant bit first: x = 10 reads byte 1 of the row shifted
// right by 7 - 2 = 5.
bool MaskBit(const uint8_t *mask, uint32_t maskStride, int32_t x, int32_t y)
{
    return (mask[size_t(y) * maskStride + size_t(x) / 8] >> (7 - x % 8)) & 1;
}

// Compares only the three colour bytes, so a difference in rgbReserved never makes two pixels
// differ.
bool SameColour(RGBQUAD a, RGBQUAD b)
{
    return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed;
}

} // namespace

bool CxImageICO::Decode(CxFile *file)
{
    if (!file)
        return false;
    // Directory offsets count from the icon's first byte, so the start is kept for an icon that
    // does not begin at position 0.
    const int64_t start = file->Tell();
    uint8_t head[kIcoHeaderSize];
    if (file->Read(head, kIcoHeaderSize, 1) != 1)
        return false;
    const uint16_t type = Le16(head + 2);
    const uint16_t count = Le16(head + 4);
    // The first word must be 0 and the type must be 1 (icon) or 2 (cursor).
    if (Le16(head) != 0 || (type != 1 && type != 2))
        return false;
    // Recorded before the frame check, so the count is kept even when the requested frame is out
    // of range and decoding fails.
    m_info.frameCount = count;

    std::vector<uint8_t> directory(size_t(count) * kEntrySize);
    // With count 0 nothing is read, and the frame check below then rejects every frame because 0
    // >= 0.
    if (count && file->Read(directory.data(), kEntrySize, count) != count)
        return false;
    const int32_t frame = m_info.frame;
    if (frame < 0 || frame >= int32_t(count))
        return false;
    const IconEntry entry = ParseEntry(directory.data() + size_t(frame) * kEntrySize);

    // The picture is a PNG stream when it says so itself: directory bytes of 0 also describe a
    // 256-pixel DIB.
    uint8_t signature[8] = {};
    if (!file->Seek(start + int64_t(entry.imageOffset), SEEK_SET))
        return false;
    // A short read leaves isPng false; the second Seek rewinds so that either decoder starts at
    // the picture's first byte.
    const bool isPng = file->Read(signature, 1, 8) == 8 && std::memcmp(signature, kPngSignature, 8) == 0;
    file->Seek(start + int64_t(entry.imageOffset), SEEK_SET);

    if (isPng) {
        CxImagePNG png;
        png.CopyAttributes(*this);
        if (!png.Decode(file)) {
            SetErrorText(png.GetErrorText());
            return false;
        }
        TakeOver(png);
        // Set again after TakeOver so the result reports the icon's frame count and format rather
        // than the PNG reader's.
        m_info.frameCount = count;
        m_info.formatId = ImageFormatIco;
        return true;
    }

    return DecodeDib(file, entry.width, entry.height);
}

bool CxImageICO::DecodeDib(CxFile *file, uint8_t entryWidth, uint8_t entryHeight)
{
    // The bitmap's own header says how its rows are laid out: a directory entry that disagrees (a
    // height that counts the mask rows too, a byte of 0 for a small picture) must not reshape it.
    const int64_t dibAt = file->Tell();
    uint8_t raw[kInfoHeaderSize];
    const bool haveHeader = file->Read(raw, kInfoHeaderSize, 1) == 1;
    const int32_t width = haveHeader ? int32_t(Le32(raw + 4)) : 0;
    // The stored height counts the colour rows and the mask rows, so 64 means a 32-row picture; a
    // negative stored height halves to a value that the full decode rejects.
    const int32_t height = haveHeader ? int32_t(Le32(raw + 8)) / 2 : 0;

    // An escape of -1 asks only for the size: when the header is missing or unusable, the
    // directory bytes are used instead, with 0 read as 256.
    if (GetEscape() == -1) {
        const bool sane = width > 0 && height > 0;
        m_header.biWidth = sane ? width : EntrySize(entryWidth);
        m_header.biHeight = sane ? height : EntrySize(entryHeight);
        m_info.formatId = ImageFormatIco;
        return true;
    }
    if (!haveHeader || width <= 0 || height <= 0)
        return false;

    const uint16_t bitCount = Le16(raw + 14);
    const uint32_t colorsUsed = Le32(raw + 32);
    switch (bitCount) {
    case 1: case 4: case 8: case 24: case 32: break;
    default: return false;
    }
    // More palette entries than a byte can index cannot be right; fewer than the depth allows are read
    // as listed, and at most the picture's own palette is kept.
    if (colorsUsed > 256)
        return false;
    // For example, 4 bits with colorsUsed 0 gives 16 entries, and colorsUsed 5 gives 5; depths
    // above 8 have no palette.
    const uint32_t paletteCount = bitCount <= 8 ? (colorsUsed ? colorsUsed : 1u << bitCount) : 0;
    // Rows are padded to 4 bytes: width 10 at 4 bits gives (40 + 31) / 32 = 2 words, or 8 bytes.
    const uint64_t stride = ((uint64_t(width) * bitCount + 31) / 32) * 4;
    const uint64_t pixelBytes = bitCount == 32 ? uint64_t(width) * uint64_t(height) * 4 : stride * uint64_t(height);
    // The palette and the colour pixels must be there before anything is made for them; the mask
    // that follows them may be missing.
    const uint64_t available = uint64_t(std::max<int64_t>(file->Size() - dibAt, 0));
    // Computed in 64 bits, so a huge width or height cannot wrap around and pass this check.
    if (available < kInfoHeaderSize + 4 * uint64_t(paletteCount) + pixelBytes)
        return false;
    if (!Create(uint32_t(width), uint32_t(height), bitCount, ImageFormatIco))
        return false;

    if (GetPalette()) {
        RGBQUAD entries[256] = {};
        // The entries start zeroed, and paletteCount is at most 256, so the read fits the array.
        file->Read(entries, 4, paletteCount);
        // The image's palette has GetNumColors entries, so a colorsUsed larger than the depth
        // allows is cut down to that size.
        SetPalette(entries, std::min(paletteCount, GetNumColors()));
    }

    bool alphaFromPixels = false;
    if (bitCount != 32) {
        // A single read fills all rows in stored order, padding included, relying on GetRowStride
        // matching the 4-byte padding of the file.
        file->Read(GetRowPointer(0), GetRowStride(), uint32_t(height));
    } else {
        const size_t pixels = size_t(width) * size_t(height);
        // The buffer is zero-filled, so a short read leaves the missing pixels black with alpha 0.
        std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[pixels * 4]());
        if (!buffer || !AlphaCreate())
            return false;
        file->Read(buffer.get(), 4, pixels);
        uint8_t *alpha = AlphaGetPointer();
        for (int32_t y = 0; y < height; ++y) {
            uint8_t *row = GetRowPointer(uint32_t(y));
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t *p = buffer.get() + (size_t(y) * size_t(width) + size_t(x)) * 4;
                row[x * 3] = p[0];
                row[x * 3 + 1] = p[1];
                row[x * 3 + 2] = p[2];
                alpha[size_t(y) * size_t(width) + size_t(x)] = p[3];
                alphaFromPixels = alphaFromPixels || p[3];
            }
        }
        // Icons from before alpha leave the fourth byte 0 and let the mask decide.
        if (!alphaFromPixels)
            AlphaDelete();
    }
    // A 32-bit icon with alpha carries its transparency there; its mask is for programs that cannot
    // read alpha and must neither hide nor invert anything here.
    if (alphaFromPixels)
        return true;

    // One bit per pixel, padded to 4 bytes: a width of 20 needs 3 bytes, rounded up to 4.
    const uint32_t maskStride = ((uint32_t(width) + 31) / 32) * 4;
    std::vector<uint8_t> mask(size_t(maskStride) * size_t(height));
    if (file->Read(mask.data(), 1, mask.size()) != mask.size())
        return true; // no mask: the picture stands as read
    ApplyAndMask(mask.data(), maskStride);
    return true;
}

void CxImageICO::ApplyAndMask(const uint8_t *mask, uint32_t maskStride)
{
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    const size_t maskSize = size_t(maskStride) * size_t(height);

    // When every mask byte, padding included, is 0xFF, index 0 becomes transparent, Negative
    // inverts the colours, and no alpha is built.
    if (std::all_of(mask, mask + maskSize, [](uint8_t b) { return b == 0xFF; })) {
        SetTransIndex(0);
        Negative();
        return;
    }

    // Alpha left over from the 32-bit path is kept; alpha made here is deleted again if no bit
    // turns out to be set.
    const bool createdHere = !AlphaIsValid();
    if (createdHere && !AlphaCreate())
        return;
    bool anyMasked = false, oneColour = true;
    RGBQUAD firstColour{};
    int32_t firstIndex = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (!MaskBit(mask, maskStride, x, y))
                continue;
            AlphaSetPixel(x, y, 0);
            const RGBQUAD colour = BlindGetPixelColor(x, y, false);
            if (!anyMasked) {
                firstColour = colour;
                firstIndex = GetPixelIndex(x, y);
                anyMasked = true;
            } else if (!SameColour(colour, firstColour)) {
                oneColour = false;
            }
        }
    }
    if (!anyMasked) {
        if (createdHere)
            AlphaDelete();
        return;
    }

    // If every masked pixel has one colour, that colour and its index mark transparency and the
    // alpha plane is dropped.
    if (oneColour) {
        SetTransColor(firstColour);
        SetTransIndex(firstIndex);
        AlphaDelete();
    }
    // For palette pictures, the highest index that no pixel uses is given to every masked pixel
    // and made transparent. For example, a 4-bit picture that uses indices 0 to 13 gets 15. If
    // every index is in use, the alpha stays unless the step above removed it.
    if (GetBpp() <= 8) {
        std::vector<bool> used(GetNumColors(), false);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                used[BlindGetPixelIndex(x, y)] = true;
        for (int32_t i = int32_t(GetNumColors()) - 1; i >= 0; --i) {
            if (used[size_t(i)])
                continue;
            for (int32_t y = 0; y < height; ++y)
                for (int32_t x = 0; x < width; ++x)
                    if (MaskBit(mask, maskStride, x, y))
                        BlindSetPixelIndex(x, y, uint8_t(i));
            SetTransIndex(i);
            AlphaDelete();
            break;
        }
    }
}

bool CxImageICO::Encode(CxFile *file)
{
    if (!EncodeSafeCheck(file))
        return false;
    // A depth of 8 bits or fewer needs a palette to write.
    if (GetBpp() <= 8 && !GetPalette())
        return false;

    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    const uint32_t maskStride = ((uint32_t(width) + 31) / 32) * 4;
    const uint32_t maskSize = maskStride * uint32_t(height);
    // Only true-colour pictures with alpha are written at 32 bits; palette pictures keep their
    // depth and show transparency through the mask alone.
    const bool asRgba = !GetPalette() && AlphaIsValid();
    const uint16_t bitCount = asRgba ? 32 : GetBpp();
    const uint32_t imageSize = asRgba ? 4 * uint32_t(width) * uint32_t(height) : GetRowStride() * uint32_t(height);
    const uint32_t colors = GetNumColors();

    std::vector<uint8_t> out;
    // Reserved 0, type 1 (icon), one entry.
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, 1);

    // Sizes the directory's bytes cannot hold are written as 0 and the picture as PNG.
    const bool asPng = width > 255 || height > 255;
    out.push_back(uint8_t(asPng ? 0 : width));
    out.push_back(uint8_t(asPng ? 0 : height));
    // A full 256-colour palette is written as 0, since the byte cannot hold 256.
    out.push_back(uint8_t(colors == 256 ? 0 : colors));
    out.push_back(0);
    Put16(out, 0);
    Put16(out, bitCount);
    // Passes the 6 header bytes and the first 8 entry bytes; EncodePng adds the size and offset
    // once it knows the PNG's length.
    if (asPng)
        return EncodePng(file, out.data(), out.size());
    // The resource size covers the bitmap header, the palette, the pixels and the mask.
    Put32(out, kInfoHeaderSize + 4 * colors + imageSize + maskSize);
    Put32(out, kImageOffset);

    Put32(out, kInfoHeaderSize);
    Put32(out, uint32_t(width));
    // Doubled to count the mask rows, matching the halving in DecodeDib.
    Put32(out, 2 * uint32_t(height));
    Put16(out, 1);
    Put16(out, bitCount);
    Put32(out, 0);
    Put32(out, imageSize);
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);

    const RGBQUAD *palette = GetPalette();
    for (uint32_t i = 0; i < colors; ++i) {
        // The transparent palette entry is written as all zeros.
        const bool hidden = IsTransparent() && int32_t(i) == GetTransIndex();
        const RGBQUAD c = hidden ? RGBQUAD{0, 0, 0, 0} : palette[i];
        out.insert(out.end(), {c.rgbBlue, c.rgbGreen, c.rgbRed, c.rgbReserved});
    }

    if (asRgba) {
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t *row = GetRowPointer(uint32_t(y));
            for (int32_t x = 0; x < width; ++x)
                out.insert(out.end(), {row[x * 3], row[x * 3 + 1], row[x * 3 + 2], AlphaGet(x, y)});
        }
    } else {
        const uint8_t *rows = GetRowPointer(0);
        out.insert(out.end(), rows, rows + size_t(GetRowStride()) * size_t(height));
    }

    // Zero-filled, so unmasked pixels and the padding bits stay 0.
    std::unique_ptr<uint8_t[]> mask(new (std::nothrow) uint8_t[maskSize]());
    if (!mask)
        return false;
    const bool alphaPalette = AlphaPaletteIsValid();
    const RGBQUAD transColour = GetTransColor();
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            bool masked = false;
            // A pixel is masked when its alpha is 0, when its palette entry has rgbReserved 0, or
            // when it matches the transparent colour, checked in that order.
            if (AlphaIsValid())
                masked = AlphaGet(x, y) == 0;
            if (!masked && alphaPalette)
                masked = GetPaletteColor(BlindGetPixelIndex(x, y)).rgbReserved == 0;
            if (!masked && IsTransparent())
                masked = SameColour(BlindGetPixelColor(x, y, false), transColour);
            if (masked)
                mask[size_t(y) * maskStride + size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
        }
    }
    out.insert(out.end(), mask.get(), mask.get() + maskSize);
    return file->Write(out.data(), 1, out.size()) == out.size();
}

bool CxImageICO::EncodePng(CxFile *file, const uint8_t *directoryHead, size_t headSize)
{
    CxImagePNG png;
    png.MakeAlias(this);
    CxMemFile memory;
    memory.Open();
    // Encoded into memory first, because the directory's size field must come before the PNG
    // bytes.
    if (!png.Encode(&memory)) {
        SetErrorText(png.GetErrorText());
        return false;
    }
    const size_t length = size_t(memory.Size());
    std::vector<uint8_t> out(directoryHead, directoryHead + headSize);
    Put32(out, uint32_t(length));
    // The picture follows straight after the single directory entry, at byte 22.
    Put32(out, kImageOffset);
    const uint8_t *bytes = memory.GetBuffer(false);
    out.insert(out.end(), bytes, bytes + length);
    return file->Write(out.data(), 1, out.size()) == out.size();
}
