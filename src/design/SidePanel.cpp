/*
 * Runs the side panel: a selector whose rows name the pages, and the switch between the palette, a
 * folder browser and the layers list. A click first passes SelectorList's tests for the check box
 * and for Control; the base class then changes the current row, which leads to Listbox1_Change
 * and, for the folder pages, to prepareBrowser. Choosing a file there runs DirView1_Change, which
 * loads the motif and arms the paste. Rows are told apart by their translated captions. While the
 * selector is disabled, code is changing its rows and the page switch holds back. installSidePanel
 * makes the connections and needs the window's lists, browser and layers panel to exist.
 */
#include "design/SidePanel.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/DirViewList.h"
#include "controls/QKBar.h"
#include "controls/Theme.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"
#include "design/contLayers.h"
#include "formats/MotifFolders.h"
#include "platform/PopupMenu.h"

#include <QAction>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <exception>

// With 30 threads of which 12 are used, the counts read "(30/ 12 used )". If not even they fit,
// the caption's share is held at zero and the counts run over the width.
QString paletteRowText(const QString& caption, int total, int used, const QFontMetrics& metrics, int width) {
    const QString counts = QStringLiteral(" (") + QString::number(total) + QStringLiteral("/ ") +
                           QString::number(used) + QStringLiteral(" used )");
    const QString whole = caption + counts;
    if (metrics.horizontalAdvance(whole) <= width) return whole;
    // Too narrow for both: the caption gives way, the counts stay whole.
    return metrics.elidedText(caption, Qt::ElideRight,
                              std::max(0, width - metrics.horizontalAdvance(counts))) +
           counts;
}

namespace {

// Compares in the language now in use, ignoring case, so a row's text must come from the same
// Strings key. Should two keys share a translation, the one tested first wins.
bool same(const QString& text, const char* key) {
    return text.compare(Strings::get(key), Qt::CaseInsensitive) == 0;
}

// QListWidget gives no item for a row out of range, -1 included; the caption is then empty.
QString captionOf(const QListWidget* list, int row) {
    const QListWidgetItem* item = list->item(row);
    return item ? item->text() : QString();
}

// The first source is the state as of the last event Qt handled, the second asks the system now;
// Control in either one counts. It serves handlers that have no mouse or key event at hand.
bool controlHeldNow() {
    return ((QGuiApplication::keyboardModifiers() | QGuiApplication::queryKeyboardModifiers()) &
            Qt::ControlModifier) != 0;
}

void showContext(DesignWindow& win, const char* page) {
    if (Kestrova* app = Routines::theapp) app->ShowContext(QString::fromLatin1(page), &win);
}

// A name other than the three tested, "clips" among them, yields the recent clips folder. Without
// the application object the path is empty.
QString folderOf(const char* which) {
    const Kestrova* app = Routines::theapp;
    if (!app) return {};
    const QString name = QString::fromLatin1(which);
    if (name == QLatin1String("motifs")) return app->folder_myMotifs;
    if (name == QLatin1String("alphabets")) return app->folder_alphabets;
    if (name == QLatin1String("specials")) return app->folder_specials;
    return app->folder_RecentClips;
}

// Every row may be checked; only the Motifs row holds a check box (a check state).
bool hasCheckBox(const QModelIndex& index) {
    return index.isValid() && index.data(Qt::CheckStateRole).isValid();
}

iconButton* colourNameItem(DesignWindow& win) {
    return win.StatusBar()->GetButton(QStringLiteral("ST_colorname"));
}

// The page icon of a row by its caption: light and dark names and its left edge.
struct PageIcon {
    const char* caption;
    const char* lite;
    const char* dark;
    int left;
};
// Keyed by the Strings key of the row's caption. A page whose two names are equal uses one picture
// in both modes.
constexpr PageIcon kPageIcons[]{
    {"lOptionPalette", "A_design", "A_design", 2},  {"lOptionMotif", "Flower", "Flower", 2},
    {"Alphabet1", "a_letters", "a_lettersdark", 2}, {"Special", "A_algerian", "A_algeriandark", 2},
    {"lClipboard", "A_paste", "a_pastedark", 1},    {"lLayers", "layers", "layers", 2},
};

void drawBadge(QPainter& g, const QRect& cell, int n, const QFont& listFont) {
    const int h = cell.height();
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xD0, 0xD0, 0xD0));
    g.setRenderHint(QPainter::Antialiasing);
    // The circle is h - 4 across and the digits are centred in it by their measured width: in a
    // row 22 high it is 18 wide, so digits 8 wide start 5 pixels in.
    g.drawEllipse(QRect(cell.left() + 2, cell.top() + 2, h - 4, h - 4));
    QFont f = listFont;
    f.setPointSize(std::max(1, h - 10));
    g.setFont(f);
    g.setPen(QColor(0, 0, 0));
    // A negative count shows as 0.
    const QString digits = QString::number(std::max(0, n));
    const int t = QFontMetrics(f).horizontalAdvance(digits);
    g.drawText(QPointF(cell.left() + 2 + ((h - 4) - t) / 2.0, cell.top() + h - 5), digits);
}

// Paints the selector's rows in full and keeps Qt's own check box handling away from them. It
// refers to the window and the list, and as a child of the list it is destroyed with it.
class SelectorDelegate : public QStyledItemDelegate {
public:
    SelectorDelegate(DesignWindow& win, SelectorList& list)
        : QStyledItemDelegate(&list), win(win), list(list) {}

    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // An exception must not travel through Qt's painting code, so a failing row ends in the
        // log. Both ways out restore the painter, which the next rows go on using.
        try {
            g->save();
            paintRow(*g, option.rect, index.row());
            g->restore();
        } catch (const std::exception&) {
            g->restore();
            Routines::WriteLog(QStringLiteral("celltext"));
        }
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {list.viewport()->width(), SelectorList::kRowHeight};
    }

    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        // The press on the Motifs row's check box toggled it already (SelectorList); nothing more.
        const auto type = event->type();
        // The base class is not called, since its own toggling on release would undo what the
        // press has just done. True for the check box column marks the event as used.
        if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick) return false;
        if (!hasCheckBox(index)) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // QRect::right() is the last pixel inside, 199 for a row 200 wide, hence the + 1; the
        // boundary then agrees with columnAt.
        return mouse->position().x() >= option.rect.right() + 1 - SelectorList::kColumn1Width;
    }

private:
    void paintRow(QPainter& g, const QRect& rect, int row) const {
        const int h = rect.height();
        const bool dark = Theme::isMyDarkMode();
        // Being current is not enough: after the selection is cleared a row can stay current
        // without being selected.
        const bool selected = row == list.currentRow() && list.item(row) && list.item(row)->isSelected();
        // In dark mode a selected row keeps the common background and stands out by its white text
        // alone.
        const QColor back = dark       ? Theme::darkcolor()
                            : selected ? QColor(0xC0, 0xC0, 0xC0)
                                       : QColor(0xF7, 0xF7, 0xF7);
        g.fillRect(rect, back);
        const QString caption = captionOf(&list, row);
        const QRect col0(rect.left(), rect.top(), std::max(0, rect.width() - SelectorList::kColumn1Width), h);
        const QRect col1(col0.right() + 1, rect.top(), SelectorList::kColumn1Width, h);
        // The first matching caption decides; a row that matches none, or whose picture fails to
        // load, goes without an icon.
        for (const PageIcon& page : kPageIcons) {
            if (!same(caption, page.caption)) continue;
            const QImage icon = pagePicture(dark ? page.dark : page.lite);
            g.setRenderHint(QPainter::SmoothPixmapTransform);
            if (!icon.isNull())
                g.drawImage(QRectF(rect.left() + page.left, rect.top() + 1, h - 2, h - 2), icon);
            break;
        }
        g.setPen(QColor(0xC0, 0xC0, 0xC0));
        g.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());

        // Column 0: the caption; the palette row adds its counts, and since its column 1 is empty
        // it may run across the whole row.
        const bool paletteRow = same(caption, "lOptionPalette");
        const QRect textArea = paletteRow ? rect : col0;
        // The text starts kSelectorTextLeft pixels in, and two more are kept free at the right
        // edge.
        const QString text =
            paletteRow ? paletteRowText(caption, win.palTotalcols, win.palTotalCols_used,
                                        QFontMetrics(list.font()), textArea.width() - kSelectorTextLeft - 2)
                       : caption;
        g.setPen(!dark ? QColor(0, 0, 0) : selected ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xC0, 0xC0, 0xC0));
        g.setFont(list.font());
        g.save();
        // The clip stops a long caption at the column's edge; otherwise it would run under the
        // badge or the check box.
        g.setClipRect(textArea);
        g.drawText(QPointF(textArea.left() + kSelectorTextLeft, textArea.top() + 16), text);
        g.restore();

        // Column 1: the badges and the repeat check box.
        if (same(caption, "lClipboard")) {
            // This runs at every paint of the row, which is affordable because clipCount keeps its
            // result.
            drawBadge(g, col1, list.clipCount(), list.font());
        } else if (same(caption, "lLayers")) {
            drawBadge(g, col1, win.layersPanel() ? win.layersPanel()->model()->rowCount() : 0, list.font());
        } else if (const QListWidgetItem* item = list.item(row);
                   item && hasCheckBox(list.model()->index(row, 0))) {
            QStyleOptionButton box;
            const QStyle* style = list.style();
            // The indicator's width serves for both sides, and the box is centred: 16 pixels in a
            // column 30 wide leave 7 on the left.
            const int side = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &list);
            box.rect =
                QRect(col1.left() + (col1.width() - side) / 2, col1.top() + (h - side) / 2, side, side);
            box.state = QStyle::State_Enabled;
            const Qt::CheckState state = item->checkState();
            box.state |= state == Qt::Checked            ? QStyle::State_On
                         : state == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                         : QStyle::State_Off;
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &g, &list);
        }
    }

    // The page icons, loaded once for this list.
    QImage pagePicture(const char* name) const {
        const QString key = QString::fromLatin1(name);
        auto found = pictures.constFind(key);
        if (found != pictures.constEnd()) return *found;
        const QImage picture(QStringLiteral(":/sidepanel/") + key + QStringLiteral(".png"));
        // A picture that failed to load is kept as well, so a missing one is looked for once and
        // not at every paint.
        pictures.insert(key, picture);
        return picture;
    }

    DesignWindow& win;
    SelectorList& list;
    // Mutable because painting is const in Qt's delegate interface, yet fills this store on first
    // use.
    mutable QHash<QString, QImage> pictures;
};

// Empties the browser under its heading and scans one folder into it.
void prepareBrowser(DesignWindow& win, bool mono, int rowHeight, const char* folder, const char* help) {
    DirViewList* browser = win.DirView1();
    browser->bMonoChrome = mono;
    if (mono) {
        const int c = win.currcolor;
        // Monochrome pages show their motifs in the current thread's colour; a number outside the
        // palette slots falls back to black.
        browser->rgbMonoColor =
            c >= 0 && c < DesignWindow::kPaletteSlots ? win.palRGB[size_t(c)] : QColor(0, 0, 0);
    }
    // Callers that pass null choose the help page themselves.
    if (help) showContext(win, help);
    browser->list()->clear();
    browser->setDefaultRowHeight(rowHeight);
    browser->displayFinderIcons = true;
    QWidget* pal = win.listPal();
    // The browser takes the palette's place and reaches down to the selector: from 100 to a
    // selector at 400 makes 300 pixels. The lower bound keeps the height positive.
    browser->setGeometry(browser->x(), pal->y(), pal->width(), std::max(1, win.Listbox1()->y() - pal->y()));
    browser->show();
    browser->raise();
    pal->hide();
    win.palbutton()->hide();
    win.LayerList()->hide();
    win.LayerCanvas()->hide();
    // Set once shown: the browser names its column when it is first shown.
    browser->list()->headerItem()->setText(0, Strings::get("wSelectMotif"));
    if (Routines::bDebug && QString::fromLatin1(folder) == QLatin1String("motifs"))
        Routines::WriteLog(QStringLiteral("Scanning Motifs"));
    // Scanned last, when colour, row height and size are set. hpival is passed cut to a whole
    // number.
    browser->scan(folderOf(folder), int(win.hpival));
}

} // namespace

// ---- SelectorList ----

SelectorList::SelectorList(DesignWindow& window, QWidget* parent)
    : QListWidget(parent), win(window), mWatcher(new QFileSystemWatcher(this)) {
    setItemDelegate(new SelectorDelegate(window, *this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets Qt measure one row for them all, which holds because sizeHint gives a fixed height.
    setUniformItemSizes(true);
    setFocusPolicy(Qt::ClickFocus);
    // Needed for the hover caption in Listbox1_MouseMove, which also has to follow moves without a
    // button.
    setMouseTracking(true);
    // A change in the folder merely marks the count as unknown (-1) and asks for a repaint; the
    // files are counted again when the badge is next drawn, so a burst of changes does not mean a
    // count for each.
    connect(mWatcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        mClipCount = -1;
        viewport()->update();
    });
}

// The right-hand kColumn1Width pixels are column 1: were that 30 in a viewport 200 wide, x = 170
// would be the first. Painting and clicks must share this boundary.
int SelectorList::columnAt(int x) const {
    return x >= viewport()->width() - kColumn1Width ? 1 : 0;
}

int SelectorList::clipCount() {
    const QString folder = Routines::theapp ? Routines::theapp->folder_RecentClips : QString();
    // The application's folder is compared at each call, so a changed setting is noticed here and
    // the watch moves along with it.
    if (folder != mClipFolder) {
        // Qt warns when asked to remove an empty list of paths.
        if (!mWatcher->directories().isEmpty()) mWatcher->removePaths(mWatcher->directories());
        mClipFolder = folder;
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) mWatcher->addPath(folder);
        // The stored count belonged to the previous folder.
        mClipCount = -1;
    }
    if (mClipCount < 0) mClipCount = MotifFolders::clipCount(folder);
    return mClipCount;
}

// Qt scrolls to a row when it becomes current; this keeps the first row at the top instead, as
// there is no scroll bar to bring it back.
void SelectorList::scrollTo(const QModelIndex&, ScrollHint) {
    verticalScrollBar()->setValue(0);
}

// For callers that have just removed clips themselves: the badge is refreshed without waiting for
// the watcher's signal.
void SelectorList::clipsChanged() {
    mClipCount = -1;
    viewport()->update();
}

void SelectorList::paintEvent(QPaintEvent* event) {
    {
        // The empty rows below the last one have the row background.
        QPainter g(viewport());
        g.fillRect(viewport()->rect(), Theme::isMyDarkMode() ? Theme::darkcolor() : QColor(0xF7, 0xF7, 0xF7));
    }
    // The painter above has gone out of scope by now. The base class opens its own on the
    // viewport, and Qt allows one active painter per device.
    QListWidget::paintEvent(event);
}

void SelectorList::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    // The Motifs row's check box is a cell of its own: it toggles and the row is not selected.
    if (QListWidgetItem* row = at.isValid() ? item(at.row()) : nullptr;
        row && event->button() == Qt::LeftButton && hasCheckBox(at) &&
        columnAt(int(event->position().x())) == 1) {
        // This emits itemChanged, through which Listbox1_CellAction takes the new state over.
        // Returning before the base class is what leaves the current page as it is.
        row->setCheckState(row->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        event->accept();
        return;
    }
    // Called before the base class moves the current row, so Listbox1_CellClick can still see
    // which page was open before the click.
    if (at.isValid() && event->button() == Qt::LeftButton)
        Listbox1_CellClick(win, at.row(), columnAt(int(event->position().x())),
                           (event->modifiers() & Qt::ControlModifier) != 0);
    QListWidget::mousePressEvent(event);
}

void SelectorList::mouseMoveEvent(QMouseEvent* event) {
    Listbox1_MouseMove(win, int(event->position().x()), int(event->position().y()));
    QListWidget::mouseMoveEvent(event);
}

// ---- wiring ----

void installSidePanel(DesignWindow& win) {
    QListWidget* selector = win.Listbox1();
    // Fires for mouse, keyboard and code alike, so Listbox1_Change has to sort out the changes
    // made by code.
    QObject::connect(selector, &QListWidget::currentRowChanged, &win, [&win] { Listbox1_Change(win); });
    // Qt emits this for a change of text as well as of check state; Listbox1_CellAction lets only
    // the Motifs row through.
    QObject::connect(selector, &QListWidget::itemChanged, &win, [&win](QListWidgetItem* item) {
        Listbox1_CellAction(win, win.Listbox1()->row(item), 1);
    });
    DirViewList* browser = win.DirView1();
    QObject::connect(browser, &DirViewList::Change, &win, [&win] { DirView1_Change(win); });
    QTreeWidget* rows = browser->list();
    rows->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(rows, &QWidget::customContextMenuRequested, &win, [&win, rows](const QPoint& pos) {
        QMenu menu;
        // The return value says nothing here; a menu left empty means there is no file to act on.
        DirView1_ConstructContextualMenu(win, menu, pos.x(), pos.y());
        if (menu.isEmpty()) return;
        // The position comes in viewport coordinates, hence the mapping through the viewport. No
        // action comes back when the menu is dismissed, and the chosen one's text is read while
        // the menu still exists.
        if (const QAction* chosen = platform::popUp(menu, rows->viewport()->mapToGlobal(pos)))
            DirView1_ContextualMenuAction(win, chosen->text());
    });
    QObject::connect(win.layersPanel(), &contLayers::EditLayer, &win,
                     [&win](int row, const QString& uid, const QString& layerXml) {
                         win.LayerList_EditLayer(row, uid, layerXml);
                     });
}

// ---- the selector ----

void Listbox1_Change(DesignWindow& win) {
    QListWidget* selector = win.Listbox1();
    QString caption;
    try {
        // Goes before the tests below, so the thumbnail disappears even when no page switch
        // follows.
        win.Thumbnailer()->hide();
        const int row = selector->currentRow();
        // Emptied while the bars rebuild it: nothing to switch and nothing to report.
        if (row < 0 && !selector->isEnabled()) return;
        // Caught a few lines down: a missing row on an enabled selector is logged and ends the
        // call.
        if (row < 0 || row >= selector->count()) throw std::runtime_error("no row is selected");
        caption = captionOf(selector, row);
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("listchg"));
        return;
    }
    // Code that selects a row with the selector disabled wants no switch.
    if (!selector->isEnabled()) return;
    try {
        if (same(caption, "lOptionPalette")) {
            win.listPal()->show();
            win.palbutton()->show();
            win.DirView1()->hide();
            win.LayerList()->hide();
            win.LayerCanvas()->hide();
            showContext(win, "palette");
        } else if (same(caption, "lClipboard")) {
            // Surplus clips are dropped before prepareBrowser scans, so the browser does not list
            // files about to go. The badge is counted anew only if something was removed.
            if (const Kestrova* app = Routines::theapp)
                if (MotifFolders::trimClips(app->folder_RecentClips, MotifFolders::kRecentClipsKept) > 0)
                    if (auto* list = qobject_cast<SelectorList*>(selector)) list->clipsChanged();
            showContext(win, "clipboard");
            prepareBrowser(win, false, 50, "clips", nullptr);
        } else if (same(caption, "Special")) {
            // The specials are the page shown in the current thread's colour.
            prepareBrowser(win, true, 34, "specials", nullptr);
            showContext(win, "copy");
        } else if (same(caption, "lOptionMotif")) {
            prepareBrowser(win, false, 50, "motifs", nullptr);
            showContext(win, "motif");
        } else if (same(caption, "Alphabet1")) {
            // The one page that has prepareBrowser show its help, before the scan.
            prepareBrowser(win, false, 34, "alphabets", "alphabet");
        } else if (same(caption, "lLayers")) {
            showContext(win, "layers");
            win.listPal()->hide();
            win.palbutton()->hide();
            win.DirView1()->hide();
            // Shown after the palette and the browser are hidden, and raised because the panel's
            // pages overlap.
            win.LayerList()->show();
            win.LayerList()->raise();
        }
        selector->viewport()->update();
    } catch (const std::exception& e) {
        // The panel stays as far as the switch got.
        Routines::LogException(QStringLiteral("Listbox1_Change"), QString::fromUtf8(e.what()));
    }
}

void Listbox1_CellAction(DesignWindow& win, int row, int) {
    QListWidget* selector = win.Listbox1();
    // A check state set by code while the selector is disabled is ignored, so it cannot alter the
    // application's setting.
    if (!selector->isEnabled() || !same(captionOf(selector, row), "lOptionMotif")) return;
    Kestrova* app = Routines::theapp;
    const QListWidgetItem* item = selector->item(row);
    if (!app || !item) {
        Routines::WriteLog(QStringLiteral("Couldn't set motif repeat"));
        return;
    }
    // The box means "repeat", the field the opposite: a checked box gives false, and the paste
    // does not stop.
    app->bpastestops = item->checkState() == Qt::Unchecked;
}

void Listbox1_MouseMove(DesignWindow& win, int x, int y) {
    auto* selector = qobject_cast<SelectorList*>(win.Listbox1());
    if (!selector) return;
    const QModelIndex at = selector->indexAt(QPoint(x, y));
    // Only the Motifs row's check box gets a caption in the status bar; elsewhere the item keeps
    // what it shows.
    if (!at.isValid() || selector->columnAt(x) != 1 || !same(captionOf(selector, at.row()), "lOptionMotif"))
        return;
    iconButton* item = colourNameItem(win);
    item->setCaption(Strings::get("lRepeat"));
    item->update();
}

bool Listbox1_CellClick(DesignWindow& win, int row, int, bool controlHeld) {
    QListWidget* selector = win.Listbox1();
    const Kestrova* app = Routines::theapp;
    // Control on the Clipboard row asks to empty the folder; a plain click leaves at once and
    // simply selects the row.
    if (!controlHeld || !app || !same(captionOf(selector, row), "lClipboard")) return false;
    // Asked first, and only clips go: the folder may hold other files of the user's.
    if (!Routines::ChooseYN(Strings::get("msgDeleteAllClips"))) return false;
    MotifFolders::clearClips(app->folder_RecentClips);
    // If another page was open, the press goes on to select this row afterwards, and that switch
    // scans the emptied folder.
    if (auto* list = qobject_cast<SelectorList*>(selector)) list->clipsChanged();
    // Already on the page: it shows the emptied folder now rather than at the next switch.
    if (selector->currentRow() == row) Listbox1_Change(win);
    return false;
}

// ---- the motif browser ----

void DirView1_Change(DesignWindow& win) {
    try {
        const QString file = DirViewList::rowTag(win.DirView1()->selectedRow());
        const QFileInfo info(file);
        // Must be an existing plain file whose name ends in "motif" in any case, so "Rose.MOTIF"
        // qualifies. With no row selected nothing is named or loaded.
        if (!file.isEmpty() && info.isFile() &&
            info.fileName().endsWith(QLatin1String("motif"), Qt::CaseInsensitive)) {
            iconButton* item = colourNameItem(win);
            item->setCaption(info.fileName());
            item->update();
            Kestrova* app = Routines::theapp;
            // With Control held the motif is only named.
            if (!controlHeldNow() && app) {
                // The page the motif was picked from decides how it is loaded and which paste mode
                // follows.
                const bool special = same(captionOf(win.Listbox1(), win.Listbox1()->currentRow()), "Special");
                // The paste is armed only after a successful load; otherwise the previous clip
                // would be pasted under the new motif's name.
                if (app->LoadMotif(info.absoluteFilePath(), special)) {
                    win.DoPaste(false);
                    win.SetDrawMode(special ? DrawMode::PasteInColour : DrawMode::Paste);
                }
            }
        }
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("DirView1_Change"), QString::fromUtf8(e.what()));
    }
    // Outside the try block, so it also runs when no motif was chosen or the load failed.
    if (win.bHighlightCurrent) win.CreateLighter();
}

bool DirView1_ConstructContextualMenu(DesignWindow& win, QMenu& base, int x, int y) {
    QTreeWidget* rows = win.DirView1()->list();
    if (QTreeWidgetItem* at = rows->itemAt(x, y)) rows->setCurrentItem(at); // loads and arms it too
    const QString file = DirViewList::rowTag(win.DirView1()->selectedRow());
    const QFileInfo info(file);
    // Leaves the menu empty for a folder, a vanished file or no row, and the caller then shows
    // none.
    if (file.isEmpty() || !info.exists() || info.isDir()) return false;
    // The file name follows the caption, which is why the action later recognises this entry by
    // its beginning.
    base.addAction(Strings::get("tDeleteFile") + info.fileName());
    base.addAction(Routines::tOpenAsChart());
    base.addAction(Strings::get("lLayersPaste"));
    return false;
}

bool DirView1_ContextualMenuAction(DesignWindow& win, const QString& itemText) {
    DirViewList* browser = win.DirView1();
    QTreeWidgetItem* selected = browser->selectedRow();
    // The path is copied out now, because the row that holds it may be deleted below.
    const QString file = DirViewList::rowTag(selected);
    if (file.isEmpty()) return false;
    const QFileInfo info(file);
    const QString deleteItem = Strings::get("tDeleteFile");
    // Compares just the leading part, as long as the delete caption itself, because the file's
    // name comes after it.
    if (itemText.left(deleteItem.size()).compare(deleteItem, Qt::CaseInsensitive) == 0) {
        if (!Routines::ChooseYN(deleteItem + info.fileName() + QStringLiteral(" ?"))) return false;
        // The row is removed only once the file is gone; after a failed deletion both stay.
        if (MotifFolders::deleteMotif(file)) {
            // The row goes without a neighbour taking its place: that would choose a motif the
            // user never picked, naming it and loading it into the clip.
            QTreeWidget* rows = browser->list();
            {
                // While the blocker lives the tree emits no signals, so clearing and deleting do
                // not reach DirView1_Change. Its scope ends before the repaint and the mode
                // change.
                const QSignalBlocker quiet(rows);
                rows->clearSelection();
                rows->setCurrentItem(nullptr);
                delete selected;
            }
            rows->viewport()->update();
            // Choosing the row for the menu may have armed a paste of this motif; the mode leaves
            // that state now that its file is gone.
            win.SetDrawMode(DrawMode::Full);
        }
    } else if (itemText == Routines::tOpenAsChart()) {
        if (Kestrova* app = Routines::theapp) app->Event_OpenDocument(file);
        win.SetDrawMode(DrawMode::Full);
    } else if (itemText == Strings::get("lLayersPaste")) {
        // Set before the row is chosen again, because the paste is armed during that change.
        win.bPasteAsLayer(true);
        // Chosen again: the change loads the motif and arms the paste, into a new layer.
        QTreeWidget* rows = browser->list();
        // Selecting a row that is already selected is no change and raises no signal, so the
        // selection is emptied first.
        rows->clearSelection();
        rows->setCurrentItem(selected);
        selected->setSelected(true);
    }
    return false;
}

// ---- the layers panel's seams ----

int DesignWindow::layerListIndex() const {
    // Without a panel the answer is -1, the same as selectLayerRow stores for no row.
    return mLayersPanel ? mLayersPanel->selectedRow() : -1;
}

void DesignWindow::selectLayerRow(int row) {
    // A row outside layerRows is recorded as -1, so the stored index either fits the list or means
    // none. The panel is handed the row as it came.
    selectedLayerRow = row >= 0 && row < int(layerRows.size()) ? row : -1;
    if (mLayersPanel) mLayersPanel->selectRow(row);
}

void DesignWindow::layerRowsChanged() {
    // The panel goes first, since the badge takes its number from the panel's model.
    if (mLayersPanel) mLayersPanel->rowsChanged();
    if (mListbox1) mListbox1->viewport()->update(); // the layers badge
}
