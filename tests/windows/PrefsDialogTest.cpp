/*
 * Checks how the preferences dialog reads the application's fields into its sheet and how OK,
 * Cancel and failures carry values back. The dialog takes its values when it is built, so a test
 * sets the fields first, builds the dialog, edits the grid's copy and then presses a button. After
 * OK the results are looked for in the fields, in the shared Routines::Brenn_Prefs store and in
 * the file on disk. Answers to prompts are queued before the action that asks. Separate tests
 * cover the text rules behind the thread tabs without opening a dialog.
 */
#include "AppFixture.h"
#include "app/CommandRegistry.h"
#include "app/classProperties.h"
#include "base/PreferenceGlobals.h"
#include "base/Preferences.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "platform/FileReplace.h"
#include "platform/PopupMenu.h"
#include "platform/SystemFonts.h"
#include "render/SymbolSheet.h"
#include "windows/PrefsTabs.h"
#include "windows/frmPrefs.h"
#include "windows/pInspector.h"

#include <cerrno>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Opens the application so that the preference store exists, and puts an installed font in place
// so that OK can run without a question. The tests share the app fields and the static Routines
// values, so each sets the ones it relies on.
class PrefsDialog : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->Event_Open();
        ASSERT_NE(Routines::Brenn_Prefs, nullptr);
        // The section's name is translated text and also serves as the key for its rows, so it is
        // looked up once here.
        general = Strings::get("General");
        // A font the system has, so that OK asks nothing about it.
        ASSERT_FALSE(QFontDatabase::families().isEmpty());
        app->fontname = QFontDatabase::families().first();
    }
    void TearDown() override {
        // The popup chooser is shared by the whole process. Putting back one that picks nothing
        // stops a choice made in one test from reaching the next.
        platform::setPopupChooser([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
        closeAllCharts();
        AppFixture::TearDown();
    }
    QString prefsFile() const { return Preferences::PrefsFile(); }
    // Rows of the General section in the dialog's list.
    static int generalRows(frmPrefs& d, const QString& section) {
        // Rows start with their section and a tab. The tab is part of the match, so a section
        // whose name merely begins the same is not counted.
        int n = 0;
        for (int i = 0; i < d.props().ItemCount(); ++i)
            if (d.props().Get(i).startsWith(section + '\t')) ++n;
        return n;
    }
    // The grid's own copy: what OK reads.
    static classProperties& sheet(frmPrefs& d) { return d.insp()->property_data(); }

    QString general;
};

// The Dither row is present for methods 1 and 2 and absent for others. It stands before the
// toolbar captions row, so its presence moves idxToolbar from 9 to 10.
TEST_F(PrefsDialog, DitherRowOnlyForKnownMethods) {
    // Each case gives the stored method, the expected rows and captions index, and the method
    // after OK. Without a Dither row, OK stores 1.
    struct Case {
        int method;
        int rows;
        int idxToolbar;
        int afterOK;
    };
    for (const Case c : {Case{0, 34, 9, 1}, Case{1, 35, 10, 1}, Case{2, 35, 10, 2}, Case{7, 34, 9, 1}}) {
        app->mDitherMethod = c.method;
        frmPrefs d(*app);
        EXPECT_EQ(generalRows(d, general), c.rows) << c.method;
        EXPECT_EQ(d.idxToolbar, c.idxToolbar) << c.method;
        // The index is used by OK to find the row, so it must point at the captions row with and
        // without the Dither row.
        EXPECT_TRUE(d.props().Get(d.idxToolbar).contains(Strings::get("cToolbarCaptions")));
        d.btnOK_action();
        EXPECT_EQ(app->mDitherMethod, c.afterOK) << c.method;
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    // Choosing "Simple" in the grid stores 2.
    app->mDitherMethod = 1;
    frmPrefs d(*app);
    // Picks the second entry of the popup. value() gives a null action if there are fewer entries,
    // which means no choice.
    platform::setPopupChooser([](QMenu& m, const QPoint&) { return m.actions().value(1); });
    pInspector* grid = d.insp();
    // The row is searched by its label, since its position depends on the rows above it. The -1
    // makes the ASSERT below fail if it is not found.
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text() == "Dither") row = r;
    ASSERT_GE(row, 0);
    // A click on the value column opens the popup, and the chooser set above answers it in place
    // of a user.
    ASSERT_TRUE(grid->Event_CellClick(row, 1, 10, 5));
    d.btnOK_action();
    EXPECT_EQ(app->mDitherMethod, 2);
}

// Types a text into one row at a time, presses OK and reads the field. It shows which values are
// limited and which pass unchanged.
TEST_F(PrefsDialog, ValuesReadBackWithTheirLimits) {
    // The row is given as a string key or as plain label text, and the field as a function, so one
    // loop can check members of different types.
    struct Case {
        const char* row;
        QString typed;
        std::function<QVariant(Kestrova&)> field;
        QVariant expected;
    };
    // The undo buffer is held between 5 and 40: 2 gives 5, 100 gives 40, and text that is no
    // number ends at 5. The strand count of -3 passes as typed. A colour reads as red, green,
    // blue, so &H102030 is 16, 32, 48.
    const Case cases[] = {
        {"Undo Buffer", "2", [](Kestrova& a) { return QVariant(a.maxclipboards); }, 5},
        {"Undo Buffer", "100", [](Kestrova& a) { return QVariant(a.maxclipboards); }, 40},
        {"Undo Buffer", "abc", [](Kestrova& a) { return QVariant(a.maxclipboards); }, 5},
        {"Undo Buffer", "17", [](Kestrova& a) { return QVariant(a.maxclipboards); }, 17},
        {"tssize", "7", [](Kestrova& a) { return QVariant(a.pdfSetts->mPDFFatTent); }, 7},
        {"lDefStrand", "-3", [](Kestrova& a) { return QVariant(a.iSTrands); }, -3},
        {"Copyright", "", [](Kestrova& a) { return QVariant(a.defcopyright); }, QString()},
        {"nZoomWhenPaste", "False", [](Kestrova& a) { return QVariant(a.bZoomWhenPaste); }, false},
        {"lStopFlood", "true", [](Kestrova& a) { return QVariant(a.bFloodStops); }, true},
        {"mBackColor", "&H102030", [](Kestrova& a) { return QVariant(a.bColor); }, QColor(0x10, 0x20, 0x30)},
    };
    for (const Case& c : cases) {
        // These two start with the opposite of what the cases expect, so a field that OK failed to
        // write would show.
        app->defcopyright = "mine";
        app->bFloodStops = false;
        frmPrefs d(*app);
        // Translated labels are looked up by their key, and rows whose label is not in the strings
        // use the text itself.
        const QString key =
            Strings::hasKey(QString("Strings.") + c.row) ? Strings::get(c.row) : QString(c.row);
        // The row's own type is read and handed back to Put, so the edit changes the value and not
        // how OK reads it.
        const int type = sheet(d).GetType(general, key);
        sheet(d).Put(general, key, c.typed, type);
        d.btnOK_action();
        EXPECT_EQ(c.field(*app), c.expected) << c.row << " " << c.typed.toStdString();
    }
    // The stitch effect has no row but is kept within 0..100.
    for (const auto& [before, after] : {std::pair{-3, 0}, std::pair{250, 100}, std::pair{60, 60}}) {
        app->StitchEffect = before;
        frmPrefs d(*app);
        d.btnOK_action();
        EXPECT_EQ(app->StitchEffect, after);
    }
}

// The row's number counts the choices from 1, while the field counts from 0. A stored 1 shows as
// "02|", and a stored 5 is outside the three choices, shows as "01|" and is saved as 0.
TEST_F(PrefsDialog, ToolbarCaptionsOutsideTheChoicesShowNone) {
    for (const auto& [stored, shown, pick, afterOK] :
         {std::tuple{5, "01|", -1, 0}, std::tuple{1, "02|", -1, 1}, std::tuple{0, "01|", 2, 2},
          std::tuple{2, "03|", 1, 1}}) {
        app->toolbarshortcuts = stored;
        frmPrefs d(*app);
        EXPECT_TRUE(d.props().Get(d.idxToolbar).endsWith(QString(shown) + "None,Name,Shortcuts"));
        // A pick of -1 leaves the row alone. Any other pick is written as the row would hold it,
        // so 2 becomes "03|".
        if (pick >= 0)
            sheet(d).List(general, Strings::get("cToolbarCaptions"),
                          QString("0%1|None,Name,Shortcuts").arg(pick + 1));
        d.btnOK_action();
        EXPECT_EQ(app->toolbarshortcuts, afterOK) << stored;
    }
}

// Fixes the order and size of the sections, which the stored row indexes depend on.
TEST_F(PrefsDialog, FilePrintPdfAndMacSections) {
    frmPrefs d(*app);
    // Sections in sheet order with their row counts.
    QList<QPair<QString, int>> sections;
    for (int i = 0; i < d.props().ItemCount(); ++i) {
        const QString section = d.props().Get(i).section('\t', 0, 0);
        // A new entry starts whenever the section changes, so a section split into two runs would
        // be listed twice and fail the comparison.
        if (sections.isEmpty() || sections.last().first != section) sections.append({section, 0});
        ++sections.last().second;
    }
    // The 35 rows of the first section include the Dither row.
    const QList<QPair<QString, int>> expected{
        {general, 35}, {"File", 3}, {"Print", 9}, {"PDF Export", 7}, {"Mac", 2}};
    EXPECT_EQ(sections, expected);
    // The icon row is the first of the two rows in the last section.
    EXPECT_EQ(d.idxIcon, d.props().ItemCount() - 2);
}

// The two limited numbers follow different rules. The symbol percentage falls back to 80 when it
// is outside 50 to 100, while the graphics factor is cut to the nearest end of 0 to 3.
TEST_F(PrefsDialog, PrintAndPdfValuesWithTheirLimits) {
    struct Case {
        const char* section;
        const char* row;
        QString typed;
        std::function<QVariant(Kestrova&)> field;
        QVariant expected;
    };
    auto scale = [](Kestrova& a) { return QVariant(a.pdfSetts->pdfScale); };
    auto factor = [](Kestrova& a) { return QVariant(a.OverridePrintQuality); };
    // At the edges 50 and 100 are kept while 49 and 101 become 80. The factor 7 becomes 3, -1
    // becomes 0, and text that is no number gives 80 for the one and 0 for the other. The overlap
    // has no lower limit at zero, so -2 stays.
    const Case cases[] = {
        {"PDF Export", "Symbol % (if not TTF)", "49", scale, 80},
        {"PDF Export", "Symbol % (if not TTF)", "50", scale, 50},
        {"PDF Export", "Symbol % (if not TTF)", "100", scale, 100},
        {"PDF Export", "Symbol % (if not TTF)", "101", scale, 80},
        {"PDF Export", "Symbol % (if not TTF)", "abc", scale, 80},
        {"Print", "Graphics factor (do not adjust)", "2.5", factor, 2.5},
        {"Print", "Graphics factor (do not adjust)", "7", factor, 3.0},
        {"Print", "Graphics factor (do not adjust)", "-1", factor, 0.0},
        {"Print", "Graphics factor (do not adjust)", "abc", factor, 0.0},
        {"Print", "lUseOverLap", "-2", [](Kestrova& a) { return QVariant(a.pdfSetts->pdfOverlap); }, -2},
        {"File", "lMakeBackups", "False", [](Kestrova& a) { return QVariant(a.makebackups); }, false},
        {"PDF Export", "lchangestopal", "True",
         [](Kestrova& a) { return QVariant(a.pdfSetts->bKeyChangesAffectPalette); }, true},
    };
    for (const Case& c : cases) {
        // Starts from false so that the case that types "True" proves OK wrote it.
        app->pdfSetts->bKeyChangesAffectPalette = false;
        frmPrefs d(*app);
        const QString key =
            Strings::hasKey(QString("Strings.") + c.row) ? Strings::get(c.row) : QString(c.row);
        const int type = sheet(d).GetType(c.section, key);
        // None of these rows is plain text. Stopping here keeps a value from being put in under a
        // type that the row does not have.
        ASSERT_NE(type, int(classProperties::Text)) << c.row;
        sheet(d).Put(c.section, key, c.typed, type);
        d.btnOK_action();
        EXPECT_EQ(c.field(*app), c.expected) << c.row << " " << c.typed.toStdString();
    }
}

// The choices pair with the numbers as 2 default, 1 current view and 0 full chart. An unknown
// number such as 7 shows as the full chart and is stored as 0.
TEST_F(PrefsDialog, ChartIconChoicesRunBackwards) {
    const QString icon = Strings::get("cIcon");
    for (const auto& [stored, shown, afterOK] :
         {std::tuple{2, "cDefault", 2}, std::tuple{1, "cCurrentView", 1}, std::tuple{0, "cFullChart", 0},
          std::tuple{7, "cFullChart", 0}}) {
        app->M_deficon = stored;
        frmPrefs d(*app);
        EXPECT_EQ(List_Item(d.props().Get("Mac", icon, QString())), Strings::get(shown)) << stored;
        d.btnOK_action();
        EXPECT_EQ(app->M_deficon, afterOK) << stored;
    }
}

// Runs the font check through its outcomes: found in another spelling, missing with the offer
// taken, missing but already in use, and missing with the question cancelled.
TEST_F(PrefsDialog, TheFontIsCheckedAgainstTheInstalledOnes) {
    const QString font = Strings::get("mFont");
    {
        frmPrefs d(*app);
        // The dialog's family list is replaced after it is built, so the outcome does not depend
        // on the fonts of the machine.
        d.fontFamilies = {"DejaVu Sans", "Noto Serif"};
        sheet(d).Put("Print", font, QString("noto SERIF"), -1);
        d.btnOK_action();
        // The match ignores case, and the installed spelling is stored rather than the typed one.
        EXPECT_EQ(app->fontname, "Noto Serif");
        EXPECT_TRUE(dialogs.shown.isEmpty());
    }
    {
        frmPrefs d(*app);
        d.fontFamilies = {"DejaVu Sans"};
        sheet(d).Put("Print", font, QString("Nowhere Sans"), -1);
        // Answer 0 accepts the font offered in the question. It has to be queued before OK, which
        // asks at once.
        dialogs.answer(0);
        d.btnOK_action();
        // The way out is a font this system has.
        EXPECT_TRUE(dialogs.wasShown("Nowhere Sans: Not Found. DejaVu Sans?"));
        EXPECT_EQ(app->fontname, "DejaVu Sans");
    }
    {
        // The font in use is never questioned, installed or not.
        dialogs.clear();
        // Set before the dialog is built, so the dialog sees this name as the font already in use.
        app->fontname = "Gone Sans";
        frmPrefs d(*app);
        d.fontFamilies = {"DejaVu Sans"};
        d.btnOK_action();
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(app->fontname, "Gone Sans");
    }
    // Cancel keeps the dialog open and changes nothing at all.
    dialogs.clear();
    // Known values for each thing the cancelled OK could have changed, including a file whose
    // exact bytes can be compared later.
    app->fontname = "DejaVu Sans";
    app->toolbarshortcuts = 0;
    app->bZoomWhenPaste = true;
    writeAll(prefsFile(), "kept=1\r\n");
    frmPrefs d(*app);
    d.fontFamilies = {"DejaVu Sans"};
    // An empty font name is treated as missing too, so the question starts with nothing before its
    // colon.
    sheet(d).Put("Print", font, QString(), -1);
    sheet(d).Put(general, Strings::get("nZoomWhenPaste"), false);
    sheet(d).List(general, Strings::get("cToolbarCaptions"), "03|None,Name,Shortcuts");
    dialogs.answer(1);
    d.btnOK_action();
    EXPECT_TRUE(dialogs.wasShown(": Not Found. DejaVu Sans?"));
    // The font question comes before anything is applied. The edits made above must therefore
    // reach neither the fields nor the file, and the button must be ready for another try.
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(app->fontname, "DejaVu Sans");
    EXPECT_TRUE(app->bZoomWhenPaste);
    EXPECT_EQ(app->toolbarshortcuts, 0);
    EXPECT_EQ(readAll(prefsFile()), "kept=1\r\n");
    EXPECT_EQ(d.btnOK()->caption(), "OK");
}

// A first start: the text font is one this system has, so OK with nothing changed asks nothing.
TEST_F(PrefsDialog, FreshPreferencesAskNothingAboutTheFont) {
    // SetUp put in a font by hand, so the application is opened again to let the startup choose
    // its own.
    app->Event_Open();
    dialogs.clear();
    const QStringList installed = QFontDatabase::families();
    EXPECT_FALSE(platform::installedFontFamily(app->fontname, installed).isEmpty()) << app->fontname.toStdString();
    frmPrefs d(*app);
    d.btnOK_action();
    // Other messages are allowed here. The test rejects only those that say a font was not found.
    for (const QString& shown : dialogs.messages())
        EXPECT_FALSE(shown.contains(QStringLiteral("Not Found"))) << shown.toStdString();
    EXPECT_FALSE(platform::installedFontFamily(app->fontname, installed).isEmpty());
}

// Follows OK into the store and then the file: the values must be right in memory and again when a
// separate reader loads them from disk.
TEST_F(PrefsDialog, OKStoresItsKeysAndSavesTheFile) {
    app->dfEstimate = 1.2;
    app->bMetric = true;
    app->bFloodStops = false;
    app->defcopyright = "(c) me";
    frmPrefs d(*app);
    d.btnOK_action();
    const QString text = readText(prefsFile());
    const QStringList lines = text.split("\r\n");
    auto valueOf = [&](const QString& key) {
        QStringList found;
        for (const QString& line : lines)
            if (line.section('=', 0, 0).trimmed().compare(key, Qt::CaseInsensitive) == 0) found << line;
        return found;
    };
    // Looks only for the presence of each key. The values that have a fixed form are checked one
    // by one below.
    for (const char* key :
         {"ShowCloth",       "Deficon",     "DefFont",       "Metric",        "Overlap",
          "BSGrey",          "Centres",     "ViewCentres",   "BSThickness",   "Estimate",
          "saverecentclips", "bAllowClip",  "PasteLines",    "DefStrandsNew", "Floodstops",
          "FileCompatible",  "optOutlines", "optZipArchive", "preferletters", "ShowBSinPreview",
          "DefCopyright"})
        EXPECT_EQ(Routines::Brenn_Prefs->value(key).has_value(), true) << key;
    // The estimate is written with three decimals, so 1.2 becomes "1.200".
    EXPECT_EQ(Routines::Brenn_Prefs->value("Estimate"), QString("1.200"));
    EXPECT_EQ(Routines::Brenn_Prefs->value("Metric"), QString("true"));
    // The key was listed above as "Floodstops", so this lookup also shows that case does not
    // matter.
    EXPECT_EQ(Routines::Brenn_Prefs->value("floodstops"), QString("false"));
    EXPECT_EQ(Routines::Brenn_Prefs->value("DefCopyright"), QString("(c) me"));
    // The file is the store: one line for "Floodstops" whatever its spelling.
    Preferences reread;
    reread.Initialise();
    ASSERT_TRUE(reread.GetPrefs(prefsFile()));
    EXPECT_EQ(reread.value("Estimate"), QString("1.200"));
    EXPECT_EQ(reread.value("FileCompatible"), QString("false"));
    EXPECT_EQ(text.count("loodstops", Qt::CaseInsensitive), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
}

// A save that fails must not undo or block the rest of OK: the edit holds, the dialog closes and
// the user gets one message.
TEST_F(PrefsDialog, AFailedSaveSaysSoOnceAndStillCloses) {
    // A folder where the file should be: the file cannot be replaced.
    QFile::remove(prefsFile());
    // The folder has something in it, so it can be neither overwritten as a file nor removed as an
    // empty folder.
    ASSERT_TRUE(QDir().mkpath(prefsFile() + "/inside"));
    app->bZoomWhenPaste = true;
    frmPrefs d(*app);
    sheet(d).Put(general, Strings::get("nZoomWhenPaste"), false);
    d.btnOK_action();
    // With the system's reason.
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Unable to write preferences file at this time\n\n" + platform::failureText(EISDIR)});
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(app->bZoomWhenPaste);
    EXPECT_TRUE(QFileInfo(prefsFile() + "/inside").isDir());
}

// OK must have read the whole sheet before it changes anything. A row that cannot be found leaves
// the fields and the file as they were.
TEST_F(PrefsDialog, AnUnreadableSheetAppliesNothing) {
    app->bZoomWhenPaste = true;
    app->maxclipboards = 20;
    writeAll(prefsFile(), "kept=1\r\n");
    const QByteArray before = readAll(prefsFile());
    frmPrefs d(*app);
    sheet(d).Put(general, Strings::get("nZoomWhenPaste"), false);
    d.idxToolbar = 9999; // the captions row cannot be found
    d.btnOK_action();
    EXPECT_TRUE(app->bZoomWhenPaste);
    EXPECT_EQ(readAll(prefsFile()), before);
    // The dialog stays open, and its button gets back its caption and unpressed look so that it
    // can be used again.
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.btnOK()->caption(), "OK");
    EXPECT_FALSE(d.btnOK()->IsPushed);
    EXPECT_TRUE(d.btnOK()->CaptionVisible);
}

// Both ways out are run with an edit pending, and neither may let the edit reach the field.
TEST_F(PrefsDialog, CancelAndEscapeDropEdits) {
    app->bZoomWhenPaste = true;
    for (const bool escape : {false, true}) {
        frmPrefs d(*app);
        d.show();
        sheet(d).Put(general, Strings::get("nZoomWhenPaste"), false);
        QTest::keyClick(&d, Qt::Key_A); // eaten, closes nothing
        EXPECT_TRUE(d.isVisible());
        if (escape)
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            d.btnCancel_Action();
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(app->bZoomWhenPaste);
    }
    // Escape in the grid's editor ends the edit, not the dialog.
    frmPrefs d(*app);
    d.show();
    pInspector* grid = d.insp();
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text() == "Copyright") row = r;
    ASSERT_GE(row, 0);
    // The click on the value column opens a line editor for this row, which activeEdit then
    // returns.
    ASSERT_TRUE(grid->Event_CellClick(row, 1, 20, 5));
    QLineEdit* edit = grid->activeEdit();
    ASSERT_NE(edit, nullptr);
    // The key goes to the editor and not to the dialog. If the editor let it through, the parent
    // dialog would receive it and close.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
}

// A chart and a layer editor are both open, so the refresh has to reach both kinds of window.
TEST_F(PrefsDialog, CaptionsChangeRefreshesEveryChartWindow) {
    app->toolbarshortcuts = 0;
    const int slot = app->CreateNewDoc(20, 20, 14.0, false, false, false, false, false);
    ASSERT_GE(slot, 0);
    const int editor = app->CreateNewLayerEditor(10, 10, 14);
    ASSERT_GE(editor, 0);
    // The captions are switched off by hand first. If they are on after OK, the refresh did it.
    for (int s : {slot, editor})
        app->charts[size_t(s)]->MainToolbar()->setShowCaptions(false);
    frmPrefs d(*app);
    sheet(d).List(general, Strings::get("cToolbarCaptions"), "02|None,Name,Shortcuts");
    d.btnOK_action();
    EXPECT_EQ(app->toolbarshortcuts, 1);
    for (int s : {slot, editor})
        EXPECT_TRUE(app->charts[size_t(s)]->MainToolbar()->ShowCaptions()) << s;
    // No change: nothing is rebuilt.
    app->charts[size_t(slot)]->MainToolbar()->setShowCaptions(false);
    frmPrefs again(*app);
    again.btnOK_action();
    EXPECT_FALSE(app->charts[size_t(slot)]->MainToolbar()->ShowCaptions());
}

// Tabs part the fields of a sheet row, and the description is 100 KB long with a carriage return,
// a bar and a comma at its end. Neither may stop the dialog from opening or damage the fields.
TEST_F(PrefsDialog, AwkwardPreferenceValuesStillOpen) {
    Routines::Brenn_Prefs->SetPref("defCopyright", QString("a\tb"));
    Routines::Brenn_Prefs->SetPref("StitchDescription", QString(100 * 1024, QChar('x')));
    app->GetDefaults(false);
    // The defaults were just read again, so an installed font is put back to keep OK from asking
    // about it.
    app->fontname = QFontDatabase::families().first();
    app->defcopyright = "tab\there";
    app->StitchDescription = QString(100 * 1024, QChar('x')) + "\r99|a,b";
    frmPrefs d(*app);
    d.show();
    QApplication::processEvents();
    d.btnOK_action();
    // The value the grid could not hold keeps its field.
    EXPECT_EQ(app->defcopyright, "tab\there");
    // The seven extra characters are the carriage return, "99", the bar, "a", the comma and "b",
    // so nothing was cut off.
    EXPECT_EQ(app->StitchDescription.size(), 100 * 1024 + 7);
}

// Two command names lead to the same dialog, and both the call without a window and the one with a
// chart must work.
TEST_F(PrefsDialog, CommandsOpenTheDialogWithOrWithoutAChart) {
    ASSERT_TRUE(app->commandRegistry().run("mnuPrefsDialog", -1, nullptr, app.get()));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "frmPrefs");
    const int slot = app->CreateNewDoc(20, 20, 14.0, false, false, false, false, false);
    ASSERT_GE(slot, 0);
    app->ChangeActiveDoc(slot);
    DesignWindow* win = app->charts[size_t(slot)];
    app->bZoomWhenPaste = true;
    // The next dialog is driven by this function, which makes an edit and presses OK. The cast
    // relies on the command opening frmPrefs, which was checked by name above.
    dialogs.act([&](QDialog& dialog) {
        auto& d = static_cast<frmPrefs&>(dialog);
        d.insp()->property_data().Put(general, Strings::get("nZoomWhenPaste"), false);
        d.btnOK_action();
        return d.result();
    });
    ASSERT_TRUE(app->commandRegistry().run("mPrefs2", -1, win, app.get()));
    EXPECT_FALSE(app->bZoomWhenPaste);
    ASSERT_TRUE(app->commandRegistry().run("mnuPrefsDialog", -1, win, app.get()));
    // One dialog without a chart and two with it have been shown by now.
    EXPECT_EQ(dialogs.shown.size(), 3);
    // An empty active slot lays nothing out and logs nothing.
    app->iActiveDoc = 5;
    ASSERT_TRUE(app->commandRegistry().run("mnuPrefsDialog", -1, nullptr, app.get()));
}

// Separates the two commands: deleting asks first and writes at once, while resetting changes
// memory and leaves the file until the application closes.
TEST_F(PrefsDialog, DeleteAndResetPreferences) {
    app->maxclipboards = 33;
    app->SaveDefaults();
    const QByteArray saved = readAll(prefsFile());
    ASSERT_TRUE(saved.contains("maxclipboards = 33"));

    // No: nothing changes, not even a byte of the file.
    dialogs.answer(1);
    ASSERT_TRUE(app->commandRegistry().run("mPrefsDeleteAllPreferences", -1, nullptr, app.get()));
    EXPECT_TRUE(dialogs.wasShown("Delete Preferences File: Are you sure?"));
    EXPECT_EQ(app->maxclipboards, 33);
    EXPECT_EQ(readAll(prefsFile()), saved);

    // Reset saves nothing until quit.
    ASSERT_TRUE(app->commandRegistry().run("mnuresetPrefs", -1, nullptr, app.get()));
    EXPECT_EQ(app->maxclipboards, 20);
    EXPECT_EQ(readAll(prefsFile()), saved); // an end here keeps the old file
    // Closing the application saves the preferences, which is when the reset value 20 reaches the
    // file.
    app->Event_Close();
    EXPECT_TRUE(readAll(prefsFile()).contains("maxclipboards = 20"));

    // Yes: the defaults are written at once.
    app->maxclipboards = 33;
    app->SaveDefaults();
    // Answer 0 is Yes. Memory and file are set to 33 again first, so the 20 found in both comes
    // from this command.
    dialogs.answer(0);
    ASSERT_TRUE(app->commandRegistry().run("mPrefsDeleteAllPreferences", -1, nullptr, app.get()));
    EXPECT_EQ(app->maxclipboards, 20);
    EXPECT_TRUE(readAll(prefsFile()).contains("maxclipboards = 20"));
}

} // namespace

namespace {

// A BMP file whose header claims width x height pixels, with almost no pixel data behind it.
QByteArray bmpHeader(qint32 width, qint32 height) {
    QByteArray b;
    // BMP numbers are stored low byte first. Writing them byte by byte gives the same file
    // whatever the byte order of the machine.
    auto u16 = [&](quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    };
    b.append("BM");
    u32(54 + 16);
    u32(0);
    u32(54);
    u32(40);
    u32(quint32(width));
    u32(quint32(height));
    u16(1);
    u16(24);
    u32(0);
    u32(0);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    b.append(QByteArray(16, '\0'));
    return b;
}

// Writes a picture of one colour, in the format given by the path's ending. The ASSERT ends only
// this helper, so the calling test goes on after a failed save.
void savePicture(const QString& path, QSize size, QColor colour) {
    QImage pic(size, QImage::Format_RGB32);
    pic.fill(colour);
    ASSERT_TRUE(pic.save(path));
}

// Checks which files of the support folder are offered as symbol sets and what becomes of a stored
// name that no longer exists.
TEST_F(PrefsDialog, SymbolSetsOfTheSupportFolder) {
    const QDir support(app->folder_support);
    // Sets already in the folder are removed, so the list below holds only what is written here.
    // Both spellings are given because file names may be matched by case.
    for (const QString& name : support.entryList({"*sym*", "*SYM*"}, QDir::Files))
        QFile::remove(support.filePath(name));
    savePicture(support.filePath("newsymbols.png"), {3840, 30}, Qt::white);
    savePicture(support.filePath("knitsymbols.png"), {3840, 30}, Qt::white);
    savePicture(support.filePath("mysymbols.png"), {3840, 30}, Qt::white);
    savePicture(support.filePath("OtherSyms.jpg"), {3840, 30}, Qt::white);
    writeAll(support.filePath("symbolmapping.txt"), "1,40\n");
    QDir().mkpath(support.filePath("symfolder"));

    // Stored in capitals while the file is in small letters. The matching row must still be found
    // and shown with the file's own spelling.
    app->userselectedfont = "NEWSYMBOLS.PNG";
    frmPrefs d(*app);
    QStringList rows;
    for (int i = 0; i < d.mnuSymbolset()->count(); ++i)
        rows << d.mnuSymbolset()->itemText(i);
    // "Default" stands first and the sets follow in order without regard to case. The knit set,
    // the mapping text and the folder contain "sym" as well but are not offered.
    EXPECT_EQ(rows, (QStringList{"Default", "mysymbols.png", "newsymbols.png", "OtherSyms.jpg"}));
    EXPECT_EQ(d.mnuSymbolset()->currentText(), "newsymbols.png");

    // A set that is no picture type's ".png" is kept and used by its own name.
    d.mnuSymbolset()->setCurrentIndex(3);
    d.btnOK_action();
    EXPECT_EQ(app->userselectedfont, "OtherSyms.jpg");
    EXPECT_TRUE(app->symbols().bUsingCustomSymbols);

    // A set that is not in the folder falls back to the "Default" row, and OK then stores an empty
    // name.
    app->userselectedfont = "gone.png";
    frmPrefs gone(*app);
    EXPECT_EQ(gone.mnuSymbolset()->currentIndex(), 0);
    gone.btnOK_action();
    EXPECT_EQ(app->userselectedfont, "");
}

// Folder choices, the logo's path and the logo's picture take effect at different moments, and the
// parts of this test separate them.
TEST_F(PrefsDialog, FoldersAndLogo) {
    const QString charts = QDir(documents()).filePath("My Charts");
    const QString views = QDir(documents()).filePath("Views");
    QDir().mkpath(charts);
    QDir().mkpath(views);
    app->folder_mycharts.clear();
    app->folder_stitchedviews.clear();
    {
        frmPrefs d(*app);
        // An unset charts folder shows a question mark, an unset stitched-view folder shows
        // nothing. The charts folder text is for display and cannot be typed into.
        EXPECT_EQ(d.strFolder()->text(), "?");
        EXPECT_EQ(d.strStitchviewFolder()->text(), "");
        EXPECT_FALSE(d.strFolder()->isEnabled());
        // Folder choices hold at once, Cancel or not; a missing stitched-view folder is ignored.
        dialogs.answer(charts);
        d.BevelButton1_action();
        dialogs.answer(QDir(documents()).filePath("nowhere"));
        d.btnStitchfolder_action();
        dialogs.answer(views);
        d.btnStitchfolder_action();
        d.btnCancel_Action();
        // The labels show only the last part of the path, while the fields keep the whole path.
        EXPECT_EQ(d.strFolder()->text(), "My Charts");
        EXPECT_EQ(d.strStitchviewFolder()->text(), "Views");
    }
    EXPECT_EQ(app->folder_mycharts, charts);
    EXPECT_EQ(app->folder_stitchedviews, views);

    // The logo path is taken at the button, the picture at OK.
    const QString logo = QDir(documents()).filePath("logo.png");
    savePicture(logo, {40, 20}, QColor(1, 2, 3));
    const QString huge = QDir(documents()).filePath("huge.bmp");
    // At 40000 by 40000 and three bytes a pixel the header claims about 4.8 GB, far more than the
    // few bytes in the file.
    writeAll(huge, bmpHeader(40000, 40000));
    app->mLogopic = QImage();
    {
        frmPrefs d(*app);
        dialogs.answer(logo);
        d.BrowseLogo_action();
        EXPECT_EQ(d.strLogo()->text(), logo);
        EXPECT_TRUE(app->mLogopic.isNull());
        d.btnOK_action();
        // OK loads the picture from the path taken at the button, and its size proves that the
        // right file was read.
        EXPECT_EQ(app->mLogopic.size(), QSize(40, 20));
        EXPECT_EQ(Routines::Brenn_Prefs->value("DefFolder"), charts);
    }
    {
        frmPrefs d(*app);
        dialogs.clear();
        dialogs.answer(huge);
        d.BrowseLogo_action();
        // Until OK the field holds the new path, though the picture behind it has not been looked
        // at.
        EXPECT_EQ(app->logoname, huge);
        d.btnOK_action();
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].startsWith("The logo picture cannot be used: "));
        // The picture loaded before is still in place, so a refused file does not leave the user
        // without a logo.
        EXPECT_EQ(app->mLogopic.size(), QSize(40, 20));
        // The refused choice leaves the stored logo, which the next start reads again.
        EXPECT_EQ(app->logoname, logo);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
}

} // namespace

namespace {

// Checks the texts of the thread length tab: the size labels, the split of a stored pair into its
// two numbers, and the way back.
TEST(PrefsTabs, EstimateLabelsAndTexts) {
    struct Label {
        const char* tag;
        const char* inches;
        const char* metric;
    };
    for (const Label& l :
         {Label{"1", "1 per inch", "5 - 10cm"}, Label{"2", "2 per inch", "8 - 10cm"},
          Label{"5.5", "5.5 per inch", "22 - 10cm"}, Label{"14", "14 per inch", "55 - 10cm"},
          Label{"18", "18 per inch", "72 - 10cm"}, Label{"13.5", "13.5 per inch", "54 - 10cm"},
          Label{"100", "100 per inch", "394 - 10cm"}}) {
        EXPECT_EQ(PrefsEstimates::label(l.tag, false), l.inches);
        // Times 10 / 2.54 and rounded, 2 gives 8, 14 gives 55 and 100 gives 394. The labels for 1,
        // 13.5 and 18 are 5, 54 and 72 where that sum gives 4, 53 and 71, so a plain formula
        // cannot replace them.
        EXPECT_EQ(PrefsEstimates::label(l.tag, true), l.metric);
    }
    const QLocale c = QLocale::c();
    const QLocale de(QLocale::German, QLocale::Germany);
    // The part before "knot" is the stitch value and the part after it the knot value, both shown
    // with four decimals.
    EXPECT_EQ(PrefsEstimates::shownStitch("0.74knot0.75", c), "0.7400");
    EXPECT_EQ(PrefsEstimates::shownKnot("0.74knot0.75", c), "0.7500");
    // German numbers get a decimal comma but no separator for the thousands, so a shown value can
    // be turned back by changing one comma.
    EXPECT_EQ(PrefsEstimates::shownStitch("1234.5knot1", de), "1234,5000");
    // Without the word "knot" there is no pair to split. Both halves then show zero, even for
    // "0.5".
    for (const char* pair : {"", "0.5"}) {
        EXPECT_EQ(PrefsEstimates::shownStitch(pair, c), "0.0000");
        EXPECT_EQ(PrefsEstimates::shownKnot(pair, c), "0.0000");
    }
    EXPECT_EQ(PrefsEstimates::SwapComma("1,25"), "1.25");
    // Only the first comma is changed, so a text with two commas keeps the second.
    EXPECT_EQ(PrefsEstimates::SwapComma("1,234,5"), "1.234,5");
    EXPECT_EQ(PrefsEstimates::pairOf("1,25", "0,7080"), "1.25knot0.7080");
    // An empty cell leaves its half of the pair empty and is not filled with zero.
    EXPECT_EQ(PrefsEstimates::pairOf("", "0.7080"), "knot0.7080");
}

// Checks the rows made from a folder of thread files and the stored texts made from the rows,
// without a table in between.
TEST(PrefsTabs, ThreadSetRowsAndTexts) {
    QTemporaryDir dir;
    for (const char* name :
         {"silk.threads", "Cotton.THREADS", "Spring.palette", "excludes.txt", "MySilkish.threads"})
        writeAll(dir.filePath(name), "x");
    QDir().mkpath(dir.filePath("sub.threads"));
    // The exclusion list names "MySilk.threads", which is only the beginning of
    // "MySilkish.threads". The motif set is given in capitals to show that it is matched without
    // regard to case.
    auto rows = PrefsThreadSets::rows(dir.path(), "Exclude||MySilk.threads||", "SILK.THREADS");
    QStringList names;
    for (const auto& r : rows)
        names << r.name;
    // Thread and palette files are listed in order without regard to case. The text file and the
    // folder named like a thread file are left out.
    EXPECT_EQ(names, (QStringList{"Cotton.THREADS", "MySilkish.threads", "silk.threads", "Spring.palette"}));
    // A longer excluded name hides nothing else.
    for (const auto& r : rows)
        EXPECT_TRUE(r.visible) << r.name.toStdString();
    // Rows 2 and 3 are the silk threads and the Spring palette. A palette file can be hidden like
    // the others but cannot be the motif set.
    EXPECT_TRUE(rows[2].motif);
    EXPECT_FALSE(rows[3].hasMotifBox);
    EXPECT_TRUE(rows[3].isPalette);
    EXPECT_EQ(PrefsThreadSets::motifText(rows), "silk.threads");
    rows[2].visible = false;
    rows[3].visible = false;
    // The stored text begins with "Exclude||" and adds each hidden name followed by "||". With
    // nothing hidden just the beginning remains.
    EXPECT_EQ(PrefsThreadSets::exclusionText(rows), "Exclude||silk.threads||Spring.palette||");
    EXPECT_EQ(PrefsThreadSets::exclusionText({}), "Exclude||");

    // Spaces are taken out, letters made capital and blank lines dropped. " B 5200" and "b5200"
    // therefore become the one key "B5200".
    const auto numbers = PrefsThreadSets::discontinuedFrom("310\n B 5200\nb5200\n\n   \n");
    EXPECT_EQ(numbers.keys(), (QStringList{"310", "B5200"}));
    EXPECT_EQ(PrefsThreadSets::discontinuedText(numbers), "310\nB5200\n");
    EXPECT_TRUE(PrefsThreadSets::discontinuedFrom("").isEmpty());
}

// Stored pairs are shown in the table and written back by OK, including the rows that nobody
// edited.
TEST_F(PrefsDialog, LengthTabGoesBackAsFourDecimalPairs) {
    Routines::Estimate1 = "3.4knot3.4";
    Routines::Estimate13a = "0.74knot0.75";
    app->bMetric = true;
    app->optMultiply = false;
    frmPrefs d(*app);
    EXPECT_EQ(d.lstStimates()->item(0, 0)->text(), "5 - 10cm");
    EXPECT_EQ(d.lstStimates()->item(13, 0)->text(), "55 - 10cm");
    // Row 12 shows Estimate13a and row 13 the size of 14 per inch, so row numbers and estimate
    // numbers do not run in step.
    EXPECT_EQ(d.lstStimates()->item(12, 1)->text(), "0.7400");
    EXPECT_EQ(d.lstStimates()->item(12, 2)->text(), "0.7500");
    // The size column is never edited; a value cell starts editing on a click.
    EXPECT_FALSE(d.lstStimates_CellClick(0, 0));
    EXPECT_EQ(d.lstStimates()->indexWidget(d.lstStimates()->model()->index(0, 0)), nullptr);
    // The click handler gives false for both cells. What tells them apart is whether an editor
    // widget now stands in the cell.
    EXPECT_FALSE(d.lstStimates_CellClick(29, 2));
    EXPECT_NE(d.lstStimates()->indexWidget(d.lstStimates()->model()->index(29, 2)), nullptr);
    d.lstStimates()->item(1, 1)->setText("1,25");
    d.chkMultiply()->setChecked(true);
    d.btnOK_action();
    // An untouched row is written back from its shown texts, so 3.4 becomes 3.4000.
    EXPECT_EQ(Routines::Estimate1, "3.4000knot3.4000");
    // The typed half only has its comma turned into a point and is not padded, giving 1.25, while
    // the untouched half keeps its four decimals.
    EXPECT_EQ(Routines::Estimate2, "1.25knot3.0000");
    EXPECT_TRUE(app->optMultiply);
    // With the debug log on, OK says what the first row held before and after.
    Routines::bDebug = true;
    {
        frmPrefs logged(*app);
        logged.lstStimates()->item(0, 1)->setText("2,5");
        logged.btnOK_action();
    }
    // The flag is static and would keep the log on for later tests.
    Routines::bDebug = false;
    const QString log = readText(QDir(documents()).filePath("stitchdebug.txt"));
    EXPECT_TRUE(log.contains("In OK Prefs Cell 1 = 2,5")) << log.toStdString();
    EXPECT_TRUE(log.contains("In OK Prefs after change Estimate1 = 2.5knot3.4000")) << log.toStdString();
    // Cancel changes none of them.
    frmPrefs again(*app);
    again.lstStimates()->item(0, 1)->setText("9");
    again.btnCancel_Action();
    // The value stored by the OK before is still there, not the 9 typed before Cancel.
    EXPECT_EQ(Routines::Estimate1, "2.5knot3.4000");
}

// Carries the thread set table and the list of numbers through the dialog, from the app's fields
// to the table and back by OK.
TEST_F(PrefsDialog, ThreadSetsAndDiscontinuedNumbers) {
    const QString folder = QDir(documents()).filePath("threadsets");
    QDir().mkpath(folder);
    for (const char* name : {"silk.threads", "Cotton.THREADS", "Spring.palette"})
        writeAll(QDir(folder).filePath(name), "x");
    // The folder and the stored lists are set before the dialog is built, which reads them to make
    // its rows.
    app->Folder_Threads = folder;
    app->mExclude = "Exclude||";
    app->mMotifThreads = "";
    app->mExclusions = QMap<QString, QString>{{"310", "310"}, {"999", "999"}};
    frmPrefs d(*app);
    QTableWidget* list = d.lstThreadsExclude();
    ASSERT_EQ(list->rowCount(), 3);
    // The palette file sorts to the last row and its name is drawn in grey.
    EXPECT_EQ(list->item(2, 0)->foreground().color(), QColor(192, 192, 192));
    // The map's keys appear one to a line, in the map's sorted order.
    EXPECT_EQ(d.lstExcludes()->toPlainText(), "310\n999\n");
    list->item(1, 1)->setCheckState(Qt::Unchecked); // silk
    list->item(2, 1)->setCheckState(Qt::Unchecked); // Spring
    // One motif box at a time.
    list->item(0, 2)->setCheckState(Qt::Checked);
    // A user's click is imitated in two steps: the handler clears the other motif boxes, then the
    // clicked box is ticked. The mark on row 0 must be gone afterwards.
    d.lstThreadsExclude_CellClick(1, 2);
    list->item(1, 2)->setCheckState(Qt::Checked);
    EXPECT_EQ(list->item(0, 2)->checkState(), Qt::Unchecked);
    d.lstExcludes()->setPlainText("310\n B 5200\nb5200\n");
    d.btnOK_action();
    // The two unticked files are stored as hidden in the order of the rows. The silk set is the
    // motif set all the same, so the two choices do not affect each other.
    EXPECT_EQ(app->mExclude, "Exclude||silk.threads||Spring.palette||");
    EXPECT_EQ(app->mMotifThreads, "silk.threads");
    EXPECT_EQ(Routines::Brenn_Prefs->value("ExcludeThreads"), app->mExclude);
    EXPECT_EQ(Routines::Brenn_Prefs->value("MotifThreads"), QString("silk.threads"));
    // The field is optional, so it is checked before its keys are read. The three typed lines have
    // become two keys, and 999 is gone because the text replaces the old list.
    ASSERT_TRUE(app->mExclusions.has_value());
    EXPECT_EQ(app->mExclusions->keys(), (QStringList{"310", "B5200"}));
}

} // namespace
