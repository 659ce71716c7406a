#pragma once
// The symbol sheet shared by all charts: one 16,384 x 64 picture of 256 tiles (tile n is symbol n)
// and the uncoloured 64 x 64 picture of every symbol cut from it.
#include <QImage>
#include <QString>

#include <array>

class SymbolSheet {
public:
    static constexpr int kTile = 64;
    static constexpr int kTiles = 256;
    static constexpr int kWidth = kTile * kTiles;
    // Symbols 0..253 are drawn; tiles 254 and 255 stay blank.
    static constexpr int kUsable = 254;
    static constexpr int kPictures = 258;

    SymbolSheet();

    // The sheet: colour is the file drawn over white, alpha its mask (white transparent, black opaque).
    QImage BlackSymbols;
    // Per-symbol pictures 0..255 (256 and 257 are never filled): black strokes on transparent.
    std::array<QImage, kPictures> colsymsorig;
    bool symbolsneedrecreating = true;
    // The sheet in use is not the standard set "newsymbols.png".
    bool bUsingCustomSymbols = false;

    // Inputs of the choice: the support folder and two preferences (set by the application object).
    QString folder_support;
    bool UseOldSymbols = false;
    QString userselectedfont = QStringLiteral("newsymbols.png");

    // Chooses and loads the sheet; rebuilds the per-symbol pictures when flagged or forced.
    void dosymbols(bool isKnit, bool forceRebuild);
    // The file dosymbols would load (sets bUsingCustomSymbols as it goes).
    QString chooseSheetFile(bool isKnit);
    // The picture of symbol n, or a null picture for a number outside 0..257.
    QImage symbol(qint64 n) const;
    bool isLoaded() const { return !colsymsorig[1].isNull(); }

    // The application's own standard set and symbol font.
    static QString standardSheetResource();
    static QString symbolFontResource();

private:
    void loadSheet(const QString& path);
    void rebuildPictures();
};
