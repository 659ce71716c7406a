#pragma once
// Hardanger blocks: four fixed outlines of backstitch lines put into the clip, ready to paste.
#include <QColor>
#include <QString>

struct InternalClip;

inline constexpr int kHardangerBlocks = 4;

// Empties the clip and fills it with block 1..4 (another number: no lines) in clip colour 1, the
// given thread; the clip is 0..5 x 0..5, matched to no chart yet and ready to paste.
void CreateHardanger(InternalClip& clip, int block, const QColor& colour, const QString& number,
                     const QString& name);
// Adds the line from (x1, y1) to (x2, y2) in clip colour colour; the same line in either direction
// is replaced.
void addbs(InternalClip& clip, double x1, double y1, double x2, double y2, int colour);
// Adds the line whose whole-cell ends are packed x1, y1, x2, y2 from the highest byte down, in clip
// colour 1; x1 keeps whatever lies above its byte.
void add_line(InternalClip& clip, qint64 packed);
