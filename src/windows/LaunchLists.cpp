/*
 * Turns folders, file paths and a template XML file into names, captions, images and sorted rows
 * ready for display. A chart's thumbnail goes from candidate paths made by swapping the extension,
 * through a reduced decode, to a white canvas or the placeholder; the list version runs that same
 * chain on worker threads. Templates are parsed into entries that keep their XML element, because
 * the preview walks that element again to paint its backgrounds. The functions share no changeable
 * state, and an unreadable file ends in an empty value, a null image or the placeholder instead of
 * an error.
 */
#include "windows/LaunchLists.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <exception>

namespace Launch {

namespace {

// A side picture larger than this is not decoded even at a reduced size.
constexpr qint64 kMaxThumbSourcePixels = 200LL * 1000 * 1000;

// Ignores case when searching but inserts the replacement exactly as given; text without a match
// comes back unchanged.
QString replaceFirst(const QString& text, const QString& what, const QString& with) {
    const int at = text.indexOf(what, 0, Qt::CaseInsensitive);
    if (at < 0) return text;
    QString out = text;
    out.replace(at, what.size(), with);
    return out;
}

// Decodes the picture at path straight to the size it takes in the thumbnail; null when it is not
// a picture.
QImage readForThumbnail(const QString& path) {
    if (!QFileInfo(path).isFile()) return {};
    QImageReader reader(path);
    // Any stored rotation is left unapplied, so the picture read has the same orientation as the
    // size the target is computed from.
    reader.setAutoTransform(false);
    // The reader can usually tell the size from the file's header, so the limits below are tested
    // before any pixels are decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return {};
    // Widened before multiplying: 50000 x 50000 is 2.5 billion, which does not fit in an int.
    if (qint64(size.width()) * size.height() > kMaxThumbSourcePixels) return {};
    // A 300 x 600 picture gets the target 50 * 300 / 600 = 25 by 50, and a 600 x 300 one gets 50 x
    // 50. At 10 x 2000 the width rounds to 0, and max keeps it at 1 pixel.
    const int w = size.width();
    const int h = size.height();
    // Wider than tall: stretched over the square; otherwise full height against the left edge.
    const QSize target = h < w ? QSize(kThumbSide, kThumbSide)
                               : QSize(std::max(1, int(std::lround(double(kThumbSide) * w / h))), kThumbSide);
    if (reader.supportsOption(QImageIOHandler::ScaledSize) && (w > target.width() || h > target.height())) {
        reader.setScaledSize(target);
        // A 50-pixel picture needs no fine decoding: the JPEG reader then takes its fast path.
        reader.setQuality(25);
    }
    QImage picture = reader.read();
    if (picture.isNull()) return {};
    // Catches what the reader did not scale, such as a picture smaller than the target, which is
    // enlarged here.
    return picture.size() == target ? picture
                                    : picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Sets ok to false only for an element with no child at all, so the caller can tell that from a
// child whose value is an empty string. For a plain text field the first child is the text node.
QString fieldValue(const QDomElement& field, bool& ok) {
    const QDomNode first = field.firstChild();
    ok = !first.isNull();
    return ok ? first.nodeValue() : QString();
}

} // namespace

QImage noPreviewPicture() {
    QImage picture(kThumbSide, kThumbSide, QImage::Format_RGB32);
    picture.fill(QColor(0xF4, 0xF4, 0xF4));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xB0, 0xB0, 0xB8), 2));
    // The box runs from 8 to 42 on both axes, leaving an equal margin of 8 in the 50-pixel square.
    p.drawRect(QRectF(8, 8, 34, 34));
    p.drawLine(QPointF(14, 14), QPointF(36, 36));
    p.drawLine(QPointF(36, 14), QPointF(14, 36));
    return picture;
}

namespace {
// The three candidate pictures of a chart, in the order they are tried; empty without a swap.
QStringList pictureCandidates(const QString& chartPath) {
    // Each pass works on the result of the one before. "rose.CHART" becomes "rose.jpg", and from
    // that follow "rose.bmp" and "rose.png".
    static const char* const kSwaps[] = {".chart", ".Chart", ".CHART", ".border", ".BORDER", ".Border"};
    QString jpg = chartPath;
    for (const char* swap : kSwaps)
        jpg = replaceFirst(jpg, QString::fromLatin1(swap), QStringLiteral(".jpg"));
    // An unchanged path means no extension was swapped; going on would offer the chart file itself
    // as a picture.
    if (jpg == chartPath) return {};
    const QString bmp = replaceFirst(jpg, QStringLiteral(".jpg"), QStringLiteral(".bmp"));
    const QString png = replaceFirst(bmp, QStringLiteral(".bmp"), QStringLiteral(".png"));
    return {jpg, bmp, png};
}
} // namespace

// Checks only that a reader accepts the file and reports a size, without decoding it.
// chartThumbnail makes its own search, so a file that passes here but fails to decode is passed
// over there for the next candidate.
QString thumbnailSource(const QString& chartPath) {
    for (const QString& candidate : pictureCandidates(chartPath)) {
        if (!QFileInfo(candidate).isFile()) continue;
        QImageReader reader(candidate);
        if (reader.canRead() && reader.size().isValid()) return candidate;
    }
    return {};
}

QImage chartThumbnail(const QString& chartPath) {
    // Each candidate is decoded straight away: a file that is no picture gives way to the next.
    QImage picture;
    for (const QString& candidate : pictureCandidates(chartPath)) {
        picture = readForThumbnail(candidate);
        if (!picture.isNull()) break;
    }
    if (picture.isNull()) return noPreviewPicture();
    // The white canvas shows to the right of a narrow picture and through transparent parts of a
    // PNG.
    QImage thumb(kThumbSide, kThumbSide, QImage::Format_RGB32);
    thumb.fill(Qt::white);
    QPainter p(&thumb);
    p.drawImage(QPoint(0, 0), picture);
    return thumb;
}

// Blocks until the last picture is done, and the results keep the order of the paths. The lambda
// runs on several threads at once, so chartThumbnail and what it calls must stay free of shared
// changeable state.
std::vector<QImage> chartThumbnails(const QStringList& chartPaths) {
    // Decoding dominates a long list; the pictures are read side by side.
    const QList<QImage> made = QtConcurrent::blockingMapped(chartPaths, [](const QString& path) {
        // Caught inside the worker, since an exception leaving it would end the whole mapping and
        // lose the other pictures.
        try {
            return chartThumbnail(path);
        } catch (const std::exception&) {
            return QImage();
        }
    });
    return std::vector<QImage>(made.begin(), made.end());
}

QStringList chartFileNames(const QString& folder, bool sorted) {
    QStringList names;
    // QDir takes an empty path as the working directory, whose charts would otherwise be listed.
    if (folder.isEmpty()) return names;
    const QDir dir(folder);
    // Hidden entries and folders whose own names end in ".chart" are listed along with the files.
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    for (const QString& name : entries)
        if (name.right(6).toUpper() == u".CHART") names << name;
    // Compares character codes, so "Zoo.chart" comes before "apple.chart".
    if (sorted) std::sort(names.begin(), names.end());
    return names;
}

QString choiceCaption(const QString& menuText) {
    QString text = menuText;
    const int dots = text.indexOf(QStringLiteral("..."));
    if (dots >= 0) text.remove(dots, 3);
    const int amp = text.indexOf(u'&');
    if (amp >= 0) text.remove(amp, 1);
    return text;
}

QString templatesCaption(const QString& templateWord) {
    return templateWord == u"Vorlage" ? QStringLiteral("Vorlagen") : templateWord + u's';
}

// Matches digits with "." as the decimal sign whatever the system locale: " 12.9 cm" gives 12,
// "-3.7" gives -3, "12,5" gives 12 and "abc" gives 0.
double templateNumber(const QString& text) {
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = leading.match(text);
    if (!m.hasMatch()) return 0;
    return std::trunc(QLocale::c().toDouble(m.captured(1)));
}

// A side of 50 at 16 per inch gives 50 * 16 / 14 = 57.14, so 57 cells.
int templateCells(double side, double count) {
    const double cells = std::trunc(side * (count / 14.0));
    // Tested before the clamp, which lets a NaN through; converting a NaN to int is undefined.
    if (!std::isfinite(cells)) return 0;
    return int(std::clamp(cells, -1e6, 1e6));
}

std::vector<TemplateEntry> readTemplatesXml(const QString& path) {
    std::vector<TemplateEntry> entries;
    QFile file(path);
    // No template file is anywhere near this size; a larger one is not parsed.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 4 * 1024 * 1024) return entries;
    QDomDocument document;
    if (!document.setContent(&file)) return entries;
    const QDomNodeList found = document.elementsByTagName(QStringLiteral("TEMPLATE"));
    for (int i = 0; i < found.size(); ++i) {
        TemplateEntry entry;
        // Kept for templatePreview, which paints every BACKGROUND, while entry.background holds
        // just the last one.
        entry.element = found.at(i).toElement();
        for (QDomElement field = entry.element.firstChildElement(); !field.isNull();
             field = field.nextSiblingElement()) {
            const QString name = field.tagName().toUpper();
            const bool known = name == u"DESCRIPTION" || name == u"BACKGROUND" || name == u"WIDTH" ||
                               name == u"HEIGHT" || name == u"BORDER";
            // Skipped before the content is looked at, so an empty field of another name does not
            // end the list.
            if (!known) continue;
            bool ok = false;
            // When this stops the list, the template being read is lost too, because it is added
            // only after its last field; those before it are still returned.
            const QString value = fieldValue(field, ok);
            // A field with nothing in it ends the list here.
            if (!ok) return entries;
            if (name == u"DESCRIPTION") entry.description = value;
            else if (name == u"BACKGROUND") entry.background = value;
            else if (name == u"WIDTH") entry.width = templateNumber(value);
            else if (name == u"HEIGHT") entry.height = templateNumber(value);
            else entry.border = templateNumber(value);
        }
        if (!entry.description.isEmpty()) entries.push_back(std::move(entry));
    }
    return entries;
}

// RECT and OVAL must match the whole text, but ".png" may stand anywhere in it. "rose.png.txt"
// therefore counts as Picture here, and templatePicturePath then gives it no path.
TemplateShape templateShape(const QString& background) {
    if (background.compare(u"RECT", Qt::CaseInsensitive) == 0) return TemplateShape::Rect;
    if (background.compare(u"OVAL", Qt::CaseInsensitive) == 0) return TemplateShape::Oval;
    if (background.contains(u".png", Qt::CaseInsensitive)) return TemplateShape::Picture;
    return TemplateShape::None;
}

// "rose.PNG" gives folder/rose.PNG, while "sub/rose.png" and "..\rose.png" give an empty path;
// both kinds of slash are refused on every platform.
QString templatePicturePath(const QString& folder, const QString& background) {
    if (folder.isEmpty() || templateShape(background) != TemplateShape::Picture) return {};
    if (background.contains(u'/') || background.contains(u'\\') || background == u"." || background == u"..")
        return {};
    if (!background.endsWith(u".png", Qt::CaseInsensitive)) return {};
    return QDir(folder).filePath(background);
}

// Paints the backgrounds over one another, so a later one covers an earlier one. A null image, not
// a transparent square, tells the caller that nothing was drawn.
QImage templatePreview(const TemplateEntry& entry, const QString& folder, int side) {
    if (side < 4) return {};
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    bool drawn = false;
    // Every BACKGROUND in turn, as the file lists them.
    for (QDomElement field = entry.element.firstChildElement(); !field.isNull(); field = field.nextSiblingElement()) {
        if (field.tagName().compare(u"BACKGROUND", Qt::CaseInsensitive) != 0) continue;
        const QString value = field.firstChild().nodeValue();
        const TemplateShape shape = templateShape(value);
        // With side 38, h is 40, so the oval is 30 x 32 at (5, 3) and the rectangle 31 x 32 at (4,
        // 3). Subtracting 5 and 1 turns offsets within the row into offsets within the square.
        const int h = side + 2; // the row height the square was made for
        if (shape == TemplateShape::Picture) {
            // A picture that cannot be used leaves the square as it is, and the next BACKGROUND
            // still gets its turn.
            const QString path = templatePicturePath(folder, value);
            QImageReader reader(path);
            if (path.isEmpty() || !reader.size().isValid() ||
                qint64(reader.size().width()) * reader.size().height() > kMaxThumbSourcePixels)
                continue;
            // Fills the square without keeping the picture's proportions.
            reader.setScaledSize(QSize(side, side));
            const QImage picture = reader.read();
            if (picture.isNull()) continue;
            p.drawImage(QRect(0, 0, side, side), picture);
            drawn = true;
        } else if (shape == TemplateShape::Oval || shape == TemplateShape::Rect) {
            p.fillRect(QRect(0, 0, side, side), QColor(0xC0, 0xC0, 0xC0));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            // Offsets within the square of a 40-pixel row: oval (10, 4) 30 x 32, rectangle (9, 4) 31 x 32.
            if (shape == TemplateShape::Oval) p.drawEllipse(QRect(10 - 5, 4 - 1, h - 10, h - 8));
            else p.fillRect(QRect(9 - 5, 4 - 1, h - 9, h - 8), Qt::white);
            drawn = true;
        }
    }
    // The painter must let go of the image before it is handed out.
    p.end();
    return drawn ? out : QImage();
}

// A file modified in 1999 but created in 2015 gets its 2015 date. With neither date usable the
// result is an invalid QDate, which recentRows shows as a name alone.
QDate recentDate(const QString& path) {
    const QFileInfo info(path);
    const QDate modified = info.lastModified().date();
    if (modified.isValid() && modified.year() >= 2000) return modified;
    const QDate born = info.birthTime().date();
    if (born.isValid() && born.year() >= 2000) return born;
    return {};
}

std::vector<RecentRow> recentRows(const QStringList& recentFiles) {
    std::vector<RecentRow> rows;
    // The limit counts entries looked at, not rows made: if two of the first ten files are gone,
    // eight rows result and the eleventh entry is not tried.
    for (int i = 0; i < recentFiles.size() && i < 10; ++i) {
        const QString& path = recentFiles.at(i);
        if (path.isEmpty() || !QFileInfo(path).isFile()) continue;
        RecentRow row;
        row.path = QFileInfo(path).absoluteFilePath();
        const QString name = QFileInfo(path).fileName();
        const QDate date = recentDate(path);
        if (date.isValid()) {
            row.text = name + QStringLiteral("  - ") + QLocale::system().toString(date, QLocale::ShortFormat);
            row.sortKey = date.toString(Qt::ISODate);
        } else {
            row.text = name;
        }
        rows.push_back(std::move(row));
    }
    // ISO dates sort as text in date order, and an empty key is less than any of them, which puts
    // undated rows last. Keys hold only the day, so files of the same day keep their order from
    // the recent list.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RecentRow& a, const RecentRow& b) { return a.sortKey > b.sortKey; });
    return rows;
}

} // namespace Launch
