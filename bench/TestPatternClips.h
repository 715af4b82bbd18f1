#pragma once

// Test-pattern clips of the decoding and export benchmarks, made once in the
// fixture folder with the ffmpeg command.

#include <MediaFixtures.h>

#include <string>

namespace Bench {

struct Clip {
    const char* name;
    const char* size;  // "WIDTHxHEIGHT"
    int rate;
    int seconds;
    const char* codec;  // an ffmpeg encoder
};

// 4:2:0 with two B-frames and a key frame every `keySeconds`.
inline std::string MakeClip(const Clip& clip, int keySeconds = 1) {
    const std::string rate = std::to_string(clip.rate);
    return Korvel::Test::MakeWithFfmpeg(
        clip.name, {"-f", "lavfi", "-i",
                    std::string("testsrc2=s=") + clip.size + ":r=" + rate + ":d=" + std::to_string(clip.seconds),
                    "-c:v", clip.codec, "-preset", "veryfast", "-pix_fmt", "yuv420p", "-bf", "2", "-g",
                    std::to_string(clip.rate * keySeconds)});
}

inline long long FramesOf(const Clip& clip) { return static_cast<long long>(clip.rate) * clip.seconds; }

}  // namespace Bench
