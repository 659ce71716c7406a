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
inline constexpr int Paste = 22;
inline constexpr int AutoHalf = 23;
inline constexpr int Lasso = 40;
inline constexpr int Pan = 70;
inline constexpr int Markup = 72;
inline constexpr int FreeBackstitch = 73;
inline constexpr int ChainStitch = 74;
inline constexpr int Extra = 75;
inline constexpr int Bugle = 80;
inline constexpr int LayerDrag = 1000;

// ---- the rest of the tool table (tool selection) ----
inline constexpr int HalfTop = 7;
inline constexpr int HalfLeft = 9;
inline constexpr int HalfRight = 10;
inline constexpr int Knot = 12;
inline constexpr int HalfDL = 24;
inline constexpr int HalfDR = 25;
inline constexpr int Block2x2 = 27;
inline constexpr int Block3x2 = 28;
inline constexpr int Block2x3 = 29;
inline constexpr int Block3x3 = 30;
inline constexpr int MiniKey = 31;
inline constexpr int Knit2 = 32; // 32 to 38: knitting symbols 2 to 8
inline constexpr int Knit8 = 38;
inline constexpr int Sequin = 41;
inline constexpr int Button6 = 42;
inline constexpr int Button8 = 44;
inline constexpr int Button10 = 45;
inline constexpr int Button12 = 46;
inline constexpr int Button20 = 49;
inline constexpr int Bead3 = 54;
inline constexpr int Bead5 = 55;
inline constexpr int Bead6 = 56;
inline constexpr int Bead8 = 58;
inline constexpr int Bead10 = 59;
inline constexpr int Bead12 = 60; // a 2.5 mm bead
inline constexpr int Block4x4 = 77;
} // namespace DrawMode
