#pragma once

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {
class IDataAudio;
}

namespace Korvel::FF {

// Blocks of audio for an effect or map to write into, in the description
// and sample count of a given block: the block handed out before when every
// holder has let it go, otherwise a new one. Used by one thread at a time.
class AudioOutput {
public:
    // A writable block like `like`, timed like it; its samples are undefined.
    boost::intrusive_ptr<Proc::IDataAudio> Get(const Proc::IDataAudio& like);

private:
    boost::intrusive_ptr<Proc::IDataAudio> last_;
};

// `block` with that time and duration: the block itself when no one else
// holds it, otherwise a new block object sharing its samples.
boost::intrusive_ptr<Proc::IDataAudio> RetimedBlock(boost::intrusive_ptr<Proc::IDataAudio> block, long long time,
                                                    long long duration);

}  // namespace Korvel::FF
