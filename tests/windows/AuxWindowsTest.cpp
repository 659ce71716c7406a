// The chart's auxiliary windows: properties with their figures, the thread-use histogram, the text
// box words, the cloth-size question, the tracing picture and its adjustment, and the viewport.
#include "AppFixture.h"
#include "chart/BackStitch.h"
#include "chart/Knot.h"
#include "chart/UndoHistory.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/PaletteCommands.h"
#include "windows/OnionSkin.h"
#include "windows/PaintedCanvas.h"
#include "windows/frmComments.h"
#include "windows/frmMonitor.h"
#include "windows/frmOnionAdjust.h"
#include "windows/frmOver.h"
#include "windows/winHist.h"
#include "windows/winProperties.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {

// Opens a new chart with three known threads for each test. win is its window, which is held in a
// slot of app->charts; the fixture does not delete it itself.
class AuxWindows : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        // Sizes are to come out in inches, as the properties tests expect them.
        app->ImperialAsYards = false;
        const QSize size = chartSize();
        open(size.width(), size.height());
    }
    // At the 14 count that open passes, 140 by 70 cells are 10.0 by 5.0 inches. A derived fixture
    // overrides this to get another size, since SetUp asks for it before the chart is made.
    virtual QSize chartSize() const { return {140, 70}; }
    // Shown viewports make their chart window active: no window may outlive the application.
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }

    // Makes the chart, activates it and replaces its palette with known threads. Activation comes
    // first, so the values set here are the ones the tests see. A failing ASSERT leaves only this
    // function.
    void open(int w, int h) {
        const int slot = app->CreateNewDoc(w, h, 14.0, true, false, false, false, false);
        ASSERT_GE(slot, 0);
        app->ChangeActiveDoc(slot);
        win = app->charts[size_t(slot)];
        ASSERT_NE(win, nullptr);
        win->Event_Activate();
        win->palTotalcols = 3;
        const QColor colours[] = {QColor(200, 30, 30), QColor(30, 160, 40), QColor(20, 40, 200)};
        // Palette entries count from 1 and the colour array from 0: entry 2 gets the green, the
        // number 302, the name Thread 2 and the symbol 5.
        for (int i = 1; i <= 3; ++i) {
            const auto k = size_t(i);
            win->palRGB[k] = win->palrgbalt[k] = colours[i - 1];
            win->palNumber[k] = QString::number(300 + i);
            win->palName[k] = QStringLiteral("Thread %1").arg(i);
            win->palStrands[k] = 2;
            win->palSymbol[k] = i + 3;
        }
    }

    // cul is a palette entry, and a daisy of 0 makes a plain line. The string version is made once
    // all fields are set and before the line is filed under its key.
    void addLine(double x1, double y1, double x2, double y2, int cul, int daisy) {
        BackStitch b;
        b.x1 = x1, b.y1 = y1, b.x2 = x2, b.y2 = y2, b.cul = cul, b.DaisyType = daisy;
        b.CreateStringVersion();
        win->colBackStitches.insert(BackstitchLineKey(b), b);
    }
    // kind goes into bIsBead, which holds more than yes or no: the tests use 0 for a French knot,
    // 1 for a bead and 41 for a button.
    void addKnot(double x, double y, int cul, int kind) {
        Knot k;
        k.x1 = x, k.y1 = y, k.Cul = cul, k.bIsBead = kind;
        win->colKnots.insert(KnotDictKey(k), k);
    }

    // The second column of a row. A missing row or column gives an empty string, so a short list
    // fails the comparison instead of crashing the test.
    static QString valueOf(const QList<QStringList>& rows, int row) { return rows.value(row).value(1); }

    DesignWindow* win = nullptr;
};

// ---- properties and figures ----

TEST(ChartSizeText, UnitsAndDecimals) {
    // A size is cells divided by count: 140 / 14 = 10.0 in., times 2.54 is 25.4 cm, and 1260 / 14
    // / 36 = 2.5 yd. In the second case metric wins although yards is set too. 100 / 18 = 5.56 is
    // rounded to 5.6.
    struct Case {
        int w, h;
        double count;
        bool metric, yards;
        const char* text;
    } cases[] = {
        {140, 70, 14.0, false, false, "10.0 x 5.0 in."},
        {140, 70, 14.0, true, true, "25.4 x 12.7 cm"},
        {1260, 504, 14.0, false, true, "2.5 x 1.0 yd."},
        {100, 100, 18.0, false, false, "5.6 x 5.6 in."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chartSizeText(c.w, c.h, c.count, c.metric, c.yards), QString::fromLatin1(c.text)) << c.text;
}

TEST_F(AuxWindows, StatisticsRowsOfAChart) {
    // Columns 10 to 19 and rows 5 to 34 make a block of 10 by 30, hence 300 stitches.
    for (int x = 10; x <= 19; ++x)
        for (int y = 5; y <= 34; ++y)
            win->SetFull(x, y, 1);
    const QList<QStringList> rows = chartStatisticsRows(*win, QStringLiteral("10.0 x 5.0 in."));
    ASSERT_EQ(rows.size(), 11);
    // The null entry, row 6, has no expected value, and the loop passes over it.
    const char* expected[] = {"140", "70", "14.0", "10.0 x 5.0 in.", "10 x 30", "3", nullptr, "300", "0", "0", "0"};
    for (int r = 0; r < 11; ++r)
        if (expected[r]) EXPECT_EQ(valueOf(rows, r), QString::fromLatin1(expected[r])) << r;
    EXPECT_EQ(rows[0][0], QStringLiteral("Chart Width"));
    EXPECT_EQ(rows[4][0], QStringLiteral("  Used: "));
    EXPECT_EQ(rows[6][0], QStringLiteral("  Used: "));
    EXPECT_EQ(rows[8][0], QStringLiteral("B/S"));

    // Plain lines only under B/S, French knots under Knots, beads under Beads; buttons nowhere.
    addLine(12, 7, 14, 9, 1, 0);
    addLine(13, 7, 14, 10, 2, 1);
    addKnot(12.5, 6.5, 3, 0);
    addKnot(13.5, 6.5, 3, 1);
    addKnot(14.5, 6.5, 3, 41);
    // Two lines and three knots have been added, but each of the rows shows 1: the daisy is not
    // counted under B/S, nor the button under Knots or Beads.
    const QList<QStringList> marks = chartStatisticsRows(*win, QString());
    for (int r : {8, 9, 10}) EXPECT_EQ(valueOf(marks, r), QStringLiteral("1")) << r;

    // Progress marks add the twelfth row.
    win->SetMarkup(10, 5, 1);
    win->bThereIsMarkup = true;
    const QList<QStringList> marked = chartStatisticsRows(*win, QString());
    ASSERT_EQ(marked.size(), 12);
    EXPECT_EQ(marked[11][0], QStringLiteral("% completed"));
}

TEST_F(AuxWindows, StatisticsCountTheChartAndNothingPastIt) {
    win->SetFull(0, 0, 1);
    // A cell with a second colour counts once for each of its two colours: 1 for (0, 0) and 2 for
    // (5, 5) make 3.
    win->SetFull(5, 5, 1);
    win->SetCul2(5, 5, 2);
    win->SetHSDir(5, 5, 1);
    EXPECT_EQ(valueOf(chartStatisticsRows(*win, QString()), 7), QStringLiteral("3"));

    // The last column and row count; a cell left past the edge by an earlier size does not.
    win->SetFull(139, 69, 1);
    // Columns run from 0 to 139 and rows from 0 to 69, so this cell and the next lie one past an
    // edge, and only (139, 69) raises the total from 3 to 4.
    win->SetFull(140, 10, 1);
    win->SetFull(10, 70, 1);
    EXPECT_EQ(valueOf(chartStatisticsRows(*win, QString()), 7), QStringLiteral("4"));

    // Counts under an index past the palette are no part of a total.
    win->SetFull(7, 7, 9);
    EXPECT_EQ(valueOf(chartStatisticsRows(*win, QString()), 7), QStringLiteral("4"));
}

TEST_F(AuxWindows, StatisticsOfAnEmptyChartAndPalette) {
    win->palTotalcols = 0;
    // With no stitched cell there is no first or last used column, and the used area must still
    // read 0 x 0.
    const QList<QStringList> rows = chartStatisticsRows(*win, QString());
    EXPECT_EQ(valueOf(rows, 4), QStringLiteral("0 x 0"));
    EXPECT_EQ(valueOf(rows, 5), QStringLiteral("0"));
    for (int r : {7, 8, 9, 10}) EXPECT_EQ(valueOf(rows, r), QStringLiteral("0")) << r;
}

TEST_F(AuxWindows, PropertiesDoneEscapeAndReadOnly) {
    win->ChartTitle = QStringLiteral("  Roses ");
    win->mComments = QStringLiteral(" Worked in two strands\n");
    win->mCopyRite = QStringLiteral(" (c) Ann ");
    win->SetFull(3, 3, 1);

    // Done without edits: the trimmed field texts come back; the title is trimmed by the opener.
    int rows = 0;
    // Queued before the box opens. The callback plays the user while the box is up and returns the
    // result the box has reached.
    dialogs.act([&](QDialog& d) {
        auto& w = static_cast<winProperties&>(d);
        rows = w.ltsInfo()->topLevelItemCount();
        w.Event_Activate(); // a second activation neither refills nor adds rows
        EXPECT_EQ(w.ltsInfo()->topLevelItemCount(), rows);
        EXPECT_EQ(w.ltsInfo()->topLevelItem(3)->text(1), QStringLiteral("10.0 x 5.0 in."));
        EXPECT_TRUE(w.txtChartTitle()->isEnabled());
        EXPECT_EQ(w.txtComments()->toPlainText(), QStringLiteral("Worked in two strands"));
        emit w.PushButton1()->action();
        return w.result();
    });
    openChartProperties(*win);
    EXPECT_EQ(rows, 11);
    EXPECT_EQ(win->ChartTitle, QStringLiteral("Roses"));
    EXPECT_EQ(win->mComments, QStringLiteral("Worked in two strands"));
    EXPECT_EQ(win->mCopyRite, QStringLiteral("(c) Ann"));

    // Escape gives back the texts as handed in, even after edits.
    win->mCopyRite = QStringLiteral(" (c) Bea ");
    dialogs.act([](QDialog& d) {
        auto& w = static_cast<winProperties&>(d);
        w.txtCopyrite()->setText(QStringLiteral("changed"));
        // Sent to the window itself, so it does not matter which field has the focus.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &esc);
        return w.result();
    });
    openChartProperties(*win);
    EXPECT_EQ(win->mCopyRite, QStringLiteral(" (c) Bea "));

    // Read-only: fields disabled, Done still copies them, untrimmed edits included.
    win->bReadOnly = true;
    dialogs.act([](QDialog& d) {
        auto& w = static_cast<winProperties&>(d);
        EXPECT_FALSE(w.txtChartTitle()->isEnabled());
        EXPECT_FALSE(w.txtComments()->isEnabled());
        EXPECT_FALSE(w.txtCopyrite()->isEnabled());
        w.txtComments()->setPlainText(QStringLiteral(" note "));
        emit w.PushButton1()->action();
        return w.result();
    });
    openChartProperties(*win);
    // Blanks are trimmed when the fields are filled and not when they are read back, so the ones
    // put in here survive.
    EXPECT_EQ(win->mComments, QStringLiteral(" note "));
}

// The three texts are saved with the chart: changing one marks the chart changed, so closing
// asks, and is one undo step; Done without a change marks nothing.
TEST_F(AuxWindows, PropertiesEditMarksTheChartAndUndoes) {
    // None of the texts has blanks around it, so trimming cannot alter them and Done without
    // typing really changes nothing.
    win->ChartTitle = QStringLiteral("Roses");
    win->mComments = QStringLiteral("Two strands");
    win->mCopyRite = QStringLiteral("(c) Ann");
    win->bchangedsincesave(false);
    // Wraps one typing step into a whole visit to the box: type, press Done, return the result.
    // The step is captured by value because it runs later, when the box is up.
    const auto done = [](const std::function<void(winProperties&)>& type) {
        return [type](QDialog& d) {
            auto& w = static_cast<winProperties&>(d);
            type(w);
            emit w.PushButton1()->action();
            return w.result();
        };
    };
    dialogs.act(done([](winProperties&) {}));
    openChartProperties(*win);
    EXPECT_FALSE(win->bchangedsincesave());

    const struct Case {
        const char* name;
        std::function<void(winProperties&)> type;
    } cases[] = {
        {"title", [](winProperties& w) { w.txtChartTitle()->setText(QStringLiteral("Lilies")); }},
        {"comments", [](winProperties& w) { w.txtComments()->setPlainText(QStringLiteral("One strand")); }},
        {"copyright", [](winProperties& w) { w.txtCopyrite()->setText(QStringLiteral("(c) Bea")); }},
    };
    // Each case starts from the same three texts, because the one before it ends with an undo.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win->bchangedsincesave(false);
        dialogs.clear();
        dialogs.act(done(c.type));
        openChartProperties(*win);
        EXPECT_TRUE(win->bchangedsincesave());
        // Joining the three texts shows a change in any of them without a separate check for each
        // field.
        EXPECT_NE(win->ChartTitle + win->mComments + win->mCopyRite,
                  QStringLiteral("RosesTwo strands(c) Ann"));
        // File > Close asks; Cancel keeps the window.
        dialogs.answer(2);
        win->findChild<QAction*>(QStringLiteral("FileClose"))->trigger();
        // A closed window is deleted through the event queue. Delivering those deletions here
        // makes sure that a window closed in spite of Cancel would be gone before its slot is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(dialogs.shown.isEmpty());
        EXPECT_TRUE(dialogs.shown.last().text.contains(QStringLiteral("Do you want to save changes")));
        ASSERT_EQ(app->charts[size_t(app->iActiveDoc)], win);
        // The edit's snapshot must be ready before Undo is triggered, or there may be no step to
        // take back.
        win->undoHistory().waitForSnapshots();
        win->menuItem(QStringLiteral("EditUndo"))->trigger();
        EXPECT_EQ(win->ChartTitle + win->mComments + win->mCopyRite, QStringLiteral("RosesTwo strands(c) Ann"));
    }
}

TEST_F(AuxWindows, PropertiesTypingStopsAtTheLimits) {
    winProperties w;
    w.parentwin = win;
    w.comments = QString(600, u'c'); // handed in longer than the limit: shown whole
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.txtComments()->toPlainText().size(), 600);
    // 60 letters are typed into each line and 50 stay; of the 520 typed into the comments below,
    // 500 stay.
    for (QLineEdit* e : {w.txtChartTitle(), w.txtCopyrite()}) {
        QTest::keyClicks(e, QString(60, u'a'));
        EXPECT_EQ(e->text().size(), 50);
    }
    // The 600 letters handed in are over the limit already, so the field is emptied before typing
    // into it is tried.
    w.txtComments()->clear();
    w.txtComments()->setFocus();
    QTest::keyClicks(w.txtComments(), QString(520, u'b'));
    EXPECT_EQ(w.txtComments()->toPlainText().size(), 500);
}

// ---- histogram ----

TEST(HistogramBars, ScaleHeightsAndEntries) {
    ChartUsage u;
    // Puts the totals into the entries from 1 on and asks for as many bars across a width of 691.
    // u keeps its totals between calls; both lists have three values, so the second replaces the
    // first.
    auto barsOf = [&](std::initializer_list<qint64> totals) {
        int k = 1;
        for (qint64 t : totals) u.Count_Stitches[size_t(k++)] = t;
        return histogramBars(u, int(totals.size()), 691);
    };
    // All totals up to 10: the scale is 10; an unused entry shows as 1.
    auto small = barsOf({5, 0, 10});
    // A full bar is 300 high with its foot at 302. On a scale of 10, a total of 5 is 150 high and
    // starts at 152, and the unused entry, taken as 1, is 30 high.
    ASSERT_EQ(small.size(), 3u);
    EXPECT_NEAR(small[0].height(), 150, 0.01);
    EXPECT_NEAR(small[0].top(), 152, 0.01);
    EXPECT_NEAR(small[1].height(), 30, 0.01);
    EXPECT_NEAR(small[2].bottom(), 302, 0.01);
    // Above 10 the largest total sets the scale: 250 takes the full 300 and 125 half of it.
    auto large = barsOf({250, 125, 0});
    EXPECT_NEAR(large[0].height(), 300, 0.01);
    EXPECT_NEAR(large[0].top(), 2, 0.01);
    EXPECT_NEAR(large[1].height(), 150, 0.01);
    // Three bars share the width, 691 / 3 = 230.33 each, so the third starts at 460.67.
    EXPECT_NEAR(large[2].left(), 2 * 691.0 / 3, 0.01);

    // Knots, plain lines and twice the daisies join the cells.
    ChartUsage v;
    // 3 cells, 2 knots, 4 plain lines and 2 x 5 for the daisies make 19. The 100 beads are not
    // part of the total.
    v.Count_Stitches[1] = 3, v.Count_Knots[1] = 2, v.Count_Backstitch[1] = 4, v.Count_Daisy[1] = 5;
    v.count_beads[1] = 100;
    EXPECT_EQ(histogramTotal(v, 1), 19);

    // Without entries the list is empty; the width of a bar would otherwise be 691 / 0.
    EXPECT_TRUE(histogramBars(ChartUsage{}, 0, 691).empty());

    // With 7 entries a bar is 691 / 7 = 98.71 wide, so x 98 is still in entry 1 and 99 in entry 2.
    // The last pixel must give the last entry, also with 200 of them. With no entries the answer
    // is 0, which is no palette entry.
    struct Case {
        double x;
        int n, entry;
    } cases[] = {{98, 7, 1}, {99, 7, 2}, {690, 7, 7}, {0, 7, 1}, {690, 200, 200}, {345, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(histogramEntryAt(c.x, c.n, 691), c.entry) << c.x << " " << c.n;
}

TEST_F(AuxWindows, HistogramDrawsBarsAndNamesTheEntryUnderThePointer) {
    // Entry 1 gets 20 stitches and sets the scale. The single stitch of entry 2 makes a bar 300 /
    // 20 = 15 high, from 287 to 302, so below its colour is found at 295 and not at 200.
    for (int x = 0; x < 20; ++x) win->SetFull(x, 0, 1);
    win->SetFull(0, 1, 2);
    const QColor clothBefore = win->picCloth.pixelColor(5, 5);
    winHist h;
    dialogs.act([&](QDialog& d) {
        auto& w = static_cast<winHist&>(d);
        // The pixel positions below belong to this window size, so it is fixed before the picture
        // is taken.
        w.resize(731, 410);
        const QImage pic = w.Hist()->grab().toImage();
        // Entry 1 reaches the top, entry 2 stays low; the frame is black.
        EXPECT_EQ(pic.pixelColor(100, 10), win->palRGB[1]);
        EXPECT_NE(pic.pixelColor(330, 200), win->palRGB[2]);
        EXPECT_EQ(pic.pixelColor(330, 295), win->palRGB[2]);
        EXPECT_EQ(pic.pixelColor(0, 100), QColor(Qt::black));
        EXPECT_TRUE(w.displayit()->text().isEmpty());
        // x 400 is in the second of the three columns, but y 50 is far above that entry's bar: the
        // column decides which entry is named, not the bar.
        QMouseEvent move(QEvent::MouseMove, QPointF(400, 50), QPointF(400, 50), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w.Hist(), &move);
        EXPECT_TRUE(w.displayit()->text().startsWith(QStringLiteral("302 - Thread 2    [")))
            << w.displayit()->text().toStdString();
        emit w.cmdOK1()->action();
        return w.result();
    });
    showHistogram(*win);
    EXPECT_EQ(dialogs.shown.last().text, QStringLiteral("winHist"));
    // The chart window's own cloth tile is left alone.
    EXPECT_EQ(win->picCloth.pixelColor(5, 5), clothBefore);

    // No entries: the cloth and the frame only, and the read-out stays empty.
    win->palTotalcols = 0;
    h.ch = win;
    h.resize(731, 410);
    const QImage empty = h.Hist()->grab().toImage();
    EXPECT_EQ(empty.pixelColor(0, 0), QColor(Qt::black));
    // None of the three thread colours has more than 200 in blue, so a higher value here is cloth
    // and not a bar.
    EXPECT_GT(empty.pixelColor(300, 150).blue(), 200);
    h.Hist_MouseMove(300);
    EXPECT_TRUE(h.displayit()->text().isEmpty());
}

// ---- text box words, cloth size ----

TEST(CommentWords, DoneEscapeAndLimit) {
    // A plain TEST has no fixture to give it a dialogs member, so it fetches the script itself.
    ScriptedDialogs& dialogs = scriptedDialogs();
    dialogs.act([](QDialog& d) {
        auto& w = static_cast<frmComments&>(d);
        EXPECT_EQ(w.thewords()->text(), QStringLiteral("Your Words Here"));
        emit w.PushButton1()->action();
        return w.result();
    });
    EXPECT_EQ(askCommentWords(nullptr, QStringLiteral("Your Words Here")), QStringLiteral("Your Words Here"));

    dialogs.act([](QDialog& d) {
        auto& w = static_cast<frmComments&>(d);
        w.thewords()->clear();
        // Return presses nothing.
        QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&w, &ret);
        // Rejected is also the result of a box nobody has answered, so this shows that Return has
        // not accepted the box.
        EXPECT_EQ(w.result(), QDialog::Rejected);
        emit w.PushButton1()->action();
        return w.result();
    });
    // Done without words gives an empty string, while Escape below gives nullopt, so a caller can
    // tell cleared words from a box that was left.
    EXPECT_EQ(askCommentWords(nullptr, QStringLiteral("x")), QString());

    dialogs.act([](QDialog& d) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &esc);
        return d.result();
    });
    EXPECT_EQ(askCommentWords(nullptr, QStringLiteral("x")), std::nullopt);

    frmComments w;
    w.thewords()->clear();
    QTest::keyClicks(w.thewords(), QString(100, u'w'));
    EXPECT_EQ(w.thewords()->text().size(), 80);
}

TEST_F(AuxWindows, ClothSizeAnswers) {
    // A green texture with one blue pixel, which lies beyond the 48 by 48 corner that a preview
    // uses.
    QImage texture(100, 100, QImage::Format_RGB32);
    texture.fill(QColor(10, 200, 10));
    texture.setPixelColor(60, 60, Qt::blue);
    // cmdOK ends with true and cmdCancel with false, each tried from the opposite value. Escape
    // keeps what was there, so it is tried from both.
    struct Case {
        const char* button; // empty: Escape
        bool before, after;
    } cases[] = {{"cmdOK", false, true}, {"cmdCancel", true, false}, {"", false, false}, {"", true, true}};
    for (const Case& c : cases) {
        app->bBigCloth = c.before;
        frmOver q(texture);
        if (*c.button)
            emit q.findChild<iconButton*>(QString::fromLatin1(c.button))->action();
        else {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&q, &esc);
        }
        EXPECT_EQ(app->bBigCloth, c.after) << c.button << c.before;
    }
    // The previews cut the texture to its corner and draw red crosses over the whole square.
    const QImage one = frmOver::preview(texture, false), two = frmOver::preview(texture, true);
    EXPECT_EQ(one.size(), QSize(48, 48));
    // The corner at (47, 0) tells the two previews apart: red here, bare cloth in the other one.
    EXPECT_EQ(one.pixelColor(47, 0).red(), 255);
    EXPECT_EQ(one.pixelColor(24, 10), QColor(10, 200, 10));
    EXPECT_EQ(two.pixelColor(36, 36).red(), 255);
    EXPECT_EQ(two.pixelColor(47, 0), QColor(10, 200, 10));
    // The texture is smaller than the preview, and the cross still has to reach (40, 40), far
    // outside its 10 by 10 pixels.
    QImage tiny(10, 10, QImage::Format_RGB32);
    tiny.fill(Qt::black);
    EXPECT_EQ(frmOver::preview(tiny, false).pixelColor(40, 40).red(), 255);
}

// ---- tracing picture ----

TEST(TracingPicture, PaleAndStretch) {
    QImage p(2, 1, QImage::Format_RGB32);
    p.setPixelColor(0, 0, QColor(0, 0, 0));
    p.setPixelColor(1, 0, QColor(200, 100, 0));
    // Each channel goes up by 80 and stops at 255: 200 would become 280 and ends at 255, while 100
    // becomes 180.
    OnionSkin::makePale(p);
    EXPECT_EQ(p.pixelColor(0, 0), QColor(80, 80, 80));
    EXPECT_EQ(p.pixelColor(1, 0), QColor(255, 180, 80));

    // The picture takes on the chart's proportions by growing one side: 100 x 100 for a chart of
    // 150 by 100 is widened to 150, and 200 x 100 for a square chart grows to 200 high. A picture
    // that already has the chart's proportions keeps its size.
    struct Case {
        QSize picture;
        int w, h;
        QSize out;
    } cases[] = {{{100, 100}, 150, 100, {150, 100}},
                 {{200, 100}, 100, 100, {200, 200}},
                 {{300, 200}, 150, 100, {300, 200}}};
    for (const Case& c : cases) {
        QImage pic(c.picture, QImage::Format_RGB32);
        pic.fill(Qt::gray);
        const QSize out = OnionSkin::stretchToChart(pic, c.w, c.h).size();
        EXPECT_LE(std::abs(out.width() - c.out.width()), 1) << c.w;
        EXPECT_LE(std::abs(out.height() - c.out.height()), 1) << c.w;
    }
}

TEST_F(AuxWindows, TracingPictureChoosePreviewApplyAndBadFiles) {
    QImage pic(400, 200, QImage::Format_RGB32);
    pic.fill(QColor(0, 0, 0));
    const QString good = tmp.filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(pic.save(good));
    OnionSkin w;
    w.cht = win;
    w.choose(good);
    w.bPale()->setChecked(true);
    // The wide picture leaves the lower part of the canvas white, so row 50 shows the black made
    // pale, 80 in each channel, and row 150 lies below the picture.
    const QImage shown = w.Canvas1()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(100, 50), QColor(80, 80, 80));
    EXPECT_EQ(shown.pixelColor(100, 150), QColor(Qt::white));
    // The chart is 140 by 70, two to one like the picture, so stretching keeps 400 x 200.
    w.bStretch()->setChecked(true);
    emit w.PushButton1()->action();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(win->OnionPic.size(), QSize(400, 200));
    EXPECT_EQ(win->OnionPic.pixelColor(0, 0), QColor(80, 80, 80));
    const QImage applied = win->OnionPic;

    // A header claiming 40000 x 40000 pixels, and a file that is no picture: a message, nothing
    // applied, the chart's picture kept.
    QByteArray huge("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // Width, then height, each as four bytes with the high byte first, as PNG stores them.
    for (quint32 v : {40000u, 40000u}) {
        for (int s = 24; s >= 0; s -= 8) huge.append(char((v >> s) & 0xff));
    }
    // The rest of the header chunk: depth 8, colour type 2, three zero bytes and a checksum of
    // zeros. The length is passed because a text holding zero bytes would be cut at the first one.
    // No pixel data follows.
    huge.append("\x08\x02\0\0\0\0\0\0\0", 9);
    const QString big = tmp.filePath(QStringLiteral("big.png"));
    writeAll(big, huge);
    const QString text = tmp.filePath(QStringLiteral("notes.png"));
    writeAll(text, "just words");
    for (const QString& bad : {big, text}) {
        dialogs.clear();
        OnionSkin again;
        again.cht = win;
        // A good picture comes first, so the failed choice after it must also drop the path
        // already held.
        again.choose(good);
        again.choose(bad);
        EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Unable to open that file as a picture.")));
        EXPECT_TRUE(again.OnionPicPath.isEmpty());
        emit again.PushButton1()->action();
        EXPECT_NE(again.result(), QDialog::Accepted);
        EXPECT_EQ(win->OnionPic, applied);
    }

    // The close box applies nothing and returns no path.
    OnionSkin closed;
    closed.cht = win;
    closed.choose(good);
    closed.show();
    closed.close();
    EXPECT_TRUE(closed.OnionPicPath.isEmpty());
}

TEST_F(AuxWindows, TracingAdjustmentSliders) {
    win->OnionPic = QImage(10, 10, QImage::Format_RGB32);
    // In double arithmetic 0.29 * 100 is a little under 29, so a slider value cut off instead of
    // rounded could load as 128 and not 129.
    win->OnionNudgeX = 0.29;
    win->OnionRot = 7.0;
    frmOnionAdjust a;
    a.parentwin = win;
    a.Event_Activate();
    // Loading writes nothing back; the turn is never loaded.
    EXPECT_EQ(a.sldNudge()->value(), 129);
    EXPECT_EQ(a.sldnudgevrot()->value(), 0);
    EXPECT_DOUBLE_EQ(win->OnionRot, 7.0);
    EXPECT_DOUBLE_EQ(win->OnionNudgeX, 0.29);

    // Slider value 100 means no shift and each step is 0.01: 150 gives 0.5, and 40 gives -0.6
    // below.
    a.sldNudge()->setValue(150);
    EXPECT_DOUBLE_EQ(win->OnionNudgeX, 0.5);
    a.sldnudgevert()->setValue(40);
    EXPECT_DOUBLE_EQ(win->OnionNudgeY, -0.6);
    a.sldScale()->setValue(120);
    EXPECT_DOUBLE_EQ(win->onionscale, 1.2);
    // 120 gave 1.2, but 20 does not give 0.2: the scale goes no lower than 0.5.
    a.sldScale()->setValue(20);
    EXPECT_DOUBLE_EQ(win->onionscale, 0.5);
    // The turn is the slider value divided by -36: 90 gives -2.5, 4 gives -0.111 and -3 gives
    // 0.0833.
    struct Case {
        int slider;
        double rot;
    } turns[] = {{90, -2.5}, {4, -0.111}, {3, -0.0833}, {-3, 0.0833}};
    for (const Case& c : turns) {
        a.sldnudgevrot()->setValue(c.slider);
        EXPECT_NEAR(win->OnionRot, c.rot, 0.001) << c.slider;
    }
}

// The turned picture is kept between redraws, and made anew for a new picture or angle.
TEST_F(AuxWindows, TurnedTracingPictureFollowsPictureAndAngle) {
    QImage red(60, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    win->OnionPic = red;
    win->OnionRot = -2.5;
    win->Redraw(false, false);
    // A QImage's cache key changes when the image is replaced or written to, so the same key after
    // a redraw means the turned picture was used again.
    const qint64 first = win->onionTurned.cacheKey();
    // The middle of the 60 by 40 picture, which stays inside it at any small turn.
    EXPECT_EQ(win->onionTurned.pixelColor(30, 20), QColor(Qt::red));
    // A nudge moves the picture without turning it, so the kept one still serves.
    win->OnionNudgeX = 0.3;
    win->Redraw(false, false);
    EXPECT_EQ(win->onionTurned.cacheKey(), first);

    // Same size and angle as before and only the content differs, so noticing the new picture
    // cannot rest on its size.
    QImage blue = red.copy();
    blue.fill(Qt::blue);
    win->OnionPic = blue;
    win->Redraw(false, false);
    EXPECT_EQ(win->onionTurned.pixelColor(30, 20), QColor(Qt::blue));
    const qint64 second = win->onionTurned.cacheKey();
    win->OnionRot = 5;
    win->Redraw(false, false);
    EXPECT_NE(win->onionTurned.cacheKey(), second);
}

// The windows as a user sees them; KESTROVA_SHOTS names a folder to keep the pictures in.
TEST_F(AuxWindows, WindowPictures) {
    // Gives entries 1 to 3 to the cells in diagonal stripes, so that all three threads are in use.
    for (int x = 10; x <= 19; ++x)
        for (int y = 5; y <= 34; ++y) win->SetFull(x, y, 1 + (x + y) % 3);
    win->ChartTitle = QStringLiteral("Roses");
    const QString out = qEnvironmentVariable("KESTROVA_SHOTS");
    // Shows the window, lets pending events lay it out and paint it, and returns what it looks
    // like. The picture is saved only if a folder was named, and the size checks run either way.
    auto keep = [&](QWidget& w, const char* name) {
        w.show();
        QApplication::processEvents();
        const QImage pic = w.grab().toImage();
        if (!out.isEmpty()) pic.save(QDir(out).filePath(QString::fromLatin1(name)));
        return pic;
    };
    winProperties p;
    p.parentwin = win;
    p.chartinfo = chartSizeText(140, 70, 14, false, false);
    p.charttitle = win->ChartTitle;
    EXPECT_EQ(keep(p, "properties.png").size(), QSize(485, 613));
    EXPECT_EQ(p.ltsInfo()->topLevelItem(4)->text(1), QStringLiteral("10 x 30"));

    // The histogram is set up here without showHistogram, so the thread figures are filled in
    // first.
    fillThreadEstimates(*win);
    winHist h;
    h.ch = win;
    EXPECT_EQ(keep(h, "histogram.png").size(), QSize(731, 410));

    QImage pic(400, 200, QImage::Format_RGB32);
    pic.fill(QColor(200, 100, 0));
    const QString file = tmp.filePath(QStringLiteral("trace.png"));
    ASSERT_TRUE(pic.save(file));
    OnionSkin t;
    t.cht = win;
    t.choose(file);
    t.bPale()->setChecked(true);
    // grab takes the whole window, so the canvas's place in it is added to the point. Made pale,
    // (200, 100, 0) becomes 280 stopped at 255, then 180 and 80.
    EXPECT_EQ(keep(t, "tracing.png").pixelColor(t.Canvas1()->geometry().topLeft() + QPoint(100, 50)),
              QColor(255, 180, 80));
}

// ---- viewport ----

class Viewport : public AuxWindows {
protected:
    // More cells than a viewport can show at a cell size of 12, so both scroll bars have a range.
    QSize chartSize() const override { return {200, 200}; }
    void SetUp() override {
        AuxWindows::SetUp();
        // Set after the base has opened the chart. A viewport that is given no area starts with
        // this cell size.
        win->SquareSize = win->squaresizey = 12;
    }

    // This and the next two helpers send mouse events straight to the viewport, with points in its
    // own coordinates, so the real pointer plays no part.
    void press(frmMonitor& m, QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QMouseEvent e(QEvent::MouseButtonPress, p, m.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, mods);
        QApplication::sendEvent(&m, &e);
    }
    void drag(frmMonitor& m, QPoint p) {
        // Qt reports a drag as a move with no button of its own, while the set of held buttons
        // still has the left one.
        QMouseEvent e(QEvent::MouseMove, p, m.mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m, &e);
    }
    void release(frmMonitor& m, QPoint p) {
        // At a release the set of held buttons no longer has the one let go.
        QMouseEvent e(QEvent::MouseButtonRelease, p, m.mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&m, &e);
    }
};

TEST_F(Viewport, OpensOnTheWholeChartOrAnArea) {
    win->setWindowTitle(QStringLiteral("roses"));
    // Four times -1 asks for the whole chart. Otherwise the numbers are the first column, the
    // first row, the width and the height of an area.
    frmMonitor* whole = openViewport(*win, -1, -1, -1, -1);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->windowTitle(), QStringLiteral("View : roses"));
    EXPECT_EQ(whole->CurrentSize(), 12);
    EXPECT_EQ(whole->hscroll()->value(), 0);
    // Whole cells between the tool bar strip and the scroll bars: (600 - 15) / 12 = 48 columns,
    // (400 - 29 - 15) / 12 = 29 rows.
    EXPECT_EQ(whole->hscroll()->maximum(), 200 - 48);
    EXPECT_EQ(whole->vscroll()->maximum(), 200 - 29);
    // GetButton hands back a button even for a word the strip lacks, so the button's own
    // ActionWord is compared to prove that it was found.
    EXPECT_EQ(whole->LowerToolbar()->GetButton(QStringLiteral("Stitches"))->ActionWord, QStringLiteral("Stitches"));

    // A second viewport replaces the first.
    QPointer<frmMonitor> first = whole;
    // The marking mode and a selection are set up so that opening on an area can be seen to end
    // both.
    win->iDrawMode = DrawMode::Markup;
    win->StartSelector(30, 40, 49, 59);
    frmMonitor* area = openViewport(*win, 30, 40, 20, 20);
    // The replaced viewport is deleted through the event queue, so deferred deletions are
    // delivered before the check. The QPointer turns null only once its window is gone.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // The area's width sets the cell size: 600 / 20 columns = 30. The area 700 columns wide
    // further down would come to 0 and gets the smallest size, 4.
    EXPECT_EQ(area->CurrentSize(), 30);
    EXPECT_EQ(area->sliZoom()->value(), 10);
    EXPECT_EQ(area->hscroll()->value(), 30);
    EXPECT_EQ(area->vscroll()->value(), 40);
    EXPECT_EQ(win->iDrawMode, DrawMode::Full);
    EXPECT_FALSE(win->selectionShown());

    // The slider keeps the cell size within 4..50; so does an area wider than the window.
    area->sliZoom()->setValue(4);
    EXPECT_EQ(area->CurrentSize(), 4);
    frmMonitor* wide = openViewport(*win, 0, 0, 700, 10);
    EXPECT_EQ(wide->CurrentSize(), 4);

    // A chart that fits stays at its first column and row.
    win->ChartWidth = 10;
    // 10 columns of 40 pixels take 400, less than the window's width, so there is nothing to
    // scroll.
    wide->setCurrentSize(40);
    EXPECT_EQ(wide->hscroll()->maximum(), 0);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QPointer<frmMonitor> gone = wide;
    QApplication::sendEvent(wide, &esc);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(Viewport, PaintsStitchesEmptiesAndUndoes) {
    frmMonitor* m = openViewport(*win, 0, 0, 20, 20); // cell 30
    ASSERT_EQ(m->CurrentSize(), 30);
    win->currcolor = 2;
    win->bchangedsincesave(false);
    // With cells of 30 below a strip of 29 pixels, (45, 44) is column 45 / 30 = 1 and row (44 -
    // 29) / 30 = 0. The drag to x 75 reaches column 2.
    press(*m, QPoint(45, 29 + 15));
    drag(*m, QPoint(75, 29 + 15));
    drag(*m, QPoint(-5, 29 + 15)); // past the left edge: no cell
    drag(*m, QPoint(45, -3));      // past the top edge
    drag(*m, QPoint(105, 20));     // up into the tool bar
    release(*m, QPoint(75, 44));
    EXPECT_EQ(win->cul1(1, 0), 2);
    EXPECT_EQ(win->cul1(2, 0), 2);
    // Whole-number division gives -5 / 30 = 0, so a point left of the edge has to be refused
    // before dividing, or the drag would have painted column 0.
    EXPECT_EQ(win->cul1(0, 0), 0);
    EXPECT_TRUE(win->bchangedsincesave());

    // The drag to (105, 20) was over column 3 but inside the tool bar's strip, so it painted
    // nothing.
    EXPECT_EQ(win->cul1(3, 0), 0);

    // The first row starts right below the tool bar; the bar's strip is no cell.
    EXPECT_EQ(m->cellAt(QPoint(5, 29)), QPoint(0, 0));
    // One pixel higher gives 28 - 29 = -1, which would also divide to row 0 without a check of its
    // own.
    EXPECT_EQ(m->cellAt(QPoint(5, 28)), std::nullopt);
    EXPECT_EQ(m->cellAt(QPoint(5, 10)), std::nullopt);
    EXPECT_EQ(m->cellAt(QPoint(-5, 30)), std::nullopt);

    // With Control held, a press empties the cell instead of filling it.
    press(*m, QPoint(45, 44), Qt::ControlModifier);
    release(*m, QPoint(45, 44));
    EXPECT_EQ(win->cul1(1, 0), 0);

    // The progress-mark tool changes nothing.
    win->iDrawMode = DrawMode::Markup;
    press(*m, QPoint(105, 44));
    release(*m, QPoint(105, 44));
    EXPECT_EQ(win->cul1(3, 0), 0);

    // Each press is an undo step.
    win->menuItem(QStringLiteral("EditUndo"))->trigger();
    // The first undo brings back the emptied cell and the second removes the whole first stroke,
    // both cells at once. The press with the progress-mark tool left no step in between.
    EXPECT_EQ(win->cul1(1, 0), 2);
    win->menuItem(QStringLiteral("EditUndo"))->trigger();
    EXPECT_EQ(win->cul1(1, 0), 0);
    EXPECT_EQ(win->cul1(2, 0), 0);
}

TEST_F(Viewport, FollowsTheChartAndDrawsItsOwnStyle) {
    // The program's grid setting and the chart's are set against each other. The check further
    // down shows that drawing a viewport leaves the program's setting as it was.
    app->chkGrid = true;
    win->bGridVisible = false;
    frmMonitor* m = openViewport(*win, 0, 0, 20, 20);
    // Draws the viewport into an image of its own size, so that its states can be compared pixel
    // by pixel.
    auto shot = [&] {
        QImage pic(m->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter g(&pic);
        m->render(g);
        return pic;
    };
    const QImage before = shot();
    win->SetFull(1, 1, 3);
    win->bchangedsincesave(true);
    // The timer's step is run by hand instead of being waited for. It takes up the change and
    // clears bRecentChange.
    m->Timer1_Action();
    EXPECT_FALSE(win->bRecentChange);
    const QImage after = shot();
    // The middle of column 1, row 1: with cells of 30 it covers 30 to 59 each way, and rows start
    // 29 lower.
    EXPECT_EQ(after.pixelColor(45, 29 + 45), win->palRGB[3]);
    EXPECT_NE(before.pixelColor(45, 29 + 45), win->palRGB[3]);
    EXPECT_TRUE(app->chkGrid);

    m->LowerToolbar_ButtonPressed(QStringLiteral("Stitches"), 1);
    EXPECT_EQ(m->iViewstyle, 4);
    EXPECT_NE(shot(), after);
    // The button's word is "Colo blocks"; it is matched here in another letter case and switches
    // the style back to 0.
    m->LowerToolbar_ButtonPressed(QStringLiteral("colo blocks"), 0);
    EXPECT_EQ(m->iViewstyle, 0);
}

TEST_F(Viewport, TheFirstRowShowsWhollyBelowTheToolBar) {
    win->SetFull(0, 0, 3);
    frmMonitor* m = openViewport(*win, -1, -1, -1, -1);
    m->setCurrentSize(10);
    QApplication::processEvents();
    const QImage shot = m->grab().toImage();
    // QRect::bottom is the last row inside the bar, so the bar ends at 26 and the cells start at
    // 29.
    const int barBottom = m->LowerToolbar()->geometry().bottom();
    ASSERT_EQ(barBottom, 26);
    // Past the slider's right end, the first row's cell fills the strip just below the bar.
    EXPECT_EQ(shot.pixelColor(5, 29 + 2), win->palRGB[3]);
    EXPECT_EQ(shot.pixelColor(5, 29 + 8), win->palRGB[3]);
    // With cells of 10 this point lies in the second row, where nothing was stitched.
    EXPECT_NE(shot.pixelColor(5, 29 + 12), win->palRGB[3]);
}

TEST_F(Viewport, PlasticChartHasNoStitchedLook) {
    win->bIsPlastic = true;
    frmMonitor* m = openViewport(*win, -1, -1, -1, -1);
    EXPECT_EQ(m->LowerToolbar()->GetButton(QStringLiteral("Colo blocks"))->ActionWord, QStringLiteral("Colo blocks"));
    // For a plastic chart the lookup yields some other button, whose ActionWord differs.
    EXPECT_NE(m->LowerToolbar()->GetButton(QStringLiteral("Stitches"))->ActionWord, QStringLiteral("Stitches"));
}

// Scrolled to its end, the viewport shows the chart's last column and row whole, between the tool
// bar strip and the scroll bars, at any cell size and after the window is resized.
TEST_F(Viewport, ScrolledToItsEndShowsTheLastColumnAndRow) {
    const QColor last = win->palRGB[3];
    win->SetFull(199, 199, 3);
    frmMonitor* m = openViewport(*win, -1, -1, -1, -1);
    // The room is often no whole number of cells, (600 - 15) / 12 = 48.75 for one. A scroll range
    // that counted the part as a whole cell would end too early and leave the last column under
    // the scroll bar.
    const struct {
        int cell;
        QSize window;
    } cases[] = {{6, {600, 400}}, {12, {600, 400}}, {50, {600, 400}}, {6, {333, 207}}, {17, {900, 700}}};
    for (const auto& c : cases) {
        m->resize(c.window);
        m->sliZoom()->setValue(c.cell == 10 ? 11 : 10); // a change, so the slider delivers the next value
        m->sliZoom()->setValue(c.cell);
        ASSERT_EQ(m->CurrentSize(), c.cell);
        m->hscroll()->setValue(m->hscroll()->maximum());
        m->vscroll()->setValue(m->vscroll()->maximum());
        QApplication::processEvents();
        const QImage shot = m->grab().toImage();
        // Where the last column starts once the scrolled-off ones are taken away; rows also start
        // below the strip. With cells of 12 in a window 600 wide the bar ends at 152, so x0 is 47
        // * 12 = 564 and the cell ends at 576, before the scroll bar at 585.
        const int x0 = (199 - m->hscroll()->value()) * c.cell;
        const int y0 = 29 + (199 - m->vscroll()->value()) * c.cell;
        const QString where = QStringLiteral("cell %1, window %2 x %3")
                                  .arg(c.cell)
                                  .arg(c.window.width())
                                  .arg(c.window.height());
        EXPECT_LE(x0 + c.cell, m->vscroll()->geometry().left()) << where.toStdString();
        EXPECT_LE(y0 + c.cell, m->hscroll()->geometry().top()) << where.toStdString();
        // Its middle and its far corner show the stitch, not a scroll bar.
        EXPECT_EQ(shot.pixelColor(x0 + c.cell / 2, y0 + c.cell / 2), last) << where.toStdString();
        EXPECT_EQ(shot.pixelColor(x0 + c.cell - 2, y0 + c.cell - 2), last) << where.toStdString();
    }
}

// The tool strip's buttons are icons only: no caption is drawn over them.
TEST_F(Viewport, ToolStripShowsNoCaptions) {
    frmMonitor* m = openViewport(*win, -1, -1, -1, -1);
    for (const char* word : {"Colo blocks", "Stitches"}) {
        const iconButton* b = m->LowerToolbar()->GetButton(QString::fromLatin1(word));
        ASSERT_EQ(b->ActionWord, QString::fromLatin1(word));
        EXPECT_FALSE(b->CaptionVisible) << word;
    }
}

} // namespace
