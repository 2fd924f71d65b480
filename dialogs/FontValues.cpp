#include "dialogs/FontValues.h"

#include <QLocale>
#include <QRegularExpression>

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

std::optional<double> SFontValues::ReadPoints(const QString &typed)
{
    QString text = typed.trimmed();
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0) {
        if (text.size() - comma - 1 > 1)
            return std::nullopt;
        text[comma] = u'.';
    }
    // Written the same whatever the author's language, and with no thousands separators.
    QLocale sizes = QLocale::c();
    sizes.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double points = sizes.toDouble(text, &ok);
    if (!ok || !(points >= kMinPoints && points <= kMaxPoints))
        return std::nullopt;
    return points;
}

QValidator::State SFontValues::CheckTyping(const QString &typed)
{
    // Up to four digits, then a point with one decimal, or a comma with up to three digits, so that a
    // thousands separator stays as typed for OK to refuse rather than stopping at a size nobody meant.
    static const QRegularExpression shape(QStringLiteral("^[0-9]{0,4}(\\.[0-9]?|,[0-9]{0,3})?$"));
    if (!shape.match(typed).hasMatch())
        return QValidator::Invalid;
    return ReadPoints(typed) ? QValidator::Acceptable : QValidator::Intermediate;
}

std::optional<int> SFontValues::Step(double points, bool down)
{
    if (down) {
        const auto next = std::find_if(kListSizes.begin(), kListSizes.end(), [&](int s) { return s > points; });
        return next != kListSizes.end() ? std::optional<int>(*next) : std::nullopt;
    }
    const auto next = std::find_if(kListSizes.rbegin(), kListSizes.rend(), [&](int s) { return s < points; });
    return next != kListSizes.rend() ? std::optional<int>(*next) : std::nullopt;
}

CCharFormat SFontValues::Change(const SFontValues &shown, const SFontValues &chosen)
{
    CCharFormat change;
    if (!chosen.face.isEmpty() && chosen.face.compare(shown.face, Qt::CaseInsensitive) != 0) {
        change.mask |= CFM_FACE;
        change.face = chosen.face;
    }
    if (chosen.points > 0 && chosen.points != shown.points) {
        const int height = int(std::lround(chosen.points * 2)) * 10;
        // A size that comes to the text's own half point (10.3 over 10.5 points) leaves the text as it is.
        if (shown.points <= 0 || height != std::lround(shown.points * 20)) {
            change.mask |= CFM_SIZE;
            change.height = height;
        }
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
