// A chart page that fails to draw is named to the user wherever the page renderer draws one: the
// stitched-view export and the framed view, as the print does. The chart is damaged the way a
// file can be: a backstitch with a colour number below the palette.
#include "ChartWindows.h"

#include "base/Strings.h"
#include "chart/BackStitch.h"
#include "design/DesignWindow.h"
#include "windows/frmFramedView.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>

namespace {

class PageDrawFailure : public ChartWindowTest {
protected:
    void SetUp() override {
        ChartWindowTest::SetUp();
        win->Add_Stitch(2, 2, Chart::kFull, 1);
        BackStitch line;
        line.x1 = 1;
        line.y1 = 1;
        line.x2 = 4;
        line.y2 = 4;
        line.cul = -3;
        line.CreateStringVersion();
        win->colBackStitches.insert(BackstitchLineKey(line), line);
    }
    int told() const {
        int n = 0;
        for (const QString& m : dialogs.messages()) n += m.contains(Strings::get("msgPageDrawError"));
        return n;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(PageDrawFailure, TheStitchedViewExportSaysSo) {
    dialogs.answer(QDir(dir.path()).filePath(QStringLiteral("view.png")));
    win->menuItem(QStringLiteral("mnuExportStitch"))->trigger();
    EXPECT_EQ(told(), 1);
}

TEST_F(PageDrawFailure, TheFramedViewSaysSo) {
    QPointer<frmFramedView> v = _mnuFramed_Action(*win);
    ASSERT_TRUE(v);
    EXPECT_EQ(told(), 1);
    v->close();
}
