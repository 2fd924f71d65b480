#pragma once

#include "platform/richtext/HtmlNesting.h"

#include <QString>

// What the author is asked before the first change of an HTML text box that is not shown whole: why it is
// not, and how much the change would lose (the share and count of its text's characters, the table rows and
// pictures past a cut, the elements shown without their formatting, the sizes shown smaller, the tables and
// pictures shown in the flow rather than floating, the formats it cannot save).
namespace HtmlBoxQuestion {

QString Text(const HtmlNesting::Bounded &shown);

} // namespace HtmlBoxQuestion
