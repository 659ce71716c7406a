// PDF export presets: what is written, what reads back, and what a hostile or foreign file cannot do.
#include "pdf/PdfSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Clears the listed flags, so that one found true after a read into this snapshot can only have
// come from the document. The round trip needs this for grid, key and backsKey: its source leaves
// them at their defaults and still expects them ticked.
PdfDialogSnapshot everythingOff() {
    PdfDialogSnapshot d;
    d.grid = d.dashed = d.centres = d.numbers = d.title = false;
    d.key = d.beads = d.comments = d.estimate = d.name = d.number = d.stitches = d.strands = d.backsKey = false;
    return d;
}

// The document is searched as plain text, not parsed, so the checks on it depend on the exact
// spelling name="value" with double quotes.
QString attributes(const QByteArray& doc) {
    return QString::fromUtf8(doc);
}

// Writing and reading both pass true for millimetres, so no margin is converted and each compared
// one must come back as the very text typed, "99.99" included.
TEST(PdfPresetFile, RoundTripKeepsEveryChoiceThatIsSaved) {
    PdfDialogSnapshot d;
    d.pageRow = 5;
    d.marginLeft = QStringLiteral("12.50");
    d.marginRight = QStringLiteral("3");
    d.marginTop = QStringLiteral("0");
    d.marginBottom = QStringLiteral("99.99");
    d.widthText = QStringLiteral("all");
    d.usedOnly = true;
    d.options = {true, false, true, false, false, false, false, true};
    // 17 is the highest row a read lets through (99 is cut to it in
    // ReadingRulesOfFlagsRowsAndTexts), so this shows that the limit spares the last valid row.
    d.thickRow = 17;
    d.thinRow = 2;
    d.fromBott = d.pages = d.copyrite = true;
    d.previewRow = 7;
    d.printMap = d.colorways = d.sorter = d.skeins = d.knots = d.keyPerPage = d.sizeWanted = true;
    d.estimatesText = QStringLiteral("Metres");
    // The ampersand and angle brackets here, and the quotes in the author, would break an XML
    // attribute if written raw. They must be escaped on writing and come back as typed.
    d.commentsText = QStringLiteral("Notes & <more>");
    d.sizeDetails = QStringLiteral("10 x 5");
    d.author = QStringLiteral("Ann \"A\" Smith");
    d.keyWidths = {16, 80, 100, 30};
    const QByteArray doc = writePdfSettings(d, true);
    PdfDialogSnapshot back = everythingOff();
    ASSERT_EQ(readPdfSettings(doc, back, true), PdfSettingsStatus::Applied);
    EXPECT_EQ(back.pageRow, 5);
    EXPECT_EQ(back.marginLeft, d.marginLeft);
    EXPECT_EQ(back.marginBottom, d.marginBottom);
    EXPECT_EQ(back.widthText, QStringLiteral("all"));
    EXPECT_EQ(back.options, d.options);
    EXPECT_EQ(back.thickRow, 17);
    EXPECT_EQ(back.thinRow, 2);
    EXPECT_EQ(back.previewRow, 7);
    // Pointers to members let one loop check every flag. A failure prints only the expression, not
    // which flag it was.
    for (auto f : {&PdfDialogSnapshot::usedOnly, &PdfDialogSnapshot::fromBott, &PdfDialogSnapshot::pages,
                   &PdfDialogSnapshot::copyrite, &PdfDialogSnapshot::printMap, &PdfDialogSnapshot::colorways,
                   &PdfDialogSnapshot::sorter, &PdfDialogSnapshot::skeins, &PdfDialogSnapshot::knots,
                   &PdfDialogSnapshot::keyPerPage, &PdfDialogSnapshot::sizeWanted, &PdfDialogSnapshot::grid,
                   &PdfDialogSnapshot::key, &PdfDialogSnapshot::backsKey})
        EXPECT_TRUE(back.*f);
    EXPECT_EQ(back.estimatesText, d.estimatesText);
    EXPECT_EQ(back.commentsText, d.commentsText);
    EXPECT_EQ(back.sizeDetails, d.sizeDetails);
    EXPECT_EQ(back.author, d.author);
    EXPECT_EQ(back.keyWidths, d.keyWidths);
}

TEST(PdfPresetFile, FlagsAreAttributesOnlyWhenTicked) {
    PdfDialogSnapshot d = everythingOff();
    d.keyWidths = {16, 80, 100, 30};
    // A row of -1 goes into the file as it stands; it is not raised to 0.
    d.pageRow = -1;
    const QString doc = attributes(writePdfSettings(d, false));
    EXPECT_FALSE(doc.contains(QStringLiteral("bkey=")));
    // Looks for the quoted word anywhere in the document: an unticked flag is left out rather than
    // written as false.
    EXPECT_FALSE(doc.contains(QStringLiteral("\"false\"")));
    EXPECT_TRUE(doc.contains(QStringLiteral("bUseAlt=\"true\"")));
    EXPECT_TRUE(doc.contains(QStringLiteral("m_pdfAuthor=\"\"")));
    EXPECT_TRUE(doc.contains(QStringLiteral("pdfpagesize=\"-1\"")));
    // Four widths give a count of 4 and attributes numbered 0 to 3, so PrevColWidth3 holds the
    // last one, 30, and a PrevColWidth4 would be one too many.
    EXPECT_TRUE(doc.contains(QStringLiteral("PrevColCount=\"4\"")));
    EXPECT_TRUE(doc.contains(QStringLiteral("PrevColWidth3=\"30\"")));
    EXPECT_FALSE(doc.contains(QStringLiteral("PrevColWidth4")));
    // The second argument of writePdfSettings picks the unit recorded with the margins: false
    // writes inches.
    EXPECT_TRUE(doc.contains(QStringLiteral("units=\"in\"")));
}

// Only the word true, in either case, ticks a flag. What an absent attribute does depends on the
// field: some keep their value, while margins are emptied and the page row returns to 0.
TEST(PdfPresetFile, ReadingRulesOfFlagsRowsAndTexts) {
    struct FlagCase {
        const char* value;
        bool ticked;
    } const flags[] = {{"true", true}, {"TRUE", true}, {"1", false}, {"yes", false}, {"", false}};
    for (const FlagCase& f : flags) {
        PdfDialogSnapshot d;
        // Starts at the opposite of the expected state, so the read has to change it. With "1" the
        // grid begins ticked and must end cleared; with "TRUE" it begins cleared and must end
        // ticked.
        d.grid = !f.ticked;
        const QByteArray doc = QByteArray("<Preferences bGrid=\"") + f.value + "\"/>";
        ASSERT_EQ(readPdfSettings(doc, d, true), PdfSettingsStatus::Applied);
        EXPECT_EQ(d.grid, f.ticked) << f.value;
    }

    // Every field gets a value of its own first, so that kept, replaced and emptied can be told
    // apart after the read.
    PdfDialogSnapshot d;
    d.previewRow = 3;
    d.thinRow = 4;
    d.author = QStringLiteral("kept");
    d.marginLeft = QStringLiteral("10");
    d.keyWidths = {1, 2};
    // The root is in lower case here and is still accepted, so its name is matched without regard
    // to case.
    ASSERT_EQ(readPdfSettings("<preferences thk=\"99\" pdfpagesize=\"2.7\" m_pdfAuthor=\"\" PrevColCount=\"3\" "
                              "PrevColWidth0=\"20\"/>",
                              d, true),
              PdfSettingsStatus::Applied);
    EXPECT_EQ(d.thickRow, 17); // past the end: the last row
    // 2.7 loses its fraction; it is not rounded to 3.
    EXPECT_EQ(d.pageRow, 2);
    EXPECT_EQ(d.previewRow, 3); // absent: as it was
    EXPECT_EQ(d.thinRow, 4);
    EXPECT_EQ(d.author, QStringLiteral("kept"));
    EXPECT_EQ(d.marginLeft, QString()); // absent margin: empty field
    // The count decides the length and the old {1, 2} is dropped: three columns with only the
    // first width given read as 20, 0, 0.
    EXPECT_EQ(d.keyWidths, (std::vector<int>{20, 0, 0}));

    // A count from the file never sizes the list unchecked: 40 is cut to 9, and -2 gives an empty
    // list.
    ASSERT_EQ(readPdfSettings("<Preferences PrevColCount=\"40\"/>", d, true), PdfSettingsStatus::Applied);
    EXPECT_EQ(d.keyWidths.size(), 9u);
    ASSERT_EQ(readPdfSettings("<Preferences PrevColCount=\"-2\"/>", d, true), PdfSettingsStatus::Applied);
    EXPECT_TRUE(d.keyWidths.empty());
    ASSERT_EQ(readPdfSettings("<Preferences/>", d, true), PdfSettingsStatus::Applied);
    // The page row was 2 after the first read. Without its attribute it falls back to 0, whereas
    // previewRow kept its 3.
    EXPECT_EQ(d.pageRow, 0);
}

TEST(PdfPresetFile, FilesThatCannotBeUsedChangeNothing) {
    PdfDialogSnapshot start;
    start.author = QStringLiteral("me");
    start.pageRow = 4;
    // In turn: plain text, a tag cut off before its end, a document type declaring an entity, an
    // empty document, and one a single byte over the size limit.
    const QByteArray bad[] = {
        "not xml at all",
        "<Preferences bGrid=\"true\"",
        "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY a \"aaaa\">]><Preferences m_pdfAuthor=\"&a;\"/>",
        "",
        QByteArray(kMaxPdfSettingsBytes + 1, ' '),
    };
    for (const QByteArray& doc : bad) {
        // A new copy for each document, so a change made by one cannot be hidden or carried on by
        // the next.
        PdfDialogSnapshot d = start;
        EXPECT_EQ(readPdfSettings(doc, d, true), PdfSettingsStatus::Unreadable) << doc.left(40).toStdString();
        EXPECT_EQ(d.author, start.author);
        EXPECT_EQ(d.pageRow, start.pageRow);
    }
    // Well-formed XML with another root gets its own status. The name merely ends in the accepted
    // one, which is not enough, and the row stays 4 instead of becoming 1.
    PdfDialogSnapshot d = start;
    EXPECT_EQ(readPdfSettings("<PrintPreferences pdfpagesize=\"1\"/>", d, true), PdfSettingsStatus::WrongRoot);
    EXPECT_EQ(d.pageRow, 4);
}

// A converted margin is written with two decimals: 0.50 in x 25.4 gives 12.70 mm, and 25.4 mm
// gives 1.00 in. Text that is no number, such as "x", becomes 0.00.
TEST(PdfPresetFile, MarginsInTheOtherUnitAreConverted) {
    PdfDialogSnapshot inches;
    inches.marginLeft = QStringLiteral("0.50");
    inches.marginRight = QStringLiteral("1");
    inches.marginTop = QStringLiteral("0");
    inches.marginBottom = QStringLiteral("x");
    // The C locale fixes the decimal point as a dot, so the expected texts hold on any machine.
    const QLocale c = QLocale::c();
    PdfDialogSnapshot d;
    ASSERT_EQ(readPdfSettings(writePdfSettings(inches, false), d, true, {}, c), PdfSettingsStatus::Applied);
    EXPECT_EQ(d.marginLeft, QStringLiteral("12.70"));
    EXPECT_EQ(d.marginRight, QStringLiteral("25.40"));
    EXPECT_EQ(d.marginTop, QStringLiteral("0.00"));
    EXPECT_EQ(d.marginBottom, QStringLiteral("0.00"));
    // The same unit, or an older preset without one, is taken as typed.
    ASSERT_EQ(readPdfSettings(writePdfSettings(inches, false), d, false, {}, c), PdfSettingsStatus::Applied);
    EXPECT_EQ(d.marginLeft, QStringLiteral("0.50"));
    ASSERT_EQ(readPdfSettings("<Preferences pdflmargin=\"0.5\"/>", d, true, {}, c), PdfSettingsStatus::Applied);
    // Without a unit nothing is converted or reformatted, so 0.5 does not even become 0.50.
    EXPECT_EQ(d.marginLeft, QStringLiteral("0.5"));
    ASSERT_EQ(readPdfSettings("<Preferences pdflmargin=\"25.4\" units=\"mm\"/>", d, false, {}, c),
              PdfSettingsStatus::Applied);
    EXPECT_EQ(d.marginLeft, QStringLiteral("1.00"));
}

TEST(PdfPresetFile, CoverPathsOnlyToUsableFilesAndBoxesNeverTicked) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cover.pdf"));
    const QString script = dir.filePath(QStringLiteral("cover.sh"));
    // Both files exist with the same content, so only the extension can make the difference. The
    // single byte is no real PDF, so a path is taken without a look at the content.
    for (const QString& p : {pdf, script}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QDir().mkpath(dir.filePath(QStringLiteral("folder.pdf")));
    // The last case is a bare name: it is refused although a file of that name lies in the
    // temporary folder, because the path is not absolute.
    struct Case {
        QString path;
        bool taken;
    } const cases[] = {{pdf, true},
                       {script, false},
                       {dir.filePath(QStringLiteral("missing.pdf")), false},
                       {dir.filePath(QStringLiteral("folder.pdf")), false},
                       {QStringLiteral("cover.pdf"), false}};
    for (const Case& c : cases) {
        PdfDialogSnapshot d;
        // A refused path must leave the earlier one in place, not empty it.
        d.coverFile = QStringLiteral("old");
        d.coverFileFooter = QStringLiteral("old");
        PdfDialogSnapshot preset;
        preset.coverFile = c.path;
        preset.coverFileFooter = c.path;
        // The preset has both boxes ticked and the dialog has not. They must stay off even when
        // the path is taken, so a preset alone cannot add a cover.
        preset.cover = preset.coverFooter = true;
        ASSERT_EQ(readPdfSettings(writePdfSettings(preset, true), d, true), PdfSettingsStatus::Applied);
        EXPECT_EQ(d.coverFile, c.taken ? c.path : QStringLiteral("old")) << c.path.toStdString();
        EXPECT_EQ(d.coverFileFooter, c.taken ? c.path : QStringLiteral("old"));
        EXPECT_FALSE(d.cover);
        EXPECT_FALSE(d.coverFooter);
    }
    // A box the user ticked stays ticked when the preset has it too, and goes off when not.
    PdfDialogSnapshot ticked;
    ticked.cover = true;
    ASSERT_EQ(readPdfSettings("<Preferences pdfCover=\"true\"/>", ticked, true), PdfSettingsStatus::Applied);
    EXPECT_TRUE(ticked.cover);
    ASSERT_EQ(readPdfSettings("<Preferences/>", ticked, true), PdfSettingsStatus::Applied);
    EXPECT_FALSE(ticked.cover);
}

} // namespace
