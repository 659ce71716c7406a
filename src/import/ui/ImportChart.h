#pragma once
// A converted picture into a new chart window.
#include "import/PictureConversion.h"

class Kestrova;

namespace import {

// Makes a new chart window of the conversion's size (plus the border, at most 999 a side) and
// fills it; only that window is touched. Returns its slot, or -1: a refused conversion (its
// message logged and shown), no slot free, or a failure (logged and shown, the half-made window
// closed). assignSymbols gives every entry its thread number's symbol (a palette keeps its own);
// extraDetail marks the chart as holding the picture's detail.
int makeImportedChart(Kestrova& app, const Conversion& run, const ImportThreadList& threads,
                      const ImportChoices& choices, const QImage& picture, bool assignSymbols = true,
                      bool extraDetail = true);

} // namespace import

namespace import {

// Shows a conversion's preview modally at 400 x 466 with the crop cover over it; a refused
// conversion is logged and shown instead. The title is empty for the calculator route.
void showConversionPreview(const Conversion& run, const QImage& maskPic, const QString& title = {});

} // namespace import
