#include "SampleGraph.h"
#include "Tape.h"

#include <interface/Serialize/Predeclare.h>
#include <interface/Serialize/Resolver.h>
#include <interface/Serialize/SerializerFake.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Serialize::ISerializable;
using Serialize::ISerializer;

std::vector<std::string> write(const ISerializable* root) {
    Tape::Formatter formatter;
    std::unique_ptr<ISerializer> writer(ISerializer::MakeSerializer(formatter));
    *writer & root;
    return formatter.lines();
}

std::string id(const ISerializable& o) {
    return std::to_string(o.GetObjectId().value());
}

// The header entries of a written tape: type name, oid, poid and refs.
struct Entry {
    std::string typeName;
    std::string oid, poid;
    std::vector<std::string> refs;
    bool operator==(const Entry& o) const {
        return typeName == o.typeName && oid == o.oid && poid == o.poid && refs == o.refs;
    }
};

std::vector<Entry> headerOf(const std::vector<std::string>& lines) {
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("BodyStart Predeclare ", 0) != 0)
            continue;
        Entry e;
        e.typeName = lines[i + 2].substr(7);   // String <name>
        e.oid = lines[i + 4].substr(10);       // ObjectRef <id>
        e.poid = lines[i + 6].substr(10);
        const int count = std::stoi(lines[i + 8].substr(6));
        for (int k = 0; k < count; ++k)
            e.refs.push_back(lines[i + 9 + 4 * k + 2].substr(10));
        entries.push_back(e);
    }
    return entries;
}

// The lines after the header body: the top-level bodies and the root ref.
std::vector<std::string> afterHeader(const std::vector<std::string>& lines) {
    int depth = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("BodyStart", 0) == 0)
            ++depth;
        if (lines[i] == "BodyEnd" && --depth == 0)
            return {lines.begin() + i + 1, lines.end()};
    }
    return {};
}

TEST(GraphWriterTest, WorkedExampleGraph) {
    Sample::WorkedExample example;
    Sample::Item& first = example.first;
    Sample::Item& second = example.second;
    Sample::Scene& scene = example.scene;

    const auto lines = write(&scene);
    EXPECT_EQ(headerOf(lines), (std::vector<Entry>{
                                   {"Sample::Scene", id(scene), "0", {id(scene.frame)}},
                                   {"Sample::Frame", id(scene.frame), id(scene), {}},
                                   {"Sample::Item", id(first), "0", {}},
                                   {"Sample::Item", id(second), "0", {}},
                               }));
    EXPECT_EQ(afterHeader(lines), (std::vector<std::string>{
                                      "BodyStart Sample::Scene " + id(scene),
                                      "Name title", "StringPtr",
                                      "Name speed", "double",
                                      "Name frame", "BodyStart Sample::Frame " + id(scene.frame),
                                      "Name width", "int32_t 1920",
                                      "Name visible", "bool 1",
                                      "BodyEnd",
                                      "Name lead", "ObjectRef " + id(first),
                                      "Name items", "Array 2",
                                      "Item 1", "Name Data", "ObjectRef " + id(first), "ItemEnd",
                                      "Item 2", "Name Data", "ObjectRef " + id(second), "ItemEnd",
                                      "ArrayEnd",
                                      "BodyEnd",
                                      "BodyStart Sample::Item " + id(first), "Name name", "String first", "BodyEnd",
                                      "BodyStart Sample::Item " + id(second), "Name name", "String second", "BodyEnd",
                                      "ObjectRef " + id(scene),
                                  }));
}

TEST(GraphWriterTest, HeaderListsObjectsInDepthFirstOrder) {
    Sample::Item lead, other;
    Sample::Scene scene, elsewhere;
    scene.lead = &lead;
    scene.items = {&other, &lead};
    Sample::FrameLink link;
    link.scene = &scene;
    link.frame = &elsewhere.frame;  // a part whose holder the graph does not reach
    EXPECT_EQ(headerOf(write(&link)), (std::vector<Entry>{
                                          {"Sample::FrameLink", id(link), "0", {}},
                                          {"Sample::Scene", id(scene), "0", {id(scene.frame)}},
                                          {"Sample::Frame", id(scene.frame), id(scene), {}},
                                          {"Sample::Item", id(lead), "0", {}},
                                          {"Sample::Item", id(other), "0", {}},
                                          {"Sample::Frame", id(elsewhere.frame), "0", {}},
                                      }));
}

TEST(GraphWriterTest, CycleGivesTwoBodiesAndAReferenceBack) {
    Sample::Node r, c;
    r.other = &c;
    c.other = &r;
    const auto lines = write(&r);
    EXPECT_EQ(headerOf(lines), (std::vector<Entry>{{"Sample::Node", id(r), "0", {}},
                                                   {"Sample::Node", id(c), "0", {}}}));
    EXPECT_EQ(afterHeader(lines), (std::vector<std::string>{
                                      "BodyStart Sample::Node " + id(r), "Name name", "String ",
                                      "Name other", "ObjectRef " + id(c), "BodyEnd",
                                      "BodyStart Sample::Node " + id(c), "Name name", "String ",
                                      "Name other", "ObjectRef " + id(r), "BodyEnd",
                                      "ObjectRef " + id(r)}));
}

TEST(GraphWriterTest, BasePartIsANestedBodyWithTheSameId) {
    Sample::Square square;
    square.sides = 4;
    square.size = 2;
    const auto lines = write(&square);
    EXPECT_EQ(headerOf(lines), (std::vector<Entry>{{"Sample::Square", id(square), "0", {}}}));
    EXPECT_EQ(afterHeader(lines), (std::vector<std::string>{
                                      "BodyStart Sample::Square " + id(square), "Name BaseOfObject",
                                      "BodyStart Sample::Shape " + id(square), "Name sides", "int32_t 4",
                                      "BodyEnd", "Name size", "double", "BodyEnd", "ObjectRef " + id(square)}));
}

TEST(GraphWriterTest, NullRootGivesAnEmptyHeader) {
    const auto lines = write(nullptr);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("BodyStart Predeclarator ", 0), 0u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              (std::vector<std::string>{"Name predeclarations", "Array 0", "ArrayEnd", "BodyEnd",
                                        "ObjectRef 0"}));
}

TEST(GraphWriterTest, RootByValueIsWrittenAsByPointer) {
    Sample::Node node;
    node.name = "n";
    Tape::Formatter byValue;
    {
        std::unique_ptr<ISerializer> writer(ISerializer::MakeSerializer(byValue));
        *writer & static_cast<const ISerializable&>(node);
    }
    const auto lines = byValue.lines();
    EXPECT_EQ(headerOf(lines), (std::vector<Entry>{{"Sample::Node", id(node), "0", {}}}));
    EXPECT_EQ(afterHeader(lines).back(), "ObjectRef " + id(node));
}

TEST(GraphWriterTest, SameGraphWrittenTwiceGivesTheSameIds) {
    Sample::Node r, c;
    r.other = &c;
    EXPECT_EQ(afterHeader(write(&r)), afterHeader(write(&r)));
    EXPECT_EQ(headerOf(write(&r)), headerOf(write(&r)));
}

TEST(GraphWriterTest, ValueOutsideAnyBodyInThePrePassIsRefused) {
    Serialize::Resolver listed;
    Serialize::Predeclarator header;
    Serialize::SerializerFake prePass(listed, header);
    Sample::Frame frame;
    try {
        prePass & static_cast<const ISerializable&>(frame);
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Root object must be stored by pointer");
    }
}

// The walk without a header lists the table that the walk with one lists:
// objects held by pointer, parts, cycles and a part whose holder the graph
// does not reach.
TEST(GraphWriterTest, WalkIntoTheTableOnlyListsWhatTheHeaderWalkLists) {
    Sample::Item lead, other;
    Sample::Scene scene, elsewhere;
    scene.lead = &lead;
    scene.items = {&other, &lead};
    Sample::Node first, second;
    first.other = &second;
    second.other = &first;
    Sample::FrameLink link;
    link.scene = &scene;
    link.frame = &elsewhere.frame;
    const auto listing = [](Serialize::Resolver& table) {
        std::map<std::uint64_t, const ISerializable*> entries;
        table.forEach(
            [&](const Serialize::ObjectId& id, const ISerializable* object) { entries[id.value()] = object; });
        return entries;
    };
    const std::vector<const ISerializable*> roots{&link, &first};
    for (const ISerializable* root : roots) {
        Serialize::Resolver withHeader, alone;
        Serialize::Predeclarator header;
        Serialize::SerializerFake(withHeader, header) & root;
        Serialize::SerializerFake(alone) & root;
        EXPECT_EQ(listing(alone), listing(withHeader));
        EXPECT_EQ(listing(alone).size(), header.predeclarations.size());
    }
    Serialize::Resolver table;
    EXPECT_THROW(Serialize::SerializerFake(table) & static_cast<const ISerializable&>(lead), std::logic_error);
}

// A formatter that fails part-way.
class FailingFormatter : public Tape::Formatter {
public:
    using Tape::Formatter::write;
    void write(const std::string& v) override {
        if (failOnce) {
            failOnce = false;
            throw std::runtime_error("disk full");
        }
        Tape::Formatter::write(v);
    }
    bool failOnce = true;
};

TEST(GraphWriterTest, FailureInTheMiddlePropagates) {
    Sample::Node node;
    FailingFormatter formatter;
    std::unique_ptr<ISerializer> writer(ISerializer::MakeSerializer(formatter));
    EXPECT_THROW(*writer & static_cast<const ISerializable*>(&node), std::runtime_error);
}

}  // namespace
