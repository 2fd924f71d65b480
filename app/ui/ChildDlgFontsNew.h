#pragma once

#include "app/ui/PropertySheetFonts.h"
#include "app/ui/SettingsPage.h"

class CPropPageFonts;


// The Fonts page of the Settings window: one tab per text style (main body, course name, outline, glossary).
class CChildDlgFontsNew : public CSettingsPage
{
    Q_OBJECT
public:
    explicit CChildDlgFontsNew(CCorvessaDoc &document, QWidget *parent = nullptr);

    CPropertySheetFonts *Sheet() const { return m_sheet; }
    CPropPageFonts *StylePage(int style) const;

    void ResetToDefaults() override;
    void RefreshFromDocument() override;
    QWidget *FocusParking() override { return m_parking; }

private:
    CPropertySheetFonts *m_sheet;
    QWidget *m_parking;
};
