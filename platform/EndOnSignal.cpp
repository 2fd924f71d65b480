#include "platform/EndOnSignal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe from the handler to the window thread; -1 while no CEndOnSignal lives.
volatile sig_atomic_t g_writeEnd = -1;
int g_readEnd = -1;
struct sigaction g_before[std::size(kSignals)];
bool g_taken[std::size(kSignals)];

// Window thread only: the one that lives and took the signals, the Holds and Askings under way, and the signal
// that waits for the Holds to go (0: none).
CEndOnSignal *g_living = nullptr;
int g_holds = 0;
int g_asking = 0;
int g_waiting = 0;

// Only what may be called in a handler: the signal's number down the pipe, errno left as it was. A full pipe
// already holds a signal to end.
void NoteSignal(int signal)
{
    const int saved = errno;
    const int fd = g_writeEnd;
    if (fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signal);
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    }
    errno = saved;
}

} // namespace

CEndOnSignal::CEndOnSignal(std::function<void()> ending) : m_ending(std::move(ending))
{
    if (g_writeEnd >= 0)
        return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_readEnd = ends[0];
    g_writeEnd = ends[1];
    m_notifier = std::make_unique<QSocketNotifier>(g_readEnd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] {
        unsigned char number = 0;
        if (::read(g_readEnd, &number, 1) != 1)
            return;
        // Work under way that must not be cut short: it ends the program as it finishes.
        if (g_holds > 0 && g_asking == 0) {
            if (g_waiting == 0)
                g_waiting = number;
            return;
        }
        End(number);
    });
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        // A signal the program was started to ignore (nohup) stays ignored.
        g_taken[i] = ::sigaction(kSignals[i], nullptr, &g_before[i]) == 0 && g_before[i].sa_handler != SIG_IGN
                     && ::sigaction(kSignals[i], &action, nullptr) == 0;
    }
    m_active = true;
    g_living = this;
}

CEndOnSignal::~CEndOnSignal()
{
    if (!m_active)
        return;
    g_living = nullptr;
    g_waiting = 0;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        if (g_taken[i])
            ::sigaction(kSignals[i], &g_before[i], nullptr);
    m_notifier.reset();
    const int writeEnd = g_writeEnd;
    g_writeEnd = -1;
    ::close(writeEnd);
    ::close(g_readEnd);
    g_readEnd = -1;
}

void CEndOnSignal::End(int signal)
{
    // A second signal meanwhile is only noted in the pipe, which nobody reads again.
    if (m_ending)
        m_ending();
    std::fflush(nullptr);
    // The process ends by the signal, as it would have without this, so that whoever sent it sees it so.
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

void CEndOnSignal::EndIfDue()
{
    if (g_living && g_waiting != 0 && (g_holds == 0 || g_asking > 0))
        g_living->End(g_waiting);
}

int CEndOnSignal::Waiting()
{
    return g_waiting;
}

CEndOnSignal::Hold::Hold()
{
    ++g_holds;
}

CEndOnSignal::Hold::~Hold()
{
    --g_holds;
    EndIfDue();
}

CEndOnSignal::Asking::Asking()
{
    ++g_asking;
    EndIfDue();
}

CEndOnSignal::Asking::~Asking()
{
    --g_asking;
}
