/*
 * Records a picture file's device, inode, size and two times together with a description of how
 * its picture was made, and later tells whether the same file still holds that picture. Note
 * captures the stamp, Holds compares a fresh stamp and description with it, and Identity renders a
 * stamp as text.
 */
#include "model/WrittenPicture.h"

#include "platform/FileSystemUtil.h"
#include "platform/system/FileFacts.h"

bool CWrittenPicture::StampOf(const QString &path, Stamp &stamp)
{
    CorvFs::FileFacts facts;
    // Links are not followed, so a symbolic link is not a regular file here and yields no stamp.
    if (path.isEmpty() || !CorvFs::FactsOfPath(CorvFs::ToFsPath(path).c_str(), CorvFs::Links::NoFollow, facts) ||
        !facts.IsRegular())
        return false;
    stamp = {facts.device, facts.inode, facts.size, facts.modification.Total(), facts.change.Total()};
    return true;
}

void CWrittenPicture::Note(const QString &path, const QString &how)
{
    // Forgetting first means a failed note leaves nothing noted, so Holds then answers false.
    Forget();
    if (!StampOf(path, m_stamp))
        return;
    m_noted = true;
    m_how = how;
}

bool CWrittenPicture::Holds(const QString &path, const QString &how) const
{
    Stamp now;
    return m_noted && how == m_how && StampOf(path, now) && now == m_stamp;
}

QString CWrittenPicture::Identity(const QString &path)
{
    Stamp stamp;
    if (!StampOf(path, stamp))
        return {};
    // Joined with colons in a fixed order, so two calls agree only when every part of the stamp is
    // equal.
    return QStringLiteral("%1:%2:%3:%4:%5")
        .arg(stamp.device)
        .arg(stamp.inode)
        .arg(stamp.size)
        .arg(stamp.modified)
        .arg(stamp.changed);
}
