#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

// Ends the program on a signal to end it (SIGTERM, as a desktop logout or kill sends it; SIGHUP, as a closed
// terminal does): the handler only notes the signal, and the window thread, at its next look at its events
// (also while a dialog or a wait window runs its own loop), runs the given ending and then ends the process
// by that signal, returning to nothing that was under way. While one lives, these signals no longer end the
// program on the spot; the one before it is put back when it goes. One at a time.
class CEndOnSignal
{
public:
    // ending: what the program does as it ends this way, on the window thread; it asks nothing and saves
    // nothing.
    explicit CEndOnSignal(std::function<void()> ending);
    ~CEndOnSignal();
    CEndOnSignal(const CEndOnSignal &) = delete;
    CEndOnSignal &operator=(const CEndOnSignal &) = delete;

    // Whether the handlers are in place (a pipe could be made and the signals taken).
    bool Active() const { return m_active; }

private:
    [[noreturn]] void End(int signal);

    std::function<void()> m_ending;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_active = false;
};
