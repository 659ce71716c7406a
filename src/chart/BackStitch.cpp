/*
 * Gives a line its two text forms and reads one of them back. The full form holds all the numbers
 * of a line and can be parsed into an equal line; the key holds only the end points, for telling
 * positions apart.
 */
#include "chart/BackStitch.h"

#include "chart/NumberFormat.h"
#include "chart/NumberText.h"

#include <QStringList>

#include <utility>

// Call this again after changing a field: operator== compares StringVersion too, so an outdated
// text makes equal lines differ.
void BackStitch::CreateStringVersion() {
    using namespace NumberFormat;
    // Appended into one buffer: whole charts of lines get their text at once.
    QString text;
    text.reserve(48);
    appendOneDecimal(text, x1);
    text.append(u'|');
    appendOneDecimal(text, y1);
    text.append(u'|');
    appendOneDecimal(text, x2);
    text.append(u'|');
    appendOneDecimal(text, y2);
    text.append(u'|').append(QString::number(cul)).append(u'|').append(QString::number(DaisyType));
    text.append(u'|').append(QString::number(sequence));
    StringVersion = std::move(text);
}

// Lines of different colour, type or sequence between the same points share one key.
QString BackstitchLineKey(double x1, double y1, double x2, double y2) {
    using NumberFormat::appendFixedTenth;
    QString key;
    key.reserve(32);
    key.append(QLatin1String("BS"));
    appendFixedTenth(key, x1);
    key.append(u'|');
    appendFixedTenth(key, y1);
    key.append(u'|');
    appendFixedTenth(key, x2);
    key.append(u'|');
    appendFixedTenth(key, y2);
    return key;
}

bool BackStitchFromStringVersion(const QString& text, BackStitch& line) {
    const QStringList parts = text.split(u'|');
    // This test comes before the first assignment, so a rejected text leaves the line untouched.
    if (parts.size() != 7) return false;
    line.x1 = NumberText::leadingNumber(parts[0]);
    line.y1 = NumberText::leadingNumber(parts[1]);
    line.x2 = NumberText::leadingNumber(parts[2]);
    line.y2 = NumberText::leadingNumber(parts[3]);
    line.cul = NumberText::leadingInteger(parts[4]);
    line.DaisyType = NumberText::leadingInteger(parts[5]);
    line.sequence = NumberText::leadingInteger(parts[6]);
    // The text is rebuilt from the parsed numbers rather than copied, so it matches the fields.
    line.CreateStringVersion();
    return true;
}
