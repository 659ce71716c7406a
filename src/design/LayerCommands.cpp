/*
 * Connects a design window's layers with pictures, the layer list, the frame on the canvas and the
 * separate layer editor. Free functions change the layer rows, while the window methods add what
 * the window needs around them, such as undo snapshots, the changed mark, list refreshes and
 * redraws. A layer opened for editing is copied into a second window, and closing that window
 * writes the layer's text back to the row with the same id. Drawing is bracketed by two calls that
 * exchange the frame's state through layerDraw.
 */
#include "design/LayerCommands.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/LayerEdits.h"
#include "chart/LayerXml.h"
#include "chart/PictureText.h"
#include "chart/XmlValues.h"
#include "controls/DirViewList.h"
#include "design/DesignWindow.h"
#include "design/DraggableLayer.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"
#include "platform/Dialogs.h"
#include "platform/PictureReading.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QListWidget>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Longer side above which a picture file is read already scaled down: it is kept at 2000 at most.
constexpr int kReadLimit = 4000;

// Gives a null picture when the path is not a file or cannot be decoded, which the caller reports
// to the user.
QImage readLayerPicture(const QString& path) {
    if (!QFileInfo(path).isFile()) return {};
    if (path.endsWith(".pdf"_L1, Qt::CaseInsensitive)) return platform::readPdfFirstPage(path, kReadLimit);
    QImageReader reader(path);
    // Turns a photo upright according to the orientation stored in its file.
    reader.setAutoTransform(true);
    // The size is asked for before decoding, so a large picture need not be held whole: 8000 x
    // 6000 is read as 4000 x 3000. A format that cannot tell its size is read unscaled.
    const QSize size = reader.size();
    if (size.isValid() && std::max(size.width(), size.height()) > kReadLimit)
        reader.setScaledSize(size.scaled(kReadLimit, kReadLimit, Qt::KeepAspectRatio));
    return reader.read();
}

bool isLocked(const LayerRow& row) {
    return XmlValues::readFlag(row.locked.trimmed());
}

void registerWindowCommand(CommandRegistry& r, const char* name, void (*command)(DesignWindow&)) {
    r.add(QString::fromLatin1(name), command);
}

} // namespace

// ---- drawing ----

void beforeLayerDrawing(DesignWindow& win) {
    // The drawing works from this copy of the list selection and frame position; afterLayerDrawing
    // takes the results back.
    win.layerDraw.selectedRow = win.layerListIndex();
    win.layerDraw.frame = win.LayerCanvas()->geometry();
}

// Brings the drawing's results back into the window. The picture kept for dragging is replaced
// only when a row was selected, and the frame moves only when the drawing placed it.
void afterLayerDrawing(DesignWindow& win) {
    LayerDrawState& st = win.layerDraw;
    if (st.selectedRow >= 0) {
        win.layerPic = st.dragPic;
        win.layerPicOffset = st.dragPicOffset;
        win.layerPicFrame = st.frame.size();
    }
    if (!st.placed) return;
    DraggableLayer* frame = win.layerFrame();
    frame->setGeometry(st.frame);
    // Remembers the cell the frame was placed at, since the release measures the move from it.
    frame->PositionAtMouseDownx = st.frameCell.x();
    frame->PositionAtMousedownY = st.frameCell.y();
    frame->update();
}

// The cast is unchecked, so mLayerCanvas has to be created as a DraggableLayer.
DraggableLayer* DesignWindow::layerFrame() const {
    return static_cast<DraggableLayer*>(mLayerCanvas);
}

void DesignWindow::LayerCanvas_Paint(QPainter& g) {
    const int W = mLayerCanvas->width(), H = mLayerCanvas->height();
    try {
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(QColor(0, 240, 0), 2));
        g.drawRect(1, 1, W - 3, H - 3);
        g.setPen(QPen(Qt::black, 1));
        g.drawLine(W - 1, 1, W - 1, H);
        g.drawLine(1, H - 1, W, H - 1);
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Layercanvas paint"));
        return;
    }
    const int row = layerListIndex();
    // A row without a kind gets the border but no corner handles.
    if (row < 0 || row >= int(layerRows.size()) || layerRows[size_t(row)].kind.isEmpty()) return;
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 0, 0));
    // The circles are 12 pixels across, matching the corner zones that LayerCanvas_MouseDown
    // tests.
    for (const QPoint corner : {QPoint(0, 0), QPoint(W - 12, 0), QPoint(W - 12, H - 12), QPoint(0, H - 12)})
        g.drawEllipse(QRect(corner, QSize(12, 12)));
}

// Prepares a layer drag or resize. True tells the frame to keep the press to itself; false lets it
// pass on to the chart canvas, which carries out the gesture.
bool DesignWindow::LayerCanvas_MouseDown(int x, int y) {
    try {
        const int row = layerListIndex();
        if (row < 0 || row >= int(layerRows.size())) return false;
        // Cleared on each press on a valid row, so a corner from an earlier resize cannot turn a
        // plain move into another resize.
        mLayerResizeType.clear();
        const LayerRow& r = layerRows[size_t(row)];
        // A locked layer swallows the press before the mode changes, so it neither moves nor lets
        // the tool draw beneath it.
        if (isLocked(r)) return true;
        oldmode = iDrawMode;
        iDrawMode = DrawMode::LayerDrag;
        // The frame is a child of the chart canvas, whose origin is (0, 0) there.
        mObjectOffsetX = x;
        mObjectOffsetY = y;
        // Only pictures can be resized by a corner; other kinds leave mLayerResizeType empty and
        // are moved.
        if (r.kind != "IMAGE"_L1 && r.kind != "ONION"_L1) return false;
        const int W = mLayerCanvas->width(), H = mLayerCanvas->height();
        // In a frame of 100 x 80, a press at (95, 75) passes x > 88 and y >= 68 and gives BR. A
        // press away from the corners leaves the type empty.
        if (x < 12) {
            if (y < 12) mLayerResizeType = u"TL"_s;
            if (y >= H - 12) mLayerResizeType = u"BL"_s;
        }
        if (x > W - 12) {
            if (y < 12) mLayerResizeType = u"TR"_s;
            if (y >= H - 12) mLayerResizeType = u"BR"_s;
        }
        return false;
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Layercanvas"));
        return false;
    }
}

// ---- layer rows ----

void DesignWindow::LayerSetPos(int row, int left, int top, int width, int height) {
    // The leading :: selects the free function that edits the row; the plain name would find this
    // member. When it reports no change, the chart is not marked as changed.
    if (!::LayerSetPos(*this, row, left, top, width, height)) return;
    bchangedsincesave(true);
    layerRowsChanged();
    Redraw(false, false);
}

void DesignWindow::Layer_Merge(int row, const QString& layerText) {
    if (::Layer_Merge(*this, row, layerText)) Redraw(false, false);
}

void DesignWindow::Layer_SizeToHalf(int row, int percent) {
    if (row < 0 || row >= int(layerRows.size())) return;
    // Shrinking drops marks and split halves for good: it can be undone.
    CopyToStore();
    // The row index is checked before the snapshot, so a bad index adds no undo step.
    if (!::Layer_SizeToHalf(*this, row, percent)) return;
    bchangedsincesave(true);
    layerRowsChanged();
    Redraw(true, true);
}

// Selects the layer under a canvas point and shows its frame; false when no layer is there or an
// error was logged.
bool DesignWindow::layer_detecthit(int x, int y) {
    try {
        // Cell sizes are held to at least 1, so the hit test never gets a zero size.
        const LayerView view{TopLeftX, TopLeftY, std::max(1, SquareSize), std::max(1, squaresizey)};
        const int row = layerHitRow(*this, x, y, view, layerListIndex());
        selectLayerRow(row);
        mLayerList->setFocus();
        if (row < 0) {
            // With no layer hit, the frame is parked far left of the canvas instead of being
            // hidden.
            mLayerCanvas->move(-900, mLayerCanvas->y());
            return false;
        }
        mLayerCanvas->show();
        Redraw(false, false);
        return true;
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in detecthit"));
        return false;
    }
}

// Shows the layer list in place of the palette list, its button and the directory view.
void DesignWindow::layers_switchview() {
    mLayerList->show();
    mListPal->hide();
    mPalbutton->hide();
    mDirView1->hide();
    mListbox1->viewport()->update();
    mLayerList->update();
}

// Adds a picture as a layer from a file or, for kinds ending in CLIP, from the clipboard. A
// selection made beforehand sets its rectangle, which is how the mini key command places its key.
void DesignWindow::Layer_InsertPicture(const QString& kind) {
    try {
        const bool onion = kind.left(5) == "ONION"_L1;
        QString stored = kind;
        QImage picture;
        if (kind == "IMAGECLIP"_L1 || kind == "ONIONCLIP"_L1) {
            // Drops the source from the kind, so IMAGECLIP is stored as IMAGE.
            stored.remove(stored.indexOf("CLIP"_L1), 4);
            picture = QGuiApplication::clipboard()->image();
        } else {
            QString file;
            try {
                const QStringList files = platform::dialogs().openFiles(
                    Strings::get("InsertPic"), QString(),
                    QStringLiteral("Pictures (*.png *.jpg *.gif *.tiff *.jpeg *.bmp *.pdf)"));
                if (!files.isEmpty()) file = files.first();
            } catch (const std::exception&) {
                // A failing file dialog is treated like a cancelled one.
                file.clear();
            }
            if (!file.isEmpty()) picture = readLayerPicture(file);
        }
        if (Routines::bDebug) Routines::WriteLog(QStringLiteral("48"));
        // A cancelled dialog, an unreadable file and a clipboard without a picture all arrive here
        // as a null picture.
        if (picture.isNull()) {
            platform::showMessage(Strings::get("msgNotAPicture"));
            return;
        }
        // The snapshot waits until there is a picture, so a failed choice adds no undo step.
        CopyToStore();
        const LayerCells cells = pictureLayerCells(
            picture, LayerCells{selectedx, selectedy, selectedxx, selectedyy}, TopLeftX, TopLeftY);
        insertPictureLayer(*this, picture, onion ? u"ONION"_s : stored, cells);
        bchangedsincesave(true);
        layerRowsChanged();
        const QString layersTitle = Strings::get("lLayers");
        // The Layers entry is found by its translated text, so the list must be filled from the
        // same string.
        for (int i = 0; i < mListbox1->count(); ++i)
            if (mListbox1->item(i)->text() == layersTitle) mListbox1->setCurrentRow(i);
        layers_switchview();
        selectLayerRow(0);
        mLayerList->setFocus();
        mLayerCanvas->show();
        Redraw(false, false);
        update();
        // The selection has served as the picture's rectangle and is cleared only now, after
        // pictureLayerCells has read it.
        selectedx = selectedxx = selectedy = selectedyy = 0;
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("Layer_InsertPicture"), QString::fromUtf8(e.what()));
        platform::showMessage(Strings::get("msgPictureProblem"));
    }
}

// ---- layer editor ----

void DesignWindow::LayerList_EditLayer(int, const QString& uid, const QString& layerText) {
    // Opens a layer's XML in an editor window of its own. Text that is not well formed is logged
    // and opens nothing.
    const auto parsed = LayerXml::parse(layerText);
    if (!parsed->wellFormed) {
        Routines::WriteLog(QStringLiteral("err parsing passed xml"));
        return;
    }
    try {
        Kestrova* app = Routines::theapp;
        if (!app) {
            Routines::WriteLog(QStringLiteral("LayerList_EditLayer is not available yet"));
            return;
        }
        const LayerXml::Properties& p = parsed->props;
        const int W = LayerXml::whole(p.chartwidth), H = LayerXml::whole(p.chartheight);
        // The editor gets one extra cell each way: a 20 x 10 layer opens as 21 x 11, and closing
        // takes that cell off again.
        const int slot = app->CreateNewLayerEditor(W + 1, H + 1, 14);
        if (slot < 0) return;
        DesignWindow* ed = app->charts[size_t(slot)];
        ed->palTotalcols = palTotalcols;
        // Palette entries count from 1, so slot 0 is not copied; the second test keeps a large
        // colour count inside the arrays.
        for (int i = 1; i <= palTotalcols && i < kPaletteSlots; ++i) {
            const auto j = size_t(i);
            ed->palInfo[j] = palInfo[j];
            ed->palNumber[j] = palNumber[j];
            ed->palName[j] = palName[j];
            ed->palRGB[j] = palRGB[j];
            ed->palSymbol[j] = palSymbol[j];
            ed->palRGBBlend[j] = palRGBBlend[j];
            for (size_t w = 0; w < palRGBcolorway.size(); ++w)
                ed->palRGBcolorway[w][j] = palRGBcolorway[w][j];
            ed->palStrands[j] = palStrands[j];
        }
        ed->listPal()->clear();
        ed->EditLayerOrigLeft = LayerXml::whole(p.left);
        ed->EditLayerOrigTop = LayerXml::whole(p.top);
        ed->EditLayerparent = this;
        // A null id would mean no origin at all. An empty one still records that the editor came
        // from a layer, so closing it can report that no row was found.
        ed->EditLayerOrigUID = uid.isNull() ? QString(u""_s) : uid; // set, even when empty
        ed->Layer_Merge(0, layerText);
        ed->setWindowTitle(QStringLiteral("Edit a layer from ") + windowTitle());
        // The palette list was emptied above and is filled here, once the colours are in place.
        ed->RefillPalette();
        ed->show();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("LayerList_EditLayer"), QString::fromUtf8(e.what()));
    }
}

// Closes an ordinary window directly. For a layer editor it first turns the whole chart into layer
// text by cutting and pasting it as a layer, then stores that text in the parent's row.
bool DesignWindow::_FileClose_Action() {
    if (!bIsLayerEditor) {
        close();
        return false;
    }
    Kestrova* app = Routines::theapp;
    QString text;
    // The cut empties the chart: kept here so a failed write-back can put it back.
    const Chart before = static_cast<const Chart&>(*this);
    try {
        // Selects the whole chart, so the cut takes everything in it.
        selectedx = 0;
        selectedy = 0;
        selectedxx = ChartWidth;
        selectedyy = ChartHeight;
        DoCut(false);
        DoPaste(false);
        bPasteAsLayer(true);
        bIsLayerEditor = false;
        if (!app) throw std::runtime_error("no application");
        const QString pasted = app->PasteintoDocument(thisinstance, (selectedxx + selectedx) / 2,
                                                      (selectedyy + selectedy) / 2, -1, false);
        // An even editor size shifts the origin by one cell: a layer 19 wide has an editor 20
        // wide, so its left grows by 1, while one 20 wide has 21 and keeps its left.
        const QString left = QString::number(EditLayerOrigLeft + (ChartWidth % 2 == 0 ? 1 : 0));
        const QString top = QString::number(EditLayerOrigTop + (ChartHeight % 2 == 0 ? 1 : 0));
        // The editor is one cell wider and higher than the layer: the layer keeps its own size.
        const QString width = QString::number(ChartWidth - 1), height = QString::number(ChartHeight - 1);
        text = LayerXml::rewrite(pasted, [&](const LayerXml::ElementContext& e, QXmlStreamAttributes& a) {
            // Only the first Properties element is the layer's own header; later ones pass through
            // unchanged.
            if (e.name == "Properties"_L1 && e.indexOfName == 0) {
                LayerXml::setAttribute(a, u"left"_s, left);
                LayerXml::setAttribute(a, u"top"_s, top);
                // Writing the original id back keeps the layer findable the next time it is
                // edited.
                LayerXml::setAttribute(a, u"uid"_s, EditLayerOrigUID);
                LayerXml::setAttribute(a, u"chartwidth"_s, width);
                LayerXml::setAttribute(a, u"chartheight"_s, height);
            }
            return true;
        });
    } catch (const std::exception& e) {
        // The chart was cut into the clip: put it back and stay open.
        Routines::LogException(QStringLiteral("FileClose"), QString::fromUtf8(e.what()));
        // Assigning through the Chart base restores the chart's contents without touching the rest
        // of the window.
        static_cast<Chart&>(*this) = before;
        Redraw(true, true);
        return false;
    }
    // The editor counts as saved unless the write-back below finds no row for it.
    bchangedsincesave(false);
    bool updated = false;
    // The parent pointer is tested before use, as there may be no parent window to write to.
    DesignWindow* parent = EditLayerparent.data();
    const bool hadParent = !EditLayerOrigUID.isNull();
    // An empty id is skipped, as it would match rows that have no id.
    if (parent && !EditLayerOrigUID.isEmpty()) {
        const QString thumbnail = LayerXml::parse(text)->thumbnail;
        const bool found = std::any_of(parent->layerRows.begin(), parent->layerRows.end(),
                                       [this](const LayerRow& row) { return row.id == EditLayerOrigUID; });
        // The parent's layer changes like any other edit of the parent: it can be undone, and
        // closing the parent asks to save it.
        if (found) parent->CopyToStore();
        for (std::size_t i = 0; i < parent->layerRows.size(); ++i) {
            LayerRow& row = parent->layerRows[i];
            // The loop does not stop at the first match, so rows sharing the id are all updated.
            if (row.id != EditLayerOrigUID) continue;
            row.data = text;
            updated = true;
            // Without a thumbnail, or with one that cannot be decoded, the row takes the new text
            // and keeps its old icon.
            if (thumbnail.isEmpty()) continue;
            PictureBudget::Decoded icon = PictureBudget().decode(thumbnail, kMaxLayerIconSide);
            if (icon.refusal != PictureRefusal::None)
                platform::showMessage(Strings::get("msLayerIconsUnreadable")
                                          .arg(Strings::get("lLayerRow").arg(qulonglong(i + 1))));
            else
                row.icon = std::move(icon.picture);
        }
        if (updated) {
            parent->bchangedsincesave(true);
            parent->layerRowsChanged();
        }
    }
    // The layer came from a parent but no row took it, so the user is told and the editor is
    // marked changed again before closing.
    if (hadParent && !updated) {
        platform::showMessage(Strings::get("msgLayerNotFound"));
        bchangedsincesave(true);
    }
    close();
    return false;
}

// ---- menu commands ----

void _mnuInsertPicture_Action(DesignWindow& win) {
    win.Layer_InsertPicture(QStringLiteral("IMAGE"));
}

void _mnuInsertOnion_Action(DesignWindow& win) {
    win.Layer_InsertPicture(QStringLiteral("ONION"));
}

void _mnuInsertPicClip_Action(DesignWindow& win) {
    win.Layer_InsertPicture(QStringLiteral("IMAGECLIP"));
}

void _mnuInsertOnionClip_Action(DesignWindow& win) {
    win.Layer_InsertPicture(QStringLiteral("ONIONCLIP"));
}

void _mEditPasteLayer_Action(DesignWindow& win) {
    // The flag must be set before the toolbar handler runs, so that the paste it arms is a layer
    // paste.
    win.bPasteAsLayer(true);
    win.Toolbar_handler_full(QStringLiteral("PASTEIT"));
    // With nothing to paste no paste was armed: left set, the flag would turn the next plain paste
    // into a layer.
    if (win.iDrawMode != DrawMode::Paste) win.bPasteAsLayer(false);
    win.bchangedsincesave(true);
}

void registerLayerCommands(CommandRegistry& r) {
    registerWindowCommand(r, "mnuInsertPicture", _mnuInsertPicture_Action);
    registerWindowCommand(r, "mnuInsertOnion", _mnuInsertOnion_Action);
    registerWindowCommand(r, "mnuInsertPicClip", _mnuInsertPicClip_Action);
    registerWindowCommand(r, "mnuInsertOnionClip", _mnuInsertOnionClip_Action);
    registerWindowCommand(r, "mEditPasteLayer", _mEditPasteLayer_Action);
    // The lambda drops the result, because a registered command returns nothing.
    registerWindowCommand(r, "FileClose", [](DesignWindow& w) { w._FileClose_Action(); });
}
