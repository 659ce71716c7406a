#pragma once
// The written crochet instructions laid out as a PDF: a small colour picture of the chart's used
// area near the top of the first page and the text in Arial below and around it, continued on as
// many pages of the same size as it needs.
#include "chart/StructureEdits.h"

#include <QString>

#include <functional>

class Chart;
class Dynapdf;
class DynaPDFGraphics;

struct TunisianPdfSettings {
    QString pageSize = QStringLiteral("US Letter"); // "US Letter", "A4", "... Landscape"
    double margin = 0;                              // points, all four sides
    int fontSize = 9;
    bool explodedBobble = false; // with the bobble flag, half-size squares
    bool addLines = false;       // grid lines over the picture of a small chart
    QString author;
    QString producer;
};

struct TunisianPageFormat {
    int format = 19; // the document's paper code: 19 US Letter, 1 A4
    bool landscape = false;
    double width = 0; // the text rectangle inside the margins
    double height = 0;
};
// By name, ignoring case; any other name is US Letter portrait.
TunisianPageFormat tunisianPageFormat(const QString& pageSize, double margin);

// The picture's cell pitch: the longer side of the used area spans 100 points.
double tunisianCellPitch(const UsedArea& area);
// Grid lines only up to 80 cells on the longer side.
bool tunisianPictureGrid(const UsedArea& area);

// The used area's cells (first colours) in 100 x 100 points from (ox, oy), grid lines when asked,
// and the frame; an area without cells gets the frame alone.
void drawTunisianPicture(DynaPDFGraphics& g, const Chart& chart, const UsedArea& area, bool halved, bool grid,
                         double ox, double oy);

// Opens a crochet PDF on path with its information and page size for every page, lets draw fill
// it, then ends and writes it (the file replaced only once complete). False, with the reason in
// error, when the file could not be written.
bool writeCrochetPdf(const QString& path, const QString& title, const TunisianPdfSettings& settings,
                     const std::function<void(Dynapdf&, const TunisianPageFormat&)>& draw, QString* error);

// Writes the PDF to path (replaced only once complete). False, with the reason in error, when the
// file could not be written.
bool writeTunisianPdf(const Chart& chart, const QString& path, const QString& title, const QString& body,
                      bool bobble, const TunisianPdfSettings& settings, QString* error);
