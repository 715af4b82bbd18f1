#include "engine/effects/VideoFrames.h"

#include "engine/ProcException.h"
#include "engine/core/Property.h"
#include "engine/formats/FormatDescription.h"
#include "engine/frames/BgraConverter.h"
#include "engine/frames/DataVideoFF.h"

extern "C" {
#include <libavutil/buffer.h>
}

#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <mutex>
#include <utility>

namespace Korvel::FF {

namespace {

// Rows of BGRA frames start 32-byte aligned.
int strideOf(int width) { return (width * 4 + 31) & ~31; }

// The buffer pool for frames of `size` bytes that every BgraPool of that
// size shares while one holds it.
std::shared_ptr<AVBufferPool> sharedPool(std::size_t size) {
    static std::mutex mutex;
    static std::map<std::size_t, std::weak_ptr<AVBufferPool>> pools;
    const std::lock_guard<std::mutex> lock(mutex);
    // Sizes no pool holds any more go.
    for (auto it = pools.begin(); it != pools.end();)
        it = it->second.expired() ? pools.erase(it) : std::next(it);
    std::weak_ptr<AVBufferPool>& entry = pools[size];
    std::shared_ptr<AVBufferPool> pool = entry.lock();
    if (!pool) {
        AVBufferPool* made = av_buffer_pool_init(size, nullptr);
        if (!made)
            KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUT_OF_MEMORY, "Can not make a frame pool");
        // Frames still out keep their buffers until they let go.
        pool.reset(made, [](AVBufferPool* gone) { av_buffer_pool_uninit(&gone); });
        entry = pool;
    }
    return pool;
}

}  // namespace

const AVFrame& FrameOf(const Proc::IDataVideo& frame) {
    const auto* data = dynamic_cast<const Proc::DataVideoFF*>(&frame);
    if (!data)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_UNKNOWN, "Can not process a frame of another engine");
    return data->GetAVFrame();
}

bool SameBuffers(const AVFrame& a, const AVFrame& b) {
    if (a.format != b.format || a.width != b.width || a.height != b.height || !a.data[0])
        return false;
    for (int plane = 0; plane < AV_NUM_DATA_POINTERS; ++plane)
        if (a.data[plane] != b.data[plane] || a.linesize[plane] != b.linesize[plane])
            return false;
    return true;
}

BgraPool::BgraPool() = default;
BgraPool::~BgraPool() = default;

FramePtr BgraPool::Get(int width, int height, AVRational aspect) {
    if (!pool_ || width != width_ || height != height_) {
        // Scalers may write a little past the last row.
        pool_ = sharedPool(static_cast<std::size_t>(strideOf(width)) * height + AV_INPUT_BUFFER_PADDING_SIZE);
        width_ = width;
        height_ = height;
    }
    FramePtr frame(av_frame_alloc());
    if (frame)
        frame->buf[0] = av_buffer_pool_get(pool_.get());
    if (!frame || !frame->buf[0])
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUT_OF_MEMORY, "Can not make a frame");
    frame->format = AV_PIX_FMT_BGRA;
    frame->width = width;
    frame->height = height;
    frame->sample_aspect_ratio = aspect;
    frame->data[0] = frame->buf[0]->data;
    frame->linesize[0] = strideOf(width);
    return frame;
}

boost::intrusive_ptr<Proc::IDataVideo> WrapLike(FramePtr frame, const Proc::IDataVideo& like) {
    if (const auto* data = dynamic_cast<const Proc::DataVideoFF*>(&like))
        return data->Rewrap(std::move(frame), like.GetTime(), like.GetDuration());
    return Proc::DataVideoFF::Wrap(std::move(frame), like.GetTime(), like.GetDuration());
}

boost::intrusive_ptr<Proc::IDataVideo> ToBgra(const boost::intrusive_ptr<Proc::IDataVideo>& frame, bool writable,
                                              BgraPool& pool, BgraConverter& converter) {
    const AVFrame& source = FrameOf(*frame);
    // Only reads the frame's buffer references.
    const bool free = av_frame_is_writable(const_cast<AVFrame*>(&source)) != 0;
    if (source.format == AV_PIX_FMT_BGRA && (!writable || free))
        return frame;
    FramePtr bgra = pool.Get(source.width, source.height, source.sample_aspect_ratio);
    if (source.format == AV_PIX_FMT_BGRA) {
        if (const int error = av_frame_copy(bgra.get(), &source); error < 0)
            KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_UNKNOWN, "Can not copy a frame");
    } else {
        converter.Convert(*frame, bgra->data[0], bgra->linesize[0]);
    }
    return WrapLike(std::move(bgra), *frame);
}

void ScaleAlpha(const Proc::IDataVideo& frame, double factor) {
    const AVFrame& pixels = FrameOf(frame);
    std::uint8_t scaled[256];
    for (int alpha = 0; alpha < 256; ++alpha)
        scaled[alpha] = static_cast<std::uint8_t>(std::lround(alpha * factor));
    for (int y = 0; y < pixels.height; ++y) {
        std::uint8_t* row = pixels.data[0] + static_cast<std::ptrdiff_t>(y) * pixels.linesize[0];
        for (int x = 0; x < pixels.width; ++x)
            row[x * 4 + 3] = scaled[row[x * 4 + 3]];
    }
}

boost::intrusive_ptr<const Conf::IFormatCodecVideo> WithFrameInfo(
    const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& format, const Conf::FrameInfo& info) {
    if (!format)
        return format;
    const Core::Property& properties = format->GetProperties();
    auto same = [&](const char* tag, std::uint32_t value) {
        return properties.ChildExists(tag) && properties[tag].GetInt64() == value;
    };
    if (same(Conf::IFormatCodecVideo::TAG_WIDTH, info.width) && same(Conf::IFormatCodecVideo::TAG_HEIGHT, info.height) &&
        same(Conf::IFormatCodecVideo::TAG_ASPECTX, info.aspectNum) &&
        same(Conf::IFormatCodecVideo::TAG_ASPECTY, info.aspectDen))
        return format;
    Core::Property changed = properties;
    changed[Conf::IFormatCodecVideo::TAG_WIDTH].SetInt64(info.width);
    changed[Conf::IFormatCodecVideo::TAG_HEIGHT].SetInt64(info.height);
    changed[Conf::IFormatCodecVideo::TAG_ASPECTX].SetInt64(info.aspectNum);
    changed[Conf::IFormatCodecVideo::TAG_ASPECTY].SetInt64(info.aspectDen);
    return Conf::FormatCodecVideoDescription::Create(std::move(changed), format->GetMetadata());
}

}  // namespace Korvel::FF
