#pragma once
// Every knot, bead, button, sequin and other point mark of a chart in a list: a picked mark is found
// on the chart, the ticked and picked marks are deleted or recoloured together, and the picked mark
// is nudged a quarter of a cell at a time.
#include "windows/MarkListParts.h"

class frmKnotLocator : public MarkListWindow {
    Q_OBJECT
public:
    explicit frmKnotLocator(QWidget* parent = nullptr);

    iconButton* btnUp() const { return mArrows[0]; }
    iconButton* btnDown() const { return mArrows[1]; }
    iconButton* btnLeft() const { return mArrows[2]; }
    iconButton* btnRight() const { return mArrows[3]; }

    void filllist() override;
    void Listbox1_Change() override;
    void btnCancel2_action() override;
    void btnColor_action() override;
    // One quarter-cell step of the picked mark.
    void nudge(double dx, double dy, bool logMissing);

    // The drawing of a mark's kind in a list cell of height h.
    static void drawKind(QPainter& g, const QRect& cell, qint64 kind, const QColor& colour);

protected:
    void clearHighlight() override;

private:
    iconButton* mArrows[4] = {};
};

// View > Knot and bead list.
void _mnuBeadList_Action(DesignWindow& win);
