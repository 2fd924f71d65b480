#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

struct _xmlTextReader;

// Reads small XML files element by element, as the program's catalogue-like files are read (the
// international profile, a content library): element names are handed over in lower case, so they match in
// any letter case. What these files keep of an element is its text: the text and CDATA read while it is the
// innermost element, from its start to its first child, and only for the elements whose text counts.
// Entities are never expanded from a DTD, no DTD is loaded and nothing is fetched from the network.
namespace CorvXmlElementReader {

struct Events {
    // An element starts: its name in lower case; true when its text counts. An empty element ends at once.
    std::function<bool(_xmlTextReader *reader, const QString &name)> start;
    // An element ends: its name, and its text when it counts (empty otherwise), line ends as WithCrLf gives
    // them.
    std::function<void(const QString &name, const QString &text)> end;
};

// False, with the parser's reason in *errorText, when the bytes are not well-formed XML.
bool Read(const QByteArray &bytes, const char *name, const Events &events, QString *errorText);

// The attribute's value (names match exactly), or fallback when the element has no such attribute.
QString Attribute(_xmlTextReader *reader, const char *name, const QString &fallback);

// Line ends as the program holds them in texts read from such files: every CR LF, CR or LF becomes CR LF.
QString WithCrLf(QString text);

} // namespace CorvXmlElementReader
