// The new-chart dialog, the resize dialog and the knitting dialogs: their worked-out texts and
// sizes headless, then the dialogs' controls driven as the user drives them.
#include "AppFixture.h"
#include "app/CommandRegistry.h"
#include "app/MenuBarBuilder.h"
#include "app/NoChartWindow.h"
#include "controls/MiniScroll.h"
#include "controls/zPopupMenu.h"
#include "design/ClothAndTracingCommands.h"
#include "design/DesignWindow.h"
#include "design/StructureCommands.h"
#include "platform/ColourChooser.h"
#include "windows/NewSizeValues.h"
#include "windows/PaintedCanvas.h"
#include "windows/dlgNewSize.h"
#include "windows/frmKnit.h"
#include "windows/frmKnit2.h"
#include "windows/frmResize.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRect>
#include <QScreen>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace NewSize;

// The frame the headless cases fit their previews into. The longest side they expect is 149, four
// less than the frame's 153, and the dialog's own MaxRect is checked against the same 153 x 153
// further down.
const QSize kFrame(153, 153);

// ---- headless ----

TEST(NewSizeValues, TextsAndPreviewFollowSizeCountAndRatio) {
    struct Case {
        int w, h, hpi, ratioRow;
        const char* width;
        const char* height;
        QSize preview;
    };
    // The width text has no space before cm and one after it, while the height text is the other
    // way round; both are compared character for character. Inches are stitches over HPI: 200 / 14
    // = 14.29, shown as 14.3, and 14.29 x 2.54 = 36.29, shown as 36.3.
    const Case cases[] = {
        {200, 200, 14, 0, "14.3 in. 36.3cm ", "14.3 in. 36.3 cm", {149, 149}},
        {200, 100, 14, 0, "14.3 in. 36.3cm ", "7.1 in. 18.1 cm", {149, 74}}, // 74.5 cut down
        {100, 200, 14, 0, "7.1 in. 18.1cm ", "14.3 in. 36.3 cm", {74, 149}},
        {200, 200, 14, 5, "14.3 in. 36.3cm ", "25.7 in. 65.3 cm", {82, 149}},  // Crochet 9:5
        {200, 200, 14, 2, "14.3 in. 36.3cm ", "11.1 in. 28.2 cm", {149, 114}}, // 4 ply
        {13, 10, 14, 0, "0.9 in. 2.4cm ", "0.7 in. 1.8 cm", {149, 149}},       // both scaled sides 1
        // 7.5 in. is 19.05 cm, held as the 32-bit float just below it.
        {105, 105, 14, 0, "7.5 in. 19.0cm ", "7.5 in. 19.0 cm", {149, 149}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " row " << c.ratioRow);
        // The ratio reaches only the height and the preview. Row 5 gives 1.8, so 200 stitches
        // stand 200 x 1.8 / 14 = 25.7 in. high while the width text stays at 14.3 in.
        const double ratio = stitchRatio(c.ratioRow);
        EXPECT_EQ(widthText(c.w, c.hpi), QLatin1String(c.width));
        EXPECT_EQ(heightText(c.h, c.hpi, ratio), QLatin1String(c.height));
        EXPECT_EQ(previewSize(c.w, c.h, ratio, kFrame), std::optional<QSize>(c.preview));
    }
    EXPECT_EQ(hpiText(14), QStringLiteral("14 HPI"));
    // Both scaled sides 0 (sizes of 6 or less): no size to scale to.
    EXPECT_EQ(previewSize(5, 3, 1.0, kFrame), std::nullopt);
    // Zero sizes must also give an empty result, since the preview is a proportion of the two
    // sides and there is nothing here to divide by.
    EXPECT_EQ(previewSize(0, 0, 1.0, kFrame), std::nullopt);
}

TEST(NewSizeValues, RatioRowsAndTheirClothChanges) {
    EXPECT_DOUBLE_EQ(stitchRatio(3), 0.75);
    EXPECT_DOUBLE_EQ(stitchRatio(6), 4.0 / 3.0);
    // One row below the list, the last real row, and one past the end. All three fall back to a
    // square stitch and leave the cloth alone, so a caller may pass a popup index without checking
    // it first.
    for (int row : {-1, 7, 8}) {
        EXPECT_DOUBLE_EQ(stitchRatio(row), 1.0) << row;
        EXPECT_EQ(clothChange(row), ClothChange::None) << row;
    }
    // Row 0 is square and takes effect only when the present cloth is the knitted one; any other
    // cloth is left as it is.
    EXPECT_EQ(clothChange(0), ClothChange::PlainIfKnitted);
    EXPECT_EQ(clothChange(5), ClothChange::Knitted);
    EXPECT_EQ(ratioRowText(3), QStringLiteral("Aran"));
    // Row 7 is an entry of the list with its own text, although the loop above shows that it has
    // neither a ratio nor a cloth change of its own.
    EXPECT_EQ(ratioRowText(7), QStringLiteral("New Knitting Layout..."));
}

TEST(NewSizeValues, TypedSizesAndOutlineBoxes) {
    // Typing is bounded to 10 to 999 at once, and an empty field counts as the lower limit, so a
    // half-typed number never gives the chart an unusable size.
    EXPECT_EQ(typedSize(QString()), 10);
    EXPECT_EQ(typedSize(QStringLiteral("5")), 10);
    EXPECT_EQ(typedSize(QStringLiteral("1200")), 999);
    EXPECT_EQ(committedSize(QStringLiteral("5")), 5); // Return has no lower limit
    EXPECT_EQ(committedSize(QStringLiteral("0")), 0);
    // The arguments are the border and the chart width in stitches, and the box lies in a 100 x
    // 100 preview. The inset is border x 100 / width: 10 of 200 gives 5, leaving 100 - 2 x 5 = 90;
    // 3 of 10 gives 30, leaving 40.
    EXPECT_EQ(apertureBox(10, 200), QRect(5, 5, 90, 90));
    EXPECT_EQ(apertureBox(10, 150), QRect(6, 6, 88, 88)); // 6.67 cut down
    EXPECT_EQ(apertureBox(3, 10), QRect(30, 30, 40, 40));
    const QImage oval = aperturePreview(true, 10, 200);
    EXPECT_EQ(oval.size(), QSize(100, 100));
    EXPECT_EQ(oval.pixelColor(50, 50), QColor(Qt::white));
    EXPECT_EQ(oval.pixelColor(3, 50), QColor(192, 192, 192));
    // The point (7, 7) is inside the box that starts at 5 but in its corner, so it tells an oval
    // from a rectangle; the rectangle below is already white at (6, 6).
    EXPECT_EQ(oval.pixelColor(7, 7), QColor(192, 192, 192)); // outside the curve
    EXPECT_EQ(aperturePreview(false, 10, 200).pixelColor(6, 6), QColor(Qt::white));
    // A border of half the width leaves no shape, and nothing fails.
    EXPECT_EQ(aperturePreview(true, 60, 100).pixelColor(50, 50), QColor(192, 192, 192));
}

TEST(NewSizeValues, ResizeRangeKeepsBothSidesWithin1To999) {
    struct Case {
        int w, h, min, max;
    };
    // The lower end aims at a width of 10: for 33 it is 10 / 33 = 30.3, cut to 30. The upper end
    // is where the longer side reaches 999: 999 / 33 gives 3027. For 999 x 5 the height decides
    // the lower end, because 5 rows need 20 % to keep one row.
    const Case cases[] = {
        {100, 100, 10, 999}, {30, 30, 33, 3329}, // (999 / 30) * 100 is just under 3330
        {100, 500, 10, 199},                     // the height reaches 999 first: 995 at 199 %
        {33, 20, 30, 3027},  {999, 5, 20, 100},  // at least one row
    };
    for (const Case& c : cases) {
        const PercentRange r = resizeRange(c.w, c.h);
        EXPECT_EQ(r.min, c.min) << c.w << " x " << c.h;
        EXPECT_EQ(r.max, c.max) << c.w << " x " << c.h;
        // Both ends of the range are tried on the height, the side that the width's limits alone
        // would not hold. For 100 x 500, 199 % gives 995, where the 999 % allowed by the width
        // would give 4995.
        for (int p : {r.min, r.max}) {
            EXPECT_GE(resizedSide(c.h, p), 1);
            EXPECT_LE(resizedSide(c.h, p), 999);
        }
    }
    EXPECT_EQ(resizedSide(33, 150), 49); // 49.5 cut down
    EXPECT_EQ(resizedSide(20, 150), 30);
    EXPECT_EQ(resizedSide(30, 3329), 998);
    // 33 % of 30 is 9.9 and is cut down, so the lowest percentage can land one stitch under the 10
    // it was worked out from.
    EXPECT_EQ(resizedSide(30, 33), 9);
}

TEST(NewSizeValues, KnittingTension) {
    // Tensions are held as whole numbers of half stitches, so 21 reads 10.5. The text has one
    // decimal even for whole values.
    EXPECT_EQ(tensionText(21), QStringLiteral("10.5"));
    EXPECT_EQ(tensionText(20), QStringLiteral("10.0"));
    EXPECT_EQ(tensionText(200), QStringLiteral("100.0"));
    // The factor is stitches across over rows up. Both are in halves, which cancel out: 20 / 32 is
    // the same as 10 / 16.
    EXPECT_DOUBLE_EQ(knitFactor(20, 32), 0.625);
    EXPECT_DOUBLE_EQ(knitFactor(4, 200), 0.02);
}

// ---- the new-chart dialog ----

dlgNewSize::Defaults defaults200() {
    // An empty set of defaults already means 200 x 200 at 14 HPI with a square stitch, which the
    // first dialog test checks.
    return {};
}

void typeInto(QLineEdit* field, const QString& text) {
    // setText emits textChanged as real typing does, but not textEdited, and it emits nothing when
    // the text is the same as before. A test that needs the handler to run must therefore put in a
    // different string.
    field->setText(text);
}

TEST(NewSizeDialog, OpensOnTheDefaultsWithTheirTexts) {
    dlgNewSize d(defaults200());
    EXPECT_EQ(d.size(), QSize(761, 505));
    EXPECT_EQ(d.sldwidth->value, 200);
    EXPECT_EQ(d.sldheight->value, 200);
    EXPECT_EQ(d.sldhpi->value, 14);
    EXPECT_EQ(d.lab1->text(), QStringLiteral("14 HPI"));
    EXPECT_EQ(d.labwidth->text(), QStringLiteral("14.3 in. 36.3cm "));
    EXPECT_EQ(d.labheight->text(), QStringLiteral("14.3 in. 36.3 cm"));
    EXPECT_EQ(d.ActRect->size(), QSize(149, 149));
    EXPECT_EQ(d.lblWidtha->text(), QStringLiteral("200"));
    // The popups hold their rows from the start, whichever comes first, timer or activation.
    EXPECT_EQ(d.popRatio->ListCount(), 8);
    EXPECT_EQ(d.popRatio->ListIndex(), 0);
    EXPECT_EQ(d.PopupAPSTY->ListCount(), 4);
    EXPECT_EQ(d.PopupAPSTY->ListIndex(), 0);
    // The dialog has not been shown yet, so isVisible would be false for every child. isVisibleTo
    // tells whether the field itself would appear once the dialog does.
    EXPECT_FALSE(d.lblApertureWidth->isVisibleTo(&d));
    EXPECT_EQ(d.clothcolor, QColor(254, 254, 254));
    EXPECT_EQ(d.cols[1].pixelColor(5, 5), QColor(0xFF, 0xFF, 0xD0));
    // The swatch has a black edge around its colour, so the corner pixel and an inner one are
    // expected to differ.
    EXPECT_EQ(d.cols[1].pixelColor(0, 0), QColor(Qt::black));
    // Growing the window keeps the preview's size.
    d.show();
    // The extra 239 pixels of width must go to the group box and not to the preview frame, because
    // the preview sizes are worked out from the frame's 153 x 153.
    d.resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(d.MaxRect->size(), QSize(153, 153));
    EXPECT_GT(d.GroupBox1->width(), 571);
}

TEST(NewSizeDialog, KeepRatioDerivesTheHeightWithinItsLimits) {
    dlgNewSize d(defaults200());
    struct Case {
        int w, h;
        const char* typed;
        int height;
    };
    // Ticking the box fixes height over width, and each typed width is multiplied by it and cut
    // down. 150 / 200 = 0.75, so 101 gives 75.75 and then 75. The last two cases meet the limits:
    // 600 x 2 = 1200 becomes 999, and 500 x 10 / 999 = 5.0 becomes 10.
    const Case cases[] = {{200, 150, "100", 75},
                          {200, 150, "101", 75},
                          {200, 150, "103", 77},
                          {100, 200, "600", 999},
                          {999, 10, "500", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The order matters: the box is cleared so that the proportion of the previous case cannot
        // alter the new pair, and ticked only after SetValues, because the proportion is taken
        // from the sizes in force at that moment.
        d.chkKeepRatio->setChecked(false);
        d.SetValues(c.w, c.h, 14, QString());
        d.chkKeepRatio->setChecked(true);
        EXPECT_FALSE(d.sldheight->isEnabled());
        typeInto(d.lblWidtha, QLatin1String(c.typed));
        EXPECT_EQ(d.sldheight->value, c.height);
        EXPECT_EQ(d.lblHeighta->text(), QString::number(c.height));
    }
    d.chkKeepRatio->setChecked(false);
    // A multiplier of -1 stands for no kept proportion; the height slider is the user's again.
    EXPECT_DOUBLE_EQ(d.m_multiplier, -1.0);
    EXPECT_TRUE(d.sldheight->isEnabled());
}

TEST(NewSizeDialog, TypingReturnAndOkBoundTheSizes) {
    dlgNewSize d(defaults200());
    typeInto(d.lblWidtha, QString());
    EXPECT_EQ(d.sldwidth->value, 10);
    EXPECT_TRUE(d.lblWidtha->text().isEmpty()); // the field keeps what was typed
    typeInto(d.lblWidtha, QStringLiteral("5"));
    EXPECT_EQ(d.sldwidth->value, 10);
    // Return takes the typed number without the lower limit of 10, so the slider moves from 10 to
    // 5. The handler answers true for a key it has used and false for one the field should still
    // receive, as with A.
    EXPECT_TRUE(d.lblWidtha_KeyDown(Qt::Key_Return));
    EXPECT_EQ(d.sldwidth->value, 5);
    EXPECT_FALSE(d.lblWidtha_KeyDown(Qt::Key_A));
    // A refresh leaves a field that already shows the slider's value alone.
    d.popRatio->setListIndex(kKnitRow);
    EXPECT_EQ(d.sldwidth->value, 5);
    // OK bounds the value it stores and leaves the slider alone: 3 on the slider gives a width of
    // 5, while the slider still reads 3 afterwards.
    d.sldwidth->value = 3;
    d.do_what_ok_does();
    EXPECT_TRUE(d.bReturn);
    EXPECT_EQ(d.wid, 5);
    EXPECT_EQ(d.sldwidth->value, 3);
    // The knitting flag is set anew from the chosen row at each OK, so picking Aran and pressing
    // OK again clears it.
    EXPECT_TRUE(d.bKnit);
    d.popRatio->setListIndex(3); // Aran
    d.do_what_ok_does();
    EXPECT_FALSE(d.bKnit);
    // Cancel takes back an earlier OK through bReturn but does not mark the dialog as discarded;
    // Escape does both, as a later test shows.
    d.btnCancel_Action();
    EXPECT_FALSE(d.bReturn);
    EXPECT_FALSE(d.discarded());
}

TEST(NewSizeDialog, RatioAndClothChangeThePreview) {
    dlgNewSize d(defaults200());
    d.popRatio->setListIndex(5); // Crochet 9:5
    EXPECT_DOUBLE_EQ(d.knitratio, 1.8);
    EXPECT_EQ(d.ActRect->size(), QSize(82, 149));
    EXPECT_EQ(d.labheight->text(), QStringLiteral("25.7 in. 65.3 cm"));
    d.clothcol_Action(2);
    EXPECT_EQ(d.clothcolor, QColor(224, 224, 176));
    EXPECT_TRUE(d.colchanged);
    // The picker cancelled: the colour stays, the choice still counts as made.
    platform::setColourChooser([](const QColor&, const QString&) { return std::optional<QColor>(); });
    d.clothcol_Action(3);
    platform::setColourChooser({});
    EXPECT_EQ(d.clothcolor, QColor(224, 224, 176));
    // The widget is painted into an image to check what the user sees and not just the stored
    // colour. The point lies near the middle of the 82 x 149 preview.
    const QImage shown = d.ActRect->grab().toImage();
    EXPECT_EQ(shown.pixelColor(40, 70), QColor(224, 224, 176));
}

TEST(NewSizeDialog, ShapePopupBuildsTheOutlinePreview) {
    auto& dialogs = scriptedDialogs();
    dlgNewSize d(defaults200());
    d.PopupAPSTY->setListIndex(kShapeOval);
    EXPECT_EQ(d.lblApertureWidth->text(), QStringLiteral("10"));
    EXPECT_TRUE(d.lblApertureWidth->isVisibleTo(&d));
    ASSERT_EQ(d.a_pic.size(), QSize(100, 100));
    EXPECT_EQ(d.a_pic.pixelColor(50, 50), QColor(Qt::white));
    EXPECT_EQ(d.a_pic.pixelColor(3, 50), QColor(192, 192, 192)); // inset 5 at width 200
    d.PopupAPSTY->setListIndex(kShapeRect);
    EXPECT_EQ(d.lblApertureWidth->text(), QStringLiteral("10")); // kept between the two
    EXPECT_EQ(d.a_pic.pixelColor(6, 6), QColor(Qt::white));
    d.lblApertureWidth->setText(QStringLiteral("3"));
    d.sldwidth->value = 10;
    // Setting the slider's value directly does not rebuild the outline. The trailing space makes
    // the text differ while the number stays 3, so the field's handler runs again and sees the new
    // width: 3 x 100 / 10 = 30.
    d.lblApertureWidth->setText(QStringLiteral("3 "));
    EXPECT_EQ(d.a_pic.pixelColor(29, 50), QColor(192, 192, 192)); // inset 30 at width 10
    EXPECT_EQ(d.a_pic.pixelColor(30, 50), QColor(Qt::white));

    // A file that is no picture: the message, and no shape.
    QTemporaryDir tmp;
    const QString notes = tmp.filePath(QStringLiteral("notes.png"));
    writeAll(notes, "not a picture");
    // The answer has to be queued before the row is chosen, because choosing the picture row opens
    // the file dialog at once.
    dialogs.answer(notes);
    d.PopupAPSTY->setListIndex(kShapePicture);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Unable to open that file as a picture.")));
    EXPECT_TRUE(d.a_pic.isNull());
    EXPECT_FALSE(d.lblApertureWidth->isVisibleTo(&d));
    EXPECT_TRUE(d.lblApertureWidth->text().isEmpty());

    // A 200 x 100 picture at 100 x 100 stitches: redrawn 400 x 400 at OK, its upper half drawn.
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    const QString picture = tmp.filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(wide.save(picture));
    dialogs.answer(picture);
    d.PopupAPSTY->setListIndex(kShapePicture);
    // The picture keeps its own size until OK, since the stitch counts can still change while the
    // dialog is open.
    ASSERT_EQ(d.a_pic.size(), QSize(200, 100));
    d.SetValues(100, 100, 14, QString());
    d.do_what_ok_does();
    ASSERT_EQ(d.a_pic.size(), QSize(400, 400));
    // The 200 x 100 picture keeps its proportions in the 400 x 400 square: at full width it is 200
    // high, so row 100 is blue and row 300 is the white ground.
    EXPECT_EQ(d.a_pic.pixelColor(200, 100), QColor(Qt::blue));
    EXPECT_EQ(d.a_pic.pixelColor(200, 300), QColor(Qt::white));
    // After an oval, the picture row clears the shape even when its file dialog is cancelled.
    dialogs.clear();
    d.PopupAPSTY->setListIndex(kShapeOval);
    ASSERT_FALSE(d.a_pic.isNull());
    d.PopupAPSTY->setListIndex(kShapePicture);
    EXPECT_TRUE(d.a_pic.isNull());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(NewSizeDialog, BorderChooserListsBordersOrShapesAndRefillsWithoutDoubling) {
    QTemporaryDir tmp;
    const QString borders = tmp.filePath(QStringLiteral("borders"));
    const QString shapes = tmp.filePath(QStringLiteral("shapes"));
    QDir().mkpath(borders);
    QDir().mkpath(shapes);
    QImage preview(40, 20, QImage::Format_RGB32);
    preview.fill(Qt::red);
    // The content need not be a real border: the list shows the file's base name and takes its
    // picture from the jpg of the same name. The text file beside it must not appear.
    writeAll(QDir(borders).filePath(QStringLiteral("Celtic.border")), "x");
    ASSERT_TRUE(preview.save(QDir(borders).filePath(QStringLiteral("Celtic.jpg"))));
    writeAll(QDir(borders).filePath(QStringLiteral("notes.txt")), "x");
    QImage shape(32, 32, QImage::Format_RGB32);
    shape.fill(Qt::green);
    ASSERT_TRUE(shape.save(QDir(shapes).filePath(QStringLiteral("heart.png"))));
    // The upper-case extension checks that shapes are matched without regard to case, and the jpg
    // beside it must be passed over, which leaves two shapes.
    ASSERT_TRUE(shape.save(QDir(shapes).filePath(QStringLiteral("star.PNG"))));
    ASSERT_TRUE(shape.save(QDir(shapes).filePath(QStringLiteral("star.jpg"))));

    dlgNewSize::Defaults defaults;
    defaults.bordersFolder = borders;
    defaults.shapesFolder = shapes;
    dlgNewSize d(defaults);
    EXPECT_EQ(d.lstBorders->topLevelItemCount(), 0); // filled by the box's first change
    // Each change of the box fills the list again, in both directions. A count that stays at 1
    // shows that the old rows are cleared first.
    for (bool tick : {true, false, true}) {
        d.DisclosureTriangle1->setChecked(tick);
        ASSERT_EQ(d.lstBorders->topLevelItemCount(), 1);
    }
    QTreeWidgetItem* row = d.lstBorders->topLevelItem(0);
    EXPECT_EQ(row->text(0), QStringLiteral("Celtic"));
    // The row carries the full path as data, because the text shown has lost the folder and the
    // extension; OK reads its border file from the chosen row.
    EXPECT_EQ(row->data(0, Qt::UserRole).toString(), QDir(borders).filePath(QStringLiteral("Celtic.border")));
    const QImage icon = row->icon(0).pixmap(92, 60).toImage();
    EXPECT_EQ(icon.size(), QSize(92, 60));
    // The 40 x 20 preview is enlarged to 60 x 30, and (63, 15) is about its middle. The colour has
    // some slack because JPEG does not keep exact values.
    EXPECT_GE(icon.pixelColor(63, 15).red(), 245); // the jpg, 60 x 30 from the tile's top at x = 33
    EXPECT_LE(icon.pixelColor(63, 15).green(), 10);
    EXPECT_NE(icon.pixelColor(10, 15), icon.pixelColor(63, 15));
    EXPECT_EQ(icon.pixelColor(63, 45), icon.pixelColor(10, 45)); // below it the ground

    // OK with the box ticked and the row chosen.
    d.lstBorders->setCurrentItem(row);
    d.do_what_ok_does();
    EXPECT_TRUE(d.bWantsborder);
    EXPECT_EQ(d.fBorderfile, QDir(borders).filePath(QStringLiteral("Celtic.border")));
    d.clearBorderChoice();
    EXPECT_FALSE(d.bWantsborder);
    EXPECT_FALSE(d.DisclosureTriangle1->isChecked());

    // The flag has to be set before the box is ticked, since the fill looks at it to choose
    // between borders and shapes. clearBorderChoice has just cleared the box, so ticking it counts
    // as a change and fills the list.
    d.bPlastic = true;
    d.DisclosureTriangle1->setChecked(true);
    ASSERT_EQ(d.lstBorders->topLevelItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(d.lstBorders->topLevelItem(i)->text(0).isEmpty());
        EXPECT_TRUE(d.lstBorders->topLevelItem(i)
                        ->data(0, Qt::UserRole)
                        .toString()
                        .endsWith(QLatin1String(".png"), Qt::CaseInsensitive));
    }
    QImage cell(70, 70, QImage::Format_RGB32);
    cell.fill(Qt::white);
    {
        // The block ends the painter before the cell is read. Drawn at (2, 2), the 64 x 64
        // thumbnail covers 2 to 65, so (67, 67) must keep the cell's white.
        QPainter g(&cell);
        d.lstBorders_CellTextPaint(g, 0, QPoint(2, 2));
    }
    EXPECT_EQ(cell.pixelColor(30, 30), QColor(Qt::green)); // the 64 x 64 thumbnail
    EXPECT_EQ(cell.pixelColor(67, 67), QColor(Qt::white));
}

TEST(NewSizeDialog, EscapeDropsTheDialogCancelKeepsIt) {
    dlgNewSize d(defaults200());
    d.do_what_ok_does();
    ASSERT_TRUE(d.bReturn);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the dialog as an event, so its own key handling is tested. An OK given
    // before must not survive it, or a caller would build a chart from a dropped dialog.
    QApplication::sendEvent(&d, &escape);
    EXPECT_FALSE(d.bReturn);
    EXPECT_TRUE(d.discarded());
}

// Tab walks the fields in the form's order and never lands on a slider, a popup or a button.
TEST(NewSizeDialog, TabVisitsTheFieldsInOrderAndSkipsThePopups) {
    dlgNewSize d(defaults200());
    d.PopupAPSTY->setListIndex(1); // an oval shows the aperture field
    d.show();
    // Keyboard focus belongs to the active window, and focusWidget would give null without one, so
    // the window is made active before the first field takes the focus.
    QApplication::setActiveWindow(&d);
    d.lblWidtha->setFocus();
    QApplication::processEvents();
    QStringList seen;
    // Nine stops and a tenth step, which has to come back to the first field and so shows that the
    // chain is closed.
    for (int i = 0; i < 10; ++i) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        // A cloth segment stands for the whole segmented control.
        seen << (f->parentWidget() == d.clothcol ? d.clothcol->objectName() : f->objectName());
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(f, &tab);
        QApplication::processEvents();
    }
    EXPECT_EQ(seen.join(u' ').toStdString(), "lblWidtha lblHeighta txtTitle lblApertureWidth clothcol lstBorders "
                                             "DisclosureTriangle1 chkKeepRatio optDefaults lblWidtha");
}

// ---- through the application ----

// Every chart window these tests open is closed with its application.
class NewSizeCommands : public AppFixture {
protected:
    void TearDown() override {
        // The charts are closed first because they need the application, which the base class's
        // TearDown puts away.
        closeAllCharts();
        AppFixture::TearDown();
    }
};

TEST_F(NewSizeCommands, OkStoresTheDefaultsWhenAskedAndChangesClothOnlyOnOk) {
    app->Event_Open();
    dlgNewSize& d = app->newSizeDialog();
    // A QImage's cacheKey is shared by copies that have not been changed, so equal keys mean the
    // very same picture and not merely one that looks alike. That makes it a cheap test of whether
    // the cloth was replaced.
    const qint64 cloth = app->centralclothpic.cacheKey();
    d.popRatio->setListIndex(3); // Aran, then Cancel: the cloth stays
    d.btnCancel_Action();
    EXPECT_EQ(app->centralclothpic.cacheKey(), cloth);
    d.SetValues(120, 80, 18, QString());
    d.popRatio->setListIndex(2);
    d.optDefaults->setChecked(true);
    d.do_what_ok_does();
    EXPECT_EQ(app->iDefWidth, 120);
    EXPECT_EQ(app->iDefHeight, 80);
    EXPECT_DOUBLE_EQ(app->dfDefHPI, 18.0);
    EXPECT_EQ(app->nDefRatio, 2);
    // The file is read straight after OK, so the defaults must be written to disk at that point
    // and not only held until the program ends.
    const QString prefs = readText(QDir(appData()).filePath(QStringLiteral("StitchPrefsNew.txt")));
    EXPECT_TRUE(prefs.contains(QStringLiteral("DefWidth = 120"))) << prefs.toStdString();
    EXPECT_TRUE(prefs.contains(QStringLiteral("DefHeight = 80")));
    EXPECT_TRUE(prefs.contains(QStringLiteral("nDefRatio = 2")));
    const QImage knit = app->menuCatalogue().picture(QStringLiteral("aid_knit"));
    EXPECT_EQ(app->centralclothpic.cacheKey(), knit.cacheKey());
    // Square again: the knitted cloth gives way to the plain one.
    d.popRatio->setListIndex(0);
    d.do_what_ok_does();
    EXPECT_EQ(app->centralclothpic.cacheKey(),
              app->menuCatalogue().picture(QStringLiteral("aid_Cloth1")).cacheKey());
    // Escape drops the instance: the next one starts again from the stored defaults.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&d, &escape);
    dlgNewSize& fresh = app->newSizeDialog();
    // 120 is not the built-in 200, so the new instance must have taken it from the defaults stored
    // at OK.
    EXPECT_EQ(fresh.sldwidth->value, 120);
    EXPECT_EQ(fresh.popRatio->ListIndex(), 0);
}

TEST_F(NewSizeCommands, NewFileBuildsTheChartWithItsOutline) {
    closeAllCharts();
    // The keys are the object names of the controls to fill in, and button names the one to press.
    // The answer is used up by the first NewFile, so the second call below finds none and counts
    // as cancelled.
    dialogs.answer(QVariantMap{{QStringLiteral("sldwidth"), 120},
                               {QStringLiteral("sldheight"), 80},
                               {QStringLiteral("sldhpi"), 18},
                               {QStringLiteral("txtTitle"), QStringLiteral("Roses")},
                               {QStringLiteral("PopupAPSTY"), 1},
                               {QStringLiteral("button"), QStringLiteral("btnOK")}});
    app->NewFile(false, false);
    // The index is checked before it is cast to size_t, because a negative one would turn into a
    // huge number and read outside the list.
    ASSERT_GE(app->iActiveDoc, 0);
    DesignWindow* win = app->charts[size_t(app->iActiveDoc)];
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->ChartWidth, 120);
    EXPECT_EQ(win->ChartHeight, 80);
    EXPECT_DOUBLE_EQ(win->hpival, 18.0);
    EXPECT_EQ(win->ChartTitle, QStringLiteral("Roses"));
    EXPECT_EQ(win->ApertureType, QStringLiteral("Oval"));
    EXPECT_EQ(win->ApertureBorder, 10);
    // The outline of an oval has one pixel per stitch. With a border of 10, the point (2, 2) lies
    // outside the curve and the middle inside it.
    ASSERT_EQ(win->OnionPic.size(), QSize(120, 80));
    EXPECT_EQ(win->OnionPic.pixelColor(60, 40), QColor(Qt::white));
    EXPECT_EQ(win->OnionPic.pixelColor(2, 2), QColor(208, 208, 208));
    // Palette entry 0 holds the cloth colour, here the dialog's untouched default.
    EXPECT_EQ(win->palRGB[0], QColor(254, 254, 254));
    // Cancelled, no chart is made.
    const int open = app->openChartCount();
    app->NewFile(false, false);
    EXPECT_EQ(app->openChartCount(), open);
}

// With no chart open the dialog comes up in the middle of the screen, not centred over the
// no-chart window's strip in the corner, which put its title bar above the screen.
TEST_F(NewSizeCommands, WithNoChartOpenTheDialogStandsInTheMiddleOfTheScreen) {
    closeAllCharts();
    app->showNoChartWindow();
    QWidget* noChart = app->noChartWindow();
    ASSERT_NE(noChart, nullptr);
    // The no-chart window is put in the corner and made active to set up the case: a dialog
    // centred over it would stick out above the screen.
    noChart->move(0, 0);
    noChart->activateWindow();
    QApplication::processEvents();
    QRect shown;
    dialogs.act([&](QDialog& d) {
        // The position is noted while the dialog is open, as it is gone once NewFile returns.
        // Rejecting it keeps a chart from being made.
        shown = QRect(d.pos(), d.size());
        return int(QDialog::Rejected);
    });
    app->NewFile(false, false);
    ASSERT_TRUE(shown.isValid());
    const QRect free = noChart->screen()->availableGeometry();
    EXPECT_TRUE(free.contains(shown)) << shown.x() << "," << shown.y();
    // Halving odd sizes can move either centre by a pixel, hence the small allowance.
    EXPECT_LE((shown.center() - free.center()).manhattanLength(), 2);
}

// A border chosen in the dialog grows around the new chart's size; the choice is cleared after.
TEST_F(NewSizeCommands, NewFileWithABorderGrowsItAroundTheChosenSize) {
    app->Event_Open();
    closeAllCharts();
    // A borders folder of the test's own, without the bundled borders.
    app->folder_borders = tmp.filePath(QStringLiteral("test borders"));
    QDir().mkpath(app->folder_borders);
    // 12 x 10 with margins 3, 3, 2, 2: a repeat 5 wide and 6 high.
    const int makerSlot = app->CreateNewDoc(12, 10, 14.0, false, false, false, false, false);
    ASSERT_GE(makerSlot, 0);
    DesignWindow* maker = app->charts[size_t(makerSlot)];
    maker->palTotalcols = 1;
    maker->palRGB[1] = QColor(200, 0, 0);
    maker->SetFull(0, 0, 1);
    maker->borderLeft = 3;
    maker->borderright = 3;
    maker->bordertop = 2;
    maker->borderbottom = 2;
    const QString file = QDir(app->folder_borders).filePath(QStringLiteral("Frame.border"));
    ASSERT_TRUE(maker->SaveChart(file, true, false, false, false));
    // Clearing the changed mark lets the window close without a question about saving, which would
    // otherwise show up among the dialog messages checked below.
    maker->bchangedsincesave(false);
    maker->close();
    // A closed window may be deleted through deleteLater, which waits for the event loop. Sending
    // the deferred deletes now makes sure it is gone before NewFile runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    dialogs.act([](QDialog& d) {
        auto& n = static_cast<dlgNewSize&>(d);
        n.SetValues(11, 12, 14, QStringLiteral("Framed"));
        // Ticking the box fills the list, so it has to come before a row can be chosen.
        n.DisclosureTriangle1->setChecked(true);
        EXPECT_EQ(n.lstBorders->topLevelItemCount(), 1);
        n.lstBorders->setCurrentItem(n.lstBorders->topLevelItem(0));
        n.do_what_ok_does();
        return n.result();
    });
    app->NewFile(false, false);
    EXPECT_EQ(dialogs.messages(), QStringList());
    ASSERT_GE(app->iActiveDoc, 0);
    DesignWindow* win = app->charts[size_t(app->iActiveDoc)];
    // The border adds to the chosen 11 x 12 instead of taking stitches from it, so the finished
    // chart is 22 x 17.
    EXPECT_EQ(win->ChartWidth, 22);
    EXPECT_EQ(win->ChartHeight, 17);
    EXPECT_EQ(win->ChartTitle, QStringLiteral("Framed"));
    EXPECT_NE(win->m_originalname, file); // a Save must not write over the border file
    dlgNewSize& d = app->newSizeDialog();
    EXPECT_FALSE(d.bWantsborder);
    EXPECT_FALSE(d.DisclosureTriangle1->isChecked());
}

// New Knitting Layout selects the knitting row; New Plastic Canvas offers shapes, and the chosen
// shape lies under the chart as its outline.
TEST_F(NewSizeCommands, KnittingAndPlasticCanvasCharts) {
    app->Event_Open();
    closeAllCharts();
    // A shapes folder of the test's own, without the bundled shapes; the dialog reads it when made.
    app->folder_shapes = tmp.filePath(QStringLiteral("test shapes"));
    dialogs.act([](QDialog& d) {
        auto& n = static_cast<dlgNewSize&>(d);
        EXPECT_EQ(n.popRatio->ListIndex(), kKnitRow);
        n.do_what_ok_does();
        return n.result();
    });
    app->NewFile(true, false);
    ASSERT_GE(app->iActiveDoc, 0);
    EXPECT_TRUE(app->charts[size_t(app->iActiveDoc)]->bIsKnit);

    // The folder is made only now, after the dialog already has its path. That works because the
    // list is read when the box is ticked and not when the dialog is built.
    QDir().mkpath(app->folder_shapes);
    QImage heart(40, 40, QImage::Format_RGB32);
    heart.fill(Qt::red);
    ASSERT_TRUE(heart.save(QDir(app->folder_shapes).filePath(QStringLiteral("heart.png"))));
    dialogs.act([](QDialog& d) {
        auto& n = static_cast<dlgNewSize&>(d);
        EXPECT_TRUE(n.popRatio->isHidden());
        n.SetValues(30, 20, 14, QString()); // the knitting row is still chosen, out of sight
        n.DisclosureTriangle1->setChecked(true);
        EXPECT_EQ(n.lstBorders->topLevelItemCount(), 1);
        n.lstBorders->setCurrentItem(n.lstBorders->topLevelItem(0));
        n.do_what_ok_does();
        return n.result();
    });
    app->NewFile(false, true);
    DesignWindow* win = app->charts[size_t(app->iActiveDoc)];
    EXPECT_TRUE(win->bIsPlastic);
    // The knitting row is still selected from the chart before, so this shows that the
    // plastic-canvas choice outweighs it.
    EXPECT_FALSE(win->bIsKnit);
    EXPECT_EQ(win->ChartWidth, 30);
    // A shape's outline is finer than the oval's: 240 x 160 for 30 x 20 stitches is eight pixels a
    // stitch.
    ASSERT_EQ(win->OnionPic.size(), QSize(240, 160));
    EXPECT_EQ(win->OnionPic.pixelColor(120, 80), QColor(Qt::red));
}

TEST_F(NewSizeCommands, DesignAreaHidesTheBorderChooserOnlyForItsOwnShowing) {
    closeAllCharts();
    const int slot = app->CreateNewDoc(40, 30, 14.0, false, false, false, false, false);
    ASSERT_GE(slot, 0);
    DesignWindow* win = app->charts[size_t(slot)];
    bool hiddenThere = false;
    dialogs.act([&](QDialog& d) {
        auto& n = static_cast<dlgNewSize&>(d);
        hiddenThere = n.DisclosureTriangle1->isHidden() && n.StaticText6->isHidden();
        EXPECT_EQ(n.sldwidth->value, 40);
        n.btnCancel_Action();
        return n.result();
    });
    EXPECT_FALSE(editchangedesignarea_code(*win));
    // The flag starts as false and is set only inside the dialog, so this also fails if the dialog
    // never opened.
    EXPECT_TRUE(hiddenThere);
    // Asking for the dialog is what brings the hidden controls back; the same instance serves
    // several commands, so one command's hiding must not reach the next.
    dlgNewSize& next = app->newSizeDialog();
    EXPECT_FALSE(next.DisclosureTriangle1->isHidden());
    EXPECT_FALSE(next.StaticText6->isHidden());
    // A plastic-canvas showing hides the ratio popup; the next showing has it back.
    next.bPlastic = true;
    // Activation applies the plastic-canvas flag to the controls, so the flag has to be set before
    // it.
    next.Event_Activate();
    EXPECT_TRUE(next.popRatio->isHidden());
    EXPECT_EQ(next.StaticText6->text(), QStringLiteral("Use a shape"));
    dlgNewSize& again = app->newSizeDialog();
    EXPECT_FALSE(again.popRatio->isHidden());
    EXPECT_EQ(again.StaticText6->text(), QStringLiteral("Add a border"));
}

// ---- resize and knitting ----

TEST(ResizeDialog, NewSizeFollowsThePercentage) {
    frmResize d(33, 20);
    // The dialog gets its range from its caller, so the test sets one. Setting the value alone
    // does not refresh the labels; updateControls or the slider's signal does.
    d.slider1->min = 30;
    d.slider1->max = 3030;
    d.slider1->value = 100;
    d.updateControls();
    EXPECT_EQ(d.lblOldSize->text(), QStringLiteral("33 x 20"));
    EXPECT_EQ(d.lblNewSize->text(), QStringLiteral("33 x 20"));
    d.slider1->value = 150;
    emit d.slider1->Changing();
    EXPECT_EQ(d.lblPercentage->text(), QStringLiteral("150%"));
    // 33 x 1.5 = 49.5 is cut down to 49, and the label shows the same whole numbers that the
    // caller reads afterwards.
    EXPECT_EQ(d.newWidth, 49);
    EXPECT_EQ(d.newHeight, 30);
    EXPECT_EQ(d.lblNewSize->text(), QStringLiteral("49 x 30"));
    d.cmdClose_Action();
    EXPECT_FALSE(d.bResize);
    d.cmdOK_Action();
    EXPECT_TRUE(d.bResize);
}

TEST(KnitDialogs, OpenOnTenBySixteenAndShowHalfStitchesAfterARelease) {
    frmKnit knit;
    // The sliders count half stitches: 20 stands for 10 across and 32 for 16 up. The first labels
    // are plain whole numbers; the form with a decimal appears once a release has rewritten them.
    EXPECT_EQ(knit.scrlHoriz->value, 20);
    EXPECT_EQ(knit.scrlVert->value, 32);
    EXPECT_EQ(knit.lblHoriz->text(), QStringLiteral("10"));
    EXPECT_EQ(knit.lblVert->text(), QStringLiteral("16"));
    EXPECT_EQ(knit.scrlHoriz->min, 0);
    emit knit.scrlHoriz->Changed(); // a press and release without a change
    EXPECT_EQ(knit.lblHoriz->text(), QStringLiteral("10.0"));
    knit.scrlVert->value = 33;
    emit knit.scrlVert->Changed();
    EXPECT_EQ(knit.lblVert->text(), QStringLiteral("16.5"));
    std::vector<std::pair<double, double>> stretched;
    // The dialog hands its result to this callback in whole stitches, 10.0 and 16.0, not in the
    // slider's halves. Collecting the calls shows both that the refused OK made none and that the
    // good one made exactly one.
    knit.stretch = [&](double across, double up) { stretched.emplace_back(across, up); };
    knit.scrlVert->value = 0; // refused: no stretch without a tension
    knit.cmdOK_Action();
    EXPECT_TRUE(stretched.empty());
    knit.scrlVert->value = 32;
    knit.cmdOK_Action();
    EXPECT_EQ(stretched, (std::vector<std::pair<double, double>>{{10.0, 16.0}}));

    frmKnit2 proportion;
    // Here the slider cannot go below 4, that is 2 stitches, whereas the first dialog starts at 0
    // and has to refuse a zero at OK.
    EXPECT_EQ(proportion.scrlHoriz->min, 4);
    EXPECT_EQ(proportion.lblHoriz->text(), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(proportion.proportion(), 0.625);
    proportion.scrlHoriz->value = 4;
    proportion.scrlVert->value = 200;
    EXPECT_DOUBLE_EQ(proportion.proportion(), 0.02);
}

TEST_F(NewSizeCommands, KnittingDialogsChangeTheActiveChart) {
    closeAllCharts();
    const int slot = app->CreateNewDoc(100, 100, 14.0, false, false, false, false, false);
    ASSERT_GE(slot, 0);
    // The commands work on the active chart, so the new one is made active first.
    app->ChangeActiveDoc(slot);
    DesignWindow* win = app->charts[size_t(slot)];
    dialogs.answer(QVariantMap{{QStringLiteral("button"), QStringLiteral("cmdOK")}});
    ASSERT_TRUE(app->commandRegistry().run(QStringLiteral("EditAdjustSizeforKnitting"), -1, win, app.get()));
    // Only the button is answered, so the opening 10 by 16 applies: the height grows to 100 x 16 /
    // 10 = 160 and the width stays.
    EXPECT_EQ(win->ChartHeight, 160);
    EXPECT_EQ(win->ChartWidth, 100);
    // 2 across, 100 up: 0.02, too flat for cells 20 wide, so the proportion goes back to 1.
    win->SquareSize = 20;
    dialogs.answer(QVariantMap{{QStringLiteral("scrlHoriz"), 4},
                               {QStringLiteral("scrlVert"), 200},
                               {QStringLiteral("button"), QStringLiteral("cmdOK")}});
    ASSERT_TRUE(app->commandRegistry().run(QStringLiteral("mnuFreeSize"), -1, win, app.get()));
    EXPECT_DOUBLE_EQ(win->knitfactor, 1.0);
}

} // namespace
