#pragma once
// The printed colour key: one page of the ruled table of threads, with the bead, button, sequin and
// backstitch rows behind them. Headless over a QPainter, so print and PDF output draw it too.
#include "chart/Usage.h"

#include <QImage>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>
#include <utility>

class Chart;
class QPainter;
class SymbolSheet;

// What the key reads of the application's settings and of the print job.
struct KeyPageSettings {
    int cellStyle = 0;  // 0 colour blocks, 1 black symbols, 2 colour symbols, 3 symbols on colour, 4 stitched
    int lastColumn = 0; // 0 stitch count, 1 thread length, 2 skeins
    double keyScale = 1;
    double keyMargin = 0;
    bool titleSpace = false;
    int pageIndex = 0;
    int keyFontSize = 18;

    QString fontname = QStringLiteral("Arial");
    bool bprintRealCols = false;
    bool printtitle = true;
    bool bShowPageNo = true;
    bool bMetric = false;
    bool ImperialAsYards = true;
    bool optMultiply = false;
    bool ExtraKeyItems = true;
    bool copyright = false; // the PDF settings' copyright flag
    bool bBSGrey = false;
    int nDiamondStyle = 0;
    bool symbolsInTheMiddle = false; // the chart's symbols-in-the-middle look
    QImage woodpic;
    QLocale locale; // decides the skein texts' decimal comma
};

// Cell pictures of the key's symbol column; a missing one is left out.
struct KeyPictures {
    const std::array<QImage, 258>* ColSyms = nullptr;
    const std::array<QImage, 258>* ColSymsRev = nullptr;
    const SymbolSheet* symbols = nullptr;
};

// Last-column texts of a thread row; empty when the row shows nothing there.
QString keyCountText(qint64 stitches, double backstitches, bool extraKeyItems);
QString keyLengthText(double inches, qint64 strands, const KeyPageSettings& s);
QString keySkeinText(double inches, qint64 strands, const QLocale& locale);

// Dash and gap of a backstitch row's line sample in pen widths; none for a solid line.
std::optional<std::pair<double, double>> keyDashLengths(const QString& pattern);

// The key's rows: one per palette entry, used or not, then the usage's ExtraKeyItems when they
// are shown.
int keyRowCount(const Chart& chart, const ChartUsage& usage, bool extraKeyItems);

// Clears the page and draws key rows firstRow .. firstRow + rowCount - 1 (1..n are the palette
// entries, an unused one counted 0, later rows the usage's ExtraKeyItems). Sets the usage's thread
// lengths first.
void renderkey(QPainter& g, const QSize& page, const Chart& chart, ChartUsage& usage,
               const KeyPictures& pictures, int firstRow, int rowCount, const KeyPageSettings& s);
