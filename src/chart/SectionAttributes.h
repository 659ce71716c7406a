#pragma once
// One list of attributes for each element that both the chart file and the undo snapshot write:
// "Properties", "PaletteEntry", "CommentBox" and "Layer". Each list names an attribute once, with
// its value kind, its place in each document (or that a document leaves it out) and how it is
// taken from and put into the chart. The documents differ only in how a kind becomes text: the
// chart file's reader takes what it can, the undo snapshot's refuses what it did not write.
#include <QString>
#include <QStringList>

#include <cstddef>

class Chart;
class QXmlStreamAttributes;
class QXmlStreamWriter;
struct CommentBox;
struct LayerRow;
struct layerinfoobj;

namespace SectionAttributes {

enum class Document { ChartFile, UndoSnapshot };
enum class Section { Properties, PaletteEntry, CommentBox, Layer };

// What "Properties" carries beside the chart's own fields.
struct PropertyExtras {
    QString creator;           // chart file: the program's name
    QString titleIfEmpty;      // chart file: written in place of an empty ChartTitle
    bool markReadOnly = false; // chart file: "bReadOnly"
    bool showMarkup = false;   // undo snapshot: the program's markup display, "bshowmarkup"
};

// The attribute names of a section's element, in the order the document writes them.
QStringList attributeNames(Section section, Document doc);

// The readers throw std::runtime_error on a value the document refuses (the undo snapshot only).
void writeProperties(QXmlStreamWriter& w, Document doc, const Chart& chart, const PropertyExtras& extras);
// Fills the chart, and extras.showMarkup from "bshowmarkup"; the chart file's "bReadOnly" and
// "creator" go to the chart's fields of those names.
void readProperties(const QXmlStreamAttributes& a, Document doc, Chart& chart, PropertyExtras& extras);

// The entry at palette index j, "index" first. The undo snapshot holds strand counts below 1 as 2.
void writePaletteEntry(QXmlStreamWriter& w, Document doc, const Chart& chart, std::size_t j);
// The entry's fields into index j; the caller reads and checks "index".
void readPaletteEntry(const QXmlStreamAttributes& a, Document doc, Chart& chart, std::size_t j);

void writeCommentBox(QXmlStreamWriter& w, Document doc, const CommentBox& box);
CommentBox readCommentBox(const QXmlStreamAttributes& a, Document doc);

// A layers-panel row travels as its text record: "data" is Base64 in the chart file and plain in
// the undo snapshot, "uid" only in the snapshot. Each reader turns the record into a row by its
// own rules.
void writeLayer(QXmlStreamWriter& w, Document doc, const layerinfoobj& row);
layerinfoobj readLayer(const QXmlStreamAttributes& a, Document doc);
// A row's record; a picture that cannot be encoded leaves pic empty.
layerinfoobj recordLayerRow(const LayerRow& row);

} // namespace SectionAttributes
