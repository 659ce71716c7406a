// The PDF dialog's colour swatches as the user meets them: opened from the menu with fresh
// preferences, looked at as pictures, pressed.
#include "ChartWindows.h"

#include "app/Kestrova.h"
#include "pdf/PDFSettings.h"
#include "pdf/ui/PdfCommands.h"
#include "pdf/ui/frm_PDF_Export.h"
#include "platform/ColourChooser.h"

#include <QTest>
#include <QToolButton>

namespace {

// The colour chooser is set for the whole process, so TearDown empties it; otherwise a later test
// would get this test's answer.
class PdfSwatches : public ChartWindowTest {
protected:
    void TearDown() override {
        platform::setColourChooser({});
        ChartWindowTest::TearDown();
    }
    // On a dense screen the grab has more pixels than the widget has units: at ratio 2 a 65 x 28
    // swatch gives 130 x 56. Scaling back to the widget's size lets the tests use widget
    // coordinates as pixel positions.
    static QImage look(QToolButton* swatch) {
        QImage picture = swatch->grab().toImage();
        picture.setDevicePixelRatio(1);
        return picture.scaled(swatch->size());
    }
};

TEST_F(PdfSwatches, GridLineSwatchesAreFramedWithTheColourPictureAndTheOverlapSwatchIsPlain) {
    app->GetDefaults(true); // fresh preferences: thin lines F0F0F0
    ASSERT_EQ(app->pdfSetts->pdfThnColor, QColor(0xF0, 0xF0, 0xF0));
    // Set after GetDefaults, which could overwrite it, and before the dialog opens and shows it.
    app->pdfSetts->pdfOverlapColor = QColor(200, 30, 30);
    const QColor frame(0x40, 0x40, 0x40);
    const QImage colourPicture(QStringLiteral(":/toolbar/a_color.png"));
    ASSERT_FALSE(colourPicture.isNull());
    // The checks run inside the handler. If the dialog never opened they would all be skipped, and
    // only this flag would tell.
    bool shown = false;
    dialogs.act([&](QDialog& d) {
        auto& frm = static_cast<frm_PDF_Export&>(d);
        frm.show();
        shown = true;
        const struct {
            QToolButton* swatch;
            QSize size;
            QColor colour;
        } grids[] = {{frm.Canvas1, {65, 28}, QColor(0xF0, 0xF0, 0xF0)}, {frm.Canvas2, {64, 26}, Qt::black}};
        for (const auto& c : grids) {
            EXPECT_EQ(c.swatch->size(), c.size) << c.swatch->objectName().toStdString();
            const QImage seen = look(c.swatch);
            const int w = seen.width(), h = seen.height();
            // The frame all round, the colour inside it, the picture at the right end.
            for (const QPoint at : {QPoint(0, 0), QPoint(w - 1, h - 1), QPoint(0, h / 2), QPoint(w / 2, 0)})
                EXPECT_EQ(seen.pixelColor(at), frame) << c.swatch->objectName().toStdString();
            EXPECT_EQ(seen.pixelColor(5, h / 2), c.colour) << c.swatch->objectName().toStdString();
            int differing = 0;
            // Counts pixels unlike the fill in the square at the right end, inside the frame. For
            // 65 x 28 that is x 38 to 61 and y 3 to 26, 576 pixels, of which more than 144 must
            // differ.
            for (int y = 3; y < h - 1; ++y)
                for (int x = w - h + 1; x < w - 3; ++x) differing += seen.pixelColor(x, y) != c.colour;
            EXPECT_GT(differing, (h - 4) * (h - 4) / 4) << c.swatch->objectName().toStdString();
        }
        const QImage overlap = look(frm.overColor);
        EXPECT_EQ(frm.overColor->size(), QSize(60, 28));
        // The corners would show a frame and (50, 14) a picture; here both have the plain fill.
        for (const QPoint at : {QPoint(0, 0), QPoint(59, 27), QPoint(50, 14), QPoint(5, 14)})
            EXPECT_EQ(overlap.pixelColor(at), QColor(200, 30, 30));

        // A press on the picture chooses, and the swatch shows the choice inside its frame.
        platform::setColourChooser([](const QColor& start, const QString&) -> std::optional<QColor> {
            EXPECT_EQ(start, QColor(0xF0, 0xF0, 0xF0));
            return QColor(0, 90, 200);
        });
        // (50, 14) lies within the picture's square, so the picture must pass the press on to the
        // swatch.
        QTest::mouseClick(frm.Canvas1, Qt::LeftButton, {}, QPoint(50, 14));
        const QImage chosen = look(frm.Canvas1);
        EXPECT_EQ(chosen.pixelColor(5, 14), QColor(0, 90, 200));
        EXPECT_EQ(chosen.pixelColor(0, 0), frame);
        return int(QDialog::Rejected);
    });
    _mnuVector_Action(*win);
    EXPECT_TRUE(shown);
    // The dialog was left with Rejected, yet the chosen colour stands in the settings: it does not
    // wait for OK.
    EXPECT_EQ(app->pdfSetts->pdfThnColor, QColor(0, 90, 200));
}

} // namespace
