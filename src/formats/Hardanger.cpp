/*
 * Fills the clip with fixed line patterns and gives two ways to add a single line. A block number
 * picks a constant table, and each of its rows goes through addbs, which builds the backstitch and
 * files it under a key made from its ends. The packed form only unpacks its number and takes the
 * same path, so direction handling lives in one place.
 */
#include "formats/Hardanger.h"

#include "chart/InternalClip.h"

#include <span>

namespace {

struct Line {
    double x1, y1, x2, y2;
};

// Eight lines with their middles at (1, 1), spread over a 2 x 2 square.
constexpr Line kBlock1[] = {{0, 0, 2, 2},     {2, 0, 0, 2}, {0.5, 0, 1.5, 2}, {1.5, 0, 0.5, 2},
                            {1, 0, 1, 2},     {0, 1, 2, 1}, {0, 0.5, 2, 1.5}, {0, 1.5, 2, 0.5}};
constexpr Line kBlock2[] = {{1, 1, 1.5, 1.5},     {1, 4, 1.5, 3.5},     {4, 1, 3.5, 1.5},     {4, 4, 3.5, 3.5},
                            {1.5, 1.5, 3.5, 1.5}, {1.5, 3.5, 3.5, 3.5}, {1.5, 1.5, 1.5, 3.5}, {3.5, 1.5, 3.5, 3.5}};
// Four long diamonds of four lines each; the tips of opposite ones overlap around (2.5, 3).
constexpr Line kBlock3[] = {{0, 3, 1, 2.5},       {1, 2.5, 3, 3},       {0, 3, 1, 3.5},       {1, 3.5, 3, 3},
                            {2, 3, 4, 2.5},       {2, 3, 4, 3.5},       {5, 3, 4, 2.5},       {5, 3, 4, 3.5},
                            {2.5, 0.5, 2, 1.5},   {2.5, 0.5, 3, 1.5},   {2.5, 3.5, 2, 1.5},   {2.5, 3.5, 3, 1.5},
                            {2.5, 2.5, 2, 4.5},   {2.5, 2.5, 3, 4.5},   {2.5, 5.5, 2, 4.5},   {2.5, 5.5, 3, 4.5}};
constexpr Line kBlock4[] = {{0, 0, 1, 1}, {1, 0, 1, 1}, {2, 0, 1, 1}, {0, 1, 1, 1},
                            {2, 1, 1, 1}, {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 2, 1, 1}};

std::span<const Line> blockLines(int block) {
    switch (block) {
    case 1: return kBlock1;
    case 2: return kBlock2;
    case 3: return kBlock3;
    case 4: return kBlock4;
    default: return {};
    }
}

} // namespace

void CreateHardanger(InternalClip& clip, int block, const QColor& colour, const QString& number,
                     const QString& name) {
    clip.palname[1] = name;
    clip.palNumber[1] = number;
    clip.palRGB[1] = colour;
    // Every line is colour 1: a count left from an earlier clip would map colours it does not use.
    clip.motifcolors = 1;
    clip.col1_copy.clear();
    clip.col2_copy.clear();
    clip.hsdir_copy.clear();
    clip.bs_copy.clear();
    clip.knots_copy.clear();
    clip.selleft = 0;
    clip.seltop = 0;
    clip.selright = 5;
    clip.selbottom = 5;
    for (const Line& l : blockLines(block))
        addbs(clip, l.x1, l.y1, l.x2, l.y2, 1);
    clip.ColorsMappedTo = InternalClip::kNoChart;
    clip.bSomethingToPaste = true;
}

void addbs(InternalClip& clip, double x1, double y1, double x2, double y2, int colour) {
    BackStitch b;
    b.x1 = x1;
    b.y1 = y1;
    b.x2 = x2;
    b.y2 = y2;
    b.cul = colour;
    b.CreateStringVersion();
    // The reversed line would sit under its own key, so it is removed first: adding (2, 2) to (0,
    // 0) after (0, 0) to (2, 2) leaves one line.
    clip.bs_copy.remove(BackstitchLineKey(x2, y2, x1, y1));
    clip.bs_copy.insert(BackstitchLineKey(b), b);
}

// Peels the ends off from the lowest byte up: 66051 gives y2 = 3, x2 = 2, y1 = 1 and x1 = 0.
void add_line(InternalClip& clip, qint64 packed) {
    // Remainders take the dividend's sign, as the packing's own arithmetic does.
    const qint64 y2 = packed % 256;
    qint64 q = packed / 256;
    const qint64 x2 = q % 256;
    q /= 256;
    const qint64 y1 = q % 256;
    const qint64 x1 = q / 256;
    addbs(clip, double(x1), double(y1), double(x2), double(y2), 1);
}
