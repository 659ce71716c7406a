#pragma once
// Shared globals that the preferences fill: thread-length estimates per fabric count and the
// dark-colour threshold.
#include <QString>

namespace Routines {

// One text per fabric count: thread length per stitch, "knot", length per knot ("0.708knot0.708").
// "5A" serves counts 5.4 to 5.7 and "13a" counts 13.4 to 13.8.
extern QString Estimate1, Estimate2, Estimate4, Estimate5, Estimate5A, Estimate6, Estimate7, Estimate8,
    Estimate10, Estimate11, Estimate12, Estimate13, Estimate13a, Estimate14, Estimate16, Estimate18,
    Estimate20, Estimate22, Estimate25, Estimate27, Estimate28, Estimate29, Estimate30, Estimate36,
    Estimate40, Estimate50, Estimate60, Estimate70, Estimate80, Estimate100;

// The number before "knot" as "0.0000"; "0.0000" when the text holds no "knot".
QString GetEstimate(const QString& text);
// The number after "knot" as "0.0000"; "0.0000" when the text holds no "knot".
QString knotfromstr(const QString& text);

// A colour whose HSV value is below this counts as dark.
extern double dfIsDark;

} // namespace Routines
