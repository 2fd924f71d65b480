#pragma once

#include "import/SAXContentHandlerImpl.h"
#include "import/SAXXMLReader.h"
#include "platform/Result.h"

#include <QString>

// The reading routine every SAX reader shares: parse the file with the reader's handler. When the parse
// fails the result is a failure carrying the routine's one message (`failureMessage`), for the command
// that called it to show; nothing is shown here. The caller takes its model from the handler only after a success; a handler owns what it
// built until then, so a failed parse frees it.
CStatus SAXReadFile(const QString &path, SAXContentHandlerImpl &handler, const QString &failureMessage);
