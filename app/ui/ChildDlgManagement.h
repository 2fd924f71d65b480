/*
 * Declares the Management settings page. It overrides the base page's reset, refresh and commit
 * hooks. It also exposes its checkboxes, label edits, the sheet and the sheet's tabs through const
 * getters. The section labels and headings stay private.
 */
#pragma once

#include "app/ui/PropertySheetManagement.h"
#include "app/ui/SettingsPage.h"

#include <cstdint>

// A forward declaration is enough here, because the header uses CCourseSettings only in the type
// of the pointer-to-member parameter.
class CCourseSettings;

class CPropPageManagementLAN;
class CPropPageManagementLMS;
class CPropPageManagementWeb;
class QCheckBox;
class QLabel;
class QLineEdit;

// The Management page of the Settings window: what a published course records about its learners (results,
// resuming, sign-in with its fields and labels, self-registration, e-mailed notifications) and, below, the
// management sheet with the LAN database, web database and LMS tabs.
class CChildDlgManagement : public CSettingsPage
{
    Q_OBJECT
public:
    explicit CChildDlgManagement(CCorvessaDoc &document, QWidget *parent = nullptr);

    void ResetToDefaults() override;
    void RefreshFromDocument() override;
    void CommitPendingEdits() override;

    // The returned widgets are children of this page, so callers must not delete them.
    CPropertySheetManagement *Sheet() const { return m_sheet; }
    CPropPageManagementLAN *LanPage() const { return m_lan; }
    CPropPageManagementWeb *WebPage() const { return m_web; }
    CPropPageManagementLMS *LmsPage() const { return m_lms; }
    QCheckBox *RecordDataCheck() const { return m_recordData; }
    QCheckBox *ResumeCheck() const { return m_resume; }
    QCheckBox *SignInCheck() const { return m_signIn; }
    QCheckBox *SelfRegisterCheck() const { return m_selfRegister; }
    QCheckBox *NameCheck() const { return m_name; }
    QCheckBox *IdCheck() const { return m_id; }
    QCheckBox *PasswordCheck() const { return m_password; }
    QLineEdit *NameLabelEdit() const { return m_nameLabel; }
    QLineEdit *IdLabelEdit() const { return m_idLabel; }
    QLineEdit *PasswordLabelEdit() const { return m_passwordLabel; }
    QCheckBox *EmailCheck() const { return m_email; }
    QLineEdit *EmailEdit() const { return m_emailAddress; }

private:
    void BuildControls();
    // Shows the resume box's checked and enabled state, using a rule that can also rewrite the
    // settings.
    void ApplyResumeRule();
    void ApplySignInStates();
    // setting names an int32_t field of CCourseSettings. The field gets Flag(on), the document is
    // marked modified, and the enabled states are recomputed.
    void OnFlagClicked(int32_t CCourseSettings::*setting, bool on);

    // Every control pointer stays null until the constructor's BuildControls call fills it in.
    QCheckBox *m_recordData = nullptr;
    QCheckBox *m_resume = nullptr;
    QCheckBox *m_signIn = nullptr;
    QCheckBox *m_selfRegister = nullptr;
    QLabel *m_required = nullptr;
    QLabel *m_typeHeading = nullptr;
    QLabel *m_labelHeading = nullptr;
    QCheckBox *m_name = nullptr;
    QCheckBox *m_id = nullptr;
    QCheckBox *m_password = nullptr;
    QLineEdit *m_nameLabel = nullptr;
    QLineEdit *m_idLabel = nullptr;
    QLineEdit *m_passwordLabel = nullptr;
    QCheckBox *m_email = nullptr;
    QLineEdit *m_emailAddress = nullptr;
    CPropertySheetManagement *m_sheet = nullptr;
    // These three are taken from m_sheet, which owns the tab pages.
    CPropPageManagementLAN *m_lan = nullptr;
    CPropPageManagementWeb *m_web = nullptr;
    CPropPageManagementLMS *m_lms = nullptr;
};
