#pragma once
// The native chart file (".chart", ".border"): a 99-byte header, then the chart XML in UTF-8
// enciphered with RC4. The writer and the reader work on a Chart; the design window calls them and
// shows the messages they return.
#include "chart/ChartCipher.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class Chart;
class QIODevice;

inline constexpr int kChartHeaderSize = 99;

// "Vesk Version 2018  ", 76 zero bytes, then 92, 0, 7, 41.
QByteArray ChartFileHeader();
// True when data starts with the maker word "Vesk" (the current format).
bool isCurrentChartFormat(const QByteArray& data);

// The whole file: header and enciphered XML.
QByteArray buildChartFile(const Chart& chart, bool bMarkReadOnly, const QString& creator,
                          const QByteArray& cipherKey = kDefaultChartCipherKey,
                          const QString& titleIfEmpty = {});

struct ChartSaveOptions {
    bool bUserSave = true;      // a save the user asked for: the chart is marked unchanged
    bool bAdoptFile = true;     // the file becomes the chart's own
    bool bMarkReadOnly = false; // the file is written with its read-only mark
    QByteArray cipherKey = kDefaultChartCipherKey;
    // The program's kept keystream; used when it is cipherKey's, else the stream is made afresh.
    std::shared_ptr<ChartKeystream> keystream;
    // Preferences the writer reads.
    bool bShowThumbs = true; // a JPEG preview beside the chart
    int M_deficon = 0;       // 0 preview as icon, 1 canvas grab, other: no custom icon
    bool bZip = false;       // "optZipArchive": add the saved file to the monthly archive
    // Where the monthly archive lives; empty means the user's Documents folder.
    QString documentsFolder;
    // The moment of the save (archive entry name and date); invalid means now.
    QDateTime now;
    // The canvas as shown, for icon choice 1; absent headless.
    std::function<QImage()> grabCanvas;
};

struct ChartSaveResult {
    bool ok = false;
    // Messages for the user, in the order they arose.
    QStringList messages;
    // The file the chart adopted, for the program's recent files and last folder; empty when none.
    QString adoptedFile;
};

// Writes the chart to path: the file is built in memory, written to a temporary file in the
// target's folder, read back and compared, then moved over the target in one step, so the earlier
// file stays whole until the new one is complete. Only a save that succeeded marks the chart
// unchanged and adopts the file (path, saved mark, title when empty); recent files are the caller's.
ChartSaveResult SaveChartWithLayers(Chart& chart, const QString& path, const ChartSaveOptions& options);

// Preview and onion-skin paths beside a chart file: "Roses.chart" -> "Roses.jpg", "Rosesonion.png".
QString chartPreviewPath(const QString& chartPath);
QString chartOnionPath(const QString& chartPath);

struct ChartLoadResult {
    bool ok = false;
    QString message;      // for the user, when the file could not be read
    QStringList warnings; // for the user, the load went on ("This is a newer file format...")
    // Layer pictures not opened, one line each; the caller names the file (layerPicturesMessage).
    QStringList refusedPictures;
    // Layers left out whole (nested too deeply), each already named in warnings.
    int layersRefused = 0;
    // A plastic-canvas chart was read: the application switches its large cloth off.
    bool switchOffBigCloth = false;
    // The header names a newer version than this program writes: the file may hold more than was read.
    bool newerFormat = false;
};

// Reads a whole current-format file into chart. The file is parsed into a copy; chart is replaced
// only when everything was read, so a failed load leaves it untouched. The body is deciphered a
// block at a time on a second thread while the reader takes the blocks before it.
ChartLoadResult LoadChartNew(Chart& chart, QByteArray data,
                             const QByteArray& cipherKey = kDefaultChartCipherKey);
// The same from the file's start, read a block at a time: the file is never held whole.
ChartLoadResult LoadChartNew(Chart& chart, QIODevice& file,
                             const QByteArray& cipherKey = kDefaultChartCipherKey);
