// The film maker's chain on three minutes of material: 20 generated 720p
// clips of 9 s, each cut into coloured scenes, and a 3-minute click track.
// FilmFromAddRequests times the whole road from the add requests to the
// filled preview timeline (opening, film strips, scene and beat detection,
// composition and the preview rebuild) against real time; Composition times
// one composition of the analysed material.
#include "FilmChainSupport.h"
#include "FilmTestSupport.h"

#include <logic/Film/Controller.h>
#include <logic/Film/FilmAnalyze.h>
#include <logic/Film/FilmCompose.h>
#include <logic/Film/FilmImport.h>
#include <logic/Film/FilmToTimeline.h>

#include <interface/Timeline/Object.h>

#include <EventLoop.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int CLIPS = 20;
constexpr long long CLIP_LENGTH = 9000;
constexpr long long MATERIAL_LENGTH = CLIPS * CLIP_LENGTH;

// The clips (720p, made once) and the music.
struct Material {
    Material() {
        for (int i = 0; i < CLIPS; ++i) {
            // Scenes of 1.5 to 3.9 s, a different pattern per clip.
            std::vector<long long> cuts;
            for (long long t = 1500 + 300 * (i % 5); t < CLIP_LENGTH - 1000; t += 1500 + 400 * ((t / 1000 + i) % 7))
                cuts.push_back(t);
            clips.push_back(FilmTests::colourCuts(CLIP_LENGTH, cuts, i % 2 == 0, 1280, 720));
        }
        music = FilmTests::clickTrack(MATERIAL_LENGTH, 500, 4);
    }
    std::vector<std::string> clips;
    std::string music;
};

const Material& material() {
    static const Material made;
    return made;
}

// The chain of the film maker over the real controllers.
struct Chain {
    Chain() { controller.setRoot(analyse.analyzed()); }
    void add() {
        for (const std::string& clip : material().clips)
            adder.video(clip);
        adder.audio(material().music);
    }
    // Whether the preview timeline shows the composed film of the analysed material.
    bool filled() const {
        if (analyse.inProcess() || analyse.analyzed()->clips.empty())
            return false;
        const auto composed = FilmTests::track(compose.composed(), TrackTypes::MainVideo);
        const auto shown = FilmTests::track(preview.preview(), TrackTypes::MainVideo);
        if (composed.empty() || composed.size() != shown.size())
            return false;
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (compose.composed()->clips.at(composed[i]).timestamp != preview.preview()->clips.at(shown[i]).timestamp ||
                compose.composed()->clips.at(composed[i]).duration != preview.preview()->clips.at(shown[i]).duration)
                return false;
        return true;
    }

    FilmTests::Controllers controllers;
    Film::Controller controller;
    FilmImport import{controller.film()};
    FilmAnalyze analyse{import.timeline(), controller.film()};
    FilmCompose compose{analyse.analyzed(), controller.film()};
    FilmToTimeline preview{compose.composed(), controller.film()};
    FilmTests::Adder adder{import.timeline()};
};

void FilmFromAddRequests(benchmark::State& state) {
    material();
    double seconds = 0;
    for (auto _ : state) {
        Chain chain;
        const auto start = std::chrono::steady_clock::now();
        chain.add();
        if (!TestSupport::waitUntil([&] { return chain.filled(); }, std::chrono::minutes(5))) {
            state.SkipWithError("the preview timeline was not filled");
            return;
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        seconds += elapsed.count();
        state.counters["scenes"] = static_cast<double>(chain.analyse.analyzed()->clips.size());
    }
    // Seconds of material per second of work, over all runs.
    state.counters["realtime_factor"] =
        static_cast<double>(state.iterations()) * static_cast<double>(MATERIAL_LENGTH) / 1000.0 / seconds;
}
BENCHMARK(FilmFromAddRequests)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

void Composition(benchmark::State& state) {
    material();
    Chain chain;
    chain.add();
    if (!TestSupport::waitUntil([&] { return chain.filled(); }, std::chrono::minutes(5))) {
        state.SkipWithError("the preview timeline was not filled");
        return;
    }
    for (auto _ : state)
        chain.compose.compose();
    state.counters["film_scenes"] =
        static_cast<double>(FilmTests::track(chain.compose.composed(), TrackTypes::MainVideo).size());
}
BENCHMARK(Composition)->Unit(benchmark::kMillisecond);

}  // namespace
