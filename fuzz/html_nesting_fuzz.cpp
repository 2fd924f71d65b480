// The bound of an HTML text box's markup on untrusted text: what it shows must be within its limits (depth,
// tables, the layout's cost), bounding it again must change nothing and leave nothing out, and markup within the
// limits must come out as a bound that leaves nothing out writes it. The first three bytes pick small limits,
// so that every input meets them; the rest is the HTML, read as UTF-8 (NUL bytes and all).
#include "platform/richtext/HtmlNesting.h"

#include <QByteArray>
#include <QString>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QByteArray Shown(const QString &html) { return html.toUtf8().toPercentEncoding(" <>/=\"'!-"); }

void Check(bool condition, const char *what, const QString &html, const QString &once, const QString &twice = {})
{
    if (condition)
        return;
    std::fprintf(stderr, "%s\nin:    %s\nonce:  %s\ntwice: %s\n", what, Shown(html).constData(),
                 Shown(once).constData(), Shown(twice).constData());
    std::abort();
}

bool Within(const HtmlNesting::Size &size, const HtmlNesting::Limits &limits)
{
    return size.depth <= limits.depth && size.tables <= limits.tables && size.cost <= limits.cost;
}

} // namespace

// A thread's start reads its own attributes (pthread_getattr_np), which the C library fills with memory of its
// own; when libFuzzer's memory-watching thread starts while a first input runs, the leak check can meet that
// memory before the new thread's stack is known, and reports it as lost.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:__pthread_attr_extension\nleak:pthread_attr_setaffinity_np\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const HtmlNesting::Limits limits{1 + data[0] % 12, 1 + data[1] % 4, 20.0 * data[2]};
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));

    const HtmlNesting::Bounded once = HtmlNesting::Bound(html, limits);
    const HtmlNesting::Size shown = HtmlNesting::Measure(once.html);
    Check(Within(shown, limits), "what is shown exceeds the limits", html, once.html);
    const HtmlNesting::Bounded twice = HtmlNesting::Bound(once.html, limits);
    Check(twice.html == once.html, "bounding again changes it", html, once.html, twice.html);
    Check(!twice.flattened, "bounding again leaves something out", html, once.html, twice.html);

    const HtmlNesting::Limits none = HtmlNesting::Limits::Unbounded();
    const HtmlNesting::Bounded whole = HtmlNesting::Bound(html, none);
    Check(!whole.flattened, "no limits yet something left out", html, whole.html);
    const bool within = Within(HtmlNesting::Measure(html), limits);
    Check(within == !once.flattened, "left out within the limits, or kept beyond them", html, once.html);
    if (within)
        Check(once.html == whole.html, "markup within the limits changed", html, once.html, whole.html);
    return 0;
}
