#include "logic/Analysis/SceneDetectionHelper.h"

SceneDetectionHelper::SceneDetectionHelper(const Types::String& path, double threshold, long long minDistance,
                                           long long maxDistance, QObject* parent)
    : PubSub::Agent("SceneDetectionHelper"),
      AbstractAnalyzeHelper(parent),
      path_(path),
      threshold_(threshold),
      minDistance_(minDistance),
      maxDistance_(maxDistance),
      routing_(new VideoAnalysis::SubscriptionObject) {}

SceneDetectionHelper::~SceneDetectionHelper() {
    if (state == Progress::Running)
        cancel();
    if (isSubscribed(routing_.data()))
        unsubscribe(routing_.data());
}

void SceneDetectionHelper::start() {
    if (state == Progress::Running)
        return;
    state = Progress::Running;
    subscribe(routing_.data());
    PubSub::publish(VideoAnalysis::FileSceneDetectRequest(routing_.data(), &path_));
}

void SceneDetectionHelper::cancel() { PubSub::publish(VideoAnalysis::CancelRequest(routing_.data())); }

std::set<long long> SceneDetectionHelper::select(const std::map<long long, double>& scenes, double threshold,
                                                 long long minDistance, long long maxDistance) {
    std::set<long long> times;
    long long last = 0;
    for (const auto& scene : scenes) {
        const long long gap = scene.first - last;
        // A score that is not a number fails the comparison.
        const bool strong = scene.second >= threshold;
        if (gap > minDistance && ((strong && gap < maxDistance) || gap >= maxDistance)) {
            times.insert(scene.first);
            last = scene.first;
        }
    }
    return times;
}

void SceneDetectionHelper::notify(const VideoAnalysis::SceneDetectionNotification& message) {
    switch (message.state) {
    case Progress::Running:
        percentage = percentOf(message.progress);
        emit progress(percentage);
        break;
    case Progress::Failed:
    case Progress::Cancelled:
        unsubscribe(routing_.data());
        break;
    case Progress::Finished: {
        const auto times = select(message.scenes, threshold_, minDistance_, maxDistance_);
        sceneTimes_.insert(times.begin(), times.end());
        percentage = 100;
        unsubscribe(routing_.data());
        break;
    }
    case Progress::NotStarted:
        break;
    }
    takeState(message.state);
}
