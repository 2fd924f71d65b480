#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "model/ComponentType.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>

#include <algorithm>
#include <memory>

using namespace CorvCommand;
using namespace CorvCommandTable;

namespace {

bool Enabled(int id, const CUiState &s)
{
    const Command *c = Find(id);
    EXPECT_NE(c, nullptr) << id;
    return c && IsEnabled(*c, s);
}

bool Checked(int id, const CUiState &s) { return IsChecked(*Find(id), s); }

CUiState EditOn(int screenType = pt_document, int selected = -1)
{
    CUiState s;
    s.currentViewIndex = 2;
    s.hasCurrentScreen = true;
    s.screenType = screenType;
    s.selectedType = selected;
    return s;
}

// The commands of the Insert and Tools menus, sub-menus included.
QList<int> InsertAndToolsCommands()
{
    QList<int> ids;
    int menu = 0;
    for (const MenuLine &line : MenuBar()) {
        if (line.depth == 0)
            menu = QString::fromLatin1(line.title) == "&Insert" ? 1 : QString::fromLatin1(line.title) == "&Tools" ? 2 : 0;
        else if (menu && line.id > 0)
            ids.append(line.id);
    }
    return ids;
}

} // namespace

// Guards the menus against a missing or doubled entry: every command of the menu bar has a text, a status
// tip and a tool tip, none appears twice, and the menus are the seven of the program in their order.
TEST(CommandTable, MenuBarIsComplete)
{
    QSet<int> seen;
    QStringList titles;
    int entries = 0;
    for (const MenuLine &line : MenuBar()) {
        if (line.depth == 0) {
            titles.append(QString::fromLatin1(line.title));
            continue;
        }
        if (line.id <= 0)
            continue;
        ++entries;
        const Command *c = Find(line.id);
        ASSERT_NE(c, nullptr) << line.id;
        ASSERT_NE(c->text, nullptr) << line.id;
        const QString tip = QString::fromLatin1(c->tip);
        EXPECT_TRUE(tip.indexOf(u'\n') > 0 && !tip.endsWith(u'\n')) << line.id;
        EXPECT_FALSE(seen.contains(line.id)) << line.id;
        seen.insert(line.id);
    }
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&View", "&Insert", "&Tools", "&Windows", "&Help"}));
    EXPECT_EQ(entries, 76);
    EXPECT_EQ(QString::fromLatin1(Find(EditRemediation)->text), "&Edit remeditation...");
}

// Guards the keys the Question menu shows (Ctrl+Shift first: an X server keeps Ctrl+Alt+F1-F9 for itself): each one is bound to the very command whose entry shows it, and
// no key is bound to two commands.
TEST(CommandTable, EveryShownKeyIsBoundOnce)
{
    const struct {
        int id;
        const char *keys;
    } cases[] = {
        {InsertCompleteParagraph, "Ctrl+Shift+F1; Ctrl+Alt+F1"}, {InsertTrueFalse, "Ctrl+Shift+F5; Ctrl+Alt+F5"},
        {InsertPartIdentification, "Ctrl+Shift+F6; Ctrl+Alt+F6"}, {InsertFreeFormText, "Ctrl+Shift+F7; Ctrl+Alt+F7"},
        {InsertFlashQuestion, "Ctrl+Shift+F8; Ctrl+Alt+F8"}, {InsertLikert, "Ctrl+Shift+F9; Ctrl+Alt+F9"}, {NewScreen, "F5"}, {NewDocument, "F6"},
        {WindowPreview, "F12"}, {AppHelp, "F1"}, {EditPaste, "Ctrl+V; Shift+Ins"}, {EditUndo, "Ctrl+Z; Alt+Backspace"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QString::fromLatin1(Find(c.id)->keys), QString::fromLatin1(c.keys)) << c.id;
    QSet<QString> keys;
    for (const Command &c : Commands())
        for (const QString &key : QString::fromLatin1(c.keys).split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
            EXPECT_FALSE(keys.contains(key)) << key.toStdString();
            keys.insert(key);
        }
}

// Guards the Settings view: every editing command of the Insert and Tools menus is greyed there, except the
// three languages and the four commands whose rules do not look at the visible view.
TEST(CommandTable, SettingsViewGreysInsertAndTools)
{
    CUiState s = EditOn(pt_remediation, ct_textbox);
    s.currentViewIndex = 0;
    s.canAddScreenHere = true;
    const QList<int> ownRules = {LanguageAmerican, LanguageCanadian, LanguageUk, AddFinalPerformanceScreens,
                                 AddPopupsOnlyFolder, AddGlossaryFolder, EditRemediation};
    for (int id : InsertAndToolsCommands())
        EXPECT_EQ(Enabled(id, s), ownRules.contains(id)) << id;
}

// Guards each rule on the states that separate it from its neighbours: screen types, selections, the
// folders of the outline and the import pending.
TEST(CommandTable, RulesFollowTheState)
{
    const auto with = [](CUiState s, auto change) {
        change(s);
        return s;
    };
    const struct {
        const char *name;
        int id;
        CUiState state;
        bool enabled;
    } cases[] = {
        {"table link button", AddLink, EditOn(pt_document, ct_table), true},
        {"table link menu", ToolsAddLink, EditOn(pt_document, ct_table), false},
        {"image link menu", ToolsAddLink, EditOn(pt_document, ct_image), true},
        {"image link button", AddLink, EditOn(pt_document, ct_image), true},
        {"image link on a popups folder", AddLink, EditOn(pt_popups_only, ct_image), false},
        {"link on a container", AddLink, EditOn(pt_container, ct_textbox), false},
        {"question on a container", InsertLikert, EditOn(pt_container), true},
        {"question on a popup", InsertTrueFalse, EditOn(pt_popups_only), false},
        {"question without a screen", InsertTrueFalse, with(EditOn(), [](CUiState &s) { s.hasCurrentScreen = false; }),
         false},
        {"media without a screen", MediaAudio, with(EditOn(pt_popups_only), [](CUiState &s) { s.hasCurrentScreen = false; }), false},
        {"media on a glossary screen", MediaAudio, EditOn(pt_glossary), false},
        {"flash video on a popups screen", MediaFlashVideo, EditOn(pt_popups_only), true},
        {"flash video on a remediation", MediaFlashVideo, EditOn(pt_remediation), false},
        {"remediation", EditRemediation, EditOn(pt_remediation), true},
        {"remediation elsewhere", EditRemediation, EditOn(pt_document), false},
        {"edit question", EditQuestion, EditOn(pt_question), true},
        {"edit question on a content screen", EditQuestion, EditOn(pt_document), false},
        {"new document", NewDocument, EditOn(), true},
        {"new document while importing", NewDocument, with(EditOn(), [](CUiState &s) { s.importPending = 1; }), false},
        {"new screen not here", NewScreen, EditOn(), false},
        {"new screen here", NewScreen, with(EditOn(), [](CUiState &s) { s.canAddScreenHere = true; }), true},
        {"final performance", AddFinalPerformanceScreens, EditOn(), true},
        {"final performance with assessment", AddFinalPerformanceScreens,
         with(EditOn(), [](CUiState &s) { s.hasAssessmentPages = true; }), false},
        {"popups folder twice", AddPopupsOnlyFolder, with(EditOn(), [](CUiState &s) { s.hasPopupsOnlyFolder = true; }),
         false},
        {"bold on a table", Bold, EditOn(pt_document, ct_table), true},
        {"bold on an image", Bold, EditOn(pt_document, ct_image), false},
        {"fill colour of a line", FillColour, EditOn(pt_document, ct_line), false},
        {"line colour of a line", LineColour, EditOn(pt_document, ct_line), true},
        {"paste with nothing held", EditPaste, EditOn(pt_document, ct_image), false},
        {"paste a held component", EditPaste, with(EditOn(pt_document, ct_image), [](CUiState &s) { s.holdsCopiedComponent = true; }),
         true},
        {"undo that cannot", EditUndo, EditOn(pt_document, ct_textbox), false},
        {"undo in an HTML editor", EditUndo,
         with(EditOn(pt_document, ct_html_editor), [](CUiState &s) { s.selectionCanUndo = true; }), true},
        {"copy an audio", EditCopy, EditOn(pt_document, ct_audio), true},
        {"copy a rectangle", EditCopy, EditOn(pt_document, ct_rectangle), false},
        {"copy in the Settings view", EditCopy, with(EditOn(pt_document, ct_textbox), [](CUiState &s) { s.currentViewIndex = 0; }),
         false},
        {"preferences anywhere", PublishSettings, CUiState{}, true},
        {"find outside Edit", EditFind, CUiState{}, false},
        {"find in a course without screens", EditFind, EditOn(), false},
        {"find in a course", EditFind, with(EditOn(), [](CUiState &s) { s.courseHasScreens = true; }), true},
        {"save to library without screens", SaveToLibrary, EditOn(), false},
        {"bold on an HTML text box", Bold, EditOn(pt_document, ct_html_editor), false},
        {"list in an HTML text box", Numbering, EditOn(pt_document, ct_html_editor), false},
        {"list in an HTML text box being edited", Bulleting,
         with(EditOn(pt_document, ct_html_editor), [](CUiState &s) { s.htmlTextBeingEdited = true; }), true},
        {"text colour in a table", TextColour, EditOn(pt_document, ct_table), true},
        {"alt. text of a picture", ReplaceAltText, EditOn(pt_document, ct_image), true},
        {"replace a text box's graphic", ReplaceGraphicFromFile, EditOn(pt_document, ct_textbox), false},
        {"Ken Burns on a container", KenBurnsEffect, EditOn(pt_container, ct_image), false},
        {"flash video without a screen", MediaFlashVideo,
         with(EditOn(), [](CUiState &s) { s.hasCurrentScreen = false; }), false},
        {"the visible view", WindowEdit, EditOn(), false},
        {"another view", ModeSettings, EditOn(), true},
        {"screen menu while the Edit window is hidden", AddScreenMenu, EditOn(), false},
        {"screen menu", AddScreenMenu, with(EditOn(), [](CUiState &s) { s.editWindowShown = true; }), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Enabled(c.id, c.state), c.enabled) << c.name;
}

// Guards the ticks: the publishing preferences and the language follow the document, the background and
// grid ticks show only in the Edit view, the sorter only for 1.
TEST(CommandTable, TicksFollowTheSettings)
{
    CUiState s;
    s.dictionaryLanguage = LanguageCanadian;
    s.previewUsingHtm = 2;
    s.showBackground = 1;
    s.showSorter = 2;
    EXPECT_TRUE(Checked(LanguageCanadian, s));
    EXPECT_FALSE(Checked(LanguageUk, s));
    EXPECT_TRUE(Checked(PreviewUsingHtm, s));
    EXPECT_FALSE(Checked(PublishImagesAtStandardResolution, s));
    EXPECT_FALSE(Checked(ViewBackground, s));
    EXPECT_FALSE(Checked(ViewSorter, s));
    s.currentViewIndex = 2;
    s.showSorter = 1;
    EXPECT_TRUE(Checked(ViewBackground, s));
    EXPECT_TRUE(Checked(ViewSorter, s));
}

// Guards the clipboard commands by selection: text goes into a text box even when a component is held, an
// HTML editor copies its text but is cut whole, and nothing at all happens while another view is visible
// (a component still selected in the hidden Edit window must not be cut or pasted into).
TEST(CommandTable, ClipboardDispatchBySelection)
{
    using A = ClipboardAction;
    CUiState held = EditOn(pt_document, ct_textbox);
    held.holdsCopiedComponent = true;
    CUiState hidden = held;
    hidden.currentViewIndex = 0;
    CUiState noScreen = held;
    noScreen.hasCurrentScreen = false;
    CUiState htmlHeld = EditOn(pt_document, ct_html_editor);
    htmlHeld.holdsCopiedComponent = true;
    CUiState nothingHeld = EditOn(pt_document, -1);
    nothingHeld.holdsCopiedComponent = true;
    const struct {
        const char *name;
        int id;
        CUiState state;
        A action;
    } cases[] = {
        {"paste into a text box", EditPaste, held, A::pasteText},
        {"paste into a hidden text box", EditPaste, hidden, A::none},
        {"cut a hidden component", EditCut, hidden, A::none},
        {"copy without a screen", EditCopy, noScreen, A::none},
        {"copy HTML text", EditCopy, EditOn(pt_document, ct_html_editor), A::copySelectedText},
        {"cut HTML editor", EditCut, EditOn(pt_document, ct_html_editor), A::cutComponent},
        {"paste HTML text", EditPaste, EditOn(pt_document, ct_html_editor), A::pasteText},
        {"paste a component over HTML", EditPaste, htmlHeld, A::pasteComponent},
        {"paste a component on nothing", EditPaste, nothingHeld, A::pasteComponent},
        {"paste nothing held", EditPaste, EditOn(pt_document, ct_video), A::none},
        {"copy a video", EditCopy, EditOn(pt_document, ct_video), A::copyComponent},
        {"cut a table", EditCut, EditOn(pt_document, ct_table), A::none},
        {"undo a text box", EditUndo, EditOn(pt_document, ct_textbox), A::undoText},
        {"undo an HTML editor", EditUndo, EditOn(pt_document, ct_html_editor), A::undoHtml},
        {"undo an image", EditUndo, EditOn(pt_document, ct_image), A::none},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Dispatch(c.id, c.state), c.action) << c.name;
}

// Guards the canvas's own menu against entries offered where they cannot work: Cut and Copy always greyed,
// Paste with an empty clipboard, a further document while the first import is to come, the table and
// pictures on the folders, everything that adds to a screen without one.
TEST(CommandTable, CanvasMenuGreysByScreenClipboardAndImport)
{
    namespace M = CorvCommand::CanvasMenu;
    auto greyed = [](const std::vector<int> &list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); };
    const std::vector<int> media{M::MediaAudio, M::MediaVideo, M::MediaYouTube, M::MediaFlash, M::MediaFlashVideo, M::MediaAnimatedGif,
                                 M::MediaAcrobat, M::MediaNarration};

    CCorvPage content(1, "Content", "", "", 0, "1", pt_document, -1);
    auto plain = CanvasMenuGreyed(&content, false, false);
    EXPECT_TRUE(greyed(plain, M::Cut));
    EXPECT_TRUE(greyed(plain, M::Copy));
    EXPECT_FALSE(greyed(plain, M::Paste));
    EXPECT_FALSE(greyed(plain, M::AddTable));
    EXPECT_FALSE(greyed(plain, M::ImportDocument));
    EXPECT_TRUE(greyed(CanvasMenuGreyed(&content, true, false), M::Paste));
    EXPECT_TRUE(greyed(CanvasMenuGreyed(&content, false, true), M::ImportDocument));

    for (int folderType : {pt_container, pt_popups_only, pt_glossary}) {
        CCorvPage folder(2, "Folder", "", "", 0, QStringLiteral("F%1").arg(folderType), folderType, -1);
        auto list = CanvasMenuGreyed(&folder, false, false);
        for (int id : {M::GraphicFromFile, M::GraphicFromLibrary, M::AddTable, M::MediaMenu})
            EXPECT_TRUE(greyed(list, id)) << folderType << " " << id;
        for (int id : media)
            EXPECT_FALSE(greyed(list, id)) << folderType << " " << id;
    }
    auto none = CanvasMenuGreyed(nullptr, false, false);
    for (int id : media)
        EXPECT_TRUE(greyed(none, id)) << id;
    EXPECT_TRUE(greyed(none, M::GraphicFromFile));
    EXPECT_FALSE(greyed(none, M::NewScreen));
}

// Guards the menus built from lines against entries that show nothing or can never run: every entry of the
// edit bar's popups is a command of the table with its text, and every entry of the canvas's menu has a
// text of its own and a number no other entry has.
TEST(CommandTable, PopupAndCanvasMenuLinesNameTheirEntries)
{
    for (int bar : {AddScreenMenu, AddQuestionMenu, AddMediaMenu, EditGraphicMenu}) {
        const PopupMenu *popup = BarPopup(bar);
        ASSERT_NE(popup, nullptr) << bar;
        EXPECT_NE(QString::fromLatin1(popup->name), "") << bar;
        int entries = 0;
        for (const MenuLine &line : popup->lines) {
            EXPECT_EQ(line.depth, 0) << bar;
            if (line.id == 0)
                continue;
            ++entries;
            const Command *c = Find(line.id);
            ASSERT_NE(c, nullptr) << bar << " " << line.id;
            EXPECT_NE(c->text, nullptr) << line.id;
        }
        EXPECT_GT(entries, 1) << bar;
    }
    EXPECT_EQ(BarPopup(AddTable), nullptr);

    QSet<int> seen;
    for (const MenuLine &line : CanvasContextMenu()) {
        if (line.id == 0)
            continue;
        EXPECT_NE(line.title, nullptr) << line.id;
        EXPECT_EQ(Find(line.id), nullptr) << line.id << " is a command of the frame's, not an entry of the canvas";
        EXPECT_FALSE(seen.contains(line.id)) << line.id;
        seen.insert(line.id);
    }
    // Cut, Copy, Paste, the two screen entries, eight questions, two pictures, the table and eight media.
    EXPECT_EQ(seen.size(), 24);
}

// Guards the windows' own menus: each entry names its text, no number stands twice in one menu, a menu
// neither begins nor ends with a separator nor has two together, and none of the numbers is the canvas's
// or a frame command's (the picture's Ken Burns entry apart, which the Edit window's command carries out).
TEST(CommandTable, WindowMenuLinesNameTheirEntriesOnce)
{
    QSet<int> canvas;
    for (const MenuLine &line : CanvasContextMenu())
        canvas.insert(line.id);
    const struct {
        const char *name;
        std::span<const MenuLine> lines;
        int entries;
    } menus[] = {
        {"text box", TextboxContextMenu(), 24},
        {"table cell", TableCellContextMenu(), 19},
        {"screen list", ScreenListContextMenu(), 3},
        {"audio", ComponentContextMenu(ComponentMenuKind::audio), 7},
        {"question", ComponentContextMenu(ComponentMenuKind::question), 3},
        {"ellipse", ComponentContextMenu(ComponentMenuKind::ellipse), 5},
        {"picture", ComponentContextMenu(ComponentMenuKind::picture), 11},
        {"rectangle", ComponentContextMenu(ComponentMenuKind::rectangle), 5},
        {"video", ComponentContextMenu(ComponentMenuKind::video), 7},
        {"topic", ComponentContextMenu(ComponentMenuKind::topic), 2},
        {"link", ComponentContextMenu(ComponentMenuKind::link), 1},
    };
    for (const auto &menu : menus) {
        ASSERT_FALSE(menu.lines.empty()) << menu.name;
        EXPECT_NE(menu.lines.front().id, 0) << menu.name;
        EXPECT_NE(menu.lines.back().id, 0) << menu.name;
        QSet<int> seen;
        bool lastWasSeparator = false;
        for (const MenuLine &line : menu.lines) {
            EXPECT_EQ(line.depth, 0) << menu.name;
            if (line.id == 0) {
                EXPECT_EQ(line.title, nullptr) << menu.name;
                EXPECT_FALSE(lastWasSeparator) << menu.name;
                lastWasSeparator = true;
                continue;
            }
            lastWasSeparator = false;
            EXPECT_NE(line.title, nullptr) << menu.name << " " << line.id;
            EXPECT_FALSE(seen.contains(line.id)) << menu.name << " " << line.id;
            seen.insert(line.id);
            EXPECT_FALSE(canvas.contains(line.id)) << menu.name << " " << line.id;
            if (line.id != KenBurnsEffect) {
                EXPECT_EQ(Find(line.id), nullptr) << menu.name << " " << line.id;
            }
        }
        EXPECT_EQ(seen.size(), menu.entries) << menu.name;
    }
}

// Guards the one step from a command to its handler: the handler registered last for a number stands in
// front, each owner still runs its own, and a handler leaves the table with its owner's registrations.
TEST(CommandTable, RegisteredHandlersStandInFrontUntilTheyLeave)
{
    constexpr int kCommand = 999001;
    QStringList ran;
    auto frame = std::make_unique<Registrations>(Handler::frame);
    frame->Add(kCommand, [&ran](int id) { ran << QStringLiteral("frame %1").arg(id); });
    ASSERT_NE(HandlerOf(kCommand), nullptr);
    EXPECT_EQ(HandlerOf(kCommand)->owner, Handler::frame);
    {
        Registrations standIn(Handler::editWindow);
        standIn.Add({kCommand, kCommand + 1}, [&ran](int id) { ran << QStringLiteral("stand-in %1").arg(id); });
        EXPECT_EQ(HandlerOf(kCommand)->owner, Handler::editWindow);
        HandlerOf(kCommand + 1)->run(kCommand + 1);
        EXPECT_TRUE(frame->Run(kCommand));
        EXPECT_FALSE(frame->Run(kCommand + 1)) << "not the frame's";
    }
    EXPECT_EQ(HandlerOf(kCommand + 1), nullptr);
    ASSERT_NE(HandlerOf(kCommand), nullptr);
    EXPECT_EQ(HandlerOf(kCommand)->owner, Handler::frame);
    frame.reset();
    EXPECT_EQ(HandlerOf(kCommand), nullptr);
    EXPECT_EQ(ran, QStringList({"stand-in 999002", "frame 999001"}));
}
