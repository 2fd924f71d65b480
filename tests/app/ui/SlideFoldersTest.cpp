// The folders that hold the pictures of imported presentations, as an author meets them: a presentation
// imported through the Import window, the project saved, the program ended, the project opened again.
#include "AppFixture.h"
#include "WidgetDriving.h"

#include "support/HelperRuns.h"

#include "app/ViewSwitcher.h"
#include "app/ui/ImportSummaryView.h"
#include "app/ui/MainFrame.h"
#include "document/CorvessaDoc.h"
#include "model/ComponentImage.h"
#include "model/ComponentType.h"
#include "model/CorvPage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kDeck = QStringLiteral(CORV_SOURCE_DIR "/tests/fixtures/pptx/three slides.pptx");

// The folders of slide imports in the temporary folder.
QStringList SlideFolders(const QString &tmp)
{
    return QDir(tmp).entryList({QStringLiteral("corvessa-slides-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// The picture files of the course's image components.
QStringList Pictures(const CCorvessaDoc &doc)
{
    QStringList files;
    for (const auto &screen : doc.MainScreens())
        for (const auto &component : screen->GetComponentList())
            if (auto *image = dynamic_cast<const CComponentImage *>(component.get()))
                files << image->GetImageFile();
    return files;
}

} // namespace

// Guards the folders of imported presentations, left in the temporary folder for good (70 in one day): the
// slides' pictures stay in their folder while the program runs, the saved project holds copies of its own,
// and the folder goes when the program ends; the project opened again shows its pictures all the same.
TEST(SlideFolders, GoWhenTheProgramEndsAndTheSavedProjectKeepsItsPictures)
{
    AppFixture f;
    f.CopyBuiltProgramData(false, {"slatewright22", "pictoslate"});
    const QString tmp = f.tree.MakeFolder("tmp");
    const HelperRuns::ScopedVariable temporary("TMPDIR", QFile::encodeName(tmp));
    const QString project = f.tree / "courses/Slides.kvx";
    QDir().mkpath(f.tree / "courses");
    {
        auto app = f.Start();
        CCorvessaDoc *doc = app->Document();
        doc->MutableSettings().TemplateType = 13; // text screens: no graphics library needed
        doc->MutableSettings().CreateFinalFeedbackScreen = 0;
        app->MainFrame()->show();
        QApplication::setActiveWindow(app->MainFrame());
        app->SwitchView(ImportViewIndex);
        CImportSummaryView *view = app->ImportView();
        view->LinearRadio()->click();
        view->SourcePath()->setFocus();
        QTest::keyClicks(view->SourcePath(), kDeck);
        f.prompt.Script({CPrompt::yes});
        QTest::mouseClick(view->ImportButton(), Qt::LeftButton);
        ASSERT_FALSE(f.prompt.Texts().isEmpty());
        EXPECT_TRUE(f.prompt.Texts().last().startsWith("Import document(s) completed"))
            << qPrintable(f.prompt.Texts().join(" | "));
        const QStringList imported = Pictures(*app->Document());
        ASSERT_EQ(imported.size(), 1) << "the picture of the third slide";
        const QStringList folders = SlideFolders(tmp);
        ASSERT_EQ(folders.size(), 1);
        EXPECT_TRUE(imported[0].startsWith(tmp + "/" + folders[0] + "/")) << qPrintable(imported[0]);
        EXPECT_TRUE(QFileInfo::exists(imported[0]));

        f.dialogs.answers = {project};
        ASSERT_TRUE(app->OnFileSave()) << qPrintable(f.prompt.Texts().join(" | "));
        const QStringList saved = Pictures(*app->Document());
        ASSERT_EQ(saved.size(), 1);
        EXPECT_TRUE(saved[0].startsWith(f.tree / "courses/Slides/")) << qPrintable(saved[0]);
        EXPECT_EQ(app->ExitInstance(), 0);
        EXPECT_EQ(SlideFolders(tmp), QStringList()) << "the slides' folder outlived the program";
    }

    auto app = f.Start({"corvessa", project});
    const QStringList reopened = Pictures(*app->Document());
    ASSERT_EQ(reopened.size(), 1);
    EXPECT_TRUE(reopened[0].startsWith(f.tree / "courses/Slides/")) << qPrintable(reopened[0]);
    const QImage picture(reopened[0]);
    EXPECT_FALSE(picture.isNull()) << qPrintable(reopened[0]);
    EXPECT_EQ(picture.size(), QSize(48, 36));
}
