#pragma once

class CCorvessaApp;

// A save in the corvessa_selfcheck program (corvessa as it starts, plus this run), for the tests that end the
// running program from outside while it saves: set CORVESSA_SELFCHECK_SAVE to a project and, once start-up is
// done, the program opens it, renames its first screen to kChangedTitle and saves it, by Ctrl+S or (with
// CORVESSA_SELFCHECK_SAVE_BY=publish) by publishing it standalone, answering its message boxes Yes (or OK).
// Once the progress window shows a screen being saved, the run writes "saving" to its standard output and
// keeps the window's events going, the save waiting, until the file CORVESSA_SELFCHECK_SIGNALLED names exists
// (the test has sent its signal by then) and the program has taken the signal in: it writes then "the signal
// waits for the work" and lets the save go on (without that variable, the save goes on at once). It writes
// "the command returned" when it has. Where the save asks for a name (a read-only project), the run writes
// "asked for a name" as the file dialog shows, and leaves it open.
namespace CorvSaveRun {

inline const char kVariable[] = "CORVESSA_SELFCHECK_SAVE";
inline const char kChangedTitle[] = "Renamed before the signal";

// Starts the run when the variable names a project; false when it does not.
bool ScheduleFromEnvironment(CCorvessaApp &app);

} // namespace CorvSaveRun
