#pragma once

#include "platform/richtext/CharFormat.h"

#include <QString>
#include <QValidator>

#include <array>
#include <optional>

// What the Font dialog shows for a selection of rich text and gives back on OK, without its window. Each
// attribute holds what the whole selection has; one the selection mixes is unset, and the dialog shows it
// blank. The face is the one the text names, whether this machine has it or shows another in its place.
struct SFontValues {
    QString face;    // empty: the selection mixes faces
    double points = 0;  // 0: the selection mixes sizes; a size as the text has it (10.5 for 21 half points)
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strikeout;

    // The sizes the dialog accepts, in points.
    static constexpr int kMinPoints = 1;
    static constexpr int kMaxPoints = 1638;
    // The sizes the size list offers, in points.
    static constexpr std::array<int, 16> kListSizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

    // The size in the size box, in points; none when the dialog does not take it (not a number, or outside
    // kMinPoints to kMaxPoints). A decimal comma is read as the point and, like it, takes one decimal: a comma
    // followed by more digits is taken for a thousands separator (1,000), and no size is written with one.
    static std::optional<double> ReadPoints(const QString &typed);
    // What a key may leave in the size box: Invalid for what can never become a size (the key is refused and
    // the box stays as it was); Acceptable for a size ReadPoints takes; Intermediate otherwise (blank, or a
    // text that OK refuses with the size message, a thousands separator typed out whole among them).
    static QValidator::State CheckTyping(const QString &typed);
    // The list size an arrow key steps to from the size shown (0: none shown): the next larger one down the
    // list, the next smaller one up it; none past either end.
    static std::optional<int> Step(double points, bool down);

    // The values of a selection's format (as CRichText::GetCharFormat reads a range, its mask naming the
    // attributes that are the same over the whole of it).
    static SFontValues FromCharFormat(const CCharFormat &format);
    // The change OK makes: the attributes in which `chosen` differs from what the dialog showed, and no
    // others, so that OK with nothing changed changes nothing (mask 0) and a face this machine lacks stays. A
    // size chosen is set to the nearest half point, the finest size the text keeps.
    static CCharFormat Change(const SFontValues &shown, const SFontValues &chosen);

    bool operator==(const SFontValues &) const = default;
};
