/*
 * Clicks the automatic outline tool on a small block of stitches and checks the backstitch lines
 * it adds around it. The fixture draws the block in colour 1 on the chart window it inherits, and
 * the test then compares the chart's XML before the clicks and after one undo.
 */
#include "ChartWindows.h"
#include "chart/BackStitch.h"
#include "chart/ChartXml.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"

#include <QTest>

namespace {

class AutoOutlineToolTest : public ChartWindowTest {
protected:
    void SetUp() override {
        ChartWindowTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the code below could use a window that was never opened.
        if (HasFatalFailure()) return;
        // A 3 x 2 block of colour 1 at columns 4-6, rows 2-3.
        for (int x = 4; x <= 6; ++x)
            for (int y = 2; y <= 3; ++y)
                win->Add_Stitch(x, y, Chart::kFull, 1);
        win->undoHistory().waitForSnapshots();
    }
};

TEST_F(AutoOutlineToolTest, AClickOutlinesTheAreaInTheCurrentColourAndUndoTakesItBack) {
    win->SetDrawMode(DrawMode::AutoOutline);
    win->currcolor = 2;
    const QByteArray before = writeChartXml(*win, {});

    // An erasing press and a press on an empty cell outline nothing.
    QTest::mouseClick(canvas, Qt::RightButton, {}, cell(5, 2));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, cell(20, 20));
    EXPECT_TRUE(win->colBackStitches.isEmpty());

    QTest::mouseClick(canvas, Qt::LeftButton, {}, cell(5, 2));
    // One line per cell edge on the rim: 3 above, 3 below, 2 left and 2 right.
    EXPECT_EQ(win->colBackStitches.size(), 10);
    for (const auto& [key, line] : std::as_const(win->colBackStitches))
        EXPECT_EQ(line.cul, 2);
    EXPECT_TRUE(win->colBackStitches.contains(BackstitchLineKey(4, 2, 5, 2)));
    EXPECT_TRUE(win->colBackStitches.contains(BackstitchLineKey(7, 3, 7, 4)));
    EXPECT_EQ(win->cul1(5, 2), 1);
    EXPECT_EQ(win->iDrawMode, DrawMode::AutoOutline); // the tool stays

    win->undoHistory().waitForSnapshots();
    win->_EditUndo_Action();
    EXPECT_EQ(writeChartXml(*win, {}), before);
}

} // namespace
