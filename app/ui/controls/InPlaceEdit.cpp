/*
 * Implements the list's item delegate. It creates one editor for the open cell (browse editor,
 * three-line plain text or line edit), tracks that editor in m_open and its edit in m_state, and
 * ends it from its own event filter on Enter, Tab, Escape or the loss of the focus. EndEdit emits
 * commitData and then closeEditor. The view then calls setModelData, which writes the text the
 * state returns, clears m_open and emits edited. Later calls for an editor that no longer matches
 * m_open return at once. The delegate also paints every cell, drawing check columns as check
 * boxes.
 */
#include "app/ui/controls/InPlaceEdit.h"

#include "app/DropDownListRules.h"
#include "platform/ui/FileDialogs.h"
#include "app/ui/controls/DropDownListCtrl.h"
#include "app/ui/controls/InPlaceBrowserButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

using namespace CorvDropDownList;

namespace {

// Even rows are tinted so long tables read across.
const QColor kEvenRow(237, 243, 254);

} // namespace

CInPlaceEdit::CInPlaceEdit(CDropDownListCtrl *list) : QStyledItemDelegate(list), m_list(list) {}

QWidget *CInPlaceEdit::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                            const QModelIndex &index) const
{
    QWidget *editor = nullptr;
    QWidget *input = nullptr;
    // The column is checked before the row, so a browse cell in a multi-line row still gets the
    // one-line browse editor.
    if (m_list->IsBrowseColumn(index.column())) {
        auto *browse = new CInPlaceBrowserButton(parent);
        connect(browse, &CInPlaceBrowserButton::browseRequested, this, &CInPlaceEdit::Browse);
        editor = browse;
        input = browse->Edit();
    } else if (m_list->IsMultiLineRow(index.row())) {
        auto *text = new QPlainTextEdit(parent);
        text->setTabChangesFocus(true);
        editor = input = text;
    } else {
        editor = input = new QLineEdit(parent);
    }
    editor->setFont(m_list->font());
    editor->setAccessibleName(QStringLiteral("Cell text"));
    // Keys and the focus of the input itself decide when the edit ends.
    if (input != editor)
        input->installEventFilter(const_cast<CInPlaceEdit *>(this));
    // A new editor starts a new edit in the state with the cell's current text, and m_filled is
    // reset so setEditorData fills this editor exactly once.
    m_state.Begin(index.row(), index.column(), index.data(Qt::EditRole).toString());
    m_open = editor;
    m_filled = false;
    return editor;
}

QString CInPlaceEdit::EditorText(const QWidget *editor)
{
    // The browse editor is tested first because it is a plain widget holding a line edit. It is
    // not a line edit itself, so the last cast would miss it. Any other widget type gives an empty
    // string.
    if (const auto *browse = qobject_cast<const CInPlaceBrowserButton *>(editor))
        return browse->Edit()->text();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(editor))
        return text->toPlainText();
    if (const auto *line = qobject_cast<const QLineEdit *>(editor))
        return line->text();
    return {};
}

void CInPlaceEdit::SetEditorText(QWidget *editor, const QString &text)
{
    if (auto *browse = qobject_cast<CInPlaceBrowserButton *>(editor)) {
        browse->Edit()->setText(text);
        // Each editor opens with all its text selected, so typing replaces it.
        browse->Edit()->selectAll();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(editor)) {
        plain->setPlainText(text);
        plain->selectAll();
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(text);
        line->selectAll();
    }
}

void CInPlaceEdit::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Only when the editor opens: the view also calls this when the model changes under an open editor,
    // which must not throw away what the author is typing.
    if (editor != m_open || !m_state.IsOpen() || m_filled)
        return;
    m_filled = true;
    SetEditorText(editor, index.data(Qt::EditRole).toString());
}

void CInPlaceEdit::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (editor != m_open || !m_state.IsOpen())
        return;
    // Clearing m_open before setData means any later setModelData or setEditorData call for this
    // editor returns at its guard, including one set off by the model change.
    const QString text = m_state.Finish(EditorText(editor));
    m_open = nullptr;
    model->setData(index, text, Qt::EditRole);
    // Emitted after setData, so a handler that reads the cell sees the new text. The cast is
    // needed because Qt calls this through a const member.
    emit const_cast<CInPlaceEdit *>(this)->edited(index.row(), index.column(), text);
}

void CInPlaceEdit::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    // This matches createEditor: only a multi-line row's plain text editor grows to
    // MultiLineEditRect. A browse editor in such a row keeps the cell's size.
    if (m_list->IsMultiLineRow(index.row()) && !m_list->IsBrowseColumn(index.column()))
        editor->setGeometry(MultiLineEditRect(option.rect));
    else
        editor->setGeometry(option.rect);
}

void CInPlaceEdit::EndEdit()
{
    QWidget *editor = m_open;
    if (!editor || !m_state.IsOpen())
        return;
    // commitData comes first, so the view can call setModelData while the editor still exists.
    // closeEditor then lets the view drop the editor.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool CInPlaceEdit::OwnsWidget(const QObject *object) const
{
    // This walks up the parent chain, so the browse editor's inner line edit and button count as
    // part of the open editor. A null object gives false.
    for (const QObject *o = object; o; o = o->parent())
        if (o == m_open)
            return true;
    return false;
}

void CInPlaceEdit::Browse()
{
    auto *editor = qobject_cast<CInPlaceBrowserButton *>(m_open);
    if (!editor || !m_state.IsOpen())
        return;
    // While the file dialog runs, IsBrowsing makes the filter's focus-out case leave the edit
    // open.
    editor->SetBrowsing(true);
    const QString path = m_list->FileDialogs().GetOpenFileName(m_list, QStringLiteral("Open"), editor->Edit()->text(),
                                                               DialogFilter(BrowseFilterText()));
    editor->SetBrowsing(false);
    // Cancel leaves the cell as it was and reports nothing; the edit stays open.
    if (path.isEmpty()) {
        // The focus goes back to the text so the author can keep typing in the still-open edit.
        editor->Edit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    editor->Edit()->setText(path);
    // A chosen path is written into the text and committed at once, closing the editor.
    EndEdit();
}

bool CInPlaceEdit::eventFilter(QObject *watched, QEvent *event)
{
    // The delegate decides every end itself: an editor already ended (its input losing the focus as it
    // goes) must not be committed a second time.
    if (!m_open || !m_state.IsOpen() || !OwnsWidget(watched))
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Escape and Enter belong to the editor, not to a dialog's buttons around the list.
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Accepting the override makes Qt deliver these keys to the editor as key presses, which
        // the KeyPress case below then handles.
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        switch (keyEvent->key()) {
        case Qt::Key_Escape:
            // The state is cancelled before EndEdit, so the Finish call made in setModelData
            // already sees the cancel.
            m_state.Cancel();
            EndEdit();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // In the plain text editor, Enter passes through and inserts a line break. That edit
            // ends only on Tab, Escape or the loss of the focus.
            if (qobject_cast<QPlainTextEdit *>(m_open))
                return false; // a line break in a multi-line row
            EndEdit();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            EndEdit();
            return true;
        default:
            return false;
        }
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Losing the focus to a popup or to another window leaves the edit open.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        if (auto *browse = qobject_cast<CInPlaceBrowserButton *>(m_open); browse && browse->IsBrowsing())
            return false;
        // When the focus moves between parts of the same editor, nothing ends. Returning false in
        // every case lets the editor still handle its own FocusOut.
        if (OwnsWidget(QApplication::focusWidget()))
            return false;
        EndEdit();
        return false;
    }
    default:
        return false;
    }
}

bool CInPlaceEdit::editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &, const QModelIndex &)
{
    // The list decides what a click does (a check cell toggles there); nothing toggles behind its back.
    return false;
}

void CInPlaceEdit::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool selected = opt.state & QStyle::State_Selected;
    // Precedence runs as follows: even rows get the tint and odd rows the palette's Base colour; a
    // disabled cell overrides both; selection overrides everything. So row 0, enabled and
    // unselected, is tinted, and row 1 is not.
    QColor background = index.row() % 2 == 0 ? kEvenRow : opt.palette.color(QPalette::Base);
    if (!(opt.state & QStyle::State_Enabled))
        background = opt.palette.color(QPalette::Disabled, QPalette::Window);
    if (selected)
        background = opt.palette.color(QPalette::Highlight);
    painter->fillRect(opt.rect, background);
    if (m_list->IsCheckColumn(index.column())) {
        QStyleOptionButton box;
        box.rect = opt.rect;
        // IsTicked reads the cell's text to choose between the on and off states.
        box.state = (opt.state & QStyle::State_Enabled) | (IsTicked(opt.text) ? QStyle::State_On : QStyle::State_Off);
        const QRect indicator = m_list->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, m_list);
        // The box sits 2 pixels from the left and is centred vertically. For example, with a
        // 30-pixel cell and a 13-pixel indicator, it starts (30 - 13) / 2 = 8 pixels below the
        // top.
        box.rect = QRect(opt.rect.left() + 2, opt.rect.top() + (opt.rect.height() - indicator.height()) / 2,
                         indicator.width(), indicator.height());
        m_list->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, m_list);
    } else {
        PaintText(painter, opt);
    }
    // The current cell shows where the keyboard acts inside the selected row.
    if (opt.state & QStyle::State_HasFocus) {
        painter->save();
        painter->setPen(QPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text), 1, Qt::DotLine));
        painter->drawRect(opt.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}

void CInPlaceEdit::PaintText(QPainter *painter, const QStyleOptionViewItem &opt)
{
    const bool selected = opt.state & QStyle::State_Selected;
    painter->save();
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect textRect = opt.rect.adjusted(2, 0, -2, 0);
    const QFontMetrics metrics(opt.font);
    // Word breaks over the lines the row has room for, the last line cut with an ellipsis.
    const int lines = std::max(1, textRect.height() / std::max(1, metrics.lineSpacing()));
    QString shown = opt.text;
    // With one line, or no space to break at, only the text's first line is drawn, elided at the
    // right to fit the width. Otherwise the full text word-wraps inside the rect.
    if (lines == 1 || !shown.contains(u' '))
        shown = metrics.elidedText(shown.section(u'\n', 0, 0), Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, shown);
    painter->restore();
}
