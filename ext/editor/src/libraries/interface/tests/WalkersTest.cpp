#include "SampleGraph.h"
#include "Tape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

using Serialize::IDeserializer;
using Serialize::ISerializable;
using Serialize::ISerializer;
using Serialize::Name;
using Serialize::ObjectId;

enum class Track { Video = 16, Audio = 48 };

// One field of every kind the walkers carry.
class Everything : public ISerializable {
    SERIALIZE_DECLARE(Everything)
public:
    bool flag = false;
    int integer = 0;
    unsigned int unsignedInteger = 0;
    long long wide = 0;
    unsigned long long unsignedWide = 0;
    double real = 0;
    std::string text;
    Track track = Track::Video;
    ObjectId id;
    std::deque<ObjectId> ids;
    std::deque<Sample::Item*> items;
    std::deque<Sample::Frame> frames;
    std::set<std::string> names;
    std::set<Track> tracks;
    std::set<Sample::Item*> itemSet;
    std::map<long long, double> levels;
    std::map<std::string, std::string> labels;
    std::map<Sample::Item*, Sample::Frame> framesByItem;
    std::map<Sample::Item*, Sample::Item*> pairs;
    std::map<std::string, std::set<std::string>> nested;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& a) {
        a & Name{"flag"} & flag & Name{"integer"} & integer & Name{"unsignedInteger"} & unsignedInteger;
        a & Name{"wide"} & wide & Name{"unsignedWide"} & unsignedWide & Name{"real"} & real;
        a & Name{"text"} & text & Name{"track"} & track & Name{"id"} & id & Name{"ids"} & ids;
        a & Name{"items"} & items & Name{"frames"} & frames & Name{"names"} & names;
        a & Name{"tracks"} & tracks & Name{"itemSet"} & itemSet & Name{"levels"} & levels;
        a & Name{"labels"} & labels & Name{"framesByItem"} & framesByItem & Name{"pairs"} & pairs;
        a & Name{"nested"} & nested;
    }
};

SERIALIZE_DEFINE(Everything, "WalkersTest::Everything")

std::vector<Tape::Event> record(const ISerializable* root) {
    Tape::Formatter formatter;
    std::unique_ptr<ISerializer> writer(ISerializer::MakeSerializer(formatter));
    *writer & root;
    return formatter.events;
}

std::unique_ptr<Everything> replay(const std::vector<Tape::Event>& events) {
    Tape::Parser parser(events);
    std::unique_ptr<IDeserializer> reader(IDeserializer::MakeDeserializer(parser));
    ISerializable* root = nullptr;
    *reader & root;
    return std::unique_ptr<Everything>(dynamic_cast<Everything*>(root));
}

TEST(WalkersTest, EveryKindComesBack) {
    Sample::Item a, b;
    a.name = "a";
    b.name = "b";
    Everything e;
    e.flag = true;
    e.integer = std::numeric_limits<int>::min();
    e.unsignedInteger = std::numeric_limits<unsigned>::max();
    e.wide = std::numeric_limits<long long>::min();
    e.unsignedWide = std::numeric_limits<unsigned long long>::max();
    e.real = -0.0;
    e.text = "t\"<&>";
    e.track = Track::Audio;
    e.id = ObjectId(42);
    e.ids = {ObjectId(1), ObjectId(0)};
    e.items = {&a, nullptr, &b, &a};
    e.frames.resize(2);
    e.frames[1].width = 7;
    e.names = {"x", "y"};
    e.tracks = {Track::Video, Track::Audio};
    e.itemSet = {&a, nullptr};
    e.levels = {{-5, 0.25}, {9, 1e300}};
    e.labels = {{"k", "v"}};
    e.framesByItem[&b].width = 3;
    e.pairs = {{&a, &b}, {&b, nullptr}};
    e.nested = {{"outer", {"i1", "i2"}}};

    auto copy = replay(record(&e));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->flag);
    EXPECT_EQ(copy->integer, e.integer);
    EXPECT_EQ(copy->unsignedInteger, e.unsignedInteger);
    EXPECT_EQ(copy->wide, e.wide);
    EXPECT_EQ(copy->unsignedWide, e.unsignedWide);
    EXPECT_TRUE(std::signbit(copy->real));
    EXPECT_EQ(copy->text, e.text);
    EXPECT_EQ(copy->track, Track::Audio);
    EXPECT_EQ(copy->id, ObjectId(42));
    EXPECT_EQ(copy->ids, e.ids);
    ASSERT_EQ(copy->items.size(), 4u);
    EXPECT_EQ(copy->items[0]->name, "a");
    EXPECT_EQ(copy->items[1], nullptr);
    EXPECT_EQ(copy->items[2]->name, "b");
    EXPECT_EQ(copy->items[3], copy->items[0]);
    ASSERT_EQ(copy->frames.size(), 2u);
    EXPECT_EQ(copy->frames[1].width, 7);
    EXPECT_EQ(copy->names, e.names);
    EXPECT_EQ(copy->tracks, e.tracks);
    EXPECT_EQ(copy->itemSet, (std::set<Sample::Item*>{copy->items[0], nullptr}));
    EXPECT_EQ(copy->levels, e.levels);
    EXPECT_EQ(copy->labels, e.labels);
    ASSERT_EQ(copy->framesByItem.size(), 1u);
    EXPECT_EQ(copy->framesByItem.begin()->first, copy->items[2]);
    EXPECT_EQ(copy->framesByItem.begin()->second.width, 3);
    EXPECT_EQ(copy->pairs, (std::map<Sample::Item*, Sample::Item*>{{copy->items[0], copy->items[2]},
                                                                    {copy->items[2], nullptr}}));
    EXPECT_EQ(copy->nested, e.nested);
    delete copy->items[0];
    delete copy->items[2];
}

TEST(WalkersTest, ContainerFraming) {
    Everything e;
    e.labels = {{"k", "v"}};
    const auto events = record(&e);
    std::vector<std::string> lines;
    for (const auto& ev : events)
        lines.push_back(ev.line());
    auto after = [&](const std::string& key, std::size_t count) {
        auto it = std::find(lines.begin(), lines.end(), "Name " + key);
        EXPECT_NE(it, lines.end()) << key;
        return std::vector<std::string>(it + 1, it + 1 + count);
    };
    EXPECT_EQ(after("names", 2), (std::vector<std::string>{"Array 0", "ArrayEnd"}));
    EXPECT_EQ(after("labels", 9), (std::vector<std::string>{"Array 1", "Item 1", "Name Key", "String k",
                                                            "Name Value", "String v", "ItemEnd", "ArrayEnd",
                                                            "Name framesByItem"}));
}

TEST(WalkersTest, ReadingAppendsToSequencesAndReplacesMapEntries) {
    Everything source;
    source.ids = {ObjectId(5)};
    source.labels = {{"k", "new"}};
    source.frames.resize(1);
    source.frames[0].width = 2;
    auto events = record(&source);

    // Read the body again into an object that already holds values.
    Everything target;
    target.ids = {ObjectId(1)};
    target.labels = {{"k", "old"}, {"other", "kept"}};
    std::size_t start = 0;
    while (!(events[start].kind == "BodyStart" && events[start].text == "WalkersTest::Everything"))
        ++start;
    std::vector<Tape::Event> body(events.begin() + start, events.end() - 1);
    Tape::Parser parser(body);
    std::unique_ptr<IDeserializer> reader(IDeserializer::MakeDeserializer(parser));
    *reader & static_cast<ISerializable&>(target);
    EXPECT_EQ(target.ids, (std::deque<ObjectId>{ObjectId(1), ObjectId(5)}));
    EXPECT_EQ(target.labels, (std::map<std::string, std::string>{{"k", "new"}, {"other", "kept"}}));
    ASSERT_EQ(target.frames.size(), 1u);
    EXPECT_EQ(target.frames[0].width, 2);
}

}  // namespace
