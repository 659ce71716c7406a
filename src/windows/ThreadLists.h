#pragma once
// What the thread chooser windows share: the maker list of the threads folder, the chosen maker's
// threads in three parallel arrays, and the filtered two-column thread list (hue key, "number  -
// name", the thread's index as the row's tag) with its colour swatches.
#include <QAbstractTableModel>
#include <QColor>
#include <QDialog>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

#include <array>

class QTableView;
class zPopupMenu;

namespace ThreadLists {

// Threads a maker list holds at most; the arrays have room for them and the closing line.
inline constexpr int kMaxThreads = 1000;
inline constexpr int kSlots = kMaxThreads + 1;

// Whether the thread list file is among the excluded ones: the exclusion text holds file names,
// each followed by "||", compared whole and without regard to case.
bool isExcluded(const QString& fileName, const QString& exclusions);
// The maker lists of a folder: its ".threads" files (any case, hidden ones left out) that are not
// excluded, by file name, sorted without regard to case.
QStringList makerFiles(const QString& folder, const QString& exclusions);
// The same without the extension: the rows of the maker popups and the maker chooser.
QStringList makerRows(const QString& folder, const QString& exclusions);
// The row to choose first: the last row equal to the favourite ignoring case, else row 0.
int favouriteRow(const QStringList& rows, const QString& favourite);
// Column 0 of a thread's row: its hue times 1000, rounded, at least three digits ("042").
QString hueKey(const QColor& colour);
// The chooser windows' title for a mode (0 add, 1-2 replace, 99 new palette); empty for the others.
QString chooserTitle(int dlgtype);

} // namespace ThreadLists

// One maker's threads, index i being the i-th line of its file; numberofcolors is the last index
// in use (-1 for none).
struct ThreadArrays {
    std::array<QString, ThreadLists::kSlots> numbers;
    std::array<QString, ThreadLists::kSlots> names;
    std::array<QColor, ThreadLists::kSlots> colors;
    int numberofcolors = 0;

    // Reads the maker's list; throws ThreadsFileError and keeps the arrays when it cannot be read
    // or holds more than kMaxThreads threads.
    void load(const QString& path);
    // Orders the loaded threads by hue (nothing calls it while a list is shown).
    void SortByColor();
};

// The thread list's rows over a window's arrays: every loaded thread, in array order.
class ThreadListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The thread's index into the arrays.
    static constexpr int TagRole = Qt::UserRole;
    static constexpr int ColourRole = Qt::UserRole + 1;

    explicit ThreadListModel(const ThreadArrays& arrays, QObject* parent = nullptr);
    // The arrays were loaded anew.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ThreadArrays& arrays;
    int rows = 0;
};

// Keeps the threads whose number or name holds the search text anywhere, ignoring case.
class ThreadFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    ThreadFilterModel(const ThreadArrays& arrays, QObject* parent = nullptr);
    void setSearchText(const QString& text);
    QString searchText() const { return search; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const ThreadArrays& arrays;
    QString search;
};

// Paints a 40-pixel swatch of the thread's colour at the left of column 0; the hue key under it
// stays a sort key only.
class ThreadSwatchDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// Scales a dialog's controls with its size, each keeping its place and size relative to the form.
class FormScaler {
public:
    void record(QWidget* form, const QSize& formSize);
    void apply(QWidget* form) const;

private:
    QSize designed;
    QList<QPair<QWidget*, QRect>> rects;
};

// The base of the chooser windows: the maker popup and the chosen maker's threads.
class ThreadChooserWindow : public QDialog, public ThreadArrays {
    Q_OBJECT
public:
    explicit ThreadChooserWindow(QWidget* parent = nullptr);

    int dlgtype = 0;
    int replacethis = 0;

    zPopupMenu* popMaker() const { return mPopMaker; }

    // Fills the maker popup from the threads folder and chooses the favourite maker, which loads it.
    void Setup_Makers();
    // Loads the chosen maker and makes it the favourite.
    void popMaker_Change();

protected:
    // A maker was loaded into the arrays.
    virtual void makerLoaded() {}
    void resizeEvent(QResizeEvent* event) override;

    zPopupMenu* mPopMaker = nullptr;
    FormScaler scaler;
};

// A chooser with the filtered thread list and its finder.
class ThreadListWindow : public ThreadChooserWindow {
    Q_OBJECT
public:
    explicit ThreadListWindow(QWidget* parent = nullptr);

    QTableView* listThreads() const { return mList; }
    class QLineEdit* Finder() const {
        return mFinder;
    }

    // Lists the threads whose number or name holds the text; every thread for an empty text.
    void Fill_Buttons(const QString& searchText);
    void Init_The_List() { Fill_Buttons(QString()); }
    // Rows shown now, and the first selected row (-1 for none), as in a list box.
    int ListCount() const;
    int ListIndex() const;
    // The tag (thread index) of a shown row.
    int RowTag(int row) const;
    // Tags of the selected rows, in list order.
    QList<int> selectedTags() const;
    void selectRow(int row, bool alsoKeepOthers = false);

protected:
    void makerLoaded() override;
    void Finder_TextChange(const QString& text);
    // Settings every thread list shares.
    void setUpList(const QRect& geometry);

    QTableView* mList = nullptr;
    QLineEdit* mFinder = nullptr;
    ThreadListModel* mModel = nullptr;
    ThreadFilterModel* mFilter = nullptr;
};
