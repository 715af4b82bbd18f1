#include <interface/Effect/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/ClipOrder.h>
#include <interface/Timeline/Object.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using TrackTypes::TrackType;

// A timeline with clips placed by hand.
class TimelineFixture : public testing::Test {
protected:
    Timeline::Clip* place(TrackType track, long long start, long long duration, long long half = 0,
                          Timeline::Clip::ClipType type = Timeline::Clip::Video, int level = 0) {
        clips.push_back(std::make_unique<Timeline::Clip>());
        Timeline::Clip* clip = clips.back().get();
        clip->type = type;
        Timeline::ClipTiming& timing = timeline.clips[clip];
        timing.track = track;
        timing.trackLevel = level;
        timing.timestamp = start;
        timing.duration = duration;
        timing.transitionHalf = half;
        return clip;
    }
    void link(const Timeline::Clip* slave, const Timeline::Clip* master) { timeline.links[slave].master = master; }

    Timeline::Object timeline;
    std::vector<std::unique_ptr<Timeline::Clip>> clips;
};

TEST_F(TimelineFixture, TrackDurationIsTheLargestEndOfTheTrack) {
    place(TrackTypes::MainAudio, 0, 5000);
    place(TrackTypes::MainAudio, 1000, 500);
    place(TrackTypes::MainAudio, 1000, 300);
    EXPECT_EQ(timeline.trackDuration(timeline.trackTiming(TrackTypes::MainAudio)), 5000)
        << "a long clip that starts early ends the track, not the clip that starts last";
    place(TrackTypes::MainAudio, 4000, 2500);
    EXPECT_EQ(timeline.trackDuration(timeline.trackTiming(TrackTypes::MainAudio)), 6500);
    EXPECT_EQ(timeline.trackDuration(timeline.trackTiming(TrackTypes::Titles)), 0);
}

TEST_F(TimelineFixture, ClipHeapListsLinkedClipsBreadthFirstOnce) {
    const Timeline::Clip* video = place(TrackTypes::MainVideo, 0, 1000);
    Timeline::Clip* a = place(TrackTypes::OverlayVideo, 0, 100);
    Timeline::Clip* b = place(TrackTypes::Titles, 0, 100);
    Timeline::Clip* c = place(TrackTypes::LinkedAudio, 0, 100);
    const Timeline::Clip* other = place(TrackTypes::MainVideo, 1000, 1000);
    // Slave-address order within a level, whatever order the links came in.
    std::vector<Timeline::Clip*> level1{a, b};
    std::sort(level1.begin(), level1.end());
    link(level1[1], video);
    link(level1[0], video);
    link(c, a);

    const std::deque<const Timeline::Clip*> heap = timeline.clipHeap(video);
    EXPECT_EQ(heap, (std::deque<const Timeline::Clip*>{video, level1[0], level1[1], c}));
    EXPECT_EQ(timeline.clipHeap(other), std::deque<const Timeline::Clip*>{other});
    EXPECT_EQ(timeline.clipHeap(c), std::deque<const Timeline::Clip*>{c});
}

TEST_F(TimelineFixture, ClipHeapEndsOnLinksThatFormACycle) {
    const Timeline::Clip* a = place(TrackTypes::OverlayVideo, 0, 100);
    const Timeline::Clip* b = place(TrackTypes::Titles, 0, 100);
    const Timeline::Clip* c = place(TrackTypes::LinkedAudio, 0, 100);
    link(b, a);
    link(c, b);
    link(a, c);
    EXPECT_EQ(timeline.clipHeap(a), (std::deque<const Timeline::Clip*>{a, b, c}));
    link(a, a);
    EXPECT_EQ(timeline.clipHeap(a), (std::deque<const Timeline::Clip*>{a, b, c}));
}

TEST_F(TimelineFixture, ClipsAtATimeExcludeTheEnd) {
    const Timeline::Clip* clip = place(TrackTypes::MainVideo, 1000, 2000);
    EXPECT_EQ(timeline.clipsAt(TrackTypes::MainVideo, 1000), std::set<const Timeline::Clip*>{clip});
    EXPECT_EQ(timeline.clipsAt(TrackTypes::MainVideo, 2999), std::set<const Timeline::Clip*>{clip});
    EXPECT_TRUE(timeline.clipsAt(TrackTypes::MainVideo, 3000).empty());
    EXPECT_TRUE(timeline.clipsAt(TrackTypes::MainVideo, 999).empty());
}

TEST_F(TimelineFixture, SplitPointsKeepClearOfTransitions) {
    const Timeline::Clip* first = place(TrackTypes::MainVideo, 0, 2000, 500);
    const Timeline::Clip* second = place(TrackTypes::MainVideo, 2000, 3000, 1000);
    struct Case {
        const Timeline::Clip* clip;
        long long offset;
        bool allowed;
    };
    const Case cases[] = {
        {first, 9, false},     {first, 10, true},    {first, 1490, true}, {first, 1491, false},
        {second, 509, false},  {second, 510, true},  {second, 1990, true}, {second, 1991, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timeline.canSplit(c.clip, c.offset), c.allowed) << c.offset;
}

TEST_F(TimelineFixture, TracksKeepClipsOutOfTheComposition) {
    const Timeline::Clip* video = place(TrackTypes::MainVideo, 0, 1000);
    const Timeline::Clip* linked = place(TrackTypes::LinkedAudio, 0, 1000, 0, Timeline::Clip::Audio);
    const Timeline::Clip* music = place(TrackTypes::MainAudio, 0, 1000, 0, Timeline::Clip::Audio);
    link(linked, video);

    timeline.hiddenTracks = {TrackTypes::MainVideo};
    EXPECT_TRUE(timeline.isDisabledByTrack(video));
    EXPECT_FALSE(timeline.isDisabledByTrack(linked)) << "hiding does not silence";

    timeline.hiddenTracks.clear();
    timeline.mutedTracks = {TrackTypes::MainVideo};
    EXPECT_FALSE(timeline.isDisabledByTrack(video));
    EXPECT_TRUE(timeline.isDisabledByTrack(linked)) << "muting the master's track silences linked audio";
    EXPECT_FALSE(timeline.isDisabledByTrack(music));

    Timeline::Clip offTimeline;
    offTimeline.type = Timeline::Clip::Video;
    EXPECT_FALSE(timeline.isDisabledByTrack(&offTimeline));

    EXPECT_FALSE(Timeline::isEnabledInComposition(nullptr, &timeline));
    EXPECT_FALSE(Timeline::isEnabledInComposition(linked, &timeline));
    EXPECT_TRUE(Timeline::isEnabledInComposition(music, &timeline));
    clips.back()->broken = true;
    EXPECT_FALSE(Timeline::isEnabledInComposition(music, &timeline));
}

TEST_F(TimelineFixture, ClearTrackLeavesLinksAndOtherTracks) {
    const Timeline::Clip* video = place(TrackTypes::MainVideo, 0, 1000);
    const Timeline::Clip* title = place(TrackTypes::Titles, 0, 1000, 0, Timeline::Clip::Overlay);
    link(title, video);
    timeline.clearTrack(TrackTypes::MainVideo);
    EXPECT_EQ(timeline.clips.count(video), 0u);
    EXPECT_EQ(timeline.clips.count(title), 1u);
    EXPECT_EQ(timeline.links.count(title), 1u);
}

TEST_F(TimelineFixture, ClipOrders) {
    auto timing = [](TrackType track, int level, long long start) {
        Timeline::ClipTiming t;
        t.track = track;
        t.trackLevel = level;
        t.timestamp = start;
        return t;
    };
    struct Case {
        Timeline::ClipTiming first, second;
        bool less;
    };
    const Case cases[] = {
        {timing(TrackTypes::MainVideo, 0, 5000), timing(TrackTypes::MainVideo, 1, 0), true},
        {timing(TrackTypes::MainVideo, 0, 5000), timing(TrackTypes::OverlayVideo, 0, 0), true},
        {timing(TrackTypes::MainVideo, 0, -5), timing(TrackTypes::MainVideo, 0, 5), true},
        {timing(TrackTypes::MainVideo, 0, 5), timing(TrackTypes::MainVideo, 0, 5), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClipTimingOrder()(c.first, c.second), c.less);
        EXPECT_FALSE(ClipTimingOrder()(c.second, c.first) && c.less);
    }
    EXPECT_TRUE(ClipTimestampOrder()(timing(TrackTypes::OverlayVideo, 0, 0), timing(TrackTypes::MainVideo, 0, 10)));

    Timeline::Clip* late = place(TrackTypes::MainVideo, 5000, 100);
    Timeline::Clip* early = place(TrackTypes::MainVideo, 0, 100);
    Timeline::Clip* overlay = place(TrackTypes::OverlayVideo, 0, 100);
    std::vector<const Timeline::Clip*> sorted{overlay, late, early};
    std::sort(sorted.begin(), sorted.end(), ClipOrder(&timeline));
    EXPECT_EQ(sorted, (std::vector<const Timeline::Clip*>{early, late, overlay}));

    Timeline::Clip stranger;
    const ClipOrder order(&timeline);
    EXPECT_THROW(order(&stranger, early), std::out_of_range);
}

TEST(TimelineClipTest, RemoveEffectKeepsTheOrderOfTheRest) {
    Effect::Object a, b;
    Timeline::Clip clip;
    clip.effects = {&a, &b, &a};
    clip.removeEffect(&a);
    EXPECT_EQ(clip.effects, (std::deque<const Effect::Object*>{&b}));
    EXPECT_EQ(clip.volume, 100);
    EXPECT_TRUE(clip.enabled);
}

}  // namespace
