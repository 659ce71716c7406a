// The colourways page of a PDF: a chart picture that fails to draw is told to the user once for
// the table, through the export's message callback.
#include "pdf/PdfKeyPages.h"

#include "base/Strings.h"
#include "chart/BackStitch.h"
#include "chart/Chart.h"
#include "chart/ColourwayTables.h"
#include "chart/PaletteEntryEdits.h"
#include "chart/Usage.h"
#include "pdf/PDFSettings.h"
#include "pdf/PdfExport.h"
#include "pdf/PdfPageSetup.h"
#include "platform/Dynapdf.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Draws one colourways page for a 10 by 10 chart that holds a stored colourway and a back stitch
// with a negative colour number, then looks at what came back through showMessage. The callback
// appends to a local list, so the checks see each text in the order it was sent.
TEST(PdfColourwayPictureFailure, IsToldOnceForTheTable) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Dynapdf pdf;
    ASSERT_TRUE(pdf.CreateNewPDF(dir.filePath(QStringLiteral("ways.pdf"))));
    Chart chart;
    chart.ChartWidth = 10;
    chart.ChartHeight = 10;
    chart.palTotalcols = 2;
    chart.palRGB[0] = Qt::white;
    // Colour 1 becomes (40, 0, 0) with number "301" and symbol 231, colour 2 (80, 0, 0) with "302"
    // and 232. Index 0 is set apart above.
    for (int i = 1; i <= 2; ++i) {
        chart.palRGB[size_t(i)] = QColor(40 * i, 0, 0);
        chart.palNumber[size_t(i)] = QString::number(300 + i);
        chart.palSymbol[size_t(i)] = 230 + i;
    }
    chart.Add_Stitch(2, 2, Chart::kFull, 1);
    chart.PalColorways[2] =
        QStringLiteral("%1%1%1%2Way 3").arg(kColourwaySeparator).arg(colourwayColourText(Qt::blue));
    // A damaged line: its colour number lies below the palette.
    BackStitch line;
    line.x2 = line.y2 = 3;
    line.cul = -3;
    line.CreateStringVersion();
    chart.colBackStitches.insert(BackstitchLineKey(line), line);

    PDFSettings settings;
    PdfExportPrefs prefs;
    prefs.fontname = QStringLiteral("DejaVu Sans");
    QStringList messages;
    prefs.showMessage = [&](const QString& m) { messages << m; };
    ChartUsage use;
    // The context holds plain addresses of the locals above, so they must outlive the draw call.
    PdfKeyContext run;
    run.pdf = &pdf;
    run.chart = &chart;
    run.settings = &settings;
    run.prefs = &prefs;
    run.usage = &use;
    run.usingTTF = true;
    pdf.Append();
    saveasPDF_PageSize(pdf, pdfPageFormatCode(settings.PageSize), settings, prefs.progName);
    saveasPDF_DrawColorways(run, 10, 1);
    EXPECT_EQ(messages.count(Strings::get("msgPageDrawError")), 1) << messages.join(u'|').toStdString();
    // Together with the count above, this rules out any other message.
    EXPECT_EQ(messages.size(), 1);
}
