// The records of an enhanced metafile (EMF): each is a type and a size in bytes (both 32-bit), then its
// fields. Coordinates are 32-bit, or 16-bit in the records whose names end in 16.
#include "image/qt/MetafileCanvas.h"
#include "image/qt/MetafileRecords.h"
#include "image/xImageWMF.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Type of the record that ends playback; PlayEmfRecords stops with success on it, but only after
// its size has passed the same checks as any other record.
constexpr uint32_t kEmfEof = 14;
// Set in a SELECTOBJECT index, this bit picks a stock object by the remaining bits instead of an
// entry of the canvas's object table.
constexpr uint32_t kStockFlag = 0x80000000;

// The rectangle is built from its two corners without normalizing, so a box stored right to left
// keeps a negative width: left 10, top 20, right 4, bottom 8 gives width -6.
QRectF Box(RecordBytes &r, size_t at)
{
    const double left = r.S32(at), top = r.S32(at + 4), right = r.S32(at + 8), bottom = r.S32(at + 12);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// x then y, each a signed 32-bit value.
QPointF Point(RecordBytes &r, size_t at)
{
    return QPointF(r.S32(at), r.S32(at + 4));
}

// count points from offset, 32-bit or 16-bit coordinates.
QPolygonF Points(RecordBytes &r, size_t at, size_t count, bool small)
{
    // The first check keeps count * each from overflowing before Has tests the range. For example,
    // a 40-byte record asking for 100 points of 8 bytes fails at once, since 100 > 40 / 8. On
    // failure, the empty polygon comes back with the record damaged, and every caller tests
    // Damaged() before drawing.
    QPolygonF points;
    const size_t each = small ? 4 : 8;
    if (count > r.Size() / each || !r.Has(at, count * each)) {
        r.U32(r.Size()); // damaged
        return points;
    }
    points.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i) {
        const size_t p = at + i * each;
        points << (small ? QPointF(r.S16(p), r.S16(p + 2)) : QPointF(r.S32(p), r.S32(p + 4)));
    }
    return points;
}

class EmfPlayer
{
public:
    explicit EmfPlayer(MetafileCanvas &canvas) : m_canvas(canvas) {}

    void Play(uint32_t type, RecordBytes &r);

private:
    void Poly(uint32_t type, RecordBytes &r);
    void PolyPoly(uint32_t type, RecordBytes &r);
    void Text(RecordBytes &r, bool wide);
    void Bitmap(uint32_t type, RecordBytes &r);
    void Transform(RecordBytes &r, bool modify);
    void ClipRegion(RecordBytes &r);
    QImage Dib(RecordBytes &r, size_t infoAt, size_t bitsAt);
    void Create(uint32_t index, const GdiObject &object) { m_canvas.objects[index] = object; }

    MetafileCanvas &m_canvas;
};

void EmfPlayer::Poly(uint32_t type, RecordBytes &r)
{
    // The 16-bit variants 85 to 89 sit 83 above the 32-bit types 2 to 6, so subtracting 83 lets
    // one switch serve both: POLYLINE16 (87) maps to 4, POLYLINE.
    const bool small = type >= 85;
    // The point count is at byte 24 and the points start at 28; bytes 8 to 23 are not read.
    const QPolygonF points = Points(r, 28, r.U32(24), small);
    if (r.Damaged())
        return;
    switch (small ? type - 83 : type) {
    case 2: m_canvas.PolyBezier(points, false); break;       // POLYBEZIER
    case 3: m_canvas.Polygons({points}); break;              // POLYGON
    case 4: m_canvas.Polyline(points, false); break;         // POLYLINE
    case 5: m_canvas.PolyBezier(points, true); break;        // POLYBEZIERTO
    case 6: m_canvas.Polyline(points, true); break;          // POLYLINETO
    default: break;
    }
}

void EmfPlayer::PolyPoly(uint32_t type, RecordBytes &r)
{
    // Types 90 and 91 are the 16-bit forms of 7 and 8.
    const bool small = type >= 90;
    const size_t polys = r.U32(24);
    const size_t total = r.U32(28);
    // One 32-bit point count per polygon starts at byte 32. Comparing polys with Size() / 4 keeps
    // polys * 4 from overflowing before Has tests the range.
    if (polys > r.Size() / 4 || !r.Has(32, polys * 4)) {
        r.U32(r.Size());
        return;
    }
    // The points of all polygons form one run right after the count table; the loop cuts that run
    // into one piece per polygon.
    const QPolygonF all = Points(r, 32 + polys * 4, total, small);
    std::vector<QPolygonF> shapes;
    size_t used = 0;
    for (size_t i = 0; i < polys && !r.Damaged(); ++i) {
        const size_t count = r.U32(32 + i * 4);
        // Written as total - used, which cannot wrap because used never exceeds total. For
        // example, with total 5, counts 3 and 3 mark the record damaged instead of slicing past
        // the run.
        if (count > total - used) {
            r.U32(r.Size());
            return;
        }
        shapes.push_back(all.mid(qsizetype(used), qsizetype(count)));
        used += count;
    }
    if (r.Damaged())
        return;
    // Types 7 and 90 are the polyline forms; 8 and 91 fill polygons.
    if (type == 7 || type == 90)
        m_canvas.Polylines(shapes);
    else
        m_canvas.Polygons(shapes);
}

void EmfPlayer::Text(RecordBytes &r, bool wide)
{
    // The reference point is at byte 36, followed by the character count, the string offset and
    // the options. The rectangle is at 56 and the offset of the advance table at 72; both offsets
    // count from the start of the record.
    const QPointF at = Point(r, 36);
    const size_t count = r.U32(44);
    const size_t offString = r.U32(48);
    const uint32_t options = r.U32(52);
    const QRectF box = Box(r, 56);
    const size_t offDx = r.U32(72);
    // A count larger than the record itself cannot be valid. Rejecting it keeps count * 2 and
    // count * step from overflowing. Such a record is skipped without being marked damaged.
    if (r.Damaged() || count > r.Size())
        return;
    // Wide text takes two bytes per character, low byte first; a trailing odd byte is dropped by
    // the loop.
    const auto bytes = r.Slice(offString, count * (wide ? 2 : 1));
    QString text;
    if (wide) {
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            text.append(QChar(char16_t(bytes[i] | (bytes[i + 1] << 8))));
    } else {
        // Single-byte text is decoded with the charset of the font selected at this point.
        text = DecodeAnsiText(bytes, m_canvas.dc.font.charset);
    }
    std::vector<int32_t> dx;
    // ETO_PDY gives a pair (x, y) per character; only the x advances are used.
    const size_t step = (options & 0x2000) ? 8 : 4;
    // An offset of zero means there are no advances. When the table does not fit, dx stays empty
    // and the record is not marked damaged, so the text is drawn without per-character advances.
    if (offDx && r.Has(offDx, count * step)) {
        for (size_t i = 0; i < count; ++i)
            dx.push_back(r.S32(offDx + i * step));
    }
    if (r.Damaged())
        return;
    std::optional<QRectF> rect;
    // A rectangle of zero width and height is passed as no rectangle at all.
    if (!box.isNull())
        rect = box;
    m_canvas.Text(at, text, options, rect, dx);
}

QImage EmfPlayer::Dib(RecordBytes &r, size_t infoAt, size_t bitsAt)
{
    // Each pair is an offset from the record start and a byte length. One pair covers the header
    // with its colour table, the other covers the pixel bits.
    const size_t offInfo = r.U32(infoAt), sizeInfo = r.U32(infoAt + 4);
    const size_t offBits = r.U32(bitsAt), sizeBits = r.U32(bitsAt + 4);
    // A header length of zero gives a null image without damage. A slice the record cannot supply
    // shows up as damage and also gives a null image.
    if (r.Damaged() || sizeInfo == 0)
        return QImage();
    const auto info = r.Slice(offInfo, sizeInfo);
    const auto bits = r.Slice(offBits, sizeBits);
    if (r.Damaged())
        return QImage();
    return MetafileCanvas::DecodeDib(info, bits);
}

void EmfPlayer::Bitmap(uint32_t type, RecordBytes &r)
{
    switch (type) {
    case 76:   // BITBLT
    case 77:   // STRETCHBLT
    case 114: { // ALPHABLEND
        // In these three types, x, y, width and height of the destination are at bytes 24 to 36.
        // The DIB offsets start at 84, and a record shorter than 100 bytes carries no picture.
        const QRectF destination(r.S32(24), r.S32(28), r.S32(32), r.S32(36));
        const uint32_t rop = r.U32(40);
        const QPointF source(r.S32(44), r.S32(48));
        const QImage picture = r.Size() >= 100 ? Dib(r, 84, 92) : QImage();
        double cx = destination.width(), cy = destination.height();
        // BITBLT copies at the destination size; STRETCHBLT and ALPHABLEND read their own source
        // extent at 100 and 104.
        if (type != 76) {
            cx = r.S32(100);
            cy = r.S32(104);
        }
        if (r.Damaged())
            return;
        // For ALPHABLEND, the word at 40 is the blend function rather than a raster operation, so
        // a fixed operation is passed with the alpha taken from it.
        if (type == 114) {
            // The blend function: the constant alpha in its third byte.
            m_canvas.Blit(destination, &picture, QRectF(source, QSizeF(cx, cy)), 0x00CC0020, int((rop >> 16) & 0xFF));
            return;
        }
        // With no picture, the canvas gets nullptr and blits with the raster operation alone.
        m_canvas.Blit(destination, picture.isNull() ? nullptr : &picture, QRectF(source, QSizeF(cx, cy)), rop);
        return;
    }
    case 81: { // STRETCHDIBITS
        // In STRETCHDIBITS, the destination origin is at 24 and 28 but its size is at 72 and 76.
        // Between them come the source rectangle (32 to 44), the DIB pairs (48 to 63) and the
        // raster operation (68).
        const QRectF destination(r.S32(24), r.S32(28), r.S32(72), r.S32(76));
        const double xSrc = r.S32(32), ySrc = r.S32(36), cxSrc = r.S32(40), cySrc = r.S32(44);
        const uint32_t rop = r.U32(68);
        const QImage picture = Dib(r, 48, 56);
        if (r.Damaged())
            return;
        // The source's y counts from the bottom of the picture.
        const double top = picture.isNull() ? ySrc : picture.height() - ySrc - cySrc;
        m_canvas.Blit(destination, picture.isNull() ? nullptr : &picture, QRectF(xSrc, top, cxSrc, cySrc), rop);
        return;
    }
    case 80: { // SETDIBITSTODEVICE
        const QPointF at(r.S32(24), r.S32(28));
        const double xSrc = r.S32(32), ySrc = r.S32(36), cxSrc = r.S32(40), cySrc = r.S32(44);
        const QImage picture = Dib(r, 48, 56);
        // Without a picture SETDIBITSTODEVICE draws nothing. The destination size equals the
        // source size because this record never stretches.
        if (r.Damaged() || picture.isNull())
            return;
        const double top = picture.height() - ySrc - cySrc;
        m_canvas.Blit(QRectF(at, QSizeF(cxSrc, cySrc)), &picture, QRectF(xSrc, top, cxSrc, cySrc), 0x00CC0020);
        return;
    }
    default: return;
    }
}

void EmfPlayer::Transform(RecordBytes &r, bool modify)
{
    // The six floats at 8 to 28 fill m11, m12, m21, m22, dx and dy in that order; F32 turns
    // non-finite values into 0.
    const QTransform x(r.F32(8), r.F32(12), r.F32(16), r.F32(20), r.F32(24), r.F32(28));
    if (r.Damaged())
        return;
    QTransform &world = m_canvas.dc.world;
    if (!modify) {
        world = x;
        return;
    }
    // QTransform maps points as row vectors, so x * world applies x before the current transform
    // and world * x applies it after. Unknown modes leave the transform as it is.
    switch (r.U32(32)) {
    case 1: world = QTransform(); break;  // MWT_IDENTITY
    case 2: world = x * world; break;     // MWT_LEFTMULTIPLY
    case 3: world = world * x; break;     // MWT_RIGHTMULTIPLY
    case 4: world = x; break;             // MWT_SET
    default: break;
    }
}

void EmfPlayer::ClipRegion(RecordBytes &r)
{
    // Byte 8 is the length of the region data. Anything shorter than the 32-byte region header
    // clears the clip instead of being parsed.
    const size_t size = r.U32(8);
    const int mode = int(r.U32(12));
    if (r.Damaged())
        return;
    if (size < 32) {
        m_canvas.SetClip(std::nullopt, 5);
        return;
    }
    // The rectangle count is at 24, and 16-byte rectangles start at 48. The min keeps the
    // subtraction from wrapping on records shorter than 48 bytes. For example, an 80-byte record
    // allows at most (80 - 48) / 16 = 2 rectangles.
    const size_t count = r.U32(24);
    if (count > (r.Size() - std::min<size_t>(r.Size(), 48)) / 16 || !r.Has(48, count * 16)) {
        r.U32(r.Size());
        return;
    }
    // Region rectangles are in device units.
    QPainterPath path;
    for (size_t i = 0; i < count; ++i)
        path.addRect(Box(r, 48 + i * 16).normalized());
    // These rectangles do not pass through the window and world mapping, so DeviceToTarget brings
    // them into the space SetClip uses.
    path = m_canvas.DeviceToTarget().map(path);
    m_canvas.SetClip(path, mode);
}

// Dispatches on the record type. Drawing records go to the helpers or the canvas. Mapping and mode
// records write dc fields directly. Object records fill or prune the canvas's object table, keyed
// by the index stored at byte 8 of the record.
void EmfPlayer::Play(uint32_t type, RecordBytes &r)
{
    DcState &dc = m_canvas.dc;
    switch (type) {
    case 2: case 3: case 4: case 5: case 6:
    case 85: case 86: case 87: case 88: case 89: Poly(type, r); break;
    case 7: case 8: case 90: case 91: PolyPoly(type, r); break;
    case 9: dc.windowExt = QSizeF(r.S32(8), r.S32(12)); break;                 // SETWINDOWEXTEX
    case 10: dc.windowOrg = Point(r, 8); break;                                 // SETWINDOWORGEX
    case 11: dc.viewportExt = QSizeF(r.S32(8), r.S32(12)); break;               // SETVIEWPORTEXTEX
    case 12: dc.viewportOrg = Point(r, 8); break;                               // SETVIEWPORTORGEX
    case 17: dc.mapMode = int32_t(r.U32(8)); break;                             // SETMAPMODE
    case 18: dc.backMode = int32_t(r.U32(8)); break;                            // SETBKMODE
    case 19: dc.fillMode = int32_t(r.U32(8)); break;                            // SETPOLYFILLMODE
    case 20: dc.rop2 = int32_t(r.U32(8)); break;                                // SETROP2
    case 22: dc.textAlign = r.U32(8); break;                                    // SETTEXTALIGN
    case 24: dc.textColour = ColourFromRef(r.U32(8)); break;                    // SETTEXTCOLOR
    case 25: dc.backColour = ColourFromRef(r.U32(8)); break;                    // SETBKCOLOR
    case 27: m_canvas.MoveTo(Point(r, 8)); break;                               // MOVETOEX
    case 29: m_canvas.ExcludeClip(Box(r, 8)); break;                            // EXCLUDECLIPRECT
    case 30: m_canvas.IntersectClip(Box(r, 8)); break;                          // INTERSECTCLIPRECT
    case 31:                                                                    // SCALEVIEWPORTEXTEX
    case 32: {                                                                  // SCALEWINDOWEXTEX
        // Each extent is multiplied by its numerator over its denominator, and a zero denominator
        // leaves both extents unchanged. For example, a window extent of 1000 x 500 scaled by 1/2
        // and 3/1 becomes 500 x 1500.
        const int32_t xNum = r.S32(8), xDenom = r.S32(12), yNum = r.S32(16), yDenom = r.S32(20);
        QSizeF &ext = type == 31 ? dc.viewportExt : dc.windowExt;
        if (xDenom && yDenom)
            ext = QSizeF(ext.width() * xNum / xDenom, ext.height() * yNum / yDenom);
        break;
    }
    case 33: m_canvas.SaveDc(); break;                                          // SAVEDC
    case 34: m_canvas.RestoreDc(r.S32(8)); break;                               // RESTOREDC
    case 35: Transform(r, false); break;                                        // SETWORLDTRANSFORM
    case 36: Transform(r, true); break;                                         // MODIFYWORLDTRANSFORM
    case 37: {                                                                  // SELECTOBJECT
        const uint32_t index = r.U32(8);
        // Stock selections use the index with the flag cleared. Any other index not in the table,
        // whether never created or already deleted, is ignored.
        if (index & kStockFlag) {
            m_canvas.SelectStock(index & ~kStockFlag);
        } else if (auto it = m_canvas.objects.find(index); it != m_canvas.objects.end()) {
            m_canvas.SelectObject(it->second);
        }
        break;
    }
    case 38: {                                                                  // CREATEPEN
        GdiObject object;
        object.kind = GdiObject::Pen;
        // Style at 12, width at 16 (the word at 20 is not read) and colour at 24.
        object.pen = GdiPen{r.U32(12), double(r.S32(16)), ColourFromRef(r.U32(24))};
        Create(r.U32(8), object);
        break;
    }
    case 95: {                                                                  // EXTCREATEPEN
        GdiObject object;
        object.kind = GdiObject::Pen;
        // Style at 28, unsigned width at 32, brush style at 36 and colour at 40.
        object.pen = GdiPen{r.U32(28), double(r.U32(32)), ColourFromRef(r.U32(40))};
        if (r.U32(36) == 1) // a hollow brush draws nothing
            object.pen.style = (object.pen.style & ~0x0Fu) | 5;
        Create(r.U32(8), object);
        break;
    }
    case 39: {                                                                  // CREATEBRUSHINDIRECT
        GdiObject object;
        object.kind = GdiObject::Brush;
        // Style, colour and hatch at 12, 16 and 20.
        object.brush = GdiBrush{r.U32(12), ColourFromRef(r.U32(16)), r.U32(20), {}};
        Create(r.U32(8), object);
        break;
    }
    case 93:                                                                    // CREATEMONOBRUSH
    case 94: {                                                                  // CREATEDIBPATTERNBRUSHPT
        GdiObject object;
        object.kind = GdiObject::Brush;
        object.brush.style = 5;
        // Both pattern brush records keep their DIB pairs at 16 and 24. A zero header length still
        // creates the brush, with a null pattern.
        object.brush.pattern = Dib(r, 16, 24);
        Create(r.U32(8), object);
        break;
    }
    case 82: {                                                                  // EXTCREATEFONTINDIRECTW
        GdiObject object;
        object.kind = GdiObject::Font;
        GdiFont &font = object.font;
        // Height at 12, escapement at 20 and weight at 28; the words at 16 and 24 are not read.
        font.height = r.S32(12);
        font.escapement = r.S32(20);
        font.weight = r.S32(28);
        // Italic, underline, strike-out and charset are four consecutive bytes. The face name is
        // 32 UTF-16 units, ending at the first zero unit.
        const auto flags = r.Slice(32, 4);
        const auto face = r.Slice(40, 64);
        // No object is created here, and the damage then stops playback in PlayEmfRecords.
        if (r.Damaged())
            break;
        font.italic = flags[0];
        font.underline = flags[1];
        font.strikeOut = flags[2];
        font.charset = flags[3];
        QString name;
        for (size_t i = 0; i + 1 < face.size(); i += 2) {
            const char16_t c = char16_t(face[i] | (face[i + 1] << 8));
            if (!c)
                break;
            name.append(QChar(c));
        }
        // An empty name leaves the face the font has by default.
        if (!name.isEmpty())
            font.face = name;
        Create(r.U32(8), object);
        break;
    }
    // Erasing an index that is not in the table does nothing.
    case 40: m_canvas.objects.erase(r.U32(8)); break;                          // DELETEOBJECT
    case 42: m_canvas.Ellipse(Box(r, 8)); break;                                // ELLIPSE
    case 43: m_canvas.Rectangle(Box(r, 8)); break;                              // RECTANGLE
    case 44: m_canvas.RoundRect(Box(r, 8), QSizeF(r.S32(24), r.S32(28))); break; // ROUNDRECT
    // ARC and ARCTO pass 0, CHORD passes 1 and PIE passes 2; the last argument is true only for
    // ARCTO.
    case 45: case 46: case 47: case 55: {                                       // ARC, CHORD, PIE, ARCTO
        const QRectF box = Box(r, 8);
        const QPointF start = Point(r, 24), end = Point(r, 32);
        if (!r.Damaged())
            m_canvas.Arc(box, start, end, type == 46 ? 1 : type == 47 ? 2 : 0, type == 55);
        break;
    }
    case 54: m_canvas.LineTo(Point(r, 8)); break;                               // LINETO
    case 59: m_canvas.BeginPath(); break;                                       // BEGINPATH
    case 60: m_canvas.EndPath(); break;                                         // ENDPATH
    case 61: m_canvas.CloseFigure(); break;                                     // CLOSEFIGURE
    case 62: m_canvas.FillPath(true, false); break;                             // FILLPATH
    case 63: m_canvas.FillPath(true, true); break;                              // STROKEANDFILLPATH
    case 64: m_canvas.FillPath(false, true); break;                             // STROKEPATH
    case 67: m_canvas.SelectClipPath(int(r.U32(8))); break;                     // SELECTCLIPPATH
    case 68: m_canvas.AbortPath(); break;                                       // ABORTPATH
    case 75: ClipRegion(r); break;                                              // EXTSELECTCLIPRGN
    case 76: case 77: case 80: case 81: case 114: Bitmap(type, r); break;
    case 83: Text(r, false); break;                                             // EXTTEXTOUTA
    case 84: Text(r, true); break;                                              // EXTTEXTOUTW
    default: break; // comments, palettes, colour management and the like draw nothing here
    }
}

} // namespace

// The word is copied bit for bit into a float with memcpy. NaN and infinities become 0, so a bad
// value cannot spread into later coordinates.
float RecordBytes::F32(size_t offset)
{
    const uint32_t bits = U32(offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return std::isfinite(value) ? value : 0.0f;
}

// Walks the records by their size field, starting at offset 0, and plays each one against the
// shared canvas. A size below 8, not a multiple of 4, or running past the data stops playback with
// an error. Reaching the end type or the end of the data returns true.
bool PlayEmfRecords(MetafileCanvas &canvas, const MetafilePicture &picture, std::string &error)
{
    const std::vector<uint8_t> &bytes = picture.records;
    const std::span<const uint8_t> all(bytes);
    size_t at = 0;
    EmfPlayer player(canvas);
    // A trailing fragment shorter than a record header is ignored.
    while (at + 8 <= bytes.size()) {
        RecordBytes head(all.subspan(at, 8));
        const uint32_t type = head.U32(0);
        const uint32_t size = head.U32(4);
        // The loop condition keeps at + 8 within the data, so bytes.size() - at cannot wrap, and
        // the check needs no addition that could overflow.
        if (size < 8 || size % 4 != 0 || size > bytes.size() - at) {
            error = "corrupted WMF";
            return false;
        }
        if (type == kEmfEof)
            return true;
        RecordBytes record(all.subspan(at, size));
        // The record at offset 0 is the header and is not played.
        if (at > 0)
            player.Play(type, record);
        // A read past any record's end stops the whole picture with an error, after the earlier
        // records have already been drawn.
        if (record.Damaged()) {
            error = "corrupted WMF";
            return false;
        }
        at += size;
    }
    return true;
}
