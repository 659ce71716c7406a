// The pattern book as the export dialog hands it over, the way a user makes one: the menu command,
// the dialog at its defaults or with a few boxes changed, OK, then the book read back (pdftotext
// for its words and where they stand).
#include "AppFixture.h"
#include "ChartWindows.h"

#include "app/Kestrova.h"
#include "base/PreferenceGlobals.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/BackStitch.h"
#include "chart/ChartFile.h"
#include "chart/Knot.h"
#include "chart/LayerXml.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "pdf/PdfExport.h"
#include "pdf/PdfSymbols.h"
#include "pdf/ui/PdfCommands.h"
#include "pdf/ui/PdfExportEntry.h"
#include "pdf/ui/frm_PDF_Export.h"
#include "platform/Dialogs.h"
#include "platform/Dynapdf.h"
#include "render/SymbolFont.h"
#include "windows/frmFramedView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

namespace {

// A word of a PDF page and its box in points, as pdftotext -bbox reports it.
struct Word {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
struct PageWords {
    double width = 0, height = 0;
    QList<Word> words;
    QStringList texts() const {
        QStringList t;
        for (const Word& w : words) t << w.text;
        return t;
    }
};

QList<PageWords> bookWords(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<PageWords> pages;
    static const QRegularExpression page(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (const QString& part : html.split(QStringLiteral("</page>"))) {
        const auto m = page.match(part);
        if (!m.hasMatch()) continue;
        PageWords pw;
        pw.width = m.captured(1).toDouble();
        pw.height = m.captured(2).toDouble();
        for (auto it = word.globalMatch(part); it.hasNext();) {
            const auto w = it.next();
            pw.words.push_back({w.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&")),
                                w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(),
                                w.captured(4).toDouble()});
        }
        pages.push_back(pw);
    }
    return pages;
}

class PdfBookFromDialogTest : public ChartWindowTest {
protected:
    void SetUp() override {
        ChartWindowTest::SetUp();
        app->pdfSetts = std::make_unique<PDFSettings>();
        app->folder_temp = temp.path();
        app->bMetric = true;
        app->StitchDescription = Strings::get("msStitchesString"); // as the preferences give it
        settings().pdfCommentsName = Strings::get("lComments");
        // Four threads in use, each in a block of its own.
        for (int i = 1; i <= 4; ++i)
            for (int y = 10; y < 20; ++y)
                for (int x = 10 * i; x < 10 * i + 8; ++x)
                    win->Add_Stitch(x, y, Chart::kFull, i);
    }
    PDFSettings& settings() { return *app->pdfSetts; }

    // The menu command with the dialog as the user leaves it: act changes controls, then OK.
    // Returns the book's path, empty when none was made; headings gets the key list's headings.
    QString makeBook(const QString& name, const std::function<void(frm_PDF_Export&)>& act = {},
                     QStringList* headings = nullptr, QStringList* cells = nullptr) {
        dialogs.act([&](QDialog& d) {
            auto& frm = static_cast<frm_PDF_Export&>(d);
            frm.show();
            if (act) act(frm);
            frm.btnOK->click();
            if (headings)
                for (int c = 1; c < frm.KeyPreviewList->columnCount(); ++c)
                    *headings << frm.KeyPreviewList->horizontalHeaderItem(c)->text();
            if (cells)
                for (int r = 0; r < frm.KeyPreviewList->rowCount(); ++r)
                    for (int c = 1; c < frm.KeyPreviewList->columnCount(); ++c)
                        if (const QTableWidgetItem* item = frm.KeyPreviewList->item(r, c)) *cells << item->text();
            return frm.result ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        const QString book = QDir(temp.path()).filePath(name);
        dialogs.answer(book);
        _mnuVector_Action(*win);
        return QFile::exists(book) ? book : QString();
    }
    static int pageCount(const QString& book) {
        QPdfDocument doc;
        return doc.load(book) == QPdfDocument::Error::None ? doc.pageCount() : 0;
    }
    // The first page holding all of these words.
    static int pageWith(const QList<PageWords>& pages, const QStringList& words) {
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList t = pages[p].texts();
            if (std::all_of(words.begin(), words.end(), [&](const QString& w) { return t.contains(w); })) return p;
        }
        return -1;
    }

    QTemporaryDir temp;
};

TEST_F(PdfBookFromDialogTest, ThreadSorterTickedInTheDialogEndsTheBook) {
    const QString plain = makeBook(QStringLiteral("plain.pdf"));
    ASSERT_FALSE(plain.isEmpty());
    const QString sorted = makeBook(QStringLiteral("sorted.pdf"), [](frm_PDF_Export& frm) {
        frm.ChoicesList->setCurrentRow(3);
        frm.chkSorter->setChecked(true);
    });
    ASSERT_FALSE(sorted.isEmpty());
    EXPECT_TRUE(frm_PDF_Export(*win).choices().chkSorter); // the tick is kept for the next book
    ASSERT_EQ(pageCount(sorted), pageCount(plain) + 1);
    // The last page is the sorter: a card per thread.
    const QList<PageWords> pages = bookWords(sorted);
    ASSERT_FALSE(pages.isEmpty());
    const QStringList last = pages.back().texts();
    for (const char* number : {"301", "302", "303", "304"})
        EXPECT_TRUE(last.contains(QString::fromLatin1(number))) << number << ": " << qPrintable(last.join(' '));
}

// The key pane at the dialog's defaults: the list 522 x 141 with a dozen rows of 10, its columns
// 30, 80, 100 and 30 wide, and every heading whole, the narrow ones too.
TEST_F(PdfBookFromDialogTest, KeyPreviewShowsADozenRowsAndWholeHeadings) {
    for (int i = 5; i <= 14; ++i) win->Add_Stitch(i, 30, Chart::kFull, i); // fourteen threads in use
    QSize size;
    int rowHeight = 0, viewportHeight = 0;
    std::vector<int> widths;
    QStringList headings;
    QImage header;
    std::vector<std::pair<int, int>> sections; // left and width of each heading, in header pixels
    std::vector<int> advances;                 // each heading's width in the font it is shown in
    dialogs.act([&](QDialog& d) {
        auto& frm = static_cast<frm_PDF_Export&>(d);
        frm.show();
        frm.ChoicesList->setCurrentRow(4);
        QCoreApplication::processEvents();
        QTableWidget& list = *frm.KeyPreviewList;
        size = list.size();
        rowHeight = list.rowHeight(0);
        viewportHeight = list.viewport()->height();
        QHeaderView& h = *list.horizontalHeader();
        for (int c = 0; c < list.columnCount(); ++c) {
            widths.push_back(list.columnWidth(c));
            headings << list.horizontalHeaderItem(c)->text();
            sections.emplace_back(h.sectionViewportPosition(c), h.sectionSize(c));
            const QTableWidgetItem* item = list.horizontalHeaderItem(c);
            const QFont shown = item->data(Qt::FontRole).isValid() ? item->font() : h.font();
            advances.push_back(QFontMetrics(shown).horizontalAdvance(item->text()));
        }
        header = h.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return int(QDialog::Rejected);
    });
    _mnuVector_Action(*win);
    EXPECT_EQ(size, QSize(522, 141));
    EXPECT_EQ(rowHeight, 10);
    EXPECT_GE(viewportHeight / std::max(rowHeight, 1), 12) << viewportHeight;
    ASSERT_GE(widths.size(), size_t(5)) << qPrintable(headings.join('|'));
    EXPECT_EQ(widths[0], 30);
    EXPECT_EQ(widths[1], 80);
    EXPECT_EQ(widths[2], 100);
    for (size_t c = 3; c < widths.size(); ++c) EXPECT_EQ(widths[c], 30) << qPrintable(headings[int(c)]);
    EXPECT_TRUE(headings.contains(Strings::get("lStrands")));
    EXPECT_TRUE(headings.contains(Strings::get("msEstLength")));
    ASSERT_FALSE(header.isNull());
    const qreal ratio = header.devicePixelRatio();
    const auto dark = [&](int x, int y) { return qGray(header.pixel(x, y)) < 170; };
    for (size_t c = 1; c < sections.size(); ++c) {
        // The text's ink, leaving out lines that run the header's height (the section borders).
        const int x0 = int(sections[c].first * ratio), x1 = int((sections[c].first + sections[c].second) * ratio) - 1;
        int first = -1, last = -1;
        for (int x = x0; x <= x1; ++x) {
            int n = 0;
            for (int y = 0; y < header.height(); ++y) n += dark(x, y);
            if (n == 0 || n > header.height() * 4 / 5) continue;
            if (first < 0) first = x;
            last = x;
        }
        ASSERT_GE(first, 0) << "no heading: " << qPrintable(headings[int(c)]);
        EXPECT_GT(first, x0 + 1) << "cut on the left: " << qPrintable(headings[int(c)]);
        EXPECT_LT(last, x1 - 1) << "cut on the right: " << qPrintable(headings[int(c)]);
        EXPECT_GE((last - first + 1) / ratio, advances[c] - 4) << "cut: " << qPrintable(headings[int(c)]);
    }
}

TEST_F(PdfBookFromDialogTest, KeyColumnsAreTheDialogsColumnsScaledToThePage) {
    // A name longer than its column: it wraps and every word stays.
    win->palName[2] = QStringLiteral("Very Dark Antique Violet Blue");
    std::vector<double> bounds; // the column edges, from the dialog as laid out on its key pane
    for (const bool keyPaneVisited : {true, false}) {
        SCOPED_TRACE(keyPaneVisited ? "key pane visited" : "key pane never opened");
        QStringList headings;
        std::vector<int> widths;
        int listWidth = 0;
        const QString book = makeBook(keyPaneVisited ? QStringLiteral("visited.pdf") : QStringLiteral("fresh.pdf"),
                                      [&](frm_PDF_Export& frm) {
                                          if (!keyPaneVisited) return;
                                          frm.ChoicesList->setCurrentRow(4);
                                          QCoreApplication::processEvents();
                                          listWidth = frm.KeyPreviewList->width();
                                          for (int c = 0; c < frm.KeyPreviewList->columnCount(); ++c)
                                              widths.push_back(frm.KeyPreviewList->columnWidth(c));
                                      },
                                      &headings);
        ASSERT_FALSE(book.isEmpty());
        ASSERT_GE(headings.size(), 3) << qPrintable(headings.join('|'));
        const QList<PageWords> pages = bookWords(book);
        const int keyPage = pageWith(pages, {QStringLiteral("301"), QStringLiteral("304")});
        ASSERT_GE(keyPage, 0);
        const PageWords& page = pages[keyPage];
        const double left = settings().marginleft_mm * 72 / 25.4;
        const double right = page.width - settings().marginright_mm * 72 / 25.4;
        if (keyPaneVisited) {
            // The dialog's widths times the page's printable width over the list's width.
            ASSERT_EQ(widths.size(), size_t(headings.size() + 1));
            ASSERT_GT(listWidth, 0);
            const double scale = double(int(right - left)) / listWidth;
            bounds = {left};
            for (const int w : widths) bounds.push_back(bounds.back() + std::trunc(w * scale));
        }
        ASSERT_EQ(bounds.size(), size_t(headings.size() + 2));
        for (const Word& w : page.words) EXPECT_LE(w.xMax, right + 1) << qPrintable(w.text);
        auto first = std::find_if(page.words.begin(), page.words.end(), [](const Word& w) { return w.text == "301"; });
        ASSERT_NE(first, page.words.end());
        // Each heading stands whole, in the dialog's order. A column too narrow for its heading
        // is widened into the page's unused width, so none starts left of its scaled edge, and the
        // first, which fits, stands in its scaled bounds.
        double after = left;
        for (int c = 1; c <= int(headings.size()); ++c) {
            const QString word = headings[c - 1].section(u' ', 0, 0, QString::SectionSkipEmpty);
            auto at = std::find_if(page.words.begin(), page.words.end(), [&](const Word& w) {
                return w.yMax <= first->yMin && w.text == word && w.xMin >= bounds[size_t(c)] - 0.5 && w.xMin > after;
            });
            ASSERT_NE(at, page.words.end()) << "column " << c << ' ' << qPrintable(word);
            if (c == 1) EXPECT_LE(at->xMax, bounds[size_t(c + 1)] + 0.5);
            after = at->xMin;
        }
        // Every value stands on the page, the long name's words too.
        const QStringList words = page.texts();
        for (const char* number : {"301", "302", "303", "304"}) EXPECT_TRUE(words.contains(QString::fromLatin1(number)));
        for (const char* part : {"Very", "Dark", "Antique", "Violet", "Blue"})
            EXPECT_TRUE(words.contains(QString::fromLatin1(part))) << part;
    }
}

TEST_F(PdfBookFromDialogTest, KeyCountsAColourUsedOnlyInALayer) {
    // Thread 4 has no cell of the chart itself: only a layer's twelve stitches.
    for (int y = 10; y < 20; ++y)
        for (int x = 40; x < 48; ++x)
            win->SetCul1(x, y, 0);
    LayerXml::Document d;
    d.props.left = 60;
    d.props.top = 30;
    d.props.chartwidth = 4;
    d.props.chartheight = 3;
    d.props.uid = QStringLiteral("7");
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) d.stitches.push_back({double(x), double(y), 0, 4, 0});
    LayerRow row;
    row.data = LayerXml::write(d);
    row.id = QStringLiteral("1000");
    win->layerRows.push_back(row);

    frm_PDF_Export frm(*win);
    frm.show();
    frm.chkStitches->setChecked(true);
    frm.ChoicesList->setCurrentRow(4);
    int number = -1, stitches = -1;
    for (int c = 0; c < frm.KeyPreviewList->columnCount(); ++c) {
        const QString h = frm.KeyPreviewList->horizontalHeaderItem(c)->text();
        if (h == settings().pdfNumberName) number = c;
        if (h == app->StitchDescription) stitches = c;
    }
    ASSERT_GE(number, 0);
    ASSERT_GE(stitches, 0);
    QString count;
    for (int r = 0; r < frm.KeyPreviewList->rowCount(); ++r)
        if (frm.KeyPreviewList->item(r, number)->text() == QStringLiteral("304"))
            count = frm.KeyPreviewList->item(r, stitches)->text();
    EXPECT_EQ(count, QStringLiteral("12"));
    // The user's chart still has its layer and no cell of thread 4.
    EXPECT_EQ(win->layerRows.size(), size_t(1));
    EXPECT_EQ(win->cul1(60, 30), 0);
}

// 24 entries; 1 and 2 stitched, 5 only a line, 9 only a French knot; 3, 4 and the rest unused.
void useFourOfTwentyFourThreads(DesignWindow& win) {
    for (int y = 10; y < 20; ++y)
        for (int x = 30; x < 48; ++x)
            win.SetCul1(x, y, 0);
    win.palTotalcols = 24;
    for (int i = 5; i <= 24; ++i) {
        win.palRGB[size_t(i)] = win.palrgbalt[size_t(i)] = QColor::fromHsv(i * 14, 180, 180);
        win.palNumber[size_t(i)] = QString::number(300 + i);
        win.palName[size_t(i)] = QStringLiteral("Thread %1").arg(i);
        win.palStrands[size_t(i)] = 2;
        win.palSymbol[size_t(i)] = i;
    }
    BackStitch line;
    line.cul = 5;
    line.x1 = 12;
    line.y1 = 12;
    line.x2 = 16;
    line.y2 = 16;
    line.CreateStringVersion();
    win.colBackStitches.insert(BackstitchLineKey(line), line);
    Knot knot;
    knot.Cul = 9;
    knot.x1 = 14;
    knot.y1 = 11;
    win.colKnots.insert(KnotDictKey(knot), knot);
}

constexpr const char* kUsedThreads[] = {"301", "302", "305", "309"};
constexpr const char* kUnusedThreads[] = {"303", "304", "306", "324"};

// The key is the palette: an entry nothing uses has its row, in palette order.
TEST_F(PdfBookFromDialogTest, AKeyListsEveryPaletteEntryUsedOrNot) {
    useFourOfTwentyFourThreads(*win);
    const QString book = makeBook(QStringLiteral("used.pdf"), [](frm_PDF_Export& frm) {
        // The dialog's key list: row r is palette entry r + 1.
        ASSERT_EQ(frm.KeyPreviewList->rowCount(), 24);
        if (frm.KeyPreviewList->columnCount() > 1) {
            EXPECT_EQ(frm.KeyPreviewList->item(2, 1)->text(), QStringLiteral("303"));
            EXPECT_EQ(frm.KeyPreviewList->item(23, 1)->text(), QStringLiteral("324"));
        }
    });
    ASSERT_FALSE(book.isEmpty());
    const QList<PageWords> pages = bookWords(book);
    QStringList keyWords;
    for (int p = 0; p < pages.size(); ++p)
        if (pages[p].texts().contains(settings().pdfNumberName)) keyWords += pages[p].texts();
    ASSERT_FALSE(keyWords.isEmpty());
    for (const char* used : kUsedThreads) EXPECT_TRUE(keyWords.contains(QString::fromLatin1(used))) << used;
    for (const char* unused : kUnusedThreads) EXPECT_TRUE(keyWords.contains(QString::fromLatin1(unused))) << unused;
}

// The small key under every chart page lists what the key pages list, whatever the style.
TEST_F(PdfBookFromDialogTest, TheKeyOnEveryPageListsEveryPaletteEntry) {
    useFourOfTwentyFourThreads(*win);
    const QString book = makeBook(QStringLiteral("pagekeys.pdf"), [](frm_PDF_Export& frm) {
        frm.ChoicesList->setCurrentRow(4);
        frm.chkKeyPerPage->setChecked(true);
        frm.ChoicesList->setCurrentRow(1);
        frm.chkOptions[0]->setChecked(true); // blocks beside the symbols
    });
    ASSERT_FALSE(book.isEmpty());
    const QList<PageWords> pages = bookWords(book);
    int chartPages = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList words = pages[p].texts();
        // Chart pages: the key pages carry the headings as well.
        if (words.contains(settings().pdfNumberName) || !words.contains(QStringLiteral("301"))) continue;
        ++chartPages;
        SCOPED_TRACE(p);
        for (const char* used : kUsedThreads) EXPECT_TRUE(words.contains(QString::fromLatin1(used))) << used;
        for (const char* unused : kUnusedThreads) EXPECT_TRUE(words.contains(QString::fromLatin1(unused))) << unused;
    }
    EXPECT_GE(chartPages, 2) << "a page of each style carries the key";
}

// One page of a book as a picture, at dpi dots per inch.
QImage pagePicture(const QString& book, int page, int dpi) {
    QTemporaryDir dir;
    const QString stem = QDir(dir.path()).filePath(QStringLiteral("page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(page + 1), QStringLiteral("-l"),
                                         QString::number(page + 1), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-singlefile"), QStringLiteral("-png"), book, stem});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

TEST_F(PdfBookFromDialogTest, BackstitchKeyHeadsItsCountsWithTheStitchWordAndShowsTheLineEnds) {
    useFourOfTwentyFourThreads(*win);
    const QColor red(230, 30, 30);
    win->palRGB[5] = win->palrgbalt[5] = red;
    app->StitchDescription = QStringLiteral("Crosses");
    const QString book = makeBook(QStringLiteral("ends.pdf"), [](frm_PDF_Export& frm) {
        frm.ChoicesList->setCurrentRow(0);
        frm.LineEnds[2]->click(); // squares with a white centre
        frm.ChoicesList->setCurrentRow(4);
        frm.chkEstimate->setChecked(false);
    });
    ASSERT_FALSE(book.isEmpty());
    const QList<PageWords> pages = bookWords(book);
    const int page = pageWith(pages, {Strings::get("tBackStitch")});
    ASSERT_GE(page, 0);
    EXPECT_TRUE(pages[page].texts().join(QString()).contains(QStringLiteral("Crosses")))
        << qPrintable(pages[page].texts().join(' '));
    // The line sample of thread 5: its right end a square of the line's colour around white.
    const QImage pic = pagePicture(book, page, 288);
    ASSERT_FALSE(pic.isNull());
    const auto isRed = [&](QRgb c) {
        return std::abs(qRed(c) - red.red()) < 40 && std::abs(qGreen(c) - red.green()) < 40 &&
               std::abs(qBlue(c) - red.blue()) < 40;
    };
    QRect box;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            if (isRed(pic.pixel(x, y))) box |= QRect(x, y, 1, 1);
    ASSERT_GT(box.width(), 400) << "no line sample"; // 200 points at 4 pixels a point
    const int mid = box.center().y();
    const auto at = [&](double fraction) { return box.left() + int(fraction * box.width()); };
    EXPECT_TRUE(isRed(pic.pixel(at(0.5), mid)));
    const QRgb centre = pic.pixel(at(785.0 / 800), mid);
    EXPECT_TRUE(qRed(centre) > 220 && qGreen(centre) > 220 && qBlue(centre) > 220) << std::hex << centre;
    EXPECT_TRUE(isRed(pic.pixel(at(785.0 / 800), box.top() + 1))) << "the square covers the frame";
}

// On the colourways page the main column's swatch (the colour and the symbol, 2.5 times the key's
// font size wide) stands left of its thread number: the number starts clear of it, at the
// dialog's font sizes small and large, whatever the width of a space in the key's font.
TEST_F(PdfBookFromDialogTest, ColourwayNumbersStandClearOfTheirSwatches) {
    for (int i = 1; i <= 4; ++i)
        win->PalColorways[size_t(i)] = QStringLiteral("\u00A7&hFF2080C0W%1").arg(i);
    for (const char* size : {"8", "12", "22"}) {
        SCOPED_TRACE(size);
        const QString book = makeBook(QStringLiteral("colourways%1.pdf").arg(QLatin1String(size)), [&](frm_PDF_Export& frm) {
            frm.ChoicesList->setCurrentRow(2);
            frm.chkColorways->setChecked(true);
            frm.ChoicesList->setCurrentRow(4);
            frm.cmbFontSize->setCurrentText(QLatin1String(size));
        });
        ASSERT_FALSE(book.isEmpty());
        const QList<PageWords> pages = bookWords(book);
        const int page = pageWith(pages, {QStringLiteral("W1"), QStringLiteral("W4")});
        ASSERT_GE(page, 0);
        const double swatchRight = settings().marginleft_mm * 72 / 25.4 + 4 + 2.5 * QByteArray(size).toInt();
        for (int i = 1; i <= 4; ++i) {
            const QString number = win->palNumber[size_t(i)].trimmed();
            bool found = false;
            for (const Word& w : pages[page].words)
                if (w.text == number) {
                    found = true;
                    EXPECT_GE(w.xMin, swatchRight) << qPrintable(number);
                }
            EXPECT_TRUE(found) << qPrintable(number) << ": " << qPrintable(pages[page].texts().join(' '));
        }
    }
}

// On the plastic-canvas sample a thread numbered with a leading "|" shows its second symbol
// picture, which only the canvas and tent looks draw: under the other looks its key row shows the
// colour's own picture, and the key is still written in full.
TEST_F(PdfBookFromDialogTest, AKeyOfTheCanvasSampleWithABarredNumberIsWrittenInEveryStyle) {
    const QDir samples(testDataPath(QStringLiteral("../../resources/support/sample charts")));
    ASSERT_TRUE(win->LoadChart(samples.filePath(QStringLiteral("Diamond Coaster.chart")), true));
    ASSERT_TRUE(win->bIsPlastic);
    int barred = 0;
    for (int i = 1; i <= win->palTotalcols && !barred; ++i)
        if (!win->palNumber[size_t(i)].trimmed().isEmpty()) barred = i;
    ASSERT_GT(barred, 0);
    const QString number = win->palNumber[size_t(barred)].trimmed();
    win->palNumber[size_t(barred)] = QLatin1Char('|') + number;
    for (const int style : {1, 6}) { // symbols; canvas, whose pictures include the second one
        SCOPED_TRACE(style);
        const QString book = makeBook(QStringLiteral("barred%1.pdf").arg(style), [&](frm_PDF_Export& frm) {
            frm.ChoicesList->setCurrentRow(1);
            for (QCheckBox* box : frm.chkOptions) box->setChecked(false);
            frm.chkOptions[size_t(style)]->setChecked(true);
        });
        ASSERT_FALSE(book.isEmpty());
        const QList<PageWords> pages = bookWords(book);
        EXPECT_GE(pageWith(pages, {QLatin1Char('|') + number}), 0);
        for (int i = 1; i <= win->palTotalcols; ++i) {
            if (const QString n = win->palNumber[size_t(i)].trimmed(); !n.isEmpty() && i != barred) {
                EXPECT_GE(pageWith(pages, {n}), 0) << qPrintable(n);
            }
        }
    }
}

// Notes that share a page with the table before them start below its last row, also when a deep
// top margin and the heading lines push the tables far down the page.
TEST_F(PdfBookFromDialogTest, NotesOnTheBackstitchKeysPageStartBelowIt) {
    const QDir samples(testDataPath(QStringLiteral("../../resources/support/sample charts")));
    ASSERT_TRUE(win->LoadChart(samples.filePath(QStringLiteral("House Sampler.chart")), true));
    for (const char* top : {"15", "60"}) {
        SCOPED_TRACE(top);
        const QString book = makeBook(QStringLiteral("notes%1.pdf").arg(QLatin1String(top)), [&](frm_PDF_Export& frm) {
            frm.ChoicesList->setCurrentRow(0);
            frm.txttmargin->setText(QLatin1String(top));
            frm.ChoicesList->setCurrentRow(4);
            frm.chkBacksKey->setChecked(true);
            frm.chkPDFSize->setChecked(true);
            frm.ChoicesList->setCurrentRow(5);
            frm.txtNotes->setPlainText(QStringLiteral("Zephyr notes"));
        });
        ASSERT_FALSE(book.isEmpty());
        const QList<PageWords> pages = bookWords(book);
        const int backstitch = pageWith(pages, {QStringLiteral("B/S")});
        const int notes = pageWith(pages, {QStringLiteral("Zephyr")});
        ASSERT_GE(backstitch, 0);
        ASSERT_EQ(notes, backstitch); // a short table leaves room for short notes
        double tableBottom = 0, notesTop = 0;
        for (const Word& w : pages[notes].words) {
            if (w.text == QLatin1String("str)")) tableBottom = std::max(tableBottom, w.yMax);
            if (w.text == QLatin1String("Zephyr")) notesTop = w.yMin;
        }
        EXPECT_GT(tableBottom, 0);
        EXPECT_GT(notesTop, tableBottom);
    }
}

TEST_F(PdfBookFromDialogTest, ThreadSorterCardsShowTheKeyAsEditedUnderTheWindowsName) {
    win->ChartTitle.clear();
    win->setWindowTitle(QStringLiteral("Garden Sampler.chart"));
    app->bUseTTFFontsForPDF = true; // symbols as characters: symbol 237 is Courier's "H"
    win->palSymbol[1] = 237;
    win->palRGB[1] = win->palrgbalt[1] = QColor(250, 240, 200);
    const QString book = makeBook(QStringLiteral("sorter.pdf"), [](frm_PDF_Export& frm) {
        frm.ChoicesList->setCurrentRow(3);
        frm.chkSorter->setChecked(true);
        frm.ChoicesList->setCurrentRow(4);
        QTableWidget& list = *frm.KeyPreviewList;
        for (int c = 1; c < list.columnCount(); ++c) {
            const QString h = list.horizontalHeaderItem(c)->text();
            if (h == frm.txtNumber->text()) list.item(0, c)->setText(QStringLiteral("X 301"));
            if (h == frm.txtName->text()) list.item(0, c)->setText(QStringLiteral("Pale|Straw"));
        }
    });
    ASSERT_FALSE(book.isEmpty());
    const QList<PageWords> pages = bookWords(book);
    ASSERT_FALSE(pages.isEmpty());
    const PageWords& sorter = pages.back();
    const QStringList words = sorter.texts();
    for (const char* w : {"Garden", "Sampler", "X301", "PaleStraw", "302"})
        EXPECT_TRUE(words.contains(QString::fromLatin1(w))) << w << ": " << qPrintable(words.join(' '));
    EXPECT_FALSE(words.contains(QStringLiteral("301")));
    // The symbol is written 15.4 points under the card's top (the swatch starts 1 point under it).
    constexpr int kDpi = 288;
    constexpr double px = kDpi / 72.0;
    const auto lowestInk = [](const QImage& pic, QRect r) {
        int lowest = -1;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(pic.pixel(x, y)) < 100) lowest = y;
        return lowest;
    };
    // Where this machine's Courier puts the foot of an "H" written at a known place.
    double foot = 0;
    {
        const QString file = QDir(temp.path()).filePath(QStringLiteral("h.pdf"));
        Dynapdf ref;
        ASSERT_TRUE(ref.CreateNewPDF(file));
        ref.Append();
        ref.SetFillColor(Qt::black);
        ref.SetTextDrawMode(Dynapdf::dmFillStroke);
        ref.WriteText(100, 100, saveasPDFGetSetSymbol(&ref, 16.5, 237, QStringLiteral("Courier")));
        ref.EndPage();
        ASSERT_TRUE(ref.CloseFile());
        const QImage pic = pagePicture(file, 0, kDpi);
        const int lowest = lowestInk(pic, QRect(int(95 * px), int(95 * px), int(20 * px), int(30 * px)));
        ASSERT_GT(lowest, 0);
        foot = lowest / px - 100;
    }
    auto number = std::find_if(sorter.words.begin(), sorter.words.end(), [](const Word& w) { return w.text == "X301"; });
    ASSERT_NE(number, sorter.words.end());
    const QImage pic = pagePicture(book, int(pages.size()) - 1, kDpi);
    ASSERT_FALSE(pic.isNull());
    const double X = number->xMin - 19;
    const int column = int((X + 8) * px);
    int swatchTop = -1;
    for (int y = int((number->yMin - 10) * px); y < int(number->yMax * px) && swatchTop < 0; ++y)
        if (const QRgb c = pic.pixel(column, y); qRed(c) > 240 && qBlue(c) > 180 && qBlue(c) < 220) swatchTop = y;
    ASSERT_GT(swatchTop, 0) << "no swatch";
    const double Y = swatchTop / px - 1;
    const int symbolFoot = lowestInk(pic, QRect(int((X + 2) * px), int((Y + 2) * px), int(14 * px), int(32 * px)));
    ASSERT_GT(symbolFoot, 0) << "no symbol";
    EXPECT_NEAR(symbolFoot / px - Y, 15.4 + foot, 0.5);
}

// Blocks and Symbols ticked: the sorter's cards follow the symbols, the style drawn last, so
// under each swatch stands the thread's symbol, a picture or, with "TTF Font", a character.
TEST_F(PdfBookFromDialogTest, ThreadSorterAfterBlocksAndSymbolsShowsTheSymbols) {
    win->palSymbol[1] = 237; // Courier's "H" as a character
    win->palRGB[1] = win->palrgbalt[1] = QColor(200, 30, 30);
    for (const bool ttf : {false, true}) {
        SCOPED_TRACE(ttf ? "TTF Font" : "symbol pictures");
        app->bUseTTFFontsForPDF = ttf;
        const QString book = makeBook(ttf ? QStringLiteral("ttf.pdf") : QStringLiteral("pictures.pdf"),
                                      [](frm_PDF_Export& frm) {
                                          frm.ChoicesList->setCurrentRow(1);
                                          frm.chkOptions[0]->setChecked(true);
                                          frm.chkOptions[1]->setChecked(true);
                                          frm.ChoicesList->setCurrentRow(3);
                                          frm.chkSorter->setChecked(true);
                                      });
        ASSERT_FALSE(book.isEmpty());
        const QList<PageWords> pages = bookWords(book);
        ASSERT_FALSE(pages.isEmpty());
        const PageWords& sorter = pages.back();
        auto number = std::find_if(sorter.words.begin(), sorter.words.end(), [](const Word& w) { return w.text == "301"; });
        ASSERT_NE(number, sorter.words.end()) << qPrintable(sorter.texts().join(' '));
        constexpr double px = 144 / 72.0;
        const QImage pic = pagePicture(book, int(pages.size()) - 1, 144);
        ASSERT_FALSE(pic.isNull());
        const auto red = [](QRgb c) { return qRed(c) > 160 && qGreen(c) < 80 && qBlue(c) < 80; };
        const double X = number->xMin - 19;
        int swatchTop = -1;
        for (int y = int((number->yMin - 10) * px); y < int(number->yMax * px) && swatchTop < 0; ++y)
            if (red(pic.pixel(int((X + 8) * px), y))) swatchTop = y;
        ASSERT_GT(swatchTop, 0) << "no swatch";
        const double Y = swatchTop / px - 1;
        // The lower half of the strip, under the 16.5-point swatch.
        const QRect lower(int((X + 2) * px), int((Y + 19) * px), int(13 * px), int(14 * px));
        int swatch = 0, ink = 0;
        for (int y = lower.top(); y <= lower.bottom(); ++y)
            for (int x = lower.left(); x <= lower.right(); ++x) {
                const QRgb c = pic.pixel(x, y);
                if (red(c)) ++swatch;
                else if (qGray(c) < 100) ++ink;
            }
        const int area = lower.width() * lower.height();
        EXPECT_LT(swatch, area / 5) << "a full-height swatch";
        EXPECT_GT(ink, 0) << "no symbol";
    }
}

// Thread 5: a short line and two knots; thread 6: a line alone.
TEST_F(PdfBookFromDialogTest, LinesWithKnotsAreNotBackstitchOnlyAndAShortLineNeedsSomeThread) {
    useFourOfTwentyFourThreads(*win);
    for (const int x : {20, 22}) {
        Knot knot;
        knot.Cul = 5;
        knot.x1 = x;
        knot.y1 = 15;
        win->colKnots.insert(KnotDictKey(knot), knot);
    }
    BackStitch line;
    line.cul = 6;
    line.x1 = 30;
    line.y1 = 12;
    line.x2 = 36;
    line.y2 = 12;
    line.CreateStringVersion();
    win->colBackStitches.insert(BackstitchLineKey(line), line);
    std::map<QString, QString> counts; // thread number -> stitch count cell of the dialog's key
    const QString book = makeBook(QStringLiteral("lines.pdf"), [&](frm_PDF_Export& frm) {
        frm.ChoicesList->setCurrentRow(4);
        frm.chkStitches->setChecked(true);
        frm.chkEstimate->setChecked(true);
        int number = -1, stitches = -1;
        for (int c = 0; c < frm.KeyPreviewList->columnCount(); ++c) {
            const QString h = frm.KeyPreviewList->horizontalHeaderItem(c)->text();
            if (h == frm.txtNumber->text()) number = c;
            if (h == app->StitchDescription) stitches = c;
        }
        ASSERT_GE(number, 0);
        ASSERT_GE(stitches, 0);
        for (int r = 0; r < frm.KeyPreviewList->rowCount(); ++r)
            counts[frm.KeyPreviewList->item(r, number)->text()] = frm.KeyPreviewList->item(r, stitches)->text();
    });
    EXPECT_EQ(counts[QStringLiteral("305")], QString());
    EXPECT_EQ(counts[QStringLiteral("306")], QStringLiteral("b/s only"));
    ASSERT_FALSE(book.isEmpty());
    const QList<PageWords> pages = bookWords(book);
    const int page = pageWith(pages, {Strings::get("tBackStitch")});
    ASSERT_GE(page, 0);
    // The amount right of each thread's line sample.
    std::map<QString, QString> amounts;
    for (const Word& w : pages[page].words) {
        if (w.text != "305" && w.text != "306") continue;
        for (const Word& a : pages[page].words)
            if (std::abs(a.yMin - w.yMin) < 2 && a.xMin > pages[page].width / 2) amounts[w.text] = a.text;
    }
    EXPECT_EQ(amounts[QStringLiteral("305")], QStringLiteral("0.01"));
    EXPECT_EQ(amounts[QStringLiteral("306")], QStringLiteral("0.01"));
}

// With "TTF Font" on the symbols are characters of the bundled symbol font, which the dialog
// installs: the book embeds that font, not whatever the machine would put in its place.
TEST_F(PdfBookFromDialogTest, SymbolsAsCharactersComeInTheBundledFont) {
    SymbolFont::applyDefaultSymbolMapping(); // the symbols' characters, as fresh preferences give them
    app->bUseTTFFontsForPDF = true;
    const QString book = makeBook(QStringLiteral("ttf.pdf"));
    ASSERT_FALSE(book.isEmpty());
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {book});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString fonts = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(fonts.contains(SymbolFont::family(), Qt::CaseInsensitive)) << qPrintable(fonts);
}

// The swatch column's heading is a blank, whatever font the column's symbols are written in.
TEST_F(PdfBookFromDialogTest, TheKeysSwatchColumnHasABlankHeading) {
    for (const bool ttf : {false, true}) {
        SCOPED_TRACE(ttf ? "TTF Font" : "symbol pictures");
        app->bUseTTFFontsForPDF = ttf;
        QStringList headings;
        const QString book = makeBook(ttf ? QStringLiteral("ttf.pdf") : QStringLiteral("pictures.pdf"), {}, &headings);
        ASSERT_FALSE(book.isEmpty());
        ASSERT_FALSE(headings.isEmpty());
        const QList<PageWords> pages = bookWords(book);
        const int keyPage = pageWith(pages, {QStringLiteral("301"), QStringLiteral("304")});
        ASSERT_GE(keyPage, 0);
        const PageWords& page = pages[keyPage];
        // The first heading after the swatch's, and the first thread's row under it.
        const QString next = headings.first().split(QLatin1Char(' ')).first();
        auto head = std::find_if(page.words.begin(), page.words.end(), [&](const Word& w) { return w.text == next; });
        ASSERT_NE(head, page.words.end()) << qPrintable(next) << ": " << qPrintable(page.texts().join(' '));
        auto first = std::find_if(page.words.begin(), page.words.end(), [](const Word& w) { return w.text == "301"; });
        ASSERT_NE(first, page.words.end());
        const double left = settings().marginleft_mm * 72 / 25.4;
        for (const Word& w : page.words)
            if (w.yMax <= first->yMin && w.yMin >= head->yMin - 2 && w.xMax <= head->xMin)
                ADD_FAILURE() << "a heading over the swatches: " << qPrintable(w.text);
        constexpr double px = 144 / 72.0;
        const QImage pic = pagePicture(book, keyPage, 144);
        ASSERT_FALSE(pic.isNull());
        // Inside the heading cell, clear of its borders.
        const QRect cell(int((left + 2) * px), int((head->yMin + 1) * px), int((head->xMin - left - 8) * px),
                         int((head->yMax - head->yMin - 2) * px));
        ASSERT_GT(cell.width(), 0);
        int ink = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (qGray(pic.pixel(x, y)) < 128) ++ink;
        EXPECT_EQ(ink, 0) << "something written in the swatch column's heading";
    }
}

TEST_F(PdfBookFromDialogTest, APageCountLeavesTheUsersChartAsItWas) {
    settings().strnotes = QStringLiteral("Notes kept from the last book");
    const QByteArray before = buildChartFile(*win, false, QStringLiteral("Kestrova"));
    const int offsetBefore = win->xoffset;
    dialogs.act([](QDialog& d) {
        auto& frm = static_cast<frm_PDF_Export&>(d);
        frm.show();
        frm.cmbXOffset->setCurrentIndex(frm.cmbXOffset->findText(QStringLiteral("3")));
        frm.ChoicesList->setCurrentRow(6); // counts the pages
        EXPECT_FALSE(frm.lblPages->text().isEmpty());
        frm.brnCancel->click();
        return int(QDialog::Rejected);
    });
    _mnuVector_Action(*win);
    EXPECT_EQ(win->xoffset, offsetBefore);
    EXPECT_EQ(buildChartFile(*win, false, QStringLiteral("Kestrova")), before);
}

// The offsets, notes, title and copyright that the dialog keeps with the chart are saved with it:
// changed, they mark the chart changed, so closing it asks to save; a book made at the dialog's
// defaults changes nothing.
TEST_F(PdfBookFromDialogTest, ChartFieldsKeptByTheDialogMarkTheChartChanged) {
    struct Case {
        const char* what;
        std::function<void(frm_PDF_Export&)> act;
        bool changed;
    };
    const Case cases[] = {
        {"defaults", {}, false},
        {"x offset", [](frm_PDF_Export& f) { f.cmbXOffset->setCurrentIndex(f.cmbXOffset->findText(QStringLiteral("3"))); },
         true},
        {"y offset", [](frm_PDF_Export& f) { f.cmbYOffset->setCurrentIndex(f.cmbYOffset->findText(QStringLiteral("-2"))); },
         true},
        {"notes", [](frm_PDF_Export& f) { f.txtNotes->setPlainText(QStringLiteral("Start in the middle")); }, true},
        {"title", [](frm_PDF_Export& f) { f.txtTitle->setText(QStringLiteral("Four Blocks")); }, true},
        {"copyright", [](frm_PDF_Export& f) { f.txtCopyrite->setText(QStringLiteral("(c) A. Stitcher")); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        win->xoffset = win->yoffset = 0;
        win->pdfNotes.clear();
        settings().strnotes.clear(); // the notes of the last book, offered when the chart has none
        win->ChartTitle = QStringLiteral("Blocks");
        win->mCopyRite.clear();
        win->bchangedsincesave(false);
        EXPECT_FALSE(makeBook(QStringLiteral("marked.pdf"), c.act).isEmpty());
        EXPECT_EQ(win->bchangedsincesave(), c.changed);
    }
}

// A seam whose messages fail, as a message box can.
class FailingMessages : public ScriptedDialogs {
public:
    void message(const QString&, platform::MessageIcon, const QString&) override {
        throw std::runtime_error("the message could not be shown");
    }
};

TEST_F(PdfBookFromDialogTest, AnExportThatFailsDoesNotBlockTheNextOne) {
    // A page too narrow for its margins stops the export with a message, and the message throws.
    settings().marginleft_mm = settings().marginright_mm = 150;
    FailingMessages failing;
    platform::setDialogs(&failing);
    EXPECT_THROW(saveasPDF(*win, nullptr, true), std::runtime_error);
    platform::setDialogs(&dialogs);
    EXPECT_TRUE(win->isEnabled());
    settings().marginleft_mm = settings().marginright_mm = 10;
    EXPECT_GT(saveasPDF(*win, nullptr, true), 0);
}

// Shift held as OK is pressed asks "debug" before the file is chosen; with Yes, the book's set-up
// shows each of its steps in turn, and the book is still made.
TEST_F(PdfBookFromDialogTest, ShiftAtOkAsksForTheStepsAndShowsEachBeforeTheBookIsWritten) {
    QWindow keys;
    keys.show();
    struct Release {
        QWindow& w;
        ~Release() { QTest::keyRelease(&w, Qt::Key_Shift); }
    } release{keys};
    dialogs.answer(0); // Yes to "debug"
    const QString book = makeBook(QStringLiteral("steps.pdf"), [&](frm_PDF_Export&) {
        QTest::keyPress(&keys, Qt::Key_Shift, Qt::ShiftModifier);
    });
    Routines::bDebug = false;
    ASSERT_FALSE(book.isEmpty()) << qPrintable(dialogs.messages().join('|'));
    QStringList seen;
    for (const ShownDialog& d : dialogs.shown)
        if (d.kind == u"ask" || d.kind == u"message" || d.kind == u"save") seen << d.kind + u':' + d.text;
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.front(), QStringLiteral("ask:debug"));
    // A4 is a paper the document knows by number, so its format step is shown too.
    const QStringList steps{QStringLiteral("Stage 1"),
                            QStringLiteral("select page size"),
                            QStringLiteral("After colors"),
                            QStringLiteral("filename ") + QDir::toNativeSeparators(book),
                            QStringLiteral("checking writable"),
                            QStringLiteral("is writable.. continuing"),
                            QStringLiteral("set page mode"),
                            QStringLiteral("create file into "),
                            QStringLiteral("set page format"),
                            QStringLiteral("get a graphics object"),
                            QStringLiteral("add font search path"),
                            QStringLiteral("after orientation and jpg quality")};
    const QStringList messages = dialogs.messages();
    const qsizetype first = messages.indexOf(steps.front());
    ASSERT_GE(first, 0) << qPrintable(messages.join('|'));
    ASSERT_GE(messages.size(), first + steps.size()) << qPrintable(messages.join('|'));
    for (qsizetype i = 0; i < steps.size(); ++i)
        EXPECT_TRUE(messages[first + i].startsWith(steps[i])) << qPrintable(messages[first + i]);
    EXPECT_GT(pageCount(book), 0);
}

TEST_F(PdfBookFromDialogTest, WithoutAViewerTheUserLearnsWhereTheBookIs) {
    dialogs.urlFails = true;
    const QString book = makeBook(QStringLiteral("kept.pdf"));
    ASSERT_FALSE(book.isEmpty());
    const QStringList messages = dialogs.messages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.back().contains(QDir::toNativeSeparators(book))) << qPrintable(messages.back());
    EXPECT_FALSE(messages.back().contains(QStringLiteral("Error"), Qt::CaseInsensitive));
}

TEST_F(PdfBookFromDialogTest, CoverTickedWithoutAFileSaysWhyThereIsNoCover) {
    const QString book = makeBook(QStringLiteral("cover.pdf"), [](frm_PDF_Export& frm) {
        frm.ChoicesList->setCurrentRow(3);
        frm.chkCover->setChecked(true);
    });
    ASSERT_FALSE(book.isEmpty());
    bool told = false;
    for (const QString& m : dialogs.messages()) told = told || (m.contains("Cover Page") && m.contains("no cover"));
    EXPECT_TRUE(told) << qPrintable(dialogs.messages().join('|'));
}

// Every pane's captions as the dialog opens from the menu: each stands in its pane, shown, and
// whole (as wide as its text needs), and the key's font size starts at 12.
TEST_F(PdfBookFromDialogTest, EveryPaneCaptionsItsControlsInFull) {
    const struct {
        int pane;
        const char* text;
    } captions[] = {{1, "Thick Line Width"},
                    {1, "Thin Line Width"},
                    {1, "Centre Line Offset"},
                    {1, "X"},
                    {1, "Y"},
                    {1, "B/S"},
                    {1, "Bottom to Top"},
                    {2, "Preview"},
                    {2, "Add a pagemap"},
                    {3, "columns"},
                    {4, "Size"},
                    {4, "< These columns can be resized , text can be over-typed>"},
                    {5, "Notes"},
                    {5, "Include these"},
                    {5, "Compression"}};
    QStringList missing, cut;
    QString fontSize;
    dialogs.act([&](QDialog& d) {
        auto& frm = static_cast<frm_PDF_Export&>(d);
        frm.show();
        QCoreApplication::processEvents();
        fontSize = frm.cmbFontSize->currentText();
        for (const auto& c : captions) {
            frm.ChoicesList->setCurrentRow(c.pane);
            QCoreApplication::processEvents();
            QWidget* pane = frm.PagePanel1->currentWidget();
            QWidget* found = nullptr;
            for (QLabel* l : pane->findChildren<QLabel*>())
                if (l->text() == QLatin1String(c.text)) found = l;
            for (QAbstractButton* b : pane->findChildren<QAbstractButton*>())
                if (b->text() == QLatin1String(c.text)) found = b;
            const QString where = QStringLiteral("%1 (pane %2)").arg(QLatin1String(c.text)).arg(c.pane);
            if (!found || !found->isVisible())
                missing << where;
            else if (found->width() < found->sizeHint().width())
                cut << where + QStringLiteral(": %1 of %2").arg(found->width()).arg(found->sizeHint().width());
        }
        return int(QDialog::Rejected);
    });
    _mnuVector_Action(*win);
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(u'\n'));
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(u'\n'));
    EXPECT_EQ(fontSize, QStringLiteral("12"));
}

// The dialog's boxes, its include list and the cues of its heading fields carry their catalogue
// texts as the menu command opens it (the key-per-page box reads on from the Key box beside it).
TEST_F(PdfBookFromDialogTest, BoxesAndIncludeRowsCarryTheirCatalogueTexts) {
    const struct {
        const char* box;
        const char* key;
    } boxes[] = {{"chknumbers", "mViewRowCol"},      {"FromBott", "mFromBott"},  {"chkCentres", "lPrintcentres"},
                 {"chkPages", "mFileprint1"},        {"chkKeyPerPage", "mEveryPage"}, {"chkKnots", "tFK1"},
                 {"chkBacksKey", "bskey"},            {"chkPDFSize", "tSubtitle"},  {"chkUsedOnly", "mOnlyUsedArea"},
                 {"chkKey", "lPrintKey1"},            {"chkPrintMap", "lAddPageMap"}, {"chkCover", "lCoverPage"}};
    QStringList wrong;
    QStringList rows;
    dialogs.act([&](QDialog& d) {
        auto& frm = static_cast<frm_PDF_Export&>(d);
        for (const auto& b : boxes) {
            const auto* box = frm.findChild<QCheckBox*>(QLatin1String(b.box));
            const QString want = Strings::english(QStringLiteral("Strings.") + QLatin1String(b.key));
            if (!box || box->text() != want)
                wrong << QStringLiteral("%1: '%2', not '%3'")
                             .arg(QLatin1String(b.box), box ? box->text() : QStringLiteral("(none)"), want);
        }
        for (int r = 0; r < frm.lstStitchExcludes->rowCount(); ++r)
            rows << frm.lstStitchExcludes->item(r, 0)->text();
        // A heading field left empty shows, as its cue, the heading the book then takes.
        const std::pair<QLineEdit*, const char*> cues[] = {{frm.txtNumber, "Strings.lNumber"},
                                                           {frm.txtName, "Strings.lname"},
                                                           {frm.txtComments, "Strings.lComments"},
                                                           {frm.txtEstimates, "Strings.msEstLength"}};
        for (const auto& [field, key] : cues)
            if (field->placeholderText() != Strings::english(QLatin1String(key)))
                wrong << QStringLiteral("%1 cue: '%2'").arg(field->objectName(), field->placeholderText());
        return int(QDialog::Rejected);
    });
    _mnuVector_Action(*win);
    EXPECT_TRUE(wrong.isEmpty()) << qPrintable(wrong.join(u'\n'));
    EXPECT_EQ(rows.join(u'|'), QStringLiteral("Full Stitches / Diamonds|Half Stitches|B/S|Special|Images|Beads|"
                                              "Bugles|Knots|Comments"));
}

// Texts with the same English words are separate keys: translated, the tent style box and the
// knots box take their own words, not those of the preview pop-up's tent row or the tool name.
TEST_F(PdfBookFromDialogTest, TwinTextsKeepTheirOwnTranslations) {
    writeAll(tmp.filePath(QStringLiteral("xx.txt")),
             "Strings.mTent\tXX mTent\nStrings.Tent\tXX Tent\nStrings.tFK1\tXX tFK1\nStrings.tFK\tXX tFK\n");
    ASSERT_TRUE(Strings::loadTranslation(QStringLiteral("xx"), tmp.filePath(QStringLiteral("xx.txt"))));
    Strings::setLanguage(QStringLiteral("xx"));
    QString tentBox, knotsBox, knotsRow, previewTent;
    dialogs.act([&](QDialog& d) {
        auto& frm = static_cast<frm_PDF_Export&>(d);
        frm.show();
        QCoreApplication::processEvents();
        tentBox = frm.chkOptions[5]->text();
        knotsBox = frm.chkKnots->text();
        knotsRow = frm.lstStitchExcludes->item(7, 0)->text();
        previewTent = frm.cmbPreview->itemText(4);
        return int(QDialog::Rejected);
    });
    _mnuVector_Action(*win);
    Strings::setLanguage(QString());
    EXPECT_EQ(tentBox, QStringLiteral("XX mTent"));
    EXPECT_EQ(knotsBox, QStringLiteral("XX tFK1"));
    EXPECT_EQ(knotsRow, QStringLiteral("XX tFK1"));
    EXPECT_EQ(previewTent, QStringLiteral("XX Tent"));
}

// The pane list: a picture on every row and the chosen row on a grey band; the pictures over the
// page map, cover and sorter boxes.
TEST_F(PdfBookFromDialogTest, PaneListAndPanesShowTheirPictures) {
    frm_PDF_Export frm(*win);
    frm.show();
    QCoreApplication::processEvents();
    const auto colours = [](const QImage& image) {
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y));
        return seen.size();
    };
    for (int r = 0; r < frm.ChoicesList->count(); ++r) {
        const QImage icon = frm.ChoicesList->item(r)->data(Qt::DecorationRole).value<QImage>();
        EXPECT_GE(colours(icon), 4) << r;
        // The name, after the picture, stands whole in the row.
        const QRect cell = frm.ChoicesList->visualItemRect(frm.ChoicesList->item(r));
        const int end = int(1.2 * cell.height()) +
                        frm.ChoicesList->fontMetrics().horizontalAdvance(frm.ChoicesList->item(r)->text());
        EXPECT_LE(end, frm.ChoicesList->viewport()->width()) << r;
    }
    frm.ChoicesList->setCurrentRow(2);
    QCoreApplication::processEvents();
    const QImage list = frm.ChoicesList->grab().toImage();
    // Near the rows' right ends no picture or text reaches: the band and the list's own grey.
    const auto at = [&](int row) {
        const QRect cell = frm.ChoicesList->visualItemRect(frm.ChoicesList->item(row));
        return QColor(list.pixel(cell.right() - 3, cell.center().y())).rgb();
    };
    EXPECT_EQ(at(2), qRgb(192, 192, 192));
    EXPECT_EQ(at(0), qRgb(240, 240, 240));
    EXPECT_EQ(at(5), qRgb(240, 240, 240));
    for (const char* name : {"ImageWell3", "ImageWell2", "ImageWell8"}) {
        const auto* well = frm.findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(well, nullptr) << name;
        EXPECT_GE(colours(well->pixmap().toImage()), 4) << name;
    }
}

// Choosing the framed view in the preview popup opens the framed-view window at once; behind it the
// preview pane already shows the hint of an empty frame (no framed view is stored yet), and the
// popup goes back to none when the window is given up.
TEST_F(PdfBookFromDialogTest, ChoosingTheFramedViewShowsItsHintWhileTheWindowIsOpen) {
    frm_PDF_Export frm(*win);
    frm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
    frm.ChoicesList->setCurrentRow(2);
    QCoreApplication::processEvents();
    // The rows the pane was painted for.
    struct PaintWatch : QObject {
        const QComboBox* popup = nullptr;
        QList<int> rows;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) rows << popup->currentIndex();
            return false;
        }
    } watch;
    watch.popup = frm.cmbPreview;
    frm.miniPreviewMain1->installEventFilter(&watch);
    bool opened = false;
    QList<int> paintedWhileOpen;
    dialogs.act([&](QDialog& d) {
        opened = dynamic_cast<frmFramedView*>(&d) != nullptr;
        watch.rows.clear();
        QCoreApplication::processEvents(); // the window's own event loop
        paintedWhileOpen = watch.rows;
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(settings().previewpicture.isNull());
    frm.cmbPreview->setCurrentIndex(6);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(paintedWhileOpen.contains(6)) << "the pane still showed the other style's picture";
    EXPECT_EQ(frm.cmbPreview->currentIndex(), 0);
    frm.miniPreviewMain1->removeEventFilter(&watch);
}

TEST_F(PdfBookFromDialogTest, PreviewIllustrationsAreDrawn) {
    frm_PDF_Export frm(*win);
    frm.show();
    const auto colours = [](const QImage& image) {
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) seen.insert(image.pixel(x, y));
        return seen.size();
    };
    frm.ChoicesList->setCurrentRow(2);
    for (const int style : {1, 6}) {
        frm.cmbPreview->setCurrentIndex(style);
        EXPECT_GE(colours(frm.miniPreviewMain1->grab().toImage()), 4) << style;
    }
    EXPECT_TRUE(frm.PreviewIt->text().isEmpty());
    EXPECT_FALSE(frm.PreviewIt->icon().isNull());
    EXPECT_GE(colours(frm.PreviewIt->icon().pixmap(29, 25).toImage()), 4);
}

} // namespace

namespace {

// A page of the book as a picture of scale pixels a point, on white paper.
QImage bookPage(const QString& book, int page, double scale) {
    QPdfDocument doc;
    if (doc.load(book) != QPdfDocument::Error::None) return {};
    const QImage drawn = doc.render(page, (doc.pagePointSize(page) * scale).toSize());
    QImage paper(drawn.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, drawn);
    return paper;
}

TEST_F(PdfBookFromDialogTest, TheStitchesPreviewLaysItsCellsOnTheChartsClothColour) {
    win->ChartTitle.clear();
    win->palRGB[0] = QColor(20, 30, 110); // navy cloth
    win->palRGB[1] = QColor(240, 210, 0);
    // Half stitches of thread 1 with an empty other half.
    for (int y = 40; y < 50; ++y)
        for (int x = 60; x < 70; ++x) {
            win->SetFull(x, y, 1);
            win->SetCul2(x, y, 0);
            win->SetHSDir(x, y, 1);
        }
    const QString book = makeBook(QStringLiteral("navy.pdf"), [](frm_PDF_Export& frm) {
        frm.ChoicesList->setCurrentRow(2);
        frm.cmbPreview->setCurrentIndex(2); // "Stitches"
    });
    ASSERT_FALSE(book.isEmpty());
    ASSERT_EQ(settings().thumbstyle, 2);
    const double k = 4;
    const QImage page = bookPage(book, 0, k); // the preview page comes first
    ASSERT_FALSE(page.isNull());
    const PdfRunGeometry g =
        pdfRunGeometry(QSizeF(page.size()) / k, settings(), win->ChartWidth, win->ChartHeight, false);
    const auto at = [&](int x, int y, double fx, double fy) {
        return page.pixel(int(k * (g.leftMargin + (x + fx) * g.squareSize)),
                          int(k * (g.topMargin + (y + fy) * g.squareSize * win->knitfactor)));
    };
    const auto navy = [](QRgb p) { return qBlue(p) > qRed(p) + 40 && qRed(p) < 110; };
    struct Probe {
        const char* what;
        int x, y;
        double fx, fy;
    };
    const Probe probes[] = {{"an empty cell", 100, 70, 0.5, 0.5},
                            {"another empty cell", 5, 80, 0.3, 0.6},
                            {"the empty half of a split cell", 64, 44, 0.8, 0.2},
                            {"the empty half of another", 68, 48, 0.75, 0.3}};
    for (const Probe& p : probes) {
        const QRgb seen = at(p.x, p.y, p.fx, p.fy);
        EXPECT_TRUE(navy(seen)) << p.what << ": " << qPrintable(QColor(seen).name());
    }
    // The stitched half keeps its thread's colour.
    EXPECT_FALSE(navy(at(62, 42, 0.2, 0.8)));
}

// The shipped coaster's white stitches are stitches: the chart pages draw every one of them, as the
// key lists them.
TEST_F(PdfBookFromDialogTest, TheCoastersWhiteStitchesAreDrawnOnItsChartPages) {
    const QDir samples(testDataPath(QStringLiteral("../../resources/support/sample charts")));
    ASSERT_TRUE(win->LoadChart(samples.filePath(QStringLiteral("Diamond Coaster.chart")), true));
    ASSERT_TRUE(win->bIsPlastic);
    const QString book = makeBook(QStringLiteral("coaster.pdf"));
    ASSERT_FALSE(book.isEmpty());
    const double k = 3;
    const QImage page = bookPage(book, 0, k);
    ASSERT_FALSE(page.isNull());
    PDFSettings run = settings();
    run.gmaxwid = std::min(run.gmaxwid, win->ChartWidth);
    const bool title = run.pdfTitleWanted && !win->ChartTitle.trimmed().isEmpty();
    const PdfCapacity cap = pdfPageCapacity(QSizeF(page.size()) / k, run, win->ChartHeight, title, false, false, 0);
    ASSERT_GE(cap.colsPerPage, win->ChartWidth);
    ASSERT_GE(cap.rowsPerPage, win->ChartHeight);
    int white = 0, bare = 0;
    for (int y = 0; y < win->ChartHeight; ++y)
        for (int x = 0; x < win->ChartWidth; ++x) {
            if (win->palNumber[size_t(win->cul1(x, y))] != QStringLiteral("B5200")) continue;
            ++white;
            // Ink in the middle of the cell, away from the grid lines on its edges.
            const double left = cap.leftMargin + x * cap.squareSize, top = cap.titleBand + cap.topMargin + y * cap.squareSizeY;
            int ink = 0;
            for (double fy = 0.25; fy < 0.76; fy += 0.05)
                for (double fx = 0.25; fx < 0.76; fx += 0.05)
                    ink += qGray(page.pixel(int(k * (left + fx * cap.squareSize)), int(k * (top + fy * cap.squareSizeY)))) < 128;
            bare += ink == 0 ? 1 : 0;
        }
    EXPECT_EQ(white, 54);
    EXPECT_EQ(bare, 0) << "white stitches left as bare paper";
    // The key lists the white thread with its 54 stitches.
    const QList<PageWords> pages = bookWords(book);
    const int keyPage = pageWith(pages, {QStringLiteral("B5200"), QStringLiteral("Snow")});
    ASSERT_GE(keyPage, 0);
    EXPECT_TRUE(pages[keyPage].texts().contains(QStringLiteral("54")));
}

// The pictures of a book as pdfimages lists them: size, coding ("jpeg" or "image") and bytes.
struct BookPicture {
    int width = 0, height = 0;
    QString coding;
    double bytes = 0;
};
QList<BookPicture> bookPictures(const QString& book) {
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), book});
    EXPECT_TRUE(p.waitForFinished(60000));
    QList<BookPicture> list;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines.mid(2)) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() < 15 || f[2] != QStringLiteral("image")) continue;
        QString size = f[14];
        const QChar unit = size.back();
        size.chop(1);
        const double scale = unit == u'K' ? 1024 : unit == u'M' ? 1024 * 1024 : 1;
        list.push_back({f[3].toInt(), f[4].toInt(), f[8], size.toDouble() * scale});
    }
    return list;
}

// The JPEG quality of the document pane reaches the book's pictures: the cover is stored as JPEG,
// smaller the lower the quality; at 100 it is stored without loss.
TEST_F(PdfBookFromDialogTest, TheJpegQualityReachesTheCoverPicture) {
    // A photograph-like cover: soft shading with fine grain.
    QImage photo(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            const int grain = int((x * 7919u + y * 104729u) % 61) - 30;
            photo.setPixel(x, y, qRgb(std::clamp(x * 255 / 320 + grain, 0, 255), std::clamp(y + grain, 0, 255),
                                      std::clamp(160 - grain, 0, 255)));
        }
    const QString cover = QDir(temp.path()).filePath(QStringLiteral("cover.png"));
    ASSERT_TRUE(photo.save(cover));
    settings().PdfCover = true;
    settings().pdfcoverDocument = cover;
    std::map<int, BookPicture> byQuality;
    for (const int quality : {100, 90, 50}) {
        SCOPED_TRACE(quality);
        const QString book = makeBook(QStringLiteral("q%1.pdf").arg(quality), [quality](frm_PDF_Export& frm) {
            frm.ChoicesList->setCurrentRow(5); // the document information
            frm.JpgCompress->setCurrentIndex(frm.JpgCompress->findText(QString::number(quality)));
            ASSERT_GE(frm.JpgCompress->currentIndex(), 0);
        });
        ASSERT_FALSE(book.isEmpty());
        const QList<BookPicture> pictures = bookPictures(book);
        const auto it = std::find_if(pictures.begin(), pictures.end(),
                                     [](const BookPicture& b) { return b.width == 320 && b.height == 240; });
        ASSERT_NE(it, pictures.end()) << "no cover picture in the book";
        byQuality[quality] = *it;
    }
    EXPECT_EQ(byQuality[100].coding, QStringLiteral("image")); // stored without loss
    EXPECT_EQ(byQuality[90].coding, QStringLiteral("jpeg"));
    EXPECT_EQ(byQuality[50].coding, QStringLiteral("jpeg"));
    EXPECT_LT(byQuality[90].bytes, byQuality[100].bytes);
    EXPECT_LT(byQuality[50].bytes, 0.8 * byQuality[90].bytes);
}

// A narrow chart's book leaves the stitches-across setting as the user left it: the next chart's
// dialog shows and counts what a fresh start does, and its book has the pages counted.
TEST_F(PdfBookFromDialogTest, ANarrowChartsBookLeavesTheWidthForTheNextChart) {
    const QDir samples(testDataPath(QStringLiteral("../../resources/support/sample charts")));
    const auto load = [&](const char* name) {
        return win->LoadChart(samples.filePath(QString::fromLatin1(name) + QStringLiteral(".chart")), true);
    };
    struct Shown {
        QString across, pages;
        bool operator==(const Shown&) const = default;
    };
    const auto shown = [](frm_PDF_Export& frm) {
        frm.ChoicesList->setCurrentRow(6); // the page count
        return Shown{frm.lblWidtha->text(), frm.lblPages->text()};
    };
    ASSERT_TRUE(load("Cockerel"));
    ASSERT_EQ(win->ChartWidth, 60);
    Shown fresh;
    {
        frm_PDF_Export frm(*win);
        frm.show();
        fresh = shown(frm);
    }
    ASSERT_FALSE(fresh.pages.isEmpty());
    ASSERT_TRUE(load("Knitted Heart"));
    ASSERT_LT(win->ChartWidth, 60);
    ASSERT_FALSE(makeBook(QStringLiteral("heart.pdf")).isEmpty());
    EXPECT_EQ(settings().gmaxwid, 60);

    ASSERT_TRUE(load("Cockerel"));
    Shown after;
    const QString book = makeBook(QStringLiteral("cockerel.pdf"), [&](frm_PDF_Export& frm) { after = shown(frm); });
    EXPECT_EQ(after, fresh) << qPrintable(after.across + " / " + after.pages);
    ASSERT_FALSE(book.isEmpty());
    EXPECT_EQ(QString::number(pageCount(book)), fresh.pages.section(QLatin1Char(' '), 0, 0));
}

// The size line as the dialog opens on the shipped House Sampler: 80 x 64 stitches at 14 to the inch.
TEST_F(PdfBookFromDialogTest, SizeLineCountsEveryColumnAndRowOfTheSampler) {
    const QDir samples(testDataPath(QStringLiteral("../../resources/support/sample charts")));
    ASSERT_TRUE(win->LoadChart(samples.filePath(QStringLiteral("House Sampler.chart")), true));
    ASSERT_EQ(win->ChartWidth, 80);
    ASSERT_EQ(win->ChartHeight, 64);
    ASSERT_EQ(win->hpival, 14);
    app->bMetric = false;
    frm_PDF_Export frm(*win);
    frm.show();
    EXPECT_EQ(frm.txtSizeDetails->text(), QStringLiteral("5.7 x 4.6 in.  @  14.0 h.p.i"));
}

// The four shipped samples, each made into a book with the dialog exactly as it opens. The books
// are left in the temporary folder ("kestrova-sample-books") for a look at their pages.
TEST_F(PdfBookFromDialogTest, ShippedSamplesMakeBooksWithKeysInsideThePageAtTheDialogsDefaults) {
    const QDir samples(testDataPath(QStringLiteral("../../resources/support/sample charts")));
    const QDir kept(QDir::temp().filePath(QStringLiteral("kestrova-sample-books")));
    QDir().mkpath(kept.path());
    for (const char* name : {"Cockerel", "Diamond Coaster", "House Sampler", "Knitted Heart"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(win->LoadChart(samples.filePath(QString::fromLatin1(name) + QStringLiteral(".chart")), true));
        QStringList headings;
        const QString book = makeBook(QString::fromLatin1(name) + QStringLiteral(".pdf"), {}, &headings);
        ASSERT_FALSE(book.isEmpty());
        const QString copy = kept.filePath(QFileInfo(book).fileName());
        QFile::remove(copy);
        QFile::copy(book, copy);
        const QList<PageWords> pages = bookWords(book);
        // The key page: the one where a word starts with each heading's first letters.
        int keyPage = -1;
        for (int p = 0; p < pages.size() && keyPage < 0; ++p) {
            const QStringList t = pages[p].texts();
            if (std::all_of(headings.begin(), headings.end(), [&](const QString& h) {
                    return std::any_of(t.begin(), t.end(), [&](const QString& w) { return w.startsWith(h.left(2)); });
                }))
                keyPage = p;
        }
        ASSERT_GE(keyPage, 0) << qPrintable(headings.join('|'));
        const double right = pages[keyPage].width - settings().marginright_mm * 72 / 25.4;
        for (const Word& w : pages[keyPage].words) EXPECT_LE(w.xMax, right + 1) << qPrintable(w.text);
    }
}

// The key pages of the shipped samples, with the thread lengths of the preferences' defaults: a
// heading word broken over lines or a length cut inside its figures reads as two words, so each
// word of the key's headings and cells must stand whole. The backstitch key's narrow amount column
// (the box ticked, as the dialog opens for a user) is tried with both of its headings.
TEST_F(PdfBookFromDialogTest, KeyPagesOfTheShippedSamplesBreakNoWord) {
    struct Lengths {
        QString per11 = Routines::Estimate11, per14 = Routines::Estimate14, per16 = Routines::Estimate16,
                per18 = Routines::Estimate18;
        ~Lengths() {
            Routines::Estimate11 = per11, Routines::Estimate14 = per14, Routines::Estimate16 = per16;
            Routines::Estimate18 = per18;
        }
    } kept;
    Routines::Estimate11 = QStringLiteral("0.83knot0.83");
    Routines::Estimate14 = QStringLiteral("0.708knot0.708");
    Routines::Estimate16 = QStringLiteral("0.629knot0.629");
    Routines::Estimate18 = QStringLiteral("0.566knot0.566");
    app->bMetric = false;
    app->ImperialAsYards = true;
    const QDir samples(testDataPath(QStringLiteral("../../resources/support/sample charts")));
    for (const char* name : {"Cockerel", "Diamond Coaster", "House Sampler", "Knitted Heart"})
        for (const bool estimates : {true, false}) {
            SCOPED_TRACE(std::string(name) + (estimates ? " with lengths" : " with counts"));
            ASSERT_TRUE(win->LoadChart(samples.filePath(QString::fromLatin1(name) + QStringLiteral(".chart")), true));
            QStringList headings, cells;
            const QString book = makeBook(QString::fromLatin1(name) + (estimates ? QStringLiteral(" lengths.pdf")
                                                                                 : QStringLiteral(" counts.pdf")),
                                          [&](frm_PDF_Export& frm) {
                                              frm.ChoicesList->setCurrentRow(4); // the key pane
                                              frm.chkEstimate->setChecked(estimates);
                                              frm.chkBacksKey->setChecked(true);
                                          },
                                          &headings, &cells);
            ASSERT_FALSE(book.isEmpty());
            const QList<PageWords> pages = bookWords(book);
            QSet<QString> words;
            for (const PageWords& page : pages)
                for (const Word& w : page.words) words.insert(w.text);
            ASSERT_FALSE(cells.isEmpty());
            ASSERT_TRUE(words.contains(QString::fromLatin1(name).section(u' ', 0, 0))) << "the title was read";
            const auto standsWhole = [](const QSet<QString>& on, const QStringList& texts) {
                for (const QString& text : texts)
                    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
                        EXPECT_TRUE(on.contains(word)) << qPrintable(word) << " of \"" << qPrintable(text) << '"';
            };
            standsWhole(words, headings + cells);
            if (win->colBackStitches.isEmpty()) continue;
            // The backstitch key's page, found by its first heading.
            const int page = pageWith(pages, {Strings::get("msKeyNumberHeading")});
            ASSERT_GE(page, 0);
            const QStringList onPage = pages[page].texts();
            standsWhole(QSet<QString>(onPage.begin(), onPage.end()),
                        {Strings::get("tBackStitch"), estimates ? Strings::get("msKeySkeinsHeading") : app->StitchDescription});
        }
}

} // namespace
