// One edit of a timeline, end to end: a view's change request, the timeline
// controller's editing rules, the applied change and its notification to
// every follower. Run for timelines of 100 to 10,000 clips (four in ten on
// the main video track, as many linked audio clips, one in ten a title on a
// main clip, one in ten music), with edits that touch few clips:
// - a title moved by 100 ms;
// - the last main clip trimmed by 100 ms and back;
// - the last two main clips swapped;
// - the middle main clip split in two with its linked audio (the halves are
//   taken away again outside the measured time);
// - the last main clip deleted, with its linked audio and titles (a new
//   clip takes its place outside the measured time);
// - a main clip with its linked audio added at the end, a title added on a
//   main clip in the middle, and a paste of two main clips with their
//   audio and a title at the end (each taken off again outside the
//   measured time).
#include "TimelineBench.h"

#include <logic/Timeline/Controller.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

class Editor : public Bench::Editor {
public:
    Editor() : PubSub::Agent("Editor") {}
    using Timeline::View::splitClips;
};

struct Project {
    Timeline::Object* timeline = new Timeline::Object;
    std::vector<const Timeline::Clip*> main;
    std::vector<const Timeline::Clip*> titles;
};

Timeline::Clip* newClip(Timeline::Clip::ClipType type, Project& project, TrackTypes::TrackType track, long long start,
                        long long duration, const Timeline::Clip* master = nullptr, long long offset = 0) {
    return Bench::newClip(type, *project.timeline, track, start, duration, master, offset);
}

// New clips as a paste or an add brings them: `mains` main clips from
// `start` on, each with its linked audio, and with `title` a title on the
// first. Returns the new clips, main clips first.
std::vector<const Timeline::Clip*> addClips(Timeline::Object& w, long long start, int mains, bool title) {
    std::vector<const Timeline::Clip*> added;
    for (int i = 0; i < mains; ++i)
        added.push_back(Bench::newClip(Timeline::Clip::Video, w, TrackTypes::MainVideo, start + i * 3000, 3000));
    for (int i = 0; i < mains; ++i)
        added.push_back(Bench::newClip(Timeline::Clip::Audio, w, TrackTypes::LinkedAudio, start + i * 3000, 3000, added[i]));
    if (title)
        added.push_back(Bench::newClip(Timeline::Clip::Overlay, w, TrackTypes::Titles, start + 500, 1000, added[0], 500));
    return added;
}

// Takes the clips off again; the rules take their linked clips along.
void takeOff(Editor& editor, const Timeline::Object* timeline, const std::vector<const Timeline::Clip*>& clips) {
    editor.edit(timeline, [&](Timeline::Object& w) {
        for (const Timeline::Clip* clip : clips)
            w.clips.erase(clip);
    });
}

long long endOf(const Timeline::Object& timeline, const Timeline::Clip* clip) {
    const Timeline::ClipTiming& timing = timeline.clips.at(clip);
    return timing.timestamp + timing.duration;
}

// A timeline laid out as the editing rules lay it out.
Project makeProject(long long count) {
    Project project;
    const long long mains = count * 4 / 10;
    const long long length = 3000;
    for (long long i = 0; i < mains; ++i) {
        const Timeline::Clip* video = newClip(Timeline::Clip::Video, project, TrackTypes::MainVideo, i * length, length);
        project.timeline->clips.at(video).trackLevel = static_cast<int>(i * length);
        project.timeline->clips.at(video).transitionHalf = 200;
        const Timeline::Clip* audio =
            newClip(Timeline::Clip::Audio, project, TrackTypes::LinkedAudio, i * length, length, video);
        project.timeline->clips[audio] = project.timeline->clips.at(video);
        project.timeline->clips[audio].track = TrackTypes::LinkedAudio;
        project.main.push_back(video);
    }
    for (long long i = 0; i < count / 10; ++i) {
        const Timeline::Clip* master = project.main[(i * 4) % mains];
        const long long start = project.timeline->clips.at(master).timestamp + 500;
        project.titles.push_back(newClip(Timeline::Clip::Overlay, project, TrackTypes::Titles, start, 1000, master, 500));
        newClip(Timeline::Clip::Audio, project, TrackTypes::MainAudio, i * 2 * length, 2 * length - 1);
    }
    return project;
}

// Runs `edit` on a project of state.range(0) clips; the edit is given the
// iteration's parity so that it can undo itself every second time.
void runEdits(benchmark::State& state, const std::function<void(Editor&, Project&, bool)>& edit) {
    Timeline::Controller controller;
    Editor editor;
    Project project = makeProject(state.range(0));
    editor.add(project.timeline);
    bool odd = false;
    for (auto _ : state) {
        edit(editor, project, odd);
        odd = !odd;
    }
    state.counters["clips"] = static_cast<double>(project.timeline->clips.size());
}

void BM_MoveTitle(benchmark::State& state) {
    runEdits(state, [](Editor& editor, Project& project, bool odd) {
        const Timeline::Clip* title = project.titles[project.titles.size() / 2];
        editor.edit(project.timeline, [&](Timeline::Object& w) { w.clips.at(title).timestamp += odd ? -100 : 100; });
    });
}
BENCHMARK(BM_MoveTitle)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TrimLastMainClip(benchmark::State& state) {
    runEdits(state, [](Editor& editor, Project& project, bool odd) {
        const Timeline::Clip* last = project.main.back();
        editor.edit(project.timeline, [&](Timeline::Object& w) { w.clips.at(last).duration += odd ? 100 : -100; });
    });
}
BENCHMARK(BM_TrimLastMainClip)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SwapLastMainClips(benchmark::State& state) {
    runEdits(state, [](Editor& editor, Project& project, bool) {
        // Whichever of the two comes last moves in front of the other.
        const Timeline::Clip* a = project.main[project.main.size() - 2];
        const Timeline::Clip* b = project.main.back();
        const Timeline::Object& t = *project.timeline;
        const Timeline::Clip* later = t.clips.at(a).timestamp > t.clips.at(b).timestamp ? a : b;
        const long long start = std::min(t.clips.at(a).timestamp, t.clips.at(b).timestamp);
        editor.edit(project.timeline, [&](Timeline::Object& w) { w.clips.at(later).timestamp = start; });
    });
}
BENCHMARK(BM_SwapLastMainClips)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SplitMiddleMainClip(benchmark::State& state) {
    Timeline::Controller controller;
    Editor editor;
    Project project = makeProject(state.range(0));
    editor.add(project.timeline);
    const Timeline::Clip* middle = project.main[project.main.size() / 2];
    const long long duration = project.timeline->clips.at(middle).duration;
    const long long half = project.timeline->clips.at(middle).transitionHalf;
    for (auto _ : state) {
        const std::size_t before = project.timeline->clips.size();
        editor.splitClips(project.timeline, {{middle, duration / 2}});
        state.PauseTiming();
        if (project.timeline->clips.size() == before) {
            state.SkipWithError("the split cut nothing");
            break;
        }
        // The second halves go again; the first half takes its length back.
        editor.edit(project.timeline, [&](Timeline::Object& w) {
            std::vector<const Timeline::Clip*> halves;
            const long long cut = w.clips.at(middle).timestamp + duration / 2;
            for (const auto& [clip, timing] : std::as_const(w).clips)
                if (timing.timestamp == cut && (timing.track == TrackTypes::MainVideo || timing.track == TrackTypes::LinkedAudio))
                    halves.push_back(clip);
            for (const Timeline::Clip* clip : halves) {
                w.clips.erase(clip);
                w.links.erase(clip);
            }
            w.clips.at(middle).duration = duration;
            w.clips.at(middle).transitionHalf = half;
        });
        state.ResumeTiming();
    }
    state.counters["clips"] = static_cast<double>(project.timeline->clips.size());
}
BENCHMARK(BM_SplitMiddleMainClip)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DeleteLastMainClip(benchmark::State& state) {
    Timeline::Controller controller;
    Editor editor;
    Project project = makeProject(state.range(0));
    editor.add(project.timeline);
    for (auto _ : state) {
        const Timeline::Clip* last = project.main.back();
        const long long start = project.timeline->clips.at(last).timestamp;
        takeOff(editor, project.timeline, {last});
        state.PauseTiming();
        if (project.timeline->clips.count(last)) {
            state.SkipWithError("the clip stayed");
            break;
        }
        // A new clip takes its place.
        editor.edit(project.timeline, [&](Timeline::Object& w) { project.main.back() = addClips(w, start, 1, false)[0]; });
        state.ResumeTiming();
    }
    state.counters["clips"] = static_cast<double>(project.timeline->clips.size());
}
BENCHMARK(BM_DeleteLastMainClip)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Adds the clips that `make` puts on the timeline, then takes them off
// again outside the measured time.
void runAdds(benchmark::State& state,
             const std::function<std::vector<const Timeline::Clip*>(Project&, Timeline::Object&)>& make) {
    Timeline::Controller controller;
    Editor editor;
    Project project = makeProject(state.range(0));
    editor.add(project.timeline);
    const std::size_t before = project.timeline->clips.size();
    for (auto _ : state) {
        std::vector<const Timeline::Clip*> added;
        editor.edit(project.timeline, [&](Timeline::Object& w) { added = make(project, w); });
        state.PauseTiming();
        if (project.timeline->clips.size() != before + added.size()) {
            state.SkipWithError("the clips did not all stay");
            break;
        }
        takeOff(editor, project.timeline, added);
        state.ResumeTiming();
    }
    state.counters["clips"] = static_cast<double>(project.timeline->clips.size());
}

void BM_AddMainClipAtEnd(benchmark::State& state) {
    runAdds(state, [](Project& project, Timeline::Object& w) {
        return addClips(w, endOf(w, project.main.back()), 1, false);
    });
}
BENCHMARK(BM_AddMainClipAtEnd)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_AddTitleInTheMiddle(benchmark::State& state) {
    runAdds(state, [](Project& project, Timeline::Object& w) {
        const Timeline::Clip* master = project.main[project.main.size() / 2 + 1];
        const long long start = w.clips.at(master).timestamp + 1500;
        return std::vector<const Timeline::Clip*>{
            Bench::newClip(Timeline::Clip::Overlay, w, TrackTypes::Titles, start, 1000, master, 1500)};
    });
}
BENCHMARK(BM_AddTitleInTheMiddle)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A paste at the end: two main clips with their linked audio and a title.
void BM_PasteAtEnd(benchmark::State& state) {
    runAdds(state, [](Project& project, Timeline::Object& w) {
        return addClips(w, endOf(w, project.main.back()), 2, true);
    });
}
BENCHMARK(BM_PasteAtEnd)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The editing rules' own share of each edit: the pass over a wanted state,
// without the copies and notifications of the change protocol.
void runPass(benchmark::State& state, const std::function<void(Project&, Timeline::Object&)>& edit) {
    Timeline::Controller controller;
    Editor editor;
    Project project = makeProject(state.range(0));
    editor.add(project.timeline);
    for (auto _ : state) {
        state.PauseTiming();
        Timeline::Object wanted(*project.timeline);
        edit(project, wanted);
        state.ResumeTiming();
        controller.processClipsChanges(project.timeline, &wanted);
        state.PauseTiming();
        wanted = Timeline::Object();
        state.ResumeTiming();
    }
}

void BM_RulesMoveTitle(benchmark::State& state) {
    runPass(state, [](Project& project, Timeline::Object& wanted) {
        wanted.clips.at(project.titles[project.titles.size() / 2]).timestamp += 100;
    });
}
BENCHMARK(BM_RulesMoveTitle)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RulesTrimLastMainClip(benchmark::State& state) {
    runPass(state, [](Project& project, Timeline::Object& wanted) {
        wanted.clips.at(project.main.back()).duration -= 100;
    });
}
BENCHMARK(BM_RulesTrimLastMainClip)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RulesSwapLastMainClips(benchmark::State& state) {
    runPass(state, [](Project& project, Timeline::Object& wanted) {
        wanted.clips.at(project.main.back()).timestamp = wanted.clips.at(project.main[project.main.size() - 2]).timestamp;
    });
}
BENCHMARK(BM_RulesSwapLastMainClips)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same title move on a timeline whose owner applies changes as they
// come: the share of the change protocol itself (the edited copy, the
// request's copy, the notification), which the rules cannot go below.
class PlainOwner : public Timeline::View {
public:
    PlainOwner() : PubSub::Agent("PlainOwner") { ObjectViewBase::owner.adder.subscribeAll(ObjectViewBase::typeName()); }
};

void BM_MoveTitleWithoutRules(benchmark::State& state) {
    PlainOwner owner;
    Editor editor;
    Project project = makeProject(state.range(0));
    editor.add(project.timeline);
    bool odd = false;
    const Timeline::Clip* title = project.titles[project.titles.size() / 2];
    for (auto _ : state) {
        editor.edit(project.timeline, [&](Timeline::Object& w) { w.clips.at(title).timestamp += odd ? -100 : 100; });
        odd = !odd;
    }
    state.counters["clips"] = static_cast<double>(project.timeline->clips.size());
}
BENCHMARK(BM_MoveTitleWithoutRules)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
