#include "TimelineTestSupport.h"

#include <interface/Effect/Object.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

namespace TimelineTests {

ClipSpec mainClip(char id, long long start, long long duration, long long half) {
    ClipSpec spec;
    spec.id = id;
    spec.track = TrackTypes::MainVideo;
    spec.start = start;
    spec.duration = duration;
    spec.half = half;
    return spec;
}

ClipSpec linkedAudio(char id, char master, long long start, long long duration, long long half) {
    ClipSpec spec = mainClip(id, start, duration, half);
    spec.track = TrackTypes::LinkedAudio;
    spec.master = master;
    return spec;
}

ClipSpec onTrack(TrackType track, char id, long long start, long long duration, char master, long long offset,
                 int level) {
    ClipSpec spec = mainClip(id, start, duration);
    spec.track = track;
    spec.master = master;
    spec.offset = offset;
    spec.level = level;
    return spec;
}

Timeline::Clip* makeClip(const ClipSpec& spec) {
    auto* clip = new Timeline::Clip;
    switch (spec.track) {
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
    clip->unlimitedDuration = spec.source == 0;
    clip->sourceDuration = spec.source;
    return clip;
}

Timeline::ClipTiming timingOf(const ClipSpec& spec) {
    Timeline::ClipTiming timing;
    timing.track = spec.track;
    timing.trackLevel = std::max(0, spec.level);
    timing.timestamp = spec.start;
    timing.duration = spec.duration;
    timing.transitionHalf = spec.half;
    timing.sourceDuration = spec.source;
    return timing;
}

Clips place(Timeline::Object& timeline, const std::vector<ClipSpec>& specs) {
    Clips clips;
    for (const ClipSpec& spec : specs) {
        const Timeline::Clip* clip = makeClip(spec);
        clips[spec.id] = clip;
        timeline.clips[clip] = timingOf(spec);
    }
    for (const ClipSpec& spec : specs) {
        if (!spec.master)
            continue;
        Timeline::Link& link = timeline.links[clips.at(spec.id)];
        link.master = clips.at(spec.master);
        link.offset = spec.offset;
    }
    return clips;
}

void expectClips(const Timeline::Object& timeline, const Clips& clips, const std::vector<ClipSpec>& expected,
                 const std::string& row) {
    std::map<const Timeline::Clip*, char> ids;
    for (const auto& [id, clip] : clips)
        ids[clip] = id;
    for (const auto& [id, clip] : clips) {
        const auto spec = std::find_if(expected.begin(), expected.end(), [&](const ClipSpec& s) { return s.id == id; });
        const auto timing = timeline.clips.find(clip);
        if (spec == expected.end()) {
            EXPECT_EQ(timing, timeline.clips.end()) << row << ": clip " << id << " should be gone";
            EXPECT_EQ(timeline.links.count(clip), 0u) << row << ": the gone clip " << id << " keeps a link";
            continue;
        }
        if (timing == timeline.clips.end()) {
            ADD_FAILURE() << row << ": clip " << id << " is missing";
            continue;
        }
        const Timeline::ClipTiming& t = timing->second;
        EXPECT_EQ(t.track, spec->track) << row << ": track of " << id;
        EXPECT_EQ(t.timestamp, spec->start) << row << ": start of " << id;
        EXPECT_EQ(t.duration, spec->duration) << row << ": duration of " << id;
        EXPECT_EQ(t.transitionHalf, spec->half) << row << ": transition half of " << id;
        if (spec->level >= 0) {
            EXPECT_EQ(t.trackLevel, spec->level) << row << ": level of " << id;
        }
        const auto link = timeline.links.find(clip);
        if (!spec->master) {
            EXPECT_EQ(link, timeline.links.end()) << row << ": " << id << " should have no link";
            continue;
        }
        if (link == timeline.links.end()) {
            ADD_FAILURE() << row << ": " << id << " should be linked to " << spec->master;
            continue;
        }
        const auto master = ids.find(link->second.master);
        EXPECT_EQ(master == ids.end() ? '?' : master->second, spec->master) << row << ": master of " << id;
        if (spec->track != TrackTypes::LinkedAudio) {
            EXPECT_EQ(link->second.offset, spec->offset) << row << ": offset of " << id;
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

}  // namespace TimelineTests
