#pragma once

#include <logic/Analysis/AbstractAnalyzeHelper.h>

#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Types/String.h>
#include <interface/VideoAnalysis/Messages.h>

#include <QtCore/QSharedPointer>

#include <map>
#include <set>

// Runs scene detections of a video file through the video analysis
// controller and keeps the scene times it selects from the scores: after
// the last scene (0 at first), a frame more than minDistance later is a new
// scene when it scores at least the threshold, or whatever it scores when
// it is maxDistance or more later. Times in milliseconds. Destroyed while
// running, it cancels the detection. GUI thread only.
class SceneDetectionHelper : public AbstractAnalyzeHelper,
                             public PubSub::Publisher<VideoAnalysis::FileSceneDetectRequest, VideoAnalysis::CancelRequest>,
                             public PubSub::Subscriber<VideoAnalysis::SceneDetectionNotification> {
public:
    SceneDetectionHelper(const Types::String& path, double threshold, long long minDistance, long long maxDistance,
                         QObject* parent = nullptr);
    ~SceneDetectionHelper() override;

    void start() override;
    void cancel() override;
    // Scene detection cannot be paused: these do nothing.
    void resume() override {}
    void pause() override {}

    void notify(const VideoAnalysis::SceneDetectionNotification& message) override;

    // Every scene time selected so far, of every result.
    std::set<long long> sceneTimes() const { return sceneTimes_; }
    const VideoAnalysis::SubscriptionObject* routing() const { return routing_.data(); }

    // The scene times among `scenes` (time to score) by the rule above.
    static std::set<long long> select(const std::map<long long, double>& scenes, double threshold,
                                      long long minDistance, long long maxDistance);

private:
    const Types::String path_;
    const double threshold_;
    const long long minDistance_;
    const long long maxDistance_;
    std::set<long long> sceneTimes_;
    QSharedPointer<const VideoAnalysis::SubscriptionObject> routing_;
};
