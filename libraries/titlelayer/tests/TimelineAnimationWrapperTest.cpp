#include <titlelayer/TimelineAnimationWrapper.h>

#include <QtCore/QAbstractAnimation>
#include <QtCore/QPointer>

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace {

// Records every time it is moved to.
class RecordingAnimation : public QAbstractAnimation {
public:
    explicit RecordingAnimation(int duration) : duration_(duration) {}
    int duration() const override { return duration_; }
    void setDuration(int duration) { duration_ = duration; }
    std::vector<int> updates;

protected:
    void updateCurrentTime(int time) override { updates.push_back(time); }

private:
    int duration_;
};

TEST(TimelineAnimationWrapper, TakesTheAnimationOverAsAChild) {
    QPointer<RecordingAnimation> animation = new RecordingAnimation(100);
    {
        QObject parent;
        auto* wrapper = new TimelineAnimationWrapper(animation, &parent);
        EXPECT_EQ(wrapper, animation->parent());
        EXPECT_EQ(&parent, wrapper->parent());
    }
    EXPECT_TRUE(animation.isNull());
}

TEST(TimelineAnimationWrapper, FirstTimeStartsPausedAndAlwaysMoves) {
    auto* animation = new RecordingAnimation(1000);
    TimelineAnimationWrapper wrapper(animation, nullptr);
    ASSERT_EQ(0, animation->currentTime());

    wrapper.setCurrentTime(0);

    EXPECT_EQ(QAbstractAnimation::Paused, animation->state());
    ASSERT_FALSE(animation->updates.empty()) << "the first time is set even when it equals the current one";
    EXPECT_EQ(0, animation->updates.back());
}

struct MoveCase {
    const char* name;
    std::vector<int> times;  // given to the wrapper in order
    std::vector<int> moves;  // the times the animation is moved to, after the first
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class WrapperMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(WrapperMoves, MovesOnlyWhenTheClampedTimeChanges) {
    const MoveCase& c = GetParam();
    auto* animation = new RecordingAnimation(1000);
    TimelineAnimationWrapper wrapper(animation, nullptr);
    wrapper.setCurrentTime(c.times.front());
    animation->updates.clear();
    for (size_t i = 1; i < c.times.size(); ++i)
        wrapper.setCurrentTime(c.times[i]);
    EXPECT_EQ(c.moves, animation->updates);
    EXPECT_EQ(QAbstractAnimation::Paused, animation->state());
}

INSTANTIATE_TEST_SUITE_P(
    Times, WrapperMoves,
    testing::Values(MoveCase{"Unchanged", {300, 300}, {}},
                    MoveCase{"Forward", {300, 400}, {400}},
                    MoveCase{"Backward", {300, 100}, {100}},
                    MoveCase{"NegativeIsClampedToZero", {300, -20}, {0}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// Qt finishes an animation moved to its end; the next time starts it again.
TEST(TimelineAnimationWrapper, ClampsBeyondTheDurationAndRestartsAfterTheEnd) {
    auto* animation = new RecordingAnimation(1000);
    TimelineAnimationWrapper wrapper(animation, nullptr);
    wrapper.setCurrentTime(300);
    wrapper.setCurrentTime(5000);
    EXPECT_EQ(1000, animation->updates.back());
    EXPECT_EQ(1000, animation->currentTime());

    wrapper.setCurrentTime(7000);
    EXPECT_EQ(1000, animation->updates.back());
    wrapper.setCurrentTime(400);
    EXPECT_EQ(QAbstractAnimation::Paused, animation->state());
    EXPECT_EQ(400, animation->updates.back());
    EXPECT_EQ(400, animation->currentTime());
}

TEST(TimelineAnimationWrapper, ClampsToTheDurationReportedAtTheTime) {
    auto* animation = new RecordingAnimation(1000);
    TimelineAnimationWrapper wrapper(animation, nullptr);
    wrapper.setCurrentTime(800);
    animation->setDuration(500);
    wrapper.setCurrentTime(900);
    EXPECT_EQ(500, animation->updates.back());
}

TEST(TimelineAnimationWrapper, StopsItsAnimationWhenDestroyed) {
    QPointer<RecordingAnimation> animation = new RecordingAnimation(1000);
    bool stopped = false;
    {
        TimelineAnimationWrapper wrapper(animation, nullptr);
        wrapper.setCurrentTime(100);
        QObject::connect(animation, &QAbstractAnimation::stateChanged, [&](QAbstractAnimation::State state) {
            stopped = state == QAbstractAnimation::Stopped;
        });
    }
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(animation.isNull());
}

}  // namespace
