#pragma once
// One line between grid points: a backstitch, a daisy stitch or a bugle bead.
#include <QString>

#include <QtGlobal>

class BackStitch {
public:
    qint64 cul = 0; // palette index, 0 = none
    double x1 = 0;
    double x2 = 0;
    double y1 = 0;
    double y2 = 0;
    qint64 DaisyType = 0; // 0 straight, 1 daisy stitch, 2 bugle bead
    QString StringVersion;
    qint64 sequence = 0; // drawing order, ascending

    // "x1|y1|x2|y2|cul|DaisyType|sequence"; undo snapshots keep lines in this form.
    void CreateStringVersion();

    bool operator==(const BackStitch&) const = default;
};

// "BS" then x1|y1|x2|y2 in "#.0": direction matters, colour does not.
QString BackstitchLineKey(double x1, double y1, double x2, double y2);
inline QString BackstitchLineKey(const BackStitch& line) {
    return BackstitchLineKey(line.x1, line.y1, line.x2, line.y2);
}

// Rebuilds a line from its StringVersion (numbers cut toward zero for the integer fields); false
// when the text does not have seven fields.
bool BackStitchFromStringVersion(const QString& text, BackStitch& line);
