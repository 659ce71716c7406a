// The support content as a new user gets it: unpacked into an empty support folder, then every
// chart, border, motif, letter, template, frame, wall, shape and help page read by the program's
// own readers. Then damaged files beside the good ones.
#include "AppFixture.h"
#include "chart/Chart.h"
#include "chart/ChartFile.h"
#include "chart/ChartOpening.h"
#include "formats/AlphabetFiles.h"
#include "formats/MotifFile.h"
#include "design/DesignWindow.h"
#include "windows/LaunchLists.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The folder path is read only after Event_Open has run, so support holds the path as it stands
// once the program has opened. Each test gets its own fixture object, and so its own folder handle
// and program state to change.
class SupportContent : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->Event_Open();
        support = QDir(app->folder_support);
    }
    // An empty group searches the whole support folder, and subfolders are always included. The
    // iterator promises no order, so the list is sorted to keep failure messages the same from run
    // to run.
    QStringList filesUnder(const QString& group, const QStringList& patterns) const {
        QStringList found;
        QDirIterator it(support.filePath(group), patterns, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        found.sort();
        return found;
    }
    // Loads a chart in two steps, bytes first and then the chart reader. If the first step left
    // any text in message or failure, both are joined into the result and the chart reader is not
    // called, so chart stays as the caller passed it. Callers can then print result.message
    // whichever step went wrong.
    static ChartLoadResult loadChart(const QString& path, Chart& chart) {
        const ChartFileBytes bytes = readChartFileBytes(path);
        if (!bytes.message.isEmpty() || !bytes.failure.isEmpty()) {
            ChartLoadResult failed;
            failed.message = bytes.message + bytes.failure;
            return failed;
        }
        return LoadChartNew(chart, bytes.bytes);
    }
    QDir support;
};

// Takes every chart and border through loadChart, then opens the samples by name for what is
// special to each. A warning counts as a failure here, because shipped files have to load without
// any remark.
TEST_F(SupportContent, ChartsAndBordersOpenCleanly) {
    const QStringList charts = filesUnder(QString(), {"*.chart", "*.border"});
    // Four samples, two templates, the alphabet sheet and three borders.
    ASSERT_EQ(charts.size(), 10) << qPrintable(charts.join(u'\n'));
    // A fresh Chart for each file, so a size or palette left by the previous file cannot make a
    // poor load look right.
    for (const QString& path : charts) {
        Chart chart;
        const ChartLoadResult result = loadChart(path, chart);
        EXPECT_TRUE(result.ok) << qPrintable(path) << " " << qPrintable(result.message);
        EXPECT_TRUE(result.message.isEmpty() && result.warnings.isEmpty()) << qPrintable(path);
        EXPECT_GT(chart.ChartWidth, 0);
        EXPECT_GT(chart.palTotalcols, 0) << qPrintable(path);
        // A border is known by its extension; its margins are kept in the file.
        if (path.endsWith(QStringLiteral(".border"))) {
            EXPECT_GT(chart.borderLeft, 0) << qPrintable(path);
            EXPECT_GT(chart.bordertop, 0) << qPrintable(path);
            // One repeat between the margins, with the extra column across.
            EXPECT_GT(chart.ChartWidth - 1 - chart.borderLeft - chart.borderright, 0);
            EXPECT_GT(chart.ChartHeight - chart.bordertop - chart.borderbottom, 0);
        }
        // Only the alphabet sheet is let off having a picture. The slash on both sides matters: a
        // path with /bsalphabets/ in it does not match.
        if (!path.contains(QStringLiteral("/alphabets/")))
            EXPECT_FALSE(Launch::thumbnailSource(path).isEmpty()) << "no picture beside " << qPrintable(path);
    }
    Chart cockerel;
    ASSERT_TRUE(loadChart(support.filePath(QStringLiteral("sample charts/Cockerel.chart")), cockerel).ok);
    Chart sampler;
    ASSERT_TRUE(loadChart(support.filePath(QStringLiteral("sample charts/House Sampler.chart")), sampler).ok);
    EXPECT_GT(sampler.colBackStitches.size(), 0);
    EXPECT_GT(sampler.colKnots.size(), 0);
    Chart coaster, heart;
    ASSERT_TRUE(loadChart(support.filePath(QStringLiteral("sample charts/Diamond Coaster.chart")), coaster).ok);
    EXPECT_TRUE(coaster.bIsPlastic);
    // Entry 1 of a plastic-canvas chart is the canvas cut away: no thread, no stitch; the coaster's
    // white stitches are a thread of their own.
    EXPECT_EQ(coaster.palName[1], QStringLiteral("No Canvas"));
    EXPECT_TRUE(coaster.palNumber[1].isEmpty());
    // The value in cul1 is an index into the palette arrays, so cutAway counts cells that point at
    // entry 1, while white goes through the index to the thread number. White is found by number
    // rather than by position, so reordering the threads after entry 1 does not disturb the 54.
    int cutAway = 0, white = 0;
    for (int y = 0; y < coaster.ChartHeight; ++y)
        for (int x = 0; x < coaster.ChartWidth; ++x) {
            cutAway += coaster.cul1(x, y) == 1 ? 1 : 0;
            white += coaster.palNumber[size_t(coaster.cul1(x, y))] == QStringLiteral("B5200") ? 1 : 0;
        }
    EXPECT_EQ(cutAway, 0);
    EXPECT_EQ(white, 54);
    ASSERT_TRUE(loadChart(support.filePath(QStringLiteral("sample charts/Knitted Heart.chart")), heart).ok);
    EXPECT_TRUE(heart.bIsKnit);
    // The lists are compared item by item, so the order is checked as well as the names. A sample
    // added to the folder has to be added here in its place.
    EXPECT_EQ(Launch::chartFileNames(app->folder_samples, true),
              (QStringList{"Cockerel.chart", "Diamond Coaster.chart", "House Sampler.chart", "Knitted Heart.chart"}));
    // Loading must also be quiet: a chart that opens but puts up a dialog on the way fails here.
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// The first pass looks under the whole support folder, so it also reads the motifs that make up
// the letter sets and the alphabet. The counts further down are taken for one folder at a time.
TEST_F(SupportContent, EveryMotifLoads) {
    const QStringList motifs = filesUnder(QString(), {"*.motif"});
    for (const QString& path : motifs) {
        Chart chart;
        const MotifLoadResult result = LoadMotifAsChart(chart, path);
        // Both flags are needed: ok alone would not show that the header was one the reader knows.
        EXPECT_TRUE(result.ok && result.headerRecognised) << qPrintable(path);
        EXPECT_GT(chart.ChartWidth, 0) << qPrintable(path);
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // A dozen motifs in three folders, six hardanger blocks.
    const QStringList own = filesUnder(QStringLiteral("motifs"), {"*.motif"});
    EXPECT_EQ(own.size(), 12);
    // A set keeps one copy of each folder name, so twelve files in three folders leave three
    // entries. Only the last part of the path is kept, so two folders of the same name under
    // different parents would count as one.
    QSet<QString> folders;
    for (const QString& path : own)
        folders.insert(QFileInfo(path).dir().dirName());
    EXPECT_EQ(folders.size(), 3);
    EXPECT_EQ(filesUnder(QStringLiteral("specialstitches"), {"*.motif"}).size(), 6);
    // No thumbnails are shipped: they are made on first view.
    EXPECT_TRUE(filesUnder(QStringLiteral("motifs"), {"*.png"}).isEmpty());
}

// Two kinds of lettering are checked: sets of numbered motif files, one file to a letter, and a
// block alphabet that exists both as single motifs and as one chart sheet.
TEST_F(SupportContent, LetterSetsAndAlphabet) {
    const QDir sets(support.filePath(QStringLiteral("bsalphabets")));
    const QStringList names = sets.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(names.size(), 2);
    for (const QString& name : names) {
        const QDir set(sets.filePath(name));
        // Letter files are numbered from 1 without gaps, and each set ends at 71. The check for 72
        // after the loop catches a set that has grown without this test being told.
        for (int n = 1; n <= 71; ++n) {
            Chart letter;
            const QString file = set.filePath(letterFileName(n));
            ASSERT_TRUE(LoadMotifAsChart(letter, file).ok) << qPrintable(file);
            // No letter may be taller than 13 rows, while widths are free from one column up.
            EXPECT_LE(letter.ChartHeight, 13) << qPrintable(file);
            EXPECT_GE(letter.ChartWidth, 1) << qPrintable(file);
        }
        EXPECT_FALSE(QFileInfo::exists(set.filePath(letterFileName(72))));
        // The size is asked of the reader, without making a QImage of the sample. A file that is
        // missing or no picture gives an invalid size, which also fails the comparison.
        EXPECT_EQ(QImageReader(set.filePath(QStringLiteral("sample.png"))).size(), QSize(240, 20));
    }
    // The letters of a word: capitals 1-26, digits 27-36, small letters 37-62, "!" 63.
    int width = 0;
    // Each number picks a letter file by the numbering above: 11 is the capital K, and 41 is the
    // small e, since 37 is a and e comes four later. The word has thirteen letters.
    for (int n : {11, 41, 55, 56, 54, 51, 58, 37, 29, 27, 29, 31, 63}) {
        Chart letter;
        ASSERT_TRUE(LoadMotifAsChart(letter, sets.filePath(names[0] + u'/' + letterFileName(n))).ok);
        width += letter.ChartWidth;
    }
    // With thirteen letters the total must lie between 27 and 129 columns, an average of more than
    // two and less than ten for each letter. The bounds are loose on purpose of the check: they
    // catch blank or sheet-sized letters, not small changes of shape.
    EXPECT_GT(width, 13 * 2);
    EXPECT_LT(width, 13 * 10);

    const QDir alphabet(support.filePath(QStringLiteral("alphabets/Block Letters")));
    // The number of files is held against the program's own constant, so the shipped alphabet and
    // the code that uses it cannot drift apart.
    EXPECT_EQ(alphabet.entryList({"*.motif"}, QDir::Files).size(), kAlphabetLetters);
    EXPECT_TRUE(QImageReader(alphabet.filePath(QStringLiteral("sample.png"))).canRead());
    Chart sheet;
    ASSERT_TRUE(loadChart(support.filePath(QStringLiteral("alphabets/Block Letters.chart")), sheet).ok);
    // The layout is worked out from the sheet's size alone, then multiplied back. Equality shows
    // that nothing was lost in rounding: six cells across and one extra column, twelve cells down.
    // With W at 10, for example, the sheet has to be 61 columns wide.
    const AlphabetLayout layout = alphabetLayout(sheet.ChartWidth, sheet.ChartHeight);
    EXPECT_EQ(layout.W * 6 + 1, sheet.ChartWidth);
    EXPECT_EQ(layout.H * 12, sheet.ChartHeight);
}

// Goes through the picture-based content: each list must have its expected length and each picture
// must decode. QImage reports an unreadable file only by being null, so every load is tested for
// that or for its size.
TEST_F(SupportContent, TemplatesFramesWallsShapes) {
    const std::vector<Launch::TemplateEntry> list =
        Launch::readTemplatesXml(QDir(app->folder_templates).filePath(QStringLiteral("templates.xml")));
    ASSERT_EQ(list.size(), 4u);
    for (const Launch::TemplateEntry& t : list) {
        EXPECT_GT(t.width, 0);
        EXPECT_GT(t.height, 0);
        // Only a background that names a picture has a file to open; the other shapes are passed
        // over.
        if (Launch::templateShape(t.background) == Launch::TemplateShape::Picture)
            EXPECT_TRUE(QImageReader(Launch::templatePicturePath(app->folder_templates, t.background)).canRead());
    }
    // These are the chart files lying in the template folder, counted apart from the four entries
    // of the XML list.
    EXPECT_EQ(Launch::chartFileNames(app->folder_templates, false).size(), 2);

    const QDir frames(support.filePath(QStringLiteral("frames")));
    // A frame made of pieces needs four corners and four sides. Each one is loaded by name, so the
    // failure message tells which piece is missing.
    for (const char* piece : {"tl", "top", "tr", "left", "right", "bl", "bottom", "br"})
        EXPECT_FALSE(QImage(frames.filePath(QStringLiteral("dark/%1.png").arg(QLatin1String(piece)))).isNull()) << piece;
    // A folder is classed by the files in it: tl.png marks a frame made of pieces, and whole.png
    // together with whole_mask.png marks a frame drawn as one picture. The two tests are
    // independent, so a folder with both would be counted in both.
    int pieceFrames = 0, wholeFrames = 0;
    for (const QString& name : frames.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir f(frames.filePath(name));
        if (f.exists(QStringLiteral("tl.png"))) ++pieceFrames;
        if (f.exists(QStringLiteral("whole.png")) && f.exists(QStringLiteral("whole_mask.png"))) {
            ++wholeFrames;
            // The picture and its mask must have the same size, or their pixels would not
            // correspond one to one.
            EXPECT_EQ(QImage(f.filePath(QStringLiteral("whole.png"))).size(),
                      QImage(f.filePath(QStringLiteral("whole_mask.png"))).size());
        }
    }
    EXPECT_EQ(pieceFrames, 2);
    EXPECT_EQ(wholeFrames, 1);

    // Every file in walls is counted, whatever its extension, and each must load as a picture. A
    // note or a list placed in that folder would break the test.
    const QStringList walls = QDir(support.filePath(QStringLiteral("walls"))).entryList(QDir::Files);
    EXPECT_EQ(walls.size(), 3);
    for (const QString& wall : walls)
        EXPECT_FALSE(QImage(support.filePath(QStringLiteral("walls/") + wall)).isNull()) << qPrintable(wall);
    const QStringList shapes = QDir(app->folder_shapes).entryList({"*.png"}, QDir::Files);
    EXPECT_EQ(shapes.size(), 6);
    // An image that fails to load has width 0, so this one comparison catches both unreadable and
    // very small shapes.
    for (const QString& shape : shapes)
        EXPECT_GT(QImage(QDir(app->folder_shapes).filePath(shape)).width(), 10) << qPrintable(shape);
}

// Checks that the set of help pages is complete and closed: every topic is present, no page has a
// script, and every link leads to a file that was shipped.
TEST_F(SupportContent, HelpPagesExistAndLinksResolve) {
    const QDir context(support.filePath(QStringLiteral("context")));
    ASSERT_TRUE(context.exists(QStringLiteral("01.html")));
    // A new help topic has to be added here, because the page count at the end is worked out from
    // this array.
    static const char* const kTopics[] = {"prefs", "estimate", "palette", "search", "toolbar", "guides", "onion",
                                          "copy", "import", "launch", "fill", "symbol", "print", "pdf",
                                          "crochet", "frame", "motif", "alphabet", "clipboard", "layers"};
    for (const char* topic : kTopics) {
        const QString name = QString::fromLatin1(topic);
        EXPECT_TRUE(context.exists(name + QStringLiteral(".html"))) << topic;
        EXPECT_TRUE(context.exists(name + u'/' + name + QStringLiteral(".html"))) << topic;
    }
    // Only double-quoted attributes are matched, and the capture is the bare target.
    static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
    QDirIterator it(context.path(), {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
    int pages = 0;
    while (it.hasNext()) {
        const QString page = it.next();
        ++pages;
        const QString html = readText(page);
        EXPECT_FALSE(html.contains(QStringLiteral("<script"), Qt::CaseInsensitive)) << qPrintable(page);
        for (auto m = link.globalMatch(html); m.hasNext();) {
            const QString target = m.next().captured(1);
            EXPECT_FALSE(target.contains(QStringLiteral("://"))) << qPrintable(page) << " links out";
            // The target is resolved from the folder of the page it stands on, so the two pages of
            // a topic need different relative paths to the same file. The whole target is taken as
            // a file name, so a link with a fragment, such as a.html#b, would be reported as
            // missing.
            EXPECT_TRUE(QFileInfo::exists(QFileInfo(page).dir().filePath(target)))
                << qPrintable(page) << " -> " << qPrintable(target);
        }
    }
    // The index, the "How to?" guides and every topic twice.
    EXPECT_EQ(pages, 2 + 2 * int(std::size(kTopics)));
}

// A help page a new user can follow: steps or a table of what each choice does, menu paths that
// the menu bar really has (as its captions read), and the pictures it names.
TEST_F(SupportContent, HelpPagesGiveStepsWithTheMenusAsShown) {
    // The captions are taken from the menu bar of a chart window, so a chart has to be open before
    // any page is read.
    ASSERT_EQ(app->CreateNewDoc(30, 20, 14.0, true, false, false, false, false), 0);
    QMenuBar* bar = app->charts[0]->menuBar();
    ASSERT_NE(bar, nullptr);
    // Captions carry an ampersand before their shortcut letter, so "&File" has to become "File"
    // before it can match the text of a page.
    const auto plain = [](QString text) { return text.remove(u'&').trimmed(); };
    // Whether "File > Print..." names items the bar has, one level under the other.
    const auto hasPath = [&](const QStringList& parts) {
        // Starts with the top captions and goes down one menu for each part. For "File > Print..."
        // it finds File, moves into its menu and looks for Print... there.
        QList<QAction*> level = bar->actions();
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QAction* found = nullptr;
            for (QAction* a : level)
                // "Edit Current Thread... (310:    Black)" is named without the thread it shows.
                if (!a->isSeparator() && (plain(a->text()) == parts[i] ||
                                          plain(a->text()).startsWith(parts[i] + QStringLiteral(" ("))))
                    found = a;
            if (!found) return false;
            // Every part but the last must open a menu. The last may be a plain command or a
            // submenu, so a page can also name a menu by itself.
            if (i + 1 < parts.size()) {
                if (!found->menu()) return false;
                level = found->menu()->actions();
            }
        }
        return true;
    };
    const QDir context(support.filePath(QStringLiteral("context")));
    static const QRegularExpression menu(QStringLiteral("<span class=\"menu\">([^<]+)</span>"));
    int paths = 0;
    // Only the pages directly in context are read here; those in the topic folders are not.
    for (const QString& file : context.entryList({"*.html"}, QDir::Files)) {
        const QString html = readText(context.filePath(file));
        // The index and the guide page are exempt from the rules on steps and length, but the menu
        // paths on them are still checked below.
        if (file != u"01.html" && file != u"howto.html") {
            EXPECT_TRUE(html.contains(QStringLiteral("<ol>")) || html.contains(QStringLiteral("<table")) ||
                        html.contains(QStringLiteral("<ul>")))
                << qPrintable(file) << " has no steps or list of choices";
            // A sentence or two with its frame came to about 550 characters.
            EXPECT_GT(html.size(), 700) << qPrintable(file) << " is a sentence or two";
        }
        for (auto m = menu.globalMatch(html); m.hasNext();) {
            QString path = m.next().captured(1);
            // The entities must be decoded before the split, since the page writes the separator
            // as "&gt;". The ampersand is decoded last, so that an escaped "&amp;gt;" comes out as
            // the text "&gt;" and not as a separator.
            path.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            QStringList parts = path.split(QStringLiteral(" > "));
            for (QString& part : parts)
                part = part.trimmed();
            EXPECT_TRUE(hasPath(parts)) << qPrintable(file) << ": " << qPrintable(path);
            ++paths;
        }
    }
    // Guards the check itself: if the markup changed and the expression matched nothing, the loop
    // above would pass without testing a single path.
    EXPECT_GT(paths, 60);
    // The pages for printing, the PDF book and picture import each show a picture the generator drew.
    for (const char* picture : {"print.png", "pdf.png", "import.png"}) {
        const QImage shown(context.filePath(QString::fromLatin1(picture)));
        EXPECT_GT(shown.width(), 300) << picture;
    }
    closeAllCharts();
}

// Adds one damaged file at a time to the unpacked content and checks two things: the damage is
// noticed or passed over, and the good neighbours still work.
TEST_F(SupportContent, DamagedFilesBesideGoodOnes) {
    // A motif cut off before its last token: its reader reports it, the good ones still load.
    const QString good = support.filePath(QStringLiteral("motifs/Hearts/Solid Heart.motif"));
    const QByteArray bytes = readAll(good);
    // The cut below relies on the file ending in a line break, so this is settled first.
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QString cut = support.filePath(QStringLiteral("motifs/Hearts/Cut.motif"));
    // The search starts before the final line break and so finds the one that ends the line before
    // the last. With "A\r\nB\r\n", six bytes long, it starts at 3, finds 1 and keeps three bytes,
    // "A\r\n". The remaining text still ends in a whole line, so only the last token is lost.
    writeAll(cut, bytes.left(bytes.lastIndexOf("\r\n", bytes.size() - 3) + 2));
    Chart chart;
    // A marker value: the reader must not have touched it when it gives up.
    chart.ChartWidth = 3;
    EXPECT_FALSE(LoadMotifAsChart(chart, cut).ok);
    EXPECT_EQ(chart.ChartWidth, 3) << "a damaged motif leaves the chart as it was";
    Chart fine;
    EXPECT_TRUE(LoadMotifAsChart(fine, good).ok);

    // A 0-byte corner piece opens as no picture; the other frames keep theirs.
    ASSERT_TRUE(QDir(support.filePath(QStringLiteral("frames"))).mkdir(QStringLiteral("broken")));
    writeAll(support.filePath(QStringLiteral("frames/broken/tl.png")), QByteArray());
    EXPECT_TRUE(QImage(support.filePath(QStringLiteral("frames/broken/tl.png"))).isNull());
    EXPECT_FALSE(QImage(support.filePath(QStringLiteral("frames/dark/tl.png"))).isNull());

    // A template with an empty description after the good ones: the four still list.
    QString xml = readText(QDir(app->folder_templates).filePath(QStringLiteral("templates.xml")));
    // The new entry goes in just before the closing tag, so the file remains well-formed XML and
    // only the empty description sets the entry apart.
    xml.replace(QStringLiteral("</TEMPLATES>"),
                QStringLiteral("<TEMPLATE><DESCRIPTION></DESCRIPTION><WIDTH>10</WIDTH></TEMPLATE></TEMPLATES>"));
    writeAll(QDir(app->folder_templates).filePath(QStringLiteral("templates.xml")), xml.toUtf8());
    EXPECT_EQ(Launch::readTemplatesXml(QDir(app->folder_templates).filePath(QStringLiteral("templates.xml"))).size(), 4u);
    // A chart template that is not a chart still lists by name; the thumbnail falls back.
    writeAll(QDir(app->folder_templates).filePath(QStringLiteral("junk.chart")), "junk");
    // The two shipped chart templates and junk.chart make three: names are listed without regard
    // to whether the contents can be read.
    EXPECT_EQ(Launch::chartFileNames(app->folder_templates, false).size(), 3);
    EXPECT_EQ(Launch::chartThumbnail(QDir(app->folder_templates).filePath(QStringLiteral("junk.chart"))),
              Launch::noPreviewPicture());
}

} // namespace
