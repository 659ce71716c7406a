#include "chart/FillRegion.h"

#include "chart/Chart.h"

#include <QLine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Picture coordinate of a line end; far-off ends are held where the int arithmetic of the
// rasteriser stays safe (such a line misses the picture anyway or keeps its slope closely).
int pixelOf(double cells) {
    const double p = std::floor(FillRegion::kScale * cells);
    if (!(p > -100000.0)) return -100000;
    if (p > 100000.0) return 100000;
    return int(p);
}

// Scanline flood of the runs of `from` connected to (sx, sy) across shared sides.
void flood(unsigned char* base, qsizetype stride, int w, int h, int sx, int sy, unsigned char from,
           unsigned char to) {
    std::vector<std::pair<int, int>> stack;
    stack.emplace_back(sx, sy);
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        unsigned char* row = base + y * stride;
        if (row[x] != from) continue;
        int l = x;
        while (l > 0 && row[l - 1] == from)
            --l;
        int r = x;
        while (r + 1 < w && row[r + 1] == from)
            ++r;
        std::memset(row + l, to, size_t(r - l + 1));
        for (const int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h) continue;
            const unsigned char* next = base + ny * stride;
            bool inRun = false;
            for (int i = l; i <= r; ++i) {
                const bool match = next[i] == from;
                if (match && !inRun) stack.emplace_back(i, ny);
                inRun = match;
            }
        }
    }
}

} // namespace

FillRegion FillRegion::find(const Chart& chart, int x, int y) {
    FillRegion region;
    const int W = std::clamp(chart.ChartWidth, 0, CellPlane::kSide);
    const int H = std::clamp(chart.ChartHeight, 0, CellPlane::kSide);
    region.mWidth = W;
    region.mHeight = H;
    region.mTarget = chart.cul1(x, y);
    if (W == 0 || H == 0) {
        region.raster = QImage(1, 1, QImage::Format_Grayscale8);
        if (!region.raster.isNull()) region.raster.fill(kWall);
        return region;
    }
    region.raster = QImage(kScale * W, kScale * H, QImage::Format_Grayscale8);
    if (region.raster.isNull() || !region.raster.bits()) {
        region.raster = QImage();
        return region;
    }
    QImage& pic = region.raster;
    pic.fill(kWall);

    const int t = region.mTarget;
    const std::uint8_t* c1 = chart.Stitches1.data();
    const std::uint8_t* c2 = chart.Stitches2.data();
    const std::uint8_t* dir = chart.StitchesDir.data();
    unsigned char* base = pic.bits();
    const qsizetype stride = pic.bytesPerLine();
    for (int i = 0; i < W; ++i) {
        for (int j = 0; j < H; ++j) {
            const int at = CellIndex(i, j);
            if (c1[at] != t && (c2[at] != t || dir[at] == 0)) continue;
            unsigned char* block = base + kScale * j * stride + kScale * i;
            for (int k = 0; k < kScale; ++k, block += stride)
                std::memset(block, kCandidate, kScale);
        }
    }

    if (!chart.colBackStitches.isEmpty()) {
        std::vector<QLine> walls;
        walls.reserve(size_t(chart.colBackStitches.size()));
        for (const auto& [key, line] : chart.colBackStitches)
            walls.emplace_back(pixelOf(line.x1), pixelOf(line.y1), pixelOf(line.x2), pixelOf(line.y2));
        QPainter painter(&pic);
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(QColor(0, 0, 0));
        pen.setWidth(0);
        painter.setPen(pen);
        painter.drawLines(walls.data(), int(walls.size()));
    }

    // Only a candidate seed floods: a seed outside the design or under a wall reaches nothing
    // (flooding the wall's own colour would take in cells of every other colour).
    if (x < 0 || y < 0 || x >= W || y >= H) return region;
    const int sx = kScale * x + 1;
    const int sy = kScale * y + 1;
    unsigned char* bits = pic.bits();
    if (bits[sy * stride + sx] != kCandidate) return region;
    flood(bits, stride, pic.width(), pic.height(), sx, sy, kCandidate, kReached);
    region.mBits = pic.constBits();
    region.mStride = stride;
    return region;
}

int FillRegion::cellCount() const {
    int n = 0;
    for (int i = 0; i < mWidth; ++i)
        for (int j = 0; j < mHeight; ++j)
            if (contains(i, j)) ++n;
    return n;
}
