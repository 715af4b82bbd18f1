#include "TimelineTestSupport.h"

#include <logic/Composition/Controller.h>
#include <logic/Connection/Synchronizer.h>
#include <logic/Timeline/SourceProvider.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Transition/Object.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace TimelineTests;

// A timeline with its composition, edited by split requests.
class TimelineSplitTest : public testing::Test {
public:
    const Timeline::Object* add(const std::vector<ClipShape>& shapes, char withTransition = 0) {
        auto* timeline = new Timeline::Object;
        clips = place(*timeline, shapes);
        if (withTransition)
            const_cast<Timeline::Clip*>(clips.at(withTransition))->transition = new Transition::Object("Fade");
        requester.add(timeline);
        TestSupport::pumpUntil([timeline] { return timeline->composition != nullptr; });
        return timeline;
    }
    void split(const Timeline::Object* timeline, std::map<const Timeline::Clip*, long long> at) {
        requester.splitClips(timeline, at);
    }
    // The clip that starts at `start` on the track.
    const Timeline::Clip* at(const Timeline::Object* timeline, TrackType track, long long start) const {
        for (const auto& [clip, timing] : timeline->clips)
            if (timing.track == track && timing.timestamp == start)
                return clip;
        return nullptr;
    }
    // Every clip's range lies where the clip lies, on the composition; a
    // clip ending in a transition plays its (ample) trimmed tail through
    // the transition's half.
    void expectRangesFollowClips(const Timeline::Object* timeline) {
        const Composition::Object* composition = timeline->composition;
        ASSERT_NE(composition, nullptr);
        for (const auto& [clip, timing] : timeline->clips) {
            ASSERT_NE(clip->previewRange, nullptr);
            EXPECT_EQ(composition->ranges.count(clip->previewRange), 1u);
            EXPECT_EQ(clip->previewRange->from, timing.timestamp);
            const long long half = clip->transition ? timing.transitionHalf : 0;
            EXPECT_EQ(clip->previewRange->to, timing.timestamp + timing.duration + half);
        }
    }

    Connection::Synchronizer synchronizer;
    Composition::Controller compositions{Composition::Controller::Providers::None};
    Timeline::Controller controller;
    Requester requester;
    Clips clips;
};

TEST_F(TimelineSplitTest, AVideoClipAndItsLinkedAudioAreCutTogether) {
    const Timeline::Object* timeline =
        add({mainClip('A', 0, 4000), linkedAudio('a', 'A', 0, 4000), mainClip('B', 4000, 2000)});

    split(timeline, {{clips.at('A'), 1500}});

    const Timeline::Clip* video = at(timeline, TrackTypes::MainVideo, 1500);
    const Timeline::Clip* audio = at(timeline, TrackTypes::LinkedAudio, 1500);
    ASSERT_NE(video, nullptr);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(timeline->clips.at(clips.at('A')).duration, 1500);
    EXPECT_EQ(timeline->clips.at(clips.at('a')).duration, 1500);
    EXPECT_EQ(timeline->clips.at(video).duration, 2500);
    EXPECT_EQ(timeline->clips.at(video).sourcePosition, 1500);
    EXPECT_EQ(timeline->links.at(audio).master, video);
    EXPECT_EQ(timeline->links.at(audio).offset, 0);
    EXPECT_EQ(timeline->selection->items,
              (std::set<const Timeline::Clip*>{clips.at('A'), clips.at('a'), video, audio}));
    expectRangesFollowClips(timeline);
}

TEST_F(TimelineSplitTest, ASlaveAfterTheCutFollowsTheSecondHalf) {
    const Timeline::Object* timeline =
        add({mainClip('A', 0, 4000), onTrack(TrackTypes::Titles, 'T', 3000, 500, 'A', 3000)});

    split(timeline, {{clips.at('A'), 1000}});

    const Timeline::Clip* second = at(timeline, TrackTypes::MainVideo, 1000);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(timeline->links.at(clips.at('T')).master, second);
    EXPECT_EQ(timeline->links.at(clips.at('T')).offset, 2000);
    EXPECT_EQ(timeline->clips.at(clips.at('T')).timestamp, 3000);
}

struct RefusedSplit {
    const char* name;
    long long position;
};

class RefusedSplitTest : public TimelineSplitTest, public testing::WithParamInterface<RefusedSplit> {};

// B follows A, whose transition half is 300; B's own half is 200.
TEST_P(RefusedSplitTest, LeavesTheClipWhole) {
    const Timeline::Object* timeline = add({mainClip('A', 0, 2000, 300), mainClip('B', 2000, 3000, 200),
                                            mainClip('C', 5000, 1000)},
                                           'A');
    const std::size_t before = timeline->clips.size();

    split(timeline, {{clips.at('B'), GetParam().position}});

    EXPECT_EQ(timeline->clips.size(), before);
    EXPECT_EQ(timeline->clips.at(clips.at('B')).duration, 3000);
}

INSTANTIATE_TEST_SUITE_P(
    Splits, RefusedSplitTest,
    testing::Values(RefusedSplit{"NineMsAfterTheStart", 9}, RefusedSplit{"InsideTheIncomingHalf", 305},
                    RefusedSplit{"InsideItsOwnOutgoingHalf", 2795}, RefusedSplit{"NineMsBeforeTheEnd", 2991}),
    [](const testing::TestParamInfo<RefusedSplit>& info) { return std::string(info.param.name); });

TEST_F(TimelineSplitTest, TheTransitionAndFadeOutGoToTheSecondHalfAndItsRangeFollows) {
    const Timeline::Object* timeline = add({mainClip('A', 0, 4000, 500), mainClip('B', 4000, 3000)}, 'A');
    {
        auto fades = [&](Timeline::Object& w) {
            w.clips.at(clips.at('A')).fadeInDuraion = 200;
            w.clips.at(clips.at('A')).fadeOutDuraion = 300;
        };
        requester.edit(timeline, fades);
    }
    const Transition::Object* transition = clips.at('A')->transition;
    ASSERT_NE(controller.cpstEngineOf(timeline), nullptr);

    split(timeline, {{clips.at('A'), 1000}});

    const Timeline::Clip* second = at(timeline, TrackTypes::MainVideo, 1000);
    ASSERT_NE(second, nullptr);
    const Timeline::ClipTiming& first = timeline->clips.at(clips.at('A'));
    EXPECT_EQ(first.transitionHalf, 0);
    EXPECT_EQ(first.fadeInDuraion, 200);
    EXPECT_EQ(first.fadeOutDuraion, 0);
    EXPECT_EQ(timeline->clips.at(second).transitionHalf, 500);
    EXPECT_EQ(timeline->clips.at(second).fadeInDuraion, 0);
    EXPECT_EQ(timeline->clips.at(second).fadeOutDuraion, 300);
    ASSERT_NE(second->transition, nullptr);
    EXPECT_NE(second->transition, transition) << "the second half shares the first half's transition";

    // One transition range, around the second half's end, linked to the
    // second half's transition; the first half's no longer makes one.
    std::vector<const Composition::Range*> around;
    for (const Composition::Range* range : timeline->composition->ranges)
        if (range->from == 4000 - 500 && range->to == 4000 + 500)
            around.push_back(range);
    EXPECT_EQ(around.size(), 1u);
    expectRangesFollowClips(timeline);
}

}  // namespace
