#include "LinkTestSupport.h"

#include <logic/Connection/Synchronizer.h>

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <set>
#include <string>

namespace {

using Connection::RawObject;
using LinkTests::Log;

struct Range {};
struct Source {};
struct Other {};

using SourceView = LinkTests::Recorder<Range, Source>;
using OtherView = LinkTests::Recorder<Range, Other>;

// Asks every view of link objects which objects are owned.
class Census : public Connection::RawView {
public:
    Census() : PubSub::Agent("Census") {}
    std::set<const RawObject*> owned() { return enumerateAll(); }
};

class SynchronizerTest : public ::testing::Test {
protected:
    SynchronizerTest() {
        for (int i = 0; i < 3; ++i) {
            names.name(&ranges[i], "r" + std::to_string(i));
            names.name(&sources[i], "s" + std::to_string(i));
            names.name(&others[i], "o" + std::to_string(i));
        }
    }

    std::unique_ptr<SourceView> sourceView(const std::string& label) {
        return std::make_unique<SourceView>(label, &log, &names);
    }
    // What the view with this label logged, without the label.
    Log heardBy(const std::string& label) const {
        Log result;
        for (const std::string& line : log)
            if (line.rfind(label + " ", 0) == 0)
                result.push_back(line.substr(label.size() + 1));
        return result;
    }
    std::set<const Source*> sourceSet(std::initializer_list<int> indices) {
        std::set<const Source*> result;
        for (int i : indices)
            result.insert(&sources[i]);
        return result;
    }

    Connection::Synchronizer synchronizer;
    Range ranges[3];
    Source sources[3];
    Other others[3];
    LinkTests::Names names;
    Log log;
};

TEST_F(SynchronizerTest, ALateRegistrationGetsTheKnownLinksInItsOwnNotification) {
    auto producer = sourceView("producer");
    auto consumer = sourceView("consumer");
    producer->addConnection(&ranges[0], &sources[0]);
    producer->addConnection(&ranges[1], &sources[1]);
    log.clear();

    consumer->addSource(&ranges[0]);
    EXPECT_EQ(log, (Log{"consumer sourceAdded(r0)", "consumer targetAdded(s0)", "consumer connectionAdded(r0, s0)",
                        "consumer connectionChanged()"}))
        << "through the first edit";
    log.clear();
    consumer->addSource(&ranges[1]);
    EXPECT_EQ(log, (Log{"consumer sourceAdded(r1)", "consumer targetAdded(s1)", "consumer connectionAdded(r1, s1)",
                        "consumer connectionChanged()"}))
        << "through a later edit";
}

TEST_F(SynchronizerTest, AnEarlierRegistrationGetsTheLinkRightAfterTheProducer) {
    auto producer = sourceView("producer");
    auto consumer = sourceView("consumer");
    consumer->addSource(&ranges[0]);
    log.clear();

    producer->addConnection(&ranges[0], &sources[0]);
    EXPECT_EQ(log, (Log{"producer sourceAdded(r0)", "producer targetAdded(s0)", "producer connectionAdded(r0, s0)",
                        "producer connectionChanged()", "consumer targetAdded(s0)",
                        "consumer connectionAdded(r0, s0)", "consumer connectionChanged()"}));
    EXPECT_EQ(consumer->connection(&ranges[0]), sourceSet({0}));
}

TEST_F(SynchronizerTest, TwoProducersOfOneTypeEndWithBothLinksEverywhere) {
    auto first = sourceView("first");
    auto second = sourceView("second");
    auto consumer = sourceView("consumer");
    consumer->addSource(&ranges[0]);
    first->addConnection(&ranges[0], &sources[0]);
    second->addConnection(&ranges[0], &sources[1]);
    for (SourceView* view : {first.get(), second.get(), consumer.get()})
        EXPECT_EQ(view->connection(&ranges[0]), sourceSet({0, 1}));
}

TEST_F(SynchronizerTest, SeveralTargetsLinkedInOneRequestAllReachTheOtherViews) {
    auto producer = sourceView("producer");
    auto consumer = sourceView("consumer");
    consumer->addSource(&ranges[0]);
    log.clear();
    {
        auto chain = producer->change();
        chain->src2tgt[&ranges[0]] = {&sources[0], &sources[1], &sources[2]};
    }
    EXPECT_EQ(consumer->connection(&ranges[0]), sourceSet({0, 1, 2}));
    const Log consumerPart(log.end() - 7, log.end());
    EXPECT_EQ(consumerPart,
              (Log{"consumer targetAdded(s0)", "consumer targetAdded(s1)", "consumer targetAdded(s2)",
                   "consumer connectionAdded(r0, s0)", "consumer connectionAdded(r0, s1)",
                   "consumer connectionAdded(r0, s2)", "consumer connectionChanged()"}))
        << "one notification";
}

TEST_F(SynchronizerTest, ARequestThatAddsAndRemovesReachesTheOthersAsOneChange) {
    auto producer = sourceView("producer");
    auto consumer = sourceView("consumer");
    producer->addConnection(&ranges[0], &sources[0]);
    consumer->addSource(&ranges[0]);
    log.clear();
    {
        auto chain = producer->change();
        chain->src2tgt[&ranges[0]] = {&sources[1]};
    }
    const Log consumerPart(log.end() - 5, log.end());
    EXPECT_EQ(consumerPart, (Log{"consumer targetAdded(s1)", "consumer connectionAdded(r0, s1)",
                                 "consumer connectionRemoved(r0, s0)", "consumer targetRemoved(s0)",
                                 "consumer connectionChanged()"}));
}

TEST_F(SynchronizerTest, UnlinkingReachesEveryViewAndDroppingASourceReachesNone) {
    auto producer = sourceView("producer");
    auto consumer = sourceView("consumer");
    auto bystander = sourceView("bystander");
    producer->addConnection(&ranges[0], &sources[0]);
    consumer->addSource(&ranges[0]);
    bystander->addSource(&ranges[0]);

    producer->removeSource(&ranges[0]);
    EXPECT_TRUE(producer->connection(&ranges[0]).empty());
    EXPECT_EQ(consumer->connection(&ranges[0]), sourceSet({0})) << "a dropped source is not an unlink";

    // Registered again, the source gets its known link back; then the
    // producer unlinks it as it should before the range goes.
    producer->addSource(&ranges[0]);
    EXPECT_EQ(producer->connection(&ranges[0]), sourceSet({0}));
    log.clear();
    producer->removeConnection(&ranges[0], &sources[0]);
    for (SourceView* view : {producer.get(), consumer.get(), bystander.get()})
        EXPECT_TRUE(view->connection(&ranges[0]).empty());
    const Log unlinked{"connectionRemoved(r0, s0)", "targetRemoved(s0)", "connectionChanged()"};
    for (const char* label : {"producer", "consumer", "bystander"})
        EXPECT_EQ(heardBy(label), unlinked) << label;
    EXPECT_EQ(Log(log.begin(), log.begin() + 3), (Log{"producer connectionRemoved(r0, s0)",
                                                      "producer targetRemoved(s0)", "producer connectionChanged()"}))
        << "the producer first";

    producer->removeSource(&ranges[0]);
    auto late = sourceView("late");
    late->addSource(&ranges[0]);
    EXPECT_TRUE(late->connection(&ranges[0]).empty()) << "an unlinked range brings nothing back";
}

TEST_F(SynchronizerTest, RegisteringASourceOnlyConcernsTheRegisteringView) {
    auto first = sourceView("first");
    auto second = sourceView("second");
    first->addSource(&ranges[0]);
    log.clear();
    second->addSource(&ranges[0]);
    EXPECT_EQ(log, (Log{"second sourceAdded(r0)", "second connectionChanged()"}));
}

TEST_F(SynchronizerTest, DestroyingAViewChangesNoOtherView) {
    auto producer = sourceView("producer");
    auto consumer = sourceView("consumer");
    producer->addConnection(&ranges[0], &sources[0]);
    consumer->addSource(&ranges[0]);
    log.clear();
    producer.reset();
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(consumer->connection(&ranges[0]), sourceSet({0}));
}

TEST_F(SynchronizerTest, LinkTypesWithTheSameSourceTypeAreKeptApart) {
    auto producer = sourceView("producer");
    auto consumer = sourceView("consumer");
    OtherView otherProducer("otherProducer", &log, &names);
    OtherView otherConsumer("otherConsumer", &log, &names);
    consumer->addSource(&ranges[0]);
    otherConsumer.addSource(&ranges[0]);

    producer->addConnection(&ranges[0], &sources[0]);
    otherProducer.addConnection(&ranges[0], &others[1]);
    EXPECT_EQ(consumer->connection(&ranges[0]), sourceSet({0}));
    EXPECT_EQ(otherConsumer.connection(&ranges[0]), std::set<const Other*>{&others[1]});
}

TEST_F(SynchronizerTest, ARequestMadeWhileOthersAreDeliveredKeepsEachTypeApart) {
    auto producer = sourceView("producer");
    auto consumer = sourceView("consumer");
    OtherView relay("relay", &log, &names);
    OtherView otherConsumer("otherConsumer", &log, &names);
    consumer->addSource(&ranges[0]);
    otherConsumer.addSource(&ranges[0]);
    // Linking a range to a source links it to another kind of target too,
    // from inside the producer's own notification, while the consumer's
    // change is still pending.
    producer->onConnectionAdded = [&](const Range* range, const Source*) {
        relay.addConnection(range, &others[0]);
    };

    producer->addConnection(&ranges[0], &sources[0]);
    EXPECT_EQ(consumer->connection(&ranges[0]), sourceSet({0}));
    EXPECT_EQ(otherConsumer.connection(&ranges[0]), std::set<const Other*>{&others[0]});
    EXPECT_EQ(relay.connection(&ranges[0]), std::set<const Other*>{&others[0]});
}

TEST_F(SynchronizerTest, AViewBornAtTheAddressOfADestroyedOneInheritsNothingPending) {
    alignas(SourceView) unsigned char storage[sizeof(SourceView)];
    auto* consumer = new (storage) SourceView("consumer", &log, &names);
    consumer->addSource(&ranges[0]);
    auto producer = sourceView("producer");
    SourceView* successor = nullptr;
    // While the producer hears of its link, before the consumer's change is
    // published, the consumer goes and another view takes its place.
    producer->onConnectionAdded = [&](const Range*, const Source*) {
        consumer->~SourceView();
        successor = new (storage) SourceView("successor", &log, &names);
        successor->addSource(&ranges[1]);
    };

    producer->addConnection(&ranges[0], &sources[0]);
    ASSERT_NE(successor, nullptr);
    EXPECT_TRUE(successor->connection(&ranges[0]).empty());
    EXPECT_EQ(heardBy("successor"), (Log{"sourceAdded(r1)", "connectionChanged()"}))
        << "only its own registration";
    auto probe = sourceView("probe");
    probe->addSource(&ranges[0]);
    EXPECT_EQ(probe->connection(&ranges[0]), sourceSet({0}));
    producer->onConnectionAdded = nullptr;
    successor->~SourceView();
}

TEST_F(SynchronizerTest, TheSynchronizerOwnsEveryPublishedLinkObject) {
    Census census;
    auto producer = sourceView("producer");
    auto consumer = sourceView("consumer");
    auto idle = sourceView("idle");
    EXPECT_TRUE(census.owned().empty());
    producer->addConnection(&ranges[0], &sources[0]);
    consumer->addSource(&ranges[0]);
    EXPECT_EQ(census.owned().size(), 2u) << "an unedited view publishes nothing";
    consumer.reset();
    EXPECT_EQ(census.owned().size(), 1u);
    producer.reset();
    EXPECT_TRUE(census.owned().empty());
}

}  // namespace
