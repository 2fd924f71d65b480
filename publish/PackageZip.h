#pragma once

#include "publish/ZipWriter.h"

#include <QString>

class CPublishContext;

// The package of a published folder: "<folder>.zip" beside it.
class CPackageZip
{
public:
    explicit CPackageZip(CPublishContext &context) : m_context(context) {}

    // Packs the output folder, replacing an older package. False, leaving no package, when any file could
    // not be packed.
    bool Write();
    // Removes the package an earlier publish of this course made beside the output folder, if any. A file of
    // that name that is no package of this course (see IsCoursePackage) is left as it is, its path in *kept
    // when given. False, the failure added to the publish's errors, when the package is there and could not
    // be removed (a folder of that name is never removed).
    bool RemoveOld(QString *kept = nullptr);
    // Whether the file is a package of the course with this code, as Write makes it: a ZIP archive (not a link)
    // whose imsmanifest.xml is a manifest with the course's identifier (that of either SCORM edition).
    static bool IsCoursePackage(const QString &path, const QString &courseCode);
    // Adds every regular file below the folder (links and special files left out), names relative to
    // basePrefix, in name order; the first failure, the walk going on past files that cannot be read.
    static ZipResult AddFolderToZip(ZipHandle handle, const QString &folder, const QString &basePrefix);

private:
    // Removes whatever file or link has the package's name (the package replaces it); a folder stays.
    bool RemoveFileInPlace(const QString &package);

    CPublishContext &m_context;
};
