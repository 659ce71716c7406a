// PC Stitch patterns and companion-app charts through the program's entries: the import menu
// command, opening a file, and the ".cht" export command.
#include "AppFixture.h"
#include "../formats/PatFixtures.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"
#include "design/ForeignFormats.h"
#include "design/PaletteCommands.h"
#include "formats/ChtFile.h"
#include "formats/MotifFile.h"
#include "pdf/PDFSettings.h"
#include "pdf/ui/frm_PDF_Export.h"
#include "print/ui/frmPrintSettings.h"
#include "threads/DMCCard.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Drives the foreign-format import, open and export paths from the outside and checks the chart
// window each one leaves behind. A test builds file bytes, writes them to the temporary folder,
// queues answers for the dialogs to come, then triggers a menu command or opens the path. It then
// reads back the window, its palette and cells, and the recorded dialogs. Open charts and the
// dialog record are shared by all steps of a test, so tests that loop over cases clear the dialogs
// and close the charts between rounds.
class ForeignFormats : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        // Fills the fixture's own registry, where the import tests look up their command by name.
        registerAllCommands(registry);
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    QString file(const QString& name, const QByteArray& bytes) const {
        const QString path = tmp.filePath(name);
        writeAll(path, bytes);
        return path;
    }
    // Skips empty slots and returns the last window found, or null when there is none. It does not
    // check that the window is the only one, so close earlier charts before calling it.
    DesignWindow* only() const {
        DesignWindow* found = nullptr;
        for (DesignWindow* w : app->charts)
            if (w) found = w;
        return found;
    }

    CommandRegistry registry;
};

// The pattern becomes unsaved work: marked changed, no longer virgin, and with neither an original
// name nor a file path that would tie it to the .pat file.
TEST_F(ForeignFormats, MenuImportOpensThePatternAsANewUntiedChart) {
    const QString path = file(QStringLiteral("Rose.Pat"), patfixture::laterFile(patfixture::samplePattern(7)));
    // Set to something other than 9999 first, so the check below shows that the import itself
    // wrote the value.
    app->internalClip.ColorsMappedTo = 0;
    const auto* command = registry.appCommand(QStringLiteral("ImportPC4"));
    ASSERT_NE(command, nullptr);
    // Queued before the command runs, because the command asks for the file while it is running.
    dialogs.answer(path);
    (*command)(*app);
    DesignWindow* win = only();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->windowTitle(), Routines::gProgName() + QStringLiteral("  Rose.Pat"));
    EXPECT_EQ(win->ChartWidth, 3);
    EXPECT_EQ(win->palTotalcols, 2);
    EXPECT_EQ(win->cul1(0, 0), 1);
    EXPECT_EQ(win->palRGB[0], QColor(10, 20, 30));
    EXPECT_TRUE(win->bchangedsincesave());
    EXPECT_FALSE(win->bvirgin());
    EXPECT_TRUE(win->m_originalname.isEmpty());
    EXPECT_TRUE(win->windowFilePath().isEmpty());
    EXPECT_EQ(app->internalClip.ColorsMappedTo, 9999);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(ForeignFormats, APatternNamedAtStartUpOpensWithoutTheStartWindow) {
    const QString path =
        file(QStringLiteral("Rose.pat"), patfixture::laterFile(patfixture::samplePattern(7)));
    app->openStartupDocuments({path});
    // Each dialog shown is recorded with its kind and text, so the start window would appear here
    // under its form name.
    for (const ShownDialog& d : dialogs.shown)
        EXPECT_FALSE(d.kind == u"dialog" && d.text == u"frmLaunch")
            << "the start window opened over the pattern";
    DesignWindow* win = only();
    ASSERT_NE(win, nullptr);
    // Exactly one chart: the pattern must not open beside an extra blank one.
    EXPECT_EQ(app->openChartCount(), 1);
    EXPECT_EQ(win->ChartWidth, 3);
    EXPECT_EQ(win->cul1(0, 0), 1);
}

// Every failure gives one exact message and a blank chart titled as untitled, not as the bad file.
TEST_F(ForeignFormats, DamagedOrUnknownPatternsLeaveAnUntitledBlankChart) {
    patfixture::LaterPattern unknown = patfixture::samplePattern(7);
    unknown.versionText = "PCStitch 9 Pattern File";
    patfixture::LaterPattern damaged = patfixture::samplePattern(7);
    // A negative row count in an otherwise complete file, which has to be reported as a pattern
    // without rows or columns.
    damaged.rows = -1;
    const QString failed = QStringLiteral("An unexpected error occurred while reading pattern: ");
    struct Case {
        QByteArray bytes;
        QString message;
        qint64 size = -1; // the file grown to this size
    };
    // The cases differ in where reading stops: an unknown version text, an impossible size, a file
    // cut to its first 400 bytes, foreign content, no content, and a valid pattern grown one byte
    // past 64 MB.
    for (const Case& c : {
             Case{patfixture::laterFile(unknown), "This is not a version I recognise. Email Vesk for advice."},
             Case{patfixture::laterFile(damaged), failed + "the file is damaged (a pattern without rows or columns)."},
             Case{patfixture::laterFile(patfixture::samplePattern(5)).left(400),
                  failed + "the file is cut short, ending before the pattern does; copy it again from where it "
                           "came from."},
             Case{"GIF89a\x01\x00\x01\x00 a picture renamed", failed + "this is not a PC Stitch pattern file."},
             Case{QByteArray(), failed + "the file is empty."},
             Case{patfixture::laterFile(patfixture::samplePattern(5)),
                  failed + "the file is larger than any pattern (over 64 MB).", 64LL * 1024 * 1024 + 1},
         }) {
        dialogs.clear();
        const QString path = file(QStringLiteral("bad.pat"), c.bytes);
        // Growing the file by resize avoids building 64 MB in memory. Cases that leave the size at
        // -1 keep the bytes as written.
        if (c.size > 0) ASSERT_TRUE(QFile::resize(path, c.size));
        app->Event_OpenDocument(path);
        DesignWindow* win = only();
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(dialogs.messages(), QStringList{c.message});
        EXPECT_EQ(win->windowTitle(), Strings::get("lUntitled"));
        // The sample pattern is 3 columns wide, so a width of 100 shows that nothing of the
        // pattern's size reached the blank chart.
        EXPECT_EQ(win->ChartWidth, 100);
        EXPECT_EQ(win->cul1(0, 0), 0);
        EXPECT_EQ(app->internalClip.ColorsMappedTo, 9999);
        // Without this, the next round's lookup could return this round's window.
        closeAllCharts();
    }
}

// File > Cross Stitch Ryx...: the file first, then the warning and the question; a Yes converts
// the chart's own palette to DMC, and one Undo gives it back.
TEST_F(ForeignFormats, ExportWritesAConvertedCopyAndOpeningReadsItBack) {
    const int slot = app->CreateNewDoc(50, 40, 14.0, false, false, false, false, false);
    ASSERT_GE(slot, 0);
    DesignWindow* win = app->charts[size_t(slot)];
    win->palTotalcols = 2;
    // Colour 1 is already DMC and colour 2 is not, so colour 2, also given a plain red, is the one
    // that shows whether the conversion ran.
    win->palNumber[1] = QStringLiteral("DMC 310");
    win->palNumber[2] = QStringLiteral("Anchor 403");
    win->palRGB[2] = QColor(255, 0, 0);
    win->SetFull(0, 0, 1);
    // Cell (1, 1) holds two colours and a direction, which checks that the export carries more
    // than full stitches.
    win->SetCul1(1, 1, 1);
    win->SetCul2(1, 1, 2);
    win->SetHSDir(1, 1, 1);
    // Clears the flag set by the edits above, so that a later change can only come from the export
    // command.
    win->bchangedsincesave(false);
    QAction* command = win->menuItem(QStringLiteral("mFileCrossStitchRyx"));
    ASSERT_NE(command, nullptr);
    // The name is given without an extension; the export adds ".cht" itself.
    const QString target = tmp.filePath(QStringLiteral("out"));
    const QString written = target + QStringLiteral(".cht");

    // No at the question: no file, the chart and its undo list as they were.
    dialogs.clear();
    dialogs.answer(target);
    // The second button, No. Two answers serve three dialogs: the file dialog takes the path, the
    // question takes this one, and the warning between them needs none.
    dialogs.answer(1);
    command->trigger();
    // Stops the test here if a dialog is missing, since the lines below index all three entries.
    ASSERT_EQ(dialogs.shown.size(), 3);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("save"));
    EXPECT_EQ(dialogs.shown[0].text.toStdString(), "Save As...");
    EXPECT_EQ(QFileInfo(dialogs.shown[0].initial).fileName().toStdString(), "NewChart");
    EXPECT_EQ(QFileInfo(dialogs.shown[0].initial).absolutePath(), QFileInfo(app->specialfolderdocuments).absoluteFilePath());
    EXPECT_EQ(dialogs.shown[1].kind, QStringLiteral("message"));
    EXPECT_EQ(dialogs.shown[1].text.toStdString(), "Saving a CHT file.\tPlease note this does not save all types of "
                                                   "stitch. The chart must be converted to DMC first");
    EXPECT_EQ(dialogs.shown[2].kind, QStringLiteral("ask"));
    EXPECT_EQ(dialogs.shown[2].text.toStdString(), "Convert to DMC and save?");
    EXPECT_FALSE(QFileInfo::exists(written));
    EXPECT_EQ(win->palNumber[2], QStringLiteral("Anchor 403"));
    EXPECT_FALSE(win->bchangedsincesave());
    EXPECT_FALSE(win->undoHistory().canUndo());

    dialogs.clear();
    dialogs.answer(target);
    dialogs.answer(0); // Convert to DMC and save: Yes
    command->trigger();
    const QByteArray bytes = readAll(written);
    // Counting line ends catches a file cut short. The 50 by 40 chart has only 2,000 cells, so the
    // count is not one line for each of its cells.
    ASSERT_EQ(bytes.count('\n'), 40006);
    // The chart itself now holds DMC threads, and is changed; Undo brings its palette back.
    EXPECT_TRUE(win->palNumber[2].startsWith(u"DMC"));
    EXPECT_NE(win->palRGB[2], QColor(255, 0, 0));
    EXPECT_TRUE(win->bchangedsincesave());
    win->menuItem(QStringLiteral("EditUndo"))->trigger();
    EXPECT_EQ(win->palNumber[2], QStringLiteral("Anchor 403"));
    EXPECT_EQ(win->palRGB[2], QColor(255, 0, 0));
    // Nothing is left to undo after one step, so names and colours were changed under a single
    // undo entry.
    EXPECT_FALSE(win->undoHistory().canUndo());
    // The exporting window must be gone before the file is reopened, or the lookup could return it
    // instead.
    closeAllCharts();

    app->Event_OpenDocument(written);
    DesignWindow* back = only();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->windowTitle(), QStringLiteral("out.cht"));
    EXPECT_TRUE(back->m_originalname.isEmpty());
    EXPECT_TRUE(back->windowFilePath().isEmpty());
    EXPECT_EQ(back->palTotalcols, 2);
    // The reader builds the name anew with padding: "DMC 310" went out and the ten-character "DMC
    // 310" comes back.
    EXPECT_EQ(back->palNumber[1], QStringLiteral("DMC    310"));
    EXPECT_TRUE(back->palNumber[2].startsWith(u"DMC"));
    EXPECT_EQ(back->cul1(0, 0), 1);
    EXPECT_EQ(back->hsdir(1, 1), 1);
    EXPECT_EQ(back->cul2(1, 1), 2);
    // The chart was 50 wide when exported. Its stitches reach only column 1, and it comes back 3
    // wide.
    EXPECT_EQ(back->ChartWidth, 3);
    EXPECT_EQ(app->internalClip.ColorsMappedTo, 9999);
}

// A file whose first line is 16 MB long, to every reader the user can point at a file: each
// refuses it with a message that quotes at most the line's start, and a motif is refused as a
// whole past its size bound.
TEST_F(ForeignFormats, AHugeFirstLineIsQuotedShort) {
    const QByteArray huge(16'000'000, 'A');
    const QByteArray line = huge + "\n";
    if (!app->pdfSetts) app->pdfSetts = std::make_unique<PDFSettings>();
    const auto chartWindow = [&] {
        const int slot = app->CreateNewDoc(50, 40, 14.0, false, false, false, false, false);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a lambda that returns a window.
        EXPECT_GE(slot, 0);
        return app->charts[size_t(slot)];
    };
    // The readers signal refusal in different ways, by return value, result fields, message or the
    // state of the window, so each row brings its own test. The lambdas capture locals by
    // reference and must run within this function.
    const struct Case {
        const char* what;
        std::function<bool()> refused; // opens the file; whether the reader refused it
    } cases[] = {
        {"cht",
         [&] {
             app->Event_OpenDocument(file(QStringLiteral("huge.cht"), line));
             DesignWindow* win = only();
             // Opening a .cht leaves a window even on failure, so refusal is judged by an empty
             // first cell and a palette that was not filled to its full slot count.
             return win && win->cul1(0, 0) == 0 && win->palTotalcols != ChtFile::kSlots;
         }},
        {"motif header",
         [&] {
             Chart chart;
             // The line opens with a quote that is never closed, so the header text runs on for 16
             // million characters.
             const MotifLoadResult r = LoadMotifAsChart(chart, file(QStringLiteral("huge.motif"), "\"" + huge + "\r\n"));
             return !r.ok || !r.headerRecognised;
         }},
        {"motif past the size bound",
         [&] {
             Chart chart;
             // One byte over the limit, the smallest size that must be refused.
             return !LoadMotifAsChart(chart, file(QStringLiteral("larger.motif"), QByteArray(kMaxMotifFileBytes + 1, 'B')))
                         .ok;
         }},
        {"palette",
         [&] { return !loadPaletteFile(*chartWindow(), file(QStringLiteral("huge.palette"), line), true); }},
        {"threads",
         [&] {
             const QString path = file(QStringLiteral("Huge.threads"), line);
             app->Event_OpenDocument(path);
             // Refusal needs both halves: the message was shown, and no copy of the list arrived
             // in the program's thread folder.
             return dialogs.wasShown(Strings::get("msgNotAThreadList").arg(QStringLiteral("Huge.threads"))) &&
                    !QFileInfo::exists(QDir(app->Folder_Threads).filePath(QStringLiteral("Huge.threads")));
         }},
        {"print settings",
         [&] {
             frmPrintSettings form(false, chartWindow());
             dialogs.answer(file(QStringLiteral("huge.PRNX"), line));
             form.loadPreset();
             return dialogs.wasShown(Strings::get("psErrorAccessing"));
         }},
        {"pdf settings",
         [&] {
             frm_PDF_Export form(*chartWindow());
             return !form.loadPreset(file(QStringLiteral("huge.PDFX"), line));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        EXPECT_TRUE(c.refused());
        // Needed because the length check below would pass without testing anything if no message
        // had been shown.
        EXPECT_FALSE(dialogs.messages().isEmpty());
        // The failure text is cut as well, so a message that quotes the whole line does not flood
        // the test output.
        for (const QString& m : dialogs.messages()) EXPECT_LE(m.size(), 200) << m.left(100).toStdString();
        closeAllCharts();
    }
}

// Imports keep stitches in colours past the palette as opening a chart does, and say so as it does.
TEST_F(ForeignFormats, ImportedColoursPastThePaletteAreToldOf) {
    patfixture::LaterPattern pattern = patfixture::samplePattern(7);
    // Pairs of length and colour: four cells of colour 1, then five of colour 7. Together they
    // fill the nine cells of the 3 by 3 pattern, so the last cell, (2, 2), has colour 7 while the
    // palette holds only 2.
    pattern.runs = {{4, 1}, {5, 7}};
    // Removes the sample's other stitches and lines, leaving the runs as the only source of colour
    // numbers.
    pattern.partials.clear();
    pattern.knots.clear();
    pattern.lines.clear();
    const QString path = file(QStringLiteral("Past.pat"), patfixture::laterFile(pattern));
    const auto* command = registry.appCommand(QStringLiteral("ImportPC4"));
    ASSERT_NE(command, nullptr);
    dialogs.answer(path);
    (*command)(*app);
    DesignWindow* win = only();
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->cul1(2, 2), 7);
    // The message takes the palette's size first, then the highest colour used: 2 and 7 here.
    EXPECT_TRUE(dialogs.wasShown(Strings::get("msColoursPastPalette").arg(2).arg(7)))
        << dialogs.messages().join(u'|').toStdString();
}

// The name offered: the chart's file name in capitals without ".CHART", or NewChart when the
// chart has no file there.
TEST_F(ForeignFormats, ExportOffersTheChartsNameInCapitals) {
    const int slot = app->CreateNewDoc(10, 10, 14.0, false, false, false, false, false);
    ASSERT_GE(slot, 0);
    DesignWindow* win = app->charts[size_t(slot)];
    const QString design = tmp.filePath(QStringLiteral("design.chart"));
    // One byte is enough: the export looks at the file's name and whether it exists, not at its
    // content.
    writeAll(design, "x");
    const struct {
        QString file;
        const char* offered;
    } cases[] = {{design, "DESIGN"}, {tmp.filePath(QStringLiteral("gone.chart")), "NewChart"}, {QString(), "NewChart"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offered);
        // Set directly in place of opening a file, so one window can serve all three cases.
        win->m_originalname = c.file;
        dialogs.clear();
        win->menuItem(QStringLiteral("mFileCrossStitchRyx"))->trigger();
        ASSERT_EQ(dialogs.shown.size(), 1); // cancelled at the file dialog: nothing more asked
        EXPECT_EQ(QFileInfo(dialogs.shown[0].initial).fileName().toStdString(), c.offered);
    }
    closeAllCharts();
}

// A .cht that cannot be read still leaves its own window titled after it, active and never tied
// to the file: one of another kind with the empty chart cut small, a damaged one with what was
// read before the damage, uncut.
TEST_F(ForeignFormats, AnUnreadableChtKeepsItsWindow) {
    // The palette line holds 0 for slot 0 and 3 for slots 1 to 40. The first cell line, "1 0 M",
    // is sound and gives cell (0, 0) colour 1; the damage comes after it.
    QStringList lines = {QString::fromLatin1(ChtFile::kHeader), QStringLiteral("stitches 0 0"),
                         QStringLiteral("0 ") + QStringLiteral("3 ").repeated(40),
                         QStringLiteral("462 ").repeated(41), QStringLiteral("1 0 M"), QString(), QStringLiteral("7")};
    const QByteArray damaged = (lines.join(u'\n') + u'\n').toLatin1();
    // Width tells the two outcomes apart: 3 for the file of another kind, 200 for the two that
    // have the right header and fail later. The cut file fails before any cell is read, so its
    // first cell stays 0.
    const struct Case {
        const char* name;
        QByteArray bytes;
        QStringList messages; // with the file's path in place of %1
        int width, colours, firstCell;
    } cases[] = {
        {"other.cht", "Not a chart\n", {Strings::get("msgUnknownFormat"), QStringLiteral("Not a chart")}, 3, 0, 0},
        {"damaged.cht", damaged, {QStringLiteral("An unexpected error occurred while reading from %1")}, 200, 40, 1},
        {"cut.cht", QByteArray(ChtFile::kHeader) + "\n\n1 2 3\n",
         {QStringLiteral("An unexpected error occurred while reading from %1")}, 200, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        const QString path = file(QString::fromLatin1(c.name), c.bytes);
        app->Event_OpenDocument(path);
        DesignWindow* win = only();
        ASSERT_NE(win, nullptr);
        QStringList expected;
        // Uses replace because some messages have no %1, and QString::arg prints a warning when
        // there is no marker to fill.
        for (const QString& m : c.messages)
            expected << QString(m).replace(QStringLiteral("%1"), path);
        EXPECT_EQ(dialogs.messages(), expected);
        EXPECT_EQ(win->windowTitle(), QString::fromLatin1(c.name));
        EXPECT_TRUE(win->isVisible());
        EXPECT_EQ(app->iActiveDoc, win->thisinstance);
        EXPECT_TRUE(win->m_originalname.isEmpty());
        EXPECT_TRUE(win->windowFilePath().isEmpty());
        EXPECT_EQ(win->ChartWidth, c.width);
        EXPECT_EQ(win->palTotalcols, c.colours);
        EXPECT_EQ(win->cul1(0, 0), c.firstCell);
        if (c.firstCell) {
            // Thread numbers in the file count from 1 and the card from 0, so the 3 in slot 1
            // means card entry 2. The name is kept to ten characters.
            EXPECT_EQ(win->palNumber[1], QString::fromLatin1(kDMCCard[2].desc).left(10));
        }
        closeAllCharts();
    }
}

} // namespace
