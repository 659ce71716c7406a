// Import/Export > Export (PDF) onto a disk that fills up: the book's own file (its folder full) and
// the working file its pages are drawn into (the temporary folder full), the failure coming while
// the pages are written and at the very end. The failure is the system's own: the process's
// file-size limit, which the program turns into a write that fails with EFBIG (as a full disk's
// fails with ENOSPC). The program lives, says once what failed and why, keeps the old book byte
// for byte, and leaves nothing beside it or in the temporary folder.
#include "ChartWindows.h"

#include "app/Kestrova.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "pdf/ui/PdfCommands.h"
#include "pdf/ui/frm_PDF_Export.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr qint64 kBlock = 1 << 20; // what the book's writer hands on at a time

class PdfBookFullDisk : public ChartWindowTest {
protected:
    void SetUp() override {
        ChartWindowTest::SetUp();
        ASSERT_TRUE(ownTemp.isValid());
        app->pdfSetts = std::make_unique<PDFSettings>();
        app->folder_temp = ownTemp.path();
        app->pdfSetts->gmaxwid = 20; // a book of a few dozen pages, as a large chart gives
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x)
                win->Add_Stitch(x, y, Chart::kFull, 1 + (x / 7 + y / 5) % 4);
        // The working file goes to the temporary folder: one of this test's own, to see what is left.
        ASSERT_TRUE(QDir().mkpath(tempFolder()));
        oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tempFolder().toLocal8Bit());
        ASSERT_EQ(QDir::tempPath(), QDir(tempFolder()).canonicalPath());
    }
    void TearDown() override {
        oldTemp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", oldTemp);
        ChartWindowTest::TearDown();
    }
    QString tempFolder() const { return tmp.filePath(QStringLiteral("Temp")); }
    QString bookFolder() const { return tmp.filePath(QStringLiteral("Books")); }
    QString book() const { return QDir(bookFolder()).filePath(QStringLiteral("Sampler.pdf")); }

    // The menu command, the dialog at its defaults and OK, the book's name chosen; from OK on the
    // process may write no file past limit bytes (0: no limit). watch runs while the book is made.
    void exportBook(rlim_t limit, const std::function<void()>& watch = {}) {
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        dialogs.act([&](QDialog& d) {
            auto& frm = static_cast<frm_PDF_Export&>(d);
            frm.show();
            frm.btnOK->click();
            if (limit > 0) {
                rlimit limited = old;
                limited.rlim_cur = limit;
                ::setrlimit(RLIMIT_FSIZE, &limited);
            }
            return frm.result ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        const bool replacing = QFileInfo::exists(book());
        dialogs.answer(book());
        if (replacing) dialogs.answer(0); // Yes, replace it
        QTimer watcher;
        if (watch) {
            QObject::connect(&watcher, &QTimer::timeout, watch);
            watcher.start(0);
        }
        _mnuVector_Action(*win);
        ::setrlimit(RLIMIT_FSIZE, &old);
    }
    // What the export said, the question whether to replace the old book aside.
    QStringList said() const {
        QStringList out;
        for (const QString& m : dialogs.messages())
            if (!m.contains(QStringLiteral("already exists"))) out << m;
        return out;
    }
    // The size of the working file open in the temporary folder, 0 when none is: it may have no
    // name there (an unnamed temporary file), so it is found among the process's open files.
    qint64 workingFileSize() const {
        const QString folder = QDir(tempFolder()).canonicalPath() + u'/';
        qint64 size = 0;
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QString& fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
            const QFileInfo link(fds.filePath(fd));
            if (link.symLinkTarget().startsWith(folder)) size = std::max(size, link.size());
        }
        return size;
    }
    QStringList besideTheBook() const {
        return QDir(bookFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QStringList inTheTemporaryFolder() const {
        return QDir(tempFolder())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // An export under the limit: one message naming the folder that filled, the old book byte for
    // byte, nothing left beside it or in the temporary folder, and the window usable again.
    void exportFailsCleanly(rlim_t limit, const QString& filledFolder, const QByteArray& oldBook);

    QTemporaryDir ownTemp;
    QByteArray oldTemp;
};

// The message the user gets: the book named, the folder that could not be written and the system's
// reason; nothing said about damage or about files the user never chose.
void expectOneMessageNamingTheCause(const QStringList& said, const QString& book, const QString& folder) {
    ASSERT_EQ(said.size(), 1) << said.join(QStringLiteral("\n----\n")).toStdString();
    const QString& m = said[0];
    EXPECT_TRUE(m.startsWith(QStringLiteral("An unexpected error occurred while writing to ") +
                             QDir::toNativeSeparators(book)))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QDir::toNativeSeparators(folder) + QStringLiteral(": ") +
                           QString::fromLocal8Bit(std::strerror(EFBIG))))
        << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("damaged"))) << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral(".saving"))) << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("kestrova-pdf"))) << m.toStdString();
}

void PdfBookFullDisk::exportFailsCleanly(rlim_t limit, const QString& filledFolder,
                                         const QByteArray& oldBook) {
    dialogs.clear();
    exportBook(limit);
    expectOneMessageNamingTheCause(said(), book(), filledFolder);
    EXPECT_EQ(readAll(book()), oldBook);
    EXPECT_EQ(besideTheBook(), QStringList{QStringLiteral("Sampler.pdf")});
    EXPECT_TRUE(inTheTemporaryFolder().isEmpty()) << inTheTemporaryFolder().join(u' ').toStdString();
    EXPECT_TRUE(win->isEnabled());
}

} // namespace

// A PDF of pages pages, each of shapes small squares scattered over it, its page contents stored
// without compression as many programs write them; what the book's writer compresses it writes in
// steps of its own, each finished on its way.
static QByteArray coverDocument(int pages, int shapes) {
    std::vector<QByteArray> objects;
    QByteArray kids;
    for (int i = 0; i < pages; ++i)
        kids += QByteArray::number(3 + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    quint32 seed = 12345;
    const auto next = [&seed](int range) {
        return int(((seed = seed * 1664525u + 1013904223u) >> 8) % quint32(range));
    };
    for (int i = 0; i < pages; ++i) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents " +
                          QByteArray::number(4 + 2 * i) + " 0 R >>");
        QByteArray body;
        for (int k = 0; k < shapes; ++k)
            body += QByteArray::number(next(59000) / 100.0, 'f', 2) + ' ' +
                    QByteArray::number(next(84000) / 100.0, 'f', 2) + " 4 4 re f\n";
        objects.push_back("<< /Length " + QByteArray::number(body.size()) + " >>\nstream\n" + body +
                          "endstream");
    }
    QByteArray out = "%PDF-1.4\n";
    QByteArray xref =
        "xref\n0 " + QByteArray::number(qsizetype(objects.size()) + 1) + "\n0000000000 65535 f \n";
    for (size_t k = 0; k < objects.size(); ++k) {
        xref += QByteArray::number(out.size()).rightJustified(10, '0') + " 00000 n \n";
        out += QByteArray::number(qsizetype(k) + 1) + " 0 obj\n" + objects[k] + "\nendobj\n";
    }
    const qsizetype at = out.size();
    return out + xref + "trailer\n<< /Size " + QByteArray::number(qsizetype(objects.size()) + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(at) + "\n%%EOF\n";
}

// The book's own file cannot be written: its folder fills while the finished book goes out, in its
// first block and with only its last bytes refused. A cover PDF of a few
// megabytes makes the book far larger than the pages drawn for it, so only the book's own file
// reaches the limit.
TEST_F(PdfBookFullDisk, TheBooksFolderFillsWhileTheBookIsWritten) {
    QDir().mkpath(bookFolder());
    const QString cover = QDir(tmp.path()).filePath(QStringLiteral("Cover.pdf"));
    writeAll(cover, coverDocument(30, 6000));
    ASSERT_GT(QFileInfo(cover).size(), kBlock);
    app->pdfSetts->PdfCover = true;
    app->pdfSetts->pdfcoverDocument = cover;

    qint64 workingFile = 0;
    exportBook(0, [&] { workingFile = std::max(workingFile, workingFileSize()); });
    const QByteArray oldBook = readAll(book());
    ASSERT_TRUE(oldBook.startsWith("%PDF")) << dialogs.messages().join(u'\n').toStdString();
    const qint64 size = oldBook.size();
    ASSERT_GT(size, kBlock);
    ASSERT_GT(size % kBlock, 4096) << "the last block is too small to fail in";
    ASSERT_GT(workingFile, 0);
    ASSERT_LT(workingFile, kBlock / 2) << "the pages alone would reach the limit";

    const struct {
        const char* where;
        qint64 limit;
    } cases[] = {
        {"the first block", kBlock / 2},
        {"the last bytes", size - (size % kBlock) / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        exportFailsCleanly(rlim_t(c.limit), bookFolder(), oldBook);
    }
}

// The working file cannot be written: the temporary folder fills while the pages are drawn (early,
// with most of the book still to come) and near the end, when the last pages and the file's closing
// tables go out. One message, at once, however many pages were still to come.
TEST_F(PdfBookFullDisk, TheTemporaryFolderFillsWhileThePagesAreDrawn) {
    QDir().mkpath(bookFolder());
    qint64 seen = 0;
    exportBook(0, [&] { seen = std::max(seen, workingFileSize()); });
    const QByteArray oldBook = readAll(book());
    ASSERT_TRUE(oldBook.startsWith("%PDF")) << dialogs.messages().join(u'\n').toStdString();
    ASSERT_GT(seen, 32 * 1024) << "a book too small to fail part-way";

    const struct {
        const char* where;
        qint64 limit;
    } cases[] = {
        {"early", 16 * 1024},
        {"near the end", seen + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        exportFailsCleanly(rlim_t(c.limit), tempFolder(), oldBook);
    }
}

// A report the user answers with Cancel (here: the cover PDF cannot be read) ends the book: the old
// one stays byte for byte, nothing is left behind and nothing more is said. Continue makes the book
// without the cover.
TEST_F(PdfBookFullDisk, CancelInAReportEndsTheBook) {
    QDir().mkpath(bookFolder());
    const QString cover = QDir(tmp.path()).filePath(QStringLiteral("Cover.pdf"));
    writeAll(cover, "%PDF-1.7\nnothing here");
    writeAll(book(), "the old book");
    app->pdfSetts->PdfCover = true;
    app->pdfSetts->pdfcoverDocument = cover;
    for (const int answer : {1, 0}) {
        SCOPED_TRACE(answer == 1 ? "Cancel" : "Continue");
        dialogs.clear();
        dialogs.act([&](QDialog& d) {
            auto& frm = static_cast<frm_PDF_Export&>(d);
            frm.show();
            frm.btnOK->click();
            return frm.result ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        dialogs.answer(book());
        dialogs.answer(0);      // Yes, replace the old book
        dialogs.answer(answer); // the report about the cover
        _mnuVector_Action(*win);
        const QStringList reports = said().filter(QStringLiteral("processing your PDF code"));
        ASSERT_EQ(reports.size(), 1) << said().join(u'\n').toStdString();
        EXPECT_TRUE(reports[0].contains(cover)) << reports[0].toStdString();
        if (answer == 1) {
            EXPECT_EQ(said().size(), 1) << said().join(u'\n').toStdString();
            EXPECT_EQ(readAll(book()), QByteArray("the old book"));
        } else {
            EXPECT_TRUE(readAll(book()).startsWith("%PDF"));
        }
        EXPECT_EQ(besideTheBook(), QStringList{QStringLiteral("Sampler.pdf")});
        EXPECT_TRUE(inTheTemporaryFolder().isEmpty()) << inTheTemporaryFolder().join(u' ').toStdString();
    }
}

// A temporary folder where no working file can be made at all (gone, or a file in its place): one
// message with the folder and the reason, not one for every page the book would have had.
TEST_F(PdfBookFullDisk, NoWorkingFileCanBeMade) {
    QDir().mkpath(bookFolder());
    writeAll(book(), "the old book");
    const QString file = tmp.filePath(QStringLiteral("NotAFolder"));
    writeAll(file, "a file");
    const struct {
        QString folder;
        int error;
    } cases[] = {{tmp.filePath(QStringLiteral("Gone")), ENOENT}, {file, ENOTDIR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const QString gone = c.folder;
        qputenv("TMPDIR", gone.toLocal8Bit());
        dialogs.clear();
        dialogs.act([&](QDialog& d) {
            auto& frm = static_cast<frm_PDF_Export&>(d);
            frm.show();
            frm.btnOK->click();
            return frm.result ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        dialogs.answer(book());
        dialogs.answer(0); // Yes, replace the old book
        _mnuVector_Action(*win);
        const QStringList about = said().filter(gone);
        ASSERT_EQ(about.size(), 1) << said().join(QStringLiteral("\n----\n")).toStdString();
        EXPECT_TRUE(about[0].startsWith(QStringLiteral("An unexpected error occurred while writing to ") +
                                        QDir::toNativeSeparators(book())))
            << about[0].toStdString();
        EXPECT_TRUE(about[0].endsWith(QDir::toNativeSeparators(gone) + QStringLiteral(": ") +
                                      QString::fromLocal8Bit(std::strerror(c.error))))
            << about[0].toStdString();
        EXPECT_FALSE(said().join(u'\n').contains(QStringLiteral("no document is open")));
        EXPECT_EQ(readAll(book()), QByteArray("the old book"));
        EXPECT_EQ(besideTheBook(), QStringList{QStringLiteral("Sampler.pdf")});
    }
}
