#pragma once
// A chart, its view and render settings, ready to render headless and read pixels back.
#include "base/Routines.h"
#include "chart/Chart.h"
#include "render/ChartRenderer.h"
#include "render/DesignViewState.h"
#include "render/RenderSettings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rendertest {

constexpr QRgb kCloth = 0xFFFFFF;
constexpr QRgb kRed = 0xCC2020;
constexpr QRgb kGreen = 0x20A040;
constexpr QRgb kBlue = 0x2040C0;
constexpr QRgb kYellow = 0xE0C020;
constexpr QRgb kThin = 0xA0A0A0;
constexpr QRgb kThick = 0x303030;

// A 64 x 64 tile: a square of `ink` on transparent (a symbol) or on `ground` when given.
inline QImage symbolTile(QRgb ink, int ground = -1) {
    QImage t(64, 64, QImage::Format_ARGB32);
    t.fill(ground < 0 ? QColor(Qt::transparent) : QColor(QRgb(ground)));
    for (int y = 16; y < 48; ++y)
        for (int x = 16; x < 48; ++x)
            t.setPixel(x, y, 0xff000000 | ink);
    return t;
}

inline QImage solidTile(QRgb colour) {
    QImage t(64, 64, QImage::Format_ARGB32);
    t.fill(QColor(colour));
    return t;
}

struct Rig {
    Chart chart;
    DesignViewState view;
    RenderSettings set = RenderSettings::defaults();

    explicit Rig(int width = 20, int height = 15, QSize canvas = QSize(200, 150), int cell = 12) {
        chart.ChartWidth = width;
        chart.ChartHeight = height;
        chart.palTotalcols = 4;
        chart.palRGB[0] = QColor(kCloth);
        chart.palRGB[1] = QColor(kRed);
        chart.palRGB[2] = QColor(kGreen);
        chart.palRGB[3] = QColor(kBlue);
        chart.palRGB[4] = QColor(kYellow);
        chart.ThinGridcolor = QColor(kThin);
        chart.ThickGridColor = QColor(kThick);
        view.makeCanvasPictures(canvas);
        view.SquareSize = view.squaresizey = cell;
    }
    void cell(int x, int y, int c1, int c2 = 0, int dir = 0) {
        chart.SetCul1(x, y, c1);
        chart.SetCul2(x, y, c2);
        chart.SetHSDir(x, y, dir);
    }
    void render(bool overlaysOnly = false) { DrawOffSCreen(chart, view, set, overlaysOnly); }
    QRgb at(int x, int y) const { return view.OffScreen.pixel(x, y) & 0xffffff; }
    QRgb overlayAt(int x, int y) const { return view.of2.pixel(x, y) & 0xffffff; }
    // Pixel (dx, dy) inside the cell shown at (col, row) of the canvas.
    QRgb in(int col, int row, int dx, int dy) const {
        return at(col * view.SquareSize + dx, row * view.squaresizey + dy);
    }
};

// A private log for tests that read what was logged.
class LogCapture {
public:
    LogCapture() { Routines::setLogFolders(dir.path(), dir.path()); }
    ~LogCapture() { Routines::setLogFolders({}, {}); }
    QString text() const {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("stitchdebug.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    int count(const QString& line) const { return int(text().count(line)); }

private:
    QTemporaryDir dir;
};

} // namespace rendertest
