#pragma once

#include <QString>
#include <QStringList>

class COutputCopier;
class CPublishContext;
namespace CorvProgramData {
struct RunTimeCopy;
}

// The output folder of a publish: its folder tree, and the copy of the run-time, the project's media and the
// theme's pictures into it.
class COutputTree
{
public:
    explicit COutputTree(CPublishContext &context) : m_context(context) {}

    // Makes the folder and the target's folders below it, asking before emptying an existing folder when
    // confirm is set. 1 when the tree stands, -1 when the author declined emptying the folder, 0 when it could not be made,
    // kRefused when the folder may not be emptied at all (the author has been told why). A folder that could
    // not be made is added to the publish's errors with the system's reason, and told at once unless
    // tellFailure is false (the caller then tells it).
    static constexpr int kRefused = -2;
    int Build(const QString &folder, int confirm, bool tellFailure = true);
    // The run-time files of the target, the background picture, the project's media and the glossary.
    // False when a file could not be written, or when the program folder lacks a run-time file the course
    // needs or a template of one of its pages: the author is told which, and the files that are there are
    // copied all the same.
    bool CopySourceFiles(int lessonMode);
    // The last part of the run-time copy: the theme's pictures and its navigation buttons, chosen by the
    // button labels. A theme that is not installed (or whose name is not a plain folder name) gives way to
    // "Classical", which the publish then uses throughout. False only when a picture could not be written.
    bool CopyThemeButtons();

    // The output-tree folders of the current target, in the order they are made.
    QStringList Folders() const;

private:
    // The project's pictures and media; runTimeFiles are the run-time's single files, which the course names
    // as the run-time's (paths in the output folder).
    void CopyProjectFolders(COutputCopier &copier, const QStringList &runTimeFiles);
    // What the program folder lacks of a run-time copy the course needs, by the names the copy list gives:
    // the file; the folder when it is missing or holds no file; else each file it names and does not hold.
    static QStringList LackingRunTimeFiles(const QString &source, const CorvProgramData::RunTimeCopy &copy);

    CPublishContext &m_context;
};
