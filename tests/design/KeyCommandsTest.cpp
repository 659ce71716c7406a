#include "design/KeyCommands.h"
#include "AppFixture.h"
#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "design/DesignWindow.h"
#include "design/PaletteCommands.h"
#include "render/ColourKey.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

class KeyCommands : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->Event_Open();
        registerAllCommands(registry);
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
        ASSERT_NE(command, nullptr) << name;
        (*command)(*win);
    }
    CommandRegistry registry;
    DesignWindow* win = nullptr;
};

} // namespace

// 100 stitches, 3 knots and a 2-cell backstitch of one colour at 14 count.
TEST_F(KeyCommands, UsageReachesThePaletteListAndTheKeyRow) {
    win->palTotalcols = std::max(win->palTotalcols, 2);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            win->SetFull(x, y, 2);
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
    EXPECT_EQ(win->palUsed[2], 103); // cells and knots
    EXPECT_EQ(win->PalUsedBacks[2], 1);

    win->Get_usage(0, 0, win->ChartWidth, win->ChartHeight, false);
    EXPECT_EQ(win->Count_Stitches[2], 100);
    EXPECT_EQ(win->Count_Knots[2], 3);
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
    const double shown = app->optMultiply ? inches * 2 : inches;
    EXPECT_EQ(win->pdf_Estimates[2],
              QString::number(metric ? shown * 2.54 : shown / 36, 'f', 2) + (metric ? " cm" : " yd."));
}

TEST_F(KeyCommands, MiniKeyGoesToTheClipboard) {
    QGuiApplication::clipboard()->clear();
    win->palTotalcols = 0;
    run("mnuMiniLayer");
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
    win->palTotalcols = 3;
    run("mnuMiniLayer");
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
}
