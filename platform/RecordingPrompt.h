#pragma once

#include "platform/Prompt.h"

#include <QList>

#include <functional>

#include <optional>

// A prompt sink that records every text it is shown and answers questions from a script (then with the
// fallback answer). For tests, and for unattended runs that must report what they would have asked.
class CRecordingPrompt : public CPrompt
{
public:
    struct Entry {
        Kind kind;
        QString text;
        QString caption;
    };

    Answer Ask(Kind kind, const QString &text, const QString &caption) override;

    void Script(std::initializer_list<Answer> answers) { m_script.append(answers); }
    void SetFallback(Answer a) { m_fallback = a; }
    const QList<Entry> &Entries() const { return m_entries; }
    QStringList Texts() const;
    void Clear() { m_entries.clear(); m_script.clear(); }
    // Has watcher called with each entry as it is shown, before it is answered: a test looks at what else is
    // on screen at that moment.
    void WatchShown(std::function<void(const Entry &)> watcher) { m_watcher = std::move(watcher); }
    // Has every entry shown and answered by another prompt as well, once recorded and unless the script
    // answers it (a test asks the author through real message boxes); null: none.
    void AnswerThrough(CPrompt *other) { m_through = other; }

private:
    std::function<void(const Entry &)> m_watcher;
    CPrompt *m_through = nullptr;
    QList<Entry> m_entries;
    QList<Answer> m_script;
    // Unset: the safe answer of each kind ("no" to yes/no, "cancel" to the others).
    std::optional<Answer> m_fallback;
};
