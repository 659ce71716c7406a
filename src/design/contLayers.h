#pragma once
// The layers panel: a table over the chart's layer rows (Chart::layerRows, row 0 on top of the
// stack) with a thumbnail and a strip of action icons per row, and a hint line above it that names
// the column under the mouse. Rows are reordered by dragging them inside the table.
#include <QAbstractTableModel>
#include <QHash>
#include <QImage>
#include <QWidget>

#include <array>

class Chart;
class DesignWindow;
struct LayerRow;
class QTableView;
class iconButton;

// The chart's layer rows as a table of 13 columns: the rows themselves, no copy of them. Cells
// have no text; all a row shows is painted from its tags.
class LayerRowModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 13;
    explicit LayerRowModel(Chart& chart, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

    // The chart's rows changed behind the model's back: every row is read again.
    void reload();
    // Moves the row at from so that it ends at index to; false when nothing moved.
    bool moveLayerRow(int from, int to);
    // The row a drag from this model carries, -1 for any other data.
    int draggedRow(const QMimeData* data) const;

private:
    Chart& chart;
};

class contLayers : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 46;
    static constexpr std::array<int, LayerRowModel::kColumns> kColumnWidths{46, 20, 26, 26, 26, 26, 24,
                                                                            24, 24, 24, 24, 24, 24};

    contLayers(DesignWindow& window, QWidget* parent);
    ~contLayers() override;

    QTableView* mitems() const { return mItems; }
    iconButton* Canvas1() const { return mCanvas1; }
    LayerRowModel* model() const { return mModel; }

    // The selected row, -1 for none.
    int selectedRow() const;
    // Selects a row (-1 or a row past the last clears the selection); a change of selection runs
    // mitems_Change.
    void selectRow(int row);
    // The chart's rows changed (added, removed, retagged, replaced): the table reads them again and
    // the selection is the chart's selectedLayerRow when that is still a row.
    void rowsChanged();
    // Repaints every cell of the row; nothing for a row that does not exist.
    void invalidaterow(int row);

    // ---- the table's events ----
    // A click on a cell, before the table selects the row; at is the mouse's screen position, for
    // the pop-up menus. Always false: the table goes on to select the row.
    bool mitems_CellClick(int row, int column, const QPoint& at);
    void mitems_Change();
    // A row dropped at a new place: the order changes and one full redraw is asked for.
    bool mitems_DragReorderRows(int from, int to);
    void mitems_MouseMove(int x, int y);
    // The hint for a column (-1: no column) of a row; a row that is no stitch layer has nothing to
    // merge, so its kind column has no hint.
    static QString hintFor(int column, const LayerRow* row = nullptr);

    // A named picture of resources/sidepanel, loaded once for this panel.
    QImage picture(const QString& name) const;
    // The light or dark picture of an icon ("trash" -> "trash_lite" or "trash_dark").
    QImage icon(const char* name, bool dark) const;

signals:
    // Asks the window to edit the layer in a window of its own.
    void EditLayer(int row, const QString& uid, const QString& layerXml);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void repaintWindow();

    DesignWindow& win;
    LayerRowModel* mModel;
    QTableView* mItems;
    iconButton* mCanvas1;
    mutable QHash<QString, QImage> mPictures;
    // The selection the table last reported, so that a reload restores it quietly.
    int mShownRow = -1;
    bool mQuiet = false;
};
