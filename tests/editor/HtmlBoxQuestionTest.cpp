/*
 * Tests the warning text shown before an edit that would lose part of an HTML box. A helper builds
 * an `HtmlNesting::Bounded` summary from counts. A table pairs each summary with the exact message
 * expected from `HtmlBoxQuestion::Text`. The expected messages are built from shared phrase pieces
 * and a common ending, so each case spells out only its own reasons and losses.
 */
#include "editor/HtmlBoxQuestion.h"

#include <gtest/gtest.h>

namespace {

// Every count after the first three defaults to zero, so a case names only the losses it wants to
// see; every summary built here is marked flattened.
HtmlNesting::Bounded Shown(bool cut, qsizetype letters, qsizetype lettersShown, int rows = 0, int pictures = 0,
                           int flattened = 0, int sizes = 0, int floats = 0, int formats = 0)
{
    HtmlNesting::Bounded shown;
    shown.cut = cut;
    shown.flattened = true;
    shown.letters = letters;
    shown.lettersShown = lettersShown;
    shown.rowsLeftOut = rows;
    shown.picturesLeftOut = pictures;
    shown.elementsFlattened = flattened;
    shown.sizesShrunk = sizes;
    shown.floatsInFlow = floats;
    shown.formatsUnkept = formats;
    return shown;
}

// The closing every expected message ends with, appended after the list of losses, or straight
// after `keeps` when nothing can be named.
const QString kEnd = QStringLiteral(". If you do not, the box keeps its HTML as it is.\n\nChange it all the same?");

} // namespace

// Guards what the author weighs before an edit that loses part of a box: why it is not shown whole and how
// much would go, each reason and loss once, counted in the singular or plural, the share of the text rounded
// up so that a loss never reads as nothing, and no list of losses where none can be named.
TEST(HtmlBoxQuestion, SaysWhyAndHowMuchWouldBeLost)
{
    // The cut reason starts its own sentence, while the other reasons follow "This HTML text ";
    // when two reasons apply, the second is joined with "; it also ".
    const QString cut = QStringLiteral("This HTML text is too large to be shown whole: the box shows only its beginning");
    const QString nested = QStringLiteral("is nested too deeply to be shown whole: the box shows its innermost text "
                                          "without its formatting");
    const QString sizes = QStringLiteral("states sizes too large to lay out: the box shows them smaller");
    const QString floats = QStringLiteral("floats more tables and pictures beside its text than can be laid out in "
                                          "time: the box shows the last of them in the text's flow");
    const QString keeps = QStringLiteral(".\n\nIf you change it, the box keeps only what it shows");
    // The percentages come from the letters not shown: 200 letters with 150 shown loses 50, or
    // 25%; 999 with 998 shown loses 1, which is 0.1% and is expected as 1%, not 0%.
    const struct {
        const char *name;
        HtmlNesting::Bounded shown;
        QString expected;
    } cases[] = {
        {"cut: text, rows and a picture", Shown(true, 200, 150, 3, 1),
         cut + keeps + ", and this is lost: 25% of its text (50 of 200 characters), 3 table rows and 1 picture" + kEnd},
        {"one character of many rounds up to 1%", Shown(true, 999, 998),
         cut + keeps + ", and this is lost: 1% of its text (1 of 999 characters)" + kEnd},
        {"cut where no text is left out", Shown(true, 40, 40, 1),
         cut + keeps + ", and this is lost: 1 table row" + kEnd},
        {"cut with nothing to name", Shown(true, 40, 40), cut + keeps + kEnd},
        {"nested too deep", Shown(false, 40, 40, 0, 0, 1),
         "This HTML text " + nested + keeps + ", and this is lost: the formatting of 1 element" + kEnd},
        {"sizes shown smaller, also cut", Shown(true, 10, 5, 0, 2, 0, 4),
         cut + "; it also " + sizes + keeps +
             ", and this is lost: 50% of its text (5 of 10 characters), 2 pictures and 4 sizes as the HTML states "
             "them" + kEnd},
        {"one float in the flow", Shown(false, 10, 10, 0, 0, 0, 0, 1),
         "This HTML text " + floats + keeps + ", and this is lost: the floating of 1 table or picture beside the text" +
             kEnd},
        {"floats in the flow and sizes shown smaller", Shown(false, 10, 10, 0, 0, 0, 3, 1700),
         "This HTML text " + sizes + "; it also " + floats + keeps +
             ", and this is lost: 3 sizes as the HTML states them and the floating of 1,700 tables and pictures "
             "beside the text" + kEnd},
        {"formats it cannot save", Shown(false, 40, 40, 0, 0, 0, 0, 0, 1),
         "This HTML text holds formatting the box cannot save as it is (lines kept unbroken, frames of text, the "
         "height of empty lines)" + keeps + ", and this is lost: 1 format of the HTML" + kEnd},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as `std::string` so that a failure prints both whole messages, with
        // `SCOPED_TRACE` naming the case.
        EXPECT_EQ(HtmlBoxQuestion::Text(c.shown).toStdString(), c.expected.toStdString());
    }
}
