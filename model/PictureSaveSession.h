#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class CArchive;
class CComponentBase;

// What the pictures written while one archive is stored share:
// - the topic buttons' picture numbering ("mm%d.png", "m%d.png"), which a project save starts at 0;
// - the course's choice of interpolation for resized copies (PublishImagesAtStandardResolution).
// The project writer makes one session for the whole save and stores every component through it; a
// component stored on its own (a preview, a test) gets a session of its own.
class CPictureSaveSession
{
public:
    using NumberSource = std::function<int()>;

    // Numbers from 0.
    CPictureSaveSession();
    // Numbers taken from the source (the document's topic-button picture counter).
    explicit CPictureSaveSession(NumberSource topicButtonNumbers, int publishImagesAtStandardResolution = 0);

    // Stores the component's entry: picture kinds write their pictures through this session, the other
    // kinds store as usual (a text box with its rich text).
    void StoreComponent(CComponentBase &component, CArchive &ar);

    int TakeTopicButtonNumber();

    int PublishImagesAtStandardResolution() const { return m_standardResolution; }
    void SetPublishImagesAtStandardResolution(int on) { m_standardResolution = on ? 1 : 0; }

    // Where picture files copied as they are are read to: one buffer, grown to the largest, for the whole save.
    QByteArray &FileBuffer() { return m_fileBuffer; }

private:
    NumberSource m_numbers;
    int m_nextNumber = 0;
    int m_standardResolution = 0;
    QByteArray m_fileBuffer;
};
