#include "FilmTestSupport.h"

#include <interface/BeatDetection/Object.h>
#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <MediaFixtures.h>

#include <cstdio>

namespace FilmTests {

namespace {

const unsigned PALETTE[] = {0xd02020, 0x2040d0, 0xe0e020, 0x901090, 0x20c040, 0xf0f0f0, 0x2020a0, 0xe08020};

std::string hex(unsigned colour) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06x", colour);
    return text;
}

}  // namespace

unsigned colourOf(int index) {
    return PALETTE[index % static_cast<int>(sizeof PALETTE / sizeof PALETTE[0])];
}

std::string colourCuts(long long length, const std::vector<long long>& cuts, bool sound, int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    std::string name = "film_cuts_" + (width == 160 && height == 120 ? std::string() : size + "_") + std::to_string(length);
    std::vector<std::string> arguments;
    std::string graph;
    long long from = 0;
    std::vector<long long> ends = cuts;
    ends.push_back(length);
    for (std::size_t i = 0; i < ends.size(); ++i) {
        name += "_" + std::to_string(ends[i]);
        const double seconds = static_cast<double>(ends[i] - from) / 1000.0;
        arguments.insert(arguments.end(), {"-f", "lavfi", "-i",
                                           "color=c=" + hex(colourOf(static_cast<int>(i))) +
                                               ":s=" + size + ":r=25:d=" + std::to_string(seconds)});
        graph += "[" + std::to_string(i) + ":v]";
        from = ends[i];
    }
    graph += "concat=n=" + std::to_string(ends.size()) + ":v=1:a=0[v]";
    if (sound) {
        name += "_sound";
        arguments.insert(arguments.end(), {"-f", "lavfi", "-i",
                                           "sine=frequency=440:sample_rate=44100:duration=" +
                                               std::to_string(static_cast<double>(length) / 1000.0)});
    }
    arguments.insert(arguments.end(), {"-filter_complex", graph, "-map", "[v]"});
    if (sound)
        arguments.insert(arguments.end(), {"-map", std::to_string(ends.size()) + ":a", "-c:a", "aac"});
    arguments.insert(arguments.end(), {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-g", "25", "-bf", "0"});
    return Korvel::Test::MakeWithFfmpeg(name + ".mp4", arguments);
}

std::string still() {
    return Korvel::Test::MakeWithFfmpeg("film_still.png", {"-f", "lavfi", "-i", "color=c=" + hex(STILL_COLOUR) +
                                                                                  ":s=64x48:d=0.04",
                                                           "-frames:v", "1"});
}

std::string clickTrack(long long length, long long period, int accent) {
    const std::string p = std::to_string(static_cast<double>(period) / 1000.0);
    const std::string a = std::to_string(static_cast<double>(period * accent) / 1000.0);
    // A 5 ms burst of 2 kHz at every period, loud on every accent-th.
    const std::string click = "if(gte(t\\," + p + ")*lt(mod(t\\," + p + ")\\,0.005)\\,(0.15+0.75*lt(mod(t\\," + a +
                              ")\\,0.005))*sin(2*PI*2000*t)\\,0)";
    return Korvel::Test::MakeWithFfmpeg(
        "film_clicks_" + std::to_string(length) + "_" + std::to_string(period) + "_" + std::to_string(accent) + ".wav",
        {"-f", "lavfi", "-i",
         "aevalsrc=exprs=" + click + "|" + click + ":s=44100:d=" + std::to_string(static_cast<double>(length) / 1000.0),
         "-c:a", "pcm_s16le"});
}

Material::Material(const Film::Object* film) : PubSub::Agent("Material") {
    filmObserve(film);
    root_ = new Timeline::Object;
    derived_ = new Timeline::Object;
    Message::View<Timeline::Object>::doAdd(root_, true);
    Message::View<Timeline::Object>::doAdd(derived_, true);
    Message::View<Film::Object>::change(film)->timelineBindings[root_] = derived_;
}

Material::~Material() {
    for (const auto& clip : clips_)
        if (clipIsOwned(clip.get()))
            Message::View<Timeline::Clip>::doRemove(clip.get());
    for (Timeline::Object* timeline : {derived_, root_}) {
        Message::View<Timeline::Object>::doRemove(timeline);
        delete timeline;
    }
}

Timeline::Clip* Material::own(Timeline::Clip* clip) {
    clips_.emplace_back(clip);
    Message::View<Timeline::Clip>::doAdd(clip, true);
    return clip;
}

void Material::place(Timeline::Object& timeline, const Timeline::Clip* clip, TrackTypes::TrackType track,
                     long long source, long long duration, long long sourceDuration) {
    Timeline::ClipTiming timing;
    timing.track = track;
    timing.timestamp = timeline.trackDuration(timeline.trackTiming(track));
    timing.sourcePosition = source;
    timing.duration = duration;
    timing.sourceDuration = sourceDuration;
    timeline.clips[clip] = timing;
}

std::vector<const Timeline::Clip*> Material::video(const Media::File* file, long long length,
                                                   const std::vector<Scene>& scenes, bool still) {
    auto* imported = own(new Timeline::Clip);
    imported->type = Timeline::Clip::Video;
    imported->file = file;
    imported->sourceDuration = length;
    imported->unlimitedDuration = still;
    editRoot([&](Timeline::Object& t) { place(t, imported, TrackTypes::MainVideo, 0, length, length); });
    std::vector<const Timeline::Clip*> pieces;
    {
        auto film = Message::View<Film::Object>::change(Film::View::objects.begin()->first);
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            auto* piece = own(new Timeline::Clip(*imported));
            film->clipBindings[piece] = imported;
            pieces.push_back(piece);
        }
    }
    editDerived([&](Timeline::Object& t) {
        for (std::size_t i = 0; i < scenes.size(); ++i)
            place(t, pieces[i], TrackTypes::MainVideo, scenes[i].source, scenes[i].duration, length);
    });
    return pieces;
}

const Timeline::Clip* Material::music(const Media::File* file, long long length,
                                      const std::map<long long, double>& beats) {
    auto* imported = own(new Timeline::Clip);
    imported->type = Timeline::Clip::Audio;
    imported->file = file;
    imported->sourceDuration = length;
    editRoot([&](Timeline::Object& t) { place(t, imported, TrackTypes::MainAudio, 0, length, length); });
    rhythms_.push_back(std::make_unique<BeatDetection::Object>());
    for (const auto& [ms, strength] : beats)
        rhythms_.back()->beats[ms * 1000] = strength;
    auto* analysed = new Timeline::Clip(*imported);
    analysed->rhythm = rhythms_.back().get();
    own(analysed);
    Message::View<Film::Object>::change(Film::View::objects.begin()->first)->clipBindings[analysed] = imported;
    editDerived([&](Timeline::Object& t) { place(t, analysed, TrackTypes::MainAudio, 0, length, length); });
    return analysed;
}

void Material::editClip(const Timeline::Clip* clip, const std::function<void(Timeline::Clip&)>& edit) {
    auto chain = clipChange(clip);
    edit(*chain);
}

void Material::editDerived(const std::function<void(Timeline::Object&)>& edit) {
    auto chain = timelineChange(derived_);
    edit(*chain);
}

void Material::editRoot(const std::function<void(Timeline::Object&)>& edit) {
    auto chain = timelineChange(root_);
    edit(*chain);
}

void Adder::video(const std::string& path, int position) {
    const Types::String file(QString::fromStdString(path));
    PubSub::publish(Film::VideoAddRequest(timeline_, file, position));
}

void Adder::audio(const std::string& path) {
    const Types::String file(QString::fromStdString(path));
    PubSub::publish(Film::AudioAddRequest(timeline_, file));
}

void Editor::edit(const Timeline::Object* timeline, const std::function<void(Timeline::Object&)>& edit) {
    if (!timelineIsObserved(timeline))
        timelineObserve(timeline);
    auto chain = timelineChange(timeline);
    edit(*chain);
}

void Editor::edit(const Film::Object* film, const std::function<void(Film::Object&)>& edit) {
    if (!filmIsObserved(film))
        filmObserve(film);
    auto chain = Message::View<Film::Object>::change(film);
    edit(*chain);
}

void Editor::edit(const Timeline::Clip* clip, const std::function<void(Timeline::Clip&)>& edit) {
    if (!clipIsObserved(clip))
        clipObserve(clip);
    auto chain = clipChange(clip);
    edit(*chain);
}

std::vector<const Timeline::Clip*> track(const Timeline::Object* timeline, TrackTypes::TrackType type) {
    std::vector<const Timeline::Clip*> clips;
    for (const auto& entry : timeline->trackTiming(type))
        clips.push_back(entry.second);
    return clips;
}

}  // namespace FilmTests
