#pragma once
// Rows of the colour key's bead list and backstitch list.
#include <QColor>
#include <QString>

#include <QtGlobal>

struct FoundBead {
    QString ColorName;
    qint64 Count = 0;
    QString Description; // e.g. "6mm Sequins"
    QColor RGBColor;
    QString ThreadNum;
};

struct FoundBS {
    QString Pattern;  // the entry's dash pattern
    qint64 Count = 0; // backstitch length in whole cells
    QString Description;
    QColor RGBColor;
    QString ThreadNum;
    qint64 Strands = 2;
};
