/*
 * Paints a text box on the canvas and, while it is edited, holds one CRichEditCtrlEx over the
 * whole box, bound to the component's rich text. Edit() makes that editor on first use and keeps
 * it in m_edit; DropEditor removes it when editing ends. UpdateOverflow turns the editor's scroll
 * bar on or off from the component's layout of the text at the window's size. Presses are relayed
 * to the canvas and, when they start editing, also given to the editor. Menu, formatting and link
 * commands act through Edit(), and direction and links are written into the component as well.
 */
#include "editor/ui/WndTextbox.h"

#include "app/CommandIds.h"
#include "app/ui/controls/MenuLines.h"
#include "dialogs/LinkDialogs.h"
#include "editor/CanvasComponentPainter.h"
#include "editor/RichEditMapping.h"
#include "editor/ui/RichEditCtrlEx.h"
#include "model/ComponentTextbox.h"
#include "platform/Prompt.h"
#include "platform/richtext/RichTextLayout.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPainter>
#include <QTextCursor>

CWndTextbox::CWndTextbox(CComponentTextbox &component, QWidget *canvas)
    : CEditingComponentWindow(component, canvas), m_component(component)
{
    setAccessibleName(tr("Text box"));
    // Closing this window does not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

QRect CWndTextbox::EditorRect(const QSize &box)
{
    // The editor fills the box; the text's inset comes from the document margin, not from this
    // rectangle.
    return QRect(QPoint(0, 0), box);
}

CRichEditCtrlEx &CWndTextbox::Edit() const
{
    // The editor is made once and cached in m_edit from this const method. Any caller, including a
    // menu command outside editing, therefore gets an editor.
    if (m_edit)
        return *m_edit;
    auto *self = const_cast<CWndTextbox *>(this);
    auto *edit = new CRichEditCtrlEx(self, CRichEditCtrlEx::Owner::Textbox);
    m_edit = edit;
    edit->setFrameShape(QFrame::NoFrame);
    // The text stands where the box's picture has it, so that it does not move when editing starts; the
    // editor covers the whole box.
    edit->document()->setDocumentMargin(CanvasComponentPainter::kTextInset);
    edit->setEnabled(IsEditing());
    // The editor shows the text in its own colours over the box's white rather than a field of its own.
    QPalette palette = edit->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::transparent);
        // Text keeps the active colour in every group, so a disabled or unfocused editor does not
        // grey its text.
        palette.setColor(group, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    }
    edit->setPalette(palette);
    // With no fill of its own, the viewport shows whatever the window paints beneath it.
    edit->viewport()->setAutoFillBackground(false);
    edit->setAccessibleName(tr("Text box text"));
    connect(edit, &CRichEditCtrlEx::SelectionFormatChanged, self, &CWndTextbox::OnSelChange);
    // Every edit measures the overflow again.
    connect(edit, &CRichEditCtrlEx::DocumentEdited, self, &CWndTextbox::UpdateOverflow);
    self->ReportEditsOf(*edit);
    connect(edit, &CRichEditCtrlEx::SelectComponent, self, [self] { self->SelectOwnComponent(); });
    // A menu the editor asks for is the box's own menu, shown at that point.
    connect(edit, &CRichEditCtrlEx::OwnerContextMenu, self, [self](const QPoint &pos) { self->ShowMenuAt(pos); });
    edit->setLayoutDirection(layoutDirection());
    edit->setGeometry(EditorRect(size()));
    edit->SetDocument(&m_component.GetRichText());
    // An editor made outside editing starts hidden and disabled.
    edit->setVisible(IsEditing());
    self->UpdateOverflow();
    return *edit;
}

void CWndTextbox::DropEditor()
{
    if (!m_edit)
        return;
    // The editor may be running its own menu or event: it goes once that has returned.
    CRichEditCtrlEx *edit = m_edit;
    // m_edit is cleared first, so the next Edit() makes a new editor.
    m_edit = nullptr;
    edit->hide();
    edit->disconnect(this);
    // The editor lets go of the component's text before it is deleted later.
    edit->SetDocument(nullptr);
    edit->deleteLater();
}

CWndTextbox::~CWndTextbox()
{
    // The editor is a child and goes with the window; it is first unbound from the component's
    // text.
    if (m_edit)
        m_edit->SetDocument(nullptr);
}

void CWndTextbox::LayoutEditors()
{
    if (m_edit) {
        // A resize keeps the editor over the whole box and measures the overflow again at the new
        // height.
        m_edit->setGeometry(EditorRect(size()));
        UpdateOverflow();
    }
}

void CWndTextbox::Invalidate()
{
    update();
    // The editor paints its own viewport, so that is updated too.
    if (m_edit)
        m_edit->viewport()->update();
}

void CWndTextbox::UpdateFromComponent()
{
    // A nonzero flag in the component means right to left. The editor takes the same direction and
    // is rebound to the component's current text.
    const bool rightToLeft = m_component.GetRightToLeft() != 0;
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    if (m_edit) {
        m_edit->setLayoutDirection(layoutDirection());
        m_edit->SetDocument(&m_component.GetRichText());
        UpdateOverflow();
    }
    update();
}

void CWndTextbox::BeginEditing()
{
    // Makes the editor if needed, enables and shows it, and scrolls it to its top.
    CRichEditCtrlEx &edit = Edit();
    edit.setEnabled(true);
    edit.show();
    ShowFromTop(edit);
}

void CWndTextbox::EndEditing() { DropEditor(); }

void CWndTextbox::ResetCaret()
{
    if (m_edit)
        m_edit->SetDocSelection(0, 0);
}

QSize CWndTextbox::GetTextExtent(const QString &text) const
{
    // The size is measured with the font of the text's default character format.
    const QFontMetrics metrics(CRichTextLayout::FontFor(m_component.GetRichText().GetDefaultCharFormat()));
    return metrics.size(0, text);
}

bool CWndTextbox::ShowsEditors() const { return m_edit && m_edit->isVisible(); }

int CWndTextbox::CountHiddenLines() const
{
    CRichText &text = m_component.GetRichText();
    // Setting the layout size changes the component's text layout as a side effect; the lines are
    // then counted past the window's height.
    text.SetLayoutSize(width(), height());
    return text.Layout().CountHiddenLines(height());
}

void CWndTextbox::UpdateOverflow()
{
    // The text scrolls when the published screen's box would: both measure with the same layout.
    if (m_edit)
        m_edit->setVerticalScrollBarPolicy(CountHiddenLines() > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void CWndTextbox::mousePressEvent(QMouseEvent *e)
{
    // A press on a box that is not being edited goes to the canvas as its own; when it selected the box,
    // the editor it made takes the same press, so that typing goes in at once where the author clicked.
    // (A press on the frame of a box being edited only reaches the canvas, which may move the box.)
    const bool wasEditing = IsEditing();
    // The event's own type and every held button go to the canvas.
    RelayToCanvas(e->type(), e->position().toPoint(), e->button(), e->buttons(), e->modifiers());
    // The editor gets the press only when it was a left press that turned editing on and an editor
    // now exists.
    if (e->button() == Qt::LeftButton && !wasEditing && IsEditing() && m_edit)
        PassPressTo(m_edit, *e);
    e->accept();
}

void CWndTextbox::mouseMoveEvent(QMouseEvent *e)
{
    // A drag that PassDrag carries on takes the move; otherwise QWidget's handler does.
    if (!PassDrag(*e))
        QWidget::mouseMoveEvent(e);
}

void CWndTextbox::mouseReleaseEvent(QMouseEvent *e)
{
    if (!PassDrag(*e))
        QWidget::mouseReleaseEvent(e);
}

void CWndTextbox::contextMenuEvent(QContextMenuEvent *e)
{
    // A right click selects the box before its menu shows.
    SelectOwnComponent();
    ShowMenuAt(e->pos());
    e->accept();
}

void CWndTextbox::ShowMenuAt(const QPoint &pos)
{
    std::unique_ptr<QMenu> menu(CreateContextMenu(this));
    // pos is in this window's coordinates; the menu is deleted once exec returns.
    menu->exec(mapToGlobal(pos));
}

QMenu *CWndTextbox::CreateContextMenu(QWidget *parent)
{
    namespace Id = CorvCommand::TextboxMenu;
    auto *menu = new QMenu(parent);
    menu->setAccessibleName(tr("Text box menu"));
    CorvMenuLines::Handlers handlers;
    handlers.numbersAsData = false;
    // Box commands (cut, copy and paste of the box, order, properties) go through
    // ComponentCommand; text and format commands act on Edit(), which makes the editor if there is
    // none.
    handlers.run = {
        {Id::CutTextbox, ComponentCommand(Id::CutTextbox)},
        {Id::CopyTextbox, ComponentCommand(Id::CopyTextbox)},
        {Id::PasteTextbox, ComponentCommand(Id::PasteTextbox)},
        {Id::CutText, [this] { Edit().Cut(); }},
        {Id::CopyText, [this] { Edit().Copy(); }},
        {Id::PasteText, [this] { Edit().Paste(); }},
        {Id::Font, [this] { OnFont(); }},
        {Id::Bold, [this] { ToggleBold(); }},
        {Id::Italic, [this] { ToggleItalic(); }},
        {Id::Underline, [this] { ToggleUnderline(); }},
        {Id::Strikeout, [this] { ToggleStrikeout(); }},
        {Id::Bullet, [this] { OnBullet(); }},
        {Id::LeftAlign, [this] { Edit().AlignLeft(); }},
        {Id::Centre, [this] { Edit().AlignCenter(); }},
        {Id::RightAlign, [this] { Edit().AlignRight(); }},
        {Id::Justify, [this] { Edit().AlignJustify(); }},
        {Id::DecreaseIndent, [this] { Edit().DecreaseIndent(); }},
        {Id::IncreaseIndent, [this] { Edit().IncreaseIndent(); }},
        {Id::LeftToRight, [this] { OnLeftToRight(); }},
        {Id::RightToLeft, [this] { OnRightToLeft(); }},
        {Id::DeleteLink, [this] { OnDeleteLink(); }},
        {Id::BringToTop, ComponentCommand(Id::BringToTop)},
        {Id::SendToBack, ComponentCommand(Id::SendToBack)},
        {Id::Properties, ComponentCommand(Id::Properties)},
    };
    // Fill lays out the text box menu from the command table, using these handlers.
    CorvMenuLines::Fill(*menu, CorvCommandTable::TextboxContextMenu(), 0, CorvMenuLines::Entries(this, handlers));
    return menu;
}

// ---------------------------------------------------------------------------------------------------------
// Formatting

void CWndTextbox::SetSelectionFontName(const QString &face) { Edit().SetSelectionFace(face); }
// Each formatting call goes through Edit(), so it works even when no editor has been made yet.
void CWndTextbox::SetSelectionFontSize(int points) { Edit().SetSelectionPointSize(points); }
void CWndTextbox::ToggleBold() { Edit().ToggleBold(); }
void CWndTextbox::ToggleItalic() { Edit().ToggleItalic(); }
void CWndTextbox::ToggleUnderline() { Edit().ToggleUnderline(); }
void CWndTextbox::ToggleStrikeout() { Edit().ToggleStrikeout(); }
void CWndTextbox::OnFont() { Edit().OnFont(); }

void CWndTextbox::OnBullet()
{
    // When the paragraph has no numbering, the editor takes the focus before the bullet is
    // toggled.
    if (Edit().GetSelectionParaFormat().numbering == 0)
        Edit().setFocus();
    Edit().ToggleBullet();
}

void CWndTextbox::OnLeftToRight()
{
    // Direction is set on the window, the component (0 or 1) and the editor together, so a later
    // UpdateFromComponent reads the same direction.
    setLayoutDirection(Qt::LeftToRight);
    m_component.SetRightToLeft(0);
    Edit().SetRightToLeft(false);
}

void CWndTextbox::OnRightToLeft()
{
    setLayoutDirection(Qt::RightToLeft);
    m_component.SetRightToLeft(1);
    Edit().SetRightToLeft(true);
}

bool CWndTextbox::OnFormatCommand(int commandId)
{
    // Bulleting goes through OnBullet for its focus step. Any other command goes to the editor,
    // whose answer says whether it was handled.
    if (commandId == CorvCommand::Bulleting) {
        OnBullet();
        return true;
    }
    return Edit().OnFormatCommand(commandId);
}

void CWndTextbox::OnSelChange()
{
    // The font bar gets a face and size only when UniformFaceAndSize returns a pair for the
    // selection.
    const CCharFormat format = Edit().GetSelectionCharFormat();
    const auto uniform = UniformFaceAndSize(format);
    if (uniform)
        ReportFont(uniform->first, uniform->second);
}

// ---------------------------------------------------------------------------------------------------------
// Links

bool CWndTextbox::AddLink(const CAddLinkValues &target, CPrompt &prompt)
{
    CRichText &text = m_component.GetRichText();
    const QTextCursor c = Edit().textCursor();
    // The editor's selection is mapped to a range that can take a link; with no range, nothing is
    // added.
    const auto range = CRichEditMapping(text).LinkableRange(c.selectionStart(), c.selectionEnd());
    if (!range)
        return false;
    const auto [start, end] = *range;
    const QString linked = text.GetTextRange(start, end);
    if (const CStatus status = m_component.AddLink(linked, start, target.screenLink, target.targetScreen, target.Url(),
                                                   target.popup, target.script, target.fullSize, target.popupHeight,
                                                   target.popupWidth);
        !status) {
        // A failed status is shown to the author and no link is made.
        prompt.Information(status.Error());
        return false;
    }
    // The component gave the words the link effect and showed its text again.
    Edit().Refresh();
    return true;
}

void CWndTextbox::ToggleLinkEffect() { Edit().ToggleLinkEffect(); }

bool CWndTextbox::OnDeleteLink()
{
    // The link at the caret is removed in the component. Only on success is the editor refreshed
    // and the edit reported.
    const bool deleted = m_component.DeleteLinkAtCaret();
    if (deleted) {
        Edit().Refresh();
        ReportContentEdited();
    }
    return deleted;
}

int CWndTextbox::MarkLink(CURLLink *link, bool isNew)
{
    // The component's content marks the link, and its result is returned after the editor has been
    // refreshed.
    const int result = m_component.GetContent().MarkLink(link, isNew);
    Edit().Refresh();
    return result;
}

// ---------------------------------------------------------------------------------------------------------
// Thumbnails

QString CWndTextbox::ThumbnailText() const
{
    CRichText &text = m_component.GetRichText();
    // The text is laid out at the window's size before its drawn text is taken and greyed for the
    // thumbnail.
    text.SetLayoutSize(width(), height());
    return GreyedThumbnailText(text.GetDrawText());
}

void CWndTextbox::DrawToDC(QPainter &painter, const QRect &rect) const
{
    // Draws the greyed thumbnail text, aligned top-left in rect with the default character font;
    // the painter's state is restored afterwards.
    painter.save();
    painter.setFont(CRichTextLayout::FontFor(m_component.GetRichText().GetDefaultCharFormat()));
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, ThumbnailText());
    painter.restore();
}
