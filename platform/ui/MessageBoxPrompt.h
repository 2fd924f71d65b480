#pragma once

#include "platform/Prompt.h"
#include "platform/SteadyClock.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// Message boxes for the author: the system's own text, the kind's icon and buttons, over the main window.
class CMessageBoxPrompt : public CPrompt
{
public:
    // How long after a question whose Yes loses the author's work (yesNoKeep) shows, the keys typed are taken
    // as typed before it was seen: they answer nothing.
    static constexpr int kSettleMs = 750;
    // Milliseconds on a clock that never goes back, read when such a question shows and when a key reaches
    // it; the system's steady clock unless one is given.
    using Clock = SteadyClock;

    explicit CMessageBoxPrompt(Clock clock = {});

    Answer Ask(Kind kind, const QString &text, const QString &caption) override;

    // The window the boxes belong to; the active window when none is set.
    void SetParentWindow(QWidget *parent) { m_parent = parent; }

private:
    Clock m_clock;
    QPointer<QWidget> m_parent;
};
