#pragma once
// A converted picture into a new chart window.
#include "import/PictureConversion.h"

class Kestrova;

namespace import {

// Makes a new chart window of the conversion's size (plus the border, at most 999 a side) and
// fills it; only that window is touched. Returns its slot, or -1 (no slot free, or a failure,
// which is logged and shown, and whose half-made window is closed).
int makeImportedChart(Kestrova& app, const Conversion& run, const ImportThreadList& threads,
                      const ImportChoices& choices, const QImage& picture);

} // namespace import
