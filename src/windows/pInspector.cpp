/*
 * Shows a classProperties list as a two-column table and writes the user's edits back into it.
 * Update() turns the list into InspectorRow entries and fresh table items, whose roles carry what
 * InspectorDelegate needs for painting. Mouse presses go to Event_CellClick, which acts by value
 * type: toggle, menu, colour chooser, long text window or line edit. Values are stored in mData,
 * whose Update signal rebuilds the rows, so item pointers must not be kept across a store. ScrollY
 * and current_row carry the view's position and selection over such a rebuild.
 */
#include "windows/pInspector.h"

#include "app/classProperties.h"
#include "controls/Theme.h"
#include "platform/ColourChooser.h"
#include "platform/PopupMenu.h"
#include "windows/pInspector_Text.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {
const QString kEllipsisMarker = QStringLiteral("\u22EF");
const QString kArrowMarker = QStringLiteral("\u25BE");
} // namespace

// ---- painting ----

void InspectorDelegate::Cell_text(int column, QPainter& g, const QRect& cell, const QString& text,
                                  bool alignRight, const QColor& pen) const {
    const QFont remembered = g.font();
    const int W = cell.width();
    const int H = cell.height();
    QFontMetrics fm(g.font());
    int x = 8;
    // Right alignment applies to column 0 only. With a 200 pixel column and text 50 pixels wide, x
    // is 200 - 4 - 50 = 146, which leaves a margin of 4.
    if (alignRight && column == 0) x = W - 4 - fm.horizontalAdvance(text);
    g.setPen(pen);
    // The two marker strings are recognised by their text and drawn in a special way: the ellipsis
    // as a white glyph on a grey disc, the arrow enlarged. A property value equal to one of them
    // would be drawn likewise.
    if (text == kEllipsisMarker) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0xBA, 0xBA, 0xBA));
        g.setRenderHint(QPainter::Antialiasing, true);
        g.drawEllipse(QRectF(cell.left() + x, cell.top() + 3, H - 6, H - 6));
        g.setRenderHint(QPainter::Antialiasing, false);
        g.setBrush(Qt::NoBrush);
        g.setPen(QColor(0xFF, 0xFF, 0xFF));
        QFont f = g.font();
        f.setPixelSize(10);
        f.setBold(true);
        g.setFont(f);
        x += 2;
    } else if (text == kArrowMarker) {
        QFont f = g.font();
        f.setPixelSize(20);
        f.setBold(true);
        g.setFont(f);
        x -= 2;
    }
    // The markers change the font, so it is measured again before the baseline is worked out. With
    // H 20, a font height of 16 and an ascent of 13, the baseline lies 13 + 2 = 15 pixels below
    // the top of the cell.
    fm = QFontMetrics(g.font());
    const int y = cell.top() + fm.ascent() + (H - fm.height()) / 2;
    const QString shown = fm.elidedText(text, Qt::ElideRight, std::max(0, W - x));
    g.drawText(cell.left() + x, y, shown);
    g.setFont(remembered);
}

void InspectorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QPainter& g = *painter;
    g.save();
    const int row = index.row();
    const int column = index.column();
    const QRect cell = option.rect;
    // The kind is read from column 0 for both cells of a row, because Update() stores it on the
    // name item only.
    const QString kind =
        mGrid->item(row, 0) ? mGrid->item(row, 0)->data(pInspector::RowKindRole).toString() : QString();
    const bool property = kind == u"P";
    const bool section = kind == u"C";
    // Only property rows are ever painted as selected, even if a section row holds the table's
    // selection.
    const bool selected = property && (option.state & QStyle::State_Selected);
    QFont f = mGrid->font();
    f.setBold(false);
    f.setItalic(false);

    QColor back = mGrid->optionPropBGColor;
    QColor pen = mGrid->optionPropFGColor;
    if (kind == u"H") {
        back = mGrid->optionHeaderBGColor;
        pen = mGrid->optionHeaderFGColor;
        f.setBold(true);
    } else if (section) {
        back = mGrid->optionSectionBGColor;
        pen = mGrid->optionSectionFGColor;
        // A section in the very first row stays upright; later ones are italic.
        f.setItalic(row > 0);
    } else if (selected) {
        back = mGrid->optionPropSelBGColor;
        pen = mGrid->optionPropSelFGColor;
    }
    g.fillRect(cell, back);
    g.setFont(f);
    const QString text = index.data(Qt::DisplayRole).toString();

    if (column == 0) {
        QString label = text.trimmed();
        if (property) label += u':';
        Cell_text(0, g, cell, label, property, pen);
    } else if (!property) {
        Cell_text(column, g, cell, text, false, pen);
    } else {
        const int type = mGrid->Row_VARTYPE(row);
        const QString valueTag =
            mGrid->item(row, 1) ? mGrid->item(row, 1)->data(pInspector::ValueTagRole).toString() : QString();
        switch (type) {
        case classProperties::None:
            Cell_text(column, g, cell, QStringLiteral("<nil>"), false, pen);
            break;
        case classProperties::Boolean: {
            QStyleOptionButton box;
            box.rect = QRect(cell.left() + 6, cell.top() + (cell.height() - 14) / 2, 14, 14);
            box.state = QStyle::State_Enabled |
                        (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On
                                                                               : QStyle::State_Off);
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &g, mGrid);
            break;
        }
        case classProperties::Colour: {
            QString section, key;
            mGrid->propertyOf(row, section, key);
            const QColor swatch = mGrid->property_data().Get(section, key, QColor(0xFF, 0xFF, 0xFF));
            // The swatch spans x 2 to 44 of the cell, which matches the x < 45 test in
            // Event_CellClick. Change the two together.
            const QRect r(cell.left() + 2, cell.top() + cell.height() / 2 - 7, 43, 14);
            g.fillRect(r, swatch);
            g.setPen(QColor(0, 0, 0));
            g.drawRect(r.adjusted(0, 0, -1, -1));
            break;
        }
        case classProperties::LongText:
            Cell_text(column, g, cell, text, false, pen);
            Cell_text(column, g, cell, kEllipsisMarker, false, pen);
            break;
        case classProperties::FolderItem:
            Cell_text(column, g, cell, text, false, pen);
            Cell_text(column, g, cell, kEllipsisMarker, false, pen);
            Cell_text(column, g, cell, text, false, mGrid->optionPropFGColor);
            break;
        case classProperties::ChoiceList:
            // The leading spaces leave room for the arrow, which is drawn over the start of the
            // same cell.
            Cell_text(column, g, cell, QStringLiteral("   ") + List_Item(valueTag), false, pen);
            Cell_text(column, g, cell, kArrowMarker, false, mGrid->optionPropFGColor);
            break;
        default:
            Cell_text(column, g, cell, text, false, pen);
        }
    }
    g.restore();
}

QWidget* InspectorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex&) const {
    // One plain line edit serves all types that are typed in. No setModelData is needed here, as
    // pInspector::commitData takes the text from the editor itself.
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("inspectorEdit"));
    edit->setFrame(false);
    return edit;
}

void InspectorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit) return;
    edit->setText(index.data(Qt::DisplayRole).toString());
    edit->deselect();
    edit->end(false);
}

// ---- the grid ----

pInspector::pInspector(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("pInspector"));
    setColumnCount(2);
    setShowGrid(false);
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    setColumnWidth(0, 200);
    setFocusPolicy(Qt::StrongFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Qt never opens an editor by itself here; editing starts only where Event_CellClick calls
    // editItem.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without tracking, moves arrive only while a button is held, and help texts could not follow
    // the pointer.
    setMouseTracking(true);
    setItemDelegate(new InspectorDelegate(this));
    mData = new classProperties(this);
    connect(mData, &classProperties::Update, this, [this] { Update(); });
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] { Event_Change(); });
    current_row = -1;
    // This ends in Update(), which reads mData, so it has to stay below the line that creates
    // mData.
    Set_Default_Skin();
}

pInspector::~pInspector() = default;

void pInspector::Adjust_Columns() {
    setColumnWidth(0, kNameWidth);
}

void pInspector::Put_Properties(const classProperties& list) {
    {
        // One rebuild for the whole list rather than one per entry.
        const QSignalBlocker blocker(mData);
        mData->Load_from_Clone(list);
    }
    // The blocker above also swallowed the signal that normally triggers the rebuild, so it is
    // called directly.
    Update();
    Adjust_Columns();
    ScrollY = 0;
    current_row = -1;
    verticalScrollBar()->setValue(0);
}

void pInspector::Get_Properties(classProperties& target) {
    // Text still being typed exists only in the open editor. Closing that first puts it into
    // mData, so the copy below includes it.
    End_Cell_Edit();
    mData->Save_to_Clone(target);
}

QVariant pInspector::Value(const QString& section, const QString& key) const {
    return mData->Get(section, key);
}

void pInspector::Header_BGColor(const QColor& c) {
    optionHeaderBGColor = c;
    Update();
}
void pInspector::Header_FGColor(const QColor& c) {
    optionHeaderFGColor = c;
    Update();
}
void pInspector::Section_BGColor(const QColor& c) {
    optionSectionBGColor = c;
    Update();
}
void pInspector::Section_FGColor(const QColor& c) {
    optionSectionFGColor = c;
    Update();
}
void pInspector::Property_BGColor(bool selected, const QColor& c) {
    (selected ? optionPropSelBGColor : optionPropBGColor) = c;
    Update();
}
void pInspector::Property_FGColor(bool selected, const QColor& c) {
    (selected ? optionPropSelFGColor : optionPropFGColor) = c;
    Update();
}

void pInspector::Set_Default_Skin() {
    Set_Default_Skin(Theme::isMyDarkMode());
}

void pInspector::Set_Default_Skin(bool dark) {
    optionHeaderBGColor = dark ? QColor(0x40, 0x40, 0x40) : QColor(0xE0, 0xE0, 0xE0);
    optionHeaderFGColor = dark ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0);
    optionSectionBGColor = dark ? QColor(0x6F, 0x6F, 0x6F) : QColor(0xDB, 0xE0, 0xFF);
    optionSectionFGColor = dark ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0);
    optionPropBGColor = dark ? QColor(0, 0, 0) : QColor(0xFF, 0xFF, 0xFF);
    optionPropFGColor = dark ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0);
    optionPropSelBGColor = dark ? QColor(0xC0, 0xC0, 0xC0) : QColor(0x3A, 0x77, 0xDA);
    optionPropSelFGColor = dark ? QColor(0, 0, 0) : QColor(0xFF, 0xFF, 0xFF);
    Update();
}

void pInspector::ShowHelpTags(bool on) {
    // Update() selects current_row again, which may differ from the row selected now, so the
    // present selection is noted first and put back afterwards.
    const int selected = currentRow();
    priv_helptags = on;
    Update();
    // Forgetting the last row lets the next mouse move report its help again, even over the same
    // row. The empty text sent below clears what was shown before.
    last_helprow = -1;
    selectRowQuietly(selected);
    emit External_HelpTag(QString());
}

void pInspector::UseHeading(bool on) {
    OptionLBHeading = on;
    Update();
}

void pInspector::Update() {
    mRows = buildInspectorRows(*mData);
    // Emptying and refilling the table changes selection and items many times. With its signals
    // blocked, Event_Change does not run against half-built rows.
    const QSignalBlocker blocker(this);
    setRowCount(0);
    setRowCount(int(mRows.size()));
    for (int r = 0; r < mRows.size(); ++r) {
        const InspectorRow& row = mRows[r];
        auto* name = new QTableWidgetItem(row.name);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        name->setData(RowKindRole, row.isSection ? QStringLiteral("C") : QStringLiteral("P"));
        auto* value = new QTableWidgetItem();
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (!row.isSection) {
            // Section rows get none of these roles, so Row_VARTYPE gives 0 for them and propertyOf
            // has to recognise them through mRows.
            name->setData(IndexRole, row.index);
            name->setData(SectionRole, row.section);
            name->setData(HelpRole, row.help);
            // Help is shown in one way at a time: as a tool tip here, or through External_HelpTag
            // when help tags are on.
            if (!priv_helptags && !row.help.isEmpty()) name->setToolTip(row.help);
            value->setData(ValueTagRole, row.valueTag);
            value->setData(TypeRole, row.type);
            value->setText(row.valueText);
            if (row.checkBox) value->setData(Qt::CheckStateRole, row.checked ? Qt::Checked : Qt::Unchecked);
            if (row.editable) value->setFlags(value->flags() | Qt::ItemIsEditable);
        }
        setItem(r, 0, name);
        setItem(r, 1, value);
    }
    Adjust_Columns();
    updateGeometries(); // the scroll range, before the position is put back
    viewport()->update();
    // Making a cell current can scroll it into view, so the remembered scroll position is restored
    // after the selection, not before.
    selectRowQuietly(current_row);
    verticalScrollBar()->setValue(ScrollY);
}

int pInspector::Row_VARTYPE(int row) const {
    const QTableWidgetItem* it = item(row, 1);
    return it ? it->data(TypeRole).toInt() : 0;
}

QString pInspector::RowTag(int row) const {
    if (row < 0 || row >= mRows.size()) return {};
    return mRows[row].rowTag(priv_helptags);
}

// Translates a table row into the section and key that mData works with. For a section row or a
// row out of range it returns false and leaves both strings untouched, so callers must check the
// result.
bool pInspector::propertyOf(int row, QString& section, QString& key) const {
    if (row < 0 || row >= mRows.size() || mRows[row].isSection) return false;
    mData->GetKey(mRows[row].index, section, key);
    return true;
}

// Any row out of range, such as the -1 of current_row, clears the selection. Signals are not
// blocked here: Update() does that itself, and Event_Change relies on mInChange.
void pInspector::selectRowQuietly(int row) {
    if (row >= 0 && row < rowCount())
        setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        clearSelection();
}

void pInspector::restoreScroll() {
    verticalScrollBar()->setValue(ScrollY);
}

void pInspector::Event_Change() {
    // Selecting another row from within this handler raises itemSelectionChanged again; the flag
    // makes that nested call return at once.
    if (mInChange) return;
    const int selected = currentRow();
    if (selected < 0) return;
    mInChange = true;
    for (int r = selected; r < mRows.size(); ++r) {
        if (mRows[r].isSection) continue;
        if (r != selected) selectRowQuietly(r);
        break;
    }
    mInChange = false;
}

// A key that lands on a section row goes on to the first property below it, as a selection does:
// handing the selection on from inside the key's own selection change would leave the invisible
// section row selected.
QModelIndex pInspector::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    if (!next.isValid()) return next;
    for (int r = next.row(); r < mRows.size(); ++r)
        if (!mRows[r].isSection) return model()->index(r, next.column());
    // With no property at or below the target row, the cursor stays where it is.
    return currentIndex();
}

void pInspector::PopUpCellChoices(int row, int) {
    QTableWidgetItem* cell = item(row, 1);
    if (!cell) return;
    // The tag has the form "02|Red,Green,Blue": a two-digit choice counted from 1, a separator and
    // the items. Here m becomes 2 and Green is checked. A start that is no number gives 0, so no
    // item is checked.
    const QString value = cell->data(ValueTagRole).toString();
    bool ok = false;
    int m = value.left(2).toInt(&ok);
    if (!ok) m = 0;
    const QStringList items = value.mid(3).split(u',');
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("inspectorChoices"));
    for (int i = 0; i < items.size(); ++i) {
        QAction* a = menu.addAction(items[i]);
        a->setCheckable(true);
        a->setChecked(i + 1 == m);
    }
    // The view scrolls by whole rows, so ScrollY counts rows, not pixels. For row 7 with ScrollY 3
    // the offset is (7 - 3 + 1) = 5 row heights plus a quarter, which puts the menu just under the
    // clicked row.
    const QPoint at = viewport()->mapToGlobal(
        QPoint(columnWidth(0) + 8, int((row - ScrollY + 1) * kRowHeight + 0.25 * kRowHeight)));
    QAction* picked = platform::popUp(menu, at);
    if (!picked) return;
    // The choice is found by its text, ignoring case, so of two equal items the first one wins.
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].compare(picked->text(), Qt::CaseInsensitive) == 0) {
            m = i + 1;
            break;
        }
    }
    // Picking Blue in the example turns the tag into "03|Red,Green,Blue". The list is appended
    // after arg() has run, so a percent sign in an item is not taken for a placeholder. The caller
    // reads the result from the cell.
    cell->setData(ValueTagRole, QStringLiteral("%1|").arg(m, 2, 10, QChar(u'0')) + items.join(u','));
}

// Finishes an open edit as if the user had confirmed it. commitData must come first: it puts the
// text into mPending, and closeEditor then stores it. Without an open editor nothing happens.
void pInspector::End_Cell_Edit() {
    if (state() != QAbstractItemView::EditingState || !mEditing.isValid()) return;
    if (current_row < 1 || current_row >= mRows.size() || mRows[current_row].isSection) return;
    QWidget* editor = indexWidget(mEditing);
    if (!editor) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void pInspector::getLongText(QString& text) {
    pInspector_Text editor(this);
    setEnabled(false);
    text = editor.GetText(text);
    setEnabled(true);
}

// Returns the line edit while a cell is being edited, otherwise null.
QLineEdit* pInspector::activeEdit() const {
    if (state() != QAbstractItemView::EditingState || !mEditing.isValid()) return nullptr;
    return qobject_cast<QLineEdit*>(indexWidget(mEditing));
}

bool pInspector::HasScrollbar() const {
    return HasScrollbar(rowCount(), kRowHeight, height());
}

bool pInspector::Event_CellClick(int row, int column, int x, int) {
    // Taken before anything else, because a rebuild during the click and the final restoreScroll
    // both go back to this value.
    ScrollY = verticalScrollBar()->value();
    if (row < 0 || row >= rowCount()) return false;
    if (row != currentRow()) {
        // The open edit belongs to the old row, so it is finished while current_row still names
        // that row. Storing it may rebuild the table and select the old row again, so the new
        // selection comes after it.
        End_Cell_Edit();
        selectRowQuietly(row);
    }
    current_row = row;
    QString section, key;
    if (!propertyOf(row, section, key)) {
        restoreScroll();
        return true;
    }
    const int type = Row_VARTYPE(row);
    switch (type) {
    case classProperties::None:
        break;
    case classProperties::ChoiceList:
        if (column > 0) {
            PopUpCellChoices(row, column);
            // PopUpCellChoices leaves its result in the cell's tag. If the menu was dismissed the
            // tag is unchanged, and that same value is passed on.
            mData->List(section, key, item(row, 1)->data(ValueTagRole).toString());
        }
        break;
    case classProperties::Boolean:
        if (column == 1) {
            // The new state is only stored, not set on the cell; the box changes when the rows are
            // rebuilt from mData.
            const bool checked = item(row, 1)->data(Qt::CheckStateRole).toInt() == Qt::Checked;
            mData->Put(section, key, !checked);
        }
        break;
    case classProperties::Colour:
        if (x < 45) {
            const QColor stored = mData->Get(section, key, QColor(0, 0, 0));
            // A cancelled chooser returns no colour, and the stored one remains.
            if (const auto chosen = platform::chooseColour(stored, QString()))
                mData->Put(section, key, *chosen);
            setFocus();
            selectRowQuietly(current_row);
        }
        break;
    case classProperties::LongText:
        if (column == 1) {
            oldValue = item(row, 1)->text();
            QString text = oldValue;
            getLongText(text);
            mData->Put(section, key, text, classProperties::LongText);
            // getLongText disables the grid while its window is open, which costs the grid its
            // keyboard focus, so it is taken back here.
            setFocus();
            selectRowQuietly(current_row);
        }
        break;
    default: {
        QTableWidgetItem* cell = item(row, column);
        if (cell && (cell->flags() & Qt::ItemIsEditable)) {
            oldValue = cell->text();
            // This must be set before the editor opens: commitData ignores an editor while
            // mEditing is invalid, and activeEdit and indexWidget need it to find the line edit.
            mEditing = indexFromItem(cell);
            editItem(cell);
            if (auto* edit = qobject_cast<QLineEdit*>(indexWidget(mEditing))) {
                // The view selects the whole text after the delegate's setEditorData has run, so
                // the cursor is put at the end once more.
                edit->deselect();
                edit->end(false);
            }
        }
    }
    }
    restoreScroll();
    return true;
}

void pInspector::Event_CellAction(int row, int column, const QString& text) {
    restoreScroll();
    QString section, key;
    if (!propertyOf(row, section, key)) return;
    const int type = Row_VARTYPE(row);
    // commitCellEdit judges the typed text by the row's type and the text from before the edit. An
    // invalid value means nothing is stored, while shown goes back into the cell in either case.
    const CellCommit commit = commitCellEdit(type, text, oldValue);
    if (commit.value.isValid()) {
        switch (type) {
        case classProperties::Text:
            mData->Put(section, key, commit.value.toString(), -1);
            break;
        case classProperties::Integer:
            // The type requested from the variant decides which overload of Put is called, so it
            // must match the case label.
            mData->Put(section, key, commit.value.value<qint64>());
            break;
        case classProperties::Single:
            mData->Put(section, key, commit.value.value<float>());
            break;
        case classProperties::Double:
            mData->Put(section, key, commit.value.value<double>());
            break;
        case classProperties::Date:
            mData->Put(section, key, commit.value.toDate());
            break;
        default:
            break;
        }
    }
    // The item is looked up only now, because storing the value may have rebuilt the table and
    // deleted the earlier one.
    if (QTableWidgetItem* cell = item(row, column)) {
        const QSignalBlocker blocker(this);
        cell->setText(commit.shown);
    }
}

void pInspector::Event_MouseMove(int x, int y) {
    const int row = rowAt(y);
    Q_UNUSED(x);
    if (row < 0 || row >= rowCount()) return;
    // Help is sent only when the pointer enters a different row, not on each move within it. A
    // section row sends an empty text, which clears the help of the row before.
    if (!priv_helptags || row == last_helprow) return;
    const QString help = mRows[row].isSection ? QString() : mRows[row].help.trimmed();
    emit External_HelpTag(help);
    last_helprow = row;
}

void pInspector::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const QModelIndex index = indexAt(p);
    if (!index.isValid()) {
        QTableWidget::mousePressEvent(event);
        return;
    }
    const QRect r = visualRect(index);
    // Event_CellClick expects coordinates relative to the cell, hence the subtraction. It returns
    // true for each existing row, so the table's own press handling, with its selection and
    // dragging, is left out for cells.
    if (!Event_CellClick(index.row(), index.column(), p.x() - r.x(), p.y() - r.y()))
        QTableWidget::mousePressEvent(event);
}

void pInspector::mouseReleaseEvent(QMouseEvent* event) {
    // The press on a cell never reached the base class, so the matching release is withheld as
    // well.
    if (!indexAt(event->position().toPoint()).isValid()) QTableWidget::mouseReleaseEvent(event);
}

void pInspector::mouseDoubleClickEvent(QMouseEvent* event) {
    // A second click is another click: a check box toggles again, nothing else starts.
    mousePressEvent(event);
}

void pInspector::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    Event_MouseMove(p.x(), p.y());
    QTableWidget::mouseMoveEvent(event);
}

// Replaces the base version, so nothing is written into the table yet. The position is copied as
// plain numbers because closeEditor resets mEditing before the text is used.
void pInspector::commitData(QWidget* editor) {
    if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && mEditing.isValid())
        mPending = Pending{mEditing.row(), mEditing.column(), edit->text()};
}

void pInspector::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableWidget::closeEditor(editor, hint);
    mEditing = QPersistentModelIndex();
    // An edit abandoned with Escape closes without commitData, so there is nothing pending and the
    // old value stays.
    if (!mPending) return;
    const Pending p = *mPending;
    // Emptied before the text is stored, so that a further close during the rebuild cannot store
    // it a second time. Storing waits until the editor is closed, since a rebuild would remove the
    // row beneath it.
    mPending.reset();
    // The horizontal bar is hidden, so the user could not undo a sideways shift of the view left
    // over from editing.
    horizontalScrollBar()->setValue(0);
    Event_CellAction(p.row, p.column, p.text);
}
