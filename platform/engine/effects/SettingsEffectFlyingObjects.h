#pragma once

#include <engine/FrameInfo.h>
#include <engine/Settings.h>
#include <engine/effects/ImageHandler.h>

#include <cstdint>
#include <memory>

namespace Korvel::Proc {

// Objects drawn from `image` flying over the picture: `count` of them at `scale` of the
// image's size (at 1080 rows), starting turned by `startAngle` plus up to
// `angleSpread` degrees, moving in `direction` degrees (0 right, 90 up) at `speed`
// frame heights per second, turning at `rotation` turns per second and swinging
// `swingAngle` degrees at `swing` cycles per second. Frame info: the frames' size.
class SettingsEffectFlyingObjects : public SettingsOf<SettingsEffectFlyingObjects> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectFlyingObjects";

    void SetImage(const std::shared_ptr<const ImageHandler>& value) { image = value; }
    void SetObjectsCount(int value) { count = value; }
    void SetScale(double value) { scale = value; }
    void SetMoveDirection(int value) { direction = value; }
    void SetMoveSpeed(double value) { speed = value; }
    void SetRotationSpeed(double value) { rotation = value; }
    void SetSwingRotationSpeed(double value) { swing = value; }

    std::shared_ptr<const ImageHandler> image;
    Conf::FrameInfo frameInfo;
    int count = 30;
    double scale = 1.0;
    std::int32_t startAngle = 0;
    std::int32_t angleSpread = 30;
    int direction = -90;
    double speed = 0.05;
    double rotation = 0;
    double swing = 0;
    std::int32_t swingAngle = 45;
};

}  // namespace Korvel::Proc
