#pragma once
// The finished size line of the chart properties: "10.0 x 5.0 in.", "25.4 x 12.7 cm" or
// "0.3 x 0.1 yd.", centimetres before yards before inches.
#include <QString>

QString chartPropertiesSize(int chartWidth, int chartHeight, double hpival, bool metric, bool yards);
