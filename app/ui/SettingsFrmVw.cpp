/*
 * Builds the Settings window: a category tree whose items carry their category number, beside a
 * stacked widget that holds one page per category. Pages are made once, in kCreationOrder, and
 * each writes its reset values into the document as it is made. They are then stacked in Category
 * order, so a stack index equals a category number. Selecting a tree item shows that category's
 * page. A document update refreshes every page, and a request to take in pending edits commits
 * each page's edits.
 */
#include "app/ui/SettingsFrmVw.h"

#include "app/ui/ToolbarArt.h"

#include "app/ui/ChildDlgAssessment.h"
#include "app/ui/ChildDlgBackground.h"
#include "app/ui/ChildDlgButtons.h"
#include "app/ui/ChildDlgConstruction.h"
#include "app/ui/ChildDlgFontsNew.h"
#include "app/ui/ChildDlgGeneral.h"
#include "app/ui/ChildDlgGraphics.h"
#include "app/ui/ChildDlgInteractivity.h"
#include "app/ui/ChildDlgInternationalisation.h"
#include "app/ui/ChildDlgManagement.h"
#include "app/ui/ChildDlgParagraphQuest.h"
#include "app/ui/ChildDlgTemplates.h"
#include "app/ui/ChildDlgThemes.h"
#include "app/ui/SettingsPage.h"
#include "dialogs/ui/PictureDialogs.h"
#include "document/CorvessaDoc.h"
#include "platform/StringTable.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

// Category i takes its tree text and accessible name from string 10000 + i; for example, Fonts (4)
// uses string 10004.
constexpr int kFirstCategoryText = 10000;

// The order the pages are made in: each writes its reset values, and Themes, made after Fonts, overwrites
// the main-body and course-name fonts with its theme's.
constexpr CSettingsFrmVw::Category kCreationOrder[] = {
    CSettingsFrmVw::General,      CSettingsFrmVw::Background, CSettingsFrmVw::Templates,
    CSettingsFrmVw::Graphics,     CSettingsFrmVw::Buttons,    CSettingsFrmVw::Interactivity,
    CSettingsFrmVw::Questions,    CSettingsFrmVw::Assessment, CSettingsFrmVw::Construction,
    CSettingsFrmVw::Management,   CSettingsFrmVw::Fonts,      CSettingsFrmVw::Themes,
    CSettingsFrmVw::Internationalization,
};

} // namespace

CSettingsFrmVw::CSettingsFrmVw(CCorvessaDoc &document, QWidget *parent)
    : QWidget(parent), m_document(document), m_tree(new QTreeWidget(this)), m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("SettingsView"));
    setAccessibleName(QStringLiteral("Settings"));
    m_tree->setObjectName(QStringLiteral("CategoryTree"));
    m_tree->setAccessibleName(QStringLiteral("Settings categories"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setFixedWidth(190);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setIconSize(QSize(32, 32));
    for (int i = 0; i < CategoryCount; ++i) {
        auto *item = new QTreeWidgetItem({CStringTable::Load(kFirstCategoryText + i)});
        // The category number is kept in the item's data, so the handler below finds the page by
        // position and never by the translated text.
        item->setData(0, Qt::UserRole, i);
        item->setIcon(0, CorvToolbarArt::SettingsCategoryIcon(i));
        m_tree->addTopLevelItem(item);
    }
    m_stack->setObjectName(QStringLiteral("SettingsPages"));

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addWidget(m_stack, 1);
    setTabOrder(m_tree, m_stack);

    // The pages exist before the tree's signal is connected, and ShowCategoryPage ignores any call
    // until m_initialised is set.
    CreatePages();
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            ShowCategoryPage(item->data(0, Qt::UserRole).toInt());
    });
    // The observer is registered only after CreatePages has filled every slot, so OnUpdate never
    // meets a null page. The destructor removes the registration.
    m_document.AddObserver(this);
}

CSettingsFrmVw::~CSettingsFrmVw() { m_document.RemoveObserver(this); }

void CSettingsFrmVw::CreatePages()
{
    for (const Category category : kCreationOrder) {
        CSettingsPage *page = nullptr;
        // Every branch assigns page, and the last one falls back to a plain CSettingsPage, so no
        // slot of m_pages stays null after the loop.
        if (category == Fonts)
            page = m_fonts = new CChildDlgFontsNew(m_document);
        else if (category == General)
            page = new CChildDlgGeneral(m_document);
        else if (category == Themes)
            page = new CChildDlgThemes(m_document, [this] { RefreshFontSheet(); });
        else if (category == Background)
            page = new CChildDlgBackground(m_document);
        else if (category == Templates)
            page = new CChildDlgTemplates(m_document);
        else if (category == Graphics) {
            auto *graphics = new CChildDlgGraphics(m_document);
            graphics->SetCategoryDialog(&CDlgSetCategoriesPriority::Run);
            page = graphics;
        }
        else if (category == Construction)
            page = new CChildDlgConstruction(m_document);
        else if (category == Buttons)
            page = new CChildDlgButtons(m_document);
        else if (category == Interactivity)
            page = new CChildDlgInteractivity(m_document);
        else if (category == Questions)
            page = new CChildDlgParagraphQuest(m_document);
        else if (category == Assessment)
            page = new CChildDlgAssessment(m_document);
        else if (category == Management)
            page = new CChildDlgManagement(m_document);
        else if (category == Internationalization)
            page = new CChildDlgInternationalisation(m_document);
        else
            page = new CSettingsPage(m_document);
        page->setObjectName(QStringLiteral("SettingsPage%1").arg(int(category)));
        page->setAccessibleName(CStringTable::Load(kFirstCategoryText + category));
        m_pages[size_t(category)] = page;
        // Each page is reset as soon as it is made, before any page is stacked, so by the end of
        // the loop the document holds the values written by the last page to touch them.
        page->ResetToDefaults();
    }
    // Pages are stacked in Category order, not creation order; for example, stack index 3 is
    // Templates even though Templates was made third.
    for (CSettingsPage *page : m_pages)
        m_stack->addWidget(page);
    m_stack->setCurrentWidget(m_pages[General]);
    // From here on, ShowCategoryPage acts on tree selections.
    m_initialised = true;
}

CSettingsPage *CSettingsFrmVw::Page(int category) const
{
    return category >= 0 && category < CategoryCount ? m_pages[size_t(category)] : nullptr;
}

int CSettingsFrmVw::VisibleCategory() const { return m_stack->currentIndex(); }

void CSettingsFrmVw::ShowCategoryPage(int category)
{
    // Nothing happens during construction or for a category outside 0 to CategoryCount - 1.
    if (!m_initialised || !Page(category))
        return;
    // An open font list would stay dropped down over the next page.
    if (CSettingsPage *leaving = Page(VisibleCategory()); leaving && leaving != Page(category))
        if (QWidget *parking = leaving->FocusParking(); parking && leaving->isAncestorOf(focusWidget()))
            parking->setFocus(Qt::OtherFocusReason);
    // Only General and Buttons reread the document each time they are shown; other pages show
    // whatever they last read.
    if (category == General || category == Buttons)
        m_pages[size_t(category)]->RefreshFromDocument();
    // Stack index and category number match because of the stacking order in CreatePages.
    m_stack->setCurrentIndex(category);
}

void CSettingsFrmVw::RefreshFromDocument()
{
    for (CSettingsPage *page : m_pages)
        page->RefreshFromDocument();
}

// These index m_pages directly by category and assume CreatePages has already run.
void CSettingsFrmVw::RefreshManagementPage() { m_pages[Management]->RefreshFromDocument(); }
void CSettingsFrmVw::RefreshButtonsPage() { m_pages[Buttons]->RefreshFromDocument(); }
void CSettingsFrmVw::RefreshFontSheet() { m_pages[Fonts]->RefreshFromDocument(); }

void CSettingsFrmVw::CommitPendingEdits()
{
    for (CSettingsPage *page : m_pages)
        page->CommitPendingEdits();
}

void CSettingsFrmVw::OnUpdate(CCorvessaDoc &) { RefreshFromDocument(); }

// Called when the document asks observers for pending edits, so every page writes back what it
// still holds before the document reads its settings.
void CSettingsFrmVw::TakeInPendingEdits(CCorvessaDoc &) { CommitPendingEdits(); }
