// The chart's marks in the pattern book, the way a user makes it: the menu command, the dialog with
// one chart style ticked, OK, then the page looked at as a picture.
#include "AppFixture.h"
#include "ChartWindows.h"

#include "app/Kestrova.h"
#include "chart/Knot.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "pdf/ui/PdfCommands.h"
#include "pdf/ui/frm_PDF_Export.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class PdfChartMarksBook : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        win = openTestChart(*app, 30, 30, 3);
        ASSERT_NE(win, nullptr);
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
    // The book of one chart style, grid off, everything else at the dialog's defaults.
    QString makeBook(int style) {
        dialogs.act([&](QDialog& d) {
            auto& frm = static_cast<frm_PDF_Export&>(d);
            frm.show();
            for (QCheckBox* box : frm.chkOptions) box->setChecked(false);
            frm.chkOptions[size_t(style)]->setChecked(true);
            frm.chkGrid->setChecked(false);
            frm.btnOK->click();
            return frm.result ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        const QString book = QDir(temp.path()).filePath(QStringLiteral("style%1.pdf").arg(style));
        dialogs.answer(book);
        _mnuVector_Action(*win);
        return QFile::exists(book) ? book : QString();
    }
    QImage firstPage(const QString& book, int dpi) {
        const QString stem = QDir(temp.path()).filePath(QStringLiteral("page"));
        QProcess p;
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                             QStringLiteral("1"), QStringLiteral("-r"), QString::number(dpi),
                                             QStringLiteral("-singlefile"), QStringLiteral("-png"), book, stem});
        EXPECT_TRUE(p.waitForFinished(60000));
        return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }

    DesignWindow* win = nullptr;
    QTemporaryDir temp;
};

bool whiteish(QRgb c) {
    return qRed(c) > 235 && qGreen(c) > 235 && qBlue(c) > 235;
}

// A block mark of a symbol style carries its symbol on white, as the style's cells do; symbols on
// colour keep the colour under the symbol.
TEST_F(PdfChartMarksBook, BlockMarksOfTheSymbolStylesPutTheirSymbolOnWhite) {
    addKnot(9, 2, 12, 14); // two cells by two, nothing else near it
    struct Case {
        int style;
        bool onWhite;
    };
    for (const Case c : {Case{1, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.style);
        const QString book = makeBook(c.style);
        ASSERT_FALSE(book.isEmpty());
        const QImage page = firstPage(book, 100);
        ASSERT_FALSE(page.isNull());
        // The mark: whatever is not white in the middle of the chart area (the cells are in row 2).
        QRect box;
        for (int y = page.height() / 5; y < page.height() * 3 / 5; ++y)
            for (int x = page.width() / 5; x < page.width() * 4 / 5; ++x)
                if (!whiteish(page.pixel(x, y))) box |= QRect(x, y, 1, 1);
        ASSERT_GT(box.width(), 20) << "no mark";
        int white = 0, all = 0;
        for (int y = box.top() + 2; y < box.bottom() - 1; ++y)
            for (int x = box.left() + 2; x < box.right() - 1; ++x, ++all)
                white += whiteish(page.pixel(x, y));
        if (c.onWhite)
            EXPECT_GT(white, all / 5) << white << " of " << all;
        else
            EXPECT_LT(white, all / 20) << white << " of " << all;
    }
}

} // namespace
