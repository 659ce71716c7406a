// What a chart window holds once it is made the user's way: File > New at the dialog's defaults
// (plain, knitting and plastic canvas) and a shipped sample opened from the support folder.
#include "AppFixture.h"

#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTimer>
#include <QVariant>

#include <functional>

namespace {

// One row of a start-value check. Values travel as QVariant so that bools, numbers, sizes and
// strings can share a list, and the reader takes the window as an argument, so the same rows serve
// a plain, a knitting, a plastic canvas or an opened chart.
struct StartValue {
    // Printed when the row fails, and also the key by which a row is patched: expectStartValues
    // looks for "OffScreen" and the opened-sample test for "ProgressMarker". Renaming either row
    // in the table alone would leave its placeholder or literal in force.
    const char* name;
    std::function<QVariant(DesignWindow&)> read;
    QVariant want;
};

// Reduces a colour to its 32-bit value with alpha forced opaque, so colours are compared by red,
// green and blue alone. QColor(160, 160, 160) becomes 0xffa0a0a0.
QVariant colour(const QColor& c) { return QVariant(c.rgb()); }

// The values every fresh window starts with, whatever its kind and however its chart arrived.
QList<StartValue> commonStartValues() {
    using W = DesignWindow;
    // Builds a fresh list on each call, so a test may append rows or change a wanted value without
    // touching another test. A reader runs when its row is checked, not here.
    return {
        {"bThereIsMarkup", [](W& w) { return QVariant(w.bThereIsMarkup); }, false},
        {"ProgressMarker", [](W& w) { return QVariant(w.ProgressMarker); }, -3000},
        {"CurrentColorway", [](W& w) { return QVariant(w.CurrentColorway); }, 0},
        {"colorway1used", [](W& w) { return QVariant(w.colorway1used); }, false},
        {"mdupesymbols", [](W& w) { return QVariant(w.mdupesymbols); }, false},
        {"bSmallList", [](W& w) { return QVariant(w.bSmallList); }, false},
        {"bSymbolBeingEdited", [](W& w) { return QVariant(w.bSymbolBeingEdited); }, 1},
        {"bIsSymbol", [](W& w) { return QVariant(w.bIsSymbol); }, false},
        {"bIsborder", [](W& w) { return QVariant(w.bIsborder); }, false},
        {"bAlphabetSize", [](W& w) { return QVariant(w.bAlphabetSize); }, false},
        {"bHasExtraDetail", [](W& w) { return QVariant(w.bHasExtraDetail); }, false},
        {"bIsLayerEditor", [](W& w) { return QVariant(w.bIsLayerEditor); }, false},
        {"bvirgin", [](W& w) { return QVariant(w.bvirgin()); }, true},
        {"bchangedsincesave", [](W& w) { return QVariant(w.bchangedsincesave()); }, false},
        {"bRecentChange", [](W& w) { return QVariant(w.bRecentChange); }, true},
        {"bActivating", [](W& w) { return QVariant(w.bActivating); }, false},
        {"TopLeftX", [](W& w) { return QVariant(w.TopLeftX); }, 0},
        {"TopLeftY", [](W& w) { return QVariant(w.TopLeftY); }, 0},
        {"bGridVisible", [](W& w) { return QVariant(w.bGridVisible); }, true},
        {"Guidelines", [](W& w) { return QVariant(w.Guidelines); }, 0},
        {"ReverseCount", [](W& w) { return QVariant(w.ReverseCount); }, false},
        {"bHighlightCurrent", [](W& w) { return QVariant(w.bHighlightCurrent); }, false},
        {"UserSelectedCloth", [](W& w) { return QVariant(w.UserSelectedCloth); }, 0},
        {"picCloth", [](W& w) { return QVariant(w.picCloth.size()); }, QSize(48, 48)},
        {"OnionNudgeX", [](W& w) { return QVariant(w.OnionNudgeX); }, 0.0},
        {"OnionNudgeY", [](W& w) { return QVariant(w.OnionNudgeY); }, 0.0},
        {"onionscale", [](W& w) { return QVariant(w.onionscale); }, 1.0},
        {"OnionRot", [](W& w) { return QVariant(w.OnionRot); }, 0.0},
        {"bFirstUse", [](W& w) { return QVariant(w.bFirstUse); }, false},
        {"bInitOK", [](W& w) { return QVariant(w.bInitOK); }, true},
        {"bresizing", [](W& w) { return QVariant(w.bresizing); }, false},
        {"bSetupBar", [](W& w) { return QVariant(w.bSetupBar); }, true},
        {"OffScreen", [](W& w) { return QVariant(w.OffScreen.size()); }, QVariant()}, // filled in below
        {"of2 as OffScreen", [](W& w) { return QVariant(w.of2.size() == w.OffScreen.size()); }, true},
        {"shapepic", [](W& w) { return QVariant(w.shapepic.size()); }, QSize(999, 999)},
        {"iDrawMode", [](W& w) { return QVariant(w.iDrawMode); }, 1},
        {"DrawModeBeforePaste", [](W& w) { return QVariant(w.DrawModeBeforePaste); }, 1},
        {"paintthick", [](W& w) { return QVariant(w.paintthick); }, 1},
        {"fsFillStyle", [](W& w) { return QVariant(w.fsFillStyle); }, 0},
        {"mCurrentShape", [](W& w) { return QVariant(w.mCurrentShape); }, 0},
        {"bDrawHollowRect", [](W& w) { return QVariant(w.bDrawHollowRect); }, false},
        {"bDrawHollowCirc", [](W& w) { return QVariant(w.bDrawHollowCirc); }, false},
        {"bDrawingasMeasure", [](W& w) { return QVariant(w.bDrawingasMeasure); }, false},
        {"bFillAsMotif", [](W& w) { return QVariant(w.bFillAsMotif); }, false},
        {"bFillAsMarkup", [](W& w) { return QVariant(w.bFillAsMarkup); }, false},
        {"bsFillmode", [](W& w) { return QVariant(w.bsFillmode); }, QString()},
        {"mirrorwanted", [](W& w) { return QVariant(w.mirrorwanted); }, false},
        {"vMirrorwanted", [](W& w) { return QVariant(w.vMirrorwanted); }, false},
        {"bRotatewanted", [](W& w) { return QVariant(w.bRotatewanted); }, true},
        {"m_lastText", [](W& w) { return QVariant(w.m_lastText); }, QString()},
        {"stitchadded", [](W& w) { return QVariant(w.stitchadded); }, false},
        {"bSelectingAnOval", [](W& w) { return QVariant(w.bSelectingAnOval); }, false},
        {"mpoints", [](W& w) { return QVariant(int(w.mpoints.size())); }, 0},
        {"Lassoimage", [](W& w) { return QVariant(w.Lassoimage.isNull()); }, true},
        {"bPasteAsLayer", [](W& w) { return QVariant(w.bPasteAsLayer()); }, false},
        {"bOkToUndo", [](W& w) { return QVariant(w.undoHistory().bOkToUndo()); }, false},
        {"bAsTentStitch", [](W& w) { return QVariant(w.bAsTentStitch); }, false},
        {"EditLayerparent", [](W& w) { return QVariant(w.EditLayerparent.isNull()); }, true},
        {"EditLayerOrigLeft", [](W& w) { return QVariant(w.EditLayerOrigLeft); }, 0},
        {"EditLayerOrigTop", [](W& w) { return QVariant(w.EditLayerOrigTop); }, 0},
        {"HighlightedBackStitch", [](W& w) { return QVariant(w.HighlightedBackStitch); }, QString()},
        {"HighlightedKnot", [](W& w) { return QVariant(w.HighlightedKnot); }, QString()},
        {"bOKToflash", [](W& w) { return QVariant(w.bOKToflash); }, false},
        {"flshTimer running", [](W& w) { return QVariant(w.flshTimer()->isActive()); }, false},
        {"redrawtimer running", [](W& w) { return QVariant(w.redrawtimer()->isActive()); }, true},
    };
}

// Takes the rows by value because it patches one of them, and uses non-fatal expectations, so a
// run reports each mismatching field rather than stopping at the first.
void expectStartValues(DesignWindow& win, QList<StartValue> rows) {
    for (StartValue& row : rows) {
        // The off-screen picture is wanted at the size of the grid widget, which depends on the
        // window's layout and so can't be a literal in the table. It is filled in from the window
        // under test; the "of2 as OffScreen" row then ties the second picture to the same size.
        if (QLatin1String(row.name) == QLatin1String("OffScreen")) row.want = QVariant(win.maingrid()->size());
        const QVariant got = row.read(win);
        EXPECT_EQ(got, row.want) << row.name << ": " << qPrintable(QDebug::toString(got)) << " wanted "
                                 << qPrintable(QDebug::toString(row.want));
    }
}

// Starts the application for each test and closes its charts afterwards, so a test can count on
// its first chart landing in slot 0.
class NewWindowStateTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->Event_Open();
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    // File > New (or the knitting or plastic-canvas item) with OK pressed at the dialog's defaults.
    DesignWindow* newChart(bool knit, bool plastic) {
        // The answer is queued before NewFile because the dialog is met inside that call. It names
        // just the button and no field, so the size and the rest stay at what the dialog proposes.
        dialogs.answer(QVariantMap{{QStringLiteral("button"), QStringLiteral("btnOK")}});
        app->NewFile(knit, plastic);
        // Reads slot 0, so the helper expects no other chart to be open: with one open, the new
        // window would land in the next slot and the older one would be returned.
        DesignWindow* win = app->charts[0];
        if (win) {
            win->show();
            // The wanted values describe a window that has been shown and activated, among them
            // the running redrawtimer and the OffScreen size, so both steps belong to the helper.
            win->Event_Activate();
        }
        return win;
    }
};

TEST_F(NewWindowStateTest, NewChartAtTheDialogDefaults) {
    DesignWindow* win = newChart(false, false);
    ASSERT_NE(win, nullptr);
    QList<StartValue> rows = commonStartValues();
    using W = DesignWindow;
    // These rows stay out of the common list because a knitting, plastic canvas or opened chart
    // may differ in them, for example in bIsKnit, bIsPlastic or bSavedAlready.
    rows += QList<StartValue>{
        {"ChartTitle", [](W& w) { return QVariant(w.ChartTitle); }, QString()},
        {"mComments", [](W& w) { return QVariant(w.mComments); }, QString()},
        {"pdfNotes", [](W& w) { return QVariant(w.pdfNotes); }, QString()},
        {"creator", [](W& w) { return QVariant(w.creator); }, QString()},
        {"footer3", [](W& w) { return QVariant(w.footer3); }, QString()},
        {"m_originalname", [](W& w) { return QVariant(w.m_originalname); }, QString()},
        {"knitfactor", [](W& w) { return QVariant(w.knitfactor); }, 1.0},
        {"xoffset", [](W& w) { return QVariant(w.xoffset); }, 0},
        {"borderLeft", [](W& w) { return QVariant(w.borderLeft); }, 0},
        {"ApertureType", [](W& w) { return QVariant(w.ApertureType); }, QStringLiteral("None")},
        {"ApertureBorder", [](W& w) { return QVariant(w.ApertureBorder); }, 0},
        {"bIsKnit", [](W& w) { return QVariant(w.bIsKnit); }, false},
        {"bIsPlastic", [](W& w) { return QVariant(w.bIsPlastic); }, false},
        {"bReadOnly", [](W& w) { return QVariant(w.bReadOnly); }, false},
        {"bSavedAlready", [](W& w) { return QVariant(w.bSavedAlready); }, false},
        {"iViewMode", [](W& w) { return QVariant(w.iViewMode); }, 0},
        {"bBacksVisible", [](W& w) { return QVariant(w.bBacksVisible); }, true},
        {"ThinGridcolor", [](W& w) { return colour(w.ThinGridcolor); }, colour(QColor(160, 160, 160))},
        {"ThickGridColor", [](W& w) { return colour(w.ThickGridColor); }, colour(QColor(0, 0, 0))},
        {"currcolor", [](W& w) { return QVariant(w.currcolor); }, 1},
        {"backstitches", [](W& w) { return QVariant(int(w.colBackStitches.size())); }, 0},
        {"knots", [](W& w) { return QVariant(int(w.colKnots.size())); }, 0},
        {"comment boxes", [](W& w) { return QVariant(int(w.mCommentBoxes.size())); }, 0},
        {"Onionpicpath", [](W& w) { return QVariant(w.Onionpicpath); }, QString()},
        {"BundledPics", [](W& w) { return QVariant(int(w.BundledPics.size())); }, 0},
        {"OnionPic", [](W& w) { return QVariant(w.OnionPic.isNull()); }, true},
        {"ChartWidth", [](W& w) { return QVariant(w.ChartWidth); }, 200},
        {"ChartHeight", [](W& w) { return QVariant(w.ChartHeight); }, 200},
        {"hpival", [](W& w) { return QVariant(w.hpival); }, 14.0},
        {"thisinstance", [](W& w) { return QVariant(w.thisinstance); }, 0},
        // The slider shows the preferred zoom and the cells are drawn at it.
        {"slidezoom", [](W& w) { return QVariant(w.slidezoom()->value()); }, 6},
        {"SquareSize", [](W& w) { return QVariant(w.SquareSize); }, 6},
        {"squaresizey", [](W& w) { return QVariant(w.squaresizey); }, 6},
    };
    expectStartValues(*win, rows);
    EXPECT_EQ(win->mCopyRite, app->defcopyright);
    EXPECT_GT(win->palTotalcols, 0); // the entries of the default palette file
    bool anyCell = false;
    // Samples the cell planes instead of reading a million cells in each. Steps of 997 visit
    // indices 0, 997, 1994 and so on up to 999991, which makes 1004 samples per plane; as 997
    // shares no factor with 1000, successive samples fall at different places within a run of
    // 1000. The loop ends at the first cell that is not empty.
    for (int i = 0; i < 1000 * 1000 && !anyCell; i += 997)
        anyCell = win->Stitches1[i] || win->Stitches2[i] || win->StitchesDir[i] || win->StitchesMarkup[i];
    EXPECT_FALSE(anyCell);
}

TEST_F(NewWindowStateTest, KnittingAndPlasticChartsStartWithTheirOwnPaletteAndView) {
    DesignWindow* knit = newChart(true, false);
    ASSERT_NE(knit, nullptr);
    expectStartValues(*knit, commonStartValues());
    EXPECT_TRUE(knit->bIsKnit);
    EXPECT_EQ(knit->palTotalcols, 36);
    // For a knitting chart palNumber holds the stitch's instruction text. Three entries are
    // spot-checked, the first, the last and one close to the end, which would show a list that has
    // shifted by a row.
    EXPECT_EQ(knit->palNumber[1], QStringLiteral("K on RS,p on WS"));
    EXPECT_EQ(knit->palNumber[34], QStringLiteral("2/2 LC SI 2 to cn,hold to front,k2;k2 from cn\""));
    EXPECT_EQ(knit->palNumber[36], QStringLiteral("2/2 LPC SI 2 to cn,hold to front,p2;k2 from cn"));
    // Entries count from 1, so the loop runs to 36 inclusive. Giving entry i symbol i means that
    // no two stitches share a symbol, while black and two strands are the same for the whole list.
    for (int i = 1; i <= 36; ++i) {
        EXPECT_EQ(knit->palSymbol[i], i);
        EXPECT_EQ(knit->palStrands[i], 2);
        EXPECT_EQ(knit->palRGB[i].rgb(), QColor(0, 0, 0).rgb());
        // A stitch is no thread: nothing of a thread palette is left beside its text.
        EXPECT_EQ(knit->palName[i], QString()) << i;
        EXPECT_EQ(knit->palInfo[i], QString()) << i;
    }
    // newChart reads slot 0, so the knitting chart has to go before the plastic one is made; knit
    // must not be used past this point.
    closeAllCharts();

    DesignWindow* plastic = newChart(false, true);
    ASSERT_NE(plastic, nullptr);
    expectStartValues(*plastic, commonStartValues());
    EXPECT_TRUE(plastic->bIsPlastic);
    EXPECT_EQ(plastic->iViewMode, 0);
    EXPECT_GT(plastic->palTotalcols, 0);
}

TEST_F(NewWindowStateTest, OpenedSampleStartsWithAFreshView) {
    const QString sample = QDir(app->folder_samples).filePath(QStringLiteral("Cockerel.chart"));
    ASSERT_TRUE(QFile::exists(sample));
    app->Event_OpenDocument(sample);
    DesignWindow* win = app->charts[0];
    ASSERT_NE(win, nullptr);
    win->show();
    win->Event_Activate();
    // ProgressMarker may come with the file, so its row is given the window's own value and can't
    // fail. The rest of the common rows apply as they stand, among them bvirgin true and
    // bchangedsincesave false.
    QList<StartValue> rows = commonStartValues();
    // Opening belongs the chart to its file; nothing of it is a change yet.
    for (StartValue& row : rows)
        if (QLatin1String(row.name) == QLatin1String("ProgressMarker")) row.want = win->ProgressMarker;
    expectStartValues(*win, rows);
    EXPECT_TRUE(win->bSavedAlready);
    EXPECT_GT(win->palTotalcols, 0);
}

// A damaged default palette: each new chart says so once and still opens, with no threads.
TEST_F(NewWindowStateTest, DamagedDefaultPaletteIsReportedOnceAndTheChartStillOpens) {
    const QString file = QDir(app->Folder_Threads).filePath(QStringLiteral("default.palette"));
    ASSERT_TRUE(QFile::exists(file));
    // Keeping the first 100 bytes leaves a file that exists but can't be read to its end, which is
    // a different case from a missing palette.
    writeAll(file, readAll(file).left(100));
    auto paletteReports = [this] {
        int n = 0;
        for (const QString& text : dialogs.messages())
            n += text.contains(QStringLiteral("load the palette")) ? 1 : 0;
        return n;
    };
    // The first chart is left open, so the second pass lands in slot 1 and the loop variable
    // serves as the slot index. The second pass shows that the report belongs to each new chart
    // and not to the first one alone.
    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(slot);
        // Without this the second pass would count the first chart's message too and find 2.
        dialogs.shown.clear();
        dialogs.answer(QVariantMap{{QStringLiteral("button"), QStringLiteral("btnOK")}});
        app->NewFile(false, false);
        DesignWindow* win = app->charts[size_t(slot)];
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(paletteReports(), 1);
        // A palette that can't be read leaves no entries at all, not a partial list, while the
        // window still counts as initialised and keeps the dialog's width of 200.
        EXPECT_EQ(win->palTotalcols, 0);
        EXPECT_TRUE(win->bInitOK);
        EXPECT_EQ(win->ChartWidth, 200);
    }
}

} // namespace
