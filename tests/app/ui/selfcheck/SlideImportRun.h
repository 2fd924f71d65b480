#pragma once

class CCorvessaApp;

// A pictures import of a presentation in the corvessa_selfcheck program (corvessa as it starts, plus this run),
// for the tests that end the running program from outside: set CORVESSA_SELFCHECK_IMPORT to a presentation and,
// once start-up is done, the program imports it through the Import window as a linear course with each slide
// as a picture, answering its message boxes Yes (or OK). A Word document named there is imported as such. It writes "importing" to its standard output as the
// import starts and "imported N screens" when it has ended, and then goes on running.
namespace CorvSlideImportRun {

inline const char kVariable[] = "CORVESSA_SELFCHECK_IMPORT";
// Where set, names a file: the import starts once the file exists.
inline const char kWhenVariable[] = "CORVESSA_SELFCHECK_IMPORT_WHEN";

// Starts the run when the variable names a presentation; false when it does not.
bool ScheduleFromEnvironment(CCorvessaApp &app);

} // namespace CorvSlideImportRun
