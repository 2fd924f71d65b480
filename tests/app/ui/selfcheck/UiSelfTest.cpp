/*
 * When the self-check variable names a folder, this code drives the running program through a
 * fixed plan: its four views, Settings pages, a window of custom controls, each menu, a set of
 * dialogs, and an Edit window filled with sample screens. Each Plan function appends lambdas to
 * one heap Run before anything runs. Step then calls them one at a time, 400 ms apart, so the
 * window system can paint. Most actions come in pairs: one step opens or changes something and the
 * next saves a PNG to the folder and appends a log line. After the last step the log goes to
 * selftest.txt and the main window closes.
 */
#include "app/ui/selfcheck/UiSelfTest.h"

#include "app/CommandIds.h"
#include "app/ui/ChildDlgFontsNew.h"
#include "app/ui/ChildDlgGeneral.h"
#include "app/ui/ChildDlgManagement.h"
#include "app/ui/CorvessaApp.h"
#include "app/ui/MainFrame.h"
#include "app/ui/PropPageFonts.h"
#include "app/ui/PublishFrmVw.h"
#include "app/ui/DlgProgress.h"
#include "app/ui/SettingsFrmVw.h"
#include "app/ui/controls/ColorSelectButton.h"
#include "app/ui/controls/ColourPopup.h"
#include "app/ui/controls/DropDownListCtrl.h"
#include "app/ui/controls/ImageStatic.h"
#include "app/ui/controls/LineStylePopup.h"
#include "app/ui/controls/RolloverButton.h"
#include "app/ui/controls/SSplitter.h"
#include "app/ui/XmlLoadingWindow.h"
#include "dialogs/ui/DlgAddLink.h"
#include "dialogs/ui/DlgAutoBackupSetting.h"
#include "dialogs/ui/DlgElementProperties.h"
#include "dialogs/ui/DlgGraphicFromLib.h"
#include "dialogs/ui/DlgLongWait.h"
#include "dialogs/ui/DlgPublishSettings.h"
#include "dialogs/ui/DlgSCORMExitCode.h"
#include "dialogs/ui/DlgSpelling.h"
#include "document/ContentScreenFactory.h"
#include "document/CorvessaDoc.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QProgressDialog>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

namespace CorvUiSelfTest {

namespace {

// The check is a list of steps; each one acts and, after a pause that lets the window system paint, takes
// its picture.
struct Run {
    // The application every step drives. Held by reference, so it must outlive the whole run.
    CCorvessaApp &app;
    // Where the pictures and selftest.txt are written. ScheduleFromEnvironment has already created
    // it.
    QString folder;
    // One line per picture or check, written out in order once every step has run.
    QStringList log;
    // Filled completely by the Plan functions before the first Step; nothing appends to it while
    // it runs.
    std::vector<std::function<void(Run &)>> steps;
    // Index of the next step to run. Step compares it with steps.size() to know when the plan is
    // over.
    size_t next = 0;
};

// Saves the picture as <name>.png in the run's folder and returns the log fragment for it. saved=
// records QPixmap::save's result, so a null or unwritable picture shows in the log rather than
// stopping the run.
QString Saved(Run &run, const QPixmap &picture, const QString &name)
{
    // The .png suffix is what lets QPixmap::save pick the PNG format, since no format is passed.
    const QString file = QDir(run.folder).filePath(name + QStringLiteral(".png"));
    return QStringLiteral("picture=%1x%2 saved=%3").arg(picture.width()).arg(picture.height()).arg(picture.save(file));
}

// Pictures the main window and logs the current view index, its object name ("none" when there is
// no view), and whether the edit and formatting bars are visible.
void ShootView(Run &run, const QString &name)
{
    CMainFrame *frame = run.app.MainFrame();
    QPixmap picture;
    // Grabbing the native window from its screen includes the frame's decorations. Where that
    // yields nothing, the widget's own rendering is used instead.
    if (QScreen *screen = frame->screen())
        picture = screen->grabWindow(frame->winId());
    if (picture.isNull())
        picture = frame->grab();
    const QWidget *view = run.app.CurrentView();
    run.log.append(QStringLiteral("%1 view=%2 %3 edit-bar=%4 formatting-bar=%5 %6")
                       .arg(name)
                       .arg(run.app.CurrentViewIndex())
                       .arg(view ? view->objectName() : QStringLiteral("none"))
                       .arg(frame->EditBar()->isVisible())
                       .arg(frame->FormattingBar()->isVisible())
                       .arg(Saved(run, picture, name)));
}

// The menu as the author sees it open over the main window.
void ShootMenu(Run &run, QMenu *menu, const QString &name)
{
    CMainFrame *frame = run.app.MainFrame();
    // The union of the frame and the menu's rectangle, so a menu that drops past the window's edge
    // is pictured whole.
    const QRect area = frame->frameGeometry().united(menu->geometry());
    QPixmap picture;
    if (QScreen *screen = frame->screen())
        picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (picture.isNull())
        picture = menu->grab();
    run.log.append(QStringLiteral("%1 shown=%2 %3").arg(name).arg(menu->isVisible()).arg(Saved(run, picture, name)));
}

// Removes every '&', so a mnemonic text such as "&File" becomes "File" for paths and file names.
QString Plain(QString text) { return text.remove(u'&'); }

// One line per entry of the menu and its sub-menus: what it says, its keys, whether it can be chosen.
void LogEntries(Run &run, const QMenu *menu, const QString &path)
{
    // Separators are skipped. Each entry's sub-menu is walked recursively, its path growing as
    // "File > Recent" with the '&' taken out.
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // The three-argument arg fills %1 to %3 (path, raw text, shortcuts). The following single
        // arg calls fill %4 (enabled) and %5 (status tip) in turn.
        run.log.append(QStringLiteral("entry %1: text=\"%2\" key=\"%3\" enabled=%4 tip=\"%5\"")
                           .arg(path, action->text(),
                                QKeySequence::listToString(action->shortcuts(), QKeySequence::PortableText))
                           .arg(action->isEnabled())
                           .arg(action->statusTip()));
        if (action->menu())
            LogEntries(run, action->menu(), path + QStringLiteral(" > ") + Plain(action->text()));
    }
}

// Which of the main window's commands a key reaches: a key that two enabled commands share reaches none.
void LogKey(Run &run, const QKeySequence &key)
{
    QStringList commands;
    // Searches every QAction under the main window, not just those in menus, and lists the object
    // names of the enabled ones bound to the key. An empty list means nothing is bound; two or
    // more names mean the key is ambiguous.
    for (const QAction *action : run.app.MainFrame()->findChildren<QAction *>())
        if (action->isEnabled() && action->shortcuts().contains(key))
            commands.append(action->objectName());
    run.log.append(QStringLiteral("key %1 reaches=%2").arg(key.toString(QKeySequence::PortableText), commands.join(u',')));
}

// Runs one step and schedules the next. The timer has the main window as its context, so a pending
// call is dropped if the window is destroyed.
void Step(Run *run)
{
    // Read before the run is deleted below, because closing the window at the end needs it after
    // `run` is gone.
    CMainFrame *frame = run->app.MainFrame();
    if (run->next < run->steps.size()) {
        // The counter moves on before the step runs, so the next call starts at the following step
        // whatever this one does.
        const size_t index = run->next++;
        run->steps[index](*run);
        // 400 ms lets the window system paint what this step changed before the next step pictures
        // it.
        QTimer::singleShot(400, frame, [run] { Step(run); });
        return;
    }
    // The plan is over: the log is written with a trailing newline, the Run is freed, and closing
    // the main window ends the program.
    QFile out(QDir(run->folder).filePath(QStringLiteral("selftest.txt")));
    if (out.open(QIODevice::WriteOnly))
        out.write(run->log.join(u'\n').toUtf8() + '\n');
    delete run;
    frame->close();
}

void PlanViews(Run &run)
{
    // Indexed by view number. Each picture's name says which view was asked for.
    static const char *names[] = {"settings", "import", "edit", "publish"};
    // Assumes the window commands are consecutive from WindowSettings, so view 2 triggers
    // WindowSettings + 2 ("edit"). View 0 triggers nothing, so the first picture shows the view
    // current at start-up.
    for (int view = 0; view < 4; ++view) {
        run.steps.push_back([view](Run &r) {
            if (view > 0)
                r.app.MainFrame()->Action(CorvCommand::WindowSettings + view)->trigger();
        });
        run.steps.push_back([view](Run &r) { ShootView(r, QString::fromLatin1(names[view])); });
    }
    // The Publish window once more, with the description of a kind shown as the mouse rests on its button.
    run.steps.push_back([](Run &r) {
        // A synthetic Enter event makes the LMS button behave as hovered without moving the real
        // pointer. sendEvent is synchronous, so a stack event is enough.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(r.app.PublishView()->Button(CPublishFrmVw::Lms), &enter);
    });
    run.steps.push_back([](Run &r) {
        ShootView(r, QStringLiteral("publish-hover"));
        // Leave is sent after the picture, so the hover description does not carry into later
        // pictures.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(r.app.PublishView()->Button(CPublishFrmVw::Lms), &leave);
    });
    run.steps.push_back([](Run &r) {
        // Returns to the Settings view, which the following Settings steps expect, and logs the
        // index reached and the native window's title.
        r.app.MainFrame()->Action(CorvCommand::WindowSettings)->trigger();
        r.log.append(QStringLiteral("back view=%1").arg(r.app.CurrentViewIndex()));
        r.log.append(QStringLiteral("title=%1").arg(r.app.MainFrame()->windowHandle()->title()));
    });
}

// The whole screen around the main window, so that an open list shows over it.
void ShootScreen(Run &run, const QString &name)
{
    // Grabs the whole screen the main window is on, because a combo box's dropped list is a
    // separate popup outside the frame.
    CMainFrame *frame = run.app.MainFrame();
    QPixmap picture;
    if (QScreen *screen = frame->screen())
        picture = screen->grabWindow(0);
    if (picture.isNull())
        picture = frame->grab();
    run.log.append(QStringLiteral("%1 %2").arg(name, Saved(run, picture, name)));
}

// The Settings window's Fonts page, one of its tabs, and its size list dropped down.
void PlanSettings(Run &run)
{
    run.steps.push_back([](Run &r) {
        QTreeWidget *tree = r.app.SettingsView()->CategoryTree();
        // Choosing the tree item is what switches the visible page. The next step logs
        // VisibleCategory to show whether it followed.
        tree->setCurrentItem(tree->topLevelItem(CSettingsFrmVw::Fonts));
    });
    run.steps.push_back([](Run &r) {
        r.log.append(QStringLiteral("settings page=%1").arg(r.app.SettingsView()->VisibleCategory()));
        ShootView(r, QStringLiteral("settings-fonts"));
    });
    // Tab index 1 of the Fonts sheet; the picture name below calls it the course-name tab.
    run.steps.push_back([](Run &r) { r.app.SettingsView()->FontsPage()->Sheet()->setCurrentIndex(1); });
    run.steps.push_back([](Run &r) { ShootView(r, QStringLiteral("settings-fonts-course-name")); });
    // The size list is opened in one step and pictured in the next, so the popup has been painted.
    run.steps.push_back([](Run &r) { r.app.SettingsView()->FontsPage()->StylePage(1)->SizeBox()->showPopup(); });
    run.steps.push_back([](Run &r) {
        ShootScreen(r, QStringLiteral("settings-fonts-size-open"));
        // The popup is closed and General selected again, so the next plan starts from a known
        // page.
        r.app.SettingsView()->FontsPage()->StylePage(1)->SizeBox()->hidePopup();
        QTreeWidget *tree = r.app.SettingsView()->CategoryTree();
        tree->setCurrentItem(tree->topLevelItem(CSettingsFrmVw::General));
    });
}

// The Settings pages of the course's identity, look and construction, each pictured as the author opens
// it; the General page once more with its LOM editor unfolded.
void PlanSettingsPages(Run &run)
{
    // Each category paired with the file-name suffix of its picture.
    static const std::pair<int, const char *> pages[] = {
        {CSettingsFrmVw::General, "general"},   {CSettingsFrmVw::Themes, "themes"},
        {CSettingsFrmVw::Background, "background"}, {CSettingsFrmVw::Templates, "templates"},
        {CSettingsFrmVw::Graphics, "graphics"}, {CSettingsFrmVw::Construction, "construction"},
    };
    for (const auto &page : pages) {
        const int category = page.first;
        const char *name = page.second;
        // Category and name are captured by value, since the lambdas run long after this loop. The
        // name points to a string literal, which lives for the whole program.
        run.steps.push_back([category](Run &r) {
            QTreeWidget *tree = r.app.SettingsView()->CategoryTree();
            tree->setCurrentItem(tree->topLevelItem(category));
        });
        run.steps.push_back([category, name](Run &r) {
            // Logs whether the visible page is the one asked for, rather than its number.
            r.log.append(QStringLiteral("settings-%1 page=%2").arg(QString::fromLatin1(name)).arg(r.app.SettingsView()->VisibleCategory() == category));
            ShootView(r, QStringLiteral("settings-") + QString::fromLatin1(name));
        });
    }
    run.steps.push_back([](Run &r) {
        QTreeWidget *tree = r.app.SettingsView()->CategoryTree();
        tree->setCurrentItem(tree->topLevelItem(CSettingsFrmVw::General));
        // When the General page is not a CChildDlgGeneral, the panel is not opened, but the
        // picture is still taken.
        if (auto *general = dynamic_cast<CChildDlgGeneral *>(r.app.SettingsView()->Page(CSettingsFrmVw::General)))
            general->OpenMetadataPanel();
    });
    run.steps.push_back([](Run &r) {
        ShootView(r, QStringLiteral("settings-general-lom"));
        // The metadata panel is folded again after its picture, so later pictures of General show
        // it closed.
        if (auto *general = dynamic_cast<CChildDlgGeneral *>(r.app.SettingsView()->Page(CSettingsFrmVw::General)))
            general->CloseMetadataPanel();
    });
}

// The Settings window's management (with each tab of its sheet), assessment, buttons, interactivity and
// paragraph-question pages.
void PlanManagementPages(Run &run)
{
    // Category and sheet tab. Only Management uses tabs 1 and 2; the others always ask for tab 0.
    const std::pair<int, int> pages[] = {
        {CSettingsFrmVw::Management, 0}, {CSettingsFrmVw::Management, 1}, {CSettingsFrmVw::Management, 2},
        {CSettingsFrmVw::Assessment, 0}, {CSettingsFrmVw::Buttons, 0}, {CSettingsFrmVw::Interactivity, 0},
        {CSettingsFrmVw::Questions, 0},
    };
    for (const auto &page : pages) {
        const int category = page.first;
        const int tab = page.second;
        run.steps.push_back([category, tab](Run &r) {
            QTreeWidget *tree = r.app.SettingsView()->CategoryTree();
            tree->setCurrentItem(tree->topLevelItem(category));
            // Only a page that casts to CChildDlgManagement has its sheet moved; other pages
            // ignore the tab.
            if (auto *management = qobject_cast<CChildDlgManagement *>(r.app.SettingsView()->Page(category)))
                management->Sheet()->setCurrentIndex(tab);
        });
        run.steps.push_back([category, tab](Run &r) {
            // The tab indexes this array, so tab must stay between 0 and 2. Tab 0 adds no suffix.
            static const char *const tabs[] = {"", "-web", "-lms"};
            // The file name comes from the category's string-table entry at 10000 + category,
            // lower-cased. Management with tab 2 becomes "settings-" plus that title plus "-lms".
            const QString name = CStringTable::Load(10000 + category).toLower() + QString::fromLatin1(tabs[tab]);
            ShootView(r, QStringLiteral("settings-") + name);
        });
    }
    // Back to General, as the other Settings plans end.
    run.steps.push_back([](Run &r) {
        QTreeWidget *tree = r.app.SettingsView()->CategoryTree();
        tree->setCurrentItem(tree->topLevelItem(CSettingsFrmVw::General));
    });
}

// The custom controls of the windows, each shown in a window of their own and opened as the author opens
// them: the colour palette and the line widths dropped down, a list cell and a browse cell being edited.
struct Gallery {
    // A QPointer because the window deletes itself on close. It becomes null then, and the last
    // gallery step checks it before closing.
    QPointer<QWidget> window;
    CColorSelectButton *colour = nullptr;
    CRolloverButton *rollover = nullptr;
    CDropDownListCtrl *list = nullptr;
    CImageStatic *picture = nullptr;
    CSSplitter *splitter = nullptr;
    // QPointers, so a later step can tell whether a popup still exists before sending it keys or
    // reading it.
    QPointer<CColourPopup> colourPopup;
    QPointer<CLineStylePopup> widthPopup;
    // The text of the last choice a popup reported, logged after Return is sent. It stays as it
    // was if no choice is reported.
    QString result;
};

// The picture is drawn in memory, so the gallery needs no image file. Its gradient and "320 x 200"
// label make scaling or cropping visible.
QImage GalleryPicture()
{
    QImage picture(320, 200, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 320, 200);
    gradient.setColorAt(0, QColor(40, 90, 160));
    gradient.setColorAt(1, QColor(240, 200, 80));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("320 x 200"));
    return picture;
}

void BuildGallery(Gallery &g)
{
    // A parentless top-level window that deletes itself when closed. Every control below is its
    // child and goes with it.
    auto *window = new QWidget(nullptr, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Custom controls"));
    window->setObjectName(QStringLiteral("ControlsGallery"));
    auto *grid = new QGridLayout(window);
    g.colour = new CColorSelectButton(window);
    g.colour->SetColor(0x2080C0);
    g.colour->setAccessibleName(QStringLiteral("Text colour"));
    g.rollover = new CRolloverButton(QStringLiteral("LMS"), window);
    g.rollover->SetControlId(1);
    auto *description = new QLabel(window);
    description->setAccessibleName(QStringLiteral("Description"));
    // The rollover's hover and leave signals fill and clear the description label. The hover
    // picture checks that link.
    QObject::connect(g.rollover, &CRolloverButton::rolloverHover, description,
                     [description](int) { description->setText(QStringLiteral("Publishes for a learning management system")); });
    QObject::connect(g.rollover, &CRolloverButton::rolloverLeave, description, &QLabel::clear);
    g.list = new CDropDownListCtrl(window);
    g.list->setColumnCount(4);
    g.list->setHorizontalHeaderLabels({QStringLiteral("Topic"), QStringLiteral("Assessable"), QStringLiteral("Document"),
                                       QStringLiteral("Screens")});
    g.list->setRowCount(4);
    const char *topics[] = {"Welcome", "Safety at work", "Fire drill", "Summary"};
    for (int row = 0; row < 4; ++row) {
        g.list->SetCellText(row, 0, QString::fromLatin1(topics[row]));
        // Odd rows read "true" and even rows "false", so the check column shows both states.
        g.list->SetCellText(row, 1, row % 2 ? QStringLiteral("true") : QStringLiteral("false"));
        g.list->SetCellText(row, 2, QStringLiteral("/home/author/course/topic%1.docx").arg(row + 1));
        // Screens are row*3+2, giving 2, 5, 8 and 11.
        g.list->SetCellText(row, 3, QString::number(row * 3 + 2));
    }
    // Column 1 is drawn as check boxes, column 2 edits through a browse button, and column 3
    // cannot be edited.
    g.list->SetCheckColumn(1, true);
    g.list->SetBrowseColumn(2, true);
    g.list->SetReadOnlyColumn(3, true);
    g.list->setColumnWidth(2, 220);
    g.list->setMinimumSize(560, 150);
    g.picture = new CImageStatic(window);
    g.picture->SetStretch(false);
    g.picture->SetBitmap(GalleryPicture());
    g.picture->setMinimumSize(240, 120);
    auto *panes = new QWidget(window);
    panes->setMinimumSize(300, 120);
    auto *left = new QLabel(QStringLiteral("Navigator"));
    auto *right = new QLabel(QStringLiteral("Canvas"));
    // The two panes are created without a parent and given to the splitter by Create below.
    for (QLabel *pane : {left, right}) {
        pane->setAutoFillBackground(true);
        pane->setAlignment(Qt::AlignCenter);
        pane->setFrameShape(QFrame::Box);
    }
    g.splitter = new CSSplitter(panes);
    g.splitter->Create(CSSplitter::VerticalSplit, panes, left, right, 1, QRect(0, 0, 300, 120), 60, 60);
    grid->addWidget(g.colour, 0, 0);
    grid->addWidget(g.rollover, 0, 1);
    grid->addWidget(description, 0, 2);
    grid->addWidget(g.list, 1, 0, 1, 3);
    grid->addWidget(g.picture, 2, 0, 1, 2);
    grid->addWidget(panes, 2, 2);
    g.window = window;
    window->show();
    window->activateWindow();
}

// Grabs the whole screen, so both the gallery and any popup opened from it are in the picture.
// There is no fallback here, so a failed grab shows as saved=false.
void ShootControl(Run &run, const QString &name, const QString &state)
{
    CMainFrame *frame = run.app.MainFrame();
    QPixmap picture;
    if (QScreen *screen = frame->screen())
        picture = screen->grabWindow(0);
    run.log.append(QStringLiteral("%1 %2 %3").arg(name, state, Saved(run, picture, name)));
}

void PlanControls(Run &run)
{
    // One Gallery shared by every gallery step. It lives as long as the steps that hold it.
    auto g = std::make_shared<Gallery>();
    // The pointer rests on the rollover button, whose host shows what it does, before the picture.
    run.steps.push_back([g](Run &) {
        // The gallery is built when its step runs, not while planning, so it appears only at its
        // turn.
        BuildGallery(*g);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(g->rollover, &enter);
    });
    run.steps.push_back([g](Run &r) {
        ShootControl(r, QStringLiteral("controls"), QStringLiteral("hovering=%1").arg(g->rollover->IsHovering()));
    });
    // The palette dropped down from the colour button, walked by keys to the second cell.
    run.steps.push_back([g](Run &) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(g->rollover, &leave);
        // The popup opens at the global point under the colour button's bottom-left corner.
        const QPoint below = g->colour->mapToGlobal(QPoint(0, g->colour->height()));
        g->colourPopup = new CColourPopup(below, g->colour->GetColor(), g->colour, QStringLiteral("Automatic"),
                                          QStringLiteral("More Colors"));
        QObject::connect(g->colourPopup, &CColourPopup::selected, g->colour, [g](uint32_t colour, bool isDefault) {
            // Records the colour as six zero-padded hex digits; the starting 0x2080C0 would read
            // "2080c0".
            g->result = QStringLiteral("selected=%1 default=%2").arg(colour, 6, 16, QChar(u'0')).arg(isDefault);
            g->colour->SetColor(colour);
        });
        // Down then Right moves the palette's highlight away from its start before the picture.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(g->colourPopup, &press);
        }
    });
    run.steps.push_back([g](Run &r) {
        ShootControl(r, QStringLiteral("controls-colour-popup"),
                     QStringLiteral("shown=%1 highlighted=%2")
                         .arg(g->colourPopup && g->colourPopup->isVisible())
                         .arg(g->colourPopup ? g->colourPopup->accessibleDescription() : QString()));
        if (g->colourPopup) {
            // Return chooses the highlighted cell. The result logged just after is whatever the
            // selected handler has set by then.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(g->colourPopup, &enter);
        }
        r.log.append(QStringLiteral("controls-colour %1").arg(g->result));
    });
    // The line widths dropped down, walked to 3 pt.
    run.steps.push_back([g](Run &) {
        // The widths popup opens under the colour button's bottom-right corner, starting at width
        // 1.
        const QPoint below = g->colour->mapToGlobal(QPoint(g->colour->width(), g->colour->height()));
        g->widthPopup = new CLineStylePopup(below, 1, g->window);
        QObject::connect(g->widthPopup, &CLineStylePopup::selected, g->window,
                         [g](int width) { g->result = QStringLiteral("width=%1").arg(width); });
        // Two Down presses move the highlight from 1 toward the 3 pt named above.
        for (int i = 0; i < 2; ++i) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(g->widthPopup, &down);
        }
    });
    run.steps.push_back([g](Run &r) {
        ShootControl(r, QStringLiteral("controls-line-width"),
                     QStringLiteral("shown=%1").arg(g->widthPopup && g->widthPopup->isVisible()));
        if (g->widthPopup) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(g->widthPopup, &enter);
        }
        r.log.append(QStringLiteral("controls-line %1").arg(g->result));
    });
    // A topic cell edited in place, then a document cell with its browse button.
    run.steps.push_back([g](Run &) {
        g->list->setFocus();
        // Row 1, column 0 is the "Safety at work" topic. F2 starts editing it in place.
        g->list->setCurrentCell(1, 0);
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(g->list, &f2);
    });
    run.steps.push_back([g](Run &r) {
        ShootControl(r, QStringLiteral("controls-list-edit"), QStringLiteral("editor=%1").arg(g->list->ActiveEditor() != nullptr));
        // The topic edit is ended before moving on, so only one editor is open at a time.
        g->list->EndActiveEdit();
        // Row 2, column 2 is a document cell, so F2 here should open the browse editor; the log
        // records its class name.
        g->list->setCurrentCell(2, 2);
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(g->list, &f2);
    });
    run.steps.push_back([g](Run &r) {
        QWidget *editor = g->list->ActiveEditor();
        ShootControl(r, QStringLiteral("controls-list-browse"),
                     QStringLiteral("browse=%1").arg(editor ? editor->metaObject()->className() : "none"));
        g->list->EndActiveEdit();
        if (g->window)
            g->window->close();
        // The gallery is closed and the main window activated again, so the menu steps work on it.
        r.app.MainFrame()->activateWindow();
    });
}

void PlanMenus(Run &run)
{
    // Each top-level action of the menu bar. Those without a menu get no steps.
    const QList<QAction *> menus = run.app.MainFrame()->menuBar()->actions();
    for (qsizetype i = 0; i < menus.size(); ++i) {
        QMenu *menu = menus[i]->menu();
        if (!menu)
            continue;
        // File names follow the menu's title, so "&File" gives "menu-file".
        const QString name = QStringLiteral("menu-%1").arg(Plain(menus[i]->text()).toLower());
        run.steps.push_back([action = menus[i]](Run &r) {
            // Opened from the menu bar, as a click would, so the entries' states are brought up to date.
            r.app.MainFrame()->menuBar()->setActiveAction(action);
        });
        // The menu is pictured while still open, its entries are logged, and it is hidden so the
        // next menu opens on its own.
        run.steps.push_back([menu, name, title = Plain(menus[i]->text())](Run &r) {
            ShootMenu(r, menu, name);
            LogEntries(r, menu, title);
            menu->hide();
        });
    }
    run.steps.push_back([](Run &r) {
        using K = QKeySequence;
        // Checks the new, open and save keys against all enabled commands after the menus have
        // been walked.
        for (const K &key : {K(Qt::CTRL | Qt::Key_N), K(Qt::CTRL | Qt::Key_O), K(Qt::CTRL | Qt::Key_S)})
            LogKey(r, key);
    });
}

// Each small dialog as the author meets it, pictured on its own and closed again.
void ShootDialog(Run &run, QWidget *dialog, const QString &name)
{
    QPixmap picture;
    if (QScreen *screen = dialog->screen())
        picture = screen->grabWindow(dialog->winId());
    // A grab under 10 px wide is treated as failed and replaced by the widget's own rendering.
    if (picture.isNull() || picture.width() < 10)
        picture = dialog->grab();
    run.log.append(QStringLiteral("%1 shown=%2 %3").arg(name).arg(dialog->isVisible()).arg(Saved(run, picture, name)));
    dialog->close();
    // deleteLater frees the dialog once control is back in the event loop, including dialogs made
    // without a parent.
    dialog->deleteLater();
}

void PlanDialog(Run &run, const QString &name, std::function<QWidget *(Run &)> make)
{
    // Shared by the two steps. The QPointer turns null if the dialog is deleted first, and then
    // the second step logs nothing.
    auto shown = std::make_shared<QPointer<QWidget>>();
    run.steps.push_back([make, shown](Run &r) {
        QWidget *dialog = make(r);
        dialog->show();
        dialog->raise();
        *shown = dialog;
    });
    run.steps.push_back([name, shown](Run &r) {
        if (*shown)
            ShootDialog(r, *shown, name);
    });
}

void PlanDialogs(Run &run)
{
    static QString lastFolder;
    PlanDialog(run, QStringLiteral("dialog-publish-settings"), [](Run &r) {
        auto *dialog = new CDlgPublishSettings(r.app.MainFrame(), lastFolder);
        // Rows 0, 1 and 3 are given values; row 2 keeps what the dialog starts with.
        dialog->values.rows[0] = {QStringLiteral("/home/author/Published/Standalone"), 0};
        dialog->values.rows[1] = {QString(), 1};
        dialog->values.rows[3] = {QStringLiteral("/home/author/Published/LMS"), 0};
        dialog->ShowValues();
        return dialog;
    });
    PlanDialog(run, QStringLiteral("dialog-auto-backup"), [](Run &r) {
        auto *dialog = new CDlgAutoBackupSetting(r.app.MainFrame());
        dialog->values = r.app.Document()->AutoBackupSettings;
        dialog->ShowValues();
        return dialog;
    });
    PlanDialog(run, QStringLiteral("dialog-element-properties"), [](Run &r) {
        auto *dialog = new CDlgElementProperties(r.app.MainFrame());
        dialog->values = {20, 10, 300, 200};
        dialog->ShowValues();
        return dialog;
    });
    PlanDialog(run, QStringLiteral("dialog-scorm-exit"), [](Run &r) {
        auto *dialog = new CDlgSCORMExitCode(r.app.MainFrame());
        dialog->scorm12Flag = 2;
        dialog->value = QStringLiteral("\"suspend\"");
        dialog->ShowValues();
        return dialog;
    });
    PlanDialog(run, QStringLiteral("dialog-spelling"), [](Run &r) {
        auto *dialog = new CDlgSpelling(r.app.MainFrame());
        dialog->SetQuery({QStringLiteral("teh"), {QStringLiteral("the"), QStringLiteral("ten"), QStringLiteral("tea")},
                          QStringLiteral("Read teh instructions before you start.")});
        return dialog;
    });
    PlanDialog(run, QStringLiteral("dialog-add-link"), [](Run &r) {
        auto *dialog = new CDlgAddLink(*r.app.Document(), r.app.MainFrame());
        dialog->values.selectedText = QStringLiteral("exit routes");
        dialog->ShowValues();
        return dialog;
    });
    PlanDialog(run, QStringLiteral("dialog-replace-link-text"), [](Run &r) {
        auto *dialog = new CDlgUpdateLinkText(r.app.MainFrame());
        dialog->TextEdit()->setText(QStringLiteral("Exit routes"));
        return dialog;
    });
    PlanDialog(run, QStringLiteral("dialog-long-wait"), [](Run &) {
        // Made without a parent and shown modeless, so only the deleteLater in ShootDialog frees
        // it.
        auto *dialog = new CDlgLongWait;
        dialog->SetMessage(QStringLiteral("Reading the presentation. Please wait..."));
        dialog->CreateModeless();
        return dialog;
    });
    PlanDialog(run, QStringLiteral("dialog-xml-loading"), [](Run &) {
        auto *dialog = new CDlgXMLLoading;
        dialog->CreateAndShow();
        return dialog;
    });
    PlanDialog(run, QStringLiteral("dialog-add-graphic-from-library"), [](Run &r) {
        auto *dialog = new CDlgInsertGraphicFromLib(r.app.Context(), r.app.MainFrame());
        dialog->KindBox(3)->setChecked(true);
        dialog->KeywordBox(0)->setText(QStringLiteral("star"));
        dialog->Search();
        return dialog;
    });
    // The progress window is kept alive between its two steps by this shared holder. reset() in
    // the second step destroys it.
    auto progress = std::make_shared<std::unique_ptr<CDlgProgress>>();
    run.steps.push_back([progress](Run &r) {
        *progress = std::make_unique<CDlgProgress>(r.app.MainFrame());
        (*progress)->SetRange(0, 10);
        (*progress)->SetText(QStringLiteral("Saving screen: 3 Introduction"));
        // Four steps of a range from 0 to 10 leave the bar partly filled for the picture.
        for (int i = 0; i < 4; ++i)
            (*progress)->StepIt();
    });
    run.steps.push_back([progress](Run &r) {
        QWidget *window = nullptr;
        // Finds the window among all top-level widgets as the last visible QProgressDialog, since
        // the holder's type is not searched directly.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog *>(w) && w->isVisible())
                window = w;
        if (window) {
            const QPixmap picture = window->grab();
            r.log.append(QStringLiteral("dialog-progress shown=1 %1").arg(Saved(r, picture, QStringLiteral("dialog-progress"))));
        } else {
            r.log.append(QStringLiteral("dialog-progress shown=0"));
        }
        progress->reset();
    });
}

// The Edit window with a small course of content screens: its thumbnails, then its outline.
void PlanEditWindow(Run &run)
{
    run.steps.push_back([](Run &r) {
        CCorvessaDoc &doc = *r.app.Document();
        CContentScreenFactory factory(doc);
        CCorvPage *after = nullptr;
        // Labels such as "1_1" give the screens' numbering in the outline.
        const char *screens[][2] = {{"1", "Welcome"}, {"1_1", "Exits"},  {"1_2", "Alarms"},
                                    {"2", "Drills"},  {"2_1", "Fire drill"}, {"3", "Summary"}};
        int layout = 0;
        // Each screen is added after the previous one, so they keep this order. The template
        // cycles through the factory's kTemplateCount layouts.
        for (const auto &[label, title] : screens)
            after = factory.AddContentScreenTemplate(layout++ % CContentScreenFactory::kTemplateCount,
                                                     QString::fromLatin1(title), QString::fromLatin1(label), after, 1, 1);
        doc.UpdateAllViews();
        // Shown, not the author's: leaving asks nothing.
        doc.SetModifiedFlag(false);
        // Index 2 of the window commands is the Edit view, as in PlanViews.
        r.app.MainFrame()->Action(CorvCommand::WindowSettings + 2)->trigger();
    });
    run.steps.push_back([](Run &r) {
        ShootView(r, QStringLiteral("edit-project"));
        // Tab 1 of the "Navigator" tab widget is the outline pictured next. Without that widget
        // the second picture repeats the first.
        if (auto *tabs = r.app.CurrentView()->findChild<QTabWidget *>(QStringLiteral("Navigator")))
            tabs->setCurrentIndex(1);
    });
    run.steps.push_back([](Run &r) { ShootView(r, QStringLiteral("edit-project-tree")); });
}

} // namespace

bool ScheduleFromEnvironment(CCorvessaApp &app)
{
    // Without the variable, or when the folder cannot be created, nothing is scheduled and false
    // is returned.
    const QString folder = qEnvironmentVariable(kVariable);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    // The Run is owned by the chain of Step calls and deleted by the last one.
    auto *run = new Run{app, folder, {}, {}, 0};
    PlanViews(*run);
    PlanSettings(*run);
    PlanSettingsPages(*run);
    PlanManagementPages(*run);
    PlanControls(*run);
    PlanMenus(*run);
    PlanDialogs(*run);
    PlanEditWindow(*run);
    // The first step waits 600 ms after start-up. Like later steps, it is tied to the main
    // window's lifetime.
    QTimer::singleShot(600, app.MainFrame(), [run] { Step(run); });
    return true;
}

} // namespace CorvUiSelfTest
