/*
 * Converts a picture to grey, its negative, a vertical flip, a horizontal mirror or another bit
 * depth. Most methods build a second CxImage with CopyAttributes and Create, copy the selection
 * mask and alpha plane into it, fill its pixels from this image, and hand it over with
 * TakeOver(target, true). GrayScale on 8-bit pictures, Negative and Flip work in place instead.
 * Pixels of 8 and 24 bits go through raw row pointers, and smaller depths through
 * BlindGetPixelIndex and BlindSetPixelIndex. Each method fails when there is no DIB.
 */
#include "image/xImage.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const char kTargetDeeper[] = "DecreaseBpp: target BPP greater than source BPP";

// Clamps a channel after diffusion: 300 becomes 255 and -20 becomes 0.
uint8_t ClampChannel(int32_t v)
{
    return uint8_t(std::clamp(v, 0, 255));
}

} // namespace

CStatus CxImage::GrayScale()
{
    if (!m_dib)
        return Failure();
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    // Pictures of 8 bpp or fewer are palette pictures here.
    const bool indexed = GetBpp() <= 8;

    // Grey level of every palette entry: pixels become their entry's level under the grey ramp.
    uint8_t level[256] = {};
    // Carries the transparent index over unchanged when neither branch below remaps it.
    int32_t transIndex = m_info.transIndex;
    if (indexed) {
        const RGBQUAD *palette = GetPalette();
        for (uint32_t i = 0; i < GetNumColors(); ++i)
            level[i] = GrayLevel(palette[i]);
        // Under the grey ramp, entry L holds grey L, so the transparent entry's new index is its
        // own grey level. The & 0xFF keeps the lookup inside the table, and -1 stays off.
        transIndex = m_info.transIndex >= 0 ? level[m_info.transIndex & 0xFF] : -1;

        // An 8-bit pixel is one byte holding its index, so it can be remapped in place before the
        // grey palette is set to match.
        if (GetBpp() == 8) {
            for (int32_t y = 0; y < height; ++y) {
                uint8_t *row = GetRowPointer(uint32_t(y));
                for (int32_t x = 0; x < width; ++x)
                    row[x] = level[row[x]];
            }
            SetGrayPalette();
            m_info.transIndex = transIndex;
            return {};
        }
    } else if (m_info.transIndex >= 0) {
        // A transparent 24-bit picture keeps its transparent colour as the grey level of that colour.
        transIndex = GrayLevel(m_info.transColor);
    }

    // Other depths are rebuilt as a new 8-bit grey picture.
    CxImage grey;
    grey.CopyAttributes(*this);
    if (!grey.Create(uint32_t(width), uint32_t(height), 8, GetFormatId()))
        return Failure();
    grey.SetGrayPalette();
    // These results are unchecked: a source with no mask or alpha plane leaves the grey picture
    // without one.
    grey.SelectionCopy(*this);
    grey.AlphaCopy(*this);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t *dst = grey.GetRowPointer(uint32_t(y));
        if (indexed) {
            for (int32_t x = 0; x < width; ++x)
                dst[x] = level[BlindGetPixelIndex(x, y)];
            continue;
        }
        const uint8_t *src = GetRowPointer(uint32_t(y));
        // Rows are blue, green, red. The weights 306, 601 and 117 sum to 1024, so the shift by 10
        // divides by it: white stays 255, and pure red gives 306 * 255 = 78030, which shifts to
        // 76.
        for (int32_t x = 0; x < width; ++x, src += 3)
            dst[x] = uint8_t((306 * src[2] + 601 * src[1] + 117 * src[0]) >> 10);
    }
    grey.m_info.transIndex = transIndex;
    return TakeOver(grey, true);
}

CStatus CxImage::Negative()
{
    if (!m_dib)
        return Failure();
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    // Clamping keeps the loops inside the image. For the empty inverted box it gives left = width,
    // right = 0 and bottom = height, top = 0, so no pixel is visited.
    const RECT box = m_info.selectionBox;
    const int32_t left = std::max(box.left, 0);
    const int32_t right = std::min(box.right, width);
    const int32_t bottom = std::max(box.bottom, 0);
    const int32_t top = std::min(box.top, height);

    // Without a mask, every one of the m_header.biSizeImage bytes is inverted, row padding
    // included. With a mask, only selected pixels inside the box are, bytesPerPixel bytes each.
    auto invertBytes = [&](int bytesPerPixel) {
        if (!m_selection) {
            for (uint32_t i = 0; i < m_header.biSizeImage; ++i)
                m_info.pixels[i] = uint8_t(255 - m_info.pixels[i]);
            return;
        }
        for (int32_t y = bottom; y < top; ++y) {
            uint8_t *row = GetRowPointer(uint32_t(y));
            for (int32_t x = left; x < right; ++x) {
                if (!SelectionIsInside(x, y))
                    continue;
                for (int b = 0; b < bytesPerPixel; ++b)
                    row[x * bytesPerPixel + b] = uint8_t(255 - row[x * bytesPerPixel + b]);
            }
        }
    };

    if (GetBpp() > 8) {
        invertBytes(3);
        // Inverted like the pixels, so a pixel that matched the transparent colour before still
        // matches it if it was inverted.
        RGBQUAD &t = m_info.transColor;
        t.rgbBlue = uint8_t(255 - t.rgbBlue);
        t.rgbGreen = uint8_t(255 - t.rgbGreen);
        t.rgbRed = uint8_t(255 - t.rgbRed);
        return {};
    }
    // A colour palette is inverted instead of the pixels, so every pixel using an entry changes.
    // InvalidateNearestCache is then called because the entries changed.
    if (!IsGrayScale()) {
        RGBQUAD *palette = GetPalette();
        for (uint32_t i = 0; i < GetNumColors(); ++i) {
            palette[i].rgbBlue = uint8_t(255 - palette[i].rgbBlue);
            palette[i].rgbGreen = uint8_t(255 - palette[i].rgbGreen);
            palette[i].rgbRed = uint8_t(255 - palette[i].rgbRed);
        }
        InvalidateNearestCache();
        return {};
    }
    // A grey palette is the identity ramp, so inverting the values inverts the picture. Only 8-bit images
    // have a full ramp; smaller ones invert by index through the mask.
    if (GetBpp() == 8) {
        invertBytes(1);
        return {};
    }
    // Grey pictures below 8 bpp invert by index: with 16 entries top_index is 15 and index 3
    // becomes 12, and with 2 entries 0 and 1 swap.
    const uint8_t top_index = uint8_t(GetNumColors() - 1);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // With a mask, a pixel changes only when it is both inside the clamped box and
            // selected.
            if (m_selection && !(y >= bottom && y < top && x >= left && x < right && SelectionIsInside(x, y)))
                continue;
            BlindSetPixelIndex(x, y, uint8_t(top_index - BlindGetPixelIndex(x, y)));
        }
    }
    return {};
}

CStatus CxImage::Flip(bool flipSelection, bool flipAlpha)
{
    if (!m_dib)
        return Failure();
    // A one-row buffer of rowStride bytes, padding included, swaps row k with row height - 1 - k.
    // An odd middle row stays where it is.
    std::vector<uint8_t> buffer;
    try {
        buffer.resize(m_info.rowStride);
    } catch (...) {
        return Failure();
    }
    const uint32_t height = uint32_t(GetHeight());
    for (uint32_t k = 0; k < height / 2; ++k) {
        uint8_t *a = GetRowPointer(k);
        uint8_t *b = GetRowPointer(height - 1 - k);
        std::memcpy(buffer.data(), a, m_info.rowStride);
        std::memcpy(a, b, m_info.rowStride);
        std::memcpy(b, buffer.data(), m_info.rowStride);
    }
    // The mask and alpha plane follow the pixels only when asked, and their results are not
    // checked.
    if (flipSelection)
        SelectionFlip();
    if (flipAlpha)
        AlphaFlip();
    return {};
}

CStatus CxImage::Mirror(bool mirrorSelection, bool mirrorAlpha)
{
    if (!m_dib)
        return Failure();
    auto mirrored = std::make_unique<CxImage>(*this, false, true, true);
    if (!mirrored->IsValid())
        return Failure();
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t *src = GetRowPointer(uint32_t(y));
        uint8_t *dst = mirrored->GetRowPointer(uint32_t(y));
        switch (GetBpp()) {
        // Each 3-byte pixel x goes to width - 1 - x: in width 5, pixel 1 (bytes 3 to 5) lands at
        // bytes 9 to 11.
        case 24:
            for (int32_t x = 0; x < width; ++x)
                std::memcpy(dst + 3 * (width - 1 - x), src + 3 * x, 3);
            break;
        case 8:
            for (int32_t x = 0; x < width; ++x)
                dst[width - 1 - x] = src[x];
            break;
        // Sub-byte depths are moved by index through the accessors.
        default:
            for (int32_t x = 0; x < width; ++x)
                mirrored->BlindSetPixelIndex(width - 1 - x, y, BlindGetPixelIndex(x, y));
            break;
        }
    }
    // The copy's mask and alpha plane are mirrored, so TakeOver puts them in place together with
    // the pixels.
    if (mirrorSelection)
        mirrored->SelectionMirror();
    if (mirrorAlpha)
        mirrored->AlphaMirror();
    return TakeOver(*mirrored, true);
}

CStatus CxImage::DecreaseBpp(uint32_t bits, bool errorDiffusion, const RGBQUAD *palette, uint32_t importantCount)
{
    if (!m_dib)
        return Failure();
    // A deeper target is refused, with error text set for the caller.
    if (bits > GetBpp()) {
        SetErrorText(kTargetDeeper);
        return Failure();
    }
    // At the same depth nothing is done without an important-colour count, or when the current
    // count is non-zero and smaller than the requested one. With 16 important colours, asking for
    // 32 returns at once and asking for 8 rebuilds the picture.
    if (bits == GetBpp()) {
        if (importantCount == 0)
            return {};
        if (m_header.biClrImportant != 0 && m_header.biClrImportant < importantCount)
            return {};
    }

    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    CxImage target;
    target.CopyAttributes(*this);
    // The Create result is checked through IsValid below, after the important count is set.
    target.Create(uint32_t(width), uint32_t(height), bits, GetFormatId());
    if (importantCount != 0)
        target.SetClrImportant(importantCount);
    if (!target.IsValid()) {
        SetErrorText(target.GetErrorText());
        return Failure();
    }
    target.SelectionCopy(*this);
    target.AlphaCopy(*this);
    if (palette) {
        // A count from the caller may exceed the target palette: copy no more entries than it holds.
        const uint32_t entries = target.GetNumColors();
        target.SetPalette(palette, std::min(importantCount ? importantCount : entries, entries));
    } else {
        // Without a caller palette, the target gets the standard one.
        target.SetStdPalette();
    }

    for (int32_t y = 0; y < height; ++y) {
        // On escape, the remaining rows are left as Create made them, and the partial target still
        // replaces this picture.
        if (m_info.escape)
            break;
        // The 64-bit product keeps 100 * y from overflowing: row 50 of 200 reports 25.
        m_info.progress = int32_t(100LL * y / height);
        for (int32_t x = 0; x < width; ++x) {
            if (!errorDiffusion) {
                target.BlindSetPixelColor(x, y, BlindGetPixelColor(x, y, true), false);
                continue;
            }
            // The target stores c, the colour it actually holds is read back, and the per-channel
            // difference is pushed onto unvisited neighbours in this image. Changing this image is
            // allowed because the target replaces it at the end.
            const RGBQUAD c = BlindGetPixelColor(x, y, true);
            target.BlindSetPixelColor(x, y, c, false);
            const RGBQUAD held = target.BlindGetPixelColor(x, y, false);
            const int32_t er = int32_t(c.rgbRed) - held.rgbRed;
            const int32_t eg = int32_t(c.rgbGreen) - held.rgbGreen;
            const int32_t eb = int32_t(c.rgbBlue) - held.rgbBlue;
            // Row y + 1 is the row above in the picture and has not been visited yet.
            static const struct { int dx, dy, weight; } kSpread[] = {{1, 0, 7}, {-1, 1, 2}, {0, 1, 4}, {1, 1, 1}};
            // Each neighbour gets error * weight / 16, truncated toward zero: an error of 32 adds
            // 14 to the right and 4, 8 and 2 along row y + 1. A neighbour outside the image is
            // skipped and its share lost.
            for (const auto &s : kSpread) {
                const int32_t nx = x + s.dx;
                const int32_t ny = y + s.dy;
                if (!ContainsPoint(nx, ny))
                    continue;
                RGBQUAD n = BlindGetPixelColor(nx, ny, false);
                n.rgbRed = ClampChannel(n.rgbRed + er * s.weight / 16);
                n.rgbGreen = ClampChannel(n.rgbGreen + eg * s.weight / 16);
                n.rgbBlue = ClampChannel(n.rgbBlue + eb * s.weight / 16);
                BlindSetPixelColor(nx, ny, n, false);
            }
        }
    }
    return TakeOver(target, true);
}

CStatus CxImage::IncreaseBpp(uint32_t bits)
{
    if (!m_dib)
        return Failure();
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    // A 4- or 8-bit target copies the palette and every index. The same depth succeeds at once,
    // and a shallower target fails.
    if (bits == 4 || bits == 8) {
        if (GetBpp() == bits)
            return {};
        if (GetBpp() > bits)
            return Failure();
        CxImage target;
        target.CopyAttributes(*this);
        if (!target.Create(uint32_t(width), uint32_t(height), bits, GetFormatId())) {
            SetErrorText(target.GetErrorText());
            return Failure();
        }
        target.SetPalette(GetPalette(), GetNumColors());
        target.SelectionCopy(*this);
        target.AlphaCopy(*this);
        // Escape stops the copy early, and the partial target is still taken over.
        for (int32_t y = 0; y < height && !m_info.escape; ++y) {
            for (int32_t x = 0; x < width; ++x)
                target.BlindSetPixelIndex(x, y, BlindGetPixelIndex(x, y));
        }
        return TakeOver(target, true);
    }
    // Apart from 4 and 8, only 24 is accepted.
    if (bits != 24)
        return Failure();
    if (GetBpp() == 24)
        return {};
    CxImage target;
    target.CopyAttributes(*this);
    if (!target.Create(uint32_t(width), uint32_t(height), 24, GetFormatId())) {
        SetErrorText(target.GetErrorText());
        return Failure();
    }
    // A 24-bit picture has no palette to index, so a transparent index becomes the transparent
    // colour.
    if (m_info.transIndex >= 0)
        target.SetTransColor(GetPaletteColor(uint8_t(m_info.transIndex)));
    target.SelectionCopy(*this);
    target.AlphaCopy(*this);
    // When the source palette carries alpha but there is no alpha plane, the target gets one,
    // opaque at first, before the pixels are written.
    if (AlphaPaletteIsValid() && !AlphaIsValid())
        target.AlphaCreate();
    for (int32_t y = 0; y < height && !m_info.escape; ++y) {
        for (int32_t x = 0; x < width; ++x)
            target.BlindSetPixelColor(x, y, BlindGetPixelColor(x, y, true), true);
    }
    return TakeOver(target, true);
}
