// Messages and questions come from the text catalogue: under a translation the user reads the
// translated text, not the English one built into the code.
#include "AppFixture.h"
#include "app/CommandRegistry.h"
#include "base/Strings.h"
#include "chart/Chart.h"
#include "chart/StructureEdits.h"
#include "design/DesignWindow.h"
#include "design/SidePanel.h"
#include "render/SymbolSheet.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <functional>

namespace {

// Checks that four messages reach the user through the loaded translation. The fixture opens one
// blank 30 by 30 chart and keeps its window in win. The test then builds a small translation table
// from the case keys, loads it, switches to it and runs each case's act. A text counts whether act
// returns it or a dialog shows it. TearDown resets the language, which is shared state outside the
// fixture.
class TranslatedMessagesTest : public AppFixture {
public:
    using AppFixture::app;

protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        app->bShowContext = false;
        QDir().mkpath(app->folder_support);
        QDir().mkpath(app->folder_RecentClips);
        const int slot = app->CreateNewDoc(30, 30, 14.0, true, false, false, false, false);
        // A negative slot cast to size_t would index far outside charts, so setup stops here
        // first.
        ASSERT_GE(slot, 0);
        win = app->charts[size_t(slot)];
        win->Event_Activate();
    }
    void TearDown() override {
        Strings::setLanguage(QString());
        closeAllCharts();
        AppFixture::TearDown();
    }

public:
    DesignWindow* win = nullptr;
};

TEST_F(TranslatedMessagesTest, MessagesAndQuestionsShowTheTranslatedText) {
    const struct {
        const char* key;
        std::function<QString(TranslatedMessagesTest&)> act; // returns a text the code made itself
    } cases[] = {
        {"msgDeleteAllClips",
         [](TranslatedMessagesTest& t) {
             Listbox1_CellClick(*t.win, 4, 0, true); // control-click on the clipboards row
             return QString();
         }},
        {"msgNotAPicture",
         [](TranslatedMessagesTest& t) {
             t.win->Layer_InsertPicture(QStringLiteral("IMAGE")); // the file dialog is cancelled
             return QString();
         }},
        {"msgBorderNoRepeat",
         [](TranslatedMessagesTest&) {
             // The side borders take 5 + 5 = 10, the whole width, so no column is left between
             // them to repeat; planBorder then gives no plan and puts its reason in why.
             Chart border;
             border.ChartWidth = 10;
             border.ChartHeight = 10;
             border.borderLeft = border.borderright = 5;
             QString why;
             EXPECT_FALSE(planBorder(border, 20, 20, &why).has_value());
             return why;
         }},
        {"msgReplaceOwnSymbols",
         [](TranslatedMessagesTest& t) {
             // The question is asked only when the support folder holds a mysymbols.png, so one is
             // written before the command runs.
             QImage own(SymbolSheet::kWidth, SymbolSheet::kTile, QImage::Format_RGB32);
             own.fill(Qt::white);
             EXPECT_TRUE(own.save(QDir(t.app->folder_support).filePath(QStringLiteral("mysymbols.png"))));
             t.app->commandRegistry().run(QStringLiteral("mPrefsReplaceSymbolspng"), -1, t.win, t.app.get());
             return QString();
         }},
    };
    QByteArray table;
    // Each key becomes one tab-separated line, such as Strings.msgNotAPicture, a tab, then XX
    // msgNotAPicture.
    for (const auto& c : cases)
        table += QByteArray("Strings.") + c.key + "\tXX " + c.key + "\n";
    const QString file = tmp.filePath(QStringLiteral("xx.txt"));
    writeAll(file, table);
    ASSERT_TRUE(Strings::loadTranslation(QStringLiteral("xx"), file));
    Strings::setLanguage(QStringLiteral("xx"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Without this, a dialog from an earlier case could satisfy or fail the checks below.
        dialogs.clear();
        const QString translated = QStringLiteral("XX ") + QString::fromLatin1(c.key);
        const QString made = c.act(*this);
        EXPECT_TRUE(made == translated || dialogs.wasShown(translated)) << made.toStdString();
        EXPECT_FALSE(
            dialogs.wasShown(Strings::english(QStringLiteral("Strings.") + QString::fromLatin1(c.key))));
    }
}

} // namespace
