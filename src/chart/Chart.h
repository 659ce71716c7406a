#pragma once
// The chart document: cell planes, palette, backstitch and knot dictionaries, comment boxes, layers,
// document properties and flags, and the cell operations every reader and writer goes through.
// A plain value: copies (undo snapshots, outputs) are independent charts.
#include "chart/BackStitch.h"
#include "chart/CellPlane.h"
#include "chart/CommentBox.h"
#include "chart/Knot.h"
#include "chart/Layers.h"
#include "chart/OrderedDict.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class Chart {
public:
    // Palette slots 0..257; entry 0 is the fabric, 1..palTotalcols the threads in use, cells hold 1..255.
    static constexpr int kPaletteSlots = 258;
    static constexpr int kMaxCellColour = 255;
    // Largest design size a chart is made or read with.
    static constexpr int kMaxChartSide = 999;
    static constexpr int kNoProgressMarker = -3000;

    // Stitch kinds of Add_Stitch (DrawMode numbers).
    enum StitchKind {
        kFull = 1,
        kLowerLeft = 2,
        kUpperRight = 3,
        kUpperLeft = 4,
        kLowerRight = 5,
        kMark = 72
    };

    Chart();
    virtual ~Chart();
    Chart(const Chart&) = default;
    Chart& operator=(const Chart&) = default;
    Chart(Chart&&) = default;
    Chart& operator=(Chart&&) = default;

    // ---- cells ----
    CellPlane Stitches1;      // colour 1, 0 = empty
    CellPlane Stitches2;      // colour 2 of a split cell
    CellPlane StitchesDir;    // 0 whole, 1 split top-left to bottom-right, 2 bottom-left to top-right
    CellPlane StitchesMarkup; // progress mark 0/1
    bool bThereIsMarkup = false;

    int ChartWidth = 0;
    int ChartHeight = 0;

    // Reads give 0 outside the plane; both coordinates are checked.
    int cul1(int x, int y) const { return read(Stitches1, x, y); }
    int cul2(int x, int y) const { return read(Stitches2, x, y); }
    int hsdir(int x, int y) const { return read(StitchesDir, x, y); }
    int culMark(int x, int y) const { return read(StitchesMarkup, x, y); }
    int cul1(int index) const { return read(Stitches1, index); }
    int cul2(int index) const { return read(Stitches2, index); }
    int hsdir(int index) const { return read(StitchesDir, index); }
    int CulMark(int index) const { return read(StitchesMarkup, index); }
    // The three colour planes of one cell; outside the plane the outputs are left unchanged.
    void GetAllValues(int index, int& c1, int& c2, int& dir) const {
        if (!CellPlane::inside(index)) return;
        c1 = Stitches1[index];
        c2 = Stitches2[index];
        dir = StitchesDir[index];
    }

    // Writes outside the plane, and values outside 0..255, change nothing.
    void SetCul1(int x, int y, int colour) { write(Stitches1, x, y, colour); }
    void SetCul2(int x, int y, int colour) { write(Stitches2, x, y, colour); }
    void SetHSDir(int x, int y, int dir) { write(StitchesDir, x, y, dir); }
    void SetMarkup(int x, int y, int mark) { write(StitchesMarkup, x, y, mark); }
    void SetCul1(int index, int colour) {
        if (CellPlane::inside(index) && fitsByte(colour)) Stitches1[index] = std::uint8_t(colour);
    }
    // Whole-cell stitch; colour 0 empties the cell; the mark is kept.
    void SetFull(int x, int y, int colour) {
        if (!CellPlane::inside(x, y) || !fitsByte(colour)) return;
        const int i = CellIndex(x, y);
        Stitches1[i] = std::uint8_t(colour);
        Stitches2[i] = 0;
        StitchesDir[i] = 0;
    }
    void MakeFull(int x, int y, int colour) { SetFull(x, y, colour); }

    // Places one stitch (kinds 1-5, 72 the progress mark) at (x, y) and at the copies the drawing
    // symmetry adds, and repaints each visited cell. No undo, no change mark: callers do that.
    void Add_Stitch(int x, int y, int kind, int colour);
    // Repaints one cell; nothing to paint without a window.
    virtual void DrawStitch(int x, int y);

    // Drawing symmetry.
    bool mirrorwanted = false;
    bool vMirrorwanted = false;
    bool bRotatewanted = true;

    // ---- palette ----
    std::array<QString, kPaletteSlots> palNumber;
    std::array<QString, kPaletteSlots> palName;
    std::array<QColor, kPaletteSlots> palRGB;
    std::array<QColor, kPaletteSlots> palrgbalt;
    std::array<std::optional<QColor>, kPaletteSlots> palRGBBlend;
    std::array<QString, kPaletteSlots> palInfo;
    std::array<qint64, kPaletteSlots> palStrands{};
    std::array<qint64, kPaletteSlots> palSymbol{};
    std::array<QString, kPaletteSlots> PalDashPat;
    std::array<QString, kPaletteSlots> PalColorways;
    int palTotalcols = 0;
    int currcolor = 1;

    // ---- lines and point marks ----
    OrderedDict<BackStitch> colBackStitches; // by BackstitchLineKey
    OrderedDict<Knot> colKnots;              // by GetKnotKey

    // ---- comment boxes and layers ----
    QList<CommentBox> mCommentBoxes;
    std::vector<LayerRow> layerRows; // row 0 at the top of the layers panel
    int selectedLayerRow = -1;
    QList<QImage> BundledPics; // full-size pictures of picture layers; entries may be null
    QList<layerinfoobj> layerinfo;

    // Picture drawn under the grid (onion skin or design-area outline), kept beside the file.
    QImage OnionPic;
    QString Onionpicpath;
    QString ApertureType = QStringLiteral("None");

    // ---- document properties ----
    QString ChartTitle;
    QString mCopyRite;
    QString mComments;
    QString creator;
    QString pdfNotes;
    double hpival = 14.0;
    bool bReadOnly = false;
    bool bIsKnit = false;
    bool bIsPlastic = false;
    int ProgressMarker = kNoProgressMarker;
    int borderLeft = 0;
    int borderright = 0;
    int bordertop = 0;
    int borderbottom = 0;
    int xoffset = 0;
    int yoffset = 0;
    QColor ThinGridcolor = QColor(0, 0, 0);
    QColor ThickGridColor = QColor(0, 0, 0);
    int iViewMode = 0;
    bool bBacksVisible = true;
    bool bGridVisible = true;
    bool bIsborder = false;
    double knitfactor = 1.0;
    bool bAlphabetSize = false;
    QString footer3;
    QString m_originalname;
    bool bSavedAlready = false;

    // ---- state flags ----
    bool bchangedsincesave() const { return mchangedsincesave; }
    // Also tells the viewport the chart changed, whatever the value.
    void bchangedsincesave(bool value) {
        mchangedsincesave = value;
        bRecentChange = true;
    }
    bool bPasteAsLayer() const { return bIsLayerEditor ? false : mbPasteAsLayer; }
    void bPasteAsLayer(bool value) { mbPasteAsLayer = value; }
    bool mchangedsincesave = false;
    bool bRecentChange = false;
    bool mbPasteAsLayer = false;
    bool bIsLayerEditor = false;

    void scrDoStuff(const QString&) {}

protected:
    // Whether Control is held at this moment (the mark tool clears with it); none headless.
    virtual bool controlKeyDown() const;

private:
    static bool fitsByte(int value) { return value >= 0 && value <= 255; }
    static int read(const CellPlane& plane, int x, int y) {
        return CellPlane::inside(x, y) ? plane[CellIndex(x, y)] : 0;
    }
    static int read(const CellPlane& plane, int index) { return CellPlane::inside(index) ? plane[index] : 0; }
    static void write(CellPlane& plane, int x, int y, int value) {
        if (CellPlane::inside(x, y) && fitsByte(value)) plane[CellIndex(x, y)] = std::uint8_t(value);
    }

    void placeAt(int x, int y, int kind, int colour, bool forceCopy);
    void finishCell(int x, int y);
};
