/*
 * Places screens read from a content library into the outline and gives each one a label.
 * InsertItems walks the chosen items in order and keeps a stack of depths and labels, which tells
 * it which label the next item follows. For each item it picks an anchor screen, loads the item
 * through ContentLibrary, labels it and adds it through the edit controller. DeeperOrNextLabel
 * works out the label of a screen one level deeper than the previous one, or beside it. After the
 * loop the outline is renumbered and menus and section links are refreshed through the
 * controller's hooks when anything was added, and the topic list is rebuilt.
 */
#include "editor/LibraryPlacement.h"

#include "document/ContentLibrary.h"
#include "document/CorvessaDoc.h"
#include "document/ScreenFactory.h"
#include "editor/EditController.h"
#include "editor/OutlineRules.h"
#include "editor/OutlineTreeSync.h"
#include "editor/PageIds.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "model/Topic.h"
#include "platform/Notices.h"
#include "platform/Prompt.h"

#include <utility>

namespace LibraryPlacement {

namespace {

const QString kUntitled = QStringLiteral("Untitled");

// Runs a hook only when one is set, so an editor hook that is not installed is skipped.
void Call(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

// The last "_"-separated part of a label (the whole label without one).
QString LastComponent(const QString &label) { return label.section(u'_', -1); }

// Makes the item of the folder screen the place the next screen goes below.
void MakeCurrentItem(CEditController &edit, const CCorvPage *folder)
{
    // Nothing happens for a folder that has no item in the outline.
    if (CEditController::Item *item = edit.FindTreeItemOfPage(folder))
        edit.SetInsertionPoint(item, edit.FindThumbnailIndex(folder));
}

} // namespace

// When not deeper, this gives the next label beside previous. When deeper and the stored label is
// longer than previous by more than one character, previous gets "_" and the stored label's
// characters past that length: previous "1_2" and stored "5_7_9" give tail 1 and "1_2_9".
// Otherwise the last two characters of previous are replaced by those of stored: "1_2_3" and "9_9"
// give "1_2_9".
QString DeeperOrNextLabel(const QString &previous, const QString &stored, bool deeper)
{
    if (!deeper)
        return PageIds::NextPageId(previous);
    const qsizetype tail = stored.length() - previous.length() - 1;
    if (stored.length() > previous.length() && tail > 0)
        return previous + u'_' + stored.right(tail);
    // A previous label of fewer than two characters has no two characters to replace.
    if (previous.length() < 2)
        return previous + u'_' + LastComponent(stored);
    return previous.chopped(2) + stored.right(2);
}

std::vector<CCorvPage *> InsertItems(CEditController &edit, const QString &libraryPath,
                                     const std::vector<LibraryInsertChoice> &choices)
{
    CCorvessaDoc &doc = edit.Document();
    std::vector<CCorvPage *> inserted;
    // New topic numbers start after those the document already holds. The count is shared between
    // containers made here and the labels of depth-one topics.
    int topicCounter = int(doc.Topics().size()) + 1;
    int baseDepth = 0;
    std::vector<std::pair<int, QString>> stack; // oldest first
    CCorvPage *anchor = edit.GetCurrentPage();
    QString previous = anchor ? anchor->GetLabel() : QString();
    for (const LibraryInsertChoice &choice : choices) {
        const int d = LeadingInteger(choice.depth);
        // The first choice sets the base depth, and later depths are compared with it to decide
        // "deeper".
        if (stack.empty()) {
            baseDepth = d;
        } else if (stack.front().first > d) {
            while (!stack.empty() && stack.back().first > d)
                stack.pop_back();
            if (!stack.empty())
                previous = stack.back().second;
        }
        // Each choice pushes one entry. A choice that is skipped or fails to load leaves its entry
        // with an empty label.
        stack.emplace_back(d, QString());

        // A multi-topic menu is taken only into a project with no main screens, and it makes the
        // course menu-based.
        if (choice.auxPageType == QLatin1String("apt_multi_topic_menu")) {
            if (!doc.MainScreens().empty())
                continue;
            doc.MutableSettings().MenuBasedCourse = 1;
        }
        const bool menuBased = doc.Settings().MenuBasedCourse == 1;
        const bool topicRecord = choice.auxPageType == QLatin1String("apt_topic") ||
                                 (choice.pageType == QLatin1String("pt_container") && d == 1);
        // Topic records are skipped in a course that is not menu-based.
        if (topicRecord && !menuBased)
            continue;
        // An existing popups or glossary screen becomes the anchor for the items after it, and no
        // further screen of that kind is loaded.
        if (choice.pageType == QLatin1String("pt_popups_only") && !doc.PopupScreens().empty()) {
            anchor = doc.PopupScreens().front().get();
            continue;
        }
        if (choice.pageType == QLatin1String("pt_glossary") && !doc.GlossaryScreens().empty()) {
            anchor = doc.GlossaryScreens().front().get();
            continue;
        }
        bool markedTopic = false;
        // A depth-one topic goes under the first menu item of the outline, and its label comes
        // from the counter further down.
        if (topicRecord && d == 1 && menuBased) {
            if (CEditController::Item *menu = OutlineRules::FindFirstMenuItem(edit.GetTreeCtrl()); menu && menu->screen) {
                anchor = menu->screen;
                MakeCurrentItem(edit, anchor);
            }
            markedTopic = true;
        } else if ((choice.pageType == QLatin1String("pt_question") || choice.pageType == QLatin1String("pt_document")) &&
                   menuBased && anchor && anchor->IsMultiTopicMenu()) {
            // A screen straight under the main menu gets a topic to live in.
            const QString number = QString::number(topicCounter++);
            CCorvPage *container = CScreenFactory(doc).AddContainerScreen(kUntitled, QString(), QString(), 0,
                                                                          anchor->GetLabel() + u'_' + number, anchor);
            if (container) {
                container->SetMenuKind(apt_topic);
                edit.AddPageAndSelect(container);
                previous = container->GetLabel();
                doc.AddTopic(std::make_unique<CTopic>(number, kUntitled, QString(), QString(), QStringLiteral("FALSE")));
                anchor = container;
            }
        } else if (anchor && (anchor->GetPageType() == pt_popups_only || anchor->GetPageType() == pt_glossary) &&
                   d < stack.front().first) {
            anchor = edit.GetCurrentPage();
        }

        CNotices notices;
        // Notices are shown whether or not the load succeeds. A failed load reports its error and
        // the item is skipped.
        const CResult<CCorvPage *> loaded = ContentLibrary::LoadItem(doc, libraryPath, choice.itemPath, anchor, notices);
        doc.GetContext().Prompt().Tell(notices);
        if (!loaded) {
            doc.GetContext().Prompt().Error(loaded.Error());
            continue;
        }
        CCorvPage *screen = *loaded;

        // The provisional label.
        bool folderRules = true;
        // With no previous label, the anchor's label is used, or the screen's own label when there
        // is no anchor; without an anchor the popups and glossary rules are off.
        if (previous.isEmpty()) {
            previous = anchor ? anchor->GetLabel() : screen->GetLabel();
            folderRules = anchor != nullptr;
        }
        QString label;
        if (folderRules && anchor && anchor->GetPageType() == pt_popups_only) {
            MakeCurrentItem(edit, anchor);
            label = PageIds::ChildPageId(edit.GetTreeCtrl(), edit.FindTreeItemOfPage(anchor));
        } else if (folderRules && anchor && anchor->GetPageType() == pt_glossary) {
            MakeCurrentItem(edit, anchor);
            label = PageIds::ChildPageId(edit.GetTreeCtrl(), edit.FindTreeItemOfPage(anchor));
        } else if (markedTopic) {
            label = (anchor ? anchor->GetLabel() : QString()) + u'_' + QString::number(topicCounter++);
            // Later items then hang under the new topic screen.
            anchor = screen;
        } else {
            const bool topicAnchor = anchor && anchor->GetMenuKind() == apt_topic;
            // The label counts as deeper when the depth exceeds the base depth or the anchor is a
            // topic.
            label = DeeperOrNextLabel(previous, screen->GetLabel(), d > baseDepth || topicAnchor);
            // A screen read into a topic stays in it, whatever label it was saved with.
            if (topicAnchor && !PageIds::IdHasPrefix(label, anchor->GetLabel()))
                label = PageIds::ChildPageId(edit.GetTreeCtrl(), edit.FindTreeItemOfPage(anchor));
        }
        screen->SetLabel(label);
        stack.back().second = label;

        // The screen on the canvas leaves it before the new one is added and selected.
        if (CCorvPage *current = edit.GetCurrentPage())
            current->LeaveCanvas();
        edit.AddPageAndSelect(screen);
        Call(edit.GetHooks().clearCanvasSelection);
        screen->SetModified(1);
        screen->ResetCarets();
        doc.SetModifiedFlag(true);
        edit.RefreshPageThumbnail(screen);
        // The next item's label follows this one.
        previous = screen->GetLabel();
        inserted.push_back(screen);
    }
    // Renumbering and the menu and link hooks run only when something was added. The topic list,
    // the modified flag and the last library path are set in every case, even when every item was
    // skipped.
    if (!inserted.empty()) {
        edit.Renumber();
        Call(edit.GetHooks().updateSectionLinks);
        Call(edit.GetHooks().layoutAllMenus);
    }
    COutlineTreeSync(doc, edit.Tree()).RebuildTopicList();
    Call(edit.GetHooks().topicsChanged);
    doc.SetModifiedFlag(true);
    doc.MutableSettings().LastContentLibrary = libraryPath;
    return inserted;
}

} // namespace LibraryPlacement
