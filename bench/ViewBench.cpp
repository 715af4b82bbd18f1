// One change of one model object, end to end: a follower edits a copy
// through a setter chain, the owner answers, every follower hears of it.
// The cost should depend on the followers of the object, not on how many
// objects the views hold.
#include <interface/Message/View.h>
#include <interface/Serialize/ISerializable.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class Clip : public virtual Serialize::ISerializable, public virtual PubSub::Object {
public:
    std::string GetNameInArchive() const override { return "Bench::Clip"; }
    void Serialize(Serialize::ISerializer&) const override {}
    void Deserialize(Serialize::IDeserializer&) override {}
    void Logging(Serialize::ILogger&) const override {}
    int volume = 0;
};

class Participant : public Message::View<Clip> {
public:
    Participant() : PubSub::Agent("Participant") {}
    void changed() override { ++changes; }
    void ownEveryNewClip() { owner.adder.subscribeAll(typeName()); }
    long changes = 0;
};

void BM_ChangeOneObjectEndToEnd(benchmark::State& state) {
    const auto objects = static_cast<std::size_t>(state.range(0));
    const auto followers = static_cast<std::size_t>(state.range(1));
    std::vector<Clip> clips(objects);
    Participant owner;
    owner.ownEveryNewClip();
    for (Clip& clip : clips)
        owner.doAdd(&clip, true);
    std::vector<std::unique_ptr<Participant>> views;
    for (std::size_t i = 0; i < followers; ++i) {
        views.push_back(std::make_unique<Participant>());
        for (const Clip& clip : clips)
            views.back()->observe(&clip);
    }

    Participant& editor = *views.front();
    std::size_t next = 0;
    int volume = 0;
    for (auto _ : state) {
        editor.change(&clips[next])->volume = ++volume;
        next = (next + 7919) % objects;
    }
    if (editor.changes < static_cast<long>(state.iterations()))
        state.SkipWithError("the change did not come back");
    state.SetItemsProcessed(state.iterations());
    for (Clip& clip : clips)
        owner.doRemove(&clip);
}
BENCHMARK(BM_ChangeOneObjectEndToEnd)->Args({100, 100})->Args({10000, 100})->Args({10000, 10});

}  // namespace

BENCHMARK_MAIN();
