#include "ShakyClip.h"

#include <MediaFixtures.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

namespace StabilizationTests {

namespace {

// Frames are matched at half size, each found shift counting double.
constexpr int width = 160;
constexpr int height = 120;
constexpr int range = 8;

std::string probe(const std::string& path, const std::string& selector, const std::string& entry) {
    const std::string what = selector.empty() ? "-show_entries format=" + entry
                                              : "-select_streams " + selector + " -show_entries stream=" + entry;
    std::string text = Korvel::Test::CommandOutput("ffprobe -v error " + what + " -of default=noprint_wrappers=1:nokey=1 '" + path + "'");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Mean absolute difference of b shifted by (dx, dy) against a, over the
// middle of the frame.
double difference(const std::uint8_t* a, const std::uint8_t* b, int dx, int dy) {
    constexpr int margin = 20;
    long long sum = 0;
    long long count = 0;
    for (int y = margin; y < height - margin; y += 2)
        for (int x = margin; x < width - margin; x += 2) {
            sum += std::abs(int(a[y * width + x]) - int(b[(y + dy) * width + x + dx]));
            ++count;
        }
    return double(sum) / double(count);
}

}  // namespace

std::string shakyClip() {
    return Korvel::Test::MakeWithFfmpeg(
        "shaky.mp4", {"-f", "lavfi", "-i",
                      "testsrc2=s=400x300:r=25,loop=loop=-1:size=1,"
                      "crop=320:240:x='40+12*sin(n*12.9898)':y='30+10*sin(n*78.233)',trim=duration=3",
                      "-f", "lavfi", "-i", "sine=f=440:d=3", "-c:v", "libx264", "-preset", "ultrafast", "-g", "25",
                      "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
}

std::string longClip() {
    return Korvel::Test::MakeWithFfmpeg(
        "steady_4s.mp4", {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=4", "-f", "lavfi", "-i",
                            "sine=f=440:d=4", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                            "-c:a", "aac", "-shortest"});
}

double meanMotion(const std::string& path) {
    const std::string frames = Korvel::Test::CommandOutput("ffmpeg -v error -i '" + path + "' -an -vf scale=" + std::to_string(width) + ":" +
                                   std::to_string(height) + " -f rawvideo -pix_fmt gray -");
    const std::size_t size = std::size_t(width) * height;
    const std::size_t count = frames.size() / size;
    if (count < 2)
        return -1;
    double total = 0;
    for (std::size_t i = 1; i < count; ++i) {
        const auto* a = reinterpret_cast<const std::uint8_t*>(frames.data() + (i - 1) * size);
        const auto* b = reinterpret_cast<const std::uint8_t*>(frames.data() + i * size);
        double best = std::numeric_limits<double>::max();
        int bestX = 0;
        int bestY = 0;
        for (int dy = -range; dy <= range; ++dy)
            for (int dx = -range; dx <= range; ++dx)
                if (const double d = difference(a, b, dx, dy); d < best) {
                    best = d;
                    bestX = dx;
                    bestY = dy;
                }
        total += 2 * std::hypot(bestX, bestY);
    }
    return total / double(count - 1);
}

double probedDuration(const std::string& path, const std::string& selector) {
    const std::string text = probe(path, selector, "duration");
    return text.empty() || text == "N/A" ? -1 : std::stod(text);
}

std::string probed(const std::string& path, const std::string& selector, const std::string& entry) {
    return probe(path, selector, entry);
}

}  // namespace StabilizationTests
