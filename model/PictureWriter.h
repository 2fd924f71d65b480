#pragma once

#include "model/PictureSaveSession.h"

class CArchive;

// A component kind that writes pictures into the media folder when its record is stored (images and topic
// buttons). Through the session the pictures of one save share their numbering; the
// names they take are claimed on the archive, with every other file the store copies (CArchive::NameClaims).
class CPictureWriter
{
public:
    // Stores the component's record (type code and bounds included) and writes its pictures.
    virtual void StoreRecord(CArchive &ar, CPictureSaveSession &session) = 0;

    // Stores the record with a session of its own (a component saved alone, for a preview or a test): the
    // numbering starts at 0.
    void StoreOnItsOwn(CArchive &ar, int publishImagesAtStandardResolution = 0)
    {
        CPictureSaveSession session;
        session.SetPublishImagesAtStandardResolution(publishImagesAtStandardResolution);
        StoreRecord(ar, session);
    }

protected:
    ~CPictureWriter() = default;
};
