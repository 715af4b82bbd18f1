#pragma once

#include <cstdint>
#include <memory>

namespace Korvel::Proc {
class IDataVideo;
}

namespace Korvel::FF {

// Turns video frames into 32-bit BGRA pixels (QImage::Format_ARGB32 in
// memory), YUV ones by their colours (ColoursOf), keeping its scaling
// contexts while the input format and colours stay the same. Used by one
// thread at a time.
class BgraConverter {
public:
    // `threads` share the work of one frame; 0 gives WorkerThreads().
    explicit BgraConverter(int threads = 0);
    ~BgraConverter();

    BgraConverter(const BgraConverter&) = delete;
    BgraConverter& operator=(const BgraConverter&) = delete;

    // Writes the frame's width by height pixels to `target`, rows `stride`
    // bytes apart, and nothing else: bytes between the end of a row's pixels
    // and the next row stay as they were. Throws ProcException for a frame
    // the engine did not make or a format it cannot convert.
    void Convert(const Proc::IDataVideo& frame, std::uint8_t* target, int stride);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::FF
