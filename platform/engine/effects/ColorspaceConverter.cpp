#include "engine/effects/ColorspaceConverter.h"

#include "engine/IDataVideo.h"
#include "engine/ProcException.h"
#include "engine/effects/LastConversion.h"
#include "engine/effects/VideoFrames.h"
#include "engine/ff/Codes.h"
#include "engine/frames/AlphaBlend.h"
#include "engine/frames/BgraConverter.h"
#include "engine/frames/FramePools.h"
#include "engine/frames/FrameScaler.h"

extern "C" {
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <string>
#include <utility>

namespace Korvel::FF {

struct ColorspaceConverter::Impl {
    BgraPool pool;
    BgraConverter converter;
    FrameScaler scaler{SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT};
    // With the settings it was made with.
    LastConversion last;
};

ColorspaceConverter::ColorspaceConverter() : impl_(std::make_unique<Impl>()) {}

ColorspaceConverter::~ColorspaceConverter() = default;

void ColorspaceConverter::SetSettings(const Proc::Settings& settings) {
    EffectBase::SetSettings(settings);
    impl_->last = LastConversion();
}

namespace {

bool hasAlpha(AVPixelFormat format) {
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    return desc && (desc->flags & AV_PIX_FMT_FLAG_ALPHA);
}

}  // namespace

boost::intrusive_ptr<Proc::IDataVideo> ColorspaceConverter::flattened(
    const boost::intrusive_ptr<Proc::IDataVideo>& frame) {
    const boost::intrusive_ptr<Proc::IDataVideo> bgra = ToBgra(frame, false, impl_->pool, impl_->converter);
    const AVFrame& source = FrameOf(*bgra);
    boost::intrusive_ptr<Proc::IDataVideo> pad =
        WrapLike(impl_->pool.Get(source.width, source.height, source.sample_aspect_ratio), *frame);
    pad->Fill(settings_.padColor);
    const AVFrame& target = FrameOf(*pad);
    BlendOver({source.data[0], source.linesize[0], source.width, source.height},
              {target.data[0], target.linesize[0], target.width, target.height}, 0, 0, 255);
    return pad;
}

void ColorspaceConverter::Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) {
    if (!frame)
        return;
    const AVPixelFormat format = AVPixelFormatOf(static_cast<PixFmt>(settings_.pixelFormat));
    if (format == AV_PIX_FMT_NONE)
        KORVEL_THROW_PROC(Proc::FilterException(), Proc::TE_UNKNOWN,
                          "Can not convert frames to pixel format " + std::to_string(settings_.pixelFormat));
    const auto inputFormat = static_cast<AVPixelFormat>(FrameOf(*frame).format);
    if (inputFormat == format)
        return;
    if (auto kept = impl_->last.Find(*frame)) {
        frame = std::move(kept);
        return;
    }
    boost::intrusive_ptr<Proc::IDataVideo> input = frame;
    if (settings_.flattenAlpha && hasAlpha(inputFormat) && !hasAlpha(format))
        input = flattened(frame);
    const AVFrame& source = FrameOf(*input);
    FramePtr converted = NewPooledFrame(format, source.width, source.height, source.sample_aspect_ratio);
    try {
        impl_->scaler.Scale(source, *converted);
    } catch (const Proc::ProcException&) {
        KORVEL_THROW_PROC(Proc::FilterException(), Proc::TE_UNKNOWN, "Can not convert frames to this pixel format");
    }
    boost::intrusive_ptr<Proc::IDataVideo> result = WrapLike(std::move(converted), *frame);
    impl_->last.Keep(*frame, *result);
    frame = std::move(result);
}

}  // namespace Korvel::FF
