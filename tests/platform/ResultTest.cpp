#include "platform/Result.h"

#include "platform/Notices.h"
#include "platform/RecordingPrompt.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

CResult<int> Parse(const QString &text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        return CFailure(QStringLiteral("\"%1\" is not a number.").arg(text));
    return v;
}

CStatus Check(bool good)
{
    if (!good)
        return CFailure(QString());
    return {};
}

} // namespace

// Guards against a failure that reads as success, or a success that carries a stale message.
TEST(Result, CarriesEitherAValueOrTheReason)
{
    const CResult<int> good = Parse(QStringLiteral("42"));
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, 42);
    EXPECT_TRUE(good.Error().isEmpty());

    const CResult<int> bad = Parse(QStringLiteral("x"));
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.Error(), QStringLiteral("\"x\" is not a number."));
    EXPECT_EQ(bad.ValueOr(7), 7);
}

// Guards against a failure without any text, which would show the author an empty message box.
TEST(Result, FailureAlwaysHasText)
{
    EXPECT_TRUE(Check(true));
    const CStatus s = Check(false);
    ASSERT_FALSE(s);
    EXPECT_FALSE(s.Error().isEmpty());
}

// Guards against results that copy what they should move (a reader handing back a large document).
TEST(Result, HoldsMoveOnlyValues)
{
    CResult<std::unique_ptr<int>> r(std::make_unique<int>(5));
    ASSERT_TRUE(r);
    std::unique_ptr<int> p = std::move(r).Value();
    EXPECT_EQ(*p, 5);
}

// Guards the notices an operation gives back beside its result: the command shows every one, in the order
// the operation met them and each as a box of its own kind (a warning shown as information, or two
// notices swapped, would tell the author something other than what happened).
TEST(Result, NoticesAreShownInOrderAndOfTheirKind)
{
    CNotices notices;
    notices.Information(QStringLiteral("refused"));
    notices.Warning(QStringLiteral("read in part"));
    notices.Error(QStringLiteral("no profile"));
    notices.Warning(QStringLiteral("not copied"));

    CRecordingPrompt prompt;
    prompt.Tell(notices);
    const QList<CRecordingPrompt::Entry> &shown = prompt.Entries();
    ASSERT_EQ(shown.size(), 4);
    const std::pair<CPrompt::Kind, QString> expected[] = {{CPrompt::information, QStringLiteral("refused")},
                                                          {CPrompt::warning, QStringLiteral("read in part")},
                                                          {CPrompt::error, QStringLiteral("no profile")},
                                                          {CPrompt::warning, QStringLiteral("not copied")}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shown[i].kind, expected[i].first) << i;
        EXPECT_EQ(shown[i].text, expected[i].second) << i;
        EXPECT_TRUE(shown[i].caption.isEmpty()) << i;
    }
    EXPECT_EQ(notices.Texts(), QStringList({"refused", "read in part", "no profile", "not copied"}));

    prompt.Clear();
    prompt.Tell(CNotices());
    EXPECT_TRUE(prompt.Entries().isEmpty());
}
