/*
 * Publishes the lesson-folder form of the LMS target. It checks the lesson folder name, the
 * folder's place beside the LMS output folder and that the web course's content folder exists. It
 * then empties or creates the lesson folder, copies the web content into it and reports the
 * outcome. Each failure is told to the author through the publish context and ends with false, and
 * the name and location checks run before the folder is emptied.
 */
#include "publish/LessonFolder.h"

#include "document/CorvessaDoc.h"
#include "model/GlobalHelpers.h"
#include "platform/PathUtil.h"
#include "platform/StringTable.h"
#include "publish/HtmlBoxNotice.h"
#include "publish/OutputFolder.h"
#include "publish/PublishContext.h"

#include <QFileInfo>

namespace {

// String table entry for the completion message; its text receives the lesson path through arg.
constexpr int kLessonPublishCompleted = 35009;

// Whether either folder lies inside the other (or they are one).
bool Overlap(const QString &a, const QString &b)
{
    // An empty path overlaps nothing, so a missing web folder is left for the content check
    // further on to report.
    return !a.isEmpty() && !b.isEmpty()
        && (CorvOutputFolder::StaysInside(a, b) || CorvOutputFolder::StaysInside(b, a) || CorvPath::SamePathNoCase(a, b));
}

} // namespace

bool CLessonFolder::Publish(const QString &webFolder)
{
    const CCorvessaDoc &document = m_context.GetDocument();
    const QString &targetFolder = m_context.GetTargetFolder();
    const QString name = m_context.Settings().OstrelleLessonFolder;
    if (name.isEmpty()) {
        m_context.TellInformation(QStringLiteral(
            "Cannot publish.\nPlease first enter a Ostrelle folder name on the management setting tab"));
        return false;
    }
    // The folder is emptied and filled: it must be one new folder beside the LMS folder, never the LMS or
    // web output, nor anything of the author's or of the program's.
    const QString parent = CorvPath::FolderOf(targetFolder);
    // When FolderOf gives "D:/out" for the target, the name "lesson" yields "D:/out/lesson".
    const QString lesson = parent + u'/' + name;
    // A web folder of only blanks counts as none, so it passes the overlap test and then fails the
    // content check.
    const QString web = webFolder.trimmed().isEmpty() ? QString() : webFolder;
    if (parent.isEmpty() || !CorvPath::IsSafeBareName(name) || Overlap(lesson, targetFolder) || Overlap(lesson, web)
        || !CorvOutputFolder::MayWipe(lesson, document.GetPathName(), m_context.GetContext())) {
        m_context.TellError(QStringLiteral("Cannot publish.\nThe lesson folder name \"%1\" on the management setting tab "
                                    "must name a folder of its own beside the LMS folder.")
                         .arg(name));
        return false;
    }
    const QString content = CorvPath::Join(web, QStringLiteral("content"));
    if (web.isEmpty() || !QFileInfo(content).isDir()) {
        m_context.TellError(QStringLiteral("Cannot publish.\nThe web course for the Ostrelle lesson was not published."));
        return false;
    }
    if (CountFolderFiles(lesson, true) > 0) {
        if (!m_context.AskYesNo(QStringLiteral("A folder with the same name as the nominated lesson folder name already "
                                         "exists.\nIf you continue its contents will be deleted. Do you want to "
                                         "continue?")))
            return false;
        RemoveFolderViaBatch(lesson);
    }
    bool made = false;
    // Counted again after the removal: if files remain, made stays false and the creation failure
    // below is reported.
    if (CountFolderFiles(lesson, true) == 0) {
        const CStatus status = CreateFolderPath(lesson);
        if (!status)
            m_context.TellError(status.Error());
        made = status.Ok();
    }
    if (!made || !QFileInfo(lesson).isDir()) {
        m_context.TellError(QStringLiteral("ERROR: Failed to create lesson folder for Ostrelle."));
        return false;
    }
    // The web course's server configuration (content/include) stays with the lesson: its pages need it.
    if (!XCopyFolder(content, lesson)) {
        m_context.TellError(QStringLiteral("ERROR: Failed to copy the course into the lesson folder for Ostrelle."));
        return false;
    }
    // The HTML box paragraph is empty when no screen holds such a box, which leaves the plain
    // completion message.
    m_context.TellInformation(CStringTable::Load(kLessonPublishCompleted).arg(lesson) +
                              CorvHtmlBoxNotice::Text(m_context.GetCourseTree()));
    return true;
}
