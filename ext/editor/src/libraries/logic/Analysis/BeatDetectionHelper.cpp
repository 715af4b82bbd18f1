#include "logic/Analysis/BeatDetectionHelper.h"

#include <interface/BeatDetection/Object.h>
#include <interface/Serialize/Cloner.h>

BeatDetectionHelper::BeatDetectionHelper(QObject* parent)
    : PubSub::Agent("BeatDetectionHelper"),
      AbstractAnalyzeHelper(parent),
      routing_(new BeatDetection::SubscriptionObject) {}

BeatDetectionHelper::BeatDetectionHelper(const Media::Audio* audio, QObject* parent) : BeatDetectionHelper(parent) {
    this->audio = audio;
}

BeatDetectionHelper::BeatDetectionHelper(const Types::String& path, QObject* parent) : BeatDetectionHelper(parent) {
    this->path = path;
}

BeatDetectionHelper::BeatDetectionHelper(const BeatDetection::SubscriptionObject* routing, QObject* parent)
    : BeatDetectionHelper(parent) {
    routing_.reset(routing, [](const BeatDetection::SubscriptionObject*) {});
}

BeatDetectionHelper::~BeatDetectionHelper() {
    if (state == Progress::Running)
        cancel();
    if (isSubscribed(routing_.data()))
        unsubscribe(routing_.data());
}

void BeatDetectionHelper::start() {
    if (state == Progress::Running)
        return;
    state = Progress::Running;
    subscribe(routing_.data());
    if (audio)
        PubSub::publish(BeatDetection::DetectRequest(routing_.data(), audio));
    else if (!path.isEmpty())
        PubSub::publish(BeatDetection::DetectBeatsFromFileRequest(routing_.data(), &path));
}

void BeatDetectionHelper::cancel() { PubSub::publish(BeatDetection::CancelRequest(routing_.data())); }

void BeatDetectionHelper::resume() { PubSub::publish(BeatDetection::ResumeRequest(routing_.data())); }

void BeatDetectionHelper::pause() { PubSub::publish(BeatDetection::PauseRequest(routing_.data())); }

void BeatDetectionHelper::notify(const BeatDetection::DetectionNotification& message) {
    switch (message.state) {
    case Progress::Running:
        percentage = percentOf(message.progress);
        emit progress(percentage);
        break;
    case Progress::Finished:
        rhythm_.reset(message.rhythm);
        percentage = 100;
        unsubscribe(routing_.data());
        break;
    case Progress::Failed:
    case Progress::Cancelled:
        unsubscribe(routing_.data());
        break;
    case Progress::NotStarted:
        break;
    }
    takeState(message.state);
}

BeatDetection::Object* BeatDetectionHelper::rhythmObject() const {
    if (!rhythm_)
        return nullptr;
    Serialize::Cloner cloner;
    return cloner.clone(rhythm_.get());
}
