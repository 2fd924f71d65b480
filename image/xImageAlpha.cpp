/*
 * Keeps two byte planes beside the picture, an alpha plane and a selection mask, and the picture's
 * transparent index or colour. Both planes are packed at one byte per pixel with no row padding,
 * indexed as y * width + x, taken with malloc or calloc and released with free. Creating a plane
 * needs a DIB, and copying one needs equal width and height. The selection's bounding box in
 * m_info.selectionBox grows in SelectionSet and is transformed by the flip and mirror methods
 * along with the bytes. The accessors ignore, or answer 0 or null for, a missing plane or an
 * outside point, except the assert-only getters.
 */
#include "image/xImage.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <vector>

// ---- transparency

void CxImage::SetTransIndex(int32_t index)
{
    // Signed comparison: -1 switches transparency off, everything past the palette becomes 0.
    if (index < int32_t(m_header.biClrUsed))
        m_info.transIndex = index;
    else
        m_info.transIndex = 0;
}

// Clears rgbReserved, so the kept colour holds only the caller's red, green and blue.
void CxImage::SetTransColor(RGBQUAD colour)
{
    colour.rgbReserved = 0;
    m_info.transColor = colour;
}

RGBQUAD CxImage::GetTransColor() const
{
    // Below 24 bpp a set transparent index wins and the colour is read from that palette entry, so
    // it follows later palette edits.
    if (GetBpp() < 24 && m_info.transIndex >= 0)
        return GetPaletteColor(uint8_t(m_info.transIndex));
    return m_info.transColor;
}

// ---- alpha plane

bool CxImage::AlphaCreate()
{
    // Allocates only when no plane exists and there is a DIB. An existing plane keeps its values,
    // and the result is true whenever a plane exists afterwards.
    if (!m_alpha && m_dib) {
        m_alpha = static_cast<uint8_t *>(std::malloc(PlaneSize()));
        // A new plane starts fully opaque, at 255 everywhere.
        if (m_alpha)
            std::memset(m_alpha, 255, PlaneSize());
    }
    return m_alpha != nullptr;
}

void CxImage::AlphaDelete()
{
    std::free(m_alpha);
    m_alpha = nullptr;
}

void CxImage::AlphaSet(uint8_t level)
{
    if (m_alpha)
        std::memset(m_alpha, level, PlaneSize());
}

// For example, 255 becomes 0 and 200 becomes 55.
void CxImage::AlphaInvert()
{
    if (!m_alpha)
        return;
    const size_t n = PlaneSize();
    for (size_t i = 0; i < n; ++i)
        m_alpha[i] = uint8_t(255 - m_alpha[i]);
}

bool CxImage::AlphaCopy(const CxImage &source)
{
    if (!source.m_alpha || source.GetWidth() != GetWidth() || source.GetHeight() != GetHeight())
        return false;
    // The sizes match, so an existing plane is already PlaneSize() bytes and AlphaCreate reuses it
    // without reallocating.
    if (!AlphaCreate())
        return false;
    std::memcpy(m_alpha, source.m_alpha, PlaneSize());
    m_info.alphaMax = source.m_info.alphaMax;
    return true;
}

CStatus CxImage::AlphaSetFromImage(const CxImage &source)
{
    if (!source.IsGrayScale() || source.GetWidth() != GetWidth() || source.GetHeight() != GetHeight())
        return Failure();
    // Grey levels are read as bytes: only an 8-bit mask has one byte per pixel.
    if (source.GetBpp() != 8 || !source.m_info.pixels)
        return Failure();
    if (!AlphaCreate())
        return Failure();
    const size_t width = size_t(GetWidth());
    // Source rows are reached through GetRowPointer, while the alpha plane has no padding, so each
    // row copies exactly width bytes.
    for (int32_t y = 0; y < GetHeight(); ++y)
        std::memcpy(m_alpha + size_t(y) * width, source.GetRowPointer(uint32_t(y)), width);
    return {};
}

void CxImage::AlphaSetPixel(int32_t x, int32_t y, uint8_t level)
{
    // Packed index: in a 10-pixel-wide image, (3, 2) is byte 2 * 10 + 3 = 23.
    if (m_alpha && ContainsPoint(x, y))
        m_alpha[size_t(y) * size_t(GetWidth()) + size_t(x)] = level;
}

uint8_t CxImage::AlphaGet(int32_t x, int32_t y) const
{
    // A missing plane or outside point reads as 0, the same value as a fully transparent pixel.
    if (!m_alpha || !ContainsPoint(x, y))
        return 0;
    return m_alpha[size_t(y) * size_t(GetWidth()) + size_t(x)];
}

uint8_t *CxImage::AlphaGetPointer(int32_t x, int32_t y) const
{
    if (!m_alpha || !ContainsPoint(x, y))
        return nullptr;
    return m_alpha + size_t(y) * size_t(GetWidth()) + size_t(x);
}

uint8_t CxImage::BlindAlphaGet(int32_t x, int32_t y) const
{
    // Checked only by assert: in release builds the caller must supply an existing plane and an
    // inside point.
    assert(m_alpha && ContainsPoint(x, y));
    return m_alpha[size_t(y) * size_t(GetWidth()) + size_t(x)];
}

namespace {

// Swaps the top and bottom rows through one spare row, moving inward, so an odd middle row stays
// put. Fails only if the spare row can't be allocated.
bool FlipRows(uint8_t *plane, size_t width, size_t height)
{
    std::vector<uint8_t> row;
    try {
        row.resize(width);
    } catch (...) {
        return false;
    }
    // For height 0, bottom starts at 0 so the loop never runs instead of wrapping the size_t.
    for (size_t top = 0, bottom = height ? height - 1 : 0; top < bottom; ++top, --bottom) {
        std::memcpy(row.data(), plane + top * width, width);
        std::memcpy(plane + top * width, plane + bottom * width, width);
        std::memcpy(plane + bottom * width, row.data(), width);
    }
    return true;
}

// Reverses each row's bytes in place and needs no extra memory.
void MirrorRows(uint8_t *plane, size_t width, size_t height)
{
    for (size_t y = 0; y < height; ++y)
        std::reverse(plane + y * width, plane + (y + 1) * width);
}

} // namespace

bool CxImage::AlphaFlip()
{
    if (!m_alpha)
        return false;
    return FlipRows(m_alpha, size_t(GetWidth()), size_t(GetHeight()));
}

bool CxImage::AlphaMirror()
{
    if (!m_alpha)
        return false;
    MirrorRows(m_alpha, size_t(GetWidth()), size_t(GetHeight()));
    return true;
}

// ---- selection mask

bool CxImage::SelectionCreate()
{
    // Frees any old mask and resets the box first, so a failed create leaves no mask.
    SelectionDelete();
    if (!m_dib)
        return false;
    // calloc zero-fills, so the new mask selects nothing.
    m_selection = static_cast<uint8_t *>(std::calloc(1, PlaneSize()));
    return m_selection != nullptr;
}

void CxImage::SelectionDelete()
{
    std::free(m_selection);
    m_selection = nullptr;
    // RECT order is left, top, right, bottom, so this is an inverted empty box that the first
    // SelectionSet shrinks to exactly that pixel: setting (3, 2) in a 10×8 image gives left 3,
    // right 4, bottom 2, top 3.
    m_info.selectionBox = RECT{GetWidth(), 0, 0, GetHeight()};
}

bool CxImage::SelectionCopy(const CxImage &source)
{
    if (!source.m_selection || source.GetWidth() != GetWidth() || source.GetHeight() != GetHeight())
        return false;
    if (!m_selection) {
        // Left uninitialised because the copy below overwrites every byte.
        m_selection = static_cast<uint8_t *>(std::malloc(PlaneSize()));
        if (!m_selection)
            return false;
    }
    std::memcpy(m_selection, source.m_selection, PlaneSize());
    m_info.selectionBox = source.m_info.selectionBox;
    return true;
}

void CxImage::SelectionSet(int32_t x, int32_t y, uint8_t level)
{
    if (!m_selection || !ContainsPoint(x, y))
        return;
    m_selection[size_t(y) * size_t(GetWidth()) + size_t(x)] = level;
    // The box encloses every selected pixel (top and right exclusive).
    if (level) {
        // Level 0 never shrinks the box; the box only grows.
        RECT &box = m_info.selectionBox;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::min(box.bottom, y);
        box.top = std::max(box.top, y + 1);
    }
}

uint8_t *CxImage::SelectionGetPointer(int32_t x, int32_t y) const
{
    if (!m_selection || !ContainsPoint(x, y))
        return nullptr;
    return m_selection + size_t(y) * size_t(GetWidth()) + size_t(x);
}

uint8_t CxImage::SelectionGet(int32_t x, int32_t y) const
{
    assert(m_selection && ContainsPoint(x, y));
    return m_selection[size_t(y) * size_t(GetWidth()) + size_t(x)];
}

// With no mask every pixel counts as selected. With one, the point must lie inside the image, as
// SelectionGet only asserts it.
bool CxImage::SelectionIsInside(int32_t x, int32_t y) const
{
    if (!m_selection)
        return true;
    return SelectionGet(x, y) != 0;
}

bool CxImage::SelectionFlip()
{
    if (!m_selection)
        return false;
    if (!FlipRows(m_selection, size_t(GetWidth()), size_t(GetHeight())))
        return false;
    RECT &box = m_info.selectionBox;
    // The old top is saved before box.top is overwritten. Row y moves to height - 1 - y, so in
    // height 8 a box with bottom 2 and top 3 becomes bottom 5, top 6, and the empty box maps onto
    // itself.
    const int32_t top = box.top;
    box.top = GetHeight() - box.bottom;
    box.bottom = GetHeight() - top;
    return true;
}

bool CxImage::SelectionMirror()
{
    if (!m_selection)
        return false;
    MirrorRows(m_selection, size_t(GetWidth()), size_t(GetHeight()));
    RECT &box = m_info.selectionBox;
    // Columns move the same way: in width 10, left 3 and right 4 become left 6 and right 7.
    const int32_t right = box.right;
    box.right = GetWidth() - box.left;
    box.left = GetWidth() - right;
    return true;
}
