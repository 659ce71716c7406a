// The chart archive browser's lister: any bytes as a monthly archive, read from memory. Every row
// it gives must name a chart; copying one out may fail but must stay inside the folder.
#include "FuzzSupport.h"
#include "chart/ChartArchive.h"
#include "platform/ZipReader.h"

#include <QDir>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static InputFile output(QStringLiteral("unused"));
    static const QString folder = QFileInfo(output.write(nullptr, 0)).absolutePath();
    static const QString archive = QDir(folder).filePath(QStringLiteral("Kestrova_202405_archive.zip"));
    platform::ZipReader zip(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!zip.isOpen()) return 0;
    const auto rows = listChartsIn(zip, archive);
    for (const ArchivedChart& row : rows) {
        FUZZ_CHECK(row.archive == archive);
        FUZZ_CHECK(row.entry.contains(QLatin1String(".chart"), Qt::CaseInsensitive));
    }
    if (!rows.empty()) {
        QString why;
        const QString copy = extractArchivedChart(zip, rows.front(), folder, 1 << 20, {}, &why);
        if (!copy.isEmpty()) {
            FUZZ_CHECK(QFileInfo(copy).absolutePath() == folder);
            QFile::remove(copy);
        }
    }
    return 0;
}
