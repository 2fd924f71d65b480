#include "AppFixture.h"
#include "WidgetDriving.h"

#include "dialogs/LinkDialogs.h"
#include "dialogs/ui/DlgAddGlossaryItem.h"
#include "dialogs/ui/DlgAddLink.h"
#include "document/CorvessaDoc.h"
#include "editor/ui/EditFrmVw.h"
#include "model/ComponentTextbox.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Guards the glossary item made from the link dialog: choosing "create a glossary item" in its Show list
// asks for the term (preset with the words being linked) and the description; OK with a term adds a
// glossary screen through the Edit window, moves the Show list to the glossary screens and makes the new
// screen the link's target. Cancel, or a blank term, adds nothing.
TEST(GlossaryItemDialog, LinkDialogMakesTheGlossaryScreenItsTarget)
{
    struct Case {
        const char *name;
        bool ok;
        const char *typedTerm; // null: the preset term is kept
        bool added;
    };
    const Case cases[] = {
        {"preset term", true, nullptr, true},
        {"term typed over", true, "  Fire blanket  ", true},
        {"cancelled", false, nullptr, false},
        {"blank term", true, "   ", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture f;
        const QString path = f.WriteProject("courses/Glossary.kvx", {{"1", "Welcome", pt_document}}, "Glossary");
        std::unique_ptr<CCorvessaApp> app = f.Start({"corvessa", path});
        ASSERT_TRUE(app);
        app->OnViewEdit();
        QApplication::processEvents();
        CCorvessaDoc &doc = *app->Document();
        const size_t before = doc.GlossaryScreens().size();

        CDlgAddLink link(doc, app->EditView());
        link.values.selectedText = QStringLiteral("fire extinguisher");
        link.ShowValues();
        link.show();
        bool answered = false;
        AnswerNextDialog<CDlgAddGlossaryItem>(
            [&c](CDlgAddGlossaryItem *d) {
                EXPECT_EQ(d->TermEdit()->text(), QStringLiteral("fire extinguisher"));
                if (c.typedTerm) {
                    d->TermEdit()->selectAll();
                    TypeInto(d->TermEdit(), QString::fromLatin1(c.typedTerm));
                }
                EXPECT_EQ(d->windowTitle(), QStringLiteral("Add new glossary item"));
                // The captions of the two boxes, each the label of its box (its accelerator aside).
                auto *form = qobject_cast<QFormLayout *>(d->layout());
                ASSERT_TRUE(form);
                const auto caption = [form](QWidget *box) {
                    auto *label = qobject_cast<QLabel *>(form->labelForField(box));
                    return label && label->buddy() == box ? label->text().remove(u'&') : QString();
                };
                EXPECT_EQ(caption(d->TermEdit()), QStringLiteral("Item"));
                EXPECT_EQ(caption(d->DescriptionEdit()), QStringLiteral("Item description"));
                EXPECT_EQ(d->DescriptionEdit()->toPlainText(), QStringLiteral("Replace with description"));
                d->DescriptionEdit()->selectAll();
                TypeInto(d->DescriptionEdit(), QStringLiteral("Puts out small fires."));
                if (c.ok)
                    ClickOk(d);
                else
                    d->reject();
            },
            &answered, QStringLiteral(CORV_BUILD_TEST_DIR "/screenshots/dialog-add-glossary-item.png"));
        link.ShowCombo()->setCurrentIndex(CAddLinkValues::ShowCreateGlossary);
        emit link.ShowCombo()->activated(CAddLinkValues::ShowCreateGlossary);
        ASSERT_TRUE(answered);

        if (!c.added) {
            EXPECT_EQ(doc.GlossaryScreens().size(), before);
            continue;
        }
        // The course had no glossary yet: its folder comes first, the item's screen last.
        ASSERT_EQ(doc.GlossaryScreens().size(), before + 2);
        EXPECT_EQ(doc.GlossaryScreens()[before]->GetPageType(), pt_glossary);
        CCorvPage *screen = doc.GlossaryScreens().back().get();
        const QString term = c.typedTerm ? QString::fromLatin1(c.typedTerm).trimmed() : QStringLiteral("fire extinguisher");
        EXPECT_EQ(screen->GetTitle(), term);
        std::vector<CComponentBase *> boxes;
        screen->GetComponentsOfType(ct_textbox, boxes);
        ASSERT_FALSE(boxes.empty());
        const QString description = static_cast<CComponentTextbox *>(boxes.front())->GetRichText().GetText();
        EXPECT_TRUE(description.contains("Puts out small fires."));
        EXPECT_FALSE(description.contains("Replace with description"));
        EXPECT_EQ(link.ShowCombo()->currentIndex(), int(CAddLinkValues::ShowGlossary));
        EXPECT_EQ(link.values.targetScreen, screen->GetId());
    }
}

} // namespace
