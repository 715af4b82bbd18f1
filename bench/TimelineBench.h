#pragma once

#include <interface/Selection/Set.h>
#include <interface/State/Object.h>
#include <interface/State/View.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>

#include <functional>
#include <set>
#include <vector>

// What the benchmarks of timeline edits, undo steps and project loads share:
// clips made as the editing rules leave them, and an editor that follows
// timelines and their project state.
namespace Bench {

// A new clip of a 60 s source on `track` of `timeline`, linked to `master`
// at `offset` when there is one.
inline Timeline::Clip* newClip(Timeline::Clip::ClipType type, Timeline::Object& timeline, TrackTypes::TrackType track,
                               long long start, long long duration, const Timeline::Clip* master = nullptr,
                               long long offset = 0) {
    auto* clip = new Timeline::Clip;
    clip->type = type;
    clip->sourceDuration = 60000;
    Timeline::ClipTiming& timing = timeline.clips[clip];
    timing.track = track;
    timing.timestamp = start;
    timing.duration = duration;
    timing.sourceDuration = 60000;
    if (master) {
        timeline.links[clip].master = master;
        timeline.links[clip].offset = offset;
    }
    return clip;
}

// A timeline of `count` clips laid out as the editing rules lay it out: four
// in ten on the main video track, as many linked audio clips, one in ten a
// title linked to a main clip, one in ten music.
struct MixedProject {
    Timeline::Object* timeline = new Timeline::Object;
    std::vector<const Timeline::Clip*> main;
    std::vector<const Timeline::Clip*> audio;
    std::vector<const Timeline::Clip*> titles;
    std::vector<const Timeline::Clip*> music;
};

// `transitionHalf` goes to every main clip; `picture` and `sound`, when
// given, become the previews of the video and of the audio clips, and
// `videoFile` and `soundFile` their media files.
inline MixedProject makeMixedProject(long long count, long long transitionHalf = 0,
                                     const StaticPreview::Object* picture = nullptr,
                                     const StaticPreview::Object* sound = nullptr,
                                     const Media::File* videoFile = nullptr, const Media::File* soundFile = nullptr) {
    MixedProject project;
    Timeline::Object& w = *project.timeline;
    const long long mains = count * 4 / 10;
    const long long length = 3000;
    for (long long i = 0; i < mains; ++i) {
        Timeline::Clip* video = newClip(Timeline::Clip::Video, w, TrackTypes::MainVideo, i * length, length);
        w.clips.at(video).trackLevel = static_cast<int>(i * length);
        w.clips.at(video).transitionHalf = transitionHalf;
        Timeline::Clip* audio = newClip(Timeline::Clip::Audio, w, TrackTypes::LinkedAudio, i * length, length, video);
        w.clips[audio] = w.clips.at(video);
        w.clips[audio].track = TrackTypes::LinkedAudio;
        video->preview = picture;
        audio->preview = sound;
        video->file = videoFile;
        audio->file = soundFile;
        project.main.push_back(video);
        project.audio.push_back(audio);
    }
    for (long long i = 0; i < count / 10; ++i) {
        const Timeline::Clip* master = project.main[(i * 4) % mains];
        const long long start = w.clips.at(master).timestamp + 500;
        project.titles.push_back(newClip(Timeline::Clip::Overlay, w, TrackTypes::Titles, start, 1000, master, 500));
        Timeline::Clip* music = newClip(Timeline::Clip::Audio, w, TrackTypes::MainAudio, i * 2 * length, 2 * length - 1);
        music->preview = sound;
        music->file = soundFile;
        project.music.push_back(music);
    }
    return project;
}

// Moves the project's clips and links into `timeline` (an edited copy), each
// clip `delay` ms later (a main clip's level is its start), and deletes the
// project's own timeline.
inline void moveInto(Timeline::Object& timeline, MixedProject& project, long long delay = 0) {
    for (auto [clip, timing] : project.timeline->clips) {
        timing.timestamp += delay;
        if (timing.track == TrackTypes::MainVideo || timing.track == TrackTypes::LinkedAudio)
            timing.trackLevel = static_cast<int>(timing.timestamp);
        timeline.clips[clip] = timing;
    }
    for (const auto& [clip, link] : project.timeline->links)
        timeline.links[clip] = link;
    project.timeline->clips.clear();
    project.timeline->links.clear();
    delete project.timeline;
    project.timeline = nullptr;
}

// Adds timelines, follows their project states and edits them as a view does.
class Editor : public Timeline::View, public State::View<Timeline::Object> {
public:
    Editor() : PubSub::Agent("Editor") {}
    void add(Timeline::Object* timeline) { Timeline::Details::ObjectViewBase::doAdd(timeline, false); }
    void remove(const Timeline::Object* timeline) { Timeline::Details::ObjectViewBase::doRemove(timeline); }
    void follow(State::Object<Timeline::Object>* state) {
        Message::View<State::Object<Timeline::Object>>::doAdd(state, false);
    }
    void drop(const State::Object<Timeline::Object>* state) {
        Message::View<State::Object<Timeline::Object>>::doRemove(state);
    }
    void edit(const Timeline::Object* timeline, const std::function<void(Timeline::Object&)>& edit) {
        auto chain = timelineChange(timeline);
        edit(*chain);
    }
    // Makes `clips` the timeline's selection.
    void select(const Timeline::Object* timeline, const std::set<const Timeline::Clip*>& clips) {
        Message::View<Selection::Set<Timeline::Clip>>::change(timeline->selection)->items = clips;
    }
    void editClip(const Timeline::Clip* clip, const std::function<void(Timeline::Clip&)>& edit) {
        auto chain = Message::View<Timeline::Clip>::change(clip);
        edit(*chain);
    }
};

}  // namespace Bench
