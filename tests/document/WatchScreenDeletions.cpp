#include "support/ScreenDeletionWatch.h"

// Every test here fails when a screen leaves a document without the views being told first.
[[maybe_unused]] static ::testing::Environment *const kScreenDeletionWatch =
    ::testing::AddGlobalTestEnvironment(new ScreenDeletionWatch);
