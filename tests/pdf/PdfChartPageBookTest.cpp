// What a chart page of the pattern book shows over its cells and around them, made the way a user
// makes it: the chart edited with the program's commands, the menu command, the dialog, OK, then
// the pages looked at as pictures (pdftoppm) or read for their words (pdftotext).
#include "AppFixture.h"
#include "BookFromTheMenu.h"
#include "ChartWindows.h"

#include "app/Kestrova.h"
#include "chart/BackStitch.h"
#include "chart/Knot.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "pdf/PdfExport.h"
#include "pdf/ui/PdfCommands.h"
#include "chart/ChartCipher.h"
#include "chart/ChartFile.h"
#include "design/CommentBoxes.h"
#include "design/LayerCommands.h"
#include "pdf/ui/frm_PDF_Export.h"
#include "windows/frmComments.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include <functional>

namespace {

bool paperWhite(QRgb c) {
    return qRed(c) > 235 && qGreen(c) > 235 && qBlue(c) > 235;
}

bool closeTo(QRgb p, const QColor& c, int tolerance) {
    return std::abs(qRed(p) - c.red()) <= tolerance && std::abs(qGreen(p) - c.green()) <= tolerance &&
           std::abs(qBlue(p) - c.blue()) <= tolerance;
}

class PdfChartPageBook : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        win = openTestChart(*app, 30, 30, 3);
        ASSERT_NE(win, nullptr);
        win->ChartTitle.clear();
        app->pdfSetts = std::make_unique<PDFSettings>();
        app->folder_temp = temp.path();
        for (int i = 1; i <= 3; ++i)
            for (int x = 0; x < 4; ++x)
                win->Add_Stitch(x + 5 * i, 2, Chart::kFull, i);
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    void addKnot(qint64 kind, qint64 cul, double x, double y) {
        Knot k;
        k.bIsBead = kind;
        k.Cul = cul;
        k.x1 = x;
        k.y1 = y;
        win->colKnots.insert(KnotDictKey(k), k);
    }
    // The book with only the given chart style ticked and the grid off; act changes more.
    QString makeBook(int style, const std::function<void(frm_PDF_Export&)>& act = {}) {
        return bookFromTheMenu(dialogs, *win, QDir(temp.path()).filePath(QStringLiteral("book%1.pdf").arg(++books)),
                               [&](frm_PDF_Export& frm) {
                                   onlyStyleWithoutGrid(frm, style);
                                   if (act) act(frm);
                               });
    }
    // Page number (from 0) at dpi.
    QImage page(const QString& book, int number, int dpi) { return bookPage(book, number + 1, dpi, temp.path()); }
    // The words of each page, in reading order.
    static QList<QStringList> words(const QString& book) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), book, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(60000));
        QList<QStringList> pages;
        for (const QString& text : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f')))
            pages.append(text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts));
        if (!pages.isEmpty() && pages.last().isEmpty()) pages.removeLast();
        return pages;
    }
    // Each page's words with their boxes in points, as pdftotext -bbox gives them.
    struct Word {
        QString text;
        QRectF box;
    };
    static QList<QList<Word>> placedWords(const QString& book) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), book, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(60000));
        static const QRegularExpression word(QStringLiteral(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
        QList<QList<Word>> pages;
        for (const QString& part : QString::fromUtf8(p.readAllStandardOutput()).split(QStringLiteral("</page>"))) {
            if (!part.contains(QStringLiteral("<page "))) continue;
            QList<Word> words;
            for (auto it = word.globalMatch(part); it.hasNext();) {
                const auto m = it.next();
                words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                    QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
            }
            pages.append(words);
        }
        return pages;
    }
    // A text box over the selected cells, added with the chart's command and its words dialog.
    void addTextBox(int left, int top, int right, const QString& text) {
        win->selectedx = left;
        win->selectedy = top;
        win->selectedxx = right;
        win->selectedyy = top + 1;
        dialogs.act([text](QDialog& d) {
            static_cast<frmComments&>(d).thewords()->setText(text);
            return int(QDialog::Accepted);
        });
        _editaddtext_Action(*win);
    }
    // The box of everything not white in the middle of the page, below the stitches of row 2.
    static QRect inkBelowTheStitches(const QImage& img) {
        QRect box;
        for (int y = img.height() / 4; y < img.height() * 4 / 5; ++y)
            for (int x = img.width() / 6; x < img.width() * 5 / 6; ++x)
                if (!paperWhite(img.pixel(x, y))) box |= QRect(x, y, 1, 1);
        return box;
    }

    DesignWindow* win = nullptr;
    QTemporaryDir temp;
    int books = 0;
};

// A block mark gets the thin grid colour round it in the symbol styles, never in the stitched look
// (its stitches reach the cell's edge), whatever the outlines preference says.
TEST_F(PdfChartPageBook, BlockMarksAreOutlinedExceptInTheStitchedLook) {
    app->bOutlines = true;
    app->pdfSetts->pdfThnColor = QColor(0, 0, 150); // dark enough not to be questioned
    win->palRGB[2] = QColor(250, 220, 0);
    addKnot(9, 2, 12, 14);
    const auto bluish = [](QRgb p) { return qBlue(p) > qRed(p) + 40 && qBlue(p) > qGreen(p) + 40; };
    const struct {
        int style;
        bool outlined;
    } cases[] = {{3, true}, {4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const QString book = makeBook(c.style, [](frm_PDF_Export& frm) { frm.cmbThin->setCurrentIndex(frm.cmbThin->count() - 1); });
        ASSERT_FALSE(book.isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        const QImage img = page(book, 0, 200);
        ASSERT_FALSE(img.isNull());
        const QRect mark = inkBelowTheStitches(img);
        ASSERT_GT(mark.width(), 20) << "no mark";
        int blue = 0;
        for (int y = mark.top(); y <= mark.bottom(); ++y)
            for (int x = mark.left(); x <= mark.right(); ++x)
                blue += bluish(img.pixel(x, y));
        if (c.outlined)
            EXPECT_GT(blue, 2 * mark.width()) << blue;
        else
            EXPECT_EQ(blue, 0);
    }
}

// A thread with a dash pattern is drawn dashed; with "dashed lines become solid" it is solid in the
// colour blocks and the stitched look, and still dashed where symbols fill the cells.
TEST_F(PdfChartPageBook, PatternedLinesTurnSolidOnlyWhereThePreferenceSays) {
    win->palRGB[1] = QColor(0, 0, 90); // dark: no edge under the line, the gaps show the page
    win->PalDashPat[1] = QStringLiteral("31");
    BackStitch line;
    line.cul = 1;
    line.x1 = 5;
    line.y1 = 20;
    line.x2 = 25;
    line.y2 = 20;
    line.CreateStringVersion();
    win->colBackStitches.insert(BackstitchLineKey(line), line);
    const struct {
        bool solidPreference;
        int style;
        bool dashed;
    } cases[] = {{false, 0, true}, {true, 0, false}, {true, 4, false}, {true, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "preference " << c.solidPreference << ", style " << c.style);
        app->DashLinesbecomeSolid = c.solidPreference;
        const QString book = makeBook(c.style);
        ASSERT_FALSE(book.isEmpty());
        const QImage img = page(book, 0, 150);
        ASSERT_FALSE(img.isNull());
        // The line's middle: the pixel row with the most ink across the middle of the page.
        const int x0 = img.width() * 2 / 5, x1 = img.width() * 3 / 5;
        int bestRow = -1, best = 0;
        for (int y = img.height() / 3; y < img.height() * 9 / 10; ++y) {
            int ink = 0;
            for (int x = x0; x < x1; ++x) ink += !paperWhite(img.pixel(x, y));
            if (ink > best) best = ink, bestRow = y;
        }
        ASSERT_GT(best, (x1 - x0) / 2) << "no line";
        // Round line ends leave short gaps between the dashes.
        const int gaps = (x1 - x0) - best;
        if (c.dashed)
            EXPECT_GT(gaps, 4) << gaps << " of " << (x1 - x0);
        else
            EXPECT_EQ(gaps, 0);
    }
}

// The page numbers count the chart pages; the preview page before them has none.
TEST_F(PdfChartPageBook, ThePreviewPageHasNoPageNumber) {
    const QString book = makeBook(0, [](frm_PDF_Export& frm) {
        frm.chkPages->setChecked(true);
        frm.cmbPreview->setCurrentIndex(1); // colour blocks
    });
    ASSERT_FALSE(book.isEmpty());
    const QList<QStringList> pages = words(book);
    ASSERT_GE(pages.size(), 2);
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Page"))) << pages[0].join(QLatin1Char(' ')).toStdString();
    const int at = int(pages[1].indexOf(QStringLiteral("Page")));
    ASSERT_GE(at, 0) << pages[1].join(QLatin1Char(' ')).toStdString();
    ASSERT_LT(at + 1, pages[1].size());
    EXPECT_EQ(pages[1][at + 1], QStringLiteral("1"));
}

// On the preview page beads and French knots take the chart's own colour, buttons and sequins the
// colour the dialog shows the thread in; the chart pages after it show all of them in the dialog's
// colour (a knot first drawn for the preview once kept the preview's colour on every page).
TEST_F(PdfChartPageBook, ThePreviewsOwnColoursStayOnThePreview) {
    const QColor own(220, 0, 0);
    win->palRGB[1] = own;
    win->palrgbalt[1] = QColor(0, 160, 0);
    addKnot(1, 1, 8, 16);   // a bead
    addKnot(42, 1, 20, 16); // a 6 mm button
    addKnot(0, 1, 14, 24);  // a French knot
    const QString book = makeBook(0, [](frm_PDF_Export& frm) {
        frm.cmbPreview->setCurrentIndex(1);
        frm.lstDisplaymode->item(1, 2)->setCheckState(Qt::Checked); // thread 1 in its other colour
    });
    ASSERT_FALSE(book.isEmpty());
    const auto reddish = [](QRgb p) { return qRed(p) > qGreen(p) + 60 && qRed(p) > qBlue(p) + 60; };
    const auto greenish = [](QRgb p) { return qGreen(p) > qRed(p) + 60 && qGreen(p) > qBlue(p) + 60; };
    const struct {
        int page;
        bool redBead;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const QImage img = page(book, c.page, 100);
        ASSERT_FALSE(img.isNull());
        int red = 0, green = 0;
        for (int y = img.height() / 4; y < img.height() * 4 / 5; ++y)
            for (int x = 0; x < img.width(); ++x) {
                red += reddish(img.pixel(x, y));
                green += greenish(img.pixel(x, y));
            }
        // The button is many times the bead's size; red can only come from the bead and the knot.
        EXPECT_GT(green, 200);
        if (c.redBead)
            EXPECT_GT(red, 10);
        else
            EXPECT_EQ(red, 0);
    }
}

// A text box's line shrinks until it fits the box's width, down to a smallest size, and then runs
// over the box rather than vanish; on a tent page, whose cells are drawn in two layers, the boxes
// lie over the second layer too.
TEST_F(PdfChartPageBook, TextBoxesFitTheirLineAndLieOverBothLayersOfATentPage) {
    addTextBox(5, 2, 8, QStringLiteral("Quokka"));                               // over thread 1's stitches
    addTextBox(20, 20, 20, QStringLiteral("Wombat").repeated(13)); // 78 letters of the dialog's 80
    ASSERT_EQ(win->mCommentBoxes.size(), 2);
    const QColor thread = win->palRGB[1];
    for (const int style : {0, 5}) {
        SCOPED_TRACE(style);
        const QString book = makeBook(style);
        ASSERT_FALSE(book.isEmpty());
        const QList<QList<Word>> pages = placedWords(book);
        ASSERT_FALSE(pages.isEmpty());
        QList<Word> quokka, wombat;
        for (const Word& w : pages[0]) {
            if (w.text == QStringLiteral("Quokka")) quokka.append(w);
            if (w.text.startsWith(QStringLiteral("Wombat"))) wombat.append(w);
        }
        ASSERT_FALSE(quokka.isEmpty());
        ASSERT_FALSE(wombat.isEmpty());
        // The long word at the smallest size, about a point high, runs over its one cell: it is
        // wider than half the short word fitted to its four.
        EXPECT_LT(wombat[0].box.height(), 2.0);
        EXPECT_GT(wombat[0].box.height(), 0.9);
        EXPECT_GT(wombat[0].box.width(), quokka[0].box.width() / 2);
        // No stitch shows through the first box: its white ground lies over every layer.
        const QImage img = page(book, 0, 100);
        ASSERT_FALSE(img.isNull());
        const double k = 100 / 72.0;
        // Inside the word's box, clear of the frame; a tent stitch's slant reaches a little over
        // the cell edges around the box.
        const QRectF word = quokka[0].box;
        const QRectF around = word.adjusted(2, 0.25 * word.height(), -2, -0.1 * word.height());
        int stitched = 0;
        for (int y = int(k * around.top()); y <= int(k * around.bottom()); ++y)
            for (int x = int(k * around.left()); x <= int(k * around.right()); ++x)
                stitched += closeTo(img.pixel(x, y), thread, 30);
        EXPECT_EQ(stitched, 0);
    }
}

// A comments box shows the chart's comments inside its frame: a text longer than the box holds is
// cut at the box's bottom edge, not run down over the chart below it.
TEST_F(PdfChartPageBook, CommentsStayInsideTheirBox) {
    addTextBox(8, 16, 20, QStringLiteral("<<Comments>>"));
    ASSERT_EQ(win->mCommentBoxes.size(), 1);
    const auto inkOfBook = [&](const QString& comments) {
        win->mComments = comments;
        const QString book = makeBook(0);
        EXPECT_FALSE(book.isEmpty());
        const QImage img = page(book, 0, 100);
        EXPECT_FALSE(img.isNull());
        return inkBelowTheStitches(img);
    };
    // One short word: the ink is the frame itself.
    const QRect frame = inkOfBook(QStringLiteral("Short"));
    ASSERT_FALSE(frame.isEmpty());
    const QRect full = inkOfBook(QStringLiteral("Work the border first, then the flowers. ").repeated(12));
    ASSERT_FALSE(full.isEmpty());
    EXPECT_LE(full.bottom(), frame.bottom());
    EXPECT_GE(full.top(), frame.top());
}

// Picture layers inserted with the menu commands: the picture is on the chart page at its cells, the
// onion skin behind the grid is not.
TEST_F(PdfChartPageBook, PictureLayersButNotOnionSkinsAreOnTheChartPage) {
    const QColor cyan(0, 200, 220), orange(250, 140, 0);
    const auto insert = [&](void (*command)(DesignWindow&), const QColor& colour, int left, int top) {
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(colour);
        const QString file = QDir(temp.path()).filePath(colour.name().mid(1) + QStringLiteral(".png"));
        ASSERT_TRUE(picture.save(file));
        win->selectedx = left;
        win->selectedy = top;
        win->selectedxx = left + 5;
        win->selectedyy = top + 5;
        dialogs.answer(QStringList{file});
        command(*win);
    };
    insert(_mnuInsertPicture_Action, cyan, 4, 12);
    insert(_mnuInsertOnion_Action, orange, 18, 12);
    ASSERT_EQ(win->layerRows.size(), size_t(2));
    ASSERT_TRUE(win->layerRows[0].kind == QStringLiteral("ONION") || win->layerRows[1].kind == QStringLiteral("ONION"));
    const QString book = makeBook(0);
    ASSERT_FALSE(book.isEmpty());
    const QImage img = page(book, 0, 72);
    ASSERT_FALSE(img.isNull());
    int cyanSeen = 0, orangeSeen = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            cyanSeen += closeTo(img.pixel(x, y), cyan, 12);
            orangeSeen += closeTo(img.pixel(x, y), orange, 12);
        }
    EXPECT_GT(cyanSeen, 400);
    EXPECT_EQ(orangeSeen, 0);
}

// A chart file whose picture layers are damaged: a layer without its properties, a layer whose
// picture is not in the file and a layer whose text is cut short are left off the chart page; the
// sound layer is drawn and the book is made.
TEST_F(PdfChartPageBook, DamagedPictureLayersOfAChartFileAreLeftOffThePage) {
    const QColor colours[] = {QColor(0, 200, 220), QColor(220, 0, 200), QColor(250, 140, 0), QColor(120, 60, 0)};
    const QPoint places[] = {{4, 12}, {18, 12}, {4, 22}, {18, 22}};
    for (int i = 0; i < 4; ++i) {
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(colours[i]);
        const QString file = QDir(temp.path()).filePath(QStringLiteral("layer%1.png").arg(i));
        ASSERT_TRUE(picture.save(file));
        win->selectedx = places[i].x();
        win->selectedy = places[i].y();
        win->selectedxx = places[i].x() + 5;
        win->selectedyy = places[i].y() + 5;
        dialogs.answer(QStringList{file});
        _mnuInsertPicture_Action(*win);
    }
    ASSERT_EQ(win->layerRows.size(), size_t(4));
    const QString chartFile = QDir(temp.path()).filePath(QStringLiteral("damaged.chart"));
    ASSERT_TRUE(SaveChartWithLayers(*win, chartFile, ChartSaveOptions{}).ok);
    QByteArray bytes = readAll(chartFile);
    const qsizetype head = ChartFileHeader().size();
    QByteArray body = bytes.mid(head);
    ChangeTextInPlace(body.data(), body.size(), kDefaultChartCipherKey);
    // Each layer's own text is kept in the file as base64: the second loses its properties, the
    // third points at a picture the file does not hold.
    QString xml = QString::fromUtf8(body);
    static const QRegularExpression data(QStringLiteral(R"re(<Layer data="([^"]*)")re"));
    int damaged = 0;
    for (auto it = data.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        QByteArray layer = QByteArray::fromBase64(m.captured(1).remove(QStringLiteral("&#10;")).toLatin1());
        if (layer.contains("thepicture=\"1\"")) layer.replace("<Properties", "<Settings");
        else if (layer.contains("thepicture=\"2\"")) layer.replace("thepicture=\"2\"", "thepicture=\"9\"");
        else if (layer.contains("thepicture=\"3\"")) layer.truncate(layer.indexOf("thepicture"));
        else continue;
        ++damaged;
        xml.replace(m.captured(1), QString::fromLatin1(layer.toBase64()));
    }
    ASSERT_EQ(damaged, 3);
    body = xml.toUtf8();
    ChangeTextInPlace(body.data(), body.size(), kDefaultChartCipherKey);
    writeAll(chartFile, bytes.left(head) + body);
    closeAllCharts();
    app->Event_OpenDocument(chartFile);
    win = app->iActiveDoc >= 0 ? app->charts[size_t(app->iActiveDoc)] : nullptr;
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->layerRows.size(), size_t(4));
    const QString book = makeBook(0);
    ASSERT_FALSE(book.isEmpty());
    const QImage img = page(book, 0, 72);
    ASSERT_FALSE(img.isNull());
    int seen[4] = {};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            for (int i = 0; i < 4; ++i) seen[i] += closeTo(img.pixel(x, y), colours[i], 12);
    EXPECT_GT(seen[0], 400);
    EXPECT_EQ(seen[1], 0);
    EXPECT_EQ(seen[2], 0);
    EXPECT_EQ(seen[3], 0);
}

bool whiteish(QRgb c) {
    return qRed(c) > 235 && qGreen(c) > 235 && qBlue(c) > 235;
}

// A block mark of a symbol style carries its symbol on white, as the style's cells do; symbols on
// colour keep the colour under the symbol.
TEST_F(PdfChartPageBook, BlockMarksOfTheSymbolStylesPutTheirSymbolOnWhite) {
    addKnot(9, 2, 12, 14); // two cells by two, nothing else near it
    struct Case {
        int style;
        bool onWhite;
    };
    for (const Case c : {Case{1, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.style);
        const QString book = makeBook(c.style);
        ASSERT_FALSE(book.isEmpty());
        const QImage shot = page(book, 0, 100);
        ASSERT_FALSE(shot.isNull());
        // The mark: whatever is not white in the middle of the chart area (the cells are in row 2).
        QRect box;
        for (int y = shot.height() / 5; y < shot.height() * 3 / 5; ++y)
            for (int x = shot.width() / 5; x < shot.width() * 4 / 5; ++x)
                if (!whiteish(shot.pixel(x, y))) box |= QRect(x, y, 1, 1);
        ASSERT_GT(box.width(), 20) << "no mark";
        int white = 0, all = 0;
        for (int y = box.top() + 2; y < box.bottom() - 1; ++y)
            for (int x = box.left() + 2; x < box.right() - 1; ++x, ++all)
                white += whiteish(shot.pixel(x, y));
        if (c.onWhite)
            EXPECT_GT(white, all / 5) << white << " of " << all;
        else
            EXPECT_LT(white, all / 20) << white << " of " << all;
    }
}

} // namespace
