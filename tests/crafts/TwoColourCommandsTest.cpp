// The two-colour crochet commands on a chart window: what they write, what they refuse, and that
// the window's chart and undo list come out as they went in, whichever way a command ends.
#include "ChartWindows.h"
#include "base/Strings.h"
#include "chart/ChartFile.h"
#include "chart/UndoHistory.h"
#include "crafts/TwoColourCrochet.h"
#include "crafts/ui/TwoColourCrochetCommands.h"
#include "design/DesignWindow.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfDocument>

#include <functional>

namespace {

// A 21 x 15 heart of colour 2 on colour 1, placed at (4, 3) of a 30 x 22 chart.
const char* const kHeart[] = {"111111111111111111111", "111112221111122211111", "111122222111222221111",
                              "111222222212222222111", "111222222222222222111", "111222222222222222111",
                              "111122222222222221111", "111112222222222211111", "111111222222222111111",
                              "111111122222221111111", "111111112222211111111", "111111111222111111111",
                              "111111111121111111111", "111111111111111111111", "111111111111111111111"};

struct ChartState {
    QByteArray file;
    int undoCount = 0;
    bool canUndo = false;
    bool operator==(const ChartState&) const = default;
};

class TwoColourCommandsTest : public AppFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        win = openTestChart(*app, 30, 22, 2);
        ASSERT_NE(win, nullptr);
        win->undoHistory().settings.mAllowUndo = GetParam();
        // A short list: a command that relied on snapshots would lose the user's older ones.
        win->undoHistory().settings.maxclipboards = 2;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 21; ++x)
                win->SetFull(4 + x, 3 + y, kHeart[y][x] - '0');
        win->ChartTitle = QStringLiteral("Heart.chart");
        win->CopyToStore();
        before = state();
    }
    void TearDown() override {
        setInstructionPdfWriter({});
        closeAllCharts();
        AppFixture::TearDown();
    }
    ChartState state() const {
        return {buildChartFile(*win, false, QStringLiteral("test")), win->undoHistory().clipboardCount(),
                win->undoHistory().canUndo()};
    }
    QString out(const QString& name) const { return QDir(documents()).filePath(name); }
    // The window's chart prepared as the commands prepare their copies.
    Chart prepared(bool strip) const {
        Chart copy(static_cast<const Chart&>(*win));
        EXPECT_EQ(crafts::prepareTwoColour(copy, strip), crafts::TwoColourCheck::Ready);
        return copy;
    }
    void expectUnchanged() { EXPECT_TRUE(state() == before) << "the chart or its undo list changed"; }

    DesignWindow* win = nullptr;
    ChartState before;
};

} // namespace

TEST_P(TwoColourCommandsTest, FiletCsvIsWrittenAndOpened) {
    dialogs.answer(1); // the main and accent colour form
    dialogs.answer(out("heart.csv"));
    _mnuLocknFilet_Action(*win);
    const QByteArray written = readAll(out("heart.csv"));
    EXPECT_EQ(written, (crafts::FiletRowCSV(prepared(true)) + QLatin1Char('\n')).toUtf8());
    EXPECT_TRUE(written.startsWith("Heart.chart\r\nMC = Main Color\r\n"));
    // 15 rows high: title, legend, foundation rows, rows 3 to 14 and the empty line.
    EXPECT_EQ(written.count("\r\n"), 15 + 4);
    EXPECT_TRUE(written.endsWith("\r\n\r\n\n"));
    ASSERT_FALSE(dialogs.shown.isEmpty());
    const ShownDialog& save = dialogs.shown[1];
    EXPECT_EQ(save.kind, QStringLiteral("save"));
    EXPECT_EQ(save.initial, out("Heart.csv"));
    EXPECT_EQ(dialogs.openedUrls().size(), 1);
    expectUnchanged();
}

TEST_P(TwoColourCommandsTest, FiletColourABGoesToTheInstructionPdf) {
    QString title, body;
    int picturedWidth = 0;
    setInstructionPdfWriter(
        [&](DesignWindow&, const Chart& chart, const QString& t, const QString& b, bool bobble) {
            title = t;
            body = b;
            picturedWidth = chart.ChartWidth;
            EXPECT_FALSE(bobble);
        });
    dialogs.answer(0);
    _mnuLocknFilet_Action(*win);
    EXPECT_EQ(title, QStringLiteral("Heart.chart"));
    EXPECT_EQ(body, crafts::filetColourABText(prepared(true)));
    EXPECT_EQ(picturedWidth, 21);
    expectUnchanged();

    // The default writer is the instruction PDF of the Tunisian instructions.
    setInstructionPdfWriter({});
    dialogs.clear();
    dialogs.answer(0);
    const QString pdf = QDir(documents()).filePath(QStringLiteral("Heart.pdf"));
    dialogs.answer(pdf);
    _mnuLocknFilet_Action(*win);
    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    EXPECT_GE(doc.pageCount(), 1);
    expectUnchanged();
}

TEST_P(TwoColourCommandsTest, CancelledQuestionAndDialogWriteNothing) {
    _mnuLocknFilet_Action(*win); // the form question cancelled
    ASSERT_EQ(dialogs.shown.size(), 1);
    dialogs.clear();
    dialogs.answer(1); // the save dialog cancelled
    _mnuLocknFilet_Action(*win);
    dialogs.clear();
    EXPECT_FALSE(_mnuHestrel_Action(*win)); // the save dialog cancelled
    EXPECT_TRUE(QDir(documents()).entryList({"*.csv", "*.rtf"}, QDir::Files).isEmpty());
    expectUnchanged();
}

TEST_P(TwoColourCommandsTest, RefusalsLeaveTheChartAlone) {
    // A third colour, used only by a knot-free backstitch line.
    win->palTotalcols = 3;
    win->palRGB[3] = Qt::green;
    BackStitch line;
    line.x1 = 5, line.y1 = 5, line.x2 = 6, line.y2 = 6, line.cul = 3;
    line.CreateStringVersion();
    win->colBackStitches.insert(BackstitchLineKey(line), line);
    before = state();
    for (int form : {0, 1}) {
        dialogs.clear();
        dialogs.answer(form);
        _mnuLocknFilet_Action(*win);
        EXPECT_TRUE(dialogs.wasShown(Strings::get("msgFiletTwoColoursOnly"))) << form;
        expectUnchanged();
    }
    win->colBackStitches.clear();
    win->palTotalcols = 2;
    // Even width: one more column of the design.
    for (int y = 3; y < 18; ++y)
        win->SetFull(25, y, 1);
    before = state();
    for (int form : {0, 1}) {
        dialogs.clear();
        dialogs.answer(form);
        _mnuLocknFilet_Action(*win);
        EXPECT_TRUE(dialogs.wasShown(Strings::get("msgFiletOddWidth"))) << form;
    }
    dialogs.clear();
    EXPECT_TRUE(_mnuHestrel_Action(*win));
    EXPECT_TRUE(dialogs.wasShown(Strings::get("msgFiletOddWidth")));
    EXPECT_TRUE(QDir(documents()).entryList(QDir::Files).isEmpty());
    expectUnchanged();
}

TEST_P(TwoColourCommandsTest, RtfWithPicturesAndTheReplaceQuestion) {
    dialogs.answer(out("heart.rtf"));
    dialogs.answer(0); // yes, the pictures
    EXPECT_TRUE(_mnuHestrel_Action(*win));
    const Chart copy = prepared(false);
    const int mc = copy.cul1(0, 0);
    EXPECT_EQ(readAll(out("heart.rtf")),
              (crafts::twoColourRtf(crafts::twoColourLines(copy, mc)) + QLatin1Char('\n')).toUtf8());
    const QImage front(out("heart_front.png"));
    const QImage back(out("heart_back.png"));
    EXPECT_EQ(front.size(), QSize(21 * 20, 15 * 20));
    EXPECT_EQ(back.size(), QSize(21 * 20, 15 * 20));
    // The heart's bottom point (10, 12) on the front is not the first colour.
    EXPECT_EQ(front.pixelColor(10 * 20 + 10, 12 * 20 + 10), QColor(255, 255, 254));
    EXPECT_EQ(front.pixel(10, 10), win->palRGB[1].rgb());
    EXPECT_EQ(dialogs.openedUrls().size(), 3);
    expectUnchanged();

    // Pictures already there are replaced only after a question; no keeps them.
    writeAll(out("heart_front.png"), "keep");
    dialogs.clear();
    dialogs.answer(out("heart.rtf"));
    dialogs.answer(0);
    dialogs.answer(1); // do not replace
    EXPECT_TRUE(_mnuHestrel_Action(*win));
    EXPECT_EQ(readAll(out("heart_front.png")), QByteArray("keep"));
    EXPECT_EQ(dialogs.shown.last().kind, QStringLiteral("ask"));
    expectUnchanged();
}

TEST_P(TwoColourCommandsTest, FailuresAreToldAndTheChartStays) {
    // The message names the file and then why it could not be written.
    const auto toldOf = [this](const QString& name) {
        const QString start = Strings::get("msgWriteErrorIn") + QDir::toNativeSeparators(out(name)) + u'\n';
        for (const auto& shown : dialogs.shown)
            if (shown.text.startsWith(start) && shown.text.size() > start.size()) return true;
        return false;
    };
    // A file in a folder that does not exist: refused with a message, and not a cancel.
    dialogs.answer(1);
    dialogs.answer(out("missing/heart.csv"));
    _mnuLocknFilet_Action(*win);
    EXPECT_TRUE(toldOf(QStringLiteral("missing/heart.csv")));
    dialogs.clear();
    dialogs.answer(out("missing/heart.rtf"));
    EXPECT_TRUE(_mnuHestrel_Action(*win));
    EXPECT_TRUE(toldOf(QStringLiteral("missing/heart.rtf")));
    expectUnchanged();

    // A picture that cannot be written (a folder has its name): told, and the other still follows.
    QDir(documents()).mkpath(QStringLiteral("heart_front.png"));
    dialogs.clear();
    dialogs.urlFails = true;
    dialogs.answer(out("heart.rtf"));
    dialogs.answer(0); // the pictures
    dialogs.answer(0); // replace
    EXPECT_TRUE(_mnuHestrel_Action(*win));
    EXPECT_TRUE(toldOf(QStringLiteral("heart_front.png")));
    EXPECT_FALSE(QImage(out("heart_back.png")).isNull());
    expectUnchanged();
}

TEST_P(TwoColourCommandsTest, CrochetPreviewFile) {
    app->folder_stitchedviews = out("gone");
    GenPreview_action(win);
    const QImage preview(out("crochetpreview.png"));
    EXPECT_EQ(preview.size(), QSize(30 * 64, 22 * 64));
    EXPECT_EQ(dialogs.openedUrls().size(), 1);
    // With no chart the button does nothing.
    dialogs.clear();
    GenPreview_action(nullptr);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    expectUnchanged();

    // A long side alone is no reason for a coarser preview.
    QFile::remove(out("crochetpreview.png"));
    DesignWindow* wide = openTestChart(*app, 600, 5, 1);
    ASSERT_NE(wide, nullptr);
    GenPreview_action(wide);
    EXPECT_FALSE(dialogs.wasShown(Strings::get("msgCrochetViewTooLarge")));
    EXPECT_EQ(QImage(out("crochetpreview.png")).size(), QSize(600 * 64, 5 * 64));
}

INSTANTIATE_TEST_SUITE_P(UndoOnAndOff, TwoColourCommandsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("UndoOn") : std::string("UndoOff");
                         });
