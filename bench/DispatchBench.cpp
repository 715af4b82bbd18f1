// Dispatch of one message among many subscribed objects: the cost every
// edit and notification of the editor pays.
#include <interface/Message/Types/Message.h>
#include <interface/PubSub/Subscriber.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct Model : virtual PubSub::Object {};

struct Changed : Message::Types::Notification<Model> {
    using Notification::Notification;
};

class Follower : public PubSub::Subscriber<Changed> {
public:
    Follower() : PubSub::Agent("Follower") {}
    void notify(const Changed&) override { ++received; }
    long received = 0;
};

// 10,000 objects, each followed by its own endpoint; one owner follows the
// whole type. A message reaches its object's follower and the owner.
void BM_DispatchToOneOfManyObjects(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Model> models(count);
    std::vector<std::unique_ptr<Follower>> followers;
    followers.reserve(count);
    for (const Model& model : models) {
        followers.push_back(std::make_unique<Follower>());
        followers.back()->subscribe(&model);
    }
    Follower owner;
    owner.subscribeAll(typeid(Model).name());

    std::size_t next = 0;
    for (auto _ : state) {
        PubSub::Dispatcher::instance()->dispatch(Changed(&models[next]));
        next = (next + 7919) % count;
    }
    if (owner.received != static_cast<long>(state.iterations()))
        state.SkipWithError("owner missed messages");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DispatchToOneOfManyObjects)->Arg(10000);

// One endpoint following 10,000 objects.
void BM_DispatchToOneFollowerOfManyObjects(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Model> models(count);
    Follower follower;
    for (const Model& model : models)
        follower.subscribe(&model);

    std::size_t next = 0;
    for (auto _ : state) {
        PubSub::Dispatcher::instance()->dispatch(Changed(&models[next]));
        next = (next + 7919) % count;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DispatchToOneFollowerOfManyObjects)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
