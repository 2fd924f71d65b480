#pragma once

#include <QTabWidget>

class CDragDropListCtrl;
class CDragDropTreeCtrl;
class CEditController;
class QLabel;

// The "Thumbs" page: the thumbnail list, one picture per screen.
class CPropPageThumbs : public QWidget
{
    Q_OBJECT
public:
    CPropPageThumbs(CEditController &controller, QWidget *parent = nullptr);
    CDragDropListCtrl *ThumbnailList() const { return m_thumbs; }

private:
    CDragDropListCtrl *m_thumbs;
};

// The "Tree" page: the outline and its two drag buttons, "Container" and "Remediation", which are dragged
// onto the outline to make new entries.
class CPropPageTree : public QWidget
{
    Q_OBJECT
public:
    CPropPageTree(CEditController &controller, QWidget *parent = nullptr);
    CDragDropTreeCtrl *Tree() const { return m_tree; }
    QWidget *ContainerButton() const { return m_containerButton; }
    QWidget *RemediationButton() const { return m_remediationButton; }

private:
    CDragDropTreeCtrl *m_tree;
    QWidget *m_containerButton;
    QWidget *m_remediationButton;
};

// The navigator: the "Thumbs" page with the thumbnail list and the "Tree" page with the outline and its two
// drag buttons, "Container" and "Remediation".
class CPropertySheetView : public QTabWidget
{
    Q_OBJECT
public:
    CPropertySheetView(CEditController &controller, QWidget *parent = nullptr);

    CPropPageThumbs *ThumbsPage() const { return m_thumbsPage; }
    CPropPageTree *TreePage() const { return m_treePage; }
    CDragDropListCtrl *ThumbnailList() const { return m_thumbsPage->ThumbnailList(); }
    CDragDropTreeCtrl *Tree() const { return m_treePage->Tree(); }
    QWidget *ContainerButton() const { return m_treePage->ContainerButton(); }
    QWidget *RemediationButton() const { return m_treePage->RemediationButton(); }

private:
    CPropPageThumbs *m_thumbsPage;
    CPropPageTree *m_treePage;
};
