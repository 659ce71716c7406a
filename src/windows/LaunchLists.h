#pragma once
// What the launch window lists, without the window: chart files of a folder with their thumbnails,
// the described templates of "templates.xml", the recent charts, and the choice captions.
#include <QDate>
#include <QDomElement>
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace Launch {

// Side of a list thumbnail.
inline constexpr int kThumbSide = 50;

// The placeholder of a chart without a picture: drawn once per call, 50 x 50.
QImage noPreviewPicture();

// The picture file shown for a chart: the chart's path with ".chart" or ".border" (any case)
// swapped for ".jpg", then ".bmp", then ".png", the first that opens as a picture. Empty when the
// path names neither extension or no picture opens. Never reads the chart itself.
QString thumbnailSource(const QString& chartPath);

// The 50 x 50 list picture of a chart: its picture beside it scaled into a W x W square (a picture
// at least as tall as wide keeps its shape against the left edge, white to its right), or the
// placeholder. The picture is decoded at a reduced size, so large JPEGs stay cheap.
QImage chartThumbnail(const QString& chartPath);
// The thumbnails of many charts, in their order, made on worker threads; a failure gives a null
// picture for that chart alone.
std::vector<QImage> chartThumbnails(const QStringList& chartPaths);

// Names in folder (not its sub-folders' contents) ending ".chart" in any case, in listing order;
// sorted when asked.
QStringList chartFileNames(const QString& folder, bool sorted);

// Drops the first "..." and then the first "&" of a menu text: "&New..." -> "New".
QString choiceCaption(const QString& menuText);
// The templates row: "Vorlagen" for the German word, else the word with "s".
QString templatesCaption(const QString& templateWord);

// One "TEMPLATE" element of "templates.xml".
struct TemplateEntry {
    QString description;
    QString background; // "RECT", "OVAL", a picture file name or anything else
    double width = 0;   // stitches at 14 per inch
    double height = 0;
    double border = 0;  // cells, not scaled
    QDomElement element;
};

// The listed templates of the file, in document order: "TEMPLATE" elements at any depth (the name
// exact), fields by name in any case, a later duplicate winning. A template without a description
// is skipped; a field with no content ends the list there. A missing or broken file lists none.
std::vector<TemplateEntry> readTemplatesXml(const QString& path);

// A number field: its leading number, fraction dropped; 0 when it has none.
double templateNumber(const QString& text);

// The new chart's size at count stitches per inch: trunc(side * count / 14).
int templateCells(double side, double count);

enum class TemplateShape { None, Rect, Oval, Picture };
TemplateShape templateShape(const QString& background);

// The picture of a BACKGROUND naming one: folder/name when name is a plain file name (no folder
// part, not "." or "..") ending in ".png"; empty otherwise, so nothing outside folder is read.
QString templatePicturePath(const QString& folder, const QString& background);

// The preview of a described template in an side x side square: the picture, a grey square with
// a white rectangle or oval, or nothing (a null picture).
QImage templatePreview(const TemplateEntry& entry, const QString& folder, int side);

// One row of the recent charts.
struct RecentRow {
    QString path;
    QString text;    // "name  - date", or the name alone without a usable date
    QString sortKey; // the date as "yyyy-MM-dd", empty without one
};

// Dates before 2000 are no dates: the modification date, else the creation date.
QDate recentDate(const QString& path);
// Rows for the entries whose files exist, newest first, undated last (stable among equals).
std::vector<RecentRow> recentRows(const QStringList& recentFiles);

} // namespace Launch
