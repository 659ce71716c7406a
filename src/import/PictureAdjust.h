#pragma once
// The picture adjustments before a conversion: contrast, sepia, grey, sharpen, blur, per-channel
// brightness, flips and rotation, always rebuilt from the unadjusted picture in that order.
#include <QImage>

#include <array>

namespace import {

struct AdjustSettings {
    int Slidercont = 80;   // contrast, 80 unchanged
    bool chkSEPIA = false;
    bool chkGrey = false;
    bool chkSharpen = false;
    bool chkBlur = false;
    int Slider3 = 255;     // red brightness, 255 unchanged
    int Slider2 = 255;     // green
    int Slider1 = 255;     // blue
    bool chkUDFLIP = false;
    bool chkLRFLIP = false;
    int SliderRot = 180;   // 180 no rotation
};

// i + (i - 128) * k, k = (slider - 80) / 100, limited to 0..255 and cut.
std::array<int, 256> contrastTable(int slider);

// Degrees for the rotation slider: 0 at 180, 180 - v below, 540 - v above.
int rotationAngle(int slider);

// The adjusted picture; the original itself at the initial settings.
QImage UpdateNowQK(const QImage& original, const AdjustSettings& s);

} // namespace import
