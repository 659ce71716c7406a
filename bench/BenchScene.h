#pragma once
// A chart window of the full 999 x 999 benchmark chart, in an application object of its own over
// temporary folders, for the benchmarks of windows and canvases.
#include "BenchMarks.h"
#include "app/Kestrova.h"
#include "design/DesignWindow.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

struct BenchChartScene {
    QTemporaryDir folders;
    std::unique_ptr<Kestrova> app;
    DesignWindow* win = nullptr;

    BenchChartScene() {
        app = std::make_unique<Kestrova>(folders.filePath(QStringLiteral("Documents")),
                                         folders.filePath(QStringLiteral("AppData")));
        app->unattendedSetUp = true; // no first-start questions in a benchmark
        const int slot = app->CreateNewDoc(999, 999, 14.0, true, false, false, false, false);
        win = app->charts[slot];
        static_cast<Chart&>(*win) = fullBenchChart();
    }
    ~BenchChartScene() {
        win->bchangedsincesave(false);
        win->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    BenchChartScene(const BenchChartScene&) = delete;
    BenchChartScene& operator=(const BenchChartScene&) = delete;
};
