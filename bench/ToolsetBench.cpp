// The tools page following the timeline's selection on a timeline of 1,000
// clips (four in ten on the main video track, as many linked audio clips,
// one in ten a title, one in ten music), every tool panel of the program in
// place and the toolset shown offscreen: one selection change, alternately
// a main clip (with its linked sound) and a music clip, from the selection
// request through every tool's session to the toolset's page and tab
// choice and the applied marks. The counters give the loads, the syncs and
// the session changes per burst.
#include "TimelineBench.h"

#include "view/Tools/AbstractSceneTool.h"
#include "view/Tools/AbstractTimelineTool.h"
#include "view/Workspace/ToolsetWidget.h"

#include <logic/Composition/Controller.h>
#include <logic/Editor/Controller.h>
#include <logic/Timeline/Controller.h>

#include <interface/Selection/Set.h>

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QStackedWidget>

#include <chrono>
#include <set>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Counts the runs of a deferred call: one timer event each.
class RunCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        runs += event->type() == QEvent::Timer;
        return false;
    }
    int runs = 0;
};

void BM_SelectionChange(benchmark::State& state) {
    Composition::Controller compositions{Composition::Controller::Providers::None};
    Timeline::Controller timelines;
    Editor::Controller editors;
    Bench::Editor editor;
    Bench::MixedProject project = Bench::makeMixedProject(state.range(0));
    editor.add(project.timeline);
    ToolsetWidget toolset;
    toolset.resize(420, 640);
    toolset.show();
    toolset.setTimeline(project.timeline);
    QCoreApplication::processEvents();

    RunCounter loads;
    RunCounter syncs;
    toolset.findChild<QObject*>(QStringLiteral("loadScheduler"))->installEventFilter(&loads);
    toolset.findChild<QObject*>(QStringLiteral("syncScheduler"))->installEventFilter(&syncs);
    int sessionChanges = 0;
    for (AbstractTimelineTool* tool : toolset.findChildren<AbstractTimelineTool*>())
        QObject::connect(tool, &AbstractTimelineTool::editorChanged, [&] { ++sessionChanges; });
    for (AbstractSceneTool* tool : toolset.findChildren<AbstractSceneTool*>())
        QObject::connect(tool, &AbstractSceneTool::editorChanged, [&] { ++sessionChanges; });
    auto* tabs = toolset.findChild<QStackedWidget*>(QStringLiteral("headersStack"));

    long long bursts = 0;
    bool music = false;
    int tabChanges = 0;
    for (auto _ : state) {
        const Timeline::Clip* clip =
            music ? project.music[bursts % project.music.size()] : project.main[bursts % project.main.size()];
        const int loadsBefore = loads.runs;
        const int syncsBefore = syncs.runs;
        const int tabBefore = tabs->currentIndex();
        const auto start = Clock::now();
        editor.select(project.timeline, {clip});
        while (loads.runs == loadsBefore || syncs.runs == syncsBefore)
            QCoreApplication::processEvents();
        // Whatever else the burst posted.
        QCoreApplication::processEvents();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        tabChanges += tabs->currentIndex() != tabBefore;
        music = !music;
        ++bursts;
    }
    state.counters["clips"] = static_cast<double>(project.timeline->clips.size());
    state.counters["loads_per_burst"] = static_cast<double>(loads.runs) / bursts;
    state.counters["syncs_per_burst"] = static_cast<double>(syncs.runs) / bursts;
    state.counters["session_changes_per_burst"] = static_cast<double>(sessionChanges) / bursts;
    state.counters["tab_changes_per_burst"] = static_cast<double>(tabChanges) / bursts;
    toolset.setTimeline(nullptr);
    editor.remove(project.timeline);
}
BENCHMARK(BM_SelectionChange)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
