/*
 * Edits a true/false question: instruction and statement boxes, two option lines each with a radio
 * button marking the right answer, and two feedback boxes. ShowValues fills the controls from
 * values. accept reads them into a copy that replaces values and closes the dialog only when Check
 * passes. The two radio buttons sit in one exclusive QButtonGroup, so the author can tick at most
 * one.
 */
#include "dialogs/ui/DlgQuestionTrueFalse.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CDlgQuestionTrueFalse::CDlgQuestionTrueFalse(QWidget *parent) : CValueDialog(parent)
{
    setObjectName(QStringLiteral("DlgQuestionTrueFalse"));
    setWindowTitle(QStringLiteral("True false question"));
    auto *layout = new QVBoxLayout(this);
    m_instruction = MultiLine(QStringLiteral("Instruction"), QStringLiteral("Instruction to student"), 2);
    m_statement = MultiLine(QStringLiteral("Statement"), QStringLiteral("Statement text"), 4);
    // Both text boxes are registered with SetFocusControl under the keys CTrueFalseValues gives
    // them.
    SetFocusControl(CTrueFalseValues::kInstructionBox, m_instruction);
    SetFocusControl(CTrueFalseValues::kStatementBox, m_statement);
    layout->addWidget(Label(QStringLiteral("Instruction to student"), m_instruction));
    layout->addWidget(m_instruction);
    layout->addWidget(Label(QStringLiteral("Statement text"), m_statement));
    layout->addWidget(m_statement);
    m_optionA = OptionLine(0);
    m_optionB = OptionLine(1);
    m_correctA = new QRadioButton(this);
    m_correctB = new QRadioButton(this);
    m_pair = new QButtonGroup(this);
    m_pair->addButton(m_correctA);
    m_pair->addButton(m_correctB);
    layout->addLayout(OptionRows({m_optionA, m_optionB}, {m_correctA, m_correctB}));
    AddFeedbackBoxes(layout, m_correctFeedback, m_wrongFeedback);
    layout->addWidget(OkCancel());
    resize(620, 0);
}

void CDlgQuestionTrueFalse::ShowValues()
{
    m_instruction->setPlainText(values.instruction);
    m_statement->setPlainText(values.statement);
    m_optionA->setText(values.optionA);
    m_optionB->setText(values.optionB);
    // Both may come unmarked from the caller; the group then holds neither until the author clicks one.
    m_pair->setExclusive(false);
    m_correctA->setChecked(values.optionACorrect != 0);
    // When both flags are set, A wins: B is ticked only when A is not. For example, A=1 and B=1
    // shows only A.
    m_correctB->setChecked(values.optionACorrect == 0 && values.optionBCorrect != 0);
    m_pair->setExclusive(true);
    m_correctFeedback->setPlainText(values.correctFeedback);
    m_wrongFeedback->setPlainText(values.wrongFeedback);
}

void CDlgQuestionTrueFalse::accept()
{
    CTrueFalseValues read = values;
    read.instruction = m_instruction->toPlainText();
    read.statement = m_statement->toPlainText();
    read.optionA = m_optionA->text();
    read.optionB = m_optionB->text();
    // Each radio button becomes 1 or 0. With neither clicked, both are stored as 0, and Check
    // decides whether that is allowed.
    read.optionACorrect = m_correctA->isChecked() ? 1 : 0;
    read.optionBCorrect = m_correctB->isChecked() ? 1 : 0;
    read.correctFeedback = m_correctFeedback->toPlainText();
    read.wrongFeedback = m_wrongFeedback->toPlainText();
    if (!Passed(read.Check()))
        return;
    values = read;
    CValueDialog::accept();
}
