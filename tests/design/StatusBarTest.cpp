// The status bar's items through their presses: colour name and sample, zoom percentage, chart
// size, strands, mirror mode and symbol.
#include "AppFixture.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "chart/PaletteEntryEdits.h"
#include "chart/Usage.h"
#include "chart/UndoHistory.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"
#include "design/StatusBarCommands.h"
#include "design/ViewBarCommands.h"
#include "platform/PopupMenu.h"
#include "render/RenderSettings.h"
#include "render/SymbolSheet.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

namespace {

class StatusBarTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        platform::setPopupChooser([this](QMenu& menu, const QPoint&) -> QAction* {
            ++shownMenus;
            texts.clear();
            QAction* pick = nullptr;
            for (QAction* a : menu.actions()) {
                texts << a->text();
                checkable = checkable || a->isCheckable() || a->isSeparator();
                if (choose >= 0 && int(texts.size()) - 1 == choose) pick = a;
            }
            return pick;
        });
        win = chart(false);
    }
    void TearDown() override {
        platform::setPopupChooser([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
        setSymbolPicker({});
        closeAllCharts();
        AppFixture::TearDown();
    }
    DesignWindow* chart(bool plastic) {
        const int slot = app->CreateNewDoc(60, 50, 14.0, true, false, plastic, false, false);
        EXPECT_GE(slot, 0);
        DesignWindow* w = slot >= 0 ? app->charts[slot] : nullptr;
        if (w) w->Event_Activate();
        return w;
    }
    iconButton* item(const char* word) const {
        iconButton* b = win->StatusBar()->GetButton(QString::fromLatin1(word));
        return b->ActionWord.compare(QString::fromLatin1(word), Qt::CaseInsensitive) == 0 ? b : nullptr;
    }
    // A press on a status bar item, as the user makes it.
    void press(const char* word) {
        iconButton* b = item(word);
        ASSERT_NE(b, nullptr) << word;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QString log() const { return readText(Routines::debugLogPath()); }

    int choose = -1; // entry index to choose; -1 dismisses
    int shownMenus = 0;
    bool checkable = false; // some entry was checkable or a separator
    QStringList texts;
    DesignWindow* win = nullptr;
};

TEST_F(StatusBarTest, ZoomPercentageEntriesGiveTheirLevels) {
    const auto entries = zoomMenuEntries();
    ASSERT_EQ(entries.size(), 24);
    for (int i = 0; i < int(entries.size()); ++i) {
        choose = i;
        QTest::mouseClick(win->st_progress(), Qt::LeftButton);
        EXPECT_EQ(texts.at(i), entries.at(i).first);
        EXPECT_EQ(win->SquareSize, entries.at(i).second) << texts.at(i).toStdString();
        EXPECT_GE(win->SquareSize, 1);
        EXPECT_LE(win->SquareSize, 60);
        EXPECT_EQ(win->st_progress()->caption(), DesignWindow::zoomCaption(win->SquareSize));
    }
    EXPECT_EQ(texts.first(), QStringLiteral("0%"));
    EXPECT_EQ(texts.last(), QStringLiteral("300%"));
    EXPECT_FALSE(checkable);
    // 60% is level 13, and the button shows it.
    choose = int(texts.indexOf(QStringLiteral("60%")));
    win->DoStatusBar(QStringLiteral("ST_PROGRESS"));
    EXPECT_EQ(win->slidezoom()->value(), 13);
    EXPECT_EQ(win->st_progress()->caption(), QStringLiteral("60%"));

    // Dismissed: neither the level nor the slider's enabled state changes.
    choose = -1;
    win->slidezoom()->setEnabled(false);
    win->DoStatusBar(QStringLiteral("st_progress"));
    EXPECT_EQ(win->slidezoom()->value(), 13);
    EXPECT_FALSE(win->slidezoom()->isEnabled());
    win->slidezoom()->setEnabled(true);

    // A layer editor's zoom button works too.
    win->bIsLayerEditor = true;
    choose = 0;
    win->st_progress_action();
    EXPECT_EQ(win->slidezoom()->value(), 1);
}

TEST_F(StatusBarTest, ChartSizeAndColourNameReachTheirWindows) {
    auto designAreaShown = [this] {
        for (const ShownDialog& d : dialogs.shown)
            if (d.kind == u"dialog" && d.text == u"dlgNewSize") return true;
        return false;
    };
    struct Case {
        bool layerEditor, alphabet, border;
        bool opens;
    };
    for (const Case& c : {Case{false, false, false, true}, Case{true, false, false, false},
                          Case{false, true, false, false}, Case{false, false, true, false}}) {
        dialogs.clear();
        win->bIsLayerEditor = c.layerEditor;
        win->bAlphabetSize = c.alphabet;
        win->bIsborder = c.border;
        QTest::mouseClick(win->st_size(), Qt::LeftButton);
        EXPECT_EQ(designAreaShown(), c.opens) << c.layerEditor << c.alphabet << c.border;
    }
    // The cancelled dialog leaves the chart as it was.
    EXPECT_EQ(win->ChartWidth, 60);
    EXPECT_EQ(win->ChartHeight, 50);
    win->bIsLayerEditor = win->bAlphabetSize = win->bIsborder = false;

    // The colour name never opens the thread editor for the cloth.
    QFile::remove(Routines::debugLogPath());
    win->currcolor = 0;
    win->DoStatusBar(QStringLiteral("St_ColorName"));
    // Neither "zoom" nor a spacer does anything.
    win->DoStatusBar(QStringLiteral("zoom"));
    win->DoStatusBar(QStringLiteral("sp2"));
    EXPECT_FALSE(log().contains(QStringLiteral("not available")));
    EXPECT_EQ(shownMenus, 0);
}

// The thread read-outs follow at once: a palette click shows the new colour's swatch, strands and
// count, and a fill, its undo and its redo show the count they leave.
TEST_F(StatusBarTest, ThreadReadoutsFollowAPaletteClickAndEachEdit) {
    const int slot = app->CreateNewDoc(8, 6, 14.0, true, false, false, false, false);
    ASSERT_GE(slot, 0);
    win = app->charts[slot];
    win->Event_Activate();
    win->palTotalcols = 3;
    for (int i = 1; i <= 3; ++i) {
        win->palRGB[i] = QColor::fromHsv(i * 90, 220, 200);
        win->palStrands[i] = i;
        win->palNumber[i] = QString::number(700 + i);
        win->palName[i] = QStringLiteral("Thread %1").arg(i);
    }
    win->RefillPalette();
    QListWidget* list = win->listPal();
    const auto clickRow = [&](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    };
    const auto swatch = [&] { return item("st_colSample")->liteIcon().pixelColor(5, 5).rgb(); };
    const auto caption = [&] { return item("St_ColorName")->caption(); };
    const auto count = [&] { return caption().section(u' ', -1); };

    for (int row : {2, 3, 1}) {
        clickRow(row);
        ASSERT_EQ(win->currcolor, row);
        EXPECT_EQ(swatch(), win->palRGB[row].rgb()) << row;
        EXPECT_TRUE(caption().startsWith(QStringLiteral("70%1:    Thread %1").arg(row)))
            << caption().toStdString();
        EXPECT_EQ(count(), QStringLiteral("0"));
        EXPECT_TRUE(item("st_Strands")->caption().endsWith(QString::number(row)));
    }

    clickRow(2);
    app->ToldThemAboutFill = true;
    win->Toolbar_handler_full(QStringLiteral("FLOODFIL"));
    QTest::mouseClick(win->maingrid(), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(win->cul1(7, 5), 2);
    EXPECT_EQ(count(), QStringLiteral("48"));
    win->menuItem(QStringLiteral("EditUndo"))->trigger();
    EXPECT_EQ(count(), QStringLiteral("0"));
    win->Event_EnableMenuItems();
    win->menuItem(QStringLiteral("EditRedo"))->trigger();
    EXPECT_EQ(count(), QStringLiteral("48"));
    clickRow(3);
    EXPECT_EQ(count(), QStringLiteral("0"));
    EXPECT_EQ(swatch(), win->palRGB[3].rgb());
}

TEST_F(StatusBarTest, CompactPaletteListToggleFitsEveryRow) {
    QListWidget* list = win->listPal();
    auto palette = [&](int entries) {
        win->palTotalcols = entries;
        for (int i = 1; i <= entries; ++i) {
            win->palRGB[size_t(i)] = QColor(i * 5, 100, 200 - i * 4);
            win->palName[size_t(i)] = QStringLiteral("Thread %1").arg(i);
        }
        win->RefillPalette();
        list->resize(list->width(), 300);
    };
    palette(20);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    ASSERT_EQ(list->count(), 21);

    press("st_colSample");
    EXPECT_TRUE(win->bSmallList);
    const int size = list->font().pointSize();
    EXPECT_LT(size, 13);
    EXPECT_GT(size, 5);
    EXPECT_LE(list->sizeHintForRow(0) * 21, list->viewport()->height()) << "every row fits";
    EXPECT_EQ(list->verticalScrollBar()->value(), 0) << "the first row shows";

    press("st_colSample");
    EXPECT_FALSE(win->bSmallList);
    EXPECT_EQ(list->font().pointSize(), 13);

    // Forty entries do not fit at any size: the text stops at 5.
    palette(40);
    press("st_colSample");
    EXPECT_EQ(list->font().pointSize(), 5);
    press("st_colSample");
    EXPECT_EQ(list->font().pointSize(), 13);

    // With the bars hidden the list comes back narrow at the top; compact mode is untouched.
    win->ShowToolbars(false, true);
    press("st_colSample");
    EXPECT_FALSE(win->bSmallList);
    EXPECT_EQ(list->width(), 40);
    EXPECT_EQ(list->y(), 0);
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(win->LayerList()->y(), win->hRuler()->y());
}

} // namespace

namespace {

TEST_F(StatusBarTest, MirrorModesSetTheirFlagsAndCaption) {
    iconButton* mirror = item("chkMirror");
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->caption(), QStringLiteral("Mirror : no"));
    EXPECT_FALSE(win->mirrorwanted);
    EXPECT_FALSE(win->vMirrorwanted);
    EXPECT_TRUE(win->bRotatewanted);
    struct Case {
        int entry;
        const char* caption;
        bool h, v, rotate;
    };
    // Horizontal after rotated clears the other two flags; "no" from any mode clears all three.
    for (const Case& c :
         {Case{4, "Rotated", true, true, true}, Case{1, "Mirror : horizontal", true, false, false},
          Case{2, "Mirror : vertical", false, true, false}, Case{3, "Mirror : 4way", true, true, false},
          Case{0, "Mirror : no", false, false, false}, Case{4, "Rotated", true, true, true}}) {
        choose = c.entry;
        press("chkMirror");
        EXPECT_EQ(texts.size(), 5);
        EXPECT_EQ(mirror->caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(win->mirrorwanted, c.h) << c.caption;
        EXPECT_EQ(win->vMirrorwanted, c.v) << c.caption;
        EXPECT_EQ(win->bRotatewanted, c.rotate) << c.caption;
        EXPECT_EQ(mirror->IsPushed, c.entry != 0) << c.caption;
        EXPECT_EQ(mirror->icon().isNull(), c.entry == 0) << c.caption;
    }
    EXPECT_EQ(texts, (QStringList{"Mirror : no", "Mirror : horizontal", "Mirror : vertical", "Mirror : 4way",
                                  "Rotated"}));
    EXPECT_FALSE(checkable);

    // Dismissed: nothing changes.
    const QImage icon = mirror->icon();
    choose = -1;
    press("chkMirror");
    EXPECT_TRUE(win->mirrorwanted && win->vMirrorwanted && win->bRotatewanted);
    EXPECT_EQ(mirror->caption(), QStringLiteral("Rotated"));
    EXPECT_TRUE(mirror->IsPushed);
    EXPECT_EQ(mirror->icon(), icon);
    // A rebuild of the bars names the mode that is on.
    win->SetupBars(false);
    EXPECT_EQ(item("chkMirror")->caption(), QStringLiteral("Rotated"));
}

TEST_F(StatusBarTest, StrandsGoToTheCurrentEntryAsOneUndoStep) {
    win->palTotalcols = 6;
    for (int i = 1; i <= 6; ++i)
        win->palStrands[size_t(i)] = 2;
    win->RefillPalette();
    win->listPal()->setCurrentRow(5);
    ASSERT_EQ(win->currcolor, 5);
    iconButton* strands = item("st_Strands");
    ASSERT_NE(strands, nullptr);
    for (int n = 1; n <= 6; ++n) {
        choose = n - 1;
        press("st_Strands");
        EXPECT_EQ(win->palStrands[5], n);
        EXPECT_EQ(strands->caption(), QStringLiteral("Strands: ") + QString::number(n));
    }
    EXPECT_EQ(texts, (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_FALSE(checkable);
    for (int i : {0, 1, 2, 3, 4, 6})
        EXPECT_EQ(win->palStrands[size_t(i)], i == 0 ? win->palStrands[0] : 2) << i;

    // Dismissed: nothing changes.
    choose = -1;
    press("st_Strands");
    EXPECT_EQ(win->palStrands[5], 6);
    EXPECT_EQ(strands->caption(), QStringLiteral("Strands: 6"));

    // The cloth has no strands: no menu at all.
    win->listPal()->setCurrentRow(0);
    const int menus = shownMenus;
    const int cloth = win->palStrands[0];
    choose = 2;
    press("st_Strands");
    EXPECT_EQ(shownMenus, menus);
    EXPECT_EQ(win->palStrands[0], cloth);
}

TEST_F(StatusBarTest, ChangedStrandsAskBeforeClosingAndUndo) {
    win->palTotalcols = 3;
    win->palStrands[2] = 2;
    win->RefillPalette();
    win->listPal()->setCurrentRow(2);
    win->bchangedsincesave(false);
    choose = 3;
    press("st_Strands");
    ASSERT_EQ(win->palStrands[2], 4);
    EXPECT_TRUE(win->bchangedsincesave());

    // Closing asks; Cancel keeps the window and the change.
    QPointer<DesignWindow> guard(win);
    dialogs.clear();
    dialogs.answer(2); // Cancel
    QCloseEvent e;
    QCoreApplication::sendEvent(win, &e);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(guard.isNull());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Do you want to save changes")));
    EXPECT_EQ(win->palStrands[2], 4);

    // Ctrl+Z gives the count back.
    win->undoHistory().waitForSnapshots();
    QAction* undo = win->menuItem(QStringLiteral("EditUndo"));
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    undo->trigger();
    EXPECT_EQ(win->palStrands[2], 2);
}

} // namespace

namespace {

TEST_F(StatusBarTest, ButtonWidthIsTheCaptionPlusItsMargin) {
    const QImage& sheet = win->symbolSheet().BlackSymbols;
    ASSERT_FALSE(sheet.isNull());
    const QFontMetricsF metrics(QFont(), &sheet);
    for (const char* caption :
         {"", "Original", "Style", "Cloth Colour", "A much longer translated caption"}) {
        const QString text = QString::fromUtf8(caption);
        const double advance = metrics.horizontalAdvance(text);
        EXPECT_EQ(win->SetupBarsButtonWidth(text, true), int(advance + 40)) << caption;
        EXPECT_EQ(win->SetupBarsButtonWidth(text, false), int(advance + 10)) << caption;
    }
    EXPECT_EQ(captionButtonWidth(sheet, QString(), true), 40);
    EXPECT_EQ(captionButtonWidth(sheet, QString(), false), 10);
    EXPECT_EQ(captionButtonWidth(QImage(), QStringLiteral("Original"), true), 100) << "no sheet yet";
    EXPECT_EQ(captionButtonWidth(QImage(), QString(), false), 100);

    // The view bar: colourways measured as "Original" whatever it shows; the navigator stays 90.
    win->CurrentColorway = 2;
    win->SetupBars(false);
    EXPECT_EQ(win->LowerToolbar()->GetButton(QStringLiteral("Colorways"))->width(),
              win->SetupBarsButtonWidth(QStringLiteral("Original"), true));
    EXPECT_EQ(win->LowerToolbar()->GetButton(QStringLiteral("Navigator"))->width(), 90);
}

// The House Sampler's green thread: 390 stitches and 9 backstitch lines. The status bar counts
// the thread's every use, lines too; the key counts its stitches.
TEST_F(StatusBarTest, ThreadCaptionCountsTheBackstitchLinesTheKeyLeavesOut) {
    app->Event_OpenDocument(testDataPath(QStringLiteral("../../resources/support/sample charts/House Sampler.chart")));
    DesignWindow* sampler = nullptr;
    for (DesignWindow* w : app->charts)
        if (w && w->m_originalname.contains(QLatin1String("House Sampler"))) sampler = w;
    ASSERT_NE(sampler, nullptr);
    sampler->show();
    QApplication::processEvents();
    ASSERT_EQ(sampler->palNumber[1], QStringLiteral("700"));
    Chart counted(*sampler);
    ChartUsage key;
    Get_usage(counted, key, 0, 0, counted.ChartWidth, counted.ChartHeight, false, 0);
    EXPECT_EQ(key.Count_Stitches[1], 390);
    EXPECT_EQ(key.Count_Backstitch[1], 9);
    EXPECT_TRUE(threadCaption(*sampler, 1).endsWith(QStringLiteral("  399"))) << qPrintable(threadCaption(*sampler, 1));
    sampler->currcolor = 1;
    showCurrentThread(*sampler);
    EXPECT_EQ(sampler->StatusBar()->GetButton(QStringLiteral("St_ColorName"))->caption(), threadCaption(*sampler, 1));
}

// The shipped sampler in a narrow window: the status bar ends where the zoom read-out starts and
// hides the colour-name item's right end, so the thread's caption is painted inside the part shown
// (or, when wider than that, from the item's left margin); a wide window keeps it centred.
TEST_F(StatusBarTest, ColourNameStaysClearOfTheZoomReadoutInANarrowWindow) {
    app->Event_OpenDocument(QDir(app->folder_samples).filePath(QStringLiteral("House Sampler.chart")));
    DesignWindow* sampler = app->charts[size_t(app->iActiveDoc)];
    ASSERT_NE(sampler, nullptr);
    sampler->show();
    QApplication::processEvents();
    QKBar* bar = sampler->StatusBar();
    iconButton* name = bar->GetButton(QStringLiteral("St_ColorName"));
    ASSERT_FALSE(name->ActionWord.compare(QStringLiteral("St_ColorName"), Qt::CaseInsensitive));
    ASSERT_FALSE(name->caption().trimmed().isEmpty()) << "the current thread's read-out";
    auto* zoom = sampler->findChild<iconButton*>(QStringLiteral("st_progress"));
    ASSERT_NE(zoom, nullptr);

    // The columns of the item's own picture that carry ink darker than its background.
    const auto inkColumns = [name] {
        const QImage pic = name->grab().toImage();
        const QRgb ground = pic.pixel(1, pic.height() / 2);
        int first = -1, last = -1;
        for (int x = 0; x < pic.width(); ++x)
            for (int y = 2; y < pic.height() - 2; ++y)
                if (qGray(pic.pixel(x, y)) + 60 < qGray(ground)) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return std::pair{first, last};
    };
    for (const int windowWidth : {800, 1300}) {
        sampler->resize(windowWidth, sampler->height());
        QApplication::processEvents();
        const int shown = bar->width() - name->x();
        ASSERT_LE(bar->mapTo(sampler, QPoint(bar->width(), 0)).x(), zoom->mapTo(sampler, QPoint(0, 0)).x());
        const auto [first, last] = inkColumns();
        ASSERT_GE(first, 0) << windowWidth;
        EXPECT_TRUE(last < shown || first <= 8)
            << windowWidth << ": ink " << first << " to " << last << ", shown " << shown;
        if (windowWidth == 1300) {
            EXPECT_NEAR(first + last, name->width(), 4) << "centred";
        }
    }
}

TEST_F(StatusBarTest, SymbolItemChangesTheEntryAndItsOverride) {
    struct Asked {
        QString thread;
        int preset = -1;
        int times = 0;
    } asked;
    SymbolChoice answer{40, true};
    setSymbolPicker([&](DesignWindow&, const QString& thread, int preset) {
        asked.thread = thread;
        asked.preset = preset;
        ++asked.times;
        return answer.value < 0 ? SymbolChoice{preset, false} : answer;
    });
    win->palTotalcols = 3;
    win->palNumber[1] = QStringLiteral("DMC 310");
    win->palNumber[2] = QStringLiteral("a|b|c");
    win->palNumber[3] = QStringLiteral("DMC 321");
    for (int i = 1; i <= 3; ++i)
        win->palSymbol[size_t(i)] = i + 4;
    win->RefillPalette();
    app->dicOverRides.emplace();
    app->dicOverRides->insert(QStringLiteral("DMC321"), QStringLiteral("12~W"));

    // The cloth, and a layer editor, open nothing.
    win->listPal()->setCurrentRow(0);
    press("st_Symbol");
    win->listPal()->setCurrentRow(1);
    win->bIsLayerEditor = true;
    win->DoStatusBar(QStringLiteral("st_Symbol"));
    win->bIsLayerEditor = false;
    EXPECT_EQ(asked.times, 0);

    win->bchangedsincesave(false);
    press("st_Symbol");
    EXPECT_EQ(asked.times, 1);
    EXPECT_EQ(asked.thread, QStringLiteral("DMC 310"));
    EXPECT_EQ(asked.preset, 5);
    EXPECT_EQ(win->palSymbol[1], 40);
    EXPECT_EQ(app->dicOverRides->value(QStringLiteral("DMC310")), QStringLiteral("40~"));
    EXPECT_EQ(app->renderSettings().tilePrefs.dicOverRides.value(QStringLiteral("DMC310")),
              QStringLiteral("40~"));
    EXPECT_TRUE(win->bchangedsincesave());

    // The icon: the tile's top-left 63 x 63 on white; the last row and column stay white.
    const QImage icon = item("st_Symbol")->liteIcon();
    ASSERT_EQ(icon.size(), QSize(64, 64));
    const QImage& sheet = win->symbolSheet().BlackSymbols;
    EXPECT_EQ(icon, symbolItemIcon(sheet, 40));
    QImage tile(64, 64, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::white);
    {
        QPainter g(&tile);
        g.drawImage(QPoint(0, 0), sheet, QRect(64 * 40, 0, 63, 63));
    }
    EXPECT_EQ(icon, tile);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(icon.pixel(63, i), qRgb(255, 255, 255));
        EXPECT_EQ(icon.pixel(i, 63), qRgb(255, 255, 255));
    }

    // An earlier ink letter stays; only the first "|" of the number goes to the picker.
    win->listPal()->setCurrentRow(3);
    press("st_Symbol");
    EXPECT_EQ(app->dicOverRides->value(QStringLiteral("DMC321")), QStringLiteral("40~W"));
    answer = {41, false};
    win->listPal()->setCurrentRow(2);
    const auto before = *app->dicOverRides;
    press("st_Symbol");
    EXPECT_EQ(asked.thread, QStringLiteral("ab|c"));
    EXPECT_EQ(win->palSymbol[2], 41);
    EXPECT_EQ(*app->dicOverRides, before) << "not remembered";

    // A cancelled picker keeps the symbol; the icon still shows it.
    answer = {-1, false};
    item("st_Symbol")->setLiteIcon(QImage());
    press("st_Symbol");
    EXPECT_EQ(win->palSymbol[2], 41);
    EXPECT_EQ(item("st_Symbol")->liteIcon(), symbolItemIcon(sheet, 41));

    // Ctrl+Z gives the earlier symbol back.
    win->undoHistory().waitForSnapshots();
    win->menuItem(QStringLiteral("EditUndo"))->trigger();
    EXPECT_EQ(win->palSymbol[2], 6);

    // Overrides: a value without "~" is left as it was.
    app->dicOverRides->insert(QStringLiteral("DMC321"), QStringLiteral("12"));
    answer = {43, true};
    win->listPal()->setCurrentRow(3);
    press("st_Symbol");
    EXPECT_EQ(win->palSymbol[3], 43);
    EXPECT_EQ(app->dicOverRides->value(QStringLiteral("DMC321")), QStringLiteral("12"));
}

// A thread number with commas or line breaks is remembered under the entry editor's key, so the
// overrides file read at the next start gives back the same table.
TEST_F(StatusBarTest, RememberedSymbolsOfAwkwardNumbersSurviveARestart) {
    SymbolChoice answer{0, true};
    setSymbolPicker([&](DesignWindow&, const QString&, int) { return answer; });
    const struct {
        const char* number;
        int symbol;
        const char* key;
    } cases[] = {
        {"DMC 310", 20, "DMC310"},    {"A,B", 21, "AB"}, {"two\nlines", 22, "twolines"},
        {"cr\r\nlf, 9", 23, "crlf9"}, {",", 24, ""},
    };
    win->palTotalcols = int(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        win->palNumber[i + 1] = QString::fromLatin1(cases[i].number);
    win->RefillPalette();
    app->dicOverRides.emplace();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        answer.value = cases[i].symbol;
        win->listPal()->setCurrentRow(int(i) + 1);
        press("st_Symbol");
    }
    QMap<QString, QString> expected;
    for (const auto& c : cases)
        expected.insert(QString::fromLatin1(c.key), QString::number(c.symbol) + u'~');
    EXPECT_EQ(*app->dicOverRides, expected);

    // What the preferences save writes is read back at the next start as the same table.
    EXPECT_EQ(readSymbolOverrides(symbolOverridesText(*app->dicOverRides)), expected);
}

TEST_F(StatusBarTest, SymbolItemGuardsAndWindowsNotBuiltYet) {
    int times = 0;
    setSymbolPicker([&](DesignWindow&, const QString&, int preset) {
        ++times;
        return SymbolChoice{preset, false};
    });
    closeAllCharts();
    win = chart(true);
    ASSERT_TRUE(win->bIsPlastic);
    win->palTotalcols = 2;
    win->RefillPalette();
    win->listPal()->setCurrentRow(1);
    win->DoStatusBar(QStringLiteral("st_symbol"));
    EXPECT_EQ(times, 0) << "entry 1 of a plastic-canvas chart";
    win->listPal()->setCurrentRow(2);
    win->DoStatusBar(QStringLiteral("st_symbol"));
    EXPECT_EQ(times, 1);

}

// In a symbol design the item stores the drawing into its tile of the sheet and loads the chosen
// symbol into the cells; a cancel (the preset comes back) reloads the drawing just stored.
TEST_F(StatusBarTest, SymbolDesignGoesOnToTheNextSymbol) {
    closeAllCharts();
    const int slot = app->CreateNewDoc(64, 64, 14.0, true, false, false, false, true);
    ASSERT_GE(slot, 0);
    win = app->charts[size_t(slot)];
    ASSERT_TRUE(win->bIsSymbol);
    const int first = win->bSymbolBeingEdited;
    // A drawing of its own: the top row and the left column, nothing else.
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y)
            win->MakeFull(x, y, x == 0 || y == 0 ? 1 : 0);
    win->colKnots.clear();
    int next = 40;
    int preset = -1;
    setSymbolPicker([&](DesignWindow&, const QString&, int p) {
        preset = p;
        return SymbolChoice{next, false};
    });
    win->currcolor = 0; // the colour is not asked for in a symbol design
    win->DoStatusBar(QStringLiteral("st_symbol"));
    EXPECT_EQ(preset, first);
    EXPECT_EQ(win->bSymbolBeingEdited, 40);
    EXPECT_EQ(win->palTotalcols, 1);
    const QImage& sheet = win->symbolSheet().BlackSymbols;
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y) {
            const bool black = (sheet.pixel(40 * 64 + x, y) & 0xFFFFFF) == 0;
            ASSERT_EQ(win->cul1(x, y), black ? 1 : 0) << x << "," << y;
        }
    // The drawing went into its tile: black where drawn, transparent white elsewhere.
    EXPECT_EQ(sheet.pixel(first * 64 + 0, 10), qRgba(0, 0, 0, 255));
    EXPECT_EQ(sheet.pixel(first * 64 + 10, 10), qRgba(255, 255, 255, 0));

    // Back to the first symbol: its drawing comes back into the cells.
    next = first;
    win->DoStatusBar(QStringLiteral("st_symbol"));
    EXPECT_EQ(win->bSymbolBeingEdited, first);
    EXPECT_EQ(win->cul1(0, 30), 1);
    EXPECT_EQ(win->cul1(30, 0), 1);
    EXPECT_EQ(win->cul1(30, 30), 0);
    EXPECT_EQ(win->colKnots.size(), 0);
}

} // namespace
