// The print window as a user meets it: a shipped sample opened, File > Print..., the window at its
// defaults unless a test says otherwise, and what comes out read back (PDF pages and pictures with
// poppler's tools, the preview's page pictures by their pixels).
#include "ChartWindows.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/Knot.h"
#include "controls/zPopupMenu.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "platform/PopupMenu.h"
#include "print/PageLayout.h"
#include "print/ui/PrintCopy.h"
#include "print/ui/frmPrintSettings.h"
#include "windows/PaintedCanvas.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSize>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

#include <functional>

namespace {

QString samplePath(const char* name) {
    return QDir(testDataPath(QStringLiteral("../../resources/support/sample charts")))
        .filePath(QString::fromLatin1(name) + QStringLiteral(".chart"));
}

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(120000)) << qPrintable(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Pixels an inch across and down of every picture of a PDF, as pdfimages reports them.
QList<QPair<int, int>> pictureResolutions(const QString& pdf) {
    QList<QPair<int, int>> out;
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
    for (const QString& line : lines.mid(2)) {
        const QStringList f = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (f.size() >= 14) out.append({f[12].toInt(), f[13].toInt()});
    }
    return out;
}

QSizeF pageSize(const QString& pdf, int page) {
    static const QRegularExpression size(QStringLiteral(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+))"));
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QString::number(page),
                                                          QStringLiteral("-l"), QString::number(page), pdf});
    const auto m = size.match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

int pdfPages(const QString& pdf) {
    QPdfDocument doc;
    return doc.load(pdf) == QPdfDocument::Error::None ? doc.pageCount() : 0;
}

bool ink(QRgb c) {
    return qRed(c) < 200 || qGreen(c) < 200 || qBlue(c) < 200;
}

// The column rules of a key page: pixel columns dark over the whole table, found from the left
// edge of the header row down.
struct KeyRules {
    QList<int> xs;
    int top = 0, bottom = 0;
};

KeyRules keyRules(const QImage& page) {
    KeyRules r;
    // A column rule runs the table's whole height; a swatch stops short of the header row.
    const int h = page.height() / 2;
    std::vector<int> run(size_t(page.width()), 0), longest(size_t(page.width()), 0);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (size_t x = 0; x < run.size(); ++x) {
            run[x] = ink(line[x]) ? run[x] + 1 : 0;
            longest[x] = std::max(longest[x], run[x]);
        }
    }
    const int tallest = *std::max_element(longest.begin(), longest.end());
    for (int x = 0; x < page.width(); ++x)
        if (longest[size_t(x)] >= tallest - 2 && (r.xs.isEmpty() || x > r.xs.last() + 1)) r.xs.append(x);
    if (r.xs.isEmpty()) return r;
    const int x = r.xs.first();
    for (r.top = 0; r.top < h && !ink(page.pixel(x, r.top)); ++r.top) {}
    for (r.bottom = r.top; r.bottom < page.height() && ink(page.pixel(x, r.bottom)); ++r.bottom) {}
    return r;
}

class PrintWindowSamples : public ChartWindowTest {
protected:
    void SetUp() override {
        ChartWindowTest::SetUp();
        if (!app->pdfSetts) app->pdfSetts = std::make_unique<PDFSettings>();
        app->folder_temp = QDir(documents()).filePath(QStringLiteral("print temp"));
        QDir().mkpath(app->folder_temp);
        // The paper chosen in Page Setup.
        sharedPrinter(*app).setPageSize(QPageSize(QPageSize::A4));
    }
    void TearDown() override {
        platform::setPopupChooser({});
        ChartWindowTest::TearDown();
    }
    void load(const char* name) { ASSERT_TRUE(win->LoadChart(samplePath(name), true)) << name; }
    // File > Print..., with act run on the print window once its options are loaded.
    void print(const std::function<void(frmPrintSettings&)>& act) {
        dialogs.act([act](QDialog& d) {
            auto* f = qobject_cast<frmPrintSettings*>(&d);
            if (!f) return int(QDialog::Rejected);
            f->Event_Activate();
            if (act) act(*f);
            if (!f->bClosed) f->reject();
            return f->result();
        });
        app->commandRegistry().run(QStringLiteral("FilePrint"), -1, win, app.get());
    }
    // The window's export menu, "Export  (PDF)".
    QString exportPdf(frmPrintSettings& f, const QString& name) {
        const QString target = QDir(documents()).filePath(name);
        platform::setPopupChooser([](QMenu& menu, const QPoint&) { return menu.actions().value(1); });
        dialogs.answer(target);
        f.btnExport_action();
        return target;
    }
    // Print, to the print dialog's PDF-file printer; first and last 0 print every page.
    QString printToFile(frmPrintSettings& f, const QString& name, int first = 0, int last = 0) {
        const QString target = QDir(documents()).filePath(name);
        dialogs.act([=](QDialog& d) {
            auto& pd = dynamic_cast<QPrintDialog&>(d);
            pd.printer()->setOutputFormat(QPrinter::PdfFormat);
            pd.printer()->setOutputFileName(target);
            pd.printer()->setPrintRange(first > 0 ? QPrinter::PageRange : QPrinter::AllPages);
            if (first > 0) pd.printer()->setFromTo(first, last);
            return int(QDialog::Accepted);
        });
        f.btnPrint_action();
        return target;
    }
    // The preview's picture of page n (1-based), drawn at full size.
    static QImage previewPage(frmPrintSettings& f, int n) {
        // As the page list's pop-up menu goes to a page.
        platform::setPopupChooser([n](QMenu& menu, const QPoint&) { return menu.actions().value(n - 1); });
        f.pagenum_MouseDown();
        return f.printing->job->pages.value(n - 1);
    }
};

} // namespace

// Both PDF roads of the window give the same printout, on pages the paper's size, with the page
// pictures at one scale across and down.
TEST_F(PrintWindowSamples, ExportAndPrintToPdfAreOnePrintoutAtThePapersSize) {
    load("Cockerel");
    QString exported, printed;
    int pages = 0;
    print([&](frmPrintSettings& f) {
        pages = f.nPages;
        exported = exportPdf(f, QStringLiteral("exported.pdf"));
        printed = printToFile(f, QStringLiteral("printed.pdf"));
    });
    ASSERT_GT(pages, 2);
    // The chart and key pages, then the page map.
    EXPECT_EQ(pdfPages(exported), pages + 1);
    EXPECT_EQ(pdfPages(printed), pages + 1);
    for (const QString& pdf : {exported, printed}) {
        SCOPED_TRACE(qPrintable(pdf));
        for (const int page : {1, pdfPages(pdf)}) {
            const QSizeF size = pageSize(pdf, page);
            EXPECT_NEAR(size.width(), 595, 1) << page;
            EXPECT_NEAR(size.height(), 842, 1) << page;
        }
        const QList<QPair<int, int>> ppi = pictureResolutions(pdf);
        ASSERT_FALSE(ppi.isEmpty());
        for (const auto& [across, down] : ppi) EXPECT_NEAR(across, down, 1);
    }
}

// Every heading and value of the printed key stays inside its column: nothing drawn crosses a
// column rule or runs past the table, on each shipped sample with the window's defaults. The
// probe looks just right of each rule, where a text of the column's own starts well clear.
TEST_F(PrintWindowSamples, KeyTextsStandWholeInTheirColumns) {
    struct Case {
        const char* sample;
        const char* font; // the program's text font (Preferences)
        int keySize;      // the window's key size slider, 18 as it opens
    };
    const Case cases[] = {
        {"Cockerel", "DejaVu Sans", 18},       {"Cockerel", "URW Bookman", 24},
        {"Cockerel", "Liberation Sans", 16},   {"Knitted Heart", "DejaVu Sans", 18},
        {"Diamond Coaster", "DejaVu Sans", 24}, {"House Sampler", "DejaVu Serif", 18},
    };
    for (const Case& c : cases) {
        const char* name = c.sample;
        SCOPED_TRACE(std::string(name) + ", " + c.font + " " + std::to_string(c.keySize));
        load(name);
        app->fontname = QString::fromLatin1(c.font);
        app->applySettings();
        QImage key;
        print([&](frmPrintSettings& f) {
            f.keysize->setValue(c.keySize);
            key = previewPage(f, f.lastpagebeforekey + 1);
        });
        ASSERT_GT(key.width(), 300);
        const KeyRules rules = keyRules(key);
        // Swatch, number, description, strands and last column.
        ASSERT_EQ(rules.xs.size(), 6) << rules.xs.size();
        // The row rules cross the column rules; their rows are left out.
        std::vector<bool> ruled(size_t(key.height()) + 1, false);
        for (int y = rules.top; y < rules.bottom; ++y) {
            int dark = 0;
            for (int x = rules.xs.first(); x <= rules.xs.last(); x += 4) dark += ink(key.pixel(x, y));
            ruled[size_t(y)] = dark > (rules.xs.last() - rules.xs.first()) / 4 * 9 / 10;
        }
        const auto rowRule = [&](int y) { return y >= 0 && y < key.height() && ruled[size_t(y)]; };
        for (qsizetype k = 1; k < rules.xs.size(); ++k) {
            int crossing = 0;
            for (int y = rules.top; y < rules.bottom; ++y) {
                if (rowRule(y) || rowRule(y - 1) || rowRule(y + 1)) continue;
                for (const int dx : {2, 3}) crossing += ink(key.pixel(rules.xs[k] + dx, y));
            }
            EXPECT_EQ(crossing, 0) << "rule " << k;
        }
        // The number column holds the thread numbers; a knitting chart's is empty, its numbers
        // stand in the description column.
        int numbers = 0;
        for (int y = rules.top; y < rules.bottom; ++y)
            for (int x = rules.xs[1] + 6; x < rules.xs[2] - 2; ++x)
                if (!rowRule(y) && ink(key.pixel(x, y))) ++numbers;
        EXPECT_EQ(numbers > 0, !win->bIsKnit);
    }
}

// A page the renderer cannot draw is told to the user, once for the count.
TEST_F(PrintWindowSamples, APageThatFailsToDrawIsShown) {
    load("Cockerel");
    // A damaged chart: a symbol number past the symbol pictures, drawn in the "Symbols" style.
    win->palSymbol[1] = 100000;
    print([](frmPrintSettings& f) {
        f.PrintyOutPutType->setListIndex(1);
        f.PrintyOutPutType_Change();
    });
    int told = 0;
    for (const QString& m : dialogs.messages()) told += m.contains(Strings::get("msgPageDrawError"));
    EXPECT_GE(told, 1);
    EXPECT_LE(told, 3); // the count after the window opens and after the style change, at most
}

// After a print the window shows the main colours in colour blocks, whatever it showed before.
TEST_F(PrintWindowSamples, PrintLeavesTheWindowInTheMainColoursAndColourBlocks) {
    load("Cockerel");
    win->doKiller2(QStringLiteral("BlackSymbols"));
    win->CurrentColorway = 2;
    ASSERT_EQ(win->iViewMode, 1);
    print({});
    EXPECT_EQ(win->CurrentColorway, 0);
    EXPECT_EQ(win->iViewMode, 0);
}

// Closing with "Row/Column" ticked makes the window's rulers count cells; unticked, measure.
TEST_F(PrintWindowSamples, RowColumnNumbersSetTheRulersCountingMode) {
    load("Cockerel");
    QAction* counting = win->menuItem(QStringLiteral("RulerCount"));
    ASSERT_NE(counting, nullptr);
    for (const bool numbers : {true, false, true}) {
        print([numbers](frmPrintSettings& f) { f.chknumbers->setChecked(numbers); });
        EXPECT_EQ(counting->isChecked(), numbers);
        EXPECT_EQ(app->bRulerCount, numbers);
    }
}

// Pages 1 to 3 of a longer printout end with the page map too, showing every chart page; the job
// carries the chart's title.
TEST_F(PrintWindowSamples, PrintOfSomePagesEndsWithThePageMapAndTheJobHasTheTitle) {
    load("Cockerel");
    const QString title = win->ChartTitle.trimmed();
    QString printed;
    int pages = 0;
    print([&](frmPrintSettings& f) {
        pages = f.nPages;
        printed = printToFile(f, QStringLiteral("some.pdf"), 1, 3);
    });
    ASSERT_GT(pages, 3);
    EXPECT_EQ(pdfPages(printed), 4);
    const QString info = run(QStringLiteral("pdfinfo"), {printed});
    const QString expected = title.isEmpty() ? QStringLiteral("Cockerel") : title;
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+") + QRegularExpression::escape(expected))))
        << qPrintable(info);
}

// "Bottom to Top" shows how the chart is numbered: a knitting chart always from the bottom.
TEST_F(PrintWindowSamples, BottomToTopIsTickedForTheKnittingSample) {
    struct Case {
        const char* sample;
        bool ticked, enabled;
    };
    for (const Case& c : {Case{"Knitted Heart", true, false}, Case{"Cockerel", false, true}}) {
        load(c.sample);
        bool ticked = !c.ticked, enabled = !c.enabled;
        print([&](frmPrintSettings& f) {
            ticked = f.FromBott->isChecked();
            enabled = f.FromBott->isEnabled();
        });
        EXPECT_EQ(ticked, c.ticked) << c.sample;
        EXPECT_EQ(enabled, c.enabled) << c.sample;
    }
}

// Each shipped sample printed at the window's defaults (colour blocks, "Alternate Colors" ticked)
// shows every whole cell of its first page in its thread's colour: the middle of each cell is
// looked at in the preview's picture of page 1.
TEST_F(PrintWindowSamples, EveryCellOfTheFirstPageIsInItsThreadsColour) {
    for (const char* name : {"Cockerel", "Knitted Heart", "Diamond Coaster", "House Sampler"}) {
        SCOPED_TRACE(name);
        load(name);
        QImage page;
        ChartPageLayout lay;
        int x0 = 0, y0 = 0, cellH = 0;
        print([&](frmPrintSettings& f) {
            page = previewPage(f, 1);
            const PrintCopy& copy = *f.printing;
            lay = copy.job->layout;
            x0 = copy.job->ptopleftx;
            y0 = copy.job->ptoplefty;
            cellH = copy.view.SquareSize > 0
                        ? int(double(qint64(lay.cell) * copy.view.squaresizey) / copy.view.SquareSize)
                        : lay.cell;
        });
        ASSERT_FALSE(page.isNull());
        ASSERT_GT(lay.cell, 4);
        const Chart& chart = *win;
        const int columns = std::min(int(app->m_PrintSize), chart.ChartWidth - x0);
        const int rows = std::min(lay.rows, chart.ChartHeight - y0);
        int cells = 0, wrong = 0;
        QString first;
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i) {
                const int x = x0 + i, y = y0 + j;
                const int k = CellIndex(x, y);
                const int c = chart.Stitches1[k];
                if (chart.StitchesDir[k] != 0 || c <= 0 || (chart.bIsPlastic && c == 1)) continue;
                // Backstitches and knots may lie over a cell's middle: those cells are left out.
                const QPoint mid(lay.offX + i * lay.cell + lay.cell / 2, lay.offY + j * cellH + 1 + cellH / 2);
                const QColor want = chart.palRGB[size_t(c)];
                const QColor got = page.pixelColor(mid);
                ++cells;
                const int d = std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                              std::abs(got.blue() - want.blue());
                if (d > 24) {
                    ++wrong;
                    if (first.isEmpty())
                        first = QStringLiteral("cell %1,%2 entry %3: %4 for %5")
                                    .arg(x).arg(y).arg(c).arg(got.name(), want.name());
                }
            }
        EXPECT_GT(cells, 20);
        EXPECT_EQ(wrong, 0) << qPrintable(first);
    }
}

namespace {

// The tops of a key page's row rules, the rules across the whole table, from the header's top.
QList<int> keyRowRules(const QImage& key) {
    const KeyRules rules = keyRules(key);
    QList<int> ys;
    if (rules.xs.size() < 2) return ys;
    const int left = rules.xs.first(), right = rules.xs.last();
    bool inRule = false;
    for (int y = rules.top; y < rules.bottom; ++y) {
        int dark = 0;
        for (int x = left; x <= right; ++x) dark += ink(key.pixel(x, y));
        const bool rule = dark > (right - left) * 9 / 10;
        if (rule && !inRule) ys.append(y);
        inRule = rule;
    }
    return ys;
}

// The rows of a key page's table: its row rules less the two of the header band.
int keyTableRows(const QImage& key) {
    return int(keyRowRules(key).size()) - 2;
}

void addMark(Chart& chart, qint64 kind, double x, double y, int entry) {
    Knot k;
    k.bIsBead = kind;
    k.x1 = x;
    k.y1 = y;
    k.Cul = entry;
    chart.colKnots.insert(KnotDictKey(k), k);
}

} // namespace

// The printed key lists a row for each kind and thread of bead, button and sequin (the "Extra key
// rows" preference is on in fresh preferences), and none when the preference is off.
TEST_F(PrintWindowSamples, TheKeyListsBeadsButtonsAndSequins) {
    load("Cockerel");
    ASSERT_TRUE(app->ExtraKeyItems);
    const auto keyRows = [&] {
        int rows = -1;
        print([&](frmPrintSettings& f) {
            ASSERT_EQ(f.nPages, f.lastpagebeforekey + 1) << "one key page";
            rows = keyTableRows(previewPage(f, f.lastpagebeforekey + 1));
        });
        return rows;
    };
    const int plain = keyRows();
    ASSERT_GT(plain, 2);
    addMark(*win, 54, 10, 10, 3); // a 3 mm bead
    addMark(*win, 54, 12, 10, 3); // another of the same row
    addMark(*win, 42, 14, 10, 4); // a 6 mm button
    addMark(*win, 41, 16, 10, 3); // a sequin
    win->bchangedsincesave(true);
    QImage key;
    int threads = 0;
    print([&](frmPrintSettings& f) {
        key = previewPage(f, f.lastpagebeforekey + 1);
        threads = f.printing->chart.palTotalcols;
    });
    EXPECT_EQ(keyTableRows(key), plain + 3);
    // After the threads: the sequin, the button and the bead row, each an oval in its thread's
    // colour, outlined in black, where a thread row has its swatch.
    const KeyRules rules = keyRules(key);
    const QList<int> ys = keyRowRules(key);
    ASSERT_GE(ys.size(), threads + 5);
    const int entries[] = {3, 4, 3};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const QColor want = win->palRGB[size_t(entries[k])];
        ASSERT_GT(want.value(), 60) << "a colour that is not the outline's";
        int inColour = 0, black = 0, area = 0;
        for (int y = ys[threads + 1 + k] + 2; y < ys[threads + 2 + k] - 1; ++y)
            for (int x = rules.xs[0] + 2; x < rules.xs[1] - 1; ++x) {
                const QColor got = key.pixelColor(x, y);
                ++area;
                inColour += std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                                std::abs(got.blue() - want.blue()) <= 12;
                black += got.red() < 40 && got.green() < 40 && got.blue() < 40;
            }
        EXPECT_GT(inColour, 10);
        EXPECT_GT(black, 4);
        EXPECT_LT(inColour, area / 2); // an oval, not a swatch across the column
    }
    app->ExtraKeyItems = false;
    EXPECT_LE(keyRows(), plain);
}

// Cells of the colour past the palette's last entry print as a "Black" entry of the key when the
// palette has no dark thread, with the symbol a new black thread gets, not symbol 0.
TEST_F(PrintWindowSamples, AnOverflowColourPrintsAsABlackEntryWithItsOwnSymbol) {
    load("Diamond Coaster");
    const int n = win->palTotalcols + 1;
    for (int x = 5; x < 8; ++x) win->SetFull(x, 5, n);
    const int symbol = win->GetSymbolForThread(QStringLiteral("DMC310"));
    ASSERT_NE(symbol, 0);
    QString name;
    qint64 printedSymbol = -1;
    int entries = 0;
    print([&](frmPrintSettings& f) {
        const Chart& copy = f.printing->chart;
        entries = copy.palTotalcols;
        name = copy.palName[size_t(n)];
        printedSymbol = copy.palSymbol[size_t(n)];
    });
    EXPECT_EQ(entries, n);
    EXPECT_EQ(name, QStringLiteral("Black"));
    EXPECT_EQ(printedSymbol, symbol);
    // The window's own chart is left as it was.
    EXPECT_EQ(win->palTotalcols, n - 1);
}

// The key of a plastic-canvas chart printed in colour blocks shows each thread's canvas picture in
// its symbol cell, as a cloth chart's key shows its swatches.
TEST_F(PrintWindowSamples, APlasticCanvasKeyShowsEachThreadsCanvasPicture) {
    load("Diamond Coaster");
    QImage key;
    print([&](frmPrintSettings& f) { key = previewPage(f, f.lastpagebeforekey + 1); });
    ASSERT_FALSE(key.isNull());
    const Chart& chart = *win;
    const KeyRules rules = keyRules(key);
    const QList<int> ys = keyRowRules(key);
    ASSERT_EQ(ys.size(), chart.palTotalcols + 2);
    // Row k under the header is palette entry k; entry 1, the canvas, has a picture of its own.
    for (int e = 2; e <= chart.palTotalcols; ++e) {
        SCOPED_TRACE(e);
        const QColor want = chart.palRGB[size_t(e)];
        int inColour = 0, inked = 0;
        for (int y = ys[e] + 2; y < ys[e + 1] - 1; ++y)
            for (int x = rules.xs[0] + 2; x < rules.xs[1] - 1; ++x) {
                const QColor got = key.pixelColor(x, y);
                inColour += std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                                std::abs(got.blue() - want.blue()) <= 12;
                inked += got.rgb() != qRgb(255, 255, 255);
            }
        EXPECT_GT(inked, 20);
        EXPECT_GT(inColour, 20);
    }
}

// After a print the View menu's style items tick colour blocks, the style the window is left in.
TEST_F(PrintWindowSamples, AfterAPrintTheViewMenuTicksColourBlocks) {
    load("Cockerel");
    QAction* blocks = win->menuItem(QStringLiteral("mnuViewStyle"), 0);
    QAction* symbols = win->menuItem(QStringLiteral("mnuViewStyle"), 1);
    ASSERT_NE(blocks, nullptr);
    ASSERT_NE(symbols, nullptr);
    symbols->trigger();
    ASSERT_EQ(win->iViewMode, 1);
    ASSERT_TRUE(symbols->isChecked());
    print({});
    EXPECT_EQ(win->iViewMode, 0);
    EXPECT_TRUE(blocks->isChecked());
    EXPECT_FALSE(symbols->isChecked());
}

// The window's "Export  (PDF)" names the document as the print job is named, by the chart's
// title (never the chart file's path), and gives the chart's copyright line as its author.
TEST_F(PrintWindowSamples, TheExportedPdfHasTheTitleAndTheCopyrightAsAuthor) {
    load("Knitted Heart");
    const QString title =
        win->ChartTitle.trimmed().isEmpty() ? QStringLiteral("Knitted Heart") : win->ChartTitle.trimmed();
    const QString author = win->mCopyRite.trimmed();
    ASSERT_FALSE(author.isEmpty());
    QString exported;
    print([&](frmPrintSettings& f) { exported = exportPdf(f, QStringLiteral("titled.pdf")); });
    const QString info = run(QStringLiteral("pdfinfo"), {exported});
    const auto field = [&](const char* name) {
        const QRegularExpression line(QStringLiteral("^") + QLatin1String(name) + QStringLiteral(":\\s*(.*)$"),
                                      QRegularExpression::MultilineOption);
        return line.match(info).captured(1).trimmed();
    };
    EXPECT_EQ(field("Title"), title) << qPrintable(info);
    EXPECT_EQ(field("Author"), author) << qPrintable(info);
}

// A thread the chart uses only for buttons is listed as a thread of the key, beside its button row.
TEST_F(PrintWindowSamples, AThreadUsedOnlyByButtonsHasItsKeyRow) {
    load("Cockerel");
    const auto keyRows = [&] {
        int rows = -1;
        print([&](frmPrintSettings& f) { rows = keyTableRows(previewPage(f, f.lastpagebeforekey + 1)); });
        return rows;
    };
    const int plain = keyRows();
    ASSERT_GT(plain, 2);
    const int n = win->palTotalcols + 1;
    win->palTotalcols = n;
    win->palNumber[size_t(n)] = QStringLiteral("3799");
    win->palName[size_t(n)] = QStringLiteral("Pewter Grey");
    win->palRGB[size_t(n)] = win->palrgbalt[size_t(n)] = QColor(66, 66, 70);
    win->palStrands[size_t(n)] = 2;
    win->palSymbol[size_t(n)] = 200;
    addMark(*win, 44, 12, 12, n); // an 8 mm button
    EXPECT_EQ(keyRows(), plain + 2);
}

// What the window writes into the chart is saved with it, so a change of it is a change of the
// chart: closing the chart then asks to save. Opening and closing the window untouched is none.
TEST_F(PrintWindowSamples, ChartFieldsChangedInTheWindowMarkTheChartChanged) {
    struct Case {
        const char* what;
        std::function<void(frmPrintSettings&)> act;
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [](frmPrintSettings&) {}, false},
        {"x offset up", [](frmPrintSettings& f) { emit f.UDXOffset->Up(); }, true},
        {"y offset down", [](frmPrintSettings& f) { emit f.UDYOffset->Down(); }, true},
        {"title typed", [](frmPrintSettings& f) { f.txtTitle->setText(QStringLiteral("Proud Cockerel")); }, true},
        {"copyright typed", [](frmPrintSettings& f) { f.txtCopyrite->setText(QStringLiteral("(c) A. Stitcher")); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load("Cockerel");
        win->bchangedsincesave(false);
        print(c.act);
        EXPECT_EQ(win->bchangedsincesave(), c.changed);
    }
}

// Import/Export > Bulk Export to PDF at the window's defaults: the window counts as it opens, so
// its label gives the printed square's size for the symbols across a page (no page count: each
// chart of the run has its own), never a "calculating" that does not end.
TEST_F(PrintWindowSamples, BulkWindowShowsTheSquareSizeAsItOpens) {
    load("Knitted Heart");
    QString label;
    QColor thin;
    bool bottomUpFree = false;
    dialogs.act([&](QDialog& d) {
        auto* f = qobject_cast<frmPrintSettings*>(&d);
        if (!f) return int(QDialog::Rejected);
        f->Event_Activate();
        label = f->lblPageCount->text();
        thin = f->cnvThin->grab().toImage().pixelColor(f->cnvThin->width() / 2, f->cnvThin->height() / 2);
        bottomUpFree = f->FromBott->isEnabled() && !f->FromBott->isChecked();
        f->reject();
        return f->result();
    });
    app->commandRegistry().run(QStringLiteral("mnuBulkPDF"), -1, win, app.get());
    EXPECT_TRUE(label.startsWith(Strings::get("lWidthPage") + QStringLiteral(" @ "))) << qPrintable(label);
    EXPECT_TRUE(label.contains(Strings::get("lEach"))) << qPrintable(label);
    EXPECT_FALSE(label.contains(QStringLiteral("pgs"))) << qPrintable(label);
    // The swatch and the box are the run's, not the opening chart's (a knitting chart here).
    EXPECT_EQ(thin, QColor(192, 192, 192));
    EXPECT_TRUE(bottomUpFree);
}

// Escape or Ctrl+. pressed while the pages are counted stops the row of pages in hand; the rows
// below it are still made, and the key press does not reach the window (Escape would close it).
// Any other key pressed meanwhile is dropped and stops nothing.
TEST_F(PrintWindowSamples, CancelKeysDuringACountLeaveOutTheRestOfThatRowOfPages) {
    load("House Sampler");
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool cancels;
    };
    const Case cases[] = {{Qt::Key_Escape, Qt::NoModifier, true},
                          {Qt::Key_Period, Qt::ControlModifier, true},
                          {Qt::Key_A, Qt::NoModifier, false}};
    print([&](frmPrintSettings& f) {
        int closed = 0;
        QObject::connect(&f, &QDialog::rejected, [&closed] { ++closed; });
        f.updatelabels(false);
        const int all = f.lastpagebeforekey;
        const int across = f.printing->job->pagesAcross;
        ASSERT_GT(across, 2);
        ASSERT_GT(all, across) << "the sample prints on more than one row of pages";
        for (const Case& c : cases) {
            QCoreApplication::postEvent(&f, new QKeyEvent(QEvent::KeyPress, c.key, c.modifiers));
            f.updatelabels(false);
            EXPECT_EQ(f.lastpagebeforekey, c.cancels ? all - (across - 1) : all) << c.key;
            EXPECT_EQ(closed, 0) << c.key;
            // Nothing is left over to stop the next count.
            f.updatelabels(false);
            EXPECT_EQ(f.lastpagebeforekey, all) << c.key;
        }
    });
}

// The print dialog is answered before the cancel keys are watched: its keys reach it.
TEST_F(PrintWindowSamples, ThePrintDialogTakesItsOwnKeys) {
    load("House Sampler");
    print([&](frmPrintSettings& f) {
        int dialogClosed = 0;
        dialogs.act([&dialogClosed](QDialog& d) {
            QObject::connect(&d, &QDialog::rejected, [&dialogClosed] { ++dialogClosed; });
            QTest::keyClick(&d, Qt::Key_Escape);
            return d.result();
        });
        f.btnPrint_action();
        EXPECT_EQ(dialogClosed, 1);
    });
}

// With debug logging on, a count and a print trace their page target step by step: the set-up, the
// page picture, the resolution and the factor (the unit is still 10 there), then the report.
TEST_F(PrintWindowSamples, DebugLogTracesThePageTargetOfACountAndOfAPrint) {
    load("House Sampler");
    const bool wasDebug = Routines::bDebug;
    Routines::bDebug = true;
    // The lines of the log from the last "Beginning" up to the first page, or those of the first
    // page.
    const auto traced = [](bool firstPage = false) {
        QFile f(Routines::debugLogPath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        qsizetype from = -1;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].endsWith(QStringLiteral(" Beginning"))) from = i;
        lines = lines.mid(from);
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].endsWith(QStringLiteral(" Rendering page 0"))) return firstPage ? lines.mid(i, 4) : lines.mid(0, i);
        return lines;
    };
    const auto expectLines = [](const QStringList& lines, const QStringList& expected) {
        ASSERT_EQ(lines.size(), expected.size()) << qPrintable(lines.join(u'\n'));
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].endsWith(QLatin1Char(' ') + expected[i]))
                << i << ": " << qPrintable(lines[i]) << "\n  expected: " << qPrintable(expected[i]);
    };
    print([&](frmPrintSettings& f) {
        const PageSetupInfo setup = pageSetupOf(sharedPrinter(*app));
        const auto n = [](double v) { return QString::number(v, 'f', 0); };
        const QString set = QStringLiteral(" printer width = ") + n(setup.width) + QStringLiteral("   printer height = ") + n(setup.height);
        const QString inches = QStringLiteral("in inches = ") + n(setup.width / setup.hres) + QStringLiteral(" x  height = ") +
                               n(setup.height / setup.hres);
        const QString res = QStringLiteral("resolution = ") + n(setup.hres);
        QFile::remove(Routines::debugLogPath());
        f.updatelabels(false);
        const QImage& p = f.printing->job->p;
        const QString size = QStringLiteral("width = %1   height = %2").arg(p.width()).arg(p.height());
        const QString adjust = QStringLiteral("adjust = 3  blocks = 30");
        expectLines(traced(), {QStringLiteral("Beginning"), QStringLiteral("Temp = ") + app->folder_temp, set,
                               res + QStringLiteral("   height = 0"), size, QStringLiteral("After create picture"), size,
                               res + QStringLiteral("   max = -1"), adjust, size, inches,
                               res + QStringLiteral("   max = -1"), adjust});
        // Each page of a count for page files (the chart's width on one page: few files).
        QFile::remove(Routines::debugLogPath());
        app->m_PrintSize = win->ChartWidth;
        f.updatelabels(true);
        expectLines(traced(true), {QStringLiteral("Rendering page 0"), QStringLiteral("Rendered"),
                                   QStringLiteral("Get a page file"), QStringLiteral("Save as a PNG file ")});

        QFile::remove(Routines::debugLogPath());
        printToFile(f, QStringLiteral("traced.pdf"));
        expectLines(traced(), {QStringLiteral("Beginning"), QStringLiteral("Temp = ") + app->folder_temp,
                               QStringLiteral("Getting printer graphics object"), QStringLiteral("Setting resolution"),
                               QStringLiteral("Opening printer"), QStringLiteral("Create a page"),
                               QStringLiteral("Created"), size, inches, res + QStringLiteral("   max = -1"), adjust});
    });
    Routines::bDebug = wasDebug;
}

// Ticking "Copyright" adds the chart's copyright line at the foot of each page and leaves the
// footer readable: the footer's pixels are the same as without the line. The sample's own
// copyright is too long to stand beside "Page 1" and goes below it; a short one stays on the
// footer's line; without page numbers the footer is the copyright itself, written once.
TEST_F(PrintWindowSamples, TheCopyrightLineLeavesThePageFooterReadable) {
    app->GetDefaults(true);
    struct Case {
        const char* name;
        bool pageNumbers;
        const char* copyright; // null: the sample's own
        int lineBelow;         // the copyright's ink: 0 none, 1 on the footer's line, 2 below it
    };
    const Case cases[] = {
        {"sample's copyright", true, nullptr, 2},
        {"without page numbers", false, nullptr, 0},
        {"short copyright", true, "(c) Jo", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load("Cockerel");
        if (c.copyright) win->mCopyRite = QString::fromLatin1(c.copyright);
        ASSERT_TRUE(c.copyright || win->mCopyRite.trimmed().size() > 30);
        QImage plain, withLine;
        int bandTop = 0;
        print([&](frmPrintSettings& f) {
            ASSERT_FALSE(f.chkCopyrite->isChecked());
            if (f.chkPages->isChecked() != c.pageNumbers) f.chkPages->click();
            // As the window's update timer does after a tick.
            f.UpdateTimer_Action();
            plain = previewPage(f, 1);
            const ChartPageLayout& lay = f.printing->job->layout;
            bandTop = lay.offY + int(lay.rows * lay.cellH) + 4;
            f.chkCopyrite->click();
            f.UpdateTimer_Action();
            withLine = previewPage(f, 1);
            f.chkCopyrite->click();
        });
        ASSERT_FALSE(plain.isNull());
        ASSERT_EQ(plain.size(), withLine.size());
        // The footer: the ink below the chart block of the page without the copyright line.
        QRect footer;
        for (int y = bandTop; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (ink(plain.pixel(x, y))) footer |= QRect(x, y, 1, 1);
        ASSERT_FALSE(footer.isEmpty());
        footer.adjust(-3, -3, 3, 3);
        int changed = 0;
        for (int y = footer.top(); y <= footer.bottom(); ++y)
            for (int x = footer.left(); x <= footer.right(); ++x)
                changed += plain.pixel(x, y) != withLine.pixel(x, y);
        EXPECT_EQ(changed, 0);
        // The copyright line: the ink the tick added, outside the footer.
        QRect added;
        for (int y = bandTop; y < withLine.height(); ++y)
            for (int x = 0; x < withLine.width(); ++x)
                if (!footer.contains(x, y) && ink(withLine.pixel(x, y))) added |= QRect(x, y, 1, 1);
        const int where = added.isEmpty() ? 0 : added.top() > footer.bottom() ? 2 : 1;
        EXPECT_EQ(where, c.lineBelow);
        if (where == 1) EXPECT_GT(added.left(), footer.right());
    }
}

// The Cockerel's centre (column 30, row 30) lies on its numbered thick lines: the numbers there stay
// as readable as without "Print Centre Marks", beside the markers rather than under them. A number's
// visible ink is what the page with numbers and markers shows beyond the page with markers alone.
TEST_F(PrintWindowSamples, CentreMarkersLeaveTheNumbersOfTheCentreLinesReadable) {
    app->GetDefaults(true);
    load("Cockerel");
    QImage numbersOnly, markersOnly, both;
    ChartPageLayout lay;
    print([&](frmPrintSettings& f) {
        ASSERT_TRUE(f.chkCentres->isChecked());
        ASSERT_TRUE(f.chknumbers->isChecked());
        const auto page = [&f] {
            f.UpdateTimer_Action();
            return previewPage(f, 6); // columns 18 to 35, rows 29 to 57
        };
        both = page();
        lay = f.printing->job->layout;
        f.chkCentres->click();
        numbersOnly = page();
        f.chkCentres->click();
        f.chknumbers->click();
        markersOnly = page();
        f.chknumbers->click();
    });
    ASSERT_FALSE(both.isNull());
    const int cellH = int(lay.cellH);
    struct Margin {
        const char* name;
        QRect area; // where the marker and the number beside it stand
    };
    const Margin margins[] = {
        {"left", QRect(0, lay.offY, lay.offX, lay.rows * cellH)},
        {"top", QRect(lay.offX, lay.offY - cellH, both.width() - 2 * lay.offX, cellH)},
    };
    for (const Margin& m : margins) {
        SCOPED_TRACE(m.name);
        QRect marker;
        for (int y = m.area.top(); y <= m.area.bottom(); ++y)
            for (int x = m.area.left(); x <= m.area.right(); ++x)
                if (ink(markersOnly.pixel(x, y))) marker |= QRect(x, y, 1, 1);
        ASSERT_FALSE(marker.isEmpty());
        // The number of the marked line: the ink of the page without markers near the marker.
        const QRect near = m.area.intersected(marker.adjusted(-3 * lay.cell, -cellH / 2, 3 * lay.cell, cellH / 2));
        int number = 0, visible = 0;
        for (int y = near.top(); y <= near.bottom(); ++y)
            for (int x = near.left(); x <= near.right(); ++x) {
                number += ink(numbersOnly.pixel(x, y));
                visible += ink(both.pixel(x, y)) && !ink(markersOnly.pixel(x, y));
            }
        ASSERT_GT(number, 50);
        EXPECT_GE(visible, number * 9 / 10) << visible << " of " << number;
    }
}
