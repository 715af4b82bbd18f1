#pragma once

#include <interface/Effect/Object.h>
#include <interface/Message/Types/Message.h>

#include <engine/FrameInfo.h>

#include <deque>
#include <string>

namespace Korvel::Proc {
class Settings;
}

// Requests to the effects catalogue. Effect-list requests carry no routing
// object: they reach the endpoints subscribed to every effect.
namespace Effect::Details {

// Asks for the engine settings of the effect, routing object, for streams
// of the given frames; answered by SettingsNotification on the same effect,
// or not at all for an effect that the catalogue does not know.
class SettingsRequest : public Message::Types::Request<Object> {
public:
    SettingsRequest(const Object* effect, Korvel::Conf::FrameInfo frameInfo)
        : Request(effect), frameInfo(frameInfo) {}
    Korvel::Conf::FrameInfo frameInfo;
};

// The receiver takes over `settings`, made for this reply; neither the
// message nor the publisher frees it.
class SettingsNotification : public Message::Types::Notification<Object> {
public:
    SettingsNotification(const Object* effect, Korvel::Proc::Settings* settings, std::string implementation)
        : Notification(effect), settings(settings), implementation(std::move(implementation)) {}
    Korvel::Proc::Settings* settings;
    // The engine implementation that is to run the effect.
    std::string implementation;
};

// Base of the requests that change an effect list in place during the
// publishing call. The list, and the effects that a handler adds to it,
// belong to the publisher.
class EffectListModificationRequest : public Message::Types::Request<Object> {
public:
    std::deque<const Object*>* effects;

protected:
    explicit EffectListModificationRequest(std::deque<const Object*>* effects)
        : Request(nullptr), effects(effects) {}
};

// Base of the removals: the removed effects go, in list order, to the end
// of `removed`, which also belongs to the publisher.
class EffectListFilterRequest : public EffectListModificationRequest {
public:
    std::deque<const Object*>* removed;

protected:
    EffectListFilterRequest(std::deque<const Object*>* effects, std::deque<const Object*>* removed)
        : EffectListModificationRequest(effects), removed(removed) {}
};

// Appends a new blank picture-in-picture effect.
class AddBlankPiPEffectRequest : public EffectListModificationRequest {
public:
    explicit AddBlankPiPEffectRequest(std::deque<const Object*>* effects)
        : EffectListModificationRequest(effects) {}
};

// Appends a new default picture-in-picture effect.
class AddDefaultPiPEffectRequest : public EffectListModificationRequest {
public:
    explicit AddDefaultPiPEffectRequest(std::deque<const Object*>* effects)
        : EffectListModificationRequest(effects) {}
};

// Moves the picture-in-picture effects to `removed`, keeping both orders.
class RemoveAllPiPEffectsRequest : public EffectListFilterRequest {
public:
    RemoveAllPiPEffectsRequest(std::deque<const Object*>* effects, std::deque<const Object*>* removed)
        : EffectListFilterRequest(effects, removed) {}
};

// Moves the static effects to `removed`, keeping both orders.
class RemoveAllStaticEffectsRequest : public EffectListFilterRequest {
public:
    RemoveAllStaticEffectsRequest(std::deque<const Object*>* effects, std::deque<const Object*>* removed)
        : EffectListFilterRequest(effects, removed) {}
};

// Sorts the list stably into the catalogue's order of effect kinds.
class SortRequest : public EffectListModificationRequest {
public:
    explicit SortRequest(std::deque<const Object*>* effects) : EffectListModificationRequest(effects) {}
};

}  // namespace Effect::Details
