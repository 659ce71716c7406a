// Every save that extends a typed name asks before it replaces the file it will really write:
// "Rose" typed beside "Rose.chart" or "Rose.CHART" is a question about that file, and "No" leaves
// it as it was, with no second file beside it. Onto a full disk, each keeps that file and says why
// it could not write the new one.
#include "AppFixture.h"
#include "ChartWindows.h"

#include "base/SaveTarget.h"
#include "base/Strings.h"
#include "base/ToolbarExclusions.h"
#include "crafts/ui/TunisianCommands.h"
#include "crafts/ui/TwoColourCrochetCommands.h"
#include "design/ClothAndTracingCommands.h"
#include "design/DesignWindow.h"
#include "design/PaletteCommands.h"
#include "pdf/PDFSettings.h"
#include "pdf/ui/PdfExportEntry.h"
#include "windows/FileExportCommands.h"
#include "windows/frmEditThreads.h"
#include "pdf/ui/frm_PDF_Export.h"
#include "windows/frmFramedView.h"
#include "windows/frmToolbarExclusions.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

struct SaveCommand;

class SaveOverExistingFile : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        win = openStripesChart(*app);
        ASSERT_NE(win, nullptr);
        if (!app->pdfSetts) app->pdfSetts = std::make_unique<PDFSettings>();
        QDir().mkpath(folder());
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    QString folder() const { return tmp.filePath(QStringLiteral("Mine")); }
    QStringList listing() const {
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    int shownOf(const char* kind) const {
        int n = 0;
        for (const ShownDialog& d : dialogs.shown)
            n += d.kind == QLatin1String(kind);
        return n;
    }
    // A fresh folder that holds only the user's own Rose<extension>, the window's flags and the
    // scripted answers cleared, and the answers the command asks before its file dialog given.
    QString freshFolderWithRose(const QString& extension, const QByteArray& own, const SaveCommand& c);

    DesignWindow* win = nullptr;
};

struct SaveCommand {
    const char* name;
    const char* extension;  // what a bare name gets
    QList<QVariant> before; // answers to what the command asks before its file dialog
    std::function<void(DesignWindow&)> run;
    QList<QVariant> after = {}; // answers to what it asks once the file is chosen
};

QString SaveOverExistingFile::freshFolderWithRose(const QString& extension, const QByteArray& own,
                                                  const SaveCommand& c) {
    QDir(folder()).removeRecursively();
    QDir().mkpath(folder());
    const QString existing = QDir(folder()).filePath(QStringLiteral("Rose") + extension);
    writeAll(existing, own);
    win->bIsborder = false;
    win->bAlphabetSize = false;
    dialogs.clear();
    for (const QVariant& a : c.before)
        dialogs.answer(a);
    return existing;
}

const SaveCommand kSaveCommands[] = {
    {"File > Save As",
     ".chart",
     {},
     [](DesignWindow& w) { w.menuItem(QStringLiteral("FileSaveAs"))->trigger(); }},
    {"File > Save As of a border",
     ".border",
     {},
     [](DesignWindow& w) {
         w.bIsborder = true;
         w.FileSaveAsCode(true, false, false);
     }},
    {"the alphabet save",
     ".chart",
     {},
     [](DesignWindow& w) {
         w.bAlphabetSize = true;
         w.FileSaveAsCode(true, false, false);
     }},
    {"the read-only copy", ".CHART", {}, [](DesignWindow& w) { _mFilemFileSaveAsReadOnly_Action(w); }},
    {"a selection as a motif",
     ".motif",
     {},
     [](DesignWindow& w) {
         w.selectedx = 2, w.selectedy = 2, w.selectedxx = 8, w.selectedyy = 6;
         w.StartSelector(2, 2, 8, 6);
         w.saveasmotif(false, false, QString());
     }},
    {"the palette", ".palette", {}, [](DesignWindow& w) { PaletteSaveCurrentPaletteas_v(w); }},
    {"the key as CSV", ".csv", {}, [](DesignWindow& w) { _mnuCSV_Action(w); }},
    {"the stitched view as PNG", ".png", {}, [](DesignWindow& w) { _mnuExportStitch_Action(w); }},
    {"the thumbnail as PNG", ".png", {}, [](DesignWindow& w) { _ExportPNG_Action(w); }},
    {"the companion chart",
     ".cht",
     {},
     [](DesignWindow& w) { w.menuItem(QStringLiteral("mFileCrossStitchRyx"))->trigger(); },
     {0}},
    {"the PDF pattern book", ".pdf", {}, [](DesignWindow& w) { saveasPDF(w, nullptr, false); }},
    {"the filet rows as CSV", ".csv", {1}, [](DesignWindow& w) { _mnuLocknFilet_Action(w); }},
    {"the two-colour crochet text", ".rtf", {}, [](DesignWindow& w) { _mnuHestrel_Action(w); }},
    {"the Tunisian text", ".txt", {QVariantMap{{QStringLiteral("button"), QStringLiteral("cmdOK")}}},
     [](DesignWindow& w) { Tunisian(w, false); }},
    {"the Tunisian PDF", ".pdf", {QVariantMap{{QStringLiteral("button"), QStringLiteral("cmdOK1")}}},
     [](DesignWindow& w) { Tunisian(w, false); }},
    {"a thread list",
     ".threads",
     {},
     [](DesignWindow&) {
         frmEditThreads editor;
         editor.savethreads(QStringLiteral("Mine"));
     }},
};

// "Rose" typed where a Rose file of the command's kind is, its extension in either case: the
// question names that file. "No" keeps it byte for byte and writes nothing beside it; "Yes"
// replaces that very file, with no second one that differs only in the extension's case.
TEST_F(SaveOverExistingFile, ABareNameAsksAboutTheFileItWouldReplace) {
    const QByteArray own = "the user's own file, not to be lost";
    for (const SaveCommand& c : kSaveCommands) {
        const QString extension = QString::fromLatin1(c.extension);
        for (const QString& existingExtension : {extension.toLower(), extension.toUpper()}) {
            for (const int answer : {1, 0}) {
                SCOPED_TRACE(std::string(c.name) + " over Rose" + existingExtension.toStdString() +
                             (answer == 0 ? ", Yes" : ", No"));
                const QString existing = freshFolderWithRose(existingExtension, own, c);
                dialogs.answer(QDir(folder()).filePath(QStringLiteral("Rose")));
                dialogs.answer(answer);
                if (answer == 0)
                    for (const QVariant& a : c.after)
                        dialogs.answer(a);
                c.run(*win);

                ASSERT_GE(shownOf("save"), 1) << "the file dialog was never shown";
                const QString question =
                    Strings::get("msgReplaceExistingFile").arg(QFileInfo(existing).fileName());
                EXPECT_TRUE(dialogs.wasShown(question)) << dialogs.messages().join(u'|').toStdString();
                EXPECT_EQ(listing(), QStringList{QFileInfo(existing).fileName()});
                if (answer == 1) {
                    // "No" goes back to the file dialog, which is then cancelled.
                    EXPECT_EQ(shownOf("save"), 2);
                    EXPECT_EQ(readAll(existing), own);
                } else {
                    EXPECT_NE(readAll(existing), own);
                    EXPECT_GT(QFileInfo(existing).size(), 0);
                }
            }
        }
    }
}

// Where nothing is in the way, a bare name gets the extension and nothing is asked; a name with
// another ending keeps it and gets the extension after it.
TEST_F(SaveOverExistingFile, NothingInTheWayAsksNothing) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"Key", "Key.csv"}, {"Key.CSV", "Key.CSV"}, {"csv.out", "csv.out.csv"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        dialogs.clear();
        dialogs.answer(QDir(folder()).filePath(QString::fromLatin1(k.typed)));
        _mnuCSV_Action(*win);
        EXPECT_EQ(shownOf("ask"), 0);
        EXPECT_EQ(listing(), QStringList{QString::fromLatin1(k.written)});
    }
}

// The pieces the saves share: the extension a typed name gets, and which existing file counts as
// the one a save writes.
TEST(SaveTarget, ExtensionAndTheFileThatCounts) {
    const struct {
        const char* typed;
        const char* extension;
        const char* result;
    } names[] = {{"/m/Rose", ".chart", "/m/Rose.chart"},
                 {"/m/Rose.CHART", ".chart", "/m/Rose.CHART"},
                 {"/m/a.motif.txt", ".motif", "/m/a.motif.txt.motif"},
                 {"/m/list", "", "/m/list"},
                 {"/m/Rose.chart", ".CHART", "/m/Rose.chart"}};
    for (const auto& n : names)
        EXPECT_EQ(withSaveExtension(QString::fromLatin1(n.typed), QString::fromLatin1(n.extension)),
                  QString::fromLatin1(n.result))
            << n.typed;

    QTemporaryDir dir;
    const auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    writeAll(at("Rose.CHART"), "x");
    writeAll(at("rose.border"), "x");
    writeAll(at("Both.chart"), "x");
    writeAll(at("Both.CHART"), "x");
    writeAll(at("a[1].chart"), "x");
    // Only the extension's case may differ; an exact match wins.
    EXPECT_EQ(existingSaveFile(at("Rose.chart")), at("Rose.CHART"));
    EXPECT_EQ(existingSaveFile(at("Rose.Chart")), at("Rose.CHART"));
    EXPECT_EQ(existingSaveFile(at("Rose.border")), at("Rose.border"));
    EXPECT_EQ(existingSaveFile(at("ROSE.chart")), at("ROSE.chart"));
    EXPECT_EQ(existingSaveFile(at("Both.CHART")), at("Both.CHART"));
    EXPECT_EQ(existingSaveFile(at("a[1].CHART")), at("a[1].chart"));
    EXPECT_EQ(existingSaveFile(at("Tulip.chart")), at("Tulip.chart"));
}

} // namespace

namespace {

// The process may write no file past this many bytes for one scope: a write then fails part-way,
// as on a full disk (the program has it fail with EFBIG rather than end the process).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit limited = old;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old{};
};

constexpr rlim_t kLimit = 64;

// Among the messages the user was shown, the failure with the system's cause: its text for the
// failed write, or a chart's own words for the same.
void expectTheCauseNamed(const QList<ShownDialog>& shown) {
    const QString cause = QString::fromLocal8Bit(std::strerror(EFBIG));
    QStringList said;
    for (const ShownDialog& d : shown)
        if (d.kind == u"message") said << d.text;
    EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                            [&](const QString& m) {
                                return m.contains(cause) || m.contains(QStringLiteral("file size limit"));
                            }))
        << said.join(QStringLiteral("\n----\n")).toStdString();
}

} // namespace

// Onto a full disk every save keeps the file it would have replaced byte for byte, leaves nothing
// beside it, and tells the user why it failed, not only that it did.
TEST_F(SaveOverExistingFile, OntoAFullDiskTheOldFileStaysAndTheCauseIsNamed) {
    const QByteArray own = "the user's own file, not to be lost";
    for (const SaveCommand& c : kSaveCommands) {
        SCOPED_TRACE(c.name);
        const QString existing = freshFolderWithRose(QString::fromLatin1(c.extension), own, c);
        dialogs.answer(existing);
        dialogs.answer(0); // replace it
        for (const QVariant& a : c.after)
            dialogs.answer(a);
        {
            FileSizeLimit limit(kLimit);
            c.run(*win);
        }
        expectTheCauseNamed(dialogs.shown);
        EXPECT_EQ(readAll(existing), own);
        EXPECT_EQ(listing(), QStringList{QFileInfo(existing).fileName()});
    }
}

// The same for the writers that replace a file without a save dialog: the colours added to the
// user's own thread list, a thread list installed, the toolbar choice, a PDF preset and the framed
// view's picture.
TEST_F(SaveOverExistingFile, WritersWithoutASaveDialogNameTheCauseToo) {
    const QByteArray own = "the user's own file, not to be lost";
    const QString source = tmp.filePath(QStringLiteral("Maker.threads"));
    QByteArray list;
    for (int i = 0; i < 20; ++i)
        list += QByteArray::number(300 + i) + ",\"Red\",255\r\n";
    writeAll(source, list + "STOP\r\n");
    const struct {
        const char* what;
        QString file;
        std::function<void(const QString& file)> write;
    } cases[] = {
        {"the colours added to my threads", QDir(app->Folder_Threads).filePath(QStringLiteral("_My Threads.threads")),
         [this](const QString&) { addColoursToMyThreads(*win); }},
        {"a thread list installed", QDir(app->Folder_Threads).filePath(QStringLiteral("Maker.threads")),
         [&](const QString&) {
             dialogs.answer(0); // install it
             app->Event_OpenDocument(source);
         }},
        {"the toolbar choice", QDir(folder()).filePath(QStringLiteral("toolbars.txt")),
         [](const QString& file) {
             // Every tool hidden: a choice of a few hundred bytes.
             const ToolbarExclusionSet before = Routines::ToolbarExclusions;
             Routines::ToolbarExclusions = ToolbarExclusions::parse(toolbarCustomisationTags().join(u'\n').toUtf8());
             {
                 frmToolbarExclusions window;
                 window.sideFilePath = file;
                 window.bSomethingchanged = true;
                 window.btnDone_action();
             }
             Routines::ToolbarExclusions = before;
         }},
        {"a PDF preset", QDir(folder()).filePath(QStringLiteral("Mine.PDFX")),
         [this](const QString& file) {
             frm_PDF_Export window(*win);
             window.savePreset(file, false);
         }},
        {"the framed view", QDir(folder()).filePath(QStringLiteral("Framed.png")),
         [this](const QString& file) {
             frmFramedView view;
             view.preview = QImage(300, 200, QImage::Format_RGB32);
             view.preview.fill(Qt::darkGreen);
             view.parentwin = win;
             view.render();
             dialogs.answer(file);
             dialogs.answer(0); // replace it
             view.cmd_export_action();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir().mkpath(QFileInfo(c.file).absolutePath());
        writeAll(c.file, own);
        dialogs.clear();
        {
            FileSizeLimit limit(kLimit);
            c.write(c.file);
        }
        expectTheCauseNamed(dialogs.shown);
        EXPECT_EQ(readAll(c.file), own);
        QStringList beside = QDir(QFileInfo(c.file).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        beside.removeIf([&](const QString& n) { return !n.startsWith(u'.'); });
        EXPECT_TRUE(beside.isEmpty()) << beside.join(u' ').toStdString();
    }
}
