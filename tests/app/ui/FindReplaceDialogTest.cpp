/*
 * Drives the search-and-replace dialog with real key and mouse events against a document holding
 * one screen with one text box. It then checks the text box's rich text, the prompt's recorded
 * messages and the document's modified flag. OneScreenWindow is the dialog's host: it reports one
 * screen and takes whatever screen it is asked to show.
 */
#include "dialogs/ui/DlgSearchAndReplace.h"

#include "document/CorvessaDoc.h"
#include "model/ComponentTextbox.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/CorvContext.h"
#include "platform/RecordingPrompt.h"
#include "platform/richtext/RichText.h"
#include "WidgetDriving.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// ShowScreen only replaces the pointer that CurrentScreen returns, so any screen the dialog shows
// becomes the current one.
class OneScreenWindow : public CFindReplaceHost
{
public:
    CCorvPage *screen = nullptr;
    CCorvPage *CurrentScreen() const override { return screen; }
    void ShowScreen(CCorvPage *s) override { screen = s; }
};

} // namespace

// Guards the Find dialog as an author uses it: the search buttons wait for something to find; Find selects
// the word, Replace changes it, Replace All changes the rest and says how many; the project is modified.
TEST(FindReplaceDialog, TypeFindReplaceAll)
{
    CCorvessaDoc doc(CCorvContext::Empty(), [] { return int64_t(0); });
    CCorvPage *screen = doc.AddScreen(std::make_unique<CCorvPage>(1, "One", "", "", 0, "1", pt_document, -1));
    auto box = std::make_unique<CComponentTextbox>();
    // The reference stays valid after the box is moved into the screen, because only the owning
    // pointer moves, so the test can read what the dialog changes.
    CRichText &text = box->GetRichText();
    text.ReplaceAll("red fox, red hen, red sky");
    ASSERT_TRUE(screen->AddComponent(std::move(box)).Ok());
    OneScreenWindow window;
    window.screen = screen;
    CRecordingPrompt prompt;
    CDlgSearchAndReplace dialog(doc, window, prompt);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, kPatienceMs));
    // With both fields empty, Find and Replace All start disabled.
    EXPECT_FALSE(dialog.FindButton()->isEnabled());
    EXPECT_FALSE(dialog.ReplaceAllButton()->isEnabled());

    QTest::keyClicks(dialog.FindWhatEdit(), "red");
    QTest::keyClicks(dialog.ReplaceWithEdit(), "blue");
    EXPECT_TRUE(dialog.FindButton()->isEnabled());
    QTest::mouseClick(dialog.FindButton(), Qt::LeftButton);
    EXPECT_EQ(text.GetSelText(), "red");
    QTest::mouseClick(dialog.ReplaceButton(), Qt::LeftButton);
    // Replace changes only the selected first match.
    EXPECT_EQ(text.GetText(), "blue fox, red hen, red sky");
    QTest::mouseClick(dialog.ReplaceAllButton(), Qt::LeftButton);
    EXPECT_EQ(text.GetText(), "blue fox, blue hen, blue sky");
    ASSERT_FALSE(prompt.Entries().isEmpty());
    // The count is two, not three, because Replace already changed the first "red".
    EXPECT_EQ(prompt.Entries().back().text, "2 replacements were made.");
    EXPECT_TRUE(doc.IsModified());

    const QString folder = QStringLiteral(CORV_BUILD_TEST_DIR "/screenshots");
    QDir().mkpath(folder);
    dialog.grab().save(folder + "/dialog-find-replace.png");
}
