#include "platform/ProgressClearingPrompt.h"

#include "platform/CorvContext.h"
#include "platform/EndOnSignal.h"
#include "platform/Progress.h"

CPrompt::Answer CProgressClearingPrompt::Ask(Kind kind, const QString &text, const QString &caption)
{
    // The author is leaving where a signal to end waits for a save or a publish to finish: the work has done
    // what it could without them, and the program ends here rather than wait for an answer.
    const CEndOnSignal::Asking asking;
    m_context.Progress().Hide();
    return m_inner.Ask(kind, text, caption);
}
