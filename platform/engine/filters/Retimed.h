#pragma once

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {
class IDataAudio;
class IDataVideo;
}  // namespace Korvel::Proc

namespace Korvel::FF {

// `data` at `time` for `duration` (microseconds), leaving alone what others
// hold: `data` itself when it already has those times or no one else holds
// it, otherwise a new object of its class over the same picture or samples
// (no pixels or samples are copied).
boost::intrusive_ptr<Proc::IDataVideo> Retimed(boost::intrusive_ptr<Proc::IDataVideo> data, long long time,
                                               long long duration);
boost::intrusive_ptr<Proc::IDataAudio> Retimed(boost::intrusive_ptr<Proc::IDataAudio> data, long long time,
                                               long long duration);

// The first `count` samples of `block` without touching `block`: itself
// when it has no more, otherwise a new block over the same samples.
boost::intrusive_ptr<Proc::IDataAudio> FirstSamples(const boost::intrusive_ptr<Proc::IDataAudio>& block, int count);

}  // namespace Korvel::FF
