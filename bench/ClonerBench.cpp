// Deep copies made and destroyed one after another, as editors and undo
// records make them on every change: the cost of a copy of a record with a
// string, an image and a blob, and the heap that is left in use after
// 100,000 of them (bytes per copy; 0 when copies free all they hold).
#include <interface/Serialize/Cloner.h>
#include <interface/Serialize/Declare.h>
#include <interface/Serialize/Walkers.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

namespace {

using Serialize::Name;

class Record : public Serialize::ISerializable {
    SERIALIZE_DECLARE(Record)
public:
    const Types::String* title = nullptr;
    const Types::Image* picture = nullptr;
    const Types::Blob* data = nullptr;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& a) {
        a & Name{"title"} & title & Name{"picture"} & picture & Name{"data"} & data;
    }
};
SERIALIZE_DEFINE(Record, "Bench::Record")

void BM_CloneAndDestroy(benchmark::State& state) {
    QImage pixels(64, 36, QImage::Format_RGB32);
    pixels.fill(qRgb(30, 60, 90));
    const Types::String title(QStringLiteral("a clip title"));
    const Types::Image picture(pixels);
    const Types::Blob data(QByteArray(4096, '\x2a'));
    Record record;
    record.title = &title;
    record.picture = &picture;
    record.data = &data;
    const auto cycle = [&record] {
        std::unique_ptr<Record> copy(Serialize::Cloner().clone(&record));
        benchmark::DoNotOptimize(copy.get());
    };
    for (int i = 0; i < 100; ++i)
        cycle();
    const double before = double(mallinfo2().uordblks);
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            cycle();
    }
    const double after = double(mallinfo2().uordblks);
    const double copies = double(state.iterations()) * double(state.range(0));
    state.counters["heap_growth_bytes"] = after - before;
    state.counters["heap_growth_per_copy"] = (after - before) / copies;
    state.SetItemsProcessed(static_cast<int64_t>(copies));
}
BENCHMARK(BM_CloneAndDestroy)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
