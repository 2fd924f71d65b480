#include "import/ImportCommand.h"

#include "document/CorvessaDoc.h"
#include "import/ImportGlossary.h"
#include "import/ImportHost.h"
#include "import/WordDocumentReader.h"
#include "platform/CorvContext.h"
#include "platform/Progress.h"
#include "model/CorvPage.h"
#include "model/Topic.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "platform/ooxml/OfficeConverter.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

const QString kNoTopics = QStringLiteral("At least one Topic Name or Source Document must be specified.");
const QString kNoSource = QStringLiteral("No Source Document has been specified.");
const QString kOnceOnly = QStringLiteral("You may only import documents once using this tab.\nTo convert other documents "
                                         "you will need to use the Edit tab.\n\nAre you sure you wish to continue?");
const QString kCompletedWithGlossary =
    QStringLiteral("Import document(s) and Glossary completed - %1 glossary items created.");
const QString kCompleted = QStringLiteral("Import document(s) completed");
const QString kCancelled = QStringLiteral("Import document(s) cancelled");
const QString kNothingImported = QStringLiteral("Nothing was imported.");
const QString kNothingRead = QStringLiteral("Nothing was imported: no source document could be read.");

// What could not be read is never passed over in silence.
QString WithReport(QString message, const std::vector<CWordDocImporter::NotImported> &items)
{
    if (items.empty())
        return message;
    message += (message.isEmpty() ? QString() : QStringLiteral("\n\n")) + QStringLiteral("These were not imported:");
    for (const CWordDocImporter::NotImported &item : items)
        message += QStringLiteral("\n- ") + item.reason;
    return message;
}

std::vector<CWordDocImporter::NotImported> ImporterReport(const CWordDocImporter &importer)
{
    std::vector<CWordDocImporter::NotImported> report = importer.GetNotImported();
    report.insert(report.end(), importer.GetLeftOut().begin(), importer.GetLeftOut().end());
    return report;
}

} // namespace

CImportCommand::CImportCommand(CCorvessaDoc &doc, CImportHost &host, CGraphicsLibrarySearch *library)
    : m_doc(doc), m_host(host), m_library(library)
{
}

void CImportCommand::StoreTopicTable(CCorvessaDoc &doc, const std::vector<TopicRow> &rows)
{
    doc.ClearTopics();
    for (const TopicRow &row : rows)
        doc.AddTopic(std::make_unique<CTopic>(row[0], row[1], row[2], row[3], row[4]));
    doc.SetModifiedFlag(true);
}

void CImportCommand::StoreGlossaryTable(CCorvessaDoc &doc, const QStringList &paths)
{
    QStringList documents;
    for (const QString &path : paths)
        if (!path.isEmpty())
            documents.append(path);
    // The project keeps the list: a change of it is the author's.
    if (documents == doc.GlossaryDocuments())
        return;
    doc.SetGlossaryDocuments(std::move(documents));
    doc.SetModifiedFlag(true);
}

std::vector<CImportCommand::TopicRow> CImportCommand::TopicRows(const CCorvessaDoc &doc)
{
    std::vector<TopicRow> rows;
    for (const auto &topic : doc.Topics())
        if (topic)
            rows.push_back({topic->GetNumber(), topic->GetName(), topic->GetBanner(), topic->GetSourceDocument(),
                            topic->GetAssessable()});
    return rows;
}

std::vector<CImportCommand::TopicRow> CImportCommand::EmptyTopicRows()
{
    std::vector<TopicRow> rows(kTopicRows);
    for (int i = 0; i < kTopicRows; ++i)
        rows[size_t(i)][0] = QString::number(i + 1);
    return rows;
}

void CImportCommand::Tell(const QString &text)
{
    m_lastMessage = text;
    m_doc.GetContext().Prompt().Information(text);
}

bool CImportCommand::WasCancelled() const
{
    return m_helperCancelled || m_doc.GetContext().Progress().IsCancelled();
}

void CImportCommand::AfterImport()
{
    if (m_afterImport)
        m_afterImport();
}

QString CImportCommand::ConversionMessage(const QString &path)
{
    return QStringLiteral("Word file \"%1\" is being converted.\n\n\t\t    Please wait.\n").arg(path);
}

CWordDocImporter::DocumentLoader CImportCommand::Loader()
{
    if (m_loader || !m_helperRunner)
        return m_loader;
    return [this](const QString &path) -> CResult<std::unique_ptr<CWordDocument>> {
        // Once the author has stopped the import, no further document (another glossary document) is converted.
        if (WasCancelled())
            return CFailure(QStringLiteral("The import of \"%1\" was cancelled.").arg(path));
        COfficeConverter converter;
        converter.SetRunner([this, &path](const QString &program, const QStringList &arguments) {
            CProcessResult result = m_helperRunner(ConversionMessage(path), program, arguments);
            if (result.cancelled) {
                // Stopping the conversion stops the whole command, as stopping the slide program does.
                m_helperCancelled = true;
                m_doc.GetContext().Progress().Cancel();
            }
            return result;
        });
        return CWordDocumentReader::Read(path, converter);
    };
}

CResult<CCorvPage *> CImportCommand::ImportPresentation(CImportHost &host, const QString &path,
                                                        CCorvPage *topicScreen, const QString &label)
{
    // Each slide's screen is shown as it is made: the current screen leaves the canvas, the new one joins
    // the outline and becomes current.
    CPPT2KVPage slides(m_doc, [&host](CCorvPage *screen) {
        if (CCorvPage *current = host.GetCurrentScreen())
            current->LeaveCanvas();
        host.ClearCanvasSelection();
        host.AddPageAndSelect(screen);
        host.RepaintCanvas();
        host.RefreshCurrentThumbnail();
    });
    if (m_helperRunner)
        slides.SetWaitingRunner(m_helperRunner);
    CResult<CCorvPage *> last =
        topicScreen ? slides.ImportPowerPoint(path, topicScreen) : slides.ImportPowerPointWithLabel(path, label);
    if (slides.WasCancelled()) {
        // Stopping the slide program stops the whole command, not only this presentation.
        m_helperCancelled = true;
        m_doc.GetContext().Progress().Cancel();
    }
    return last;
}

void CImportCommand::PrepareImporter(CWordDocImporter &importer, CImportHost &host)
{
    if (m_powerPoint)
        importer.SetPowerPointImport(m_powerPoint);
    else
        importer.SetPowerPointImport([this, &host](const QString &path, CCorvPage *topicScreen, int, const QString &label) {
            return ImportPresentation(host, path, topicScreen, label);
        });
    if (CWordDocImporter::DocumentLoader loader = Loader())
        importer.SetDocumentLoader(std::move(loader));
    importer.SetNotice([this](const QString &text) { m_doc.GetContext().Prompt().Information(text); });
}

CImportCommand::Outcome CImportCommand::ImportNow(const std::vector<TopicRow> &rows)
{
    m_focusSourcePath = false;
    m_lastMessage.clear();
    const Before before = TakeBefore();
    std::vector<CTopic> working;
    const bool menuBased = m_doc.Settings().MenuBasedCourse != 0;
    if (menuBased) {
        StoreTopicTable(m_doc, rows);
        for (const auto &topic : m_doc.Topics()) {
            if (topic->GetName().isEmpty() && topic->GetSourceDocument().isEmpty())
                continue;
            working.emplace_back(QString::number(working.size() + 1), topic->GetName(), topic->GetBanner(),
                                 topic->GetSourceDocument(), topic->GetAssessable());
        }
        m_doc.ClearTopics();
        for (const CTopic &topic : working)
            m_doc.AddTopic(std::make_unique<CTopic>(topic));
    } else if (!m_doc.Settings().LinearSourceDocument.isEmpty() && QFileInfo::exists(m_doc.Settings().LinearSourceDocument)) {
        working.emplace_back(QString(), QString(), QString(), m_doc.Settings().LinearSourceDocument,
                             m_doc.Settings().LinearSourceAssessable == 1 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    }

    if (menuBased && working.empty()) {
        Tell(kNoTopics);
        return Outcome::stopped;
    }
    if (!menuBased && working.empty() && m_doc.GlossaryDocuments().isEmpty()) {
        Tell(kNoSource);
        m_focusSourcePath = true;
        return Outcome::stopped;
    }
    if (m_doc.GetContext().Prompt().Ask(CPrompt::yesNoWarning, kOnceOnly, QStringLiteral("Once Only")) != CPrompt::yes)
        return Outcome::declined;
    if (m_beforeImport)
        m_beforeImport();

    QString error;
    QString message;
    Outcome outcome = Outcome::failed;
    {
        // The progress window goes before anything is told: the closing message never stands behind it.
        const CProgress::Scope progress(m_doc.GetContext().Progress());
        outcome = RunImport(working, menuBased, before, message, error);
    }
    AfterImport();
    if (!error.isEmpty())
        m_doc.GetContext().Prompt().Error(error);
    if (!message.isEmpty())
        Tell(message);
    return outcome;
}

CImportCommand::Outcome CImportCommand::RunImport(const std::vector<CTopic> &working, bool menuBased,
                                                  const Before &before, QString &message, QString &error)
{
    m_helperCancelled = false;
    CWordDocImporter importer(m_doc, m_library, m_host);
    PrepareImporter(importer, m_host);
    std::vector<const CTopic *> list;
    for (const CTopic &topic : working)
        list.push_back(&topic);
    const CStatus status = importer.ConvertDocuments(list, menuBased, menuBased, QStringLiteral("1"));
    const bool cancelledBefore = WasCancelled();
    int glossaryItems = status ? importer.GetGlossaryCount() : 0;
    if (!status)
        error = status.Error();
    std::vector<CWordDocImporter::NotImported> report = ImporterReport(importer);
    if (!m_doc.GlossaryDocuments().isEmpty() && !cancelledBefore) {
        CImportGlossary glossary(m_host);
        if (CWordDocImporter::DocumentLoader loader = Loader())
            glossary.SetDocumentLoader(std::move(loader));
        glossaryItems += glossary.ImportGlossaryFromWord(m_doc.GlossaryDocuments());
        report.insert(report.end(), glossary.GetNotImported().begin(), glossary.GetNotImported().end());
    }
    // A Cancel while a glossary document was converted stops the import as one before it does.
    const bool cancelled = WasCancelled();
    // The import is used up only when a source brought something in (a screen or a glossary item), or when
    // there was no source to read and the topic table alone made the course's menu and topics, to its end.
    // Otherwise the author may put the sources right (or run the import again after a Cancel).
    const bool nothingRead = importer.NothingRead();
    const bool madeScreens = m_doc.MainScreens().size() > before.mainScreens.size();
    const bool onlyTheTable = importer.GetSourcesGiven() == 0 && madeScreens && !cancelled;
    const bool broughtIn = glossaryItems > 0 || importer.GetSourcesImported() > 0 || onlyTheTable;
    if (status && broughtIn) {
        m_doc.SetImportPending(0);
        m_doc.SetModifiedFlag(true);
    } else if (!broughtIn) {
        // What the run made around the sources it did not bring in (the menu, topic screens, the popups
        // folder) goes again, so the next import does not make it twice and the project is as it was.
        LeaveAsBefore(before);
    }

    // A run in which every source document was refused imported nothing of theirs, whatever it made around
    // them: it is not reported as completed.
    if (cancelled)
        message = kCancelled;
    else if (status && nothingRead)
        message = glossaryItems > 0 ? CStringTable::Load(35068).arg(glossaryItems) + QStringLiteral("\n\n") + kNothingRead
                                    : kNothingRead;
    else if (status && broughtIn && !working.empty())
        message = glossaryItems > 0 ? kCompletedWithGlossary.arg(glossaryItems) : kCompleted;
    else if (status && !broughtIn)
        message = kNothingImported;
    else if (!status && glossaryItems > 0)
        message = CStringTable::Load(35068).arg(glossaryItems);
    message = WithReport(message, report);
    if (cancelled)
        return Outcome::cancelled;
    return status && broughtIn ? Outcome::imported : Outcome::failed;
}

CImportCommand::Before CImportCommand::TakeBefore() const
{
    Before before;
    for (const auto &screen : m_doc.MainScreens())
        before.mainScreens.push_back(screen.get());
    for (const auto &screen : m_doc.PopupScreens())
        before.popupScreens.push_back(screen.get());
    before.modified = m_doc.IsModified();
    return before;
}

void CImportCommand::LeaveAsBefore(const Before &before)
{
    const auto madeSince = [](const CCorvessaDoc::ScreenList &list, const std::vector<const CCorvPage *> &kept) {
        std::vector<CCorvPage *> made;
        for (const auto &screen : list)
            if (std::find(kept.begin(), kept.end(), screen.get()) == kept.end())
                made.push_back(screen.get());
        return made;
    };
    const std::vector<CCorvPage *> main = madeSince(m_doc.MainScreens(), before.mainScreens);
    const std::vector<CCorvPage *> popups = madeSince(m_doc.PopupScreens(), before.popupScreens);
    for (CCorvPage *screen : main)
        m_doc.RemoveScreen(screen, true);
    for (CCorvPage *screen : popups)
        m_doc.RemovePopupScreen(screen, true);
    // The windows let go of the screens at once.
    if (!main.empty() || !popups.empty())
        m_doc.UpdateAllViews();
    m_doc.SetModifiedFlag(before.modified);
}

CImportCommand::Outcome CImportCommand::ImportNewDocument(const NewDocument &what, CImportPlacement &placement)
{
    m_focusSourcePath = false;
    m_lastMessage.clear();
    if (what.path.isEmpty() && what.topicTitle.isEmpty())
        return Outcome::stopped;
    // The progress window goes before anything is told: the closing message never stands behind it.
    std::optional<CProgress::Scope> progress(std::in_place, m_doc.GetContext().Progress());
    m_helperCancelled = false;
    if (what.glossaryOnly) {
        CImportGlossary glossary(m_host);
        if (CWordDocImporter::DocumentLoader loader = Loader())
            glossary.SetDocumentLoader(std::move(loader));
        const int created = glossary.ImportGlossaryFromWord({what.path});
        const bool cancelled = WasCancelled();
        progress.reset();
        AfterImport();
        Tell(WithReport(cancelled ? kCancelled : CStringTable::Load(35068).arg(created), glossary.GetNotImported()));
        if (cancelled)
            return Outcome::cancelled;
        return created > 0 ? Outcome::imported : Outcome::failed;
    }

    const CTopic topic(QString(), what.topicTitle, what.banner, what.path, QStringLiteral("FALSE"));
    const int topicsBefore = int(m_doc.Topics().size());
    const Before before = TakeBefore();
    CWordDocImporter importer(m_doc, m_library, m_host);
    PrepareImporter(importer, m_host);
    const CImportPlacement::Point point = placement.Prepare(what.createTopic);
    importer.SetInsertionPoint(point.mode, point.label);
    const CStatus status = importer.ConvertDocuments({&topic}, false, what.createTopic, point.label);
    importer.ResetInsertionPoint();
    const std::vector<CWordDocImporter::NotImported> report = ImporterReport(importer);
    const bool cancelled = WasCancelled();
    const bool made = m_doc.MainScreens().size() > before.mainScreens.size();
    // Something came in when the document brought a screen or a glossary entry, or when a new topic without a
    // document was asked for and made. A topic made for a document that gave nothing (cancelled, not read, or
    // empty) goes again with everything else the run made: the project is as it was.
    const bool broughtIn = importer.GetSourcesImported() > 0 || (importer.GetSourcesGiven() == 0 && made && !cancelled);
    if (!broughtIn)
        LeaveAsBefore(before);
    if (!status) {
        m_lastMessage = WithReport(status.Error(), report);
        progress.reset();
        AfterImport();
        m_doc.GetContext().Prompt().Error(m_lastMessage);
        return Outcome::failed;
    }
    // Screens made before a cancel stay, placed and numbered like any others.
    if (broughtIn)
        placement.Finish(what.createTopic, topicsBefore, topic);
    const int glossaryItems = importer.GetGlossaryCount();
    QString message;
    if (cancelled)
        message = kCancelled;
    else if (!broughtIn)
        message = kNothingImported;
    else
        message = glossaryItems < 1 ? CStringTable::Load(35003) : CStringTable::Load(35069).arg(glossaryItems);
    progress.reset();
    AfterImport();
    Tell(WithReport(message, report));
    if (cancelled)
        return Outcome::cancelled;
    return broughtIn ? Outcome::imported : Outcome::failed;
}
