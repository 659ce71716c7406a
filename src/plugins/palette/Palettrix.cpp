/*
 * Exposes the palette class through one C-named function that returns a table of function
 * pointers, so a program that loads the library need not look up mangled member names. Each entry
 * is a captureless lambda that forwards to one member of the object passed in.
 */
#include "Palettrix.h"

using palettrix::PaletteCalculatorMBS;

extern "C" const palettrix::ClassTable* PalettrixEntry() {
    // The initialisers are positional and must keep the field order of ClassTable. The three
    // picture-to-index entries share one pointer type, so swapping them would still compile and
    // run the wrong mapping.
    static const palettrix::ClassTable table{
        "PaletteCalculatorMBS",
        palettrix::kVersion,
        [] { return new PaletteCalculatorMBS; },
        [](PaletteCalculatorMBS* p) { delete p; },
        [](const PaletteCalculatorMBS& p) { return p.Count; },
        [](PaletteCalculatorMBS& p, std::int64_t n) { p.Count = n; },
        [](const PaletteCalculatorMBS& p, std::int64_t i) { return p.Col(i); },
        [](PaletteCalculatorMBS& p, std::int64_t i, palettrix::Colour c) { p.setCol(i, c); },
        [](const PaletteCalculatorMBS& p) { return p.CountColors(); },
        [](const PaletteCalculatorMBS& p, palettrix::Colour c) { return p.GetIndexOfColor(c); },
        [](const PaletteCalculatorMBS& p, std::int64_t r, std::int64_t g, std::int64_t b) {
            return p.GetIndexOfColor(r, g, b);
        },
        [](const PaletteCalculatorMBS& p, palettrix::Colour c) { return p.GetNearestIndexOfColor(c); },
        [](const PaletteCalculatorMBS& p, std::int64_t r, std::int64_t g, std::int64_t b) {
            return p.GetNearestIndexOfColor(r, g, b);
        },
        [](const PaletteCalculatorMBS& p, const palettrix::PixelView& v) { return p.Transform(v); },
        [](const PaletteCalculatorMBS& p, const palettrix::PixelView& v) { return p.TransformFastDithering(v); },
        [](const PaletteCalculatorMBS& p, const palettrix::PixelView& v) { return p.TransformBetterDithering(v); },
        [](const PaletteCalculatorMBS& p, const std::uint8_t* mem, std::size_t size, int w, int h,
           palettrix::PixelView& out) { return p.Transform(mem, size, w, h, out); },
        [](PaletteCalculatorMBS& p, const palettrix::PixelView& v) { return p.CreatePicturePalette(v); },
    };
    // The table is a static: repeated calls return the same address, and the caller must not free
    // it.
    return &table;
}
