/*
 * Turns local files dropped on the Edit window into components of the current screen. Classify
 * sorts each path by its extension into a Kind, and the small predicates built on it decide
 * whether a drop is accepted and how many documents it holds. DropFiles checks acceptance, makes a
 * first screen when the course needs one, then places each file at a point stepped diagonally from
 * the drop point. Pictures go through component insertion and media files through
 * BuildMediaComponent, with PlacedBounds keeping them on the canvas. Finally the screen and
 * document are marked modified when anything was placed, and the document count is reported.
 */
#include "editor/FileDrop.h"

#include "dialogs/MediaChoice.h"
#include "document/ComponentInsertion.h"
#include "document/CorvessaDoc.h"
#include "document/EditorHooks.h"
#include "editor/CanvasModel.h"
#include "editor/EditController.h"
#include "editor/ScreenCommands.h"
#include "model/ComponentAudio.h"
#include "model/ComponentFlashVideo.h"
#include "model/ComponentImage.h"
#include "model/ComponentVideo.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/Prompt.h"

#include <QFileInfo>

#include <algorithm>

namespace FileDrop {

namespace {

// Pictures of a drop get the medium size class, no JPEG border and no bevel.
constexpr int kPictureSizeClass = 1;

// The Flash video player's background (red, green and blue 239) and the version of player it asks for.
constexpr uint32_t kFlashVideoBackground = 0x00EFEFEF;
constexpr int kFlashVideoVersion = 9;
constexpr int kFlashVideoVolume = 60;

// Lower-cased so the comparisons below ignore letter case; a path without a dot yields an empty
// extension, which matches no list.
QString Extension(const QString &path) { return QFileInfo(path).suffix().toLower(); }

bool OneOf(const QString &extension, std::initializer_list<const char *> list)
{
    // An exact, whole-extension match against each entry of the list.
    return std::any_of(list.begin(), list.end(), [&](const char *e) { return extension == QLatin1String(e); });
}

} // namespace

Kind Classify(const QString &path)
{
    // The picture test runs first, so an extension the image format lookup accepts is a picture
    // even if a later list also names it; a path with no suffix is never a picture.
    if (GetImageFormatFromExt(path) != 0 && !QFileInfo(path).suffix().isEmpty())
        return Kind::picture;
    const QString e = Extension(path);
    if (e == QLatin1String("swf"))
        return Kind::flash;
    if (OneOf(e, {"mov", "wmv", "avi", "mpg", "rm"}))
        return Kind::video;
    if (e == QLatin1String("pdf"))
        return Kind::pdf;
    if (e == QLatin1String("flv"))
        return Kind::flashVideo;
    if (OneOf(e, {"aif", "au", "mid", "mp3", "wav", "wma"}))
        return Kind::audio;
    if (OneOf(e, {"doc", "docx", "ppt", "pptx"}))
        return Kind::document;
    return Kind::none;
}

// Documents are classified but only counted, so they never make a drop acceptable on their own.
bool IsPlaced(Kind kind) { return kind != Kind::none && kind != Kind::document; }

int MediaCommandOf(const QString &path)
{
    switch (Classify(path)) {
    case Kind::video: return ComponentCommands::MediaVideo;
    case Kind::flash: return ComponentCommands::MediaFlash;
    case Kind::pdf: return ComponentCommands::MediaAcrobat;
    case Kind::flashVideo: return ComponentCommands::MediaFlashVideo;
    case Kind::audio: return ComponentCommands::MediaAudio;
    // Pictures, documents and unknown files all give 0.
    default: return 0;
    }
}

bool AcceptsFiles(const QStringList &paths, bool menuBasedCourse, bool hasCurrentScreen)
{
    // A menu-based course cannot be given a screen for the files, so without a current one the
    // drop is refused outright.
    if (menuBasedCourse && !hasCurrentScreen)
        return false;
    return std::any_of(paths.begin(), paths.end(), [](const QString &p) { return IsPlaced(Classify(p)); });
}

int CountDocuments(const QStringList &paths)
{
    return int(std::count_if(paths.begin(), paths.end(), [](const QString &p) { return Classify(p) == Kind::document; }));
}

// The index counts every file of the drop, skipped ones included, so the third file (index 2)
// dropped at (100, 100) lands at (200, 200).
QPoint FilePoint(const QPoint &dropPoint, int index) { return dropPoint + QPoint(kStep * index, kStep * index); }

CRect PlacedBounds(const QPoint &topLeft, int width, int height)
{
    // The upper limit is floored at 0 so std::clamp always gets a valid range, even for a
    // component wider than the canvas, which then sits at the left edge. On a 1008-wide canvas, a
    // 390-wide video dropped at x 800 moves to x 618, and one dropped at x -20 moves to 0.
    const int x = std::clamp(topLeft.x(), 0, std::max(0, CCanvasModel::kWidth - width));
    const int y = std::clamp(topLeft.y(), 0, std::max(0, CCanvasModel::kHeight - height));
    return CRect(x, y, x + width, y + height);
}

std::unique_ptr<CComponentBase> BuildMediaComponent(const QString &path, const QPoint &topLeft, CEditCanvas *canvas)
{
    const Kind kind = Classify(path);
    switch (kind) {
    case Kind::video:
    case Kind::flash:
    case Kind::pdf: {
        auto video = std::make_unique<CComponentVideo>(canvas);
        // Starting from the component's own values keeps every field not set here at its default.
        SVideoValues values = video->GetValues();
        values.m_filePath = path;
        // PDF files and both movie kinds share the video component; only the viewer options
        // differ.
        if (kind == Kind::pdf) {
            values.m_toolbar = 1;
            values.m_scrollBar = 1;
            values.m_navPanes = 1;
        } else {
            values.m_autoStart = 1;
            values.m_loop = 1;
            values.m_controller = 1;
            values.m_windowMode = QStringLiteral("window");
        }
        video->SetValues(values);
        video->SetBounds(PlacedBounds(topLeft, kMediaSize, kMediaSize), true);
        return video;
    }
    case Kind::flashVideo: {
        auto player = std::make_unique<CComponentFlashVideo>(canvas);
        SVideoValues values = player->GetValues();
        values.m_filePath = path;
        // Unlike dropped movies and sounds, the Flash video player does not start by itself.
        values.m_autoStart = 0;
        values.m_flashVersion = kFlashVideoVersion;
        values.m_backgroundColor = kFlashVideoBackground;
        player->SetValues(values);
        // The player settings are a second set of values, read, edited and written back the same
        // way.
        SFlashVideoValues settings = player->GetPlayerValues();
        settings.m_autoHide = 1;
        settings.m_allowFullScreen = 1;
        settings.m_playSounds = 1;
        settings.m_middleButton = 1;
        settings.m_barColour = SFlashVideoValues::kDefaultBarColour;
        settings.m_barShadowColour = SFlashVideoValues::kDefaultBarShadowColour;
        settings.m_soundBarColour = SFlashVideoValues::kDefaultBarColour;
        settings.m_defaultColours = 1;
        settings.m_volume = kFlashVideoVolume;
        player->SetPlayerValues(settings);
        player->SetBounds(PlacedBounds(topLeft, kMediaSize, kMediaSize), true);
        return player;
    }
    case Kind::audio: {
        auto audio = std::make_unique<CComponentAudio>(canvas);
        SAudioValues values = audio->GetValues();
        values.m_playButton = 1;
        values.m_filePath = path;
        values.m_loop = 0;
        values.m_buttonControls = 0;
        values.m_autoStart = 1;
        audio->SetValues(values);
        // Sound gets a small fixed button size instead of the square media size.
        audio->SetBounds(PlacedBounds(topLeft, kAudioWidth, kAudioHeight), true);
        return audio;
    }
    // Pictures, documents and unknown files.
    default: return nullptr;
    }
}

Outcome DropFiles(CEditController &edit, CScreenCommands &screens, const QStringList &paths, const QPoint &dropPoint)
{
    CCorvessaDoc &doc = edit.Document();
    Outcome outcome;
    const bool menuBased = doc.Settings().MenuBasedCourse == 1;
    // A refused drop returns with accepted false and nothing changed. Past this check, a missing
    // current screen can only mean a linear course.
    if (!AcceptsFiles(paths, menuBased, edit.GetCurrentPage() != nullptr))
        return outcome;
    // An empty linear course gets its first screen to take the files.
    if (!edit.GetCurrentPage() && !screens.NewScreenFromKey(12))
        return outcome;
    // Read again after the new screen was requested, since the request may leave no screen
    // current.
    CCorvPage *screen = edit.GetCurrentPage();
    if (!screen)
        return outcome;
    outcome.accepted = true;
    // Components are made on the screen's own canvas when it has one, else on the document's edit
    // canvas.
    CEditCanvas *canvas = screen->GetCanvas() ? screen->GetCanvas() : doc.GetEditCanvas();
    for (int i = 0; i < paths.size(); ++i) {
        const QString &path = paths[i];
        const QPoint at = FilePoint(dropPoint, i);
        // Pictures go through component insertion with hooks bound to this screen, and count as
        // placed only when the insertion reports success.
        if (Classify(path) == Kind::picture) {
            QString name;
            GetFileNameFromPath(path, name, true);
            const CScreenHooks hooks(screen);
            if (CComponentInsertion(doc, hooks).InsertImage(path, name, kPictureSizeClass, 0, 0, at))
                ++outcome.placed;
            continue;
        }
        // Null for documents and unknown files, which are skipped; their position step is still
        // used up.
        std::unique_ptr<CComponentBase> component = BuildMediaComponent(path, at, canvas);
        if (!component)
            continue;
        // A component the screen refuses is deleted here, and the author is told why.
        if (const CStatus added = screen->AddComponent(std::move(component)); added)
            ++outcome.placed;
        else
            doc.GetContext().Prompt().Information(added.Error());
        // The screen is shown again after every media file, whether it was added or refused, when
        // the screen is on a canvas.
        if (CEditCanvas *shown = screen->GetCanvas())
            screen->ShowOnCanvas(*shown);
    }
    // The placed files are changes to the course like any other: saving must not forget them.
    if (outcome.placed > 0) {
        screen->SetModified(1);
        doc.SetModifiedFlag(true);
    }
    // Counted over all the paths, whether or not anything was placed.
    outcome.documents = CountDocuments(paths);
    if (outcome.documents > 0)
        doc.GetContext().Prompt().Information(kDocumentsMessage.arg(outcome.documents));
    return outcome;
}

} // namespace FileDrop
