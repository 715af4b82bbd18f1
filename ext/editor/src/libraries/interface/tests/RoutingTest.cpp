#include <interface/AppEvents/Object.h>
#include <interface/Command/Object.h>
#include <interface/EditorCollection/GlobalItem.h>
#include <interface/Message/Types/Message.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Report/Object.h>
#include <interface/Statistics/Object.h>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace {

struct Base {
    virtual ~Base() = default;
    int payload = 0;
};

// A model type whose routing part does not sit at its own address.
struct Model : Base, virtual PubSub::Object {};

struct Changed : Message::Types::Notification<Model> {
    using Notification::Notification;
};

class Follower : public PubSub::Subscriber<Changed, Message::Types::Notification<Model>> {
public:
    Follower() : PubSub::Agent("Follower") {}
    void notify(const Changed& m) override { seen.push_back(m.object); }
    void notify(const Message::Types::Notification<Model>&) override { ++intermediate; }
    std::vector<const Model*> seen;
    int intermediate = 0;
};

void send(const PubSub::Details::Message& m) { PubSub::Dispatcher::instance()->dispatch(m); }

TEST(RoutingTest, EnvelopeCarriesTheRoutingPartAndTheTypeName) {
    Model model;
    Changed message(&model);
    EXPECT_EQ(message.routingObject(), static_cast<const PubSub::Object*>(&model));
    EXPECT_EQ(message.objectType(), std::string(typeid(Model).name()));
    EXPECT_EQ(Changed(nullptr).routingObject(), nullptr);
}

TEST(RoutingTest, SingleObjectAndWholeTypeSubscribers) {
    Model first, second;
    Follower ofFirst, ofSecond, ofAll;
    ofFirst.subscribe(&first);
    ofSecond.subscribe(&second);
    ofAll.subscribeAll(typeid(Model).name());

    send(Changed(&first));
    send(Changed(&second));
    send(Changed(nullptr));
    EXPECT_EQ(ofFirst.seen, (std::vector<const Model*>{&first}));
    EXPECT_EQ(ofSecond.seen, (std::vector<const Model*>{&second}));
    EXPECT_EQ(ofAll.seen, (std::vector<const Model*>{&first, &second, nullptr}));
}

TEST(RoutingTest, HandlerOfAnIntermediateTemplateIsNeverCalled) {
    Model model;
    Follower follower;
    follower.subscribe(&model);
    send(Changed(&model));
    EXPECT_EQ(follower.intermediate, 0);
    EXPECT_EQ(follower.seen.size(), 1u);
}

struct Item : virtual PubSub::Object {
    int value = 7;
};

TEST(RoutingTest, ChannelObjectsAreCreatedOnceAndKept) {
    EXPECT_EQ(Command::globalCommandObject(), Command::globalCommandObject());
    EXPECT_EQ(AppEvents::globalObject(), AppEvents::globalObject());
    EXPECT_EQ(Statistics::globalObject(), Statistics::globalObject());
    EXPECT_EQ(Report::Reporter::globalReport(), Report::Reporter::globalReport());
    EXPECT_EQ(EditorCollection::globalItem<Item>(), EditorCollection::globalItem<Item>());
    EXPECT_EQ(EditorCollection::globalItem<Item>()->value, 7);
    EXPECT_NE(Command::globalCommandObject()->GetObjectId(), AppEvents::globalObject()->GetObjectId());
}

struct Ready : Message::Types::Notification<Command::Object> {
    Ready() : Notification(Command::globalCommandObject()) {}
};

class CommandListener : public PubSub::Subscriber<Ready> {
public:
    CommandListener() : PubSub::Agent("CommandListener") { subscribe(Command::globalCommandObject()); }
    void notify(const Ready&) override { ++received; }
    int received = 0;
};

TEST(RoutingTest, ChannelRoutesToItsSubscribers) {
    CommandListener listener;
    send(Ready());
    EXPECT_EQ(listener.received, 1);
}

}  // namespace
