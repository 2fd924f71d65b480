/*
 * Keeps the Edit window's current screen in step across the thumbnail strip (m_thumbs), the
 * outline tree (m_tree) and the canvas, over the document's main, popup and glossary screen lists.
 * The shared state is m_current, m_currentThumb and m_currentItem. Methods that change one of them
 * look the others up again and then tell the optional listener what changed. Work done by the
 * window goes through the optional m_hooks. Outline moves and deletes edit the tree first;
 * Renumber then has COutlineTreeSync number it and rebuild the document's lists in tree order, and
 * the strip is refilled from those lists.
 */
#include "editor/EditController.h"

#include "document/CorvessaDoc.h"
#include "document/ScreenFactory.h"
#include "editor/ComponentCommands.h"
#include "editor/OutlineRules.h"
#include "editor/OutlineTreeSync.h"
#include "editor/PageIds.h"
#include "model/ComponentBase.h"
#include "model/ComponentKind.h"
#include "model/ComponentRemediation.h"
#include "model/ComponentTopicButton.h"
#include "model/ComponentType.h"
#include "model/CorvPage.h"
#include "model/EditCanvas.h"
#include "model/GlobalHelpers.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"

// Only a reference to the document is kept; the controller never owns or deletes it.
CEditController::CEditController(CCorvessaDoc &document) : m_doc(document) {}

CEditController::~CEditController() = default;

// Every hook is optional: an unset one is skipped, so the controller runs without a window.
void CEditController::Call(const std::function<void()> &hook) const
{
    if (hook)
        hook();
}

// With no listener set, changes go unreported; the state is still updated.
void CEditController::NotifyOutline()
{
    if (m_listener)
        m_listener->OutlineChanged();
}

void CEditController::NotifyThumbnails()
{
    if (m_listener)
        m_listener->ThumbnailsChanged();
}

void CEditController::NotifyCurrent()
{
    if (m_listener)
        m_listener->CurrentChanged();
}

// ---- Life ----

void CEditController::OnInitialUpdate()
{
    // The old current screen is dropped before SelectFirstThumbnail, so that call does not run
    // LeaveCanvas on a screen of the previous project.
    m_current = nullptr;
    m_currentThumb = -1;
    m_currentItem = nullptr;
    ForgetCopies();
    SelectFirstThumbnail();
}

// Unlike ChangeCurrentScreen, the screen is not asked to leave the canvas: this runs when it may
// no longer exist.
void CEditController::ForgetCurrentScreen()
{
    m_current = nullptr;
    m_currentItem = nullptr;
    m_currentThumb = -1;
    Call(m_hooks.emptyCanvasList);
}

void CEditController::LetGoOfScreens(const CCorvPage *screen)
{
    // A null screen means every screen goes: the strip, the tree and the memory of the last placed
    // screens are all emptied.
    if (!screen) {
        m_current = nullptr;
        m_currentItem = nullptr;
        m_currentThumb = -1;
        m_thumbs.ResetImageLists();
        m_tree.DeleteAllItems();
        m_lastPlaced = m_lastPlacedWithThumbnail = -1;
    } else {
        // A screen shown nowhere leaves the views untouched, and no listener is told.
        const bool shown = screen == m_current || FindThumbnailIndex(screen) >= 0 || FindTreeItemOfPage(screen);
        if (!shown)
            return;
        if (screen == m_current)
            m_current = nullptr;
        // Each pass looks the screen up again, because deleting a thumbnail shifts the indices of
        // those after it.
        for (int thumb = FindThumbnailIndex(screen); thumb >= 0; thumb = FindThumbnailIndex(screen))
            m_thumbs.DeleteItem(thumb);
        m_thumbs.RelabelThumbnails();
        // An item goes with those below it; the current item may have been among them.
        for (Item *item = FindTreeItemOfPage(screen); item; item = FindTreeItemOfPage(screen))
            m_tree.DeleteItem(item);
        // The current item and thumbnail are found afresh, since the deletions above shift indices
        // and may have removed the current item.
        m_currentItem = FindTreeItemOfPage(m_current);
        m_currentThumb = FindThumbnailIndex(m_current);
    }
    NotifyThumbnails();
    NotifyOutline();
}

void CEditController::OnUpdate()
{
    // The current screen counts as still there only if one of the three lists holds it; otherwise
    // it is forgotten without being touched.
    bool stillThere = false;
    for (const CCorvessaDoc::ScreenList *list : {&m_doc.MainScreens(), &m_doc.PopupScreens(), &m_doc.GlossaryScreens()})
        for (const auto &screen : *list)
            stillThere = stillThere || screen.get() == m_current;
    if (!stillThere)
        ForgetCurrentScreen();
    BuildThumbnails();
    RebuildTree();
    Call(m_hooks.layoutAllMenus);
    Call(m_hooks.clearCanvasSelection);
    // With no current screen left, the first thumbnail takes over; otherwise its thumbnail is
    // highlighted again in the rebuilt strip.
    if (!m_current) {
        SelectFirstThumbnail();
    } else {
        m_thumbs.SetStates(m_currentThumb, true, true, false);
        NotifyCurrent();
    }
}

// ---- Current screen ----

void CEditController::ChangeCurrentScreen(CCorvPage *screen)
{
    // The thumbnail refresh must come before m_current changes, since it uses m_currentThumb,
    // which still names the old screen. Clearing the modified flag afterwards keeps the next
    // switch from refreshing the picture again. m_currentThumb and m_currentItem are left for the
    // caller to set.
    if (m_current) {
        if (m_current->GetModified()) {
            RefreshCurrentThumbnail();
            m_current->SetModified(0);
        }
        m_current->LeaveCanvas();
    }
    Call(m_hooks.clearCanvasSelection);
    Call(m_hooks.deleteCanvasTrackers);
    m_current = screen;
    ShowCurrent();
}

void CEditController::ShowCurrent()
{
    // A set showScreen hook replaces the built-in drawing entirely and is called even with a null
    // screen.
    if (m_hooks.showScreen) {
        m_hooks.showScreen(m_current);
        return;
    }
    if (m_current && m_canvas)
        m_current->ShowOnCanvas(*m_canvas);
}

void CEditController::SelectThumbnail(int index)
{
    // An index that holds no screen selects nothing.
    CCorvPage *screen = m_thumbs.GetItemData(index);
    if (!screen)
        return;
    // The screen is changed before m_currentThumb is set, so the old screen's thumbnail is
    // refreshed under its own index.
    ChangeCurrentScreen(screen);
    m_thumbs.ClearStates();
    m_thumbs.SetStates(index, true, true, false);
    m_currentThumb = index;
    m_currentItem = FindTreeItemOfPage(screen);
    NotifyCurrent();
}

void CEditController::SelectTreeItem(Item *item, bool byUser)
{
    if (!item)
        return;
    if (!byUser) {
        // A selection the program made (after a drop on the outline) keeps the current screen; the canvas
        // lists its components afresh at once, so it never stands blank or holds a stale list.
        Call(m_hooks.emptyCanvasList);
        ShowCurrent();
        return;
    }
    // Several items can hold one screen, because CopySubtree reuses screen pointers. Choosing
    // another item of the current screen therefore moves only m_currentItem and leaves the canvas
    // alone.
    CCorvPage *screen = m_tree.GetItemData(item);
    if (screen == m_current) {
        m_currentItem = item;
        return;
    }
    ChangeCurrentScreen(screen);
    m_currentItem = item;
    m_currentThumb = FindThumbnailIndex(screen);
    m_thumbs.ClearStates();
    m_thumbs.SetStates(m_currentThumb, true, true, false);
    NotifyCurrent();
}

void CEditController::MakeCurrentScreen(CCorvPage *screen)
{
    // A screen with no outline item is not made current.
    if (Item *item = FindTreeItemOfPage(screen))
        SelectTreeItem(item, true);
}

void CEditController::SelectFirstThumbnail()
{
    // An empty strip leaves the current screen as it is.
    if (m_thumbs.GetItemCount() == 0)
        return;
    if (m_current) {
        m_current->LeaveCanvas();
        Call(m_hooks.clearCanvasSelection);
    }
    m_thumbs.ClearStates();
    m_thumbs.SetStates(0, true, true, false);
    m_current = m_thumbs.GetItemData(0);
    // The outline follows the thumbnail, so the three stay consistent.
    m_currentThumb = 0;
    m_currentItem = FindTreeItemOfPage(m_current);
    ShowCurrent();
    NotifyCurrent();
}

void CEditController::ShowPlacedScreenWithThumbnail()
{
    // This acts only when the current screen is the one placed last and has no thumbnail, such as
    // a container. The strip then shows the last placed screen that has one; for example, placing
    // document 12 and then a container returns to document 12's thumbnail, or to the first
    // thumbnail when that screen is gone.
    if (!m_current || m_current->GetId() != m_lastPlaced || HasThumbnail(m_current))
        return;
    const CCorvPage *shown = m_lastPlacedWithThumbnail < 0 ? nullptr : m_doc.FindScreenByNumber(m_lastPlacedWithThumbnail);
    const int index = FindThumbnailIndex(shown);
    if (index >= 0)
        SelectThumbnail(index);
    else
        SelectFirstThumbnail();
}

// ---- Thumbnails ----

bool CEditController::HasThumbnail(const CCorvPage *screen)
{
    // Only these four page types get a picture. Containers, popups-only and glossary folders,
    // remediation screens and assessment folders appear in the outline alone.
    if (!screen)
        return false;
    const int type = screen->GetPageType();
    return type == pt_folder || type == pt_document || type == pt_question || type == pt_asmt_document;
}

void CEditController::BuildThumbnails()
{
    // Every image index is handed out afresh, in list order: main, then popup, then glossary
    // screens.
    m_thumbs.ResetImageLists();
    for (const CCorvessaDoc::ScreenList *list : {&m_doc.MainScreens(), &m_doc.PopupScreens(), &m_doc.GlossaryScreens()})
        for (const auto &screen : *list)
            if (HasThumbnail(screen.get())) {
                const int image = m_thumbs.AddImage();
                screen->SetThumbnailIndex(image);
                m_thumbs.InsertItem(m_thumbs.GetItemCount(), screen->GetLabel(), image, screen.get());
            }
    m_thumbs.RelabelThumbnails();
    // m_currentThumb is looked up again because the positions may have shifted.
    m_currentThumb = FindThumbnailIndex(m_current);
    NotifyThumbnails();
}

void CEditController::AppendThumbnails(bool stripMainMarks)
{
    for (const CCorvessaDoc::ScreenList *list : {&m_doc.MainScreens(), &m_doc.PopupScreens(), &m_doc.GlossaryScreens()})
        for (const auto &screen : *list) {
            // The prefix is stripped from main-list screens even when they get no thumbnail,
            // because the label is changed before the thumbnail check.
            if (stripMainMarks && list == &m_doc.MainScreens() && PageIds::HasListPrefix(screen->GetLabel()))
                screen->SetLabel(screen->GetLabel().mid(1));
            if (!HasThumbnail(screen.get()))
                continue;
            int image = screen->GetThumbnailIndex();
            // A screen's image index is kept while it still lies within the image list, so a
            // picture already drawn is reused; only an index out of range gets a new image.
            if (image < 0 || image >= m_thumbs.GetImageCount()) {
                image = m_thumbs.AddImage();
                screen->SetThumbnailIndex(image);
            }
            m_thumbs.InsertItem(m_thumbs.GetItemCount(), screen->GetLabel(), image, screen.get());
        }
}

void CEditController::RefillThumbnails()
{
    // Only the items are removed; unlike BuildThumbnails the images stay, so AppendThumbnails can
    // reuse them.
    m_thumbs.DeleteAllItems();
    AppendThumbnails(true);
    m_thumbs.RelabelThumbnails();
    m_currentThumb = FindThumbnailIndex(m_current);
    m_thumbs.SetStates(m_currentThumb, true, true, false);
    NotifyThumbnails();
}

void CEditController::RefreshCurrentThumbnail()
{
    // A current screen without a thumbnail (a container, a folder of its own) has no picture to replace.
    if (!m_current || m_currentThumb < 0 || m_currentThumb >= m_thumbs.GetItemCount())
        return;
    // Invalidating the image makes it drawn again; the listener is told which strip position
    // changed.
    m_thumbs.InvalidateImage(m_thumbs.GetItem(m_currentThumb).image);
    if (m_listener)
        m_listener->ThumbnailImageChanged(m_currentThumb);
}

void CEditController::RedrawThumbnails()
{
    // The pictures drawn before are drawn again at once, while their screens are certainly there: a picture
    // left to be drawn when next shown could be asked for while a project is being read, its screen gone.
    std::vector<int> drawn;
    for (int i = 0; i < m_thumbs.GetItemCount(); ++i) {
        const int image = m_thumbs.GetItem(i).image;
        // Images never drawn are left to be drawn when first shown.
        if (!m_thumbs.IsImageDrawn(image))
            continue;
        m_thumbs.InvalidateImage(image);
        drawn.push_back(i);
    }
    m_thumbs.DrawSmallImages(drawn);
    for (const int i : drawn) {
        const CThumbStrip::Thumb &thumb = m_thumbs.GetItem(i);
        if (thumb.screen)
            (void)m_thumbs.SmallImage(thumb.image, *thumb.screen);
        if (m_listener)
            m_listener->ThumbnailImageChanged(i);
    }
}

void CEditController::RefreshPageThumbnail(CCorvPage *screen)
{
    // A screen without a thumbnail has no picture to refresh.
    const int index = FindThumbnailIndex(screen);
    if (index < 0)
        return;
    m_thumbs.InvalidateImage(m_thumbs.GetItem(index).image);
    if (m_listener)
        m_listener->ThumbnailImageChanged(index);
}

// ---- Outline ----

void CEditController::RebuildTree()
{
    // The old items are gone after the rebuild, so the current item is found again from the
    // current screen.
    m_tree.RebuildFromScreenLists(m_doc.MainScreens(), m_doc.PopupScreens(), m_doc.GlossaryScreens());
    m_currentItem = FindTreeItemOfPage(m_current);
    NotifyOutline();
}

CEditController::Item *CEditController::FindTreeItemOfPage(const CCorvPage *screen) const
{
    return OutlineRules::FindTreeItemOfPage(m_tree, screen);
}

void CEditController::UpdateCurrentTreeItemText()
{
    // Items without a screen keep their text.
    if (m_currentItem && m_currentItem->screen) {
        m_currentItem->text = m_currentItem->screen->GetTitle();
        NotifyOutline();
    }
}

// ---- Screen identifiers and placement ----

bool CEditController::NewPageIdForInsert(QString &currentLabel, QString &newLabel)
{
    // In a menu-based course (MenuBasedCourse 1), nothing can be added while no screen is current.
    if (m_doc.Settings().MenuBasedCourse == 1 && !m_current) {
        m_doc.GetContext().Prompt().Information(QStringLiteral("This is a multiple topic, cannot add anything to empty "));
        return false;
    }
    if (m_current) {
        currentLabel = m_current->GetLabel();
        const int type = m_current->GetPageType();
        // Under a container, a popups-only folder or a glossary folder, the new screen becomes a
        // child of that item. Other screens get the identifier that follows the current one; with
        // no current screen, currentLabel stays as the caller passed it.
        if (type == pt_container || type == pt_popups_only || type == pt_glossary) {
            newLabel = PageIds::ChildPageId(m_tree, m_currentItem ? m_currentItem : FindTreeItemOfPage(m_current));
            return true;
        }
    }
    newLabel = PageIds::NextPageId(currentLabel);
    return true;
}

bool CEditController::AddPageAndSelect(CCorvPage *screen)
{
    if (!screen)
        return false;
    Item *item = nullptr;
    if (m_currentItem) {
        Item *parent = m_currentItem;
        // The walk goes up from the current item to the first item whose screen's label is a
        // prefix of the new label, and that item becomes the parent. If the parent is the current
        // item, the new item goes under it. Otherwise it goes after the current item under that
        // parent, or at the top level when no item matches.
        while (parent && !(parent->screen && PageIds::IdHasPrefix(screen->GetLabel(), parent->screen->GetLabel())))
            parent = m_tree.GetParentItem(parent);
        if (!parent)
            item = m_tree.InsertItem(screen->GetTitle(), screen, nullptr, m_currentItem);
        else
            item = m_tree.InsertItem(screen->GetTitle(), screen, parent, parent == m_currentItem ? nullptr : m_currentItem);
    } else {
        item = m_tree.InsertItem(screen->GetTitle(), screen);
    }
    m_currentItem = item;
    // m_lastPlaced and m_lastPlacedWithThumbnail are what ShowPlacedScreenWithThumbnail later
    // compares against.
    m_lastPlaced = screen->GetId();

    if (HasThumbnail(screen)) {
        m_lastPlacedWithThumbnail = screen->GetId();
        const int image = m_thumbs.AddImage();
        screen->SetThumbnailIndex(image);
        // The thumbnail goes right after the current one, or at the end when none is current. Its
        // label is its 1-based position: with current thumbnail 3, it is inserted at 4 and
        // labelled 5.
        const int at = m_currentThumb < 0 ? m_thumbs.GetItemCount() : m_currentThumb + 1;
        const int index = m_thumbs.InsertItem(at, QString::number(at + 1), image, screen);
        m_thumbs.ClearStates();
        m_thumbs.SetStates(index, true, true, true);
        m_currentThumb = index;
        NotifyThumbnails();
    }
    // The screen becomes current directly. The old screen does not leave the canvas, and nothing
    // is drawn here.
    m_current = screen;
    NotifyOutline();
    NotifyCurrent();
    return true;
}

bool CEditController::CanAddScreenHere() const
{
    return OutlineRules::CanAddScreenHere(m_tree, m_currentItem, m_doc.Settings().MenuBasedCourse);
}

bool CEditController::CanInsertQuestion() const { return OutlineRules::CanInsertQuestion(m_current); }

// ---- Clipboards ----

void CEditController::CopyComponent(const CComponentBase *component)
{
    // The two clipboards exclude each other: copying a component forgets a copied screen, and
    // CopyScreen empties the component clipboard. A null component leaves both empty.
    ClearComponentClipboard();
    m_copiedScreen = -1;
    if (component)
        m_clipboard = ComponentCommands::ClipboardCopy(*component);
}

void CEditController::ClearComponentClipboard() { m_clipboard.reset(); }

void CEditController::ForgetCopies()
{
    ClearComponentClipboard();
    // A screen number of the project before means nothing in this one.
    m_copiedScreen = -1;
}

void CEditController::CopyScreen(const CCorvPage *screen)
{
    ClearComponentClipboard();
    // Only the screen's number is kept. GetCopiedScreen looks it up each time rather than holding
    // a pointer to the screen.
    m_copiedScreen = screen ? screen->GetId() : -1;
}

CCorvPage *CEditController::GetCopiedScreen() const
{
    return m_copiedScreen < 0 ? nullptr : m_doc.FindScreenByNumber(m_copiedScreen);
}

// ---- Outline operations ----

void CEditController::Renumber()
{
    COutlineTreeSync sync(m_doc, m_tree);
    // The lists are rebuilt before the refill, because AppendThumbnails walks the document's lists
    // and must see the new tree order.
    sync.NumberOutline();
    sync.RebuildScreenLists();
    RefillThumbnails();
    NotifyOutline();
}

void CEditController::AfterOutlineChange()
{
    // Tree edits may have deleted the item that m_currentItem pointed at, so it is looked up from
    // the current screen again.
    m_currentItem = FindTreeItemOfPage(m_current);
    m_doc.SetModifiedFlag(true);
}

void CEditController::CopyChildren(Item *source, Item *copy)
{
    // Depth-first and recursive, each child going under its copy in the same order. The copies
    // share the screen pointers of the originals, and the source items are left in place.
    for (Item *child = m_tree.GetChildItem(source); child; child = m_tree.GetNextSiblingItem(child)) {
        Item *made = m_tree.InsertItem(child->text, child->screen, copy);
        CopyChildren(child, made);
    }
}

CEditController::Item *CEditController::CopySubtree(Item *source, Item *target, bool asChild, bool withSiblings)
{
    // Returns the first item made, or null when either item is missing.
    if (!source || !target)
        return nullptr;
    Item *first = nullptr;
    // There are three placements. As a child, the source goes under the target, and a target
    // document or question becomes a folder because it now has children. With siblings, the source
    // and every later sibling go under the target. Otherwise the source becomes a sibling placed
    // after the target.
    if (asChild) {
        if (CCorvPage *t = target->screen; t && (t->GetPageType() == pt_document || t->GetPageType() == pt_question))
            t->SetPageType(pt_folder);
        first = m_tree.InsertItem(source->text, source->screen, target);
        CopyChildren(source, first);
    } else if (withSiblings) {
        for (Item *s = source; s; s = m_tree.GetNextSiblingItem(s)) {
            Item *made = m_tree.InsertItem(s->text, s->screen, target);
            CopyChildren(s, made);
            if (!first)
                first = made;
        }
    } else {
        first = m_tree.InsertItem(source->text, source->screen, m_tree.GetParentItem(target), target);
        CopyChildren(source, first);
    }
    return first;
}

void CEditController::MoveToList(CCorvPage *screen, List to, CCorvPage *after)
{
    // A screen already in the destination list is left alone. A screen in none of the lists is
    // never moved, because nothing is taken.
    const bool inMain = m_doc.ContainsScreen(screen, false);
    const bool inPopups = m_doc.ContainsScreen(screen, true);
    const bool inGlossary = m_doc.IsGlossaryScreen(screen);
    if ((to == List::main && inMain) || (to == List::popups && inPopups) || (to == List::glossary && inGlossary))
        return;
    // Removing with false hands the screen back instead of deleting it, so it can be added to the
    // other list after `after`.
    std::unique_ptr<CCorvPage> taken = inMain       ? m_doc.RemoveScreen(screen, false)
                                       : inPopups   ? m_doc.RemovePopupScreen(screen, false)
                                       : inGlossary ? m_doc.RemoveGlossaryScreen(screen, false)
                                                    : nullptr;
    if (taken)
        m_doc.AddScreen(std::move(taken), after, to == List::popups, to == List::glossary);
}

CEditController::Item *CEditController::MoveScreenItem(Item *item, Item *target, bool asChild)
{
    // A screen's list follows its new parent: under a popups-only folder it joins the popup list,
    // under a glossary folder the glossary list, and anywhere else the main list.
    if (!item || !target || item == target)
        return nullptr;
    CCorvPage *screen = item->screen;
    CCorvPage *t = target->screen;
    auto listOf = [](const CCorvPage *folder) {
        if (folder && folder->GetPageType() == pt_popups_only)
            return List::popups;
        if (folder && folder->GetPageType() == pt_glossary)
            return List::glossary;
        return List::main;
    };
    const Item *oldParent = m_tree.GetParentItem(item);
    Item *made = nullptr;
    // Dropped as a child of a special folder, the screen joins that folder's list right after the
    // folder screen. If the target itself is plain but sits inside a special folder, the screen
    // goes to the main list after the target.
    if (asChild) {
        if (t && (t->GetPageType() == pt_document || t->GetPageType() == pt_question))
            t->SetPageType(pt_folder);
        made = m_tree.InsertItem(item->text, screen, target);
        const CCorvPage *targetParent = m_tree.GetItemData(m_tree.GetParentItem(target));
        if (listOf(t) != List::main)
            MoveToList(screen, listOf(t), t);
        else if (listOf(targetParent) != List::main)
            MoveToList(screen, List::main, t);
    } else {
        // As a sibling, the list follows the new parent. A screen leaving a special folder for a
        // plain one returns to the main list.
        Item *parent = m_tree.GetParentItem(target);
        made = m_tree.InsertItem(item->text, screen, parent, target);
        const CCorvPage *newParent = m_tree.GetItemData(parent);
        if (listOf(newParent) != List::main)
            MoveToList(screen, listOf(newParent), nullptr);
        else if (listOf(m_tree.GetItemData(oldParent)) != List::main)
            MoveToList(screen, List::main, nullptr);
    }
    // Whatever hangs below a content screen moves with it rather than dropping out of the outline.
    CopyChildren(item, made);
    // The old item goes only after its children were copied, because deleting it removes
    // everything below it. The new item is then selected as a program selection, so the current
    // screen stays.
    m_tree.DeleteItem(item);
    AfterOutlineChange();
    SelectTreeItem(made, false);
    Renumber();
    return made;
}

void CEditController::FixLeafFolders(Item *first)
{
    // This reverses the promotion done by CopySubtree and MoveScreenItem: a folder left without
    // children becomes a document again. Menu pages stay folders even when empty.
    for (Item *item = first; item; item = m_tree.GetNextSiblingItem(item)) {
        if (Item *child = m_tree.GetChildItem(item))
            FixLeafFolders(child);
        else if (CCorvPage *s = item->screen; s && s->GetPageType() == pt_folder && !OutlineRules::IsMenuPage(s))
            s->SetPageType(pt_document);
    }
}

void CEditController::FixLeafFolders()
{
    FixLeafFolders(m_tree.GetRootItem());
    NotifyOutline();
}

bool CEditController::DropTreeItem(Item *dragged, Item *target, OutlineDrop::Result decision)
{
    // A drop onto the dragged item or into its own subtree is refused, as is any decision that
    // does not move.
    if (!dragged || !target || dragged == target || !OutlineDrop::Moves(decision)
        || OutlineRules::IsAncestorItem(m_tree, dragged, target))
        return false;
    CCorvPage *screen = dragged->screen;
    if (!screen)
        return false;
    const bool asChild = decision == OutlineDrop::Result::child;
    // Folder-like screens move with their whole subtree: copy, then delete the original. Documents
    // and questions go through MoveScreenItem, which also moves them between lists. Other types
    // are left where they are.
    switch (screen->GetPageType()) {
    case pt_folder:
    case pt_remediation:
    case pt_asmt_folder:
    case pt_container:
        CopySubtree(dragged, target, asChild, false);
        m_tree.DeleteItem(dragged);
        AfterOutlineChange();
        Renumber();
        break;
    case pt_document:
    case pt_question:
        MoveScreenItem(dragged, target, asChild);
        break;
    default:
        break;
    }
    FixLeafFolders();
    Call(m_hooks.layoutAllMenus);
    Call(m_hooks.updateSectionLinks);
    // The screen lists were rebuilt by Renumber, so the current thumbnail index is found again.
    m_currentThumb = FindThumbnailIndex(m_current);
    if (screen->GetPageType() == pt_question && m_hooks.swapDefaultFeedback)
        m_hooks.swapDefaultFeedback(screen);
    NotifyOutline();
    NotifyThumbnails();
    return true;
}

bool CEditController::MoveThumbnailPage(CCorvPage *moved, CCorvPage *target)
{
    Item *item = FindTreeItemOfPage(moved);
    Item *to = FindTreeItemOfPage(target);
    // A thumbnail drag always places the screen as a sibling after the target. Dropping onto
    // itself or into its own subtree is refused.
    if (!item || !to || item == to || OutlineRules::IsAncestorItem(m_tree, item, to))
        return false;
    const int type = moved->GetPageType();
    if (type == pt_folder || type == pt_container || type == pt_popups_only || type == pt_glossary) {
        CopySubtree(item, to, false, false);
        m_tree.DeleteItem(item);
        AfterOutlineChange();
        Renumber();
    } else {
        MoveScreenItem(item, to, false);
    }
    Call(m_hooks.layoutAllMenus);
    Call(m_hooks.updateSectionLinks);
    if (type == pt_question && m_hooks.swapDefaultFeedback)
        m_hooks.swapDefaultFeedback(moved);
    m_currentThumb = FindThumbnailIndex(m_current);
    return true;
}

bool CEditController::DeleteOutlineItem(Item *item, bool ask)
{
    // A null item counts as done.
    if (!item)
        return true;
    CPrompt &prompt = m_doc.GetContext().Prompt();
    // Only a leaf can be deleted, so items with children are refused with a message.
    if (m_tree.ItemHasChildren(item)) {
        prompt.Information(CStringTable::Load(35006));
        return false;
    }
    CCorvPage *screen = item->screen;
    const bool menu = OutlineRules::IsMenuPage(screen);
    // Menu pages always ask for confirmation; other screens ask only when ask is true.
    if (menu) {
        if (!prompt.YesNo(CStringTable::Load(61471)))
            return false;
    } else if (ask && !prompt.YesNo(CStringTable::Load(35007))) {
        return false;
    }
    const Item *parent = m_tree.GetParentItem(item);
    const CCorvPage *parentScreen = m_tree.GetItemData(parent);
    // Deleting a top-level menu page, or a child of a multi-topic-menu folder, ends the menu-based
    // course further down.
    const bool menuChange = (!parent && menu) || (parentScreen && parentScreen->GetPageType() == pt_folder
                                                  && parentScreen->GetMenuKind() == apt_multi_topic_menu);
    // The item shown next is the next sibling, else the previous one, else the parent.
    Item *next = m_tree.GetNextSiblingItem(item);
    if (!next)
        next = m_tree.GetPrevSiblingItem(item);
    if (!next)
        next = m_tree.GetParentItem(item);

    m_current = nullptr;
    // Nothing names the item once it is deleted: the views that hear of the screen's removal below ask about
    // the current item (whether a screen may be added there), and the thumbnail index no longer holds.
    m_currentItem = nullptr;
    m_currentThumb = -1;
    Call(m_hooks.deleteCanvasTrackers);
    Call(m_hooks.clearCanvasSelection);
    // The outline lets go of the screen before the screen goes, so it never shows a deleted one.
    m_tree.DeleteItem(item);
    if (screen) {
        const int thumb = FindThumbnailIndex(screen);
        m_thumbs.DeleteItem(thumb);
        if (m_copiedScreen == screen->GetId())
            m_copiedScreen = -1;
        // Removed from the one list that holds it: a removal that deletes the screen returns nothing, so
        // trying the lists in turn would hand the deleted screen to the next one.
        if (m_doc.ContainsScreen(screen, false))
            m_doc.RemoveScreen(screen, true);
        else if (m_doc.ContainsScreen(screen, true))
            m_doc.RemovePopupScreen(screen, true);
        else if (m_doc.IsGlossaryScreen(screen))
            m_doc.RemoveGlossaryScreen(screen, true);
    }
    m_currentItem = next;
    m_current = m_tree.GetItemData(next);
    m_thumbs.RelabelThumbnails();
    // Renumber rebuilds the lists and thumbnails from the tree, which no longer holds the screen.
    Renumber();
    m_currentThumb = FindThumbnailIndex(m_current);
    m_thumbs.ClearStates();
    m_thumbs.SetStates(m_currentThumb, true, true, false);
    ShowCurrent();
    Call(m_hooks.updateSectionLinks);
    if (menuChange) {
        Call(m_hooks.layoutAllMenus);
        // The course stops being menu based, and the topic list is rebuilt from what remains of
        // the tree.
        m_doc.MutableSettings().MenuBasedCourse = 0;
        m_doc.ClearTopics();
        COutlineTreeSync(m_doc, m_tree).RebuildTopicList();
        Call(m_hooks.topicsChanged);
    }
    m_doc.SetModifiedFlag(true);
    NotifyCurrent();
    return true;
}

bool CEditController::DeleteScreenOfThumbnail(CCorvPage *screen)
{
    Item *item = FindTreeItemOfPage(screen);
    // A screen with no outline item reports success without anything being removed.
    return !item || DeleteOutlineItem(item, true);
}

// ---- Outline page ----

CCorvPage *CEditController::AddContainerUnder(Item *folder)
{
    if (!folder)
        return nullptr;
    // Containers have no thumbnail, so the lists are rebuilt here without refilling the strip.
    CCorvPage *container = CScreenFactory(m_doc).AddContainerScreen(QStringLiteral("Untitled"), {}, {}, 0,
                                                                     QStringLiteral("0"), nullptr);
    if (!container)
        return nullptr;
    m_tree.InsertItem(QStringLiteral("Untitled"), container, folder);
    AfterOutlineChange();
    COutlineTreeSync sync(m_doc, m_tree);
    sync.NumberOutline();
    sync.RebuildScreenLists();
    NotifyOutline();
    return container;
}

CCorvPage *CEditController::ConvertToFolderWithContainer(Item *item)
{
    if (!item || !item->screen)
        return nullptr;
    // The type changes before the child is added, so the outline shows a folder holding the new
    // container. An item without a screen is refused.
    item->screen->SetPageType(pt_folder);
    return AddContainerUnder(item);
}

CCorvPage *CEditController::AddRemediationAfter(Item *dropItem)
{
    // The remediation dialog runs first, and cancelling it creates nothing. NewPageIdForInsert may
    // still refuse after the dialog was accepted.
    if (!dropItem || !m_hooks.editRemediation)
        return nullptr;
    SRemediationValues values;
    if (!m_hooks.editRemediation(values))
        return nullptr;
    QString currentLabel;
    QString label;
    if (!NewPageIdForInsert(currentLabel, label))
        return nullptr;
    CCorvPage *screen = CScreenFactory(m_doc).AddRemediationScreen(
        QStringLiteral("Remediation"), label, m_current, values.m_questionPageIds, values.m_completionPageId,
        values.m_reverseOutPageId, values.m_passMark);
    if (!screen)
        return nullptr;
    // The new screen goes as a sibling right after the drop item. Remediation screens have no
    // thumbnail, so the strip is left alone.
    m_tree.InsertItem(QStringLiteral("Remediation"), screen, m_tree.GetParentItem(dropItem), dropItem);
    AfterOutlineChange();
    COutlineTreeSync sync(m_doc, m_tree);
    sync.NumberOutline();
    sync.RebuildScreenLists();
    NotifyOutline();
    return screen;
}

bool CEditController::EditRemediation(CCorvPage *screen)
{
    if (!screen || !m_hooks.editRemediation)
        return false;
    std::vector<CComponentBase *> found;
    screen->GetComponentsOfType(ct_remediation, found);
    // The dialog starts from the first remediation component on the screen. Without one it shows
    // default values, and nothing is stored.
    auto *remediation = found.empty() ? nullptr : dynamic_cast<CComponentRemediation *>(found.front());
    SRemediationValues values;
    if (remediation) {
        remediation->GetQuestionPageIds(m_doc, values.m_questionPageIds);
        values.m_completionPageId = remediation->GetCompletionPageId(m_doc);
        values.m_reverseOutPageId = remediation->GetReverseOutPageId(m_doc);
        values.m_passMark = remediation->m_passMark;
    }
    const SRemediationValues shown = values;
    // OK with the settings as they were changes nothing, and the project stays as saved.
    if (!m_hooks.editRemediation(values) || !remediation || values == shown)
        return false;
    remediation->SetValues(values);
    // The settings are the author's work like any other.
    m_doc.SetModifiedFlag(true);
    return true;
}

void CEditController::RenameItem(Item *item, const QString &text)
{
    // Empty text is ignored.
    if (!item || text.isEmpty())
        return;
    if (item->screen)
        item->screen->SetTitle(text);
    item->text = text;
    m_doc.SetModifiedFlag(true);
    Item *parent = m_tree.GetParentItem(item);
    CCorvPage *menu = m_tree.GetItemData(parent);
    // Under a multi-topic menu, a renamed container also renames its topic button. n counts the
    // siblings before the item, skipping assessment folders. For example, with siblings container
    // A, assessment folder, container B, renaming B gives n = 1, so the second topic button takes
    // the text.
    if (menu && menu->IsMultiTopicMenu() && item->screen && item->screen->GetPageType() == pt_container) {
        // The menu gives a button to every child but an assessment folder, in outline order.
        int n = 0;
        for (Item *child = m_tree.GetChildItem(parent); child && child != item; child = m_tree.GetNextSiblingItem(child))
            if (!child->screen || child->screen->GetPageType() != pt_asmt_folder)
                ++n;
        int button = 0;
        for (const auto &component : menu->GetComponentList())
            if (CComponentKind::Is(component->GetType(), CComponentKind::kTopicButton) && button++ == n) {
                static_cast<CComponentTopicButton &>(*component).SetTitle(text);
                break;
            }
        COutlineTreeSync(m_doc, m_tree).RebuildTopicList();
        Call(m_hooks.topicsChanged);
    }
    NotifyOutline();
}
