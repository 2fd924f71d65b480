#include "platform/richtext/FontFallback.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QRawFont>

#include <array>

namespace FontFallback {

namespace {

struct Row {
    const char *face;       // lower case
    const char *substitute; // a family of the same measure, or none
    const char *generic;    // or none
};

constexpr std::array kRows{
    Row{"arial", "Liberation Sans", "sans-serif"},
    Row{"helvetica", "Liberation Sans", "sans-serif"},
    Row{"arial narrow", "Liberation Sans Narrow", "sans-serif"},
    Row{"calibri", "Carlito", "sans-serif"},
    Row{"verdana", "DejaVu Sans", "sans-serif"},
    Row{"tahoma", "DejaVu Sans", "sans-serif"},
    Row{"segoe ui", "DejaVu Sans", "sans-serif"},
    Row{"trebuchet ms", "DejaVu Sans", "sans-serif"},
    Row{"times new roman", "Liberation Serif", "serif"},
    Row{"times", "Liberation Serif", "serif"},
    Row{"cambria", "Caladea", "serif"},
    Row{"georgia", "DejaVu Serif", "serif"},
    Row{"garamond", "Liberation Serif", "serif"},
    Row{"book antiqua", "Liberation Serif", "serif"},
    Row{"palatino linotype", "Liberation Serif", "serif"},
    Row{"courier new", "Liberation Mono", "monospace"},
    Row{"courier", "Liberation Mono", "monospace"},
    Row{"consolas", "Liberation Mono", "monospace"},
    Row{"lucida console", "Liberation Mono", "monospace"},
    Row{"symbol", nullptr, nullptr},
    Row{"wingdings", nullptr, nullptr},
    Row{"webdings", nullptr, nullptr},
};

// The kind of a font from its OS/2 table: its PANOSE numbers (Latin text: the proportion 9 is monospaced,
// serif styles 2 to 10 have serifs, 11 to 15 have none), else
// its family class (1 to 7 serifs, 8 sans serif). Null when the table says nothing.
const char *GenericOfTable(const QByteArray &os2)
{
    constexpr int kFamilyClass = 30;
    constexpr int kPanose = 32;
    if (os2.size() < kPanose + 10)
        return nullptr;
    const auto byte = [&os2](int at) { return int(uchar(os2[at])); };
    const int familyType = byte(kPanose);
    const int serifStyle = byte(kPanose + 1);
    const int proportion = byte(kPanose + 3);
    if (familyType == 2) {
        if (proportion == 9)
            return "monospace";
        if (serifStyle >= 2 && serifStyle <= 10)
            return "serif";
        if (serifStyle >= 11 && serifStyle <= 15)
            return "sans-serif";
    }
    const int familyClass = byte(kFamilyClass);
    if ((familyClass >= 1 && familyClass <= 5) || familyClass == 7)
        return "serif";
    if (familyClass == 8)
        return "sans-serif";
    return nullptr;
}

// The generic family of the font the machine shows the face in: the face itself where it is installed, else
// the font the font system puts in its place. Sans-serif when the font says nothing of its kind (and
// without a font system, as in a program without windows); none for a pictorial font.
const char *GenericOfShownFont(const QString &face)
{
    constexpr const char *kDefault = "sans-serif";
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return kDefault;
    QFont font(face);
    font.setStyleHint(QFont::AnyStyle);
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return kDefault;
    const QByteArray os2 = raw.fontTable("OS/2");
    if (os2.size() >= 33 && uchar(os2[32]) == 5)
        return nullptr; // pictorial
    if (QFontInfo(font).fixedPitch())
        return "monospace";
    const char *kind = GenericOfTable(os2);
    return kind ? kind : kDefault;
}

QStringList Build(const QString &face)
{
    const QString chosen = face.trimmed().isEmpty() ? QStringLiteral("Arial") : face.trimmed();
    QStringList families{chosen};
    const QString key = chosen.toLower();
    for (const Row &row : kRows) {
        if (key != QLatin1String(row.face))
            continue;
        if (row.substitute)
            families << QString::fromLatin1(row.substitute);
        if (row.generic)
            families << QString::fromLatin1(row.generic);
        return families;
    }
    // A face of its own: the generic family of the kind of font the machine shows it in, so that a browser
    // without the face falls back to the kind the canvas shows.
    if (const char *generic = GenericOfShownFont(chosen))
        families << QString::fromLatin1(generic);
    return families;
}

} // namespace

QStringList Families(const QString &face)
{
    // Every run of every text asks: the lists are made once per face.
    static QMutex mutex;
    static QHash<QString, QStringList> made;
    QMutexLocker lock(&mutex);
    auto it = made.constFind(face);
    if (it == made.constEnd())
        it = made.insert(face, Build(face));
    return *it;
}

QString CssFamilies(const QString &face) { return Families(face).join(QStringLiteral(", ")); }

void Apply(QFont &font, const QString &face)
{
    QStringList families = Families(face);
    QFont::StyleHint hint = QFont::AnyStyle;
    const QString &last = families.last();
    if (last == QLatin1String("sans-serif"))
        hint = QFont::SansSerif;
    else if (last == QLatin1String("serif"))
        hint = QFont::Serif;
    else if (last == QLatin1String("monospace"))
        hint = QFont::Monospace;
    if (hint != QFont::AnyStyle)
        families.removeLast();
    font.setFamilies(families);
    font.setStyleHint(hint);
}

} // namespace FontFallback
