/*
 * Keeps ordered key-value substitutions with a shared bitset of the keys' first characters, so
 * MayChange can skip texts no key could match before Apply runs each replacement.
 */
#include "publish/CharacterSubstitutions.h"

void CCharacterSubstitutions::Set(const QString &key, const QString &value)
{
    if (!key.isEmpty()) {
        // A copy of the substitutions shares the set until one of them changes it.
        auto starts = m_keyStarts ? std::make_shared<std::bitset<0x10000>>(*m_keyStarts)
                                  : std::make_shared<std::bitset<0x10000>>();
        // Indexed by UTF-16 code unit, so 0x10000 bits cover every key's first unit.
        starts->set(key.front().unicode());
        m_keyStarts = std::move(starts);
    }
    for (auto &pair : m_pairs) {
        if (pair.first == key) {
            pair.second = value;
            return;
        }
    }
    m_pairs.append({key, value});
}

bool CCharacterSubstitutions::MayChange(QStringView text) const
{
    // Null until a non-empty key is set, and again after Clear.
    if (!m_keyStarts)
        return false;
    const std::bitset<0x10000> &starts = *m_keyStarts;
    for (const QChar c : text)
        if (starts.test(c.unicode()))
            return true;
    return false;
}

void CCharacterSubstitutions::Apply(QString &text) const
{
    if (!m_keyStarts)
        return;
    if (!MayChange(text))
        return;
    for (const auto &[key, value] : m_pairs)
        if (!key.isEmpty())
            text.replace(key, value);
}
