// The conceal mask panel on the player's scene over the real controllers
// and a clip of a generated video:
// - loading a mask of ten frames onto the scene (the scene emptied before
//   each load, outside the measured time);
// - one step of a frame drag on a timeline of 1,000 clips (the generated
//   clips followed by the mixed layout of the timeline benches over the
//   same files): the frame moves, and from the run of the apply that the
//   editing controller scheduled (it waits 100 ms to gather a drag's
//   moves; that wait is not measured) through the clip's change by the
//   timeline controller and the reload it causes, to the event loop at
//   rest. The counter `items_rebuilt` gives the frame items that the round
//   trips replaced (none expected: the reload finds the applied mask).
// The crop panel over the same timeline of 1,000 clips, with the program's
// effects catalogue:
// - one step of a crop frame drag, measured as the mask frame's step: the
//   apply through the clip's change to the reload, `items_rebuilt` the
//   crop items replaced (none expected);
// - the player's picture following a step of the drag: from the run of the
//   apply to the composed frame at the playhead showing the new crop, the
//   composition's rebuild included. `gather_ms` gives the editing
//   controller's wait before the apply, outside the measured time.
// Run with QT_QPA_PLATFORM=offscreen.
#include "TimelineBench.h"

#include "ComposedFrames.h"

#include "ToolTestBench.h"

#include "view/SceneEditors/ConcealEditor.h"
#include "view/SceneEditors/CropControlEditor.h"
#include "view/Tools/SessionWriter.h"

#include <EventLoop.h>

#include <logic/Editor/Controller.h>
#include <util/Scheduler.h>

#include <widgets/EditSession/SceneEditor.h>
#include <stagetools/EditorStylingObject.h>
#include <stagetools/Items/FrameItem.h>
#include <stagetools/SceneHelper.h>

#include <interface/Composition/Object.h>
#include <interface/Editor/Object.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/MaskConceal.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/ClipTiming.h>
#include <interface/Timeline/Object.h>

#include <engine/IStreamVideo.h>

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QWidget>

#include <boost/optional.hpp>

#include <chrono>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Notes when the editing controller's deferred work first runs: the timer
// of one of its schedulers.
class DeferredRun : public QObject {
public:
    DeferredRun() { QCoreApplication::instance()->installEventFilter(this); }
    ~DeferredRun() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* target, QEvent* event) override {
        if (!at && event->type() == QEvent::Timer &&
            dynamic_cast<Korvel::Util::Scheduler<Editor::Controller>*>(target))
            at = Clock::now();
        return false;
    }
    boost::optional<Clock::time_point> at;
};

Effect::MaskConceal tenFrames() {
    Effect::MaskConceal mask;
    for (int i = 0; i < 10; ++i) {
        Effect::FrameConceal frame;
        frame.method = i % 3;
        frame.transform = Types::Transform::fromQTransform(QTransform(0.1, 0, 0, 0.1, 0.09 * i, 0.05 * i));
        mask.frames.push_back(frame);
    }
    return mask;
}

// Appends the mixed layout of `count` clips over the files of the bench's
// video and sound, after the bench's own clips.
void addMixedClips(ToolTests::Bench& bench, long long count) {
    long long end = 0;
    for (const auto& [clip, timing] : bench.timeline->clips)
        end = std::max(end, timing.timestamp + timing.duration);
    bench.requester.edit(bench.timeline, [&](Timeline::Object& timeline) {
        Bench::MixedProject project = Bench::makeMixedProject(count, 0, nullptr, nullptr, bench.video->file,
                                                              bench.linkedAudio->file);
        Bench::moveInto(timeline, project, end);
    });
    TestSupport::settle();
}

// A scene panel over the bench's timeline, the player's scene and the
// toolset's session.
template <class Panel>
struct PanelScene {
    explicit PanelScene(long long extraClips) {
        if (extraClips > 0)
            addMixedClips(bench, extraClips);
        helper.setStylingObject(&styling);
    }

    // Gives the panel the scene and the timeline, then opens it on the
    // bench's video clip.
    void open() {
        panel.sceneEditor().setSceneHelper(&helper);
        panel.sceneEditor().setVideo(bench.timeline);
        SessionWriter("Toolset").commit(panel.editor(),
                                        [this](Editor::Object& session) { session.timeline = bench.timeline; });
        panel.activityAction()->setChecked(true);
        bench.select({bench.video});
        TestSupport::settle();
    }

    std::vector<FrameItem*> frames() const {
        std::vector<FrameItem*> found;
        for (QGraphicsItem* item : helper.scene()->items(Qt::AscendingOrder))
            if (auto* frame = dynamic_cast<FrameItem*>(item); frame && frame->isVisible())
                found.push_back(frame);
        return found;
    }

    // Runs the scheduled apply and what it causes; when it ran.
    boost::optional<Clock::time_point> applied() {
        DeferredRun apply;
        TestSupport::pumpUntil([&] { return !bench.editors.isApplyScheduled(panel.editor()); });
        TestSupport::settle();
        return apply.at;
    }

    ToolTests::Bench bench;
    EditorStylingObject styling;
    SceneHelper helper{new QGraphicsScene, nullptr};
    Panel panel;
};

// The conceal panel on the bench's video clip, which carries ten frames.
struct MaskScene : PanelScene<ConcealEditor> {
    explicit MaskScene(long long extraClips) : PanelScene(extraClips) {
        bench.knowEffect(Effect::Id::MaskConceal);
        // The player's edit area, which the panel fills with its mode buttons.
        panel.setupModesUi(new QWidget(&panel));
        const Effect::MaskConceal mask = tenFrames();
        bench.changeClip(bench.video, [&](Timeline::Clip& clip) { clip.effects.push_back(new Effect::MaskConceal(mask)); });
        open();
    }
};

// The crop panel on the bench's video clip, its frame half the picture.
struct CropScene : PanelScene<CropControlEditor> {
    explicit CropScene(long long extraClips) : PanelScene(extraClips) {
        bench.useProgramEffects();
        open();
        if (frames().size() == 1) {
            frames().front()->setSize(frames().front()->contentRect().size() / 2);
            applied();
        }
    }

    // One step of a drag: the frame moves and its release reports it.
    void step(long long round) {
        FrameItem* frame = frames().front();
        frame->moveBy(round % 2 ? -4 : 4, 0);
        emit frame->itemMoved();
    }
};

void BM_LoadTenFrameMask(benchmark::State& state) {
    MaskScene scene(0);
    std::size_t loaded = 0;
    long long loads = 0;
    for (auto _ : state) {
        scene.panel.reset();
        TestSupport::settle();
        const auto start = Clock::now();
        scene.panel.load();
        state.SetIterationTime(secondsSince(start));
        loaded += scene.frames().size();
        ++loads;
    }
    state.counters["frames_per_load"] = loads ? static_cast<double>(loaded) / loads : 0.0;
}
BENCHMARK(BM_LoadTenFrameMask)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FrameDragApply(benchmark::State& state) {
    MaskScene scene(state.range(0));
    std::vector<QPointer<FrameItem>> items;
    for (FrameItem* item : scene.frames())
        items.emplace_back(item);
    if (items.size() != 10) {
        state.SkipWithError("the ten frames did not reach the scene");
        return;
    }
    long long round = 0;
    for (auto _ : state) {
        FrameItem* item = items[round % items.size()];
        // One step of a drag: the frame moves and its release reports it.
        item->moveBy(round % 2 ? -1 : 1, 0);
        emit item->itemMoved();
        const auto apply = scene.applied();
        if (!apply) {
            state.SkipWithError("no apply ran");
            return;
        }
        state.SetIterationTime(secondsSince(*apply));
        ++round;
    }
    int rebuilt = 0;
    for (const QPointer<FrameItem>& item : items)
        rebuilt += item.isNull();
    state.counters["clips"] = static_cast<double>(scene.bench.timeline->clips.size());
    state.counters["items_rebuilt"] = rebuilt;
}
BENCHMARK(BM_FrameDragApply)->Arg(1000)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CropDragApply(benchmark::State& state) {
    CropScene scene(state.range(0));
    if (scene.frames().size() != 1) {
        state.SkipWithError("the crop frame did not reach the scene");
        return;
    }
    const QPointer<FrameItem> frame = scene.frames().front();
    long long round = 0;
    for (auto _ : state) {
        scene.step(round++);
        const auto apply = scene.applied();
        if (!apply) {
            state.SkipWithError("no apply ran");
            return;
        }
        state.SetIterationTime(secondsSince(*apply));
    }
    state.counters["clips"] = static_cast<double>(scene.bench.timeline->clips.size());
    const std::vector<FrameItem*> now = scene.frames();
    state.counters["items_rebuilt"] = now.size() != 1 || now.front() != frame.data();
}
BENCHMARK(BM_CropDragApply)->Arg(1000)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CropDragPicture(benchmark::State& state) {
    CropScene scene(state.range(0));
    ProviderTests::Consumer<Media::Video, Korvel::Proc::IStreamVideo> player;
    // Gives the output back for each rebuild, as the player does.
    player.handshake = true;
    if (scene.frames().size() != 1 ||
        !CompositionTest::availableStream(player, scene.bench.timeline->composition->video)) {
        state.SkipWithError("no crop frame or no player");
        return;
    }
    SceneEditorTests::Frames frames;
    // The playhead on the cropped clip.
    const long long time = std::as_const(scene.bench.timeline->clips).at(scene.bench.video).timestamp + 500;
    QImage shown;
    TestSupport::pumpUntil([&] {
        shown = frames.at(scene.bench.timeline, time);
        return !shown.isNull();
    });
    double gathered = 0;
    long long round = 0;
    for (auto _ : state) {
        const auto moved = Clock::now();
        DeferredRun apply;
        scene.step(round++);
        QImage now;
        const bool followed = TestSupport::pumpUntil([&] {
            if (!apply.at || scene.bench.editors.isApplyScheduled(scene.panel.editor()))
                return false;
            now = frames.at(scene.bench.timeline, time);
            return !now.isNull() && now != shown;
        });
        if (!followed) {
            state.SkipWithError("the picture did not follow the crop");
            return;
        }
        state.SetIterationTime(secondsSince(*apply.at));
        gathered += std::chrono::duration<double, std::milli>(*apply.at - moved).count();
        shown = now;
        TestSupport::settle();
    }
    state.counters["clips"] = static_cast<double>(scene.bench.timeline->clips.size());
    state.counters["gather_ms"] = round ? gathered / round : 0.0;
}
BENCHMARK(BM_CropDragPicture)->Arg(1000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
