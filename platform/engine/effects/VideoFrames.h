#pragma once

#include <engine/FrameInfo.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/ff/FFPtr.h>

#include <boost/intrusive_ptr.hpp>

#include <memory>

struct AVBufferPool;

namespace Korvel::Proc {
class IDataVideo;
}

namespace Korvel::FF {

class BgraConverter;

// The FFmpeg frame inside an engine frame. Throws ProcException for a frame
// the engine did not make.
const AVFrame& FrameOf(const Proc::IDataVideo& frame);

// Whether two frames of one format and size lie over the same pixel buffers.
bool SameBuffers(const AVFrame& a, const AVFrame& b);

// BGRA frames of one size whose buffers come back to the pool when their
// last holder lets go; the pool changes with the size. Pools of one size
// share their buffers, so a stage that starts to make frames (a blend at a
// transition, a layer coming in) takes buffers another let go of rather than
// fresh memory. Used by one thread at a time; frames it gave out outlive it
// safely.
class BgraPool {
public:
    BgraPool();
    ~BgraPool();

    BgraPool(const BgraPool&) = delete;
    BgraPool& operator=(const BgraPool&) = delete;

    // A frame of that size and pixel aspect whose pixels are undefined.
    FramePtr Get(int width, int height, AVRational aspect);

private:
    // The buffers shared by the pools of this size.
    std::shared_ptr<AVBufferPool> pool_;
    int width_ = 0;
    int height_ = 0;
};

// An engine frame over `frame`, with the time, duration and (for the
// engine's own frames) class of `like`.
boost::intrusive_ptr<Proc::IDataVideo> WrapLike(FramePtr frame, const Proc::IDataVideo& like);

// The frame in BGRA: the frame itself when it is BGRA (and, when `writable`
// is set, no one else holds its pixels), otherwise a converted or copied
// frame from `pool`, timed like it.
boost::intrusive_ptr<Proc::IDataVideo> ToBgra(const boost::intrusive_ptr<Proc::IDataVideo>& frame, bool writable,
                                              BgraPool& pool, BgraConverter& converter);

// Multiplies the alpha of a BGRA frame's pixels by `factor` (0 to 1), in place.
void ScaleAlpha(const Proc::IDataVideo& frame, double factor);

// `format` with another frame size and pixel aspect; `format` itself when
// they are the same or it is null.
boost::intrusive_ptr<const Conf::IFormatCodecVideo> WithFrameInfo(
    const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& format, const Conf::FrameInfo& info);

}  // namespace Korvel::FF
