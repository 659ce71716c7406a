#pragma once
// The modal colour chooser, behind a seam like the other dialogs: the program shows Qt's chooser,
// tests install scripted answers.
#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace platform {

// The accepted colour, or nothing when the user cancelled.
using ColourChooser = std::function<std::optional<QColor>(const QColor& initial, const QString& prompt)>;

std::optional<QColor> chooseColour(const QColor& initial, const QString& prompt);
// Installs a chooser; an empty one goes back to Qt's.
void setColourChooser(ColourChooser chooser);

} // namespace platform
