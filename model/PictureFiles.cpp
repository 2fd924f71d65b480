/*
 * Reads, writes and alters picture files for the picture kinds. Load, CopyFile and ReadPlainPng
 * match stored paths to their on-disk spelling before reading, and Save and WriteBytes create
 * missing folders before writing. Each write first clears a per-thread failure reason; on failure
 * WriteFailed records the system's reason, which LastWriteFailure returns and ReportFailedCopy
 * passes to the archive, so ReportFailedCopy must follow the failing call on the same thread. A
 * read failure leaves that reason empty, which is how an unreadable source is told apart from a
 * failed write. DrawFrame, MakeWhiteTransparent and ToDisplayImage change pixels or transparency
 * in memory only.
 */
#include "model/PictureFiles.h"

#include "image/qt/ImageQt.h"
#include "image/xImage.h"
#include "image/xImagePNG.h"
#include "image/xMemFile.h"
#include "model/GlobalHelpers.h"
#include "platform/Archive.h"
#include "platform/PathUtil.h"
#include "platform/SafeFileWriter.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <limits>

namespace {

// Why the last picture this thread wrote could not be written; empty when it was, or when its source
// could not be read.
thread_local QString t_writeFailure;

// Records the reason and returns false, so callers can return its result directly. An empty reason
// is replaced by a fixed text, so a failed write never leaves the reason empty, which would read
// as an unreadable source.
bool WriteFailed(const QString &reason)
{
    t_writeFailure = reason.isEmpty() ? QStringLiteral("The file could not be written.") : reason;
    return false;
}

// Converts through Qt's local file-name encoding into the filesystem path that CxImage's Load and
// Save take.
std::filesystem::path NativePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Each colour channel loses percent of itself in integer arithmetic: at 30, a channel of 200
// becomes 200 - 60 = 140. The fourth byte is left as it is.
RGBQUAD Darker(RGBQUAD c, int percent)
{
    c.rgbRed = uint8_t(c.rgbRed - c.rgbRed * percent / 100);
    c.rgbGreen = uint8_t(c.rgbGreen - c.rgbGreen * percent / 100);
    c.rgbBlue = uint8_t(c.rgbBlue - c.rgbBlue * percent / 100);
    return c;
}

// Each channel gains percent of itself, capped at 255: at 30, 100 becomes 130, while 200 would
// reach 260 and stays at 255.
RGBQUAD Lighter(RGBQUAD c, int percent)
{
    c.rgbRed = uint8_t(std::min(255, c.rgbRed + c.rgbRed * percent / 100));
    c.rgbGreen = uint8_t(std::min(255, c.rgbGreen + c.rgbGreen * percent / 100));
    c.rgbBlue = uint8_t(std::min(255, c.rgbBlue + c.rgbBlue * percent / 100));
    return c;
}

// The bands of a bevelled frame, in the order they are drawn: each changes the pixels it covers, so the
// corner diagonals get the row band's change and then the column band's.
struct Band {
    bool row;      // a row band (else a column band)
    bool far;      // the top row / the right column (rows count from the bottom)
    bool lighter;
    int percent;
};
constexpr Band kBevelBands[] = {
    {true, false, false, 30},  // bottom
    {true, true, true, 30},    // top
    {false, false, true, 40},  // left
    {false, true, false, 40},  // right
};

// Works from the pixel's current colour, so a corner pixel covered by a row band and then a column
// band gets both changes in turn.
void ChangePixel(CxImage &picture, int x, int y, const Band &band)
{
    const RGBQUAD c = picture.GetPixelColor(x, y, true);
    picture.SetPixelColor(x, y, band.lighter ? Lighter(c, band.percent) : Darker(c, band.percent));
}

} // namespace

namespace PictureFiles {

bool Load(CxImage &image, const QString &path, int format)
{
    if (path.isEmpty())
        return false;
    // Backslashes become slashes, and the path is matched to its spelling on disk before loading.
    const QString onDisk = CorvPath::ResolveNoCase(CorvPath::ToSlashes(path));
    CxImage loaded;
    // Decoding goes into a separate image, so a failed load leaves image as it was; TakeOver moves
    // the result in only on success.
    if (!loaded.Load(NativePath(onDisk), uint32_t(format)) || !loaded.IsValid())
        return false;
    image.TakeOver(loaded);
    return true;
}

bool Save(CxImage &image, const QString &path, int format)
{
    // Cleared first, so a reason left by an earlier call is never reported for this one. An
    // invalid image or an empty path then fails with the reason still empty.
    t_writeFailure.clear();
    if (!image.IsValid() || path.isEmpty())
        return false;
    const QString folder = CorvPath::FolderOf(path);
    if (!folder.isEmpty()) {
        // Only the first line of the folder error is kept as the reason.
        if (const CStatus made = CreateFolderPath(folder); !made)
            return WriteFailed(made.Error().section(u'\n', 0, 0));
    }
    if (const CStatus saved = image.Save(NativePath(path), uint32_t(format)); !saved)
        return WriteFailed(saved.Error());
    return true;
}

bool CopyFile(const QString &from, const QString &to)
{
    t_writeFailure.clear();
    QFile in(CorvPath::ResolveNoCase(CorvPath::ToSlashes(from)));
    // A source that cannot be opened or read fails with the reason still empty, which marks it as
    // unreadable rather than unwritable.
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFile::NoError)
        return false;
    return WriteBytes(bytes, to);
}

bool ReadPlainPng(const QString &path, QByteArray &bytes, CxImage *picture, int &width, int &height)
{
    // Only a name whose extension maps to the PNG format id qualifies; anything else returns false
    // before the file is opened.
    if (path.isEmpty() || GetImageFormatFromExt(path) != ImageFormatPng)
        return false;
    QFile in(CorvPath::ResolveNoCase(CorvPath::ToSlashes(path)));
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = in.size();
    // An empty file is refused, and so is one larger than half the largest qsizetype.
    if (size <= 0 || size > std::numeric_limits<qsizetype>::max() / 2)
        return false;
    bytes.resize(qsizetype(size));
    if (in.read(bytes.data(), size) != size)
        return false;
    auto *data = reinterpret_cast<uint8_t *>(bytes.data());
    if (!CxImagePNG::IsPlainFile(data, size_t(size)))
        return false;
    CxMemFile memory(data, size_t(size));
    // Without a picture only the size is wanted: the PNG reader reads the bytes through, keeps no
    // pixels, and gives the width and height.
    if (!picture) {
        uint32_t w = 0, h = 0;
        if (!CxImagePNG::ReadsThrough(&memory, &w, &h))
            return false;
        width = int(w);
        height = int(h);
        return true;
    }
    // The pixels are decoded from the same bytes in memory, so they match exactly what a caller
    // may write out unchanged.
    CxImage decoded;
    if (!decoded.Decode(&memory, ImageFormatPng) || !decoded.IsValid())
        return false;
    width = int(decoded.GetWidth());
    height = int(decoded.GetHeight());
    picture->TakeOver(decoded);
    return true;
}

bool WriteBytes(const QByteArray &bytes, const QString &to)
{
    t_writeFailure.clear();
    const QString folder = CorvPath::FolderOf(to);
    if (!folder.isEmpty()) {
        if (const CStatus made = CreateFolderPath(folder); !made)
            return WriteFailed(made.Error().section(u'\n', 0, 0));
    }
    if (const CStatus written = CSafeFileWriter::WriteFile(to, bytes); !written)
        return WriteFailed(written.Error());
    return true;
}

const QString &LastWriteFailure() { return t_writeFailure; }

void ReportFailedCopy(const CArchive &ar, const QString &from, const QString &to)
{
    // A picture that could be read but not written is the disk's doing, and the author must hear why;
    // one that could not be read is missing.
    ar.NoteFailedCopy(from, to, t_writeFailure);
}

QString MediaFolder(const QString &archivePath, bool standAlone, CMediaCopy::SubFolder sub)
{
    // The base folder and the fixed sub-folder name are joined, then resolved to the spelling
    // found on disk, so a folder already there in another case is reused.
    return CorvPath::ResolveNoCase(
        CorvPath::Join(CMediaCopy::BaseFolder(archivePath, standAlone), CMediaCopy::SubFolderName(sub)));
}

QString PhotoMaskPath(const QString &libraryRoot, const QString &picturePath)
{
    QString name;
    GetFileNameFromPath(picturePath, name, false);
    // Empty when there is no library root or the picture path yields no name.
    if (libraryRoot.isEmpty() || name.isEmpty())
        return {};
    return CorvPath::Join(libraryRoot, QStringLiteral("Photo_Objects/mask/") + name + QStringLiteral(".png"));
}

bool ApplyPhotoMask(CxImage &picture, const QString &maskPath)
{
    CxImage mask;
    // A mask that does not load leaves the picture untouched.
    if (!Load(mask, maskPath, ImageFormatPng))
        return false;
    // Alpha is taken byte for byte from an 8-bit grey picture.
    if (!mask.IsGrayScale() || mask.GetBpp() != 8)
        mask.GrayScale();
    // The result is the status AlphaSetFromImage returns.
    return picture.AlphaSetFromImage(mask).Ok();
}

int FrameWidth(int width, int height)
{
    // Integer arithmetic: 800 by 600 gives 2 * 800 / 100 = 16 pixels. A picture whose larger side
    // is under 50 gets 0, so no frame is drawn.
    return 2 * std::max(width, height) / 100;
}

void DrawFrame(CxImage &picture, int bevelled)
{
    if (!picture.IsValid())
        return;
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    const int n = FrameWidth(w, h);
    // Plain frame: each of the n rings paints whole rows k and h - 1 - k and whole columns k and w
    // - 1 - k black.
    if (!bevelled) {
        const RGBQUAD black{0, 0, 0, 0};
        for (int k = 0; k < n; ++k) {
            for (int x = 0; x < w; ++x) {
                picture.SetPixelColor(x, k, black);
                picture.SetPixelColor(x, h - 1 - k, black);
            }
            for (int y = 0; y < h; ++y) {
                picture.SetPixelColor(k, y, black);
                picture.SetPixelColor(w - 1 - k, y, black);
            }
        }
        return;
    }
    // Ring k of a band runs from k to the far edge minus k, so neighbouring bands meet along
    // diagonals. With n = 16, bottom ring 3 covers x from 3 to w - 4.
    for (const Band &band : kBevelBands) {
        for (int k = 0; k < n; ++k) {
            if (band.row) {
                // Rows count from the bottom, so far selects h - 1 - k, the top row of that ring.
                const int y = band.far ? h - 1 - k : k;
                for (int x = k; x <= w - 1 - k; ++x)
                    ChangePixel(picture, x, y, band);
            } else {
                const int x = band.far ? w - 1 - k : k;
                for (int y = k; y <= h - 1 - k; ++y)
                    ChangePixel(picture, x, y, band);
            }
        }
    }
}

void MakeWhiteTransparent(CxImage &picture)
{
    // A picture that already has a transparency keeps it.
    if (!picture.IsValid() || picture.IsTransparent())
        return;
    picture.SetTransIndex(0);
    picture.SetTransColor(RGBQUAD{255, 255, 255, 0});
}

QImage ToDisplayImage(const CxImage &picture)
{
    QImage image = toQImage(picture);
    // Returned as converted when it is null, has no transparency, or has a valid alpha channel.
    if (image.isNull() || !picture.IsTransparent() || picture.AlphaIsValid())
        return image;
    if (picture.IsIndexed()) {
        QList<QRgb> table = image.colorTable();
        const int index = picture.GetTransIndex();
        // The mask clears only the entry's top byte, its alpha, and keeps its colour. An index not
        // below the table's size leaves the table as it is.
        if (index < table.size())
            table[index] &= 0x00FFFFFF;
        image.setColorTable(table);
        return image.convertToFormat(QImage::Format_ARGB32);
    }
    const RGBQUAD t = picture.GetTransColor();
    // qRgb gives an opaque value. After the ARGB32 conversion, each pixel of the transparent
    // colour compares equal to it and is set to 0, fully transparent.
    const QRgb transparent = qRgb(t.rgbRed, t.rgbGreen, t.rgbBlue);
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == transparent)
                line[x] = 0;
    }
    return image;
}

QString SafeName(const QString &name)
{
    // Unsafe characters are removed first, then the rest is reduced to a bare name, which may be
    // empty.
    QString safe = name;
    RemoveUnsafeChars(safe);
    return CorvPath::SafeBareName(safe);
}

} // namespace PictureFiles
