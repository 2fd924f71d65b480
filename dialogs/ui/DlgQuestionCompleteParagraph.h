#pragma once

#include "dialogs/ui/DlgBlankQuestion.h"

// "Complete the paragraph": the learner drags the given words into the gaps of the paragraph.
class CDlgQuestionCompleteParagraph : public CDlgBlankQuestion
{
    Q_OBJECT
public:
    explicit CDlgQuestionCompleteParagraph(QWidget *parent = nullptr);
};
