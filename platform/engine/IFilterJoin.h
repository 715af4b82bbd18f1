#pragma once

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {

// A stream I (IStreamVideo or IStreamAudio) that plays its inputs one after
// another: input k starts at the sum of the durations (GetDuration) of the
// inputs before it, and what an input gives past its own duration is cut (a
// frame's end, an audio block's samples). The duration is the sum of the
// inputs'; the format is the first input's (inputs of one kind and format
// are expected: nothing is converted). A seek goes to the input that holds
// the time.
template <class I>
class TIFilterJoin : public I {
public:
    // Adds `input` after the others. Throws std::invalid_argument "Join" for
    // a null input.
    virtual void AddInput(const boost::intrusive_ptr<I>& input) = 0;

protected:
    ~TIFilterJoin() override = default;
};

using IFilterJoinVideo = TIFilterJoin<IStreamVideo>;
using IFilterJoinAudio = TIFilterJoin<IStreamAudio>;

}  // namespace Korvel::Proc
