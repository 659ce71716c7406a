// The side panel through the user's clicks: the layers panel's rows and their icons, the selector's
// pages, and the motif browser.
#include "design/SidePanel.h"
#include "AppFixture.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/LayerRowActions.h"
#include "chart/LayerXml.h"
#include "chart/Layers.h"
#include "chart/UndoHistory.h"
#include "chart/XmlValues.h"
#include "controls/DirViewList.h"
#include "controls/QKBar.h"
#include "controls/Theme.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"
#include "design/contLayers.h"
#include "platform/PopupMenu.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

QString stitchLayer(int left = 0, int top = 0) {
    return QStringLiteral(R"(<Layer><Properties left="%1" top="%2" chartwidth="5" chartheight="4"/></Layer>)")
        .arg(left)
        .arg(top);
}

// A stitch layer of one full stitch of colour c at its position point.
QString stitchLayerWithStitch(int left, int top, int c) {
    LayerXml::Document d;
    d.props.left = left;
    d.props.top = top;
    d.props.chartwidth = 5;
    d.props.chartheight = 4;
    d.props.uid = QStringLiteral("1");
    d.stitches = {{0, 0, 0, double(c), 0}};
    return LayerXml::write(d);
}

QString pictureLayer(int picture) {
    return QStringLiteral(
               R"(<Layer><Properties left="1" top="1" chartwidth="20" chartheight="10" thepicture="%1"/></Layer>)")
        .arg(picture);
}

LayerRow row(const QString& id, const QString& data, const QString& kind = {}) {
    LayerRow r;
    r.id = id;
    r.data = data;
    r.kind = kind;
    r.locked = QStringLiteral("False");
    r.icon = QImage(32, 32, QImage::Format_ARGB32);
    r.icon.fill(kind.isEmpty() ? QColor(200, 40, 40) : QColor(40, 90, 200));
    return r;
}

// A 2 x 1 motif of two colours.
// Header, size, two cells, no knots or lines, two palette entries.
const QStringList kMotif =
    QStringList{QStringLiteral("\"Stitch Motif V2\"")} +
    QStringLiteral(R"(2 1 2 0 0 1 0 0 1 0 2 0 0 0 0 2 "Red" "321" 255 #FALSE# "Blue" "820" 16711680 #FALSE#)")
        .split(u' ');

class SidePanelTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        app->bShowContext = false;
        app->folder_myMotifs = tmp.filePath(QStringLiteral("x.motif"));
        // Folders of the test's own, without the bundled hardanger blocks and alphabet.
        app->folder_specials = tmp.filePath(QStringLiteral("specials"));
        app->folder_alphabets = tmp.filePath(QStringLiteral("alphabets"));
        for (const QString& f :
             {app->folder_myMotifs, app->folder_RecentClips, app->folder_specials, app->folder_alphabets})
            QDir().mkpath(f);
        platform::setPopupChooser([this](QMenu& menu, const QPoint&) -> QAction* {
            ++shownMenus;
            texts.clear();
            QAction* pick = nullptr;
            for (QAction* a : menu.actions()) {
                texts << a->text();
                if (a->text() == choose) pick = a;
            }
            return pick;
        });
        const int slot = app->CreateNewDoc(60, 50, 14.0, true, false, false, false, false);
        ASSERT_GE(slot, 0);
        win = app->charts[size_t(slot)];
        win->Event_Activate();
        // The window's deferred layout puts the palette page back. It runs now, not in the middle
        // of a page switch: a folder scan lets pending events through once the process is more
        // than 3 s old, so a test run after others would see it there and one run alone would not.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(win));
        QCoreApplication::processEvents();
        for (int i = 0; i < 100 && win->resizetimer()->isActive(); ++i)
            QTest::qWait(10);
        ASSERT_FALSE(win->resizetimer()->isActive());
        // The first show's layout moves the design area in steps, each a relayout that puts the
        // palette page back; a loaded machine delivers them late, so wait until it stands still.
        QSize area = win->maingrid()->parentWidget()->size();
        for (int still = 0, i = 0; still < 3 && i < 100; ++i) {
            QTest::qWait(20);
            const QSize now = win->maingrid()->parentWidget()->size();
            still = now == area ? still + 1 : 0;
            area = now;
        }
        panel = win->layersPanel();
        view = panel->mitems();
    }
    void TearDown() override {
        platform::setPopupChooser([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
        Theme::setMyDarkMode(false);
        closeAllCharts();
        AppFixture::TearDown();
    }

    QString log() const { return readText(Routines::debugLogPath()); }
    void clearLog() const { QFile::remove(Routines::debugLogPath()); }

    void setRows(std::vector<LayerRow> rows) {
        win->layerRows = std::move(rows);
        win->layerRowsChanged();
        showLayers();
    }
    void showLayers() {
        win->Listbox1()->setCurrentRow(5);
        // Wide enough for every column.
        panel->resize(471, 300);
        QCoreApplication::processEvents();
    }
    QPoint cell(int r, int c) const { return view->visualRect(view->model()->index(r, c)).center(); }
    void click(int r, int c, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, keys, cell(r, c));
    }

    DesignWindow* win = nullptr;
    contLayers* panel = nullptr;
    QTableView* view = nullptr;
    QString choose; // pop-up entry to choose; empty dismisses
    int shownMenus = 0;
    QStringList texts;
};

// ---- the layers panel ----

TEST_F(SidePanelTest, DeleteTakesASnapshotAndUndoBringsTheRowBackWithItsTags) {
    LayerRow a = row(QStringLiteral("1234"), stitchLayer(3, 4));
    a.visible = false;
    a.locked = QStringLiteral("True");
    a.transparency = XmlValues::colourText(QColor(153, 153, 153));
    setRows({a, row(QStringLiteral("77"), pictureLayer(0), QStringLiteral("IMAGE"))});
    win->CopyToStore();
    win->undoHistory().waitForSnapshots();
    win->bchangedsincesave(false);

    click(0, 2);
    ASSERT_EQ(win->layerRows.size(), 1u);
    EXPECT_EQ(win->layerRows[0].id, QStringLiteral("77"));
    EXPECT_EQ(view->model()->rowCount(), 1);
    EXPECT_TRUE(win->bchangedsincesave());

    win->undoHistory().waitForSnapshots();
    win->_EditUndo_Action();
    ASSERT_EQ(win->layerRows.size(), 2u);
    const LayerRow& back = win->layerRows[0];
    EXPECT_EQ(back.id, QStringLiteral("1234"));
    EXPECT_EQ(back.data, a.data);
    EXPECT_FALSE(back.visible);
    EXPECT_TRUE(LayerRows::isLocked(back));
    EXPECT_EQ(XmlValues::readColour(back.transparency), QColor(153, 153, 153));
    EXPECT_EQ(back.icon.size(), QSize(32, 32));
    EXPECT_EQ(QColor(back.icon.pixel(5, 5)), QColor(200, 40, 40));
    EXPECT_EQ(view->model()->rowCount(), 2); // the panel shows the restored rows
}

TEST_F(SidePanelTest, MergeWritesVisibleStitchLayersAndTakesTheirRowAway) {
    LayerRow hidden = row(QStringLiteral("2"), stitchLayerWithStitch(8, 8, 1));
    hidden.visible = false;
    setRows({row(QStringLiteral("1"), stitchLayerWithStitch(4, 6, 2)), hidden,
             row(QStringLiteral("3"), pictureLayer(0), QStringLiteral("image")),
             row(QStringLiteral("4"), pictureLayer(0), QStringLiteral("ONION"))});
    // Picture and onion-skin layers, and a hidden stitch layer, keep their rows; nothing merges.
    click(2, 3);
    click(3, 3);
    click(1, 3);
    EXPECT_EQ(win->layerRows.size(), 4u);
    EXPECT_EQ(win->cul1(8, 8), 0);

    // A visible stitch layer merges: its stitches go into the chart's cells and its row goes away.
    win->CopyToStore();
    win->undoHistory().waitForSnapshots();
    win->bchangedsincesave(false);
    click(0, 3);
    EXPECT_EQ(win->cul1(4, 6), 2);
    EXPECT_EQ(win->cul1(3, 6), 0);
    ASSERT_EQ(win->layerRows.size(), 3u);
    EXPECT_EQ(win->layerRows[0].id, QStringLiteral("2"));
    EXPECT_EQ(view->model()->rowCount(), 3);
    EXPECT_TRUE(win->bchangedsincesave());
    // The merge took a snapshot first: undo takes the stitches away and brings the row back.
    win->undoHistory().waitForSnapshots();
    win->_EditUndo_Action();
    EXPECT_EQ(win->cul1(4, 6), 0);
    ASSERT_EQ(win->layerRows.size(), 4u);
    EXPECT_EQ(win->layerRows[0].id, QStringLiteral("1"));
}

TEST_F(SidePanelTest, TransparencyMenuStoresGreysAndCancelStoresBlack) {
    setRows({row(QStringLiteral("1"), stitchLayer()),
             row(QStringLiteral("2"), pictureLayer(0), QStringLiteral("ONION"))});
    const auto colour = [&] { return XmlValues::readColour(win->layerRows[0].transparency); };
    choose = QStringLiteral("60% transparency");
    click(0, 5);
    EXPECT_EQ(texts, (QStringList{"80% transparency", "60% transparency", "40% transparency",
                                  "20% transparency", "Cancel"}));
    EXPECT_EQ(colour(), QColor(153, 153, 153));
    choose.clear(); // dismissed: nothing changes
    click(0, 5);
    EXPECT_EQ(colour(), QColor(153, 153, 153));
    choose = QStringLiteral("Cancel");
    click(0, 5);
    EXPECT_EQ(colour(), QColor(0, 0, 0));
    // An onion-skin layer has no transparency of its own.
    const int menus = shownMenus;
    click(1, 5);
    EXPECT_EQ(shownMenus, menus);
}

TEST_F(SidePanelTest, ArrowsMoveTheLayerOneCellAndTogglesFlip) {
    setRows(
        {row(QStringLiteral("1"), stitchLayer(0, 5)), row(QStringLiteral("2"), QStringLiteral("not xml"))});
    win->bchangedsincesave(false);
    const auto attr = [&](const char* name) {
        return LayerRows::layerAttribute(win->layerRows[0], QString::fromLatin1(name));
    };
    click(0, 7);
    EXPECT_EQ(attr("left"), -1);
    EXPECT_TRUE(win->layerRows[0].data.contains(QStringLiteral("left=\"-1\"")));
    EXPECT_TRUE(win->bchangedsincesave());
    click(0, 8);
    click(0, 8);
    click(0, 9);
    click(0, 10);
    click(0, 10);
    EXPECT_EQ(attr("left"), 1);
    EXPECT_EQ(attr("top"), 6);

    // A locked layer moves all the same; the lock and the eye flip and flip back.
    click(0, 6);
    EXPECT_TRUE(LayerRows::isLocked(win->layerRows[0]));
    click(0, 7);
    EXPECT_EQ(attr("left"), 0);
    click(0, 6);
    EXPECT_FALSE(LayerRows::isLocked(win->layerRows[0]));
    click(0, 4);
    EXPECT_FALSE(win->layerRows[0].visible);
    click(0, 4);
    EXPECT_TRUE(win->layerRows[0].visible);

    // A row whose text is not XML is left as it was, and the click is logged.
    clearLog();
    click(1, 7);
    EXPECT_EQ(win->layerRows[1].data, QStringLiteral("not xml"));
    EXPECT_TRUE(log().contains(QStringLiteral("Exception in cellclick ")));
}

TEST_F(SidePanelTest, ShrinkOffersPercentagesForStitchLayersOnly) {
    LayerXml::Document d;
    d.props.left = 20;
    d.props.top = 20;
    d.props.chartwidth = 10;
    d.props.chartheight = 8;
    d.props.uid = QStringLiteral("1");
    d.stitches = {{4, -2, 0, 1, 0}};
    setRows({row(QStringLiteral("1"), LayerXml::write(d)),
             row(QStringLiteral("2"), pictureLayer(0), QStringLiteral("IMAGE"))});
    choose = QStringLiteral("Cancel");
    click(0, 11);
    EXPECT_EQ(texts, (QStringList{"90% ", "80% ", "70% ", "60% ", "50% ", "40% ", "30% ", "20% ", "10% ",
                                  "Cancel"}));
    EXPECT_EQ(LayerRows::layerAttribute(win->layerRows[0], QStringLiteral("chartwidth")), 10);
    // 50 % halves the layer's size and its stitches' offsets; undo brings the old size back.
    win->CopyToStore();
    win->undoHistory().waitForSnapshots();
    choose = QStringLiteral("50% ");
    click(0, 11);
    EXPECT_EQ(LayerRows::layerAttribute(win->layerRows[0], QStringLiteral("chartwidth")), 5);
    EXPECT_EQ(LayerRows::layerAttribute(win->layerRows[0], QStringLiteral("chartheight")), 4);
    const auto shrunk = LayerXml::parse(win->layerRows[0].data);
    ASSERT_EQ(shrunk->stitches.size(), 1u);
    EXPECT_EQ(shrunk->stitches[0].X, 2);
    EXPECT_EQ(shrunk->stitches[0].Y, -1);
    EXPECT_TRUE(win->bchangedsincesave());
    win->undoHistory().waitForSnapshots();
    win->_EditUndo_Action();
    EXPECT_EQ(LayerRows::layerAttribute(win->layerRows[0], QStringLiteral("chartwidth")), 10);
    const int menus = shownMenus;
    click(1, 11);
    EXPECT_EQ(shownMenus, menus);
}

TEST_F(SidePanelTest, SelectingARowShowsTheLayerHandleAndThePicturesProportions) {
    win->BundledPics = {QImage(200, 100, QImage::Format_ARGB32)};
    setRows({row(QStringLiteral("1"), stitchLayer()),
             row(QStringLiteral("2"), pictureLayer(0), QStringLiteral("IMAGE")),
             row(QStringLiteral("3"), pictureLayer(4), QStringLiteral("IMAGE"))});
    click(1, 0);
    EXPECT_EQ(win->layerListIndex(), 1);
    EXPECT_DOUBLE_EQ(win->ImageRatio, 0.5);
    EXPECT_FALSE(win->LayerCanvas()->isHidden());
    click(0, 1);
    EXPECT_EQ(win->ImageRatio, -1);
    EXPECT_FALSE(win->LayerCanvas()->isHidden());
    click(2, 0); // its picture index lies past the pictures
    EXPECT_EQ(win->ImageRatio, -1);
    EXPECT_FALSE(win->LayerCanvas()->isHidden());
    win->selectLayerRow(-1);
    EXPECT_EQ(win->layerListIndex(), -1);
    EXPECT_TRUE(win->LayerCanvas()->isHidden());
    // The seam selects through the view as well.
    win->selectLayerRow(1);
    EXPECT_EQ(view->selectionModel()->selectedRows().value(0).row(), 1);
    EXPECT_EQ(win->selectedLayerRow, 1);
}

TEST_F(SidePanelTest, TheEditCellAsksTheWindowForEveryKindOfLayer) {
    setRows({row(QStringLiteral("11"), stitchLayerWithStitch(10, 10, 2)),
             row(QStringLiteral("22"), pictureLayer(0), QStringLiteral("IMAGE"))});
    QSignalSpy spy(panel, &contLayers::EditLayer);
    const auto editors = [&] {
        std::vector<DesignWindow*> found;
        for (DesignWindow* w : app->charts)
            if (w && w != win && w->bIsLayerEditor) found.push_back(w);
        return found;
    };
    click(1, 12);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 1);
    EXPECT_EQ(spy[0][1].toString(), QStringLiteral("22"));
    EXPECT_EQ(spy[0][2].toString(), pictureLayer(0));
    ASSERT_EQ(editors().size(), 1u);
    EXPECT_EQ(editors()[0]->EditLayerOrigUID, QStringLiteral("22"));

    // A stitch layer opens in an editor one cell larger each way, its stitch at the centre.
    click(0, 12);
    ASSERT_EQ(spy.count(), 2);
    ASSERT_EQ(editors().size(), 2u);
    DesignWindow* ed = editors()[0]->EditLayerOrigUID == QStringLiteral("11") ? editors()[0] : editors()[1];
    EXPECT_EQ(ed->EditLayerOrigUID, QStringLiteral("11"));
    EXPECT_EQ(ed->EditLayerparent.data(), win);
    EXPECT_EQ(ed->ChartWidth, 6);
    EXPECT_EQ(ed->ChartHeight, 5);
    EXPECT_EQ(ed->cul1(2, 2), 2);
}

TEST_F(SidePanelTest, TheHintLineNamesTheColumnUnderTheMouse) {
    setRows({row(QStringLiteral("1"), stitchLayer())});
    for (const auto& [column, hint] : {std::pair{11, "Shrink"},
                                       {2, "Delete"},
                                       {3, "Merge / flatten"},
                                       {4, "Visible"},
                                       {5, "Transparency"},
                                       {6, "Lock"},
                                       {8, "Drag row to change order"},
                                       {0, "Drag row to change order"}}) {
        panel->mitems_MouseMove(cell(0, column).x(), cell(0, column).y());
        EXPECT_EQ(panel->Canvas1()->caption(), QString::fromLatin1(hint)) << column;
    }
}

// A picture put in by Insert > Insert a picture has nothing to merge: its kind column offers no
// merge hint, on the hint line or as a tooltip, where a stitch layer's offers it.
TEST_F(SidePanelTest, OnlyAStitchLayerOffersToMerge) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString file = tmp.filePath(QStringLiteral("leaf.png"));
    ASSERT_TRUE(picture.save(file));
    dialogs.answer(QStringList{file});
    win->menuItem(QStringLiteral("mnuInsertPicture"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(win->layerRows.empty());
    win->layerRows.push_back(row(QStringLiteral("9"), stitchLayer()));
    win->layerRowsChanged();
    showLayers();
    ASSERT_EQ(view->model()->rowCount(), 2);
    QStringList seen;
    for (int r = 0; r < 2; ++r) {
        panel->mitems_MouseMove(cell(r, 3).x(), cell(r, 3).y());
        seen << panel->Canvas1()->caption() << view->model()->index(r, 3).data(Qt::ToolTipRole).toString();
    }
    EXPECT_EQ(seen.join(u'|'), QStringLiteral("||Merge / flatten|Merge / flatten"));
}

TEST_F(SidePanelTest, DroppingARowChangesTheOrderWithOneRedrawAfterwards) {
    // A and B cover the same cell in different colours.
    setRows({row(QStringLiteral("A"), stitchLayerWithStitch(10, 10, 1)),
             row(QStringLiteral("B"), stitchLayerWithStitch(10, 10, 2)),
             row(QStringLiteral("C"), stitchLayer())});
    const auto shown = [&] {
        win->TopLeftX = win->TopLeftY = 0;
        win->DrawOffSCreen(false);
        return QColor(win->OffScreen.pixel(10 * win->SquareSize + win->SquareSize / 4,
                                           10 * win->squaresizey + win->squaresizey / 4));
    };
    EXPECT_EQ(shown(), win->palRGB[1]); // the first row is drawn on top
    win->selectLayerRow(0);
    win->bchangedsincesave(false);
    win->stitchadded = false;
    std::unique_ptr<QMimeData> data(view->model()->mimeData({view->model()->index(0, 0)}));
    // Onto the lower half of the last row: row A goes to the bottom of the stack.
    const QRect last = view->visualRect(view->model()->index(2, 0));
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(last.center().x(), last.bottom() - 2), Qt::MoveAction, data.get(), Qt::LeftButton,
                    {});
    QCoreApplication::sendEvent(view->viewport(), &drop);

    QString order;
    for (const LayerRow& r : win->layerRows)
        order += r.id;
    EXPECT_EQ(order, QStringLiteral("BCA"));
    EXPECT_EQ(win->layerListIndex(), 2); // the selection went with its layer
    EXPECT_TRUE(win->bchangedsincesave());
    // Not redrawn yet: the redraw timer does it once, with the mouse up.
    EXPECT_TRUE(win->stitchadded);
    EXPECT_TRUE(win->redrawtimer()->isActive());
    win->redrawClock.tickies = DirViewList::ticks() - 200;
    win->redrawtimer_Action();
    EXPECT_FALSE(win->stitchadded);
    EXPECT_EQ(shown(), win->palRGB[2]); // now B is on top

    // Data of another panel moves nothing here.
    const int slot = app->CreateNewDoc(20, 20, 14.0, false, false, false, false, false);
    DesignWindow* other = app->charts[size_t(slot)];
    other->layerRows = {row(QStringLiteral("Z"), stitchLayer()), row(QStringLiteral("Y"), stitchLayer())};
    other->layerRowsChanged();
    std::unique_ptr<QMimeData> foreign(
        other->layersPanel()->model()->mimeData({other->layersPanel()->model()->index(1, 0)}));
    QDragEnterEvent strayEnter(QPoint(5, 5), Qt::MoveAction, foreign.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &strayEnter);
    EXPECT_FALSE(strayEnter.isAccepted());
    QDropEvent stray(QPointF(last.center()), Qt::MoveAction, foreign.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &stray);
    EXPECT_EQ(win->layerRows[0].id, QStringLiteral("B"));
}

TEST_F(SidePanelTest, HiddenAndTransparentLayersKeepTheirStateThroughSaveAndOpen) {
    win->BundledPics = {QImage(40, 20, QImage::Format_ARGB32)};
    win->BundledPics[0].fill(Qt::green);
    setRows({row(QStringLiteral("1"), stitchLayer()),
             row(QStringLiteral("2"), pictureLayer(0), QStringLiteral("IMAGE"))});
    click(0, 4);
    choose = QStringLiteral("60% transparency");
    click(1, 5);
    const QString path = QDir(app->folder_mycharts).filePath(QStringLiteral("Layers.chart"));
    ASSERT_TRUE(win->SaveChart(path, true, false, false, false));

    app->Event_OpenDocument(path);
    DesignWindow* opened = app->charts[size_t(app->iActiveDoc)];
    ASSERT_NE(opened, win);
    ASSERT_EQ(opened->layerRows.size(), 2u);
    EXPECT_FALSE(opened->layerRows[0].visible);
    EXPECT_TRUE(opened->layerRows[1].visible);
    EXPECT_EQ(XmlValues::readColour(opened->layerRows[1].transparency), QColor(153, 153, 153));
    // The panel shows the rows read, the first one selected.
    EXPECT_EQ(opened->layersPanel()->model()->rowCount(), 2);
    EXPECT_EQ(opened->layerListIndex(), 0);
    QCoreApplication::processEvents(); // and it stays selected once the window runs
    EXPECT_EQ(opened->layerListIndex(), 0);
}

// ---- the selector ----

TEST_F(SidePanelTest, TheSelectorHasSixPagesAndFiveInALayerEditor) {
    QListWidget* selector = win->Listbox1();
    QStringList captions;
    for (int i = 0; i < selector->count(); ++i)
        captions << selector->item(i)->text();
    EXPECT_EQ(captions, (QStringList{"Palette", "Motifs", "Alpha", "Special", "Clipboards", "Layers"}));
    win->bIsLayerEditor = true;
    win->SetupBars(false);
    EXPECT_EQ(selector->count(), 5);
    EXPECT_EQ(selector->currentRow(), 0);
    win->bIsLayerEditor = false;
}

TEST_F(SidePanelTest, EachPageShowsItsContent) {
    writeAll(QDir(app->folder_myMotifs).filePath(QStringLiteral("rose.motif")), tokenLines(kMotif));
    writeAll(QDir(app->folder_specials).filePath(QStringLiteral("knot.motif")), tokenLines(kMotif));
    win->currcolor = 2;
    QListWidget* selector = win->Listbox1();
    DirViewList* browser = win->DirView1();
    QCoreApplication::processEvents(); // the window's own layout after showing is done
    struct Page {
        int row;
        bool palette, browserShown, layers;
        bool mono;
        int rows; // rows in the browser
    };
    for (const Page& p : {Page{1, false, true, false, false, 1},
                          {3, false, true, false, true, 1},
                          {2, false, true, false, false, 0},
                          {4, false, true, false, false, 0},
                          {5, false, false, true, false, 0},
                          {0, true, false, false, false, 0}}) {
        selector->setCurrentRow(p.row);
        EXPECT_EQ(!win->listPal()->isHidden(), p.palette) << p.row;
        EXPECT_EQ(!win->palbutton()->isHidden(), p.palette) << p.row;
        EXPECT_EQ(!browser->isHidden(), p.browserShown) << p.row;
        EXPECT_EQ(!win->LayerList()->isHidden(), p.layers) << p.row;
        if (!p.browserShown) continue;
        EXPECT_EQ(browser->bMonoChrome, p.mono) << p.row;
        EXPECT_EQ(browser->list()->headerItem()->text(0), QStringLiteral("Select a Motif:"));
        EXPECT_EQ(browser->rowCount(), p.rows) << p.row;
        if (p.mono) {
            EXPECT_EQ(browser->rgbMonoColor, win->palRGB[2]);
        }
    }
    // With the selector disabled a new selection switches nothing.
    selector->setEnabled(false);
    selector->setCurrentRow(5);
    EXPECT_TRUE(win->LayerList()->isHidden());
    EXPECT_FALSE(win->listPal()->isHidden());
    selector->setEnabled(true);
}

// The palette row's counts stand whole at the panel's own width, in whatever font the list has;
// a panel too narrow for caption and counts shortens the caption.
TEST_F(SidePanelTest, ThePaletteRowShowsItsCountsWhole) {
    QListWidget* selector = win->Listbox1();
    const QRect row = selector->visualRect(selector->model()->index(0, 0));
    const QFontMetrics metrics(selector->font());
    const int room = row.width() - kSelectorTextLeft - 2;
    const QString counts =
        QStringLiteral(" (%1/ %2 used )").arg(win->palTotalcols).arg(win->palTotalCols_used);
    const QString caption = Strings::get("lOptionPalette");
    const QString shown = paletteRowText(caption, win->palTotalcols, win->palTotalCols_used, metrics, room);
    EXPECT_EQ(shown, caption + counts); // the panel as it opens has room for all of it
    EXPECT_LE(metrics.horizontalAdvance(shown), room);

    const QString many = QStringLiteral(" (400/ 120 used )");
    const QString narrow = paletteRowText(caption, 400, 120, metrics, metrics.horizontalAdvance(many) + 8);
    EXPECT_TRUE(narrow.endsWith(many)) << qPrintable(narrow);
    EXPECT_LE(metrics.horizontalAdvance(narrow), metrics.horizontalAdvance(many) + 8);
}

TEST_F(SidePanelTest, TheRepeatBoxSetsPasteStops) {
    QListWidget* selector = win->Listbox1();
    ASSERT_TRUE(app->bpastestops);
    const QRect motifs = selector->visualRect(selector->model()->index(1, 0));
    const QPoint box(motifs.right() - SelectorList::kColumn1Width / 2, motifs.center().y());
    QTest::mouseClick(selector->viewport(), Qt::LeftButton, {}, box);
    EXPECT_FALSE(app->bpastestops);
    EXPECT_EQ(selector->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(selector->currentRow(), 0); // the box is not the row
    QTest::mouseClick(selector->viewport(), Qt::LeftButton, {}, box);
    EXPECT_TRUE(app->bpastestops);
    // A disabled selector leaves the preference alone.
    selector->setEnabled(false);
    selector->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(app->bpastestops);
    selector->setEnabled(true);
    // Over the box the status bar says what it is for.
    Listbox1_MouseMove(*win, box.x(), box.y());
    EXPECT_EQ(win->StatusBar()->GetButton(QStringLiteral("ST_colorname"))->caption(),
              QStringLiteral("Repeat "));
}

TEST_F(SidePanelTest, RecentClipsTrimToTheFortyNewestAndControlClickClearsThem) {
    const QDir clips(app->folder_RecentClips);
    for (int i = 0; i < 45; ++i) {
        const QString name = clips.filePath(QStringLiteral("clip%1.motif").arg(i, 2, 10, QLatin1Char('0')));
        writeAll(name, tokenLines(kMotif));
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addSecs(-600 + i), QFileDevice::FileModificationTime);
    }
    QListWidget* selector = win->Listbox1();
    QCoreApplication::processEvents();
    selector->setCurrentRow(4);
    EXPECT_EQ(clips.entryList({QStringLiteral("*.motif")}).size(), 40);
    EXPECT_FALSE(clips.exists(QStringLiteral("clip04.motif")));
    EXPECT_TRUE(clips.exists(QStringLiteral("clip05.motif")));
    EXPECT_EQ(win->DirView1()->rowCount(), 40);
    EXPECT_EQ(static_cast<SelectorList*>(selector)->clipCount(), 40);

    // Control-click asks first; No keeps them.
    const QPoint clipRow = selector->visualRect(selector->model()->index(4, 0)).center();
    dialogs.answer(1);
    QTest::mouseClick(selector->viewport(), Qt::LeftButton, Qt::ControlModifier, clipRow);
    EXPECT_EQ(clips.entryList({QStringLiteral("*.motif")}).size(), 40);
    writeAll(clips.filePath(QStringLiteral("keep.txt")), "mine");
    dialogs.answer(0);
    QTest::mouseClick(selector->viewport(), Qt::LeftButton, Qt::ControlModifier, clipRow);
    EXPECT_TRUE(clips.entryList({QStringLiteral("*.motif")}).isEmpty());
    EXPECT_TRUE(clips.exists(QStringLiteral("keep.txt")));
    EXPECT_EQ(win->DirView1()->rowCount(), 0);
    // A plain click on another row deletes nothing.
    dialogs.clear();
    QTest::mouseClick(selector->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      selector->visualRect(selector->model()->index(1, 0)).center());
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // Control is let go again (the application remembers the keys of the last input).
    QTest::mouseClick(selector->viewport(), Qt::LeftButton, {}, clipRow);
}

// ---- the motif browser ----

TEST_F(SidePanelTest, ChoosingAMotifArmsThePasteInItsOwnColoursOrTheActiveOne) {
    writeAll(QDir(app->folder_myMotifs).filePath(QStringLiteral("rose.motif")), tokenLines(kMotif));
    writeAll(QDir(app->folder_specials).filePath(QStringLiteral("knot.MOTIF")), tokenLines(kMotif));
    writeAll(QDir(app->folder_myMotifs).filePath(QStringLiteral("rose.chart")), "not a motif");
    QListWidget* selector = win->Listbox1();
    QTreeWidget* rows = win->DirView1()->list();

    selector->setCurrentRow(1);
    ASSERT_EQ(win->DirView1()->rowCount(), 1);
    rows->setCurrentItem(win->DirView1()->row(0));
    EXPECT_EQ(win->iDrawMode, DrawMode::Paste);
    EXPECT_TRUE(app->bSomethingToPaste);
    EXPECT_EQ(app->internalClip.motifcolors, 2);
    EXPECT_EQ(app->internalClip.col1_copy[CellIndex(1, 0)], 2);
    EXPECT_EQ(app->selright, 2); // the motif's width: one spare column
    EXPECT_EQ(win->StatusBar()->GetButton(QStringLiteral("ST_colorname"))->caption(),
              QStringLiteral("rose.motif"));
    // The paste preview holds the motif with a margin of ten cells.
    EXPECT_EQ(win->picPaste.size(), QSize(12 * win->SquareSize, 11 * win->squaresizey));

    win->SetDrawMode(DrawMode::Full);
    win->currcolor = 3;
    selector->setCurrentRow(3);
    ASSERT_EQ(win->DirView1()->rowCount(), 1);
    rows->setCurrentItem(win->DirView1()->row(0));
    EXPECT_EQ(win->iDrawMode, DrawMode::PasteInColour);
    EXPECT_EQ(app->internalClip.motifcolors, 1);
    EXPECT_EQ(app->internalClip.palRGB[1], win->palRGB[3]);
    EXPECT_EQ(app->internalClip.col1_copy[CellIndex(1, 0)], 3); // the current colour itself
}

TEST_F(SidePanelTest, DeletingAMotifTakesItsThumbnailBesideItAndNothingElse) {
    const QDir motifs(app->folder_myMotifs); // a folder named "x.motif"
    writeAll(motifs.filePath(QStringLiteral("rose.motif")), tokenLines(kMotif));
    writeAll(motifs.filePath(QStringLiteral("rose.png")), "picture");
    const QString decoy = tmp.filePath(QStringLiteral("x.png/rose.motif"));
    QDir().mkpath(QFileInfo(decoy).absolutePath());
    writeAll(decoy, "someone else's");
    win->Listbox1()->setCurrentRow(1);
    QTreeWidget* rows = win->DirView1()->list();
    ASSERT_EQ(win->DirView1()->rowCount(), 1);
    const QPoint at = rows->visualItemRect(win->DirView1()->row(0)).center();

    // The context menu selects the row (arming its paste), then offers its three commands.
    choose = QStringLiteral("Delete file: rose.motif");
    dialogs.answer(1); // No
    emit rows->customContextMenuRequested(at);
    EXPECT_EQ(texts, (QStringList{"Delete file: rose.motif", "Open this as a new chart", "Paste as Layer"}));
    EXPECT_EQ(dialogs.shown.last().text, QStringLiteral("Delete file: rose.motif ?"));
    EXPECT_TRUE(motifs.exists(QStringLiteral("rose.motif")));
    EXPECT_EQ(win->iDrawMode, DrawMode::Paste);

    dialogs.answer(0); // Yes
    emit rows->customContextMenuRequested(at);
    EXPECT_FALSE(motifs.exists(QStringLiteral("rose.motif")));
    EXPECT_FALSE(motifs.exists(QStringLiteral("rose.png")));
    EXPECT_TRUE(QFileInfo::exists(decoy));
    EXPECT_EQ(win->DirView1()->rowCount(), 0);
    EXPECT_EQ(win->iDrawMode, DrawMode::Full);
}

// Taking a row away must not choose its neighbour: the user did not pick that motif, so neither its
// name in the status bar nor its stitches in the clip.
TEST_F(SidePanelTest, DeletingAMotifChoosesNoOtherMotif) {
    const QDir motifs(app->folder_myMotifs);
    writeAll(motifs.filePath(QStringLiteral("rose.motif")), tokenLines(kMotif));
    writeAll(motifs.filePath(QStringLiteral("tulip.motif")), tokenLines(kMotif));
    win->Listbox1()->setCurrentRow(1);
    QTreeWidget* rows = win->DirView1()->list();
    ASSERT_EQ(win->DirView1()->rowCount(), 2);
    ASSERT_EQ(DirViewList::rowTag(win->DirView1()->row(0)), motifs.filePath(QStringLiteral("rose.motif")));
    choose = QStringLiteral("Delete file: rose.motif");
    dialogs.answer(0); // Yes
    QSignalSpy changes(win->DirView1(), &DirViewList::Change);
    emit rows->customContextMenuRequested(rows->visualItemRect(win->DirView1()->row(0)).center());
    ASSERT_FALSE(motifs.exists(QStringLiteral("rose.motif")));
    EXPECT_EQ(win->DirView1()->rowCount(), 1);
    EXPECT_EQ(changes.count(), 1); // the right-click's own choice of rose
    EXPECT_EQ(win->StatusBar()->GetButton(QStringLiteral("ST_colorname"))->caption(),
              QStringLiteral("rose.motif"));
    EXPECT_EQ(win->DirView1()->selectedRow(), nullptr);
    EXPECT_EQ(win->iDrawMode, DrawMode::Full);
}

TEST_F(SidePanelTest, PasteAsLayerArmsThePasteForANewLayer) {
    writeAll(QDir(app->folder_myMotifs).filePath(QStringLiteral("rose.motif")), tokenLines(kMotif));
    win->Listbox1()->setCurrentRow(1);
    QTreeWidget* rows = win->DirView1()->list();
    ASSERT_EQ(win->DirView1()->rowCount(), 1);
    choose = QStringLiteral("Paste as Layer");
    emit rows->customContextMenuRequested(rows->visualItemRect(win->DirView1()->row(0)).center());
    EXPECT_TRUE(win->bPasteAsLayer());
    EXPECT_EQ(win->iDrawMode, DrawMode::Paste);
    // Below the rows with nothing selected there is no menu.
    rows->clearSelection();
    const int menus = shownMenus;
    emit rows->customContextMenuRequested(QPoint(5, rows->viewport()->height() - 2));
    EXPECT_EQ(shownMenus, menus);
}

} // namespace
