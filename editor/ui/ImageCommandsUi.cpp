/*
 * Binds the picture commands to a document, a canvas and a parent window for their dialogs.
 * Register wraps each member in a handler that calls it on an instance built by make, then calls
 * done. Each command finds the selected picture through SelectedImage and runs a modal dialog.
 * After exec it checks that the picture is still in the canvas model, then applies the change. It
 * calls ScreenChanged only when something changed, and ScreenChanged marks the screen and the
 * document and emits the canvas's screenModified signal.
 */
#include "editor/ui/ImageCommandsUi.h"

#include "app/CommandIds.h"
#include "dialogs/ui/DlgAddLink.h"
#include "dialogs/ui/PictureDialogs.h"
#include "document/ComponentInsertion.h"
#include "document/CorvessaDoc.h"
#include "document/EditorHooks.h"
#include "editor/ComponentCommands.h"
#include "editor/ui/ScrollViewEx.h"
#include "model/ComponentImage.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"

namespace {

// String-table entries shown as information prompts: the first when a picture is to be added with
// no current screen, the second when the selection is not a picture.
constexpr int kSelectScreenFirst = 35001;
constexpr int kSelectImage = 35002;

} // namespace

CImageCommandsUi::CImageCommandsUi(CCorvessaDoc &doc, CScrollViewEx &canvas, QWidget *parent)
    : m_doc(doc), m_canvas(canvas), m_parent(parent)
{
}

void CImageCommandsUi::Register(CorvCommandTable::Registrations &into,
                                const std::function<std::optional<CImageCommandsUi>()> &make,
                                const std::function<void()> &done)
{
    namespace C = CorvCommand;
    // make is called at each invocation, not at registration, so every run acts on the document
    // and canvas current at that moment; an empty optional skips the command, but done runs either
    // way.
    const auto run = [make, done](void (CImageCommandsUi::*command)()) {
        return [make, done, command](int) {
            if (std::optional<CImageCommandsUi> commands = make())
                ((*commands).*command)();
            done();
        };
    };
    into.Add({C::AddGraphicFromFile, C::CanvasMenu::GraphicFromFile}, run(&CImageCommandsUi::AddGraphicFromFile));
    into.Add({C::ReplaceGraphicFromFile, ReplaceFromFileMenu}, run(&CImageCommandsUi::ReplaceFromFile));
    into.Add({C::ReplaceAltText, ReplaceAltTextMenu}, run(&CImageCommandsUi::ReplaceAltText));
    into.Add(C::Keywords, run(&CImageCommandsUi::EditKeywords));
    into.Add(DeleteLinkMenu, run(&CImageCommandsUi::DeleteLink));
}

// With tell set, an empty or non-picture selection also shows the select-a-picture prompt; the
// link commands pass false and so fail silently.
CComponentImage *CImageCommandsUi::SelectedImage(bool tell) const
{
    CComponentBase *selected = m_canvas.GetSelectedComponent();
    auto *image = dynamic_cast<CComponentImage *>(selected);
    if (!image && tell)
        m_doc.GetContext().Prompt().Information(CStringTable::Load(kSelectImage));
    return image;
}

// Without a current screen nothing is marked, not even the document.
void CImageCommandsUi::ScreenChanged()
{
    CCorvPage *screen = m_canvas.GetCurrentScreen();
    if (!screen)
        return;
    screen->SetModified(1);
    m_doc.SetModifiedFlag(true);
    emit m_canvas.screenModified(screen);
}

void CImageCommandsUi::AddGraphicFromFile()
{
    CCorvPage *screen = m_canvas.GetCurrentScreen();
    if (!screen) {
        m_doc.GetContext().Prompt().Information(CStringTable::Load(kSelectScreenFirst));
        return;
    }
    CDlgInsertImage dialog(m_parent);
    dialog.prompt = &m_doc.GetContext().Prompt();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const CScreenHooks hooks(screen);
    const SPictureFileValues &v = dialog.values;
    // The last two arguments, where the library command passes its picture's border and border
    // style, are zero here.
    CComponentImage *image = CComponentInsertion(m_doc, hooks).InsertImage(v.path, v.altText, v.sizeClass, 0, 0);
    if (!image) {
        // The dialog let only a readable picture through; the file changed on the way.
        m_doc.GetContext().Prompt().Warning(CheckPictureFile(v.path).message);
        return;
    }
    m_canvas.SelectComponent(image);
    ScreenChanged();
}

void CImageCommandsUi::ReplaceFromFile()
{
    CComponentImage *image = SelectedImage(true);
    if (!image)
        return;
    // The trackers are removed while the modal dialog is open; the picture is reselected
    // afterwards, on Cancel too, as long as it is still in the model.
    m_canvas.DeleteTrackers();
    CDlgUpdateImage dialog(m_parent);
    dialog.prompt = &m_doc.GetContext().Prompt();
    dialog.values.path = image->GetImageFile();
    dialog.values.altText = image->GetAltText();
    const int result = dialog.exec();
    // The dialog may have outlived the picture (a screen change behind it).
    if (!m_canvas.Model().Contains(image))
        return;
    m_canvas.SelectComponent(image);
    if (result != QDialog::Accepted)
        return;
    const SPictureFileValues &v = dialog.values;
    int width = 0, height = 0;
    // A size of zero or less means the file did not read. Example: on the same path whose file no
    // longer reads, the size falls back to the picture's natural 640 by 480, and only the text or
    // size class changes; a different unreadable path keeps both zeros and is refused below.
    GetImageFileSize(width, height, v.path);
    if ((width <= 0 || height <= 0) && v.path == image->GetImageFile()) {
        width = image->GetNaturalWidth();
        height = image->GetNaturalHeight();
    }
    // A picture that does not read would leave an empty, unselectable component: the old one stays.
    if (width <= 0 || height <= 0) {
        m_doc.GetContext().Prompt().Warning(CheckPictureFile(v.path).message);
        return;
    }
    // old is the reference for the new bounds and for the test at the end; sameFile and sameText
    // are taken before the setters, so they compare against the values the picture had before.
    const CRect old = image->GetBounds();
    const bool sameFile = v.path == image->GetImageFile();
    const bool sameText = v.altText == image->GetAltText();
    if (!sameFile)
        image->SetImageFile(v.path, m_doc.GetContext());
    image->SetAltText(v.altText);
    // The trackers go again because the bounds change under them; the reselect after SetBounds
    // puts them back.
    m_canvas.DeleteTrackers();
    image->SetBounds(ComponentCommands::ReplacedPictureBounds(old, v.sizeClass, width, height), true);
    m_canvas.SelectComponent(image);
    // OK with the same file, the same text and the same resulting bounds leaves everything
    // unmarked.
    if (!sameFile || !sameText || image->GetBounds() != old)
        ScreenChanged();
}

void CImageCommandsUi::ReplaceAltText()
{
    CComponentImage *image = SelectedImage(true);
    if (!image)
        return;
    CDlgAltText dialog(m_parent);
    dialog.prompt = &m_doc.GetContext().Prompt();
    dialog.text = image->GetAltText();
    // OK with the text as it was changes nothing.
    if (dialog.exec() != QDialog::Accepted || !m_canvas.Model().Contains(image) || dialog.text == image->GetAltText())
        return;
    image->SetAltText(dialog.text);
    ScreenChanged();
}

void CImageCommandsUi::EditKeywords()
{
    CComponentImage *image = SelectedImage(true);
    if (!image)
        return;
    CDlgKeywords dialog(m_parent);
    dialog.prompt = &m_doc.GetContext().Prompt();
    dialog.text = image->GetKeywords();
    // In the same order as ReplaceAltText, a cancel, a picture removed meanwhile or unchanged
    // keywords leave the screen unmarked; Contains is checked before the picture is read again.
    if (dialog.exec() != QDialog::Accepted || !m_canvas.Model().Contains(image) || dialog.text == image->GetKeywords())
        return;
    image->SetKeywords(dialog.text);
    ScreenChanged();
}

void CImageCommandsUi::AddLink()
{
    CComponentImage *image = SelectedImage(false);
    if (!image)
        return;
    CDlgAddLink dialog(m_doc, m_parent);
    if (image->IsLinked())
        dialog.values.Preset(image->GetLink(), m_doc);
    if (dialog.exec() != QDialog::Accepted || !m_canvas.Model().Contains(image))
        return;
    const CAddLinkValues &v = dialog.values;
    // The dialog's values are copied field by field into the choice; only a true return from
    // AddLink marks the screen.
    ComponentCommands::SLinkChoice choice;
    choice.screenLink = v.screenLink;
    choice.targetScreen = v.targetScreen;
    choice.address = v.address;
    choice.script = v.scriptText;
    choice.scriptFlag = v.script;
    choice.popup = v.popup;
    choice.fullSize = v.fullSize;
    choice.popupHeight = v.popupHeight;
    choice.popupWidth = v.popupWidth;
    if (ComponentCommands::AddLink(*image, choice, m_doc.GetContext().Prompt()))
        ScreenChanged();
}

void CImageCommandsUi::DeleteLink()
{
    CComponentImage *image = SelectedImage(false);
    // Also does nothing when the picture has no link, so the screen is not marked without a
    // change.
    if (!image || !image->IsLinked())
        return;
    // The link record stays; only the flag goes, so the picture publishes without its link.
    image->RemoveLink();
    ScreenChanged();
}
