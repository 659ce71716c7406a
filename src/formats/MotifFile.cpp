#include "formats/MotifFile.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/CellSpan.h"
#include "chart/Chart.h"
#include "chart/InternalClip.h"
#include "platform/Dialogs.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

void writeToken(QIODevice& stream, const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size() + 2);
    for (const QChar c : text)
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    bytes.append("\r\n", 2);
    if (stream.write(bytes) != bytes.size()) throw std::runtime_error("write failed");
}

// One token; failed is set when not even its first byte could be read.
QString readToken(QIODevice& stream, bool& failed) {
    QString out;
    char c = 0;
    if (!stream.getChar(&c)) {
        failed = true;
        return out;
    }
    while (c != '\r' && !stream.atEnd()) {
        if (c != '"') out.append(QChar(static_cast<uchar>(c)));
        stream.getChar(&c);
    }
    char lf = 0;
    stream.getChar(&lf);
    return out;
}

double leadingNumber(const QString& token) {
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(token);
    if (!m.hasMatch()) return 0;
    QString text = m.captured(0);
    if (text.endsWith(u'.')) text.chop(1);
    if (text.startsWith(u'+')) text.remove(0, 1);
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok ? value : 0;
}

// Counts read from a file: cut toward zero and kept within what a reader will loop over.
qint64 readCount(QIODevice& stream, qint64 limit, const char* what) {
    const double value = std::trunc(readnumber(stream));
    if (value > static_cast<double>(limit)) throw std::runtime_error(std::string("too many ") + what);
    return value < 1 ? 0 : static_cast<qint64>(value);
}

int readInt(QIODevice& stream) {
    const double value = std::trunc(readnumber(stream));
    if (!std::isfinite(value) || std::fabs(value) > 2e9) throw std::runtime_error("number out of range");
    return static_cast<int>(value);
}

int readByteValue(QIODevice& stream) {
    const int value = readInt(stream);
    if (value < 0 || value > 255) throw std::runtime_error("cell value out of range");
    return value;
}

double readCoordinate(QIODevice& stream) {
    const double value = readnumber(stream);
    if (!std::isfinite(value) || std::fabs(value) > 100000) throw std::runtime_error("position out of range");
    return value;
}

} // namespace

void savestring(QIODevice& stream, const QString& text) {
    // The format cannot carry a line end inside a text.
    QString clean = text;
    clean.replace(u'\r', u' ').replace(u'\n', u' ');
    writeToken(stream, u'"' + clean + u'"');
}

void saveinteger(QIODevice& stream, qint64 value) {
    writeToken(stream, QString::number(value));
}

void savefloat(QIODevice& stream, double value) {
    QString text = QString::number(std::round(value * 100.0) / 100.0, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    writeToken(stream, text);
}

void saveboolean(QIODevice& stream, bool value) {
    writeToken(stream, value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"));
}

QString readstring(QIODevice& stream) {
    char quote = 0;
    if (!stream.getChar(&quote)) return {};
    bool failed = false;
    return readToken(stream, failed);
}

double readnumber(QIODevice& stream) {
    bool failed = false;
    const QString token = readToken(stream, failed);
    return failed ? 0 : leadingNumber(token);
}

bool readboolean(QIODevice& stream, QColor& colour) {
    bool failed = false;
    const QString token = readToken(stream, failed);
    if (failed) throw std::runtime_error("the file ends inside a palette entry");
    if (token == QLatin1String("#TRUE#") || token == QLatin1String("#FALSE#")) return false;
    colour = unpackMotifColour(leadingNumber(token));
    return true;
}

qint64 packMotifColour(const QColor& colour) {
    return colour.red() + 256 * colour.green() + 65536 * qint64(colour.blue());
}

QColor unpackMotifColour(double value) {
    // A number beyond 64 bits has no colour bytes to take: black, like one that is not finite.
    const double whole = std::trunc(value);
    const qint64 v = std::fabs(whole) < 0x1p63 ? static_cast<qint64>(whole) : 0;
    return QColor(int(v & 255), int((v / 256) & 255), int((v / 65536) & 255));
}

void saveasalphamotif(const Chart& chart, int left, int right, int top, int bottom, const QString& path) {
    if (path.isEmpty()) {
        platform::showMessage(Strings::get("msgLetterNotSaved"));
        return;
    }
    const QString target = QFileInfo(path).absoluteFilePath();
    try {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        bool empty = true;
        const int w = std::max(0, right - left + 1);
        const int h = std::max(0, bottom - top + 1);
        savestring(out, QString::fromLatin1(kMotifHeaderV2));
        saveinteger(out, w);
        saveinteger(out, h);
        saveinteger(out, qint64(w) * h);
        for (int x = left; x <= right; ++x) {
            for (int y = top; y <= bottom; ++y) {
                saveinteger(out, x - left);
                saveinteger(out, y - top);
                const int c1 = chart.cul1(x, y);
                const int c2 = chart.cul2(x, y);
                saveinteger(out, c1);
                saveinteger(out, c2);
                saveinteger(out, chart.hsdir(x, y));
                if (c1 + c2 > 0) empty = false;
            }
        }
        // A mark or line anywhere in the letter's last column or row belongs to the letter.
        const auto knotInside = [&](const Knot& k) {
            return k.x1 >= left && k.x1 < right + 1 && k.y1 >= top && k.y1 < bottom + 1;
        };
        const auto lineInside = [&](const BackStitch& b) {
            const auto xIn = [&](double x) { return x >= left - 0.1 && x <= right + 1.1; };
            const auto yIn = [&](double y) { return y >= top && y <= bottom + 1; };
            return xIn(b.x1) && xIn(b.x2) && yIn(b.y1) && yIn(b.y2);
        };
        qint64 knots = 0;
        for (const auto& [key, k] : chart.colKnots)
            knots += knotInside(k);
        saveinteger(out, knots);
        for (const auto& [key, k] : chart.colKnots) {
            if (!knotInside(k)) continue;
            savefloat(out, k.x1 - left);
            savefloat(out, k.y1 - top);
            saveinteger(out, k.Cul);
            saveinteger(out, k.bIsBead);
            empty = false;
        }
        qint64 lines = 0;
        for (const auto& [key, b] : chart.colBackStitches)
            lines += lineInside(b);
        saveinteger(out, lines);
        for (const auto& [key, b] : chart.colBackStitches) {
            if (!lineInside(b)) continue;
            savefloat(out, b.x1 - left);
            savefloat(out, b.y1 - top);
            savefloat(out, b.x2 - left);
            savefloat(out, b.y2 - top);
            saveinteger(out, b.cul);
            empty = false;
        }
        const int colours = std::clamp(chart.palTotalcols, 0, Chart::kPaletteSlots - 1);
        saveinteger(out, colours);
        for (int i = 1; i <= colours; ++i) {
            savestring(out, chart.palName[i]);
            savestring(out, chart.palNumber[i]);
            saveinteger(out, packMotifColour(chart.palRGB[i]));
            saveboolean(out, false);
        }
        out.close();

        if (empty) {
            // A letter erased from the sheet disappears from the alphabet.
            if (QFileInfo::exists(target)) QFile::remove(target);
            return;
        }
        QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(out.data()) != out.data().size() || !file.commit())
            throw std::runtime_error(file.errorString().toStdString());
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("saveasalphamotif"), QString::fromUtf8(e.what()));
        platform::showMessage(Strings::get("msgWriteErrorIn") + target);
    }
}

namespace {
// Reads count records with one(). Past the end every record reads as zeros, so the first such
// record stands for all the rest.
template <typename Read> void readRecords(const QBuffer& stream, qint64 count, Read&& one) {
    for (qint64 n = 0; n < count; ++n) {
        const bool ended = stream.atEnd();
        one();
        if (ended) break;
    }
}
} // namespace

void readMotifInto(Chart& chart, const QByteArray& bytes, CellSpan& written, MotifLoadResult& result) {
    QByteArray data = bytes;
    QBuffer stream(&data);
    stream.open(QIODevice::ReadOnly);

    for (int i = 0; i <= 255; ++i)
        chart.palRGBBlend[i].reset();

    result.header = readstring(stream);
    result.headerRecognised =
        result.header.compare(QLatin1String(kMotifHeaderV2), Qt::CaseInsensitive) == 0 ||
        result.header.compare(QLatin1String(kMotifHeaderV1), Qt::CaseInsensitive) == 0;
    if (result.headerRecognised) {
        const int w = readInt(stream);
        const int h = readInt(stream);
        if (w < 1 || w > Chart::kMaxChartSide || h < 1 || h > Chart::kMaxChartSide)
            throw std::runtime_error("the motif size is outside 1 to 999");
        chart.ChartWidth = w;
        chart.ChartHeight = h;
        readRecords(stream, readCount(stream, CellPlane::kSize, "cells"), [&] {
            const int x = readInt(stream);
            const int y = readInt(stream);
            const int c1 = readByteValue(stream);
            const int c2 = readByteValue(stream);
            const int dir = readByteValue(stream);
            if (!CellPlane::inside(x, y)) throw std::runtime_error("a cell lies outside the chart");
            const int i = CellIndex(x, y);
            chart.Stitches1[i] = std::uint8_t(c1);
            chart.Stitches2[i] = std::uint8_t(c2);
            chart.StitchesDir[i] = std::uint8_t(dir);
            written.add(i);
        });
        readRecords(stream, readCount(stream, CellPlane::kSize, "knots"), [&] {
            Knot k;
            k.x1 = readCoordinate(stream);
            k.y1 = readCoordinate(stream);
            k.Cul = readInt(stream);
            k.bIsBead = readInt(stream);
            chart.colKnots.insert(GetKnotKey(k), k);
        });
        readRecords(stream, readCount(stream, CellPlane::kSize, "backstitches"), [&] {
            BackStitch b;
            b.x1 = readCoordinate(stream);
            b.y1 = readCoordinate(stream);
            b.x2 = readCoordinate(stream);
            b.y2 = readCoordinate(stream);
            b.cul = readInt(stream);
            b.CreateStringVersion();
            chart.colBackStitches.insert(BackstitchLineKey(b), b);
        });
    }
    const qint64 colours = readCount(stream, Chart::kPaletteSlots - 1, "palette entries");
    for (int i = 1; i <= colours; ++i) {
        chart.palName[i] = readstring(stream);
        chart.palNumber[i] = readstring(stream);
        const QColor colour = unpackMotifColour(readnumber(stream));
        chart.palRGB[i] = colour;
        chart.palrgbalt[i] = colour;
        chart.PalColorways[i].clear();
        QColor blend;
        if (readboolean(stream, blend))
            chart.palRGBBlend[i] = blend;
        else
            chart.palRGBBlend[i].reset();
        chart.palStrands[i] = 2;
        chart.palSymbol[i] = i + 1;
    }
    chart.palTotalcols = int(colours);
    chart.palRGB[0] = QColor(250, 250, 250);
    chart.palrgbalt[0] = QColor(250, 250, 250);
    result.ok = true;
}

namespace {
// Only the palette of a file with another header is read; the user sees which header it was.
void showUnrecognised(const MotifLoadResult& result) {
    if (result.headerRecognised) return;
    platform::showMessage(Strings::get("msgUnknownFormat"));
    platform::showMessage(result.header);
}
} // namespace

MotifLoadResult LoadMotifAsChart(Chart& chart, const QString& path) {
    MotifLoadResult result;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
        const QByteArray bytes = file.readAll();
        file.close();

        Chart staging = chart;
        CellSpan written;
        readMotifInto(staging, bytes, written, result);
        showUnrecognised(result);
        chart = std::move(staging);
    } catch (const std::exception& e) {
        result.ok = false;
        showUnrecognised(result);
        Routines::LogException(QStringLiteral("LoadMotifAsChart"), QString::fromUtf8(e.what()));
        platform::showMessage(Strings::get("msgReadErrorIn") + path);
    }
    return result;
}

MotifLoadResult LoadMotifIntoClip(InternalClip& clip, const QString& path, int& width, int& height) {
    // Read as a chart first, so that a damaged file leaves the clip as it was.
    auto motif = std::make_unique<Chart>();
    MotifLoadResult result = LoadMotifAsChart(*motif, path);
    if (!result.ok || !result.headerRecognised) {
        result.ok = false;
        return result;
    }
    InternalClip read;
    read.col1_copy = motif->Stitches1;
    read.col2_copy = motif->Stitches2;
    read.knots_copy = motif->colKnots;
    read.bs_copy = motif->colBackStitches;
    read.motifcolors = std::clamp(motif->palTotalcols, 0, InternalClip::kSlots - 1);
    for (int i = 0; i <= read.motifcolors && i < Chart::kPaletteSlots; ++i) {
        read.palRGB[size_t(i)] = motif->palRGB[size_t(i)];
        read.palrgbalt[size_t(i)] = motif->palrgbalt[size_t(i)];
        read.palNumber[size_t(i)] = motif->palNumber[size_t(i)];
        read.palname[size_t(i)] = motif->palName[size_t(i)];
        read.palinfo[size_t(i)] = motif->palInfo[size_t(i)];
        read.palstrands[size_t(i)] = motif->palStrands[size_t(i)];
    }
    width = motif->ChartWidth;
    height = motif->ChartHeight;
    clip = std::move(read);
    return result;
}

void ClipInOneColour(InternalClip& clip, const QColor& colour, const QString& number, const QString& name) {
    for (int i = 0; i < CellPlane::kSize; ++i) {
        if (clip.col1_copy[i] != 0) clip.col1_copy[i] = 1;
        if (clip.col2_copy[i] != 0) clip.col2_copy[i] = 1;
    }
    for (auto&& [key, k] : clip.knots_copy)
        k.Cul = 1;
    for (auto&& [key, b] : clip.bs_copy) {
        b.cul = 1;
        b.CreateStringVersion();
    }
    clip.motifcolors = 1;
    clip.palRGB[1] = colour;
    clip.palrgbalt[1] = colour;
    clip.palNumber[1] = number;
    clip.palname[1] = name;
    clip.palinfo[1].clear();
    clip.palstrands[1] = 2;
    clip.alias.fill(0);
    clip.ColorsMappedTo = InternalClip::kNoChart;
}
