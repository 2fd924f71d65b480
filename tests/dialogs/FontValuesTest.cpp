#include "dialogs/FontValues.h"

#include <gtest/gtest.h>

namespace {

// Text in Arial 12 (a face a machine may lack), neither bold nor underlined, the same over the selection.
CCharFormat Arial12()
{
    CCharFormat f;
    f.mask = CFM_ALL;
    f.face = QStringLiteral("Arial");
    f.height = 240;
    return f;
}

} // namespace

// Guards the Font dialog's OK against changing what the author did not touch: a face the machine lacks was
// replaced by the one the dialog fell back to, with nothing chosen. Only what differs from what the dialog
// showed is applied; what the selection mixes stays mixed unless the author sets it.
TEST(FontValues, OkChangesOnlyWhatTheAuthorChanged)
{
    const SFontValues arial = SFontValues::FromCharFormat(Arial12());
    ASSERT_EQ(arial.face, QStringLiteral("Arial"));
    ASSERT_EQ(arial.points, 12);
    ASSERT_EQ(arial.bold, false);

    CCharFormat mixed = Arial12();
    mixed.mask &= ~(CFM_FACE | CFM_SIZE | CFM_BOLD);
    const SFontValues several = SFontValues::FromCharFormat(mixed);
    EXPECT_TRUE(several.face.isEmpty());
    EXPECT_EQ(several.points, 0);
    EXPECT_FALSE(several.bold.has_value());

    // A half size, common in imported documents, is shown as it is: shown as 12, choosing 12 changed nothing.
    CCharFormat between = Arial12();
    between.height = 250;
    const SFontValues twelveAndAHalf = SFontValues::FromCharFormat(between);
    EXPECT_EQ(twelveAndAHalf.points, 12.5);
    between.height = 210;
    const SFontValues tenAndAHalf = SFontValues::FromCharFormat(between);

    const auto with = [](SFontValues v, auto change) {
        change(v);
        return v;
    };
    const struct {
        const char *name;
        SFontValues shown;
        SFontValues chosen;
        uint32_t mask;
        CCharFormat expected;
    } cases[] = {
        {"nothing changed", arial, arial, 0, {}},
        {"the face spelled in another case", arial, with(arial, [](SFontValues &v) { v.face = "ARIAL"; }), 0, {}},
        {"only italic and 16",
         arial,
         with(arial,
              [](SFontValues &v) {
                  v.italic = true;
                  v.points = 16;
              }),
         CFM_ITALIC | CFM_SIZE,
         [] {
             CCharFormat f;
             f.height = 320;
             f.effects = CFE_ITALIC;
             return f;
         }()},
        {"another face", arial, with(arial, [](SFontValues &v) { v.face = "Liberation Serif"; }), CFM_FACE,
         [] {
             CCharFormat f;
             f.face = "Liberation Serif";
             return f;
         }()},
        {"bold taken off", with(arial, [](SFontValues &v) { v.bold = true; }), arial, CFM_BOLD, {}},
        {"a mixed selection left as shown", several, several, 0, {}},
        {"a mixed selection made bold", several, with(several, [](SFontValues &v) { v.bold = true; }), CFM_BOLD,
         [] {
             CCharFormat f;
             f.effects = CFE_BOLD;
             return f;
         }()},
        {"12.5 points left as shown", twelveAndAHalf, twelveAndAHalf, 0, {}},
        {"12.5 points made 12", twelveAndAHalf, with(twelveAndAHalf, [](SFontValues &v) { v.points = 12; }), CFM_SIZE,
         [] {
             CCharFormat f;
             f.height = 240;
             return f;
         }()},
        {"12 points made 10.5", arial, with(arial, [](SFontValues &v) { v.points = 10.5; }), CFM_SIZE,
         [] {
             CCharFormat f;
             f.height = 210;
             return f;
         }()},
        {"10.3 typed, set to the nearest half point", arial, with(arial, [](SFontValues &v) { v.points = 10.3; }),
         CFM_SIZE,
         [] {
             CCharFormat f;
             f.height = 210;
             return f;
         }()},
        // A size that comes to the text's own half point changes nothing, on either side of it.
        {"10.3 typed over 10.5", tenAndAHalf, with(tenAndAHalf, [](SFontValues &v) { v.points = 10.3; }), 0, {}},
        {"10.6 typed over 10.5", tenAndAHalf, with(tenAndAHalf, [](SFontValues &v) { v.points = 10.6; }), 0, {}},
    };
    for (const auto &c : cases) {
        const CCharFormat change = SFontValues::Change(c.shown, c.chosen);
        EXPECT_EQ(change.mask, c.mask) << c.name;
        if (c.mask & CFM_FACE) {
            EXPECT_EQ(change.face, c.expected.face) << c.name;
        }
        if (c.mask & CFM_SIZE) {
            EXPECT_EQ(change.height, c.expected.height) << c.name;
        }
        EXPECT_EQ(change.effects & c.mask, c.expected.effects & c.mask) << c.name;
    }
}

// Guards the size box's reading of what the author types: "10,5" (a decimal comma) was read as 105 points and
// "1,000" as a thousand, both applied without a word. A comma is read as the point, with one decimal as the
// point takes; a thousands separator stays in the box as typed and OK refuses it; a key that cannot make a
// size is refused.
TEST(FontValues, ReadsTheSizeTyped)
{
    const struct {
        const char *typed;
        QValidator::State state;
        std::optional<double> points;
    } cases[] = {
        {"10,5", QValidator::Acceptable, 10.5},
        {"1,000", QValidator::Intermediate, std::nullopt},
        {"10,25", QValidator::Intermediate, std::nullopt},
        {"abc", QValidator::Invalid, std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SFontValues::CheckTyping(QLatin1String(c.typed)), c.state) << c.typed;
        EXPECT_EQ(SFontValues::ReadPoints(QLatin1String(c.typed)), c.points) << c.typed;
    }
}

// Guards the arrow keys of the size box: they stepped from the list's first entry whatever the box showed
// (Down from 10.5 gave 9). They step from the size shown to the list's next size either way.
TEST(FontValues, ArrowKeysStepFromTheSizeShown)
{
    const struct {
        double shown;
        bool down;
        std::optional<int> next;
    } cases[] = {
        {10.5, true, 11}, {10.5, false, 10}, {13, false, 12}, {12, true, 14}, {72, true, std::nullopt}, {0, true, 8},
        {0, false, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SFontValues::Step(c.shown, c.down), c.next) << c.shown << (c.down ? " down" : " up");
}
