#include "engine/effects/Stabilizer.h"

#include "engine/ff/FFError.h"
#include "engine/frames/DataVideoFF.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Korvel::FF {

namespace {

// A value for a filter option string: ':' and '\' escaped, then the whole
// quoted so that the graph parser keeps it.
std::string quoted(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '\\' || c == ':' || c == '\'')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace

void Stabilizer::SetSettings(const Proc::Settings& settings) {
    EffectBase::SetSettings(settings);
    if (!settings_.twoPass)
        KORVEL_THROW(Proc::FilterException(), "The stabilizer works in two passes only");
    graph_.Reset();
}

void Stabilizer::build(const AVFrame& like) {
    const Proc::SettingsEffectStabilizer& s = settings_;
    std::string options = "result=" + quoted(s.transformsPath);
    const char* filter;
    if (s.analysis) {
        filter = "vidstabdetect";
        options += ":shakiness=" + std::to_string(std::clamp(s.shakiness, 1, 10)) +
                   ":accuracy=" + std::to_string(std::clamp(s.accuracy, 1, 15)) +
                   ":stepsize=" + std::to_string(std::clamp(s.stepSize, 1, 32)) +
                   ":mincontrast=" + std::to_string(std::clamp(s.minContrast, 0, 100) / 100.0) +
                   ":tripod=" + std::to_string(std::max(s.tripod, 0));
    } else {
        filter = "vidstabtransform";
        options = "input=" + quoted(s.transformsPath) + ":smoothing=" + std::to_string(std::max(s.smoothing, 0)) +
                  ":optzoom=" + std::to_string(std::clamp(s.optZoom, 0, 2)) +
                  ":crop=" + (s.crop ? std::string("black") : std::string("keep")) +
                  ":relative=" + std::to_string(s.relative ? 1 : 0) +
                  ":interpol=" + std::to_string(std::clamp(s.interpolation, 0, 3)) +
                  ":tripod=" + std::to_string(s.tripod > 0 ? 1 : 0);
    }
    // libvidstab works on planar YUV; packed pictures trip it up.
    const AVPixelFormat format = static_cast<AVPixelFormat>(like.format);
    const bool planarYuv = format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUV422P ||
                           format == AV_PIX_FMT_YUV444P || format == AV_PIX_FMT_YUV410P ||
                           format == AV_PIX_FMT_YUV411P || format == AV_PIX_FMT_YUV440P;
    if (const int error = graph_.Build(like, filter, options, true, planarYuv ? nullptr : "yuv420p"); error < 0)
        ThrowError(error, std::string("Can not build the stabilizer (") + filter + ")");
}

void Stabilizer::Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) {
    const auto* data = dynamic_cast<const Proc::DataVideoFF*>(frame.get());
    if (!data)
        KORVEL_THROW(Proc::FilterException(), "The stabilizer takes only the engine's own frames");
    const AVFrame& picture = data->GetAVFrame();
    if (!graph_.Fits(picture))
        build(picture);
    graph_.Push(&picture, frame->GetTime(), frame->GetDuration(), "Stabilizing failed");
    FramePtr result = graph_.Pull("Stabilizing failed");
    if (!result)
        KORVEL_THROW(Proc::FilterException(), "The stabilizer held back a frame");
    if (settings_.analysis)
        return;  // the frame passes as it came
    frame = Proc::DataVideoFF::Wrap(std::move(result), frame->GetTime(), frame->GetDuration());
}

}  // namespace Korvel::FF
