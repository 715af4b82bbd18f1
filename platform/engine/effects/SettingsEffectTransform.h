#pragma once

#include <engine/Matrix3x3.h>
#include <engine/Settings.h>

#include <functional>
#include <utility>

namespace Korvel::Proc {

// Places the picture of each frame in the frame through a matrix, and
// scales its opacity. Positions are fractions of the frame (0 to 1 across
// its width and height): the picture's point (x, y) is drawn at
// (x, y, 1) * matrix. What the picture does not cover is transparent.
class SettingsEffectTransform : public SettingsOf<SettingsEffectTransform> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectTransform";

    // Fills the matrix and the opacity (0 to 1) for a progress.
    using TransformFunction = std::function<void(double progress, Matrix3x3& matrix, double& opacity)>;

    // MODE_FIXED uses `matrix` and `opacity`; MODE_FUNCTION lets `function`
    // change them at the progress of each frame.
    static constexpr int MODE_FIXED = 0;
    static constexpr int MODE_FUNCTION = 1;

    SettingsEffectTransform() = default;
    SettingsEffectTransform(int mode, TransformFunction function, const Matrix3x3& matrix, double opacity,
                            bool beforeFit)
        : mode(mode), function(std::move(function)), matrix(matrix), opacity(opacity), beforeFit(beforeFit) {}

    int mode = MODE_FIXED;
    TransformFunction function = [](double, Matrix3x3&, double&) {};
    Matrix3x3 matrix;
    double opacity = 1.0;
    // The effect runs before the fit into the output frame (on the source's
    // pictures) rather than after it; both transform alike.
    bool beforeFit = false;
};

}  // namespace Korvel::Proc
