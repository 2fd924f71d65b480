/*
 * A course screen holds its components in an owned list whose order is the drawing order: back
 * first, front last. Adding a component gives it this page as owner and refuses a second audio
 * file on the same play button; a topic button marks the page as a multi-topic menu. ShowOnCanvas
 * attaches and shows every component in list order. LeaveCanvas deletes empty text boxes, hides
 * the rest and clears the modified flag. Removing a component detaches it, and it is destroyed
 * with the returned pointer. Every page shares one deletion watch, which is called when a page
 * with a holder is destroyed.
 */
#include "model/CorvPage.h"

#include "model/ComponentAudio.h"
#include "model/ComponentBase.h"
#include "model/ComponentKind.h"
#include "model/ComponentLink.h"
#include "model/ComponentTable.h"
#include "model/ComponentTextbox.h"
#include "model/ComponentWindow.h"
#include "model/EditCanvas.h"
#include "model/GlobalHelpers.h"
#include "model/ScreenHolder.h"
#include "model/ScreenLookup.h"
#include "platform/StringTable.h"

#include <algorithm>

namespace {

// The id of a string-table question; its text takes the page title as %1.
constexpr int kBrokenLinkQuestion = 61446;

// One watch shared by every page, set through SetDeletionWatch; while it is null, destruction
// calls nothing.
CCorvPage::DeletionWatch g_deletionWatch = nullptr;

bool IsTopicButton(const CComponentBase &component)
{
    return CComponentKind::Is(component.GetType(), CComponentKind::kTopicButton);
}

} // namespace

CCorvPage::CCorvPage(int id, const QString &title, const QString &banner, const QString &sourceDocument,
                     int assessable, const QString &label, int pageType, int thumbnailIndex)
    : m_id(id), m_title(title), m_banner(banner), m_sourceDocument(sourceDocument), m_assessable(assessable),
      m_label(label), m_pageType(pageType), m_thumbnailIndex(thumbnailIndex)
{
}

// Only a page that has a holder reports its destruction to the watch.
CCorvPage::~CCorvPage()
{
    if (m_holder && g_deletionWatch)
        g_deletionWatch(*this);
    // Back to front, so nothing refers to an already deleted component while the list empties.
    while (!m_components.empty())
        m_components.pop_back();
}

void CCorvPage::SetDeletionWatch(DeletionWatch watch) { g_deletionWatch = watch; }

// Any nonzero value is stored as 1; only setting the flag, not clearing it, tells the holder that
// the screen changed.
void CCorvPage::SetModified(int modified)
{
    m_modified = modified ? 1 : 0;
    if (m_modified && m_holder)
        m_holder->ScreenChanged(*this);
}

bool CCorvPage::IsAssessmentPage() const
{
    return m_pageType == pt_asmt_folder || m_pageType == pt_asmt_container || m_pageType == pt_asmt_document;
}

bool CCorvPage::IsPopupsFolder() const
{
    return m_pageType == pt_popups_only;
}

bool CCorvPage::IsGlossaryFolder() const
{
    return m_pageType == pt_glossary;
}

// Only folder pages can qualify. Once a topic button is found, the result is cached in m_menuKind
// and stays set even after the buttons are removed, which is why this method is not const.
bool CCorvPage::IsMultiTopicMenu()
{
    if (m_pageType != pt_folder)
        return false;
    if (m_menuKind == apt_multi_topic_menu)
        return true;
    for (const auto &c : m_components)
        if (IsTopicButton(*c)) {
            m_menuKind = apt_multi_topic_menu;
            return true;
        }
    return false;
}

// An index outside the list gives null instead of failing.
CComponentBase *CCorvPage::GetComponent(int index) const
{
    if (index < 0 || index >= int(m_components.size()))
        return nullptr;
    return m_components[size_t(index)].get();
}

CCorvPage::ComponentList::iterator CCorvPage::Find(const CComponentBase *component)
{
    return std::find_if(m_components.begin(), m_components.end(),
                        [component](const auto &c) { return c.get() == component; });
}

bool CCorvPage::Contains(const CComponentBase *component) const
{
    return component && std::any_of(m_components.begin(), m_components.end(),
                                     [component](const auto &c) { return c.get() == component; });
}

// Two audio components clash when they have the same play button and the same path, ignoring case:
// "Intro.MP3" and "intro.mp3" on one button are refused with a message naming the file. Success
// returns an empty status.
CStatus CCorvPage::AddComponent(std::unique_ptr<CComponentBase> &&component)
{
    if (!component)
        return CFailure(QStringLiteral("There is no component to add to the screen."));
    if (auto *audio = dynamic_cast<CComponentAudio *>(component.get())) {
        for (const auto &c : m_components) {
            auto *other = dynamic_cast<CComponentAudio *>(c.get());
            if (other && other->GetPlayButton() == audio->GetPlayButton()
                && other->GetFilePath().compare(audio->GetFilePath(), Qt::CaseInsensitive) == 0) {
                return CFailure(
                    QStringLiteral("There is already audio file\n%1\non this screen").arg(other->GetFilePath()));
            }
        }
    }
    if (IsTopicButton(*component))
        m_menuKind = apt_multi_topic_menu;
    component->SetOwnerPage(this);
    m_components.push_back(std::move(component));
    return {};
}

// Hands ownership back to the caller and clears the owner page; a null or unknown component gives
// null and leaves the list untouched.
std::unique_ptr<CComponentBase> CCorvPage::DetachComponent(CComponentBase *component)
{
    auto it = Find(component);
    if (!component || it == m_components.end())
        return nullptr;
    std::unique_ptr<CComponentBase> detached = std::move(*it);
    m_components.erase(it);
    detached->SetOwnerPage(nullptr);
    return detached;
}

void CCorvPage::RemoveComponent(CComponentBase *component, int cascade)
{
    if (!Contains(component))
        return;
    // The partner is removed with cascade 0, so it does not reach back to this component while it
    // is still in the list.
    if (cascade == 1) {
        if (auto *audio = dynamic_cast<CComponentAudio *>(component))
            if (CComponentAudio *partner = audio->FindPartnerButton())
                RemoveComponent(partner, 0);
    }
    DetachComponent(component);  // deleted here, with its window
}

// Detaches the component and reinserts it at the end (front) or the start (back). A page on a
// canvas is shown again so the canvas's list and stacking follow the new order.
void CCorvPage::MoveTo(CComponentBase *component, bool toFront)
{
    std::unique_ptr<CComponentBase> moved = DetachComponent(component);
    if (!moved)
        return;
    moved->SetOwnerPage(this);
    if (toFront)
        m_components.push_back(std::move(moved));
    else
        m_components.insert(m_components.begin(), std::move(moved));
    if (m_canvas)
        ShowOnCanvas(*m_canvas);
}

void CCorvPage::BringToTop(CComponentBase *component)
{
    MoveTo(component, true);
}

void CCorvPage::SendToBack(CComponentBase *component)
{
    MoveTo(component, false);
}

// The canvas's displayed list is rebuilt in page order, so it always matches m_components after
// this call.
void CCorvPage::ShowOnCanvas(CEditCanvas &canvas)
{
    m_canvas = &canvas;
    canvas.ClearDisplayedComponents();
    for (const auto &c : m_components) {
        c->AttachToCanvas(canvas);
        c->Show();
        canvas.AppendDisplayedComponent(c.get());
    }
    canvas.Invalidate();
}

void CCorvPage::LeaveCanvas()
{
    // Walks backwards so that erasing an empty text box does not shift the indexes still to be
    // visited; erasing one also deletes it.
    for (size_t i = m_components.size(); i-- > 0;) {
        CComponentBase *c = m_components[i].get();
        if (c->GetType() == ct_textbox && c->GetTextLength() == 0)
            m_components.erase(m_components.begin() + std::ptrdiff_t(i));
    }
    for (const auto &c : m_components)
        c->Hide();
    if (m_canvas)
        m_canvas->ClearDisplayedComponents();
    m_canvas = nullptr;
    // Leaving the canvas clears the modified flag without telling the holder.
    m_modified = 0;
}

void CCorvPage::OffsetComponents(int dx, int dy)
{
    for (const auto &c : m_components) {
        CRect rect = c->GetBounds();
        rect.OffsetRect(dx, dy);
        c->SetBounds(rect, true);
    }
}

bool CCorvPage::HasComponentOfType(int type) const
{
    return std::any_of(m_components.begin(), m_components.end(),
                       [type](const auto &c) { return c->GetType() == type; });
}

int CCorvPage::GetComponentsOfType(int type, std::vector<CComponentBase *> &out) const
{
    out.clear();
    for (const auto &c : m_components)
        if (c->GetType() == type)
            out.push_back(c.get());
    return int(out.size());
}

// Keeps at most the first two image components in drawing order; any further ones are left out.
int CCorvPage::GetImageComponents(std::vector<CComponentBase *> &out) const
{
    GetComponentsOfType(ct_image, out);
    if (out.size() > 2)
        out.resize(2);
    return int(out.size());
}

// Each text box adds its editor text when it has one, and each table adds every cell's text; other
// kinds add nothing.
int CCorvPage::CollectRichEdits(std::vector<CRichText *> &out) const
{
    out.clear();
    for (const auto &c : m_components) {
        if (c->GetType() == ct_textbox) {
            if (CRichText *text = c->GetEditorText())
                out.push_back(text);
        } else if (auto *table = dynamic_cast<CComponentTable *>(c.get())) {
            for (CRichTextLinks &cell : table->GetCellList())
                out.push_back(&cell.GetRichText());
        }
    }
    return int(out.size());
}

// Only text boxes and complete-paragraph components count, and the scan stops at two; one without
// editor text is skipped and does not use up a place.
int CCorvPage::GetFirstTwoTextEditors(std::vector<CRichText *> &out) const
{
    out.clear();
    for (const auto &c : m_components) {
        if (out.size() == 2)
            break;
        if (c->GetType() != ct_textbox && c->GetType() != ct_complete_paragraph)
            continue;
        if (CRichText *text = c->GetEditorText())
            out.push_back(text);
    }
    return int(out.size());
}

void CCorvPage::ResetCarets()
{
    // The selection lives in the text itself; the windows only show it.
    std::vector<CRichText *> texts;
    CollectRichEdits(texts);
    for (CRichText *text : texts)
        text->SetSel(0, 0);
    // Only editing-window kinds that have a window reset their caret.
    for (const auto &c : m_components)
        if (CComponentKind::Is(c->GetType(), CComponentKind::kEditingWindow))
            if (CComponentWindow *window = c->GetComponentWindow())
                window->ResetCaret();
}

// A null selected enables no window.
void CCorvPage::EnableEditors(const CComponentBase *selected)
{
    // The selection's window is live (editing text, or showing its kind's own look); the others are not.
    for (const auto &c : m_components)
        if (CComponentWindow *window = c->GetComponentWindow())
            window->EnableEditing(c.get() == selected);
}

// Collects links whose target main screen is not found. When a question callback is given, each
// link is removed only if the author answers yes; without one, every broken link is removed.
// Removal waits until the scan ends, so the list does not change while it is being walked.
void CCorvPage::CheckLinks(const CScreenLookup &document, const CAskYesNo &ask)
{
    std::vector<CComponentBase *> links;
    for (const auto &c : m_components) {
        auto *link = dynamic_cast<CComponentLink *>(c.get());
        if (!link || document.FindMainScreenByNumber(link->GetTargetPageId()))
            continue;
        if (ask && !ask(CStringTable::Load(kBrokenLinkQuestion).arg(m_title)))
            continue;
        links.push_back(link);
    }
    for (CComponentBase *link : links)
        RemoveComponent(link, 1);
}
