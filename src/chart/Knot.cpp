/*
 * Builds the text keys that identify point marks by kind and position. A kind is turned into a
 * word, the coordinates are appended with one decimal, and a kind without a word falls back to a
 * key made from its number. Colour takes no part, so two marks of one kind at one place share a
 * key.
 */
#include "chart/Knot.h"

#include "chart/NumberFormat.h"

QString KnotKind(qint64 kind) {
    switch (kind) {
    case 0:
        return QStringLiteral("Knot");
    // The standard 2 mm bead has a capital B; "bd2m" belongs to kind 53.
    case 1:
        return QStringLiteral("Bd3m");
    case 2:
        return QStringLiteral("Qtr");
    case 3:
        return QStringLiteral("VRT");
    case 4:
        return QStringLiteral("HOR");
    case 5:
        return QStringLiteral("Two");
    case 6:
        return QStringLiteral("ThreeTwo");
    case 7:
        return QStringLiteral("TwoThree");
    case 8:
        return QStringLiteral("ThreeThree");
    case 9:
        return QStringLiteral("FourFour");
    case 10:
        return QStringLiteral("minikey");
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
        return QStringLiteral("k") + QString::number(kind);
    case 41:
        return QStringLiteral("seq6m");
    case 42:
        return QStringLiteral("but6m");
    case 44:
        return QStringLiteral("but8m");
    case 45:
        return QStringLiteral("but10m");
    case 46:
        return QStringLiteral("but12m");
    case 49:
        return QStringLiteral("but20m");
    case 53:
        return QStringLiteral("bd2m");
    case 54:
        // Differs from the word of kind 1 only in letter case, so keys have to be compared
        // case-sensitively.
        return QStringLiteral("bd3m");
    case 55:
        return QStringLiteral("bd5m");
    case 56:
        return QStringLiteral("bd6m");
    case 58:
        return QStringLiteral("bd8m");
    case 59:
        return QStringLiteral("bd10m");
    case 60:
        return QStringLiteral("bd25m");
    default:
        return {};
    }
}

// Kind 0 at (12.5, 3.5) gives "Knot12.5_3.5".
QString GetKnotKey(qint64 kind, float x, float y) {
    QString key = KnotKind(kind);
    if (key.isEmpty()) return key;
    key.reserve(key.size() + 16);
    NumberFormat::appendOneDecimal(key, double(x));
    key.append(u'_');
    NumberFormat::appendOneDecimal(key, double(y));
    return key;
}

QString KnotDictKey(const Knot& knot) {
    QString key = GetKnotKey(knot);
    if (!key.isEmpty()) return key;
    // The narrowing to float matches GetKnotKey, so both key forms round alike. The separator
    // after the kind keeps numbers from running together: kind 43 at (1.5, 2.5) gives
    // "K43_1.5_2.5", distinct from kind 4 at x 31.5.
    return u'K' + QString::number(knot.bIsBead) + u'_' + NumberFormat::oneDecimal(double(float(knot.x1))) +
           u'_' + NumberFormat::oneDecimal(double(float(knot.y1)));
}
