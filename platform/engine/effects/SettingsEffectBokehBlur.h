#pragma once

#include <engine/Settings.h>
#include <engine/effects/ImageHandler.h>

#include <memory>

namespace Korvel::Proc {

// A lens blur whose highlights take the shape of `image`: blur `radius` times the
// frame's height, highlights above `threshold` (0 to 1) brightened by `gain`.
class SettingsEffectBokehBlur : public SettingsOf<SettingsEffectBokehBlur> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectBokehBlur";

    void SetParams(double radiusValue, double gainValue, double thresholdValue) {
        radius = radiusValue;
        gain = gainValue;
        threshold = thresholdValue;
    }
    void SetImage(const std::shared_ptr<const ImageHandler>& value) { image = value; }

    double radius = 0.05;
    double gain = 5.0;
    double threshold = 0.75;
    std::shared_ptr<const ImageHandler> image;
};

}  // namespace Korvel::Proc
