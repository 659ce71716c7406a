/*
 * Cuts mouse cursors out of one picture sheet. Each named function passes a fixed tile number and
 * hot spot to Get_Cursor, which has tile cut and mask the square and Custom wrap it as a QCursor.
 * The sheet is loaded once and shared; tiles are copies, so masking one leaves the sheet
 * unchanged.
 */
#include "controls/CustomCursors.h"

#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <stdexcept>

namespace CustomCursors {

namespace {
constexpr int kTile = 24;
constexpr int kPitch = 25;
constexpr int kColumns = 8;
constexpr int kLastTile = 49;

// Loaded on first use and kept for the life of the program.
const QImage& sheet() {
    // ARGB32 gives each pixel an alpha and the 32-bit layout that tile edits as QRgb.
    static const QImage picture =
        QImage(QStringLiteral(":/controls/CURSOR24.png")).convertToFormat(QImage::Format_ARGB32);
    return picture;
}
} // namespace

QImage tile(int t) {
    const QImage& src = sheet();
    // Tile 24 gives n = 23, column 7 of row 2, so its area starts at x = 176, y = 51.
    const int n = std::clamp(t - 1, 0, kLastTile - 1);
    const QRect area(kPitch * (n % kColumns) + 1, kPitch * (n / kColumns) + 1, kTile, kTile);
    // QImage::copy would fill an area beyond the sheet with blank pixels instead of failing, hence
    // the test first.
    if (src.isNull() || !src.rect().contains(area))
        throw std::runtime_error("the cursor sheet CURSOR24.png is missing or too small");
    QImage picture = src.copy(area);
    // Pure white is transparent; near-white stays as it is.
    for (int y = 0; y < kTile; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kTile; ++x)
            if ((line[x] & 0x00FFFFFF) == 0x00FFFFFF) line[x] = qRgba(0, 0, 0, 0);
    }
    return picture;
}

QCursor Custom(const QImage& picture, int hotX, int hotY) {
    return QCursor(QPixmap::fromImage(picture), hotX, hotY);
}

QCursor Get_Cursor(int t, int hotX, int hotY) {
    return Custom(tile(t), hotX, hotY);
}

QCursor ccBucket() {
    return Get_Cursor(24, 3, 23);
}
QCursor ccHalfBL() {
    return Get_Cursor(25, 2, 2);
}
QCursor ccHalfTR() {
    return Get_Cursor(26, 2, 2);
}
QCursor ccHalfTL() {
    return Get_Cursor(27, 2, 2);
}
QCursor ccHalfBR() {
    return Get_Cursor(28, 2, 2);
}
QCursor ccOval() {
    return Get_Cursor(29, 2, 2);
}
QCursor ccRect() {
    return Get_Cursor(30, 2, 2);
}
QCursor ccDropper() {
    return Get_Cursor(31, 1, 23);
}
QCursor ccBrush() {
    return Get_Cursor(33, 0, 23);
}
QCursor ccSelector() {
    return Get_Cursor(35, 2, 2);
}
QCursor ccLines() {
    return Get_Cursor(36, 2, 2);
}
QCursor ccMagicWand() {
    return Get_Cursor(37, 7, 7);
}
QCursor ccBead() {
    return Get_Cursor(38, 2, 2);
}
QCursor ccKnife() {
    return Get_Cursor(40, 3, 21);
}

} // namespace CustomCursors
