// The status bar's item commands. Each pop-up is built afresh at every press and its choice is
// read from the chosen entry itself, never from its caption.
#include "design/StatusBarCommands.h"

#include "app/ContextHelp.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/PaletteEntryEdits.h"
#include "controls/QKBar.h"
#include "controls/Theme.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/PaletteCommands.h"
#include "design/ShellCanvases.h"
#include "design/StructureCommands.h"
#include "design/ToolbarPictures.h"
#include "design/ViewBarCommands.h"
#include "platform/PopupMenu.h"
#include "render/RenderSettings.h"
#include "render/SymbolSheet.h"
#include "windows/frmSymbol.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QHash>
#include <QIcon>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace {

// Item names are matched without regard to case, so "ST_strands" in one handler and "st_Strands"
// in another name the same item.
bool same(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The status bar's item with that action word, or null (GetButton answers the first item when
// none matches).
iconButton* statusItem(DesignWindow& win, const char* word) {
    // The returned word is compared again, so a missing item gives null instead of handing the
    // caller some other button to overwrite.
    iconButton* b = win.StatusBar()->GetButton(QString::fromLatin1(word));
    return b && same(b->ActionWord, word) ? b : nullptr;
}

// ---- colour sample: the palette list's compact mode ----

constexpr int kNormalTextSize = 13;
// The floor for shrinking: at this size the text stays put, and rows that still don't fit are left
// to the scroll bar policy.
constexpr int kSmallestTextSize = 5;

// The items are laid out again at once, because colourSample measures a row right after each
// change of size and would otherwise judge the old height.
void setListTextSize(QListWidget* list, int size) {
    QFont f = list->font();
    f.setPointSize(size);
    list->setFont(f);
    list->doItemsLayout();
}

// The scroll bars are judged anew for the new row height.
void rejudgeScrollBars(QListWidget* list) {
    // The list's own policy is read first and put back last, so the forced Off is only a detour
    // that makes setting the same policy again count as a change.
    const Qt::ScrollBarPolicy policy = list->verticalScrollBarPolicy();
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(policy);
    list->updateGeometry();
}

// Does one of two jobs. With the main toolbar shown it toggles the list between normal and compact
// text; with it hidden it brings the list back and leaves bSmallList as it was.
void colourSample(DesignWindow& win) {
    QListWidget* list = win.listPal();
    if (!win.MainToolbar()->isHidden()) {
        win.bSmallList = !win.bSmallList;
        if (win.bSmallList) {
            int size = kNormalTextSize;
            setListTextSize(list, size);
            // A negative palTotalcols counts as none, so at least one row is always asked for.
            const int rows = std::max(0, win.palTotalcols) + 1;
            // The whole viewport must take every row, the extra one included.
            auto tooTall = [&] {
                // An empty list has no row to measure; its height of 0 counts as fitting, which
                // ends the shrinking before it starts.
                const int rowHeight = list->count() > 0 ? list->sizeHintForRow(0) : 0;
                return rowHeight > 0 && list->viewport()->height() < rowHeight * rows;
            };
            // One point at a time, so the largest size that fits wins. With 11 rows and a viewport
            // of 200 pixels, a row of 20 needs 220 and shrinks again, while a row of 18 needs 198
            // and stops the loop.
            while (size > kSmallestTextSize && tooTall())
                setListTextSize(list, --size);
            list->scrollToTop();
        } else {
            // Leaving compact mode restores the fixed normal size, whatever size the shrinking had
            // reached.
            setListTextSize(list, kNormalTextSize);
        }
        rejudgeScrollBars(list);
        return;
    }
    // With the bars hidden the list comes back as a narrow column along the left edge.
    list->resize(40, win.area()->height());
    list->move(list->x(), 0);
    rejudgeScrollBars(list);
    list->show();
    // The layer list is lifted to the ruler's top edge; only its y changes.
    win.LayerList()->move(win.LayerList()->x(), win.hRuler()->y());
}

// ---- zoom percentage ----

void zoomPercentage(DesignWindow& win) {
    QMenu menu;
    // Each entry is tied to its level by pointer, so translated or repeated captions can't select
    // the wrong zoom. The pointers are good only while this menu lives.
    QHash<QAction*, int> levels;
    for (const auto& [text, level] : zoomMenuEntries()) {
        QAction* a = menu.addAction(text);
        a->setObjectName(QStringLiteral("zoom") + QString::number(level));
        levels.insert(a, level);
    }
    QAction* chosen = platform::popUp(menu, QCursor::pos());
    // Closing the menu without a choice gives null, and the zoom stays untouched.
    if (!chosen || !levels.contains(chosen)) return;
    win.setZoom(levels.value(chosen));
}

// ---- chart size ----

void chartSize(DesignWindow& win) {
    // The chart's size can't be changed from here while either of these modes is on.
    if (win.bAlphabetSize || win.bIsborder) return;
    editchangedesignarea_code(win);
}

// ---- mirror mode ----

struct MirrorMode {
    const char* name;    // the entry's object name
    const char* caption; // catalogue key, or the fixed text
    bool fixed;
    const char* picture; // "" for the blank entry
    // Copied together into mirrorwanted, vMirrorwanted and bRotatewanted, so choosing an entry
    // always replaces all three and no flag is left over from the mode before.
    bool h, v, rotate;
};

// The order here is the order in the menu. The table is static, so the menu's hash can keep plain
// pointers to its rows.
const MirrorMode kMirrorModes[] = {
    {"MirrorNone", "lMirrorNone", false, "", false, false, false},
    {"MirrorHorizontal", "lMirrorHorix", false, "a_mirrorh", true, false, false},
    {"MirrorVertical", "lMirrorVert", false, "a_mirrorv", false, true, false},
    {"Mirror4way", "lMirrorBoth", false, "a_mirror4", true, true, false},
    // Rotation is only ever on with both mirror flags.
    {"Rotated", "Rotated", true, "a_rotated", true, true, true},
};

void mirrorMenu(DesignWindow& win) {
    iconButton* button = statusItem(win, "chkMirror");
    // Without the item there is nowhere to show the mode, so the menu doesn't open and the flags
    // keep their values.
    if (!button) return;
    const bool dark = Theme::isMyDarkMode();
    QMenu menu;
    QHash<QAction*, const MirrorMode*> modes;
    QHash<QAction*, QImage> pictures;
    const QImage horizontal = ToolbarPictures::forAppearance(QStringLiteral("a_mirrorh"), dark);
    for (const MirrorMode& m : kMirrorModes) {
        const QString caption = m.fixed ? QString::fromLatin1(m.caption) : Strings::get(m.caption);
        QImage picture;
        if (*m.picture) {
            picture = ToolbarPictures::forAppearance(QString::fromLatin1(m.picture), dark);
        } else {
            // The blank entry gets a transparent picture of the same size as the horizontal one,
            // so its caption lines up with the others.
            picture = QImage(horizontal.size(), QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
        }
        QAction* a = menu.addAction(QIcon(QPixmap::fromImage(picture)), caption);
        a->setObjectName(QString::fromLatin1(m.name));
        modes.insert(a, &m);
        pictures.insert(a, picture);
    }
    QAction* chosen = platform::popUp(menu, QCursor::pos());
    if (chosen && modes.contains(chosen)) {
        const MirrorMode& m = *modes.value(chosen);
        win.mirrorwanted = m.h;
        win.vMirrorwanted = m.v;
        win.bRotatewanted = m.rotate;
        button->setCaption(chosen->text());
        // Rotation needn't be tested, since it comes only with both mirror flags. "Rotated"
        // therefore shows as pushed with its own picture, and "MirrorNone" as released with none.
        const bool none = !m.h && !m.v;
        button->IsPushed = !none;
        button->setIcon(none ? QImage() : pictures.value(chosen));
    }
    button->update();
}

// ---- strands ----

void strandsMenu(DesignWindow& win) {
    // The cloth has no thread to count.
    if (win.currcolor <= 0 || win.currcolor >= DesignWindow::kPaletteSlots) return;
    QMenu menu;
    // The counts 1 to 6 are read back from this map by entry, as with the zoom levels.
    QHash<QAction*, int> counts;
    for (int n = 1; n <= 6; ++n) {
        QAction* a = menu.addAction(QString::number(n));
        a->setObjectName(QStringLiteral("strands") + QString::number(n));
        counts.insert(a, n);
    }
    QAction* chosen = platform::popUp(menu, QCursor::pos());
    if (!chosen || !counts.contains(chosen)) return;
    iconButton* button = statusItem(win, "ST_strands");
    // Checked before the count is stored: without the item the choice is dropped and the chart
    // isn't marked as changed.
    if (!button) return;
    const int n = counts.value(chosen);
    const auto c = size_t(win.currcolor);
    if (win.palStrands[c] != n) {
        // The count is saved with the chart: a change is one undo step and asks before closing.
        win.CopyToStore();
        // Written only after CopyToStore, which has to see the old count for undo to bring it
        // back. Choosing the count already set skips both and just refreshes the caption.
        win.palStrands[c] = n;
        win.bchangedsincesave(true);
    }
    button->setCaption(Strings::get("msStrands") + QString::number(n));
    button->update();
}

// ---- symbol ----

SymbolChoice builtInPicker(DesignWindow& win, const QString& thread, int preset) {
    // The dialog is modal and lives on the stack, so its result is copied out before it goes. The
    // thread and preset must be set before exec.
    frmSymbol picker;
    picker.thethread = thread;
    picker.SetThevalue(&win, preset);
    ContextHelp::keepOver(picker);
    picker.exec();
    return {picker.TheValue, picker.bRememberThis};
}

// Set by tests; empty means the built-in picker.
SymbolPicker& installedPicker() {
    // A function-local static, built at first use, so setting a picker early doesn't depend on the
    // order in which files are initialised.
    static SymbolPicker picker;
    return picker;
}

// Both symbol paths, the chart's and the symbol editor's, choose through here, so an installed
// picker replaces the dialog for both.
SymbolChoice pickSymbol(DesignWindow& win, const QString& thread, int preset) {
    const SymbolPicker& picker = installedPicker();
    return picker ? picker(win, thread, preset) : builtInPicker(win, thread, preset);
}

// Stores the symbol as the lasting choice for this thread number. Exceptions are logged and go no
// further, so the symbol already set in the chart stays.
void rememberSymbol(const QString& number, int symbol) {
    Kestrova* app = Routines::theapp;
    if (!app) return;
    try {
        // The entry editor's writer: the same key escaping, so the table's file stays whole.
        if (!app->dicOverRides) app->dicOverRides.emplace();
        // The leading :: picks the global function; without it the call would find this one. When
        // it answers false the settings aren't applied again.
        if (!::rememberSymbol(*app->dicOverRides, number, symbol)) return;
        // The cell pictures read the overrides from the drawing settings.
        app->applySettings();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("remember symbol"), QString::fromUtf8(e.what()));
    }
}

// Shows the tile from the black sheet, so in the symbol editor it must run after the drawing has
// been written back.
void showSymbolOnItem(DesignWindow& win, int symbol) {
    iconButton* b = statusItem(win, "st_Symbol");
    if (!b) return;
    b->setLiteIcon(symbolItemIcon(win.symbolSheet().BlackSymbols, symbol));
    b->update();
}

// The symbol editor: the drawing goes back into its tile of the sheet (in memory only, black opaque
// and white transparent as the sheet's mask wants), and the chosen symbol comes into the cells.
void nextSymbol(DesignWindow& win) {
    constexpr int tile = SymbolSheet::kTile;
    QImage& sheet = win.symbolSheet().BlackSymbols;
    // Clamped to a real tile, so a stray index writes to the first or last tile rather than
    // outside the sheet.
    const int edited = std::clamp(win.bSymbolBeingEdited, 0, SymbolSheet::kTiles - 1);
    for (int x = 0; x < tile; ++x)
        for (int y = 0; y < tile; ++y)
            if (edited * tile + x < sheet.width() && y < sheet.height())
                sheet.setPixel(edited * tile + x, y,
                               win.cul1(x, y) > 0 ? qRgba(0, 0, 0, 255) : qRgba(255, 255, 255, 0));
    win.palTotalcols = 1;
    // The drawing is already in the sheet when the picker opens, so picking the same tile again
    // loads back what was just drawn. No thread is involved: its name is empty and the remember
    // answer isn't used.
    const int chosen = std::clamp(pickSymbol(win, QString(), edited).value, 0, SymbolSheet::kTiles - 1);
    for (int x = 0; x < tile; ++x)
        for (int y = 0; y < tile; ++y) {
            // Alpha is masked off and only the colour is tested. Transparent pixels read as empty
            // because they are written as white; transparent black would come back as a filled
            // cell.
            const bool black = chosen * tile + x < sheet.width() && y < sheet.height() &&
                               (sheet.pixel(chosen * tile + x, y) & 0xFFFFFF) == 0;
            win.MakeFull(x, y, black ? 1 : 0);
        }
    // A tile holds only full cells, so back stitches and knots of the previous drawing would
    // otherwise stay lying over the new symbol.
    win.colBackStitches.clear();
    win.colKnots.clear();
    win.bSymbolBeingEdited = chosen;
    win.Redraw(false, false);
    showSymbolOnItem(win, chosen);
}

// Colour 0 has no symbol, yet it must pass in the symbol editor, where the current colour doesn't
// matter to the choice. On plastic, colour 1 is refused as well.
void symbolItem(DesignWindow& win) {
    if (win.bIsLayerEditor) return;
    if (win.currcolor == 0 && !win.bIsSymbol) return;
    if (win.bIsPlastic && win.currcolor == 1) return;
    if (win.currcolor < 0 || win.currcolor >= DesignWindow::kPaletteSlots) return;
    ContextHelp::show("symbol", &win);
    if (win.bIsSymbol) {
        nextSymbol(win);
        return;
    }
    const auto c = size_t(win.currcolor);
    QString thread = win.palNumber[c];
    // Only the first bar is taken out, and only for the picker's text; the remembered override
    // below uses the number with its bar.
    if (const qsizetype bar = thread.indexOf(u'|'); bar >= 0) thread.remove(bar, 1);
    const SymbolChoice choice = pickSymbol(win, thread, win.palSymbol[c]);
    // The clamp comes before the comparison, so an out-of-range answer can't reach the palette or
    // the overrides.
    const int value = std::clamp(choice.value, 0, SymbolSheet::kTiles - 1);
    if (win.palSymbol[c] != value) {
        // The symbol is saved with the chart: a change is one undo step and asks before closing.
        win.CopyToStore();
        win.palSymbol[c] = value;
        win.bchangedsincesave(true);
    }
    // Comes before the symbols are built and the chart redrawn, since the pictures take the
    // overrides from the settings that this applies.
    if (choice.remember) rememberSymbol(win.palNumber[c], value);
    win.create_col_sym(false, 0);
    win.Redraw(false, false);
    win.RefillPalette();
    showSymbolOnItem(win, value);
}

} // namespace

// Passing an empty picker brings the built-in dialog back.
void setSymbolPicker(SymbolPicker picker) {
    installedPicker() = std::move(picker);
}

int captionButtonWidth(const QImage& sheet, const QString& caption, bool withIcon) {
    // With no sheet there is nothing to measure on, so a fixed width is given.
    if (sheet.isNull()) return 100;
    // The default font of a drawing context on the sheet.
    const QFontMetricsF metrics(QFont(), &sheet);
    // The margin is 40 pixels with an icon and 10 without, and the fraction is cut off: a caption
    // 52.7 wide gives 92 or 62.
    return int(std::trunc(metrics.horizontalAdvance(caption) + (withIcon ? 40.0 : 10.0)));
}

// Starts from a white square, so a missing sheet or a negative symbol gives a blank icon rather
// than an empty image.
QImage symbolItemIcon(const QImage& sheet, int symbol) {
    QImage icon(64, 64, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::white);
    if (!sheet.isNull() && symbol >= 0) {
        QPainter g(&icon);
        g.drawImage(QPoint(0, 0), sheet, QRect(SymbolSheet::kTile * symbol, 0, 63, 63));
    }
    return icon;
}

int DesignWindow::SetupBarsButtonWidth(const QString& caption, bool withIcon) {
    try {
        return captionButtonWidth(symbolSheet().BlackSymbols, caption, withIcon);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("SetupBarsButtonWidth"), QString::fromUtf8(e.what()));
        // The same width as for a missing sheet, so the bar can still be laid out after a failure.
        return 100;
    }
}

void DesignWindow::DoStatusBar(const QString& item) {
    if (same(item, "St_ColorName"))
        editthethread(*this);
    else if (same(item, "st_colSample"))
        colourSample(*this);
    else if (same(item, "St_Progress"))
        zoomPercentage(*this);
    else if (same(item, "St_Size"))
        chartSize(*this);
    else if (same(item, "st_Strands"))
        strandsMenu(*this);
    else if (same(item, "st_Symbol"))
        symbolItem(*this);
    else if (same(item, "chkMirror"))
        mirrorMenu(*this);
    // "zoom" belongs to the view bar's own handler; spacers and unknown names do nothing.
}

// Brings the sample, symbol, name and strands items in line with the current colour. Each item is
// looked up on its own, so a bar lacking one still updates the rest.
void showCurrentThread(DesignWindow& win) {
    const int c = win.currcolor;
    if (c < 0 || c >= DesignWindow::kPaletteSlots) return;
    if (iconButton* sample = statusItem(win, "st_colSample")) {
        QImage swatch(20, 20, QImage::Format_ARGB32_Premultiplied);
        // A palette slot without a valid colour shows as white.
        swatch.fill(win.palRGB[size_t(c)].isValid() ? win.palRGB[size_t(c)] : QColor(Qt::white));
        sample->setLiteIcon(swatch);
        sample->update();
    }
    iconButton* symbol = statusItem(win, "st_Symbol");
    iconButton* name = statusItem(win, "St_ColorName");
    // Colour 0 is the cloth: it gets the erase caption and no symbol picture, and leaves before
    // the thread's strands and stitch counts are read.
    if (c == 0) {
        if (symbol) {
            symbol->setLiteIcon(QImage());
            symbol->update();
        }
        if (name) {
            name->setCaption(Strings::get(win.bIsPlastic ? "lErase2" : "lErase"));
            name->update();
        }
        return;
    }
    if (iconButton* strands = statusItem(win, "st_Strands")) {
        strands->setCaption(Strings::get("msStrands") + u' ' +
                            QLocale::c().toString(win.palStrands[size_t(c)]));
        strands->update();
    }
    // In the symbol editor the item shows the tile being edited, set by showSymbolOnItem, and must
    // not be replaced by the palette's symbol.
    if (symbol && !win.bIsSymbol) {
        QImage icon(64, 64, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::white);
        const qint64 sym = win.palSymbol[size_t(c)];
        const auto& sheet = win.settings().symbolPictures(win.bIsKnit);
        // A symbol beyond the pictures, or one whose picture is null, leaves the plain white
        // square.
        if (sym >= 0 && sym < qint64(sheet.size()) && !sheet[size_t(sym)].isNull()) {
            QPainter g(&icon);
            g.drawImage(QRect(0, 0, 64, 64), sheet[size_t(sym)], QRect(0, 0, 64, 64));
        }
        symbol->setLiteIcon(icon);
        symbol->update();
    }
    if (name) {
        name->setCaption(threadCaption(win, c));
        name->update();
    }
}

// Joins number, name, stitch description and use. Number "A|310", name "Black", description
// "Full", 12 stitches and 3 backs give "A310:    Black  Full  15".
QString threadCaption(const DesignWindow& win, int c) {
    if (c < 0 || c >= DesignWindow::kPaletteSlots) return {};
    QString number = win.palNumber[size_t(c)];
    const qsizetype bar = number.indexOf(u'|');
    if (bar >= 0) number.remove(bar, 1);
    // Without the application object the description is empty, but the spaces around it stay.
    const QString stitches = Routines::theapp ? Routines::theapp->StitchDescription : QString();
    return number + QStringLiteral(":    ") + win.palName[size_t(c)] + QStringLiteral("  ") + stitches +
           QStringLiteral("  ") + QLocale::c().toString(win.palUsed[size_t(c)] + win.PalUsedBacks[size_t(c)]);
}
