#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

// Ends the program on a signal to end it (SIGTERM, as a desktop logout or kill sends it; SIGHUP, as a closed
// terminal does; SIGINT, as Ctrl+C in the terminal does): the handler only notes the signal, and the window
// thread, at its next look at its events (also while a dialog or a wait window runs its own loop), runs the given
// ending and then ends the process by that signal, returning to nothing that was under way. While one lives, these
// signals no longer end the program on the spot; the one before it is put back when it goes. One at a time.
//
// Work that must not be cut short (a save, a publish) holds the ending off: the signal then waits until the
// work is done, and the program ends as the work's Hold goes, having finished it.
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

    // While one lives (on the window thread), a signal to end that comes waits: the work goes on, its
    // progress window with it, and the program ends as the outermost Hold goes. A question or message the
    // work would put to the author meanwhile is put to nobody: the program ends there (see Asking), as the
    // author is leaving. Holds nest; with no CEndOnSignal living they do nothing.
    class Hold
    {
    public:
        Hold();
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
    };

    // While one lives, the program waits for the author (a message box, a file dialog): a signal to end that
    // is waiting for a Hold ends the program now, and one that comes meanwhile ends it at once, Hold or not.
    // What the work wrote before stays written.
    class Asking
    {
    public:
        Asking();
        ~Asking();
        Asking(const Asking &) = delete;
        Asking &operator=(const Asking &) = delete;
    };

    // The signal waiting for a Hold to go; 0 when none waits.
    static int Waiting();

private:
    [[noreturn]] void End(int signal);
    // Ends the program by the waiting signal, if one waits and nothing holds it off.
    static void EndIfDue();

    std::function<void()> m_ending;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_active = false;
};
