#include "chart/LayerXml.h"

#include "chart/NumberText.h"

#include <QHash>
#include <QLocale>
#include <QVarLengthArray>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <deque>
#include <limits>
#include <mutex>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace LayerXml {

namespace {

double bounded(double value, double reach) {
    return std::clamp(value, -reach, reach);
}
// Element offsets: twice the reach of the position point, so an element held at its bound still
// lies off the chart wherever the point is.
double offset(double value) {
    return bounded(value, 2 * kReach);
}

// name == literal, inline: a large layer compares millions of names.
bool same(QStringView name, QLatin1StringView literal) {
    if (name.size() != literal.size()) return false;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (name[i].unicode() != literal[i].unicode()) return false;
    return true;
}

// One element's attributes, from Qt's reader or from the plain scan. Looked up by the qualified
// name; a stitch takes its fields by the local name.
struct Attribute {
    QStringView name, qualifiedName, value;
};
struct ElementAttributes {
    QVarLengthArray<Attribute, 8> pairs;
    QStringView value(QLatin1StringView name) const {
        for (const Attribute& at : pairs)
            if (same(at.qualifiedName, name)) return at.value;
        return {};
    }
};

// NumberText::leadingNumber, with plain short integers (nearly every value of a layer) read inline.
double numberOf(QStringView v) {
    const qsizetype n = v.size();
    const char16_t* s = v.utf16();
    if (n > 0 && n <= 10 && !(n == 1 && s[0] == u'-')) {
        qint64 whole = 0;
        for (qsizetype i = s[0] == u'-'; i < n; ++i) {
            const unsigned d = unsigned(s[i]) - u'0';
            if (d > 9) return NumberText::leadingNumber(v);
            whole = whole * 10 + d;
        }
        return s[0] == u'-' ? -double(whole) : double(whole);
    }
    return NumberText::leadingNumber(v);
}

double number(const ElementAttributes& a, QLatin1StringView name) {
    return numberOf(a.value(name));
}
double offset(const ElementAttributes& a, QLatin1StringView name) {
    return offset(number(a, name));
}

void addElement(Parsed& out, QStringView name, const ElementAttributes& a, bool& sawThumbnail) {
    if (same(name, "Stitch"_L1)) {
        StitchElement e;
        for (const auto& [n, qualified, v] : a.pairs) {
            double* field = same(n, "X"_L1)       ? &e.X
                            : same(n, "Y"_L1)     ? &e.Y
                            : same(n, "HSDIR"_L1) ? &e.HSDIR
                            : same(n, "C"_L1)     ? &e.C
                            : same(n, "C2"_L1)    ? &e.C2
                                                  : nullptr;
            if (field) *field = numberOf(v);
        }
        e.X = offset(e.X);
        e.Y = offset(e.Y);
        out.stitches.push_back(e);
    } else if (same(name, "BackStitch"_L1)) {
        out.backstitches.push_back({offset(a, "X1"_L1), offset(a, "Y1"_L1), offset(a, "X2"_L1),
                                    offset(a, "Y2"_L1), number(a, "DAISY"_L1), number(a, "CUL"_L1)});
    } else if (same(name, "knot"_L1)) {
        out.knots.push_back({offset(a, "X1"_L1), offset(a, "Y1"_L1), number(a, "Bead"_L1), number(a, "CUL"_L1)});
    } else if (same(name, "Properties"_L1) && !out.props.found) {
        Properties& p = out.props;
        p.found = true;
        p.chartwidth = bounded(number(a, "chartwidth"_L1), kReach);
        p.chartheight = bounded(number(a, "chartheight"_L1), kReach);
        p.left = bounded(number(a, "left"_L1), kReach);
        p.top = bounded(number(a, "top"_L1), kReach);
        p.thepicture = number(a, "thepicture"_L1);
        p.locked = a.value("locked"_L1).toString();
    } else if (same(name, "Thumbnail"_L1) && !sawThumbnail) {
        sawThumbnail = true;
        out.thumbnail = a.value("picture"_L1).toString();
    }
}

bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}
// ASCII by what it may be in a name: 2 a name's first character, 1 a later one only.
constexpr auto kNameClass = [] {
    std::array<std::uint8_t, 128> t{};
    for (int c = 0; c < 128; ++c) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') t[std::size_t(c)] = 3;
        else if ((c >= '0' && c <= '9') || c == '-' || c == '.') t[std::size_t(c)] = 1;
    }
    return t;
}();
bool isNameStart(char16_t c) {
    return c < 128 && (kNameClass[c] & 2);
}
bool isNameChar(char16_t c) {
    return c < 128 && kNameClass[c];
}
bool sameText(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}
// Names beginning "xml" in any case are reserved (xmlns declares namespaces).
bool reserved(QStringView name) {
    return name.size() >= 3 && (name[0].unicode() | 0x20) == u'x' && (name[1].unicode() | 0x20) == u'm' &&
           (name[2].unicode() | 0x20) == u'l';
}

// The texts the program writes are plain markup: ASCII names, quoted values without references,
// white space between tags. Qt's reader spends most of the opening of a large layer on them, so
// they are read here. Anything else (a declaration, comment, reference, text, namespace, character
// beyond ASCII, nesting past kMaxDepth, any error) is refused and goes to Qt's reader, so the
// result never depends on which of the two read it.
// The reading can follow a text as it arrives: with whole false, markup the text's end cuts is left
// (More) and read again from its start once more has come; only offsets are kept across calls.
enum class Step { Done, More, Refused };

struct PlainState {
    struct Open {
        qsizetype from, size;
    };
    qsizetype at = 0; // the first character not yet read
    QVarLengthArray<Open, kMaxDepth> open;
    bool sawRoot = false;
    bool sawThumbnail = false;
    Parsed out;
};

Step readPlain(QStringView text, PlainState& s, bool whole) {
    const char16_t* const base = text.utf16();
    const char16_t* p = base + s.at;
    const char16_t* const end = base + text.size();
    const char16_t* mark = p; // where the markup being read starts
    const auto cut = [&] {
        if (whole) return Step::Refused;
        s.at = mark - base;
        return Step::More;
    };
    const auto skipSpace = [&] {
        while (p < end && isSpace(*p))
            ++p;
    };
    const auto name = [&] {
        const char16_t* from = p;
        if (p < end && isNameStart(*p))
            while (p < end && isNameChar(*p))
                ++p;
        return QStringView(from, p);
    };
    const auto opened = [&](const PlainState::Open& o) { return QStringView(base + o.from, o.size); };
    ElementAttributes a;
    for (;;) {
        skipSpace();
        mark = p;
        if (p == end) break;
        if (*p++ != u'<') return Step::Refused;
        if (p == end) return cut();
        if (*p == u'/') {
            ++p;
            const QStringView closed = name();
            skipSpace();
            if (p == end) return cut();
            if (*p != u'>' || s.open.isEmpty() || opened(s.open.back()) != closed) return Step::Refused;
            ++p;
            s.open.pop_back();
            continue;
        }
        if (s.sawRoot && s.open.isEmpty()) return Step::Refused; // a second root
        const QStringView element = name();
        if (element.isEmpty() || reserved(element)) return Step::Refused;
        a.pairs.clear();
        bool empty = false;
        for (;;) {
            const char16_t* before = p;
            skipSpace();
            if (p == end) return cut();
            if (*p == u'>') {
                ++p;
                break;
            }
            if (*p == u'/') {
                if (end - p < 2) return cut();
                if (p[1] != u'>') return Step::Refused;
                p += 2;
                empty = true;
                break;
            }
            if (p == before) return Step::Refused; // attributes are set apart by white space
            const QStringView attribute = name();
            if (attribute.isEmpty() || reserved(attribute)) return Step::Refused;
            skipSpace();
            if (p == end) return cut();
            if (*p++ != u'=') return Step::Refused;
            skipSpace();
            if (p == end) return cut();
            if (*p != u'"' && *p != u'\'') return Step::Refused;
            const char16_t quote = *p++;
            const char16_t* from = p;
            // Control characters would be normalised, references replaced: Qt's reader does that.
            while (p < end && *p != quote && *p >= 0x20 && *p < 0x7F && *p != u'<' && *p != u'&')
                ++p;
            if (p == end) return cut();
            if (*p != quote) return Step::Refused;
            for (const Attribute& at : a.pairs)
                if (sameText(at.name, attribute)) return Step::Refused;
            a.pairs.push_back({attribute, attribute, QStringView(from, p)});
            ++p;
        }
        if (s.open.size() >= kMaxDepth) return Step::Refused;
        s.sawRoot = true;
        addElement(s.out, element, a, s.sawThumbnail);
        if (!empty) s.open.push_back({element.utf16() - base, element.size()});
    }
    s.at = p - base;
    if (!whole) return Step::More;
    return s.sawRoot && s.open.isEmpty() ? Step::Done : Step::Refused;
}

} // namespace

Parsed parseWithStreamReader(const QString& text) {
    Parsed out;
    QXmlStreamReader r(text);
    bool sawRoot = false;
    bool sawThumbnail = false;
    int depth = 0;
    ElementAttributes pairs;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        if (token == QXmlStreamReader::EndElement) --depth;
        if (token != QXmlStreamReader::StartElement) continue;
        if (++depth > kMaxDepth) {
            out.tooDeep = true;
            break;
        }
        sawRoot = true;
        const QXmlStreamAttributes a = r.attributes();
        pairs.pairs.clear();
        for (const QXmlStreamAttribute& at : a)
            pairs.pairs.push_back({at.name(), at.qualifiedName(), at.value()});
        addElement(out, r.name(), pairs, sawThumbnail);
    }
    out.wellFormed = sawRoot && !r.hasError() && !out.tooDeep;
    if (!out.wellFormed) {
        // Half a document is no layer: readers see nothing of it.
        out.props = {};
        out.stitches.clear();
        out.backstitches.clear();
        out.knots.clear();
        out.thumbnail.clear();
    }
    return out;
}

namespace {

std::shared_ptr<const Parsed> parseNow(const QString& text) {
    PlainState s;
    if (readPlain(text, s, true) == Step::Done) {
        s.out.wellFormed = true;
        return std::make_shared<Parsed>(std::move(s.out));
    }
    return std::make_shared<Parsed>(parseWithStreamReader(text));
}

// Recently read texts; a row's text is shared with the row, so a hit usually costs one pointer test.
struct Cache {
    std::mutex lock;
    std::deque<std::pair<QString, std::shared_ptr<const Parsed>>> entries;
    // Enough that a redraw of a chart with many small layers finds every one of them.
    static constexpr size_t kEntries = 256;
    // Elements kept in all: a few of the largest layers, not two dozen of them.
    static constexpr size_t kElements = 4'000'000;
};

Cache& cache() {
    static Cache c; // a memo of texts, no per-window state
    return c;
}

} // namespace

namespace {

// Puts parsed first in the cache, under text; the cache holds c.lock.
void keep(Cache& c, const QString& text, std::shared_ptr<const Parsed> parsed) {
    // A text that only the cache still holds belonged to a row that has changed or gone since: its
    // parsed form (and the text) would only take room.
    for (auto it = c.entries.begin(); it != c.entries.end();)
        it = it->first.isDetached() ? c.entries.erase(it) : std::next(it);
    c.entries.emplace_front(text, std::move(parsed));
    const auto elements = [](const Parsed& p) {
        return p.stitches.size() + p.backstitches.size() + p.knots.size();
    };
    size_t total = 0;
    for (const auto& entry : c.entries)
        total += elements(*entry.second);
    while (c.entries.size() > 1 && (c.entries.size() > Cache::kEntries || total > Cache::kElements)) {
        total -= elements(*c.entries.back().second);
        c.entries.pop_back();
    }
}

} // namespace

std::shared_ptr<const Parsed> parse(const QString& text) {
    Cache& c = cache();
    {
        std::lock_guard guard(c.lock);
        for (auto it = c.entries.begin(); it != c.entries.end(); ++it) {
            if (it->first.size() != text.size()) continue;
            if (it->first.constData() == text.constData() || it->first == text) {
                auto found = it->second;
                if (it != c.entries.begin()) {
                    auto entry = std::move(*it);
                    c.entries.erase(it);
                    c.entries.push_front(std::move(entry));
                }
                return found;
            }
        }
    }
    auto parsed = parseNow(text);
    std::lock_guard guard(c.lock);
    keep(c, text, parsed);
    return parsed;
}

void adopt(const QString& text, std::shared_ptr<const Parsed> parsed) {
    Cache& c = cache();
    std::lock_guard guard(c.lock);
    keep(c, text, std::move(parsed));
}

struct IncomingText::State {
    PlainState plain;
    bool refused = false;
};

IncomingText::IncomingText() : d(std::make_unique<State>()) {}
IncomingText::~IncomingText() = default;

void IncomingText::read(QStringView textSoFar) {
    if (!d->refused) d->refused = readPlain(textSoFar, d->plain, false) == Step::Refused;
}

bool IncomingText::refused() const {
    return d->refused;
}

qsizetype IncomingText::readUpTo() const {
    return d->plain.at;
}

std::shared_ptr<const Parsed> IncomingText::finish(QStringView text) {
    if (d->refused || readPlain(text, d->plain, true) != Step::Done) {
        d->refused = true;
        return nullptr;
    }
    d->refused = true; // the result is handed over once
    d->plain.out.wellFormed = true;
    return std::make_shared<Parsed>(std::move(d->plain.out));
}

int whole(double value) {
    const double t = std::trunc(value);
    if (!(t == t)) return 0;
    if (t <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (t >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(t);
}

QString numberText(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15) return QString::number(qint64(value));
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

void setAttribute(QXmlStreamAttributes& attributes, const QString& name, const QString& value) {
    for (QXmlStreamAttribute& at : attributes) {
        if (at.qualifiedName() == name) {
            at = QXmlStreamAttribute(name, value);
            return;
        }
    }
    attributes.append(name, value);
}

QString rewrite(const QString& text, const ElementEdit& edit) {
    QString out;
    out.reserve(text.size() + text.size() / 8);
    QXmlStreamReader r(text);
    QXmlStreamWriter w(&out);
    struct Open {
        QString name;
        bool firstOfName;
    };
    std::vector<Open> stack;
    QHash<QString, qsizetype> seen;
    bool sawRoot = false;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        if (r.hasError()) break;
        if (token == QXmlStreamReader::StartElement) {
            if (stack.size() >= size_t(kMaxDepth)) throw std::runtime_error("layer text nested too deeply");
            sawRoot = true;
            const QString name = r.name().toString();
            qsizetype& count = seen[name];
            ElementContext ctx;
            ctx.name = name;
            ctx.indexOfName = count++;
            if (!stack.empty()) {
                ctx.parentName = stack.back().name;
                ctx.parentIsFirstOfName = stack.back().firstOfName;
            }
            QXmlStreamAttributes attributes = r.attributes();
            if (!edit(ctx, attributes)) {
                r.skipCurrentElement();
                continue;
            }
            stack.push_back({name, ctx.indexOfName == 0});
            w.writeStartElement(r.namespaceUri().toString(), name);
            w.writeAttributes(attributes);
        } else if (token == QXmlStreamReader::EndElement) {
            if (!stack.empty()) stack.pop_back();
            w.writeEndElement();
        } else if (token == QXmlStreamReader::StartDocument || token == QXmlStreamReader::DTD ||
                   token == QXmlStreamReader::EntityReference) {
            // A declaration or type definition is the writer's business, not the layer's.
        } else {
            w.writeCurrentToken(r);
        }
    }
    if (r.hasError() || !sawRoot)
        throw std::runtime_error("layer text is not XML: " + r.errorString().toStdString());
    return out;
}

QString write(const Document& doc) {
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(u"Layer"_s);
    w.writeStartElement(u"Properties"_s);
    const PropertyValues& p = doc.props;
    w.writeAttribute(u"chartwidth"_s, numberText(p.chartwidth));
    w.writeAttribute(u"chartheight"_s, numberText(p.chartheight));
    w.writeAttribute(u"left"_s, numberText(p.left));
    w.writeAttribute(u"top"_s, numberText(p.top));
    if (!p.uid.isEmpty()) w.writeAttribute(u"uid"_s, p.uid);
    if (p.thepicture >= 0) {
        w.writeAttribute(u"thepicture"_s, QString::number(p.thepicture));
        w.writeAttribute(u"imagetype"_s, p.imagetype);
    }
    w.writeEndElement();
    if (doc.stitchLayer) {
        w.writeStartElement(u"Stitches"_s);
        for (const StitchElement& s : doc.stitches) {
            w.writeEmptyElement(u"Stitch"_s);
            w.writeAttribute(u"X"_s, numberText(s.X));
            w.writeAttribute(u"Y"_s, numberText(s.Y));
            w.writeAttribute(u"HSDIR"_s, numberText(s.HSDIR));
            w.writeAttribute(u"C"_s, numberText(s.C));
            w.writeAttribute(u"C2"_s, numberText(s.C2));
        }
        w.writeEndElement();
        w.writeStartElement(u"Backstitches"_s);
        for (const BackStitchElement& b : doc.backstitches) {
            w.writeEmptyElement(u"BackStitch"_s);
            w.writeAttribute(u"X1"_s, numberText(b.X1));
            w.writeAttribute(u"X2"_s, numberText(b.X2));
            w.writeAttribute(u"Y1"_s, numberText(b.Y1));
            w.writeAttribute(u"Y2"_s, numberText(b.Y2));
            w.writeAttribute(u"DAISY"_s, numberText(b.DAISY));
            w.writeAttribute(u"CUL"_s, numberText(b.CUL));
        }
        w.writeEndElement();
        w.writeStartElement(u"KnotsAndBeads"_s);
        for (const KnotElement& k : doc.knots) {
            w.writeEmptyElement(u"knot"_s);
            w.writeAttribute(u"X1"_s, numberText(k.X1));
            w.writeAttribute(u"Y1"_s, numberText(k.Y1));
            w.writeAttribute(u"Bead"_s, numberText(k.Bead));
            w.writeAttribute(u"CUL"_s, numberText(k.CUL));
        }
        w.writeEndElement();
    }
    if (doc.withThumbnail) {
        w.writeEmptyElement(u"Thumbnail"_s);
        w.writeAttribute(u"picture"_s, doc.thumbnail);
    }
    w.writeEndElement();
    return out;
}

} // namespace LayerXml
