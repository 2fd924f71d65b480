#pragma once

#include <QString>

class CCorvessaDoc;
class CCorvPage;

// What views learn from the document. The Import, Edit and Publish windows and the Settings window register
// themselves; headless use (tests, the publisher, the importers) registers none.
class CDocumentObserver
{
public:
    virtual ~CDocumentObserver() = default;
    // The document's content changed as a whole (new project, project opened): rebuild from it.
    virtual void OnUpdate(CCorvessaDoc & /*document*/) {}
    // Screens are about to be deleted: the one given, or every screen of the document when it is null (a
    // project is read over them, a new project is made, a list is cleared). A view lets go of every pointer
    // to them now, while they still exist, so that nothing it draws, selects or asks for later (a paint
    // while a progress window runs the event loop, a redraw for a new background) reaches a deleted
    // screen; it shows the document again at the OnUpdate that follows.
    virtual void AboutToDeleteScreens(CCorvessaDoc & /*document*/, const CCorvPage * /*screen*/) {}
    // A project was just read: forget any component selected on the canvas.
    virtual void OnDocumentOpened(CCorvessaDoc & /*document*/) {}
    // Put what the author typed into a control and has not left yet into the document: it is about to be
    // written, or the author about to be asked whether it holds changes to save (Exit, New, Open).
    virtual void TakeInPendingEdits(CCorvessaDoc & /*document*/) {}
    // A new project was made, before the views are updated: the Import window starts its tables afresh, the
    // Edit window lets go of its current screen, the Internationalisation page takes the profile path.
    virtual void OnNewProject(CCorvessaDoc & /*document*/) {}
    // The Open command opened a project: the Import window keeps its topic table's names fixed.
    virtual void AfterOpenCommand(CCorvessaDoc & /*document*/) {}
    // The document became modified, or unmodified: the main window's title shows which.
    virtual void OnModifiedChanged(CCorvessaDoc & /*document*/) {}
    // A glossary item for the Edit window to add; true when a view took it.
    virtual bool AddGlossaryItem(CCorvessaDoc & /*document*/, const QString & /*term*/,
                                 const QString & /*definition*/)
    {
        return false;
    }
};
