#pragma once
// A layer's own XML text (root "Layer"): reading it into plain records, writing it, and rewriting
// it element by element. Readers find elements at any depth; numbers are the leading decimal number
// of an attribute's text (0 when there is none) and are written in plain decimal, never with an
// exponent. Parsed texts are kept by their text, so the drawing and the usage count do not parse a
// row again while its text stays the same; a text nothing else holds any more is let go.
#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>

#include <functional>
#include <memory>
#include <vector>

namespace LayerXml {

struct Properties {
    bool found = false; // the document has a "Properties" element
    double chartwidth = 0;
    double chartheight = 0;
    double left = 0;
    double top = 0;
    double thepicture = 0;
    QString locked; // the "locked" text
};

struct StitchElement {
    double X = 0, Y = 0, HSDIR = 0, C = 0, C2 = 0;
};
struct BackStitchElement {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, DAISY = 0, CUL = 0;
};
struct KnotElement {
    double X1 = 0, Y1 = 0, Bead = 0, CUL = 0;
};

// No layer the program writes is deeper than three elements; a text nested deeper than this is
// refused rather than read, so a hostile file cannot make the readers walk a million levels.
constexpr int kMaxDepth = 64;
// Positions and sizes of "Properties" are held within this many cells of 0 when read, and the
// offsets of the elements within twice as many: every sum a reader forms stays far inside the int
// range, and nothing held at the bound lands on the chart that did not before.
constexpr double kReach = 4000;

// One layer text read: the first "Properties", every "Stitch", "BackStitch" and "knot" in document
// order, and the "picture" of the first "Thumbnail".
struct Parsed {
    bool wellFormed = false;
    bool tooDeep = false; // refused: nested deeper than kMaxDepth (wellFormed is false)
    Properties props;
    std::vector<StitchElement> stitches;
    std::vector<BackStitchElement> backstitches;
    std::vector<KnotElement> knots;
    QString thumbnail;
};

// The text read, from the cache when the same text was read lately. Never null; a text that is not
// well-formed XML with a root element, or that is nested too deeply, gives wellFormed false. This
// is the reader of one layer row's text; everything that reads a row goes through it. Safe from any
// thread.
std::shared_ptr<const Parsed> parse(const QString& text);
// Reads a text while it arrives, as parse reads it whole, for as long as the plain markup the
// program writes goes on: a large layer is then read while the rest of its file is still coming.
class IncomingText {
public:
    IncomingText();
    ~IncomingText();
    IncomingText(const IncomingText&) = delete;
    IncomingText& operator=(const IncomingText&) = delete;
    // All the text so far; what an earlier call was given is the start of it, unchanged.
    void read(QStringView textSoFar);
    // All the text has come: what parse gives for it, or null when the text is not the plain
    // markup (parse then reads it its own way). Once only.
    std::shared_ptr<const Parsed> finish(QStringView text);
    bool refused() const;
    // Characters read so far: markup after them was cut and is read again by the next call.
    qsizetype readUpTo() const;

private:
    struct State;
    std::unique_ptr<State> d;
};
// Keeps parsed as what parse gives for text, found by the text's data as parse's own results are.
// parsed must be what parse would give.
void adopt(const QString& text, std::shared_ptr<const Parsed> parsed);
// The same reading through Qt's XML reader alone, never cached: parse gives this for every text.
Parsed parseWithStreamReader(const QString& text);

// The whole number a reader takes: cut toward zero, held inside the int range.
int whole(double value);
// Plain decimal with "." and no exponent: whole values without a point ("-3"), others with the
// digits that read back the same value ("3.5", "0.1").
QString numberText(double value);

// Sets an attribute, keeping its place when it is there already.
void setAttribute(QXmlStreamAttributes& attributes, const QString& name, const QString& value);

// What a rewrite knows of the element at hand.
struct ElementContext {
    QStringView name;
    qsizetype indexOfName = 0;        // how many elements of this name came before it
    QStringView parentName;           // empty for the root
    bool parentIsFirstOfName = false; // the parent is the first element of its name in the document
};
// Copies the text, letting edit change the attributes of each element or drop it with everything in
// it (return false). Throws std::runtime_error when the text is not well-formed XML or is nested
// deeper than kMaxDepth.
using ElementEdit = std::function<bool(const ElementContext&, QXmlStreamAttributes&)>;
QString rewrite(const QString& text, const ElementEdit& edit);

// ---- writing new layer texts ----
struct PropertyValues {
    double chartwidth = 0;
    double chartheight = 0;
    double left = 0;
    double top = 0;
    QString uid;         // stitch layers; empty leaves it out
    int thepicture = -1; // picture layers; below 0 leaves it and "imagetype" out
    QString imagetype;
};
struct Document {
    PropertyValues props;
    bool stitchLayer = true; // writes "Stitches", "Backstitches" and "KnotsAndBeads", even empty
    std::vector<StitchElement> stitches;
    std::vector<BackStitchElement> backstitches;
    std::vector<KnotElement> knots;
    bool withThumbnail = false;
    QString thumbnail; // Base64 PNG
};
// The layer text of a document: "Properties", the stitch containers of a stitch layer, "Thumbnail".
QString write(const Document& doc);

} // namespace LayerXml
