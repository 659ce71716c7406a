#pragma once
// The folder browser list: one folder of the program's files as a lazy tree (a folder's rows
// are read when it opens and dropped when it closes), with a thumbnail per file. Motif mode
// lists sub-folders and ".motif" files with their size in stitches; show-all mode lists every
// motif, chart, border ("order") and ".cht" file with a 16 x 16 thumbnail of the picture beside
// it. Hidden and system folders, applications and bundles are not listed.
#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

class DirViewList : public QWidget {
    Q_OBJECT
public:
    // Draws a motif's thumbnail: file, edge in pixels, fabric count, mono, mono colour. May throw.
    using MotifThumbnailer =
        std::function<QImage(const QString& file, int size, int hpi, bool mono, const QColor& monoColour)>;
    // The application installs its motif renderer here; until then the picture saved beside a
    // motif (".png" in place of ".motif") is used.
    static void setMotifThumbnailer(MotifThumbnailer thumbnailer);
    static QImage pictureBesideMotif(const QString& file, int size, int hpi, bool mono,
                                     const QColor& monoColour);

    // The platform's tick count: sixtieths of a second since the program started.
    static qint64 ticks();

    explicit DirViewList(QWidget* parent = nullptr);

    QString baseDir;
    bool bMonoChrome = false;
    bool displayFinderIcons = false;
    QString lastKeyPressed;
    qint64 lastKeyPressedAt = 0;
    int lastPressedHeader = 0;
    qint64 lastTicks = 0;
    QColor rgbMonoColor{0, 0, 0};
    bool showall = false;
    int _HPIVAL = 0;

    // Row height of new rows; motif thumbnails are asked for at this height less 2.
    int defaultRowHeight() const { return mRowHeight; }
    void setDefaultRowHeight(int height);

    // Appends the folder's entries in name order, letter case ignored. A bad folder is logged.
    void scan(const QString& folder, int fabricCount);
    // Replaces every row with the folder's visible sub-folders and motif files.
    void scanDir(const QString& folder, int fabricCount);
    void addDir(const QString& folder);
    void addItem(const QString& file);
    QImage zzdirIcon() const { return {}; }
    // True while a scan or a folder's expansion reads the disk.
    bool isScanning() const { return mScanning; }

    // The list box and its rows.
    QTreeWidget* list() const { return mTree; }
    int rowCount() const;              // every row, children of open folders included
    QTreeWidgetItem* row(int i) const; // in display order, or null
    QTreeWidgetItem* selectedRow() const;
    static QString cellTag(const QTreeWidgetItem* row); // the folder of a folder row, else empty
    static QString rowTag(const QTreeWidgetItem* row);  // the file of a file row, else empty
    static QImage rowPicture(const QTreeWidgetItem* row);
    static bool isFolderRow(const QTreeWidgetItem* row) { return !cellTag(row).isEmpty(); }

signals:
    void Open();
    void itemClicked(const QString& item);
    void Change();
    void itemDoubleClicked(const QString& item);
    void DoubleClick();
    // Backspace or Delete on a selected row: set *remove to true to have the row removed.
    void shouldRemoveItem(const QString& item, bool* remove);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scanInto(QTreeWidgetItem* parent, const QString& folder, int fabricCount);
    void appendRow(QTreeWidgetItem* row);
    void pumpEvents();
    void Event_Change();
    void Event_DoubleClick();
    void Event_ExpandRow(QTreeWidgetItem* row);
    void Event_CollapseRow(QTreeWidgetItem* row);
    void Event_HeaderPressed(int column);
    bool Event_KeyDown(const QString& key);
    QImage showAllThumbnail(const QString& file) const;

    QTreeWidget* mTree;
    QTreeWidgetItem* mAddParent = nullptr;
    int mRowHeight = 22;
    bool mScanning = false;
    bool mOpened = false;
    Qt::SortOrder mSortOrder = Qt::AscendingOrder;
};
