/*
 * Checks the picture file a dialog names and keeps the two category lists of a priority choice.
 * CheckPictureFile succeeds only when the file really loads as a picture, and otherwise returns a
 * failure tied to the path control. CCategoryPriorityLists moves entries between an available
 * list, always kept in case-blind order, and a selected list whose order is the priority and which
 * only MoveUp and MoveDown rearrange.
 */
#include "dialogs/PictureDialogValues.h"

#include "image/xImage.h"
#include "model/GlobalHelpers.h"
#include "platform/PathUtil.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

CDialogCheck SPictureFileValues::Check() const { return CheckPictureFile(path); }

// A blank path fails with the choose-picture message. Any other path is matched to the file on
// disk regardless of case and slash style. It passes only if the load succeeds and gives a valid
// picture of positive width and height. When the path is not a file, no load is tried and `loaded`
// keeps its default status, so the reason line comes from that status.
CDialogCheck CheckPictureFile(const QString &path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return CDialogCheck::Fail(PictureDialogText::kChoosePicture, SPictureFileValues::kPathControl);
    const QString onDisk = CorvPath::ResolveNoCase(CorvPath::ToSlashes(trimmed));
    CxImage image;
    CStatus loaded;
    if (QFileInfo(onDisk).isFile()) {
        loaded = image.Load(std::filesystem::path(QFile::encodeName(onDisk).toStdString()),
                            uint32_t(GetImageFormatFromExt(onDisk)));
        if (loaded && image.IsValid() && image.GetWidth() > 0 && image.GetHeight() > 0)
            return {};
    }
    QString message = PictureDialogText::kUnreadablePicture.arg(trimmed);
    const QString reason = ImageFailureReason(loaded).trimmed();
    if (!reason.isEmpty())
        message += u'\n' + reason;
    return CDialogCheck::Fail(message, SPictureFileValues::kPathControl);
}

CCategoryPriorityLists::CCategoryPriorityLists(const QStringList &available, const QStringList &selected)
    : m_available(available), m_selected(selected)
{
    SortAvailable();
}

void CCategoryPriorityLists::SortAvailable()
{
    // As a sorted list box keeps its entries: without regard to case.
    std::stable_sort(m_available.begin(), m_available.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

// The entry goes to the end of the selected list and its new row is returned, or -1 for a row out
// of range. Taking an entry out of a sorted list leaves it sorted, so no re-sort is needed here.
int CCategoryPriorityLists::Add(int availableRow)
{
    if (availableRow < 0 || availableRow >= m_available.size())
        return -1;
    m_selected.append(m_available.takeAt(availableRow));
    return int(m_selected.size()) - 1;
}

// The entry is re-sorted into the available list and its new row is returned. For example,
// removing "banana" into [apple, Cherry] gives [apple, banana, Cherry] and returns 1. With
// duplicates, indexOf gives the first equal entry.
int CCategoryPriorityLists::Remove(int selectedRow)
{
    if (selectedRow < 0 || selectedRow >= m_selected.size())
        return -1;
    const QString entry = m_selected.takeAt(selectedRow);
    m_available.append(entry);
    SortAvailable();
    return int(m_available.indexOf(entry));
}

bool CCategoryPriorityLists::MoveUp(int selectedRow)
{
    if (selectedRow <= 0 || selectedRow >= m_selected.size())
        return false;
    m_selected.swapItemsAt(selectedRow, selectedRow - 1);
    return true;
}

// On an empty list, size() - 1 is -1, so every row is refused. The last row cannot move down, just
// as row 0 cannot move up.
bool CCategoryPriorityLists::MoveDown(int selectedRow)
{
    if (selectedRow < 0 || selectedRow >= m_selected.size() - 1)
        return false;
    m_selected.swapItemsAt(selectedRow, selectedRow + 1);
    return true;
}
