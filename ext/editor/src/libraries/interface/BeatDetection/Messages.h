#pragma once

#include <interface/BeatDetection/SubscriptionObject.h>
#include <interface/Message/Types/Message.h>
#include <interface/Progress/State.h>

namespace Media {
class Audio;
}
namespace Types {
class String;
}

// The beat detection conversation. Every message is routed by the client's
// subscription object; the controller is subscribed to every subscription
// object, a client only to its own. Pointers in a payload belong to the
// sender and are valid only while the message is delivered, except the
// rhythm of a final notification, which the receiver takes over.
namespace BeatDetection {

class Object;

// Asks the beat tool's handler to run a detection of `audio` whose
// notifications go to the routing object.
class StartDetectionRequest : public Message::Types::Request<SubscriptionObject> {
public:
    StartDetectionRequest(const SubscriptionObject* subscription, const Media::Audio* audio)
        : Request(subscription), audio(audio) {}

    const Media::Audio* audio;
};

// Asks the controller to detect the beats of the audio's processing stream.
class DetectRequest : public Message::Types::Request<SubscriptionObject> {
public:
    DetectRequest(const SubscriptionObject* subscription, const Media::Audio* audio)
        : Request(subscription), audio(audio) {}

    const Media::Audio* audio;
};

// Asks the controller to detect the beats of a file.
class DetectBeatsFromFileRequest : public Message::Types::Request<SubscriptionObject> {
public:
    DetectBeatsFromFileRequest(const SubscriptionObject* subscription, const Types::String* path)
        : Request(subscription), path(path) {}

    const Types::String* path;
};

class CancelRequest : public Message::Types::Request<SubscriptionObject> {
public:
    explicit CancelRequest(const SubscriptionObject* subscription) : Request(subscription) {}
};

class PauseRequest : public Message::Types::Request<SubscriptionObject> {
public:
    explicit PauseRequest(const SubscriptionObject* subscription) : Request(subscription) {}
};

class ResumeRequest : public Message::Types::Request<SubscriptionObject> {
public:
    explicit ResumeRequest(const SubscriptionObject* subscription) : Request(subscription) {}
};

// Progress (Running), cancellation (Cancelled) or the end (Finished) of a
// detection.
class DetectionNotification : public Message::Types::Notification<SubscriptionObject> {
public:
    DetectionNotification(const SubscriptionObject* subscription, Object* rhythm, Progress::State state,
                          double progress)
        : Notification(subscription), rhythm(rhythm), state(state), progress(progress) {}

    // Made by the controller, non-null only when a finished detection found
    // beats. The receiver owns it; the message never deletes it.
    Object* rhythm;
    Progress::State state;
    // 0 to 1.
    double progress;
};

}  // namespace BeatDetection
