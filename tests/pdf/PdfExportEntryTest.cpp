// The chart window's PDF export: a count runs without a dialog on a copy of the chart, leaves the
// window's chart, colours and tent-stitch look as they were, and the window usable.
#include "ChartWindows.h"

#include "app/Kestrova.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "pdf/ui/PdfExportEntry.h"
#include "render/SymbolTiles.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class PdfExportEntryTest : public ChartWindowTest {};

TEST_F(PdfExportEntryTest, ACountLeavesTheWindowAsItWas) {
    if (!app->pdfSetts) app->pdfSetts = std::make_unique<PDFSettings>();
    PDFSettings& s = *app->pdfSetts;
    s = PDFSettings();
    s.bWants0_blocks = true;
    s.bWants1_symbols = true;
    s.bWants5_tent = true;
    s.gmaxwid = 999; // the whole width on one page: one page per style
    win->Add_Stitch(3, 4, Chart::kFull, 1);
    win->Add_Stitch(5, 6, Chart::kFull, 2);
    const Chart before = static_cast<const Chart&>(*win);
    const bool tent = win->cellPictures() ? win->cellPictures()->bAsTentStitch : false;
    // A temporary folder of this test's own: other tests count books at the same time.
    QTemporaryDir ownTemp;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", ownTemp.path().toLocal8Bit());
    struct RestoreTemp {
        QByteArray value;
        ~RestoreTemp() { value.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", value); }
    } restoreTemp{oldTemp};
    ASSERT_EQ(QDir::tempPath(), QDir(ownTemp.path()).canonicalPath());
    const QStringList temps = QDir::temp().entryList({QStringLiteral("kestrova-count-*")});

    const int pages = saveasPDF(*win, nullptr, true);
    EXPECT_EQ(pages, 7); // a page and a key page per style, and the map a count always makes
    EXPECT_EQ(s.gmaxwid, 999); // the whole-width request stays the user's, not the chart's width
    EXPECT_EQ(win->palRGB, before.palRGB);
    EXPECT_EQ(win->Stitches1, before.Stitches1);
    EXPECT_EQ(win->Stitches2, before.Stitches2);
    if (win->cellPictures()) EXPECT_EQ(win->cellPictures()->bAsTentStitch, tent);
    EXPECT_TRUE(win->isEnabled());
    EXPECT_EQ(QDir::temp().entryList({QStringLiteral("kestrova-count-*")}), temps);
    EXPECT_TRUE(QDir::temp().entryList({QStringLiteral(".kestrova-part-*")}, QDir::Hidden | QDir::Files).isEmpty());

    // A second count agrees.
    EXPECT_EQ(saveasPDF(*win, nullptr, true), pages);
}

} // namespace
