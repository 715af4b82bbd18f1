#include "TimelineTestSupport.h"

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Effect/Object.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <typeinfo>
#include <utility>

namespace TimelineTests {

void applyWholeRules(Timeline::Controller& controller, const Timeline::Object& current, Timeline::Object& wanted) {
    const auto& state = std::as_const(wanted);
    std::vector<const Timeline::Clip*> strays;
    for (const auto& [slave, link] : state.links)
        if (!state.clips.count(slave))
            strays.push_back(slave);
    for (const Timeline::Clip* slave : strays)
        wanted.links.erase(slave);

    using Tracked = std::vector<std::pair<TrackType, const Timeline::Clip*>>;
    Tracked changed, inserted, removed;
    for (const auto& [clip, timing] : state.clips) {
        const auto before = current.clips.find(clip);
        if (before == current.clips.end())
            inserted.emplace_back(timing.track, clip);
        else if (before->second != timing)
            changed.emplace_back(timing.track, clip);
    }
    for (const auto& [clip, timing] : current.clips)
        if (!state.clips.count(clip))
            removed.emplace_back(timing.track, clip);
    const auto byTrack = [](const auto& a, const auto& b) { return a.first < b.first; };
    for (Tracked* group : {&changed, &inserted, &removed})
        std::stable_sort(group->begin(), group->end(), byTrack);

    const auto present = [&](const Timeline::Clip* clip) { return state.clips.count(clip) != 0; };
    for (const auto& [track, clip] : changed)
        if (present(clip))
            controller.updateDuration(&wanted, &current, clip);
    for (const auto& [track, clip] : changed)
        if (present(clip))
            controller.handleClipMoved(&wanted, clip);
    for (const auto& [track, clip] : inserted)
        if (present(clip))
            controller.handleClipInserted(&wanted, clip);
    for (const auto& [track, clip] : removed)
        controller.handleClipRemoved(&wanted, clip);
    std::set<const Timeline::Clip*> handled;
    for (const Tracked* group : {&changed, &inserted})
        for (const auto& [track, clip] : *group)
            handled.insert(clip);
    controller.layOutFollowers(current, &wanted, handled);

    std::set<TrackType> empty = wanted.hiddenTracks;
    empty.insert(wanted.mutedTracks.begin(), wanted.mutedTracks.end());
    for (const auto& [clip, timing] : state.clips)
        empty.erase(timing.track);
    for (TrackType track : empty) {
        wanted.hiddenTracks.erase(track);
        wanted.mutedTracks.erase(track);
    }
}

ClipShape mainClip(char id, long long start, long long duration, long long half) {
    ClipShape shape;
    shape.id = id;
    shape.track = TrackTypes::MainVideo;
    shape.start = start;
    shape.duration = duration;
    shape.half = half;
    return shape;
}

ClipShape linkedAudio(char id, char master, long long start, long long duration, long long half) {
    ClipShape shape = mainClip(id, start, duration, half);
    shape.track = TrackTypes::LinkedAudio;
    shape.master = master;
    return shape;
}

ClipShape onTrack(TrackType track, char id, long long start, long long duration, char master, long long offset,
                 int level) {
    ClipShape shape = mainClip(id, start, duration);
    shape.track = track;
    shape.master = master;
    shape.offset = offset;
    shape.level = level;
    return shape;
}

Timeline::Clip* makeClip(const ClipShape& shape) {
    auto* clip = new Timeline::Clip;
    switch (shape.track) {
    case TrackTypes::MainVideo:
    case TrackTypes::OverlayVideo:
        clip->type = Timeline::Clip::Video;
        break;
    case TrackTypes::Titles:
        clip->type = Timeline::Clip::Overlay;
        break;
    default:
        clip->type = Timeline::Clip::Audio;
        break;
    }
    clip->unlimitedDuration = shape.source == 0;
    clip->sourceDuration = shape.source;
    return clip;
}

Timeline::ClipTiming timingOf(const ClipShape& shape) {
    Timeline::ClipTiming timing;
    timing.track = shape.track;
    timing.trackLevel = std::max(0, shape.level);
    timing.timestamp = shape.start;
    timing.duration = shape.duration;
    timing.transitionHalf = shape.half;
    timing.sourceDuration = shape.source;
    return timing;
}

Clips place(Timeline::Object& timeline, const std::vector<ClipShape>& shapes) {
    Clips clips;
    for (const ClipShape& shape : shapes) {
        const Timeline::Clip* clip = makeClip(shape);
        clips[shape.id] = clip;
        timeline.clips[clip] = timingOf(shape);
    }
    for (const ClipShape& shape : shapes) {
        if (!shape.master)
            continue;
        Timeline::Link& link = timeline.links[clips.at(shape.id)];
        link.master = clips.at(shape.master);
        link.offset = shape.offset;
    }
    return clips;
}

void expectClips(const Timeline::Object& timeline, const Clips& clips, const std::vector<ClipShape>& expected,
                 const std::string& row) {
    std::map<const Timeline::Clip*, char> ids;
    for (const auto& [id, clip] : clips)
        ids[clip] = id;
    for (const auto& [id, clip] : clips) {
        const auto shape = std::find_if(expected.begin(), expected.end(), [&](const ClipShape& s) { return s.id == id; });
        const auto timing = timeline.clips.find(clip);
        if (shape == expected.end()) {
            EXPECT_EQ(timing, timeline.clips.end()) << row << ": clip " << id << " should be gone";
            EXPECT_EQ(timeline.links.count(clip), 0u) << row << ": the gone clip " << id << " keeps a link";
            continue;
        }
        if (timing == timeline.clips.end()) {
            ADD_FAILURE() << row << ": clip " << id << " is missing";
            continue;
        }
        const Timeline::ClipTiming& t = timing->second;
        EXPECT_EQ(t.track, shape->track) << row << ": track of " << id;
        EXPECT_EQ(t.timestamp, shape->start) << row << ": start of " << id;
        EXPECT_EQ(t.duration, shape->duration) << row << ": duration of " << id;
        EXPECT_EQ(t.transitionHalf, shape->half) << row << ": transition half of " << id;
        if (shape->level >= 0) {
            EXPECT_EQ(t.trackLevel, shape->level) << row << ": level of " << id;
        }
        const auto link = timeline.links.find(clip);
        if (!shape->master) {
            EXPECT_EQ(link, timeline.links.end()) << row << ": " << id << " should have no link";
            continue;
        }
        if (link == timeline.links.end()) {
            ADD_FAILURE() << row << ": " << id << " should be linked to " << shape->master;
            continue;
        }
        const auto master = ids.find(link->second.master);
        EXPECT_EQ(master == ids.end() ? '?' : master->second, shape->master) << row << ": master of " << id;
        if (shape->track != TrackTypes::LinkedAudio) {
            EXPECT_EQ(link->second.offset, shape->offset) << row << ": offset of " << id;
        }
    }
}

Journal::Journal() : PubSub::Agent("Journal") {
    for (const char* type : {typeid(Timeline::Object).name(), typeid(Timeline::Clip).name(),
                             typeid(Selection::Set<Timeline::Clip>).name()})
        subscribeAll(type);
}

int Journal::count(const std::string& what) const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.what == what; }));
}

int Journal::count(const std::string& what, const void* object) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const Entry& e) { return e.what == what && e.object == object; }));
}

std::vector<std::string> Journal::kinds() const {
    std::vector<std::string> result;
    for (const Entry& entry : entries)
        result.push_back(entry.what);
    return result;
}

namespace {

struct CountedEffect : Effect::Object {
    CountedEffect(const char* id, int* alive) : Effect::Object(id, id), alive(alive) { ++*alive; }
    ~CountedEffect() override { --*alive; }
    int* alive;
};

}  // namespace

PipCatalogue::PipCatalogue() : PubSub::Agent("PipCatalogue") {
    subscribeAll(typeid(Effect::Object).name());
}

void PipCatalogue::notify(const Effect::Details::AddBlankPiPEffectRequest& request) {
    request.effects->push_back(new CountedEffect("Cutaway", &alive));
}

void PipCatalogue::notify(const Effect::Details::AddDefaultPiPEffectRequest& request) {
    request.effects->push_back(new CountedEffect("PictureInPicture", &alive));
}

void PipCatalogue::notify(const Effect::Details::RemoveAllPiPEffectsRequest& request) {
    std::deque<const Effect::Object*> kept;
    for (const Effect::Object* effect : *request.effects)
        (effect->id == "PictureInPicture" || effect->id == "Cutaway" ? *request.removed : kept).push_back(effect);
    *request.effects = kept;
}

std::vector<std::string> effectIds(const Timeline::Clip* clip) {
    std::vector<std::string> ids;
    for (const Effect::Object* effect : clip->effects)
        ids.push_back(effect->id);
    return ids;
}

TransitionLinks::TransitionLinks() : PubSub::Agent("TransitionLinks") {}

void TransitionLinks::follow(const Composition::Object* composition) {
    auto chain = change();
    for (const Composition::Range* range : composition->ranges) {
        chain->src2tgt[range];
        followed_.insert(range);
    }
}

std::multiset<const Transition::Object*> TransitionLinks::linked() const {
    std::multiset<const Transition::Object*> all;
    for (const Composition::Range* range : followed_)
        all.insert(connection(range).begin(), connection(range).end());
    return all;
}

}  // namespace TimelineTests
