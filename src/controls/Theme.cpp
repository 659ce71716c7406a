/*
 * Keeps one process-wide dark flag that controls read while painting; changing it repaints nothing
 * by itself.
 */
#include "controls/Theme.h"

#include <QColor>
#include <QPalette>

namespace Theme {

namespace {
bool dark = false;
}

bool isMyDarkMode() {
    return dark;
}

void setMyDarkMode(bool value) {
    dark = value;
}

bool isDarkPalette(const QPalette& palette) {
    // Lightness runs from 0 to 255, and exactly 128 counts as light.
    return palette.color(QPalette::Window).lightness() < 128;
}

bool followPalette(const QPalette& palette) {
    dark = isDarkPalette(palette);
    return dark;
}

QColor darkcolor() {
    return QColor(0x28, 0x28, 0x28);
}

} // namespace Theme
