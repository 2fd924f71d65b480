#include "editor/ui/HtmlEditCtrl.h"

#include "platform/richtext/HtmlNesting.h"
#include "platform/richtext/SafeHtmlDocument.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextList>

CHtmlEditCtrl::CHtmlEditCtrl(QWidget *parent) : QTextEdit(parent), m_document(new CSafeHtmlDocument(this))
{
    setObjectName(QStringLiteral("MyHtmlEditCtrl"));
    setAccessibleName(tr("HTML text"));
    setDocument(m_document);
    setAcceptRichText(true);
    // Files dropped on the box belong to the canvas, which places them as components.
    setAcceptDrops(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The text in its own colours on the box's white, in design mode or not.
    QPalette palette = this->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    setPalette(palette);
    connect(m_document, &QTextDocument::contentsChanged, this, [this] {
        if (!m_loading)
            emit Edited();
    });
    SetDesignMode(false);
}

void CHtmlEditCtrl::SetDesignMode(bool on)
{
    m_designMode = on;
    // Leaving the box forgets a no: the author is asked again when next changing it.
    m_changeRefused = false;
    ApplyReadOnly();
    setEnabled(on);
}

void CHtmlEditCtrl::ApplyReadOnly()
{
    setReadOnly(!m_designMode || !MayChange());
    // Read-only, the control still lets the author move the caret, select and copy in design mode.
    if (m_designMode && !MayChange())
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void CHtmlEditCtrl::SetDocumentHtml(const QString &html)
{
    m_loading = true;
    m_shown = m_document->SetShownHtml(html);
    m_changeAgreed = false;
    m_changeRefused = false;
    m_document->clearUndoRedoStacks();
    m_document->setModified(false);
    m_loading = false;
    ApplyReadOnly();
}

bool CHtmlEditCtrl::AllowChange()
{
    if (MayChange())
        return true;
    // Asked once while the box is being edited: after a no, the keys that would change it do nothing.
    if (!m_designMode || m_changeRefused)
        return false;
    if (!confirmEditInPart || !confirmEditInPart()) {
        m_changeRefused = true;
        return false;
    }
    m_changeAgreed = true;
    ApplyReadOnly();
    return true;
}

namespace {

// Whether the key would change the text of an editable control: typed text, or an editing key.
bool ChangesText(QKeyEvent *event)
{
    static const QKeySequence::StandardKey kEditing[] = {
        QKeySequence::Paste,           QKeySequence::Cut,
        QKeySequence::Delete,          QKeySequence::Backspace,
        QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine, QKeySequence::InsertParagraphSeparator,
        QKeySequence::InsertLineSeparator};
    for (const QKeySequence::StandardKey key : kEditing)
        if (event->matches(key))
            return true;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab: return true;
    default: break;
    }
    const QString text = event->text();
    return !text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\t');
}

} // namespace

void CHtmlEditCtrl::keyPressEvent(QKeyEvent *event)
{
    if (m_designMode && !MayChange() && ChangesText(event) && !AllowChange()) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void CHtmlEditCtrl::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_designMode && !MayChange() && !event->commitString().isEmpty() && !AllowChange()) {
        event->accept();
        return;
    }
    QTextEdit::inputMethodEvent(event);
}

QString CHtmlEditCtrl::GetDocumentHtml() const { return m_document->WrittenHtml(); }

bool CHtmlEditCtrl::IsEdited() const { return m_document->isModified(); }

void CHtmlEditCtrl::SetEdited(bool edited) { m_document->setModified(edited); }

bool CHtmlEditCtrl::QueryCommandEnabled(EditCommand command) const
{
    switch (command) {
    case EditCommand::Copy: return textCursor().hasSelection();
    case EditCommand::Paste: {
        const QMimeData *data = QApplication::clipboard()->mimeData();
        return m_designMode && data && canInsertFromMimeData(data);
    }
    case EditCommand::OrderedList:
    case EditCommand::UnorderedList: return m_designMode;
    }
    return false;
}

bool CHtmlEditCtrl::ExecCommand(EditCommand command)
{
    if (!QueryCommandEnabled(command))
        return false;
    if (command != EditCommand::Copy && !AllowChange())
        return false;
    switch (command) {
    case EditCommand::Copy: copy(); break;
    case EditCommand::Paste: paste(); break;
    case EditCommand::OrderedList: ToggleList(QTextListFormat::ListDecimal); break;
    case EditCommand::UnorderedList: ToggleList(QTextListFormat::ListDisc); break;
    }
    return true;
}

void CHtmlEditCtrl::ToggleList(QTextListFormat::Style style)
{
    QTextCursor cursor = textCursor();
    QTextList *current = cursor.currentList();
    cursor.beginEditBlock();
    if (current && current->format().style() == style) {
        // Already such a list: the selected paragraphs leave it and stand as plain paragraphs again.
        const QTextBlock last = m_document->findBlock(cursor.selectionEnd());
        for (QTextBlock block = m_document->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
            if (QTextList *list = block.textList())
                list->remove(block);
            QTextCursor at(block);
            QTextBlockFormat format = block.blockFormat();
            format.setIndent(0);
            at.setBlockFormat(format);
            if (block == last)
                break;
        }
    } else {
        QTextListFormat format;
        format.setStyle(style);
        cursor.createList(format);
    }
    cursor.endEditBlock();
}

void CHtmlEditCtrl::mousePressEvent(QMouseEvent *event)
{
    // The right button opens the box's own menu; it moves neither the caret nor the selection.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
}

void CHtmlEditCtrl::contextMenuEvent(QContextMenuEvent *event)
{
    emit ContextMenuRequested(event->globalPos());
    event->accept();
}

void CHtmlEditCtrl::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasHtml() || !acceptRichText()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    // Read as the box's own HTML is: bounded, its sizes made ones the layout honours, before it joins the text.
    CSafeHtmlDocument pasted;
    (void)pasted.SetShownHtml(source->html());
    textCursor().insertFragment(QTextDocumentFragment(&pasted));
    ensureCursorVisible();
}
