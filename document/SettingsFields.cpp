/*
 * Builds the ordered field list for one part of a binary settings store from the settings' rows,
 * and moves values between CCourseSettings and an archive by walking that list. LayoutOf collects
 * every row place that matches the store and part, adds the obsolete positions, and requires the
 * positions to be unique and dense. StoreFields writes every field. LoadFields reads only the
 * fields whose gate IsOpen allows; each other field takes its row's not-read value. Holds and
 * PlacesOf map a layout back to a descriptor. Ref resolves a member pointer or an array slot, so
 * both directions share one lookup.
 */
#include "document/SettingsFields.h"

#include "model/ProjectSchema.h"
#include "platform/Archive.h"

#include <optional>
#include <type_traits>

namespace SettingsFields {

namespace {

namespace PS = ProjectSchema;

// The bits of a colour (0x00BBGGRR).
constexpr uint32_t kColourBits = 0x00FFFFFF;

// The value a member names in s.
template <class T>
T &Ref(S &s, T S::*member)
{
    return s.*member;
}
template <class T>
const T &Ref(const S &s, T S::*member)
{
    return s.*member;
}
template <class Array>
auto &Ref(S &s, const Slot<Array> &slot)
{
    return (s.*slot.array)[size_t(slot.index)];
}
template <class Array>
const auto &Ref(const S &s, const Slot<Array> &slot)
{
    return (s.*slot.array)[size_t(slot.index)];
}

// Overloads are picked by type alone, so the type decides the encoding: every uint32_t member goes
// through WriteColor, and int32_t carries both numbers and flags.
void Write(CArchive &ar, int32_t v) { ar.WriteInt(v); }
void Write(CArchive &ar, uint32_t v) { ar.WriteColor(v); }
void Write(CArchive &ar, int64_t v) { ar.WriteInt64(v); }
void Write(CArchive &ar, const QString &v) { ar.WriteString(v); }
void Write(CArchive &ar, const QStringList &v) { ar.WriteStringList(v); }

// Each Read mirrors its Write type for type, so fields read in layout order consume exactly what
// StoreFields wrote.
void Read(CArchive &ar, int32_t &v) { v = ar.ReadInt(); }
void Read(CArchive &ar, uint32_t &v) { v = ar.ReadColor(); }
void Read(CArchive &ar, int64_t &v) { v = ar.ReadInt64(); }
void Read(CArchive &ar, QString &v) { v = ar.ReadString(); }
void Read(CArchive &ar, QStringList &v) { v = ar.ReadStringList(); }

// Yields true when T is one of the variant's alternatives, which lets ApplyNotRead drop, at
// compile time, members whose type NotRead cannot hold.
template <class T, class Variant>
struct IsAlternative;
template <class T, class... Alternatives>
struct IsAlternative<T, std::variant<Alternatives...>> : std::disjunction<std::is_same<T, Alternatives>...>
{
};

// Gives a field that was not read the value its row gives, when it gives one.
void ApplyNotRead(const Field &f, CCourseSettings &s)
{
    std::visit(
        [&](const auto &member) {
            // An obsolete field has no member, so there is nothing to set.
            if constexpr (!std::is_same_v<std::decay_t<decltype(member)>, std::monostate>) {
                using T = std::decay_t<decltype(Ref(s, member))>;
                // When notRead holds monostate or a value of another type, get_if yields null and
                // the member keeps what it had.
                if constexpr (IsAlternative<T, NotRead>::value)
                    if (const T *value = std::get_if<T>(&f.notRead))
                        Ref(s, member) = *value;
            }
        },
        f.member);
}

// The member a row names, as a field names it.
Member MemberOf(const CourseSettingDescriptor &d)
{
    // The first non-null pointer wins; a row naming no plain member falls through to the slot
    // arrays, with textSlots as the last case.
    if (d.intMember)
        return d.intMember;
    if (d.colourMember)
        return d.colourMember;
    if (d.dateMember)
        return d.dateMember;
    if (d.textMember)
        return d.textMember;
    if (d.listMember)
        return d.listMember;
    if (d.intSlots)
        return At(d.intSlots, d.slot);
    if (d.colourSlots)
        return At(d.colourSlots, d.slot);
    return At(d.textSlots, d.slot);
}

} // namespace

std::vector<Field> LayoutOf(SettingStore store, int part, std::initializer_list<int> obsolete)
{
    std::vector<std::optional<Field>> placed;
    const auto put = [&](int position, Field field) {
        // A position above 10000 stops the program instead of growing placed to that size.
        if (position < 0 || position > 10000)
            qFatal("A setting's place %d is out of range", position);
        // Rows arrive in table order, not position order, so the vector grows to cover whatever
        // position comes.
        if (size_t(position) >= placed.size())
            placed.resize(size_t(position) + 1);
        // A second claim on a position is fatal, whether it comes from two rows, one row placed
        // twice, or an obsolete position.
        if (placed[size_t(position)])
            qFatal("Two settings take place %d of store %u part %d", position, unsigned(store), part);
        placed[size_t(position)] = std::move(field);
    };
    for (const CourseSettingDescriptor &d : CourseSettingTable())
        for (const SettingPlace &place : d.places)
            if (place.store == store && place.part == part)
                put(place.position, Field{MemberOf(d), place.gate, place.n, place.notRead, d.kind});
    // Obsolete positions are put after the rows, so a row that takes one of them also hits the
    // duplicate check.
    for (int position : obsolete)
        put(position, Obsolete());
    std::vector<Field> layout;
    layout.reserve(placed.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        // A gap would shift every later field of the file: the rows must place the part's fields densely.
        if (!placed[i])
            qFatal("No setting takes place %zu of store %u part %d", i, unsigned(store), part);
        layout.push_back(std::move(*placed[i]));
    }
    return layout;
}

// The fields of more follow those already in to, so in CSettingsFile::Layout the tail's first
// field sits at the head's size.
void Append(std::vector<Field> &to, std::vector<Field> more) { to.insert(to.end(), more.begin(), more.end()); }

bool Holds(const Field &f, const CourseSettingDescriptor &d)
{
    return std::visit(
        [&](const auto &member) {
            using M = std::decay_t<decltype(member)>;
            // A field matches only the descriptor pointer of its own type, and a slot must also
            // match the index; obsolete fields match nothing.
            if constexpr (std::is_same_v<M, int32_t S::*>)
                return d.intMember == member;
            else if constexpr (std::is_same_v<M, uint32_t S::*>)
                return d.colourMember == member;
            else if constexpr (std::is_same_v<M, int64_t S::*>)
                return d.dateMember == member;
            else if constexpr (std::is_same_v<M, QString S::*>)
                return d.textMember == member;
            else if constexpr (std::is_same_v<M, QStringList S::*>)
                return d.listMember == member;
            else if constexpr (std::is_same_v<M, Slot<S::Slots4Int>>)
                return d.intSlots == member.array && d.slot == member.index;
            else if constexpr (std::is_same_v<M, Slot<std::array<uint32_t, 4>>>)
                return d.colourSlots == member.array && d.slot == member.index;
            else if constexpr (std::is_same_v<M, Slot<S::Slots4Text>>)
                return d.textSlots == member.array && d.slot == member.index;
            else
                return false;
        },
        f.member);
}

std::vector<StoredPlace> PlacesOf(const std::vector<Field> &layout, const CourseSettingDescriptor &d)
{
    std::vector<StoredPlace> places;
    // Positions are indexes into the given layout, so in an appended layout they count across both
    // parts.
    for (size_t i = 0; i < layout.size(); ++i)
        if (Holds(layout[i], d))
            places.push_back({int(i), layout[i].gate, layout[i].n});
    return places;
}

bool IsOpen(const Field &f, const GateState &state)
{
    switch (f.gate) {
    case Gate::always:
        return true;
    case Gate::atLeast:
        return PS::AtLeast(state.schema, f.n);
    case Gate::above:
        return PS::Above(state.schema, f.n);
    case Gate::atLeastOrRetry:
        return PS::AtLeast(state.schema, f.n) || state.retry;
    case Gate::noSchemaOnly:
        // The obsolete strings are read only from a file without a schema number, and never on
        // retry.
        return !state.hasSchemaNumber && !state.retry;
    }
    // Reached only for a gate value outside the cases above, which is then treated as closed.
    return false;
}

void StoreFields(CArchive &ar, const std::vector<Field> &fields, const CCourseSettings &s)
{
    for (const Field &f : fields)
        std::visit(
            [&](const auto &member) {
                // Obsolete fields write nothing.
                if constexpr (!std::is_same_v<std::decay_t<decltype(member)>, std::monostate>) {
                    const auto &value = Ref(s, member);
                    using T = std::decay_t<decltype(value)>;
                    // Whatever a file gave (another writer's "true", a damaged file's bytes), the file
                    // written holds what the format allows.
                    if constexpr (std::is_same_v<T, int32_t>)
                        Write(ar, f.kind == SettingKind::flag ? int32_t(value != 0) : value);
                    else if constexpr (std::is_same_v<T, uint32_t>)
                        Write(ar, value & kColourBits);
                    else
                        Write(ar, value);
                }
            },
            f.member);
}

void LoadFields(CArchive &ar, const std::vector<Field> &fields, CCourseSettings &s, const GateState &state)
{
    for (const Field &f : fields) {
        // A closed gate consumes no bytes, so the next field reads from the same spot.
        if (!IsOpen(f, state)) {
            ApplyNotRead(f, s);
            continue;
        }
        std::visit(
            [&](const auto &member) {
                if constexpr (std::is_same_v<std::decay_t<decltype(member)>, std::monostate>) {
                    // The two obsolete strings are consumed and discarded to keep the following
                    // fields in step.
                    ar.ReadString();
                    ar.ReadString();
                } else {
                    // Fields are set one by one, so if the read stops partway, the fields before
                    // it keep what was read.
                    Read(ar, Ref(s, member));
                }
            },
            f.member);
    }
}

} // namespace SettingsFields
