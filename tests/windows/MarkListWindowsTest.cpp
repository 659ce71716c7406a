// The backstitch and knot list windows over a chart window: filling, locating, editing many lines
// and marks at once, priorities and nudges, each edit one undo step.
#include "AppFixture.h"
#include "chart/BackStitch.h"
#include "chart/Knot.h"
#include "chart/ChartXml.h"
#include "chart/UndoHistory.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "windows/frmBSLocator.h"
#include "windows/frmKnotLocator.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <functional>

namespace {

// Each test starts with a blank 200 by 200 chart holding six palette colours, six backstitches and
// six knots. The marks go straight into the chart's collections and not through an edit command,
// so the first undo in a test concerns what a list window did.
class MarkLists : public AppFixture {
protected:
    // The base set-up runs first because app comes from it. The slot returned by CreateNewDoc is
    // checked before it is used as an index into app->charts.
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        const int slot = app->CreateNewDoc(200, 200, 14.0, true, false, false, false, false);
        ASSERT_GE(slot, 0);
        app->ChangeActiveDoc(slot);
        win = app->charts[size_t(slot)];
        win->Event_Activate();
        // Palette slots count from 1: the loop fills slots 1 to 6 with hues 50 to 300 and numbers
        // 701 to 706, and leaves slot 0 alone. Palette list rows count from 0, so row r stands for
        // slot r + 1.
        win->palTotalcols = 6;
        for (int i = 1; i <= 6; ++i) {
            const auto k = size_t(i);
            win->palRGB[k] = win->palrgbalt[k] = QColor::fromHsv(i * 50, 200, 200);
            win->palNumber[k] = QString::number(700 + i);
        }
        // Line i runs from (10+i, 5) to (13+i, 9), three across and four down, so each is 5.0
        // long. Colours go 1, 2, 3, 1, 2, 3 and the sequence equals i, which lets a test tell a
        // row by its priority.
        for (int i = 0; i < 6; ++i) {
            BackStitch b;
            b.x1 = 10 + i, b.y1 = 5, b.x2 = 13 + i, b.y2 = 9, b.cul = 1 + i % 3, b.sequence = i;
            // The string version carries the colour, so it is made once the fields are set. The
            // key is taken after that and serves for both the collection and the lines list.
            b.CreateStringVersion();
            lines << BackstitchLineKey(b);
            win->colBackStitches.insert(lines.last(), b);
            // Knots stand at x 20.5 to 25.5 on y 3, all in colour 2. Even i gives kind 0 and odd i
            // gives kind 1, so both kinds are in the list.
            Knot k;
            k.x1 = 20.5 + i, k.y1 = 3, k.Cul = 2, k.bIsBead = i % 2;
            knots << KnotDictKey(k);
            win->colKnots.insert(knots.last(), k);
        }
    }
    // Charts are closed while app is still there, before the base fixture takes down its part.
    // After this win must not be used.
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    // Sets the check state through the model, in column 0, without a mouse event. The row does not
    // become the picked one, so ticks and picks can be combined freely.
    static void tick(MarkListWindow& w, int row) {
        w.rows()->setData(w.rows()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    }
    // Replaces any earlier pick by one whole row. It serves the mark list and the palette list
    // alike, since both are table views.
    static void pick(QTableView* list, int row) {
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Looks a mark up by key, for tests where edits may have changed the row order. Gives -1 when
    // no row has the key.
    static int rowOf(MarkListWindow& w, const QString& key) {
        for (size_t i = 0; i < w.rows()->rows.size(); ++i)
            if (w.rows()->rows[i].key == key) return int(i);
        return -1;
    }
    // The shown text of a cell. Column 2 is the colour number, 3 the position, 4 the kind and, in
    // the backstitch list, 5 the priority. Column 0 holds the tick and column 1 the swatch, whose
    // colour is read through Qt::UserRole + 1 instead.
    static QString cell(MarkListWindow& w, int row, int column) {
        return w.rows()->index(row, column).data().toString();
    }
    // Goes through the menu action, so what is undone is what a user would get from one Undo.
    void undo() { win->menuItem(QStringLiteral("EditUndo"))->trigger(); }

    DesignWindow* win = nullptr;
    // Keys in the order the marks were made: lines[0] is the line with sequence 0, knots[0] the
    // one at x 20.5. Tests keep keys and not pointers, because edits and undo can replace the
    // entries in the collections.
    QStringList lines, knots;
};

TEST_F(MarkLists, BackstitchListFillsAndLocates) {
    win->colBackStitches.find(lines[0])->cul = 300; // past the palette slots
    win->colBackStitches.find(lines[1])->cul = -3;  // outside the palette: blank number and swatch
    // With an argument this sets the changed flag, without one it reads it. Clearing it here means
    // a flag found set below can only come from opening the list.
    win->bchangedsincesave(false);
    frmBSLocator w(win);
    w.parentwin = win;
    w.Event_Activate();
    // Activated a second time on purpose: the count of six below fails if another activation adds
    // the rows again instead of refilling.
    w.Event_Activate();
    ASSERT_EQ(w.rows()->rowCount(), 6);
    EXPECT_EQ(w.paletteRows()->rowCount(), 6);
    // Opening the list changes nothing: the line keeps its colour and the chart its mark.
    EXPECT_EQ(win->colBackStitches.find(lines[0])->cul, 300);
    EXPECT_FALSE(win->bchangedsincesave());
    EXPECT_TRUE(cell(w, 0, 2).isEmpty());
    EXPECT_FALSE(w.rows()->index(0, 1).data(Qt::UserRole + 1).isValid());
    win->colBackStitches.find(lines[0])->cul = 1;
    w.filllist();
    EXPECT_EQ(win->colBackStitches.find(lines[0])->cul, 1);
    EXPECT_EQ(cell(w, 0, 2), QStringLiteral("701"));
    // Ends are shown to one decimal and the length follows in brackets: from (10, 5) to (13, 9) is
    // 3 by 4, so 5.0.
    EXPECT_EQ(cell(w, 0, 3), QStringLiteral("10.0,5.0 ->  13.0,9.0   (5.0)"));
    EXPECT_EQ(cell(w, 0, 4), QStringLiteral("B/S"));
    EXPECT_EQ(cell(w, 3, 5), QStringLiteral("3"));
    EXPECT_TRUE(cell(w, 1, 2).isEmpty());
    EXPECT_FALSE(w.rows()->index(1, 1).data(Qt::UserRole + 1).isValid());
    // The tick column also hands out the mark's key under Qt::UserRole, which ties a view row back
    // to its entry in the chart.
    EXPECT_EQ(w.rows()->index(2, 0).data(Qt::UserRole).toString(), lines[2]);

    // Picking a row rings the line and scrolls the chart as ShowXY of its first end, cut down.
    BackStitch far;
    // The first end lies between whole cells, so a scroll that rounded 112.75 up to 113 would
    // differ from the expected ShowXY(112, 107).
    far.x1 = 112.75, far.y1 = 107.5, far.x2 = 114, far.y2 = 109, far.cul = 2;
    far.CreateStringVersion();
    win->colBackStitches.insert(BackstitchLineKey(far), far);
    win->show();
    // The expected corner is taken from ShowXY itself and the chart is then scrolled back to the
    // start. Without that second call the check would pass even if picking a row scrolled nothing.
    win->ShowXY(112, 107);
    const QPoint expected(win->TopLeftX, win->TopLeftY);
    win->ShowXY(0, 0);
    frmBSLocator again(win);
    again.parentwin = win;
    again.Event_Activate();
    // Row 6 is the line just added, listed after the six from the set-up.
    pick(again.Listbox1(), 6);
    EXPECT_EQ(win->HighlightedBackStitch, BackstitchLineKey(far));
    EXPECT_EQ(QPoint(win->TopLeftX, win->TopLeftY), expected);
    // Closing the window must take the ring off the chart again, otherwise a line would stay
    // highlighted with no list open.
    again.reject();
    EXPECT_TRUE(win->HighlightedBackStitch.isEmpty());
}

// Three windows are used in turn on the same chart, each filled from what the previous one left.
// The later parts therefore depend on the undo at the end of the earlier ones.
TEST_F(MarkLists, BackstitchDeleteRecolourAndPriorities) {
    frmBSLocator w(win);
    w.parentwin = win;
    w.Event_Activate();
    // Ticks and the pick add up: rows 0, 2 and 4 are ticked and row 5 is picked, so four of six
    // lines go and two stay. The single undo after it has to bring back all four.
    for (int r : {0, 2, 4}) tick(w, r);
    pick(w.Listbox1(), 5);
    w.btnCancel2_action();
    EXPECT_EQ(win->colBackStitches.size(), 2);
    EXPECT_EQ(w.rows()->rowCount(), 2);
    undo();
    EXPECT_EQ(win->colBackStitches.size(), 6);

    // A line gone from the chart: reported, its row kept, the others deleted.
    frmBSLocator v(win);
    v.parentwin = win;
    v.Event_Activate();
    // The line is removed from the collection directly, leaving a row in v whose key no longer
    // finds anything.
    win->colBackStitches.remove(lines[1]);
    tick(v, 1);
    tick(v, 3);
    dialogs.clear();
    v.btnCancel2_action();
    EXPECT_TRUE(dialogs.wasShown(lines[1] + QStringLiteral(" not found")));
    // Six rows less the deleted lines[3]. The row of the missing line is not dropped, and its
    // failure does not stop the deletion of the other ticked line.
    EXPECT_EQ(v.rows()->rowCount(), 5);
    EXPECT_FALSE(win->colBackStitches.contains(lines[3]));

    // Recolour: nothing without a palette pick; palette row 4 gives colour 5.
    tick(v, 0);
    // With a ticked row but no row picked in the palette there is no new colour to give, so the
    // line must keep colour 1.
    v.btnColor_action();
    EXPECT_EQ(win->colBackStitches.find(lines[0])->cul, 1);
    pick(v.lstPal(), 4);
    v.btnColor_action();
    EXPECT_EQ(win->colBackStitches.find(lines[0])->cul, 5);
    EXPECT_EQ(cell(v, 0, 2), QStringLiteral("705"));
    // The swatch is compared by its rgb value, which leaves out how the QColor happens to be
    // stored.
    EXPECT_EQ(v.rows()->index(0, 1).data(Qt::UserRole + 1).value<QColor>().rgb(), win->palRGB[5].rgb());
    // The recolour has to rebuild the string version too. A line whose field says 5 while its
    // string still says 1 would disagree with itself.
    EXPECT_TRUE(win->colBackStitches.find(lines[0])->StringVersion.contains(QStringLiteral("|5|")));
    undo();
    EXPECT_EQ(win->colBackStitches.find(lines[0])->cul, 1);

    // Priorities: typed, then stepped.
    frmBSLocator p(win);
    p.parentwin = win;
    p.Event_Activate();
    // Row 2 is never ticked or typed into, so its sequence is remembered here and compared at the
    // end, after all the stepping of row 0.
    const QString untouched = p.rows()->rows[2].key;
    const qint64 untouchedSequence = win->colBackStitches.find(untouched)->sequence;
    // A fraction is cut off and not rounded: 7.9 becomes 7, both in the cell and in the line.
    p.rows()->setData(p.rows()->index(0, 5), QStringLiteral("7.9"), Qt::EditRole);
    EXPECT_EQ(cell(p, 0, 5), QStringLiteral("7"));
    EXPECT_EQ(win->colBackStitches.find(lines[0])->sequence, 7);
    // Text that is not a number is taken as priority 0. It is not refused, so the old value does
    // not come back.
    p.rows()->setData(p.rows()->index(1, 5), QStringLiteral("abc"), Qt::EditRole);
    EXPECT_EQ(win->colBackStitches.find(p.rows()->rows[1].key)->sequence, 0);
    tick(p, 0);
    p.btnUpSEQ_action();
    EXPECT_EQ(win->colBackStitches.find(lines[0])->sequence, 8);
    // From 8 two steps down give 6, so each press moves a ticked line by exactly one.
    p.btnDOWNSEQ_action();
    p.btnDOWNSEQ_action();
    EXPECT_EQ(cell(p, 0, 5), QStringLiteral("6"));
    // A negative priority can be typed, but stepping down from -2 leaves it at -2.
    p.rows()->setData(p.rows()->index(0, 5), QStringLiteral("-2"), Qt::EditRole);
    p.btnDOWNSEQ_action();
    EXPECT_EQ(win->colBackStitches.find(lines[0])->sequence, -2);
    // Ticks write the tick only.
    EXPECT_EQ(win->colBackStitches.find(untouched)->sequence, untouchedSequence);
}

// Each part opens a new window on the same chart, so knots moved or added earlier are still there.
// Rows are therefore found by key or counted from the end once the order may have changed.
TEST_F(MarkLists, KnotListNudgesDeletesAndRecolours) {
    Knot odd;
    // Colour 9999 has no palette slot. Like the negative line colour, it must give an empty number
    // and no swatch colour.
    odd.x1 = 0, odd.y1 = 0, odd.Cul = 9999, odd.bIsBead = 0;
    win->colKnots.insert(KnotDictKey(odd), odd);
    frmKnotLocator w(win);
    w.parentwin = win;
    w.Event_Activate();
    ASSERT_EQ(w.rows()->rowCount(), 7);
    EXPECT_EQ(cell(w, 0, 3), QStringLiteral("20.5,3.0"));
    EXPECT_TRUE(cell(w, 6, 2).isEmpty());
    EXPECT_FALSE(w.rows()->index(6, 1).data(Qt::UserRole + 1).isValid());

    // Four steps right: exactly one cell, the moved mark picked.
    ASSERT_EQ(w.rows()->rows[0].key, knots[0]);
    pick(w.Listbox1(), 0);
    // One press moves the knot a quarter of a cell, so four take x from 20.5 to 21.5. Row 0 is
    // picked only once: the presses after the first work only if the pick follows the knot to its
    // new row.
    for (int i = 0; i < 4; ++i) emit w.btnRight()->action();
    // A nudged knot is expected in the last row, with the highlight on the chart moved to its new
    // key.
    const int last = w.rows()->rowCount() - 1;
    ASSERT_EQ(w.Listbox1()->selectionModel()->selectedRows().value(0).row(), last);
    const Knot* moved = win->colKnots.find(w.rows()->rows[size_t(last)].key);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->x1, 21.5);
    EXPECT_EQ(win->HighlightedKnot, w.rows()->rows[size_t(last)].key);
    // Each nudge is its own undo step, so one undo goes back from 21.5 to 21.25 and not to the
    // starting place. The braces give a Knot's kind, colour, x and y in that order.
    undo();
    EXPECT_TRUE(win->colKnots.contains(KnotDictKey(Knot{0, 2, 21.25, 3})));

    // Left of column 0.
    frmKnotLocator e(win);
    e.parentwin = win;
    e.Event_Activate();
    pick(e.Listbox1(), rowOf(e, KnotDictKey(odd)));
    emit e.btnLeft()->action();
    // The position is not held at the chart's edge: a quarter step left from x 0 is kept as -0.25.
    EXPECT_TRUE(win->colKnots.contains(KnotDictKey(Knot{0, 9999, -0.25, 0})));

    // Onto a French knot: refused with a message.
    frmKnotLocator o(win);
    o.parentwin = win;
    o.Event_Activate();
    // Two knots of kind 0 a quarter cell apart, so one step right puts a exactly on b. Their
    // colours differ, which shows both that colour does not make room for a second knot and which
    // of the two survived.
    Knot a{0, 3, 40, 40}, b{0, 4, 40.25, 40};
    win->colKnots.insert(KnotDictKey(a), a);
    win->colKnots.insert(KnotDictKey(b), b);
    o.filllist();
    // The two new knots are the last rows after the refill, a before b, so a is the last row but
    // one.
    pick(o.Listbox1(), o.rows()->rowCount() - 2);
    dialogs.clear();
    emit o.btnRight()->action();
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Another mark of that kind is already there.")));
    // Colour 4 is still b's own. Had the move gone through, the entry here would hold a's colour
    // 3.
    EXPECT_EQ(win->colKnots.find(KnotDictKey(b))->Cul, 4);

    // Delete three ticked and one picked; one undo brings all back.
    const qsizetype count = win->colKnots.size();
    // Three ticks and one pick on different rows make four deletions. The single undo has to
    // restore the full count.
    for (int r : {0, 1, 2}) tick(o, r);
    pick(o.Listbox1(), 3);
    o.btnCancel2_action();
    EXPECT_EQ(win->colKnots.size(), count - 4);
    undo();
    EXPECT_EQ(win->colKnots.size(), count);

    // Recolour with palette row 4.
    frmKnotLocator c(win);
    c.parentwin = win;
    c.Event_Activate();
    tick(c, 1);
    pick(c.lstPal(), 4);
    c.btnColor_action();
    // Recolouring keeps the row and its key in step: the key read back from the row still finds
    // the knot, now in colour 5 from palette row 4.
    EXPECT_EQ(win->colKnots.find(c.rows()->rows[1].key)->Cul, 5);
    EXPECT_EQ(cell(c, 1, 2), QStringLiteral("705"));
    c.accept();
    EXPECT_TRUE(win->HighlightedKnot.isEmpty());
}

// A full palette: Replace in the backstitch list offers only the entries a line may hold; the
// knot list offers them all.
TEST_F(MarkLists, ReplaceOffersOnlyColoursAMarkMayHold) {
    // Only the count is raised; the slots past 6 keep whatever colours they had, since the test
    // looks at how many entries are offered.
    win->palTotalcols = 257;
    frmBSLocator b(win);
    b.parentwin = win;
    b.Event_Activate();
    EXPECT_EQ(b.paletteRows()->rowCount(), 255);
    tick(b, 0);
    // The last row offered is row 254, which stands for slot 255. A backstitch gets that colour,
    // so the limit itself is still usable.
    pick(b.lstPal(), b.paletteRows()->rowCount() - 1);
    b.btnColor_action();
    EXPECT_EQ(win->colBackStitches.find(lines[0])->cul, 255);
    frmKnotLocator k(win);
    k.parentwin = win;
    k.Event_Activate();
    EXPECT_EQ(k.paletteRows()->rowCount(), 257);
}

// Paints the knot list with seven kinds and checks single pixels, because a wrong picture or a
// selection bar would not show in the model's data.
TEST_F(MarkLists, KnotListPictureOfKinds) {
    win->colKnots.clear();
    // One knot per kind, in row order. Colours run from 1 to 6 and start again, so row 0 is the
    // French knot in colour 1 that is looked at below.
    const qint64 kinds[] = {0, 1, 41, 54, 10, 2, 60};
    for (int i = 0; i < 7; ++i) {
        Knot k{kinds[i], 1 + i % 6, 5.5 + i, 5.5};
        win->colKnots.insert(KnotDictKey(k), k);
    }
    frmKnotLocator w(win);
    w.parentwin = win;
    w.Event_Activate();
    pick(w.Listbox1(), 2);
    w.show();
    // Lets the pending show and layout events run, so the rows have their final places when the
    // picture is taken.
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    // When the variable names a folder the picture is also saved there to be looked at. Unset or
    // empty, nothing is written and the checks are the same.
    const QString out = qEnvironmentVariable("KESTROVA_SHOTS");
    if (!out.isEmpty()) shot.save(QDir(out).filePath(QStringLiteral("knot-list.png")));
    // The picked row shows no selection highlight; the French knot's petals are in its colour.
    const QRect kindCell = w.Listbox1()->visualRect(w.rows()->index(0, 4));
    // visualRect counts from the list's viewport while the picture covers the whole window, so the
    // point is mapped first. Widget units are used as image pixels, which holds at a device pixel
    // ratio of 1.
    const QPoint origin = w.Listbox1()->viewport()->mapTo(&w, kindCell.topLeft());
    EXPECT_EQ(shot.pixel(origin + QPoint(8, 8)), win->palRGB[1].rgb());
    const QRect picked = w.Listbox1()->visualRect(w.rows()->index(2, 3));
    // A point three pixels in from the right end of the position cell, away from its left edge,
    // where only the background should show. It must be the list's base colour though row 2 is
    // picked.
    const QPoint p = w.Listbox1()->viewport()->mapTo(&w, picked.topLeft() + QPoint(picked.width() - 3, 3));
    EXPECT_EQ(shot.pixel(p), w.Listbox1()->palette().base().color().rgb());
}

// Edits made through the lists are kept by a save and come back on opening, and a file that held
// colours outside the palette opens both lists.
TEST_F(MarkLists, EditsSurviveSaveAndReopen) {
    // One nudge and one recolour are made through the windows and two marks with strange colours
    // are put in directly. Then the chart is saved, opened as a second document and listed again.
    frmKnotLocator k(win);
    k.parentwin = win;
    k.Event_Activate();
    pick(k.Listbox1(), 0);
    // A quarter step down takes the first knot from y 3 to 3.25, the position looked for in the
    // opened chart.
    emit k.btnDown()->action();
    frmBSLocator b(win);
    b.parentwin = win;
    b.Event_Activate();
    tick(b, 2);
    // Palette row 3 stands for slot 4, the colour lines[2] must have after reopening.
    pick(b.lstPal(), 3);
    b.btnColor_action();
    Knot odd{0, 9999, 30.5, 30.5};
    win->colKnots.insert(KnotDictKey(odd), odd);
    BackStitch neg;
    neg.x1 = 30, neg.y1 = 30, neg.x2 = 31, neg.y2 = 31, neg.cul = -3;
    neg.CreateStringVersion();
    win->colBackStitches.insert(BackstitchLineKey(neg), neg);

    const QString path = QDir(app->folder_mycharts).filePath(QStringLiteral("Lists.chart"));
    // The chart folder may not exist yet in the test's surroundings, so it is made before saving
    // into it.
    QDir().mkpath(app->folder_mycharts);
    ASSERT_TRUE(win->SaveChart(path, true, false, false, false));
    const QString copy = qEnvironmentVariable("KESTROVA_SHOTS");
    // QFile::copy does not overwrite, so a copy already in that folder stays as it is. The result
    // has no bearing on the test.
    if (!copy.isEmpty()) QFile::copy(path, QDir(copy).filePath(QStringLiteral("lists.chart")));
    app->Event_OpenDocument(path);
    // The saved chart opens beside the first one. Checking that the active window is not win makes
    // sure the marks below come from the file and not from memory.
    ASSERT_EQ(app->openChartCount(), 2);
    DesignWindow* opened = app->charts[size_t(app->iActiveDoc)];
    ASSERT_NE(opened, win);
    EXPECT_TRUE(opened->colKnots.contains(KnotDictKey(Knot{0, 2, 20.5, 3.25})));
    EXPECT_EQ(opened->colBackStitches.find(lines[2])->cul, 4);

    frmKnotLocator kk(opened);
    kk.parentwin = opened;
    kk.Event_Activate();
    frmBSLocator bb(opened);
    bb.parentwin = opened;
    bb.Event_Activate();
    // Rows are looked up by key, since their order after reading is not what is being tested.
    const int knotRow = rowOf(kk, KnotDictKey(odd)), lineRow = rowOf(bb, BackstitchLineKey(neg));
    ASSERT_GE(knotRow, 0);
    ASSERT_GE(lineRow, 0);
    // The reader brings such colours into the palette; the rows show what the chart holds.
    const qint64 knotColour = opened->colKnots.find(KnotDictKey(odd))->Cul;
    const qint64 lineColour = opened->colBackStitches.find(BackstitchLineKey(neg))->cul;
    // The colour numbers are used as palette indexes here, which works because after reading they
    // are no longer 9999 and -3 but slots of the opened chart.
    EXPECT_EQ(kk.rows()->index(knotRow, 1).data(Qt::UserRole + 1).value<QColor>().rgb(),
              opened->palRGB[size_t(knotColour)].rgb());
    EXPECT_EQ(bb.rows()->index(lineRow, 1).data(Qt::UserRole + 1).value<QColor>().rgb(),
              opened->palRGB[size_t(lineColour)].rgb());
    // Both lists are painted once with these colours. There is nothing to compare: the test only
    // has to get through it.
    kk.show();
    bb.show();
    QApplication::processEvents();
}

// The shipped sampler as a user opens it: every edit through the lists marks the chart changed, so
// File > Close asks, and is one undo step; a command that changes nothing marks nothing and keeps
// Redo.
class SamplerLists : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->Event_Open();
        app->Event_OpenDocument(QDir(app->folder_samples).filePath(QStringLiteral("House Sampler.chart")));
        ASSERT_EQ(app->openChartCount(), 1);
        win = app->charts[size_t(app->iActiveDoc)];
        ASSERT_NE(win, nullptr);
        // The tests need at least five lines to delete and one knot to edit. Checking here gives a
        // clear failure if the sample chart is ever changed.
        ASSERT_GE(win->colBackStitches.size(), 5);
        ASSERT_GE(win->colKnots.size(), 1);
        // A freshly opened chart must count as unchanged, otherwise the question at closing would
        // prove nothing about the lists.
        ASSERT_FALSE(win->bchangedsincesave());
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    // File > Close, cancelled at the question; true when the question came and the window stayed.
    bool closeAsks() {
        // Earlier dialogs are cleared because only the first one shown is looked at. The answer is
        // queued before the trigger, since the question is asked while the action runs.
        dialogs.clear();
        dialogs.answer(2); // Cancel
        win->findChild<QAction*>(QStringLiteral("FileClose"))->trigger();
        // A window closed with deleteLater would still be there until its event is handled.
        // Sending those events now makes the check of the active chart below tell whether it
        // really stayed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool asked = !dialogs.shown.isEmpty() &&
                           dialogs.shown[0].text.contains(QStringLiteral("Do you want to save changes"));
        return asked && app->charts[size_t(app->iActiveDoc)] == win;
    }
    static void tick(MarkListWindow& w, int row) {
        w.rows()->setData(w.rows()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    }
    static void pick(QTableView* list, int row) {
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // A palette row whose colour differs from `now`.
    static int otherPaletteRow(qint64 now) { return now == 1 ? 1 : 0; }
    // The whole chart as XML. Comparing two of these shows any difference an edit or an undo
    // leaves in what would be written, not just in the mark concerned.
    QByteArray chartText() const { return writeChartXml(*win, {}); }

    DesignWindow* win = nullptr;
};

TEST_F(SamplerLists, DeletingFiveLinesMakesCloseAsk) {
    const QByteArray before = chartText();
    const qsizetype count = win->colBackStitches.size();
    {
        // The window lives in its own block, so it is gone before the chart is asked to close.
        frmBSLocator w(win);
        w.parentwin = win;
        w.Event_Activate();
        for (int r = 0; r < 5; ++r) tick(w, r);
        w.btnCancel2_action();
        w.reject();
    }
    EXPECT_EQ(win->colBackStitches.size(), count - 5);
    EXPECT_TRUE(win->bchangedsincesave());
    EXPECT_TRUE(closeAsks());
    win->menuItem(QStringLiteral("EditUndo"))->trigger();
    // The undo must restore the chart byte for byte, so the five lines have to come back in their
    // old order too.
    EXPECT_EQ(chartText(), before);
}

// Runs each edit from the same starting point: chart marked unchanged, one undone step waiting for
// Redo. The edits that change something are undone again, so the cases do not build on each other.
TEST_F(SamplerLists, EveryListEditMarksTheChartAndIsOneUndoStep) {
    const struct Case {
        const char* name;
        std::function<void(DesignWindow*)> edit;
        // Tells what to expect from the case: true for a new undo step and a changed chart, false
        // when text, flag, undo list and Redo must all be left alone.
        bool changes;
    } cases[] = {
        {"line recoloured",
         [](DesignWindow* w) {
             frmBSLocator l(w);
             l.parentwin = w;
             l.Event_Activate();
             tick(l, 0);
             // The new colour has to differ from the present one, or the case would not be a
             // change at all.
             pick(l.lstPal(), otherPaletteRow(w->colBackStitches.find(l.rows()->rows[0].key)->cul));
             l.btnColor_action();
         },
         true},
        {"line priority stepped",
         [](DesignWindow* w) {
             frmBSLocator l(w);
             l.parentwin = w;
             l.Event_Activate();
             tick(l, 0);
             l.btnUpSEQ_action();
         },
         true},
        {"line priority typed",
         [](DesignWindow* w) {
             frmBSLocator l(w);
             l.parentwin = w;
             l.Event_Activate();
             l.rows()->setData(l.rows()->index(0, 5), QStringLiteral("42"), Qt::EditRole);
         },
         true},
        {"knot deleted",
         [](DesignWindow* w) {
             frmKnotLocator l(w);
             l.parentwin = w;
             l.Event_Activate();
             tick(l, 0);
             l.btnCancel2_action();
         },
         true},
        {"knot recoloured",
         [](DesignWindow* w) {
             frmKnotLocator l(w);
             l.parentwin = w;
             l.Event_Activate();
             tick(l, 0);
             pick(l.lstPal(), otherPaletteRow(w->colKnots.find(l.rows()->rows[0].key)->Cul));
             l.btnColor_action();
         },
         true},
        {"knot nudged",
         [](DesignWindow* w) {
             frmKnotLocator l(w);
             l.parentwin = w;
             l.Event_Activate();
             pick(l.Listbox1(), 0);
             emit l.btnRight()->action();
         },
         true},
        {"replace without a palette pick",
         [](DesignWindow* w) {
             frmBSLocator l(w);
             l.parentwin = w;
             l.Event_Activate();
             tick(l, 0);
             l.btnColor_action();
         },
         false},
        {"the priority a line has, typed again",
         [](DesignWindow* w) {
             frmBSLocator l(w);
             l.parentwin = w;
             l.Event_Activate();
             // Types back exactly what the cell shows, so the edit goes through setData but brings
             // no new value.
             const QString same = l.rows()->index(0, 5).data().toString();
             l.rows()->setData(l.rows()->index(0, 5), same, Qt::EditRole);
         },
         false},
        {"nudge without a picked mark",
         [](DesignWindow* w) {
             frmKnotLocator l(w);
             l.parentwin = w;
             l.Event_Activate();
             emit l.btnRight()->action();
         },
         false},
    };
    // One undone edit beforehand: Redo shows whether a command ended it.
    win->CopyToStore();
    // The cell is coloured after CopyToStore and undone at once. This leaves the chart as it was
    // but with something to redo.
    win->SetCul1(0, 0, 1);
    win->menuItem(QStringLiteral("EditUndo"))->trigger();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win->bchangedsincesave(false);
        const QByteArray before = chartText();
        ASSERT_TRUE(win->undoHistory().canRedo());
        // The number of stored steps, kept to show that a command without effect adds none, even
        // one that Undo would pass over unseen.
        const int listed = win->undoHistory().clipboardCount();
        c.edit(win);
        EXPECT_EQ(chartText() != before, c.changes);
        EXPECT_EQ(win->bchangedsincesave(), c.changes);
        if (c.changes) {
            // The question is answered with Cancel, so the chart stays open and the undo below
            // still has something to work on.
            EXPECT_TRUE(closeAsks());
        }
        if (!c.changes) {
            EXPECT_TRUE(win->undoHistory().canRedo());
            EXPECT_EQ(win->undoHistory().clipboardCount(), listed);
            continue;
        }
        // A real edit ends the old Redo. The undo after it makes a new one, which the next case
        // needs.
        EXPECT_FALSE(win->undoHistory().canRedo());
        win->menuItem(QStringLiteral("EditUndo"))->trigger();
        EXPECT_EQ(chartText(), before);
        // Back where the case began: an undone step waiting for Redo.
        ASSERT_TRUE(win->undoHistory().canRedo());
    }
}

// The lists as View > BackStitches and Bugles List and View > Knot and Bead List open them over
// the shipped sampler, used with the mouse: a row clicked, a tick box ticked, Delete pressed.
struct ListCase {
    const char* name;
    // Object name of the menu action that opens the window.
    const char* menu;
    // Says which collection the window edits: true for colKnots, false for colBackStitches.
    bool knots;
};
const ListCase kListCases[] = {{"backstitch list", "mnuBackStitchList", false},
                               {"knot list", "mnuBeadList", true}};

// The rows' keys, one a line.
std::string keysOf(const MarkListWindow& w) {
    // Joined to one plain string so that a failed comparison prints the keys and shows which row
    // is missing or out of place.
    QStringList keys;
    for (const MarkListRow& r : w.rows()->rows) keys << r.key;
    return keys.join(u'\n').toStdString();
}

// A real mouse click on column 2. That column neither holds the tick box nor opens an editor, so
// the click does nothing but pick the row. The row is scrolled into view first, since a click
// outside the viewport would miss it.
void clickRow(MarkListWindow& w, int row) {
    QTableView* list = w.Listbox1();
    list->scrollTo(w.rows()->index(row, 2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(w.rows()->index(row, 2)).center());
}

void pressDelete(MarkListWindow& w) {
    QTest::mouseClick(w.btnCancel2(), Qt::LeftButton, {}, w.btnCancel2()->rect().center());
}

qsizetype marksOf(const DesignWindow& win, bool knots) {
    return knots ? win.colKnots.size() : win.colBackStitches.size();
}

// Delete takes the row picked when it is pressed and the ticked rows, nothing else: the pick does
// not pass on to a neighbour for the next Delete, and the other rows keep their order and ticks.
TEST_F(SamplerLists, DeleteTakesOnlyThePickedAndTickedRows) {
    for (const ListCase& c : kListCases) {
        for (const char* where : {"last", "middle"}) {
            SCOPED_TRACE(std::string(c.name) + ", the " + where + " row picked");
            const qsizetype before = marksOf(*win, c.knots);
            // Three marks are deleted in each round: the picked one, then a ticked and a picked
            // one.
            ASSERT_GE(before, 3);
            dialogs.clear();
            // The function is queued and runs when the menu command opens the window. What it
            // returns is the result the dialog closes with.
            dialogs.act([&](QDialog& d) {
                // The cast to a reference throws if another kind of dialog comes up, so the steps
                // below never run on the wrong window.
                auto& w = dynamic_cast<MarkListWindow&>(d);
                w.show();
                const int count = w.rows()->rowCount();
                EXPECT_EQ(count, before);
                // The last row has no neighbour below and the middle one has both, the two places
                // where a pick could slide on after a removal. With 7 rows they are 6 and 3.
                const int picked = std::string(where) == "last" ? count - 1 : count / 2;
                // A copy of the keys that is shortened by hand along with the list. Comparing the
                // whole of it also proves the order of the remaining rows.
                QStringList expected;
                for (const MarkListRow& r : w.rows()->rows) expected << r.key;
                auto expectedKeys = [&] { return expected.join(u'\n').toStdString(); };
                clickRow(w, picked);
                EXPECT_EQ(w.Listbox1()->selectionModel()->selectedRows().value(0).row(), picked);
                pressDelete(w);
                expected.removeAt(picked);
                EXPECT_EQ(keysOf(w), expectedKeys());
                EXPECT_TRUE(w.Listbox1()->selectionModel()->selectedRows().isEmpty());
                EXPECT_EQ(marksOf(*win, c.knots), before - 1);
                // Nothing picked or ticked now: Delete takes nothing.
                pressDelete(w);
                EXPECT_EQ(keysOf(w), expectedKeys());
                EXPECT_EQ(marksOf(*win, c.knots), before - 1);

                // A tick on the first row and a pick of the second: both go.
                w.rows()->setData(w.rows()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
                clickRow(w, 1);
                pressDelete(w);
                // The higher index goes first, since removing row 0 would move row 1 up.
                expected.removeAt(1);
                expected.removeAt(0);
                EXPECT_EQ(keysOf(w), expectedKeys());
                EXPECT_EQ(marksOf(*win, c.knots), before - 3);
                return int(QDialog::Accepted);
            });
            win->menuItem(QString::fromLatin1(c.menu))->trigger();
            // If the queued function is still there, no dialog opened and none of the checks
            // inside it ran.
            ASSERT_TRUE(dialogs.dialogActs.isEmpty()) << "the list never opened";
            // Two undos for three presses of Delete: the press with nothing picked or ticked must
            // not have made a step of its own, or the count would fall short.
            win->menuItem(QStringLiteral("EditUndo"))->trigger();
            win->menuItem(QStringLiteral("EditUndo"))->trigger();
            EXPECT_EQ(marksOf(*win, c.knots), before);
        }
    }
}

// One click on a priority cell picks its row and opens the cell for typing; what is typed is
// the line's priority.
TEST_F(SamplerLists, OneClickOnAPriorityStartsItsEdit) {
    // Filled inside the dialog's function and used after the window has closed, so it also shows
    // whether the list opened.
    QString key;
    dialogs.act([&](QDialog& d) {
        auto& w = dynamic_cast<frmBSLocator&>(d);
        w.show();
        QTableView* list = w.Listbox1();
        const QModelIndex cell = w.rows()->index(1, 5);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(cell).center());
        EXPECT_EQ(list->selectionModel()->selectedRows().value(0).row(), 1);
        // The columns fit beside the scroll bar: the priority is whole and nothing scrolls sideways.
        EXPECT_TRUE(list->verticalScrollBar()->isVisible());
        // The columns together must not be wider than the viewport, which is already narrower by
        // the visible scroll bar.
        EXPECT_LE(list->horizontalHeader()->length(), list->viewport()->width());
        EXPECT_EQ(list->columnWidth(5), 75);
        // An item view makes its editors as children of the viewport, so an open edit is found
        // there as a line edit.
        auto* editor = list->viewport()->findChild<QLineEdit*>();
        EXPECT_TRUE(editor && editor->isVisible()) << "no edit opened";
        if (editor) {
            // Selecting the old text makes the typed digits replace it. Otherwise 37 could be
            // added to the number already there.
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("37"));
            QTest::keyClick(editor, Qt::Key_Return);
            // The list takes the typed text once the editor has closed.
            QApplication::processEvents();
        }
        key = w.rows()->rows[1].key;
        return int(QDialog::Accepted);
    });
    win->menuItem(QStringLiteral("mnuBackStitchList"))->trigger();
    ASSERT_FALSE(key.isEmpty()) << "the list never opened";
    // Checked in the chart after closing, so the typed number must have reached the line and not
    // only the cell.
    EXPECT_EQ(win->colBackStitches.find(key)->sequence, 37);
}

// Between the list's buttons and OK and Close: a white rule with a grey edge, which at one pixel
// high shows its edge.
TEST_F(SamplerLists, TheRuleAboveOkAndClose) {
    // The expected place and size of the rule in each window, one pixel high. The picture is then
    // checked at the same height.
    const struct {
        const char* menu;
        QRect at;
    } cases[] = {{"mnuBackStitchList", QRect(0, 435, 978, 1)}, {"mnuBeadList", QRect(0, 430, 600, 1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        // The checks sit inside the queued function, so without this flag a window that never
        // opened would pass.
        bool opened = false;
        dialogs.clear();
        dialogs.act([&](QDialog& d) {
            opened = true;
            d.show();
            QApplication::processEvents();
            auto* rule = d.findChild<QWidget*>(QStringLiteral("Rectangle1"));
            EXPECT_NE(rule, nullptr);
            if (rule) EXPECT_EQ(rule->geometry(), c.at);
            const QImage shot = d.grab().toImage();
            // Samples near both ends and at 100, so a rule that is too short shows up. The points
            // three pixels above and below must not be grey, which tells a thin rule from a grey
            // area.
            for (int x : {1, 100, d.width() - 2})
                EXPECT_EQ(QColor(shot.pixel(x, c.at.y())), QColor(0x80, 0x80, 0x80)) << x;
            for (int y : {c.at.y() - 3, c.at.y() + 3})
                EXPECT_NE(QColor(shot.pixel(100, y)), QColor(0x80, 0x80, 0x80)) << y;
            return int(QDialog::Accepted);
        });
        win->menuItem(QString::fromLatin1(c.menu))->trigger();
        EXPECT_TRUE(opened);
    }
}

// The buttons draw their captions at the system's size, the priority buttons show their up and
// down pictures, and the frame offers a close box only.
TEST_F(SamplerLists, TheFormsButtonsAndFrame) {
    for (const char* menu : {"mnuBackStitchList", "mnuBeadList"}) {
        SCOPED_TRACE(menu);
        bool opened = false;
        dialogs.clear();
        dialogs.act([&](QDialog& d) {
            opened = true;
            const Qt::WindowFlags flags = d.windowFlags();
            // This hint switches off Qt's default title bar buttons, so the ones wanted have to be
            // named. That is why the close button is tested along with the two that must be
            // missing.
            EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
            EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
            const QList<iconButton*> buttons = d.findChildren<iconButton*>();
            EXPECT_FALSE(buttons.isEmpty());
            for (const iconButton* b : buttons) EXPECT_EQ(b->textSize(), 0.0f) << b->objectName().toStdString();
            for (const char* name : {"btnUpSEQ", "btnDOWNSEQ"}) {
                const auto* b = d.findChild<iconButton*>(QString::fromLatin1(name));
                // Only backstitches have a priority, so in the knot list the two buttons must not
                // exist at all.
                if (QLatin1String(menu) != QLatin1String("mnuBackStitchList")) {
                    EXPECT_EQ(b, nullptr);
                    continue;
                }
                // A missing button is reported and skipped, because the checks below would read
                // through a null pointer.
                if (!b) {
                    ADD_FAILURE() << name;
                    continue;
                }
                EXPECT_TRUE(b->caption().isEmpty()) << name;
                EXPECT_FALSE(b->icon().isNull()) << name;
                EXPECT_EQ(b->iconSize(), iconButton::Icon32) << name;
            }
            return int(QDialog::Accepted);
        });
        win->menuItem(QString::fromLatin1(menu))->trigger();
        EXPECT_TRUE(opened);
    }
}

} // namespace
