/*
 * Tracks each thread's current store in a thread-local pointer: Scope owns and installs one, while
 * Borrow installs another thread's store and then restores the previous one.
 */
#include "publish/WrittenFiles.h"

namespace CorvWrittenFiles {

namespace {

thread_local Store *t_store = nullptr;

} // namespace

Store *Current() { return t_store; }

Scope::Scope(bool keep)
{
    // An inner scope stays inactive, so its destructor leaves the outer store current.
    if (keep && !t_store) {
        m_store.emplace();
        t_store = &*m_store;
        m_active = true;
    }
}

Scope::~Scope()
{
    if (m_active)
        t_store = nullptr;
}

Borrow::Borrow(Store *store) : m_previous(t_store) { t_store = store; }

Borrow::~Borrow() { t_store = m_previous; }

} // namespace CorvWrittenFiles
