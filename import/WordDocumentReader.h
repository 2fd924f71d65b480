#pragma once

#include "import/WordDocument.h"
#include "platform/Result.h"

#include <QString>

#include <memory>

class COfficeConverter;

// Opens a word-processing document for the importers by its content: .docx packages, plain text (one
// paragraph per line, style "Normal"), RTF, and binary .doc files converted to .docx by LibreOffice (without
// LibreOffice they are refused with a message).
class CWordDocumentReader
{
public:
    // The document, or the reason it cannot be read.
    static CResult<std::unique_ptr<CWordDocument>> Read(const QString &path);
    // The same, a binary .doc going through the converter given.
    static CResult<std::unique_ptr<CWordDocument>> Read(const QString &path, COfficeConverter &converter);
    // Plain text as paragraphs.
    static std::unique_ptr<CWordDocument> FromText(const QString &text);
};
