#include "logic/Effect/SettingsRequester.h"

#include <engine/Settings.h>

namespace Effect {

SettingsRequester::SettingsRequester(const Object* effect, Korvel::Conf::FrameInfo frame)
    : PubSub::Agent("Effect::SettingsRequester") {
    subscribe(effect);
    PubSub::publish(Details::SettingsRequest(effect, frame));
}

SettingsRequester::~SettingsRequester() = default;

void SettingsRequester::notify(const Details::SettingsNotification& notification) {
    settings_.reset(notification.settings);
    implementation_ = notification.implementation;
}

}  // namespace Effect
