#include "engine/compose/ImageBlender.h"

#include "engine/IDataVideo.h"
#include "engine/frames/AlphaBlend.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace Korvel::FF {

namespace {

MutableBgraRows rowsOf(const AVFrame& frame) {
    return {frame.data[0], frame.linesize[0], frame.width, frame.height};
}

}  // namespace

void ImageBlender::blendOnto(const boost::intrusive_ptr<Proc::IDataVideo>& source, const AVFrame& target) {
    const boost::intrusive_ptr<Proc::IDataVideo> bgra = ToBgra(source, false, scratch_, converter_);
    const AVFrame& pixels = FrameOf(*bgra);
    BlendOver({pixels.data[0], pixels.linesize[0], pixels.width, pixels.height}, rowsOf(target), settings_.x,
              settings_.y, settings_.alpha);
}

boost::intrusive_ptr<Proc::IDataVideo> ImageBlender::ProcessLayers(
    const std::vector<boost::intrusive_ptr<Proc::IDataVideo>>& layers, long long, long long) {
    if (layers.size() < 2)
        return layers.empty() ? nullptr : layers.front();
    const boost::intrusive_ptr<Proc::IDataVideo>& bottom = layers.front();
    const AVFrame& below = FrameOf(*bottom);
    FramePtr composed = pool_.Get(below.width, below.height, below.sample_aspect_ratio);
    if (below.format == AV_PIX_FMT_BGRA) {
        if (av_frame_copy(composed.get(), &below) < 0)
            KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_UNKNOWN, "Can not copy a frame");
    } else {
        converter_.Convert(*bottom, composed->data[0], composed->linesize[0]);
    }
    for (std::size_t i = 1; i < layers.size(); ++i)
        blendOnto(layers[i], *composed);
    return WrapLike(std::move(composed), *bottom);
}

void ImageBlender::Blend(const boost::intrusive_ptr<Proc::IDataVideo>& source, Proc::IDataVideo& target) {
    const AVFrame& pixels = FrameOf(target);
    if (pixels.format != AV_PIX_FMT_BGRA || !av_frame_is_writable(const_cast<AVFrame*>(&pixels)))
        KORVEL_THROW_PROC(Proc::FilterException(), Proc::TE_UNKNOWN, "Can blend only onto a writable BGRA frame");
    blendOnto(source, pixels);
}

}  // namespace Korvel::FF
