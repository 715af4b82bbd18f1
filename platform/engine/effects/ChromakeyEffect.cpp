#include "engine/effects/ChromakeyEffect.h"

#include "engine/IDataVideo.h"

#include <algorithm>
#include <cmath>

namespace Korvel::FF {

namespace {

struct HueSaturation {
    double hue = 0;         // degrees
    double saturation = 0;  // 0 to 1
};

HueSaturation hueSaturation(double red, double green, double blue) {
    const double high = std::max({red, green, blue});
    const double low = std::min({red, green, blue});
    const double range = high - low;
    HueSaturation result;
    result.saturation = high > 0 ? range / high : 0;
    if (range <= 0)
        return result;
    if (high == red)
        result.hue = 60 * std::fmod((green - blue) / range + 6, 6);
    else if (high == green)
        result.hue = 60 * ((blue - red) / range + 2);
    else
        result.hue = 60 * ((red - green) / range + 4);
    return result;
}

double fit(double value, double low, double high) { return std::isnan(value) ? low : std::clamp(value, low, high); }

}  // namespace

double ChromakeyEffect::KeptOpacity(const Proc::SettingsEffectChromakey& settings, std::uint8_t red,
                                    std::uint8_t green, std::uint8_t blue) {
    const HueSaturation key = hueSaturation(settings.red, settings.green, settings.blue);
    const HueSaturation pixel = hueSaturation(red, green, blue);
    if (pixel.saturation <= fit(settings.noiseLevel, 0, 1) || key.saturation <= 0)
        return 1.0;
    const double tolerance = std::clamp(settings.hueTolerance, 0, 360) / 2.0;
    if (tolerance <= 0)
        return 1.0;
    double distance = std::fabs(pixel.hue - key.hue);
    distance = std::min(distance, 360 - distance);
    // Inside the tolerance the pixel goes; a soft band as wide as the
    // transparency share of the tolerance, narrowed by the harshness, fades.
    const double band = tolerance * fit(settings.transparency, 0, 1) * (1 - fit(settings.harshness, 0, 1));
    const double hard = tolerance - band;
    if (distance <= hard)
        return 0.0;
    if (distance >= tolerance)
        return 1.0;
    return (distance - hard) / band;
}

void ChromakeyEffect::Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) {
    if (!frame)
        return;
    frame = ToBgra(frame, true, pool_, converter_);
    const AVFrame& pixels = FrameOf(*frame);
    for (int y = 0; y < pixels.height; ++y) {
        std::uint8_t* row = pixels.data[0] + static_cast<std::ptrdiff_t>(y) * pixels.linesize[0];
        for (int x = 0; x < pixels.width; ++x) {
            std::uint8_t* pixel = row + 4 * x;
            const double kept = KeptOpacity(settings_, pixel[2], pixel[1], pixel[0]);
            if (kept < 1.0)
                pixel[3] = static_cast<std::uint8_t>(std::lround(pixel[3] * kept));
        }
    }
}

}  // namespace Korvel::FF
