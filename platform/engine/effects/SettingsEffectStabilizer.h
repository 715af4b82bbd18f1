#pragma once

#include <engine/Settings.h>

#include <string>

namespace Korvel::Proc {

// Two-pass video stabilization (libvidstab). The analysis pass measures the
// motion between frames and writes it to `transformsPath`; the transform
// pass reads that file and moves each frame against the smoothed motion.
class SettingsEffectStabilizer : public SettingsOf<SettingsEffectStabilizer> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectStabilizer";

    SettingsEffectStabilizer() = default;
    SettingsEffectStabilizer(bool twoPass, bool analysis, std::string transformsPath, int shakiness, int smoothing,
                             int accuracy, int stepSize, int tripod, int minContrast, int relative, int optZoom,
                             int crop, int interpolation)
        : twoPass(twoPass), analysis(analysis), transformsPath(std::move(transformsPath)), shakiness(shakiness),
          smoothing(smoothing), accuracy(accuracy), stepSize(stepSize), tripod(tripod), minContrast(minContrast),
          relative(relative), optZoom(optZoom), crop(crop), interpolation(interpolation) {}

    // The motion goes through the transforms file between the passes; this
    // engine knows no other way and refuses false.
    bool twoPass = false;
    // True: the analysis pass (frames pass unchanged); false: the transform pass.
    bool analysis = true;
    std::string transformsPath;
    // 1 (little, fast) to 10 (strong, slow).
    int shakiness = 5;
    // Frames before and after each frame that smooth the camera path.
    int smoothing = 15;
    // 1 to 15, at least the shakiness.
    int accuracy = 15;
    // Pixels between searched positions, 1 to 32.
    int stepSize = 6;
    // 0: off; n: compare every frame with frame n.
    int tripod = 0;
    // Percent of contrast below which a measuring field is skipped.
    int minContrast = 25;
    // 1: transforms relative to the previous frame; 0: absolute.
    int relative = 1;
    // 0: no zoom; 1: one zoom that hides every border; 2: zoom following the borders.
    int optZoom = 1;
    // Borders uncovered by a move: 0 keep the previous frame, 1 black.
    int crop = 1;
    // 0 none, 1 linear, 2 bilinear, 3 bicubic.
    int interpolation = 2;
};

}  // namespace Korvel::Proc
