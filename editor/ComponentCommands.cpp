/*
 * Carries out the component commands on a screen: copy, cut, stacking order, inserting media,
 * placing and replacing pictures, links, colour, line width and text formatting. Clipboard copies
 * are clones taken through ClipboardCopy. Cut reuses CanvasEdits::Delete, so it keeps the same
 * deletability rule and the same order of forgetting. BuildMedia only makes the components from a
 * dialog's choice; AddMedia then hands them to the screen one by one and redraws. Text commands
 * reach a text box's or a table cell's rich text through GetEditedText, and the formatting table
 * tells paragraph commands from character commands.
 */
#include "editor/ComponentCommands.h"

#include "document/CorvessaDoc.h"
#include "editor/CanvasEdits.h"
#include "editor/CanvasModel.h"
#include "model/ComponentAudio.h"
#include "model/ComponentFilledShape.h"
#include "model/ComponentImage.h"
#include "model/ComponentKind.h"
#include "model/ComponentLine.h"
#include "model/ComponentVideo.h"
#include "model/ComponentWindow.h"
#include "model/ComponentYouTube.h"
#include "model/CorvPage.h"
#include "model/EditCanvas.h"
#include "model/GlobalHelpers.h"
#include "model/RichTextLinks.h"
#include "platform/Prompt.h"
#include "platform/richtext/RichText.h"

void CHeldComponentClipboard::CopyComponent(const CComponentBase &component)
{
    // The new clone replaces any held one, which the unique_ptr deletes; a null clone leaves
    // nothing held and nothing to hide.
    m_held = ComponentCommands::ClipboardCopy(component);
    if (m_held)
        m_held->Hide();
}

namespace ComponentCommands {

namespace {

// Canvas pixels between the play button and the stop button that BuildMedia places to its right.
constexpr int kAudioPairGap = 80;

// The text the formatting commands act on: a text box's, or the active cell's of a table. Which kinds the
// commands apply to is the kind table's (CComponentKind::kFormatsText).
CRichText *SelectedText(CComponentBase *component)
{
    // Null for a null component or one without an edited text, which makes each text command
    // report false.
    CRichTextLinks *edited = component ? component->GetEditedText() : nullptr;
    return edited ? &edited->GetRichText() : nullptr;
}

void SetSelectionColour(CRichText &text, uint32_t colour)
{
    CCharFormat change;
    // Only the colour bit is masked, so the selection's other character attributes are left as
    // they are.
    change.mask = CFM_COLOR;
    change.colour = colour;
    text.SetSelectionCharFormat(change);
}

} // namespace

std::unique_ptr<CComponentBase> ClipboardCopy(const CComponentBase &component) { return component.Clone(false); }

void Copy(CComponentClipboard &clipboard, CComponentBase &component)
{
    component.ExchangeData(true);
    clipboard.CopyComponent(component);
}

bool Cut(CComponentClipboard &clipboard, CCorvPage &screen, CCanvasModel &canvas, CComponentBase *component,
         const CScreenLookup &screens)
{
    // Membership is checked before copying, so nothing reaches the clipboard for a component that
    // is not on the screen. A link that Delete refuses is still copied, and the cut returns false.
    if (!component || !screen.Contains(component))
        return false;
    Copy(clipboard, *component);
    return CanvasEdits::Delete(screen, canvas, component, screens);
}

bool BringToTop(CCorvPage &screen, CComponentBase *component)
{
    if (!component || !screen.Contains(component))
        return false;
    screen.BringToTop(component);
    screen.SetModified(1);
    return true;
}

bool SendToBack(CCorvPage &screen, CComponentBase *component)
{
    if (!component || !screen.Contains(component))
        return false;
    screen.SendToBack(component);
    screen.SetModified(1);
    return true;
}

bool KeepsSizeOnProperties(int type) { return CComponentKind::Is(type, CComponentKind::kKeepsSize); }

// For a kind that keeps its size, (x 10, y 20) with old bounds of 100 x 50 gives (10, 20, 110, 70)
// whatever cx and cy are; other kinds take cx by cy.
CRect PlacedBounds(const CComponentBase &component, int x, int y, int cx, int cy)
{
    const CRect &old = component.GetBounds();
    if (KeepsSizeOnProperties(component.GetType()))
        return CRect(x, y, x + old.Width(), y + old.Height());
    return CRect(x, y, x + cx, y + cy);
}

std::vector<std::unique_ptr<CComponentBase>> BuildMedia(const SMediaChoice &choice, CEditCanvas *canvas)
{
    std::vector<std::unique_ptr<CComponentBase>> made;
    switch (choice.kind) {
    case MediaAudio:
    case MediaNarration: {
        auto play = std::make_unique<CComponentAudio>(canvas);
        SAudioValues values = play->GetValues();
        values.m_filePath = choice.filePath;
        values.m_loop = choice.loop;
        values.m_playButton = 1;
        // With a controller the choice becomes two components. The stop copy takes every value
        // except m_playButton, for which it keeps its own default, and it sits 80 pixels to the
        // right: a play button at left 100 puts the stop button at 180.
        if (choice.displayController) {
            values.m_autoStart = choice.autoStart;
            values.m_buttonControls = 1;
            play->SetValues(values);
            auto stop = std::make_unique<CComponentAudio>(canvas);
            SAudioValues stopValues = values;
            stopValues.m_playButton = stop->GetValues().m_playButton;
            stop->SetValues(stopValues);
            CRect bounds = play->GetBounds();
            bounds.OffsetRect(kAudioPairGap, 0);
            stop->SetBounds(bounds, true);
            made.push_back(std::move(play));
            made.push_back(std::move(stop));
        } else {
            // Without buttons nothing could start it: it starts by itself.
            values.m_autoStart = 1;
            values.m_buttonControls = 0;
            play->SetValues(values);
            made.push_back(std::move(play));
        }
        break;
    }
    case MediaVideo:
    case MediaAnimatedGif:
    case MediaFlash:
    case MediaAcrobat: {
        auto video = std::make_unique<CComponentVideo>(canvas);
        SVideoValues values = video->GetValues();
        values.m_filePath = choice.filePath;
        if (choice.kind == MediaAcrobat) {
            values.m_toolbar = choice.showToolbar;
            values.m_scrollBar = choice.showScrollbar;
            values.m_navPanes = choice.showNavPanes;
        } else {
            QString extension;
            GetFileExtension(choice.filePath, extension);
            // A video, GIF or Acrobat file without a controller and without the swf extension is
            // forced to start by itself. A Flash choice, or a file with the swf extension, keeps
            // the author's autoStart.
            const bool forcedStart = choice.kind != MediaFlash && !choice.displayController &&
                                     extension.compare(QStringLiteral("swf"), Qt::CaseInsensitive) != 0;
            values.m_autoStart = forcedStart ? 1 : choice.autoStart;
            values.m_loop = choice.loop;
            // Flash keeps the controller setting the component was made with.
            values.m_controller = choice.kind == MediaFlash ? values.m_controller : choice.displayController;
            values.m_windowMode = choice.windowMode;
            if (choice.kind == MediaFlash) {
                values.m_flashVars = choice.flashVars;
                values.m_backgroundColor = choice.backgroundColour;
                values.m_flashVersion = choice.flashVersion;
            }
        }
        video->SetValues(values);
        made.push_back(std::move(video));
        break;
    }
    case MediaYouTube: {
        auto youtube = std::make_unique<CComponentYouTube>(canvas);
        SYouTubeValues values = youtube->GetValues();
        values.m_embedCode = choice.embedCode;
        youtube->SetValues(values);
        made.push_back(std::move(youtube));
        break;
    }
    case MediaFlashVideo: {
        auto player = std::make_unique<CComponentFlashVideo>(canvas);
        SVideoValues values = player->GetValues();
        values.m_filePath = choice.filePath;
        values.m_autoStart = choice.autoStart;
        values.m_backgroundColor = choice.backgroundColour;
        // The player version the author chose, published as the player's data-version.
        values.m_flashVersion = choice.flashVersion;
        player->SetValues(values);
        if (choice.flashVideoPlayer)
            player->SetPlayerValues(*choice.flashVideoPlayer);
        made.push_back(std::move(player));
        break;
    }
    // Any other kind yields an empty list, so AddMedia adds nothing and returns 0.
    default:
        break;
    }
    return made;
}

int AddMedia(CCorvessaDoc &doc, CCorvPage *screen, const SMediaChoice &choice, CPrompt &prompt)
{
    if (!screen)
        return 0;
    int added = 0;
    // An unshown screen's components are made for the document's edit canvas.
    for (auto &component : BuildMedia(choice, screen->GetCanvas() ? screen->GetCanvas() : doc.GetEditCanvas())) {
        // A refused component stays here and is deleted; the author is told why.
        if (const CStatus status = screen->AddComponent(std::move(component)); status)
            ++added;
        else
            prompt.Information(status.Error());
        // Redrawn after each component, whether accepted or refused.
        if (CEditCanvas *canvas = screen->GetCanvas())
            screen->ShowOnCanvas(*canvas);
    }
    // The screen and document are marked modified only when at least one component was accepted.
    if (added > 0) {
        screen->SetModified(1);
        doc.SetModifiedFlag(true);
    }
    return added;
}

CRect ReplacedPictureBounds(const CRect &old, int sizeClass, int naturalWidth, int naturalHeight)
{
    const int w = GetPictureWidthForSize(sizeClass);
    const int h = GetPictureHeightForSize(sizeClass);
    // A box of the size class is centred on the old bounds. The picture is fitted into that box,
    // or keeps its natural size when FitSizeInBox fails, and is centred at the same point.
    const int boxLeft = (old.left + old.right) / 2 - w / 2;
    const int boxTop = (old.top + old.bottom) / 2 - h / 2;
    int fw = naturalWidth, fh = naturalHeight;
    double scale = 1.0;
    if (!FitSizeInBox(w, h, naturalWidth, naturalHeight, fw, fh, scale)) {
        fw = naturalWidth;
        fh = naturalHeight;
    }
    const int cx = boxLeft + w / 2;
    const int cy = boxTop + h / 2;
    CRect r(cx - fw / 2, cy - fh / 2, cx + fw / 2, cy + fh / 2);
    // An edge off the screen moves the rectangle 5 pixels inside. A 300 x 200 picture centred at
    // (100, 50) starts at (-50, -50, 250, 150) and ends at (5, 5, 305, 205).
    if (r.left < 0)
        r.OffsetRect(5 - r.left, 0);
    if (r.top < 0)
        r.OffsetRect(0, 5 - r.top);
    if (r.right > CCanvasModel::kWidth)
        r.OffsetRect(CCanvasModel::kWidth - 5 - r.right, 0);
    if (r.bottom > CCanvasModel::kHeight)
        r.OffsetRect(0, CCanvasModel::kHeight - 5 - r.bottom);
    return r;
}

float DisplayScale(int canvasWidth, int shownPictureWidth, float previous)
{
    // A zero shown width keeps the previous scale rather than dividing by zero.
    return shownPictureWidth != 0 ? float(canvasWidth) / float(shownPictureWidth) : previous;
}

QString EscapeLinkScript(const QString &script)
{
    QString escaped = script;
    // Backslashes are doubled before quotes are escaped, so the backslashes added for quotes are
    // not doubled again: a"b\c becomes a\"b\\c.
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'"', QStringLiteral("\\\""));
    return escaped;
}

bool GetLinkSelection(CComponentBase &component, int &start, QString &text)
{
    CRichText *rich = SelectedText(&component);
    if (!rich)
        return false;
    int end = 0;
    rich->GetSel(start, end);
    // An empty selection, or one whose end lies before its start, gives no link.
    if (end - start <= 0)
        return false;
    text = rich->GetSelText();
    return true;
}

bool AddLink(CComponentBase &component, const SLinkChoice &choice, CPrompt &prompt)
{
    // A picture is linked whole (the cast reaches its own link), a text box or a table cell through the
    // words selected in its edited text.
    if (auto *image = dynamic_cast<CComponentImage *>(&component)) {
        // A picture receives the script as it was written; links in text receive
        // EscapeLinkScript's form of it.
        image->SetLink(choice.screenLink, choice.targetScreen, choice.scriptFlag ? choice.script : choice.address,
                       choice.popup, choice.scriptFlag, choice.fullSize, choice.popupHeight, choice.popupWidth);
        return true;
    }
    int start = 0;
    QString text;
    if (!GetLinkSelection(component, start, text))
        return false;
    const QString target = choice.scriptFlag ? EscapeLinkScript(choice.script) : choice.address;
    // With no target screen (-1) and an empty address or script there is nothing to link to.
    if (choice.targetScreen == -1 && target.isEmpty())
        return false;
    CRichTextLinks *edited = component.GetEditedText();
    if (!edited)
        return false;
    if (const CStatus status = edited->AddLink(text, start, choice.screenLink, choice.targetScreen, target, choice.popup,
                                               choice.scriptFlag, choice.fullSize, choice.popupHeight,
                                               choice.popupWidth);
        !status) {
        prompt.Information(status.Error());
        return false;
    }
    // The linked words are left selected: they take the link effect, and the window shows them again.
    edited->SetSelectionLinkEffect();
    if (CComponentWindow *window = component.GetComponentWindow())
        window->UpdateFromComponent();
    return true;
}

bool ApplyColour(CComponentBase *component, int colourMode, uint32_t colour, bool defaultChosen)
{
    if (!component)
        return false;
    // The casts reach the line's colour and the filled shapes' fill and outline.
    if (auto *line = dynamic_cast<CComponentLine *>(component)) {
        line->SetColor(colour);
        return true;
    }
    if (auto *shape = dynamic_cast<CComponentFilledShape *>(component)) {
        if (colourMode == ColourFill) {
            // The default choice switches the fill or outline off, but the colour is still stored.
            shape->SetFilled(defaultChosen ? 0 : 1);
            shape->SetFillColor(colour);
        } else {
            shape->SetOutlined(defaultChosen ? 0 : 1);
            shape->SetOutlineColor(colour);
        }
        return true;
    }
    if (CRichText *text = SelectedText(component)) {
        // In text, the default choice stores colour 0 in the selection.
        SetSelectionColour(*text, defaultChosen ? 0u : colour);
        return true;
    }
    return false;
}

bool ApplyLineWidth(CComponentBase *component, int width)
{
    // The casts reach the line's and the filled shapes' own widths.
    if (auto *line = dynamic_cast<CComponentLine *>(component)) {
        line->SetWidth(width);
        return true;
    }
    if (auto *shape = dynamic_cast<CComponentFilledShape *>(component)) {
        shape->SetLineWidth(width);
        return true;
    }
    return false;
}

Formatting FormattingOf(int command)
{
    // The flag is true for alignment and indentation, which act on whole paragraphs, and false for
    // the toggles, which act on the selected characters.
    static constexpr struct {
        int command;
        Formatting formatting;
    } kFormatting[] = {
        {AlignLeft, {&CRichText::AlignLeft, true}},
        {AlignCentre, {&CRichText::AlignCenter, true}},
        {AlignRight, {&CRichText::AlignRight, true}},
        {Justify, {&CRichText::AlignJustify, true}},
        {IncreaseIndent, {&CRichText::IncreaseIndent, true}},
        {DecreaseIndent, {&CRichText::DecreaseIndent, true}},
        {Bold, {&CRichText::ToggleBold, false}},
        {Italic, {&CRichText::ToggleItalic, false}},
        {Underline, {&CRichText::ToggleUnderline, false}},
        {Strikeout, {&CRichText::ToggleStrikeout, false}},
        {Bulleting, {&CRichText::ToggleBullet, false}},
        {Numbering, {&CRichText::ToggleNumbering, false}},
    };
    for (const auto &row : kFormatting)
        if (row.command == command)
            return row.formatting;
    // An unknown command yields a Formatting with a null change, which ApplyFormatting rejects.
    return {};
}

bool ApplyFormatting(CComponentBase *component, int command)
{
    if (!component || !CComponentKind::Takes(component->GetType(), CComponentKind::kFormatsText))
        return false;
    const Formatting formatting = FormattingOf(command);
    if (!formatting.change)
        return false;
    // The paragraph commands act on the edited text when there is one; the character commands need it.
    CRichText *text = SelectedText(component);
    // Without an edited text, a paragraph command reports success without changing anything, while
    // a character command reports failure.
    if (!text)
        return formatting.paragraph;
    (text->*formatting.change)();
    return true;
}

} // namespace ComponentCommands
