/*
 * Sets up the blank-question dialog for filling blanks, with its preset values and a note that
 * several correct words are separated with semicolons.
 */
#include "dialogs/ui/DlgQuestionFillBlanks.h"

CDlgQuestionFillBlanks::CDlgQuestionFillBlanks(QWidget *parent)
    : CDlgBlankQuestion(QStringLiteral("Fill in the blanks"), QStringLiteral("DlgQuestionFillBlanks"),
                        CBlankQuestionValues::FillBlanks(),
                        QStringLiteral("In an option, if there is more than one correct word, separate them "
                                       "with semi-colons."),
                        parent)
{
}
