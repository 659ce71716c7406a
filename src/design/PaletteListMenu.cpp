/*
 * Turns presses on the palette list and on the strip below it into palette commands. An event
 * filter on the list's viewport hands each press to DesignWindow::listPal_MouseDown, which makes
 * the pressed row the active entry, currcolor, and for a contextual press builds the menu, shows
 * it and runs the choice. The strip's click and hint handlers both get their zone from zoneOf, and
 * the painting divides the width into the same thirds. The two halves meet in currcolor: the list
 * sets it, and leaving the strip puts that entry's caption back in the status field.
 */
#include "design/PaletteListMenu.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/DirViewList.h"
#include "controls/QKBar.h"
#include "controls/Theme.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/MenuEnabling.h"
#include "design/PaletteCommands.h"
#include "design/ShellCanvases.h"
#include "design/StatusBarCommands.h"
#include "platform/Dialogs.h"
#include "platform/PopupMenu.h"
#include "windows/ChooserCommands.h"
#include "windows/frmPalOrder.h"

#include <QCursor>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <exception>

namespace {

// The palette re-order of the context menu: the same window as the Palette menu's command, without
// its switch of the view style afterwards.
void reorderFromMenu(DesignWindow& win) {
    win.GetUsedCount(false);
    {
        // The inner block destroys the order window before the recount and refill below, so they
        // run with the dialog already gone.
        frmPalOrder window;
        window.parent_chart = &win;
        platform::dialogs().runDialog(window);
    }
    // The use counts follow the entries to their new places.
    win.GetUsedCount(false);
    win.create_col_sym(false, 0);
    win.RefillPalette();
}

// The list is the filter's parent, so the filter is deleted with it and needs no other owner. It
// watches the viewport, hence the positions it passes on are in viewport coordinates, as indexAt
// expects.
class PaletteListPresses : public QObject {
public:
    explicit PaletteListPresses(DesignWindow& win) : QObject(win.listPal()), win(win) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // A double-click on a row edits its entry (the first press already made it current).
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            editthethread(win);
            return true;
        }
        // Qt sends the second press of a double-click as its own event type, so that press never
        // reaches listPal_MouseDown. A double-click with another button also leaves here,
        // unhandled.
        if (event->type() != QEvent::MouseButtonPress) return false;
        const auto* press = static_cast<QMouseEvent*>(event);
        const bool contextual =
            press->button() == Qt::RightButton ||
            (press->button() == Qt::LeftButton && (press->modifiers() & Qt::ControlModifier));
        const QPoint at = press->position().toPoint();
        win.listPal_MouseDown(at.x(), at.y(), contextual);
        // True swallows the event. A plain left press returns false and goes on to the list, which
        // then does its ordinary selecting as well.
        return contextual; // the menu's own choice; the list needs no second selection
    }

private:
    DesignWindow& win;
};

// The comparisons are strict, so x = 0 and the two dividing pixels belong to no zone and give 0.
// With width 100, t is 33: 1 to 32 is zone 1, 34 to 65 is zone 2, and 67 upwards is zone 3, which
// also takes the pixels left over by the integer division. needInside ends zone 3 at the right
// edge; without it, any larger x still counts as 3.
int zoneOf(int x, int width, bool needInside) {
    const int t = width / 3;
    if (x > 0 && x < t) return 1;
    if (x > t && x < 2 * t) return 2;
    if (x > 2 * t && (!needInside || x < width)) return 3;
    return 0;
}

void addThreadFromMaker(DesignWindow& win) {
    openThreadChooser(win, 0);
}

// The offsets are relative to centre, so the caller alone decides the place. The save and restore
// pair keeps the pen, brush and antialiasing from leaking into the lines palbutton_Paint draws
// next.
void drawPaletteIcon(QPainter& g, QPointF centre, const QColor& ink) {
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(QPen(ink, 1));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(centre, 8, 7);
    const QColor dots[] = {QColor(220, 40, 40), QColor(40, 160, 60), QColor(40, 90, 220),
                           QColor(240, 190, 30)};
    const QPointF at[] = {{-4, -3}, {0, -4.5}, {4, -2.5}, {3.5, 2.5}};
    g.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        g.setBrush(dots[i]);
        g.drawEllipse(centre + at[i], 1.8, 1.8);
    }
    g.restore();
}

// A box with an arrow leaving it: shaft and both barbs meet at (7, -6) from the centre, so all
// three must move together if the tip moves.
void drawExportIcon(QPainter& g, QPointF centre, const QColor& ink) {
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(QPen(ink, 1.4));
    g.drawRect(QRectF(centre.x() - 7, centre.y() - 4, 9, 10));
    QPainterPath arrow;
    arrow.moveTo(centre + QPointF(-2, 1));
    arrow.lineTo(centre + QPointF(7, -6));
    g.drawPath(arrow);
    g.drawLine(centre + QPointF(7, -6), centre + QPointF(3, -6));
    g.drawLine(centre + QPointF(7, -6), centre + QPointF(7, -2));
    g.restore();
}

} // namespace

QMenu* buildPaletteContextMenu(DesignWindow& win, QWidget* parent) {
    auto* menu = new QMenu(parent);
    DesignWindow* w = &win;
    // The connection holds copies of the window pointer and the function, because this lambda's
    // own captures are gone once the menu has been returned. The menu m is the context object, so
    // the connections end with it.
    auto item = [&](QMenu* m, const QString& caption, auto f) {
        QAction* a = m->addAction(caption);
        QObject::connect(a, &QAction::triggered, m, [w, f] { f(*w); });
        return a;
    };
    item(menu, Strings::get("mpalEditCur"), editthethread);
    item(menu, Strings::get("mPalFlash"), [](DesignWindow& d) { d.FlashCurrent(); });
    item(menu, Strings::get("mPalReplace"), _PaletteReplaceActiveColorWith_Action);
    item(menu, Strings::get("lBlendwith"), _mnuBlendActive_Action);
    item(menu, QStringLiteral("Unblend"), unblendActive);
    QAction* highlight = item(menu, Strings::get("HighlightStitches"), _mnuHighlightStitches_Action);
    highlight->setCheckable(true);
    highlight->setChecked(win.bHighlightCurrent);
    item(menu, Strings::get("mPalremoveStitch"), _PaletteRemoveAllStitchesofCurrentColor_Action);
    item(menu, Strings::get("mPalRemovePal"), _PaletteRemoveActiveColor_Action);
    QMenu* ways = menu->addMenu(QStringLiteral("Colorways"));
    // n is captured by value; each entry keeps its own number after the loop has finished.
    for (int n = 1; n <= 3; ++n)
        item(ways, QString::number(n), [n](DesignWindow& d) { chooseColourway(d, n); });
    menu->addSeparator();
    item(menu, Strings::get("mPalReorder"), reorderFromMenu)
        ->setEnabled(commandBuilt(win, QStringLiteral("PaletteReOrderthePalette")));
    item(menu, Strings::get("mpalsaveas"), PaletteSaveCurrentPaletteas_v);
    QMenu* sizes = menu->addMenu(Strings::get("lSize"));
    for (int n = 10; n <= 24; n += 2)
        item(sizes, QString::number(n), [n](DesignWindow& d) { d.PalSize_v(n); });
    menu->addSeparator();
    return menu;
}

void installPaletteListMenu(DesignWindow& win) {
    win.listPal()->viewport()->installEventFilter(new PaletteListPresses(win));
}

// The result is false on every path; the event filter decides by itself whether the press is
// consumed.
bool DesignWindow::listPal_MouseDown(int x, int y, bool contextual) {
    try {
        QListWidget* list = listPal();
        if (!list->isEnabled()) return false;
        // A press at x = 0 or in the last 20 pixels picks no row and opens no menu, yet still
        // reaches change_cursor below. With a list 200 wide, 1 to 179 count.
        if (x > 0 && x < list->width() - 20) {
            const int row = list->indexAt(QPoint(x, y)).row();
            if (row >= 0) {
                // Row numbers and palette indexes are the same thing here, so currcolor takes the
                // row directly. A press below the last row gives -1 and leaves the active entry
                // alone.
                list->setCurrentRow(row);
                currcolor = row;
            }
            // Row 0 has no menu, nor has row 1 when bIsPlastic is set, nor has any row in the
            // layer editor. Such a press still makes the row current.
            const bool menuWanted = contextual && row > 0 && !(bIsPlastic && row == 1) && !bIsLayerEditor;
            if (menuWanted) {
                // The window is also the menu's Qt parent, so without this owner each contextual
                // click would leave another menu behind until the window closes.
                std::unique_ptr<QMenu> menu(buildPaletteContextMenu(*this, this));
                // Through the pop-up seam, which hands back the choice: a shown menu has already
                // run it, a scripted one has not.
                bool ran = false;
                QObject::connect(menu.get(), &QMenu::triggered, menu.get(), [&ran] { ran = true; });
                QAction* chosen = platform::popUp(*menu, QCursor::pos());
                // Dismissing the menu skips the cursor change and the hiding of the list below,
                // but the pressed row stays active.
                if (!chosen) return false;
                if (!ran) chosen->trigger();
            }
        }
        change_cursor();
        if (MainToolbar()->isHidden()) list->setVisible(false);
    } catch (const std::exception&) {
        // An exception must not travel up through Qt's event delivery, so it ends in the log.
        Routines::WriteLog(QStringLiteral("listpalmouse"));
    }
    return false;
}

// ---- the strip ----

void palbutton_Paint(DesignWindow& win, QPainter& g, int w, int h) {
    if (win.MainToolbar()->isHidden()) return;
    const bool dark = Theme::isMyDarkMode();
    // QColor ignores the alpha byte of a QRgb, so these six-digit values come out opaque.
    g.fillRect(0, 0, w, h, dark ? Theme::darkcolor() : QColor(QRgb(0xF7F7F7)));
    const QColor ink = dark ? QColor(QRgb(0xFFFFFF)) : QColor(QRgb(0x000000));
    g.setPen(ink);
    const int t = w / 3;
    const QString plus = QStringLiteral("+");
    // A strip this narrow shows the plus alone, centred on the whole width instead of on the first
    // third.
    if (w < 40) {
        g.drawText(QPointF((w - g.fontMetrics().horizontalAdvance(plus)) / 2.0, h - 8), plus);
    } else {
        QFont f = g.font();
        f.setPointSize(10);
        g.setFont(f);
        g.drawText(QPointF((t - g.fontMetrics().horizontalAdvance(plus)) / 2.0, h - 8), plus);
        drawPaletteIcon(g, QPointF(t + t / 2.0, h / 2.0), ink);
        drawExportIcon(g, QPointF(2 * t + t / 2.0, h / 2.0 + 1), ink);
        if (!dark) {
            g.setPen(QColor(QRgb(0xFFFFFF)));
            g.drawRect(0, 0, w - 1, h - 1);
            // Each divider is a pair in the light theme: white here and grey one pixel to the
            // right below. With w = 150 the white lines are at 50 and 100, the grey ones at 51 and
            // 101. The dark theme draws the grey ones only.
            g.drawLine(t, 2, t, h - 4);
            g.drawLine(2 * t, 2, 2 * t, h - 4);
        }
        g.setPen(QColor(QRgb(0xC0C0C0)));
        if (!dark) g.drawLine(0, h - 1, w - 1, h - 1);
        g.drawLine(w - 1, h - 1, w - 1, 0);
        g.drawLine(t + 1, 2, t + 1, h - 4);
        g.drawLine(2 * t + 1, 2, 2 * t + 1, h - 4);
    }
    if (!dark) {
        g.setPen(QColor(QRgb(0xC0C0C0)));
        g.setBrush(Qt::NoBrush);
        g.drawRect(0, 0, w - 1, h - 1);
    }
}

void palbutton_MouseDown(DesignWindow& win, int x, int, int w) {
    try {
        if (win.MainToolbar()->isHidden() || win.bIsLayerEditor) return;
        // Below 60 pixels the zones are not used, and a press anywhere adds a thread.
        if (w < 60) {
            addThreadFromMaker(win);
            return;
        }
        switch (zoneOf(x, w, false)) {
        case 1:
            addThreadFromMaker(win);
            break;
        case 3:
            // Zone 3 switches between the list and the thumbnail. Either way DirView1 is hidden
            // and the strip stays shown, so that the next press can switch back.
            if (win.listPal()->isVisible()) {
                win.listPal()->hide();
                win.palbutton()->show();
                win.DirView1()->hide();
                win.Thumbnailer()->show();
                win.DrawNavigator();
                win.Thumbnailer()->update();
            } else {
                win.listPal()->show();
                win.palbutton()->show();
                win.DirView1()->hide();
            }
            break;
        case 2:
            openAnyColourPicker(win);
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
        // The strip's handlers end quietly, as a press on it changes nothing else.
        Routines::WriteLog(QStringLiteral("palbutton_MouseDown failed"));
    }
}

void palbutton_MouseMove(DesignWindow& win, QWidget& strip, int x, int) {
    if (win.MainToolbar()->isHidden()) return;
    // Here the pointer must be inside the strip, since Qt keeps sending moves from beyond its edge
    // while a button is held. Outside the zones the tooltip is left as it was, and the status
    // field repeats that last hint.
    switch (zoneOf(x, strip.width(), true)) {
    case 1:
        strip.setToolTip(Strings::get("mPalAdd"));
        break;
    case 2:
        strip.setToolTip(Strings::get("mPalAdd") + QStringLiteral(" (RGB)"));
        break;
    case 3:
        strip.setToolTip(Strings::get("mViewThumb"));
        break;
    default:
        break;
    }
    if (iconButton* field = win.StatusBar()->GetButton(QStringLiteral("ST_colorname"))) {
        field->setCaption(strip.toolTip());
        field->update();
    }
}

void palbutton_MouseExit(DesignWindow& win) {
    const int c = win.currcolor;
    // currcolor is checked against the slots before it is used to look up a caption; out of range,
    // the hint simply stays in the field.
    if (c < 0 || c >= DesignWindow::kPaletteSlots) return;
    if (iconButton* field = win.StatusBar()->GetButton(QStringLiteral("ST_colorname"))) {
        field->setCaption(threadCaption(win, c));
        field->update();
    }
}
