/*
 * Builds a small form: a one-line term preset with the text passed in, and a multi-line
 * description preset with a placeholder. OK and Cancel map straight to accept and reject. After OK
 * the caller reads Term and Description.
 */
#include "dialogs/ui/DlgAddGlossaryItem.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

CDlgAddGlossaryItem::CDlgAddGlossaryItem(const QString &term, QWidget *parent)
    : QDialog(parent), m_term(new QLineEdit(term, this)), m_description(new QPlainTextEdit(this))
{
    setWindowTitle(tr("Add new glossary item"));
    // The description starts as a placeholder the author writes over.
    m_description->setPlainText(tr("Replace with description"));
    auto *form = new QFormLayout(this);
    m_term->setAccessibleName(tr("Item"));
    m_description->setAccessibleName(tr("Item description"));
    form->addRow(tr("&Item"), m_term);
    form->addRow(tr("Item &description"), m_description);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// A term of blanks alone comes back as "", which the add-link dialog treats as no term given.
// Description is returned untrimmed, placeholder included if it was left untouched.
QString CDlgAddGlossaryItem::Term() const { return m_term->text().trimmed(); }

QString CDlgAddGlossaryItem::Description() const { return m_description->toPlainText(); }
