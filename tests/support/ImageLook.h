#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// How far two pictures of one size are apart as a person sees them at a glance: each colour channel blurred
// over 3 x 3 pixels (so that a line or a glyph drawn a fraction of a pixel apart, or with other antialiasing,
// counts as the same), then the mean and the largest difference of a channel. Pictures of different sizes
// are as far apart as can be.
struct LookDifference {
    double mean = 256;
    int largest = 256;
};

inline LookDifference CompareLook(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return {};
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    const auto blurred = [](const QImage &image, int column, int row, int shift) {
        int sum = 0, count = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int c = column + dx, r = row + dy;
                if (c < 0 || r < 0 || c >= image.width() || r >= image.height())
                    continue;
                sum += int((image.pixel(c, r) >> shift) & 0xFF);
                ++count;
            }
        return double(sum) / count;
    };
    LookDifference look{0, 0};
    double total = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column)
            for (const int shift : {0, 8, 16}) {
                const double d = std::abs(blurred(x, column, row, shift) - blurred(y, column, row, shift));
                total += d;
                look.largest = std::max(look.largest, int(std::lround(d)));
            }
    look.mean = x.isNull() ? 0.0 : total / (3.0 * x.width() * x.height());
    return look;
}

// Whether the picture is, on the whole, of the colour: each channel's mean within 12 of it. False for no picture.
inline bool OfColour(const QImage &picture, QColor colour)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return false;
    qint64 sums[3] = {0, 0, 0};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            sums[0] += qRed(pixel);
            sums[1] += qGreen(pixel);
            sums[2] += qBlue(pixel);
        }
    const qint64 count = qint64(image.width()) * image.height();
    const int expected[3] = {colour.red(), colour.green(), colour.blue()};
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(sums[c] / count) - expected[c]) > 12)
            return false;
    return true;
}

// The same of a picture file; false for a file that is no picture.
inline bool OfColour(const QString &path, QColor colour) { return OfColour(QImage(path), colour); }
