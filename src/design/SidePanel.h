#pragma once
// The side panel's selector (Listbox1) and motif browser (DirView1): the selector's rows switch the
// panel between the palette list, the motif browser over one of four folders and the layers panel;
// choosing a motif in the browser loads it into the internal clip and arms a paste.
#include <QListWidget>
#include <QString>

class DesignWindow;
class QFileSystemWatcher;
class QFontMetrics;
class QMenu;

// The selector: a list of the side panel's pages, painted by itself. Column 1 is its right-hand
// 30 pixels, which hold the Motifs row's repeat check box and the count badges.
class SelectorList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kColumn1Width = 30;
    static constexpr int kRowHeight = 20;

    SelectorList(DesignWindow& window, QWidget* parent);
    // 0 or 1, the column under x.
    int columnAt(int x) const;
    // The clips in the recent-clips folder, counted again only when the folder changes.
    int clipCount();
    // The clips were added or deleted here: counted again at the next paint.
    void clipsChanged();

    // The six rows always fit: the list never scrolls away from its first row.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    DesignWindow& win;
    QFileSystemWatcher* mWatcher;
    QString mClipFolder;
    int mClipCount = -1; // -1: to be counted
};

// Where the selector's captions start, right of the row's icon.
inline constexpr int kSelectorTextLeft = 28;
// The palette row's text, its caption and counts ("Palette (4/ 2 used )"), within width pixels:
// a caption too long for the width is shortened so that the counts always show whole.
QString paletteRowText(const QString& caption, int total, int used, const QFontMetrics& metrics, int width);

// Connects the selector, the browser and the layers panel to the window's handlers.
void installSidePanel(DesignWindow& win);

// ---- the selector's handlers ----
// Switches the side panel to the selected row's page, unless the selector is disabled.
void Listbox1_Change(DesignWindow& win);
// The Motifs row's check box: ticked means repeated pasting (bpastestops False).
void Listbox1_CellAction(DesignWindow& win, int row, int column);
// Over the Motifs row's check box the status bar says "Repeat ".
void Listbox1_MouseMove(DesignWindow& win, int x, int y);
// A Control-click on the Clipboards row offers to delete every recent clip. Always false.
bool Listbox1_CellClick(DesignWindow& win, int row, int column, bool controlHeld);

// ---- the motif browser's handlers ----
// The chosen row's motif goes into the internal clip and a paste is armed.
void DirView1_Change(DesignWindow& win);
// Selects the row at (x, y) of the browser's rows and offers the three file commands. Always false.
bool DirView1_ConstructContextualMenu(DesignWindow& win, QMenu& base, int x, int y);
// Carries out the chosen command on the selected row's file. Always false.
bool DirView1_ContextualMenuAction(DesignWindow& win, const QString& itemText);
