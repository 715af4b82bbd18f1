#include "engine/frames/FrameScaler.h"

#include "engine/ProcException.h"
#include "engine/ff/FFError.h"
#include "engine/ff/WorkerThreads.h"

extern "C" {
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <string>
#include <utility>

namespace Korvel::FF {

bool FrameScaler::Key::operator==(const Key& other) const {
    return width == other.width && height == other.height && format == other.format &&
           targetWidth == other.targetWidth && targetHeight == other.targetHeight &&
           targetFormat == other.targetFormat && colours == other.colours && targetColours == other.targetColours;
}

void FrameScaler::ContextFreer::operator()(SwsContext* context) const { sws_freeContext(context); }

namespace {

std::string sizeOf(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

}  // namespace

std::string FrameScaler::failure(const Key& key) {
    return "Can not convert frames of format " + std::to_string(key.format) + " at " + sizeOf(key.width, key.height) +
           " to format " + std::to_string(key.targetFormat) + " at " + sizeOf(key.targetWidth, key.targetHeight);
}

FrameScaler::FrameScaler(int flags, int threads) : flags_(flags), threads_(threads > 0 ? threads : WorkerThreads()) {}

FrameScaler::~FrameScaler() = default;

void FrameScaler::Scale(const AVFrame& source, AVFrame& target) {
    const Key key{source.width,  source.height, source.format,      target.width,
                  target.height, target.format, ColoursOf(source), ColoursOf(target)};
    if (!context_ || !(key == key_)) {
        context_.reset();
        std::unique_ptr<SwsContext, ContextFreer> context(sws_alloc_context());
        // Between YUV matrices libswscale goes through RGB, which slices
        // would do apart, with seams where they meet.
        const bool throughRgb = key.colours && key.targetColours && key.colours->matrix != key.targetColours->matrix;
        const std::pair<const char*, int> options[] = {
            {"srcw", key.width},           {"srch", key.height},           {"src_format", key.format},
            {"dstw", key.targetWidth},     {"dsth", key.targetHeight},     {"dst_format", key.targetFormat},
            {"sws_flags", flags_},         {"threads", throughRgb ? 1 : threads_}};
        // An option out of range keeps its default, which would convert
        // something else.
        bool set = context != nullptr;
        for (const auto& [name, value] : options)
            set = set && av_opt_set_int(context.get(), name, value, 0) >= 0;
        if (!set || sws_init_context(context.get(), nullptr, nullptr) < 0)
            KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_UNKNOWN, failure(key));
        SetColours(*context, key.colours, key.targetColours);
        context_ = std::move(context);
        key_ = key;
    }
    // The scaler runs its slice threads only for whole frames.
    if (const int error = sws_scale_frame(context_.get(), &target, &source); error < 0)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_UNKNOWN, failure(key) + ": " + ErrorText(error));
    if (key.targetColours && target.colorspace == AVCOL_SPC_UNSPECIFIED)
        target.colorspace = key.targetColours->matrix;
    if (key.targetColours && target.color_range == AVCOL_RANGE_UNSPECIFIED)
        target.color_range = key.targetColours->full ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
}

}  // namespace Korvel::FF
