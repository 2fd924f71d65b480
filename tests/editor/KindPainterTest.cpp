#include "editor/CanvasComponentPainter.h"
#include "model/ComponentType.h"

#include <gtest/gtest.h>

#include <set>

namespace P = CanvasComponentPainter;

// Guards against a kind without its painter row, or a row at another kind's code: that kind's pictures
// would be painted by another kind's painter, or not at all.
TEST(KindPainter, EveryTypeCodeHasItsRowInCodeOrder)
{
    const auto rows = P::Painters();
    ASSERT_EQ(int(rows.size()), kComponentTypeCount);
    for (int type = 0; type < kComponentTypeCount; ++type)
        EXPECT_EQ(rows[size_t(type)].type, type);
    for (int type : {-1, kComponentTypeCount}) {
        EXPECT_FALSE(P::IsDrawnKind(type));
        EXPECT_FALSE(P::PaintsOffThread(type));
    }
}

// Guards the screens' pictures: buttons, links, media and remediation are in none, and only the kinds whose
// painting touches nothing but the component itself are painted beside the window thread.
TEST(KindPainter, PicturesLeaveOutTheKindsWithoutOneAndPaintOffThreadOnlyTheSafeOnes)
{
    std::set<int> drawn;
    std::set<int> offThread;
    for (int type = 0; type < kComponentTypeCount; ++type) {
        if (P::IsDrawnKind(type))
            drawn.insert(type);
        if (P::PaintsOffThread(type))
            offThread.insert(type);
    }
    EXPECT_EQ(drawn.size(), 21u);
    for (int type : {ct_button, ct_link, ct_media, ct_remediation})
        EXPECT_FALSE(drawn.count(type)) << type;
    EXPECT_EQ(offThread, (std::set<int>{ct_textbox, ct_table, ct_image, ct_rectangle, ct_ellipse, ct_line, ct_button,
                                        ct_link, ct_media, ct_remediation}));
}
