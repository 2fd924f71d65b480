/*
 * Builds the Ken Burns effect dialog, with effect, panning, acceleration and option groups on the
 * left, and on the right an instruction label above a fixed-size frame holding the picture window
 * with its marquee and markers. All state lives in `values`. ControlsToFields and FieldsToControls
 * move it between the boxes and the fields, and each change handler reads the boxes quietly,
 * applies its change, recomputes the total time and writes the boxes back. ShowValues must run
 * before the dialog shows, since it loads the picture, converts the stored rectangles into display
 * coordinates and keeps that state in m_shown. OnOK reads strictly and accepts only when every
 * time box holds a number.
 */
#include "dialogs/ui/DlgKenBurnsEffect.h"

#include "dialogs/ui/KBImageWnd.h"
#include "image/xImage.h"
#include "model/GlobalHelpers.h"
#include "model/PictureFiles.h"
#include "platform/Prompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

// Effects in the order of their buttons, with their captions.
struct EffectCaption {
    int effect;
    const char *caption;
};
// Each effect value is also the button's id in m_effectGroup and its index into the eight-slot
// m_effects array, so every value here must lie in 0..7.
constexpr EffectCaption kEffectButtons[] = {
    {KenBurns::effectNone, "None"},     {KenBurns::effectZoomIn, "Zoom in"},   {KenBurns::effectZoomOut, "Zoom out"},
    {KenBurns::effectPan, "Pan"},       {KenBurns::effectShrink, "Shrink"},   {KenBurns::effectGrow, "Grow"},
    {KenBurns::effectFadeIn, "Fade in"}, {KenBurns::effectFadeOut, "Fade out"},
};
// The index of each caption is the pan mode, used as the button id and the m_panModes slot in
// BuildPanning.
const char *const kPanCaptions[] = {"Pan graphic by dragging it", "Pan graphic with scrollbars",
                                    "Allow automated panning"};
// The index of each caption is the acceleration kind, 0 to 3, used as the button id and the
// m_accelerations slot.
const char *const kAccelerationCaptions[] = {"None", "Fast start, slow at end", "Slow start, fast at end",
                                             "Slow start, fast mid, slow end"};
// The position of an id in this table is the slot of its button in m_help; MakeHelpButton and
// HelpButton both find it by searching here.
constexpr int kHelpIds[] = {KenBurns::helpEffects, KenBurns::helpPanning, KenBurns::helpAcceleration,
                            KenBurns::helpOptions};

QGroupBox *Group(QWidget *parent, const QString &title, const QString &objectName)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(objectName);
    return group;
}

// The picture as the editor shows it; null when the file does not load.
QImage LoadPicture(const QString &file)
{
    CxImage picture;
    // A blank name, a failed load and an invalid image all give a null QImage, which ShowValues
    // turns into a 0 by 0 picture size.
    if (file.trimmed().isEmpty() || !PictureFiles::Load(picture, file, GetImageFormatFromExt(file)) ||
        !picture.IsValid())
        return {};
    return PictureFiles::ToDisplayImage(picture);
}

} // namespace

CDlgKenBurnsEffect::CDlgKenBurnsEffect(QWidget *parent) : CValueDialog(parent)
{
    setObjectName(QStringLiteral("DlgKenBurnsEffect"));
    setWindowTitle(QStringLiteral("Ken Burns Effect"));

    auto *left = new QVBoxLayout;
    left->addWidget(BuildEffects());
    left->addWidget(BuildPanning());
    left->addWidget(BuildAcceleration());
    left->addWidget(BuildOptions());
    left->addStretch(1);

    auto *right = new QVBoxLayout;
    auto *intro = new QLabel(QStringLiteral("Choose an animation effect for the graphic. The marquee over the "
                                            "graphic marks the part of it the effect starts from, zooms into or "
                                            "ends at; drag its corners to size it."),
                             this);
    intro->setWordWrap(true);
    right->addWidget(intro);
    m_instruction = new QLabel(this);
    m_instruction->setObjectName(QStringLiteral("Instruction"));
    m_instruction->setAccessibleName(QStringLiteral("Instruction"));
    m_instruction->setWordWrap(true);
    // Keeps room for four lines of instruction whatever text UpdatePanControls sets.
    m_instruction->setMinimumHeight(m_instruction->fontMetrics().lineSpacing() * 4);
    m_instruction->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    right->addWidget(m_instruction);
    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("PictureFrame"));
    m_frame->setFixedSize(kFrameWidth, kFrameHeight);
    // The picture window covers the whole fixed frame; ShowValues later creates it over the same
    // rectangle.
    m_picture = new CKBImageWnd(m_frame);
    m_picture->setGeometry(0, 0, kFrameWidth, kFrameHeight);
    right->addWidget(m_frame);
    auto *note = new QLabel(QStringLiteral("Changing the aspect ratio or size of the image in the Edit Pane means "
                                           "that some of the parameters set here may no longer apply and will "
                                           "need to be set again."),
                            this);
    note->setWordWrap(true);
    // The wrapping labels are held to the frame's width, so they wrap instead of widening the
    // right column past the picture.
    note->setMaximumWidth(kFrameWidth);
    intro->setMaximumWidth(kFrameWidth);
    m_instruction->setMaximumWidth(kFrameWidth);
    right->addWidget(note);
    right->addStretch(1);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    m_ok = buttons->button(QDialogButtonBox::Ok);
    // OK goes through OnOK rather than straight to accept, so a time box without a number keeps
    // the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgKenBurnsEffect::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
}

QToolButton *CDlgKenBurnsEffect::MakeHelpButton(int id, const QString &about)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("Help%1").arg(id));
    button->setText(QStringLiteral("?"));
    button->setAccessibleName(QStringLiteral("Help on ") + about);
    button->setToolTip(QStringLiteral("Help on ") + about);
    button->setFixedSize(19, 19);
    // The id is captured by value, so each button shows its own help text.
    connect(button, &QToolButton::clicked, this, [this, id] { Prompt().Information(KenBurns::HelpText(id)); });
    // An id missing from kHelpIds still gets a working button but no slot, and HelpButton then
    // returns null for it.
    for (size_t i = 0; i < std::size(kHelpIds); ++i)
        if (kHelpIds[i] == id)
            m_help[i] = button;
    return button;
}

QToolButton *CDlgKenBurnsEffect::HelpButton(int id) const
{
    for (size_t i = 0; i < std::size(kHelpIds); ++i)
        if (kHelpIds[i] == id)
            return m_help[i];
    return nullptr;
}

QLineEdit *CDlgKenBurnsEffect::TimeBox(const QString &objectName, const QString &label)
{
    QLineEdit *box = SingleLine(objectName, label);
    box->setMaximumWidth(70);
    return box;
}

QWidget *CDlgKenBurnsEffect::BuildEffects()
{
    QGroupBox *group = Group(this, QStringLiteral("Animation effect"), QStringLiteral("EffectGroup"));
    auto *grid = new QGridLayout(group);
    m_effectGroup = new QButtonGroup(this);
    int n = 0;
    for (const EffectCaption &b : kEffectButtons) {
        auto *radio = new QRadioButton(QString::fromLatin1(b.caption), group);
        radio->setObjectName(QStringLiteral("Effect%1").arg(b.effect));
        // The slot is chosen by effect value, not by order. The grid fills columns of four: n = 5
        // ("Grow") goes to row 1, column 1.
        m_effects[size_t(b.effect)] = radio;
        m_effectGroup->addButton(radio, b.effect);
        grid->addWidget(radio, n % 4, n / 4);
        ++n;
    }
    // Column 2 lies to the right of both radio columns.
    grid->addWidget(MakeHelpButton(KenBurns::helpEffects, QStringLiteral("Animation effect")), 0, 2,
                    Qt::AlignRight | Qt::AlignTop);
    connect(m_effectGroup, &QButtonGroup::idClicked, this, &CDlgKenBurnsEffect::OnEffect);
    return group;
}

QWidget *CDlgKenBurnsEffect::BuildPanning()
{
    QGroupBox *group = Group(this, QStringLiteral("Panning"), QStringLiteral("PanningGroup"));
    auto *grid = new QGridLayout(group);
    m_panGroup = new QButtonGroup(this);
    for (int mode = 0; mode < 3; ++mode) {
        auto *radio = new QRadioButton(QString::fromLatin1(kPanCaptions[mode]), group);
        radio->setObjectName(QStringLiteral("PanMode%1").arg(mode));
        m_panModes[size_t(mode)] = radio;
        m_panGroup->addButton(radio, mode);
        // Each mode spans two columns on rows 0 to 2; the marker controls start at row 3.
        grid->addWidget(radio, mode, 0, 1, 2);
    }
    grid->addWidget(MakeHelpButton(KenBurns::helpPanning, QStringLiteral("Panning")), 0, 2,
                    Qt::AlignRight | Qt::AlignTop);
    m_markerCount = new QComboBox(group);
    m_markerCount->setObjectName(QStringLiteral("MarkerCount"));
    m_markerCount->setAccessibleName(QStringLiteral("Number of path markers"));
    // Item index is the marker count minus one, as FieldsToControls and ReadControls assume: index
    // 0 means one marker.
    for (int i = 1; i <= KenBurns::kMaxMarkers; ++i)
        m_markerCount->addItem(QString::number(i));
    m_timeToMarker = TimeBox(QStringLiteral("TimeToEachMarker"), QStringLiteral("Time to animate to each marker (seconds)"));
    m_waitAtMarker = TimeBox(QStringLiteral("WaitAtEachMarker"), QStringLiteral("Time to wait at each marker (seconds)"));
    grid->addWidget(Label(QStringLiteral("Number of path markers"), m_markerCount), 3, 0);
    grid->addWidget(m_markerCount, 3, 1);
    grid->addWidget(Label(QStringLiteral("Time to animate to each marker (seconds)"), m_timeToMarker), 4, 0);
    grid->addWidget(m_timeToMarker, 4, 1);
    grid->addWidget(Label(QStringLiteral("Time to wait at each marker (seconds)"), m_waitAtMarker), 5, 0);
    grid->addWidget(m_waitAtMarker, 5, 1);
    connect(m_panGroup, &QButtonGroup::idClicked, this, &CDlgKenBurnsEffect::OnPanMode);
    connect(m_markerCount, &QComboBox::activated, this, &CDlgKenBurnsEffect::OnMarkerCount);
    connect(m_timeToMarker, &QLineEdit::editingFinished, this, &CDlgKenBurnsEffect::OnMarkerTimes);
    connect(m_waitAtMarker, &QLineEdit::editingFinished, this, &CDlgKenBurnsEffect::OnMarkerTimes);
    return group;
}

QWidget *CDlgKenBurnsEffect::BuildAcceleration()
{
    QGroupBox *group = Group(this, QStringLiteral("Acceleration"), QStringLiteral("AccelerationGroup"));
    auto *grid = new QGridLayout(group);
    m_accelerationGroup = new QButtonGroup(this);
    for (int kind = 0; kind < 4; ++kind) {
        auto *radio = new QRadioButton(QString::fromLatin1(kAccelerationCaptions[kind]), group);
        radio->setObjectName(QStringLiteral("Acceleration%1").arg(kind));
        m_accelerations[size_t(kind)] = radio;
        m_accelerationGroup->addButton(radio, kind);
        // Laid out as a 2 by 2 grid: kind 3 goes to row 1, column 1.
        grid->addWidget(radio, kind % 2, kind / 2);
    }
    grid->addWidget(MakeHelpButton(KenBurns::helpAcceleration, QStringLiteral("Acceleration")), 0, 2,
                    Qt::AlignRight | Qt::AlignTop);
    // Nothing else depends on acceleration, so the click is stored directly without reading the
    // other controls.
    connect(m_accelerationGroup, &QButtonGroup::idClicked, this, [this](int kind) { values.acceleration = kind; });
    return group;
}

QWidget *CDlgKenBurnsEffect::BuildOptions()
{
    QGroupBox *group = Group(this, QStringLiteral("Options"), QStringLiteral("OptionsGroup"));
    auto *grid = new QGridLayout(group);
    m_timeToComplete = TimeBox(QStringLiteral("TimeToComplete"), QStringLiteral("Time to complete animation (seconds)"));
    m_waitBefore = TimeBox(QStringLiteral("WaitBeforeStarting"), QStringLiteral("Time to wait before starting (seconds)"));
    m_userClick = new QCheckBox(QStringLiteral("User mouse click starts animation"), group);
    m_userClick->setObjectName(QStringLiteral("UserClickStarts"));
    m_title = SingleLine(QStringLiteral("ImageTitleText"), QStringLiteral("Image title text"));
    grid->addWidget(Label(QStringLiteral("Time to complete animation (seconds)"), m_timeToComplete), 0, 0);
    grid->addWidget(m_timeToComplete, 0, 1);
    grid->addWidget(MakeHelpButton(KenBurns::helpOptions, QStringLiteral("Options")), 0, 2,
                    Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(Label(QStringLiteral("Time to wait before starting (seconds)"), m_waitBefore), 1, 0);
    grid->addWidget(m_waitBefore, 1, 1);
    grid->addWidget(m_userClick, 2, 0, 1, 2);
    grid->addWidget(Label(QStringLiteral("Image title text"), m_title), 3, 0);
    // The title box sits under its label and spans all three columns, help column included.
    grid->addWidget(m_title, 4, 0, 1, 3);
    connect(m_userClick, &QCheckBox::clicked, this, &CDlgKenBurnsEffect::OnUserClick);
    return group;
}

void CDlgKenBurnsEffect::SetKeyFrame(const CRect &rect, int i)
{
    // Stored in both places so the picture window's marker i and the key frame stay in step.
    values.SetKeyFrame(rect, i);
    m_picture->SetMarkerRect(i, rect);
}

CRect CDlgKenBurnsEffect::PictureRect() const { return m_picture->ImageRect(); }

void CDlgKenBurnsEffect::FieldsToControls()
{
    m_timeToComplete->setText(DialogNumbers::FormatDouble(values.timeToComplete));
    m_waitBefore->setText(DialogNumbers::FormatDouble(values.waitBeforeStarting));
    m_timeToMarker->setText(DialogNumbers::FormatDouble(values.timeToEachMarker));
    m_waitAtMarker->setText(DialogNumbers::FormatDouble(values.waitAtEachMarker));
    m_title->setText(values.imageTitleText);
    m_userClick->setChecked(values.userClickStarts != 0);
    m_markerCount->setCurrentIndex(values.MarkersInUse() - 1);
}

bool CDlgKenBurnsEffect::ControlsToFields(bool quiet)
{
    const std::pair<QLineEdit *, float *> boxes[] = {{m_timeToComplete, &values.timeToComplete},
                                                     {m_waitBefore, &values.waitBeforeStarting},
                                                     {m_timeToMarker, &values.timeToEachMarker},
                                                     {m_waitAtMarker, &values.waitAtEachMarker}};
    for (const auto &[box, field] : boxes) {
        double number = 0;
        // When quiet, a box that does not parse leaves its field as it was and the loop goes on.
        // Otherwise the first bad box returns false, with the boxes before it already stored and
        // the title and click flag not.
        if (quiet ? DialogNumbers::ParseDouble(box->text(), number) : ReadDouble(box, number))
            *field = float(number);
        else if (!quiet)
            return false;
    }
    values.imageTitleText = m_title->text();
    values.userClickStarts = m_userClick->isChecked() ? 1 : 0;
    return true;
}

void CDlgKenBurnsEffect::UpdateEffectControls()
{
    // An effect out of range checks no button and leaves the previous one checked.
    if (QRadioButton *radio = values.effect >= 0 && values.effect < int(m_effects.size())
                                  ? m_effects[size_t(values.effect)]
                                  : nullptr)
        radio->setChecked(true);
    UpdatePanControls();
}

void CDlgKenBurnsEffect::UpdatePanControls()
{
    // Uses the live check box rather than values.userClickStarts, so OnUserClick can update the
    // states before the field is read.
    const KenBurns::ControlStates s =
        KenBurns::ControlStatesFor(values.effect, values.panMode, m_userClick->isChecked());
    m_timeToComplete->setEnabled(s.timeToComplete);
    m_waitBefore->setEnabled(s.waitBefore);
    m_markerCount->setEnabled(s.markerCount);
    m_title->setEnabled(s.title);
    m_waitAtMarker->setEnabled(s.waitAtMarker);
    m_timeToMarker->setEnabled(s.timeToMarker);
    m_userClick->setEnabled(s.userClick);
    for (QRadioButton *radio : m_accelerations)
        radio->setEnabled(s.acceleration);
    for (QRadioButton *radio : m_panModes)
        radio->setEnabled(s.panModes);
    // After the states are set, the radio for the current pan mode is checked again.
    if (values.panMode >= 0 && values.panMode < int(m_panModes.size()))
        m_panModes[size_t(values.panMode)]->setChecked(true);
    m_instruction->setText(KenBurns::InstructionText(s.instruction));
}

void CDlgKenBurnsEffect::ShowValues()
{
    // The marker count is brought into line before the controls and the picture window use it.
    values.markerCount = values.MarkersInUse();
    FieldsToControls();
    UpdateEffectControls();
    if (values.acceleration >= 0 && values.acceleration < int(m_accelerations.size()))
        m_accelerations[size_t(values.acceleration)]->setChecked(true);

    const QImage picture = LoadPicture(values.pictureFile);
    values.pictureWidth = picture.isNull() ? 0 : picture.width();
    values.pictureHeight = picture.isNull() ? 0 : picture.height();
    const CRect area = KenBurns::LayoutImage(kFrameWidth, kFrameHeight, values.pictureWidth, values.pictureHeight);

    // Create comes before the effect, marker count and pan mode are handed to the picture window.
    m_picture->Create(QRect(0, 0, kFrameWidth, kFrameHeight));
    m_picture->SetEffect(values.effect);
    m_picture->SetMarkerCount(values.markerCount);
    m_picture->SetPanMode(values.panMode);

    // A picture component with no size has no scale of its own: its rectangles are taken as they are.
    const float s = KenBurns::RectScale(area, values.componentRect);
    // The offset depends on where LayoutImage put the picture inside the frame width.
    values.pictureOffset = KenBurns::PictureOffset(kFrameWidth, area);
    // Only the markers in use are converted from stored coordinates into display coordinates with
    // scale s.
    for (int i = 0; i < values.markerCount; ++i)
        m_picture->SetMarkerRect(i, values.ToDisplay(values.keyFrames[size_t(i)], s));
    m_markerCount->setCurrentIndex(values.markerCount - 1);

    CRect start = values.ToDisplay(values.startRect, s);
    if (!picture.isNull()) {
        m_picture->SetBitmap(picture);
        // Without a marquee of its own the picture takes the default one, which is in the area's scale
        // already.
        if (values.startRect.Width() == 0 && values.startRect.Height() == 0)
            start = m_picture->GetPartRect();
    }
    // From here startRect is in display coordinates, the same as the marquee.
    values.startRect = start;
    m_picture->SetPartRect(start);
    values.UpdateTotalTime();
    FieldsToControls();
    UpdatePanControls();
    // What the controls show, read as OK reads them: OK with nothing changed gives back just this.
    ReadControls(true);
    m_shown = values;
}

bool CDlgKenBurnsEffect::ReadControls(bool quiet)
{
    if (!ControlsToFields(quiet))
        return false;
    values.startRect = m_picture->GetPartRect();
    // The index plus one, clamped to 1..kMaxMarkers: no selection (index -1) gives one marker.
    values.markerCount = std::clamp(m_markerCount->currentIndex() + 1, 1, KenBurns::kMaxMarkers);
    values.userClickStarts = m_userClick->isChecked() ? 1 : 0;
    // Markers are read back from the window before they are copied, so dragged positions are
    // taken.
    m_picture->ReadMarkerRects();
    // Key frames beyond the marker count keep whatever values they had.
    for (int i = 0; i < values.markerCount; ++i)
        values.keyFrames[size_t(i)] = m_picture->GetMarkerRect(i);
    return true;
}

void CDlgKenBurnsEffect::OnEffect(int effect)
{
    // Reads the boxes first so times typed but not yet committed survive FieldsToControls
    // rewriting them.
    ControlsToFields(true);
    values.effect = effect;
    m_picture->SetEffect(effect);
    UpdateEffectControls();
    // Checks the acceleration button again after the effect controls are refreshed.
    if (values.acceleration >= 0 && values.acceleration < int(m_accelerations.size()))
        m_accelerations[size_t(values.acceleration)]->setChecked(true);
    values.UpdateTotalTime();
    FieldsToControls();
}

void CDlgKenBurnsEffect::OnPanMode(int mode)
{
    values.panMode = mode;
    m_picture->SetPanMode(mode);
    UpdatePanControls();
    // An automated pan takes as long as its path.
    ControlsToFields(true);
    values.UpdateTotalTime();
    FieldsToControls();
}

void CDlgKenBurnsEffect::OnMarkerCount(int index)
{
    ControlsToFields(true);
    // activated gives the list index, so the count is one more; for example, index 2 gives three
    // markers.
    values.markerCount = std::clamp(index + 1, 1, KenBurns::kMaxMarkers);
    m_picture->SetMarkerCount(values.markerCount);
    values.UpdateTotalTime();
    // Repaints the picture so the new number of markers shows at once.
    m_picture->update();
    FieldsToControls();
}

void CDlgKenBurnsEffect::OnUserClick()
{
    // The click flag feeds ControlStatesFor, so the enabled states change together with the box.
    ControlsToFields(true);
    UpdatePanControls();
    FieldsToControls();
}

void CDlgKenBurnsEffect::OnMarkerTimes()
{
    ControlsToFields(true);
    values.UpdateTotalTime();
    FieldsToControls();
}

void CDlgKenBurnsEffect::OnOK()
{
    // A strict read shows the message for a bad box and stays open; `values` may already hold the
    // boxes read before it.
    if (ReadControls(false))
        accept();
}
