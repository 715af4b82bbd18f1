#pragma once

#include <logic/Analysis/AbstractAnalyzeHelper.h>

#include <interface/BeatDetection/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Types/String.h>

#include <QtCore/QSharedPointer>

#include <memory>

// Runs one beat detection, of a model audio object's stream or of a file,
// through the beat detection controller and keeps the rhythm it finds.
// Destroyed while running, it cancels the detection. GUI thread only.
class BeatDetectionHelper : public AbstractAnalyzeHelper,
                            public PubSub::Publisher<BeatDetection::DetectRequest, BeatDetection::CancelRequest,
                                                     BeatDetection::PauseRequest, BeatDetection::ResumeRequest,
                                                     BeatDetection::DetectBeatsFromFileRequest>,
                            public PubSub::Subscriber<BeatDetection::DetectionNotification> {
public:
    explicit BeatDetectionHelper(QObject* parent = nullptr);
    // The audio object is not owned and must outlive the detection.
    BeatDetectionHelper(const Media::Audio* audio, QObject* parent);
    BeatDetectionHelper(const Types::String& path, QObject* parent);
    // On a routing object that someone else owns (and keeps alive while the
    // helper lives); the helper never deletes it.
    BeatDetectionHelper(const BeatDetection::SubscriptionObject* routing, QObject* parent);
    ~BeatDetectionHelper() override;

    // Asks for a detection of the audio object, else of the path; sends
    // nothing while running or when there is neither.
    void start() override;
    void cancel() override;
    void resume() override;
    void pause() override;

    void notify(const BeatDetection::DetectionNotification& message) override;

    // A new deep copy of the result, owned by the caller; null before a result.
    BeatDetection::Object* rhythmObject() const;
    const BeatDetection::SubscriptionObject* routing() const { return routing_.data(); }

    const Media::Audio* audio = nullptr;
    Types::String path;

private:
    std::unique_ptr<BeatDetection::Object> rhythm_;
    QSharedPointer<const BeatDetection::SubscriptionObject> routing_;
};
