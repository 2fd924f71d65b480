#pragma once

#include "publish/ZipWriter.h"

#include <QList>
#include <QString>
#include <QStringList>

class CCourseSettings;
class CPublishContext;

// The package of a published folder: "<folder>.zip" beside it.
class CPackageZip
{
public:
    explicit CPackageZip(CPublishContext &context) : m_context(context) {}

    // Packs the output folder, replacing an older package. False, leaving no package, when any file could
    // not be packed.
    bool Write();
    // What an LMS publish found where its package goes, and what it did with it.
    enum class OldPackage {
        None,       // nothing (a folder of that name is never touched)
        Removed,    // a package of this course, removed
        NotRemoved, // a package of this course that could not be removed (the failure is among the errors)
        OtherFile,  // a file that is no package of this course, left as it is
        Link,       // a link, left as it is and not followed, wherever it leads
    };
    // What only a package of one course holds: the manifest's identifier (that of either SCORM edition, which
    // is the same for every course without a code), the titles the manifest gives the LMS in that edition,
    // and the pages script named after the project.
    struct CourseMarks {
        QStringList identifiers; // by edition: SCORM 1.2, then 2004
        QList<QStringList> titles;
        QString pagesScript;
    };
    static CourseMarks MarksOf(const CCourseSettings &settings, const QString &projectPrefix);

    // "<folder>.zip" beside the output folder; empty without a folder.
    QString Path() const;
    // Removes the package an earlier publish of this course made beside the output folder, if any. A file of
    // that name that is no package of this course (see IsCoursePackage) and a link are left as they are. A
    // package that cannot be removed adds its failure to the publish's errors.
    OldPackage RemoveOld();
    // Whether the file is a package of the course, as Write makes it: a ZIP archive (not a link) whose
    // imsmanifest.xml opens with the course's identifier and titles of one edition, holding the course's pages
    // script.
    static bool IsCoursePackage(const QString &path, const CourseMarks &course);
    // Adds every regular file below the folder (links and special files left out), names relative to
    // basePrefix, in name order; the first failure, the walk going on past files that cannot be read.
    static ZipResult AddFolderToZip(ZipHandle handle, const QString &folder, const QString &basePrefix);

private:
    // Removes whatever file or link has the package's name (the package replaces it); a folder stays.
    bool RemoveFileInPlace(const QString &package);

    CPublishContext &m_context;
};
