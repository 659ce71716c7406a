/*
 * Shows the chart's layers as a table of icon cells under a caption strip, and carries out what a
 * click or a drag on a row asks for. The model keeps no copy of the rows: model, delegate and
 * click handler all read the window's layerRows, so whoever changes that list must have the model
 * reset or moved along with it. A press acts on its cell first and selects the row afterwards. The
 * selection is kept both in the table and in the window's selectedLayerRow; mitems_Change() copies
 * it to the window, and rowsChanged() brings it back after a reset.
 */
#include "design/contLayers.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/LayerRowActions.h"
#include "chart/Layers.h"
#include "controls/Theme.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "platform/PopupMenu.h"

#include <QAction>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace {

// Private drag format, whose content is the address of the model and the row number, separated by
// a space.
const QString kRowMime = QStringLiteral("application/x-kestrova-layer-row");

// The values are the table's column numbers. They also index kColumnWidths and steer painting,
// hints and clicks, and the tooltip code relies on LeftColumn to DownColumn being consecutive, so
// a change here must be carried through all of these.
enum Column {
    ThumbnailColumn = 0,
    DividerColumn = 1,
    DeleteColumn = 2,
    KindColumn = 3,
    VisibleColumn = 4,
    TransparencyColumn = 5,
    LockColumn = 6,
    LeftColumn = 7,
    RightColumn = 8,
    UpColumn = 9,
    DownColumn = 10,
    ShrinkColumn = 11,
    EditColumn = 12,
};

// The light colour comes from the application's palette setting, with a plain light grey while
// there is no application object.
QColor listBackground(bool dark) {
    if (dark) return Theme::darkcolor();
    return Routines::theapp ? Routines::theapp->cPalListBackCol : QColor(240, 240, 240);
}

QColor rowBackground(bool selected, bool dark) {
    if (selected) return dark ? QColor(67, 67, 67) : QColor(176, 176, 176);
    return listBackground(dark);
}

// The icons of one cell of a row; what a click on the cell does goes with it (mitems_CellClick).
void paintCell(QPainter& g, const contLayers& panel, const LayerRow& row, int column, int w, int h) {
    const bool dark = Theme::isMyDarkMode();
    // Icons are 24 by 24, at the cell's left edge and centred vertically: in a cell 30 high the
    // top is at 3. A picture that cannot be loaded leaves the cell empty.
    const auto draw = [&](const char* name) {
        const QImage picture = panel.icon(name, dark);
        if (!picture.isNull()) g.drawImage(QRectF(0, (h - 24) / 2.0, 24, 24), picture);
    };
    const QString& kind = row.kind;
    switch (column) {
    case ThumbnailColumn:
        // Squeezed into the square the row height allows, whatever its own proportions.
        if (!row.icon.isNull()) g.drawImage(QRectF(4, 2, h - 4, h - 4), row.icon);
        break;
    case DividerColumn:
        g.fillRect(QRect(w - 4, 0, 2, h), QColor(128, 128, 128));
        break;
    case DeleteColumn:
        draw("trash");
        break;
    case KindColumn:
        // Only the stitch icon stands for an action, the merge; on the other kinds the picture
        // just tells what the layer is, and a click does nothing.
        if (LayerRows::isOnionKind(kind) || LayerRows::isImageKind(kind))
            draw("image");
        else if (LayerRows::isStitchKind(kind))
            draw("flatten");
        break;
    case VisibleColumn:
        draw(row.visible ? "visible" : "invisible");
        break;
    case TransparencyColumn:
        // Onion layers get no icon, in step with the click handler, which ignores this cell for
        // them.
        if (!LayerRows::isOnionKind(kind)) draw("Transparent");
        break;
    case LockColumn:
        draw(LayerRows::isLocked(row) ? "locked" : "unlocked");
        break;
    case LeftColumn:
        draw("left");
        break;
    case RightColumn:
        draw("right");
        break;
    case UpColumn:
        draw("up");
        break;
    case DownColumn:
        draw("down");
        break;
    case ShrinkColumn:
        if (LayerRows::isStitchKind(kind)) draw("shrink");
        break;
    case EditColumn:
        if (LayerRows::isStitchKind(kind)) draw("edit");
        break;
    default:
        break;
    }
}

// Paints the cells entirely by itself and never calls the base class, so the style's own selection
// and focus marks do not appear.
class LayerRowDelegate : public QStyledItemDelegate {
public:
    LayerRowDelegate(contLayers& panel, Chart& chart)
        : QStyledItemDelegate(&panel), panel(panel), chart(chart) {}

    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect cell = option.rect;
        const bool dark = Theme::isMyDarkMode();
        g->save();
        g->fillRect(cell, rowBackground(index.row() == panel.selectedRow(), dark));
        g->setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1, Qt::DotLine));
        g->drawLine(cell.bottomLeft(), cell.bottomRight());
        // The background is painted for any index, but the layer is read only when the row still
        // exists: the list can become shorter before the model has been reset.
        if (index.row() >= 0 && index.row() < int(chart.layerRows.size())) {
            // The clip is set before the translation because the cell rectangle is in the table's
            // coordinates; paintCell() then draws from 0,0. The restore() below undoes both for
            // the next cell.
            g->setClipRect(cell);
            g->translate(cell.topLeft());
            g->setRenderHint(QPainter::SmoothPixmapTransform);
            paintCell(*g, panel, chart.layerRows[size_t(index.row())], index.column(), cell.width(),
                      cell.height());
        }
        g->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        // The clamp keeps the lookup within the 13 widths, columns 0 to 12.
        return {contLayers::kColumnWidths[size_t(std::clamp(index.column(), 0, 12))], contLayers::kRowHeight};
    }

private:
    contLayers& panel;
    Chart& chart;
};

// The table: a click acts on its cell before the row is selected, the mouse names the column
// under it, and a dropped row moves inside the table.
class LayerTable : public QTableView {
public:
    explicit LayerTable(contLayers& panel) : QTableView(&panel), panel(panel) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // This index must not be used after the click, which may have removed the row. The base
        // class looks up the row under the pointer again for the selection. Other buttons skip the
        // cell's action but still reach the base class.
        const QModelIndex at = indexAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && at.isValid())
            panel.mitems_CellClick(at.row(), at.column(), event->globalPosition().toPoint());
        QTableView::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint p = event->position().toPoint();
        panel.mitems_MouseMove(p.x(), p.y());
        QTableView::mouseMoveEvent(event);
    }

    // A row of this panel's own may come in; nothing else.
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (panel.model()->draggedRow(event->mimeData()) < 0) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
    }

    void dragMoveEvent(QDragMoveEvent* event) override {
        if (panel.model()->draggedRow(event->mimeData()) < 0) {
            event->ignore();
            return;
        }
        // The base class scrolls near the edges but may refuse a position over a row, as flags()
        // allows no drops there. The acceptance therefore has to come after it.
        QTableView::dragMoveEvent(event);
        event->acceptProposedAction();
    }

    void dropEvent(QDropEvent* event) override {
        const int from = panel.model()->draggedRow(event->mimeData());
        const int rows = model()->rowCount();
        if (from < 0) {
            event->ignore();
            return;
        }
        // Above or below the row under the drop point, by which half of it the point is in.
        const QPoint p = event->position().toPoint();
        const QModelIndex at = indexAt(p);
        // insertAt is the gap to drop into, counted with the dragged row still in place, and rows
        // means below the last one. Taking the row out closes one gap, so a move down lands one
        // lower. With four rows and row 1 dragged, the lower half of row 2 gives gap 3 and new
        // position 2; its upper half gives gap 2 and position 1, which is no move.
        int insertAt = rows;
        if (at.isValid()) insertAt = p.y() > visualRect(at).center().y() ? at.row() + 1 : at.row();
        const int to = insertAt > from ? insertAt - 1 : insertAt;
        if (to != from) panel.mitems_DragReorderRows(from, to);
        // The row has moved already: the drag must not remove anything on its way back.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        // The base class's dropEvent() is not called, so the scrolling and the dragging state it
        // would have ended are ended here.
        stopAutoScroll();
        setState(NoState);
        viewport()->update();
    }

    void paintEvent(QPaintEvent* event) override {
        {
            // The area below the last row has the colour of an unselected row.
            QPainter g(viewport());
            g.fillRect(viewport()->rect(), listBackground(Theme::isMyDarkMode()));
        }
        // The block above has already closed its painter. The base class opens its own on the same
        // viewport, and Qt allows only one active painter there.
        QTableView::paintEvent(event);
    }

private:
    contLayers& panel;
};

} // namespace

// ---- LayerRowModel ----

LayerRowModel::LayerRowModel(Chart& chart, QObject* parent) : QAbstractTableModel(parent), chart(chart) {}

int LayerRowModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so any valid parent has no rows.
    return parent.isValid() ? 0 : int(chart.layerRows.size());
}

int LayerRowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

// Only tooltips are served; the delegate draws the cells straight from the layer rows and asks for
// no other role.
QVariant LayerRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::ToolTipRole) {
        // Handled before hintFor(), which has no text of its own for this column and would answer
        // with the one about dragging. The thumbnail, the divider and the four arrows get no
        // tooltip for the same reason.
        if (index.column() == EditColumn) return QStringLiteral("Edit layer in a new window");
        if (index.column() == ThumbnailColumn || index.column() == DividerColumn ||
            (index.column() >= LeftColumn && index.column() <= DownColumn))
            return {};
        return contLayers::hintFor(index.column(), &chart.layerRows[size_t(index.row())]);
    }
    return {};
}

Qt::ItemFlags LayerRowModel::flags(const QModelIndex& index) const {
    // Drops land between rows, never on one.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

Qt::DropActions LayerRowModel::supportedDropActions() const {
    return Qt::MoveAction;
}

QStringList LayerRowModel::mimeTypes() const {
    return {kRowMime};
}

QMimeData* LayerRowModel::mimeData(const QModelIndexList& indexes) const {
    // Returning null means that no drag starts. Otherwise the caller owns the new object.
    if (indexes.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    // The model goes with the row, so that a drop elsewhere is not taken for one of its own.
    data->setData(kRowMime,
                  QByteArray::number(quintptr(this)) + ' ' + QByteArray::number(indexes.first().row()));
    return data;
}

// Returns the row only if the data has this format, exactly two parts, this model's own address
// and a row that still exists; anything else gives -1. A row dragged from another window's panel
// fails on the address.
int LayerRowModel::draggedRow(const QMimeData* data) const {
    if (!data || !data->hasFormat(kRowMime)) return -1;
    const QList<QByteArray> parts = data->data(kRowMime).split(' ');
    bool ok = false;
    if (parts.size() != 2 || parts[0].toULongLong(&ok) != quintptr(this) || !ok) return -1;
    const int row = parts[1].toInt(&ok);
    return ok && row >= 0 && row < rowCount() ? row : -1;
}

// A reset makes the view read everything again and also drops its selection, which rowsChanged()
// then restores.
void LayerRowModel::reload() {
    beginResetModel();
    endResetModel();
}

bool LayerRowModel::moveLayerRow(int from, int to) {
    const int n = rowCount();
    // Equal positions must be refused here, as Qt rejects such a move and endMoveRows() may not
    // follow a rejected beginMoveRows().
    if (from < 0 || from >= n || to < 0 || to >= n || from == to) return false;
    // Qt wants the row to insert before, numbered as it was before the move, while to is the final
    // position. Moving 1 to 3 therefore passes 4, and moving 3 to 1 passes 1. The announcement
    // lets the selection follow its row, which a reset would not.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    LayerRows::moveRow(chart, from, to);
    endMoveRows();
    return true;
}

// ---- contLayers ----

contLayers::contLayers(DesignWindow& window, QWidget* parent)
    : QWidget(parent), win(window), mModel(new LayerRowModel(window, this)), mItems(new LayerTable(*this)),
      mCanvas1(new iconButton(this)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(471, 274);

    mItems->setObjectName(QStringLiteral("mitems"));
    mItems->setModel(mModel);
    // Now rather than at the next turn of the event loop, when it would drop a selection made
    // before then (a chart read into a new window selects its first row).
    mItems->reset();
    mItems->setItemDelegate(new LayerRowDelegate(*this, window));
    mItems->horizontalHeader()->hide();
    mItems->verticalHeader()->hide();
    // The usual minimum depends on the style; 1 keeps it from standing in the way of the narrow
    // fixed widths set below.
    mItems->horizontalHeader()->setMinimumSectionSize(1);
    mItems->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < LayerRowModel::kColumns; ++c)
        mItems->setColumnWidth(c, kColumnWidths[size_t(c)]);
    mItems->verticalHeader()->setMinimumSectionSize(1);
    mItems->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    mItems->verticalHeader()->setDefaultSectionSize(kRowHeight);
    mItems->setShowGrid(false);
    mItems->setFrameShape(QFrame::NoFrame);
    mItems->setFocusPolicy(Qt::NoFocus);
    mItems->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mItems->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    mItems->setSelectionMode(QAbstractItemView::SingleSelection);
    mItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mItems->setDragEnabled(true);
    mItems->setAcceptDrops(true);
    mItems->viewport()->setAcceptDrops(true);
    mItems->setDragDropMode(QAbstractItemView::InternalMove);
    mItems->setDragDropOverwriteMode(false);
    mItems->setDefaultDropAction(Qt::MoveAction);
    mItems->setDropIndicatorShown(false);
    // Without tracking, move events would come only while a button is held, and the caption could
    // not follow the pointer.
    mItems->setMouseTracking(true);
    mItems->setGeometry(0, 29, 470, 245);
    // Connected after setModel(), which gives the table a new selection model; a connection made
    // earlier would stay with the old one. mQuiet holds the handler back while the rows are being
    // reloaded.
    connect(mItems->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!mQuiet) mitems_Change();
    });

    // Created after the table, so it lies over the table's top two pixel rows.
    mCanvas1->setObjectName(QStringLiteral("Canvas1"));
    mCanvas1->setGeometry(0, 0, 471, 31);
    // Column -1 takes the default text, the one about dragging rows, until the mouse is over a
    // cell.
    mCanvas1->setCaption(hintFor(-1));
    mCanvas1->CaptionVisible = true;
    mCanvas1->setIconSize(0);
    mCanvas1->setPosition(iconButton::Centred);
    mCanvas1->setCaptionPosition(0);
    mCanvas1->IsPushed = true;
    mCanvas1->HasBorder = true;
    mCanvas1->HasMenu = false;
    mCanvas1->setDarkMode(false);
    mCanvas1->setTextFont(QStringLiteral("System"));
    mCanvas1->setTextSize(0);
    mCanvas1->setEnabled(false);
    mCanvas1->raise();
}

// The window is going: selection changes while the table goes no longer reach it.
contLayers::~contLayers() {
    mQuiet = true;
    mItems->selectionModel()->disconnect(this);
}

void contLayers::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // These offsets match the ones in the constructor: the table starts at 29 under a strip 31
    // high. The sizes never fall below 1, however small the panel gets.
    mItems->setGeometry(0, 29, std::max(1, width() - 1), std::max(1, height() - 29));
    mCanvas1->setGeometry(0, 0, width(), 31);
}

QImage contLayers::picture(const QString& name) const {
    auto found = mPictures.constFind(name);
    // A picture is loaded once per name. A failed load is stored too, as a null image, so a
    // missing file is not tried again at every repaint.
    if (found != mPictures.constEnd()) return *found;
    const QImage loaded(QStringLiteral(":/sidepanel/") + name + QStringLiteral(".png"));
    mPictures.insert(name, loaded);
    return loaded;
}

QImage contLayers::icon(const char* name, bool dark) const {
    const QString base = QString::fromLatin1(name);
    // The light hidden-layer picture has always been spelled this way.
    if (!dark && base == QLatin1String("invisible")) return picture(QStringLiteral("invisiible_lite"));
    // The name and the theme make up the file name: "trash" becomes "trash_dark" or "trash_lite".
    return picture(base + (dark ? QStringLiteral("_dark") : QStringLiteral("_lite")));
}

int contLayers::selectedRow() const {
    // The table selects whole rows and one at a time, so the list holds at most one entry; -1
    // means no selection.
    const QModelIndexList rows = mItems->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void contLayers::selectRow(int row) {
    // A row outside the table clears the selection. If the selection really changes,
    // mitems_Change() runs through the signal, unless mQuiet is set.
    if (row >= 0 && row < mModel->rowCount()) {
        mItems->selectionModel()->setCurrentIndex(mModel->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                             QItemSelectionModel::Rows);
    } else {
        mItems->selectionModel()->clearSelection();
    }
}

void contLayers::rowsChanged() {
    // mitems_Change() writes selectedLayerRow, so it is kept quiet until that value has been read
    // and selected again. It is then called once by hand, so that the window is brought up to date
    // even if the same row is chosen. If the wanted row no longer exists, nothing is selected and
    // the window gets -1.
    mQuiet = true;
    mModel->reload();
    const int wanted = win.selectedLayerRow;
    if (wanted >= 0 && wanted < mModel->rowCount()) selectRow(wanted);
    mQuiet = false;
    mitems_Change();
}

void contLayers::invalidaterow(int row) {
    if (row < 0 || row >= mModel->rowCount()) return;
    // Only asks for a repaint of the row's cells; the model and the selection are left alone.
    for (int c = 0; c < LayerRowModel::kColumns; ++c)
        mItems->update(mModel->index(row, c));
}

QString contLayers::hintFor(int column, const LayerRow* row) {
    switch (column) {
    case DeleteColumn:
        return Strings::get("tDelete");
    case KindColumn:
        // With no row under the pointer the merge text is still given; over a layer that is not of
        // the stitch kind the text is empty, since a click there merges nothing.
        if (row && !LayerRows::isStitchKind(row->kind)) return {};
        return Strings::get("ttmerge");
    case VisibleColumn:
        return Strings::get("ttVisible");
    case TransparencyColumn:
        return Strings::get("ttTransparent");
    case LockColumn:
        return Strings::get("ttLock");
    case ShrinkColumn:
        return QStringLiteral("Shrink");
    default:
        return QStringLiteral("Drag row to change order");
    }
}

void contLayers::mitems_MouseMove(int x, int y) {
    // Set and repainted at every move: setting a caption does not repaint the button.
    const int row = mItems->rowAt(y);
    // rowAt() gives -1 below the last row. hintFor() then gets no layer and answers by column
    // alone.
    const bool onRow = row >= 0 && row < int(win.layerRows.size());
    mCanvas1->setCaption(hintFor(mItems->columnAt(x), onRow ? &win.layerRows[size_t(row)] : nullptr));
    mCanvas1->update();
}

void contLayers::mitems_Change() {
    const int row = selectedRow();
    mShownRow = row;
    win.selectedLayerRow = row;
    // Stays -1 when no row is selected; otherwise it is replaced below by the ratio of the
    // selected layer.
    win.ImageRatio = -1;
    if (row < 0 || row >= mModel->rowCount()) {
        win.LayerCanvas()->hide();
    } else {
        // The handle belongs to the layers panel: a reload of the rows behind the palette (an edit,
        // an undo) keeps the choice but puts no handle over the chart.
        if (!isHidden()) win.LayerCanvas()->show();
        win.ImageRatio = LayerRows::imageRatio(win, row);
    }
    if (row >= 0)
        mItems->update(mModel->index(row, ThumbnailColumn));
    else
        mItems->viewport()->update();
    win.Redraw(false, false);
}

bool contLayers::mitems_DragReorderRows(int from, int to) {
    // A refused move leaves the chart unmarked and starts no timer.
    if (!mModel->moveLayerRow(from, to)) return false;
    // The selection moved with its row; the order is what a save writes.
    win.selectedLayerRow = selectedRow();
    mShownRow = win.selectedLayerRow;
    win.bchangedsincesave(true);
    // One full redraw once the mouse button is up, not during the drag.
    win.stitchadded = true;
    // A timer that is already running is left to finish, so several moves in a row share one
    // redraw.
    if (!win.redrawtimer()->isActive()) win.redrawtimer()->start();
    return true;
}

void contLayers::repaintWindow() {
    win.update();
    win.area()->update();
}

// Carries out the action of one cell. It works on the row number it was given, not on the
// selection, because the press has not selected the row yet. The result is false on every path,
// and the table does not use it.
bool contLayers::mitems_CellClick(int row, int column, const QPoint& at) {
    try {
        if (row < 0 || row >= mModel->rowCount()) return false;
        win.Kill_Selector(false);
        // Looks the layer up anew at each call. The reference is good only until layerRows
        // changes, so no case may keep one past removeRow().
        const auto rowAt = [&]() -> LayerRow& {
            if (row >= int(win.layerRows.size())) throw std::runtime_error("the layer row has gone");
            return win.layerRows[size_t(row)];
        };
        // For changes that show in the chart: marks it unsaved, draws it again and repaints the
        // window.
        const auto changed = [&] {
            win.bchangedsincesave(true);
            win.Redraw(false, false);
            repaintWindow();
        };
        // Rows after a removed one move up; the selection stays with its layer.
        const auto removeRow = [&] {
            win.layerRows.erase(win.layerRows.begin() + row);
            // The selection must be right before the change of rows is announced, since
            // rowsChanged() selects from it. Removing row 1 while 3 is selected leaves 2; removing
            // the selected row leaves none.
            if (win.selectedLayerRow == row)
                win.selectedLayerRow = -1;
            else if (win.selectedLayerRow > row)
                --win.selectedLayerRow;
            win.bchangedsincesave(true);
            win.layerRowsChanged();
            repaintWindow();
        };
        switch (column) {
        case DeleteColumn:
            win.CopyToStore();
            removeRow();
            break;
        case KindColumn: {
            const LayerRow& layer = rowAt();
            // A hidden layer merges nothing, so it keeps its row rather than vanish until an undo.
            if (!LayerRows::isStitchKind(layer.kind) || !layer.visible) break;
            // The order matters: the state is stored before anything changes, and the merge needs
            // the row to be there still, as it is given its number.
            win.CopyToStore();
            win.Layer_Merge(row, QString());
            removeRow();
            break;
        }
        case VisibleColumn:
            LayerRows::toggleVisible(win, row);
            invalidaterow(row);
            changed();
            break;
        case TransparencyColumn: {
            if (LayerRows::isOnionKind(rowAt().kind)) break;
            QMenu menu;
            for (int p : {80, 60, 40, 20})
                menu.addAction(QString::number(p) + QStringLiteral("% ") + Strings::get("lTransparent"));
            menu.addAction(Strings::get("bCancel"));
            const QAction* chosen = platform::popUp(menu, at);
            // Closing the menu without a choice changes nothing, whereas the cancel entry goes on
            // and sets 0 percent.
            if (!chosen) break;
            const QString text = chosen->text();
            // The percentage is read back from the entry's text, "80% ..." giving 80. This works
            // because every value offered has exactly two digits.
            const int percent = text == Strings::get("bCancel") ? 0 : text.left(2).toInt();
            LayerRows::setTransparencyPercent(win, row, percent);
            changed();
            break;
        }
        case LockColumn:
            // A lock does not alter the drawing, so the chart is marked unsaved and repainted but
            // not drawn again.
            LayerRows::toggleLocked(win, row);
            invalidaterow(row);
            win.bchangedsincesave(true);
            repaintWindow();
            break;
        case LeftColumn:
        case RightColumn:
        case UpColumn:
        case DownColumn: {
            // One click moves the layer by one step, with y growing downwards: the up arrow gives
            // 0, -1 and the right arrow 1, 0.
            const double dx = column == LeftColumn ? -1 : column == RightColumn ? 1 : 0;
            const double dy = column == UpColumn ? -1 : column == DownColumn ? 1 : 0;
            LayerRows::moveLayer(win, row, dx, dy);
            changed();
            break;
        }
        case ShrinkColumn: {
            if (!LayerRows::isStitchKind(rowAt().kind)) break;
            QMenu menu;
            for (int p = 90; p >= 10; p -= 10)
                menu.addAction(QString::number(p) + QStringLiteral("% "));
            menu.addAction(Strings::get("bCancel"));
            const QAction* chosen = platform::popUp(menu, at);
            // Here the cancel entry and a closed menu both leave the layer as it is. The sizes run
            // from 90 to 10, again two digits each, as left(2) needs.
            if (!chosen || chosen->text() == Strings::get("bCancel")) break;
            win.Layer_SizeToHalf(row, chosen->text().left(2).toInt());
            changed();
            break;
        }
        case EditColumn: {
            const LayerRow& layer = rowAt();
            // Nothing is changed here; the row number, the layer's id and its data go to whoever
            // is connected to the signal.
            emit EditLayer(row, layer.id, layer.data);
            break;
        }
        default:
            break;
        }
    } catch (const std::exception& e) {
        // Exceptions end here because this runs inside a mouse event, and Qt does not support
        // letting them pass through its event loop. Steps finished before the failure are not
        // undone.
        Routines::WriteLog(QStringLiteral("Exception in cellclick ") + QString::fromUtf8(e.what()));
    }
    return false;
}
