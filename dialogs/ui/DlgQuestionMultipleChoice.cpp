/*
 * Edits a multiple-choice question: a stem box, one option line with a "correct" tick box per
 * option, a single-answer switch and two feedback boxes. ShowValues copies the `values` member
 * into these controls. accept reads the controls into a copy, and that copy replaces `values` only
 * when its Check passes.
 */
#include "dialogs/ui/DlgQuestionMultipleChoice.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

CDlgQuestionMultipleChoice::CDlgQuestionMultipleChoice(QWidget *parent) : CValueDialog(parent)
{
    setObjectName(QStringLiteral("DlgQuestionMultipleChoice"));
    setWindowTitle(QStringLiteral("Multiple choice question"));
    auto *layout = new QVBoxLayout(this);
    const QString stemLabel = QStringLiteral("Question text (including student instruction)");
    m_stem = MultiLine(QStringLiteral("QuestionText"), stemLabel, 4);
    SetFocusControl(CMultipleChoiceValues::kStemBox, m_stem);
    layout->addWidget(Label(stemLabel, m_stem));
    layout->addWidget(m_stem);
    // Option line i and tick box i share an index, so ShowValues and accept always move an
    // option's text and its correct flag together. Every slot up to kOptions gets both.
    for (int i = 0; i < CMultipleChoiceValues::kOptions; ++i) {
        m_options[size_t(i)] = OptionLine(i);
        m_correct[size_t(i)] = new QCheckBox(this);
    }
    layout->addLayout(OptionRows({m_options.begin(), m_options.end()}, {m_correct.begin(), m_correct.end()}));
    m_single = new QCheckBox(
        QStringLiteral("For questions with only one correct answer, options behave like radio buttons"), this);
    m_single->setObjectName(QStringLiteral("SingleAnswer"));
    layout->addWidget(m_single);
    AddFeedbackBoxes(layout, m_correctFeedback, m_wrongFeedback);
    layout->addWidget(OkCancel());
    resize(620, 0);
}

void CDlgQuestionMultipleChoice::ShowValues()
{
    m_stem->setPlainText(values.stem);
    for (int i = 0; i < CMultipleChoiceValues::kOptions; ++i) {
        m_options[size_t(i)]->setText(values.options[size_t(i)]);
        m_correct[size_t(i)]->setChecked(values.correct[size_t(i)] != 0);
    }
    m_single->setChecked(values.singleAnswer != 0);
    m_correctFeedback->setPlainText(values.correctFeedback);
    m_wrongFeedback->setPlainText(values.wrongFeedback);
}

void CDlgQuestionMultipleChoice::accept()
{
    // Starting from a copy of values keeps any field that has no control here. Each tick box is
    // stored as 1 or 0.
    CMultipleChoiceValues read = values;
    read.stem = m_stem->toPlainText();
    for (int i = 0; i < CMultipleChoiceValues::kOptions; ++i) {
        read.options[size_t(i)] = m_options[size_t(i)]->text();
        read.correct[size_t(i)] = m_correct[size_t(i)]->isChecked() ? 1 : 0;
    }
    read.singleAnswer = m_single->isChecked() ? 1 : 0;
    read.correctFeedback = m_correctFeedback->toPlainText();
    read.wrongFeedback = m_wrongFeedback->toPlainText();
    // When Check fails, the dialog stays open with the author's edits, and values keeps what it
    // held before OK.
    if (!Passed(read.Check()))
        return;
    values = read;
    CValueDialog::accept();
}
