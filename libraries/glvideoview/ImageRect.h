#pragma once

#include <glvideoview/GlVideoViewExport.h>

#include <engine/FrameInfo.h>

#include <map>

class QSize;

namespace Korvel::Player {

// How a picture fills the window.
enum ViewResizeMode : int {
    ResizeFit = 0,  // whole, aspect kept, bars at the sides or top and bottom
    ResizeStretch = 1,  // the whole window
    ResizeNative = 2,  // its own size, centred
    ResizeHalf = 3,  // half size, centred
    ResizeDouble = 4,  // double size, centred
    ResizeFill = 5,  // aspect kept, the window covered, the picture cropped
};

// A display ratio forced on the picture.
enum AspectRatioMode : int {
    AspectNative = 0,
    Aspect4x3 = 1,
    Aspect16x9 = 2,
    Aspect185 = 3,
    Aspect235 = 4,
};

// The ratio of each mode (AspectNative: 0, the frame's own shape).
GLVIDEOVIEW_EXPORT extern const std::map<AspectRatioMode, double> AspectRatios;

// Window pixels left free on each side of the picture; negative where the
// picture is larger than the window.
struct ImageMargins {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool operator==(const ImageMargins& other) const {
        return left == other.left && right == other.right && top == other.top && bottom == other.bottom;
    }
};

// Where a frame of `info` goes in a window of `size` device pixels. Any
// resize mode not listed behaves as ResizeFit; an aspect mode missing from
// AspectRatios throws std::out_of_range.
GLVIDEOVIEW_EXPORT ImageMargins ComputeImageRect(ViewResizeMode mode, AspectRatioMode aspect,
                                                 const Conf::FrameInfo& info, const QSize& size);

}  // namespace Korvel::Player
