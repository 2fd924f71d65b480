#include "editor/ui/ComponentWindowFactory.h"

#include "app/CommandIds.h"
#include "editor/ComponentPainter.h"
#include "editor/ui/ComponentCanvas.h"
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

#include <QPainter>
#include <QPointer>

namespace {

using CComponentWindowFactory::KindWindow;

// The component commands a text box or table window hands to the canvas.
enum class Command { Cut, Copy, Paste, ToTop, ToBack, Properties, None };

Command TextboxCommand(int id)
{
    switch (id) {
    case CWndTextbox::idCutTextbox: return Command::Cut;
    case CWndTextbox::idCopyTextbox: return Command::Copy;
    case CWndTextbox::idPasteTextbox: return Command::Paste;
    case CWndTextbox::idBringToTop: return Command::ToTop;
    case CWndTextbox::idSendToBack: return Command::ToBack;
    case CWndTextbox::idProperties: return Command::Properties;
    default: return Command::None;
    }
}

Command TableCommand(int message)
{
    switch (message) {
    case CWndTable::WM_TABLE_CUT: return Command::Cut;
    case CWndTable::WM_TABLE_COPY: return Command::Copy;
    case CWndTable::WM_TABLE_TO_TOP: return Command::ToTop;
    case CWndTable::WM_TABLE_TO_BACK: return Command::ToBack;
    default: return Command::None;
    }
}

// Runs a component command once the window's menu has returned, and only while the component is still on
// the canvas: Cut deletes the window that asked for it.
void RunLater(CComponentCanvas &canvas, CComponentBase *component, Command command)
{
    if (command == Command::None)
        return;
    QPointer<QObject> alive(canvas.Object());
    CComponentCanvas *shown = &canvas;
    QMetaObject::invokeMethod(
        canvas.Object(),
        [alive, shown, component, command] {
            if (!alive || !shown->IsShown(component))
                return;
            CComponentCanvas &c = *shown;
            switch (command) {
            case Command::Cut: c.Cut(component); break;
            case Command::Copy: c.Copy(component); break;
            case Command::Paste: c.OnPaste(); break;
            // Restacking acts on the canvas's selection: the component whose menu it was.
            case Command::ToTop:
                c.SelectComponent(component);
                c.BringToTop(component);
                break;
            case Command::ToBack:
                c.SelectComponent(component);
                c.SendToBack(component);
                break;
            case Command::Properties: c.ShowProperties(component); break;
            case Command::None: break;
            }
        },
        Qt::QueuedConnection);
}

// What the text box and table windows share: selecting their component and reporting the selection's font.
void WireEditingWindow(CEditingComponentWindow &window, CComponentCanvas &canvas)
{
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
}

std::unique_ptr<CComponentWindow> MakeTextbox(CComponentBase &component, CComponentCanvas &canvas, const KindWindow &)
{
    auto window = std::make_unique<CWndTextbox>(static_cast<CComponentTextbox &>(component), canvas.Page());
    WireEditingWindow(*window, canvas);
    window->componentCommand = [&canvas](CComponentBase &c, int id) { RunLater(canvas, &c, TextboxCommand(id)); };
    return window;
}

std::unique_ptr<CComponentWindow> MakeTable(CComponentBase &component, CComponentCanvas &canvas, const KindWindow &)
{
    auto window = std::make_unique<CWndTable>(static_cast<CComponentTable &>(component), canvas.Page());
    WireEditingWindow(*window, canvas);
    window->componentCommand = [&canvas](CComponentBase &c, int message) {
        RunLater(canvas, &c, TableCommand(message));
    };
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
    window->componentCommand = [&canvas](CComponentBase &c, int id) { RunLater(canvas, &c, TextboxCommand(id)); };
    QPointer<QObject> alive(canvas.Object());
    CComponentCanvas *shown = &canvas;
    window->contentEdited = [alive, shown] {
        if (alive)
            shown->MarkModified();
    };
    return window;
}

// The windows that show the component as the screen's pictures do, with the kind's menu.
template <class Window, class Kind = CComponentBase>
std::unique_ptr<CComponentWindow> MakeWindow(CComponentBase &component, CComponentCanvas &canvas, const KindWindow &row)
{
    return std::make_unique<Window>(static_cast<Kind &>(component), canvas, row.menu);
}

std::unique_ptr<CComponentWindow> MakeMediaWindow(CComponentBase &component, CComponentCanvas &canvas,
                                                  const KindWindow &row)
{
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
    ComponentPainter::PaintTopicWindow(painter, static_cast<CComponentTopicButton &>(component), client,
                                       MediaCommandsUi::ListPictureSource());
}

// Shapes draw themselves, at their bounds.
void ShapeLook(QPainter &painter, CComponentBase &component, const QRect &)
{
    painter.translate(-component.GetBounds().left, -component.GetBounds().top);
    component.Draw(painter);
}

// ---- The context menus ----

using Entry = CComponentMenu::Entry;

namespace M = CorvCommand::ComponentMenu;
constexpr Entry kAudioEntries[] = {{"Edit", M::EditAudio}};
constexpr Entry kVideoEntries[] = {{"Edit", M::EditVideo}};
constexpr Entry kPictureEntries[] = {
    {"Replace graphic from file...", M::ReplaceFromFile}, {"Replace graphic from library...", M::ReplaceFromLibrary},
    {"Replace Alt Text...", M::ReplaceAltText},           {"Ken Burns effect...", CorvCommand::KenBurnsEffect},
    {"Delete link", M::DeleteLink},
};
constexpr Entry kTopicEntries[] = {{"Replace graphic from file...", M::ReplaceTopicFromFile},
                                   {"Replace graphic from library...", M::ReplaceTopicFromLibrary}};
constexpr Entry kLinkEntries[] = {{"&Replace Link Text...", M::ReplaceLinkText}};

// Cut, Copy, Paste; Bring to top and Send to back with their texts; Properties; the kind's own entries;
// whether a right click selects first.
const CComponentMenu kAudioMenu{32870, 32871, 32872, "Bring to top", 32812, 32813, "Send to back", 33067,
                                kAudioEntries, false};
const CComponentMenu kQuestionMenu{32873, 32874, 32875, nullptr, 0, 0, nullptr, 0, {}, false};
const CComponentMenu kEllipseMenu{32865, 32866, 32867, "Bring to Top", 32834, 32835, "Send to Back", 0, {}, false};
const CComponentMenu kPictureMenu{32844, 32845, 32846, "Bring to Top", 32808, 32809, "Send to Back", 33062,
                                  kPictureEntries, true};
const CComponentMenu kRectangleMenu{32876, 32877, 32878, "Bring to Top", 32831, 32832, "Send to Back", 0, {}, false};
const CComponentMenu kVideoMenu{32879, 32880, 32881, "Bring to Top", 32815, 32816, "Send to Back", 33065,
                                kVideoEntries, false};
const CComponentMenu kTopicMenu{0, 0, 0, nullptr, 0, 0, nullptr, 0, kTopicEntries, true};
const CComponentMenu kLinkMenu{0, 0, 0, nullptr, 0, 0, nullptr, 0, kLinkEntries, false};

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

std::span<const KindWindow> Windows() { return kWindows; }

std::unique_ptr<CComponentWindow> Make(CComponentBase &component, CComponentCanvas &canvas)
{
    const int type = component.GetType();
    if (type < 0 || type >= int(std::size(kWindows)) || !kWindows[type].make)
        return nullptr;
    return kWindows[type].make(component, canvas, kWindows[type]);
}

} // namespace CComponentWindowFactory
