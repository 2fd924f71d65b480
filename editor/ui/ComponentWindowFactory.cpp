/*
 * Builds the canvas window for a component by looking up its type code in a table that has one row
 * per code, and the row's maker, context menu and media look decide what gets made. Make returns
 * null for a code outside the table or for a row with no maker; otherwise it calls the row's
 * maker. The text box, table and HTML text makers connect the editing window's callbacks to the
 * canvas, each guarded by a QPointer to the canvas's object, and route their menu commands through
 * ComponentMenuWork::RunLater. The other makers pass the row's menu, and for media windows its
 * look, to a shared window class.
 */
#include "editor/ui/ComponentWindowFactory.h"

#include "app/CommandIds.h"
#include "document/CorvessaDoc.h"
#include "editor/ComponentPainter.h"
#include "editor/HtmlBoxQuestion.h"
#include "editor/ui/ComponentCanvas.h"
#include "editor/ui/HtmlEditCtrl.h"
#include "editor/ui/ImageWindow.h"
#include "editor/ui/MediaCommandsUi.h"
#include "editor/ui/QuestionWindows.h"
#include "editor/ui/WndHTMLEditor.h"
#include "editor/ui/WndTable.h"
#include "editor/ui/WndTextbox.h"
#include "model/ComponentAudio.h"
#include "model/ComponentButton.h"
#include "model/ComponentHTMLEditor.h"
#include "model/ComponentImage.h"
#include "model/ComponentLink.h"
#include "model/ComponentTable.h"
#include "model/ComponentTextbox.h"
#include "model/ComponentTopicButton.h"
#include "model/ComponentVideo.h"
#include "platform/Prompt.h"

#include <QPainter>
#include <QPointer>

namespace {

using CComponentWindowFactory::KindWindow;

// A component command of a text box's or table's menu: the work on the canvas, once the menu has returned.
std::function<void(CComponentBase &)> OnCanvas(CComponentCanvas &canvas, ComponentMenuWork::Work work)
{
    // The canvas is captured by reference and the work by value, and the component arrives only
    // when the command runs. RunLater then queues the work, so it runs after the menu returns and
    // only while the canvas still shows that component.
    return [&canvas, work](CComponentBase &c) { ComponentMenuWork::RunLater(canvas, &c, work); };
}

// The component commands of the TEXTBOX menu, by the numbers of its entries (a text box's and an HTML
// text box's).
void RegisterTextboxCommands(CEditingComponentWindow &window, CComponentCanvas &canvas)
{
    namespace Id = CorvCommand::TextboxMenu;
    // The map is assigned whole and keyed by entry number. A text box and an HTML text box
    // therefore both get exactly these six commands.
    window.componentCommands = {
        {Id::CutTextbox, OnCanvas(canvas, &ComponentMenuWork::Cut)},
        {Id::CopyTextbox, OnCanvas(canvas, &ComponentMenuWork::Copy)},
        {Id::PasteTextbox, OnCanvas(canvas, &ComponentMenuWork::Paste)},
        {Id::BringToTop, OnCanvas(canvas, &ComponentMenuWork::ToTop)},
        {Id::SendToBack, OnCanvas(canvas, &ComponentMenuWork::ToBack)},
        {Id::Properties, OnCanvas(canvas, &ComponentMenuWork::Properties)},
    };
}

// What the text box, table and HTML text windows share: selecting their component, reporting the
// selection's font, and marking the screen and the project changed at each edit the author makes in them.
void WireEditingWindow(CEditingComponentWindow &window, CComponentCanvas &canvas)
{
    // The QPointer turns null once the canvas's object is destroyed. Each callback below checks it
    // before using the raw canvas pointer, so a call made after that point does nothing.
    QPointer<QObject> alive(canvas.Object());
    CComponentCanvas *shown = &canvas;
    window.selectComponent = [alive, shown](CComponentBase &c) {
        if (alive)
            shown->SelectComponent(&c);
    };
    window.selectFontInToolbar = [alive, shown](const QString &face, int points) {
        if (alive)
            shown->ReportSelectionFont(face, points);
    };
    window.contentEdited = [alive, shown] {
        if (alive)
            shown->MarkModified();
    };
}

// The cast is unchecked, but Make reaches this maker only through the ct_textbox row, so the
// component's type code matches. The row itself is not read.
std::unique_ptr<CComponentWindow> MakeTextbox(CComponentBase &component, CComponentCanvas &canvas, const KindWindow &)
{
    auto window = std::make_unique<CWndTextbox>(static_cast<CComponentTextbox &>(component), canvas.Page());
    WireEditingWindow(*window, canvas);
    RegisterTextboxCommands(*window, canvas);
    return window;
}

std::unique_ptr<CComponentWindow> MakeTable(CComponentBase &component, CComponentCanvas &canvas, const KindWindow &)
{
    auto window = std::make_unique<CWndTable>(static_cast<CComponentTable &>(component), canvas.Page());
    WireEditingWindow(*window, canvas);
    namespace Id = CorvCommand::CellMenu;
    // A table's cell menu carries Cut, Copy and the two restacking commands, but no Paste and no
    // Properties.
    window->componentCommands = {
        {Id::CutTable, OnCanvas(canvas, &ComponentMenuWork::Cut)},
        {Id::CopyTable, OnCanvas(canvas, &ComponentMenuWork::Copy)},
        {Id::BringToTop, OnCanvas(canvas, &ComponentMenuWork::ToTop)},
        {Id::SendToBack, OnCanvas(canvas, &ComponentMenuWork::ToBack)},
    };
    // The update-table callback asks the canvas to show its dialog for this table, filling the
    // caller's settings, and returns whatever ShowUpdateTable returns.
    auto *table = static_cast<CComponentTable *>(&component);
    window->updateTableDialog = [&canvas, table](CComponentTable::Settings &settings) {
        return canvas.ShowUpdateTable(*table, settings);
    };
    return window;
}

std::unique_ptr<CComponentWindow> MakeHtmlEditor(CComponentBase &component, CComponentCanvas &canvas,
                                                 const KindWindow &)
{
    auto window = std::make_unique<CWndHTMLEditor>(static_cast<CComponentHTMLEditor &>(component), canvas.Page());
    WireEditingWindow(*window, canvas);
    // The TEXTBOX menu's component commands, as a text box's; its Paste Textbox pastes text here instead.
    RegisterTextboxCommands(*window, canvas);
    QPointer<QObject> alive(canvas.Object());
    CComponentCanvas *shown = &canvas;
    // A box shown in part changes only once the author, told what would be lost, says so.
    CHtmlEditCtrl *edit = window->Editor();
    // This returns true only when the author answers yes to the question built from what the
    // editor shows; no and keep both return false. If the canvas is gone, or it has no document,
    // the plain prompt asks instead of the document context's prompt.
    edit->confirmEditInPart = [alive, shown, edit] {
        CCorvessaDoc *doc = alive ? shown->GetDocument() : nullptr;
        CPrompt &prompt = doc ? doc->GetContext().Prompt() : CPrompt::Plain();
        return prompt.Ask(CPrompt::yesNoKeep, HtmlBoxQuestion::Text(edit->Shown()), {}) == CPrompt::yes;
    };
    return window;
}

// The windows that show the component as the screen's pictures do, with the kind's menu.
template <class Window, class Kind = CComponentBase>
std::unique_ptr<CComponentWindow> MakeWindow(CComponentBase &component, CComponentCanvas &canvas, const KindWindow &row)
{
    // Kind defaults to CComponentBase, so most rows need no cast. The image row names
    // CComponentImage so that CWndImage gets its own type. The row's look is not used here.
    return std::make_unique<Window>(static_cast<Kind &>(component), canvas, row.menu);
}

std::unique_ptr<CComponentWindow> MakeMediaWindow(CComponentBase &component, CComponentCanvas &canvas,
                                                  const KindWindow &row)
{
    // The row's menu may be null, as it is for buttons, and then the window gets no context menu.
    return std::make_unique<CMediaComponentWindow>(component, canvas, row.menu, row.look);
}

// ---- The media windows' own looks, in the window's client rectangle ----

void AudioLook(QPainter &painter, CComponentBase &component, const QRect &client)
{
    ComponentPainter::PaintAudio(painter, static_cast<CComponentAudio &>(component), client,
                                 ComponentPainter::Look::Window);
}

void VideoLook(QPainter &painter, CComponentBase &component, const QRect &client)
{
    ComponentPainter::PaintVideo(painter, static_cast<CComponentVideo &>(component), client,
                                 ComponentPainter::Look::Window);
}

// The YouTube look draws from the client rectangle alone and never reads the component.
void YouTubeLook(QPainter &painter, CComponentBase &, const QRect &client)
{
    ComponentPainter::PaintYouTube(painter, client);
}

void ButtonLook(QPainter &painter, CComponentBase &component, const QRect &client)
{
    ComponentPainter::PaintButton(painter, static_cast<CComponentButton &>(component), client);
}

void LinkLook(QPainter &painter, CComponentBase &component, const QRect &client)
{
    ComponentPainter::PaintLink(painter, static_cast<CComponentLink &>(component), client);
}

void TopicLook(QPainter &painter, CComponentBase &component, const QRect &client)
{
    // Topic windows draw their list pictures from the source that MediaCommandsUi supplies.
    ComponentPainter::PaintTopicWindow(painter, static_cast<CComponentTopicButton &>(component), client,
                                       MediaCommandsUi::ListPictureSource());
}

// Shapes draw themselves, at their bounds.
void ShapeLook(QPainter &painter, CComponentBase &component, const QRect &)
{
    // Bounds are in page coordinates. With a left of 120 and a top of 40, the component's point
    // (120,40) lands at the window's origin. The client rectangle is ignored.
    painter.translate(-component.GetBounds().left, -component.GetBounds().top);
    component.Draw(painter);
}

// ---- The context menus ----

using Kind = CorvCommandTable::ComponentMenuKind;
namespace M = CorvCommand::ComponentMenu;

// The kind's lines; its Cut, Copy, Paste, Bring to top, Send to back and Properties; whether a right click
// selects first.
const CComponentMenu kAudioMenu{Kind::audio, M::AudioCut, M::AudioCopy, M::AudioPaste, M::AudioToTop,
                                M::AudioToBack, M::AudioProperties, false};
// A zero marks an entry the menu lacks. Question windows therefore get only Cut, Copy and Paste
// handlers, and IsCommon never matches the zeros.
const CComponentMenu kQuestionMenu{Kind::question, M::QuestionCut, M::QuestionCopy, M::QuestionPaste, 0, 0, 0, false};
const CComponentMenu kEllipseMenu{Kind::ellipse, M::EllipseCut, M::EllipseCopy, M::EllipsePaste, M::EllipseToTop,
                                  M::EllipseToBack, 0, false};
const CComponentMenu kPictureMenu{Kind::picture, M::PictureCut, M::PictureCopy, M::PicturePaste, M::PictureToTop,
                                  M::PictureToBack, M::PictureProperties, true};
const CComponentMenu kRectangleMenu{Kind::rectangle, M::RectangleCut, M::RectangleCopy, M::RectanglePaste,
                                    M::RectangleToTop, M::RectangleToBack, 0, false};
const CComponentMenu kVideoMenu{Kind::video, M::VideoCut, M::VideoCopy, M::VideoPaste, M::VideoToTop,
                                M::VideoToBack, M::VideoProperties, false};
// Topic and link menus have no common entries, so each of their lines is a kind entry sent to the
// Edit window. Topic buttons select first because they do not forward mouse input to the canvas.
const CComponentMenu kTopicMenu{Kind::topic, 0, 0, 0, 0, 0, 0, true};
const CComponentMenu kLinkMenu{Kind::link, 0, 0, 0, 0, 0, 0, false};

// Rows that make no media window carry this look, which has no painter.
constexpr CMediaComponentWindow::Look kNoLook{nullptr, false};

// One row per type code, in code order. Text boxes, tables and HTML text edit in windows of their own,
// with menus of their own.
const KindWindow kWindows[] = {
    {ct_complete_paragraph, &MakeWindow<CWndCompleteParagraph>, &kQuestionMenu, kNoLook},
    {ct_fill_blanks, &MakeWindow<CWndFillBlanks>, &kQuestionMenu, kNoLook},
    {ct_match_pairs, &MakeWindow<CWndMatchPairs>, &kQuestionMenu, kNoLook},
    {ct_multiple_choice, &MakeWindow<CWndMultipleChoice>, &kQuestionMenu, kNoLook},
    {ct_part_identification, &MakeWindow<CWndPartIdentification>, &kQuestionMenu, kNoLook},
    {ct_button, &MakeMediaWindow, nullptr, {&ButtonLook, false}},
    {ct_textbox, &MakeTextbox, nullptr, kNoLook},
    {ct_image, &MakeWindow<CWndImage, CComponentImage>, &kPictureMenu, kNoLook},
    {ct_video, &MakeMediaWindow, &kVideoMenu, {&VideoLook, true}},
    {ct_audio, &MakeMediaWindow, &kAudioMenu, {&AudioLook, true}},
    {ct_rectangle, &MakeMediaWindow, &kRectangleMenu, {&ShapeLook, false}},
    {ct_line, nullptr, nullptr, kNoLook},
    {ct_ellipse, &MakeMediaWindow, &kEllipseMenu, {&ShapeLook, false}},
    {ct_small_topic, &MakeMediaWindow, &kTopicMenu, {&TopicLook, false}},
    {ct_large_topic, &MakeMediaWindow, &kTopicMenu, {&TopicLook, false}},
    {ct_link, &MakeMediaWindow, &kLinkMenu, {&LinkLook, false}},
    {ct_table, &MakeTable, nullptr, kNoLook},
    {ct_media, nullptr, nullptr, kNoLook},
    {ct_free_form_text, &MakeWindow<CCanvasComponentWindow>, nullptr, kNoLook},
    {ct_html_editor, &MakeHtmlEditor, nullptr, kNoLook},
    {ct_flash_question, &MakeMediaWindow, &kVideoMenu, {&VideoLook, true}},
    {ct_youtube, &MakeMediaWindow, &kVideoMenu, {&YouTubeLook, false}},
    {ct_remediation, nullptr, nullptr, kNoLook},
    {ct_flash_video, &MakeMediaWindow, &kVideoMenu, {&VideoLook, true}},
    {ct_likert, &MakeWindow<CWndLikert>, &kQuestionMenu, kNoLook},
};

} // namespace

namespace CComponentWindowFactory {

// Returns a view over the static table, so the view stays valid for the whole run.
std::span<const KindWindow> Windows() { return kWindows; }

std::unique_ptr<CComponentWindow> Make(CComponentBase &component, CComponentCanvas &canvas)
{
    const int type = component.GetType();
    // Type codes index the table directly, so row i must hold code i. A negative code, a code past
    // the last row, or a row with a null maker (line, media, remediation) yields null; ct_line,
    // for example, gets no window.
    if (type < 0 || type >= int(std::size(kWindows)) || !kWindows[type].make)
        return nullptr;
    // The maker receives its own row so that it can read the row's menu and look.
    return kWindows[type].make(component, canvas, kWindows[type]);
}

} // namespace CComponentWindowFactory
