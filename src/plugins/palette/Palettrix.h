#pragma once
// The library's one entry point: the program finds "PalettrixEntry" after loading the library and
// gets the class "PaletteCalculatorMBS" as a table of its members. Results and exceptions cross
// as C++ values; both sides are built by the same compiler.
#include "PaletteCalculator.h"

namespace palettrix {

struct ClassTable {
    const char* name; // "PaletteCalculatorMBS"
    int version;      // kVersion of the build that made the table
    PaletteCalculatorMBS* (*create)();
    void (*destroy)(PaletteCalculatorMBS*);
    std::int64_t (*getCount)(const PaletteCalculatorMBS&);
    void (*setCount)(PaletteCalculatorMBS&, std::int64_t);
    Colour (*getCol)(const PaletteCalculatorMBS&, std::int64_t);
    void (*setCol)(PaletteCalculatorMBS&, std::int64_t, Colour);
    std::int64_t (*countColors)(const PaletteCalculatorMBS&);
    std::int64_t (*indexOfColour)(const PaletteCalculatorMBS&, Colour);
    std::int64_t (*indexOfRgb)(const PaletteCalculatorMBS&, std::int64_t, std::int64_t, std::int64_t);
    std::int64_t (*nearestOfColour)(const PaletteCalculatorMBS&, Colour);
    std::int64_t (*nearestOfRgb)(const PaletteCalculatorMBS&, std::int64_t, std::int64_t, std::int64_t);
    std::vector<std::uint8_t> (*transform)(const PaletteCalculatorMBS&, const PixelView&);
    std::vector<std::uint8_t> (*transformFastDithering)(const PaletteCalculatorMBS&, const PixelView&);
    std::vector<std::uint8_t> (*transformBetterDithering)(const PaletteCalculatorMBS&, const PixelView&);
    bool (*transformBack)(const PaletteCalculatorMBS&, const std::uint8_t*, std::size_t, int, int, PixelView&);
    std::int64_t (*createPicturePalette)(PaletteCalculatorMBS&, const PixelView&);
};

constexpr int kVersion = 1;

} // namespace palettrix

extern "C" PALETTRIX_API const palettrix::ClassTable* PalettrixEntry();
