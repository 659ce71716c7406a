// The about box: its version line, its OK button by mode, and Escape.
#include "AppFixture.h"
#include "app/CommandRegistry.h"
#include "base/Routines.h"
#include "controls/iconButton.h"
#include "windows/frmSplash.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

namespace {

TEST(AboutBox, VersionJoinsMinorAndPatch) {
    // Minor and patch follow the one dot as plain digits: 3, 1 and 12 give "3." then "1" then
    // "12".
    EXPECT_EQ(frmSplash::versionText(3, 1, 12), QStringLiteral("3.112"));
    EXPECT_EQ(frmSplash::versionText(20, 0, 0), QStringLiteral("20.00"));
    EXPECT_EQ(frmSplash::versionText(20, 0, 4), QStringLiteral("20.04"));
}

TEST(AboutBox, OkOnlyWhenOpenedFromTheMenuAndEscapeCloses) {
    // The box takes this version when it is built, so it is set first, and blanked again at the
    // end for the tests that follow.
    QCoreApplication::setApplicationVersion(QStringLiteral("20.0.4"));
    {
        frmSplash box;
        EXPECT_EQ(box.size(), QSize(439, 454));
        // The release's stamp, as on the launch window, not the day of the build.
        EXPECT_EQ(box.Path()->text(), QStringLiteral("20.04 20200427"));
        EXPECT_EQ(box.StaticText1()->text(), Routines::gProgName() + u' ');
        // The title's text stays above the credit line.
        const QRect title = box.StaticText1()->geometry();
        // Both checks are needed: this one measures the text, whose font may be taller than its
        // label, and the next one the labels themselves.
        EXPECT_LE(title.top() + QFontMetrics(box.StaticText1()->font()).height(), box.StaticText2()->geometry().top());
        EXPECT_FALSE(title.intersects(box.StaticText2()->geometry()));
        box.show();
        EXPECT_FALSE(box.btnOK()->isVisible());
        // An ordinary key must leave the box open; with no OK button shown, Escape is the key that
        // closes it.
        QTest::keyClick(&box, Qt::Key_A);
        EXPECT_TRUE(box.isVisible());
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_FALSE(box.isVisible());
    }
    frmSplash box;
    box.mode = 1;
    box.show();
    EXPECT_TRUE(box.btnOK()->isVisible());
    emit box.btnOK()->action();
    EXPECT_EQ(box.result(), QDialog::Accepted);
    QCoreApplication::setApplicationVersion(QString());
}

TEST(AboutBox, DebugShowsWhereTheProgramIs) {
    // The flag is read while the box is built, so it can be put back before the text is checked.
    Routines::bDebug = true;
    frmSplash box;
    Routines::bDebug = false;
    EXPECT_EQ(box.Path()->text(), QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
}

using AboutCommand = AppFixture;

TEST_F(AboutCommand, HelpAboutOpensTheBoxWithOk) {
    app->Event_Open();
    app->showNoChartWindow();
    bool okShown = false;
    // The callback is queued before the command runs. okShown stays false until then, so a box
    // that does not open fails the test too.
    dialogs.act([&okShown](QDialog& d) {
        auto& box = static_cast<frmSplash&>(d);
        okShown = box.objectName() == u"frmSplash" && box.mode == 1;
        // OK reads in the system's font at its own size.
        EXPECT_EQ(box.btnOK()->textSize(), 0.0f);
        return int(QDialog::Accepted);
    });
    app->commandRegistry().run(QStringLiteral("HelpAboutKestrova"), -1, nullptr, app.get());
    EXPECT_TRUE(okShown);
}

} // namespace
