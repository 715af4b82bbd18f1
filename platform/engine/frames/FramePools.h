#pragma once

#include <engine/ff/FFPtr.h>

namespace Korvel::FF {

// A frame of that format and size whose pixels are undefined, its planes in
// one buffer taken from a pool of buffers of the same format and size: the
// buffer goes back to its pool when the last holder lets go. Rows and planes
// start 32-byte aligned, with padding after the last plane for scalers that
// read past it. The most recently used few pools are kept. Safe from any
// thread. Throws std::invalid_argument "FramePools" for a format or size
// that has no picture layout, ProcException when memory runs out.
FramePtr NewPooledFrame(AVPixelFormat format, int width, int height, AVRational aspect);

}  // namespace Korvel::FF
