// The user's preferences reach what the chart windows draw, and each window keeps its own state.
#include "AppFixture.h"
#include "base/Preferences.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"
#include "render/RenderSettings.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

constexpr QRgb kCentre = 0xe60000;
constexpr QRgb kThin = 0xa0a0a0;  // the default thin grid colour
constexpr QRgb kThick = 0x000000; // the default thick grid colour
constexpr int kCell = 12;

class SettingsOnScreen : public AppFixture {
protected:
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    QString prefsPath() const { return QDir(appData()).filePath(QStringLiteral("StitchPrefsNew.txt")); }
    QString supportFile(const QString& name) const {
        return QDir(documents()).filePath(QStringLiteral("kestrova/") + name);
    }
    // A new start of the program over this preferences file.
    void startWith(const QByteArray& prefs) {
        app.reset();
        QDir().mkpath(appData());
        writeAll(prefsPath(), prefs);
        app = std::make_unique<Kestrova>(documents(), appData());
        app->Event_Open();
    }
    // A shown 40 x 40 chart window at 12 pixels a cell, rendered.
    DesignWindow* openChart() {
        const int slot = app->CreateNewDoc(40, 40, 14.0, true, false, false, false, false);
        EXPECT_GE(slot, 0);
        if (slot < 0) return nullptr;
        DesignWindow* win = app->charts[slot];
        win->Event_Activate();
        win->setZoom(kCell);
        win->Redraw(true, false);
        return win;
    }
    static QRgb at(const DesignWindow* win, int x, int y) { return win->of2.pixel(x, y) & 0xffffff; }
    // The vertical grid line before chart column `col`, over the first row of cells.
    static std::vector<QRgb> columnLine(const DesignWindow* win, int col) {
        std::vector<QRgb> out;
        for (int y = 1; y < kCell; ++y)
            out.push_back(at(win, col * kCell, y));
        return out;
    }
    // Pixels of that colour inside the rectangle.
    static int count(const QImage& pic, const QRect& r, QRgb c) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += (pic.pixel(x, y) & 0xffffff) == c;
        return n;
    }
    static bool all(const std::vector<QRgb>& line, QRgb c) {
        return std::all_of(line.begin(), line.end(), [c](QRgb p) { return p == c; });
    }
    static bool any(const std::vector<QRgb>& line, QRgb c) {
        return std::any_of(line.begin(), line.end(), [c](QRgb p) { return p == c; });
    }
};

TEST_F(SettingsOnScreen, PreferencesFileDecidesCentreLinesDashesAndThickLines) {
    startWith("ViewCentres = false\r\nmThinDash = false\r\nHighLiteColor = 0%2C0%2C255\r\n"
              "bLinesEveryInch = 14\r\n");
    EXPECT_FALSE(app->renderSettings().bViewCentres);
    EXPECT_EQ(app->renderSettings().tilePrefs.HighlightColor, QColor(Qt::blue));
    DesignWindow* win = openChart();
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->SquareSize, kCell);

    EXPECT_FALSE(any(columnLine(win, 20), kCentre)) << "no centre line";
    EXPECT_TRUE(all(columnLine(win, 20), kThin));
    EXPECT_TRUE(all(columnLine(win, 1), kThin)) << "thin lines solid, not dashed";
    EXPECT_TRUE(all(columnLine(win, 14), kThick));
    EXPECT_TRUE(all(columnLine(win, 28), kThick));
    for (int col : {5, 10, 13, 15})
        EXPECT_TRUE(all(columnLine(win, col), kThin)) << col;

    // The highlight colour of the file paints the active colour in highlight mode.
    win->palTotalcols = 2;
    win->palRGB[1] = QColor(0x40, 0x80, 0x40);
    win->palRGB[2] = QColor(0x80, 0x40, 0x40);
    win->currcolor = 1;
    win->SetCul1(2, 2, 1);
    win->SetCul1(3, 2, 2);
    win->bHighlightCurrent = true;
    win->CreateLighter();
    win->Redraw(true, false);
    EXPECT_EQ(at(win, 2 * kCell + 6, 2 * kCell + 6), 0x0000ffu);
    EXPECT_NE(at(win, 3 * kCell + 6, 2 * kCell + 6), 0x0000ffu);
}

TEST_F(SettingsOnScreen, CentreLinesFromTheViewMenuReachEveryWindowAndTheSavedPreferences) {
    startWith("ViewCentres = false\r\n");
    DesignWindow* first = openChart();
    DesignWindow* second = openChart();
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(any(columnLine(first, 20), kCentre));
    EXPECT_FALSE(any(columnLine(second, 20), kCentre));

    QAction* item = first->menuItem(QStringLiteral("mViewCentreLineVisible"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_TRUE(app->bViewCentres);
    for (DesignWindow* win : {first, second}) {
        EXPECT_TRUE(all(columnLine(win, 20), kCentre)) << win->thisinstance;
        win->Event_EnableMenuItems();
        EXPECT_TRUE(win->menuItem(QStringLiteral("mViewCentreLineVisible"))->isChecked());
    }

    app->Event_Close();
    Preferences saved;
    saved.Initialise();
    ASSERT_TRUE(saved.GetPrefs(prefsPath()));
    EXPECT_TRUE(saved.GetPrefBoolean(QStringLiteral("ViewCentres"), false));
}

TEST_F(SettingsOnScreen, ProgressMarkReachesThePaintedCanvas) {
    startWith("MarkupColor = 0%2C0%2C200\r\n");
    DesignWindow* win = openChart();
    ASSERT_NE(win, nullptr);
    win->SetMarkup(4, 3, 1);
    win->bThereIsMarkup = true;
    win->Redraw(true, false);
    // The mark's ground colour, in the painted picture and on the screen.
    const QRect cell(4 * kCell, 3 * kCell, kCell, kCell);
    const QRect unmarked = cell.translated(kCell, 0);
    const QImage screen = win->maingrid()->grab().toImage();
    EXPECT_GT(count(win->of2, cell, 0x0000c8), 20);
    EXPECT_GT(count(screen, cell, 0x0000c8), 20);
    EXPECT_EQ(count(win->of2, unmarked, 0x0000c8), 0);

    // Hiding the marks (View menu) takes them off the canvas.
    win->_mnuHideMarkup_Action();
    EXPECT_FALSE(app->bShowMarkup);
    EXPECT_EQ(count(win->of2, cell, 0x0000c8), 0);
}

TEST_F(SettingsOnScreen, FavouriteSymbolsAndOverridesReachTheCellPictures) {
    QDir().mkpath(supportFile(QString()));
    writeAll(supportFile(QStringLiteral("overrides.txt")), "310,44,W\n");
    startWith("preferredsymbols = 77|78|79|\r\n");
    DesignWindow* win = openChart();
    ASSERT_NE(win, nullptr);
    ASSERT_NE(win->cellPictures(), nullptr);
    win->palTotalcols = 1;
    win->palSymbol[1] = 77;
    EXPECT_EQ(win->cellPictures()->GetSymbolForThread(QStringLiteral("999")), 78);
    EXPECT_EQ(win->cellPictures()->GetSymbolForThread(QStringLiteral("3 1 0")), 44);
}

// A sheet of 256 tiles, each a black block of the given inset.
QImage blockSheet(int inset) {
    QImage sheet(SymbolSheet::kWidth, SymbolSheet::kTile, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter g(&sheet);
    for (int n = 0; n < SymbolSheet::kTiles; ++n)
        g.fillRect(n * SymbolSheet::kTile + inset, inset, SymbolSheet::kTile - 2 * inset,
                   SymbolSheet::kTile - 2 * inset, Qt::black);
    return sheet;
}

TEST_F(SettingsOnScreen, SymbolFontPreferenceChangesTheSymbolsDrawnThroughTheOneSheet) {
    app->Event_Open();
    ASSERT_TRUE(blockSheet(28).save(supportFile(QStringLiteral("dots.png"))));
    DesignWindow* win = openChart();
    ASSERT_NE(win, nullptr);
    win->palTotalcols = 1;
    win->palRGB[1] = QColor(0x30, 0x60, 0x90);
    win->palSymbol[1] = 5;
    for (int x = 0; x < 10; ++x)
        win->SetCul1(x, 1, 1);
    win->_mnuViewStyle_Action(1); // black symbols
    const QImage before = win->of2.copy();
    EXPECT_EQ(&win->symbolSheet(), &app->symbols());

    app->userselectedfont = QStringLiteral("dots.png");
    app->settingsChanged();
    EXPECT_EQ(&win->symbolSheet(), &app->symbols());
    const QImage after = win->of2.copy();
    const QRect cell(3 * kCell, kCell, kCell, kCell);
    EXPECT_NE(before.copy(cell), after.copy(cell)) << "the symbols of the chosen sheet";
    // The dots sheet leaves a cell's edges white and its middle black.
    EXPECT_EQ(after.pixel(cell.left() + 3, cell.top() + 3) & 0xffffff, 0xffffffu);
    EXPECT_EQ(after.pixel(cell.center()) & 0xffffff, 0x000000u);

    // The old-symbols switch picks its own sheet, through the same sheet object.
    ASSERT_TRUE(blockSheet(4).save(supportFile(QStringLiteral("oldsymbols.png"))));
    app->userselectedfont.clear();
    app->UseOldSymbols = true;
    app->settingsChanged();
    EXPECT_NE(win->of2.copy(cell), after.copy(cell));
    EXPECT_EQ(win->of2.pixel(cell.left() + 3, cell.top() + 3) & 0xffffff, 0x000000u) << "the wide blocks";
}

// A knitting chart and a cross-stitch chart open together each draw with their own sheet, and
// going back and forth between them reloads neither.
TEST_F(SettingsOnScreen, KnittingAndCrossStitchChartsKeepTheirOwnSymbolSheets) {
    app->Event_Open();
    ASSERT_TRUE(blockSheet(28).save(supportFile(QStringLiteral("mysymbols.png"))));  // small dots
    ASSERT_TRUE(blockSheet(4).save(supportFile(QStringLiteral("knitsymbols.png")))); // wide blocks
    DesignWindow* cross = openChart();
    ASSERT_NE(cross, nullptr);
    const int slot = app->CreateNewDoc(40, 40, 14.0, true, true, false, false, false);
    ASSERT_GE(slot, 0);
    DesignWindow* knit = app->charts[size_t(slot)];
    knit->Event_Activate();
    knit->setZoom(kCell);
    ASSERT_TRUE(knit->bIsKnit);
    for (DesignWindow* win : {cross, knit}) {
        win->palTotalcols = std::max(win->palTotalcols, 1);
        win->palRGB[1] = QColor(0x30, 0x60, 0x90);
        win->palSymbol[1] = 5;
        for (int x = 0; x < 10; ++x)
            win->SetCul1(x, 1, 1);
        win->_mnuViewStyle_Action(1); // black symbols
    }
    SymbolSheet& crossSheet = cross->symbolSheet();
    SymbolSheet& knitSheet = knit->symbolSheet();
    ASSERT_NE(&crossSheet, &knitSheet);
    const qint64 crossKey = crossSheet.BlackSymbols.cacheKey();
    const qint64 knitKey = knitSheet.BlackSymbols.cacheKey();
    for (int i = 0; i < 3; ++i)
        for (DesignWindow* win : {cross, knit}) {
            win->Event_Activate();
            win->settingsChanged();
        }
    EXPECT_EQ(crossSheet.BlackSymbols.cacheKey(), crossKey) << "the cross-stitch sheet was reloaded";
    EXPECT_EQ(knitSheet.BlackSymbols.cacheKey(), knitKey) << "the knitting sheet was reloaded";

    const QRect cell(3 * kCell, kCell, kCell, kCell);
    // The dots leave a cell's edges white; the wide blocks ink them.
    EXPECT_EQ(at(cross, cell.left() + 3, cell.top() + 3), 0xffffffu);
    EXPECT_EQ(at(cross, cell.center().x(), cell.center().y()), 0x000000u);
    EXPECT_EQ(at(knit, cell.left() + 3, cell.top() + 3), 0x000000u);
    EXPECT_EQ(app->renderSettings().symbolPictures(false)[5], crossSheet.colsymsorig[5]);
    EXPECT_EQ(app->renderSettings().symbolPictures(true)[5], knitSheet.colsymsorig[5]);
}

TEST_F(SettingsOnScreen, FirstShowLaysTheWindowOutWithoutAnActivation) {
    startWith("DefZoom = 20\r\n");
    // Shown but never activated, as under an X server without a window manager.
    const int shown = app->CreateNewDoc(40, 40, 14.0, true, false, false, false, false);
    // Hidden at first: laid out when it is shown.
    const int hidden = app->CreateNewDoc(40, 40, 14.0, false, false, false, false, false);
    ASSERT_TRUE(shown >= 0 && hidden >= 0);
    app->charts[hidden]->show();
    for (DesignWindow* win : {app->charts[shown], app->charts[hidden]}) {
        ASSERT_NE(win->LowerToolbar()->GetButton(QStringLiteral("zoom")), nullptr);
        EXPECT_EQ(win->listPal()->width(), app->defpalwidth);
        EXPECT_EQ(win->hRuler()->x(), win->maingrid()->x()) << "ruler over the cells";
        EXPECT_EQ(win->vRuler()->y(), win->maingrid()->y());
        // The zoom read-out tells the cell size drawn.
        EXPECT_EQ(win->SquareSize, 20);
        EXPECT_EQ(win->st_progress()->caption(), QStringLiteral("95%"));
        EXPECT_EQ(win->LowerToolbar()->GetButton(QStringLiteral("zoom"))->caption(), QStringLiteral("95%"));
    }
}

TEST_F(SettingsOnScreen, TwoWindowsKeepTheirOwnPaletteDepthAndRedrawClock) {
    app->Event_Open();
    DesignWindow* first = openChart();
    DesignWindow* second = openChart();
    ASSERT_TRUE(first && second);
    for (DesignWindow* win : {first, second}) {
        win->palTotalcols = 3;
        win->RefillPalette();
    }

    // The first window is inside its palette change (as a re-entered change is): the second
    // still follows its list.
    first->listPalDepth = 2;
    second->listPal()->setCurrentRow(2);
    EXPECT_EQ(second->currcolor, 2);
    first->listPal()->setCurrentRow(3);
    EXPECT_NE(first->currcolor, 3) << "refused while its own change runs";
    first->listPalDepth = 0;

    // A redraw after drawing in the first window does not hold back the second one's.
    for (DesignWindow* win : {first, second}) {
        win->redrawClock.tickies = -1000;
        win->stitchadded = true;
    }
    first->redrawtimer_Action();
    EXPECT_FALSE(first->stitchadded);
    EXPECT_EQ(second->redrawClock.tickies, -1000);
    EXPECT_EQ(second->redrawClock.gridder, 0);
    second->redrawtimer_Action();
    EXPECT_FALSE(second->stitchadded);
}

} // namespace
