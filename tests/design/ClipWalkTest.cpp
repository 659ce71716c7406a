// The pastes of the internal clip as the user drives them on a shipped sample: a drag with the
// selection tool, the Edit menu and its Rotate submenu, a click to place, Undo.
#include "AppFixture.h"
#include "ChartWindows.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"
#include "platform/PopupMenu.h"
#include "render/MarkDrawing.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <climits>

namespace {

class ClipWalk : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        platform::setPopupChooser([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
        win = openSample();
        ASSERT_NE(win, nullptr);
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    DesignWindow* openSample() {
        app->Event_OpenDocument(
            testDataPath(QStringLiteral("../../resources/support/sample charts/Cockerel.chart")));
        if (app->iActiveDoc < 0) return nullptr;
        DesignWindow* w = app->charts[std::size_t(app->iActiveDoc)];
        if (!w) return nullptr;
        w->Event_Activate();
        w->setZoom(6);
        w->TopLeftX = 0;
        w->TopLeftY = 0;
        w->Redraw(true, false);
        return w;
    }
    QPoint cell(int x, int y) const {
        return {(x - win->TopLeftX) * win->SquareSize + win->SquareSize / 2,
                (y - win->TopLeftY) * win->squaresizey + win->squaresizey / 2};
    }
    void click(QPoint at, Qt::KeyboardModifiers keys = {}) {
        QTest::mousePress(win->maingrid(), Qt::LeftButton, keys, at);
        QTest::mouseRelease(win->maingrid(), Qt::LeftButton, keys, at);
    }
    // Drags the selection tool from the first cell into the cell past the last one.
    void select(QRect cells) {
        win->Toolbar_handler_full(QStringLiteral("SELECTAREA"));
        const QPoint end = cell(cells.right() + 1, cells.bottom() + 1);
        QTest::mousePress(win->maingrid(), Qt::LeftButton, {}, cell(cells.left(), cells.top()));
        QMouseEvent drag(QEvent::MouseMove, QPointF(end), win->maingrid()->mapToGlobal(QPointF(end)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(win->maingrid(), &drag);
        QTest::mouseRelease(win->maingrid(), Qt::LeftButton, {}, end);
        ASSERT_EQ(QRect(QPoint(win->selectedx, win->selectedy), QPoint(win->selectedxx, win->selectedyy)),
                  cells);
    }
    void runMenu(const char* name) {
        win->Event_EnableMenuItems();
        QAction* item = win->menuItem(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->isEnabled()) << name;
        item->trigger();
    }
    // The most stitched area of its size in the part of the sample the view shows.
    QRect stitchedArea(int w, int h) const {
        QRect best;
        int most = -1;
        const int right = std::min(win->ChartWidth, 60) - w, bottom = std::min(win->ChartHeight, 45) - h;
        for (int l = 0; l <= right; ++l)
            for (int t = 0; t <= bottom; ++t) {
                int n = 0;
                for (int x = l; x < l + w; ++x)
                    for (int y = t; y < t + h; ++y)
                        n += win->cul1(x, y) != 0 ? 1 : 0;
                if (n > most) most = n, best = QRect(l, t, w, h);
            }
        return best;
    }
    void undo() {
        win->undoHistory().waitForSnapshots();
        runMenu("EditUndo");
        win->undoHistory().waitForSnapshots();
    }
    DesignWindow* win = nullptr;
};

// A motif fill rewrites the clip into the filled chart's colour numbers, which may lie past the
// count of the palette the clip was copied with. A plain paste into a third chart afterwards lays
// every stitched cell of the clip in its own colour and erases none of the chart's cells.
TEST_F(ClipWalk, PasteAfterAMotifFillInAnotherChartLaysTheClipWhole) {
    DesignWindow* sample = win;
    const QRect area = stitchedArea(6, 4);
    select(area);
    runMenu("mEditmEditCopy");
    ASSERT_TRUE(app->bSomethingToPaste);
    const int copied = app->internalClip.motifcolors;
    ASSERT_GT(copied, 1);

    // A chart holding the sample's threads after as many others, so the fill maps each clip
    // colour past the clip's own count; one block of its first colour is the fill's area.
    DesignWindow* other = openTestChart(*app, 40, 30, 2 * copied);
    ASSERT_NE(other, nullptr);
    for (int k = 1; k <= copied; ++k) {
        const int j = copied + k;
        other->palRGB[j] = sample->palRGB[k];
        other->palrgbalt[j] = sample->palrgbalt[k];
        other->palNumber[j] = sample->palNumber[k];
        other->palName[j] = sample->palName[k];
        other->palStrands[j] = sample->palStrands[k];
        other->palNumber[k] = QStringLiteral("X%1").arg(k);
    }
    other->RefillPalette();
    for (int x = 5; x < 20; ++x)
        for (int y = 5; y < 15; ++y)
            other->Add_Stitch(x, y, Chart::kFull, 1);
    other->setZoom(6);
    other->TopLeftX = 0;
    other->TopLeftY = 0;
    other->Redraw(true, false);
    win = other;
    win->Toolbar_handler_full(QStringLiteral("FLOODFILLMOTIF"));
    ASSERT_TRUE(win->bFillAsMotif);
    click(cell(10, 10));
    ASSERT_NE(win->cul1(10, 10), 1) << "the motif fill filled nothing";

    win = sample;
    win->Event_Activate();
    const int dx = 20;
    const QPoint at(area.left() + dx + (area.width() - 1) / 2, area.top() + (area.height() - 1) / 2);
    ASSERT_LT(area.right() + dx, win->ChartWidth);
    runMenu("EditPaste");
    click(cell(at.x(), at.y()));
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (win->cul1(x, y) == 0) continue;
            SCOPED_TRACE(testing::Message() << "cell " << x << ", " << y);
            ASSERT_NE(win->cul1(x + dx, y), 0) << "the paste erased a stitched cell";
            EXPECT_EQ(win->palRGB[win->cul1(x + dx, y)], win->palRGB[win->cul1(x, y)]);
            EXPECT_EQ(win->hsdir(x + dx, y), win->hsdir(x, y));
        }
}

// Paste as Layer given up with Escape, or for another tool, leaves the next plain Paste (and the
// paste a turn starts) going into the cells, not into a new layer.
TEST_F(ClipWalk, GivingUpPasteAsLayerLeavesPlainPasteInTheCells) {
    const QRect area = stitchedArea(5, 3);
    const std::size_t layers = win->layerRows.size();
    const QPoint at(area.left() + 10, area.top() + 5);
    auto pastedIntoCells = [&] {
        EXPECT_EQ(win->layerRows.size(), layers) << "a plain paste made a layer";
        EXPECT_EQ(win->cul1(at.x(), at.y()), win->cul1(area.left() + 2, area.top() + 1));
        undo();
    };
    select(area);
    runMenu("mEditmEditCopy");

    runMenu("mEditPasteLayer");
    win->maingrid()->setFocus();
    QTest::keyClick(win->maingrid(), Qt::Key_Escape);
    EXPECT_EQ(win->iDrawMode, DrawMode::Full);
    runMenu("EditPaste");
    click(cell(at.x(), at.y()));
    pastedIntoCells();

    runMenu("mEditPasteLayer");
    win->Toolbar_handler_full(QStringLiteral("LINES"));
    select(area);
    runMenu("mnuRotate180");
    click(cell(at.x(), at.y()));
    // The turned copy's centre cell is the source's centre cell.
    pastedIntoCells();
}

} // namespace

namespace {

// The box of the pixels drawn (not see-through) in the given part of a picture.
QRect drawnBox(const QImage& picture, const QRect& within) {
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// Copy then Paste floats the clip over the chart: white stitches show as near-white (the float's
// own white is see-through), split cells show only their halves, and beads keep their sizes.
TEST_F(ClipWalk, TheFloatingClipShowsWhiteHalvesAndBeadSizes) {
    win->setZoom(20);
    win->Redraw(true, false);
    const QRect area(0, 0, 12, 5);
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y) {
            win->SetFull(x, y, 0);
            win->SetCul2(x, y, 0);
            win->SetHSDir(x, y, 0);
        }
    win->colBackStitches = {};
    win->colKnots = {};
    const int white = 1, other = 2;
    win->palRGB[white] = QColor(255, 255, 255);
    const QColor colour = win->palRGB[other];
    ASSERT_NE(colour.rgb(), qRgb(255, 255, 255));
    win->SetFull(0, 0, white);
    win->SetCul2(1, 0, other); // direction 1, only the second colour: the upper-right half
    win->SetHSDir(1, 0, 1);
    win->SetFull(2, 0, white); // direction 2, both: white upper-left, the other lower-right
    win->SetCul2(2, 0, other);
    win->SetHSDir(2, 0, 2);
    Knot bead;
    bead.bIsBead = 1, bead.x1 = 4, bead.y1 = 2, bead.Cul = white;
    win->colKnots.insert(KnotDictKey(bead), bead);
    Knot sized;
    sized.bIsBead = 53, sized.x1 = 9, sized.y1 = 2, sized.Cul = other;
    win->colKnots.insert(KnotDictKey(sized), sized);
    // a backstitch in white along the bottom edge, clear of the rest
    BackStitch line;
    line.x1 = 0, line.y1 = 5, line.x2 = 3, line.y2 = 5, line.cul = white;
    line.CreateStringVersion();
    win->colBackStitches.insert(BackstitchLineKey(line), line);
    win->Redraw(true, false);

    select(area);
    runMenu("mEditmEditCopy");
    runMenu("EditPaste");
    ASSERT_EQ(win->iDrawMode, DrawMode::Paste);
    const QImage clip = win->picPaste.convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(clip.isNull());
    if (const QByteArray dir = qgetenv("KESTROVA_SHOTS"); !dir.isEmpty())
        clip.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("floating-clip.png")));
    const int S = win->SquareSize;
    ASSERT_EQ(win->squaresizey, S);
    ASSERT_GE(S, 10);
    const auto at = [&](double x, double y) { return clip.pixel(int(x * S), int(y * S)); };
    const QRgb lifted = qRgb(250, 250, 250), none = 0;
    const struct {
        const char* what;
        double x, y;
        QRgb expected;
    } points[] = {
        {"white cell", 0.5, 0.5, lifted},
        {"direction 1, upper-right half", 1.8, 0.2, colour.rgb()},
        {"direction 1, empty lower-left half", 1.2, 0.8, none},
        {"direction 2, white upper-left half", 2.2, 0.2, lifted},
        {"direction 2, lower-right half", 2.8, 0.8, colour.rgb()},
        {"white bead body", 4.15, 2.2, lifted},
        {"white backstitch", 1.5, 5.0, lifted},
    };
    for (const auto& p : points) {
        const QRgb seen = at(p.x, p.y);
        EXPECT_EQ(QColor::fromRgba(seen).name(QColor::HexArgb).toStdString(),
                  QColor::fromRgba(p.expected == none ? 0 : (p.expected | 0xFF000000u)).name(QColor::HexArgb).toStdString())
            << p.what;
    }
    // The bead is four fifths of a cell across, centred on its point.
    const int d = int(S * 0.8);
    const QRect beadBox = drawnBox(clip, QRect(3 * S + 1, S + 1, 2 * S - 2, 2 * S - 2));
    EXPECT_EQ(beadBox.width(), d);
    EXPECT_EQ(beadBox.height(), d);
    EXPECT_LE(std::abs(beadBox.center().x() - 4 * S), 1);
    // The sized bead keeps its true size at the chart's count.
    const int sizedWidth = buttonDiameter(53, S, win->hpival);
    ASSERT_GT(sizedWidth, 2);
    ASSERT_LT(sizedWidth, 3 * S);
    const QRect sizedBox = drawnBox(clip, QRect(9 * S - 3 * S / 2, 2 * S - 3 * S / 2, 3 * S, 3 * S));
    EXPECT_LE(std::abs(sizedBox.width() - sizedWidth), 1);
    EXPECT_LE(std::abs(sizedBox.center().x() - 9 * S), 1);
}
