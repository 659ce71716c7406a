// Error reports of a PDF document: always logged, shown unless they are warnings, never stopping.
#include "pdf/PdfErrorEvent.h"

#include "ScriptedDialogs.h"
#include "base/Routines.h"
#include "platform/Dynapdf.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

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
        int type;
        bool shown;
        QVariant answer; // the button pressed, which changes nothing
    } cases[] = {
        {5, QStringLiteral("damaged xref"), 0x2000000, false, {}},
        {5, QStringLiteral("warning with other bits"), 0x2000000 | 0x3, false, {}},
        {3, QStringLiteral("cannot open"), 0, true, 0},
        {3, QStringLiteral("other bits, no warning flag"), 0x1000000 | 0x2, true, 1},
        {7, QString(), 0x4, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        scriptedDialogs().clear();
        if (c.answer.isValid()) scriptedDialogs().answer(c.answer);
        const QStringList before = logLines();
        EXPECT_EQ(pdfErrorEvent(c.code, c.message, c.type), 0);
        const QStringList after = logLines();
        const QString report = QString::number(c.code) + QStringLiteral(": ") + c.message;
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_TRUE(after.last().endsWith(report)) << after.last().toStdString();
        if (!c.shown) {
            EXPECT_TRUE(scriptedDialogs().shown.isEmpty());
            continue;
        }
        ASSERT_EQ(scriptedDialogs().shown.size(), 1);
        const ShownDialog& d = scriptedDialogs().shown.first();
        EXPECT_EQ(d.text, kHeadline + QStringLiteral("\n\n") + report);
        EXPECT_EQ(d.buttons, (QStringList{QStringLiteral("Continue"), QStringLiteral("Cancel")}));
    }
}

// A cover that cannot be read: one log line, one message, and the book is still written.
TEST(PdfErrorEvent, TheDocumentIsFinishedAfterAnError) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile bad(dir.filePath(QStringLiteral("cover.pdf")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("%PDF-1.7\nnothing here");
    bad.close();
    Dynapdf pdf;
    useStandardErrorEvent(pdf);
    const QString out = dir.filePath(QStringLiteral("book.pdf"));
    ASSERT_TRUE(pdf.CreateNewPDF(out));
    const int logged = logLines().size();
    EXPECT_EQ(pdf.ImportPDFFile(bad.fileName(), 1), 0);
    EXPECT_EQ(logLines().size(), logged + 1);
    ASSERT_EQ(scriptedDialogs().shown.size(), 1);
    EXPECT_TRUE(scriptedDialogs().shown.first().text.contains(bad.fileName()));
    ASSERT_TRUE(pdf.Append());
    pdf.WriteText(20, 20, QStringLiteral("page"));
    EXPECT_TRUE(pdf.CloseFile());
    EXPECT_GT(QFile(out).size(), 100);
    EXPECT_EQ(scriptedDialogs().shown.size(), 1);
}

} // namespace
