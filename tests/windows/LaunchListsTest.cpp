// The start window's lists without the window: chart names, thumbnails, "templates.xml", recents.
#include "windows/LaunchLists.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Creates the file or replaces what it held. Destroying the QFile flushes and closes it, so the
// content is complete on disk when this returns. The ASSERT only leaves this helper: the calling
// test is marked failed but runs on.
void touch(const QString& path, const QByteArray& bytes = "x") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
    f.write(bytes);
}

// Writes a picture of one colour. QImage::save picks the format from the file's extension, so the
// name passed in decides whether a PNG, JPEG or BMP is written.
void picture(const QString& path, int w, int h, const QColor& colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path)) << qPrintable(path);
}

// Compares channel by channel and lets each differ by up to 23, because scaling may shift a colour
// slightly: a red of 232 matches 255, 231 does not. Alpha is ignored.
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
}

// The ending counts in any letter case and must be the last one, so "f.chart.bak" is left out,
// while ".chart" with nothing before the dot is listed.
TEST(LaunchLists, OnlyChartNamesAreListedSorted) {
    QTemporaryDir dir;
    for (const char* name : {"b.chart", "A.CHART", "c.Chart", "d.border", "e.motif", "f.chart.bak", ".chart",
                             "art", "templates.xml"})
        touch(dir.filePath(QString::fromLatin1(name)));
    // A folder whose name has the ending is listed like a file, which makes the fifth name.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("g.chart")));
    EXPECT_EQ(Launch::chartFileNames(dir.path(), true),
              (QStringList{".chart", "A.CHART", "b.chart", "c.Chart", "g.chart"}));
    // Unsorted, only the number of names is compared, so the test does not depend on the order in
    // which they arrive.
    EXPECT_EQ(Launch::chartFileNames(dir.path(), false).size(), 5);
    EXPECT_TRUE(Launch::chartFileNames(dir.filePath(QStringLiteral("missing")), true).isEmpty());
    // An empty path must give an empty list. QDir takes an empty path as the current directory,
    // whose charts would otherwise turn up here.
    EXPECT_TRUE(Launch::chartFileNames(QString(), true).isEmpty());
}

TEST(LaunchLists, ThumbnailSourceFollowsTheSwapRule) {
    QTemporaryDir dir;
    const QString chart = dir.filePath(QStringLiteral("a.chart"));
    touch(chart);
    EXPECT_TRUE(Launch::thumbnailSource(chart).isEmpty());
    picture(dir.filePath(QStringLiteral("a.png")), 10, 10, Qt::red);
    EXPECT_EQ(Launch::thumbnailSource(chart), dir.filePath(QStringLiteral("a.png")));
    // A ".jpg" that is not a picture is passed over for the next kind.
    touch(dir.filePath(QStringLiteral("a.jpg")), "not a picture");
    EXPECT_EQ(Launch::thumbnailSource(chart), dir.filePath(QStringLiteral("a.png")));
    picture(dir.filePath(QStringLiteral("a.bmp")), 10, 10, Qt::blue);
    // "a.png" is still there, so this shows that the ".bmp" is tried before the ".png".
    EXPECT_EQ(Launch::thumbnailSource(chart), dir.filePath(QStringLiteral("a.bmp")));
    // A folder named like a chart takes one of the later swaps; a file with neither extension none.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("old.chart")));
    const QString inner = dir.filePath(QStringLiteral("old.chart/b.CHART"));
    touch(inner);
    picture(dir.filePath(QStringLiteral("old.chart/b.jpg")), 4, 4, Qt::green);
    EXPECT_TRUE(Launch::thumbnailSource(inner).isEmpty()) << "the folder's .chart is swapped first";
    // The swap changes every ".chart" in the path, in either letter case: "old.chart/b.CHART"
    // becomes "old.jpg/b.jpg". That is why the picture lying right beside the chart was not found,
    // and why this second folder is needed.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("old.jpg")));
    picture(dir.filePath(QStringLiteral("old.jpg/b.jpg")), 4, 4, Qt::green);
    EXPECT_EQ(Launch::thumbnailSource(inner), dir.filePath(QStringLiteral("old.jpg/b.jpg")));
    const QString plain = dir.filePath(QStringLiteral("notes.txt"));
    touch(plain);
    EXPECT_TRUE(Launch::thumbnailSource(plain).isEmpty());
}

// Each thumbnail is a 50 by 50 square with the picture against the left edge. The rows 0, 25 and
// 49 are sampled to show that the red reaches from top to bottom.
TEST(LaunchLists, ThumbnailShapes) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        int w, h;
        int redColumns; // columns of the picture; white to their right
    };
    // A tall picture is scaled to the full height, so 100 by 200 becomes 100 * 50 / 200 = 25
    // columns. A wide or a square one covers all 50, leaving no white.
    const Case cases[] = {{"tall", 100, 200, 25}, {"wide", 200, 100, 50}, {"square", 60, 60, 50}};
    for (const Case& c : cases) {
        const QString chart = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".chart"));
        touch(chart);
        picture(dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".png")), c.w, c.h, Qt::red);
        const QImage thumb = Launch::chartThumbnail(chart);
        // Must stop the test on a wrong size, since the pixel reads below rely on a 50 by 50
        // image.
        ASSERT_EQ(thumb.size(), QSize(50, 50)) << c.name;
        for (int y : {0, 25, 49}) {
            EXPECT_TRUE(near(thumb.pixelColor(0, y), Qt::red)) << c.name;
            EXPECT_TRUE(near(thumb.pixelColor(c.redColumns - 1, y), Qt::red)) << c.name;
            // Column 25, right at the edge, is left unchecked because scaling may blend it; from
            // column 26 the white must be exact.
            if (c.redColumns < 50) EXPECT_EQ(thumb.pixelColor(c.redColumns + 1, y), QColor(Qt::white)) << c.name;
        }
    }
    const QString bare = dir.filePath(QStringLiteral("bare.chart"));
    touch(bare);
    EXPECT_EQ(Launch::chartThumbnail(bare), Launch::noPreviewPicture());
}

TEST(LaunchLists, Captions) {
    EXPECT_EQ(Launch::choiceCaption(QStringLiteral("&New...")), QStringLiteral("New"));
    EXPECT_EQ(Launch::choiceCaption(QStringLiteral("Open Recent...")), QStringLiteral("Open Recent"));
    // A single "&" goes but "&&" stays, and only the first "..." is removed, so the one at the end
    // survives.
    EXPECT_EQ(Launch::choiceCaption(QStringLiteral("A&b && c...d...")), QStringLiteral("Ab && cd..."));
    // All three words end in "e", so the choice between adding "n" and adding "s" cannot rest on
    // the last letter.
    EXPECT_EQ(Launch::templatesCaption(QStringLiteral("Vorlage")), QStringLiteral("Vorlagen"));
    EXPECT_EQ(Launch::templatesCaption(QStringLiteral("Template")), QStringLiteral("Templates"));
    EXPECT_EQ(Launch::templatesCaption(QStringLiteral("Modèle")), QStringLiteral("Modèles"));
}

// Names of the fields match in any letter case, but TEMPLATE itself must be in capitals; it may be
// nested at any depth. An entry without a description is dropped. An empty field ends the reading:
// "Broken" and the valid entry after it are lost, while the three before it are kept.
TEST(LaunchLists, TemplatesXmlRules) {
    QTemporaryDir dir;
    const QString xml = dir.filePath(QStringLiteral("templates.xml"));
    touch(xml, R"(<?xml version="1.0"?>
<ROOT>
  <TEMPLATE><description>First</description><WIDTH>100</WIDTH><Height>70</Height></TEMPLATE>
  <GROUP><TEMPLATE><DESCRIPTION>Nested</DESCRIPTION><BACKGROUND>rect</BACKGROUND><BACKGROUND>OVAL</BACKGROUND>
    <BORDER>10.9</BORDER><WIDTH>1</WIDTH><WIDTH>140</WIDTH></TEMPLATE></GROUP>
  <template><DESCRIPTION>small letters, no template</DESCRIPTION></template>
  <TEMPLATE><WIDTH>10</WIDTH></TEMPLATE>
  <TEMPLATE><DESCRIPTION>Picture</DESCRIPTION><BACKGROUND>roses.PNG</BACKGROUND><WIDTH>abc</WIDTH></TEMPLATE>
  <TEMPLATE><DESCRIPTION>Broken</DESCRIPTION><WIDTH></WIDTH></TEMPLATE>
  <TEMPLATE><DESCRIPTION>After the broken one</DESCRIPTION></TEMPLATE>
</ROOT>)");
    const std::vector<Launch::TemplateEntry> list = Launch::readTemplatesXml(xml);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].description, QStringLiteral("First"));
    EXPECT_EQ(list[0].width, 100);
    EXPECT_EQ(list[0].height, 70);
    EXPECT_EQ(list[1].description, QStringLiteral("Nested"));
    EXPECT_EQ(list[1].background, QStringLiteral("OVAL")) << "a later duplicate wins";
    EXPECT_EQ(list[1].width, 140);
    // The fraction is cut off, not rounded: 10.9 gives 10.
    EXPECT_EQ(list[1].border, 10);
    EXPECT_EQ(list[2].background, QStringLiteral("roses.PNG"));
    EXPECT_EQ(list[2].width, 0);

    touch(dir.filePath(QStringLiteral("broken.xml")), "<ROOT><TEMPLATE><DESCRIPTION>x</DESCRIPTION>");
    // XML that is cut short yields no entries at all, unlike the empty field above, which keeps
    // the earlier ones.
    EXPECT_TRUE(Launch::readTemplatesXml(dir.filePath(QStringLiteral("broken.xml"))).empty());
    EXPECT_TRUE(Launch::readTemplatesXml(dir.filePath(QStringLiteral("missing.xml"))).empty());
}

TEST(LaunchLists, TemplateSizesShapesAndPictures) {
    struct Size {
        double side, count;
        int cells;
    };
    // The expected cells equal side * count / 14 with the fraction cut: 50 * 10 / 14 = 35.7 gives
    // 35, and 600 * 40 / 14 = 1714.3 gives 1714.
    for (const Size& s : {Size{100, 28, 200}, Size{70, 28, 140}, Size{50, 10, 35}, Size{600, 40, 1714},
                          Size{140, 14, 140}, Size{0, 28, 0}})
        EXPECT_EQ(Launch::templateCells(s.side, s.count), s.cells) << s.side << " at " << s.count;
    EXPECT_EQ(Launch::templateNumber(QStringLiteral("3.9")), 3);
    // Leading blanks and trailing text are ignored; text with no number at its start gives 0.
    EXPECT_EQ(Launch::templateNumber(QStringLiteral(" 12.9 stitches")), 12);
    EXPECT_EQ(Launch::templateNumber(QStringLiteral("abc")), 0);

    EXPECT_EQ(Launch::templateShape(QStringLiteral("rect")), Launch::TemplateShape::Rect);
    EXPECT_EQ(Launch::templateShape(QStringLiteral("Oval")), Launch::TemplateShape::Oval);
    EXPECT_EQ(Launch::templateShape(QStringLiteral("roses.PNG")), Launch::TemplateShape::Picture);
    EXPECT_EQ(Launch::templateShape(QStringLiteral("None")), Launch::TemplateShape::None);

    QTemporaryDir dir;
    // The path is built without looking for the file, which does not exist in this folder.
    EXPECT_EQ(Launch::templatePicturePath(dir.path(), QStringLiteral("roses.PNG")),
              dir.filePath(QStringLiteral("roses.PNG")));
    // Only a bare file name is accepted: even a subfolder is refused, a backslash counts as a
    // separator on every platform, and the last extension decides, so "x.png.txt" is no picture.
    for (const char* outside : {"../x.png", "/etc/x.png", "sub/x.png", "a\\b.png", "x.png.txt"})
        EXPECT_TRUE(Launch::templatePicturePath(dir.path(), QString::fromLatin1(outside)).isEmpty()) << outside;
}

TEST(LaunchLists, TemplatePreviewDrawsShapes) {
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("t.xml")), R"(<R><TEMPLATE><DESCRIPTION>o</DESCRIPTION><BACKGROUND>oval</BACKGROUND></TEMPLATE>
<TEMPLATE><DESCRIPTION>n</DESCRIPTION><BACKGROUND>None</BACKGROUND></TEMPLATE>
<TEMPLATE><DESCRIPTION>p</DESCRIPTION><BACKGROUND>p.png</BACKGROUND></TEMPLATE></R>)");
    picture(dir.filePath(QStringLiteral("p.png")), 20, 20, Qt::blue);
    const auto list = Launch::readTemplatesXml(dir.filePath(QStringLiteral("t.xml")));
    ASSERT_EQ(list.size(), 3u);
    const QImage oval = Launch::templatePreview(list[0], dir.path(), 38);
    ASSERT_EQ(oval.size(), QSize(38, 38));
    // The corner lies outside the oval and shows the grey ground; the next check reads the white
    // near the middle.
    EXPECT_EQ(oval.pixelColor(1, 1), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(oval.pixelColor(20, 19), QColor(Qt::white));
    // Background "None" still makes a list entry, but its preview is a null image.
    EXPECT_TRUE(Launch::templatePreview(list[1], dir.path(), 38).isNull());
    EXPECT_TRUE(near(Launch::templatePreview(list[2], dir.path(), 38).pixelColor(19, 19), Qt::blue));
}

TEST(LaunchLists, RecentsNewestFirstMissingSkipped) {
    QTemporaryDir dir;
    const QString older = dir.filePath(QStringLiteral("older.chart"));
    const QString newer = dir.filePath(QStringLiteral("newer.chart"));
    const QString ancient = dir.filePath(QStringLiteral("ancient.chart"));
    for (const QString& p : {older, newer, ancient})
        touch(p);
    auto setTime = [](const QString& path, const QDateTime& when) {
        QFile f(path);
        // ReadWrite keeps the content, where WriteOnly would truncate the file. Qt can set the
        // time only while the file is open.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    };
    setTime(older, QDateTime(QDate(2021, 3, 4), QTime(12, 0)));
    setTime(newer, QDateTime(QDate(2024, 5, 6), QTime(12, 0)));
    setTime(ancient, QDateTime(QDate(1990, 1, 1), QTime(12, 0)));
    // The newest comes last and the oldest first, so rows left in this order would fail. The empty
    // path and the file that does not exist must give no row, leaving three of five.
    const QStringList recents = {ancient, older, QString(), dir.filePath(QStringLiteral("gone.chart")), newer};
    const auto rows = Launch::recentRows(recents);
    ASSERT_EQ(rows.size(), 3u);
    // Gives the row index of a path, or the number of rows when it is not listed.
    auto at = [&](const QString& p) {
        return int(std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.path == p; }) - rows.begin());
    };
    EXPECT_LT(at(newer), at(older));
    // The key is an ISO date, year first, so comparing keys as text also orders them by date.
    EXPECT_EQ(rows[size_t(at(newer))].sortKey, QStringLiteral("2024-05-06"));
    EXPECT_TRUE(rows[size_t(at(newer))].text.startsWith(QStringLiteral("newer.chart  - ")));
    // The 1990 file takes its creation date when the file system keeps one (today, so first);
    // without one it has no date, shows its name alone and goes last.
    const auto& ancientRow = rows[size_t(at(ancient))];
    if (ancientRow.sortKey.isEmpty()) {
        EXPECT_EQ(ancientRow.text, QStringLiteral("ancient.chart"));
        EXPECT_EQ(at(ancient), 2);
    } else {
        EXPECT_EQ(ancientRow.sortKey, QDate::currentDate().toString(Qt::ISODate));
        EXPECT_EQ(at(ancient), 0);
    }
}

} // namespace
