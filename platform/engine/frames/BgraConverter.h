#pragma once

#include <engine/ff/FFPtr.h>

#include <cstdint>
#include <memory>

struct SwsContext;

namespace Korvel::Proc {
class IDataVideo;
}

namespace Korvel::FF {

// Turns video frames into 32-bit BGRA pixels (QImage::Format_ARGB32 in
// memory), keeping its scaling context while the input format stays the
// same. Used by one thread at a time.
class BgraConverter {
public:
    BgraConverter();
    ~BgraConverter();

    BgraConverter(const BgraConverter&) = delete;
    BgraConverter& operator=(const BgraConverter&) = delete;

    // Writes the frame's width by height pixels to `target`, rows `stride`
    // bytes apart. Throws ProcException for a frame the engine did not make
    // or a format it cannot convert.
    void Convert(const Proc::IDataVideo& frame, std::uint8_t* target, int stride);

private:
    struct Key {
        int width = 0;
        int height = 0;
        int format = -1;
        bool operator==(const Key& other) const {
            return width == other.width && height == other.height && format == other.format;
        }
    };
    struct ContextFreer {
        void operator()(SwsContext* context) const;
    };

    Key key_;
    std::unique_ptr<SwsContext, ContextFreer> context_;
    FramePtr output_;
};

}  // namespace Korvel::FF
