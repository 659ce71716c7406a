#pragma once
// The small illustrations of the PDF export dialog, drawn here rather than shipped as files: the
// preview page, the framed-view hint, the thumbnail button's page map, the width hint of the
// "Sizes" pane, the key's placing, the pane list's pictures, the cover and the thread sorter.
#include <QImage>
#include <QPointF>
#include <QSize>

#include <utility>

// A pattern book's preview page: a title band over a small stitched heart.
QImage pdfPreviewIllustration(QSize size);
// The framed-view style before a framed view has been made: an empty frame on a wall.
QImage pdfFramedViewHint(QSize size);
// The thumbnail button: a chart divided into numbered pages.
QImage pdfPageMapIcon(QSize size);
// The width hint: one page holding the whole chart (whole) or a chart over several pages.
QImage pdfWidthIllustration(QSize size, bool whole);
// The key's placing: on every chart page (perPage) or on pages of its own after the chart.
QImage pdfKeyIllustration(QSize size, bool perPage);
// The colourways hint: one motif in three colourways.
QImage pdfColourwaysIllustration(QSize size);
// The pane list's row pictures, pane 0 ("Sizes") to 7 ("Color Choice").
QImage pdfPaneIcon(int pane, QSize size);
// The cover page: a cover in front of the book.
QImage pdfCoverIllustration(QSize size);
// The thread sorter page: a card with a hole and a loop of each thread.
QImage pdfSorterIllustration(QSize size);
// A backstitch line with the ends the book draws for line-end style 0 (plain), 1 (a filled square
// on each end) or 2 (a square with a white centre on each end); transparent around the line.
QImage pdfLineEndPicture(int style, QSize size);
// Where pdfLineEndPicture puts the centres of the two ends.
std::pair<QPointF, QPointF> pdfLineEndCentres(QSize size);
