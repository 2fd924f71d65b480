/*
 * Runs UI tests against the application inside a temporary folder tree. The constructor writes the
 * start-up files into the program folder. Options points the application at that tree and at the
 * fixture's recording prompt and scripted dialogs, and Start builds the application from those
 * options and runs its start-up. WriteProject and WriteMenuProject build a document in memory and
 * save it under the tree, and CopyBuiltProgramData adds the build's data to the program folder.
 * PressCommand and RunTool drive the main window and outside programs for the tests.
 */
#include "AppFixture.h"

#include "app/ui/MainFrame.h"
#include "document/CorvessaDoc.h"
#include "document/ProjectFile.h"
#include "document/ScreenFactory.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/CorvContext.h"
#include "support/AsCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

QString ShownTitle(const QWidget *window)
{
    // A widget that has no native window handle yet gives an empty title instead of a null
    // dereference.
    return window->windowHandle() ? window->windowHandle()->title() : QString();
}

void PressCommand(CMainFrame &frame, int id)
{
    // Command states are refreshed first, so isEnabled reflects the document as it is now rather
    // than at the last update.
    frame.UpdateCommandStates();
    QAction *action = frame.Action(id);
    // A fatal assertion here returns only from PressCommand, so the calling test goes on, already
    // failed.
    ASSERT_TRUE(action && action->isEnabled()) << "command " << id << " greyed";
    // Only a visible toolbar's button is clicked, so the press goes through the widget a user
    // would touch; the first matching button ends the call.
    for (QToolBar *bar : frame.findChildren<QToolBar *>())
        if (bar->isVisible() && bar->actions().contains(action))
            if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action))) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
    // No visible bar shows the command, so the action is triggered directly, as its menu entry
    // would.
    action->trigger();
}

AppFixture::AppFixture()
{
    // Each start-up file goes under bin, the folder ProgramFolder names; the text files use CR LF
    // line ends.
    tree.Write("bin/exclusionList.txt", "the\r\nand\r\n");
    tree.Write("bin/specialChars.txt", "a\tb\r\na\tc\r\nabc\r\n");
    tree.Write("bin/images.xml", "<?xml version=\"1.0\"?>\n<images><image><file>apple.jpg</file></image></images>\n");
    tree.Write("bin/registry.ini", "[Software\\Zerandt\\Corvessa 4]\n");
}

CAppOptions AppFixture::Options(const QStringList &arguments)
{
    // Each path the application takes from the machine is redirected into the tree, and prompts
    // and file dialogs go to the fixture's recorders, so answers can be scripted before Start.
    CAppOptions options;
    options.arguments = arguments;
    options.programFolder = ProgramFolder();
    options.appDataBase = tree / "config";
    options.prompt = &prompt;
    options.fileDialogs = &dialogs;
    options.processId = kProcessId;
    return options;
}

std::unique_ptr<CCorvessaApp> AppFixture::Start(const QStringList &arguments, CStartupSequence::Result expected)
{
    auto app = std::make_unique<CCorvessaApp>(Options(arguments));
    const CStartupSequence::Result result = app->InitInstance();
    // The enum is cast to int so gtest can print both sides; on a mismatch the prompt texts
    // recorded during start-up say why.
    EXPECT_EQ(int(result), int(expected)) << qPrintable(prompt.Texts().join(" | "));
    // The application is returned even on a wrong result, since EXPECT lets the test go on.
    return app;
}

QString AppFixture::WriteProject(const QString &relative, const QList<std::tuple<QString, QString, int>> &screens,
                                 const QString &courseName)
{
    CCorvContext context;
    context.prompt = &prompt;
    CCorvessaDoc doc(context);
    doc.OnNewDocument();
    doc.MutableSettings().CourseName = courseName;
    // Screens are numbered from 1 in the order given: three tuples give screens 1, 2 and 3.
    int number = 1;
    for (const auto &[label, title, pageType] : screens)
        doc.AddScreen(std::make_unique<CCorvPage>(number++, title, "", "", 0, label, pageType, 0));
    const QString path = tree / relative;
    // The folder is made relative to the tree by cutting off the tree's path and its slash: for
    // "a/b.kvx" the folder made is "a".
    tree.MakeFolder(QFileInfo(path).path().mid(tree.Path().size() + 1));
    EXPECT_TRUE(AsCommand::Save(doc, path)) << qPrintable(prompt.Texts().join(" | "));
    return path;
}

QString AppFixture::WriteMenuProject(const QString &relative, const QList<std::pair<QString, QString>> &topics)
{
    CCorvContext context;
    context.prompt = &prompt;
    // The menu's title picture is the theme's, from the program folder, as the program makes it with its first
    // theme.
    context.programFolder = ProgramFolder();
    CCorvessaDoc doc(context);
    doc.OnNewDocument();
    doc.MutableSettings().MenuBasedCourse = 1;
    doc.MutableSettings().Theme = QStringLiteral("Classical");
    CScreenFactory factory(doc);
    // The main menu has no anchor; each topic container is then placed after the last screen
    // added.
    CCorvPage *after = factory.AddMainMenuScreen(QStringLiteral("Main menu"), QStringLiteral("1"), nullptr);
    int number = 1;
    for (const auto &[title, screen] : topics) {
        // The second topic gets label 1_2, and its screen gets 1_2_1.
        const QString label = QStringLiteral("1_%1").arg(number++);
        CCorvPage *topic = factory.AddContainerScreen(title, "", "", 0, label, after);
        // The screen goes under its topic, and what AddScreen returns becomes the anchor for the
        // next topic's container.
        after = doc.AddScreen(std::make_unique<CCorvPage>(doc.TakeNextScreenNumber(), screen, "", "", 0,
                                                          label + "_1", pt_document, 0),
                              topic);
    }
    const QString path = tree / relative;
    tree.MakeFolder(QFileInfo(path).path().mid(tree.Path().size() + 1));
    EXPECT_TRUE(AsCommand::Save(doc, path)) << qPrintable(prompt.Texts().join(" | "));
    return path;
}

void AppFixture::CopyBuiltProgramData(bool replace, const QStringList &programs)
{
    const QDir built(QStringLiteral(CORV_BUILT_PROGRAM_FOLDER));
    for (const QFileInfo &entry : built.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
        // Executables are copied only when named; folders and other files are always copied.
        if (entry.isFile() && entry.isExecutable() && !programs.contains(entry.fileName()))
            continue;
        const QString target = ProgramFolder() + u'/' + entry.fileName();
        // Only an existing file is checked: it is kept unless replace is set, and with replace it
        // is removed before copying.
        if (entry.isFile() && QFileInfo::exists(target)) {
            if (!replace)
                continue;
            QFile::remove(target);
        }
        EXPECT_EQ(QProcess::execute("cp", {"-R", entry.absoluteFilePath(), target}), 0) << qPrintable(target);
    }
}

ToolRun RunTool(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
                int timeoutMs)
{
    QProcess process;
    // Both channels are merged, so output holds stdout and stderr interleaved.
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A program that never starts gives the default ToolRun: status -1 and empty output.
    if (!process.waitForStarted(10000))
        return {};
    // On a timeout the process is killed and given five seconds to end; its output so far is
    // returned with a note, and status -1.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return {-1, QString::fromUtf8(process.readAll()).trimmed() + QStringLiteral("\n(ran out of time)")};
    }
    // A crash gives -1 even though the process has an exit code.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll()).trimmed()};
}
