#pragma once
// The application's one internal clipboard: what a copy took from a chart, in that chart's
// coordinates, and how its colours map onto the chart pasted into.
#include "chart/BackStitch.h"
#include "chart/CellPlane.h"
#include "chart/CommentBox.h"
#include "chart/Knot.h"
#include "chart/OrderedDict.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The internal clipboard's palette and content as the matching reads and rewrites them: colour
// numbers in the planes, backstitches and knots are clip palette indexes (0 = none).
struct InternalClip {
    static constexpr int kSlots = 258;
    static constexpr int kUnmapped = 999; // alias of a used colour not mapped yet
    static constexpr int kNoChart = 9999;

    int motifcolors = 0; // entries 1..motifcolors
    std::array<QColor, kSlots> palRGB;
    std::array<QColor, kSlots> palrgbalt;
    std::array<QString, kSlots> palNumber;
    std::array<QString, kSlots> palname;
    std::array<QString, kSlots> palinfo;
    std::array<qint64, kSlots> palstrands{};
    std::array<std::optional<QColor>, kSlots> palRGBBlend;
    std::array<QString, kSlots> PalColorways;
    CellPlane col1_copy;
    CellPlane col2_copy;
    CellPlane hsdir_copy;
    OrderedDict<BackStitch> bs_copy;
    OrderedDict<Knot> knots_copy;
    QList<CommentBox> comments_copy;

    // The content: columns selleft..selright and rows seltop..selbottom, ends included, in the
    // frame of the planes (a copy keeps its chart's positions; turns start it at 0, 0).
    int selleft = 0;
    int selright = 0;
    int seltop = 0;
    int selbottom = 0;
    // Something is ready to paste.
    bool bSomethingToPaste = false;

    // Clip palette index -> target palette index, written by FindThreadMatches: 0 for a colour
    // nothing uses, 999 for a used colour without a clip palette entry.
    std::array<int, kSlots> alias{};
    // Slot of the chart whose palette the clip's colour numbers refer to.
    int ColorsMappedTo = kNoChart;

    // Cell readers by flat index or by (x, y) as x * 1000 + y; 0 off the planes.
    int cul1(int index) const { return read(col1_copy, index); }
    int cul2(int index) const { return read(col2_copy, index); }
    int hsdir(int index) const { return read(hsdir_copy, index); }
    int cul1(int x, int y) const { return read(col1_copy, x * 1000 + y); }
    int cul2(int x, int y) const { return read(col2_copy, x * 1000 + y); }
    int hsdir(int x, int y) const { return read(hsdir_copy, x * 1000 + y); }
    // The three planes of one cell; outside the planes the outputs keep their values.
    void GetAll(int x, int y, int& c1, int& c2, int& dir) const {
        const int i = x * 1000 + y;
        if (!CellPlane::inside(i)) return;
        c1 = col1_copy[i];
        c2 = col2_copy[i];
        dir = hsdir_copy[i];
    }
    int width() const { return selright - selleft + 1; }
    int height() const { return selbottom - seltop + 1; }

private:
    static int read(const CellPlane& plane, int index) { return CellPlane::inside(index) ? plane[index] : 0; }
};
