/*
 * Reads, builds and writes the content library catalogue, and adds screens to it. Reading streams
 * the file through CorvXmlElementReader, whose start and end callbacks drive CatalogueBuilder into
 * a LibraryFromXML. Writing turns that model back into XML text with WriteItem and hands the bytes
 * to CSafeFileWriter. ContentLibrary holds the model between calls: ReadLibraryFile replaces it,
 * and AddPageToLibrary reads or creates it on first use, saves the screen's archive and appends
 * the item. WriteLibraryFile writes the model out, so a caller that defers writing must call it
 * after its last add.
 */
#include "document/ContentLibrary.h"

#include "document/CorvessaDoc.h"
#include "document/SingleScreenArchive.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/Escape.h"
#include "platform/PathUtil.h"
#include "platform/SafeFileWriter.h"
#include "platform/XmlElementReader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <climits>

namespace {

// Catalogues list a few hundred items; anything far larger is not a catalogue.
constexpr qint64 kMaxCatalogueBytes = 32 * 1024 * 1024;

// The first line of every read failure; ReadLibraryFile puts the path and the reason after it.
const QString kUnreadable = QStringLiteral("Unable to read Library");
const QString kCannotLoad = QStringLiteral("Unable to load library: %1");

QString Cdata(const QString &text) { return QStringLiteral("<![CDATA[") + CorvEscape::XmlCData(text) + QStringLiteral("]]>"); }

// Every item, nested or not, is written with the same one-tab indent; children go inside their
// parent's element before it closes, and the item path element is left out when empty.
void WriteItem(QString &xml, const LibraryItemFromXML &item)
{
    xml += QStringLiteral("\t<libraryitem depth=\"%1\">\n").arg(CorvEscape::XmlAttribute(item.GetDepth()));
    xml += QStringLiteral("\t\t<name>%1</name>\n").arg(Cdata(item.GetName()));
    xml += QStringLiteral("\t\t<pagetype>%1</pagetype>\n").arg(CorvEscape::XmlText(item.GetPageType()));
    xml += QStringLiteral("\t\t<auxiliarypagetype>%1</auxiliarypagetype>\n").arg(CorvEscape::XmlText(item.GetAuxPageType()));
    xml += QStringLiteral("\t\t<description>%1</description>\n").arg(Cdata(item.GetDescription()));
    if (!item.GetItemPath().isEmpty())
        xml += QStringLiteral("\t\t<libraryitempath>%1</libraryitempath>\n").arg(Cdata(item.GetItemPath()));
    for (const auto &child : item.children)
        WriteItem(xml, *child);
    xml += QStringLiteral("\t</libraryitem>\n");
}

// Builds the catalogue from the reader's events.
class CatalogueBuilder
{
public:
    // Whether the element's text counts.
    bool Start(_xmlTextReader *reader, const QString &name)
    {
        // A second library element keeps the model already made, so its items join the same
        // catalogue.
        if (name == u"library") {
            if (!m_model)
                m_model = std::make_unique<LibraryFromXML>();
        } else if (name == u"libraryitem") {
            if (!m_model)
                return false; // an item before the catalogue's own element
            // Each item is pushed both on the open-item stack, where End finds it, and at the end
            // of the model's flat list, so nested items come out in document order. The counter
            // rises with each item, and a missing depth attribute reads as "0".
            auto item = std::make_unique<LibraryItemFromXML>();
            item->SetDepth(CorvXmlElementReader::Attribute(reader, "depth", QStringLiteral("0")));
            m_items.push_back(item.get());
            m_model->items.push_back(std::move(item));
            ++m_model->itemCounter;
            return false;
        }
        // Returning true only for these names asks the reader for their text; library and item
        // elements carry none that is kept.
        return name == u"librarydescription" || name == u"pagetype" || name == u"auxiliarypagetype"
               || name == u"libraryitempath" || name == u"description" || name == u"name";
    }

    void End(const QString &name, const QString &text)
    {
        // Texts go to the innermost open item; with none open, only the library description is
        // kept.
        LibraryItemFromXML *item = m_items.empty() ? nullptr : m_items.back();
        if (name == u"libraryitem") {
            // Guarded so an end tag with no open item leaves the stack alone.
            if (item)
                m_items.pop_back();
        } else if (name == u"librarydescription") {
            if (m_model)
                m_model->SetDescription(text);
        } else if (!item) {
            return; // item texts outside any item
        } else if (name == u"pagetype") {
            item->SetPageType(text);
        } else if (name == u"auxiliarypagetype") {
            item->SetAuxPageType(text);
        } else if (name == u"libraryitempath") {
            item->SetItemPath(text);
        } else if (name == u"description") {
            item->SetDescription(text);
        } else if (name == u"name") {
            item->SetName(text);
        }
    }

    // Leaves the builder without a model; ReadBytes calls it once, after the whole document is
    // read.
    std::unique_ptr<LibraryFromXML> Take() { return std::move(m_model); }

private:
    std::unique_ptr<LibraryFromXML> m_model;
    // The items open around the reader's position, innermost last (owned by the model).
    std::vector<LibraryItemFromXML *> m_items;
};

} // namespace

// ---- Items ----

void LibraryItemFromXML::SetPageType(const QString &word) { SetPageTypeValue(PageTypeFromString(word)); }

void LibraryItemFromXML::SetPageTypeValue(int pageType)
{
    m_pageType = pageType;
    // Document, question and assessment-document items get 0; every other page type gets 1.
    m_folder = pageType == pt_document || pageType == pt_question || pageType == pt_asmt_document ? 0 : 1;
}

void LibraryItemFromXML::SetAuxPageType(const QString &word) { m_auxPageType = AuxPageTypeFromString(word); }

QString LibraryItemFromXML::GetPageType() const { return PageTypeToString(m_pageType); }

QString LibraryItemFromXML::GetAuxPageType() const { return AuxPageTypeToString(m_auxPageType); }

// ---- The catalogue ----

LibraryItemFromXML *LibraryFromXML::GetItem(int index) const
{
    // The sign is tested before the size_t cast, so a negative index, or one at or past the count,
    // gives null without indexing.
    return index >= 0 && std::size_t(index) < items.size() ? items[std::size_t(index)].get() : nullptr;
}

QByteArray LibraryFromXML::ToBytes() const
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<library>\n");
    xml += QStringLiteral("\t<librarydescription>%1</librarydescription>\n").arg(Cdata(m_description));
    for (const auto &item : items)
        WriteItem(xml, *item);
    xml += QStringLiteral("</library>\n");
    // The mark is prepended as raw bytes because QString::toUtf8 writes none.
    return QByteArray("\xEF\xBB\xBF") + xml.toUtf8();
}

std::unique_ptr<LibraryFromXML> LibraryFromXML::ReadBytes(const QByteArray &bytes, QString *errorText)
{
    // Reports through errorText only when a caller gave one; the null return alone tells of
    // failure.
    const auto fail = [&](const QString &why) -> std::unique_ptr<LibraryFromXML> {
        if (errorText)
            *errorText = why;
        return nullptr;
    };
    CatalogueBuilder builder;
    QString reason;
    if (!CorvXmlElementReader::Read(
            bytes, "library.kvxl",
            {[&](_xmlTextReader *reader, const QString &name) { return builder.Start(reader, name); },
             [&](const QString &name, const QString &text) { builder.End(name, text); }},
            &reason))
        return fail(reason);
    // A well-formed file without a library element leaves the builder empty, which fails like a
    // parse error.
    std::unique_ptr<LibraryFromXML> model = builder.Take();
    if (!model)
        return fail(QStringLiteral("The file holds no library."));
    return model;
}

// ---- The handle ----

ContentLibrary::ContentLibrary(CCorvessaDoc &document) : m_document(document) {}

ContentLibrary::~ContentLibrary() = default;

CStatus ContentLibrary::ReadLibraryFile(const QString &path)
{
    // The path is kept and the old model dropped before any check, so after a failure
    // GetLibraryPath names the file tried and GetModel is null.
    m_libraryPath = path;
    m_model.reset();
    QString reason;
    // The name is matched on disk without regard to letter case; the size is checked before
    // readAll so an oversized file is never loaded into memory.
    QFile file(CorvPath::ResolveNoCase(CorvPath::ToSlashes(path)));
    if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    else if (file.size() > kMaxCatalogueBytes)
        reason = QStringLiteral("The file is too large for a library.");
    else
        m_model = LibraryFromXML::ReadBytes(file.readAll(), &reason);
    if (!m_model)
        return CFailure(kUnreadable + QStringLiteral("\n\n") + QDir::toNativeSeparators(path) + QStringLiteral("\n")
                        + reason);
    // Only a successful read replaces the library description.
    m_libraryDescription = m_model->GetDescription();
    return {};
}

CStatus ContentLibrary::WriteLibraryFile()
{
    // With nothing read or added there is nothing to write.
    if (!m_model)
        return {};
    return CSafeFileWriter::WriteFile(CorvPath::ToSlashes(m_libraryPath), m_model->ToBytes());
}

QString ContentLibrary::DefaultItemDescription() const
{
    // QLocale::c keeps the month abbreviation in English whatever the system locale, and the time
    // comes from the document's clock, so a set clock fixes the text.
    const QString course = m_document.Settings().CourseName;
    const QDateTime now = QDateTime::fromSecsSinceEpoch(m_document.Now());
    return QStringLiteral("From: %1 - %2")
        .arg(course.isEmpty() ? QStringLiteral("Unnamed course") : course,
             QLocale::c().toString(now, QStringLiteral("dd MMM yyyy HH:mm:ss")));
}

CResult<CCorvPage *> ContentLibrary::LoadItem(CCorvessaDoc &doc, const QString &libraryPath,
                                              const QString &storedItemPath, CCorvPage *after, CNotices &notices)
{
    // An empty path means the stored path was refused, and nothing is read.
    const QString file = ItemFilePath(libraryPath, storedItemPath);
    if (file.isEmpty())
        return CFailure{QStringLiteral("The library item \"%1\" lies outside the library's folder and is not inserted.")
                            .arg(storedItemPath)};
    return CSingleScreenArchive::LoadScreenArchive(doc, file, after, notices);
}

QString ContentLibrary::ItemFilePath(const QString &libraryPath, const QString &storedItemPath)
{
    // Checks run on the slash form, so a backslash-separated stored path is judged like a slash
    // one; a colon anywhere is refused, which turns away drive letters and URL-like names.
    const QString relative = CorvPath::ToSlashes(storedItemPath);
    if (relative.isEmpty() || relative.startsWith(u'/') || QDir::isAbsolutePath(relative) || relative.contains(u':'))
        return {};
    // Empty parts are dropped, so "a//b.kvl" becomes "a/b.kvl", and any "." or ".." part refuses
    // the whole path. Example: "Lib_Library\Lib_Item2\Lib_Item2.kvl" under "/c/Lib.kvxl" resolves
    // below "/c", while "../x.kvl" gives empty.
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")) || parts.contains(QStringLiteral(".")))
        return {};
    const QString folder = CorvPath::FolderOf(CorvPath::ToSlashes(libraryPath));
    return CorvPath::ResolveNoCase(CorvPath::Join(folder, parts.join(u'/')));
}

CResult<bool> ContentLibrary::AddPageToLibrary(const QString &libraryPath, const QString &libraryDescription, CCorvPage *screen,
                                     const QString &itemName, const QString &itemDescription, const QString &depth,
                                     bool deferWriting, CNotices &notices)
{
    // A bare name is a file of the current folder.
    QString path = CorvPath::ToSlashes(libraryPath);
    if (!path.contains(u'/'))
        path = QFileInfo(path).absoluteFilePath();
    // The request is stored before any check, so the getters report it even when the add returns
    // false or fails.
    m_libraryPath = path;
    m_libraryDescription = libraryDescription;
    m_screen = screen;
    m_itemName = itemName;
    m_itemDescription = itemDescription;
    m_depth = depth;
    if (!screen || QFileInfo(path).completeBaseName().isEmpty())
        return false;
    const QString folder = CorvPath::FolderOf(path);
    const QString base = QFileInfo(path).completeBaseName();

    // A model already held takes the add whatever path is named; otherwise an existing file is
    // read, and a file that cannot be opened starts an empty catalogue.
    if (!m_model) {
        if (CanOpenFile(path)) {
            // Why the catalogue cannot be read, then that the screen is not added.
            if (const CStatus read = ReadLibraryFile(path); !read)
                return CFailure(read.Error() + QStringLiteral("\n\n") + kCannotLoad.arg(QDir::toNativeSeparators(path)));
            // Reading replaced the description with the file's; the caller's is put back, so the
            // description written is the one passed in.
            m_libraryPath = path;
            m_libraryDescription = libraryDescription;
        } else {
            m_model = std::make_unique<LibraryFromXML>();
        }
    }

    // The next number whose folder is free and whose path no item names: a catalogue that lost an entry
    // never has a kept item overwritten.
    const QString libraryFolder = CorvPath::Join(folder, base + QStringLiteral("_Library"));
    // The stored path always uses backslashes and the library's base name; taken compares it
    // without regard to letter case.
    const auto storedPath = [&](int n) {
        return QStringLiteral("%1_Library\\%1_Item%2\\%1_Item%2.kvl").arg(base).arg(n);
    };
    const auto taken = [&](int n) {
        if (QFileInfo::exists(CorvPath::Join(libraryFolder, QStringLiteral("%1_Item%2").arg(base).arg(n))))
            return true;
        for (const auto &item : m_model->items)
            if (item->GetItemPath().compare(storedPath(n), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // Example: a counter of 2 with an Item3 folder left on disk skips to 4; an entry already
    // naming Item4 would push it on to 5.
    int number = m_model->itemCounter + 1;
    while (taken(number))
        ++number;

    // The library folder is made before the archive is saved into its item's own folder; a failure
    // here or in the save leaves the model and the counter untouched.
    if (const CStatus made = CreateFolderPath(libraryFolder); !made)
        return CFailure(made.Error());
    const QString archive = CorvPath::Join(
        {libraryFolder, QStringLiteral("%1_Item%2").arg(base).arg(number), QStringLiteral("%1_Item%2.kvl").arg(base).arg(number)});
    if (const CStatus saved =
            CSingleScreenArchive::SaveScreenArchive(m_document, archive, screen, notices, CSingleScreenArchive::ownFolder);
        !saved)
        return CFailure(saved.Error());

    // Only now, with the archive on disk, does the counter move to the number used and the item
    // join the model.
    m_model->itemCounter = number;
    m_model->SetDescription(libraryDescription);
    auto item = std::make_unique<LibraryItemFromXML>();
    item->SetPageTypeValue(screen->GetPageType());
    item->SetAuxPageTypeValue(screen->GetMenuKind());
    // The default also replaces m_itemDescription, so GetItemDescription reports the text actually
    // used.
    if (m_itemDescription.isEmpty())
        m_itemDescription = DefaultItemDescription();
    item->SetDescription(m_itemDescription);
    item->SetName(itemName);
    item->SetDepth(depth);
    item->SetItemPath(storedPath(number));
    m_model->items.push_back(std::move(item));
    if (!deferWriting)
        if (const CStatus written = WriteLibraryFile(); !written)
            return CFailure(written.Error());
    return true;
}
