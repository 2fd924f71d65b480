/*
 * Provides the shared base of the editing dialogs: factory helpers for labelled boxes, lettered
 * option rows, feedback boxes and OK/Cancel, number reading with warnings, and message and
 * file-picker services that callers can replace. exec applies the layout direction and calls the
 * subclass's ShowValues before the modal loop. A failed check or a bad number goes through Prompt
 * and moves the focus to the box concerned; Passed finds that box in the map filled by
 * SetFocusControl. Feedback boxes install this dialog as their event filter so that their
 * background follows the focus.
 */
#include "dialogs/ui/ValueDialog.h"

#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxPrompt.h"
#include "dialogs/FileFilter.h"
#include "platform/StringTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Trims the label and drops one trailing colon, so "  Title: " becomes "Title".
QString AccessibleFromLabel(QString label)
{
    label = label.trimmed();
    if (label.endsWith(QLatin1Char(':')))
        label.chop(1);
    return label;
}

} // namespace

CValueDialog::CValueDialog(QWidget *parent) : QDialog(parent) {}

CValueDialog::~CValueDialog() = default;

int CValueDialog::exec()
{
    // Both steps run on every exec, so values changed between runs are shown afresh.
    ApplyLayoutDirection();
    ShowValues();
    return QDialog::exec();
}

void CValueDialog::ApplyLayoutDirection()
{
    setLayoutDirection(rtlLayout ? Qt::RightToLeft : Qt::LeftToRight);
}

CPrompt &CValueDialog::Prompt()
{
    if (prompt)
        return *prompt;
    // Created on first use only when no prompt is set, owned by the dialog through the unique_ptr,
    // and parented to this dialog.
    if (!m_messageBoxes) {
        m_messageBoxes = std::make_unique<CMessageBoxPrompt>();
        m_messageBoxes->SetParentWindow(this);
    }
    return *m_messageBoxes;
}

CFileDialogs &CValueDialog::Files() { return fileDialogs ? *fileDialogs : CFileDialogs::Native(); }

QColor CValueDialog::FeedbackColour(bool focused)
{
    // Unfocused boxes take the application palette's Button colour.
    return focused ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button);
}

bool CValueDialog::Passed(const CDialogCheck &check)
{
    if (check.Passed())
        return true;
    Prompt().Warning(check.message);
    // QHash::value returns a null pointer for a control number never registered, so the focus then
    // stays where it is.
    if (QWidget *box = m_focusControls.value(check.focus))
        box->setFocus(Qt::OtherFocusReason);
    return false;
}

namespace {

template <class Parse, class Value>
bool ReadNumber(CValueDialog &dialog, QLineEdit *box, Value &out, Parse parse, const QString &message)
{
    // Parses into a local, so out is left unchanged when the text is not a number.
    Value value{};
    if (parse(box->text(), value)) {
        out = value;
        return true;
    }
    dialog.Prompt().Warning(message);
    box->setFocus(Qt::OtherFocusReason);
    // Selecting the text means the next keystroke replaces the bad entry.
    box->selectAll();
    return false;
}

} // namespace

bool CValueDialog::ReadInt(QLineEdit *box, int &out)
{
    return ReadNumber(*this, box, out, DialogNumbers::ParseInt, DialogNumbers::kIntegerMessage);
}

bool CValueDialog::ReadUnsigned(QLineEdit *box, int &out)
{
    return ReadNumber(*this, box, out, DialogNumbers::ParseUnsigned, DialogNumbers::kUnsignedMessage);
}

bool CValueDialog::ReadDouble(QLineEdit *box, double &out)
{
    return ReadNumber(*this, box, out, DialogNumbers::ParseDouble, DialogNumbers::kNumberMessage);
}

QPlainTextEdit *CValueDialog::MultiLine(const QString &objectName, const QString &label, int lines)
{
    auto *box = new QPlainTextEdit(this);
    box->setObjectName(objectName);
    box->setAccessibleName(AccessibleFromLabel(label));
    // Tab moves the focus instead of inserting a tab character.
    box->setTabChangesFocus(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Height is line spacing times lines plus 12; for example, a spacing of 16 with 3 lines gives
    // 60 pixels.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 12);
    return box;
}

QLineEdit *CValueDialog::SingleLine(const QString &objectName, const QString &label)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(objectName);
    box->setAccessibleName(AccessibleFromLabel(label));
    return box;
}

QLabel *CValueDialog::Label(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, this);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

namespace {

// Index 0 gives 'A', 1 gives 'B', and so on.
QChar OptionLetter(qsizetype index) { return QLatin1Char(char('A' + index)); }

QString OptionLabel(qsizetype index) { return QStringLiteral("Option %1:").arg(OptionLetter(index)); }

} // namespace

QLineEdit *CValueDialog::OptionLine(int index)
{
    return SingleLine(QStringLiteral("Option%1").arg(OptionLetter(index)), OptionLabel(index));
}

QGridLayout *CValueDialog::OptionRows(const QList<QLineEdit *> &boxes, const QList<QAbstractButton *> &marks)
{
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Correct"), this), 0, 2, Qt::AlignHCenter);
    // Builds as many rows as the shorter of the two lists; the rows start at 1 because row 0 holds
    // the heading.
    for (qsizetype i = 0; i < boxes.size() && i < marks.size(); ++i) {
        const int row = int(i) + 1;
        marks[i]->setObjectName(QStringLiteral("Correct%1").arg(OptionLetter(i)));
        marks[i]->setAccessibleName(QStringLiteral("Option %1 correct").arg(OptionLetter(i)));
        grid->addWidget(Label(OptionLabel(i), boxes[i]), row, 0);
        grid->addWidget(boxes[i], row, 1);
        grid->addWidget(marks[i], row, 2, Qt::AlignHCenter);
    }
    return grid;
}

QPlainTextEdit *CValueDialog::FeedbackBox(const QString &objectName, const QString &label)
{
    QPlainTextEdit *box = MultiLine(objectName, label, 2);
    // autoFillBackground together with the Base colour lets the palette change repaint the box; it
    // starts in the unfocused colour.
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, FeedbackColour(false));
    box->setPalette(palette);
    box->installEventFilter(this);
    return box;
}

bool CValueDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts to any watched QPlainTextEdit and returns the base result, so the focus event itself
    // is never consumed.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        if (auto *box = qobject_cast<QPlainTextEdit *>(watched)) {
            QPalette palette = box->palette();
            palette.setColor(QPalette::Base, FeedbackColour(event->type() == QEvent::FocusIn));
            box->setPalette(palette);
            // The text is painted in the viewport, so that is what must repaint for the new colour
            // to show.
            box->viewport()->update();
        }
    }
    return QDialog::eventFilter(watched, event);
}

QDialogButtonBox *CValueDialog::OkCancel()
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

void CValueDialog::AddFeedbackBoxes(QBoxLayout *layout, QPlainTextEdit *&correct, QPlainTextEdit *&wrong,
                                    bool sideBySide)
{
    const QString correctLabel = QStringLiteral("Correct answer feedback");
    const QString wrongLabel = QStringLiteral("Wrong answer feedback");
    correct = FeedbackBox(QStringLiteral("CorrectFeedback"), correctLabel);
    wrong = FeedbackBox(QStringLiteral("WrongFeedback"), wrongLabel);
    auto *grid = new QGridLayout;
    grid->addWidget(Label(correctLabel, correct), 0, 0);
    grid->addWidget(correct, 1, 0);
    // Side by side puts the wrong-answer pair in column 1, rows 0 and 1; otherwise it goes below,
    // in rows 2 and 3 of column 0.
    grid->addWidget(Label(wrongLabel, wrong), sideBySide ? 0 : 2, sideBySide ? 1 : 0);
    grid->addWidget(wrong, sideBySide ? 1 : 3, sideBySide ? 1 : 0);
    layout->addLayout(grid);
}

QString CValueDialog::BrowseFile(const QString &current, int filterId)
{
    const QString file = current.trimmed();
    // An empty current file gives no start folder; otherwise the picker starts in the folder of
    // the current file, so "C:/a/b.png" starts in "C:/a".
    return Files().GetOpenFileName(this, QStringLiteral("Open"), file.isEmpty() ? QString() : QFileInfo(file).path(),
                                   DialogFileFilter::ToPickerFilter(CStringTable::Load(filterId)));
}
