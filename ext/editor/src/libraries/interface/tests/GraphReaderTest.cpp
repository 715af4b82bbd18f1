#include "Reel.h"
#include "SampleGraph.h"
#include "SmallStack.h"
#include "Tape.h"

#include <interface/Serialize/ArchiveError.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Serialize::IDeserializer;
using Serialize::ISerializable;
using Serialize::ISerializer;

std::vector<Tape::Event> record(const ISerializable* root) {
    Tape::Formatter formatter;
    std::unique_ptr<ISerializer> writer(ISerializer::MakeSerializer(formatter));
    *writer & root;
    return formatter.events;
}

template <class T = ISerializable>
std::unique_ptr<T> replay(std::vector<Tape::Event> events) {
    Tape::Parser parser(std::move(events));
    std::unique_ptr<IDeserializer> reader(IDeserializer::MakeDeserializer(parser));
    ISerializable* root = nullptr;
    *reader & root;
    EXPECT_TRUE(parser.atEnd());
    std::unique_ptr<ISerializable> owned(root);
    if (!root)
        return nullptr;
    T* typed = dynamic_cast<T*>(root);
    EXPECT_NE(typed, nullptr) << "root of another class";
    owned.release();
    return std::unique_ptr<T>(typed);
}

// Rewrites the id of the first reference that follows the field name `key`,
// or, for an empty key, the closing root reference.
void pointAt(std::vector<Tape::Event>& events, const std::string& key, const ISerializable* target) {
    const std::uint64_t id = target ? target->GetObjectId().value() : 0;
    if (key.empty()) {
        events.back().number = id;
        return;
    }
    for (std::size_t i = 1; i < events.size(); ++i) {
        if (events[i].kind == "ObjectRef" && events[i - 1].kind == "Name" && events[i - 1].text == key) {
            events[i].number = id;
            return;
        }
    }
    ADD_FAILURE() << "no reference named " << key;
}

class GraphReaderTest : public testing::Test {
protected:
    // Called once the test's own objects exist.
    void countFromHere() { baseline_ = Sample::Census::alive; }
    // Everything a reading made beyond `extra` objects has been deleted.
    void expectNothingLeft(int extra = 0) { EXPECT_EQ(Sample::Census::alive, baseline_ + extra); }

private:
    int baseline_ = 0;
};

TEST_F(GraphReaderTest, RebuildsSharedObjectsAndValueMembersWithNewIds) {
    Sample::WorkedExample example;
    Sample::Item& first = example.first;
    Sample::Item& second = example.second;
    Sample::Scene& scene = example.scene;

    auto copy = replay<Sample::Scene>(record(&scene));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetObjectId(), scene.GetObjectId());
    EXPECT_EQ(copy->speed, 0.5);
    EXPECT_EQ(copy->frame.width, 1920);
    EXPECT_TRUE(copy->frame.visible);
    ASSERT_EQ(copy->items.size(), 2u);
    EXPECT_EQ(copy->lead, copy->items[0]);  // one shared object
    EXPECT_NE(copy->lead, &first);
    EXPECT_EQ(copy->items[0]->name, "first");
    EXPECT_EQ(copy->items[1]->name, "second");
    EXPECT_NE(copy->items[1]->GetObjectId(), second.GetObjectId());
    delete copy->items[0];
    delete copy->items[1];
}

TEST_F(GraphReaderTest, ResolvesForwardAndBackwardReferences) {
    Sample::Node r, c;
    r.name = "r";
    c.name = "c";
    r.other = &c;
    c.other = &r;
    auto copy = replay<Sample::Node>(record(&r));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->other, nullptr);
    EXPECT_EQ(copy->other->name, "c");
    EXPECT_EQ(copy->other->other, copy.get());
    delete copy->other;
}

TEST_F(GraphReaderTest, ReadsTheBasePart) {
    Sample::Square square;
    square.sides = 4;
    square.size = 2.5;
    auto copy = replay<Sample::Square>(record(&square));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sides, 4);
    EXPECT_EQ(copy->size, 2.5);
}

TEST_F(GraphReaderTest, NullRootReadsAsNull) {
    EXPECT_EQ(replay(record(nullptr)), nullptr);
}

TEST_F(GraphReaderTest, ReferenceToAnUnlistedIdFailsTheReading) {
    Sample::Node r, c;
    r.other = &c;
    auto events = record(&r);
    Sample::Node stranger;
    pointAt(events, "other", &stranger);
    countFromHere();
    try {
        replay(events);
        FAIL() << "no exception";
    } catch (const Serialize::ArchiveError& e) {
        EXPECT_EQ(std::string(e.what()), "The archive is damaged: it refers to the object " +
                                             std::to_string(stranger.GetObjectId().value()) +
                                             ", which it does not hold");
    }
    expectNothingLeft();
}

TEST_F(GraphReaderTest, PointerToAValueMemberReadsAsThatMemberOfTheNewContainer) {
    Sample::Scene scene;
    Sample::FrameLink link;
    link.scene = &scene;
    link.frame = &scene.frame;
    auto copy = replay<Sample::FrameLink>(record(&link));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->scene, nullptr);
    EXPECT_NE(copy->scene, &scene);
    EXPECT_EQ(copy->frame, &copy->scene->frame);
    delete copy->scene;
}

TEST_F(GraphReaderTest, UnknownTypeNameFailsWithTheFactoryTextAndLeavesNothing) {
    Sample::Node r, c;
    r.other = &c;
    auto events = record(&r);
    for (auto& e : events)
        if (e.kind == "String" && e.text == "Sample::Node")
            e.text = "Sample::Unknown";
    events[0].text = "Predeclarator";
    countFromHere();
    try {
        replay(events);
        FAIL() << "no exception";
    } catch (const std::domain_error& e) {
        EXPECT_STREQ(e.what(), "Unregistred object type detected: Sample::Unknown");
    }
    expectNothingLeft();
}

TEST_F(GraphReaderTest, PointerToAnObjectOfAnotherClassIsABadCast) {
    Sample::Scene scene;
    Sample::FrameLink link;
    link.scene = &scene;
    auto events = record(&link);
    pointAt(events, "frame", &scene);  // a Scene where a Frame belongs
    countFromHere();
    EXPECT_THROW(replay(events), std::bad_cast);
    expectNothingLeft();
}

TEST_F(GraphReaderTest, RootThatIsAValueMemberFailsTheReading) {
    Sample::Scene scene;
    auto events = record(&scene);
    pointAt(events, "", &scene.frame);
    countFromHere();
    try {
        replay(events);
        FAIL() << "no exception";
    } catch (const Serialize::ArchiveError& e) {
        EXPECT_STREQ(e.what(), "The archive is damaged: its root is not one of its top-level objects");
    }
    expectNothingLeft();
}

TEST_F(GraphReaderTest, RootThatIsUnlistedFailsTheReading) {
    Sample::Node r;
    auto events = record(&r);
    Sample::Node stranger;
    pointAt(events, "", &stranger);
    countFromHere();
    EXPECT_THROW(replay(events), Serialize::ArchiveError);
    expectNothingLeft();
}

TEST_F(GraphReaderTest, PartOfAnUnreachableObjectFailsTheReading) {
    Sample::Scene scene;
    Sample::FrameLink link;
    link.scene = &scene;
    link.frame = &scene.frame;
    auto events = record(&link);
    pointAt(events, "scene", nullptr);  // the frame's scene is listed but unreachable
    countFromHere();
    EXPECT_THROW(replay(events), Serialize::ArchiveError);
    expectNothingLeft();
}

TEST_F(GraphReaderTest, ObjectsUnreachableFromTheRootAreDeleted) {
    Sample::Node r, c;
    r.other = &c;
    auto events = record(&r);
    pointAt(events, "other", nullptr);
    countFromHere();
    {
        auto copy = replay<Sample::Node>(events);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->other, nullptr);
        expectNothingLeft(1);
    }
    expectNothingLeft();
}

TEST_F(GraphReaderTest, ChainDeeperThanTheStackComesBackWhole) {
    const int length = 100000;
    Sample::Chain chain(length);
    countFromHere();
    SmallStack::run([&] {
        Reel::Recording recording;
        {
            std::unique_ptr<ISerializer> writer(ISerializer::MakeSerializer(recording));
            *writer & static_cast<const ISerializable*>(chain.head());
        }
        ISerializable* root = nullptr;
        {
            std::unique_ptr<IDeserializer> reader(IDeserializer::MakeDeserializer(recording));
            *reader & root;
        }
        EXPECT_TRUE(recording.atEnd());
        auto* copy = dynamic_cast<Sample::Node*>(root);
        ASSERT_NE(copy, nullptr);
        const Sample::Node* last = nullptr;
        EXPECT_EQ(Sample::chainLength(copy, &last), std::size_t(length));
        EXPECT_EQ(last->name, "last");
        expectNothingLeft(length);
        Sample::deleteChain(copy);
    });
    expectNothingLeft();
}

TEST_F(GraphReaderTest, ReadingInPlaceAtTopLevelReadsTheBodyOnly) {
    Sample::Node other;
    const std::vector<Tape::Event> body{
        {"BodyStart", "Sample::Node", 77}, {"Name", "name"},   {"String", "in place"},
        {"Name", "other"},                 {"ObjectRef", "", other.GetObjectId().value()},
        {"BodyEnd", ""}};
    Sample::Node target;
    target.other = &target;
    Tape::Parser parser(body);
    std::unique_ptr<IDeserializer> reader(IDeserializer::MakeDeserializer(parser));
    *reader & static_cast<ISerializable&>(target);
    EXPECT_EQ(target.name, "in place");
    EXPECT_EQ(target.other, nullptr);  // no header: references find nothing
    EXPECT_TRUE(parser.atEnd());
}

}  // namespace
