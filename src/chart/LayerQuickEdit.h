#pragma once
// A quick edit of the attributes of chosen elements of a layer text, for the plain texts the program
// writes: each value is replaced where it stands and missing attributes are added at the end of the
// element's start tag, so the rest of the text stays as it is. A text holding anything beyond plain
// elements, attributes and text (declarations other than the first, comments, CDATA, references,
// characters outside ASCII), or not well formed, is left to the full XML rewrite: the edit then
// gives nothing.
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace LayerQuickEdit {

// One start tag's attributes while its element is edited.
class Element {
public:
    QStringView name;
    // The attribute's value, empty when it is missing.
    QStringView value(QLatin1StringView attribute) const;
    // Gives the attribute a whole number, in decimal.
    void set(QLatin1StringView attribute, qint64 value);

private:
    friend std::optional<QString> edit(const QString&, const std::function<bool(Element&)>&,
                                       const std::function<bool(QStringView)>&);
    struct Attribute {
        QStringView name;
        qsizetype valueStart = 0; // in the whole text
        qsizetype valueEnd = 0;
    };
    QStringView text;
    std::array<Attribute, 16> attributes{};
    int count = 0;
    // Numbers set, held in place: an element's edit allocates nothing.
    struct Change {
        QLatin1StringView name;
        std::array<char16_t, 24> digits{};
        int length = 0;
        QStringView text() const { return QStringView(digits.data(), length); }
    };
    std::array<Change, 8> changes{};
    int changeCount = 0;
};

// Calls change for every element whose name wanted accepts, in document order; change returns
// false to give the edit up (the text then stays to the caller, as for a text the quick edit does
// not read). The edited text, or nothing.
std::optional<QString> edit(const QString& text, const std::function<bool(Element&)>& change,
                            const std::function<bool(QStringView)>& wanted);

} // namespace LayerQuickEdit
