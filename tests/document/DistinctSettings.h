#pragma once

#include "document/CourseSettings.h"

// Every course setting set to a value unlike its built-in default, so a field a store leaves out or
// misplaces comes back different. Numbers are unique to their setting. With uniqueFlags a flag takes bit
// flagBit of its setting's number (a store writes flags as 0 or 1 only): one pass for each of the
// FlagBitPasses() bits tells every flag from every other. Otherwise flags are the opposite of their
// default, as stores that keep flags as "TRUE" and "FALSE" need.
void MakeDistinctive(CCourseSettings &s, int64_t now, const QString &programFolder, bool uniqueFlags,
                     int flagBit = 0);
// The bits that number every setting of the table.
int FlagBitPasses();
