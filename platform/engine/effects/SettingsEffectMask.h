#pragma once

#include <engine/Matrix3x3.h>
#include <engine/Settings.h>

#include <deque>

namespace Korvel::Proc {

// Conceals (pixelates) or highlights regions of the picture. Each region is
// the unit square or circle placed by its transform (fractions of the frame).
class SettingsEffectMask : public SettingsOf<SettingsEffectMask> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectMask";

    static constexpr int MODE_CONCEAL = 0;
    static constexpr int MODE_HIGHLIGHT = 1;

    struct FrameMask {
        int shape = 0;  // 0 rectangle, 1 ellipse
        Matrix3x3 transform;
        int method = 0;
        double opacity = 1.0;
        double extra = 0;
        bool outline = false;
        double smoothness = 0;
    };

    void SetBackGColor(float red, float green, float blue, float alpha) {
        setColour(background, red, green, blue, alpha);
    }
    void SetFrameColor(float red, float green, float blue, float alpha) {
        setColour(frameColour, red, green, blue, alpha);
    }

    std::deque<FrameMask> frames;
    int mode = MODE_CONCEAL;
    double pixelSize = 0.02;
    double opacity = 0.5;
    // Width of a region's outline, as a fraction of the frame.
    double outlineWidth = 0.04;
    double smoothness = 0;
    int method = 0;

    float background[4] = {0, 0, 0, 1};
    float frameColour[4] = {1, 1, 1, 1};

private:
    static void setColour(float* colour, float red, float green, float blue, float alpha) {
        colour[0] = red;
        colour[1] = green;
        colour[2] = blue;
        colour[3] = alpha;
    }
};

}  // namespace Korvel::Proc
