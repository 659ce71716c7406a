#include "chart/BackStitch.h"

#include "chart/NumberFormat.h"
#include "chart/NumberText.h"

#include <QStringBuilder>
#include <QStringList>

void BackStitch::CreateStringVersion() {
    using namespace NumberFormat;
    // Built in one piece: outlines and file loading make tens of thousands of these.
    StringVersion = oneDecimal(x1) % u'|' % oneDecimal(y1) % u'|' % oneDecimal(x2) % u'|' % oneDecimal(y2) %
                    u'|' % QString::number(cul) % u'|' % QString::number(DaisyType) % u'|' %
                    QString::number(sequence);
}

QString BackstitchLineKey(double x1, double y1, double x2, double y2) {
    using NumberFormat::fixedTenth;
    return QLatin1String("BS") % fixedTenth(x1) % u'|' % fixedTenth(y1) % u'|' % fixedTenth(x2) % u'|' %
           fixedTenth(y2);
}

bool BackStitchFromStringVersion(const QString& text, BackStitch& line) {
    const QStringList parts = text.split(u'|');
    if (parts.size() != 7) return false;
    line.x1 = NumberText::leadingNumber(parts[0]);
    line.y1 = NumberText::leadingNumber(parts[1]);
    line.x2 = NumberText::leadingNumber(parts[2]);
    line.y2 = NumberText::leadingNumber(parts[3]);
    line.cul = NumberText::leadingInteger(parts[4]);
    line.DaisyType = NumberText::leadingInteger(parts[5]);
    line.sequence = NumberText::leadingInteger(parts[6]);
    line.CreateStringVersion();
    return true;
}
