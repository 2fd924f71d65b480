#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The directory of a compound file (the container of older binary documents, and of Office Open XML
// documents that are protected with a password: the package then travels encrypted in a stream named
// "EncryptedPackage"). Only the names of the streams are read; every sector number is checked against the
// file's size and every chain against loops, so a damaged file ends in no names, never in a long walk.
class CCompoundFile
{
public:
    // Whether the bytes begin with the compound file's signature.
    static bool HasSignature(const QByteArray &head);
    static bool HasSignature(const QString &path);
    // The names of the streams in the file's directory, in directory order; nothing when the file is not a
    // compound file or its directory cannot be read.
    static std::optional<QStringList> StreamNames(const QString &path);
    // A compound file holding an "EncryptedPackage" stream: an Office Open XML document protected with a
    // password.
    static bool IsEncryptedPackage(const QString &path);
    // What the author is told of such a file: that it is protected and what to do before importing it.
    static QString ProtectedReason();
};
