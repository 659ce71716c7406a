// The cloth texture, free proportion and tracing-picture commands of the View menu, the read-only
// save of the File menu, and the symbol commands of the application's menus.
#include "design/ClothAndTracingCommands.h"

#include "base/SaveTarget.h"
#include "chart/LayerEdits.h"

#include "app/CommandRegistry.h"
#include "app/ContextHelp.h"
#include "app/Kestrova.h"
#include "app/MenuBarBuilder.h"
#include "base/FileTypes.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/ChartNames.h"
#include "chart/ChartSaving.h"
#include "chart/LayerEdits.h"
#include "design/DesignWindow.h"
#include "design/MenuEnabling.h"
#include "design/ShellCanvases.h"
#include "platform/Dialogs.h"
#include "render/ClothAndCanvasPictures.h"
#include "render/SymbolSheet.h"
#include "windows/OnionSkin.h"
#include "windows/frmKnit2.h"
#include "windows/frmOnionAdjust.h"
#include "windows/frmOver.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

// The cloth items whose texture is a woven cloth ask how large to draw it.
bool asksClothSize(int index) {
    return index >= 0 && index <= 14 && index != 8;
}

// The cell height from the width and the proportion; a height below one pixel resets the proportion.
void applyCellHeightRule(DesignWindow& win) {
    win.squaresizey = int(win.SquareSize * win.knitfactor);
    if (win.squaresizey < 1) {
        win.squaresizey = win.SquareSize;
        win.knitfactor = 1.0;
    }
}

} // namespace

QString clothPictureName(const MenuCatalogue& catalogue, int index) {
    for (const MenuEntry& e : catalogue.entries())
        if (e.index == index && e.name.compare(QLatin1String("Style"), Qt::CaseInsensitive) == 0)
            return e.icon;
    return {};
}

void _Style_Action(DesignWindow& win, int index) {
    const QString name = clothPictureName(win.menuCatalogue(), index);
    if (name.isEmpty()) return;
    Kestrova* app = Routines::theapp;
    if (!app) {
        Routines::WriteLog(QStringLiteral("Style is not available without the application"));
        return;
    }
    app->centralclothpic = opaqueCloth(win.menuCatalogue().picture(name));
    win.UserSelectedCloth = index;
    app->bBigCloth = false;
    app->applySettings();
    if (asksClothSize(index)) {
        frmOver question(app->centralclothpic, &win);
        platform::dialogs().runDialog(question);
    }
    for (QAction* a : findMenuItems(*win.menuBar(), QStringLiteral("Style")))
        a->setChecked(a->property("index").toInt() == index);
    win.SetClothView(win.palRGB[0]);
    win.Redraw(false, false);
}

void _mnuFreeSize_Action(DesignWindow& win) {
    frmKnit2 dialog(&win);
    platform::dialogs().runDialog(dialog);
    // Whatever the answer, the cell height follows the proportion the chart now has.
    applyCellHeightRule(win);
    win.create_col_sym(false, 0);
    win.Resize_handler(false);
    win.Redraw(false, false);
}

void _mnuOnionSkin_Action(DesignWindow& win) {
    OnionSkin dialog(&win);
    ContextHelp::show("onion", &win);
    ContextHelp::keepOver(dialog);
    dialog.cht = &win;
    platform::dialogs().runDialog(dialog);
    const bool present = !win.OnionPic.isNull();
    // The mark is the application's, so that the next activation of a window keeps it.
    setOnionSkinMark(win, present);
    // Cancel empties the dialog's path, so an earlier picture is kept without its path.
    win.Onionpicpath = present ? dialog.OnionPicPath : QString();
    win.Redraw(false, false);
}

void _OnionNewAdjust_Action(DesignWindow& win) {
    if (win.OnionPic.isNull()) return;
    frmOnionAdjust dialog(&win);
    dialog.parentwin = &win;
    platform::dialogs().runDialog(dialog);
}

namespace {

// The same file, however the path is written (links and ".." resolved where the file exists).
bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty()) return ca == cb;
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

} // namespace

void _mFilemFileSaveAsReadOnly_Action(DesignWindow& win) {
    try {
        Kestrova* app = Routines::theapp;
        const bool border = win.bIsborder;
        // Where the user last opened or saved a chart; the charts folder when that is gone.
        QString folder = app ? app->LastFolder : QString();
        if (!QFileInfo(folder).isDir() && app) folder = border ? app->folder_borders : app->folder_mycharts;
        if (!QFileInfo(folder).isDir() && app) folder = app->folder_mycharts;
        if (!QFileInfo(folder).isDir() && app) folder = app->specialfolderdocuments;
        // Named after the chart, but never the chart's own file: accepting the name offered must
        // not put a merged, read-only copy in place of the chart.
        const QString extension = border ? QStringLiteral(".BORDER") : QStringLiteral(".CHART");
        QString base = border ? QStringLiteral("newborder") : QStringLiteral("newchart");
        const QString ownName = QFileInfo(win.m_originalname).completeBaseName();
        if (!ownName.isEmpty()) base = ownName + QLatin1Char(' ') + Strings::get("lReadOnlyCopyName");
        QString suggested = QDir(folder).filePath(base + extension);
        for (int n = 2; sameFile(suggested, win.m_originalname); ++n)
            suggested = QDir(folder).filePath(base + QStringLiteral(" %1").arg(n) + extension);
        const FileTypes::FileType& type =
            border ? FileTypes::VESK_XStitchBorder : FileTypes::VESK_XStitchChart;
        const QString target =
            chooseSaveTarget(Strings::get("mFileSaveAs"), suggested, type.filter(),
                             QFileInfo(suggested).suffix().prepend(u'.'), [&win](const QString& chosen) {
                                 if (!sameFile(chosen, win.m_originalname)) return false;
                                 platform::showMessage(Strings::get("msgReadOnlyCopyOverOwnFile"),
                                                       platform::MessageIcon::Warning);
                                 return true;
                             });
        if (!target.isEmpty()) {
            // The copy holds the visible layers merged into its cells; the window's chart keeps
            // them as layers, so nothing needs undoing afterwards.
            Chart output(static_cast<const Chart&>(win));
            Layers_MergeAllForPrint(output);
            // The copy is not the chart's file: the window keeps its own title and file.
            win.SaveChartOf(output, target, true, false, true, true);
        }
        // Written or not, the chart counts as changed since its last save.
        win.bchangedsincesave(true);
        win.setwinmenu();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("mFilemFileSaveAsReadOnly"), QString::fromUtf8(e.what()));
    }
}

void _mnuSymbol_Action(Kestrova& app) {
    const int d = app.CreateNewDoc(64, 64, 14.0, true, false, false, false, true);
    if (d < 0) return;
    if (DesignWindow* editor = app.charts[size_t(d)]) editor->palbutton()->hide();
    for (int i = 0; i <= 3; ++i)
        if (i != d)
            if (DesignWindow* other = app.charts[size_t(i)]) other->showMinimized();
}

void _mPrefsReplaceSymbolspng_Action(Kestrova& app) {
    const QDir support(app.folder_support);
    const QString standard = support.filePath(QStringLiteral("newsymbols.png"));
    const QString own = support.filePath(QStringLiteral("mysymbols.png"));
    // The user's own set may be the only copy of their work: deleting it is asked first.
    if (QFileInfo::exists(own) && platform::dialogs().ask(Strings::get("msgReplaceOwnSymbols"),
                                                          {Strings::get("mbYes"), Strings::get("bCancel")}, 1,
                                                          1, platform::MessageIcon::Warning, QString()) != 0)
        return;
    try {
        QFile::remove(standard);
        QFile::remove(own);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("mPrefsReplaceSymbolspng"), QString::fromUtf8(e.what()));
    }
    try {
        const QImage set(SymbolSheet::standardSheetResource());
        if (set.isNull() || !set.save(standard, "PNG")) throw std::runtime_error("not written");
        platform::showMessage(Strings::get("msgSaved"));
        // Both kinds of chart may draw with the replaced set (knitting charts without their own).
        for (const bool knit : {false, true}) {
            SymbolSheet& sheet = app.symbols(knit);
            if (knit && !sheet.isLoaded()) continue;
            sheet.symbolsneedrecreating = true;
            sheet.bUsingCustomSymbols = false;
            app.dosymbols(knit, false);
        }
        app.settingsChanged();
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("could not save the symbols"));
    }
}

void registerClothAndTracingCommands(CommandRegistry& r) {
    r.addIndexed(QStringLiteral("Style"), [](DesignWindow& w, int i) { _Style_Action(w, i); });
    r.add(QStringLiteral("mnuFreeSize"), [](DesignWindow& w) { _mnuFreeSize_Action(w); });
    r.add(QStringLiteral("mnuOnionSkin"), [](DesignWindow& w) { _mnuOnionSkin_Action(w); });
    r.add(QStringLiteral("OnionNewAdjust"), [](DesignWindow& w) { _OnionNewAdjust_Action(w); });
    r.add(QStringLiteral("mFilemFileSaveAsReadOnly"),
          [](DesignWindow& w) { _mFilemFileSaveAsReadOnly_Action(w); });
    r.addApp(QStringLiteral("mnuSymbol"), [](Kestrova& a) { _mnuSymbol_Action(a); });
    r.addApp(QStringLiteral("mPrefsReplaceSymbolspng"),
             [](Kestrova& a) { _mPrefsReplaceSymbolspng_Action(a); });
    // The favourite-symbols window comes with its own area; until then its item stays disabled.
}
