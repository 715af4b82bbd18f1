#pragma once

// A clip that shows a white picture and plays a beep at the same moment once
// a second, and the measure of a written file's sync: where each flash shows
// (its first bright frame) against where its beep starts (the first loud
// sample after quiet), and the longest stretch without sound.
#include <string>
#include <vector>

namespace Korvel::Test {

// 320x180 H.264 and stereo AAC lasting `seconds`, made once per set of
// values. Each second's first frame turns white for 100 ms, and a 40 ms
// 1 kHz beep starts with it. `rate` is a frame rate as ffmpeg writes it
// ("60000/1001", "30", "25", ...) or "vfr": frames 1/60 s apart in even
// seconds and 1/30 s apart in odd ones.
std::string FlashBeepClip(const std::string& rate, int seconds, int sampleRate = 48000);

struct SyncReading {
    // Seconds from the file's start.
    std::vector<double> flashes;
    std::vector<double> beeps;
    // The largest distance from a flash to its nearest beep, in seconds.
    double worstOffset = 0;
    // Flashes with no beep within half a second.
    int lonelyFlashes = 0;
    // The longest span without sound above -21 dBFS, in seconds, from the
    // file's start to `span`.
    double longestSilence = 0;
};

// Reads the first `span` seconds of the file; a file ffmpeg can not decode
// gives no flashes and no beeps.
SyncReading ReadSync(const std::string& path, double span);

}  // namespace Korvel::Test
