#include "SampleGraph.h"
#include "SmallStack.h"

#include <interface/Serialize/FormatterLog.h>
#include <interface/Serialize/Logger.h>
#include <interface/Serialize/Predeclare.h>
#include <interface/Types/Blob.h>
#include <interface/Types/ClipInfo.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace {

using Serialize::FormatterLog;
using Serialize::ILogger;
using Serialize::ISerializable;

std::string tag(const ISerializable& object) {
    return FormatterLog::hash(object.GetObjectId().value());
}

// Fills an expected line: "#{x}" becomes the tag of x's id, "{x}" its id.
std::string fill(std::string text, const std::map<std::string, const ISerializable*>& objects) {
    for (const auto& [name, object] : objects) {
        const std::pair<std::string, std::string> replacements[] = {
            {"#{" + name + "}", "#" + tag(*object)},
            {"{" + name + "}", std::to_string(object->GetObjectId().value())}};
        for (const auto& [from, to] : replacements) {
            for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        }
    }
    return text;
}

// A logger of its own, so each test starts with nothing printed.
class GraphDumpTest : public testing::Test {
protected:
    std::string dump(const ISerializable* root) {
        logger & root;
        return take();
    }
    std::string take() {
        const std::string text = out.str();
        out.str({});
        return text;
    }

    std::ostringstream out;
    FormatterLog formatter{&out};
    Serialize::Logger logger{formatter};
};

TEST(FormatterLogTest, TagsOfKnownValues) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "NULL"}, {1, "KCFN"}, {3, "KAHN"}, {4, "KHAN"}, {5, "KGBN"}, {16, "EGBD"}, {255, "LJOM"}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(FormatterLog::hash(value), expected) << value;
}

TEST(FormatterLogTest, TagsOfNonZeroValuesAreFourLettersFromAToP) {
    std::uint64_t value = 1;
    for (int i = 0; i < 2000; ++i, value = value * 6364136223846793005ULL + 1442695040888963407ULL) {
        for (std::uint64_t v : {value, value >> 40, std::uint64_t(i + 1)}) {
            if (v == 0)
                continue;
            const std::string tag = FormatterLog::hash(v);
            ASSERT_EQ(tag.size(), 4u) << v;
            for (char c : tag)
                ASSERT_TRUE(c >= 'A' && c <= 'P') << v << " " << tag;
        }
    }
    EXPECT_EQ(FormatterLog::hash(~0ULL).size(), 4u);
}

TEST(FormatterLogTest, EachCallPrintsItsText) {
    const Types::String text(QString::fromUtf8("na\xc3\xafve"));
    const Types::String withNul(QString::fromUtf8("cut\0here", 8));
    const Types::Image image;
    const Types::Blob blob;
    const int answer = 42;
    const Serialize::ObjectId id(5);
    const Serialize::BodyStart start{"Sample::Frame", &id};
    const Serialize::ArrayStart array{3};
    const Serialize::ItemStart item{1};
    const auto addressTag = [](const void* p) { return FormatterLog::hash(reinterpret_cast<std::uintptr_t>(p)); };

    struct Case {
        const char* what;
        std::function<void(FormatterLog&)> call;
        std::string text;
    };
    const Case cases[] = {
        {"pointer", [&](FormatterLog& f) { f.write(static_cast<const void*>(&answer)); }, " ?" + addressTag(&answer)},
        {"null pointer", [](FormatterLog& f) { f.write(static_cast<const void*>(nullptr)); }, " ?NULL"},
        {"true", [](FormatterLog& f) { f.write(true); }, " Y"},
        {"false", [](FormatterLog& f) { f.write(false); }, " N"},
        {"int", [](FormatterLog& f) { f.write(-17); }, " -17"},
        {"unsigned", [](FormatterLog& f) { f.write(4000000000u); }, " 4000000000"},
        {"long long", [](FormatterLog& f) { f.write(-9000000000LL); }, " -9000000000"},
        {"unsigned long long", [](FormatterLog& f) { f.write(18446744073709551615ULL); }, " 18446744073709551615"},
        {"double", [](FormatterLog& f) { f.write(0.5); }, " 0.5"},
        {"double, six digits", [](FormatterLog& f) { f.write(1234567.0); }, " 1.23457e+06"},
        {"std::string", [](FormatterLog& f) { f.write(std::string("two words")); }, " two words"},
        {"empty std::string", [](FormatterLog& f) { f.write(std::string()); }, " "},
        {"string in UTF-8", [&](FormatterLog& f) { f.write(&text); }, " na\xc3\xafve"},
        {"string up to NUL", [&](FormatterLog& f) { f.write(&withNul); }, " cut"},
        {"null string", [](FormatterLog& f) { f.write(static_cast<const Types::String*>(nullptr)); }, " <NULL>"},
        {"image", [&](FormatterLog& f) { f.write(&image); }, " &" + addressTag(&image)},
        {"blob", [&](FormatterLog& f) { f.write(&blob); }, " &" + addressTag(&blob)},
        {"null image", [](FormatterLog& f) { f.write(static_cast<const Types::Image*>(nullptr)); }, " &NULL"},
        {"name", [](FormatterLog& f) { f.write(Serialize::Name{"width"}); }, " width:"},
        {"body start", [&](FormatterLog& f) { f.write(start); }, " { <Sample::Frame oid=5>"},
        {"body end", [&](FormatterLog& f) { f.write(Serialize::BodyEnd{&start}); }, " /<Sample::Frame> }"},
        {"reference", [](FormatterLog& f) { f.write(Serialize::ObjectRef{Serialize::ObjectId(255)}); }, " #LJOM"},
        {"null reference", [](FormatterLog& f) { f.write(Serialize::ObjectRef{}); }, " #NULL"},
        {"array start", [&](FormatterLog& f) { f.write(array); }, " [(3)"},
        {"array end", [&](FormatterLog& f) { f.write(Serialize::ArrayEnd{&array}); }, " ]"},
        {"item start", [&](FormatterLog& f) { f.write(item); }, ""},
        {"item end", [&](FormatterLog& f) { f.write(Serialize::ItemEnd{&item}); }, ", "},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        FormatterLog formatter(&out);
        c.call(formatter);
        EXPECT_EQ(out.str(), c.text) << c.what;
    }
}

TEST_F(GraphDumpTest, HeaderEntryOfTheWorkedExample) {
    Serialize::Predeclare entry;
    entry.typeName = "Types::Rect";
    entry.oid = Serialize::ObjectId(5);
    entry.refs = {Serialize::ObjectId(3), Serialize::ObjectId(4)};
    EXPECT_EQ(dump(&entry),
              fill(" { <Predeclare oid={e}> typeName: Types::Rect oid: #KGBN poid: #NULL"
                   " refs: [(2) Data: #KAHN,  Data: #KHAN,  ] /<Predeclare> } #{e}",
                   {{"e", &entry}}));
}

TEST_F(GraphDumpTest, BodiesInPrePassOrderWithValuesNestedInPlace) {
    Sample::WorkedExample example;
    Sample::Item& first = example.first;
    Sample::Item& second = example.second;
    Sample::Scene& scene = example.scene;

    EXPECT_EQ(dump(&scene),
              fill(" { <Sample::Scene oid={s}> title: Intro & outro speed: 0.5"
                   " frame: { <Sample::Frame oid={f}> width: 1920 visible: Y /<Sample::Frame> }"
                   " lead: #{a} items: [(2) Data: #{a},  Data: #{b},  ] /<Sample::Scene> }"
                   " { <Sample::Item oid={a}> name: first /<Sample::Item> }"
                   " { <Sample::Item oid={b}> name: second /<Sample::Item> } #{s}",
                   {{"s", &scene}, {"f", &scene.frame}, {"a", &first}, {"b", &second}}));
}

TEST_F(GraphDumpTest, ShapesOfGraphs) {
    EXPECT_EQ(dump(nullptr), " #NULL");

    Sample::Node r, c;
    r.name = "r";
    c.name = "c";
    r.other = &c;
    c.other = &r;
    EXPECT_EQ(dump(&r), fill(" { <Sample::Node oid={r}> name: r other: #{c} /<Sample::Node> }"
                             " { <Sample::Node oid={c}> name: c other: #{r} /<Sample::Node> } #{r}",
                             {{"r", &r}, {"c", &c}}));

    Sample::Square square;
    square.sides = 4;
    square.size = 2.5;
    EXPECT_EQ(dump(&square),
              fill(" { <Sample::Square oid={q}> BaseOfObject: { <Sample::Shape oid={q}> sides: 4"
                   " /<Sample::Shape> } size: 2.5 /<Sample::Square> } #{q}",
                   {{"q", &square}}));

    // A pointer to an object held by value: the holder's body carries it.
    Sample::Scene scene;
    Sample::FrameLink link;
    link.scene = &scene;
    link.frame = &scene.frame;
    EXPECT_EQ(dump(&link),
              fill(" { <Sample::FrameLink oid={l}> scene: #{s} frame: #{f} /<Sample::FrameLink> }"
                   " { <Sample::Scene oid={s}> title: <NULL> speed: 0"
                   " frame: { <Sample::Frame oid={f}> width: 0 visible: N /<Sample::Frame> }"
                   " lead: #NULL items: [(0) ] /<Sample::Scene> } #{l}",
                   {{"l", &link}, {"s", &scene}, {"f", &scene.frame}}));
}

TEST_F(GraphDumpTest, BodiesComeFromLoggingNotFromTheArchiveBody) {
    Types::ClipInfo info;
    info.type = 16;
    info.trackLevel = 2;
    info.position = Types::ClipInfo::TopLeft;
    info.pipScale = 0.25;
    EXPECT_EQ(dump(&info), fill(" { <Types::ClipInfo oid={i}> type: 16 trackLevel: 2 position: 3"
                                " pipScale: 0.25 /<Types::ClipInfo> } #{i}",
                                {{"i", &info}}));
}

TEST_F(GraphDumpTest, RootByValueIsDumpedAsByPointer) {
    Sample::Frame frame;
    frame.width = 3;
    logger & static_cast<const ISerializable&>(frame);
    EXPECT_EQ(take(), fill(" { <Sample::Frame oid={f}> width: 3 visible: N /<Sample::Frame> } #{f}",
                           {{"f", &frame}}));
}

TEST_F(GraphDumpTest, LaterDumpsPrintKnownObjectsAsTags) {
    Sample::Node a, b, c;
    a.other = &b;
    c.other = &a;
    dump(&a);
    EXPECT_EQ(dump(&a), fill(" #{a}", {{"a", &a}}));
    EXPECT_EQ(dump(&c), fill(" { <Sample::Node oid={c}> name:  other: #{a} /<Sample::Node> } #{c}",
                             {{"a", &a}, {"c", &c}}));
}

TEST_F(GraphDumpTest, ForgottenObjectIsPrintedAgainWithItsValues) {
    Sample::Item lead;
    Sample::Scene scene;
    scene.lead = &lead;
    dump(&scene);

    logger.Forget(&scene);
    EXPECT_EQ(dump(&scene),
              fill(" { <Sample::Scene oid={s}> title: <NULL> speed: 0"
                   " frame: { <Sample::Frame oid={f}> width: 0 visible: N /<Sample::Frame> }"
                   " lead: #{l} items: [(0) ] /<Sample::Scene> } #{s}",
                   {{"s", &scene}, {"f", &scene.frame}, {"l", &lead}}));

    logger.Forget(nullptr);
    EXPECT_EQ(dump(&scene), fill(" #{s}", {{"s", &scene}}));
}

TEST_F(GraphDumpTest, ChainDeeperThanTheStackIsDumpedWhole) {
    const std::size_t length = 100000;
    Sample::Chain chain(length);
    std::string text;
    SmallStack::run([&] { text = dump(chain.head()); });
    const std::string bodyEnd = "/<Sample::Node> }";
    std::size_t bodies = 0;
    for (auto at = text.find(bodyEnd); at != std::string::npos; at = text.find(bodyEnd, at + 1))
        ++bodies;
    EXPECT_EQ(bodies, length);
    const std::string end = fill(" { <Sample::Node oid={l}> name: last other: #NULL /<Sample::Node> } #{h}",
                                 {{"l", &chain.nodes.back()}, {"h", chain.head()}});
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

// The process-wide logger keeps what it printed between tests; every test
// uses objects of its own.
TEST(ProcessDumpTest, HashDumpPrintsABodyOnce) {
    Sample::Item item;
    item.name = "once";
    std::ostringstream first, second;
    ILogger::hashDump(first, &item);
    ILogger::hashDump(second, &item);
    EXPECT_EQ(first.str(), fill(" { <Sample::Item oid={i}> name: once /<Sample::Item> } #{i}", {{"i", &item}}));
    EXPECT_EQ(second.str(), fill(" #{i}", {{"i", &item}}));
}

TEST(ProcessDumpTest, FullDumpPrintsTheObjectAndItsValuesAgain) {
    Sample::Item lead;
    lead.name = "lead";
    Sample::Scene scene;
    scene.lead = &lead;
    scene.frame.width = 7;
    std::ostringstream earlier, full;
    ILogger::hashDump(earlier, &scene);
    scene.frame.width = 8;
    ILogger::fullDump(full, &scene);
    EXPECT_EQ(full.str(), fill(" { <Sample::Scene oid={s}> title: <NULL> speed: 0"
                               " frame: { <Sample::Frame oid={f}> width: 8 visible: N /<Sample::Frame> }"
                               " lead: #{l} items: [(0) ] /<Sample::Scene> } #{s}",
                               {{"s", &scene}, {"f", &scene.frame}, {"l", &lead}}));

    Sample::Item fresh;
    std::ostringstream first;
    ILogger::fullDump(first, &fresh);
    EXPECT_EQ(first.str(), fill(" { <Sample::Item oid={i}> name:  /<Sample::Item> } #{i}", {{"i", &fresh}}));
}

TEST(ProcessDumpTest, NullsAndUntypedPointers) {
    const int value = 0;
    std::ostringstream nullObject, nullFull, pointer;
    ILogger::hashDump(nullObject, static_cast<const ISerializable*>(nullptr));
    ILogger::fullDump(nullFull, nullptr);
    ILogger::hashDump(pointer, &value);
    EXPECT_EQ(nullObject.str(), " #NULL");
    EXPECT_EQ(nullFull.str(), " #NULL");
    EXPECT_EQ(pointer.str(), " ?" + FormatterLog::hash(reinterpret_cast<std::uintptr_t>(&value)));
}

}  // namespace
