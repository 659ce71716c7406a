#include "windows/FileExportCommands.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/LayerEdits.h"
#include "chart/Usage.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "platform/Dialogs.h"
#include "print/ThreadSorterSheet.h"
#include "render/SymbolSheet.h"
#include "windows/ThreadUsageCsv.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QUrl>

bool _mnuCSV_Action(DesignWindow& win) {
    try {
        // Counted on a copy with its layers merged: the window's chart and undo list stay untouched.
        Chart copy(static_cast<const Chart&>(win));
        Layers_MergeAllForPrint(copy);
        ChartUsage usage;
        GetUsedCount(copy, usage);
        Get_usage(copy, usage, 0, 0, copy.ChartWidth, copy.ChartHeight, false, 0);
        SetLengthPerStitches(copy, usage);

        Kestrova* app = Routines::theapp;
        ThreadCsvOptions options;
        options.metric = app && app->bMetric;
        options.optMultiply = app && app->optMultiply;
        options.commentsHeading =
            app && app->pdfSetts ? app->pdfSetts->pdfCommentsName : Strings::get("lComments");
        const QString folder = app ? app->specialfolderdocuments : QString();
        const QString path = platform::dialogs().saveFile(
            QStringLiteral("Save As CSV"), QDir(folder).filePath(win.ChartTitle.trimmed() + QStringLiteral(".csv")),
            QStringLiteral("CSV (*.csv)"));
        if (path.isEmpty()) return true;

        const QByteArray text = ThreadUsageCSV(copy, usage, options);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
            Routines::WriteLog(QStringLiteral("CSV not written: ") + path);
            platform::showMessage(Strings::get("msgCsvNotWritten") + QLatin1Char(' ') + path,
                                  platform::MessageIcon::Warning);
            return false;
        }
        platform::dialogs().openUrl(QUrl::fromLocalFile(path));
        return true;
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("_mnuCSV_Action"), QString::fromUtf8(e.what()));
        platform::showMessage(Strings::get("msgCsvNotWritten"), platform::MessageIcon::Warning);
        return false;
    }
}

bool _mnuThreadSorter_Action(DesignWindow& win, int columns) {
    if (win.palTotalcols < 1 || columns < 1) return false;
    // A print set-up of its own: the sheet never changes the one charts print with.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer);
    dialog.setObjectName(QStringLiteral("printDialog"));
    if (platform::dialogs().runDialog(dialog) != QDialog::Accepted) return false;
    Kestrova* app = Routines::theapp;
    const QString font = app ? app->fontname : QStringLiteral("Arial");
    return printThreadSorter(win, printer, columns, win.windowTitle(), font, win.symbolSheet().BlackSymbols) > 0;
}

void registerFileExportCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("mnuCSV"), [](DesignWindow& w) { _mnuCSV_Action(w); });
    registry.addIndexed(QStringLiteral("mnuThreadSorter"), [](DesignWindow& w, int n) { _mnuThreadSorter_Action(w, n); });
}
