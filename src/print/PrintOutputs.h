#pragma once
// What the print settings window makes of the page pictures that printing leaves behind: their file
// names, the names of exported files, the fitted preview, the labels of its controls, and the PDF
// of the pages (one picture per page at paper size).
#include <QImage>
#include <QPageSize>
#include <QSize>
#include <QString>

#include <functional>

// pageFileName: print/PageLayout.h.
#include "print/PageLayout.h"

// The export base name made from a chart window's title: the first ":", "/" and "\" removed, then
// every "." and "chart"; the PDF export removes every "border" and falls back to "Untitled", the
// page-file copy removes the first "border" only and keeps an empty name.
QString exportBaseName(const QString& title, bool forPdf);

// The preview's fitted page: the page scaled into the square on the canvas's smaller side.
QSize fittedPageSize(const QSize& page, const QSize& canvas);

// "-3 X Offset", "X Offset" for 0.
QString offsetLabel(int value, const QString& axisText);

// A number as the option labels show it: no decimal point for a whole value.
QString plainNumber(double value);

// The scale factor of page pictures drawn for a paper size: pictures hold 144 x factor pixels per
// inch. Found from the longer sides; never below 1.
int pageFactorFor(const QSize& picture, const QSizeF& paperPoints);

// Document information of a written PDF.
struct PagesPdfInfo {
    QString creator; // the program: Producer and Creator
    QString title;
    QString author;
    // The paper in points, turned to each picture's orientation; empty: each page is as large as
    // its picture.
    QSizeF paper;
};

// Writes one page per picture that pageAt gives for 0 .. count - 1 (a null picture is left out) as
// a PDF at the target (Producer and Creator info.creator): each page the paper's size with its
// picture at the top left, w x 72 / (144 x factor) points wide. False when the file could not be written, with the reason in
// *failure when given. Pictures are asked for one at a time, so any number of pages fits in memory.
bool writePagesPdf(int count, const std::function<QImage(int)>& pageAt, const QString& target, int factor,
                   const PagesPdfInfo& info, QString* failure = nullptr);
