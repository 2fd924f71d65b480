/*
 * Carries out the editor's screen commands: adding screens from templates or function keys,
 * inserting and editing question screens, copying and pasting screens, adding tables and the
 * special folders. Each command works through the edit controller m_edit (current page, outline
 * tree, thumbnails, hooks) and the dialog hooks in m_dialogs, and builds screens with the screen
 * factories. Most new screens end in FinishNewScreen, which takes the current screen off the
 * canvas, adds and selects the new one, shows it, marks the document modified and renumbers; its
 * Finish flags choose the extra steps. Where a command's dialog hook is empty or cancelled, the
 * command returns null before the document is touched.
 */
#include "editor/ScreenCommands.h"

#include "dialogs/QuestionDialogApply.h"
#include "document/ComponentInsertion.h"
#include "document/ContentScreenFactory.h"
#include "document/CorvessaDoc.h"
#include "document/EditorHooks.h"
#include "document/ScreenFactory.h"
#include "editor/EditController.h"
#include "editor/MenuScreens.h"
#include "editor/OutlineRules.h"
#include "editor/PageIds.h"
#include "model/ComponentCompleteParagraph.h"
#include "model/ComponentFillBlanks.h"
#include "model/ComponentFlashQuestion.h"
#include "model/ComponentFreeFormText.h"
#include "model/ComponentKind.h"
#include "model/ComponentLikert.h"
#include "model/ComponentMatchPairs.h"
#include "model/ComponentMultipleChoice.h"
#include "model/ComponentPartIdentification.h"
#include "model/ComponentTable.h"
#include "model/ComponentTextbox.h"
#include "model/CorvPage.h"
#include "model/EditCanvas.h"
#include "model/GlobalHelpers.h"
#include "platform/Prompt.h"

#include <type_traits>

namespace {

// Shown by NewScreen when the course is menu based and no screen is current.
const QString kMultipleTopicMessage = QStringLiteral("This is a multiple topic, cannot add anything to empty ");

// The free-form question runs its dialog itself; this one hands it to the Edit window's dialog.
class FreeFormDialog : public CComponentFreeFormText::Dialog
{
public:
    // Keeps only a reference to the hook, so an instance must not outlive the m_dialogs member it
    // was built from; both users build it on the stack inside the command.
    explicit FreeFormDialog(const std::function<bool(CComponentFreeFormText::DialogValues &)> &run) : m_run(run) {}
    // An empty hook gives false, the same result as Cancel.
    bool Edit(CComponentFreeFormText::DialogValues &values) override { return m_run && m_run(values); }

private:
    const std::function<bool(CComponentFreeFormText::DialogValues &)> &m_run;
};

// Runs a dialog hook that may be empty (then like Cancel).
template <class Dialog, class Values>
bool Asks(const Dialog &dialog, Values &values)
{
    // Hooks that convert to bool, such as std::function, are tested before the call. A capturing
    // lambda does not convert, so the lambdas EditQuestion passes for blank questions are called
    // directly.
    if constexpr (std::is_constructible_v<bool, const Dialog &>)
        return dialog && dialog(values);
    else
        return dialog(values);
}

// A true/false question keeps two options; one read from an older file can still hold more, which OK clears.
bool HoldsOptionsBeyondTwo(CComponentMultipleChoice &question)
{
    question.ExchangeData(true);
    const auto &options = question.GetOptions();
    const auto &correct = question.GetCorrectFlags();
    // Indices 0 and 1 are the pair the question keeps. Any later option with text or a non-zero
    // correct flag counts; for example three options whose third is empty with flag 0 gives false.
    for (size_t i = 2; i < options.size(); ++i)
        if (!options[i].isEmpty() || correct[i] != 0)
            return true;
    return false;
}

} // namespace

// ---- New screens ----

void CScreenCommands::ShowOnCanvas(CCorvPage *screen)
{
    // A showScreen hook takes precedence; without one the screen paints itself on the controller's
    // canvas, and with neither a screen nor a canvas nothing is shown.
    if (m_edit.GetHooks().showScreen)
        m_edit.GetHooks().showScreen(screen);
    else if (screen && m_edit.GetCanvas())
        screen->ShowOnCanvas(*m_edit.GetCanvas());
}

// The current screen's thumbnail is refreshed while it still holds the canvas, and only when
// how.refresh asks and it is modified. Renumber runs after the new screen is added, so the new
// screen's label becomes positional too.
void CScreenCommands::FinishNewScreen(CCorvPage *screen, const Finish &how)
{
    CEditController::Hooks &hooks = m_edit.GetHooks();
    if (CCorvPage *current = m_edit.GetCurrentPage()) {
        if (how.refresh && current->GetModified()) {
            m_edit.RefreshCurrentThumbnail();
            // Cleared so the refresh is not repeated for a screen whose edits are already in its
            // thumbnail.
            current->SetModified(0);
        }
        current->LeaveCanvas();
        if (hooks.clearCanvasSelection)
            hooks.clearCanvasSelection();
    }
    m_edit.AddPageAndSelect(screen);
    m_edit.Thumbs().RelabelThumbnails();
    ShowOnCanvas(screen);
    if (how.marked)
        screen->SetModified(1);
    m_edit.Document().SetModifiedFlag(true);
    // Labels are positional again and the document's lists follow the outline.
    m_edit.Renumber();
    // Runs after Renumber and after the add, so it refreshes the new screen, which
    // AddPageAndSelect made current.
    if (how.thumbnail)
        m_edit.RefreshCurrentThumbnail();
    if (how.links && hooks.updateSectionLinks)
        hooks.updateSectionLinks();
    if (how.carets)
        screen->ResetCarets();
}

// Codes 0 to kTemplateCount - 1 choose a content template, code 14 a blank screen, and any other
// code a text screen. Each is placed relative to after.
CCorvPage *CScreenCommands::MakeTemplateScreen(int templateCode, const QString &label, CCorvPage *after)
{
    CCorvessaDoc &doc = m_edit.Document();
    if (templateCode >= 0 && templateCode < CContentScreenFactory::kTemplateCount)
        return CContentScreenFactory(doc).AddContentScreenTemplate(templateCode, kNewScreenTitle, label, after,
                                                                   doc.Settings().GraphicSize, 1);
    if (templateCode == 14)
        return CScreenFactory(doc).AddBlankScreen(kNewScreenTitle, label, after);
    return CScreenFactory(doc).AddTextScreen(kNewScreenTitle, label, after, 1);
}

CCorvPage *CScreenCommands::NewScreen()
{
    CCorvessaDoc &doc = m_edit.Document();
    CCorvPage *current = m_edit.GetCurrentPage();
    // In a menu-based course a screen can only be added relative to a current one.
    if (doc.Settings().MenuBasedCourse == 1 && !current) {
        doc.GetContext().Prompt().Information(kMultipleTopicMessage);
        return nullptr;
    }
    int code = 0;
    // The dialog writes the chosen template code; an empty hook or Cancel returns null.
    if (!m_dialogs.addScreen || !m_dialogs.addScreen(code))
        return nullptr;
    return AddScreenOfTemplate(code);
}

CCorvPage *CScreenCommands::NewScreenFromKey(int key)
{
    // Only keys 1 to 12 are function keys here; anything else adds nothing.
    if (key < 1 || key > 12)
        return nullptr;
    CCorvessaDoc &doc = m_edit.Document();
    if (doc.Settings().MenuBasedCourse == 1) {
        CCorvPage *current = m_edit.GetCurrentPage();
        const CEditController::Item *item = m_edit.GetCurrentItem();
        const CCorvPage *itemScreen = item ? item->screen : current;
        const int type = itemScreen ? itemScreen->GetPageType() : -1;
        // In a menu-based course the target must be a folder-like screen: the current tree item's
        // screen, or the current screen when no item is current. A current screen must exist
        // either way.
        const bool allowed = current && (type == pt_container || type == pt_document || type == pt_popups_only ||
                                         type == pt_remediation || type == pt_glossary);
        if (!allowed) {
            doc.GetContext().Prompt().Information(kNoScreenHereMessage);
            return nullptr;
        }
    }
    // F1 to F10 the picture layouts 0 to 9, F11 a text-only screen, F12 a blank one.
    const int code = key <= 10 ? key - 1 : (key == 11 ? kTextOnlyTemplate : kBlankTemplate);
    return AddScreenOfTemplate(code);
}

CCorvPage *CScreenCommands::AddScreenOfTemplate(int code)
{
    CCorvPage *current = m_edit.GetCurrentPage();
    QString label;
    if (current) {
        const int type = current->GetPageType();
        // Under a folder-like screen the new screen becomes its child and takes a child id of its
        // tree item; after any other screen it takes the id that follows the current label.
        if (type == pt_container || type == pt_popups_only || type == pt_remediation || type == pt_glossary) {
            // The current tree item is preferred; otherwise the item is looked up from the page.
            CEditController::Item *item = m_edit.GetCurrentItem() ? m_edit.GetCurrentItem()
                                                                  : m_edit.FindTreeItemOfPage(current);
            label = PageIds::ChildPageId(m_edit.GetTreeCtrl(), item);
        } else {
            label = PageIds::NextPageId(current->GetLabel());
        }
    } else {
        // With no current screen the id starts from an empty label.
        label = PageIds::NextPageId(QString());
    }
    CCorvPage *screen = MakeTemplateScreen(code, label, current);
    if (!screen)
        return nullptr;
    FinishNewScreen(screen, Finish{});
    return screen;
}

// ---- Question screens ----

bool CScreenCommands::UseFinalFeedbackPair(const CCorvPage *screen) const
{
    return CMenuScreens::UseFinalFeedbackPair(m_edit.Document(), m_edit.GetTreeCtrl(), screen);
}

CCorvPage *CScreenCommands::InsertQuestion(Question kind)
{
    namespace A = QuestionDialogApply;
    CCorvessaDoc &doc = m_edit.Document();
    CCorvPage *current = m_edit.GetCurrentPage();
    // Screens that use the final feedback pair get the assessment feedback texts as presets;
    // others get the ordinary ones.
    const bool assessment = UseFinalFeedbackPair(current);
    const QString correct = assessment ? doc.Settings().AssmntFeedBackCorrect : doc.Settings().FeedBackCorrect;
    const QString wrong = assessment ? doc.Settings().AssmntFeedBackWrong : doc.Settings().FeedBackWrong;

    auto preset = [&](auto &values) {
        values.correctFeedback = correct;
        values.wrongFeedback = wrong;
    };
    // Unlike Asks, this requires a hook that converts to bool, which every m_dialogs hook used
    // with it does.
    auto ask = [](const auto &dialog, auto &values) { return dialog && dialog(values); };
    // The label of the new screen once the dialog was OK'd; none when nothing may be inserted here.
    auto label = [&]() -> std::optional<QString> {
        QString currentLabel;
        QString newLabel;
        // NewPageIdForInsert also fills currentLabel, which is not needed here. A false result
        // means nothing may be inserted at this place.
        if (!m_edit.NewPageIdForInsert(currentLabel, newLabel))
            return std::nullopt;
        return newLabel;
    };

    CScreenFactory factory(doc);
    CCorvPage *screen = nullptr;
    switch (kind) {
    case Question::completeParagraph:
    case Question::fillBlanks: {
        const bool paragraph = kind == Question::completeParagraph;
        CBlankQuestionValues values =
            paragraph ? CBlankQuestionValues::CompleteParagraph() : CBlankQuestionValues::FillBlanks();
        preset(values);
        if (!m_dialogs.blankQuestion || !m_dialogs.blankQuestion(values, paragraph))
            return nullptr;
        // The label is asked for only after OK, so a cancelled dialog never reaches
        // NewPageIdForInsert.
        const auto at = label();
        if (!at)
            return nullptr;
        screen = paragraph ? A::AddCompleteParagraph(factory, values, *at, current)
                           : A::AddFillBlanks(factory, values, *at, current);
        break;
    }
    case Question::multipleChoice: {
        CMultipleChoiceValues values;
        preset(values);
        if (!ask(m_dialogs.multipleChoice, values))
            return nullptr;
        const auto at = label();
        if (!at)
            return nullptr;
        screen = A::AddMultipleChoice(factory, values, *at, current);
        break;
    }
    case Question::trueFalse: {
        CTrueFalseValues values;
        preset(values);
        if (!ask(m_dialogs.trueFalse, values))
            return nullptr;
        const auto at = label();
        if (!at)
            return nullptr;
        screen = A::AddTrueFalse(factory, values, *at, current);
        break;
    }
    case Question::matchPairs: {
        // A new question starts with the default instruction to the learner.
        CMatchPairsValues values = CMatchPairsValues::Defaults();
        preset(values);
        if (!ask(m_dialogs.matchPairs, values))
            return nullptr;
        const auto at = label();
        if (!at)
            return nullptr;
        screen = A::AddMatchPairs(factory, values, *at, current);
        break;
    }
    case Question::partIdentification: {
        CPartIdentificationValues values;
        // A new question starts with the default squares: the first one too must be a target to find.
        values.targets = CPartIdentificationValues::DefaultTargets();
        preset(values);
        if (!ask(m_dialogs.partIdentification, values))
            return nullptr;
        const auto at = label();
        if (!at)
            return nullptr;
        screen = A::AddPartIdentification(factory, values, *at, current);
        break;
    }
    case Question::likert: {
        CLikertValues values;
        preset(values);
        if (!ask(m_dialogs.likert, values))
            return nullptr;
        const auto at = label();
        if (!at)
            return nullptr;
        screen = A::AddLikert(factory, values, *at, current);
        break;
    }
    case Question::flashQuestion: {
        CFlashQuestionValues values;
        // The flash question takes no feedback preset.
        if (!ask(m_dialogs.flashQuestion, values))
            return nullptr;
        const auto at = label();
        if (!at)
            return nullptr;
        screen = A::AddFlashQuestion(factory, values, *at, current);
        break;
    }
    case Question::freeFormText: {
        // Here the label comes first, because the dialog runs inside AddFreeFormTextScreen through
        // FreeFormDialog.
        const auto at = label();
        if (!at)
            return nullptr;
        FreeFormDialog dialog(m_dialogs.freeFormText);
        screen = factory.AddFreeFormTextScreen(current, *at, dialog);
        break;
    }
    }
    if (!screen)
        return nullptr;
    // A question screen takes a different set of the finishing steps than a template screen, which
    // passes Finish{} with its defaults.
    FinishNewScreen(screen, Finish{false, false, false, true, true});
    return screen;
}

// Returns the first component whose type belongs to the screen-question kind, or null when the
// screen has none.
CComponentBase *CScreenCommands::FindQuestionComponent(const CCorvPage &screen)
{
    for (const auto &component : screen.GetComponentList()) {
        if (CComponentKind::Is(component->GetType(), CComponentKind::kScreenQuestion))
            return component.get();
    }
    return nullptr;
}

bool CScreenCommands::EditQuestion()
{
    namespace A = QuestionDialogApply;
    CCorvPage *screen = m_edit.GetCurrentPage();
    // Only a question screen can be edited; any other screen, or none, gives false without
    // refreshing anything.
    if (!screen || screen->GetPageType() != pt_question)
        return false;
    // When the screen holds no question component every cast below fails, changed stays false, and
    // question is never used.
    CComponentBase *question = FindQuestionComponent(*screen);
    bool changed = false;
    // Load, ask, and on OK apply: the pattern of every kind. The chain below turns the question into its own
    // class, for which QuestionDialogApply has its own values and the Edit window its own dialog; a row per
    // kind would only hold these same calls.
    // OK with every value as it was leaves the question, and the project, as they were, unless applying tidies
    // what the question holds beyond its values (then that is a change to be saved).
    auto edit = [&](auto &component, auto values, const auto &dialog, bool tidies = false) {
        A::Load(component, values);
        const auto shown = values;
        if (Asks(dialog, values) && (tidies || !(values == shown))) {
            A::Apply(values, component);
            changed = true;
        }
    };
    if (auto *q = dynamic_cast<CComponentCompleteParagraph *>(question)) {
        edit(*q, CBlankQuestionValues::CompleteParagraph(),
             [this](CBlankQuestionValues &v) { return m_dialogs.blankQuestion && m_dialogs.blankQuestion(v, true); });
    } else if (auto *q = dynamic_cast<CComponentFillBlanks *>(question)) {
        edit(*q, CBlankQuestionValues::FillBlanks(),
             [this](CBlankQuestionValues &v) { return m_dialogs.blankQuestion && m_dialogs.blankQuestion(v, false); });
    } else if (auto *q = dynamic_cast<CComponentMatchPairs *>(question)) {
        edit(*q, CMatchPairsValues{}, m_dialogs.matchPairs);
    } else if (auto *q = dynamic_cast<CComponentMultipleChoice *>(question)) {
        // A multiple-choice component with m_trueFalse set is edited with the true/false dialog.
        // Passing tidies makes OK apply even with unchanged values when extra options are held, so
        // an older file's third option is cleared and the screen is marked modified.
        if (q->m_trueFalse != 0)
            edit(*q, CTrueFalseValues{}, m_dialogs.trueFalse, HoldsOptionsBeyondTwo(*q));
        else
            edit(*q, CMultipleChoiceValues{}, m_dialogs.multipleChoice);
    } else if (auto *q = dynamic_cast<CComponentPartIdentification *>(question)) {
        edit(*q, CPartIdentificationValues{}, m_dialogs.partIdentification);
    } else if (auto *q = dynamic_cast<CComponentFreeFormText *>(question)) {
        // The free-form question runs the dialog itself; a change is its values differing after OK
        // from those before.
        FreeFormDialog dialog(m_dialogs.freeFormText);
        const CComponentFreeFormText::DialogValues shown = q->GetValues();
        changed = q->EditProperties(dialog) && !(q->GetValues() == shown);
    } else if (auto *q = dynamic_cast<CComponentFlashQuestion *>(question)) {
        edit(*q, CFlashQuestionValues{}, m_dialogs.flashQuestion);
    } else if (auto *q = dynamic_cast<CComponentLikert *>(question)) {
        edit(*q, CLikertValues{}, m_dialogs.likert);
    }
    if (changed) {
        // Runs once after any applied change; the screen and the document are then marked
        // modified.
        question->ExchangeData(false);
        // The edited question is the author's work: it must be saved.
        screen->SetModified(1);
        m_edit.Document().SetModifiedFlag(true);
    }
    // Refreshed whether or not anything changed, including after Cancel.
    m_edit.RefreshCurrentThumbnail();
    return changed;
}

// ---- Copy and paste ----

void CScreenCommands::CopyScreen()
{
    CCorvPage *current = m_edit.GetCurrentPage();
    const int type = current ? current->GetPageType() : -1;
    // For these folder and assessment types CopyScreen receives null in place of the screen.
    const bool refused = type == pt_popups_only || type == pt_glossary || type == pt_asmt_folder ||
                         type == pt_asmt_container || type == pt_asmt_document;
    m_edit.CopyScreen(refused ? nullptr : current);
}

CCorvPage *CScreenCommands::PasteScreen()
{
    CCorvPage *copied = m_edit.GetCopiedScreen();
    // Nothing has been copied yet.
    if (!copied)
        return nullptr;
    QString currentLabel;
    QString label;
    if (!m_edit.NewPageIdForInsert(currentLabel, label))
        return nullptr;
    // The duplicate is placed relative to the current page and takes the new label.
    CCorvPage *screen = CScreenFactory(m_edit.Document()).DuplicateScreen(copied, label, m_edit.GetCurrentPage());
    if (!screen)
        return nullptr;
    // The pasted screen's thumbnail is refreshed explicitly after finishing.
    FinishNewScreen(screen, Finish{true, true, false, false, false});
    m_edit.RefreshPageThumbnail(screen);
    return screen;
}

// ---- Tables ----

CComponentTable *CScreenCommands::AddTable()
{
    CCorvPage *screen = m_edit.GetCurrentPage();
    // A table is inserted into the current screen, so one must exist.
    if (!screen)
        return nullptr;
    CInsertTableValues values;
    // The colour rules are applied before the dialog opens, so it starts from their result.
    values.ApplyColourRules();
    if (!m_dialogs.insertTable || !m_dialogs.insertTable(values))
        return nullptr;
    CScreenHooks hooks(screen);
    // CScreenHooks ties the insertion to this screen. A failed insertion returns null and leaves
    // the modified flag as it was.
    CComponentTable *table = CComponentInsertion(m_edit.Document(), hooks).InsertTable(values.ToSettings());
    if (!table)
        return nullptr;
    m_edit.Document().SetModifiedFlag(true);
    m_edit.RefreshCurrentThumbnail();
    return table;
}

// ---- Folders ----

CCorvPage *CScreenCommands::AddFinalPerformanceScreens()
{
    CCorvessaDoc &doc = m_edit.Document();
    const COutlineTree &tree = m_edit.GetTreeCtrl();
    if (CCorvPage *current = m_edit.GetCurrentPage()) {
        current->LeaveCanvas();
        if (m_edit.GetHooks().clearCanvasSelection)
            m_edit.GetHooks().clearCanvasSelection();
    }
    // By default the folder goes at the outline's top level, at the current thumbnail index.
    m_edit.SetInsertionPoint(nullptr, m_edit.GetCurrentThumbnailIndex());
    QString folderLabel = QStringLiteral("1");
    // With a menu page the folder follows the last menu topic and its label extends that topic's:
    // a topic labelled "3" gives folder "3_1", its first container "3_1_1" and that container's
    // message "3_1_1_1".
    if (OutlineRules::HasMenuPage(tree, tree.GetRootItem())) {
        CEditController::Item *last = OutlineRules::FindLastMenuTopic(tree);
        QString base = QStringLiteral("1");
        if (last && last->screen)
            base = last->screen->GetLabel();
        m_edit.SetInsertionPoint(last, m_edit.GetCurrentThumbnailIndex());
        folderLabel = base + QStringLiteral("_1");
    }
    CContentScreenFactory factory(doc);
    CCorvPage *folder = factory.AddFinalPerformanceFolder(QStringLiteral("Final Performance Screens"), folderLabel,
                                                          nullptr);
    if (!folder)
        return nullptr;
    doc.SetFinalPerformanceFolder(folder);
    m_edit.AddPageAndSelect(folder);

    const QString message = QStringLiteral("Message");
    CCorvPage *shown = nullptr;
    // With a percentage pass mark a Pass and a Fail container are made, each with a message
    // screen; otherwise one Completed container with a message screen.
    if (doc.Settings().SetPercentagePassMark) {
        const QString passLabel = folderLabel + QStringLiteral("_1");
        CCorvPage *pass = factory.AddCompletedScreen(QStringLiteral("Pass"), passLabel, nullptr);
        m_edit.AddPageAndSelect(pass);
        CCorvPage *passMessage = factory.AddPassScreen(message, passLabel + QStringLiteral("_1"), nullptr);
        m_edit.AddPageAndSelect(passMessage);
        m_edit.RefreshPageThumbnail(passMessage);
        // The fail container goes after the pass container, not inside it.
        if (pass)
            m_edit.SetInsertionPoint(m_edit.FindTreeItemOfPage(pass), m_edit.GetCurrentThumbnailIndex());
        // The fail label is the id after the pass label, so the fail container becomes the pass
        // container's sibling.
        const QString failLabel = PageIds::NextPageId(passLabel);
        CCorvPage *fail = factory.AddCompletedScreen(QStringLiteral("Fail"), failLabel, nullptr);
        m_edit.AddPageAndSelect(fail);
        shown = factory.AddFailScreen(message, failLabel + QStringLiteral("_1"), nullptr);
    } else {
        const QString completedLabel = folderLabel + QStringLiteral("_1");
        m_edit.AddPageAndSelect(factory.AddCompletedScreen(QStringLiteral("Completed"), completedLabel, nullptr));
        shown = factory.AddMessageScreen(message, completedLabel + QStringLiteral("_1"), nullptr);
    }
    // The last message screen is added last so it ends up selected.
    m_edit.AddPageAndSelect(shown);
    // Positional labels again (a provisional "1" beside the course's own "1" would confuse label lookups),
    // and the current screen on the canvas.
    m_edit.Renumber();
    doc.SetModifiedFlag(true);
    // Only the last message screen is shown on the canvas.
    if (shown) {
        m_edit.RefreshPageThumbnail(shown);
        ShowOnCanvas(shown);
    }
    return folder;
}

int CScreenCommands::AddPopupsOnlyFolder()
{
    const COutlineTree &tree = m_edit.GetTreeCtrl();
    // Returns 1 only when the outline already holds a popups-only folder; both a new folder and a
    // failed creation return 0.
    if (OutlineRules::HasPopupsOnlyFolder(tree, tree.GetRootItem()))
        return 1;
    if (CCorvPage *current = m_edit.GetCurrentPage()) {
        current->LeaveCanvas();
        if (m_edit.GetHooks().clearCanvasSelection)
            m_edit.GetHooks().clearCanvasSelection();
    }
    m_edit.SetInsertionPoint(nullptr, m_edit.GetCurrentThumbnailIndex());
    CCorvessaDoc &doc = m_edit.Document();
    // The folder is added at the top level with the fixed label "1000", at the current thumbnail
    // index.
    CCorvPage *folder = CScreenFactory(doc).AddPopupsFolder(QStringLiteral("Popups Only"), QStringLiteral("1000"), nullptr);
    if (!folder)
        return 0;
    doc.SetPopupsFolder(folder);
    m_edit.AddPageAndSelect(folder);
    doc.SetModifiedFlag(true);
    return 0;
}

void CScreenCommands::AddGlossaryFolder()
{
    const COutlineTree &tree = m_edit.GetTreeCtrl();
    // At most one glossary folder: an existing one leaves everything as it is.
    if (OutlineRules::HasGlossaryFolder(tree, tree.GetRootItem()))
        return;
    if (CCorvPage *current = m_edit.GetCurrentPage()) {
        // Unlike the popups folder, a modified current screen has its thumbnail refreshed before
        // it leaves the canvas.
        if (current->GetModified()) {
            m_edit.RefreshCurrentThumbnail();
            current->SetModified(0);
        }
        current->LeaveCanvas();
        if (m_edit.GetHooks().clearCanvasSelection)
            m_edit.GetHooks().clearCanvasSelection();
    }
    m_edit.SetInsertionPoint(nullptr, m_edit.GetCurrentThumbnailIndex());
    CCorvessaDoc &doc = m_edit.Document();
    // The folder is added at the top level with the fixed label "9000".
    CCorvPage *folder = CScreenFactory(doc).AddGlossaryFolder(QStringLiteral("Glossary"), QStringLiteral("9000"), nullptr);
    if (!folder)
        return;
    doc.SetGlossaryFolder(folder);
    m_edit.AddPageAndSelect(folder);
    doc.SetModifiedFlag(true);
}

CCorvPage *CScreenCommands::AddGlossaryItem(const QString &term, const QString &definition)
{
    // Makes sure a glossary folder exists before looking for it; if making it failed, no item is
    // found and the result is null.
    AddGlossaryFolder();
    const COutlineTree &tree = m_edit.GetTreeCtrl();
    CEditController::Item *glossary = nullptr;
    // Only top-level items are searched, starting at the root item and following its siblings.
    for (CEditController::Item *item = tree.GetRootItem(); item && !glossary; item = tree.GetNextSiblingItem(item))
        if (item->screen && item->screen->GetPageType() == pt_glossary)
            glossary = item;
    if (!glossary)
        return nullptr;
    const QString label = PageIds::ChildPageId(tree, glossary);
    // The new thumbnail goes to the end of the list, after the glossary's others.
    m_edit.SetInsertionPoint(glossary, -1);
    // The term becomes the screen's title, and the screen is made a child of the glossary screen.
    CCorvPage *screen = CScreenFactory(m_edit.Document()).AddTextScreen(term, label, glossary->screen, 0);
    if (!screen)
        return nullptr;
    std::vector<CComponentBase *> boxes;
    screen->GetComponentsOfType(ct_textbox, boxes);
    // The definition goes into the first text box, and only when that component is a
    // CComponentTextbox; otherwise the screen keeps the term alone.
    if (auto *box = boxes.empty() ? nullptr : dynamic_cast<CComponentTextbox *>(boxes.front()))
        box->GetRichText().AppendText(definition, 0);
    FinishNewScreen(screen, Finish{});
    return screen;
}
