/*
 * Builds and runs the dialogs that set a link's target and replace a link's text. In CDlgAddLink
 * every author action is written into `values` first, and the widgets are then redrawn from
 * `values` by FillScreenList and UpdateEnabling. The order is exec, then ShowValues, then
 * FillScreenList, then UpdateEnabling. `m_updating` is raised while code sets widgets, so the
 * signals that causes are not fed back into `values`. CDlgUpdateLinkText copies `text` into its
 * edit on exec and back out on OK.
 */
#include "dialogs/ui/DlgAddLink.h"

#include "dialogs/ui/DlgAddGlossaryItem.h"
#include "document/CorvessaDoc.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

CDlgAddLink::CDlgAddLink(CCorvessaDoc &document, QWidget *parent) : QDialog(parent), m_document(document)
{
    setWindowTitle(tr("Add link"));
    setAccessibleName(tr("Add link"));
    auto *layout = new QVBoxLayout(this);

    m_screenRadio = new QRadioButton(tr("Link to a &screen"), this);
    layout->addWidget(m_screenRadio);
    auto *screenBox = new QGridLayout;
    screenBox->setContentsMargins(20, 0, 0, 0);
    auto *showLabel = new QLabel(tr("Sho&w:"), this);
    m_show = new QComboBox(this);
    m_show->addItems(CAddLinkValues::ShowTexts());
    m_show->setAccessibleName(tr("Show"));
    showLabel->setBuddy(m_show);
    screenBox->addWidget(showLabel, 0, 0);
    screenBox->addWidget(m_show, 0, 1, 1, 3);
    m_screens = new QComboBox(this);
    m_screens->setAccessibleName(tr("Screens"));
    m_screens->setMinimumWidth(320);
    screenBox->addWidget(m_screens, 1, 0, 1, 4);
    m_popup = new QCheckBox(tr("&Open screen in a new window (a \"popup\")"), this);
    screenBox->addWidget(m_popup, 2, 0, 1, 4);
    screenBox->addWidget(new QLabel(tr("Window size:"), this), 3, 0);
    m_maximum = new QRadioButton(tr("Ma&ximum"), this);
    m_custom = new QRadioButton(tr("C&ustom"), this);
    auto *sizeGroup = new QButtonGroup(this);
    sizeGroup->addButton(m_maximum);
    sizeGroup->addButton(m_custom);
    screenBox->addWidget(m_maximum, 3, 1);
    screenBox->addWidget(m_custom, 3, 2);
    m_width = new QSpinBox(this);
    m_width->setRange(CAddLinkValues::kMinWidth, CAddLinkValues::kMaxWidth);
    m_width->setAccessibleName(tr("width"));
    m_height = new QSpinBox(this);
    m_height->setRange(CAddLinkValues::kMinHeight, CAddLinkValues::kMaxHeight);
    m_height->setAccessibleName(tr("height"));
    auto *widthLabel = new QLabel(tr("wi&dth"), this);
    widthLabel->setBuddy(m_width);
    auto *heightLabel = new QLabel(tr("&height"), this);
    heightLabel->setBuddy(m_height);
    screenBox->addWidget(m_width, 4, 1);
    screenBox->addWidget(widthLabel, 4, 2);
    screenBox->addWidget(m_height, 5, 1);
    screenBox->addWidget(heightLabel, 5, 2);
    layout->addLayout(screenBox);

    m_urlRadio = new QRadioButton(tr("Link to a &URL (opens in a new window)"), this);
    layout->addWidget(m_urlRadio);
    auto *urlLabel = new QLabel(tr("Enter the web page address (for example http://www.example.com/page.htm):"), this);
    urlLabel->setContentsMargins(20, 0, 0, 0);
    layout->addWidget(urlLabel);
    m_address = new QLineEdit(this);
    m_address->setAccessibleName(tr("Web address"));
    urlLabel->setBuddy(m_address);
    layout->addWidget(m_address);

    m_scriptRadio = new QRadioButton(tr("Advanced: Link to &Javascript code (e.g. kvx.close();)"), this);
    layout->addWidget(m_scriptRadio);
    m_script = new QLineEdit(this);
    m_script->setAccessibleName(tr("Script"));
    layout->addWidget(m_script);

    // The three mode radios form one exclusive group, so checking one unchecks the others. Both
    // radios then emit toggled.
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_screenRadio);
    modes->addButton(m_urlRadio);
    modes->addButton(m_scriptRadio);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CDlgAddLink::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CDlgAddLink::reject);

    // Only the radio turning on reacts, so a mode change calls OnModeChanged once, not once per
    // toggled radio.
    for (QRadioButton *radio : {m_screenRadio, m_urlRadio, m_scriptRadio})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !m_updating)
                OnModeChanged();
        });
    // activated is emitted only for the author's own choice. When ShowValues or OnShowChanged set
    // the index, this slot is therefore not re-entered.
    connect(m_show, &QComboBox::activated, this, &CDlgAddLink::OnShowChanged);
    // currentIndexChanged is also emitted by clear and addItem. OnScreenChosen ignores those while
    // FillScreenList holds `m_updating`.
    connect(m_screens, &QComboBox::currentIndexChanged, this, &CDlgAddLink::OnScreenChosen);
    connect(m_popup, &QCheckBox::toggled, this, [this](bool on) {
        if (m_updating)
            return;
        values.SetPopup(on);
        FillScreenList(); // the popup flag changes which course screens are offered
    });
    connect(m_maximum, &QRadioButton::toggled, this, [this](bool on) {
        if (m_updating)
            return;
        values.SetFullSize(on);
        UpdateEnabling();
    });
    // The address and script handlers do not check `m_updating`. Text set by ShowValues or
    // OnModeChanged is written back into `values`, and the enabling is refreshed.
    connect(m_address, &QLineEdit::textChanged, this, [this](const QString &text) {
        values.SetAddress(text);
        UpdateEnabling();
    });
    connect(m_script, &QLineEdit::textChanged, this, [this](const QString &text) {
        values.SetScriptText(text);
        UpdateEnabling();
    });
    // The spin boxes clamp any value set into their range. With `m_updating` set, that clamping
    // does not reach `values` here; accept reads the spin values back instead.
    connect(m_width, &QSpinBox::valueChanged, this, [this](int v) {
        if (!m_updating)
            values.popupWidth = v;
    });
    connect(m_height, &QSpinBox::valueChanged, this, [this](int v) {
        if (!m_updating)
            values.popupHeight = v;
    });
}

QPushButton *CDlgAddLink::OkButton() const { return m_buttons->button(QDialogButtonBox::Ok); }

// Showing `values` on each run means presets the caller made since construction take effect.
int CDlgAddLink::exec()
{
    ShowValues();
    return QDialog::exec();
}

void CDlgAddLink::ShowValues()
{
    // Held while the mode radio and the show list are set, so the toggled handlers do not call
    // OnModeChanged or change `values`.
    m_updating = true;
    // A new link opens on the course screens, as a full-size popup; a link made before opens as it was made.
    if (!values.IsPreset()) {
        values.SetMode(CAddLinkValues::ScreenMode);
        values.ChooseShow(CAddLinkValues::ShowCourse);
        values.popup = 1;
        values.fullSize = 1;
    }
    switch (values.GetMode()) {
    case CAddLinkValues::ScreenMode: m_screenRadio->setChecked(true); break;
    case CAddLinkValues::UrlMode: m_urlRadio->setChecked(true); break;
    case CAddLinkValues::ScriptMode: m_scriptRadio->setChecked(true); break;
    }
    m_show->setCurrentIndex(values.GetShowIndex());
    m_updating = false;
    m_address->setText(values.address);
    m_script->setText(values.scriptText);
    FillScreenList();
}

void CDlgAddLink::FillScreenList()
{
    m_updating = true;
    const std::vector<CAddLinkValues::Entry> entries = values.FillScreenList(m_document, caption);
    m_screens->clear();
    for (const CAddLinkValues::Entry &entry : entries)
        m_screens->addItem(entry.text, entry.screen);
    // When targetScreen is -1, or no entry carries that screen, no row is selected.
    m_screens->setCurrentIndex(values.targetScreen == -1 ? -1 : m_screens->findData(values.targetScreen));
    m_updating = false;
    UpdateEnabling();
}

void CDlgAddLink::UpdateEnabling()
{
    // setChecked and setValue below emit toggled and valueChanged. `m_updating` keeps those
    // handlers from writing the redrawn state back into `values`.
    m_updating = true;
    const CAddLinkValues::Enabling e = values.GetEnabling();
    m_show->setEnabled(e.showList);
    m_screens->setEnabled(e.screenList);
    m_popup->setEnabled(e.popupBox);
    m_popup->setChecked(e.popupTicked);
    m_maximum->setEnabled(e.sizeRadios);
    m_custom->setEnabled(e.sizeRadios);
    m_maximum->setChecked(values.fullSize != 0);
    m_custom->setChecked(values.fullSize == 0);
    m_width->setEnabled(e.sizeFields);
    m_height->setEnabled(e.sizeFields);
    m_width->setValue(values.popupWidth);
    m_height->setValue(values.popupHeight);
    m_address->setEnabled(e.address);
    m_script->setEnabled(e.script);
    OkButton()->setEnabled(values.IsOkEnabled());
    m_updating = false;
}

void CDlgAddLink::OnModeChanged()
{
    // The mode is taken from the radios, with script as the case when neither screen nor URL is
    // checked.
    const CAddLinkValues::Mode mode = m_screenRadio->isChecked() ? CAddLinkValues::ScreenMode
                                      : m_urlRadio->isChecked()  ? CAddLinkValues::UrlMode
                                                                 : CAddLinkValues::ScriptMode;
    values.SetMode(mode);
    // The address edit is refreshed with whatever SetMode leaves in values.address, without that
    // change passing back through the popup or size handlers.
    m_updating = true;
    m_address->setText(values.address);
    m_updating = false;
    FillScreenList();
}

void CDlgAddLink::OnShowChanged(int index)
{
    // When ChooseShow reports true, the glossary item dialog opens preset with the selected text.
    // Only an accepted, non-blank term that the document adds calls GlossaryItemAdded and selects
    // the glossary entry. Setting that index does not emit activated, so this slot does not run
    // again. The screen list is refilled in every case.
    if (values.ChooseShow(index)) {
        UpdateEnabling();
        bool added = false;
        CDlgAddGlossaryItem item(values.selectedText, this);
        if (item.exec() == QDialog::Accepted && !item.Term().isEmpty())
            added = m_document.AddGlossaryItem(item.Term(), item.Description());
        if (added) {
            values.GlossaryItemAdded();
            m_show->setCurrentIndex(CAddLinkValues::ShowGlossary);
        }
    }
    FillScreenList();
}

void CDlgAddLink::OnScreenChosen(int index)
{
    // Index changes made while widgets are being filled are ignored. Index -1 (no row) selects
    // screen -1.
    if (m_updating)
        return;
    values.SelectScreen(index < 0 ? -1 : m_screens->itemData(index).toInt());
    UpdateEnabling();
}

void CDlgAddLink::accept()
{
    // The sizes are read from the spin boxes, which may have clamped them. If `values` still does
    // not allow OK, the dialog stays open.
    values.popupWidth = m_width->value();
    values.popupHeight = m_height->value();
    if (!values.IsOkEnabled())
        return;
    QDialog::accept();
}

CDlgUpdateLinkText::CDlgUpdateLinkText(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Replace link text"));
    auto *form = new QFormLayout(this);
    m_edit = new QLineEdit(this);
    m_edit->setAccessibleName(tr("Link Text"));
    form->addRow(tr("&Link Text:"), m_edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgUpdateLinkText::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgUpdateLinkText::reject);
}

// The caller's text is shown on each run. It is copied back only on OK, so after Cancel `text`
// keeps the caller's value.
int CDlgUpdateLinkText::exec()
{
    m_edit->setText(text);
    return QDialog::exec();
}

void CDlgUpdateLinkText::accept()
{
    text = m_edit->text();
    QDialog::accept();
}
