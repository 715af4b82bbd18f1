#include <relaybus/Dispatcher.h>
#include <relaybus/MessageBase.h>
#include <relaybus/Object.h>
#include <relaybus/SubscriberBase.h>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using PubSub::Dispatcher;
using PubSub::Details::Message;
using PubSub::Details::SubscriberBase;

struct Thing : PubSub::Object {};
struct OtherThing : PubSub::Object {};
// A routing type whose name only one test uses.
struct UnnamedThing : PubSub::Object {};

// A message routed by a Thing (or by nothing) with the Thing type name.
struct Ping : Message {
    explicit Ping(const Thing* object) : object(object) {}
    const PubSub::Object* routingObject() const override { return object; }
    const std::string& objectType() const override { return type; }
    const Thing* object;
    std::string type = typeid(Thing).name();
};

struct Pong : Ping {
    using Ping::Ping;
};

template <int N>
struct Numbered : Ping {
    using Ping::Ping;
};

// A hand-built endpoint: handlers are lambdas registered by message type.
struct Probe : SubscriberBase {
    explicit Probe(std::string name = "Probe") : PubSub::Agent(std::move(name)) {}

    template <class M>
    void on(std::function<void(const M&)> handler) {
        registerMe(typeid(M).name(),
                   [handler](const Message& m) { handler(static_cast<const M&>(m)); });
    }
    void count(int& counter) {
        on<Ping>([&counter](const Ping&) { ++counter; });
    }
    void enlist() { Dispatcher::instance()->enlist(this); }
};

void send(const Message& m) { Dispatcher::instance()->dispatch(m); }

// The log lines of one test, at verbose level 1.
class LogLines : public google::LogSink {
public:
    LogLines() : previous(FLAGS_v) {
        FLAGS_v = 1;
        google::AddLogSink(this);
    }
    ~LogLines() override {
        google::RemoveLogSink(this);
        FLAGS_v = previous;
    }
    using google::LogSink::send;
    void send(google::LogSeverity, const char*, const char*, int, const google::LogMessageTime&, const char* message,
              size_t size) override {
        lines.emplace_back(message, size);
    }

    std::vector<std::string> lines;
    int previous;
};

TEST(DispatcherTest, TheVerboseLogNamesEndpointsJoiningAndLeaving) {
    LogLines log;
    {
        auto first = std::make_unique<Probe>("First");
        first->enlist();
        Probe second("Second");
        second.enlist();
        second.enlist();
        first.reset();
        Probe unlisted("Unlisted");
    }
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Endpoint joined: First", "Endpoint joined: Second",
                                                   "Endpoint left: First", "Endpoint left: Second"}));
}

TEST(DispatcherTest, InstanceIsOneObject) {
    EXPECT_EQ(Dispatcher::instance(), Dispatcher::instance());
}

TEST(DispatcherTest, RoutesByObjectOrByWholeType) {
    Thing a, b;
    int onA = 0, onB = 0, onType = 0;
    Probe byA, byB, byType;
    byA.count(onA);
    byB.count(onB);
    byType.count(onType);
    for (Probe* p : {&byA, &byB, &byType})
        p->enlist();
    byA.subscribe(&a);
    byB.subscribe(&b);
    byType.subscribeAll(typeid(Thing).name());

    send(Ping(&a));
    send(Ping(&a));
    send(Ping(&b));
    EXPECT_EQ(onA, 2);
    EXPECT_EQ(onB, 1);
    EXPECT_EQ(onType, 3);
}

TEST(DispatcherTest, NullRoutingObjectReachesOnlyTypeSubscribers) {
    int single = 0, whole = 0;
    Probe bySingle, byType;
    bySingle.count(single);
    byType.count(whole);
    bySingle.enlist();
    byType.enlist();
    bySingle.subscribe(nullptr);
    byType.subscribeAll(typeid(Thing).name());

    send(Ping(nullptr));
    EXPECT_EQ(single, 0);
    EXPECT_EQ(whole, 1);
}

TEST(DispatcherTest, DeliversOnlyMessagesWithAHandler) {
    Thing a;
    int pings = 0;
    Probe probe;
    probe.count(pings);
    probe.enlist();
    probe.subscribe(&a);
    send(Pong(&a));  // derived class, different type name: no handler
    EXPECT_EQ(pings, 0);
    send(Ping(&a));
    EXPECT_EQ(pings, 1);
}

TEST(DispatcherTest, TypeSubscriptionMatchesTheRoutingTypeName) {
    Thing a;
    int count = 0;
    Probe probe;
    probe.count(count);
    probe.enlist();
    probe.subscribeAll(typeid(OtherThing).name());
    send(Ping(&a));
    EXPECT_EQ(count, 0);
}

TEST(DispatcherTest, NamesMatchByTheirTextWhereverItIsHeld) {
    // Names built at run time, in buffers of their own, stand for the same
    // message and routing types as the compiler's texts.
    const std::string pingName = std::string(typeid(Ping).name());
    const std::string thingName = std::string(typeid(Thing).name());
    int count = 0;
    Probe probe;
    probe.registerMe(pingName, [&count](const Message&) { ++count; });
    probe.count(count);  // the same message type: ignored
    probe.enlist();
    probe.subscribeAll(thingName);
    EXPECT_TRUE(probe.isSubscribed(std::string(typeid(Thing).name())));
    send(Ping(nullptr));
    EXPECT_EQ(count, 1);
    probe.unsubscribeAll(std::string(typeid(Thing).name()));
    EXPECT_FALSE(probe.isSubscribed(thingName));
    send(Ping(nullptr));
    EXPECT_EQ(count, 1);
}

TEST(DispatcherTest, ATypeSubscriberTakesTheMessagesItHandlesWhicheverCameFirst) {
    Thing a;
    int pings = 0;
    int pongs = 0;
    Probe early("Early");
    early.count(pings);
    early.enlist();
    early.subscribeAll(typeid(Thing).name());
    // A handler registered after the subscription is served as well.
    early.on<Pong>([&pongs](const Pong&) { ++pongs; });
    Probe silent("Silent");
    silent.enlist();
    silent.subscribeAll(typeid(Thing).name());

    send(Ping(&a));
    send(Pong(nullptr));
    EXPECT_EQ(pings, 1);
    EXPECT_EQ(pongs, 1);

    early.unsubscribeAll(typeid(Thing).name());
    send(Ping(&a));
    send(Pong(nullptr));
    EXPECT_EQ(pings, 1);
    EXPECT_EQ(pongs, 1);
}

TEST(DispatcherTest, EachReceiverGetsAMessageOnce) {
    Thing a;
    int count = 0;
    Probe probe;
    probe.count(count);
    probe.enlist();
    probe.enlist();
    probe.subscribe(&a);
    probe.subscribe(&a);
    probe.subscribeAll(typeid(Thing).name());
    send(Ping(&a));
    EXPECT_EQ(count, 1);
}

TEST(DispatcherTest, EndpointThatIsNotEnlistedReceivesNothing) {
    Thing a;
    int count = 0;
    Probe probe;
    probe.count(count);
    probe.subscribe(&a);
    send(Ping(&a));
    EXPECT_EQ(count, 0);
}

TEST(DispatcherTest, SubscriptionsAreSets) {
    Thing a;
    const std::string type = typeid(Thing).name();
    Probe probe;
    EXPECT_FALSE(probe.isSubscribed(&a));
    probe.subscribe(&a);
    probe.subscribe(&a);
    EXPECT_TRUE(probe.isSubscribed(&a));
    probe.unsubscribe(&a);
    EXPECT_FALSE(probe.isSubscribed(&a));
    probe.unsubscribe(&a);  // absent: harmless

    probe.subscribeAll(type);
    probe.subscribeAll(type);
    EXPECT_TRUE(probe.isSubscribed(type));
    probe.unsubscribeAll(type);
    EXPECT_FALSE(probe.isSubscribed(type));
}

TEST(DispatcherTest, UnsubscribedEndpointStopsReceiving) {
    Thing a;
    int count = 0;
    Probe probe;
    probe.count(count);
    probe.enlist();
    probe.subscribe(&a);
    probe.subscribeAll(typeid(Thing).name());
    probe.unsubscribe(&a);
    send(Ping(&a));
    EXPECT_EQ(count, 1);  // still by type
    probe.unsubscribeAll(typeid(Thing).name());
    send(Ping(&a));
    EXPECT_EQ(count, 1);
}

TEST(DispatcherTest, NestedDispatchCompletesBeforeTheOuterCallReturns) {
    Thing a;
    std::vector<std::string> trace;
    Probe outer, inner;
    outer.on<Ping>([&](const Ping& m) {
        trace.push_back("ping");
        send(Pong(m.object));
        trace.push_back("ping done");
    });
    inner.on<Pong>([&](const Pong&) { trace.push_back("pong"); });
    outer.enlist();
    inner.enlist();
    outer.subscribe(&a);
    inner.subscribe(&a);
    send(Ping(&a));
    EXPECT_EQ(trace, (std::vector<std::string>{"ping", "pong", "ping done"}));
}

TEST(DispatcherTest, EndpointSubscribedDuringADeliveryMissesThatMessage) {
    Thing a;
    int late = 0, first = 0;
    Probe starter, newcomer;
    newcomer.count(late);
    newcomer.enlist();
    starter.on<Ping>([&](const Ping&) {
        ++first;
        newcomer.subscribe(&a);
        newcomer.subscribeAll(typeid(Thing).name());
    });
    starter.enlist();
    starter.subscribe(&a);

    send(Ping(&a));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 0);
    send(Ping(&a));
    EXPECT_EQ(late, 1);
}

TEST(DispatcherTest, EndpointCreatedDuringADeliveryMissesThatMessage) {
    Thing a;
    int late = 0;
    std::unique_ptr<Probe> created;
    Probe creator;
    creator.on<Ping>([&](const Ping&) {
        if (created)
            return;
        created = std::make_unique<Probe>();
        created->count(late);
        created->enlist();
        created->subscribe(&a);
    });
    creator.enlist();
    creator.subscribe(&a);
    send(Ping(&a));
    EXPECT_EQ(late, 0);
    send(Ping(&a));
    EXPECT_EQ(late, 1);
}

TEST(DispatcherTest, OneMessageTypeUnderSeveralRoutingTypesReachesEachTypesSubscribers) {
    int things = 0, others = 0;
    Probe thingProbe("Things"), otherProbe("Others");
    thingProbe.count(things);
    otherProbe.count(others);
    thingProbe.enlist();
    otherProbe.enlist();
    thingProbe.subscribeAll(typeid(Thing).name());
    otherProbe.subscribeAll(typeid(OtherThing).name());
    Ping other(nullptr);
    other.type = typeid(OtherThing).name();
    send(Ping(nullptr));
    send(other);
    send(Ping(nullptr));
    EXPECT_EQ(things, 2);
    EXPECT_EQ(others, 1);
}

TEST(DispatcherTest, AReceiverSubscribedToItsRoutingTypeByTheTimeItsTurnComesIsServed) {
    // The routing type's name is used for the first time during the delivery.
    Thing a;
    int served = 0;
    Probe first("First"), second("Second");
    first.on<Ping>([&](const Ping&) {
        second.subscribeAll(typeid(UnnamedThing).name());
        second.unsubscribe(&a);
    });
    second.count(served);
    first.enlist();
    second.enlist();
    first.subscribe(&a);
    second.subscribe(&a);
    Ping ping(&a);
    ping.type = typeid(UnnamedThing).name();
    send(ping);
    EXPECT_EQ(served, 1);
    send(ping);
    EXPECT_EQ(served, 2) << "now taken by its routing type";
}

// Two endpoints that each unsubscribe or destroy the other: whichever runs
// first, the other must not be called.
TEST(DispatcherTest, EndpointUnsubscribedDuringADeliveryIsSkipped) {
    Thing a;
    int calls = 0;
    Probe one, two;
    one.on<Ping>([&](const Ping&) { ++calls; two.unsubscribe(&a); });
    two.on<Ping>([&](const Ping&) { ++calls; one.unsubscribe(&a); });
    one.enlist();
    two.enlist();
    one.subscribe(&a);
    two.subscribe(&a);
    send(Ping(&a));
    EXPECT_EQ(calls, 1);
}

TEST(DispatcherTest, EndpointDestroyedDuringADeliveryIsSkipped) {
    Thing a;
    int calls = 0;
    auto one = std::make_unique<Probe>();
    auto two = std::make_unique<Probe>();
    one->on<Ping>([&](const Ping&) { ++calls; two.reset(); });
    two->on<Ping>([&](const Ping&) { ++calls; one.reset(); });
    one->enlist();
    two->enlist();
    one->subscribe(&a);
    two->subscribe(&a);
    send(Ping(&a));
    EXPECT_EQ(calls, 1);
    EXPECT_NE(one == nullptr, two == nullptr);
}

// An endpoint destroyed and replaced at the same address during a delivery:
// the newcomer must not take the message meant for the old one.
TEST(DispatcherTest, NewEndpointAtAReusedAddressMissesTheMessage) {
    Thing a;
    int oldCalls = 0, newCalls = 0, firstCalls = 0;
    alignas(Probe) unsigned char storage[sizeof(Probe)];
    Probe* victim = new (storage) Probe("victim");
    victim->count(oldCalls);
    victim->enlist();
    victim->subscribe(&a);

    Probe killer;
    killer.on<Ping>([&](const Ping&) {
        ++firstCalls;
        if (firstCalls > 1)
            return;
        victim->~Probe();
        victim = new (storage) Probe("replacement");
        victim->count(newCalls);
        victim->enlist();
        victim->subscribe(&a);
    });
    killer.enlist();
    killer.subscribe(&a);
    // The killer may run after the victim; then the victim got it legally.
    send(Ping(&a));
    EXPECT_EQ(newCalls, 0);
    send(Ping(&a));
    EXPECT_EQ(newCalls, 1);
    victim->~Probe();
}

TEST(DispatcherTest, DestroyedEndpointLeavesTheOthersServed) {
    Thing a;
    int kept = 0, gone = 0;
    Probe stays;
    stays.count(kept);
    stays.enlist();
    stays.subscribe(&a);
    {
        Probe leaves;
        leaves.count(gone);
        leaves.enlist();
        leaves.subscribe(&a);
        leaves.subscribeAll(typeid(Thing).name());
    }
    send(Ping(&a));
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(gone, 0);
}

TEST(DispatcherTest, ManySubscribersAreServedInOrderAndOnceAfterRemovals) {
    Thing a;
    std::vector<int> served;
    std::vector<std::unique_ptr<Probe>> probes;
    for (int i = 0; i < 60; ++i) {
        auto probe = std::make_unique<Probe>();
        probe->on<Ping>([&served, i](const Ping&) { served.push_back(i); });
        probe->enlist();
        if (i % 2 == 0)
            probe->subscribeAll(typeid(Thing).name());
        else
            probe->subscribe(&a);
        probes.push_back(std::move(probe));
    }
    send(Ping(&a));
    // Type subscribers first, then object subscribers, each in the order they subscribed.
    std::vector<int> expected;
    for (int i = 0; i < 60; i += 2)
        expected.push_back(i);
    for (int i = 1; i < 60; i += 2)
        expected.push_back(i);
    EXPECT_EQ(served, expected);

    std::vector<bool> kept(60, true);
    for (int i : {0, 1, 58, 59, 30, 31, 12, 13, 14, 15, 16, 17}) {
        probes[std::size_t(i)].reset();
        kept[std::size_t(i)] = false;
    }
    probes[40]->unsubscribeAll(typeid(Thing).name());
    probes[41]->unsubscribe(&a);
    kept[40] = kept[41] = false;
    served.clear();
    send(Ping(&a));
    std::vector<int> sorted = served;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> remaining;
    for (int i = 0; i < 60; ++i)
        if (kept[std::size_t(i)])
            remaining.push_back(i);
    EXPECT_EQ(sorted, remaining);
}

TEST(DispatcherTest, DelistStopsDeliveryAndIsIdempotent) {
    Thing a;
    int count = 0;
    Probe probe;
    probe.count(count);
    probe.enlist();
    probe.subscribe(&a);
    Dispatcher::instance()->delist(&probe);
    Dispatcher::instance()->delist(&probe);
    send(Ping(&a));
    EXPECT_EQ(count, 0);
}

TEST(DispatcherTest, HandlerExceptionReachesThePublisherAndLeavesTheDispatcherUsable) {
    Thing a;
    int count = 0;
    bool thrown = false;
    Probe thrower, counter;
    thrower.on<Ping>([&](const Ping&) {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("handler failed");
        }
    });
    counter.on<Pong>([&](const Pong&) { ++count; });
    thrower.enlist();
    counter.enlist();
    thrower.subscribe(&a);
    counter.subscribe(&a);
    EXPECT_THROW(send(Ping(&a)), std::runtime_error);
    send(Pong(&a));
    send(Ping(&a));
    EXPECT_EQ(count, 1);
}

TEST(DispatcherTest, FirstHandlerUnderANameStays) {
    Thing a;
    int first = 0, second = 0;
    Probe probe;
    probe.on<Ping>([&](const Ping&) { ++first; });
    probe.on<Ping>([&](const Ping&) { ++second; });
    probe.enlist();
    probe.subscribe(&a);
    send(Ping(&a));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(DispatcherTest, EveryHandlerOfAnEndpointOfManyMessageTypesIsServed) {
    Thing a;
    std::vector<int> served;
    Probe probe;
    const auto note = [&served](int n) { return [&served, n](const Message&) { served.push_back(n); }; };
    probe.on<Numbered<0>>(note(0));
    probe.on<Numbered<1>>(note(1));
    probe.on<Numbered<2>>(note(2));
    probe.enlist();
    probe.subscribeAll(typeid(Thing).name());
    // Registered after the subscription, beyond the first few.
    probe.on<Numbered<3>>(note(3));
    probe.on<Numbered<4>>(note(4));
    send(Numbered<4>(&a));
    send(Numbered<0>(nullptr));
    send(Numbered<3>(nullptr));
    send(Numbered<1>(&a));
    send(Numbered<2>(&a));
    send(Ping(&a));  // no handler
    EXPECT_EQ(served, (std::vector<int>{4, 0, 3, 1, 2}));
}

}  // namespace
