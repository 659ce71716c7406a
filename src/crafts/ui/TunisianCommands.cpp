/*
 * Turns a window's chart into written Tunisian crochet instructions. Tunisian() drives the run: it
 * flattens a private copy of the chart, lets a dialog collect the choices into TunisianOptions,
 * then sends them down one of three routes: a colour-block PDF, a text file or a PDF of the
 * pattern text. The routes share the Kestrova object for folders, wording and PDF settings, and
 * its null case is handled throughout. Both PDF routes finish in reportPdf, which opens the file
 * or reports the failure.
 */
#include "crafts/ui/TunisianCommands.h"

#include "app/ApplicationCommands.h"
#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/SaveTarget.h"
#include "base/Strings.h"
#include "chart/LayerEdits.h"
#include "chart/StitchEdits.h"
#include "chart/StructureEdits.h"
#include "crafts/ColourBlockPdf.h"
#include "crafts/TunisianInstructions.h"
#include "crafts/TunisianPdf.h"
#include "crafts/ui/FRMTUNISIAN.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "platform/Dialogs.h"
#include "windows/frmPrefs.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

#include <exception>
#include <optional>

namespace {

// Gathers the wording into one value, so the instruction writers need no pointer to the
// application. Without an app the result keeps its default-constructed fields.
CrochetWording wordingOf(const Kestrova* app) {
    CrochetWording w;
    if (!app) return w;
    w.CrochetHeadingLeft = app->CrochetHeadingLeft;
    w.CrochetHeadingRight = app->CrochetHeadingRight;
    w.CrochetTimes = app->CrochetTimes;
    w.CrochetComma = app->CrochetComma;
    w.CrochetLBracket = app->CrochetLBracket;
    w.CrochetRBracket = app->CrochetRBracket;
    w.CrochetColon = app->CrochetColon;
    w.CrochetEnd = app->CrochetEnd;
    w.CrochetRows = app->CrochetRows;
    w.newbobblewords = app->newbobblewords;
    w.bobbleSCFirst = app->bobbleSCFirst;
    w.crochetBefore = app->crochetBefore;
    w.crochetAfter = app->crochetAfter;
    w.crochetNotes = app->crochetNotes;
    w.CrochetFSize = app->CrochetFSize;
    w.crochetReduceLeft = app->crochetReduceLeft;
    w.crochetReduceRight = app->crochetReduceRight;
    w.crochetReduceBoth = app->crochetReduceBoth;
    return w;
}

// The folder set in the application wins; the system's documents location is used when there is no
// app or its setting is empty.
QString documentsFolder(const Kestrova* app) {
    if (app && !app->specialfolderdocuments.isEmpty()) return app->specialfolderdocuments;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void showFailure(const QString& what) {
    Routines::WriteLog(QStringLiteral("Exception in Tunisian ") + what);
    platform::showMessage(Strings::get("msgCrochetFailed") + what, platform::MessageIcon::Warning);
}

// Asks for the text file and writes it; a failed write keeps the old file and opens nothing.
void saveText(DesignWindow& win, const QString& text) {
    Kestrova* app = Routines::theapp;
    const QString name =
        instructionFileName(win.ChartTitle, QStringLiteral(".txt"), Strings::get("lUntitled"));
    const QString path =
        chooseSaveTarget(Strings::get("mFileOutPutTunisian"), QDir(documentsFolder(app)).filePath(name),
                         QStringLiteral("All files (*)"), QStringLiteral(".txt"));
    // An empty path ends the command quietly, with no file and no message.
    if (path.isEmpty()) return;
    QString error;
    if (!SaveInstructionText(path, text, &error)) {
        Routines::WriteLog(QStringLiteral("Tunisian: cannot write ") + path + QStringLiteral(": ") + error);
        platform::showMessage(Strings::get("msgFileInUse") + u'\n' + error, platform::MessageIcon::Warning);
        return;
    }
    HelpPages::openLocal(path);
}

// With no app only the producer is filled in and the other settings keep their defaults. pdfSetts
// is tested on its own because it can be null while the app exists.
TunisianPdfSettings pdfSettingsOf(const Kestrova* app) {
    TunisianPdfSettings settings;
    if (app) {
        settings.pageSize = app->mTunisianPDFSize;
        settings.margin = app->CrochetPDFPMARGIN;
        settings.fontSize = app->CrochetFSize;
        settings.explodedBobble = app->bExplodedBobble;
        settings.addLines = app->bAddlinestoTunisian;
        if (app->pdfSetts) settings.author = app->pdfSetts->m_PDFAuthor;
    }
    settings.producer = Routines::gProgName();
    return settings;
}

// The PDF path the user picks, ".pdf" added when missing; empty when cancelled.
QString askPdfPath(const QString& title) {
    const QString name = instructionFileName(title, QStringLiteral(".pdf"), Strings::get("lUntitled"));
    return chooseSaveTarget(Strings::get("mFileOutPutTunisian"),
                            QDir(documentsFolder(Routines::theapp)).filePath(name),
                            QStringLiteral("PDF Files (*.pdf)"), QStringLiteral(".pdf"));
}

// Passes ok through as its result, so a caller can return it directly. The path goes to the log
// only; the user sees just the reason.
bool reportPdf(bool ok, const QString& path, const QString& error) {
    if (!ok) {
        Routines::WriteLog(QStringLiteral("Tunisian: cannot write ") + path + QStringLiteral(": ") + error);
        // The line break is added only when a reason follows it, so an empty error leaves no blank
        // second line.
        platform::showMessage(Strings::get("msgFileInUse") + (error.isEmpty() ? QString() : u'\n' + error),
                              platform::MessageIcon::Warning);
        return false;
    }
    HelpPages::openLocal(path);
    return true;
}

// The path is asked for before any row is scanned, so cancelling costs no work. The work chart
// must be the merged copy that area was measured on, since rows, pictures and area are combined in
// one run.
void saveColourBlocks(DesignWindow& win, const Chart& work, const UsedArea& area, TunisianOptions& options) {
    const QString path = askPdfPath(win.ChartTitle);
    if (path.isEmpty()) return;
    Kestrova* app = Routines::theapp;
    ColourBlockRun run;
    run.TheTitle = options.TheTitle;
    run.documentTitle = win.windowTitle();
    run.bTopDown = options.bTopDown;
    run.bAsBobble = options.bAsBobble;
    run.area = area;
    TunisianRows rows = scanTunisianRows(work, area, options);
    // Copied after the scan, unlike the other options, so a change the scan makes to
    // options.sequence would reach the run as well.
    run.sequence = options.sequence;
    // Only this member is moved out of rows; used is left in place for the next line.
    run.TunisianRowLines = std::move(rows.TunisianRowLines);
    run.used = rows.used;
    const CrochetWording wording = wordingOf(app);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    // A font size of 9 stands in when there is no app to ask.
    const bool ok = writeColourBlockPdf(work, path, run, pdfSettingsOf(app), app ? app->CrochetFSize : 9,
                                        wording, &error);
    // Restored before reportPdf, so that a warning it shows appears under the normal cursor.
    QApplication::restoreOverrideCursor();
    reportPdf(ok, path, error);
}

} // namespace

bool TunisianPDF(DesignWindow& win, const QString& title, const QString& unused, const QString& body,
                 bool bobble, const Chart* merged) {
    Q_UNUSED(unused);
    const QString path = askPdfPath(title);
    if (path.isEmpty()) return false;
    // Declared outside the branch because merged may point into it until the PDF is written. It is
    // filled only when the caller gave no merged chart, which spares a second copy and merge.
    std::optional<Chart> own;
    if (!merged) {
        own.emplace(static_cast<const Chart&>(win));
        Layers_MergeAllForPrint(*own);
        merged = &*own;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool ok =
        writeTunisianPdf(*merged, path, title, body, bobble, pdfSettingsOf(Routines::theapp), &error);
    QApplication::restoreOverrideCursor();
    // A failed write returns false just as a cancelled dialog does; only the failed write shows a
    // message.
    return reportPdf(ok, path, error);
}

void Tunisian(DesignWindow& win, bool forPrinting) {
    Kestrova* app = Routines::theapp;
    try {
        // Must come before the copy is taken, so that what it clears from the window's chart is
        // missing from the copy too.
        StripStragglers(win);
        if (app) frmPrefs::ShowContext(*app, QStringLiteral("crochet"));
        // The run's own flattened copy: the user's chart and undo list are never touched.
        Chart work(static_cast<const Chart&>(win));
        Layers_MergeAllForPrint(work);

        FRMTUNISIAN dialog(app, &win);
        dialog.bForPrinting = forPrinting;
        dialog.parentwin = &win;
        // Filled before it runs, so a scripted run sees the stored choices as a shown one does.
        dialog.Event_Activate();
        platform::dialogs().runDialog(dialog);
        dialog.parentwin = nullptr;
        // The dialog's own flag decides here; the result of runDialog is not used. Each early
        // return calls GetUsedCount itself, because the call at the end is reached only by falling
        // out of the try block.
        if (dialog.Cancelled) {
            win.GetUsedCount(false);
            return;
        }
        // Refused before any text is made. Exactly kMaxLetterColours colours still pass; one more
        // is refused.
        if (dialog.ident == 4 && win.palTotalcols > kMaxLetterColours) {
            platform::showMessage(Strings::get("szTooManyCols"), platform::MessageIcon::Warning);
            win.GetUsedCount(false);
            return;
        }
        TunisianOptions options;
        options.method = int(dialog.method);
        options.sequence = int(dialog.sequence);
        options.ident = int(dialog.ident);
        options.bTopDown = dialog.bTopDown;
        options.bAsBobble = dialog.bAsBobble;
        // Choice 3 has no text form: even with ToText set in the dialog it becomes false here, and
        // the branch below hands the run to saveColourBlocks.
        options.ToText = dialog.ToText && dialog.ident != 3;
        options.TheTitle = dialog.TheTitle;

        // Measured on the merged copy, so the area and the rows are taken from the same cells.
        const UsedArea area = Find_Used_Area(work, false);
        if (options.ident == 3) {
            saveColourBlocks(win, work, area, options);
            win.GetUsedCount(false);
            return;
        }
        // The text is complete before a file is asked for, so a cancelled save simply drops it.
        // The PDF route passes the window title, which also gives the suggested file name, while
        // saveText builds its name from ChartTitle.
        const QString text = TunisianPatternText(work, area, options, wordingOf(app));
        if (options.ToText)
            saveText(win, text);
        else
            TunisianPDF(win, win.windowTitle(), QString(), text, options.bAsBobble, &work);
    } catch (const std::exception& e) {
        // Both handlers end the exception here, since it must not travel on through Qt's event
        // loop. The bytes of what() are read in the local 8-bit encoding.
        showFailure(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showFailure(QStringLiteral("unknown error"));
    }
    win.GetUsedCount(false);
}

// The two commands run the same code and differ only in the forPrinting flag handed to the dialog.
void registerTunisianCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("FileTunisianCrochet"), [](DesignWindow& w) { Tunisian(w, false); });
    registry.add(QStringLiteral("FileTunisianCrochet1"), [](DesignWindow& w) { Tunisian(w, true); });
}
