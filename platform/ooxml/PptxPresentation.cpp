/*
 * Reads a presentation package into a CPptxPresentation: the slide size and, for each slide, its
 * shapes and notes shapes with their geometry, kind, picture part and text, down to each run's
 * character format. Reader::Read walks the main part's slide list. ReadSlide loads each slide and,
 * through LoadPart, its layout and that layout's master; layouts and masters are cached by part
 * name so that slides share them. ReadShape builds each shape's inheritance chain (the shape, its
 * layout placeholder, its master placeholder) and takes geometry from the nearest link that has
 * it. ReadText merges paragraph and run properties from the nearest list style outward. A part
 * beyond the size limit fails the whole read with the first such message.
 */
#include "platform/ooxml/PptxPresentation.h"

#include "platform/ooxml/OoxmlPackage.h"
#include "platform/ooxml/OoxmlXml.h"
#include "platform/ooxml/SymbolFontText.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QSaveFile>

#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Transitional names: the parser renames Strict namespaces, so these match parts of either kind.
constexpr const char *A = OoxmlNs::kDrawing;
constexpr const char *P = OoxmlNs::kPresentation;
// 914400 EMU make an inch and 72 points an inch, so 12700 EMU make a point; an offset of 914400
// reads as 72 points.
constexpr double kEmuPerPoint = 12700.0;
// Levels 0 to 8, matching the styles' lvl1pPr to lvl9pPr.
constexpr int kMaxLevels = 9;

using X = COoxmlXml;

// Returns whether the attribute is present. When it is, value becomes true only for "1", "true" or
// "on" (any case, surrounding space ignored) and false for anything else.
bool BoolAttr(xmlNodePtr node, const char *name, bool *value)
{
    if (!X::HasAttr(node, name))
        return false;
    const QString v = X::Attr(node, name).trimmed().toLower();
    *value = v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("on");
    return true;
}

// Turns "RRGGBB" into a value with red in the lowest byte: "FF8000" gives 0x0080FF. Text that is
// not hex gives 0, the same as black.
uint32_t ColorRefFromHex(const QString &hex)
{
    bool ok = false;
    const uint32_t rgb = hex.toUInt(&ok, 16);
    if (!ok)
        return 0;
    const uint32_t r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
    return r | (g << 8) | (b << 16);
}

// The placeholder types of the file format and the object model's numbers for them.
struct PlaceholderName
{
    const char *name;
    int number;
};
constexpr PlaceholderName kPlaceholderNames[] = {
    {"title", kPptxPhTitle},     {"body", kPptxPhBody},         {"ctrTitle", kPptxPhCenterTitle},
    {"subTitle", kPptxPhSubtitle}, {"obj", kPptxPhObject},      {"chart", kPptxPhChart},
    {"clipArt", kPptxPhBitmap},  {"media", kPptxPhMedia},       {"dgm", kPptxPhOrgChart},
    {"tbl", kPptxPhTable},       {"sldNum", kPptxPhSlideNumber}, {"hdr", kPptxPhHeader},
    {"ftr", kPptxPhFooter},      {"dt", kPptxPhDate},           {"pic", kPptxPhPicture},
    {"sldImg", kPptxPhSlideImage},
};

int PlaceholderNumber(const QString &type)
{
    for (const PlaceholderName &n : kPlaceholderNames) {
        if (type == QLatin1String(n.name))
            return n.number;
    }
    // An absent or unknown type counts as an object placeholder.
    return kPptxPhObject;
}

bool IsTitleType(const QString &type)
{
    return type == QLatin1String("title") || type == QLatin1String("ctrTitle");
}

// The master holds one placeholder per kind: the slide's kinds that share one of them.
QString MasterTypeOf(const QString &type)
{
    // Example: a slide's "subTitle" finds the master's "body" and "ctrTitle" finds "title"; an
    // empty type also folds into "body".
    if (type == QLatin1String("ctrTitle"))
        return QStringLiteral("title");
    if (type == QLatin1String("subTitle") || type == QLatin1String("obj") || type.isEmpty())
        return QStringLiteral("body");
    return type;
}

// A placeholder of a layout or a master.
struct Placeholder
{
    QString type;
    QString idx;
    // The whole shape element rather than its ph element, so that its xfrm and txBody can be
    // reached.
    xmlNodePtr node = nullptr;
};

xmlNodePtr NonVisualProps(xmlNodePtr shape)
{
    // The first child whose name begins with "nv" is the non-visual block, whatever the kind of
    // shape (nvSpPr, nvPicPr, nvGrpSpPr and so on).
    for (xmlNodePtr c = shape ? shape->children : nullptr; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && X::LocalName(c).startsWith(QLatin1String("nv")))
            return c;
    }
    return nullptr;
}

xmlNodePtr PlaceholderElement(xmlNodePtr shape)
{
    return X::Path(NonVisualProps(shape), P, {"nvPr", "ph"});
}

// Shapes of a tree, with alternate content resolved to its fallback (or, without one, its first choice).
std::vector<xmlNodePtr> ShapeElements(xmlNodePtr tree)
{
    std::vector<xmlNodePtr> out;
    for (xmlNodePtr c = tree ? tree->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        const QString name = X::LocalName(c);
        if (name == QLatin1String("AlternateContent")) {
            xmlNodePtr branch = X::Child(c, nullptr, "Fallback");
            if (!branch)
                branch = X::Child(c, nullptr, "Choice");
            // Only the first element of the chosen branch is kept.
            for (xmlNodePtr s = branch ? branch->children : nullptr; s; s = s->next) {
                if (s->type == XML_ELEMENT_NODE) {
                    out.push_back(s);
                    break;
                }
            }
        } else if (name == QLatin1String("sp") || name == QLatin1String("pic") || name == QLatin1String("grpSp")
                   || name == QLatin1String("graphicFrame") || name == QLatin1String("cxnSp")
                   || name == QLatin1String("contentPart")) {
            // Groups are returned whole, not descended into; any other child, such as the tree's
            // own group properties, is skipped.
            out.push_back(c);
        }
    }
    return out;
}

std::vector<Placeholder> PlaceholdersOf(xmlNodePtr root)
{
    std::vector<Placeholder> out;
    // Only the top level of the tree is scanned, so a placeholder inside a group is not listed.
    for (xmlNodePtr shape : ShapeElements(X::Path(root, P, {"cSld", "spTree"}))) {
        if (xmlNodePtr ph = PlaceholderElement(shape))
            out.push_back({X::Attr(ph, "type"), X::Attr(ph, "idx"), shape});
    }
    return out;
}

xmlNodePtr Xfrm(xmlNodePtr shape)
{
    if (!shape)
        return nullptr;
    // Looked for in this order: a shape's spPr, then a group's grpSpPr, then a graphic frame's own
    // xfrm; the first one found is returned.
    if (xmlNodePtr x = X::Path(shape, P, {"spPr"}); x && X::Child(x, A, "xfrm"))
        return X::Child(x, A, "xfrm");
    if (xmlNodePtr x = X::Child(X::Child(shape, P, "grpSpPr"), A, "xfrm"))
        return x;
    if (xmlNodePtr x = X::Child(shape, P, "xfrm"))
        return x;
    return nullptr;
}

} // namespace

// Everything one part of the chain (slide, layout, master) offers to the shapes that inherit from it.
struct SlidePart
{
    // Null when the part could not be parsed; such a part stays cached with no placeholders.
    std::unique_ptr<COoxmlXml> xml;
    QString name;
    std::vector<COoxmlRelationship> rels;
    std::vector<Placeholder> placeholders;
    // Set only for layouts, to the master they name; masters and slides leave it null.
    const SlidePart *parent = nullptr; // layout -> master
    // Masters only:
    QHash<QString, QString> colorMap;  // "tx1" -> "dk1"
    // Filled from the master's theme; an entry with neither srgbClr nor sysClr maps to 0.
    QHash<QString, uint32_t> scheme;   // "dk1" -> colour
    QString majorFont, minorFont;
    // These point into the master's own document, which xml keeps alive while the part is cached.
    xmlNodePtr titleStyle = nullptr, bodyStyle = nullptr, otherStyle = nullptr;
};

class CPptxPresentation::Reader
{
public:
    Reader(CPptxPresentation &pres, const COoxmlPackage &pkg) : m_pres(pres), m_pkg(pkg) {}
    bool Read(QString *error);

private:
    const SlidePart *LoadPart(const QString &partName, const QString &parentRelType, bool isMaster);
    void LoadMasterDetails(SlidePart &master);
    CPptxSlide ReadSlide(const QString &slidePart, QString *error);
    void ReadShapes(xmlNodePtr tree, const SlidePart &slide, const SlidePart *layout, bool notes,
                    std::vector<CPptxShape> &out);
    CPptxShape ReadShape(xmlNodePtr node, const SlidePart &slide, const SlidePart *layout, bool notes);
    void ReadText(xmlNodePtr shapeNode, const std::vector<xmlNodePtr> &chain, const QString &phType, bool notes,
                  const SlidePart *master, CPptxShape &shape);
    void ApplyRunProps(xmlNodePtr rPr, CPptxCharFormat &f, bool sizeSet[], const SlidePart *master) const;
    bool ResolveColor(xmlNodePtr fillParent, const SlidePart *master, uint32_t *color) const;
    const SlidePart *MasterOf(const SlidePart *layout) const { return layout ? layout->parent : nullptr; }
    // True, with the message kept, when a part of the slides is beyond kMaxSlidePart.
    bool TooLarge(const QString &partName);

    CPptxPresentation &m_pres;
    // Holds only the first size-limit message; later parts beyond the limit still make TooLarge
    // return true but leave the message unchanged.
    QString m_tooLarge;
    const COoxmlPackage &m_pkg;
    std::unique_ptr<COoxmlXml> m_presentationXml;
    // The number the slide being read shows: the presentation's first number, then one more a slide.
    long long m_slideNumber = -1;
    // Points into m_presentationXml; it is null when the presentation has no default text style,
    // and the style lookups then find nothing in it.
    xmlNodePtr m_defaultTextStyle = nullptr;
    // Layouts and masters by part name, owned here for the whole read so that the node pointers
    // into their documents stay valid.
    std::map<QString, std::unique_ptr<SlidePart>> m_parts;
};

namespace {

xmlNodePtr FindPlaceholderNode(const SlidePart *part, const QString &type, const QString &idx, bool isMaster)
{
    if (!part)
        return nullptr;
    // On a layout an idx match is tried first, whatever the types. Example: a slide placeholder
    // with idx "2" finds the layout placeholder with idx "2". Masters are matched by kind alone.
    if (!isMaster && !idx.isEmpty()) {
        for (const Placeholder &p : part->placeholders) {
            if (p.idx == idx)
                return p.node;
        }
    }
    // An empty type reads as "obj" on a layout, and types are folded by MasterTypeOf on a master.
    // The first placeholder of the wanted type, in part order, is taken.
    const QString wanted = isMaster ? MasterTypeOf(type) : (type.isEmpty() ? QStringLiteral("obj") : type);
    for (const Placeholder &p : part->placeholders) {
        const QString have = isMaster ? MasterTypeOf(p.type) : (p.type.isEmpty() ? QStringLiteral("obj") : p.type);
        if (have == wanted)
            return p.node;
    }
    return nullptr;
}

} // namespace

bool CPptxPresentation::Reader::TooLarge(const QString &partName)
{
    // Uses the size the package reports, so the limit is checked before any parse.
    if (m_pkg.PartSize(partName) <= kMaxSlidePart)
        return false;
    // Shifting kMaxSlidePart by 20 turns bytes into whole megabytes for the message.
    if (m_tooLarge.isEmpty())
        m_tooLarge = QStringLiteral("The file \"%1\" is too large to import: its part \"%2\" holds more than %3 MB.")
                         .arg(m_pkg.Path(), partName)
                         .arg(kMaxSlidePart >> 20);
    return true;
}

const SlidePart *CPptxPresentation::Reader::LoadPart(const QString &partName, const QString &parentRelType,
                                                     bool isMaster)
{
    // An empty name gives null, and so does a part over the limit; the latter also records
    // m_tooLarge, which Read turns into a failure.
    if (partName.isEmpty() || TooLarge(partName))
        return nullptr;
    // A part already tried returns its cached entry, even one that failed to parse, so each part
    // is read at most once.
    if (auto it = m_parts.find(partName); it != m_parts.end())
        return it->second.get();
    auto part = std::make_unique<SlidePart>();
    QString error;
    part->xml = COoxmlXml::ReadPart(m_pkg, partName, &error);
    SlidePart *raw = part.get();
    m_parts[partName] = std::move(part); // also stops a chain that loops back on itself
    if (!raw->xml)
        return nullptr;
    raw->name = partName;
    raw->rels = m_pkg.Relationships(partName);
    raw->placeholders = PlaceholdersOf(raw->xml->Root());
    if (isMaster) {
        LoadMasterDetails(*raw);
    } else if (!parentRelType.isEmpty()) {
        // A layout loads its master with isMaster set and no parent type, so the chain stops at
        // two levels.
        if (const COoxmlRelationship *rel = m_pkg.FindRelationship(raw->rels, parentRelType); rel && !rel->external)
            raw->parent = LoadPart(rel->target, QString(), true);
    }
    return raw;
}

void CPptxPresentation::Reader::LoadMasterDetails(SlidePart &master)
{
    const xmlNodePtr root = master.xml->Root();
    if (xmlNodePtr map = X::Child(root, P, "clrMap")) {
        // Every attribute of clrMap becomes an entry, such as "bg1" to "lt1".
        for (xmlAttrPtr a = map->properties; a; a = a->next)
            master.colorMap.insert(QString::fromUtf8(reinterpret_cast<const char *>(a->name)),
                                   X::Attr(map, reinterpret_cast<const char *>(a->name)));
    }
    if (xmlNodePtr styles = X::Child(root, P, "txStyles")) {
        master.titleStyle = X::Child(styles, P, "titleStyle");
        master.bodyStyle = X::Child(styles, P, "bodyStyle");
        master.otherStyle = X::Child(styles, P, "otherStyle");
    }
    // A notes master has notesStyle instead of txStyles; it stands as the body style, which
    // ReadText gives to notes text.
    if (xmlNodePtr notesStyle = X::Child(root, P, "notesStyle"))
        master.bodyStyle = notesStyle;
    // Without an internal theme, the scheme and fonts stay empty, and colours and theme fonts fall
    // back to the defaults in ReadText.
    const COoxmlRelationship *themeRel = m_pkg.FindRelationship(master.rels, QStringLiteral("theme"));
    if (!themeRel || themeRel->external)
        return;
    QString error;
    const auto theme = COoxmlXml::ReadPart(m_pkg, themeRel->target, &error);
    if (!theme)
        return;
    const xmlNodePtr elements = X::Child(theme->Root(), A, "themeElements");
    // Each child of clrScheme is named by its role (dk1, lt1, accent1 and so on), which is the key
    // that the colour map's values point to.
    for (xmlNodePtr c : X::Children(X::Child(elements, A, "clrScheme"))) {
        uint32_t color = 0;
        if (xmlNodePtr srgb = X::Child(c, A, "srgbClr"))
            color = ColorRefFromHex(X::Attr(srgb, "val"));
        else if (xmlNodePtr sys = X::Child(c, A, "sysClr"))
            color = ColorRefFromHex(X::Attr(sys, "lastClr"));
        master.scheme.insert(X::LocalName(c), color);
    }
    const xmlNodePtr fonts = X::Child(elements, A, "fontScheme");
    // Only the Latin typefaces are read; ApplyRunProps puts them in place of "+mj" and "+mn"
    // references.
    master.majorFont = X::Attr(X::Path(fonts, A, {"majorFont", "latin"}), "typeface");
    master.minorFont = X::Attr(X::Path(fonts, A, {"minorFont", "latin"}), "typeface");
}

bool CPptxPresentation::Reader::ResolveColor(xmlNodePtr fillParent, const SlidePart *master, uint32_t *color) const
{
    const xmlNodePtr fill = X::Child(fillParent, A, "solidFill");
    if (!fill)
        return false;
    // Direct colours are tried first: sRGB, then a system colour through its last computed value.
    if (xmlNodePtr srgb = X::Child(fill, A, "srgbClr")) {
        *color = ColorRefFromHex(X::Attr(srgb, "val"));
        return true;
    }
    if (xmlNodePtr sys = X::Child(fill, A, "sysClr")) {
        *color = ColorRefFromHex(X::Attr(sys, "lastClr"));
        return true;
    }
    if (xmlNodePtr sch = X::Child(fill, A, "schemeClr")) {
        // A scheme name goes through the master's map first, so "tx1" becomes "dk1" and then the
        // theme's colour. A name the scheme lacks returns false, which leaves the colour to a
        // farther level.
        QString name = X::Attr(sch, "val");
        if (master && master->colorMap.contains(name))
            name = master->colorMap.value(name);
        if (master && master->scheme.contains(name)) {
            *color = master->scheme.value(name);
            return true;
        }
        return false;
    }
    return false;
}

void CPptxPresentation::Reader::ApplyRunProps(xmlNodePtr rPr, CPptxCharFormat &f, bool set[],
                                              const SlidePart *master) const
{
    // set[]: name, size, colour, bold, italic, underline already decided by a nearer level.
    if (!rPr)
        return;
    // Each property comes from the nearest level that states it; the set flag keeps later, farther
    // calls from overriding it.
    if (!set[0]) {
        if (xmlNodePtr latin = X::Child(rPr, A, "latin"); latin && X::HasAttr(latin, "typeface")) {
            QString face = X::Attr(latin, "typeface");
            // "+mj" and "+mn" typefaces refer to the theme's major and minor fonts; without a
            // master the reference text itself is used as the name.
            if (master && face.startsWith(QLatin1String("+mj")))
                face = master->majorFont;
            else if (master && face.startsWith(QLatin1String("+mn")))
                face = master->minorFont;
            // An empty face does not count as set, so a farther level can still supply one.
            if (!face.isEmpty()) {
                f.fontName = face;
                set[0] = true;
            }
        }
    }
    if (!set[1]) {
        bool present = false;
        const long long sz = X::IntAttr(rPr, "sz", 0, &present);
        if (present && sz > 0) {
            // sz is in hundredths of a point, so 1800 gives 18.0; zero, negative or unreadable
            // sizes are passed over.
            f.size = double(sz) / 100.0;
            set[1] = true;
        }
    }
    if (!set[2]) {
        uint32_t color = 0;
        if (ResolveColor(rPr, master, &color)) {
            f.color = color;
            set[2] = true;
        }
    }
    // BoolAttr's return sets the flag only when the attribute is present, so an explicit b="0"
    // also decides the value.
    if (!set[3])
        set[3] = BoolAttr(rPr, "b", &f.bold);
    if (!set[4])
        set[4] = BoolAttr(rPr, "i", &f.italic);
    if (!set[5] && X::HasAttr(rPr, "u")) {
        // Any value other than "none" counts as underlined.
        f.underline = X::Attr(rPr, "u") != QLatin1String("none");
        set[5] = true;
    }
}

void CPptxPresentation::Reader::ReadText(xmlNodePtr shapeNode, const std::vector<xmlNodePtr> &chain,
                                         const QString &phType, bool notes, const SlidePart *master,
                                         CPptxShape &shape)
{
    // The list styles a paragraph inherits from, nearest first: the shape's own, its layout and master
    // placeholders', the master's text styles, the presentation's defaults.
    std::vector<xmlNodePtr> lists;
    for (xmlNodePtr s : chain) {
        if (xmlNodePtr l = X::Child(X::Child(s, P, "txBody"), A, "lstStyle"))
            lists.push_back(l);
    }
    if (master) {
        // On slides, a shape that is not a placeholder takes no master style; on notes pages it
        // takes the body (notes) style.
        if (!shape.placeholderType) {
            if (notes && master->bodyStyle)
                lists.push_back(master->bodyStyle);
        } else if (IsTitleType(phType)) {
            // A master without txStyles leaves these null; X::Child of null is null, so such an
            // entry adds no level.
            lists.push_back(master->titleStyle);
        } else if (phType == QLatin1String("dt") || phType == QLatin1String("ftr")
                   || phType == QLatin1String("sldNum") || phType == QLatin1String("hdr")) {
            lists.push_back(master->otherStyle);
        } else {
            lists.push_back(master->bodyStyle);
        }
    }
    // Pushed last, so the presentation's defaults form the farthest level.
    lists.push_back(m_defaultTextStyle);

    const xmlNodePtr body = X::Child(shapeNode, P, "txBody");
    for (xmlNodePtr para : X::Children(body, A, "p")) {
        CPptxParagraph out;
        const xmlNodePtr pPr = X::Child(para, A, "pPr");
        // Example: lvl="2" gives level 2 and the styles' "lvl3pPr". An absent or unreadable lvl
        // gives 0, and values past 8 are held at 8.
        out.level = std::clamp(int(X::IntAttr(pPr, "lvl", 0)), 0, kMaxLevels - 1);
        const QByteArray levelName = "lvl" + QByteArray::number(out.level + 1) + "pPr";
        // The paragraph's own pPr comes first, so it wins over every style; it may be null, and is
        // then skipped below.
        std::vector<xmlNodePtr> levels{pPr};
        for (xmlNodePtr l : lists) {
            if (xmlNodePtr lv = X::Child(l, A, levelName.constData()))
                levels.push_back(lv);
        }
        bool alignSet = false, bulletSet = false;
        for (xmlNodePtr lv : levels) {
            if (!lv)
                continue;
            if (!alignSet && X::HasAttr(lv, "algn")) {
                static const QHash<QString, int> kAlign = {{"l", 1}, {"ctr", 2}, {"r", 3}, {"just", 4},
                                                           {"justLow", 4}, {"dist", 5}, {"thaiDist", 5}};
                // 1 left, 2 centre, 3 right, 4 justified, 5 distributed; an unknown value maps to
                // 1.
                out.alignment = kAlign.value(X::Attr(lv, "algn"), 1);
                alignSet = true;
            }
            if (!bulletSet) {
                struct Bullet { const char *name; int type; };
                // The nearest level that has a bullet element decides, with the first match in
                // this table order.
                static constexpr Bullet kBullets[] = {{"buNone", 0}, {"buChar", 1}, {"buAutoNum", 2}, {"buBlip", 3}};
                for (const Bullet &b : kBullets) {
                    if (X::Child(lv, A, b.name)) {
                        out.bulletType = b.type;
                        bulletSet = true;
                        break;
                    }
                }
            }
        }
        auto resolve = [&](xmlNodePtr rPr) {
            CPptxCharFormat f;
            // Starting values, used when no level decides: the theme's minor font or Arial, and
            // the scheme colour that the master maps "tx1" to ("dk1" when unmapped).
            f.fontName = master && !master->minorFont.isEmpty() ? master->minorFont : QStringLiteral("Arial");
            if (master) {
                if (const QString dk = master->colorMap.value(QStringLiteral("tx1"), QStringLiteral("dk1"));
                    master->scheme.contains(dk))
                    f.color = master->scheme.value(dk);
            }
            bool set[6] = {false, false, false, false, false, false};
            // The run's own rPr is applied first, then each level's defRPr nearest first, so the
            // run's attributes win.
            ApplyRunProps(rPr, f, set, master);
            for (xmlNodePtr lv : levels)
                ApplyRunProps(X::Child(lv, A, "defRPr"), f, set, master);
            return f;
        };
        for (xmlNodePtr c = para->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE)
                continue;
            const QString name = X::LocalName(c);
            CPptxRun run;
            // Only once Read has started numbering.
            if (name == QLatin1String("fld") && X::Attr(c, "type") == QLatin1String("slidenum")
                && m_slideNumber >= 0)
                // What a slide-number field holds is only a stand-in ("‹#›", or "<number>" where LibreOffice
                // wrote it); it shows the number of the slide it is on.
                run.text = QString::number(m_slideNumber);
            else if (name == QLatin1String("r") || name == QLatin1String("fld"))
                // A date field shows the date it holds: the day it last showed when the file was saved.
                run.text = SymbolFontText::MapPrivateUse(X::Attr(X::Path(c, A, {"rPr", "sym"}), "typeface"),
                                                         X::Text(X::Child(c, A, "t")));
            else if (name == QLatin1String("br"))
                run.text = QString(QChar(0x0B));
            else
                continue;
            // Paragraph and line ends inside a run's text would split it where the presentation does not.
            run.text.replace(u'\r', u' ').replace(u'\n', u' ');
            // Every run is resolved, but one with empty text is dropped and gives no character
            // format.
            run.format = resolve(X::Child(c, A, "rPr"));
            if (!run.text.isEmpty())
                out.runs.push_back(std::move(run));
        }
        // A paragraph without runs takes endParaRPr; otherwise its end keeps its last run's
        // format. CharacterFormats gives this format to the paragraph separator.
        out.endFormat = out.runs.empty() ? resolve(X::Child(para, A, "endParaRPr")) : out.runs.back().format;
        shape.paragraphs.push_back(std::move(out));
    }
}

CPptxShape CPptxPresentation::Reader::ReadShape(xmlNodePtr node, const SlidePart &slide, const SlidePart *layout,
                                                bool notes)
{
    CPptxShape shape;
    const QString kind = X::LocalName(node);
    const xmlNodePtr nv = NonVisualProps(node);
    const xmlNodePtr cNvPr = X::Child(nv, P, "cNvPr");
    shape.name = X::Attr(cNvPr, "name");
    // On a notes page the part passed as layout is the notes master, so it serves as the master
    // itself.
    const SlidePart *master = notes ? layout : MasterOf(layout);

    // The chain of shapes this one inherits from: itself, its layout placeholder, its master placeholder.
    std::vector<xmlNodePtr> chain{node};
    QString phType;
    const xmlNodePtr ph = PlaceholderElement(node);
    if (ph) {
        phType = X::Attr(ph, "type");
        const QString idx = X::Attr(ph, "idx");
        // Notes placeholders are matched directly against the notes master, by kind.
        if (notes) {
            if (xmlNodePtr m = FindPlaceholderNode(layout, phType, idx, true))
                chain.push_back(m);
        } else {
            const xmlNodePtr fromLayout = FindPlaceholderNode(layout, phType, idx, false);
            if (fromLayout) {
                chain.push_back(fromLayout);
                // An empty type takes the layout placeholder's type, so the master is matched by
                // that kind instead of folding into "body". Example: a ph with only idx="1" over a
                // layout title with idx "1" finds the master's title.
                if (phType.isEmpty())
                    phType = X::Attr(PlaceholderElement(fromLayout), "type");
            }
            if (xmlNodePtr m = FindPlaceholderNode(master, phType, idx, true))
                chain.push_back(m);
        }
        // A type still empty after the layout counts as an object placeholder.
        if (phType.isEmpty())
            phType = QStringLiteral("obj");
        shape.placeholderType = PlaceholderNumber(phType);
    }
    for (xmlNodePtr s : chain) {
        // The first link of the chain with an xfrm gives all four values, so a placeholder without
        // its own position takes its layout's, then its master's.
        if (xmlNodePtr xfrm = Xfrm(s)) {
            const xmlNodePtr off = X::Child(xfrm, A, "off");
            const xmlNodePtr ext = X::Child(xfrm, A, "ext");
            shape.left = double(X::IntAttr(off, "x", 0)) / kEmuPerPoint;
            shape.top = double(X::IntAttr(off, "y", 0)) / kEmuPerPoint;
            shape.width = double(X::IntAttr(ext, "cx", 0)) / kEmuPerPoint;
            shape.height = double(X::IntAttr(ext, "cy", 0)) / kEmuPerPoint;
            break;
        }
    }

    if (kind == QLatin1String("sp")) {
        const QString geometry = X::Attr(X::Path(node, P, {"spPr", "prstGeom"}), "prst");
        const bool textBox = X::Attr(X::Child(nv, P, "cNvSpPr"), "txBox") == QLatin1String("1");
        // Line-shaped sp elements get no text frame and no text.
        if (geometry == QLatin1String("line") || geometry.startsWith(QLatin1String("straightConnector"))) {
            shape.type = kPptxLine;
        } else {
            // A placeholder wins over a text box, and a text box over an auto shape.
            shape.type = ph ? kPptxPlaceholder : textBox ? kPptxTextBox : kPptxAutoShape;
            shape.hasTextFrame = true;
            ReadText(node, chain, phType, notes, master, shape);
        }
    } else if (kind == QLatin1String("pic")) {
        const xmlNodePtr nvPr = X::Child(nv, P, "nvPr");
        const bool media = X::Child(nvPr, A, "videoFile") || X::Child(nvPr, A, "audioFile")
                           || X::Child(nvPr, A, "quickTimeFile");
        shape.type = media ? kPptxMedia : ph ? kPptxPlaceholder : kPptxPicture;
        // The blip's r:embed id is looked up in this part's own relationships (the slide's, or the
        // notes page's); an external target leaves imagePart empty.
        const QString embed = X::Attr(X::Path(node, P, {"blipFill"}) ? X::Child(X::Child(node, P, "blipFill"), A, "blip")
                                                                     : nullptr,
                                      "embed", OoxmlNs::kRelationships);
        if (const COoxmlRelationship *rel = COoxmlPackage::FindById(slide.rels, embed); rel && !rel->external)
            shape.imagePart = rel->target;
    } else if (kind == QLatin1String("grpSp")) {
        shape.type = kPptxGroup;
    } else if (kind == QLatin1String("cxnSp")) {
        shape.type = kPptxLine;
    } else if (kind == QLatin1String("graphicFrame")) {
        const QString uri = X::Attr(X::Path(node, A, {"graphic", "graphicData"}), "uri");
        // Chosen by the end of graphicData's uri; any other graphic counts as an embedded object.
        shape.type = uri.endsWith(QLatin1String("/table")) ? kPptxTable
                     : uri.endsWith(QLatin1String("/chart")) ? kPptxChart
                     : uri.endsWith(QLatin1String("/diagram")) ? kPptxSmartArt
                                                             : kPptxEmbeddedObject;
    } else {
        shape.type = kPptxEmbeddedObject;
    }
    return shape;
}

void CPptxPresentation::Reader::ReadShapes(xmlNodePtr tree, const SlidePart &slide, const SlidePart *layout,
                                           bool notes, std::vector<CPptxShape> &out)
{
    for (xmlNodePtr node : ShapeElements(tree))
        out.push_back(ReadShape(node, slide, layout, notes));
}

CPptxSlide CPptxPresentation::Reader::ReadSlide(const QString &slidePart, QString *error)
{
    CPptxSlide slide;
    // Checked before parsing; the slide comes back empty with the size message.
    if (TooLarge(slidePart)) {
        *error = m_tooLarge;
        return slide;
    }
    // The slide's own part is local and not cached; only layouts and masters are shared between
    // slides.
    SlidePart part;
    part.xml = COoxmlXml::ReadPart(m_pkg, slidePart, error);
    if (!part.xml)
        return slide;
    part.name = slidePart;
    const QString show = X::Attr(part.xml->Root(), "show");
    // show="0" or "false" (any case) hides the slide; an absent or other value shows it.
    slide.hidden = show == u"0" || show.compare(u"false", Qt::CaseInsensitive) == 0;
    part.rels = m_pkg.Relationships(slidePart);
    const SlidePart *layout = nullptr;
    if (const COoxmlRelationship *rel = m_pkg.FindRelationship(part.rels, QStringLiteral("slideLayout"));
        rel && !rel->external)
        layout = LoadPart(rel->target, QStringLiteral("slideMaster"), false);
    ReadShapes(X::Path(part.xml->Root(), P, {"cSld", "spTree"}), part, layout, false, slide.shapes);

    const COoxmlRelationship *notesRel = m_pkg.FindRelationship(part.rels, QStringLiteral("notesSlide"));
    // A notes page beyond the limit returns early with m_tooLarge set, so Read still fails for it.
    if (!notesRel || notesRel->external || TooLarge(notesRel->target))
        return slide;
    SlidePart notes;
    QString notesError;
    notes.xml = COoxmlXml::ReadPart(m_pkg, notesRel->target, &notesError);
    if (!notes.xml)
        return slide; // notes that cannot be read leave the slide itself whole
    notes.rels = m_pkg.Relationships(notesRel->target);
    const SlidePart *notesMaster = nullptr;
    if (const COoxmlRelationship *rel = m_pkg.FindRelationship(notes.rels, QStringLiteral("notesMaster"));
        rel && !rel->external)
        notesMaster = LoadPart(rel->target, QString(), true);
    ReadShapes(X::Path(notes.xml->Root(), P, {"cSld", "spTree"}), notes, notesMaster, true, slide.notesShapes);
    return slide;
}

bool CPptxPresentation::Reader::Read(QString *error)
{
    QString relsError;
    const QString main = m_pkg.MainPartName(&relsError);
    // A relationships error is reported as it is; an empty name without an error falls through to
    // the no-main-part message.
    if (main.isEmpty() && !relsError.isEmpty()) {
        *error = relsError;
        return false;
    }
    if (main.isEmpty() || !m_pkg.HasPart(main)) {
        *error = QStringLiteral("The file \"%1\" is not a presentation: it has no main part.").arg(m_pkg.Path());
        return false;
    }
    if (TooLarge(main)) {
        *error = m_tooLarge;
        return false;
    }
    m_presentationXml = COoxmlXml::ReadPart(m_pkg, main, error);
    if (!m_presentationXml)
        return false;
    const xmlNodePtr root = m_presentationXml->Root();
    if (!X::Is(root, P, "presentation")) {
        *error = QStringLiteral("The file \"%1\" is not a presentation.").arg(m_pkg.Path());
        return false;
    }
    m_defaultTextStyle = X::Child(root, P, "defaultTextStyle");
    if (xmlNodePtr size = X::Child(root, P, "sldSz")) {
        const long long cx = X::IntAttr(size, "cx", 0), cy = X::IntAttr(size, "cy", 0);
        if (cx > 0 && cy > 0) {
            m_pres.m_slideWidth = double(cx) / kEmuPerPoint;
            m_pres.m_slideHeight = double(cy) / kEmuPerPoint;
        }
    }
    const auto rels = m_pkg.Relationships(main);
    // firstSlideNum (1 when absent), held to 0..9999, minus one, because each slide adds one
    // before it is read. Example: firstSlideNum="5" gives 4, so the first slide shows 5.
    m_slideNumber = std::clamp<long long>(X::IntAttr(root, "firstSlideNum", 1), 0, 9999) - 1;
    for (xmlNodePtr id : X::Children(X::Child(root, P, "sldIdLst"), P, "sldId")) {
        ++m_slideNumber;
        const COoxmlRelationship *rel = COoxmlPackage::FindById(rels, X::Attr(id, "id", OoxmlNs::kRelationships));
        // A listed slide that resolves to no internal part fails the whole read rather than being
        // skipped.
        if (!rel || rel->external || !m_pkg.HasPart(rel->target)) {
            *error = QStringLiteral("The file \"%1\" is damaged: a slide it lists is missing.").arg(m_pkg.Path());
            return false;
        }
        QString slideError;
        CPptxSlide slide = ReadSlide(rel->target, &slideError);
        if (slideError.isEmpty())
            slideError = m_tooLarge;   // a layout, master or notes part beyond the limit
        if (!slideError.isEmpty()) {
            *error = slideError;
            return false;
        }
        m_pres.m_slides.push_back(std::move(slide));
    }
    return true;
}

CPptxPresentation::CPptxPresentation() = default;
CPptxPresentation::~CPptxPresentation() = default;

std::unique_ptr<CPptxPresentation> CPptxPresentation::Open(const QString &path, QString *error)
{
    QString reason;
    auto package = COoxmlPackage::Open(path, &reason);
    if (!package) {
        if (error)
            *error = reason;
        return nullptr;
    }
    std::unique_ptr<CPptxPresentation> pres(new CPptxPresentation);
    // The reader holds references to both; it and its cached parts end with this function.
    Reader reader(*pres, *package);
    if (!reader.Read(&reason)) {
        if (error)
            *error = reason;
        return nullptr;
    }
    // The package moves into the presentation only after a successful read; ExportPicture reads
    // image parts from it later.
    pres->m_package = std::move(package);
    return pres;
}

bool CPptxPresentation::ExportPicture(const CPptxShape &shape, const QString &pngPath, QString *error) const
{
    QByteArray bytes;
    if (shape.imagePart.isEmpty()) {
        if (error)
            *error = QStringLiteral("The picture \"%1\" has no image.").arg(shape.name);
        return false;
    }
    if (!m_package->ReadPart(shape.imagePart, &bytes, error))
        return false;
    QImage image;
    // Any format QImage can decode is accepted, and the image is always written as PNG.
    if (!image.loadFromData(bytes)) {
        if (error)
            *error = QStringLiteral("The image \"%1\" cannot be decoded.").arg(shape.imagePart);
        return false;
    }
    QSaveFile file(pngPath);
    // QSaveFile writes to a temporary file and replaces pngPath only on commit, so a failure
    // leaves an earlier file there as it was.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        if (error)
            *error = QStringLiteral("Couldn't create the file: %1").arg(pngPath);
        return false;
    }
    return true;
}

// --- whole-shape values -------------------------------------------------------------------------------

QString CPptxShape::Text() const
{
    QString text;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i)
            text += u'\r';
        for (const CPptxRun &run : paragraphs[i].runs)
            text += run.text;
    }
    return text;
}

int CPptxShape::Alignment() const
{
    // An empty shape or mixed alignments give 1 (left).
    if (paragraphs.empty())
        return 1;
    const int first = paragraphs.front().alignment;
    for (const CPptxParagraph &p : paragraphs) {
        if (p.alignment != first)
            return 1;
    }
    return first;
}

int CPptxShape::BulletType() const
{
    if (paragraphs.empty())
        return 0;
    const int first = paragraphs.front().bulletType;
    for (const CPptxParagraph &p : paragraphs) {
        // Mixed bullet types give -2; an empty shape gives 0.
        if (p.bulletType != first)
            return -2;
    }
    return first;
}

int CPptxShape::LineCount() const
{
    if (Text().isEmpty())
        return 0;
    // Without the fonts' metrics a character is taken as half its size wide; insets of 0.1 inch each side.
    const double available = std::max(width - 14.4, 1.0);
    int lines = 0;
    for (const CPptxParagraph &p : paragraphs) {
        double line = 0;
        int count = 1;
        for (const CPptxRun &run : p.runs) {
            for (QChar c : run.text) {
                // A vertical tab starts a new line; each paragraph counts at least one line, even
                // without runs.
                if (c == QChar(0x0B)) {
                    ++count;
                    line = 0;
                    continue;
                }
                line += run.format.size * 0.5;
                if (line > available) {
                    ++count;
                    line = run.format.size * 0.5;
                }
            }
        }
        lines += count;
    }
    return lines;
}

std::vector<CPptxCharFormat> CPptxShape::CharacterFormats() const
{
    std::vector<CPptxCharFormat> formats;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        // Between paragraphs the "\r" of Text takes the previous paragraph's end format, so the
        // vector has one entry per UTF-16 unit of Text().
        if (i)
            formats.push_back(paragraphs[i - 1].endFormat);
        for (const CPptxRun &run : paragraphs[i].runs)
            formats.insert(formats.end(), size_t(run.text.size()), run.format);
    }
    return formats;
}
