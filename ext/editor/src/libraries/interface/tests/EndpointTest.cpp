#include <interface/Message/Types/Message.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Thing : virtual PubSub::Object {};

struct A : Message::Types::Notification<Thing> {
    using Notification::Notification;
};
struct B : Message::Types::Notification<Thing> {
    using Notification::Notification;
};
struct C : Message::Types::Request<Thing> {
    using Request::Request;
};

template <class M>
void publish(const Thing* object) {
    PubSub::Dispatcher::instance()->dispatch(M(object));
}

// Lists B in two subscriber bases.
class TwoBases : public PubSub::Subscriber<A, B>, public PubSub::Subscriber<B, C> {
public:
    explicit TwoBases(const Thing* thing) : PubSub::Agent("TwoBases") { subscribe(thing); }
    void notify(const A&) override { trace.push_back("A"); }
    void notify(const B&) override { trace.push_back("B"); }
    void notify(const C&) override { trace.push_back("C"); }
    std::vector<std::string> trace;
};

TEST(EndpointTest, TypeListedInTwoBasesIsHandledOncePerDelivery) {
    Thing thing;
    TwoBases endpoint(&thing);
    publish<B>(&thing);
    publish<A>(&thing);
    publish<C>(&thing);
    EXPECT_EQ(endpoint.trace, (std::vector<std::string>{"B", "A", "C"}));
}

class PublisherOnly : public PubSub::Publisher<A, B> {
public:
    PublisherOnly() : PubSub::Agent("PublisherOnly") {}
};

class Listener : public PubSub::Subscriber<A> {
public:
    explicit Listener(const Thing* thing, std::string name = "Listener")
        : PubSub::Agent(std::move(name)) {
        subscribe(thing);
    }
    void notify(const A&) override { ++received; }
    int received = 0;
};

TEST(EndpointTest, PublisherOnlyEndpointPublishesAndReceivesNothing) {
    Thing thing;
    PublisherOnly publisher;
    Listener listener(&thing);
    publish<A>(&thing);
    EXPECT_EQ(listener.received, 1);
    // A publisher base adds no subscription record to receive through.
    EXPECT_EQ(dynamic_cast<PubSub::Details::SubscriberBase*>(
                  static_cast<PubSub::Agent*>(&publisher)),
              nullptr);
}

// A member endpoint that acts for its owner.
class Owner : public PubSub::Publisher<A> {
public:
    class Helper : public PubSub::Subscriber<B> {
    public:
        explicit Helper(const PubSub::Agent& actsFor) : PubSub::Agent(actsFor) {}
        void notify(const B&) override {}
    };
    Owner() : PubSub::Agent("Owner"), helper(*this) {}
    Helper helper;
};

TEST(EndpointTest, AgentsNamePrincipalsAndTheirHelpers) {
    Owner owner;
    EXPECT_EQ(owner.name(), "Owner");
    EXPECT_TRUE(owner.primary());
    EXPECT_EQ(owner.helper.name(), "Owner");
    EXPECT_FALSE(owner.helper.primary());
    // One agent however many publisher parts.
    const PubSub::Details::SinglePublisher<A>& part = owner;
    EXPECT_EQ(static_cast<const PubSub::Agent*>(&part), static_cast<const PubSub::Agent*>(&owner));
}

// Publishes B from its handler of A.
class Relay : public PubSub::Subscriber<A>, public PubSub::Publisher<B> {
public:
    explicit Relay(const Thing* thing) : PubSub::Agent("Relay") { subscribe(thing); }
    void notify(const A& m) override {
        trace->push_back("relay in");
        publish<B>(m.object);
        trace->push_back("relay out");
    }
    std::vector<std::string>* trace = nullptr;
};

class BListener : public PubSub::Subscriber<B> {
public:
    explicit BListener(const Thing* thing) : PubSub::Agent("BListener") { subscribe(thing); }
    void notify(const B&) override { trace->push_back("b"); }
    std::vector<std::string>* trace = nullptr;
};

TEST(EndpointTest, MessagePublishedByAHandlerIsDeliveredBeforeItsCallReturns) {
    Thing thing;
    std::vector<std::string> trace;
    Relay relay(&thing);
    BListener listener(&thing);
    relay.trace = listener.trace = &trace;
    publish<A>(&thing);
    EXPECT_EQ(trace, (std::vector<std::string>{"relay in", "b", "relay out"}));
}

// Destroys another endpoint, or unsubscribes itself, from its handler.
class Destroyer : public PubSub::Subscriber<A> {
public:
    explicit Destroyer(const Thing* thing) : PubSub::Agent("Destroyer") { subscribe(thing); }
    void notify(const A& m) override {
        ++received;
        victim.reset();
        unsubscribe(m.object);
    }
    std::unique_ptr<Listener> victim;
    int received = 0;
};

TEST(EndpointTest, HandlerMayDestroyEndpointsAndUnsubscribeItself) {
    Thing thing;
    Destroyer destroyer(&thing);
    destroyer.victim = std::make_unique<Listener>(&thing);
    Listener survivor(&thing);
    publish<A>(&thing);
    publish<A>(&thing);
    EXPECT_EQ(destroyer.received, 1);
    EXPECT_EQ(destroyer.victim, nullptr);
    EXPECT_EQ(survivor.received, 2);
}

TEST(EndpointTest, DestroyedEndpointNoLongerReceives) {
    Thing thing;
    Listener stays(&thing);
    {
        Listener leaves(&thing);
        leaves.subscribeAll(typeid(Thing).name());
    }
    publish<A>(&thing);
    EXPECT_EQ(stays.received, 1);
}

// Publishes from its destructor body, to which it still listens.
class Announcer : public PubSub::Subscriber<A> {
public:
    Announcer(const Thing* thing, int* received) : PubSub::Agent("Announcer"), thing_(thing), received_(received) {
        subscribe(thing);
    }
    ~Announcer() override { publish<A>(thing_); }
    void notify(const A&) override { ++*received_; }

private:
    const Thing* thing_;
    int* received_;
};

TEST(EndpointTest, EndpointReceivesWhatItsOwnDestructorPublishes) {
    Thing thing;
    int received = 0;
    { Announcer announcer(&thing, &received); }
    EXPECT_EQ(received, 1);
}

}  // namespace
