/*
 * Shows a fixed table of tools as rows with ticks, and turns the unticked rows into the set of
 * hidden tool tags. The constructor builds the list and has Event_Open fill it from kTools, each
 * tick starting from Routines::ToolbarExclusions. Presses and tick changes only raise
 * bSomethingchanged; nothing outside the window is touched until btnDone_action. That method
 * collects the hidden tags, writes them to a file, replaces the shared set if the write succeeded,
 * and then has each open chart window set up its bars again.
 */
#include "windows/frmToolbarExclusions.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "base/ToolbarExclusions.h"
#include "controls/QKBar.h"
#include "controls/Theme.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/ToolbarPictures.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// One row of the window. The tag, not the caption, identifies a tool: the mnuBACKSTITCH and
// FREEBACKSTITCH rows both show the text of tBackStitch.
struct Tool {
    const char* caption; // "@key" for a catalogue text
    const char* tag;
    // Picture names for the two colour schemes. A row may give the same name twice, as MARKUP and
    // WARN do.
    const char* light;
    const char* dark;
};

// The order here is the row order in the window, the order of toolbarCustomisationTags() and the
// order in which hidden tags are written.
const Tool kTools[] = {
    {"Full", "mnufullstitch", "A_full", "A_fulldark"},
    {"2x2", "X2", "A_2up", "A_2updark"},
    {"2x2.5", "X2r", "A_25up", "A_25updark"},
    {"3x3", "X3", "A_3up", "A_3updark"},
    {"5x5", "X5", "A_5up", "A_5updark"},
    {"@tBackStitchShapes", "HARDANGER", "A_toppic", "A_toppicdark"},
    {"@lQuarters", "QUARTER", "A_quarters", "A_quartersdark"},
    {"@tBeads", "BEADY", "a_bead", "a_beaddark"},
    {"@tFK", "KNOTS", "a_knot", "a_knotdark"},
    {"@tButtons", "BUTTONS", "A_Button", "A_Buttondark"},
    {"Petit", "EXTRA", "A_adddetail", "A_adddetaildark"},
    {"@tBackStitch", "mnuBACKSTITCH", "A_back", "A_backdark"},
    {"@tBackStitch", "FREEBACKSTITCH", "a_backrunning", "a_backrunningdark"},
    {"@lChain", "CHAINSTITCH", "a_backchain", "a_backchaindark"},
    {"Bugle beads", "BUGLE", "A_bugle", "A_bugledark"},
    {"@tShapes", "SOLSHAPES", "a_shapes", "a_shapesdark"},
    {"@tlines", "LINES", "a_lines", "a_linesdark"},
    {"@tLetters", "FONTTEXT", "a_letters", "a_lettersdark"},
    {"@Alphabet1", "BSTEXT", "a_letterbs", "a_letterbsdark"},
    {"@tFill", "FOOLDFIL", "a_fill", "a_filldark"},
    {"@tSelect", "SELECTAREA", "a_select", "a_selectdark"},
    {"Lasso", "SELECTAREAANY", "a_selectany", "a_selectanydark"},
    {"Auto...", "AUTOOUT2", "a_wand", "a_wanddark"},
    {"@Drag", "DragHand", "a_draghand", "a_draghanddark"},
    {"@lMeasure", "MEASURE", "a_measure", "a_measuredark"},
    {"@tDropper", "EYEDROPR", "a_dropper", "a_dropperdark"},
    {"@mEditPaste2", "PASTEIT", "A_paste", "a_pastedark"},
    {"@mEditUndo2", "EDITUNDO2", "a_undo", "a_undodark"},
    {"@ShowMarkupMenu", "MARKUP", "a_markup", "a_markup"},
    {"WARN", "WARN", "warn", "warn"},
};

constexpr int kRowHeight = 26;
// Both roles are stored on the column 0 item; the tick is the check state of the column 1 item.
constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kIconRole = Qt::UserRole + 2;

// "@tBeads" becomes the catalogue text for tBeads, while "Full" is shown as it stands. An empty
// caption gives an empty string, since its first character is the terminator.
QString captionOf(const char* caption) {
    return caption[0] == '@' ? Strings::get(caption + 1) : QString::fromLatin1(caption);
}

// The rows paint themselves: a plain background in the program's light or dark colours (never a
// selection highlight), the icon in a square at the left and the caption beside it.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Column 0 is drawn entirely by hand and column 1 goes to the base class for its check box.
    // With the 26 pixel rows, h is 26: the icon fills 24 x 24 pixels from (1, 1), the caption
    // starts at x 28 and its baseline lies at y 22.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool dark = Theme::isMyDarkMode();
        const QRect r = option.rect;
        painter->fillRect(r, dark ? Theme::darkcolor() : QColor(Qt::white));
        if (index.column() == 0) {
            const int h = r.height();
            painter->setPen(dark ? QColor(255, 255, 255) : QColor(0, 0, 0));
            painter->setFont(option.font);
            painter->drawText(r.left() + h + 2, r.top() + h - 4, index.data(Qt::DisplayRole).toString());
            const QImage icon = index.data(kIconRole).value<QImage>();
            if (!icon.isNull()) painter->drawImage(QRect(r.left() + 1, r.top() + 1, h - 2, h - 2), icon);
            return;
        }
        QStyleOptionViewItem plain = option;
        // Without these states the base class draws no highlight or focus frame over the
        // background filled above.
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        plain.backgroundBrush = Qt::NoBrush;
        QStyledItemDelegate::paint(painter, plain, index);
    }
};

} // namespace

QStringList toolbarCustomisationTags() {
    QStringList tags;
    for (const Tool& t : kTools)
        tags.append(QString::fromLatin1(t.tag));
    return tags;
}

frmToolbarExclusions::frmToolbarExclusions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmToolbarExclusions"));
    setWindowTitle(Strings::get("cCustomiseToolbar"));
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked for
    // again, so the window is left through OK or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(300, 563);
    setModal(true);

    mList = new QTableWidget(0, 2, this);
    mList->setObjectName(QStringLiteral("listToolbarItems"));
    mList->setGeometry(20, 21, 260, 478);
    mList->horizontalHeader()->hide();
    mList->verticalHeader()->hide();
    mList->verticalHeader()->setDefaultSectionSize(kRowHeight);
    mList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    mList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    mList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    mList->setColumnWidth(1, 50);
    mList->setShowGrid(false);
    mList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mList->setDragEnabled(false);
    QFont f = mList->font();
    f.setPointSize(14);
    mList->setFont(f);
    // A view does not take ownership of its delegate, so the list is made its parent to have it
    // deleted along with the list.
    mList->setItemDelegate(new RowDelegate(mList));
    // Mouse presses in an item view arrive at its viewport, so a filter on the list itself would
    // not see them.
    mList->viewport()->installEventFilter(this);

    mDone = new iconButton(this);
    mDone->setObjectName(QStringLiteral("btnDone"));
    mDone->setCaption(QStringLiteral("OK"));
    mDone->setIconSize(-1);
    mDone->setCaptionPosition(iconButton::CentredText);
    // Keyboard focus stays in the list, where the keys move between rows and change ticks.
    mDone->setFocusPolicy(Qt::NoFocus);
    mDone->setGeometry(94, 515, 111, 28);
    connect(mDone, &iconButton::action, this, [this] { btnDone_action(); });

    // Filling comes before the itemChanged connection below. The other way round, setting the tick
    // items would already count as a change by the user.
    Event_Open();
    // A tick changed from the keyboard is a change as much as a press.
    connect(mList, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 1) bSomethingchanged = true;
    });
}

void frmToolbarExclusions::Event_Open() {
    mList->setRowCount(0);
    for (const Tool& t : kTools)
        AddItem(captionOf(t.caption), ToolbarPictures::picture(QString::fromLatin1(t.light)),
                ToolbarPictures::picture(QString::fromLatin1(t.dark)), QString::fromLatin1(t.tag));
}

void frmToolbarExclusions::AddItem(const QString& caption, const QImage& lightIcon, const QImage& darkIcon,
                                   const QString& tag) {
    // The count before the insertion is the index of the new last row.
    const int row = mList->rowCount();
    mList->insertRow(row);
    auto* text = new QTableWidgetItem(caption);
    text->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    text->setData(kTagRole, tag);
    // The picture is fixed when the row is made, whereas RowDelegate asks for the colour scheme
    // again at each paint.
    text->setData(kIconRole, Theme::isMyDarkMode() ? darkIcon : lightIcon);
    mList->setItem(row, 0, text);
    auto* tick = new QTableWidgetItem();
    tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // The set holds hidden tools, so the sense is reversed: a tag found in it gives no tick, and a
    // tag it does not know starts ticked.
    tick->setCheckState(Routines::ToolbarExclusions.contains(tag) ? Qt::Unchecked : Qt::Checked);
    mList->setItem(row, 1, tick);
}

QString frmToolbarExclusions::tagOf(int row) const {
    const QTableWidgetItem* item = mList->item(row, 0);
    return item ? item->data(kTagRole).toString() : QString();
}

bool frmToolbarExclusions::isTicked(int row) const {
    const QTableWidgetItem* item = mList->item(row, 1);
    return item && item->checkState() == Qt::Checked;
}

bool frmToolbarExclusions::eventFilter(QObject* watched, QEvent* event) {
    // The press is only noted here and then handled as usual, so a press that leaves all ticks
    // alone still makes OK save and rebuild.
    if (watched == mList->viewport() && event->type() == QEvent::MouseButtonPress) bSomethingchanged = true;
    return QDialog::eventFilter(watched, event);
}

void frmToolbarExclusions::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Return does not press OK: the choice is applied only by the button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

// With no change noted, the window closes without writing the file or rebuilding a toolbar.
void frmToolbarExclusions::btnDone_action() {
    if (!bSomethingchanged) {
        accept();
        return;
    }
    // A path set on the window takes precedence over the support folder. If neither is available
    // the path stays empty, and both the file and the shared set are left as they are.
    QString path = sideFilePath;
    Kestrova* app = Routines::theapp;
    if (path.isEmpty() && app && !app->folder_support.isEmpty())
        path = QDir(app->folder_support).filePath(QString::fromLatin1(ToolbarExclusions::kFileName));
    if (!path.isEmpty()) {
        QStringList hidden;
        for (int row = 0; row < mList->rowCount(); ++row)
            if (!isTicked(row)) hidden.append(tagOf(row));
        // The set changes only with the file, so what shows now is what the next start shows.
        QString why;
        if (ToolbarExclusions::write(path, hidden, &why)) {
            ToolbarExclusionSet set;
            for (const QString& tag : hidden)
                set.insert(tag);
            Routines::ToolbarExclusions = set;
        } else {
            Routines::WriteLog(QStringLiteral("Unable to save the toolbar choice to ") + path + QStringLiteral(": ") + why);
            platform::showMessage(Strings::get("msgToolbarChoiceNotSaved") + u'\n' + why,
                                  platform::MessageIcon::Warning);
        }
    }
    // The exclusion set is shared by the whole program, so each chart window is refreshed, not
    // just the parent. This also runs after a failed save, and the window then closes all the
    // same.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* chart = qobject_cast<DesignWindow*>(w)) {
            chart->SetupBars(false);
            if (QKBar* bar = chart->MainToolbar()) bar->update();
        }
    accept();
}

void _mnuCustomTB_Action(DesignWindow& win) {
    // The window lives on the stack, so runDialog must be finished with it before this function
    // returns.
    frmToolbarExclusions window(&win);
    platform::dialogs().runDialog(window);
}

void registerToolbarCustomisationCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("mnuCustomTB"), _mnuCustomTB_Action);
}
