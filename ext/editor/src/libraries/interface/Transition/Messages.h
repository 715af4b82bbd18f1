#pragma once

#include <interface/Message/Types/Message.h>
#include <interface/Transition/Object.h>
#include <interface/Transition/TransitionsPack.h>

#include <deque>
#include <string>

namespace Korvel::Proc {
class Settings;
}

namespace Transition::Details {

// Asks for the engine settings of the transition, routing object; answered
// by SettingsNotification on the same transition, or not at all for a
// transition that the catalogue does not know.
class SettingsRequest : public Message::Types::Request<Object> {
public:
    explicit SettingsRequest(const Object* transition) : Request(transition) {}
};

// The receiver takes over `settings`, made for this reply; neither the
// message nor the publisher frees it.
class SettingsNotification : public Message::Types::Notification<Object> {
public:
    SettingsNotification(const Object* transition, Korvel::Proc::Settings* settings)
        : Notification(transition), settings(settings) {}
    Korvel::Proc::Settings* settings;
};

// Asks for the preset ids of a fixed pack. Routed by no transition; the
// handler writes the answer into `presets` during the publishing call.
class TransitionsPackRequest : public Message::Types::Request<Object> {
public:
    explicit TransitionsPackRequest(TransitionsPack pack) : Request(nullptr), pack(pack) {}
    TransitionsPack pack;
    mutable std::deque<std::string> presets;
};

}  // namespace Transition::Details
