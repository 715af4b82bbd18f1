// Bringing a project archive of version 15 to the current version, bytes
// to bytes: groups of four clips, each group with a cross-fade, a pan and
// zoom, a mask, a noise filter and a title preset, about 15 kB of archive
// XML each; 50 MB at the largest size. Reports the archive's size, the
// throughput and the peak heap against the archive's size; beside it the
// same bytes read as the current version, which only checks, parses and
// writes back.
#include "HeapCounter.h"
#include "OldProjects.h"

#include <logic/Project/AdaptOldVersions.h>

#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>

#include <algorithm>
#include <cstdint>

namespace {

// The archive of `groups` groups in the shapes of version 15, stated as
// `version`.
void migrate(benchmark::State& state, int version) {
    const QByteArray archive = OldProjects::archive(15, static_cast<int>(state.range(0)));
    std::size_t peak = 0;
    for (auto _ : state) {
        QByteArray xml = archive;
        const std::size_t before = HeapCounter::InUse();
        HeapCounter::ResetPeak();
        Project::adaptOldVersions(version, xml);
        peak = std::max(peak, HeapCounter::Peak() - before);
        benchmark::DoNotOptimize(xml.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * archive.size());
    state.counters["archive_MB"] = archive.size() / 1e6;
    if (HeapCounter::Counts())
        state.counters["peak_heap_per_archive_byte"] = double(peak) / archive.size();
}

// The whole chain.
void BM_MigrateVersion15(benchmark::State& state) {
    migrate(state, 15);
}
BENCHMARK(BM_MigrateVersion15)->Arg(340)->Arg(3400)->Unit(benchmark::kMillisecond)->Iterations(3);

// What every load pays without a step: the checks, the parse and the
// write-back.
void BM_RewriteCurrent(benchmark::State& state) {
    migrate(state, 23);
}
BENCHMARK(BM_RewriteCurrent)->Arg(340)->Arg(3400)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
