/*
 * Builds the Management settings page as a grid of checkboxes and label edits sitting above the
 * management property sheet. Each user click or keystroke is written straight into the document's
 * course settings. Flag boxes go through OnFlagClicked, which marks the document modified and
 * recomputes the enabled states. The Record data box instead re-runs the resume rule, which may
 * rewrite the settings itself. RefreshFromDocument copies the settings into the controls and then
 * refreshes the sheet's three tabs. ResetToDefaults resets the tabs first, then this page's
 * settings, and then refreshes everything.
 */
#include "app/ui/ChildDlgManagement.h"

#include "app/ManagementRules.h"
#include "app/ui/PropPageManagementLAN.h"
#include "app/ui/PropPageManagementLMS.h"
#include "app/ui/PropPageManagementWeb.h"
#include "app/ui/PropertySheetManagement.h"
#include "app/ui/SettingsPageControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>

using namespace CorvPageControls;
using namespace CorvManagementRules;

// The controls are built once, here. The base page is already constructed by then, so Document()
// is usable inside BuildControls.
CChildDlgManagement::CChildDlgManagement(CCorvessaDoc &document, QWidget *parent) : CSettingsPage(document, parent)
{
    BuildControls();
}

void CChildDlgManagement::BuildControls()
{
    m_recordData = Make<QCheckBox>(QStringLiteral("Record data"), this);
    m_resume = Make<QCheckBox>(QStringLiteral("Prompt users to resume from where they left off"), this);
    // The box starts disabled. ApplyResumeRule later sets its checked and enabled states from the
    // document.
    m_resume->setEnabled(false);
    m_signIn = Make<QCheckBox>(QStringLiteral("Sign in"), this);
    m_selfRegister = Make<QCheckBox>(QStringLiteral("Users may self register"), this);
    m_required = new QLabel(QStringLiteral("User information required for sign in"), this);
    m_typeHeading = new QLabel(QStringLiteral("Type"), this);
    m_labelHeading = new QLabel(QStringLiteral("Label"), this);
    m_name = Make<QCheckBox>(QStringLiteral("Name"), this);
    m_id = Make<QCheckBox>(QStringLiteral("ID"), this);
    m_password = Make<QCheckBox>(QStringLiteral("Password"), this);
    m_nameLabel = MakeEdit(QStringLiteral("Name label"), this);
    m_idLabel = MakeEdit(QStringLiteral("ID label"), this);
    m_passwordLabel = MakeEdit(QStringLiteral("Password label"), this);
    m_email = Make<QCheckBox>(QStringLiteral("Enable emailing of notifications"), this);
    m_emailAddress = MakeEdit(QStringLiteral("Email address"), this);

    // The sheet works on the same document as this page. Its tab pointers are kept so that
    // refresh, reset and commit can reach the tabs directly.
    m_sheet = new CPropertySheetManagement(Document(), this);
    m_lan = m_sheet->Lan();
    m_web = m_sheet->Web();
    m_lms = m_sheet->Lms();

    auto *grid = new QGridLayout;
    // Column 0 holds the type checkboxes and column 1 the label edits. Column 2 is the only
    // stretching column, so the first two keep their natural width. Spans of 3 let long captions
    // run across all three columns.
    grid->addWidget(m_recordData, 0, 0, 1, 2);
    grid->addWidget(m_resume, 1, 0, 1, 3);
    grid->addWidget(m_signIn, 2, 0);
    grid->addWidget(m_selfRegister, 2, 1, 1, 2);
    grid->addWidget(m_required, 3, 0, 1, 3);
    grid->addWidget(m_typeHeading, 4, 0);
    grid->addWidget(m_labelHeading, 4, 1);
    grid->addWidget(m_name, 5, 0);
    grid->addWidget(m_nameLabel, 5, 1);
    grid->addWidget(m_id, 6, 0);
    grid->addWidget(m_idLabel, 6, 1);
    grid->addWidget(m_password, 7, 0);
    grid->addWidget(m_passwordLabel, 7, 1);
    grid->addWidget(m_email, 8, 0);
    grid->addWidget(m_emailAddress, 8, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    // The sheet is added with stretch 1, so it takes whatever height the grid leaves over.
    auto *layout = new QVBoxLayout(ScrollingBody(this));
    layout->addLayout(grid);
    layout->addWidget(m_sheet, 1);

    // Record data does not feed the sign-in states, so it skips OnFlagClicked and re-runs only the
    // resume rule.
    connect(m_recordData, &QCheckBox::clicked, this, [this](bool on) {
        Document().MutableSettings().RecordData = Flag(on);
        Document().SetModifiedFlag();
        ApplyResumeRule();
    });
    // QCheckBox::clicked fires on user clicks but not on setChecked. Showing values during a
    // refresh therefore writes nothing back to the document.
    connect(m_resume, &QCheckBox::clicked, this, [this](bool on) { OnFlagClicked(&CCourseSettings::AllowResume, on); });
    connect(m_signIn, &QCheckBox::clicked, this, [this](bool on) { OnFlagClicked(&CCourseSettings::SignIn, on); });
    connect(m_selfRegister, &QCheckBox::clicked, this,
            [this](bool on) { OnFlagClicked(&CCourseSettings::MaySelfRegister, on); });
    connect(m_name, &QCheckBox::clicked, this, [this](bool on) { OnFlagClicked(&CCourseSettings::UseSignInName, on); });
    connect(m_id, &QCheckBox::clicked, this, [this](bool on) { OnFlagClicked(&CCourseSettings::UseSignInID, on); });
    connect(m_password, &QCheckBox::clicked, this,
            [this](bool on) { OnFlagClicked(&CCourseSettings::UseSignInPassword, on); });
    connect(m_email, &QCheckBox::clicked, this, [this](bool on) { OnFlagClicked(&CCourseSettings::UseSendEmail, on); });
    // Each label edit is paired with the QString settings field it stores into, so a single loop
    // can wire all four.
    const std::pair<QLineEdit *, QString CCourseSettings::*> texts[] = {
        {m_nameLabel, &CCourseSettings::SignInName},
        {m_idLabel, &CCourseSettings::SignInID},
        {m_passwordLabel, &CCourseSettings::SignInPassword},
        {m_emailAddress, &CCourseSettings::EmailAddress},
    };
    // The init-capture copies the member pointer, so each connection keeps its own field.
    for (const auto &[edit, setting] : texts)
        connect(edit, &QLineEdit::textChanged, this,
                [this, setting = setting](const QString &text) { Store(Document(), Document().MutableSettings().*setting, text); });
}

// The flag is written through a pointer-to-member, so every flag checkbox shares this one path.
// The enabled states are recomputed on every flag change, including the e-mail flag that enables
// the address edit.
void CChildDlgManagement::OnFlagClicked(int32_t CCourseSettings::*setting, bool on)
{
    Document().MutableSettings().*setting = Flag(on);
    Document().SetModifiedFlag();
    ApplySignInStates();
}

void CChildDlgManagement::ResetToDefaults()
{
    // The sheet's tabs write their reset values first, as they are made before this page's own.
    m_lms->ResetToDefaults();
    m_web->ResetToDefaults();
    m_lan->ResetToDefaults();
    // The sheet returns to its first tab.
    m_sheet->setCurrentIndex(0);
    // The page's own settings are reset after the tabs, and the refresh then shows the results on
    // both the page and the tabs.
    ResetManagement(Document().MutableSettings());
    RefreshFromDocument();
}

void CChildDlgManagement::RefreshFromDocument()
{
    const CCourseSettings &s = Document().Settings();
    ShowChecked(m_recordData, s.RecordData != 0);
    ShowChecked(m_signIn, s.SignIn != 0);
    ShowChecked(m_selfRegister, s.MaySelfRegister != 0);
    ShowChecked(m_name, s.UseSignInName != 0);
    ShowChecked(m_id, s.UseSignInID != 0);
    ShowChecked(m_password, s.UseSignInPassword != 0);
    // This runs after the sign-in boxes are shown, so the enabled states match the ticks just
    // displayed.
    ApplySignInStates();
    ShowText(m_nameLabel, s.SignInName);
    ShowText(m_idLabel, s.SignInID);
    ShowText(m_passwordLabel, s.SignInPassword);
    ShowChecked(m_email, s.UseSendEmail != 0);
    ShowText(m_emailAddress, s.EmailAddress);
    // This runs last, after Record data is shown. The rule takes mutable settings, so a refresh
    // can change the document.
    ApplyResumeRule();
    m_lan->RefreshFromDocument();
    m_web->RefreshFromDocument();
    m_lms->RefreshFromDocument();
}

void CChildDlgManagement::ApplyResumeRule()
{
    // The call is qualified so it names the namespace function rather than this member of the same
    // name. It returns both the checked and the enabled state to show.
    const ResumeState resume = CorvManagementRules::ApplyResumeRule(Document().MutableSettings());
    ShowChecked(m_resume, resume.checked);
    m_resume->setEnabled(resume.enabled);
}

void CChildDlgManagement::ApplySignInStates()
{
    // SignInStates reads the settings without changing them. One flag enables the whole group, and
    // each label edit has its own flag.
    const SignInState states = SignInStates(Document().Settings());
    Enable({m_required, m_selfRegister, m_typeHeading, m_labelHeading, m_name, m_id, m_password}, states.fields);
    m_nameLabel->setEnabled(states.nameLabel);
    m_idLabel->setEnabled(states.idLabel);
    m_passwordLabel->setEnabled(states.passwordLabel);
    // The e-mail address edit follows UseSendEmail alone, whatever the sign-in settings are.
    m_emailAddress->setEnabled(Document().Settings().UseSendEmail != 0);
}

void CChildDlgManagement::CommitPendingEdits()
{
    // Only the Web and LMS tabs are asked to commit. The page's own edits are stored on every
    // textChanged, so they never have anything pending.
    m_web->CommitPendingEdits();
    m_lms->CommitPendingEdits();
}
