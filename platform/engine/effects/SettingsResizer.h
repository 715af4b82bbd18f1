#pragma once

#include <engine/FrameInfo.h>
#include <engine/Settings.h>

#include <array>
#include <cstdint>
#include <string>

namespace Korvel::Proc {

// Resizing of video frames into a target frame, by the resize effect
// (IResize) or the resize filter (IFilterResize).
class SettingsResizer : public SettingsOf<SettingsResizer> {
public:
    static constexpr const char* CLASS_ID = "SettingsResizer";

    // Resize kinds. Any kind other than KIND_NONE resizes into the target
    // frame as the fit mode says.
    static constexpr int KIND_NONE = 0;  // frames keep their size
    static constexpr int KIND_FIT = 4;

    // Fit modes. The picture always keeps its displayed shape, except with
    // FIT_STRETCH; it is centred in the output frame.
    static constexpr int FIT_STRETCH = 1;    // the output is the target frame, the picture fills it
    static constexpr int FIT_INSIDE = 2;     // the picture scaled to fit inside the target frame is the output
    static constexpr int FIT_LETTERBOX = 3;  // the output is the target frame, bars of the fill colour
    static constexpr int FIT_CROP = 4;       // the output is the target frame, the picture covers it, overflow cut off
    static constexpr int FIT_SHRINK = 5;     // as FIT_INSIDE, but a picture is never enlarged
    // Any other fit mode letterboxes.

    // Scaling methods; any other value scales bicubically.
    static constexpr int SCALE_DEFAULT = 0;  // bicubic
    static constexpr int SCALE_BEST = 9;     // Lanczos, for still pictures and previews

    SettingsResizer() = default;
    SettingsResizer(const Conf::FrameInfo& frameInfo, int resizeKind, int fitMode, int scalingMethod)
        : frameInfo(frameInfo), resizeKind(resizeKind), fitMode(fitMode), scalingMethod(scalingMethod) {}

    // The size and pixel shape of the frames made of frames of `input`. A
    // target of zero width or height keeps the input's size.
    Conf::FrameInfo GetOutputFrameSize(const Conf::FrameInfo& input) const;

    // The target frame: width, height and pixel aspect ratio.
    Conf::FrameInfo frameInfo;
    // The colour of the bars: red, green, blue, alpha.
    std::array<std::uint8_t, 4> fillColor{{0, 0, 0, 0}};
    int resizeKind = KIND_NONE;
    int fitMode = FIT_LETTERBOX;
    int scalingMethod = SCALE_DEFAULT;
    // An ImplNames value.
    std::string implName = ImplNames::DEFAULT;
};

}  // namespace Korvel::Proc
