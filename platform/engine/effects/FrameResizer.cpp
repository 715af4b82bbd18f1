#include "engine/effects/FrameResizer.h"

#include "engine/IDataVideo.h"
#include "engine/ProcException.h"
#include "engine/effects/ResizeLayout.h"
#include "engine/effects/SettingsResizer.h"

extern "C" {
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <cstring>
#include <utility>

namespace Korvel::FF {

FrameResizer::FrameResizer()
    : scaler_(SWS_BICUBIC),
      bestScaler_(SWS_LANCZOS | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP),
      part_(av_frame_alloc()) {
    if (!part_)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUT_OF_MEMORY, "Can not make a resizer");
}

FrameResizer::~FrameResizer() = default;

namespace {

void fill(AVFrame& frame, const std::array<std::uint8_t, 4>& color) {
    const std::uint8_t bgra[4] = {color[2], color[1], color[0], color[3]};
    for (int y = 0; y < frame.height; ++y) {
        std::uint8_t* row = frame.data[0] + static_cast<std::ptrdiff_t>(y) * frame.linesize[0];
        for (int x = 0; x < frame.width; ++x)
            std::memcpy(row + x * 4, bgra, 4);
    }
}

AVRational rationalOf(const Conf::FrameInfo& info) {
    return {static_cast<int>(info.aspectNum), static_cast<int>(info.aspectDen)};
}

}  // namespace

boost::intrusive_ptr<Proc::IDataVideo> FrameResizer::Resize(const boost::intrusive_ptr<Proc::IDataVideo>& frame,
                                                             const Proc::SettingsResizer& settings) {
    const ResizeLayout layout = LayoutOf(settings, frame->GetFrameInfo());
    boost::intrusive_ptr<Proc::IDataVideo> input = frame;
    const PixelRect& part = layout.source;
    const bool crops = part.width != static_cast<int>(frame->GetFrameInfo().width) ||
                       part.height != static_cast<int>(frame->GetFrameInfo().height);
    // A part of a picture is taken from its BGRA form, where any pixel can
    // start a row.
    if (crops)
        input = ToBgra(frame, false, cropPool_, converter_);
    const AVFrame& source = FrameOf(*input);
    if (source.width <= 0 || source.height <= 0)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_UNKNOWN, "Can not resize an empty frame");

    const PixelRect& place = layout.target;
    // A whole picture at its own size is only converted, on the converter's
    // threads, or passed on as it is.
    if (!crops && !layout.HasBars() && place.width == part.width && place.height == part.height &&
        settings.scalingMethod != Proc::SettingsResizer::SCALE_BEST) {
        // A BGRA picture of that size and pixel shape is its own result.
        if (source.format == AV_PIX_FMT_BGRA && av_cmp_q(source.sample_aspect_ratio, rationalOf(layout.output)) == 0)
            return frame;
        FramePtr target = pool_.Get(place.width, place.height, rationalOf(layout.output));
        converter_.Convert(*input, target->data[0], target->linesize[0]);
        return WrapLike(std::move(target), *frame);
    }
    FramePtr target = pool_.Get(static_cast<int>(layout.output.width), static_cast<int>(layout.output.height),
                                rationalOf(layout.output));
    // The scaler may write past the picture's width, so a picture between
    // bars is scaled apart and copied in.
    FramePtr picture = layout.HasBars() ? picturePool_.Get(place.width, place.height, rationalOf(layout.output)) : nullptr;
    AVFrame& scaled = picture ? *picture : *target;

    const AVFrame* whole = &source;
    if (crops) {
        if (av_frame_ref(part_.get(), &source) < 0)
            KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUT_OF_MEMORY, "Can not resize a frame");
        part_->data[0] += static_cast<std::ptrdiff_t>(part.y) * source.linesize[0] + part.x * 4;
        part_->width = part.width;
        part_->height = part.height;
        whole = part_.get();
    }
    FrameScaler& scaler = settings.scalingMethod == Proc::SettingsResizer::SCALE_BEST ? bestScaler_ : scaler_;
    try {
        scaler.Scale(*whole, scaled);
    } catch (...) {
        av_frame_unref(part_.get());
        throw;
    }
    av_frame_unref(part_.get());
    if (picture) {
        fill(*target, settings.fillColor);
        for (int y = 0; y < place.height; ++y)
            std::memcpy(target->data[0] + static_cast<std::ptrdiff_t>(place.y + y) * target->linesize[0] + place.x * 4,
                        picture->data[0] + static_cast<std::ptrdiff_t>(y) * picture->linesize[0],
                        static_cast<std::size_t>(place.width) * 4);
    }
    return WrapLike(std::move(target), *frame);
}

}  // namespace Korvel::FF
