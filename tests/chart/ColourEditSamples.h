#pragma once
// Charts and layer texts shared by the colour edit tests: a five-colour chart with cells, lines,
// knots and a layer, and readers of the references a layer text holds.
#include "chart/Chart.h"
#include "chart/ShapeEdits.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QStringList>

namespace colour_samples {

// A stitch layer as the layers panel holds it.
inline QString layerText(const QString& body) {
    return QStringLiteral("<Layer><Properties left=\"3\" top=\"4\" imagetype=\"\"/>") + body +
           QStringLiteral("</Layer>");
}

inline QString stitch(int c, int c2, int dir) {
    return QStringLiteral("<Stitch X=\"0\" Y=\"0\" C=\"%1\" C2=\"%2\" HSDIR=\"%3\"/>")
        .arg(c)
        .arg(c2)
        .arg(dir);
}

inline QString element(const char* tag, int cul) {
    return QStringLiteral("<%1 X1=\"0\" Y1=\"0\" CUL=\"%2\"/>").arg(QString::fromLatin1(tag)).arg(cul);
}

// "C/C2/HSDIR" of each Stitch and "CUL" of each BackStitch and knot, in document order.
inline QStringList references(const QString& text) {
    QDomDocument doc;
    if (!doc.setContent(text)) return {QStringLiteral("unparsed")};
    QStringList out;
    const QDomNodeList stitches = doc.elementsByTagName(QStringLiteral("Stitch"));
    for (int i = 0; i < stitches.size(); ++i) {
        const QDomElement e = stitches.at(i).toElement();
        out << QStringLiteral("S%1/%2/%3")
                   .arg(e.attribute(QStringLiteral("C")), e.attribute(QStringLiteral("C2")),
                        e.attribute(QStringLiteral("HSDIR")));
    }
    for (const char* tag : {"BackStitch", "knot"}) {
        const QDomNodeList list = doc.elementsByTagName(QString::fromLatin1(tag));
        for (int i = 0; i < list.size(); ++i)
            out << QString::fromLatin1(tag).left(1) + list.at(i).toElement().attribute(QStringLiteral("CUL"));
    }
    return out;
}

inline LayerRow rowOf(const QString& text) {
    LayerRow row;
    row.data = text;
    return row;
}

// The layer of the removal cases: a whole stitch of 3, splits 3/5 and 2/4, a line of 3, a knot of 7.
inline QString removalLayer() {
    return layerText(stitch(3, 0, 0) + stitch(3, 5, 1) + stitch(2, 4, 2) + element("BackStitch", 3) +
                     element("knot", 7));
}

inline void addLine(Chart& c, double x1, double y1, double x2, double y2, int colour) {
    Add_bs(c, x1, y1, x2, y2, colour, 0);
}

inline void addKnot(Chart& c, double x, double y, int colour) {
    Knot k;
    k.x1 = x;
    k.y1 = y;
    k.Cul = colour;
    c.colKnots.insert(KnotDictKey(k), k);
}

// Six by six, entries 1..5 named T1..T5 (T5 blended); cells, lines, marks and a layer of 3, 4, 5.
inline Chart fiveColours() {
    Chart c;
    c.ChartWidth = c.ChartHeight = 6;
    c.bRotatewanted = false;
    c.palTotalcols = 5;
    for (int i = 1; i <= 5; ++i) {
        c.palName[size_t(i)] = QStringLiteral("T%1").arg(i);
        c.palNumber[size_t(i)] = QString::number(100 + i);
        c.palRGB[size_t(i)] = QColor(i * 40, 0, 0);
        c.palSymbol[size_t(i)] = 40 + i;
    }
    c.palRGBBlend[5] = QColor(1, 2, 3);
    c.SetFull(0, 0, 3);
    c.SetFull(1, 0, 4);
    c.SetFull(2, 0, 5);
    c.SetCul1(3, 0, 3);
    c.SetCul2(3, 0, 5);
    c.SetHSDir(3, 0, 1);
    c.SetFull(4, 4, 3);
    c.SetFull(8, 8, 5); // beyond the design
    addLine(c, 0, 0, 1, 1, 3);
    addLine(c, 4, 1, 2, 1, 3); // drawn right to left
    addLine(c, 1, 1, 2, 2, 5);
    addKnot(c, 0.5, 0.5, 3);
    addKnot(c, 1.5, 0.5, 4);
    c.layerRows.push_back(rowOf(removalLayer()));
    return c;
}

inline const BackStitch* lineAt(const Chart& c, double x1, double y1, double x2, double y2) {
    return c.colBackStitches.find(BackstitchLineKey(x1, y1, x2, y2));
}

} // namespace colour_samples
