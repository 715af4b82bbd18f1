#pragma once

#include <interface/Message/Types/Message.h>
#include <interface/Progress/State.h>
#include <interface/VideoAnalysis/SubscriptionObject.h>

#include <map>

namespace Types {
class String;
}

// The scene detection conversation. Every message is routed by the client's
// subscription object; the controller is subscribed to every subscription
// object, a client only to its own.
namespace VideoAnalysis {

// Asks the controller to detect the scene changes of a video file; the path
// belongs to the sender and is read only while the request is handled.
class FileSceneDetectRequest : public Message::Types::Request<SubscriptionObject> {
public:
    FileSceneDetectRequest(const SubscriptionObject* subscription, const Types::String* path)
        : Request(subscription), path(path) {}

    const Types::String* path;
};

class CancelRequest : public Message::Types::Request<SubscriptionObject> {
public:
    explicit CancelRequest(const SubscriptionObject* subscription) : Request(subscription) {}
};

// Progress (Running), cancellation (Cancelled) or the end (Finished) of a
// detection.
class SceneDetectionNotification : public Message::Types::Notification<SubscriptionObject> {
public:
    SceneDetectionNotification(const SubscriptionObject* subscription,
                               const std::map<long long, double>& scenes,
                               double progress,
                               Progress::State state)
        : Notification(subscription), scenes(scenes), progress(progress), state(state) {}

    // Milliseconds to the score of a candidate scene change; filled in the
    // final notification only.
    std::map<long long, double> scenes;
    // 0 to 1; meaningful with Running only.
    double progress;
    Progress::State state;
};

}  // namespace VideoAnalysis
