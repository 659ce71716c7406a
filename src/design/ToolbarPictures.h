#pragma once
// The pictures of the tool bar, view bar and tool pop-ups, by their asset names ("A_full",
// "a_filldark"): drawn by tools/make-toolbar-pictures into resources/toolbar/, in light and dark
// and at 1x and 2x. Names ignore letter case.
#include <QIcon>
#include <QImage>
#include <QString>

namespace ToolbarPictures {

// The named picture at the screen's pixel ratio (the 2x drawing on a high-density screen); null
// when there is no such picture.
QImage picture(const QString& name);
// The picture of the current appearance: "<name>dark" while dark, when it exists; otherwise
// the light one.
QImage forAppearance(const QString& name, bool dark);
// Both densities in one icon, for menu entries.
QIcon icon(const QString& name, bool dark);

} // namespace ToolbarPictures
