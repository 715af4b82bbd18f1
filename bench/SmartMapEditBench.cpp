// Edits of a smart map of many layers, as a composition rebuild makes them:
// one layer moved among N unchanged ones (taken off and mapped anew, or only
// placed elsewhere), then the map's duration and a seek into it; many layers
// placed at once; and a whole map of N layers mapped at once, then its
// duration.
#include <engine/IFilterFactory.h>
#include <engine/Settings.h>
#include <engine/StreamBase.h>
#include <engine/compose/IMappedStream.h>
#include <engine/compose/ISmartMapVideo.h>
#include <engine/core/CoreManager.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Korvel::Proc;

constexpr long long CLIP = 40000;

// A clip of a fixed length that seeks and reads nothing.
class Clip final : public StreamBase<IStreamVideo> {
public:
    explicit Clip(long long duration) : duration_(duration) {}

    long long GetDuration() const override { return duration_; }
    long long GetPosition() override { return position_; }
    void RequestSeek(long long time, boost::intrusive_ptr<IStream>) override { position_ = time; }
    void DoSeek() override {}
    bool GetSeekResult() override { return true; }
    void ReleaseInternalData() override {}
    boost::intrusive_ptr<IDataVideo> Read() override { return nullptr; }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override { return nullptr; }

private:
    const long long duration_;
    long long position_ = 0;
};

boost::intrusive_ptr<ISmartMapVideo> newMap() {
    return Korvel::Core::CoreManager::Instance().GetFilterFactory()->CreateSmartMapVideo(ImplNames::DEFAULT);
}

// N clips end to end on two z-orders, with a gap filler under them all.
struct Timeline {
    explicit Timeline(long long count) : map(newMap()) {
        handles.push_back(map->AddStream(new Clip(count * CLIP)));
        handles.back()->SetZOrder(-1);
        for (long long i = 0; i < count; ++i) {
            handles.push_back(map->AddStream(new Clip(CLIP)));
            handles.back()->SetPosition(i * CLIP);
            handles.back()->SetZOrder(static_cast<int>(i % 2));
        }
        benchmark::DoNotOptimize(map->GetDuration());
    }

    boost::intrusive_ptr<ISmartMapVideo> map;
    std::vector<boost::intrusive_ptr<IMappedStreamVideo>> handles;
};

void seekTo(ISmartMapVideo& map, long long time) {
    map.RequestSeek(time, nullptr);
    map.DoSeek();
    benchmark::DoNotOptimize(map.GetSeekResult());
}

// The middle clip taken off and mapped again 100 µs away, as a rebuild does.
void BM_RemapOneLayerThenDurationAndSeek(benchmark::State& state) {
    const long long count = state.range(0);
    Timeline timeline(count);
    const std::size_t middle = static_cast<std::size_t>(count / 2);
    long long shift = 0;
    for (auto _ : state) {
        shift = shift ? 0 : 100;
        timeline.handles[middle].reset();
        timeline.handles[middle] = timeline.map->AddStream(new Clip(CLIP));
        timeline.handles[middle]->SetPosition(static_cast<long long>(middle) * CLIP + shift);
        timeline.handles[middle]->SetZOrder(static_cast<int>(middle % 2));
        benchmark::DoNotOptimize(timeline.map->GetDuration());
        seekTo(*timeline.map, static_cast<long long>(middle) * CLIP + CLIP / 2);
    }
    state.counters["layers"] = static_cast<double>(count);
}
BENCHMARK(BM_RemapOneLayerThenDurationAndSeek)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The middle clip placed 100 µs away through its handle.
void BM_PlaceOneLayerThenDurationAndSeek(benchmark::State& state) {
    const long long count = state.range(0);
    Timeline timeline(count);
    const std::size_t middle = static_cast<std::size_t>(count / 2);
    long long shift = 0;
    for (auto _ : state) {
        shift = shift ? 0 : 100;
        timeline.handles[middle]->SetPosition(static_cast<long long>(middle) * CLIP + shift);
        benchmark::DoNotOptimize(timeline.map->GetDuration());
        seekTo(*timeline.map, static_cast<long long>(middle) * CLIP + CLIP / 2);
    }
    state.counters["layers"] = static_cast<double>(count);
}
BENCHMARK(BM_PlaceOneLayerThenDurationAndSeek)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every `step`th clip placed 100 µs away, then the map's duration.
void BM_PlaceManyLayersThenDuration(benchmark::State& state) {
    const long long count = state.range(0);
    const long long step = state.range(1);
    Timeline timeline(count);
    long long shift = 0;
    for (auto _ : state) {
        shift = shift ? 0 : 100;
        for (long long i = 1; i <= count; i += step)
            timeline.handles[static_cast<std::size_t>(i)]->SetPosition((i - 1) * CLIP + shift);
        benchmark::DoNotOptimize(timeline.map->GetDuration());
    }
    state.counters["moved"] = static_cast<double>((count + step - 1) / step);
}
BENCHMARK(BM_PlaceManyLayersThenDuration)
    ->Args({10000, 100})
    ->Args({10000, 20})
    ->Args({10000, 10})
    ->Args({10000, 5})
    ->Args({10000, 2})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

// A whole map built in one go: N clips mapped and placed, then its duration.
void BM_MapAllLayersThenDuration(benchmark::State& state) {
    const long long count = state.range(0);
    for (auto _ : state) {
        Timeline timeline(count);
        benchmark::DoNotOptimize(timeline.map->GetDuration());
        state.PauseTiming();
        timeline.handles.clear();
        timeline.map.reset();
        state.ResumeTiming();
    }
    state.counters["layers"] = static_cast<double>(count);
}
BENCHMARK(BM_MapAllLayersThenDuration)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
