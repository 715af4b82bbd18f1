#pragma once

#include <engine/ff/FFPtr.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {
class IDataVideo;
}

namespace Korvel::FF {

// What an effect made of the last frame it converted, given again for a
// frame over the same pixel buffers, as a still picture held over frames
// brings. References of its own to the buffers of both keep anyone from
// writing to them, so the same buffers hold the same pictures. Used by one
// thread at a time.
class LastConversion {
public:
    // The kept result timed like `input`, sharing its pixels; null when
    // `input` has other buffers, format or size than the kept input.
    boost::intrusive_ptr<Proc::IDataVideo> Find(const Proc::IDataVideo& input) const;
    // Keeps `output` as what `input` gives, referring to the buffers of both
    // until the next Keep.
    void Keep(const Proc::IDataVideo& input, const Proc::IDataVideo& output);

private:
    FramePtr input_;
    FramePtr output_;
};

}  // namespace Korvel::FF
