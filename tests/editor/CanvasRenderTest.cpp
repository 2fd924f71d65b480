#include "CanvasFixture.h"

#include "document/CourseSettings.h"
#include "editor/CanvasComponentPainter.h"
#include "editor/ScreenRenderer.h"
#include "editor/ThumbStrip.h"
#include "model/ComponentButton.h"
#include "model/ComponentImage.h"
#include "model/ComponentLink.h"
#include "model/ComponentMultipleChoice.h"
#include "model/ComponentTable.h"
#include "model/ComponentTextbox.h"
#include "platform/richtext/RichText.h"
#include "support/AsCommand.h"
#include "support/ImageLook.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace {

// A thumbnail as the screen looks: drawn whole at 1008 x 560 over the backdrop, each pixel of the size the
// mean of the screen's pixels it covers. What every thumbnail must look like however it is made.
QImage DrawnWholeAndReduced(const CCorvPage &page, QSize size, const CScreenRenderer::Canvas &backdrop)
{
    QImage full(CScreenRenderer::kScreenSize, QImage::Format_RGB32);
    {
        QPainter painter(&full);
        CScreenRenderer::DrawPage(painter, page, size == CScreenRenderer::kSmallThumbnail, backdrop);
    }
    return full.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A 200 x 150 picture whose channels rise in steps and fall back sharply, so that a picture sampled at
// another place, or not drawn, shows.
QImage SharpPicture()
{
    QImage picture(200, 150, QImage::Format_RGB32);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            picture.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x + y) * 3 % 256));
    return picture;
}

class CanvasRenderTest : public CanvasFixture
{
protected:
    QImage PaintBackdrop(const CScreenRenderer::Canvas &canvas)
    {
        QImage image(CScreenRenderer::kScreenSize, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        CScreenRenderer::PaintBackdrop(painter, canvas);
        return image;
    }
};

// Guards against thumbnails whose size follows the content, which breaks the navigator's image lists.
TEST_F(CanvasRenderTest, ThumbnailsHaveTheirFixedSizes)
{
    CCorvPage &empty = AddScreen();
    CCorvPage &full = AddScreen(pt_document, QStringLiteral("2"));
    Add(full, ct_rectangle, CRect(-200, -100, 1500, 900));
    Add(full, ct_multiple_choice, CRect(36, 32, 900, 500));
    for (CCorvPage *screen : {&empty, &full}) {
        EXPECT_EQ(CScreenRenderer::RenderSmallThumbnail(*screen).size(), QSize(100, 70));
        EXPECT_EQ(CScreenRenderer::RenderLargeThumbnail(*screen).size(), QSize(190, 140));
        EXPECT_EQ(CScreenRenderer::Render(*doc, *screen, QSize(100, 70)).size(), QSize(100, 70));
        EXPECT_EQ(CScreenRenderer::Render(*doc, *screen, QSize(190, 140)).size(), QSize(190, 140));
    }
    EXPECT_TRUE(CScreenRenderer::Render(*doc, empty, QSize()).isNull());
}

// Guards against buttons, links and remediation showing in the pictures of a screen: they are not part
// of what the screen looks like.
TEST_F(CanvasRenderTest, ButtonsLinksAndRemediationAreNotDrawn)
{
    CCorvPage &empty = AddScreen();
    CCorvPage &screen = AddScreen(pt_document, QStringLiteral("2"));
    auto *button = static_cast<CComponentButton *>(Add(screen, ct_button, CRect(100, 100, 400, 200)));
    auto values = button->GetValues();
    values.m_caption = QStringLiteral("NEXT NEXT NEXT");
    button->SetValues(values);
    Add(screen, ct_link, CRect(100, 300, 400, 340));
    Add(screen, ct_remediation, CRect(0, 0, 1008, 560));
    EXPECT_EQ(CScreenRenderer::Render(*doc, screen, CScreenRenderer::kScreenSize),
              CScreenRenderer::Render(*doc, empty, CScreenRenderer::kScreenSize));

    Add(screen, ct_rectangle, CRect(100, 100, 400, 200));
    EXPECT_NE(CScreenRenderer::Render(*doc, screen, CScreenRenderer::kScreenSize),
              CScreenRenderer::Render(*doc, empty, CScreenRenderer::kScreenSize));
}

// Guards against tiles placed at the wrong steps, or a single picture repeated when tiling is off.
TEST_F(CanvasRenderTest, ACustomBackgroundIsTiledAtThePictureSteps)
{
    CCourseSettings settings;
    settings.UseCustomBackground = 1;
    settings.BgColor = 0x00FF0000; // blue as COLORREF
    settings.BgImage = Picture(QStringLiteral("bg/tile.png"), 300, 200, QColor(0, 200, 0), QColor(255, 0, 0));
    settings.UseBgImgTile = 1;
    const QImage background = CScreenRenderer::LoadBackground(settings, context.programFolder);
    ASSERT_EQ(background.size(), QSize(300, 200));

    CScreenRenderer::Canvas canvas{&settings, &background, true, false, false};
    QImage tiled = PaintBackdrop(canvas);
    for (int x : {0, 300, 600, 900})
        for (int y : {0, 200, 400})
            EXPECT_EQ(tiled.pixelColor(x, y), QColor(255, 0, 0)) << x << "," << y;
    EXPECT_EQ(tiled.pixelColor(1000, 550), QColor(0, 200, 0)) << "the last tiles are cut at the screen edge";
    EXPECT_EQ(tiled.pixelColor(301, 201), QColor(0, 200, 0));

    settings.UseBgImgTile = 0;
    QImage single = PaintBackdrop(canvas);
    EXPECT_EQ(single.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(single.pixelColor(300, 0), QColor(0, 0, 255)) << "beyond the picture: the background colour";
    EXPECT_EQ(single.pixelColor(1007, 559), QColor(0, 0, 255));

    canvas.backgroundFlag = false;
    EXPECT_EQ(PaintBackdrop(canvas).pixelColor(10, 10), QColor(Qt::white)) << "background flag off: white";
}

// Guards against a stale or missing theme picture: without "bg.jpg" the screen is white even with the
// background flag set; with it the theme's picture is found whatever the case of the folder.
TEST_F(CanvasRenderTest, ThemeBackgroundComesFromTheProgramFolderOrNothing)
{
    CCourseSettings settings;
    settings.Theme = QStringLiteral("Harbour");
    EXPECT_TRUE(CScreenRenderer::LoadBackground(settings, context.programFolder).isNull());
    const QImage none = CScreenRenderer::LoadBackground(settings, context.programFolder);
    EXPECT_EQ(PaintBackdrop({&settings, &none, true, false, false}).pixelColor(500, 300), QColor(Qt::white));

    settings.BgImage = QStringLiteral("/nowhere/missing.png");
    settings.UseCustomBackground = 1;
    EXPECT_TRUE(CScreenRenderer::LoadBackground(settings, context.programFolder).isNull());
    settings.UseCustomBackground = 0;

    const QString jpeg = tree.Write(QStringLiteral("program/Themes/Harbour/bg.jpg"), QByteArray());
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 200));
    ASSERT_TRUE(picture.save(jpeg, "JPG"));
    const QImage theme = CScreenRenderer::LoadBackground(settings, context.programFolder);
    EXPECT_EQ(theme.size(), QSize(64, 48));
    const QImage shown = PaintBackdrop({&settings, &theme, true, false, false});
    EXPECT_LT(std::abs(shown.pixelColor(10, 10).blue() - 200), 8);
    EXPECT_EQ(shown.pixelColor(100, 100), QColor(Qt::white));
}

// Guards against the grid drawn at 0 or at the wrong steps.
TEST_F(CanvasRenderTest, TheGridHasLinesEveryFortyPixelsButNotAtZero)
{
    CCourseSettings settings;
    QImage grid = PaintBackdrop({&settings, nullptr, false, true, false});
    const QColor grey(200, 200, 200);
    EXPECT_EQ(grid.pixelColor(40, 13), grey);
    EXPECT_EQ(grid.pixelColor(1000, 13), grey);
    EXPECT_EQ(grid.pixelColor(13, 520), grey);
    EXPECT_EQ(grid.pixelColor(0, 13), QColor(Qt::white));
    EXPECT_EQ(grid.pixelColor(13, 0), QColor(Qt::white));
    EXPECT_EQ(grid.pixelColor(41, 13), QColor(Qt::white));
}

// Guards against a component drawn relative to its window rather than at its place on the screen: the
// picture of a question at (200, 100) is the picture at (0, 0) moved by (200, 100).
TEST_F(CanvasRenderTest, ComponentsPaintAtTheirBounds)
{
    for (int type : {ct_multiple_choice, ct_textbox, ct_table, ct_likert, ct_fill_blanks, ct_video, ct_audio}) {
        auto at = [&](int x, int y) {
            auto c = Make(type, CRect(x, y, x + 400, y + 300));
            if (auto *mc = dynamic_cast<CComponentMultipleChoice *>(c.get())) {
                auto v = mc->GetValues();
                v.m_stem = QStringLiteral("Which one?");
                v.m_options[0] = QStringLiteral("This one");
                mc->SetValues(v);
            }
            if (auto *tb = dynamic_cast<CComponentTextbox *>(c.get()))
                tb->GetRichText().ReplaceAll(QStringLiteral("Some text"));
            QImage image(CScreenRenderer::kScreenSize, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            CanvasComponentPainter::Paint(painter, *c);
            return image;
        };
        const QImage origin = at(0, 0);
        const QImage moved = at(200, 100);
        EXPECT_EQ(moved.copy(200, 100, 400, 300), origin.copy(0, 0, 400, 300)) << type;
        QImage blank(400, 300, QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_NE(origin.copy(0, 0, 400, 300), blank) << type;
    }
}

// Guards against the small thumbnail's frame going missing or the large one getting it.
TEST_F(CanvasRenderTest, OnlyTheSmallPictureHasTheFrame)
{
    CCorvPage &screen = AddScreen();
    QImage framed(CScreenRenderer::kScreenSize, QImage::Format_RGB32);
    framed.fill(Qt::white);
    {
        QPainter painter(&framed);
        CScreenRenderer::DrawPage(painter, screen, true);
    }
    EXPECT_EQ(framed.pixelColor(5, 100), QColor(Qt::black));
    EXPECT_EQ(framed.pixelColor(500, 4), QColor(Qt::black));
    EXPECT_EQ(framed.pixelColor(1002, 100), QColor(Qt::black));
    EXPECT_EQ(framed.pixelColor(500, 555), QColor(Qt::black));
    EXPECT_EQ(framed.pixelColor(4, 100), QColor(Qt::white));
    const QImage large = CScreenRenderer::RenderLargeThumbnail(screen);
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            ASSERT_EQ(large.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

} // namespace

namespace {

// Guards against a repaint showing a text box's old text: laid-out text is kept between paints, and an
// edit of the very same text (same box, same width) must be what the next paint shows.
TEST_F(CanvasRenderTest, AnEditedTextIsPaintedAfreshNotFromTheLastPaint)
{
    CCorvPage &screen = AddScreen();
    auto *box = static_cast<CComponentTextbox *>(Add(screen, ct_textbox, CRect(20, 20, 420, 120)));
    CRichText &text = box->GetRichText();
    text.ReplaceAll(QStringLiteral("Keep fire doors shut"));
    const auto paint = [&] {
        QImage image(CScreenRenderer::kScreenSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CanvasComponentPainter::Paint(painter, *box);
        return image;
    };
    const CRichText original = text;
    const QImage first = paint();
    EXPECT_EQ(paint(), first) << "the same text paints the same";

    struct Edit {
        const char *what;
        std::function<void(CRichText &)> change;
    };
    const Edit edits[] = {
        {"other words", [](CRichText &t) { t.ReplaceAll(QStringLiteral("Open every window")); }},
        {"bold", [](CRichText &t) { t.SetSel(0, 4); t.ToggleBold(); }},
        {"centred", [](CRichText &t) { t.SetSel(0, 0); t.AlignCenter(); }},
        {"red", [](CRichText &t) { t.SetSel(0, -1); t.SetSelectionColour(0x0000FF); }},
    };
    QImage before = first;
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.what);
        edit.change(text);
        const QImage after = paint();
        EXPECT_NE(after, before);
        before = after;
    }
    // Back to the first words and look: the picture is the first one again.
    text = original;
    EXPECT_EQ(paint(), first);
}

// Guards the thumbnails drawn side by side: each is the picture the screen gives when drawn alone, none is
// drawn twice, and a screen the off-thread test refuses is left for the list to draw when it asks.
TEST_F(CanvasRenderTest, ThumbnailsDrawnSideBySideAreThoseDrawnOneByOne)
{
    CThumbStrip strip;
    std::vector<CCorvPage *> screens;
    for (int i = 0; i < 12; ++i) {
        CCorvPage &screen = AddScreen(pt_document, QString::number(i + 1));
        for (int b = 0; b <= i % 4; ++b) {
            auto *box = static_cast<CComponentTextbox *>(Add(screen, ct_textbox, CRect(20 + 60 * b, 20 + 90 * b, 500, 100 + 90 * b)));
            box->GetRichText().ReplaceAll(QStringLiteral("Screen %1, box %2").arg(i + 1).arg(b + 1));
        }
        Add(screen, i == 5 ? ct_multiple_choice : ct_rectangle, CRect(600, 300, 900, 500));
        strip.InsertItem(i, QString::number(i + 1), strip.AddImage(), &screen);
        screens.push_back(&screen);
    }
    std::atomic<int> drawn{0};
    strip.SetRenderer(
        [&](const CCorvPage &screen, QSize size) {
            ++drawn;
            return CScreenRenderer::Render(*doc, screen, size);
        },
        &CScreenRenderer::CanRenderOffThread);
    EXPECT_FALSE(CScreenRenderer::CanRenderOffThread(*screens[5]));
    std::vector<int> items;
    for (int i = 0; i < 12; ++i)
        items.push_back(i);
    items.push_back(3); // asked twice, drawn once
    strip.DrawSmallImages(items);
    EXPECT_EQ(drawn.load(), 11);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(strip.IsImageDrawn(strip.GetItem(i).image), i != 5);
        EXPECT_EQ(strip.SmallImage(strip.GetItem(i).image, *screens[size_t(i)]),
                  CScreenRenderer::Render(*doc, *screens[size_t(i)], CThumbStrip::kSmallSize));
    }
    EXPECT_EQ(drawn.load(), 12) << "only the refused screen is drawn when asked";
    strip.DrawSmallImages(items);
    EXPECT_EQ(drawn.load(), 12) << "nothing is drawn again";
}

} // namespace

// Guards the thumbnails' look: however a thumbnail is made, it is the screen drawn whole and reduced to its
// size, over a white screen and over a coloured one with a background picture, a busy screen and an empty
// one drawn after it (nothing of the busy one may show through). A thumbnail is drawn at its own size, so
// its lines and glyphs fall on its pixels with their own antialiasing: compared after a 3 x 3 blur, the
// mean difference stays small and no spot differs much (text, frames, colours and the picture in their
// places; a picture or a line missing, moved or of another colour shows). The pictures are kept in
// screenshots/ for a look.
TEST_F(CanvasRenderTest, ThumbnailsLookLikeTheScreenDrawnWholeAndReduced)
{
    CCorvPage &busy = AddScreen();
    const QString picturePath = tree.Write(QStringLiteral("pictures/sharp.png"), QByteArray());
    ASSERT_TRUE(SharpPicture().save(picturePath, "PNG"));
    for (int n = 0; n < 6; ++n) {
        auto *box = static_cast<CComponentTextbox *>(Add(busy, ct_textbox, CRect(36, 32 + 70 * n, 520, 92 + 70 * n)));
        box->GetRichText().ReplaceAll(
            QStringLiteral("Paragraph %1: words enough to wrap over two lines of a box on the screen.").arg(n));
    }
    auto *table = static_cast<CComponentTable *>(Add(busy, ct_table, CRect(540, 32, 980, 200)));
    table->SetRowCount(3);
    table->SetColumnCount(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            table->SetCellText(QStringLiteral("Cell %1.%2").arg(r).arg(c), r, c);
    static_cast<CComponentImage *>(Add(busy, ct_image, CRect(540, 220, 740, 370)))->SetImageFile(picturePath, context);
    Add(busy, ct_rectangle, CRect(760, 400, 900, 520));
    CCorvPage &empty = AddScreen(pt_document, QStringLiteral("2"));

    CCourseSettings settings;
    settings.UseCustomBackground = 1;
    settings.BgColor = 0x0080C0E0;
    settings.BgImage = Picture(QStringLiteral("bg/tile.png"), 300, 200, QColor(0, 200, 0), QColor(255, 0, 0));
    const QImage background = CScreenRenderer::LoadBackground(settings, context.programFolder);
    ASSERT_FALSE(background.isNull());
    const struct {
        const char *name;
        CScreenRenderer::Canvas backdrop;
    } backdrops[] = {{"white", {}}, {"coloured", {&settings, &background, true, false, false}}};

    QDir().mkpath(QStringLiteral("screenshots"));
    for (const auto &backdrop : backdrops)
        for (const QSize size : {CScreenRenderer::kSmallThumbnail, CScreenRenderer::kLargeThumbnail})
            for (const CCorvPage *screen : {&busy, &empty, &busy}) {
                SCOPED_TRACE(QStringLiteral("%1 %2x%3 %4")
                                 .arg(QLatin1String(backdrop.name))
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(screen == &busy ? QStringLiteral("busy") : QStringLiteral("empty"))
                                 .toStdString());
                const QImage made = CScreenRenderer::Render(*screen, size, backdrop.backdrop);
                const QImage expected = DrawnWholeAndReduced(*screen, size, backdrop.backdrop);
                const LookDifference look = CompareLook(made, expected);
                EXPECT_LE(look.mean, 3.0);
                EXPECT_LE(look.largest, 40);
                if (screen == &busy) {
                    const QString stem = QStringLiteral("screenshots/thumbnail-%1-%2").arg(QLatin1String(backdrop.name)).arg(size.width());
                    made.save(stem + QStringLiteral(".png"));
                    expected.save(stem + QStringLiteral("-whole-reduced.png"));
                }
            }
}

// Guards against a stale thumbnail: a picture replaced on a screen, even by a file of the same name, shows
// replaced in the screen's thumbnail once the thumbnail is let go, and until then the one drawn before stays.
TEST_F(CanvasRenderTest, AThumbnailShowsThePictureNowOnTheScreen)
{
    CCorvPage &screen = AddScreen();
    const QString path = Picture(QStringLiteral("pictures/swap.png"), 200, 150, QColor(220, 0, 0), QColor(220, 0, 0));
    auto *image = static_cast<CComponentImage *>(Add(screen, ct_image, CRect(540, 220, 740, 370)));
    image->SetImageFile(path, context);
    CThumbStrip strip;
    strip.SetRenderer([](const CCorvPage &page, QSize size) { return CScreenRenderer::Render(page, size, {}); },
                      &CScreenRenderer::CanRenderOffThread);
    strip.InsertItem(0, QStringLiteral("1"), strip.AddImage(), &screen);
    const int slot = strip.GetItem(0).image;
    // The middle of the picture in the small thumbnail.
    const QPoint middle(640 * 100 / 1008, 295 * 70 / 560);
    EXPECT_EQ(strip.SmallImage(slot, screen).pixelColor(middle), QColor(220, 0, 0));

    // The same file written again in another colour, the picture set again, as replacing it does.
    ASSERT_EQ(Picture(QStringLiteral("pictures/swap.png"), 200, 150, QColor(0, 0, 220), QColor(0, 0, 220)), path);
    image->SetImageFile(path, context);
    EXPECT_EQ(strip.SmallImage(slot, screen).pixelColor(middle), QColor(220, 0, 0)) << "drawn before, kept";
    strip.InvalidateImage(slot);
    EXPECT_EQ(strip.SmallImage(slot, screen).pixelColor(middle), QColor(0, 0, 220));

    // Another file, and the thumbnails drawn side by side as a switch draws them.
    const QString other = Picture(QStringLiteral("pictures/other.png"), 200, 150, QColor(0, 160, 0), QColor(0, 160, 0));
    image->SetImageFile(other, context);
    strip.InvalidateImage(slot);
    CCorvPage &second = AddScreen(pt_document, QStringLiteral("2"));
    Add(second, ct_rectangle, CRect(10, 10, 100, 100));
    strip.InsertItem(1, QStringLiteral("2"), strip.AddImage(), &second);
    strip.DrawSmallImages({0, 1});
    EXPECT_TRUE(strip.IsImageDrawn(slot));
    EXPECT_EQ(strip.SmallImage(slot, screen).pixelColor(middle), QColor(0, 160, 0));
}

// Guards the pictures kept at a thumbnail's scale: the picture drawn from its kept copy is where and as
// drawing it straight at that scale puts it (at a place that falls between pixels too); off the canvas the
// display image goes once the thumbnail is drawn, and a thumbnail drawn again reads nothing from the file.
// Texts laid out one after another in one scratch document, with the Qt formats made for the earlier ones
// kept, look as each laid out on its own: a kept format serves only a character format of the same values
// (a link differs from plain text of the same face, size and colour only in its effect).
TEST_F(CanvasRenderTest, TextsSharingAScratchLookAsEachAlone)
{
    const auto format = [](const QString &face, int twips, uint32_t effects, uint32_t colour) {
        CCharFormat f;
        f.mask = CFM_ALL;
        f.face = face;
        f.height = twips;
        f.effects = effects;
        f.colour = colour;
        return f;
    };
    const std::vector<CCharFormat> formats = {
        format(QStringLiteral("Arial"), 280, CFE_BOLD, 0x0000FF),
        format(QStringLiteral("Arial"), 280, CFE_BOLD | CFE_LINK, 0x0000FF),
        format(QStringLiteral("Times New Roman"), 400, CFE_ITALIC | CFE_UNDERLINE, 0xFF0000),
        format(QStringLiteral("Arial"), 280, CFE_AUTOCOLOR, 0x00FF00),
        format(QStringLiteral("Arial"), 200, CFE_STRIKEOUT, 0x008000),
    };
    std::vector<CRichText> texts(formats.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        texts[i].ReplaceAll(QStringLiteral("First run of text %1, then a second run\rand a paragraph").arg(i));
        texts[i].SetCharFormat(0, 18, formats[i]);
        texts[i].SetCharFormat(18, 40, formats[(i + 1) % formats.size()]);
    }
    const auto draw = [&](bool shared) {
        QImage image(400, 90 * int(texts.size()), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        std::optional<CanvasComponentPainter::TextScratch> scratch;
        if (shared)
            scratch.emplace(true);
        for (size_t i = 0; i < texts.size(); ++i)
            CanvasComponentPainter::PaintRichText(painter, texts[i], QRect(0, 90 * int(i), 400, 90));
        return image;
    };
    const QImage alone = draw(false);
    EXPECT_EQ(draw(true), alone);
    EXPECT_EQ(draw(false), alone) << "the window thread's kept layouts are still its own";
}

// A screen that leaves the canvas lets its pictures' pixels go, but what they look like has not changed: the
// copies kept at thumbnail scales still serve, without the file. The picture is a project copy (the course
// saved and opened again), whose pixels a hidden screen does let go: a thumbnail drawn again would lose it.
TEST_F(CanvasRenderTest, APictureHiddenKeepsItsThumbnailCopies)
{
    const QString path = tree.Write(QStringLiteral("pictures/hidden.png"), QByteArray());
    ASSERT_TRUE(SharpPicture().save(path, "PNG"));
    CCorvPage &added = AddScreen();
    static_cast<CComponentImage *>(Add(added, ct_image, CRect(100, 80, 300, 230)))->SetImageFile(path, context);
    const QString project = tree.Write(QStringLiteral("course/Course.kvx"), QByteArray());
    ASSERT_TRUE(AsCommand::Save(*doc, project).Ok());
    CCorvessaDoc opened(context);
    ASSERT_TRUE(AsCommand::Open(opened, project).Ok());
    ASSERT_EQ(opened.MainScreens().size(), size_t(1));
    CCorvPage &screen = *opened.MainScreens().front();
    ASSERT_EQ(screen.GetComponentList().size(), size_t(1));
    auto *image = dynamic_cast<CComponentImage *>(screen.GetComponentList().front().get());
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->GetImageFile(), path) << "the project's own copy";

    image->Show();
    ASSERT_FALSE(image->GetDisplayImage().isNull());
    const QImage small = CScreenRenderer::Render(screen, CScreenRenderer::kSmallThumbnail, {});
    image->Hide();
    EXPECT_TRUE(image->GetDisplayImage().isNull());
    ASSERT_TRUE(QFile::remove(image->GetImageFile()));
    EXPECT_EQ(CScreenRenderer::Render(screen, CScreenRenderer::kSmallThumbnail, {}), small);
}

TEST_F(CanvasRenderTest, APictureKeptAtAThumbnailsScaleIsThePictureDrawnThere)
{
    const QImage sharp = SharpPicture();
    const QString path = tree.Write(QStringLiteral("pictures/kept.png"), QByteArray());
    ASSERT_TRUE(sharp.save(path, "PNG"));
    CCorvPage &screen = AddScreen();
    CCorvPage &empty = AddScreen(pt_document, QStringLiteral("2"));
    const CRect bounds(543, 221, 743, 371);
    auto *image = static_cast<CComponentImage *>(Add(screen, ct_image, bounds));
    image->SetImageFile(path, context);

    std::vector<QImage> first;
    for (const QSize size : {CScreenRenderer::kSmallThumbnail, CScreenRenderer::kLargeThumbnail}) {
        SCOPED_TRACE(size.width());
        QImage straight = CScreenRenderer::Render(empty, size, {});
        {
            QPainter painter(&straight);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            painter.scale(size.width() / 1008.0, size.height() / 560.0);
            painter.drawImage(bounds.ToQRect(), sharp);
        }
        first.push_back(CScreenRenderer::Render(screen, size, {}));
        const QImage &made = first.back();
        int largest = 0;
        for (int y = 0; y < made.height(); ++y)
            for (int x = 0; x < made.width(); ++x) {
                const QRgb p = made.pixel(x, y), q = straight.pixel(x, y);
                largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            }
        // Smooth sampling weighs neighbours in steps of a few bits, so at the picture's sharpest steps (a
        // channel falling from 250 to 0 between two pixels) the two ways may part by a few levels; a pixel
        // out of place parts by tens.
        EXPECT_LE(largest, 8);
        EXPECT_TRUE(image->GetDisplayImage().isNull()) << "a screen off the canvas keeps only the small copies";
    }

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(CScreenRenderer::Render(screen, CScreenRenderer::kSmallThumbnail, {}), first[0]);
    EXPECT_EQ(CScreenRenderer::Render(screen, CScreenRenderer::kLargeThumbnail, {}), first[1]);
    EXPECT_TRUE(image->GetPicture().IsValid()) << "a picture not saved into the project keeps its pixels";
    image->SetBounds(CRect(100, 100, 300, 250), false);
    EXPECT_NE(CScreenRenderer::Render(screen, CScreenRenderer::kSmallThumbnail, {}), first[0])
        << "moved, the picture is drawn at its new place";
}
