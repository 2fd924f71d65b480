#pragma once

#include "dialogs/FontValues.h"
#include "dialogs/ui/ValueDialog.h"

class CFontSizeBox;
class QCheckBox;
class QComboBox;
class QLabel;

// "Font": the face, size and effects of the selected text. The caller presets `values` from the selection
// and after OK applies what differs from them (SFontValues::Change). The face list holds the faces this
// machine has and the text's own face even where the machine lacks it, so the dialog opens on the face the
// text names. What the selection mixes shows blank (a face or size) or half ticked (an effect), and stays
// as it is unless the author sets it.
class CDlgFont : public CValueDialog
{
    Q_OBJECT
public:
    explicit CDlgFont(QWidget *parent = nullptr);

    SFontValues values;

    void ShowValues() override;
    void accept() override;

    QComboBox *FaceBox() const { return m_face; }
    QComboBox *SizeBox() const;
    QCheckBox *BoldBox() const { return m_bold; }
    QCheckBox *ItalicBox() const { return m_italic; }
    QCheckBox *UnderlineBox() const { return m_underline; }
    QCheckBox *StrikeoutBox() const { return m_strikeout; }
    QLabel *Sample() const { return m_sample; }

private:
    void FillFaces(const QString &own);
    void UpdateSample();

    QComboBox *m_face;
    CFontSizeBox *m_size;
    QCheckBox *m_bold;
    QCheckBox *m_italic;
    QCheckBox *m_underline;
    QCheckBox *m_strikeout;
    QLabel *m_sample;
};
