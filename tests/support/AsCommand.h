#pragma once

#include "document/ContentLibrary.h"
#include "document/CorvessaDoc.h"
#include "document/ProjectFile.h"
#include "document/SingleScreenArchive.h"
#include "platform/Archive.h"
#include "platform/Notices.h"
#include "platform/Prompt.h"

// The document's file operations as the commands run them: whatever an operation has to tell the author is
// shown on the document's prompt (the test's recording one), in order, before the result comes back. Tests
// that check those texts on the prompt see them exactly where the author would.
namespace AsCommand {

inline CStatus Open(CCorvessaDoc &doc, const QString &path)
{
    CNotices notices;
    const CStatus opened = CProjectFile::Open(doc, path, notices);
    doc.GetContext().Prompt().Tell(notices);
    return opened;
}

inline CStatus Save(CCorvessaDoc &doc, const QString &path)
{
    CNotices notices;
    const CStatus saved = CProjectFile::Save(doc, path, notices);
    doc.GetContext().Prompt().Tell(notices);
    return saved;
}

inline void Serialize(CCorvessaDoc &doc, CArchive &ar)
{
    CNotices notices;
    CProjectFile::Serialize(doc, ar, notices);
    doc.GetContext().Prompt().Tell(notices);
}

inline CStatus SaveScreenArchive(CCorvessaDoc &doc, const QString &path, CCorvPage *screen,
                                 CSingleScreenArchive::FolderUse folder = CSingleScreenArchive::sharedFolder)
{
    CNotices notices;
    const CStatus saved = CSingleScreenArchive::SaveScreenArchive(doc, path, screen, notices, folder);
    doc.GetContext().Prompt().Tell(notices);
    return saved;
}

inline CResult<CCorvPage *> LoadScreenArchive(CCorvessaDoc &doc, const QString &path, CCorvPage *after)
{
    CNotices notices;
    CResult<CCorvPage *> loaded = CSingleScreenArchive::LoadScreenArchive(doc, path, after, notices);
    doc.GetContext().Prompt().Tell(notices);
    return loaded;
}

} // namespace AsCommand
