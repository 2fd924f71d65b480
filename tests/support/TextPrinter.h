#pragma once

#include <QString>

#include <ostream>

// Failures show texts as text, not as code units. One definition for every test program: two headers of one
// program each defining it would be two definitions of one inline function.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
