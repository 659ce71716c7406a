#pragma once
// The palette calculator library, loaded once at run time from the installation's lib folder (never
// the working folder, so a stray copy beside a document cannot be picked up).
#include "Palettrix.h"

#include <QString>

#include <memory>

namespace import {

class PaletteCalculatorLibrary {
public:
    // The library file the program loads: <folder of the executable>/../lib/libpalettrix.so.
    static QString defaultPath();

    // Loads the library at an absolute path. A relative path, a missing file or a library without
    // the class leaves table() null and error() saying why.
    explicit PaletteCalculatorLibrary(const QString& absolutePath = defaultPath());
    ~PaletteCalculatorLibrary();
    PaletteCalculatorLibrary(const PaletteCalculatorLibrary&) = delete;
    PaletteCalculatorLibrary& operator=(const PaletteCalculatorLibrary&) = delete;

    const palettrix::ClassTable* table() const { return table_; }
    const QString& error() const { return error_; }

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
    const palettrix::ClassTable* table_ = nullptr;
    QString error_;
};

// One calculator instance of a loaded class, dropped with the object.
class PaletteCalculator {
public:
    explicit PaletteCalculator(const palettrix::ClassTable& table);
    ~PaletteCalculator();
    PaletteCalculator(const PaletteCalculator&) = delete;
    PaletteCalculator& operator=(const PaletteCalculator&) = delete;

    std::int64_t count() const { return t_.getCount(*p_); }
    void setCount(std::int64_t n) { t_.setCount(*p_, n); }
    palettrix::Colour col(std::int64_t i) const { return t_.getCol(*p_, i); }
    void setCol(std::int64_t i, palettrix::Colour c) { t_.setCol(*p_, i, c); }
    std::vector<std::uint8_t> transform(const palettrix::PixelView& v) const { return t_.transform(*p_, v); }
    std::vector<std::uint8_t> transformFastDithering(const palettrix::PixelView& v) const {
        return t_.transformFastDithering(*p_, v);
    }
    std::vector<std::uint8_t> transformBetterDithering(const palettrix::PixelView& v) const {
        return t_.transformBetterDithering(*p_, v);
    }
    bool transformBack(const std::vector<std::uint8_t>& block, int w, int h, palettrix::PixelView& out) const {
        return t_.transformBack(*p_, block.data(), block.size(), w, h, out);
    }

private:
    const palettrix::ClassTable& t_;
    palettrix::PaletteCalculatorMBS* p_;
};

} // namespace import
