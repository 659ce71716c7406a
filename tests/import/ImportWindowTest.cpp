/*
 * Drives the import window, its adjustment window, the canvas and the wizard through their widgets
 * and actions, then checks the charts they leave in the application. The fixture gives each test
 * its own threads folder, and setUp stands in for the steps that open the window on a picture.
 * Modal dialogs never wait for a person: a test queues a callback with dialogs.act or a file name
 * with dialogs.answer before the call that opens the dialog, and afterwards asks which messages
 * were shown. A finished import is found through lastChart, which is an index into app->charts and
 * stays negative when nothing was made.
 */
#include "PalettrixPath.h"
#include "import/ui/frmImport.h"

#include "AppFixture.h"
#include "base/Strings.h"
#include "controls/MiniScroll.h"
#include "controls/RangeSelectors.h"
#include "controls/RowPictures.h"
#include "controls/iconButton.h"
#include "controls/zPopupMenu.h"
#include "design/DesignWindow.h"
#include "import/CropMask.h"
#include "import/PaletteCalculatorLibrary.h"
#include "import/ui/ImportCommands.h"
#include "import/ui/frmImageeditor.h"
#include "import/ui/frmImportWiz.h"
#include "platform/PictureReading.h"
#include "import/ui/wPreview.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QSlider>
#include <QTreeWidget>

#include <functional>
#include <zlib.h>

namespace {

// A smooth gradient with constant blue, plus a magenta ellipse that no part of the gradient
// resembles. The ellipse is centred about 0.46 of the way across and down, which lets a test work
// out where it lands in a chart of another size.
QImage photo(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 140));
    QPainter p(&img);
    p.setBrush(QColor(255, 0, 255));
    p.setPen(Qt::NoPen);
    p.drawEllipse(w / 3, h / 3, w / 4, h / 4);
    return img;
}

// A PNG whose header claims the given size: the picture reader learns the size without decoding
// the (missing) pixels, as it does for a real photo of that size.
QByteArray pngClaimingSize(quint32 w, quint32 h) {
    auto be32 = [](quint32 v) {
        const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(b, 4);
    };
    auto chunk = [&be32](const QByteArray& type, const QByteArray& data) {
        // PNG's checksum covers the type and the data, while the length field counts the data
        // alone; mixing them up would make the reader reject the file before the claimed size
        // mattered.
        const QByteArray body = type + data;
        const quint32 crc = crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()));
        return be32(quint32(data.size())) + body + be32(crc);
    };
    // The byte strings are given with their lengths because some contain zeros, at which a plain C
    // string would end.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR", be32(w) + be32(h) + QByteArray("\x08\x02\x00\x00\x00", 5)) +
           chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", {});
}

// Shared ground for the window tests. The base set-up must run first, since app and tmp come from
// it, and charts are closed before the base tears the application down.
class ImportWindow : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The bundled thread lists and palettes, and one more palette under the name the adjustment
        // window's sepia box looks for.
        app->Folder_Threads = tmp.filePath(QStringLiteral("threads"));
        QDir().mkpath(app->Folder_Threads);
        const QDir bundled(testDataPath(QStringLiteral("../../resources/support/threads")));
        for (const QString& name : bundled.entryList(QDir::Files))
            QFile::copy(bundled.filePath(name), QDir(app->Folder_Threads).filePath(name));
        QFile::copy(QDir(app->Folder_Threads).filePath(QStringLiteral("default.palette")),
                    QDir(app->Folder_Threads).filePath(QStringLiteral("sepia.palette")));
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    // Puts a window in the state it has when opened on a picture; not to be confused with SetUp,
    // which the test framework calls. The pictures must be in place before Init_stuff, which works
    // out sizes from them. The origpic copy is what Reset returns to.
    void setUp(frmImport& w, const QImage& picture) {
        w.pic = picture;
        w.origpic = picture.copy();
        w.Init_stuff();
    }
    // Gives the first row with exactly this text, or -1, so a list filled twice still yields the
    // earlier row.
    static int rowOf(const QListWidget* list, const QString& text) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text) return i;
        return -1;
    }
    // Slots in app->charts can be null, so the size of the array says nothing about how many
    // charts are open.
    int openCharts() const {
        int n = 0;
        for (DesignWindow* w : app->charts) n += w != nullptr;
        return n;
    }
};

TEST_F(ImportWindow, SetUpFollowsThePictureAndThePopupsKeepTheirNumbersCurrent) {
    // The default count must be set before the window reads it. The popup shows 13.5, but slihpi
    // holds whole numbers, so the size readout works with 13: 640 / 13 = 49.2.
    app->dfDefHPI = 13.5;
    frmImport w;
    setUp(w, photo(640, 480));
    EXPECT_EQ(w.sliwidth->value, 640);
    EXPECT_EQ(QSize(int(w.newwidth), int(w.newheight)), QSize(255, 191));
    EXPECT_EQ(w.sliHpi2->Caption(), QStringLiteral("13.5/in 1.88mm"));
    EXPECT_EQ(w.slihpi->value(), 13);
    EXPECT_TRUE(w.lblWidth->text().contains(QStringLiteral("49.2"))) << w.lblWidth->text().toStdString(); // 640 / 13
    EXPECT_EQ(w.scrmaxcol->value, 230);                                                                   // "n/a"
    EXPECT_EQ(w.cropper->ListIndex(), 0);
    EXPECT_TRUE(w.hsel->isHidden());

    w.popBorder->setListIndex(w.popBorder->List.indexOf(QStringLiteral("15")));
    EXPECT_EQ(w.sliwidth->max, 969); // 15 on both sides within 999
    w.popMax->setListIndex(w.popMax->List.indexOf(QStringLiteral("25")));
    EXPECT_EQ(w.scrmaxcol->value, 25);
    w.sliHpi2->setListIndex(w.sliHpi2->List.indexOf(QStringLiteral("100/in")));
    EXPECT_EQ(w.slihpi->value(), 100); // the holder runs as far as the popup offers

    // Reset: the picture as loaded and every choice back, each list once.
    w.pic = photo(10, 10);
    // The picture was swapped for a 10x10 one just before, so getting 640x480 back proves that
    // Reset takes it from origpic.
    w.btnCancel2_Action();
    EXPECT_EQ(w.pic.size(), QSize(640, 480));
    EXPECT_EQ(w.popMax->ListCount(), 15);
    EXPECT_EQ(w.scrmaxcol->value, 230);
    EXPECT_EQ(w.sliwidth->max, 999);
    // sepia.palette sorts last, so its first appearance must also be the end of the list; a Reset
    // that added the files again would make the count larger.
    EXPECT_EQ(w.lstPalettes->count(), rowOf(w.lstPalettes, QStringLiteral("sepia.palette")) + 1);
}

TEST_F(ImportWindow, ResetBringsBackTheWidthABorderCut) {
    // A wide picture and a tall one: each loses width to a 15-stitch border, and Reset (with the
    // border going back to 0) must give the starting width back, not the one the border left.
    struct Case {
        QSize picture;
        int start, cut;
    };
    // The wide picture loses just the border, 999 - 30 = 969. The tall one is held by its height:
    // 999 * 900 / 1000 gives 899, and with 969 left for the height, 969 * 900 / 1000 gives 872.
    for (const Case& c : {Case{QSize(990, 400), 990, 969}, Case{QSize(900, 1000), 899, 872}}) {
        SCOPED_TRACE(c.picture.width());
        frmImport w;
        setUp(w, photo(c.picture.width(), c.picture.height()));
        ASSERT_EQ(w.sliwidth->value, c.start);
        w.popBorder->setListIndex(w.popBorder->List.indexOf(QStringLiteral("15")));
        ASSERT_EQ(w.sliwidth->value, c.cut);
        w.popSaturate->setListIndex(2);
        w.show();
        // Reset is pressed as a user would press it, on a shown window, so the button's connection
        // is tested along with the action.
        QTest::mouseClick(w.btnCancel2, Qt::LeftButton);
        EXPECT_EQ(w.popBorder->Caption(), QStringLiteral("0"));
        EXPECT_EQ(w.popSaturate->ListIndex(), 0);
        EXPECT_EQ(w.sliwidth->value, c.start);
        // The readout must be worked out again from the restored width; a correct slider beside an
        // old text would still mislead the user.
        EXPECT_EQ(w.lblWidth->text(), import::dovalues(c.picture, c.start, w.slihpi->value(), app->bMetric));
    }
}

TEST_F(ImportWindow, ATallPictureKeepsItsProportionsWithin999AndSaysSo) {
    frmImport w;
    setUp(w, photo(400, 996));
    // The slider stops where the height reaches 999, whatever border is then chosen.
    EXPECT_EQ(w.sliwidth->max, 401);
    w.popBorder->setListIndex(w.popBorder->List.indexOf(QStringLiteral("5")));
    // With 5 on both sides 989 is left for the height, and 989 * 400 / 996 = 397.2, so 397.
    EXPECT_EQ(w.sliwidth->max, 397);
    w.popBorder->setListIndex(w.popBorder->List.indexOf(QStringLiteral("0")));
    EXPECT_EQ(w.sliwidth->max, 401);
    // A width beyond it (as the slider allowed before) comes down, and the user is told.
    w.sliwidth->value = 681;
    w.popMax->setListIndex(w.popMax->List.indexOf(QStringLiteral("20")));
    w.btnOK_action();
    ASSERT_GE(w.lastChart, 0);
    const DesignWindow* chart = app->charts[std::size_t(w.lastChart)];
    ASSERT_NE(chart, nullptr);
    EXPECT_NEAR(chart->ChartWidth, 401, 1);
    EXPECT_NEAR(chart->ChartHeight, 998, 1);
    EXPECT_LE(chart->ChartHeight, 999);
    // The bottom row holds the picture's bottom: nothing was cut.
    int stitched = 0;
    // A cell value of 0 is an empty stitch. Had the picture been cut or padded at the bottom, this
    // row would be mostly empty.
    for (int x = 0; x < chart->ChartWidth; ++x)
        stitched += chart->cul1(x, chart->ChartHeight - 1) != 0;
    EXPECT_GT(stitched, chart->ChartWidth / 2);
    EXPECT_TRUE(dialogs.wasShown(Strings::get("msgImportSizeReduced").arg(401).arg(998)))
        << dialogs.messages().join(u'|').toStdString();
}

// Follows the tick boxes, the bCustomSelection flag and the loaded arrays together. The flag
// decides whether loadthreads takes the whole file or just the ticked rows, so it has to be right
// before each load.
TEST_F(ImportWindow, ThreadListsColourTicksAndFailedReads) {
    frmImport w;
    setUp(w, photo(200, 100));
    ASSERT_GT(w.lstPalettes->count(), 2);
    EXPECT_EQ(w.lstPalettes->currentRow(), 0);
    EXPECT_TRUE(w.lstPalettes->item(0)->text().endsWith(QStringLiteral(".threads")));
    const int total = w.paltotalcols();
    ASSERT_GT(total, 3);
    // The tree has one row more than there are threads: row 0 is the all row, which makes row i
    // match thread i in the arrays.
    ASSERT_EQ(w.List_o_colors->topLevelItemCount(), total + 1);
    EXPECT_EQ(w.List_o_colors->topLevelItem(0)->text(2), QStringLiteral("all"));

    // The all row turns the others over without making a selection of its own.
    w.List_o_colors->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(w.bCustomSelection);
    // Cleared by hand so that the next check shows whether the all row sets it again.
    w.bCustomSelection = false;
    w.List_o_colors->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(w.bCustomSelection);
    EXPECT_EQ(w.List_o_colors->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(w.List_o_colors->topLevelItem(2)->checkState(0), Qt::Checked);
    EXPECT_TRUE(w.loadthreads(w.lstPalettes->item(0)->text()));
    EXPECT_EQ(w.paltotalcols(), total); // no colour row clicked: the whole list

    // With the flag set, the same call now honours the ticks. Thread 2 is the single one left, and
    // it closes up into slot 1.
    w.bCustomSelection = true;
    const QString second = w.threads.palNumber[2];
    EXPECT_TRUE(w.loadthreads(w.lstPalettes->item(0)->text()));
    EXPECT_EQ(w.paltotalcols(), 1);
    EXPECT_EQ(w.threads.palNumber[1], second);

    // A list that cannot be read keeps the arrays and says so.
    EXPECT_FALSE(w.loadthreads(QStringLiteral("nothere.threads")));
    EXPECT_EQ(w.paltotalcols(), 1);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Could not read the threads file.")));
    EXPECT_FALSE(w.LoadPalette(QStringLiteral("nothere.palette")));
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("An error occurred while trying to load the palette.")));

    // Choosing another list loads it whole again.
    w.lstPalettes->setCurrentRow(1);
    EXPECT_FALSE(w.bCustomSelection);
    EXPECT_EQ(w.List_o_colors->topLevelItemCount(), w.paltotalcols() + 1);
}

TEST_F(ImportWindow, AnEmptyThreadsFolderDisablesOk) {
    frmImport w;
    QTemporaryDir empty;
    // Must come before setUp, because the folder is listed while the window is being initialised.
    w.threadsFolder = empty.path();
    setUp(w, photo(100, 100));
    EXPECT_EQ(w.lstPalettes->count(), 0);
    EXPECT_FALSE(w.btnOK->isEnabled());
}

TEST_F(ImportWindow, PreviewThenOkMakeTheChartByCounting) {
    frmImport w;
    setUp(w, photo(400, 300));
    w.sliwidth->value = 80;
    w.popMax->setListIndex(w.popMax->List.indexOf(QStringLiteral("20")));
    QString title;
    // The callback runs in place of the modal preview, and its return value becomes the dialog's
    // result. If some other dialog came up, title would stay empty and the checks after the call
    // would fail.
    dialogs.act([&](QDialog& d) {
        auto* preview = qobject_cast<wPreview*>(&d);
        if (!preview) return int(QDialog::Rejected);
        title = preview->newtitle;
        // The preview is made at chart size, 80 wide and 300 * 80 / 400 = 60 high, not at the size
        // of the loaded picture.
        EXPECT_EQ(preview->pic.size(), QSize(80, 60));
        EXPECT_TRUE(preview->maskpic.isNull()); // no crop shape, no cover
        return int(QDialog::Accepted);
    });
    w.previewButton_action();
    EXPECT_TRUE(title.startsWith(QStringLiteral("Preview :  <= "))) << title.toStdString();
    EXPECT_TRUE(title.endsWith(QStringLiteral("  colors"))) << title.toStdString();
    EXPECT_EQ(w.pic.size(), QSize(400, 300)); // a preview changes nothing

    w.btnOK_action();
    ASSERT_GE(w.lastChart, 0);
    DesignWindow* chart = app->charts[std::size_t(w.lastChart)];
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->ChartWidth, 80);
    EXPECT_EQ(chart->ChartHeight, 60);
    EXPECT_LE(chart->palTotalcols, 20);
    EXPECT_TRUE(chart->bHasExtraDetail); // OK sets the importing flag
    // OK lets go of the picture, and that is the state in which the second press has to do
    // nothing.
    EXPECT_TRUE(w.pic.isNull());
    EXPECT_FALSE(w.isVisible());
    // A second press already queued does nothing.
    w.btnOK_action();
    EXPECT_EQ(openCharts(), 1);
}

// Looks at the button in the short time between the press and the conversion. The zero timer fires
// during the event pass that OK allows, when no chart exists yet; if that pass were dropped,
// looked would stay false.
TEST_F(ImportWindow, OkShowsTheWaitingWheelWhileTheChartIsMade) {
    const QString path = tmp.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(photo(120, 90).save(path));
    const QImage wheel(QStringLiteral(":/controls/a_waiting.png"));
    // Two null images compare equal, so without this check a missing resource would let the icon
    // comparisons pass.
    ASSERT_FALSE(wheel.isNull());
    bool looked = false;
    dialogs.act([&](QDialog& d) {
        auto& w = dynamic_cast<frmImport&>(d);
        w.show();
        // Runs in the one pass of events OK lets through before the conversion starts.
        QTimer::singleShot(0, &w, [&] {
            looked = true;
            EXPECT_FALSE(w.btnOK->isEnabled());
            EXPECT_TRUE(w.btnOK->IsPushed);
            EXPECT_FALSE(w.btnOK->CaptionVisible);
            EXPECT_TRUE(w.btnOK->caption().isEmpty());
            EXPECT_EQ(w.btnOK->icon(), wheel);
            EXPECT_EQ(w.btnOK->darkIcon(), wheel);
            EXPECT_EQ(openCharts(), 0);
        });
        // The click returns when the conversion is over, so the timer has to be set before it.
        QTest::mouseClick(w.btnOK, Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    // Names the file for the chooser that doImport shows first; the callback queued above then
    // meets the import window.
    dialogs.answer(path);
    doImport(*app);
    EXPECT_TRUE(looked);
    EXPECT_EQ(openCharts(), 1);
}

// With the colour limit left at 230 and a thread list chosen, OK takes the calculator instead of
// counting. The library is declared before the window, so it outlives the pointer the window keeps
// to it.
TEST_F(ImportWindow, ManyColoursGoThroughTheCalculatorWithABorder) {
    const import::PaletteCalculatorLibrary library{palettrixPath()};
    ASSERT_NE(library.table(), nullptr);
    frmImport w;
    w.library = &library;
    setUp(w, photo(300, 200));
    w.sliwidth->value = 90;
    w.popBorder->setListIndex(w.popBorder->List.indexOf(QStringLiteral("5")));
    ASSERT_TRUE(w.selectedPalette().endsWith(QStringLiteral(".threads")));
    w.btnOK_action();
    ASSERT_GE(w.lastChart, 0);
    const DesignWindow* chart = app->charts[std::size_t(w.lastChart)];
    // The asked width of 90 is widened to 92, the next multiple of four, and the border adds 5 on
    // each side.
    EXPECT_EQ(chart->ChartWidth, 92 + 10);
    EXPECT_EQ(chart->cul1(2, 2), 0); // border
    // The magenta patch found a thread of its own.
    bool magenta = false;
    // Chart palette entries start at 1, since a cell value of 0 means no stitch.
    for (int i = 1; i <= chart->palTotalcols; ++i) {
        const QColor c = chart->palRGB[std::size_t(i)];
        magenta = magenta || (c.red() > 150 && c.blue() > 150 && c.green() < 90);
    }
    EXPECT_TRUE(magenta);
    // Its stitches take that thread: the table's magenta fillers are never chosen, so the patch
    // does not fall to the first palette entry (the thread nearest black).
    const QColor patch = chart->palRGB[std::size_t(chart->cul1(5 + 41, 5 + 27))];
    EXPECT_TRUE(patch.red() > 150 && patch.blue() > 100 && patch.green() < 90) << patch.name().toStdString();
}

// Only the Floyd-Steinberg choice of the preferences widens a width that is no multiple of 4; the
// fast carry maps the picture at its own width.
TEST_F(ImportWindow, TheDitherPreferenceChoosesHowTheCalculatorDithers) {
    const import::PaletteCalculatorLibrary library{palettrixPath()};
    ASSERT_NE(library.table(), nullptr);
    const struct {
        int method;
        int width;
    } cases[] = {{1, 92 + 6}, {2, 90 + 6}, {0, 90 + 6}};
    // A fresh window and no leftover charts on each pass, so that lastChart and the width belong
    // to this method alone.
    for (const auto& c : cases) {
        app->mDitherMethod = c.method;
        frmImport w;
        w.library = &library;
        setUp(w, photo(300, 200));
        w.sliwidth->value = 90;
        w.popBorder->setListIndex(w.popBorder->List.indexOf(QStringLiteral("3")));
        // The method matters just while dithering is on, so an unticked box would make the widths
        // prove nothing.
        ASSERT_TRUE(w.chkDither->isChecked());
        w.btnOK_action();
        ASSERT_GE(w.lastChart, 0) << c.method;
        EXPECT_EQ(app->charts[std::size_t(w.lastChart)]->ChartWidth, c.width) << c.method;
        closeAllCharts();
    }
}

// The dithering preference chooses the method: "Simple" passes each error whole to the next
// stitch, which gives other stitches than Floyd-Steinberg on a smooth picture.
TEST_F(ImportWindow, TheDitherPreferenceChoosesTheMethod) {
    const import::PaletteCalculatorLibrary library{palettrixPath()};
    ASSERT_NE(library.table(), nullptr);
    QImage smooth(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < smooth.height(); ++y)
        for (int x = 0; x < smooth.width(); ++x) smooth.setPixel(x, y, qRgb(200 - x, 90 + y, 60 + x / 2));
    // Makes one chart and returns the colour of each stitch, row by row. Colours are compared
    // instead of palette indexes because two runs may order their palettes differently. An empty
    // result means no chart was made, which the caller checks first.
    const auto stitches = [&](int method) {
        app->mDitherMethod = method;
        frmImport w;
        w.library = &library;
        setUp(w, smooth);
        // 40 is already a multiple of four, so neither method widens it and the two results can be
        // compared cell by cell.
        w.sliwidth->value = 40;
        EXPECT_TRUE(w.chkDither->isChecked());
        w.btnOK_action();
        std::vector<QRgb> cells;
        if (w.lastChart < 0) return cells;
        const DesignWindow* chart = app->charts[std::size_t(w.lastChart)];
        for (int y = 0; y < chart->ChartHeight; ++y)
            for (int x = 0; x < chart->ChartWidth; ++x) cells.push_back(chart->palRGB[std::size_t(chart->cul1(x, y))].rgb());
        return cells;
    };
    const std::vector<QRgb> better = stitches(1);
    const std::vector<QRgb> simple = stitches(2);
    ASSERT_FALSE(better.empty());
    ASSERT_EQ(better.size(), simple.size());
    EXPECT_NE(better, simple);
    // Repeating the first method must give the same stitches; otherwise the difference above could
    // come from state left by an earlier run and not from the method.
    EXPECT_EQ(stitches(1), better);
}

TEST_F(ImportWindow, EditPicksSepiaEvenWhenCancelledAndOkTakesThePicture) {
    frmImport w;
    setUp(w, photo(200, 100));
    const QImage before = w.pic;
    dialogs.act([](QDialog& d) {
        auto& e = dynamic_cast<frmImageeditor&>(d);
        e.chkSEPIA->setChecked(true);
        e.hide();
        return int(QDialog::Rejected);
    });
    // Ticking sepia moves the palette choice even though the dialog is cancelled, while the
    // picture must stay as it was.
    w.BevelButton1_Action();
    EXPECT_EQ(w.selectedPalette(), QStringLiteral("sepia.palette"));
    EXPECT_EQ(w.pic, before);

    dialogs.act([](QDialog& d) {
        auto& e = dynamic_cast<frmImageeditor&>(d);
        e.chkLRFLIP->setChecked(true);
        e.accept();
        return int(QDialog::Accepted);
    });
    w.BevelButton1_Action();
    // A left-right flip sends the last column to the first: in a picture 200 wide, x = 199 arrives
    // at x = 0.
    EXPECT_EQ(w.pic.pixel(0, 0), before.pixel(199, 0));

    // A turned picture has new proportions, and the size readout follows them at once.
    const QString readout = w.lblWidth->text();
    dialogs.act([](QDialog& d) {
        auto& e = dynamic_cast<frmImageeditor&>(d);
        e.SliderRot->setValue(90);
        e.accept();
        return int(QDialog::Accepted);
    });
    w.BevelButton1_Action();
    // Guards the readout checks: had the turn not made the picture taller, an unchanged text would
    // be correct.
    ASSERT_GT(w.pic.height(), before.height());
    EXPECT_NE(w.lblWidth->text().toStdString(), readout.toStdString());
    EXPECT_EQ(w.lblWidth->text().toStdString(),
              import::dovalues(w.pic.size(), int(w.sliwidth->value), w.slihpi->value(), false).toStdString());
}

// Through the Edit button: each colour slider moves its own channel of the picture handed back and
// leaves the other two.
TEST_F(ImportWindow, EditColourSlidersMoveTheirOwnChannel) {
    // A plain grey-blue picture, so any pixel can stand for the whole and each channel starts from
    // a different known value.
    QImage grey(60, 40, QImage::Format_RGB32);
    grey.fill(qRgb(100, 120, 140));
    const struct {
        const char* slider;
        int value;
        QRgb expected;
    } cases[] = {
        {"Slider3", 255 + 50, qRgb(150, 120, 140)}, {"Slider2", 255 + 50, qRgb(100, 170, 140)},
        {"Slider1", 255 + 50, qRgb(100, 120, 190)}, {"Slider2", 255 - 300, qRgb(100, 0, 140)},
        {"Slider1", 255 - 30, qRgb(100, 120, 110)},
    };
    // Each case gets a new window, because a second edit of the same picture would add to the
    // first shift.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.slider) + " " + std::to_string(c.value));
        frmImport w;
        setUp(w, grey);
        dialogs.act([&c](QDialog& d) {
            auto& e = dynamic_cast<frmImageeditor&>(d);
            e.findChild<QSlider*>(QLatin1String(c.slider))->setValue(c.value);
            e.accept();
            return int(QDialog::Accepted);
        });
        w.BevelButton1_Action();
        // Compared as colour names, which leave out alpha and read clearly in a failure message.
        EXPECT_EQ(QColor(w.pic.pixel(30, 20)).name().toStdString(), QColor(c.expected).name().toStdString());
    }
}

// The adjustment window opened by Edit has a triangle beside the boxes, shown open and greyed; a
// click on it changes nothing.
TEST_F(ImportWindow, EditWindowTriangleIsGreyedAndDoesNothing) {
    frmImport w;
    setUp(w, photo(200, 100));
    const QImage before = w.pic;
    bool seen = false;
    dialogs.act([&seen](QDialog& d) {
        auto& e = dynamic_cast<frmImageeditor&>(d);
        e.show();
        auto* triangle = e.findChild<QToolButton*>(QStringLiteral("DisclosureTriangle1"));
        // EXPECT with a test for null, not ASSERT, because ASSERT cannot return from a lambda that
        // gives back an int.
        EXPECT_NE(triangle, nullptr) << "no disclosure triangle";
        if (triangle) {
            seen = true;
            EXPECT_EQ(triangle->geometry(), QRect(569, 362, 24, 20));
            EXPECT_TRUE(triangle->isVisible());
            EXPECT_FALSE(triangle->isEnabled());
            EXPECT_EQ(triangle->arrowType(), Qt::DownArrow); // shown open
            EXPECT_EQ(triangle->focusPolicy(), Qt::NoFocus);
            // Taken before the click so that any redraw it caused in the adjustment window would
            // show as a difference.
            const QImage shown = e.ToDraw;
            QTest::mouseClick(triangle, Qt::LeftButton);
            EXPECT_TRUE(e.isVisible());
            EXPECT_EQ(e.ToDraw, shown);
        }
        e.accept();
        return int(QDialog::Accepted);
    });
    w.BevelButton1_Action();
    EXPECT_TRUE(seen);
    // The dialog was accepted with nothing adjusted, so the picture has to come back pixel for
    // pixel.
    EXPECT_EQ(w.pic, before);
}

TEST_F(ImportWindow, EscapeCancels) {
    frmImport w;
    setUp(w, photo(200, 100));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Some other key first, to show that it is Escape that closes the window and not just any key.
    // Afterwards pic is a 1x1 picture, not a null one.
    QTest::keyClick(&w, Qt::Key_A);
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.pic.size(), QSize(1, 1));
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

// Opens the window on a plain black 400x400 picture, drawn on the canvas at 255x255. Whatever the
// crop covers turns white, so brightness alone tells kept from cut.
class ImportCanvasTest : public ImportWindow {
protected:
    void SetUp() override {
        ImportWindow::SetUp();
        QImage black(400, 400, QImage::Format_RGB32);
        black.fill(Qt::black);
        setUp(w, black);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    // The shape is chosen before the edges are written, so nothing that choosing it does to the
    // selectors can undo the box.
    void setBox(int row, int L, int R, int T, int B) {
        w.cropper->setListIndex(row);
        w.hsel->LeftPos = L;
        w.hsel->RightPos = R;
        w.vsel->TopPos = T;
        w.vsel->BotPos = B;
    }
    // Judges by red alone. The guide lines are (144, 144, 255), so they count as white too, and
    // tests have to step round them.
    static bool white(const QImage& img, int x, int y) { return qRed(img.pixel(x, y)) > 127; }
    frmImport w;
};

// The white bands stop short of the edges on the left and top: with L = 50, x = 48 is the last
// white column, 49 shows the picture and 50 carries the guide line. On the right, 101 is white
// again, next to the guide at 100.
TEST_F(ImportCanvasTest, RectangleBandsAndGuides) {
    setBox(import::CropRectangle, 50, 100, 30, 80);
    const QImage c = w.canvasPicture();
    EXPECT_TRUE(white(c, 48, 55));
    EXPECT_FALSE(white(c, 49, 55));
    EXPECT_FALSE(white(c, 99, 55));
    EXPECT_TRUE(white(c, 101, 55));
    EXPECT_TRUE(white(c, 75, 28));
    EXPECT_FALSE(white(c, 75, 29));
    EXPECT_TRUE(white(c, 75, 81));
    EXPECT_EQ(c.pixel(50, 55), qRgb(144, 144, 255));
    EXPECT_EQ(c.pixel(75, 80), qRgb(144, 144, 255));
    EXPECT_FALSE(w.hsel->isHidden());
}

// The canvas and the mask are drawn separately and must agree at each pixel, or the user would get
// a different crop from the one shown. An opaque mask pixel means cut, matching white on the
// canvas.
TEST_F(ImportCanvasTest, OvalShowsWhatTheMaskCuts) {
    const struct {
        int L, R, T, B;
    } boxes[] = {{30, 200, 60, 220}, {12, 257, 12, 257}};
    // The second box runs to 257, past the 255 the picture covers, which tries the oval where part
    // of it lies outside.
    for (const auto& b : boxes) {
        setBox(import::CropOval, b.L, b.R, b.T, b.B);
        const QImage c = w.canvasPicture();
        w.MakeMaskpic();
        ASSERT_FALSE(w.MaskPic.isNull());
        int differ = 0;
        // The picture covers 255 of the 258 units; beyond it the canvas is white anyway.
        for (int y = 0; y < 255; ++y)
            for (int x = 0; x < 255; ++x) {
                if (x == b.L || x == b.R || y == b.T || y == b.B) continue; // guide lines
                differ += white(c, x, y) != (qAlpha(w.MaskPic.pixel(x, y)) > 127);
            }
        EXPECT_EQ(differ, 0) << b.L << " " << b.T;
    }
    // The corner square beyond the ring is not cut: L and T are not below 10.
    EXPECT_FALSE(white(w.canvasPicture(), 253, 253));
}

TEST_F(ImportCanvasTest, FreehandTintsFromTheFifthDragAndKeepsToThePicture) {
    w.cropper->setListIndex(import::CropFreehand);
    QWidget* canvas = w.Canvas1;
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 20));
    const QPoint drags[] = {{40, 30}, {200, 40}, {210, 200}, {40, 210}, {30, 60}};
    const QPoint inside(120, 120);
    // The check comes before each move, so it sees 0 to 4 recorded points, all without tint. The
    // press itself adds no point: five moves make five.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w.canvasPicture().pixel(inside), qRgb(0, 0, 0)) << i;
        QTest::mouseMove(canvas, drags[i]);
    }
    EXPECT_EQ(w.mpoints.size(), 5);
    const QRgb tinted = w.canvasPicture().pixel(inside);
    // The tint over black raises red and leaves green at 0, so it can be told apart from the white
    // of a cut area.
    EXPECT_GT(qRed(tinted), 100);
    EXPECT_EQ(qGreen(tinted), 0);
    // Beyond the picture's edge the point is pulled onto it.
    QTest::mouseMove(canvas, QPoint(300, -5));
    EXPECT_EQ(w.mpoints.last(), QPoint(255, 0));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(300, -5));
    // Another shape drops the outline; a press outside freehand records nothing.
    w.cropper->setListIndex(import::CropRectangle);
    EXPECT_TRUE(w.mpoints.isEmpty());
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(canvas, QPoint(60, 60));
    EXPECT_TRUE(w.mpoints.isEmpty());
}

TEST_F(ImportWindow, EntriesSizePicturesAndRefuseWhatCannotBeUsed) {
    QImage clear(801, 600, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QImage file = import::workingPicture(clear, import::PictureSource::File);
    EXPECT_EQ(file.size(), QSize(800, 599));
    EXPECT_EQ(file.pixel(10, 10), qRgb(255, 255, 255));
    const QImage other = import::workingPicture(clear, import::PictureSource::Other);
    EXPECT_EQ(other.size(), QSize(801, 600));
    EXPECT_EQ(other.pixel(10, 10), qRgb(255, 255, 255)); // filled white as the file copy is

    // At 2 wide there is no multiple of four to shrink to, so the import gives -1 and names the
    // file in its message.
    EXPECT_EQ(import::importPicture(photo(2, 100), import::PictureSource::File, QStringLiteral("thin.png")), -1);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Unable to open thin.png .. not recognised as a picture.")));

    // The window opens on the sized picture with its own copy of it.
    QSize seen, seenOrig;
    dialogs.act([&](QDialog& d) {
        auto& f = dynamic_cast<frmImport&>(d);
        seen = f.pic.size();
        seenOrig = f.origpic.size();
        f.PushButton1_Action();
        return int(QDialog::Rejected);
    });
    const QString path = tmp.filePath(QStringLiteral("big.png"));
    ASSERT_TRUE(photo(2000, 500).save(path));
    dialogs.answer(path);
    doImport(*app);
    // The same 2000x500 picture arrives as 996x249 from a file but as 999x249 from the clipboard
    // further on, since only files are held to a multiple of four.
    EXPECT_EQ(seen, QSize(996, 249));
    EXPECT_EQ(seenOrig, seen);

    const QString notPicture = tmp.filePath(QStringLiteral("fake.png"));
    writeAll(notPicture, "not a picture");
    dialogs.answer(notPicture);
    doImport(*app);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Unable to open fake.png .. not recognised as a picture.")));
    dialogs.clear();
    doImport(*app); // cancelled: nothing at all
    // The one dialog counted is the file chooser itself; cancelling it must not bring up a
    // message.
    EXPECT_EQ(dialogs.shown.size(), 1);

    QGuiApplication::clipboard()->setText(QStringLiteral("only text"));
    ImportFromClip(*app);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("It was not possible to get an image from the Clipboard.")));
    dialogs.act([&](QDialog& d) {
        seen = dynamic_cast<frmImport&>(d).pic.size();
        return int(QDialog::Rejected);
    });
    QGuiApplication::clipboard()->setImage(photo(2000, 500));
    ImportFromClip(*app);
    EXPECT_EQ(seen, QSize(999, 249));

    // Opening a picture as a document comes in the same way, the clipboard untouched; a PDF by its
    // first page.
    const QString pdf = tmp.filePath(QStringLiteral("page.pdf"));
    {
        // The inner block matters: the PDF is finished when the painter and then the writer are
        // destroyed, and it has to be complete before it is opened.
        QPdfWriter writer(pdf);
        QPainter p(&writer);
        p.fillRect(QRect(0, 0, 2000, 2000), Qt::red);
    }
    // Known text put there beforehand, so an import that passed the picture through the clipboard
    // would be noticed.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    seen = {};
    dialogs.act([&](QDialog& d) {
        seen = dynamic_cast<frmImport&>(d).pic.size();
        return int(QDialog::Rejected);
    });
    app->Event_OpenDocument(pdf);
    EXPECT_FALSE(seen.isEmpty());
    EXPECT_LE(std::max(seen.width(), seen.height()), 999);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST_F(ImportWindow, APictureTooLargeIsSaidToBeTooLargeWhicheverWayItIsOpened) {
    const QString path = tmp.filePath(QStringLiteral("huge.png"));
    writeAll(path, pngClaimingSize(8000, 6000));
    const QString expected = QStringLiteral("Unable to open huge.png: ") + platform::tooLargeText() + u'.';
    const std::function<void()> ways[] = {
        [&] { doImport(*app); },                          // the import menu
        [&] { app->_FileOpen_Action(); },                 // File > Open
        [&] { app->Event_OpenDocument(path); },         // named on the command line, or dropped
    };
    for (const auto& open : ways) {
        // The loop variable is a reference into the array, so the subtraction gives the index of
        // the way that failed; with a copy it would be meaningless.
        SCOPED_TRACE(&open - ways);
        dialogs.clear();
        dialogs.answer(path);
        open();
        EXPECT_TRUE(dialogs.wasShown(expected)) << qPrintable(dialogs.messages().join(u'\n'));
        // The general message would send the user looking for a damaged file, so it must not
        // appear beside the one about size.
        EXPECT_FALSE(dialogs.wasShown(QStringLiteral("Unable to open huge.png .. not recognised as a picture.")));
    }
}

// Goes through the pages in order: a picture opens the size page, Next leads to the threads and
// then to the last page, and Done makes the chart. Going back and forward in between shows that
// returning to the thread page does not add its files twice.
TEST_F(ImportWindow, WizardWalksToAChart) {
    frmImportWiz wiz;
    EXPECT_FALSE(wiz.btnNext->isEnabled());
    EXPECT_EQ(wiz.popPhoto->List, (QStringList{"Photo", "Clip Art"}));
    wiz.setPicture(photo(800, 600));
    EXPECT_EQ(wiz.m_page, 1);
    EXPECT_EQ(QSize(wiz.newwidth, wiz.newheight), QSize(200, 150));
    EXPECT_TRUE(wiz.lblWotSize3->text().contains(QStringLiteral("14.3 x 10.7")));
    EXPECT_TRUE(wiz.lblWothpi->text().startsWith(QStringLiteral("14")));
    EXPECT_TRUE(wiz.lblWotSize31->isHidden());
    EXPECT_TRUE(wiz.btnFinish->isEnabled());
    EXPECT_FALSE(wiz.btnBack->isEnabled());

    wiz.btnNext_action();
    EXPECT_EQ(wiz.m_page, 2);
    EXPECT_TRUE(wiz.btnFinish->isEnabled());
    const int rows = wiz.listThreads->count();
    ASSERT_GT(rows, 0);
    wiz.btnBack_Action();
    wiz.btnNext_action();
    EXPECT_EQ(wiz.listThreads->count(), rows); // each file once
    wiz.btnNext_action();
    EXPECT_EQ(wiz.m_page, 3);
    EXPECT_FALSE(wiz.btnNext->isEnabled());
    const int dmc = int(wiz.listThreads->findItems(QStringLiteral("DMC.threads"), Qt::MatchExactly).size());
    ASSERT_EQ(dmc, 1);
    // Each row shows its kind of file before its name: a book for a thread list, a painter's
    // palette for a saved palette.
    const QImage book = RowPictures::threadList();
    const QImage palette = RowPictures::colourPalette();
    ASSERT_FALSE(book.isNull());
    // If both pictures were alike, the row checks could not tell a wrong icon from a right one.
    ASSERT_NE(book.convertToFormat(QImage::Format_ARGB32), palette.convertToFormat(QImage::Format_ARGB32));
    QSet<QString> kinds;
    for (int i = 0; i < wiz.listThreads->count(); ++i) {
        const QListWidgetItem* row = wiz.listThreads->item(i);
        const bool isPalette = row->text().endsWith(QLatin1String(".palette"), Qt::CaseInsensitive);
        kinds.insert(isPalette ? QStringLiteral("palette") : QStringLiteral("threads"));
        ASSERT_FALSE(row->icon().isNull()) << row->text().toStdString();
        const QImage shown = row->icon().pixmap(40, 40).toImage().convertToFormat(QImage::Format_ARGB32);
        // An icon may come out at another size than the 40 asked for, so the expected picture is
        // scaled to what was actually returned, and both are brought to one format before
        // comparing.
        const QImage want = (isPalette ? palette : book).scaled(shown.size()).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, want) << row->text().toStdString();
    }
    EXPECT_EQ(kinds.size(), 2); // the shipped threads folder holds both kinds
    wiz.listThreads->setCurrentItem(wiz.listThreads->findItems(QStringLiteral("DMC.threads"), Qt::MatchExactly)[0]);
    wiz.btnFinish_Action();
    ASSERT_GE(wiz.lastChart, 0);
    const DesignWindow* chart = app->charts[std::size_t(wiz.lastChart)];
    EXPECT_EQ(chart->ChartWidth, 200);
    EXPECT_EQ(chart->ChartHeight, 150);
    EXPECT_LE(chart->palTotalcols, 40);
    EXPECT_FALSE(chart->bHasExtraDetail); // only OK marks it
}

// Many colours from a thread list take the calculator road, whose charts always keep the picture
// for adding detail, whether OK or the wizard's Done asked for them.
TEST_F(ImportWindow, WizardChartsFromTheCalculatorKeepTheirDetail) {
    frmImportWiz wiz;
    wiz.setPicture(photo(400, 300));
    wiz.btnNext_action();
    // A hundred colours is enough to leave the counting road; the chart stays 200 wide, while the
    // kept picture has its full 400x300.
    wiz.scroll_Colors->value = 100;
    wiz.btnFinish_Action();
    ASSERT_GE(wiz.lastChart, 0);
    const DesignWindow* chart = app->charts[std::size_t(wiz.lastChart)];
    EXPECT_EQ(chart->ImportedX2.size(), QSize(400, 300));
    EXPECT_TRUE(chart->bHasExtraDetail);
}

TEST_F(ImportWindow, WizardDoneOnTheSizePageUsesTheFirstListedThreads) {
    frmImportWiz wiz;
    wiz.setPicture(photo(400, 300));
    ASSERT_EQ(wiz.m_page, 1);
    ASSERT_TRUE(wiz.btnFinish->isEnabled());
    wiz.btnFinish_Action();
    ASSERT_GE(wiz.lastChart, 0);
    const DesignWindow* chart = app->charts[std::size_t(wiz.lastChart)];
    EXPECT_EQ(QSize(chart->ChartWidth, chart->ChartHeight), QSize(200, 150));
    // The first thread list of the shipped folder, in name order, is Anchor's.
    ASSERT_GT(chart->palTotalcols, 0);
    // Used just as a reader: display_palettes lists the folder and selects its first row, and
    // loadthreads fills the arrays. Every thread in the wizard's chart has to be found there by
    // number, which shows which list Done used without visiting the thread page.
    frmImport reference;
    reference.display_palettes();
    ASSERT_TRUE(reference.loadthreads(reference.selectedPalette()));
    const int n = reference.threads.paltotalcols;
    for (int i = 1; i <= chart->palTotalcols; ++i) {
        const QString number = chart->palNumber[std::size_t(i)];
        bool found = false;
        for (int m = 1; m <= n && !found; ++m) found = reference.threads.palNumber[std::size_t(m)] == number;
        EXPECT_TRUE(found) << number.toStdString();
    }
    EXPECT_EQ(reference.selectedPalette(), QStringLiteral("Anchor.threads"));
}

TEST_F(ImportWindow, WizardSizesAndAnEmptyFolder) {
    frmImportWiz wiz;
    wiz.setPicture(photo(900, 270));
    EXPECT_EQ(QSize(wiz.newwidth, wiz.newheight), QSize(200, 60));
    EXPECT_FALSE(wiz.lblWotSize31->isHidden());

    QTemporaryDir empty;
    // Changed after the picture but before Next, which is when the folder is scanned. The window
    // is shown first so that its being hidden afterwards means it closed itself.
    wiz.threadsFolder = empty.path();
    wiz.show();
    wiz.btnNext_action();
    EXPECT_TRUE(dialogs.wasShown(Strings::get("msImportNoThreadFiles")));
    EXPECT_FALSE(wiz.isVisible());
    EXPECT_EQ(wiz.result(), QDialog::Rejected);

    // Done on the size page, before Next has scanned the empty folder, says the same and makes nothing.
    dialogs.clear();
    // Hides the fixture's method of the same name within this test; null slots are skipped here
    // too. The count is compared before and after, so it need not start at zero.
    const auto openCharts = [this] { return std::count_if(app->charts.begin(), app->charts.end(), [](auto* c) { return c; }); };
    const auto open = openCharts();
    frmImportWiz early;
    early.threadsFolder = empty.path();
    early.setPicture(photo(400, 300));
    early.show();
    ASSERT_TRUE(early.btnFinish->isEnabled());
    early.btnFinish_Action();
    EXPECT_TRUE(dialogs.wasShown(Strings::get("msImportNoThreadFiles")));
    EXPECT_FALSE(early.isVisible());
    EXPECT_LT(early.lastChart, 0);
    EXPECT_EQ(openCharts(), open);

    frmImportWiz escaped;
    escaped.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&escaped));
    // An ordinary key leaves the wizard open even with no picture loaded; Escape closes it.
    QTest::keyClick(&escaped, Qt::Key_Right);
    EXPECT_TRUE(escaped.isVisible());
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_FALSE(escaped.isVisible());

    // Loading through the picture button keeps the longer side at 999.
    frmImportWiz tall;
    const QString path = tmp.filePath(QStringLiteral("tall.png"));
    ASSERT_TRUE(photo(450, 1200).save(path));
    dialogs.answer(path);
    tall.BevelButton1_action();
    // 450 * 999 / 1200 = 374.6, so 374, which is no multiple of four: the wizard sizes its files
    // by the longer side alone, unlike the import menu.
    EXPECT_EQ(tall.locpic.size(), QSize(374, 999));
}

} // namespace
