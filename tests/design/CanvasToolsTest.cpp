// The drawing tools as the user drives them on a chart window: the mark tool with Control, the fill
// pop-up after a copy, the paste previews, the hand tool over a picture layer, the palette
// clean-ups inside a selection and the flips of a selected area.
#include "AppFixture.h"
#include "ChartWindows.h"
#include "base/Strings.h"
#include "chart/BackStitch.h"
#include "chart/Knot.h"
#include "chart/LayerXml.h"
#include "chart/UndoHistory.h"
#include "chart/XmlValues.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"
#include "platform/PopupMenu.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QLineF>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <map>
#include <string>

namespace {

class CanvasTools : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        platform::setPopupChooser([this](QMenu& menu, const QPoint&) -> QAction* {
            shownEntries.clear();
            QAction* pick = nullptr;
            // Entries of submenus count as the menu's own.
            std::function<void(const QMenu&)> walk = [&](const QMenu& m) {
                for (QAction* a : m.actions()) {
                    if (a->isSeparator()) continue;
                    if (a->menu()) {
                        walk(*a->menu());
                        continue;
                    }
                    shownEntries << a->objectName();
                    if (!choose.isEmpty() &&
                        (a->objectName().compare(choose, Qt::CaseInsensitive) == 0 || a->text() == choose))
                        pick = a;
                }
            };
            walk(menu);
            return pick;
        });
        win = openTestChart(*app, 60, 40, 4);
        ASSERT_TRUE(win && win == app->charts[0]);
        win->RefillPalette();
        win->currcolor = 2;
        canvas = win->maingrid();
    }
    void TearDown() override {
        platform::setPopupChooser([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
        closeAllCharts();
        AppFixture::TearDown();
    }
    // The centre pixel of a visible cell.
    QPoint cell(int x, int y) const {
        return {(x - win->TopLeftX) * win->SquareSize + win->SquareSize / 2,
                (y - win->TopLeftY) * win->squaresizey + win->squaresizey / 2};
    }
    void click(QPoint at, Qt::KeyboardModifiers keys = {}) {
        QTest::mousePress(canvas, Qt::LeftButton, keys, at);
        QTest::mouseRelease(canvas, Qt::LeftButton, keys, at);
    }
    void hover(QPoint at) {
        QMouseEvent e(QEvent::MouseMove, QPointF(at), canvas->mapToGlobal(QPointF(at)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &e);
    }
    // The cells from one to another, both included, selected by dragging the selection tool from
    // the first cell into the cell past the last one, as the outline follows the grid lines.
    void select(QPoint from, QPoint to) {
        win->Toolbar_handler_full(QStringLiteral("SELECTAREA"));
        const QPoint end = cell(to.x() + 1, to.y() + 1);
        QTest::mousePress(canvas, Qt::LeftButton, {}, cell(from.x(), from.y()));
        QMouseEvent drag(QEvent::MouseMove, QPointF(end), canvas->mapToGlobal(QPointF(end)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &drag);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, end);
        ASSERT_EQ(QRect(QPoint(win->selectedx, win->selectedy), QPoint(win->selectedxx, win->selectedyy)),
                  QRect(from, to));
    }
    // Copies a row of whole cells in the given colours, laid from cell (2, 2), as the user does:
    // the cells drawn, selected and Edit > Copy.
    void copyRow(std::initializer_list<int> colours) {
        int x = 2;
        for (int c : colours)
            win->Add_Stitch(x++, 2, Chart::kFull, c);
        win->Redraw(true, false);
        select({2, 2}, {x - 1, 2});
        runMenu("mEditmEditCopy");
        ASSERT_TRUE(app->bSomethingToPaste);
    }
    void runMenu(const char* name) {
        win->Event_EnableMenuItems();
        QAction* item = win->menuItem(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->isEnabled()) << name;
        item->trigger();
    }
    // The colour the canvas shows at a pixel.
    QColor shown(QPoint at) const { return win->of2.pixelColor(at); }
    // What the canvas shows inside a visible cell, clear of the paste's centre lines.
    QRgb shownAt(int x, int y) const {
        return win->of2.pixel((x - win->TopLeftX) * win->SquareSize + 2, (y - win->TopLeftY) * win->squaresizey + 2);
    }

    DesignWindow* win = nullptr;
    ChartCanvas* canvas = nullptr;
    QStringList shownEntries;
    QString choose;
};

} // namespace

// The mark tool marks a cell with a plain press and clears the mark with Control held.
TEST_F(CanvasTools, MarkToolClearsWithControlHeld) {
    win->Toolbar_handler_full(QStringLiteral("MARKUP"));
    ASSERT_EQ(win->iDrawMode, DrawMode::Markup);
    click(cell(5, 5));
    EXPECT_EQ(win->StitchesMarkup[CellIndex(5, 5)], 1);
    EXPECT_TRUE(win->bThereIsMarkup);
    click(cell(5, 5), Qt::ControlModifier);
    EXPECT_EQ(win->StitchesMarkup[CellIndex(5, 5)], 0);
    click(cell(6, 5));
    EXPECT_EQ(win->StitchesMarkup[CellIndex(6, 5)], 1);
    EXPECT_EQ(win->iDrawMode, DrawMode::Markup);
}

namespace {

// Cells of the chart holding a colour, counted by palette entry over a rectangle.
std::map<int, int> coloursIn(const DesignWindow& w, int left, int top, int right, int bottom) {
    std::map<int, int> seen;
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y) {
            ++seen[w.cul1(x, y)];
            if (w.hsdir(x, y) != 0) ++seen[w.cul2(x, y)];
        }
    return seen;
}

} // namespace

// The fill pop-up offers the motif fill once something is copied, and the chosen fill repeats the
// copy over the area pressed.
TEST_F(CanvasTools, MotifFillIsOfferedAfterACopyAndFillsWithTheCopy) {
    for (int x = 20; x < 30; ++x)
        for (int y = 20; y < 30; ++y)
            win->Add_Stitch(x, y, Chart::kFull, 1);
    win->Redraw(true, false);
    win->MainToolbar_ButtonPressed(QStringLiteral("FOOLDFIL"), 1);
    EXPECT_FALSE(shownEntries.contains(QStringLiteral("FLOODFILLMOTIF"))) << "nothing copied yet";

    copyRow({3, 4});
    choose = QStringLiteral("FLOODFILLMOTIF");
    win->MainToolbar_ButtonPressed(QStringLiteral("FOOLDFIL"), 1);
    ASSERT_GE(shownEntries.size(), 2);
    EXPECT_EQ(shownEntries[1], QStringLiteral("FLOODFILLMOTIF"));
    EXPECT_EQ(win->iDrawMode, DrawMode::Fill);
    EXPECT_TRUE(win->bFillAsMotif);

    click(cell(25, 25));
    const auto inside = coloursIn(*win, 20, 20, 29, 29);
    EXPECT_EQ(inside.count(1), 0u) << "the whole area takes the motif";
    EXPECT_GT(inside.count(3) ? inside.at(3) : 0, 20);
    EXPECT_GT(inside.count(4) ? inside.at(4) : 0, 20);
    EXPECT_EQ(win->cul1(19, 25), 0) << "the fill stays inside the area";
    EXPECT_EQ(win->cul1(2, 2), 3);
}

// Paste in the active colour shows the clip in that colour, a palette click recolours the preview,
// and the click pastes what the preview showed.
TEST_F(CanvasTools, PasteInActiveColourPreviewFollowsThePalette) {
    copyRow({3, 4});

    win->currcolor = 2;
    runMenu("mEditPasteincurrentcolor");
    ASSERT_EQ(win->iDrawMode, DrawMode::PasteInColour);
    hover(cell(30, 10));
    EXPECT_EQ(shownAt(30, 10), win->palRGB[2].rgb());
    EXPECT_EQ(shownAt(31, 10), win->palRGB[2].rgb());

    QListWidget* list = win->listPal();
    ASSERT_GT(list->count(), 4);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(4)).center());
    ASSERT_EQ(win->currcolor, 4);
    hover(cell(30, 10));
    EXPECT_EQ(shownAt(30, 10), win->palRGB[4].rgb());
    EXPECT_EQ(shownAt(31, 10), win->palRGB[4].rgb());

    click(cell(30, 10));
    EXPECT_EQ(win->cul1(30, 10), 4);
    EXPECT_EQ(win->cul1(31, 10), 4);

    // The clip keeps its own colours: an ordinary paste afterwards places them.
    runMenu("EditPaste");
    ASSERT_EQ(win->iDrawMode, DrawMode::Paste);
    hover(cell(30, 20));
    EXPECT_EQ(shownAt(30, 20), win->palRGB[3].rgb());
    EXPECT_EQ(shownAt(31, 20), win->palRGB[4].rgb());
    click(cell(30, 20));
    EXPECT_EQ(win->cul1(30, 20), 3);
    EXPECT_EQ(win->cul1(31, 20), 4);
}

// Zooming while a paste preview is shown draws the preview at the new cell size, for both pastes.
TEST_F(CanvasTools, ZoomRebuildsThePastePreviewAtTheNewCellSize) {
    copyRow({3, 4, 3});

    for (const char* command : {"EditPaste", "mEditPasteincurrentcolor"}) {
        SCOPED_TRACE(command);
        win->setZoom(10);
        win->Toolbar_handler_full(QStringLiteral("mnufullstitch"));
        runMenu(command);
        const int mode = win->iDrawMode;
        const QRgb right = (mode == DrawMode::Paste ? win->palRGB[3] : win->palRGB[win->currcolor]).rgb();
        hover(cell(30, 10)); // the three cells centred on the pointer: 29 to 31
        EXPECT_EQ(shownAt(31, 10), right);
        for (int i = 0; i < 10; ++i)
            runMenu("PLUS");
        ASSERT_EQ(win->SquareSize, 20);
        EXPECT_EQ(win->iDrawMode, mode);
        hover(cell(30, 10));
        // The clip's third cell lies 20 to 40 pixels right of the pointer's cell.
        EXPECT_EQ(shownAt(31, 10), right);
        EXPECT_NE(shownAt(32, 10), right);
    }
}

// A thread saved with no strands shows the usual two as soon as its chart is open, before any edit;
// the first edit keeps them.
TEST_F(CanvasTools, ThreadWithoutStrandsShowsTwoOnceOpened) {
    win->palStrands[3] = 0;
    win->palStrands[4] = -1;
    const QString file = QDir(documents()).filePath(QStringLiteral("strands.chart"));
    ASSERT_TRUE(win->SaveChart(file, true, true, false, false));
    app->Event_OpenDocument(file);
    ASSERT_NE(app->charts[size_t(app->iActiveDoc)], win);
    win = app->charts[size_t(app->iActiveDoc)];
    ASSERT_NE(win, nullptr);
    win->Event_Activate();
    canvas = win->maingrid();
    const auto strandsShown = [this] {
        return win->StatusBar()->GetButton(QStringLiteral("st_Strands"))->caption();
    };

    QListWidget* list = win->listPal();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    ASSERT_EQ(win->currcolor, 3);
    EXPECT_EQ(strandsShown(), QStringLiteral("Strands:  2"));
    EXPECT_EQ(win->palStrands[4], 2);

    win->Toolbar_handler_full(QStringLiteral("mnufullstitch"));
    click(cell(4, 4));
    ASSERT_EQ(win->cul1(4, 4), 3);
    EXPECT_EQ(win->palStrands[3], 2);
    EXPECT_EQ(strandsShown(), QStringLiteral("Strands:  2"));
}

// With a selection shown, the reduction merges colours inside it only; the merged threads still
// used outside it stay in the palette.
TEST_F(CanvasTools, ReduceColourCountKeepsToTheShownSelection) {
    win->palTotalcols = 20;
    // Colours 1 and 2 each have one near neighbour (11 and 12); the others are greens far from both.
    const QColor colours[] = {QColor(200, 0, 0), QColor(0, 0, 200), QColor(190, 10, 10), QColor(10, 10, 190)};
    for (int i = 1; i <= 20; ++i) {
        win->palRGB[i] = i == 1 ? colours[0] : i == 2 ? colours[1] : i == 11 ? colours[2] : i == 12 ? colours[3]
                                                                                       : QColor(0, 90 + i * 7, 0);
        win->palrgbalt[i] = win->palRGB[i];
        win->palNumber[i] = QString::number(500 + i);
        win->palStrands[i] = 2;
        win->palSymbol[i] = i;
    }
    // Column c holds colour c + 1 in its top c + 4 rows: colour 1 is the least used, then 2.
    for (int c = 0; c < 20; ++c)
        for (int y = 0; y < c + 4; ++y)
            win->Add_Stitch(c, y, Chart::kFull, c + 1);
    win->RefillPalette();
    win->Redraw(true, false);
    std::array<QRgb, 2> lowerColour{win->palRGB[1].rgb(), win->palRGB[2].rgb()};

    select({0, 0}, {19, 1});
    ASSERT_TRUE(win->selectionShown());
    runMenu("mnuReduce");
    EXPECT_EQ(win->palTotalcols, 20) << "colours 1 and 2 are still used below the selection";
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const QRgb neighbour = colours[2 + c].rgb();
        EXPECT_EQ(win->palRGB[win->cul1(c, 0)].rgb(), neighbour);
        EXPECT_EQ(win->palRGB[win->cul1(c, 1)].rgb(), neighbour);
        EXPECT_EQ(win->palRGB[win->cul1(c, 2)].rgb(), lowerColour[size_t(c)]);
        EXPECT_EQ(win->palRGB[win->cul1(c, 3)].rgb(), lowerColour[size_t(c)]);
    }

    // Without a selection the same reduction merges them everywhere, and they leave the palette.
    win->_EditUndo_Action();
    win->Toolbar_handler_full(QStringLiteral("mnufullstitch"));
    ASSERT_FALSE(win->selectionShown());
    runMenu("mnuReduce");
    EXPECT_EQ(win->palTotalcols, 18);
}

// A chart opened with a split cell whose halves hold one colour shows it as a whole cell, counted
// once, and saves it whole.
TEST_F(CanvasTools, RecountMakesASplitCellOfOneColourWhole) {
    win->Add_Stitch(7, 7, Chart::kFull, 3);
    win->Add_Stitch(8, 7, Chart::kFull, 2);
    for (int x : {7, 8}) {
        win->SetCul2(x, 7, win->cul1(x, 7)); // as an older program or another writer may leave it
        win->SetHSDir(x, 7, x == 7 ? 1 : 2);
    }
    const QString file = QDir(documents()).filePath(QStringLiteral("split.chart"));
    ASSERT_TRUE(win->SaveChart(file, true, true, false, false));
    const int slot = app->CreateNewDoc(10, 10, 14.0, false, false, false, false, false);
    ASSERT_TRUE(app->LoadDoc(file, slot, QString(), false, false));
    DesignWindow* opened = app->charts[size_t(slot)];
    opened->Event_Activate();
    opened->Redraw(true, true);
    for (int x : {7, 8}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(opened->hsdir(x, 7), 0);
        EXPECT_EQ(opened->cul2(x, 7), 0);
    }
    EXPECT_EQ(opened->cul1(7, 7), 3);
    EXPECT_EQ(opened->palUsed[3], 1);
    EXPECT_EQ(opened->palUsed[2], 1);
}

// "Flip This Area Left/Right", from the Edit menu and from the selection's pop-up, keeps the paste
// tool after each placement; the upside-down flip returns to the tool before.
TEST_F(CanvasTools, LeftRightFlipKeepsThePasteToolAfterPlacing) {
    win->Add_Stitch(2, 2, Chart::kFull, 3);
    win->Add_Stitch(3, 2, Chart::kFull, 4);
    win->Redraw(true, false);
    struct Case {
        const char* name;
        std::function<void()> flip;
        bool keepsPasting;
    };
    auto fromMenu = [&](const char* item) {
        select({2, 2}, {3, 2});
        runMenu(item);
    };
    // The pop-up opens as the selection is made; the choice is read from it then.
    auto fromPopup = [&](const char* caption) {
        choose = Strings::get(caption);
        select({2, 2}, {3, 2});
        choose.clear();
    };
    const Case cases[] = {
        {"Edit menu, left-right", [&] { fromMenu("EditFlipLR"); }, true},
        {"pop-up, left-right", [&] { fromPopup("mEditFlipLR"); }, true},
        {"Edit menu, upside down", [&] { fromMenu("EditFlipUpsideDown"); }, false},
    };
    int row = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win->Toolbar_handler_full(QStringLiteral("mnufullstitch"));
        c.flip();
        ASSERT_EQ(win->iDrawMode, DrawMode::Paste);
        click(cell(30, row));
        if (c.keepsPasting) {
            // Mirrored: colour 4 on the left.
            EXPECT_EQ(win->cul1(30, row), 4);
            EXPECT_EQ(win->cul1(31, row), 3);
            EXPECT_EQ(win->iDrawMode, DrawMode::Paste);
            click(cell(40, row));
            EXPECT_EQ(win->cul1(40, row), 4);
            EXPECT_EQ(win->iDrawMode, DrawMode::Paste);
        } else {
            EXPECT_EQ(win->cul1(30, row), 3);
            EXPECT_NE(win->iDrawMode, DrawMode::Paste);
        }
        row += 5;
    }
    EXPECT_EQ(win->cul1(2, 2), 3) << "the flips copy; the area stays";
}

// The turns, mirrors and diagonal flips of a selected area and the three turns of the clip, each
// from the Edit menu: the copy, with its backstitch and mark, waits in the paste tool and lands,
// turned or mirrored, where the user clicks.
TEST_F(CanvasTools, EditMenuTurnsAndFlipsPlaceTheTurnedCopy) {
    // Columns 2 to 4, rows 2 and 3.
    const int rows[2][3] = {{1, 2, 3}, {4, 3, 2}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            win->Add_Stitch(2 + x, 2 + y, Chart::kFull, rows[y][x]);
    // Along the top edge of the area's top-left cell.
    BackStitch edge;
    edge.cul = 1;
    edge.x1 = 2;
    edge.y1 = 2;
    edge.x2 = 3;
    edge.y2 = 2;
    edge.CreateStringVersion();
    const QString edgeKey = BackstitchLineKey(edge);
    win->colBackStitches.insert(edgeKey, edge);
    // A half-cell-wide upright mark on the grid point (3, 3).
    Knot mark;
    mark.bIsBead = 3;
    mark.Cul = 2;
    mark.x1 = 3;
    mark.y1 = 3;
    const QString markKey = KnotDictKey(mark);
    win->colKnots.insert(markKey, mark);
    win->Redraw(true, false);
    const auto source = [&](int x, int y) { return rows[y - 2][x - 2]; };
    struct Case {
        const char* item;
        bool afterCopy;
        int width, height;
        std::function<int(int, int)> expected; // colour of result cell (c, r)
        QLineF line;                           // the edge's ends from the result's top-left corner
        QPointF markAt;                        // the mark's place from there
        int markKind;
    };
    const Case cases[] = {
        {"EditRotate", false, 2, 3, [&](int c, int r) { return source(2 + r, 3 - c); }, {2, 0, 2, 1}, {0, 1}, 4},
        {"mnuRotate180", false, 3, 2, [&](int c, int r) { return source(4 - c, 3 - r); }, {3, 2, 2, 2}, {1.5, 0}, 3},
        {"mnuRotate270", false, 2, 3, [&](int c, int r) { return source(4 - r, 2 + c); }, {0, 3, 0, 2}, {1, 1.5}, 4},
        {"EditFlipLR", false, 3, 2, [&](int c, int r) { return source(4 - c, 2 + r); }, {3, 0, 2, 0}, {1.5, 1}, 3},
        {"EditFlipUpsideDown", false, 3, 2, [&](int c, int r) { return source(2 + c, 3 - r); }, {0, 2, 1, 2}, {1, 0}, 3},
        {"rot45L", false, 2, 3, [&](int c, int r) { return source(2 + r, 2 + c); }, {0, 0, 0, 1}, {1, 1}, 4},
        {"rot45R", false, 2, 3, [&](int c, int r) { return source(4 - r, 3 - c); }, {2, 3, 2, 2}, {0, 1.5}, 4},
        {"RotateClipboard", true, 2, 3, [&](int c, int r) { return source(2 + r, 3 - c); }, {2, 0, 2, 1}, {0, 1}, 4},
        {"FlipFlipClipboardLeftRight", true, 3, 2, [&](int c, int r) { return source(4 - c, 2 + r); }, {3, 0, 2, 0}, {1.5, 1}, 3},
        {"FlipFlipclipboardUpsideDown", true, 3, 2, [&](int c, int r) { return source(2 + c, 3 - r); }, {0, 2, 1, 2}, {1, 0}, 3},
    };
    int at = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        win->Toolbar_handler_full(QStringLiteral("mnufullstitch"));
        select({2, 2}, {4, 3});
        if (c.afterCopy) runMenu("mEditmEditCopy");
        const int undoBefore = win->undoHistory().clipboardCount();
        runMenu(c.item);
        ASSERT_EQ(win->iDrawMode, DrawMode::Paste);
        click(cell(at, 30));
        // Where the copy landed: the painted cells below row 20.
        QRect landed;
        for (int x = 0; x < 60; ++x)
            for (int y = 20; y < 40; ++y)
                if (win->cul1(x, y) != 0) landed |= QRect(x, y, 1, 1);
        ASSERT_EQ(landed.size(), QSize(c.width, c.height));
        for (int r = 0; r < c.height; ++r)
            for (int col = 0; col < c.width; ++col)
                EXPECT_EQ(win->cul1(landed.left() + col, landed.top() + r), c.expected(col, r)) << col << "," << r;
        QList<QLineF> pasted;
        for (const auto& [key, line] : win->colBackStitches)
            if (key != edgeKey)
                pasted << QLineF(line.x1 - landed.left(), line.y1 - landed.top(), line.x2 - landed.left(),
                                 line.y2 - landed.top());
        ASSERT_EQ(pasted.size(), 1);
        EXPECT_TRUE(pasted[0] == c.line || pasted[0] == QLineF(c.line.p2(), c.line.p1())) << pasted[0].x1() << ","
            << pasted[0].y1() << " " << pasted[0].x2() << "," << pasted[0].y2();
        QList<Knot> marks;
        for (const auto& [key, knot] : win->colKnots)
            if (key != markKey) marks << knot;
        ASSERT_EQ(marks.size(), 1);
        EXPECT_EQ(marks[0].bIsBead, c.markKind);
        EXPECT_EQ(QPointF(marks[0].x1 - landed.left(), marks[0].y1 - landed.top()), c.markAt);
        EXPECT_GT(win->undoHistory().clipboardCount(), undoBefore);
        QStringList placedMarks;
        for (const auto& [key, knot] : win->colKnots)
            if (key != markKey) placedMarks << key;
        for (const QString& key : placedMarks)
            win->colKnots.remove(key);
        QStringList placed;
        for (const auto& [key, line] : win->colBackStitches)
            if (key != edgeKey) placed << key;
        for (const QString& key : placed)
            win->colBackStitches.remove(key);
        for (int x = landed.left(); x <= landed.right(); ++x)
            for (int y = landed.top(); y <= landed.bottom(); ++y)
                win->SetFull(x, y, 0);
        at = at < 42 ? at + 8 : 10; // each copy is cleared before the next lands
    }
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(win->cul1(2 + x, 2 + y), rows[y][x]) << "the area itself stays";
}

namespace {

// The colour a chart shows at a point inside cell (x, y), the point given as fractions of the
// cell: direction 1 splits along the falling diagonal with colour 2 above it, direction 2 along
// the rising diagonal with colour 2 below it.
int colourAtPoint(const DesignWindow& w, int x, int y, double fx, double fy) {
    switch (w.hsdir(x, y)) {
    case 1:
        return fx > fy ? w.cul2(x, y) : w.cul1(x, y);
    case 2:
        return fx + fy > 1 ? w.cul2(x, y) : w.cul1(x, y);
    default:
        return w.cul1(x, y);
    }
}

// Where a point of a W x H area lands in the result, both from their top-left corners.
using AreaMap = QPointF (*)(QPointF p, double W, double H);

} // namespace

// Split cells through every turn and flip of the Edit menu: each half of a cell keeps its colour
// where the turned or mirrored picture puts it.
TEST_F(CanvasTools, EditMenuTurnsAndFlipsKeepEachHalfOfASplitCell) {
    struct Split {
        int c1, c2, dir;
    };
    // Columns 2 to 4, rows 2 and 3: both diagonals in both orders, and whole cells.
    const Split area[2][3] = {{{1, 2, 1}, {3, 4, 2}, {2, 0, 0}}, {{4, 1, 2}, {3, 0, 0}, {2, 3, 1}}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const Split& s = area[y][x];
            win->SetCul1(2 + x, 2 + y, s.c1);
            win->SetCul2(2 + x, 2 + y, s.c2);
            win->SetHSDir(2 + x, 2 + y, s.dir);
        }
    win->Redraw(true, false);
    struct Case {
        const char* item;
        bool afterCopy;
        AreaMap map;
    };
    const Case cases[] = {
        {"EditRotate", false, [](QPointF p, double, double H) { return QPointF(H - p.y(), p.x()); }},
        {"mnuRotate180", false, [](QPointF p, double W, double H) { return QPointF(W - p.x(), H - p.y()); }},
        {"mnuRotate270", false, [](QPointF p, double W, double) { return QPointF(p.y(), W - p.x()); }},
        {"rot45L", false, [](QPointF p, double, double) { return QPointF(p.y(), p.x()); }},
        {"rot45R", false, [](QPointF p, double W, double H) { return QPointF(H - p.y(), W - p.x()); }},
        {"EditFlipLR", false, [](QPointF p, double W, double) { return QPointF(W - p.x(), p.y()); }},
        {"EditFlipUpsideDown", false, [](QPointF p, double, double H) { return QPointF(p.x(), H - p.y()); }},
        {"RotateClipboard", true, [](QPointF p, double, double H) { return QPointF(H - p.y(), p.x()); }},
        {"FlipFlipClipboardLeftRight", true, [](QPointF p, double W, double) { return QPointF(W - p.x(), p.y()); }},
        {"FlipFlipclipboardUpsideDown", true, [](QPointF p, double, double H) { return QPointF(p.x(), H - p.y()); }},
    };
    // The middles of a cell's four triangles between its diagonals.
    const QPointF samples[] = {{0.5, 0.15}, {0.85, 0.5}, {0.5, 0.85}, {0.15, 0.5}};
    int at = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        win->Toolbar_handler_full(QStringLiteral("mnufullstitch"));
        select({2, 2}, {4, 3});
        if (c.afterCopy) runMenu("mEditmEditCopy");
        runMenu(c.item);
        ASSERT_EQ(win->iDrawMode, DrawMode::Paste);
        click(cell(at, 30));
        QRect landed;
        for (int x = 0; x < 60; ++x)
            for (int y = 20; y < 40; ++y)
                if (win->cul1(x, y) != 0) landed |= QRect(x, y, 1, 1);
        ASSERT_FALSE(landed.isEmpty());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                for (const QPointF& f : samples) {
                    const QPointF to = c.map(QPointF(x + f.x(), y + f.y()), 3, 2);
                    const int tx = int(to.x()), ty = int(to.y());
                    EXPECT_EQ(colourAtPoint(*win, landed.left() + tx, landed.top() + ty, to.x() - tx, to.y() - ty),
                              colourAtPoint(*win, 2 + x, 2 + y, f.x(), f.y()))
                        << "source cell " << x << "," << y << " at " << f.x() << "," << f.y();
                }
        for (int x = landed.left(); x <= landed.right(); ++x)
            for (int y = landed.top(); y <= landed.bottom(); ++y)
                win->SetFull(x, y, 0);
        at = at < 42 ? at + 8 : 10; // each copy is cleared before the next lands
    }
}

namespace {

QString pictureFile(const QString& folder, const QImage& picture) {
    const QString file = QDir(folder).filePath(QStringLiteral("picture.png"));
    EXPECT_TRUE(picture.save(file));
    return file;
}

// The cell rectangle a layer row covers: its centre and size in cells.
QRect layerCells(const DesignWindow& w, int row) {
    const auto parsed = LayerXml::parse(w.layerRows[size_t(row)].data);
    const auto& p = parsed->props;
    const int width = int(p.chartwidth), height = int(p.chartheight);
    return {int(p.left) - width / 2, int(p.top) - height / 2, width, height};
}

} // namespace

// With the layers panel open, the hand tool's press on a picture layer selects the layer and does
// not pan.
TEST_F(CanvasTools, HandToolPressOnAPictureLayerSelectsIt) {
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    dialogs.answer(QStringList{pictureFile(documents(), picture)});
    runMenu("mnuInsertPicture");
    ASSERT_EQ(win->layerRows.size(), 1u);
    const QRect cells = layerCells(*win, 0);
    ASSERT_GT(cells.left(), 5);
    // Choosing a tool shows the palette; the side panel's selector brings the layers back.
    auto openLayers = [&] {
        QListWidget* selector = win->Listbox1();
        selector->setCurrentRow(0); // the palette, then the layers
        selector->setCurrentRow(5);
        ASSERT_TRUE(win->LayerList()->isVisible());
    };
    // A click off the layer leaves no layer selected.
    win->Toolbar_handler_full(QStringLiteral("SELECTAREA"));
    openLayers();
    click(cell(5, 5));
    ASSERT_EQ(win->layerListIndex(), -1);

    win->Toolbar_handler_full(QStringLiteral("DragHand"));
    ASSERT_EQ(win->iDrawMode, DrawMode::Pan);
    openLayers();
    const int before = win->HScroll()->value();
    const QPoint on = cell(cells.center().x(), cells.center().y());
    QTest::mousePress(canvas, Qt::LeftButton, {}, on);
    QMouseEvent drag(QEvent::MouseMove, QPointF(on - QPoint(60, 0)), canvas->mapToGlobal(QPointF(on - QPoint(60, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &drag);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, on - QPoint(60, 0));
    EXPECT_EQ(win->layerListIndex(), 0);
    EXPECT_EQ(win->HScroll()->value(), before);
    EXPECT_EQ(win->iDrawMode, DrawMode::Pan);
}

// A picture layer with see-through pixels over a stitch layer leaves that layer's stitches showing.
TEST_F(CanvasTools, SeeThroughPictureLayerKeepsTheLayerBelowShowing) {
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter(&picture).fillRect(QRect(0, 0, 10, 10), Qt::blue); // opaque top-left corner only
    dialogs.answer(QStringList{pictureFile(documents(), picture)});
    runMenu("mnuInsertPicture");
    ASSERT_EQ(win->layerRows.size(), 1u);
    const QRect cells = layerCells(*win, 0);
    ASSERT_GE(cells.width(), 4);

    // A stitch layer in colour 1 under the picture, covering the same cells.
    LayerXml::Document d;
    d.props.left = cells.left() + cells.width() / 2;
    d.props.top = cells.top() + cells.height() / 2;
    d.props.chartwidth = cells.width();
    d.props.chartheight = cells.height();
    d.props.uid = QStringLiteral("2000");
    for (int x = 0; x < cells.width(); ++x)
        for (int y = 0; y < cells.height(); ++y)
            d.stitches.push_back({double(x), double(y), 0, 1, 0});
    LayerRow stitches;
    stitches.data = LayerXml::write(d);
    stitches.id = QStringLiteral("2000");
    stitches.transparency = win->layerRows[0].transparency;
    win->layerRows.push_back(stitches); // the lower row
    win->layerRowsChanged();
    win->selectLayerRow(-1);
    win->Redraw(true, false);

    const QColor shade = XmlValues::readColour(win->layerRows[0].transparency);
    const double alpha = (255 - qGray(shade.rgb())) / 255.0;
    auto over = [&](QColor c) {
        const QColor ground = shown(cell(1, 1)); // the empty cloth
        return QColor(int(c.red() * alpha + ground.red() * (1 - alpha)), int(c.green() * alpha + ground.green() * (1 - alpha)),
                      int(c.blue() * alpha + ground.blue() * (1 - alpha)));
    };
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
               std::abs(a.blue() - b.blue()) <= 3;
    };
    // The bottom-right cell of the rectangle lies under the picture's see-through part.
    const QPoint clear = cell(cells.right(), cells.bottom());
    EXPECT_TRUE(near(shown(clear), over(win->palRGB[1]))) << shown(clear).name().toStdString() << " for "
                                                          << over(win->palRGB[1]).name().toStdString();
    const QPoint blue = cell(cells.left(), cells.top());
    EXPECT_TRUE(near(shown(blue), over(Qt::blue))) << shown(blue).name().toStdString();
}
