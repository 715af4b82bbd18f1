// The controller lays out and levels only what an edit touched once it has
// laid a timeline out: a run of edits, and the opening of a project, must
// end where the whole rules, track by track and clip by clip, end on the
// same state and request.
#include "TimelineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace TimelineTests;

const std::string kMains = "ABCDEFGHIJKL";
const std::string kAudios = "abcdefghijkl";
const std::string kTitles = "012345";

std::vector<ClipShape> project() {
    std::vector<ClipShape> shapes;
    long long start = 0;
    for (std::size_t i = 0; i < kMains.size(); ++i) {
        const long long duration = 1000 + 250 * static_cast<long long>(i % 5);
        shapes.push_back(mainClip(kMains[i], start, duration, 100));
        shapes.push_back(linkedAudio(kAudios[i], kMains[i], start, duration, 100));
        start += duration;
    }
    long long at = 0;
    for (std::size_t i = 0; i < kTitles.size(); ++i) {
        const char master = kMains[2 * i];
        shapes.push_back(onTrack(TrackTypes::Titles, kTitles[i], at + 100, 800, master, 100, 0));
        at += (1000 + 250 * static_cast<long long>((2 * i) % 5)) + (1000 + 250 * static_cast<long long>((2 * i + 1) % 5));
    }
    return shapes;
}

using Edit = std::function<void(Timeline::Object&)>;

// Applies the edit to the owned timeline and checks that it ends where the
// whole rules end on a copy of the timeline before it.
void expectWholeRulesResult(Timeline::Controller& controller, Requester& requester, Timeline::Object* timeline,
                            const Edit& edit, const std::string& what) {
    const Timeline::Object before(*timeline);
    Timeline::Object whole(before);
    edit(whole);
    applyWholeRules(controller, before, whole);

    requester.edit(timeline, edit);
    ASSERT_TRUE(whole.clips == timeline->clips) << what;
    ASSERT_TRUE(whole.links == timeline->links) << what;
}

// A random single edit of the kinds a user makes: trims, moves and halves
// of main clips, moves and trims of titles.
Edit randomEdit(std::mt19937& random, const Clips& clips, const Timeline::Object& now) {
    // Rules take titles off when their master no longer lies under them.
    std::vector<const Timeline::Clip*> titles;
    for (char id : kTitles)
        if (now.clips.count(clips.at(id)))
            titles.push_back(clips.at(id));
    const auto pick = [&](const std::string& ids) { return clips.at(ids[random() % ids.size()]); };
    const Timeline::Clip* main = pick(kMains);
    const Timeline::Clip* title = titles.empty() ? nullptr : titles[random() % titles.size()];
    const long long delta = static_cast<long long>(random() % 1200) - 600;
    switch (random() % (title ? 5 : 3)) {
    case 0:
        return [=](Timeline::Object& t) { t.clips.at(main).duration += delta; };
    case 1: {
        const long long to = now.clips.at(pick(kMains)).timestamp;
        return [=](Timeline::Object& t) { t.clips.at(main).timestamp = to; };
    }
    case 2:
        return [=](Timeline::Object& t) { t.clips.at(main).transitionHalf = delta + 600; };
    case 3:
        return [=](Timeline::Object& t) { t.clips.at(title).timestamp += delta; };
    default:
        return [=](Timeline::Object& t) { t.clips.at(title).duration += delta; };
    }
}

TEST(TimelineIncrementalLayoutTest, EachEditEndsWhereTheWholeRulesEndIt) {
    Timeline::Controller controller;
    Requester requester;
    auto* timeline = new Timeline::Object;
    const Clips clips = place(*timeline, project());
    requester.add(timeline);
    std::mt19937 random(11);
    for (int step = 0; step < 300; ++step) {
        const Edit edit = randomEdit(random, clips, *timeline);
        expectWholeRulesResult(controller, requester, timeline, edit, "step " + std::to_string(step));
        if (HasFatalFailure())
            break;
    }
    requester.remove(timeline);
}

// Clips that edits bring, by test id; the controller owns them once added.
class Fresh {
public:
    const Timeline::Clip* operator()(char id, const ClipShape& shape) {
        auto found = made.find(id);
        if (found == made.end())
            found = made.emplace(id, makeClip(shape)).first;
        return found->second;
    }
    std::map<char, const Timeline::Clip*> made;
};

struct EditRow {
    const char* name;
    std::function<void(Timeline::Object&, const Clips&, Fresh&)> edit;
};

void put(Timeline::Object& t, const Timeline::Clip* clip, const ClipShape& shape, const Timeline::Clip* master) {
    t.clips[clip] = timingOf(shape);
    if (master) {
        t.links[clip].master = master;
        t.links[clip].offset = shape.offset;
    }
}

// One after another on one timeline: each row starts where the rows
// before left it.
const EditRow editRows[] = {
    {"a title moved within its clip",
     [](Timeline::Object& t, const Clips& c, Fresh&) { t.clips.at(c.at('0')).timestamp += 300; }},
    {"a title moved onto the next title",
     [](Timeline::Object& t, const Clips& c, Fresh&) {
         t.clips.at(c.at('1')).timestamp = t.clips.at(c.at('2')).timestamp + 100;
     }},
    {"a title moved back off it",
     [](Timeline::Object& t, const Clips& c, Fresh&) {
         t.clips.at(c.at('1')).timestamp = t.clips.at(c.at('C')).timestamp + 50;
     }},
    {"a main clip trimmed", [](Timeline::Object& t, const Clips& c, Fresh&) { t.clips.at(c.at('E')).duration -= 400; }},
    {"a main clip trimmed under its title",
     [](Timeline::Object& t, const Clips& c, Fresh&) { t.clips.at(c.at('A')).duration = 500; }},
    {"the last two main clips swapped",
     [](Timeline::Object& t, const Clips& c, Fresh&) {
         t.clips.at(c.at('L')).timestamp = t.clips.at(c.at('K')).timestamp;
     }},
    {"a main clip moved to the start",
     [](Timeline::Object& t, const Clips& c, Fresh&) { t.clips.at(c.at('H')).timestamp = 0; }},
    {"a main clip slowed down",
     [](Timeline::Object& t, const Clips& c, Fresh&) { t.clips.at(c.at('G')).sourceDuration *= 2; }},
    {"a transition widened past its neighbour",
     [](Timeline::Object& t, const Clips& c, Fresh&) { t.clips.at(c.at('D')).transitionHalf = 5000; }},
    {"a main clip and a title far from it changed together",
     [](Timeline::Object& t, const Clips& c, Fresh&) {
         t.clips.at(c.at('J')).duration += 250;
         t.clips.at(c.at('3')).timestamp += 200;
     }},
    {"a linked audio clip moved alone",
     [](Timeline::Object& t, const Clips& c, Fresh&) { t.clips.at(c.at('f')).timestamp += 700; }},
    {"music moved onto other music",
     [](Timeline::Object& t, const Clips& c, Fresh&) { t.clips.at(c.at('N')).timestamp = 900; }},
    {"a title added over two others",
     [](Timeline::Object& t, const Clips& c, Fresh& fresh) {
         const long long start = t.clips.at(c.at('1')).timestamp;
         const ClipShape shape = onTrack(TrackTypes::Titles, 'x', start, 2500, 'B', 0);
         put(t, fresh('x', shape), shape, nullptr);
     }},
    {"a main clip with its audio added in the middle",
     [](Timeline::Object& t, const Clips& c, Fresh& fresh) {
         const long long start = t.clips.at(c.at('F')).timestamp;
         const ClipShape video = mainClip('y', start, 1200, 100);
         const ClipShape audio = linkedAudio('z', 'y', start, 1200, 100);
         put(t, fresh('y', video), video, nullptr);
         put(t, fresh('z', audio), audio, fresh('y', video));
     }},
    {"a paste at the end",
     [](Timeline::Object& t, const Clips&, Fresh& fresh) {
         long long end = 0;
         for (const auto& [clip, timing] : std::as_const(t).clips)
             if (timing.track == TrackTypes::MainVideo)
                 end = std::max(end, timing.timestamp + timing.duration);
         const ClipShape video = mainClip('p', end, 1500);
         const ClipShape audio = linkedAudio('q', 'p', end, 1500);
         const ClipShape title = onTrack(TrackTypes::Titles, 'r', end + 200, 600, 'p', 200);
         put(t, fresh('p', video), video, nullptr);
         put(t, fresh('q', audio), audio, fresh('p', video));
         put(t, fresh('r', title), title, fresh('p', video));
     }},
    {"a main clip cut in two with its audio",
     [](Timeline::Object& t, const Clips& c, Fresh& fresh) {
         Timeline::ClipTiming first = t.clips.at(c.at('C'));
         const long long cut = first.duration / 2;
         ClipShape video = mainClip('s', first.timestamp + cut, first.duration - cut);
         ClipShape audio = linkedAudio('t', 's', first.timestamp + cut, first.duration - cut);
         t.clips.at(c.at('C')).duration = cut;
         t.clips.at(c.at('c')).duration = cut;
         put(t, fresh('s', video), video, nullptr);
         put(t, fresh('t', audio), audio, fresh('s', video));
     }},
    {"a main clip deleted with its audio and titles",
     [](Timeline::Object& t, const Clips& c, Fresh&) { t.clips.erase(c.at('I')); }},
    {"a title deleted", [](Timeline::Object& t, const Clips& c, Fresh&) { t.clips.erase(c.at('4')); }},
    {"the first main clip deleted", [](Timeline::Object& t, const Clips& c, Fresh&) { t.clips.erase(c.at('A')); }},
};

TEST(TimelineIncrementalLayoutTest, EachKindOfEditEndsWhereTheWholeRulesEndIt) {
    Timeline::Controller controller;
    Requester requester;
    auto* timeline = new Timeline::Object;
    std::vector<ClipShape> shapes = project();
    shapes.push_back(onTrack(TrackTypes::MainAudio, 'M', 0, 3000));
    shapes.push_back(onTrack(TrackTypes::MainAudio, 'N', 4000, 2000));
    const Clips clips = place(*timeline, shapes);
    requester.add(timeline);
    Fresh fresh;
    for (const EditRow& row : editRows) {
        expectWholeRulesResult(
            controller, requester, timeline, [&](Timeline::Object& t) { row.edit(t, clips, fresh); }, row.name);
        if (HasFatalFailure())
            break;
    }
    requester.remove(timeline);
}

// A saved project of many clips, opened as a load opens it: every clip
// comes in one change onto an empty timeline. The file's timings are a
// little off here and there, as an older program or a hand edit leaves
// them: gaps, levels out of order, overlapping titles, linked audio off
// its video, a clip longer than its source.
TEST(TimelineIncrementalLayoutTest, ALargeProjectOpensAsTheWholeRulesOpenIt) {
    const int mains = 150;
    auto* loaded = new Timeline::Object;
    std::vector<const Timeline::Clip*> main;
    long long start = 0;
    const auto add = [&](const ClipShape& shape, const Timeline::Clip* master) {
        const Timeline::Clip* clip = makeClip(shape);
        put(*loaded, clip, shape, master);
        return clip;
    };
    for (int i = 0; i < mains; ++i) {
        const long long duration = 1000 + 37 * (i % 11);
        ClipShape video = mainClip('v', start + (i % 17 == 3 ? 400 : 0), i % 23 == 5 ? 70000 : duration, i % 7 == 0 ? 300 : 0);
        video.level = mains - i;
        main.push_back(add(video, nullptr));
        add(linkedAudio('a', 'v', start + (i % 13 == 4 ? 250 : 0), duration, video.half), main.back());
        if (i % 2 == 0) {
            ClipShape title = onTrack(TrackTypes::Titles, 't', start + 100 * (i % 5), 900, 'v', 100 * (i % 5));
            title.level = i % 3;
            add(title, main.back());
        }
        if (i % 5 == 0)
            add(onTrack(TrackTypes::OverlayVideo, 'o', start + 200, 1500 + 300 * (i % 3), 'v', 200), main.back());
        if (i % 4 == 0) {
            ClipShape music = onTrack(TrackTypes::MainAudio, 'm', start, 2500);
            music.level = 3 - i % 4;
            add(music, nullptr);
        }
        start += duration;
    }

    Timeline::Controller controller;
    Requester requester;
    auto* timeline = new Timeline::Object;
    requester.add(timeline);
    expectWholeRulesResult(
        controller, requester, timeline,
        [&](Timeline::Object& t) {
            t.clips = loaded->clips;
            t.links = loaded->links;
        },
        "the load");
    EXPECT_EQ(timeline->clips.size(), loaded->clips.size());
    delete loaded;
    requester.remove(timeline);
}

}  // namespace
