#include "platform/ooxml/PptxDateFields.h"

#include "platform/ooxml/OoxmlPackage.h"
#include "platform/ooxml/OoxmlXml.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <libxml/tree.h>
#include <zip.h>

#include <map>
#include <vector>

namespace {

using X = COoxmlXml;

// The parts whose shapes a slide shows or inherits from.
bool HoldsShapes(const QString &partName)
{
    static const QRegularExpression parts(QStringLiteral(
        "^ppt/(slides|slideLayouts|slideMasters|notesSlides|notesMasters|handoutMasters)/[^/]+\\.xml$"));
    return parts.match(partName).hasMatch();
}

bool IsDateField(xmlNodePtr node)
{
    return X::Is(node, nullptr, "fld") && X::Attr(node, "type").startsWith(QLatin1String("datetime"));
}

void CollectDateFields(xmlNodePtr node, std::vector<xmlNodePtr> &out)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (IsDateField(node))
            out.push_back(node);
        else
            CollectDateFields(node->children, out);
    }
}

// The field becomes a run of the same namespace: its character format and its text, the text made by textOf.
void MakePlainRun(xmlNodePtr field, const CPptxDateFields::TextOf &textOf)
{
    xmlNodePtr text = nullptr;
    for (xmlNodePtr c = field->children; c;) {
        xmlNodePtr next = c->next;
        if (X::Is(c, nullptr, "t") && !text) {
            text = c;
        } else if (!X::Is(c, nullptr, "rPr")) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        }
        c = next;
    }
    const QString held = text ? X::Text(text) : QString();
    const QByteArray shown = textOf(held).toUtf8();
    if (!text)
        text = xmlNewChild(field, field->ns, reinterpret_cast<const xmlChar *>("t"), nullptr);
    while (text->children) {
        xmlNodePtr c = text->children;
        xmlUnlinkNode(c);
        xmlFreeNode(c);
    }
    xmlAddChild(text, xmlNewText(reinterpret_cast<const xmlChar *>(shown.constData())));
    for (const char *attribute : {"id", "type"})
        xmlUnsetProp(field, reinterpret_cast<const xmlChar *>(attribute));
    xmlNodeSetName(field, reinterpret_cast<const xmlChar *>("r"));
}

// The part with its date fields made plain text; empty when it holds none (or cannot be read: it is then
// left as it is).
QByteArray WithoutDateFields(const QByteArray &bytes, const CPptxDateFields::TextOf &textOf)
{
    // Most parts hold no field at all: they are not parsed.
    if (!bytes.contains("datetime"))
        return {};
    QString ignored;
    const auto xml = COoxmlXml::Parse(bytes, &ignored, true);
    if (!xml)
        return {};
    std::vector<xmlNodePtr> fields;
    CollectDateFields(xml->Root(), fields);
    if (fields.empty())
        return {};
    for (xmlNodePtr field : fields)
        MakePlainRun(field, textOf);
    return xml->Serialized();
}

// Writes the parts over their namesakes in the package at path (a copy); false with the reason otherwise.
bool ReplaceParts(const QString &path, const std::map<QString, QByteArray> &parts, QString *error)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), 0, &code);
    if (!archive) {
        *error = QStringLiteral("the copy could not be opened");
        return false;
    }
    for (const auto &[name, bytes] : parts) {
        zip_int64_t index = zip_name_locate(archive, name.toUtf8().constData(), 0);
        if (index < 0) // stored with a leading "/", which the package's names leave out
            index = zip_name_locate(archive, ('/' + name.toUtf8()).constData(), 0);
        zip_source_t *source = index < 0 ? nullptr : zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source || zip_file_replace(archive, zip_uint64_t(index), source, 0) < 0
            || zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0) < 0) {
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            *error = QStringLiteral("its part \"%1\" could not be written").arg(name);
            return false;
        }
    }
    // The buffers are read here, while the map still holds them.
    if (zip_close(archive) < 0) {
        *error = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        return false;
    }
    return true;
}

} // namespace

CPptxDateFields::Outcome CPptxDateFields::WriteAsText(const QString &source, const QString &target,
                                                      const TextOf &textOf, QString *error)
{
    const auto fail = [&](const QString &reason) {
        QFile::remove(target);
        if (error)
            *error = reason;
        return Outcome::failed;
    };
    QString reason;
    const auto package = COoxmlPackage::Open(source, &reason);
    if (!package)
        return fail(reason);
    std::map<QString, QByteArray> changed;
    for (const QString &name : package->PartNames()) {
        if (!HoldsShapes(name))
            continue;
        QByteArray bytes;
        if (!package->ReadPart(name, &bytes, &reason))
            continue; // a part that cannot be read is left for the reader to refuse
        QByteArray plain = WithoutDateFields(bytes, textOf);
        if (!plain.isEmpty())
            changed.emplace(name, std::move(plain));
    }
    if (changed.empty())
        return Outcome::none;
    QFile::remove(target);
    if (!QFile::copy(source, target))
        return fail(QStringLiteral("the copy could not be made"));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    if (!ReplaceParts(target, changed, &reason))
        return fail(reason);
    return Outcome::written;
}

QDate CPptxDateFields::SavedDay(const QString &path)
{
    QString ignored;
    const auto package = COoxmlPackage::Open(path, &ignored);
    if (!package)
        return {};
    const std::vector<COoxmlRelationship> relationships = package->Relationships(QString());
    const COoxmlRelationship *core = package->FindRelationship(relationships, QStringLiteral("core-properties"));
    if (!core || core->external)
        return {};
    const auto xml = COoxmlXml::ReadPart(*package, core->target, &ignored);
    if (!xml)
        return {};
    for (xmlNodePtr c : X::Children(xml->Root(), "http://purl.org/dc/terms/", "modified")) {
        const QDateTime saved = QDateTime::fromString(X::Text(c).trimmed(), Qt::ISODate);
        if (saved.isValid())
            return saved.toLocalTime().date();
    }
    return {};
}

QString CPptxDateFields::Redated(const QString &text, const QList<QDate> &shownDays, const QDate &day)
{
    // The date formats of the presentation programs' date fields, the longer before the shorter they begin
    // with ("12/13/2026" before "12/13/20"); the month before the day where both read alike.
    static const char *const kFormats[] = {
        "dddd, MMMM d, yyyy", "dddd, d MMMM yyyy", "dddd d MMMM yyyy", "MMMM d, yyyy", "d MMMM yyyy",
        "MMM d, yyyy",        "d MMM yyyy",        "d-MMM-yy",         "MMMM yy",      "MMM-yy",
        "yyyy-MM-dd",         "M/d/yyyy",          "MM/dd/yyyy",       "d/M/yyyy",     "dd/MM/yyyy",
        "M/d/yy",             "MM/dd/yy",          "d/M/yy",           "dd/MM/yy",     "dd.MM.yyyy",
        "d.M.yyyy",           "dd.MM.yy",
    };
    if (!day.isValid())
        return text;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString shown = text.trimmed();
    for (const char *format : kFormats) {
        const QString f = QString::fromLatin1(format);
        for (const QDate &shownDay : shownDays) {
            if (shownDay.isValid() && english.toString(shownDay, f) == shown)
                return QString(text).replace(shown, english.toString(day, f));
        }
    }
    return text;
}
