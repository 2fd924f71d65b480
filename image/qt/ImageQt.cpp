/*
 * Converts pictures between CxImage and QImage by copying rows. Each CxImage row y goes to QImage
 * row height - 1 - y, and three-byte pixels have their first and third bytes exchanged, so
 * blue-green-red rows become Qt's red-green-blue. toQImage picks a 32-bit alpha format when the
 * image has an alpha plane or a non-indexed image has transparency. Otherwise it picks a format
 * that matches the bit depth and fills the colour table for indexed images. fromQImage first
 * converts the source to Mono, Indexed8 or RGB888, then recreates the image at 1, 8 or 24 bits and
 * copies its rows.
 */
#include "image/qt/ImageQt.h"
#include "image/SwapRedBlue.h"

#include <cstring>

namespace {

// Each entry with the alpha its pixels are shown with: the transparent index and palette alpha are
// part of the picture, not something the screen may leave out.
QList<QRgb> ColourTable(const CxImage &image)
{
    // The table has GetNumColors entries, each with the alpha its pixels are shown with.
    QList<QRgb> table;
    for (uint32_t i = 0; i < image.GetNumColors(); ++i) {
        const RGBQUAD c = image.GetPaletteColor(uint8_t(i));
        table.append(qRgba(c.rgbRed, c.rgbGreen, c.rgbBlue, image.GetShownPaletteAlpha(uint8_t(i))));
    }
    return table;
}

QImage WithAlpha(const CxImage &image)
{
    // Every pixel is read through BlindGetPixelColor and BlindGetShownAlpha, so this works
    // whatever the bit depth.
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    QImage out(width, height, QImage::Format_ARGB32);
    // A picture too large to allocate comes back as a null QImage.
    if (out.isNull())
        return out;
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(height - 1 - y));
        for (int x = 0; x < width; ++x) {
            const RGBQUAD c = image.BlindGetPixelColor(x, y, false);
            line[x] = qRgba(c.rgbRed, c.rgbGreen, c.rgbBlue, image.BlindGetShownAlpha(x, y));
        }
    }
    return out;
}

} // namespace

QImage toQImage(const CxImage &image)
{
    if (!image.IsValid())
        return QImage();
    // Indexed pictures carry their transparency in the colour table; the others need a pixel format
    // with alpha.
    if (image.AlphaIsValid() || (!image.IsIndexed() && image.HasTransparency()))
        return WithAlpha(image);

    const int width = image.GetWidth();
    const int height = image.GetHeight();
    QImage out;
    switch (image.GetBpp()) {
    case 1:
        out = QImage(width, height, QImage::Format_Mono);
        break;
    case 4:
    case 8:
        out = QImage(width, height, QImage::Format_Indexed8);
        break;
    default:
        out = QImage(width, height, QImage::Format_RGB888);
        break;
    }
    if (out.isNull())
        return out;
    if (image.IsIndexed())
        out.setColorTable(ColourTable(image));

    for (int y = 0; y < height; ++y) {
        const uint8_t *row = image.GetRowPointer(uint32_t(y));
        uchar *line = out.scanLine(height - 1 - y);
        switch (image.GetBpp()) {
        case 1:
            // Rows of 1-bit pixels are copied as whole bytes, (width + 7) / 8 per row; 10 pixels
            // take 2 bytes.
            std::memcpy(line, row, size_t(width + 7) / 8);
            break;
        case 4:
            // Indexed8 holds one index per byte, so 4-bit pixels are unpacked one at a time.
            for (int x = 0; x < width; ++x)
                line[x] = image.BlindGetPixelIndex(x, y);
            break;
        case 8:
            std::memcpy(line, row, size_t(width));
            break;
        default:
            CorvPixels::SwapRedBlue(row, line, size_t(width));
            break;
        }
    }
    return out;
}

CStatus fromQImage(CxImage &image, const QImage &source)
{
    // Destroy runs first, so a failure also leaves the image emptied.
    if (!image.Destroy() || source.isNull())
        return image.Failure();

    QImage picture = source;
    uint32_t bpp = 24;
    // MonoLSB is converted to Mono so that the bit order matches the byte copy below.
    if (picture.format() == QImage::Format_Mono || picture.format() == QImage::Format_MonoLSB) {
        picture = picture.convertToFormat(QImage::Format_Mono);
        bpp = 1;
    } else if (picture.format() == QImage::Format_Indexed8) {
        bpp = 8;
    } else {
        picture = picture.convertToFormat(QImage::Format_RGB888);
    }
    if (picture.isNull())
        return image.Failure();

    const int width = picture.width();
    const int height = picture.height();
    if (!image.Create(uint32_t(width), uint32_t(height), bpp, ImageFormatNone))
        return image.Failure();
    if (bpp != 24) {
        const QList<QRgb> table = picture.colorTable();
        // Only as many palette entries are copied as both tables hold.
        const int n = std::min<int>(table.size(), int(image.GetNumColors()));
        for (int i = 0; i < n; ++i)
            image.SetPaletteColor(uint8_t(i), uint8_t(qRed(table[i])), uint8_t(qGreen(table[i])),
                                  uint8_t(qBlue(table[i])), 0);
    }
    for (int y = 0; y < height; ++y) {
        // QImage row 0 lands in the image's last row, the reverse of toQImage.
        uint8_t *row = image.GetRowPointer(uint32_t(height - 1 - y));
        const uchar *line = picture.constScanLine(y);
        if (bpp == 1) {
            std::memcpy(row, line, size_t(width + 7) / 8);
        } else if (bpp == 8) {
            std::memcpy(row, line, size_t(width));
        } else {
            for (int x = 0; x < width; ++x) {
                // RGB888 is turned back into blue-green-red by swapping the first and third byte
                // of each pixel.
                row[3 * x] = line[3 * x + 2];
                row[3 * x + 1] = line[3 * x + 1];
                row[3 * x + 2] = line[3 * x];
            }
        }
    }
    return {};
}
