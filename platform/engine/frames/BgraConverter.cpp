#include "engine/frames/BgraConverter.h"

#include "engine/ProcException.h"
#include "engine/frames/DataVideoFF.h"

#include <string>

extern "C" {
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace Korvel::FF {

void BgraConverter::ContextFreer::operator()(SwsContext* context) const { sws_freeContext(context); }

namespace {

void keepBuffer(void*, std::uint8_t*) {}

}  // namespace

BgraConverter::BgraConverter() : output_(av_frame_alloc()) {
    if (!output_)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUT_OF_MEMORY, "Can not make a frame converter");
}
BgraConverter::~BgraConverter() = default;

void BgraConverter::Convert(const Proc::IDataVideo& frame, std::uint8_t* target, int stride) {
    const auto* data = dynamic_cast<const Proc::DataVideoFF*>(&frame);
    if (!data)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_UNKNOWN, "Can not convert a frame of another engine");
    const AVFrame& source = data->GetAVFrame();
    const Key key{source.width, source.height, source.format};
    if (!context_ || !(key == key_)) {
        context_.reset();
        std::unique_ptr<SwsContext, ContextFreer> context(sws_alloc_context());
        if (context) {
            av_opt_set_int(context.get(), "srcw", source.width, 0);
            av_opt_set_int(context.get(), "srch", source.height, 0);
            av_opt_set_int(context.get(), "src_format", source.format, 0);
            av_opt_set_int(context.get(), "dstw", source.width, 0);
            av_opt_set_int(context.get(), "dsth", source.height, 0);
            av_opt_set_int(context.get(), "dst_format", AV_PIX_FMT_BGRA, 0);
            av_opt_set_int(context.get(), "sws_flags", SWS_BICUBIC, 0);
            // Slices of one picture on all cores.
            av_opt_set_int(context.get(), "threads", 0, 0);
        }
        if (!context || sws_init_context(context.get(), nullptr, nullptr) < 0)
            KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_UNKNOWN,
                              "Can not convert frames of format " + std::to_string(source.format));
        context_ = std::move(context);
        key_ = key;
    }
    // The scaler runs its slice threads only for frames, whose first buffer
    // must be set: the target is lent to it without being owned.
    AVFrame* output = output_.get();
    output->format = AV_PIX_FMT_BGRA;
    output->width = source.width;
    output->height = source.height;
    output->data[0] = target;
    output->linesize[0] = stride;
    output->buf[0] = av_buffer_create(target, static_cast<std::size_t>(stride) * source.height, &keepBuffer, nullptr, 0);
    if (!output->buf[0])
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUT_OF_MEMORY, "Can not convert a frame");
    const int error = sws_scale_frame(context_.get(), output, &source);
    av_frame_unref(output);
    if (error < 0)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_UNKNOWN, "Can not convert a frame");
}

}  // namespace Korvel::FF
