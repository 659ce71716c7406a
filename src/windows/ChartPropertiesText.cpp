#include "windows/ChartPropertiesText.h"

QString chartPropertiesSize(int chartWidth, int chartHeight, double hpival, bool metric, bool yards) {
    // The yard factor is single precision, the sizes are kept in single precision.
    const float k = metric ? 2.54f : yards ? 1.0f / 36.0f : 1.0f;
    const QString unit = metric ? QStringLiteral(" cm") : yards ? QStringLiteral(" yd.") : QStringLiteral(" in.");
    const float width = hpival > 0 ? float(chartWidth / hpival * double(k)) : 0.0f;
    const float height = hpival > 0 ? float(chartHeight / hpival * double(k)) : 0.0f;
    return QString::number(double(width), 'f', 1) + QStringLiteral(" x ") + QString::number(double(height), 'f', 1) +
           unit;
}
