#pragma once

#include <QTextEdit>
#include <QTextListFormat>

class CSafeHtmlDocument;

// The edit control of an HTML text box: a rich-text view over an HTML document that is only shown (nothing
// the HTML names is loaded, nothing in it runs). It starts out of design mode: the author sees the text but
// cannot change it until the box is the canvas's selection. Its editing commands act only when they can
// (text to copy, something to paste, the control in design mode); otherwise they do nothing.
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
    // The document's complete HTML source.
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
    void mousePressEvent(QMouseEvent *event) override;
    // HTML pasted from elsewhere is read within the nesting the box's own is shown with.
    void insertFromMimeData(const QMimeData *source) override;

private:
    // The selected paragraphs become items of a list of the style, or leave it when they already are.
    void ToggleList(QTextListFormat::Style style);

    CSafeHtmlDocument *m_document;
    bool m_designMode = false;
    bool m_loading = false;
};
