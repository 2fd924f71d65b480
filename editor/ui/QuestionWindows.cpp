/*
 * Previews each question component on the canvas as read-only widgets placed from QuestionLayouts
 * geometry. UpdateFromComponent drives each refresh: it sets the writing direction, then the
 * subclass's Refresh copies the component's values into the fields, then Layout places them for
 * the current size. Refresh must come first, because some layouts read what it stored, such as the
 * option count. While the window is not live, the fields are hidden and the base class paints.
 * While live, or when a subclass keeps its fields shown, a framed white box is painted with the
 * fields on top. A double click queues the canvas's edit-question command. The part-identification
 * window alone writes back, copying the target rectangles its picture window reports into the
 * component.
 */
#include "editor/ui/QuestionWindows.h"

#include "dialogs/MatchPairsValues.h"
#include "dialogs/ui/PartIdentificationWnd.h"
#include "document/CorvessaDoc.h"
#include "editor/CanvasComponentPainter.h"
#include "editor/QuestionLayouts.h"
#include "editor/ui/ComponentCanvas.h"
#include "image/qt/ImageQt.h"
#include "model/ComponentCompleteParagraph.h"
#include "model/ComponentFillBlanks.h"
#include "model/ComponentLikert.h"
#include "model/ComponentMatchPairs.h"
#include "model/ComponentMultipleChoice.h"
#include "model/ComponentPartIdentification.h"
#include "model/CorvPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

namespace L = QuestionLayouts;

namespace {

// The fields are pictures of the question: they neither take the focus nor the mouse.
void Inert(QWidget *widget)
{
    // No focus, and mouse events pass through, so clicks and drags land on the question window and
    // its canvas handling behind the field.
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QPixmap Thumbnail(const QImage &image) { return QPixmap::fromImage(image); }

} // namespace

// ---- The shared window ----

CQuestionWindow::CQuestionWindow(CComponentBase &component, CComponentCanvas &canvas, const CComponentMenu *menu)
    : CCanvasComponentWindow(component, canvas, menu)
{
    // Qt is allowed to fill the window's background before paintEvent runs.
    setAttribute(Qt::WA_NoSystemBackground, false);
}


void CQuestionWindow::UpdateFromComponent()
{
    // Set before Refresh so that the fields, which inherit the window's direction, follow the
    // document's right-to-left setting.
    setLayoutDirection(RightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    Refresh();
    LayoutFields();
    update();
}

void CQuestionWindow::LayoutFields()
{
    // Every field is shown first and Layout runs afterwards, so that Layout can hide the ones the
    // question leaves unused; in the other order they would be shown again. When the window is not
    // live, Layout still runs so the geometry stays current, and then everything is hidden.
    if (IsLive() || FieldsAlwaysShown()) {
        // Direct children only: the fields themselves, not the viewports and scroll bars inside
        // each QPlainTextEdit.
        for (QWidget *field : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            field->show();
        Layout(); // hides the fields the question does not use
        return;
    }
    Layout();
    for (QWidget *field : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        field->hide();
}

void CQuestionWindow::LiveChanged() { LayoutFields(); }

bool CQuestionWindow::RightToLeft() const
{
    // Without a document the direction is left to right.
    const CCorvessaDoc *doc = Canvas().GetDocument();
    return doc && doc->Settings().RightToLeft != 0;
}

QPlainTextEdit *CQuestionWindow::MakeEdit(const QString &name, bool wrap)
{
    auto *edit = new QPlainTextEdit(this);
    edit->setAccessibleName(name);
    edit->setReadOnly(true);
    edit->setFrameShape(QFrame::Box);
    // Unwrapped fields are the one-line boxes; Place adjusts their margins.
    edit->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    Inert(edit);
    // A QPlainTextEdit receives its mouse events through its viewport, so the viewport must also
    // let them through.
    Inert(edit->viewport());
    return edit;
}

void CQuestionWindow::SetText(QPlainTextEdit *edit, const QString &text)
{
    // The text is replaced only when it differs, so a refresh with unchanged values does not
    // rebuild the field's document.
    if (edit->toPlainText() != text)
        edit->setPlainText(text);
}

void CQuestionWindow::Place(QWidget *widget, const CRect &rect)
{
    // Negative widths or heights from the layout are clamped to zero.
    widget->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    // A one-line field lower than its line and the usual margins (a word box is 20 pixels high) shows its
    // line whole: the margins shrink to what the height leaves.
    auto *edit = qobject_cast<QPlainTextEdit *>(widget);
    if (edit && edit->lineWrapMode() == QPlainTextEdit::NoWrap) {
        constexpr int kMargin = 4;
        // For example, a height of 20, a frame of 1 and a line of 14 give a room of 4 and a margin
        // of 2. A height of 30 gives a room of 14, so the margin is 7 clamped to 4. A height of 15
        // gives a room of -1; -1/2 truncates to 0.
        const int room = edit->height() - 2 * edit->frameWidth() - edit->fontMetrics().height();
        const int margin = std::clamp(room / 2, 0, kMargin);
        // The margin is set only on change, which avoids a relayout of the document on every
        // resize.
        if (edit->document()->documentMargin() != margin)
            edit->document()->setDocumentMargin(margin);
    }
}

void CQuestionWindow::paintEvent(QPaintEvent *event)
{
    // Not live: the window paints as the screen pictures show the question.
    if (!IsLive() && !FieldsAlwaysShown()) {
        CCanvasComponentWindow::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    // Shrunk by one pixel so that the one-pixel outline ends on the last row and column instead of
    // past them.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CQuestionWindow::resizeEvent(QResizeEvent *event)
{
    // The fields are placed before the base class handles the resize.
    LayoutFields();
    CCanvasComponentWindow::resizeEvent(event);
}

void CQuestionWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Accepted for every button, so no double click travels on to the parent.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // The dialog rebuilds the canvas's windows, this one too: ask once this event is over.
    QPointer<QObject> alive(Canvas().Object());
    CComponentCanvas *canvas = &Canvas();
    QMetaObject::invokeMethod(
        alive.data(),
        [alive, canvas] {
            // If the canvas went away before the queued call ran, nothing is asked.
            if (alive)
                canvas->RequestCommand(kEditQuestionCommand);
        },
        Qt::QueuedConnection);
}

// ---- Complete the paragraph ----

CWndCompleteParagraph::CWndCompleteParagraph(CComponentBase &component, CComponentCanvas &canvas,
                                             const CComponentMenu *menu)
    : CQuestionWindow(component, canvas, menu)
{
    // The constructor only makes and places the fields; the component's values are first read by
    // Refresh through UpdateFromComponent.
    m_question = MakeEdit(QStringLiteral("Question"), false);
    for (size_t i = 0; i < m_words.size(); ++i)
        m_words[i] = MakeEdit(QStringLiteral("Word %1").arg(i + 1), false);
    m_paragraph = MakeEdit(QStringLiteral("Paragraph"), true);
    Layout();
}

void CWndCompleteParagraph::Refresh()
{
    // The cast depends on this window being made only for a complete-paragraph component.
    const auto &v = static_cast<CComponentCompleteParagraph &>(Component()).GetValues();
    SetText(m_question, v.m_instruction);
    for (size_t i = 0; i < m_words.size(); ++i)
        SetText(m_words[i], v.m_words[i]);
    SetText(m_paragraph, v.m_paragraph);
}

void CWndCompleteParagraph::Layout()
{
    // Each field's rectangle comes from QuestionLayouts for the window's current size.
    const L::CompleteParagraph l = L::LayoutCompleteParagraph(width(), height());
    Place(m_question, l.question);
    for (size_t i = 0; i < m_words.size(); ++i)
        Place(m_words[i], l.words[i]);
    Place(m_paragraph, l.paragraph);
}

// ---- Fill in the blanks ----

CWndFillBlanks::CWndFillBlanks(CComponentBase &component, CComponentCanvas &canvas,
                               const CComponentMenu *menu)
    : CQuestionWindow(component, canvas, menu)
{
    m_instruction = MakeEdit(QStringLiteral("Instruction"), false);
    m_question = MakeEdit(QStringLiteral("Question"), true);
    for (size_t i = 0; i < m_answers.size(); ++i)
        m_answers[i] = MakeEdit(QStringLiteral("Answer %1").arg(i + 1), false);
    Layout();
}

void CWndFillBlanks::Refresh()
{
    const auto &v = static_cast<CComponentFillBlanks &>(Component()).GetValues();
    SetText(m_instruction, v.m_instruction);
    SetText(m_question, v.m_questionText);
    for (size_t i = 0; i < m_answers.size(); ++i)
        SetText(m_answers[i], v.m_words[i]);
}

void CWndFillBlanks::Layout()
{
    const L::FillBlanks l = L::LayoutFillBlanks(width(), height());
    Place(m_instruction, l.instruction);
    Place(m_question, l.question);
    for (size_t i = 0; i < m_answers.size(); ++i)
        Place(m_answers[i], l.answers[i]);
}

// ---- Match the pairs ----

CWndMatchPairs::CWndMatchPairs(CComponentBase &component, CComponentCanvas &canvas,
                               const CComponentMenu *menu)
    : CQuestionWindow(component, canvas, menu)
{
    m_question = MakeEdit(QStringLiteral("Question"), true);
    // The caption is taken from the layouts as a Latin-1 string.
    m_zoom = new QCheckBox(QString::fromLatin1(L::kZoomCaption), this);
    m_zoom->setAccessibleName(m_zoom->text());
    Inert(m_zoom);
    // Every picture label starts with the blank thumbnail until RefreshPairImages runs.
    const QPixmap blank = Thumbnail(CMatchPairsValues::BlankThumbnail());
    auto picture = [this, &blank](const QString &name) {
        auto *label = new QLabel(this);
        label->setAccessibleName(name);
        label->setAlignment(Qt::AlignCenter);
        label->setPixmap(blank);
        Inert(label);
        return label;
    };
    for (size_t i = 0; i < m_leftTexts.size(); ++i) {
        m_leftTexts[i] = MakeEdit(QStringLiteral("Left %1").arg(i + 1), true);
        m_leftPictures[i] = picture(QStringLiteral("Left picture %1").arg(i + 1));
        m_rightTexts[i] = MakeEdit(QStringLiteral("Right %1").arg(i + 1), true);
        m_rightPictures[i] = picture(QStringLiteral("Right picture %1").arg(i + 1));
    }
    Layout();
}

void CWndMatchPairs::Refresh()
{
    const auto &v = static_cast<CComponentMatchPairs &>(Component()).GetValues();
    SetText(m_question, v.m_questionText);
    // Any nonzero zoom value ticks the box.
    m_zoom->setChecked(v.m_zoom != 0);
    for (size_t i = 0; i < m_leftTexts.size(); ++i) {
        SetText(m_leftTexts[i], v.m_leftTexts[i]);
        SetText(m_rightTexts[i], v.m_rightTexts[i]);
    }
    // The pictures are refreshed last; RefreshPairImages is public so it can also run on its own.
    RefreshPairImages();
}

void CWndMatchPairs::RefreshPairImages()
{
    const auto &v = static_cast<CComponentMatchPairs &>(Component()).GetValues();
    const CCorvessaDoc *doc = Canvas().GetDocument();
    const QPixmap blank = Thumbnail(CMatchPairsValues::BlankThumbnail());
    auto show = [&](QLabel *label, const QString &file) {
        // An empty file name shows the blank square. With no document, or a thumbnail that comes
        // back null, the label keeps whatever it showed.
        if (file.isEmpty()) {
            label->setPixmap(blank);
        } else if (doc) {
            // Each thumbnail is made again from the file on every refresh, through the document's
            // context.
            const QImage thumbnail = CMatchPairsValues::MakeThumbnail(doc->GetContext(), file);
            if (!thumbnail.isNull())
                label->setPixmap(Thumbnail(thumbnail));
        }
        // The label is repainted even when its pixmap did not change.
        label->update();
    };
    for (size_t i = 0; i < m_leftPictures.size(); ++i) {
        show(m_leftPictures[i], v.m_leftImages[i]);
        show(m_rightPictures[i], v.m_rightImages[i]);
    }
}

void CWndMatchPairs::Layout()
{
    const L::MatchPairs l = L::LayoutMatchPairs(width(), height());
    Place(m_question, l.question);
    Place(m_zoom, l.zoom);
    for (size_t i = 0; i < m_leftTexts.size(); ++i) {
        Place(m_leftTexts[i], l.leftTexts[i]);
        Place(m_leftPictures[i], l.leftPictures[i]);
        Place(m_rightTexts[i], l.rightTexts[i]);
        Place(m_rightPictures[i], l.rightPictures[i]);
    }
}

// ---- Multiple choice and true/false ----

CWndMultipleChoice::CWndMultipleChoice(CComponentBase &component, CComponentCanvas &canvas,
                                       const CComponentMenu *menu)
    : CQuestionWindow(component, canvas, menu)
{
    m_instruction = MakeEdit(QStringLiteral("Instruction"), true);
    m_stem = MakeEdit(QStringLiteral("Question"), true);
    for (size_t i = 0; i < m_options.size(); ++i) {
        m_checks[i] = new QCheckBox(this);
        m_checks[i]->setAccessibleName(QStringLiteral("Option %1 is correct").arg(i + 1));
        Inert(m_checks[i]);
        m_options[i] = MakeEdit(QStringLiteral("Option %1").arg(i + 1), true);
    }
    Layout();
}

void CWndMultipleChoice::Refresh()
{
    const auto &v = static_cast<CComponentMultipleChoice &>(Component()).GetValues();
    SetText(m_instruction, v.m_instruction);
    SetText(m_stem, v.m_stem);
    // These are stored for Layout, which runs after Refresh and sizes the fields from them.
    m_trueFalse = v.m_trueFalse != 0;
    SMultipleChoiceValues::Options options = v.m_options;
    // The number of options to show comes from CountOptions on a copy of the options.
    m_shown = L::CountOptions(options);
    for (size_t i = 0; i < m_options.size(); ++i) {
        SetText(m_options[i], options[i]);
        // Every check box takes its correct flag, including those of hidden options.
        m_checks[i]->setChecked(v.m_correct[i] != 0);
    }
}

void CWndMultipleChoice::Layout()
{
    const L::MultipleChoice l = L::LayoutMultipleChoice(width(), height(), m_shown, m_trueFalse);
    // Outside true/false style the instruction would lie under the stem: it is not shown there.
    m_instruction->setVisible(l.instructionShown);
    Place(m_instruction, l.instruction);
    Place(m_stem, l.stem);
    for (size_t i = 0; i < m_options.size(); ++i) {
        // For example, with l.shown at 3, options 1 to 3 are shown and placed, and options 4 and 5
        // are hidden and keep their old geometry.
        const bool shown = int(i) < l.shown;
        m_checks[i]->setVisible(shown);
        m_options[i]->setVisible(shown);
        if (shown) {
            Place(m_checks[i], l.checks[i]);
            Place(m_options[i], l.options[i]);
        }
    }
}

// ---- Slider ----

CWndLikert::CWndLikert(CComponentBase &component, CComponentCanvas &canvas,
                       const CComponentMenu *menu)
    : CQuestionWindow(component, canvas, menu)
{
    m_question = MakeEdit(QStringLiteral("Question"), true);
    m_horizontal = new QLabel(this);
    m_horizontal->setAccessibleName(QStringLiteral("Horizontal Slider"));
    m_horizontal->setPixmap(QPixmap::fromImage(CanvasComponentPainter::SliderPicture(true)));
    m_vertical = new QLabel(this);
    m_vertical->setAccessibleName(QStringLiteral("Vertical Slider"));
    m_vertical->setPixmap(QPixmap::fromImage(CanvasComponentPainter::SliderPicture(false)));
    Inert(m_horizontal);
    Inert(m_vertical);
    // The created size is kept: the fields are placed once here, Layout does nothing, and the
    // labels in paintEvent are measured against this same size.
    m_createdWidth = width();
    m_createdHeight = height();
    const L::Likert l = L::LayoutLikert(m_createdWidth, m_createdHeight);
    Place(m_question, l.question);
    Place(m_horizontal, l.horizontal);
    Place(m_vertical, l.vertical);
    // Only the horizontal slider starts shown, matching m_horizontalShown's initial true.
    m_vertical->hide();
}

void CWndLikert::SetOrientation(bool horizontal)
{
    // The flag tells paintEvent where to draw the end labels.
    m_horizontalShown = horizontal;
    m_horizontal->setVisible(horizontal);
    m_vertical->setVisible(!horizontal);
    update();
}

void CWndLikert::Refresh()
{
    const auto &v = static_cast<CComponentLikert &>(Component()).GetValues();
    SetText(m_question, v.m_questionText);
    // The end labels are not fields; they are kept for paintEvent to draw.
    m_startLabel = v.m_startLabel;
    m_endLabel = v.m_endLabel;
    SetOrientation(v.m_horizontal != 0);
}

void CWndLikert::paintEvent(QPaintEvent *event)
{
    CQuestionWindow::paintEvent(event);
    // Outside live mode the base class has already painted the screen picture, so no labels are
    // added.
    if (!IsLive() && !FieldsAlwaysShown())
        return;
    QPainter painter(this);
    painter.setPen(Qt::black);
    // The label rectangles depend on the orientation and on each label's character count, not on
    // the window's current size.
    const L::LikertLabels labels = L::LikertLabelRects(m_createdWidth, m_createdHeight, m_horizontalShown,
                                                       int(m_startLabel.size()), int(m_endLabel.size()));
    painter.drawText(labels.start.ToQRect(), Qt::AlignLeft | Qt::AlignTop, m_startLabel);
    painter.drawText(labels.end.ToQRect(), Qt::AlignLeft | Qt::AlignTop, m_endLabel);
}

// ---- Part identification ----

CWndPartIdentification::CWndPartIdentification(CComponentBase &component, CComponentCanvas &canvas,
                                               const CComponentMenu *menu)
    : CQuestionWindow(component, canvas, menu)
{
    m_question = MakeEdit(QStringLiteral("Question"), true);
    m_picture = new CPartIdentificationWnd(this);
    // A change of parts in the picture window is written back to the component.
    connect(m_picture, &CPartIdentificationWnd::partsChanged, this, [this] { StoreTargets(); });
    Layout();
}

void CWndPartIdentification::Refresh()
{
    auto &question = static_cast<CComponentPartIdentification &>(Component());
    const auto &v = question.GetValues();
    // SetPartRect calls below may report a change of parts. While this flag is set, StoreTargets
    // ignores them, so values being pushed in are not written back to the component.
    m_refreshing = true;
    // Only the question follows the course's writing direction.
    setLayoutDirection(Qt::LeftToRight);
    m_question->setLayoutDirection(RightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    SetText(m_question, v.m_questionText);
    m_picture->SetScalingAllowed(v.m_reduceToFit != 0);
    const QSize natural(question.GetPictureWidth(), question.GetPictureHeight());
    // The picture is handed over only when the file or the natural size differs from what was last
    // shown. An invalid picture leaves the previous one in place.
    if (question.GetPicture().IsValid() && (v.m_imageFile != m_shownFile || natural != m_shownSize)) {
        // A reduced copy stands for its picture at the natural size: it is laid out at that size.
        QImage picture = toQImage(question.GetPicture());
        // For example, a 200 x 150 copy whose natural size is 400 x 300 is stretched to 400 x 300,
        // ignoring the aspect ratio.
        if (natural.isValid() && picture.size() != natural)
            picture = picture.scaled(natural, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_picture->SetBitmap(picture);
        m_shownFile = v.m_imageFile;
        m_shownSize = natural;
    }
    // Every one of the kMaxParts rectangles is pushed, including those beyond the target count.
    m_picture->SetPartCount(v.m_targetCount);
    for (int i = 0; i < CPartIdentificationWnd::kMaxParts; ++i)
        m_picture->SetPartRect(i, v.m_targets[size_t(i)]);
    m_refreshing = false;
}

void CWndPartIdentification::StoreTargets()
{
    if (m_refreshing)
        return;
    auto &question = static_cast<CComponentPartIdentification &>(Component());
    // At most kMaxParts targets are read, even if the question reports more.
    const int count = std::min(question.GetTargetCount(), int(CPartIdentificationWnd::kMaxParts));
    // Read them all first: each one stored shows the question's targets again.
    std::array<CRect, CPartIdentificationWnd::kMaxParts> parts{};
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        parts[size_t(i)] = m_picture->GetPartRect(i);
        changed = changed || parts[size_t(i)] != question.GetTargetRect(i);
    }
    // When nothing moved, the screen and the document are not marked modified.
    if (!changed)
        return;
    for (int i = 0; i < count; ++i) {
        const CRect &r = parts[size_t(i)];
        question.SetTargetRect(r.left, r.top, r.right, r.bottom, i);
    }
    // The current screen and the document are both flagged as changed, each only if it exists.
    if (CCorvPage *screen = Canvas().GetCurrentScreen())
        screen->SetModified(1);
    if (CCorvessaDoc *doc = Canvas().GetDocument())
        doc->SetModifiedFlag(true);
}

void CWndPartIdentification::Layout()
{
    const L::PartIdentification l = L::LayoutPartIdentification(width(), height());
    Place(m_question, l.question);
    // The picture window is only moved; its size is left to it.
    m_picture->move(l.picture.left, l.picture.top);
}

void CWndPartIdentification::mousePressEvent(QMouseEvent *event)
{
    // The picture window takes its own clicks; a left click beside it is nobody's.
    if (event->button() == Qt::LeftButton) {
        // The left click is swallowed so that it does not reach the base handler's selection
        // handling; other buttons still go on to the base class.
        event->accept();
        return;
    }
    CQuestionWindow::mousePressEvent(event);
}
