#include "model/ComponentKind.h"
#include "publish/PublishedKind.h"

#include <gtest/gtest.h>

#include <set>

// Guards against a kind without its publisher's row, or a row at another kind's code: the kind's
// components would be published with another kind's writers, or left out of the course.
TEST(PublishedKind, EveryTypeCodeHasItsRowInCodeOrder)
{
    const auto kinds = CPublishedKind::All();
    ASSERT_EQ(int(kinds.size()), kComponentTypeCount);
    for (int type = 0; type < kComponentTypeCount; ++type)
        EXPECT_EQ(kinds[size_t(type)].type, type);
    for (int type : {-1, kComponentTypeCount}) {
        EXPECT_EQ(CPublishedKind::Of(type).contents, nullptr);
        EXPECT_FALSE(CPublishedKind::Of(type).standsAlone);
    }
}

// Guards the rows against a slip in one of them: every question panel is written and answered through its
// panel writer, each screen file's threading follows the kinds that only read the course, and the
// preview copies each kind with media at a place of its own.
TEST(PublishedKind, RowsAgreeWithTheKindsTheyDescribe)
{
    std::set<int> standsAlone;
    std::set<int> previewOrders;
    for (const CPublishedKind &kind : CPublishedKind::All()) {
        const bool panel = CComponentKind::Is(kind.type, CComponentKind::kQuestionPanel);
        EXPECT_EQ(kind.panel != nullptr, panel) << kind.type;
        if (panel) {
            EXPECT_NE(kind.contents, nullptr) << kind.type;
            EXPECT_NE(kind.feedback, nullptr) << kind.type;
        }
        if (kind.standsAlone)
            standsAlone.insert(kind.type);
        EXPECT_EQ(kind.previewCopy != nullptr, kind.previewOrder > 0) << kind.type;
        if (kind.previewOrder > 0) {
            EXPECT_TRUE(previewOrders.insert(kind.previewOrder).second) << "two kinds at place " << kind.previewOrder;
        }
    }
    EXPECT_EQ(standsAlone, (std::set<int>{ct_textbox, ct_table, ct_image, ct_button, ct_rectangle, ct_line, ct_ellipse,
                                          ct_small_topic, ct_large_topic, ct_link, ct_youtube}));
    EXPECT_EQ(previewOrders.size(), 8u);
}
