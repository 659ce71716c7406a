// The print settings window over a chart copy, with pages from a stand-in for the page layout.
#include "ChartWindows.h"
#include "PrintSettingsFakePages.h"

#include "app/Kestrova.h"
#include "base/Strings.h"
#include "controls/MiniScroll.h"
#include "controls/iconButton.h"
#include "controls/zPopupMenu.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "platform/FileReplace.h"
#include "platform/PopupMenu.h"
#include "print/PageLayout.h"
#include "print/PrintSettingsFile.h"
#include "print/ui/PrintCopy.h"
#include "print/ui/frmPrintSettings.h"
#include "windows/PaintedCanvas.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPdfDocument>
#include <QPrinter>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include <sys/stat.h>

namespace {

// Drives the print settings window over a chart window, with FakePages recording each request
// unless a test asks for the real layout. A test sets preferences and chart values first, because
// open() loads them into the form; it then calls handlers directly and reads the form, the
// application's options and the recorded calls. Menu choices come from pick() and dialog answers
// are queued in dialogs, so both must be ready before the action that needs them. The form points
// at the PrintCopy and at the fake pages, and so must go before them.
class PrintSettingsWindow : public ChartWindowTest {
protected:
    void SetUp() override {
        // The base comes first because it provides the application object used from here on.
        ChartWindowTest::SetUp();
        if (!app->pdfSetts) app->pdfSetts = std::make_unique<PDFSettings>();
        // The fake pages write into the application's own temporary folder, where the window looks
        // for page files. It is emptied first, since one test checks that no page file exists.
        pages.folder = app->folder_temp;
        QDir(app->folder_temp).removeRecursively();
        QDir().mkpath(app->folder_temp);
        app->bPrinterSetup = true;
    }
    // The chooser is global and would answer menus in later tests. The form goes before the copy,
    // to which it holds a plain pointer, and both go before the base takes down the chart window
    // they were made from.
    void TearDown() override {
        platform::setPopupChooser({});
        form.reset();
        copy.reset();
        ChartWindowTest::TearDown();
    }
    // The window for the whole chart, its options loaded and the first count made.
    // A selection may be given as the stitches across and down from the corner.
    frmPrintSettings& open(bool selection = false, bool realPages = false, QSize selected = {}) {
        // Replacing the copy destroys the old one while an old form may still point at it, so a
        // test that opens twice must reset the form first, then the copy.
        copy = std::make_unique<PrintCopy>(*win, false);
        form = std::make_unique<frmPrintSettings>(false, win);
        form->bselected = selection;
        form->startx = 0;
        form->starty = 0;
        // The range is inclusive: a selection 10 across ends at 9. The default QSize is empty and
        // stands for the whole chart.
        form->endx = selected.isEmpty() ? copy->chart.ChartWidth - 1 : selected.width() - 1;
        form->endy = selected.isEmpty() ? copy->chart.ChartHeight - 1 : selected.height() - 1;
        form->parentwin = win;
        form->printing = copy.get();
        // Passed by reference, so that calls are recorded in the fixture's own object and a later
        // change, such as pages.fail, reaches the window.
        if (!realPages) form->pageSource = std::ref(pages);
        // Comes last because it loads the options and makes the first count, which needs the
        // range, the copy and the page source set above.
        form->Event_Activate();
        return *form;
    }
    // The next pop-up menu picks the entry of that index (-1 dismisses it).
    void pick(int index) {
        // The index is captured by value because the chooser outlives this call. It stays in force
        // for each later menu until it is replaced, and an index past the end dismisses the menu.
        platform::setPopupChooser([index](QMenu& menu, const QPoint&) -> QAction* {
            const QList<QAction*> actions = menu.actions();
            return index >= 0 && index < actions.size() ? actions[index] : nullptr;
        });
    }
    // Members are destroyed in reverse order, so the form goes first, then the copy, then the
    // pages the form refers to.
    FakePages pages;
    std::unique_ptr<PrintCopy> copy;
    std::unique_ptr<frmPrintSettings> form;
};

} // namespace

TEST_F(PrintSettingsWindow, BuiltWindowHasTheFormsStateAndRunsNoHandler) {
    // Built without open(), so only the constructor has run. The style list is still empty and the
    // count label holds its design text; a handler running too early would show in either.
    frmPrintSettings f(false, win);
    EXPECT_EQ(f.minimumSize(), QSize(778, 588));
    EXPECT_EQ(f.PagePanel1->currentIndex(), 0);
    EXPECT_TRUE(f.lstFiles->isHidden());
    EXPECT_TRUE(f.btnExport->isHidden());
    EXPECT_TRUE(f.chkUsedOnly->isHidden());
    EXPECT_TRUE(f.lblBulkExport->isHidden());
    EXPECT_FALSE(f.imgwell->isEnabled());
    EXPECT_EQ(f.PrintyOutPutType->ListCount(), 0);
    EXPECT_EQ(f.lblPageCount1->text(), "ABC");
    EXPECT_EQ(f.txtSizes->placeholderText(), "050");
    // The names are looked up as object names, on which the next test also depends.
    for (const char* name : {"Canvas1", "pagenum", "pluspage", "minuspage", "keysize", "sliSizes", "cnvThick"})
        EXPECT_NE(f.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
}

// Controls stand in their places across the form, in window coordinates also on the two pages,
// and keep them in proportion when the window is resized; every control of a page lies on it.
// (Texts may run past their boxes in a wide font, so the boxes checked are not texts.)
TEST_F(PrintSettingsWindow, ControlsKeepTheirBoxesInProportion) {
    frmPrintSettings f(false, win);
    struct Case {
        const char* name;
        QRect box; // at 778 x 616
    };
    const Case cases[] = {
        {"SegmentedControl1", {276, 20, 218, 24}}, {"PagePanel1", {20, 56, 738, 497}},
        {"btncancel", {20, 578, 97, 28}},          {"btnSetSave1", {268, 578, 36, 28}},
        {"btnPrint", {638, 578, 120, 28}},         {"imgNew", {40, 83, 148, 148}},
        {"PrintyOutPutType", {415, 83, 299, 28}},  {"txtCopyrite", {355, 367, 372, 21}},
        {"cnvThin", {591, 264, 65, 21}},           {"UDXOffset", {359, 300, 15, 23}},
        {"keysize", {639, 437, 58, 23}},           {"cmbShowCount", {355, 433, 230, 28}},
        {"Canvas1", {40, 76, 681, 403}},           {"vScroll", {723, 76, 15, 403}},
        {"pluspage", {334, 514, 11, 25}},          {"btnExport2", {579, 508, 142, 25}},
    };
    // Controls on a page have coordinates relative to that page, so they are mapped to the window
    // before comparing. A missing control gives an empty rectangle and fails the comparison.
    auto placed = [&f](const char* name) {
        auto* w = f.findChild<QWidget*>(QString::fromLatin1(name));
        return w ? QRect(w->mapTo(&f, QPoint(0, 0)), w->size()) : QRect();
    };
    f.show();
    for (const QSize size : {QSize(778, 616), QSize(1556, 616), QSize(778, 1232)}) {
        f.resize(size);
        // Lets the resize be delivered, so that the controls have moved before their boxes are
        // read.
        QCoreApplication::processEvents();
        // At 1556 wide the horizontal factor is 2: the Print button's x goes from 638 to 1276 and
        // its width from 120 to 240, while its y stays 578.
        const double sx = size.width() / 778.0, sy = size.height() / 616.0;
        for (const Case& c : cases) {
            const QRect want(int(c.box.x() * sx), int(c.box.y() * sy), int(c.box.width() * sx),
                             int(c.box.height() * sy));
            const QRect got = placed(c.name);
            EXPECT_EQ(got, want) << c.name << " at " << size.width() << "x" << size.height() << ": " << got.x() << ","
                                 << got.y() << " " << got.width() << "x" << got.height();
        }
    }
    f.resize(778, 616);
    QCoreApplication::processEvents();
    for (QWidget* page : {f.PagePanel1->widget(0), f.PagePanel1->widget(1)}) {
        QList<QWidget*> controls;
        // isHidden tells only whether a control itself was hidden. isVisible would be false for
        // everything on the page that is not in front, and that page would go unchecked.
        for (QObject* o : page->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->objectName().isEmpty() && !w->isHidden()) controls << w;
        // Keeps the loop below from passing on an empty list.
        ASSERT_GT(controls.size(), 8);
        for (QWidget* w : controls)
            EXPECT_TRUE(f.PagePanel1->rect().contains(w->geometry())) << qPrintable(w->objectName());
    }
}

TEST_F(PrintSettingsWindow, FirstCountShowsPagesAndTheLabel) {
    pages.chartPages = 4;
    pages.keyPages = 1;
    frmPrintSettings& f = open();
    // The fake pages do not set the cell size text, so it is given here and the label is made
    // again from it.
    f.cellSizeText = QStringLiteral("0.100in Sq.");
    f.updatelabels(false);
    EXPECT_EQ(f.nPages, 5);
    // Four chart pages and one key page make five in all, but the label counts the chart's four
    // only.
    EXPECT_EQ(f.lastpagebeforekey, 4);
    EXPECT_EQ(f.pagenum->text(), "p1/5");
    EXPECT_EQ(f.lblPageCount->text(), "Symbols across page @ 0.100in Sq. (  = 4 pgs) ");
    // A whole-chart preview count renders page 1 alone and writes no page file.
    EXPECT_EQ(pages.calls.last().pageFiles, 0);
    EXPECT_EQ(pages.calls.last().pageWanted, 0);
    EXPECT_TRUE(pages.calls.last().preview);
    EXPECT_FALSE(QFile::exists(QDir(app->folder_temp).filePath("Page01.png")));
    // While this is set the arrows refuse to move, so a finished count must clear it.
    EXPECT_FALSE(f.bDrawing);
    EXPECT_EQ(f.lblPageCount->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    // The size field accepts 299 and refuses 300, so 301 is past its range, and the recount turns
    // the label red.
    f.sliSizes->value = 301;
    f.updatelabels(false);
    EXPECT_EQ(f.lblPageCount->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(PrintSettingsWindow, FittedPageAndWhereItIsDrawn) {
    frmPrintSettings& f = open();
    f.Canvas1->resize(681, 403);
    f.GetPage(1);
    // The page is fitted into a square of the canvas's shorter side, 403. The width 1100 becomes
    // 403 and the height 850 * 403 / 1100 = 311.
    EXPECT_EQ(f.picCurrpage.size(), QSize(403, 311));
    // The rest of the canvas is split evenly: (681 - 403) / 2 = 139 across and (403 - 311) / 2 =
    // 46 down.
    EXPECT_EQ(f.previewOrigin(), QPointF(139, 46));
    f.bFullsize = true;
    f.GetPage(1);
    EXPECT_EQ(f.picCurrpage.size(), QSize(1100, 850));
    f.GetPage(9); // past the last page: kept
    EXPECT_EQ(f.picCurrpage.size(), QSize(1100, 850));
}

TEST_F(PrintSettingsWindow, ArrowsStopAtTheEndsAndRenderWithTheCountedRange) {
    pages.chartPages = 3;
    pages.keyPages = 0;
    frmPrintSettings& f = open();
    // A range left over from the opener that the count does not use.
    f.startx = 5;
    // With no selection the count covers the whole chart. The single page rendered later must use
    // that same range, or its contents would not match the page number shown.
    f.endx = 9;
    f.updatelabels(false);
    ASSERT_EQ(f.nPages, 3);
    // At the first page the click still counts as handled; only the page number stays put.
    EXPECT_TRUE(f.minuspage_MouseDown());
    EXPECT_EQ(f.nCurrentPage, 1);
    const qsizetype before = pages.calls.size();
    EXPECT_TRUE(f.pluspage_MouseDown());
    EXPECT_EQ(f.nCurrentPage, 2);
    ASSERT_EQ(pages.calls.size(), before + 1);
    // A reference into the list of calls, valid only until the next call is appended, so it is
    // checked before the next arrow step.
    const PrintRequest& r = pages.calls.last();
    EXPECT_EQ(r.pageWanted, 1) << "the preview counts pages from 0";
    EXPECT_EQ(r.pageFiles, 0);
    // The corners are inclusive, so a width of 120 and a height of 90 mean that x2 is 119 and y2
    // is 89.
    EXPECT_EQ(QRect(QPoint(r.x1, r.y1), QPoint(r.x2, r.y2)), QRect(0, 0, 120, 90));
    EXPECT_EQ(f.pagenum->text(), "p2/3");
    f.pluspage_MouseDown();
    EXPECT_TRUE(f.pluspage_MouseDown());
    EXPECT_EQ(f.nCurrentPage, 3);
    // As during a running count: the arrow reports the click as not handled and leaves the page
    // alone.
    f.bDrawing = true;
    EXPECT_FALSE(f.minuspage_MouseDown());
    EXPECT_EQ(f.nCurrentPage, 3);
    f.bDrawing = false;
    // The page menu lists "p n/N" and shows the page chosen.
    QStringList items;
    platform::setPopupChooser([&items](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* a : menu.actions())
            items << a->text();
        // Entries count from 0, so this picks page 2.
        return menu.actions().at(1);
    });
    EXPECT_TRUE(f.pagenum_MouseDown());
    EXPECT_EQ(items, QStringList({"p 1/3", "p 2/3", "p 3/3"}));
    EXPECT_EQ(f.nCurrentPage, 2);
    EXPECT_EQ(f.pagenum->text(), "p2/3");
}

TEST_F(PrintSettingsWindow, FailedCountLeavesTheArrowsWorking) {
    frmPrintSettings& f = open();
    // The page source now throws. The window has to catch that, clear its drawing flag and take
    // back any wait cursor, or the arrows would stay locked after one failure.
    pages.fail = true;
    f.updatelabels(false);
    EXPECT_FALSE(f.bDrawing);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    pages.fail = false;
    f.updatelabels(false);
    EXPECT_EQ(f.nPages, 5);
}

TEST_F(PrintSettingsWindow, ArrowPairsTestTheirBoundsWithoutClamping) {
    app->printleftmargin = 10; // the preference default, outside 2..8
    app->printthick = 10;
    app->printthin = 1;
    app->pdfSetts->pdfOverlap = 5;
    win->xoffset = -3;
    frmPrintSettings& f = open();
    // The label is held at 8 while the stored margin stays 10. A step up changes neither; a step
    // down takes one off each, giving 9 stored and 7 shown.
    EXPECT_EQ(f.lblMargin->text(), "8");
    f.UDMargin_Step(1);
    EXPECT_EQ(app->printleftmargin, 10);
    f.UDMargin_Step(-1);
    EXPECT_EQ(app->printleftmargin, 9);
    EXPECT_EQ(f.lblMargin->text(), "7");
    f.UDThick_Step(1);
    EXPECT_EQ(app->printthick, 10);
    f.UDThin_Step(-1);
    EXPECT_EQ(app->printthin, 1);
    f.UDThin_Step(1);
    EXPECT_EQ(f.lblThin->text(), "2");
    f.UDOverlap_Step(1);
    EXPECT_EQ(app->pdfSetts->pdfOverlap, 5);
    EXPECT_EQ(f.lblXOffset->text(), "-3 X Offset");
    // Twelve steps down from -3 would reach -15, but the arrow stops at -9.
    for (int i = 0; i < 12; ++i)
        f.UDXOffset_Step(-1);
    EXPECT_EQ(f.lblXOffset->text(), "-9 X Offset");
    EXPECT_EQ(win->xoffset, -9) << "the offset is the chart's own";
    // The copy being printed must follow the chart's offset, or the pages would keep the old
    // centre.
    EXPECT_EQ(copy->chart.xoffset, -9);
    EXPECT_EQ(f.lblYOffset->text(), "Y Offset");
}

// The X and Y arrows move the red centre lines of the pages the window counts, cell by cell.
TEST_F(PrintSettingsWindow, OffsetArrowsMoveTheCentreLinesOfThePages) {
    app->m_PrintSize = 130; // the whole width on one page
    app->bPrintCentres = true;
    app->OverridePrintQuality = 0.5; // small page pictures: 72 pixels an inch
    frmPrintSettings& f = open(false, true);
    // Finds the vertical centre line as the column with the most pure red pixels. The leftmost
    // wins a tie, and -1 means that no red was found.
    auto redColumn = [&] {
        const QImage& page = copy->job->pages.value(0);
        int best = -1, most = 0;
        for (int x = 0; x < page.width(); ++x) {
            int n = 0;
            for (int y = 0; y < page.height(); ++y)
                n += page.pixel(x, y) == qRgb(255, 0, 0);
            if (n > most) most = n, best = x;
        }
        return best;
    };
    f.updatelabels(false);
    const QImage before = copy->job->pages.value(0);
    const int x0 = redColumn();
    ASSERT_GT(x0, 0);
    f.UDXOffset_Step(1);
    // The arrow changes only the offset here; the pages are drawn again by the count, so it must
    // run before the line is measured.
    f.updatelabels(false);
    const int x1 = redColumn();
    ASSERT_GT(x1, x0);
    f.UDXOffset_Step(1);
    f.UDXOffset_Step(1);
    f.updatelabels(false);
    EXPECT_EQ(f.lblXOffset->text(), "3 X Offset");
    EXPECT_NE(copy->job->pages.value(0), before);
    // The first step measured one cell in pixels, x1 - x0. Three steps must move the line three
    // cells, with 3 pixels allowed because an error in that one measurement is tripled.
    EXPECT_NEAR(redColumn(), x0 + 3 * (x1 - x0), 3);
    EXPECT_EQ(win->xoffset, 3);
}

// A size typed in the field counts without Enter: the print buttons never take the focus from it.
TEST_F(PrintSettingsWindow, TypedSizeCountsWithoutLeavingTheField) {
    app->m_PrintSize = 40;
    frmPrintSettings& f = open();
    f.txtSizes->setFocus();
    f.txtSizes->selectAll();
    // The keys arrive one at a time: "5" alone is below the smallest size and is refused, then
    // "51" is taken.
    QTest::keyClicks(f.txtSizes, QStringLiteral("51"));
    EXPECT_EQ(app->m_PrintSize, 51);
    EXPECT_EQ(f.sliSizes->value, 51);
    // Called directly, so the test does not have to wait for the timer.
    f.UpdateTimer_Action(); // the delayed recount the typing armed
    EXPECT_EQ(pages.calls.last().columns, 51);
    f.btnPrint_action();
    EXPECT_EQ(pages.calls.last().columns, 51);
    // A size the field refuses is not taken while typed.
    f.txtSizes->selectAll();
    QTest::keyClicks(f.txtSizes, QStringLiteral("3"));
    EXPECT_EQ(app->m_PrintSize, 51);
}

// The read-out belongs to the size the slider shows: a step up and back again gives the two
// sizes' own texts, each the same as a count made afresh at that size.
TEST_F(PrintSettingsWindow, ReadOutFollowsTheSliderStepByStep) {
    app->m_PrintSize = 50;
    app->OverridePrintQuality = 0.5;
    frmPrintSettings& f = open(false, true);
    const QString at50 = f.lblPageCount->text();
    // A click 4 pixels from either end of the slider moves it by one step, whatever its width.
    const QPoint rightStep(f.sliSizes->width() - 4, f.sliSizes->height() / 2);
    const QPoint leftStep(4, f.sliSizes->height() / 2);
    QTest::mouseClick(f.sliSizes, Qt::LeftButton, {}, rightStep);
    ASSERT_EQ(f.sliSizes->value, 51);
    EXPECT_EQ(f.txtSizes->text(), "51");
    const QString at51 = f.lblPageCount->text();
    // If the two texts were equal, the comparisons below could not tell a stale label from a fresh
    // one.
    EXPECT_NE(at51, at50);
    QTest::mouseClick(f.sliSizes, Qt::LeftButton, {}, leftStep);
    ASSERT_EQ(f.sliSizes->value, 50);
    EXPECT_EQ(f.lblPageCount->text(), at50);
    // Typed, the same.
    f.txtSizes->selectAll();
    QTest::keyClicks(f.txtSizes, QStringLiteral("51"));
    f.UpdateTimer_Action();
    EXPECT_EQ(f.lblPageCount->text(), at51);
}

TEST_F(PrintSettingsWindow, SizeTextAndCountListStoreTheirValues) {
    frmPrintSettings& f = open();
    const struct {
        const char* text;
        double stored; // -1: refused, the text shows the slider again
    } sizes[] = {{"5", -1}, {"300", -1}, {"", -1}, {"6", 6}, {"299", 299}};
    for (const auto& s : sizes) {
        // Each case starts from 40 again, so a refused text can be recognised by the 40 that
        // remains.
        app->m_PrintSize = 40;
        f.sliSizes->value = 40;
        f.txtSizes->setText(QString::fromLatin1(s.text));
        f.txtSizes_LostFocus();
        if (s.stored < 0) {
            EXPECT_EQ(app->m_PrintSize, 40) << s.text;
            EXPECT_EQ(f.txtSizes->text(), "40") << s.text;
        } else {
            EXPECT_EQ(app->m_PrintSize, s.stored) << s.text;
            EXPECT_EQ(f.sliSizes->value, qint64(s.stored)) << s.text;
        }
    }
    // The first two rows are crossed over: row 0 stores 1, row 1 stores 0 and row 2 stores 2. The
    // list index must not be stored as it is.
    const int stored[] = {1, 0, 2};
    for (int row = 0; row < 3; ++row) {
        f.cmbShowCount->setListIndex(row);
        EXPECT_EQ(app->bShowcount, stored[row]) << row;
    }
}

TEST_F(PrintSettingsWindow, StyleRowsSetTheStyleLookAndFlags) {
    frmPrintSettings& f = open();
    ASSERT_EQ(f.PrintyOutPutType->ListCount(), 13);
    f.PrintyOutPutType->setListIndex(6);
    EXPECT_EQ(app->m_printstyle, 4);
    EXPECT_EQ(app->nDiamondStyle, 0);
    EXPECT_EQ(app->m_printoutputindex, 6);
    // Rows 5 and 6 share style 4 and differ only in the diamond look and the tent stitch flag, so
    // the style number alone does not identify a row.
    f.PrintyOutPutType->setListIndex(5);
    EXPECT_EQ(app->m_printstyle, 4);
    EXPECT_TRUE(copy->view.bAsTentStitch);
    EXPECT_EQ(app->nDiamondStyle, -1);
    // Choosing a row must also clear the flags left by the one before: tent stitch goes off here,
    // and the symbols flag goes off again at row 9.
    f.PrintyOutPutType->setListIndex(12);
    EXPECT_TRUE(copy->bWithSymbolsinTheMiddle);
    EXPECT_FALSE(copy->view.bAsTentStitch);
    f.PrintyOutPutType->setListIndex(9);
    EXPECT_EQ(app->m_printstyle, 7);
    EXPECT_FALSE(copy->bWithSymbolsinTheMiddle);
    f.StyleHasChanged(40); // outside the list: the style stays, the look is plain
    EXPECT_EQ(app->m_printstyle, 7);
    EXPECT_EQ(app->nDiamondStyle, -1);
}

TEST_F(PrintSettingsWindow, AlternateColoursBoxIsTheNegationOfRealColours) {
    app->bprintRealCols = true;
    frmPrintSettings& f = open();
    EXPECT_FALSE(f.chkUseReal->isChecked());
    f.chkUseReal->setChecked(true);
    EXPECT_FALSE(app->bprintRealCols);
    // Closing stores the options once more. The value must come from the box again and not be
    // flipped a second time.
    f.reject();
    EXPECT_FALSE(app->bprintRealCols);
}

TEST_F(PrintSettingsWindow, ClosingBeforeInitialisationStoresNothing) {
    app->chkGrid = false;
    app->printtitle = false;
    app->bprintRealCols = true;
    app->frmPrintSettings_w = 0;
    {
        // Never activated, so its boxes still show the form's own ticks and not the application's
        // options. Storing them on closing would overwrite the user's settings, and the same goes
        // for the window size.
        frmPrintSettings f(false, win); // its form ticks Grid, Title and Alternate Colors
        f.parentwin = win;
        f.reject();
    }
    EXPECT_FALSE(app->chkGrid);
    EXPECT_FALSE(app->printtitle);
    EXPECT_TRUE(app->bprintRealCols);
    EXPECT_EQ(app->frmPrintSettings_w, 0);
}

TEST_F(PrintSettingsWindow, ClosingStoresOptionsTitleAndSize) {
    // The spaces are trimmed when the title is loaded, and the trimmed title goes back to the
    // chart on closing.
    win->ChartTitle = QStringLiteral("  Rose  ");
    frmPrintSettings& f = open();
    EXPECT_EQ(f.txtTitle->text(), "Rose");
    f.chkPrintKey->setChecked(false);
    f.txtCopyrite->setText(QStringLiteral("(c) me"));
    f.chkUsedOnly->setChecked(true);
    // Larger than the form's minimum of 778 x 588, so that the width stored can be told from the
    // default one.
    f.resize(900, 620);
    f.reject();
    EXPECT_FALSE(app->m_printkey);
    EXPECT_EQ(win->mCopyRite, "(c) me");
    EXPECT_EQ(win->ChartTitle, "Rose");
    EXPECT_EQ(app->frmPrintSettings_w, 900);
    EXPECT_TRUE(app->bPrintUsedOnly);
}

TEST_F(PrintSettingsWindow, ExportToPdfWritesEveryCountedPage) {
    pages.chartPages = 4;
    pages.keyPages = 2;
    // 1190 pixels at 144 an inch are 8.26 inches, or 595 points, which is the width expected of
    // the PDF page.
    pages.size = QSize(1190, 1684); // A4 at 144 pixels an inch
    sharedPrinter(*app).setPageSize(QPageSize(QPageSize::A4));
    frmPrintSettings& f = open();
    win->setWindowTitle(QStringLiteral("Rose.chart"));
    // Given without an ending; the export adds ".pdf" itself, and the file is looked for under
    // that name below.
    const QString target = QDir(documents()).filePath("out");
    dialogs.answer(target);
    pick(1);
    f.btnExport_action();
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_TRUE(dialogs.shown.first().initial.endsWith("Rose.pdf"));
    QPdfDocument doc;
    ASSERT_EQ(doc.load(target + ".pdf"), QPdfDocument::Error::None);
    EXPECT_EQ(doc.pageCount(), 6);
    EXPECT_NEAR(doc.pagePointSize(0).width(), 595, 0.5);
    EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Creator).toString(), "Kestrova");
    EXPECT_EQ(dialogs.openedUrls().size(), 1);
}

// The document's author is the copyright text of the window; a file that cannot be written is
// named with the reason, and no viewer is started on it.
TEST_F(PrintSettingsWindow, ExportToPdfCarriesTheCopyrightAndNamesAFailure) {
    pages.chartPages = 2;
    pages.keyPages = 0;
    win->mCopyRite = QStringLiteral("(c) Old text");
    frmPrintSettings& f = open();
    // Changed in the field only, without closing the window, so the export must read the field and
    // not the older text kept with the chart.
    f.txtCopyrite->setText(QStringLiteral("(c) 2026 Rose Designs"));
    const QString target = QDir(documents()).filePath("rose.pdf");
    dialogs.answer(target);
    pick(1);
    f.btnExport_action();
    QPdfDocument doc;
    ASSERT_EQ(doc.load(target), QPdfDocument::Error::None);
    EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Author).toString(), "(c) 2026 Rose Designs");
    // Closed because the same path is written again further down.
    doc.close();

    // A folder that is a file: the write fails.
    const QString blocker = QDir(documents()).filePath("notafolder");
    // An ordinary file used as a folder fails for any user, whereas a write-protected folder would
    // not stop an administrator. The system's own reason is then expected in the message.
    writeAll(blocker, "x");
    dialogs.clear();
    dialogs.answer(QDir(blocker).filePath("rose.pdf"));
    pick(1);
    f.btnExport_action();
    const QStringList shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("rose.pdf"))) << qPrintable(shown[0]);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Not a directory"))) << qPrintable(shown[0]);
    EXPECT_FALSE(shown[0].contains(QStringLiteral("Error opening the pdf")));
    EXPECT_TRUE(dialogs.openedUrls().isEmpty());

    // Written, but nothing could show it: where it went is said.
    dialogs.clear();
    dialogs.urlFails = true;
    dialogs.answer(target);
    // Answers are taken in the order they were queued: the file name first, then the question
    // about replacing, where 0 is yes and 1 is no.
    dialogs.answer(0); // replace the first one
    pick(1);
    f.btnExport_action();
    // The question about replacing the first one, then where the new one is.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[1].contains(target)) << qPrintable(dialogs.messages()[1]);
}

// The window's own saves name the file they will write: "Rose" typed where "Rose.pdf", "Rose.PNG"
// or a preset is already is a question about that file, and "No" keeps it as it was.
TEST_F(PrintSettingsWindow, SavesAskBeforeReplacingTheFileATypedNameBecomes) {
    pages.chartPages = 2;
    pages.keyPages = 0;
    frmPrintSettings& f = open();
    // The single-page export takes the current page, so it is fixed before the cases run.
    f.nCurrentPage = 1;
    const struct {
        const char* name;
        const char* existing; // beside the bare name "Rose"
        std::function<void()> run;
    } saves[] = {
        {"export to PDF", "Rose.pdf", [&] { pick(1), f.btnExport_action(); }},
        {"export to PDF, upper-case file", "Rose.PDF", [&] { pick(1), f.btnExport_action(); }},
        {"this page as PNG", "Rose.PNG", [&] { f.btnExport2_action(); }},
        {"this page as PNG, lower-case file", "Rose.png", [&] { f.btnExport2_action(); }},
        {"print preset", "Rose.prnx", [&] { pick(0), f.btnSetSave1_action(); }},
    };
    const QString folder = QDir(documents()).filePath(QStringLiteral("mine"));
    for (const auto& c : saves) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty folder, so the listing below shows only what that case
        // left there.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString existing = QDir(folder).filePath(QString::fromLatin1(c.existing));
        writeAll(existing, "the user's own file");
        dialogs.clear();
        dialogs.answer(QDir(folder).filePath(QStringLiteral("Rose")));
        dialogs.answer(1); // No
        c.run();
        // The question must name the file as it is on disk. "Rose" typed beside "Rose.PDF" asks
        // about "Rose.PDF", not about a "Rose.pdf" that does not exist.
        EXPECT_TRUE(
            dialogs.wasShown(Strings::get("msgReplaceExistingFile").arg(QString::fromLatin1(c.existing))))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(readAll(existing), QByteArray("the user's own file"));
        // Hidden files are listed too, so a temporary file left behind or a second file in another
        // letter case fails the test.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QString::fromLatin1(c.existing)});
        EXPECT_TRUE(dialogs.openedUrls().isEmpty());

        // Yes: that file, and no other, gets the new content.
        dialogs.clear();
        dialogs.answer(QDir(folder).filePath(QStringLiteral("Rose")));
        dialogs.answer(0);
        c.run();
        EXPECT_NE(readAll(existing), QByteArray("the user's own file"));
        // After a yes the existing spelling is kept, so the folder still holds one file under its
        // old name.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QString::fromLatin1(c.existing)});
    }
}

TEST_F(PrintSettingsWindow, ExportThisPageAddsThePngEnding) {
    frmPrintSettings& f = open();
    f.nCurrentPage = 2;
    const QString target = QDir(documents()).filePath("rose");
    dialogs.answer(target);
    f.btnExport2_action();
    ASSERT_TRUE(QFile::exists(target + ".png"));
    // The file gets the page in full, 1100 x 850, and not the picture fitted to the canvas.
    EXPECT_EQ(QImage(target + ".png").size(), pages.size);
    EXPECT_TRUE(dialogs.shown.first().initial.endsWith("Page02.png"));
    // The page files are copied under the base name.
    const QString folder = QDir(documents()).filePath("pages");
    QDir().mkpath(folder);
    win->setWindowTitle(QStringLiteral("Rose.chart"));
    dialogs.answer(folder);
    // The title "Rose.chart" gives the base name "Rose", and four chart pages plus one key page
    // give the numbers 01 to 05.
    f.CopyTempFiles();
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("Rose_page01.png")));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("Rose_page05.png")));
    EXPECT_TRUE(dialogs.wasShown("Done"));
}

TEST_F(PrintSettingsWindow, PresetSavedAndLoadedBack) {
    app->m_PrintSize = 33;
    app->printthick = 7;
    win->mCopyRite = QStringLiteral("(c) Rose");
    frmPrintSettings& f = open();
    const QString file = QDir(documents()).filePath("mine");
    pick(0);
    dialogs.answer(file);
    f.btnSetSave1_action();
    ASSERT_TRUE(QFile::exists(file + ".PRNX"));
    // The options, the text field and the copy's own text are all changed, so the old values can
    // only come back from the file.
    app->m_PrintSize = 50;
    app->printthick = 2;
    f.txtCopyrite->setText(QString());
    copy->chart.mCopyRite.clear();
    pick(1);
    dialogs.answer(file + ".PRNX");
    f.btnSetSave1_action();
    EXPECT_EQ(app->m_PrintSize, 33);
    EXPECT_EQ(app->printthick, 7);
    EXPECT_EQ(f.txtCopyrite->text(), "(c) Rose");
    // Loading refreshes the form a second time; lists that were filled without being cleared first
    // would now hold twice their rows.
    EXPECT_EQ(f.PrintyOutPutType->ListCount(), 13);
    EXPECT_EQ(f.cmbShowCount->ListCount(), 3);
    // A PDF preset given the preset's ending is refused and changes nothing.
    const QString wrong = QDir(documents()).filePath("pdf.PRNX");
    QFile w(wrong);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    // The root is not PrintPreferences, so the read is refused. The size 99 would show if it were
    // applied all the same.
    w.write("<?xml version=\"1.0\"?><Preferences printsize=\"99\"/>");
    w.close();
    pick(1);
    dialogs.answer(wrong);
    f.btnSetSave1_action();
    EXPECT_TRUE(dialogs.wasShown("Unable to read the file"));
    EXPECT_EQ(app->m_PrintSize, 33);
}

// The page files of a selection's preview are the program's own names in its temporary folder:
// whatever is planted there is never written through, and the preview still gets its pages.
TEST_F(PrintSettingsWindow, PageFilesAreNeverWrittenThroughWhatIsPlantedAtTheirNames) {
    const QString elsewhere = QDir(documents()).filePath(QStringLiteral("elsewhere"));
    const QString other = QDir(elsewhere).filePath(QStringLiteral("notes.txt"));
    // Never created by the test. Writing through the dangling link would make it appear.
    const QString missing = QDir(elsewhere).filePath(QStringLiteral("autostart.png"));
    struct Case {
        const char* what;
        std::function<bool(const QString& at)> plant;
    };
    const std::vector<Case> cases = {
        {"a link to another file", [&](const QString& at) { return QFile::link(other, at); }},
        {"a dangling link", [&](const QString& at) { return QFile::link(missing, at); }},
        {"a FIFO", [](const QString& at) { return ::mkfifo(QFile::encodeName(at).constData(), 0600) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The form and copy of the previous case go first, in that order, before the folder they
        // used is removed.
        form.reset();
        copy.reset();
        QDir(app->folder_temp).removeRecursively();
        QDir(elsewhere).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(app->folder_temp) && QDir().mkpath(elsewhere));
        {
            QFile f(other);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("mine") == 4);
        }
        const QString first = QDir(app->folder_temp).filePath(pageFileName(1));
        ASSERT_TRUE(c.plant(first));
        // A selection with the real layout, since a whole-chart preview count writes no page files
        // and would never reach the planted name.
        frmPrintSettings& f = open(true, true, QSize(10, 10));
        EXPECT_GT(f.nPages, 0);
        QFile kept(other);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("mine"));
        EXPECT_FALSE(QFileInfo::exists(missing));
        // Only notes.txt may be there. The System filter also lists broken links and special
        // files, which would otherwise be missed.
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 1);
        // The page file took the planted name's place.
        EXPECT_FALSE(QFileInfo(first).isSymLink());
        // Rules out the FIFO as well, which the link check above would let pass.
        EXPECT_TRUE(platform::isOwnRegularFile(first));
        EXPECT_FALSE(QImage(first).isNull());
    }
}
