// The design window's cloth textures, free proportion, tracing picture, thumbnail, palette list
// details, read-only save and symbol commands, driven through their menu items.
#include "AppFixture.h"

#include "app/CommandRegistry.h"
#include "app/MenuBarBuilder.h"
#include "base/Strings.h"
#include "chart/ChartFile.h"
#include "chart/LayerEdits.h"
#include "chart/LayerXml.h"
#include "chart/UndoHistory.h"
#include "controls/MiniScroll.h"
#include "design/ClothAndTracingCommands.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"
#include "platform/ColourChooser.h"
#include "render/RenderSettings.h"
#include "render/SymbolSheet.h"
#include "windows/OnionSkin.h"
#include "windows/frmKnit2.h"
#include "windows/frmOnionAdjust.h"
#include "windows/frmOver.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QKeySequence>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QWindow>

#include <functional>

namespace {

class WindowPartsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        QDir().mkpath(documents());
        const int slot = app->CreateNewDoc(120, 90, 14.0, true, false, false, false, false);
        ASSERT_EQ(slot, 0);
        win = app->charts[0];
        win->Event_Activate();
        win->palTotalcols = 2;
        win->palRGB[1] = QColor(200, 30, 30);
        win->palRGB[2] = QColor(30, 30, 200);
        win->palSymbol[1] = 1;
        win->palSymbol[2] = 2;
    }
    void TearDown() override {
        platform::setColourChooser({});
        closeAllCharts();
        AppFixture::TearDown();
    }
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Runs a menu item as the bar does.
    void choose(const char* item, int index = -1) {
        QAction* a = index < 0 ? win->menuItem(QString::fromLatin1(item))
                               : win->menuItem(QString::fromLatin1(item), index);
        ASSERT_NE(a, nullptr) << item << " " << index;
        win->Event_EnableMenuItems();
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
    }
    QImage frame() {
        win->Redraw(true, false);
        return win->OffScreen.copy();
    }
    // A picture of that colour with a yellow disc in its right half.
    QString picturePath(const char* name, QSize size, QColor colour) {
        QImage pic(size, QImage::Format_RGB32);
        pic.fill(colour);
        {
            QPainter g(&pic);
            g.setBrush(QColor(250, 220, 40));
            g.setPen(Qt::NoPen);
            g.drawEllipse(QRect(size.width() / 2, size.height() / 4, size.width() / 3, size.height() / 2));
        }
        const QString path = QDir(documents()).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(pic.save(path, "PNG"));
        return path;
    }
    int dialogsOf(const char* objectName) const {
        int n = 0;
        for (const ShownDialog& d : dialogs.shown)
            n += d.kind == u"dialog" && d.text == QLatin1String(objectName);
        return n;
    }

    DesignWindow* win = nullptr;
};

// ---- cloth ----

TEST_F(WindowPartsTest, ClothItemsSetTheSharedTextureAndAskTheSizeOfWovenCloth) {
    win->doKiller2(QStringLiteral("Stitches")); // the view that lays the cloth under the stitches
    const struct {
        int index;
        bool asked;
        int answer; // of the size question: accepted (big), rejected
    } cases[] = {{0, true, QDialog::Accepted},
                 {1, true, QDialog::Rejected},
                 {7, true, QDialog::Accepted},
                 {9, true, QDialog::Rejected},
                 {14, true, QDialog::Rejected},
                 {8, false, 0},
                 {15, false, 0},
                 {16, false, 0},
                 {17, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        dialogs.clear();
        app->bBigCloth = !c.asked; // the item clears it before it asks
        const QImage before = frame();
        if (c.asked)
            dialogs.act([&](QDialog& d) {
                auto* question = qobject_cast<frmOver*>(&d);
                EXPECT_NE(question, nullptr);
                if (!question) return int(QDialog::Rejected);
                if (c.answer == QDialog::Accepted)
                    question->cmdOK_Action();
                else
                    question->cmdCancel_Action();
                return question->result();
            });
        choose("Style", c.index);
        EXPECT_EQ(dialogsOf("frmOver"), c.asked ? 1 : 0);
        EXPECT_EQ(app->bBigCloth, c.asked && c.answer == QDialog::Accepted);
        EXPECT_EQ(win->UserSelectedCloth, c.index);
        // One picture: the menu's icon is the texture the renderer draws.
        const QImage icon = win->menuCatalogue().picture(clothPictureName(win->menuCatalogue(), c.index));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(app->centralclothpic.cacheKey(), icon.cacheKey());
        EXPECT_EQ(app->renderSettings().centralclothpic.cacheKey(), icon.cacheKey());
        EXPECT_NE(frame(), before);
    }
    // An index without an item changes nothing.
    const QImage texture = app->centralclothpic;
    _Style_Action(*win, 3);
    EXPECT_EQ(app->centralclothpic.cacheKey(), texture.cacheKey());
}

TEST_F(WindowPartsTest, SizeQuestionShowsTheTextureUnderOneOrFourCrosses) {
    QImage texture(48, 48, QImage::Format_RGB32);
    texture.fill(QColor(10, 200, 10));
    const QImage one = frmOver::preview(texture, false), four = frmOver::preview(texture, true);
    EXPECT_EQ(one.pixelColor(24, 4), QColor(10, 200, 10)); // only the diagonals are crossed
    EXPECT_EQ(one.pixelColor(24, 24), QColor(255, 0, 0));
    EXPECT_EQ(four.pixelColor(12, 12), QColor(255, 0, 0));
    EXPECT_EQ(four.pixelColor(36, 36), QColor(255, 0, 0));
    EXPECT_EQ(four.pixelColor(36, 12), QColor(10, 200, 10)); // the other two quarters are bare
    // Escape answers nothing: the size chosen before the question stays.
    app->bBigCloth = false;
    frmOver question(texture);
    QTest::keyClick(&question, Qt::Key_Escape);
    EXPECT_FALSE(app->bBigCloth);
}

TEST_F(WindowPartsTest, CellShapesSwitchBetweenKnittedAndPlainCloth) {
    const MenuCatalogue& menus = win->menuCatalogue();
    const qint64 knit = menus.picture(QStringLiteral("aid_knit")).cacheKey();
    const qint64 plain = menus.picture(QStringLiteral("aid_Cloth1")).cacheKey();
    win->setZoom(12);
    choose("Shaper", 5);
    EXPECT_EQ(app->centralclothpic.cacheKey(), knit);
    EXPECT_DOUBLE_EQ(win->knitfactor, 1.8);
    EXPECT_EQ(win->squaresizey, 21);
    choose("Shaper", 0);
    EXPECT_EQ(app->centralclothpic.cacheKey(), plain);
    EXPECT_EQ(win->squaresizey, 12);
    // Back to square on another cloth keeps that cloth.
    choose("Style", 2);
    const qint64 chosen = app->centralclothpic.cacheKey();
    choose("Shaper", 0);
    EXPECT_EQ(app->centralclothpic.cacheKey(), chosen);
}

TEST_F(WindowPartsTest, FreeProportionTakesTheSlidersOnOkAndKeepsTheProportionOtherwise) {
    win->setZoom(12);
    dialogs.act([](QDialog& d) {
        auto& knit = static_cast<frmKnit2&>(d);
        EXPECT_EQ(knit.scrlHoriz->value, 20);
        EXPECT_EQ(knit.scrlVert->value, 32);
        knit.scrlHoriz->value = 30; // 15 across
        knit.scrlVert->value = 20;  // 10 down
        knit.cmdOK_Action();
        return knit.result();
    });
    choose("mnuFreeSize");
    EXPECT_EQ(dialogsOf("frmKnit2"), 1);
    EXPECT_DOUBLE_EQ(win->knitfactor, 1.5);
    EXPECT_EQ(win->squaresizey, 18);
    // Closed without OK: the proportion stays, the cell height is worked out again from it.
    win->squaresizey = 5;
    choose("mnuFreeSize");
    EXPECT_DOUBLE_EQ(win->knitfactor, 1.5);
    EXPECT_EQ(win->squaresizey, 18);
}

// A new cloth or grid colour is an edit: it asks at close and Undo brings the old one back.
TEST_F(WindowPartsTest, ColourChoicesAreEditsThatUndoTakesBack) {
    const char* const items[] = {"mnuClothCol", "mnuGridColor", "mnuGrid2"};
    auto colourOf = [this](const char* item) {
        const QString name = QString::fromLatin1(item);
        return name == u"mnuClothCol"    ? win->palRGB[0]
               : name == u"mnuGridColor" ? win->ThinGridcolor
                                         : win->ThickGridColor;
    };
    for (const char* item : items) {
        SCOPED_TRACE(item);
        win->undoHistory().waitForSnapshots();
        win->bchangedsincesave(false);
        const QColor old = colourOf(item);
        // Cancelled: nothing changes, nothing to ask at close.
        platform::setColourChooser([](const QColor&, const QString&) { return std::optional<QColor>(); });
        choose(item);
        EXPECT_FALSE(win->bchangedsincesave());
        EXPECT_EQ(colourOf(item), old);

        const QColor chosen(12, 34, 56);
        platform::setColourChooser(
            [chosen](const QColor&, const QString&) { return std::optional<QColor>(chosen); });
        const QImage before = frame();
        choose(item);
        EXPECT_EQ(colourOf(item), chosen);
        EXPECT_TRUE(win->bchangedsincesave());
        EXPECT_NE(frame(), before);

        dialogs.clear();
        dialogs.answer(2); // Cancel the close
        EXPECT_FALSE(win->close());
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Do you want to save changes")));

        win->undoHistory().waitForSnapshots();
        QApplication::setActiveWindow(win);
        QTest::keyClick(win, Qt::Key_Z, Qt::ControlModifier);
        win->undoHistory().waitForSnapshots();
        EXPECT_EQ(colourOf(item), old);
    }
    EXPECT_EQ(app->m_thickRed, 12); // the chart's colours also become those of new charts
}

// ---- tracing picture ----

TEST_F(WindowPartsTest, TracingPictureIsAddedAdjustedAndDeleted) {
    win->setZoom(10);
    const QImage bare = frame();
    const QString path = picturePath("trace.png", QSize(240, 180), QColor(0, 90, 200));
    dialogs.act([&](QDialog& d) {
        auto& skin = static_cast<OnionSkin&>(d);
        EXPECT_EQ(skin.cht, win);
        dialogs.answer(path);
        skin.BevelButton1_action();
        EXPECT_EQ(skin.OnionPicPath, QFileInfo(path).absoluteFilePath());
        skin.PushButton1_action();
        return skin.result();
    });
    choose("mnuOnionSkin");
    ASSERT_FALSE(win->OnionPic.isNull());
    EXPECT_EQ(win->Onionpicpath, QFileInfo(path).absoluteFilePath());
    EXPECT_TRUE(win->menuItem(QStringLiteral("mViewOnionSkin"))->isChecked());
    win->Event_Activate(); // the chart window comes back to the front after the dialog
    EXPECT_TRUE(win->menuItem(QStringLiteral("mViewOnionSkin"))->isChecked());
    const QImage traced = frame();
    // An empty cell shows the picture where the bare chart showed the cloth.
    const QPoint inCell(5 * 10 + 5, 5 * 10 + 5);
    EXPECT_NE(traced.pixelColor(inCell), bare.pixelColor(inCell));
    EXPECT_EQ(traced.pixelColor(inCell), QColor(0, 90, 200));
    if (const QString shots = qEnvironmentVariable("KESTROVA_SCREENS"); !shots.isEmpty()) {
        for (int x = 10; x < 30; ++x)
            win->SetCul1(x, 20 + x % 3, 1 + x % 2);
        win->Redraw(true, false);
        win->grab().save(QDir(shots).filePath(QStringLiteral("window-tracing.png")));
        for (int x = 10; x < 30; ++x)
            win->SetCul1(x, 20 + x % 3, 0);
    }

    // Half a cell to the right: the picture's left edge moves off the first column.
    dialogs.act([&](QDialog& d) {
        auto& adjust = static_cast<frmOnionAdjust&>(d);
        adjust.Event_Activate();
        EXPECT_EQ(adjust.sldNudge()->value(), 100);
        EXPECT_EQ(adjust.sldScale()->value(), 100);
        adjust.sldNudge()->setValue(150);
        adjust.sldnudgevrot()->setValue(90);
        adjust.close();
        EXPECT_TRUE(adjust.parentwin.isNull());
        return int(QDialog::Accepted);
    });
    choose("OnionNewAdjust");
    EXPECT_EQ(dialogsOf("frmOnionAdjust"), 1);
    EXPECT_DOUBLE_EQ(win->OnionNudgeX, 0.5);
    EXPECT_DOUBLE_EQ(win->OnionRot, -2.5);
    EXPECT_NE(frame(), traced);

    choose("OnionSkincancel");
    EXPECT_TRUE(win->OnionPic.isNull());
    EXPECT_TRUE(win->Onionpicpath.isEmpty());
    EXPECT_FALSE(win->menuItem(QStringLiteral("mViewOnionSkin"))->isChecked());
    EXPECT_EQ(frame(), bare);
    // Without a picture there is nothing to adjust.
    dialogs.clear();
    _OnionNewAdjust_Action(*win);
    EXPECT_EQ(dialogsOf("frmOnionAdjust"), 0);
}

TEST_F(WindowPartsTest, TracingPictureWindowRefusesWhatIsNoPictureAndCancelKeepsTheOldOne) {
    const QString text = QDir(documents()).filePath(QStringLiteral("notes.png"));
    writeAll(text, "not a picture at all");
    dialogs.act([&](QDialog& d) {
        auto& skin = static_cast<OnionSkin&>(d);
        skin.choose(picturePath("good.png", QSize(20, 20), Qt::red));
        skin.choose(text); // drops the good one
        EXPECT_TRUE(skin.a_pic.isNull());
        EXPECT_TRUE(skin.OnionPicPath.isEmpty());
        skin.PushButton1_action(); // nothing to apply: the window stays
        EXPECT_NE(skin.result(), int(QDialog::Accepted));
        return int(QDialog::Rejected);
    });
    choose("mnuOnionSkin");
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Unable to open that file as a picture.")));
    EXPECT_TRUE(win->OnionPic.isNull());
    EXPECT_FALSE(win->menuItem(QStringLiteral("mViewOnionSkin"))->isChecked());

    // A picture already there survives a cancelled window, without its path.
    win->OnionPic = QImage(10, 10, QImage::Format_RGB32);
    win->Onionpicpath = QStringLiteral("/somewhere/old.png");
    choose("mnuOnionSkin"); // no act: cancelled
    EXPECT_FALSE(win->OnionPic.isNull());
    EXPECT_TRUE(win->Onionpicpath.isEmpty());
    EXPECT_TRUE(win->menuItem(QStringLiteral("mViewOnionSkin"))->isChecked());
}

TEST(TracingPicture, PaleAndStretch) {
    QImage pic(2, 1, QImage::Format_RGB32);
    pic.setPixelColor(0, 0, QColor(0, 0, 0));
    pic.setPixelColor(1, 0, QColor(200, 100, 0));
    OnionSkin::makePale(pic);
    EXPECT_EQ(pic.pixelColor(0, 0), QColor(80, 80, 80));
    EXPECT_EQ(pic.pixelColor(1, 0), QColor(255, 180, 80));
    const struct {
        QSize picture;
        int chartW, chartH;
        QSize stretched;
    } cases[] = {{{100, 100}, 150, 100, {150, 100}},
                 {{200, 100}, 100, 100, {200, 200}},
                 {{300, 200}, 150, 100, {300, 200}}};
    for (const auto& c : cases) {
        QImage p(c.picture, QImage::Format_RGB32);
        p.fill(Qt::gray);
        EXPECT_EQ(OnionSkin::stretchToChart(p, c.chartW, c.chartH).size(), c.stretched);
    }
}

// ---- thumbnail ----

TEST_F(WindowPartsTest, ThumbnailShowsTheNavigatorAndAClickScrollsThere) {
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 45; ++y)
            win->SetCul1(x, y, 1);
    win->setZoom(8);
    // The strip's right third shows the thumbnail in place of the palette list.
    QWidget* strip = win->palbutton();
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->width() * 5 / 6, strip->height() / 2));
    ThumbnailCanvas* thumb = win->Thumbnailer();
    ASSERT_TRUE(thumb->isVisible());
    const QImage shown = thumb->grab().toImage();
    const int W = thumb->width();
    EXPECT_EQ(win->NavPic()->HelpTag, QStringLiteral("120"));
    EXPECT_EQ(shown.pixelColor(W / 2, W / 8), win->palRGB[1]);     // the stitched upper half
    EXPECT_NE(shown.pixelColor(W / 2, W * 5 / 8), win->palRGB[1]); // rows 45 to 89 are empty

    QTest::mouseClick(thumb, Qt::LeftButton, {}, QPoint(W * 3 / 4, W / 2));
    const int x = win->TopLeftX, y = win->TopLeftY;
    EXPECT_GT(x, 0);
    EXPECT_GT(y, 0);
    win->ShowXY(0, 0);
    win->ShowXY(int((W * 3 / 4) * 120.0 / W), int((W / 2) * 120.0 / W));
    EXPECT_EQ(win->TopLeftX, x);
    EXPECT_EQ(win->TopLeftY, y);
}

// ---- palette list ----

TEST_F(WindowPartsTest, PaletteListWarnsOfSharedSymbolsAndShowsTheEraser) {
    win->palTotalcols = 3;
    win->palRGB[3] = QColor(30, 160, 30);
    win->palSymbol[3] = 1; // the symbol of entry 1
    win->RefillPalette();
    QListWidget* list = win->listPal();
    list->grab(); // paints every row: the last one painted has the shared symbol
    QWidget* rows = list->viewport();
    QTest::mouseMove(rows, list->visualItemRect(list->item(3)).center());
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), rows->mapToGlobal(QPointF(20, 20)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rows, &move);
    EXPECT_EQ(list->toolTip(), QStringLiteral("Warning triangles mean a symbol is duplicated"));
    win->palSymbol[3] = 3;
    list->grab();
    QCoreApplication::sendEvent(rows, &move);
    EXPECT_EQ(list->toolTip(), QString());

    // Row 0: the eraser over the cloth-coloured swatch.
    const QImage painted = list->grab().toImage();
    const QRect row0 = list->visualItemRect(list->item(0));
    const QImage eraser(QStringLiteral(":/toolbar/eraser.png"));
    ASSERT_FALSE(eraser.isNull());
    // The same drawing on a plain ground: where the eraser is opaque the row must match it.
    const int h = row0.height();
    QImage expected(int(1.5 * h) + 2, h, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QPainter g(&expected);
        g.drawImage(QRectF(1, 0, 1.5 * h, h), eraser);
    }
    // Its commonest opaque colour (the rubber) shows in row 0 about as often as in the drawing.
    QHash<QRgb, int> counts;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (qAlpha(expected.pixel(x, y)) == 255) ++counts[expected.pixel(x, y)];
    ASSERT_FALSE(counts.isEmpty());
    QRgb rubber = counts.keyBegin().operator*();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(rubber)) rubber = it.key();
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) <
               40;
    };
    int shown = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < expected.width(); ++x)
            shown += near(painted.pixel(row0.left() + x, row0.top() + y), rubber);
    EXPECT_GT(shown, counts.value(rubber) / 2);
    EXPECT_LT(shown, counts.value(rubber) * 2);
}

TEST_F(WindowPartsTest, PointerOverThePaletteListSwitchesTheCanvasOff) {
    QListWidget* list = win->listPal();
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(list, &enter);
    EXPECT_FALSE(win->maingrid()->isEnabled());
    QCoreApplication::sendEvent(list, &leave);
    EXPECT_TRUE(win->maingrid()->isEnabled());
    win->bReadOnly = true;
    QCoreApplication::sendEvent(list, &enter);
    QCoreApplication::sendEvent(list, &leave);
    EXPECT_FALSE(win->maingrid()->isEnabled());
}

// ---- saving ----

TEST_F(WindowPartsTest, SaveAsReadOnlyWritesAMarkedCopyThatCannotBeSavedBack) {
    win->Add_Stitch(2, 3, Chart::kFull, 1);
    if (win->palTotalcols < 2) win->palTotalcols = 2;
    LayerXml::Document layer;
    layer.props.left = 10;
    layer.props.top = 10;
    layer.props.chartwidth = 5;
    layer.props.chartheight = 5;
    layer.props.uid = QStringLiteral("7");
    layer.stitches.push_back({2, 3, 0, 2, 0});
    LayerRow row;
    row.data = LayerXml::write(layer);
    row.id = QStringLiteral("7");
    win->layerRows.push_back(row);
    {
        Chart expected(static_cast<const Chart&>(*win));
        Layers_MergeAllForPrint(expected);
        ASSERT_EQ(expected.cul1(12, 13), 2); // where the merge puts the layer's stitch
    }
    const QString own = QDir(documents()).filePath(QStringLiteral("Own.chart"));
    ASSERT_TRUE(win->SaveChart(own, true, true, false, false));
    const QString copy = QDir(documents()).filePath(QStringLiteral("Pad"));
    dialogs.clear();
    dialogs.answer(copy);
    // The menu item stays greyed in use; its command is run as the item would run it.
    ASSERT_TRUE(win->commandRegistry().run(QStringLiteral("mFilemFileSaveAsReadOnly"), -1, win, app.get()));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("save"));
    const QString written = copy + QStringLiteral(".CHART");
    Chart read;
    ASSERT_TRUE(LoadChartNew(read, readAll(written)).ok);
    EXPECT_TRUE(read.bReadOnly);
    EXPECT_EQ(read.cul1(2, 3), 1);
    // The copy holds the visible layer merged into its cells; the window keeps it as a layer.
    EXPECT_EQ(read.cul1(12, 13), 2);
    EXPECT_EQ(win->cul1(12, 13), 0);
    ASSERT_EQ(win->layerRows.size(), 1u);
    // The window still edits its own file, and is not taken for saved.
    EXPECT_EQ(win->m_originalname, own);
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Own.chart"));
    EXPECT_TRUE(win->bchangedsincesave());
    Chart ownRead;
    ASSERT_TRUE(LoadChartNew(ownRead, readAll(own)).ok);
    EXPECT_FALSE(ownRead.bReadOnly);

    // Reopened: the notice, and the tool bar's Save writes nothing.
    dialogs.clear();
    app->Event_OpenDocument(written);
    DesignWindow* opened = app->charts[app->iActiveDoc];
    ASSERT_NE(opened, win);
    opened->show();
    ASSERT_TRUE(opened->bReadOnly);
    // The notice comes once the window is on screen.
    for (int i = 0; i < 200 && dialogs.shown.isEmpty(); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("This file is read only")));
    EXPECT_FALSE(opened->maingrid()->isEnabled());
    const QByteArray bytes = readAll(written);
    dialogs.clear();
    opened->Add_Stitch(5, 5, Chart::kFull, 1);
    opened->Toolbar_handler_full(QStringLiteral("SAVE"));
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(readAll(written), bytes);
    // On an ordinary chart with a file the button saves in place.
    win->Add_Stitch(7, 7, Chart::kFull, 2);
    win->Toolbar_handler_full(QStringLiteral("SAVE"));
    Chart again;
    ASSERT_TRUE(LoadChartNew(again, readAll(own)).ok);
    EXPECT_EQ(again.cul1(7, 7), 2);
}

// The read-only notice comes over the chart window once that is on screen, never from inside its
// show, where it would stand alone on the desktop.
TEST_F(WindowPartsTest, ReadOnlyNoticeWaitsForTheShownWindow) {
    struct NoticeWatch : ScriptedDialogs {
        std::function<void()> seen;
        void message(const QString& text, platform::MessageIcon icon, const QString& title) override {
            if (seen) seen();
            ScriptedDialogs::message(text, icon, title);
        }
    } watch;
    const QString path = QDir(documents()).filePath(QStringLiteral("Locked.chart"));
    ASSERT_TRUE(win->SaveChart(path, false, false, true, false));

    bool visible = false, exposed = false;
    watch.seen = [&] {
        const DesignWindow* opened = app->charts[app->iActiveDoc];
        visible = opened && opened != win && opened->isVisible();
        exposed = visible && opened->windowHandle() && opened->windowHandle()->isExposed();
    };
    platform::setDialogs(&watch);
    app->Event_OpenDocument(path);
    const QStringList duringShow = watch.messages();
    for (int i = 0; i < 200 && watch.messages().isEmpty(); ++i)
        QTest::qWait(10);
    platform::setDialogs(&scriptedDialogs());
    EXPECT_TRUE(duringShow.isEmpty());
    EXPECT_EQ(watch.messages(), QStringList{QStringLiteral("This file is read only")});
    EXPECT_TRUE(visible);
    EXPECT_TRUE(exposed);
    EXPECT_TRUE(app->charts[app->iActiveDoc]->bReadOnly);
}

// ---- symbols ----

TEST_F(WindowPartsTest, SymbolEditorOpensAFreshSymbolDesignAndMinimisesTheFirstCharts) {
    ASSERT_EQ(app->CreateNewDoc(20, 20, 14.0, true, false, false, false, false), 1);
    ASSERT_EQ(app->CreateNewDoc(20, 20, 14.0, true, false, false, false, false), 2);
    ASSERT_EQ(app->CreateNewDoc(20, 20, 14.0, true, false, false, false, false), 3);
    ASSERT_EQ(app->CreateNewDoc(20, 20, 14.0, true, false, false, false, false), 4);
    app->charts[2]->close();
    flush();
    ASSERT_EQ(app->charts[2], nullptr);
    ASSERT_TRUE(app->commandRegistry().run(QStringLiteral("mnuSymbol"), -1, nullptr, app.get()));
    DesignWindow* editor = app->charts[2];
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->bIsSymbol);
    EXPECT_EQ(editor->ChartWidth, 64);
    EXPECT_EQ(editor->ChartHeight, 64);
    EXPECT_TRUE(editor->palbutton()->isHidden());
    for (int slot : {0, 1, 3})
        EXPECT_TRUE(app->charts[size_t(slot)]->isMinimized()) << slot;
    EXPECT_FALSE(app->charts[4]->isMinimized());
    EXPECT_FALSE(editor->isMinimized());
}

// The strip stays hidden whatever shows the palette list again: a resize, a tool, the panel.
TEST_F(WindowPartsTest, SymbolDesignKeepsItsPaletteStripHidden) {
    ASSERT_TRUE(app->commandRegistry().run(QStringLiteral("mnuSymbol"), -1, nullptr, app.get()));
    DesignWindow* editor = app->charts[1];
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->bIsSymbol);
    editor->Event_Activate();
    const struct {
        const char* step;
        std::function<void(DesignWindow&)> run;
    } steps[] = {
        {"resize", [](DesignWindow& e) { e.resize(e.width() + 40, e.height() + 30); }},
        {"layout", [](DesignWindow& e) { e.Resize_handler(false); }},
        {"tool", [](DesignWindow& e) { e.MainToolbar_ButtonPressed(QStringLiteral("FLOODFIL"), 1); }},
        {"panel",
         [](DesignWindow& e) {
             // The selector is locked in a symbol design; unlocked here to reach the switch back.
             QListWidget* selector = e.Listbox1();
             selector->setEnabled(true);
             selector->setCurrentRow(selector->count() - 1);
             selector->setCurrentRow(0);
             selector->setEnabled(false);
         }},
    };
    for (const auto& s : steps) {
        s.run(*editor);
        EXPECT_TRUE(editor->listPal()->isVisible()) << s.step;
        EXPECT_TRUE(editor->palbutton()->isHidden()) << s.step;
    }
    // An ordinary chart shows its strip on the same steps.
    win->palbutton()->hide();
    win->MainToolbar_ButtonPressed(QStringLiteral("FLOODFIL"), 1);
    EXPECT_FALSE(win->palbutton()->isHidden());
}

// The File menu stays greyed in a symbol design, but its close key does what the close box does:
// the design closes without the save question, changed or not.
TEST_F(WindowPartsTest, CloseKeyClosesASymbolDesignAsItsCloseBoxDoes) {
    ASSERT_TRUE(app->commandRegistry().run(QStringLiteral("mnuSymbol"), -1, nullptr, app.get()));
    QPointer<DesignWindow> editor = app->charts[1];
    ASSERT_TRUE(editor);
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    editor->bchangedsincesave(true);
    const QKeySequence key = editor->menuItem(QStringLiteral("FileClose"))->shortcut();
    ASSERT_FALSE(key.isEmpty());
    const QKeyCombination k = key[0];
    QTest::keyClick(editor->maingrid(), k.key(), k.keyboardModifiers());
    flush();
    EXPECT_FALSE(editor);
    EXPECT_EQ(app->charts[1], nullptr);
    EXPECT_TRUE(scriptedDialogs().shown.isEmpty());
    // The rest of the File menu stays out of reach: Save's key does nothing.
    ASSERT_TRUE(app->commandRegistry().run(QStringLiteral("mnuSymbol"), -1, nullptr, app.get()));
    DesignWindow* again = app->charts[1];
    ASSERT_NE(again, nullptr);
    again->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(again));
    again->bchangedsincesave(true);
    QAction* save = again->menuItem(QStringLiteral("FileSave"));
    QSignalSpy saved(save, &QAction::triggered);
    const QKeyCombination s = save->shortcut()[0];
    QTest::keyClick(again->maingrid(), s.key(), s.keyboardModifiers());
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(app->charts[1], again);
    EXPECT_FALSE(again->menuItem(QStringLiteral("TheFileMenu"))->isEnabled());
}

TEST_F(WindowPartsTest, ReplacingTheSymbolSetPutsTheStandardSetBack) {
    QDir().mkpath(app->folder_support);
    const QString mine = QDir(app->folder_support).filePath(QStringLiteral("mysymbols.png"));
    const QString standard = QDir(app->folder_support).filePath(QStringLiteral("newsymbols.png"));
    // The user's own set is deleted only after a Yes; without one of theirs nothing is asked.
    const struct {
        const char* name;
        bool own;
        QVariant answer; // invalid: Cancel
        bool replaced;
    } cases[] = {
        {"own set, Cancel", true, QVariant(), false},
        {"own set, Yes", true, 0, true},
        {"no own set", false, QVariant(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(mine);
        writeAll(standard, "not the standard set");
        QImage custom(16384, 64, QImage::Format_RGB32);
        custom.fill(Qt::white);
        if (c.own) ASSERT_TRUE(custom.save(mine, "PNG"));
        dialogs.clear();
        if (c.answer.isValid()) dialogs.answer(c.answer);
        ASSERT_TRUE(
            app->commandRegistry().run(QStringLiteral("mPrefsReplaceSymbolspng"), -1, win, app.get()));
        const QString question = Strings::get("msgReplaceOwnSymbols");
        EXPECT_EQ(dialogs.wasShown(question), c.own);
        EXPECT_EQ(QFile::exists(mine), c.own && !c.replaced);
        EXPECT_EQ(readAll(standard) != "not the standard set", c.replaced);
        EXPECT_EQ(dialogs.wasShown(QStringLiteral("Saved")), c.replaced);
        if (!c.replaced) continue;
        EXPECT_FALSE(app->symbols().bUsingCustomSymbols);
        EXPECT_FALSE(app->renderSettings().colsymsorig[1].isNull());
    }
    // The favourite symbols have their window: the item is there and usable.
    QAction* fave = win->menuItem(QStringLiteral("PreferencesFavouriteSymbols"));
    ASSERT_NE(fave, nullptr);
    EXPECT_TRUE(fave->isEnabled());
}

} // namespace
