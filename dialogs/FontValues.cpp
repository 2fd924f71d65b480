#include "dialogs/FontValues.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct EffectField {
    uint32_t mask;
    uint32_t effect;
    std::optional<bool> SFontValues::*field;
};

constexpr std::array kEffects{
    EffectField{CFM_BOLD, CFE_BOLD, &SFontValues::bold},
    EffectField{CFM_ITALIC, CFE_ITALIC, &SFontValues::italic},
    EffectField{CFM_UNDERLINE, CFE_UNDERLINE, &SFontValues::underline},
    EffectField{CFM_STRIKEOUT, CFE_STRIKEOUT, &SFontValues::strikeout},
};

} // namespace

SFontValues SFontValues::FromCharFormat(const CCharFormat &format)
{
    SFontValues values;
    if (format.mask & CFM_FACE)
        values.face = format.face;
    if (format.mask & CFM_SIZE)
        values.points = std::max(double(kMinPoints), format.height / 20.0);
    for (const EffectField &e : kEffects)
        if (format.mask & e.mask)
            values.*e.field = format.Has(e.effect);
    return values;
}

CCharFormat SFontValues::Change(const SFontValues &shown, const SFontValues &chosen)
{
    CCharFormat change;
    if (!chosen.face.isEmpty() && chosen.face.compare(shown.face, Qt::CaseInsensitive) != 0) {
        change.mask |= CFM_FACE;
        change.face = chosen.face;
    }
    if (chosen.points > 0 && chosen.points != shown.points) {
        change.mask |= CFM_SIZE;
        change.height = int(std::lround(chosen.points * 2)) * 10;
    }
    for (const EffectField &e : kEffects) {
        const std::optional<bool> &now = chosen.*e.field;
        if (now && now != shown.*e.field) {
            change.mask |= e.mask;
            change.SetEffect(e.effect, *now);
        }
    }
    return change;
}
