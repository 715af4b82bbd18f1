#include "logic/Transition/SettingsRequester.h"

#include <engine/Settings.h>

namespace Transition {

SettingsRequester::SettingsRequester(const Object* transition) : PubSub::Agent("Transition::SettingsRequester") {
    subscribe(transition);
    PubSub::publish(Details::SettingsRequest(transition));
}

SettingsRequester::~SettingsRequester() = default;

void SettingsRequester::notify(const Details::SettingsNotification& notification) {
    settings_.reset(notification.settings);
}

}  // namespace Transition
