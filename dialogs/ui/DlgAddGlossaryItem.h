#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

// "Add new glossary item": the term of a new glossary screen, preset with the text being linked, and its
// description. The caller runs the dialog and, after OK with a term that is not blank, reads both.
class CDlgAddGlossaryItem : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgAddGlossaryItem(const QString &term, QWidget *parent = nullptr);

    // The term without its surrounding blanks; "" when none was given.
    QString Term() const;
    QString Description() const;

    QLineEdit *TermEdit() const { return m_term; }
    QPlainTextEdit *DescriptionEdit() const { return m_description; }

private:
    QLineEdit *m_term;
    QPlainTextEdit *m_description;
};
