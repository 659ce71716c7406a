#pragma once
// The program-wide preferences and pictures the chart renderer and the cell pictures read, with
// their defaults. The application object builds them from its preferences and hands them on by
// const reference; tests pass their own.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>

#include <array>

// Application preferences the cell pictures and the symbol choice read.
struct SymbolTilePrefs {
    bool bprintRealCols = false; // symbols in real thread colours rather than alternate ones
    double dfIsDark = 0.5;       // HSV value below which a colour counts as dark
    int nDiamondStyle =
        -1; // stitch look: -1 plain, 0 diamonds, 1 balloons, 2 pixel craft, 3 fused, 4 round beads
    bool bshowaida = true; // stitched tiles carry cloth marks
    int mPDFFatTent = 3;   // tent mask: 0 mini, 1 tiny, 2 slim, else fluffy
    QColor HighlightColor = QColor(0xFF, 0, 0);
    // Thread number without spaces -> "symbol~W|B".
    QHash<QString, QString> dicOverRides;
    // Favourite symbols 0..30; entries 0..29 are read.
    std::array<int, 31> FaveSymbols;
    // The stitch texture of plain stitched tiles; null means the bundled "virtualstitch.png".
    QImage ChosenStitchPic;

    SymbolTilePrefs() { FaveSymbols.fill(-1); }
};

struct RenderSettings {
    QColor bColor = QColor(0xC0C0C0); // background beyond the chart
    int bLinesEveryInch = 10;         // thick grid line every n cells; 0 = every hpival cells
    bool mThinDash = true;            // thin lines dashed 3 on, 3 off above 10 pixels a cell
    bool bViewCentres = true;         // centre column and row lines in red
    QColor HighlightColor = QColor(0xFF0000);
    QColor markupcolor = QColor(0x20FF20);
    bool bshowaida = true;   // stitched cell pictures carry cloth marks
    int nDiamondStyle = 0;   // StitchLook: -1 plain stitches, 0..4 the picture looks
    bool bBigCloth = false;  // one cloth tile per 2 x 2 cells
    bool bShowMarkup = true; // progress marks shown
    QString fontname = QStringLiteral("Arial");
    QImage mLogopic;                     // the user's logo; null when none
    QImage woodpic;                      // wood texture of plastic-canvas entry 1
    QImage centralclothpic;              // cloth texture shared by all charts
    QImage Markup2;                      // progress-mark tile
    std::array<QImage, 258> colsymsorig; // symbol sheet pictures by symbol number (black strokes)
    std::array<QImage, 258> knitsymsorig; // the same from the knitting charts' own sheet
    SymbolTilePrefs tilePrefs;           // what the cell pictures read
    int iBSDivide = 5;                   // backstitch thickness: the cell width over this

    // Defaults with the built-in wood and cloth textures and the mark tile in markupcolor.
    static RenderSettings defaults();
    // The symbol pictures a chart of that kind is drawn with.
    const std::array<QImage, 258>& symbolPictures(bool knit) const {
        return knit ? knitsymsorig : colsymsorig;
    }
};

// Side of the "MARKUP" image resource; the mark tile is drawn from a source of this size.
constexpr int kMarkupImageSize = 20;

// The progress-mark tile: 20 x 20 of the colour with a check mark, white ink on dark colours.
QImage makeMarkupTile(const QColor& colour);
// Built-in textures, drawn here rather than shipped: a wood grain and a 48 x 48 even-weave cloth.
QImage builtInWoodPicture();
QImage builtInClothPicture();
