#pragma once

namespace Korvel::Proc {

// A point of the frame in fractions of its width and height, (0, 0) the
// upper left corner.
struct RelativePoint {
    // Named points, by the number the editor stores.
    enum class Centers : int { LowerRight = 0, LowerLeft = 1, UpperRight = 2, UpperLeft = 3, Center = 4 };

    RelativePoint() = default;
    RelativePoint(double x, double y) : x(x), y(y) {}
    explicit RelativePoint(Centers center) {
        switch (center) {
        case Centers::LowerRight: x = 1; y = 1; break;
        case Centers::LowerLeft: x = 0; y = 1; break;
        case Centers::UpperRight: x = 1; y = 0; break;
        case Centers::UpperLeft: x = 0; y = 0; break;
        case Centers::Center: break;
        }
    }

    double x = 0.5;
    double y = 0.5;
};

}  // namespace Korvel::Proc
