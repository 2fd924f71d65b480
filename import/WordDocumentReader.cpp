/*
 * Opens a word-processing document by looking at its first bytes, not its extension. A
 * compound-file signature means a binary document: it is refused when it is an encrypted package,
 * and otherwise converted to .docx and read. A "PK" head means a .docx package. Anything else is
 * read as RTF or plain text and split into paragraphs by FromText. Files named .docx or .doc that
 * match neither container are refused rather than read as text.
 */
#include "import/WordDocumentReader.h"

#include "import/DocxReader.h"
#include "import/WordTextRules.h"
#include "platform/ooxml/CompoundFile.h"
#include "platform/ooxml/OfficeConverter.h"
#include "platform/richtext/RichText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// 64 << 20 bytes (64 MiB). The limit applies only to text and RTF input and is checked before the
// whole file is read into memory.
constexpr qint64 kMaxTextFile = 64ll << 20;

// Returns at most the first 8 bytes, or nothing when the file cannot be opened; an empty head
// matches no signature, so such a file falls through to the text path.
QByteArray Head(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(8);
}

QString NotAWordDocument(const QString &path)
{
    return QStringLiteral("%1 is not a word-processing document, or it is damaged.").arg(path);
}

// A binary .doc, read from the .docx LibreOffice makes of it. Without LibreOffice it is refused.
CResult<std::unique_ptr<CWordDocument>> ReadOlderBinary(const QString &path, COfficeConverter &converter)
{
    // A compound file without a "WordDocument" stream is refused before the converter is started.
    if (!COfficeConverter::HoldsStream(path, QStringLiteral("WordDocument")))
        return CFailure(NotAWordDocument(path));
    const COfficeConverter::Result converted = converter.Convert(path, QStringLiteral("docx"));
    switch (converted.outcome) {
    case COfficeConverter::Outcome::unavailable:
        return CFailure(QStringLiteral("%1 is a document in the old binary format (.doc), which cannot be read. "
                                       "Save it as a .docx document and import that.").arg(path));
    case COfficeConverter::Outcome::cancelled:
        return CFailure(QStringLiteral("The import of \"%1\" was cancelled.").arg(path));
    case COfficeConverter::Outcome::failed:
        return CFailure(QStringLiteral("%1 is a document in the old binary format (.doc) that could not be converted: "
                                       "%2.").arg(path, converted.reason));
    case COfficeConverter::Outcome::converted:
        break;
    }
    CResult<std::unique_ptr<CWordDocument>> read = CDocxReader::Read(converted.path);
    if (!read)
        // The author knows the document by its own name, not by the converted copy's.
        return CFailure(QString(read.Error()).replace(converted.path, path));
    return read;
}

} // namespace

// Paragraphs end at "\r\n", a lone "\r" or "\n". One trailing break is dropped so it makes no
// empty paragraph, yet "a\n\n" still gives "a" and "". Each paragraph's text ends in '\r', which
// counts in the positions, while its single run holds the line without it: "ab\ncd" gives [0,3)
// and [3,6). Empty text gives one paragraph "\r" at [0,1).
std::unique_ptr<CWordDocument> CWordDocumentReader::FromText(const QString &text)
{
    auto doc = std::make_unique<CWordDocument>();
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    if (normalised.endsWith(u'\n'))
        normalised.chop(1);
    int position = 0;
    for (const QString &line : normalised.split(u'\n')) {
        CWordDocument::Paragraph p;
        p.text = line + u'\r';
        p.styleName = QStringLiteral("Normal");
        p.start = position;
        p.end = position + int(p.text.size());
        p.wordCount = WordTextRules::CountWords(p.text);
        CWordDocument::Run run;
        run.text = line;
        p.runs.push_back(run);
        position = p.end;
        doc->paragraphs.push_back(std::move(p));
    }
    return doc;
}

CResult<std::unique_ptr<CWordDocument>> CWordDocumentReader::Read(const QString &path)
{
    COfficeConverter converter;
    return Read(path, converter);
}

CResult<std::unique_ptr<CWordDocument>> CWordDocumentReader::Read(const QString &path, COfficeConverter &converter)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return CFailure(QStringLiteral("%1 does not exist.").arg(path));
    const QByteArray head = Head(path);
    // The encryption check comes before the binary route because an encrypted package also carries
    // the compound-file signature.
    if (CCompoundFile::HasSignature(head) && CCompoundFile::IsEncryptedPackage(path))
        return CFailure(QStringLiteral("%1 cannot be imported: %2.").arg(path, CCompoundFile::ProtectedReason()));
    if (CCompoundFile::HasSignature(head))
        return ReadOlderBinary(path, converter);
    if (head.startsWith("PK"))
        return CDocxReader::Read(path);
    const QString suffix = info.suffix().toLower();
    // Reached only when the content matched neither container, so the extension alone marks the
    // file as damaged.
    if (suffix == u"docx" || suffix == u"doc")
        return CFailure(NotAWordDocument(path));
    if (info.size() > kMaxTextFile)
        return CFailure(QStringLiteral("%1 is too large to import.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return CFailure(QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // RTF is recognised by extension or by its "{\rtf" head. Only its plain text is kept, so
    // formatting is lost and every paragraph gets style "Normal".
    if (suffix == u"rtf" || bytes.startsWith("{\\rtf")) {
        CRichText rich;
        rich.SetRtfBytes(bytes);
        return FromText(rich.GetText());
    }
    // When the bytes hold any invalid UTF-8, the whole file is decoded again as Latin-1, which
    // maps every byte to a character and cannot fail.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return FromText(text);
}
