#pragma once
// One palette entry as the entry editor reads and writes it: the direction mark of plastic-canvas
// numbers, the dash pattern, the colourway text and the symbol override table. No undo, no change
// mark: callers do that.
#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class Chart;

// A "|" first in a plastic-canvas thread number: its tent stitches slant the other way.
inline constexpr QChar kDirectionMark = u'|';
QString withoutDirectionMark(const QString& number);
bool hasDirectionMark(const QString& number);

// The rows of the dash list (0..5 for dash 1..6, -1 none) and of the gap list (gap 0..5) that a
// stored pattern selects; a digit past the list selects its last row.
struct DashRows {
    int on = 0;
    int off = 0;
};
DashRows dashRowsOf(const QString& pattern);
// The stored pattern: empty for no gap, else the dash text and the gap row as one digit, so that
// a pattern read by dashRowsOf is written back unchanged.
QString dashPatternOf(const QString& onCaption, int offRow);
// The widths of the dash preview's alternating black and white runs across width pixels of
// height h; no selection counts as dash 1 and gap 0, so the runs always end.
QList<int> dashPreviewRuns(int onRow, int offRow, int h, int width);

// The colourway text: fields 0..3 joined by "§"; field k (1..3) is "&h" and eight hexadecimal
// digits for the colour, then the label.
inline constexpr QChar kColourwaySeparator = u'\u00A7';
QStringList colourwayFields(const QString& text);
QString colourwayLabel(const QString& text, int k);
std::optional<QColor> colourwayColour(const QString& text, int k);
QString colourwayColourText(const QColor& colour);
// Field k becomes the colour and the label ("?" when empty); field 0 gets the entry's own colour
// and number when empty.
QString withColourway(const QString& text, int k, const QColor& colour, const QString& label,
                      const QColor& entryColour, const QString& entryNumber);
// The label of colourway k changes; an unset colourway takes the colour the editor shows, and
// field 0 when empty that colour and the entry's number.
QString withColourwayLabel(const QString& text, int k, const QString& label, const QColor& shownColour,
                           const QString& entryNumber);

// Symbol override table: key is the thread number without spaces (nor commas or line breaks,
// which would break the table's file); value "symbol~ink" with ink "", "B" or "W".
QString overrideKey(const QString& number);
// The colouring row of a thread: 1 for "B", 2 for "W", 0 otherwise or without an entry.
int inkRowOf(const QMap<QString, QString>& overrides, const QString& number);
// Row 0 removes the entry, 1 stores "symbol~B", 2 "symbol~W"; other rows change nothing.
void setInkChoice(QMap<QString, QString>& overrides, const QString& number, qint64 symbol, int row);
// The preferred symbol of a thread, keeping its ink code (the text after the old value's "~").
// An old value without "~" has no ink field: it stays as it was and the answer is false.
bool rememberSymbol(QMap<QString, QString>& overrides, const QString& number, qint64 symbol);
// The table's file ("overrides.txt"), one line per entry: the key, "," and the value with its
// first "~" written as ",". Keys are written as overrideKey makes them and values lose commas and
// line breaks, so no entry can shift the fields or split the line of another.
QString symbolOverridesText(const QMap<QString, QString>& overrides);
// Each line padded with ",,," and split at ",": field 0 is the key, fields 1 and 2 joined by "~"
// the value. Empty lines are skipped.
QMap<QString, QString> readSymbolOverrides(const QString& text);

// The fields Done writes.
struct EntryTexts {
    QString number; // without the direction mark
    bool reversed = false;
    QString name;
    QString info;
    qint64 strands = 0;
    QString dashPattern;
};
void writeEntryTexts(Chart& chart, int index, const EntryTexts& texts);

// Every field of one entry, to put it back when the editor is left without Done.
struct PaletteEntry {
    QString number, name, info, dash, colourways;
    QColor rgb, alt;
    qint64 strands = 0, symbol = 0;
};
PaletteEntry paletteEntry(const Chart& chart, int index);
void restorePaletteEntry(Chart& chart, int index, const PaletteEntry& entry);
bool operator==(const PaletteEntry& a, const PaletteEntry& b);
