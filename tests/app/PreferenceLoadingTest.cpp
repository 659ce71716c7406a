// Loading and saving every preference of the application, with its side files.
#include "AppFixture.h"
#include "base/PreferenceGlobals.h"
#include "render/RenderSettings.h"
#include "app/PreferenceKeys.h"
#include "base/Preferences.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/ChartCipher.h"
#include "chart/ChartFile.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "platform/SystemPaths.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <functional>

#include <string>

#include <sys/stat.h>

namespace {

// Each test runs a whole Kestrova program over temporary folders: text goes into the preferences
// file or a side file, the program is destroyed and built again, and its fields, its store and the
// files on disk are compared with what the text should give. startWith writes the preferences and
// then calls restart, which ends with Event_Open, where loading takes place. fileStore reads the
// file back into a separate Preferences object, so the disk can be checked apart from the running
// store. Routines::Brenn_Prefs and the symbol table in Strings are static and outlive a program
// object, so tests that depend on them reset them first.
class PreferenceLoading : public AppFixture {
protected:
    QString prefsPath() const { return QDir(appData()).filePath(QStringLiteral("StitchPrefsNew.txt")); }
    QString supportFile(const char* name) const {
        return QDir(documents()).filePath(QStringLiteral("kestrova/") + QLatin1String(name));
    }
    QString logText() const {
        return readText(QDir(documents()).filePath(QStringLiteral("stitchdebug.txt")));
    }

    // The parent folder is created first, so callers can name files in folders that do not exist
    // yet. The data is on disk when the function returns, because the QFile closes as it goes out
    // of scope.
    static void writeFile(const QString& path, const QByteArray& data) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A failed ASSERT leaves just this helper, not the calling test, which carries on with the
        // file unwritten.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // The stored preferences as one text per key (every key once, letter case ignored).
    static Preferences fileStore(const QString& path) {
        // A local object, so that reading the file back leaves the entries of the running
        // program's store alone.
        Preferences p;
        p.Initialise();
        p.GetPrefs(path);
        return p;
    }
    // A new start of the program over the same folders, with this preferences file.
    Kestrova& startWith(const QByteArray& prefsText) {
        // The text must be on disk before restart, since Event_Open reads it there and then saves
        // the file anew.
        writeFile(prefsPath(), prefsText);
        restart();
        // The reference is good until the next restart, which destroys the object behind it.
        return *app;
    }
    void restart() {
        // The old program goes before the new one is built. Assigning the new pointer alone would
        // have both alive for a moment, sharing the static store.
        app.reset();
        app = std::make_unique<Kestrova>(documents(), appData());
        app->Event_Open();
    }
    // A 30 x 20 chart file with one red stitch at (10, 10).
    QString smallChartFile() {
        Chart drawn;
        drawn.ChartWidth = 30;
        drawn.ChartHeight = 20;
        drawn.palTotalcols = 1;
        drawn.palRGB[1] = QColor(200, 0, 0);
        // Palette entries count from 1 here: cell (10, 10) gets index 1, the red set above, while
        // 0 is what an unstitched cell reads as.
        drawn.SetCul1(10, 10, 1);
        const QString path = QDir(tmp.path()).filePath(QStringLiteral("small.chart"));
        writeFile(path, buildChartFile(drawn, false, QStringLiteral("Kestrova")));
        return path;
    }
};

TEST_F(PreferenceLoading, FirstStartWritesSymbolMappingAndPreferencesFile) {
    // The table is static and may still hold entries from an earlier program, so it is emptied to
    // make sure the values checked below come from this start.
    for (int i = 0; i < 256; ++i)
        Strings::setSymsubcourier(i, QString());
    app->Event_Open();

    const QString mapping = readText(supportFile("symbolmapping.txt"));
    const QStringList lines = mapping.split(u'\n', Qt::SkipEmptyParts);
    // One line for each index from 0 to 254. Index 255 gets no line, and its table entry stays
    // empty, as checked below.
    ASSERT_EQ(lines.size(), 255);
    EXPECT_EQ(lines[0], QStringLiteral("0,5"));
    // A line holds an index and a character code: 1,68 maps index 1 to code 68, the letter D,
    // which is what the table returns for 1 further down.
    EXPECT_EQ(lines[1], QStringLiteral("1,68"));
    EXPECT_EQ(lines[4], QStringLiteral("4,246"));
    EXPECT_EQ(lines[63], QStringLiteral("63,266"));
    EXPECT_EQ(lines[168], QStringLiteral("168,257"));
    EXPECT_EQ(lines[254], QStringLiteral("254,259"));
    EXPECT_EQ(Strings::symsubcourier(1), QStringLiteral("D"));
    EXPECT_EQ(Strings::symsubcourier(63), QString(QChar(266)));
    EXPECT_TRUE(Strings::symsubcourier(255).isEmpty());
    // With no excludes file the optional stays without a value, which is a different state from an
    // empty table: the save writes no file for it.
    EXPECT_FALSE(app->mExclusions.has_value());

    app->Event_Close();
    const QString text = readText(prefsPath());
    // Values are percent-encoded, so the colour 255,0,0 is stored with %2C for each comma.
    // Decimals carry three digits, and an empty value still gets its line.
    for (const char* line : {"DefWidth = 200\r\n", "DefHPI = 14.000\r\n", "HighLiteColor = 255%2C0%2C0\r\n",
                             "MarkupColor = 32%2C255%2C32\r\n", "LastInstall = 01\r\n", "File3 = \r\n"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line;
    // The file closes with a blank line after the last entry.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n")));
    // The pattern finds a line feed with some other character than a carriage return before it, so
    // a single bare line feed fails the check.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    // Every key read is in the file.
    const Preferences stored = fileStore(prefsPath());
    for (const QString& key : PreferenceKeys::readKeys())
        EXPECT_TRUE(stored.contains(key)) << key.toStdString();
    // The load alone records every key read but the two that need a cover document.
    app->GetDefaults(false);
    // Without the file, the store can hold just what the load itself records, so its count can be
    // set against the key table. The saved file would bring in the two cover keys as well.
    QFile::remove(prefsPath());
    app->GetDefaults(false);
    EXPECT_FALSE(Routines::Brenn_Prefs->contains(QStringLiteral("pdfCover")));
    EXPECT_FALSE(Routines::Brenn_Prefs->contains(QStringLiteral("pdfCoverFooter")));
    EXPECT_EQ(Routines::Brenn_Prefs->count(), PreferenceKeys::readKeys().size() - 2);
    // Exceptions in loading and saving are caught and logged, so the log is where a swallowed
    // failure shows.
    EXPECT_FALSE(logText().contains(QStringLiteral("Exception in")));
}

TEST_F(PreferenceLoading, KeyTableHoldsEveryKeyOnce) {
    const QStringList keys = PreferenceKeys::readKeys();
    EXPECT_EQ(keys.size(), 259); // the program's 258 and the chart cipher key
    QSet<QString> folded;
    // Keys are looked up without regard to letter case, so two that differ just in case would
    // share one entry. The folded set would then be smaller than the list.
    for (const QString& k : keys)
        folded.insert(k.toLower());
    EXPECT_EQ(folded.size(), keys.size());
    const QStringList saved = PreferenceKeys::savedKeys();
    // This comparison respects case, because the spelling in the table is the one that goes into
    // the file.
    for (const char* k :
         {"Deficon", "defMotiffolder", "defPDFfolder", "floodstops", "pdfOverLap", "LastInstall"})
        EXPECT_TRUE(saved.contains(QString::fromLatin1(k))) << k;
    // Keys that are read but not part of the general save. The recent files among them are written
    // by AddRecentFile instead.
    for (const char* k : {"File0", "File9", "Filecompatible", "defCopyright", "bShowThumbs"})
        EXPECT_FALSE(saved.contains(QString::fromLatin1(k), Qt::CaseInsensitive)) << k;
}

TEST_F(PreferenceLoading, DefaultsOfAFirstStart) {
    app->Event_Open();
    const Kestrova& a = *app;
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_TRUE(a.pdfSetts);
    const PDFSettings& p = *a.pdfSetts;
    EXPECT_EQ(a.iDefWidth, 200);
    EXPECT_DOUBLE_EQ(a.dfDefHPI, 14.0);
    EXPECT_EQ(a.printthick, 5);
    EXPECT_DOUBLE_EQ(a.printleftmargin, 10.0);
    EXPECT_EQ(a.mTunisianPDFSize, QStringLiteral("US Letter"));
    EXPECT_EQ(a.newbobblewords, QStringLiteral("SC + Bobble"));
    EXPECT_EQ(a.StitchDescription, QStringLiteral("Stitches"));
    EXPECT_EQ(a.crochetReduceBoth, QStringLiteral("Reduce from both sides"));
    EXPECT_FALSE(a.bMetric); // English says "Yes"
    EXPECT_EQ(a.Folder_images, a.specialfolderdocuments);
    EXPECT_EQ(a.folder_mycharts, QDir(a.folder_support).filePath(QStringLiteral("Your Charts Here")));
    EXPECT_EQ(a.ChartCipherKey, QString::fromLatin1(kDefaultChartCipherKey));
    EXPECT_EQ(a.recentfiles[0], QString());
    // File0 to File9 fill places 0 to 9. Place 10 lies past them and holds a fixed text instead of
    // an empty one.
    EXPECT_EQ(a.recentfiles[10], QStringLiteral("<none>"));
    // The default favourites are two runs: places 0 to 24 hold 182 to 206, and places 25 to 29
    // hold 216 to 220.
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(a.FaveSymbols[i], 182 + i);
    EXPECT_EQ(a.FaveSymbols[25], 216);
    EXPECT_EQ(a.FaveSymbols[29], 220);
    EXPECT_EQ(a.preferredSymbols.count(u'|'), 30); // the start-up save rebuilt it from the array
    // The start-up save stored the list rebuilt from the array. Removing the file makes the next
    // load take the built-in text, which goes on to 221, one number more than the thirty places
    // hold.
    QFile::remove(prefsPath());
    app->GetDefaults(false);
    EXPECT_TRUE(a.preferredSymbols.endsWith(QStringLiteral("220|221|")));
    // An estimate is two numbers around the word knot. knotfromstr returns the second with four
    // decimals, so 0.75 becomes 0.7500, and GetEstimate gives 0.0000 for text without numbers.
    EXPECT_EQ(Routines::Estimate13a, QStringLiteral("0.74knot0.75"));
    EXPECT_EQ(Routines::GetEstimate(Routines::Estimate14), QStringLiteral("0.7080"));
    EXPECT_EQ(Routines::knotfromstr(Routines::Estimate13a), QStringLiteral("0.7500"));
    EXPECT_EQ(Routines::GetEstimate(QStringLiteral("no numbers")), QStringLiteral("0.0000"));
    EXPECT_EQ(app->renderSettings().Markup2.size(), QSize(20, 20));

    // PDF settings after a first start.
    EXPECT_DOUBLE_EQ(p.marginleft_mm, 10.0);
    EXPECT_DOUBLE_EQ(p.margintop_mm, 15.0);
    // The paper size of the PDF settings is separate from mTunisianPDFSize, which starts as US
    // Letter.
    EXPECT_EQ(p.PageSize, QStringLiteral("A4"));
    EXPECT_DOUBLE_EQ(p.thn, 4.0);
    EXPECT_DOUBLE_EQ(p.thk, 6.0);
    EXPECT_EQ(p.pdfThnColor, QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(p.pdfThkColor, QColor(0, 0, 0));
    EXPECT_EQ(p.pdfOverlapColor, QColor(0x50, 0x50, 0xF0));
    EXPECT_EQ(p.pdfOverlap, 0);
    EXPECT_EQ(
        (std::vector<int>{p.keywidth0, p.keywidth1, p.keywidth2, p.keywidth3, p.keywidth7, p.keywidth8}),
        (std::vector<int>{30, 80, 100, 30, 30, 30}));
    EXPECT_EQ(p.keywidth9, 0);
    EXPECT_EQ(p.pdfScale, 80);
    EXPECT_EQ(p.gmaxwid, 60);
    EXPECT_EQ(p.jpgQuality, 60);
    EXPECT_TRUE(p.bkey);
    EXPECT_FALSE(p.bKeyPerPage);
    EXPECT_FALSE(p.bcolcomments);
    EXPECT_FALSE(p.bColknots);
    EXPECT_TRUE(p.m_PdfPagenos);
    EXPECT_FALSE(p.bWants1_symbols);
    EXPECT_FALSE(p.bKeyChangesAffectPalette);
    EXPECT_EQ(p.pdfCommentsName, QStringLiteral("Comments"));
    EXPECT_EQ(p.pdfNameName, QStringLiteral("Name:"));
    EXPECT_EQ(p.mPDFFatTent, 3);
}

// Every saved key goes out as it came in: a file with a non-default value for each key is read at
// start-up and written back unchanged.
TEST_F(PreferenceLoading, SaveThenLoadReturnsEveryKeyUnchanged) {
    app->Event_Open();
    // The start-up save has already written a file with the defaults. Their text shows what kind
    // of value each key holds, and the changed values are derived from that.
    const Preferences defaults = fileStore(prefsPath());
    const QString charts = QDir(tmp.path()).filePath(QStringLiteral("Mine/charts"));
    QDir().mkpath(charts);

    // The patterns sort values by the form of their default text: a whole number, a number with
    // exactly three decimals, or three numbers with commas.
    const QRegularExpression number(QStringLiteral("^-?\\d+$"));
    const QRegularExpression decimal(QStringLiteral("^-?\\d+\\.\\d{3}$"));
    const QRegularExpression colour(QStringLiteral("^\\d+,\\d+,\\d+$"));
    // Keys whose value must meet a condition, listed in lower case. Folders have to exist or the
    // load replaces them, and mpdfFatTent 3 plus 7 would be out of range and come back as 3.
    // LastInstall keeps 01, which the number rule would turn into 8.
    const QHash<QString, QString> fixed{
        {QStringLiteral("deffolder"), charts},
        {QStringLiteral("defmotiffolder"), charts},
        {QStringLiteral("defstitchedviewfolder"), charts},
        {QStringLiteral("defpdffolder"), charts},
        {QStringLiteral("mpdffattent"), QStringLiteral("1")},
        {QStringLiteral("chartcipherkey"), QStringLiteral("0123456789a")},
        {QStringLiteral("preferredsymbols"),
         [] {
             // Thirty numbers, 3 to 90, each followed by a bar. That is the form in which the save
             // rebuilds the list from the array, so the text can come back identical; 90 ends up
             // in place 29.
             QString s;
             for (int i = 1; i <= 30; ++i)
                 s += QString::number(i * 3) + u'|';
             return s;
         }()},
        {QStringLiteral("lastinstall"), QStringLiteral("01")},
    };
    Preferences changed;
    changed.Initialise();
    for (const QString& key : defaults.keys()) {
        const QString d = *defaults.value(key);
        // The new value keeps the kind of the old one: true becomes false, 200 becomes 207, 14.000
        // becomes 14.500. Other text gets an equals sign, a percent sign and a line break, which
        // would damage the file if they were not encoded.
        QString v;
        // The fixed values are looked up first, because some of their defaults, such as 3 and 01,
        // would also match the number pattern.
        if (fixed.contains(key.toLower()))
            v = fixed.value(key.toLower());
        else if (d == u"true" || d == u"false")
            v = d == u"true" ? QStringLiteral("false") : QStringLiteral("true");
        else if (number.match(d).hasMatch())
            v = QString::number(d.toLongLong() + 7);
        else if (decimal.match(d).hasMatch())
            v = Preferences::doubleText(d.toDouble() + 0.5);
        else if (colour.match(d).hasMatch())
            v = QStringLiteral("12,34,56");
        else
            v = QStringLiteral("v %1 = 50%\r\nline").arg(key);
        changed.SetPref(key, v);
    }
    // An entry the program does not know must survive the load and the save. The count comparison
    // below includes it.
    changed.SetPref(QStringLiteral("SomethingNobodyReads"), QStringLiteral("kept"));
    writeFile(prefsPath(), changed.fileText());

    restart();
    EXPECT_EQ(app->iDefWidth, 207);
    EXPECT_EQ(app->folder_mycharts, charts);
    EXPECT_EQ(app->FaveSymbols[29], 90);
    const Preferences back = fileStore(prefsPath());
    // Equal counts show that the save added no key and dropped none; the loop then compares the
    // values.
    EXPECT_EQ(back.count(), changed.count());
    for (const QString& key : changed.keys())
        EXPECT_EQ(back.value(key), changed.value(key)) << key.toStdString();
    EXPECT_FALSE(logText().contains(QStringLiteral("Exception in")));
}

TEST_F(PreferenceLoading, CorrectionStepsAndConditionalReads) {
    // This path is never created, so it stands for a file or folder that is gone.
    const QString missing = QDir(tmp.path()).filePath(QStringLiteral("gone/cover.pdf"));
    const QString cover = QDir(tmp.path()).filePath(QStringLiteral("cover.pdf"));
    // Four bytes are enough for a cover document, which is accepted because the file exists. As a
    // logo the same file fails, since no picture can be made from it.
    writeFile(cover, "%PDF");
    // A logo the preferences dialog accepts: a one-page PDF.
    const QString pdfLogo = QDir(tmp.path()).filePath(QStringLiteral("logo.pdf"));
    {
        // The inner block ends the painter and then the writer, which completes the PDF before a
        // case reads it.
        QPdfWriter writer(pdfLogo);
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, 500, 500), Qt::red);
    }
    // Each case is a preferences file and a check on the program started with it. Many sit on both
    // sides of a limit: a lastwidth of 99 gives 1024 while 100 stands, an Estimate of 0.05 gives
    // 1.2 while 0.1 stands, a palwidth of 15 gives 166 while 16 stands. For DefStrandsNew it is 0
    // that gives the default 2, and -1 is kept.
    const struct Case {
        QByteArray file;
        std::function<void(const Kestrova&)> check;
    } cases[] = {
        {"lastwidth = 99\r\nlastheight = 500\r\n",
         [](const Kestrova& a) { EXPECT_EQ(std::pair(a.lastwidth, a.lastheight), std::pair(1024, 500)); }},
        {"lastwidth = 100\r\nlastheight = 99\r\n",
         [](const Kestrova& a) { EXPECT_EQ(std::pair(a.lastwidth, a.lastheight), std::pair(100, 700)); }},
        {"BSThickness = 1\r\n", [](const Kestrova& a) { EXPECT_EQ(a.iBSDivide, 5); }},
        {"BSThickness = -3\r\n", [](const Kestrova& a) { EXPECT_EQ(a.iBSDivide, 5); }},
        {"BSThickness = 2\r\n", [](const Kestrova& a) { EXPECT_EQ(a.iBSDivide, 2); }},
        {"Estimate = 0.05\r\n", [](const Kestrova& a) { EXPECT_DOUBLE_EQ(a.dfEstimate, 1.2); }},
        {"Estimate = 0.1\r\n", [](const Kestrova& a) { EXPECT_DOUBLE_EQ(a.dfEstimate, 0.1); }},
        {"Estimate = -2\r\n", [](const Kestrova& a) { EXPECT_DOUBLE_EQ(a.dfEstimate, 1.2); }},
        {"palwidth = 15\r\n", [](const Kestrova& a) { EXPECT_EQ(a.defpalwidth, 166); }},
        {"palwidth = 16\r\n", [](const Kestrova& a) { EXPECT_EQ(a.defpalwidth, 16); }},
        {"palwidth = -4\r\n", [](const Kestrova& a) { EXPECT_EQ(a.defpalwidth, 166); }},
        {"DefStrandsNew = 0\r\n", [](const Kestrova& a) { EXPECT_EQ(a.iSTrands, 2); }},
        {"DefStrandsNew = -1\r\n", [](const Kestrova& a) { EXPECT_EQ(a.iSTrands, -1); }},
        {"mpdfFatTent = -5\r\n", [](const Kestrova& a) { EXPECT_EQ(a.pdfSetts->mPDFFatTent, 0); }},
        {"mpdfFatTent = 7\r\n", [](const Kestrova& a) { EXPECT_EQ(a.pdfSetts->mPDFFatTent, 3); }},
        {"mpdfFatTent = 2\r\n", [](const Kestrova& a) { EXPECT_EQ(a.pdfSetts->mPDFFatTent, 2); }},
        {"StitchDescription = TRUE\r\n",
         [](const Kestrova& a) { EXPECT_EQ(a.StitchDescription, QStringLiteral("Stitches")); }},
        {"crochetReduceLeft = \r\ncrochetRows = \r\n",
         [](const Kestrova& a) {
             // An entry that is present but empty counts as no wording at all, so the default
             // words are used.
             EXPECT_EQ(a.crochetReduceLeft, QStringLiteral("Reduce from the left"));
             EXPECT_EQ(a.CrochetRows, QStringLiteral("Row"));
         }},
        {"newbobblewords = \r\n",
         [](const Kestrova& a) { EXPECT_EQ(a.newbobblewords, QStringLiteral("SC + Bobble")); }},
        {"newbobblewords = Bobble\r\n",
         [](const Kestrova& a) { EXPECT_EQ(a.newbobblewords, QStringLiteral("Bobble")); }},
        {"preferredsymbols = 5%7C7%7C\r\n",
         [](const Kestrova& a) {
             // The text decodes to 5|7| and fills the first two places. The places it leaves open
             // take their own index, so place 2 holds 2 and place 29 holds 29.
             EXPECT_EQ(
                 (std::vector<int>{a.FaveSymbols[0], a.FaveSymbols[1], a.FaveSymbols[2], a.FaveSymbols[29]}),
                 (std::vector<int>{5, 7, 2, 29}));
         }},
        {"preferredsymbols = 5\r\n",
         [](const Kestrova& a) {
             // The closing bar matters: without it the first place reads as 52, not 5, and the
             // second as 3.
             EXPECT_EQ(std::pair(a.FaveSymbols[0], a.FaveSymbols[1]), std::pair(52, 3));
         }},
        {"Estimate14 = 2500knot1\r\nEstimate16 = 2000knot9999\r\nEstimate18 = abc\r\n",
         [](const Kestrova&) {
             // The number before knot has an upper limit: 2500 brings back the default while 2000
             // is kept. The number after it may be 9999, and text without numbers is left as it
             // is.
             EXPECT_EQ(Routines::Estimate14, QStringLiteral("0.708knot0.708"));
             EXPECT_EQ(Routines::Estimate16, QStringLiteral("2000knot9999"));
             EXPECT_EQ(Routines::Estimate18, QStringLiteral("abc"));
         }},
        {"pdfcoverDocument = " + QUrl::toPercentEncoding(missing) + "\r\npdfCover = true\r\n",
         [](const Kestrova& a) {
             EXPECT_TRUE(a.pdfSetts->pdfcoverDocument.isEmpty());
             EXPECT_TRUE(a.pdfSetts->PdfCover); // read before the missing file was found out
         }},
        {"pdfcoverDocument = " + QUrl::toPercentEncoding(cover) + "\r\npdfCover = true\r\n",
         [cover](const Kestrova& a) {
             // Nothing checks the content here: the file exists, so both the path and the switch
             // are kept.
             EXPECT_EQ(a.pdfSetts->pdfcoverDocument, cover);
             EXPECT_TRUE(a.pdfSetts->PdfCover);
         }},
        {"pdfCover = true\r\npdfCoverFooter = true\r\n",
         [](const Kestrova& a) {
             // The two cover switches are read just when a cover document is named, so true in the
             // file has no effect here. They are also the two keys that a load without a file
             // leaves unrecorded.
             EXPECT_FALSE(a.pdfSetts->PdfCover);
             EXPECT_FALSE(a.pdfSetts->PdfCoverFooter);
         }},
        {"DefFolder = " + QUrl::toPercentEncoding(missing) + "\r\nDefPDFFolder = %2Fno%2Fsuch\r\n",
         [](const Kestrova& a) {
             // A folder that does not exist is replaced, and the replacement depends on the key:
             // the platform's documents folder for charts, specialfolderdocuments for PDFs, and
             // Folder_Motif for motifs in the case after this one.
             EXPECT_EQ(a.folder_mycharts, platform::documentsFolder());
             EXPECT_EQ(a.folder_myPDF, a.specialfolderdocuments);
         }},
        {"DefMotifFolder = relative%2Fpath\r\n",
         [](const Kestrova& a) { EXPECT_EQ(a.folder_myMotifs, a.Folder_Motif); }},
        {"logoname = " + QUrl::toPercentEncoding(cover) + "\r\n",
         [cover](const Kestrova& a) {
             // A path with no file behind it is treated differently: its name is kept, as a later
             // case shows.
             EXPECT_TRUE(a.logoname.isEmpty()); // there but no picture: no logo is named
             EXPECT_TRUE(a.mLogopic.isNull());
         }},
        {"logoname = " + QUrl::toPercentEncoding(pdfLogo) + "\r\n",
         [pdfLogo](const Kestrova& a) {
             EXPECT_EQ(a.logoname, pdfLogo);
             EXPECT_FALSE(a.mLogopic.isNull()); // read as the preferences dialog reads it
         }},
        {"logoname = " + QUrl::toPercentEncoding(missing) + "\r\n",
         [missing](const Kestrova& a) { EXPECT_EQ(a.logoname, missing); }},
        {"ChartCipherKey = short\r\n",
         [](const Kestrova& a) { EXPECT_EQ(a.ChartCipherKey, QString::fromLatin1(kDefaultChartCipherKey)); }},
        {"pdfOverLap = 3\r\nDEFWIDTH = 90\r\n",
         [](const Kestrova& a) {
             // Keys match whatever their letter case, so DEFWIDTH sets the same field as DefWidth.
             EXPECT_EQ(a.pdfSetts->pdfOverlap, 3);
             EXPECT_EQ(a.iDefWidth, 90);
         }},
        {"HighLiteColor = 12%2C34\r\nMarkupColor = red\r\n",
         [](const Kestrova& a) {
             // A colour needs three numbers. Two numbers, or a colour name, give the default
             // colour.
             EXPECT_EQ(a.HighlightColor, QColor(255, 0, 0));
             EXPECT_EQ(a.markupcolor, QColor(0x20, 0xFF, 0x20));
         }},
    };
    for (const Case& c : cases) {
        // Names the case in failure messages, since all of them share the same check lines.
        SCOPED_TRACE(c.file.toStdString());
        c.check(startWith(c.file));
    }
    // The load leaves the store as the file said; the next save writes the values in use.
    startWith("StitchDescription = TRUE\r\ncrochetRows = \r\nlastwidth = 99\r\n");
    // Starting the program also saves, so the corrected 1024 is already on disk in place of 99.
    EXPECT_EQ(fileStore(prefsPath()).value(QStringLiteral("lastwidth")), QStringLiteral("1024"));
    // The file is written again because the start-up save replaced it. Calling GetDefaults alone
    // then shows the store before any save touches it.
    writeFile(prefsPath(), "StitchDescription = TRUE\r\ncrochetRows = \r\nlastwidth = 99\r\n");
    app->GetDefaults(false);
    const Preferences& stored = *Routines::Brenn_Prefs;
    EXPECT_EQ(stored.value(QStringLiteral("StitchDescription")), QStringLiteral("TRUE"));
    EXPECT_EQ(stored.value(QStringLiteral("crochetRows")), QString());
    EXPECT_EQ(stored.value(QStringLiteral("lastwidth")), QStringLiteral("99"));
}

TEST_F(PreferenceLoading, MetricDefaultFollowsTheWordForYes) {
    Strings::setLanguage(QStringLiteral("de"));
    const QString path = QDir(tmp.path()).filePath(QStringLiteral("de.txt"));
    // A translation line is a key, a tab and the text. With Ja instead of Yes as the word for yes,
    // the default of Metric becomes true.
    writeFile(path, "Strings.mbYes\tJa\n");
    ASSERT_TRUE(Strings::loadTranslation(QStringLiteral("de"), path));
    app->Event_Open();
    // The language is global to the process, so it goes back before the checks. A failure there
    // cannot leave later tests in German.
    Strings::setLanguage(QString());
    EXPECT_TRUE(app->bMetric);
    EXPECT_EQ(Routines::Brenn_Prefs->value(QStringLiteral("Metric")), QStringLiteral("true"));
}

TEST_F(PreferenceLoading, ResetTakesDefaultsAndKeepsCurrentValueKeys) {
    startWith("DefWidth = 90\r\nchkGrid = false\r\nFile0 = %2Fa.chart\r\n");
    EXPECT_EQ(app->iDefWidth, 90);
    EXPECT_FALSE(app->chkGrid);
    // Neither the default, US Letter, nor what the start-up stored, so the check after the reset
    // can tell that the value in memory was kept.
    app->mTunisianPDFSize = QStringLiteral("A5");
    const QString before = readText(prefsPath());
    // With true the load ignores the stored values: DefWidth goes from 90 back to 200, in the
    // field and in the store, and the recent files are emptied.
    app->GetDefaults(true);
    EXPECT_EQ(app->iDefWidth, 200);
    EXPECT_FALSE(app->chkGrid); // its default is its own value
    EXPECT_EQ(app->mTunisianPDFSize, QStringLiteral("A5"));
    EXPECT_EQ(app->recentfiles[0], QString());
    EXPECT_EQ(Routines::Brenn_Prefs->value(QStringLiteral("DefWidth")), QStringLiteral("200"));
    EXPECT_EQ(readText(prefsPath()), before); // nothing saved by a reset
}

TEST_F(PreferenceLoading, SymbolMappingFileIsReadUpToItsFirstDamagedLine) {
    const struct {
        QByteArray file;
        QList<std::pair<int, QString>> expected;
    } cases[] = {
        {"7,65\r\n", {{7, QStringLiteral("A")}, {8, QString()}, {1, QString()}}},
        {"9,66,1\n", {{9, QStringLiteral("B")}}},
        {"1,65\r2,66\nthree\n4,68\n", {{1, QStringLiteral("A")}, {2, QStringLiteral("B")}, {4, QString()}}},
        {"1,65\n300,66\n4,68\n", {{1, QStringLiteral("A")}, {4, QString()}}},
        {"5,-1\n", {{5, QString()}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // The table outlives the restart, so entries of the previous case would otherwise satisfy
        // or spoil the checks of this one.
        for (int i = 0; i < 256; ++i)
            Strings::setSymsubcourier(i, QString());
        writeFile(supportFile("symbolmapping.txt"), c.file);
        restart();
        for (const auto& [index, text] : c.expected)
            EXPECT_EQ(Strings::symsubcourier(index), text) << index;
        EXPECT_EQ(readText(supportFile("symbolmapping.txt")), QString::fromUtf8(c.file)); // never rewritten
    }
}

TEST_F(PreferenceLoading, ExcludedThreadsAreReadAndWrittenUpperCasedWithoutSpaces) {
    app->Event_Open();
    const QString excludes = QDir(app->Folder_Threads).filePath(QStringLiteral("excludes.txt"));
    EXPECT_FALSE(QFile::exists(excludes)); // no table read: nothing written
    writeFile(excludes, "ab c1\r\nab c1\r\n\r\nXY\r\n");
    restart();
    ASSERT_TRUE(app->mExclusions.has_value());
    // Four lines give three entries: the repeated one counts once, and the blank line becomes an
    // entry with an empty key.
    EXPECT_EQ(app->mExclusions->size(), 3);
    EXPECT_TRUE(app->mExclusions->contains(QString()));
    // In memory the text stays as it was read. Upper case and the removal of spaces come with the
    // save, where ab c1 turns into ABC1.
    EXPECT_EQ(app->mExclusions->value(QStringLiteral("ab c1")), QStringLiteral("ab c1"));
    app->Event_Close();
    QStringList lines = readText(excludes).split(u'\n');
    // Sorted so that the check does not depend on the order of writing. One empty string is the
    // blank entry, the other is what split returns after the last line feed.
    lines.sort();
    EXPECT_EQ(lines, (QStringList{QString(), QString(), QStringLiteral("ABC1"), QStringLiteral("XY")}));

    // A table that is present but empty is still saved, which leaves a file of zero bytes. Without
    // a table the file would not be written at all.
    app->mExclusions->clear();
    app->SaveDefaults();
    EXPECT_EQ(QFileInfo(excludes).size(), 0);
}

// The side files saved with the preferences are the program's own names in its folders: whatever
// is planted there is never written through, and the refusal is logged.
TEST_F(PreferenceLoading, SideFilesAreNeverWrittenThroughWhatIsPlantedAtTheirNames) {
    app->Event_Open();
    const QString elsewhere = QDir(tmp.path()).filePath(QStringLiteral("elsewhere"));
    const QString other = QDir(elsewhere).filePath(QStringLiteral("notes.txt"));
    // The target of the dangling link. Writing through the link would create this file, so its
    // absence is checked after the save.
    const QString missing = QDir(elsewhere).filePath(QStringLiteral("autostart.desktop"));
    const struct {
        QString at;
        const char* logged;
    } files[] = {
        {QDir(app->Folder_Threads).filePath(QStringLiteral("excludes.txt")), "Unable to save the excluded threads"},
        {supportFile("overrides.txt"), "Unable to create symbol overrides"},
    };
    for (const auto& f : files) {
        for (const int kind : {0, 1, 2}) { // a link to another file, a dangling link, a FIFO
            SCOPED_TRACE(f.at.toStdString() + " " + std::to_string(kind));
            // Removing a link takes away the link itself and not its target, so each round starts
            // with the name free.
            QFile::remove(f.at);
            // The log starts empty in each round, so a refusal found in it belongs to this save.
            QFile::remove(QDir(documents()).filePath(QStringLiteral("stitchdebug.txt")));
            QDir(elsewhere).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(elsewhere));
            writeFile(other, "mine");
            if (kind == 0) ASSERT_TRUE(QFile::link(other, f.at));
            if (kind == 1) ASSERT_TRUE(QFile::link(missing, f.at));
            // Opening a FIFO for writing normally waits until something reads from it, so a save
            // that did so would hang here.
            if (kind == 2) ASSERT_EQ(::mkfifo(QFile::encodeName(f.at).constData(), 0600), 0);
            // Both tables need a value, even an empty one. With no exclusions table the save would
            // not try the file, and there would be no refusal to log.
            app->mExclusions.emplace();
            app->dicOverRides.emplace();
            app->SaveDefaults();
            EXPECT_EQ(readText(other), QStringLiteral("mine"));
            EXPECT_FALSE(QFileInfo::exists(missing));
            // Just notes.txt may be there. The System flag makes the listing include dangling
            // links and FIFOs as well.
            EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 1);
            EXPECT_TRUE(logText().contains(QLatin1String(f.logged))) << logText().toStdString();
        }
        // SaveDefaults deals with both side files, so the last FIFO is cleared before the other
        // name has its turn.
        QFile::remove(f.at);
    }
}

TEST_F(PreferenceLoading, SymbolOverridesRoundTripAndARemovedOneStaysRemoved) {
    writeFile(supportFile("overrides.txt"), "310,12,\nkey,a,b~c\n");
    app->Event_Open();
    ASSERT_TRUE(app->dicOverRides.has_value());
    // The two fields after the key are joined with a tilde, so 12 and an empty field give 12~.
    EXPECT_EQ(app->dicOverRides->value(QStringLiteral("310")), QStringLiteral("12~"));
    EXPECT_EQ(app->dicOverRides->value(QStringLiteral("key")), QStringLiteral("a~b~c"));
    // The start-up save splits a value at its first tilde, so a~b~c goes back as a,b~c and the
    // file does not change.
    EXPECT_EQ(readText(supportFile("overrides.txt")), QStringLiteral("310,12,\nkey,a,b~c\n"));

    // The close must write the empty table. If it left the old file in place, the next start would
    // bring the removed overrides back.
    app->dicOverRides->clear();
    app->Event_Close();
    restart();
    EXPECT_TRUE(app->dicOverRides->isEmpty());

    // A key with a comma or line breaks cannot shift the fields of its line or split it.
    app->dicOverRides->insert(QStringLiteral("a,b\r\nc"), QStringLiteral("7~W"));
    app->dicOverRides->insert(QStringLiteral("310"), QStringLiteral("12~"));
    app->Event_Close();
    // The comma and the line break are dropped from the key, which makes it abc. The entries
    // follow the key order of the map, so 310 comes first.
    EXPECT_EQ(readText(supportFile("overrides.txt")), QStringLiteral("310,12,\nabc,7,W\n"));
    restart();
    EXPECT_EQ(*app->dicOverRides, (QMap<QString, QString>{{QStringLiteral("310"), QStringLiteral("12~")},
                                                          {QStringLiteral("abc"), QStringLiteral("7~W")}}));
}

TEST_F(PreferenceLoading, RecentFilesAreStoredByTheListItself) {
    app->Event_Open();
    // AddRecentFile stores the list at once. No close or SaveDefaults comes between this call and
    // the checks of the file.
    app->AddRecentFile(QStringLiteral("/Charts/Rose 1.chart"));
    EXPECT_TRUE(readText(prefsPath()).contains(QStringLiteral("File0 = %2FCharts%2FRose%201.chart\r\n")));
    restart();
    EXPECT_EQ(app->recentfiles[0], QStringLiteral("/Charts/Rose 1.chart"));
    EXPECT_EQ(app->recentfiles[1], QString());
}

TEST_F(PreferenceLoading, SavingRules) {
    const QString gone = QDir(tmp.path()).filePath(QStringLiteral("gone"));
    // The folder has to exist for the first save and be gone for the second. That shows both
    // halves of the rule for folder keys.
    QDir().mkpath(gone);
    startWith("palwidth = 50\r\nLastChart = %2Fold.chart\r\nUnknownKey = stays\r\n");
    // The save skips a palette width below 20, so the stored 50 stays. The end of the test shows
    // that 20 itself is written.
    app->defpalwidth = 19;
    // An empty LastChart does not replace the stored path.
    app->LastChart.clear();
    app->FaveSymbols.fill(0);
    app->folder_mycharts = gone;
    app->SaveDefaults();
    QDir(gone).removeRecursively();
    // This folder is already gone at the time of its first save, so its path never reaches the
    // file. DefFolder got the same path while the folder was there and keeps it.
    app->folder_myPDF = gone;
    app->SaveDefaults();
    Preferences stored = fileStore(prefsPath());
    EXPECT_EQ(stored.value(QStringLiteral("palwidth")), QStringLiteral("50"));
    EXPECT_EQ(stored.value(QStringLiteral("LastChart")), QStringLiteral("/old.chart"));
    EXPECT_EQ(stored.value(QStringLiteral("UnknownKey")), QStringLiteral("stays"));
    EXPECT_EQ(stored.value(QStringLiteral("preferredsymbols")), QString(QStringLiteral("0|")).repeated(30));
    EXPECT_EQ(app->preferredSymbols, QString(QStringLiteral("0|")).repeated(30));
    EXPECT_EQ(stored.value(QStringLiteral("DefFolder")), gone); // written while it existed, kept after
    EXPECT_NE(stored.value(QStringLiteral("DefPDFFolder")), gone);

    app->defpalwidth = 20;
    app->SaveDefaults();
    EXPECT_EQ(fileStore(prefsPath()).value(QStringLiteral("palwidth")), QStringLiteral("20"));
}

TEST_F(PreferenceLoading, NoStoreNoSaveAndMissingPdfSettingsStopsTheSave) {
    app->Event_Open();
    // With the file removed, any write by the saves below would show as a new file.
    QFile::remove(prefsPath());
    Preferences* store = Routines::Brenn_Prefs;
    // The pointer is put back right after the save, because the rest of the program and the later
    // tests use the same global store.
    Routines::Brenn_Prefs = nullptr;
    app->SaveDefaults();
    Routines::Brenn_Prefs = store;
    EXPECT_FALSE(QFile::exists(prefsPath()));

    // The save needs the PDF settings. Without them it ends in a logged exception before the file
    // is written, so no partly filled file appears.
    app->pdfSetts.reset();
    app->SaveDefaults();
    EXPECT_FALSE(QFile::exists(prefsPath()));
    EXPECT_TRUE(logText().contains(QStringLiteral("Exception in savedefaults ")));
}

TEST_F(PreferenceLoading, ProgressMarkInkDependsOnTheMarkupColour) {
    // A bright markup colour gets black ink and a dark one gets white, so the mark stands out from
    // its ground.
    const struct {
        QByteArray stored;
        QColor ink;
    } cases[] = {{"MarkupColor = 0%2C192%2C16\r\n", Qt::black},
                 {"MarkupColor = 32%2C32%2C32\r\n", Qt::white}};
    for (const auto& c : cases) {
        startWith(c.stored);
        const QImage& mark = app->renderSettings().Markup2;
        ASSERT_EQ(mark.size(), QSize(20, 20));
        // The corner pixel lies outside the drawn mark and shows the plain markup colour.
        EXPECT_EQ(mark.pixelColor(0, 0), app->markupcolor);
        int inked = 0;
        // Just pixels of exactly the ink colour count. Asking for more than five of them proves
        // that a mark was drawn without fixing its shape.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                inked += mark.pixelColor(x, y) == c.ink;
        EXPECT_GT(inked, 5) << c.stored.toStdString();
    }
}

// Integer keys read within what their uses take, so no file value reaches them out of range.
TEST_F(PreferenceLoading, IntegersOutOfRangeReadAsTheNearestEnd) {
    // A value beyond a limit becomes that limit and not the default, even when it has too many
    // digits for an integer: twenty nines as DefWidth give 999, and a DefHeight of -5 gives 1. The
    // smallest lastheight gives 700, though, because the rule for sizes below 100 still applies
    // afterwards.
    const struct Case {
        QByteArray file;
        std::function<void(const Kestrova&)> check;
    } cases[] = {
        {"DefWidth = 99999999999999999999\r\nDefHeight = -5\r\n",
         [](const Kestrova& a) { EXPECT_EQ(std::pair(a.iDefWidth, a.iDefHeight), std::pair(999, 1)); }},
        {"DefZoom = 1000\r\n", [](const Kestrova& a) { EXPECT_EQ(a.iDefZoom, DesignWindow::kMaxZoom); }},
        {"DefZoom = 0\r\n", [](const Kestrova& a) { EXPECT_EQ(a.iDefZoom, DesignWindow::kMinZoom); }},
        {"ThinRed = 300\r\nThickBlue = -1\r\n",
         [](const Kestrova& a) { EXPECT_EQ(std::pair(a.m_thinRed, a.m_thickBlue), std::pair(255, 0)); }},
        {"lastwidth = 99999999999999999999\r\nlastheight = -99999999999999999999\r\n",
         [](const Kestrova& a) { EXPECT_EQ(std::pair(a.lastwidth, a.lastheight), std::pair(8192, 700)); }},
        {"sortcols = 0\r\npdfOverLap = 1000\r\nGridSize = -12\r\n",
         [](const Kestrova& a) {
             // Sort columns and grid size start at 1, so 0 and -12 both become 1, while the page
             // overlap ends at 20.
             EXPECT_EQ(a.pdfSetts->sortcols, 1);
             EXPECT_EQ(a.pdfSetts->pdfOverlap, 20);
             EXPECT_EQ(a.pdfSetts->GridSize, 1);
         }},
        {"palsize = 0\r\nStitchEffect = 150\r\nLetterSize = 99999\r\n",
         [](const Kestrova& a) {
             EXPECT_EQ(a.palsize, 1);
             EXPECT_EQ(a.StitchEffect, 100);
             EXPECT_EQ(a.mLetterSize, 999);
         }},
        {"toolbarshortcuts = -1\r\nDefIcon = 99999999999999999999\r\nbLinesEveryInch = -10\r\n",
         [](const Kestrova& a) {
             EXPECT_EQ(a.toolbarshortcuts, 0);
             EXPECT_EQ(a.M_deficon, 99);
             EXPECT_EQ(a.bLinesEveryInch, 0);
         }},
        {"BSThickness = 99999999999999999999\r\nDefStrandsNew = 99999999999999999999\r\n",
         [](const Kestrova& a) { EXPECT_EQ(std::pair(a.iBSDivide, a.iSTrands), std::pair(100, 99)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        c.check(startWith(c.file));
    }
    EXPECT_FALSE(logText().contains(QStringLiteral("Exception in")));
}

// Any undo depth in the file, even one that does not fit or is no number, leaves undo working.
TEST_F(PreferenceLoading, UndoDepthOfAnyFileKeepsAnUndoStep) {
    const QString path = smallChartFile();

    // Depths are held between 1 and 100, and text that is no number gives 1, so at least one undo
    // step is available.
    const struct {
        const char* stored;
        int depth;
    } cases[] = {
        {"-2", 1}, {"0", 1}, {"99999999999999999999", 100}, {"garbage", 1}, {"-99999999999999999999", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        startWith(QByteArray("maxclipboards = ") + c.stored + "\r\n");
        EXPECT_EQ(app->maxclipboards, c.depth);
        app->Event_OpenDocument(path);
        ASSERT_GE(app->iActiveDoc, 0);
        DesignWindow* win = app->charts[app->iActiveDoc];
        ASSERT_NE(win, nullptr);
        // Five edits at (0, 0) to (4, 0), more than the smallest depth can keep, so old steps have
        // to make way while the newest one stays usable.
        for (int edit = 0; edit < 5; ++edit) {
            win->CopyToStore(); // before the edit, as every editing command does
            win->SetCul1(edit, 0, 1);
        }
        UndoHistory& undo = win->undoHistory();
        // Snapshots are finished in the background, so counting or undoing before this wait could
        // see an incomplete history.
        undo.waitForSnapshots();
        EXPECT_GE(undo.clipboardCount(), 2);
        ASSERT_TRUE(undo.canUndo());
        undo.undoCommand();
        // One undo takes back the last edit alone: (4, 0) is empty again, while (3, 0) and the
        // stitch from the file remain.
        EXPECT_EQ(win->cul1(4, 0), 0);
        EXPECT_EQ(win->cul1(3, 0), 1);
        EXPECT_EQ(win->cul1(10, 10), 1);
        // The window goes before the next startWith destroys the program it was opened in.
        delete win;
    }
    EXPECT_FALSE(logText().contains(QStringLiteral("Exception in")));
}

// Every key at once holding a value no key expects: the program starts, makes and opens charts,
// draws them and undoes an edit.
TEST_F(PreferenceLoading, HostileValuesInEveryKeyCannotStopTheProgram) {
    const QString path = smallChartFile();
    // Numbers too large for an integer in both directions, plain text, a number of 401 digits that
    // is too large even for a double, a negative fraction and zero.
    const QByteArray values[] = {
        "99999999999999999999", "-99999999999999999999", "garbage", "1" + QByteArray(400, '0'), "-0.5", "0"};
    for (const QByteArray& value : values) {
        // Cut to 24 characters, because one of the values is 401 digits long.
        SCOPED_TRACE(value.left(24).toStdString());
        QByteArray file;
        for (const QString& key : PreferenceKeys::readKeys())
            file += key.toUtf8() + " = " + value + "\r\n";
        startWith(file);
        // Size and stitch density come from the preferences just loaded, so what became of the odd
        // values goes straight into making a chart.
        const int slot = app->CreateNewDoc(app->iDefWidth, app->iDefHeight, app->dfDefHPI, true, false, false,
                                           false, false);
        ASSERT_GE(slot, 0);
        DesignWindow* made = app->charts[slot];
        made->CopyToStore();
        made->Add_Stitch(1, 1, Chart::kFull, 1);
        // Grabbing the window makes it paint, so the drawing code runs with these settings as
        // well.
        EXPECT_FALSE(made->grab().isNull());
        made->undoHistory().waitForSnapshots();
        EXPECT_TRUE(made->undoHistory().canUndo());
        made->undoHistory().undoCommand();

        app->Event_OpenDocument(path);
        // The opened chart is the other window; which one is active follows window activation,
        // which comes later on a busy machine.
        DesignWindow* opened = nullptr;
        for (DesignWindow* w : app->charts)
            if (w && w != made) opened = w;
        ASSERT_NE(opened, nullptr);
        opened->show();
        EXPECT_FALSE(opened->grab().isNull());
        delete opened;
        delete made;
    }
}

// The quit on a screen wider than 4,000 pixels says once how to make the program larger; the
// preferences keep that it was said, so the next quit is silent.
TEST_F(PreferenceLoading, QuitOnAVeryLargeScreenNotesItOnce) {
    const QString note = Strings::get("msgVeryLargeScreen");
    // An empty note would make the comparison with the dialog text below meaningless.
    ASSERT_FALSE(note.isEmpty());
    restart();
    EXPECT_FALSE(app->bMentionedSCreenSize);
    dialogs.clear();
    // The limit itself is not over the limit: 4000 is silent and leaves the flag unset, and 4001
    // brings the note.
    app->closeOnScreenOfWidth(4000);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_FALSE(app->bMentionedSCreenSize);

    app->closeOnScreenOfWidth(4001);
    EXPECT_EQ(dialogs.messages(), QStringList{note});
    EXPECT_TRUE(note.startsWith(QStringLiteral("Your screen is more than 4,000 pixels wide.")));
    // The flag is read from the file by a new program object, which shows that the quit stored it
    // and did not just set it in memory.
    restart();
    EXPECT_TRUE(app->bMentionedSCreenSize);
    dialogs.clear();
    app->closeOnScreenOfWidth(7680);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

} // namespace
