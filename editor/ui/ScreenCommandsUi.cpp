/*
 * Builds the hooks through which CScreenCommands opens its dialogs and registers the commands that
 * insert each kind of question. Each hook captures a QPointer to the parent and a reference to the
 * document, so the document must outlive it. A dialog is made on the stack for each call and run
 * modally; values are copied in before it opens and copied back only when it is accepted, so a
 * cancel leaves the caller's values untouched.
 */
#include "editor/ui/ScreenCommandsUi.h"

#include "app/CommandIds.h"
#include "dialogs/ui/DlgAddFlashQuestion.h"
#include "dialogs/ui/DlgAddScreen.h"
#include "dialogs/ui/DlgFreeFormText.h"
#include "dialogs/ui/DlgInsertTable.h"
#include "dialogs/ui/DlgLikertQuestion.h"
#include "dialogs/ui/DlgQuestionCompleteParagraph.h"
#include "dialogs/ui/DlgQuestionFillBlanks.h"
#include "dialogs/ui/DlgQuestionMatchPairs.h"
#include "dialogs/ui/DlgQuestionMultipleChoice.h"
#include "dialogs/ui/DlgQuestionPartsIdentification.h"
#include "dialogs/ui/DlgQuestionTrueFalse.h"
#include "dialogs/ui/DlgRemediation.h"
#include "document/CorvessaDoc.h"

#include <QPointer>

namespace ScreenCommandsUi {

namespace {

// Presets the dialog's values, runs it and hands the values back on OK.
template <class Dialog, class Values>
bool Run(Dialog &dialog, CCorvessaDoc &doc, Values &values)
{
    // The prompt and layout direction are read from the document on each run, not when the hook is
    // made.
    dialog.prompt = &doc.GetContext().Prompt();
    dialog.rtlLayout = doc.Settings().RightToLeft;
    dialog.values = values;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written back only on OK.
    values = dialog.values;
    return true;
}

// The hook that opens a dialog of the kind over the owner with the values.
template <class Dialog, class Values>
std::function<bool(Values &)> Opens(const QPointer<QWidget> &owner, CCorvessaDoc &doc)
{
    // A destroyed owner turns the QPointer null and the dialog opens without a parent.
    return [owner, &doc](Values &values) {
        Dialog dialog(owner);
        return Run(dialog, doc, values);
    };
}

} // namespace

void RegisterQuestions(CorvCommandTable::Registrations &into, CScreenCommands &commands)
{
    using Question = CScreenCommands::Question;
    using namespace CorvCommand;
    // The handler ignores its int argument; commands is captured by reference and must outlive the
    // registrations.
    const auto inserts = [&commands](Question kind) { return [&commands, kind](int) { commands.InsertQuestion(kind); }; };
    // Each brace lists every command number that inserts that kind: true/false, free-form text,
    // flash and Likert have two, the others three.
    into.Add({QuestionCompleteParagraph, InsertCompleteParagraph, CanvasMenu::CompleteParagraph},
             inserts(Question::completeParagraph));
    into.Add({QuestionFillBlanks, InsertFillBlanks, CanvasMenu::FillBlanks}, inserts(Question::fillBlanks));
    into.Add({QuestionMatchPairs, InsertMatchPairs, CanvasMenu::MatchPairs}, inserts(Question::matchPairs));
    into.Add({QuestionMultipleChoice, InsertMultipleChoice, CanvasMenu::MultipleChoice},
             inserts(Question::multipleChoice));
    into.Add({InsertTrueFalse, CanvasMenu::TrueFalse}, inserts(Question::trueFalse));
    into.Add({QuestionPartIdentification, InsertPartIdentification, CanvasMenu::PartIdentification},
             inserts(Question::partIdentification));
    into.Add({InsertFreeFormText, CanvasMenu::FreeFormText}, inserts(Question::freeFormText));
    into.Add({InsertFlashQuestion, CanvasMenu::FlashQuestion}, inserts(Question::flashQuestion));
    into.Add({InsertLikert, CanvasMenu::LikertQuestion}, inserts(Question::likert));
}

CScreenCommands::Dialogs MakeDialogs(QWidget *parent, CCorvessaDoc &doc)
{
    QPointer<QWidget> owner(parent);
    CScreenCommands::Dialogs d;
    // Nothing is preset; the chosen template code is written only on OK.
    d.addScreen = [owner](int &code) {
        CDlgAddScreen dialog(owner);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        code = dialog.templateCode;
        return true;
    };
    // The flag picks between two dialogs that share one values type.
    d.blankQuestion = [owner, &doc](CBlankQuestionValues &values, bool paragraph) {
        if (paragraph) {
            CDlgQuestionCompleteParagraph dialog(owner);
            return Run(dialog, doc, values);
        }
        CDlgQuestionFillBlanks dialog(owner);
        return Run(dialog, doc, values);
    };
    d.multipleChoice = Opens<CDlgQuestionMultipleChoice, CMultipleChoiceValues>(owner, doc);
    d.trueFalse = Opens<CDlgQuestionTrueFalse, CTrueFalseValues>(owner, doc);
    d.matchPairs = [owner, &doc](CMatchPairsValues &values) {
        CDlgQuestionMatchPairs dialog(owner);
        // Match pairs also needs the document's context besides the prompt.
        dialog.context = &doc.GetContext();
        return Run(dialog, doc, values);
    };
    d.partIdentification = Opens<CDlgQuestionPartsIdentification, CPartIdentificationValues>(owner, doc);
    d.likert = Opens<CDlgLikertQuestion, CLikertValues>(owner, doc);
    d.flashQuestion = Opens<DlgAddFlashQuestion, CFlashQuestionValues>(owner, doc);
    d.freeFormText = [owner, &doc](CComponentFreeFormText::DialogValues &values) {
        CDlgFreeFormText dialog(owner);
        dialog.prompt = &doc.GetContext().Prompt();
        dialog.rtlLayout = doc.Settings().RightToLeft;
        // The dialog's Edit runs it and handles the values itself, so Run is not used here.
        return dialog.Edit(values);
    };
    d.insertTable = Opens<CDlgInsertTable, CInsertTableValues>(owner, doc);
    return d;
}

std::function<bool(SRemediationValues &)> RemediationDialog(QWidget *parent, CCorvessaDoc &doc)
{
    QPointer<QWidget> owner(parent);
    return [owner, &doc](SRemediationValues &values) {
        CDlgRemediation dialog(doc, owner);
        dialog.prompt = &doc.GetContext().Prompt();
        // A remediation with no counted pages and a pass mark of 0 counts as new, and the dialog
        // keeps its own defaults; a single page id or a nonzero mark presets all four values.
        const bool fresh = values.m_questionPageIds.empty() && values.m_passMark == 0;
        if (!fresh) {
            dialog.values.counted = values.m_questionPageIds;
            dialog.values.passMark = values.m_passMark;
            dialog.values.completionTarget = values.m_completionPageId;
            dialog.values.reverseOutTarget = values.m_reverseOutPageId;
        }
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // All four values are written back only on OK.
        values.m_questionPageIds = dialog.values.counted;
        values.m_passMark = dialog.values.passMark;
        values.m_completionPageId = dialog.values.completionTarget;
        values.m_reverseOutPageId = dialog.values.reverseOutTarget;
        return true;
    };
}

} // namespace ScreenCommandsUi
