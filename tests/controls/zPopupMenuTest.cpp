/*
 * Exercises the popup control by assigning its index, by choosing rows in the real menu and by
 * reading painted pixels. List, index and caption are separate state: changing List leaves the
 * other two alone until an index is assigned or a row is chosen, so the tests fill List first.
 * Signal spies count Change along the way. A second fixture covers alphabet mode, where the rows
 * come from folders on disk instead of List.
 */
#include "controls/zPopupMenu.h"
#include "AppFixture.h"
#include "ControlsTestSupport.h"

#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

class zPopupMenuTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        popup.resize(200, 28);
        popup.show();
    }

    // Opens the menu with a click on the arrows and, once it shows, picks the row (or dismisses).
    void chooseFromMenu(int row) {
        // Queued before the click, because an open menu holds the click in its own event loop
        // until it closes; the timer fires inside that loop. A failed ASSERT leaves only this
        // lambda, not the test.
        QTimer::singleShot(0, [row] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            if (row < 0) {
                menu->close();
                return;
            }
            menu->setActiveAction(menu->actions().at(row));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(popup.UpDownArrows1(), Qt::LeftButton, {}, QPoint(9, 20));
    }

    zPopupMenu popup;
};

TEST_F(zPopupMenuTest, AssigningListIndexClampsAndAlwaysRaisesChange) {
    QSignalSpy change(&popup, &zPopupMenu::Change);
    // With no rows the last index is -1, so 0 is clamped to that.
    popup.setListIndex(0);
    EXPECT_EQ(popup.ListIndex(), -1);
    EXPECT_EQ(popup.Caption(), QString());
    EXPECT_EQ(change.count(), 1);

    popup.List = {QStringLiteral("0.1"), QStringLiteral("0.2"), QStringLiteral("0.5")};
    // An index past the end falls to the last row, 5 becoming 2, but with an empty caption.
    // Negative ones are stored unchanged. The repeated 1 at the end shows that assigning the same
    // index still raises Change.
    const struct {
        int assigned, index;
        const char* caption;
    } cases[] = {{5, 2, ""},    {1, 1, "0.2"}, {-1, -1, ""}, {-7, -7, ""},
                 {2, 2, "0.5"}, {1, 1, "0.2"}, {1, 1, "0.2"}};
    for (const auto& c : cases) {
        popup.setListIndex(c.assigned);
        EXPECT_EQ(popup.ListIndex(), c.index) << c.assigned;
        EXPECT_EQ(popup.Caption(), QString::fromLatin1(c.caption)) << c.assigned;
    }
    EXPECT_EQ(change.count(), 1 + static_cast<int>(std::size(cases)));

    popup.List = {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("3")};
    popup.setListIndex(2);
    // Index and caption survive the clearing, so index 2 now points past the two new rows.
    popup.DeleteAllRows();
    popup.List << QStringLiteral("0.1") << QStringLiteral("0.2");
    EXPECT_EQ(popup.ListCount(), 2);
    EXPECT_EQ(popup.List.at(0), QStringLiteral("0.1"));
    EXPECT_EQ(popup.ListIndex(), 2); // kept until the owner assigns again
    EXPECT_EQ(popup.Caption(), QStringLiteral("3"));
}

TEST_F(zPopupMenuTest, MenuChoiceTakesTheLastEqualRowAndDismissingChangesNothing) {
    // Rows 0 and 2 differ only in case. The index is found by comparing text without regard to
    // case, and the last match wins: choosing row 0 gives index 2, while the caption keeps the
    // spelling chosen.
    popup.List = {QStringLiteral("Oval"), QStringLiteral("Rect"), QStringLiteral("oval")};
    popup.setListIndex(1);
    QSignalSpy change(&popup, &zPopupMenu::Change);
    chooseFromMenu(0);
    EXPECT_EQ(popup.Caption(), QStringLiteral("Oval"));
    EXPECT_EQ(popup.ListIndex(), 2);
    EXPECT_EQ(change.count(), 1);

    chooseFromMenu(-1);
    EXPECT_EQ(popup.Caption(), QStringLiteral("Oval"));
    EXPECT_EQ(popup.ListIndex(), 2);
    EXPECT_EQ(change.count(), 1);

    // Qt menus read a single ampersand as a shortcut mark, so the text must come back from the
    // menu unaltered.
    popup.List = {QStringLiteral("Fish & Chips")};
    chooseFromMenu(0);
    EXPECT_EQ(popup.Caption(), QStringLiteral("Fish & Chips"));
    EXPECT_EQ(popup.ListIndex(), 0);
}

TEST_F(zPopupMenuTest, ArrowsSitByTheControlsHeightAndTextAndFrameArePainted) {
    // The tops fit height / 2 - 11 in whole numbers: 36 gives 18 - 11 = 7 and the odd 27 gives 13
    // - 11 = 2.
    for (const auto& [height, top] : {std::pair{28, 3}, {27, 2}, {36, 7}}) {
        zPopupMenu p;
        p.resize(150, height);
        p.show();
        EXPECT_EQ(p.UpDownArrows1()->geometry(), QRect(0, top, 18, 26)) << height;
    }
    // Full block characters give large solid areas, so many pixels have the exact text colour
    // despite smoothed edges.
    popup.List = {QStringLiteral("\u2588\u2588\u2588")};
    popup.setListIndex(0);
    for (bool dark : {false, true}) {
        Theme::setMyDarkMode(dark);
        const QImage img = picture(popup);
        EXPECT_GT(countColour(img, dark ? 0xF0F0F0 : 0x000000, QRect(20, 2, 100, 24)), 30);
        for (QPoint edge : {QPoint(100, 0), QPoint(199, 14), QPoint(100, 27)})
            EXPECT_EQ(rgbAt(img, edge.x(), edge.y()), 0xC0C0C0u);
    }
}

class zPopupMenuAlphabetTest : public AppFixture {
protected:
    QString alphabets() const { return QDir(app->folder_support).filePath(QStringLiteral("bsalphabets")); }
};

TEST_F(zPopupMenuAlphabetTest, AlphabetModeListsFoldersWithTheirSamples) {
    zPopupMenu popup;
    popup.BS_ALPHAVERSION = true;
    popup.List = {QStringLiteral("ignored in alphabet mode")};
    // alphabets() reads folder_support at each call, so this has to be set before it is used.
    app->folder_support = QDir(documents()).filePath(QStringLiteral("kestrova"));
    popup.alphabetsFolder = alphabets();
    EXPECT_TRUE(popup.menuItems().isEmpty()); // no folder yet

    QDir().mkpath(alphabets() + QStringLiteral("/Block"));
    QDir().mkpath(alphabets() + QStringLiteral("/Script"));
    QFile stray(alphabets() + QStringLiteral("/readme.txt"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    QImage sample(240, 20, QImage::Format_RGB32);
    sample.fill(QColor(0x20, 0x80, 0x20));
    ASSERT_TRUE(sample.save(alphabets() + QStringLiteral("/Script/sample.png")));

    const QList<zPopupMenu::MenuItem> items = popup.menuItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].text, QStringLiteral("Block"));
    EXPECT_EQ(items[1].text, QStringLiteral("Script"));
    for (const auto& item : items)
        EXPECT_EQ(item.icon.size(), QSize(120, 20));
    // No sample: "<no preview>" in the default colour; a sample: squeezed to the icon.
    EXPECT_GT(countColour(items[0].icon.convertToFormat(QImage::Format_RGB32), 0x000000), 20);
    // The sample has one flat colour, so halving its width from 240 blends nothing and all 2400
    // pixels must match.
    EXPECT_EQ(countColour(items[1].icon.convertToFormat(QImage::Format_RGB32), 0x208020), 120 * 20);
}

} // namespace
