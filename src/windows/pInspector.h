#pragma once
// The property grid: one property list shown as section and property rows, every cell painted by
// the grid, each value edited by its type (check box, colour chooser, choice menu, long-text
// editor or an in-place text edit). Every write into the list rebuilds all rows; the handlers
// remember the clicked row and the scroll position so the user stays where they were.
#include "windows/InspectorRows.h"

#include <QColor>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <optional>

class QLineEdit;
class classProperties;

class pInspector : public QTableWidget {
    Q_OBJECT
public:
    // Item roles of the row and cell tags.
    enum Role {
        RowKindRole = Qt::UserRole + 1, // "C" or "P"
        IndexRole,                      // the entry's index (property rows)
        HelpRole,                       // the help text
        SectionRole,                    // the entry's section
        ValueTagRole,                   // the value as stored
        TypeRole,                       // the type number
    };
    static constexpr int kRowHeight = 20;
    static constexpr int kNameWidth = 500;

    explicit pInspector(QWidget* parent = nullptr);
    ~pInspector() override;

    int current_row = -1;
    int last_helprow = 0;
    QString oldValue;
    bool OptionLBHeading = true;
    bool priv_helptags = false;
    int ScrollY = 0;
    QColor optionHeaderBGColor, optionHeaderFGColor, optionPropBGColor, optionPropFGColor,
        optionPropSelBGColor, optionPropSelFGColor, optionSectionBGColor, optionSectionFGColor;

    classProperties& property_data() { return *mData; }

    void Adjust_Columns();
    // Shows a copy of the list: one rebuild, columns refitted, scrolled to the top.
    void Put_Properties(const classProperties& list);
    // Ends an in-place edit, then copies the list into target.
    void Get_Properties(classProperties& target);
    QVariant Value(const QString& section, const QString& key) const;

    void Header_BGColor(const QColor& c);
    void Header_FGColor(const QColor& c);
    void Section_BGColor(const QColor& c);
    void Section_FGColor(const QColor& c);
    void Property_BGColor(bool selected, const QColor& c);
    void Property_FGColor(bool selected, const QColor& c);
    // The eight colours of the light or dark appearance.
    void Set_Default_Skin();
    void Set_Default_Skin(bool dark);
    void ShowHelpTags(bool on);
    void UseHeading(bool on);

    // Rebuilds every row from the list and puts back the selection and scroll position.
    void Update();
    int Row_VARTYPE(int row) const;
    // The row tag: "C", or "P" + index (+ the help text in help-tag mode).
    QString RowTag(int row) const;
    void PopUpCellChoices(int row, int column);
    void End_Cell_Edit();
    void getLongText(QString& text);
    bool HasScrollbar() const;
    // The field of the cell being edited in place; null when none.
    QLineEdit* activeEdit() const;
    static bool HasScrollbar(int rows, int rowHeight, int gridHeight) {
        return rows * rowHeight >= gridHeight;
    }

    // A click in a cell, x and y relative to the cell; false when the grid leaves it alone.
    bool Event_CellClick(int row, int column, int x, int y);
    // An in-place edit ended with the text typed.
    void Event_CellAction(int row, int column, const QString& text);
    void Event_MouseMove(int x, int y);
    // The row, section and key of a property row.
    bool propertyOf(int row, QString& section, QString& key) const;

signals:
    void External_HelpTag(const QString& help);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void Event_Change();
    void restoreScroll();
    void selectRowQuietly(int row);

    classProperties* mData = nullptr;
    QList<InspectorRow> mRows;
    bool mInChange = false;
    struct Pending {
        int row = -1;
        int column = -1;
        QString text;
    };
    std::optional<Pending> mPending;
    QPersistentModelIndex mEditing;
};

// Paints every cell of the grid: backgrounds, labels, check boxes, swatches and markers.
class InspectorDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit InspectorDelegate(pInspector* grid) : QStyledItemDelegate(grid), mGrid(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    // One piece of text in a cell at the cell's origin; "⋯" and "▾" are drawn as markers.
    void Cell_text(int column, QPainter& g, const QRect& cell, const QString& text, bool alignRight,
                   const QColor& pen) const;

private:
    pInspector* mGrid;
};
