#pragma once

#include "document/DocumentObserver.h"
#include "import/ImportCommand.h"

#include <QWidget>

class CCorvessaDoc;
class CDlgProgress;
class CEditFrmVw;
class CRolloverButton;
class CFileDialogs;
class CGraphicsLibrarySearch;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;
class QVBoxLayout;

// The Import window: the kind of course (linear from one source document, or menu-based with one topic
// per row of the topic table), the glossary documents, the PowerPoint and final-screen options, three
// publish/preview options, and the one-time "Import document(s) now". Every control writes straight into
// the project; RefreshFromDocument rebuilds the window from it. The import itself is CImportCommand's.
class CImportFrmVw : public QWidget, public CDocumentObserver
{
    Q_OBJECT
public:
    CImportFrmVw(CCorvessaDoc &document, QWidget *parent = nullptr);
    ~CImportFrmVw() override;

    // The graphics library the importer chooses pictures from (none: no library pictures).
    void SetGraphicsLibrary(CGraphicsLibrarySearch *library) { m_library = library; }
    // The progress window the import shows: gone when the import ends, however it ends.
    void SetProgressWindow(CDlgProgress *progress) { m_progress = progress; }
    void SetFileDialogs(CFileDialogs *dialogs) { m_dialogs = dialogs; }
    // The Edit window the import shows its screens in as they are made (none: they are made unseen).
    void SetEditWindow(CEditFrmVw *edit) { m_edit = edit; }

    void RefreshFromDocument();
    void OnImportNow();

    void OnUpdate(CCorvessaDoc &document) override;
    void OnNewProject(CCorvessaDoc &document) override;
    void AfterOpenCommand(CCorvessaDoc &document) override;
    // A table cell still being typed in goes into its table, and so into the project, as if it were left.
    void TakeInPendingEdits(CCorvessaDoc &document) override;

    QTableWidget *TopicTable() const { return m_topics; }
    QTableWidget *GlossaryTable() const { return m_glossary; }
    QRadioButton *LinearRadio() const { return m_linear; }
    QRadioButton *MenuRadio() const { return m_menu; }
    QLineEdit *SourcePath() const { return m_sourcePath; }
    QPushButton *ImportButton() const { return m_import; }
    QPushButton *GlossaryBrowseButton() const { return m_browseGlossary; }
    QCheckBox *FastPowerPointCheck() const { return m_fastPowerPoint; }
    QCheckBox *SlidesAsImagesCheck() const { return m_slidesAsImages; }
    // The "?" buttons beside the course-kind question and the glossary documents.
    CRolloverButton *KindsHelpButton() const { return m_kindsHelp; }
    CRolloverButton *GlossaryHelpButton() const { return m_glossaryHelp; }

    // The control ids the "?" buttons report when the pointer rests on them.
    static constexpr int kKindsHelpId = 1527;
    static constexpr int kGlossaryHelpId = 1688;

signals:
    // The import is about to run: the Edit window should come up, so the author sees the screens arrive.
    void EditWindowWanted();
    // The import ran and its message was told; the outline holds the new screens.
    void ImportFinished();

private:
    CRolloverButton *HelpButton(int id, const QString &name, const QString &text);
    void BuildKindRows(QVBoxLayout *layout);
    void BuildLowerRows(QVBoxLayout *layout);
    void ConnectKindControls();
    void ConnectOptions();
    void ConnectTables();
    void UpdateLinearControls();
    void UpdateMenuControls();
    void UpdateImportAvailability();
    void StoreTopicTable();
    void StoreGlossaryTable();
    std::vector<CImportCommand::TopicRow> TopicRowsOfTable() const;
    void FillTopicTable(const std::vector<CImportCommand::TopicRow> &rows);
    void FillGlossaryTable(const QStringList &paths);
    void SetTopicColumnsEditable(bool editable);
    void SetGlossaryEditable(bool editable);
    QString BrowseForSource(const QString &current);
    void OnTopicChanged(QTableWidgetItem *item);
    void OnKind(bool menuBased);
    void OnSourceEdited();

    CCorvessaDoc &m_document;
    CGraphicsLibrarySearch *m_library = nullptr;
    CDlgProgress *m_progress = nullptr;
    CEditFrmVw *m_edit = nullptr;
    CFileDialogs *m_dialogs = nullptr;
    bool m_refreshing = false;
    bool m_topicColumnsEditable = true;
    bool m_glossaryEditable = true;

    QRadioButton *m_linear;
    QRadioButton *m_menu;
    QLineEdit *m_sourcePath;
    QPushButton *m_browse;
    QCheckBox *m_assessable;
    QTableWidget *m_topics;
    QPushButton *m_browseTopic;
    QTableWidget *m_glossary;
    QPushButton *m_browseGlossary;
    QCheckBox *m_fastPowerPoint;
    QCheckBox *m_slidesAsImages;
    QCheckBox *m_finalScreens;
    QCheckBox *m_topicOrder;
    QCheckBox *m_menuAsList;
    QCheckBox *m_noMenuImages;
    QPushButton *m_import;
    CRolloverButton *m_kindsHelp = nullptr;
    CRolloverButton *m_glossaryHelp = nullptr;
};
