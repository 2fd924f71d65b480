/*
 * Runs the two library-picture commands through a CEditCommandContext, which supplies the
 * document, the current page, the canvas and the window. The add command inserts a new picture
 * from the chosen library entry on the current page. The replace command gives the selected
 * picture the chosen entry through LibraryPictureCommands::ReplacePicture. After the modal picker,
 * both check again that the page, and for a replace the picture, are still current, and they
 * finish with view.ScreenChanged.
 */
#include "editor/ui/LibraryPictureCommandsUi.h"

#include "app/CommandIds.h"
#include "dialogs/ui/DlgGraphicFromLib.h"
#include "document/ComponentInsertion.h"
#include "document/CorvessaDoc.h"
#include "document/EditorHooks.h"
#include "editor/LibraryPictureCommands.h"
#include "editor/ui/EditCommandContext.h"
#include "editor/ui/ScrollViewEx.h"
#include "model/ComponentImage.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"

namespace {

// String-table entries for the information prompts: no current page to add to, and no picture
// selected to replace.
constexpr int kSelectScreenString = 35001;
constexpr int kSelectImageString = 35002;

void AddFromLibrary(CEditCommandContext &view)
{
    CCorvessaDoc &document = view.Document();
    CCorvPage *screen = view.GetCurrentPage();
    if (!screen) {
        document.GetContext().Prompt().Information(CStringTable::Load(kSelectScreenString));
        return;
    }
    // An empty optional means nothing was chosen; the page is compared again because the modal
    // picker lets the current page change.
    const std::optional<SLibraryPicture> picture = PickGraphicFromLibrary(
        view.Window().window(), document.GetContext(), false);
    // The dialog may have outlived the screen it was opened for.
    if (!picture || view.GetCurrentPage() != screen)
        return;
    const CScreenHooks hooks(screen);
    // Unlike the file command, the library entry brings its own border and border style into the
    // insertion.
    CComponentImage *image = CComponentInsertion(document, hooks).InsertImage(
        picture->path, picture->altText, picture->size, picture->border, picture->borderStyle);
    if (!image) {
        document.GetContext().Prompt().Warning(QStringLiteral("The picture\n%1\ncannot be read.").arg(picture->path));
        return;
    }
    if (CScrollViewEx *canvas = view.Canvas())
        canvas->SelectComponent(image);
    view.ScreenChanged(screen);
}

void ReplaceFromLibrary(CEditCommandContext &view)
{
    CCorvessaDoc &document = view.Document();
    CScrollViewEx *canvas = view.Canvas();
    // A missing canvas yields no image, so canvas is non-null past this check; no picture or no
    // page gets the same prompt.
    auto *image = canvas ? dynamic_cast<CComponentImage *>(canvas->GetSelectedComponent()) : nullptr;
    CCorvPage *screen = view.GetCurrentPage();
    if (!image || !screen) {
        document.GetContext().Prompt().Information(CStringTable::Load(kSelectImageString));
        return;
    }
    canvas->DeleteTrackers();
    const std::optional<SLibraryPicture> picture = PickGraphicFromLibrary(
        view.Window().window(), document.GetContext(), true);
    // The dialog may have outlived the picture (a screen change behind it).
    if (!canvas->Model().Contains(image) || view.GetCurrentPage() != screen)
        return;
    // Reselected on Cancel too, which restores the trackers removed before the picker.
    canvas->SelectComponent(image);
    if (!picture)
        return;
    int width = 0, height = 0;
    // Unlike the file command, there is no fallback to the natural size: an unreadable library
    // file always refuses the replace.
    GetImageFileSize(width, height, picture->path);
    // A picture that does not read would leave an empty component nobody can select: the old one stays.
    if (width <= 0 || height <= 0) {
        document.GetContext().Prompt().Warning(QStringLiteral("The picture\n%1\ncannot be read.").arg(picture->path));
        return;
    }
    canvas->DeleteTrackers();
    LibraryPictureCommands::ReplacePicture(*image, picture->path, picture->altText, picture->size, picture->border,
                                           picture->borderStyle, width, height, document.GetContext());
    canvas->SelectComponent(image);
    view.ScreenChanged(screen);
}

} // namespace

namespace LibraryPictureCommandsUi {

void Register(CorvCommandTable::Registrations &into, CEditCommandContext &view, const std::function<void()> &done)
{
    // Each command has two numbers, the menu's and the canvas's or the picture menu's; view is
    // captured by reference and must outlive the registrations.
    into.Add({CorvCommand::AddGraphicFromLibrary, CorvCommand::CanvasMenu::GraphicFromLibrary}, [&view, done](int) {
        AddFromLibrary(view);
        done();
    });
    into.Add({CorvCommand::ReplaceGraphicFromLibrary, kReplaceImageFromLibrary}, [&view, done](int) {
        ReplaceFromLibrary(view);
        done();
    });
}

} // namespace LibraryPictureCommandsUi
