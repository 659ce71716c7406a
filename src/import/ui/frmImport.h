#pragma once
// The picture import window: the picture with its crop on the left, width, fabric count, border,
// colour limit, saturation and import kind in the middle, the thread lists and the colours of the
// chosen one on the right. OK makes the chart, Preview shows it first, Edit adjusts the picture.
#include "import/PictureConversion.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QVector>

#include <map>
#include <optional>

class HorizSelector;
class MiniScroll;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QScrollBar;
class QTreeWidget;
class QTreeWidgetItem;
class VertSelector;
class iconButton;
class zPopupMenu;

namespace import {
class PaletteCalculatorLibrary;
}

// The crop canvas: paints and forwards the mouse to its window.
class ImportCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ImportCanvas(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool mDragging = false;
};

class frmImport : public QDialog {
    Q_OBJECT
public:
    explicit frmImport(QWidget* parent = nullptr);
    ~frmImport() override;

    // Pictures in their stages.
    QImage pic;
    QImage origpic;
    QImage pic2;
    QImage picPrev;
    QImage MaskPic;
    // The freehand outline and its last point, in canvas units.
    QVector<QPoint> mpoints;
    qint64 dragendx = 0;
    qint64 dragendy = 0;
    // The thumbnail's size on the canvas.
    qint64 newwidth = 0;
    qint64 newheight = 0;
    bool bCustomSelection = false;
    // The palette arrays of the chosen thread list.
    import::ImportThreadList threads;
    int paltotalcols() const { return threads.paltotalcols; }

    // Where the thread lists are and which are left out; taken from the application when there is one.
    QString threadsFolder;
    QString exclusions;
    std::optional<QMap<QString, QString>> threadExclusions;
    double preferredCount = 14.0;
    bool metric = false;
    // The calculator the high-colour route uses; the installed one when unset.
    const import::PaletteCalculatorLibrary* library = nullptr;
    // Set while OK runs a conversion: the new chart keeps the extra picture detail.
    bool bImporting = false;
    // The slot of the chart the last conversion made, or -1.
    int lastChart = -1;

    QLabel* StaticText3 = nullptr;
    QListWidget* lstPalettes = nullptr;
    iconButton* btnOK = nullptr;
    iconButton* PushButton1 = nullptr;
    QLabel* StaticText16 = nullptr;
    QScrollBar* slihpi = nullptr;
    QLabel* StaticText19 = nullptr;
    QLabel* StaticText20 = nullptr;
    QProgressBar* progbar = nullptr;
    QLabel* StaticText21 = nullptr;
    QLabel* lblmax = nullptr;
    QLineEdit* lblWidth = nullptr;
    ImportCanvas* Canvas1 = nullptr;
    QCheckBox* chkDither = nullptr;
    MiniScroll* sliwidth = nullptr;
    MiniScroll* scrmaxcol = nullptr;
    iconButton* previewButton = nullptr;
    iconButton* BevelButton1 = nullptr;
    QLabel* StaticText191 = nullptr;
    iconButton* btnCancel2 = nullptr;
    zPopupMenu* sliHpi2 = nullptr;
    zPopupMenu* popBorder = nullptr;
    zPopupMenu* popMax = nullptr;
    zPopupMenu* popSaturate = nullptr;
    zPopupMenu* chkBeads = nullptr;
    zPopupMenu* cropper = nullptr;
    QTreeWidget* List_o_colors = nullptr;
    HorizSelector* hsel = nullptr;
    VertSelector* vsel = nullptr;

    // Starting state for pic: width, choice lists, thread lists, colour list, readout, thumbnail.
    void Init_stuff();
    // The thread lists of the folder, thread lists first; selects the first or disables OK.
    void display_palettes();
    // Loads the selected list whole and lists its colours, all ticked.
    void fill_list_with_selected();
    // Reads a listed file into the palette arrays, keeping only the ticked colours when the user has
    // chosen some. A failed read leaves the arrays as they were, shows why and returns false.
    bool LoadPalette(const QString& name);
    bool loadthreads(const QString& name);
    // The size readout under the width slider.
    void dovalues(bool unused = false);
    // The crop cover for the present shape, or null without one.
    void MakeMaskpic();
    // The thumbnail at the canvas's top left; also sets newwidth and newheight.
    void paintprev(QPainter& g);
    // The conversion: a preview, or a new chart (the window then closes).
    void do_what_ok_does(bool bPreview, bool bKeepOpen);
    // The high-colour route through the palette calculator.
    void bigMatch(bool bPreview);
    // The window's choices as the conversion reads them.
    import::ImportChoices choices() const;
    // The selected thread list's name, empty without one.
    QString selectedPalette() const;
    // The canvas picture: the thumbnail with the crop drawn over it, 258 x 258.
    QImage canvasPicture();

    void btnOK_action();
    void previewButton_action();
    void PushButton1_Action();
    void btnCancel2_Action();
    void BevelButton1_Action();
    void sliHpi2_Change();
    void popBorder_Change();
    // The border's width in cells on each side of the chart, as chosen.
    int borderCells() const;
    // Holds the width slider within what the picture and border allow; returns the width asked
    // for when it had to come down, else 0.
    int keepWidthInReach();
    void popMax_Change();
    void scrmaxcol_Changed();
    void lstPalettes_Change();
    void cropper_Change();
    bool Canvas1_MouseDown(int x, int y);
    void Canvas1_MouseDrag(int x, int y);
    void Canvas1_MouseUp(int x, int y);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void colourItemChanged(QTreeWidgetItem* item, int column);
    std::vector<bool> tickedRows() const;
    bool readList(const QString& name, bool palette);

    bool mFillingColours = false;
    // paintprev's thumbnail, made again only when the picture or the box changes.
    QImage mThumb;
    qint64 mThumbKey = 0;
};
