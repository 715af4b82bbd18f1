#include <logic/Analysis/SceneDetectionHelper.h>
#include <logic/Task/Controller.h>
#include <logic/VideoAnalysis/Controller.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using TestSupport::pumpUntil;

// Three scenes of 2 s at 25 fps, cut hard at 2 s and 4 s: a moving test
// pattern, colour bars, then a moving pattern of another kind.
std::string hardCuts() {
    return Korvel::Test::MakeWithFfmpeg(
        "hard_cuts.mp4", {"-f", "lavfi", "-i", "testsrc=s=320x240:r=25:d=2", "-f", "lavfi", "-i",
                          "smptebars=s=320x240:r=25:d=2", "-f", "lavfi", "-i", "mandelbrot=s=320x240:r=25",
                          "-filter_complex", "[2]trim=duration=2[m];[0][1][m]concat=n=3:v=1:a=0", "-c:v", "libx264",
                          "-pix_fmt", "yuv420p", "-g", "50"});
}

// Records the final notification of every scene detection.
class Results : public PubSub::Subscriber<VideoAnalysis::SceneDetectionNotification> {
public:
    Results() : PubSub::Agent("Results") { subscribeAll(typeid(VideoAnalysis::SubscriptionObject).name()); }
    void notify(const VideoAnalysis::SceneDetectionNotification& message) override {
        if (message.state == Progress::Finished)
            scores = message.scenes;
    }
    std::map<long long, double> scores;
};

struct Follower {
    explicit Follower(SceneDetectionHelper& helper) : helper(helper) {
        QObject::connect(&helper, &AbstractAnalyzeHelper::progress, [this](int p) { percents.push_back(p); });
        QObject::connect(&helper, &AbstractAnalyzeHelper::stateChanged,
                         [this](Progress::State s) { states.push_back(s); });
    }
    bool ended() const { return helper.state != Progress::Running && helper.state != Progress::NotStarted; }
    SceneDetectionHelper& helper;
    std::vector<int> percents;
    std::vector<Progress::State> states;
};

class VideoAnalysisControllerTest : public ::testing::Test {
protected:
    Task::Controller tasks;
    VideoAnalysis::Controller scenes;
};

TEST_F(VideoAnalysisControllerTest, ScoresEveryHardCutAboveTheThresholdAndNothingElse) {
    Results results;
    SceneDetectionHelper helper(Types::String(QString::fromStdString(hardCuts())), 30.0, 1000, 4000);
    Follower follower(helper);
    helper.start();
    ASSERT_TRUE(pumpUntil([&] { return follower.ended(); }));
    EXPECT_EQ(follower.states, std::vector<Progress::State>{Progress::Finished});
    EXPECT_FALSE(follower.percents.empty());
    ASSERT_EQ(results.scores.size(), 150u) << "one score per frame";
    for (const auto& score : results.scores) {
        const bool cut = score.first == 2000 || score.first == 4000;
        if (cut)
            EXPECT_GT(score.second, 30.0) << "cut at " << score.first;
        else
            EXPECT_LT(score.second, 30.0) << "no cut at " << score.first;
    }
    EXPECT_EQ(helper.sceneTimes(), (std::set<long long>{2000, 4000}));
}

TEST_F(VideoAnalysisControllerTest, ABrokenFileFails) {
    for (const std::string& path : {Korvel::Test::Fixture("text.mp4"), Korvel::Test::Fixture("tone.wav")}) {
        SceneDetectionHelper helper(Types::String(QString::fromStdString(path)), 30.0, 1000, 4000);
        Follower follower(helper);
        helper.start();
        ASSERT_TRUE(pumpUntil([&] { return follower.ended(); })) << path;
        EXPECT_EQ(follower.states, std::vector<Progress::State>{Progress::Failed}) << path;
        EXPECT_TRUE(helper.sceneTimes().empty());
    }
}

TEST_F(VideoAnalysisControllerTest, ACancelledDetectionEndsAsCancelled) {
    const std::string path = Korvel::Test::MakeWithFfmpeg(
        "scenes_long.mp4", {"-f", "lavfi", "-i", "testsrc=s=640x480:r=25:d=60", "-c:v", "libx264", "-preset",
                            "ultrafast"});
    SceneDetectionHelper helper(Types::String(QString::fromStdString(path)), 30.0, 1000, 4000);
    Follower follower(helper);
    helper.start();
    ASSERT_TRUE(pumpUntil([&] { return !follower.percents.empty(); }));
    helper.cancel();
    EXPECT_EQ(follower.states, std::vector<Progress::State>{Progress::Cancelled});
    bool idle = false;
    QObject::connect(&tasks, &Task::Controller::isIdle, [&] { idle = true; });
    ASSERT_TRUE(pumpUntil([&] { return idle; })) << "the job stops";
    TestSupport::settle();
    EXPECT_EQ(follower.states, std::vector<Progress::State>{Progress::Cancelled});
    EXPECT_LT(follower.percents.back(), 100);
}

}  // namespace
