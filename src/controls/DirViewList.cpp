/*
 * Shows folders and motif files as rows of a tree and reads a folder's contents only when its row
 * is opened. scanDir refills the list from a base folder, while scan and scanInto append at the
 * top level or under a row; both ways build rows through addDir and addItem. mScanning lets one
 * scan run at a time, and mAddParent tells appendRow where rows go. A folder row carries its path
 * in one data role and a file row in another; the click signals pass the folder path, which is
 * empty for a file row.
 */
#include "controls/DirViewList.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/Theme.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

constexpr int kFolderRole = Qt::UserRole;      // column-0 cell tag
constexpr int kFileRole = Qt::UserRole + 1;    // row tag
constexpr int kPictureRole = Qt::UserRole + 2; // row picture
// In sixtieths of a second, the unit of ticks(): three seconds between two event pumps.
constexpr qint64 kPumpTicks = 180;
// Half a second; a key pressed sooner than this after the last one extends the typed prefix.
constexpr qint64 kTypeAheadTicks = 30;
const QString kBusy = QStringLiteral(" (...)");

// Returned by reference so that setMotifThumbnailer can replace the stored function in place.
DirViewList::MotifThumbnailer& thumbnailer() {
    static DirViewList::MotifThumbnailer t = &DirViewList::pictureBesideMotif;
    return t;
}

const QImage& folderPicture() {
    static const QImage picture(QStringLiteral(":/controls/a_folder2.png"));
    return picture;
}

const QImage& noPreviewPicture() {
    static const QImage picture(QStringLiteral(":/controls/noprev.png"));
    return picture;
}

bool endsWithWord(const QString& name, const QString& word) {
    return name.endsWith(word, Qt::CaseInsensitive);
}

// Applications and bundles are folders to the file system but single things to the user.
bool isBundle(const QFileInfo& info) {
    static const QStringList suffixes{QStringLiteral("app"), QStringLiteral("bundle"),
                                      QStringLiteral("framework"), QStringLiteral("plugin"),
                                      QStringLiteral("pkg")};
    // QFileInfo::isBundle is true only on Apple systems, so the suffix list catches such folders
    // elsewhere.
    return info.isBundle() || suffixes.contains(info.suffix(), Qt::CaseInsensitive);
}

int entryCount(const QString& folder) {
    // Counts direct entries only, hidden and system ones included, so the number can exceed the
    // rows seen when the folder is opened.
    return static_cast<int>(
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size());
}

// One line of a motif header: at most 64 bytes, control characters dropped.
QString headerLine(QFile& f) {
    QString line = QString::fromUtf8(f.readLine(65)).trimmed();
    line.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return line;
}

// Paints a cell from the data roles of its row: a folder cell gets the folder picture and no
// highlight, any other cell the style's background, its own picture and its text.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int rowHeight = 22;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // A 40-pixel picture makes a 42-pixel row. Without a picture the image is null with height
        // 0, and rowHeight decides.
        s.setHeight(std::max(index.data(kPictureRole).value<QImage>().height() + 2, rowHeight));
        return s;
    }

    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect cell = option.rect;
        const int h = cell.height();
        // The folder tag sits in column 0, so a cell of another column asks its sibling there; the
        // whole row is then painted as a folder row.
        const bool folder = !index.sibling(index.row(), 0).data(kFolderRole).toString().isEmpty();
        const bool selected = option.state & QStyle::State_Selected;
        g->save();
        g->setClipRect(cell);
        QRect textArea = cell;
        if (folder) {
            // The folder picture instead of a background: no highlight behind a folder row.
            if (index.column() == 0)
                g->drawImage(QRect(cell.left() + 4, cell.top() + 2, h - 4, h - 4), folderPicture());
        } else {
            // The style supplies only the background and highlight here; picture and text are
            // drawn by hand below.
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            opt.text.clear();
            opt.icon = QIcon();
            const QWidget* w = option.widget;
            (w ? w->style() : QApplication::style())->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, g, w);
            const QImage picture = index.data(kPictureRole).value<QImage>();
            if (!picture.isNull() && index.column() == 0) {
                g->drawImage(QPoint(cell.left() + 2, cell.top() + (h - picture.height()) / 2), picture);
                textArea.setLeft(cell.left() + 2 + picture.width() + 2);
            }
        }
        // White on the highlight; a folder row has none, so it keeps the plain colour.
        QColor ink = Theme::isMyDarkMode() ? QColor(0xC0, 0xC0, 0xC0) : QColor(0, 0, 0);
        if (selected && !folder) ink = QColor(0xFF, 0xFF, 0xFF);
        g->setPen(ink);
        g->setFont(option.font);
        // In a 22-pixel row starting at 0, a folder's text begins at x = 30, clear of the 18-pixel
        // picture that ends at 22; a file without a picture begins at 8. The point given to
        // drawText is the left end of the baseline, hence 0.7 of the way down.
        const int x = textArea.left() + (folder && index.column() == 0 ? h + 8 : 8);
        g->drawText(QPointF(x, cell.top() + 0.7 * h), index.data(Qt::DisplayRole).toString());
        g->restore();
    }
};

} // namespace

void DirViewList::setMotifThumbnailer(MotifThumbnailer t) {
    // An empty argument puts the default back, so addItem can call the stored function without
    // testing it.
    thumbnailer() = t ? std::move(t) : MotifThumbnailer(&DirViewList::pictureBesideMotif);
}

QImage DirViewList::pictureBesideMotif(const QString& file, int, int, bool, const QColor&) {
    const QFileInfo info(file);
    // completeBaseName cuts only the last suffix: a.b.motif looks for a.b.png in the same folder.
    const QImage picture(info.dir().filePath(info.completeBaseName() + QStringLiteral(".png")));
    if (picture.isNull()) {
        // The static flag keeps this to one log entry per run, however many motifs lack a picture.
        static bool told = false;
        if (!told)
            Routines::WriteLog(
                QStringLiteral("Motif thumbnails are not drawn yet: only saved ones are shown"));
        told = true;
    }
    return picture;
}

qint64 DirViewList::ticks() {
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    // Whole sixtieths of a second since the first call: 500 ms reads as 30, 3000 ms as 180.
    return clock.elapsed() * 60 / 1000;
}

DirViewList::DirViewList(QWidget* parent) : QWidget(parent), mTree(new QTreeWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mTree);
    mTree->setObjectName(QStringLiteral("DirViewListRows"));
    mTree->setColumnCount(1);
    mTree->setItemDelegate(new RowDelegate(mTree));
    // Event_DoubleClick toggles the row itself; a second toggle by Qt would undo it.
    mTree->setExpandsOnDoubleClick(false);
    mTree->setSelectionMode(QAbstractItemView::SingleSelection);
    mTree->setUniformRowHeights(false);
    // The tree has the keyboard focus, so its keys are caught in eventFilter before its own
    // handling sees them.
    mTree->installEventFilter(this);
    connect(mTree, &QTreeWidget::itemSelectionChanged, this, &DirViewList::Event_Change);
    connect(mTree, &QTreeWidget::itemDoubleClicked, this, [this] { Event_DoubleClick(); });
    connect(mTree, &QTreeWidget::itemExpanded, this, &DirViewList::Event_ExpandRow);
    connect(mTree, &QTreeWidget::itemCollapsed, this, &DirViewList::Event_CollapseRow);
    connect(mTree->header(), &QHeaderView::sectionPressed, this, &DirViewList::Event_HeaderPressed);
}

void DirViewList::setDefaultRowHeight(int height) {
    // The height only sets the size asked of the thumbnailer in addItem, so rows already listed
    // keep their pictures.
    mRowHeight = std::max(1, height);
}

void DirViewList::showEvent(QShowEvent* event) {
    if (!mOpened) {
        // Set before Open is emitted, so a slot that causes another show does not run this block
        // again. Later shows neither reset the columns nor emit Open.
        mOpened = true;
        mTree->headerItem()->setText(0, Strings::get("lname"));
        if (mTree->columnCount() > 1) {
            mTree->headerItem()->setText(1, QStringLiteral("Size"));
            // A viewport 400 pixels wide gives a name column of 320 and a smallest section of 80.
            mTree->setColumnWidth(0, mTree->viewport()->width() * 80 / 100);
            mTree->header()->setMinimumSectionSize(std::max(10, mTree->viewport()->width() * 20 / 100));
        }
        lastPressedHeader = -1;
        emit Open();
    }
    QWidget::showEvent(event);
}

// ---- rows

void DirViewList::appendRow(QTreeWidgetItem* item) {
    if (mAddParent)
        mAddParent->addChild(item);
    else
        mTree->addTopLevelItem(item);
}

int DirViewList::rowCount() const {
    int n = 0;
    for (QTreeWidgetItemIterator it(mTree); *it; ++it)
        ++n;
    return n;
}

// Counts depth first, children included, in the same order as rowCount, so 0 to rowCount() - 1 are
// valid; any other index gives null. Each call walks the tree from the top.
QTreeWidgetItem* DirViewList::row(int i) const {
    int n = 0;
    for (QTreeWidgetItemIterator it(mTree); *it; ++it)
        if (n++ == i) return *it;
    return nullptr;
}

QTreeWidgetItem* DirViewList::selectedRow() const {
    const QList<QTreeWidgetItem*> rows = mTree->selectedItems();
    return rows.isEmpty() ? nullptr : rows.first();
}

// Empty for a null row and for a file row, which is how the other methods tell a folder from a
// file.
QString DirViewList::cellTag(const QTreeWidgetItem* row) {
    return row ? row->data(0, kFolderRole).toString() : QString();
}

// Empty for a folder row, and also for a file row whose thumbnail threw, since addItem stores the
// path last.
QString DirViewList::rowTag(const QTreeWidgetItem* row) {
    return row ? row->data(0, kFileRole).toString() : QString();
}

QImage DirViewList::rowPicture(const QTreeWidgetItem* row) {
    return row ? row->data(0, kPictureRole).value<QImage>() : QImage();
}

void DirViewList::addDir(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.isDir()) return;
    const QString name = info.fileName();
    if (name.startsWith(u'$') || name.startsWith(u'.') || name.startsWith(QLatin1String("__")) ||
        info.isHidden() || isBundle(info))
        return;
    auto* item = new QTreeWidgetItem;
    // Only the label changes case, so "MY Roses" reads "My roses"; the tag keeps the real path for
    // scanning.
    item->setText(0, name.left(1).toUpper() + name.mid(1).toLower());
    item->setData(0, kFolderRole, info.absoluteFilePath());
    item->setText(1, QString::number(entryCount(info.absoluteFilePath())) + QStringLiteral(" items"));
    // The row has no children until it is opened, and without this policy it would show no arrow
    // to open it with.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    appendRow(item);
}

// Builds a file row in a fixed order: text, row, picture, path. With showall the text is the file
// name; otherwise it comes from the motif's header, except below a path containing "alphabets",
// where the row has no text.
void DirViewList::addItem(const QString& file) {
    const QFileInfo info(file);
    QString text;
    if (showall) {
        text = info.fileName();
        if (info.isDir()) text += QStringLiteral(" [") + QString::number(entryCount(file)) + u']';
    } else if (endsWithWord(info.fileName(), QStringLiteral("MOTIF")) &&
               !info.absoluteFilePath().contains(QLatin1String("alphabets"), Qt::CaseInsensitive)) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return; // unreadable: no row
        // The first line is read only to get past it. If the next two are 40 and 30, rose.motif is
        // listed as "rose (40 x 30)" after six spaces.
        headerLine(f);
        const QString across = headerLine(f);
        const QString down = headerLine(f);
        QString name = info.fileName();
        name.remove(name.indexOf(QLatin1String(".motif"), 0, Qt::CaseInsensitive), 6);
        text = QStringLiteral("      ") + name + QStringLiteral(" (") + across + QStringLiteral(" x ") +
               down + u')';
    }
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    appendRow(item);
    if (displayFinderIcons) {
        try {
            // The thumbnailer is asked for two pixels less than the row height, the margin that
            // sizeHint adds back.
            const QImage picture =
                showall ? showAllThumbnail(file)
                        : thumbnailer()(file, mRowHeight - 2, _HPIVAL, bMonoChrome, rgbMonoColor);
            if (!picture.isNull()) item->setData(0, kPictureRole, picture);
        } catch (const std::exception&) {
            return; // the row stays, without picture and without its file
        }
    }
    item->setData(0, kFileRole, info.absoluteFilePath());
}

QImage DirViewList::showAllThumbnail(const QString& file) const {
    // The picture saved beside a chart or border: same name, ".jpg", ".bmp" or ".png".
    QImage preview;
    const QFileInfo info(file);
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("chart") || suffix == QLatin1String("border")) {
        const QString base = info.dir().filePath(info.completeBaseName());
        for (const char* ext : {".jpg", ".bmp", ".png"}) {
            const QString candidate = base + QLatin1String(ext);
            if (QFileInfo(candidate).isFile() && preview.load(candidate)) break;
        }
    }
    // When the stock picture cannot be loaded either, the null image returned leaves the row
    // without a picture.
    if (preview.isNull()) preview = noPreviewPicture();
    if (preview.isNull()) return {};
    const int w = preview.width();
    const int h = preview.height();
    // A wide preview is stretched to the square; a tall one keeps its shape at the left.
    QImage square = h < w ? QImage(w, w, QImage::Format_ARGB32) : QImage(h, w, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    {
        QPainter g(&square);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        g.drawImage(QRect(0, 0, w, w), preview);
    }
    // Squeezing the canvas to 16 x 16 restores a tall picture's shape: a 20 x 40 preview was drawn
    // 20 x 20 into the left half of a 40 x 20 canvas and ends up 8 x 16. A 40 x 20 one fills the
    // whole thumbnail.
    QImage thumb(16, 16, QImage::Format_ARGB32);
    thumb.fill(Qt::transparent);
    QPainter g(&thumb);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRect(0, 0, 16, 16), square);
    return thumb;
}

// ---- scanning

void DirViewList::pumpEvents() {
    if (lastTicks + kPumpTicks >= ticks()) return;
    // Paints and timers only: a click or key that changed the rows now could pull the folder
    // being filled from under the scan; such input waits until the scan ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Read again after the events have run, so time spent in their handlers does not count towards
    // the next pause.
    lastTicks = ticks();
}

void DirViewList::scan(const QString& folder, int fabricCount) {
    // Appends at the top level; what the list already holds stays.
    scanInto(nullptr, folder, fabricCount);
}

void DirViewList::scanInto(QTreeWidgetItem* parent, const QString& folder, int fabricCount) {
    // pumpEvents can run a timer's slot that asks for another scan. Letting it in would change
    // mAddParent, and the rest of this folder's rows would land in the wrong place.
    if (mScanning) {
        Routines::WriteLog(QStringLiteral("Scan already running: ") + QDir::toNativeSeparators(folder));
        return;
    }
    mScanning = true;
    mAddParent = parent;
    // Kept so that rows opened later are scanned with the same fabric count.
    _HPIVAL = fabricCount;
    const QFileInfo dirInfo(folder);
    if (folder.isEmpty()) {
        Routines::WriteLog(QStringLiteral("Scanning directory is nil"));
    } else if (!dirInfo.exists()) {
        Routines::WriteLog(QStringLiteral("Scanning directory not found ") +
                           QDir::toNativeSeparators(folder));
    } else if (!dirInfo.isDir()) {
        Routines::WriteLog(QStringLiteral("Scanning directory not actually a directory ") +
                           QDir::toNativeSeparators(folder));
    } else {
        try {
            const QDir dir(folder);
            QStringList names = dir.entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
            // Names that differ only in case keep the order in which the directory listed them.
            std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
                return a.compare(b, Qt::CaseInsensitive) < 0;
            });
            for (const QString& name : std::as_const(names)) {
                if (name.isEmpty()) continue;
                const QFileInfo entry(dir.filePath(name));
                // Passes over a broken link, or an entry that has gone since the listing was made.
                if (!entry.exists()) continue;
                try {
                    if (entry.isDir()) {
                        addDir(entry.absoluteFilePath());
                    } else if (!entry.isHidden()) {
                        const QString upper = name.toUpper();
                        // The tests look at the end of the whole name without a dot, so a name
                        // ending in .border passes by its last five letters.
                        const bool listed = showall ? (upper.endsWith(QLatin1String("MOTIF")) ||
                                                       upper.endsWith(QLatin1String("CHART")) ||
                                                       upper.endsWith(QLatin1String("ORDER")) ||
                                                       upper.endsWith(QLatin1String("CHT")))
                                                    : upper.endsWith(QLatin1String("MOTIF"));
                        if (listed) addItem(entry.absoluteFilePath());
                    }
                } catch (const std::exception& e) {
                    // One bad entry does not end the scan.
                    Routines::LogException(QStringLiteral("scanInto"), QString::fromUtf8(e.what()));
                }
                pumpEvents();
            }
        } catch (const std::exception&) {
            Routines::WriteLog(QStringLiteral("Issue when scanning Motifs"));
        }
    }
    // Reached after a logged or caught error as well. Otherwise later top-level rows would go
    // under this parent, and the flag would refuse every further scan.
    mAddParent = nullptr;
    mScanning = false;
}

// Replaces the list, where scanInto appends. Entries keep the order the file system gives, only
// names ending in motif are taken even when showall is set, and no events run between entries. An
// empty folder name leaves the list as it was.
void DirViewList::scanDir(const QString& folder, int fabricCount) {
    if (folder.isEmpty()) return;
    if (mScanning) {
        Routines::WriteLog(QStringLiteral("Scan already running: ") + QDir::toNativeSeparators(folder));
        return;
    }
    mScanning = true;
    baseDir = folder;
    mTree->clear();
    _HPIVAL = fabricCount;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isHidden()) continue;
        if (entry.isDir())
            addDir(entry.absoluteFilePath());
        else if (endsWithWord(entry.fileName(), QStringLiteral("motif")))
            addItem(entry.absoluteFilePath());
    }
    mScanning = false;
}

// ---- list box events

void DirViewList::Event_Change() {
    QTreeWidgetItem* selected = selectedRow();
    // Clearing the selection, as Event_KeyDown does before its search, also arrives here and is
    // not reported.
    if (!selected) return;
    emit itemClicked(cellTag(selected));
    emit Change();
}

void DirViewList::Event_DoubleClick() {
    QTreeWidgetItem* selected = selectedRow();
    if (!selected) return;
    // Expanding runs Event_ExpandRow at once, so a folder has been read before the two signals go
    // out.
    selected->setExpanded(!selected->isExpanded());
    emit itemDoubleClicked(cellTag(selected));
    emit DoubleClick();
}

void DirViewList::Event_ExpandRow(QTreeWidgetItem* item) {
    if (mScanning) {
        // The folder is read once the running scan is over and the row is opened again.
        const QSignalBlocker block(mTree);
        // The blocked signals keep this collapse from reaching Event_CollapseRow, which would
        // delete the row's children.
        item->setExpanded(false);
        return;
    }
    const QString folder = cellTag(item);
    if (folder.isEmpty()) return;
    // pumpEvents lets the tree repaint, so the mark can be seen during a long scan; it is taken
    // off again below.
    item->setText(0, item->text(0) + kBusy);
    scanInto(item, folder, _HPIVAL);
    item->setText(0, item->text(0).remove(kBusy));
}

// scanInto only appends, so without emptying the row here a second opening would list its entries
// twice. Pointers to child rows do not outlive a collapse.
void DirViewList::Event_CollapseRow(QTreeWidgetItem* item) {
    // Each opening reads the folder again.
    qDeleteAll(item->takeChildren());
}

void DirViewList::Event_HeaderPressed(int column) {
    lastPressedHeader = column;
    // The direction flips at each press, whichever column is pressed. Only rows present now are
    // sorted; a folder opened later lists its entries in scanInto's order.
    mSortOrder = mSortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    mTree->sortItems(column, mSortOrder);
}

// Returning true keeps a key from the tree. That happens when Event_KeyDown has dealt with a
// removal key, and for printable text; other keys go on to the tree's own handling.
bool DirViewList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mTree && event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        QString key = press->text();
        // Backspace and Delete by their character codes, whatever text the platform gives them.
        if (press->key() == Qt::Key_Backspace) key = QString(QChar(8));
        if (press->key() == Qt::Key_Delete) key = QString(QChar(127));
        // Keys without text (arrows, page keys) keep the list box's own handling.
        if (!key.isEmpty() && Event_KeyDown(key)) return true;
        if (!key.isEmpty() && key.at(0).isPrint()) return true; // no second type-ahead of Qt's own
    }
    return QWidget::eventFilter(watched, event);
}

bool DirViewList::Event_KeyDown(const QString& key) {
    // Must be read before the selection is cleared below, or Backspace and Delete would have no
    // row to act on.
    QTreeWidgetItem* removal = selectedRow();
    const qint64 now = ticks();
    // R and then O within half a second search for "ro"; after a longer pause O starts a new
    // search.
    if (now - lastKeyPressedAt < kTypeAheadTicks)
        lastKeyPressed += key;
    else
        lastKeyPressed = key;
    lastKeyPressedAt = ticks();

    mTree->clearSelection();
    const QString wanted = lastKeyPressed.toLower();
    for (QTreeWidgetItemIterator it(mTree); *it; ++it) {
        // The first match in tree order wins. Making it the current item also selects it, which
        // reports it through Event_Change.
        if ((*it)->text(0).left(wanted.size()).toLower() == wanted) {
            mTree->setCurrentItem(*it);
            break;
        }
    }

    const QChar code = key.at(0);
    if ((code == QChar(8) || code == QChar(127)) && removal) {
        bool remove = false;
        // The answer is read right after the emit, so the slot must be connected directly. If no
        // slot sets it, the row stays.
        emit shouldRemoveItem(cellTag(removal), &remove);
        // A running scan may be adding children to this very row, so it is not deleted then.
        if (!remove || mScanning) return true;
        // The owner may have refilled the list while it was asked.
        for (QTreeWidgetItemIterator it(mTree); *it; ++it)
            if (*it == removal) {
                // The address was found among the live rows first, so a row already deleted by the
                // owner is not deleted twice. This takes the row and its children out of the tree;
                // files on disk are not touched here.
                delete removal;
                break;
            }
        return true;
    }
    return false;
}
