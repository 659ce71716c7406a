#pragma once
// The crochet instruction commands of a chart window: the written Tunisian or corner-to-corner
// rows as a text file or a PDF. They work on a copy of the chart with its layers merged, so the
// window's chart is never flattened; only stitches outside the chart are cleared for good.
#include <QString>

class Chart;
class CommandRegistry;
class DesignWindow;

void registerTunisianCommands(CommandRegistry& registry);

// Asks for the options and writes the instructions; forPrinting offers the PDF only.
void Tunisian(DesignWindow& win, bool forPrinting);

// Asks for a PDF file and lays the text out with a picture of the chart (the given merged copy, or
// a merged copy of the window's chart). Returns whether a PDF was written; a failure is shown.
bool TunisianPDF(DesignWindow& win, const QString& title, const QString& unused, const QString& body,
                 bool bobble, const Chart* merged = nullptr);
