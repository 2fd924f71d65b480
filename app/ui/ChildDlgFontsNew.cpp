/*
 * Fonts settings page: an intro label above a property sheet that holds one page per text style,
 * plus a 1×1 focus-parking widget under it. Style-page lookup, reset and refresh are all passed
 * straight to the sheet, so the sheet keeps all font state.
 */
#include "app/ui/ChildDlgFontsNew.h"

#include "app/ui/PropertySheetFonts.h"
#include "platform/StringTable.h"

#include <QLabel>
#include <QVBoxLayout>

CChildDlgFontsNew::CChildDlgFontsNew(CCorvessaDoc &document, QWidget *parent)
    : CSettingsPage(document, parent), m_sheet(new CPropertySheetFonts(document, this)), m_parking(new QWidget(this))
{
    auto *intro = new QLabel(CStringTable::Load(10501), this);
    // Takes the focus when the page is left, so that no font list stays open.
    m_parking->setFixedSize(1, 1);
    // ClickFocus keeps the parking widget out of the Tab chain.
    m_parking->setFocusPolicy(Qt::ClickFocus);
    m_parking->setAccessibleName(QStringLiteral("Fonts"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    // Stretch factor 1 gives the sheet all spare height, leaving the label and the parking widget
    // at their own sizes.
    layout->addWidget(m_sheet, 1);
    layout->addWidget(m_parking);
}

CPropPageFonts *CChildDlgFontsNew::StylePage(int style) const { return m_sheet->StylePage(style); }

void CChildDlgFontsNew::ResetToDefaults() { m_sheet->ResetToDefaults(); }

void CChildDlgFontsNew::RefreshFromDocument() { m_sheet->RefreshFromDocument(); }
