#include "AppFixture.h"
#include "app/CommandRegistry.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "windows/frmFaveSymbols.h"

#include <QLabel>
#include <QTest>

namespace {

TEST(FaveSymbolPicks, SheetCellsAndSwaps) {
    struct Cell {
        double x, y;
        int symbol;
    };
    for (const Cell& c : {Cell{0, 0, 1}, Cell{22.4, 19.9, 1}, Cell{22.5, 0, 2}, Cell{0, 20, 17},
                          Cell{337.4, 319, 255}, Cell{359, 319, 255}, Cell{340, 300, 255}})
        EXPECT_EQ(frmFaveSymbols::symbolAt(c.x, c.y), c.symbol) << c.x << "," << c.y;

    std::array<int, 31> faves{};
    for (int i = 0; i < 30; ++i)
        faves[size_t(i)] = 100 + i;
    faves[20] = 105; // a second slot holding 105
    // The lowest other slot holding the symbol gets the selected slot's old one.
    frmFaveSymbols::pick(faves, 2, 105);
    EXPECT_EQ(faves[2], 105);
    EXPECT_EQ(faves[5], 102);
    EXPECT_EQ(faves[20], 105);
    // Picking what the slot holds changes nothing.
    const auto before = faves;
    frmFaveSymbols::pick(faves, 2, 105);
    EXPECT_EQ(faves, before);
    frmFaveSymbols::pick(faves, 0, 250);
    EXPECT_EQ(faves[0], 250);
    EXPECT_EQ(faves[30], 0);
}

class FaveSymbols : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->Event_Open();
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
};

TEST_F(FaveSymbols, WindowPicksAndOK) {
    frmFaveSymbols w(*app);
    EXPECT_EQ(w.m_selectedCanvas, 0);
    EXPECT_EQ(w.FaveSym(27)->geometry(), QRect(160, 290, 40, 40));
    EXPECT_EQ(w.FaveSym(29)->geometry(), QRect(264, 290, 40, 40));
    EXPECT_EQ(w.Label1()->text(),
              "Select a slot on the left, then click the symbol you want from the choices on the right");
    // OK with the defaults.
    w.OKbtn_action();
    EXPECT_EQ(app->preferredSymbols,
              "182|183|184|185|186|187|188|189|190|191|192|193|194|195|196|197|198|199|200|201|"
              "202|203|204|205|206|216|217|218|219|220|");

    frmFaveSymbols again(*app);
    again.show();
    QTest::mouseClick(again.FaveSym(3), Qt::LeftButton);
    EXPECT_EQ(again.m_selectedCanvas, 3);
    EXPECT_EQ(app->FaveSymbols[3], 185);
    // The slot shows the red frame only when selected.
    const QImage selected = again.FaveSym(3)->grab().toImage();
    EXPECT_EQ(selected.pixelColor(1, 20), QColor(255, 0, 0));
    EXPECT_NE(again.FaveSym(4)->grab().toImage().pixelColor(1, 20), QColor(255, 0, 0));
    QTest::mouseClick(again.Canvas1(), Qt::LeftButton, {}, QPoint(359, 319));
    EXPECT_EQ(again.draggedimage, 255);
    EXPECT_EQ(app->FaveSymbols[3], 255);
    // Picking slot 0's symbol swaps the two.
    again.Canvas1_MouseDown(int(22.5 * ((182 - 1) % 16) + 3), 20 * ((182 - 1) / 16) + 3);
    EXPECT_EQ(app->FaveSymbols[3], 182);
    EXPECT_EQ(app->FaveSymbols[0], 255);
    // Escape keeps the picks and rebuilds no text.
    const QString text = app->preferredSymbols;
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(app->preferredSymbols, text);
}

TEST_F(FaveSymbols, TheCommandOpensTheWindowAndNewThreadsTakeTheFirstFavourite) {
    dialogs.act([&](QDialog& d) {
        auto& w = static_cast<frmFaveSymbols&>(d);
        // OK reads at the system's size, as the hint line above it.
        const auto* ok = w.findChild<iconButton*>(QStringLiteral("OKbtn"));
        EXPECT_TRUE(ok && ok->textSize() == 0.0f);
        w.Canvas1_MouseDown(int(22.5 * ((77 - 1) % 16) + 3), 20 * ((77 - 1) / 16) + 3);
        w.OKbtn_action();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(app->commandRegistry().run("PreferencesFavouriteSymbols", -1, nullptr, app.get()));
    EXPECT_EQ(app->FaveSymbols[0], 77);
    EXPECT_TRUE(app->preferredSymbols.startsWith("77|183|"));
    // A thread added to a chart that does not use it yet gets the new first favourite.
    const int slot = app->CreateNewDoc(20, 20, 14.0, false, false, false, false, false);
    ASSERT_GE(slot, 0);
    DesignWindow* win = app->charts[size_t(slot)];
    for (int i = 1; i <= win->palTotalcols; ++i)
        ASSERT_NE(win->palSymbol[size_t(i)], 77);
    EXPECT_EQ(win->GetSymbolForThread("DMC 3865"), 77);
}

} // namespace
