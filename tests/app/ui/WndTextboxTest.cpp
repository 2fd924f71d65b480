#include "AppFixture.h"
#include "CanvasPointer.h"

#include "app/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "app/ui/PublishFrmVw.h"
#include "dialogs/LinkDialogs.h"
#include "dialogs/ui/DlgFont.h"
#include "dialogs/ui/DlgAddLink.h"
#include "document/ComponentInsertion.h"
#include "document/CorvessaDoc.h"
#include "document/EditorHooks.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/RichEditCtrlEx.h"
#include "editor/ui/WndTextbox.h"
#include "model/ComponentTextbox.h"
#include "model/CorvPage.h"
#include "model/ColorRef.h"
#include "model/GlobalHelpers.h"
#include "platform/RecordingPrompt.h"
#include "platform/richtext/FontFallback.h"
#include "platform/richtext/RichText.h"
#include "support/AsCommand.h"
#include "ShownCanvas.h"
#include "WidgetDriving.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A text box of 300 x 120 on the Edit canvas, its window made by the canvas and the box selected, as the
// author's click leaves it; the formatting bar's reports are recorded from the canvas.
struct Box {
    ShownCanvas shown;
    CComponentTextbox &component;
    CWndTextbox *window = nullptr;
    QStringList toolbar;

    explicit Box(const QString &text = {}, int rightToLeft = 0) : component(Make(text, rightToLeft))
    {
        QObject::connect(shown.canvas.get(), &CScrollViewEx::selectionFontChanged,
                         [this](const QString &face, int points) { toolbar << face + " " + QString::number(points); });
        shown.Put(std::unique_ptr<CComponentTextbox>(&component));
        window = static_cast<CWndTextbox *>(component.GetComponentWindow());
    }
    static CComponentTextbox &Make(const QString &text, int rightToLeft)
    {
        auto *box = new CComponentTextbox;
        box->SetBounds(CRect(20, 20, 320, 140), false);
        box->SetDefaultFont(QStringLiteral("Liberation Sans"), 12, 0);
        box->SetRightToLeft(rightToLeft);
        if (!text.isEmpty())
            box->GetRichText().ReplaceAll(text);
        box->GetRichText().SetSel(0, 0);
        return *box;
    }
    CRichEditCtrlEx &Edit() const { return *window->Editor(); }
    CRichText &Doc() { return component.GetRichText(); }
};

// A course of two screens for the link dialog.
struct Course {
    CCorvessaDoc doc{CCorvContext::Empty(), [] { return int64_t(0); }};
    Course()
    {
        doc.AddScreen(std::make_unique<CCorvPage>(7, QStringLiteral("Welcome"), QString(), QString(), 0, QString(),
                                                  pt_document, 0));
        doc.AddScreen(std::make_unique<CCorvPage>(8, QStringLiteral("Exit Routes"), QString(), QString(), 0,
                                                  QString(), pt_document, 0));
    }
};

} // namespace

// Guards the commands the Edit window forwards to the selected text box by their numbers: each acts on the
// box's own text, and a command that is not a formatting one is left to others.
TEST(WndTextbox, FormattingCommandsActOnTheBoxText)
{
    Box b(QStringLiteral("one two"));
    b.Edit().SetDocSelection(0, 3);
    for (int id : {CorvCommand::Bold, CorvCommand::Italic, CorvCommand::Underline, CorvCommand::Strikeout})
        EXPECT_TRUE(b.window->OnFormatCommand(id));
    const CCharFormat f = b.Doc().GetCharFormat(0, 3);
    EXPECT_TRUE(f.Has(CFE_BOLD) && f.Has(CFE_ITALIC) && f.Has(CFE_UNDERLINE) && f.Has(CFE_STRIKEOUT));
    EXPECT_FALSE(b.Doc().GetCharFormat(4, 7).Has(CFE_BOLD));
    EXPECT_TRUE(b.window->OnFormatCommand(CorvCommand::Bulleting));
    EXPECT_EQ(b.Doc().GetParaFormatAt(0).numbering, PFN_BULLET);
    EXPECT_TRUE(b.window->OnFormatCommand(CorvCommand::AlignCentre));
    EXPECT_EQ(b.Doc().GetParaFormatAt(0).alignment, PFA_CENTER);
    EXPECT_FALSE(b.window->OnFormatCommand(CorvCommand::DrawLine));

    b.window->SetSelectionFontName(QStringLiteral("Liberation Mono"));
    b.window->SetSelectionFontSize(20);
    EXPECT_EQ(b.Doc().GetCharFormat(0, 3).face, QStringLiteral("Liberation Mono"));
    EXPECT_EQ(b.Doc().GetCharFormat(0, 3).height, 400);
}

// Guards the formatting bar: a uniform selection reports its face and size in points, a selection of two
// faces leaves the bar as it is.
TEST(WndTextbox, FormattingBarShowsUniformFaceAndSize)
{
    Box b(QStringLiteral("one two"));
    b.Edit().SetDocSelection(0, 3);
    b.Edit().SetSelectionFace(QStringLiteral("Liberation Serif"));
    b.toolbar.clear();
    b.Edit().SetDocSelection(4, 7);
    EXPECT_EQ(b.toolbar, QStringList{"Liberation Sans 12"});
    b.toolbar.clear();
    b.Edit().SetDocSelection(0, 7);
    EXPECT_TRUE(b.toolbar.isEmpty());
    b.Edit().SetDocSelection(1, 2);
    EXPECT_EQ(b.toolbar, QStringList{"Liberation Serif 12"});
}

// Guards the font dialog: face, size, colour, underline and strike-out are applied, and so are the bold and
// italic the author chose there (a dialog that offers them and drops them loses the author's choice).
TEST(WndTextbox, FontDialogAppliesEveryChoice)
{
    Box b(QStringLiteral("styled"));
    b.Edit().SetDocSelection(0, 6);
    bool fontAnswered = false;
    bool colourAnswered = false;
    AnswerNextDialog<CDlgFont>([&](CDlgFont *dialog) {
        EXPECT_EQ(dialog->FaceBox()->currentText(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(dialog->SizeBox()->currentText(), QStringLiteral("12"));
        dialog->FaceBox()->setCurrentText(QStringLiteral("Liberation Serif"));
        dialog->SizeBox()->setCurrentText(QStringLiteral("16"));
        for (QCheckBox *box : {dialog->BoldBox(), dialog->ItalicBox(), dialog->UnderlineBox()}) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
        }
        // The colour is asked for once the font is chosen.
        AnswerNextDialog<QColorDialog>(
            [](QColorDialog *colours) {
                colours->setCurrentColor(QColor(0, 0, 255));
                colours->accept();
            },
            &colourAnswered);
        ClickOk(dialog);
    }, &fontAnswered);
    b.window->OnFont();
    EXPECT_TRUE(fontAnswered && colourAnswered);
    const CCharFormat f = b.Doc().GetCharFormat(0, 6);
    EXPECT_EQ(f.face, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(f.height, 320);
    EXPECT_EQ(f.colour, 0x00FF0000u); // blue as a COLORREF
    EXPECT_TRUE(f.Has(CFE_BOLD) && f.Has(CFE_ITALIC) && f.Has(CFE_UNDERLINE));
    EXPECT_FALSE(f.Has(CFE_STRIKEOUT));

    // Cancel leaves the text as it was.
    bool cancelled = false;
    AnswerNextDialog<CDlgFont>([](CDlgFont *dialog) { dialog->reject(); }, &cancelled);
    b.window->OnFont();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(b.Doc().GetCharFormat(0, 6).face, QStringLiteral("Liberation Serif"));
}

// Guards a selection of two faces and of bold and plain text: the dialog shows the face blank and bold half
// ticked, and OK with those left so keeps both faces and both weights while the size chosen applies to all.
TEST(WndTextbox, FontDialogKeepsWhatTheSelectionMixes)
{
    Box b(QStringLiteral("one two"));
    b.Edit().SetDocSelection(0, 3);
    b.Edit().SetSelectionFace(QStringLiteral("Liberation Serif"));
    b.Edit().ToggleBold();
    b.Edit().SetDocSelection(0, 7);
    bool answered = false;
    bool colour = false;
    AnswerNextDialog<CDlgFont>([&](CDlgFont *dialog) {
        EXPECT_EQ(dialog->FaceBox()->currentIndex(), -1);
        EXPECT_EQ(dialog->BoldBox()->checkState(), Qt::PartiallyChecked);
        dialog->SizeBox()->setCurrentText(QStringLiteral("20"));
        AnswerNextDialog<QColorDialog>([](QColorDialog *c) { c->accept(); }, &colour);
        ClickOk(dialog);
    }, &answered);
    b.window->OnFont();
    ASSERT_TRUE(answered && colour);
    EXPECT_EQ(b.Doc().GetCharFormat(0, 3).face, QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(b.Doc().GetCharFormat(0, 3).Has(CFE_BOLD));
    EXPECT_EQ(b.Doc().GetCharFormat(4, 7).face, QStringLiteral("Liberation Sans"));
    EXPECT_FALSE(b.Doc().GetCharFormat(4, 7).Has(CFE_BOLD));
    EXPECT_EQ(b.Doc().GetCharFormat(0, 7).height, 400);
}

// Guards the reading direction: a box of a right-to-left course is laid out right to left, and "Left to
// right" switches that box alone, its text aligned left and the choice kept with the box.
TEST(WndTextbox, ReadingDirectionPerBox)
{
    Box rtl(QStringLiteral("שלום"), 1);
    Box other(QStringLiteral("שלום"), 1);
    EXPECT_EQ(rtl.window->layoutDirection(), Qt::RightToLeft);
    rtl.window->OnLeftToRight();
    EXPECT_EQ(rtl.window->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(rtl.component.GetRightToLeft(), 0);
    EXPECT_EQ(rtl.Doc().GetParaFormatAt(0).alignment, PFA_LEFT);
    EXPECT_EQ(other.window->layoutDirection(), Qt::RightToLeft);
    rtl.window->OnRightToLeft();
    EXPECT_EQ(rtl.Doc().GetParaFormatAt(0).alignment, PFA_RIGHT);
    EXPECT_EQ(rtl.component.GetRightToLeft(), 1);
}

// Guards the thumbnail's greyed text, from the box's own display lines.
TEST(WndTextbox, ThumbnailTextIsGreyed)
{
    EXPECT_EQ(Box(QStringLiteral("abc")).window->ThumbnailText(), QStringLiteral("a c "));
    EXPECT_EQ(Box(QStringLiteral("abcd")).window->ThumbnailText(), QStringLiteral("a c \n"));
    EXPECT_EQ(Box(QStringLiteral("a")).window->ThumbnailText(), QStringLiteral("a "));
}

// Guards overflow: text typed past the box's height is all kept and the box scrolls, from the line that the
// publisher's layout no longer fits; a picture of the box being edited is kept.
TEST(WndTextbox, TypingPastTheHeightScrollsAndKeepsEverything)
{
    Box b;
    b.Edit().setFocus();
    int lines = 0;
    while (b.window->CountHiddenLines() == 0 && lines < 20) {
        if (lines > 0)
            QTest::keyClick(&b.Edit(), Qt::Key_Return);
        QTest::keyClicks(&b.Edit(), QStringLiteral("Line %1 of the safety text").arg(++lines));
        EXPECT_EQ(b.Edit().verticalScrollBarPolicy(),
                  b.window->CountHiddenLines() > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
    ASSERT_GT(lines, 2);
    ASSERT_LT(lines, 20);
    EXPECT_EQ(b.Doc().GetParagraphCount(), lines);
    EXPECT_EQ(b.Edit().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The lines that fit are those the publisher's layout fits in the box's height.
    CRichText measured(b.Doc());
    measured.SetLayoutSize(300, 120);
    EXPECT_EQ(measured.CountHiddenLines(), b.window->CountHiddenLines());

    b.Edit().SetDocSelection(0, 6);
    b.Edit().ToggleBold();
    EXPECT_TRUE(b.window->grab().save(ShotFolder(QStringLiteral("rich-text-screenshots")) + "/textbox-editing.png"));
}

// Guards the cost of a key in formatted text: the editor's document is refilled from the box's text for each
// key, and refilled run by run it was laid out again after every run (a key in 8,000 characters with 200
// raised runs took a quarter of a second). A key lays it out at most twice, emptied and then filled, however
// many runs, paragraphs and lists the text holds and whichever its direction; the key lands where it was
// typed, and the view shows the box's text with the caret after the key and in sight.
TEST(WndTextbox, KeyInFormattedTextLaysTheTextOutOnce)
{
    const QString sentence = QStringLiteral("Leave by the marked exit and wait at the assembly point. ");
    struct Case {
        const char *name;
        int paragraphs;
        bool bullets;
        int rightToLeft;
    };
    const Case cases[] = {
        {"one paragraph", 1, false, 0},
        {"a bulleted list", 12, true, 0},
        {"right to left", 4, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList paragraphs;
        for (int p = 0; p < c.paragraphs; ++p)
            paragraphs << sentence.repeated(24 / c.paragraphs + 1);
        Box b(paragraphs.join(QChar(CRichText::kParagraphEnd)), c.rightToLeft);
        CRichText &text = b.Doc();
        // A footnote number raised every 20 characters, as an imported document has them.
        CCharFormat raised;
        raised.mask = CFM_SIZE | CFM_OFFSET;
        raised.height = 160;
        raised.offset = 120;
        int runs = 0;
        for (int at = 10; at + 2 < text.GetTextLength(); at += 20, ++runs)
            text.SetCharFormat(at, at + 2, raised);
        ASSERT_GT(runs, 60);
        if (c.bullets) {
            text.SetSel(0, text.GetTextLength());
            text.ToggleBullet();
        }
        const int caret = text.GetTextLength() / 2;
        text.SetSel(caret, caret);
        b.window->UpdateFromComponent();
        b.Edit().setFocus();
        b.Edit().SetDocSelection(caret, caret);
        QTextDocument &shown = *b.Edit().document();
        ASSERT_EQ(shown.blockCount(), c.paragraphs);

        int layouts = 0;
        const auto counted = QObject::connect(shown.documentLayout(), &QAbstractTextDocumentLayout::update,
                                              [&] {
                                                  // A pass over the text, not over the emptied document.
                                                  if (shown.characterCount() > 1)
                                                      ++layouts;
                                              });
        QTest::keyClick(&b.Edit(), Qt::Key_Q, Qt::NoModifier);
        QObject::disconnect(counted);

        EXPECT_EQ(layouts, 1);
        EXPECT_EQ(text.GetText().at(caret), u'q');
        EXPECT_EQ(shown.toPlainText().replace(u'\n', CRichText::kParagraphEnd), text.GetText());
        EXPECT_EQ(b.Edit().textCursor().position(), caret + 1);
        EXPECT_GE(b.Edit().cursorRect().top(), 0);
        EXPECT_LE(b.Edit().cursorRect().bottom(), b.Edit().viewport()->rect().bottom());
    }
}

// Guards the TEXTBOX menu: its entries in order, the text commands acting on the box, and the component
// commands carried out by the canvas the program wired the window to (Copy fills the clipboard, Cut takes
// the box off the screen).
TEST(WndTextbox, ContextMenu)
{
    Box b(QStringLiteral("menu text"));
    std::unique_ptr<QMenu> menu(b.window->CreateContextMenu(nullptr));
    SaveShot(menu.get(), ShotFolder(QStringLiteral("screenshots")) + "/menu-textbox.png");
    QStringList texts;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    EXPECT_EQ(texts, (QStringList{"Cu&t Textbox", "&Copy Textbox", "&Paste Textbox", "Cut T&ext", "Copy Te&xt",
                                  "Pa&ste Text", "&Font...", "&Bold", "&Italic", "&Underline", "&Strikeout",
                                  "Bu&llet", "Left align", "Centre", "Right align", "Justify", "De&crease Indent",
                                  "I&ncrease Indent", "Left to right", "Right to left", "&Delete Link",
                                  "B&ring to top", "Send to bac&k", "Properties..."}));
    const auto trigger = [&](const QString &text) {
        for (QAction *a : menu->actions())
            if (a->text() == text)
                a->trigger();
        QApplication::processEvents(); // the component commands run once the menu has returned
    };
    b.Edit().SetDocSelection(0, 4);
    trigger("&Bold");
    EXPECT_TRUE(b.Doc().GetCharFormat(0, 4).Has(CFE_BOLD));
    trigger("&Copy Textbox");
    auto *copied = dynamic_cast<const CComponentTextbox *>(b.shown.canvas->Clipboard().GetComponent());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetRichText().GetText(), QStringLiteral("menu text"));
    trigger("&Paste Textbox");
    EXPECT_EQ(b.shown.screen->GetComponentCount(), 2);
    CComponentBase *box = &b.component;
    trigger("Cu&t Textbox");
    EXPECT_FALSE(b.shown.screen->Contains(box));
    EXPECT_EQ(b.shown.screen->GetComponentCount(), 1);
}

// Guards a link made through the dialog: the author picks a screen (or types an address), the selected words
// become the link with the chosen target, and Delete Link takes it off again. Pictures of each mode of the
// dialog are kept.
TEST(WndTextbox, LinkMadeThroughTheDialog)
{
    Course course;
    Box b(QStringLiteral("See the exit routes now"));
    CRecordingPrompt prompt;

    CDlgAddLink dialog(course.doc);
    dialog.values.selectedText = QStringLiteral("exit routes");
    dialog.ShowValues();
    dialog.show();
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(dialog.ScreenCombo()->count(), 2);
    EXPECT_TRUE(dialog.grab().save(ShotFolder(QStringLiteral("rich-text-screenshots")) + "/link-dialog-screen.png"));
    dialog.PopupCheck()->click();
    EXPECT_FALSE(dialog.MaximumRadio()->isEnabled());
    dialog.ScreenCombo()->setCurrentIndex(1);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(dialog.values.targetScreen, 8);
    EXPECT_EQ(dialog.values.popup, 0);

    // Glossary and popups lists, and the two other modes, as the author sees them.
    dialog.ShowCombo()->setCurrentIndex(CAddLinkValues::ShowCourseAndPopups);
    emit dialog.ShowCombo()->activated(CAddLinkValues::ShowCourseAndPopups);
    EXPECT_TRUE(dialog.PopupCheck()->isChecked());
    EXPECT_FALSE(dialog.PopupCheck()->isEnabled());
    EXPECT_TRUE(dialog.grab().save(ShotFolder(QStringLiteral("rich-text-screenshots")) + "/link-dialog-popup.png"));
    dialog.ShowCombo()->setCurrentIndex(CAddLinkValues::ShowGlossary);
    emit dialog.ShowCombo()->activated(CAddLinkValues::ShowGlossary);
    EXPECT_EQ(dialog.WidthSpin()->value(), 650);
    EXPECT_TRUE(dialog.grab().save(ShotFolder(QStringLiteral("rich-text-screenshots")) + "/link-dialog-glossary.png"));
    dialog.UrlRadio()->click();
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    QTest::keyClicks(dialog.AddressEdit(), "http://example.com/");
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_TRUE(dialog.grab().save(ShotFolder(QStringLiteral("rich-text-screenshots")) + "/link-dialog-web-address.png"));
    dialog.ScriptRadio()->click();
    EXPECT_FALSE(dialog.AddressEdit()->isEnabled());
    QTest::keyClicks(dialog.ScriptEdit(), "kvx.close();");
    EXPECT_TRUE(dialog.grab().save(ShotFolder(QStringLiteral("rich-text-screenshots")) + "/link-dialog-script.png"));
    dialog.ScreenRadio()->click();
    EXPECT_TRUE(dialog.AddressEdit()->text().isEmpty());
    dialog.ShowCombo()->setCurrentIndex(CAddLinkValues::ShowCourse);
    emit dialog.ShowCombo()->activated(CAddLinkValues::ShowCourse);
    dialog.PopupCheck()->click();
    EXPECT_EQ(dialog.values.popup, 0);
    dialog.ScreenCombo()->setCurrentIndex(1);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // "exit routes" selected in the box becomes a link to the second screen.
    b.Edit().SetDocSelection(8, 19);
    ASSERT_TRUE(b.window->AddLink(dialog.values, prompt));
    ASSERT_EQ(b.component.GetLinkCount(), 1);
    const CURLLink &link = *b.component.GetContent().GetLinks()[0];
    EXPECT_EQ(link.GetText(), QStringLiteral("exit routes"));
    EXPECT_EQ(link.IsScreenLink(), 1);
    EXPECT_EQ(link.GetTargetScreen(), 8);
    EXPECT_EQ(link.GetPopup(), 0);
    EXPECT_EQ(b.Doc().GetText(), QStringLiteral("See the [0002#exit routes#0002] now"));
    EXPECT_EQ(b.Edit().toPlainText(), QStringLiteral("See the exit routes now"));
    EXPECT_TRUE(b.Doc().GetCharFormat(14, 25).Has(CFE_LINK));

    // Nothing selected, or a selection holding part of the link, makes no link.
    b.Edit().SetDocSelection(2, 2);
    EXPECT_FALSE(b.window->AddLink(dialog.values, prompt));
    b.Edit().SetDocSelection(4, 18);
    EXPECT_FALSE(b.window->AddLink(dialog.values, prompt));
    EXPECT_EQ(b.component.GetLinkCount(), 1);

    b.Edit().SetDocSelection(16, 16);
    EXPECT_TRUE(b.window->OnDeleteLink());
    EXPECT_EQ(b.component.GetLinkCount(), 0);
    EXPECT_EQ(b.Doc().GetText(), QStringLiteral("See the exit routes now"));
    EXPECT_FALSE(b.Doc().GetCharFormat(8, 19).Has(CFE_LINK));
}

// Guards the "Replace link text" dialog: the text preset, edited and read back.
TEST(WndTextbox, ReplaceLinkTextDialog)
{
    CDlgUpdateLinkText dialog;
    dialog.text = QStringLiteral("old");
    QTimer::singleShot(0, &dialog, [&] {
        dialog.TextEdit()->selectAll();
        QTest::keyClicks(dialog.TextEdit(), "new words");
        EXPECT_TRUE(dialog.grab().save(ShotFolder(QStringLiteral("rich-text-screenshots")) + "/link-dialog-replace-text.png"));
        dialog.accept();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.text, QStringLiteral("new words"));
}

namespace {

// A course of one screen whose text box holds two lines in Arial at 14 points, a face this machine may lack
// (it shows Liberation Sans in its place); the first line in firstLineHeight twips.
QString WriteArialCourse(AppFixture &f, int firstLineHeight = 280)
{
    CCorvContext context;
    context.prompt = &f.prompt;
    CCorvessaDoc doc(context);
    doc.OnNewDocument();
    doc.MutableSettings().CourseName = QStringLiteral("Faces");
    doc.MutableSettings().FontName[0] = QStringLiteral("Arial");
    CCorvPage *screen = doc.AddScreen(std::make_unique<CCorvPage>(doc.TakeNextScreenNumber(), QStringLiteral("Exits"),
                                                                  "", "", 0, QStringLiteral("1"), pt_document, 0));
    CScreenHooks hooks(screen);
    CComponentTextbox *box = CComponentInsertion(doc, hooks).InsertTextBox();
    EXPECT_TRUE(box);
    if (box) {
        box->GetRichText().ReplaceAll(QStringLiteral("Fire exits\rStairs down"));
        // Larger than the course's body text, so that the published page states the box's face.
        CCharFormat larger;
        larger.mask = CFM_SIZE;
        larger.height = 280;
        box->GetRichText().SetCharFormat(0, box->GetRichText().GetTextLength(), larger);
        larger.height = firstLineHeight;
        box->GetRichText().SetCharFormat(0, 10, larger);
        box->SetBounds(CRect(40, 40, 500, 200), false);
    }
    const QString path = f.tree / "courses/Faces.kvx";
    f.tree.MakeFolder("courses");
    EXPECT_TRUE(AsCommand::Save(doc, path)) << qPrintable(f.prompt.Texts().join(" | "));
    return path;
}

CComponentTextbox *FirstTextbox(const CCorvessaDoc &doc)
{
    for (const auto &screen : doc.MainScreens())
        for (const auto &c : screen->GetComponentList())
            if (c->GetType() == ct_textbox)
                return static_cast<CComponentTextbox *>(c.get());
    return nullptr;
}

// The program started on the course with its Edit window shown, and the first text box's text selected as the
// author does it: into the box, Ctrl+Home, then Shift+End (its first line) or Ctrl+Shift+End (all of it); the box
// in `box`.
void OpenWithTextSelected(AppFixture &f, const QString &path, bool whole, std::unique_ptr<CCorvessaApp> &app,
                          CComponentTextbox *&box)
{
    app = f.Start({"corvessa", path});
    ASSERT_TRUE(app);
    app->MainFrame()->resize(1280, 860);
    app->MainFrame()->show();
    app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app->MainFrame(), kPatienceMs));
    app->OnViewEdit();
    QApplication::processEvents();
    box = FirstTextbox(*app->Document());
    ASSERT_TRUE(box);
    CanvasPointer pointer(*app->EditView()->Canvas());
    pointer.Click(QPoint(100, 50));
    pointer.Click(QPoint(100, 50));
    QApplication::processEvents();
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    QTest::keyClick(focus, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(focus, Qt::Key_End, whole ? Qt::ShiftModifier | Qt::ControlModifier : Qt::ShiftModifier);
    int start = 0, end = 0;
    box->GetRichText().GetSel(start, end);
    const CRichText &text = box->GetRichText();
    ASSERT_EQ(text.GetTextRange(start, end),
              whole ? text.GetTextRange(0, text.GetTextLength()) : QStringLiteral("Fire exits"));
}

// A project read from its file, as another run of the program reads it.
struct SavedCourse {
    CCorvContext context;
    CCorvessaDoc doc{context};
};

// The program's project saved, then read again from its file into `saved`: its first text box, or none.
const CComponentTextbox *SaveAndReadAgain(AppFixture &f, CCorvessaApp &app, const QString &path, SavedCourse &saved)
{
    saved.context.prompt = &f.prompt;
    if (!app.OnFileSave() || !AsCommand::Open(saved.doc, path)) {
        ADD_FAILURE() << "not saved and read again: " << qPrintable(f.prompt.Texts().join(" | "));
        return nullptr;
    }
    return FirstTextbox(saved.doc);
}

// The font-family of the published span whose text begins with the words; empty when there is none.
QString PublishedFamilies(const QString &folder, const QString &words)
{
    QDirIterator files(folder, {"*.htm", "*.html", "*.js"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const qsizetype at = text.indexOf(">" + words);
        if (at < 0)
            continue;
        const qsizetype family = text.lastIndexOf(QStringLiteral("font-family:"), at);
        if (family < 0)
            continue;
        const qsizetype start = family + qsizetype(strlen("font-family:"));
        return text.mid(start, text.indexOf(u';', start) - start).trimmed();
    }
    return {};
}

} // namespace

// Guards the Font dialog over a face this machine lacks: text in Arial opened the dialog on the machine's
// default face, and OK with nothing chosen (and then OK in the Colour dialog) wrote that face into the text,
// the saved RTF and the published page; choosing only italic and 16 did the same. The dialog opens on Arial
// and the text's own colour, and OK applies only what the author chose.
TEST(WndTextbox, FontDialogKeepsAFaceThisMachineLacks)
{
    const struct {
        const char *name;
        std::function<void(CDlgFont *)> choose;
        bool italic;
        int points;
    } cases[] = {
        {"nothing chosen", [](CDlgFont *) {}, false, 0},
        {"italic and 16 chosen",
         [](CDlgFont *d) {
             d->ItalicBox()->setFocus();
             QTest::keyClick(d->ItalicBox(), Qt::Key_Space);
             QLineEdit *size = d->SizeBox()->lineEdit();
             size->setFocus();
             size->selectAll();
             QTest::keyClicks(size, QStringLiteral("16"));
         },
         true, 16},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture f;
        f.CopyBuiltProgramData(true);
        const QString path = WriteArialCourse(f);
        std::unique_ptr<CCorvessaApp> app;
        CComponentTextbox *box = nullptr;
        // The first line selected.
        ASSERT_NO_FATAL_FAILURE(OpenWithTextSelected(f, path, false, app, box));
        const CCharFormat before = box->GetRichText().GetCharFormat(0, 10);
        ASSERT_EQ(before.face, QStringLiteral("Arial"));
        const int points = before.height / 20;
        const bool automatic = before.Has(CFE_AUTOCOLOR);
        const uint32_t colour = automatic ? 0 : before.colour;

        bool fontAnswered = false;
        bool colourAnswered = false;
        AnswerNextDialog<CDlgFont>(
            [&](CDlgFont *dialog) {
                EXPECT_EQ(dialog->FaceBox()->currentText(), QStringLiteral("Arial")) << c.name;
                EXPECT_EQ(dialog->SizeBox()->currentText(), QString::number(points)) << c.name;
                c.choose(dialog);
                AnswerNextDialog<QColorDialog>(
                    [&](QColorDialog *colours) {
                        EXPECT_EQ(ColorRefFromColor(colours->currentColor()), colour) << c.name;
                        ClickOk(colours);
                    },
                    &colourAnswered);
                ClickOk(dialog);
            },
            &fontAnswered, ShotFolder(QStringLiteral("rich-text-screenshots")) + "/font-dialog-arial.png");
        auto *window = dynamic_cast<QWidget *>(box->GetComponentWindow());
        ASSERT_TRUE(window);
        RightClickAndChoose(window, QPoint(20, 12), QStringLiteral("&Font..."));
        ASSERT_TRUE(fontAnswered && colourAnswered) << c.name;
        EXPECT_EQ(app->Document()->IsModified(), c.italic) << c.name;

        // Saved, and read back from the file: the whole text is still in Arial, and the RTF names no other face.
        SavedCourse saved;
        const CComponentTextbox *savedBox = SaveAndReadAgain(f, *app, path, saved);
        ASSERT_TRUE(savedBox);
        const CRichText &text = savedBox->GetRichText();
        const CCharFormat whole = text.GetCharFormat(0, text.GetTextLength());
        EXPECT_TRUE((whole.mask & CFM_FACE) && whole.face == QStringLiteral("Arial"))
            << c.name << " " << qPrintable(whole.face);
        const QString rtf = text.GetRtf();
        EXPECT_FALSE(rtf.contains(QStringLiteral("Sans Serif"))) << c.name << "\n" << qPrintable(rtf);
        const CCharFormat first = text.GetCharFormat(0, 10);
        EXPECT_EQ(first.Has(CFE_ITALIC), c.italic) << c.name;
        EXPECT_EQ(first.height, (c.points ? c.points : points) * 20) << c.name;
        EXPECT_EQ(first.Has(CFE_AUTOCOLOR), automatic) << c.name;
        if (!automatic) {
            EXPECT_EQ(first.colour, colour) << c.name;
        }
        const CCharFormat second = text.GetCharFormat(11, 22);
        EXPECT_FALSE(second.Has(CFE_ITALIC)) << c.name;
        EXPECT_EQ(second.height, points * 20) << c.name;

        // Published, the first line's span keeps Arial with its fallbacks, as the rest of the box does.
        f.prompt.Clear();
        app->Document()->MutableSettings().WarnInteractTooLow = 0;
        app->OnViewPublish();
        QTest::mouseClick(app->PublishView()->Button(CPublishFrmVw::Standalone), Qt::LeftButton);
        const QString standalone = f.tree / "courses/Faces Published files/Standalone";
        ASSERT_TRUE(QFileInfo::exists(standalone + "/index.htm")) << qPrintable(f.prompt.Texts().join(" | "));
        EXPECT_EQ(PublishedFamilies(standalone, QStringLiteral("Fire exits")), FontFallback::CssFamilies("Arial"))
            << c.name;
        EXPECT_EQ(PublishedFamilies(standalone, QStringLiteral("Stairs down")), FontFallback::CssFamilies("Arial"))
            << c.name;
    }
}

// Guards the Font dialog over text of a half size (10.5 points, common in imported Word documents): it showed
// "10", and choosing 10 then applied nothing, as the dialog compared the whole size it showed with the one
// chosen. It shows the size as the text has it, applies the size chosen, the whole one beside it included, and
// keeps a size left as shown, also where the selection mixes sizes.
// Then the size box itself: "10,5" and "1,000" were read as 105 and 1000 points and applied without a word,
// the size list's current entry stayed its first (8) whatever the box showed, so that the arrow keys stepped
// from 8, and 10.3 typed over 10.5 points set the same half point but marked the project changed. A decimal comma is read
// as the point, a thousands separator is refused with the size message, the keys step from the size shown, a
// refused key leaves the box as it was, and a size that comes to the text's own half point marks nothing.
// And the box completed a size typed into the first list size starting with it, which OK or Return then set:
// "3" set 36 points, "1" 10, "7" 72, "-3" 36 (the dash refused), and Return on "3" took 36 and left the dialog
// open. The size set is the size typed.
TEST(WndTextbox, FontDialogSetsTheSizeChosenOverAHalfSize)
{
    const struct {
        const char *name;
        int ownHeight;        // the first line's height before, in twips
        bool whole;           // the whole text selected: the first line's size and 14 points
        const char *shown;    // the size the dialog shows
        const char *typed;    // typed over the size shown; nothing typed where null
        Qt::Key key;          // then pressed in the size box; Return closes the dialog as OK does
        const char *inBox;    // the size box after the typing and the key; not looked at where null
        bool refused;         // OK refuses the size with the size message; the author then cancels
        int firstLine;        // the first line's height after OK, in twips
        bool marked;
        int wheel = 0;        // then the wheel turned over the size box (negative: towards the author)
    } cases[] = {
        {"10.5 left as shown", 210, false, "10.5", nullptr, Qt::Key_unknown, nullptr, false, 210, false},
        {"10 chosen", 210, false, "10.5", "10", Qt::Key_unknown, nullptr, false, 200, true},
        {"11 chosen", 210, false, "10.5", "11", Qt::Key_unknown, nullptr, false, 220, true},
        {"a selection of 10.5 and 14 left so", 210, true, "", nullptr, Qt::Key_unknown, nullptr, false, 210, false},
        {"a selection of 10.5 and 14 made 10", 210, true, "", "10", Qt::Key_unknown, nullptr, false, 200, true},
        {"10,5 typed", 210, false, "10.5", "10,5", Qt::Key_unknown, nullptr, false, 210, false},
        {"11,5 typed", 210, false, "10.5", "11,5", Qt::Key_unknown, nullptr, false, 230, true},
        {"1,000 typed", 210, false, "10.5", "1,000", Qt::Key_unknown, "1,000", true, 210, false},
        {"10.3 typed over 10.5", 210, false, "10.5", "10.3", Qt::Key_unknown, nullptr, false, 210, false},
        {"letters typed", 210, false, "10.5", "abc", Qt::Key_unknown, "10.5", false, 210, false},
        {"3 typed", 210, false, "10.5", "3", Qt::Key_unknown, "3", false, 60, true},
        {"1 typed", 210, false, "10.5", "1", Qt::Key_unknown, "1", false, 20, true},
        {"7 typed", 210, false, "10.5", "7", Qt::Key_unknown, "7", false, 140, true},
        {"-3 typed", 210, false, "10.5", "-3", Qt::Key_unknown, "3", false, 60, true},
        {"Return on 3 typed", 210, false, "10.5", "3", Qt::Key_Return, "3", false, 60, true},
        {"Return on 10.5", 210, false, "10.5", nullptr, Qt::Key_Return, "10.5", false, 210, false},
        {"Down from 10.5", 210, false, "10.5", nullptr, Qt::Key_Down, "11", false, 220, true},
        {"Up from 13", 260, false, "13", nullptr, Qt::Key_Up, "12", false, 240, true},
        {"the wheel turned down from 10.5", 210, false, "10.5", nullptr, Qt::Key_unknown, "11", false, 220, true,
         -QWheelEvent::DefaultDeltasPerStep},
        {"the wheel turned up from 13", 260, false, "13", nullptr, Qt::Key_unknown, "12", false, 240, true,
         QWheelEvent::DefaultDeltasPerStep},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture f;
        f.CopyBuiltProgramData(true);
        const QString path = WriteArialCourse(f, c.ownHeight);
        std::unique_ptr<CCorvessaApp> app;
        CComponentTextbox *box = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenWithTextSelected(f, path, c.whole, app, box));

        bool fontAnswered = false;
        bool colourAnswered = false;
        QStringList messages;
        // The colour dialog after OK, and a message, answered while the Font dialog is on.
        auto colours = OnModal<QColorDialog>([&](QColorDialog *dialog) {
            colourAnswered = true;
            ClickOk(dialog);
        });
        auto messageBoxes = OnModal<QMessageBox>([&](QMessageBox *message) {
            messages << message->text();
            QTest::keyClick(message, Qt::Key_Return);
        });
        AnswerNextDialog<CDlgFont>(
            [&](CDlgFont *dialog) {
                EXPECT_EQ(dialog->SizeBox()->currentText(), QLatin1String(c.shown));
                QLineEdit *size = dialog->SizeBox()->lineEdit();
                size->setFocus();
                if (c.typed) {
                    size->selectAll();
                    QTest::keyClicks(size, QLatin1String(c.typed));
                }
                if (c.key != Qt::Key_unknown)
                    QTest::keyClick(size, c.key);
                if (c.wheel) {
                    QComboBox *sizeBox = dialog->SizeBox();
                    const QPointF at(sizeBox->width() / 2.0, sizeBox->height() / 2.0);
                    QWheelEvent turn(at, sizeBox->mapToGlobal(at), QPoint(), QPoint(0, c.wheel), Qt::NoButton,
                                     Qt::NoModifier, Qt::NoScrollPhase, false);
                    QApplication::sendEvent(sizeBox, &turn);
                }
                if (c.inBox) {
                    EXPECT_EQ(dialog->SizeBox()->currentText(), QLatin1String(c.inBox));
                }
                if (c.key == Qt::Key_Return) {
                    EXPECT_FALSE(dialog->isVisible()) << "Return left the dialog open";
                    if (!dialog->isVisible())
                        return;
                }
                ClickOk(dialog);
                EXPECT_EQ(dialog->isVisible(), c.refused);
                if (dialog->isVisible())
                    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel),
                                      Qt::LeftButton);
            },
            &fontAnswered,
            c.whole || c.typed || c.key != Qt::Key_unknown || c.wheel
                ? QString()
                : ShotFolder(QStringLiteral("rich-text-screenshots")) + "/font-dialog-half-size.png");
        auto *window = dynamic_cast<QWidget *>(box->GetComponentWindow());
        ASSERT_TRUE(window);
        RightClickAndChoose(window, QPoint(20, 12), QStringLiteral("&Font..."));
        colours.reset();
        messageBoxes.reset();
        ASSERT_TRUE(fontAnswered);
        EXPECT_EQ(colourAnswered, !c.refused);
        EXPECT_EQ(messages, c.refused ? QStringList{"Please enter a size from 1 to 1638 points."} : QStringList{});
        EXPECT_EQ(app->Document()->IsModified(), c.marked);

        // Saved and read back: the first line in the size chosen (or its own), the second line as it was.
        SavedCourse saved;
        const CComponentTextbox *savedBox = SaveAndReadAgain(f, *app, path, saved);
        ASSERT_TRUE(savedBox);
        const CRichText &text = savedBox->GetRichText();
        EXPECT_EQ(text.GetCharFormat(0, 10).height, c.firstLine);
        const QString rtf = text.GetRtf();
        EXPECT_TRUE(rtf.contains(QRegularExpression(QStringLiteral("\\\\fs%1(?!\\d)").arg(c.firstLine / 10))))
            << qPrintable(rtf);
        EXPECT_EQ(text.GetCharFormat(11, 22).height, c.whole && c.typed ? 200 : 280);
    }
}
