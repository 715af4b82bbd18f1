#include <logic/Analysis/BeatDetectionHelper.h>
#include <logic/Analysis/SceneDetectionHelper.h>

#include <interface/BeatDetection/Object.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

namespace {

using Scenes = std::map<long long, double>;
using Times = std::set<long long>;

TEST(AnalysisHelpersTest, SceneTimesPassTheThresholdAndTheDistances) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        Scenes scenes;
        Times expected;
    };
    const Case cases[] = {
        {"too close, too weak, taken, weak inside the maximum, strong",
         {{500, 80}, {1500, 10}, {2600, 35}, {6000, 5}, {6500, 90}},
         {2600, 6500}},
        {"past the maximum distance whatever the score", {{4500, 0}}, {4500}},
        {"exactly the maximum distance after the last cut is kept", {{1500, 40}, {5500, 0}}, {1500, 5500}},
        {"exactly the minimum distance is too close", {{1000, 90}, {1001, 90}}, {1001}},
        {"a score that is not a number is weak", {{2000, nan}, {3000, 31}}, {3000}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneDetectionHelper::select(c.scenes, 30.0, 1000, 4000), c.expected) << c.name;
}

// Records the requests that helpers send and lets a test answer them.
class Recorder : public PubSub::Subscriber<BeatDetection::CancelRequest, VideoAnalysis::CancelRequest>,
                 public PubSub::Publisher<BeatDetection::DetectionNotification> {
public:
    Recorder() : PubSub::Agent("Recorder") {
        subscribeAll(typeid(BeatDetection::SubscriptionObject).name());
        subscribeAll(typeid(VideoAnalysis::SubscriptionObject).name());
    }
    void notify(const BeatDetection::CancelRequest& r) override { beatCancels.push_back(r.object); }
    void notify(const VideoAnalysis::CancelRequest& r) override { sceneCancels.push_back(r.object); }
    std::vector<const BeatDetection::SubscriptionObject*> beatCancels;
    std::vector<const VideoAnalysis::SubscriptionObject*> sceneCancels;
};

TEST(AnalysisHelpersTest, ProgressIsWholePercentAndStatesAreSignalledOnChange) {
    Recorder recorder;
    BeatDetectionHelper helper(Types::String("song.wav"), nullptr);
    std::vector<int> percents;
    std::vector<Progress::State> states;
    QObject::connect(&helper, &AbstractAnalyzeHelper::progress, [&](int p) { percents.push_back(p); });
    QObject::connect(&helper, &AbstractAnalyzeHelper::stateChanged, [&](Progress::State s) { states.push_back(s); });
    helper.start();
    for (double p : {0.5, 0.125, 0.124})
        PubSub::publish(BeatDetection::DetectionNotification(helper.routing(), nullptr, Progress::Running, p));
    EXPECT_EQ(percents, (std::vector<int>{50, 13, 12}));
    EXPECT_TRUE(states.empty()) << "start() itself and the first Running signal nothing";
    auto* rhythm = new BeatDetection::Object;
    rhythm->beats = {{500000, 1.5}};
    PubSub::publish(BeatDetection::DetectionNotification(helper.routing(), rhythm, Progress::Finished, 1.0));
    EXPECT_EQ(states, std::vector<Progress::State>{Progress::Finished});
    EXPECT_EQ(helper.percentage, 100);
    std::unique_ptr<BeatDetection::Object> copy(helper.rhythmObject());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), rhythm);
    EXPECT_EQ(*copy, *rhythm);
    // Unsubscribed after the end: later notifications do not reach it.
    PubSub::publish(BeatDetection::DetectionNotification(helper.routing(), nullptr, Progress::Running, 0.3));
    EXPECT_EQ(percents.size(), 3u);
}

TEST(AnalysisHelpersTest, ARunningHelperCancelsWhenDestroyed) {
    Recorder recorder;
    BeatDetection::SubscriptionObject borrowed;
    {
        BeatDetectionHelper beats(&borrowed, nullptr);
        beats.path = Types::String("song.wav");
        beats.start();
        SceneDetectionHelper scenes(Types::String("clip.mp4"), 30, 1000, 4000);
        scenes.start();
        const auto* sceneRouting = scenes.routing();
        BeatDetectionHelper idle(Types::String("other.wav"), nullptr);
        // Leaving the scope destroys all three.
        (void)sceneRouting;
    }
    EXPECT_EQ(recorder.beatCancels, std::vector<const BeatDetection::SubscriptionObject*>{&borrowed})
        << "the idle helper sends nothing; the borrowed routing object survives";
    EXPECT_EQ(recorder.sceneCancels.size(), 1u);
}

}  // namespace
