/*
 * Records each message and lets the watcher see it before it is answered. A pass-through prompt
 * takes every notice, and any question the script no longer covers. Otherwise a question gets the
 * script's next answer, then the fallback, then the safe default.
 */
#include "platform/RecordingPrompt.h"

CPrompt::Answer CRecordingPrompt::Ask(Kind kind, const QString &text, const QString &caption)
{
    m_entries.append({kind, text, caption});
    if (m_watcher)
        m_watcher(m_entries.back());
    const bool question = kind != information && kind != warning && kind != error;
    if (m_through && (!question || m_script.isEmpty()))
        return m_through->Ask(kind, text, caption);
    if (!question)
        return ok;
    if (!m_script.isEmpty())
        return m_script.takeFirst();
    if (m_fallback)
        return *m_fallback;
    return kind == yesNo || kind == yesNoWarning || kind == yesNoKeep ? no : cancel;
}

QStringList CRecordingPrompt::Texts() const
{
    QStringList out;
    for (const Entry &e : m_entries)
        out.append(e.text);
    return out;
}
