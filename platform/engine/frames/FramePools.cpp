#include "engine/frames/FramePools.h"

#include "engine/ProcException.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/imgutils.h>
}

#include <list>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Korvel::FF {

namespace {

constexpr int rowAlignment = 32;
// Pools of formats and sizes not used for a while are let go.
constexpr std::size_t keptPools = 8;

struct PoolFreer {
    void operator()(AVBufferPool* pool) const { av_buffer_pool_uninit(&pool); }
};

// Where the planes of one format and size lie in their buffer.
struct PoolLayout {
    AVPixelFormat format;
    int width;
    int height;
    int strides[4] = {};
    std::size_t offsets[4] = {};
    std::size_t sizes[4] = {};  // 0 for a plane the format lacks
    std::size_t size = 0;
};

PoolLayout layoutOf(AVPixelFormat format, int width, int height) {
    PoolLayout layout{format, width, height};
    if (av_image_check_size(static_cast<unsigned>(width), static_cast<unsigned>(height), 0, nullptr) < 0 ||
        av_image_fill_linesizes(layout.strides, format, width) < 0)
        throw std::invalid_argument("FramePools");
    std::ptrdiff_t strides[4];
    for (int plane = 0; plane < 4; ++plane) {
        layout.strides[plane] = FFALIGN(layout.strides[plane], rowAlignment);
        strides[plane] = layout.strides[plane];
    }
    if (av_image_fill_plane_sizes(layout.sizes, format, height, strides) < 0)
        throw std::invalid_argument("FramePools");
    for (int plane = 0; plane < 4; ++plane) {
        layout.offsets[plane] = layout.size;
        layout.size += FFALIGN(layout.sizes[plane], static_cast<std::size_t>(rowAlignment));
    }
    return layout;
}

struct Pool {
    PoolLayout layout;
    std::unique_ptr<AVBufferPool, PoolFreer> buffers;
};

class Pools {
public:
    // A buffer for frames of that format and size, and where their planes lie.
    AVBufferRef* Get(AVPixelFormat format, int width, int height, PoolLayout& layout) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto pool = pools_.begin();
        while (pool != pools_.end() &&
               (pool->layout.format != format || pool->layout.width != width || pool->layout.height != height))
            ++pool;
        if (pool == pools_.end()) {
            PoolLayout made = layoutOf(format, width, height);
            std::unique_ptr<AVBufferPool, PoolFreer> buffers(
                av_buffer_pool_init(made.size + AV_INPUT_BUFFER_PADDING_SIZE, nullptr));
            if (!buffers)
                KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUT_OF_MEMORY, "Can not make a frame pool");
            pools_.push_front(Pool{made, std::move(buffers)});
            if (pools_.size() > keptPools)
                pools_.pop_back();
        } else if (pool != pools_.begin()) {
            pools_.splice(pools_.begin(), pools_, pool);
        }
        layout = pools_.front().layout;
        return av_buffer_pool_get(pools_.front().buffers.get());
    }

private:
    std::mutex mutex_;  // guards pools_
    std::list<Pool> pools_;  // most recently used first
};

// Never destroyed: frames may go back to their pools while the process ends.
Pools& pools() {
    static Pools* instance = new Pools();
    return *instance;
}

}  // namespace

FramePtr NewPooledFrame(AVPixelFormat format, int width, int height, AVRational aspect) {
    FramePtr frame(av_frame_alloc());
    if (!frame)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUT_OF_MEMORY, "Can not make a frame");
    PoolLayout layout{};
    frame->buf[0] = pools().Get(format, width, height, layout);
    if (!frame->buf[0])
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUT_OF_MEMORY, "Can not make a frame");
    frame->format = format;
    frame->width = width;
    frame->height = height;
    frame->sample_aspect_ratio = aspect;
    for (int plane = 0; plane < 4 && layout.sizes[plane] > 0; ++plane) {
        frame->data[plane] = frame->buf[0]->data + layout.offsets[plane];
        frame->linesize[plane] = layout.strides[plane];
    }
    return frame;
}

}  // namespace Korvel::FF
