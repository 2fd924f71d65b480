#include "app/ui/DlgProgress.h"

#include <QApplication>
#include <QPushButton>

CDlgProgress::CDlgProgress(QWidget *parent) : m_parent(parent) {}

CDlgProgress::~CDlgProgress() { delete m_dialog.data(); }

QProgressDialog &CDlgProgress::Dialog()
{
    if (!m_dialog) {
        m_dialog = new QProgressDialog(m_parent);
        m_dialog->setWindowTitle(QStringLiteral("Corvessa"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(0);
        // Only a click on Cancel, or Escape, stops the work: the button is no default one and takes no focus,
        // so an Enter or a space meant for the window before (the import dialog's OK) never reaches it.
        auto *cancel = new QPushButton(QStringLiteral("Cancel"), m_dialog);
        cancel->setObjectName(QStringLiteral("ProgressCancel"));
        cancel->setAccessibleName(QStringLiteral("Cancel"));
        cancel->setAutoDefault(false);
        cancel->setDefault(false);
        cancel->setFocusPolicy(Qt::NoFocus);
        m_dialog->setCancelButton(cancel);
        // Escape rejects the window, which would only hide it until the next update: it stops the work.
        QObject::connect(m_dialog, &QDialog::rejected, m_dialog, &QProgressDialog::cancel);
    }
    if (!m_dialog->isVisible())
        m_dialog->show();
    return *m_dialog;
}

void CDlgProgress::Pump() { QApplication::processEvents(); }

void CDlgProgress::SetText(const QString &text)
{
    Dialog().setLabelText(text);
    Pump();
}

void CDlgProgress::SetRange(int lower, int upper)
{
    Dialog().setRange(lower, upper);
    m_dialog->setValue(lower);
    Pump();
}

void CDlgProgress::SetPos(int pos)
{
    Dialog().setValue(pos);
    Pump();
}

void CDlgProgress::StepIt()
{
    QProgressDialog &dialog = Dialog();
    dialog.setValue(std::min(dialog.value() + 1, dialog.maximum()));
    Pump();
}

bool CDlgProgress::IsCancelled() const { return m_cancelled || (m_dialog && m_dialog->wasCanceled()); }

void CDlgProgress::Finish()
{
    m_cancelled = false;
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->reset();
    }
}

// Hidden, not reset: a press of Cancel still stops the work, and its next update shows the window again.
void CDlgProgress::Hide()
{
    if (m_dialog && m_dialog->isVisible())
        m_dialog->hide();
}

bool CDlgProgress::IsShown() const { return m_dialog && m_dialog->isVisible(); }

void CDlgProgress::BeginCommand() { ++m_depth; }

// Hiding resets the window, which also forgets a press of Cancel.
void CDlgProgress::EndCommand()
{
    if (--m_depth == 0)
        Finish();
}

CDlgProgress::Scope::Scope(CDlgProgress *progress) : m_progress(progress)
{
    if (m_progress)
        m_progress->BeginCommand();
}

CDlgProgress::Scope::~Scope()
{
    if (m_progress)
        m_progress->EndCommand();
}
