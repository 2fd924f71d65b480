/*
 * Graphics settings page built from three stacked sections: regular graphics (size and image
 * borders), library graphics (kinds, random display, category priorities) and a random Ken Burns
 * effect. Radio groups, the interval box and the category button write their CCourseSettings
 * fields into the document and mark it modified, while the checkboxes come from FlagBox with their
 * settings member. RefreshFromDocument copies every setting back into the controls and then runs
 * the Apply*States methods, which enable dependent controls from the checkbox states, so they must
 * follow the checkboxes being set. Two flag tables drive both creation and refresh of the kind and
 * effect checkboxes, matched by index.
 */
#include "app/ui/ChildDlgGraphics.h"

#include "app/GraphicsPageRules.h"
#include "app/ui/PageControls.h"
#include "document/CorvessaDoc.h"
#include "platform/StringTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace CorvPageControls;

namespace {

using S = CCourseSettings;

// Pairs a checkbox caption with a pointer to the int32_t flag in CCourseSettings that the checkbox
// stands for.
struct FlagField
{
    int text;            // string id, or 0 when caption is given
    const char *caption;
    int32_t S::*setting;
};

// Order matters: m_kinds is appended in this order and RefreshFromDocument reads kKinds[i] for
// m_kinds[i], so both must stay the same length and order.
constexpr FlagField kKinds[] = {
    {10613, nullptr, &S::UseColorPhotos},
    {10614, nullptr, &S::UseBWPhotos},
    {10615, nullptr, &S::UsePhotoObjects},
    {10616, nullptr, &S::UseClipArt},
};

// Same index pairing as kKinds, here with m_effects; ResetToDefaults turns every entry of this
// table on.
constexpr FlagField kEffects[] = {
    {0, "Zoom in", &S::KenBurnsZoomIn}, {0, "Zoom out", &S::KenBurnsZoomOut}, {0, "Pan", &S::KenBurnsPan},
    {0, "Fade in", &S::KenBurnsFadeIn}, {0, "Grow", &S::KenBurnsGrow},
};

QString TextOf(const FlagField &field)
{
    // A non-zero id wins, so caption is only read when text is 0.
    return field.text ? CStringTable::Load(field.text) : QString::fromLatin1(field.caption);
}

} // namespace

CChildDlgGraphics::CChildDlgGraphics(CCorvessaDoc &document, QWidget *parent) : CSettingsPage(document, parent)
{
    BuildControls();
}

void CChildDlgGraphics::BuildControls()
{
    auto *layout = new QVBoxLayout(ScrollingBody(this));
    layout->addWidget(BuildRegularGroup());
    layout->addWidget(BuildLibraryGroup());
    layout->addWidget(BuildKenBurnsGroup());
    layout->addStretch(1);
}

QWidget *CChildDlgGraphics::BuildRegularGroup()
{
    auto *group = new QGroupBox(CStringTable::Load(10600), this);
    auto *grid = new QGridLayout(group);
    auto *sizeLabel = new QLabel(CStringTable::Load(10601), group);
    grid->addWidget(sizeLabel, 0, 0, 1, 4);
    // Each button's id is the value stored in GraphicSize, so ids 0 to 3 match string ids 10602 to
    // 10605.
    m_sizes = new QButtonGroup(this);
    for (int size = 0; size < 4; ++size) {
        auto *radio = new QRadioButton(CStringTable::Load(10602 + size), group);
        radio->setAccessibleName(QStringLiteral("Graphic size ") + radio->text());
        m_sizes->addButton(radio, size);
        grid->addWidget(radio, 1, size);
    }
    // idClicked fires only on user clicks, not on programmatic checking, so RefreshFromDocument
    // does not write the size back or mark the document modified.
    connect(m_sizes, &QButtonGroup::idClicked, this, [this](int size) {
        Document().MutableSettings().GraphicSize = size;
        Document().SetModifiedFlag();
    });
    m_source = FlagBox(CStringTable::Load(10606), &S::IncludeSourceDocGraphics, this, group);
    m_border = FlagBox(CStringTable::Load(10607), &S::AddBorderToImages, this, group);
    // Keeps both border-type radios enabled only while the border checkbox is ticked.
    connect(m_border, &QCheckBox::clicked, this, &CChildDlgGraphics::ApplyBorderStates);
    m_borderTypes = new QButtonGroup(this);
    // Ids 0 and 1 are the ImageBorderType values; the radios sit in row 4, columns 1 to 2,
    // indented under the border checkbox in row 3.
    for (int type = 0; type < 2; ++type) {
        auto *radio = new QRadioButton(CStringTable::Load(10608 + type), group);
        radio->setAccessibleName(QStringLiteral("Border ") + radio->text());
        m_borderTypes->addButton(radio, type);
        grid->addWidget(radio, 4, 1 + type);
    }
    connect(m_borderTypes, &QButtonGroup::idClicked, this, [this](int type) {
        Document().MutableSettings().ImageBorderType = type;
        Document().SetModifiedFlag();
    });
    // Grid positions, not the order of addWidget calls, decide placement, so these rows 2 and 3
    // land above the radios added earlier in row 4.
    grid->addWidget(m_source, 2, 0, 1, 4);
    grid->addWidget(m_border, 3, 0, 1, 4);
    // The empty stretching column 4 pushes columns 0 to 3 to the left.
    grid->setColumnStretch(4, 1);
    return group;
}

QWidget *CChildDlgGraphics::BuildLibraryGroup()
{
    auto *group = new QGroupBox(CStringTable::Load(10610), this);
    m_auto = FlagBox(CStringTable::Load(10611), &S::AutoGenerateGraphics, this, group);
    // Unticking automatic generation disables every other control in this group.
    connect(m_auto, &QCheckBox::clicked, this, &CChildDlgGraphics::ApplyLibraryStates);
    m_kindsLabel = new QLabel(CStringTable::Load(10612), group);
    for (const FlagField &kind : kKinds)
        m_kinds.append(FlagBox(TextOf(kind), kind.setting, this, group));
    m_random = FlagBox(CStringTable::Load(10617), &S::UseRandomlyDisplayMatchingGraphics, this, group);
    m_prioritise = FlagBox(CStringTable::Load(10618), &S::UsePrioritiseGraphicsCategories, this, group);
    // Prioritise also re-runs the library states because the Set button needs both it and the
    // automatic checkbox.
    connect(m_prioritise, &QCheckBox::clicked, this, &CChildDlgGraphics::ApplyLibraryStates);
    m_set = new QPushButton(CStringTable::Load(10619), group);
    m_set->setAccessibleName(QStringLiteral("Set category priorities"));
    connect(m_set, &QPushButton::clicked, this, &CChildDlgGraphics::OnSetCategories);

    auto *grid = new QGridLayout(group);
    grid->addWidget(m_auto, 0, 0, 1, 3);
    grid->addWidget(m_kindsLabel, 1, 1, 1, 2);
    for (int i = 0; i < m_kinds.size(); ++i)
        grid->addWidget(m_kinds[i], 2 + i / 2, 1 + i % 2);
    grid->addWidget(m_random, 4, 1, 1, 2);
    grid->addWidget(m_prioritise, 5, 1, 1, 2);
    grid->addWidget(m_set, 5, 3);
    grid->setColumnMinimumWidth(0, 20);
    grid->setColumnStretch(4, 1);
    return group;
}

QWidget *CChildDlgGraphics::BuildKenBurnsGroup()
{
    // A plain widget with zero margins, not a group box, so this section has no frame or title.
    auto *group = new QWidget(this);
    m_kenBurns = FlagBox(QStringLiteral("Add random Ken Burns effect every"), &S::RandomKenBurns, this, group);
    connect(m_kenBurns, &QCheckBox::clicked, this, &CChildDlgGraphics::ApplyKenBurnsStates);
    m_interval = new QComboBox(group);
    // Editable so any number can be typed; NoInsert keeps typed values out of the list, which
    // holds "1" up to kKenBurnsEntries.
    m_interval->setEditable(true);
    m_interval->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 1; i <= CorvGraphicsPage::kKenBurnsEntries; ++i)
        m_interval->addItem(QString::number(i));
    m_interval->setAccessibleName(QStringLiteral("Ken Burns effect every so many graphics"));
    m_interval->setFixedWidth(64);
    // activated fires only when the user picks an entry; the item text is turned into the stored
    // interval by KenBurnsInterval.
    connect(m_interval, &QComboBox::activated, this,
            [this](int index) { StoreInterval(CorvGraphicsPage::KenBurnsInterval(m_interval->itemText(index))); });
    // textEdited fires on each keystroke but not on setEditText, so the setting follows typing
    // while programmatic updates do not store anything.
    connect(m_interval->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString &text) { StoreInterval(CorvGraphicsPage::KenBurnsInterval(text)); });
    // Once typed, the box shows the number kept ("-3" is kept as 1).
    connect(m_interval->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // Reads the value back from the document rather than the line edit, so the box shows what
        // StoreInterval last kept.
        m_interval->setEditText(QString::number(Document().Settings().KenBurnsInterval));
    });
    for (const FlagField &effect : kEffects)
        m_effects.append(FlagBox(TextOf(effect), effect.setting, this, group));

    auto *every = new QHBoxLayout;
    every->addWidget(m_kenBurns);
    every->addWidget(m_interval);
    every->addWidget(new QLabel(QStringLiteral("graphics"), group));
    every->addStretch(1);
    auto *effects = new QHBoxLayout;
    effects->addSpacing(20);
    for (QCheckBox *box : m_effects)
        effects->addWidget(box);
    effects->addStretch(1);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(every);
    layout->addWidget(new QLabel(QStringLiteral("Ken Burns effects to include:"), group));
    layout->addLayout(effects);
    return group;
}

// button() returns nullptr for an id not in the group, and qobject_cast of nullptr is nullptr.
QRadioButton *CChildDlgGraphics::SizeRadio(int size) const { return qobject_cast<QRadioButton *>(m_sizes->button(size)); }

QRadioButton *CChildDlgGraphics::BorderType(int type) const
{
    return qobject_cast<QRadioButton *>(m_borderTypes->button(type));
}

void CChildDlgGraphics::ResetToDefaults()
{
    // Writes the defaults straight into the document's settings, then lets RefreshFromDocument
    // bring every control into line with them.
    CCourseSettings &settings = Document().MutableSettings();
    settings.GraphicSize = 1;
    settings.IncludeSourceDocGraphics = 1;
    settings.AddBorderToImages = 0;
    settings.ImageBorderType = 0;
    settings.AutoGenerateGraphics = 1;
    settings.UseColorPhotos = settings.UseBWPhotos = settings.UsePhotoObjects = 1;
    settings.UseClipArt = 0;
    settings.UseRandomlyDisplayMatchingGraphics = 1;
    settings.UsePrioritiseGraphicsCategories = 0;
    settings.RandomKenBurns = 0;
    // Default interval of 3 graphics between Ken Burns effects.
    settings.KenBurnsInterval = 3;
    for (const FlagField &effect : kEffects)
        settings.*effect.setting = 1;
    RefreshFromDocument();
}

void CChildDlgGraphics::RefreshFromDocument()
{
    const CCourseSettings &settings = Document().Settings();
    ShowChecked(SizeRadio(CorvGraphicsPage::SizeRadio(settings.GraphicSize)), true);
    ShowChecked(m_source, settings.IncludeSourceDocGraphics != 0);
    ShowChecked(m_border, settings.AddBorderToImages != 0);
    // Run right after m_border is shown so the radios' enabled state follows the document value,
    // not the previous tick.
    ApplyBorderStates();
    // Any value other than 1 shows as the first border type; for example ImageBorderType 2 checks
    // radio 0.
    ShowChecked(BorderType(settings.ImageBorderType == 1 ? 1 : 0), true);
    ShowChecked(m_auto, settings.AutoGenerateGraphics != 0);
    for (int i = 0; i < m_kinds.size(); ++i)
        ShowChecked(m_kinds[i], settings.*kKinds[i].setting != 0);
    ShowChecked(m_random, settings.UseRandomlyDisplayMatchingGraphics != 0);
    ShowChecked(m_prioritise, settings.UsePrioritiseGraphicsCategories != 0);
    // Needs both m_auto and m_prioritise already shown, since the Set button depends on both.
    ApplyLibraryStates();
    ShowChecked(m_kenBurns, settings.RandomKenBurns != 0);
    ApplyKenBurnsStates();
    {
        // Blocks m_interval's own signals while its index and text are set; its line edit is a
        // separate object and is not blocked.
        const QSignalBlocker blocker(m_interval);
        const int entry = CorvGraphicsPage::KenBurnsEntry(settings.KenBurnsInterval);
        // An entry of -1 clears the selection, leaving only the edit text set below.
        m_interval->setCurrentIndex(entry);
        // An interval beyond the list shows as typed, without a list entry chosen.
        if (entry < 0)
            m_interval->setEditText(QString::number(settings.KenBurnsInterval));
    }
    for (int i = 0; i < m_effects.size(); ++i)
        ShowChecked(m_effects[i], settings.*kEffects[i].setting != 0);
}

void CChildDlgGraphics::ApplyBorderStates()
{
    // Enabling does not touch the checked state, so the chosen border type is kept while the
    // radios are greyed out.
    for (int type = 0; type < 2; ++type)
        BorderType(type)->setEnabled(m_border->isChecked());
}

void CChildDlgGraphics::ApplyLibraryStates()
{
    const bool library = m_auto->isChecked();
    for (QWidget *control : {static_cast<QWidget *>(m_kindsLabel), static_cast<QWidget *>(m_random),
                             static_cast<QWidget *>(m_prioritise)})
        control->setEnabled(library);
    for (QCheckBox *kind : m_kinds)
        kind->setEnabled(library);
    // The Set button is live only with both boxes ticked; automatic on and prioritise off disables
    // it.
    m_set->setEnabled(library && m_prioritise->isChecked());
}

void CChildDlgGraphics::ApplyKenBurnsStates()
{
    // The interval box and all effect checkboxes follow the Ken Burns checkbox.
    m_interval->setEnabled(m_kenBurns->isChecked());
    for (QCheckBox *effect : m_effects)
        effect->setEnabled(m_kenBurns->isChecked());
}

void CChildDlgGraphics::StoreInterval(int32_t interval)
{
    // Stores whatever KenBurnsInterval produced; no further range check is made here.
    Document().MutableSettings().KenBurnsInterval = interval;
    Document().SetModifiedFlag();
}

void CChildDlgGraphics::OnSetCategories()
{
    // Without a dialog callback the Set button does nothing.
    if (!m_categoryDialog)
        return;
    // The callback edits these copies; the document changes only if it returns true and either
    // list actually differs, so cancelling or accepting unchanged lists leaves it unmodified.
    QStringList available = Document().Settings().GraphicsCategories;
    QStringList prioritised = Document().Settings().PriorityCategories;
    if (!m_categoryDialog(available, prioritised, this) ||
        (available == Document().Settings().GraphicsCategories && prioritised == Document().Settings().PriorityCategories))
        return;
    Document().MutableSettings().GraphicsCategories = available;
    Document().MutableSettings().PriorityCategories = prioritised;
    Document().SetModifiedFlag();
}
