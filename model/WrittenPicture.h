#pragma once

#include <QString>

#include <cstdint>

// A picture file of the project that a component knows the content of: the picture it wrote there, or the
// project copy it read its picture from. A later save leaves the file alone while it is still that very file
// (the same file on the same device, with the size and the modification and status-change times it had when it
// was noted) and would be made the same way: decoding a JPEG and encoding it again loses a little more of the
// picture each time, and writing any file again only costs time.
class CWrittenPicture
{
public:
    // Notes the file at path as it is now, holding the picture made as how describes (its size, what it was
    // made from). Nothing is noted when path is no regular file.
    void Note(const QString &path, const QString &how);
    void Forget() { *this = CWrittenPicture(); }
    // Whether the file at path is still the file noted, made as how describes.
    bool Holds(const QString &path, const QString &how) const;

    // What tells the file at path from any other, or the same file written again: its device, number, size
    // and times, as text for a how of a picture made from that file; empty when it is no regular file.
    static QString Identity(const QString &path);

private:
    struct Stamp
    {
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = -1;
        int64_t modified = 0;
        int64_t changed = 0;
        bool operator==(const Stamp &) const = default;
    };
    static bool StampOf(const QString &path, Stamp &stamp);

    bool m_noted = false;
    Stamp m_stamp;
    QString m_how;
};
