/*
 * Registers the formatting bar's text insertion, colour and line-width commands, and applies the
 * popups' choices to the canvas's selected component. Each handler Register adds holds the view by
 * reference, so the view must outlive the registrations. A colour or line-style popup opens below
 * its bar button, and its selected signal calls OnColourChosen or OnLineStyleChosen. Those
 * functions read the selection only when the choice arrives, change the component through its
 * concrete type, invalidate its window and report the screen as changed.
 */
#include "editor/ui/FormattingCommandsUi.h"

#include "app/CommandIds.h"
#include "app/ui/controls/ColourPopup.h"
#include "app/ui/controls/LineStylePopup.h"
#include "document/ComponentInsertion.h"
#include "document/CorvessaDoc.h"
#include "document/EditorHooks.h"
#include "editor/ui/EditCommandContext.h"
#include "editor/ui/RichEditCtrlEx.h"
#include "editor/ui/ScrollViewEx.h"
#include "model/ComponentFilledShape.h"
#include "model/ComponentHTMLEditor.h"
#include "model/ComponentKind.h"
#include "model/ComponentLine.h"
#include "model/ComponentTextbox.h"
#include "model/CorvPage.h"

#include <QAction>
#include <QPointer>
#include <QToolBar>

namespace FormattingCommandsUi {

namespace {

// Every popup opens on red (a COLORREF: 0x00BBGGRR).
constexpr uint32_t kInitialColour = 0x0000FF;
constexpr int kInitialLineWidth = 1;

CComponentBase *Selected(const CEditCommandContext &view)
{
    // Without a canvas there is no selection, and callers treat that as nothing to change.
    return view.Canvas() ? view.Canvas()->GetSelectedComponent() : nullptr;
}

void InsertText(CEditCommandContext &view, bool html)
{
    CCorvPage *screen = view.GetCurrentPage();
    if (!screen)
        return;
    const CScreenHooks hooks(screen);
    CComponentInsertion insertion(view.Document(), hooks);
    // Both branches are cast to the common base so the conditional has one type.
    CComponentBase *inserted = html ? static_cast<CComponentBase *>(insertion.InsertHtmlEditorText())
                                    : static_cast<CComponentBase *>(insertion.InsertTextBox());
    if (!inserted)
        return;
    // The new box is selected before the screen is reported changed.
    if (CScrollViewEx *canvas = view.Canvas())
        canvas->SelectComponent(inserted);
    view.ScreenChanged(screen);
}

// The colour popup under the command's button; defaultText names its default box, fill says whether its
// choice is the fill colour.
void OpenColourPopup(CEditCommandContext &view, int commandId, const QString &defaultText, bool fill)
{
    QWidget &window = view.Window();
    // The popup is a child of the window, positioned in global coordinates below the button on the
    // top-level window's bar.
    auto *popup = new CColourPopup(BelowBarButton(window.window(), "FormattingBar", commandId), kInitialColour, &window,
                                   defaultText, QStringLiteral("More Colors"));
    // Including the command number gives each colour popup its own name.
    popup->setObjectName(QStringLiteral("ColourPopup%1").arg(commandId));
    // The context is captured as a raw pointer, so the handler first checks that the window still
    // exists.
    QPointer<QWidget> alive(&window);
    CEditCommandContext *context = &view;
    // The fill flag is captured so one handler serves the text, line and fill popups.
    QObject::connect(popup, &CColourPopup::selected, &window, [alive, context, fill](uint32_t colour, bool isDefault) {
        if (alive)
            OnColourChosen(*context, colour, isDefault, fill);
    });
}

void OpenLineStylePopup(CEditCommandContext &view)
{
    QWidget &window = view.Window();
    auto *popup = new CLineStylePopup(BelowBarButton(window.window(), "FormattingBar", CorvCommand::LineStyle),
                                      kInitialLineWidth, &window);
    popup->setObjectName(QStringLiteral("LineStylePopup"));
    QPointer<QWidget> alive(&window);
    CEditCommandContext *context = &view;
    QObject::connect(popup, &CLineStylePopup::selected, &window, [alive, context](int width) {
        if (alive)
            OnLineStyleChosen(*context, width);
    });
}

} // namespace

QPoint BelowBarButton(const QWidget *window, const char *barName, int commandId)
{
    // Looks the bar up by object name among the window's descendants.
    const auto *bar = window->findChild<QToolBar *>(QString::fromLatin1(barName));
    // A hidden bar, or one with no matching action, falls back to the window's corner.
    if (bar && bar->isVisible())
        for (QAction *action : bar->actions())
            if (action->objectName() == QStringLiteral("Command%1").arg(commandId))
                if (QWidget *button = bar->widgetForAction(action))
                    return button->mapToGlobal(QPoint(0, button->height()));
    return window->mapToGlobal(QPoint(0, 0));
}

void Register(CorvCommandTable::Registrations &into, CEditCommandContext &view)
{
    using namespace CorvCommand;
    // Only the colour handlers use the id, to place and name their popup.
    into.Add(AddTextBox, [&view](int) { InsertText(view, false); });
    into.Add(AddHtmlTextBox, [&view](int) { InsertText(view, true); });
    into.Add(TextColour, [&view](int id) { OpenColourPopup(view, id, QStringLiteral("Automatic"), false); });
    into.Add(FillColour, [&view](int id) { OpenColourPopup(view, id, QStringLiteral("No Fill"), true); });
    // Line colour sends the same fill flag as text colour; the component's type decides what
    // changes.
    into.Add(LineColour, [&view](int id) { OpenColourPopup(view, id, QStringLiteral("No Line"), false); });
    into.Add(LineStyle, [&view](int) { OpenLineStylePopup(view); });
}

void OnColourChosen(CEditCommandContext &view, uint32_t colour, bool isDefault, bool fill)
{
    CComponentBase *selected = Selected(view);
    CCorvPage *screen = view.GetCurrentPage();
    // Both a selection and a current page are required, or the choice is dropped.
    if (!selected || !screen)
        return;
    // The casts reach the line's colour and the filled shapes' fill and outline.
    if (auto *line = dynamic_cast<CComponentLine *>(selected)) {
        // A line takes the colour whatever the fill and default flags say.
        line->SetColor(colour);
    } else if (auto *shape = dynamic_cast<CComponentFilledShape *>(selected)) {
        // "No Fill" and "No Line" switch the fill or the outline off; the colour is kept all the same.
        if (fill) {
            shape->SetFilled(isDefault ? 0 : 1);
            shape->SetFillColor(colour);
        } else {
            shape->SetOutlined(isDefault ? 0 : 1);
            shape->SetOutlineColor(colour);
        }
    } else if (CComponentKind::Takes(selected->GetType(), CComponentKind::kFormatsText)) {
        // "Automatic" text is black. The colour goes to the selection of the text being edited (a text box's,
        // a table's active cell's).
        if (CRichEditCtrlEx *edit = CRichEditCtrlEx::EditorOf(*selected))
            edit->SetSelectionColour(isDefault ? 0 : colour);
    } else {
        // For any other kind of component, nothing is invalidated or reported.
        return;
    }
    // The component may have no window, in which case only the screen is reported.
    if (CComponentWindow *window = selected->GetComponentWindow())
        window->Invalidate();
    view.ScreenChanged(screen);
}

void OnLineStyleChosen(CEditCommandContext &view, int width)
{
    CComponentBase *selected = Selected(view);
    CCorvPage *screen = view.GetCurrentPage();
    if (!selected || !screen)
        return;
    // The casts reach the line's and the filled shapes' own widths.
    if (auto *line = dynamic_cast<CComponentLine *>(selected))
        line->SetWidth(width);
    else if (auto *shape = dynamic_cast<CComponentFilledShape *>(selected))
        shape->SetLineWidth(width);
    else
        return;
    if (CComponentWindow *window = selected->GetComponentWindow())
        window->Invalidate();
    view.ScreenChanged(screen);
}

} // namespace FormattingCommandsUi
