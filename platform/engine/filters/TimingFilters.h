#pragma once

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>

namespace Korvel::Proc {
class Settings;
}

namespace Korvel::FF {

// The filters of timing and level over a stream: frame rate (video, a
// Proc::IFilterFrameRate), speed, reverse and volume (audio). Null when the
// settings are of another class; the input itself when the settings change
// nothing (a speed of exactly 1, reverse off). Throws Proc::FilterException
// for a speed that is not a finite number above 0.
boost::intrusive_ptr<Proc::IStreamVideo> CreateTimingFilter(const boost::intrusive_ptr<Proc::IStreamVideo>& input,
                                                            const Proc::Settings& settings);
boost::intrusive_ptr<Proc::IStreamAudio> CreateTimingFilter(const boost::intrusive_ptr<Proc::IStreamAudio>& input,
                                                            const Proc::Settings& settings);

}  // namespace Korvel::FF
