#pragma once

#include "model/CorvPage.h"

#include <gtest/gtest.h>

// Fails the running test when a screen that a document holds is deleted before the document told its views
// (CDocumentObserver::AboutToDeleteScreens): a view that shows it would draw it after it is gone. A test
// program registers it once, for all its tests (WatchScreenDeletions.cpp beside them).
class ScreenDeletionWatch : public ::testing::Environment
{
public:
    void SetUp() override { CCorvPage::SetDeletionWatch(&Heard); }
    void TearDown() override { CCorvPage::SetDeletionWatch(nullptr); }

    static void Heard(const CCorvPage &screen)
    {
        ADD_FAILURE() << "screen " << screen.GetLabel().toStdString() << " \"" << screen.GetTitle().toStdString()
                      << "\" was deleted before the views were told";
    }
};
