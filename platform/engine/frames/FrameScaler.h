#pragma once

#include <engine/frames/YuvColours.h>

extern "C" {
#include <libavutil/frame.h>
}

#include <memory>
#include <optional>
#include <string>

struct SwsContext;

namespace Korvel::FF {

// Converts and scales whole frames with one libswscale context that shares
// each frame out in slices to several threads, pixel for pixel what one
// thread makes. YUV frames are read and written in their colours
// (ColoursOf). The context is rebuilt when the input's or the output's
// format, size or colours change. Used by one thread at a time.
class FrameScaler {
public:
    // `flags`: libswscale's SWS_* flags; `threads` share one frame, 0 gives
    // WorkerThreads().
    explicit FrameScaler(int flags, int threads = 0);
    ~FrameScaler();

    FrameScaler(const FrameScaler&) = delete;
    FrameScaler& operator=(const FrameScaler&) = delete;

    // Fills `target`, whose format, size and buffers are set, with `source`
    // converted and scaled; both are held by reference meanwhile. An untagged
    // YUV target comes out tagged with the matrix and range it was given.
    // Throws ProcException (TE_UNKNOWN) when libswscale can not convert them.
    void Scale(const AVFrame& source, AVFrame& target);

private:
    struct Key {
        int width, height, format, targetWidth, targetHeight, targetFormat;
        std::optional<YuvColours> colours, targetColours;
        bool operator==(const Key& other) const;
    };
    static std::string failure(const Key& key);

    struct ContextFreer {
        void operator()(SwsContext* context) const;
    };

    const int flags_;
    const int threads_;
    std::unique_ptr<SwsContext, ContextFreer> context_;
    Key key_{};
};

}  // namespace Korvel::FF
