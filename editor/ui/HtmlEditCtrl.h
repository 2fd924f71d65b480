#pragma once

#include "platform/richtext/HtmlNesting.h"

#include <QTextEdit>

#include <functional>
#include <QTextListFormat>

class CSafeHtmlDocument;

// The edit control of an HTML text box: a rich-text view over an HTML document that is only shown (nothing
// the HTML names is loaded, nothing in it runs). It starts out of design mode: the author sees the text but
// cannot change it until the box is the canvas's selection. Its editing commands act only when they can
// (text to copy, something to paste, the control in design mode); otherwise they do nothing.
//
// HTML too large or too deeply nested to be shown whole is shown in part, and what the control holds then is
// not the box's HTML: an edit would lose the rest. Such a box reads as any other in design mode (the caret
// moves, text is selected and copied), but the first key, paste or command that would change it asks the
// author first (confirmEditInPart), telling what would be lost; unless the author says yes, nothing changes.
class CHtmlEditCtrl : public QTextEdit
{
    Q_OBJECT
public:
    enum class EditCommand { Copy, Paste, OrderedList, UnorderedList };

    explicit CHtmlEditCtrl(QWidget *parent = nullptr);

    // Design mode: the control takes the author's typing and commands.
    void SetDesignMode(bool on);
    bool IsDesignMode() const { return m_designMode; }

    // The HTML shown, replacing the document; the document counts as unchanged after it.
    void SetDocumentHtml(const QString &html);
    // Whether the HTML last set is shown whole; what was left out of it when not.
    bool IsShownWhole() const { return !m_shown.flattened; }
    const HtmlNesting::Bounded &Shown() const { return m_shown; }
    // Whether the author may change what is shown: always for a box shown whole, for one shown in part once
    // the author chose to edit it all the same.
    bool MayChange() const { return !m_shown.flattened || m_changeAgreed; }
    // Asked before the first change of a box shown in part; the author's yes lets the change go on.
    std::function<bool()> confirmEditInPart;
    // The document's complete HTML source, as lean as it reads the same.
    QString GetDocumentHtml() const;
    // Whether the author changed the document since it was shown, and forgetting that.
    bool IsEdited() const;
    void SetEdited(bool edited);
    CSafeHtmlDocument *Document() const { return m_document; }

    bool QueryCommandEnabled(EditCommand command) const;
    // Runs the command when it is enabled; false when it did nothing.
    bool ExecCommand(EditCommand command);

signals:
    // The author changed the document (typing, pasting, a list made or taken away, undo).
    void Edited();
    // A right press or the menu key, at the point in global coordinates.
    void ContextMenuRequested(const QPoint &globalPos);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // HTML pasted from elsewhere is read within the nesting the box's own is shown with.
    void insertFromMimeData(const QMimeData *source) override;

private:
    // Whether a change may go on now: for a box shown in part, the author is asked (once, until agreed).
    bool AllowChange();
    // The control takes typing only in design mode, and in a box shown in part only once agreed.
    void ApplyReadOnly();
    // The selected paragraphs become items of a list of the style, or leave it when they already are.
    void ToggleList(QTextListFormat::Style style);

    CSafeHtmlDocument *m_document;
    // What the HTML last set shows of it (its text kept by the document).
    HtmlNesting::Bounded m_shown;
    bool m_designMode = false;
    bool m_loading = false;
    bool m_changeAgreed = false;
    bool m_changeRefused = false;
};
