// The view bar's commands: zoom, cloth type and colour, colourways, grid, fabric count, the
// navigator and the view styles.
#include "design/ViewBarCommands.h"

#include "app/Kestrova.h"
#include "app/MenuBarBuilder.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/ClothAndTracingCommands.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"
#include "design/ToolbarPictures.h"
#include "platform/PopupMenu.h"
#include "render/ClothAndCanvasPictures.h"

#include <QCursor>
#include <QHash>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Button names are matched without regard to case, so "zoom" and "Zoom" run the same command.
bool same(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Copies a menu item with its sub-items; each copy remembers the item it stands for.
void copyInto(QMenu& menu, QAction* item, QHash<QAction*, QAction*>& originals) {
    // A separator gets no entry in originals, since there is no command behind it.
    if (item->isSeparator()) {
        menu.addSeparator();
        return;
    }
    // A submenu is rebuilt level by level. Only its leaf items enter originals; the submenu's own
    // action is never a key there.
    if (item->menu()) {
        QMenu* sub = menu.addMenu(item->icon(), item->text());
        sub->menuAction()->setObjectName(item->objectName());
        for (QAction* child : item->menu()->actions())
            copyInto(*sub, child, originals);
        return;
    }
    // The copy takes the item's state as it is at this moment and does not follow later changes,
    // so copies are made afresh for each pop-up.
    QAction* copy = menu.addAction(item->icon(), item->text());
    copy->setObjectName(item->objectName());
    copy->setCheckable(item->isCheckable());
    copy->setChecked(item->isChecked());
    copy->setEnabled(item->isEnabled());
    originals.insert(copy, item);
}

// Shows the copies and runs the command of the item behind the chosen one.
void popUpCopies(QMenu& menu, const QHash<QAction*, QAction*>& originals) {
    // The original is triggered rather than the copy, so its own connected slots run and, if
    // checkable, its own check mark flips. A null result or an action that is not in originals
    // does nothing.
    if (QAction* chosen = platform::popUp(menu, QCursor::pos()))
        if (QAction* original = originals.value(chosen)) original->trigger();
}

} // namespace

// The zoom pop-up's entries and the level each asks for, within the slider's range.
QList<QPair<QString, int>> zoomMenuEntries() {
    // The level is 1 + p / 5, exact because every percentage is a multiple of 5: 0% gives 1, 50%
    // gives 11 and 60% gives 13. 300% would give 61 and is held at the top level, 60.
    QList<QPair<QString, int>> entries;
    QList<int> percents{0};
    for (int p = 5; p <= 50; p += 5)
        percents << p;
    for (int p = 60; p <= 300; p += 20)
        percents << p;
    for (int p : percents)
        entries.append({QString::number(p) + QStringLiteral("%"),
                        std::clamp(1 + p / 5, int(DesignWindow::kMinZoom), int(DesignWindow::kMaxZoom))});
    return entries;
}

// A fabric-count entry: per 10 cm with metric sizes, else per inch.
QString fabricCountText(int index, bool metric) {
    // The index is twice the count per inch, so index / 2 * 10 / 2.54 is the count per 10 cm; 1.1
    // is added before rounding down. Index 22 gives 43.3, then 44.4, shown as 44. Index 28 gives
    // 56 and is renamed 55; index 36 gives 71 and is renamed 72. The space in the searched text
    // makes sure the whole number matches.
    if (metric) {
        QString t = QLocale::c().toString(std::floor(index / 2.0 * 10 / 2.54 + 0.6 + 0.5), 'f', 0) +
                    QStringLiteral(" / 10cm");
        // Thread makers sell these two counts under the neighbouring number.
        if (t.startsWith(QStringLiteral("71 ")))
            t.replace(0, 3, QStringLiteral("72 "));
        else if (t.startsWith(QStringLiteral("56 ")))
            t.replace(0, 3, QStringLiteral("55 "));
        return t;
    }
    // The index counts in halves, so the one decimal is 0 or 5: 28 gives "14.0", cut to "14",
    // while 29 stays "14.5". The C locale guarantees the point that the search for ".0" relies on.
    QString t = QLocale::c().toString(index / 2.0, 'f', 1);
    const qsizetype z = t.indexOf(QStringLiteral(".0"));
    if (z >= 0) t.remove(z, 2);
    return t + QStringLiteral(" ") + Strings::get("mHolesperinch");
}

// Runs the command for a bar button, chosen by its name. The pop-up commands, the navigator and
// the cloth colour return from their own branch; the view styles, plus and minus go on to the
// second half, where a name that matches no style ends in the last else.
void DesignWindow::doKiller2(const QString& name) {
    bActivating = false;
    QKBar* bar = LowerToolbar();
    if (same(name, "zoom")) {
        QMenu menu;
        QHash<QAction*, int> levels;
        for (const auto& [text, level] : zoomMenuEntries())
            levels.insert(menu.addAction(text), level);
        // The actions belong to the local menu, so the chosen pointer is looked up while that menu
        // still exists. Dismissing the pop-up leaves the zoom as it was.
        if (QAction* chosen = platform::popUp(menu, QCursor::pos()); chosen && levels.contains(chosen)) {
            slidezoom()->setEnabled(true);
            slidezoom()->setValue(levels.value(chosen));
            ChangeZoom();
        }
        bar->update();
        return;
    }
    if (same(name, "minus") || same(name, "plus")) {
        // Kept within 1..60: level 0 would make cells 0 pixels wide.
        const int step = same(name, "plus") ? 1 : -1;
        slidezoom()->setValue(std::clamp(slidezoom()->value() + step, int(kMinZoom), int(kMaxZoom)));
        ChangeZoom();
        bar->update();
        // and on through the view-style switch, as a name it does not know
    } else if (same(name, "Cloth Type")) {
        // The entries come from the application's own cloth menu. If that item or its submenu is
        // absent, only a log line is written; the redraw below happens in either case, even when
        // nothing was chosen.
        QAction* cloth = menuItem(QStringLiteral("clothsytle"));
        if (cloth && cloth->menu()) {
            QMenu menu;
            QHash<QAction*, QAction*> originals;
            for (QAction* item : cloth->menu()->actions())
                copyInto(menu, item, originals);
            popUpCopies(menu, originals);
        } else {
            Routines::WriteLog(QStringLiteral("Cloth Type is not available yet"));
        }
        Redraw(false, false);
        return;
    } else if (same(name, "Colorways")) {
        QMenu menu;
        QHash<QAction*, int> ways;
        const char* captions[] = {"Original", "Colorway1", "Colorway2", "Colorway3"};
        for (int i = 0; i < 4; ++i) {
            QAction* a = menu.addAction(ToolbarPictures::icon(QStringLiteral("A_design"), false),
                                        QString::fromLatin1(captions[i]));
            a->setData(QStringLiteral("Colorway%1").arg(i));
            ways.insert(a, i);
        }
        // CurrentColorway is set first, then the cell pictures are rebuilt, and only then is the
        // chart drawn from them. The bar must have a "Colorways" button, as its pointer is used
        // without a test.
        if (QAction* chosen = platform::popUp(menu, QCursor::pos()); chosen && ways.contains(chosen)) {
            CurrentColorway = ways.value(chosen);
            iconButton* b = bar->GetButton(QStringLiteral("Colorways"));
            b->setCaption(CurrentColorway == 0 ? QStringLiteral("Original")
                                               : QStringLiteral("ColorWay %1").arg(CurrentColorway));
            rebuildCellPictures();
            DrawOffSCreen(false);
            Redraw(false, false);
        }
        bar->update();
        maingrid()->update();
        return;
    } else if (same(name, "Grid")) {
        // Goes before the copying because copyInto() reads each item's enabled and checked state
        // just once.
        Event_EnableMenuItems();
        QMenu menu;
        QHash<QAction*, QAction*> originals;
        for (const char* item :
             {"mnuGrid", "mnuGridColor", "mnuGrid2", "mViewCentreLineVisible", "Thicklines", "Overgrid"}) {
            QAction* a = menuItem(QString::fromLatin1(item));
            // A missing item is an error here, unlike in the cloth type branch; the exception goes
            // to the caller, and no pop-up is shown.
            if (!a) throw std::runtime_error(std::string("no menu item ") + item);
            copyInto(menu, a, originals);
        }
        popUpCopies(menu, originals);
        return;
    } else if (same(name, "HPI")) {
        QAction* counts = menuItem(QStringLiteral("mnuHpiChoice"));
        if (!counts || !counts->menu()) throw std::runtime_error("no fabric-count menu");
        QMenu menu;
        QHash<QAction*, int> tags;
        const bool metric = Routines::theapp && Routines::theapp->bMetric;
        for (QAction* item : counts->menu()->actions()) {
            // An item without an "index" property, such as a separator, reads as 0 and is left
            // out.
            const int index = item->property("index").toInt();
            if (index <= 0) continue;
            QAction* a = menu.addAction(fabricCountText(index, metric));
            a->setData(index);
            tags.insert(a, index);
        }
        if (QAction* chosen = platform::popUp(menu, QCursor::pos()); chosen && tags.contains(chosen)) {
            // The count sets the per-inch lines and the true size of beads, so the chart is
            // drawn again, not only repainted.
            _mnuHPI_Action(tags.value(chosen));
            Redraw(true, false);
        }
        return;
    } else if (same(name, "Navigator")) {
        Toolbar_handler_full(QStringLiteral("NAVIGATOR"));
        bar->update();
        return;
    } else if (same(name, "Cloth Colour")) {
        _mnuClothCol_Action();
        return;
    }

    // The view-style switch.
    Kestrova* app = Routines::theapp;
    // Stores the bead or diamond look, 0 to 4, or -1 for the views that use none, and applies the
    // settings. Without an application object it does nothing.
    auto setLook = [app](int look) {
        if (!app) return;
        app->nDiamondStyle = look;
        app->applySettings();
    };
    // The cloth texture is shared by every window: the stitched views take this window's own cloth
    // item again, so the cloth last chosen in another window does not show here.
    auto takeCloth = [this, app](int index) {
        // An index with no picture name leaves the shared cloth as it is.
        const QString picture = clothPictureName(menuCatalogue(), index);
        if (!app || picture.isEmpty()) return;
        app->centralclothpic = opaqueCloth(menuCatalogue().picture(picture));
        app->applySettings();
    };
    // Cleared before any style is chosen, so that only the TentStitches branch below leaves it on.
    bAsTentStitch = false;
    // The position in this list is the value stored as the look, so "Perler" gives 3; reordering
    // the names would change what is stored. All five share view mode 4 with the stitched view.
    const char* looks[] = {"Diamonds", "Balloons", "PixelHobby", "Perler", "RoundBeads"};
    for (int i = 0; i < 5; ++i) {
        if (!same(name, looks[i])) continue;
        bar->SelectButton(name);
        setLook(i);
        iViewMode = 4;
        rebuildCellPictures();
        Redraw(false, false);
        return;
    }
    // Stays -1 when no mode change is to be asked for, which is so for TentStitches as well as for
    // unknown names.
    int requested = -1;
    // Here the position is the view mode itself, 0 to 3.
    const char* plain[] = {"Colo Blocks", "BlackSymbols", "ColorSymbols", "SymbolsColor"};
    for (int i = 0; i < 4; ++i)
        if (same(name, plain[i])) {
            requested = i;
            iViewMode = i;
            setLook(-1);
            bar->SelectButton(name);
        }
    if (same(name, "Stitches")) {
        requested = 4;
        iViewMode = 4;
        setLook(-1);
        takeCloth(UserSelectedCloth);
        SetClothView(palRGB[0]);
        bar->SelectButton(name);
    } else if (same(name, "TentStitches")) {
        setLook(-1);
        iViewMode = 4;
        // Set before the cell pictures are rebuilt. This branch rebuilds and redraws by itself and
        // then takes the last else, not ChangeViewMode().
        bAsTentStitch = true;
        // Tent stitches are worked on plastic canvas.
        takeCloth(kPlasticClothItem);
        SetClothView(palRGB[0]);
        rebuildCellPictures();
        bar->SelectButton(QStringLiteral("TentStitches"));
        Redraw(false, false);
    } else if (name == Strings::get("lErase2")) {
        // This name is compared with the translated text, and case matters, unlike for the other
        // names.
        requested = 6;
        iViewMode = 6;
    }
    if (requested >= 0) {
        // Mode 6 has its canvas pictures made before the cell pictures are rebuilt and the mode is
        // changed.
        if (requested == 6) MakeCanvasBMPS(*this, *this);
        rebuildCellPictures();
        ChangeViewMode(requested);
        bar->update();
    } else {
        bar->update();
        Resize_handler(false);
        kickPalette();
    }
}
