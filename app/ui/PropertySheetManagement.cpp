/*
 * Builds the tab widget for the three publish-target pages (LAN database, web database and LMS).
 * Each page is made against the same document with this sheet as its parent, and the tabs are
 * added in that order.
 */
#include "app/ui/PropertySheetManagement.h"

#include "app/ui/PropPageManagementLAN.h"
#include "app/ui/PropPageManagementLMS.h"
#include "app/ui/PropPageManagementWeb.h"

CPropertySheetManagement::CPropertySheetManagement(CCorvessaDoc &document, QWidget *parent)
    : QTabWidget(parent), m_lan(new CPropPageManagementLAN(document, this)),
      m_web(new CPropPageManagementWeb(document, this)), m_lms(new CPropPageManagementLMS(document, this))
{
    setObjectName(QStringLiteral("ManagementSheet"));
    setAccessibleName(QStringLiteral("Publish targets"));
    addTab(m_lan, QStringLiteral("LAN-based database"));
    addTab(m_web, QStringLiteral("Web-based database"));
    // The spaces around LMS are part of the caption, so they widen its tab.
    addTab(m_lms, QStringLiteral("             LMS             "));
}
