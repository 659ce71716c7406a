// Chart layers in a window: inserting a picture, dragging it, merging, the layer editor, damaged
// layers in a chart file.
#include "AppFixture.h"

#include "app/CommandRegistry.h"
#include "chart/LayerEdits.h"
#include "chart/LayerXml.h"
#include "design/DesignWindow.h"
#include "design/DraggableLayer.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"
#include "design/contLayers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPointer>

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Shared set-up for the layer tests. The helpers build a chart at a fixed scale, add layer rows
// from text, run commands by name and load saved files into new windows, so that a test can
// compare pixels, cells and file bytes with numbers worked out by hand.
class LayerWindow : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        registerAllCommands(registry);
        // Charts and pictures are written to this folder, so it has to exist before path() is used
        // for saving.
        QDir().mkpath(folder());
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    QString folder() const { return tmp.filePath(QStringLiteral("Files")); }
    QString path(const char* name) const { return QDir(folder()).filePath(QString::fromLatin1(name)); }

    DesignWindow* newChart(int w = 80, int h = 60) {
        const int slot = app->CreateNewDoc(w, h, 14.0, false, false, false, false, false);
        // EXPECT rather than ASSERT, since ASSERT's bare return doesn't compile in a function that
        // returns a value.
        EXPECT_GE(slot, 0);
        DesignWindow* win = app->charts[size_t(slot)];
        win->resize(1000, 700);
        win->palTotalcols = 3;
        win->palRGB[1] = QColor(200, 30, 30);
        win->palRGB[2] = QColor(30, 160, 60);
        win->palRGB[3] = QColor(40, 40, 200);
        for (int i = 1; i <= 3; ++i) {
            win->palSymbol[i] = i;
            win->palNumber[i] = QString::number(300 + i);
            win->palStrands[i] = 2;
        }
        // At 10 pixels a cell and no scrolling, pixel / 10 is the cell: 405 falls in the middle of
        // cell 40. The mouse and pixel positions in the tests depend on this.
        win->SquareSize = win->squaresizey = 10;
        win->TopLeftX = win->TopLeftY = 0;
        win->Redraw(true, false);
        return win;
    }
    void run(DesignWindow* win, const char* name) {
        const auto* command = registry.windowCommand(QString::fromLatin1(name));
        ASSERT_NE(command, nullptr) << name;
        (*command)(*win);
    }
    QString picture(const char* name, QSize size, QColor colour) {
        QImage p(size, QImage::Format_RGB32);
        p.fill(colour);
        // The top-left quarter is yellow and the rest is the given colour. The temporary painter
        // ends with this statement, so nothing is painting on the image when it is saved.
        QPainter(&p).fillRect(QRect(0, 0, size.width() / 2, size.height() / 2), Qt::yellow);
        const QString file = path(name);
        EXPECT_TRUE(p.save(file));
        return file;
    }
    // Stitch positions are offsets from the layer's centre, which is (left, top): an element at
    // (-2, 3) in a layer at (10, 20) belongs to cell (8, 23). The fourth value of an element is
    // its colour.
    static QString stitchLayer(int left, int top, int w, int h, std::vector<LayerXml::StitchElement> s) {
        LayerXml::Document d;
        d.props.left = left;
        d.props.top = top;
        d.props.chartwidth = w;
        d.props.chartheight = h;
        d.props.uid = QStringLiteral("1000");
        d.stitches = std::move(s);
        return LayerXml::write(d);
    }
    // Rows go in at the front, so the row added last is row 0 and earlier ones move down. A
    // missing id becomes 1000 plus the number of rows so far. The window isn't told of the change;
    // a test that needs that calls layerRowsChanged itself.
    static void addRow(DesignWindow* win, const QString& text, const QString& kind = {},
                       const QString& id = {}) {
        LayerRow row;
        row.data = text;
        row.kind = kind;
        row.id = id.isEmpty() ? QString::number(1000 + win->layerRows.size()) : id;
        win->layerRows.insert(win->layerRows.begin(), row);
    }
    // The reference points into the document held by keep, which the next call replaces, even a
    // call for another window. Read the value at once or copy it; don't hold two results side by
    // side.
    static const LayerXml::Properties& props(const DesignWindow* win, int row = 0) {
        static thread_local std::shared_ptr<const LayerXml::Parsed> keep;
        keep = LayerXml::parse(win->layerRows[size_t(row)].data);
        return keep->props;
    }
    // Loads into a fresh 10 x 10 chart's slot, so the window that saved the file stays open and
    // can be used alongside the loaded one.
    DesignWindow* reopen(const QString& file) {
        const int slot = app->CreateNewDoc(10, 10, 14.0, false, false, false, false, false);
        EXPECT_TRUE(app->LoadDoc(file, slot, QString(), false, false));
        return app->charts[size_t(slot)];
    }

    CommandRegistry registry;
};

} // namespace

TEST_F(LayerWindow, InsertedPictureDraggedFiveCellsStaysWhereDroppedAfterSaveAndReopen) {
    DesignWindow* win = newChart();
    // The answer is queued before the command runs, because the file dialog asks for it during the
    // command.
    dialogs.answer(QStringList{picture("p.png", QSize(40, 20), Qt::blue)});
    run(win, "mnuInsertPicture");
    ASSERT_EQ(win->layerRows.size(), 1u);
    EXPECT_EQ(win->layerRows[0].kind, QStringLiteral("IMAGE"));
    EXPECT_EQ(win->BundledPics.size(), 1);
    EXPECT_EQ(win->layerListIndex(), 0);
    EXPECT_TRUE(win->bchangedsincesave());
    // 30 cells in, 40 x 20 cells: the rectangle (30, 30)-(70, 50), centred on (50, 40).
    EXPECT_EQ(props(win).left, 50);
    EXPECT_EQ(props(win).top, 40);
    DraggableLayer* frame = win->layerFrame();
    // The left edge is (50 - 20) * 10 = 300 and the top (40 - 10) * 10 = 300; the size is 400 x
    // 200 plus half a cell, 5 pixels, each way.
    EXPECT_EQ(frame->geometry(), QRect(300, 300, 405, 205));
    EXPECT_EQ(frame->PositionAtMouseDownx, 30);
    EXPECT_FALSE(win->layerPic.isNull());

    // A press in the middle of the frame moves; the chart canvas carries the drag.
    const int mode = win->iDrawMode;
    // These coordinates are relative to the frame: (100, 50) inside a frame at (300, 300) is the
    // canvas point (400, 350) where the drag starts below. The false result leaves the press for
    // the canvas, while a locked layer returns true.
    EXPECT_FALSE(win->LayerCanvas_MouseDown(100, 50));
    EXPECT_EQ(win->iDrawMode, DrawMode::LayerDrag);
    EXPECT_TRUE(win->mLayerResizeType.isEmpty());
    win->maingrid_MouseDown(400, 350, false);
    // A stop halfway, at 2.5 cells. The final position must depend on the whole move of 50 pixels,
    // 5 cells, which takes the centre from 50 to 55.
    win->maingrid_MouseDrag(425, 350);
    win->maingrid_MouseDrag(450, 350);
    win->maingrid_MouseUp(450, 350);
    // Letting go gives back the tool that was active before the drag.
    EXPECT_EQ(win->iDrawMode, mode);
    EXPECT_EQ(props(win).left, 55);
    EXPECT_EQ(props(win).top, 40);
    EXPECT_EQ(props(win).chartwidth, 40);
    EXPECT_EQ(props(win).chartheight, 20);
    // The panel's selection gave the picture's proportions; a move keeps the size all the same.
    EXPECT_DOUBLE_EQ(win->ImageRatio, 0.5);

    ASSERT_TRUE(win->SaveChart(path("moved.chart"), true, true, false, false));
    DesignWindow* again = reopen(path("moved.chart"));
    ASSERT_EQ(again->layerRows.size(), 1u);
    EXPECT_EQ(props(again).left, 55);
    EXPECT_EQ(props(again).top, 40);
    EXPECT_EQ(again->BundledPics.size(), 1);
    EXPECT_EQ(again->BundledPics[0].size(), QSize(40, 20));

    // Pulling the bottom-right corner 10 cells down keeps the picture's proportions: 60 x 30 cells.
    win->Redraw(true, false);
    // This is still the first window, not the reopened one, with the layer where the drag left it.
    const QRect at = win->layerFrame()->geometry();
    EXPECT_FALSE(win->LayerCanvas_MouseDown(at.width() - 3, at.height() - 3));
    EXPECT_EQ(win->mLayerResizeType, QStringLiteral("BR"));
    // Added up by hand because QRect::right() and bottom() return one less than position plus
    // size.
    const int right = at.x() + at.width(), bottom = at.y() + at.height();
    win->maingrid_MouseDown(right - 3, bottom - 3, false);
    win->maingrid_MouseDrag(right, bottom + 100);
    win->maingrid_MouseUp(right, bottom + 100);
    // The height goes from 20 to 30 cells, and the width follows as 30 / 0.5 = 60, although the
    // mouse moved only 3 pixels sideways.
    EXPECT_EQ(props(win).chartheight, 30);
    EXPECT_EQ(props(win).chartwidth, 60);
}

TEST_F(LayerWindow, FrameCornersLocksAndCancelledInsert) {
    DesignWindow* win = newChart();
    // An invalid QVariant stands for a file dialog that was cancelled: it must end in the message
    // and add no row.
    dialogs.answer(QVariant());
    win->Layer_InsertPicture(QStringLiteral("ONION"));
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Unable to open that file as a picture.")));
    EXPECT_TRUE(win->layerRows.empty());

    addRow(
        win,
        QStringLiteral(R"(<Layer><Properties left="20" top="20" chartwidth="10" chartheight="6"/></Layer>)"),
        QStringLiteral("IMAGE"));
    win->selectLayerRow(0);
    // Set by hand so that the corner zones are tested against round numbers, whatever size the
    // layer itself would give the frame.
    win->layerFrame()->setGeometry(0, 0, 100, 60);
    struct Press {
        int x, y;
        const char* corner;
    };
    // The presses sit on both sides of the zone limits. In a frame of 100 x 60, x = 88 is outside
    // the right zone and 89 inside, while y = 47 is outside the bottom zone and 48 inside. The
    // limits differ by one: width - 12 is out, height - 12 is in.
    for (const Press p : {Press{5, 5, "TL"}, Press{95, 5, "TR"}, Press{88, 5, ""}, Press{89, 5, "TR"},
                          Press{5, 48, "BL"}, Press{5, 47, ""}, Press{50, 30, ""}}) {
        // Reset for each press, since an accepted press switches the window to the layer drag
        // mode.
        win->iDrawMode = 1;
        EXPECT_FALSE(win->LayerCanvas_MouseDown(p.x, p.y));
        EXPECT_EQ(win->mLayerResizeType, QString::fromLatin1(p.corner)) << p.x << "," << p.y;
    }
    // In a frame only 20 pixels wide, x = 10 is already past 20 - 12 = 8, so the press must count
    // as the right corner.
    win->layerFrame()->setGeometry(0, 0, 20, 60);
    EXPECT_FALSE(win->LayerCanvas_MouseDown(10, 5));
    EXPECT_EQ(win->mLayerResizeType, QStringLiteral("TR"));
    // A locked layer takes the press and stays in the current tool.
    win->layerRows[0].locked = QStringLiteral("True");
    win->iDrawMode = 1;
    EXPECT_TRUE(win->LayerCanvas_MouseDown(5, 5));
    EXPECT_EQ(win->iDrawMode, 1);
    win->iDrawMode = 1;
}

TEST_F(LayerWindow, PressOnALayerSelectsIt) {
    DesignWindow* win = newChart();
    addRow(win, stitchLayer(10, 10, 4, 4, {{0, 0, 0, 1, 0}}));
    win->layers_switchview();
    // Nothing is selected beforehand, so index 0 below can only come from the hit.
    win->selectLayerRow(-1);
    // The layer is 4 cells wide around (10, 10), roughly pixels 80 to 120 each way. (100, 100)
    // hits it; (300, 300) misses and must also clear the selection.
    EXPECT_TRUE(win->layer_detecthit(100, 100));
    EXPECT_EQ(win->layerListIndex(), 0);
    EXPECT_FALSE(win->layer_detecthit(300, 300));
    EXPECT_EQ(win->layerListIndex(), -1);
    // With no layer selected, the handle is parked to the left of the visible area.
    EXPECT_EQ(win->LayerCanvas()->x(), -900);
}

TEST_F(LayerWindow, MergeThenUndoSavesTheSameBytes) {
    DesignWindow* win = newChart();
    win->Add_Stitch(1, 1, Chart::kFull, 3);
    addRow(win, stitchLayer(10, 20, 4, 4, {{-2, 3, 0, 2, 0}, {0, 0, 1, 1, 3}}));
    ASSERT_TRUE(win->SaveChart(path("before.chart"), true, true, false, false));
    const QByteArray before = readAll(path("before.chart"));

    // The layers panel's merge: snapshot, merge, drop the row.
    win->CopyToStore();
    // The snapshot has to come before the merge, because undo goes back to it. The merge only puts
    // stitches into the cells; the row is still there and must be erased by the caller, or the
    // layer would be present twice.
    win->Layer_Merge(0, QString());
    win->layerRows.erase(win->layerRows.begin());
    win->layerRowsChanged();
    // The offset (-2, 3) from the centre (10, 20) gives cell (8, 23). The element at the centre
    // carries two colours, 1 and 3, which end up in cul1 and cul2.
    EXPECT_EQ(win->cul1(8, 23), 2);
    EXPECT_EQ(win->cul1(10, 20), 1);
    EXPECT_EQ(win->cul2(10, 20), 3);
    win->_EditUndo_Action();
    ASSERT_EQ(win->layerRows.size(), 1u);
    EXPECT_EQ(win->cul1(8, 23), 0);
    ASSERT_TRUE(win->SaveChart(path("after.chart"), true, true, false, false));
    // Comparing whole files also catches a difference in saved data that the checks above don't
    // look at.
    EXPECT_EQ(readAll(path("after.chart")), before);
}

TEST_F(LayerWindow, PasteAsLayerThenMergeAndUndoSavesTheSameBytes) {
    DesignWindow* win = newChart();
    // 4 columns by 3 rows make 12 stitched cells, coloured 1 to 3 in diagonals.
    for (int x = 2; x < 6; ++x)
        for (int y = 2; y < 5; ++y)
            win->SetFull(x, y, 1 + (x + y) % 3);
    run(win, "SelectAll");
    run(win, "mEditmEditCopy");
    ASSERT_TRUE(app->bSomethingToPaste);
    run(win, "mEditPasteLayer");
    EXPECT_EQ(win->iDrawMode, DrawMode::Paste);
    // A click at cell (40, 30) pastes the block as a layer centred there; the cells stay as they were.
    win->maingrid_MouseDown(405, 305, false);
    win->maingrid_MouseUp(405, 305);
    ASSERT_EQ(win->layerRows.size(), 1u);
    // The request to paste as a layer holds for one paste and is dropped once the layer is made.
    EXPECT_FALSE(win->bPasteAsLayer());
    EXPECT_EQ(props(win).left, 40);
    EXPECT_EQ(props(win).top, 30);
    // Only stitched cells become elements: Select All took in 80 x 60 cells, yet the layer holds
    // 12.
    ASSERT_EQ(LayerXml::parse(win->layerRows[0].data)->stitches.size(), 12u);
    const auto stitched = [win] {
        int n = 0;
        for (int x = 0; x < win->ChartWidth; ++x)
            for (int y = 0; y < win->ChartHeight; ++y)
                n += win->cul1(x, y) != 0;
        return n;
    };
    EXPECT_EQ(stitched(), 12);
    // Parsed now because the row is erased before its stitches are compared with the merged cells.
    const auto pasted = LayerXml::parse(win->layerRows[0].data);
    ASSERT_TRUE(win->SaveChart(path("pasted.chart"), true, true, false, false));
    const QByteArray before = readAll(path("pasted.chart"));

    // The layers panel's merge, then undo.
    win->CopyToStore();
    win->Layer_Merge(0, QString());
    win->layerRows.erase(win->layerRows.begin());
    win->layerRowsChanged();
    // 12 original cells and 12 merged ones. The total shows that the block landed around the click
    // and not back on the cells it was copied from, at x 2 to 5 and y 2 to 4.
    EXPECT_EQ(stitched(), 24);
    for (const LayerXml::StitchElement& st : pasted->stitches)
        EXPECT_EQ(win->cul1(40 + int(st.X), 30 + int(st.Y)), int(st.C)) << st.X << "," << st.Y;
    win->_EditUndo_Action();
    ASSERT_EQ(win->layerRows.size(), 1u);
    EXPECT_EQ(stitched(), 12);
    ASSERT_TRUE(win->SaveChart(path("undone.chart"), true, true, false, false));
    EXPECT_EQ(readAll(path("undone.chart")), before);
}

TEST_F(LayerWindow, EditorOpensAroundTheLayerAndClosingWritesTheSameLayerBack) {
    DesignWindow* win = newChart();
    win->setWindowTitle(QStringLiteral("Parent.chart"));
    // The row's id, 1234, differs on purpose from the uid of 1000 that stitchLayer writes, so the
    // checks can tell which of them is written back.
    addRow(win, stitchLayer(40, 30, 10, 6, {{-5, -3, 0, 2, 0}, {5, 3, 0, 3, 0}, {0, 0, 1, 1, 3}}), {},
           QStringLiteral("1234"));
    // The cells the layer gives its parent when merged.
    const auto merged = [](const DesignWindow* w) {
        // Copies the chart part of the window, so the trial merge leaves the window's own cells
        // and rows alone and can be repeated for comparison.
        Chart copy = *w;
        EXPECT_TRUE(::Layer_Merge(copy, 0, QString()));
        std::vector<std::array<int, 4>> cells;
        for (int x = 0; x < copy.ChartWidth; ++x)
            for (int y = 0; y < copy.ChartHeight; ++y)
                if (copy.cul1(x, y) || copy.cul2(x, y))
                    cells.push_back({x, y, copy.cul1(x, y), copy.cul2(x, y)});
        return cells;
    };
    const auto before = merged(win);
    ASSERT_EQ(before.size(), 3u);

    win->LayerList_EditLayer(0, win->layerRows[0].id, win->layerRows[0].data);
    QPointer<DesignWindow> ed;
    // Slots in app->charts can be null, hence the test of w before it is used.
    for (DesignWindow* w : app->charts)
        if (w && w != win) ed = w;
    ASSERT_FALSE(ed.isNull());
    EXPECT_TRUE(ed->bIsLayerEditor);
    // Offsets from -5 to 5 need 11 columns and -3 to 3 need 7 rows, one more each way than the
    // stored 10 x 6. The element at (-5, -3) therefore shows at the editor's cell (0, 0), and the
    // one at (5, 3) at (10, 6).
    EXPECT_EQ(ed->ChartWidth, 11);
    EXPECT_EQ(ed->ChartHeight, 7);
    EXPECT_EQ(ed->cul1(0, 0), 2);
    EXPECT_EQ(ed->cul1(10, 6), 3);
    EXPECT_EQ(ed->palRGB[2], win->palRGB[2]);
    EXPECT_EQ(ed->windowTitle(), QStringLiteral("Edit a layer from Parent.chart"));
    EXPECT_EQ(ed->EditLayerparent.data(), win);

    // Closing the editor unchanged writes the layer back: same parent cells, same size, same uid.
    ed->_FileClose_Action();
    QCoreApplication::processEvents();
    ASSERT_EQ(win->layerRows.size(), 1u);
    EXPECT_EQ(win->layerRows[0].id, QStringLiteral("1234"));
    // The editor's extra column and row are taken off again on the way back; otherwise the layer
    // would grow by a cell at every edit.
    EXPECT_EQ(props(win).chartwidth, 10);
    EXPECT_EQ(props(win).chartheight, 6);
    EXPECT_TRUE(win->layerRows[0].data.contains(QStringLiteral(R"(uid="1234")")));
    EXPECT_EQ(merged(win), before);
    // Closing may delete the window or just hide it; the QPointer turns null in the first case, so
    // both can be checked without touching a deleted object.
    EXPECT_TRUE(ed.isNull() || ed->isHidden());

    // A second round trip changes nothing either.
    win->LayerList_EditLayer(0, win->layerRows[0].id, win->layerRows[0].data);
    // Cleared so that the editor of the first round can't pass for a newly opened one.
    ed = nullptr;
    for (DesignWindow* w : app->charts)
        if (w && w != win && w->bIsLayerEditor) ed = w;
    ASSERT_FALSE(ed.isNull());
    ed->_FileClose_Action();
    EXPECT_EQ(props(win).chartwidth, 10);
    EXPECT_EQ(props(win).chartheight, 6);
    EXPECT_EQ(merged(win), before);

    // An unreadable layer text opens nothing.
    const int open = app->openChartCount();
    win->LayerList_EditLayer(0, QStringLiteral("1"), QStringLiteral("<Layer"));
    EXPECT_EQ(app->openChartCount(), open);
}

TEST_F(LayerWindow, DamagedLayersOpenAndTheOthersDraw) {
    DesignWindow* win = newChart();
    QImage blue(8, 8, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    // One bundled picture means that only index 0 exists; the two rows that ask for picture 50
    // point at nothing.
    win->BundledPics = {blue};
    // The palette has three colours, so 9999 matches no entry.
    addRow(win, stitchLayer(5, 5, 2, 2, {{0, 0, 0, 9999, 0}}));
    addRow(
        win,
        QStringLiteral(
            R"(<Layer><Properties left="20" top="5" chartwidth="4" chartheight="4" thepicture="50"/></Layer>)"),
        QStringLiteral("ONION"));
    addRow(
        win,
        QStringLiteral(
            R"(<Layer><Properties left="30" top="5" chartwidth="4" chartheight="4" thepicture="50"/></Layer>)"),
        QStringLiteral("IMAGE"));
    addRow(
        win,
        QStringLiteral(
            R"(<Layer><Properties left="40" top="5" chartwidth="4" chartheight="4" thepicture="0"/></Layer>)"),
        QStringLiteral("IMAGE"));
    addRow(win, stitchLayer(2, 20, 1, 1, {{0, 0, 0, 1, 0}}));
    ASSERT_TRUE(win->SaveChart(path("damaged.chart"), true, true, false, false));

    DesignWindow* again = reopen(path("damaged.chart"));
    // Damaged rows are kept on loading, not dropped: all five come back.
    ASSERT_EQ(again->layerRows.size(), 5u);
    // The reopened window has its own scale and scroll position, so both are set again before
    // pixels are read.
    again->SquareSize = again->squaresizey = 10;
    again->TopLeftX = again->TopLeftY = 0;
    again->DrawOffSCreen(false);
    // Pixel (25, 205) is the middle of cell (2, 20), where the sound stitch layer has colour 1.
    // Pixel (405, 55) lies in cell (40, 5), the centre of the picture layer that has a valid
    // index.
    EXPECT_EQ(QColor(again->OffScreen.pixel(25, 205)), QColor(200, 30, 30));
    EXPECT_EQ(QColor(again->OffScreen.pixel(405, 55)), QColor(Qt::blue));
    // Merging every layer for an output passes the bad colour by.
    again->CopyToStore();
    Layers_MergeAllForPrint(*again);
    EXPECT_EQ(again->cul1(2, 20), 1);
    EXPECT_EQ(again->cul1(5, 5), 0);
}

TEST_F(LayerWindow, ScreenshotOfAStitchLayerOverCellsAndATracingPictureUnder) {
    DesignWindow* win = newChart(60, 40);
    for (int x = 2; x < 30; ++x)
        for (int y = 2; y < 20; ++y)
            win->SetFull(x, y, (x + y) % 2 ? 2 : 3);
    QImage trace(200, 120, QImage::Format_RGB32);
    trace.fill(QColor(255, 220, 160));
    QPainter(&trace).fillRect(QRect(20, 20, 120, 60), QColor(120, 80, 40));
    win->BundledPics = {trace};
    // 200 x 120 pixels over 40 x 24 cells is 5 picture pixels a cell. The layer starts at cell
    // (10, 3), so the brown rectangle covers columns 14 to 37 and rows 7 to 18.
    addRow(
        win,
        QStringLiteral(
            R"(<Layer><Properties left="30" top="15" chartwidth="40" chartheight="24" thepicture="0"/></Layer>)"),
        QStringLiteral("ONION"));
    // 9 x 7 elements around the centre, alternating between two kinds like a chequerboard; the
    // centre one has 0 as its third value and shows plain colour 1.
    std::vector<LayerXml::StitchElement> block;
    for (int x = -4; x <= 4; ++x)
        for (int y = -3; y <= 3; ++y)
            block.push_back({double(x), double(y), double((x + y) % 2 != 0 ? 1 : 0), 1, 2});
    addRow(win, stitchLayer(15, 10, 8, 6, block));
    win->selectLayerRow(0);
    win->layerFrame()->show();
    win->show();
    win->Redraw(true, false);
    QCoreApplication::processEvents();
    // The stitch layer covers the cells; the tracing picture shows only where no cell is.
    EXPECT_EQ(QColor(win->OffScreen.pixel(155, 105)), QColor(200, 30, 30));
    // Cell (35, 10) lies inside the brown rectangle but right of the stitched cells, which end at
    // column 29. Cell (15, 10) above has colour 2 of its own, so red there proves that the layer
    // is drawn on top.
    EXPECT_EQ(QColor(win->OffScreen.pixel(355, 105)), QColor(120, 80, 40));
    const QImage shot = win->grab().toImage();
    // When this variable holds a path, the picture of the window is saved there for viewing; when
    // it is unset, nothing is written and the test only checks that the grab worked.
    const QString out = qEnvironmentVariable("KESTROVA_LAYER_SHOT");
    if (!out.isEmpty()) shot.save(out);
    EXPECT_FALSE(shot.isNull());
}

TEST_F(LayerWindow, WideBlockPastedAsLayerReopensWithItsRowPicture) {
    // A block of 100 columns: its row picture, three pixels a cell, is 300 pixels wide.
    DesignWindow* win = newChart(120, 40);
    for (int x = 0; x < 100; ++x)
        win->SetFull(x, 1, 1 + x % 3);
    // The corners are inclusive: 0 to 99 is 100 columns. Setting all four back to 0 after the copy
    // clears the selection.
    win->selectedx = 0;
    win->selectedy = 0;
    win->selectedxx = 99;
    win->selectedyy = 2;
    run(win, "mEditmEditCopy");
    win->selectedx = win->selectedy = win->selectedxx = win->selectedyy = 0;
    run(win, "mEditPasteLayer");
    // A click in cell (60, 20) leaves room for 50 columns either side in a chart 120 wide.
    win->maingrid_MouseDown(605, 205, false);
    win->maingrid_MouseUp(605, 205);
    ASSERT_EQ(win->layerRows.size(), 1u);
    const QImage icon = win->layerRows[0].icon;
    ASSERT_FALSE(icon.isNull());
    ASSERT_TRUE(win->SaveChart(path("wide.chart"), true, true, false, false));

    dialogs.clear();
    DesignWindow* again = reopen(path("wide.chart"));
    // A refused picture would be reported in a message on opening, so silence here means that the
    // wide icon was accepted.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
    ASSERT_EQ(again->layerRows.size(), 1u);
    EXPECT_EQ(again->layerRows[0].icon.size(), icon.size());

    // Edited in a window of its own and closed, it gets that window's picture, again unrefused.
    dialogs.clear();
    // Goes through the panel's cell click, in column 12 of row 0, instead of calling the editor
    // directly as the other test does.
    again->layersPanel()->mitems_CellClick(0, 12, QPoint());
    DesignWindow* ed = nullptr;
    for (DesignWindow* w : app->charts)
        if (w && w->bIsLayerEditor) ed = w;
    ASSERT_NE(ed, nullptr);
    ASSERT_EQ(ed->ChartWidth, 100);
    ed->_FileClose_Action();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
    // Three pixels for each of the editor's columns, the one past its width included.
    EXPECT_GE(again->layerRows[0].icon.width(), 3 * 100);
}

// A picture pulled by a corner starts where its frame started when let go: pulled by the bottom
// right, its top-left corner stays put.
TEST_F(LayerWindow, PictureResizedByACornerStartsWhereItsFrameWasLetGo) {
    struct Pull {
        const char* corner;
        int dx, dy;       // the mouse's move, in pixels
        QPoint pictureAt; // the picture's top-left pixel afterwards
    };
    // 40 x 20 cells at 10 pixels a cell, inserted 30 cells in: pixels (300, 300) to (700, 500).
    for (const Pull& p : {Pull{"BR", 0, 100, {300, 300}}, Pull{"TL", 0, -100, {300, 200}},
                          Pull{"BR", -200, -100, {300, 300}}, Pull{"TR", 0, 50, {300, 350}}}) {
        SCOPED_TRACE(testing::Message() << p.corner << " " << p.dx << "," << p.dy);
        // Larger than the default chart, so a picture that grows to 60 x 30 cells from column 30
        // still fits.
        DesignWindow* win = newChart(120, 90);
        dialogs.answer(QStringList{picture("p.png", QSize(40, 20), Qt::blue)});
        run(win, "mnuInsertPicture");
        ASSERT_EQ(win->layerRows.size(), 1u);
        const QRect at = win->layerFrame()->geometry();
        // The first letter of the corner gives top or bottom, the second left or right; the press
        // is placed 3 pixels inside that corner of the frame.
        const bool right = p.corner[1] == 'R', bottom = p.corner[0] == 'B';
        const QPoint press(right ? at.width() - 3 : 3, bottom ? at.height() - 3 : 3);
        ASSERT_FALSE(win->LayerCanvas_MouseDown(press.x(), press.y()));
        ASSERT_EQ(win->mLayerResizeType, QString::fromLatin1(p.corner));
        // The frame takes positions relative to itself and the chart canvas takes its own, so the
        // frame's origin is added for the drag.
        const QPoint from = at.topLeft() + press;
        win->maingrid_MouseDown(from.x(), from.y(), false);
        win->maingrid_MouseDrag(from.x() + p.dx / 2, from.y() + p.dy / 2);
        win->maingrid_MouseDrag(from.x() + p.dx, from.y() + p.dy);
        win->maingrid_MouseUp(from.x() + p.dx, from.y() + p.dy);
        const LayerView view{win->TopLeftX, win->TopLeftY, win->SquareSize, win->squaresizey};
        // Worked out from the stored layer, not from the frame, so it shows where the picture will
        // be drawn after the drag is over.
        const QRect shown = layerPictureRect(layerBox(props(win)), view);
        // Pulling TL up by 100 pixels moves the top from 300 to 200 and leaves the left edge at
        // 300, although the width changes too. Pulling TR down by 50 puts the top at 350.
        EXPECT_EQ(shown.topLeft(), p.pictureAt);
        closeAllCharts();
    }
}

// Paste as Layer with nothing to paste arms nothing: a later plain paste goes into the cells.
TEST_F(LayerWindow, PasteAsLayerWithNothingToPasteLeavesTheNextPastePlain) {
    DesignWindow* win = newChart();
    // Forces the refusal whatever was copied before; the message must appear and the tool must not
    // change to pasting.
    app->bSomethingToPaste = false;
    run(win, "mEditPasteLayer");
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Nothing to paste")));
    EXPECT_NE(win->iDrawMode, DrawMode::Paste);
    win->SetFull(3, 3, 1);
    // Equal corners select the single cell (3, 3).
    win->selectedx = win->selectedy = win->selectedxx = win->selectedyy = 3;
    run(win, "mEditmEditCopy");
    win->selectedx = win->selectedy = win->selectedxx = win->selectedyy = 0;
    run(win, "EditPaste");
    ASSERT_EQ(win->iDrawMode, DrawMode::Paste);
    win->maingrid_MouseDown(405, 305, false);
    win->maingrid_MouseUp(405, 305);
    // A layer row here would mean that the refused command had left its request behind for this
    // paste; the stitch belongs in cell (40, 30) instead.
    EXPECT_TRUE(win->layerRows.empty());
    EXPECT_EQ(win->cul1(40, 30), 1);
}
