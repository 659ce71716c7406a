/*
 * Loads the palette calculator library and checks the class table it exports. The constructor sets
 * table_ last, so each early return leaves it null with error_ filled. Test table() before
 * building a PaletteCalculator from it.
 */
#include "import/PaletteCalculatorLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace import {

struct PaletteCalculatorLibrary::Handle {
    QLibrary library;
};

QString PaletteCalculatorLibrary::defaultPath() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/libpalettrix.so"));
}

PaletteCalculatorLibrary::PaletteCalculatorLibrary(const QString& absolutePath) {
    if (QFileInfo(absolutePath).isRelative()) {
        error_ = QStringLiteral("not an absolute path: ") + absolutePath;
        return;
    }
    if (!QFileInfo::exists(absolutePath)) {
        error_ = QStringLiteral("missing: ") + absolutePath;
        return;
    }
    handle_ = std::make_unique<Handle>();
    handle_->library.setFileName(absolutePath);
    if (!handle_->library.load()) {
        error_ = handle_->library.errorString();
        return;
    }
    using Entry = const palettrix::ClassTable* (*)();
    const auto entry = reinterpret_cast<Entry>(handle_->library.resolve("PalettrixEntry"));
    const palettrix::ClassTable* t = entry ? entry() : nullptr;
    // The version is compared before the name, so the name is read only from a table of the
    // expected version. A library without the entry point ends here too, through the null t.
    if (!t || t->version != palettrix::kVersion || QLatin1String(t->name) != QLatin1String("PaletteCalculatorMBS")) {
        error_ = QStringLiteral("no PaletteCalculatorMBS in ") + absolutePath;
        return;
    }
    table_ = t;
}

// The library stays mapped: calculators may outlive this object only within the run, and
// unloading code that static objects of the library refer to is not worth the risk.
PaletteCalculatorLibrary::~PaletteCalculatorLibrary() = default;

// Only a reference to the table is kept, so the table must outlive the calculator; p_ goes back
// through the same table that made it.
PaletteCalculator::PaletteCalculator(const palettrix::ClassTable& table) : t_(table), p_(table.create()) {}

PaletteCalculator::~PaletteCalculator() {
    t_.destroy(p_);
}

} // namespace import
