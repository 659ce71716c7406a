/*
 * Gives the drawing tools fixed integers for comparing and storing the current mode; the numbering
 * has gaps, so a value cannot serve as a dense index.
 */
#pragma once
// Tool numbers held in DesignWindow::iDrawMode.
namespace DrawMode {
inline constexpr int Quarter = 0;
inline constexpr int Full = 1;
inline constexpr int Half1 = 2;
inline constexpr int Half2 = 3;
inline constexpr int Half3 = 4;
inline constexpr int Half4 = 5;
inline constexpr int Backstitch = 6; // also the measuring line
inline constexpr int Bead = 11;
inline constexpr int PasteInColour = 13;
inline constexpr int Shape = 14;
inline constexpr int Rect = 15;
inline constexpr int Line = 16;
inline constexpr int Fill = 18;
inline constexpr int AutoOutline = 19;
inline constexpr int Eyedropper = 20;
inline constexpr int Select = 21;
// The paste-as-layer command tests for this value to learn whether a paste was really armed.
inline constexpr int Paste = 22;
inline constexpr int AutoHalf = 23;
inline constexpr int Lasso = 40;
inline constexpr int Pan = 70;
inline constexpr int Markup = 72;
inline constexpr int FreeBackstitch = 73;
inline constexpr int ChainStitch = 74;
inline constexpr int Extra = 75;
inline constexpr int Bugle = 80;
// Set by a press on an unlocked layer's frame, after the tool in use is saved in oldmode.
inline constexpr int LayerDrag = 1000;
// Cell-edge tools.
inline constexpr int HalfTop = 7;
inline constexpr int HalfLeft = 9;
inline constexpr int HalfRight = 10;
inline constexpr int HalfDL = 24;
inline constexpr int HalfDR = 25;
} // namespace DrawMode
