#include "publish/CourseFiles.h"

#include "document/CorvessaDoc.h"
#include "document/PicturePreparation.h"
#include "document/ProjectArchive.h"
#include "model/ComponentAudio.h"
#include "model/ComponentFlashVideo.h"
#include "model/ComponentImage.h"
#include "model/ComponentLargeTopic.h"
#include "model/ComponentMatchPairs.h"
#include "model/ComponentPartIdentification.h"
#include "model/ComponentTopicButton.h"
#include "model/ComponentVideo.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "model/PictureFiles.h"
#include "platform/PathUtil.h"

#include <QFileInfo>

namespace CorvCourseFiles {

namespace {

QString ProjectFolder(const CCorvessaDoc &doc)
{
    return doc.GetPathName().isEmpty() ? QString() : CCorvessaDoc::ProjectFolderOf(doc.GetPathName());
}

QString Suffix(const QString &name) { return QFileInfo(name).suffix(); }

QString WithSuffix(const QString &name, const QString &suffix)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return (dot < 0 ? name : name.left(dot)) + u'.' + suffix;
}

class Collector
{
public:
    explicit Collector(const CCorvessaDoc &doc) : m_doc(doc) {}

    // The first holder of a name keeps it: a save gives every file a name of its own, so two holders meet
    // only in a project that was not saved since.
    void Add(const QString &folder, const QString &name, const QString &file)
    {
        if (name.isEmpty() || file.isEmpty())
            return;
        const QString key = folder + name.toLower();
        if (!m_named.contains(key))
            m_named.insert(key, m_disk.ResolveListedFile(file));
    }

    // A clip, and the playlist beside it that the page names in its place (for a clip of clipSuffix).
    void AddClip(const QString &folder, const QString &clip, const char *clipSuffix = nullptr,
                 const char *playlistSuffix = nullptr)
    {
        if (clip.isEmpty())
            return;
        const QString name = CorvPath::FileName(CorvPath::ToSlashes(clip));
        Add(folder, name, clip);
        if (!clipSuffix || Suffix(name).compare(QLatin1String(clipSuffix), Qt::CaseInsensitive) != 0)
            return;
        QString playlist = WithSuffix(name, QLatin1String(playlistSuffix));
        RemoveUnsafeChars(playlist);
        Add(folder, playlist, CorvPath::Join(CorvPath::FolderOf(CorvPath::ToSlashes(clip)), playlist));
    }

    void AddScreen(const CCorvPage &screen)
    {
        int position = 0;
        for (const auto &component : screen.GetComponentList()) {
            const CComponentBase *c = component.get();
            switch (c->GetType()) {
            case ct_image: AddImage(*static_cast<const CComponentImage *>(c)); break;
            case ct_audio:
                AddClip(kMedia, static_cast<const CComponentAudio *>(c)->GetFilePath(), "wma", "wax");
                break;
            case ct_video:
                AddClip(kMedia, static_cast<const CComponentVideo *>(c)->GetFilePath(), "wmv", "wvx");
                break;
            case ct_flash_question:
                AddClip(QStringLiteral("media/questions/"), static_cast<const CComponentVideo *>(c)->GetFilePath());
                break;
            case ct_flash_video: AddFlashVideo(*static_cast<const CComponentFlashVideo *>(c)); break;
            case ct_part_identification: {
                const QString &picture = static_cast<const CComponentPartIdentification *>(c)->GetImageFile();
                Add(kQuestionPictures, CorvPath::FileName(CorvPath::ToSlashes(picture)), picture);
                break;
            }
            case ct_match_pairs: AddMatchPairs(screen, *static_cast<const CComponentMatchPairs *>(c)); break;
            case ct_small_topic:
            case ct_large_topic: {
                const QString picture =
                    TopicButtonPicture(m_doc, *static_cast<const CComponentTopicButton *>(c), position++);
                Add(kImages, CorvPath::FileName(picture), picture);
                break;
            }
            default: break;
            }
        }
    }

    QHash<QString, QString> Take() { return std::move(m_named); }

private:
    static inline const QString kImages = QStringLiteral("images/");
    static inline const QString kMedia = QStringLiteral("media/");
    static inline const QString kQuestionPictures = QStringLiteral("images/questions/");

    // The page names the picture's resized copy, which saving the project keeps under the picture's name.
    void AddImage(const CComponentImage &image)
    {
        const QString name = CorvPath::FileName(CorvPath::ToSlashes(image.GetImageFile()));
        const QString project = ProjectFolder(m_doc);
        if (!name.isEmpty() && !project.isEmpty())
            Add(kImages, name, CorvPath::Join({project, QStringLiteral("Images/Resized"), name}));
    }

    // The player's movie and still, which the publish copies into the media beside the clips.
    void AddFlashVideo(const CComponentFlashVideo &video)
    {
        for (const QString &path : {video.GetFilePath(), video.m_stillImagePath})
            Add(kMedia, CorvPath::SafeBareName(CorvPath::FileName(path)), path);
    }

    // The pairs' thumbnails and roll-over pictures, named after the screen's label as saving writes them.
    void AddMatchPairs(const CCorvPage &screen, const CComponentMatchPairs &question)
    {
        const QString project = ProjectFolder(m_doc);
        if (project.isEmpty())
            return;
        const QString folder = CorvPath::Join(project, QStringLiteral("Images/Questions"));
        for (const auto &[files, side] :
             {std::pair{&question.GetLeftImages(), u'L'}, std::pair{&question.GetRightImages(), u'R'}})
            for (int slot = 0; slot < CComponentMatchPairs::kPairs; ++slot) {
                const QString stem = PictureFiles::SafeName(screen.GetLabel() + side + QString::number(slot)).toLower();
                if ((*files)[size_t(slot)].isEmpty() || stem.isEmpty())
                    continue;
                for (const QString &suffix : {QStringLiteral(".png"), QStringLiteral("large.png")})
                    Add(kQuestionPictures, stem + suffix, CorvPath::Join(folder, stem + suffix));
            }
    }

    const CCorvessaDoc &m_doc;
    // The files as they lie on disk, in a project copied from a system that ignores case too.
    CorvPath::CNoCaseResolver m_disk;
    QHash<QString, QString> m_named;
};

} // namespace

QHash<QString, QString> NamedProjectFiles(const CCorvessaDoc &doc)
{
    Collector named(doc);
    if (!doc.Settings().LogoImage.isEmpty() && !ProjectFolder(doc).isEmpty()) {
        // The course page names the logo even where the project lacks its copy: no other file takes its place.
        const QString logo = CProjectArchive::LogoPathFromStoredName(ProjectFolder(doc), doc.Settings().LogoImage);
        named.Add(QStringLiteral("images/"), CorvPath::FileName(logo), logo);
    }
    for (const auto *list : {&doc.MainScreens(), &doc.PopupScreens(), &doc.GlossaryScreens()})
        for (const auto &screen : *list)
            named.AddScreen(*screen);
    return named.Take();
}

QString TopicButtonPicture(const CCorvessaDoc &doc, const CComponentTopicButton &button, int position)
{
    const QString &rendered = button.GetRenderedPath();
    if (!rendered.isEmpty()) {
        // A save renders the picture the button holds; a file of that name that it did not write this time is
        // an earlier button's.
        const bool ownPicture = button.GetThumbnailIndex() == -1 && button.GetPicture().IsValid();
        return ownPicture && QFileInfo(rendered).isFile() ? rendered : QString();
    }
    const QString project = ProjectFolder(doc);
    if (project.isEmpty())
        return {};
    const bool large = button.GetType() == ct_large_topic;
    const QString path = CorvPath::ResolveNoCase(
        CorvPath::Join(project, (large ? QStringLiteral("Images/MM/mm%1.png") : QStringLiteral("Images/M/m%1.png")).arg(position)));
    return QFileInfo(path).isFile() ? path : QString();
}

QString BackgroundSource(const CCorvessaDoc &doc)
{
    const QString stored = CorvPath::ToSlashes(doc.Settings().BgImage);
    if (stored.startsWith(u'/')) {
        const QString path = CorvPath::ResolveNoCase(stored);
        if (QFileInfo(path).isFile())
            return path;
    }
    // A path of another machine or system (a project moved here, a drive letter): the copy that saving the
    // project keeps in its pictures folder.
    const QString name = PreparedPictureName(stored);
    const QString project = ProjectFolder(doc);
    if (project.isEmpty() || name.isEmpty())
        return {};
    const QString copy = CorvPath::ResolveNoCase(CorvPath::Join({project, QStringLiteral("Images/Resized"), name}));
    return QFileInfo(copy).isFile() ? copy : QString();
}

QString LogoSource(const CCorvessaDoc &doc)
{
    const QString project = ProjectFolder(doc);
    if (doc.Settings().LogoImage.isEmpty() || project.isEmpty())
        return {};
    const QString logo = CProjectArchive::LogoPathFromStoredName(project, doc.Settings().LogoImage);
    return QFileInfo(logo).isFile() ? logo : QString();
}

QString MissingBackground(const CCorvessaDoc &doc)
{
    const CCourseSettings &settings = doc.Settings();
    if (!settings.UseCustomBackground || CorvPath::SafeBareName(CorvPath::ToSlashes(settings.BgImage)).isEmpty())
        return {};
    return BackgroundSource(doc).isEmpty() ? settings.BgImage : QString();
}

QString MissingLogo(const CCorvessaDoc &doc)
{
    const QString &logo = doc.Settings().LogoImage;
    if (logo.isEmpty() || !LogoSource(doc).isEmpty())
        return {};
    const QString project = ProjectFolder(doc);
    return project.isEmpty() ? logo : CProjectArchive::LogoPathFromStoredName(project, logo);
}

} // namespace CorvCourseFiles
