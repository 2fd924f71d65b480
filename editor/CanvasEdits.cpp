/*
 * Pastes a clone of the clipboard's component onto a screen and deletes components from a screen,
 * keeping the screen, its shown canvas and the canvas model in step. Paste checks the kind table
 * before anything else: whether the kind is pastable, and the question rules. It then gives
 * text-carrying clones a file name of their own and hands ownership to the screen. The screen is
 * redrawn on its canvas whether it accepts or refuses the clone. Delete drops the canvas model's
 * and the shown canvas's pointers before the screen gives up and destroys the component.
 */
#include "editor/CanvasEdits.h"

#include "document/CorvessaDoc.h"
#include "editor/CanvasModel.h"
#include "model/ComponentBase.h"
#include "model/ComponentHTMLEditor.h"
#include "model/ComponentKind.h"
#include "model/ComponentLink.h"
#include "model/ComponentTable.h"
#include "model/ComponentTextbox.h"
#include "model/CorvPage.h"
#include "model/EditCanvas.h"
#include "model/GlobalHelpers.h"
#include "platform/Prompt.h"

#include <algorithm>

namespace CanvasEdits {

namespace {

// Questions replace what a content screen is for; folders, menus and the popups and glossary folders keep
// their role.
bool TakesQuestions(const CCorvPage &screen)
{
    return screen.GetPageType() == pt_document || screen.GetPageType() == pt_question;
}

} // namespace

PasteResult Paste(CCorvessaDoc &doc, CCorvPage *screen, const CComponentBase *clipboard, CPrompt &prompt,
                  CComponentBase **pasted)
{
    // Cleared first so that every failing return leaves the caller's pointer null; it is set only
    // after the screen has accepted the clone.
    if (pasted)
        *pasted = nullptr;
    if (!screen || !clipboard)
        return PasteResult::NothingToPaste;
    const CComponentKind &kind = CComponentKind::Of(clipboard->GetType());
    if (!kind.Has(CComponentKind::kPastable))
        return PasteResult::NothingToPaste;
    const bool question = kind.Has(CComponentKind::kQuestionPanel);
    // A question is refused when the screen holds any component at all, or when its type is
    // neither content nor question.
    if (question && (screen->GetComponentCount() > 0 || !TakesQuestions(*screen))) {
        prompt.Information(kQuestionPasteMessage);
        return PasteResult::QuestionRefused;
    }
    std::unique_ptr<CComponentBase> clone = clipboard->Clone(false);
    // The casts reach the file name that text boxes, tables and HTML texts are known by.
    if (auto *textbox = dynamic_cast<CComponentTextbox *>(clone.get()))
        textbox->SetFileName(QStringLiteral("tb%1.rtf").arg(doc.TakeNextTextBoxNumber()));
    else if (auto *table = dynamic_cast<CComponentTable *>(clone.get()))
        table->SetFileName(QStringLiteral("tb%1.rtf").arg(doc.TakeNextTextBoxNumber()));
    else if (auto *html = dynamic_cast<CComponentHTMLEditor *>(clone.get()))
        html->SetFileName(QStringLiteral("tb%1.rtf").arg(doc.TakeNextTextBoxNumber()));
    // Taken before the move, because clone is empty afterwards; the pointer stays meaningful only
    // when the screen keeps the component.
    CComponentBase *added = clone.get();
    if (const CStatus status = screen->AddComponent(std::move(clone)); !status) {
        // Refused: the author is told why, the clone goes, and the screen is shown again as it is.
        prompt.Information(status.Error());
        if (CEditCanvas *canvas = screen->GetCanvas())
            screen->ShowOnCanvas(*canvas);
        return PasteResult::ScreenRefused;
    }
    // The page type changes only after the add succeeded, so a refused question leaves the
    // screen's type as it was.
    if (question)
        screen->SetPageType(pt_question);
    screen->SetModified(1);
    doc.SetModifiedFlag(true);
    if (CEditCanvas *canvas = screen->GetCanvas())
        screen->ShowOnCanvas(*canvas);
    if (pasted)
        *pasted = added;
    return PasteResult::Pasted;
}

bool CanDelete(const CComponentBase &component, const CScreenLookup &screens)
{
    const auto *link = dynamic_cast<const CComponentLink *>(&component);
    // All three must hold to keep a link: it is a link, its target label is non-empty, and the
    // lookup finds that screen. A link with an empty label can always be deleted.
    return !(link && !link->GetTargetLabel().isEmpty() && link->GetTargetPage(screens));
}

bool Delete(CCorvPage &screen, CCanvasModel &canvas, CComponentBase *component, const CScreenLookup &screens)
{
    if (!component || !screen.Contains(component) || !CanDelete(*component, screens))
        return false;
    // Both non-owning holders forget the pointer before the screen detaches and destroys it, so
    // neither is left pointing at a deleted component.
    canvas.Forget(component);
    if (CEditCanvas *shown = screen.GetCanvas())
        shown->ForgetComponent(component);
    std::unique_ptr<CComponentBase> taken = screen.DetachComponent(component);
    // Hidden while still alive; the reset then destroys it here rather than in the screen.
    taken->Hide();
    taken.reset();
    screen.SetModified(1);
    return true;
}

} // namespace CanvasEdits
