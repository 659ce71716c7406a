// The application object's share of the symbols: the sheets of both kinds of chart and the symbol
// font.
#include "app/Kestrova.h"

#include "render/RenderSettings.h"
#include "render/SymbolFont.h"
#include "render/SymbolSheet.h"

SymbolSheet& Kestrova::symbols(bool isKnit) {
    std::unique_ptr<SymbolSheet>& sheet = mSymbolSheets[isKnit ? 1 : 0];
    if (!sheet) sheet = std::make_unique<SymbolSheet>();
    return *sheet;
}

void Kestrova::dosymbols(bool isKnit, bool forceRebuild) {
    SymbolSheet& sheet = symbols(isKnit);
    sheet.folder_support = folder_support;
    sheet.UseOldSymbols = UseOldSymbols;
    sheet.userselectedfont = userselectedfont;
    sheet.dosymbols(isKnit, forceRebuild);
    mSheetChoices[isKnit ? 1 : 0] = sheetChoice();
    // The drawing code reads the per-symbol pictures from the settings.
    if (mRenderSettings)
        (isKnit ? mRenderSettings->knitsymsorig : mRenderSettings->colsymsorig) = sheet.colsymsorig;
}

SymbolSheet& Kestrova::loadedSymbols(bool isKnit) {
    SymbolSheet& sheet = symbols(isKnit);
    if (!sheet.isLoaded() || sheetChoice() != mSheetChoices[isKnit ? 1 : 0]) dosymbols(isKnit, true);
    return sheet;
}

bool Kestrova::AddFont() {
    return SymbolFont::activate();
}
