#include "ColourBars.h"

#include <MediaFixtures.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace MainWindowTests::ColourBars {

namespace {

std::vector<std::string> h264(const std::string& source, const std::vector<std::string>& tags = {}) {
    std::vector<std::string> arguments = {"-f",     "lavfi",    "-i",   source + ":r=30:d=2", "-c:v",     "libx264",
                                          "-preset", "veryfast", "-crf", "12",                 "-pix_fmt", "yuv420p"};
    arguments.insert(arguments.end(), tags.begin(), tags.end());
    return arguments;
}

std::vector<std::string> bt709Tags() {
    return {"-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709", "-color_range", "tv"};
}

// The weights of red and blue in the luma of BT.709 or BT.601.
std::pair<double, double> weights(bool hd) { return hd ? std::pair{0.2126, 0.0722} : std::pair{0.299, 0.114}; }

// The colour of the YUV on the scale of 0 to 1, unclipped.
struct Rgb {
    double r, g, b;
};

Rgb unclippedRgbOf(const Yuv& yuv, bool hd) {
    const auto [kr, kb] = weights(hd);
    const double luma = (yuv.y - 16) / 219;
    const double r = luma + 2 * (1 - kr) * (yuv.v - 128) / 224;
    const double b = luma + 2 * (1 - kb) * (yuv.u - 128) / 224;
    return {r, (luma - kr * r - kb * b) / (1 - kr - kb), b};
}

}  // namespace

std::string Clip::make() const { return Korvel::Test::MakeWithFfmpeg(file, arguments); }

Clip hdTagged() { return {"bars_1080p_709.mp4", h264("smptehdbars=s=1920x1080", bt709Tags()), true, true}; }

Clip hd720Tagged() { return {"bars_720p_709.mp4", h264("smptehdbars=s=1280x720", bt709Tags()), true, true}; }

Clip hdUntagged() { return {"bars_1080p_untagged.mp4", h264("smptehdbars=s=1920x1080"), false, true}; }

Clip hd720Untagged() { return {"bars_720p_untagged.mp4", h264("smptehdbars=s=1280x720"), false, true}; }

Clip sdUntagged() { return {"bars_sd_untagged.mp4", h264("smptebars=s=640x480"), false, false}; }

Clip proresUntagged() {
    return {"bars_1080p_prores.mov",
            {"-f", "lavfi", "-i", "smptehdbars=s=1920x1080:r=30:d=2", "-c:v", "prores_ks", "-profile:v", "2",
             "-pix_fmt", "yuv422p10le"},
            false,
            true};
}

std::ostream& operator<<(std::ostream& out, const Yuv& yuv) {
    return out << "Y/U/V " << yuv.y << "/" << yuv.u << "/" << yuv.v;
}

std::vector<Bar> barsOf(const ExportTests::YuvPicture& picture) {
    std::vector<Bar> bars;
    const int row = picture.height / 4;
    int start = 0;
    for (int x = 1; x <= picture.width; ++x) {
        if (x < picture.width && std::abs(picture.at(0, x, row) - picture.at(0, x - 1, row)) <= 2)
            continue;
        if (x - start >= picture.width / 16)
            bars.push_back({start, x});
        start = x;
    }
    return bars;
}

Yuv meanOf(const ExportTests::YuvPicture& picture, int left, int top, int right, int bottom) {
    Yuv sum;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            sum.y += picture.at(0, x, y);
            sum.u += picture.at(1, x, y);
            sum.v += picture.at(2, x, y);
        }
    const double count = static_cast<double>(right - left) * (bottom - top);
    return {sum.y / count, sum.u / count, sum.v / count};
}

Yuv inMatrix(const Yuv& yuv, bool fromHd, bool toHd) {
    if (fromHd == toHd)
        return yuv;
    const Rgb rgb = unclippedRgbOf(yuv, fromHd);
    const auto [kr, kb] = weights(toHd);
    const double luma = kr * rgb.r + (1 - kr - kb) * rgb.g + kb * rgb.b;
    return {16 + 219 * luma, 128 + 224 * (rgb.b - luma) / (2 * (1 - kb)), 128 + 224 * (rgb.r - luma) / (2 * (1 - kr))};
}

QColor rgbOf(const Yuv& yuv, bool hd) {
    const Rgb rgb = unclippedRgbOf(yuv, hd);
    const auto eight = [](double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
    return QColor(eight(rgb.r), eight(rgb.g), eight(rgb.b));
}

}  // namespace MainWindowTests::ColourBars
