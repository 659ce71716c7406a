#pragma once
// The preview tools of the drag engine: the common set-up of the overlay picture, the rubber
// bands and shape previews drawn into of2, the free backstitch stroke and the cell-edge tools.
#include <QString>
#include <Qt>

class DesignWindow;

// The keys the drawing tools read as held at this moment.
Qt::KeyboardModifiers heldToolKeys(const DesignWindow& w);

// Runs the preview tool of w.iDrawMode for the pointer (x, y) in canvas pixels, after the engine
// has mapped it to dragendx/dragendy and their fractional forms.
void runPreviewTool(DesignWindow& w, int x, int y);

// The length label of the measure and bugle tools for the current drag: "3 x 4 ..0.4inch  ".
QString lengthLabelText(const DesignWindow& w);
