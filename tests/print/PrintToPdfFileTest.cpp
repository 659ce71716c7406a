// File > Print..., Print, and in the print dialog "Print to File (PDF)" over an earlier print-out:
// the new file takes the old one's place only when whole. A write that fails (here past the
// process's file-size limit, as on a full disk) keeps the old file, names the cause, and leaves
// the print window open for another try.
#include "AppFixture.h"

#include "app/CommandRegistry.h"
#include "design/DesignWindow.h"
#include "print/ui/frmPrintSettings.h"

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

class PrintToPdfFile : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        QDir().mkpath(folder());
        const QString chart = QDir(folder()).filePath(QStringLiteral("Cockerel.chart"));
        ASSERT_TRUE(QFile::copy(
            testDataPath(QStringLiteral("../../resources/support/sample charts/Cockerel.chart")), chart));
        app->Event_OpenDocument(chart);
        win = app->iActiveDoc >= 0 ? app->charts[app->iActiveDoc] : nullptr;
        ASSERT_NE(win, nullptr);
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    QString folder() const { return tmp.filePath(QStringLiteral("Prints")); }
    QStringList hiddenLeftovers() const {
        return QDir(folder())
            .entryList(QDir::Files | QDir::Hidden | QDir::System)
            .filter(QRegularExpression(QStringLiteral("^\\.")));
    }

    // The print dialog's answer: Print to File (PDF) with target; from then on a file-size limit of
    // limit bytes when above 0, which the caller lifts.
    void answerPrintDialog(const QString& target, rlim_t limit) {
        dialogs.act([target, limit](QDialog& p) {
            auto& pd = dynamic_cast<QPrintDialog&>(p);
            pd.printer()->setOutputFormat(QPrinter::PdfFormat);
            pd.printer()->setOutputFileName(target);
            if (limit > 0) {
                rlimit limited{};
                ::getrlimit(RLIMIT_FSIZE, &limited);
                limited.rlim_cur = limit;
                ::setrlimit(RLIMIT_FSIZE, &limited);
            }
            return int(QDialog::Accepted);
        });
    }

    // File > Print..., then Print with the print dialog answered as above. Whether the print
    // window closed as after a success.
    bool printToFile(const QString& target, rlim_t limit) {
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        bool closed = false;
        dialogs.act([&](QDialog& d) {
            auto* f = qobject_cast<frmPrintSettings*>(&d);
            if (!f) return int(QDialog::Rejected);
            f->Event_Activate();
            answerPrintDialog(target, limit);
            f->btnPrint_action();
            ::setrlimit(RLIMIT_FSIZE, &old);
            closed = f->result() == QDialog::Accepted;
            return f->result();
        });
        EXPECT_TRUE(app->commandRegistry().run(QStringLiteral("FilePrint"), -1, win, app.get()));
        ::setrlimit(RLIMIT_FSIZE, &old);
        return closed;
    }

    // A menu command that prints straight away, its print dialog answered as above.
    void runSheetCommand(const char* name, int index, const QString& target, rlim_t limit) {
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        answerPrintDialog(target, limit);
        EXPECT_TRUE(app->commandRegistry().run(QString::fromLatin1(name), index, win, app.get()));
        ::setrlimit(RLIMIT_FSIZE, &old);
    }

    DesignWindow* win = nullptr;
};

} // namespace

TEST_F(PrintToPdfFile, AFailedWriteKeepsTheEarlierPrintOutAndSaysWhy) {
    const QString target = QDir(folder()).filePath(QStringLiteral("Cockerel.pdf"));
    writeAll(target, "the earlier print-out");
    ::chmod(QFile::encodeName(target).constData(), 0640);

    EXPECT_FALSE(printToFile(target, 16 * 1024)) << "the window closed as after a success";
    const QStringList said = dialogs.messages().filter(
        QStringLiteral("The PDF %1 could not be written").arg(QDir::toNativeSeparators(target)));
    ASSERT_EQ(said.size(), 1) << dialogs.messages().join(u'\n').toStdString();
    EXPECT_TRUE(said[0].endsWith(QStringLiteral("File too large"))) << said[0].toStdString();
    EXPECT_EQ(readAll(target), QByteArray("the earlier print-out"));
    EXPECT_TRUE(hiddenLeftovers().isEmpty()) << hiddenLeftovers().join(u' ').toStdString();

    // Without the limit the same print replaces it whole, its permissions kept, and says nothing.
    dialogs.clear();
    EXPECT_TRUE(printToFile(target, 0));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(target), QPdfDocument::Error::None);
    EXPECT_GE(pdf.pageCount(), 2) << "chart and key pages";
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0640));
    EXPECT_TRUE(hiddenLeftovers().isEmpty()) << hiddenLeftovers().join(u' ').toStdString();
}

// The sheets printed straight from the menus (the colourways sheet, the thread sorter) go the same
// way: a failed write keeps the earlier file and says why; a whole one replaces it.
TEST_F(PrintToPdfFile, SheetsFromTheMenusKeepTheEarlierFileWhenTheWriteFails) {
    const struct Case {
        const char* command;
        int index;
    } cases[] = {{"mnuColorways", -1}, {"mnuThreadSorter", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const QString target = QDir(folder()).filePath(QStringLiteral("sheet.pdf"));
        writeAll(target, "the earlier sheet");
        dialogs.clear();
        runSheetCommand(c.command, c.index, target, 4 * 1024);
        const QStringList said = dialogs.messages().filter(
            QStringLiteral("The PDF %1 could not be written").arg(QDir::toNativeSeparators(target)));
        ASSERT_EQ(said.size(), 1) << dialogs.messages().join(u'\n').toStdString();
        EXPECT_TRUE(said[0].endsWith(QStringLiteral("File too large"))) << said[0].toStdString();
        EXPECT_EQ(readAll(target), QByteArray("the earlier sheet"));
        EXPECT_TRUE(hiddenLeftovers().isEmpty()) << hiddenLeftovers().join(u' ').toStdString();

        dialogs.clear();
        runSheetCommand(c.command, c.index, target, 0);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
        QPdfDocument pdf;
        ASSERT_EQ(pdf.load(target), QPdfDocument::Error::None);
        EXPECT_GE(pdf.pageCount(), 1);
        EXPECT_TRUE(hiddenLeftovers().isEmpty()) << hiddenLeftovers().join(u' ').toStdString();
    }
}
