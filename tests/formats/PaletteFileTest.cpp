/*
 * Checks the palette file format and what becomes of its records in a chart. compose turns a
 * chart's palette into bytes and parse turns bytes into PaletteRecords, or throws PaletteFileError
 * if the size and count disagree. From there install replaces the chart's whole palette, while
 * merge only appends threads it lacks; write and read do the same conversions with a file on disk.
 * The last test covers the two thread list forms, text and rows.
 */
#include "formats/PaletteFile.h"
#include "chart/Chart.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void setEntry(Chart& c, int i, const QString& number, const QString& name, const QColor& colour,
              const QString& info = {}, std::optional<QColor> blend = std::nullopt, int symbol = 1) {
    const auto s = size_t(i);
    c.palNumber[s] = number;
    c.palName[s] = name;
    c.palRGB[s] = colour;
    // The alternate colour differs from the main one and 6 strands from the defaults used below,
    // so a test can tell what was restored from what was reset.
    c.palrgbalt[s] = QColor(1, 2, 3);
    c.palInfo[s] = info;
    c.palRGBBlend[s] = blend;
    c.palSymbol[s] = symbol;
    c.palStrands[s] = 6;
}

Chart threeEntries() {
    Chart c;
    c.palTotalcols = 3;
    setEntry(c, 1, QStringLiteral("310"), QStringLiteral("Black"), QColor(0, 0, 0));
    setEntry(c, 2, QStringLiteral("321"), QStringLiteral("Red"), QColor(199, 43, 59), {}, QColor(10, 20, 30),
             2);
    setEntry(c, 3, QStringLiteral("B5200"), QStringLiteral("Snow White"), QColor(255, 255, 255), {}, {}, 3);
    return c;
}

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

TEST(PaletteFile, LaysOutCountAndFixedRecords) {
    EXPECT_EQ(PaletteFile::compose(Chart()), bytes({0, 0, 0, 0}));

    const QByteArray data = PaletteFile::compose(threeEntries());
    // A big-endian count of 4 bytes, then 125 bytes an entry: 4 + 3 * 125 = 379. Within an entry,
    // symbol, strands and RGB take bytes 0 to 4, info 5 to 49, the blend 50 to 54, the number 55
    // to 74 and the name 75 to 124. Unused text is filled with spaces.
    ASSERT_EQ(data.size(), 379);
    EXPECT_EQ(data.left(4), bytes({0, 0, 0, 3}));
    const QByteArray first = data.mid(4, 125);
    const QByteArray second = data.mid(4 + 125, 125);
    EXPECT_EQ(first.mid(50, 5), QByteArray("     "));
    // A blend is marked by 0xFF, followed by its RGB and a zero; without one, all five bytes are
    // spaces.
    EXPECT_EQ(second.mid(50, 5), bytes({0xFF, 0x0A, 0x14, 0x1E, 0x00}));
    EXPECT_EQ(second.mid(0, 5), bytes({2, 6, 199, 43, 59}));
    EXPECT_EQ(second.mid(55, 20), QByteArray("321                 "));
    EXPECT_EQ(second.mid(75, 50), QByteArray("Red").leftJustified(50, ' '));
    EXPECT_EQ(second.mid(5, 45), QByteArray(45, ' '));
}

// Each text goes through a save and a read; what comes back.
TEST(PaletteFile, TextsAreCutPaddedAndTrimmed) {
    struct Case {
        const char* what;
        QString info, number, name;
        QString infoBack, numberBack, nameBack;
    };
    const QString e = QString(QChar(0xE9));
    const QString pastLatin1 = QString(QChar(0x141)); // stored as its low byte 0x41
    const Case cases[] = {
        {"exact widths", QString(45, u'i'), QString(20, u'n'), QString(50, u'm'), QString(45, u'i'),
         QString(20, u'n'), QString(50, u'm')},
        {"longer texts are cut", QString(60, u'i'), QString(25, u'n'), QString(70, u'm'), QString(45, u'i'),
         QString(20, u'n'), QString(50, u'm')},
        {"empty texts", {}, {}, {}, {}, {}, {}},
        {"leading spaces go", QStringLiteral("  note"), QStringLiteral(" 310"), QStringLiteral("  Black"),
         QStringLiteral("note"), QStringLiteral("310"), QStringLiteral("Black")},
        {"Latin-1 survives", QStringLiteral("caf") + e, QStringLiteral("E") + e, e, QStringLiteral("caf") + e,
         QStringLiteral("E") + e, e},
        {"above 255 keeps its low byte", pastLatin1, pastLatin1, pastLatin1, QStringLiteral("A"),
         QStringLiteral("A"), QStringLiteral("A")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Chart c;
        c.palTotalcols = 2;
        setEntry(c, 1, k.number, k.name, QColor(1, 2, 3), k.info);
        // This second entry shows whether the texts of the first kept to their widths, as one byte
        // too many would shift all its fields.
        setEntry(c, 2, QStringLiteral("after"), QStringLiteral("next"), QColor(4, 5, 6));
        const QList<PaletteRecord> back = PaletteFile::parse(PaletteFile::compose(c));
        ASSERT_EQ(back.size(), 2);
        EXPECT_EQ(back[0].info, k.infoBack);
        EXPECT_EQ(back[0].number, k.numberBack);
        EXPECT_EQ(back[0].name, k.nameBack);
        // The record after a cut or padded one still reads right.
        EXPECT_EQ(back[1].number, QStringLiteral("after"));
        EXPECT_EQ(back[1].colour, QColor(4, 5, 6));
    }
}

TEST(PaletteFile, LoadReplacesThePaletteAndResetsWhatTheFileDoesNotHold) {
    const QByteArray data = PaletteFile::compose(threeEntries());
    Chart c;
    c.palTotalcols = 5;
    c.palSymbol[1] = -1; // stored modulo 256
    c.PalColorways[2] = QStringLiteral("x");
    Chart source = threeEntries();
    source.palSymbol[1] = -1;
    // The options are the plastic flag, the default strands and the name for the no-canvas entry.
    // The symbol is a single byte in the file, so -1 comes back as 255.
    PaletteFile::install(c, PaletteFile::parse(PaletteFile::compose(source)), {false, 2, {}});
    EXPECT_EQ(c.palTotalcols, 3);
    EXPECT_EQ(c.palSymbol[1], 255);
    EXPECT_EQ(c.palSymbol[2], 2);
    EXPECT_EQ(c.palStrands[2], 2);          // the default, not the file's 6
    EXPECT_EQ(c.palrgbalt[2], c.palRGB[2]); // alternate colour is not saved
    EXPECT_EQ(c.palRGBBlend[2], QColor(10, 20, 30));
    EXPECT_FALSE(c.palRGBBlend[1].has_value());
    EXPECT_TRUE(c.PalColorways[2].isEmpty());
    EXPECT_EQ(c.palName[3], QStringLiteral("Snow White"));
    (void)data;
}

TEST(PaletteFile, PlasticChartKeepsItsNoCanvasEntry) {
    Chart c;
    c.bIsPlastic = true;
    // On a plastic chart entry 1 is reserved: the file's first record, Black, gives way to the
    // no-canvas entry, the others keep their places and the total stays 3.
    PaletteFile::install(c, PaletteFile::parse(PaletteFile::compose(threeEntries())),
                         {true, 3, QStringLiteral("No Canvas")});
    EXPECT_EQ(c.palTotalcols, 3);
    EXPECT_EQ(c.palSymbol[1], 255);
    EXPECT_EQ(c.palRGB[1], QColor(254, 254, 240));
    EXPECT_EQ(c.palName[1], QStringLiteral("No Canvas"));
    EXPECT_TRUE(c.palNumber[1].isEmpty());
    EXPECT_EQ(c.palStrands[1], 3);
    EXPECT_EQ(c.palName[2], QStringLiteral("Red"));
}

TEST(PaletteFile, DamagedFilesAreRefusedWhole) {
    const QByteArray good = PaletteFile::compose(threeEntries());
    // The data has exactly the length its count asks for, 4 + 125 * 256 bytes, so only the limit
    // on entries can refuse it.
    QByteArray tooMany = bytes({0, 0, 1, 0}); // 256 entries
    tooMany.append(QByteArray(125 * 256, ' '));
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"shorter than a count", bytes({0, 0, 1})},
        {"shorter than its records", good.left(good.size() - 1)},
        {"trailing bytes", good + "x"},
        {"count over the palette's size", tooMany},
        {"huge count", bytes({0xFF, 0xFF, 0xFF, 0xFF})},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_THROW(PaletteFile::parse(k.data), PaletteFileError);
    }
    EXPECT_EQ(PaletteFile::parse(bytes({0, 0, 0, 0})).size(), 0);
}

TEST(PaletteFile, MergeAddsOnlyNewThreadNumbersUpToTheCap) {
    Chart c = threeEntries();
    QList<PaletteRecord> file;
    auto record = [](const QString& number, std::optional<QColor> blend = std::nullopt) {
        PaletteRecord r;
        r.number = number;
        r.name = QStringLiteral("name ") + number;
        r.colour = QColor(9, 8, 7);
        r.strands = 6;
        r.symbol = 77;
        r.blend = blend;
        return r;
    };
    // Numbers are compared without regard to spaces or case: "3 21" meets 321 and "b5200" meets
    // B5200, so both are skipped. The second 666 is skipped because the first has just been added,
    // so merge must also compare with its own additions.
    file << record(QStringLiteral("dmc 310")) << record(QStringLiteral("3 21"))
         << record(QStringLiteral("b5200")) << record(QStringLiteral("666"), QColor(10, 20, 30))
         << record(QStringLiteral("666")) << record({});
    int nextSymbol = 40;
    // The callback hands out symbols only for entries really added: 40 for "dmc 310", 41 for 666
    // and 42 for the empty number. The record's own symbol 77 and 6 strands are not used.
    const int added = PaletteFile::merge(c, file, [&](const QString&) { return nextSymbol++; });
    EXPECT_EQ(added, 3); // "dmc 310" is new (DMC310 != 310); 666 once; the empty number once
    ASSERT_EQ(c.palTotalcols, 6);
    EXPECT_EQ(c.palNumber[4], QStringLiteral("dmc 310"));
    EXPECT_EQ(c.palNumber[5], QStringLiteral("666"));
    EXPECT_EQ(c.palRGBBlend[5], QColor(10, 20, 30));
    EXPECT_EQ(c.palStrands[5], 2);
    EXPECT_EQ(c.palrgbalt[5], QColor(9, 8, 7));
    EXPECT_EQ(c.palSymbol[5], 41);
    EXPECT_TRUE(c.palNumber[6].isEmpty());

    // 253 entries take one of ten new threads; 254 take none.
    Chart full;
    // The cap is 254 entries, so one place is left here. The existing numbers all differ from the
    // new ones, which leaves the cap as the only reason to turn a thread away.
    full.palTotalcols = 253;
    for (int i = 1; i <= 253; ++i)
        full.palNumber[size_t(i)] = QStringLiteral("x%1").arg(i);
    QList<PaletteRecord> ten;
    for (int i = 0; i < 10; ++i)
        ten << record(QStringLiteral("new%1").arg(i));
    EXPECT_EQ(PaletteFile::merge(full, ten, {}), 1);
    EXPECT_EQ(full.palTotalcols, 254);
    EXPECT_EQ(PaletteFile::merge(full, ten, {}), 0);
    EXPECT_EQ(full.palTotalcols, 254);
}

TEST(PaletteFile, WriteReplacesWholeAndLeavesReadOnlyFilesAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mine.palette"));
    PaletteFile::write(path, threeEntries());
    EXPECT_EQ(PaletteFile::read(path).size(), 3);

    QFile::setPermissions(path, QFile::ReadOwner);
    Chart one;
    // One entry against the three on disk: reading 3 afterwards shows that the refused write
    // changed nothing.
    one.palTotalcols = 1;
    EXPECT_THROW(PaletteFile::write(path, one), PaletteFileError);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(PaletteFile::read(path).size(), 3);
    EXPECT_THROW(PaletteFile::read(dir.filePath(QStringLiteral("missing.palette"))), PaletteFileError);
}

TEST(PaletteFile, ThreadListFormsOfThePalette) {
    Chart c;
    c.palTotalcols = 4;
    setEntry(c, 1, QStringLiteral("a,\"b"), QStringLiteral("x\ny"), QColor(255, 128, 0));
    setEntry(c, 2, QStringLiteral("2"), QStringLiteral("Blue"), QColor(0, 0, 255));
    setEntry(c, 3, QStringLiteral("3"), QStringLiteral("White"), QColor(255, 255, 255));
    setEntry(c, 4, QStringLiteral("4"), QStringLiteral("Black"), QColor(0, 0, 0));
    // Colours are packed with red lowest: (255, 128, 0) is 255 + 128 * 256 = 33023 and pure blue
    // is 255 * 65536 = 16711680. This form keeps quotes, commas and line breaks inside the texts
    // as they are.
    EXPECT_EQ(PaletteFile::threadListText(c),
              QStringLiteral("\"a,\"b\",\"x\ny\",33023\r\n\"2\",\"Blue\",16711680\r\n"
                             "\"3\",\"White\",16777215\r\n\"4\",\"Black\",0\r\n"));
    EXPECT_EQ(PaletteFile::threadListText(Chart()), QString());
    // Written into a thread list, the texts cannot split fields or add lines.
    const QList<ThreadEntry> rows = PaletteFile::asThreadList(c);
    // The rows form drops these characters instead, so ThreadsFile::compose accepts the result.
    EXPECT_EQ(rows[0].number, QStringLiteral("ab"));
    EXPECT_EQ(rows[0].name, QStringLiteral("xy"));
    EXPECT_NO_THROW(ThreadsFile::compose(rows));
}

} // namespace
