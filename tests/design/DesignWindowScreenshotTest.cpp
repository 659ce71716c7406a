// Pictures of a chart window in several view styles, for looking at by hand:
//   test_design --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*'
// They are written to the folder in KESTROVA_SCREENS (nothing is written without it).
#include "AppFixture.h"
#include "design/DesignWindow.h"

#include <QDir>
#include <QListWidget>

#include <cmath>

namespace {

using DesignWindowPictures = AppFixture;

TEST_F(DesignWindowPictures, DISABLED_Screenshot) {
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENS");
    if (folder.isEmpty()) GTEST_SKIP() << "KESTROVA_SCREENS not set";
    app->Event_Open();
    const int slot = app->CreateNewDoc(80, 60, 14.0, true, false, false, false, false);
    DesignWindow* win = app->charts[slot];
    const QColor colours[] = {QColor(0xB0, 0x1C, 0x2E), QColor(0xF2, 0x8C, 0x28), QColor(0xF6, 0xD3, 0x4B),
                              QColor(0x3C, 0x8D, 0x3F), QColor(0x1F, 0x5F, 0xA8), QColor(0x6B, 0x3F, 0x98),
                              QColor(0x30, 0x30, 0x30), QColor(0xF5, 0xF0, 0xE6)};
    const char* names[] = {"Christmas Red", "Tangerine", "Lemon",    "Kelly Green",
                           "Royal Blue",    "Violet",    "Charcoal", "Ecru"};
    win->palTotalcols = 8;
    // Palette entries count from 1 while the two arrays count from 0, hence the i - 1. Entry 0
    // stays as the new chart has it. The symbols run 3, 6 and so on up to 24, so no two entries
    // share one.
    for (int i = 1; i <= 8; ++i) {
        win->palRGB[i] = colours[i - 1];
        win->palrgbalt[i] = colours[i - 1];
        win->palNumber[i] = QString::number(300 + 17 * i);
        win->palName[i] = QString::fromLatin1(names[i - 1]);
        win->palSymbol[i] = i * 3;
        win->palStrands[i] = 2;
    }
    // Concentric rings and a border.
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 60; ++y) {
            const double d = std::hypot(x - 40.0, y - 30.0);
            // Rings are 4 cells wide: at distance 10 from the centre, 10 / 4 gives 2 and so colour
            // 3. Up to distance 26 the result runs from 1 to 7 without wrapping.
            int c = int(d / 4) % 7 + 1;
            if (x < 2 || y < 2 || x > 77 || y > 57) c = 7;
            // The bounds are tested again because every border cell also lies farther out than 26;
            // without them colour 8 would overwrite the border.
            if (d > 26 && x >= 2 && y >= 2 && x <= 77 && y <= 57) c = 8;
            win->SetCul1(x, y, c);
        }
    // The height the window has beyond its area is added to 700, so that the area itself ends up
    // 700 high.
    win->resize(1024, 700 + (win->height() - win->area()->height()));
    win->Event_Activate();
    win->currcolor = 2;
    win->RefillPalette();
    const struct {
        int style;
        int zoom;
        const char* file;
    } shots[] = {{0, 12, "window-blocks.png"},
                 {1, 16, "window-symbols.png"},
                 {3, 20, "window-symbols-on-colour.png"},
                 {4, 16, "window-stitches.png"}};
    for (const auto& shot : shots) {
        win->_mnuViewStyle_Action(shot.style);
        win->setZoom(shot.zoom);
        win->Redraw(true, true);
        EXPECT_TRUE(win->grab().save(QDir(folder).filePath(QString::fromLatin1(shot.file))));
    }
    // With the changed mark cleared, close() does not stop to ask about saving.
    win->bchangedsincesave(false);
    win->close();
}

} // namespace
