// A picture of the palette panel with 40 colours, its strip and its context menu, for looking at
// by hand:
//   test_design --gtest_also_run_disabled_tests --gtest_filter='*PalettePicture*'
// Written to the folder in KESTROVA_SCREENS (nothing is written without it).
#include "AppFixture.h"
#include "design/DesignWindow.h"
#include "design/PaletteCommands.h"
#include "design/PaletteListMenu.h"
#include "design/ShellCanvases.h"
#include "formats/PaletteFile.h"

#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPainter>

namespace {

using PalettePicture = AppFixture;

TEST_F(PalettePicture, DISABLED_PaletteWithFortyColours) {
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENS");
    if (folder.isEmpty()) GTEST_SKIP() << "KESTROVA_SCREENS not set";
    app->Event_Open();
    const int slot = app->CreateNewDoc(60, 40, 14.0, true, false, false, false, false);
    DesignWindow* win = app->charts[slot];
    // The default palette and sixteen more threads from the DMC list.
    ConvertDesignInto(*win, QStringLiteral("DMC.threads"), false);
    const QStringList more{"3761",  "3845", "943",  "3812", "909",  "3346", "165", "3820",
                           "3853", "921",  "3713", "3716", "3608", "3837", "155", "3746"};
    const ThreadsFile::Contents dmc = ThreadsFile::read(QDir(app->Folder_Threads).filePath("DMC.threads"));
    for (const QString& n : more)
        for (const ThreadEntry& t : dmc.threads)
            if (t.number == n) {
                const int i = ++win->palTotalcols;
                win->palNumber[size_t(i)] = t.number;
                win->palName[size_t(i)] = t.name;
                win->palRGB[size_t(i)] = t.colour;
                win->palrgbalt[size_t(i)] = t.colour;
                win->palSymbol[size_t(i)] = win->GetSymbolForThread(t.number);
                win->palStrands[size_t(i)] = 2;
            }
    ASSERT_EQ(win->palTotalcols, 40);
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 40; ++y)
            win->SetCul1(x, y, (x / 6 + (y / 5) * 10) % 40 + 1);
    win->resize(1024, 700 + (win->height() - win->area()->height()));
    win->Event_Activate();
    win->currcolor = 5;
    win->PalSize_v(10); // small rows, so most of the forty show
    win->create_col_sym(false, 0);
    win->RefillPalette();
    win->setZoom(12);
    win->Redraw(true, true);
    QImage shot = win->grab().toImage();
    // The context menu of row 5, drawn where it would open beside the list.
    std::unique_ptr<QMenu> menu(buildPaletteContextMenu(*win, win));
    menu->adjustSize();
    const QRect row = win->listPal()->visualRect(win->listPal()->model()->index(5, 0));
    const QPoint at = win->listPal()->viewport()->mapTo(win, row.center());
    QPainter g(&shot);
    g.drawPixmap(at + QPoint(20, 0), menu->grab());
    g.end();
    EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("palette-panel.png"))));
    EXPECT_TRUE(win->palbutton()
                    ->grab()
                    .scaled(win->palbutton()->size() * 4)
                    .save(QDir(folder).filePath(QStringLiteral("palette-strip.png"))));
    win->bchangedsincesave(false);
    win->close();
}

} // namespace
