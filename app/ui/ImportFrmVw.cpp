/*
 * Builds the Import view: the course-kind choice, the linear course's source document, the topic
 * and glossary tables, the import and publish/preview options, and the import button. Each user
 * action writes its value straight into the document's settings and marks the document modified.
 * RefreshFromDocument copies the settings back into the controls. Every method that changes
 * controls from code sets m_refreshing and restores its previous value afterwards, so the table
 * slots do not write those changes back. As a document observer the view refreshes on updates,
 * commits open cell editors, resets its tables for a new project and locks the topic columns after
 * an open. OnImportNow hands the tables to CImportCommand, with an import host from the Edit
 * window when one is set.
 */
#include "app/ui/ImportFrmVw.h"

#include "platform/ui/FileDialogs.h"
#include "app/ui/DlgProgress.h"
#include "app/ui/controls/RolloverButton.h"
#include "document/CorvessaDoc.h"
#include "document/DocumentObserver.h"
#include "editor/ui/EditFrmVw.h"
#include "import/HeadlessImportHost.h"
#include "dialogs/ui/DlgLongWait.h"
#include "platform/Prompt.h"
#include "platform/ui/RowLayout.h"

#include <QAbstractItemDelegate>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

using namespace CorvRows;

namespace {

// The file filter shared by the three Browse buttons: the linear source, a topic's source and a
// glossary document.
const QString kBrowseFilter =
    QStringLiteral("All Available (*.doc *.docx *.ppt *.pptx *.rtf *.txt)");
const QString kKindsHelp = QStringLiteral(
    "Linear courses are a single stream of consecutive screens where no user menu exists.\r\rMenu-based courses "
    "contain multiple topics which can be accessed by the user from an automatically created menu.\r\r"
    "If you choose to create a menu-based course you must ensure that the content of each topic is contained "
    "within a separate Word or Powerpoint source document.");
const QString kGlossaryHelp =
    QStringLiteral("A glossary document is a formatted Word document meant for adding items to the glossary.");

// Indexes both the table columns and the fields of CImportCommand::TopicRow, so the two orders
// must agree; colNumber through colSource hold text, and colAssessable holds a tick box.
enum TopicColumn { colNumber, colName, colBanner, colSource, colAssessable };

// Makes one column per header and sets a width for each entry in widths, so widths may not
// outnumber headers. Typing any key starts editing a cell, and Tab moves past the table instead of
// between its cells, following the view's tab order.
QTableWidget *NewTable(QWidget *parent, const QStringList &headers, const QList<int> &widths, const QString &name)
{
    auto *table = new QTableWidget(0, int(headers.size()), parent);
    table->setObjectName(name);
    table->setAccessibleName(name);
    table->setHorizontalHeaderLabels(headers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setShowGrid(true);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    table->setTabKeyNavigation(false);
    for (int i = 0; i < widths.size(); ++i) {
        table->setColumnWidth(i, widths[i]);
        table->horizontalHeaderItem(i)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// The Edit window's import host, with the window brought up to date as screens join the outline: the import
// runs on the window's thread, so without a pass of its paint events the author would see the screens only
// at the end. A pass at most every few tens of milliseconds keeps a long import as fast as it was.
class ShownImportHost : public CImportHost
{
public:
    // The timer starts with the host, so the first pass of events comes no sooner than 40 ms into
    // the import.
    explicit ShownImportHost(std::unique_ptr<CImportHost> host) : m_host(std::move(host)) { m_sinceShown.start(); }

    // Only a new screen and a canvas repaint give the window a chance to paint; the other calls go
    // straight to the wrapped host.
    void AddPageAndSelect(CCorvPage *screen) override
    {
        m_host->AddPageAndSelect(screen);
        Show();
    }
    void UpdateCurrentTreeItemText() override { m_host->UpdateCurrentTreeItemText(); }
    void RefreshCurrentThumbnail() override { m_host->RefreshCurrentThumbnail(); }
    void RefreshPageThumbnail() override { m_host->RefreshPageThumbnail(); }
    void ClearCanvasSelection() override { m_host->ClearCanvasSelection(); }
    void RepaintCanvas() override
    {
        m_host->RepaintCanvas();
        Show();
    }
    void AddPopupsOnlyFolder() override { m_host->AddPopupsOnlyFolder(); }
    void LayoutMenuButtons(CCorvPage *mainMenu) override { m_host->LayoutMenuButtons(mainMenu); }
    void AddGlossaryItem(const QString &term, const QString &definition) override
    {
        m_host->AddGlossaryItem(term, definition);
    }
    CCorvPage *GetCurrentScreen() const override { return m_host->GetCurrentScreen(); }

private:
    void Show()
    {
        // Skips the pass when one ran less than 40 ms ago, so a burst of small screens costs one
        // pass.
        if (m_sinceShown.elapsed() < 40)
            return;
        // Mouse and key events stay queued until the import returns, so the author cannot act on
        // the window in the middle of it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_sinceShown.restart();
    }

    std::unique_ptr<CImportHost> m_host;
    QElapsedTimer m_sinceShown;
};

QCheckBox *NewCheck(const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    // The mnemonic marker is dropped from the accessible name: "All &questions are assessable"
    // becomes "All questions are assessable".
    box->setAccessibleName(QString(text).remove(u'&'));
    return box;
}

} // namespace

CImportFrmVw::CImportFrmVw(CCorvessaDoc &document, QWidget *parent)
    : QWidget(parent), m_document(document),
      m_linear(new QRadioButton(QStringLiteral("&Linear, single topic, course"), this)),
      m_menu(new QRadioButton(QStringLiteral("&Menu-based, multiple topic, course"), this)),
      m_sourcePath(new QLineEdit(this)), m_browse(new QPushButton(QStringLiteral("&Browse..."), this)),
      m_assessable(NewCheck(QStringLiteral("All &questions are assessable"), this)),
      m_topics(NewTable(this,
                        {QStringLiteral("Topic No."), QStringLiteral("Topic Name"), QStringLiteral("Banner Name"),
                         QStringLiteral("Source Document"), QStringLiteral("Assessable Questions")},
                        {60, 192, 100, 350, 120}, QStringLiteral("Topic table"))),
      m_browseTopic(new QPushButton(QStringLiteral("Browse for the topic's &source..."), this)),
      m_glossary(NewTable(this, {QStringLiteral("No."), QStringLiteral("Source Document")}, {60, 655},
                          QStringLiteral("Glossary documents table"))),
      m_browseGlossary(new QPushButton(QStringLiteral("Browse for a &glossary document..."), this)),
      m_fastPowerPoint(NewCheck(QStringLiteral("&Faster Powerpoint import (reduces font accuracy)"), this)),
      m_slidesAsImages(NewCheck(QStringLiteral("Import each &Powerpoint slide as an image"), this)),
      m_finalScreens(NewCheck(QStringLiteral("Add final performance &screens"), this)),
      m_topicOrder(NewCheck(QStringLiteral("Force completion of &topics in order"), this)),
      m_menuAsList(NewCheck(QStringLiteral("Always &display menu items in a list"), this)),
      m_noMenuImages(NewCheck(QStringLiteral("Do &not display any main menu images"), this)),
      m_import(new QPushButton(QStringLiteral("&Import document(s) now"), this))
{
    // The tables are filled before their slots are connected, and the view observes the document
    // only after every control exists, so the closing refresh finds a complete form.
    setObjectName(QStringLiteral("ImportView"));
    setAccessibleName(QStringLiteral("Import"));
    m_linear->setAccessibleName(QStringLiteral("Linear, single topic, course"));
    m_menu->setAccessibleName(QStringLiteral("Menu-based, multiple topic, course"));
    m_sourcePath->setAccessibleName(QStringLiteral("Source Document"));
    m_browse->setAccessibleName(QStringLiteral("Browse for the source document"));
    m_browseTopic->setAccessibleName(QStringLiteral("Browse for the topic's source document"));
    m_browseGlossary->setAccessibleName(QStringLiteral("Browse for a glossary document"));
    m_import->setAccessibleName(QStringLiteral("Import document(s) now"));
    m_import->setObjectName(QStringLiteral("ImportNow"));

    auto *layout = new QVBoxLayout(this);
    BuildKindRows(layout);
    BuildLowerRows(layout);
    FillTopicTable(CImportCommand::EmptyTopicRows());
    FillGlossaryTable({});
    ConnectKindControls();
    ConnectOptions();
    ConnectTables();
    // Tab follows the window from top to bottom, each "?" after what it explains.
    const QList<QWidget *> order{m_kindsHelp, m_linear, m_menu, m_sourcePath, m_browse, m_assessable, m_topics,
                                 m_browseTopic, m_glossary, m_browseGlossary, m_glossaryHelp, m_fastPowerPoint,
                                 m_slidesAsImages, m_finalScreens, m_topicOrder, m_menuAsList, m_noMenuImages,
                                 m_import};
    // Chains each widget to the next, so Tab follows the listed order from the kinds help button
    // to the import button.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    connect(m_import, &QPushButton::clicked, this, &CImportFrmVw::OnImportNow);

    // Registered for the view's whole life; the destructor unregisters it.
    m_document.AddObserver(this);
    RefreshFromDocument();
}

CImportFrmVw::~CImportFrmVw() { m_document.RemoveObserver(this); }

// A "?" button: a rollover button named by its control id, reachable with Tab, telling its topic in an
// information box.
CRolloverButton *CImportFrmVw::HelpButton(int id, const QString &name, const QString &text)
{
    // The width is set to the button's preferred height, which makes the button square, and a
    // click shows the help text through the document's prompt.
    auto *button = new CRolloverButton(QStringLiteral("?"), this);
    button->SetControlId(id);
    button->setObjectName(QStringLiteral("HelpButton%1").arg(id));
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setFixedWidth(button->sizeHint().height());
    connect(button, &QPushButton::clicked, this, [this, text] { m_document.GetContext().Prompt().Information(text); });
    return button;
}

// The question of the course's kind, the linear course's source, the menu-based course's topic table.
void CImportFrmVw::BuildKindRows(QVBoxLayout *layout)
{
    auto *question = new QLabel(
        QStringLiteral("Do you want a linear, single topic, or a menu-based, multiple topic, course?"), this);
    m_kindsHelp = HelpButton(kKindsHelpId, QStringLiteral("Help on course kinds"), kKindsHelp);
    layout->addLayout(Row({question, m_kindsHelp, Stretch()}));
    layout->addWidget(m_linear);
    auto *sourceLabel = new QLabel(QStringLiteral("Source &Document"), this);
    sourceLabel->setBuddy(m_sourcePath);
    // The 24-pixel space indents the linear course's controls under their radio button.
    layout->addLayout(Row({Space(24), sourceLabel, {m_sourcePath, 1}, m_browse}));
    layout->addLayout(Row({Space(24), m_assessable, Stretch()}));
    layout->addWidget(m_menu);
    // The topic table takes three shares of the spare height; the glossary and options row below
    // takes two.
    layout->addWidget(m_topics, 3);
    layout->addLayout(Row({m_browseTopic, Stretch()}));
}

// The glossary documents beside the options, and the import button.
void CImportFrmVw::BuildLowerRows(QVBoxLayout *layout)
{
    auto *glossaryGroup = new QGroupBox(QStringLiteral("Glossary documents"), this);
    auto *glossaryLayout = new QVBoxLayout(glossaryGroup);
    glossaryLayout->addWidget(m_glossary);
    m_glossaryHelp = HelpButton(kGlossaryHelpId, QStringLiteral("Help on glossary documents"), kGlossaryHelp);
    glossaryLayout->addLayout(Row({m_browseGlossary, Stretch(), m_glossaryHelp}));
    auto *options = new QGroupBox(QStringLiteral("Options"), this);
    auto *optionsLayout = new QVBoxLayout(options);
    AddItems(optionsLayout, {m_fastPowerPoint, m_slidesAsImages, m_finalScreens,
                             new QLabel(QStringLiteral("In publish/preview:"), options), m_topicOrder, m_menuAsList,
                             m_noMenuImages, Stretch()});
    // The glossary group gets three parts of the row's width and the options get two.
    layout->addLayout(Row({{glossaryGroup, 3}, {options, 2}}), 2);
    layout->addLayout(Row({Stretch(), m_import}));
}

// The course's kind, the linear course's source document and its assessable questions.
void CImportFrmVw::ConnectKindControls()
{
    // The group makes the two radio buttons exclusive. The slots listen to clicked, which only the
    // author's clicks emit, so RefreshFromDocument's setChecked calls never reach OnKind.
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(m_linear);
    kinds->addButton(m_menu);
    connect(m_linear, &QRadioButton::clicked, this, [this] { OnKind(false); });
    connect(m_menu, &QRadioButton::clicked, this, [this] { OnKind(true); });
    // Both signals feed the same slot; its equality check keeps editingFinished after typing from
    // marking the project modified again.
    connect(m_sourcePath, &QLineEdit::editingFinished, this, &CImportFrmVw::OnSourceEdited);
    connect(m_sourcePath, &QLineEdit::textEdited, this, &CImportFrmVw::OnSourceEdited);
    connect(m_browse, &QPushButton::clicked, this, [this] {
        const QString path = BrowseForSource(m_sourcePath->text());
        // An empty path means the dialog was cancelled, and the field keeps its text.
        if (path.isEmpty())
            return;
        m_sourcePath->setText(path);
        // setText does not emit textEdited, so the chosen path is stored explicitly.
        OnSourceEdited();
    });
    connect(m_assessable, &QCheckBox::clicked, this, [this](bool on) {
        m_document.MutableSettings().LinearSourceAssessable = on ? 1 : 0;
        m_document.SetModifiedFlag(true);
    });
}

// The import options and the publish/preview options, each written straight into the project.
void CImportFrmVw::ConnectOptions()
{
    // The three publish/preview options are saved with the project, so changing them marks it modified.
    const auto publishOption = [this](QCheckBox *box, int32_t CCourseSettings::*value) {
        // The member pointer picks the setting to write, for example m_topicOrder writes
        // CompleteTopicsInOrder.
        connect(box, &QCheckBox::clicked, this, [this, value](bool on) {
            m_document.MutableSettings().*value = on ? 1 : 0;
            m_document.SetModifiedFlag(true);
        });
    };
    publishOption(m_topicOrder, &CCourseSettings::CompleteTopicsInOrder);
    publishOption(m_menuAsList, &CCourseSettings::MainMenuOnlyListMenu);
    publishOption(m_noMenuImages, &CCourseSettings::MainMenuNoImages);
    // The menu screens are laid out again in the chosen form.
    for (QCheckBox *box : {m_menuAsList, m_noMenuImages})
        connect(box, &QCheckBox::clicked, this, [this] {
            // Every observer is offered the change, but only an Edit view, found by dynamic_cast,
            // lays its menus out again.
            m_document.NotifyObservers([](CDocumentObserver &observer) {
                if (auto *edit = dynamic_cast<CEditFrmVw *>(&observer))
                    edit->LayoutAllMenus();
            });
        });
    // Fast import and slides-as-images exclude each other: turning one on clears the other in both
    // the settings and its box. setChecked emits no clicked, so the other slot does not run;
    // turning one off leaves the other as it is.
    connect(m_fastPowerPoint, &QCheckBox::clicked, this, [this](bool on) {
        m_document.MutableSettings().FastPowerpointImport = on ? 1 : 0;
        if (on) {
            m_document.MutableSettings().ImportPowerpointAsImages = 0;
            m_slidesAsImages->setChecked(false);
        }
        m_document.SetModifiedFlag(true);
    });
    connect(m_slidesAsImages, &QCheckBox::clicked, this, [this](bool on) {
        m_document.MutableSettings().ImportPowerpointAsImages = on ? 1 : 0;
        if (on) {
            m_document.MutableSettings().FastPowerpointImport = 0;
            m_fastPowerPoint->setChecked(false);
        }
        m_document.SetModifiedFlag(true);
    });
    connect(m_finalScreens, &QCheckBox::clicked, this, [this](bool on) {
        m_document.MutableSettings().CreateFinalFeedbackScreen = on ? 1 : 0;
        m_document.SetModifiedFlag(true);
    });
}

// The topic and glossary tables and their Browse buttons.
void CImportFrmVw::ConnectTables()
{
    // Fires for every cell change, including ones made from code; OnTopicChanged ignores those
    // made under m_refreshing.
    connect(m_topics, &QTableWidget::itemChanged, this, &CImportFrmVw::OnTopicChanged);
    connect(m_glossary, &QTableWidget::itemChanged, this, [this] {
        if (!m_refreshing)
            StoreGlossaryTable();
    });
    connect(m_browseTopic, &QPushButton::clicked, this, [this] {
        // Needs a selected row and editable topic columns. A chosen path set on the cell raises
        // itemChanged, which stores the table.
        const int row = m_topics->currentRow();
        if (row < 0 || !m_topicColumnsEditable)
            return;
        const QString path = BrowseForSource(m_topics->item(row, colSource)->text());
        if (!path.isEmpty())
            m_topics->item(row, colSource)->setText(path);
    });
    connect(m_browseGlossary, &QPushButton::clicked, this, [this] {
        // With no row selected the first empty row is used, so with rows 1 and 2 filled the path
        // goes to row 3; when every row is filled nothing happens.
        int row = m_glossary->currentRow();
        if (!m_glossaryEditable)
            return;
        if (row < 0) {
            for (row = 0; row < m_glossary->rowCount() && !m_glossary->item(row, 1)->text().isEmpty(); ++row) {
            }
            if (row >= m_glossary->rowCount())
                return;
        }
        const QString path = BrowseForSource(m_glossary->item(row, 1)->text());
        if (!path.isEmpty())
            m_glossary->item(row, 1)->setText(path);
    });
}

// Any document update redraws every control from the settings.
void CImportFrmVw::OnUpdate(CCorvessaDoc &) { RefreshFromDocument(); }

// Pushes the text of an editor still open on a cell into its item, which raises itemChanged and so
// stores the table in the document.
void CImportFrmVw::TakeInPendingEdits(CCorvessaDoc &)
{
    for (QTableWidget *table : {m_topics, m_glossary}) {
        const QModelIndex current = table->currentIndex();
        // The view knows the editor open on a cell as that cell's widget.
        if (QWidget *editor = current.isValid() ? table->indexWidget(current) : nullptr)
            emit table->itemDelegateForIndex(current)->commitData(editor);
    }
}

// A new project starts with empty topic rows, the minimum number of glossary rows and both tables
// fully editable.
void CImportFrmVw::OnNewProject(CCorvessaDoc &)
{
    FillTopicTable(CImportCommand::EmptyTopicRows());
    FillGlossaryTable({});
    SetTopicColumnsEditable(true);
    SetGlossaryEditable(true);
}

// After an open only the banner column stays editable (see SetTopicColumnsEditable); the glossary
// table keeps its state.
void CImportFrmVw::AfterOpenCommand(CCorvessaDoc &)
{
    SetTopicColumnsEditable(false);
}

QString CImportFrmVw::BrowseForSource(const QString &current)
{
    // Uses the dialogs set on the view when there are any, and the desktop's otherwise; an empty
    // result means the author cancelled.
    CFileDialogs &dialogs = m_dialogs ? *m_dialogs : CFileDialogs::Native();
    return dialogs.GetOpenFileName(this, QStringLiteral("Source Document"), current, kBrowseFilter);
}

void CImportFrmVw::FillTopicTable(const std::vector<CImportCommand::TopicRow> &rows)
{
    // Restoring the earlier value rather than clearing it lets a nested call, such as this one
    // inside RefreshFromDocument, keep the outer guard in force.
    const bool was = m_refreshing;
    m_refreshing = true;
    m_topics->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = colNumber; c <= colSource; ++c)
            m_topics->setItem(r, c, new QTableWidgetItem(rows[size_t(r)][size_t(c)]));
        // The tick alone shows the value: the box carries no words.
        auto *check = new QTableWidgetItem();
        // A row's assessable text of "true", in any case, ticks the box; any other text leaves it
        // clear.
        check->setCheckState(rows[size_t(r)][colAssessable].compare(u"true", Qt::CaseInsensitive) == 0 ? Qt::Checked
                                                                                                        : Qt::Unchecked);
        // Lacks ItemIsEditable, so only the tick can change, not any text.
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        m_topics->setItem(r, colAssessable, check);
    }
    // New items start with default flags, so the current editability is applied to them again.
    SetTopicColumnsEditable(m_topicColumnsEditable);
    m_refreshing = was;
}

void CImportFrmVw::FillGlossaryTable(const QStringList &paths)
{
    const bool was = m_refreshing;
    m_refreshing = true;
    // Always shows at least kGlossaryRows rows, and more when the document lists more documents;
    // the numbers start at 1.
    const int rows = std::max<int>(CImportCommand::kGlossaryRows, int(paths.size()));
    m_glossary->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        m_glossary->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        m_glossary->setItem(r, 1, new QTableWidgetItem(r < paths.size() ? paths[r] : QString()));
    }
    SetGlossaryEditable(m_glossaryEditable);
    m_refreshing = was;
}

void CImportFrmVw::SetTopicColumnsEditable(bool editable)
{
    const bool was = m_refreshing;
    m_refreshing = true;
    m_topicColumnsEditable = editable;
    for (int r = 0; r < m_topics->rowCount(); ++r) {
        for (int c = colNumber; c <= colSource; ++c) {
            QTableWidgetItem *item = m_topics->item(r, c);
            if (!item)
                continue;
            // The banner is always editable, the name and source only while the topic columns are
            // editable, and the number never; with editable false, only colBanner opens.
            const bool open = c == colBanner || ((c == colName || c == colSource) && editable);
            item->setFlags(open ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
    }
    // Browsing for a topic's source also needs a menu-based course.
    m_browseTopic->setEnabled(editable && m_menu->isChecked());
    m_refreshing = was;
}

void CImportFrmVw::SetGlossaryEditable(bool editable)
{
    const bool was = m_refreshing;
    m_refreshing = true;
    m_glossaryEditable = editable;
    for (int r = 0; r < m_glossary->rowCount(); ++r) {
        if (QTableWidgetItem *number = m_glossary->item(r, 0))
            number->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (QTableWidgetItem *path = m_glossary->item(r, 1))
            path->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                    : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    m_browseGlossary->setEnabled(editable);
    m_refreshing = was;
}

std::vector<CImportCommand::TopicRow> CImportFrmVw::TopicRowsOfTable() const
{
    std::vector<CImportCommand::TopicRow> rows;
    for (int r = 0; r < m_topics->rowCount(); ++r) {
        CImportCommand::TopicRow row;
        for (int c = colNumber; c <= colSource; ++c)
            row[size_t(c)] = m_topics->item(r, c) ? m_topics->item(r, c)->text() : QString();
        const QTableWidgetItem *check = m_topics->item(r, colAssessable);
        row[colAssessable] = check && check->checkState() == Qt::Checked ? QStringLiteral("true") : QStringLiteral("false");
        rows.push_back(row);
    }
    return rows;
}

void CImportFrmVw::StoreTopicTable()
{
    CImportCommand::StoreTopicTable(m_document, TopicRowsOfTable());
}

void CImportFrmVw::StoreGlossaryTable()
{
    QStringList paths;
    // Every row is passed on, empty ones included, with surrounding spaces trimmed from the paths.
    for (int r = 0; r < m_glossary->rowCount(); ++r)
        paths << (m_glossary->item(r, 1) ? m_glossary->item(r, 1)->text().trimmed() : QString());
    CImportCommand::StoreGlossaryTable(m_document, paths);
}

void CImportFrmVw::OnTopicChanged(QTableWidgetItem *)
{
    if (m_refreshing)
        return;
    StoreTopicTable();
}

void CImportFrmVw::OnKind(bool menuBased)
{
    m_document.MutableSettings().MenuBasedCourse = menuBased ? 1 : 0;
    m_document.SetModifiedFlag(true);
    UpdateLinearControls();
    UpdateMenuControls();
    // A linear course's assessable box is open only when the settings name no last assessment
    // topic; for a menu-based course UpdateLinearControls has already closed it.
    if (!menuBased)
        m_assessable->setEnabled(!m_document.Settings().LastAssessmentTopic);
}

void CImportFrmVw::OnSourceEdited()
{
    if (m_refreshing)
        return;
    const QString path = m_sourcePath->text();
    // An unchanged path returns early, so a repeated signal neither rewrites the settings nor
    // marks the project modified.
    if (path == m_document.Settings().LinearSourceDocument)
        return;
    m_document.MutableSettings().LinearSourceDocument = path;
    m_document.SetModifiedFlag(true);
}

void CImportFrmVw::UpdateLinearControls()
{
    // The source field and its Browse button need a linear course and a pending import; the
    // assessable box follows the kind alone, and its callers narrow that further.
    const bool on = m_linear->isChecked() && m_document.GetImportPending();
    m_sourcePath->setEnabled(on);
    m_browse->setEnabled(on);
    m_assessable->setEnabled(m_linear->isChecked());
}

void CImportFrmVw::UpdateMenuControls()
{
    const bool on = m_menu->isChecked();
    m_topics->setEnabled(on);
    m_browseTopic->setEnabled(on && m_topicColumnsEditable);
    m_topicOrder->setEnabled(on);
    m_menuAsList->setEnabled(on);
    m_noMenuImages->setEnabled(on);
}

void CImportFrmVw::UpdateImportAvailability()
{
    // Only a pending value of exactly 1 opens the kind choice and the import button; otherwise the
    // linear source controls close as well.
    const bool on = m_document.GetImportPending() == 1;
    for (QWidget *w : {static_cast<QWidget *>(m_linear), static_cast<QWidget *>(m_menu),
                       static_cast<QWidget *>(m_import)})
        w->setEnabled(on);
    if (!on) {
        m_sourcePath->setEnabled(false);
        m_browse->setEnabled(false);
    }
}

void CImportFrmVw::RefreshFromDocument()
{
    const bool was = m_refreshing;
    // Guarded, so the slots do not write these control changes back into the settings.
    m_refreshing = true;
    const bool menuBased = m_document.Settings().MenuBasedCourse != 0;
    m_linear->setChecked(!menuBased);
    m_menu->setChecked(menuBased);
    m_fastPowerPoint->setChecked(m_document.Settings().FastPowerpointImport != 0);
    m_slidesAsImages->setChecked(m_document.Settings().ImportPowerpointAsImages != 0);
    m_finalScreens->setChecked(m_document.Settings().CreateFinalFeedbackScreen != 0);
    m_topicOrder->setChecked(m_document.Settings().CompleteTopicsInOrder != 0);
    m_menuAsList->setChecked(m_document.Settings().MainMenuOnlyListMenu != 0);
    m_noMenuImages->setChecked(m_document.Settings().MainMenuNoImages != 0);
    UpdateLinearControls();
    UpdateMenuControls();
    // Sets the text only when it differs, so an unchanged field keeps its cursor.
    if (m_sourcePath->text() != m_document.Settings().LinearSourceDocument)
        m_sourcePath->setText(m_document.Settings().LinearSourceDocument);
    if (!menuBased) {
        if (m_document.Settings().LastAssessmentTopic) {
            m_assessable->setChecked(false);
            m_assessable->setEnabled(false);
        } else {
            m_assessable->setChecked(m_document.Settings().LinearSourceAssessable != 0);
            m_assessable->setEnabled(true);
        }
    } else {
        m_assessable->setEnabled(false);
    }
    // The topic table is replaced only when the document has rows; with none, the rows on screen
    // stay.
    const auto rows = CImportCommand::TopicRows(m_document);
    if (!rows.empty())
        FillTopicTable(rows);
    FillGlossaryTable(m_document.GlossaryDocuments());
    UpdateImportAvailability();
    m_refreshing = was;
}

void CImportFrmVw::OnImportNow()
{
    // What is being typed into a cell counts.
    if (QWidget *editor = focusWidget(); editor && (m_topics->isAncestorOf(editor) || m_glossary->isAncestorOf(editor)))
        m_import->setFocus(Qt::OtherFocusReason);
    // The glossary is stored here, while the topic rows go to ImportNow directly from the table.
    StoreGlossaryTable();
    // The screens join the Edit window's outline as they are made.
    std::unique_ptr<CImportHost> host;
    // With an Edit window the screens go into its outline as they are made; without one a headless
    // host adds them to the document.
    if (m_edit)
        host = std::make_unique<ShownImportHost>(m_edit->NewImportHost());
    else
        host = std::make_unique<CHeadlessImportHost>(m_document);
    CImportCommand command(m_document, *host, m_library);
    command.SetBeforeImport([this] { emit EditWindowWanted(); });
    command.SetHelperRunner(&CDlgLongWait::RunWhileWaiting);
    // The windows show what came in (the outline with the screens' titles, the current screen on the canvas)
    // before the closing message does.
    command.SetAfterImport([this] {
        // Once the import is used up, the glossary documents have been read and their table closes. While it
        // is still pending (nothing came in), both tables stay open so a wrong source can be put right.
        const bool pending = m_document.GetImportPending() == 1;
        SetGlossaryEditable(pending);
        SetTopicColumnsEditable(pending);
        m_document.UpdateAllViews();
        if (m_edit)
            m_edit->ShowImportedScreens();
    });
    // Either host outlives the command, because the command only holds a reference to it.
    const CImportCommand::Outcome outcome = command.ImportNow(TopicRowsOfTable());
    // The command may ask for the focus on the source field, for example after rejecting the
    // source.
    if (command.WantsSourcePathFocus())
        m_sourcePath->setFocus(Qt::OtherFocusReason);
    // When the import stopped or was declined, the controls are reset from the document and
    // ImportFinished is not emitted; every other outcome emits it.
    if (outcome == CImportCommand::Outcome::stopped || outcome == CImportCommand::Outcome::declined) {
        RefreshFromDocument();
        return;
    }
    emit ImportFinished();
}
