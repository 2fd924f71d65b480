#pragma once

#include <QString>

// Temporary folders whose files stay in use for as long as the program runs: the pictures of a slide import,
// which its screens show until the project is saved (a save copies every picture into the project's own
// folder), and those its users remove themselves once done, but which must not outlive the program (a
// conversion's copy of the author's document). Each is made under the temporary folder and removed when the
// program ends: by RemoveAll, which the application calls as it ends (on Exit, and on a signal to end), and
// otherwise as the program's static objects go. A folder's name carries the number of the process that made
// it, so that a later run removes what a run that could not end in order (killed, crashed) left behind.
class CSessionFolders
{
public:
    // The name the folders of slide pictures start with.
    static constexpr const char *kSlides = "corvessa-slides-";

    // The name a temporary folder of this process takes: the prefix, this process's number, "-" and six
    // characters that QTemporaryDir makes random ("corvessa-slides-4242-XXXXXX").
    static QString NameTemplate(const QString &prefix);
    // A new folder under the temporary folder, named by NameTemplate ("corvessa-slides-4242-a1B2c3"); empty
    // when none can be made.
    static QString Make(const QString &prefix);
    // Removes one folder made here, with all it holds (a run that left nothing of use).
    static void Remove(const QString &path);
    // Removes every folder made so far, with all it holds.
    static void RemoveAll();
    // The folders made and not yet removed.
    static int Count();
    // Removes, with all they hold, the folders named by NameTemplate with the prefix that a process which no
    // longer runs made: folders of this user directly in the temporary folder, never through a link, never
    // one whose process still runs (nor this process's own). The number removed.
    static int RemoveLeftByEndedRuns(const QString &prefix);
};
