/*
 * Writes a chart to its file and reads it back: a plain header, then the chart's XML text under
 * the stream cipher. Saving stages the new file on several threads, writes the pictures beside the
 * chart, swaps the staged file in and then updates the chart's saved state, its icon and the
 * archive. Loading wraps either source as a read function, deciphers blocks on a worker thread and
 * parses them into a copy that replaces the chart only on success. In both directions the
 * keystream starts at the first byte after the header and runs on from block to block, so body
 * bytes must pass through the cipher once and in order.
 */
#include "chart/ChartFile.h"

#include "chart/Chart.h"
#include "chart/ChartArchive.h"
#include "chart/ChartPreview.h"
#include "chart/ChartXml.h"
#include "chart/PaletteEdits.h"

#include "base/Routines.h"
#include "platform/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <thread>

// The text has 19 characters, so the header comes to 19 + 76 + 4 = 99 bytes. It stays
// unenciphered, which lets the format be recognised without the key.
QByteArray ChartFileHeader() {
    QByteArray header("Vesk Version 2018  ");
    header.append(76, '\0');
    header.append(char(92));
    header.append(char(0));
    header.append(char(7));
    header.append(char(41));
    return header;
}

// Only the first four bytes count; the year after them is judged by loadChartBody. Data shorter
// than that gives false.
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
    // The writer reports how far the text is final, counted from the start of the body. Reports of
    // 4000 and then 10000 encipher bytes 0 to 3999 and then 4000 to 9999. Text already reported
    // must not be changed afterwards, since it is no longer plain.
    xml.writeTo(body, [&](qsizetype end) {
        cipher.apply(body + enciphered, end - enciphered);
        enciphered = end;
    });
    return file;
}

namespace {

// "rose.CHART" with ".jpg" gives "rose.jpg", while "rose.abc" matches neither extension and gives
// "rose.abc.jpg". The replacement brings its own dot or none: the onion picture of "rose.chart" is
// "roseonion.png".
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

namespace {

// What stageChartFile hands back. An empty staged.path means failure, with the cause in
// staged.error. The size is compared with the file on disk after the swap.
struct StagedChart {
    qsizetype size = 0; // of the file, as written
    platform::StagedFile staged;
};

// Writes the chart's file to file's staging copy while the bytes are made: this thread writes the
// text up to the end of the cells into one buffer, a second enciphers each block as it becomes
// final and then the text after the cells (made meanwhile on a third), and a fourth appends the
// enciphered blocks to the file. So the save takes little more than the longest of these plus the
// final flush.
StagedChart stageChartFile(const Chart& chart, const QString& file, const ChartSaveOptions& options,
                           const QString& titleIfEmpty) {
    ChartXmlWriteOptions xmlOptions;
    xmlOptions.bMarkReadOnly = options.bMarkReadOnly;
    xmlOptions.creator = Routines::gProgName();
    xmlOptions.chartTitle = titleIfEmpty;
    const ChartXmlText xml(chart, xmlOptions);
    const QByteArray header = ChartFileHeader();
    StagedChart out;
    if (options.cipherKey.isEmpty()) { // an empty key enciphers to nothing
        out.size = header.size();
        out.staged = platform::writeStaged(file, header);
        return out;
    }
    // Header, text and cells in one buffer; the text after the cells in a second.
    QByteArray front(header.size() + xml.headAndCellsSize(), Qt::Uninitialized);
    QByteArray back;
    // The threads work through this raw pointer, so front must not be resized or reassigned until
    // they are joined.
    char* const base = front.data();
    const qsizetype frontSize = front.size();
    const qsizetype headerSize = header.size();
    std::memcpy(base, header.constData(), std::size_t(headerSize));

    // Opened before a thread exists, so a failure here can simply return.
    platform::StagedWriter writer(file);
    if (!writer.isOpen()) {
        out.staged.error = writer.error();
        return out;
    }

    std::mutex mutex;
    std::condition_variable changed;
    // The marks keep the order written <= cipherEnd <= textEnd <= frontSize, and none of them goes
    // back. A stage works only on the bytes between its own mark and the one ahead of it. That is
    // why the bytes are handled without the lock and only the marks need it.
    qsizetype textEnd = headerSize;   // final text of front up to here
    qsizetype cipherEnd = headerSize; // front enciphered up to here
    // Until this is set, back belongs to the cipher thread alone; afterwards it is no longer
    // changed and the write thread may read it.
    bool backReady = false;           // back is made and enciphered
    // Ends every wait below. It is also set without failed, when the Joiner clears up after an
    // exception on the calling thread.
    bool stop = false;
    bool failed = false;
    std::exception_ptr failure;
    const auto stopAll = [&] {
        // The flag is set under the lock so that a thread between testing its condition and
        // falling asleep cannot miss the wake-up.
        const std::lock_guard lock(mutex);
        stop = true;
        changed.notify_all();
    };

    // Declared before the Joiner and started after it. Destruction runs in reverse, so the threads
    // are joined while the mutex, the marks and the buffers still exist; destroying a joinable
    // std::thread would end the program.
    std::thread cipherThread;
    std::thread writeThread;
    // Whatever happens, no thread is left waiting.
    struct Joiner {
        std::thread& a;
        std::thread& b;
        const std::function<void()> stopAll;
        ~Joiner() {
            // After the ordinary joins neither thread is joinable and this does nothing. It acts
            // when starting the second thread or writing the text throws.
            if (a.joinable() || b.joinable()) {
                stopAll();
                if (a.joinable()) a.join();
                if (b.joinable()) b.join();
            }
        }
    } joiner{cipherThread, writeThread, stopAll};

    // A kept keystream, when there is one for this key, turns the cipher into an exclusive-or.
    const bool useKept = options.keystream && options.keystream->key() == options.cipherKey;
    cipherThread = std::thread([&] {
        ChartCipherStream cipher(options.cipherKey);
        std::shared_ptr<const std::vector<std::uint8_t>> kept;
        // The offset counts from the start of the body, because the header uses no keystream. It
        // matters only for the kept stream; the running cipher knows its own position and relies
        // on the calls coming in order.
        const auto encipher = [&](char* data, qsizetype bodyOffset, qsizetype size) {
            if (kept)
                applyKeystream(data, kept->data() + bodyOffset, size);
            else
                cipher.apply(data, size);
        };
        try {
            // The size of the front part is known in advance, so the keystream can be generated
            // while the first text is still being written.
            if (useKept) kept = options.keystream->stream(frontSize - headerSize);
            std::unique_lock lock(mutex);
            while (cipherEnd < frontSize) {
                changed.wait(lock, [&] { return stop || textEnd > cipherEnd; });
                if (stop) return;
                const qsizetype from = cipherEnd;
                // The range is noted under the lock and enciphered without it, so the text writer
                // can go on. If textEnd moves from 5000 to 9000 and then to 12000 during one
                // round, the next round takes 5000 to 12000 in one go.
                const qsizetype to = textEnd;
                lock.unlock();
                encipher(base + from, from - headerSize, to - from);
                lock.lock();
                cipherEnd = to;
                changed.notify_all();
            }
            lock.unlock();
            back = xml.tail();
            // The full length is known only now that the tail exists. The kept stream may come
            // back in a longer buffer, but it begins with the same bytes, so what has been
            // enciphered still matches.
            if (useKept) kept = options.keystream->stream(frontSize - headerSize + back.size());
            encipher(back.data(), frontSize - headerSize, back.size());
            lock.lock();
            backReady = true;
            changed.notify_all();
        } catch (...) {
            // Unwinding has already released the lock taken in the try block, so locking again
            // cannot deadlock. The exception is stored because one that leaves a thread's function
            // ends the program; the calling thread throws it again after the joins.
            const std::lock_guard lock(mutex);
            failure = std::current_exception();
            failed = stop = true;
            changed.notify_all();
        }
    });
    writeThread = std::thread([&] {
        // Starts at 0 while cipherEnd starts at the header's end, so the first wait is satisfied
        // at once and the header goes out without waiting for the cipher.
        qsizetype written = 0;
        std::unique_lock lock(mutex);
        while (written < frontSize) {
            changed.wait(lock, [&] { return stop || cipherEnd > written; });
            if (stop) return;
            const qsizetype to = cipherEnd;
            lock.unlock();
            const bool ok = writer.append(base + written, to - written);
            lock.lock();
            if (!ok) {
                // Stops the cipher thread too, which would otherwise go on for a file that cannot
                // be completed. The text writer does not look at stop: it finishes its text and
                // then finds failed set.
                failed = stop = true;
                changed.notify_all();
                return;
            }
            written = to;
        }
        changed.wait(lock, [&] { return stop || backReady; });
        if (stop) return;
        lock.unlock();
        const bool ok = writer.append(back.constData(), back.size());
        lock.lock();
        if (!ok) {
            failed = stop = true;
            changed.notify_all();
        }
    });

    // Runs on the calling thread. The reported end counts from the start of the body, so the
    // header's size is added to get a position in front.
    xml.writeHeadAndCells(base + headerSize, [&](qsizetype end) {
        const std::lock_guard lock(mutex);
        textEnd = headerSize + end;
        changed.notify_all();
    });
    cipherThread.join();
    writeThread.join();
    // Both threads have ended, so the flags can be read without the lock. The exception comes
    // first because its handler sets failed as well; failed alone means that an append did not
    // succeed.
    if (failure) std::rethrow_exception(failure);
    if (failed) {
        out.staged.error = writer.error();
        return out;
    }
    out.size = frontSize + back.size();
    out.staged = writer.finish({QByteArrayView(front), QByteArrayView(back)});
    return out;
}

} // namespace

// The order matters: stage, side pictures, swap, size check, icon, flags, archive. A failure up to
// the size check returns before the chart is marked as saved, so its changes still count as
// unsaved.
ChartSaveResult SaveChartWithLayers(Chart& chart, const QString& path, const ChartSaveOptions& options) {
    ChartSaveResult result;
    const QString target = QFileInfo(path).absoluteFilePath();
    QString tempPath;
    try {
        const QString displayName = QFileInfo(target).fileName();
        // A link stays a link: the file it names gets the new chart.
        const QString file = platform::resolveSaveTarget(target);
        // Only a save that adopts the file gives an untitled chart the file's name as title. The
        // open chart gets the same title further down, so file and chart agree.
        const StagedChart written =
            stageChartFile(chart, file, options, options.bAdoptFile ? displayName : QString());
        const platform::StagedFile& staged = written.staged;
        // While this is not empty, the catch at the end removes the staging file. It is cleared
        // just before the swap.
        tempPath = staged.path;
        if (tempPath.isEmpty()) {
            // Messages are collected for saves the user asked for; other saves fail without one.
            if (options.bUserSave) {
                Routines::WriteSaveLog(QStringLiteral("Temp file does not exist or is < 1K in size"));
                result.messages << (platform::isDiskFull(staged.error)
                                        ? QStringLiteral("There is not enough space on the disk to save "
                                                         "\"%1\". The chart was not saved.")
                                              .arg(displayName)
                                    : platform::isPastSizeLimit(staged.error)
                                        ? QStringLiteral("\"%1\" would be larger than the largest file this "
                                                         "system lets the program write (its file size "
                                                         "limit). The chart was not saved.")
                                              .arg(displayName)
                                        : QStringLiteral("File has not saved properly."));
            }
            return result;
        }

        // Beside the chart; failures here do not stop the save.
        QImage preview;
        try {
            // One preview serves both the picture beside the chart and the icon, so it is made
            // when either needs it.
            if (options.bShowThumbs || options.M_deficon == 0) preview = CreatePreview(chart);
            QString why;
            if (options.bShowThumbs && !writeChartPreview(chartPreviewPath(target), preview, &why))
                Routines::WriteLog(QStringLiteral("Preview beside the chart not written: ") + why);
        } catch (...) {
            Routines::WriteLog(QStringLiteral("Exception in SaveChartWithLayers preview"));
        }
        // Only a picture of the program's own is replaced or removed.
        QString onionLeft;
        try {
            onionLeft = placeOnionPicture(chartOnionPath(target), chart.OnionPic, !chart.ApertureType.isEmpty());
        } catch (...) {
            Routines::WriteLog(QStringLiteral("Exception in SaveChartWithLayers onion picture"));
        }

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
        // Measured at the path the caller gave; QFileInfo follows a link, so this is the size of
        // the file just replaced. It must equal the number of bytes staged.
        if (!saved.exists() || saved.size() != written.size) {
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
            // Comes after the size check, which compares with the bytes staged. A failure here is
            // logged and leaves the save successful. Choice 1 without a grabCanvas function adds
            // no icon.
            if (options.M_deficon == 0)
                AddIcon(target, preview);
            else if (options.M_deficon == 1 && options.grabCanvas)
                AddIcon(target, options.grabCanvas());
        } catch (...) {
            Routines::WriteLog(QStringLiteral("Exception in SaveChartWithLayers icon"));
        }

        result.ok = true;
        if (options.bUserSave && !onionLeft.isEmpty()) result.messages << onionLeft;
        // A save the user did not ask for leaves the changed flag as it is.
        if (options.bUserSave) chart.bchangedsincesave(false);
        if (options.bAdoptFile) {
            if (chart.ChartTitle.isEmpty()) chart.ChartTitle = displayName;
            // Saving to a name that ends in "motif" does not change the chart's original name,
            // though the file is still reported as adopted.
            if (!target.endsWith(QLatin1String("motif"), Qt::CaseInsensitive)) chart.m_originalname = target;
            chart.bSavedAlready = true;
            result.adoptedFile = target;
        }
        // Last, so the archive receives the chart as it finally stands on disk.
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

// Blocks of body read and deciphered on a second thread while the reader takes the ones before
// them: deciphering is about half the time of a load.
class DecipheredBlocks {
public:
    // read(to, capacity) fills to with the next bytes of the body and returns how many; 0 at the end.
    // blockSize: at most kLoadBlock, less for a small body.
    DecipheredBlocks(std::function<qsizetype(char*, qsizetype)> read, const QByteArray& cipherKey,
                     qsizetype blockSize)
        : read(std::move(read)) {
        if (!cipherKey.isEmpty()) cipher.emplace(cipherKey);
        // At least one byte even for an empty body: a read with no room would return 0, which
        // means the end. A body smaller than kLoadBlock gets slots of its own size, so it fits in
        // the first block.
        for (Slot& slot : ring)
            slot.bytes = QByteArray(std::clamp<qsizetype>(blockSize, 1, kLoadBlock), Qt::Uninitialized);
        worker = std::thread([this] { produce(); });
    }
    // The worker looks at cancelled between blocks, so a read in progress is finished first. The
    // join has to come before the members go, and before the caller's data or device that read
    // refers to.
    ~DecipheredBlocks() {
        {
            const std::lock_guard lock(mutex);
            cancelled = true;
        }
        changed.notify_all();
        worker.join();
    }
    DecipheredBlocks(const DecipheredBlocks&) = delete;
    DecipheredBlocks& operator=(const DecipheredBlocks&) = delete;

    // The next block, empty at the end; the one before it may be overwritten from now on.
    std::span<char> next() {
        std::unique_lock lock(mutex);
        // Asking for a block gives back the previous one, so the caller must be done with it. The
        // first call has nothing to give back, and after the end there is nobody left to wake.
        if (taken > 0 && !atEnd) ++freed, changed.notify_all();
        changed.wait(lock, [&] { return made > taken || failure || atEnd; });
        // A failure goes ahead of blocks that are ready but not yet taken. The parse fails either
        // way, and this carries the real cause.
        if (failure) std::rethrow_exception(failure);
        // After the wait this can hold only at the end, so further calls return empty at once
        // instead of waiting for a worker that has finished.
        if (made == taken) return {};
        Slot& slot = ring[taken++ % kSlots];
        if (slot.size == 0) atEnd = true;
        return std::span<char>(slot.bytes.data(), std::size_t(slot.size));
    }

private:
    static constexpr int kSlots = 4;
    struct Slot {
        QByteArray bytes;
        qsizetype size = 0;
    };

    void produce() {
        try {
            for (std::uint64_t n = 0;; ++n) {
                {
                    std::unique_lock lock(mutex);
                    // Block n goes into slot n % 4. With blocks 0 to 3 made and none freed, n = 4
                    // waits, since 4 - 0 is not below 4; once block 0 is given back, 4 - 1 = 3
                    // lets it reuse slot 0.
                    changed.wait(lock, [&] { return cancelled || n - freed < kSlots; });
                    if (cancelled) return;
                }
                // Filled without the lock: the slot's old block has been freed and the new one is
                // not yet counted in made, so the reader does not touch it.
                Slot& slot = ring[n % kSlots];
                slot.size = read(slot.bytes.data(), slot.bytes.size());
                if (cipher) cipher->apply(slot.bytes.data(), slot.size);
                {
                    const std::lock_guard lock(mutex);
                    ++made;
                }
                changed.notify_all();
                // The empty block has been counted in made like the others; it is how the reader
                // learns of the end.
                if (slot.size == 0) return;
            }
        } catch (...) {
            {
                const std::lock_guard lock(mutex);
                failure = std::current_exception();
            }
            changed.notify_all();
        }
    }

    std::function<qsizetype(char*, qsizetype)> read;
    std::optional<ChartCipherStream> cipher;
    std::array<Slot, kSlots> ring;
    std::mutex mutex;
    std::condition_variable changed;
    // The counters keep freed <= taken <= made <= freed + kSlots, and taken is at most one ahead
    // of freed, because the reader holds one block at a time.
    std::uint64_t made = 0;  // blocks the worker has finished
    std::uint64_t taken = 0; // blocks handed to the reader
    std::uint64_t freed = 0; // blocks the reader is done with
    bool atEnd = false;
    bool cancelled = false;
    std::exception_ptr failure;
    std::thread worker; // last: it starts once everything above exists
};

// Shared by both LoadChartNew forms. read is called on the worker thread, but that thread is
// joined before this returns, also when an exception unwinds, so read may refer to the caller's
// locals.
ChartLoadResult loadChartBody(Chart& chart, QByteArrayView header, const QByteArray& cipherKey,
                              qsizetype bodySize, const std::function<qsizetype(char*, qsizetype)>& read) {
    ChartLoadResult result;
    try {
        const QString head = QString::fromLatin1(header.first(std::min<qsizetype>(18, header.size())));
        // Compares the first 18 characters as text. "Vesk Version 2018 " sorts before the limit
        // and "Vesk Version 2019 " equals it, so neither is newer; "Vesk Version 2020 " is. A
        // newer file gets a warning and is still read.
        result.newerFormat = head.compare(QLatin1String("Vesk Version 2019 "), Qt::CaseInsensitive) > 0;
        if (result.newerFormat)
            result.warnings << QStringLiteral(
                "This is a newer file format. I may not recognise all the contents properly");
        QString error;
        std::optional<DecipheredBlocks> blocks;
        // With an incomplete header no worker is started, and the load ends in the same error as a
        // file without a body.
        if (header.size() == kChartHeaderSize) blocks.emplace(read, cipherKey, bodySize);
        std::span<char> block = blocks ? blocks->next() : std::span<char>();
        if (block.empty()) {
            error = QStringLiteral("the file ends after its header");
        } else {
            // Everything goes into a copy first: a damaged file leaves the open chart as it was.
            Chart staging = chart;
            ChartXmlReadResult parsed;
            {
                ChartXmlReader reader(staging);
                for (; !block.empty(); block = blocks->next())
                    reader.add(QByteArrayView(block.data(), qsizetype(block.size())));
                parsed = reader.finish();
                // Joins the worker, so nothing reads from the source any more while the result is
                // being put in place.
                blocks.reset();
            }
            // Passed on before the outcome is looked at, so a file that fails to parse still
            // reports its warnings.
            result.warnings << parsed.warnings;
            result.refusedPictures = parsed.refusedPictures;
            result.layersRefused = parsed.layersRefused;
            if (parsed.ok) {
                if (!staging.creator.isEmpty()) staging.bchangedsincesave(true);
                // The copy began as the chart that was open before, so its selected row and view
                // mode are set afresh: row 0 if there are layers, otherwise -1.
                staging.selectedLayerRow = staging.layerRows.empty() ? -1 : 0;
                staging.iViewMode = 0;
                fillBlackAlternativeColours(staging);
                chart = std::move(staging);
                result.switchOffBigCloth = parsed.isPlastic;
                result.ok = true;
                return result;
            }
            error = parsed.error;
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
    qsizetype at = headerSize;
    return loadChartBody(chart, QByteArrayView(data.constData(), headerSize), cipherKey,
                         data.size() - headerSize, [&](char* to, qsizetype capacity) {
                             // Becomes 0 once at reaches the end of data, which is the signal for
                             // the end of the body. A file shorter than a header starts there.
                             const qsizetype size = std::min(capacity, data.size() - at);
                             std::memcpy(to, data.constData() + at, std::size_t(size));
                             at += size;
                             return size;
                         });
}

ChartLoadResult LoadChartNew(Chart& chart, QIODevice& file, const QByteArray& cipherKey) {
    const QByteArray header = file.read(kChartHeaderSize);
    // A sequential device cannot tell its size, so full blocks are used for it.
    const qsizetype bodySize = file.isSequential() ? kLoadBlock : file.size() - header.size();
    return loadChartBody(chart, header, cipherKey, bodySize, [&](char* to, qsizetype capacity) {
        qsizetype got = 0;
        // A device may return less than was asked for, so this goes on until the block is full or
        // a read gives 0.
        while (got < capacity) {
            const qint64 n = file.read(to + got, capacity - got);
            // Thrown on the worker thread, stored there, thrown again by next() and turned into
            // the load's message by loadChartBody.
            if (n < 0) throw std::runtime_error(file.errorString().toStdString());
            if (n == 0) break;
            got += n;
        }
        return got;
    });
}
