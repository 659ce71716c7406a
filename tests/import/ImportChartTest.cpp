#include "PalettrixPath.h"
#include "import/ui/ImportChart.h"

#include "AppFixture.h"
#include "design/DesignWindow.h"
#include "import/CropMask.h"
#include "import/ui/wPreview.h"

#include <QPainter>

namespace {

using namespace import;

class ImportChart : public AppFixture {
protected:
    static ImportThreadList threadList() {
        ImportThreadList list;
        const QRgb colours[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(200, 30, 30), qRgb(30, 160, 40),
                                qRgb(40, 60, 200), qRgb(230, 200, 40)};
        int i = 0;
        for (QRgb c : colours) {
            ++i;
            list.PalRGB[std::size_t(i)] = c;
            list.palNumber[std::size_t(i)] = QString::number(300 + i);
            list.palName[std::size_t(i)] = QStringLiteral("thread %1").arg(i);
        }
        list.paltotalcols = i;
        return list;
    }
    static QImage photo() {
        QImage img(300, 200, QImage::Format_RGB32);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) img.setPixel(x, y, qRgb(x * 255 / 299, y * 255 / 199, 120));
        QPainter p(&img);
        p.setBrush(QColor(40, 60, 200));
        p.setPen(Qt::NoPen);
        p.drawEllipse(100, 50, 100, 100);
        return img;
    }
    PaletteCalculatorLibrary library{palettrixPath()};
};

TEST_F(ImportChart, AConvertedPictureBecomesOneNewChartWindow) {
    ASSERT_NE(library.table(), nullptr);
    const ImportThreadList threads = threadList();
    ImportChoices choices;
    choices.sliwidth = 90;
    choices.border = 2;
    choices.chkDither = true;
    const Conversion run = convertPicture(library, photo(), threads, choices, {}, false);
    ASSERT_TRUE(run.error.isEmpty());
    const int slot = makeImportedChart(*app, run, threads, choices, photo());
    ASSERT_GE(slot, 0);
    DesignWindow* win = app->charts[std::size_t(slot)];
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->ChartWidth, 92 + 4);
    EXPECT_EQ(win->ChartHeight, 60 + 4);
    EXPECT_EQ(win->palTotalcols, int(run.map.size()));
    EXPECT_EQ(win->cul1(1, 1), 0);     // border
    EXPECT_EQ(win->cul1(94, 30), 0);   // the emptied widening column
    EXPECT_GT(win->cul1(47, 32), 0);
    // The blue disc in the middle is stitched in the blue thread.
    EXPECT_EQ(win->palNumber[std::size_t(win->cul1(47, 32))], QStringLiteral("305"));
    EXPECT_TRUE(win->bchangedsincesave());
    EXPECT_FALSE(win->bvirgin());
    EXPECT_TRUE(win->bHasExtraDetail);
    EXPECT_EQ(win->ImportedX2.size(), QSize(184, 120));
    if (qEnvironmentVariableIsSet("KESTROVA_IMPORT_SHOTS")) win->grab().save(qEnvironmentVariable("KESTROVA_IMPORT_SHOTS"));

    // A refused run makes no window.
    const PaletteCalculatorLibrary missing(QStringLiteral("/nonexistent/lib/libpalettrix.so"));
    const Conversion refused = convertPicture(missing, photo(), threads, choices, {}, false);
    dialogs.clear();
    EXPECT_EQ(makeImportedChart(*app, refused, threads, choices, photo()), -1);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("libpalettrix")));
    closeAllCharts();
}

} // namespace

namespace {

TEST_F(ImportChart, PreviewShowsTheMappingWithTheCover) {
    const ImportThreadList threads = threadList();
    ImportChoices choices;
    choices.sliwidth = 60;
    const Conversion run = convertPicture(library, photo(), threads, choices, {}, true);
    ASSERT_FALSE(run.preview.isNull());
    const QImage cover = MakeMaskpic(CropRectangle, 50, 100, 30, 80, {});
    QSize shown;
    bool masked = false;
    dialogs.act([&](QDialog& d) {
        auto& w = dynamic_cast<wPreview&>(d);
        shown = w.size();
        masked = !w.maskpic.isNull();
        EXPECT_EQ(w.pic, run.preview);
        EXPECT_TRUE(w.newtitle.isEmpty());
        return int(QDialog::Rejected);
    });
    showConversionPreview(run, cover);
    EXPECT_EQ(shown, QSize(400, 466));
    EXPECT_TRUE(masked);
}

} // namespace
