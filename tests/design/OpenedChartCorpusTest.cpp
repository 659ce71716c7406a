// Every chart of tests/data/charts opened as the user opens it: the window holds exactly what the
// file holds (nothing of the default palette, no colour dropped), keeps it through redraws, and a
// save writes it back.
#include "AppFixture.h"

#include "base/Strings.h"
#include "chart/ChartFile.h"
#include "chart/LegacyChartFile.h"
#include "chart/Usage.h"
#include "design/DesignWindow.h"
#include "render/ColourKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QStringList corpus() {
    const QDir dir(testDataPath(QStringLiteral("charts")));
    QStringList files;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

// The file as the plain readers give it, into a blank chart, with what opening adds: a border
// chart of the current format is known by its extension.
Chart readPlain(const QString& path) {
    const QByteArray bytes = readAll(path);
    Chart chart;
    if (isCurrentChartFormat(bytes)) {
        const ChartLoadResult r = LoadChartNew(chart, bytes);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        chart.bIsborder = path.endsWith(QLatin1String(".border"));
    } else {
        const LegacyLoadResult r = LoadLegacyChart(chart, bytes, 10);
        EXPECT_EQ(r.outcome, LegacyLoadResult::Read) << r.message.toStdString();
    }
    return chart;
}

// Palette slots 0..last, every field.
void expectSamePalette(const Chart& a, const Chart& b, int last) {
    EXPECT_EQ(a.palTotalcols, b.palTotalcols);
    for (int i = 0; i <= last; ++i) {
        SCOPED_TRACE(testing::Message() << "palette entry " << i);
        const auto s = std::size_t(i);
        EXPECT_EQ(a.palNumber[s], b.palNumber[s]);
        EXPECT_EQ(a.palName[s], b.palName[s]);
        EXPECT_EQ(a.palRGB[s], b.palRGB[s]);
        EXPECT_EQ(a.palrgbalt[s], b.palrgbalt[s]);
        EXPECT_EQ(a.palRGBBlend[s], b.palRGBBlend[s]);
        EXPECT_EQ(a.palInfo[s], b.palInfo[s]);
        EXPECT_EQ(a.palStrands[s], b.palStrands[s]);
        EXPECT_EQ(a.palSymbol[s], b.palSymbol[s]);
        EXPECT_EQ(a.PalDashPat[s], b.PalDashPat[s]);
        EXPECT_EQ(a.PalColorways[s], b.PalColorways[s]);
    }
}

// A chart as its window holds it once opened: a thread of the palette saved with fewer than one
// strand has the usual two.
Chart asOpened(Chart chart) {
    for (int j = 1; j <= std::min(chart.palTotalcols, Chart::kPaletteSlots - 1); ++j)
        if (chart.palStrands[std::size_t(j)] < 1) chart.palStrands[std::size_t(j)] = 2;
    return chart;
}

// Two threads of the palette on one symbol: opening the chart offers to number them again.
bool sharesASymbol(const Chart& chart) {
    const int last = std::min(chart.palTotalcols, Chart::kPaletteSlots - 1);
    for (int i = 1; i <= last; ++i)
        for (int j = i + 1; j <= last; ++j)
            if (chart.palSymbol[std::size_t(i)] == chart.palSymbol[std::size_t(j)]) return true;
    return false;
}

int firstDifferentCell(const CellPlane& a, const CellPlane& b) {
    for (int i = 0; i < CellPlane::kSize; ++i)
        if (a[i] != b[i]) return i;
    return -1;
}

// Cells, lines, knots, comment boxes, layers and the properties a chart file carries.
void expectSameContent(const Chart& a, const Chart& b) {
    EXPECT_EQ(firstDifferentCell(a.Stitches1, b.Stitches1), -1);
    EXPECT_EQ(firstDifferentCell(a.Stitches2, b.Stitches2), -1);
    EXPECT_EQ(firstDifferentCell(a.StitchesDir, b.StitchesDir), -1);
    EXPECT_EQ(firstDifferentCell(a.StitchesMarkup, b.StitchesMarkup), -1);
    EXPECT_TRUE(a.colBackStitches == b.colBackStitches);
    EXPECT_EQ(a.colBackStitches.size(), b.colBackStitches.size());
    EXPECT_TRUE(a.colKnots == b.colKnots);
    EXPECT_EQ(a.colKnots.size(), b.colKnots.size());
    EXPECT_EQ(a.mCommentBoxes, b.mCommentBoxes);
    ASSERT_EQ(a.layerRows.size(), b.layerRows.size());
    for (std::size_t r = 0; r < a.layerRows.size(); ++r) {
        SCOPED_TRACE(testing::Message() << "layer row " << r);
        const LayerRow &x = a.layerRows[r], &y = b.layerRows[r];
        EXPECT_EQ(x.data, y.data);
        EXPECT_EQ(x.kind, y.kind);
        EXPECT_EQ(x.visible, y.visible);
        EXPECT_EQ(x.locked, y.locked);
        EXPECT_EQ(x.id, y.id);
        EXPECT_EQ(x.transparency, y.transparency);
        EXPECT_EQ(x.icon.convertToFormat(QImage::Format_ARGB32), y.icon.convertToFormat(QImage::Format_ARGB32));
    }
    ASSERT_EQ(a.BundledPics.size(), b.BundledPics.size());
    for (qsizetype i = 0; i < a.BundledPics.size(); ++i)
        EXPECT_EQ(a.BundledPics[i].convertToFormat(QImage::Format_ARGB32),
                  b.BundledPics[i].convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(a.ChartWidth, b.ChartWidth);
    EXPECT_EQ(a.ChartHeight, b.ChartHeight);
    EXPECT_EQ(a.ChartTitle, b.ChartTitle);
    EXPECT_EQ(a.mCopyRite, b.mCopyRite);
    EXPECT_EQ(a.mComments, b.mComments);
    EXPECT_DOUBLE_EQ(a.hpival, b.hpival);
    EXPECT_EQ(a.bIsKnit, b.bIsKnit);
    EXPECT_EQ(a.bIsPlastic, b.bIsPlastic);
    EXPECT_EQ(a.bAlphabetSize, b.bAlphabetSize);
    EXPECT_EQ(a.bReadOnly, b.bReadOnly);
    EXPECT_DOUBLE_EQ(a.knitfactor, b.knitfactor);
    EXPECT_EQ(a.borderLeft, b.borderLeft);
    EXPECT_EQ(a.borderright, b.borderright);
    EXPECT_EQ(a.bordertop, b.bordertop);
    EXPECT_EQ(a.borderbottom, b.borderbottom);
    EXPECT_EQ(a.ThinGridcolor, b.ThinGridcolor);
    EXPECT_EQ(a.bThereIsMarkup, b.bThereIsMarkup);
}

class OpenedChartCorpus : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }

    // A copy of the corpus file in the Documents folder, so that saves never touch tests/data.
    QString copyOf(const QString& path) {
        const QString copy = QDir(documents()).filePath(QFileInfo(path).fileName());
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(path, copy));
        QFile(copy).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return copy;
    }
    // As File > Open does: the application's open path makes the window and reads the file.
    DesignWindow* open(const QString& path) {
        const int before = app->openChartCount();
        app->Event_OpenDocument(path);
        if (app->openChartCount() != before + 1) return nullptr;
        return app->charts[app->iActiveDoc];
    }
    int questions() const {
        int n = 0;
        for (const ShownDialog& d : dialogs.shown)
            n += d.kind == u"ask";
        return n;
    }
};

TEST_F(OpenedChartCorpus, EveryChartOpensRedrawsAndSavesAsItsFileHoldsIt) {
    const QStringList files = corpus();
    ASSERT_GE(files.size(), 11);
    for (const QString& source : files) {
        SCOPED_TRACE(QFileInfo(source).fileName().toStdString());
        const Chart expected = asOpened(readPlain(source));
        dialogs.clear();
        DesignWindow* win = open(copyOf(source));
        ASSERT_NE(win, nullptr);
        // The whole palette: slots the file does not define stay as a blank chart has them.
        expectSamePalette(*win, expected, Chart::kPaletteSlots - 1);
        expectSameContent(*win, expected);

        // Colours past the palette's last entry are kept, and the user is told once.
        const int highest = lastColourInUse(expected);
        const int entries = std::max(expected.palTotalcols, 0);
        const QString told = Strings::get("msColoursPastPalette").arg(entries).arg(highest);
        EXPECT_EQ(dialogs.messages().count(told), highest > entries ? 1 : 0);

        // Redraws, palette refills, painting the window and the colour key change nothing; entries
        // the file leaves undefined and colours past the palette paint as empty rows or not at all.
        win->Redraw(true, true);
        win->RefillPalette();
        win->GetUsedCount(false);
        win->Redraw(false, false);
        EXPECT_FALSE(win->grab().isNull());
        {
            ChartUsage usage;
            GetUsedCount(*win, usage);
            QImage key(620, 877, QImage::Format_RGB32);
            QPainter g(&key);
            renderkey(g, key.size(), *win, usage, {}, 0, std::max(win->palTotalcols, 0) + 3, KeyPageSettings{});
        }
        expectSamePalette(*win, expected, Chart::kPaletteSlots - 1);
        expectSameContent(*win, expected);

        const QString saved = QDir(documents()).filePath(QStringLiteral("saved.chart"));
        QFile::remove(saved);
        ASSERT_TRUE(win->SaveChart(saved, true, false, false, false)) << dialogs.messages().join(" | ").toStdString();
        const Chart again = readPlain(saved);
        // A save writes the entries 0..palTotalcols; the rest are neither written nor shown.
        expectSamePalette(again, expected, std::min(expected.palTotalcols, Chart::kPaletteSlots - 1));
        // The border and alphabet marks are not in a chart file: the extension and the folder say so.
        Chart sameFlags = again;
        sameFlags.bIsborder = expected.bIsborder;
        sameFlags.bAlphabetSize = expected.bAlphabetSize;
        expectSameContent(sameFlags, expected);

        win->bchangedsincesave(false);
        QPointer<DesignWindow> closing(win);
        EXPECT_TRUE(win->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closing.isNull());
    }
}

TEST_F(OpenedChartCorpus, ACurrentFormatChartClosedUntouchedAsksNothing) {
    for (const QString& source : corpus()) {
        if (!isCurrentChartFormat(readAll(source))) continue;
        SCOPED_TRACE(QFileInfo(source).fileName().toStdString());
        dialogs.clear();
        // The one question of an opening is the offer to number shared symbols again; left
        // unanswered, it changes nothing.
        const int asked = sharesASymbol(readPlain(source)) ? 1 : 0;
        DesignWindow* win = open(copyOf(source));
        ASSERT_NE(win, nullptr);
        win->Redraw(true, true);
        EXPECT_FALSE(win->bchangedsincesave());
        EXPECT_EQ(questions(), asked);
        QPointer<DesignWindow> closing(win);
        EXPECT_TRUE(win->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closing.isNull());
        EXPECT_EQ(questions(), asked);
    }
}

} // namespace
