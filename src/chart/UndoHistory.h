#pragma once
// The undo state of one chart window: the bounded undo list, the redo slot and whether undo is
// available, with the operations that take and put back snapshots. The window owns one and calls
// it; the Edit menu's Undo and Redo items follow canUndo() / canRedo() through undoStateChanged().
//
// A snapshot copies the chart at once, on the calling thread, and is stored as the newest entry
// before the call returns; the document and plane compression are then built on a worker thread.
// Anything that reads a snapshot waits for its build first, so callers see finished snapshots.
#include <QObject>

#include <deque>
#include <memory>

class Chart;
class undoClass;

class UndoHistory : public QObject {
    Q_OBJECT
public:
    struct Settings {
        bool mAllowUndo = true;             // off: no snapshot is taken and none is restored
        int maxclipboards = 20;             // the list grows to this bound + 2 snapshots
        bool busecompressionforundo = true; // PackBits the cell planes of new snapshots
        bool bAllowRedo = true;             // the Undo command keeps a redo snapshot first
        // The program's markup display flag: recorded in each snapshot and set by each restore.
        // Without one, snapshots record it off and restores leave nothing to set.
        bool* bShowMarkup = nullptr;
    };

    explicit UndoHistory(Chart& chart, QObject* parent = nullptr);
    ~UndoHistory() override;

    Settings settings;

    // Records the layers-panel rows into chart.layerinfo, then takes one snapshot.
    void CopyToStore();
    // Takes the snapshot CopyToStore asks for.
    void Thread1_Run();
    // One snapshot of the chart: appended to the undo list (toRedo false) or put in the redo slot.
    // Trims the oldest entry first when the list is past its bound. Raises nothing. A snapshot for
    // the list comes before an edit, so it empties the redo slot, also with undo switched off.
    void PushACopy(bool toRedo);
    // Restores the newest snapshot (taking it out of the list) or the redo snapshot. All or
    // nothing: a snapshot that cannot be restored is kept and the chart is left as it was.
    void PullACopy(bool fromRedo);
    // PullACopy(false); failures are logged.
    void Undo();
    // Before an undo: the chart as it stands, layer rows recorded, goes into the redo slot.
    void create_redofile();

    // The Undo command ("EditUndo" and the toolbar's undo button). The state it leaves becomes the
    // redo snapshot; a failed restore keeps none.
    void undoCommand();
    // The Redo command ("EditRedo"): a snapshot for the list, so that Undo takes the redo back, then
    // the redo snapshot restored and the slot emptied.
    void redoCommand();

    bool bOkToUndo() const { return okToUndo; }
    // Set directly when a window's chart is set up.
    void bOkToUndo(bool value);
    bool canUndo() const { return okToUndo; }
    bool canRedo() const { return redo != nullptr; }
    int clipboardCount() const { return int(clipboards.size()); }

    // Waits for every snapshot still being built and takes in the outcomes.
    void waitForSnapshots();
    // Finished snapshots, oldest first; nullptr past the end.
    const undoClass* clipboard(int index);
    const undoClass* clipboardsRedo();

signals:
    // canUndo() or canRedo() may have changed: menus re-evaluate their items.
    void undoStateChanged();
    // A restore ended: the window redraws and refills its palette list. restored is false when
    // the chart was left unchanged after a failure.
    void chartRestored(bool restored);

private:
    struct Pending;
    using Entry = std::shared_ptr<Pending>;

    Entry startSnapshot();
    void settle(const Entry& entry);
    void dropEntry(const Entry& entry);
    void setOkToUndo(bool value);
    void recordLayerRows();
    bool restoreFrom(const Entry& entry, QString& why, bool& decompression);

    Chart& chart;
    std::deque<Entry> clipboards; // Clipboards, oldest first
    Entry redo;                   // ClipboardsRedo
    bool okToUndo = false;
    bool lastRestoreFailed = false; // the last PullACopy left the chart as it was
};
