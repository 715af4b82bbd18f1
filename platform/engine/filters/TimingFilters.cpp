#include "engine/filters/TimingFilters.h"

#include "engine/ProcException.h"
#include "engine/SettingsFilterAudioVolume.h"
#include "engine/SettingsFilterFrameRate.h"
#include "engine/SettingsFilterReverse.h"
#include "engine/SettingsFilterSpeedUp.h"
#include "engine/filters/AudioVolume.h"
#include "engine/filters/FrameRate.h"
#include "engine/filters/Reverse.h"
#include "engine/filters/SettingsCast.h"
#include "engine/filters/SpeedUp.h"

#include <cmath>
#include <string>

namespace Korvel::FF {

namespace {

template <class Speed, class Stream>
boost::intrusive_ptr<Stream> speedOrReverse(const boost::intrusive_ptr<Stream>& input, const Proc::Settings& settings) {
    if (const auto* speed = settingsOf<Proc::SettingsFilterSpeedUp>(settings)) {
        const double factor = speed->GetSpeedUp();
        if (!std::isfinite(factor) || factor <= 0)
            KORVEL_THROW_PROC(Proc::FilterException(), Proc::TE_UNKNOWN,
                              "Invalid speed factor " + std::to_string(factor));
        if (factor == 1.0)
            return input;
        return new Speed(input, factor);
    }
    if (const auto* reverse = settingsOf<Proc::SettingsFilterReverse>(settings)) {
        if (!reverse->reverse)
            return input;
        return new Reverse<Stream>(input, reverse->cacheSize > 0 ? reverse->cacheSize
                                                                 : Proc::SettingsFilterReverse::DEFAULT_CACHE_SIZE);
    }
    return nullptr;
}

}  // namespace

boost::intrusive_ptr<Proc::IStreamVideo> CreateTimingFilter(const boost::intrusive_ptr<Proc::IStreamVideo>& input,
                                                            const Proc::Settings& settings) {
    if (const auto* rate = settingsOf<Proc::SettingsFilterFrameRate>(settings))
        return new FrameRate(input, *rate);
    return speedOrReverse<VideoSpeedUp>(input, settings);
}

boost::intrusive_ptr<Proc::IStreamAudio> CreateTimingFilter(const boost::intrusive_ptr<Proc::IStreamAudio>& input,
                                                            const Proc::Settings& settings) {
    if (const auto* volume = settingsOf<Proc::SettingsFilterAudioVolume>(settings))
        return new AudioVolume(input, volume->volume, volume->normalize);
    return speedOrReverse<AudioSpeedUp>(input, settings);
}

}  // namespace Korvel::FF
