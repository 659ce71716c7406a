#include "design/StructureCommands.h"
#include "AppFixture.h"
#include "chart/ChartFile.h"
#include "chart/MarkEdits.h"
#include "chart/ShapeEdits.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>

#include <array>

#include <functional>

namespace {

class StructureCommandsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        const int slot = app->CreateNewDoc(60, 40, 14.0, true, false, false, false, false);
        ASSERT_EQ(slot, 0);
        win = app->charts[0];
        ASSERT_NE(win, nullptr);
        win->Event_Activate();
        win->palTotalcols = 4;
        for (int i = 1; i <= 4; ++i) {
            win->palRGB[i] = QColor::fromHsv(i * 70, 200, 200);
            win->palrgbalt[i] = win->palRGB[i];
            win->palStrands[i] = 2;
            win->palNumber[i] = QString::number(300 + i);
            win->palName[i] = QStringLiteral("Thread %1").arg(i);
            win->palSymbol[i] = i;
        }
        // Something everywhere: whole and split cells, lines, knots, a progress mark.
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 40; ++y)
                if ((x * 7 + y * 3) % 5 != 0) win->SetFull(x, y, 1 + (x + y) % 4);
        win->SetCul2(12, 12, 3);
        win->SetHSDir(12, 12, 1);
        win->SetMarkup(15, 5, 1);
        win->bThereIsMarkup = true;
        for (int i = 0; i < 30; ++i) {
            ::Add_bs(*win, i * 2, i % 7, i * 2 + 1, i % 7 + 2, 1 + i % 4, 0);
            ::Add_Bead(*win, i * 2 + 0.5, 20.5 + i % 5, 1 + i % 4, i % 3 == 0 ? 1 : 0);
        }
        win->Redraw(false, true);
        path = QDir(app->folder_mycharts).filePath(QStringLiteral("Structure.CHART"));
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }

    QByteArray saved() {
        win->undoHistory().waitForSnapshots();
        EXPECT_TRUE(win->SaveChart(path, true, false, false, false));
        return readAll(path);
    }

    // The edit changes the saved chart, and one Undo gives back the same bytes as before it.
    void expectOneUndo(const std::function<void()>& edit) {
        const QByteArray before = saved();
        ASSERT_EQ(saved(), before) << "saving is not repeatable";
        edit();
        EXPECT_NE(saved(), before);
        win->menuItem(QStringLiteral("EditUndo"))->trigger();
        EXPECT_EQ(saved(), before);
    }

    void trigger(const char* item) {
        QAction* a = win->menuItem(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        a->setEnabled(true);
        a->trigger();
    }

    DesignWindow* win = nullptr;
    QString path;
};

TEST_F(StructureCommandsTest, DeleteSelectedColumnsUndoesInOneStep) {
    const int movedColour = win->cul1(20, 3);
    expectOneUndo([&] {
        win->StartSelector(10, 0, 19, 39);
        trigger("mnuDeletenCols");
        EXPECT_EQ(win->cul1(10, 3), movedColour);
        EXPECT_EQ(win->ChartWidth, 60);
        EXPECT_FALSE(win->selectionShown());
        EXPECT_TRUE(win->bchangedsincesave());
    });
}

TEST_F(StructureCommandsTest, InsertThreeColumnsUndoesInOneStep) {
    const int movedColour = win->cul1(5, 3);
    expectOneUndo([&] {
        win->StartSelector(5, 2, 7, 9);
        trigger("mnuInsertnCols");
        EXPECT_EQ(win->ChartWidth, 63);
        EXPECT_EQ(win->cul1(8, 3), movedColour);
        EXPECT_EQ(win->cul1(5, 3), 0);
    });
}

TEST_F(StructureCommandsTest, ChangeDesignAreaWithNoUndoesInOneStep) {
    expectOneUndo([&] {
        dialogs.answer(QVariantMap{{QStringLiteral("sldwidth"), 80},
                                   {QStringLiteral("sldheight"), 30},
                                   {QStringLiteral("sldhpi"), 18},
                                   {QStringLiteral("txtTitle"), QStringLiteral("New")}});
        dialogs.answer(1); // "Do you want the design resized to fit?" No
        trigger("EditChangeDesignArea");
        EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Do you want the design resized to fit?")));
        EXPECT_EQ(win->ChartWidth, 80);
        EXPECT_EQ(win->ChartHeight, 30);
        EXPECT_EQ(win->hpival, 18.0);
        EXPECT_EQ(win->ChartTitle, QStringLiteral("New"));
        EXPECT_EQ(win->selectedxx, 60);
        EXPECT_EQ(win->selectedyy, 40);
    });
}

// A dialog left with Cancel (no scripted answer), or a refused value, changes nothing: the same
// bytes, no undo step and no change mark.
TEST_F(StructureCommandsTest, CancelledSizeDialogsLeaveTheChartUnchangedAndUnmarked) {
    const struct {
        const char* item;
        QVariantMap answer; // empty: cancelled
    } cases[] = {
        {"EditChangeDesignArea", {}},
        {"EditAdjustSizeforKnitting", {}},
        {"EditAdjustSizeforKnitting",
         {{QStringLiteral("scrlHoriz"), 0}, {QStringLiteral("button"), QStringLiteral("cmdOK")}}},
        {"mEditChangeSize", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const QByteArray before = saved();
        win->bchangedsincesave(false);
        const int entries = win->undoHistory().clipboardCount();
        if (!c.answer.isEmpty()) dialogs.answer(c.answer);
        trigger(c.item);
        EXPECT_EQ(win->undoHistory().clipboardCount(), entries);
        EXPECT_FALSE(win->bchangedsincesave());
        EXPECT_EQ(saved(), before);
    }
    // Confirmed, the same commands mark the chart.
    win->bchangedsincesave(false);
    dialogs.answer(QVariantMap{{QStringLiteral("button"), QStringLiteral("cmdOK")}});
    trigger("EditAdjustSizeforKnitting");
    EXPECT_TRUE(win->bchangedsincesave());
    win->bchangedsincesave(false);
    dialogs.answer(QVariantMap{{QStringLiteral("sldwidth"), 70}});
    dialogs.answer(1);
    trigger("EditChangeDesignArea");
    EXPECT_EQ(win->ChartWidth, 70);
    EXPECT_TRUE(win->bchangedsincesave());
}

TEST_F(StructureCommandsTest, CropToAnOvalUndoesInOneStep) {
    expectOneUndo([&] {
        win->bSelectingAnOval = true;
        win->StartSelector(5, 5, 30, 25);
        win->DoCrop2019(true, true);
        EXPECT_FALSE(win->selectionShown());
        // The oval's corners are emptied; the design moved to the top left and the chart shrank.
        EXPECT_EQ(win->cul1(0, 0), 0);
        EXPECT_LE(win->ChartWidth, 26);
        EXPECT_LE(win->ChartHeight, 21);
    });
}

TEST_F(StructureCommandsTest, CentreShiftAndSymmetryUndoInOneStepEach) {
    // The design away from the top left and off centre, so that every command moves something.
    for (int x = 0; x < 1000; ++x)
        for (int y = 0; y < 1000; ++y)
            if (x < 5 || x >= 30 || y < 5 || y > 30) win->SetFull(x, y, 0);
    win->colKnots.clear();
    win->colBackStitches.clear();
    for (int i = 0; i < 8; ++i) {
        ::Add_bs(*win, 6 + i * 2, 6 + i, 7 + i * 2, 8 + i, 1 + i % 4, 0);
        ::Add_Bead(*win, 6.5 + i * 2, 20.5 + i % 5, 1 + i % 4, i % 3 == 0 ? 1 : 0);
    }
    for (const char* item : {"EditAutoCentre", "InsertOnlyColumnonleft", "InsertOnlyRow1", "mnySymettry",
                             "mnuDespeckle", "EditMoveToTopLeft", "mnuShrink"}) {
        SCOPED_TRACE(item);
        expectOneUndo([&] { trigger(item); });
    }
}

TEST_F(StructureCommandsTest, ResizeDialogScalesAndCancelLeavesTheChart) {
    const QByteArray before = saved();
    trigger("mEditChangeSize"); // cancelled
    EXPECT_EQ(saved(), before);
    expectOneUndo([&] {
        dialogs.answer(QVariantMap{{QStringLiteral("slider1"), 50}, {QStringLiteral("ChkKnot"), true}});
        trigger("mEditChangeSize");
        EXPECT_EQ(win->ChartWidth, 30);
        EXPECT_EQ(win->ChartHeight, 20);
        EXPECT_FALSE(win->colKnots.isEmpty());
        EXPECT_TRUE(win->colBackStitches.isEmpty());
    });
}

TEST_F(StructureCommandsTest, KnittingStretchRefusesZeroAndUndoesInOneStep) {
    dialogs.answer(
        QVariantMap{{QStringLiteral("scrlHoriz"), 0}, {QStringLiteral("button"), QStringLiteral("cmdOK")}});
    trigger("EditAdjustSizeforKnitting");
    EXPECT_EQ(win->ChartHeight, 40);
    EXPECT_FALSE(dialogs.messages().isEmpty());
    expectOneUndo([&] {
        dialogs.answer(QVariantMap{{QStringLiteral("button"), QStringLiteral("cmdOK")}}); // 10 across, 16 up
        trigger("EditAdjustSizeforKnitting");
        EXPECT_EQ(win->ChartHeight, 64);
    });
}

// A border whose margins leave no repeat, or that would grow past 999, is refused with a message
// and leaves no new window.
TEST_F(StructureCommandsTest, UnusableBorderFilesAreRefused) {
    QDir().mkpath(app->folder_borders);
    const int slot = app->CreateNewDoc(20, 10, 14.0, false, false, false, false, false);
    ASSERT_GT(slot, 0);
    DesignWindow* maker = app->charts[size_t(slot)];
    maker->SetFull(1, 1, 1);
    maker->borderLeft = 10;
    maker->borderright = 10;
    ASSERT_TRUE(maker->SaveChart(QDir(app->folder_borders).filePath(QStringLiteral("A wide.border")), true,
                                 false, false, false));
    maker->borderLeft = 2;
    maker->borderright = 2;
    maker->bordertop = 2;
    maker->borderbottom = 2;
    ASSERT_TRUE(maker->SaveChart(QDir(app->folder_borders).filePath(QStringLiteral("B fine.border")), true,
                                 false, false, false));
    maker->bchangedsincesave(false);
    maker->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(app->openChartCount(), 1);

    // Margins wider than the border.
    dialogs.answer(
        QVariantMap{{QStringLiteral("lstborders"), 0}, {QStringLiteral("button"), QStringLiteral("btnOK")}});
    trigger("mnuBorder");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogs.wasShown(
        QStringLiteral("This border cannot be used: its margins leave no room for the repeat.")));
    EXPECT_EQ(app->openChartCount(), 1);

    // A good border around a chart too large for it: 67 repeats 15 wide, with the margins, pass 999.
    win->ChartWidth = 996;
    dialogs.clear();
    dialogs.answer(
        QVariantMap{{QStringLiteral("lstborders"), 1}, {QStringLiteral("button"), QStringLiteral("btnOK")}});
    trigger("mnuBorder");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogs.wasShown(
        QStringLiteral("This border would make the chart larger than 999 x 999 and cannot be used.")));
    EXPECT_EQ(app->openChartCount(), 1);
    EXPECT_NE(win->m_originalname, QStringLiteral("Untitled"));
}

// A good border grows round the chart in a new window: the corners and edges of the border file stay,
// its repeat is pasted once per repeat the chart needs, and the chart's design lands inside the frame.
void giveBorderThreads(DesignWindow& w) {
    w.palTotalcols = 4;
    for (int i = 1; i <= 4; ++i) {
        w.palRGB[i] = QColor::fromHsv(i * 70, 200, 200);
        w.palrgbalt[i] = w.palRGB[i];
        w.palStrands[i] = 2;
        w.palNumber[i] = QString::number(300 + i);
        w.palName[i] = QStringLiteral("Thread %1").arg(i);
        w.palSymbol[i] = i;
    }
}

// The border file "Frame.border" in the borders folder: 12 x 10 with margins 3, 3, 2, 2, a repeat
// 5 wide and 6 high, one mark in the repeat's top edge.
void writeFrameBorder(Kestrova& app) {
    QDir().mkpath(app.folder_borders);
    const int makerSlot = app.CreateNewDoc(12, 10, 14.0, false, false, false, false, false);
    ASSERT_GT(makerSlot, 0);
    DesignWindow* maker = app.charts[size_t(makerSlot)];
    giveBorderThreads(*maker);
    maker->SetFull(0, 0, 1);
    maker->SetFull(11, 9, 2);
    maker->SetFull(4, 0, 3);
    maker->borderLeft = 3;
    maker->borderright = 3;
    maker->bordertop = 2;
    maker->borderbottom = 2;
    ASSERT_TRUE(maker->SaveChart(QDir(app.folder_borders).filePath(QStringLiteral("Frame.border")), true,
                                 false, false, false));
    maker->bchangedsincesave(false);
    maker->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Edit > Add a border on the chart with the first border of the list; the new window, or null.
DesignWindow* addFrameBorder(Kestrova& app, ScriptedDialogs& dialogs, DesignWindow& original) {
    const std::array<DesignWindow*, Kestrova::kMaxCharts> before = app.charts;
    dialogs.answer(
        QVariantMap{{QStringLiteral("lstborders"), 0}, {QStringLiteral("button"), QStringLiteral("btnOK")}});
    QAction* item = original.menuItem(QStringLiteral("mnuBorder"));
    if (!item) return nullptr;
    item->setEnabled(true);
    item->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (std::size_t i = 0; i < app.charts.size(); ++i)
        if (app.charts[i] && app.charts[i] != before[i]) return app.charts[i];
    return nullptr;
}

TEST_F(StructureCommandsTest, BorderRepeatsRoundTheChartInANewWindow) {
    writeFrameBorder(*app);
    auto threads = giveBorderThreads;

    struct Case {
        int width, height;      // the chart bordered
        int grownW, grownH;     // the bordered chart
        QList<int> repeatMarks; // columns of the top edge holding the repeated mark
    };
    const Case cases[] = {{5, 6, 12, 11, {4}}, {11, 6, 22, 11, {4, 9, 14}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const int slot = app->CreateNewDoc(c.width, c.height, 14.0, true, false, false, false, false);
        ASSERT_GT(slot, 0);
        DesignWindow* original = app->charts[size_t(slot)];
        threads(*original);
        original->SetFull(1, 1, 4);
        original->Event_Activate();
        const QString originalName = original->m_originalname;
        const QString originalTitle = original->windowTitle();

        DesignWindow* bordered = addFrameBorder(*app, dialogs, *original);
        ASSERT_NE(bordered, nullptr);
        EXPECT_EQ(bordered->ChartWidth, c.grownW);
        EXPECT_EQ(bordered->ChartHeight, c.grownH);
        auto rgb = [&](int x, int y) {
            const int n = bordered->cul1(x, y);
            return n > 0 ? bordered->palRGB[n].rgb() : QRgb(0);
        };
        EXPECT_EQ(rgb(0, 0), original->palRGB[1].rgb());
        // The bottom right corner moves with the right and bottom margins.
        EXPECT_EQ(rgb(c.grownW - 1, c.grownH - 2), original->palRGB[2].rgb());
        for (int x = 1; x < c.grownW; ++x)
            EXPECT_EQ(rgb(x, 0), c.repeatMarks.contains(x) ? original->palRGB[3].rgb() : QRgb(0)) << x;
        // The chart's one stitch, somewhere inside the frame and nowhere else.
        int found = 0;
        for (int x = 0; x < c.grownW; ++x)
            for (int y = 0; y < c.grownH; ++y)
                if (rgb(x, y) == original->palRGB[4].rgb()) {
                    ++found;
                    EXPECT_TRUE(x >= 3 && x < c.grownW - 4 && y >= 2 && y < c.grownH - 3) << x << "," << y;
                }
        EXPECT_EQ(found, 1);
        // A new design in no file: Save asks for a name, closing asks first.
        EXPECT_TRUE(bordered->m_originalname.isEmpty());
        EXPECT_FALSE(bordered->bSavedAlready);
        EXPECT_EQ(bordered->windowTitle(), QStringLiteral("Untitled"));
        EXPECT_TRUE(bordered->bchangedsincesave());
        EXPECT_EQ(bordered->hpival, 14.0);
        EXPECT_FALSE(app->bSomethingToPaste);
        // The chart the border went round keeps its name.
        EXPECT_EQ(original->m_originalname, originalName);
        EXPECT_EQ(original->windowTitle(), originalTitle);

        bordered->bchangedsincesave(false);
        bordered->close();
        original->bchangedsincesave(false);
        original->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialogs.clear();
    }
}

// The bordered chart is a design in no file yet: closing it asks, Save asks for a name, and nothing
// lands in the program's working folder. The chart it went round keeps its file and title.
TEST_F(StructureCommandsTest, BorderedChartIsANewDesignThatAsksBeforeItIsLost) {
    writeFrameBorder(*app);
    QDir().mkpath(app->folder_mycharts);
    const QString flower = QDir(app->folder_mycharts).filePath(QStringLiteral("flower.chart"));
    const int slot = app->CreateNewDoc(5, 6, 14.0, true, false, false, false, false);
    ASSERT_GT(slot, 0);
    DesignWindow* original = app->charts[size_t(slot)];
    giveBorderThreads(*original);
    original->SetFull(1, 1, 4);
    ASSERT_TRUE(original->SaveChart(flower, true, true, false, false));
    original->Event_Activate();
    const QByteArray flowerBytes = readAll(flower);

    const QString working = tmp.filePath(QStringLiteral("working"));
    QDir().mkpath(working);
    const QString wasCurrent = QDir::currentPath();
    QDir::setCurrent(working);
    struct Restore {
        QString path;
        ~Restore() { QDir::setCurrent(path); }
    } restore{wasCurrent};

    dialogs.clear();
    DesignWindow* bordered = addFrameBorder(*app, dialogs, *original);
    ASSERT_NE(bordered, nullptr);
    EXPECT_EQ(original->m_originalname, flower);
    EXPECT_EQ(original->windowTitle(), QStringLiteral("flower.chart"));
    EXPECT_NE(bordered->windowTitle(), original->windowTitle());
    QPointer<DesignWindow> guard(bordered);

    // Ctrl+W: the save question, cancelled; the window stays.
    dialogs.clear();
    dialogs.answer(2); // Cancel
    bordered->menuItem(QStringLiteral("FileClose"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(guard.isNull());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Do you want to save changes")));

    // Save asks where, offering the chart folder; cancelled, nothing is written anywhere.
    dialogs.clear();
    bordered->menuItem(QStringLiteral("FileSave"))->trigger();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("save"));
    EXPECT_EQ(dialogs.shown[0].initial, flower);
    EXPECT_TRUE(QDir(working).isEmpty()) << QDir(working).entryList().join(u' ').toStdString();
    EXPECT_TRUE(bordered->bchangedsincesave());

    // Its offered name is the original's: taking it asks before the original goes, and "No" keeps it.
    dialogs.clear();
    dialogs.answer(flower);
    dialogs.answer(1); // No
    bordered->menuItem(QStringLiteral("FileSave"))->trigger();
    EXPECT_EQ(readAll(flower), flowerBytes);

    // A name of its own: the bordered design is there, and the window now carries that file.
    const QString framed = QDir(app->folder_mycharts).filePath(QStringLiteral("framed flower"));
    dialogs.clear();
    dialogs.answer(framed);
    bordered->menuItem(QStringLiteral("FileSave"))->trigger();
    EXPECT_EQ(bordered->m_originalname, framed + QStringLiteral(".chart"));
    Chart read;
    ASSERT_TRUE(LoadChartNew(read, readAll(framed + QStringLiteral(".chart"))).ok);
    EXPECT_EQ(read.ChartWidth, bordered->ChartWidth);
    EXPECT_FALSE(bordered->bchangedsincesave());
    EXPECT_TRUE(QDir(working).isEmpty()) << QDir(working).entryList().join(u' ').toStdString();
}

} // namespace
