/*
 * Carries out the File menu's exports: a thread list as CSV, a printed thread-sorter sheet, a
 * stitched picture and a small preview. The CSV and the two pictures are made from a copy of the
 * chart, then a save path is asked for, and the result goes to disk through the platform's replace
 * calls, which hand back a reason on failure. The sorter sheet reads the window directly and goes
 * to a printer. Registration ties the handlers to their command names and drops their results, so
 * the user learns of a failure from the messages shown inside the handlers.
 */
#include "windows/FileExportCommands.h"

#include "app/ApplicationCommands.h"
#include "app/CommandRegistry.h"
#include "app/MenuBarBuilder.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/SaveTarget.h"
#include "base/Strings.h"
#include "chart/LayerEdits.h"
#include "chart/Usage.h"
#include "design/ClothAndTracingCommands.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"
#include "print/PrinterOutput.h"
#include "print/ThreadSorterSheet.h"
#include "print/ui/PrintCopy.h"
#include "print/ui/PrintFailureMessage.h"
#include "render/ClothAndCanvasPictures.h"
#include "render/PageRenderer.h"
#include "render/SymbolSheet.h"
#include "windows/ChartPictureExport.h"
#include "windows/ThreadUsageCsv.h"
#include "windows/winProperties.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

// A cancelled save dialog counts as success here; false covers a failed write and a caught
// exception, both of which have already been shown to the user.
bool _mnuCSV_Action(DesignWindow& win) {
    try {
        // Counted on a copy with its layers merged: the window's chart and undo list stay untouched.
        Chart copy(static_cast<const Chart&>(win));
        // The merge has to come before the counting, because the calls below and the CSV text all
        // read this same copy. Counting first would describe the unmerged layers.
        Layers_MergeAllForPrint(copy);
        ChartUsage usage;
        GetUsedCount(copy, usage);
        // The area passed is the whole chart, from 0, 0 to its full width and height.
        Get_usage(copy, usage, 0, 0, copy.ChartWidth, copy.ChartHeight, false, 0);
        SetLengthPerStitches(copy, usage);

        Kestrova* app = Routines::theapp;
        ThreadCsvOptions options;
        // The application object may be null. Both flags are then false, and the comments heading
        // falls back to the string table, as it also does when there are no PDF settings.
        options.metric = app && app->bMetric;
        options.optMultiply = app && app->optMultiply;
        options.commentsHeading =
            app && app->pdfSetts ? app->pdfSetts->pdfCommentsName : Strings::get("lComments");
        // Without an application object the folder is empty, and QDir takes an empty path as the
        // current directory.
        const QString folder = app ? app->specialfolderdocuments : QString();
        const QString path =
            chooseSaveTarget(QStringLiteral("Save As CSV"), QDir(folder).filePath(csvSuggestedName(copy)),
                             QStringLiteral("CSV (*.csv)"), QStringLiteral(".csv"));
        if (path.isEmpty()) return true;

        const QByteArray text = ThreadUsageCSV(copy, usage, options);
        QString why;
        // The reason text goes both to the log and into the message, together with the path, so
        // the user and the log name the same file.
        if (!platform::replaceFileContent(path, text, &why)) {
            Routines::WriteLog(QStringLiteral("CSV not written: ") + path + QStringLiteral(": ") + why);
            platform::showMessage(Strings::get("msgCsvNotWritten") + QLatin1Char(' ') + path + u'\n' + why,
                                  platform::MessageIcon::Warning);
            return false;
        }
        HelpPages::openLocal(path);
        return true;
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("_mnuCSV_Action"), QString::fromUtf8(e.what()));
        platform::showMessage(Strings::get("msgCsvNotWritten") + u'\n' + QString::fromUtf8(e.what()),
                              platform::MessageIcon::Warning);
        return false;
    }
}

// An empty palette or a column count below one is refused before the printer dialog opens.
bool _mnuThreadSorter_Action(DesignWindow& win, int columns) {
    if (win.palTotalcols < 1 || columns < 1) return false;
    // A print set-up of its own: the sheet never changes the one charts print with.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer);
    dialog.setObjectName(QStringLiteral("printDialog"));
    if (platform::dialogs().runDialog(dialog) != QDialog::Accepted) return false;
    Kestrova* app = Routines::theapp;
    const QString font = app ? app->fontname : QStringLiteral("Arial");
    int sheets = 0;
    const QImage& symbols = win.symbolSheet().BlackSymbols;
    // The callback is handed the device to paint on and draws the sheet there. The returned text
    // is the failure reason, empty when there was none, and the sheet count comes back through the
    // pointer.
    const QString why = printSheets(
        printer,
        [&](QPagedPaintDevice& device) {
            return printThreadSorter(win, device, columns, win.windowTitle(), font, symbols);
        },
        &sheets);
    showPrintFailure(printer, why);
    // Both tests are needed: a run can end without a failure text and still have printed no sheet.
    return why.isEmpty() && sheets > 0;
}

// Returns true on every path, even after a failed save or a caught exception, so the result can't
// be used to tell whether a file was written.
bool _mnuExportStitch_Action(DesignWindow& win) {
    try {
        // The stitches go on this window's own cloth, made as the View menu's cloth item makes it,
        // not on whatever cloth picture was current; the window keeps that cloth afterwards.
        if (Kestrova* app = Routines::theapp) {
            // When no cloth name is found, the application's current cloth picture stays as it is.
            const QString cloth = clothPictureName(win.menuCatalogue(), win.UserSelectedCloth);
            if (!cloth.isEmpty()) {
                app->centralclothpic = opaqueCloth(win.menuCatalogue().picture(cloth));
                app->applySettings();
            }
        }
        // The window gets its cloth before the print copy is built from it; the order matters
        // because the rendering below works from that copy.
        win.SetClothView(win.palRGB[0]);
        // The copy takes the layers and the stitched look; the window keeps its own view.
        PrintCopy copy(win, false);
        // Always the plain stitched look, whatever stitch look the lower tool bar shows.
        copy.settings.nDiamondStyle = -1;
        // The style is held twice, in the settings and in their tile preferences. Both are set
        // before create_col_sym runs and before the page source is put together.
        copy.settings.tilePrefs.nDiamondStyle = -1;
        copy.create_col_sym(kPageStitched);
        const QSize size = stitchedViewSize(copy.chart.ChartWidth, copy.chart.ChartHeight, win.SquareSize,
                                            win.squaresizey);
        // QImage is null when its memory can't be had. Testing this before the dialog spares the
        // user from naming a file that could not be filled.
        QImage pic(size, QImage::Format_ARGB32);
        if (pic.isNull()) {
            platform::showMessage(Strings::get("msgOutOfMemoryChart"), platform::MessageIcon::Warning);
            return true;
        }
        Kestrova* app = Routines::theapp;
        QString folder = app ? app->folder_stitchedviews : QString();
        // The stitched-views folder may be unset or gone from the disk; Documents is offered
        // instead.
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = app ? app->specialfolderdocuments : QString();
        QString suggested = Strings::get("msStitchesString") + QStringLiteral(".png");
        if (!win.m_originalname.isEmpty()) {
            QString name = win.windowTitle();
            // The extension is found in any letter case and its six characters are cut out:
            // "Rose.chart" becomes "Rose" and is offered as "Rose_view.png".
            const qsizetype ext = name.indexOf(QStringLiteral(".chart"), 0, Qt::CaseInsensitive);
            if (ext >= 0) name.remove(ext, 6);
            suggested = name + QStringLiteral("_view.png");
        }
        const QString path = chooseSaveTarget(QStringLiteral("Save As PNG"), QDir(folder).filePath(suggested),
                                              QStringLiteral("PNG (*.png)"), QStringLiteral(".png"));
        if (path.isEmpty()) return true;
        // A new QImage holds uninitialised memory, so it is filled before painting.
        pic.fill(Qt::white);
        PageSource src{copy.chart, copy.view, *copy.tiles, copy.settings, {}, 0, 0, {}, false, false,
                       [](const QString& m) { platform::showMessage(m, platform::MessageIcon::Warning); }};
        // Title, grid, row numbers and page number belong to printed pages and are switched off
        // for the picture.
        src.prefs.printtitle = false;
        src.prefs.chkGrid = false;
        src.prefs.printRowNumbers = false;
        src.prefs.bShowPageNo = false;
        PageRenderArgs a;
        // The whole chart is rendered as a single page, so the page's cell counts equal the totals
        // and the centre is half of each.
        a.nx = copy.chart.ChartWidth;
        a.ny = copy.chart.ChartHeight;
        a.cell = stitchedViewCell(copy.chart.ChartWidth, copy.chart.ChartHeight);
        a.centreX = copy.chart.ChartWidth / 2.0;
        a.centreY = copy.chart.ChartHeight / 2.0;
        a.type = kPageStitched;
        a.totalW = copy.chart.ChartWidth;
        a.totalH = copy.chart.ChartHeight;
        {
            // The block ends the painter before the picture is passed on to be saved.
            QPainter g(&pic);
            renderpage(src, &g, a);
        }
        QString why;
        if (!platform::replaceFileWithPicture(path, pic, "PNG", &why)) {
            platform::showMessage(Strings::get("msgPictureNotSaved") + QLatin1Char(' ') + path + u'\n' + why,
                                  platform::MessageIcon::Warning);
            return true;
        }
        HelpPages::openLocal(path);
        return true;
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("_mnuExportStitch_Action"), QString::fromUtf8(e.what()));
        // Any standard exception, not just a failed allocation, ends in this out-of-memory
        // message; the log keeps the actual text.
        platform::showMessage(Strings::get("msgOutOfMemoryChart"), platform::MessageIcon::Warning);
        return true;
    }
}

bool _ExportPNG_Action(DesignWindow& win) {
    Chart copy(static_cast<const Chart&>(win));
    Layers_MergeAllForPrint(copy);
    const QImage pic = chartThumbnail(copy);
    Kestrova* app = Routines::theapp;
    // Offered in Documents: a bare name would open the dialog in the program's working folder.
    const QString path = chooseSaveTarget(
        QString(),
        QDir(app ? app->specialfolderdocuments : QDir::homePath()).filePath(QStringLiteral("preview.png")),
        QStringLiteral("PNG (*.png)"), QStringLiteral(".png"));
    QString why;
    // Tested from left to right: a cancelled dialog or a null picture stops before the write, and
    // the message appears only after a write that failed.
    if (!path.isEmpty() && !pic.isNull() && !platform::replaceFileWithPicture(path, pic, "PNG", &why))
        platform::showMessage(Strings::get("msgPictureNotSaved") + QLatin1Char(' ') + path + u'\n' + why,
                              platform::MessageIcon::Warning);
    return true;
}

void registerFileExportCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("mnuExportStitch"), [](DesignWindow& w) { _mnuExportStitch_Action(w); });
    registry.add(QStringLiteral("ExportPNG"), [](DesignWindow& w) { _ExportPNG_Action(w); });
    registry.add(QStringLiteral("mnuCSV"), [](DesignWindow& w) { _mnuCSV_Action(w); });
    registry.add(QStringLiteral("mFileProperties"), [](DesignWindow& w) { openChartProperties(w); });
    // The number that comes with the command is used as the column count, so an index of 0 prints
    // nothing.
    registry.addIndexed(QStringLiteral("mnuThreadSorter"), [](DesignWindow& w, int n) { _mnuThreadSorter_Action(w, n); });
}
