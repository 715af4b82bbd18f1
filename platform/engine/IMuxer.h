#pragma once

#include <basekit/IRefCountable.h>

namespace Korvel::Proc {

// A container writer for one file, made by the muxer factory and handed to
// a stream processor, which writes it once.
class IMuxer : public Korvel::IRefCountable {
public:
    // Whether encoders feeding it must put their headers in the stream
    // description (IFormatCodec::TAG_GLOBAL_HEADER).
    virtual bool IsGlobalHeaderRequired() const = 0;

protected:
    ~IMuxer() override = default;
};

}  // namespace Korvel::Proc
