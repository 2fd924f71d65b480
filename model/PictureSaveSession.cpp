/*
 * Routes each component's store through the session: picture writers receive the session for
 * shared numbering and settings, and other components serialize as usual.
 */
#include "model/PictureSaveSession.h"

#include "model/ComponentBase.h"
#include "model/PictureWriter.h"

CPictureSaveSession::CPictureSaveSession() = default;

CPictureSaveSession::CPictureSaveSession(NumberSource topicButtonNumbers, int publishImagesAtStandardResolution)
    : m_numbers(std::move(topicButtonNumbers)), m_standardResolution(publishImagesAtStandardResolution ? 1 : 0)
{
}

void CPictureSaveSession::StoreComponent(CComponentBase &component, CArchive &ar)
{
    if (auto *writer = dynamic_cast<CPictureWriter *>(&component))
        writer->StoreRecord(ar, *this);
    else
        component.SerializeEntry(ar);
}

int CPictureSaveSession::TakeTopicButtonNumber()
{
    // A supplied source is used when there is one; otherwise numbers count up from 0.
    return m_numbers ? m_numbers() : m_nextNumber++;
}
