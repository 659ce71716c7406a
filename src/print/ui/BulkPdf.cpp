// The print settings window's bulk run: every chart of a folder as a PDF beside it.
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "design/DesignWindow.h"
#include "design/ForeignFormats.h"
#include "pdf/PDFSettings.h"
#include "platform/Dialogs.h"
#include "print/PrintOutputs.h"
#include "print/ui/PrintCopy.h"
#include "print/ui/frmPrintSettings.h"
#include "controls/zPopupMenu.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryFile>

#include <memory>

namespace {

// A PC Stitch pattern of version 4 to 7, by its first bytes.
bool isPcStitchPattern(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // 23 bytes is exactly the length of "PCStitch 5 Pattern File", the text compared below.
    const QByteArray head = f.read(23);
    if (head.isEmpty()) return false;
    // Version 4 is known by this one byte; versions 5 to 7 by their text, cut at the first zero
    // byte and compared without regard to case.
    if (head.at(0) == 4) return true;
    QByteArray text = head;
    const int zero = int(text.indexOf('\0'));
    if (zero >= 0) text.truncate(zero);
    for (int v = 5; v <= 7; ++v)
        if (QString::fromLatin1(text).compare(QStringLiteral("PCStitch %1 Pattern File").arg(v), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// Returns bare file names in name order; the caller joins them to the folder. Only a .PAT file is
// opened to check its contents, while a .CHART file is taken by its ending alone.
QStringList frmPrintSettings::bulkCandidates(const QString& folder) {
    QStringList taken;
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& e : entries) {
        // Keeps the window painting during a long folder scan, while clicks and keys stay queued
        // until a later call takes them.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const QString name = e.fileName();
        if (e.isDir() || e.isHidden() || name.startsWith(QLatin1Char('.'))) continue;
        if (name.endsWith(QStringLiteral(".CHART"), Qt::CaseInsensitive) ||
            (name.endsWith(QStringLiteral(".PAT"), Qt::CaseInsensitive) && isPcStitchPattern(e.filePath())))
            taken.append(name);
    }
    return taken;
}

// Handles one chart at a time: opens it in a new document slot, hides its window, makes a print
// copy, applies this window's controls to that copy and the application, and writes the PDF. The
// settings window's own parentwin and printing are borrowed for each chart, so they have to be put
// back on every way out of the loop body.
void frmPrintSettings::dothebulkthing() {
    DesignWindow* const opener = parentwin;
    PrintCopy* const openerCopy = printing;
    try {
        const QString folder = platform::dialogs().chooseFolder(Strings::get("psSelectChartFolder"),
                                                                app ? app->specialfolderdocuments : QString());
        const QFileInfo fi(folder);
        if (folder.isEmpty() || !fi.isDir() || !fi.isWritable()) {
            platform::showMessage(Strings::get("psCannotUseFolder"));
            return;
        }
        // The write test uses a file of its own, so that no file of the user's is touched.
        {
            QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("kestrova-write-test-XXXXXX")));
            // "testwrite" is 9 bytes long. The flush pushes them out of the buffer, so a full disk
            // shows here and not in the middle of the run.
            bool ok = probe.open() && probe.write("testwrite") == 9 && probe.flush();
            const QString probePath = probe.fileName();
            probe.close();
            ok = ok && QFileInfo::exists(probePath);
            // The probe is removed by hand because a folder in which files can be made but not
            // deleted is refused too.
            if (!ok || !probe.remove()) {
                platform::showMessage(Strings::get("psCannotWrite"));
                return;
            }
        }
        const QStringList names = bulkCandidates(folder);
        if (names.isEmpty()) {
            platform::showMessage(Strings::get("psNoCharts"));
            return;
        }
        lstFiles->addItem(Strings::get("psProcessingIn") + QLatin1Char(' ') + QDir(folder).dirName());
        lstFiles->addItem(Strings::get("psPleaseWait"));
        for (const QString& name : names) {
            // Cancel and close are looked at only here, so a chart already begun is finished
            // first.
            if (bCancelBulk || bClosed) break;
            const QString path = QDir(folder).filePath(name);
            if (!app) break;
            const int slot = app->CreateNewDoc(100, 100, 14.0, true, false, false, false, false);
            // No slot was given, so there is no window to clean up and the next chart is tried.
            if (slot < 0) continue;
            DesignWindow* win = app->charts[size_t(slot)];
            std::unique_ptr<PrintCopy> copy;
            try {
                if (name.endsWith(QStringLiteral(".PAT"), Qt::CaseInsensitive)) ImportPatternInto(*app, path, slot);
                else app->LoadDoc(path, slot, name, false, false);
                // The slot is read again, since the pointer taken before loading may no longer be
                // the window it holds. An empty slot skips the printing but still goes through the
                // clean-up.
                win = app->charts[size_t(slot)];
                if (win) {
                    win->hide();
                    copy = std::make_unique<PrintCopy>(*win, false);
                    // The run has its own Cancel button, read between charts: a click on it
                    // while a chart prints must wait for it, not be dropped.
                    copy->job->watchCancelKeys = false;
                    // From here to the clean-up these two members refer to this chart and not to
                    // the opener.
                    parentwin = win;
                    printing = copy.get();
                    if (app->pdfSetts) app->pdfSetts->mPdfCopyrite = chkCopyrite->isChecked();
                    copy->countUsage(0, 0, copy->chart.ChartWidth, copy->chart.ChartHeight);
                    app->bprintRealCols = !chkUseReal->isChecked();
                    StyleHasChanged(PrintyOutPutType->ListIndex());
                    app->m_printoutputindex = PrintyOutPutType->ListIndex();
                    app->chkGrid = chkGrid->isChecked();
                    copy->chart.mCopyRite = txtCopyrite->text();
                    copy->chart.ThickGridColor = bulkthickColor;
                    copy->chart.ThinGridcolor = bulkthinColor;
                    updatelabels(true);
                    saveaspdfbulkversion(path);
                }
            } catch (const std::exception& e) {
                // Caught inside the loop, so one chart that fails does not end the run.
                Routines::WriteLog(QStringLiteral("Error in bulkPDF ") + QString::fromUtf8(e.what()));
            }
            // Whatever happened to this chart, its window goes.
            printing = openerCopy;
            parentwin = opener;
            copy.reset();
            if (DesignWindow* w = app->charts[size_t(slot)]) {
                // The document was opened only to be printed, so its changed mark is cleared
                // before it is closed.
                w->bchangedsincesave(false);
                w->close();
            }
            // Qt holds back deferred deletions until control returns to the event loop that was
            // running when they were asked for. Sending them here frees each chart's objects
            // before the next is loaded, where a large folder would otherwise pile them up.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Error in bulkPDF ") + QString::fromUtf8(e.what()));
    }
    printing = openerCopy;
    parentwin = opener;
}

// Writes the PDF of the chart that parentwin and printing refer to at the time; path supplies only
// the file name and the lines in the list.
void frmPrintSettings::saveaspdfbulkversion(const QString& path) {
    try {
        lstFiles->addItem(Strings::get("psProcessing") + QLatin1Char(' ') + path);
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            lstFiles->addItem(Strings::get("psCannotRead"));
            return;
        }
        // The chart's own ending is kept, so "Rose.chart" gives "Rose.chart.pdf" and does not
        // collide with the PDF of "Rose.pat".
        const QString target = path + QStringLiteral(".pdf");
        if (QFileInfo::exists(target)) QFile::remove(target);
        // On failure the list gets no "saved" line, and the caller goes on to the next chart.
        if (!writePageFilesPdf(target, QString())) return;
        lstFiles->addItem(Strings::get("psPdfSaved") + QLatin1Char(' ') + QFileInfo(target).fileName());
        // Here the list repaints and a click on Cancel is taken.
        QCoreApplication::processEvents();
    } catch (const std::exception&) {
    }
}
