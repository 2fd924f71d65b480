/*
 * Parses the file through the handler's reader and reports a failed parse as a failure with the
 * given message.
 */
#include "import/SAXReadingRoutine.h"

CStatus SAXReadFile(const QString &path, SAXContentHandlerImpl &handler, const QString &failureMessage)
{
    SAXXMLReader reader(handler);
    if (reader.parseURL(path))
        return {};
    // The reader's own error text is dropped; only failureMessage reaches the caller.
    return CFailure(failureMessage);
}
