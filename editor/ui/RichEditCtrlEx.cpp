/*
 * Edits a rich-text document that the widget shows but does not own, keeping the document as the
 * only place edits happen. Every change goes through Edit, which copies the document onto an undo
 * history, runs the change on the document, rebuilds the QTextDocument with Render and restores
 * the selection from the document. View and document positions differ because hidden characters
 * are left out of the view, so a fresh CRichEditMapping converts between them around each step.
 * The m_rendering flag marks view changes the control makes itself, so only the user's caret moves
 * reach the document's selection. Keys, input-method text, clipboard, menus and formatting
 * commands all route to TypeText, the delete helpers, PasteMimeData or the document's formatting
 * operations, never to QTextEdit's own editing.
 */
#include "editor/ui/RichEditCtrlEx.h"

#include "app/CommandIds.h"
#include "app/ui/controls/MenuLines.h"
#include "dialogs/FontValues.h"
#include "dialogs/ui/DlgFont.h"
#include "editor/ComponentCommands.h"
#include "editor/RichEditMapping.h"
#include "editor/RichTextDocumentBuilder.h"
#include "model/ColorRef.h"
#include "model/ComponentBase.h"
#include "model/ComponentWindow.h"
#include "model/RichTextLinks.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>

namespace {

// The undo history holds at most this many snapshots; a push that makes 101 drops the oldest.
constexpr size_t kUndoLevels = 100;
// Copying writes only this type; pasting accepts it or the alternative below, preferring this one.
const QString kRtfMime = QStringLiteral("text/rtf");
const QString kRtfMimeAlt = QStringLiteral("application/rtf");

} // namespace

// A whole copy of the document as it stood before an edit; Undo moves it back into the document.
struct CRichEditCtrlEx::Snapshot {
    CRichText text;
};

CRichEditCtrlEx::CRichEditCtrlEx(QWidget *parent, Owner owner) : QTextEdit(parent), m_owner(owner)
{
    setAcceptDrops(false);
    setAcceptRichText(true);
    // Qt's own undo would record every Render; undo comes from m_undo instead.
    setUndoRedoEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAccessibleName(owner == Owner::TableCell ? tr("Table cell") : tr("Text"));
    // Caret moves without a selection emit only cursorPositionChanged, so both signals feed the
    // same handler.
    connect(this, &QTextEdit::cursorPositionChanged, this, &CRichEditCtrlEx::OnViewSelectionChanged);
    connect(this, &QTextEdit::selectionChanged, this, &CRichEditCtrlEx::OnViewSelectionChanged);
    connect(document(), &QTextDocument::contentsChanged, this, &CRichEditCtrlEx::OnViewContentsChanged);
}

CRichEditCtrlEx::~CRichEditCtrlEx() = default;

// The pointer is held, not owned; Refresh clears the history because its snapshots belong to the
// previous document.
void CRichEditCtrlEx::SetDocument(CRichText *text)
{
    m_text = text;
    Refresh();
}

// Finds the control by pointer identity of its document among all descendants of the component's
// window; null when the component has no edited text or its window is not a QWidget.
CRichEditCtrlEx *CRichEditCtrlEx::EditorOf(CComponentBase &component)
{
    CRichTextLinks *edited = component.GetEditedText();
    auto *window = dynamic_cast<QWidget *>(component.GetComponentWindow());
    if (!edited || !window)
        return nullptr;
    for (CRichEditCtrlEx *editor : window->findChildren<CRichEditCtrlEx *>())
        if (editor->GetDocument() == &edited->GetRichText())
            return editor;
    return nullptr;
}

void CRichEditCtrlEx::Refresh()
{
    // Snapshots taken before an outside change would silently undo that change if restored, so
    // they are dropped.
    m_undo.clear();
    m_lastEdit = EditKind::Other;
    Render();
}

// ---------------------------------------------------------------------------------------------------------
// Drawing the view from the document

void CRichEditCtrlEx::Render()
{
    // Kept set through the whole rebuild so the contents and selection signals that Fill and
    // setTextCursor fire are ignored.
    m_rendering = true;
    QTextDocument *d = document();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    if (m_text) {
        // Laid out as the canvas paints the text, so nothing moves when editing starts or ends; laid out
        // once, its direction given before it fills.
        RichTextDocumentBuilder::Fill(*d, *m_text, nullptr, rightToLeft);
    } else {
        // With no document the view is emptied; the direction still goes on the default option so
        // the empty view matches the layout.
        d->clear();
        if (rightToLeft) {
            QTextOption option = d->defaultTextOption();
            option.setTextDirection(Qt::RightToLeft);
            d->setDefaultTextOption(option);
        }
    }
    ShowDocSelection();
    m_rendering = false;
}

void CRichEditCtrlEx::ShowDocSelection()
{
    if (!m_text)
        return;
    // Saved and restored rather than cleared, since Render calls this with the flag already set
    // and SetDocSelection calls it with the flag clear.
    const bool wasRendering = m_rendering;
    m_rendering = true;
    int start = 0;
    int end = 0;
    m_text->GetSel(start, end);
    const CRichEditMapping map(*m_text);
    QTextCursor c(document());
    // The anchor goes at the mapped start and the position at the mapped end, each document
    // position converted on its own.
    c.setPosition(map.ViewFromDoc(start));
    c.setPosition(map.ViewFromDoc(end), QTextCursor::KeepAnchor);
    setTextCursor(c);
    m_rendering = wasRendering;
}

void CRichEditCtrlEx::OnViewSelectionChanged()
{
    // Without this check, the cursor set during Render would be mapped back and written over the
    // document's selection.
    if (m_rendering || !m_text)
        return;
    const QTextCursor c = textCursor();
    const CRichEditMapping map(*m_text);
    const auto [start, end] = map.DocRange(c.selectionStart(), c.selectionEnd());
    int docStart = 0;
    int docEnd = 0;
    m_text->GetSel(docStart, docEnd);
    if (docStart != start || docEnd != end)
        m_text->SetSel(start, end); // keeps a format chosen for the next typed text while the caret stays
    // Any caret move ends a run of typing or deleting, so the next keystroke takes a new undo
    // snapshot.
    m_lastEdit = EditKind::Other;
    emit SelectionFormatChanged();
}

void CRichEditCtrlEx::OnViewContentsChanged()
{
    // Nothing edits the view but the document: a change from elsewhere (an input method, a drag) is undone.
    if (m_rendering)
        return;
    // Queued, so the view is rebuilt from the document after the change that emitted
    // contentsChanged has finished, not inside its signal.
    QMetaObject::invokeMethod(this, [this] { Render(); }, Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------------------------------------
// Editing

void CRichEditCtrlEx::Edit(EditKind kind, const std::function<void()> &change)
{
    if (!m_text)
        return;
    // Other always snapshots; Typing and Deleting snapshot only at the start of a run. Typing
    // "abc" then Backspace stores "" before 'a' and "abc" before the Backspace: one Undo gives
    // "abc", a second gives "".
    if (kind == EditKind::Other || kind != m_lastEdit || m_undo.empty()) {
        m_undo.push_back(std::make_unique<Snapshot>(Snapshot{*m_text}));
        if (m_undo.size() > kUndoLevels)
            m_undo.erase(m_undo.begin());
    }
    change();
    // Render suppresses the selection handler, so this value survives the redraw and the next
    // keystroke of the same kind joins the run.
    m_lastEdit = kind;
    Render();
    emit DocumentEdited();
    emit SelectionFormatChanged();
}

// There is no redo: the restored snapshot is popped and the state it replaced is lost.
void CRichEditCtrlEx::Undo()
{
    if (!m_text || m_undo.empty())
        return;
    *m_text = std::move(m_undo.back()->text);
    m_undo.pop_back();
    // Restarting the run makes the next typed character snapshot the restored text.
    m_lastEdit = EditKind::Other;
    Render();
    emit DocumentEdited();
    emit SelectionFormatChanged();
}

void CRichEditCtrlEx::SetDocSelection(int start, int end)
{
    if (!m_text)
        return;
    m_text->SetSel(start, end);
    m_lastEdit = EditKind::Other;
    ShowDocSelection();
    emit SelectionFormatChanged();
}

void CRichEditCtrlEx::GetDocSelection(int &start, int &end) const
{
    // Both are zero when no document is shown.
    start = end = 0;
    if (m_text)
        m_text->GetSel(start, end);
}

CCharFormat CRichEditCtrlEx::GetSelectionCharFormat() const
{
    return m_text ? m_text->GetSelectionCharFormat() : CCharFormat();
}

CParaFormat CRichEditCtrlEx::GetSelectionParaFormat() const
{
    return m_text ? m_text->GetParaFormat() : CParaFormat();
}

// Callers reach this only through Edit, which has already checked m_text. Hidden characters at the
// range's edges are widened into it, and each piece DeletableRanges returns is selected and
// cleared separately.
void CRichEditCtrlEx::DeleteViewRange(int viewStart, int viewEnd)
{
    const CRichEditMapping map(*m_text);
    if (viewStart > viewEnd)
        std::swap(viewStart, viewEnd);
    const int start = map.DocBeforeHidden(viewStart);
    const int end = map.DocAfterHidden(viewEnd);
    for (const auto &[a, b] : map.DeletableRanges(start, end)) {
        m_text->SetSel(a, b);
        m_text->Clear();
    }
    // A fresh mapping: the first one described the text before the deletion.
    const CRichEditMapping after(*m_text);
    const int at = after.InsertionPoint(viewStart);
    m_text->SetSel(at, at);
}

// Replaces the view's selection by plain text (typed: the format of text typed there) or a fragment.
void CRichEditCtrlEx::InsertAtSelection(const QString &text, const CRichText *fragment)
{
    const QTextCursor c = textCursor();
    const int viewStart = c.selectionStart();
    const int viewEnd = c.selectionEnd();
    int docStart = 0;
    int docEnd = 0;
    m_text->GetSel(docStart, docEnd);
    // The format typed text takes: the one chosen for it at the caret, else the first replaced character's.
    CCharFormat current = docStart < docEnd ? m_text->GetCharFormatAt(docStart) : m_text->GetSelectionCharFormat();
    // The first visible replaced character's format is read before the deletion removes it;
    // DocAfterHidden skips hidden characters at the start.
    if (viewStart < viewEnd) {
        const CRichEditMapping before(*m_text);
        current = m_text->GetCharFormatAt(before.DocAfterHidden(viewStart));
        DeleteViewRange(viewStart, viewEnd);
    }
    const CRichEditMapping map(*m_text);
    // Computed after any deletion, from a mapping of the text as it now stands.
    const int at = map.InsertionPoint(viewStart);
    // A fragment keeps its own formats; no typing format is applied to it.
    if (fragment) {
        m_text->SetSel(at, at);
        m_text->ReplaceSel(*fragment);
        return;
    }
    CCharFormat format = map.TypingFormat(at, current);
    // Every attribute is set, so the typed text takes the whole format rather than only the
    // attributes the mask named.
    format.mask = CFM_ALL;
    m_text->SetSel(at, at);
    // Set on the empty selection first so that ReplaceSel inserts the text in this format.
    m_text->SetSelectionCharFormat(format);
    m_text->ReplaceSel(text);
}

void CRichEditCtrlEx::TypeText(const QString &text)
{
    if (!m_text || text.isEmpty())
        return;
    // Only one character other than a paragraph end joins a typing run: "a" is Typing, while "\r"
    // or a two-character input-method commit is its own undo step.
    const bool typing = text.size() == 1 && text[0] != CRichText::kParagraphEnd;
    Edit(typing ? EditKind::Typing : EditKind::Other, [&] { InsertAtSelection(text, nullptr); });
}

void CRichEditCtrlEx::DeleteSelection()
{
    const QTextCursor c = textCursor();
    // Works on the view's selection; nothing happens when it is empty.
    if (!m_text || !c.hasSelection())
        return;
    Edit(EditKind::Other, [&] { DeleteViewRange(c.selectionStart(), c.selectionEnd()); });
}

void CRichEditCtrlEx::DeleteWithCursorMove(QTextCursor::MoveOperation move)
{
    // A copy of the view cursor: extending it does not move the caret. Backspace at view position
    // 5 gives [4, 5); at position 0 nothing can be selected and nothing is deleted.
    QTextCursor c = textCursor();
    if (!c.hasSelection())
        c.movePosition(move, QTextCursor::KeepAnchor);
    if (!c.hasSelection())
        return;
    Edit(EditKind::Deleting, [&] { DeleteViewRange(c.selectionStart(), c.selectionEnd()); });
}

// ---------------------------------------------------------------------------------------------------------
// Commands

void CRichEditCtrlEx::ToggleBold() { Edit(EditKind::Other, [this] { m_text->ToggleBold(); }); }
// Each formatting command is a single undo step; a null document is caught in Edit before the
// lambda runs.
void CRichEditCtrlEx::ToggleItalic() { Edit(EditKind::Other, [this] { m_text->ToggleItalic(); }); }
void CRichEditCtrlEx::ToggleUnderline() { Edit(EditKind::Other, [this] { m_text->ToggleUnderline(); }); }
void CRichEditCtrlEx::ToggleStrikeout() { Edit(EditKind::Other, [this] { m_text->ToggleStrikeout(); }); }
void CRichEditCtrlEx::ToggleLinkEffect() { Edit(EditKind::Other, [this] { m_text->ToggleLinkEffect(); }); }
void CRichEditCtrlEx::SetSelectionColour(uint32_t colour)
{
    Edit(EditKind::Other, [&] { m_text->SetSelectionColour(colour); });
}
void CRichEditCtrlEx::SetSelectionFace(const QString &face)
{
    Edit(EditKind::Other, [&] { m_text->SetSelectionFace(face); });
}
void CRichEditCtrlEx::SetSelectionPointSize(int points)
{
    Edit(EditKind::Other, [&] { m_text->SetSelectionPointSize(points); });
}
// OnFont passes a change whose mask holds only what the author altered.
void CRichEditCtrlEx::ApplyCharFormat(const CCharFormat &change)
{
    Edit(EditKind::Other, [&] { m_text->SetSelectionCharFormat(change); });
}
void CRichEditCtrlEx::ToggleBullet() { Edit(EditKind::Other, [this] { m_text->ToggleBullet(); }); }
void CRichEditCtrlEx::ToggleNumbering() { Edit(EditKind::Other, [this] { m_text->ToggleNumbering(); }); }
void CRichEditCtrlEx::AlignLeft() { Edit(EditKind::Other, [this] { m_text->AlignLeft(); }); }
void CRichEditCtrlEx::AlignCenter() { Edit(EditKind::Other, [this] { m_text->AlignCenter(); }); }
void CRichEditCtrlEx::AlignRight() { Edit(EditKind::Other, [this] { m_text->AlignRight(); }); }
void CRichEditCtrlEx::AlignJustify() { Edit(EditKind::Other, [this] { m_text->AlignJustify(); }); }
void CRichEditCtrlEx::IncreaseIndent() { Edit(EditKind::Other, [this] { m_text->IncreaseIndent(); }); }
void CRichEditCtrlEx::DecreaseIndent() { Edit(EditKind::Other, [this] { m_text->DecreaseIndent(); }); }

// The bars' formatting commands reach the rich-text changes by the numbers the headless commands know them by.
constexpr bool SameFormattingNumbers()
{
    namespace Bar = CorvCommand;
    namespace Change = ComponentCommands;
    constexpr int bars[] = {Bar::AlignLeft,      Bar::AlignCentre,    Bar::AlignRight, Bar::Justify,
                            Bar::IncreaseIndent, Bar::DecreaseIndent, Bar::Bold,       Bar::Italic,
                            Bar::Underline,      Bar::Strikeout,      Bar::Bulleting,  Bar::Numbering};
    constexpr int changes[] = {Change::AlignLeft,      Change::AlignCentre,    Change::AlignRight, Change::Justify,
                               Change::IncreaseIndent, Change::DecreaseIndent, Change::Bold,       Change::Italic,
                               Change::Underline,      Change::Strikeout,      Change::Bulleting,  Change::Numbering};
    // Pairs are compared by position, so a new formatting command must sit at the same index in
    // both arrays; the static_assert below stops the build on any mismatch.
    for (size_t i = 0; i < std::size(bars); ++i)
        if (bars[i] != changes[i])
            return false;
    return true;
}
static_assert(SameFormattingNumbers());

bool CRichEditCtrlEx::OnFormatCommand(int commandId)
{
    // A null change means the number is not a formatting command; false lets the caller handle it
    // another way.
    const ComponentCommands::Formatting formatting = ComponentCommands::FormattingOf(commandId);
    if (!m_text || !formatting.change)
        return false;
    Edit(EditKind::Other, [this, formatting] { (m_text->*formatting.change)(); });
    return true;
}

void CRichEditCtrlEx::SetRightToLeft(bool rightToLeft)
{
    // Set before Edit, because Render reads layoutDirection() when it rebuilds the view; the
    // direction changes even when no document is shown.
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    Edit(EditKind::Other, [&] { m_text->SetRightToLeft(rightToLeft); });
}

void CRichEditCtrlEx::OnFont()
{
    if (!m_text)
        return;
    const CCharFormat current = m_text->GetSelectionCharFormat();
    CDlgFont dialog(this);
    dialog.values = SFontValues::FromCharFormat(current);
    // The values as first shown are kept so that Change can tell which fields the author altered.
    const SFontValues shown = dialog.values;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only what the author changed is applied: a face, size or effect left as the dialog showed it stays as
    // the text has it (a face this machine lacks included), and so does a colour left as it was.
    CCharFormat change = SFontValues::Change(shown, dialog.values);
    // An automatic colour opens the colour dialog at 0; a colour is taken only when the dialog was
    // not cancelled and the choice differs from that value.
    const uint32_t colour = current.Has(CFE_AUTOCOLOR) ? 0 : current.colour;
    const QColor chosen = QColorDialog::getColor(ColorFromColorRef(colour), this, tr("Colour"));
    if (chosen.isValid() && ColorRefFromColor(chosen) != colour) {
        change.mask |= CFM_COLOR;
        change.colour = ColorRefFromColor(chosen);
        // Cleared so that the explicit colour is used instead of the automatic one.
        change.SetEffect(CFE_AUTOCOLOR, false);
    }
    // Nothing changed means no edit and no undo step.
    if (change.mask != 0)
        ApplyCharFormat(change);
}

// ---------------------------------------------------------------------------------------------------------
// Clipboard

QMimeData *CRichEditCtrlEx::MimeDataForSelection() const
{
    // The caller owns the returned object; with no document it carries no formats.
    auto *data = new QMimeData;
    if (!m_text)
        return data;
    int start = 0;
    int end = 0;
    m_text->GetSel(start, end);
    // Built from the document's selection, which follows the view's.
    const CRichText fragment = RichEditClipboard::Fragment(*m_text, start, end);
    data->setData(kRtfMime, CRtfWriter::Write(fragment).toLatin1());
    data->setText(RichEditClipboard::PlainText(fragment));
    return data;
}

// QTextEdit's own drag and copy paths get the same data as Copy.
QMimeData *CRichEditCtrlEx::createMimeDataFromSelection() const { return MimeDataForSelection(); }

void CRichEditCtrlEx::Copy()
{
    if (m_text && textCursor().hasSelection())
        QApplication::clipboard()->setMimeData(MimeDataForSelection());
}

void CRichEditCtrlEx::Cut()
{
    if (!m_text || !textCursor().hasSelection())
        return;
    // Copied first, as the deletion removes the selected text; the deletion is one undo step.
    Copy();
    DeleteSelection();
}

void CRichEditCtrlEx::Paste() { PasteMimeData(QApplication::clipboard()->mimeData()); }

bool CRichEditCtrlEx::canInsertFromMimeData(const QMimeData *source) const
{
    return source && (source->hasFormat(kRtfMime) || source->hasFormat(kRtfMimeAlt) || source->hasText());
}

void CRichEditCtrlEx::insertFromMimeData(const QMimeData *source) { PasteMimeData(source); }

void CRichEditCtrlEx::PasteMimeData(const QMimeData *data)
{
    if (!m_text || !data)
        return;
    // text/rtf is preferred; an empty string means no RTF is offered.
    const QString rtfFormat = data->hasFormat(kRtfMime) ? kRtfMime : data->hasFormat(kRtfMimeAlt) ? kRtfMimeAlt : QString();
    if (!rtfFormat.isEmpty()) {
        CRichText fragment;
        CRtfReader::ReadBytes(data->data(rtfFormat), fragment);
        // Links are removed from the fragment before it is inserted.
        RichEditClipboard::StripLinks(fragment);
        // RTF that reads as empty falls through to the plain text below.
        if (!fragment.IsEmpty()) {
            Edit(EditKind::Other, [&] { InsertAtSelection(QString(), &fragment); });
            return;
        }
    }
    if (data->hasText() && !data->text().isEmpty()) {
        QString text = data->text();
        // NUL characters are dropped from pasted text.
        text.remove(QChar(0));
        Edit(EditKind::Other, [&] { InsertAtSelection(text, nullptr); });
    }
}

// ---------------------------------------------------------------------------------------------------------
// Keys and mouse

namespace {

// The formatting keys the control applies itself, as the formatting bar's buttons do: Ctrl and a letter.
struct FormatKey {
    // The Qt key code, pressed with Control alone.
    int key;
    // A CorvCommand number, which OnFormatCommand accepts because the numbers are checked above.
    int command;
};
const FormatKey kFormatKeys[] = {
    {Qt::Key_B, CorvCommand::Bold},      {Qt::Key_I, CorvCommand::Italic},     {Qt::Key_U, CorvCommand::Underline},
    {Qt::Key_L, CorvCommand::AlignLeft}, {Qt::Key_E, CorvCommand::AlignCentre}, {Qt::Key_R, CorvCommand::AlignRight},
    {Qt::Key_J, CorvCommand::Justify},
};

int FormatCommandOfKey(const QKeyEvent *e)
{
    // Control must be the only modifier: Ctrl+Shift+B returns 0.
    if ((e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier)) !=
        Qt::ControlModifier)
        return 0;
    for (const FormatKey &k : kFormatKeys)
        if (k.key == e->key())
            return k.command;
    return 0;
}

} // namespace

bool CRichEditCtrlEx::event(QEvent *e)
{
    // Undo, cut, copy, paste and the formatting keys belong to the text before any shortcut of the main window.
    if (e->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the key to keyPressEvent here instead of firing
        // the window's shortcut; formatting keys are claimed only when the text can be edited.
        auto *key = static_cast<QKeyEvent *>(e);
        if (key == QKeySequence::Undo || key == QKeySequence::Cut || key == QKeySequence::Copy ||
            key == QKeySequence::Paste || key == QKeySequence::SelectAll ||
            (m_text && !isReadOnly() && FormatCommandOfKey(key))) {
            e->accept();
            return true;
        }
    }
    return QTextEdit::event(e);
}

void CRichEditCtrlEx::keyPressEvent(QKeyEvent *e)
{
    // With no document or read-only, QTextEdit keeps its caret movement and selection.
    if (!m_text || isReadOnly()) {
        QTextEdit::keyPressEvent(e);
        return;
    }
    const QString text = e->text();
    // Key sequences are tested before raw keys, so Ctrl+Backspace matches DeleteStartOfWord before
    // the plain Backspace case.
    if (const int command = FormatCommandOfKey(e))
        OnFormatCommand(command);
    else if (e == QKeySequence::Undo)
        Undo();
    else if (e == QKeySequence::Cut)
        Cut();
    else if (e == QKeySequence::Copy)
        Copy();
    else if (e == QKeySequence::Paste)
        Paste();
    else if (e == QKeySequence::Redo) {
        // the history goes back only
    }
    else if (e == QKeySequence::DeleteStartOfWord)
        DeleteWithCursorMove(QTextCursor::PreviousWord);
    else if (e == QKeySequence::DeleteEndOfWord)
        DeleteWithCursorMove(QTextCursor::NextWord);
    else if (e == QKeySequence::DeleteEndOfLine)
        DeleteWithCursorMove(QTextCursor::EndOfLine);
    else if (e->key() == Qt::Key_Backspace)
        DeleteWithCursorMove(QTextCursor::PreviousCharacter);
    else if (e->key() == Qt::Key_Delete)
        DeleteWithCursorMove(QTextCursor::NextCharacter);
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        TypeText(QString((e->modifiers() & Qt::ShiftModifier) ? CRichText::kLineBreak : CRichText::kParagraphEnd));
    else if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && m_tabToOwner)
        emit TabPressed();
    else if (e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ControlModifier))
        TypeText(QStringLiteral("\t"));
    else if (!text.isEmpty() && !(e->modifiers() & Qt::ControlModifier) &&
             std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() || c.isSurrogate(); }))
        TypeText(text);
    else {
        QTextEdit::keyPressEvent(e); // moving the caret and the selection
        return;
    }
    // Accepted for each key handled here, so it does not reach the parent.
    e->accept();
}

void CRichEditCtrlEx::inputMethodEvent(QInputMethodEvent *e)
{
    // Only committed text is typed; pre-edit text is ignored and the event is always accepted, so
    // QTextEdit never inserts it.
    if (m_text && !isReadOnly() && !e->commitString().isEmpty())
        TypeText(e->commitString());
    e->accept();
}

// Inside rect() but outside rect() inset by 8 on each side: for a 100×40 widget, (5, 20) is in the
// band and (50, 20) is not.
bool CRichEditCtrlEx::IsInBorderBand(const QPoint &pos) const
{
    const QRect client = rect();
    return client.contains(pos) && !client.adjusted(kBorderBand, kBorderBand, -kBorderBand, -kBorderBand).contains(pos);
}

void CRichEditCtrlEx::mousePressEvent(QMouseEvent *e)
{
    // Mapped from viewport to widget coordinates, since the band is measured against this widget's
    // rect.
    const QPoint pos = viewport()->mapTo(this, e->position().toPoint());
    // Emitted for every press before anything else decides where it goes.
    emit SelectComponent();
    // The border press does not stop the press: QTextEdit still receives it below.
    if (m_owner == Owner::TableCell && e->button() == Qt::LeftButton && IsInBorderBand(pos))
        emit BorderPress(mapToParent(pos), e->button(), e->modifiers());
    // A text box's right press goes to its owner only; the caret does not move.
    if (m_owner == Owner::Textbox && e->button() == Qt::RightButton) {
        emit OwnerContextMenu(mapToParent(pos));
        e->accept();
        return;
    }
    QTextEdit::mousePressEvent(e); // the caret goes where the press was
}

void CRichEditCtrlEx::FollowOwnerMouse(const QMouseEvent &event, const QPoint &viewportPos)
{
    // The QTextEdit handlers are called directly, so this class's overrides, with their
    // SelectComponent and border checks, are skipped.
    QMouseEvent local(event.type(), viewportPos, viewport()->mapToGlobal(viewportPos), event.button(), event.buttons(),
                      event.modifiers());
    // The press has selected the component already: it is not announced again.
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        // Focus goes here on the press so the caret shows and the keys that follow arrive.
        setFocus(Qt::MouseFocusReason);
        QTextEdit::mousePressEvent(&local);
        break;
    case QEvent::MouseMove:
        QTextEdit::mouseMoveEvent(&local);
        break;
    case QEvent::MouseButtonRelease:
        QTextEdit::mouseReleaseEvent(&local);
        break;
    default:
        break;
    }
}

void CRichEditCtrlEx::mouseMoveEvent(QMouseEvent *e)
{
    // The pointer shape follows the band only while no drag is selecting.
    if (m_owner == Owner::TableCell && !(e->buttons() & Qt::LeftButton)) {
        const QPoint pos = viewport()->mapTo(this, e->position().toPoint());
        viewport()->setCursor(IsInBorderBand(pos) ? Qt::ArrowCursor : Qt::IBeamCursor);
    }
    QTextEdit::mouseMoveEvent(e);
}

void CRichEditCtrlEx::contextMenuEvent(QContextMenuEvent *e)
{
    if (m_owner == Owner::TableCell) {
        // Built fresh for each menu and deleted once exec returns.
        std::unique_ptr<QMenu> menu(CreateCellMenu(this));
        menu->exec(e->globalPos());
    } else if (m_owner == Owner::Textbox && e->reason() != QContextMenuEvent::Mouse) {
        // Only a keyboard-opened menu goes to the owner here; a mouse right press already went in
        // mousePressEvent. Accepting the event keeps QTextEdit's default menu from showing.
        emit OwnerContextMenu(mapToParent(e->pos()));
    }
    e->accept();
}

QMenu *CRichEditCtrlEx::CreateCellMenu(QWidget *parent)
{
    namespace Id = CorvCommand::CellMenu;
    // The caller owns the menu.
    auto *menu = new QMenu(parent);
    menu->setAccessibleName(tr("Table cell menu"));
    // The cell's own entries beside the table's; Paste Table has no handler and stays greyed.
    CorvMenuLines::Handlers handlers;
    handlers.numbersAsData = false;
    handlers.run = {
        {Id::CutText, [this] { Cut(); }},
        {Id::CopyText, [this] { Copy(); }},
        {Id::PasteText, [this] { Paste(); }},
        {Id::Font, [this] { OnFont(); }},
        {Id::Bold, [this] { ToggleBold(); }},
        {Id::Italic, [this] { ToggleItalic(); }},
        {Id::Underline, [this] { ToggleUnderline(); }},
        {Id::Strikeout, [this] { ToggleStrikeout(); }},
        {Id::Bullet, [this] { ToggleBullet(); }},
        {Id::LeftJustify, [this] { AlignLeft(); }},
        {Id::Centre, [this] { AlignCenter(); }},
        {Id::RightJustify, [this] { AlignRight(); }},
    };
    // Table entries go in after the cell's own, replacing any with the same number.
    for (const auto &[id, run] : tableCommands)
        handlers.run[id] = run;
    CorvMenuLines::Fill(*menu, CorvCommandTable::TableCellContextMenu(), 0, CorvMenuLines::Entries(this, handlers));
    return menu;
}
