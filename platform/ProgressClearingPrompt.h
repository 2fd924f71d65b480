#pragma once

#include "platform/Prompt.h"

class CCorvContext;

// The prompt of the program's windows: before any message box comes up, the progress window of the work
// running goes (the work's next update brings it back), so that no message, and above all none that closes
// a publish, a save or an opening, stands in front of a progress window. Every message then goes to the
// prompt it wraps. A message is a wait for the author: a signal to end that a save or a publish held off ends
// the program there (CEndOnSignal::Asking).
class CProgressClearingPrompt : public CPrompt
{
public:
    // The progress is the context's at the time of each message: the window may be made after the prompt.
    CProgressClearingPrompt(CPrompt &inner, const CCorvContext &context) : m_inner(inner), m_context(context) {}

    Answer Ask(Kind kind, const QString &text, const QString &caption) override;

private:
    CPrompt &m_inner;
    const CCorvContext &m_context;
};
