#pragma once
// The two-colour crochet commands of a chart window: the interlocking filet instructions (colour
// A/B as an instruction PDF, or main/accent colour codes as a CSV file) and the two-colour RTF
// instructions with their front and back pictures; and the crocheted-fabric preview. Each works on
// a cropped copy of the chart, so the window's chart and its undo list are never touched.
#include <QImage>
#include <QString>

#include <functional>

class Chart;
class CommandRegistry;
class DesignWindow;

void registerTwoColourCrochetCommands(CommandRegistry& registry);

void _mnuLocknFilet_Action(DesignWindow& win);
// The main/accent colour form; false when nothing was written.
bool mnuLocknFiletProblem(DesignWindow& win);
// False when the save dialog was cancelled.
bool _mnuHestrel_Action(DesignWindow& win);
// Writes base + "_front.png" and base + "_back.png" of the prepared chart and opens each.
void SaveCrochetPreviews(const Chart& chart, int mc, const QString& base);

// The instruction PDF writer the colour A/B form hands its text to: the window, the cropped chart
// its picture is drawn from, the title (".chart" kept), the CR LF body and the bobble switch.
using InstructionPdfWriter = std::function<void(DesignWindow& win, const Chart& chart, const QString& title,
                                                const QString& body, bool bobble)>;
// Installs the writer; an empty one puts back the default, the Tunisian instructions' PDF.
void setInstructionPdfWriter(InstructionPdfWriter writer);

// The crocheted-fabric renderings of the window's chart in its display colours; null on failure
// (the second says so in a message).
QImage GenerateCrochetView(const DesignWindow& win);
QImage GenerateCrochetView2(const DesignWindow& win);
// The options window's preview button: renders, saves "crochetpreview.png" in the stitched-view
// folder (or Documents) and opens it. Nothing happens without a window.
void GenPreview_action(const DesignWindow* parentwin);
