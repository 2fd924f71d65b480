#pragma once

#include <sys/types.h>

// Ends a program's helpers when the program ends, however it ends (killed outright included). A helper asked to
// end when its starter dies (EndWithParent) ends only as well as it is written to: LibreOffice's launcher, asked
// just as it has started the office, may hang for good. So a small keeping process, made when the program
// starts, holds the process groups the helpers run in, and learns of the program's end from a socket, which the
// system closes whatever way the program ends: it then asks each group still held to end, and kills what has
// not ended after a short grace. The keeper goes by the name "corvessa-keeper". A keeper that is gone (killed
// outright) leaves the program running as it was: its helpers then end as they are asked to.
namespace CorvSystem::HelperKeeper {

// Makes the keeping process; false when it cannot be made (the helpers then end as they are asked to). To be
// called once, first thing in main: the keeping process is a copy of the program as it is then, one thread and
// little memory. Without it Keep and Release do nothing. argv: main's, whose room the keeper's command line
// takes (the program's own stays as it is); without it, only the keeper's name in the process lists changes.
bool Start(char **argv = nullptr);

// The helper's process group runs now / has ended (its number may then be another's). Only calls a signal
// handler may make; from any thread.
void Keep(pid_t group);
void Release(pid_t group);

} // namespace CorvSystem::HelperKeeper
