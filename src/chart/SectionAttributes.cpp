/*
 * Writes and reads the attributes of four XML elements (chart properties, palette entries, comment
 * boxes and layers) for two documents, the chart file and the undo snapshot. Constant tables drive
 * both directions: a row holds the attribute's name, text form, place in each document and the
 * functions that fetch and store its field. Writing goes from the row's get through writeValue and
 * textOf; reading goes from the attribute text through valueOf to the row's set. The two documents
 * differ in places and in readers: the snapshot's colour and Base64 readers throw
 * std::runtime_error on malformed text.
 */
#include "chart/SectionAttributes.h"

#include "chart/Chart.h"
#include "chart/NumberText.h"
#include "chart/PictureText.h"
#include "chart/XmlValues.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <variant>

namespace SectionAttributes {

namespace {

// How a value is held in text.
enum class Kind : std::uint8_t {
    Integer, // decimal
    Number,  // decimal with ".", the shortest form that reads back exactly
    Base64,  // Base64 of the UTF-8 bytes in lines of 76
    Colour,  // "&h" + AARRGGBB, alpha 00 opaque; the undo snapshot leaves an unset colour empty
    Flag,    // "true", written only when set
    Text,    // as it is
    Blend,   // "NIL" or a colour
    Nested,  // a document of its own: Base64 in the chart file, as it is in the undo snapshot
};

// std::monostate: the attribute is left out.
using Value = std::variant<std::monostate, qint64, double, bool, QString, QColor, std::optional<QColor>>;

constexpr std::size_t kDocuments = 2;

// The index into Places and into List::order: the first number of a pair such as {4, 3} belongs to
// the chart file, the second to the undo snapshot.
constexpr std::size_t slot(Document doc) {
    return doc == Document::ChartFile ? 0 : 1;
}

// An attribute's place in the chart file's element and in the undo snapshot's; -1 leaves it out.
using Places = std::array<std::int8_t, kDocuments>;

// One attribute. Get and Set are function pointer types that differ per element, which keeps the
// rows plain constants. The range is applied to integers from the chart file only; the undo
// snapshot reads them without it.
template <typename Get, typename Set> struct Row {
    const char* name;
    Kind kind;
    Places places;
    Get get;
    Set set; // nullptr: written, never read back
    // The chart file's reader holds integers in this range.
    qint64 low = LLONG_MIN;
    qint64 high = LLONG_MAX;
};

// A list with its rows ordered by place in each document.
template <typename R, std::size_t N> struct List {
    std::array<R, N> rows;
    std::array<std::array<std::int8_t, N>, kDocuments> order{}; // row indices, -1 past the last

    // Inverts the rows' places into one list of row indices per document. The "ChartTitle" row has
    // index 4 and places {4, 3}, so order[0][4] and order[1][3] both become 4. The tables are
    // constexpr, so a throw in here stops the build instead of reaching a user. Row indices are
    // kept in eight signed bits, which limits a table to 128 rows.
    constexpr explicit List(const std::array<R, N>& r) : rows(r) {
        for (auto& o : order)
            o.fill(-1);
        for (std::size_t i = 0; i < N; ++i) {
            for (std::size_t d = 0; d < kDocuments; ++d) {
                const int place = rows[i].places[d];
                if (place < 0) continue;
                // Not a constant expression: two attributes share a place.
                if (place >= int(N) || order[d][std::size_t(place)] >= 0) throw std::logic_error("place");
                order[d][std::size_t(place)] = std::int8_t(i);
            }
        }
        for (const auto& o : order) {
            // With used places, the first used positions must be filled. Places 0, 1 and 3 give
            // used = 3 while position 2 still holds -1, which is the gap reported below.
            const auto used = std::count_if(o.begin(), o.end(), [](std::int8_t i) { return i >= 0; });
            // Not a constant expression: a gap among the places.
            if (std::any_of(o.begin(), o.begin() + used, [](std::int8_t i) { return i < 0; }))
                throw std::logic_error("gap");
        }
    }

    template <typename F> void forEachIn(Document doc, F f) const {
        for (const std::int8_t i : order[slot(doc)]) {
            // Stopping at the first -1 is right only because the constructor rejects gaps;
            // otherwise the rows after a gap would be skipped silently.
            if (i < 0) return;
            f(rows[std::size_t(i)]);
        }
    }
};

// ---- values to and from fields ----

Value toValue(int v) {
    return qint64(v);
}
template <typename T> Value toValue(const T& v) {
    return v;
}

// Clamps before narrowing, because the undo snapshot's integers come without a range: 3000000000
// is stored as 2147483647 instead of wrapping to a negative number.
void assign(int& to, Value&& v) {
    to = int(std::clamp<qint64>(std::get<qint64>(v), INT_MIN, INT_MAX));
}
// The row's kind must produce the field's own type. With a mismatch, such as Kind::Number on a
// QString field, std::get throws std::bad_variant_access when the attribute is read.
template <typename T> void assign(T& to, Value&& v) {
    to = std::get<T>(std::move(v));
}

// ---- value text per document ----

[[noreturn]] void refuse(const QString& why) {
    throw std::runtime_error(why.toStdString());
}

QString colourText(const QColor& colour, Document doc) {
    // An invalid QColor must not turn into a real colour across an undo, so the snapshot writes it
    // as empty text, which strictColour reads back as invalid.
    if (doc == Document::UndoSnapshot && !colour.isValid()) return {};
    return XmlValues::colourText(colour);
}

// Drops the first "amp;" in any case: texts that went through an extra escape read as intended.
QString withoutFirstAmp(QStringView text) {
    QString out = text.toString();
    // For example "&amp;h00FF8000" becomes "&h00FF8000": the four characters after the "&" go and
    // the "&" stays.
    const qsizetype at = out.indexOf(QLatin1String("amp;"), 0, Qt::CaseInsensitive);
    if (at >= 0) out.remove(at, 4);
    return out;
}

// The undo snapshot reads back only what it wrote: empty is unset, anything but "&h" and hex
// digits is refused.
QColor strictColour(QStringView raw, const char* name) {
    const QString text = withoutFirstAmp(raw);
    if (text.isEmpty()) return {};
    bool ok = false;
    quint32 value = 0;
    // Ten characters leave room for at most eight digits, which fit in 32 bits. "&h" alone passes
    // this test, but toUInt fails on the empty rest, so it is refused as well.
    if (text.startsWith(QLatin1String("&h"), Qt::CaseInsensitive) && text.size() <= 10)
        value = text.mid(2).toUInt(&ok, 16);
    if (!ok) refuse(QStringLiteral("the %1 colour \"%2\" is not a colour").arg(QLatin1String(name), text));
    QColor colour = QColor::fromRgb(value & 0xFFFFFFu);
    // The top byte is stored inverted and fromRgb ignores it, so alpha is set separately. In
    // "&h80FF0000" the top byte is 128, giving alpha 127; a top byte of 00 gives 255, opaque.
    colour.setAlpha(255 - int(value >> 24));
    return colour;
}

QString strictBase64(QStringView text, const char* name) {
    QByteArray bytes = text.toLatin1();
    // The text is written in lines of 76, and the breaks may arrive as spaces from an XML
    // attribute. They must go first, as the decoder below stops at any character outside the
    // alphabet.
    bytes.removeIf([](char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; });
    // Qt's default is to skip invalid characters and return whatever is left; this option makes
    // the decoding fail instead, so damaged text is noticed.
    const auto decoded = QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) refuse(QStringLiteral("the %1 text is not Base64").arg(QLatin1String(name)));
    return QString::fromUtf8(*decoded);
}

QColor colourValue(QStringView text, Document doc, const char* name) {
    return doc == Document::ChartFile ? XmlValues::readColour(text) : strictColour(text, name);
}

// The counterpart of valueOf. The value must hold the alternative that belongs to the kind, and
// must not be std::monostate; writeValue filters that case out before calling.
QString textOf(Kind kind, Document doc, const Value& v) {
    switch (kind) {
    case Kind::Integer:
        return QString::number(std::get<qint64>(v));
    case Kind::Number:
        return XmlValues::numberText(std::get<double>(v));
    case Kind::Base64:
        return XmlValues::base64Text(std::get<QString>(v));
    case Kind::Colour:
        return colourText(std::get<QColor>(v), doc);
    case Kind::Flag:
        // The value is not looked at, since writeValue has already dropped a false flag.
        return QStringLiteral("true");
    case Kind::Text:
        return std::get<QString>(v);
    case Kind::Blend: {
        // No blend and a blend with an unset colour are different states: the first is written as
        // "NIL", the second as empty text in the undo snapshot, and valueOf keeps them apart.
        const auto& blend = std::get<std::optional<QColor>>(v);
        return blend ? colourText(*blend, doc) : QStringLiteral("NIL");
    }
    case Kind::Nested:
        return doc == Document::ChartFile ? XmlValues::base64Text(std::get<QString>(v))
                                          : std::get<QString>(v);
    }
    return {};
}

// Returns the same alternative that textOf expects for the kind, so a row's get and set agree on
// the type. An absent attribute arrives here as empty text and is converted like any other text.
template <typename R> Value valueOf(const R& row, Document doc, QStringView text) {
    const bool file = doc == Document::ChartFile;
    switch (row.kind) {
    case Kind::Integer:
        return file ? NumberText::leadingIntegerIn(text, row.low, row.high)
                    : NumberText::leadingInteger(text);
    case Kind::Number:
        return NumberText::leadingNumber(text);
    case Kind::Base64:
        return file ? XmlValues::readBase64Text(text) : strictBase64(text, row.name);
    case Kind::Colour:
        return colourValue(text, doc, row.name);
    case Kind::Flag:
        return XmlValues::readFlag(text);
    case Kind::Text:
        return text.toString();
    case Kind::Blend:
        // "NIL" in any case means no blend. Every other text, the empty one included, goes to the
        // colour reader and gives a blend that is set.
        if (text.compare(QLatin1String("NIL"), Qt::CaseInsensitive) == 0) return std::optional<QColor>();
        return std::optional<QColor>(colourValue(text, doc, row.name));
    case Kind::Nested:
        return file ? XmlValues::readBase64Text(text) : text.toString();
    }
    return {};
}

// Leaves the attribute out for std::monostate and for a false flag. It has to run directly after
// writeStartElement, before any content, because attributes belong to the start tag.
void writeValue(QXmlStreamWriter& w, const char* name, Kind kind, Document doc, const Value& v) {
    if (std::holds_alternative<std::monostate>(v)) return;
    if (kind == Kind::Flag && !std::get<bool>(v)) return;
    w.writeAttribute(QLatin1String(name), textOf(kind, doc, v));
}

// An absent attribute and an empty one both come back as an empty view, so the readers cannot tell
// them apart.
QStringView textIn(const QXmlStreamAttributes& a, const char* name) {
    return a.value(QLatin1String(name));
}

// Lists the names in the order the attributes are written in the given document.
template <typename L> QStringList namesOf(const L& list, Document doc) {
    QStringList names;
    list.forEachIn(doc, [&](const auto& row) { names << QLatin1String(row.name); });
    return names;
}

// ---- "Properties" ----

using PropertyRow =
    Row<Value (*)(const Chart&, const PropertyExtras&), void (*)(Chart&, PropertyExtras&, Value&&)>;

// The field is a template argument, so each one gets a plain function of its own whose address can
// stand in a constant table. chartSet below is the storing half.
template <auto Field> Value chartGet(const Chart& c, const PropertyExtras&) {
    return toValue(c.*Field);
}
template <auto Field> void chartSet(Chart& c, PropertyExtras&, Value&& v) {
    assign(c.*Field, std::move(v));
}
template <auto Field>
constexpr PropertyRow field(const char* name, Kind kind, Places places, qint64 low = LLONG_MIN,
                            qint64 high = LLONG_MAX) {
    // Builds the row for an attribute that maps straight to one Chart field; attributes needing
    // extras or a special rule spell out their own functions in the table.
    return {name, kind, places, &chartGet<Field>, &chartSet<Field>, low, high};
}

constexpr int kSide = Chart::kMaxChartSide;

// The places, not the order of the rows here, decide the order of writing: 0 to 24 in the chart
// file and 0 to 14 in the undo snapshot. When an attribute is added or removed, the places after
// it must be renumbered and the array size adjusted, or the build fails.
constexpr List kProperties(std::array<PropertyRow, 26>{{
    field<&Chart::ChartHeight>("chartheight", Kind::Integer, {0, 0}, 0, kSide),
    field<&Chart::ChartWidth>("chartwidth", Kind::Integer, {1, 1}, 0, kSide),
    {"progressmarker",
     Kind::Integer,
     {2, -1},
     [](const Chart& c, const PropertyExtras&) -> Value {
         // The empty Value is std::monostate, so a negative marker writes no attribute at all.
         if (c.ProgressMarker < 0) return {};
         return qint64(c.ProgressMarker);
     },
     [](Chart& c, PropertyExtras&, Value&& v) {
         assign(c.ProgressMarker, std::move(v));
         // A 0 read from the file is stored as kNoProgressMarker.
         if (c.ProgressMarker == 0) c.ProgressMarker = Chart::kNoProgressMarker;
     },
     INT_MIN,
     INT_MAX},
    field<&Chart::mComments>("comments", Kind::Base64, {3, 2}),
    {"ChartTitle",
     Kind::Base64,
     {4, 3},
     [](const Chart& c, const PropertyExtras& e) -> Value {
         // The substitute title goes only into the written text; the chart's own title stays
         // empty.
         return c.ChartTitle.isEmpty() && !e.titleIfEmpty.isEmpty() ? e.titleIfEmpty : c.ChartTitle;
     },
     &chartSet<&Chart::ChartTitle>},
    field<&Chart::mCopyRite>("mCopyRite", Kind::Base64, {5, 4}),
    {"creator",
     Kind::Text,
     {6, -1},
     [](const Chart&, const PropertyExtras& e) -> Value { return e.creator; },
     &chartSet<&Chart::creator>},
    field<&Chart::ThinGridcolor>("ThinGrid", Kind::Colour, {7, 5}),
    field<&Chart::ThickGridColor>("ThickGrid", Kind::Colour, {8, 6}),
    field<&Chart::hpival>("hpival", Kind::Number, {9, 7}),
    field<&Chart::palTotalcols>("palTotalCols", Kind::Integer, {10, 8}, 0, Chart::kMaxCellColour),
    // Written for other programs; a chart always opens in the normal view.
    {"ViewMode", Kind::Integer, {11, -1}, &chartGet<&Chart::iViewMode>, nullptr},
    {"bReadOnly",
     Kind::Flag,
     {12, -1},
     [](const Chart&, const PropertyExtras& e) -> Value { return e.markReadOnly; },
     &chartSet<&Chart::bReadOnly>},
    {"bshowmarkup",
     Kind::Flag,
     {-1, 10},
     [](const Chart&, const PropertyExtras& e) -> Value { return e.showMarkup; },
     [](Chart&, PropertyExtras& e, Value&& v) { e.showMarkup = std::get<bool>(v); }},
    field<&Chart::bIsKnit>("bIsKnit", Kind::Flag, {13, 11}),
    field<&Chart::bIsPlastic>("bIsPlastic", Kind::Flag, {14, 12}),
    field<&Chart::bBacksVisible>("bBacksVisible", Kind::Flag, {15, 13}),
    field<&Chart::bGridVisible>("bGridVisible", Kind::Flag, {16, 14}),
    {"ChartType",
     Kind::Text,
     {17, -1},
     [](const Chart&, const PropertyExtras&) -> Value { return QStringLiteral("Normal"); },
     nullptr},
    field<&Chart::borderLeft>("BorderLeft", Kind::Integer, {18, -1}, 0, kSide),
    field<&Chart::borderright>("BorderRight", Kind::Integer, {19, -1}, 0, kSide),
    field<&Chart::bordertop>("BorderTop", Kind::Integer, {20, -1}, 0, kSide),
    field<&Chart::borderbottom>("BorderBottom", Kind::Integer, {21, -1}, 0, kSide),
    field<&Chart::xoffset>("Xoffset", Kind::Integer, {22, -1}, -kSide, kSide),
    field<&Chart::yoffset>("Yoffset", Kind::Integer, {23, -1}, -kSide, kSide),
    field<&Chart::pdfNotes>("pdfNotes", Kind::Base64, {24, 9}),
}});

// ---- "PaletteEntry" ----

using EntryRow = Row<Value (*)(const Chart&, std::size_t, Document), void (*)(Chart&, std::size_t, Value&&)>;

// The index is not checked here or in entrySet, so callers must pass a j inside the palette
// arrays.
template <auto Array> Value entryGet(const Chart& c, std::size_t j, Document) {
    return toValue((c.*Array)[j]);
}
template <auto Array> void entrySet(Chart& c, std::size_t j, Value&& v) {
    assign((c.*Array)[j], std::move(v));
}
// Gives no range, so the integers of a palette entry are bounded only by the type they are stored
// in.
template <auto Array> constexpr EntryRow entry(const char* name, Kind kind, Places places) {
    return {name, kind, places, &entryGet<Array>, &entrySet<Array>};
}


// "index" is the entry's key, which the readers take first.
constexpr List kPaletteEntry(std::array<EntryRow, 11>{{
    {"index",
     Kind::Integer,
     {0, 0},
     [](const Chart&, std::size_t j, Document) -> Value { return qint64(j); },
     nullptr},
    entry<&Chart::palNumber>("PalNumber", Kind::Base64, {1, 1}),
    entry<&Chart::palName>("PalName", Kind::Base64, {2, 2}),
    entry<&Chart::PalColorways>("PalColorways", Kind::Base64, {3, 5}),
    entry<&Chart::palRGB>("PalColor", Kind::Colour, {4, 3}),
    entry<&Chart::palrgbalt>("PalAltColor", Kind::Colour, {5, 4}),
    entry<&Chart::palRGBBlend>("PalBlendColor", Kind::Blend, {6, 6}),
    entry<&Chart::palInfo>("PalComments", Kind::Base64, {7, 7}),
    entry<&Chart::palStrands>("PalStrands", Kind::Integer, {8, 8}),
    entry<&Chart::palSymbol>("PalSymbol", Kind::Integer, {9, 9}),
    entry<&Chart::PalDashPat>("PalDash", Kind::Text, {10, 10}),
}});

// ---- "CommentBox" and "Layer": fields of one plain record each ----

template <typename Owner> using MemberRow = Row<Value (*)(const Owner&), void (*)(Owner&, Value&&)>;

// Finds the class a member pointer belongs to, so that a row can be written as
// member<&CommentBox::Height> without naming the class again. The general template has no body,
// which makes any other argument a build error.
template <typename M> struct MemberOf;
template <typename O, typename T> struct MemberOf<T O::*> { using Owner = O; };

template <auto Field> Value memberGet(const typename MemberOf<decltype(Field)>::Owner& o) {
    return toValue(o.*Field);
}
template <auto Field> void memberSet(typename MemberOf<decltype(Field)>::Owner& o, Value&& v) {
    assign(o.*Field, std::move(v));
}
// Makes a row whose owner type follows from the field. A table for CommentBox therefore cannot
// take a field of layerinfoobj by mistake: the row types would differ.
template <auto Field>
constexpr MemberRow<typename MemberOf<decltype(Field)>::Owner> member(const char* name, Kind kind,
                                                                      Places places) {
    return {name, kind, places, &memberGet<Field>, &memberSet<Field>};
}

// Shared by comment boxes and layers. The element is closed here, so these records carry
// everything in attributes and have no child elements.
template <typename Owner, typename L>
void writeMembers(QXmlStreamWriter& w, const QString& element, const L& list, Document doc, const Owner& o) {
    w.writeStartElement(element);
    list.forEachIn(doc,
                   [&](const MemberRow<Owner>& row) { writeValue(w, row.name, row.kind, doc, row.get(o)); });
    w.writeEndElement();
}

// Starts from a default record and sets the attributes this document has. A member without a place
// in it keeps its default, as uid does for a layer read from a chart file. There is no test for a
// missing setter, unlike in readProperties, so rows in these tables need one.
template <typename Owner, typename L>
Owner readMembers(const QXmlStreamAttributes& a, const L& list, Document doc) {
    Owner o;
    list.forEachIn(doc,
                   [&](const MemberRow<Owner>& row) { row.set(o, valueOf(row, doc, textIn(a, row.name))); });
    return o;
}

constexpr List kCommentBox(std::array<MemberRow<CommentBox>, 5>{{
    member<&CommentBox::Height>("height", Kind::Integer, {0, 0}),
    member<&CommentBox::Width>("width", Kind::Integer, {1, 1}),
    member<&CommentBox::Left>("left", Kind::Integer, {2, 2}),
    member<&CommentBox::Top>("top", Kind::Integer, {3, 3}),
    member<&CommentBox::Words>("words", Kind::Base64, {4, 4}),
}});

// The two documents differ in order as well: "transparencycolor" comes before "locked" in the
// chart file and after it in the undo snapshot. The picture is Kind::Text because recordLayerRow
// has already made it Base64; Kind::Base64 would encode it twice.
constexpr List kLayer(std::array<MemberRow<layerinfoobj>, 7>{{
    member<&layerinfoobj::mys>("data", Kind::Nested, {0, 0}),
    member<&layerinfoobj::vis>("visible", Kind::Text, {1, 1}),
    member<&layerinfoobj::pic>("picture", Kind::Text, {2, 2}),
    member<&layerinfoobj::imagetype>("imagetype", Kind::Text, {3, 3}),
    member<&layerinfoobj::transparencycolor>("transparencycolor", Kind::Text, {4, 5}),
    member<&layerinfoobj::locked>("locked", Kind::Text, {5, 4}),
    // The row's identifier, which layer-editor windows find their row by.
    member<&layerinfoobj::uid>("uid", Kind::Text, {-1, 6}),
}});

} // namespace

// Gives every attribute the document may hold, in writing order. That includes ones that are
// written but never read, such as "ViewMode", and ones an element can lack, such as flags that are
// not set.
QStringList attributeNames(Section section, Document doc) {
    switch (section) {
    case Section::Properties:
        return namesOf(kProperties, doc);
    case Section::PaletteEntry:
        return namesOf(kPaletteEntry, doc);
    case Section::CommentBox:
        return namesOf(kCommentBox, doc);
    case Section::Layer:
        return namesOf(kLayer, doc);
    }
    return {};
}

void writeProperties(QXmlStreamWriter& w, Document doc, const Chart& chart, const PropertyExtras& extras) {
    w.writeStartElement(QStringLiteral("Properties"));
    kProperties.forEachIn(
        doc, [&](const PropertyRow& row) { writeValue(w, row.name, row.kind, doc, row.get(chart, extras)); });
    w.writeEndElement();
}

// Rows without a setter are skipped. The others always store something, also when their attribute
// is absent, so values the chart held before are replaced rather than kept.
void readProperties(const QXmlStreamAttributes& a, Document doc, Chart& chart, PropertyExtras& extras) {
    kProperties.forEachIn(doc, [&](const PropertyRow& row) {
        if (row.set) row.set(chart, extras, valueOf(row, doc, textIn(a, row.name)));
    });
}

void writePaletteEntry(QXmlStreamWriter& w, Document doc, const Chart& chart, std::size_t j) {
    w.writeStartElement(QStringLiteral("PaletteEntry"));
    kPaletteEntry.forEachIn(
        doc, [&](const EntryRow& row) { writeValue(w, row.name, row.kind, doc, row.get(chart, j, doc)); });
    w.writeEndElement();
}

// The caller must take "index" from the attributes first and pass it as j; that row has no setter,
// so nothing here compares the two.
void readPaletteEntry(const QXmlStreamAttributes& a, Document doc, Chart& chart, std::size_t j) {
    kPaletteEntry.forEachIn(doc, [&](const EntryRow& row) {
        if (row.set) row.set(chart, j, valueOf(row, doc, textIn(a, row.name)));
    });
}

void writeCommentBox(QXmlStreamWriter& w, Document doc, const CommentBox& box) {
    writeMembers(w, QStringLiteral("CommentBox"), kCommentBox, doc, box);
}

CommentBox readCommentBox(const QXmlStreamAttributes& a, Document doc) {
    return readMembers<CommentBox>(a, kCommentBox, doc);
}

void writeLayer(QXmlStreamWriter& w, Document doc, const layerinfoobj& record) {
    writeMembers(w, QStringLiteral("Layer"), kLayer, doc, record);
}

layerinfoobj readLayer(const QXmlStreamAttributes& a, Document doc) {
    return readMembers<layerinfoobj>(a, kLayer, doc);
}

// Converts a live row to the text record that writeLayer takes. Visibility is spelled out as
// "true" or "false", so unlike a Kind::Flag attribute it is also written when false. An icon that
// is null or cannot be encoded gives an empty picture text.
layerinfoobj recordLayerRow(const LayerRow& row) {
    layerinfoobj info;
    info.mys = row.data;
    info.vis = row.visible ? QStringLiteral("true") : QStringLiteral("false");
    info.pic = PictureToString(row.icon);
    info.imagetype = row.kind;
    info.transparencycolor = row.transparency;
    info.locked = row.locked;
    info.uid = row.id;
    return info;
}

} // namespace SectionAttributes
