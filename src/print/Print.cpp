#include "print/Print.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "chart/Usage.h"
#include "platform/CancelKeys.h"
#include "platform/FileReplace.h"
#include "print/PageLayout.h"
#include "print/PrinterOutput.h"
#include "render/DesignViewState.h"
#include "render/SymbolTiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

// Zlib's fastest level: a page file is mostly white, and the default level took most of an
// all-pages preview's time.
constexpr int kPageFileQuality = 80;

void trace(const QString& text) {
    if (Routines::bDebug) Routines::WriteLog(text);
}

// A number of a trace line: whole, rounded.
QString num(double value) {
    return QString::number(value, 'f', 0);
}

// The page set-up sets no limit on the resolution: the printer's full one is used.
constexpr int kMaxResolution = -1;

void traceSize(const QImage& picture) {
    trace(QStringLiteral("width = ") + num(picture.width()) + QStringLiteral("   ") + QStringLiteral("height = ") +
          num(picture.height()));
}

// The set-up's resolution and the factor, as both page targets trace them.
void traceResolution(const PageSetupInfo& setup, double scale, double unit) {
    trace(QStringLiteral("resolution = ") + num(setup.hres) + QStringLiteral("   ") + QStringLiteral("max = ") +
          num(kMaxResolution));
    trace(QStringLiteral("adjust = ") + num(scale) + QStringLiteral("  ") + QStringLiteral("blocks = ") +
          num(scale * unit));
}

// A failure that ends the call; Print logs it and returns 0.
struct PrintFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The sheets could not reach the printer or the file, for the reason given in words: the user is
// told, and an earlier file of that name stays as it was.
struct OutputFailure : PrintFailure {
    using PrintFailure::PrintFailure;
};

// The printer sheets of one call. A sheet is begun only for a page that prints, so pages outside
// the dialog's range leave no sheet behind, blank or repeated.
class Sheets {
public:
    // pictureDpi: pixels an inch of paper of the page pictures.
    Sheets(QPrinter& printer, int first, int last, double pictureDpi)
        : output(printer), first(first), last(last), pictureDpi(pictureDpi) {}

    bool inRange(int page) const {
        if (first <= 0 && last <= 0) return true;
        return page >= std::max(first, 1) && (last <= 0 || page <= last);
    }

    // label names the sheet in the trace: a page number, or the page map.
    void print(const QImage& page, const QString& label) {
        trace(QStringLiteral("Printing ") + label);
        if (!painter.isActive()) {
            device = output.device();
            if (!device || !painter.begin(device)) {
                const QString why = output.finish(painter);
                throw OutputFailure(why.isEmpty() ? "the printer could not be opened" : why.toStdString());
            }
        } else if (!device->newPage()) {
            throw OutputFailure("the printer could not start a new sheet");
        }
        const QRectF sheet = sheetRect(page.size());
        if (output.greyPictures())
            painter.drawImage(sheet, page.convertToFormat(QImage::Format_Grayscale8), QRectF(page.rect()));
        else
            painter.drawImage(sheet, page, QRectF(page.rect()));
        ++printed;
    }
    // Hands the sheets to the printer or the file; false when none was printed. A job the printer
    // or the file did not take whole throws OutputFailure.
    bool finish() {
        if (!painter.isActive()) return false;
        const QString why = output.finish(painter);
        if (!why.isEmpty()) throw OutputFailure(why.toStdString());
        return true;
    }
    int printed = 0;

private:
    // The picture at its own scale from the paper's top left corner: cells keep their proportions
    // and the printed size is the one the window states. The painter starts at the printable
    // area's corner, inside the margins.
    QRectF sheetRect(QSize picture) const {
        const int res = std::max(1, device->logicalDpiX());
        const double k = pictureDpi > 0 ? res / pictureDpi : 1.0;
        const QPointF paper = -QPointF(device->pageLayout().paintRectPixels(res).topLeft());
        return QRectF(paper, QSizeF(picture) * k);
    }
    PrinterOutput output; // before the painter, which ends on it first
    int first;
    int last;
    double pictureDpi;
    QPagedPaintDevice* device = nullptr;
    QPainter painter;
};

// Page files are written on worker threads while the next pages are drawn. Each waiting file
// holds a whole page picture, so only a few wait at a time.
class PageFileWriter {
public:
    PageFileWriter() : limit(std::clamp(QThread::idealThreadCount() - 1, 1, 2)) {}
    ~PageFileWriter() {
        for (Pending& w : pending)
            w.saved.waitForFinished();
    }
    PageFileWriter(const PageFileWriter&) = delete;
    PageFileWriter& operator=(const PageFileWriter&) = delete;

    // A failed file that must be written ends the call at finish(); another is logged.
    void write(QImage page, const QString& path, bool mustSucceed) {
        while (pending.size() >= limit)
            harvest();
        trace(QStringLiteral("Save as a PNG file "));
        pending.append({QtConcurrent::run([page = std::move(page), path] {
                            // The program's own name: never written through a link planted there.
                            return platform::replaceOwnFileWithPicture(path, page, "PNG", nullptr,
                                                                       kPageFileQuality);
                        }),
                        path, mustSucceed});
    }
    void finish() {
        while (!pending.isEmpty())
            harvest();
        if (!failed.isEmpty()) throw PrintFailure("Could not save " + failed.toStdString() + " to disc");
    }

private:
    struct Pending {
        QFuture<bool> saved;
        QString path;
        bool mustSucceed = false;
    };
    void harvest() {
        Pending w = pending.takeFirst();
        if (w.saved.result()) {
            trace(QStringLiteral("Saved"));
        } else if (w.mustSucceed) {
            if (failed.isEmpty()) failed = w.path;
        } else {
            Routines::WriteLog(QStringLiteral("Could not save ") + w.path + QStringLiteral(" to disc"));
        }
    }
    qsizetype limit;
    QList<Pending> pending;
    QString failed;
};

QImage makePicture(QSize size) {
    if (size.isEmpty()) return {};
    QImage picture(size, QImage::Format_RGB32);
    if (!picture.isNull()) picture.fill(Qt::white);
    return picture;
}

// A white picture the size of page, for the next page while page is written out.
QImage blankLike(const QImage& page) {
    QImage blank = makePicture(page.size());
    if (blank.isNull()) throw std::bad_alloc();
    return blank;
}

QImage placeholder() {
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::white);
    return dot;
}

// Page files of earlier previews; any other file of the folder stays. Whatever else has a page
// file's name (a link, dangling or not, a FIFO) goes too, so the new page file can take its place.
void deleteOldPageFiles(const QDir& temp) {
    trace(QStringLiteral("Deleting old pages"));
    const QStringList names = temp.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!isPageFileName(name)) continue;
        trace(QStringLiteral("Deleting page ") + name);
        QFile::remove(temp.filePath(name));
    }
}

} // namespace

PrintJob::PrintJob(Chart& c, DesignViewState& v, SymbolTiles& t, RenderSettings& s)
    : chart(c), view(v), tiles(t), settings(s) {}

PrintJob::~PrintJob() = default;

QPrinter& PrintJob::pageSetup() {
    if (!ps) {
        madePs = std::make_unique<QPrinter>();
        ps = madePs.get();
    }
    return *ps;
}

void PrintJob::appendpage(const QImage& pic) {
    if (pic.isNull()) return;
    // Shared, not copied: whoever draws on either picture next gets a copy of its own first.
    const QImage copy = pic.convertToFormat(QImage::Format_RGB32);
    if (copy.isNull()) {
        Routines::WriteLog(QStringLiteral("Error in append"));
        return;
    }
    pages.append(copy);
}

void PrintJob::append2(const QImage& pic) {
    if (pic.isNull()) return;
    const QImage quarter =
        pic.width() >= 4 && pic.height() >= 4
            ? pic.scaled(pic.width() / 4, pic.height() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_RGB32)
            : QImage();
    if (quarter.isNull()) {
        Routines::WriteLog(QStringLiteral("Error in append2"));
        return;
    }
    pages2.append(quarter);
}

int PrintJob::Print(const PrintRequest& req) {
    // The yield between pages may run events that start another print of this chart.
    if (inPrint) {
        Routines::WriteLog(
            QStringLiteral("Print is already running: a second call from inside it is refused"));
        return 0;
    }
    inPrint = true;
    bPrinting = true;
    const bool tilesWerePrinting = tiles.bPrinting;
    tiles.bPrinting = true;
    int result = 0;
    outputFailure.clear();
    try {
        std::optional<platform::CancelKeys> keys;
        if (watchCancelKeys) keys.emplace();
        cancelKeys = keys ? &*keys : nullptr;
        result = printPages(req);
        cancelKeys = nullptr;
    } catch (const OutputFailure& e) {
        outputFailure = QString::fromStdString(e.what());
        Routines::WriteLog(QStringLiteral("Print: the job failed: ") + outputFailure);
    } catch (const std::bad_alloc&) {
        Routines::WriteLog(QStringLiteral("Exception in Print out of memory"));
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in Print ") + QString::fromUtf8(e.what()));
    } catch (...) {
        Routines::WriteLog(QStringLiteral("Exception in Print Unknown error"));
    }
    cancelKeys = nullptr;
    tiles.bPrinting = tilesWerePrinting;
    bPrinting = false;
    inPrint = false;
    return result;
}

int PrintJob::printPages(const PrintRequest& req) {
    const auto callYield = [this] {
        if (yield) yield();
    };
    const int m = int(prefs.printleftmargin);
    pages.clear();
    pages2.clear();
    pagesAcross = pagesDown = 0;
    prevonleft.clear();
    callYield();
    if (qGuiApp && QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier))
        Routines::bDebug = true;
    trace(QStringLiteral("Beginning"));
    ptopleftx = req.x1;
    ptoplefty = req.y1;
    // The centre marked is the middle of the printed cells moved by the chart's offsets, the
    // column and row the pattern book marks for the same chart.
    const double centreX = req.x1 + (req.x2 + 1 - req.x1) / 2.0 + chart.xoffset;
    const double centreY = req.y1 + (req.y2 + 1 - req.y1) / 2.0 + chart.yoffset;

    if (req.printChart && !printableRange(req.x1, req.y1, req.x2, req.y2)) {
        Routines::WriteLog(
            QStringLiteral("Print refused: the range %1, %2 to %3, %4 is less than two columns "
                           "and two rows")
                .arg(req.x1)
                .arg(req.y1)
                .arg(req.x2)
                .arg(req.y2));
        return 0;
    }

    trace(QStringLiteral("Temp = ") + prefs.folder_temp);
    const bool pageFiles = req.preview && req.pageFiles > 0;
    PageFileWriter files;
    QDir temp;
    if (pageFiles) {
        if (prefs.folder_temp.isEmpty() || !QDir().mkpath(prefs.folder_temp))
            throw PrintFailure("no temporary folder for the page files: " + prefs.folder_temp.toStdString());
        temp = QDir(prefs.folder_temp);
        deleteOldPageFiles(temp);
        callYield();
    }

    // The page target: one page picture every page is drawn into first.
    PageSetupInfo setup;
    double scale = 1.0;
    // The last call's picture is used again when it is the same size and nothing else holds it:
    // a new one costs a fresh 60 MB to be touched, and the old one to be given back.
    const auto newPicture = [this](QSize size) {
        QImage made = std::exchange(p, QImage());
        if (made.size() != size || !made.isDetached() || made.format() != QImage::Format_RGB32) {
            made = QImage(); // given back before the new one is taken
            return makePicture(size);
        }
        made.fill(Qt::white);
        return made;
    };
    QImage picture;
    std::optional<Sheets> sheets;
    // The unit size before the layout has found it: the traces of the targets show it.
    constexpr double unitBeforeLayout = 10.0;
    if (req.preview) {
        if (!ps) {
            trace(QStringLiteral("Print setup is nil"));
            trace(QStringLiteral("Creating picture based on size as print setup was nil"));
        }
        setup = pageSetupOf(pageSetup());
        trace(QStringLiteral(" printer width = ") + num(setup.width) + QStringLiteral("   ") +
              QStringLiteral("printer height = ") + num(setup.height));
        // The factor is not chosen yet.
        trace(QStringLiteral("resolution = ") + num(setup.hres) + QStringLiteral("   ") + QStringLiteral("height = ") +
              num(0));
        scale = previewScaleFactor(setup, prefs.OverridePrintQuality);
        picture = newPicture(pagePictureSize(setup, scale, setup.vres));
        if (picture.isNull()) {
            scale = 1.0;
            picture = newPicture(pagePictureSize(setup, scale, setup.vres));
        }
        traceSize(picture);
        trace(QStringLiteral("After create picture"));
        if (!picture.isNull()) {
            traceSize(picture); // the page graphics
            traceResolution(setup, scale, unitBeforeLayout);
        }
    } else {
        trace(QStringLiteral("Getting printer graphics object"));
        if (!ps) trace(QStringLiteral("Printersetup was nil"));
        pageSetup();
        if (!askPrinter) throw PrintFailure("no print dialog to ask for a printer");
        trace(QStringLiteral("Setting resolution"));
        trace(QStringLiteral("Opening printer"));
        PrinterChoice choice;
        {
            const platform::CancelKeys::Pause pause(cancelKeys); // the dialog takes input of its own
            choice = askPrinter();
        }
        if (!choice.printer) return 0;
        trace(QStringLiteral("Create a page"));
        setup = pageSetupOf(*choice.printer);
        scale = printerScaleFactor(setup, prefs.OverridePrintQuality);
        picture = newPicture(pagePictureSize(setup, scale, setup.hres));
        if (picture.isNull()) {
            Routines::WriteLog(
                QStringLiteral("Error generating a picture. falling back to 144 dpi and drawing at 72"));
            scale = 1.0;
            picture = newPicture(pagePictureSize(setup, scale, setup.vres));
        }
        sheets.emplace(*choice.printer, choice.firstPage, choice.lastPage, 144.0 * scale);
        trace(QStringLiteral("Created"));
    }
    p = std::move(picture); // one owner, so drawing on it copies nothing
    // The preview's page shares its picture with pages: the next page gets a blank one.
    const auto unshare = [this] {
        if (!p.isDetached()) p = blankLike(p);
    };
    // The report of either target.
    traceSize(p);
    trace(QStringLiteral("in inches = ") + num(setup.width / setup.hres) + QStringLiteral(" x  ") +
          QStringLiteral("height = ") + num(setup.height / setup.hres));
    traceResolution(setup, scale, unitBeforeLayout);
    if (p.isNull()) {
        Routines::WriteLog(QStringLiteral("Print: no page picture could be made"));
        return 0;
    }

    // The layout of chart pages and key pages.
    const bool title = pagePrefs.printtitle && !chart.ChartTitle.isEmpty();
    ChartPageInputs in;
    in.width = p.width();
    in.height = p.height();
    in.scale = scale;
    in.margin = m;
    in.columns = req.columns;
    in.aspect = view.SquareSize > 0 ? double(view.squaresizey) / view.SquareSize : 1.0;
    in.title = title;
    in.copyright = prefs.mPdfCopyrite && !chart.mCopyRite.isEmpty();
    in.keyFontSize = prefs.PrintedKeySize;
    const ChartPageLayout lay = chartPageLayout(in);
    layout = lay;
    const int overlap = prefs.printoverlap;
    const bool wantKey = req.printKey && !req.noKey;
    if (req.printChart) {
        if (const QString why = overlapRefusal(overlap, req.columns, lay.rows); !why.isEmpty()) {
            Routines::WriteLog(why);
            return 0;
        }
    }
    if (wantKey) {
        if (const QString why = keyLinesRefusal(lay.keyLines); !why.isEmpty()) {
            Routines::WriteLog(why);
            return 0;
        }
    }
    debugstitchwidthininches =
        stitchSizeText(printedStitchInches(setup, p.width(), lay.cellW), prefs.bMetric);

    const QList<PageSpan> cols =
        req.printChart ? pageSpans(req.x1, req.x2, req.columns, overlap) : QList<PageSpan>();
    const QList<PageSpan> rows =
        req.printChart ? pageSpans(req.y1, req.y2, lay.rows, overlap) : QList<PageSpan>();
    ChartUsage none;
    ChartUsage& use = usage ? *usage : none;
    const QList<KeyPageSpan> keyPages =
        wantKey ? keyPageSpans(keyRowCount(chart, use, prefs.ExtraKeyItems), lay.keyLines) : QList<KeyPageSpan>();
    // The quarter-size copies serve the page map alone, so only a printout that can end with one
    // keeps them (a preview of a large chart would hold hundreds).
    const int gridPages = int(cols.size() * rows.size());
    // A printout of some of the pages ends with it too, and it shows every chart page.
    const bool mapWanted = sheets && prefs.m_printmap && req.pageWanted == 0 && gridPages > 2;
    // Page files are a printout too (the window exports them), so they end with it as well.
    const bool fileMap = pageFiles && prefs.m_printmap && req.pageWanted == 0 && gridPages > 2;
    // The map's thumbnails are made at their own size as each page is drawn: a page file read
    // back and shrunk costs more than drawing the page did.
    const PageMapLayout mapLayout =
        pageMapLayout(p.width() / 4, p.height() / 4, int(cols.size()), int(rows.size()), p.width(), p.height());
    const QSize thumb(std::max(1, mapLayout.thumbW), std::max(1, mapLayout.thumbH));
    const auto keepThumb = [this, thumb] {
        const QImage small = p.scaled(thumb, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_RGB32);
        if (small.isNull())
            Routines::WriteLog(QStringLiteral("Error in append2"));
        else
            pages2.append(small);
    };

    // Chart pages: rows of pages from the top, pages of a row from the left.
    int n = 0;
    if (req.printChart) {
        // A page that fails is told once a call: the same fault would fail every page after it.
        bool failureShown = false;
        const std::function<void(const QString&)> pageFailed = [this, &failureShown](const QString& message) {
            if (failureShown || !showError) {
                Routines::WriteLog(message);
                return;
            }
            failureShown = true;
            // The message takes input of its own.
            const platform::CancelKeys::Pause pause(cancelKeys);
            showError(message);
        };
        PageSource src{chart,       view,        tiles,       settings, pagePrefs, req.x1, req.y1, QString(),
                       PretendKnit, bWithSymbolsinTheMiddle, pageFailed};
        for (qsizetype r = 0; r < rows.size(); ++r) {
            ++pagesDown;
            pagesAcross = 0;
            prevonleft.clear();
            for (qsizetype c = 0; c < cols.size(); ++c) {
                prevonleft = prevOnLeftLabel(prevonleft.isEmpty(), n);
                ++pagesAcross;
                trace(QStringLiteral("Rendering page %1").arg(n));
                const bool onSheet = sheets && (req.pageWanted == 0 || req.pageWanted == n + 1) &&
                                     sheets->inRange(n + 1);
                const bool draw = req.preview ? (n == req.pageWanted || req.pageFiles > 0) : onSheet || mapWanted;
                if (draw) {
                    PageRenderArgs a;
                    a.x1 = cols[c].first;
                    a.y1 = rows[r].first;
                    a.nx = cols[c].span;
                    a.ny = rows[r].span;
                    a.cell = lay.cell;
                    a.offX = lay.offX;
                    a.offY = lay.offY;
                    a.fixedPens = 0;
                    a.centreX = centreX;
                    a.centreY = centreY;
                    a.pageIndex = n;
                    a.type = req.style;
                    a.title = req.copyright;
                    a.colOverlap = c > 0 && overlap > 0;
                    a.rowOverlap = r > 0 && overlap > 0;
                    a.showFooter = true;
                    a.totalW = req.x2 - req.x1;
                    a.totalH = req.y2 - req.y1;
                    src.prevonleft = prevonleft;
                    unshare();
                    {
                        QPainter g(&p);
                        g.setPen(QPen(Qt::black, 1));
                        renderpage(src, &g, a);
                    }
                    if (mapWanted || fileMap) keepThumb();
                    if (onSheet) sheets->print(p, QStringLiteral("page %1").arg(n + 1));
                }
                appendpage(req.preview && n == req.pageWanted ? p : placeholder());
                trace(QStringLiteral("Rendered"));
                ++n;
                // The next page starts blank (a page not drawn left the picture blank); a page
                // file takes the drawn picture with it, and so does the preview's page (unshare).
                if (pageFiles) {
                    trace(QStringLiteral("Get a page file"));
                    files.write(std::exchange(p, blankLike(p)), temp.filePath(pageFileName(n)), false);
                } else if (req.preview && draw && p.isDetached())
                    p.fill(Qt::white);
                callYield();
                if ((userCancelled && userCancelled()) || (cancelKeys && cancelKeys->cancelled())) {
                    tiles.create_col_sym(false, 0);
                    break;
                }
            }
            callYield();
        }
    }
    prevonleft.clear();
    const int chartPages = n;

    // Key pages follow the chart pages in the page numbering.
    trace(QStringLiteral("beginning key"));
    if (wantKey) {
        const KeyPictures pictures{&tiles.ColSyms, &tiles.ColSymsRev, symbols};
        KeyPageSettings s = keyPrefs;
        s.cellStyle = req.style;
        s.lastColumn = prefs.bShowcount;
        s.keyScale = scale;
        s.keyMargin = lay.leftEdge;
        s.titleSpace = title;
        s.keyFontSize = prefs.PrintedKeySize;
        s.fontname = settings.fontname;
        s.bprintRealCols = pagePrefs.bprintRealCols;
        s.printtitle = pagePrefs.printtitle;
        s.bShowPageNo = pagePrefs.bShowPageNo;
        s.bMetric = prefs.bMetric;
        s.ExtraKeyItems = prefs.ExtraKeyItems;
        s.copyright = prefs.mPdfCopyrite;
        s.nDiamondStyle = settings.nDiamondStyle;
        s.symbolsInTheMiddle = bWithSymbolsinTheMiddle;
        for (const KeyPageSpan& k : keyPages) {
            ++n;
            const bool wanted = req.preview && n == req.pageWanted + 1;
            const bool draw = req.preview
                                  ? wanted || req.pageFiles > 0
                                  : (req.pageWanted == 0 || n == req.pageWanted) && sheets->inRange(n);
            if (draw) {
                s.pageIndex = n - 1;
                unshare();
                {
                    QPainter g(&p);
                    renderkey(g, p.size(), chart, use, pictures, k.first, k.rows, s);
                }
                if (sheets) sheets->print(p, QStringLiteral("page %1").arg(n));
            }
            appendpage(wanted ? p : placeholder());
            if (draw && pageFiles)
                files.write(std::exchange(p, blankLike(p)), temp.filePath(pageFileName(n)), true);
            callYield();
        }
    }

    // The page map: the chart pages as numbered thumbnails, last sheet of the printout.
    const auto drawMap = [&](int count) {
        unshare();
        p.fill(Qt::white);
        const PageMapLayout& l = mapLayout;
        QPainter g(&p);
        QFont font(settings.fontname);
        font.setPixelSize(std::max(1, int(std::lround(float(l.thumbH) * 0.3f))));
        g.setFont(font);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int r = 0; r * pagesAcross < count; ++r) {
            for (int c = 0; c < pagesAcross; ++c) {
                const int i = r * pagesAcross + c;
                if (i >= count) break;
                const double x = (l.thumbW + l.gapX) * c + l.left;
                const double y = (l.thumbH + l.gapY) * r;
                g.fillRect(QRectF(x + 5, y + 5, l.thumbW, l.thumbH), QColor(0xC0C0C0));
                const QImage& page = pages2[i];
                if (!page.isNull()) g.drawImage(QRectF(x, y, l.thumbW, l.thumbH), page, QRectF(page.rect()));
                g.setPen(QColor(0xF00000));
                g.drawText(QPointF(x, (r + 1) * (l.thumbH + l.gapY) - 2 * l.gapY), QString::number(i + 1));
                callYield();
            }
            callYield();
        }
    };
    if (mapWanted && chartPages > 2 && !pages2.isEmpty() && pagesAcross > 0) {
        drawMap(int(pages2.size()));
        sheets->print(p, QStringLiteral("the page map"));
    }
    // A cancelled count leaves out pages: its files end without a map.
    if (fileMap && chartPages == gridPages && pages2.size() == chartPages && pagesAcross > 0) {
        drawMap(chartPages);
        files.write(std::exchange(p, blankLike(p)), temp.filePath(pageFileName(n + 1)), true);
    }
    files.finish();
    trace(QStringLiteral("end key"));
    if (sheets && !sheets->finish())
        Routines::WriteLog(QStringLiteral("Print: no page of the job lies in the chosen page range"));
    return chartPages;
}
