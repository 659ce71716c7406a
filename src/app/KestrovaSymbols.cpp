// The application object's share of the symbols: the shared sheet and the symbol font.
#include "app/Kestrova.h"

#include "render/RenderSettings.h"
#include "render/SymbolFont.h"
#include "render/SymbolSheet.h"

SymbolSheet& Kestrova::symbols() {
    if (!symbolSheet) symbolSheet = std::make_unique<SymbolSheet>();
    return *symbolSheet;
}

void Kestrova::dosymbols(bool isKnit, bool forceRebuild) {
    SymbolSheet& sheet = symbols();
    sheet.folder_support = folder_support;
    sheet.UseOldSymbols = UseOldSymbols;
    sheet.userselectedfont = userselectedfont;
    sheet.dosymbols(isKnit, forceRebuild);
    // The drawing code reads the per-symbol pictures from the settings.
    if (mRenderSettings) mRenderSettings->colsymsorig = sheet.colsymsorig;
}

bool Kestrova::AddFont() {
    return SymbolFont::activate();
}
