#include "engine/filters/FilterFactory.h"

#include "engine/SettingsAudioPiece.h"
#include "engine/SettingsDeinterlace.h"
#include "engine/filters/AudioPiece.h"
#include "engine/SettingsFilterDurationTrimmer.h"
#include "engine/filters/Deinterlace.h"
#include "engine/filters/DurationTrimmer.h"

#include <glog/logging.h>

#include <cstring>

namespace Korvel::FF {

namespace {

template <class S>
const S* settingsOf(const Proc::Settings& settings) {
    return std::strcmp(settings.GetClassId(), S::CLASS_ID) == 0 ? static_cast<const S*>(&settings) : nullptr;
}

template <class I>
boost::intrusive_ptr<I> trimmer(const boost::intrusive_ptr<I>& input, const Proc::Settings& settings) {
    if (const auto* trim = settingsOf<Proc::SettingsFilterDurationTrimmer>(settings))
        return new DurationTrimmer<I>(input, trim->duration);
    LOG(WARNING) << "No filter of class " << settings.GetClassId();
    return nullptr;
}

}  // namespace

boost::intrusive_ptr<Proc::IStreamVideo> FilterFactory::CreateFilter(
    const boost::intrusive_ptr<Proc::IStreamVideo>& input, const Proc::Settings& settings,
    const std::string& implName) {
    if (!input)
        return nullptr;
    if (const auto* deinterlace = settingsOf<Proc::SettingsDeinterlace>(settings))
        return new Deinterlace(input, *deinterlace);
    return trimmer(input, settings);
}

boost::intrusive_ptr<Proc::IStreamAudio> FilterFactory::CreateFilter(
    const boost::intrusive_ptr<Proc::IStreamAudio>& input, const Proc::Settings& settings,
    const std::string& implName) {
    if (!input)
        return nullptr;
    if (const auto* piece = settingsOf<Proc::SettingsAudioPiece>(settings))
        return new AudioPiece(input, piece->pieceDuration);
    return trimmer(input, settings);
}

}  // namespace Korvel::FF
