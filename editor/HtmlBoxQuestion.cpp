/*
 * Builds the question asked before an HTML box's content is changed, when the box cannot show that
 * HTML whole. Each kind of shortfall in the Bounded counts adds a reason to one list and what
 * would be lost to another. The reasons are joined with "; it also ", and the losses read as a
 * series ending in "and", so the question grows with however many kinds apply.
 */
#include "editor/HtmlBoxQuestion.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace HtmlBoxQuestion {

QString Text(const HtmlNesting::Bounded &shown)
{
    const QLocale locale;
    // A locale-formatted number followed by the singular word for exactly 1 and the plural
    // otherwise, as in "1 picture" or "3 pictures".
    const auto count = [&locale](qint64 n, const char *one, const char *many) {
        return locale.toString(n) + u' ' + QLatin1String(n == 1 ? one : many);
    };
    QStringList why;
    QStringList lost;
    if (shown.cut) {
        const qint64 gone = shown.letters - shown.lettersShown;
        // Rounded up, so that what is lost never reads as nothing.
        const qint64 percent = gone > 0 ? (gone * 100 + shown.letters - 1) / std::max<qint64>(shown.letters, 1) : 0;
        why << QStringLiteral("is too large to be shown whole: the box shows only its beginning");
        // The percentage is named only when letters were actually lost; a cut box may lose only
        // rows or pictures.
        if (gone > 0)
            lost << QStringLiteral("%1% of its text (%2 of %3)")
                        .arg(percent)
                        .arg(locale.toString(gone), count(shown.letters, "character", "characters"));
        if (shown.rowsLeftOut > 0)
            lost << count(shown.rowsLeftOut, "table row", "table rows");
        if (shown.picturesLeftOut > 0)
            lost << count(shown.picturesLeftOut, "picture", "pictures");
    }
    if (shown.elementsFlattened > 0) {
        why << QStringLiteral("is nested too deeply to be shown whole: the box shows its innermost text without "
                              "its formatting");
        lost << QStringLiteral("the formatting of ") + count(shown.elementsFlattened, "element", "elements");
    }
    if (shown.sizesShrunk > 0) {
        why << QStringLiteral("states sizes too large to lay out: the box shows them smaller");
        lost << count(shown.sizesShrunk, "size", "sizes") + QStringLiteral(" as the HTML states them");
    }
    if (shown.floatsInFlow > 0) {
        why << QStringLiteral("floats more tables and pictures beside its text than can be laid out in time: the "
                              "box shows the last of them in the text's flow");
        lost << QStringLiteral("the floating of ") + count(shown.floatsInFlow, "table or picture", "tables and pictures") +
                    QStringLiteral(" beside the text");
    }
    if (shown.formatsUnkept > 0) {
        why << QStringLiteral("holds formatting the box cannot save as it is (lines kept unbroken, frames of text, "
                              "the height of empty lines)");
        lost << count(shown.formatsUnkept, "format", "formats") + QStringLiteral(" of the HTML");
    }
    // When no count is set, a generic reason keeps the sentence whole.
    if (why.isEmpty())
        why << QStringLiteral("cannot be shown whole");
    QString question = QStringLiteral("This HTML text ") + why.join(QStringLiteral("; it also ")) +
                       QStringLiteral(".\n\nIf you change it, the box keeps only what it shows");
    if (!lost.isEmpty()) {
        // Three losses a, b and c read "a, b and c"; a single loss stands alone.
        const QString last = lost.takeLast();
        question += QStringLiteral(", and this is lost: ") +
                    (lost.isEmpty() ? last : lost.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last);
    }
    // The question names both outcomes, so either answer is informed.
    return question + QStringLiteral(". If you do not, the box keeps its HTML as it is.\n\nChange it all the same?");
}

} // namespace HtmlBoxQuestion
