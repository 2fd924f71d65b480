#include "editor/ui/ComponentWindowFactory.h"
#include "model/ComponentKind.h"

#include <gtest/gtest.h>

namespace F = CComponentWindowFactory;

// Guards against a kind without its window row, or a row at another kind's code: the kind's component would
// get another kind's window and menu on the canvas, or none.
TEST(KindWindow, EveryTypeCodeHasItsRowInCodeOrder)
{
    const auto rows = F::Windows();
    ASSERT_EQ(int(rows.size()), kComponentTypeCount);
    for (int type = 0; type < kComponentTypeCount; ++type) {
        const F::KindWindow &row = rows[size_t(type)];
        EXPECT_EQ(row.type, type);
        // The canvas's hit test and the window factory agree on which kinds have a window.
        EXPECT_EQ(row.make != nullptr, CComponentKind::Is(type, CComponentKind::kCanvasWindow)) << type;
        // A topic button's window keeps its clicks: its menu is how it gets selected.
        if (CComponentKind::Is(type, CComponentKind::kTopicButton)) {
            ASSERT_NE(row.menu, nullptr) << type;
            EXPECT_TRUE(row.menu->selectsFirst) << type;
        }
    }
}
