/*
 * Builds the private chart an export draws from and then empties the stitches and marks the user
 * left out. The copy is flattened, limited in palette and optionally cropped first; the exclusions
 * are applied in place to the chart they are given, so they belong on that copy.
 */
#include "pdf/PdfChartPreparation.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "chart/LayerEdits.h"
#include "chart/StructureEdits.h"
#include "pdf/PDFSettings.h"

#include <QStringList>

#include <algorithm>

Chart preparePdfChart(const Chart& chart, bool usedAreaOnly) {
    Chart copy(chart);
    Layers_MergeAllForPrint(copy);
    if (copy.palTotalcols > 254) {
        Routines::WriteLog(QStringLiteral("The PDF shows the first 254 of %1 palette entries.").arg(copy.palTotalcols));
        copy.palTotalcols = 254;
    }
    if (usedAreaOnly) {
        // The design has to sit at the top left before it is measured, because only the far bounds
        // set the new size: a last used column of 49 gives a width of 50. An empty chart keeps its
        // size.
        MoveTopLeft(copy);
        const UsedArea used = Find_Used_Area(copy, false);
        if (!used.isEmpty()) {
            copy.ChartWidth = std::min(used.x2 + 1, Chart::kMaxChartSide);
            copy.ChartHeight = std::min(used.y2 + 1, Chart::kMaxChartSide);
        }
    }
    return copy;
}

void applyPdfExclusions(Chart& chart, const PDFSettings& s) {
    if (s.bExcludeFull || s.bExcludeHalf) {
        for (int i = 0; i < CellPlane::kSize; ++i) {
            const bool split = chart.StitchesDir[i] > 0;
            // A whole cell needs just its first colour cleared, a split one both colours and its
            // direction.
            if (!split && s.bExcludeFull) chart.Stitches1[i] = 0;
            if (split && s.bExcludeHalf) {
                chart.Stitches1[i] = 0;
                chart.Stitches2[i] = 0;
                chart.StitchesDir[i] = 0;
            }
        }
    }
    if ((s.bExcludeBS || s.bExcludeBSBugles) && !chart.colBackStitches.isEmpty()) {
        // Keys are collected first, since removing entries inside the loop would change the
        // container being walked.
        QStringList gone;
        for (const auto& [key, line] : chart.colBackStitches)
            if ((line.DaisyType < 2 && s.bExcludeBS) || (line.DaisyType == 2 && s.bExcludeBSBugles)) gone << key;
        for (const QString& key : gone)
            chart.colBackStitches.remove(key);
    }
    if ((s.bExcludeKnots || s.bExcludeSpecials || s.bExcludeBeads) && !chart.colKnots.isEmpty()) {
        QStringList gone;
        for (const auto& [key, knot] : chart.colKnots) {
            const qint64 kind = knot.bIsBead;
            // Kind 1 matches none of these tests and stays.
            if ((kind == 0 && s.bExcludeKnots) || (kind >= 2 && kind <= 41 && s.bExcludeSpecials) ||
                (kind >= 42 && s.bExcludeBeads))
                gone << key;
        }
        for (const QString& key : gone)
            chart.colKnots.remove(key);
    }
    if (s.bExcludeComments) chart.mCommentBoxes.clear();
}
