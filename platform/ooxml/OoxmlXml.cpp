/*
 * Parses XML parts of an Office Open XML package with libxml2 into an owned document, and gives
 * static helpers that find elements, attributes and text by namespace and local name. Parse sets
 * up a fresh parser context with a doctype refusal and silent error handlers, then reads the bytes
 * and turns any failure into a short reason. Unless the part is to be kept as written, it then
 * renames Strict namespaces to their transitional names across the tree. ReadPart reads a part
 * from a package and wraps that reason with the part and package names. StrictMatch backs both the
 * tree renaming and OoxmlStrict::Transitional, so namespaces and relationship types map the same
 * way.
 */
#include "platform/ooxml/OoxmlXml.h"

#include "platform/ooxml/OoxmlPackage.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cstring>
#include <limits>

namespace {

// Shared with RefuseDoctype through the context's _private pointer, so Parse can tell a refused
// declaration apart from any other failure once the read returns.
struct ParseGuard
{
    bool sawDoctype = false;
};

// Any document type declaration stops the parser before its entities are read.
void RefuseDoctype(void *context, const xmlChar *, const xmlChar *, const xmlChar *)
{
    auto *ctxt = static_cast<xmlParserCtxtPtr>(context);
    if (auto *guard = static_cast<ParseGuard *>(ctxt->_private))
        guard->sawDoctype = true;
    // Stopping here, before the subset is parsed, keeps any entity it declares from being defined.
    // The stop leaves the document unfinished, and Parse then reports the doctype rather than
    // malformed XML.
    xmlStopParser(ctxt);
}

// Sinks for libxml2's printf-style and structured error callbacks; Parse reads the failure from
// the context afterwards instead.
void IgnoreMessage(void *, const char *, ...) {}
void IgnoreStructured(void *, xmlErrorPtr) {}

// Strict namespaces and the transitional ones they stand for: a Strict name is the prefix followed by the
// same rest ("http://purl.oclc.org/ooxml/officeDocument/relationships/image").
struct StrictName
{
    const char *strict;
    const char *transitional;
};
// Only each entry's strict text is compared; whatever follows it in a URI is carried over
// unchanged behind the transitional text.
constexpr StrictName kStrictNames[] = {
    {"http://purl.oclc.org/ooxml/wordprocessingml/main", "http://schemas.openxmlformats.org/wordprocessingml/2006/main"},
    {"http://purl.oclc.org/ooxml/presentationml/main", "http://schemas.openxmlformats.org/presentationml/2006/main"},
    {"http://purl.oclc.org/ooxml/spreadsheetml/main", "http://schemas.openxmlformats.org/spreadsheetml/2006/main"},
    {"http://purl.oclc.org/ooxml/drawingml/main", "http://schemas.openxmlformats.org/drawingml/2006/main"},
    {"http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing",
     "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"},
    {"http://purl.oclc.org/ooxml/drawingml/picture", "http://schemas.openxmlformats.org/drawingml/2006/picture"},
    {"http://purl.oclc.org/ooxml/drawingml/chart", "http://schemas.openxmlformats.org/drawingml/2006/chart"},
    {"http://purl.oclc.org/ooxml/drawingml/diagram", "http://schemas.openxmlformats.org/drawingml/2006/diagram"},
    {"http://purl.oclc.org/ooxml/drawingml/table", "http://schemas.openxmlformats.org/drawingml/2006/table"},
    {"http://purl.oclc.org/ooxml/officeDocument/relationships",
     "http://schemas.openxmlformats.org/officeDocument/2006/relationships"},
    {"http://purl.oclc.org/ooxml/officeDocument/math", "http://schemas.openxmlformats.org/officeDocument/2006/math"},
    {"http://purl.oclc.org/ooxml/officeDocument/sharedTypes",
     "http://schemas.openxmlformats.org/officeDocument/2006/sharedTypes"},
    {"http://purl.oclc.org/ooxml/officeDocument/extendedProperties",
     "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"},
    {"http://purl.oclc.org/ooxml/officeDocument/customProperties",
     "http://schemas.openxmlformats.org/officeDocument/2006/custom-properties"},
    {"http://purl.oclc.org/ooxml/officeDocument/customXml", "http://schemas.openxmlformats.org/officeDocument/2006/customXml"},
    {"http://purl.oclc.org/ooxml/officeDocument/bibliography",
     "http://schemas.openxmlformats.org/officeDocument/2006/bibliography"},
};

const StrictName *StrictMatch(const char *uri)
{
    // 27 is the length of the common Strict prefix, so a transitional or foreign URI leaves after
    // one comparison, and null is never scanned.
    if (!uri || std::strncmp(uri, "http://purl.oclc.org/ooxml/", 27) != 0)
        return nullptr;
    for (const StrictName &name : kStrictNames) {
        const size_t n = std::strlen(name.strict);
        // The next character must end the URI or begin a path segment, so a URI that merely begins
        // with an entry's text (its "main" followed by more letters) is not taken as that entry.
        if (std::strncmp(uri, name.strict, n) == 0 && (uri[n] == '\0' || uri[n] == '/'))
            return &name;
    }
    return nullptr;
}

// Every namespace declared in the tree under its transitional name; the elements and attributes that use
// a declaration follow it.
void RenameStrictNamespaces(xmlNodePtr node)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        // Only declarations are rewritten: elements and attributes point to these xmlNs records,
        // so they all report the new href without being touched.
        for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next) {
            const char *href = reinterpret_cast<const char *>(ns->href);
            if (const StrictName *name = StrictMatch(href)) {
                const QByteArray renamed = QByteArray(name->transitional) + QByteArray(href + std::strlen(name->strict));
                // The declaration owns its href string, so the old one is freed before the pointer
                // is replaced.
                xmlFree(const_cast<xmlChar *>(ns->href));
                ns->href = xmlStrdup(reinterpret_cast<const xmlChar *>(renamed.constData()));
            }
        }
        RenameStrictNamespaces(node->children);
    }
}

// What libxml2 says of its own limits, in the author's words.
QString ParseFailure(const xmlError *err)
{
    // A missing error or message gives the generic phrase; otherwise the libxml2 text is matched
    // against the messages it gives for its depth and size limits.
    if (!err || !err->message)
        return QStringLiteral("it is not well-formed XML");
    const QString message = QString::fromUtf8(err->message).trimmed();
    if (message.contains(QLatin1String("Excessive depth")))
        return QStringLiteral("its elements are nested too deeply to be read");
    if (message.contains(QLatin1String("XML_PARSE_HUGE")) || message.contains(QLatin1String("Huge input lookup"))
        || message.contains(QLatin1String("huge text node")))
        return QStringLiteral("it holds a text too large to be read");
    // Any other message is passed on trimmed, with the line libxml2 reported.
    return QStringLiteral("%1 (line %2)").arg(message).arg(err->line);
}

} // namespace

QString OoxmlStrict::Transitional(const QString &uri)
{
    // Converted to UTF-8 so the same StrictMatch as the tree renaming applies; a URI that matches
    // no entry comes back unchanged, and a suffix such as "/image" is kept behind the transitional
    // name.
    const QByteArray bytes = uri.toUtf8();
    const StrictName *name = StrictMatch(bytes.constData());
    if (!name)
        return uri;
    return QString::fromUtf8(name->transitional) + QString::fromUtf8(bytes.constData() + std::strlen(name->strict));
}

COoxmlXml::~COoxmlXml()
{
    if (m_doc)
        xmlFreeDoc(m_doc);
}

std::unique_ptr<COoxmlXml> COoxmlXml::Parse(const QByteArray &bytes, QString *error, bool asWritten)
{
    // A fresh context per call, so the handlers set below apply to this parse only.
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        if (error)
            *error = QStringLiteral("there is not enough memory");
        return nullptr;
    }
    ParseGuard guard;
    // The guard lives on this stack frame; the context that points to it is freed before the
    // function returns.
    ctxt->_private = &guard;
    // With internalSubset replaced, any DOCTYPE reaches RefuseDoctype before its declarations are
    // parsed.
    ctxt->sax->internalSubset = RefuseDoctype;
    ctxt->sax->warning = IgnoreMessage;
    ctxt->sax->error = IgnoreMessage;
    ctxt->vctxt.error = IgnoreMessage;
    ctxt->vctxt.warning = IgnoreMessage;
    ctxt->sax->serror = IgnoreStructured;
    // Encoding errors are raised past the context's handlers, to the thread's generic handler (standard
    // error): it is silenced for the parse, and the failure read from the context.
    const xmlGenericErrorFunc genericError = xmlGenericError;
    void *const genericContext = xmlGenericErrorContext;
    // Saved before and restored right after the single read call, so the silenced handler lasts
    // for this read only.
    xmlSetGenericErrorFunc(nullptr, IgnoreMessage);
    // XML_PARSE_NONET keeps external references off the network; no option asks for a DTD to be
    // loaded or for entities to be substituted.
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlSetGenericErrorFunc(genericContext, genericError);
    QString reason;
    // Checked first, because a stopped parse also leaves wellFormed false, and its message would
    // describe the stop rather than the declaration.
    if (guard.sawDoctype) {
        reason = QStringLiteral("it declares a document type, which no part of a document may");
    } else if (!doc || !ctxt->wellFormed) {
        reason = ParseFailure(xmlCtxtGetLastError(ctxt));
    }
    xmlFreeParserCtxt(ctxt);
    // A parse that yields no root element is refused too, with its own reason when no other was
    // found.
    if (!reason.isEmpty() || !doc || !xmlDocGetRootElement(doc)) {
        if (doc)
            xmlFreeDoc(doc);
        if (error)
            *error = reason.isEmpty() ? QStringLiteral("it holds no element") : reason;
        return nullptr;
    }
    // Renaming runs only after every check has passed; a part read with asWritten keeps its Strict
    // names so that it can be written back as it was.
    if (!asWritten)
        RenameStrictNamespaces(xmlDocGetRootElement(doc));
    return std::unique_ptr<COoxmlXml>(new COoxmlXml(doc));
}

std::unique_ptr<COoxmlXml> COoxmlXml::ReadPart(const COoxmlPackage &package, const QString &partName,
                                               QString *error)
{
    QByteArray bytes;
    if (!package.ReadPart(partName, &bytes, error))
        return nullptr;
    QString reason;
    // Parse's reason is a lower-case clause without a full stop; this message completes it into a
    // sentence naming the part and the package.
    auto xml = Parse(bytes, &reason);
    if (!xml && error)
        *error = QStringLiteral("The part \"%1\" of \"%2\" cannot be read: %3.").arg(partName, package.Path(), reason);
    return xml;
}

xmlNodePtr COoxmlXml::Root() const
{
    return xmlDocGetRootElement(m_doc);
}

QByteArray COoxmlXml::Serialized() const
{
    xmlChar *memory = nullptr;
    int size = 0;
    // Dumps the whole document, including its XML declaration, as UTF-8; a failed dump leaves
    // memory null, which gives empty bytes.
    xmlDocDumpMemoryEnc(m_doc, &memory, &size, "UTF-8");
    const QByteArray bytes(reinterpret_cast<const char *>(memory), memory ? size : 0);
    xmlFree(memory);
    return bytes;
}

bool COoxmlXml::Is(xmlNodePtr node, const char *ns, const char *localName)
{
    if (!node || node->type != XML_ELEMENT_NODE)
        return false;
    // A null localName accepts any name and a null ns any namespace; with ns given, an element
    // without a namespace never matches.
    if (localName && std::strcmp(reinterpret_cast<const char *>(node->name), localName) != 0)
        return false;
    if (ns) {
        if (!node->ns || !node->ns->href)
            return false;
        return std::strcmp(reinterpret_cast<const char *>(node->ns->href), ns) == 0;
    }
    return true;
}

xmlNodePtr COoxmlXml::Child(xmlNodePtr parent, const char *ns, const char *localName)
{
    if (!parent)
        return nullptr;
    // Direct children only, in document order; the first match wins.
    for (xmlNodePtr c = parent->children; c; c = c->next) {
        if (Is(c, ns, localName))
            return c;
    }
    return nullptr;
}

std::vector<xmlNodePtr> COoxmlXml::Children(xmlNodePtr parent, const char *ns, const char *localName)
{
    std::vector<xmlNodePtr> out;
    if (!parent)
        return out;
    for (xmlNodePtr c = parent->children; c; c = c->next) {
        if (Is(c, ns, localName))
            out.push_back(c);
    }
    return out;
}

// Every step uses the same namespace. An empty list gives parent itself, and a missing step at any
// level gives null.
xmlNodePtr COoxmlXml::Path(xmlNodePtr parent, const char *ns, std::initializer_list<const char *> names)
{
    xmlNodePtr node = parent;
    for (const char *name : names) {
        node = Child(node, ns, name);
        if (!node)
            return nullptr;
    }
    return node;
}

QString COoxmlXml::LocalName(xmlNodePtr node)
{
    return node ? QString::fromUtf8(reinterpret_cast<const char *>(node->name)) : QString();
}

bool COoxmlXml::HasAttr(xmlNodePtr node, const char *localName, const char *ns)
{
    if (!node)
        return false;
    // Without ns, only an attribute that has no namespace is found, the same as in Attr.
    return ns ? xmlHasNsProp(node, BAD_CAST localName, BAD_CAST ns) != nullptr
              : xmlHasNsProp(node, BAD_CAST localName, nullptr) != nullptr;
}

QString COoxmlXml::Attr(xmlNodePtr node, const char *localName, const char *ns)
{
    if (!node)
        return {};
    // xmlGetNoNsProp sees only unprefixed attributes, so "r:embed" needs ns. The returned copy is
    // freed once it has been converted.
    xmlChar *value = ns ? xmlGetNsProp(node, BAD_CAST localName, BAD_CAST ns)
                        : xmlGetNoNsProp(node, BAD_CAST localName);
    if (!value)
        return {};
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return text;
}

long long COoxmlXml::IntAttr(xmlNodePtr node, const char *localName, long long fallback, bool *present)
{
    // Reads only an attribute without namespace. Example: " 42 " gives 42 with present true;
    // "4.2", "" or a missing attribute give fallback with present false.
    const QString text = Attr(node, localName);
    bool ok = false;
    const long long value = text.trimmed().toLongLong(&ok);
    if (present)
        *present = ok;
    return ok ? value : fallback;
}

QString COoxmlXml::Text(xmlNodePtr node)
{
    if (!node)
        return {};
    // xmlNodeGetContent joins the text of all descendants with nothing between them.
    xmlChar *content = xmlNodeGetContent(node);
    if (!content)
        return {};
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(content));
    xmlFree(content);
    return text;
}
