// Every file writer under a file-size limit: the write fails part-way, and the writer must say so
// and leave the old file whole, with nothing half-written beside it. The limit is the process's own
// (RLIMIT_FSIZE; the program's start-up has the write fail with EFBIG rather than end the process),
// and is lifted again before anything is checked.
#include "ChartWindows.h"
#include "ZipFixture.h"
#include "base/Strings.h"
#include "base/ToolbarExclusions.h"
#include "chart/ChartArchive.h"
#include "crafts/TunisianInstructions.h"
#include "crafts/TwoColourCrochet.h"
#include "crafts/ui/TwoColourCrochetCommands.h"
#include "design/DesignWindow.h"
#include "design/ForeignFormats.h"
#include "formats/PaletteFile.h"
#include "platform/FileReplace.h"
#include "threads/ThreadsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr rlim_t kLimit = 100;

// The limit for one scope; the old limit comes back at its end.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limited = old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }

private:
    rlimit old{};
};

class WritersUnderLimit : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        win = openStripesChart(*app);
        ASSERT_NE(win, nullptr);
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    QString out(const QString& name) const { return QDir(documents()).filePath(name); }
    // Hidden files a writer left in Documents (staging files), the program's own log aside.
    QStringList leftovers() const {
        QStringList names = QDir(documents()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.removeIf([](const QString& n) { return !n.startsWith(u'.'); });
        return names;
    }

    DesignWindow* win = nullptr;
};

} // namespace

TEST_F(WritersUnderLimit, EveryWriterKeepsTheOldFileAndReportsTheFailure) {
    const QString longText = QString(5000, u'x');
    QList<ThreadEntry> threads;
    for (int i = 0; i < 40; ++i) threads.append({QStringLiteral("DMC %1").arg(300 + i), QStringLiteral("Red"), Qt::red});
    QStringList tags;
    for (int i = 0; i < 40; ++i) tags << QStringLiteral("TOOLBUTTON%1").arg(i);
    const QString archive = out(QStringLiteral("Kestrova_202405_archive.zip"));
    ASSERT_TRUE(writeTestZip(archive, {{QStringLiteral("big.chart"), QByteArray(5000, 'c')}}));
    const Chart twoColour = [this] {
        Chart copy(static_cast<const Chart&>(*win));
        EXPECT_EQ(crafts::prepareTwoColour(copy, false), crafts::TwoColourCheck::Ready);
        return copy;
    }();

    // Each writes its file and answers whether it reported a failure (a false result, an
    // exception, an error text or a message to the user).
    const struct Case {
        const char* what;
        QString file;
        std::function<bool(const QString& path)> write;
    } cases[] = {
        {"staged writer", out("plain.txt"),
         [&](const QString& path) { return !platform::replaceFileContent(path, longText.toUtf8()); }},
        {"instruction text", out("tunisian.txt"),
         [&](const QString& path) {
             QString error;
             const bool ok = SaveInstructionText(path, longText, &error);
             return !ok && !error.isEmpty();
         }},
        {"two-colour CSV", out("filet.csv"),
         [&](const QString& path) {
             dialogs.clear();
             dialogs.answer(1);
             dialogs.answer(path);
             dialogs.answer(0); // replace it
             _mnuLocknFilet_Action(*win);
             return !dialogs.messages().filter(Strings::get("msgWriteErrorIn")).isEmpty();
         }},
        {"two-colour RTF", out("hestrel.rtf"),
         [&](const QString& path) {
             dialogs.clear();
             dialogs.answer(path);
             dialogs.answer(0); // replace it
             _mnuHestrel_Action(*win);
             return !dialogs.messages().filter(Strings::get("msgWriteErrorIn")).isEmpty();
         }},
        {"two-colour PNG", out("pics_front.png"),
         [&](const QString& path) {
             dialogs.clear();
             SaveCrochetPreviews(twoColour, twoColour.cul1(0, 0), path.left(path.size() - 10));
             return !dialogs.messages().filter(Strings::get("msgWriteErrorIn")).isEmpty();
         }},
        {"thread list", out("mine.threads"),
         [&](const QString& path) {
             try {
                 ThreadsFile::write(path, threads);
             } catch (const ThreadsFileError&) {
                 return true;
             }
             return false;
         }},
        {"palette", out("mine.palette"),
         [&](const QString& path) {
             try {
                 PaletteFile::write(path, *win);
             } catch (const PaletteFileError&) {
                 return true;
             }
             return false;
         }},
        {"toolbar exclusions", out("toolbars.txt"),
         [&](const QString& path) { return !ToolbarExclusions::write(path, tags); }},
        {"companion chart", out("chart.cht"),
         [&](const QString& path) {
             dialogs.clear();
             return !SaveCht(*win, path) && !dialogs.messages().isEmpty();
         }},
        {"chart from the archive", out("big.chart"),
         [&](const QString& path) {
             QString why;
             const QString copy = extractArchivedChart({QStringLiteral("big.chart"), {}, archive},
                                                       QFileInfo(path).absolutePath(), 1 << 20,
                                                       [](const QString&) { return true; }, &why);
             return copy.isEmpty() && why.startsWith(QLatin1String("failed: "));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(c.file, "old");
        bool reported = false;
        {
            FileSizeLimit limit(kLimit);
            reported = c.write(c.file);
        }
        EXPECT_TRUE(reported) << "a short write reported as success";
        EXPECT_EQ(readAll(c.file), QByteArray("old"));
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
        // Without the limit the same writer succeeds, with more than the limit's bytes.
        c.write(c.file);
        EXPECT_GT(QFileInfo(c.file).size(), qint64(kLimit));
    }
}

// No writer probes the chosen file by writing into it: another name of the same file (a hard
// link) keeps the old content, and the chosen name gets the new one whole.
TEST_F(WritersUnderLimit, NoProbeIsWrittenIntoTheChosenFile) {
    const QString chosen = out("filet.csv");
    const QString otherName = out("filet-link.csv");
    writeAll(chosen, "old");
    ASSERT_TRUE(::link(QFile::encodeName(chosen).constData(), QFile::encodeName(otherName).constData()) == 0);
    dialogs.answer(1);
    dialogs.answer(chosen);
    dialogs.answer(0); // replace it
    _mnuLocknFilet_Action(*win);
    EXPECT_EQ(readAll(otherName), QByteArray("old"));
    EXPECT_GT(readAll(chosen).size(), 100);

    // The same when the write then fails: neither name holds anything but the old content.
    writeAll(otherName, "older");
    ::unlink(QFile::encodeName(chosen).constData());
    ASSERT_TRUE(::link(QFile::encodeName(otherName).constData(), QFile::encodeName(chosen).constData()) == 0);
    dialogs.clear();
    dialogs.answer(1);
    dialogs.answer(chosen);
    dialogs.answer(0); // replace it
    {
        FileSizeLimit limit(kLimit);
        _mnuLocknFilet_Action(*win);
    }
    EXPECT_EQ(readAll(chosen), QByteArray("older"));
    EXPECT_EQ(readAll(otherName), QByteArray("older"));
}
