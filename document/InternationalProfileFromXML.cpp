/*
 * Reads an international profile from XML into an InternationalProfileFromXML and writes one back
 * out. ReadFile caps the file size and hands the bytes to ReadBytes, which feeds the element
 * reader's start and end events to a ProfileBuilder. The builder creates the profile at the root
 * element, appends an item per item element and a file entry per file element, and fills their
 * texts as each element closes. WriteProfileFile rebuilds the XML by hand, turning CR LF in item
 * text into "\n" and wrapping free text in CDATA.
 */
#include "document/InternationalProfileFromXML.h"

#include "model/GlobalHelpers.h"
#include "platform/SafeFileWriter.h"
#include "platform/XmlElementReader.h"

#include <QFile>

#include <algorithm>
#include <climits>

namespace {

// Profiles are a few hundred small items; anything far larger is not a profile.
constexpr qint64 kMaxProfileBytes = 16 * 1024 * 1024;

using CorvXmlElementReader::Attribute;

// Builds the profile from the reader's events as the profile's handler does.
class ProfileBuilder
{
public:
    // Whether the element's text counts.
    bool Start(_xmlTextReader *reader, const QString &name)
    {
        // A second root element keeps the profile already built and only refreshes its version and
        // the running base variable.
        if (name == u"internationalisation") {
            if (!m_profile)
                m_profile = std::make_unique<InternationalProfileFromXML>();
            m_profile->version = Attribute(reader, "kvver", QStringLiteral("0.000"));
            // Items that name no basevariable of their own inherit this value.
            m_currentBase = QStringLiteral("kvxPrefs.str");
        } else if (name == u"item") {
            StartItem(reader);
        } else if (name == u"file") {
            // A file element outside an item is ignored, and its texts are dropped in End because
            // CurrentFile then returns null.
            if (m_item) {
                m_item->files.emplace_back();
                // The file is tracked by index rather than pointer, since a later emplace_back
                // into the same vector can move its elements.
                m_fileIndex = qsizetype(m_item->files.size()) - 1;
            }
        }
        // Only these leaf elements collect text; the reader passes the text back to End when the
        // element closes.
        return name == u"variable" || name == u"description" || name == u"text" || name == u"publishtype"
               || name == u"replacestr" || name == u"filename";
    }

    // The text comes with CR LF line breaks, as the program holds every text (CDATA sections keep the
    // file's own line ends, so a profile edited on Windows holds CR LF there already).
    void End(const QString &name, const QString &text)
    {
        // The current file is looked up before the item or file state is reset below, so a closing
        // leaf element still reaches the entry it belongs to.
        InternationalItemFileFromXML *file = CurrentFile();
        if (name == u"item") {
            m_item = nullptr;
            m_fileIndex = -1;
        } else if (name == u"file") {
            m_fileIndex = -1;
        } else if (name == u"variable") {
            if (m_item)
                m_item->variable = text;
        } else if (name == u"description") {
            if (m_item)
                m_item->description = text;
        } else if (name == u"text") {
            if (m_item)
                m_item->text = text;
        } else if (name == u"publishtype") {
            if (file)
                file->publishType = text;
        } else if (name == u"replacestr") {
            if (file)
                file->replaceString = text;
        } else if (name == u"filename") {
            if (file)
                file->fileName = text;
        }
    }

    std::unique_ptr<InternationalProfileFromXML> Take() { return std::move(m_profile); }

private:
    void StartItem(_xmlTextReader *reader)
    {
        if (!m_profile)
            return; // an item before the root element
        const QString base = Attribute(reader, "basevariable", QString());
        if (m_currentBase.isEmpty() && !base.isEmpty())
            m_currentBase = base;
        InternationalProfileItemFromXML item;
        // Only the exact value "1" sets multiline or cannotbenull; any other value, or a missing
        // attribute, gives 0.
        item.multiline = Attribute(reader, "multiline", QStringLiteral("0")) == u"1" ? 1 : 0;
        // The limit comes from the leading digits of the attribute through LeadingInteger; a
        // missing attribute reads as "0".
        item.limit = LeadingInteger(Attribute(reader, "limit", QStringLiteral("0")));
        item.cannotBeNull = Attribute(reader, "cannotbenull", QStringLiteral("0")) == u"1" ? 1 : 0;
        // An item's own basevariable attribute wins; otherwise the item takes the running base set
        // at the root.
        item.baseVariable = base.isEmpty() ? m_currentBase : base;
        m_profile->items.push_back(std::move(item));
        m_item = &m_profile->items.back();
        // A new item closes any file entry still open on the previous item.
        m_fileIndex = -1;
    }

    InternationalItemFileFromXML *CurrentFile()
    {
        return m_item && m_fileIndex >= 0 ? &m_item->files[std::size_t(m_fileIndex)] : nullptr;
    }

    std::unique_ptr<InternationalProfileFromXML> m_profile;
    QString m_currentBase;
    // The item being read; only the profile's last item can be open, so the pointer stays valid until the
    // next item is appended, which closes it first.
    InternationalProfileItemFromXML *m_item = nullptr;
    qsizetype m_fileIndex = -1;
};

// Text outside CDATA, and attribute values.
QString Escaped(const QString &text)
{
    QString out = text.toHtmlEscaped();
    return out.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
}

// A CDATA section cannot hold its own end: "]]>" is split over two sections.
QString ProfileCdata(const QString &text)
{
    QString inner = text;
    // A literal "]]>" inside the text would end the section early, so it is split across two
    // sections. For example, "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>".
    inner.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    return QStringLiteral("<![CDATA[") + inner + QStringLiteral("]]>");
}

} // namespace

CStatus InternationalProfileFromXML::WriteProfileFile(const QString &path) const
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
    xml += QStringLiteral("<internationalisation kvver=\"%1\">\n").arg(Escaped(version));
    xml += QStringLiteral("\t<basevariable>%1</basevariable>\n").arg(Escaped(baseVariable));
    for (const InternationalProfileItemFromXML &item : items) {
        xml += QStringLiteral("\t<item ");
        // The basevariable attribute is written only when it is non-empty. The reader then gives
        // that item the root's base instead.
        if (!item.baseVariable.isEmpty())
            xml += QStringLiteral(" basevariable=\"%1\" ").arg(Escaped(item.baseVariable));
        xml += QStringLiteral("multiline=\"%1\" limit=\"%2\" cannotbenull=\"%3\">\n")
                   .arg(item.multiline ? 1 : 0)
                   .arg(item.limit)
                   .arg(item.cannotBeNull ? 1 : 0);
        xml += QStringLiteral("\t\t<variable>%1</variable>\n").arg(Escaped(item.variable));
        xml += QStringLiteral("\t\t<description>%1</description>\n").arg(Escaped(item.description));
        // GetText turns CR LF into "\n" before the text goes into CDATA.
        xml += QStringLiteral("\t\t<text>%1</text>\n").arg(ProfileCdata(item.GetText()));
        if (!item.files.empty()) {
            xml += QStringLiteral("\t\t<files>\n");
            for (const InternationalItemFileFromXML &file : item.files) {
                xml += QStringLiteral("\t\t\t<file>\n");
                xml += QStringLiteral("\t\t\t\t<publishtype>%1</publishtype>\n").arg(Escaped(file.publishType));
                xml += QStringLiteral("\t\t\t\t<replacestr>%1</replacestr>\n").arg(ProfileCdata(file.replaceString));
                xml += QStringLiteral("\t\t\t\t<filename>%1</filename>\n").arg(Escaped(file.fileName));
                xml += QStringLiteral("\t\t\t</file>\n");
            }
            xml += QStringLiteral("\t\t</files>\n");
        }
        xml += QStringLiteral("\t</item>\n");
    }
    xml += QStringLiteral("</internationalisation>\n");

    // The UTF-8 byte order mark goes before the text, and CSafeFileWriter writes the whole file in
    // one call.
    return CSafeFileWriter::WriteFile(path, QByteArray("\xEF\xBB\xBF") + xml.toUtf8());
}

QString InternationalProfileItemFromXML::GetText() const
{
    QString result = text;
    // Only CR LF pairs are turned into a backslash and "n". For example, "a\r\nb" becomes "a\nb"
    // with those two literal characters. A lone LF or CR is left as it is.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    return result;
}

CResult<std::unique_ptr<InternationalProfileFromXML>> InternationalProfileFromXML::ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return CFailure(file.errorString());
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > kMaxProfileBytes)
        return CFailure(QStringLiteral("The file is too large for a profile."));
    QString reason;
    std::unique_ptr<InternationalProfileFromXML> profile = ReadBytes(file.readAll(), &reason);
    if (!profile)
        return CFailure(reason);
    return profile;
}

std::unique_ptr<InternationalProfileFromXML> InternationalProfileFromXML::ReadBytes(const QByteArray &bytes,
                                                                                    QString *errorText)
{
    ProfileBuilder builder;
    QString reason;
    const bool read = CorvXmlElementReader::Read(
        bytes, "profile.kvp",
        {[&](_xmlTextReader *reader, const QString &name) { return builder.Start(reader, name); },
         [&](const QString &name, const QString &text) { builder.End(name, text); }},
        &reason);
    std::unique_ptr<InternationalProfileFromXML> profile = builder.Take();
    // When parsing fails, any part of the profile already built is thrown away. When parsing
    // succeeds but no root element was seen, the caller gets a separate message.
    if (!read || !profile) {
        if (errorText)
            *errorText = !read ? reason : QStringLiteral("The file holds no international profile.");
        return nullptr;
    }
    return profile;
}
