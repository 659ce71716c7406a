// The PDF export dialog as a window: its panes, the filling on open and first activation, OK,
// Cancel and Escape, the key list and the colour choices, and the page count it shows.
#include "ChartWindows.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/Strings.h"
#include "chart/BackStitch.h"
#include "chart/ChartFile.h"
#include "chart/UndoHistory.h"
#include "controls/Theme.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "pdf/PdfDialogModel.h"
#include "pdf/ui/PdfCommands.h"
#include "pdf/ui/PdfDialogPictures.h"
#include "pdf/ui/PdfExportEntry.h"
#include "pdf/ui/frm_PDF_Export.h"
#include "platform/PopupMenu.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

namespace {

class PdfExportDialogTest : public ChartWindowTest {
protected:
    void SetUp() override {
        ChartWindowTest::SetUp();
        app->pdfSetts = std::make_unique<PDFSettings>();
        // As after a first start.
        PDFSettings& s = *app->pdfSetts;
        s.thk = 6;
        s.thn = 4;
        s.bWants1_symbols = false;
        app->bMetric = true;
    }
    PDFSettings& settings() { return *app->pdfSetts; }
    std::unique_ptr<frm_PDF_Export> open() {
        auto frm = std::make_unique<frm_PDF_Export>(*win);
        frm->show();
        QCoreApplication::processEvents();
        return frm;
    }
};

TEST_F(PdfExportDialogTest, PanesAndFirstActivationFilling) {
    auto frm = open();
    QStringList rows;
    for (int i = 0; i < frm->ChoicesList->count(); ++i)
        rows << frm->ChoicesList->item(i)->text();
    EXPECT_EQ(rows, (QStringList{"Sizes", "Style", "Preview Page ", "Cover Page", "Key", "Other", "Thumbnail View",
                                 "Color Choice"}));
    EXPECT_EQ(frm->ChoicesList->currentRow(), 0);
    EXPECT_EQ(frm->PagePanel1->count(), 8);
    EXPECT_TRUE(frm->ACtivated);
    EXPECT_EQ(frm->cmbThick->currentText(), QStringLiteral("6"));
    EXPECT_EQ(frm->cmbThin->currentText(), QStringLiteral("4"));
    EXPECT_EQ(frm->cmbPage->currentText(), QStringLiteral("A4"));
    EXPECT_EQ(frm->cmbPage->count(), 18);
    EXPECT_EQ(frm->cmbFontSize->currentText(), QStringLiteral("12"));
    EXPECT_EQ(frm->txtOverlap->text(), QStringLiteral("0"));
    EXPECT_EQ(frm->ctrlCols->checkedId(), 2); // the segment "4"
    EXPECT_EQ(frm->cmbPreview->currentText(), QStringLiteral("None"));
    EXPECT_TRUE(frm->chkOptions[1]->isChecked());
    EXPECT_TRUE(settings().bWants1_symbols);
    EXPECT_EQ(frm->lblPages->text(), QString());
    for (QLabel* unit : frm->lblunit)
        EXPECT_EQ(unit->text(), QStringLiteral(" mm."));
    // The pane switch shows the square size and the pane of the row.
    frm->ChoicesList->setCurrentRow(3);
    EXPECT_EQ(frm->PagePanel1->currentIndex(), 3);
    EXPECT_EQ(frm->lblSizeOfSquare->text(), QStringLiteral("0.11/inch"));
    // Colour choice: the "all" row and one per thread, Normal ticked on the threads.
    EXPECT_EQ(frm->lstDisplaymode->rowCount(), win->palTotalcols + 1);
    EXPECT_EQ(frm->lstDisplaymode->item(0, 0)->text(), QStringLiteral("all"));
    EXPECT_EQ(frm->lstDisplaymode->item(0, 1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(frm->lstDisplaymode->item(1, 1)->checkState(), Qt::Checked);
}

// The eight rows share the list's height whatever size the window is given, so no empty band
// is left under the last pane's name.
TEST_F(PdfExportDialogTest, PaneRowsFillTheListAtEverySize) {
    auto frm = open();
    for (QSize size : {QSize(721, 446), QSize(900, 700), QSize(760, 520)}) {
        frm->resize(size.expandedTo(frm->minimumSize()));
        QCoreApplication::processEvents();
        QListWidget* list = frm->ChoicesList;
        const int rowHeight = list->viewport()->height() / list->count();
        for (int r = 0; r < list->count(); ++r) {
            EXPECT_EQ(list->visualItemRect(list->item(r)).height(), rowHeight) << size.height() << " row " << r;
            // The name starts after the picture, 1.2 row heights in, and is not cut at the list's edge.
            const int textEnd = int(1.2 * rowHeight) + list->fontMetrics().horizontalAdvance(list->item(r)->text());
            EXPECT_LE(textEnd, list->viewport()->width()) << size.height() << " row " << r;
        }
        EXPECT_GE(frm->PagePanel1->width(), 522) << size.height();
        const int spare = list->viewport()->height() - list->visualItemRect(list->item(7)).bottom() - 1;
        EXPECT_LT(spare, list->count()) << size.height();
    }
}

// In the dark appearance the pane list is dark and the chosen pane differs from the others only by
// its white name; the others' names are light grey.
TEST_F(PdfExportDialogTest, PaneListInTheDarkAppearance) {
    // A dark desktop: the chart window follows the desktop's palette when it is activated.
    const QPalette light = QApplication::palette();
    QPalette darkDesktop = light;
    darkDesktop.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    QApplication::setPalette(darkDesktop);
    Theme::setMyDarkMode(true);
    auto frm = open();
    QListWidget* list = frm->ChoicesList;
    list->setCurrentRow(0);
    QCoreApplication::processEvents();
    const QImage shot = list->viewport()->grab().toImage();
    const auto count = [&shot](const QRect& r, auto is) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += is(QColor(shot.pixel(x, y)));
        return n;
    };
    const auto white = [](const QColor& c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; };
    const auto dark = [](const QColor& c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
    for (int row : {0, 1}) {
        const QRect r = list->visualItemRect(list->item(row));
        // The name's part of the row: past the picture, 1.2 row heights in.
        const QRect name(r.left() + int(1.2 * r.height()), r.top(), r.width() - int(1.2 * r.height()), r.height());
        EXPECT_EQ(QColor(shot.pixel(r.right() - 2, r.center().y())), Theme::darkcolor()) << row;
        EXPECT_EQ(count(name, white) > 0, row == 0) << row;
        EXPECT_GT(count(name, dark), name.width() * name.height() / 2) << "no band behind row " << row;
    }
    QApplication::setPalette(light);
    Theme::setMyDarkMode(false);
}

TEST_F(PdfExportDialogTest, StoredValuesOutsideTheControlsAreHeldToThem) {
    settings().pdfOverlap = 8;
    settings().sortcols = 9;
    settings().thk = 2.5;
    settings().thn = 0;
    settings().thumbstyle = 6;
    settings().PageSize = QStringLiteral("letter landscape");
    app->BLines = 7;
    win->xoffset = 15;
    auto frm = open();
    EXPECT_EQ(frm->txtOverlap->text(), QStringLiteral("5"));
    EXPECT_EQ(settings().pdfOverlap, 5);
    EXPECT_EQ(frm->ctrlCols->checkedId(), 3);
    EXPECT_EQ(settings().sortcols, 5);
    EXPECT_EQ(frm->cmbThick->currentText(), QStringLiteral("0.7"));
    EXPECT_EQ(frm->cmbThin->currentText(), QStringLiteral("1"));
    EXPECT_EQ(frm->cmbPreview->currentIndex(), 0);
    EXPECT_EQ(frm->cmbPage->currentText(), QStringLiteral("Letter Landscape"));
    EXPECT_EQ(app->BLines, 2);
    EXPECT_TRUE(frm->LineEnds[2]->isChecked());
    EXPECT_EQ(frm->cmbXOffset->currentText(), QStringLiteral("9"));
}

// Each line-end button shows the ends the book draws for it: plain, a filled square, a square
// with a white centre; and no caption beside the picture.
TEST_F(PdfExportDialogTest, LineEndButtonsShowTheEndsTheBookDraws) {
    auto frm = open();
    const QSize size(48, 16);
    const auto [end, other] = pdfLineEndCentres(size);
    const struct {
        bool ringDark, centreWhite;
    } looks[3] = {{false, false}, {true, false}, {true, true}};
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = frm->LineEnds[size_t(i)];
        EXPECT_EQ(b->text(), QString()) << i;
        const QImage picture = b->icon().pixmap(size).toImage().scaled(size);
        ASSERT_FALSE(picture.isNull()) << i;
        for (const QPointF& c : {end, other}) {
            const QColor ring = picture.pixelColor((c + QPointF(0, -size.height() * 0.22)).toPoint());
            const QColor centre = picture.pixelColor(c.toPoint());
            EXPECT_EQ(ring.alpha() > 200 && ring.value() < 100, looks[i].ringDark) << i;
            EXPECT_EQ(centre.alpha() > 200 && centre.value() > 240, looks[i].centreWhite) << i;
            EXPECT_EQ(centre.alpha() > 200 && centre.value() < 100, !looks[i].centreWhite) << i;
        }
    }
}

// The key list rules its columns apart and leaves its rows unruled, as the printed key's table is
// read down its columns.
TEST_F(PdfExportDialogTest, TheKeyListRulesItsColumnsOnly) {
    for (int c = 1; c <= 3; ++c) win->Add_Stitch(c, 2, Chart::kFull, c);
    auto frm = open();
    frm->ChoicesList->setCurrentRow(4);
    QCoreApplication::processEvents();
    QTableWidget& list = *frm->KeyPreviewList;
    ASSERT_GE(list.rowCount(), 2);
    ASSERT_GE(list.columnCount(), 3);
    const QImage img = list.viewport()->grab().toImage();
    const qreal dpr = img.devicePixelRatio();
    const auto at = [&](int x, int y) { return img.pixel(int(x * dpr), int(y * dpr)); };
    // A column's right edge, half way down the first row, holds the rule's colour.
    const int edge = list.columnViewportPosition(1) + list.columnWidth(1) - 1;
    const QRgb rule = at(edge, list.rowViewportPosition(0) + list.rowHeight(0) / 2);
    EXPECT_NE(rule, at(edge - 3, list.rowViewportPosition(0) + list.rowHeight(0) / 2));
    // Along the bottom pixel row of the first row the rule's colour shows only where a column ends.
    const int y = list.rowViewportPosition(0) + list.rowHeight(0) - 1;
    int ruled = 0;
    const int right = list.columnViewportPosition(list.columnCount() - 1) + list.columnWidth(list.columnCount() - 1);
    for (int x = 0; x < std::min(right, list.viewport()->width()); ++x) ruled += at(x, y) == rule;
    EXPECT_LE(ruled, list.columnCount() + 1);
}

TEST_F(PdfExportDialogTest, KeyPerPageOnlyForFortyColoursOrFewer) {
    settings().bKeyPerPage = true;
    auto few = open();
    EXPECT_FALSE(few->chkKeyPerPage->isHidden());
    EXPECT_TRUE(few->chkKeyPerPage->isChecked());
    win->palTotalcols = 41;
    for (int i = 5; i <= 41; ++i)
        win->palRGB[size_t(i)] = QColor(i, i, i);
    auto many = open();
    EXPECT_TRUE(many->chkKeyPerPage->isHidden());
    EXPECT_FALSE(many->chkKeyPerPage->isChecked());
}

TEST_F(PdfExportDialogTest, EscapeAndCancelHandNothingOver) {
    settings().marginleft_mm = 12;
    auto frm = open();
    frm->txtlmargin->setText(QStringLiteral("20"));
    frm->chkGrid->setChecked(false);
    QTest::keyClick(frm.get(), Qt::Key_Escape);
    EXPECT_FALSE(frm->result);
    EXPECT_FALSE(frm->isVisible());
    EXPECT_TRUE(settings().bGrid); // only the hand-over writes it
    auto again = open();
    again->brnCancel->click();
    EXPECT_FALSE(again->result);
    EXPECT_FALSE(again->isVisible());
}

TEST_F(PdfExportDialogTest, OkWithoutAStyleAsksAndNoStaysOnTheStylePane) {
    auto frm = open();
    for (QCheckBox* b : frm->chkOptions)
        b->setChecked(false);
    dialogs.answer(1); // No
    frm->btnOK->click();
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("No output style selected. Export anyway?")));
    EXPECT_FALSE(frm->result);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(frm->PagePanel1->currentIndex(), 1);

    dialogs.answer(0); // Yes
    frm->btnOK->click();
    EXPECT_TRUE(frm->result);
    EXPECT_FALSE(frm->isVisible());
    // The key list is built even though the key pane was never shown.
    EXPECT_TRUE(frm->KeyPreviewList->isEnabled());
    EXPECT_GT(frm->KeyPreviewList->columnCount(), 1);
}

TEST_F(PdfExportDialogTest, OkHandsTheControlsOverToSettingsAndChart) {
    win->Add_Stitch(2, 2, Chart::kFull, 1);
    win->Add_Stitch(3, 2, Chart::kFull, 3);
    auto frm = open();
    frm->cmbPage->setCurrentIndex(frm->cmbPage->findText(QStringLiteral("Letter Landscape")));
    frm->lblWidtha->setText(QStringLiteral("45"));
    frm->cmbXOffset->setCurrentIndex(frm->cmbXOffset->findText(QStringLiteral("-3")));
    frm->txtTitle->setText(QStringLiteral("Roses"));
    frm->chkOptions[5]->setChecked(true);
    frm->btnOK->click();
    ASSERT_TRUE(frm->result);
    EXPECT_EQ(settings().PageSize, QStringLiteral("Letter Landscape"));
    EXPECT_TRUE(settings().PageLandscape);
    EXPECT_EQ(settings().gmaxwid, 45);
    EXPECT_EQ(win->xoffset, -3);
    EXPECT_EQ(win->ChartTitle, QStringLiteral("Roses"));
    const PdfDialogChoices c = pdfDialogChoices(frm.get(), settings());
    EXPECT_TRUE(c.chkOptions[1]);
    EXPECT_TRUE(c.chkOptions[5]);
    EXPECT_EQ(c.keyList.headings.size(), qsizetype(frm->KeyPreviewList->columnCount()));
    // One key row per palette entry, used or not.
    EXPECT_EQ(c.keyList.rows.size(), size_t(4));
    EXPECT_EQ(c.keyList.entries, (std::vector<int>{1, 2, 3, 4}));
}

// The stitches across as a dialog opened at that width shows them: the field and the square size.
struct WidthShown {
    QString field, square;
    bool operator==(const WidthShown&) const = default;
};
WidthShown widthShown(const frm_PDF_Export& frm) {
    return {frm.lblWidtha->text(), frm.lblSizeOfSquare->text()};
}

TEST_F(PdfExportDialogTest, EveryWayOfMovingTheSliderMovesTheWidthAndItsSquareSize) {
    QTemporaryDir temp;
    app->folder_temp = temp.path();
    // The window is 120 wide: the slider runs from 10 to 120.
    const auto openedAt = [&](int across) {
        settings().gmaxwid = across;
        auto frm = open();
        return widthShown(*frm);
    };
    struct Move {
        const char* what;
        std::function<void(QSlider&)> act;
    };
    const Move moves[] = {
        {"click on the groove right of the handle",
         [](QSlider& s) {
             QStyleOptionSlider o;
             o.initFrom(&s);
             o.orientation = s.orientation();
             o.minimum = s.minimum();
             o.maximum = s.maximum();
             o.sliderPosition = o.sliderValue = s.value();
             const QRect handle = s.style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, &s);
             QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint((handle.right() + s.width()) / 2, handle.center().y()));
         }},
        {"Right arrow", [](QSlider& s) { QTest::keyClick(&s, Qt::Key_Right); }},
        {"Home", [](QSlider& s) { QTest::keyClick(&s, Qt::Key_Home); }},
        {"End", [](QSlider& s) { QTest::keyClick(&s, Qt::Key_End); }},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        settings().gmaxwid = 60;
        auto frm = open();
        frm->ChoicesList->setCurrentRow(6); // a page count for 60 across
        ASSERT_FALSE(frm->lblPages->text().isEmpty());
        frm->ChoicesList->setCurrentRow(0);
        frm->SizeSlider->setFocus();
        m.act(*frm->SizeSlider);
        const int now = frm->SizeSlider->value();
        ASSERT_NE(now, 60);
        const WidthShown shown = widthShown(*frm);
        const QString field = now >= win->ChartWidth ? QString::number(win->ChartWidth) : QString::number(now);
        EXPECT_EQ(shown.field, field);
        EXPECT_EQ(shown.square, openedAt(field.toInt()).square);
        EXPECT_TRUE(frm->bNeedsCalc()); // the count for 60 across is gone
        EXPECT_EQ(frm->lblPages->text(), QString());
    }
}

TEST_F(PdfExportDialogTest, ATypedWidthShowsItsSquareSizeAndNeedsANewCount) {
    QTemporaryDir temp;
    app->folder_temp = temp.path();
    settings().gmaxwid = 30;
    const WidthShown thirty = widthShown(*open());
    settings().gmaxwid = 60;
    auto frm = open();
    frm->ChoicesList->setCurrentRow(6);
    ASSERT_FALSE(frm->lblPages->text().isEmpty());
    frm->ChoicesList->setCurrentRow(0);
    frm->lblWidtha->clear();
    QTest::keyClicks(frm->lblWidtha, QStringLiteral("30"));
    EXPECT_EQ(widthShown(*frm), thirty);
    EXPECT_EQ(frm->SizeSlider->value(), 30);
    EXPECT_EQ(frm->lblPages->text(), QString());
}

TEST_F(PdfExportDialogTest, MarginsInInchesAreCappedAndOpeningKeepsTheMillimetres) {
    app->bMetric = false;
    settings().marginleft_mm = 10;
    auto frm = open();
    EXPECT_EQ(frm->txtlmargin->text(), QStringLiteral("0.39"));
    EXPECT_DOUBLE_EQ(settings().marginleft_mm, 10.0); // showing never rewrites
    EXPECT_EQ(frm->lblunit[0]->text(), QStringLiteral(" in."));
    frm->txttmargin->setText(QStringLiteral("8"));
    EXPECT_EQ(frm->txttmargin->text(), QStringLiteral("7.87"));
    EXPECT_NEAR(settings().margintop_mm, 199.898, 1e-9);
    frm->txtrmargin->setText(QStringLiteral("1"));
    EXPECT_NEAR(settings().marginright_mm, 25.4, 1e-9);
}

// Typed margins take digits, the decimal separator and two decimals, never a sign: a negative
// margin would put the chart off the page's edge.
TEST_F(PdfExportDialogTest, TypedMarginsTakeNoSignAndAtMostTwoDecimals) {
    const QString dot = QLocale().decimalPoint();
    auto frm = open();
    const struct {
        QString typed, shown;
        double mm;
    } cases[] = {
        {QStringLiteral("-12") + dot + QStringLiteral("5"), QStringLiteral("12") + dot + QStringLiteral("5"), 12.5},
        {QStringLiteral("1234"), QStringLiteral("123"), 123},
        {QStringLiteral("7") + dot + QStringLiteral("255"), QStringLiteral("7") + dot + QStringLiteral("25"), 7.25},
        {QStringLiteral("1e2+"), QStringLiteral("12"), 12},
    };
    for (const auto& c : cases) {
        frm->txtlmargin->clear();
        QTest::keyClicks(frm->txtlmargin, c.typed);
        EXPECT_EQ(frm->txtlmargin->text(), c.shown) << c.typed.toStdString();
        EXPECT_DOUBLE_EQ(settings().marginleft_mm, c.mm) << c.typed.toStdString();
    }
    // Over the cap: the field is rewritten, and the rewritten text still edits a key at a time.
    frm->txtlmargin->clear();
    QTest::keyClicks(frm->txtlmargin, QStringLiteral("250"));
    EXPECT_EQ(frm->txtlmargin->text(), QStringLiteral("200") + dot + QStringLiteral("00"));
    EXPECT_DOUBLE_EQ(settings().marginleft_mm, 200);
    frm->txtlmargin->end(false);
    QTest::keyClick(frm->txtlmargin, Qt::Key_Backspace);
    QTest::keyClick(frm->txtlmargin, Qt::Key_Backspace);
    QTest::keyClick(frm->txtlmargin, Qt::Key_Backspace);
    QTest::keyClick(frm->txtlmargin, Qt::Key_Backspace);
    QTest::keyClick(frm->txtlmargin, Qt::Key_Backspace);
    EXPECT_EQ(frm->txtlmargin->text(), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(settings().marginleft_mm, 2);
}

// The key's headings are at most 20 characters, however many are typed.
TEST_F(PdfExportDialogTest, KeyHeadingsTakeTwentyCharacters) {
    auto frm = open();
    frm->ChoicesList->setCurrentRow(4);
    const QString typed(25, QLatin1Char('h'));
    for (QLineEdit* f : {frm->txtNumber, frm->txtName, frm->txtComments, frm->txtEstimates, frm->txtWhatIsAStitch}) {
        f->clear();
        QTest::keyClicks(f, typed);
        EXPECT_EQ(f->text(), typed.left(20)) << f->objectName().toStdString();
    }
    EXPECT_EQ(settings().pdfEstimateName, typed.left(20));
    EXPECT_EQ(app->StitchDescription, typed.left(20));
    frm->btnOK->click();
    EXPECT_EQ(settings().pdfNumberName, typed.left(20));
    EXPECT_EQ(settings().pdfNameName, typed.left(20));
    EXPECT_EQ(settings().pdfCommentsName, typed.left(20));
}

TEST_F(PdfExportDialogTest, KeyListColumnsAndEditsFollowTheBoxes) {
    // Colour 2 has only a backstitch.
    BackStitch line;
    line.cul = 2;
    line.x1 = 1;
    line.y1 = 1;
    line.x2 = 3;
    line.y2 = 3;
    line.CreateStringVersion();
    win->colBackStitches.insert(BackstitchLineKey(line), line);
    win->Add_Stitch(5, 5, Chart::kFull, 1);
    auto frm = open();
    for (QCheckBox* b : {frm->chkThreadnumber, frm->chkName, frm->chkComments, frm->chkStrands, frm->chkEstimate,
                         frm->chkKnots, frm->chkStitches})
        b->setChecked(true);
    frm->ChoicesList->setCurrentRow(4);
    ASSERT_TRUE(frm->KeyPreviewList->isEnabled());
    ASSERT_EQ(frm->KeyPreviewList->columnCount(), 8);
    EXPECT_EQ(frm->KeyPreviewList->item(1, 7)->text(), QStringLiteral("b/s only"));
    EXPECT_EQ(frm->KeyPreviewList->item(0, 7)->text(), QStringLiteral("1"));
    // Threads 3 and 4 are not used and still have their rows: no count, no swatch.
    ASSERT_EQ(frm->KeyPreviewList->rowCount(), 4);
    EXPECT_EQ(frm->KeyPreviewList->item(2, 7)->text(), QString());
    EXPECT_EQ(frm->KeyPreviewList->item(3, 1)->text(), win->palNumber[4]);
    EXPECT_EQ(frm->KeyPreviewList->item(3, 0)->background().style(), Qt::NoBrush);
    EXPECT_NE(frm->KeyPreviewList->item(0, 0)->background().style(), Qt::NoBrush);
    // Unticking a column drops it; an edit survives the rebuild.
    frm->chkKnots->setChecked(false);
    EXPECT_EQ(frm->KeyPreviewList->columnCount(), 7);
    frm->KeyPreviewList->item(1, 2)->setText(QStringLiteral("Deep red"));
    frm->txtName->setText(QStringLiteral("Colour"));
    EXPECT_EQ(frm->KeyPreviewList->horizontalHeaderItem(2)->text(), QStringLiteral("Colour"));
    EXPECT_EQ(frm->KeyPreviewList->item(1, 2)->text(), QStringLiteral("Deep red"));
}

// The key's thread lengths are worked out afresh by the export itself, in the unit and with the
// strand rule the preferences ask for, whatever the histogram window left behind.
TEST_F(PdfExportDialogTest, KeyLengthsFollowTheChartAndThePreferencesAtEveryExport) {
    app->GetDefaults(true); // the thread used per stitch, as a first start has it
    for (int x = 0; x < 101; ++x)
        win->Add_Stitch(x, 3, Chart::kFull, 1);
    win->palStrands[1] = 3;
    const auto keyLength = [&] {
        QString text;
        dialogs.act([&text](QDialog& d) {
            auto& frm = static_cast<frm_PDF_Export&>(d);
            frm.show();
            for (QCheckBox* b : {frm.chkThreadnumber, frm.chkName, frm.chkComments, frm.chkStrands, frm.chkEstimate,
                                 frm.chkKnots, frm.chkStitches})
                b->setChecked(true);
            frm.chkSkeins->setChecked(false);
            frm.ChoicesList->setCurrentRow(4);
            if (frm.KeyPreviewList->rowCount() > 0 && frm.KeyPreviewList->columnCount() > 5)
                text = frm.KeyPreviewList->item(0, 5)->text();
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(app->commandRegistry().run(QStringLiteral("mnuVector"), 0, win, app.get()));
        return text;
    };
    // The number in front of the unit, and the unit.
    const auto split = [](const QString& t) {
        const qsizetype blank = t.indexOf(u' ');
        return std::pair{t.left(blank).toDouble(), t.mid(blank + 1)};
    };
    app->bMetric = false;
    app->ImperialAsYards = false;
    app->optMultiply = false;
    const auto [inches, inchUnit] = split(keyLength());
    EXPECT_EQ(inchUnit.toStdString(), "in.");
    ASSERT_GT(inches, 1.0);
    const struct {
        const char* name;
        bool metric, yards, multiply;
        double factor;
        const char* unit;
    } cases[] = {{"yards", false, true, false, 1 / 36.0, "yd."},
                 {"yards times strands", false, true, true, 3 / 36.0, "yd."},
                 {"inches times strands", false, false, true, 3.0, "in."},
                 {"centimetres", true, true, false, 2.54, "cm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app->bMetric = c.metric;
        app->ImperialAsYards = c.yards;
        app->optMultiply = c.multiply;
        const auto [length, unit] = split(keyLength());
        EXPECT_EQ(unit.toStdString(), c.unit);
        EXPECT_NEAR(length, inches * c.factor, 0.011 + inches * c.factor * 0.001);
    }

    // The histogram fills the window's length texts for one stitch; the chart then grows again.
    const QString fresh = keyLength();
    for (int x = 1; x < 101; ++x)
        win->SetFull(x, 3, 0);
    dialogs.act([](QDialog&) { return int(QDialog::Rejected); });
    ASSERT_TRUE(app->commandRegistry().run(QStringLiteral("mnuHistogram"), 0, win, app.get()));
    for (int x = 1; x < 101; ++x)
        win->Add_Stitch(x, 3, Chart::kFull, 1);
    EXPECT_EQ(keyLength().toStdString(), fresh.toStdString());
}

TEST_F(PdfExportDialogTest, KeyEditsReachThePaletteEvenWhenCancelled) {
    win->Add_Stitch(2, 2, Chart::kFull, 1);
    win->Add_Stitch(3, 2, Chart::kFull, 2);
    const QString number2 = win->palNumber[2];
    dialogs.act([](QDialog& d) {
        auto& frm = static_cast<frm_PDF_Export&>(d);
        frm.show();
        frm.ChoicesList->setCurrentRow(4);
        // Thread name of entry 1, with the character older key texts were split on.
        const int name = 2;
        frm.KeyPreviewList->item(0, name)->setText(QStringLiteral("Deep ~ red"));
        frm.brnCancel->click();
        return int(QDialog::Rejected);
    });
    _mnuVector_Action(*win);
    EXPECT_EQ(win->palName[1], QStringLiteral("Deep ~ red"));
    EXPECT_EQ(win->palNumber[2], number2);
    EXPECT_TRUE(win->bchangedsincesave());

    settings().bKeyChangesAffectPalette = false;
    dialogs.act([](QDialog& d) {
        auto& frm = static_cast<frm_PDF_Export&>(d);
        frm.show();
        frm.ChoicesList->setCurrentRow(4);
        frm.KeyPreviewList->item(0, 2)->setText(QStringLiteral("Other"));
        return int(QDialog::Rejected);
    });
    _mnuVector_Action(*win);
    EXPECT_EQ(win->palName[1], QStringLiteral("Deep ~ red"));
}

// A single click on a text cell of the key starts its edit; the swatch column never opens one.
TEST_F(PdfExportDialogTest, OneClickOnAKeyCellStartsItsEditAndTheTypedTextIsKept) {
    win->Add_Stitch(2, 2, Chart::kFull, 1);
    win->Add_Stitch(3, 2, Chart::kFull, 2);
    bool swatchEdited = true;
    bool nameEdited = false;
    dialogs.act([&](QDialog& d) {
        auto& frm = static_cast<frm_PDF_Export&>(d);
        frm.show();
        frm.ChoicesList->setCurrentRow(4);
        QTableWidget* key = frm.KeyPreviewList;
        const auto click = [key](int row, int column) {
            const QRect r = key->visualRect(key->model()->index(row, column));
            QTest::mouseClick(key->viewport(), Qt::LeftButton, {}, r.center());
            QCoreApplication::processEvents();
        };
        const auto editor = [key] { return key->viewport()->findChild<QLineEdit*>(); };
        click(1, 0);
        swatchEdited = editor() != nullptr;
        const int name = 2;
        click(0, name);
        nameEdited = editor() != nullptr;
        if (QLineEdit* typing = editor()) {
            typing->selectAll();
            QTest::keyClicks(typing, QStringLiteral("Jet"));
            QTest::keyClick(typing, Qt::Key_Return);
        }
        frm.brnCancel->click();
        return int(QDialog::Rejected);
    });
    _mnuVector_Action(*win);
    EXPECT_FALSE(swatchEdited);
    EXPECT_TRUE(nameEdited);
    EXPECT_EQ(win->palName[1], QStringLiteral("Jet"));
}

// What the user types as the chart's title and notes is the chart's at once: Cancel keeps it.
TEST_F(PdfExportDialogTest, TypedTitleAndNotesStayWithTheChartAfterCancel) {
    win->pdfNotes.clear();
    settings().strnotes = QStringLiteral("Offered from the last book");
    win->bchangedsincesave(false);
    dialogs.act([](QDialog& d) {
        auto& frm = static_cast<frm_PDF_Export&>(d);
        frm.show();
        frm.ChoicesList->setCurrentRow(5);
        frm.txtNotes->selectAll();
        QTest::keyClicks(frm.txtNotes, QStringLiteral("Start here"));
        frm.txtTitle->selectAll();
        QTest::keyClicks(frm.txtTitle, QStringLiteral("Rooster"));
        frm.brnCancel->click();
        return int(QDialog::Rejected);
    });
    _mnuVector_Action(*win);
    EXPECT_EQ(win->ChartTitle, QStringLiteral("Rooster"));
    EXPECT_EQ(win->pdfNotes, QStringLiteral("Start here"));
    EXPECT_EQ(settings().strnotes, QStringLiteral("Start here"));
    EXPECT_TRUE(win->bchangedsincesave());
}

TEST_F(PdfExportDialogTest, ColourChoicesReachThePipeline) {
    auto frm = open();
    frm->lstDisplaymode->item(2, 3)->setCheckState(Qt::Checked); // Pale for thread 2
    EXPECT_EQ(frm->lstDisplaymode->item(2, 1)->checkState(), Qt::Unchecked);
    frm->lstDisplaymode->item(0, 4)->setCheckState(Qt::Checked); // Grey for all
    frm->lstDisplaymode->item(3, 5)->setCheckState(Qt::Checked); // then White for thread 3
    const std::vector<int> modes = frm->choices().displayModes;
    EXPECT_EQ(modes[1], int(PdfDialogChoices::Grey));
    EXPECT_EQ(modes[2], int(PdfDialogChoices::Grey));
    EXPECT_EQ(modes[3], int(PdfDialogChoices::White));
    EXPECT_EQ(frm->lstDisplaymode->item(0, 4)->checkState(), Qt::Unchecked);
}

TEST_F(PdfExportDialogTest, PageCountDropsTheMapPageWhenNotWanted) {
    QTemporaryDir temp;
    app->folder_temp = temp.path();
    settings().gmaxwid = 60;
    auto frm = open();
    frm->chkPages->setChecked(true);
    frm->chkPrintMap->setChecked(true);
    frm->ChoicesList->setCurrentRow(6);
    const int withMap = frm->lblPages->text().section(QLatin1Char(' '), 0, 0).toInt();
    ASSERT_GT(withMap, 1) << frm->lblPages->text().toStdString();
    EXPECT_TRUE(frm->lblPages->text().endsWith(QStringLiteral("Page/s")));
    EXPECT_FALSE(frm->bNeedsCalc());
    frm->ChoicesList->setCurrentRow(0);
    frm->chkPrintMap->setChecked(false);
    EXPECT_EQ(frm->lblPages->text(), QString()); // stale: emptied at once
    frm->ChoicesList->setCurrentRow(6);
    EXPECT_EQ(frm->lblPages->text().section(QLatin1Char(' '), 0, 0).toInt(), withMap - 1);
    EXPECT_EQ(frm->ChoicesList->item(6)->text(), QStringLiteral("Thumbnail View"));

    // Too few stitches across to count.
    frm->ChoicesList->setCurrentRow(0);
    frm->lblWidtha->setText(QStringLiteral("25"));
    frm->chkUsedOnly->toggle();
    frm->ChoicesList->setCurrentRow(6);
    EXPECT_EQ(frm->lblPages->text(), QString());
    EXPECT_EQ(frm->ChoicesList->item(6)->text(), QStringLiteral("- - -"));
}

// Picks the pop-up menu entry of that text.
void chooseFromMenu(const QString& text) {
    platform::setPopupChooser([text](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* a : menu.actions())
            if (a->text() == text) return a;
        return nullptr;
    });
}

TEST_F(PdfExportDialogTest, PresetsSaveAndLoadThroughTheMenu) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("mine"));
    auto frm = open();
    frm->chkOptions[4]->setChecked(true);
    frm->chkSkeins->setChecked(true);
    frm->cmbPage->setCurrentIndex(7);
    frm->txtlmargin->setText(QStringLiteral("12.50"));
    chooseFromMenu(QStringLiteral("Save"));
    dialogs.answer(path);
    frm->btnSetSave1_action();
    ASSERT_TRUE(QFile::exists(path + QStringLiteral(".PDFX")));

    // The same bare name again: one question, about the file it names; "No" keeps that file.
    const QByteArray saved = readAll(path + QStringLiteral(".PDFX"));
    frm->txtlmargin->setText(QStringLiteral("7"));
    dialogs.clear();
    dialogs.answer(path);
    dialogs.answer(1); // No
    frm->btnSetSave1_action();
    EXPECT_EQ(dialogs.messages(),
              QStringList{Strings::get("msgReplaceExistingFile").arg(QStringLiteral("mine.PDFX"))});
    EXPECT_EQ(readAll(path + QStringLiteral(".PDFX")), saved);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("mine.PDFX")});

    frm->chkOptions[4]->setChecked(false);
    frm->chkSkeins->setChecked(false);
    frm->cmbPage->setCurrentIndex(0);
    frm->txtlmargin->setText(QStringLiteral("3"));
    chooseFromMenu(QStringLiteral("Load Settings"));
    dialogs.answer(path + QStringLiteral(".PDFX"));
    frm->btnSetSave1_action();
    EXPECT_TRUE(frm->chkOptions[4]->isChecked());
    EXPECT_TRUE(frm->chkSkeins->isChecked());
    EXPECT_EQ(frm->cmbPage->currentIndex(), 7);
    EXPECT_EQ(frm->txtlmargin->text(), QStringLiteral("12.50"));
    EXPECT_DOUBLE_EQ(settings().marginleft_mm, 12.5);

    // Not a preset: a message, nothing changed.
    const QString junk = QDir(dir.path()).filePath(QStringLiteral("junk.PDFX"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not XML");
    f.close();
    EXPECT_FALSE(frm->loadPreset(junk));
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Error accessing file.")));
    EXPECT_TRUE(frm->chkOptions[4]->isChecked());
    EXPECT_EQ(frm->cmbPage->currentIndex(), 7);

    // Overwriting asks first; a file that cannot be written says so.
    dialogs.answer(1); // No
    EXPECT_FALSE(frm->savePreset(junk));
    QFile kept(junk);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("this is not XML"));
    EXPECT_FALSE(frm->savePreset(QDir(dir.path()).filePath(QStringLiteral("no/such/folder.PDFX"))));
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("The preset could not be saved.\n") +
                                 QString::fromLocal8Bit(std::strerror(ENOENT))))
        << dialogs.messages().join(u'|').toStdString();
    platform::setPopupChooser({});
}

// A preset file is not typed: a negative margin in one reads as none, in the field and in the book.
TEST_F(PdfExportDialogTest, APresetsNegativeMarginsReadAsNone) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("odd.PDFX"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<Preferences pdflmargin=\"-25\" pdfrmargin=\"-0.5\" pdftmargin=\"15\" pdfbmargin=\"15\" "
            "bWants1_symbols=\"true\" units=\"mm\"/>");
    f.close();
    auto frm = open();
    chooseFromMenu(QStringLiteral("Load Settings"));
    dialogs.answer(path);
    frm->btnSetSave1_action();
    platform::setPopupChooser({});
    const QString none = QLocale().toString(0.0, 'f', 2);
    EXPECT_EQ(frm->txtlmargin->text(), none);
    EXPECT_EQ(frm->txtrmargin->text(), none);
    EXPECT_DOUBLE_EQ(settings().marginleft_mm, 0);
    EXPECT_DOUBLE_EQ(settings().marginright_mm, 0);
    EXPECT_EQ(frm->previewLayout.marginleft, 0);
    frm->btnOK->click();
    ASSERT_TRUE(frm->result);
    EXPECT_DOUBLE_EQ(settings().marginleft_mm, 0);
    EXPECT_DOUBLE_EQ(settings().marginright_mm, 0);
    EXPECT_DOUBLE_EQ(settings().margintop_mm, 15);
}

TEST_F(PdfExportDialogTest, TheExportedBookHasThePagesTheDialogCounted) {
    QTemporaryDir temp;
    app->folder_temp = temp.path();
    for (int y = 0; y < 90; y += 3)
        for (int x = 0; x < 120; x += 2)
            win->Add_Stitch(x, y, Chart::kFull, 1 + (x + y) % 4);
    settings().gmaxwid = 40;
    int counted = 0;
    // The menu command: the dialog counts, then OK exports to the chosen file.
    dialogs.act([&counted](QDialog& d) {
        auto& frm = static_cast<frm_PDF_Export&>(d);
        frm.show();
        frm.chkPages->setChecked(true);
        frm.chkPrintMap->setChecked(true);
        frm.ChoicesList->setCurrentRow(6);
        counted = frm.lblPages->text().section(QLatin1Char(' '), 0, 0).toInt();
        frm.btnOK->click();
        return frm.result ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    const QString book = QDir(temp.path()).filePath(QStringLiteral("book.pdf"));
    dialogs.answer(book);
    _mnuVector_Action(*win);
    ASSERT_GT(counted, 1);
    QPdfDocument doc;
    ASSERT_EQ(doc.load(book), QPdfDocument::Error::None);
    EXPECT_EQ(doc.pageCount(), counted);
}

// With only the used area exported, the page-layout pane describes the cut chart the book is
// made of: a 70 x 50 chart stitched in 20 x 20 offers 20 across, its whole width at the slider's
// end, and the square size of 20 across.
TEST_F(PdfExportDialogTest, TheUsedAreaIsWhatThePageLayoutDescribes) {
    win->ChartWidth = 70;
    win->ChartHeight = 50;
    for (int y = 10; y < 30; ++y)
        for (int x = 25; x < 45; ++x)
            win->Add_Stitch(x, y, Chart::kFull, 1);
    settings().bUsedAreaOnly = true;
    settings().gmaxwid = 999;
    auto frm = open();
    EXPECT_EQ(frm->exportChart->ChartWidth, 20);
    EXPECT_EQ(frm->chkEntire->text(), Strings::get("lEntire") + QStringLiteral(" (20 x 20)"));
    EXPECT_EQ(frm->SizeSlider->maximum(), 20);
    const double twentySquare = ::updatestitchsize(frm->cmbPage->currentText(), settings(), 20);
    const QString twentyAcross = squareSizeText(twentySquare, 3);
    // The pane shown again gives the size of the slider's place, its end.
    frm->ChoicesList->setCurrentRow(1);
    frm->ChoicesList->setCurrentRow(0);
    EXPECT_EQ(frm->lblSizeOfSquare->text(), squareSizeText(twentySquare, 2));
    // Down a step and back to the end: the end stands for the whole width on one page.
    const auto pictured = [&](bool onePage) {
        return frm->ImageWell4->pixmap().toImage() ==
               QPixmap::fromImage(pdfWidthIllustration(frm->ImageWell4->size(), onePage)).toImage();
    };
    frm->SizeSlider->setValue(19);
    EXPECT_EQ(frm->lblWidtha->text(), QStringLiteral("19"));
    EXPECT_TRUE(pictured(false));
    frm->SizeSlider->setValue(frm->SizeSlider->maximum());
    EXPECT_EQ(frm->lblWidtha->text(), QStringLiteral("20"));
    EXPECT_TRUE(pictured(true));
    EXPECT_EQ(frm->lblSizeOfSquare->text(), twentyAcross);
}

} // namespace

namespace {

// The export works on a prepared copy: the user's chart comes back byte for byte, with undo on or
// off, while the book leaves out what was excluded and shows only the used area.
TEST_F(PdfExportDialogTest, TheChartIsUntouchedAndTheBookLeavesOutWhatWasExcluded) {
    QTemporaryDir temp;
    app->folder_temp = temp.path();
    for (int y = 20; y < 40; ++y)
        for (int x = 30; x < 60; ++x)
            win->Add_Stitch(x, y, Chart::kFull, 1);
    win->palRGB[3] = QColor(0, 200, 0); // only the bugle bead uses it
    BackStitch bugle;
    bugle.cul = 3;
    bugle.x1 = 35;
    bugle.y1 = 25;
    bugle.x2 = 45;
    bugle.y2 = 25;
    bugle.DaisyType = 2;
    bugle.CreateStringVersion();
    win->colBackStitches.insert(BackstitchLineKey(bugle), bugle);
    settings().bUsedAreaOnly = true;
    settings().bWants1_symbols = true;
    settings().bkey = false;
    settings().bPageMap = false;
    for (const bool undoOn : {true, false}) {
        SCOPED_TRACE(undoOn ? "undo on" : "undo off");
        win->undoHistory().bOkToUndo(undoOn);
        const QString oldTitle = win->ChartTitle;
        const QByteArray before = buildChartFile(*win, false, QStringLiteral("Kestrova"));
        dialogs.act([](QDialog& d) {
            auto& frm = static_cast<frm_PDF_Export&>(d);
            frm.show();
            frm.txtTitle->setText(QStringLiteral("Kept title"));
            frm.lstStitchExcludes->item(6, 1)->setCheckState(Qt::Unchecked); // bugle beads left out
            frm.btnOK->click();
            return frm.result ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        const QString book = QDir(temp.path()).filePath(undoOn ? QStringLiteral("a.pdf") : QStringLiteral("b.pdf"));
        dialogs.answer(book);
        _mnuVector_Action(*win);
        EXPECT_EQ(win->ChartTitle, QStringLiteral("Kept title"));
        win->ChartTitle = oldTitle;
        EXPECT_EQ(buildChartFile(*win, false, QStringLiteral("Kestrova")), before);
        EXPECT_EQ(win->colBackStitches.size(), 1);
        QPdfDocument doc;
        ASSERT_EQ(doc.load(book), QPdfDocument::Error::None);
        ASSERT_GE(doc.pageCount(), 1);
        // One page holds the whole used area (30 x 20 cells), and no bugle is drawn on it.
        EXPECT_EQ(doc.pageCount(), 1);
        const QImage page = doc.render(0, (doc.pagePointSize(0) * 2).toSize());
        int green = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                green += c.alpha() > 0 && c.green() > 150 && c.red() < 80 && c.blue() < 80;
            }
        EXPECT_EQ(green, 0);
    }
}

} // namespace
