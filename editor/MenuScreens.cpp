/*
 * Lays out menu screens and keeps their generated parts in step with the outline. MenuLayout does
 * the arithmetic: where a topic button goes for a given number of children, as large boxes or as a
 * list, and how big a link caption is. CMenuScreens installs itself into the edit controller's
 * hooks. It rebuilds each menu's topic buttons from the menu's outline children, handing on the
 * old buttons' pictures. It adds and drops section links on folder screens to match their
 * children, and it swaps a question screen's default feedback between the general pair and the
 * assessment pair. A changed screen that is on the canvas is shown again.
 */
#include "editor/MenuScreens.h"

#include "document/ComponentInsertion.h"
#include "document/CorvessaDoc.h"
#include "document/EditorHooks.h"
#include "document/ProjectArchive.h"
#include "editor/EditController.h"
#include "editor/OutlineRules.h"
#include "model/ComponentKind.h"
#include "model/ComponentLargeTopic.h"
#include "model/ComponentLikert.h"
#include "model/ComponentLink.h"
#include "model/ComponentQuestion.h"
#include "model/ComponentSmallTopic.h"
#include "model/ComponentType.h"
#include "model/CorvPage.h"
#include "model/EditCanvas.h"
#include "model/GlobalHelpers.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <cmath>
#include <memory>
#include <vector>

// ---- Layout arithmetic ----

namespace MenuLayout {

namespace {

// Box corners by (number of children - 1, column).
constexpr int kBoxLeft[8][8] = {
    {404},
    {261, 547},
    {158, 404, 650},
    {65, 291, 517, 743},
    {65, 291, 517, 743, 65},
    {65, 291, 517, 743, 65, 291},
    {65, 291, 517, 743, 65, 291, 517},
    {65, 291, 517, 743, 65, 291, 517, 743},
};
// Tops use the same index as the lefts. From five children on, the fifth and later boxes share a
// lower top and reuse the first four lefts, which makes a second row.
constexpr int kBoxTop[8][8] = {
    {174},
    {130, 130},
    {130, 130, 130},
    {130, 130, 130, 130},
    {85, 85, 85, 85, 328},
    {85, 85, 85, 85, 328, 328},
    {85, 85, 85, 85, 328, 328, 328},
    {85, 85, 85, 85, 328, 328, 328, 328},
};

} // namespace

// A list is used when one is asked for, or when there are more children than kMostBoxes.
bool UsesList(int children, bool alwaysList) { return alwaysList || children > kMostBoxes; }

// Returns an empty rect for no children or a column out of range. The box tables have rows for one
// to eight children, so the box path relies on UsesList sending any larger count to the list.
CRect TopicButtonRect(int children, int column, bool alwaysList, bool noImages)
{
    if (children <= 0 || column < 0 || column >= children)
        return CRect();
    if (UsesList(children, alwaysList)) {
        int top = 0;
        // Past kMostSpreadRows the rows stand at a fixed pitch of 46 starting from 6, so column 3
        // gets top 144.
        if (children > kMostSpreadRows) {
            top = 6 + 46 * column;
        } else {
            // Otherwise the free height is split into children + 1 equal gaps, less one each.
            // Column 0 sits one gap down, and each later row sits a gap plus a row height lower.
            const int gap = (kScreenHeight - kRowHeight * children) / (children + 1) - 1;
            top = (column + 1) * gap + kRowHeight * column;
        }
        return CRect(kRowLeft, top, kRowRight, top + kRowHeight);
    }
    const int left = kBoxLeft[children - 1][column];
    const int top = kBoxTop[children - 1][column];
    // When pictures are off, a box uses the shorter height.
    return CRect(left, top, left + kBoxWidth, top + (noImages ? kBoxHeightWithoutPicture : kBoxHeight));
}

// Starts from the application font; an empty face keeps its family and a non-positive size keeps
// its size. Points become pixels at 96 per 72, so 12 points give 16 pixels.
QSize MeasureLinkCaption(const QString &caption, const QString &face, int points)
{
    QFont font = QGuiApplication::font();
    if (!face.isEmpty())
        font.setFamily(face);
    if (points > 0)
        font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    return QFontMetrics(font).size(Qt::TextSingleLine, caption);
}

} // namespace MenuLayout

// ---- The screens ----

namespace {

bool IsTopicButton(const CComponentBase &component)
{
    return CComponentKind::Is(component.GetType(), CComponentKind::kTopicButton);
}

// The links are gathered into a vector first, so removing components from the screen while walking
// the vector leaves the walk intact.
std::vector<CComponentLink *> LinksOf(const CCorvPage &screen)
{
    std::vector<CComponentLink *> links;
    for (const auto &component : screen.GetComponentList())
        if (auto *link = dynamic_cast<CComponentLink *>(component.get()))
            links.push_back(link);
    return links;
}

} // namespace

// Captions are measured by MeasureLinkCaption unless m_measure is replaced; a null m_measure gives
// new links zero size.
CMenuScreens::CMenuScreens(CEditController &edit, CGraphicsLibrarySearch *library)
    : m_edit(edit), m_library(library), m_measure(&MenuLayout::MeasureLinkCaption)
{
}

// The hooks capture this, so this object must outlive any use of them.
void CMenuScreens::InstallHooks()
{
    CEditController::Hooks &hooks = m_edit.GetHooks();
    hooks.layoutAllMenus = [this] { LayoutAllMenus(); };
    hooks.updateSectionLinks = [this] { UpdateSectionLinks(); };
    hooks.swapDefaultFeedback = [this](CCorvPage *screen) { SwapDefaultFeedback(screen); };
}

// Only the current screen is redrawn, through the showScreen hook when it is set and directly on
// the canvas otherwise.
void CMenuScreens::ShowAgainIfCurrent(CCorvPage *screen)
{
    if (!screen || screen != m_edit.GetCurrentPage())
        return;
    CEditController::Hooks &hooks = m_edit.GetHooks();
    if (hooks.showScreen)
        hooks.showScreen(screen);
    else if (CEditCanvas *canvas = m_edit.GetCanvas())
        screen->ShowOnCanvas(*canvas);
}

// ---- Topic buttons ----

int CMenuScreens::LayoutMenuButtons(CCorvPage *menu)
{
    // A null menu gives 0. A screen other than a folder is left alone and its page type is
    // returned.
    if (!menu)
        return 0;
    if (menu->GetPageType() != pt_folder)
        return menu->GetPageType();
    const COutlineTree &tree = m_edit.GetTreeCtrl();
    const Item *menuItem = m_edit.FindTreeItemOfPage(menu);
    // A screen outside the outline has no topics to follow: its buttons stay as they are.
    if (!menuItem)
        return 0;

    CCorvessaDoc &doc = m_edit.Document();
    const CCourseSettings &settings = doc.Settings();
    // The old topic buttons are detached and owned by old until the end, so their pictures and
    // layout can be handed on to the new buttons.
    std::vector<std::unique_ptr<CComponentBase>> old;
    std::vector<CComponentBase *> found;
    for (const auto &component : menu->GetComponentList())
        if (IsTopicButton(*component))
            found.push_back(component.get());
    // The menu leaves the canvas before its buttons are detached.
    menu->LeaveCanvas();
    for (CComponentBase *button : found)
        old.push_back(menu->DetachComponent(button));

    // n counts the menu item's children in the outline, and it decides both the list choice and
    // every rect.
    const int n = OutlineRules::CountChildren(tree, menuItem);
    const bool list = MenuLayout::UsesList(n, settings.MainMenuOnlyListMenu != 0);
    const bool noImages = settings.MainMenuNoImages != 0;
    CScreenHooks hooks(menu);
    CComponentInsertion insertion(doc, hooks, m_library);
    // The topics that get a button, in outline order (an assessment folder gets none).
    struct Topic {
        const Item *item;
        int thumbnail;
        int old = -1; // the old button it takes over
    };
    std::vector<Topic> topics;
    for (const Item *child = tree.GetChildItem(menuItem); child; child = tree.GetNextSiblingItem(child)) {
        const CCorvPage *screen = child->screen;
        if (screen && screen->GetPageType() == pt_asmt_folder)
            continue;
        topics.push_back({child, screen ? m_edit.FindThumbnailIndex(screen) : -1});
    }
    // Each old button is followed by one new button at most, with its picture, while the title and thumbnail
    // stay; a renamed topic starts afresh. A button made for a topic in this run follows that topic wherever
    // it moved, and no other topic takes it, also when its topic is gone. Buttons that know no topic (the menu
    // as the project was opened, whose buttons lie in the order of the topics) go by title and thumbnail: of
    // topics that share a title, the first takes the first such button of that title, the next the next.
    const auto button = [&](size_t i) -> const CComponentTopicButton & {
        return static_cast<const CComponentTopicButton &>(*old[i]);
    };
    const auto same = [&](const Topic &topic, size_t i) {
        return button(i).GetTitle() == topic.item->text && button(i).GetThumbnailIndex() == topic.thumbnail;
    };
    std::vector<bool> taken(old.size(), false);
    // A topic's own screen id claims the first untaken button that carries it, even when the title
    // or thumbnail differ, so no later topic can take that button. The topic reuses the button
    // only when they match.
    for (Topic &topic : topics) {
        if (!topic.item->screen)
            continue;
        for (size_t i = 0; i < old.size(); ++i) {
            if (taken[i] || button(i).GetTopicScreenId() != topic.item->screen->GetId())
                continue;
            taken[i] = true;
            if (same(topic, i))
                topic.old = int(i);
            break;
        }
    }
    // Buttons without a screen id go, in order, to the first topic still without a button whose
    // title and thumbnail match. Topics with no screen can only be matched here.
    for (Topic &topic : topics) {
        if (topic.old >= 0)
            continue;
        for (size_t i = 0; i < old.size(); ++i)
            if (!taken[i] && button(i).GetTopicScreenId() == -1 && same(topic, i)) {
                topic.old = int(i);
                taken[i] = true;
                break;
            }
    }

    // column counts only the topics collected above, so assessment folders leave no gap in the
    // layout.
    int column = 0;
    for (const Topic &topic : topics) {
        CCorvPage *screen = topic.item->screen;
        if (screen)
            screen->SetMenuKind(apt_topic);
        // A new button is not fitted until its picture says so.
        const CComponentTopicButton *replaced = topic.old >= 0 ? &button(size_t(topic.old)) : nullptr;
        const QString picture = replaced ? replaced->GetPicturePath() : QString();
        const int fitted = replaced ? replaced->IsFitted() : 0;
        const CRect rect = MenuLayout::TopicButtonRect(n, column, list, noImages);
        const QString &title = topic.item->text;
        CComponentTopicButton *added = nullptr;
        if (list)
            added = insertion.AddSmallTopicButton(menu, title, topic.thumbnail, picture, rect, fitted);
        else
            added = insertion.AddLargeTopicButton(menu, title, topic.thumbnail, picture, rect, fitted);
        // The screen id ties the new button to its topic for the first matching pass of the next
        // run.
        if (added && screen)
            added->SetTopicScreenId(screen->GetId());
        // What the button before it wrote of its picture stays written: a save after a reopen finds its render
        // in place rather than copying it into Images as a picture of its own.
        if (added && replaced)
            added->FollowInLayout(*replaced);
        ++column;
    }

    // The canvas trackers and selection are dropped before old.clear() frees the detached buttons.
    CEditController::Hooks &editHooks = m_edit.GetHooks();
    if (editHooks.deleteCanvasTrackers)
        editHooks.deleteCanvasTrackers();
    if (editHooks.clearCanvasSelection)
        editHooks.clearCanvasSelection();
    old.clear();
    // The menu being edited stays on the canvas with its new buttons.
    ShowAgainIfCurrent(menu);
    return 0;
}

// Only menu pages at the root level of the outline are laid out, and each is followed by a
// thumbnail refresh. Always returns 0.
int CMenuScreens::LayoutAllMenus()
{
    const COutlineTree &tree = m_edit.GetTreeCtrl();
    for (const Item *item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item)) {
        if (!OutlineRules::IsMenuPage(item->screen))
            continue;
        LayoutMenuButtons(item->screen);
        m_edit.RefreshPageThumbnail(item->screen);
    }
    return 0;
}

// ---- Section links ----

bool CMenuScreens::KeepsLink(const Item *folder, const CCorvPage *target) const
{
    // A link is kept only when its target is in the outline and is either a child of folder or the
    // first child of a container that is itself a child of folder. A null target, or one outside
    // the outline, drops the link.
    const COutlineTree &tree = m_edit.GetTreeCtrl();
    const Item *item = target ? m_edit.FindTreeItemOfPage(target) : nullptr;
    if (!item)
        return false;
    const Item *parent = tree.GetParentItem(item);
    if (parent == folder)
        return true;
    // The link standing for a container child points at the container's first screen.
    return parent && tree.GetParentItem(parent) == folder && parent->screen
           && parent->screen->GetPageType() == pt_container && tree.GetChildItem(parent) == item;
}

// Handles each main screen that is a folder, is not a menu and has an outline item. Links whose
// targets have left the folder are removed, then a link is added for each child not yet linked.
// Returns how many screens changed.
int CMenuScreens::UpdateSectionLinks()
{
    CCorvessaDoc &doc = m_edit.Document();
    const COutlineTree &tree = m_edit.GetTreeCtrl();
    const QString face = doc.Settings().FontName[0];
    const int points = CProjectArchive::MainFontPoints(doc.Settings());
    int changedScreens = 0;
    for (const auto &owned : doc.MainScreens()) {
        CCorvPage *screen = owned.get();
        if (screen->GetPageType() != pt_folder || OutlineRules::IsMenuPage(screen))
            continue;
        const Item *folder = m_edit.FindTreeItemOfPage(screen);
        if (!folder)
            continue;
        bool changed = false;

        for (CComponentLink *link : LinksOf(*screen)) {
            // Links with no target label or a negative page id are never removed here.
            if (link->GetTargetLabel().isEmpty() || link->GetTargetPageId() < 0)
                continue;
            if (KeepsLink(folder, link->GetTargetPage(doc)))
                continue;
            screen->RemoveComponent(link, 0);
            changed = true;
        }

        // The existing links are walked only to find where the next link goes. x advances by each
        // width plus kLinkGap, and past kScreenWidth a new row starts one height plus kLinkRowGap
        // higher, so rows stack upward from kLinkBottomRow. The links' own positions are not read.
        int x = MenuLayout::kLinkLeft;
        int y = MenuLayout::kLinkBottomRow;
        for (const CComponentLink *link : LinksOf(*screen)) {
            const CRect bounds = link->GetBounds();
            x += bounds.Width() + MenuLayout::kLinkGap;
            if (x > MenuLayout::kScreenWidth) {
                y -= bounds.Height() + MenuLayout::kLinkRowGap;
                x = bounds.Width() + 2 * MenuLayout::kLinkGap;
            }
        }

        for (const Item *child = tree.GetChildItem(folder); child; child = tree.GetNextSiblingItem(child)) {
            const CCorvPage *target = child->screen;
            // A container child is linked through its first screen, and an empty container gets no
            // link.
            if (target && target->GetPageType() == pt_container) {
                const Item *first = tree.GetChildItem(child);
                if (!first)
                    continue;
                target = first->screen;
            }
            if (!target)
                continue;
            bool covered = false;
            // LinksOf is read again for each child, so a link added for an earlier child also
            // counts as covering.
            for (const CComponentLink *link : LinksOf(*screen))
                covered = covered || (!link->GetTargetLabel().isEmpty() && link->GetTargetPageId() == target->GetId());
            if (covered)
                continue;

            auto link = std::make_unique<CComponentLink>(doc.GetEditCanvas());
            link->SetFont(face, points);
            const QString caption = MenuLayout::kLinkCaptionPrefix + target->GetTitle();
            link->SetText(caption);
            link->SetTargetLabel(target->GetLabel());
            link->SetTargetPage(target);
            link->Hide();
            const QSize size = m_measure ? m_measure(caption, face, points) : QSize();
            const int w = size.width();
            const int h = size.height();
            // A link that would pass the right edge starts a new row above, back at kLinkLeft.
            if (x + w > MenuLayout::kScreenWidth) {
                y -= h + MenuLayout::kLinkRowGap;
                x = MenuLayout::kLinkLeft;
            }
            link->SetBounds(CRect(x, y, x + w, y + h), true);
            // When the screen refuses the link, x stays put and nothing is counted as changed for
            // it.
            if (!screen->AddComponent(std::move(link)))
                continue;
            x += w + MenuLayout::kLinkGap;
            changed = true;
        }

        if (changed) {
            screen->SetModified(1);
            ++changedScreens;
            ShowAgainIfCurrent(screen);
        }
    }
    return changedScreens;
}

// ---- Default feedback ----

bool CMenuScreens::UseFinalFeedbackPair(const CCorvessaDoc &doc, const COutlineTree &tree, const CCorvPage *screen)
{
    // The assessment pair applies only when LastAssessmentTopic is set. A project with no menu
    // page under the root uses it everywhere. Otherwise it applies only to a screen inside the
    // root's last child, found by walking up the screen's ancestors.
    if (doc.Settings().LastAssessmentTopic == 0)
        return false;
    if (!OutlineRules::HasMenuPage(tree, tree.GetRootItem()))
        return true;
    if (!screen)
        return false;
    const Item *last = OutlineRules::GetLastChildItem(tree, tree.GetRootItem());
    if (!last)
        return false;
    for (const Item *item = OutlineRules::FindTreeItemOfPage(tree, screen); item; item = tree.GetParentItem(item))
        if (item == last)
            return true;
    return false;
}

bool CMenuScreens::UseFinalFeedbackPair(const CCorvPage *screen) const
{
    return UseFinalFeedbackPair(m_edit.Document(), m_edit.GetTreeCtrl(), screen);
}

void CMenuScreens::SwapDefaultFeedback(CCorvPage *screen)
{
    // Only question screens are touched.
    if (!screen || screen->GetPageType() != pt_question)
        return;
    const CCourseSettings &s = m_edit.Document().Settings();
    // Only a text still equal to the other pair's default is replaced, so feedback the author
    // wrote stays. On an assessment screen a general default becomes the assessment default, and
    // elsewhere the reverse happens.
    const bool assessment = UseFinalFeedbackPair(screen);
    const QString &fromCorrect = assessment ? s.FeedBackCorrect : s.AssmntFeedBackCorrect;
    const QString &fromWrong = assessment ? s.FeedBackWrong : s.AssmntFeedBackWrong;
    const QString &toCorrect = assessment ? s.AssmntFeedBackCorrect : s.FeedBackCorrect;
    const QString &toWrong = assessment ? s.AssmntFeedBackWrong : s.FeedBackWrong;
    auto swap = [&](auto &question) {
        if (question.GetCorrectFeedback() == fromCorrect)
            question.SetCorrectFeedback(toCorrect);
        if (question.GetWrongFeedback() == fromWrong)
            question.SetWrongFeedback(toWrong);
    };
    // The casts reach each question's own feedback texts (the slider keeps its own besides the others').
    for (const auto &component : screen->GetComponentList()) {
        // A component that matches as a question is not also tried as a Likert.
        if (auto *question = dynamic_cast<CComponentQuestion *>(component.get()))
            swap(*question);
        else if (auto *likert = dynamic_cast<CComponentLikert *>(component.get()))
            swap(*likert);
    }
}
