#pragma once

#include <string>

namespace StabilizationTests {

// 320x240 H.264 at 25 fps with AAC (a 440 Hz tone), 3 s: a still picture
// seen through a window that jumps each frame by a pseudo-random offset of
// up to 12 pixels across and 10 down, as a shaking hand-held camera would.
std::string shakyClip();
// The same picture through a still window, 4 s, for jobs that run a while.
std::string longClip();

// The mean length in pixels of the move of the picture from each frame to
// the next (at 320x240), measured by matching the grey frames of `path`
// scaled to half size over shifts of up to 16 pixels; -1 when the file has
// fewer than two frames.
double meanMotion(const std::string& path);

// Seconds that ffprobe gives for the container (`selector` empty) or for the
// stream selected (such as "a:0"); -1 when it gives none.
double probedDuration(const std::string& path, const std::string& selector);
// The `entry` (such as "codec_name") that ffprobe gives for the stream;
// empty when there is none.
std::string probed(const std::string& path, const std::string& selector, const std::string& entry);

}  // namespace StabilizationTests
