/*
 * Holds the add-link dialog's state apart from its window: the mode, which screen lists are
 * offered, the chosen target, and the popup's flags and size. From these it derives the list
 * entries, the enabled controls and whether OK is allowed. A caller sets it up through Preset for
 * an existing link, or through SetMode and ChooseShow. It then fills the list with FillScreenList,
 * takes the user's picks through SelectScreen and the setters, and finally calls ApplyTo.
 * m_presetScreen carries a preset link's target from Preset to the next FillScreenList, which
 * consumes it.
 */
#include "dialogs/LinkDialogs.h"

#include "document/CorvessaDoc.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "model/OutlineTree.h"
#include "model/URLLink.h"

#include <algorithm>
#include <utility>

const QStringList &CAddLinkValues::ShowTexts()
{
    static const QStringList texts = {
        QStringLiteral("Course screens"),
        QStringLiteral("Course and Popups only screens"),
        QStringLiteral("Popups only screens"),
        QStringLiteral("Glossary screens"),
        QStringLiteral("Create a new Glossary item and link to it."),
    };
    return texts;
}

// The screen is unused. Index 0 in the popup list gives "P1", index 2 in the glossary list gives
// "G3", and any other list letter gives the bare number.
QString CAddLinkValues::DefaultCaption(const CCorvPage & /*screen*/, int listIndex, char list)
{
    const QString number = QString::number(listIndex + 1);
    return list == 'P' ? QStringLiteral("P") + number : list == 'G' ? QStringLiteral("G") + number : number;
}

// Screen mode empties the address, so Url() later yields an empty string. URL and script modes
// clear the target instead. The script flag picks which text Url() returns.
void CAddLinkValues::SetMode(Mode mode)
{
    m_mode = mode;
    switch (mode) {
    case ScreenMode:
        screenLink = 1;
        script = 0;
        address.clear();
        break;
    case UrlMode:
        screenLink = 0;
        script = 0;
        targetScreen = -1;
        break;
    case ScriptMode:
        screenLink = 0;
        script = 1;
        targetScreen = -1;
        break;
    }
}

// An out-of-range index is clamped, so 9 becomes ShowCreateGlossary and -1 becomes ShowCourse. Any
// list that shows popups forces the popup flag on. The glossary list only raises the size: 800 x
// 300 becomes 800 x 475. selectNewest is reset here, so it must be set after this call.
bool CAddLinkValues::ChooseShow(int index)
{
    m_show = std::clamp(index, 0, int(ShowCreateGlossary));
    showCourse = m_show == ShowCourse || m_show == ShowCourseAndPopups;
    showPopups = m_show == ShowCourseAndPopups || m_show == ShowPopups;
    showGlossary = m_show == ShowGlossary;
    createGlossaryItem = m_show == ShowCreateGlossary;
    selectNewest = 0;
    if (showPopups)
        popup = 1;
    if (showGlossary) {
        popupWidth = std::max(popupWidth, kGlossaryWidth);
        popupHeight = std::max(popupHeight, kGlossaryHeight);
    }
    return createGlossaryItem != 0;
}

void CAddLinkValues::GlossaryItemAdded()
{
    // ChooseShow clears selectNewest, so the flag is set after it. The next FillScreenList then
    // selects the last glossary entry, which is the new item.
    ChooseShow(ShowGlossary);
    selectNewest = 1;
}

void CAddLinkValues::SetPopup(bool on) { popup = on ? 1 : 0; }
void CAddLinkValues::SetFullSize(bool on) { fullSize = on ? 1 : 0; }
void CAddLinkValues::SetAddress(const QString &text) { address = text; }
void CAddLinkValues::SetScriptText(const QString &text) { scriptText = text; }

std::vector<CAddLinkValues::Entry> CAddLinkValues::FillScreenList(const CCorvessaDoc &document,
                                                                  const CaptionFunction &caption)
{
    // An empty caption function falls back to DefaultCaption.
    const CaptionFunction captionOf = caption ? caption : CaptionFunction(&CAddLinkValues::DefaultCaption);
    targetScreen = -1;
    // The target is cleared on every fill. The preset is taken and reset, so only the first fill
    // after Preset can reselect it, and it is used up even when the mode returns an empty list.
    const int preset = std::exchange(m_presetScreen, -1);
    std::vector<Entry> entries;
    if (m_mode != ScreenMode)
        return entries;
    // i counts positions in the whole document list, skipped screens included, so captions follow
    // each screen's place in its list, not its place among the entries.
    const auto add = [&](const CCorvessaDoc::ScreenList &list, char kind, const auto &offered) {
        for (size_t i = 0; i < list.size(); ++i) {
            const CCorvPage &screen = *list[i];
            if (offered(screen))
                entries.push_back({captionOf(screen, int(i), kind) + QStringLiteral(" : ") + screen.GetTitle(),
                                   screen.GetId()});
        }
    };
    const auto folderOrDocument = [](const CCorvPage &s) {
        return s.GetPageType() == pt_folder || s.GetPageType() == pt_document;
    };
    if (showCourse) {
        // A popup opens a screen of reading: not a question, not a menu of topics.
        add(document.MainScreens(), 'M', [this, &folderOrDocument](const CCorvPage &s) {
            // With popup ticked, only documents and non-menu folders are offered. Otherwise
            // folders, documents and questions are.
            if (popup)
                return s.GetPageType() == pt_document || (s.GetPageType() == pt_folder && !COutlineTree::IsMenuPage(&s));
            return folderOrDocument(s) || s.GetPageType() == pt_question;
        });
    }
    if (showPopups)
        add(document.PopupScreens(), 'P', folderOrDocument);
    if (showGlossary) {
        const size_t before = entries.size();
        add(document.GlossaryScreens(), 'G', folderOrDocument);
        // The newest glossary screen is selected only when the glossary list actually added
        // entries.
        if (selectNewest && entries.size() > before)
            targetScreen = entries.back().screen;
    }
    // A preset target wins over the newest glossary screen, but only if the list holds it.
    if (preset != -1 && std::any_of(entries.begin(), entries.end(), [preset](const Entry &e) { return e.screen == preset; }))
        targetScreen = preset;
    return entries;
}

void CAddLinkValues::SelectScreen(int screen) { targetScreen = screen; }

CAddLinkValues::Enabling CAddLinkValues::GetEnabling() const
{
    Enabling e;
    const bool screenMode = m_mode == ScreenMode;
    e.showList = screenMode;
    e.screenList = screenMode;
    e.address = m_mode == UrlMode;
    e.script = m_mode == ScriptMode;
    e.popupTicked = popup != 0;
    // Outside screen mode, and for glossary lists, the popup box and both size controls are
    // disabled.
    if (!screenMode || showGlossary || createGlossaryItem) {
        e.popupBox = false;
        e.sizeRadios = false;
        e.sizeFields = false;
        return e;
    }
    // While popup screens are listed a link to them can only open as a popup.
    e.popupBox = !showPopups;
    e.sizeRadios = popup != 0;
    // The width and height fields are editable only for a popup that is not full size.
    e.sizeFields = popup != 0 && fullSize == 0;
    return e;
}

bool CAddLinkValues::IsOkEnabled() const
{
    switch (m_mode) {
    case ScreenMode:
        return targetScreen != -1;
    case UrlMode:
        return !address.isEmpty();
    case ScriptMode:
        return !scriptText.isEmpty();
    }
    // Reached only for a value outside the three modes.
    return false;
}

void CAddLinkValues::Preset(const CURLLink &link, const CCorvessaDoc &document)
{
    m_preset = true;
    // A screen link takes precedence over the script flag, and anything else is treated as a URL.
    const Mode mode = link.IsScreenLink() ? ScreenMode : link.IsScript() ? ScriptMode : UrlMode;
    SetMode(mode);
    if (mode == ScreenMode) {
        const auto holds = [&link](const CCorvessaDoc::ScreenList &list) {
            return std::any_of(list.begin(), list.end(),
                               [&link](const auto &screen) { return screen->GetId() == link.GetTargetScreen(); });
        };
        // The list is chosen by where the target lives: popups first, then glossary, otherwise the
        // course list. The target itself waits in m_presetScreen until the list is filled.
        ChooseShow(holds(document.PopupScreens())      ? ShowPopups
                   : holds(document.GlossaryScreens()) ? ShowGlossary
                                                       : ShowCourse);
        m_presetScreen = link.GetTargetScreen();
    } else if (mode == UrlMode) {
        address = link.GetUrl();
    } else {
        scriptText = link.GetUrl();
    }
    // The link's own values, as they were chosen (the list above may have raised a glossary popup's size).
    popup = link.GetPopup();
    fullSize = link.GetFullSize();
    popupWidth = link.GetStoredPopupWidth();
    popupHeight = link.GetStoredPopupHeight();
}

void CAddLinkValues::ApplyTo(CURLLink &link) const
{
    link.SetScreenLink(screenLink);
    link.SetTargetScreen(targetScreen);
    link.SetUrl(Url());
    link.SetPopup(popup);
    link.SetScript(script);
    link.SetFullSize(fullSize);
    // SetPopupSize takes the height before the width.
    link.SetPopupSize(popupHeight, popupWidth);
}
