/*
 * Prepares a picture import: it works out picture and chart sizes, supplies and parses the
 * captions of the choice lists, and loads thread lists. Captions are plain text, and leadingNumber
 * turns them back into figures, so their wording and order matter to the code. Thread files and
 * palettes are both read into an ImportThreadList with entries from index 1, which keepTicked can
 * then thin out. The size functions work from the picture's proportions and cut fractions toward
 * zero.
 */
#include "import/ImportSetup.h"

#include "base/Strings.h"
#include "formats/PaletteFile.h"
#include "threads/ThreadsFile.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace import {

// Narrows the picture one pixel at a time until both sides are at most 999 and the width divides
// by 4, taking the height anew from the original each time: 1500 x 1000 becomes 996 x 664. A
// picture 3 pixels wide runs down to 0 and gives no size.
std::optional<QSize> fileImportSize(QSize picture) {
    const qint64 W = picture.width(), H = picture.height();
    if (W < 1 || H < 1) return std::nullopt;
    qint64 w = W, h = H;
    while ((w > 999 || h > 999 || w % 4 != 0) && w > 0) {
        --w;
        h = qint64(double(H * w) / double(W));
    }
    if (w < 1 || h < 1) return std::nullopt;
    return QSize(int(w), int(h));
}

// Smaller pictures keep their size. 2000 x 1000 becomes 999 x 499, while 5000 x 2 gives no size
// because its height is cut to 0.
std::optional<QSize> fitLongerSide999(QSize picture) {
    const qint64 W = picture.width(), H = picture.height();
    if (W < 1 || H < 1) return std::nullopt;
    QSize out{int(W), int(H)};
    if (W > 999 || H > 999) {
        if (H < W)
            out = QSize(999, int(double(H * 999) / double(W)));
        else
            out = QSize(int(double(W * 999) / double(H)), 999);
    }
    if (out.isEmpty()) return std::nullopt;
    return out;
}

// Transparent parts come out white. Smoothing is off, so scaling picks existing pixels and mixes
// no new colours.
QImage whiteBackedPicture(const QImage& picture, QSize size) {
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(QPoint(0, 0), size), picture, picture.rect());
    return out;
}

// The longer side becomes 255: 400 x 200 gives 255 x 127. A square picture takes the second
// return.
QSize thumbnailBox(QSize picture) {
    const double W = picture.width(), H = picture.height();
    if (W <= 0 || H <= 0) return {};
    if (H < W) return QSize(255, int(H / W * 255.0));
    return QSize(int(W / H * 255.0), 255);
}

// Counts must stay in rising order, because fabricRowFor takes the last row that fits, and each
// must stand before the slash, where fabricCountOf reads it.
QStringList fabricCountCaptions() {
    return {QStringLiteral("1/in 25.4mm"),  QStringLiteral("2/in 12.2mm"),   QStringLiteral("3/in 8.46mm"),
            QStringLiteral("4/in 6.35mm"),  QStringLiteral("5/in 5.08mm"),   QStringLiteral("6/in 4.23mm"),
            QStringLiteral("7/in 3.62mm"),  QStringLiteral("8/in 3.17mm"),   QStringLiteral("9/in 2.82mm"),
            QStringLiteral("10/in 2.54mm"), QStringLiteral("11/in 2.31mm"),  QStringLiteral("12/in 2.17mm"),
            QStringLiteral("13/in 1.95mm"), QStringLiteral("13.5/in 1.88mm"), QStringLiteral("14/in 1.81mm"),
            QStringLiteral("15/in 1.69mm"), QStringLiteral("16/in 1.59mm"),  QStringLiteral("18/in 1.41mm"),
            QStringLiteral("20/in 1.27mm"), QStringLiteral("22/in 1.15mm"),  QStringLiteral("24/in 1.05mm"),
            QStringLiteral("25/in 1.02mm"), QStringLiteral("27/in 0.94mm"),  QStringLiteral("28/in"),
            QStringLiteral("29/in"),        QStringLiteral("40/in"),         QStringLiteral("60/in"),
            QStringLiteral("70/in"),        QStringLiteral("80/in"),         QStringLiteral("100/in")};
}

QStringList borderCaptions() {
    return {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15")};
}

QStringList colourLimitCaptions() {
    return {QStringLiteral("n/a"), QStringLiteral("10"), QStringLiteral("15"),  QStringLiteral("20"),
            QStringLiteral("25"),  QStringLiteral("30"), QStringLiteral("35"),  QStringLiteral("40"),
            QStringLiteral("50"),  QStringLiteral("60"), QStringLiteral("70"),  QStringLiteral("100"),
            QStringLiteral("150"), QStringLiteral("200"), QStringLiteral("250")};
}

QStringList saturationCaptions() {
    return {QStringLiteral("0"),  QStringLiteral("+1"), QStringLiteral("+2"), QStringLiteral("+3"),
            QStringLiteral("+4"), QStringLiteral("-1"), QStringLiteral("-2")};
}

namespace {

// The decimal number at the start of a text, 0 when there is none.
double leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype n = 0;
    if (n < t.size() && (t[n] == u'-' || t[n] == u'+')) ++n;
    while (n < t.size() && (t[n].isDigit() || t[n] == u'.')) ++n;
    bool ok = false;
    const double v = t.left(n).toDouble(&ok);
    return ok ? v : 0.0;
}

} // namespace

// The fraction is cut, so "13.5/in 1.88mm" gives 13.
int fabricCountOf(const QString& caption) {
    return int(leadingNumber(caption.section(u'/', 0, 0)));
}

// "n/a" still sets a limit, 230. A caption without a number gives 0.
int colourLimitOf(const QString& caption) {
    if (caption.compare(QStringLiteral("n/a"), Qt::CaseInsensitive) == 0) return 230;
    return int(leadingNumber(caption));
}

int widthLimitFor(const QString& borderCaption) {
    return 999 - int(leadingNumber(borderCaption));
}

// Finds the widest import whose width and height both leave room for the border on two sides. For
// 1000 x 2000 and a border of 10 the limit is 979; the search starts at 490, whose height of 980
// is too much, and ends at 489.
int largestImportWidth(QSize picture, int border) {
    const qint64 limit = std::max<qint64>(1, 999 - 2 * qint64(std::max(border, 0)));
    const qint64 W = picture.width(), H = picture.height();
    if (W < 1 || H < 1) return int(limit);
    const auto heightAt = [&](qint64 w) { return qint64(double(w) * double(H) / double(W)); };
    // One more than the computed width, because heightAt cuts fractions and a slightly wider
    // picture may still fit.
    qint64 w = std::min(limit, qint64(double(limit) * double(W) / double(H)) + 1);
    while (w > 1 && heightAt(w) > limit)
        --w;
    return int(std::max<qint64>(w, 1));
}

// Picks the largest count not above the preferred one: 17 selects the row of 16. Below 1 no row
// fits and the result is -1.
int fabricRowFor(double preferredCount) {
    const QStringList rows = fabricCountCaptions();
    int chosen = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (leadingNumber(rows[i].section(u'/', 0, 0)) <= preferredCount) chosen = i;
    return chosen;
}

int startingWidth(QSize picture) {
    return picture.width() < 999 ? picture.width() : 200;
}

// S is the longer side: 400 x 300 with S 200 gives 200 x 150.
QSize wizardChartSize(QSize picture, int S) {
    const qint64 W = picture.width(), H = picture.height();
    if (W < 1 || H < 1) return {};
    if (H < W) return QSize(S, int(double(H * S) / double(W)));
    return QSize(int(double(W * S) / double(H)), S);
}

// 140 stitches at count 14 come to 10.0 inches or 25.4 cm, and the count itself to 5.5 per cm. The
// count is raised to at least 1 for the division.
QString wizardClothText(QSize chart, int count, bool metric) {
    const double c = std::max(count, 1);
    const auto one = [](double v) { return QString::number(v, 'f', 1); };
    if (metric)
        return Strings::get("lWhichIs") + one(chart.width() / c * 2.54) + QStringLiteral(" x ") +
               one(chart.height() / c * 2.54) + QStringLiteral(" cm @ ") + one(c / 2.54) +
               Strings::get("limpStitches") + QStringLiteral(" ") + Strings::get("mHolespercm");
    return Strings::get("lWhichIs") + one(chart.width() / c) + QStringLiteral(" x ") + one(chart.height() / c) +
           Strings::get("lIncheson") + QString::number(count) + Strings::get("lhpiCloth");
}

bool isImportListed(const QString& name, const QString& extension, const QString& exclusions) {
    // Needed because importPaletteFiles lists hidden files as well.
    if (name.startsWith(u'.')) return false;
    if (!name.endsWith(extension, Qt::CaseInsensitive)) return false;
    // Whole names only: excluding "Beta.threads" must not hide "eta.threads".
    for (const QString& item : exclusions.split(QStringLiteral("||"), Qt::SkipEmptyParts))
        if (item.trimmed().compare(name, Qt::CaseInsensitive) == 0) return false;
    return true;
}

// Thread lists come before palettes, each group sorted without regard to case, so the result does
// not hang on the order the folder delivers.
QStringList importPaletteFiles(const QString& folder, const QString& exclusions) {
    QStringList threads, palettes;
    // An empty path would make QDir list the current directory.
    if (folder.isEmpty()) return {};
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QString& name : names) {
        if (isImportListed(name, QStringLiteral(".threads"), exclusions)) threads.append(name);
        if (isImportListed(name, QStringLiteral(".palette"), exclusions)) palettes.append(name);
    }
    const auto byName = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    std::sort(threads.begin(), threads.end(), byName);
    std::sort(palettes.begin(), palettes.end(), byName);
    return threads + palettes;
}

bool readsAsPalette(const QString& name) {
    return name.contains(QStringLiteral(".palette"), Qt::CaseInsensitive);
}

ImportThreadList readImportThreads(const QString& path, const std::optional<QMap<QString, QString>>& exclusions) {
    const ThreadsFile::Contents contents = ThreadsFile::read(path);
    ImportThreadList list;
    int i = 0;
    for (const ThreadEntry& t : contents.threads) {
        if (exclusions) {
            // The keys of exclusions must have this form, upper case without quotes or spaces, or
            // they match nothing.
            QString key = t.number;
            key.remove(u'"').remove(u' ');
            if (exclusions->contains(key.toUpper())) continue;
        }
        // Checked before the slot is taken, so the index stays within 1 to 1000. Excluded threads
        // were passed over above and use no slot, which keeps the numbering free of gaps.
        if (i >= ImportThreads::kSlots) throw std::length_error("more than 1000 threads");
        const std::size_t k = std::size_t(++i);
        // Drops the alpha byte that QColor::rgb sets, leaving 0x00RRGGBB.
        list.PalRGB[k] = t.colour.rgb() & 0xFFFFFF;
        list.colors[k] = list.PalRGB[k];
        list.palNumber[k] = t.number;
        list.palName[k] = t.name;
    }
    list.paltotalcols = i;
    return list;
}

ImportThreadList readImportPalette(const QString& path) {
    // The whole file is checked first, so a count beyond what fits is refused before anything is kept.
    const QList<PaletteRecord> records = PaletteFile::read(path);
    if (records.size() > ImportThreads::kSlots) throw std::length_error("more than 1000 palette entries");
    ImportThreadList list;
    int i = 0;
    for (const PaletteRecord& r : records) {
        const std::size_t k = std::size_t(++i);
        list.PalRGB[k] = r.colour.rgb() & 0xFFFFFF;
        list.colors[k] = list.PalRGB[k];
        list.palNumber[k] = r.number.trimmed();
        list.palName[k] = r.name.trimmed();
        // Symbols above 32 are shifted to count from 0, so 33 becomes 0 and 65 becomes 32; lower
        // values stay as they are.
        list.PalSymbol[k] = r.symbol > 32 ? r.symbol - 33 : r.symbol;
    }
    list.paltotalcols = i;
    return list;
}

void keepTicked(ImportThreadList& list, const std::vector<bool>& ticked) {
    // The arrays keep their full length (the conversion indexes them freely); the dropped entries'
    // places at the end are emptied.
    const int rows = int(ticked.size());
    // Runs from the end so that an erased entry shifts only those already visited. ticked is
    // indexed like the list, its element 0 is ignored, and entries beyond its length are kept.
    // With 4 entries and only 2 unticked, 3 and 4 move to 2 and 3.
    for (int n = std::min(rows - 1, list.paltotalcols); n >= 1; --n) {
        if (ticked[std::size_t(n)]) continue;
        // All six arrays must go through this together, or colours, names and symbols would no
        // longer share an index.
        const auto drop = [n](auto& v, auto empty) {
            v.erase(v.begin() + n);
            v.push_back(empty);
        };
        drop(list.PalRGB, QRgb(0));
        drop(list.colors, QRgb(0));
        drop(list.usage, 0);
        drop(list.palName, QString());
        drop(list.palNumber, QString());
        drop(list.PalSymbol, qint64(0));
        --list.paltotalcols;
    }
}

} // namespace import
