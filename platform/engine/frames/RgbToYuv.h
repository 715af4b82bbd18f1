#pragma once

extern "C" {
#include <libavutil/frame.h>
}

namespace Korvel::FF {

// Converts a BGRA frame (alpha ignored) or an RGB24 one to a YUV420P frame
// of the same size in limited range, by the target's matrix (ColoursOf).
// For BT.601, libswscale's default matrix and range:
//   Y = (8414·R + 16519·G + 3208·B + 16·2^15 + 2^14) >> 15
// and from the sums Rs, Gs, Bs of each 2x2 block of pixels (the last column
// or row taken twice where the size is odd)
//   U = (−4857·Rs − 9535·Gs + 14392·Bs + 128·2^17 + 2^16) >> 17
//   V = (14392·Rs − 12051·Gs − 2341·Bs + 128·2^17 + 2^16) >> 17
// and for BT.709
//   Y = (5983·R + 20127·G + 2032·B + 16·2^15 + 2^14) >> 15
//   U = (−3298·Rs − 11094·Gs + 14392·Bs + 128·2^17 + 2^16) >> 17
//   V = (14392·Rs − 13072·Gs − 1320·Bs + 128·2^17 + 2^16) >> 17
// The target's format, size, buffers and tags are set. Uses the processor's
// vector instructions where it has them, with the same result as
// RgbToYuv420Plain. Throws std::invalid_argument for other formats or
// sizes, or a target tagged full range.
void RgbToYuv420(const AVFrame& source, AVFrame& target);

// RgbToYuv420 one pixel at a time.
void RgbToYuv420Plain(const AVFrame& source, AVFrame& target);

}  // namespace Korvel::FF
