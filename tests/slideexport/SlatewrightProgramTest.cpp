#include "platform/ProcessRunner.h"
#include "slideexport/SlatewrightCommandLine.h"
#include "slideexport/SlideRenderer.h"
#include "support/CompoundFileFixture.h"
#include "support/HelperRuns.h"
#include "support/PptxFixture.h"
#include "support/TempTree.h"
#include "support/ZipFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <vector>

#include <csignal>

namespace {

const QString kDeck = QStringLiteral(CORV_FIXTURES "/pptx/ten slides.pptx");

QString Program()
{
    return QCoreApplication::applicationDirPath() + "/slatewright22";
}

} // namespace

// Guards the command-line contract: arguments joined again, split at the first " _%_ ", blanks kept on both
// sides; anything else is a usage error.
TEST(SlatewrightCommandLine, SplitsAtTheFirstSeparator)
{
    struct Case { QStringList args; CSlatewrightCommandLine::Kind kind; const char *path, *folder; };
    const Case cases[] = {
        {{"/d/a b.pptx", "_%_", "/out/"}, CSlatewrightCommandLine::Export, "/d/a b.pptx", "/out/"},
        {{"/d/a", "b.pptx", "_%_", "/o", "x", "_%_", "y"}, CSlatewrightCommandLine::Export, "/d/a b.pptx", "/o x _%_ y"},
        {{"/d/a b.pptx _%_ /out dir"}, CSlatewrightCommandLine::Export, "/d/a b.pptx", "/out dir"},
        {{"--help"}, CSlatewrightCommandLine::Help, "", ""},
        {{}, CSlatewrightCommandLine::Usage, "", ""},
        {{"/d/a.pptx", "/out"}, CSlatewrightCommandLine::Usage, "", ""},
        {{"_%_", "/out"}, CSlatewrightCommandLine::Usage, "", ""},
        {{"/d/a.pptx", "_%_"}, CSlatewrightCommandLine::Usage, "", ""},
    };
    for (const Case &c : cases) {
        const auto line = CSlatewrightCommandLine::Parse(c.args);
        EXPECT_EQ(line.kind, c.kind) << c.args.join('|').toStdString();
        if (c.kind == CSlatewrightCommandLine::Export) {
            EXPECT_EQ(line.presentationPath, c.path);
            EXPECT_EQ(line.outputFolder, c.folder);
        }
    }
}

// Guards the program as the importer runs it: a presentation path with a blank and a folder ending in a
// separator export with the doubled separator and status 0; help goes to standard output, usage errors and
// failures to standard error with a non-zero status and nothing written.
TEST(SlatewrightProgram, ExitStatusAndMessages)
{
    TempTree tree;
    const QString deck = tree / "my deck.pptx";
    ASSERT_TRUE(QFile::copy(kDeck, deck));
    const QString out = tree.MakeFolder("out dir");
    auto run = CProcessRunner::Run(Program(), {deck, "_%_", out + "/"}, 60000);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(QFile::exists(out + "//slides.export.xml"));
    EXPECT_TRUE(TempTree::ReadAll(out + "/slides.export.xml").contains((out + "//my deck.pptx_picture0.png").toUtf8()));
    EXPECT_TRUE(QFile::exists(out + "/my deck.pptx_picture2.png"));

    run = CProcessRunner::Run(Program(), {"--help"}, 60000);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.standardOutput.startsWith("Usage: slatewright22"));
    // Without any argument the program shows its form; a command line without the separator is refused.
    run = CProcessRunner::Run(Program(), {deck, out}, 60000);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.standardError.startsWith("Usage: slatewright22"));
    EXPECT_TRUE(run.standardOutput.isEmpty());

    const QString broken = tree.Write("broken.pptx", "PK\x03\x04 broken");
    const QString out2 = tree.MakeFolder("out2");
    run = CProcessRunner::Run(Program(), {broken, "_%_", out2}, 60000);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains("broken.pptx")) << run.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(out2 + "/slides.export.xml"));
    run = CProcessRunner::Run(Program(), {deck, "_%_", tree / "missing"}, 60000);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains("Couldn't create the file")) << run.standardError.toStdString();
}

// Guards substitutions.txt beside the program: its pairs apply, and an item without ";" fails the run with a
// message and writes nothing.
TEST(SlatewrightProgram, SubstitutionFileBesideTheProgram)
{
    TempTree tree;
    const QString program = tree / "slatewright22";
    ASSERT_TRUE(QFile::copy(Program(), program));
    tree.Write("substitutions.txt", "11;13,146;39");
    const QString out = tree.MakeFolder("out");
    auto run = CProcessRunner::Run(program, {kDeck, "_%_", out}, 60000);
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(TempTree::ReadAll(out + "/slides.export.xml").contains("Caf\xc3\xa9 \xe2\x80\x93 it's open"));

    tree.Write("substitutions.txt", "11;13,oops");
    const QString out2 = tree.MakeFolder("out2");
    run = CProcessRunner::Run(program, {kDeck, "_%_", out2}, 60000);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains("oops")) << run.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(out2 + "/slides.export.xml"));
}

// Guards the picture mode's slide program: its command line as the importer gives it, and a clear message
// with a non-zero status (nothing written) when the presentation or the converter is missing, or when the file
// is no presentation: LibreOffice drew a Word document named .ppt (a .docx or a .doc renamed) or .pptx as
// the picture of its first page, where the slide exporter refuses it.
TEST(PictoslateProgram, FailuresAreToldAndLeaveNothing)
{
    TempTree tree;
    const QString out = tree.MakeFolder("out");
    const QString program = QCoreApplication::applicationDirPath() + "/pictoslate";
    auto run = CProcessRunner::Run(program, {tree / "missing deck.pptx", "_%_", out}, 60000);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains("could not be converted to pictures")) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains("missing deck.pptx"));
    const QByteArray docx = TempTree::ReadAll(QStringLiteral(CORV_FIXTURES "/word/safety-libreoffice.docx"));
    for (const QString &notSlides : {tree.Write("notes.ppt", docx), tree.Write("notes.pptx", docx),
                                     tree.Write("old notes.ppt", CompoundFileFixture::Bytes({"WordDocument", "1Table"})),
                                     tree.Write("plain.pptx", "Just a line of text.\n")}) {
        run = CProcessRunner::Run(program, {notSlides, "_%_", out}, 60000);
        EXPECT_EQ(run.exitCode, 1) << qPrintable(notSlides);
        EXPECT_EQ(QString::fromLocal8Bit(run.standardError).trimmed(),
                  "pictoslate: The presentation \"" + notSlides
                      + "\" could not be converted to pictures: it is not a presentation, or it is damaged.");
        EXPECT_TRUE(QDir(out).isEmpty()) << qPrintable(notSlides);
    }
    run = CProcessRunner::Run(program, {tree / "deck.pptx"}, 60000);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.standardError.contains("Usage: pictoslate"));

    CSlideRenderer renderer;
    renderer.office = tree / "no-such-office";
    QString error;
    EXPECT_FALSE(renderer.Render(QStringLiteral(CORV_FIXTURES "/pptx/three slides.pptx"), out, &error));
    EXPECT_TRUE(error.contains("could not be started")) << error.toStdString();
    EXPECT_TRUE(QDir(out).isEmpty());
}

// Guards the 50 MB slide part that ended the program in std::bad_alloc (status 134), whose raw text the
// importer then showed: it ends with the reason and status 1, having written nothing.
TEST(SlatewrightProgram, HugeSlidePartEndsWithAMessage)
{
    TempTree tree;
    auto parts = ReadZip(QStringLiteral(CORV_FIXTURES "/pptx/three slides.pptx"));
    ASSERT_FALSE(parts.empty());
    QByteArray slide = "<?xml version=\"1.0\"?><p:sld xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                       "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"><p:cSld><p:spTree><p:sp>"
                       "<p:txBody><a:p>";
    const QByteArray run = "<a:r><a:rPr b=\"1\"/><a:t>x</a:t></a:r><a:r><a:t>y</a:t></a:r>";
    slide += run.repeated((50 << 20) / run.size()) + "</a:p></p:txBody></p:sp></p:spTree></p:cSld></p:sld>";
    for (auto &[name, bytes] : parts)
        if (name == "ppt/slides/slide1.xml")
            bytes = slide;
    const QString deck = tree / "huge.pptx";
    ASSERT_TRUE(WriteZip(deck, parts, true));
    const QString out = tree.MakeFolder("out");
    const CProcessResult run50 = CProcessRunner::Run(Program(), {deck, "_%_", out}, 60000);
    EXPECT_FALSE(run50.crashed);
    EXPECT_EQ(run50.exitCode, 1);
    EXPECT_EQ(QString::fromLocal8Bit(run50.standardError).trimmed(),
              "slatewright22: The file \"" + deck + "\" is too large to import: its part \"ppt/slides/slide1.xml\" holds "
                                                    "more than 16 MB.");
    EXPECT_FALSE(QFile::exists(out + "/slides.export.xml"));
}

// Guards slides left out of the pictures when they are hidden from the slide show, so that every picture after
// one took the slide number of the slide after it (Slide13.png showed slide 14): hidden slides are drawn
// under their own numbers, as the slide XML keeps them, and a converter that leaves them out still has its
// pages numbered by the slides they show.
TEST(PictoslateProgram, HiddenSlidesKeepTheirNumbers)
{
    struct Case { int pages; std::vector<bool> hidden; std::vector<int> numbers; };
    const Case cases[] = {
        {3, {false, true, false}, {1, 2, 3}}, {2, {false, true, false}, {1, 3}}, {2, {true, false, false}, {2, 3}},
        {4, {}, {1, 2, 3, 4}},                {5, {false, true, false}, {1, 2, 3, 4, 5}}, {0, {false}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CSlideRenderer::SlideNumbersOfPages(c.pages, c.hidden), c.numbers) << c.pages;

    TempTree tree;
    const QString deck = QStringLiteral(CORV_FIXTURES "/pptx/three slides.pptx");
    const QString hiddenDeck = tree / "hidden.pptx";
    ASSERT_TRUE(WriteWithHiddenSlides(deck, hiddenDeck, {2}));
    const QString shown = tree.MakeFolder("shown"), hidden = tree.MakeFolder("hidden");
    CSlideRenderer renderer;
    QString error;
    ASSERT_TRUE(renderer.Render(deck, shown, &error)) << error.toStdString();
    ASSERT_TRUE(renderer.Render(hiddenDeck, hidden, &error)) << error.toStdString();
    for (int n = 1; n <= 3; ++n) {
        const QImage a(shown + "/" + CSlideRenderer::SlideFileName(n));
        const QImage b(hidden + "/" + CSlideRenderer::SlideFileName(n));
        ASSERT_FALSE(a.isNull() || b.isNull()) << n;
        EXPECT_EQ(a.convertToFormat(QImage::Format_RGB32), b.convertToFormat(QImage::Format_RGB32)) << "slide " << n;
    }
    EXPECT_NE(QImage(shown + "/Slide2.png").convertToFormat(QImage::Format_RGB32),
              QImage(shown + "/Slide3.png").convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(QFile::exists(hidden + "/Slide4.png"));
}

// Guards a presentation protected with a password called "not a ZIP archive" (or handed to the converter):
// both slide programs say that it is protected and that the protection must be removed, and write nothing.
TEST(PictoslateProgram, ProtectedPresentationsAreToldSo)
{
    TempTree tree;
    const QString deck = tree.Write("protected deck.pptx", CompoundFileFixture::Protected());
    for (const QString &program : {Program(), QCoreApplication::applicationDirPath() + "/pictoslate"}) {
        const QString out = tree.MakeFolder("out-" + QFileInfo(program).fileName());
        const auto run = CProcessRunner::Run(program, {deck, "_%_", out}, 60000);
        EXPECT_EQ(run.exitCode, 1) << program.toStdString();
        EXPECT_TRUE(run.standardError.contains("protected with a password")) << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.contains("protected deck.pptx")) << run.standardError.toStdString();
        EXPECT_TRUE(QDir(out).isEmpty()) << program.toStdString();
    }
}

// Guards the picture mode's slide program asked to end while LibreOffice draws (the author's Cancel, or the
// time limit): it ended at once and left its folder, with the copy of the deck and LibreOffice's profile, in the
// temporary folder, and LibreOffice running. Asked to end, it ends LibreOffice, removes its folder, and says so.
TEST(PictoslateProgram, StoppedItLeavesNothing)
{
    TempTree tree;
    const QString offices = tree / "offices.pid";
    HelperRuns::WriteProgram(tree, "bin/soffice", ("sleep 600 &\necho $! >> '" + offices + "'\nwait $!\n").toUtf8());
    const QString tmp = tree.MakeFolder("tmp");
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", tree / "bin:" + environment.value("PATH"));
    environment.insert("TMPDIR", tmp);
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationDirPath() + "/pictoslate",
                  {QStringLiteral(CORV_FIXTURES "/pptx/three slides.pptx"), "_%_", tree.MakeFolder("out")});
    ASSERT_TRUE(program.waitForStarted(10000));
    QElapsedTimer clock;
    clock.start();
    while (TempTree::ReadAll(offices).isEmpty() && clock.elapsed() < 30000)
        QThread::msleep(20);
    ASSERT_FALSE(TempTree::ReadAll(offices).isEmpty()) << "LibreOffice was started";
    EXPECT_FALSE(HelperRuns::Left(tmp).isEmpty()) << "the program works in a folder of its own";
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(60000)) << "the program ends when asked";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(program.readAllStandardError().contains("it was stopped"));
    EXPECT_FALSE(HelperRuns::Running(TempTree::ReadAll(offices).trimmed().toLongLong())) << "LibreOffice outlived it";
    EXPECT_EQ(HelperRuns::Left(tmp), QStringList());
    EXPECT_TRUE(QDir(tree / "out").isEmpty());
}

namespace {

// A PDF of two pages, as LibreOffice leaves one for the slides.
QString TwoPagePdf(const TempTree &tree)
{
    const QString path = tree / "slides-made.pdf";
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QSizeF(254, 190.5), QPageSize::Millimeter));
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, 2000, 2000), Qt::blue);
    writer.newPage();
    painter.fillRect(QRect(0, 0, 2000, 2000), Qt::red);
    painter.end();
    return path;
}

// The words of an office stand-in that takes the folder its output goes to from --outdir.
const QByteArray kOutdir = "for a; do [ \"$prev\" = --outdir ] && dir=\"$a\"; prev=\"$a\"; done\n";

} // namespace

// Guards LibreOffice started by the picture mode's slide program in a process group of its own: the runner
// ends the slide program's group when the author cancels or the time runs out, and that reached LibreOffice
// only through the slide program, which killed it before it could end itself. LibreOffice now runs in the
// runner's group: the runner's signal reaches it at once (a stand-in notes that it was asked to end), and
// nothing of it is left.
TEST(PictoslateProgram, OfficeRunsInTheRunnersGroup)
{
    TempTree tree;
    const QString noted = tree / "noted";
    HelperRuns::WriteProgram(tree, "bin/soffice",
                             ("echo \"group $(cut -d' ' -f5 /proc/$$/stat) parent $PPID\" >> '" + noted
                              + "'\ntrap 'echo asked to end >> \"" + noted
                              + "\"; exit 0' TERM\nsleep 600 &\necho \"sleep $!\" >> '" + noted + "'\nwait $!\n")
                                 .toUtf8());
    const HelperRuns::FolderFirstOnPath path(tree / "bin");
    const HelperRuns::HelperLimit limit(4000);
    const QString out = tree.MakeFolder("out");
    const CProcessResult run = CProcessRunner::RunHelper(QCoreApplication::applicationDirPath() + "/pictoslate",
                                                         {kDeck, "_%_", out});
    EXPECT_TRUE(run.timedOut);
    const QStringList lines = QString::fromUtf8(TempTree::ReadAll(noted)).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2) << qPrintable(lines.join(" | "));
    const QStringList started = lines[0].split(u' ');
    ASSERT_EQ(started.size(), 4) << qPrintable(lines[0]);
    EXPECT_EQ(started[1], started[3]) << "LibreOffice ran outside the group of the slide program the runner started";
    EXPECT_TRUE(lines.contains("asked to end")) << qPrintable(lines.join(" | "));
    const qint64 sleeper = lines[1].mid(6).toLongLong();
    EXPECT_FALSE(HelperRuns::Running(sleeper)) << "what LibreOffice started outlived it";
    EXPECT_TRUE(QDir(out).isEmpty());
}

// Guards a network namespace that the system allowed when asked but refused when LibreOffice was started in
// it (a limit on namespaces reached meanwhile): the slides failed with "LibreOffice ended with status 1
// (unshare: ...)". The program says that the isolation failed and draws the slides with LibreOffice's
// profile alone, as where no namespace is allowed.
TEST(PictoslateProgram, IsolationRefusedAtTheRunFallsBackToTheProfile)
{
    TempTree tree;
    HelperRuns::WriteProgram(tree, "refusing/unshare",
                             "while [ \"$1\" != -- ]; do shift; done; shift\n"
                             "case \"$(basename \"$1\")\" in true) exec \"$@\";; esac\n"
                             "echo 'unshare: unshare failed: No space left on device' >&2\nexit 1\n");
    const QString pdf = TwoPagePdf(tree);
    HelperRuns::WriteProgram(tree, "bin/soffice", kOutdir + "echo ran >> '" + (tree / "ran").toUtf8() + "'\ncp '"
                                                      + pdf.toUtf8() + "' \"$dir/slides.pdf\"\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", tree / "refusing:" + tree / "bin:" + environment.value("PATH"));
    QProcess program;
    program.setProcessEnvironment(environment);
    const QString out = tree.MakeFolder("out");
    program.start(QCoreApplication::applicationDirPath() + "/pictoslate", {kDeck, "_%_", out});
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitCode(), 0) << qPrintable(said);
    EXPECT_EQ(said.trimmed(), "pictoslate: LibreOffice could not be kept in a network namespace of its own (unshare: "
                              "unshare failed: No space left on device); it runs with its profile's settings alone, "
                              "which keep it off the network.");
    EXPECT_EQ(TempTree::ReadAll(tree / "ran"), "ran\n") << "LibreOffice ran once, with its profile alone";
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList({"Slide1.png", "Slide2.png"}));
}

// Guards the date fields of the slide pictures: LibreOffice drew each as the day it drew the slides, where
// the slides show the date the presentation holds. The pictures of a presentation with date fields are those
// of the same presentation with its dates as plain text.
TEST(PictoslateProgram, DateFieldsShowTheDateTheyHold)
{
    TempTree tree;
    const QString fields = QStringLiteral(CORV_FIXTURES "/pptx/fields.pptx");
    auto entries = ReadZip(fields);
    for (auto &[name, bytes] : entries) {
        bytes.replace("<a:fld id=\"{B6F15528-21DE-4FAA-801E-634DDDAF4B2B}\" type=\"datetime1\">", "<a:r>");
        bytes.replace("<a:fld id=\"{B6F15528-21DE-4FAA-801E-634DDDAF4B2B}\" type=\"datetime\">", "<a:r>");
        bytes.replace("<a:t>5/17/2019</a:t></a:fld>", "<a:t>5/17/2019</a:t></a:r>");
        bytes.replace("<a:t>17 May 2019</a:t></a:fld>", "<a:t>17 May 2019</a:t></a:r>");
    }
    const QString plain = tree / "plain.pptx";
    ASSERT_TRUE(WriteZip(plain, entries));
    ASSERT_FALSE(TempTree::ReadAll(fields).isEmpty());
    const QString withFields = tree.MakeFolder("fields"), withText = tree.MakeFolder("text");
    CSlideRenderer renderer;
    QString error;
    ASSERT_TRUE(renderer.Render(fields, withFields, &error)) << qPrintable(error);
    ASSERT_TRUE(renderer.Render(plain, withText, &error)) << qPrintable(error);
    for (int n = 1; n <= 2; ++n) {
        const QImage a(withFields + "/" + CSlideRenderer::SlideFileName(n));
        const QImage b(withText + "/" + CSlideRenderer::SlideFileName(n));
        ASSERT_FALSE(a.isNull() || b.isNull()) << n;
        EXPECT_EQ(a.convertToFormat(QImage::Format_RGB32), b.convertToFormat(QImage::Format_RGB32)) << "slide " << n;
    }
}
