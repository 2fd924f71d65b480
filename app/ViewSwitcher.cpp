/*
 * Switches the main window among its views through a host that hides, shows and refreshes them,
 * and maps view commands of three numbering families to a view index.
 */
#include "app/ViewSwitcher.h"

#include "app/CommandIds.h"

int CViewSwitcher::SwitchView(int index)
{
    // A negative current index means no view yet: nothing changes and -1 is returned.
    if (m_current < 0)
        return -1;
    const int outgoing = m_current;
    // The same view or an out-of-range index changes nothing and returns the current one.
    if (index == outgoing || index < 0 || index >= kMainViewCount)
        return outgoing;
    m_current = index;
    if (outgoing == SettingsViewIndex)
        m_host.FocusCategoryTree();
    m_host.HideView(outgoing);
    if (index == SettingsViewIndex)
        m_host.RefreshSettingsPages();
    m_host.ShowAndActivateView(index);
    return outgoing;
}

int CViewSwitcher::ViewIndexOfCommand(int commandId)
{
    using namespace CorvCommand;
    // Each family numbers the four views in their order.
    for (const int first : {ModeSettings, AliasSettings, WindowSettings})
        if (commandId >= first && commandId < first + kMainViewCount)
            return commandId - first;
    return -1;
}
