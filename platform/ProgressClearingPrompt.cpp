#include "platform/ProgressClearingPrompt.h"

#include "platform/CorvContext.h"
#include "platform/Progress.h"

CPrompt::Answer CProgressClearingPrompt::Ask(Kind kind, const QString &text, const QString &caption)
{
    m_context.Progress().Hide();
    return m_inner.Ask(kind, text, caption);
}
