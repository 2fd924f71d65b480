#pragma once

#include <QDeadlineTimer>

#include <functional>

// A clock in milliseconds that only moves forward. What measures time against one takes it as a SteadyClock,
// so that a test can set the time; SteadyMs is the one the program runs on.
using SteadyClock = std::function<qint64()>;

inline qint64 SteadyMs()
{
    return QDeadlineTimer::current().deadline();
}
