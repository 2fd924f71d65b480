/*
 * Gives the prompt a standard-error sink for headless runs, and turns a list of notices into
 * message boxes through whatever Ask the prompt overrides.
 */
#include "platform/Prompt.h"

#include "platform/Notices.h"

#include <cstdio>

namespace {

class CStderrPrompt : public CPrompt
{
public:
    Answer Ask(Kind kind, const QString &text, const QString &caption) override
    {
        // An empty caption adds no prefix: caption "Save" with text "Disk full" prints "Save: Disk
        // full", while no caption prints "Disk full".
        const QByteArray line = (caption.isEmpty() ? QString() : caption + QStringLiteral(": ")).toUtf8() + text.toUtf8();
        std::fprintf(stderr, "%s\n", line.constData());
        switch (kind) {
        case yesNo:
        case yesNoWarning:
        case yesNoKeep: return no;
        case yesNoCancel:
        case okCancel: return cancel;
        // Information, warning and error fall to default and answer ok; every question kind gets
        // no or cancel.
        default: return ok;
        }
    }
};

} // namespace

CPrompt &CPrompt::Plain()
{
    static CStderrPrompt plain;
    return plain;
}

void CPrompt::Tell(const CNotices &notices)
{
    // A notice's kind picks by position: 0 information, 1 warning, 2 error; the answers are
    // dropped.
    static constexpr Kind kKinds[] = {information, warning, error};
    for (const CNotice &notice : notices.Items())
        Ask(kKinds[notice.kind], notice.text, QString());
}
