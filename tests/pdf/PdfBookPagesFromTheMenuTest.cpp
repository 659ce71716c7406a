// Pages of the pattern book as the user gets them from Import/Export > Export (PDF): the dialog at
// its defaults with a few boxes changed, OK, then the book read back (pdftotext for its words and
// where they stand, pdftoppm for what the pages show).
#include "BookFromTheMenu.h"
#include "ChartWindows.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/ChartFile.h"
#include "chart/CommentBox.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "pdf/ui/PdfCommands.h"
#include "pdf/ui/frm_PDF_Export.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace bookpages {

struct Word {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
using Page = QList<Word>;

QList<Page> wordsOf(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Page> pages;
    const QStringList parts = html.split(QStringLiteral("</page>"));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        Page page;
        for (auto it = word.globalMatch(parts[i]); it.hasNext();) {
            const auto w = it.next();
            page.push_back({w.captured(5), w.captured(1).toDouble(), w.captured(2).toDouble(),
                            w.captured(3).toDouble(), w.captured(4).toDouble()});
        }
        pages.push_back(page);
    }
    return pages;
}

bool has(const Page& page, const QString& text) {
    return std::any_of(page.begin(), page.end(), [&](const Word& w) { return w.text == text; });
}
const Word* find(const Page& page, const QString& text) {
    for (const Word& w : page)
        if (w.text == text) return &w;
    return nullptr;
}

QImage picture(const QString& book, int page, int dpi) {
    QTemporaryDir dir;
    const QString stem = QDir(dir.path()).filePath(QStringLiteral("page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(page + 1), QStringLiteral("-l"),
                                         QString::number(page + 1), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-singlefile"), QStringLiteral("-png"), book, stem});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The box of the pixels near colour, in the picture's pixels.
QRect boxOf(const QImage& img, const QColor& colour) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 12 && std::abs(c.green() - colour.green()) < 12 &&
                std::abs(c.blue() - colour.blue()) < 12)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

class PdfBookPages : public ChartWindowTest {
protected:
    void SetUp() override {
        ChartWindowTest::SetUp();
        app->pdfSetts = std::make_unique<PDFSettings>();
        app->folder_temp = temp.path();
        app->bMetric = true;
        win->ChartTitle = QStringLiteral("Orchard");
    }
    PDFSettings& settings() { return *app->pdfSetts; }

    // colours threads, numbered N101 on (or, with names, labelled by their first ten letters), each
    // stitched in a column of its own.
    void threads(int colours, const QString& name = QString()) {
        win->ChartTitle = QStringLiteral("Orchard");
        win->palTotalcols = colours;
        for (int i = 1; i <= colours; ++i) {
            win->palRGB[size_t(i)] = win->palrgbalt[size_t(i)] = QColor::fromHsv((i * 37) % 360, 160, 200);
            win->palNumber[size_t(i)] = name.isEmpty() ? QStringLiteral("N%1").arg(100 + i) : QString();
            win->palName[size_t(i)] = name.isEmpty() ? QStringLiteral("Thread %1").arg(i) : name;
            win->palStrands[size_t(i)] = 2;
            win->palSymbol[size_t(i)] = i;
            for (int y = 2; y < 8; ++y) win->Add_Stitch(i, y, Chart::kFull, i);
        }
    }

    QString makeBook(const QString& name, const std::function<void(frm_PDF_Export&)>& act = {}) {
        return bookFromTheMenu(dialogs, *win, QDir(temp.path()).filePath(name), act);
    }
    // The pages carrying text (the key on every chart page) that are not key pages.
    QList<int> chartPagesWith(const QList<Page>& pages, const QString& text) {
        QList<int> found;
        for (int p = 0; p < pages.size(); ++p)
            if (has(pages[p], text) && !has(pages[p], settings().pdfNumberName)) found << p;
        return found;
    }

    QTemporaryDir temp;
};


// The key on every chart page is for charts of up to 40 colours; one more and only the key pages
// list them.
TEST_F(PdfBookPages, TheKeyOnEveryPageIsForUpToFortyColours) {
    for (const int colours : {40, 41}) {
        SCOPED_TRACE(colours);
        win = openTestChart(*app, 60, 12, 0);
    ASSERT_NE(win, nullptr);
        threads(colours);
        const QString book = makeBook(QStringLiteral("key%1.pdf").arg(colours), [](frm_PDF_Export& frm) {
            frm.ChoicesList->setCurrentRow(4);
            frm.chkKeyPerPage->setChecked(true);
        });
        ASSERT_FALSE(book.isEmpty());
        const QList<Page> pages = wordsOf(book);
        const QString first = QStringLiteral("N101"), last = QStringLiteral("N%1").arg(100 + colours);
        EXPECT_EQ(chartPagesWith(pages, first).isEmpty(), colours > 40);
        EXPECT_EQ(chartPagesWith(pages, last).isEmpty(), colours > 40);
        // The key pages list every thread either way.
        bool listed = false;
        for (const Page& p : pages) listed = listed || (has(p, last) && has(p, settings().pdfNumberName));
        EXPECT_TRUE(listed);
    }
}

// Labels too wide for their column at 16 points are made smaller until the widest, with room for
// its swatch, takes at most 85 % of a column; short ones stay at 16 points.
TEST_F(PdfBookPages, TheKeyOnEveryPageFitsItsLabelsToTheColumns) {
    win = openTestChart(*app, 60, 12, 0);
    ASSERT_NE(win, nullptr);
    threads(5, QStringLiteral("WWWWWWWWWWide thread"));
    // One colour with a short label: the widest label decides the size of all.
    const QString book = makeBook(QStringLiteral("fitted.pdf"), [](frm_PDF_Export& frm) {
        frm.ChoicesList->setCurrentRow(4);
        frm.chkKeyPerPage->setChecked(true);
    });
    ASSERT_FALSE(book.isEmpty());
    const QList<Page> pages = wordsOf(book);
    const QList<int> chart = chartPagesWith(pages, QStringLiteral("WWWWWWWWWW"));
    ASSERT_FALSE(chart.isEmpty());
    QList<const Word*> labels;
    for (const Word& w : pages[chart.front()])
        if (w.text == QLatin1String("WWWWWWWWWW")) labels << &w;
    ASSERT_EQ(labels.size(), 5);
    std::sort(labels.begin(), labels.end(), [](const Word* a, const Word* b) { return a->xMin < b->xMin; });
    const double column = labels[1]->xMin - labels[0]->xMin;
    for (const Word* w : labels) {
        const double width = w->xMax - w->xMin;
        EXPECT_LE(width + 10, 0.85 * column + 0.5) << width << " in " << column;
        EXPECT_LT(w->xMax, w->xMin - 26 + column) << "the label stays in its column";
    }

    // Short labels keep 16 points: a word box as tall as at that size.
    win = openTestChart(*app, 60, 12, 0);
    ASSERT_NE(win, nullptr);
    threads(5);
    const QString plain = makeBook(QStringLiteral("plain.pdf"), [](frm_PDF_Export& frm) {
        frm.ChoicesList->setCurrentRow(4);
        frm.chkKeyPerPage->setChecked(true);
    });
    const QList<Page> plainPages = wordsOf(plain);
    const QList<int> plainChart = chartPagesWith(plainPages, QStringLiteral("N101"));
    ASSERT_FALSE(plainChart.isEmpty());
    const Word* label = find(plainPages[plainChart.front()], QStringLiteral("N101"));
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->yMax - label->yMin, labels[0]->yMax - labels[0]->yMin);
    EXPECT_GE(label->yMax - label->yMin, 14.0);
}

// The key pages print the title and a size line that says something above the table, which starts
// below them; a blank size line takes no room.
TEST_F(PdfBookPages, KeyPagesStartBelowTheirTitleAndSizeLine) {
    win = openTestChart(*app, 30, 20, 0);
    ASSERT_NE(win, nullptr);
    threads(4);
    const struct {
        bool title, size;
        const char* details;
    } cases[] = {{false, false, ""}, {true, false, ""}, {true, true, "  "}, {true, true, "14 count Aida"},
                 {false, true, "14 count Aida"}};
    std::map<int, double> top; // the table's heading by case
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("title %1 size %2 '%3'").arg(c.title).arg(c.size).arg(c.details).toStdString());
        const QString book = makeBook(QStringLiteral("top%1.pdf").arg(++made), [&](frm_PDF_Export& frm) {
            frm.ChoicesList->setCurrentRow(1);
            frm.chkTitle->setChecked(c.title);
            frm.txtTitle->setText(QStringLiteral("Orchard"));
            frm.ChoicesList->setCurrentRow(4);
            frm.chkPDFSize->setChecked(c.size);
            frm.txtSizeDetails->setText(QLatin1String(c.details));
        });
        ASSERT_FALSE(book.isEmpty());
        const QList<Page> pages = wordsOf(book);
        const Page* key = nullptr;
        for (const Page& p : pages)
            if (!key && has(p, QStringLiteral("N101")) && has(p, settings().pdfNumberName)) key = &p;
        ASSERT_NE(key, nullptr);
        const Word* heading = find(*key, settings().pdfNumberName);
        top[made] = heading->yMin;
        EXPECT_GT(heading->yMin, settings().margintop_mm * 72 / 25.4);
        const Word* title = find(*key, QStringLiteral("Orchard"));
        const Word* size = find(*key, QStringLiteral("Aida"));
        EXPECT_EQ(title != nullptr, c.title);
        EXPECT_EQ(size != nullptr, c.size && QByteArray(c.details).trimmed().size() > 0);
        for (const Word* w : {title, size})
            if (w) {
                EXPECT_LE(w->yMax, heading->yMin);
            }
        // Above it: word boxes follow the font's ascent and descent, which differ between fonts.
        if (title && size) {
            EXPECT_LT(title->yMin, size->yMin);
            EXPECT_LT(title->yMax, size->yMax);
        }
    }
    EXPECT_GT(top[2], top[1]);
    EXPECT_DOUBLE_EQ(top[3], top[2]);
    EXPECT_GT(top[4], top[3]);
    EXPECT_GT(top[5], top[1]);
}

// A page map whose picture cannot be kept for the dialog: the user is told once, and the book is
// still made whole.
TEST_F(PdfBookPages, AMapPictureThatCannotBeSavedIsToldAndTheBookIsMade) {
    win = openTestChart(*app, 30, 20, 0);
        ASSERT_NE(win, nullptr);
    threads(4);
    app->folder_temp = QDir(temp.path()).filePath(QStringLiteral("gone"));
    const QString book = makeBook(QStringLiteral("mapped.pdf"), [&](frm_PDF_Export& frm) {
        frm.ChoicesList->setCurrentRow(2);
        dialogs.answers.prepend(0); // Yes to page numbers, which the map refers to
        frm.chkPrintMap->setChecked(true);

    });
    const QStringList said = dialogs.messages();
    ASSERT_FALSE(book.isEmpty()) << qPrintable(said.join('|'));
    EXPECT_EQ(said.count(QStringLiteral("unable to save a preview")), 1) << qPrintable(said.join('|'));
    QPdfDocument doc;
    ASSERT_EQ(doc.load(book), QPdfDocument::Error::None);
    const QList<Page> pages = wordsOf(book);
    EXPECT_TRUE(has(pages.back(), QStringLiteral("1"))) << "the map, numbered, ends the book";
    EXPECT_TRUE(has(pages[pages.size() - 2], QStringLiteral("N101"))) << "after the key";
    EXPECT_FALSE(QFile::exists(QDir(app->folder_temp).filePath(QStringLiteral("Thumb.PNG"))));
}

// A footer picture chosen in the dialog gets a page of its own at the end, as large as the page
// inside its margins allows: a tall one as high as that, centred across; a wide one as wide, at the
// top margin.
TEST_F(PdfBookPages, AFooterPictureFillsItsPageInsideTheMargins) {
    win = openTestChart(*app, 30, 20, 0);
        ASSERT_NE(win, nullptr);
    threads(4);
    const struct {
        QSize size;
        QColor colour;
        bool tall;
    } cases[] = {{QSize(100, 400), QColor(200, 0, 0), true}, {QSize(400, 100), QColor(0, 0, 200), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tall ? "tall" : "wide");
        QImage img(c.size, QImage::Format_RGB32);
        img.fill(c.colour);
        const QString file = QDir(temp.path()).filePath(c.tall ? QStringLiteral("tall.png") : QStringLiteral("wide.png"));
        ASSERT_TRUE(img.save(file));
        const QString book = makeBook(c.tall ? QStringLiteral("tallfooter.pdf") : QStringLiteral("widefooter.pdf"), [&](frm_PDF_Export& frm) {
            frm.ChoicesList->setCurrentRow(3);
            dialogs.answers.prepend(file);
            frm.btnGetFooterPage->click();
            frm.chkCoverFooter->setChecked(true);
        });
        ASSERT_FALSE(book.isEmpty());
        QPdfDocument doc;
        ASSERT_EQ(doc.load(book), QPdfDocument::Error::None);
        const int last = doc.pageCount() - 1;
        const QImage page = picture(book, last, 72);
        const QRect box = boxOf(page, c.colour);
        ASSERT_FALSE(box.isEmpty());
        const double left = 10 * 72 / 25.4, top = 15 * 72 / 25.4, right = 10 * 72 / 25.4,
                     bottom = settings().marginbottom_mm * 72 / 25.4;
        const double usableW = page.width() - left - right;
        EXPECT_NEAR(box.top(), top, 1.5);
        if (c.tall) {
            // Centred across, below the title band of a chart page's height.
            EXPECT_NEAR(box.left() + box.width() / 2.0, left + usableW / 2, 1.5);
            EXPECT_NEAR(box.width() * 4.0, box.height(), 8);
            EXPECT_LT(box.bottom(), page.height() - bottom);
            EXPECT_GT(box.height(), page.height() - top - bottom - 60);
        } else {
            EXPECT_NEAR(box.left(), left, 1.5);
            EXPECT_NEAR(box.width(), usableW, 1.5);
            EXPECT_NEAR(box.height() * 4.0, box.width(), 8);
        }
    }
}

} // namespace bookpages

namespace bookpages {

// A tent-stitch page is drawn in two layers, and its comment boxes and texts come after each: the
// box and its words stand over the tent stitches of the second layer, where the reader sees them.
TEST_F(PdfBookPages, TentPagesShowTheirBoxesOverTheSecondLayer) {
    win = openTestChart(*app, 30, 20, 0);
    ASSERT_NE(win, nullptr);
    threads(4);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) win->Add_Stitch(x, y, Chart::kFull, 1 + x % 4);
    // White in the chart area of the first page, where the stitches' colours are.
    const auto whiteOnTheChart = [&](const QString& name) {
        const QString book = makeBook(name, [](frm_PDF_Export& frm) {
            frm.ChoicesList->setCurrentRow(1);
            for (int i = 0; i < 8; ++i) frm.chkOptions[size_t(i)]->setChecked(i == 5);
        });
        EXPECT_FALSE(book.isEmpty());
        const QImage page = picture(book, 0, 60);
        QRect chart;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                if (c.hsvSaturation() > 80 && c.value() > 120) chart |= QRect(x, y, 1, 1);
            }
        int white = 0;
        for (int y = chart.top(); y <= chart.bottom(); ++y)
            for (int x = chart.left(); x <= chart.right(); ++x) white += page.pixel(x, y) == qRgb(255, 255, 255);
        return std::pair<int, QString>(white, book);
    };
    const int bare = whiteOnTheChart(QStringLiteral("bare.pdf")).first;
    win->mCommentBoxes.append(CommentBox{4, 4, 6, 14, QStringLiteral("Harvest")});
    const auto [boxed, book] = whiteOnTheChart(QStringLiteral("boxed.pdf"));
    // A box of 14 by 4 cells, at 60 dots per inch: its white inside, less its words and frame.
    const double cell = (595.0 - 2 * 10 * 72 / 25.4) / 30 * 60 / 72;
    EXPECT_GT(boxed - bare, 0.5 * 14 * 4 * cell * cell) << boxed << " against " << bare;
    EXPECT_TRUE(has(wordsOf(book).front(), QStringLiteral("Harvest")));
}

} // namespace bookpages

namespace bookpages {

// A cover PDF whose cross-reference table is off but whose objects are whole: the reader mends it
// with warnings. Warnings go to the log only: no question stops the book, and the cover is in it.
TEST_F(PdfBookPages, ACoverThatGivesOnlyWarningsIsLoggedAndKept) {
    win = openTestChart(*app, 30, 20, 0);
    ASSERT_NE(win, nullptr);
    threads(4);
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> at;
    const QByteArray body = "0 0 1 rg 10 10 100 100 re f\n";
    const QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R >>",
                                    "<< /Length " + QByteArray::number(body.size()) + " >>\nstream\n" + body +
                                        "endstream"};
    for (qsizetype k = 0; k < objects.size(); ++k) {
        at << out.size();
        out += QByteArray::number(k + 1) + " 0 obj\n" + objects[k] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 5\n0000000000 65535 f \n";
    for (qsizetype k = 0; k < at.size(); ++k)
        out += QByteArray::number(at[k] + 7).rightJustified(10, '0') + " 00000 n \n"; // every offset off
    out += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref + 3) + "\n%%EOF\n";
    const QString cover = QDir(temp.path()).filePath(QStringLiteral("cover.pdf"));
    QFile f(cover);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(out);
    f.close();
    QFile::remove(Routines::debugLogPath());

    const QString book = makeBook(QStringLiteral("covered.pdf"), [&](frm_PDF_Export& frm) {
        frm.ChoicesList->setCurrentRow(3);
        dialogs.answers.prepend(cover);
        frm.btnGetCoverPage->click();
        frm.chkCover->setChecked(true);
    });
    ASSERT_FALSE(book.isEmpty());
    for (const ShownDialog& d : dialogs.shown)
        EXPECT_FALSE(d.text.contains(Strings::get("msgPdfCodeError"))) << qPrintable(d.text);
    QPdfDocument doc;
    ASSERT_EQ(doc.load(book), QPdfDocument::Error::None);
    ASSERT_GE(doc.pageCount(), 2);
    EXPECT_EQ(doc.pagePointSize(0).toSize(), QSize(300, 200)) << "the cover comes first";
    QFile log(Routines::debugLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains(QStringLiteral("cover.pdf: "))) << qPrintable(logged);
}

} // namespace bookpages

namespace bookpages {

// The tent look chosen in the preferences ("tssize", as their OK applies it) shapes the stitches
// of the next book's tent pages: each of the four masks covers the cloth its own way.
TEST_F(PdfBookPages, TheTentLookOfThePreferencesReachesTheBook) {
    win = openTestChart(*app, 20, 10, 0);
    ASSERT_NE(win, nullptr);
    threads(4);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) win->Add_Stitch(x, y, Chart::kFull, 1 + x % 4);
    QSet<int> coverages;
    for (const int look : {0, 1, 2, 3}) {
        SCOPED_TRACE(look);
        app->pdfSetts->mPDFFatTent = look;
        app->settingsChanged();
        const QString book = makeBook(QStringLiteral("tent%1.pdf").arg(look), [](frm_PDF_Export& frm) {
            frm.ChoicesList->setCurrentRow(1);
            for (int i = 0; i < 8; ++i) frm.chkOptions[size_t(i)]->setChecked(i == 5);
        });
        ASSERT_FALSE(book.isEmpty());
        const QImage page = picture(book, 0, 50);
        int stitched = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                stitched += c.hsvSaturation() > 80 && c.value() > 120;
            }
        EXPECT_GT(stitched, 0);
        coverages << stitched;
    }
    EXPECT_EQ(coverages.size(), 4);
}

} // namespace bookpages

namespace bookpages {

// Under the stitches of a preview picture, big cloth draws one cloth tile over each 2 by 2 cells, from the even columns of the even rows;
// otherwise every cell has a tile of its own. The tile here is white with a red upper-left quarter.
TEST_F(PdfBookPages, BigClothTakesOneTilePerTwoByTwoCells) {
    QImage tile(64, 64, QImage::Format_RGB32);
    tile.fill(Qt::white);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) tile.setPixel(x, y, qRgb(220, 0, 0));
    app->centralclothpic = tile;
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big);
        app->bBigCloth = big;
        app->settingsChanged();
        win = openTestChart(*app, 20, 10, 0);
        ASSERT_NE(win, nullptr);
        threads(1); // one thread, stitched in column 1 of rows 2 to 7
        const QString book = makeBook(QStringLiteral("cloth%1.pdf").arg(big), [](frm_PDF_Export& frm) {
            // Cloth is drawn under the stitches of the preview picture.
            frm.ChoicesList->setCurrentRow(2);
            frm.cmbPreview->setCurrentIndex(2);
        });
        ASSERT_FALSE(book.isEmpty());
        const int dpi = 72;
        const QImage page = picture(book, 0, dpi);
        // The tile comes in the chart's cloth colour: its red quarter turns pink.
        const auto isRed = [&](int x, int y) {
            const QColor c = page.pixelColor(x, y);
            return c.red() > 150 && c.red() - c.green() > 30 && c.red() - c.blue() > 30;
        };
        QRect red;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (isRed(x, y)) red |= QRect(x, y, 1, 1);
        ASSERT_FALSE(red.isEmpty());
        // Red patches along the first row of them and down the first column: one per tile.
        const int y0 = red.top() + 2, x0 = red.left() + 2;
        int across = 0, down = 0;
        for (int x = red.left(); x <= red.right() + 1; ++x) across += isRed(x, y0) && !isRed(x - 1, y0);
        for (int y = red.top(); y <= red.bottom() + 1; ++y) down += isRed(x0, y) && !isRed(x0, y - 1);
        EXPECT_EQ(across, big ? 10 : 20);
        EXPECT_EQ(down, big ? 5 : 10);
    }
}

} // namespace bookpages
