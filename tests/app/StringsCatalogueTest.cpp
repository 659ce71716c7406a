/*
 * Checks the text catalogue from both sides: the built-in English table against expected rows, and
 * a loaded translation laid over it. The first three tests need only the catalogue, while those on
 * the StringsTranslation fixture also need the application and a translation file loaded under the
 * language "xx". The chosen language is shared by the whole process, so tests that set it hand
 * back a null name at the end. Comparisons are exact, down to trailing spaces and carriage
 * returns.
 */
#include "AppFixture.h"
#include "ExpectedEnglishTexts.h"
#include "base/Strings.h"

#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Every catalogue key of the English table, byte for byte, against the expected rows kept in the
// tests. The program's own messages follow the catalogue's rows in a block of their own.
TEST(StringsCatalogue, EveryEnglishTextMatchesByteForByte) {
    constexpr std::size_t expectedCount = std::size(kExpectedEnglishTexts);
    // Pins the size of the expected table, so adding or dropping a row there means changing this
    // number too.
    ASSERT_EQ(expectedCount, 622u);
    const QStringList keys = Strings::keys();
    // At least, not equal: the catalogue may hold more keys than the expected rows, and the loop
    // over positions below relies on there being no fewer.
    ASSERT_GE(static_cast<std::size_t>(keys.size()), expectedCount);
    Strings::setLanguage(QStringLiteral("en"));
    QSet<QString> expectedKeys;
    for (const ExpectedText& row : kExpectedEnglishTexts) {
        const QString key = QString::fromLatin1(row.key);
        expectedKeys.insert(key);
        ASSERT_TRUE(Strings::hasKey(key)) << row.key;
        // english() reads the table directly while lookup() goes through the chosen language; with
        // "en" chosen both must give the same bytes.
        EXPECT_EQ(Strings::english(key).toUtf8(), QByteArray(row.text)) << row.key;
        EXPECT_EQ(Strings::lookup(key).toUtf8(), QByteArray(row.text)) << row.key;
    }
    EXPECT_EQ(static_cast<std::size_t>(expectedKeys.size()), expectedCount); // no key listed twice
    // Position decides which block a key belongs to: indexes 0 to 621 must hold expected keys, in
    // whatever order, and from 622 on none may be one.
    for (qsizetype i = 0; i < keys.size(); ++i)
        EXPECT_EQ(expectedKeys.contains(keys[i]), std::size_t(i) < expectedCount) << keys[i].toStdString();
    Strings::setLanguage(QString());
}

// The texts a reader is most likely to get wrong, written out by hand as bytes.
TEST(StringsCatalogue, TrickyTextsKeepTheirExactBytes) {
    Strings::setLanguage(QStringLiteral("en"));
    // A hex escape takes in every hex digit that follows it, so the character after one matters:
    // in "\x99t" the t ends the escape, but a letter from a to f would be swallowed.
    const struct {
        const char* key;
        QByteArray bytes;
    } cases[] = {
        {"Strings.wNavigator", QByteArray("Navigator \x0d")},
        {"Strings.lColors", QByteArray(" colors")},
        {"Strings.limpStitches", QByteArray(" stitches, ")},
        {"Strings.knit34", QByteArray("2/2 LC SI 2 to cn,hold to front,k2;k2 from cn\x22")},
        {"Strings.flip45l", QByteArray("Flip around \x5c axis")},
        {"Strings.mDontSave", QByteArray("Don\xe2\x80\x99t Save")},
        {"Strings.cUseOldSymbols", QByteArray("Use old version\xe2\x80\x99s symbols")},
        {"Strings.lCheckStock", QByteArray("Check Stock\xe2\x80\xa6")},
        {"Strings.mFileOutPutTunisian", QByteArray("Tunisian Crochet/Graphghan\xe2\x80\xa6")},
        {"Strings.mFileExport1", QByteArray("Export  (PDF)")},
        {"Strings.msInsertCol", QByteArray("Insert XXX Columns")},
        {"Strings.mPal", QByteArray("Pa&lette")},
        {"Strings.mAboutHelp", QByteArray("Help ")},
        {"ToolbarStrings.tbErase", QByteArray(" Right button to erase")},
        {"ToolbarStrings.tbLines",
         QByteArray("This adds a line of full stitches.Click, hold the mouse, and drag to the end point.")},
        {"ToolbarStrings.tbSelect", QByteArray("Select an area for copying , deleting, etc.")},
        {"Routines.SeeHelp",
         QByteArray("Please use the Help menu to read the manual and other information.  Would "
                    "you like to open the PDF manual now?")},
        {"Routines.gProgName", QByteArray("Kestrova")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Strings::lookup(QString::fromLatin1(c.key)).toUtf8(), c.bytes) << c.key;
    // Only the tail of this text is checked; trimming the final carriage return would fail it.
    EXPECT_TRUE(Strings::lookup(QStringLiteral("Strings.lKnitInfo")).endsWith(QStringLiteral("'Stretch'\r")));
    // The module accessors reach the same texts.
    EXPECT_EQ(Strings::get("wNavigator"), QStringLiteral("Navigator \r"));
    EXPECT_EQ(ToolbarStrings::get("tbErase"), QStringLiteral(" Right button to erase"));
    Strings::setLanguage(QString());
}

// Walks the catalogue's own keys rather than the expected rows, so the program's own messages are
// covered too.
TEST(StringsCatalogue, KeysAreUniqueIgnoringCaseAndTextsAreNeverEmpty) {
    QSet<QString> lower;
    for (const QString& key : Strings::keys()) {
        EXPECT_FALSE(Strings::english(key).isEmpty()) << key.toStdString();
        // Looked up before the insert, or each key would find itself. "Strings.bPrint" and
        // "strings.bprint" would clash here.
        EXPECT_FALSE(lower.contains(key.toLower())) << key.toStdString();
        lower.insert(key.toLower());
    }
}

class StringsTranslation : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // A failed load ends the set-up and skips the test body, but TearDown still runs.
        ASSERT_TRUE(
            Strings::loadTranslation(QStringLiteral("xx"), testDataPath(QStringLiteral("strings/xx.txt"))));
        Strings::setLanguage(QStringLiteral("xx"));
    }
    void TearDown() override {
        // Clears the language before the base fixture is taken down, in the reverse order of
        // SetUp.
        Strings::setLanguage(QString());
        AppFixture::TearDown();
    }
};

// Keys with the same English words stay separate: translating one leaves its twin alone.
TEST_F(StringsTranslation, TranslatingOneKeyLeavesItsEnglishTwinUntouched) {
    const struct {
        const char* translated;
        const char* twin;
        const char* english;
        const char* translation;
    } pairs[] = {
        {"Strings.bPrint", "Strings.mPrint", "Print", "Drucken"},
        {"ToolbarStrings.tbFull", "ToolbarStrings.tbFuller", "This adds a single stitch.",
         "Einzelner Stich."},
    };
    for (const auto& p : pairs) {
        // The pair proves something only if the twin really has the same English words, so this is
        // settled first.
        ASSERT_EQ(Strings::english(QString::fromLatin1(p.twin)), QString::fromUtf8(p.english));
        EXPECT_EQ(Strings::lookup(QString::fromLatin1(p.translated)), QString::fromUtf8(p.translation));
        EXPECT_EQ(Strings::lookup(QString::fromLatin1(p.twin)), QString::fromUtf8(p.english)) << p.twin;
        // Loading a translation must leave the English table itself unchanged.
        EXPECT_EQ(Strings::english(QString::fromLatin1(p.translated)), QString::fromUtf8(p.english));
    }
    // Untranslated keys fall back to English.
    EXPECT_EQ(Strings::get("wNavigator"), QStringLiteral("Navigator \r"));
    EXPECT_EQ(Strings::get("bPrint"), QStringLiteral("Drucken"));
}

// The chart folder keeps its English name whatever the language: a translation must not move
// the user's charts.
TEST_F(StringsTranslation, TranslatedChartFolderTextDoesNotRenameTheFolder) {
    // Shows that the translation of the folder's text is in force; without it the English folder
    // name below would prove nothing.
    EXPECT_EQ(Strings::get("tYourCharts"), QStringLiteral("Ihre Tabellen"));
    app->Event_Open();
    ASSERT_TRUE(app->isSetUp());
    EXPECT_EQ(QFileInfo(app->folder_mycharts).fileName(), QStringLiteral("Your Charts Here"));
    EXPECT_TRUE(QFileInfo(app->folder_mycharts).isDir());
}

} // namespace
