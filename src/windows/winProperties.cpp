/*
 * Shows a chart's three texts for editing above a list of its figures. openChartProperties copies
 * the texts into the window's members, runs it modally and compares the members with the chart
 * afterwards. Event_Activate moves the members into the fields, and only PushButton1_action moves
 * the fields back, so leaving with Escape drops what was typed. The figures are worked out once,
 * when the fields are filled, and do not follow later changes to the chart.
 */
#include "windows/winProperties.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/MarkListEdits.h"
#include "chart/StructureEdits.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "platform/Dialogs.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <cmath>

namespace {

QString whole(qint64 v) {
    return QString::number(v);
}

// Typing stops at the limit; text put in by the program is left whole.
class LimitedTextEdit : public QPlainTextEdit {
public:
    // Trims after the fact: textChanged arrives when the new characters are already in, and the
    // surplus is removed just left of the cursor, where the insertion ended.
    LimitedTextEdit(int limit, QWidget* parent) : QPlainTextEdit(parent), mLimit(limit) {
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            // mTrimming keeps the removal below, which fires textChanged itself, from entering
            // again; mTyping is false for text set by the program.
            if (mTrimming || !mTyping) return;
            const QString t = toPlainText();
            // A text already over the limit may shrink but not grow, so editing an old long
            // comment never cuts more than the new input.
            if (t.size() <= mLimit || t.size() <= mBefore) return;
            mTrimming = true;
            QTextCursor c = textCursor();
            // With a limit of 500, going from 495 to 505 removes 5. Going from 600 to 620 removes
            // 20, which takes back the whole insertion and leaves the old 600.
            const int extra = int(t.size()) - std::max(mLimit, mBefore);
            c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, extra);
            c.removeSelectedText();
            mTrimming = false;
        });
    }

protected:
    void keyPressEvent(QKeyEvent* e) override { typed([&] { QPlainTextEdit::keyPressEvent(e); }); }
    void inputMethodEvent(QInputMethodEvent* e) override { typed([&] { QPlainTextEdit::inputMethodEvent(e); }); }
    void insertFromMimeData(const QMimeData* source) override {
        typed([&] { QPlainTextEdit::insertFromMimeData(source); });
    }

private:
    // Wraps each way the user can enter text. The length has to be taken before f runs, because
    // the textChanged handler compares against it while f is still at work.
    template <typename F> void typed(F f) {
        mBefore = int(toPlainText().size());
        mTyping = true;
        f();
        mTyping = false;
    }
    int mLimit;
    // The length before the input being handled; it means something only while mTyping is set.
    int mBefore = 0;
    bool mTyping = false;
    bool mTrimming = false;
};

QLabel* label(QWidget* parent, const char* name, const QString& text, int top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(20, top, 445, 20);
    return l;
}

QLineEdit* field(QWidget* parent, const char* name, int top) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(20, top, 445, 29);
    e->setMaxLength(50);
    return e;
}

} // namespace

// Metric wins when both flags are set. For 140 x 70 cells at a count of 14 the size is 10 x 5
// inches, or 25.4 x 12.7 cm.
QString chartSizeText(int chartWidth, int chartHeight, double hpival, bool metric, bool yards) {
    float factor = 1.0f;
    QString unit = QStringLiteral(" in.");
    if (metric) {
        factor = 2.54f;
        unit = QStringLiteral(" cm");
    } else if (yards) {
        factor = 1.0f / 36.0f;
        unit = QStringLiteral(" yd.");
    }
    // Written as a negation so that NaN ends here too, along with zero and negative counts.
    if (!(hpival > 0)) return QStringLiteral("-");
    return pointZero(chartWidth / hpival * factor) + QStringLiteral(" x ") +
           pointZero(chartHeight / hpival * factor) + unit;
}

QList<QStringList> chartStatisticsRows(DesignWindow& win, const QString& chartinfo) {
    // To W and H, not W - 1 and H - 1: a backstitch along the right or bottom edge ends on the grid
    // line after the last cell.
    win.Get_usage(0, 0, win.ChartWidth, win.ChartHeight, false);
    qint64 stitches = 0, beads = 0, knots = 0;
    // Summed with fractions and rounded once in the row: five entries of 0.4 show as 2, where
    // rounding each would give 0.
    double backstitches = 0;
    // Entries start at 1, so the last valid index is kPaletteSlots - 1 even if palTotalcols is
    // larger.
    const int last = std::min(win.palTotalcols, int(Chart::kPaletteSlots) - 1);
    for (int i = 1; i <= last; ++i) {
        const auto k = size_t(i);
        stitches += win.Count_Stitches[k];
        beads += win.count_beads[k];
        knots += win.Count_Knots[k];
        backstitches += win.Count_Backstitch[k];
    }
    // Both corners belong to the area, hence the + 1 below: x1 = 3 to x2 = 7 is 5 cells wide.
    const UsedArea used = Find_Used_Area(win, false);
    // An empty chart has no used area rather than a negative one.
    const QString usedText = used.isEmpty() ? QStringLiteral("0 x 0")
                                            : whole(used.x2 - used.x1 + 1) + QStringLiteral(" x ") +
                                                  whole(used.y2 - used.y1 + 1);
    // The same label serves two rows: the used size under the area, and the used colours under the
    // palette.
    const QString indentedUsed = QStringLiteral("  ") + Strings::get("Used");
    QList<QStringList> rows = {
        {Strings::get("lWidth"), whole(win.ChartWidth)},
        {Strings::get("lHeight"), whole(win.ChartHeight)},
        {Strings::get("lHPI"), pointZero(win.hpival)},
        {Strings::get("mArea"), chartinfo},
        {indentedUsed, usedText},
        {Strings::get("lOptionPalette"), whole(win.palTotalcols)},
        {indentedUsed, whole(win.palTotalCols_used)},
        {Strings::get("msStitchesString"), whole(stitches)},
        {Strings::get("tBackStitch"), whole(std::llround(backstitches))},
        {Strings::get("tBeads"), whole(beads)},
        {Strings::get("tFK"), whole(knots)},
    };
    if (win.bThereIsMarkup) {
        // llround has no usable result for NaN or infinity, so a percentage that is not finite
        // shows as 0.
        const double p = win.percentagecomplete;
        rows.append({QStringLiteral("% completed"), whole(std::isfinite(p) ? std::llround(p) : 0)});
    }
    return rows;
}

winProperties::winProperties(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("winProperties"));
    setWindowTitle(QStringLiteral("Properties"));
    setFixedSize(485, 613);
    label(this, "StaticText3", Strings::get("ltitle"), 14);
    mTitle = field(this, "txtChartTitle", 36);
    label(this, "StaticText1", Strings::get("lComments"), 74);
    // The limit is passed at construction; mComments keeps only the base type, as nothing else
    // needs the derived one.
    auto* comments = new LimitedTextEdit(500, this);
    mComments = comments;
    mComments->setObjectName(QStringLiteral("txtComments"));
    mComments->setGeometry(20, 96, 445, 122);
    mComments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    label(this, "StaticText2", QStringLiteral("Copyright"), 228);
    mCopyrite = field(this, "txtCopyrite", 250);
    mInfo = new QTreeWidget(this);
    mInfo->setObjectName(QStringLiteral("ltsInfo"));
    mInfo->setGeometry(20, 292, 445, 208);
    mInfo->setColumnCount(2);
    mInfo->setHeaderHidden(true);
    mInfo->setRootIsDecorated(false);
    mInfo->setSelectionMode(QAbstractItemView::SingleSelection);
    mInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mInfo->setColumnWidth(0, 445 / 2);
    mDone = new iconButton(this);
    mDone->setObjectName(QStringLiteral("PushButton1"));
    mDone->setCaption(Strings::get("lDone"));
    mDone->setIconSize(-1);
    mDone->setGeometry((485 - 121) / 2, 540, 121, 28);
    setTabOrder(mTitle, mComments);
    setTabOrder(mComments, mCopyrite);
    setTabOrder(mCopyrite, mDone);
    setTabOrder(mDone, mInfo);
    connect(mDone, &iconButton::action, this, [this] { PushButton1_action(); });
}

void winProperties::Event_Activate() {
    // openChartProperties fills the window before running it, so the show and activate events that
    // follow must stop here. Without this, returning from another window would overwrite the
    // user's typing.
    if (bShown) return;
    mComments->setPlainText(comments.trimmed());
    mCopyrite->setText(copyrite.trimmed());
    mTitle->setText(charttitle.trimmed());
    if (bREadonly)
        for (QWidget* w : {static_cast<QWidget*>(mComments), static_cast<QWidget*>(mCopyrite),
                           static_cast<QWidget*>(mTitle)})
            w->setEnabled(false);
    mInfo->clear();
    // parentwin empties itself when the chart window is destroyed; the list then stays empty.
    if (parentwin)
        for (const QStringList& row : chartStatisticsRows(*parentwin, chartinfo))
            mInfo->addTopLevelItem(new QTreeWidgetItem(row));
    bShown = true;
}

// The members have to be set before accept, because the opener reads them once the modal run ends.
// The texts are taken as typed; only the title is trimmed, and that by the opener.
void winProperties::PushButton1_action() {
    comments = mComments->toPlainText();
    copyrite = mCopyrite->text();
    charttitle = mTitle->text();
    accept();
}

bool winProperties::event(QEvent* e) {
    // Either event may come first, and whichever does fills the window; Event_Activate ignores the
    // other.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) Event_Activate();
    return QDialog::event(e);
}

void winProperties::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Return presses nothing: there is no default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->ignore();
        return;
    }
    QDialog::keyPressEvent(e);
}

void winProperties::closeEvent(QCloseEvent* e) {
    // The opener holds its own reference to the chart, so clearing this pointer does not disturb
    // the storing that follows.
    parentwin = nullptr;
    QDialog::closeEvent(e);
}

void openChartProperties(DesignWindow& win) {
    try {
        // With no application object both unit flags are false and the size is given in inches.
        const Kestrova* app = Routines::theapp;
        winProperties w;
        w.parentwin = &win;
        w.bREadonly = win.bReadOnly;
        w.chartinfo = chartSizeText(win.ChartWidth, win.ChartHeight, win.hpival, app && app->bMetric,
                                    app && app->ImperialAsYards);
        w.comments = win.mComments;
        w.charttitle = win.ChartTitle;
        w.copyrite = win.mCopyRite;
        // The scripted seam never shows the window, so fill it here as the first activation would.
        w.Event_Activate();
        platform::dialogs().runDialog(w);
        const QString title = w.charttitle.trimmed();
        if (w.comments == win.mComments && w.copyrite == win.mCopyRite && title == win.ChartTitle) return;
        // The texts are saved with the chart: a change is an undo step and asks before closing.
        win.CopyToStore();
        // Assigned only after CopyToStore, so that the undo step is taken while the chart still
        // has its old texts.
        win.mComments = w.comments;
        win.mCopyRite = w.copyrite;
        win.ChartTitle = title;
        win.bchangedsincesave(true);
    } catch (const std::exception& e) {
        // The exception ends here and is not passed to the caller; texts assigned before it was
        // thrown stay in the chart.
        Routines::WriteLog(QStringLiteral("Exception in mFileProperties ") + QString::fromUtf8(e.what()));
    }
}
