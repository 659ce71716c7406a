#include "PalettrixPath.h"
#include "import/ui/ImportChart.h"

#include "AppFixture.h"
#include "design/DesignWindow.h"
#include "import/CropMask.h"
#include "import/ui/wPreview.h"
#include "windows/frmFaveSymbols.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

using namespace import;

class ImportChart : public AppFixture {
protected:
    static ImportThreadList threadList() {
        ImportThreadList list;
        const QRgb colours[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(200, 30, 30), qRgb(30, 160, 40),
                                qRgb(40, 60, 200), qRgb(230, 200, 40)};
        int i = 0;
        for (QRgb c : colours) {
            ++i;
            list.PalRGB[std::size_t(i)] = c;
            list.palNumber[std::size_t(i)] = QString::number(300 + i);
            list.palName[std::size_t(i)] = QStringLiteral("thread %1").arg(i);
        }
        list.paltotalcols = i;
        return list;
    }
    static QImage photo() {
        QImage img(300, 200, QImage::Format_RGB32);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) img.setPixel(x, y, qRgb(x * 255 / 299, y * 255 / 199, 120));
        QPainter p(&img);
        p.setBrush(QColor(40, 60, 200));
        p.setPen(Qt::NoPen);
        p.drawEllipse(100, 50, 100, 100);
        return img;
    }
    // A first start's preferences, and the five colour blocks converted to five colours 50
    // stitches wide.
    void convertFiveBlocks(ImportThreadList& threads, ImportChoices& choices, Conversion& run);
    PaletteCalculatorLibrary library{palettrixPath()};
};

TEST_F(ImportChart, AConvertedPictureBecomesOneNewChartWindow) {
    ASSERT_NE(library.table(), nullptr);
    const ImportThreadList threads = threadList();
    ImportChoices choices;
    choices.sliwidth = 90;
    choices.border = 2;
    choices.chkDither = true;
    const Conversion run = convertPicture(library, photo(), threads, choices, {}, false);
    ASSERT_TRUE(run.error.isEmpty());
    const int slot = makeImportedChart(*app, run, threads, choices, photo());
    ASSERT_GE(slot, 0);
    DesignWindow* win = app->charts[std::size_t(slot)];
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->ChartWidth, 92 + 4);
    EXPECT_EQ(win->ChartHeight, 60 + 4);
    EXPECT_EQ(win->palTotalcols, int(run.map.size()));
    EXPECT_EQ(win->cul1(1, 1), 0);     // border
    EXPECT_EQ(win->cul1(94, 30), 0);   // the emptied widening column
    EXPECT_GT(win->cul1(47, 32), 0);
    // The blue disc in the middle is stitched in the blue thread.
    EXPECT_EQ(win->palNumber[std::size_t(win->cul1(47, 32))], QStringLiteral("305"));
    EXPECT_TRUE(win->bchangedsincesave());
    EXPECT_FALSE(win->bvirgin());
    EXPECT_TRUE(win->bHasExtraDetail);
    EXPECT_EQ(win->ImportedX2.size(), QSize(184, 120));
    if (qEnvironmentVariableIsSet("KESTROVA_IMPORT_SHOTS")) win->grab().save(qEnvironmentVariable("KESTROVA_IMPORT_SHOTS"));

    // A refused run makes no window.
    const PaletteCalculatorLibrary missing(QStringLiteral("/nonexistent/lib/libpalettrix.so"));
    const Conversion refused = convertPicture(missing, photo(), threads, choices, {}, false);
    dialogs.clear();
    EXPECT_EQ(makeImportedChart(*app, refused, threads, choices, photo()), -1);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("libpalettrix")));
    closeAllCharts();
}

// Five flat blocks of five of the list's colours: a conversion to five colours keeps them all.
QImage fiveColourBlocks() {
    QImage img(250, 50, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(200, 30, 30), qRgb(30, 160, 40),
                            qRgb(40, 60, 200)};
    QPainter p(&img);
    for (int i = 0; i < 5; ++i) p.fillRect(50 * i, 0, 50, 50, QColor(colours[i]));
    return img;
}

void ImportChart::convertFiveBlocks(ImportThreadList& threads, ImportChoices& choices, Conversion& run) {
    ASSERT_NE(library.table(), nullptr);
    app->Event_Open(); // the preferences of a first start
    threads = threadList();
    choices.sliwidth = 50;
    choices.scrmaxcol = 5;
    run = convertPicture(library, fiveColourBlocks(), threads, choices, {}, false);
    ASSERT_TRUE(run.error.isEmpty());
    ASSERT_EQ(run.map.size(), 5u);
}

// An imported chart's entries take the favourite symbols in palette order, and a symbol the user
// fixed for a thread, whatever symbols the thread list carried.
TEST_F(ImportChart, ImportedThreadsTakeTheFavouriteSymbols) {
    ImportThreadList threads;
    ImportChoices choices;
    Conversion run;
    ASSERT_NO_FATAL_FAILURE(convertFiveBlocks(threads, choices, run));
    const QString second = threads.palNumber[std::size_t(run.map[1].second)];
    const struct {
        bool pickFirstFive;    // the user's favourites begin with symbols 1 to 5
        const char* overrides; // "overrides.txt" of the support folder
        std::vector<int> symbols;
    } cases[] = {
        {false, "", {182, 183, 184, 185, 186}},
        // The second thread's fixed symbol is one the list gave another entry.
        {false, "%1,4,0\r\n", {182, 4, 183, 184, 185}},
        // Favourites the list's own symbols hold are not passed over.
        {true, "", {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        if (c.pickFirstFive) {
            frmFaveSymbols window(*app);
            const QWidget* sheet = window.Canvas1();
            for (int i = 0; i < 5; ++i) {
                window.FaveSym_MouseDown(i);
                window.Canvas1_MouseDown(int((i + 0.5) * sheet->width() / 16), sheet->height() / 32);
            }
            window.OKbtn_action();
            app->settingsChanged();
        }
        writeAll(QDir(app->folder_support).filePath(QStringLiteral("overrides.txt")),
                 QString::fromLatin1(c.overrides).arg(second).toLatin1());
        app->loadSymbolOverrides();
        const int slot = makeImportedChart(*app, run, threads, choices, fiveColourBlocks());
        ASSERT_GE(slot, 0);
        const DesignWindow* win = app->charts[std::size_t(slot)];
        ASSERT_EQ(win->palTotalcols, 5);
        std::vector<int> symbols;
        for (int i = 1; i <= 5; ++i) symbols.push_back(win->palSymbol[std::size_t(i)]);
        EXPECT_EQ(symbols, c.symbols) << c.overrides << (c.pickFirstFive ? " favourites 1-5" : "");
        closeAllCharts();
    }
}

// A palette's entries keep their own symbols; one without a symbol gets a symbol of its thread
// that no other entry holds, not its entry number, which another entry's own symbol may be.
TEST_F(ImportChart, APaletteEntryWithoutASymbolTakesOneNoOtherEntryHolds) {
    ImportThreadList threads;
    ImportChoices choices;
    Conversion run;
    ASSERT_NO_FATAL_FAILURE(convertFiveBlocks(threads, choices, run));
    // The thread of entry 2 has no symbol; the other entries' own symbols are 1 to 4, so that
    // entry 2's number is another entry's symbol.
    int own = 0;
    for (std::size_t i = 0; i < run.map.size(); ++i)
        threads.PalSymbol[std::size_t(run.map[i].second)] = i == 1 ? 0 : ++own;
    const int slot = makeImportedChart(*app, run, threads, choices, fiveColourBlocks(), false);
    ASSERT_GE(slot, 0);
    const DesignWindow* win = app->charts[std::size_t(slot)];
    ASSERT_EQ(win->palTotalcols, 5);
    std::vector<int> symbols;
    for (int i = 1; i <= 5; ++i) symbols.push_back(int(win->palSymbol[std::size_t(i)]));
    EXPECT_EQ(symbols[0], 1);
    EXPECT_EQ(symbols[2], 2);
    EXPECT_EQ(symbols[3], 3);
    EXPECT_EQ(symbols[4], 4);
    EXPECT_GT(symbols[1], 0);
    EXPECT_EQ(std::count(symbols.begin(), symbols.end(), symbols[1]), 1) << symbols[1];
    closeAllCharts();
}

} // namespace

namespace {

TEST_F(ImportChart, PreviewShowsTheMappingWithTheCover) {
    const ImportThreadList threads = threadList();
    ImportChoices choices;
    choices.sliwidth = 60;
    const Conversion run = convertPicture(library, photo(), threads, choices, {}, true);
    ASSERT_FALSE(run.preview.isNull());
    const QImage cover = MakeMaskpic(CropRectangle, 50, 100, 30, 80, {});
    QSize shown;
    bool masked = false;
    dialogs.act([&](QDialog& d) {
        auto& w = dynamic_cast<wPreview&>(d);
        shown = w.size();
        masked = !w.maskpic.isNull();
        EXPECT_EQ(w.pic, run.preview);
        EXPECT_TRUE(w.newtitle.isEmpty());
        return int(QDialog::Rejected);
    });
    showConversionPreview(run, cover);
    EXPECT_EQ(shown, QSize(400, 466));
    EXPECT_TRUE(masked);
}

} // namespace
