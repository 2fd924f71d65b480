#pragma once

#include <QTabWidget>

#include <array>

class CCorvessaDoc;
class CPropPageFonts;

// The sheet of the Fonts page: one tab per text style (main body, course name, outline, glossary).
class CPropertySheetFonts : public QTabWidget
{
    Q_OBJECT
public:
    CPropertySheetFonts(CCorvessaDoc &document, QWidget *parent = nullptr);

    CPropPageFonts *StylePage(int style) const;
    // Every style back to its default, the main-body tab current afterwards.
    void ResetToDefaults();
    void RefreshFromDocument();

private:
    std::array<CPropPageFonts *, 4> m_styles{};
};
