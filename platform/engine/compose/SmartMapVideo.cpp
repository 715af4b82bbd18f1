#include "engine/compose/SmartMapVideo.h"

#include "engine/filters/Retimed.h"
#include "engine/ff/FFError.h"
#include "engine/frames/DataVideoFF.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <algorithm>
#include <cstring>

namespace Korvel::FF {

boost::intrusive_ptr<const Conf::IFormatCodecVideo> SmartMapVideo::GetFormatCodec() const {
    Guard guard(mutex_);
    const Layer* layer = bottom();
    return layer ? layer->stream->GetFormatCodec() : nullptr;
}

void VideoMapKind::Prime(Stream& stream, Cursor& cursor, long long position, long long end, long long time) {
    while (!cursor.ended && (!cursor.frame || cursor.end <= time)) {
        boost::intrusive_ptr<Proc::IDataVideo> frame = stream.Read();
        if (!frame) {
            cursor.ended = true;
            cursor.frame.reset();
            break;
        }
        const long long start = frame->GetTime() + position;
        // A frame without duration lasts until the layer ends.
        const long long frameEnd = frame->GetDuration() > 0 ? start + frame->GetDuration() : end;
        if (frameEnd <= time)
            continue;
        cursor.frame = std::move(frame);
        cursor.end = frameEnd;
    }
}

bool SmartMapVideo::frameAt(Layer& layer, long long time) {
    if (!layer.entered)
        enter(layer, time);
    VideoMapKind::Prime(*layer.stream, layer.cursor, layer.position, layer.End(), time);
    return layer.cursor.frame != nullptr;
}

boost::intrusive_ptr<Proc::IDataVideo> SmartMapVideo::gap() {
    Conf::FrameInfo info;
    if (const auto format = bottom()->stream->GetFormatCodec())
        info = format->GetFrameInfo();
    const int width = std::max(1, static_cast<int>(info.width));
    const int height = std::max(1, static_cast<int>(info.height));
    if (!clear_ || clear_->width != width || clear_->height != height) {
        FramePtr clear(av_frame_alloc());
        if (!clear)
            ThrowError(AVERROR(ENOMEM), "Can not make a transparent frame");
        clear->format = AV_PIX_FMT_BGRA;
        clear->width = width;
        clear->height = height;
        clear->sample_aspect_ratio = {static_cast<int>(info.aspectNum), static_cast<int>(info.aspectDen)};
        if (const int error = av_frame_get_buffer(clear.get(), 32); error < 0)
            ThrowError(error, "Can not make a transparent frame");
        for (int y = 0; y < height; ++y)
            std::memset(clear->data[0] + static_cast<std::ptrdiff_t>(y) * clear->linesize[0], 0,
                        static_cast<std::size_t>(width) * 4);
        clear_ = std::move(clear);
    }
    FramePtr shared(av_frame_clone(clear_.get()));
    if (!shared)
        ThrowError(AVERROR(ENOMEM), "Can not make a transparent frame");
    return Proc::DataVideoFF::Wrap(std::move(shared), 0, 0);
}

namespace {

// Video maps work in microseconds.
long long same(long long time) { return time; }

}  // namespace

boost::intrusive_ptr<Proc::IDataVideo> SmartMapVideo::readAt(long long time) {
    gatherActive(time, same, active_);
    long long next = nextEdge(time, same);
    // After a seek the frame starts where what covers the time starts.
    long long start = justSought() ? previousEdge(time, same) : time;
    for (Layer* layer : active_) {
        if (!frameAt(*layer, time))
            continue;
        frames_.push_back(layer->cursor.frame);
        shown_.push_back(layer);
        next = std::min(next, layer->cursor.end);
        const long long frameStart = layer->cursor.frame->GetTime() + layer->position;
        if (frameStart <= time)
            start = std::max(start, frameStart);
    }
    start = std::min(start, time);
    time = start;
    boost::intrusive_ptr<Proc::IDataVideo> out;
    const Effect* effect = effectAt(time, same);
    if (effect && effect->layers && !frames_.empty()) {
        const long long from = effect->TimeAt(time);
        out = effect->layers->ProcessLayers(frames_, from, effect->TimeAt(next) - from);
    } else {
        out = frames_.empty() ? gap() : frames_.back();
        if (effect) {
            const long long from = effect->TimeAt(time);
            // The effect sees its own time; the layer's frame object stays as it was.
            out = Retimed(std::move(out), from, effect->TimeAt(next) - from);
            effect->effect->Process(out);
        }
    }
    // A layer frame that ends with this output is handed on, not kept.
    for (std::size_t i = 0; i < frames_.size(); ++i)
        if (frames_[i] == out && shown_[i]->cursor.end == next)
            shown_[i]->cursor.frame.reset();
    frames_.clear();
    shown_.clear();
    return out ? Retimed(std::move(out), time, next - time) : nullptr;
}

}  // namespace Korvel::FF
