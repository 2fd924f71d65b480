/*
 * Flattens the outline into rows for the content-library dialog, then carries out what the dialog
 * chose: saving screens into a library file or inserting library items into the document.
 * OutlineRows walks the outline depth first through Flatten and records each screen's label,
 * title, type name and depth as text. PropagateSubtreeTicks then extends a ticked row to the
 * deeper rows under it. SaveChoices adds each chosen screen and writes the file once, only when
 * something was added. InsertChoices loads items in order, each placed after the one before. Both
 * record the library path in the document's settings.
 */
#include "dialogs/LibraryChoices.h"

#include "document/ContentLibrary.h"
#include "document/CorvessaDoc.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "model/OutlineTree.h"
#include "platform/Notices.h"
#include "platform/Prompt.h"

#include <QDir>

namespace CorvLibraryChoices {

bool IsTicked(const QString &cell) { return cell.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0; }

// Rows before startRow are left alone, a negative start counts as 0, and the walk stops at the
// shorter vector. Example: depths 0,1,2,1,0 with row 1 ticked ticks row 2 only, because row 3 at
// depth 1 ends the subtree. Ticks are only ever added, never removed.
void PropagateSubtreeTicks(const std::vector<QString> &depths, std::vector<bool> &ticks, int startRow)
{
    bool haveSubtree = false;
    bool inside = false;
    int subtreeDepth = 0;
    for (std::size_t row = std::size_t(std::max(startRow, 0)); row < depths.size() && row < ticks.size(); ++row) {
        const int depth = LeadingInteger(depths[row]);
        // A row at or above the subtree's depth closes it.
        if (!haveSubtree || subtreeDepth >= depth)
            inside = false;
        else if (inside)
            ticks[row] = true;
        // A ticked row outside any open subtree starts a new one at its own depth.
        if (ticks[row] && !inside) {
            subtreeDepth = depth;
            haveSubtree = true;
            inside = true;
        }
    }
}

namespace {

// Rows come out in pre-order: each item, then its children at depth + 1, then its next sibling. An
// item without page data adds no row, but its children are still visited.
void Flatten(const COutlineTree &outline, const COutlineTree::Item *item, int depth, std::vector<LibraryOutlineRow> &rows)
{
    for (; item; item = outline.GetNextSiblingItem(item)) {
        if (CCorvPage *screen = outline.GetItemData(item)) {
            // A multi-topic menu is labelled "Main Menu" in place of its page type's display name.
            const QString type = screen->GetMenuKind() == apt_multi_topic_menu
                                     ? QStringLiteral("Main Menu")
                                     : PageTypeDisplayName(PageTypeToString(screen->GetPageType()));
            rows.push_back({screen->GetLabel(), screen->GetTitle(), {}, type, QString::number(depth)});
        }
        if (outline.ItemHasChildren(item))
            Flatten(outline, outline.GetChildItem(item), depth + 1, rows);
    }
}

} // namespace

std::vector<LibraryOutlineRow> OutlineRows(const COutlineTree &outline)
{
    std::vector<LibraryOutlineRow> rows;
    Flatten(outline, outline.GetRootItem(), 0, rows);
    return rows;
}

// Returns how many screens were added. A blank path returns 0 without touching the settings.
// Labels that match no screen are skipped, and a failed add is reported while the loop goes on.
int SaveChoices(CCorvessaDoc &doc, const QString &libraryPath, const QString &libraryDescription,
                const std::vector<LibrarySaveChoice> &choices)
{
    if (libraryPath.trimmed().isEmpty())
        return 0;
    ContentLibrary library(doc);
    int added = 0;
    for (const LibrarySaveChoice &choice : choices) {
        CCorvPage *screen = doc.FindScreenByLabel(choice.outlineId);
        if (!screen)
            continue;
        CNotices notices;
        const CResult<bool> addedOne = library.AddPageToLibrary(libraryPath, libraryDescription, screen, choice.label,
                                                              choice.description, choice.depth, true, notices);
        // Notices are shown for every screen, whether or not its add succeeded.
        doc.GetContext().Prompt().Tell(notices);
        if (!addedOne)
            doc.GetContext().Prompt().Error(addedOne.Error());
        else if (*addedOne)
            ++added;
    }
    // The file is written only when at least one page was added. If the write fails, the result is
    // 0 and the last-library setting is not updated.
    if (added > 0)
        if (const CStatus written = library.WriteLibraryFile(); !written) {
            doc.GetContext().Prompt().Error(written.Error());
            return 0;
        }
    // This is recorded even when nothing was added.
    doc.MutableSettings().LastContentLibrary = libraryPath;
    return added;
}

std::vector<CCorvPage *> InsertChoices(CCorvessaDoc &doc, const QString &libraryPath,
                                       const std::vector<LibraryInsertChoice> &choices, CCorvPage *after)
{
    std::vector<CCorvPage *> inserted;
    // Each loaded item becomes the anchor for the next one, so the items keep their choice order.
    // After a failure the next item goes after the last success.
    CCorvPage *anchor = after;
    for (const LibraryInsertChoice &choice : choices) {
        CNotices notices;
        const CResult<CCorvPage *> loaded = ContentLibrary::LoadItem(doc, libraryPath, choice.itemPath, anchor, notices);
        doc.GetContext().Prompt().Tell(notices);
        if (!loaded) {
            doc.GetContext().Prompt().Error(loaded.Error());
            continue;
        }
        inserted.push_back(*loaded);
        anchor = *loaded;
    }
    doc.MutableSettings().LastContentLibrary = libraryPath;
    // The document is marked modified even when every load failed.
    doc.SetModifiedFlag();
    return inserted;
}

} // namespace CorvLibraryChoices
