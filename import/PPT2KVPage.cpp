/*
 * Imports a presentation as screens of the course document, one screen per slide with content.
 * Import picks a mode from the course settings, converts an old binary .ppt to a package first
 * where the mode needs it, and runs an external slide program into a fresh session folder. The
 * output is then read in one of three ways: slide pictures, a marker text or slide XML. Each way
 * makes a screen, builds text-box and image components, places them centred on the fixed canvas
 * and records the screen in m_created, which also numbers and chains the next screen; Import sets
 * m_anchor, m_namingFlag and m_baseLabel before any page is created.
 */
#include "import/PPT2KVPage.h"

#include "document/CorvessaDoc.h"
#include "document/ScreenFactory.h"
#include "import/PPTXML2KVPage.h"
#include "model/ComponentImage.h"
#include "model/ComponentTextbox.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/CodePage.h"
#include "platform/SessionFolders.h"
#include "platform/ooxml/CompoundFile.h"
#include "platform/ooxml/OfficeConverter.h"
#include "platform/ooxml/PptxDateFields.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>

namespace {

// The fixed canvas size in pixels; every placement, clamp and centring below works within it.
constexpr int kCanvasWidth = 1008;
constexpr int kCanvasHeight = 560;

int ModeIndex(CPPT2KVPage::PptImportMode mode)
{
    return int(mode);
}

bool IsInsideFolder(const QString &path, const QString &folder)
{
    // True only when both paths resolve to existing entries and the file lies below the folder;
    // canonical paths undo "..", links and doubled separators, and the added '/' keeps a sibling
    // folder whose name merely begins with the folder's name from matching.
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    return !file.isEmpty() && !root.isEmpty() && file.startsWith(root + u'/');
}

QString NotAPresentation(const QString &presentationPath)
{
    return QStringLiteral("The presentation \"%1\" could not be exported: it is not a presentation, or it is damaged.")
        .arg(presentationPath);
}

// A file called .ppt that is neither of the containers a presentation comes in (a compound file, a ZIP
// package): random bytes, an empty file, plain text.
bool IsNoPresentationContainer(const QString &path)
{
    const QFileInfo info(path);
    // Only a file with the .ppt suffix is judged; any other path answers false and is left to the
    // converter and exporter.
    if (!info.isFile() || info.suffix().compare(QLatin1String("ppt"), Qt::CaseInsensitive) != 0)
        return false;
    QFile file(path);
    // Eight bytes are read for the signature checks; a file that cannot be opened gives an empty
    // head, which matches neither container and so counts as no presentation.
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(8) : QByteArray();
    return !CCompoundFile::HasSignature(head) && !head.startsWith("PK");
}

// LibreOffice gives a date field of a .ppt that keeps itself up to date the day it converts the file; the field
// shows the day the presentation was last saved instead, as a .pptx holds it: the day the .ppt's own properties
// give (carried into the converted file), else the day the file was last written. A copy of the converted file
// that cannot be made leaves it as it is.
QString DatedAsSaved(const QString &presentationPath, const QString &converted, const QList<QDate> &conversionDays)
{
    QDate saved = CPptxDateFields::SavedDay(converted);
    // With no saved day in the converted file's properties, the day the presentation file was last
    // written is used.
    if (!saved.isValid())
        saved = QFileInfo(presentationPath).lastModified().date();
    const QString dated = QFileInfo(converted).dir().filePath(QStringLiteral("dated.pptx"));
    QString ignored;
    // The days both before and after the conversion go to Redated, so a conversion that runs past
    // midnight is still covered; the copy is written beside the converted file, and any outcome
    // but written keeps the converted file in use.
    const auto outcome = CPptxDateFields::WriteAsText(
        converted, dated, [&](const QString &held) { return CPptxDateFields::Redated(held, conversionDays, saved); },
        &ignored);
    return outcome == CPptxDateFields::Outcome::written ? dated : converted;
}

// The paragraph-alignment words of the slide XML and the fast mode.
int AlignmentOf(const QString &word)
{
    struct Word { const char *name; int alignment; };
    // Matching ignores case; a word not in the table gives 0, which the text-box code turns into
    // left alignment.
    static constexpr Word kWords[] = {{"alignleft", PFA_LEFT}, {"aligncenter", PFA_CENTER},
                                      {"alignright", PFA_RIGHT}, {"justify", PFA_JUSTIFY}};
    for (const Word &w : kWords) {
        if (word.compare(QLatin1String(w.name), Qt::CaseInsensitive) == 0)
            return w.alignment;
    }
    return 0;
}

} // namespace

// Each mode has its own program name, indexed by the mode's integer value; the default runner
// calls the helper directly, and a waiting runner, when set, is used instead.
CPPT2KVPage::CPPT2KVPage(CCorvessaDoc &doc, ShowScreen showScreen)
    : m_doc(doc), m_showScreen(std::move(showScreen)),
      m_programs{QStringLiteral("pictoslate"), QStringLiteral("slatewright22"), QStringLiteral("slatewright22")}
{
    m_runner = [](const QString &program, const QStringList &arguments) {
        return CProcessRunner::RunHelper(program, arguments);
    };
}

CPPT2KVPage::~CPPT2KVPage() = default;

void CPPT2KVPage::SetProgram(PptImportMode mode, const QString &name)
{
    m_programs[ModeIndex(mode)] = name;
}

QString CPPT2KVPage::ProgramPath(PptImportMode mode) const
{
    // The program is looked for in the context's program folder; SetProgram changes only the file
    // name, not the folder.
    return QDir(m_doc.GetContext().programFolder).filePath(m_programs[ModeIndex(mode)]);
}

CPPT2KVPage::PptImportMode CPPT2KVPage::SelectMode(const CCourseSettings &settings)
{
    // Pictures mode wins when both settings are on; with neither, the slide XML mode is used.
    if (settings.ImportPowerpointAsImages)
        return PptImportMode::pictures;
    if (settings.FastPowerpointImport)
        return PptImportMode::fastText;
    return PptImportMode::xml;
}

QStringList CPPT2KVPage::HelperArguments(const QString &presentationPath, const QString &outputFolder)
{
    // The exporter takes the file to read, a fixed middle argument and the folder to write into,
    // in that order; callers pass the source, which may be the converted copy rather than the
    // author's file.
    return {presentationPath, QStringLiteral("_%_"), outputFolder};
}

CResult<CCorvPage *> CPPT2KVPage::ImportPowerPoint(const QString &presentationPath, CCorvPage *anchor)
{
    return Import(presentationPath, anchor, false, QString());
}

CResult<CCorvPage *> CPPT2KVPage::ImportPowerPointWithLabel(const QString &presentationPath, const QString &baseLabel)
{
    return Import(presentationPath, nullptr, true, baseLabel);
}

CResult<QString> CPPT2KVPage::ConvertedSource(const QString &presentationPath, COfficeConverter &converter)
{
    // A file without a stream of that name is rejected before the converter is started.
    if (!COfficeConverter::HoldsStream(presentationPath, QStringLiteral("PowerPoint Document")))
        return CFailure(NotAPresentation(presentationPath));
    converter.SetProgram(m_officeProgram);
    // With a waiting runner the conversion goes through it too, so the author sees the same wait
    // message as for the export.
    if (m_waitingRunner)
        converter.SetRunner([this, presentationPath](const QString &program, const QStringList &arguments) {
            return m_waitingRunner(WaitMessage(presentationPath), program, arguments);
        });
    const QDate before = QDate::currentDate();
    const COfficeConverter::Result converted = converter.Convert(presentationPath, QStringLiteral("pptx"));
    switch (converted.outcome) {
    case COfficeConverter::Outcome::converted:
        return DatedAsSaved(presentationPath, converted.path, {before, QDate::currentDate()});
    case COfficeConverter::Outcome::unavailable:
        // With no converter available the .ppt itself is passed on, and the exporter is left to
        // read or refuse it.
        return presentationPath;
    case COfficeConverter::Outcome::cancelled:
        // m_cancelled tells the caller the author stopped the import, as distinct from a failure.
        m_cancelled = true;
        return CFailure(QStringLiteral("The import of \"%1\" was cancelled.").arg(presentationPath));
    case COfficeConverter::Outcome::failed:
        break;
    }
    // Only a failed conversion reaches here, carrying the converter's reason.
    return CFailure(QStringLiteral("The presentation \"%1\" is in the old binary format (.ppt) and could not be "
                                   "converted: %2.").arg(presentationPath, converted.reason));
}

CResult<QString> CPPT2KVPage::RunHelper(PptImportMode mode, const QString &presentationPath, const QString &source,
                                        QString *outputFolder)
{
    // A folder of this run's own: a result left by an earlier run can never be taken for this one's. What the
    // slide program leaves there stays while the program runs, where the image components find it (a save
    // copies the pictures into the project's folder), and goes when the program ends; a run that failed
    // leaves nothing.
    const QString folder = CSessionFolders::Make(QLatin1String(CSessionFolders::kSlides));
    // An empty path means no folder was made; outputFolder is then left untouched.
    if (folder.isEmpty())
        return CFailure(
            QStringLiteral("No temporary folder could be made for the slides of \"%1\".").arg(presentationPath));
    *outputFolder = folder;
    // On failure the folder is removed at once, so the caller holds a folder only after success;
    // Import removes it later if page creation fails.
    CResult<QString> result = RunHelperIn(mode, presentationPath, source, folder);
    if (!result)
        CSessionFolders::Remove(folder);
    return result;
}

CResult<QString> CPPT2KVPage::RunHelperIn(PptImportMode mode, const QString &presentationPath, const QString &source,
                                          const QString &folder)
{
    const QString program = ProgramPath(mode);
    const QStringList arguments = HelperArguments(source, folder);
    // Either runner returns the same process result; the waiting one also shows the wait message
    // while the program runs.
    const CProcessResult result = m_waitingRunner ? m_waitingRunner(WaitMessage(presentationPath), program, arguments)
                                                  : m_runner(program, arguments);
    // Cancellation is checked before the other outcomes, so it is reported as such whatever else
    // the result holds.
    if (result.cancelled) {
        m_cancelled = true;
        return CFailure(QStringLiteral("The import of \"%1\" was cancelled.").arg(presentationPath));
    }
    if (!result.started)
        return CFailure(QStringLiteral("The slide exporter \"%1\" could not be started.").arg(program));
    if (result.timedOut && mode == PptImportMode::pictures)
        // The picture mode's slide program is LibreOffice drawing the slides.
        return CFailure(QStringLiteral("The presentation \"%1\" could not be exported: LibreOffice did not finish in %2.")
                            .arg(presentationPath, CProcessRunner::HelperTimeLimitText()));
    if (!result.Succeeded())
        // The exporter names the file it read: the author knows the presentation by its own name.
        return CFailure(ExporterFailure(result, source).replace(source, presentationPath));
    // In pictures mode the folder itself is the result: its PNG files are collected when the pages
    // are made.
    if (mode == PptImportMode::pictures)
        return folder;
    const QString xml = QDir(folder).filePath(QStringLiteral("slides.export.xml"));
    if (mode == PptImportMode::fastText) {
        // Our exporter writes the slide XML only; the marker text is read when a program leaves one.
        const QString markers = QDir(folder).filePath(QStringLiteral("slides.export.txt"));
        if (QFileInfo::exists(markers))
            return markers;
    }
    // Both text modes end here, so a successful run that left no XML is still a failure.
    if (!QFileInfo::exists(xml))
        return CFailure(QStringLiteral("The slide exporter left no slides for \"%1\".").arg(presentationPath));
    return xml;
}

CResult<CCorvPage *> CPPT2KVPage::Import(const QString &presentationPath, CCorvPage *anchor, bool namingFlag,
                                         const QString &baseLabel)
{
    // The mode is read from the settings on each import, so a change of settings applies to the
    // next one.
    const PptImportMode mode = SelectMode(m_doc.Settings());
    m_cancelled = false;
    // Told as a damaged .ppt is, rather than as the package the exporter looks for first.
    if (IsNoPresentationContainer(presentationPath))
        return CFailure(NotAPresentation(presentationPath));
    // The exporter reads .pptx packages; the picture mode's slide program draws a .ppt through LibreOffice itself.
    COfficeConverter converter;
    QString source = presentationPath;
    // Only the two text modes convert; source may change, while presentationPath stays the name
    // used in every message.
    if (mode != PptImportMode::pictures && COfficeConverter::IsOlderBinaryFormat(presentationPath)) {
        const CResult<QString> converted = ConvertedSource(presentationPath, converter);
        if (!converted)
            return CFailure(converted.Error());
        source = *converted;
    }
    QString outputFolder;
    const CResult<QString> result = RunHelper(mode, presentationPath, source, &outputFolder);
    if (!result)
        return CFailure(result.Error());
    // NewScreen and the pictures path read these members while pages are created, so they are set
    // before CreatePages and hold this import's state only.
    m_created.clear();
    m_anchor = anchor;
    m_namingFlag = namingFlag;
    m_baseLabel = baseLabel;
    const QString failure = CreatePages(mode, presentationPath, *result, outputFolder);
    // Every failure of CreatePages comes before a screen is recorded or when none was, so the
    // run's folder is all there is to remove.
    if (!failure.isEmpty()) {
        // Nothing came in: nothing of the run is kept either.
        CSessionFolders::Remove(outputFolder);
        return CFailure(failure);
    }
    // m_created is not empty here, since CreatePages fails when it is; the last screen made is
    // returned.
    return m_created.back();
}

QString CPPT2KVPage::CreatePages(PptImportMode mode, const QString &presentationPath, const QString &result,
                                 const QString &outputFolder)
{
    // The result chooses the reader: pictures mode reads the folder, a .txt result is the marker
    // text, anything else is slide XML.
    if (mode == PptImportMode::pictures) {
        const std::map<int, QString> pictures = CollectSlidePictures(outputFolder, presentationPath);
        if (pictures.empty())
            return QStringLiteral("The slide program left no slide pictures for \"%1\".").arg(presentationPath);
        CreatePagesFromPictures(outputFolder, pictures);
    } else if (result.endsWith(QLatin1String(".txt"))) {
        QFile file(result);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("The slides of \"%1\" could not be read.").arg(presentationPath);
        // The whole file is read at once and decoded as UTF-8 or, failing that, through the code
        // page.
        CreatePagesFromMarkers(DecodeMarkerText(file.readAll()), outputFolder);
    } else {
        const auto document = PPTXML2KVPage::ReadFile(result);
        if (!document)
            return QStringLiteral("The slides of \"%1\" could not be read: %2").arg(presentationPath, document.Error());
        CreatePagesFromXml(**document, outputFolder);
    }
    // Slides without content make no screen, so a presentation of only empty slides ends here as a
    // failure.
    if (m_created.empty())
        return QStringLiteral("The presentation \"%1\" holds no slide with content.").arg(presentationPath);
    return {};
}

// ---- Rules ----------------------------------------------------------------------------------------------

QString CPPT2KVPage::ExporterFailure(const CProcessResult &result, const QString &presentationPath)
{
    const QString prefix = QStringLiteral("The presentation \"%1\" could not be exported: ").arg(presentationPath);
    if (result.timedOut)
        return prefix + QStringLiteral("the slide exporter did not finish in %1.").arg(CProcessRunner::HelperTimeLimitText());
    // Status 1 is the exporter's own refusal, with its message; anything else (a signal, an abort) is a
    // failure whose output is no message for the author.
    if (result.crashed || result.exitCode != 1)
        return prefix + QStringLiteral("the slide exporter stopped unexpectedly (status %1).").arg(result.exitCode);
    QStringList lines;
    // The exporter's own messages carry its name; what a library printed beside them is no message for the
    // author. A program without the prefix is taken at its word.
    QStringList others;
    for (QString line : QString::fromLocal8Bit(result.standardError).split(u'\n', Qt::SkipEmptyParts)) {
        line = line.trimmed();
        // Only the prefixed lines are the exporter's messages; the counts passed to mid are the
        // lengths of the two prefixes, so the message text follows directly.
        if (line.startsWith(QLatin1String("slatewright22: ")))
            lines << line.mid(15);
        else if (line.startsWith(QLatin1String("pictoslate: ")))
            lines << line.mid(12);
        else if (!line.isEmpty())
            others << line;
    }
    lines.removeAll(QString());
    // Unprefixed lines are used only when no prefixed line is left.
    if (lines.isEmpty())
        lines = others;
    if (lines.isEmpty())
        return prefix + QStringLiteral("the slide exporter gave no reason.");
    const QString reason = lines.join(u' ');
    // A reason that already names the file stands alone; otherwise the prefix naming the
    // presentation is put in front of it.
    return reason.contains(presentationPath) ? reason : prefix + reason;
}

CRect CPPT2KVPage::ClampToCanvas(const CRect &rect)
{
    // Slide positions are used as canvas pixels; a shape beyond the canvas (a hostile offset of -2^31 EMU,
    // or one far off the slide) would land where the author can never reach it.
    // A shape keeps its size where the canvas has room for it and is moved onto the canvas, so it can be seen.
    const auto onto = [](int from, int to, int room, int *start) {
        // The span is computed in long long so extreme coordinates cannot overflow, then clamped
        // to 0..room: a reversed rectangle gets size 0, one wider than the canvas the whole room.
        // The start is clamped so the whole size fits. Example: left -50, right 150 on the 1008
        // width gives size 200 at 0; left 900, right 1100 gives size 200 at 808.
        const int size = int(std::clamp<long long>(static_cast<long long>(to) - from, 0, room));
        *start = std::clamp(from, 0, room - size);
        return size;
    };
    int left = 0, top = 0;
    const int width = onto(rect.left, rect.right, kCanvasWidth, &left);
    const int height = onto(rect.top, rect.bottom, kCanvasHeight, &top);
    return CRect(left, top, left + width, top + height);
}

bool CPPT2KVPage::ExtractBetweenMarkers(const QString &start, const QString &end, const QString &text, QString *out)
{
    // Only the first occurrence of each marker counts, and the markers end in '@', so the marker
    // of page 1 is never found inside that of page 10. Example: start "@A@", end "@B@" and text
    // "@A@xyz@B@" give s 0, e 6 and "xyz"; an end found before the start's close fails.
    const int s = int(text.indexOf(start));
    const int e = int(text.indexOf(end));
    if (s < 0 || e < 0 || e < s + int(start.size()))
        return false;
    *out = text.mid(s + int(start.size()), e - s - int(start.size()));
    return true;
}

QString CPPT2KVPage::ScreenLabel(int n, const CCorvPage *anchor, bool namingFlag, const QString &baseLabel)
{
    // Worked labels: with an anchor labelled A, screen 3 is "A_3"; with naming on and base
    // "intro_7", screen 2 is "intro_9"; a base with no underscore is read whole, so "12" gives
    // "14" and "intro", not a number, gives "2".
    if (anchor)
        return QStringLiteral("%1_%2").arg(anchor->GetLabel()).arg(n);
    if (!namingFlag)
        return QString::number(n);
    if (baseLabel.isEmpty())
        return QString::number(n);
    const int underscore = int(baseLabel.lastIndexOf(u'_'));
    const QString prefix = underscore < 0 ? QString() : baseLabel.left(underscore + 1);
    bool ok = false;
    const int number = baseLabel.mid(underscore + 1).toInt(&ok);
    return prefix + QString::number((ok ? number : 0) + n);
}

CRect CPPT2KVPage::TextboxBounds(const CRect &rect)
{
    // Only the bottom grows, by 2.5% of its coordinate rather than of the height: a bottom of 400
    // becomes 410. The box may then pass the canvas, which PlaceAndShow clamps again.
    return CRect(rect.left, rect.top, rect.right, int(rect.bottom * 1.025));
}

// Half the room left right of and below the content: a right edge of 808 and a bottom of 460 give
// dx 100 and dy 50. The content's own left and top are not taken into account.
void CPPT2KVPage::CentreOffset(int maxRight, int maxBottom, int *dx, int *dy)
{
    *dx = (kCanvasWidth - maxRight) / 2;
    *dy = (kCanvasHeight - maxBottom) / 2;
}

QString CPPT2KVPage::PicturePathWithoutBlanks(const QString &path)
{
    // Either separator ends the folder part; only the file name loses its spaces. With no
    // separator the index is -1 and the whole path is the name.
    const int separator = int(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')));
    QString name = path.mid(separator + 1);
    name.remove(u' ');
    return path.left(separator + 1) + name;
}

QString CPPT2KVPage::DecodeMarkerText(const QByteArray &bytes)
{
    // A stateless decoder makes hasError reflect this buffer alone; any invalid sequence sends the
    // whole text to the code-page conversion instead.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return CCodePage::ToUnicode(bytes);
}

int CPPT2KVPage::DefaultPointSize() const
{
    bool ok = false;
    // The first course font size is used when it reads as a positive number; otherwise 12 points.
    const int points = m_doc.Settings().FontSizePoints[0].trimmed().toInt(&ok);
    return ok && points > 0 ? points : 12;
}

// ---- Screens --------------------------------------------------------------------------------------------

CCorvPage *CPPT2KVPage::NewScreen()
{
    // Screens are numbered from the count already made, so a skipped slide leaves no gap in titles
    // or labels; each new screen goes after the last one made, the first after the anchor, which
    // may be null.
    const int n = int(m_created.size()) + 1;
    CCorvPage *after = m_created.empty() ? m_anchor : m_created.back();
    CScreenFactory factory(m_doc);
    return factory.AddBlankScreen(QStringLiteral("Slide %1").arg(n), ScreenLabel(n, m_anchor, m_namingFlag, m_baseLabel),
                                  after);
}

void CPPT2KVPage::PlaceAndShow(CCorvPage *screen, std::vector<std::unique_ptr<CComponentBase>> components)
{
    // -1 stands for no component added; the loop below then has nothing to move.
    int maxRight = -1, maxBottom = -1;
    std::vector<CComponentBase *> added;
    for (auto &component : components) {
        CComponentBase *raw = component.get();
        if (!screen->AddComponent(std::move(component)))
            continue; // refused: it stays off the screen and out of the edges
        added.push_back(raw);
        maxRight = std::max(maxRight, raw->GetBounds().right);
        maxBottom = std::max(maxBottom, raw->GetBounds().bottom);
    }
    int dx = 0, dy = 0;
    // The offset comes from the far edges of the accepted components only, so they move together
    // as one block.
    CentreOffset(maxRight, maxBottom, &dx, &dy);
    for (CComponentBase *c : added) {
        CRect r = c->GetBounds();
        r.OffsetRect(dx, dy);
        // A text box's taller bottom may reach past the canvas: it is kept on it.
        c->SetBounds(ClampToCanvas(r), true);
    }
    ShowNewScreen(screen);
}

void CPPT2KVPage::ShowNewScreen(CCorvPage *screen)
{
    // The screen is recorded before the callback, so the next NewScreen numbers and places its
    // screen after this one whether or not a callback is set.
    m_created.push_back(screen);
    if (m_showScreen)
        m_showScreen(screen);
}

void CPPT2KVPage::CreatePagesFromXml(const DocumentFromXML &document, const QString &outputFolder)
{
    for (const auto &page : document.pages) {
        // A slide with no objects makes no screen; one whose objects all fail still gets an empty
        // screen.
        if (page->objects.empty())
            continue;
        CCorvPage *screen = NewScreen();
        if (!screen)
            continue;
        std::vector<std::unique_ptr<CComponentBase>> components;
        for (const auto &object : page->objects) {
            std::unique_ptr<CComponentBase> component;
            // Types compare without regard to case; any other type is left out.
            if (object->type.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0)
                component = CreateTextboxFromXmlObject(*object);
            else if (object->type.compare(QLatin1String("Picture"), Qt::CaseInsensitive) == 0)
                component = CreateImageFromXmlObject(*object, outputFolder);
            if (component)
                components.push_back(std::move(component));
        }
        PlaceAndShow(screen, std::move(components));
    }
}

std::unique_ptr<CComponentBase> CPPT2KVPage::CreateTextboxFromXmlObject(const ObjectFromXML &object)
{
    auto box = std::make_unique<CComponentTextbox>(nullptr);
    // The rectangle is clamped before the text-box margin is added, and clamped again when placed.
    box->SetBounds(TextboxBounds(ClampToCanvas(object.rect)), false);
    CRichText &text = box->GetRichText();
    text.ClearAll();
    // Only the first bulletmixed fragment of a box starts a numbered list at 1; later ones become
    // bullets.
    bool firstMixed = true;
    for (const auto &fragment : object.fragments) {
        // A size below 1 point means none was given, so the course default is used.
        const int size = fragment->fontSize < 1 ? DefaultPointSize() : fragment->fontSize;
        // Only the low 24 bits carry the colour; anything above is dropped.
        const uint32_t colour = uint32_t(fragment->fontColor) & 0xffffffu;
        box->SetDefaultFontScaled(fragment->fontName, size, colour);
        box->SetAlignment(fragment->alignment);
        const int start = text.GetTextLength();
        text.AppendText(fragment->text, 0);
        const int end = text.GetTextLength();

        CCharFormat cf;
        cf.face = fragment->fontName;
        cf.colour = colour;
        // The height is filled in for every fragment but applied only when CFM_SIZE is in the
        // mask, that is, for fragments not marked normal.
        cf.height = size * 14;
        cf.mask = CFM_FACE | CFM_COLOR;
        // A normal fragment puts bold, italic and underline in the mask with no effects, turning
        // them off; otherwise only the effects that are on enter the mask, leaving the others as
        // they stand.
        if (fragment->fontIsNormal) {
            cf.mask |= CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
        } else {
            cf.mask |= CFM_SIZE;
            const std::pair<bool, uint32_t> flags[] = {
                {fragment->fontIsBold, CFM_BOLD}, {fragment->fontIsItalic, CFM_ITALIC},
                {fragment->fontIsUnderline, CFM_UNDERLINE}};
            for (const auto &[on, bit] : flags) {
                if (on) {
                    cf.mask |= bit;
                    cf.effects |= bit; // the effect bits have the mask bits' values
                }
            }
        }
        text.SetCharFormat(start, end, cf);

        CParaFormat pf;
        pf.mask = PFM_ALIGNMENT;
        pf.alignment = AlignmentOf(fragment->alignment);
        if (fragment->paragraphFormat == QLatin1String("bulletunnumbered")) {
            pf.mask |= PFM_NUMBERING;
            pf.numbering = PFN_BULLET;
        } else if (fragment->paragraphFormat == QLatin1String("bulletmixed")) {
            pf.mask |= PFM_NUMBERING | PFM_NUMBERINGSTYLE;
            if (firstMixed) {
                pf.numbering = PFN_ARABIC;
                pf.numberingStyle = PFNS_PERIOD;
                pf.numberingStart = 1;
                pf.mask |= PFM_NUMBERINGSTART;
                firstMixed = false;
            } else {
                pf.numbering = PFN_BULLET;
                pf.numberingStyle = 1;
            }
        }
        if (pf.alignment == 0)
            pf.alignment = PFA_LEFT; // no alignment of ours is 0; an unknown word keeps left
        // The paragraph format applies to the selection, so the fragment's range is selected and
        // the selection is then put back to the start.
        text.SetSel(start, end);
        text.SetParaFormat(pf);
        text.SetSel(0, 0);
    }
    return box;
}

std::unique_ptr<CComponentBase> CPPT2KVPage::CreateImage(const QString &path, const CRect &bounds,
                                                         const QString &outputFolder, bool removeBlanks)
{
    // Only pictures the exporter wrote into this run's folder are taken (and moved): a path in the file
    // never reaches a file elsewhere.
    if (!IsInsideFolder(path, outputFolder) || QFileInfo(path).size() <= 0)
        return nullptr;
    QString picture = path;
    if (removeBlanks) {
        const QString target = PicturePathWithoutBlanks(path);
        // Renaming is tried only when the name has blanks, removing any file of the target name
        // first; if removal or rename fails, the picture keeps its first path.
        if (target != path && (QFileInfo::exists(target) ? QFile::remove(target) : true)
            && QFile::rename(path, target))
            picture = target;
    }
    auto image = std::make_unique<CComponentImage>(nullptr);
    image->SetBounds(bounds, false);
    image->SetImageFile(picture, m_doc.GetContext());
    return image;
}

std::unique_ptr<CComponentBase> CPPT2KVPage::CreateImageFromXmlObject(const ObjectFromXML &object,
                                                                      const QString &outputFolder)
{
    // The picture's path is carried as the first fragment's text; an object without fragments
    // makes no component.
    if (object.fragments.empty())
        return nullptr;
    QString path = object.fragments.front()->text;
    // Backslashes become forward slashes so the folder check and the renaming see the same form of
    // path.
    path.replace(u'\\', u'/');
    return CreateImage(path, ClampToCanvas(object.rect), outputFolder, true);
}

void CPPT2KVPage::CreatePagesFromMarkers(const QString &text, const QString &outputFolder)
{
    QString document, countText;
    // The page count lies inside the document block; if either is missing, nothing is created.
    if (!ExtractBetweenMarkers(QStringLiteral("@START-DOC@"), QStringLiteral("@END-DOC@"), text, &document)
        || !ExtractBetweenMarkers(QStringLiteral("@START-PAGE-COUNT@"), QStringLiteral("@END-PAGE-COUNT@"), document,
                                  &countText))
        return;
    // Counts are clamped to 0..100000, so a negative or huge count in the text cannot drive the
    // loops beyond that.
    const int pages = std::clamp(int(PPTXML2KVPage::LeadingInteger(countText)), 0, 100000);
    for (int i = 0; i < pages; ++i) {
        QString page, objectsText;
        // Each page is found by number inside the document block; a missing page, or one without
        // an object count, is skipped without a screen.
        if (!ExtractBetweenMarkers(QStringLiteral("@START-PAGE-%1@").arg(i), QStringLiteral("@END-PAGE-%1@").arg(i),
                                   document, &page)
            || !ExtractBetweenMarkers(QStringLiteral("@START-OBJECT-COUNT@"), QStringLiteral("@END-OBJECT-COUNT@"),
                                      page, &objectsText))
            continue;
        CCorvPage *screen = NewScreen();
        if (!screen)
            continue;
        const int objects = std::clamp(int(PPTXML2KVPage::LeadingInteger(objectsText)), 0, 100000);
        std::vector<std::unique_ptr<CComponentBase>> components;
        for (int j = 0; j < objects; ++j) {
            QString block;
            if (!ExtractBetweenMarkers(QStringLiteral("@START-OBJECT-%1@").arg(j),
                                       QStringLiteral("@END-OBJECT-%1@").arg(j), page, &block))
                continue;
            // An object block that is missing or makes no component is skipped; the screen is
            // still placed and shown.
            if (auto component = CreateObjectFromMarkers(block, outputFolder))
                components.push_back(std::move(component));
        }
        PlaceAndShow(screen, std::move(components));
    }
}

std::unique_ptr<CComponentBase> CPPT2KVPage::CreateObjectFromMarkers(const QString &block, const QString &outputFolder)
{
    QString type, rectText, text;
    // A missing type matches neither Picture nor Text, so the object is dropped after the text
    // check.
    ExtractBetweenMarkers(QStringLiteral("@START-TYPE@"), QStringLiteral("@END-TYPE@"), block, &type);
    CRect rect;
    if (ExtractBetweenMarkers(QStringLiteral("@START-RECT@"), QStringLiteral("@END-RECT@"), block, &rectText)) {
        // The rectangle comes as tab-separated left, top, width and height; missing or unreadable
        // entries count as 0, as do infinity and NaN.
        const QStringList v = rectText.split(u'\t');
        // Numbers beyond any slide are held within reach before they are added up.
        auto value = [&](int i) {
            const double d = i < v.size() ? v[i].trimmed().toDouble() : 0;
            return std::isfinite(d) ? int(std::clamp(d, -1e8, 1e8)) : 0;
        };
        rect = ClampToCanvas(CRect(value(0), value(1), value(0) + value(2), value(1) + value(3)));
    }
    // An object without a text block makes nothing, whatever its type; for a picture the text is
    // its path.
    if (!ExtractBetweenMarkers(QStringLiteral("@START-TEXT@"), QStringLiteral("@END-TEXT@"), block, &text))
        return nullptr;
    if (type.compare(QLatin1String("Picture"), Qt::CaseInsensitive) == 0) {
        QString path = text.trimmed();
        path.replace(u'\\', u'/');
        return CreateImage(path, rect, outputFolder, false);
    }
    if (type.compare(QLatin1String("Text"), Qt::CaseInsensitive) != 0)
        return nullptr;
    QString face = QStringLiteral("Arial"), value, alignment;
    int size = 12;
    // Without marker values the box uses Arial, 12 points and colour 0.
    uint32_t colour = 0;
    if (ExtractBetweenMarkers(QStringLiteral("@START-FONT-NAME@"), QStringLiteral("@END-FONT-NAME@"), block, &value))
        face = value;
    if (ExtractBetweenMarkers(QStringLiteral("@START-FONT-SIZE@"), QStringLiteral("@END-FONT-SIZE@"), block, &value))
        size = int(PPTXML2KVPage::LeadingInteger(value));
    if (ExtractBetweenMarkers(QStringLiteral("@START-FONT-COLOR@"), QStringLiteral("@END-FONT-COLOR@"), block, &value))
        colour = uint32_t(PPTXML2KVPage::LeadingInteger(value)) & 0xffffffu;
    ExtractBetweenMarkers(QStringLiteral("@START-ALIGNMENT@"), QStringLiteral("@END-ALIGNMENT@"), block, &alignment);
    auto box = std::make_unique<CComponentTextbox>(nullptr);
    box->SetBounds(TextboxBounds(rect), false);
    // A font-size marker that reads as less than 1 falls back to the course default.
    box->SetDefaultFontScaled(face, size < 1 ? DefaultPointSize() : size, colour);
    box->SetAlignment(alignment);
    box->GetRichText().ReplaceAll(text);
    return box;
}

// ---- Pictures mode --------------------------------------------------------------------------------------

QString CPPT2KVPage::WaitMessage(const QString &presentationPath)
{
    return QStringLiteral("Powerpoint file \"%1\" is being parsed.\n\n\t\t    Please wait.\n").arg(presentationPath);
}

std::map<int, QString> CPPT2KVPage::CollectSlidePictures(const QString &outputFolder, const QString &presentationPath)
{
    // The presentation's base name, without blanks and the characters < > &, prefixes each
    // picture's file name.
    QString base = QFileInfo(presentationPath).completeBaseName();
    for (const QChar c : {u' ', u'<', u'>', u'&'})
        base.remove(c);
    std::map<int, QString> pictures;
    const QDir folder(outputFolder);
    const QStringList names = folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        // The slide number is read from the digits after the first five characters of the name; a
        // name without digits there is skipped.
        const QString digits = name.mid(5);
        int length = 0;
        while (length < digits.size() && digits[length].isDigit())
            ++length;
        bool ok = false;
        const int number = digits.left(length).toInt(&ok);
        // A repeated number keeps its first file in name order, and a picture that cannot be
        // renamed is dropped. The map orders slides by number, so 10 follows 9 rather than 1.
        if (!ok || pictures.count(number))
            continue;
        const QString renamed = QStringLiteral("%1_%2").arg(base, name);
        if (!QFile::rename(folder.filePath(name), folder.filePath(renamed)))
            continue;
        pictures[number] = renamed;
    }
    return pictures;
}

CRect CPPT2KVPage::SlidePictureBounds(int width, int height)
{
    int w = 0, h = 0;
    double scale = 1.0;
    // The fitted size from FitSizeInBox is stretched to the full side where it falls within 8
    // pixels of the canvas, then centred: a fitted width of 1000 becomes 1008 at left 0.
    FitSizeInBox(kCanvasWidth, kCanvasHeight, width, height, w, h, scale, 1);
    if (kCanvasWidth - w <= 8)
        w = kCanvasWidth;
    if (kCanvasHeight - h <= 8)
        h = kCanvasHeight;
    const int left = (kCanvasWidth - w) / 2, top = (kCanvasHeight - h) / 2;
    return CRect(left, top, left + w, top + h);
}

void CPPT2KVPage::CreatePagesFromPictures(const QString &outputFolder, const std::map<int, QString> &pictures)
{
    // Pictures come in slide-number order from the map; the number plays no further part.
    for (const auto &[number, name] : pictures) {
        (void)number;
        const int n = int(m_created.size()) + 1;
        CCorvPage *after = m_created.empty() ? m_anchor : m_created.back();
        CScreenFactory factory(m_doc);
        // The screen is titled after the picture file; the loop below gives the first image
        // component of the factory's screen the slide picture.
        CCorvPage *screen = factory.AddSlideImageScreen(QFileInfo(name).completeBaseName(),
                                                        ScreenLabel(n, m_anchor, m_namingFlag, m_baseLabel), after);
        if (!screen)
            continue;
        const QString path = QDir(outputFolder).filePath(name);
        for (const auto &component : screen->GetComponentList()) {
            auto *image = dynamic_cast<CComponentImage *>(component.get());
            if (!image)
                continue;
            int width = 0, height = 0;
            // The picture's pixel size decides its bounds on the canvas; the loop stops after the
            // first image component.
            GetImageFileSize(width, height, path);
            image->SetImageFile(path, m_doc.GetContext());
            image->SetBounds(SlidePictureBounds(width, height), true);
            break;
        }
        // The screen is recorded even when it holds no image component.
        ShowNewScreen(screen);
    }
}
