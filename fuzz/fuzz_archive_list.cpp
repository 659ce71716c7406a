// The chart archive browser's lister: any bytes as a monthly archive in an otherwise empty folder.
// Every row it gives must come from that archive and name a chart; copying one out may fail but
// must stay inside the folder.
#include "FuzzSupport.h"
#include "chart/ChartArchive.h"

#include <QDir>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static InputFile input(QStringLiteral("Kestrova_202405_archive.zip"));
    const QString archive = input.write(data, size);
    const QString folder = QFileInfo(archive).absolutePath();
    const auto rows = listArchivedCharts(folder, QStringLiteral("Kestrova"));
    for (const ArchivedChart& row : rows) {
        FUZZ_CHECK(row.archive == QFileInfo(archive).absoluteFilePath());
        FUZZ_CHECK(row.entry.contains(QLatin1String(".chart"), Qt::CaseInsensitive));
    }
    if (!rows.empty()) {
        QString why;
        const QString copy = extractArchivedChart(rows.front(), folder, 1 << 20, {}, &why);
        if (!copy.isEmpty()) {
            FUZZ_CHECK(QFileInfo(copy).absolutePath() == folder);
            QFile::remove(copy);
        }
    }
    return 0;
}
