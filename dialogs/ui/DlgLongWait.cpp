#include "dialogs/ui/DlgLongWait.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

CDlgLongWait::CDlgLongWait() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("DlgLongWait"));
    setAccessibleName(QStringLiteral("Please wait"));
    auto *layout = new QVBoxLayout(this);
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setFrameStyle(QFrame::Box | QFrame::Plain);
    layout->addWidget(m_text);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("LongWaitCancel"));
    m_cancel->setAccessibleName(QStringLiteral("Cancel"));
    // Only a click on Cancel, or Escape, stops the helper: an Enter or a space meant for the window before
    // never reaches the button.
    m_cancel->setAutoDefault(false);
    m_cancel->setDefault(false);
    m_cancel->setFocusPolicy(Qt::NoFocus);
    m_cancel->hide();
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    setFixedSize(330, 85);
}

void CDlgLongWait::reject()
{
    // Escape stops the helper as Cancel does; the box goes when the helper has ended.
    if (!m_cancel->isHidden())
        m_cancel->click();
    else
        QDialog::reject();
}

void CDlgLongWait::SetMessage(const QString &text)
{
    m_message = text;
    if (isVisible())
        Refresh();
}

void CDlgLongWait::CreateModeless()
{
    m_text->setText(m_message);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    repaint();
}

void CDlgLongWait::Refresh()
{
    m_text->setText(m_message);
    m_text->repaint();
}

namespace {

// The box waits for the helper with the author: it shows once the helper runs, and its Cancel stops it.
class BoxWait : public CProcessWait
{
public:
    explicit BoxWait(CDlgLongWait &box) : m_box(box) {}
    void Begin(const std::function<void()> &stop) override
    {
        m_cancel = QObject::connect(m_box.CancelButton(), &QPushButton::clicked, &m_box, stop);
        m_box.CreateModeless();
    }
    void End() override
    {
        QObject::disconnect(m_cancel);
        m_box.hide();
    }

private:
    CDlgLongWait &m_box;
    QMetaObject::Connection m_cancel;
};

} // namespace

CProcessResult CDlgLongWait::RunWhileWaiting(const QString &message, const QString &program, const QStringList &arguments)
{
    CDlgLongWait box;
    box.setFixedSize(360, 130);
    box.setWindowModality(Qt::ApplicationModal);
    box.SetMessage(message);
    box.m_cancel->show();
    // The same runner as without a window: the helper's group, its time limit and its own temporary folder.
    BoxWait wait(box);
    return CProcessRunner::RunHelper(program, arguments, &wait);
}
