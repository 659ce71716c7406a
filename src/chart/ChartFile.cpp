#include "chart/ChartFile.h"

#include "chart/Chart.h"
#include "chart/ChartArchive.h"
#include "chart/ChartPreview.h"
#include "chart/ChartXml.h"

#include "base/Routines.h"
#include "platform/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <exception>
#include <optional>
#include <span>
#include <stdexcept>

QByteArray ChartFileHeader() {
    QByteArray header("Vesk Version 2018  ");
    header.append(76, '\0');
    header.append(char(92));
    header.append(char(0));
    header.append(char(7));
    header.append(char(41));
    return header;
}

bool isCurrentChartFormat(const QByteArray& data) {
    return data.startsWith("Vesk");
}

QByteArray buildChartFile(const Chart& chart, bool bMarkReadOnly, const QString& creator,
                          const QByteArray& cipherKey, const QString& titleIfEmpty) {
    ChartXmlWriteOptions options;
    options.bMarkReadOnly = bMarkReadOnly;
    options.creator = creator;
    options.chartTitle = titleIfEmpty;
    const ChartXmlText xml(chart, options);
    const QByteArray header = ChartFileHeader();
    if (cipherKey.isEmpty()) return header; // an empty key enciphers to nothing
    // Header and text in one buffer of the final size, each block of text enciphered where it lies
    // while it is still in the cache.
    QByteArray file(header.size() + xml.size(), Qt::Uninitialized);
    std::memcpy(file.data(), header.constData(), std::size_t(header.size()));
    char* body = file.data() + header.size();
    ChartCipherStream cipher(cipherKey);
    qsizetype enciphered = 0;
    xml.writeTo(body, [&](qsizetype end) {
        cipher.apply(body + enciphered, end - enciphered);
        enciphered = end;
    });
    return file;
}

namespace {

QString replaceChartExtension(const QString& path, const QString& replacement) {
    for (const QLatin1StringView ext : {QLatin1StringView(".chart"), QLatin1StringView(".border")}) {
        if (path.endsWith(ext, Qt::CaseInsensitive)) return path.left(path.size() - ext.size()) + replacement;
    }
    return path + replacement;
}

} // namespace

QString chartPreviewPath(const QString& chartPath) {
    return replaceChartExtension(chartPath, QStringLiteral(".jpg"));
}

QString chartOnionPath(const QString& chartPath) {
    return replaceChartExtension(chartPath, QStringLiteral("onion.png"));
}

ChartSaveResult SaveChartWithLayers(Chart& chart, const QString& path, const ChartSaveOptions& options) {
    ChartSaveResult result;
    const QString target = QFileInfo(path).absoluteFilePath();
    QString tempPath;
    try {
        const QString displayName = QFileInfo(target).fileName();
        const QByteArray bytes =
            buildChartFile(chart, options.bMarkReadOnly, Routines::gProgName(), options.cipherKey,
                           options.bAdoptFile ? displayName : QString());

        // A link stays a link: the file it names gets the new chart.
        const QString file = platform::resolveSaveTarget(target);
        const platform::StagedFile staged = platform::writeStaged(file, bytes);
        tempPath = staged.path;
        if (tempPath.isEmpty()) {
            if (options.bUserSave) {
                Routines::WriteSaveLog(QStringLiteral("Temp file does not exist or is < 1K in size"));
                result.messages << (platform::isDiskFull(staged.error)
                                        ? QStringLiteral("There is not enough space on the disk to save "
                                                         "\"%1\". The chart was not saved.")
                                              .arg(displayName)
                                        : QStringLiteral("File has not saved properly."));
            }
            return result;
        }

        // Beside the chart; failures here do not stop the save.
        QImage preview;
        try {
            if (options.bShowThumbs || options.M_deficon == 0) preview = CreatePreview(chart);
            if (options.bShowThumbs) preview.save(chartPreviewPath(target), "JPG");
        } catch (...) {
            Routines::WriteLog(QStringLiteral("Exception in SaveChartWithLayers preview"));
        }
        const QString onion = chartOnionPath(target);
        if (!chart.OnionPic.isNull())
            chart.OnionPic.save(onion, "PNG");
        else if (!chart.ApertureType.isEmpty() && QFile::exists(onion))
            QFile::remove(onion);

        // One atomic step: the file is either the old one or the new one.
        tempPath.clear();
        if (!platform::replaceWithStaged(staged, file)) {
            Routines::WriteLog(QStringLiteral("Can't overwrite existing file"));
            if (options.bUserSave) {
                Routines::WriteSaveLog(QStringLiteral("Does not exist or is < 1K in size"));
                result.messages << QStringLiteral("can't copy temp to target file")
                                << QStringLiteral(
                                       "File has not saved correctly.. please try another location");
            }
            return result;
        }
        const QFileInfo saved(target);
        if (!saved.exists() || saved.size() != bytes.size()) {
            if (options.bUserSave) {
                Routines::WriteSaveLog(QStringLiteral("Does not exist or is < 1K in size"));
                result.messages << QStringLiteral(
                    "File has not saved correctly.. please try another location");
            }
            return result;
        }
        Routines::WriteSaveLog(QStringLiteral("Exists, 2018 format and is ") + QString::number(saved.size()) +
                               QStringLiteral(" in size"));
        try {
            if (options.M_deficon == 0)
                AddIcon(target, preview);
            else if (options.M_deficon == 1 && options.grabCanvas)
                AddIcon(target, options.grabCanvas());
        } catch (...) {
            Routines::WriteLog(QStringLiteral("Exception in SaveChartWithLayers icon"));
        }

        result.ok = true;
        if (options.bUserSave) chart.bchangedsincesave(false);
        if (options.bAdoptFile) {
            if (chart.ChartTitle.isEmpty()) chart.ChartTitle = displayName;
            if (!target.endsWith(QLatin1String("motif"), Qt::CaseInsensitive)) chart.m_originalname = target;
            chart.bSavedAlready = true;
            result.adoptedFile = target;
        }
        if (options.bZip) AddToChartArchive(target, options.documentsFolder, options.now);
    } catch (const std::exception& e) {
        if (!tempPath.isEmpty()) QFile::remove(tempPath);
        Routines::LogException(QStringLiteral("SaveChartWithLayers"), QString::fromUtf8(e.what()));
        result.ok = false;
        result.messages << QStringLiteral("An unexpected error occured");
    }
    return result;
}

namespace {

// Bytes of enciphered body deciphered and read at a time: small enough that the file's text is
// never held whole beside what the reader builds from it.
constexpr qsizetype kLoadBlock = qsizetype(1) << 20;

// The header is read; next() hands over each following block of the file where it may be
// deciphered in place, and an empty span at the end.
ChartLoadResult loadChartBody(Chart& chart, QByteArrayView header, const QByteArray& cipherKey,
                              const std::function<std::span<char>()>& next) {
    ChartLoadResult result;
    try {
        const QString head = QString::fromLatin1(header.first(std::min<qsizetype>(18, header.size())));
        result.newerFormat = head.compare(QLatin1String("Vesk Version 2019 "), Qt::CaseInsensitive) > 0;
        if (result.newerFormat)
            result.warnings << QStringLiteral(
                "This is a newer file format. I may not recognise all the contents properly");
        QString error;
        std::span<char> block = header.size() < kChartHeaderSize ? std::span<char>() : next();
        if (block.empty()) {
            error = QStringLiteral("the file ends after its header");
        } else {
            // Everything goes into a copy first: a damaged file leaves the open chart as it was.
            Chart staging = chart;
            ChartXmlReadResult read;
            {
                ChartXmlReader reader(staging);
                std::optional<ChartCipherStream> cipher;
                if (!cipherKey.isEmpty()) cipher.emplace(cipherKey);
                for (; !block.empty(); block = next()) {
                    if (cipher) cipher->apply(block.data(), qsizetype(block.size()));
                    reader.add(QByteArrayView(block.data(), qsizetype(block.size())));
                }
                read = reader.finish();
            }
            result.warnings << read.warnings;
            if (read.ok) {
                if (!staging.creator.isEmpty()) staging.bchangedsincesave(true);
                staging.selectedLayerRow = staging.layerRows.empty() ? -1 : 0;
                staging.iViewMode = 0;
                chart = std::move(staging);
                result.switchOffBigCloth = read.isPlastic;
                result.ok = true;
                return result;
            }
            error = read.error;
        }
        Routines::WriteLog(QStringLiteral("Error in loadchartnew ") + error);
        result.message = QStringLiteral("This chart file is damaged or is not a chart file, and could not be "
                                        "opened (%1).")
                             .arg(error);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Error in loadchartnew ") + QString::fromUtf8(e.what()));
        result.message =
            QStringLiteral("This chart file could not be opened (%1).").arg(QString::fromUtf8(e.what()));
    }
    return result;
}

} // namespace

ChartLoadResult LoadChartNew(Chart& chart, QByteArray data, const QByteArray& cipherKey) {
    const qsizetype headerSize = std::min<qsizetype>(kChartHeaderSize, data.size());
    char* body = data.data() + headerSize;
    char* const end = data.data() + data.size();
    return loadChartBody(chart, QByteArrayView(data.constData(), headerSize), cipherKey, [&] {
        const qsizetype size = std::min<qsizetype>(kLoadBlock, end - body);
        const std::span<char> block(body, std::size_t(size));
        body += size;
        return block;
    });
}

ChartLoadResult LoadChartNew(Chart& chart, QIODevice& file, const QByteArray& cipherKey) {
    const QByteArray header = file.read(kChartHeaderSize);
    QByteArray buffer(kLoadBlock, Qt::Uninitialized);
    return loadChartBody(chart, header, cipherKey, [&] {
        qsizetype got = 0;
        while (got < buffer.size()) {
            const qint64 n = file.read(buffer.data() + got, buffer.size() - got);
            if (n < 0) throw std::runtime_error(file.errorString().toStdString());
            if (n == 0) break;
            got += n;
        }
        return std::span<char>(buffer.data(), std::size_t(got));
    });
}
