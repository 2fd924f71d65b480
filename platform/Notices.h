#pragma once

#include <QList>
#include <QStringList>
#include <QString>

#include <functional>

// What an operation that went ahead has to tell the author beside its result: a project read only in part,
// media that could not be copied, a component a screen refused. Headless code adds them in the order it
// meets them; the command or window that ran the operation shows them, in that order and of their kind,
// before it shows any failure of the operation itself (CPrompt::Tell).
struct CNotice
{
    enum Kind { information, warning, error };
    Kind kind = information;
    QString text;
};

class CNotices
{
public:
    void Information(const QString &text) { m_items.append({CNotice::information, text}); }
    void Warning(const QString &text) { m_items.append({CNotice::warning, text}); }
    void Error(const QString &text) { m_items.append({CNotice::error, text}); }

    const QList<CNotice> &Items() const { return m_items; }
    bool IsEmpty() const { return m_items.isEmpty(); }
    // The texts in order, whatever their kind.
    QStringList Texts() const
    {
        QStringList texts;
        for (const CNotice &notice : m_items)
            texts.append(notice.text);
        return texts;
    }

private:
    QList<CNotice> m_items;
};

// A yes/no question put to the author part-way through an operation, given by the command that runs it;
// none (or a "no") means the operation takes its safe course.
using CAskYesNo = std::function<bool(const QString &question)>;
