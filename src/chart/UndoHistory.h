#pragma once
// The undo state of one chart window: the bounded undo list, the redo steps and whether undo is
// available, with the operations that take and put back snapshots. The window owns one and calls
// it; the Edit menu's Undo and Redo items follow canUndo() / canRedo() through undoStateChanged().
//
// A snapshot copies the chart at once, on the calling thread, and is stored as the newest entry
// before the call returns; the document and plane compression are then built on a worker thread.
// Anything that reads a snapshot waits for its build first, so callers see finished snapshots.
#include <QObject>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class Chart;
class undoClass;

class UndoHistory : public QObject {
    Q_OBJECT
public:
    struct Settings {
        bool mAllowUndo = true;             // off: no snapshot is taken and none is restored
        int maxclipboards = 20;             // the list grows to this bound + 2 snapshots
        bool busecompressionforundo = true; // PackBits the cell planes of new snapshots
        bool bAllowRedo = true;             // the Undo command keeps a redo step first
        // The program's markup display flag: recorded in each snapshot and set by each restore.
        // Without one, snapshots record it off and restores leave nothing to set.
        bool* bShowMarkup = nullptr;
    };

    explicit UndoHistory(Chart& chart, QObject* parent = nullptr);
    ~UndoHistory() override;

    Settings settings;

    // Records the layers-panel rows into chart.layerinfo, then takes one snapshot. Every snapshot,
    // also the first of a chart just made or opened, gives a thread of fewer than one strand two.
    void CopyToStore();
    // The first snapshot of a chart read into a window made for it: the blank chart's snapshot
    // is no step of the user's, so the list starts again with the chart as read.
    void startWithChart();
    // Takes the snapshot CopyToStore asks for.
    void Thread1_Run();
    // One snapshot of the chart: appended to the undo list (toRedo false) or made the next redo
    // step. Trims the oldest entry first when the list is past its bound. Raises nothing. A
    // snapshot for the list comes before an edit, so it ends every redo step, also with undo
    // switched off.
    void PushACopy(bool toRedo);
    // Restores the newest snapshot (taking it out of the list) or the next redo step. All or
    // nothing: a snapshot that cannot be restored is kept and the chart is left as it was.
    void PullACopy(bool fromRedo);
    // PullACopy(false); failures are logged.
    void Undo();
    // Before an undo: the chart as it stands, layer rows recorded, becomes the next redo step.
    void create_redofile();

    // The Undo command ("EditUndo" and the toolbar's undo button). The state it leaves becomes the
    // next redo step; a failed restore keeps none. Redo steps pile up, one per undo, until an edit.
    void undoCommand();
    // The Redo command ("EditRedo"): a snapshot for the list, so that Undo takes the redo back, then
    // the next redo step restored and taken off.
    void redoCommand();

    // A step that may turn out to change nothing (a press on the chart, a list window's command):
    // its snapshot goes into the list as an edit's does, but the redo steps stay. endStep() then
    // keeps it and ends the redo steps when the chart changed; otherwise it takes the snapshot out
    // again and puts back the chart's changed mark, as if the step had not been. Beginning a step
    // while one is open ends that one first.
    void beginStep();
    // True when the chart changed since beginStep(); false also when no step is open.
    bool endStep();
    bool stepOpen() const { return step.has_value(); }

    bool bOkToUndo() const { return okToUndo; }
    // Set directly when a window's chart is set up.
    void bOkToUndo(bool value);
    bool canUndo() const { return okToUndo; }
    bool canRedo() const { return !redos.empty(); }
    int clipboardCount() const { return int(clipboards.size()); }
    int redoCount() const { return int(redos.size()); }

    // Waits for every snapshot still being built and takes in the outcomes.
    void waitForSnapshots();
    // Finished snapshots, oldest first; nullptr past the end.
    const undoClass* clipboard(int index);
    // The next redo step's snapshot; nullptr when there is none.
    const undoClass* clipboardsRedo();

signals:
    // canUndo() or canRedo() may have changed: menus re-evaluate their items.
    void undoStateChanged();
    // A snapshot gave a thread of fewer than one strand two: what shows the count follows.
    void strandsRaised();
    // A restore ended: the window redraws and refills its palette list. restored is false when
    // the chart was left unchanged after a failure.
    void chartRestored(bool restored);

private:
    struct Pending;
    using Entry = std::shared_ptr<Pending>;

    Entry startSnapshot(std::shared_ptr<Chart> copy = nullptr);
    void trimList();
    void dropRedos();
    void settle(const Entry& entry);
    void dropEntry(const Entry& entry);
    void setOkToUndo(bool value);
    void recordLayerRows();
    bool restoreFrom(const Entry& entry, QString& why, bool& decompression);

    Chart& chart;
    std::deque<Entry> clipboards; // Clipboards, oldest first
    std::vector<Entry> redos;     // redo steps; the back is the next Redo
    struct Step {
        std::shared_ptr<const Chart> before; // the chart as the step began
        Entry entry;                         // its snapshot in the list; none with undo off
        bool changedMark = false;            // the chart's changed mark as the step began
    };
    std::optional<Step> step;
    bool okToUndo = false;
    bool lastRestoreFailed = false; // the last PullACopy left the chart as it was
};
