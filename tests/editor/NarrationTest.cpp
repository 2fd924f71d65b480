/*
 * Tests the Record narration command using a scripted recorder and a new document that holds one
 * screen. Each test configures a CFakeRecorder and passes it to Narration::RecordNarration along
 * with the fixture's document, screen and recording prompt. The tests then check the screen's
 * components, the saved project and the texts the prompt recorded. The fixture points the context
 * at its prompt and question counter before it builds the document from that context.
 */
#include "editor/Narration.h"

#include "dialogs/MediaDialogValues.h"
#include "dialogs/Recorder.h"
#include "document/CorvessaDoc.h"
#include "document/ProjectFile.h"
#include "model/ComponentAudio.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/CorvContext.h"
#include "platform/QuestionIdCounter.h"
#include "platform/RecordingPrompt.h"
#include "platform/StringTable.h"
#include "support/TempTree.h"
#include "support/AsCommand.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Answers with a script: the result and what it sets.
class CFakeRecorder : public CRecorder
{
public:
    // A result of 1 is the scripted success; other values stand for a cancelled or failed
    // recording.
    int result = 1;
    QString file;
    int autoStart = 0, loop = 0, controller = 0;
    int runs = 0;

    // Copies the scripted choices and path into the out-parameters only when result is 1, so other
    // results leave the caller's values untouched; runs counts every call, including failed ones.
    int Run(int &a, int &l, int &c, QString &path) override
    {
        ++runs;
        if (result == 1) {
            a = autoStart;
            l = loop;
            c = controller;
            path = file;
        }
        return result;
    }
};

class NarrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        context.programFolder = tree.MakeFolder(QStringLiteral("program"));
        context.prompt = &prompt;
        context.questionIds = &ids;
        doc = std::make_unique<CCorvessaDoc>(context);
        doc->OnNewDocument();
        const int id = doc->TakeNextScreenNumber();
        screen = doc->AddScreen(std::make_unique<CCorvPage>(id, QStringLiteral("Screen"), QString(), QString(), 0,
                                                            QStringLiteral("1"), pt_document, -1));
    }
    void TearDown() override { doc.reset(); }

    TempTree tree;
    CRecordingPrompt prompt;
    CQuestionIdCounter ids;
    CCorvContext context;
    std::unique_ptr<CCorvessaDoc> doc;
    CCorvPage *screen = nullptr;
};

} // namespace

// Guards the Record narration command end to end: a recording becomes an audio component with the recorder's
// file and choices, and the saved project holds the sound in its "Sounds" folder.
TEST_F(NarrationTest, ARecordingBecomesAnAudioComponentSavedInSounds)
{
    CFakeRecorder recorder;
    recorder.file = tree.Write(QStringLiteral("recordings/Narration 1.wav"), QByteArray("RIFF....WAVEfmt "));
    recorder.controller = 1;
    recorder.loop = 1;
    // Of the two components the command adds, the audio component is expected at index 0.
    ASSERT_EQ(Narration::RecordNarration(recorder, *doc, screen, prompt), 2);
    ASSERT_EQ(screen->GetComponentCount(), 2);
    auto *play = static_cast<CComponentAudio *>(screen->GetComponent(0));
    EXPECT_EQ(play->GetFilePath(), recorder.file);
    EXPECT_EQ(play->m_loop, 1);
    EXPECT_EQ(play->m_buttonControls, 1);

    const QString project = tree / QStringLiteral("Course.kvx");
    ASSERT_TRUE(AsCommand::Save(*doc, project));
    // The recording is saved under the project's Sounds folder as narration1.wav, not under its
    // recorded name "Narration 1.wav".
    QFile saved(tree / QStringLiteral("Course/Sounds/narration1.wav"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << saved.fileName().toStdString();
    EXPECT_EQ(saved.readAll(), QByteArray("RIFF....WAVEfmt "));
    // An empty list shows that neither recording nor saving raised a message.
    EXPECT_TRUE(prompt.Texts().isEmpty()) << prompt.Texts().join(u'|').toStdString();
}

// Guards against a component made from nothing: no recording, a missing file or no screen add nothing.
TEST_F(NarrationTest, NothingRecordedAddsNothing)
{
    CFakeRecorder recorder;
    recorder.result = 0;
    recorder.file = tree.Write(QStringLiteral("take.wav"), QByteArray("RIFF"));
    EXPECT_EQ(Narration::RecordNarration(recorder, *doc, screen, prompt), 0);
    recorder.result = 1;
    recorder.file = tree / QStringLiteral("gone.wav");
    // The recorder succeeds here, but its file does not exist, so nothing is added.
    EXPECT_EQ(Narration::RecordNarration(recorder, *doc, screen, prompt), 0);
    recorder.file = tree / QStringLiteral("take.wav");
    EXPECT_EQ(Narration::RecordNarration(recorder, *doc, nullptr, prompt), 0);
    EXPECT_EQ(screen->GetComponentCount(), 0);
    // Only two runs are expected: with no screen, the command returns before it asks the recorder.
    EXPECT_EQ(recorder.runs, 2);
}
