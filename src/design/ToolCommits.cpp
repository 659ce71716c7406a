// The window forms of the drawing tools' commits: each forwards to the chart edit and leaves the
// redraw to its caller, which redraws the whole canvas after the release.
#include "design/DesignWindow.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/ShapeEdits.h"
#include "platform/Dialogs.h"

namespace {

// Cell repaints held back while a commit writes many cells at once.
class CellRepaintHold {
public:
    explicit CellRepaintHold(DesignWindow& w) : win(w), before(w.holdCellRepaints) {
        w.holdCellRepaints = true;
    }
    ~CellRepaintHold() { win.holdCellRepaints = before; }
    CellRepaintHold(const CellRepaintHold&) = delete;
    CellRepaintHold& operator=(const CellRepaintHold&) = delete;

private:
    DesignWindow& win;
    bool before;
};

PlaceMark marksOf(DesignWindow& w) {
    return [&w](double x, double y, int colour, int kind) { w.Add_Bead(x, y, colour, kind, true); };
}

} // namespace

void DesignWindow::Add_Rect(int left, int top, int right, int bottom, int colour, int) {
    CellRepaintHold hold(*this);
    ::Add_Rect(*this, left, top, right, bottom, colour, bDrawHollowRect, fsFillStyle, marksOf(*this));
}

void DesignWindow::Add_Line(double x1, double y1, double x2, double y2, int colour) {
    CellRepaintHold hold(*this);
    if (::Add_Line(*this, x1, y1, x2, y2, colour)) return;
    platform::showMessage(Strings::get("msgShapeFailed"));
    Routines::WriteLog(QStringLiteral("Error in add line"));
}

void DesignWindow::DrawShape(int width, int height, int left, int top, int colour, int hollow, int shape) {
    CellRepaintHold hold(*this);
    ShapeSource source;
    source.shapepic = &shapepic;
    source.from = QPoint(dragstartx - TopLeftX, dragstarty - TopLeftY);
    source.to = QPoint(dragendx - TopLeftX, dragendy - TopLeftY);
    source.origin = QPoint(TopLeftX, TopLeftY);
    ::DrawShape(*this, width, height, left, top, colour, hollow, shape, fsFillStyle, source, marksOf(*this));
}

void DesignWindow::Add_bs(double x1, double y1, double x2, double y2, int colour, int daisyType) {
    ::Add_bs(*this, x1, y1, x2, y2, colour, daisyType);
}
