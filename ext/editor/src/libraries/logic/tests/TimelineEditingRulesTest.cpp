// The editing rules as the timeline controller applies them to change
// requests: each row is a timeline before, the request, and the timeline
// the controller publishes.
#include "TimelineTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace TimelineTests;
using Edit = std::function<void(Timeline::Object&, const Clips&)>;

Edit moveTo(char id, long long start) {
    return [=](Timeline::Object& t, const Clips& c) { t.clips.at(c.at(id)).timestamp = start; };
}
Edit resize(char id, long long duration) {
    return [=](Timeline::Object& t, const Clips& c) { t.clips.at(c.at(id)).duration = duration; };
}
Edit setHalf(char id, long long half) {
    return [=](Timeline::Object& t, const Clips& c) { t.clips.at(c.at(id)).transitionHalf = half; };
}
Edit setSource(char id, long long source) {
    return [=](Timeline::Object& t, const Clips& c) { t.clips.at(c.at(id)).sourceDuration = source; };
}
Edit setTrack(char id, TrackType track) {
    return [=](Timeline::Object& t, const Clips& c) { t.clips.at(c.at(id)).track = track; };
}
Edit setOffset(char id, long long offset) {
    return [=](Timeline::Object& t, const Clips& c) { t.links.at(c.at(id)).offset = offset; };
}
Edit takeOff(char id) {
    return [=](Timeline::Object& t, const Clips& c) { t.clips.erase(c.at(id)); };
}

ClipShape at(ClipShape shape, int level) {
    shape.level = level;
    return shape;
}
ClipShape withSource(ClipShape shape, long long source) {
    shape.source = source;
    return shape;
}

struct Row {
    const char* name;
    std::vector<ClipShape> before;
    // New clips that the request brings, placed and linked as given.
    std::vector<ClipShape> added;
    std::vector<Edit> edits;
    std::vector<ClipShape> after;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

const TrackType Overlay = TrackTypes::OverlayVideo;
const TrackType Linked = TrackTypes::LinkedAudio;
const TrackType Titles = TrackTypes::Titles;
const TrackType Music = TrackTypes::MainAudio;

const Row rows[] = {
    {"a main clip moved to the start goes before the first",
     {mainClip('A', 0, 4000), mainClip('B', 4000, 3000)},
     {},
     {moveTo('B', 0)},
     {at(mainClip('B', 0, 3000), 0), at(mainClip('A', 3000, 4000), 3000)}},
    {"a gap on the main track closes",
     {mainClip('A', 0, 4000), mainClip('B', 4000, 3000)},
     {},
     {moveTo('B', 9000)},
     {mainClip('A', 0, 4000), mainClip('B', 4000, 3000)}},
    {"a main clip moved past the end goes behind the last",
     {mainClip('A', 0, 1000), mainClip('B', 1000, 2000), mainClip('C', 3000, 3000)},
     {},
     {moveTo('A', 20000)},
     {at(mainClip('B', 0, 2000), 0), at(mainClip('C', 2000, 3000), 2000), at(mainClip('A', 5000, 1000), 5000)}},
    {"a transition half shrinks to the next clip less 10 ms",
     {mainClip('A', 0, 5000), mainClip('B', 5000, 2000)},
     {},
     {setHalf('A', 3000)},
     {mainClip('A', 0, 5000, 1990), mainClip('B', 5000, 2000)}},
    {"a transition half leaves 10 ms of its clip after the entering one",
     {mainClip('A', 0, 3000, 1000), mainClip('B', 3000, 1500), mainClip('C', 4500, 5000)},
     {},
     {setHalf('B', 1000)},
     {mainClip('A', 0, 3000, 1000), mainClip('B', 3000, 1500, 490), mainClip('C', 4500, 5000)}},
    {"linked audio takes its video's place and transition half",
     {mainClip('A', 0, 4000, 500), linkedAudio('a', 'A', 0, 4000, 500), mainClip('B', 4000, 3000),
      linkedAudio('b', 'B', 4000, 3000)},
     {},
     {moveTo('B', 0)},
     {mainClip('B', 0, 3000), linkedAudio('b', 'B', 0, 3000), mainClip('A', 3000, 4000, 500),
      linkedAudio('a', 'A', 3000, 4000, 500)}},
    {"linked audio moved alone snaps back to its video",
     {mainClip('A', 0, 4000), linkedAudio('a', 'A', 0, 4000)},
     {},
     {moveTo('a', 1500), resize('a', 700)},
     {mainClip('A', 0, 4000), linkedAudio('a', 'A', 0, 4000)}},
    {"a trim removes the titles its clip no longer covers",
     {mainClip('A', 0, 5000), mainClip('B', 5000, 5000), onTrack(Titles, '1', 3000, 500, 'A', 3000),
      onTrack(Titles, '2', 2999, 500, 'A', 2999), onTrack(Titles, '3', 6000, 500, 'B', 1000)},
     {},
     {resize('A', 3000)},
     {mainClip('A', 0, 3000), mainClip('B', 3000, 5000), onTrack(Titles, '2', 2999, 500, 'A', 2999),
      onTrack(Titles, '3', 4000, 500, 'B', 1000)}},
    {"a title past the end of the main video moves inside and links to the last clip",
     {mainClip('A', 0, 4000), mainClip('B', 4000, 6000)},
     {onTrack(Titles, 'T', 12000, 1000)},
     {},
     {mainClip('A', 0, 4000), mainClip('B', 4000, 6000), onTrack(Titles, 'T', 9990, 1000, 'B', 5990, 0)}},
    {"an overlay video past the end brings its linked audio inside",
     {mainClip('A', 0, 4000)},
     {onTrack(Overlay, 'O', 20000, 1000), linkedAudio('o', 'O', 20000, 1000)},
     {},
     {mainClip('A', 0, 4000), onTrack(Overlay, 'O', 3990, 1000, 'A', 3990, 0), linkedAudio('o', 'O', 3990, 1000)}},
    {"slower speed scales slave offsets rounded half up, except offsets the request set",
     {withSource(mainClip('A', 0, 3000), 3000), onTrack(Titles, '1', 1001, 100, 'A', 1001, 0),
      onTrack(Titles, '2', 2000, 100, 'A', 2000, 0)},
     {},
     {setSource('A', 4500), resize('A', 4500), setOffset('2', 700)},
     {mainClip('A', 0, 4500), onTrack(Titles, '1', 1502, 100, 'A', 1502), onTrack(Titles, '2', 700, 100, 'A', 700)}},
    {"a title of a faster clip that comes to overlap another takes the level, the other moves down",
     {withSource(mainClip('A', 0, 6000), 6000), withSource(mainClip('B', 6000, 6000), 6000),
      onTrack(Titles, '1', 5000, 3000, 'A', 5000, 0), onTrack(Titles, '2', 9000, 3000, 'B', 3000, 0)},
     {},
     {setSource('B', 3000), resize('B', 3000)},
     {mainClip('A', 0, 6000), mainClip('B', 6000, 3000), onTrack(Titles, '1', 5000, 3000, 'A', 5000, 1),
      onTrack(Titles, '2', 7500, 3000, 'B', 1500, 0)}},
    {"a title near the end of a faster clip stays 10 ms inside the main video",
     {withSource(mainClip('A', 0, 6000), 6000), onTrack(Titles, 'T', 5990, 3000, 'A', 5990, 0)},
     {},
     {setSource('A', 3000), resize('A', 3000)},
     {mainClip('A', 0, 3000), onTrack(Titles, 'T', 2990, 3000, 'A', 2990, 0)}},
    {"removing a video removes its linked audio and titles, and the track closes",
     {mainClip('A', 0, 4000), linkedAudio('a', 'A', 0, 4000), mainClip('B', 4000, 3000),
      linkedAudio('b', 'B', 4000, 3000), onTrack(Titles, 'T', 1000, 500, 'A', 1000)},
     {},
     {takeOff('A')},
     {mainClip('B', 0, 3000), linkedAudio('b', 'B', 0, 3000)}},
    {"titles that an inserted title overlaps move down a level",
     {mainClip('A', 0, 10000), onTrack(Titles, '1', 0, 1000, 'A', 0, 0), onTrack(Titles, '2', 1200, 1000, 'A', 1200, 0)},
     {onTrack(Titles, 'T', 500, 1000)},
     {},
     {mainClip('A', 0, 10000), onTrack(Titles, '1', 0, 1000, 'A', 0, 1), onTrack(Titles, '2', 1200, 1000, 'A', 1200, 1),
      onTrack(Titles, 'T', 500, 1000, 'A', 500, 0)}},
    {"music overlapping a new music clip moves down a level and never starts before 0",
     {at(onTrack(Music, '1', 0, 3000), 0)},
     {onTrack(Music, '2', -500, 1000)},
     {},
     {onTrack(Music, '1', 0, 3000, 0, 0, 1), onTrack(Music, '2', 0, 1000, 0, 0, 0)}},
    {"a duration is clamped to the clip's source",
     {withSource(mainClip('A', 0, 1000), 3000), mainClip('B', 1000, 2000)},
     {},
     {resize('A', 5000)},
     {mainClip('A', 0, 3000), mainClip('B', 3000, 2000)}},
    {"a clip without a source limit keeps at least 10 ms",
     {mainClip('A', 0, 5000), withSource(onTrack(Titles, 'T', 1000, 500, 'A', 1000), 0)},
     {},
     {resize('T', 0)},
     {mainClip('A', 0, 5000), onTrack(Titles, 'T', 1000, 10, 'A', 1000)}},
    {"a main clip moved onto the overlay track links to the main clip under it",
     {mainClip('A', 0, 4000), mainClip('B', 4000, 3000, 200)},
     {},
     {setTrack('B', Overlay), moveTo('B', 1000)},
     {mainClip('A', 0, 4000), onTrack(Overlay, 'B', 1000, 3000, 'A', 1000, 0)}},
    {"an overlay video off its shortened master takes its linked audio along",
     {mainClip('M', 0, 5000), onTrack(Overlay, 'O', 4000, 1000, 'M', 4000), linkedAudio('o', 'O', 4000, 1000)},
     {},
     {resize('M', 3000)},
     {mainClip('M', 0, 3000)}},
    {"without a main video there is nothing to fit a title or linked audio into",
     {onTrack(Titles, 'T', 1000, 500)},
     {linkedAudio('a', 0, 2000, 1000)},
     {moveTo('T', 5000)},
     {onTrack(Titles, 'T', 5000, 500), linkedAudio('a', 0, 2000, 1000)}},
};

class TimelineEditingRulesTest : public testing::TestWithParam<Row> {
protected:
    Timeline::Controller controller;
    Requester requester;
};

TEST_P(TimelineEditingRulesTest, TheControllerPublishesTheCorrectedTimeline) {
    const Row& row = GetParam();
    auto* timeline = new Timeline::Object;
    Clips clips = place(*timeline, row.before);
    requester.add(timeline);
    ASSERT_TRUE(requester.timelineIsObserved(timeline));

    requester.edit(timeline, [&](Timeline::Object& wanted) {
        for (const ClipShape& shape : row.added) {
            const Timeline::Clip* clip = makeClip(shape);
            clips[shape.id] = clip;
            wanted.clips[clip] = timingOf(shape);
        }
        for (const ClipShape& shape : row.added)
            if (shape.master) {
                wanted.links[clips.at(shape.id)].master = clips.at(shape.master);
                wanted.links[clips.at(shape.id)].offset = shape.offset;
            }
        for (const Edit& edit : row.edits)
            edit(wanted, clips);
    });

    expectClips(*timeline, clips, row.after, row.name);
    requester.remove(timeline);
}

INSTANTIATE_TEST_SUITE_P(Rows, TimelineEditingRulesTest, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<Row>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

}  // namespace
