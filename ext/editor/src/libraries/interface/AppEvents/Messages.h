#pragma once

#include <interface/AppEvents/Object.h>
#include <interface/Message/Types/Message.h>

#include <cstdint>

// Steps of the user's work that the tutorials react to. Both messages are
// routed by the channel object.
namespace AppEvents {

enum Event : std::int32_t {
    EditorStarted = 0,
    ClipsAdded = 1,
    SlideshowStarted = 2,
    SlideshowDone = 3,
    SlideshowCancelled = 4,
    FilmMakerStarted = 5,
    FilmMakerCancelled = 6,
    FilmMakerDone = 7,
    ProjectLoading = 8,
    AutoSaveRestoring = 9,
    EffectsPageOpened = 10,
    TransitionsPageOpened = 11,
    TitlesPageOpened = 12,
    CalloutsPageOpened = 13,
    StickersPageOpened = 14,
};

class AppEventNotification : public Message::Types::Notification<Object> {
public:
    explicit AppEventNotification(Event event) : Notification(globalObject()), event(event) {}
    Event event;
};

// Sent when a tutorial overlay opens (true) and when it closes (false).
class TutorialStateNotification : public Message::Types::Notification<Object> {
public:
    explicit TutorialStateNotification(bool running) : Notification(globalObject()), running(running) {}
    bool running;
};

}  // namespace AppEvents
