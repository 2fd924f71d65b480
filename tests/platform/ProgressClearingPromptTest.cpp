#include "platform/CorvContext.h"
#include "platform/ProgressClearingPrompt.h"
#include "platform/RecordingProgress.h"
#include "platform/RecordingPrompt.h"

#include <gtest/gtest.h>

// Guards a message told while a progress window stands: every kind of message box comes up with the window
// gone, the answer is the wrapped prompt's, and the author's request to stop is kept for the work to see; the
// work's next update brings the window back.
TEST(ProgressClearingPrompt, EveryMessageComesUpWithNoProgressWindowBehindIt)
{
    CRecordingPrompt recording;
    CRecordingProgress progress;
    CCorvContext context;
    CProgressClearingPrompt prompt(recording, context);
    context.prompt = &prompt;
    // The window may be made after the prompt: each message finds the progress of the moment.
    context.progress = &progress;
    QList<bool> shownAtMessage;
    recording.WatchShown([&](const CRecordingPrompt::Entry &) { shownAtMessage << progress.shown; });
    recording.Script({CPrompt::yes, CPrompt::cancel});

    const CProgress::Scope command(progress);
    progress.SetText(QStringLiteral("Saving screen: One"));
    progress.Cancel();
    context.Prompt().Warning(QStringLiteral("A picture could not be copied."));
    EXPECT_TRUE(progress.IsCancelled()) << "the request to stop is forgotten";
    progress.StepIt();
    EXPECT_TRUE(context.Prompt().YesNo(QStringLiteral("Empty the folder?")));
    progress.SetPos(3);
    EXPECT_EQ(context.Prompt().YesNoCancel(QStringLiteral("Save changes?")), CPrompt::cancel);
    context.Prompt().Information(QStringLiteral("Publish has completed."));
    EXPECT_EQ(shownAtMessage, QList<bool>(4, false));
    EXPECT_EQ(recording.Texts(), (QStringList{"A picture could not be copied.", "Empty the folder?", "Save changes?",
                                              "Publish has completed."}));
    progress.SetText(QStringLiteral("Writing the outline"));
    EXPECT_TRUE(progress.shown) << "the next update shows the window again";

    // Without a progress of its own the context's silent one is there: messages still go through.
    CCorvContext bare;
    CProgressClearingPrompt alone(recording, bare);
    alone.Error(QStringLiteral("Cannot save."));
    EXPECT_EQ(recording.Texts().last(), "Cannot save.");
}
