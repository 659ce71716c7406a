/*
 * Sets whole-number attributes in an XML text in one forward pass, copying everything else
 * unchanged. edit() checks each tag as it goes, keeps the names of open elements on a stack and
 * fills one reused Element per start tag. For a wanted element the caller's function reads through
 * value() and writes through set(), which only notes the change; edit() then splices the noted
 * digits into the output before going on to the next tag. Whatever the scan does not accept ends
 * it with nothing, so a half-edited text is never returned.
 */
#include "chart/LayerQuickEdit.h"

#include "chart/LayerXml.h"

#include <stdexcept>

namespace LayerQuickEdit {

namespace {
// Names are short ASCII: compared here rather than through the general string comparison.
inline bool sameName(QStringView a, QLatin1StringView b) {
    if (a.size() != b.size()) return false;
    const char16_t* p = a.utf16();
    const char* q = b.data();
    for (qsizetype k = 0; k < a.size(); ++k)
        if (p[k] != char16_t(uchar(q[k]))) return false;
    return true;
}
} // namespace

QStringView Element::value(QLatin1StringView attribute) const {
    // Changes come first, so a value set earlier in the same edit is read back instead of the one
    // in the text.
    for (int k = 0; k < changeCount; ++k)
        if (changes[size_t(k)].name == attribute) return changes[size_t(k)].text();
    for (int i = 0; i < count; ++i)
        if (sameName(attributes[size_t(i)].name, attribute)) {
            const Attribute& a = attributes[size_t(i)];
            return text.sliced(a.valueStart, a.valueEnd - a.valueStart);
        }
    // A missing attribute gives a null view, while one written as "" gives an empty view that is
    // not null.
    return {};
}

// Setting an attribute again overwrites its earlier change. Only a view of the name is kept, so
// its characters must last until the element is written out; a literal does.
void Element::set(QLatin1StringView attribute, qint64 value) {
    Change* change = nullptr;
    for (int k = 0; k < changeCount && !change; ++k)
        if (changes[size_t(k)].name == attribute) change = &changes[size_t(k)];
    if (!change) {
        // edit() catches this and gives the whole edit up.
        if (changeCount >= int(changes.size())) throw std::length_error("too many attribute changes");
        change = &changes[size_t(changeCount++)];
        change->name = attribute;
    }
    // Digits written backwards, then the sign.
    std::array<char16_t, 24> reversed{};
    int n = 0;
    // Negating in unsigned arithmetic also holds for the lowest qint64, whose magnitude does not
    // fit a qint64.
    quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    // The body runs at least once, so 0 gives "0". For -305 the buffer becomes "503-", turned
    // round below to "-305"; the longest number takes 19 digits and a sign, well within the 24
    // places.
    do {
        reversed[size_t(n++)] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0) reversed[size_t(n++)] = u'-';
    for (int k = 0; k < n; ++k)
        change->digits[size_t(k)] = reversed[size_t(n - 1 - k)];
    change->length = n;
}

namespace {

bool isSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool nameStart(QChar c) {
    const char16_t u = c.unicode();
    // With the colon allowed, a prefixed name is read and compared whole, prefix included.
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':';
}

bool nameChar(QChar c) {
    const char16_t u = c.unicode();
    return nameStart(c) || (u >= '0' && u <= '9') || u == '-' || u == '.';
}

// Plain ASCII, no references and no control characters other than white space.
bool plain(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0x80 || u == '&') return false;
    return u >= 0x20 || u == '\t' || u == '\n' || u == '\r';
}

} // namespace

// change runs while the rest of the text is still unread. A fault further on therefore gives
// nothing after change has already been called for earlier elements, and anything it gathered
// outside the Element belongs to an edit that was dropped.
std::optional<QString> edit(const QString& source, const std::function<bool(Element&)>& change,
                            const std::function<bool(QStringView)>& wanted) {
    const QStringView s(source);
    const qsizetype n = s.size();
    QString out;
    out.reserve(n + n / 16);
    qsizetype copied = 0; // source copied to out up to here
    qsizetype i = 0;
    std::vector<QStringView> open;
    bool rootSeen = false, rootClosed = false;

    const auto skipSpace = [&] {
        while (i < n && isSpace(s[i]))
            ++i;
    };
    const auto readName = [&]() -> QStringView {
        const qsizetype start = i;
        if (i >= n || !nameStart(s[i])) return {};
        while (i < n && nameChar(s[i]))
            ++i;
        return s.sliced(start, i - start);
    };

    skipSpace();
    if (s.sliced(i).startsWith(u"<?xml")) {
        const qsizetype end = s.indexOf(u"?>", i);
        if (end < 0) return std::nullopt;
        for (qsizetype k = i; k < end; ++k)
            if (!plain(s[k])) return std::nullopt;
        // copied stays at 0, so the declaration goes out unchanged with the first stretch copied.
        i = end + 2;
    }
    Element element;
    element.text = s;
    while (i < n) {
        if (s[i] != u'<') {
            // Text up to the next tag.
            qsizetype end = s.indexOf(u'<', i);
            if (end < 0) end = n;
            // Outside the root element only white space may stand.
            for (; i < end; ++i)
                if (!plain(s[i]) || (open.empty() && !isSpace(s[i]))) return std::nullopt;
            continue;
        }
        ++i;
        if (i < n && s[i] == u'/') {
            ++i;
            const QStringView name = readName();
            skipSpace();
            if (name.isEmpty() || i >= n || s[i] != u'>' || open.empty() || open.back() != name)
                return std::nullopt;
            ++i;
            open.pop_back();
            if (open.empty()) rootClosed = true;
            continue;
        }
        // A start tag.
        if (rootClosed || open.size() >= size_t(LayerXml::kMaxDepth)) return std::nullopt;
        const QStringView name = readName();
        // Comments, CDATA sections and processing instructions stop here, since neither "!" nor
        // "?" starts a name.
        if (name.isEmpty()) return std::nullopt;
        element.name = name;
        // Only the counts are reset; entries left from the last tag lie beyond them and are not
        // read.
        element.count = 0;
        element.changeCount = 0;
        bool selfClosing = false;
        qsizetype close = -1; // where the tag's "/>" or ">" starts
        while (true) {
            const qsizetype before = i;
            skipSpace();
            if (i >= n) return std::nullopt;
            if (s[i] == u'/') {
                if (i + 1 >= n || s[i + 1] != u'>') return std::nullopt;
                selfClosing = true;
                close = i;
                i += 2;
                break;
            }
            if (s[i] == u'>') {
                close = i;
                ++i;
                break;
            }
            // In X="1"Y="2" the scan stands on Y right after the first value, so skipping space
            // moves nothing and the text is refused.
            if (i == before) return std::nullopt; // attributes are parted by white space
            const QStringView attribute = readName();
            if (attribute.isEmpty()) return std::nullopt;
            skipSpace();
            if (i >= n || s[i] != u'=') return std::nullopt;
            ++i;
            skipSpace();
            if (i >= n || (s[i] != u'"' && s[i] != u'\'')) return std::nullopt;
            const QChar quote = s[i++];
            const qsizetype start = i;
            while (i < n && s[i] != quote) {
                // Tabs and line breaks are refused inside a value, because an XML reader would
                // turn them into spaces.
                if (!plain(s[i]) || s[i] == u'<' || (s[i].unicode() < 0x20)) return std::nullopt;
                ++i;
            }
            if (i >= n || element.count >= int(element.attributes.size())) return std::nullopt;
            for (int k = 0; k < element.count; ++k)
                if (element.attributes[size_t(k)].name.size() == attribute.size() &&
                    element.attributes[size_t(k)].name == attribute)
                    return std::nullopt; // twice
            // The two offsets enclose the value without its quotes, so a replacement keeps the
            // quote character used.
            element.attributes[size_t(element.count++)] = {attribute, start, i};
            ++i;
        }
        rootSeen = true;
        if (wanted(name)) {
            try {
                if (!change(element)) return std::nullopt;
            } catch (const std::length_error&) {
                return std::nullopt;
            }
            const auto changed = [&](QStringView attribute) -> const Element::Change* {
                for (int k = 0; k < element.changeCount; ++k)
                    if (sameName(attribute, element.changes[size_t(k)].name))
                        return &element.changes[size_t(k)];
                return nullptr;
            };
            // Attributes are visited in text order, so copied only moves forward. With X set to 10
            // in <a X="1">, the text up to offset 6 is copied, "10" is added and copied becomes 7,
            // the closing quote.
            for (int k = 0; k < element.count; ++k) {
                const Element::Attribute& a = element.attributes[size_t(k)];
                if (const Element::Change* c = changed(a.name)) {
                    out += s.sliced(copied, a.valueStart - copied);
                    out += c->text();
                    copied = a.valueEnd;
                }
            }
            // The first missing attribute copies the text up to the tag's end; further ones find
            // copied already at close and add only themselves. Setting Y to 3 as well makes the
            // example <a X="10" Y="3">. Digits and a sign need no escaping.
            for (int m = 0; m < element.changeCount; ++m) {
                const Element::Change& c = element.changes[size_t(m)];
                bool present = false;
                for (int k = 0; k < element.count; ++k)
                    present = present || sameName(element.attributes[size_t(k)].name, c.name);
                if (present) continue;
                out += s.sliced(copied, close - copied);
                out += u' ';
                out += c.name;
                out += u"=\"";
                out += c.text();
                out += u'"';
                copied = close;
            }
        }
        // A self-closing element never goes on the stack; as the root it ends the document at
        // once.
        if (!selfClosing)
            open.push_back(name);
        else if (open.empty())
            rootClosed = true;
    }
    // An empty text or an element left open gives nothing. Without changes the line below copies
    // the whole source.
    if (!rootSeen || !open.empty()) return std::nullopt;
    out += s.sliced(copied);
    return out;
}

} // namespace LayerQuickEdit
