/*
 * Builds the tagged ZipTarget and ZipSource values the archive writer reads, and decides which
 * entry names skip compression. Each factory sets kind and only that kind's fields. The rest keep
 * their defaults (fd -1, null pointers, length 0, times 0), so a reader must dispatch on kind
 * first.
 */
#include "publish/ZipTypes.h"

ZipTarget ZipTarget::FromHandle(int fd)
{
    ZipTarget t;
    t.kind = Handle;
    t.fd = fd;
    return t;
}

ZipTarget ZipTarget::FromFileName(const QString &fileName)
{
    ZipTarget t;
    t.kind = FileName;
    t.fileName = fileName;
    return t;
}

ZipTarget ZipTarget::FromMemory(void *buffer, std::size_t length)
{
    ZipTarget t;
    t.kind = Memory;
    t.buffer = buffer;
    t.length = length;
    return t;
}

ZipSource ZipSource::FromHandle(int fd, std::size_t length)
{
    ZipSource s;
    s.kind = Handle;
    s.fd = fd;
    s.length = length;
    return s;
}

ZipSource ZipSource::FromFileName(const QString &fileName)
{
    ZipSource s;
    s.kind = FileName;
    s.fileName = fileName;
    return s;
}

ZipSource ZipSource::FromMemory(const void *data, std::size_t length)
{
    ZipSource s;
    s.kind = Memory;
    s.data = data;
    s.length = length;
    return s;
}

ZipSource ZipSource::FromFileBytes(const void *data, std::size_t length, bool ownerWritable, int64_t accessTime,
                                   int64_t modificationTime, int64_t creationTime)
{
    ZipSource s;
    s.kind = FileBytes;
    s.data = data;
    s.length = length;
    s.ownerWritable = ownerWritable;
    s.accessTime = accessTime;
    s.modificationTime = modificationTime;
    s.creationTime = creationTime;
    return s;
}

ZipSource ZipSource::FolderEntry()
{
    ZipSource s;
    s.kind = Folder;
    return s;
}

bool IsStoredSuffix(const QString &name)
{
    // The suffix runs from the last dot: "a.tar.gz" gives ".gz" and is stored, "a.gz.txt" gives
    // ".txt" and is not; a name with no dot is never stored.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    static const QString kStored[] = {".Z", ".zip", ".zoo", ".arc", ".lzh", ".arj", ".gz", ".tgz"};
    const QStringView suffix = QStringView(name).mid(dot);
    for (const QString &s : kStored)
        if (suffix.compare(s, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
