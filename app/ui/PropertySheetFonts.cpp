/*
 * Builds a tab widget with one font page for each text style, made in style order from 0 to
 * CorvFontSettings::kStyleCount - 1, and passes reset and refresh requests on to every page.
 */
#include "app/ui/PropertySheetFonts.h"

#include "app/FontSettingsRules.h"
#include "app/ui/PropPageFonts.h"

CPropertySheetFonts::CPropertySheetFonts(CCorvessaDoc &document, QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("FontSheet"));
    setAccessibleName(QStringLiteral("Text styles"));
    for (int style = 0; style < CorvFontSettings::kStyleCount; ++style) {
        m_styles[size_t(style)] = new CPropPageFonts(document, style, this);
        addTab(m_styles[size_t(style)], CorvFontSettings::TabText(style));
    }
}

CPropPageFonts *CPropertySheetFonts::StylePage(int style) const
{
    // A style out of range, such as -1 or kStyleCount, gives nullptr instead of reading past the
    // array.
    return style >= 0 && style < CorvFontSettings::kStyleCount ? m_styles[size_t(style)] : nullptr;
}

void CPropertySheetFonts::ResetToDefaults()
{
    // Last style first, so that the main-body tab is the current one afterwards.
    for (int style = CorvFontSettings::kStyleCount - 1; style >= 0; --style)
        m_styles[size_t(style)]->ResetToDefaults();
    // Tab 0 is the first page added, which is the page for style 0.
    setCurrentIndex(0);
}

void CPropertySheetFonts::RefreshFromDocument()
{
    for (CPropPageFonts *page : m_styles)
        page->RefreshFromDocument();
}
