// The crochet instructions of a first start, with preferences as a new user has them.
#include "crafts/ui/TunisianCommands.h"

#include "AppFixture.h"
#include "ChartWindows.h"
#include "design/DesignWindow.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using CrochetFreshPreferences = AppFixture;

// "Alternate R-L" rows carry their direction marks although no preference names them yet.
TEST_F(CrochetFreshPreferences, AlternateRowsCarryTheirDirectionMarks) {
    app->Event_Open();
    EXPECT_EQ(app->CrochetHeadingRight, QStringLiteral("(>>)"));
    EXPECT_EQ(app->CrochetHeadingLeft, QStringLiteral("(<<)"));
    DesignWindow* win = openTestChart(*app, 20, 10, 3);
    ASSERT_NE(win, nullptr);
    for (int y = 2; y < 5; ++y)
        for (int x = 3; x < 9; ++x)
            win->SetFull(x, y, x < 6 ? 1 : 2);
    win->SetCul1(4, 3, 0); // an empty cell inside the design
    app->nTunMethod = 2;
    app->nTunSeq = 3;
    app->nTunIdent = 0;
    app->nTunTopDown = 1;
    const QString target = QDir(documents()).filePath(QStringLiteral("rows.txt"));
    dialogs.clear();
    dialogs.answer(QVariantMap{{QStringLiteral("button"), QStringLiteral("cmdOK")}});
    dialogs.answer(target);
    Tunisian(*win, false);
    const QString text = QString::fromUtf8(readAll(target));
    EXPECT_TRUE(text.contains(QStringLiteral("Row 1 (>>) :"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Row 2 (<<) :"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Row 3 (>>) :"))) << text.toStdString();
    // The empty cell is named, not left as "{}".
    EXPECT_FALSE(text.contains(QStringLiteral("{}"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("{Background}"))) << text.toStdString();
    closeAllCharts();
}

} // namespace
