// Word documents (.doc) and presentations (.ppt) of the older binary formats, read through the .docx and
// .pptx that LibreOffice makes of them. A stand-in for LibreOffice here does what it does (a converted file in
// the folder it is given, or nothing, or a status); the real one runs in the windows' tests.
#include "document/CorvessaDoc.h"
#include "import/PPT2KVPage.h"
#include "import/WordDocumentReader.h"
#include "model/ComponentTextbox.h"
#include "model/CorvPage.h"
#include "platform/CorvContext.h"
#include "platform/RecordingPrompt.h"
#include "platform/ooxml/OfficeConverter.h"
#include "support/CompoundFileFixture.h"
#include "support/HelperRuns.h"
#include "support/OlderBinaryFixture.h"
#include "support/TempTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kSafetyLibreOffice = QStringLiteral(CORV_FIXTURES "/word/safety-libreoffice.docx");
const QString kThreeSlides = QStringLiteral(CORV_FIXTURES "/pptx/three slides.pptx");

// A stand-in for LibreOffice: it writes its arguments, one a line, to "arguments" in the tree, then runs the
// action with $out (the output folder) and $fmt (the format asked for) set.
QString FakeOfficeProgram(const TempTree &tree, const QString &name, const QString &action)
{
    const QString script = tree.Write(
        "bin/" + name,
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nout=''; fmt=''\n"
                       "while [ $# -gt 0 ]; do case \"$1\" in --outdir) out=\"$2\"; shift;; --convert-to) fmt=\"$2\"; "
                       "shift;; esac; shift; done\nmkdir -p \"$out\"\n%2\n")
            .arg(tree / "arguments", action)
            .toUtf8());
    QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);
    return script;
}

QStringList StylesAndTexts(const CWordDocument &doc)
{
    QStringList out;
    for (const auto &p : doc.paragraphs)
        out << p.styleName + ": " + p.text;
    return out;
}

// The texts of a screen's text boxes, paragraph ends left out, joined by "|".
QString BoxTexts(const CCorvPage &screen)
{
    QStringList texts;
    for (const auto &c : screen.GetComponentList())
        if (auto *box = dynamic_cast<const CComponentTextbox *>(c.get()))
            texts << QString(box->GetRichText().GetText()).remove(u'\r').remove(u'\n').remove(QChar(0x0B));
    return texts.join(u'|');
}

} // namespace

// Guards a .doc refused although LibreOffice can read it, a conversion that failed taken for a document (or
// told with the converted copy's name), LibreOffice left to run on a file that is no Word document (it would
// read it as plain text), and the present refusal lost where LibreOffice is missing. A converted document reads
// as the .docx it was made from, through a copy of its own, and the copy goes with the read; its folder is named
// by the process, as a killed run's is then found (it was named by nothing, and stayed for good).
TEST(OlderBinaryFormats, WordDocumentThroughTheConverter)
{
    TempTree tree;
    const QString doc = tree.Write("old safety.doc", CompoundFileFixture::Bytes({"WordDocument", "1Table"}));
    const QString notWord = tree.Write("slides.doc", CompoundFileFixture::Bytes({"PowerPoint Document"}));
    const auto expected = CWordDocumentReader::Read(kSafetyLibreOffice);
    ASSERT_TRUE(expected) << expected.Error().toStdString();
    struct Case {
        const char *name;
        QString path;
        QString action;   // empty: no LibreOffice at all
        QString error;    // empty: the document is read
        bool ran;
    };
    const Case cases[] = {
        {"converted", doc, QStringLiteral("cp '%1' \"$out/document.$fmt\"").arg(kSafetyLibreOffice), {}, true},
        {"no LibreOffice", doc, {},
         doc + " is a document in the old binary format (.doc), which cannot be read. Save it as a .docx document and "
               "import that.",
         false},
        {"nothing written, status 0", doc, "echo 'Error: source file could not be loaded' >&2",
         doc + " is a document in the old binary format (.doc) that could not be converted: LibreOffice could not read "
               "it; it may be damaged.",
         true},
        {"status 5", doc, "echo 'Error: boom' >&2; exit 5",
         doc + " is a document in the old binary format (.doc) that could not be converted: LibreOffice ended with "
               "status 5 (Error: boom).",
         true},
        {"not a Word document", notWord, "exit 0", notWord + " is not a word-processing document, or it is damaged.", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(tree / "arguments");
        COfficeConverter converter;
        converter.SetProgram(c.action.isEmpty() ? tree / "bin/no-such-office" : FakeOfficeProgram(tree, "soffice", c.action));
        const auto read = CWordDocumentReader::Read(c.path, converter);
        EXPECT_EQ(QFileInfo::exists(tree / "arguments"), c.ran);
        if (!c.error.isEmpty()) {
            ASSERT_FALSE(read);
            EXPECT_EQ(read.Error(), c.error);
            continue;
        }
        ASSERT_TRUE(read) << read.Error().toStdString();
        EXPECT_EQ(StylesAndTexts(**read), StylesAndTexts(**expected));
    }

    // The arguments of a conversion: a profile of its own and a fixed name for the copy, in a folder of the
    // conversion's own that goes with the converter (the reader's own converter goes when it has read).
    QFile::remove(tree / "arguments");
    {
        COfficeConverter converter;
        converter.SetProgram(FakeOfficeProgram(tree, "soffice", QStringLiteral("cp '%1' \"$out/document.$fmt\"").arg(kSafetyLibreOffice)));
        ASSERT_TRUE(CWordDocumentReader::Read(doc, converter));
    }
    const QStringList arguments = QString::fromUtf8(TempTree::ReadAll(tree / "arguments")).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(arguments.size(), 8) << arguments.join(" ").toStdString();
    const QString folder = QFileInfo(arguments.last()).path();
    EXPECT_EQ(arguments.last(), folder + "/document.doc");
    EXPECT_EQ(arguments.first(), "-env:UserInstallation=file://" + folder + "/profile");
    EXPECT_EQ(arguments.mid(1, 6), QStringList({"--headless", "--norestore", "--convert-to", "docx", "--outdir",
                                                folder + "/out"}));
    EXPECT_NE(folder, QFileInfo(doc).path());
    EXPECT_FALSE(QFileInfo::exists(folder)) << "the converted copy was left behind";
    // Named by this process, so that a later run removes it where this one is killed.
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(
        QStringLiteral("corvessa-convert-%1-").arg(QCoreApplication::applicationPid())))
        << folder.toStdString();

    // A converted file that is no package is told by the document's own name.
    COfficeConverter converter;
    converter.SetProgram(FakeOfficeProgram(tree, "soffice", "echo garbage > \"$out/document.$fmt\""));
    const auto damaged = CWordDocumentReader::Read(doc, converter);
    ASSERT_FALSE(damaged);
    EXPECT_TRUE(damaged.Error().contains(doc)) << damaged.Error().toStdString();
    EXPECT_FALSE(damaged.Error().contains("corvessa-convert")) << damaged.Error().toStdString();
}

// Guards a .ppt refused by the slide exporter although LibreOffice can convert it: the exporter reads the
// converted .pptx and the slides come in as those of the .pptx do. Without LibreOffice the exporter's refusal
// stands; a failed conversion, or a compound file that is no presentation, is told by the presentation's name.
TEST(OlderBinaryFormats, PresentationThroughTheConverter)
{
    TempTree tree;
    CRecordingPrompt prompt;
    CCorvContext context;
    context.programFolder = QCoreApplication::applicationDirPath();
    context.prompt = &prompt;
    CCorvessaDoc doc(context);
    doc.OnNewDocument();
    const QString ppt = tree.Write("old deck.ppt", CompoundFileFixture::Bytes({"PowerPoint Document", "Pictures"}));
    const QString notDeck = tree.Write("letter.ppt", CompoundFileFixture::Bytes({"WordDocument"}));

    CPPT2KVPage fromPptx(doc);
    const auto expected = fromPptx.ImportPowerPointWithLabel(kThreeSlides, QString());
    ASSERT_TRUE(expected) << expected.Error().toStdString();
    QStringList expectedTexts;
    for (const CCorvPage *screen : fromPptx.CreatedScreens())
        expectedTexts << screen->GetTitle() + ": " + BoxTexts(*screen);

    CPPT2KVPage importer(doc);
    importer.SetOfficeProgram(FakeOfficeProgram(tree, "soffice", QStringLiteral("cp '%1' \"$out/document.$fmt\"").arg(kThreeSlides)));
    const auto converted = importer.ImportPowerPointWithLabel(ppt, QString());
    ASSERT_TRUE(converted) << converted.Error().toStdString();
    QStringList texts;
    for (const CCorvPage *screen : importer.CreatedScreens())
        texts << screen->GetTitle() + ": " + BoxTexts(*screen);
    EXPECT_EQ(texts, expectedTexts);
    EXPECT_TRUE(TempTree::ReadAll(tree / "arguments").contains("--convert-to\npptx\n"));

    struct Case {
        const char *name;
        QString path;
        QString action;   // empty: no LibreOffice at all
        QString error;
    };
    const Case cases[] = {
        {"no LibreOffice", ppt, {},
         "The file \"" + ppt + "\" cannot be opened: it is in an older binary format (.doc, .ppt), not an Office Open "
                               "XML package; save it in the newer format (.docx, .pptx) and import that."},
        {"status 5", ppt, "echo 'Error: boom' >&2; exit 5",
         "The presentation \"" + ppt + "\" is in the old binary format (.ppt) and could not be converted: LibreOffice "
                                       "ended with status 5 (Error: boom)."},
        {"not a presentation", notDeck, "exit 0",
         "The presentation \"" + notDeck + "\" could not be exported: it is not a presentation, or it is damaged."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CPPT2KVPage refused(doc);
        refused.SetOfficeProgram(c.action.isEmpty() ? tree / "bin/no-such-office" : FakeOfficeProgram(tree, "soffice", c.action));
        const size_t screens = doc.MainScreens().size();
        const auto result = refused.ImportPowerPointWithLabel(c.path, QString());
        ASSERT_FALSE(result);
        EXPECT_EQ(result.Error(), c.error);
        EXPECT_EQ(doc.MainScreens().size(), screens);
    }
}

// Guards a conversion that never ends: the import must not wait for it for good where a window waits for it, and
// where nothing does, LibreOffice must end with the slide program that started it, leaving nothing of the deck in
// the temporary folder. A stand-in LibreOffice that never ends, and a limit made short: the .doc, the .ppt
// converted for the slide XML and the .ppt drawn as slide pictures each end at the limit, told so in words, with
// the office ended and nothing left in the temporary folder. The limit's clock stands still until the stand-in
// office has started and moves on from then, so that a busy machine, slow to start the slide program and the
// office, never ends the run before the office ran; and each case runs twice, the second time with the office
// started before the runner reads the helper's start, as a busy machine may also let it.
TEST(OlderBinaryFormats, ConversionsThatNeverEndAreEndedAtTheLimit)
{
    TempTree tree;
    const QString doc = tree.Write("old.doc", CompoundFileFixture::Bytes({"WordDocument", "1Table"}));
    const QString ppt = tree.Write("old deck.ppt", CompoundFileFixture::Bytes({"PowerPoint Document"}));
    const QString offices = tree / "offices.pid";
    // A minute stands for never: a limit that never comes fails the case rather than keep it waiting.
    HelperRuns::WriteProgram(tree, "bin/soffice", ("sleep 60 & echo $! >> '" + offices + "'\nwait\n").toUtf8());
    const HelperRuns::FolderFirstOnPath path(tree / "bin");
    const HelperRuns::ScopedVariable tmp("TMPDIR", QFile::encodeName(tree.MakeFolder("tmp")));
    const HelperRuns::HelperLimit limit(1000);

    CRecordingPrompt prompt;
    CCorvContext context;
    context.programFolder = QCoreApplication::applicationDirPath();
    context.prompt = &prompt;
    CCorvessaDoc course(context);
    course.OnNewDocument();
    const auto importDeck = [&](int asPictures) {
        course.MutableSettings().ImportPowerpointAsImages = asPictures;
        CPPT2KVPage slides(course);
        const auto imported = slides.ImportPowerPointWithLabel(ppt, QString());
        return imported ? QString() : imported.Error();
    };
    struct Case {
        const char *name;
        std::function<QString()> run;
        QString error;
    };
    const Case cases[] = {
        {"a .doc", [&] { return CWordDocumentReader::Read(doc).Error(); },
         doc + " is a document in the old binary format (.doc) that could not be converted: LibreOffice did not "
               "finish in 1 second."},
        {"a .ppt for the slide XML", [&] { return importDeck(0); },
         "The presentation \"" + ppt + "\" is in the old binary format (.ppt) and could not be converted: LibreOffice "
                                       "did not finish in 1 second."},
        {"a .ppt as slide pictures", [&] { return importDeck(1); },
         "The presentation \"" + ppt + "\" could not be exported: LibreOffice did not finish in 1 second."},
    };
    const auto officeRan = [&offices] { return QFileInfo(offices).size() > 0; };
    for (const auto start : {HelperRuns::HelperClock::Start::AsItComes, HelperRuns::HelperClock::Start::AfterTheHelperRan})
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(start == HelperRuns::HelperClock::Start::AsItComes ? "the runner reads its start as it comes"
                                                                            : "the office runs before the runner reads its start");
            QFile::remove(offices);
            const HelperRuns::HelperClock clock(officeRan, start);
            EXPECT_EQ(c.run(), c.error);
            const QList<QByteArray> started = TempTree::ReadAll(offices).split('\n');
            ASSERT_FALSE(started.front().isEmpty()) << "the office ran";
            for (const QByteArray &pid : started)
                EXPECT_FALSE(HelperRuns::Running(pid.toLongLong())) << "the office outlived the limit";
            EXPECT_EQ(HelperRuns::Left(tree / "tmp"), QStringList()) << "the conversion left its files behind";
            EXPECT_TRUE(course.MainScreens().empty());
        }
}

// Guards a file called .ppt that is neither a compound file nor a ZIP package, which was told "it is not a ZIP
// archive" (or handed to LibreOffice, which reads anything as text): it is told as a damaged .ppt is, as the same
// bytes called .doc are, in either mode, and no helper runs.
TEST(OlderBinaryFormats, NoContainerCalledPptIsADamagedPresentation)
{
    TempTree tree;
    HelperRuns::WriteProgram(tree, "bin/soffice", ("touch '" + tree / "office ran" + "'\nexit 1\n").toUtf8());
    const HelperRuns::FolderFirstOnPath path(tree / "bin");
    CRecordingPrompt prompt;
    CCorvContext context;
    context.programFolder = QCoreApplication::applicationDirPath();
    context.prompt = &prompt;
    CCorvessaDoc course(context);
    course.OnNewDocument();
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    const std::pair<const char *, QByteArray> files[] = {
        {"random bytes", noise}, {"empty", QByteArray()}, {"plain text", "Slide 1\nWelcome to the course.\n"}};
    for (const auto &[name, bytes] : files) {
        SCOPED_TRACE(name);
        const QString ppt = tree.Write(QString(name) + ".ppt", bytes);
        const QString doc = tree.Write(QString(name) + ".doc", bytes);
        for (const int asPictures : {0, 1}) {
            SCOPED_TRACE(asPictures ? "slide pictures" : "slide XML");
            course.MutableSettings().ImportPowerpointAsImages = asPictures;
            CPPT2KVPage slides(course);
            const auto imported = slides.ImportPowerPointWithLabel(ppt, QString());
            ASSERT_FALSE(imported);
            EXPECT_EQ(imported.Error(),
                      "The presentation \"" + ppt + "\" could not be exported: it is not a presentation, or it is damaged.");
        }
        const auto read = CWordDocumentReader::Read(doc);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.Error(), doc + " is not a word-processing document, or it is damaged.");
        EXPECT_FALSE(QFileInfo::exists(tree / "office ran"));
        EXPECT_TRUE(course.MainScreens().empty());
    }
}

namespace {

// A presentation saved on 17 May 2019 whose slide shows its number in its text, and on its footer the date
// that keeps itself up to date: as a presentation program of the time saves one.
QByteArray FieldsPresentation()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
           "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
           "xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\" "
           "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
           "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
           "office:version=\"1.3\" office:mimetype=\"application/vnd.oasis.opendocument.presentation\">\n"
           "<office:meta><dc:date>2019-05-17T12:00:00</dc:date></office:meta>\n"
           "<office:master-styles><style:master-page style:name=\"Default\">"
           "<draw:frame presentation:class=\"date-time\" svg:x=\"1cm\" svg:y=\"19cm\" svg:width=\"8cm\" svg:height=\"1cm\">"
           "<draw:text-box><text:p><presentation:date-time/></text:p></draw:text-box></draw:frame>"
           "</style:master-page></office:master-styles>\n"
           "<office:body><office:presentation>"
           "<presentation:date-time-decl presentation:name=\"today\" presentation:source=\"current-date\"/>\n"
           "<draw:page draw:name=\"Slide1\" draw:master-page-name=\"Default\" presentation:use-date-time-name=\"today\">"
           "<draw:frame svg:x=\"2cm\" svg:y=\"2cm\" svg:width=\"14cm\" svg:height=\"2cm\"><draw:text-box>"
           "<text:p>Slide <text:page-number>1</text:page-number> here</text:p></draw:text-box></draw:frame></draw:page>\n"
           "</office:presentation></office:body></office:document>\n";
}

// Whether the text shows the day in one of the formats a date field is written in.
bool ShowsDay(const QString &text, const QDate &day)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const char *format : {"M/d/yy", "M/d/yyyy", "MM/dd/yy", "MM/dd/yyyy", "d/M/yyyy", "dd/MM/yyyy", "dd.MM.yyyy",
                               "yyyy-MM-dd", "d MMMM yyyy", "MMMM d, yyyy", "dddd, MMMM d, yyyy"})
        if (text.contains(english.toString(day, QString::fromLatin1(format))))
            return true;
    return false;
}

} // namespace

// Guards the fields of a .ppt imported through its slide XML: LibreOffice converts a slide-number field to
// "<number>", which the screen showed, and a date field that keeps itself up to date to the day it converts
// the file, which the screen showed too. The slide's number shows, and the day the presentation was saved,
// as a .pptx holds it in its date fields. LibreOffice makes the .ppt and converts it.
TEST(OlderBinaryFormats, FieldsShowTheSlidesNumberAndTheDayThePresentationWasSaved)
{
    TempTree tree;
    QString error;
    const QString ppt = OlderBinaryFixture::Make(tree.Write("fields.fodp", FieldsPresentation()), "ppt", &error);
    ASSERT_FALSE(ppt.isEmpty()) << qPrintable(error);
    CRecordingPrompt prompt;
    CCorvContext context;
    context.programFolder = QCoreApplication::applicationDirPath();
    context.prompt = &prompt;
    CCorvessaDoc course(context);
    course.OnNewDocument();
    CPPT2KVPage slides(course);
    const auto imported = slides.ImportPowerPointWithLabel(ppt, QString());
    ASSERT_TRUE(imported) << qPrintable(imported.Error());
    ASSERT_EQ(slides.CreatedScreens().size(), 1u);
    const QStringList boxes = BoxTexts(*slides.CreatedScreens().front()).split(u'|');
    ASSERT_EQ(boxes.size(), 2) << qPrintable(boxes.join(" | "));
    EXPECT_EQ(boxes[0], "Slide 1 here");
    EXPECT_TRUE(ShowsDay(boxes[1], QDate(2019, 5, 17))) << qPrintable(boxes[1]);
    EXPECT_FALSE(ShowsDay(boxes[1], QDate::currentDate())) << qPrintable(boxes[1]);
}
