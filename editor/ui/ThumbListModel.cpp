/*
 * Serves the edit controller's thumbnail strip to a Qt list view, keeping no copy of its own. Each
 * caption, picture and tooltip is read from the strip on request, so Reset or ImageChanged must be
 * called whenever the strip changes. A drag carries only the dragged row number under the model's
 * MIME type, and moving is the only drag or drop action.
 */
#include "editor/ui/ThumbListModel.h"

#include "editor/EditController.h"
#include "model/CorvPage.h"

#include <QMimeData>

CThumbListModel::CThumbListModel(CEditController &controller, QObject *parent)
    : QAbstractListModel(parent), m_controller(controller)
{
}

int CThumbListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a child level is being asked for; the list is flat, so only the root
    // has rows.
    return parent.isValid() ? 0 : m_controller.Thumbs().GetItemCount();
}

QVariant CThumbListModel::data(const QModelIndex &index, int role) const
{
    CThumbStrip &strip = m_controller.Thumbs();
    if (!index.isValid() || index.row() >= strip.GetItemCount())
        return {};
    const CThumbStrip::Thumb &thumb = strip.GetItem(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return thumb.text;
    case Qt::DecorationRole:
        // While the view only measures, a picture not drawn yet is answered with one shared white
        // image of the small thumbnail size, so laying out draws nothing; SmallImage draws the
        // real picture when the row is painted.
        if (m_measuring && !strip.IsImageDrawn(thumb.image)) {
            static const QImage blank = [] {
                QImage made(CThumbStrip::kSmallSize, QImage::Format_RGB32);
                made.fill(Qt::white);
                return made;
            }();
            return blank;
        }
        return thumb.screen ? strip.SmallImage(thumb.image, *thumb.screen) : QImage();
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return thumb.screen ? thumb.screen->GetTitle() : QString();
    default:
        return {};
    }
}

Qt::ItemFlags CThumbListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList CThumbListModel::mimeTypes() const { return {QString::fromLatin1(kMimeType)}; }

QMimeData *CThumbListModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto *mime = new QMimeData;
    // Only the first index's row goes in, as decimal text, so a drag of several rows carries just
    // the first.
    mime->setData(QString::fromLatin1(kMimeType), QByteArray::number(indexes.first().row()));
    return mime;
}

void CThumbListModel::Reset()
{
    beginResetModel();
    endResetModel();
}

void CThumbListModel::ImageChanged(int row)
{
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row), index(row), {Qt::DecorationRole});
}
