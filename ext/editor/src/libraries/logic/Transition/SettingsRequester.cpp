#include "logic/Transition/SettingsRequester.h"

#include <engine/Settings.h>

namespace Transition {

SettingsRequester::SettingsRequester(const Object* transition) : PubSub::Agent("Transition::SettingsRequester") {
    subscribe(transition);
    asking_ = true;
    PubSub::publish(Details::SettingsRequest(transition));
    asking_ = false;
}

SettingsRequester::~SettingsRequester() = default;

void SettingsRequester::notify(const Details::SettingsNotification& notification) {
    // An answer to another requester of the same transition belongs to it.
    if (!asking_)
        return;
    settings_.reset(notification.settings);
}

}  // namespace Transition
