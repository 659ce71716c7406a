/*
 * Lists a chart's point marks and lets the user find, delete, recolour or move them from that
 * list. The base window supplies the list, the palette list and the buttons; this class fills the
 * rows, paints the last column and carries out the commands. Rows are tied to marks by key, and
 * commands look the mark up in the chart again through that key. The chart is changed first and
 * the row after it, so the list does not run ahead of the chart. parentwin must be set before the
 * list is filled.
 */
#include "windows/frmKnotLocator.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/Knot.h"
#include "chart/MarkListEdits.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"
#include "design/ToolbarPictures.h"
#include "platform/Dialogs.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QTableView>

#include <cmath>

namespace {
constexpr double kStep = 0.25;
// Index of the last of the five columns, the one with no caption, which drawCell paints in place
// of text.
constexpr int kKind = 4;
} // namespace

frmKnotLocator::frmKnotLocator(QWidget* parent)
    : MarkListWindow(QStringLiteral("Knot and Bead Locator"), QSize(600, 500), QRect(0, 430, 600, 1),
                     {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("No."), QStringLiteral("Position"),
                      QString()},
                     -1, parent) {
    setObjectName(QStringLiteral("frmKnotLocator"));
    mList->setColumnWidth(3, 130);
    mList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    mList->verticalHeader()->setDefaultSectionSize(18);
    // The picked mark shows on the chart, not as a highlight in the list.
    delete mDelegate;
    mDelegate = new MarkListDelegate(mList, 1, false);
    mDelegate->drawnColumn = kKind;
    // Looks the mark up at paint time, so a recoloured mark shows its new colour and a mark that
    // has gone leaves the cell blank. The parentwin check matters because that pointer is set
    // after construction.
    mDelegate->drawCell = [this](QPainter& g, const QRect& cell, int row, int) {
        if (!parentwin) return;
        const Knot* k = parentwin->colKnots.find(keyOf(row));
        if (!k) return;
        drawKind(g, cell, k->bIsBead, paletteColour(*parentwin, k->Cul).value_or(QColor(Qt::white)));
    };
    mList->setItemDelegate(mDelegate);
    // One row per arrow: name, caption, left edge, step and whether a missing mark is logged. Up
    // is a negative dy, because rows count downwards.
    const struct {
        const char* name;
        const char16_t* caption;
        int left;
        double dx, dy;
        bool log;
    } arrows[] = {{"btnUp", u"\u21E1", 197, 0, -kStep, true},
                  {"btnDown", u"\u21E3", 239, 0, kStep, false},
                  {"btnLeft", u"\u21E0", 281, -kStep, 0, false},
                  {"btnRight", u"\u21E2", 323, kStep, 0, false}};
    for (int i = 0; i < 4; ++i) {
        const auto& a = arrows[i];
        auto* b = new iconButton(this);
        b->setObjectName(QString::fromLatin1(a.name));
        b->setCaption(QString::fromUtf16(a.caption));
        b->setTextFont(QStringLiteral("DejaVu Sans"));
        b->setIconSize(-1);
        b->setTextSize(0);
        b->setGeometry(a.left, 390, 30, 28);
        b->setFocusPolicy(Qt::StrongFocus);
        const double dx = a.dx, dy = a.dy;
        const bool log = a.log;
        // The step is captured by value, since the arrow table is gone once the constructor
        // returns.
        connect(b, &iconButton::action, this, [this, dx, dy, log] { nudge(dx, dy, log); });
        mArrows[i] = b;
    }
}

// Rebuilds the rows in the order colKnots yields them and refills the palette list too. The five
// texts follow the column captions, so the colour number sits at index 2, where btnColor_action
// later replaces it.
void frmKnotLocator::filllist() {
    DesignWindow& win = *parentwin;
    std::vector<MarkListRow> rows;
    rows.reserve(size_t(win.colKnots.size()));
    for (const auto& [key, k] : win.colKnots)
        rows.push_back({false, key, paletteColour(win, k.Cul),
                        {QString(), QString(), paletteNumber(win, k.Cul), knotPositionText(k), QString()}});
    mRows->reset(std::move(rows));
    fillPaletteList(*mPal, *mPalRows, win, Chart::kPaletteSlots - 1);
}

void frmKnotLocator::Listbox1_Change() {
    try {
        const QModelIndexList picked = mList->selectionModel()->selectedRows();
        if (picked.isEmpty() || !parentwin) return;
        const QString key = keyOf(picked.first().row());
        parentwin->HighlightedKnot = key;
        const Knot* k = parentwin->colKnots.find(key);
        // Thrown to reach the handler below, so a row whose mark has gone is logged and the chart
        // does not scroll.
        if (!k) throw std::runtime_error("no mark under the key");
        // The cast drops the quarter-cell fraction: a mark at 12.75 brings cell 12 into view.
        parentwin->ShowXY(int(k->x1), int(k->y1));
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in listbox change ") + QString::fromUtf8(e.what()));
    }
}

void frmKnotLocator::btnCancel2_action() {
    if (!parentwin) return;
    DesignWindow& win = *parentwin;
    const ListEditStep step(win);
    bool removed = false;
    bool stopped = false;
    forChosenRows(*mList, *mRows, [&](int row) {
        // A mark the chart no longer holds ends the command there, silently.
        if (stopped) return;
        // A non-empty result counts as failure and sets stopped, which turns the remaining calls
        // of this lambda into no-ops. Rows already handled stay deleted in both chart and list.
        if (!deleteKnots(win, {keyOf(row)}).isEmpty()) {
            stopped = true;
            return;
        }
        mRows->removeRowAt(row);
        removed = true;
    }, true);
    // One redraw after the loop serves the whole batch, and it is skipped when nothing was
    // removed.
    if (removed) win.Redraw(false, false);
}

void frmKnotLocator::btnColor_action() {
    if (!parentwin) return;
    DesignWindow& win = *parentwin;
    const ListEditStep step(win);
    // Without a picked palette row nothing changes: index 0 is the cloth.
    const std::optional<int> p = pickedPaletteIndex(*mPal);
    bool failed = false;
    if (p) {
        forChosenRows(*mList, *mRows, [&](int row) {
            if (failed) return;
            if (!recolourKnots(win, {keyOf(row)}, *p).isEmpty()) {
                failed = true;
                return;
            }
            // The row's own copy of colour and number is brought in line with the chart, which
            // saves refilling the list and keeps the user's ticks and selection.
            MarkListRow& r = mRows->rows[size_t(row)];
            r.colour = paletteColour(win, *p);
            r.texts[2] = paletteNumber(win, *p);
            mRows->updateRow(row);
        });
    }
    if (failed) {
        Routines::WriteLog(QStringLiteral("knot color failed"));
        return;
    }
    win.DrawOffSCreen(false);
    win.maingrid()->repaint();
}

// Moves the first selected mark by dx, dy in cells. NotFound and Occupied return before any
// redraw; other results redraw the chart and rebuild the list, since the position text has
// changed.
void frmKnotLocator::nudge(double dx, double dy, bool logMissing) {
    if (!parentwin) return;
    DesignWindow& win = *parentwin;
    const QModelIndexList picked = mList->selectionModel()->selectedRows();
    if (picked.isEmpty()) return;
    NudgeResult r;
    {
        // The inner braces end this step as soon as the move is done, before a message box or a
        // refill can run.
        const ListEditStep step(win);
        r = nudgeKnot(win, keyOf(picked.first().row()), dx, dy);
    }
    if (r == NudgeResult::NotFound) {
        if (logMissing) Routines::WriteLog(QStringLiteral("tag not found"));
        return;
    }
    if (r == NudgeResult::Occupied) {
        platform::showMessage(Strings::get("msgMarkPlaceTaken"));
        return;
    }
    win.Redraw(false, false);
    filllist();
    // Refilling replaces the rows, so a row is selected again to give the next arrow press
    // something to work on.
    if (mRows->rowCount() > 0) selectRow(mRows->rowCount() - 1);
}

// Scales the drawing from the cell height and works in the square at the cell's left end. For an
// 18-pixel row, size is 14 and inset is 0. The painter belongs to the list, hence the save and
// restore around everything.
void frmKnotLocator::drawKind(QPainter& g, const QRect& cell, qint64 kind, const QColor& c) {
    const int h = cell.height();
    const int size = int(0.8 * h);
    const int inset = int(0.05 * h);
    g.save();
    g.translate(cell.topLeft());
    g.setRenderHint(QPainter::Antialiasing);
    if (kind == 0) {
        const double m = int(0.45 * h);
        g.setPen(QPen(Routines::darken(c), 1));
        g.setBrush(c);
        // Four flat ellipses, each turned a further eighth of a circle (0, 45, 90, 135 degrees),
        // make an eight-armed star. An ellipse looks the same after half a turn, so four are
        // enough.
        for (int i = 0; i < 4; ++i) {
            g.save();
            g.translate(m, m);
            g.rotate(i * 0.7853975 * 180.0 / M_PI);
            g.drawEllipse(QRectF(-size / 2.0, -0.3 * size / 2.0, size, 0.3 * size));
            g.restore();
        }
    } else if (kind == 1 || (kind >= 41 && kind <= 49) || (kind >= 54 && kind <= 59)) {
        // These kinds share one picture: a filled disc, a black outline and a small black dot
        // towards the upper left.
        g.setPen(Qt::NoPen);
        g.setBrush(c);
        g.drawEllipse(QRectF(inset, inset, size, size));
        g.setPen(QPen(Qt::black, 1));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QRectF(inset, inset, size, size));
        g.setPen(Qt::NoPen);
        g.setBrush(Qt::black);
        g.drawEllipse(QRectF(inset + size / 5.0, inset + size / 5.0, size / 5.0, size / 5.0));
    } else if (kind == 10) {
        g.fillRect(QRect(inset, inset, size, size), c);
        g.setPen(QPen(Qt::black, 1));
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRect(inset, inset, size, size));
    } else {
        // Kinds without a drawing of their own get a stock toolbar picture, so the cell is not
        // left empty.
        g.drawImage(QRect(0, 0, h, h), ToolbarPictures::picture(QStringLiteral("a_2up")));
    }
    g.restore();
}

void frmKnotLocator::clearHighlight() {
    parentwin->HighlightedBackStitch.clear();
    parentwin->HighlightedKnot.clear();
}

// Runs the list as a modal dialog on the stack. parentwin has to be set before Event_Activate,
// because filllist dereferences it.
void _mnuBeadList_Action(DesignWindow& win) {
    frmKnotLocator w(&win);
    w.parentwin = &win;
    // The scripted seam never shows the window: fill it as its first showing would.
    w.Event_Activate();
    platform::dialogs().runDialog(w);
}
