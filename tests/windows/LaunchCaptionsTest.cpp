// What the launch window says about itself: its title, its version line, and its help page in
// front of it on a first start.
#include "AppFixture.h"
#include "app/StartWindow.h"
#include "base/Routines.h"
#include "windows/Browser.h"
#include "windows/frmLaunch.h"
#include "windows/frmSplash.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

using LaunchCaptions = AppFixture;

TEST_F(LaunchCaptions, TitleVersionLineAndHelpInFront) {
    app->Event_Open();
    app->bShowContext = true; // as on a first start
    bool helpOverLauncher = false;
    dialogs.act([&](QDialog& d) {
        auto& w = static_cast<frmLaunch&>(d);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("."));
        const QString version = w.lblversion->text();
        EXPECT_EQ(version, QStringLiteral("v") + QString::number(Routines::buildNumber()) + QStringLiteral("  ") +
                               frmSplash::versionStamp());
        // Every character is one the label's font can draw: no missing-glyph box.
        const QRawFont raw = QRawFont::fromFont(w.lblversion->font());
        for (const QChar c : version)
            EXPECT_TRUE(c == u' ' || raw.supportsCharacter(c)) << int(c.unicode());
        // The page is shown when the window is; the act runs the window unshown, so show it here.
        w.show();
        // Not while the window itself is being shown (it would come up over the page), but once
        // it is on screen.
        EXPECT_FALSE(app->frmHelpPages && app->frmHelpPages->isVisible());
        QCoreApplication::processEvents();
        helpOverLauncher = app->frmHelpPages && app->frmHelpPages->parentWidget() == &w &&
                           app->frmHelpPages->isVisible();
        w.close();
        return int(QDialog::Rejected);
    });
    StartWindow::showLauncher(*app);
    EXPECT_TRUE(helpOverLauncher);
    closeAllCharts();
}

} // namespace
