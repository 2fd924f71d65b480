/*
 * Turns a picture taken from a Word document into a JPEG file, and derives a plain base name from
 * a document path. SaveAsJpeg decodes the picture's bytes through CxImage over a read-only memory
 * file and converts the result to a QImage. It then redraws that image, at the size the document
 * gives it, onto a white RGB canvas and saves the canvas as a JPEG through CxImage. Each failure
 * comes back as a CFailure whose reason is worded for a message.
 */
#include "import/DocumentPicture.h"

#include "image/qt/ImageQt.h"
#include "image/xImage.h"
#include "image/xMemFile.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

CStatus CDocumentPicture::SaveAsJpeg(const CWordDocument::Picture &picture, const QString &path)
{
    // A picture with no bytes fails before decoding; the reader leaves the bytes empty when the
    // picture's media part cannot be read.
    if (picture.bytes.isEmpty())
        return CFailure(QStringLiteral("its media is missing from the document"));
    CxImage decoded;
    // The memory file only reads the caller's bytes; it never writes into them.
    CxMemFile file(reinterpret_cast<uint8_t *>(const_cast<char *>(picture.bytes.constData())),
                   size_t(picture.bytes.size()));
    const CStatus read = decoded.Decode(&file, ImageFormatNone);
    // A decode can report success yet leave no valid image, so both are checked.
    if (!read || !decoded.IsValid()) {
        const QString reason = ImageFailureReason(read).trimmed();
        return CFailure(reason.isEmpty() ? QStringLiteral("the image library cannot read it") : reason);
    }
    QImage source = toQImage(decoded);
    decoded.Destroy();
    // Width times height is computed in 64 bits, so a huge image cannot overflow int before it is
    // compared with kMaxPixels.
    if (source.isNull() || qint64(source.width()) * source.height() > kMaxPixels)
        return CFailure(QStringLiteral("the image library cannot read it"));
    QSize size = source.size();
    // The size set in the document is used only when both sides are positive and their product
    // stays within the same limit; otherwise the picture keeps its own size.
    if (picture.width > 0 && picture.height > 0 && qint64(picture.width) * picture.height <= kMaxPixels)
        size = QSize(picture.width, picture.height);
    // An opaque white RGB canvas flattens any transparency to white, since JPEG keeps no alpha.
    QImage flat(size, QImage::Format_RGB888);
    flat.fill(Qt::white);
    {
        // The painter lives in its own scope so that painting has ended before the canvas is
        // converted.
        QPainter painter(&flat);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size), source);
    }
    CxImage jpeg;
    if (CStatus made = fromQImage(jpeg, flat); !made)
        return made;
    jpeg.SetJpegQuality(90);
    if (CStatus saved = jpeg.Save(QFile::encodeName(path).toStdString(), ImageFormatJpg); !saved) {
        // A failed save may leave a partial file behind, so the file is removed before the reason
        // is built.
        QFile::remove(path);
        const QString reason = ImageFailureReason(saved).trimmed();
        const QString text = QStringLiteral("%1 cannot be written").arg(path);
        return CFailure(reason.isEmpty() ? text : text + QStringLiteral(": ") + reason);
    }
    return {};
}

QString CDocumentPicture::BaseName(const QString &documentPath)
{
    // For example "My Report.v2.docx" loses only its last extension and its spaces and becomes
    // "MyReport.v2"; a name such as ".docx", which ends up empty, falls back to "document".
    QString name = QFileInfo(documentPath).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    for (const QChar c : {u' ', u'<', u'>', u'&', u'/', u'\\'})
        name.remove(c);
    if (name.isEmpty() || name == u"." || name == u"..")
        return QStringLiteral("document");
    return name;
}
