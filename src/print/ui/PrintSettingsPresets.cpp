// The print settings window's presets: its options to and from a ".PRNX" file.
#include "app/Kestrova.h"
#include "base/FileTypes.h"
#include "base/Routines.h"
#include "base/SaveTarget.h"
#include "base/Strings.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"
#include "platform/PopupMenu.h"
#include "print/PrintSettingsFile.h"
#include "print/ui/PrintCopy.h"
#include "print/ui/frmPrintSettings.h"

#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {
// The one file type behind both dialogs, so saving and loading filter by the same extension.
constexpr FileTypes::FileType kPrnxFiles{"PRNX Files (Printer Settings)", "PRNX"};
} // namespace

// Offers saving or loading a preset at the pointer. The chosen entry is told by its text, compared
// with the same string lookups that filled the menu, so the two texts must differ.
void frmPrintSettings::btnSetSave1_action() {
    QMenu menu(this);
    menu.addAction(Strings::get("mFileSave"));
    menu.addAction(Strings::get("mLoad4PDF"));
    QAction* chosen = platform::popUp(menu, QCursor::pos());
    if (!chosen) return;
    if (chosen->text().compare(Strings::get("mFileSave"), Qt::CaseInsensitive) == 0)
        savePreset();
    else if (chosen->text().compare(Strings::get("mLoad4PDF"), Qt::CaseInsensitive) == 0)
        loadPreset();
}

void frmPrintSettings::savePreset() {
    if (!app) return;
    PrintPresetOptions o;
    o.m_PrintSize = app->m_PrintSize;
    o.m_printstyle = app->m_printstyle;
    o.m_printkey = app->m_printkey;
    o.pdfOverlap = app->pdfSetts ? app->pdfSetts->pdfOverlap : 0;
    o.bBSGrey = app->bBSGrey;
    o.bPrintCentres = app->bPrintCentres;
    o.chkGrid = app->chkGrid;
    o.bprintRealCols = app->bprintRealCols;
    o.printRowNumbers = app->printRowNumbers;
    o.bShowPageNo = app->bShowPageNo;
    o.printleftmargin = app->printleftmargin;
    o.printtitle = app->printtitle;
    o.chkUsedOnly = chkUsedOnly->isChecked();
    o.mCopyRite = printing ? printing->chart.mCopyRite : QString();
    o.printthick = app->printthick;
    o.printthin = app->printthin;
    o.fontname = app->fontname;
    o.mPdfCopyrite = app->pdfSetts && app->pdfSetts->mPdfCopyrite;
    const QString target =
        chooseSaveTarget(Strings::get("psSelectPrnx"),
                         QDir(app->specialfolderdocuments).filePath(QStringLiteral("myprintsettings.PRNX")),
                         kPrnxFiles.filter());
    // An empty target means that no file was chosen, and nothing is written.
    if (target.isEmpty()) return;
    QString why;
    if (!platform::replaceFileContent(target, writePrintSettings(o), &why))
        platform::showMessage(Strings::get("msgWriteErrorIn") + QDir::toNativeSeparators(target) + u'\n' + why,
                              platform::MessageIcon::Warning);
}

// Reads a preset into o first and touches the app only once the status is Applied, so a file that
// fails leaves the options as they were.
void frmPrintSettings::loadPreset() {
    if (!app) return;
    const QString path = platform::dialogs().openFile(Strings::get("psSelectPrnx"), app->specialfolderdocuments,
                                                      kPrnxFiles.filter());
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    PrintPresetOptions o;
    o.m_PrintSize = app->m_PrintSize;
    o.m_printstyle = app->m_printstyle;
    o.pdfOverlap = app->pdfSetts ? app->pdfSetts->pdfOverlap : 0;
    o.printleftmargin = app->printleftmargin;
    o.mCopyRite = printing ? printing->chart.mCopyRite : QString();
    o.printthick = app->printthick;
    o.printthin = app->printthin;
    o.fontname = app->fontname;
    QFile file(path);
    // Stays Unreadable when the file does not open or is over the size limit, so both end in the
    // same message as unreadable content.
    PrintSettingsStatus status = PrintSettingsStatus::Unreadable;
    if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxPrintSettingsBytes)
        status = readPrintSettings(file.read(kMaxPrintSettingsBytes + 1), o);
    switch (status) {
    case PrintSettingsStatus::Unreadable:
        platform::showMessage(Strings::get("psErrorAccessing"));
        return;
    case PrintSettingsStatus::WrongRoot:
        platform::showMessage(Strings::get("psUnreadable"));
        return;
    // Ends without a message and without a change.
    case PrintSettingsStatus::Empty:
        return;
    case PrintSettingsStatus::Applied:
        break;
    }
    app->m_PrintSize = o.m_PrintSize;
    app->m_printstyle = o.m_printstyle;
    app->m_printkey = o.m_printkey;
    if (app->pdfSetts) {
        app->pdfSetts->pdfOverlap = o.pdfOverlap;
        app->pdfSetts->mPdfCopyrite = o.mPdfCopyrite;
    }
    app->bBSGrey = o.bBSGrey;
    app->bPrintCentres = o.bPrintCentres;
    app->chkGrid = o.chkGrid;
    app->bprintRealCols = o.bprintRealCols;
    app->printRowNumbers = o.printRowNumbers;
    app->bShowPageNo = o.bShowPageNo;
    app->printleftmargin = o.printleftmargin;
    app->printtitle = o.printtitle;
    // Goes through setChartText, so that outside bulk mode the window's chart gets the text too
    // and is marked as changed if it differs.
    setChartText(false, o.mCopyRite);
    app->printthick = o.printthick;
    app->printthin = o.printthin;
    app->fontname = o.fontname;
    // With the flag cleared, Initialise_me copies the app's options into the controls again and
    // recounts the pages. It also sets the used-area box from app->bPrintUsedOnly, so the preset's
    // own tick has to be set after it.
    bInitialised = false;
    Initialise_me();
    chkUsedOnly->setChecked(o.chkUsedOnly);
}
