// What one undo step costs: a one-clip change (a title moved by 100 ms, a
// clip's volume) recorded by the project state controller on timelines of
// 100 to 10,000 clips, and its undo and redo. The time includes the
// timeline controller's editing rules for the edit, the undo and the redo. The counters give the heap
// that the recorded step keeps; both should grow with the change, not with
// the timeline. The session benchmark gives the heap that 1,000 and 10,000
// edits at a fixed undo depth leave in use: it should not grow with the
// number of edits, as the clips and files that left the history are freed.
#include "FileOwner.h"
#include "HeapCounter.h"
#include "TimelineBench.h"

#include <logic/State/ClipMemory.h>
#include <logic/State/Controller.h>
#include <logic/Timeline/Controller.h>

#include <interface/Media/File.h>
#include <interface/Overlay/Preset.h>
#include <interface/State/Object.h>
#include <interface/State/View.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>
#include <interface/Types/String.h>
#include <util/KUndoStack.h>

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

#include <deque>
#include <functional>
#include <vector>

namespace {

using Bench::Editor;

// Main clips with linked audio and a title on every fourth main clip.
std::vector<const Timeline::Clip*> fill(Timeline::Object& timeline, long long count) {
    std::vector<const Timeline::Clip*> titles;
    std::vector<const Timeline::Clip*> mains;
    const long long length = 3000;
    for (long long i = 0; mains.size() * 2 + titles.size() < std::size_t(count); ++i) {
        const Timeline::Clip* video =
            Bench::newClip(Timeline::Clip::Video, timeline, TrackTypes::MainVideo, i * length, length);
        const Timeline::Clip* audio =
            Bench::newClip(Timeline::Clip::Audio, timeline, TrackTypes::LinkedAudio, i * length, length, video);
        timeline.clips.at(video).trackLevel = int(i * length);
        timeline.clips.at(audio).trackLevel = int(i * length);
        mains.push_back(video);
        if (i % 4 == 0)
            titles.push_back(
                Bench::newClip(Timeline::Clip::Overlay, timeline, TrackTypes::Titles, i * length + 500, 1000, video, 500));
    }
    titles.push_back(mains.back());
    return titles;
}

void runStep(benchmark::State& bench, bool clipChange) {
    Timeline::Controller timelines;
    State::Controller controller(false, QStringLiteral("rmpj"), QDir::tempPath());
    Editor editor;
    auto* timeline = new Timeline::Object;
    const std::vector<const Timeline::Clip*> picks = fill(*timeline, bench.range(0));
    editor.add(timeline);
    State::Object<Timeline::Object> state;
    state.target = timeline;
    editor.follow(&state);
    const Timeline::Clip* title = picks.front();
    const Timeline::Clip* last = picks.back();

    // Signed: an edit may free shared chunks it took out of sharing before.
    long long kept = 0;
    long long steps = 0;
    long long shift = 100;
    for (auto _ : bench) {
        const long long before = static_cast<long long>(HeapCounter::InUse());
        if (clipChange)
            editor.editClip(last, [&](Timeline::Clip& c) { c.volume = c.volume == 100 ? 50 : 100; });
        else
            editor.edit(timeline, [&](Timeline::Object& w) { w.clips[title].timestamp += shift; });
        controller.commitScheduledCommands();
        kept += static_cast<long long>(HeapCounter::InUse()) - before;
        ++steps;
        editor.undo(timeline);
        editor.redo(timeline);
        shift = -shift;
    }
    bench.counters["bytes_per_step"] = double(kept) / double(steps);
    bench.counters["clips"] = double(timeline->clips.size());
}

// The last clip of the main track.
const Timeline::Clip* lastMain(const Timeline::Object& timeline) {
    const Timeline::Clip* last = nullptr;
    long long end = -1;
    for (const auto& [clip, timing] : std::as_const(timeline.clips))
        if (timing.track == TrackTypes::MainVideo && timing.timestamp > end) {
            end = timing.timestamp;
            last = clip;
        }
    return last;
}

// `edits` edits on a timeline of 100 clips, in turns: a clip with a media
// file of its own and a title preset added at the end of the main track,
// the volume of the last main clip changed, that clip removed when it was
// added. Whenever the history is 16 steps deep, four are undone, and the
// next edits drop them: the history stays 12 to 16 steps deep. The heap is
// counted from before the first edit to after the last.
void BM_UndoSessionHeap(benchmark::State& bench) {
    const long long edits = bench.range(0);
    const int depth = 16;
    for (auto _ : bench) {
        // Shared by the files in turn; they outlive every file.
        std::deque<Types::String> paths;
        for (int i = 0; i < depth * 3; ++i)
            paths.emplace_back(QStringLiteral("take %1.mp4").arg(i));
        TestSupport::FileOwner files;
        Timeline::Controller timelines;
        State::Controller controller(false, QStringLiteral("rmpj"), QDir::tempPath());
        Editor editor;
        auto* timeline = new Timeline::Object;
        fill(*timeline, 100);
        editor.add(timeline);
        State::Object<Timeline::Object> state;
        state.target = timeline;
        editor.follow(&state);
        KUndoStack* history = controller.undoStack(timeline);

        const long long before = static_cast<long long>(HeapCounter::InUse());
        for (long long i = 0; i < edits; ++i) {
            if (history->count() >= depth)
                for (int step = 0; step < 4; ++step)
                    editor.undo(timeline);
            const Timeline::Clip* last = lastMain(*timeline);
            if (i % 3 == 0) {
                auto* file = new Media::File;
                file->path = &paths[std::size_t(i) % paths.size()];
                file->length = 60000;
                auto* clip = new Timeline::Clip;
                clip->type = Timeline::Clip::Video;
                clip->sourceDuration = 60000;
                clip->file = file;
                auto* preset = new Overlay::Preset;
                preset->scriptId = "rise";
                clip->overlay = preset;
                const Timeline::ClipTiming& end = timeline->clips.at(last);
                editor.edit(timeline, [&](Timeline::Object& w) {
                    Timeline::ClipTiming& timing = w.clips[clip];
                    timing.track = TrackTypes::MainVideo;
                    timing.timestamp = end.timestamp + end.duration;
                    timing.duration = 3000;
                    timing.sourceDuration = 60000;
                });
            } else if (i % 3 == 2 && last->file) {
                editor.edit(timeline, [&](Timeline::Object& w) { w.clips.erase(last); });
            } else {
                editor.editClip(last, [](Timeline::Clip& c) { c.volume = c.volume == 100 ? 50 : 100; });
            }
            controller.commitScheduledCommands();
            // Control back in the event loop, as between two edits of the
            // user: the deferred calls run.
            QCoreApplication::sendPostedEvents();
            // The owner's journal of the files it took is no part of the session.
            files.paths.clear();
            files.opening.clear();
        }
        bench.counters["heap_kept_bytes"] =
            double(static_cast<long long>(HeapCounter::InUse()) - before);
        bench.counters["clip_records"] = double(controller.clipMemory().clipRecords());
        bench.counters["file_records"] = double(controller.clipMemory().fileRecords());
        bench.counters["archived_bytes"] = double(controller.clipMemory().archivedBytes());
        bench.counters["clips"] = double(timeline->clips.size());
    }
}

void BM_UndoStepMove(benchmark::State& bench) {
    runStep(bench, false);
}

void BM_UndoStepClipVolume(benchmark::State& bench) {
    runStep(bench, true);
}

}  // namespace

BENCHMARK(BM_UndoStepMove)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoStepClipVolume)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoSessionHeap)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
