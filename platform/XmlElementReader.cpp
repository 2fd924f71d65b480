/*
 * Streams an XML byte buffer through libxml2's text reader and reports each element's start and
 * end to caller-supplied callbacks, with element names lowercased. A stack of open elements tracks
 * nesting. The start callback's return value decides whether that element's text is gathered, and
 * the end callback receives the gathered text with line breaks normalized to CRLF. Attribute reads
 * a value from the reader while a start callback has it, and failures come back as a message
 * through an optional out-parameter.
 */
#include "platform/XmlElementReader.h"

#include <libxml/xmlreader.h>

#include <climits>
#include <vector>

namespace CorvXmlElementReader {

namespace {

// A null libxml string yields a null QString instead of being dereferenced.
QString FromXml(const xmlChar *text) { return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString(); }

} // namespace

bool Read(const QByteArray &bytes, const char *name, const Events &events, QString *errorText)
{
    // Stores the reason only when the caller passed a target, and yields false so callers can
    // return it directly.
    const auto fail = [&](const QString &why) {
        if (errorText)
            *errorText = why;
        return false;
    };
    // libxml takes the length as an int, so larger buffers are refused before the cast.
    if (bytes.size() > INT_MAX)
        return fail(QStringLiteral("The file is too large."));
    // Cleared so a stale error from an earlier parse is not reported as this one's reason.
    xmlResetLastError();
    xmlTextReaderPtr reader = xmlReaderForMemory(bytes.constData(), int(bytes.size()), name, nullptr,
                                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!reader)
        return fail(QStringLiteral("The file could not be read."));
    // The elements open around the reader's position, innermost last, each with its text so far; text is
    // gathered only while the innermost element's text counts and no child of it has started.
    struct Open {
        QString name;
        QString text;
    };
    std::vector<Open> open;
    bool collecting = false;
    // Ending any element stops collection, so text after a child closes is not added to its
    // parent; an end with an empty stack does nothing.
    const auto end = [&] {
        collecting = false;
        if (open.empty())
            return;
        const Open closed = std::move(open.back());
        open.pop_back();
        events.end(closed.name, WithCrLf(closed.text));
    };
    int status = 0;
    // The read returns 1 for each node, 0 at a clean end of document, and -1 on error.
    while ((status = xmlTextReaderRead(reader)) == 1) {
        switch (xmlTextReaderNodeType(reader)) {
        case XML_READER_TYPE_ELEMENT: {
            const QString name = FromXml(xmlTextReaderConstLocalName(reader)).toLower();
            open.push_back({name, {}});
            collecting = events.start(reader, name);
            // Self-closing elements produce no END_ELEMENT node, so they are ended here right
            // after their start callback.
            if (xmlTextReaderIsEmptyElement(reader))
                end();
            break;
        }
        case XML_READER_TYPE_END_ELEMENT: end(); break;
        case XML_READER_TYPE_TEXT:
        case XML_READER_TYPE_CDATA:
        case XML_READER_TYPE_WHITESPACE:
        case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
            if (collecting && !open.empty())
                open.back().text += FromXml(xmlTextReaderConstValue(reader));
            break;
        default: break;
        }
    }
    QString reason;
    if (status != 0) {
        const xmlError *error = xmlGetLastError();
        reason = error && error->message ? QString::fromUtf8(error->message).trimmed()
                                         : QStringLiteral("The file is not well-formed XML.");
    }
    xmlFreeTextReader(reader);
    // A zero status returns true; otherwise fail records the reason and the result is false.
    return status == 0 || fail(reason);
}

QString Attribute(_xmlTextReader *reader, const char *name, const QString &fallback)
{
    // The returned copy belongs to the caller and must be released with xmlFree.
    xmlChar *value = xmlTextReaderGetAttribute(reader, BAD_CAST name);
    if (!value)
        return fallback;
    const QString text = FromXml(value);
    xmlFree(value);
    return text;
}

QString WithCrLf(QString text)
{
    // CRLF is collapsed first so it doesn't become two breaks; for example, "a\r\nb\rc" becomes
    // "a\nb\nc", then "a\r\nb\r\nc".
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace CorvXmlElementReader
