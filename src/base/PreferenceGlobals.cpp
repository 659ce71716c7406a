#include "base/PreferenceGlobals.h"

#include "base/Preferences.h"

#include <QLocale>

namespace Routines {

QString Estimate1, Estimate2, Estimate4, Estimate5, Estimate5A, Estimate6, Estimate7, Estimate8, Estimate10,
    Estimate11, Estimate12, Estimate13, Estimate13a, Estimate14, Estimate16, Estimate18, Estimate20,
    Estimate22, Estimate25, Estimate27, Estimate28, Estimate29, Estimate30, Estimate36, Estimate40,
    Estimate50, Estimate60, Estimate70, Estimate80, Estimate100;

double dfIsDark = 0.5;

namespace {
QString fourDecimals(double v) {
    return QLocale::c().toString(v, 'f', 4);
}
} // namespace

QString GetEstimate(const QString& text) {
    const qsizetype at = text.indexOf(QStringLiteral("knot"), 0, Qt::CaseInsensitive);
    if (text.isEmpty() || at < 0) return QStringLiteral("0.0000");
    return fourDecimals(Preferences::leadingNumber(QStringView(text).left(at)));
}

QString knotfromstr(const QString& text) {
    const qsizetype at = text.indexOf(QStringLiteral("knot"), 0, Qt::CaseInsensitive);
    if (text.isEmpty() || at < 0) return QStringLiteral("0.0000");
    return fourDecimals(Preferences::leadingNumber(QStringView(text).mid(at + 4)));
}

} // namespace Routines
