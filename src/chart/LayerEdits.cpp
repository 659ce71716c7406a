/*
 * Turns layer rows into canvas rectangles and edits, merges, shrinks or creates them on the Chart
 * passed in, with no state kept between calls. A row's XML text is the source: functions parse it
 * for numbers, and moving and shrinking pass it through LayerXml::rewrite and store the result as
 * the row's new text. Merging instead writes the parsed stitches, lines and knots into the chart's
 * cells. A layer's position point is its centre, so the geometry takes off half the size and
 * insertPictureLayer adds it back. New picture layers go through keptLayerPicture, which prepares
 * the stored picture, and newLayerUid.
 */
#include "chart/LayerEdits.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "chart/LayerXml.h"
#include "chart/MarkEdits.h"
#include "chart/PictureText.h"
#include "chart/ShapeEdits.h"

#include "chart/NumberText.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;
using LayerXml::whole;

namespace {

// Canvas corners are held within this many pixels of 0: far past any canvas, far inside int.
constexpr qint64 kFarPixels = qint64(1) << 28;

int truncTo(double v) {
    return whole(v);
}

// A palette index a layer may write into the chart.
int checkedColour(double value) {
    // Throws instead of clamping, so one bad colour ends the merge in Layer_Merge at that element;
    // 0 passes.
    const int c = whole(value);
    if (c < 0 || c > Chart::kMaxCellColour) throw std::out_of_range("layer colour outside the palette");
    return c;
}

} // namespace

// One negative side replaces both: -5 by 40 becomes 60 by 60, while a zero side stays zero.
LayerBox layerBox(const LayerXml::Properties& p) {
    LayerBox b{whole(p.left), whole(p.top), whole(p.chartwidth), whole(p.chartheight)};
    if (b.width < 0 || b.height < 0) b.width = b.height = 60;
    return b;
}

QRect layerFrameRect(const LayerBox& b, const LayerView& v) {
    // Halves the size in floating point, unlike layerPictureRect. With left 10, width 5, view at 0
    // and 12 pixel squares, x is (10 - 2.5) * 12 = 90 and w is 5.5 * 12 = 66, so the frame covers
    // pixels 90 to 155.
    const int x = truncTo((double(b.left) - v.topLeftX - b.width / 2.0) * v.squareSize);
    const int y = truncTo((double(b.top) - v.topLeftY - b.height / 2.0) * v.squareSizeY);
    const int w = truncTo((b.width + 0.5) * v.squareSize);
    const int h = truncTo((b.height + 0.5) * v.squareSizeY);
    // Corners held well inside int, so that neither they nor the width overflow.
    const auto fit = [](qint64 n) { return int(std::clamp(n, -kFarPixels, kFarPixels)); };
    // QRect built from two points includes both corners, hence the - 1. The sums are made in 64
    // bits before they are clamped.
    return QRect(QPoint(fit(x), fit(y)), QPoint(fit(qint64(x) + w - 1), fit(qint64(y) + h - 1)));
}

QPoint layerFrameCell(const QRect& frame, const LayerView& v) {
    // The scroll offset is added before the cut, and the divisor is at least 1, so a zero square
    // size cannot divide by zero. A frame at pixel 90 with 12 pixel squares and no scroll gives
    // 7.5, which is cell 7.
    return QPoint(truncTo(double(frame.left()) / std::max(1, v.squareSize) + v.topLeftX),
                  truncTo(double(frame.top()) / std::max(1, v.squareSizeY) + v.topLeftY));
}

QRect layerPictureRect(const LayerBox& b, const LayerView& v) {
    // In 64 bits, the corners held well inside int: a box not read through the layer reader may
    // hold any int, and the rectangle's own width must not overflow either.
    const auto halfDown = [](qint64 n) { return n >= 0 ? n / 2 : -((-n + 1) / 2); };
    const auto fit = [](qint64 n) { return int(std::clamp(n, -kFarPixels, kFarPixels)); };
    // Half of an odd size is rounded down so that the picture starts on a cell edge. With left 10,
    // width 5 and 12 pixel squares, x is (10 - 2) * 12 = 96 and right is 96 + 60 - 1 = 155.
    const qint64 x = (qint64(b.left) - v.topLeftX - halfDown(b.width)) * v.squareSize;
    const qint64 y = (qint64(b.top) - v.topLeftY - halfDown(b.height)) * v.squareSizeY;
    const qint64 right = x + qint64(b.width) * v.squareSize - 1;
    const qint64 bottom = y + qint64(b.height) * v.squareSizeY - 1;
    return QRect(QPoint(fit(x), fit(y)), QPoint(fit(right), fit(bottom)));
}

bool LayerSetPos(Chart& chart, int row, int dx, int dy, int newWidth, int newHeight) {
    // A negative row is turned down quietly; a row past the end throws and so reaches the log.
    if (row < 0) return false;
    try {
        if (row >= int(chart.layerRows.size())) throw std::out_of_range("no such layer row");
        LayerRow& r = chart.layerRows[size_t(row)];
        const auto parsed = LayerXml::parse(r.data);
        if (!parsed->wellFormed || !parsed->props.found) throw std::runtime_error("no layer properties");
        // A locked layer is an ordinary refusal, so nothing is logged. The comparison is
        // case-sensitive.
        if (parsed->props.locked == "true"_L1) return false;
        // Adding as doubles keeps a large shift from overflowing int.
        const QString left = LayerXml::numberText(double(whole(parsed->props.left)) + dx);
        const QString top = LayerXml::numberText(double(whole(parsed->props.top)) + dy);
        const bool resize = newWidth != 0 && newHeight != 0;
        // The row's text is replaced only once the rewrite has returned, so an exception leaves
        // the old text in place.
        r.data = LayerXml::rewrite(r.data, [&](const LayerXml::ElementContext& e, QXmlStreamAttributes& a) {
            if (e.name == "Properties"_L1 && e.indexOfName == 0) {
                LayerXml::setAttribute(a, u"left"_s, left);
                LayerXml::setAttribute(a, u"top"_s, top);
                if (resize) {
                    LayerXml::setAttribute(a, u"chartwidth"_s, QString::number(newWidth));
                    LayerXml::setAttribute(a, u"chartheight"_s, QString::number(newHeight));
                }
            }
            return true;
        });
        return true;
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("error in move layer"));
        return false;
    }
}

// Tests each row in the frame geometry of layerFrameRect, but without clamping and with both edges
// counted: left 10, width 5 and 12 pixel squares take presses from 90 to 156. Neither kind nor
// visibility is looked at.
int layerHitRow(const Chart& chart, int x, int y, const LayerView& v, int selectedRow) {
    int chosen = -1;
    for (int i = 0; i < int(chart.layerRows.size()); ++i) {
        const auto parsed = LayerXml::parse(chart.layerRows[size_t(i)].data);
        if (!parsed->wellFormed || !parsed->props.found) continue;
        const LayerBox b = layerBox(parsed->props);
        const int left = truncTo((double(b.left) - v.topLeftX - b.width / 2.0) * v.squareSize);
        const int top = truncTo((double(b.top) - v.topLeftY - b.height / 2.0) * v.squareSizeY);
        const int right = truncTo(left + (b.width + 0.5) * v.squareSize);
        const int bottom = truncTo(top + (b.height + 0.5) * v.squareSizeY);
        // There is no early exit, so a later match replaces an earlier one and the highest row
        // number wins.
        if (left <= x && x <= right && top <= y && y <= bottom && i != selectedRow) chosen = i;
    }
    return chosen;
}

// Reads the layer first, then writes it as stitches, lines and knots in that order. False means
// there was nothing to merge; once the text has parsed the result is true, even if an exception
// cuts the writing short.
bool Layer_Merge(Chart& chart, int row, const QString& text) {
    const bool textMode = !text.isEmpty();
    std::shared_ptr<const LayerXml::Parsed> parsed;
    try {
        if (!textMode) {
            if (row < 0 || row >= int(chart.layerRows.size())) return false;
            const LayerRow& r = chart.layerRows[size_t(row)];
            if (r.data.isEmpty()) return false;
            parsed = LayerXml::parse(r.data);
            if (!parsed->wellFormed || !r.visible) return false;
        } else {
            parsed = LayerXml::parse(text);
            if (!parsed->wellFormed) return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    try {
        const LayerXml::Properties& p = parsed->props;
        if (!p.found) throw std::runtime_error("no layer properties");
        int ox = 0, oy = 0;
        if (textMode) {
            // Stitch positions are relative to the position point, so half the size is the shift
            // that brings the layer to the chart's corner: with chartwidth 15, ox is 7 and a
            // stitch at X -7 lands in column 0.
            ox = whole(p.chartwidth) / 2;
            oy = whole(p.chartheight) / 2;
        } else {
            ox = whole(p.left);
            oy = whole(p.top);
        }
        for (const LayerXml::StitchElement& s : parsed->stitches) {
            // Added in 64 bits so that an extreme offset fails the range test instead of
            // overflowing.
            const qint64 x = qint64(ox) + whole(s.X), y = qint64(oy) + whole(s.Y);
            if (x < 0 || y < 0 || x >= CellPlane::kSide || y >= CellPlane::kSide) continue;
            const int cx = int(x), cy = int(y);
            // A colour of 0 or less means the layer has nothing for that half, and the chart's own
            // colour stays. Both halves are checked before either is written, so a colour that is
            // too high leaves this cell untouched.
            const int c = whole(s.C) > 0 ? checkedColour(s.C) : 0;
            const int c2 = whole(s.C2) > 0 ? checkedColour(s.C2) : 0;
            const int dir = std::min(whole(s.HSDIR), 255);
            if (c > 0) chart.SetCul1(cx, cy, c);
            if (c2 > 0) chart.SetCul2(cx, cy, c2);
            if (dir > 0) chart.SetHSDir(cx, cy, dir);
            // Compares the chart's halves after writing, not the layer's, because a layer half may
            // match what the cell already held. A cell of 5 and 0 that receives only C2 = 5
            // becomes 5 and 5, and is reduced to a whole stitch of 5 with no direction.
            if (chart.cul1(cx, cy) == chart.cul2(cx, cy)) {
                chart.SetCul2(cx, cy, 0);
                chart.SetHSDir(cx, cy, 0);
            }
        }
        // Here a negative colour throws, where a stitch would treat it as no colour, and the
        // remaining lines and knots are then left out.
        for (const LayerXml::BackStitchElement& b : parsed->backstitches)
            Add_bs(chart, ox + b.X1, oy + b.Y1, ox + b.X2, oy + b.Y2, checkedColour(b.CUL), whole(b.DAISY));
        for (const LayerXml::KnotElement& k : parsed->knots)
            Add_Bead(chart, ox + k.X1, oy + k.Y1, checkedColour(k.CUL), whole(k.Bead));
    } catch (const std::exception&) {
        // What was written stays; the rest of the layer is left out.
    }
    return true;
}

void Layers_MergeAllForPrint(Chart& chart) {
    try {
        // Row 0 is merged last, so its stitches overwrite those of the rows below it.
        for (int n = int(chart.layerRows.size()) - 1; n >= 0; --n) {
            Layer_Merge(chart, n, QString());
            LayerRow& r = chart.layerRows[size_t(n)];
            // The merge result is not consulted, so a hidden row that wrote nothing loses its kind
            // as well.
            if (r.kind.compare("IMAGE"_L1, Qt::CaseInsensitive) != 0) r.kind.clear();
        }
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in Layers_MergeAllForPrint ") +
                           QString::fromUtf8(e.what()));
    }
}

// Works out every new stitch position and the duplicates from the parsed layer first, then applies
// them in one rewrite, where returning false drops the element.
bool Layer_SizeToHalf(Chart& chart, int row, int percent) {
    if (row < 0) return false;
    try {
        if (row >= int(chart.layerRows.size())) throw std::out_of_range("no such layer row");
        LayerRow& r = chart.layerRows[size_t(row)];
        const auto parsed = LayerXml::parse(r.data);
        if (!parsed->wellFormed || !parsed->props.found) throw std::runtime_error("no layer properties");
        const double f = percent / 100.0;
        // Multiplies in 64 bits before the division, which cuts the fraction: 75 at 50 percent is
        // 3750 / 100 = 37.
        const QString width = QString::number(qint64(whole(parsed->props.chartwidth)) * percent / 100);
        const QString height = QString::number(qint64(whole(parsed->props.chartheight)) * percent / 100);

        // Of the stitches sharing a scaled position only the last in document order stays.
        const auto& stitches = parsed->stitches;
        std::vector<QString> keysX(stitches.size()), keysY(stitches.size());
        std::vector<bool> dupe(stitches.size(), false);
        QSet<QString> met;
        // Walking backwards makes the first stitch met at a position the last one in the document,
        // so the earlier ones get marked.
        for (size_t i = stitches.size(); i-- > 0;) {
            keysX[i] = LayerXml::numberText(whole(stitches[i].X) * f);
            keysY[i] = LayerXml::numberText(whole(stitches[i].Y) * f);
            // The separator keeps positions such as 1, 12 and 11, 2 from giving the same key.
            const QString key = keysX[i] + u'|' + keysY[i];
            if (met.contains(key))
                dupe[i] = true;
            else
                met.insert(key);
        }
        // Lines and knots scale the number as read, while stitch positions are cut to whole cells
        // before scaling.
        const auto scaled = [f](QStringView text) {
            return LayerXml::numberText(NumberText::leadingNumber(text) * f);
        };
        r.data = LayerXml::rewrite(r.data, [&](const LayerXml::ElementContext& e, QXmlStreamAttributes& a) {
            if (e.name == "Properties"_L1 && e.indexOfName == 0) {
                LayerXml::setAttribute(a, u"chartwidth"_s, width);
                LayerXml::setAttribute(a, u"chartheight"_s, height);
            } else if (e.name == "BackStitch"_L1) {
                for (const char* name : {"X1", "Y1", "X2", "Y2"}) {
                    const QString n = QString::fromLatin1(name);
                    LayerXml::setAttribute(a, n, scaled(a.value(n)));
                }
            } else if (e.name == "knot"_L1) {
                const int kind = whole(NumberText::leadingNumber(a.value("Bead"_L1)));
                // Only kinds 0 and 1 are scaled. Other kinds are dropped when they sit directly in
                // the first KnotsAndBeads; elsewhere they stay with colour 0.
                if (kind == 0 || kind == 1) {
                    LayerXml::setAttribute(a, u"X1"_s, scaled(a.value("X1"_L1)));
                    LayerXml::setAttribute(a, u"Y1"_s, scaled(a.value("Y1"_L1)));
                } else if (e.parentName == "KnotsAndBeads"_L1 && e.parentIsFirstOfName) {
                    return false;
                } else {
                    LayerXml::setAttribute(a, u"CUL"_s, u"0"_s);
                }
            } else if (e.name == "Stitch"_L1) {
                // Relies on the parser listing stitches in the order in which the rewrite counts
                // them; a stitch beyond that list keeps its values.
                const size_t i = size_t(e.indexOfName);
                if (i < stitches.size()) {
                    LayerXml::setAttribute(a, u"X"_s, keysX[i]);
                    LayerXml::setAttribute(a, u"Y"_s, keysY[i]);
                    // What remains is a whole stitch in colour C; the second half and the
                    // direction are given up.
                    LayerXml::setAttribute(a, u"C2"_s, u"0"_s);
                    LayerXml::setAttribute(a, u"HSDIR"_s, u"0"_s);
                    if (dupe[i]) LayerXml::setAttribute(a, u"DUPE"_s, u"true"_s);
                }
                // Any non-empty DUPE drops the stitch, including one that was already in the text.
                // Outside the first Stitches element a marked stitch stays.
                if (!a.value("DUPE"_L1).isEmpty() && e.parentName == "Stitches"_L1 && e.parentIsFirstOfName)
                    return false;
            }
            return true;
        });
        return true;
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("error in resize layer"));
        return false;
    }
}

QString newLayerUid(const Chart& chart) {
    qint64 next = 1000;
    for (const LayerRow& r : chart.layerRows) {
        bool ok = false;
        const qint64 id = r.id.toLongLong(&ok);
        // Ids that are not numbers are passed over, and those below 1000 have no effect: 3 and
        // 1004 give 1005.
        if (ok && id >= next) next = id + 1;
    }
    return QString::number(next);
}

QImage keptLayerPicture(const QImage& picture) {
    if (picture.isNull()) return {};
    const int w0 = picture.width(), h0 = picture.height();
    int w = w0, h = h0;
    // Scales the longer side to 2000 and the other in proportion, so 4000 by 3000 becomes 2000 by
    // 1500. A 5000 by 1 picture would get height 0, which is why both sides are then held to at
    // least 1.
    if (w0 > 2000 || h0 > 2000) {
        if (h0 >= w0) {
            w = int(double(qint64(w0) * 2000) / h0);
            h = 2000;
        } else {
            w = 2000;
            h = int(double(qint64(h0) * 2000) / w0);
        }
        w = std::max(w, 1);
        h = std::max(h, 1);
    }
    // Rounds up, 1001 to 1004, and cannot pass the limit because 2000 is itself a multiple of 4.
    // The height does not follow, so the picture may be stretched slightly.
    if (w % 4 != 0) w = w - w % 4 + 4;
    QImage kept = (w != w0 || h != h0) ? picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                       : picture;
    kept = kept.convertToFormat(QImage::Format_ARGB32);
    // Runs after scaling, since smoothing can itself produce a blue of 253, and after the
    // conversion, since the pixels are read as 32-bit QRgb with blue in the low byte. scanLine
    // detaches the image, so the caller's picture is not changed.
    for (int y = 0; y < kept.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(kept.scanLine(y));
        for (int x = 0; x < kept.width(); ++x)
            if (qBlue(line[x]) == 253) line[x] = (line[x] & 0xFFFFFF00u) | 0xFFu;
    }
    return kept;
}

LayerCells pictureLayerCells(const QImage& picture, const LayerCells& selection, int topLeftX, int topLeftY) {
    // Only the columns decide: left 1 with right 40 still counts as a selection.
    if (!(selection.left < 2 && selection.right < 2)) return selection;
    LayerCells r;
    r.left = topLeftX + 30;
    r.top = topLeftY + 30;
    // A null picture has size 0; the minimum of 1 avoids dividing by it. A 300 by 200 picture
    // gives 300 * 20 / 200 = 30 cells across and 20 down.
    const int w = std::max(1, picture.width()), h = std::max(1, picture.height());
    if (w > h) {
        r.right = r.left + int(double(qint64(w) * 20) / h);
        r.bottom = r.top + 20;
    } else {
        r.right = r.left + 20;
        r.bottom = r.top + int(double(qint64(h) * 20) / w);
    }
    return r;
}

LayerCells keyLayerCells(const QImage& key, int chartWidth, int chartHeight, const LayerCells& visible) {
    int left = std::max(visible.left, 0), top = std::max(visible.top, 0);
    int right = std::min(visible.right, chartWidth), bottom = std::min(visible.bottom, chartHeight);
    // With no overlap between view and chart the whole chart is used, at least one cell each way.
    if (right - left < 1 || bottom - top < 1) {
        left = top = 0;
        right = std::max(chartWidth, 1);
        bottom = std::max(chartHeight, 1);
    }
    const int areaW = right - left, areaH = bottom - top;
    const int marginX = areaW >= 12 ? 2 : 0, marginY = areaH >= 12 ? 2 : 0;
    const double pw = std::max(1, key.width()), ph = std::max(1, key.height());
    double w = 20, h = 20;
    if (pw > ph)
        w = 20 * pw / ph;
    else
        h = 20 * ph / pw;
    // The layer's frame reaches half a cell past its rectangle: one cell is kept free for it.
    const double roomW = std::max(1, areaW - 2 * marginX - 1), roomH = std::max(1, areaH - 2 * marginY - 1);
    // The cap of 1.0 means the picture is only ever shrunk. A 400 by 200 key starts at 40 by 20
    // cells; in a 30 by 30 area the room is 30 - 4 - 1 = 25, so the scale is 0.625 and the result
    // 25 by 12.
    const double scale = std::min({1.0, roomW / w, roomH / h});
    const int cellsW = std::max(1, int(w * scale)), cellsH = std::max(1, int(h * scale));
    LayerCells r;
    r.left = left + marginX;
    r.top = top + marginY;
    r.right = r.left + cellsW;
    r.bottom = r.top + cellsH;
    return r;
}

void insertPictureLayer(Chart& chart, const QImage& picture, const QString& kind, const LayerCells& cells) {
    // Appended at the end because layers refer to pictures by index; inserting earlier would shift
    // the references of existing rows.
    chart.BundledPics.append(keptLayerPicture(picture));
    const int index = int(chart.BundledPics.size()) - 1;
    const int width = cells.right - cells.left, height = cells.bottom - cells.top;
    // The same rounding as in layerPictureRect, so drawing gets back the given corner: left 10 and
    // width 5 store 12, and 12 - 2 is 10 again.
    const auto halfDown = [](int n) { return n >= 0 ? n / 2 : -((-n + 1) / 2); };
    // The position point is the rectangle's centre, as every reader of a layer's rectangle takes it.
    LayerXml::Document doc;
    doc.stitchLayer = false;
    doc.props.chartwidth = width;
    doc.props.chartheight = height;
    doc.props.left = cells.left + halfDown(width);
    doc.props.top = cells.top + halfDown(height);
    doc.props.thepicture = index;
    doc.props.imagetype = kind;
    const QImage thumb = picture.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                             .convertToFormat(QImage::Format_ARGB32);
    doc.withThumbnail = true;
    doc.thumbnail = PictureToString(thumb);
    LayerRow row;
    row.data = LayerXml::write(doc);
    row.visible = true;
    row.icon = thumb;
    row.kind = kind;
    row.id = newLayerUid(chart);
    // Every existing row moves down by one, so row numbers held from before this call no longer
    // fit.
    chart.layerRows.insert(chart.layerRows.begin(), std::move(row));
}
