/*
 * Loads toolbar artwork from the application's resources. A path is built from the lower-cased
 * asset name, with "@2x" added for the double-density drawing; the single-image loaders pick one
 * density and return it, while the icon builder collects both.
 */
#include "design/ToolbarPictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>

namespace ToolbarPictures {
namespace {
QString path(const QString& name, bool twice) {
    return QStringLiteral(":/toolbar/") + name.toLower() + (twice ? QStringLiteral("@2x") : QString()) +
           QStringLiteral(".png");
}
} // namespace

QImage picture(const QString& name) {
    if (name.isEmpty()) return {};
    const bool twice = qGuiApp && qGuiApp->devicePixelRatio() > 1.0;
    QImage img(path(name, twice));
    // A missing 2x drawing falls back to the 1x one, whose pixel ratio stays 1.
    if (img.isNull() && twice) return QImage(path(name, false));
    if (twice) img.setDevicePixelRatio(2.0);
    return img;
}

QImage forAppearance(const QString& name, bool dark) {
    if (dark) {
        QImage d = picture(name + QStringLiteral("dark"));
        if (!d.isNull()) return d;
    }
    return picture(name);
}

QIcon icon(const QString& name, bool dark) {
    QString base = name;
    // Only the 1x dark file is tested here.
    if (dark && QFile::exists(path(name + QStringLiteral("dark"), false))) base += QStringLiteral("dark");
    QIcon result;
    for (bool twice : {false, true}) {
        QPixmap p(path(base, twice));
        if (p.isNull()) continue;
        if (twice) p.setDevicePixelRatio(2.0);
        result.addPixmap(p);
    }
    return result;
}

} // namespace ToolbarPictures
