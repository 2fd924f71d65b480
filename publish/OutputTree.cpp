#include "publish/OutputTree.h"

#include "document/CorvessaDoc.h"
#include "document/PicturePreparation.h"
#include "model/GlobalHelpers.h"
#include "platform/PathUtil.h"
#include "platform/StringTable.h"
#include "publish/CourseFiles.h"
#include "publish/OutputCopier.h"
#include "publish/OutputFolder.h"
#include "publish/ProgramData.h"
#include "publish/PublishContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>
#include <unordered_map>

namespace {

constexpr int kFolderHoldsFiles = 35008;

// Folders of the project copied into the course. Every file goes, whatever its name holds: the screens link
// to a name with a blank, an apostrophe or an ampersand encoded for a URL.
struct ProjectCopy {
    const char *source; // under the project folder
    const char *destination;
};

constexpr ProjectCopy kProjectPictures[] = {
    {"Images/Resized", "content/images"}, {"Images/MM", "content/images"}, {"Images/M", "content/images"},
    {"Sounds", "content/media"},          {"Movies", "content/media"},     {"Questions", "content/media/questions"},
};
// Copied in the preview too: the question pictures.
constexpr ProjectCopy kQuestionPictures = {"Images/Questions", "content/images/questions"};

} // namespace

QStringList COutputTree::Folders() const
{
    const CCourseSettings &settings = m_context.Settings();
    QStringList folders = {
        QStringLiteral("content"),        QStringLiteral("content/media"),   QStringLiteral("content/media/questions"),
        QStringLiteral("content/images"), QStringLiteral("content/images/questions"), QStringLiteral("content/scripts"),
        QStringLiteral("content/scripts/pics"), QStringLiteral("content/scripts/pics/tree"), QStringLiteral("content/glossary"),
    };
    if (m_context.GetTarget() == PublishTargetWeb) {
        folders.append(QStringLiteral("content/include"));
        if (!settings.UseASP)
            folders.append({QStringLiteral("content/adodb"), QStringLiteral("content/adodb/drivers"),
                            QStringLiteral("content/adodb/lang")});
    }
    if (m_context.GetTarget() == PublishTargetLms && !settings.SCORM12)
        folders.append({QStringLiteral("common"), QStringLiteral("extend"), QStringLiteral("unique"), QStringLiteral("vocab")});
    return folders;
}

int COutputTree::Build(const QString &folder, int confirm, bool tellFailure)
{
    const auto failed = [&](const QString &text) {
        m_context.AddError(text);
        if (tellFailure)
            m_context.TellError(text);
        return 0;
    };
    const CCorvessaDoc &document = m_context.GetDocument();
    if (CountFolderFiles(folder, true) > 0) {
        // Emptying the folder must never take the project, the program or the author's home with it.
        if (!CorvOutputFolder::MayWipe(folder, document.GetPathName(), m_context.GetContext())) {
            m_context.TellError(QStringLiteral("The folder %1 holds the project, the program or other files that must "
                                        "not be removed, so it cannot be emptied for publishing.\n"
                                        "Please choose another folder.")
                             .arg(folder));
            return kRefused;
        }
        if (confirm == 1 && !m_context.AskYesNo(CStringTable::Load(kFolderHoldsFiles).arg(folder)))
            return -1;
        DeleteFolderFiles(folder, true, true);
    }
    if (const CStatus made = CreateFolderPath(folder); !made)
        return failed(made.Error());
    for (const QString &sub : Folders()) {
        const QString path = CorvPath::Join(folder, sub);
        if (const CStatus made = CreateFolderPath(path); !made)
            return failed(made.Error());
        // A link left in a folder that held no files could lead every later copy elsewhere.
        if (QFileInfo(path).isSymLink() || !CorvOutputFolder::StaysInside(folder, path))
            return failed(QStringLiteral("The folder %1 lies outside the output folder %2.").arg(path, folder));
    }
    return 1;
}

void COutputTree::CopyProjectFolders(COutputCopier &copier, const QStringList &runTimeFiles)
{
    const CCorvessaDoc &document = m_context.GetDocument();
    if (document.GetPathName().isEmpty())
        return;
    const QString project = CCorvessaDoc::ProjectFolderOf(document.GetPathName());
    // Where several of the project's folders meet in one folder of the course, or two names of one folder
    // differ only in case, a name the course gives is the file its holder names now: any other file of that
    // name (one that earlier saves left behind) is left out, whatever the order the folders are copied in. So
    // is a file named like one of the run-time's, which the course names as the run-time's.
    // The files are told apart by their folders' real paths, each worked out once: a course names thousands of
    // files in a handful of folders.
    QHash<QString, QString> realFolders;
    const auto realPath = [&](const QString &file) {
        const QString folder = CorvPath::FolderOf(file);
        auto real = realFolders.constFind(folder);
        if (real == realFolders.cend())
            real = realFolders.insert(folder, QFileInfo(folder).canonicalFilePath());
        return real->isEmpty() ? QString() : *real + u'/' + CorvPath::FileName(file);
    };
    std::unordered_map<std::string, std::string> named;
    const QHash<QString, QString> files = CorvCourseFiles::NamedProjectFiles(document);
    named.reserve(size_t(files.size()));
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        named.emplace(QFile::encodeName(it.key()).toStdString(), QFile::encodeName(realPath(it.value())).toStdString());
    const QString content = QStringLiteral("content/");
    for (const QString &file : runTimeFiles)
        if (file.startsWith(content))
            named.emplace(QFile::encodeName(file.mid(content.size()).toLower()).toStdString(), std::string());

    const auto copy = [&](const ProjectCopy &c) {
        const QString folder = CorvPath::ResolveNoCase(CorvPath::Join(project, QString::fromLatin1(c.source)));
        const QString destination = QString::fromLatin1(c.destination);
        // The copies' names as the named files are keyed: below the content folder.
        const std::string into = QFile::encodeName(destination.mid(content.size()) + u'/').toStdString();
        const std::string from = QFile::encodeName(QFileInfo(folder).canonicalFilePath() + u'/').toStdString();
        std::string key = into;
        copier.CopyFolderFilesLowerCase(folder, destination, false, [&](const std::string &source, const std::string &name) {
            key.resize(into.size());
            key += name;
            const auto holder = named.find(key);
            if (holder == named.end())
                return false;
            const std::string &own = holder->second;
            return own.size() != from.size() + source.size() || own.compare(0, from.size(), from) != 0 ||
                   own.compare(from.size(), std::string::npos, source) != 0;
        });
    };
    if (!m_context.GetPreviewFlag())
        for (const ProjectCopy &c : kProjectPictures)
            copy(c);
    copy(kQuestionPictures);
}

bool COutputTree::CopySourceFiles(int lessonMode)
{
    const CCourseSettings &settings = m_context.Settings();
    const QString program = m_context.ProgramFolder();
    COutputCopier copier(m_context.GetTargetFolder());
    copier.NoteCopiesIn(&m_context.ScreenFileNotes());
    // The copier passes over a source that is not there; a run-time file the course needs is looked for
    // first, so that a program folder without it publishes no course that seems whole.
    QStringList lacking;
    // The pages written from templates later in the publish are looked for here too: without one the course
    // would lack a page that its other pages lead to.
    for (const QString &page : CorvProgramData::RunTimePages(settings, m_context.GetTarget()))
        if (!QFileInfo(CorvProgramData::Resolve(program, page)).isFile())
            lacking.append(page);
    QStringList runTimeFiles;
    for (const CorvProgramData::RunTimeCopy &c : CorvProgramData::RunTimeCopies(settings, m_context.GetTarget(), lessonMode)) {
        const QString source = CorvProgramData::Resolve(program, c.source);
        if (!c.folder)
            runTimeFiles.append(c.destination);
        if (c.needed)
            lacking.append(LackingRunTimeFiles(source, c));
        if (c.folder && c.keepNames) {
            // The schema files name one another ("XMLSchema.dtd"): a lower-cased copy would name nothing.
            for (const QString &name : QDir(source).entryList(QDir::Files, QDir::Name))
                copier.CopyFile(CorvPath::Join(source, name), CorvPath::Join(c.destination, name));
        } else if (c.folder)
            copier.CopyFolderFilesLowerCase(source, c.destination, false);
        else
            copier.CopyFile(source, c.destination);
    }
    // The background picture, under its lower-cased file name unless a file of the theme or the run-time has it.
    // One that is not there is not named by the style sheet either (the publish tells the author at its end).
    const QString backgroundName = CorvProgramData::PublishedBackgroundName(program, settings, m_context.GetTarget());
    const QString background = CorvCourseFiles::BackgroundSource(m_context.GetDocument());
    if (!backgroundName.isEmpty() && !background.isEmpty())
        copier.CopyFile(background, QStringLiteral("content/scripts/pics/") + backgroundName);

    CopyProjectFolders(copier, runTimeFiles);
    copier.CopyFolderFilesLowerCase(CorvProgramData::Resolve(program, QStringLiteral("source/publish/content/glossary")),
                                    QStringLiteral("content/glossary"), false);
    if (copier.Failed())
        m_context.AddError(copier.GetErrorText());
    const bool themed = CopyThemeButtons();
    if (!lacking.isEmpty()) {
        m_context.TellError(QStringLiteral("The course cannot be published whole: the program folder\n%1\nlacks these "
                                           "files of the course run-time:\n\n%2\n\nPlease reinstall Corvessa.")
                                .arg(program, lacking.join(u'\n')));
        m_context.AddError(QStringLiteral("The program folder lacks files of the course run-time."));
        return false;
    }
    return themed && !copier.Failed();
}

QStringList COutputTree::LackingRunTimeFiles(const QString &source, const CorvProgramData::RunTimeCopy &copy)
{
    if (!copy.folder)
        return QFileInfo(source).isFile() ? QStringList() : QStringList{copy.source};
    if (!QFileInfo(source).isDir() || QDir(source).entryList(QDir::Files).isEmpty())
        return {copy.source};
    // A folder that is there may still lack a file the course needs (a schema that the others name): each
    // such file is named.
    QStringList lacking;
    for (const QString &name : copy.files)
        if (!QFileInfo(CorvPath::ResolveNoCase(CorvPath::Join(source, name))).isFile())
            lacking.append(copy.source + u'/' + name);
    return lacking;
}

bool COutputTree::CopyThemeButtons()
{
    const CCourseSettings &settings = m_context.Settings();
    const QString themes = CorvProgramData::Resolve(m_context.ProgramFolder(), CorvProgramData::kThemesFolder);
    QString theme = CorvPath::ResolveNoCase(CorvPath::Join(themes, m_context.Theme()));
    if (!CorvProgramData::IsPlainThemeName(m_context.Theme()) || !QFileInfo(theme).isDir()) {
        theme = CorvPath::ResolveNoCase(CorvPath::Join(themes, CorvProgramData::kFallbackTheme));
        m_context.UseFallbackTheme();
    }
    const QString pics = QStringLiteral("content/scripts/pics");
    COutputCopier copier(m_context.GetTargetFolder());
    copier.NoteCopiesIn(&m_context.ScreenFileNotes());
    copier.CopyFolderFilesLowerCase(theme, pics, false);

    const QString buttons = CorvPath::ResolveNoCase(CorvPath::Join(theme, QStringLiteral("Buttons")));
    const auto copyButton = [&](const QString &picture, const QString &publishedName) {
        copier.CopyFile(CorvPath::ResolveNoCase(CorvPath::Join(buttons, picture)), CorvPath::Join(pics, publishedName));
    };
    for (const CorvProgramData::ThemeButton &button : CorvProgramData::ThemeButtons()) {
        // A label that is none of the row's texts (a hand-edited settings file) gets the picture without
        // words, never another button's picture.
        QString picture = button.emptyLabelPicture;
        const QString &label = settings.*button.label;
        for (const auto &[textId, labelPicture] : button.pictures)
            if (label == CStringTable::Load(textId))
                picture = labelPicture;
        copyButton(picture, button.publishedName);
    }
    copyButton(CorvProgramData::kPopupButtonPicture, CorvProgramData::kPopupButtonPicture);
    if (copier.Failed())
        m_context.AddError(copier.GetErrorText());
    return !copier.Failed();
}
