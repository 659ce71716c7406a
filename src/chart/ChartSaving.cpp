/*
 * Runs a chart save from folder test to finished write. SaveChart first turns away a folder that
 * is missing or takes no files, then tidies the chart in memory, and last hands it to
 * SaveChartWithLayers, whose result it returns. Each stage has its own try block, so an exception
 * in the earlier ones is logged and the save goes on. The small helpers supply the tests, the
 * message texts and the file name.
 */
#include "chart/ChartSaving.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/Chart.h"
#include "chart/StitchEdits.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

#include <cmath>
#include <exception>
#include <utility>

bool folderAcceptsFiles(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists()) return true;
    if (!info.isDir() || !info.isWritable()) return false;
    // Permissions alone can mislead (root, network and read-only mounts): try a real file.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kestrova-probe-XXXXXX")));
    // The probe file is deleted when it goes out of scope, so the test leaves nothing in the
    // folder.
    return probe.open();
}

QString readOnlyFolderMessage(const QString& folder) {
    return QFileInfo(folder).fileName() + Strings::get("msgFolderReadOnly");
}

QString missingFolderMessage(const QString& folder) {
    return Strings::get("msgFolderMissing").arg(folder);
}

int removeZeroLengthBackstitches(Chart& chart) {
    // Keys are gathered first because removing entries inside the loop would disturb the
    // iteration. A line from (3, 4) to (3.05, 4.05) is about 0.07 long and goes; one 0.5 long
    // stays.
    QStringList shortLines;
    for (const auto& [key, line] : std::as_const(chart.colBackStitches))
        if (std::hypot(line.x1 - line.x2, line.y1 - line.y2) < 0.1) shortLines << key;
    for (const QString& key : shortLines)
        chart.colBackStitches.remove(key);
    return int(shortLines.size());
}

// Another extension is kept, not replaced: "rose.png" becomes "rose.png.CHART", while "rose.chart"
// comes back unchanged.
QString withChartExtension(const QString& path, bool border) {
    if (border)
        return path.right(7).toUpper() == QLatin1String(".BORDER") ? path : path + QStringLiteral(".border");
    return path.right(6).toUpper() == QLatin1String(".CHART") ? path : path + QStringLiteral(".CHART");
}

bool SaveChart(Chart& chart, const QString& path, const ChartSaveOptions& options, bool) {
    const QString target = QFileInfo(path).absoluteFilePath();
    try {
        const QString folder = QFileInfo(target).absolutePath();
        // Must come before the probe, since folderAcceptsFiles returns true for a missing folder.
        if (!folder.isEmpty() && !QFileInfo::exists(folder)) {
            platform::showMessage(missingFolderMessage(folder), platform::MessageIcon::Warning);
            return false;
        }
        if (!folder.isEmpty() && !folderAcceptsFiles(folder)) {
            platform::showMessage(readOnlyFolderMessage(folder), platform::MessageIcon::Warning);
            return false;
        }
    } catch (const std::exception& e) {
        // A check that cannot be made does not stop the save.
        Routines::LogException(QStringLiteral("SaveChart folder check"), QString::fromUtf8(e.what()));
    }
    try {
        if (options.bUserSave) {
            Routines::WriteSaveLog(target);
            removeZeroLengthBackstitches(chart);
        }
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("SaveChart save log"), QString::fromUtf8(e.what()));
    }
    try {
        // Runs for every save, not just the user's own, and changes the chart in memory before it
        // is written.
        StripStragglers(chart);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("SaveChart StripStragglers"), QString::fromUtf8(e.what()));
    }
    try {
        const ChartSaveResult result = SaveChartWithLayers(chart, target, options);
        // Messages can accompany a successful save too; they then appear without the warning icon.
        for (const QString& message : result.messages)
            platform::showMessage(message,
                                  result.ok ? platform::MessageIcon::None : platform::MessageIcon::Warning);
        return result.ok;
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("SaveChart"), QString::fromUtf8(e.what()));
        platform::showMessage(Strings::get("msgUnexpectedError"), platform::MessageIcon::Warning);
        return false;
    }
}
