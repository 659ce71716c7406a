#pragma once
// The crop cover of the import canvas and the size readout beside the width slider.
#include <QImage>
#include <QPoint>
#include <QString>
#include <QVector>

namespace import {

enum CropRow { CropNone = 0, CropRectangle = 1, CropOval = 2, CropFreehand = 3 };

// A white picture of the canvas's size, opaque where the shape drops the picture and transparent
// where it keeps it; null for no shape. L, R, T, B are the selectors' edges in canvas pixels;
// the freehand outline leaves out its first point and needs at least five.
QImage MakeMaskpic(int cropRow, int L, int R, int T, int B, const QVector<QPoint>& mpoints,
                   QSize canvas = QSize(258, 258));

// "w ( width) x h ( height)" in stitches and inches (or centimetres): the height follows the
// picture's proportions, cut toward zero.
QString dovalues(QSize picture, int w, int fabricCount, bool metric);

} // namespace import
