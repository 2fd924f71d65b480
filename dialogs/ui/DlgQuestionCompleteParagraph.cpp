/*
 * Sets up the blank-question dialog for completing a paragraph, with its preset values and no
 * extra note.
 */
#include "dialogs/ui/DlgQuestionCompleteParagraph.h"

CDlgQuestionCompleteParagraph::CDlgQuestionCompleteParagraph(QWidget *parent)
    : CDlgBlankQuestion(QStringLiteral("Complete the paragraph"), QStringLiteral("DlgQuestionCompleteParagraph"),
                        CBlankQuestionValues::CompleteParagraph(), QString(), parent)
{
}
