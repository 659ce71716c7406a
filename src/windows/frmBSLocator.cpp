#include "windows/frmBSLocator.h"

#include "base/Routines.h"
#include "chart/BackStitch.h"
#include "chart/MarkListEdits.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"
#include "platform/Dialogs.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace {
constexpr int kPriority = 5;
}

frmBSLocator::frmBSLocator(QWidget* parent)
    : MarkListWindow(QStringLiteral("BackStitch Locator"), QSize(900, 500), QRect(0, 435, 978, 1),
                     {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("No."), QStringLiteral("Position "),
                      QStringLiteral(" "), QStringLiteral(" Priority")},
                     kPriority, parent) {
    setObjectName(QStringLiteral("frmBSLocator"));
    // The position column takes what the others leave, with or without the scroll bar, so the
    // priority column is never cut off.
    mList->horizontalHeader()->setStretchLastSection(false);
    mList->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    mList->setColumnWidth(4, 100);
    mList->setColumnWidth(kPriority, 75);
    mList->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    // One click on a priority cell both picks the row and opens the cell for typing.
    connect(mList, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == kPriority) mList->edit(index);
    });
    auto* label = new QLabel(QStringLiteral("Change Selected Priority:"), this);
    label->setObjectName(QStringLiteral("lblPriority"));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(432, 390, 188, 28);
    auto priorityButton = [this](const char* name, const QImage& picture, int left) {
        auto* b = new iconButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(QString());
        b->setIcon(picture);
        b->setIconSize(iconButton::Icon32);
        b->setTextSize(0);
        b->setGeometry(left, 390, 32, 28);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // Read once, for every window of the run.
    static const QImage up(QStringLiteral(":/crafts/layerup.png")), down(QStringLiteral(":/crafts/layerdown.png"));
    mUp = priorityButton("btnUpSEQ", up, 667);
    mDown = priorityButton("btnDOWNSEQ", down, 632);
    connect(mUp, &iconButton::action, this, [this] { btnUpSEQ_action(); });
    connect(mDown, &iconButton::action, this, [this] { btnDOWNSEQ_action(); });
    connect(mRows, &MarkListModel::edited, this, &frmBSLocator::priorityTyped);
}

void frmBSLocator::filllist() {
    DesignWindow& win = *parentwin;
    // Showing the list changes nothing: a line in a colour past 255 is listed as it is.
    std::vector<MarkListRow> rows;
    rows.reserve(size_t(win.colBackStitches.size()));
    for (const auto& [key, line] : win.colBackStitches)
        rows.push_back({false, key, paletteColour(win, line.cul),
                        {QString(), QString(), paletteNumber(win, line.cul), linePositionText(line),
                         lineKindText(line.DaisyType), QString::number(line.sequence)}});
    mRows->reset(std::move(rows));
    // Replace offers only the colours a line may hold.
    fillPaletteList(*mPal, *mPalRows, win, Chart::kMaxCellColour);
}

void frmBSLocator::Listbox1_Change() {
    try {
        const QModelIndexList picked = mList->selectionModel()->selectedRows();
        if (picked.isEmpty() || !parentwin) return;
        const QString key = keyOf(picked.first().row());
        const BackStitch* line = parentwin->colBackStitches.find(key);
        if (!line) return;
        parentwin->HighlightedBackStitch = key;
        parentwin->ShowXY(int(line->x1), int(line->y1));
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in bslocator ") + QString::fromUtf8(e.what()));
    }
}

void frmBSLocator::redrawChart() {
    parentwin->DrawOffSCreen(false);
    parentwin->maingrid()->repaint();
}

void frmBSLocator::priorityTyped(int row, const QString& text) {
    if (!parentwin || row < 0 || row >= int(mRows->rows.size())) return;
    const int n = leadingInteger(text);
    const ListEditStep step(*parentwin);
    // The row shows what the chart holds: a line gone from the chart keeps its old text.
    if (!setLinePriority(*parentwin, keyOf(row), n)) return;
    mRows->rows[size_t(row)].texts[kPriority] = QString::number(n);
    mRows->updateRow(row);
    redrawChart();
}

void frmBSLocator::btnCancel2_action() {
    if (!parentwin) return;
    DesignWindow& win = *parentwin;
    QStringList missing;
    const ListEditStep step(win);
    forChosenRows(*mList, *mRows, [&](int row) {
        const QString key = keyOf(row);
        if (deleteLines(win, {key}).isEmpty())
            mRows->removeRowAt(row);
        else
            missing << key;
    }, true);
    win.Redraw(false, false);
    for (const QString& key : missing)
        platform::showMessage(key + QStringLiteral(" not found"));
}

void frmBSLocator::btnColor_action() {
    if (!parentwin) return;
    DesignWindow& win = *parentwin;
    const ListEditStep step(win);
    // Without a picked palette row nothing changes: index 0 is the cloth and the lines would vanish.
    const std::optional<int> p = pickedPaletteIndex(*mPal);
    if (p) {
        forChosenRows(*mList, *mRows, [&](int row) {
            if (!recolourLines(win, {keyOf(row)}, *p).isEmpty()) return;
            MarkListRow& r = mRows->rows[size_t(row)];
            r.colour = paletteColour(win, *p);
            r.texts[2] = paletteNumber(win, *p);
            mRows->updateRow(row);
        });
    }
    redrawChart();
}

void frmBSLocator::stepPriority(bool up) {
    if (!parentwin) return;
    DesignWindow& win = *parentwin;
    const ListEditStep step(win);
    forChosenRows(*mList, *mRows, [&](int row) {
        MarkListRow& r = mRows->rows[size_t(row)];
        const int v = priorityStep(r.texts[kPriority], up);
        if (!setLinePriority(win, r.key, v)) return;
        r.texts[kPriority] = QString::number(v);
        mRows->updateRow(row);
    });
    redrawChart();
}

void frmBSLocator::clearHighlight() {
    parentwin->HighlightedBackStitch.clear();
}

void _mnuBackStitchList_Action(DesignWindow& win) {
    frmBSLocator w(&win);
    w.parentwin = &win;
    // The scripted seam never shows the window: fill it as its first showing would.
    w.Event_Activate();
    platform::dialogs().runDialog(w);
}
