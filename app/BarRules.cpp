/*
 * Implements the window-free bar rules declared with it: the font boxes' lists and how a typed
 * text picks an entry, when the two Edit bars show, the View menu's check, and the text of the
 * position and size panes. Only InstalledFontBoxNames reads the system, asking QFontDatabase for
 * the installed families; the other functions work on their arguments alone.
 */
#include "app/BarRules.h"

#include "app/ViewSwitcher.h"

#include <QFontDatabase>

#include <algorithm>

namespace CorvBarRules {

QStringList FontSizeEntries()
{
    QStringList entries;
    for (int size = 2; size <= 100; ++size)
        entries.append(QString::number(size));
    return entries;
}

int FindComboEntry(const QStringList &entries, const QString &text)
{
    if (entries.isEmpty() || text.isEmpty())
        return -1;
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    const int count = int(entries.size());
    // Example: with entries {"Arial", "Arimo"} and the text "ar", no entry matches whole. Step 1
    // tries index 1 first, so the result is 1, not 0.
    for (int step = 1; step <= count; ++step) {
        const int i = step % count;
        if (entries[i].startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

QString FamilyWithoutFoundry(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (!trimmed.endsWith(u']'))
        return trimmed;
    const qsizetype open = trimmed.lastIndexOf(QStringLiteral(" ["));
    // A name with nothing before its " [", such as "[urw]", is returned as it stands.
    return open > 0 ? trimmed.left(open).trimmed() : trimmed;
}

QStringList FontBoxNames(const QList<FontFamily> &families)
{
    QStringList names;
    for (const FontFamily &family : families) {
        const QString name = FamilyWithoutFoundry(family.name);
        // The first spelling seen of a name wins, and later names that differ from it only in case
        // are dropped.
        if (family.scalable && !family.hidden && !name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QStringList InstalledFontBoxNames()
{
    QList<FontFamily> families;
    for (const QString &family : QFontDatabase::families())
        families.append({family, QFontDatabase::isScalable(family), QFontDatabase::isPrivateFamily(family)});
    return FontBoxNames(families);
}

bool BarShouldBeVisible(int currentViewIndex, bool wanted) { return wanted && currentViewIndex == EditViewIndex; }

BarMenuState BarMenuUpdate(int currentViewIndex, bool barVisible, bool wanted)
{
    if (currentViewIndex != EditViewIndex)
        return {wanted, wanted};
    // In the Edit view the bar's actual visibility becomes both the check and the new wish.
    return {barVisible, barVisible};
}

QString ItemPairText(int first, int second) { return QStringLiteral("%1, %2").arg(first).arg(second); }

} // namespace CorvBarRules
