#include "chart/UndoHistory.h"
#include "AppFixture.h"
#include "UndoTestChart.h"
#include "chart/UndoSnapshot.h"

#include <QDir>
#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

namespace {

class UndoHistoryTest : public AppFixture {
protected:
    QString log() const { return readText(QDir(documents()).filePath(QStringLiteral("stitchdebug.txt"))); }

    Chart chart;
    UndoHistory history{chart};
};

TEST_F(UndoHistoryTest, ListBoundAndAvailability) {
    history.CopyToStore();
    EXPECT_EQ(history.clipboardCount(), 1);
    EXPECT_FALSE(history.canUndo());
    history.CopyToStore();
    EXPECT_EQ(history.clipboardCount(), 2);
    EXPECT_TRUE(history.canUndo());
    // Bound 20: the list settles at 22.
    for (int i = 0; i < 23; ++i)
        history.CopyToStore();
    EXPECT_EQ(history.clipboardCount(), 22);
    // A capture into the redo slot still trims.
    history.PushACopy(true);
    EXPECT_EQ(history.clipboardCount(), 21);
    EXPECT_TRUE(history.canRedo());
    EXPECT_TRUE(history.bOkToUndo());
    EXPECT_NE(history.clipboardsRedo(), nullptr);

    struct Case {
        int held;
        int bound;
        int after;
    };
    // A lowered bound trims one per capture; from empty, bound 0 settles at 2 and -1 or less at 1.
    for (const Case& k : {Case{30, 10, 30}, Case{0, 0, 2}, Case{0, -1, 1}, Case{0, -2, 1}}) {
        Chart other;
        UndoHistory h(other);
        h.settings.maxclipboards = 100;
        for (int i = 0; i < k.held; ++i)
            h.CopyToStore();
        h.settings.maxclipboards = k.bound;
        for (int i = 0; i < 5; ++i)
            h.CopyToStore();
        EXPECT_EQ(h.clipboardCount(), k.after) << k.held << " " << k.bound;
        EXPECT_EQ(h.canUndo(), k.after > 1);
    }
}

TEST_F(UndoHistoryTest, UndoGivesBackTheChartBeforeEachEdit) {
    fillRichChart(chart);
    bool showMarkup = true;
    history.settings.bShowMarkup = &showMarkup;
    QSignalSpy restored(&history, &UndoHistory::chartRestored);
    history.CopyToStore(); // base entry
    const Chart opened = chart;

    // Each edit right after its request; none of it may reach the snapshot.
    std::vector<Chart> before;
    for (int edit = 0; edit < 4; ++edit) {
        history.CopyToStore();
        before.push_back(chart);
        chart.SetCul1(edit, 0, 200 + edit);
        addKnot(chart, 1, edit, 1, 1);
        addLine(chart, edit, 0, edit, 5, 2, 0, edit);
        chart.mCommentBoxes.append(CommentBox{1, 1, edit, 0, QStringLiteral("x")});
        chart.ChartTitle = QStringLiteral("edit %1").arg(edit);
    }
    EXPECT_EQ(history.clipboardCount(), 5);
    for (int edit = 3; edit >= 0; --edit) {
        SCOPED_TRACE(edit);
        showMarkup = false;
        history.undoCommand();
        expectSameChart(chart, before[std::size_t(edit)]);
        EXPECT_TRUE(showMarkup);
    }
    expectSameChart(chart, opened);
    EXPECT_EQ(history.clipboardCount(), 1);
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(restored.count(), 4);
    EXPECT_TRUE(restored.last().at(0).toBool());

    // One snapshot left: the command refuses and changes nothing.
    history.undoCommand();
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Unable to undo at this time")));
    EXPECT_EQ(history.clipboardCount(), 1);
    EXPECT_EQ(restored.count(), 4);
}

// Every snapshot, the first one of a chart as it is opened too, gives a thread of no strands the
// usual two, in the chart and in the snapshot; an undo gives back the raised counts.
TEST_F(UndoHistoryTest, SnapshotGivesStrandlessThreadsTwo) {
    chart.palTotalcols = 3;
    chart.palStrands[1] = 0;
    chart.palStrands[2] = -3;
    chart.palStrands[3] = 3;
    history.CopyToStore(); // as the chart is opened
    EXPECT_EQ(chart.palStrands[1], 2);
    EXPECT_EQ(chart.palStrands[2], 2);
    EXPECT_EQ(chart.palStrands[3], 3);
    chart.palStrands[2] = 0;
    history.CopyToStore(); // before an edit
    EXPECT_EQ(chart.palStrands[2], 2);
    chart.palStrands[1] = 4;
    history.undoCommand();
    EXPECT_EQ(chart.palStrands[1], 2);
    EXPECT_EQ(chart.palStrands[2], 2);
}

// Undo keeps the chart it leaves for Redo; Redo is a step of its own that Undo takes back; the
// next edit's snapshot ends the redo, also with undo switched off.
TEST_F(UndoHistoryTest, RedoGivesBackWhatUndoTookUntilTheNextEdit) {
    fillRichChart(chart);
    history.CopyToStore(); // base
    const Chart opened = chart;
    std::vector<Chart> edited;
    for (int edit = 0; edit < 2; ++edit) {
        history.CopyToStore();
        chart.SetCul1(edit, 4, 200 + edit);
        addKnot(chart, 1, edit, 2, 1);
        chart.ChartTitle = QStringLiteral("edit %1").arg(edit);
        edited.push_back(chart);
    }
    EXPECT_FALSE(history.canRedo());

    history.undoCommand();
    expectSameChart(chart, edited[0]);
    EXPECT_TRUE(history.canRedo());
    history.redoCommand();
    expectSameChart(chart, edited[1]);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.clipboardCount(), 3); // Redo's own snapshot is the step Undo takes back
    history.undoCommand();
    expectSameChart(chart, edited[0]);

    // Two steps back and one forward: the next Redo is the last step undone, the other waits.
    history.undoCommand();
    expectSameChart(chart, opened);
    EXPECT_FALSE(history.canUndo());
    history.redoCommand();
    expectSameChart(chart, edited[0]);
    EXPECT_TRUE(history.canRedo());
    history.undoCommand();
    EXPECT_TRUE(history.canRedo());

    // The next edit ends it, whether or not its snapshot is kept.
    for (const bool undoOn : {true, false}) {
        SCOPED_TRACE(undoOn);
        history.settings.mAllowUndo = true;
        history.CopyToStore();
        chart.SetCul1(9, 9, 3);
        history.undoCommand();
        ASSERT_TRUE(history.canRedo());
        QSignalSpy changed(&history, &UndoHistory::undoStateChanged);
        history.settings.mAllowUndo = undoOn;
        history.CopyToStore();
        EXPECT_FALSE(history.canRedo());
        EXPECT_GE(changed.count(), 1);
    }
    history.settings.mAllowUndo = true;
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// Redo walks back every step Undo took, as deep as Undo goes, and Undo then walks forward again.
TEST_F(UndoHistoryTest, RedoWalksBackEveryUndoneStep) {
    fillRichChart(chart);
    history.CopyToStore(); // base
    std::vector<Chart> states{chart};
    for (int edit = 0; edit < 5; ++edit) {
        history.CopyToStore();
        chart.SetCul1(edit, 7, 100 + edit);
        addLine(chart, edit, 0, edit, 3, 1, 0, edit);
        chart.mComments = QStringLiteral("edit %1").arg(edit);
        states.push_back(chart);
    }
    for (const int depth : {3, 5}) {
        SCOPED_TRACE(depth);
        for (int i = 1; i <= depth; ++i)
            history.undoCommand();
        expectSameChart(chart, states[std::size_t(5 - depth)]);
        EXPECT_EQ(history.redoCount(), depth);
        for (int i = 1; i <= depth; ++i) {
            history.redoCommand();
            expectSameChart(chart, states[std::size_t(5 - depth + i)]);
        }
        EXPECT_FALSE(history.canRedo());
        EXPECT_EQ(history.clipboardCount(), 6);
    }
    // Forward again, then back: Undo takes the redone steps back one by one.
    history.undoCommand();
    history.undoCommand();
    expectSameChart(chart, states[3]);
    history.redoCommand();
    expectSameChart(chart, states[4]);

    // An edit in the middle ends every step ahead.
    history.CopyToStore();
    chart.SetCul1(50, 50, 9);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.redoCount(), 0);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// A step that changed nothing leaves the list, the redo steps and the changed mark as they were;
// one that changed anything the snapshot holds is an edit and ends the redo steps.
TEST_F(UndoHistoryTest, StepThatChangesNothingLeavesUndoAndRedo) {
    fillRichChart(chart);
    history.CopyToStore(); // base
    for (int edit = 0; edit < 2; ++edit) {
        history.CopyToStore();
        chart.SetCul1(edit, 2, 5);
    }
    history.undoCommand();
    history.undoCommand();
    ASSERT_EQ(history.redoCount(), 2);
    const int listed = history.clipboardCount();

    struct Case {
        const char* name;
        std::function<void(Chart&)> act;
        bool changes;
    };
    const Case cases[] = {
        {"nothing", [](Chart&) {}, false},
        {"drawing colour only", [](Chart& c) { c.currcolor = 3; }, false},
        {"a cell set to what it holds", [](Chart& c) { c.SetCul1(60, 60, c.cul1(60, 60)); }, false},
        {"a cell", [](Chart& c) { c.SetCul1(60, 60, 4); }, true},
        {"a mark plane cell", [](Chart& c) { c.SetMarkup(61, 60, 1); }, true},
        {"a line", [](Chart& c) { addLine(c, 1, 1, 2, 2, 1, 0, 0); }, true},
        {"a knot's colour", [](Chart& c) { (*c.colKnots.begin()).second.Cul += 1; }, true},
        {"a comment box", [](Chart& c) { c.mCommentBoxes.append(CommentBox{1, 1, 2, 0, QStringLiteral("y")}); }, true},
        {"the title", [](Chart& c) { c.ChartTitle += QStringLiteral("!"); }, true},
        {"a palette name", [](Chart& c) { c.palName[1] += QStringLiteral("!"); }, true},
        {"a layer row", [](Chart& c) { c.layerRows.front().visible = !c.layerRows.front().visible; }, true},
        {"a layer picture", [](Chart& c) { c.BundledPics.append(testIcon(0xff00ff00)); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chart other = chart;
        UndoHistory h(other);
        h.CopyToStore();
        h.CopyToStore();
        other.SetCul1(0, 0, 3);
        h.undoCommand();
        ASSERT_TRUE(h.canRedo());
        const int before = h.clipboardCount();
        other.bchangedsincesave(false);
        h.beginStep();
        other.bchangedsincesave(true); // as a press marks the chart
        EXPECT_EQ(h.clipboardCount(), before + 1);
        EXPECT_TRUE(h.canRedo()); // nothing is decided before the step ends
        k.act(other);
        EXPECT_EQ(h.endStep(), k.changes);
        EXPECT_EQ(h.canRedo(), !k.changes);
        EXPECT_EQ(h.clipboardCount(), k.changes ? before + 1 : before);
        EXPECT_EQ(other.bchangedsincesave(), k.changes);
    }

    // The redo steps of the first chart are still there after a step of nothing, and Redo works.
    history.beginStep();
    EXPECT_FALSE(history.endStep());
    EXPECT_EQ(history.clipboardCount(), listed);
    EXPECT_FALSE(history.endStep()); // no step open
    history.redoCommand();
    history.redoCommand();
    EXPECT_EQ(chart.cul1(1, 2), 5);

    // With undo off a step keeps no snapshot but still tells an edit from nothing.
    history.settings.mAllowUndo = false;
    const int held = history.clipboardCount();
    history.beginStep();
    EXPECT_EQ(history.clipboardCount(), held);
    chart.SetCul1(70, 70, 2);
    EXPECT_TRUE(history.endStep());
    history.settings.mAllowUndo = true;
}

TEST_F(UndoHistoryTest, UndoKeepsNoRedoWhenRedoIsOffOrTheRestoreFails) {
    history.settings.bAllowRedo = false;
    history.CopyToStore();
    history.CopyToStore();
    history.undoCommand();
    EXPECT_FALSE(history.canRedo());

    history.settings.bAllowRedo = true;
    fillRichChart(chart);
    history.CopyToStore();
    history.CopyToStore();
    const_cast<undoClass*>(history.clipboard(2))->C1.chop(3);
    const Chart before = chart;
    history.undoCommand();
    expectSameChart(chart, before);
    EXPECT_FALSE(history.canRedo());
}

TEST_F(UndoHistoryTest, RestoreWithoutSnapshotRecovers) {
    fillRichChart(chart);
    const Chart before = chart;
    QSignalSpy restored(&history, &UndoHistory::chartRestored);
    history.PullACopy(false);
    history.PullACopy(true);
    expectSameChart(chart, before);
    EXPECT_EQ(restored.count(), 2);
    EXPECT_FALSE(restored.last().at(0).toBool());
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(log().count(QStringLiteral("Error in undo..recovering")), 2);

    // The Redo command takes its snapshot but has no redo snapshot to restore.
    history.redoCommand();
    EXPECT_EQ(history.clipboardCount(), 1);
    EXPECT_FALSE(history.canRedo());
    expectSameChart(chart, before); // a snapshot leaves the chart's own strand counts alone
}

TEST_F(UndoHistoryTest, UndoSwitchedOffDoesNothing) {
    history.CopyToStore();
    history.CopyToStore();
    history.settings.mAllowUndo = false;
    chart.palStrands[1] = 0;
    chart.layerRows.resize(3);
    history.CopyToStore();
    history.PushACopy(true);
    EXPECT_EQ(chart.layerinfo.size(), 3); // the rows are still recorded
    EXPECT_EQ(chart.palStrands[1], 0);
    chart.ChartTitle = QStringLiteral("kept");
    history.undoCommand(); // undo is available, and the restore does nothing
    EXPECT_EQ(chart.ChartTitle, QStringLiteral("kept"));
    EXPECT_EQ(history.clipboardCount(), 2);
    EXPECT_FALSE(history.canRedo());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(UndoHistoryTest, RecordsLayerRows) {
    fillRichChart(chart);
    LayerRow third;
    third.data = QStringLiteral("<Layer/>");
    third.id = QStringLiteral("19");
    chart.layerRows.push_back(third);
    history.CopyToStore();
    ASSERT_EQ(chart.layerinfo.size(), 3);
    EXPECT_EQ(chart.layerinfo[0].vis, QStringLiteral("true"));
    EXPECT_FALSE(chart.layerinfo[0].pic.isEmpty());
    EXPECT_EQ(chart.layerinfo[1].vis, QStringLiteral("false"));
    EXPECT_TRUE(chart.layerinfo[1].pic.isEmpty());
    EXPECT_EQ(chart.layerinfo[1].imagetype, QStringLiteral("IMAGE"));
    EXPECT_EQ(chart.layerinfo[1].transparencycolor, QStringLiteral("&h00FF00FF"));
    EXPECT_EQ(chart.layerinfo[0].locked, QStringLiteral("True"));
    EXPECT_EQ(chart.layerinfo[2].uid, QStringLiteral("19"));
    chart.layerRows.erase(chart.layerRows.begin() + 1);
    history.CopyToStore();
    EXPECT_EQ(chart.layerinfo.size(), 2);
}

TEST_F(UndoHistoryTest, StoreAndRestoreRebuildsKeys) {
    fillRichChart(chart);
    history.CopyToStore(); // base
    history.CopyToStore(); // before the edit
    const Chart unedited = chart;
    // An edit that moves marks and lines in place, as inserting a row does.
    for (auto [key, knot] : chart.colKnots)
        knot.y1 += 1;
    for (auto [key, line] : chart.colBackStitches) {
        line.y1 += 1;
        line.y2 += 1;
    }
    history.CopyToStore();
    history.PullACopy(false);
    EXPECT_EQ(history.clipboardCount(), 2);
    EXPECT_NE(chart.colKnots.find(QStringLiteral("Knot3_5")), nullptr);
    EXPECT_NE(chart.colKnots.find(QStringLiteral("K30_2_3")), nullptr);
    EXPECT_NE(chart.colBackStitches.find(QStringLiteral("BS1.0|3.0|3.0|5.0")), nullptr);
    EXPECT_EQ(chart.colKnots.size(), unedited.colKnots.size());
    history.Undo();
    expectSameChart(chart, unedited);
}

TEST_F(UndoHistoryTest, SnapshotsFollowTheirOwnForm) {
    fillRichChart(chart);
    history.CopyToStore();
    history.settings.busecompressionforundo = false;
    history.CopyToStore();
    EXPECT_EQ(history.clipboard(0)->forms[0], PlaneForm::PackBits);
    EXPECT_EQ(history.clipboard(1)->forms[0], PlaneForm::Plain);
    const Chart expected = chart;
    scrambleChart(chart);
    history.settings.busecompressionforundo = true;
    history.PullACopy(false); // plain, read as plain
    expectSameChart(chart, expected);
    scrambleChart(chart);
    history.settings.busecompressionforundo = false;
    history.PullACopy(false); // compressed, read as compressed
    expectSameChart(chart, expected);
    EXPECT_EQ(history.clipboardCount(), 0);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(UndoHistoryTest, DamagedSnapshotIsKeptAndReported) {
    fillRichChart(chart);
    history.CopyToStore();
    history.CopyToStore();
    const_cast<undoClass*>(history.clipboard(1))->C1.chop(3);
    const Chart before = chart;
    history.undoCommand();
    expectSameChart(chart, before);
    EXPECT_EQ(history.clipboardCount(), 2);
    EXPECT_TRUE(history.canUndo());
    EXPECT_TRUE(
        dialogs.wasShown(QStringLiteral("Error decompressing undo. The chart has been left as it was.")));
    EXPECT_TRUE(log().contains(QStringLiteral("Error in undo..recovering")));
    EXPECT_TRUE(
        log().contains(QStringLiteral("Exception in PullACopy the colour plane cannot be decompressed")));
}

TEST_F(UndoHistoryTest, FailedSnapshotIsLoggedAndTheNextOneWorks) {
    history.CopyToStore();
    history.CopyToStore();
    chart.palTotalcols = Chart::kPaletteSlots - 1; // no room for the spare entry
    QSignalSpy changed(&history, &UndoHistory::undoStateChanged);
    history.CopyToStore();
    EXPECT_EQ(history.clipboardCount(), 2);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(
        log().contains(QStringLiteral("Exception in error in push the palette has no room for index 258")));
    chart.palTotalcols = 2;
    history.CopyToStore();
    EXPECT_EQ(history.clipboardCount(), 3);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_NE(history.clipboard(2), nullptr);
}

TEST_F(UndoHistoryTest, WindowsKeepTheirOwnLists) {
    Chart second;
    UndoHistory other(second);
    for (int i = 0; i < 3; ++i) {
        history.CopyToStore();
        chart.SetCul1(i, i, 1);
        other.CopyToStore();
        second.SetCul1(i, i, 2);
    }
    EXPECT_EQ(history.clipboardCount(), 3);
    EXPECT_EQ(other.clipboardCount(), 3);
    history.Undo();
    other.Undo();
    EXPECT_EQ(chart.cul1(2, 2), 0);
    EXPECT_EQ(chart.cul1(1, 1), 1);
    EXPECT_EQ(second.cul1(2, 2), 0);
    EXPECT_EQ(second.cul1(1, 1), 2);
}

} // namespace
