#include "print/ui/PrintCommands.h"

#include "app/CommandRegistry.h"
#include "app/MenuBarBuilder.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/ShellCanvases.h"
#include "design/DesignWindow.h"
#include "platform/Dialogs.h"
#include "print/ColourwaysSheet.h"
#include "print/PrinterOutput.h"
#include "print/ui/PrintCopy.h"
#include "print/ui/PrintFailureMessage.h"
#include "print/ui/frmPrintSettings.h"

#include <QAction>
#include <QListWidget>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// A print is of the main colours in colour blocks, and the window is left showing that look: its
// colourway and view style are reset, whichever way the print window closed.
void showPrintedLook(DesignWindow& win) {
    win.CurrentColorway = 0;
    if (QKBar* bar = win.LowerToolbar())
        if (iconButton* b = bar->GetButton(QStringLiteral("Colorways"))) b->setCaption(QStringLiteral("Original"));
    win.doKiller2(QStringLiteral("Colo Blocks"));
    // The View menu's style items tick the style the window now shows.
    if (const QMenuBar* bar = win.menuBar())
        for (QAction* item : findMenuItems(*bar, QStringLiteral("mnuViewStyle")))
            item->setChecked(item->property("index").toInt() == win.iViewMode);
}

} // namespace

void StartPrintJob(DesignWindow& win, bool selection, bool pdfOnly, bool usedOnly) {
    try {
        PrintCopy copy(win, usedOnly);
        if (Kestrova* app = Routines::theapp) sharedPrinter(*app);
        int x1 = 0, y1 = 0, x2 = copy.chart.ChartWidth - 1, y2 = copy.chart.ChartHeight - 1;
        if (selection) {
            x1 = win.selectedx;
            y1 = win.selectedy;
            x2 = win.selectedxx;
            y2 = win.selectedyy;
        }
        copy.countUsage(x1, y1, x2, y2);
        PrintWrapper(win, copy, x1, y1, x2, y2, pdfOnly, selection);
        if (selection) win.Kill_Selector(true);
        showPrintedLook(win);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("StartPrintJob"), QString::fromUtf8(e.what()));
    }
}

void PrintWrapper(DesignWindow& win, PrintCopy& copy, int x1, int y1, int x2, int y2, bool pdfOnly,
                  bool selection) {
    Kestrova* app = Routines::theapp;
    // The chart window is disabled only while the print window is open; every exit enables it.
    struct Reenable {
        DesignWindow& w;
        bool armed = false;
        ~Reenable() {
            if (!armed) return;
            if (QWidget* list = static_cast<QWidget*>(w.listPal())) list->setEnabled(true);
            if (QWidget* grid = static_cast<QWidget*>(w.maingrid())) grid->setEnabled(!w.bReadOnly);
        }
    } reenable{win};
    try {
        try {
            if (app) app->ShowContext(QStringLiteral("print"), &win);
        } catch (const std::exception&) {
            Routines::WriteLog(QStringLiteral("Cant show context"));
        }
        if (CheckDUpeSymbol(copy.chart)) return;
        if (app) {
            // The shared page set-up prints at the printer's full resolution (made so on creation).
            sharedPrinter(*app);
            app->bPrinterSetup = true;
        }
        if (x2 - x1 < 1 || y2 - y1 < 1) return;
        if (win.listPal()) win.listPal()->setEnabled(false);
        if (QWidget* grid = static_cast<QWidget*>(win.maingrid())) grid->setEnabled(false);
        reenable.armed = true;
        frmPrintSettings dialog(false, &win);
        dialog.bPDFOnly = pdfOnly;
        dialog.bselected = selection;
        dialog.m_chartWidth = x2 - x1;
        dialog.m_chartHeight = y2 - y1;
        dialog.startx = x1;
        dialog.starty = y1;
        dialog.endx = x2;
        dialog.endy = y2;
        dialog.parentwin = &win;
        dialog.printing = &copy;
        if (app) copy.applyOptions(*app);
        platform::dialogs().runDialog(dialog);
        dialog.parentwin = nullptr;
        dialog.printing = nullptr;
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in printwrapper ") + QString::fromUtf8(e.what()));
    }
}

void _mnuBulkPDF_Action(DesignWindow& win) {
    Kestrova* app = Routines::theapp;
    frmPrintSettings dialog(true, &win);
    dialog.parentwin = &win;
    if (app) {
        sharedPrinter(*app);
        app->bPrinterSetup = true;
    }
    // The window counts over the chart it was opened from until the run starts, so that its label
    // shows the square size the options give; the run counts each chart over a copy of its own.
    PrintCopy copy(win, false);
    dialog.printing = &copy;
    if (app) copy.applyOptions(*app);
    platform::dialogs().runDialog(dialog);
    dialog.parentwin = nullptr;
    dialog.printing = nullptr;
}

void DesignWindow::StartPrintJob(bool selection, bool pdfOnly, bool usedOnly) {
    ::StartPrintJob(*this, selection, pdfOnly, usedOnly);
}

namespace {

void pageSetup(Kestrova& app) {
    QPageSetupDialog dialog(&sharedPrinter(app));
    dialog.setObjectName(QStringLiteral("pageSetupDialog"));
    platform::dialogs().runDialog(dialog);
    app.bPrinterSetup = true;
}

} // namespace

// The colourways sheet goes straight to a printer of its own, at its full resolution: no preview,
// and the page set-up charts share is left alone.
void _mnuColorways_Action(DesignWindow& w) {
    try {
        if (w.palTotalcols < 1) return;
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer);
        dialog.setObjectName(QStringLiteral("printDialog"));
        if (platform::dialogs().runDialog(dialog) != QDialog::Accepted) return;
        showPrintFailure(printer, printSheets(printer, [&w](QPagedPaintDevice& device) {
                             return PrintColorways(w, w, w.settings(), device, w.windowTitle());
                         }));
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("_mnuColorways_Action"), QString::fromUtf8(e.what()));
    }
}

void registerPrintCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("mnuColorways"), _mnuColorways_Action);
    registry.add(QStringLiteral("FilePrint"), [](DesignWindow& w) { StartPrintJob(w, false, false, false); });
    registry.add(QStringLiteral("mnuPrintSelection"), [](DesignWindow& w) { StartPrintJob(w, true, false, false); });
    registry.add(QStringLiteral("mnuPrintUsedOnly"), [](DesignWindow& w) { StartPrintJob(w, false, false, true); });
    registry.add(QStringLiteral("mnuBulkPDF"), _mnuBulkPDF_Action);
    // With no chart in front: the page set-up every chart prints with; it changes the shared
    // printer itself.
    registry.addApp(QStringLiteral("FilePrinterSetup"), pageSetup);
    // With a chart in front, the window answers first: the system's print dialog on that same
    // printer, whatever it answers. Only should that fail does the page set-up follow.
    registry.add(QStringLiteral("FilePrinterSetup"), [](DesignWindow&) {
        Kestrova* app = Routines::theapp;
        if (!app) return;
        try {
            QPrintDialog dialog(&sharedPrinter(*app));
            dialog.setObjectName(QStringLiteral("printDialog"));
            platform::dialogs().runDialog(dialog);
            app->bPrinterSetup = true;
        } catch (const std::exception& e) {
            Routines::LogException(QStringLiteral("FilePrinterSetup"), QString::fromUtf8(e.what()));
            platform::showMessage(QStringLiteral("Error"));
            pageSetup(*app);
        }
    });
}
