// "Import document(s) now" without the window: the working topic list, the checks, the confirmation, the
// importers and the message that ends the run.
#include "DocxFixture.h"
#include "document/FactoryFixture.h"

#include "import/HeadlessImportHost.h"
#include "document/ScreenFactory.h"
#include "import/ImportCommand.h"
#include "model/CorvPage.h"
#include "import/WordDocumentReader.h"
#include "model/ComponentImage.h"
#include "model/ComponentTextbox.h"
#include "model/RichTextLinks.h"
#include "platform/richtext/RichText.h"
#include "model/ComponentType.h"
#include "model/Topic.h"
#include "platform/RecordingProgress.h"
#include "support/CompoundFileFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

class ImportCommandTest : public FactoryFixture
{
protected:
    void SetUp() override
    {
        context.progress = &progress;
        FactoryFixture::SetUp();
        doc->MutableSettings().TemplateType = 13;
        doc->MutableSettings().CreateFinalFeedbackScreen = 0;
        doc->SetImportPending(1);
        host = std::make_unique<CHeadlessImportHost>(*doc);
        command = std::make_unique<CImportCommand>(*doc, *host, nullptr);
        command->SetBeforeImport([this] { ++editWindowShown; });
    }

    QStringList TopicNumbersAndNames() const
    {
        QStringList out;
        for (const auto &t : doc->Topics())
            out << t->GetNumber() + ":" + t->GetName() + ":" + t->GetSourceDocument();
        return out;
    }

    QString WriteDocx(const QString &name, const QByteArray &body) const
    {
        const QString path = tree / name;
        EXPECT_TRUE(DocxFixture::Write(path, body));
        return path;
    }

    std::unique_ptr<CHeadlessImportHost> host;
    std::unique_ptr<CImportCommand> command;
    CRecordingProgress progress;
    int editWindowShown = 0;
};

// The Edit window's placement, recorded: where the importer was told to start and what was finished.
struct RecordingPlacement : CImportPlacement
{
    Point point;
    QStringList calls;
    Point Prepare(bool createTopic) override
    {
        calls << QStringLiteral("prepare %1").arg(createTopic);
        return point;
    }
    void Finish(bool createTopic, int topicCountBefore, const CTopic &topic) override
    {
        calls << QStringLiteral("finish %1 %2 %3").arg(createTopic).arg(topicCountBefore).arg(topic.GetName());
    }
};

} // namespace

// Guards: empty or banner-only rows becoming topics, topics keeping the table's row numbers, or the
// project's topic list left with the 25 table rows when the author declines.
TEST_F(ImportCommandTest, MenuBasedWorkingListIsRenumberedBeforeTheConfirmation)
{
    doc->MutableSettings().MenuBasedCourse = 1;
    auto rows = CImportCommand::EmptyTopicRows();
    rows[2][1] = "Fire";
    rows[5][2] = "banner only";
    rows[6][3] = tree / "missing.docx";
    prompt.Script({CPrompt::no});
    EXPECT_EQ(command->ImportNow(rows), CImportCommand::Outcome::declined);
    EXPECT_EQ(TopicNumbersAndNames(), QStringList({"1:Fire:", "2::" + tree / "missing.docx"}));
    EXPECT_EQ(prompt.Entries().back().caption, "Once Only");
    EXPECT_EQ(prompt.Entries().back().kind, CPrompt::yesNoWarning);   // Yes/No with the exclamation icon
    EXPECT_EQ(editWindowShown, 0);
    EXPECT_EQ(doc->GetImportPending(), 1);
    EXPECT_TRUE(doc->MainScreens().empty());
}

// Guards: an import run with nothing to import, the wrong message, or the import used up by a check.
TEST_F(ImportCommandTest, ChecksStopTheImportWithTheirMessages)
{
    doc->MutableSettings().MenuBasedCourse = 1;
    EXPECT_EQ(command->ImportNow(CImportCommand::EmptyTopicRows()), CImportCommand::Outcome::stopped);
    EXPECT_EQ(prompt.Texts().back(), "At least one Topic Name or Source Document must be specified.");
    EXPECT_TRUE(doc->Topics().empty());

    doc->MutableSettings().MenuBasedCourse = 0;
    doc->MutableSettings().LinearSourceDocument = tree / "nowhere.docx";
    EXPECT_EQ(command->ImportNow({}), CImportCommand::Outcome::stopped);
    EXPECT_EQ(prompt.Texts().back(), "No Source Document has been specified.");
    EXPECT_TRUE(command->WantsSourcePathFocus());
    EXPECT_EQ(doc->GetImportPending(), 1);
    EXPECT_EQ(editWindowShown, 0);
}

// Guards: a linear course with only glossary documents refused, its glossary not imported, or a
// completion message shown for an empty topic list.
TEST_F(ImportCommandTest, LinearCourseWithOnlyAGlossaryImportsTheGlossary)
{
    doc->MutableSettings().MenuBasedCourse = 0;
    doc->MutableSettings().LinearSourceDocument = tree / "nowhere.docx";
    const QString glossary = WriteDocx("terms.docx", DocxFixture::P("kvglossary", "Helmet")
                                                         + DocxFixture::P("kvdescription", "A hard hat."));
    CImportCommand::StoreGlossaryTable(*doc, {"", glossary, ""});
    EXPECT_EQ(doc->GlossaryDocuments(), QStringList({glossary}));
    prompt.Script({CPrompt::yes});
    EXPECT_EQ(command->ImportNow({}), CImportCommand::Outcome::imported);
    EXPECT_EQ(editWindowShown, 1);
    EXPECT_EQ(doc->GetImportPending(), 0);
    ASSERT_FALSE(doc->GlossaryScreens().empty());   // the glossary folder, then the term
    EXPECT_TRUE(doc->GlossaryScreens().back()->GetTitle().startsWith("Helmet"));
    EXPECT_TRUE(command->LastMessage().isEmpty());
    EXPECT_EQ(prompt.Entries().size(), 1u);   // the confirmation only
}

// Guards: the completion message without the glossary count, or sources that could not be read passed over
// in silence while the import is declared complete.
TEST_F(ImportCommandTest, CompletionMessageCountsGlossaryItemsAndNamesSkippedSources)
{
    doc->MutableSettings().MenuBasedCourse = 1;
    const QString good = WriteDocx("good.docx", DocxFixture::P("", "Text of the topic.")
                                                    + DocxFixture::P("kvglossary", "Exit")
                                                    + DocxFixture::P("kvdescription", "The way out.")
                                                    + DocxFixture::P("", "More text."));
    auto rows = CImportCommand::EmptyTopicRows();
    rows[0][1] = "Good";
    rows[0][3] = good;
    rows[1][1] = "Gone";
    rows[1][3] = tree / "gone.docx";
    prompt.Script({CPrompt::yes});
    EXPECT_EQ(command->ImportNow(rows), CImportCommand::Outcome::imported);
    EXPECT_TRUE(command->LastMessage().startsWith("Import document(s) and Glossary completed - 1 glossary items created."))
        << command->LastMessage().toStdString();
    EXPECT_TRUE(command->LastMessage().contains(tree / "gone.docx" + " does not exist."))
        << command->LastMessage().toStdString();
    EXPECT_EQ(doc->GetImportPending(), 0);
    EXPECT_FALSE(doc->MainScreens().empty());
}

// Guards the labels after a presentation topic: the final screens made at the end of the import took the
// label of the presentation's first screen, so two screens answered to one label.
TEST_F(ImportCommandTest, ScreensAfterAPresentationTakeTheLabelsAfterItsSlides)
{
    doc->MutableSettings().MenuBasedCourse = 1;
    doc->MutableSettings().CreateFinalFeedbackScreen = 1;
    doc->MutableSettings().SetPercentagePassMark = 1;
    const QString words = WriteDocx("words.docx", DocxFixture::P("", "Text of the topic."));
    command->SetPowerPointImport([this](const QString &, CCorvPage *topic, int, const QString &) -> CResult<CCorvPage *> {
        CScreenFactory factory(*doc);
        CCorvPage *after = topic;
        for (int n = 1; n <= 2; ++n)
            after = factory.AddBlankScreen(QStringLiteral("Slide %1").arg(n), topic->GetLabel() + QStringLiteral("_%1").arg(n), after);
        return after;
    });
    auto rows = CImportCommand::EmptyTopicRows();
    rows[0][1] = "Words";
    rows[0][3] = words;
    rows[1][1] = "Slides";
    rows[1][3] = tree / "slides.pptx";
    prompt.Script({CPrompt::yes});
    ASSERT_EQ(command->ImportNow(rows), CImportCommand::Outcome::imported) << command->LastMessage().toStdString();
    QStringList labels;
    QString finalLabel;
    for (const auto &s : doc->MainScreens()) {
        EXPECT_FALSE(labels.contains(s->GetLabel())) << s->GetLabel().toStdString() << " is given twice";
        labels << s->GetLabel();
        if (s->GetTitle() == "Final Performance Screens")
            finalLabel = s->GetLabel();
    }
    EXPECT_EQ(finalLabel, "1_2_3") << labels.join(", ").toStdString();
}

// Guards the Edit window's import as options of the one command: glossary only (message 35068, no screen, no
// placement), a document placed at the insertion point (35003), one with glossary entries (35069), and a
// document that gives nothing said to have imported nothing, with the placement left untouched.
TEST_F(ImportCommandTest, NewDocumentOptionsAndMessages)
{
    const QString glossary = WriteDocx("terms.docx", DocxFixture::P("kvglossary", "Helmet")
                                                         + DocxFixture::P("kvdescription", "A hard hat."));
    const QString plain = WriteDocx("plain.docx", DocxFixture::P("", "Text of the document."));
    const QString withTerms = WriteDocx("terms-in-text.docx", DocxFixture::P("", "Text first.")
                                                                  + DocxFixture::P("kvglossary", "Exit")
                                                                  + DocxFixture::P("kvdescription", "The way out."));
    const QString empty = WriteDocx("empty.docx", QByteArray());
    struct Case {
        CImportCommand::NewDocument what;
        CImportCommand::Outcome outcome;
        QString message;
        QStringList calls;
        bool screensAdded;
    };
    const Case cases[] = {
        {{glossary, "", "", false, true}, CImportCommand::Outcome::imported,
         "Import Glossary document(s) completed - 1 glossary items created.", {}, false},
        {{plain, "", "", false, false}, CImportCommand::Outcome::imported, "Import document(s) completed",
         {"prepare 0", "finish 0 0 "}, true},
        {{withTerms, "Terms", "", true, false}, CImportCommand::Outcome::imported,
         "Import document(s) and Glossary completed - 1 glossary items created.", {"prepare 1", "finish 1 0 Terms"}, true},
        {{empty, "", "", false, false}, CImportCommand::Outcome::failed,
         "Nothing was imported.\n\nThese were not imported:\n- " + empty + " holds nothing that could become a screen.",
         {"prepare 0"}, false},
        {{"", "", "", false, false}, CImportCommand::Outcome::stopped, "", {}, false},
    };
    // Every message is told once the progress window has gone, not behind it.
    QList<int> progressAtMessage;
    prompt.WatchShown(
        [this, &progressAtMessage](const CRecordingPrompt::Entry &) { progressAtMessage << progress.depth; });
    for (const Case &c : cases) {
        RecordingPlacement placement;
        const size_t before = doc->MainScreens().size();
        const qsizetype told = progressAtMessage.size();
        EXPECT_EQ(command->ImportNewDocument(c.what, placement), c.outcome) << c.what.path.toStdString();
        EXPECT_EQ(command->LastMessage(), c.message);
        EXPECT_EQ(placement.calls, c.calls) << c.what.path.toStdString();
        EXPECT_EQ(doc->MainScreens().size() > before, c.screensAdded) << c.what.path.toStdString();
        EXPECT_EQ(progress.depth, 0);
        EXPECT_EQ(progressAtMessage.size() - told, c.message.isEmpty() ? 0 : 1) << c.what.path.toStdString();
    }
    // A run that fails (no pictures in the graphics library for the template screens) tells its error the same way.
    doc->MutableSettings().TemplateType = 0;
    RecordingPlacement placement;
    EXPECT_EQ(command->ImportNewDocument({plain, "", "", false, false}, placement), CImportCommand::Outcome::failed);
    EXPECT_TRUE(command->LastMessage().startsWith("Failed to find images")) << command->LastMessage().toStdString();
    EXPECT_EQ(prompt.Entries().back().kind, CPrompt::error);
    EXPECT_EQ(progressAtMessage.count(0), progressAtMessage.size()) << "a message stood behind the progress window";
}

// Guards the progress of one import leaking into the next: a cancel half-way is reported as cancelled and
// keeps the screens made before it, and the next import starts with the cancel forgotten and runs to its end.
TEST_F(ImportCommandTest, CancelledImportIsReportedAndForgottenByTheNext)
{
    const QString plain = WriteDocx("plain.docx", DocxFixture::P("", "Text of the document."));
    // The author presses Cancel while the document is read.
    command->SetDocumentLoader([this](const QString &path) {
        progress.cancelled = true;
        return CWordDocumentReader::Read(path);
    });
    RecordingPlacement placement;
    EXPECT_EQ(command->ImportNewDocument({plain, "", "", false, false}, placement), CImportCommand::Outcome::cancelled);
    EXPECT_TRUE(command->LastMessage().startsWith("Import document(s) cancelled")) << command->LastMessage().toStdString();
    EXPECT_FALSE(progress.cancelled);
    EXPECT_EQ(progress.depth, 0);

    command->SetDocumentLoader([](const QString &path) { return CWordDocumentReader::Read(path); });
    const size_t before = doc->MainScreens().size();
    EXPECT_EQ(command->ImportNewDocument({plain, "", "", false, false}, placement), CImportCommand::Outcome::imported);
    EXPECT_EQ(command->LastMessage(), "Import document(s) completed");
    EXPECT_GT(doc->MainScreens().size(), before);
    EXPECT_EQ(progress.commands, 2);
}

// Guards the once-only import used up by a run that imported nothing: a linear course whose source is not a
// Word document is told that nothing was imported and may import again.
TEST_F(ImportCommandTest, NothingImportedKeepsTheImportAvailable)
{
    doc->MutableSettings().MenuBasedCourse = 0;
    doc->MutableSettings().LinearSourceDocument = tree.Write("notes.odt", "not a Word document");
    prompt.Script({CPrompt::yes});
    EXPECT_EQ(command->ImportNow({}), CImportCommand::Outcome::failed);
    EXPECT_TRUE(command->LastMessage().startsWith("Nothing was imported")) << command->LastMessage().toStdString();
    EXPECT_TRUE(command->LastMessage().contains("notes.odt is neither")) << command->LastMessage().toStdString();
    EXPECT_EQ(doc->GetImportPending(), 1);
}

// Guards a topic that gave no screen passed over in a completed import: it is named in the message.
TEST_F(ImportCommandTest, TopicWithoutScreensIsNamed)
{
    doc->MutableSettings().MenuBasedCourse = 1;
    const QString good = WriteDocx("good.docx", DocxFixture::P("", "Text of the topic."));
    const QString empty = WriteDocx("empty.docx", QByteArray());
    auto rows = CImportCommand::EmptyTopicRows();
    rows[0][1] = "Good";
    rows[0][3] = good;
    rows[1][1] = "Empty";
    rows[1][3] = empty;
    prompt.Script({CPrompt::yes});
    EXPECT_EQ(command->ImportNow(rows), CImportCommand::Outcome::imported);
    EXPECT_EQ(command->LastMessage(),
              "Import document(s) completed\n\nThese were not imported:\n- " + empty + " holds nothing that could become a screen.");
}

// Guards presentations refused by one of the two windows: both import them through the slide program beside
// the program, here in picture mode (a stand-in writes one picture per slide), each slide a screen placed
// after the current one with its picture fitted to the screen.
TEST_F(ImportCommandTest, PresentationFromTheEditWindowInPictureMode)
{
    doc->MutableSettings().ImportPowerpointAsImages = 1;
    const QString deck = tree.Write("deck.pptx", "stands for a presentation");
    // The stand-in slide program: shell script writing Slide1..Slide3 of 800 x 600.
    const QString slide = Picture("slide.png", 800, 600);
    const QString program = tree.Write("program/pictoslate",
        QStringLiteral("#!/bin/sh\nfor n in 1 2 3; do cp '%1' \"$3/Slide$n.png\"; done\n").arg(slide).toUtf8());
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    CScreenFactory factory(*doc);
    CCorvPage *current = factory.AddBlankScreen("Welcome", "1", nullptr);
    host->AddPageAndSelect(current);
    RecordingPlacement placement;
    placement.point = {1, "1"};
    ASSERT_EQ(command->ImportNewDocument({deck, "", "", false, false}, placement), CImportCommand::Outcome::imported)
        << command->LastMessage().toStdString();
    EXPECT_EQ(command->LastMessage(), "Import document(s) completed");
    QStringList labels;
    for (const auto &s : doc->MainScreens())
        labels << s->GetLabel() + " " + s->GetTitle();
    EXPECT_EQ(labels, QStringList({"1 Welcome", "2 deck_Slide1", "3 deck_Slide2", "4 deck_Slide3"}));
    for (size_t i = 1; i < doc->MainScreens().size(); ++i) {
        std::vector<CComponentBase *> images;
        ASSERT_EQ(doc->MainScreens()[i]->GetComponentsOfType(ct_image, images), 1);
        auto *image = dynamic_cast<CComponentImage *>(images.front());
        EXPECT_TRUE(image->GetImageFile().endsWith(QStringLiteral("deck_Slide%1.png").arg(i)));
        EXPECT_EQ(image->GetBounds(), CRect(131, 0, 877, 560));
    }
    EXPECT_EQ(host->Added().size(), 4u);   // the slides joined the outline as they were made
}

// Guards an import in which no source document could be read: it still began "Import document(s)
// completed", as if the course had been made.
TEST_F(ImportCommandTest, NothingReadIsNotReportedAsCompleted)
{
    doc->MutableSettings().MenuBasedCourse = 0;
    const QString broken = tree.Write("broken.docx", "PK\x03\x04 not a package");
    doc->MutableSettings().LinearSourceDocument = broken;
    prompt.Script({CPrompt::yes});
    command->ImportNow({});
    EXPECT_TRUE(command->LastMessage().startsWith("Nothing was imported: no source document could be read.\n\n"
                                                  "These were not imported:\n- "))
        << command->LastMessage().toStdString();
    EXPECT_TRUE(command->LastMessage().contains("broken.docx")) << command->LastMessage().toStdString();
    EXPECT_FALSE(command->LastMessage().contains("completed")) << command->LastMessage().toStdString();

    // One readable source among unreadable ones is an import that completed, with the others named.
    SetUp();
    doc->MutableSettings().MenuBasedCourse = 1;
    auto rows = CImportCommand::EmptyTopicRows();
    rows[0][1] = "Good";
    rows[0][3] = WriteDocx("good.docx", DocxFixture::P("", "Text."));
    rows[1][1] = "Broken";
    rows[1][3] = broken;
    prompt.Script({CPrompt::yes});
    command->ImportNow(rows);
    EXPECT_TRUE(command->LastMessage().startsWith("Import document(s) completed\n\nThese were not imported:"))
        << command->LastMessage().toStdString();
}

// Guards the once-only import used up by a source that cannot be read: the final-performance folder (made
// whatever the sources gave) counted as an import, so the import window was greyed and the next import never
// ran. The damaged source keeps the import pending and makes no final screens; the next import with a good
// source runs, makes them once, after its own screens, and the popups folder stays single. Every message is
// told after the progress window has gone.
TEST_F(ImportCommandTest, DamagedSourceKeepsTheOnceOnlyImport)
{
    QList<int> progressAtMessage;
    prompt.WatchShown(
        [this, &progressAtMessage](const CRecordingPrompt::Entry &) { progressAtMessage << progress.depth; });
    doc->MutableSettings().MenuBasedCourse = 0;
    doc->MutableSettings().CreateFinalFeedbackScreen = 1;
    doc->MutableSettings().LinearSourceDocument = tree.Write("broken.docx", "PK\x03\x04 not a package");
    prompt.Script({CPrompt::yes});
    EXPECT_EQ(command->ImportNow({}), CImportCommand::Outcome::failed);
    EXPECT_TRUE(command->LastMessage().startsWith("Nothing was imported: no source document could be read."))
        << command->LastMessage().toStdString();
    EXPECT_EQ(doc->GetImportPending(), 1);
    EXPECT_TRUE(doc->MainScreens().empty());
    EXPECT_FALSE(doc->GetFinalPerformanceFolder());
    // The popups folder the run made goes with it.
    EXPECT_TRUE(doc->PopupScreens().empty());

    doc->MutableSettings().LinearSourceDocument = WriteDocx("good.docx", DocxFixture::P("", "Text of the course."));
    prompt.Script({CPrompt::yes});
    EXPECT_EQ(command->ImportNow({}), CImportCommand::Outcome::imported) << command->LastMessage().toStdString();
    EXPECT_EQ(command->LastMessage(), "Import document(s) completed");
    EXPECT_EQ(doc->GetImportPending(), 0);
    ASSERT_TRUE(doc->GetFinalPerformanceFolder());
    QStringList labels;
    for (const auto &screen : doc->MainScreens())
        labels << screen->GetLabel() + " " + screen->GetTitle();
    EXPECT_EQ(labels, QStringList({"1 Text of the course....", "2 Final Performance Screens", "2_1 Pass", "2_1_1 Message",
                                   "2_2 Fail", "2_2_1 Message"}));
    EXPECT_EQ(doc->PopupScreens().size(), 1u);
    EXPECT_EQ(progressAtMessage.count(0), progressAtMessage.size()) << "a message stood behind the progress window";
    EXPECT_EQ(progressAtMessage.size(), 4);   // two confirmations, two closing messages
}

// Guards a menu-based course whose every source is damaged: the main menu and topic screens the run made
// around them used the import up (or, kept, were made a second time by the next import). They go again and
// the import stays pending; the next run makes one menu.
TEST_F(ImportCommandTest, MenuAroundDamagedSourcesIsNotKept)
{
    doc->MutableSettings().MenuBasedCourse = 1;
    auto rows = CImportCommand::EmptyTopicRows();
    rows[0][1] = "Fire";
    rows[0][3] = tree.Write("fire.docx", "PK\x03\x04 damaged");
    rows[1][1] = "Exits";
    rows[1][3] = tree.Write("exits.docx", "PK\x03\x04 damaged too");
    prompt.Script({CPrompt::yes});
    EXPECT_EQ(command->ImportNow(rows), CImportCommand::Outcome::failed);
    EXPECT_EQ(doc->GetImportPending(), 1);
    EXPECT_TRUE(doc->MainScreens().empty());

    rows[0][3] = WriteDocx("fire-good.docx", DocxFixture::P("", "Fire text."));
    prompt.Script({CPrompt::yes});
    EXPECT_EQ(command->ImportNow(rows), CImportCommand::Outcome::imported);
    EXPECT_EQ(doc->GetImportPending(), 0);
    QStringList labels;
    for (const auto &screen : doc->MainScreens())
        labels << screen->GetLabel() + " " + screen->GetTitle();
    EXPECT_EQ(labels, QStringList({"1 Main Menu", "1_1 Fire", "1_1_1 Fire text. ...", "1_2 Exits"}));
}

// Guards a Cancel that came before any source was brought in: pressed before the first topic, the main menu the
// run had made used the import up (the run looked like a course of topic names only); pressed while the first
// source was read, the menu and topic screens stayed and the next import made them a second time. Either way
// the course is left as it was and the import pending, and the next import makes one menu.
TEST_F(ImportCommandTest, CancelBeforeAnySourceCameInLeavesTheCourseAsItWas)
{
    doc->MutableSettings().MenuBasedCourse = 1;
    const QString fire = WriteDocx("fire.docx", DocxFixture::P("", "Fire text."));
    auto rows = CImportCommand::EmptyTopicRows();
    rows[0][1] = "Fire";
    rows[0][3] = fire;
    rows[1][1] = "Exits";
    enum When { beforeTheFirstTopic, whileTheFirstSourceIsRead };
    for (const When when : {beforeTheFirstTopic, whileTheFirstSourceIsRead}) {
        SCOPED_TRACE(when == beforeTheFirstTopic ? "before the first topic" : "while the first source is read");
        SetUp();
        doc->MutableSettings().MenuBasedCourse = 1;
        if (when == beforeTheFirstTopic)
            command->SetBeforeImport([this] { progress.cancelled = true; });
        else
            command->SetDocumentLoader([this](const QString &path) {
                progress.cancelled = true;
                return CWordDocumentReader::Read(path);
            });
        prompt.Script({CPrompt::yes});
        EXPECT_EQ(command->ImportNow(rows), CImportCommand::Outcome::cancelled);
        EXPECT_TRUE(command->LastMessage().startsWith("Import document(s) cancelled")) << command->LastMessage().toStdString();
        EXPECT_EQ(doc->GetImportPending(), 1);
        EXPECT_TRUE(doc->MainScreens().empty());
        EXPECT_TRUE(doc->PopupScreens().empty());
        EXPECT_FALSE(doc->IsModified()) << "the project is marked changed by an import that brought nothing";

        command->SetBeforeImport({});
        command->SetDocumentLoader([](const QString &path) { return CWordDocumentReader::Read(path); });
        prompt.Script({CPrompt::yes});
        EXPECT_EQ(command->ImportNow(rows), CImportCommand::Outcome::imported) << command->LastMessage().toStdString();
        EXPECT_EQ(doc->GetImportPending(), 0);
        QStringList labels;
        for (const auto &screen : doc->MainScreens())
            labels << screen->GetLabel() + " " + screen->GetTitle();
        EXPECT_EQ(labels, QStringList({"1 Main Menu", "1_1 Fire", "1_1_1 Fire text. ...", "1_2 Exits"}));
    }
}

// Guards a new topic kept by an import that brought nothing in: with "Create a new topic", a .doc whose
// conversion was cancelled, or failed, left its topic screen and was placed (the topic recorded, the menus laid
// out), and the failed one was told "Import document(s) completed". The topic screen and the popups folder the
// run made go again, nothing is placed, and the project is marked changed only if it was before; a new topic
// named without a document is still made.
TEST_F(ImportCommandTest, NewTopicThatBringsNothingLeavesNothing)
{
    const QString old = tree.Write("old.doc", CompoundFileFixture::Bytes({"WordDocument"}));
    enum Office { cancels, fails };
    struct Case {
        const char *name;
        Office office;
        QString path;
        CImportCommand::Outcome outcome;
        QString heading;
        QStringList calls;
        bool topicMade;
    };
    const Case cases[] = {
        {"conversion cancelled", cancels, old, CImportCommand::Outcome::cancelled, "Import document(s) cancelled",
         {"prepare 1"}, false},
        {"conversion failed", fails, old, CImportCommand::Outcome::failed, "Nothing was imported.", {"prepare 1"}, false},
        {"no document", fails, "", CImportCommand::Outcome::imported, "Import document(s) completed",
         {"prepare 1", "finish 1 0 Old"}, true},
    };
    for (const bool changedBefore : {false, true})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (changedBefore ? ", project changed before" : ""));
            SetUp();
            doc->SetModifiedFlag(changedBefore);
            command->SetHelperRunner([office = c.office](const QString &, const QString &, const QStringList &) {
                CProcessResult result;
                result.started = true;
                result.cancelled = office == cancels;
                result.exitCode = office == fails ? 1 : -1;
                return result;
            });
            RecordingPlacement placement;
            EXPECT_EQ(command->ImportNewDocument({c.path, "Old", "", true, false}, placement), c.outcome);
            EXPECT_EQ(command->LastMessage().section(u'\n', 0, 0).toStdString(), c.heading.toStdString())
                << command->LastMessage().toStdString();
            if (c.office == fails && !c.path.isEmpty()) {
                EXPECT_TRUE(command->LastMessage().contains("LibreOffice ended with status 1"))
                    << command->LastMessage().toStdString();
            }
            EXPECT_EQ(placement.calls.join(", ").toStdString(), c.calls.join(", ").toStdString());
            EXPECT_EQ(doc->MainScreens().size(), c.topicMade ? 1u : 0u);
            EXPECT_EQ(doc->PopupScreens().size(), c.topicMade ? 1u : 0u);
            if (!c.topicMade) {
                EXPECT_EQ(doc->IsModified(), changedBefore);
            }
            EXPECT_EQ(progress.depth, 0);
        }
}

// Guards, from the .docx on disk to the course's screen: hidden runs (set on the run or through a character
// style) reaching the screen, the document's private-use characters dropped or the text between two of them made
// into a link, and an equation left out. The screen shows what the document shows, with no link.
TEST_F(ImportCommandTest, ScreenShowsWhatTheDocumentShows)
{
    const QByteArray hidden = "<w:r><w:rPr><w:vanish/></w:rPr><w:t>This is hidden text.</w:t></w:r>"
                              "<w:r><w:rPr><w:rStyle w:val=\"HiddenRun\"/></w:rPr><w:t>{\\Section:TopicID=140}</w:t></w:r>";
    const QByteArray equation = "<m:oMath xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"><m:f><m:num>"
                                "<m:r><m:t>a+b</m:t></m:r></m:num><m:den><m:r><m:t>2</m:t></m:r></m:den></m:f></m:oMath>";
    const auto run = [](const QString &text) {
        return "<w:r><w:t xml:space=\"preserve\">" + text.toUtf8() + "</w:t></w:r>";
    };
    const QString place = QStringLiteral("天山") + QChar(0xE4D3) + QStringLiteral("1号");
    const QString bracketed = QString(QChar(0xE037)) + "x+1" + QChar(0xE038);
    const QByteArray body = "<w:p>" + run("Shown ") + hidden + run(place + " is ") + equation + run(" or " + bracketed + " end.")
                            + "</w:p>";
    doc->MutableSettings().MenuBasedCourse = 0;
    doc->MutableSettings().LinearSourceDocument = WriteDocx("shown.docx", body);
    prompt.Script({CPrompt::yes});
    ASSERT_EQ(command->ImportNow({}), CImportCommand::Outcome::imported) << command->LastMessage().toStdString();
    ASSERT_EQ(doc->MainScreens().size(), 1u);
    const CCorvPage &screen = *doc->MainScreens()[0];
    std::vector<const CComponentTextbox *> boxes;
    for (const auto &c : screen.GetComponentList())
        if (c->GetType() == ct_textbox)
            boxes.push_back(static_cast<const CComponentTextbox *>(c.get()));
    ASSERT_FALSE(boxes.empty());
    QString text = boxes[0]->GetRichText().GetText();
    text.remove(u'\r');
    EXPECT_EQ(text, "Shown " + place + " is (a+b)/2 or " + bracketed + " end.");
    for (const CComponentTextbox *box : boxes)
        EXPECT_TRUE(box->GetContent().GetLinks().empty());
    EXPECT_TRUE(screen.GetTitle().startsWith("Shown " + place)) << screen.GetTitle().toStdString();
}

// Guards a document protected with a password called an old binary document by the import: the author is told
// that it is protected, what to do, and the import stays pending.
TEST_F(ImportCommandTest, ProtectedSourceIsToldSoAndKeepsTheImport)
{
    doc->MutableSettings().MenuBasedCourse = 0;
    doc->MutableSettings().LinearSourceDocument = tree.Write("protected.docx", CompoundFileFixture::Protected());
    prompt.Script({CPrompt::yes});
    EXPECT_EQ(command->ImportNow({}), CImportCommand::Outcome::failed);
    EXPECT_TRUE(command->LastMessage().contains("protected with a password, and cannot be imported until the "
                                                "protection is removed"))
        << command->LastMessage().toStdString();
    EXPECT_FALSE(command->LastMessage().contains(".doc)")) << command->LastMessage().toStdString();
    EXPECT_EQ(doc->GetImportPending(), 1);
}

// Guards the conversion of a .doc that the author could not stop, or whose stop went unnoticed: LibreOffice runs
// through the window's wait box (here a stand-in) with the document named, its Cancel stops the whole import,
// which is told as cancelled, and the windows are brought up to date before that message.
TEST_F(ImportCommandTest, ConvertingADocUnderTheWaitBoxCancels)
{
    const QString old = tree.Write("old.doc", CompoundFileFixture::Bytes({"WordDocument"}));
    QStringList waited;
    command->SetHelperRunner([&waited](const QString &message, const QString &program, const QStringList &arguments) {
        // The office is the program run, or the one run inside a network namespace of its own.
        const QStringList line = QStringList{program} + arguments;
        const bool office = std::any_of(line.begin(), line.end(), [](const QString &s) { return QFileInfo(s).fileName() == "soffice"; });
        waited << message + (office ? " soffice" : " (no office)");
        CProcessResult result;
        result.started = true;
        result.cancelled = true;
        return result;
    });
    QStringList order;
    command->SetAfterImport([&order] { order << "after import"; });
    prompt.WatchShown([&order](const CRecordingPrompt::Entry &entry) { order << entry.text.section(u'\n', 0, 0); });
    RecordingPlacement placement;
    EXPECT_EQ(command->ImportNewDocument({old, "", "", false, false}, placement), CImportCommand::Outcome::cancelled);
    EXPECT_EQ(waited, QStringList("Word file \"" + old + "\" is being converted.\n\n\t\t    Please wait.\n soffice"));
    EXPECT_EQ(order, QStringList({"after import", "Import document(s) cancelled"}));
    EXPECT_TRUE(doc->MainScreens().empty());
    EXPECT_EQ(progress.depth, 0);
}

// Guards a glossary import cancelled in its wait box and told as completed ("Import Glossary document(s)
// completed - 0 glossary items created." above "The import of ... was cancelled."), and the next glossary
// document converted after the author had stopped the import: through the Edit window's glossary-only import
// and the one-time import's glossary table, the first conversion's Cancel ends the import, told as cancelled.
TEST_F(ImportCommandTest, CancelledGlossaryConversionEndsTheImport)
{
    const QString source = WriteDocx("source.docx", DocxFixture::P("", "Text of the course."));
    const QString first = tree.Write("first terms.doc", CompoundFileFixture::Bytes({"WordDocument"}));
    const QString second = tree.Write("second terms.doc", CompoundFileFixture::Bytes({"WordDocument"}));
    QStringList waited;
    command->SetHelperRunner([&waited](const QString &message, const QString &, const QStringList &) {
        waited << message.section(u'"', 1, 1);
        CProcessResult result;
        result.started = true;
        result.cancelled = true;
        return result;
    });
    struct Case {
        const char *name;
        std::function<CImportCommand::Outcome()> import;
    };
    const Case cases[] = {
        {"the Edit window's glossary-only import",
         [&] {
             RecordingPlacement placement;
             return command->ImportNewDocument({first, "", "", false, true}, placement);
         }},
        {"the one-time import's glossary table",
         [&] {
             doc->MutableSettings().MenuBasedCourse = 0;
             doc->MutableSettings().LinearSourceDocument = source;
             CImportCommand::StoreGlossaryTable(*doc, {first, second});
             prompt.Script({CPrompt::yes});
             return command->ImportNow({});
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        waited.clear();
        EXPECT_EQ(c.import(), CImportCommand::Outcome::cancelled);
        EXPECT_EQ(waited, QStringList{first});
        EXPECT_TRUE(command->LastMessage().startsWith("Import document(s) cancelled")) << command->LastMessage().toStdString();
        EXPECT_FALSE(command->LastMessage().contains("completed")) << command->LastMessage().toStdString();
        EXPECT_EQ(progress.depth, 0);
    }
}

// Guards a .doc source or glossary document read around the window's wait box, or not read at all: both go
// through LibreOffice (a stand-in that writes the converted document where it is told) under the wait box,
// each named there, and both come in.
TEST_F(ImportCommandTest, DocSourceAndGlossaryAreConvertedUnderTheWaitBox)
{
    const QString converted = WriteDocx("converted.docx", DocxFixture::P("", "Text of the old document.")
                                                              + DocxFixture::P("kvglossary", "Helmet")
                                                              + DocxFixture::P("kvdescription", "A hard hat."));
    const QString source = tree.Write("old.doc", CompoundFileFixture::Bytes({"WordDocument"}));
    const QString terms = tree.Write("terms.doc", CompoundFileFixture::Bytes({"WordDocument"}));
    QStringList waited;
    command->SetHelperRunner([&waited, &converted](const QString &message, const QString &, const QStringList &arguments) {
        waited << message;
        const QString out = arguments.value(arguments.indexOf("--outdir") + 1);
        CProcessResult result;
        result.started = QDir().mkpath(out) && QFile::copy(converted, out + "/document.docx");
        result.exitCode = 0;
        return result;
    });
    doc->MutableSettings().MenuBasedCourse = 0;
    doc->MutableSettings().LinearSourceDocument = source;
    CImportCommand::StoreGlossaryTable(*doc, {terms});
    prompt.Script({CPrompt::yes});
    EXPECT_EQ(command->ImportNow({}), CImportCommand::Outcome::imported) << command->LastMessage().toStdString();
    // One term from the source's own glossary paragraphs, one from the glossary document.
    EXPECT_EQ(command->LastMessage(), "Import document(s) and Glossary completed - 2 glossary items created.");
    const auto message = [](const QString &path) {
        return "Word file \"" + path + "\" is being converted.\n\n\t\t    Please wait.\n";
    };
    EXPECT_EQ(waited, QStringList({message(source), message(terms)}));
    ASSERT_FALSE(doc->MainScreens().empty());
    std::vector<CComponentBase *> boxes;
    ASSERT_GE(doc->MainScreens().front()->GetComponentsOfType(ct_textbox, boxes), 1);
    EXPECT_TRUE(static_cast<CComponentTextbox *>(boxes.front())->GetRichText().GetText().contains("Text of the old document."));
}
