#include "dialogs/ui/DlgFont.h"

#include "app/BarRules.h"
#include "platform/Prompt.h"
#include "platform/richtext/FontFallback.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace {

const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
const QString kSizeMessage = QStringLiteral("Please enter a size from %1 to %2 points.")
                                 .arg(SFontValues::kMinPoints)
                                 .arg(SFontValues::kMaxPoints);

// An effect box shows a value the selection mixes half ticked; the author may tick it either way or leave
// it so.
void ShowEffect(QCheckBox *box, const std::optional<bool> &value)
{
    box->setTristate(!value.has_value());
    box->setCheckState(!value ? Qt::PartiallyChecked : *value ? Qt::Checked : Qt::Unchecked);
}

std::optional<bool> ReadEffect(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked: return true;
    case Qt::Unchecked: return false;
    default: return std::nullopt;
    }
}

} // namespace

CDlgFont::CDlgFont(QWidget *parent) : CValueDialog(parent)
{
    setObjectName(QStringLiteral("DlgFont"));
    setWindowTitle(QStringLiteral("Font"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    m_face = new QComboBox(this);
    m_face->setObjectName(QStringLiteral("Face"));
    m_face->setAccessibleName(QStringLiteral("Font"));
    m_face->setMinimumContentsLength(24);
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("Size"));
    m_size->setAccessibleName(QStringLiteral("Size"));
    m_size->setEditable(true);
    m_size->setMinimumContentsLength(5);
    m_size->setInsertPolicy(QComboBox::NoInsert);
    // Whole and half sizes (10.5), written the same whatever the author's language.
    auto *sizes = new QDoubleValidator(0, SFontValues::kMaxPoints, 1, m_size);
    sizes->setNotation(QDoubleValidator::StandardNotation);
    sizes->setLocale(QLocale::c());
    m_size->lineEdit()->setValidator(sizes);
    for (int points : kSizes)
        m_size->addItem(QString::number(points));
    grid->addWidget(Label(QStringLiteral("&Font:"), m_face), 0, 0);
    grid->addWidget(m_face, 1, 0);
    grid->addWidget(Label(QStringLiteral("&Size:"), m_size), 0, 1);
    grid->addWidget(m_size, 1, 1);
    grid->setColumnStretch(0, 1);
    layout->addLayout(grid);

    auto *effects = new QGroupBox(QStringLiteral("Effects"), this);
    auto *effectRows = new QGridLayout(effects);
    const auto effect = [this, effectRows](const char *name, const char *text, int row, int column) {
        auto *box = new QCheckBox(QString::fromLatin1(text), this);
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(QString::fromLatin1(name));
        effectRows->addWidget(box, row, column);
        connect(box, &QCheckBox::stateChanged, this, &CDlgFont::UpdateSample);
        return box;
    };
    m_bold = effect("Bold", "&Bold", 0, 0);
    m_italic = effect("Italic", "&Italic", 0, 1);
    m_underline = effect("Underline", "&Underline", 1, 0);
    m_strikeout = effect("Strikeout", "Stri&keout", 1, 1);
    layout->addWidget(effects);

    auto *sample = new QGroupBox(QStringLiteral("Sample"), this);
    auto *sampleLayout = new QVBoxLayout(sample);
    m_sample = new QLabel(QStringLiteral("AaBbYyZz"), sample);
    m_sample->setObjectName(QStringLiteral("Sample"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumHeight(60);
    sampleLayout->addWidget(m_sample);
    layout->addWidget(sample);
    layout->addWidget(OkCancel());

    connect(m_face, &QComboBox::currentTextChanged, this, &CDlgFont::UpdateSample);
    connect(m_size, &QComboBox::currentTextChanged, this, &CDlgFont::UpdateSample);
}

void CDlgFont::FillFaces(const QString &own)
{
    // The faces as the formatting bar names them: a family several foundries make is one name, the one a
    // text's face is stored under.
    QStringList faces = CorvBarRules::InstalledFontBoxNames();
    // The text's own face is offered even where this machine shows another in its place: opening on a
    // face it has would offer to change a face the author never touched.
    if (!own.isEmpty() && !faces.contains(own, Qt::CaseInsensitive))
        faces << own;
    faces.sort(Qt::CaseInsensitive);
    m_face->clear();
    m_face->addItems(faces);
}

void CDlgFont::ShowValues()
{
    FillFaces(values.face);
    // A face the selection mixes shows none.
    m_face->setCurrentIndex(values.face.isEmpty() ? -1 : m_face->findText(values.face, Qt::MatchFixedString));
    // The size as the text has it, a half size too: one shown rounded would be changed by OK.
    m_size->setCurrentText(values.points > 0 ? QLocale::c().toString(values.points, 'g', 6) : QString());
    ShowEffect(m_bold, values.bold);
    ShowEffect(m_italic, values.italic);
    ShowEffect(m_underline, values.underline);
    ShowEffect(m_strikeout, values.strikeout);
    UpdateSample();
}

void CDlgFont::UpdateSample()
{
    const QString face = m_face->currentText();
    QFont font = this->font();
    if (!face.isEmpty())
        FontFallback::Apply(font, face);
    const double points = QLocale::c().toDouble(m_size->currentText().trimmed());
    if (points >= SFontValues::kMinPoints)
        font.setPointSizeF(std::min(points, 72.0));
    font.setBold(m_bold->checkState() == Qt::Checked);
    font.setItalic(m_italic->checkState() == Qt::Checked);
    font.setUnderline(m_underline->checkState() == Qt::Checked);
    font.setStrikeOut(m_strikeout->checkState() == Qt::Checked);
    m_sample->setFont(font);
}

void CDlgFont::accept()
{
    SFontValues chosen;
    // With no face chosen (a selection of several faces) the faces stay.
    chosen.face = m_face->currentIndex() >= 0 ? m_face->currentText() : QString();
    const QString size = m_size->currentText().trimmed();
    if (!size.isEmpty()) {
        bool ok = false;
        chosen.points = QLocale::c().toDouble(size, &ok);
        if (!ok || chosen.points < SFontValues::kMinPoints || chosen.points > SFontValues::kMaxPoints) {
            Prompt().Warning(kSizeMessage);
            m_size->setFocus(Qt::OtherFocusReason);
            m_size->lineEdit()->selectAll();
            return;
        }
    }
    chosen.bold = ReadEffect(m_bold);
    chosen.italic = ReadEffect(m_italic);
    chosen.underline = ReadEffect(m_underline);
    chosen.strikeout = ReadEffect(m_strikeout);
    values = chosen;
    CValueDialog::accept();
}
