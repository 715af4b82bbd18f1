// The editing rules' index of a timeline: the main video track's end holds
// at the limits of long long whatever a stored timing says.
#include <logic/Timeline/ClipIndex.h>

#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr long long kMax = std::numeric_limits<long long>::max();
constexpr long long kMin = std::numeric_limits<long long>::min();

struct EndCase {
    const char* name;
    long long timestamp;
    long long duration;
    long long end;
};

TEST(ClipIndexTest, MainEndHoldsAtTheLimits) {
    const EndCase cases[] = {
        {"an ordinary clip", 4000, 3000, 7000},
        {"a clip ending at the limit", kMax - 3000, 3000, kMax},
        {"a clip past the upper limit", kMax - 5, 100, kMax},
        {"the largest start and length", kMax, kMax, kMax},
        {"a clip past the lower limit", kMin + 5, -100, kMin},
    };
    for (const EndCase& c : cases) {
        Timeline::Object timeline;
        Timeline::Clip clip;
        Timeline::ClipTiming& timing = timeline.clips[&clip];
        timing.track = TrackTypes::MainVideo;
        timing.timestamp = c.timestamp;
        timing.duration = c.duration;
        Timeline::ClipIndex index;
        index.sync(timeline);
        EXPECT_EQ(index.mainEnd(), c.end) << c.name;

        // The entry of the old timing is found again and goes.
        timeline.clips.at(&clip).duration = 10;
        index.sync(timeline);
        EXPECT_EQ(index.mainEnd(), c.timestamp > kMax - 10 ? kMax : c.timestamp + 10) << c.name;
        timeline.clips.erase(&clip);
        index.sync(timeline);
        EXPECT_FALSE(index.onMainVideo()) << c.name;
        EXPECT_EQ(index.mainEnd(), 0) << c.name;
    }
}

}  // namespace
