#pragma once
// Pictures as text in chart and layer documents: Base64 of PNG (TIFF when PNG fails), no breaks.
// Reading one never trusts the text: its size is known from its header before it is decoded.
#include "chart/CellPlane.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <QtGlobal>

// Empty for a null picture or when neither form can be made.
QString PictureToString(const QImage& picture);
// A null picture for an empty text. Text that is not a picture, or a picture above the platform's
// pixel bound, gives a null picture and *ok false.
QImage StringToPicture(const QString& text, bool* ok = nullptr);

// Largest layer icon, per side; the panel shows it at 32 x 32. A layer pasted from a block draws
// its icon at three pixels a cell, so a block as wide as the cell planes makes one of 3000:
// every icon the program writes must open again.
inline constexpr int kMaxLayerIconSide = 3 * CellPlane::kSide;
// What the pictures of one chart file may take together once decoded. Room for two full-size
// pictures of the largest size a picture may have, and far below what a small file of large
// plain pictures could otherwise ask for.
inline constexpr qint64 kMaxChartPictureBytes = qint64(256) * 1024 * 1024;

enum class PictureRefusal {
    None,       // decoded (or the text was empty)
    Unreadable, // no picture the platform can read
    TooLarge,   // above the side bound given or the platform's pixel bound
    OverTotal,  // would take the chart's pictures past their total
};

// Decodes the pictures of one document, each within its bounds and all of them within one total of
// decoded bytes. A picture's size is read from its header first: a refused picture is never decoded.
class PictureBudget {
public:
    explicit PictureBudget(qint64 totalBytes = kMaxChartPictureBytes) : left(totalBytes) {}

    struct Decoded {
        QImage picture; // null when refused or for an empty text
        PictureRefusal refusal = PictureRefusal::None;
        QSize size; // as the header gives it; invalid when unknown
    };

    // maxSide > 0 refuses a picture wider or higher than that.
    Decoded decode(const QString& text, int maxSide = 0);
    qint64 bytesLeft() const { return left; }

private:
    qint64 left;
};
