// LibreOffice converting a document from elsewhere (.doc, .ppt, a presentation drawn as slide pictures) reaches
// nothing that the document names: documents made here with linked pictures and links at a local listener are
// converted by the real LibreOffice, and the listener sees no connection.
#include "document/CorvessaDoc.h"
#include "import/PPT2KVPage.h"
#include "import/WordDocumentReader.h"
#include "model/ComponentTextbox.h"
#include "model/CorvPage.h"
#include "platform/CorvContext.h"
#include "platform/RecordingPrompt.h"
#include "platform/ooxml/OfficeConverter.h"
#include "support/CompoundFileFixture.h"
#include "support/ConnectionListener.h"
#include "support/HelperRuns.h"
#include "support/OlderBinaryFixture.h"
#include "support/TempTree.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <vector>

#include <unistd.h>

using namespace HelperRuns;

namespace {

// A text document with two linked pictures (web and secure web) and a link, all at the address.
QByteArray LinkedText(const QString &at)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
               "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
               "xmlns:xlink=\"http://www.w3.org/1999/xlink\" office:version=\"1.3\" "
               "office:mimetype=\"application/vnd.oasis.opendocument.text\"><office:body><office:text>\n"
               "<text:p>Linked pictures and a link.</text:p>\n<text:p>"
               "<draw:frame text:anchor-type=\"as-char\" svg:width=\"1cm\" svg:height=\"1cm\"><draw:image "
               "xlink:href=\"http://%1/linked.png\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>"
               "</draw:frame> <draw:frame text:anchor-type=\"as-char\" svg:width=\"1cm\" svg:height=\"1cm\"><draw:image "
               "xlink:href=\"https://%1/secure.png\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>"
               "</draw:frame></text:p>\n"
               "<text:p><text:a xlink:type=\"simple\" xlink:href=\"http://%1/page.html\">A link</text:a></text:p>\n"
               "</office:text></office:body></office:document>\n")
        .arg(at)
        .toUtf8();
}

// A presentation of one slide: the same pictures, and a text with a link.
QByteArray LinkedSlides(const QString &at)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
               "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
               "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
               "xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\" office:version=\"1.3\" "
               "office:mimetype=\"application/vnd.oasis.opendocument.presentation\">"
               "<office:body><office:presentation><draw:page draw:name=\"Slide1\">\n"
               "<draw:frame svg:x=\"2cm\" svg:y=\"2cm\" svg:width=\"6cm\" svg:height=\"4cm\"><draw:image "
               "xlink:href=\"http://%1/linked.png\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>"
               "</draw:frame>\n"
               "<draw:frame svg:x=\"10cm\" svg:y=\"2cm\" svg:width=\"6cm\" svg:height=\"4cm\"><draw:image "
               "xlink:href=\"https://%1/secure.png\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>"
               "</draw:frame>\n"
               "<draw:frame svg:x=\"2cm\" svg:y=\"8cm\" svg:width=\"14cm\" svg:height=\"2cm\"><draw:text-box><text:p>"
               "Linked slide <text:a xlink:type=\"simple\" xlink:href=\"http://%1/page.html\">with a link</text:a>"
               "</text:p></draw:text-box></draw:frame>\n"
               "</draw:page></office:presentation></office:body></office:document>\n")
        .arg(at)
        .toUtf8();
}

QString DocumentText(const CWordDocument &doc)
{
    QString text;
    for (const auto &p : doc.paragraphs)
        text += p.text;
    return text;
}

QString SlideTexts(const std::vector<CCorvPage *> &screens)
{
    QString text;
    for (const CCorvPage *screen : screens)
        for (const auto &c : screen->GetComponentList())
            if (auto *box = dynamic_cast<const CComponentTextbox *>(c.get()))
                text += box->GetRichText().GetText();
    return text;
}

// The address in the file's bytes, as 8-bit text or as UTF-16.
bool Names(const QString &path, const QString &address)
{
    const QByteArray bytes = TempTree::ReadAll(path);
    const QByteArray utf16(reinterpret_cast<const char *>(address.utf16()), address.size() * 2);
    return bytes.contains(address.toLatin1()) || bytes.contains(utf16);
}

QByteArray OwnNetworkNamespace()
{
    char target[256] = {};
    const ssize_t length = ::readlink("/proc/self/ns/net", target, sizeof target - 1);
    return length > 0 ? QByteArray(target, int(length)) : QByteArray();
}

// Whether this system lets the tests make a network namespace, as the administrator or inside a user namespace.
bool NamespacesAllowed()
{
    for (const QStringList &way : {QStringList{"--net"}, QStringList{"--map-root-user", "--net"}})
        if (CProcessRunner::Run("unshare", way + QStringList{"true"}, 10000).Succeeded())
            return true;
    return false;
}

} // namespace

// Guards a conversion that reached the addresses a document names: importing a .doc or a .ppt made LibreOffice
// send OPTIONS, HEAD and GET requests (and a TLS hello) to the addresses of its linked pictures, so that a
// document from elsewhere made this machine call out. The .doc and the .ppt are made here with linked pictures
// and links at a local listener; the .doc read, the .ppt imported through its slide XML and drawn as slide
// pictures, all succeed and the listener sees nothing: where the system allows a network namespace, and where
// it allows none (the profile's settings alone). LibreOffice takes seconds a start: seven starts in all.
TEST(ConversionFetchesNothing, LinkedPicturesAndLinksStayUnfetched)
{
    ConnectionListener listener;
    ASSERT_NE(listener.Port(), 0);
    TempTree tree;
    const QString at = QStringLiteral("127.0.0.1:%1").arg(listener.Port());
    QString error;
    const QString doc = OlderBinaryFixture::Make(tree.Write("linked text.fodt", LinkedText(at)), "doc", &error);
    ASSERT_FALSE(doc.isEmpty()) << qPrintable(error);
    const QString ppt = OlderBinaryFixture::Make(tree.Write("linked slides.fodp", LinkedSlides(at)), "ppt", &error);
    ASSERT_FALSE(ppt.isEmpty()) << qPrintable(error);
    // Making them in an ordinary profile fetched the pictures: what LibreOffice fetches, the listener sees.
    EXPECT_FALSE(listener.Seen().isEmpty());
    ASSERT_TRUE(Names(doc, at)) << "the .doc links to the listener";
    ASSERT_TRUE(Names(ppt, at)) << "the .ppt links to the listener";

    CRecordingPrompt prompt;
    CCorvContext context;
    context.programFolder = QCoreApplication::applicationDirPath();
    context.prompt = &prompt;
    CCorvessaDoc course(context);
    course.OnNewDocument();
    for (const bool namespaces : {true, false}) {
        SCOPED_TRACE(namespaces ? "a network namespace where the system allows one" : "no namespace allowed");
        std::optional<FolderFirstOnPath> forbidden;
        if (!namespaces)
            forbidden.emplace(NoNamespacesFolder(tree));
        listener.Forget();

        // The .doc is read beside the presentation's runs: LibreOffice takes seconds a start.
        auto read = std::async(std::launch::async, [&doc] { return CWordDocumentReader::Read(doc); });
        // Through the slide XML (converted by the same converter as the .doc) where the profile alone holds;
        // as slide pictures (drawn by the slide program's own LibreOffice) in both.
        for (const int asPictures : namespaces ? std::vector<int>{1} : std::vector<int>{0, 1}) {
            SCOPED_TRACE(asPictures ? "slide pictures" : "slide XML");
            course.MutableSettings().ImportPowerpointAsImages = asPictures;
            CPPT2KVPage slides(course);
            const auto imported = slides.ImportPowerPointWithLabel(ppt, QString());
            ASSERT_TRUE(imported) << qPrintable(imported.Error());
            ASSERT_EQ(slides.CreatedScreens().size(), 1u);
            if (!asPictures) {
                const QString texts = SlideTexts(slides.CreatedScreens());
                EXPECT_TRUE(texts.contains("Linked slide")) << qPrintable(texts);
            }
        }
        const auto text = read.get();
        ASSERT_TRUE(text) << qPrintable(text.Error());
        EXPECT_TRUE(DocumentText(**text).contains("Linked pictures and a link.")) << qPrintable(DocumentText(**text));
        EXPECT_EQ(listener.Seen(), QStringList()) << "LibreOffice reached the listener";
    }
}

// Guards the network namespace left out where the system allows one, or a conversion lost where it allows
// none: a stand-in office notes the network namespace it runs in. Where namespaces are allowed it is not this
// program's; where they are not (an "unshare" that refuses, as in a container), the office runs all the same.
TEST(ConversionFetchesNothing, OfficeRunsInANetworkNamespaceWhereAllowed)
{
    TempTree tree;
    const QString docx = QStringLiteral(CORV_FIXTURES "/word/safety-libreoffice.docx");
    const QString doc = tree.Write("old.doc", CompoundFileFixture::Bytes({"WordDocument", "1Table"}));
    const QString office = WriteProgram(tree, "bin/soffice",
                                        ("readlink /proc/self/ns/net > '" + tree / "namespace"
                                         + "'\nfor a; do [ \"$prev\" = --outdir ] && dir=\"$a\"; prev=\"$a\"; done\n"
                                           "mkdir -p \"$dir\" && cp '" + docx + "' \"$dir/document.docx\"\n")
                                            .toUtf8());
    const QByteArray own = OwnNetworkNamespace();
    ASSERT_FALSE(own.isEmpty());
    for (const bool forbidden : {false, true}) {
        SCOPED_TRACE(forbidden ? "namespaces forbidden" : "namespaces as the system allows");
        std::optional<FolderFirstOnPath> refusing;
        if (forbidden)
            refusing.emplace(NoNamespacesFolder(tree));
        QFile::remove(tree / "namespace");
        COfficeConverter converter;
        converter.SetProgram(office);
        const auto read = CWordDocumentReader::Read(doc, converter);
        ASSERT_TRUE(read) << qPrintable(read.Error());
        const QByteArray used = TempTree::ReadAll(tree / "namespace").trimmed();
        ASSERT_FALSE(used.isEmpty());
        if (forbidden || !NamespacesAllowed())
            EXPECT_EQ(used.toStdString(), own.toStdString());
        else
            EXPECT_NE(used.toStdString(), own.toStdString()) << "the office ran in this program's network namespace";
    }
}

// Guards a network namespace that the system allowed when asked but refused when the office was started in it
// (a limit on namespaces reached meanwhile): the conversion failed with "LibreOffice ended with status 1
// (unshare: ...)". It says that the isolation failed and converts with the profile alone, as where no
// namespace is allowed; the document is read.
TEST(ConversionFetchesNothing, IsolationRefusedAtTheRunFallsBackToTheProfile)
{
    TempTree tree;
    const QString docx = QStringLiteral(CORV_FIXTURES "/word/safety-libreoffice.docx");
    const QString doc = tree.Write("old.doc", CompoundFileFixture::Bytes({"WordDocument", "1Table"}));
    WriteProgram(tree, "refusing/unshare",
                 "while [ \"$1\" != -- ]; do shift; done; shift\n"
                 "case \"$(basename \"$1\")\" in true) exec \"$@\";; esac\n"
                 "echo 'unshare: unshare failed: No space left on device' >&2\nexit 1\n");
    const QString office = WriteProgram(tree, "bin/soffice",
                                        ("echo ran >> '" + tree / "ran"
                                         + "'\nfor a; do [ \"$prev\" = --outdir ] && dir=\"$a\"; prev=\"$a\"; done\n"
                                           "mkdir -p \"$dir\" && cp '" + docx + "' \"$dir/document.docx\"\n")
                                            .toUtf8());
    const FolderFirstOnPath refusing(tree / "refusing");
    COfficeConverter converter;
    converter.SetProgram(office);
    const COfficeConverter::Result converted = converter.Convert(doc, "docx");
    EXPECT_EQ(int(converted.outcome), int(COfficeConverter::Outcome::converted)) << qPrintable(converted.reason);
    EXPECT_EQ(converted.notice, "LibreOffice could not be kept in a network namespace of its own (unshare: unshare "
                                "failed: No space left on device); it runs with its profile's settings alone, which "
                                "keep it off the network.");
    EXPECT_EQ(TempTree::ReadAll(tree / "ran"), "ran\n") << "the office ran once, with its profile alone";

    // As the author imports it.
    COfficeConverter reader;
    reader.SetProgram(office);
    const auto read = CWordDocumentReader::Read(doc, reader);
    ASSERT_TRUE(read) << qPrintable(read.Error());
    EXPECT_TRUE(DocumentText(**read).contains("Workplace safety")) << qPrintable(DocumentText(**read));
}
