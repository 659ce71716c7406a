#include "import/ui/ImportChart.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "design/DesignWindow.h"
#include "platform/Dialogs.h"

#include <exception>

namespace import {

int makeImportedChart(Kestrova& app, const Conversion& run, const ImportThreadList& threads,
                      const ImportChoices& given, const QImage& picture, bool assignSymbols, bool extraDetail) {
    if (!run.error.isEmpty()) {
        // A refused or failed conversion (missing calculator library, no threads) is told once.
        Routines::WriteLog(QStringLiteral("Exception in makeImportedChart ") + run.error);
        platform::showMessage(run.error);
        return -1;
    }
    if (run.mapped.width < 1 || run.mapped.height < 1) return -1;
    ImportChoices choices = given;
    choices.strands = app.iSTrands;
    const int b = std::max(choices.border, 0);
    const int slot = app.CreateNewDoc(run.mapped.width + 2 * b, run.mapped.height + 2 * b, choices.fabricCount,
                                      false, false, false, false, false);
    if (slot < 0) return -1;
    DesignWindow* win = app.charts[std::size_t(slot)];
    try {
        fillChart(*win, run.map, threads, run.mapped, choices.sliwidth, choices, run.inside);
        // Every entry takes the symbol chosen for its thread number; the list's own do not last,
        // nor block the favourites or a symbol the user fixed for a thread.
        if (assignSymbols) {
            win->AssignSymbols();
        } else {
            // A palette keeps its own symbols; an entry without one takes its thread's symbol
            // among those no other entry holds, once the others are all in place.
            for (int i = 1; i <= win->palTotalcols; ++i) {
                qint64& symbol = win->palSymbol[std::size_t(i)];
                if (symbol >= 0) continue;
                const int chosen = win->GetSymbolForThread(win->palNumber[std::size_t(i)]);
                symbol = chosen >= 0 ? chosen : i;
            }
        }
        win->ImportedX2 = picture.scaled(2 * run.mapped.width, 2 * run.mapped.height, Qt::IgnoreAspectRatio,
                                         Qt::FastTransformation);
        win->bHasExtraDetail = extraDetail;
        win->show();
        win->Resize_handler(false);
        win->Redraw(true, false);
        win->bvirgin(false);
        win->bchangedsincesave(true);
        return slot;
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in makeImportedChart ") + QString::fromUtf8(e.what()));
        platform::showMessage(QString::fromUtf8(e.what()));
        win->deleteLater();
        return -1;
    }
}

} // namespace import

#include "import/ui/wPreview.h"

namespace import {

void showConversionPreview(const Conversion& run, const QImage& maskPic, const QString& title) {
    if (!run.error.isEmpty()) {
        Routines::WriteLog(QStringLiteral("Exception in showConversionPreview ") + run.error);
        platform::showMessage(run.error);
        return;
    }
    wPreview w;
    w.pic = run.preview;
    w.newtitle = title;
    if (!maskPic.isNull()) w.maskpic = maskPic;
    w.resize(400, 466);
    platform::dialogs().runDialog(w);
}

} // namespace import
