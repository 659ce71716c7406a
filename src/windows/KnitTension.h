#pragma once
// The parts the two knitting-tension dialogs share: their sliders and buttons.
class MiniScroll;
class QString;
class QWidget;
class iconButton;

namespace KnitTension {

// A tension slider of half stitches, min..200; the dialogs set its starting value on opening.
MiniScroll* slider(QWidget* parent, const char* name, int min);
iconButton* button(const QString& caption, QWidget* parent, const char* name, int captionPosition);

} // namespace KnitTension
