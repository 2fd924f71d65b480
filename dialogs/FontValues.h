#pragma once

#include "platform/richtext/CharFormat.h"

#include <QString>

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

    // The values of a selection's format (as CRichText::GetCharFormat reads a range, its mask naming the
    // attributes that are the same over the whole of it).
    static SFontValues FromCharFormat(const CCharFormat &format);
    // The change OK makes: the attributes in which `chosen` differs from what the dialog showed, and no
    // others, so that OK with nothing changed changes nothing (mask 0) and a face this machine lacks stays. A
    // size chosen is set to the nearest half point, the finest size the text keeps.
    static CCharFormat Change(const SFontValues &shown, const SFontValues &chosen);

    bool operator==(const SFontValues &) const = default;
};
