#pragma once

#include <QString>

// Temporary folders whose files stay in use for as long as the program runs: the pictures of a slide import,
// which its screens show until the project is saved (a save copies every picture into the project's own
// folder). Each is made under the temporary folder and removed when the program ends: by RemoveAll, which
// the application calls as it ends, and otherwise as the program's static objects go.
class CSessionFolders
{
public:
    // A new folder under the temporary folder, named from the template (its last characters "XXXXXX");
    // empty when none can be made.
    static QString Make(const QString &nameTemplate);
    // Removes one folder made here, with all it holds (a run that left nothing of use).
    static void Remove(const QString &path);
    // Removes every folder made so far, with all it holds.
    static void RemoveAll();
    // The folders made and not yet removed.
    static int Count();
};
