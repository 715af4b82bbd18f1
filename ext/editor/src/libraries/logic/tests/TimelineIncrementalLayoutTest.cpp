// The controller lays out only what an edit touched once it has laid a
// timeline out: a run of edits must end, edit by edit, where the whole rules
// end on the same state and request.
#include "TimelineTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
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
        // A copy that the controller does not own goes through the whole rules.
        const Timeline::Object before(*timeline);
        Timeline::Object whole(before);
        edit(whole);
        controller.processClipsChanges(&before, &whole);

        requester.edit(timeline, edit);
        ASSERT_TRUE(whole.clips == timeline->clips) << "step " << step;
        ASSERT_TRUE(whole.links == timeline->links) << "step " << step;
    }
    requester.remove(timeline);
}

}  // namespace
