// Every control in one window, light and dark. With KESTROVA_SCREENS set to a folder, the
// pictures are written there (controls-light.png, controls-dark.png, controls-both.png) to be
// looked at; without it the window is only built and painted.
#include "AppFixture.h"
#include "ControlsTestSupport.h"
#include "controls/CustomCursors.h"
#include "controls/DirViewList.h"
#include "controls/MiniScroll.h"
#include "controls/QKBar.h"
#include "controls/RangeSelectors.h"
#include "controls/iconButton.h"
#include "controls/zPopupMenu.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTreeWidget>

namespace {

// The ground stays transparent, so the control behind the icon shows through. Shape 0 is a square,
// 1 a circle and 2 a triangle with its right angle at the bottom left; another number gives an
// empty picture.
QImage toolIcon(QColor colour, int shape) {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    g.setBrush(colour);
    if (shape == 0) g.drawRect(5, 5, 22, 22);
    if (shape == 1) g.drawEllipse(4, 4, 24, 24);
    if (shape == 2) g.drawPolygon(QPolygon({QPoint(4, 28), QPoint(28, 28), QPoint(4, 4)}));
    return img;
}

// Paints the tool cursors side by side, fetching them anew at each paint.
class CursorStrip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        const QCursor cursors[] = {
            CustomCursors::ccBucket(),   CustomCursors::ccHalfBL(),  CustomCursors::ccHalfTR(),
            CustomCursors::ccHalfTL(),   CustomCursors::ccHalfBR(),  CustomCursors::ccOval(),
            CustomCursors::ccRect(),     CustomCursors::ccDropper(), CustomCursors::ccBrush(),
            CustomCursors::ccSelector(), CustomCursors::ccLines(),   CustomCursors::ccMagicWand(),
            CustomCursors::ccBead(),     CustomCursors::ccKnife()};
        int x = 0;
        for (const QCursor& c : cursors) {
            g.drawPixmap(x, 0, c.pixmap());
            // The hot spot, so that a wrong one shows.
            g.setPen(Qt::red);
            // The hot spot counts from the cursor's own corner, so it is moved along by x. The
            // pictures start at y = 0 and need no shift downwards.
            g.drawPoint(x + c.hotSpot().x(), c.hotSpot().y());
            // The pictures are 24 wide, so a step of 30 leaves a gap of 6. The fourteenth ends at
            // 13 * 30 + 24 = 414, inside the 420 that buildWindow gives the strip.
            x += 30;
        }
    }
};

class ControlsShowcaseTest : public AppFixture {
protected:
    // The appearance is shared by all controls, so it is put back to light here, also after an
    // assertion has ended the test early.
    void TearDown() override {
        Theme::setMyDarkMode(false);
        AppFixture::TearDown();
    }

    // Writes a small motif file and a picture of the same name beside it. Rose with 30 and 40
    // becomes "Motif", "30" and "40" on three lines. A failed ASSERT leaves only this helper; the
    // calling test goes on.
    void motif(const QDir& dir, const QString& name, int across, int down, QColor colour) {
        QFile f(dir.filePath(name + QStringLiteral(".motif")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("Motif\n") + QByteArray::number(across) + '\n' + QByteArray::number(down) + '\n');
        f.close();
        QImage thumb(48, 48, QImage::Format_RGB32);
        thumb.fill(Qt::white);
        QPainter g(&thumb);
        // A chequerboard of 6-pixel squares: rows at y = 0, 12, 24 start at x = 0, those at y = 6,
        // 18, 30 start at x = 6, and the step of 12 leaves every second square white.
        for (int y = 0; y < 48; y += 6)
            for (int x = (y / 6) % 2 * 6; x < 48; x += 12)
                g.fillRect(x, y, 6, 6, colour);
        // The painter lets go of the picture before it is saved, so all drawing is in it.
        g.end();
        ASSERT_TRUE(thumb.save(dir.filePath(name + QStringLiteral(".png"))));
    }

    // Builds the window without showing it; the test does that and then sets the selectors. The
    // controls are children of the window, so they are deleted with it when the caller's pointer
    // goes.
    std::unique_ptr<QWidget> buildWindow() {
        auto w = std::make_unique<QWidget>();
        w->resize(720, 470);
        w->setAutoFillBackground(true);

        auto* tools = new QKBar(w.get());
        tools->setGeometry(0, 0, 720, 56);
        tools->TextSize = 9;
        int p = 4;
        const char* names[] = {"Full", "Half", "Knots", "Fill", "Lines", "Text"};
        // Hues run from 0 to 275 in steps of 55, and i % 3 goes through the three icon shapes
        // twice.
        for (int i = 0; i < 6; ++i)
            tools->AddButton(QString::fromLatin1(names[i]), p, 0, 56, QString::fromLatin1(names[i]),
                             toolIcon(QColor::fromHsv(i * 55, 160, 230), i % 3), QImage());
        // The button was added as "Half", so this also relies on names being matched without
        // regard to case.
        tools->SelectButton(QStringLiteral("half"));
        tools->EnableButton(QStringLiteral("Text"), false);
        tools->EnableMenu(QStringLiteral("Knots"), true);

        auto* status = new QKBar(w.get());
        status->setGeometry(0, 440, 720, 30);
        status->Horizontal = true;
        // p was passed to the first bar's calls as well, so the second bar starts over at 4.
        p = 4;
        status->AddButton(QStringLiteral("St_Size"), p, 0, 140, QStringLiteral("100 x 100"), QImage(),
                          QImage());
        status->AddButton(QStringLiteral("St_ColorName"), p, 0, 220, QStringLiteral("310 Black"),
                          toolIcon(Qt::black, 0), QImage());
        status->AddButton(QStringLiteral("St_Progress"), p, 0, 120, QStringLiteral("Zoom"), QImage(),
                          QImage());
        status->EnableMenu(QStringLiteral("St_Progress"), true);
        // The result is used unchecked, so the button must be found although its name is written
        // in lower case here.
        status->GetButton(QStringLiteral("st_colorname"))->RecordCount = QStringLiteral("12");

        const char* states[] = {"Normal", "Hover", "Pushed", "Disabled"};
        // One button for each state, 110 apart and 100 wide. The states are forced from code, so
        // the picture does not depend on where the real pointer is.
        for (int i = 0; i < 4; ++i) {
            auto* b = new iconButton(w.get());
            b->setGeometry(10 + i * 110, 70, 100, 30);
            b->setCaption(QString::fromLatin1(states[i]));
            b->setTextSize(12);
            b->setLiteIcon(toolIcon(QColor(0x4A, 0x90, 0xD9), 1));
            b->setIconSize(iconButton::Icon20);
            b->setPosition(iconButton::IconLeft);
            if (i == 1) sendEnter(*b);
            if (i == 2) b->IsPushed = true;
            if (i == 3) b->setEnabled(false);
        }

        auto* label = new QLabel(QStringLiteral("Stitches across:"), w.get());
        label->setGeometry(10, 112, 120, 20);
        auto* slider = new MiniScroll(w.get());
        slider->setGeometry(130, 112, 236, 18);
        slider->min = 0;
        slider->max = 200;
        slider->value = 60;

        auto* popup = new zPopupMenu(w.get());
        popup->setGeometry(10, 145, 250, 28);
        popup->List = {QStringLiteral("A4"), QStringLiteral("US Letter")};
        popup->setListIndex(1);

        auto* preview = new QLabel(w.get());
        preview->setGeometry(10, 185, 258, 180);
        preview->setStyleSheet(QStringLiteral("background: #8aa; border: 1px solid #555"));
        // The selectors run along the preview's edges and share its lengths, 258 and 180. The
        // preview ends at y = 365 and x = 268, so both sit 2 pixels away from it.
        auto* hsel = new HorizSelector(w.get());
        hsel->setGeometry(10, 367, 258, 12);
        auto* vsel = new VertSelector(w.get());
        vsel->setGeometry(270, 185, 12, 180);
        // The test finds the selectors again by these names.
        hsel->setObjectName(QStringLiteral("hsel"));
        vsel->setObjectName(QStringLiteral("vsel"));

        auto* cursors = new CursorStrip(w.get());
        cursors->setGeometry(10, 395, 420, 26);

        const QDir root(tmp.filePath(QStringLiteral("showcase")));
        QDir().mkpath(root.filePath(QStringLiteral("Flowers")));
        QDir().mkpath(root.filePath(QStringLiteral("borders")));
        motif(root, QStringLiteral("Rose"), 30, 40, QColor(0xC8, 0x2F, 0x5A));
        motif(root, QStringLiteral("Leaf"), 12, 18, QColor(0x3A, 0x9A, 0x3A));
        motif(QDir(root.filePath(QStringLiteral("Flowers"))), QStringLiteral("Tulip"), 8, 8,
              QColor(0xE0, 0x90, 0x20));
        auto* browser = new DirViewList(w.get());
        browser->setGeometry(440, 70, 270, 360);
        browser->displayFinderIcons = true;
        browser->setDefaultRowHeight(50);
        // The files, the icon setting and the row height all have to be in place before the scan
        // that uses them.
        browser->scan(root.path(), 14);
        // Rows are in name order without regard to case: borders, Flowers, Leaf, Rose. Item 1 is
        // therefore Flowers, and opening it reads Tulip.
        browser->list()->topLevelItem(1)->setExpanded(true);
        // Rows of opened folders are counted too, so row 2 is Tulip, below borders and Flowers.
        browser->list()->setCurrentItem(browser->row(2));
        return w;
    }

    static QPalette darkPalette() {
        QPalette p;
        p.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
        p.setColor(QPalette::WindowText, QColor(0xDD, 0xDD, 0xDD));
        p.setColor(QPalette::Base, Theme::darkcolor());
        p.setColor(QPalette::AlternateBase, QColor(0x30, 0x30, 0x30));
        p.setColor(QPalette::Text, QColor(0xDD, 0xDD, 0xDD));
        p.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3A));
        p.setColor(QPalette::ButtonText, QColor(0xDD, 0xDD, 0xDD));
        p.setColor(QPalette::Highlight, QColor(0x2F, 0x5F, 0xA8));
        return p;
    }
};

TEST_F(ControlsShowcaseTest, EveryControlInLightAndDark) {
    std::unique_ptr<QWidget> window = buildWindow();
    window->show();
    // The selectors take their far ends when they open; then a crop is dragged.
    auto* hsel = window->findChild<HorizSelector*>(QStringLiteral("hsel"));
    auto* vsel = window->findChild<VertSelector*>(QStringLiteral("vsel"));
    // 258 is the selector's width. The check proves that opening has already set the far end
    // before the crop is written over it.
    ASSERT_EQ(hsel->RightPos, 258);
    hsel->LeftPos = 40;
    hsel->RightPos = 210;
    vsel->TopPos = 20;
    vsel->BotPos = 150;
    // The palette the window starts with must count as light, or the two pictures would not show
    // two appearances.
    Theme::followPalette(window->palette());
    ASSERT_FALSE(Theme::isMyDarkMode());
    const QImage light = picture(*window);

    // The window's palette passes down to its children. It is set first because followPalette is
    // then given that same palette.
    window->setPalette(darkPalette());
    EXPECT_TRUE(Theme::followPalette(window->palette()));
    const QImage dark = picture(*window);
    EXPECT_NE(light, dark);

    const QString folder = qEnvironmentVariable("KESTROVA_SCREENS");
    // Without a folder the test ends here, after the pictures have been compared in memory.
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    // Two pictures 720 wide give 1450, with the dark one starting at 730 behind a grey gap of 10.
    QImage both(light.width() * 2 + 10, light.height(), QImage::Format_RGB32);
    both.fill(Qt::gray);
    QPainter g(&both);
    g.drawImage(0, 0, light);
    g.drawImage(light.width() + 10, 0, dark);
    g.end();
    // EXPECT lets the other pictures be written even if one cannot be saved.
    EXPECT_TRUE(light.save(QDir(folder).filePath(QStringLiteral("controls-light.png"))));
    EXPECT_TRUE(dark.save(QDir(folder).filePath(QStringLiteral("controls-dark.png"))));
    EXPECT_TRUE(both.save(QDir(folder).filePath(QStringLiteral("controls-both.png"))));
}

} // namespace
