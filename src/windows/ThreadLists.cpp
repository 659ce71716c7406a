/*
 * Finds the thread files of a folder, loads one into three parallel arrays and shows them in a
 * searchable table. A choice in the maker popup runs popMaker_Change(), which loads the file, lets
 * makerLoaded() renew the list and then stores the favourite. The table reads the arrays through a
 * source model and a filter that refer to the window's own arrays, so reload() has to follow a
 * change to them. Rows handled by the window are rows of the filtered list, and the tag of a row
 * leads back to its array index.
 */
#include "windows/ThreadLists.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/zPopupMenu.h"
#include "threads/ColourDistance.h"
#include "threads/ThreadsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace ThreadLists {

bool isExcluded(const QString& fileName, const QString& exclusions) {
    // Skipping empty parts drops the piece after the closing "||": "a.threads||b.threads||" gives
    // two names, and an empty text excludes nothing.
    const QStringList names = exclusions.split(QStringLiteral("||"), Qt::SkipEmptyParts);
    for (const QString& name : names)
        if (name.trimmed().compare(fileName, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList makerFiles(const QString& folder, const QString& exclusions) {
    QStringList files;
    // QDir takes an empty path as the current directory, so without this test the working folder
    // would be listed.
    if (folder.isEmpty()) return files;
    const QFileInfoList infos = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& info : infos) {
        const QString name = info.fileName();
        if (name.startsWith(u'.') || !ThreadsFile::isThreadsFileName(name)) continue;
        if (isExcluded(name, exclusions)) continue;
        files.append(name);
    }
    // Compares the names as the popup shows them. With the extension left on, "A-B.threads" would
    // sort before "A.threads", because "-" comes before ".".
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return ThreadsFile::listName(a).compare(ThreadsFile::listName(b), Qt::CaseInsensitive) < 0;
    });
    return files;
}

QStringList makerRows(const QString& folder, const QString& exclusions) {
    QStringList rows;
    for (const QString& name : makerFiles(folder, exclusions))
        rows.append(ThreadsFile::listName(name));
    return rows;
}

// The loop runs on after a match, so {"Red", "blue", "BLUE"} with the favourite "Blue" gives 2. An
// empty list gives 0 as well, so callers test for that first.
int favouriteRow(const QStringList& rows, const QString& favourite) {
    int chosen = 0;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].compare(favourite, Qt::CaseInsensitive) == 0) chosen = i;
    return chosen;
}

QString hueKey(const QColor& colour) {
    // A hue fraction of 0.0417 becomes 41.7, rounds to 42 and is padded to "042", which keeps text
    // order equal to number order below 1000.
    const long key = std::lround(threads::hueFraction(colour) * 1000.0);
    return QStringLiteral("%1").arg(key, 3, 10, QLatin1Char('0'));
}

} // namespace ThreadLists

// ---- arrays ----

void ThreadArrays::load(const QString& path) {
    // Read whole first: a list that fails leaves the arrays as they were.
    const ThreadsFile::Contents contents = ThreadsFile::read(path, ThreadLists::kMaxThreads);
    // No index is checked below: the copy relies on read() refusing a list longer than the limit
    // passed to it.
    const qsizetype count = contents.threads.size();
    for (qsizetype i = 0; i < count; ++i) {
        const ThreadEntry& t = contents.threads[i];
        numbers[std::size_t(i)] = t.number;
        names[std::size_t(i)] = t.name;
        colors[std::size_t(i)] = t.colour;
    }
    // The last index, not the count: three threads give 2 and an empty file gives -1. Slots beyond
    // it still hold the threads of a longer list loaded before, so readers must stop here.
    numberofcolors = int(count) - 1;
}

// An exchange sort: after pass i, slot i holds the smallest hue of those left. It takes about n *
// n / 2 comparisons, some 500,000 for 1000 threads, and threads of equal hue may change their
// order. A model over these arrays needs reload() afterwards.
void ThreadArrays::SortByColor() {
    for (int i = 0; i <= numberofcolors; ++i)
        for (int j = i; j <= numberofcolors; ++j)
            if (threads::hueFraction(colors[std::size_t(j)]) < threads::hueFraction(colors[std::size_t(i)])) {
                // All three arrays swap together, since a thread is known only by its common
                // index.
                std::swap(numbers[std::size_t(i)], numbers[std::size_t(j)]);
                std::swap(names[std::size_t(i)], names[std::size_t(j)]);
                std::swap(colors[std::size_t(i)], colors[std::size_t(j)]);
            }
}

// ---- list model ----

ThreadListModel::ThreadListModel(const ThreadArrays& arrays, QObject* parent)
    : QAbstractTableModel(parent), arrays(arrays) {}

void ThreadListModel::reload() {
    beginResetModel();
    // The row count is a copy taken here, so the model shows nothing before the first reload(). A
    // last index of -1 gives 0 rows, and the upper limit keeps data() inside the arrays.
    rows = std::clamp(arrays.numberofcolors + 1, 0, ThreadLists::kSlots);
    endResetModel();
}

int ThreadListModel::rowCount(const QModelIndex& parent) const {
    // A cell has no children: Qt asks with a valid parent for tree models, and a table must answer
    // 0.
    return parent.isValid() ? 0 : rows;
}

int ThreadListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant ThreadListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows) return {};
    const auto i = std::size_t(index.row());
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0) return ThreadLists::hueKey(arrays.colors[i]);
        return arrays.numbers[i] + QStringLiteral("  -  ") + arrays.names[i];
    case TagRole:
        // The source row is the array index. The filter passes this role through unchanged, so the
        // first row shown may well carry the tag 57.
        return index.row();
    case ColourRole:
        return arrays.colors[i];
    default:
        return {};
    }
}

QVariant ThreadListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section == 0 ? Strings::get("lColor") : Strings::get("lNumber");
}

ThreadFilterModel::ThreadFilterModel(const ThreadArrays& arrays, QObject* parent)
    : QSortFilterProxyModel(parent), arrays(arrays) {}

void ThreadFilterModel::setSearchText(const QString& text) {
    search = text;
    // Tests the rows again without resetting the model, so the view keeps its state for rows that
    // stay.
    invalidateFilter();
}

// Reads the arrays directly, which works because source row i is array index i. Number and name
// are tested separately, so the "  -  " that joins them on screen is not part of the searched
// text.
bool ThreadFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    if (search.isEmpty()) return true;
    const auto i = std::size_t(sourceRow);
    return arrays.numbers[i].contains(search, Qt::CaseInsensitive) ||
           arrays.names[i].contains(search, Qt::CaseInsensitive);
}

void ThreadSwatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    if (index.column() != 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The selection highlight stays visible beside the swatch.
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    plain.text.clear();
    // The base class fills the option again from the index it is given. The invalid index keeps
    // the hue key, cleared above, from coming back as text.
    QStyledItemDelegate::paint(painter, plain, QModelIndex());
    const QRect swatch(option.rect.left(), option.rect.top(), 40, option.rect.height());
    painter->fillRect(swatch, index.data(ThreadListModel::ColourRole).value<QColor>());
}

// ---- form scaling ----

void FormScaler::record(QWidget* form, const QSize& formSize) {
    // The children must stand at their designed places when this runs, as their present geometry
    // becomes the basis for scaling. Only direct children are taken; deeper ones move with their
    // parents.
    designed = formSize;
    rects.clear();
    for (QWidget* child : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        rects.append({child, child->geometry()});
}

void FormScaler::apply(QWidget* form) const {
    // A QSize not yet set counts as empty, so resize events before record() change nothing and
    // there is no division by zero.
    if (designed.isEmpty()) return;
    const double sx = double(form->width()) / designed.width();
    const double sy = double(form->height()) / designed.height();
    // Works from the recorded rectangles, not the present ones, so rounding does not add up over
    // many resizes. A form widened from 400 to 600 has the factor 1.5, and x = 15 goes to 22.5,
    // rounded to 23.
    for (const auto& [widget, r] : rects)
        widget->setGeometry(int(std::lround(r.x() * sx)), int(std::lround(r.y() * sy)),
                            int(std::lround(r.width() * sx)), int(std::lround(r.height() * sy)));
}

// ---- chooser windows ----

ThreadChooserWindow::ThreadChooserWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Strings::get("wThreads"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    mPopMaker = new zPopupMenu(this);
    mPopMaker->setObjectName(QStringLiteral("popMaker"));
    connect(mPopMaker, &zPopupMenu::Change, this, [this] { popMaker_Change(); });
}

void ThreadChooserWindow::Setup_Makers() {
    // Disabled and emptied first, so each early return below leaves a popup that offers nothing.
    mPopMaker->setEnabled(false);
    mPopMaker->DeleteAllRows();
    Kestrova* app = Routines::theapp;
    if (!app) return;
    try {
        mPopMaker->List = ThreadLists::makerRows(app->Folder_Threads, app->mExclude);
        // One maker is a list to choose from too.
        if (mPopMaker->List.isEmpty()) return;
        mPopMaker->setEnabled(true);
        // Choosing the row runs popMaker_Change(), so the maker is loaded within this call. When
        // the favourite is no longer in the folder, row 0 is loaded and becomes the new favourite.
        mPopMaker->setListIndex(ThreadLists::favouriteRow(mPopMaker->List, app->mFavThreads));
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("Setup_Makers"), QString::fromUtf8(e.what()));
    }
}

void ThreadChooserWindow::popMaker_Change() {
    const int row = mPopMaker->ListIndex();
    Kestrova* app = Routines::theapp;
    if (row < 0 || row >= mPopMaker->ListCount() || !app) return;
    const QString maker = mPopMaker->List[row];
    try {
        const QString path =
            ThreadsFile::findFile(app->Folder_Threads, maker + u'.' + QLatin1String(ThreadsFile::kExtension));
        // Thrown to reach the handler below, so a missing file ends the same way as an unreadable
        // one.
        if (path.isEmpty()) throw ThreadsFileError("The thread list " + maker.toStdString() + " is missing.");
        load(path);
    } catch (const std::exception& e) {
        // The arrays and the list keep the maker loaded before.
        Routines::LogException(QStringLiteral("popMaker_Change"), QString::fromUtf8(e.what()));
        return;
    }
    makerLoaded();
    // Stored after a successful load, so a maker that cannot be read does not become the
    // favourite.
    app->mFavThreads = mPopMaker->Caption();
}

void ThreadChooserWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    scaler.apply(this);
}

ThreadListWindow::ThreadListWindow(QWidget* parent) : ThreadChooserWindow(parent) {
    mList = new QTableView(this);
    mList->setObjectName(QStringLiteral("listThreads"));
    // The window is itself the ThreadArrays, so both models read the very arrays that load()
    // fills.
    mModel = new ThreadListModel(*this, this);
    mFilter = new ThreadFilterModel(*this, this);
    mFilter->setSourceModel(mModel);
    mList->setModel(mFilter);
    mFinder = new QLineEdit(this);
    mFinder->setObjectName(QStringLiteral("Finder"));
    connect(mFinder, &QLineEdit::textChanged, this, [this](const QString& text) { Finder_TextChange(text); });
}

void ThreadListWindow::setUpList(const QRect& geometry) {
    mList->setGeometry(geometry);
    // The view does not take ownership of a delegate, hence the list as its parent.
    mList->setItemDelegate(new ThreadSwatchDelegate(mList));
    mList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mList->setShowGrid(false);
    mList->setWordWrap(false);
    mList->verticalHeader()->hide();
    mList->horizontalHeader()->setStretchLastSection(true);
    mList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mList->horizontalHeader()->setSectionsClickable(false);
    // Takes effect because the constructor has set the model already; a header without sections
    // ignores the width.
    mList->setColumnWidth(0, 80);
    mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont f(QStringLiteral("Courier"), 14);
    f.setStyleHint(QFont::Monospace);
    mList->setFont(f);
    mList->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 4);
}

void ThreadListWindow::Fill_Buttons(const QString& searchText) {
    // Cleared before filtering, as rows that pass both the old and the new filter would otherwise
    // stay selected.
    mList->clearSelection();
    mFilter->setSearchText(searchText);
}

void ThreadListWindow::makerLoaded() {
    // The source model comes first, so the filter is then applied to the new maker's rows.
    mModel->reload();
    Init_The_List();
}

void ThreadListWindow::Finder_TextChange(const QString& text) {
    Fill_Buttons(text);
}

int ThreadListWindow::ListCount() const {
    return mFilter->rowCount();
}

int ThreadListWindow::ListIndex() const {
    // The selection model promises no order, so the smallest row is looked for.
    const QModelIndexList rows = mList->selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex& i : rows)
        if (first < 0 || i.row() < first) first = i.row();
    return first;
}

int ThreadListWindow::RowTag(int row) const {
    // A row outside the list gives an invalid index and thus 0, which is also the tag of the first
    // thread, so pass a row below ListCount().
    return mFilter->index(row, 0).data(ThreadListModel::TagRole).toInt();
}

QList<int> ThreadListWindow::selectedTags() const {
    QList<int> rows;
    for (const QModelIndex& i : mList->selectionModel()->selectedRows())
        rows.append(i.row());
    // Rows come in the order of selection: 4 and 1 become 1 and 4 before their tags are read.
    std::sort(rows.begin(), rows.end());
    QList<int> tags;
    for (int row : rows)
        tags.append(RowTag(row));
    return tags;
}

void ThreadListWindow::selectRow(int row, bool alsoKeepOthers) {
    const QModelIndex index = mFilter->index(row, 0);
    // Whole rows are selected, because selectedRows() leaves out a row with just one cell
    // selected.
    auto flags = QItemSelectionModel::Rows | QItemSelectionModel::Select;
    if (!alsoKeepOthers) flags |= QItemSelectionModel::Clear;
    mList->selectionModel()->select(index, flags);
    // Moves the keyboard position to the row without touching the selection made above.
    mList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

QString ThreadLists::chooserTitle(int dlgtype) {
    switch (dlgtype) {
    case 0:
        return QStringLiteral("Click on a thread to add it to the palette");
    case 1:
        return QStringLiteral("Choose a thread to replace the active color");
    case 2:
        return QStringLiteral("Choose a thread to replace the chosen color");
    case 99:
        return QStringLiteral("Create a palette");
    default:
        return {};
    }
}
