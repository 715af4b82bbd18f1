#include "engine/transitions/VideoTransition.h"

#include "engine/IDataVideo.h"
#include "engine/ProcException.h"
#include "engine/Settings.h"
#include "engine/transitions/Pictures.h"
#include "engine/transitions/TransitionRenderer.h"
#include "engine/transitions/TransitionRenderers.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <algorithm>
#include <cstring>
#include <string>

namespace Korvel::FF {

namespace {

Picture pictureOf(const AVFrame& frame) {
    return {frame.data[0], frame.linesize[0], frame.width, frame.height};
}

}  // namespace

VideoTransition::VideoTransition() = default;
VideoTransition::~VideoTransition() = default;

void VideoTransition::SetSettings(const Proc::Settings& settings) {
    std::unique_ptr<TransitionRenderer> renderer = CreateTransitionRenderer(settings);
    if (!renderer)
        KORVEL_THROW(Proc::FilterException(),
                     std::string("A video transition can not take settings of ") + settings.GetClassId());
    renderer_ = std::move(renderer);
}

boost::intrusive_ptr<Proc::IDataVideo> VideoTransition::ProcessLayers(
    const std::vector<boost::intrusive_ptr<Proc::IDataVideo>>& layers, long long time, long long) {
    if (layers.size() < 2)
        return layers.empty() ? nullptr : layers.back();
    const boost::intrusive_ptr<Proc::IDataVideo>& outgoing = layers[layers.size() - 2];
    const boost::intrusive_ptr<Proc::IDataVideo>& incoming = layers.back();
    const double progress = std::clamp(mapping_.Progress(time), 0.0, 1.0);
    if (progress <= 0 || !renderer_)
        return outgoing;
    if (progress >= 1)
        return incoming;
    const boost::intrusive_ptr<Proc::IDataVideo> a = ToBgra(outgoing, false, scratchA_, converter_);
    const boost::intrusive_ptr<Proc::IDataVideo> b = ToBgra(incoming, false, scratchB_, converter_);
    const AVFrame& from = FrameOf(*a);
    const AVFrame& to = FrameOf(*b);
    TransitionPictures pictures{pictureOf(from), pictureOf(to), {}};
    FramePtr fitted;
    if (to.width != from.width || to.height != from.height) {
        // B on a clear frame of A's size.
        fitted = fitted_.Get(from.width, from.height, from.sample_aspect_ratio);
        const int rowBytes = std::min(from.width, to.width) * 4;
        for (int y = 0; y < from.height; ++y) {
            std::uint8_t* row = fitted->data[0] + static_cast<std::ptrdiff_t>(y) * fitted->linesize[0];
            std::memset(row, 0, static_cast<std::size_t>(from.width) * 4);
            if (y < to.height)
                std::memcpy(row, to.data[0] + static_cast<std::ptrdiff_t>(y) * to.linesize[0], rowBytes);
        }
        pictures.b = pictureOf(*fitted);
    }
    FramePtr drawn = pool_.Get(from.width, from.height, from.sample_aspect_ratio);
    pictures.out = {drawn->data[0], drawn->linesize[0], from.width, from.height};
    renderer_->Render(pictures, progress);
    return WrapLike(std::move(drawn), *outgoing);
}

}  // namespace Korvel::FF
