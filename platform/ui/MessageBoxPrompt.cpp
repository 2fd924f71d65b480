#include "platform/ui/MessageBoxPrompt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Keeps a question whose Yes loses the author's work from being answered by keys meant for the text: the
// author types on while it opens, and a space, Enter or "y" would answer it unseen. Until it has been shown
// for a moment no key reaches it; after that a letter alone does not press a button by its mnemonic (Alt
// with the letter does), and Enter and Escape answer No.
class CTypeAheadGuard : public QObject
{
public:
    CTypeAheadGuard(QMessageBox &box, const CMessageBoxPrompt::Clock &clock) : m_box(box), m_clock(clock)
    {
        qApp->installEventFilter(this);
    }
    ~CTypeAheadGuard() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_box && event->type() == QEvent::Show && !m_shownAt)
            m_shownAt = m_clock();
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride &&
            type != QEvent::InputMethod)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || (widget != &m_box && !m_box.isAncestorOf(widget)))
            return false;
        if (!m_shownAt || m_clock() - *m_shownAt < CMessageBoxPrompt::kSettleMs || type == QEvent::InputMethod) {
            // A shortcut accepted here goes no further: not to the buttons' mnemonics either.
            event->accept();
            return true;
        }
        if (type == QEvent::ShortcutOverride)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat())
            return true;
        const Qt::KeyboardModifiers chosen = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
        const QString text = key->text();
        // A letter or digit alone would press the button it names.
        return !(key->modifiers() & chosen) && !text.isEmpty() && text.at(0).isLetterOrNumber();
    }

private:
    QMessageBox &m_box;
    const CMessageBoxPrompt::Clock &m_clock;
    std::optional<qint64> m_shownAt;
};

// The part of a text that a box on the screen can show: the whole text when it fits in half the screen's
// height, else its first lines and "…". A box grows with its text, and a long list (every screen or file
// of a large course) would take its buttons past the bottom of the screen. Lines are measured wrapped at
// the narrowest width a box wraps them at, so the part shown is never taller than measured.
QString PartShown(const QString &text, const QFontMetrics &metrics, const QRect &screen)
{
    const int width = std::max(200, std::min(screen.width() / 2, 500));
    const int budget = screen.height() / 2;
    const auto height = [&](const QString &part) {
        return metrics.boundingRect(QRect(0, 0, width, 1 << 24), Qt::TextWordWrap, part).height();
    };
    if (height(text) <= budget)
        return text;
    const QString more = QStringLiteral("\u2026");
    const int room = budget - metrics.lineSpacing();
    QString shown;
    for (const QString &line : text.split(u'\n')) {
        const QString longer = shown.isNull() ? line : shown + u'\n' + line;
        if (height(longer) > room) {
            // A single paragraph taller than the room is cut within it.
            if (shown.isEmpty()) {
                qsizetype fits = 0;
                for (qsizetype step = line.size(); step > 0; step /= 2)
                    while (fits + step <= line.size() && height(line.left(fits + step)) <= room)
                        fits += step;
                shown = line.left(fits);
            }
            break;
        }
        shown = longer;
    }
    return shown + u'\n' + more;
}

} // namespace

CMessageBoxPrompt::CMessageBoxPrompt(Clock clock) : m_clock(clock ? std::move(clock) : Clock(&SteadyMs)) {}

CPrompt::Answer CMessageBoxPrompt::Ask(Kind kind, const QString &text, const QString &caption)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (kind) {
    case information: break;
    case warning: icon = QMessageBox::Warning; break;
    case error: icon = QMessageBox::Critical; break;
    case yesNo: icon = QMessageBox::Question; buttons = QMessageBox::Yes | QMessageBox::No; break;
    case yesNoWarning:
    case yesNoKeep: icon = QMessageBox::Warning; buttons = QMessageBox::Yes | QMessageBox::No; break;
    case yesNoCancel:
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case okCancel: icon = QMessageBox::Question; buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    }
    QWidget *parent = m_parent ? m_parent.data() : QApplication::activeWindow();
    QMessageBox box(icon, caption.isEmpty() ? QStringLiteral("Corvessa") : caption, text, buttons, parent);
    // A text too long for the screen shows its start; the whole of it is under Show Details, scrolled.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QString shown = PartShown(text, box.fontMetrics(), screen->availableGeometry());
        if (shown != text) {
            box.setText(shown);
            box.setDetailedText(text);
        }
    }
    std::unique_ptr<CTypeAheadGuard> guard;
    if (kind == yesNoKeep) {
        // What the author may press without thinking keeps the work.
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        guard = std::make_unique<CTypeAheadGuard>(box, m_clock);
    }
    // A box shown while long work holds the wait cursor (a publish, a save) is answered with the arrow.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    switch (answer) {
    case QMessageBox::Yes: return yes;
    case QMessageBox::No: return no;
    case QMessageBox::Cancel: return cancel;
    default: return ok;
    }
}
