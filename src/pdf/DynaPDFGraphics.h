#pragma once
// Drawing code written for a page graphics context (lines, rectangles, ovals, polygons, strings,
// one fore colour, one pen size, a text font) drawing into the pages of a PDF document instead.
// Every position is shifted by a fixed offset; sizes are not. The document belongs to the creator,
// who keeps using it directly (pictures, page set-up, closing) beside the adapter.
#include <QColor>
#include <QString>

#include <vector>

class Dynapdf;

class DynaPDFGraphics {
public:
    // Appends the first page.
    DynaPDFGraphics(Dynapdf& pdf, double offsetX, double offsetY);
    // One drawing into another document as like does, from like's settings; neither document is
    // touched.
    DynaPDFGraphics(Dynapdf& pdf, const DynaPDFGraphics& like);

    bool Bold() const { return myBold; }
    void Bold(bool value);
    bool Italic() const { return myItalic; }
    void Italic(bool value);
    bool Underline() const { return myUnderline; }
    void Underline(bool value);
    QString TextFont() const { return myFontname; }
    void TextFont(const QString& value);
    double TextSize() const { return myTextSize; }
    void TextSize(double value);
    // Of the current font: its ascent, and its capital height (not the line height).
    double TextAscent() const;
    double TextHeight() const;

    // Lines, outlines and fills alike; a colour the document refuses leaves the last one.
    QColor ForeColor() const { return myForeColor; }
    void ForeColor(const QColor& colour);
    // One shared line width: the last one set wins.
    double PenWidth() const;
    void PenWidth(double value);
    double PenHeight() const;
    void PenHeight(double value);

    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawRect(double x, double y, double w, double h);
    void FillRect(double x, double y, double w, double h);
    // (x, y) is the top left of the bounding box.
    void DrawOval(double x, double y, double w, double h);
    void FillOval(double x, double y, double w, double h);
    void DrawRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight);
    void FillRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight);
    // points[1], points[2] are x1, y1, and so on; points[0] is not read. Fewer than one pair draws
    // nothing.
    void DrawPolygon(const std::vector<double>& points);
    void FillPolygon(const std::vector<double>& points);
    // y is the baseline; the text is placed one text size above it.
    void DrawString(const QString& text, double x, double y);
    void Pixel(int x, int y, const QColor& colour);

    // The drawable size inside the offset on both sides; the width truncated.
    int Width() const;
    double Height() const;

    // Ends the page and appends another with the current font. The colour and the line width are
    // the new page's defaults until set again.
    void NextPage();
    bool pageOpen() const { return myPageOpen; }

    void SetFillColorEx2(double, double, double) {}

private:
    void SetFont();
    void polygonPath(const std::vector<double>& points);

    bool myBold = false;
    QString myFontname = QStringLiteral("Arial");
    QColor myForeColor = Qt::black;
    bool myItalic = false;
    double myOffsetX = 0;
    double myOffsetY = 0;
    bool myPageOpen = false;
    double myTextSize = 12;
    bool myUnderline = false;
    Dynapdf& pdf;
};
