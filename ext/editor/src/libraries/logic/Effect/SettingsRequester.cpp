#include "logic/Effect/SettingsRequester.h"

#include <engine/Settings.h>

namespace Effect {

SettingsRequester::SettingsRequester(const Object* effect, Korvel::Conf::FrameInfo frame)
    : PubSub::Agent("Effect::SettingsRequester") {
    subscribe(effect);
    asking_ = true;
    PubSub::publish(Details::SettingsRequest(effect, frame));
    asking_ = false;
}

SettingsRequester::~SettingsRequester() = default;

void SettingsRequester::notify(const Details::SettingsNotification& notification) {
    // An answer to another requester of the same effect belongs to it.
    if (!asking_)
        return;
    settings_.reset(notification.settings);
    implementation_ = notification.implementation;
}

}  // namespace Effect
