/*
 * Runs the Tunisian crochet command from its options dialog to the written text or PDF file. The
 * tests queue their dialog answers first, call Tunisian(), then look at the dialogs shown, the
 * file and what was opened. The fixture's chart carries one stitch on a layer, which has to turn
 * up in the instructions while the chart itself stays as it was. Answers are used in order, so the
 * queue must follow the sequence of options dialog, save dialog and replace question.
 */
#include "crafts/ui/TunisianCommands.h"

#include "AppFixture.h"
#include "ChartWindows.h"
#include "base/Strings.h"
#include "chart/LayerXml.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

namespace {

class TunisianCommand : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        win = openTestChart(*app, 30, 20, 4);
        ASSERT_NE(win, nullptr);
        win->ChartTitle = QStringLiteral("Rose.chart");
        win->palNumber[1] = QStringLiteral("310");
        win->palName[1] = QStringLiteral("Black");
        // Row 3 alternates colours 1 and 2 from x 2 to 11, starting with 1 + 2 % 2 = 1. As the
        // first stitched row it is written as "Row 1", beginning "{c1}x1, {c2}x1,".
        for (int x = 2; x < 12; ++x)
            win->SetFull(x, 3, 1 + x % 2);
        // A stitch layer: its cell reaches the instructions, never the chart's own cells.
        LayerXml::Document d;
        // The layer puts its one cell at (20, 10), away from the row above, in colour 3, which the
        // loop does not use. A "c3" in the output therefore shows that the layer was merged.
        d.props.left = 20;
        d.props.top = 10;
        d.props.chartwidth = 1;
        d.props.chartheight = 1;
        d.props.uid = QStringLiteral("7");
        d.stitches = {{0, 0, 0, 3, 0}};
        LayerRow row;
        row.data = LayerXml::write(d);
        row.id = QStringLiteral("1000");
        win->layerRows.push_back(row);
        // Method 2 works the cells as drawn, sequence 0 runs the rows to the right, and ident 2
        // names colours by palette index. Tests change single settings from this base.
        app->nTunMethod = 2;
        app->nTunSeq = 0;
        app->nTunIdent = 2;
        app->nTunTopDown = 1;
        app->CrochetHeadingLeft = QStringLiteral("(<<)");
        app->CrochetHeadingRight = QStringLiteral("(>>)");
        // Copies just the chart part of the window. It has to come last, after palette, cells and
        // layer are set, or expectChartKept() would report the fixture's own changes.
        before = static_cast<const Chart&>(*win);
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }

    // Compares cell planes, layer rows and palette, so a merge that leaked into the window shows
    // up as changed cells or missing layer rows.
    void expectChartKept() const {
        const Chart& now = *win;
        EXPECT_TRUE(now.Stitches1 == before.Stitches1);
        EXPECT_TRUE(now.Stitches2 == before.Stitches2);
        EXPECT_TRUE(now.StitchesDir == before.StitchesDir);
        EXPECT_TRUE(now.layerRows == before.layerRows);
        EXPECT_TRUE(now.palNumber == before.palNumber);
        EXPECT_TRUE(now.palName == before.palName);
        EXPECT_TRUE(now.palRGB == before.palRGB);
        EXPECT_EQ(now.palTotalcols, before.palTotalcols);
    }

    static QVariantMap press(const char* button) {
        return {{QStringLiteral("button"), QString::fromLatin1(button)}};
    }

    DesignWindow* win = nullptr;
    Chart before;
};

TEST_F(TunisianCommand, TextFileFromTheMergedCopy) {
    // Both undo settings are run because the chart has to come through unchanged even when there
    // is no undo step to bring it back.
    for (bool undoOn : {true, false}) {
        dialogs.clear();
        win->undoHistory().settings.mAllowUndo = undoOn;
        const QString target = QDir(documents()).filePath(QStringLiteral("out.txt"));
        dialogs.answer(press("cmdOK"));
        dialogs.answer(target);
        if (QFileInfo::exists(target)) dialogs.answer(0); // the second round replaces the first's file
        Tunisian(*win, false);
        ASSERT_GE(dialogs.shown.size(), 2);
        EXPECT_EQ(dialogs.shown[1].kind, QStringLiteral("save"));
        EXPECT_EQ(QFileInfo(dialogs.shown[1].initial).fileName(), QStringLiteral("Rose.txt"));
        const QString text = QString::fromUtf8(readAll(target));
        EXPECT_TRUE(text.startsWith(QStringLiteral("\r\n\r\nStarting at the top")));
        EXPECT_TRUE(text.contains(QStringLiteral("Row 1 (>>) :{c1}x1, {c2}x1,")));
        // The layer's stitch of colour 3 is in the rows and the key.
        EXPECT_TRUE(text.contains(QStringLiteral("{c3}x1")));
        EXPECT_TRUE(text.contains(QStringLiteral("C3 = ")));
        // The last key line ends with "\r\n", and saving adds one more "\n".
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\n")));
        EXPECT_EQ(dialogs.openedUrls(), QStringList{QUrl::fromLocalFile(target).toString()});
        expectChartKept();
    }
}

TEST_F(TunisianCommand, EveryEarlyEndKeepsTheChart) {
    const QString existing = QDir(documents()).filePath(QStringLiteral("keep.txt"));
    writeAll(existing, "old");
    // A folder under the target's name makes the write fail with EISDIR, and the expected message
    // ends with the system's text for that error.
    const QString folder = QDir(documents()).filePath(QStringLiteral("folder.txt"));
    QDir().mkpath(folder);
    // The answers are in dialog order, and an empty QVariant stands for cancel. Naming by letters
    // is refused at 66 colours and accepted at 65, so these two cases mark the limit.
    struct Case {
        const char* name;
        int ident;
        int colours;
        QList<QVariant> answers;
        QString message; // empty: none
    } cases[] = {
        {"dialog cancelled", 2, 4, {QVariant()}, {}},
        {"letters refused", 4, 66, {press("cmdOK")}, Strings::get("szTooManyCols")},
        {"letters of 65 accepted, save cancelled", 4, 65, {press("cmdOK"), QVariant()}, {}},
        {"save cancelled", 2, 4, {press("cmdOK"), QVariant()}, {}},
        {"failed write", 2, 4, {press("cmdOK"), folder},
         Strings::get("msgFileInUse") + u'\n' + QString::fromLocal8Bit(std::strerror(EISDIR))},
        {"pdf cancelled", 2, 4, {press("cmdOK1"), QVariant()}, {}},
    };
    for (const Case& k : cases)
        for (bool undoOn : {true, false}) {
            dialogs.clear();
            win->undoHistory().settings.mAllowUndo = undoOn;
            app->nTunIdent = k.ident;
            win->palTotalcols = k.colours;
            // The test itself changes the colour count, so the reference copy has to follow or
            // expectChartKept() would fail on it.
            before.palTotalcols = k.colours;
            for (const QVariant& a : k.answers)
                dialogs.answer(a);
            Tunisian(*win, false);
            if (k.message.isEmpty())
                EXPECT_TRUE(dialogs.messages().isEmpty()) << k.name;
            else
                EXPECT_TRUE(dialogs.wasShown(k.message)) << k.name;
            EXPECT_TRUE(dialogs.openedUrls().isEmpty()) << k.name;
            EXPECT_TRUE(QFileInfo(folder).isDir());
            EXPECT_EQ(readAll(existing), QByteArray("old"));
            expectChartKept();
        }
}

TEST_F(TunisianCommand, PdfFromTheWindowTitle) {
    app->CrochetFSize = 10;
    // The ".chart" is cut out of the middle of this title, giving "Rose copy". A name taken from
    // the chart's own title would be "Rose.pdf" and fail the check.
    win->setWindowTitle(QStringLiteral("Rose.chart copy"));
    const QString target = QDir(documents()).filePath(QStringLiteral("Rose copy.pdf"));
    dialogs.answer(QVariantMap{{QStringLiteral("button"), QStringLiteral("cmdOK1")},
                               {QStringLiteral("txtTitle"), QStringLiteral("Sunset")}});
    dialogs.answer(target);
    Tunisian(*win, true);
    ASSERT_GE(dialogs.shown.size(), 2);
    EXPECT_EQ(QFileInfo(dialogs.shown[1].initial).fileName(), QStringLiteral("Rose copy.pdf"));
    QPdfDocument doc;
    ASSERT_EQ(doc.load(target), QPdfDocument::Error::None);
    const QString text = doc.getAllText(0).text();
    EXPECT_TRUE(text.contains(QStringLiteral("Sunset")));
    EXPECT_TRUE(text.contains(QStringLiteral("Row 1")));
    EXPECT_EQ(dialogs.openedUrls(), QStringList{QUrl::fromLocalFile(target).toString()});
    expectChartKept();
}

TEST_F(TunisianCommand, PdfOnlyCommandHidesTheTextButton) {
    // Starts as true and is false after the first run, so in both halves the expected value can
    // only come from a handler that really ran.
    bool textShown = true;
    dialogs.act([&textShown](QDialog& d) {
        // isHidden() tells whether the button itself was hidden, whether or not the dialog is on
        // screen yet.
        textShown = !d.findChild<QWidget*>(QStringLiteral("cmdOK"))->isHidden();
        d.reject();
        return int(QDialog::Rejected);
    });
    Tunisian(*win, true);
    EXPECT_FALSE(textShown);
    dialogs.act([&textShown](QDialog& d) {
        textShown = !d.findChild<QWidget*>(QStringLiteral("cmdOK"))->isHidden();
        d.reject();
        return int(QDialog::Rejected);
    });
    Tunisian(*win, false);
    EXPECT_TRUE(textShown);
}

} // namespace

namespace {

TEST_F(TunisianCommand, BlocksGiveTheColourBlockPdf) {
    // Ident 3 turns the PDF button's output into colour blocks. File name and document title come
    // from different sources, and the two titles differ so that a mix-up shows.
    app->nTunIdent = 3;
    win->setWindowTitle(QStringLiteral("Window title"));
    const QString target = QDir(documents()).filePath(QStringLiteral("Rose.pdf"));
    dialogs.answer(press("cmdOK1"));
    dialogs.answer(target);
    Tunisian(*win, false);
    ASSERT_GE(dialogs.shown.size(), 2);
    // Named from the chart's title, not the window's.
    EXPECT_EQ(QFileInfo(dialogs.shown[1].initial).fileName(), QStringLiteral("Rose.pdf"));
    QPdfDocument doc;
    ASSERT_EQ(doc.load(target), QPdfDocument::Error::None);
    EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Window title"));
    QString text = doc.getAllText(0).text();
    // Text read back from a PDF can hold spaces and breaks wherever the layout placed its pieces,
    // so all white space is removed before comparing.
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(text.contains(QStringLiteral("1:310:Black")));
    EXPECT_TRUE(text.contains(QStringLiteral("3:"))) << "the layer's colour is in the key";
    EXPECT_EQ(dialogs.openedUrls(), QStringList{QUrl::fromLocalFile(target).toString()});
    expectChartKept();
}

} // namespace
