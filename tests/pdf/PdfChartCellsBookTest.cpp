// The cells of the chart pages in the pattern book, made the way a user makes it: the menu command,
// the dialog with one chart style ticked, OK, then the page looked at as a picture.
#include "AppFixture.h"
#include "BookFromTheMenu.h"
#include "ChartWindows.h"

#include "app/Kestrova.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "pdf/ui/PdfCommands.h"
#include "pdf/ui/frm_PDF_Export.h"
#include "platform/Dialogs.h"
#include "base/Strings.h"
#include "render/SymbolFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QSlider>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPainterPath>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <zlib.h>

namespace {


// What a page's drawing does, read back from the book: each filled or stroked path with its box,
// fill colour and line width.
struct DrawnPath {
    QString op; // "f", "f*", "S", ...
    QRectF box;
    QColor fill;
    double width = 0;
};

QByteArray inflated(const QByteArray& in) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {};
    QByteArray out;
    char buf[65536];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buf, int(sizeof buf - z.avail_out));
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}

// The paths of every page drawing of the book, in the order the book holds them.
QList<QList<DrawnPath>> drawnPaths(const QString& book) {
    QFile f(book);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray pdf = f.readAll();
    QList<QList<DrawnPath>> pages;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        const qsizetype start = at + 7, end = pdf.indexOf("endstream", start);
        if (end < 0) break;
        const QByteArray content = inflated(pdf.mid(start, end - start));
        if (!content.contains(" cm")) continue;
        QList<DrawnPath> paths;
        struct State {
            QColor fill;
            double width = 0;
        };
        QList<State> stack{State{}};
        QList<double> nums;
        QRectF box;
        bool inPath = false;
        auto addPoint = [&](double x, double y) {
            // united() drops empty rectangles, and a path starts as one point
            if (!inPath) box = QRectF(x, y, 0, 0);
            box.setCoords(std::min(box.left(), x), std::min(box.top(), y), std::max(box.right(), x),
                          std::max(box.bottom(), y));
            inPath = true;
        };
        for (const QByteArray& tok : content.simplified().split(' ')) {
            bool ok = false;
            const double v = tok.toDouble(&ok);
            if (ok) {
                nums << v;
                continue;
            }
            State& st = stack.last();
            if (tok == "q") {
                stack << st;
            } else if (tok == "Q") {
                if (stack.size() > 1) stack.removeLast();
            } else if (tok == "w" && !nums.isEmpty()) {
                st.width = nums.last();
            } else if (tok == "scn" && nums.size() >= 3) {
                st.fill = QColor::fromRgbF(float(nums[nums.size() - 3]), float(nums[nums.size() - 2]),
                                           float(nums.last()));
            } else if ((tok == "m" || tok == "l") && nums.size() >= 2) {
                addPoint(nums[nums.size() - 2], nums.last());
            } else if (tok == "c" && nums.size() >= 6) {
                for (qsizetype i = nums.size() - 6; i < nums.size(); i += 2) addPoint(nums[i], nums[i + 1]);
            } else if (tok == "re" && nums.size() >= 4) {
                const qsizetype n = nums.size();
                addPoint(nums[n - 4], nums[n - 3]);
                addPoint(nums[n - 4] + nums[n - 2], nums[n - 3] + nums.last());
            } else if (tok == "f" || tok == "f*" || tok == "S" || tok == "B" || tok == "B*" || tok == "b") {
                if (inPath) paths.push_back({QString::fromLatin1(tok), box, st.fill, st.width});
                inPath = false;
            } else if (tok == "n") {
                inPath = false;
            }
            nums.clear();
        }
        pages.push_back(paths);
    }
    return pages;
}

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

class PdfChartCellsBook : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        win = openTestChart(*app, 30, 30, 3);
        ASSERT_NE(win, nullptr);
        app->pdfSetts = std::make_unique<PDFSettings>();
        app->folder_temp = temp.path();
        SymbolFont::applyDefaultSymbolMapping(); // the symbols' characters, as fresh preferences give them
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    // The book of one chart style, grid off unless asked, everything else at the dialog's defaults.
    QString makeBook(int style, const QString& name, const std::function<void(frm_PDF_Export&)>& act = {}) {
        return bookFromTheMenu(dialogs, *win, QDir(temp.path()).filePath(name), [&](frm_PDF_Export& frm) {
            onlyStyleWithoutGrid(frm, style);
            if (act) act(frm);
        });
    }
    // Page number (from 1) at dpi.
    QImage page(const QString& book, int number, int dpi) { return bookPage(book, number, dpi, temp.path()); }

    DesignWindow* win = nullptr;
    QTemporaryDir temp;
};


// With "TTF Font" a whole cell's symbol is its character at 0.8 of the cell, centred across the cell
// by its advance and hung from the cell's top: the outline on the page is the font's own glyph at
// that size, wherever the screen's resolution stands. The character is text on the page, as on the
// key page: a reader finds and copies it, at the place of its outline.
TEST_F(PdfChartCellsBook, FontSymbolsAreSizedToTheCellCentredOnItAndWrittenAsText) {
    app->bUseTTFFontsForPDF = true;
    win->Add_Stitch(2, 2, Chart::kFull, 1);
    const QString book = makeBook(3, QStringLiteral("symbols.pdf")); // symbols on colour: the cell is drawn too
    ASSERT_FALSE(book.isEmpty());
    const QList<QList<DrawnPath>> pages = drawnPaths(book);
    ASSERT_FALSE(pages.isEmpty());
    const QList<DrawnPath>& paths = pages.first();
    qsizetype cell = -1;
    for (qsizetype i = 0; i < paths.size() && cell < 0; ++i)
        if (paths[i].op == u'f' && near(paths[i].fill, win->palRGB[1])) cell = i;
    ASSERT_GE(cell, 0) << "no cell of thread 1";
    ASSERT_LT(cell + 1, paths.size());
    const QRectF box = paths[cell].box;
    const QRectF glyphOnPage = paths[cell + 1].box; // the symbol's fill follows its cell
    ASSERT_GT(box.width(), 5.0);

    QRawFont raw = QRawFont::fromFont(QFont(SymbolFont::family()));
    ASSERT_TRUE(raw.isValid());
    raw.setPixelSize(0.8 * box.width());
    const QList<quint32> glyphs = raw.glyphIndexesForString(Strings::symsubcourier(int(win->palSymbol[1])));
    ASSERT_EQ(glyphs.size(), 1);
    const double advance = raw.advancesForGlyphIndexes(glyphs).first().x();
    const QRectF expected = raw.pathForGlyph(glyphs.first())
                                .boundingRect()
                                .translated(box.left() + (box.width() - advance) / 2, box.top() + raw.ascent());
    EXPECT_NEAR(glyphOnPage.width(), expected.width(), 0.1);
    EXPECT_NEAR(glyphOnPage.height(), expected.height(), 0.1);
    EXPECT_NEAR(glyphOnPage.center().x(), expected.center().x(), 0.25); // advances may be rounded
    EXPECT_NEAR(glyphOnPage.center().y(), expected.center().y(), 0.5); // the metrics' ascent may be rounded

    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), book, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString words = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    const QString symbol = Strings::symsubcourier(int(win->palSymbol[1]));
    const double origin = box.left() + (box.width() - advance) / 2;
    bool found = false;
    for (auto it = word.globalMatch(words); it.hasNext() && !found;) {
        const auto m = it.next();
        QString text = m.captured(3);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        found = text == symbol && std::abs(m.captured(1).toDouble() - origin) < 0.3 &&
                std::abs(m.captured(2).toDouble() - (origin + advance)) < 0.3;
    }
    EXPECT_TRUE(found) << "no symbol text at the cell's outline in\n" << words.toStdString();
}

// The dialog's page count draws no grid: the layout picture it leaves for the dialog is the same
// with the grid ticked or not.
TEST_F(PdfChartCellsBook, APageCountDrawsNoGrid) {
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) win->Add_Stitch(x, y, Chart::kFull, 1 + (x / 7 + y / 5) % 3);
    const QString thumb = QDir(app->folder_temp).filePath(QStringLiteral("Thumb.PNG"));
    QList<QImage> layouts;
    for (const bool grid : {true, false}) {
        QFile::remove(thumb);
        dialogs.act([&](QDialog& d) {
            auto& frm = static_cast<frm_PDF_Export&>(d);
            frm.show();
            frm.chkGrid->setChecked(grid);
            frm.SizeSlider->setValue(26); // two pages across
            frm.ChoicesList->setCurrentRow(6); // the pane that counts the pages
            return int(QDialog::Rejected);
        });
        _mnuVector_Action(*win);
        layouts << QImage(thumb).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(layouts.last().isNull()) << "no layout picture";
    }
    int differing = 0;
    for (int y = 0; y < layouts[0].height(); ++y)
        for (int x = 0; x < layouts[0].width(); ++x) differing += layouts[0].pixel(x, y) != layouts[1].pixel(x, y);
    EXPECT_EQ(differing, 0);
}

} // namespace
