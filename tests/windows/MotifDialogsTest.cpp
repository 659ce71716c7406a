// The new-border and new-alphabet dialogs and the charts they start.
#include "AppFixture.h"
#include "app/Kestrova.h"
#include "app/MotifAppCommands.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "formats/AlphabetFiles.h"
#include "windows/AlphaChoice.h"
#include "windows/frmBorder.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The dialogs are tested in two ways: on their own, with fields set and handlers called directly,
// and through the menu commands, with a queued function that fills in the dialog when it opens.
class MotifDialogsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        // The alphabet dialog refuses to go on without its folder, so it is made for all tests
        // here.
        QDir().mkpath(app->folder_alphabets);
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
};

// The chart is one cell wider than its three bands together but exactly as high as them: 10 + 50 +
// 10 + 1 = 71 wide and 10 + 80 + 10 = 100 high. The first case leaves the fields alone and gets 20
// for each band.
TEST_F(MotifDialogsTest, BorderSizesGiveTheChartAndItsBands) {
    const struct {
        QStringList fields;
        QList<int> call; // width, height, left, middle, right, top, middle, bottom
    } cases[] = {
        {{}, {61, 60, 20, 20, 20, 20, 20, 20}},
        {{"5", "5", "5", "5", "5", "5"}, {16, 15, 5, 5, 5, 5, 5, 5}},
        {{"99", "99", "99", "99", "99", "99"}, {298, 297, 99, 99, 99, 99, 99, 99}},
        {{"10", "50", "10", "10", "80", "10"}, {71, 100, 10, 50, 10, 10, 80, 10}},
    };
    for (const auto& c : cases) {
        frmBorder dialog;
        QList<int> call;
        dialog.createNewBorder = [&call](int w, int h, int l, int m, int r, int t, int n, int b) {
            call = {w, h, l, m, r, t, n, b};
            return 0;
        };
        for (int i = 0; i < c.fields.size(); ++i)
            dialog.esize[size_t(i)]->setText(c.fields[i]);
        dialog.btnOK_Action();
        EXPECT_EQ(call, c.call) << c.fields.join(u' ').toStdString();
    }
}

TEST_F(MotifDialogsTest, LeavingAFieldKeepsItWithin5And99ButOKReadsItAsItStands) {
    frmBorder dialog;
    const struct {
        const char* typed;
        const char* left;
    } cases[] = {{"", "5"}, {"0", "5"}, {"4", "5"}, {"5", "5"}, {"99", "99"}, {"x", "5"}};
    for (const auto& c : cases) {
        dialog.esize[0]->setText(QString::fromLatin1(c.typed));
        // The handler is called directly with the field's index, as no real focus moves here.
        // Empty, non-numeric and too small entries all become 5.
        dialog.esize_LostFocus(0);
        EXPECT_EQ(dialog.esize[0]->text(), QString::fromLatin1(c.left)) << c.typed;
    }
    QList<int> call;
    dialog.createNewBorder = [&call](int w, int h, int l, int m, int r, int t, int n, int b) {
        call = {w, h, l, m, r, t, n, b};
        return 0;
    };
    dialog.esize[5]->setText(QStringLiteral("3")); // still holding the focus at OK
    // No focus handler runs for these two fields, so OK takes 3 as it is and the empty field as 0.
    // Width is 5 + 20 + 20 + 1 = 46, height 20 + 0 + 3 = 23.
    dialog.esize[4]->setText(QString());
    dialog.btnOK_Action();
    EXPECT_EQ(call, (QList<int>{46, 23, 5, 20, 20, 20, 0, 3})); // the left field was clamped to 5 above
}

TEST_F(MotifDialogsTest, ANewBorderChartCarriesItsBandsAndBadSizesAreRefused) {
    const int slot = app->CreateNewBorder(71, 100, 10, 50, 10, 10, 80, 10);
    ASSERT_GE(slot, 0);
    const DesignWindow& win = *app->charts[size_t(slot)];
    EXPECT_EQ(win.ChartWidth, 71);
    EXPECT_EQ(win.ChartHeight, 100);
    EXPECT_EQ((QList<int>{win.borderLeft, win.borderright, win.bordertop, win.borderbottom}), (QList<int>{10, 10, 10, 10}));
    EXPECT_TRUE(win.bIsborder);
    EXPECT_EQ(win.hpival, 14.0);
    const int open = app->openChartCount();
    // A refused size gives -1 and leaves the number of open charts as it was. The first call is
    // too wide, the second has a negative left band.
    EXPECT_EQ(app->CreateNewBorder(1200, 100, 10, 1, 10, 10, 80, 10), -1);
    EXPECT_EQ(app->CreateNewBorder(71, 100, -1, 50, 10, 10, 80, 10), -1);
    EXPECT_EQ(app->openChartCount(), open);

    // Through the menu: the dialog's OK makes the chart; a refused size says why and makes none.
    dialogs.act([](QDialog& d) {
        auto& border = static_cast<frmBorder&>(d);
        border.btnOK_Action();
        return 1;
    });
    _mFileNewBorder_Action(*app);
    EXPECT_EQ(app->openChartCount(), open + 1);
}

// A lone special character is dropped and a doubled one becomes a single one, so "a::b" gives
// "a:b". Dots go even when doubled, and so does a slash, which keeps "../x" from naming another
// folder.
TEST_F(MotifDialogsTest, AlphabetNamesAndSizes) {
    EXPECT_EQ(AlphaChoice::cleanName(QStringLiteral("My:Font.1")), QStringLiteral("MyFont1"));
    EXPECT_EQ(AlphaChoice::cleanName(QStringLiteral("a::b")), QStringLiteral("a:b"));
    EXPECT_EQ(AlphaChoice::cleanName(QStringLiteral("@@$$!!x")), QStringLiteral("@$!x"));
    EXPECT_EQ(AlphaChoice::cleanName(QStringLiteral("..a..")), QStringLiteral("a"));
    EXPECT_EQ(AlphaChoice::cleanName(QStringLiteral("../x")), QStringLiteral("x"));
    EXPECT_EQ(AlphaChoice::cleanName(QStringLiteral("a/b")), QStringLiteral("ab"));
    EXPECT_TRUE(AlphaChoice::cleanName(QStringLiteral(":")).isEmpty());
    AlphaChoice dialog(app->folder_alphabets);
    QStringList offered;
    for (int i = 0; i < dialog.cmbSize->count(); ++i) offered << dialog.cmbSize->itemText(i);
    EXPECT_EQ(offered, (QStringList{"10 x 10", "10 x 12", "12 x 12", "12 x 20", "15 x 15", "20 x 20", "20 x 30",
                                    "30 x 30", "60 x 70", "90 x 90"}));
    EXPECT_EQ(dialog.cmbSize->currentIndex(), 0);

    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    // OK goes by the cleaned name: a lone colon is text in the field but cleans to nothing, so the
    // button stays off.
    dialog.txtAlphaName->setText(QStringLiteral(":"));
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    dialog.txtAlphaName->setText(QStringLiteral("My:Font.1"));
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
    EXPECT_EQ(dialog.szName, QStringLiteral("MyFont1"));
}

TEST_F(MotifDialogsTest, ANewAlphabetChartIsTiedToItsFile) {
    // The largest letters are cut to the 999 rows a chart can have: 83 of their 90 rows.
    const struct {
        const char* typed;
        // Index into the size list checked above: 4 is "15 x 15" and 9 is "90 x 90".
        int size;
        // Letters stand 6 across and 12 down, with one extra column: 6 x 15 + 1 = 91 by 12 x 15 =
        // 180. For the largest, 12 x 90 = 1080 is cut to 999, and 999 / 12 leaves 83 whole rows
        // each.
        QSize chart, letter;
        QList<int> eighth; // left, right, top, bottom of letter area 8
        const char* title;
    } cases[] = {
        {"My:Font.1", 4, {91, 180}, {15, 15}, {15, 29, 15, 29}, "myfont1.CHART"},
        {"Big::Font.1", 9, {541, 999}, {90, 83}, {90, 179, 83, 165}, "big:font1.CHART"},
    };
    for (const auto& c : cases) {
        dialogs.act([&c](QDialog& d) {
            auto& choice = static_cast<AlphaChoice&>(d);
            choice.txtAlphaName->setText(QString::fromLatin1(c.typed));
            choice.cmbSize->setCurrentIndex(c.size);
            choice.cmdOK_action();
            return 1;
        });
        const int open = app->openChartCount();
        // Opens the dialog, which the queued function fills in and accepts. The new chart becomes
        // the active one.
        _mnuNewAlpa_Action(*app);
        ASSERT_EQ(app->openChartCount(), open + 1) << c.title;
        const DesignWindow* win = app->charts[size_t(app->iActiveDoc)];
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(QSize(win->ChartWidth, win->ChartHeight), c.chart) << c.title;
        EXPECT_TRUE(win->bAlphabetSize);
        const QString title = QString::fromLatin1(c.title);
        EXPECT_EQ(win->ChartTitle, title);
        // The chart already has its full path in the alphabets folder, with the name in lower
        // case, before anything is saved.
        EXPECT_EQ(win->m_originalname, QDir(app->folder_alphabets).filePath(title));
        EXPECT_TRUE(win->windowTitle().endsWith(QStringLiteral("  ") + title));
        const AlphabetLayout layout = alphabetLayout(win->ChartWidth, win->ChartHeight);
        EXPECT_EQ(QSize(layout.W, layout.H), c.letter) << c.title;
        const LetterArea eight = letterArea(layout, 8);
        EXPECT_EQ((QList<int>{eight.left, eight.right, eight.top, eight.bottom}), c.eighth) << c.title;
        // Area 72 is the last one. In the cut chart it ends at row 12 x 83 - 1 = 995, still inside
        // the 999.
        EXPECT_LT(letterArea(layout, 72).bottom, win->ChartHeight) << c.title;
    }

    // An existing letter folder asks first; No leaves the dialog open and makes nothing.
    QDir().mkpath(QDir(app->folder_alphabets).filePath(QStringLiteral("script")));
    AlphaChoice again(app->folder_alphabets);
    again.txtAlphaName->setText(QStringLiteral("Script"));
    dialogs.answer(1); // No
    again.cmdOK_action();
    // nSize stays -1 until the dialog is accepted. After Yes it holds the index of the chosen
    // size, here 0 for the first entry.
    EXPECT_EQ(again.nSize, -1);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("File exists. Overwrite?")));
    dialogs.answer(0); // Yes
    again.cmdOK_action();
    EXPECT_EQ(again.nSize, 0);

    // Without the alphabets folder the dialog says so and stays open.
    AlphaChoice nowhere(tmp.filePath(QStringLiteral("none")));
    nowhere.txtAlphaName->setText(QStringLiteral("x"));
    nowhere.cmdOK_action();
    EXPECT_EQ(nowhere.nSize, -1);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Unable to find alphabet folder!")));
}

} // namespace
