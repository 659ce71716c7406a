/*
 * Translates page drawing calls into Dynapdf path, shape and text calls, adding the fixed offset
 * to positions on the way. Font settings are kept here and sent together by SetFont, while the
 * line width is kept in the document alone. The fore colour is held in both places, so that Pixel
 * can put it back after using another. NextPage moves the drawing to a new page and sends the font
 * again.
 */
#include "pdf/DynaPDFGraphics.h"

#include "platform/Dynapdf.h"

#include <cmath>

DynaPDFGraphics::DynaPDFGraphics(Dynapdf& document, double offsetX, double offsetY)
    : myOffsetX(offsetX), myOffsetY(offsetY), pdf(document) {
    myPageOpen = pdf.Append();
    SetFont();
}

// Sends nothing to the document, so the copied font and colour are not in force there until
// something sets them.
DynaPDFGraphics::DynaPDFGraphics(Dynapdf& document, const DynaPDFGraphics& like)
    : myBold(like.myBold), myFontname(like.myFontname), myForeColor(like.myForeColor), myItalic(like.myItalic),
      myOffsetX(like.myOffsetX), myOffsetY(like.myOffsetY), myPageOpen(like.myPageOpen),
      myTextSize(like.myTextSize), myUnderline(like.myUnderline), pdf(document) {}

// The document takes name, style and size in one call, so a change to one setting sends all of
// them.
void DynaPDFGraphics::SetFont() {
    int style = 0;
    if (myBold) style += Dynapdf::fsBold;
    if (myUnderline) style += Dynapdf::fsUnderlined;
    if (myItalic) style += Dynapdf::fsItalic;
    pdf.SetFont(myFontname, style, myTextSize);
}

void DynaPDFGraphics::Bold(bool value) {
    myBold = value;
    SetFont();
}
void DynaPDFGraphics::Italic(bool value) {
    myItalic = value;
    SetFont();
}
void DynaPDFGraphics::Underline(bool value) {
    myUnderline = value;
    SetFont();
}
void DynaPDFGraphics::TextFont(const QString& value) {
    myFontname = value;
    SetFont();
}
void DynaPDFGraphics::TextSize(double value) {
    myTextSize = value;
    SetFont();
}
double DynaPDFGraphics::TextAscent() const {
    return pdf.GetAscent();
}
double DynaPDFGraphics::TextHeight() const {
    return pdf.GetCapHeight();
}

void DynaPDFGraphics::ForeColor(const QColor& colour) {
    // Remembered only when the document accepts it, so myForeColor stays a colour that Pixel can
    // restore.
    if (pdf.SetColors(colour)) myForeColor = colour;
}

double DynaPDFGraphics::PenWidth() const {
    return pdf.GetLineWidth();
}
void DynaPDFGraphics::PenWidth(double value) {
    pdf.SetLineWidth(value);
}
double DynaPDFGraphics::PenHeight() const {
    return pdf.GetLineWidth();
}
void DynaPDFGraphics::PenHeight(double value) {
    pdf.SetLineWidth(value);
}

void DynaPDFGraphics::DrawLine(double x1, double y1, double x2, double y2) {
    pdf.MoveTo(myOffsetX + x1, myOffsetY + y1);
    pdf.LineTo(myOffsetX + x2, myOffsetY + y2);
    pdf.StrokePath();
}

void DynaPDFGraphics::DrawRect(double x, double y, double w, double h) {
    pdf.Rectangle(myOffsetX + x, myOffsetY + y, w, h, Dynapdf::pmStroke);
}
void DynaPDFGraphics::FillRect(double x, double y, double w, double h) {
    pdf.Rectangle(myOffsetX + x, myOffsetY + y, w, h, Dynapdf::pmFill);
}
void DynaPDFGraphics::DrawOval(double x, double y, double w, double h) {
    pdf.Ellipse(myOffsetX + x, myOffsetY + y, w, h, Dynapdf::pmStroke);
}
void DynaPDFGraphics::FillOval(double x, double y, double w, double h) {
    pdf.Ellipse(myOffsetX + x, myOffsetY + y, w, h, Dynapdf::pmFill);
}
void DynaPDFGraphics::DrawRoundRect(double x, double y, double w, double h, double arcWidth,
                                    double arcHeight) {
    // Arc sizes are full widths and heights while the document takes radii: an arc of 10 x 6
    // becomes 5 and 3.
    pdf.RoundRectEx(myOffsetX + x, myOffsetY + y, w, h, arcWidth / 2, arcHeight / 2, Dynapdf::pmStroke);
}
void DynaPDFGraphics::FillRoundRect(double x, double y, double w, double h, double arcWidth,
                                    double arcHeight) {
    pdf.RoundRectEx(myOffsetX + x, myOffsetY + y, w, h, arcWidth / 2, arcHeight / 2, Dynapdf::pmFill);
}

// Needs at least three elements, which both callers check. A vector of 7 holds three points, the
// last two added at i = 3 and 5; a coordinate left without its partner at the end is skipped.
void DynaPDFGraphics::polygonPath(const std::vector<double>& p) {
    const size_t n = p.size() - 1; // the upper bound
    pdf.MoveTo(myOffsetX + p[1], myOffsetY + p[2]);
    for (size_t i = 3; i + 1 <= n; i += 2)
        pdf.LineTo(myOffsetX + p[i], myOffsetY + p[i + 1]);
}

void DynaPDFGraphics::DrawPolygon(const std::vector<double>& p) {
    if (p.size() < 3) return;
    polygonPath(p);
    // The path is still open here, so the last side is drawn back to the first point.
    pdf.LineTo(myOffsetX + p[1], myOffsetY + p[2]);
    pdf.StrokePath();
}

void DynaPDFGraphics::FillPolygon(const std::vector<double>& p) {
    if (p.size() < 3) return;
    polygonPath(p);
    pdf.ClosePath(Dynapdf::pmFill);
}

void DynaPDFGraphics::DrawString(const QString& text, double x, double y) {
    // With a vertical offset of 20, a baseline of 100 and text size 12, the text is placed at 108.
    pdf.WriteText(myOffsetX + x, myOffsetY + y - myTextSize, text);
}

// Draws a line of no length in the given colour, then restores the fore colour. A refused colour
// draws nothing.
void DynaPDFGraphics::Pixel(int x, int y, const QColor& colour) {
    if (!pdf.SetColors(colour)) return;
    DrawLine(x, y, x, y);
    pdf.SetColors(myForeColor);
}

int DynaPDFGraphics::Width() const {
    // A page 595.5 wide with an offset of 20 gives 555.
    return static_cast<int>(std::trunc(pdf.GetPageWidth() - 2 * myOffsetX));
}

double DynaPDFGraphics::Height() const {
    return pdf.GetPageHeight() - 2 * myOffsetY;
}

void DynaPDFGraphics::NextPage() {
    // If the page cannot be ended, no new one is added and myPageOpen keeps its value. If
    // appending fails afterwards, it stays false.
    if (!pdf.EndPage()) return;
    myPageOpen = false;
    if (pdf.Append()) {
        myPageOpen = true;
        SetFont();
    }
}
