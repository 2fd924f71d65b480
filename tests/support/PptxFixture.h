#pragma once

#include "support/ZipFixture.h"

#include <QString>

#include <initializer_list>

// A presentation written by the test from another one: the same parts, with the slides numbered (from 1, as
// in ppt/slides/slide<n>.xml) hidden from the slide show.
inline bool WriteWithHiddenSlides(const QString &source, const QString &target, std::initializer_list<int> hidden)
{
    auto entries = ReadZip(source);
    if (entries.empty())
        return false;
    int marked = 0;
    for (auto &[name, bytes] : entries)
        for (const int n : hidden)
            if (name == QStringLiteral("ppt/slides/slide%1.xml").arg(n) && bytes.contains("<p:sld ")) {
                bytes.replace("<p:sld ", "<p:sld show=\"0\" ");
                ++marked;
            }
    return marked == int(hidden.size()) && WriteZip(target, entries);
}
