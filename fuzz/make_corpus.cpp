// Writes the seed inputs of the layer row, preferences, thread list and motif targets, and a border
// file's text for the chart target, with the program's own writers, plus a few edge inputs by hand. Run once
// after a format change:
//   make_corpus <fuzz/corpus>
#include "FuzzSupport.h"
#include "base/Preferences.h"
#include "chart/Chart.h"
#include "chart/ChartCipher.h"
#include "chart/ChartFile.h"
#include "chart/LayerXml.h"
#include "formats/ChtFile.h"
#include "formats/MotifFile.h"
#include "../tests/formats/PatFixtures.h"
#include "threads/ThreadsFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {
// Set from the command line in main before the writers run; put resolves each seed's place against
// it, so a writer called earlier would write relative to the current directory.
QDir root;

// Replaces a seed of the same name and leaves other files in the folder alone. A file that can't
// be opened or takes fewer bytes than given ends the run.
void put(const QString& folder, const QString& name, const QByteArray& bytes) {
    root.mkpath(folder);
    QFile f(root.filePath(folder + u'/' + name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) std::abort();
}

// Aborts when the file can't be opened, so that a failed save doesn't turn into an empty seed.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    return f.readAll();
}

// A small chart with a little of everything a motif or border carries.
Chart sample(int width, int height) {
    Chart c;
    c.ChartWidth = width;
    c.ChartHeight = height;
    c.palTotalcols = 4;
    // Palette slots are filled from 1, matching palTotalcols. The colour parts stay within 0 to
    // 255: the last slot gets 240, 55, 80.
    for (int i = 1; i <= 4; ++i) {
        c.palName[i] = QStringLiteral("Thread %1").arg(i);
        c.palNumber[i] = QString::number(300 + i);
        c.palRGB[i] = QColor(60 * i, 255 - 50 * i, 20 * i);
    }
    c.palRGBBlend[2] = QColor(10, 20, 30);
    c.SetFull(0, 0, 1);
    // Cells count from 0, so this is the far corner. The chart must be at least 3 by 3 for the
    // two-colour cell at 1, 1 to be a different one.
    c.SetFull(width - 1, height - 1, 2);
    c.SetCul1(1, 1, 3);
    c.SetCul2(1, 1, 4);
    c.SetHSDir(1, 1, 2);
    Knot k;
    k.x1 = 1.5;
    k.y1 = 2;
    k.Cul = 2;
    c.colKnots.insert(GetKnotKey(k), k);
    // The second knot reuses k and so keeps y1 = 2 and Cul = 2. Its key has to be worked out again
    // after the changes, not carried over from the first.
    k.x1 = 3;
    k.bIsBead = 1;
    c.colKnots.insert(GetKnotKey(k), k);
    BackStitch b;
    b.x1 = 0;
    b.y1 = 0;
    b.x2 = 2;
    b.y2 = 1.5;
    b.cul = 3;
    // The ends and the colour are filled in first, because this call and the key below both work
    // on the line as it stands.
    b.CreateStringVersion();
    c.colBackStitches.insert(BackstitchLineKey(b), b);
    return c;
}

void layerRows() {
    const QString folder = QStringLiteral("layer");
    LayerXml::Document stitches;
    stitches.props = {12, 8, 30, 40, QStringLiteral("1001")};
    stitches.stitches = {{0, 0, 0, 1, 0}, {3, 2, 2, 4, 5}, {11, 7, 1, 2, 0}};
    stitches.backstitches = {{0, 0, 2, 2, 0, 3}, {1.5, 1, 4, 1, 1, 2}};
    stitches.knots = {{1.5, 1.5, 0, 2}, {3, 3, 1, 4}};
    put(folder, QStringLiteral("stitches.xml"), LayerXml::write(stitches).toUtf8());

    LayerXml::Document empty;
    empty.props = {1, 1, 0, 0, QStringLiteral("1000")};
    put(folder, QStringLiteral("empty_stitch_layer.xml"), LayerXml::write(empty).toUtf8());

    LayerXml::Document picture;
    picture.stitchLayer = false;
    picture.props = {40, 25, 20, 12, QString(), 3, QStringLiteral("IMAGE")};
    picture.withThumbnail = true;
    // A 1 x 1 PNG, as the thumbnails are Base64 PNG.
    picture.thumbnail = QStringLiteral(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==");
    put(folder, QStringLiteral("picture.xml"), LayerXml::write(picture).toUtf8());

    // Values at or past the edges of their types: -2147483649 and 2147483648 lie one outside a
    // 32-bit int, 1e308 fits only a double, and 256 is one more than a byte holds. The rest are a
    // number with a letter after it, an empty one and "nan".
    put(folder, QStringLiteral("odd_numbers.xml"),
        "<Layer><Properties chartwidth=\"-5\" chartheight=\"1e308\" left=\"-2147483649\" top=\"9x\"/>"
        "<Stitches><Stitch X=\"2147483648\" Y=\"-0.5\" C=\"999\" C2=\"-1\" HSDIR=\"7\"/></Stitches>"
        "<KnotsAndBeads><knot X1=\"nan\" Y1=\"\" Bead=\"3\" CUL=\"256\"/></KnotsAndBeads></Layer>");
    put(folder, QStringLiteral("nested.xml"),
        "<Layer><a><b><Stitch X=\"1\" Y=\"1\" C=\"1\"/><c><knot X1=\"1\" Y1=\"1\"/></c></b></a>"
        "<Thumbnail picture=\"not base64\"/><Thumbnail picture=\"\"/></Layer>");
    // Ends inside the Stitch tag, after one whole Properties element, so a reader has already
    // taken values when the XML fails.
    put(folder, QStringLiteral("cut_short.xml"), "<Layer><Properties left=\"3\"/><Stitches><Stitch X=\"1\"");
}

void preferences() {
    const QString folder = QStringLiteral("preferences");
    Preferences p;
    p.Initialise();
    p.SetPref(QStringLiteral("ChartCipherKey"), QString::fromLatin1(kDefaultChartCipherKey));
    p.SetPref(QStringLiteral("SquareSize"), 12);
    p.SetPref(QStringLiteral("GridColour"), QColor(200, 100, 50));
    p.SetPref(QStringLiteral("Zoom"), 1.25);
    p.SetPref(QStringLiteral("ShowRulers"), true);
    // The value has the " = " that parts key from value, and a percent sign like those in the odd
    // lines below. The preferences target checks that such text comes back unchanged.
    p.SetPref(QStringLiteral("LastFolder"), QStringLiteral("/home/ann/Cross stitch/Roses & more = 50%"));
    p.SetPref(QStringLiteral("Name"), QStringLiteral("Anne-Marie Ørsted"));
    put(folder, QStringLiteral("written.txt"), p.fileText());
    // Mixes all three line endings, a line with no separator, an empty key, a second separator
    // inside a value, a number too big for 64 bits, colours with missing or out-of-range parts,
    // escapes that aren't valid UTF-8, and two keys differing only in case.
    put(folder, QStringLiteral("odd_lines.txt"),
        "no separator\nkey=value\r\n = empty key\rSquareSize = -99999999999999999999999\n"
        "a = b = c\nGridColour = 1,2\nColour = 300,-4,x\nbad = %FF%FE\nCASE = 1\ncase = 2\n"
        "Zoom = -0.5e3\n\n");
}

void threadLists() {
    const QString folder = QStringLiteral("threads");
    const QList<ThreadEntry> threads = {
        {QStringLiteral("310"), QStringLiteral("Black"), QColor(0, 0, 0)},
        {QStringLiteral("321"), QStringLiteral("Red"), QColor(199, 43, 59)},
        {QStringLiteral("B5200"), QStringLiteral("Snow White"), QColor(255, 255, 255)},
        {QStringLiteral("É1"), QString(), QColor(1, 2, 3)}};
    put(folder, QStringLiteral("written.threads"), ThreadsFile::compose(threads));
    put(folder, QStringLiteral("empty.threads"), ThreadsFile::compose({}));
    // The colours -1 and 16777216 lie just outside the 24-bit range, 0 to 16777215. The byte e9 is
    // a Latin-1 letter but not valid UTF-8 here, and the last line has no line end.
    put(folder, QStringLiteral("edges.threads"),
        "\"1\",\"a\",-1\r\n\"2\",\"b\",16777216\r\"3\"\n4,,,\n\"5\",\"Caf\xe9\",+65280 \n"
        "\"6\",\"no stop\",999999999999999999999");
}

void motifs() {
    const QString folder = QStringLiteral("motif");
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("letter.motif"));
    // The bounds include both ends: columns 0 to 5 and rows 0 to 4 are the whole 6 by 5 sample.
    // The writer takes a path, hence the scratch file that is read back.
    saveasalphamotif(sample(6, 5), 0, 5, 0, 4, path);
    const QByteArray written = fileBytes(path);
    put(folder, QStringLiteral("written.motif"), written);
    QByteArray v1 = written;
    // Both headers are 15 characters long, so everything after them keeps its offset.
    v1.replace("Stitch Motif V2", "Quelba Motif V1");
    put(folder, QStringLiteral("v1_header.motif"), v1);
    // An unrecognised header reads the palette alone.
    put(folder, QStringLiteral("palette_only.motif"),
        "\"Other\"\r\n2\r\n\"Red\"\r\n\"321\"\r\n255\r\n#TRUE#\r\n"
        "\"Blue\"\r\n\"820\"\r\n16711680\r\n65280\r\n");
    put(folder, QStringLiteral("cut_short.motif"), written.left(written.size() / 2));
}

void borders() {
    // Border files are chart files: the chart target reads their text.
    const QString folder = QStringLiteral("chart");
    // A border file is a chart file with its repeat margins set.
    Chart border = sample(30, 20);
    // The margins lie equally far in on opposite sides: 25 is 30 - 5, and 16 is 20 - 4.
    border.borderLeft = 5;
    border.borderright = 25;
    border.bordertop = 4;
    border.borderbottom = 16;
    const QByteArray key(kDefaultChartCipherKey);
    const QByteArray file = buildChartFile(border, false, QStringLiteral("Kestrova"), key);
    // The chart target starts after deciphering, so the header is cut off and the rest is turned
    // back into XML with the key the file was built with.
    put(folder, QStringLiteral("border.xml"), ChangeText(file.mid(kChartHeaderSize), key));
}
} // namespace

// Pattern seeds as the pattern targets take them: a version-4 file without its version byte, and a
// later one as a version selector byte and the file after its version text.
void patterns() {
    using namespace patfixture;
    Bytes v4 = v4Head(3, 4, 1, {{1, QColor(0, 0, 0), 310, "Black"}, {2, QColor(255, 255, 255), 5200, "White"}});
    // Each pass writes two pairs of count and value, 2 + 2 = 4 cells, and three passes match the 3
    // and 4 given to the head.
    for (int y = 0; y < 3; ++y)
        v4.u8(2).u8(0).u8(2).u8(y == 1 ? 255 : 1);
    put(QStringLiteral("pat_v4"), QStringLiteral("colours_only"), v4.bytes().mid(1));
    // Adds to the bytes already in v4, so the first seed must be stored before this point to stay
    // without stitches.
    v4.u8(1).u8(2).u8(1).u8(5).u8(2).u8(6).u8(4).u8(1).u8(4).u8(9);
    v4.i16(0).i16(0).i16(2).i16(2).i16(1).i16(1).i16(1).i16(1).u8(1).u8(0);
    put(QStringLiteral("pat_v4"), QStringLiteral("stitches"), v4.bytes().mid(1));
    for (int version : {5, 6, 7}) {
        const QByteArray file = laterFile(samplePattern(version));
        // The target picks the version as '5' plus the first byte modulo 3, so version 6 is stored
        // as 1. It also supplies the version text itself, whose 9 + 1 + 13 = 23 characters are
        // dropped here.
        put(QStringLiteral("pat_later"), QStringLiteral("v%1").arg(version),
            QByteArray(1, char(version - 5)) + file.mid(23));
    }
    Chart c;
    c.palTotalcols = 3;
    c.palNumber[1] = QStringLiteral("DMC 310");
    c.palNumber[2] = QStringLiteral("DMC 666");
    c.SetFull(0, 0, 1);
    c.SetCul1(1, 0, 1);
    c.SetCul2(1, 0, 2);
    c.SetHSDir(1, 0, 1);
    c.SetCul2(2, 1, 3);
    c.SetHSDir(2, 1, 2);
    QByteArray cht = ChtFile::compose(c);
    put(QStringLiteral("cht"), QStringLiteral("written"), cht);
    // One cell with every line field set, right after the written cells.
    cht.insert(cht.indexOf("\n\n\n") + 1, "1 2 h3 4 5 6 7 0");
    // The text was inserted one past the first of three line breaks, on an empty line, so it fills
    // that line and the line count stays the same.
    put(QStringLiteral("cht"), QStringLiteral("lines"), cht);
}

int main(int argc, char** argv) {
    // Must come before the application object, which chooses its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object is made, since that removes Qt's own options from argc.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_corpus <corpus folder>\n");
        return 2;
    }
    static SilentDialogs silent;
    platform::setDialogs(&silent);
    root = QDir(QString::fromLocal8Bit(argv[1]));
    layerRows();
    preferences();
    threadLists();
    motifs();
    borders();
    patterns();
    return 0;
}
