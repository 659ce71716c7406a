// The framed view: its composition and display fit, frames, walls, tint, the openers and outputs,
// and the quick navigator's click-to-scroll.
#include "ChooserTestSupport.h"
#include "chart/BackStitch.h"
#include "controls/iconButton.h"
#include "design/ShellCanvases.h"
#include "pdf/PDFSettings.h"
#include "platform/ColourChooser.h"
#include "platform/PopupMenu.h"
#include "windows/FramedComposition.h"
#include "windows/frmFramedView.h"
#include "windows/frmQuickNav.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSlider>

#include <cerrno>
#include <cstring>

namespace {

QImage solid(int w, int h, QColor c) {
    QImage pic(w, h, QImage::Format_RGB32);
    pic.fill(c);
    return pic;
}

// Makes the folder first, since QImage::save does not. The file format follows the suffix. A
// failed ASSERT here leaves just this helper; the calling test records the failure and runs on.
void savePicture(const QString& path, const QImage& pic) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(pic.save(path)) << path.toStdString();
}

// Picks the menu entry with that text (nothing when empty) and records the menu's texts.
struct MenuPick {
    // Read when a menu opens, not at install, so a test can change it between menus without
    // installing again.
    QString text;
    QStringList seen;
    // The chooser keeps a pointer to this object, which must therefore outlive each menu opened
    // through it. There is one chooser at a time: installing replaces the one before. Returning
    // null stands for a dismissed menu.
    void install() {
        platform::setPopupChooser([this](QMenu& menu, const QPoint&) -> QAction* {
            seen.clear();
            QAction* pick = nullptr;
            for (QAction* a : menu.actions()) {
                seen << a->text();
                if (!pick && !text.isEmpty() && a->text() == text) pick = a;
            }
            return pick;
        });
    }
    // Removes whatever chooser is set at that point, including a lambda that a test put in place
    // of this one.
    ~MenuPick() { platform::setPopupChooser({}); }
};

// The borders add up to 40 + 20 + 10 = 70 pixels on each side, so with these widths the chart
// starts at (70, 70) and the picture is 140 larger than the scaled chart both ways.
FramedInput input(QSize chart) {
    FramedInput in;
    in.preview = solid(chart.width(), chart.height(), QColor(10, 200, 10));
    in.frameWidth = 40;
    in.mat1 = 20;
    in.mat2 = 10;
    return in;
}

} // namespace

// ---- composition ----

TEST(FramedComposition, ScalesTheChartPictureInWholePercents) {
    struct Case {
        QSize chart;
        int scale, width, height;
    };
    // The percent applies to the chart alone, and fractions of a pixel are dropped. For 2560 x
    // 1280 at 57 percent, 1459.2 becomes 1459 and 729.6 becomes 729; adding 140 for frame and mats
    // gives 1599 x 869.
    const Case cases[] = {
        {{1000, 800}, 100, 1140, 940},
        {{2560, 1280}, 57, 1599, 869},
        {{800, 3000}, 48, 524, 1580},
        {{200000, 10}, 0, 140, 140}, // too wide for any percent: frame and mats only
    };
    for (const Case& c : cases) {
        const FramedGeometry g = framedGeometry(c.chart, 40, 20, 10);
        EXPECT_EQ(g.scale, c.scale) << c.chart.width();
        EXPECT_EQ(QSize(g.width, g.height), QSize(c.width, c.height)) << c.chart.width();
        // The composed picture has to agree with the computed geometry, even at 0 percent where no
        // chart is left to draw.
        const QImage pic = composeFramed(input(c.chart));
        EXPECT_EQ(pic.size(), QSize(c.width, c.height)) << c.chart.width();
    }
}

TEST(FramedComposition, DrawsChartInsideBothMats) {
    FramedInput in = input({1000, 800});
    const QImage pic = composeFramed(in);
    ASSERT_EQ(pic.size(), QSize(1140, 940));
    // Chart from (70, 70), 1000 x 800; the mats' bands around it.
    EXPECT_EQ(pic.pixelColor(75, 75), QColor(10, 200, 10));
    // The chart ends at (1069, 869). The samples sit a few pixels inside the edges so that the
    // bevel lines along the opening do not decide the result.
    EXPECT_EQ(pic.pixelColor(1067, 867), QColor(10, 200, 10));
    EXPECT_EQ(pic.pixelColor(500, 65), in.colour2);  // mat 2: 60..69
    EXPECT_EQ(pic.pixelColor(500, 875), in.colour2); // below the chart: 870..879
    EXPECT_EQ(pic.pixelColor(50, 500), in.colour1);  // mat 1: 40..59
    EXPECT_EQ(pic.pixelColor(1090, 500), in.colour1);
    // No frame pieces: the frame band is the blank picture.
    EXPECT_EQ(pic.pixelColor(20, 20), QColor(Qt::white));
}

TEST(FramedComposition, BevelsOnlyOnMatsWiderThanOnePixel) {
    for (int m2 : {0, 1, 2}) {
        FramedInput in = input({200, 200});
        in.mat2 = m2;
        in.mat1 = 1; // no outer bevel on the same line
        const QImage pic = composeFramed(in);
        // K is where the chart starts: frame 40, outer mat 1, then the inner mat. For m2 = 2 it is
        // 43, so the sample lies at (143, 42), halfway along the top edge and on the line just
        // outside the opening.
        const int K = 40 + 1 + m2;
        // The light bevel's 3-pixel pen is centred on the opening's edge less one.
        const QColor atEdge = pic.pixelColor(K + 100, K - 1);
        if (m2 > 1)
            EXPECT_EQ(atEdge, QColor(208, 208, 208)) << m2; // the shadow line is drawn last there
        else
            EXPECT_NE(atEdge, QColor(208, 208, 208)) << m2;
    }
}

TEST(FramedComposition, OvalMatCoversTheChartCornersEvenAtWidthZero) {
    FramedInput in = input({400, 300});
    in.mat2 = 0;
    in.oval2 = true;
    const QImage pic = composeFramed(in);
    // Frame 40 plus outer mat 20; the inner mat adds nothing. The chart covers K to K + 399 across
    // and K to K + 299 down, so the first two samples lie one pixel in from opposite corners. They
    // show that the oval is cut out of the chart's own area and not out of the mat's width.
    const int K = 60;
    EXPECT_EQ(pic.pixelColor(K + 1, K + 1), in.colour2);
    EXPECT_EQ(pic.pixelColor(K + 398, K + 298), in.colour2);
    EXPECT_EQ(pic.pixelColor(K + 200, K + 150), QColor(10, 200, 10));

    // An oval outer mat covers what lies outside its oval, mat 2 and chart alike.
    in = input({400, 300});
    in.oval1 = true;
    const QImage outer = composeFramed(in);
    EXPECT_EQ(outer.pixelColor(62, 62), in.colour1); // where mat 2 would be
    // The centre of the chart, at 70 + 200 and 70 + 150, stays visible through the outer oval.
    EXPECT_EQ(outer.pixelColor(40 + 20 + 10 + 200, 40 + 20 + 10 + 150), QColor(10, 200, 10));
}

TEST(FramedComposition, PiecesStopAtTheFirstMissingOne) {
    FramedInput in = input({200, 100});
    // The colours follow the drawing order: top left, top, top right, left, bottom left, bottom,
    // bottom right, right. The order matters because a missing piece ends the drawing and later
    // pieces cover earlier ones.
    const QColor colours[8] = {Qt::red,  Qt::green,   Qt::blue,  Qt::yellow,
                               Qt::cyan, Qt::magenta, Qt::black, Qt::darkRed};
    for (int i = 0; i < 8; ++i)
        in.pieces[size_t(i)] = solid(4, 4, colours[i]);
    in.pieces[PieceLeft] = QImage(); // a frame without "left.png"
    const QImage pic = composeFramed(in);
    // F is the frame width. A and B are the width and height inside the frame: the chart plus both
    // mats on both sides, 2 * (20 + 10) = 60. The right frame band therefore starts at F + A and
    // the bottom one at F + B.
    const int F = 40, A = 200 + 60, B = 100 + 60;
    EXPECT_EQ(pic.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(pic.pixelColor(F + A / 2, 5), QColor(Qt::green));
    EXPECT_EQ(pic.pixelColor(F + A + 5, 5), QColor(Qt::blue));
    // Left, bottom left, bottom, bottom right and right, in that order. The last four have
    // pictures, yet they stay blank because the missing left piece comes before them.
    for (const QPoint p : {QPoint(5, F + B / 2), QPoint(5, F + B + 5), QPoint(F + A / 2, F + B + 5),
                           QPoint(F + A + 5, F + B + 5), QPoint(F + A + 5, F + B / 2)})
        EXPECT_EQ(pic.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();

    // With every piece the side pieces reach one row into the bottom corners: the right edge is
    // drawn after the bottom-right corner and covers its top row.
    in.pieces[PieceLeft] = solid(4, 4, Qt::yellow);
    const QImage all = composeFramed(in);
    EXPECT_EQ(all.pixelColor(5, F + B), QColor(Qt::cyan));            // bottom-left corner over the left edge
    EXPECT_EQ(all.pixelColor(F + A + 5, F + B), QColor(Qt::darkRed)); // right edge over the corner
    EXPECT_EQ(all.pixelColor(F + A + 5, F + B + 1), QColor(Qt::black));
}

TEST(FramedComposition, WholeFrameShowsTheMatsThroughItsMask) {
    FramedInput in = input({200, 100});
    QImage frame = solid(10, 10, QColor(120, 80, 40));
    QImage mask = solid(10, 10, Qt::black);
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 7; ++x)
            mask.setPixelColor(x, y, Qt::white);
    // White mask pixels become transparent and black ones keep the frame, so the white block of 4
    // x 4 is a hole in the middle through which the chart shows.
    in.wholeframe = applyFrameMask(frame, mask);
    const QImage pic = composeFramed(in);
    EXPECT_EQ(pic.pixelColor(3, 3), QColor(120, 80, 40));
    EXPECT_EQ(pic.pixelColor(pic.width() / 2, pic.height() / 2), QColor(10, 200, 10));
}

TEST(FramedComposition, WallMarginIsAPercentOfTheShorterSide) {
    FramedInput in = input({1000, 800});
    in.wall = solid(50, 50, QColor(200, 100, 100));
    in.showWalls = true;
    in.marginPercent = 10;
    QImage pic = composeFramed(in);
    // The frame without a wall is 1140 x 940. Ten percent of the shorter side is 94, added on both
    // sides: 1140 + 188 = 1328 and 940 + 188 = 1128. Everything inside moves by the same 94, hence
    // the offset in the sample below.
    EXPECT_EQ(pic.size(), QSize(1328, 1128));
    EXPECT_EQ(pic.pixelColor(10, 10), QColor(200, 100, 100));
    EXPECT_EQ(pic.pixelColor(94 + 75, 94 + 75), QColor(10, 200, 10));
    EXPECT_EQ(wallMargin(1140, 940, 25), 235);
    EXPECT_EQ(wallMargin(500, 900, 10), 50);

    // The wall picture and the margin percent are still set, so this shows that showWalls alone
    // takes away both the wall and its margin.
    in.showWalls = false; // a one-picture frame: no wall
    EXPECT_EQ(composeFramed(in).size(), QSize(1140, 940));
}

TEST(FramedComposition, DisplayFitLowersWholePercentsAndNeverEnlarges) {
    DisplayFit fit = displayFit({1140, 940}, {722, 582});
    // At 62 percent the height would be 582.8, more than the 582 available, so 61 is the largest
    // that fits. That gives 695 x 573 with fractions dropped, and half of the space left over,
    // 13.5 and 4.5, centres it.
    EXPECT_EQ(fit.percent, 61);
    EXPECT_EQ(fit.target, QRectF(13.5, 4.5, 695, 573));
    fit = displayFit({300, 200}, {722, 582});
    EXPECT_EQ(fit.percent, 100);
    // Half of 1164 is exactly 582, so a picture that fills the area to the last pixel counts as
    // fitting.
    EXPECT_EQ(fit.target, QRectF(211, 191, 300, 200));
    // Narrow enough but too tall: the height alone lowers it.
    EXPECT_EQ(displayFit({100, 1164}, {722, 582}).percent, 50);
}

TEST(FramedComposition, TintShiftsEachChannelClampedAndKeepsAlpha) {
    // This format stores colours unmultiplied by alpha, so the half transparent pixel can be
    // compared exactly.
    QImage pic(2, 1, QImage::Format_ARGB32);
    pic.setPixel(0, 0, qRgba(100, 50, 250, 128));
    pic.setPixel(1, 0, qRgba(10, 0, 0, 255));
    const QImage out = tintPicture(pic, 40, -40, 40);
    // 250 + 40 stops at 255, and in the second pixel 0 - 40 stops at 0. The alpha of 128 passes
    // through unchanged.
    EXPECT_EQ(out.pixel(0, 0), qRgba(140, 10, 255, 128));
    EXPECT_EQ(out.pixel(1, 0), qRgba(50, 0, 40, 255));

    QImage mask(2, 1, QImage::Format_RGB32);
    mask.setPixel(0, 0, qRgb(0, 0, 0));
    mask.setPixel(1, 0, qRgb(255, 255, 255));
    const QImage masked = applyFrameMask(solid(2, 1, Qt::red), mask);
    EXPECT_EQ(qAlpha(masked.pixel(0, 0)), 255); // black keeps the frame
    EXPECT_EQ(qAlpha(masked.pixel(1, 0)), 0);   // white shows through
}

TEST(QuickNavigator, PressScrollsToAQuarterFromTheTopLeft) {
    // In columns, 800 / 16 = 50 are visible and half of that is 25. A press at 100 goes back by
    // half of those 25 and lands on 87. A press at 199 is held at the limit 200 - 25 - 1 = 174.
    const QuickNavInput in{200, 100, 800, 600, 16};
    struct Case {
        QPoint press, result;
    };
    const Case cases[] = {
        {{100, 50}, {87, 40}}, {{199, 99}, {174, 80}}, {{100, 150}, {87, 80}}, {{0, 0}, {0, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(quickNavTarget(in, c.press.x(), c.press.y()), c.result)
            << c.press.x() << "," << c.press.y();
    // A press beyond the width gives no target at all, while the press at y = 150 above, beyond
    // the height of 100, is accepted and held at the last row, 80.
    EXPECT_FALSE(quickNavTarget(in, 201, 10));
    // A chart narrower than the visible half gives a negative column.
    EXPECT_EQ(quickNavTarget({10, 100, 800, 600, 16}, 0, 0)->x(), 10 - 25 - 1);
}

// ---- catalogue and walls on disk ----

class FramedFolders : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString at(const QString& rel) const { return tmp.filePath(rel); }
};

TEST_F(FramedFolders, CatalogueListsPieceAndWholeFramesByName) {
    savePicture(at("frames/b both/tl.png"), solid(8, 8, Qt::red));
    savePicture(at("frames/b both/whole.png"), solid(8, 8, Qt::blue));
    savePicture(at("frames/a plain/tl.png"), solid(8, 8, Qt::green));
    // This folder is not listed but still becomes the default folder below, so the default does
    // not depend on a frame being in the entries.
    savePicture(at("frames/Dark/top.png"), solid(8, 8, Qt::green)); // no tl.png: not listed
    QDir().mkpath(at("frames/empty"));
    QFile(at("frames/readme.txt")).open(QIODevice::WriteOnly);
    const FrameCatalogue cat = readFrameCatalogue(at("frames"));
    ASSERT_EQ(cat.entries.size(), 3);
    EXPECT_EQ(cat.entries[0].name, QStringLiteral("a plain"));
    EXPECT_EQ(cat.entries[1].name, QStringLiteral("b both"));
    // A folder with both tl.png and whole.png gives two entries, the piece frame first and the
    // whole frame after it. The thumbnail's colour tells which file each was made from.
    EXPECT_FALSE(cat.entries[1].whole);
    EXPECT_EQ(cat.entries[1].thumbnail.pixelColor(32, 32), QColor(Qt::red));
    EXPECT_TRUE(cat.entries[2].whole);
    EXPECT_EQ(cat.entries[2].thumbnail.pixelColor(32, 32), QColor(Qt::blue));
    EXPECT_EQ(cat.entries[2].thumbnail.size(), QSize(64, 64));
    EXPECT_EQ(QFileInfo(cat.defaultFolder).fileName(), QStringLiteral("Dark"));
}

TEST_F(FramedFolders, ALoneFrameIsListedAndGivesTheDefault) {
    savePicture(at("frames/dark/tl.png"), solid(8, 8, Qt::red));
    const FrameCatalogue cat = readFrameCatalogue(at("frames"));
    ASSERT_EQ(cat.entries.size(), 1);
    EXPECT_FALSE(cat.defaultFolder.isEmpty());
    // A missing frames folder reads as an empty catalogue, whereas readWalls tells a missing
    // folder apart by returning no list.
    EXPECT_TRUE(readFrameCatalogue(at("missing")).entries.isEmpty());
}

TEST_F(FramedFolders, WallsAreThePicturesWithCornerIcons) {
    // Green fills just the top left 96 x 96 of a larger white wall. An icon shrunk from the whole
    // picture would have a white last pixel, so the green at (47, 47) shows that it comes from the
    // corner.
    QImage wall = solid(300, 200, Qt::white);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            wall.setPixelColor(x, y, Qt::darkGreen);
    savePicture(at("walls/b.png"), wall);
    savePicture(at("walls/a.jpg"), solid(40, 40, Qt::gray));
    // The walls folder exists by now because savePicture made it; opening a file for writing would
    // not create it.
    QFile text(at("walls/notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    QDir().mkpath(at("walls/sub"));
    const auto walls = readWalls(at("walls"));
    ASSERT_TRUE(walls);
    ASSERT_EQ(walls->size(), 2);
    // The list is in name order, although b.png was written first. The text file and the subfolder
    // are left out.
    EXPECT_EQ((*walls)[0].name, QStringLiteral("a.jpg"));
    EXPECT_EQ((*walls)[1].name, QStringLiteral("b.png"));
    EXPECT_EQ((*walls)[1].icon.size(), QSize(48, 48));
    EXPECT_EQ((*walls)[1].icon.pixelColor(47, 47), QColor(Qt::darkGreen)); // only the corner
    EXPECT_FALSE(readWalls(at("none")));
}

// ---- the window ----

class FramedView : public ChooserFixture {
protected:
    void SetUp() override {
        ChooserFixture::SetUp();
        // Both folders point into the temporary directory before a test builds a view, because the
        // view loads its default frame from folder_frames while it is being set up.
        app->folder_frames = tmp.filePath(QStringLiteral("fixture-frames"));
        app->folder_support = tmp.filePath(QStringLiteral("fixture-support"));
        for (const char* piece : {"tl", "top", "tr", "left", "right", "bl", "bottom", "br"})
            savePicture(framePath("dark", piece), solid(6, 6, QColor(100, 60, 30)));
        savePicture(framePath("oval", "whole"), solid(20, 20, QColor(200, 180, 40)));
        // A black mask keeps every pixel of the frame, so "oval" is opaque throughout. It serves
        // as the one-picture frame next to "dark", which has all eight pieces.
        savePicture(framePath("oval", "whole_mask"), solid(20, 20, Qt::black));
    }
    QString framePath(const char* frame, const char* piece) const {
        return QDir(app->folder_frames)
            .filePath(QString::fromLatin1(frame) + u'/' + QString::fromLatin1(piece) +
                      QStringLiteral(".png"));
    }
    // Builds the window without its openers, with a chart picture of 300 x 200. Nothing is
    // composed by this helper, so tests that look at thisPic or export it call render() first.
    std::unique_ptr<frmFramedView> view() {
        auto v = std::make_unique<frmFramedView>();
        v->preview = solid(300, 200, QColor(10, 200, 10));
        v->parentwin = win;
        return v;
    }
};

TEST_F(FramedView, OpensWithThePreferencesAndTheDefaultFrame) {
    auto v = view();
    EXPECT_EQ(v->framewidth()->value(), 40);
    EXPECT_EQ(v->border1width()->value(), 20);
    EXPECT_EQ(v->border2width()->value(), 10);
    EXPECT_EQ(v->marginwidth()->value(), 10);
    EXPECT_TRUE(v->bShowWalls);
    EXPECT_FALSE(v->pieces[PieceTL].isNull());
    EXPECT_FALSE(v->cmdchoosewall()->isHidden());
    // The margin drawn is the session's, whatever the new slider shows.
    app->nmarginwidth = 20;
    v->selectedWall = solid(10, 10, Qt::gray);
    v->render();
    // The framed picture is 440 x 340, and 20 percent of 340 is 68 on each side, so 576 x 476 is
    // expected. The slider's own 10 percent would give 34.
    const int K = 70, cw = 300 + 2 * K, ch = 200 + 2 * K;
    EXPECT_EQ(v->thisPic.size(), QSize(cw + 2 * (ch * 20 / 100), ch + 2 * (ch * 20 / 100)));
}

TEST_F(FramedView, FrameMenuChoicesAndWallControls) {
    auto v = view();
    MenuPick pick;
    pick.install();
    pick.text = QStringLiteral("oval");
    v->cmdFrams_act();
    // "None" comes before the names from the catalogue, and the menu was recorded although an
    // entry was picked.
    EXPECT_EQ(pick.seen, (QStringList{"None", "dark", "oval"}));
    EXPECT_FALSE(v->wholeframe.isNull());
    // A one-picture frame switches the walls off and hides their controls. Choosing "None" below
    // has to bring them back.
    EXPECT_FALSE(v->bShowWalls);
    EXPECT_TRUE(v->cmdchoosewall()->isHidden());
    EXPECT_TRUE(v->marginwidth()->isHidden());

    pick.text = QStringLiteral("None");
    v->cmdFrams_act();
    EXPECT_TRUE(v->wholeframe.isNull()); // no longer drawn
    // Without a frame the pieces are 1 x 1 pictures and not null ones. A null piece would end the
    // drawing of the frame, as the composition test shows.
    EXPECT_EQ(v->pieces[PieceTL].size(), QSize(1, 1));
    EXPECT_FALSE(v->cmdchoosewall()->isHidden());
    v->render();
    EXPECT_EQ(v->thisPic.pixelColor(5, 5), QColor(Qt::white));

    pick.text.clear(); // dismissed: walls offered again, frame kept
    v->chooseFrame(2);
    v->cmdFrams_act();
    EXPECT_TRUE(v->bShowWalls);
}

TEST_F(FramedView, TintAddsUpUntilTheFrameIsLoadedAgain) {
    auto v = view();
    MenuPick pick;
    pick.install();
    QStringList tags;
    // Replaces the chooser installed above. It finds entries by their data instead of their text
    // and uses up one tag for each menu, so tags must hold at least one entry for each tint call.
    platform::setPopupChooser([&](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* a : menu.actions())
            if (a->data().toString() == tags.first()) {
                tags.removeFirst();
                return a;
            }
        return nullptr;
    });
    tags = {"R+", "R+", "R+", "R-"};
    for (int i = 0; i < 4; ++i)
        v->cmdtint_Action();
    // Each step moves red by 40 and the steps add up: 100 + 3 * 40 - 40 = 180. Green and blue stay
    // as they were, and all the pieces get the same tint.
    for (const QImage& p : v->pieces)
        EXPECT_EQ(p.pixelColor(2, 2), QColor(180, 60, 30));
    pick.install();
    pick.text = QStringLiteral("dark");
    v->cmdFrams_act();
    // Choosing the frame again reads its files from disk, which drops the tint collected so far.
    EXPECT_EQ(v->pieces[PieceTop].pixelColor(2, 2), QColor(100, 60, 30));
}

TEST_F(FramedView, WallMenuChoosesDismissesAndToleratesAMissingFolder) {
    auto v = view();
    MenuPick pick;
    pick.install();
    v->selectedWall = solid(4, 4, Qt::gray);
    v->cmdWalls_act(); // no walls folder: the wall stays
    EXPECT_FALSE(v->selectedWall.isNull());

    savePicture(QDir(app->folder_support).filePath(QStringLiteral("walls/Brick.png")),
                solid(120, 120, Qt::red));
    pick.text = QStringLiteral("Brick.png");
    v->cmdWalls_act();
    EXPECT_EQ(v->selectedWall.pixelColor(0, 0), QColor(Qt::red));
    // No entry is picked here, just as in the first call. With a walls folder present that takes
    // the wall away; without one the wall was kept.
    pick.text.clear();
    v->cmdWalls_act();
    EXPECT_TRUE(v->selectedWall.isNull());
}

TEST_F(FramedView, MatControlsChangeTheComposition) {
    auto v = view();
    v->cmdBorder2Oval_action();
    EXPECT_TRUE(v->cmdBorder2Oval()->IsPushed);
    dialogs.clear();
    // An empty optional is how the colour chooser reports a cancel.
    platform::setColourChooser([](const QColor&, const QString&) { return std::optional<QColor>(); });
    const QColor before = app->border2color;
    v->cmdBorder2Color1_Action(); // cancelled: kept
    EXPECT_EQ(app->border2color, before);
    platform::setColourChooser(
        [](const QColor&, const QString&) { return std::optional<QColor>(QColor(1, 2, 3)); });
    v->cmdBorder2Color1_Action();
    // Has to be reset by hand, as the chooser is shared beyond this test and nothing here clears
    // it at the end.
    platform::setColourChooser({});
    EXPECT_EQ(app->border2color, QColor(1, 2, 3));
    v->border2width()->setValue(30);
    EXPECT_EQ(app->nBorder2Width, 30);
    v->render();
    // The new inner width of 30 counts at once: 40 + 20 + 30 = 90. No wall margin is part of this
    // position. One pixel sample thus checks the oval, the picked colour and the new width
    // together.
    const int K = 40 + 20 + 30;
    EXPECT_EQ(v->thisPic.pixelColor(K + 1, K + 1), QColor(1, 2, 3)); // the oval covers the corner
}

TEST_F(FramedView, MenuOpenerGivesBackTheColourwayAtClosing) {
    // The second colourway is marked as used and made current, so the window has a choice to offer
    // and a value other than 0 to give back.
    win->colorway2used = true;
    win->CurrentColorway = 2;
    QPointer<frmFramedView> v = _mnuFramed_Action(*win);
    ASSERT_TRUE(v);
    // This opener draws the chart at 64 pixels per cell, against 20 per cell for the PDF opener.
    EXPECT_EQ(v->preview.size(), QSize(30 * 64, 20 * 64));
    EXPECT_EQ(v->origColorway, 2);
    EXPECT_FALSE(v->cmd_colorways()->isHidden());
    EXPECT_FALSE(v->cmd_export()->isHidden());
    MenuPick pick;
    pick.install();
    pick.text = QStringLiteral("Original");
    v->cmd_colorways_action();
    EXPECT_EQ(win->CurrentColorway, 0);
    v->close();
    // The window switches the chart itself to the chosen colourway, so closing has to put back the
    // one remembered in origColorway.
    EXPECT_EQ(win->CurrentColorway, 2);
}

TEST_F(FramedView, PdfOpenerOffersOnlyUseAndCancel) {
    win->CurrentColorway = 1;
    app->pdfSetts = std::make_unique<PDFSettings>();
    dialogs.act([&](QDialog& d) {
        auto& v = static_cast<frmFramedView&>(d);
        EXPECT_TRUE(v.cmd_export()->isHidden());
        EXPECT_TRUE(v.cmd_print()->isHidden());
        EXPECT_EQ(v.cmd_Copy()->caption(), QStringLiteral("Use"));
        EXPECT_EQ(v.preview.width(), 30 * 20);
        v.cmdClose_action();
        return int(QDialog::Rejected);
    });
    // The callback queued above runs while this call has its dialog open. A cancel must leave the
    // settings as they were: no picture and thumbstyle 0.
    EXPECT_FALSE(showFramedViewForPdf(*win, *app->pdfSetts));
    EXPECT_TRUE(app->pdfSetts->previewpicture.isNull());
    EXPECT_EQ(app->pdfSetts->thumbstyle, 0);
    EXPECT_EQ(win->CurrentColorway, 1);

    dialogs.act([&](QDialog& d) {
        auto& v = static_cast<frmFramedView&>(d);
        // The picture has to be composed before it is used, since cmd_Copy_action without one just
        // closes the window.
        v.render();
        v.cmd_Copy_action();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(showFramedViewForPdf(*win, *app->pdfSetts));
    EXPECT_FALSE(app->pdfSetts->previewpicture.isNull());
    EXPECT_EQ(app->pdfSetts->thumbstyle, 6);
    EXPECT_EQ(win->CurrentColorway, 1);
}

TEST_F(FramedView, ExportWritesThePictureOrSaysItFailed) {
    auto v = view();
    v->render();
    const QString path = tmp.filePath(QStringLiteral("out/Framed View.png"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    dialogs.clear();
    dialogs.answer(path);
    v->cmd_export_action();
    QImage written(path);
    EXPECT_EQ(written.size(), v->thisPic.size());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.shown.value(0).text, QStringLiteral("Save Framed View"));
    EXPECT_TRUE(dialogs.shown.value(0).initial.endsWith(QStringLiteral("Framed View.png")));

    dialogs.clear();
    // The folder does not exist, so opening the file fails with ENOENT, and the message carries
    // the system's own text for that error.
    dialogs.answer(tmp.filePath(QStringLiteral("no/such/folder/x.png")));
    v->cmd_export_action();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("File save error\n") + QString::fromLocal8Bit(std::strerror(ENOENT))});

    dialogs.clear(); // cancelled: nothing, no message
    v->cmd_export_action();
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(FramedView, PrintsOnePageToAPdfFile) {
    auto v = view();
    v->render();
    const QString pdf = tmp.filePath(QStringLiteral("framed.pdf"));
    dialogs.act([&](QDialog& d) {
        auto& p = static_cast<QPrintDialog&>(d);
        // Sending the dialog's own printer to a PDF file lets the real printing path run without a
        // device.
        p.printer()->setOutputFormat(QPrinter::PdfFormat);
        p.printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    v->cmd_print_Action();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // A printer that cannot start the job: a message, not silence.
    dialogs.act([&](QDialog& d) {
        auto& p = static_cast<QPrintDialog&>(d);
        p.printer()->setOutputFormat(QPrinter::PdfFormat);
        p.printer()->setOutputFileName(tmp.filePath(QStringLiteral("no/such/folder/x.pdf")));
        return int(QDialog::Accepted);
    });
    v->cmd_print_Action();
    EXPECT_EQ(dialogs.messages(), QStringList{"The framed view could not be printed."});
}

TEST_F(FramedView, CopyWithoutAPictureOnlyCloses) {
    auto v = view();
    app->pdfSetts = std::make_unique<PDFSettings>();
    // With this set, the copy would go to pdfSetts, so an empty previewpicture there shows that
    // nothing was handed over.
    v->bFromPDFExport = true;
    v->show();
    v->cmd_Copy_action(); // never composed
    EXPECT_FALSE(v->isVisible());
    EXPECT_TRUE(app->pdfSetts->previewpicture.isNull());
}

TEST_F(FramedView, NavigatorScrollsTheActiveChartWithOneRedraw) {
    frmQuickNav nav(QImage(200, 200, QImage::Format_RGB32));
    int redraws = 0;
    // Counts the redraws, so the checks below can tell a press that was handled from one that was
    // ignored. A press that leaves the scroll at 0 still counts as one.
    nav.redraw = [&](DesignWindow&) { ++redraws; };
    nav.NavPic1_MouseDown(0, 0);
    EXPECT_EQ(win->HScroll()->value(), 0);
    EXPECT_EQ(redraws, 1);
    nav.NavPic1_MouseDown(150, 150);
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(win->TopLeftX, win->HScroll()->value());
    EXPECT_EQ(nav.StaticText1()->text(),
              QStringLiteral("Click anywhere on this picture to move to that area."));
    EXPECT_EQ(nav.size(), QSize(241, 327));
    nav.NavPic1_MouseDown(300, 10); // off the picture
    EXPECT_EQ(redraws, 2);
    // With no active chart there is nothing to scroll, so even a press on the picture must do
    // nothing.
    app->iActiveDoc = -1;
    nav.NavPic1_MouseDown(10, 10);
    EXPECT_EQ(redraws, 2);
}

// Pictures of the framed view with the shipped frames and walls, and of the navigator, for looking
// at by hand:
//   test_windows --gtest_also_run_disabled_tests --gtest_filter='*FramedPictures*'
// They are written to the folder in KESTROVA_SCREENS (nothing is written without it).
TEST_F(FramedView, DISABLED_FramedPicturesScreenshot) {
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENS");
    if (folder.isEmpty()) GTEST_SKIP() << "KESTROVA_SCREENS not set";
    QDir().mkpath(folder);
    const QDir out(folder);
    // Replaces the fixture's folder before the view is opened, so the catalogue is read from the
    // shipped frames.
    app->folder_frames = testDataPath(QStringLiteral("../../resources/support/frames"));
    // The shipped walls, copied: nothing is written beside the resources.
    const QDir shipped(testDataPath(QStringLiteral("../../resources/support/walls")));
    QDir().mkpath(QDir(app->folder_support).filePath(QStringLiteral("walls")));
    for (const QString& name : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(name),
                    QDir(app->folder_support).filePath(QStringLiteral("walls/") + name));
    // Paints blocks of 5 x 4 cells that step through palette entries 1 to 3. Cell (7, 9) has 1 +
    // (1 + 2) % 3 = 1.
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 20; ++y)
            win->SetFull(x, y, 1 + (x / 5 + y / 4) % 3);
    QPointer<frmFramedView> v = _mnuFramed_Action(*win);
    ASSERT_TRUE(v);
    v->grab().save(out.filePath(QStringLiteral("framed-default.png")));
    MenuPick pick;
    pick.install();
    pick.text = QStringLiteral("light oak");
    v->cmdFrams_act();
    v->cmdBorder2Oval_action();
    pick.text = QStringLiteral("Red Brick.png");
    v->cmdWalls_act();
    platform::setPopupChooser([](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* a : menu.actions())
            if (a->data().toString() == QStringLiteral("B+")) return a;
        return nullptr;
    });
    v->cmdtint_Action();
    v->grab().save(out.filePath(QStringLiteral("framed-oak-oval-wall-tint.png")));
    dialogs.answer(out.filePath(QStringLiteral("Framed View.png")));
    v->cmd_export_action();
    dialogs.act([&](QDialog& d) {
        auto& p = static_cast<QPrintDialog&>(d);
        p.printer()->setOutputFormat(QPrinter::PdfFormat);
        p.printer()->setOutputFileName(out.filePath(QStringLiteral("framed-print.pdf")));
        return int(QDialog::Accepted);
    });
    v->cmd_print_Action();
    // The tint lambda above took the place of this chooser, so it has to be installed again before
    // picking by text.
    pick.install();
    pick.text = QStringLiteral("gilt oval");
    v->cmdFrams_act();
    v->grab().save(out.filePath(QStringLiteral("framed-gilt.png")));
    v->close();

    // The navigator picture is drawn first, as the window below is built from its Backdrop.
    win->DrawNavigator();
    frmQuickNav nav(win->NavPic()->Backdrop);
    nav.grab().save(out.filePath(QStringLiteral("navigator.png")));
}

// The preference "Backstitched lines visible in preview" decides whether the framed view shows
// the chart's backstitches.
TEST_F(FramedView, BackstitchesFollowTheirPreviewPreference) {
    // All cells get palette entry 2, red, which gives an even ground on which the added line is
    // the one difference between the pictures.
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 20; ++y)
            win->SetFull(x, y, 2);
    // Opens a fresh view for each picture, because the chart is drawn into preview at opening and
    // later changes would not show. The picture is copied out before close, after which the window
    // may be gone.
    auto framed = [&] {
        QPointer<frmFramedView> v = _mnuFramed_Action(*win);
        EXPECT_TRUE(v);
        const QImage picture = v ? v->preview : QImage();
        if (v) v->close();
        return picture;
    };
    const QImage plain = framed();
    BackStitch line;
    line.x1 = 2, line.y1 = 2, line.x2 = 20, line.y2 = 12, line.cul = 1, line.DaisyType = 0;
    line.CreateStringVersion();
    win->colBackStitches.insert(BackstitchLineKey(line), line);
    ASSERT_TRUE(app->bShowBSinPreview); // the default
    EXPECT_NE(framed(), plain);
    app->bShowBSinPreview = false;
    EXPECT_EQ(framed(), plain);
    // The preference affects the picture alone; the line itself stays in the chart.
    EXPECT_EQ(win->colBackStitches.size(), 1);
}
