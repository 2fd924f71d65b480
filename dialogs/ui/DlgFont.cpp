#include "dialogs/ui/DlgFont.h"

#include "app/BarRules.h"
#include "platform/Prompt.h"
#include "platform/richtext/FontFallback.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>
#include <QWheelEvent>

// The size box. The list's current entry is made the size the box shows when the dialog opens and when the
// list opens (none for a size the list lacks, such as 10.5, or a blank box), and the arrow keys and the wheel
// step from the size shown to the list's next one: a current entry left behind would have them start from
// another size.
class CFontSizeBox : public QComboBox
{
public:
    explicit CFontSizeBox(QWidget *parent) : QComboBox(parent) {}

    // The current entry made the one of the size shown, the text kept as it is.
    void FollowShownSize()
    {
        const QString shown = currentText();
        const std::optional<double> points = SFontValues::ReadPoints(shown);
        const int entry = points ? findText(QLocale::c().toString(*points, 'g', 6)) : -1;
        if (entry == currentIndex())
            return;
        setCurrentIndex(entry);
        if (entry < 0)
            setEditText(shown);
    }

    void showPopup() override
    {
        FollowShownSize();
        QComboBox::showPopup();
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool down = event->key() == Qt::Key_Down || event->key() == Qt::Key_PageDown;
        const bool up = event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp;
        // Alt+Down opens the list, as in any editable list box; Ctrl+arrows are left to the box as well.
        if ((down || up) && !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
            event->accept();
            StepFromShownSize(down);
            return;
        }
        QComboBox::keyPressEvent(event);
    }

    // The wheel steps as the arrow keys do: turned towards the author, to the next larger size.
    void wheelEvent(QWheelEvent *event) override
    {
        const int turned = event->angleDelta().y();
        if (turned == 0) {
            QComboBox::wheelEvent(event);
            return;
        }
        event->accept();
        StepFromShownSize(turned < 0);
    }

private:
    void StepFromShownSize(bool down)
    {
        const double points = SFontValues::ReadPoints(currentText()).value_or(0);
        if (const std::optional<int> next = SFontValues::Step(points, down))
            setCurrentIndex(findText(QString::number(*next)));
    }
};

namespace {

// What a key may leave in the size box. Nothing is fixed up: a text OK cannot read stays for its message.
class CSizeValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override { return SFontValues::CheckTyping(input); }
};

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
    m_size = new CFontSizeBox(this);
    m_size->setObjectName(QStringLiteral("Size"));
    m_size->setAccessibleName(QStringLiteral("Size"));
    m_size->setEditable(true);
    m_size->setMinimumContentsLength(5);
    m_size->setInsertPolicy(QComboBox::NoInsert);
    // A size typed stays as typed: completed to the first list size starting with it, "3" became 36 and OK
    // set that. The list is chosen from by picking, the arrow keys or the wheel.
    m_size->setCompleter(nullptr);
    // Whole and half sizes (10.5 or 10,5).
    m_size->lineEdit()->setValidator(new CSizeValidator(m_size));
    for (int points : SFontValues::kListSizes)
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

QComboBox *CDlgFont::SizeBox() const { return m_size; }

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
    m_size->setEditText(values.points > 0 ? QLocale::c().toString(values.points, 'g', 6) : QString());
    m_size->FollowShownSize();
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
    if (const std::optional<double> points = SFontValues::ReadPoints(m_size->currentText()))
        font.setPointSizeF(std::min(*points, 72.0));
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
        const std::optional<double> points = SFontValues::ReadPoints(size);
        if (!points) {
            Prompt().Warning(kSizeMessage);
            m_size->setFocus(Qt::OtherFocusReason);
            m_size->lineEdit()->selectAll();
            return;
        }
        chosen.points = *points;
    }
    chosen.bold = ReadEffect(m_bold);
    chosen.italic = ReadEffect(m_italic);
    chosen.underline = ReadEffect(m_underline);
    chosen.strikeout = ReadEffect(m_strikeout);
    values = chosen;
    CValueDialog::accept();
}
