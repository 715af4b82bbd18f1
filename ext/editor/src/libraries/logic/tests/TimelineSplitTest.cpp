#include "TimelineTestSupport.h"

#include <logic/Composition/Controller.h>
#include <logic/Connection/Synchronizer.h>
#include <logic/Timeline/SourceProvider.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Transition/Object.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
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

// One clip after a split: an original one (`of` 0) or the second half cut
// from the clip `of`, with the whole timing and link it ends with.
struct Piece {
    char id;
    char of;
    TrackType track;
    int level;
    long long start;
    long long duration;
    long long sourcePosition;
    long long half;
    char master;  // 0: no link
    long long offset;
};

struct SplitCase {
    const char* name;
    std::vector<ClipShape> timeline;
    std::vector<std::pair<char, long long>> splits;
    std::vector<Piece> after;
};

std::string describeTiming(const Timeline::ClipTiming& t) {
    return std::to_string(t.track) + " level " + std::to_string(t.trackLevel) + " at " + std::to_string(t.timestamp) +
           "+" + std::to_string(t.duration) + " source " + std::to_string(t.sourcePosition) + "/" +
           std::to_string(t.sourceDuration) + " half " + std::to_string(t.transitionHalf) + " fades " +
           std::to_string(t.fadeInDuraion) + "," + std::to_string(t.fadeOutDuraion) + (t.reversed ? " reversed" : "");
}

class SplitResultTest : public TimelineSplitTest, public testing::WithParamInterface<SplitCase> {};

// Every clip's timing, identity and link after the split: the cut clips and
// their linked clips halved, slaves after a cut on the second half, the
// rest as it was; main video clips at the level of their start.
TEST_P(SplitResultTest, TheTimelineHoldsTheHalvesAndEveryOtherClipAsBefore) {
    const SplitCase& row = GetParam();
    const Timeline::Object* timeline = add(row.timeline);
    const Clips originals = clips;
    std::map<const Timeline::Clip*, long long> splits;
    for (const auto& [id, position] : row.splits)
        splits[clips.at(id)] = position;

    split(timeline, splits);

    std::set<const Timeline::Clip*> kept;
    for (const auto& [id, clip] : originals)
        kept.insert(clip);
    // Each second half is a new clip of its original's type where the row says.
    for (const Piece& piece : row.after) {
        if (!piece.of)
            continue;
        const Timeline::Clip* half = nullptr;
        for (const auto& [clip, timing] : timeline->clips)
            if (!kept.count(clip) && timing.track == piece.track && timing.timestamp == piece.start)
                half = clip;
        ASSERT_NE(half, nullptr) << row.name << ": no half of " << piece.of << " at " << piece.start;
        EXPECT_EQ(half->type, originals.at(piece.of)->type) << row.name << ": type of " << piece.id;
        clips[piece.id] = half;
    }
    EXPECT_EQ(timeline->clips.size(), row.after.size()) << row.name;
    for (const Piece& piece : row.after) {
        const Timeline::Clip* clip = clips.at(piece.id);
        const auto found = timeline->clips.find(clip);
        ASSERT_NE(found, timeline->clips.end()) << row.name << ": " << piece.id << " is gone";
        Timeline::ClipTiming expected;
        expected.track = piece.track;
        expected.trackLevel = piece.level;
        expected.timestamp = piece.start;
        expected.duration = piece.duration;
        expected.sourcePosition = piece.sourcePosition;
        expected.sourceDuration = 60000;
        expected.transitionHalf = piece.half;
        EXPECT_EQ(describeTiming(found->second), describeTiming(expected)) << row.name << ": timing of " << piece.id;
        const auto link = timeline->links.find(clip);
        if (!piece.master) {
            EXPECT_EQ(link, timeline->links.end()) << row.name << ": " << piece.id << " has a link";
            continue;
        }
        ASSERT_NE(link, timeline->links.end()) << row.name << ": " << piece.id << " has no link";
        EXPECT_EQ(link->second.master, clips.at(piece.master)) << row.name << ": master of " << piece.id;
        EXPECT_EQ(link->second.offset, piece.offset) << row.name << ": offset of " << piece.id;
    }
}

using TrackTypes::LinkedAudio;
using TrackTypes::MainAudio;
using TrackTypes::MainVideo;
using TrackTypes::OverlayVideo;
using TrackTypes::SecondAudio;
using TrackTypes::Titles;

INSTANTIATE_TEST_SUITE_P(
    Splits, SplitResultTest,
    testing::Values(
        SplitCase{"TheMiddleOfThreeMainClipsWithTransitions",
                  {mainClip('A', 0, 3000, 200), linkedAudio('a', 'A', 0, 3000, 200), mainClip('B', 3000, 3000, 200),
                   linkedAudio('b', 'B', 3000, 3000, 200), mainClip('C', 6000, 3000, 200),
                   linkedAudio('c', 'C', 6000, 3000, 200)},
                  {{'B', 1000}},
                  {{'A', 0, MainVideo, 0, 0, 3000, 0, 200, 0, 0},
                   {'a', 0, LinkedAudio, 0, 0, 3000, 0, 200, 'A', 0},
                   {'B', 0, MainVideo, 3000, 3000, 1000, 0, 0, 0, 0},
                   {'b', 0, LinkedAudio, 3000, 3000, 1000, 0, 0, 'B', 0},
                   {'P', 'B', MainVideo, 4000, 4000, 2000, 1000, 200, 0, 0},
                   {'p', 'b', LinkedAudio, 4000, 4000, 2000, 1000, 200, 'P', 0},
                   {'C', 0, MainVideo, 6000, 6000, 3000, 0, 200, 0, 0},
                   {'c', 0, LinkedAudio, 6000, 6000, 3000, 0, 200, 'C', 0}}},
        SplitCase{"TitlesBeforeAcrossAndAfterTheCut",
                  {mainClip('A', 0, 4000), linkedAudio('a', 'A', 0, 4000), mainClip('B', 4000, 2000),
                   onTrack(Titles, 'T', 200, 1000, 'A', 200), onTrack(Titles, 'U', 1500, 1000, 'A', 1500),
                   onTrack(Titles, 'V', 3000, 500, 'A', 3000)},
                  {{'A', 2000}},
                  {{'A', 0, MainVideo, 0, 0, 2000, 0, 0, 0, 0},
                   {'a', 0, LinkedAudio, 0, 0, 2000, 0, 0, 'A', 0},
                   {'P', 'A', MainVideo, 2000, 2000, 2000, 2000, 0, 0, 0},
                   {'p', 'a', LinkedAudio, 2000, 2000, 2000, 2000, 0, 'P', 0},
                   {'B', 0, MainVideo, 4000, 4000, 2000, 0, 0, 0, 0},
                   {'T', 0, Titles, 0, 200, 1000, 0, 0, 'A', 200},
                   {'U', 0, Titles, 0, 1500, 1000, 0, 0, 'A', 1500},
                   {'V', 0, Titles, 0, 3000, 500, 0, 0, 'P', 1000}}},
        SplitCase{"AnOverlayVideoWithItsOwnLinkedAudio",
                  {mainClip('A', 0, 6000), linkedAudio('a', 'A', 0, 6000), onTrack(OverlayVideo, 'O', 1000, 3000, 'A', 1000),
                   onTrack(LinkedAudio, 'o', 1000, 3000, 'O', 0)},
                  {{'O', 1000}},
                  {{'A', 0, MainVideo, 0, 0, 6000, 0, 0, 0, 0},
                   {'a', 0, LinkedAudio, 0, 0, 6000, 0, 0, 'A', 0},
                   {'O', 0, OverlayVideo, 0, 1000, 1000, 0, 0, 'A', 1000},
                   {'o', 0, LinkedAudio, 0, 1000, 1000, 0, 0, 'O', 0},
                   {'P', 'O', OverlayVideo, 0, 2000, 2000, 1000, 0, 'A', 2000},
                   {'p', 'o', LinkedAudio, 0, 2000, 2000, 1000, 0, 'P', 0}}},
        SplitCase{"TwoMainClipsAtOnceWithASecondAudioAndMusic",
                  {mainClip('A', 0, 3000), linkedAudio('a', 'A', 0, 3000), mainClip('B', 3000, 3000),
                   linkedAudio('b', 'B', 3000, 3000), onTrack(SecondAudio, 'S', 4500, 1000, 'B', 1500),
                   onTrack(MainAudio, 'M', 0, 6000)},
                  {{'A', 1500}, {'B', 1000}},
                  {{'A', 0, MainVideo, 0, 0, 1500, 0, 0, 0, 0},
                   {'a', 0, LinkedAudio, 0, 0, 1500, 0, 0, 'A', 0},
                   {'P', 'A', MainVideo, 1500, 1500, 1500, 1500, 0, 0, 0},
                   {'p', 'a', LinkedAudio, 1500, 1500, 1500, 1500, 0, 'P', 0},
                   {'B', 0, MainVideo, 3000, 3000, 1000, 0, 0, 0, 0},
                   {'b', 0, LinkedAudio, 3000, 3000, 1000, 0, 0, 'B', 0},
                   {'Q', 'B', MainVideo, 4000, 4000, 2000, 1000, 0, 0, 0},
                   {'q', 'b', LinkedAudio, 4000, 4000, 2000, 1000, 0, 'Q', 0},
                   {'S', 0, SecondAudio, 0, 4500, 1000, 0, 0, 'Q', 500},
                   {'M', 0, MainAudio, 0, 0, 6000, 0, 0, 0, 0}}},
        SplitCase{"TheLastMainClipKeepsItsHalfOnTheSecondHalf",
                  {mainClip('A', 0, 3000), mainClip('B', 3000, 3000, 300), linkedAudio('b', 'B', 3000, 3000, 300)},
                  {{'B', 1000}},
                  {{'A', 0, MainVideo, 0, 0, 3000, 0, 0, 0, 0},
                   {'B', 0, MainVideo, 3000, 3000, 1000, 0, 0, 0, 0},
                   {'b', 0, LinkedAudio, 3000, 3000, 1000, 0, 0, 'B', 0},
                   {'P', 'B', MainVideo, 4000, 4000, 2000, 1000, 300, 0, 0},
                   {'p', 'b', LinkedAudio, 4000, 4000, 2000, 1000, 300, 'P', 0}}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

}  // namespace
