/*
 * Reads and writes PNG pictures through a C glue reader and writer that run over a CxFile. Decode
 * reads the header, creates the picture at a held depth, and sets its resolution, palette and
 * transparency. ReadRows then reads each pass into rows stored bottom-up, with a separate alpha
 * plane, keeping only the first byte of any 16-bit sample. ReadsThrough repeats the same prepare
 * and row sequence into one scratch row, while IsPlainFile checks the chunks of an in-memory file
 * without inflating the pixel data. Encode picks a colour type and depth from the picture, moves a
 * transparent palette entry to index 0 until it returns, fills a write spec, and writes rows
 * top-down.
 */
#include "image/xImagePNG.h"

#include "image/GlueIo.h"
#include "image/png_glue.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <zlib.h>

namespace {

// Bits and values of the PNG colour-type byte: bit 2 marks colour samples and bit 4 an alpha
// sample, while 0, 2 and 3 are grey, RGB and palette.
constexpr int kColorMaskColor = 2;
constexpr int kColorMaskAlpha = 4;
constexpr int kColorTypeGray = 0;
constexpr int kColorTypeRgb = 2;
constexpr int kColorTypePalette = 3;

// These deleters let unique_ptr free the glue reader or writer on every early return.
struct ReaderDeleter
{
    void operator()(CorvPngReader *r) const { corv_png_reader_free(r); }
};
struct WriterDeleter
{
    void operator()(CorvPngWriter *w) const { corv_png_writer_free(w); }
};

// Channels by colour type; 0 for a type the format does not have.
int ChannelsOf(int colorType)
{
    switch (colorType) {
    case 0:
    case 3: return 1;
    case 4: return 2;
    case 2: return 3;
    case 6: return 4;
    default: return 0;
    }
}

// 254/10000 is 0.0254 metres per inch, rounded to the nearest whole number: 3780 pels per metre
// gives 96.012, so 96.
int32_t DpiFromMetres(uint32_t pelsPerMetre)
{
    return int32_t(std::floor(double(pelsPerMetre) * 254.0 / 10000.0 + 0.5));
}

// PNG stores chunk lengths, header fields and CRCs most significant byte first.
uint32_t BigEndian32(const uint8_t *p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Bit depths allowed with each colour type, up to 8 bits per sample.
bool PlainDepth(int colorType, int bitDepth)
{
    switch (colorType) {
    case 0:
    case 3: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    case 2:
    case 4:
    case 6: return bitDepth == 8;
    default: return false;
    }
}

// The channels a file's pixels are held in: its own, and an alpha plane for a 16-bit transparent colour
// (held at 8 bits it would take every value with the same high byte along, so those files get an alpha
// plane from a comparison at full depth).
int HeldChannels(const CorvPngHeader &header)
{
    const bool exactTrans = header.bitDepth == 16 && header.transCount > 0 &&
                            (header.colorType == kColorTypeGray || header.colorType == kColorTypeRgb);
    return ChannelsOf(header.colorType) + (exactTrans ? 1 : 0);
}

// The bits per pixel of the rows the pixels are held in.
uint32_t HeldBpp(const CorvPngHeader &header, int channels)
{
    // pixelDepth counts the file's own channels. One held channel keeps depths 1, 2, 4 and 8, and
    // 16-bit grey becomes 8. Two channels are held as 8-bit grey plus the alpha plane, three or
    // four as 24 bits. Example: 16-bit grey with tRNS holds 2 channels, so 8 bpp with alpha.
    const int pixelDepth = header.bitDepth * ChannelsOf(header.colorType);
    return channels == 1 ? uint32_t(std::min(pixelDepth, 8)) : channels == 2 ? 8u : 24u;
}

} // namespace

bool CxImagePNG::ReadsThrough(CxFile *file, uint32_t *width, uint32_t *height)
{
    if (!file)
        return false;
    CorvGlueIo io = GlueIoFor(file);
    std::unique_ptr<CorvPngReader, ReaderDeleter> reader(corv_png_reader_new(&io));
    CorvPngHeader header;
    if (!reader || !corv_png_read_info(reader.get(), &header))
        return false;
    const int fileChannels = ChannelsOf(header.colorType);
    if (!fileChannels || header.width == 0 || header.height == 0 || header.width > uint32_t(INT32_MAX) ||
        header.height > uint32_t(INT32_MAX))
        return false;
    // The rows Decode would hold them in, which it refuses past the memory limit.
    const int channels = HeldChannels(header);
    const uint32_t held = HeldBpp(header, channels);
    // The held depth is rounded up to a stored one (2 becomes 4), and each row is padded to 4
    // bytes. Example: width 10 at 24 bpp gives (240 + 31) / 32 * 4 = 32 bytes a row, which is then
    // multiplied by height.
    const uint64_t bpp = held <= 1 ? 1 : held <= 4 ? 4 : held <= 8 ? 8 : 24;
    if ((uint64_t(header.width) * bpp + 31) / 32 * 4 * header.height > kMaxMemory)
        return false;
    int passes = 1;
    size_t rowBytes = 0;
    // The flags ask for colour handling when the type has colour samples, and for tRNS to become
    // alpha when a channel was added. passes comes back as 7 for an interlaced file, which
    // ReadRows records as the codec option.
    if (!corv_png_read_prepare(reader.get(), (header.colorType & kColorMaskColor) ? 1 : 0,
                               channels != fileChannels ? 1 : 0, &passes, &rowBytes))
        return false;
    // Each row lands in the one buffer: only whether every one of them reads matters here.
    std::vector<uint8_t> row(rowBytes + 8, 0);
    // Reading height rows in every pass matches ReadRows. A truncated or corrupt file therefore
    // fails here just as it would in Decode.
    for (int pass = 0; pass < passes; ++pass)
        for (uint32_t y = 0; y < header.height; ++y)
            if (!corv_png_read_row(reader.get(), row.data()))
                return false;
    if (!corv_png_read_end(reader.get()))
        return false;
    if (width)
        *width = header.width;
    if (height)
        *height = header.height;
    return true;
}

bool CxImagePNG::IsPlainFile(const uint8_t *bytes, size_t size, uint32_t *width, uint32_t *height)
{
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Chunks that change nothing a viewer draws beyond what the decoder reads.
    static constexpr const char *kPlain[] = {"IHDR", "PLTE", "tRNS", "IDAT", "IEND", "bKGD",
                                             "pHYs", "tEXt", "zTXt", "iTXt", "tIME"};
    // Anything shorter than the 8-byte signature, or not starting with it, is refused.
    if (!bytes || size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0)
        return false;
    size_t at = sizeof kSignature;
    bool header = false, data = false;
    // Each chunk takes 12 bytes besides its body: length, type and CRC. Running out of room before
    // an IEND ends the loop and returns false.
    while (size - at >= 12) {
        const uint32_t length = BigEndian32(bytes + at);
        // The remaining-bytes bound keeps body + length + 4 inside the buffer. Example: size 100
        // with at 33 allows a length of at most 55.
        if (length > 0x7FFFFFFFu || length > size - at - 12)
            return false;
        const uint8_t *type = bytes + at + 4;
        const uint8_t *body = type + 4;
        // The CRC covers the type and the body but not the length field.
        if (BigEndian32(body + length) != uint32_t(crc32(crc32(0L, type, 4), body, uInt(length))))
            return false;
        const bool known = std::any_of(std::begin(kPlain), std::end(kPlain),
                                       [&](const char *name) { return std::memcmp(type, name, 4) == 0; });
        // header == isIHDR is true for a first chunk that is not IHDR and for a second IHDR. So
        // exactly one IHDR is accepted, and only as the first chunk.
        if (!known || header == (std::memcmp(type, "IHDR", 4) == 0))
            return false;
        if (!header) {
            // An IHDR whose length is not 13 yields w = 0 and is refused. In the body, byte 8 is
            // the depth, byte 9 the colour type, and bytes 10 to 12 the methods.
            const uint32_t w = length == 13 ? BigEndian32(body) : 0;
            const uint32_t h = length == 13 ? BigEndian32(body + 4) : 0;
            // Depth and colour type, then compression, filter and interlace methods.
            if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu || !PlainDepth(body[9], body[8]) ||
                body[10] != 0 || body[11] != 0 || body[12] > 1)
                return false;
            header = true;
            if (width)
                *width = w;
            if (height)
                *height = h;
        }
        // at is advanced before the IEND test, so at == size means IEND's CRC is the buffer's last
        // bytes.
        at += 12 + size_t(length);
        if (std::memcmp(type, "IDAT", 4) == 0)
            data = true;
        // IEND must be empty, come after at least one IDAT, and end the buffer; any trailing byte
        // makes the file not plain.
        if (std::memcmp(type, "IEND", 4) == 0)
            return data && length == 0 && at == size;
    }
    return false;
}

bool CxImagePNG::Decode(CxFile *file)
{
    if (!file)
        return false;
    CorvGlueIo io = GlueIoFor(file);
    std::unique_ptr<CorvPngReader, ReaderDeleter> reader(corv_png_reader_new(&io));
    if (!reader) {
        SetErrorText(io.error);
        return false;
    }
    CorvPngHeader header;
    if (!corv_png_read_info(reader.get(), &header)) {
        SetErrorText(io.error);
        return false;
    }

    // An escape value of -1 stops after the header. Only the size and format are recorded, and no
    // pixels are allocated.
    if (GetEscape() == -1) {
        m_header.biWidth = int32_t(header.width);
        m_header.biHeight = int32_t(header.height);
        m_info.formatId = ImageFormatPng;
        return true;
    }

    const int fileChannels = ChannelsOf(header.colorType);
    if (!fileChannels) {
        SetErrorText("unknown PNG color type");
        return false;
    }
    const int pixelDepth = header.bitDepth * fileChannels;
    // A 16-bit transparent colour names one exact value: those files get an alpha plane.
    const int channels = HeldChannels(header);
    const bool exactTrans = channels != fileChannels;
    const uint32_t bpp = HeldBpp(header, channels);
    // Sizes past INT32_MAX are refused because width and height are kept signed.
    if (header.width > uint32_t(INT32_MAX) || header.height > uint32_t(INT32_MAX) ||
        !Create(header.width, header.height, bpp, ImageFormatPng))
        return false;

    // Unit 0 (unit unknown) passes the ratio numbers through as dpi, clamped to INT32_MAX. Unit 1
    // is pels per metre and is converted. Without pHYs both are 0.
    if (header.hasPhys && header.physUnit == 0) {
        SetHorizontalDpi(int32_t(std::min<uint32_t>(header.physX, INT32_MAX)));
        SetVerticalDpi(int32_t(std::min<uint32_t>(header.physY, INT32_MAX)));
    } else if (header.hasPhys && header.physUnit == 1) {
        SetHorizontalDpi(DpiFromMetres(header.physX));
        SetVerticalDpi(DpiFromMetres(header.physY));
    } else {
        SetHorizontalDpi(0);
        SetVerticalDpi(0);
    }

    // ClrImportant records how many entries the PLTE had, so WrittenPaletteCount writes back the
    // same number.
    if (header.paletteCount > 0) {
        RgbColor triples[256];
        for (int i = 0; i < header.paletteCount; ++i)
            triples[i] = RgbColor{header.palette[i][0], header.palette[i][1], header.palette[i][2]};
        SetPalette(triples, uint32_t(header.paletteCount));
        SetClrImportant(uint32_t(header.paletteCount));
    } else if (pixelDepth == 2) {
        // Two-bit grey is held at four bits: its four levels take the first four entries.
        for (uint8_t i = 0; i < 4; ++i)
            SetPaletteColor(i, uint8_t(i * 85), uint8_t(i * 85), uint8_t(i * 85));
    } else {
        // Every other picture gets the grey ramp.
        SetGrayPalette();
    }

    // Files that got an alpha plane already carry their tRNS in it, so it is not also applied as
    // an index or colour.
    if (!exactTrans)
        SetTransparency(header);

    // Two- and four-channel rows are split into pixels and alpha, so the plane must exist before
    // any row is read.
    if ((channels == 2 || channels == 4) && !AlphaCreate()) {
        SetErrorText("can't allocate memory");
        return false;
    }
    if (GetEscape()) {
        SetErrorText("Cancelled");
        return false;
    }
    if (!ReadRows(reader.get(), header, channels, io.error))
        return false;
    if (!corv_png_read_end(reader.get())) {
        SetErrorText(io.error);
        return false;
    }
    return true;
}

void CxImagePNG::SetTransparency(const CorvPngHeader &header)
{
    if (!header.transCount)
        return;
    switch (header.colorType) {
    // (Palette) entries past the tRNS count are opaque (255).
    case kColorTypePalette:
        // One entry of alpha 0 is the transparent index; any other alpha is kept as it is stored.
        if (header.transCount == 1 && header.transAlpha[0] == 0) {
            SetTransIndex(0);
        } else if (RGBQUAD *palette = GetPalette()) {
            for (uint32_t i = 0; i < GetNumColors(); ++i)
                palette[i].rgbReserved = i < uint32_t(header.transCount) ? header.transAlpha[i] : 255;
            m_info.alphaPaletteEnabled = true;
        }
        break;
    case kColorTypeGray:
        // A grey value the depth cannot hold matches no pixel: PNG readers ignore it.
        if (header.transGray < (1u << header.bitDepth))
            SetTransIndex(int32_t(header.transGray));
        break;
    case kColorTypeRgb:
        // An 8-bit file cannot hold a sample above 255. Setting index 0 makes transIndex
        // non-negative, which Encode reads on an RGB picture as a cue to write the transparent
        // colour.
        if (header.transRed > 255 || header.transGreen > 255 || header.transBlue > 255)
            break;
        SetTransColor(RGBQUAD{uint8_t(header.transBlue), uint8_t(header.transGreen), uint8_t(header.transRed), 0});
        SetTransIndex(0);
        break;
    default:
        break;
    }
}

bool CxImagePNG::ReadRows(CorvPngReader *reader, const CorvPngHeader &header, int channels, const char *libraryError)
{
    int passes = 1;
    size_t rowBytes = 0;
    // This is the same condition Decode uses for exactTrans: tRNS is turned into an alpha sample.
    const bool transToAlpha = channels != ChannelsOf(header.colorType);
    if (!corv_png_read_prepare(reader, (header.colorType & kColorMaskColor) ? 1 : 0, transToAlpha ? 1 : 0, &passes,
                               &rowBytes)) {
        SetErrorText(libraryError);
        return false;
    }
    // The codec option records interlacing, so Encode writes the picture the same way.
    SetCodecOption(passes == 7 ? 1 : 0, ImageFormatPng);

    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    // step is bytes per pixel in the library row. Example: 16-bit RGBA gives a step of 8, with
    // samples at 0, 2 and 4 and alpha at 6.
    const size_t sample = header.bitDepth == 16 ? 2 : 1;
    const size_t step = size_t(channels) * sample;
    const bool hasAlpha = channels == 2 || channels == 4;
    // For 16-bit files rowCopy is the byte count after narrowing to one byte per sample. Otherwise
    // it is the library's row size.
    const size_t rowCopy = header.bitDepth == 16 ? size_t(width) * size_t(channels) : rowBytes;
    std::vector<uint8_t> buffer(rowBytes + 8, 0);
    std::vector<uint8_t> widened;
    uint8_t *row = buffer.data();

    for (int pass = 0; pass < passes; ++pass) {
        for (int32_t y = 0; y < height; ++y) {
            if (GetEscape()) {
                SetErrorText("Cancelled");
                return false;
            }
            // Rows are stored bottom-up, so file row y goes to image row height - 1 - y.
            const uint32_t imageRow = uint32_t(height - 1 - y);
            uint8_t *pixels = GetRowPointer(imageRow);
            uint8_t *alpha = hasAlpha ? AlphaGetPointer(0, int32_t(imageRow)) : nullptr;

            if (pass > 0) {
                // Adam7 passes fill in only their own pixels: put back what earlier passes delivered.
                if (hasAlpha) {
                    for (int32_t x = 0; x < width; ++x) {
                        uint8_t *p = row + size_t(x) * step;
                        if (channels == 2) {
                            p[0] = pixels[x];
                        } else {
                            p[0] = pixels[3 * x];
                            p[sample] = pixels[3 * x + 1];
                            p[2 * sample] = pixels[3 * x + 2];
                        }
                        p[(size_t(channels) - 1) * sample] = alpha[x];
                    }
                } else if (sample == 2) {
                    // Only the first byte of each 16-bit sample is put back; the second keeps
                    // whatever the buffer last held.
                    for (size_t i = 0; i < rowCopy; ++i)
                        row[2 * i] = pixels[i];
                } else {
                    std::memcpy(row, pixels, std::min<size_t>(GetRowStride(), rowBytes));
                }
            }

            if (!corv_png_read_row(reader, row)) {
                SetErrorText(libraryError);
                return false;
            }

            // Interleaved samples are split into pixel bytes and the alpha plane, taking the first
            // byte of each sample. Rows with alpha skip the copy below.
            if (hasAlpha) {
                for (int32_t x = 0; x < width; ++x) {
                    const uint8_t *p = row + size_t(x) * step;
                    if (channels == 2) {
                        pixels[x] = p[0];
                    } else {
                        pixels[3 * x] = p[0];
                        pixels[3 * x + 1] = p[sample];
                        pixels[3 * x + 2] = p[2 * sample];
                    }
                    alpha[x] = p[(size_t(channels) - 1) * sample];
                }
                continue;
            }
            // Narrowing in place works because i <= 2i: each read lies at or ahead of the write.
            // Example: A1 A2 B1 B2 becomes A1 B1.
            if (sample == 2) {
                for (size_t i = 0; i < rowCopy; ++i)
                    row[i] = row[2 * i];
            }
            // The copy is capped at the stride so a wider library row cannot overrun the pixel
            // row.
            std::memcpy(pixels, row, std::min<size_t>(GetRowStride(), rowCopy));

            // Two-bit pixels are spread to 4-bit nibbles only after the last pass, so earlier
            // passes copy back packed data. The copy is needed because pixel x reads byte x/4 but
            // writes byte x/2. Example: x = 4 reads bits 7-6 of byte 1 into the high nibble of
            // byte 2.
            if (header.pixelDepth == 2 && pass == passes - 1) {
                widened.assign(pixels, pixels + GetRowStride());
                for (int32_t x = 0; x < width; ++x) {
                    const uint8_t v = uint8_t((widened[size_t(x) / 4] >> (6 - 2 * (x % 4))) & 3);
                    uint8_t &target = pixels[x / 2];
                    target = (x & 1) ? uint8_t((target & 0xF0) | v) : uint8_t((target & 0x0F) | (v << 4));
                }
            }
        }
    }
    return true;
}

uint32_t CxImagePNG::WrittenPaletteCount() const
{
    // An important-colour count of 0 means every entry, and it is capped at the palette size.
    // Example: 256 entries with ClrImportant 16 gives 16.
    const uint32_t count = GetClrImportant() ? GetClrImportant() : GetNumColors();
    return std::min(count, GetNumColors());
}

bool CxImagePNG::NeedsTrueColour() const
{
    // Grey and true-colour pictures never need expanding.
    if (!GetPalette() || IsGrayScale())
        return false;
    if (AlphaIsValid())
        return true;
    // The pixel scan runs only when fewer entries are written than held.
    const uint32_t count = WrittenPaletteCount();
    if (count >= GetNumColors())
        return false;
    for (int32_t y = 0; y < GetHeight(); ++y)
        for (int32_t x = 0; x < GetWidth(); ++x)
            if (BlindGetPixelIndex(x, y) >= count)
                return true;
    return false;
}

bool CxImagePNG::Encode(CxFile *file)
{
    if (!EncodeSafeCheck(file))
        return false;

    CorvGlueIo io = GlueIoFor(file);
    std::unique_ptr<CorvPngWriter, WriterDeleter> writer(corv_png_writer_new(&io));
    if (!writer) {
        SetErrorText(io.error);
        return false;
    }

    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    // A colour palette cannot be written with an alpha plane beside it, nor with indices past the
    // entries written: such a picture is saved in true colour, as it is shown.
    const bool expand = NeedsTrueColour();
    // When expanding, alpha is written if the picture shows any transparency, taken per pixel as
    // shown. Otherwise only the alpha plane decides.
    const bool hasAlpha = expand ? HasTransparency() : AlphaIsValid();
    const bool gray = !expand && IsGrayScale();
    const bool palette = GetPalette() && !expand;
    // Examples: an 8-bit colour palette gives 1 channel, depth 8 and type 3; a 4-bit grey gives
    // depth 4 and type 0; 24 bits give 3 channels and type 2; 24 bits with alpha give 4 channels
    // and type 6.
    int channels = GetBpp() > 8 || expand ? 3 : 1;
    int bitDepth = expand ? 8 : GetBpp() / channels;
    int colorType = palette ? (gray ? 0 : 3) : 2;
    if (hasAlpha) {
        colorType |= kColorMaskAlpha;
        channels += 1;
        bitDepth = 8;
    }

    CorvPngWriteSpec spec{};
    spec.width = uint32_t(width);
    spec.height = uint32_t(height);
    spec.bitDepth = bitDepth;
    spec.colorType = colorType;
    spec.interlaced = GetCodecOption(ImageFormatPng) == 1 ? 1 : 0;
    spec.hasBackground = 1;
    spec.bkRed = spec.bkGreen = spec.bkBlue = 255;
    // The background defaults to white, with grey at the top level for the depth: 4 bits give 15.
    spec.bkGray = uint16_t((1u << std::min(bitDepth, 8)) - 1);
    // A transparent picture uses its transparent colour as background, and the grey index is
    // clamped to the top level.
    if (IsTransparent()) {
        const RGBQUAD tc = GetTransColor();
        spec.bkRed = tc.rgbRed;
        spec.bkGreen = tc.rgbGreen;
        spec.bkBlue = tc.rgbBlue;
        spec.bkGray = uint16_t(std::min<int32_t>(GetTransIndex(), int32_t(spec.bkGray)));
    }
    spec.physX = uint32_t(m_header.biXPelsPerMeter);
    spec.physY = uint32_t(m_header.biYPelsPerMeter);

    // A transparent palette entry goes first, so that a single tRNS entry covers it; the image is put
    // back as it was once the file is written, whatever happens on the way. An index past the entries
    // written is used by no pixel (pixels past them are saved in true colour): nothing is transparent.
    const int32_t transIndex = GetTransIndex();
    // Only an index within the written entries of a type-3 file counts. Types with the alpha bit
    // set never reach this branch.
    const bool paletteTrans =
        colorType == kColorTypePalette && transIndex >= 0 && uint32_t(transIndex) < WrittenPaletteCount();
    const bool swapped = paletteTrans && transIndex > 0;
    if (swapped)
        SwapIndex(0, uint8_t(transIndex));
    // The destructor swaps the entries back on every return path, including failures.
    struct SwapBack
    {
        CxImagePNG *image;
        bool active;
        uint8_t index;
        ~SwapBack()
        {
            if (active)
                image->SwapIndex(0, index);
        }
    } swapBack{this, swapped, uint8_t(transIndex)};

    // trans holds either the single zero entry or, below, the whole alpha palette, which replaces
    // it.
    unsigned char trans[256];
    if (paletteTrans) {
        trans[0] = 0;
        spec.transCount = 1;
        spec.transAlpha = trans;
    } else if (transIndex >= 0 && colorType == kColorTypeGray) {
        spec.hasTransColor = 1;
        spec.transGray = uint16_t(transIndex);
    } else if (transIndex >= 0 && colorType == kColorTypeRgb) {
        const RGBQUAD tc = GetTransColor();
        spec.hasTransColor = 1;
        spec.transRed = tc.rgbRed;
        spec.transGreen = tc.rgbGreen;
        spec.transBlue = tc.rgbBlue;
    }

    unsigned char plte[256][3];
    if (const RGBQUAD *entries = palette ? GetPalette() : nullptr) {
        const uint32_t count = WrittenPaletteCount();
        for (uint32_t i = 0; i < count; ++i) {
            plte[i][0] = entries[i].rgbRed;
            plte[i][1] = entries[i].rgbGreen;
            plte[i][2] = entries[i].rgbBlue;
        }
        // Grey pictures fill the entries but leave paletteCount at 0.
        if (!gray)
            spec.paletteCount = int(count);
        spec.palette = plte;
        if (m_info.alphaPaletteEnabled && colorType == kColorTypePalette) {
            for (uint32_t i = 0; i < count; ++i)
                trans[i] = entries[i].rgbReserved;
            spec.transCount = int(count);
            spec.transAlpha = trans;
        }
    }

    // Pixels that match the transparent colour get alpha 0, compared in stored blue-green-red
    // order. This writes into the picture's own alpha plane and is not undone after writing.
    if (GetBpp() == 24 && hasAlpha && IsTransparent()) {
        const RGBQUAD tc = GetTransColor();
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t *p = GetRowPointer(uint32_t(y));
            uint8_t *a = AlphaGetPointer(0, y);
            for (int32_t x = 0; x < width; ++x, p += 3) {
                if (p[0] == tc.rgbBlue && p[1] == tc.rgbGreen && p[2] == tc.rgbRed)
                    a[x] = 0;
            }
        }
    }

    int passes = 1;
    if (!corv_png_write_header(writer.get(), &spec, &passes)) {
        SetErrorText("Error saving PNG file");
        return false;
    }

    // Example: width 10 with 4 channels at 8 bits needs 40 bytes, more than a 24-bit stride of 32,
    // so 40 is used.
    const size_t rowSize = std::max<size_t>(GetRowStride(), size_t(width) * size_t(channels) * size_t(bitDepth / 8));
    std::vector<uint8_t> buffer(rowSize + 8, 0);
    uint8_t *row = buffer.data();
    for (int pass = 0; pass < passes; ++pass) {
        for (int32_t y = 0; y < height; ++y) {
            // Each pass hands over every row top-down; the writer takes from each row the pixels
            // that pass needs.
            const uint32_t imageRow = uint32_t(height - 1 - y);
            const uint8_t *pixels = GetRowPointer(imageRow);
            if (hasAlpha || expand) {
                const uint8_t *alpha = AlphaGetPointer(0, int32_t(imageRow));
                uint8_t *p = row;
                for (int32_t x = 0; x < width; ++x) {
                    const RGBQUAD c = BlindGetPixelColor(x, int32_t(imageRow), false);
                    // With two channels (grey and alpha) the blue value stands for the grey
                    // sample.
                    if (channels == 2) {
                        *p++ = c.rgbBlue;
                    } else {
                        *p++ = c.rgbRed;
                        *p++ = c.rgbGreen;
                        *p++ = c.rgbBlue;
                    }
                    if (hasAlpha)
                        *p++ = expand ? BlindGetShownAlpha(x, int32_t(imageRow)) : alpha[x];
                }
            } else {
                // Plain rows are copied as stored. True-colour rows are held blue-first and
                // swapped to red-first for the file.
                std::memcpy(row, pixels, GetRowStride());
                if (!GetPalette())
                    SwapRedBlueInRow(row, GetRowStride());
            }
            if (!corv_png_write_row(writer.get(), row)) {
                SetErrorText("Error saving PNG file");
                return false;
            }
        }
    }
    if (!corv_png_write_end(writer.get())) {
        SetErrorText("Error saving PNG file");
        return false;
    }
    return true;
}
