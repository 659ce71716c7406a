/*
 * Checks what is worked out from a chart window about its thread colours: the usage counts and
 * lengths behind a key row, the key image put on the clipboard, and the key added as a picture
 * layer. The fixture opens a chart for every test and keeps its window in win. A test sets palette
 * entries and cells directly, so it calls Redraw before it relies on counts or runs a command.
 * Commands are looked up by name in the registry, and their results are read from the clipboard or
 * the layer rows.
 */
#include "design/KeyCommands.h"
#include "AppFixture.h"
#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "chart/LayerXml.h"
#include "chart/Layers.h"
#include "design/DesignWindow.h"
#include "design/PaletteCommands.h"
#include "design/ShellCanvases.h"
#include "render/ColourKey.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRectF>
#include <QWidget>

namespace {

class KeyCommands : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->Event_Open();
        registerAllCommands(registry);
        // A negative slot means that no chart was created; a fatal failure in SetUp makes
        // GoogleTest skip the test body, so tests can use win unchecked.
        const int slot = app->CreateNewDoc(20, 20, 14.0, false, false, false, false, false);
        ASSERT_GE(slot, 0);
        win = app->charts[slot];
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    void run(const char* name) {
        const CommandRegistry::WindowCommand* command = registry.windowCommand(QString::fromLatin1(name));
        // ASSERT returns from this helper only, so a test goes on after an unknown command name,
        // though it is marked as failed.
        ASSERT_NE(command, nullptr) << name;
        (*command)(*win);
    }
    CommandRegistry registry;
    // Points into app->charts and isn't owned here; a test that closes the charts must set it
    // again before using it.
    DesignWindow* win = nullptr;
};

} // namespace

// 100 stitches, 3 knots and a 2-cell backstitch of one colour at 14 count.
TEST_F(KeyCommands, UsageReachesThePaletteListAndTheKeyRow) {
    win->palTotalcols = std::max(win->palTotalcols, 2);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            win->SetFull(x, y, 2);
    // The knots sit at (12.5, 0.5), (12.5, 1.5) and (12.5, 2.5), clear of the 10 x 10 block, so
    // they add to its count without sharing a cell.
    for (int i = 0; i < 3; ++i) {
        Knot knot;
        knot.Cul = 2;
        knot.x1 = 12.5;
        knot.y1 = i + 0.5;
        win->colKnots.insert(KnotDictKey(knot), knot);
    }
    BackStitch line;
    line.cul = 2;
    line.x1 = 0, line.y1 = 12, line.x2 = 2, line.y2 = 12;
    line.CreateStringVersion();
    win->colBackStitches.insert(BackstitchLineKey(line), line);
    win->Redraw(false, true);
    // 100 cells and 3 knots make 103; the backstitch is counted apart, in PalUsedBacks.
    EXPECT_EQ(win->palUsed[2], 103); // cells and knots
    EXPECT_EQ(win->PalUsedBacks[2], 1);

    win->Get_usage(0, 0, win->ChartWidth, win->ChartHeight, false);
    EXPECT_EQ(win->Count_Stitches[2], 100);
    EXPECT_EQ(win->Count_Knots[2], 3);
    // 70.8 for the stitches, 2.124 for the knots and about 0.186 for the backstitch come to about
    // 73.11 inches, so the key row reads "73.11 in.".
    const double inches = 100 * 0.708 + 3 * 0.708 + 2.6 / 14;
    const double rowInches = win->Count_Stitches[2] * win->dfStitchLength +
                             win->Count_Knots[2] * win->dfKnotLength + win->Count_BackstitchInches[2];
    EXPECT_NEAR(rowInches, inches, 1e-9);
    KeyPageSettings s;
    s.ImperialAsYards = false;
    EXPECT_EQ(keyLengthText(rowInches, 2, s), QString::number(inches, 'f', 2) + QStringLiteral(" in."));

    // The histogram's estimates use the same count.
    fillThreadEstimates(*win);
    const bool metric = app->bMetric;
    // The expectation follows the settings in force: 73.11 inches gives "2.03 yd." or "185.70 cm",
    // and optMultiply doubles the length before it is converted.
    const double shown = app->optMultiply ? inches * 2 : inches;
    EXPECT_EQ(win->pdf_Estimates[2],
              QString::number(metric ? shown * 2.54 : shown / 36, 'f', 2) + (metric ? " cm" : " yd."));
}

TEST_F(KeyCommands, MiniKeyGoesToTheClipboard) {
    // Emptied first, so that an image found later can only come from the command.
    QGuiApplication::clipboard()->clear();
    // With no palette entries there is nothing to list, and the command must leave the clipboard
    // without an image.
    win->palTotalcols = 0;
    run("mnuMiniLayer");
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
    win->palTotalcols = 3;
    // A key lists every palette entry; these are stitched as well.
    for (int i = 1; i <= 3; ++i) win->SetFull(i, 0, i);
    win->Redraw(false, true);
    run("mnuMiniLayer");
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
}

namespace {

// The cells a picture layer's frame covers, from its stored centre and size, as the layer frame
// is drawn: half the size either side of the centre, half a cell more to the right and below.
QRectF layerCellsOf(const LayerRow& row) {
    // Kept in a local because p refers into the parsed document. A centre of 10 and a width of 4
    // give a rectangle from 8 to 12.5.
    const auto parsed = LayerXml::parse(row.data);
    const LayerXml::Properties& p = parsed->props;
    return QRectF(p.left - p.chartwidth / 2.0, p.top - p.chartheight / 2.0, p.chartwidth + 0.5,
                  p.chartheight + 0.5);
}

} // namespace

TEST_F(KeyCommands, TheKeyLandsInsideThePartOfTheChartInView) {
    struct Case {
        int width, height, colours, topLeftX, topLeftY;
    };
    for (const Case& c : {Case{20, 20, 5, 0, 0}, Case{200, 200, 12, 0, 0}, Case{200, 200, 3, 120, 150},
                          Case{60, 15, 30, 0, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << c.width << " x " << c.height << " at " << c.topLeftX << ", " << c.topLeftY);
        // This closes the fixture's chart as well, so win is stale until it is set from the new
        // slot below.
        closeAllCharts();
        const int slot = app->CreateNewDoc(c.width, c.height, 14.0, false, false, false, false, false);
        ASSERT_GE(slot, 0);
        win = app->charts[slot];
        win->palTotalcols = c.colours;
        // There are fewer colours than columns in all four cases, so the stitched cells all fall
        // in row 0.
        for (int i = 1; i <= c.colours; ++i) {
            win->palNumber[size_t(i)] = QString::number(300 + i);
            // A key lists every palette entry; these are stitched as well.
            win->SetFull((i - 1) % c.width, (i - 1) / c.width, i);
        }
        win->Redraw(false, true);
        win->resize(900, 700);
        win->show();
        // The resize and show must take effect before the canvas is measured, and the scroll
        // position is set afterwards so that they can't change it.
        QCoreApplication::processEvents();
        win->TopLeftX = c.topLeftX;
        win->TopLeftY = c.topLeftY;
        const size_t layersBefore = win->layerRows.size();
        run("mnuMiniLayer");
        ASSERT_EQ(win->layerRows.size(), layersBefore + 1);
        // The new layer is expected at the front of the rows, not at the end.
        const QRectF key = layerCellsOf(win->layerRows[0]);
        const QWidget* canvas = win->maingrid();
        // The view in cells: the scroll position, then canvas pixels divided by pixels per cell,
        // so 800 pixels at 10 a cell would be 80 cells.
        const QRectF inView(c.topLeftX, c.topLeftY, canvas->width() / double(win->SquareSize),
                            canvas->height() / double(win->squaresizey));
        const QRectF chart(0, 0, c.width, c.height);
        EXPECT_TRUE(chart.contains(key))
            << key.x() << "," << key.y() << " " << key.width() << " x " << key.height();
        EXPECT_TRUE(inView.contains(key)) << inView.width() << " x " << inView.height() << " in view";
        // The frame's extra half cell means that a layer of no width would still measure 0.5, so
        // this bound rules out an empty key.
        EXPECT_GE(key.width(), 1.0);
        // No selection is left behind.
        EXPECT_EQ(win->selectedxx, 0);
    }
}
