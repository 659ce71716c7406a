/*
 * Turns popup rows, typed text and slider values into the numbers, texts and small pictures of
 * chart sizing. Each function works from its arguments alone and keeps nothing between calls.
 * Results are mostly cut toward zero rather than rounded, and limits are applied around that cut
 * so no side leaves its range. aperturePreview draws the box that apertureBox computes, and
 * resizedSide expects a percentage picked from resizeRange.
 */
#include "windows/NewSizeValues.h"

#include "base/Strings.h"
#include "chart/NumberText.h"

#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace NewSize {

namespace {

constexpr int kMinSide = 10;
constexpr int kMaxSide = 999;

QString oneDecimal(float value) {
    return QLocale::c().toString(double(value), 'f', 1);
}

// "#.# in. #.#<unit>": the inches as a 32-bit float, the centimetres from that float.
QString physical(double inches, const char* cmUnit) {
    const float in = float(inches);
    const float cm = float(double(in) * 2.54);
    return oneDecimal(in) + QStringLiteral(" in. ") + oneDecimal(cm) + QLatin1String(cmUnit);
}

} // namespace

double stitchRatio(int row) {
    static const double ratios[] = {1.0, 0.8, 7.0 / 9.0, 0.75, 11.0 / 15.0, 1.8, 4.0 / 3.0};
    // Row 7 lies just past the seven entries, so it takes the 1.0 of any other unknown row.
    return row >= 0 && row < int(std::size(ratios)) ? ratios[row] : 1.0;
}

ClothChange clothChange(int row) {
    if (row == 0) return ClothChange::PlainIfKnitted;
    if (row >= 1 && row <= 6) return ClothChange::Knitted;
    return ClothChange::None;
}

QString ratioRowText(int row) {
    switch (row) {
    case 0:
        return Strings::get("wKnit0");
    case 1:
        return Strings::get("m2ply");
    case 2:
        return Strings::get("m4ply");
    case 3:
        return QStringLiteral("Aran");
    case 4:
        return QStringLiteral("DK");
    case 5:
        return QStringLiteral("Crochet 9:5");
    case 6:
        return QStringLiteral("Crochet 4:3");
    case 7:
        return Strings::get("NewKnit");
    default:
        return {};
    }
}

QString hpiText(int hpi) {
    return QString::number(hpi) + QStringLiteral(" HPI");
}

QString widthText(int stitches, int hpi) {
    return physical(double(stitches) / double(hpi), "cm ");
}

QString heightText(int stitches, int hpi, double ratio) {
    // The ratio scales the inches before both units are derived: 140 stitches at 14 with ratio 0.8
    // give 8.0 in. and 20.3 cm.
    return physical(double(stitches) / double(hpi) * ratio, " cm");
}

std::optional<QSize> previewSize(int width, int height, double ratio, QSize frame) {
    const qint64 h = qint64(double(height) / 10.0 * 1.5 * ratio);
    const qint64 w = qint64(double(width) / 10.0 * 1.5);
    const qint64 roomW = frame.width() - 4;
    const qint64 roomH = frame.height() - 4;
    // The longer scaled side fills the room and the other follows. For 100 x 50, ratio 1 and a 104
    // x 104 frame, w is 15 and h is 7, giving 100 x 46.
    if (w < h) return QSize(int(double(w * roomH) / double(h)), int(roomH));
    if (w == 0) return std::nullopt; // both sides 0: nothing to scale by
    return QSize(int(roomW), int(double(h * roomW) / double(w)));
}

int typedSize(const QString& text) {
    // The limits apply in 64 bits, before the cast to int, so a long typed number cannot wrap
    // round.
    return int(std::clamp<qint64>(NumberText::leadingInteger(text), kMinSide, kMaxSide));
}

int committedSize(const QString& text) {
    return int(std::min<qint64>(NumberText::leadingInteger(text), kMaxSide));
}

int ratioHeight(int width, double multiplier) {
    const double h = double(width) / multiplier;
    // A multiplier of 0 gives no finite height, so the largest side stands in. The 1e9 bound keeps
    // the cast within int. Width 120 with 0.75 gives 160.
    return std::isfinite(h) ? int(std::clamp(h, -1e9, 1e9)) : kMaxSide;
}

QRect apertureBox(int border, int sliderWidth) {
    // A border of 30 on a width of 300 gives inset 10 and an 80 x 80 box. From inset 50 on the box
    // has no area, and aperturePreview stays plain grey.
    const int inset = sliderWidth > 0 ? int(double(qint64(border) * 100) / double(sliderWidth)) : 0;
    return QRect(inset, inset, 100 - 2 * inset, 100 - 2 * inset);
}

QImage aperturePreview(bool oval, int border, int sliderWidth) {
    QImage pic(100, 100, QImage::Format_RGB32);
    pic.fill(QColor(192, 192, 192));
    const QRect box = apertureBox(border, sliderWidth);
    if (box.width() > 0 && box.height() > 0) {
        QPainter g(&pic);
        g.setPen(Qt::NoPen);
        g.setBrush(Qt::white);
        if (oval)
            g.drawEllipse(box);
        else
            g.drawRect(box);
    }
    return pic;
}

QImage outlineAtChartSize(const QImage& picture, int width, int height) {
    // At least one pixel, so the image can be created and the divisions below have a divisor.
    const int pw = std::max(1, 4 * width);
    const int ph = std::max(1, 4 * height);
    QImage out(pw, ph, QImage::Format_RGB32);
    out.fill(Qt::white);
    if (picture.isNull()) return out;
    const double rx = double(picture.width()) / pw;
    const double ry = double(picture.height()) / ph;
    // The side that needs more shrinking fills its length. A 200 x 100 picture on a 50 x 50 chart
    // lands in 200 x 100 of the 200 x 200 image.
    const QRect target = rx > ry ? QRect(0, 0, pw, int(ph * ry / rx)) : QRect(0, 0, int(pw * rx / ry), ph);
    QPainter g(&out);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(target, picture);
    return out;
}

PercentRange resizeRange(int chartWidth, int chartHeight) {
    const int w = std::max(chartWidth, 1);
    const int h = std::max(chartHeight, 1);
    // The width's own range, as the percentage the slider shows...
    int lowest = int(double(kMinSide) / w * 100);
    int highest = int(double(kMaxSide) / w * 100);
    // ...narrowed so that neither side leaves 1..999: the planes hold 1000 x 1000 cells and the
    // edits visit the column and row just past the design.
    highest = std::min(highest, int(double(kMaxSide) / h * 100));
    // The last two terms are 100 / side rounded up, the smallest percentage that leaves one cell:
    // side 3 needs 34, as 33 would cut to 0. A 100 x 200 chart gets 10..499.
    lowest = std::max({lowest, (100 + w - 1) / w, (100 + h - 1) / h});
    // A narrow, tall chart can cross the limits: 5 x 999 gives lowest 200 and highest 100, so both
    // become 100.
    return {std::min(lowest, highest), highest};
}

int resizedSide(int side, int percent) {
    const double f = percent / 100.0;
    return std::clamp(int(double(side) * f), 1, kMaxSide);
}

QString tensionText(int halfStitches) {
    return QLocale::c().toString(halfStitches / 2.0, 'f', 1);
}

double knitFactor(int acrossHalves, int upHalves) {
    return (acrossHalves / 2.0) / (upHalves / 2.0);
}

} // namespace NewSize
