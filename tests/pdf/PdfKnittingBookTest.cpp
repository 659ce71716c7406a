// The pattern book of the shipped knitting sample, made as a user makes it (Export (PDF), the
// dialog at its defaults, OK): numbered from the bottom right, with the dialog saying so.
#include "AppFixture.h"
#include "ChartWindows.h"

#include "app/Kestrova.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "pdf/ui/PdfCommands.h"
#include "pdf/ui/frm_PDF_Export.h"

#include <QCheckBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

namespace {

class PdfKnittingBook : public ChartWindowTest {
protected:
    void SetUp() override {
        ChartWindowTest::SetUp();
        app->pdfSetts = std::make_unique<PDFSettings>();
        app->folder_temp = QDir(documents()).filePath(QStringLiteral("temp"));
        QDir().mkpath(app->folder_temp);
    }
    // The book of the sample with the dialog at its defaults; the "Number rows from the bottom"
    // box as the dialog showed it goes to fromBottom (ticked, enabled).
    QString book(const char* sample, QPair<bool, bool>* fromBottom) {
        const QString chart = QDir(testDataPath(QStringLiteral("../../resources/support/sample charts")))
                                  .filePath(QString::fromLatin1(sample) + QStringLiteral(".chart"));
        EXPECT_TRUE(win->LoadChart(chart, true));
        dialogs.act([fromBottom](QDialog& d) {
            auto& frm = static_cast<frm_PDF_Export&>(d);
            frm.show();
            if (fromBottom) *fromBottom = {frm.FromBott->isChecked(), frm.FromBott->isEnabled()};
            frm.btnOK->click();
            return frm.result ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        const QString out = QDir(documents()).filePath(QString::fromLatin1(sample) + QStringLiteral(".pdf"));
        dialogs.answer(out);
        _mnuVector_Action(*win);
        return out;
    }
    static QStringList words(const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(60000));
        return QString::fromUtf8(p.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\\s+")));
    }
};

} // namespace

TEST_F(PdfKnittingBook, KnittingSampleIsNumberedFromTheBottomRightAndTheDialogSaysSo) {
    QPair<bool, bool> box;
    const QStringList heart = words(book("Knitted Heart", &box));
    EXPECT_TRUE(box.first);   // ticked
    EXPECT_FALSE(box.second); // and not to be cleared: the chart is numbered so whatever it says
    // 31 columns: 10, 20 and 30 counted from the right, where the thick lines are.
    for (const char* n : {"010", "020", "030"}) EXPECT_TRUE(heart.contains(QString::fromLatin1(n))) << n;
    for (const char* n : {"001", "011", "021"}) EXPECT_FALSE(heart.contains(QString::fromLatin1(n))) << n;
    // The setting stays the user's: a cross stitch chart's book after it is numbered from the top.
    EXPECT_FALSE(app->pdfSetts->FromBott);
    book("Cockerel", &box);
    EXPECT_FALSE(box.first);
    EXPECT_TRUE(box.second);
}
