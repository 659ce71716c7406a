/*
 * Checks the lettering window from its text rules to the letters it hands to the chart. Window,
 * chart and application share state: the chart's colour, draw mode and layer setting, and the
 * application's internalClip, folder_support and nlastFontChosen. The fixture opens a chart with
 * four colours and a support folder that starts without letter sets, so a test installs the sets
 * it needs before it makes a window. Some tests build the window directly and work its controls;
 * others go through runTool, which runs the opener as well and so shows what reaches the chart.
 */
#include "crafts/ui/frmBackLetters.h"

#include "AppFixture.h"
#include "ChartWindows.h"
#include "base/Strings.h"
#include "controls/iconButton.h"
#include "controls/zPopupMenu.h"
#include "crafts/BackLettering.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "platform/PopupMenu.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

QString repeated(int n) {
    return QString(n, u'x');
}

TEST(BackLetteringRules, WordsColourWarnsByTrimmedLength) {
    const QColor black(0, 0, 0), brown(128, 80, 0), red(255, 0, 0);
    // Up to 30 characters are black, 31 to 40 brown, more are red. The last row counts 15 + 10 +
    // 15 = 40 and is brown; without its inner blanks it would be 30 and black.
    const struct {
        QString typed;
        QColor colour;
    } cases[] = {
        {QString(), black},
        {QStringLiteral("      "), black},
        {repeated(30), black},
        {QStringLiteral("   ") + repeated(30) + QStringLiteral("   "), black}, // blanks do not count
        {repeated(31), brown},
        {repeated(40), brown},
        {repeated(41), red},
        {repeated(60), red},
        {repeated(15) + QString(10, u' ') + repeated(15), brown}, // inner blanks do
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackLettering::wordsColour(c.typed), c.colour) << c.typed.size();
}

TEST(BackLetteringRules, OnlyWordsWithSomethingBesidesBlanksCanBePasted) {
    for (const char* blank : {"", " ", "   \t  "})
        EXPECT_FALSE(BackLettering::canPaste(QString::fromLatin1(blank))) << blank;
    for (const char* words : {"A", "  A  ", "two words"})
        EXPECT_TRUE(BackLettering::canPaste(QString::fromLatin1(words))) << words;
}

TEST(BackLetteringRules, AlphabetsAreTheFoldersOfTheLetterSets) {
    QTemporaryDir tmp;
    EXPECT_TRUE(BackLettering::alphabetNames(QString()).isEmpty());
    EXPECT_TRUE(BackLettering::alphabetNames(tmp.path()).isEmpty()); // no "bsalphabets"
    const QDir sets(tmp.filePath(QStringLiteral("bsalphabets")));
    for (const char* name : {"script", "Block", "Zigzag"})
        ASSERT_TRUE(sets.mkpath(QString::fromLatin1(name)));
    writeAll(sets.filePath(QStringLiteral("readme.txt")), "not an alphabet");
    // Plain files are left out and the order ignores case: by character code "script" would come
    // after "Zigzag".
    EXPECT_EQ(BackLettering::alphabetNames(tmp.path()),
              QStringList({QStringLiteral("Block"), QStringLiteral("script"), QStringLiteral("Zigzag")}));
}

class BackLettersTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        win = openTestChart(*app, 60, 40, 4);
        ASSERT_NE(win, nullptr);
        // Palette entries count from 1. These numbers, 301 to 304, are the texts the colour menu
        // shows.
        for (int i = 1; i <= 4; ++i)
            win->palNumber[size_t(i)] = QString::number(300 + i);
        app->folder_support = QDir(documents()).filePath(QStringLiteral("kestrova"));
        // The application remembers the alphabet between windows, 0 being the first one. A window
        // made while no alphabet is installed turns this into -1, and later windows then preselect
        // nothing.
        app->nlastFontChosen = 0;
    }
    void TearDown() override {
        // The chooser set by pickColour captures this fixture, so it has to go before the fixture
        // does.
        platform::setPopupChooser({});
        closeAllCharts();
        AppFixture::TearDown();
    }

    QString letterSets() const { return QDir(app->folder_support).filePath(QStringLiteral("bsalphabets")); }
    // The shipped letter set under another name.
    void installAlphabet(const QString& name) const {
        // A failed ASSERT in here ends only this helper; the calling test runs on without the
        // alphabet.
        const QDir shipped(testDataPath(QStringLiteral("../../resources/support/bsalphabets/Backstitch Sans")));
        ASSERT_TRUE(shipped.exists());
        const QDir target(QDir(letterSets()).filePath(name));
        ASSERT_TRUE(QDir().mkpath(target.path()));
        for (const QString& file : shipped.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(file), target.filePath(file))) << file.toStdString();
    }
    // A window as the opener makes it.
    std::unique_ptr<frmBackLetters> window() const {
        // The caller owns the window. As a local of the test it is destroyed before TearDown
        // closes the chart that daddy points to. daddy is set after construction, so the
        // constructor cannot use it.
        auto w = std::make_unique<frmBackLetters>(win);
        w->daddy = win;
        return w;
    }
    // The colour menu answers with the entry of this palette index (0: dismissed); the menu seen is
    // kept for the test.
    void pickColour(int index) {
        // Emptied here and not when a menu opens, so two menus after one call would add their rows
        // to the same list. Call this again before a menu whose rows are to be counted.
        menuSeen.clear();
        platform::setPopupChooser([this, index](QMenu& menu, const QPoint&) -> QAction* {
            QAction* chosen = nullptr;
            for (QAction* a : menu.actions()) {
                menuSeen.append({a->text(), a->icon().isNull(), a->isEnabled()});
                // Entries carry their palette index as data, from 1 up, so 0 matches none and the
                // null result means dismissed.
                if (a->data().toInt() == index) chosen = a;
            }
            return chosen;
        });
    }
    static QRgb buttonSwatch(frmBackLetters& w) {
        w.grab(); // a paint makes the swatches and sets the button's icon
        const QIcon icon = w.btnChooseColor()->icon();
        // 0 can mean "no swatch" because a swatch pixel is opaque: its alpha byte is 0xFF, so its
        // value is never 0.
        if (icon.isNull()) return 0;
        return icon.pixmap(16, 16).toImage().pixel(8, 8);
    }
    static QColor wordsColour(const frmBackLetters& w) {
        return w.BackStitchText()->palette().color(QPalette::Text);
    }
    // Runs the lettering tool with the window worked by the given steps.
    void runTool(std::function<void(frmBackLetters&)> steps) {
        // The steps are registered before the tool is opened, since the dialog runs inside
        // openBackLetters. They should end by closing the window, and result() is read after them
        // so that it reflects the button they pressed. The cast is unchecked: the dialog must be
        // the lettering window.
        dialogs.act([steps](QDialog& d) {
            auto& w = static_cast<frmBackLetters&>(d);
            steps(w);
            return w.result();
        });
        openBackLetters(*win);
    }

    // One colour menu entry as the chooser saw it. pickColour fills the fields by position, so
    // their order must stay in step with it; noIcon is true when the entry has no swatch.
    struct MenuRow {
        QString text;
        bool noIcon;
        bool enabled;
    };
    QList<MenuRow> menuSeen;
    DesignWindow* win = nullptr;
};

TEST_F(BackLettersTest, TheFormHasItsNineControlsInPlace) {
    auto w = window();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Insert Lettering"));
    EXPECT_EQ(w->size(), QSize(582, 259));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->Label2()->text(), Strings::get("lLineofText"));
    EXPECT_EQ(w->Label1()->text(), Strings::get("lStyle"));
    EXPECT_EQ(w->Label3()->text(), Strings::get("lColor"));
    EXPECT_EQ(w->BackStitchText()->placeholderText(), QStringLiteral("Your Words Here"));
    EXPECT_EQ(w->BackStitchText()->geometry(), QRect(40, 50, 502, 28));
    EXPECT_EQ(w->BackStitchOptions()->geometry(), QRect(144, 90, 398, 36));
    EXPECT_TRUE(w->BackStitchOptions()->BS_ALPHAVERSION);
    EXPECT_EQ(w->btnChooseColor()->geometry(), QRect(144, 145, 39, 28));
    EXPECT_EQ(w->btnCancel()->caption(), QStringLiteral("Cancel"));
    EXPECT_EQ(w->btnPasteWordsLayer()->caption(), QStringLiteral("Paste as Layer"));
    EXPECT_EQ(w->btnPasteWords()->caption(), QStringLiteral("Paste"));
    EXPECT_EQ(w->btnPasteWords()->geometry(), QRect(414, 211, 148, 28));
    // The result tells how the window ended: 0 for nothing, 1 for a paste, 2 for a paste as layer.
    EXPECT_EQ(w->nResult, 0);
    EXPECT_EQ(w->currcolor, 1);
    // Nothing typed yet: nothing to paste.
    EXPECT_FALSE(w->btnPasteWords()->isEnabled());
    EXPECT_FALSE(w->btnPasteWordsLayer()->isEnabled());
}

TEST_F(BackLettersTest, TheWordsColourAndThePasteButtonsFollowTheText) {
    auto w = window();
    const QColor black(0, 0, 0), brown(128, 80, 0), red(255, 0, 0);
    const struct {
        QString typed;
        QColor colour;
        bool pastable;
    } cases[] = {
        {QStringLiteral("ABC"), black, true},
        {QStringLiteral("     "), black, false},
        {QStringLiteral(" ") + repeated(30) + QStringLiteral(" "), black, true},
        {repeated(31), brown, true},
        {repeated(40), brown, true},
        {repeated(41), red, true},
        {QString(), black, false},
    };
    // One window serves all rows, so each text must also undo the state left by the one before:
    // the empty last row brings back black after red and disables both buttons.
    for (const auto& c : cases) {
        w->BackStitchText()->setText(c.typed);
        EXPECT_EQ(wordsColour(*w), c.colour) << c.typed.size();
        EXPECT_EQ(w->btnPasteWords()->isEnabled(), c.pastable) << c.typed.size();
        EXPECT_EQ(w->btnPasteWordsLayer()->isEnabled(), c.pastable) << c.typed.size();
    }
}

TEST_F(BackLettersTest, TheFieldTakesNoSixtyFirstCharacter) {
    auto w = window();
    w->show();
    // The y is the sixtieth character and is kept, the z is refused. Key clicks are used so that
    // the text goes in as typing does.
    QTest::keyClicks(w->BackStitchText(), repeated(59) + QStringLiteral("yz"));
    EXPECT_EQ(w->BackStitchText()->text(), repeated(59) + QStringLiteral("y"));
    EXPECT_EQ(wordsColour(*w), QColor(255, 0, 0));
}

TEST_F(BackLettersTest, TheSwatchShowsTheChartsThreadAndAPickStaysAfterCancel) {
    win->currcolor = 3;
    const int drawMode = win->iDrawMode;
    pickColour(2);
    runTool([&](frmBackLetters& w) {
        // The window opens on the chart's colour, the one the letters take.
        EXPECT_EQ(w.currcolor, 3);
        EXPECT_EQ(buttonSwatch(w), win->palRGB[3].rgb());
        w.btnChooseColor_Action();
        EXPECT_EQ(w.currcolor, 2);
        EXPECT_EQ(buttonSwatch(w), win->palRGB[2].rgb());
        emit w.btnCancel()->action();
    });
    ASSERT_EQ(menuSeen.size(), 4);
    EXPECT_EQ(menuSeen[0].text, QStringLiteral("301"));
    EXPECT_EQ(menuSeen[3].text, QStringLiteral("304"));
    EXPECT_FALSE(menuSeen[3].noIcon);
    // A pick is written to the chart at once, so Cancel does not take it back; only the draw mode
    // and the clip stay as they were.
    EXPECT_EQ(win->currcolor, 2);
    EXPECT_EQ(win->iDrawMode, drawMode);
    EXPECT_FALSE(app->internalClip.bSomethingToPaste);

    // A dismissed menu changes nothing.
    pickColour(0);
    auto w = window();
    w->btnChooseColor_Action();
    // Built without the opener, the window starts at colour 1 although the chart is at 2. Taking
    // over the chart's colour is part of opening the tool.
    EXPECT_EQ(w->currcolor, 1);
    EXPECT_EQ(win->currcolor, 2);
}

TEST_F(BackLettersTest, EscapeAndTheCloseBoxLeaveTheResultAtNothing) {
    installAlphabet(QStringLiteral("Block"));
    for (bool escape : {true, false}) {
        auto w = window();
        QSignalSpy finished(w.get(), &QDialog::finished);
        w->show();
        QTest::keyClicks(w->BackStitchText(), QStringLiteral("ABC"));
        if (escape)
            QTest::keyClick(w->BackStitchText(), Qt::Key_Escape);
        else
            w->close();
        // Either way out must raise finished exactly once and leave the result at 0, although
        // words were typed and could have been pasted.
        EXPECT_EQ(finished.size(), 1) << escape;
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->nResult, 0);
    }
    // Return presses no button.
    auto w = window();
    w->show();
    QTest::keyClicks(w->BackStitchText(), QStringLiteral("ABC"));
    QTest::keyClick(w->BackStitchText(), Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(app->internalClip.bSomethingToPaste);
}

TEST_F(BackLettersTest, ActivationSelectsTheRememberedAlphabetOnlyAmongSeveral) {
    installAlphabet(QStringLiteral("Block"));
    for (int alphabets : {1, 2}) {
        if (alphabets == 2) installAlphabet(QStringLiteral("Script"));
        auto w = window();
        EXPECT_EQ(w->BackStitchOptions()->ListIndex(), 0);
        QSignalSpy changes(w->BackStitchOptions(), &zPopupMenu::Change);
        w->Event_Activate();
        w->Event_Activate();
        // The spy starts after construction, so the first selection is not counted. One alphabet
        // gives 1 - 1 = 0 changes; two give one, from the first activation, and the second
        // activation adds nothing.
        EXPECT_EQ(changes.size(), alphabets - 1) << alphabets;
        EXPECT_EQ(w->BackStitchOptions()->ListIndex(), 0);
    }
}

TEST_F(BackLettersTest, WithoutLetterSetsTheListIsEmptyUntilOneIsPicked) {
    {
        auto w = window();
        EXPECT_TRUE(w->BackStitchOptions()->List.isEmpty());
        EXPECT_EQ(w->BackStitchOptions()->ListIndex(), -1);
        EXPECT_TRUE(w->BackStitchOptions()->Caption().isEmpty());
        // Already stored while the window is open. The next window reads this -1, which is why it
        // lists Block below but leaves it unselected.
        EXPECT_EQ(app->nlastFontChosen, -1);
    }
    // Letter sets that appear later in the run are listed, but none is chosen for the user.
    installAlphabet(QStringLiteral("Block"));
    auto w = window();
    EXPECT_EQ(w->BackStitchOptions()->List, QStringList{QStringLiteral("Block")});
    EXPECT_EQ(w->BackStitchOptions()->ListIndex(), -1);
    EXPECT_TRUE(w->BackStitchOptions()->Caption().isEmpty());
}

TEST_F(BackLettersTest, TheAlphabetChosenAtClosingIsSelectedNextTime) {
    installAlphabet(QStringLiteral("Block"));
    installAlphabet(QStringLiteral("Script"));
    {
        auto w = window();
        EXPECT_EQ(w->BackStitchOptions()->Caption(), QStringLiteral("Block"));
        w->BackStitchOptions()->setListIndex(1);
        emit w->btnCancel()->action();
    }
    // Cancelling stores the alphabet too: it is remembered on closing, whichever button was used.
    EXPECT_EQ(app->nlastFontChosen, 1);
    auto w = window();
    w->Event_Activate();
    EXPECT_EQ(w->BackStitchOptions()->ListIndex(), 1);
    EXPECT_EQ(w->BackStitchOptions()->Caption(), QStringLiteral("Script"));
}

TEST_F(BackLettersTest, PasteHandsTheWordsToTheChartInItsColour) {
    installAlphabet(QStringLiteral("Block"));
    // Set before the tool runs, because the window takes its colour from the chart on opening and
    // the letters take theirs from the window.
    win->currcolor = 3;
    runTool([](frmBackLetters& w) {
        w.BackStitchText()->setText(QStringLiteral("ABC"));
        // Emitting the signal directly stands for the click, so the button's enabled state plays
        // no part here.
        emit w.btnPasteWords()->action();
        EXPECT_EQ(w.nResult, 1);
    });
    const InternalClip& clip = app->internalClip;
    EXPECT_TRUE(clip.bSomethingToPaste);
    ASSERT_FALSE(clip.bs_copy.isEmpty());
    for (const auto& [key, line] : clip.bs_copy)
        EXPECT_EQ(line.cul, 3);
    EXPECT_GT(clip.selright, 6); // three letters side by side
    EXPECT_EQ(clip.selbottom, 12);
    EXPECT_EQ(win->iDrawMode, DrawMode::Paste);
    EXPECT_FALSE(win->bPasteAsLayer());

    // Blanks round the words are handed on and give the same letters.
    const auto lines = clip.bs_copy;
    const int right = clip.selright;
    // clip refers to the live clipboard, so the lines were copied first. Emptying it makes sure
    // the comparison below sees what the second paste wrote, not leftovers of the first.
    app->internalClip.bs_copy.clear();
    runTool([](frmBackLetters& w) {
        w.BackStitchText()->setText(QStringLiteral("  ABC   "));
        emit w.btnPasteWords()->action();
    });
    EXPECT_TRUE(app->internalClip.bs_copy == lines);
    EXPECT_EQ(app->internalClip.selright, right);
}

TEST_F(BackLettersTest, PasteAsLayerLeavesTheLayerPasteSet) {
    installAlphabet(QStringLiteral("Block"));
    runTool([](frmBackLetters& w) {
        w.BackStitchText()->setText(QStringLiteral("Hi"));
        emit w.btnPasteWordsLayer()->action();
        EXPECT_EQ(w.nResult, 2);
    });
    // The layer setting must still be on once the chart is in Paste mode; a plain paste ends in
    // the same mode with it off.
    EXPECT_TRUE(win->bPasteAsLayer());
    EXPECT_EQ(win->iDrawMode, DrawMode::Paste);
    EXPECT_TRUE(app->internalClip.bSomethingToPaste);
    EXPECT_FALSE(dialogs.wasShown(Strings::get("msNoPaste")));
}

TEST_F(BackLettersTest, AnUnreadableAlphabetKeepsTheWindowOpenAndPastesNothing) {
    installAlphabet(QStringLiteral("Block"));
    // Fills the clip with other letters first, so that a failed paste can be seen to leave them
    // alone.
    ASSERT_TRUE(app->CopyCreateClipFromLetters(QStringLiteral("Block"), QStringLiteral("OLD")));
    const auto before = app->internalClip.bs_copy;
    const int drawMode = win->iDrawMode;
    for (const char* name : {"../x", "Missing", ""}) {
        dialogs.clear();
        runTool([name](frmBackLetters& w) {
            QSignalSpy finished(&w, &QDialog::finished);
            w.BackStitchOptions()->List = {QString::fromLatin1(name)};
            w.BackStitchOptions()->setListIndex(0);
            w.BackStitchText()->setText(QStringLiteral("ABC"));
            // Both buttons can be tried in one window because a failure leaves it open: nResult
            // stays 0 and finished is not raised.
            for (iconButton* paste : {w.btnPasteWords(), w.btnPasteWordsLayer()})
                emit paste->action();
            EXPECT_EQ(w.nResult, 0) << name;
            EXPECT_EQ(finished.size(), 0) << name;
            // Nothing has closed the window yet, so the steps must do it to let the tool return.
            emit w.btnCancel()->action();
        });
        // One message for each of the two buttons. Without the clear() at the top of the loop the
        // counts would add up over the names.
        EXPECT_EQ(dialogs.messages().count(Strings::get("msgNoFontFolder")), 2) << name;
        EXPECT_TRUE(app->internalClip.bs_copy == before) << name;
        EXPECT_EQ(win->iDrawMode, drawMode) << name;
        EXPECT_FALSE(win->bPasteAsLayer()) << name;
    }
}

TEST_F(BackLettersTest, PaletteEntriesPastTheSwatchTableHaveNoSwatch) {
    win->currcolor = 1;
    win->palTotalcols = 257;
    for (int i = 1; i <= 257; ++i) {
        // The remainder keeps the components within 0 to 255: entry 255 becomes (255, 0, 40) and
        // entry 256 becomes (0, 255, 40).
        win->palRGB[size_t(i)] = QColor(i % 256, 255 - i % 256, 40);
        win->palNumber[size_t(i)] = QString::number(i);
    }
    auto w = window();
    pickColour(257);
    // Has to come before the swatch table is read, because the paint it causes fills that table.
    EXPECT_EQ(buttonSwatch(*w), win->palRGB[1].rgb());
    EXPECT_EQ(w->colorblob[255].pixel(0, 0), win->palRGB[255].rgb());
    EXPECT_TRUE(w->swatchOf(256).isNull());
    w->btnChooseColor_Action();
    ASSERT_EQ(menuSeen.size(), 257);
    // Rows count from 0 and palette entries from 1: row 254 is entry 255, the last with a swatch,
    // and rows 255 and 256 are entries 256 and 257.
    EXPECT_FALSE(menuSeen[254].noIcon);
    EXPECT_TRUE(menuSeen[254].enabled);
    for (int past : {255, 256}) {
        EXPECT_TRUE(menuSeen[past].noIcon);
        EXPECT_FALSE(menuSeen[past].enabled);
    }
    // No cell can hold 257: the pick is refused.
    EXPECT_EQ(w->currcolor, 1);
    EXPECT_EQ(win->currcolor, 1);
    // 255 is the highest index that can be picked, and this pick reaches both chart and button.
    pickColour(255);
    w->btnChooseColor_Action();
    EXPECT_EQ(win->currcolor, 255);
    EXPECT_EQ(buttonSwatch(*w), win->palRGB[255].rgb());

    // An empty palette: a menu without entries and no swatch.
    win->palTotalcols = 0;
    auto empty = window();
    pickColour(1);
    EXPECT_EQ(buttonSwatch(*empty), 0u);
    empty->btnChooseColor_Action();
    EXPECT_TRUE(menuSeen.isEmpty());
    EXPECT_EQ(empty->currcolor, 1);
}

} // namespace
