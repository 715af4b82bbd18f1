// Bringing a project archive of version 15, and one of version 0, to the
// current version, bytes to bytes: groups of four clips, each group with a
// cross-fade, a pan and zoom, a mask, a noise filter and a title preset,
// and in version 0 besides every kind of object the oldest steps convert;
// 50 MB at the largest size. Reports the archive's size, the throughput and
// the peak heap against the archive's size; beside it the same bytes only
// checked, parsed and written back; and
// the time of each step of version 0's chain; and a crafted archive of
// version 22 whose thousands of chains of elements nest 250 deep.
#include "HeapCounter.h"
#include "OldProjects.h"

#include <logic/Project/AbstractAdaptor.h>
#include <logic/Project/AdaptOldVersions.h>
#include <logic/Project/ArchiveDocument.h>

#include <interface/Serialize/ArchiveError.h>

#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// `archive` migrated from `version`, or refused.
void migrate(benchmark::State& state, const QByteArray& archive, int version) {
    std::size_t peak = 0;
    bool refused = false;
    for (auto _ : state) {
        QByteArray xml = archive;
        const std::size_t before = HeapCounter::InUse();
        HeapCounter::ResetPeak();
        try {
            Project::adaptOldVersions(version, xml);
        } catch (const Serialize::ArchiveError&) {
            refused = true;
        }
        peak = std::max(peak, HeapCounter::Peak() - before);
        benchmark::DoNotOptimize(xml.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * archive.size());
    state.counters["archive_MB"] = archive.size() / 1e6;
    state.counters["refused"] = refused;
    if (HeapCounter::Counts()) {
        state.counters["peak_heap_MB"] = peak / 1e6;
        state.counters["peak_heap_per_archive_byte"] = double(peak) / archive.size();
    }
}

// The archive of `state.range(0)` groups in the shapes of `version`.
void migrateGroups(benchmark::State& state, int version) {
    migrate(state, OldProjects::archive(version, static_cast<int>(state.range(0))), version);
}

// The whole chain.
void BM_MigrateVersion15(benchmark::State& state) {
    migrateGroups(state, 15);
}
BENCHMARK(BM_MigrateVersion15)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// What every migrated load pays besides its steps: the checks, the parse
// and the write-back.
void BM_ParseAndWrite(benchmark::State& state) {
    const QByteArray archive = OldProjects::archive(15, static_cast<int>(state.range(0)));
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = HeapCounter::InUse();
        HeapCounter::ResetPeak();
        const QByteArray written = Archive::Document::parse(archive).takeByteArray(Project::kMigratedIndent);
        peak = std::max(peak, HeapCounter::Peak() - before);
        benchmark::DoNotOptimize(written.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * archive.size());
    if (HeapCounter::Counts())
        state.counters["peak_heap_per_archive_byte"] = double(peak) / archive.size();
}
BENCHMARK(BM_ParseAndWrite)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Every step of the chain.
void BM_MigrateVersion0(benchmark::State& state) {
    migrateGroups(state, 0);
}
BENCHMARK(BM_MigrateVersion0)->Arg(230)->Arg(2300)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The crafted archive of `state.range(0)` chains 250 deep, which the
// writing back must not multiply by the depth; the largest is refused for
// its many elements.
void BM_MigrateWideAndDeep(benchmark::State& state) {
    migrate(state, OldProjects::withDeepChains(22, static_cast<int>(state.range(0)), 250), 22);
}
BENCHMARK(BM_MigrateWideAndDeep)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Runs a step's adaptor and adds the time it takes to its step's total.
class TimedAdaptor : public Project::AbstractAdaptor {
public:
    TimedAdaptor(std::unique_ptr<Project::AbstractAdaptor> inner, double& seconds)
        : inner_(std::move(inner)), seconds_(seconds) {}
    void adapt(Archive::Document& document) override {
        const auto start = std::chrono::steady_clock::now();
        inner_->adapt(document);
        seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    std::unique_ptr<Project::AbstractAdaptor> inner_;
    double& seconds_;
};

// The milliseconds of each step of version 0's chain on the parsed
// document, as counters named by the steps.
void BM_MigrateVersion0Steps(benchmark::State& state) {
    const QByteArray archive = OldProjects::archive(0, static_cast<int>(state.range(0)));
    std::vector<Project::MigrationStep> chain = Project::migrationChain();
    std::vector<double> seconds(chain.size(), 0.0);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        auto make = chain[i].make;
        double& total = seconds[i];
        chain[i].make = [make, &total] {
            return std::unique_ptr<Project::AbstractAdaptor>(std::make_unique<TimedAdaptor>(make(), total));
        };
    }
    for (auto _ : state) {
        state.PauseTiming();
        Archive::Document document = Archive::Document::parse(archive);
        state.ResumeTiming();
        Project::runChain(chain, 0, document);
    }
    for (std::size_t i = 0; i < chain.size(); ++i)
        state.counters[chain[i].name] = seconds[i] * 1000 / double(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * archive.size());
}
BENCHMARK(BM_MigrateVersion0Steps)->Arg(230)->Arg(2300)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
