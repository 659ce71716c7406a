#pragma once
// Every backstitch line of a chart in a list: a picked line is found on the chart, its priority is
// typed in place, and the ticked and picked lines are deleted, recoloured or reordered together.
#include "windows/MarkListParts.h"

class frmBSLocator : public MarkListWindow {
    Q_OBJECT
public:
    explicit frmBSLocator(QWidget* parent = nullptr);

    iconButton* btnUpSEQ() const { return mUp; }
    iconButton* btnDOWNSEQ() const { return mDown; }

    void filllist() override;
    void Listbox1_Change() override;
    void btnCancel2_action() override;
    void btnColor_action() override;
    void btnUpSEQ_action() { stepPriority(true); }
    void btnDOWNSEQ_action() { stepPriority(false); }
    // A priority typed into a row's priority cell.
    void priorityTyped(int row, const QString& text);

protected:
    void clearHighlight() override;

private:
    void stepPriority(bool up);
    void redrawChart();
    iconButton* mUp = nullptr;
    iconButton* mDown = nullptr;
};

// View > Backstitch list.
void _mnuBackStitchList_Action(DesignWindow& win);
