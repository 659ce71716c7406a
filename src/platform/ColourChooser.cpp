/*
 * A colour question goes to the chooser held in one function-local static when one is installed,
 * else to Qt's dialog over the active window.
 */
#include "platform/ColourChooser.h"

#include <QApplication>
#include <QColorDialog>

namespace platform {

namespace {
ColourChooser& installed() {
    static ColourChooser chooser;
    return chooser;
}
} // namespace

std::optional<QColor> chooseColour(const QColor& initial, const QString& prompt) {
    if (installed()) return installed()(initial, prompt);
    const QColor c = QColorDialog::getColor(initial, QApplication::activeWindow(), prompt);
    // A cancelled dialog returns an invalid colour.
    if (!c.isValid()) return std::nullopt;
    return c;
}

void setColourChooser(ColourChooser chooser) {
    installed() = std::move(chooser);
}

} // namespace platform
