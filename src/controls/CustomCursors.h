#pragma once
// The chart tools' mouse cursors: 24 x 24 tiles of the sheet ":/controls/CURSOR24.png" (8 tiles
// a row, 25 px apart, numbered from 1), white shown transparent, each with its own hot spot.
#include <QCursor>

class QImage;

namespace CustomCursors {

// The tile picture of tile number t (clamped to 1..49), white made transparent.
QImage tile(int t);
// A new cursor cut from the sheet. Throws std::runtime_error when the sheet cannot be loaded.
QCursor Get_Cursor(int t, int hotX, int hotY);
QCursor Custom(const QImage& picture, int hotX, int hotY);

QCursor ccBucket();
QCursor ccHalfBL();
QCursor ccHalfTR();
QCursor ccHalfTL();
QCursor ccHalfBR();
QCursor ccOval();
QCursor ccRect();
QCursor ccDropper();
QCursor ccBrush();
QCursor ccSelector();
QCursor ccLines();
QCursor ccMagicWand();
QCursor ccBead();
QCursor ccKnife();

} // namespace CustomCursors
