/*
 * Reads and writes single pixels of a CxImage, either as palette indices packed 1, 4 or 8 bits to
 * a byte or as three bytes in blue, green, red order, and builds line drawing and whole-block
 * fills on top of them. Each checked accessor, such as GetPixelIndex or SetPixelColor, tests for a
 * pixel block and the bounds, then hands over to a Blind variant that does the address arithmetic
 * unchecked, so a Blind call needs a point inside the picture. The CorvPixels functions reverse
 * the byte order of packed three-byte pixels, with a wide path picked at run time.
 */
#include "image/xImage.h"
#include "image/SwapRedBlue.h"

#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#endif

uint8_t CxImage::GetPixelIndex(int32_t x, int32_t y) const
{
    // Zero when there is no pixel block or the picture has no palette.
    if (!m_dib || !IsIndexed())
        return 0;
    // Outside the picture, the transparent index is returned when it is set (non-negative);
    // otherwise the index of pixel (0, 0) is returned.
    if (!ContainsPoint(x, y)) {
        if (m_info.transIndex >= 0)
            return uint8_t(m_info.transIndex);
        return BlindGetPixelIndex(0, 0);
    }
    return BlindGetPixelIndex(x, y);
}

uint8_t CxImage::BlindGetPixelIndex(int32_t x, int32_t y) const
{
    // Rows lie rowStride bytes apart, starting with row y = 0 of the block.
    const uint8_t *row = m_info.pixels + size_t(y) * m_info.rowStride;
    // Depths other than 1, 4 and 8 read as 0.
    switch (GetBpp()) {
    case 8: return row[x];
    // Two pixels share a byte, the even one in the high nibble, so x = 5 reads the low nibble of
    // byte 2.
    case 4: return (x & 1) ? (row[x >> 1] & 0x0F) : uint8_t(row[x >> 1] >> 4);
    // Eight pixels share a byte, the leftmost in bit 7, so x = 10 reads bit 5 of byte 1.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    default: return 0;
    }
}

void CxImage::SetPixelIndex(int32_t x, int32_t y, uint8_t index)
{
    // Points outside, a missing pixel block and pictures without a palette are ignored without any
    // report.
    if (!m_dib || !IsIndexed() || !ContainsPoint(x, y))
        return;
    BlindSetPixelIndex(x, y, index);
}

void CxImage::BlindSetPixelIndex(int32_t x, int32_t y, uint8_t index)
{
    uint8_t *row = m_info.pixels + size_t(y) * m_info.rowStride;
    switch (GetBpp()) {
    case 8:
        row[x] = index;
        break;
    case 4: {
        // Only the nibble of x changes, and the index is cut to its low four bits.
        uint8_t &b = row[x >> 1];
        if (x & 1)
            b = uint8_t((b & 0xF0) | (index & 0x0F));
        else
            b = uint8_t((b & 0x0F) | ((index & 0x0F) << 4));
        break;
    }
    case 1: {
        // x = 10 gives mask 0x20 in byte 1; an odd index sets that bit and an even one clears it.
        const uint8_t mask = uint8_t(0x80 >> (x & 7));
        uint8_t &b = row[x >> 3];
        b = (index & 1) ? uint8_t(b | mask) : uint8_t(b & ~mask);
        break;
    }
    default:
        break;
    }
}

RGBQUAD CxImage::GetPixelColor(int32_t x, int32_t y, bool withAlpha) const
{
    // Outside the picture, or without a pixel block, a set transparent index gives the transparent
    // colour, read through the palette below 24 bits. Otherwise the result is pixel (0, 0) with
    // its alpha, or transColor when there is no block.
    if (!m_dib || !ContainsPoint(x, y)) {
        if (m_info.transIndex >= 0) {
            if (GetBpp() < 24)
                return GetPaletteColor(uint8_t(m_info.transIndex));
            return m_info.transColor;
        }
        if (m_dib)
            return GetPixelColor(0, 0, true);
        return m_info.transColor;
    }
    RGBQUAD c;
    if (IsIndexed()) {
        c = GetPaletteColor(BlindGetPixelIndex(x, y));
    } else {
        const uint8_t *p = m_info.pixels + size_t(y) * m_info.rowStride + size_t(x) * 3;
        // The bytes are blue, green, red in memory order; alpha starts as transColor's reserved
        // byte, whereas the blind reader below starts it at 0.
        c = RGBQUAD{p[0], p[1], p[2], m_info.transColor.rgbReserved};
    }
    // The alpha plane, when present, replaces the reserved byte only when withAlpha asks for it.
    if (withAlpha && m_alpha)
        c.rgbReserved = BlindAlphaGet(x, y);
    return c;
}

RGBQUAD CxImage::BlindGetPixelColor(int32_t x, int32_t y, bool withAlpha) const
{
    RGBQUAD c;
    if (IsIndexed()) {
        // Reads the palette entry directly instead of going through GetPaletteColor.
        c = GetPalette()[BlindGetPixelIndex(x, y)];
    } else {
        const uint8_t *p = m_info.pixels + size_t(y) * m_info.rowStride + size_t(x) * 3;
        c = RGBQUAD{p[0], p[1], p[2], 0};
    }
    if (withAlpha && m_alpha)
        c.rgbReserved = BlindAlphaGet(x, y);
    return c;
}

void CxImage::SetPixelColor(int32_t x, int32_t y, RGBQUAD colour, bool setAlpha)
{
    if (!m_dib || !ContainsPoint(x, y))
        return;
    BlindSetPixelColor(x, y, colour, setAlpha);
}

void CxImage::SetPixelColor(int32_t x, int32_t y, COLORREF colour)
{
    // The COLORREF form converts to RGBQUAD and never touches alpha.
    SetPixelColor(x, y, RgbToRgbQuad(colour), false);
}

void CxImage::BlindSetPixelColor(int32_t x, int32_t y, RGBQUAD colour, bool setAlpha)
{
    if (IsIndexed()) {
        // A palette picture stores the nearest palette entry, so the colour read back may differ
        // from the colour written.
        BlindSetPixelIndex(x, y, GetNearestIndex(colour));
    } else {
        uint8_t *p = m_info.pixels + size_t(y) * m_info.rowStride + size_t(x) * 3;
        p[0] = colour.rgbBlue;
        p[1] = colour.rgbGreen;
        p[2] = colour.rgbRed;
    }
    // Alpha goes to the alpha plane, from the colour's reserved byte, only when setAlpha asks for
    // it.
    if (setAlpha)
        AlphaSetPixel(x, y, colour.rgbReserved);
}

uint8_t *CxImage::GetPixelPointer(int32_t x, int32_t y) const
{
    // Null for palette pictures, where a pixel is not three whole bytes, and for points outside
    // the picture.
    if (!m_dib || IsIndexed() || !ContainsPoint(x, y))
        return nullptr;
    return m_info.pixels + size_t(y) * m_info.rowStride + size_t(x) * 3;
}

// The arguments come in this order: both x coordinates, then both y coordinates.
void CxImage::DrawLine(int32_t x1, int32_t x2, int32_t y1, int32_t y2, RGBQUAD colour, bool setAlpha)
{
    if (!m_dib)
        return;
    // The differences are taken in 64 bits, so extreme int32 endpoints cannot overflow.
    const int64_t dx = std::llabs(int64_t(x2) - x1);
    const int64_t dy = std::llabs(int64_t(y2) - y1);
    const int32_t stepX = x2 >= x1 ? 1 : -1;
    const int32_t stepY = y2 >= y1 ? 1 : -1;
    int64_t x = x1;
    int64_t y = y1;
    const bool alongX = dx >= dy;
    const int64_t major = alongX ? dx : dy;
    const int64_t minor = alongX ? dy : dx;
    // The error starts at half the major length, so steps on the minor axis fall midway. From (0,
    // 0) to (4, 2), major is 4 and minor is 2, giving the pixels (0,0), (1,1), (2,1), (3,2) and
    // (4,2).
    int64_t numerator = major / 2;
    // The line has major + 1 pixels, both ends included; points off the picture are skipped but
    // still stepped through.
    for (int64_t i = 0; i <= major; ++i) {
        if (x >= 0 && y >= 0 && x < GetWidth() && y < GetHeight())
            SetPixelColor(int32_t(x), int32_t(y), colour, setAlpha);
        numerator += minor;
        if (alongX) {
            x += stepX;
            if (numerator >= major) {
                numerator -= major;
                y += stepY;
            }
        } else {
            y += stepY;
            if (numerator >= major) {
                numerator -= major;
                x += stepX;
            }
        }
    }
}

void CxImage::DrawLine(int32_t x1, int32_t x2, int32_t y1, int32_t y2, COLORREF colour)
{
    DrawLine(x1, x2, y1, y2, RgbToRgbQuad(colour), false);
}

void CxImage::Clear(uint8_t value)
{
    if (!m_dib)
        return;
    // A 1-bit picture is filled with every bit set for any non-zero value.
    if (GetBpp() == 1 && value)
        value = 255;
    else if (GetBpp() == 4)
        value = uint8_t((value & 15) * 17);
    // Fills biSizeImage bytes, row padding included.
    std::memset(m_info.pixels, value, m_header.biSizeImage);
}

namespace CorvPixels {

namespace {

// Blue, green, red to red, green, blue, for the pixels from x on; each pixel read whole before it is
// written, so that out may be src.
void SwapRedBlueFrom(size_t x, const uint8_t *src, uint8_t *out, size_t pixels)
{
    for (; x < pixels; ++x) {
        const uint8_t first = src[3 * x], second = src[3 * x + 1], third = src[3 * x + 2];
        out[3 * x] = third;
        out[3 * x + 1] = second;
        out[3 * x + 2] = first;
    }
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// 32 pixels a step, 96 bytes in three registers of two 16-byte lanes. An output byte comes from at most
// two places away, so each output lane gathers by byte shuffles from its own input lane and the lanes
// before and after it; the lanes repeat their pattern every three (48 bytes), so the three registers
// have masks of their own. -1 takes nothing. Each step reads its 96 bytes before it writes them, so out may
// be src.
__attribute__((target("avx2"))) void SwapRedBlueWide(const uint8_t *src, uint8_t *out, size_t pixels)
{
    // Lane patterns: the first lane of a 48-byte group takes from itself and the next lane, the second
    // from all three, the third from itself and the one before.
#define CORV_LANES(...) _mm256_setr_epi8(__VA_ARGS__)
    const __m256i aSelf = CORV_LANES(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, -1, 0, -1, 4, 3, 2, 7, 6, 5, 10,
                                     9, 8, 13, 12, 11, -1, 15);
    const __m256i aBefore = CORV_LANES(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 15, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i aAfter = CORV_LANES(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, -1, -1, -1, -1,
                                      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, -1);
    const __m256i bSelf = CORV_LANES(-1, 3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13, 2, 1, 0, 5, 4, 3, 8, 7, 6,
                                     11, 10, 9, 14, 13, 12, -1);
    const __m256i bBefore = CORV_LANES(14, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i bAfter = CORV_LANES(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1);
    const __m256i cSelf = CORV_LANES(0, -1, 4, 3, 2, 7, 6, 5, 10, 9, 8, 13, 12, 11, -1, 15, -1, 3, 2, 1, 6, 5, 4, 9, 8,
                                     7, 12, 11, 10, 15, 14, 13);
    const __m256i cBefore = CORV_LANES(-1, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 14, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i cAfter = CORV_LANES(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, -1, -1, -1, -1, -1, -1,
                                      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
#undef CORV_LANES
    size_t x = 0;
    // The loop runs in whole steps of 32 pixels; the fewer than 32 left over go through
    // SwapRedBlueFrom from x on.
    for (; x + 32 <= pixels; x += 32) {
        const __m256i *in = reinterpret_cast<const __m256i *>(src + 3 * x);
        const __m256i a = _mm256_loadu_si256(in), b = _mm256_loadu_si256(in + 1), c = _mm256_loadu_si256(in + 2);
        // Lanes 0 to 5 are a, b and c's halves: ab = lanes 1 and 2, bc = lanes 3 and 4.
        const __m256i ab = _mm256_permute2x128_si256(a, b, 0x21), bc = _mm256_permute2x128_si256(b, c, 0x21);
        // aa repeats a's low half in both halves and cc repeats c's high half. They supply the
        // neighbour half that the before mask of a's upper half and the after mask of c's lower
        // half read.
        const __m256i aa = _mm256_permute2x128_si256(a, a, 0x00), cc = _mm256_permute2x128_si256(c, c, 0x11);
        __m256i *to = reinterpret_cast<__m256i *>(out + 3 * x);
        _mm256_storeu_si256(to, _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(a, aSelf),
                                                                 _mm256_shuffle_epi8(aa, aBefore)),
                                                _mm256_shuffle_epi8(ab, aAfter)));
        _mm256_storeu_si256(to + 1, _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(b, bSelf),
                                                                     _mm256_shuffle_epi8(ab, bBefore)),
                                                    _mm256_shuffle_epi8(bc, bAfter)));
        _mm256_storeu_si256(to + 2, _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(c, cSelf),
                                                                     _mm256_shuffle_epi8(bc, cBefore)),
                                                    _mm256_shuffle_epi8(cc, cAfter)));
    }
    // Clean upper halves for the code without the wide encoding that runs next.
    _mm256_zeroupper();
    SwapRedBlueFrom(x, src, out, pixels);
}
#endif

} // namespace

void SwapRedBlue(const uint8_t *src, uint8_t *out, size_t pixels)
{
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
    // The path is chosen at run time from the processor's features, so the same build also runs
    // where AVX2 is missing.
    if (__builtin_cpu_supports("avx2")) {
        SwapRedBlueWide(src, out, pixels);
        return;
    }
#endif
    // The scalar path starts at pixel 0, and out may be src here too.
    SwapRedBlueFrom(0, src, out, pixels);
}

} // namespace CorvPixels
