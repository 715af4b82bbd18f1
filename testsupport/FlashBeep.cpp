#include "FlashBeep.h"

#include "MediaFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace Korvel::Test {

namespace {

constexpr int READ_RATE = 48000;
// -21 dBFS: well above the coder's noise, well below the beep.
constexpr int LOUD = static_cast<int>(32768 * 0.09);
constexpr double FLASH_GAP = 0.3;

std::string seconds(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The first frame of each second's flash: the first frame at or after the
// second, frames lying k/F apart (VFR clips keep every whole second).
std::string flashStart(const std::string& rate) {
    const std::string step = rate == "vfr" ? "60" : "(" + rate + ")";
    return "ceil(floor(t)*" + step + "-1e-6)/" + step;
}

std::vector<double> flashesOf(const std::string& path, double span) {
    const std::string stats =
        CommandOutput("ffmpeg -v error -nostdin -i '" + path + "' -t " + seconds(span) +
               " -an -vf signalstats,metadata=print:key=lavfi.signalstats.YAVG:file=- -f null - 2>/dev/null");
    std::vector<double> flashes;
    std::istringstream lines(stats);
    std::string line;
    double time = std::nan("");
    // A flash starts at a bright frame after a dark one; slowed down, it
    // lasts many frames.
    bool bright = false;
    while (std::getline(lines, line)) {
        if (const auto at = line.find("pts_time:"); at != std::string::npos) {
            time = std::atof(line.c_str() + at + 9);
        } else if (const auto value = line.find("YAVG="); value != std::string::npos && !std::isnan(time)) {
            const bool was = bright;
            bright = std::atof(line.c_str() + value + 5) > 128;
            if (bright && !was && (flashes.empty() || time - flashes.back() > FLASH_GAP))
                flashes.push_back(time);
        }
    }
    return flashes;
}

}  // namespace

std::string FlashBeepClip(const std::string& rate, int length, int sampleRate) {
    const std::string d = std::to_string(length);
    const bool variable = rate == "vfr";
    const std::string picture =
        "color=c=black:s=320x180:r=" + std::string(variable ? "60" : rate) + ":d=" + d +
        (variable ? ",select='eq(mod(floor(t+1e-6)\\,2)\\,0)+eq(mod(n\\,2)\\,0)'" : "") +
        ",format=yuv420p,geq=lum='if(lt(T+1e-6-floor(T+1e-6)\\,0.1)\\,235\\,16)':cb=128:cr=128";
    const std::string start = flashStart(rate);
    const std::string sound = "aevalsrc=exprs=if(between(t-" + start +
                              "\\,0\\,0.04)\\,0.8*sin(2*PI*1000*t)\\,0):s=" + std::to_string(sampleRate) +
                              ":c=stereo:d=" + d;
    std::string name = rate;
    std::replace(name.begin(), name.end(), '/', '_');
    return MakeWithFfmpeg("flash_beep_" + name + "_" + d + "s_" + std::to_string(sampleRate) + ".mp4",
                          {"-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", sound, "-c:v", "libx264", "-pix_fmt",
                           "yuv420p", "-c:a", "aac", "-fps_mode", "vfr", "-shortest"});
}

SyncReading ReadSync(const std::string& path, double span) {
    SyncReading reading;
    reading.flashes = flashesOf(path, span);
    const std::string pcm = CommandOutput("ffmpeg -v error -nostdin -i '" + path + "' -t " + seconds(span) +
                                   " -vn -ac 1 -ar " + std::to_string(READ_RATE) + " -f s16le - 2>/dev/null");
    const std::size_t count = pcm.size() / 2;
    std::size_t quiet = READ_RATE;
    double lastLoud = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(pcm[2 * i]) |
                                                      static_cast<std::uint8_t>(pcm[2 * i + 1]) << 8);
        if (std::abs(static_cast<int>(sample)) <= LOUD) {
            ++quiet;
            continue;
        }
        const double time = static_cast<double>(i) / READ_RATE;
        reading.longestSilence = std::max(reading.longestSilence, time - lastLoud);
        lastLoud = time;
        if (quiet > READ_RATE * FLASH_GAP)
            reading.beeps.push_back(time);
        quiet = 0;
    }
    reading.longestSilence = std::max(reading.longestSilence, span - lastLoud);
    for (const double flash : reading.flashes) {
        double nearest = 1e9;
        for (const double beep : reading.beeps)
            nearest = std::min(nearest, std::abs(beep - flash));
        if (nearest > 0.5)
            ++reading.lonelyFlashes;
        else
            reading.worstOffset = std::max(reading.worstOffset, nearest);
    }
    return reading;
}

}  // namespace Korvel::Test
