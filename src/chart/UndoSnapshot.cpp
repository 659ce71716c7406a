/*
 * Turns a chart into an undo snapshot, puts a snapshot back, and tells whether two charts differ
 * in anything a snapshot keeps. Building writes the XML document, shares the pictures and packs
 * four cell planes; restoring reads all of that into a staging chart and moves it into the live
 * one only after parsing and decoding succeeded. The fields C1, C2, HS and MU pair with forms[0]
 * to forms[3] in both directions, so the plane order must stay the same in both functions.
 */
#include "chart/UndoSnapshot.h"

#include "chart/Chart.h"
#include "chart/PackBits.h"
#include "chart/UndoXml.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// The QByteArray constructor copies the bytes, so the result stays valid after the plane is
// changed or destroyed.
QByteArray plainCopy(const CellPlane& plane) {
    return QByteArray(reinterpret_cast<const char*>(plane.data()), CellPlane::kSize);
}

// Fills a staging plane from one snapshot field, in the form the snapshot recorded for it.
void decodePlane(const QByteArray& field, PlaneForm form, CellPlane& plane, const char* name) {
    if (form == PlaneForm::Plain) {
        // The copy below reads exactly kSize bytes, so a shorter field would be read past its end.
        // This error carries decompression = false; the PackBits branch below carries true, which
        // lets a caller tell the two apart.
        if (field.size() != CellPlane::kSize)
            throw UndoRestoreError(QStringLiteral("the %1 plane holds %2 bytes instead of %3")
                                       .arg(QLatin1String(name))
                                       .arg(field.size())
                                       .arg(CellPlane::kSize),
                                   false);
        std::copy_n(reinterpret_cast<const std::uint8_t*>(field.constData()), CellPlane::kSize, plane.data());
        return;
    }
    QString why;
    if (!PackBits::decode(field, plane.data(), CellPlane::kSize, &why))
        throw UndoRestoreError(
            QStringLiteral("the %1 plane cannot be decompressed: %2").arg(QLatin1String(name), why), true);
}

// Calls f(to.array, from.array) for each per-colour array a snapshot holds.
template <typename From, typename F> void forEachPaletteArray(Chart& to, From& from, F f) {
    // The list serves both the seeding of the staging chart and the final install. A per-colour
    // array missing here would keep its live values after a restore.
    f(to.palNumber, from.palNumber);
    f(to.palName, from.palName);
    f(to.palRGB, from.palRGB);
    f(to.palrgbalt, from.palrgbalt);
    f(to.PalColorways, from.PalColorways);
    f(to.palRGBBlend, from.palRGBBlend);
    f(to.palInfo, from.palInfo);
    f(to.palStrands, from.palStrands);
    f(to.palSymbol, from.palSymbol);
    f(to.PalDashPat, from.PalDashPat);
}

} // namespace

SnapshotBuild buildSnapshot(Chart& copy, bool showMarkup, bool compress, PlaneEncoder encoder) {
    SnapshotBuild build;
    try {
        undoClass& s = build.snapshot;
        s.XML = UndoXml::write(copy, showMarkup);
        s.pictures = copy.BundledPics;
        const std::array<const CellPlane*, 4> planes{&copy.Stitches1, &copy.Stitches2, &copy.StitchesDir,
                                                     &copy.StitchesMarkup};
        const std::array<QByteArray*, 4> fields{&s.C1, &s.C2, &s.HS, &s.MU};
        // Counts finished planes and is shared by both loops. If the encoder throws on the third
        // plane, done is 2: C1 and C2 stay packed, and the plain loop goes on with HS and MU.
        std::size_t done = 0;
        if (compress) {
            if (!encoder) encoder = &PackBits::encode;
            try {
                for (; done < planes.size(); ++done) {
                    *fields[done] = encoder(planes[done]->data(), CellPlane::kSize);
                    // Set only after the encoder returned, so a form never claims packing for a
                    // plane that failed.
                    s.forms[done] = PlaneForm::PackBits;
                }
            } catch (const std::exception&) {
                build.compressionFailed = true;
            }
        }
        // Planes not compressed (by choice or because compression failed) are kept whole.
        for (; done < planes.size(); ++done) {
            *fields[done] = plainCopy(*planes[done]);
            s.forms[done] = PlaneForm::Plain;
        }
    } catch (const std::exception& e) {
        build.error = QString::fromStdString(e.what());
        // Drops whatever was filled before the failure, so a caller never gets half a snapshot
        // along with the error.
        build.snapshot = undoClass{};
    }
    return build;
}

void restoreSnapshot(const undoClass& snapshot, Chart& chart, bool& showMarkup) {
    Chart staging;
    // Palette indices the snapshot does not name keep their values.
    forEachPaletteArray(staging, chart, [](auto& to, const auto& from) { to = from; });

    // Held locally until the end, so a failed restore leaves the caller's showMarkup untouched.
    bool markup = false;
    try {
        UndoXml::read(snapshot.XML, staging, markup);
    } catch (const UndoRestoreError&) {
        // UndoRestoreError is itself a std::exception; without this handler the next one would
        // wrap it again and reset its decompression flag to false.
        throw;
    } catch (const std::exception& e) {
        throw UndoRestoreError(QString::fromStdString(e.what()), false);
    }
    decodePlane(snapshot.C1, snapshot.forms[0], staging.Stitches1, "colour");
    decodePlane(snapshot.C2, snapshot.forms[1], staging.Stitches2, "second colour");
    decodePlane(snapshot.HS, snapshot.forms[2], staging.StitchesDir, "direction");
    decodePlane(snapshot.MU, snapshot.forms[3], staging.StitchesMarkup, "markup");
    // The flag is worked out from the decoded bytes: one nonzero byte anywhere in the markup plane
    // sets it.
    const std::uint8_t* marks = staging.StitchesMarkup.data();
    staging.bThereIsMarkup =
        std::any_of(marks, marks + CellPlane::kSize, [](std::uint8_t b) { return b != 0; });

    // Everything was read: install it. Nothing below can fail.
    chart.ChartHeight = staging.ChartHeight;
    chart.ChartWidth = staging.ChartWidth;
    chart.mComments = std::move(staging.mComments);
    chart.ChartTitle = std::move(staging.ChartTitle);
    chart.mCopyRite = std::move(staging.mCopyRite);
    chart.ThinGridcolor = staging.ThinGridcolor;
    chart.ThickGridColor = staging.ThickGridColor;
    chart.hpival = staging.hpival;
    chart.bIsKnit = staging.bIsKnit;
    chart.bIsPlastic = staging.bIsPlastic;
    chart.bBacksVisible = staging.bBacksVisible;
    chart.bGridVisible = staging.bGridVisible;
    chart.palTotalcols = staging.palTotalcols;
    chart.pdfNotes = std::move(staging.pdfNotes);
    forEachPaletteArray(chart, staging, [](auto& to, auto& from) { to = std::move(from); });
    // The lines and marks being replaced are freed on a worker: a hundred thousand of them take tens
    // of milliseconds to free.
    (void)QtConcurrent::run([lines = std::exchange(chart.colBackStitches, std::move(staging.colBackStitches)),
                             knots = std::exchange(chart.colKnots, std::move(staging.colKnots))]() mutable {
        // The exchange has already put the new dictionaries in the chart, and the lambda owns the
        // old ones, so the worker touches nothing the chart still uses.
        lines.clear();
        knots.clear();
    });
    chart.mCommentBoxes = std::move(staging.mCommentBoxes);
    chart.layerRows = std::move(staging.layerRows);
    // Copied rather than moved because the snapshot is const and must stay restorable; QList
    // shares its data, so no pixels are duplicated.
    chart.BundledPics = snapshot.pictures;
    // With row 3 selected and three rows restored, 3 >= 3 clears the selection. A smaller index is
    // kept, even if another layer now sits there.
    if (chart.selectedLayerRow >= int(chart.layerRows.size())) chart.selectedLayerRow = -1;
    chart.Stitches1 = std::move(staging.Stitches1);
    chart.Stitches2 = std::move(staging.Stitches2);
    chart.StitchesDir = std::move(staging.StitchesDir);
    chart.StitchesMarkup = std::move(staging.StitchesMarkup);
    chart.bThereIsMarkup = staging.bThereIsMarkup;
    showMarkup = markup;
}

// Compares the planes and containers directly first, and writes the two XML heads only when all of
// those match, since that is the costlier test.
bool sameUndoContent(const Chart& a, const Chart& b) {
    if (!(a.Stitches1 == b.Stitches1 && a.Stitches2 == b.Stitches2 && a.StitchesDir == b.StitchesDir &&
          a.StitchesMarkup == b.StitchesMarkup && a.bThereIsMarkup == b.bThereIsMarkup))
        return false;
    if (!(a.colBackStitches == b.colBackStitches && a.colKnots == b.colKnots &&
          a.mCommentBoxes == b.mCommentBoxes && a.layerRows == b.layerRows && a.BundledPics == b.BundledPics))
        return false;
    try {
        // Properties and palette are compared as the text a snapshot would store. writeHead leaves
        // the markup display flag off, so switching that display does not count as an edit.
        return UndoXml::writeHead(a) == UndoXml::writeHead(b);
    } catch (const std::exception&) {
        return false; // a palette the document cannot hold: counted as changed, so nothing is lost
    }
}
