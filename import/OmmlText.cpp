/*
 * Turns an Office Math element tree, as parsed by libxml2, into one line of linear text. Linear
 * makes a fresh Linearizer and hands it the equation; Of dispatches on each element's local name
 * in the math namespace and recurses into the named parts, so each structure's text is built from
 * its parts' texts. Wrap and IsOneGroup decide when a part needs brackets, and Property reads a
 * structure's optional setting with a fallback. A depth counter passed down every call ends the
 * recursion past kMaxDepth levels.
 */
#include "import/OmmlText.h"

#include "platform/ooxml/OoxmlXml.h"

#include <QStringList>

#include <libxml/tree.h>

namespace {

// Short name for the math namespace, used by every lookup below.
const char *const M = COmmlText::kMathNs;
// Equations are never nested this deep; a hostile document that nests them deeper loses the rest.
constexpr int kMaxDepth = 64;

bool IsM(xmlNodePtr node, const char *name)
{
    return COoxmlXml::Is(node, M, name);
}

// The value of a property of a structure (the opening bracket of a delimiter, the sign of an n-ary
// operator), or the fallback when the structure does not set it.
QString Property(xmlNodePtr node, const char *properties, const char *name, const QString &fallback)
{
    // The value is the val attribute of the named child of the properties element; a missing
    // element gives the fallback.
    const xmlNodePtr value = COoxmlXml::Path(node, M, {properties, name});
    return value ? COoxmlXml::Attr(value, "val", M) : fallback;
}

// Whether the text is one group already: a plain word or number, or a single bracketed part.
bool IsOneGroup(const QString &text)
{
    // Empty and single-character parts never need brackets.
    if (text.size() <= 1)
        return true;
    // Letters, digits and '.' only: "x", "12.5" or "sin" stay as they are.
    bool plain = true;
    for (const QChar c : text)
        plain = plain && (c.isLetterOrNumber() || c == u'.');
    if (plain)
        return true;
    // Otherwise only a text enclosed by one matching pair of brackets counts as one group.
    if (!text.startsWith(u'(') || !text.endsWith(u')'))
        return false;
    // The depth returns to 0 when the first bracket closes; if that happens before the last
    // character, the outer brackets are not one pair.
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        depth += text[i] == u'(' ? 1 : text[i] == u')' ? -1 : 0;
        if (depth == 0 && i < text.size() - 1)
            return false;   // "(a)+(b)": the first bracket closes before the end
    }
    return true;
}

QString Wrap(const QString &text)
{
    // Example: "a+b" becomes "(a+b)", while "2" and "(a+b)" stay as they are.
    return IsOneGroup(text) ? text : u'(' + text + u')';
}

// Walks the element tree once; it keeps no state between calls, and each method returns the text
// of its node.
class Linearizer
{
public:
    QString Of(xmlNodePtr node, int depth = 0)
    {
        // Text, comment and other non-element nodes give nothing, as does anything below kMaxDepth
        // levels.
        if (!node || node->type != XML_ELEMENT_NODE || depth > kMaxDepth)
            return {};
        const QString name = COoxmlXml::LocalName(node);
        if (name.endsWith(u"Pr"))
            return {};   // properties: brackets and signs are read where they are used
        // The depth rises once per element level, and every part passes it on.
        ++depth;
        if (IsM(node, "r"))
            return RunText(node);
        if (IsM(node, "f"))
            return Fraction(node, depth);
        if (IsM(node, "sSup"))
            return Wrap(Part(node, "e", depth)) + u'^' + Wrap(Part(node, "sup", depth));
        if (IsM(node, "sSub"))
            return Wrap(Part(node, "e", depth)) + u'_' + Wrap(Part(node, "sub", depth));
        if (IsM(node, "sSubSup"))
            return Wrap(Part(node, "e", depth)) + u'_' + Wrap(Part(node, "sub", depth)) + u'^'
                   + Wrap(Part(node, "sup", depth));
        if (IsM(node, "sPre"))
            return u'_' + Wrap(Part(node, "sub", depth)) + u'^' + Wrap(Part(node, "sup", depth))
                   + Wrap(Part(node, "e", depth));
        if (IsM(node, "rad")) {
            const QString degree = Part(node, "deg", depth);
            const QString base = Part(node, "e", depth);
            // Without a degree the root is "√" and the wrapped base; with one, degree and base are
            // joined by '&' inside brackets: degree "3" and base "x" give "√(3&x)".
            return degree.isEmpty() ? u'√' + Wrap(base) : QStringLiteral("√(%1&%2)").arg(degree, base);
        }
        if (IsM(node, "d"))
            return Delimited(node, depth);
        if (IsM(node, "nary"))
            return Nary(node, depth);
        if (IsM(node, "func")) {
            const QString argument = Part(node, "e", depth);
            // A space separates the function name from an argument not starting with a bracket:
            // "sin x" but "sin(x)".
            return Part(node, "fName", depth) + (argument.startsWith(u'(') ? QString() : QStringLiteral(" ")) + argument;
        }
        if (IsM(node, "limLow"))
            return Part(node, "e", depth) + u'_' + Wrap(Part(node, "lim", depth));
        if (IsM(node, "limUpp"))
            return Part(node, "e", depth) + u'^' + Wrap(Part(node, "lim", depth));
        if (IsM(node, "m"))
            return Matrix(node, depth);
        if (IsM(node, "oMathPara"))
            return Joined(node, "oMath", QStringLiteral(" "), depth);
        if (IsM(node, "eqArr"))
            return Joined(node, "e", QStringLiteral("; "), depth);
        // Any other element, such as m:oMath or the parts themselves, gives its children's texts
        // in order.
        QString text;
        for (xmlNodePtr c = node->children; c; c = c->next)
            text += Of(c, depth);
        return text;
    }

private:
    static QString RunText(xmlNodePtr run)
    {
        QString text;
        for (xmlNodePtr c = run->children; c; c = c->next) {
            // Text in either the math or the word-processing namespace counts; other children of
            // the run, such as its properties, are left out.
            if (IsM(c, "t") || COoxmlXml::Is(c, "http://schemas.openxmlformats.org/wordprocessingml/2006/main", "t"))
                text += COoxmlXml::Text(c);
        }
        return text;
    }

    // A fraction as "a/b"; one without a bar (a binomial coefficient, a stacked pair) is no division and is
    // written "n¦k", as the linear form writes it.
    QString Fraction(xmlNodePtr node, int depth)
    {
        // Any bar type other than noBar, or none at all, writes a division.
        const bool noBar = Property(node, "fPr", "type", QString()) == u"noBar";
        return Wrap(Part(node, "num", depth)) + (noBar ? u'¦' : u'/') + Wrap(Part(node, "den", depth));
    }

    QString Part(xmlNodePtr node, const char *name, int depth)
    {
        return Of(COoxmlXml::Child(node, M, name), depth);
    }

    QString Joined(xmlNodePtr node, const char *name, const QString &separator, int depth)
    {
        QStringList parts;
        for (xmlNodePtr c : COoxmlXml::Children(node, M, name))
            parts << Of(c, depth);
        // Empty entries are dropped so no separator stands alone.
        parts.removeAll(QString());
        return parts.join(separator);
    }

    QString Delimited(xmlNodePtr node, int depth)
    {
        const QString open = Property(node, "dPr", "begChr", QStringLiteral("("));
        const QString close = Property(node, "dPr", "endChr", QStringLiteral(")"));
        // Defaults are round brackets and '|' between several parts: parts "a" and "b" give
        // "(a|b)".
        const QString separator = Property(node, "dPr", "sepChr", QStringLiteral("|"));
        QStringList parts;
        for (xmlNodePtr c : COoxmlXml::Children(node, M, "e"))
            parts << Of(c, depth);
        return open + parts.join(separator) + close;
    }

    QString Nary(xmlNodePtr node, int depth)
    {
        // With no sign set the operator is the integral sign, and empty limits are left out: sub
        // "0", sup "1" and base "f" give "∫_0^1 f".
        QString text = Property(node, "naryPr", "chr", QStringLiteral("∫"));
        if (const QString sub = Part(node, "sub", depth); !sub.isEmpty())
            text += u'_' + Wrap(sub);
        if (const QString sup = Part(node, "sup", depth); !sup.isEmpty())
            text += u'^' + Wrap(sup);
        return text + u' ' + Part(node, "e", depth);
    }

    QString Matrix(xmlNodePtr node, int depth)
    {
        QStringList rows;
        for (xmlNodePtr row : COoxmlXml::Children(node, M, "mr"))
            rows << Joined(row, "e", QStringLiteral(", "), depth);
        // Example: rows a, b and c, d give "[a, b; c, d]".
        return u'[' + rows.join(QStringLiteral("; ")) + u']';
    }
};

} // namespace

bool COmmlText::IsEquation(xmlNodePtr node)
{
    return IsM(node, "oMath") || IsM(node, "oMathPara");
}

QString COmmlText::Linear(xmlNodePtr equation)
{
    return Linearizer().Of(equation);
}
