#pragma once

#include "dialogs/ui/DlgBlankQuestion.h"

// "Fill in the blanks": the learner types the missing words; a word box may list several accepted words.
class CDlgQuestionFillBlanks : public CDlgBlankQuestion
{
    Q_OBJECT
public:
    explicit CDlgQuestionFillBlanks(QWidget *parent = nullptr);
};
