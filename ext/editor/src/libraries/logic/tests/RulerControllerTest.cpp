// The ruler controller over a real timeline controller: the beats of the
// clips' rhythms as marks at timeline times, flagged for selected clips,
// left out while clips are dragged, and following the clips as they move.
#include "TimelineTestSupport.h"

#include <logic/Ruler/Controller.h>

#include <interface/BeatDetection/Object.h>
#include <interface/Ruler/Object.h>
#include <interface/Ruler/View.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include <map>

namespace {

using namespace TimelineTests;
using Marks = std::map<long long, bool>;

void pump() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Beats at 1.5, 2.0 (weak: thinned out by the 1 s interval), 2.5, 3.5 and
// 5 s of the media.
BeatDetection::Object* rhythm(long long interval = 1000) {
    auto* made = new BeatDetection::Object;
    made->interval = interval;
    made->beats = {{1500000, 1.0}, {2000000, 0.2}, {2500000, 1.0}, {3500000, 1.0}, {5000000, 1.0}};
    return made;
}

// A ruler as the timeline view makes and follows it.
class RulerView : public Ruler::View {
public:
    RulerView() : PubSub::Agent("RulerView") {}
    void add(Ruler::Object* ruler) { doAdd(ruler, false); }
    void show(const Ruler::Object* ruler, const Timeline::Object* timeline) { change(ruler)->timeline = timeline; }
};

class RulerControllerTest : public testing::Test {
public:
    // A 4 s clip A, then a 6 s clip B, on the main video track.
    RulerControllerTest() {
        timeline = new Timeline::Object;
        clips = place(*timeline, {mainClip('A', 0, 4000), mainClip('B', 4000, 6000)});
        requester.add(timeline);
        view.add(&ruler);
    }
    const Timeline::Clip* clip(char id) const { return clips.at(id); }
    void giveRhythm(char id, long long interval = 1000) {
        requester.changeClip(clip(id), [&](Timeline::Clip& c) { c.rhythm = rhythm(interval); });
    }
    // The ruler follows the timeline with B's rhythm in place.
    void follow() {
        view.show(&ruler, timeline);
        giveRhythm('B');
        pump();
    }

    Ruler::Object ruler;
    Timeline::Controller timelines;
    Ruler::Controller controller;
    Requester requester;
    RulerView view;
    Timeline::Object* timeline = nullptr;
    Clips clips;
};

TEST_F(RulerControllerTest, BeatsFollowTheClipWhenItMovesAndIsSelected) {
    follow();
    EXPECT_EQ(ruler.beats, (Marks{{5500, false}, {6500, false}, {7500, false}, {9000, false}}));

    requester.edit(timeline, [&](Timeline::Object& w) { w.clips[clip('A')].duration = 2000; });
    pump();
    ASSERT_EQ(timeline->clips.at(clip('B')).timestamp, 2000);
    EXPECT_EQ(ruler.beats, (Marks{{3500, false}, {4500, false}, {5500, false}, {7000, false}}));

    requester.select(timeline->selection, {clip('B')});
    pump();
    EXPECT_EQ(ruler.beats, (Marks{{3500, true}, {4500, true}, {5500, true}, {7000, true}}));
}

TEST_F(RulerControllerTest, ATrimmedClipShowsOnlyTheBeatsOfItsRange) {
    follow();
    // B plays [2.5 s, 5 s) of its media: the beat at the end is not shown.
    requester.edit(timeline, [&](Timeline::Object& w) {
        auto& timing = w.clips[clip('B')];
        timing.sourcePosition = 2500;
        timing.duration = 2500;
    });
    pump();
    EXPECT_EQ(ruler.beats, (Marks{{4000, false}, {5000, false}}));
}

TEST_F(RulerControllerTest, BeatsAtOneMillisecondMakeOneMarkFlaggedForASelectedClip) {
    follow();
    // A title over B with the same rhythm: every beat it shows meets one of B's.
    requester.edit(timeline, [&](Timeline::Object& w) {
        const ClipShape shape = onTrack(TrackTypes::Titles, 'T', 4000, 2000, 'B', 0);
        Timeline::Clip* title = makeClip(shape);
        title->rhythm = rhythm();
        w.clips[title] = timingOf(shape);
        clips['T'] = title;
    });
    pump();
    EXPECT_EQ(ruler.beats, (Marks{{5500, false}, {6500, false}, {7500, false}, {9000, false}}));

    for (char selected : {'B', 'T'}) {
        requester.select(timeline->selection, {clip(selected)});
        pump();
        EXPECT_TRUE(ruler.beats.at(5500)) << selected;
        EXPECT_EQ(ruler.beats.at(7500), selected == 'B') << selected;
    }
}

TEST_F(RulerControllerTest, DraggedClipsLeaveTheirBeatsOutUntilTheDragEnds) {
    follow();
    const Marks all = ruler.beats;
    view.excludeBeatsOfClips(&ruler, {clip('B')});
    EXPECT_EQ(ruler.beats, all) << "the ruler changes later, not during the request";
    pump();
    EXPECT_TRUE(ruler.beats.empty());
    view.excludeBeatsOfClips(&ruler, {});
    pump();
    EXPECT_EQ(ruler.beats, all);
}

TEST_F(RulerControllerTest, OnlyClipsBroughtInAfterTheRulerFollowsGetMarks) {
    requester.changeClip(clip('B'), [](Timeline::Clip& c) { c.rhythm = rhythm(); });
    view.show(&ruler, timeline);
    requester.edit(timeline, [&](Timeline::Object& w) { w.mutedTracks.insert(TrackTypes::MainAudio); });
    pump();
    EXPECT_TRUE(ruler.beats.empty()) << "B was there before the ruler followed the timeline";

    // A new clip with a rhythm arrives with a change of the timeline.
    requester.edit(timeline, [&](Timeline::Object& w) {
        const ClipShape shape = mainClip('C', 10000, 2000);
        Timeline::Clip* made = makeClip(shape);
        made->rhythm = rhythm();
        w.clips[made] = timingOf(shape);
    });
    pump();
    EXPECT_EQ(ruler.beats, (Marks{{11500, false}}));
}

TEST_F(RulerControllerTest, ARhythmWithoutIntervalShowsEveryBeat) {
    view.show(&ruler, timeline);
    giveRhythm('B', 0);
    pump();
    EXPECT_EQ(ruler.beats, (Marks{{5500, false}, {6000, false}, {6500, false}, {7500, false}, {9000, false}}));
}

TEST_F(RulerControllerTest, RemovingTheTimelineErasesItsEngines) {
    follow();
    ASSERT_FALSE(ruler.beats.empty());
    // The clips go with the timeline; no engine reads them afterwards.
    requester.remove(timeline);
    view.excludeBeatsOfClips(&ruler, {});
    pump();
    EXPECT_TRUE(ruler.beats.empty());
}

}  // namespace
