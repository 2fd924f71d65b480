#pragma once

#include <QTabWidget>

class CCorvessaDoc;
class CPropPageManagementLAN;
class CPropPageManagementLMS;
class CPropPageManagementWeb;

// The management sheet of the Management page: the LAN database, web database and LMS tabs.
class CPropertySheetManagement : public QTabWidget
{
    Q_OBJECT
public:
    CPropertySheetManagement(CCorvessaDoc &document, QWidget *parent = nullptr);

    CPropPageManagementLAN *Lan() const { return m_lan; }
    CPropPageManagementWeb *Web() const { return m_web; }
    CPropPageManagementLMS *Lms() const { return m_lms; }

private:
    CPropPageManagementLAN *m_lan;
    CPropPageManagementWeb *m_web;
    CPropPageManagementLMS *m_lms;
};
