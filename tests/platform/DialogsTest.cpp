/*
 * Checks the dialog seam against a scripted double, and that the platform folders lie under the
 * home folder. Answers queued on the double are handed out first in, first out by the calls made
 * through platform::dialogs(), which are also recorded in shown. Without a usable answer a call
 * behaves as cancelled.
 */
#include "ScriptedDialogs.h"
#include "platform/Dialogs.h"
#include "platform/SystemPaths.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(DialogSeam, ScriptedAnswersAreTakenInOrder) {
    auto& d = scriptedDialogs();
    d.answer(2);
    d.answer(QStringLiteral("/tmp/out.chart"));
    d.answer(QVariant()); // cancel
    d.answer(QStringLiteral("typed"));
    auto& seam = platform::dialogs();
    // Answer 2 is neither of the indexes passed, 0 and the cancel button's 1, so it can only come
    // from the script.
    EXPECT_EQ(seam.ask(QStringLiteral("Save?"), {QStringLiteral("Save"), QStringLiteral("Cancel"), QStringLiteral("Don't")},
                       0, 1, platform::MessageIcon::Question, {}),
              2);
    EXPECT_EQ(seam.saveFile(QStringLiteral("Save As..."), {}, {}), QStringLiteral("/tmp/out.chart"));
    EXPECT_EQ(seam.openFile(QStringLiteral("Open"), {}, {}), QString());
    bool ok = false;
    EXPECT_EQ(seam.askText({}, QStringLiteral("Name"), {}, &ok), QStringLiteral("typed"));
    EXPECT_TRUE(ok);
    // Holds only if nothing was recorded before this test.
    ASSERT_EQ(d.shown.size(), 4);
    EXPECT_EQ(d.shown[0].kind, QStringLiteral("ask"));
    EXPECT_EQ(d.shown[1].kind, QStringLiteral("save"));
}

TEST(DialogSeam, UnscriptedQuestionGetsItsCancelButton) {
    auto& seam = platform::dialogs();
    EXPECT_EQ(seam.ask(QStringLiteral("?"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 0, 2,
                       platform::MessageIcon::None, {}),
              2);
    scriptedDialogs().answer(7); // out of range: treated as cancel
    EXPECT_EQ(seam.ask(QStringLiteral("?"), {QStringLiteral("A")}, 0, 0, platform::MessageIcon::None, {}), 0);
    // Starts true, so the false below must be set by the call; the 7 was used up by the question
    // above.
    bool ok = true;
    EXPECT_EQ(seam.askText({}, {}, QStringLiteral("x"), &ok), QString());
    EXPECT_FALSE(ok);
}

TEST(SystemPaths, FoldersLieInTheTestHome) {
    const QString home = QDir::homePath();
    EXPECT_TRUE(platform::documentsFolder().startsWith(home));
    EXPECT_TRUE(platform::appDataFolder().startsWith(home));
    EXPECT_TRUE(QDir(platform::appDataFolder()).exists());
}

} // namespace
