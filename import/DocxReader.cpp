/*
 * Reads a .docx package into a CWordDocument: its paragraphs with their runs of formatted text,
 * its tables and its pictures. Reader::Run first loads the styles, numbering definitions and
 * relationships of the main part, because later steps look them up, and then walks the body's
 * blocks in order. Each paragraph's text advances a running character count, m_position, so
 * paragraph offsets, picture positions and table starts all index one document-wide text. Styles
 * are resolved by following basedOn chains. Complex fields are tracked across runs through shared
 * members, so only a field's result text is kept.
 */
#include "import/DocxReader.h"

#include "import/OmmlText.h"
#include "import/WordTextRules.h"
#include "platform/ooxml/OoxmlPackage.h"
#include "platform/ooxml/OoxmlXml.h"
#include "platform/ooxml/SymbolFontText.h"

#include <QHash>

#include <algorithm>
#include <cmath>

#include <libxml/tree.h>

#include <optional>

namespace {

// W abbreviates the main word-processing namespace; the other two are the namespaces of the
// drawing frames and VML elements that hold pictures.
const char *const W = OoxmlNs::kWord;
const char *const WP = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
const char *const VML = "urn:schemas-microsoft-com:vml";
// For example, an extent cx of 952500 is 100 pixels.
constexpr double kEmuPerPixel = 9525.0;   // English metric units per pixel at 96 dpi
// A picture larger than this on the page is shown at this size at most.
constexpr int kMaxPictureSide = 4000;

// The first element below node (node itself included) of that name, depth first.
xmlNodePtr FindElement(xmlNodePtr node, const char *ns, const char *name)
{
    // A null node gives null, so a missing child can be passed straight in.
    if (!node)
        return nullptr;
    if (node->type == XML_ELEMENT_NODE && COoxmlXml::Is(node, ns, name))
        return node;
    for (xmlNodePtr c = node->children; c; c = c->next)
        if (xmlNodePtr found = FindElement(c, ns, name))
            return found;
    return nullptr;
}

bool IsWrapper(xmlNodePtr node)
{
    return COoxmlXml::Is(node, OoxmlNs::kWord, "sdt") || COoxmlXml::Is(node, OoxmlNs::kWord, "customXml");
}

// The children of a node of the given name, with content controls and custom XML elements read through:
// they may wrap paragraphs and tables, table rows, cells and a cell's content alike. Nothing else of
// theirs (their properties) is content.
void AppendUnwrapped(xmlNodePtr parent, const char *name, std::vector<xmlNodePtr> &out, int depth = 0)
{
    // A null parent yields nothing, so a wrapper without content adds no nodes.
    for (xmlNodePtr c = parent ? parent->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (COoxmlXml::Is(c, OoxmlNs::kWord, name)) {
            out.push_back(c);
        } else if (depth < 64 && IsWrapper(c)) {
            // A content control holds its properties beside sdtContent, so only sdtContent is
            // searched; custom XML holds its content directly.
            xmlNodePtr content = COoxmlXml::Is(c, OoxmlNs::kWord, "sdt") ? COoxmlXml::Child(c, OoxmlNs::kWord, "sdtContent") : c;
            AppendUnwrapped(content, name, out, depth + 1);
        }
    }
}

std::vector<xmlNodePtr> Unwrapped(xmlNodePtr parent, const char *name)
{
    std::vector<xmlNodePtr> out;
    AppendUnwrapped(parent, name, out);
    return out;
}

// The paragraphs and tables of a body or a cell in order, through content controls, custom XML and
// inserted (tracked) blocks.
void AppendBlocks(xmlNodePtr parent, std::vector<xmlNodePtr> &out, int depth = 0)
{
    for (xmlNodePtr c = parent ? parent->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        // Deleted and moved-away blocks are not descended into, so their paragraphs are left out,
        // while inserted and moved-to ones count as content.
        if (COoxmlXml::Is(c, OoxmlNs::kWord, "p") || COoxmlXml::Is(c, OoxmlNs::kWord, "tbl"))
            out.push_back(c);
        else if (depth < 64
                 && (IsWrapper(c) || COoxmlXml::Is(c, OoxmlNs::kWord, "sdtContent")
                     || COoxmlXml::Is(c, OoxmlNs::kWord, "ins") || COoxmlXml::Is(c, OoxmlNs::kWord, "moveTo")))
            AppendBlocks(c, out, depth + 1);
    }
}

std::vector<xmlNodePtr> Blocks(xmlNodePtr parent)
{
    std::vector<xmlNodePtr> out;
    AppendBlocks(parent, out);
    return out;
}

// The character of a w:sym element: its code in its font, mapped where the font's table is known.
QChar SymbolCharacter(xmlNodePtr sym)
{
    bool ok = false;
    // The char attribute is hexadecimal, for example "F0B7" gives 0xF0B7; a value that does not
    // parse or exceeds 16 bits gives a null QChar, which callers skip.
    const uint code = COoxmlXml::Attr(sym, "char", OoxmlNs::kWord).trimmed().toUInt(&ok, 16);
    if (!ok || code > 0xFFFF)
        return {};
    return SymbolFontText::Character(COoxmlXml::Attr(sym, "font", OoxmlNs::kWord), char16_t(code));
}

int PictureSide(double pixels)
{
    // Rounds to the nearest pixel and caps the result at kMaxPictureSide: 100.4 gives 100 and 5000
    // gives 4000. A zero or negative length gives 0, which marks a side the document does not set.
    return pixels > 0 ? int(std::min<double>(pixels + 0.5, kMaxPictureSide)) : 0;
}

// A length of a VML style ("120pt", "1.5in", "96px") in pixels at 96 dpi; 0 when it cannot be read.
double VmlLength(const QString &style, const QString &property)
{
    // Entries are name:value pairs separated by semicolons, with names compared
    // case-insensitively; the first entry naming the property decides, even when its value cannot
    // be read.
    for (const QString &entry : style.split(u';')) {
        const qsizetype colon = entry.indexOf(u':');
        if (colon < 0 || entry.left(colon).trimmed().compare(property, Qt::CaseInsensitive) != 0)
            continue;
        QString value = entry.mid(colon + 1).trimmed().toLower();
        // A value without a known unit is taken as points. Traced: "120pt" gives 120 * 96/72 =
        // 160, "1.5in" gives 144 and "96px" gives 96.
        double factor = 96.0 / 72.0;
        if (value.endsWith(u"pt")) {
            value.chop(2);
        } else if (value.endsWith(u"in")) {
            value.chop(2);
            factor = 96.0;
        } else if (value.endsWith(u"px")) {
            value.chop(2);
            factor = 1.0;
        }
        bool ok = false;
        const double number = value.toDouble(&ok);
        // Zero and negative lengths also give 0.
        return ok && number > 0 ? number * factor : 0;
    }
    return 0;
}

QString Val(xmlNodePtr node, const char *name = "val")
{
    return COoxmlXml::Attr(node, name, W);
}

// A number in a w: attribute; fallback when it is missing or not a number.
long long WInt(xmlNodePtr node, const char *name, long long fallback, bool *present = nullptr)
{
    bool ok = false;
    // present reports whether the value parsed, so an attribute that is there but is not a number
    // counts as absent.
    const long long value = Val(node, name).trimmed().toLongLong(&ok);
    if (present)
        *present = ok;
    return ok ? value : fallback;
}

bool IsW(xmlNodePtr node, const char *name)
{
    return COoxmlXml::Is(node, W, name);
}

// An on/off property: present and not switched off.
std::optional<bool> Toggle(xmlNodePtr props, const char *name)
{
    xmlNodePtr node = COoxmlXml::Child(props, W, name);
    if (!node)
        return std::nullopt;
    const QString v = Val(node);
    // An element without a val attribute reads as on, for example a bare w:b; only the explicit
    // off values switch it off.
    return !(v == u"0" || v == u"false" || v == u"off" || (QByteArray(name) == "u" && v == u"none"));
}

// Character properties as far as one level of styles or direct formatting sets them.
struct RunProps
{
    // Each field stays unset when no layer says anything about it, so Over can tell an inherited
    // value from an explicit false.
    std::optional<bool> bold, italic, underline, strike, hidden;
    std::optional<uint32_t> colour;
    std::optional<QString> face;
    std::optional<double> points;
    std::optional<int> vertical;

    // Layers o over this: each property o sets replaces the one here, and the properties o leaves
    // unset stay as they are. Callers apply layers from the most general to the most specific.
    void Over(const RunProps &o)
    {
        if (o.bold) bold = o.bold;
        if (o.italic) italic = o.italic;
        if (o.underline) underline = o.underline;
        if (o.strike) strike = o.strike;
        if (o.hidden) hidden = o.hidden;
        if (o.colour) colour = o.colour;
        if (o.face) face = o.face;
        if (o.points) points = o.points;
        if (o.vertical) vertical = o.vertical;
    }
};

RunProps ReadRunProps(xmlNodePtr rPr)
{
    RunProps p;
    if (!rPr)
        return p;
    p.bold = Toggle(rPr, "b");
    p.italic = Toggle(rPr, "i");
    if (xmlNodePtr u = COoxmlXml::Child(rPr, W, "u"))
        p.underline = Val(u) != u"none" && Val(u) != u"0";
    p.strike = Toggle(rPr, "strike");
    // Double strike can only turn strike on; it never clears a single strike. specVanish below
    // treats hidden the same way.
    if (auto dstrike = Toggle(rPr, "dstrike"); dstrike && *dstrike)
        p.strike = true;
    p.hidden = Toggle(rPr, "vanish");
    if (auto always = Toggle(rPr, "specVanish"); always && *always)
        p.hidden = true;
    if (xmlNodePtr c = COoxmlXml::Child(rPr, W, "color")) {
        const QString v = Val(c);
        bool ok = false;
        const uint rgb = v.toUInt(&ok, 16);
        // auto, a value that does not parse and one that is not exactly six characters long all
        // become autoColour. Otherwise the first and last bytes are swapped: "FF0000" becomes
        // 0x0000FF.
        if (v.compare(u"auto", Qt::CaseInsensitive) == 0 || !ok || v.size() != 6)
            p.colour = CWordDocument::autoColour;
        else
            p.colour = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    }
    if (xmlNodePtr f = COoxmlXml::Child(rPr, W, "rFonts")) {
        // The ascii face is preferred, and hAnsi is used when ascii is missing; no other attribute
        // of rFonts is read.
        QString face = Val(f, "ascii");
        if (face.isEmpty())
            face = Val(f, "hAnsi");
        if (!face.isEmpty())
            p.face = face;
    }
    if (xmlNodePtr s = COoxmlXml::Child(rPr, W, "sz")) {
        bool ok = false;
        const int half = Val(s).toInt(&ok);
        // sz is in half-points, so 24 gives 12 points; values outside 1 to 31999 are ignored.
        if (ok && half > 0 && half < 32000)
            p.points = half / 2.0;
    }
    if (xmlNodePtr v = COoxmlXml::Child(rPr, W, "vertAlign")) {
        const QString a = Val(v);
        // Any other value, baseline included, maps to baseline.
        p.vertical = a == u"superscript" ? CWordDocument::raised
                     : a == u"subscript"  ? CWordDocument::lowered
                                          : CWordDocument::baseline;
    }
    return p;
}

struct ParaProps
{
    std::optional<int> alignment;
    std::optional<double> leftIndent;
    std::optional<QString> numId;
    std::optional<int> level;
};

double Twips(const QString &v)
{
    // Twentieths of a point: 720 gives 36 points, and text that is not a number gives 0.
    return v.toDouble() / 20.0;
}

ParaProps ReadParaProps(xmlNodePtr pPr)
{
    ParaProps p;
    if (!pPr)
        return p;
    if (xmlNodePtr jc = COoxmlXml::Child(pPr, W, "jc")) {
        const QString a = Val(jc);
        // Unknown values fall back to left alignment.
        if (a == u"center")
            p.alignment = CWordDocument::alignCenter;
        else if (a == u"right" || a == u"end")
            p.alignment = CWordDocument::alignRight;
        else if (a == u"both" || a == u"justify")
            p.alignment = CWordDocument::alignJustify;
        else if (a == u"distribute")
            p.alignment = 4;
        else
            p.alignment = CWordDocument::alignLeft;
    }
    if (xmlNodePtr ind = COoxmlXml::Child(pPr, W, "ind")) {
        // start is used when left is absent.
        QString left = Val(ind, "left");
        if (left.isEmpty())
            left = Val(ind, "start");
        if (!left.isEmpty())
            p.leftIndent = Twips(left);
    }
    if (xmlNodePtr numPr = COoxmlXml::Child(pPr, W, "numPr")) {
        if (xmlNodePtr id = COoxmlXml::Child(numPr, W, "numId"))
            p.numId = Val(id);
        if (xmlNodePtr lvl = COoxmlXml::Child(numPr, W, "ilvl"))
            p.level = Val(lvl).toInt();
    }
    return p;
}

struct Style
{
    // name is the display name, with built-in names already converted by BuiltInDisplayName;
    // basedOn holds the id of the parent style.
    QString name;
    QString basedOn;
    bool paragraphStyle = true;
    ParaProps para;
    RunProps run;
};

struct Level
{
    // A level with no lvl element of its own keeps simple numbering and no indent.
    int listType = CWordDocument::listSimpleNumbering;
    std::optional<double> leftIndent;
};

class Reader
{
public:
    explicit Reader(const COoxmlPackage &package) : m_package(package) {}

    bool Run(CWordDocument &doc, QString &error);

private:
    void ReadStyles(const QString &part);
    void ReadNumbering(const QString &part);
    void ReadRelationships(const QString &part);
    void Block(xmlNodePtr parent, CWordDocument &doc, int table);
    void Table(xmlNodePtr tbl, CWordDocument &doc, int table);
    void Paragraph(xmlNodePtr p, CWordDocument &doc, int table, bool endsCell);
    void Inline(xmlNodePtr node, CWordDocument::Paragraph &para, const RunProps &base, const QString &link);
    void TextRun(xmlNodePtr r, CWordDocument::Paragraph &para, const RunProps &base, const QString &link);
    void AppendRun(CWordDocument::Paragraph &para, const QString &text, const RunProps &props, const QString &link);
    RunProps RunPropsOf(xmlNodePtr r, const RunProps &base) const;
    RunProps ParagraphRunProps(xmlNodePtr p) const;
    void CollectText(xmlNodePtr node, QString &out, const RunProps &base) const;
    void CollectCellParagraphs(xmlNodePtr node, QStringList &paragraphs) const;
    RunProps StyleRunProps(const QString &id, int depth = 0) const;
    ParaProps StyleParaProps(const QString &id, int depth = 0) const;
    QString CellText(xmlNodePtr tc) const;
    void Picture(xmlNodePtr node, int position);
    int LineHeightPoints() const;

    const COoxmlPackage &m_package;
    // Style id to style, filled by ReadStyles before the body is read; a later style with the same
    // id replaces an earlier one.
    QHash<QString, Style> m_styles;
    // Id of the paragraph style marked as default; used when a paragraph names no style or an
    // unknown one.
    QString m_defaultParagraphStyle;
    // Run properties from docDefaults, the bottom layer under every run.
    RunProps m_defaults;
    // numId to abstractNumId; m_abstract then maps abstractNumId to its nine levels.
    QHash<QString, QString> m_numToAbstract;
    QHash<QString, std::vector<Level>> m_abstract;
    // Hyperlink relationship id to link target.
    QHash<QString, QString> m_links;
    QHash<QString, QString> m_images;   // relationship id -> media part
    // Pictures in the order they are met, kept in two lists by whether they float; Run joins the
    // two lists at the end.
    std::vector<CWordDocument::Picture> m_inlinePictures;
    std::vector<CWordDocument::Picture> m_floatingPictures;
    // Characters emitted so far across all paragraphs; the next paragraph starts here.
    int m_position = 0;
    int m_cellRow = -1;      // the cell of the top-level table being read
    int m_cellColumn = -1;
    // A complex field being read: its instruction and whether its result has begun.
    QString m_fieldInstruction;
    // Nesting depth of complex fields; only the outermost field's instruction is collected, and
    // only that field can give a link.
    int m_fieldDepth = 0;
    bool m_inFieldResult = false;
    // Target of the outermost HYPERLINK field whose result is being read; AppendRun uses it when
    // no w:hyperlink target is given.
    QString m_fieldLink;
};

RunProps Reader::StyleRunProps(const QString &id, int depth) const
{
    RunProps props;
    auto it = m_styles.constFind(id);
    // The depth limit of 20 stops a basedOn cycle, such as a style based on itself, from recursing
    // forever; ancestors beyond that depth add nothing.
    if (it == m_styles.constEnd() || depth > 20)
        return props;
    // Ancestors are resolved first so that this style's own settings override theirs, for example
    // a heading's size replacing the size of the Normal style it is based on.
    if (!it->basedOn.isEmpty())
        props = StyleRunProps(it->basedOn, depth + 1);
    props.Over(it->run);
    return props;
}

ParaProps Reader::StyleParaProps(const QString &id, int depth) const
{
    ParaProps props;
    auto it = m_styles.constFind(id);
    if (it == m_styles.constEnd() || depth > 20)
        return props;
    if (!it->basedOn.isEmpty())
        props = StyleParaProps(it->basedOn, depth + 1);
    // The same layering as for run properties, field by field.
    const ParaProps &own = it->para;
    if (own.alignment) props.alignment = own.alignment;
    if (own.leftIndent) props.leftIndent = own.leftIndent;
    if (own.numId) props.numId = own.numId;
    if (own.level) props.level = own.level;
    return props;
}

void Reader::ReadStyles(const QString &part)
{
    QString ignored;
    // A styles part that is missing or cannot be parsed is skipped, and the document then reads
    // with no styles.
    auto xml = COoxmlXml::ReadPart(m_package, part, &ignored);
    if (!xml)
        return;
    xmlNodePtr root = xml->Root();
    // Only the run defaults are read from docDefaults; paragraph defaults are not.
    if (xmlNodePtr defaults = COoxmlXml::Child(root, W, "docDefaults"))
        m_defaults = ReadRunProps(COoxmlXml::Path(defaults, W, {"rPrDefault", "rPr"}));
    for (xmlNodePtr s : COoxmlXml::Children(root, W, "style")) {
        Style style;
        const QString id = Val(s, "styleId");
        const QString type = Val(s, "type");
        // A style without a type counts as a paragraph style.
        style.paragraphStyle = type.isEmpty() || type == u"paragraph";
        QString name = Val(COoxmlXml::Child(s, W, "name"));
        if (name.isEmpty())
            name = id;
        const QString custom = Val(s, "customStyle");
        // Styles marked custom keep their name as written; all others get their built-in display
        // name.
        style.name = (custom == u"1" || custom == u"true") ? name : CDocxReader::BuiltInDisplayName(name);
        style.basedOn = Val(COoxmlXml::Child(s, W, "basedOn"));
        style.para = ReadParaProps(COoxmlXml::Child(s, W, "pPr"));
        style.run = ReadRunProps(COoxmlXml::Child(s, W, "rPr"));
        const QString isDefault = Val(s, "default");
        // When several paragraph styles are marked default, the last one wins.
        if (style.paragraphStyle && (isDefault == u"1" || isDefault == u"true"))
            m_defaultParagraphStyle = id;
        m_styles.insert(id, style);
    }
}

void Reader::ReadNumbering(const QString &part)
{
    QString ignored;
    auto xml = COoxmlXml::ReadPart(m_package, part, &ignored);
    if (!xml)
        return;
    xmlNodePtr root = xml->Root();
    for (xmlNodePtr a : COoxmlXml::Children(root, W, "abstractNum")) {
        // Every abstract list gets nine levels, 0 to 8, so Paragraph can index any clamped level.
        std::vector<Level> levels(9);
        for (xmlNodePtr l : COoxmlXml::Children(a, W, "lvl")) {
            const int i = Val(l, "ilvl").toInt();
            // Levels outside 0 to 8 are dropped.
            if (i < 0 || i >= 9)
                continue;
            // A level of format "none" shows no number: its paragraphs are not numbered (LibreOffice puts a
            // .doc's heading styles into an outline list of such levels), though they take its indent.
            const QString format = Val(COoxmlXml::Child(l, W, "numFmt"));
            levels[size_t(i)].listType = format == u"bullet" ? CWordDocument::listBullet
                                         : format == u"none" ? CWordDocument::listNone
                                                             : CWordDocument::listSimpleNumbering;
            levels[size_t(i)].leftIndent = ReadParaProps(COoxmlXml::Child(l, W, "pPr")).leftIndent;
        }
        // A repeated abstractNumId replaces the earlier definition.
        m_abstract.insert(Val(a, "abstractNumId"), levels);
    }
    for (xmlNodePtr n : COoxmlXml::Children(root, W, "num"))
        m_numToAbstract.insert(Val(n, "numId"), Val(COoxmlXml::Child(n, W, "abstractNumId")));
}

void Reader::ReadRelationships(const QString &part)
{
    for (const COoxmlRelationship &rel : m_package.Relationships(part)) {
        // Hyperlinks are kept whether they are external or not; images are kept only when the
        // package holds them, so linked pictures never get media.
        if (rel.type.endsWith(u"/hyperlink"))
            m_links.insert(rel.id, rel.target);
        else if (rel.type.endsWith(u"/image") && !rel.external)
            m_images.insert(rel.id, rel.target);
    }
}

// A drawing, VML picture or embedded object: its media read from the package when the package holds it.
// Pictures linked to files outside the document and drawings without a picture (shapes, charts) are not
// pictures of the document.
void Reader::Picture(xmlNodePtr node, int position)
{
    CWordDocument::Picture picture;
    picture.position = position;
    QString id;
    if (IsW(node, "drawing")) {
        // An inline frame is preferred. An anchored frame is looked for only when there is no
        // inline one, and it makes the picture floating.
        xmlNodePtr frame = COoxmlXml::Child(node, WP, "inline");
        if (!frame) {
            frame = COoxmlXml::Child(node, WP, "anchor");
            picture.floating = frame != nullptr;
        }
        // A drawing with neither frame is not a picture.
        if (!frame)
            return;
        if (xmlNodePtr extent = COoxmlXml::Child(frame, WP, "extent")) {
            picture.width = PictureSide(double(COoxmlXml::IntAttr(extent, "cx", 0)) / kEmuPerPixel);
            picture.height = PictureSide(double(COoxmlXml::IntAttr(extent, "cy", 0)) / kEmuPerPixel);
        }
        // The relationship id comes from the first blip element under the frame, however deeply it
        // is nested; shapes and charts have no blip and are dropped below.
        id = COoxmlXml::Attr(FindElement(frame, OoxmlNs::kDrawing, "blip"), "embed", OoxmlNs::kRelationships);
    } else {
        xmlNodePtr data = FindElement(node, VML, "imagedata");
        if (!data)
            return;
        id = COoxmlXml::Attr(data, "id", OoxmlNs::kRelationships);
        // Size and placement come from the nearest ancestor that has a style attribute; the walk
        // stops there even when that style sets no size.
        for (xmlNodePtr shape = data->parent; shape && shape->type == XML_ELEMENT_NODE; shape = shape->parent) {
            const QString style = COoxmlXml::Attr(shape, "style");
            if (style.isEmpty())
                continue;
            picture.width = PictureSide(VmlLength(style, QStringLiteral("width")));
            picture.height = PictureSide(VmlLength(style, QStringLiteral("height")));
            // Absolute positioning in the style is what makes a VML picture floating.
            picture.floating = style.contains(QStringLiteral("position:absolute"), Qt::CaseInsensitive);
            break;
        }
    }
    picture.name = m_images.value(id);
    // An id with no embedded image relationship, such as an external link, records nothing.
    if (picture.name.isEmpty())
        return;
    QString error;
    // A media part that cannot be read still records the picture, with empty bytes.
    if (!m_package.ReadPart(picture.name, &picture.bytes, &error))
        picture.bytes.clear();   // the importer reports a picture it cannot read
    (picture.floating ? m_floatingPictures : m_inlinePictures).push_back(std::move(picture));
}

int Reader::LineHeightPoints() const
{
    // Taken as 1.2 times the default font size, which is 11 points when none is set: 11 * 1.2 =
    // 13.2 rounds to 13.
    return int(std::lround(m_defaults.points.value_or(11) * 1.2));
}

RunProps Reader::RunPropsOf(xmlNodePtr r, const RunProps &base) const
{
    // The layers are the base, then the run's character style, then the run's direct formatting.
    xmlNodePtr rPr = COoxmlXml::Child(r, W, "rPr");
    RunProps props = base;
    if (xmlNodePtr rStyle = COoxmlXml::Child(rPr, W, "rStyle"))
        props.Over(StyleRunProps(Val(rStyle)));
    props.Over(ReadRunProps(rPr));
    return props;
}

// The character properties a paragraph gives its runs: the document's defaults and its style's.
RunProps Reader::ParagraphRunProps(xmlNodePtr p) const
{
    QString styleId = Val(COoxmlXml::Path(p, W, {"pPr", "pStyle"}));
    // A missing or unknown style id falls back to the default paragraph style, as Paragraph does.
    if (styleId.isEmpty() || !m_styles.contains(styleId))
        styleId = m_defaultParagraphStyle;
    RunProps base = m_defaults;
    base.Over(StyleRunProps(styleId));
    return base;
}

void Reader::TextRun(xmlNodePtr r, CWordDocument::Paragraph &para, const RunProps &base, const QString &link)
{
    const RunProps props = RunPropsOf(r, base);
    // Hidden text (set on the run, through its character style or its paragraph's) is not shown, so it is not
    // imported; the fields it may open or close still count, so the text after them is read as it should be.
    const bool hidden = props.hidden.value_or(false);
    QString text;
    for (xmlNodePtr c = r->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        // Inside hidden text only field characters and instruction text are processed, which keeps
        // the field state right for the runs that follow.
        if (hidden && !IsW(c, "fldChar") && !IsW(c, "instrText"))
            continue;
        if (IsW(c, "t")) {
            // Text in a symbol font is mapped through SymbolFontText using the run's face.
            text += SymbolFontText::MapPrivateUse(props.face.value_or(QString()), COoxmlXml::Text(c));
        } else if (IsW(c, "sym")) {
            if (const QChar symbol = SymbolCharacter(c); !symbol.isNull())
                text += symbol;
        } else if (IsW(c, "tab") || IsW(c, "ptab")) {
            text += u'\t';
        } else if (IsW(c, "br")) {
            // A page break becomes character 12; every other kind of break, and w:cr below,
            // becomes character 11.
            text += Val(c, "type") == u"page" ? QChar(12) : QChar(11);
        } else if (IsW(c, "cr")) {
            text += QChar(11);
        } else if (IsW(c, "noBreakHyphen")) {
            text += u'-';
        } else if (IsW(c, "drawing") || IsW(c, "pict") || IsW(c, "object")) {
            // The position is the offset where the placeholder character 1 will stand in the
            // document text: all characters before this paragraph, plus those already in it and in
            // this run.
            Picture(c, m_position + int(para.text.size() + text.size()));
            text += QChar(1);
        } else if (IsW(c, "fldChar")) {
            const QString kind = Val(c, "fldCharType");
            if (kind == u"begin") {
                // Only the outermost begin resets the instruction, so fields nested inside an
                // instruction do not clear it.
                if (++m_fieldDepth == 1) {
                    m_fieldInstruction.clear();
                    m_inFieldResult = false;
                }
            } else if (kind == u"separate" && m_fieldDepth == 1) {
                // The separate of the outermost field ends its instruction, and the runs after it
                // are its result. A HYPERLINK instruction gives the text between its first two
                // quotes as the link, so HYPERLINK "target" \o "tip" gives target.
                m_inFieldResult = true;
                const QString instruction = m_fieldInstruction.trimmed();
                m_fieldLink.clear();
                if (instruction.startsWith(u"HYPERLINK", Qt::CaseInsensitive)) {
                    const qsizetype q1 = instruction.indexOf(u'"');
                    const qsizetype q2 = instruction.indexOf(u'"', q1 + 1);
                    if (q1 >= 0 && q2 > q1)
                        m_fieldLink = instruction.mid(q1 + 1, q2 - q1 - 1);
                }
            } else if (kind == u"end" && m_fieldDepth > 0) {
                // Only the end of the outermost field closes the result and drops its link; an end
                // with no open field is ignored.
                if (--m_fieldDepth == 0) {
                    m_inFieldResult = false;
                    m_fieldLink.clear();
                }
            }
        } else if (IsW(c, "instrText")) {
            // Instruction text of nested fields, and text after separate, is not collected.
            if (m_fieldDepth == 1 && !m_inFieldResult)
                m_fieldInstruction += COoxmlXml::Text(c);
        }
    }
    // A field's instruction is not text; only its result is.
    if (m_fieldDepth > 0 && !m_inFieldResult)
        return;
    AppendRun(para, text, props, link);
}

void Reader::AppendRun(CWordDocument::Paragraph &para, const QString &text, const RunProps &props, const QString &link)
{
    // Empty text adds no run, so runs that hold only field characters leave no trace.
    if (text.isEmpty())
        return;
    CWordDocument::Run run;
    run.text = text;
    run.bold = props.bold.value_or(false);
    run.italic = props.italic.value_or(false);
    run.underline = props.underline.value_or(false);
    run.strike = props.strike.value_or(false);
    run.hidden = props.hidden.value_or(false);
    // Unset properties take neutral values; a points value of 0 means no level set a size.
    run.colour = props.colour.value_or(CWordDocument::autoColour);
    run.face = props.face.value_or(QString());
    run.points = props.points.value_or(0);
    run.vertical = props.vertical.value_or(CWordDocument::baseline);
    // A w:hyperlink target takes precedence over a HYPERLINK field's link.
    run.link = !link.isEmpty() ? link : m_fieldLink;
    // para.text and runs grow together, so the runs' texts concatenate to the paragraph's text
    // until Paragraph adds the mark.
    para.text += text;
    para.runs.push_back(std::move(run));
}

void Reader::Inline(xmlNodePtr node, CWordDocument::Paragraph &para, const RunProps &base, const QString &link)
{
    for (xmlNodePtr c = node->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (IsW(c, "r")) {
            TextRun(c, para, base, link);
        } else if (COmmlText::IsEquation(c)) {
            // An equation comes in as its linear text, in the paragraph's own format.
            if (!(m_fieldDepth > 0 && !m_inFieldResult) && !base.hidden.value_or(false))
                AppendRun(para, COmmlText::Linear(c), base, link);
        } else if (IsW(c, "hyperlink")) {
            // The target comes from the hyperlink's relationship. When there is none, an anchor
            // becomes an internal "#name" link. The hyperlink's runs are read with that target,
            // and a nested hyperlink replaces it.
            QString target = m_links.value(COoxmlXml::Attr(c, "id", OoxmlNs::kRelationships));
            const QString anchor = Val(c, "anchor");
            if (target.isEmpty() && !anchor.isEmpty())
                target = u'#' + anchor;
            Inline(c, para, base, target);
        } else if (IsW(c, "del") || IsW(c, "moveFrom") || IsW(c, "pPr")) {
            // pPr is skipped along with deleted content because it holds properties, not text.
            continue;   // deleted text is not part of the document
        } else if (IsW(c, "ins") || IsW(c, "moveTo") || IsW(c, "smartTag") || IsW(c, "fldSimple")
                   || IsW(c, "customXml") || IsW(c, "sdt") || IsW(c, "sdtContent") || IsW(c, "dir")
                   || IsW(c, "bdo")) {
            // These wrappers add nothing of their own, so their runs are read with the same base
            // and link. Any other element, such as a bookmark, is ignored.
            Inline(c, para, base, link);
        }
    }
}

void Reader::Paragraph(xmlNodePtr p, CWordDocument &doc, int table, bool endsCell)
{
    CWordDocument::Paragraph para;
    xmlNodePtr pPr = COoxmlXml::Child(p, W, "pPr");
    QString styleId = Val(COoxmlXml::Child(pPr, W, "pStyle"));
    if (styleId.isEmpty() || !m_styles.contains(styleId))
        styleId = m_defaultParagraphStyle;
    // A paragraph with no usable style and no default paragraph style is named Normal.
    para.styleName = m_styles.contains(styleId) ? m_styles.value(styleId).name : QStringLiteral("Normal");

    // Style properties come first and direct formatting goes over them; the indent is handled
    // separately because a list level may set it between the two.
    ParaProps props = StyleParaProps(styleId);
    const ParaProps direct = ReadParaProps(pPr);
    if (direct.alignment) props.alignment = direct.alignment;
    if (direct.numId) props.numId = direct.numId;
    if (direct.level) props.level = direct.level;

    std::optional<double> indent = props.leftIndent;
    // A numId of 0 leaves the paragraph unnumbered.
    if (props.numId && *props.numId != u"0") {
        const auto levels = m_abstract.value(m_numToAbstract.value(*props.numId));
        // The level is clamped to 0 to 8, so an ilvl of 12 reads as level 8 and never indexes past
        // the nine levels.
        const int level = std::clamp(props.level.value_or(0), 0, 8);
        // An unknown numId or abstract list gives no levels, and the paragraph is then
        // simple-numbered with no list indent.
        if (!levels.empty()) {
            para.listType = levels[size_t(level)].listType;
            if (levels[size_t(level)].leftIndent)
                indent = levels[size_t(level)].leftIndent;
        } else {
            para.listType = CWordDocument::listSimpleNumbering;
        }
        para.listLevel = level;
    }
    // Indent precedence is the style first, then the list level, then the paragraph's own indent.
    if (direct.leftIndent)
        indent = direct.leftIndent;
    para.alignment = props.alignment.value_or(CWordDocument::alignLeft);
    para.leftIndent = indent.value_or(0);

    // The same base as ParagraphRunProps: docDefaults under the paragraph style's character
    // properties.
    RunProps base = m_defaults;
    base.Over(StyleRunProps(styleId));
    Inline(p, para, base, QString());
    // A paragraph whose mark is hidden and whose text is all hidden is not shown at all: it leaves no blank
    // line behind. In a table its cell still needs it.
    RunProps mark = base;
    // The rPr of the paragraph mark decides whether the mark is hidden.
    mark.Over(ReadRunProps(COoxmlXml::Child(pPr, W, "rPr")));
    if (table < 0 && para.text.isEmpty() && mark.hidden.value_or(false))
        return;

    // Every paragraph ends in \r, and the last one of a table cell in \r\a; both count in the
    // positions.
    para.text += endsCell ? QStringLiteral("\r\a") : QStringLiteral("\r");
    // Positions are half-open: text "ab" starting at 10 becomes "ab\r" with start 10 and end 13,
    // and the next paragraph starts at 13.
    para.start = m_position;
    para.end = m_position + int(para.text.size());
    m_position = para.end;
    para.wordCount = WordTextRules::CountWords(para.text);
    para.table = table;
    // Paragraphs of nested tables carry the top-level table's index and the cell of the top-level
    // table they lie in, because only top-level tables change m_cellRow and m_cellColumn.
    if (table >= 0) {
        para.cellRow = m_cellRow;
        para.cellColumn = m_cellColumn;
    }
    doc.paragraphs.push_back(std::move(para));
}

// The visible text under a node: text, tabs, line breaks and equations; deleted text, hidden text and field
// instructions left out.
void Reader::CollectText(xmlNodePtr node, QString &out, const RunProps &base) const
{
    for (xmlNodePtr c = node->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (IsW(c, "r")) {
            const RunProps props = RunPropsOf(c, base);
            // A hidden run is skipped whole, together with any text box inside it.
            if (props.hidden.value_or(false))
                continue;
            for (xmlNodePtr t = c->children; t; t = t->next) {
                if (IsW(t, "t"))
                    out += SymbolFontText::MapPrivateUse(props.face.value_or(QString()), COoxmlXml::Text(t));
                else if (IsW(t, "sym")) {
                    if (const QChar symbol = SymbolCharacter(t); !symbol.isNull())
                        out += symbol;
                } else if (IsW(t, "tab"))
                    out += u'\t';
                else if (IsW(t, "br") || IsW(t, "cr"))
                    out += QChar(11);
                else if (!IsW(t, "rPr") && !IsW(t, "instrText"))
                    CollectText(t, out, props);   // the text of a text box drawn in the cell
            }
        } else if (COmmlText::IsEquation(c)) {
            if (!base.hidden.value_or(false))
                out += COmmlText::Linear(c);
        } else if (!IsW(c, "del") && !IsW(c, "moveFrom") && !IsW(c, "rPr") && !IsW(c, "pPr")) {
            CollectText(c, out, base);
        }
    }
}

void Reader::CollectCellParagraphs(xmlNodePtr node, QStringList &paragraphs) const
{
    for (xmlNodePtr c = node->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        // Each paragraph at any depth, including those of nested tables, adds one entry, even when
        // its text is empty.
        if (IsW(c, "p")) {
            QString text;
            CollectText(c, text, ParagraphRunProps(c));
            paragraphs << text;
        } else if (IsW(c, "tbl") || IsW(c, "tr") || IsW(c, "tc") || IsW(c, "sdt") || IsW(c, "sdtContent")
                   || IsW(c, "customXml") || IsW(c, "ins") || IsW(c, "moveTo")) {
            CollectCellParagraphs(c, paragraphs);
        }
    }
}

QString Reader::CellText(xmlNodePtr tc) const
{
    QStringList paragraphs;
    CollectCellParagraphs(tc, paragraphs);
    // Paragraphs are joined by \r and the cell is closed with \r\a. A cell with paragraphs "a" and
    // "b" gives "a\rb\r\a", which holds two \r; a cell with no paragraphs gives "\r\a".
    return paragraphs.join(u'\r') + QStringLiteral("\r\a");
}

void Reader::Table(xmlNodePtr tbl, CWordDocument &doc, int table)
{
    // Only a top-level table gets a record. Nested tables are passed the record's index, so their
    // paragraphs count as the outer table's.
    const bool topLevel = table < 0;
    if (topLevel) {
        CWordDocument::Table record;
        // The record is pushed before its paragraphs are read so that they know its index;
        // firstParagraph is where those paragraphs will begin.
        record.firstParagraph = int(doc.paragraphs.size());
        record.start = m_position;
        const std::vector<xmlNodePtr> grid = COoxmlXml::Children(COoxmlXml::Child(tbl, W, "tblGrid"), W, "gridCol");
        record.columns = int(grid.size());
        long long widthTwips = 0;
        // The width is the sum of the grid column widths in twips, with negative widths counted as
        // 0.
        for (xmlNodePtr column : grid)
            widthTwips += std::max(0ll, WInt(column, "w", 0));
        const QString emptyCell = QStringLiteral("\r\a");
        long long heightTwips = 0;
        for (xmlNodePtr tr : Unwrapped(tbl, "tr")) {
            xmlNodePtr trPr = COoxmlXml::Child(tr, W, "trPr");
            // Cells stand in the grid columns they start at; a cell spanning columns leaves the others empty.
            const long long before = WInt(COoxmlXml::Child(trPr, W, "gridBefore"), "val", 0);
            // gridBefore, clamped to 0 to 63, puts that many empty cells before the row's first
            // cell.
            std::vector<QString> cells(size_t(std::clamp(before, 0ll, 63ll)), emptyCell);
            int tallest = 1;
            for (xmlNodePtr tc : Unwrapped(tr, "tc")) {
                cells.push_back(CellText(tc));
                tallest = std::max(tallest, int(cells.back().count(u'\r')));   // one "\r" per paragraph
                // A cell spanning n columns adds n - 1 empty cells, 63 at most; a span of 1, 0 or
                // less adds none.
                const long long span = WInt(COoxmlXml::Path(tc, W, {"tcPr", "gridSpan"}), "val", 1);
                for (long long s = 1; s < std::min(span, 64ll); ++s)
                    cells.push_back(emptyCell);
            }
            bool hasHeight = false;
            const long long height = WInt(COoxmlXml::Child(trPr, W, "trHeight"), "val", 0, &hasHeight);
            // A positive explicit row height is used as given. Otherwise the height is estimated
            // in twips from the tallest cell's paragraph count and the line height: 2 paragraphs
            // with a 13-point line give 20 * 2 * 13 = 520 twips.
            heightTwips += hasHeight && height > 0 ? height : 20ll * tallest * LineHeightPoints();
            // The column count is at least the grid's count, and more when a row holds more cells.
            record.columns = std::max(record.columns, int(cells.size()));
            record.cellTexts.push_back(std::move(cells));
        }
        record.rows = int(record.cellTexts.size());
        // Twips become points at 20 twips to the point, capped at 1 << 20.
        record.widthPoints = int(std::min<long long>(widthTwips / 20, 1 << 20));
        record.heightPoints = int(std::min<long long>(heightTwips / 20, 1 << 20));
        doc.tables.push_back(std::move(record));
        table = int(doc.tables.size()) - 1;
    }
    int row = 0;
    for (xmlNodePtr tr : Unwrapped(tbl, "tr")) {
        // A second pass over the same rows reads the paragraphs, tracking each cell's starting
        // grid column the same way: gridBefore is clamped to 0 to 63 and gridSpan to 1 to 64.
        long long column = std::clamp(WInt(COoxmlXml::Path(tr, W, {"trPr", "gridBefore"}), "val", 0), 0ll, 63ll);
        for (xmlNodePtr tc : Unwrapped(tr, "tc")) {
            if (topLevel) {
                m_cellRow = row;
                m_cellColumn = int(column);
            }
            column += std::clamp(WInt(COoxmlXml::Path(tc, W, {"tcPr", "gridSpan"}), "val", 1), 1ll, 64ll);
            const std::vector<xmlNodePtr> blocks = Blocks(tc);
            // The last paragraph among the cell's own blocks closes the cell with \r\a; paragraphs
            // inside a nested table are not counted here.
            xmlNodePtr lastParagraph = nullptr;
            for (xmlNodePtr b : blocks)
                if (IsW(b, "p"))
                    lastParagraph = b;
            for (xmlNodePtr b : blocks) {
                if (IsW(b, "p"))
                    Paragraph(b, doc, table, b == lastParagraph);
                else if (IsW(b, "tbl"))
                    Table(b, doc, table);
            }
        }
        ++row;
    }
    if (topLevel) {
        m_cellRow = m_cellColumn = -1;
        CWordDocument::Table &record = doc.tables.back();
        record.paragraphCount = int(doc.paragraphs.size()) - record.firstParagraph;
        // A table whose paragraphs were all left out has its record removed; otherwise its start
        // is taken from its first paragraph.
        if (record.paragraphCount == 0) {
            doc.tables.pop_back();   // a table without paragraphs cannot be met by the paragraph walk
        } else {
            record.start = doc.paragraphs[size_t(record.firstParagraph)].start;
        }
    }
}

void Reader::Block(xmlNodePtr parent, CWordDocument &doc, int table)
{
    // Body blocks are read in document order; table -1 marks paragraphs that lie outside any
    // table.
    for (xmlNodePtr c : Blocks(parent)) {
        if (IsW(c, "p"))
            Paragraph(c, doc, table, false);
        else
            Table(c, doc, table);
    }
}

bool Reader::Run(CWordDocument &doc, QString &error)
{
    QString relsError;
    // The main part is found through the package relationships, with word/document.xml as the
    // fallback when they name none.
    QString main = m_package.MainPartName(&relsError);
    if (main.isEmpty() && m_package.HasPart(QStringLiteral("word/document.xml")))
        main = QStringLiteral("word/document.xml");
    // A relationship error is reported only when the fallback found nothing as well.
    if (main.isEmpty() && !relsError.isEmpty()) {
        error = QStringLiteral("%1 cannot be read: %2").arg(m_package.Path(), relsError);
        return false;
    }
    if (main.isEmpty() || !m_package.HasPart(main)) {
        error = QStringLiteral("%1 holds no document text (word/document.xml is missing).").arg(m_package.Path());
        return false;
    }
    // The size is checked against CDocxReader::kMaxDocumentPart before the part is parsed.
    if (m_package.PartSize(main) > CDocxReader::kMaxDocumentPart) {
        error = QStringLiteral("%1 is too large to import.").arg(m_package.Path());
        return false;
    }
    const auto rels = m_package.Relationships(main);
    // Styles and numbering must be read before the body because Paragraph and the run lookups use
    // them; a package without them reads with none.
    if (const COoxmlRelationship *styles = m_package.FindRelationship(rels, QStringLiteral("styles")))
        ReadStyles(styles->target);
    if (const COoxmlRelationship *numbering = m_package.FindRelationship(rels, QStringLiteral("numbering")))
        ReadNumbering(numbering->target);
    // The main part's relationships resolve the hyperlink and image ids met in the body.
    ReadRelationships(main);

    QString parseError;
    auto xml = COoxmlXml::ReadPart(m_package, main, &parseError);
    if (!xml) {
        error = QStringLiteral("%1 cannot be read: %2").arg(m_package.Path(), parseError);
        return false;
    }
    xmlNodePtr body = COoxmlXml::Child(xml->Root(), W, "body");
    // The root must be w:document and must hold a w:body.
    if (!body || !COoxmlXml::Is(xml->Root(), W, "document")) {
        error = QStringLiteral("%1 is not a word-processing document.").arg(m_package.Path());
        return false;
    }
    Block(body, doc, -1);
    doc.pictures = std::move(m_inlinePictures);
    // Inline pictures come first in reading order, followed by the floating ones in reverse
    // reading order.
    doc.pictures.insert(doc.pictures.end(), std::make_move_iterator(m_floatingPictures.rbegin()),
                        std::make_move_iterator(m_floatingPictures.rend()));
    return true;
}

} // namespace

QString CDocxReader::BuiltInDisplayName(const QString &name)
{
    // The few built-in names whose display differs in wording, looked up in lower case.
    static const QHash<QString, QString> exceptions = {
        {QStringLiteral("annotation text"), QStringLiteral("Comment Text")},
        {QStringLiteral("annotation reference"), QStringLiteral("Comment Reference")},
        {QStringLiteral("annotation subject"), QStringLiteral("Comment Subject")},
    };
    const QString lower = name.toLower();
    if (auto it = exceptions.constFind(lower); it != exceptions.constEnd())
        return *it;
    // TOC styles get an upper-case TOC: "toc 2" becomes "TOC 2" and "toc heading" becomes "TOC
    // Heading".
    if (lower.startsWith(u"toc ") || lower == u"toc heading")
        return lower == u"toc heading" ? QStringLiteral("TOC Heading") : QStringLiteral("TOC ") + name.mid(4);
    // Built-in names are words and numbers; a writer that does not mark its custom styles (LibreOffice)
    // leaves names such as "kv_glossary", which are shown as written.
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return !c.isLetterOrNumber() && c != u' '; }))
        return name;
    // Otherwise each letter that begins the name or follows a space is upper-cased and the rest is
    // left as it is, so "heading 1" becomes "Heading 1".
    QString display = name;
    bool wordStart = true;
    for (QChar &c : display) {
        if (wordStart && c.isLetter())
            c = c.toUpper();
        wordStart = c == u' ';
    }
    return display;
}

CResult<std::unique_ptr<CWordDocument>> CDocxReader::Read(const QString &path)
{
    QString openError;
    auto package = COoxmlPackage::Open(path, &openError);
    // An opening failure carries the reason from COoxmlPackage, prefixed with the path.
    if (!package)
        return CFailure(QStringLiteral("%1 cannot be read: %2").arg(path, openError));
    auto doc = std::make_unique<CWordDocument>();
    Reader reader(*package);
    QString error;
    // The document is handed back only when Run succeeds; a partly filled one is released with its
    // unique_ptr.
    if (!reader.Run(*doc, error))
        return CFailure(error);
    return doc;
}
