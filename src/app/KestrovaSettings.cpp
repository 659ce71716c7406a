// The one place the drawing code's settings are built from the application's preference fields.
#include "app/Kestrova.h"

#include "base/PreferenceGlobals.h"
#include "base/Routines.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "render/RenderSettings.h"
#include "render/SymbolSheet.h"

#include <exception>

// Joins everything a symbol sheet depends on into one comparable string, such as /s|0|F for folder
// /s, new symbols and font F. dosymbols records it after building a sheet, and a later difference
// means that the sheet is out of date.
QString Kestrova::sheetChoice() const {
    return folder_support + u'|' + (UseOldSymbols ? u'1' : u'0') + u'|' + userselectedfont;
}

// Copies in one direction, from the fields to the shared settings. An exception is logged and
// leaves the values copied so far in place.
void Kestrova::applySettings() {
    try {
        RenderSettings& s = *mRenderSettings;
        s.bColor = bColor;
        s.bLinesEveryInch = bLinesEveryInch;
        s.mThinDash = mThinDash;
        s.bViewCentres = bViewCentres;
        s.HighlightColor = HighlightColor;
        // The markup tile is made again only when its colour changed or there is none yet; other
        // calls keep the existing picture.
        if (s.markupcolor != markupcolor || s.Markup2.isNull()) {
            s.markupcolor = markupcolor;
            s.Markup2 = makeMarkupTile(markupcolor);
        }
        s.bshowaida = bshowaida;
        s.nDiamondStyle = nDiamondStyle;
        s.bBigCloth = bBigCloth;
        // A null cloth picture does not replace the one in use.
        if (!centralclothpic.isNull()) s.centralclothpic = centralclothpic;
        s.bShowMarkup = bShowMarkup;
        s.fontname = fontname;
        s.mLogopic = mLogopic;
        s.iBSDivide = iBSDivide;

        SymbolTilePrefs& t = s.tilePrefs;
        t.bprintRealCols = bprintRealCols;
        t.dfIsDark = Routines::dfIsDark;
        t.nDiamondStyle = nDiamondStyle;
        t.bshowaida = bshowaida;
        if (pdfSetts) t.mPDFFatTent = pdfSetts->mPDFFatTent;
        t.HighlightColor = HighlightColor;
        // The tile preferences live on between calls, so the table is emptied first; otherwise an
        // override the user removed would still be drawn.
        t.dicOverRides.clear();
        if (dicOverRides)
            for (auto it = dicOverRides->cbegin(); it != dicOverRides->cend(); ++it)
                t.dicOverRides.insert(it.key(), it.value());
        t.FaveSymbols = FaveSymbols;
        t.ChosenStitchPic = ChosenStitchPic;

        // A changed symbol choice reloads the sheets the windows draw with.
        for (bool knit : {false, true})
            if (const auto& sheet = mSymbolSheets[knit ? 1 : 0];
                sheet && sheet->isLoaded() && sheetChoice() != mSheetChoices[knit ? 1 : 0])
                loadedSymbols(knit);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("applySettings"), QString::fromUtf8(e.what()));
    }
}

void Kestrova::settingsChanged() {
    // The settings have to be filled before the windows are told, or they would react to the old
    // values.
    applySettings();
    for (DesignWindow* win : charts)
        if (win) win->settingsChanged();
}
