// Error reports of a PDF document: always logged, shown unless they are warnings; Cancel, or a failed
// write, stops the document.
#include "pdf/PdfErrorEvent.h"

#include "ScriptedDialogs.h"
#include "base/Routines.h"
#include "platform/Dynapdf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks error reporting at two levels: first the handler called directly with a table of codes
// and types, then the same handler installed on a real document that imports a broken cover. Both
// tests queue button presses in the shared scripted dialogs before the call that may open a box,
// then compare what was shown and what was logged. The log is read back whole from disk and keeps
// growing, so each check compares line counts before and after.
QStringList logLines() {
    QFile f(Routines::debugLogPath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

const QString kHeadline = QStringLiteral("An error occurred while processing your PDF code.");

TEST(PdfErrorEvent, WarningsAreLoggedOnlyErrorsAreAlsoShown) {
    const struct {
        int code;
        QString message;
        // Bit 0x2000000 alone marks a warning, whatever else is set: 0x2000003 is only logged,
        // while 0x1000002 lacks it and is shown.
        int type;
        bool shown;
        QVariant answer; // the button pressed: Continue 0, Cancel 1, none closes the box
        int result;      // 1 stops the document
        // Left out of a row, this stays true, so only the failed write expects a plain message
        // without buttons.
        bool asked = true;
    } cases[] = {
        {5, QStringLiteral("damaged xref"), 0x2000000, false, {}, 0},
        {5, QStringLiteral("warning with other bits"), 0x2000000 | 0x3, false, {}, 0},
        {3, QStringLiteral("cannot open"), 0, true, 0, 0},
        {3, QStringLiteral("other bits, no warning flag"), 0x1000000 | 0x2, true, 1, 1},
        {7, QString(), 0x4, true, {}, 1},
        // A failed write has ended the document: a message, nothing to choose.
        {4,
         QStringLiteral("cannot write the PDF file in /books: No space left on device"),
         0x1,
         true,
         {},
         1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        scriptedDialogs().clear();
        // Validity is tested, not the value, because Continue is 0. An empty answer queues
        // nothing, and for code 7 the box closed without a choice must count as Cancel.
        if (c.answer.isValid()) scriptedDialogs().answer(c.answer);
        const QStringList before = logLines();
        EXPECT_EQ(pdfErrorEvent(c.code, c.message, c.type), c.result);
        const QStringList after = logLines();
        const QString report = QString::number(c.code) + QStringLiteral(": ") + c.message;
        // Stops the test here if nothing was logged, since last() on an empty list is invalid.
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_TRUE(after.last().endsWith(report)) << after.last().toStdString();
        if (!c.shown) {
            EXPECT_TRUE(scriptedDialogs().shown.isEmpty());
            continue;
        }
        ASSERT_EQ(scriptedDialogs().shown.size(), 1);
        const ShownDialog& d = scriptedDialogs().shown.first();
        EXPECT_EQ(d.text, kHeadline + QStringLiteral("\n\n") + report);
        EXPECT_EQ(d.kind, c.asked ? QStringLiteral("ask") : QStringLiteral("message"));
        if (c.asked)
            EXPECT_EQ(d.buttons, (QStringList{QStringLiteral("Continue"), QStringLiteral("Cancel")}));
    }
}

// A cover that cannot be read: one log line and one message. Continue writes the book without it;
// Cancel stops the document: nothing is written, nothing more is said.
TEST(PdfErrorEvent, ContinueFinishesTheDocumentCancelStopsIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile bad(dir.filePath(QStringLiteral("cover.pdf")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("%PDF-1.7\nnothing here");
    bad.close();
    for (const int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        scriptedDialogs().clear();
        scriptedDialogs().answer(answer);
        Dynapdf pdf;
        useStandardErrorEvent(pdf);
        const QString out = dir.filePath(QStringLiteral("book%1.pdf").arg(answer));
        ASSERT_TRUE(pdf.CreateNewPDF(out));
        const int logged = logLines().size();
        // The import returns 0 after either answer; only failed() tells Continue from Cancel.
        EXPECT_EQ(pdf.ImportPDFFile(bad.fileName(), 1), 0);
        EXPECT_EQ(logLines().size(), logged + 1);
        ASSERT_EQ(scriptedDialogs().shown.size(), 1);
        EXPECT_TRUE(scriptedDialogs().shown.first().text.contains(bad.fileName()));
        EXPECT_EQ(pdf.failed(), answer == 1);
        // These calls are made after Cancel too, to prove that drawing on a stopped document adds
        // no further box or log line.
        pdf.Append();
        pdf.WriteText(20, 20, QStringLiteral("page"));
        pdf.Rectangle(10, 10, 20, 20, Dynapdf::pmFill);
        EXPECT_EQ(pdf.CloseFile(), answer == 0);
        if (answer == 0)
            EXPECT_GT(QFile(out).size(), 100);
        else
            EXPECT_FALSE(QFile::exists(out));
        EXPECT_EQ(scriptedDialogs().shown.size(), 1);
        EXPECT_EQ(logLines().size(), logged + 1);
    }
    // Hidden files are listed as well, so a leftover temporary file from the cancelled book1.pdf
    // would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("book0.pdf"), QStringLiteral("cover.pdf")}));
}

} // namespace
