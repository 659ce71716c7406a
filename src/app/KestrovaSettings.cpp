// The one place the drawing code's settings are built from the application's preference fields.
#include "app/Kestrova.h"

#include "base/PreferenceGlobals.h"
#include "base/Routines.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "render/RenderSettings.h"
#include "render/SymbolSheet.h"

#include <exception>

QString Kestrova::sheetChoice() const {
    return folder_support + u'|' + (UseOldSymbols ? u'1' : u'0') + u'|' + userselectedfont;
}

SymbolSheet& Kestrova::loadedSymbols(bool isKnit) {
    SymbolSheet& sheet = symbols();
    const QString choice = sheetChoice();
    if (!sheet.isLoaded() || choice != mSheetChoice || isKnit != mSheetKnit) {
        mSheetChoice = choice;
        mSheetKnit = isKnit;
        dosymbols(isKnit, true);
        mRenderSettings->colsymsorig = sheet.colsymsorig;
    }
    return sheet;
}

void Kestrova::applySettings() {
    try {
        RenderSettings& s = *mRenderSettings;
        s.bColor = bColor;
        s.bLinesEveryInch = bLinesEveryInch;
        s.mThinDash = mThinDash;
        s.bViewCentres = bViewCentres;
        s.HighlightColor = HighlightColor;
        if (s.markupcolor != markupcolor || s.Markup2.isNull()) {
            s.markupcolor = markupcolor;
            s.Markup2 = makeMarkupTile(markupcolor);
        }
        s.bshowaida = bshowaida;
        s.nDiamondStyle = nDiamondStyle;
        s.bBigCloth = bBigCloth;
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
        t.dicOverRides.clear();
        if (dicOverRides)
            for (auto it = dicOverRides->cbegin(); it != dicOverRides->cend(); ++it)
                t.dicOverRides.insert(it.key(), it.value());
        t.FaveSymbols = FaveSymbols;
        t.ChosenStitchPic = ChosenStitchPic;

        // A changed symbol choice reloads the sheet the windows draw with.
        if (symbolSheet && symbolSheet->isLoaded() && sheetChoice() != mSheetChoice)
            loadedSymbols(mSheetKnit);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("applySettings"), QString::fromUtf8(e.what()));
    }
}

void Kestrova::settingsChanged() {
    applySettings();
    for (DesignWindow* win : charts)
        if (win) win->settingsChanged();
}
