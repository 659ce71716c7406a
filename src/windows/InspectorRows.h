#pragma once
// The rows the property grid shows for a property list, and the check of a finished in-place edit.
// Both are plain data so that they are tested without a window.
#include <QList>
#include <QLocale>
#include <QString>
#include <QVariant>

class classProperties;

struct InspectorRow {
    bool isSection = false;
    QString name;      // column 0: the section name or the key
    int index = -1;    // the entry's position in the list (property rows)
    QString section;   // the entry's section
    QString valueTag;  // the value exactly as stored (the whole choice text for choice rows)
    int type = 0;      // the entry's type number; 0 for section rows
    QString valueText; // column 1 text
    bool editable = false;
    bool checkBox = false;
    bool checked = false;
    QString help; // the help text attached to the row, lines split at "^"

    // "C" for a section row; "P" and the index with at least three digits for a property row, with
    // the help text behind it in help-tag mode.
    QString rowTag(bool helpTags) const;
};

// Every row of a list: a section row where the section changes (letter case ignored; a leading
// "*" section gets none), a property row per entry; help entries go onto the first row they name.
QList<InspectorRow> buildInspectorRows(const classProperties& list);

// What a finished in-place edit leaves: the text the cell shows, and the value to store (invalid
// when nothing is stored). Integer rows store qint64, Single rows float, Double rows double, text
// rows QString and date rows QDate.
struct CellCommit {
    QString shown;
    QVariant value;
};
CellCommit commitCellEdit(int type, const QString& entry, const QString& oldValue,
                          const QLocale& locale = QLocale());
