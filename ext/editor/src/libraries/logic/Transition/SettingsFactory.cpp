#include "logic/Transition/SettingsFactory.h"

#include <interface/Transition/AudioCrossfade.h>
#include <interface/Transition/Id.h>

#include <engine/Settings.h>
#include <engine/compose/SettingsEffectAudioCrossfade.h>
#include <engine/compose/SettingsTransitionCrossfade.h>

#include <memory>
#include <string>
#include <typeinfo>

namespace Transition {

namespace {

using Korvel::Proc::Settings;

// Settings for a transition of the kind of one row.
using Make = std::unique_ptr<Settings> (*)(const Object& transition);

// Settings S that take nothing of the transition.
template <class S>
std::unique_ptr<Settings> plain(const Object&) {
    return std::make_unique<S>();
}

// Settings S that take nothing of the transition, once it is seen to be of
// class K (std::bad_cast when it is not).
template <class K, class S>
std::unique_ptr<Settings> castOnly(const Object& transition) {
    static_cast<void>(dynamic_cast<const K&>(transition));
    return std::make_unique<S>();
}

struct Kind {
    const std::string* id;
    Make make;
};

// One row per kind; the ids are unique.
const Kind kinds[] = {
    {&Id::Crossfade, &plain<Korvel::Proc::SettingsTransitionCrossfade>},
    {&Id::AudioCrossfade, &castOnly<AudioCrossfade, Korvel::Proc::SettingsEffectAudioCrossfade>},
};

}  // namespace

SettingsFactory::SettingsFactory() : PubSub::Agent("Transition::SettingsFactory") {
    subscribeAll(typeid(Object).name());
}

SettingsFactory::~SettingsFactory() = default;

void SettingsFactory::notify(const Details::SettingsRequest& request) {
    const Object* transition = request.object;
    if (!transition)
        return;
    for (const Kind& kind : kinds) {
        if (transition->id != *kind.id)
            continue;
        std::unique_ptr<Settings> settings = kind.make(*transition);
        PubSub::publish(Details::SettingsNotification(transition, settings.release()));
        return;
    }
}

}  // namespace Transition
