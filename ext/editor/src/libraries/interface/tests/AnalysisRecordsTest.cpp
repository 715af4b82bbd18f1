#include "RecordChannel.h"
#include "RecordChecks.h"

#include <interface/BeatDetection/Object.h>
#include <interface/Serialize/ObjectFactory.h>
#include <interface/Stabilization/Object.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using RecordChecks::bodyLines;
using Records::XmlChannel;

BeatDetection::Object rhythm(std::map<long long, double> beats, long long interval = 2000) {
    BeatDetection::Object object;
    object.beats = std::move(beats);
    object.interval = interval;
    return object;
}

class AnalysisRecordsTest : public ::testing::Test {
protected:
    Stabilization::Object stabilized() const {
        Stabilization::Object object;
        object.shakiness = 8;
        object.accuracy = 9;
        object.stepsize = 4;
        object.smoothing = 30;
        object.optzoom = Stabilization::Object::Adaptive;
        object.originalVideoStreamIndex = 0;
        object.originalAudioStreamIndex = 2;
        object.pathOriginal = &original;
        object.pathStabilized = &copy;
        object.sourcePositionOriginal = 1500;
        object.sourceDurationOriginal = 7'200'000'000LL;
        return object;
    }

    const Types::String original{QStringLiteral("/Movies/holiday & friends.mov")};
    const Types::String copy{QStringLiteral("/Stabilized/holiday_8_9_4_30_2.mov")};
};

TEST_F(AnalysisRecordsTest, FactoryMakesObjectsWithTheirDefaults) {
    Serialize::ObjectFactory factory;
    std::unique_ptr<Serialize::ISerializable> made(factory.CreateObject("BeatDetection::Object"));
    auto* beats = dynamic_cast<BeatDetection::Object*>(made.get());
    ASSERT_NE(beats, nullptr);
    EXPECT_EQ(beats->GetNameInArchive(), "BeatDetection::Object");
    EXPECT_EQ(beats->interval, 2000);
    EXPECT_TRUE(beats->beats.empty());

    made.reset(factory.CreateObject("Stabilization::Object"));
    auto* settings = dynamic_cast<Stabilization::Object*>(made.get());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetNameInArchive(), "Stabilization::Object");
    EXPECT_EQ(settings->shakiness, 5);
    EXPECT_EQ(settings->accuracy, 15);
    EXPECT_EQ(settings->stepsize, 6);
    EXPECT_EQ(settings->smoothing, 15);
    EXPECT_EQ(settings->optzoom, Stabilization::Object::Static);
    EXPECT_EQ(settings->originalVideoStreamIndex, -1);
    EXPECT_EQ(settings->originalAudioStreamIndex, -1);
    EXPECT_EQ(settings->pathOriginal, nullptr);
    EXPECT_EQ(settings->pathStabilized, nullptr);
    EXPECT_EQ(settings->sourcePositionOriginal, 0);
    EXPECT_EQ(settings->sourceDurationOriginal, 0);
}

// Dumps list the same elements as archives.
TEST_F(AnalysisRecordsTest, ArchiveKeysAndOrder) {
    const BeatDetection::Object beats = rhythm({{250000, 0.5}, {-1, 2.0}});
    const Stabilization::Object settings;
    struct Case {
        const char* what;
        const Serialize::ISerializable& object;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"rhythm, beats in time order", beats,
         {"BodyStart BeatDetection::Object self", "Name interval", "int64_t 2000", "Name beats", "Array 2",
          "Item 1", "Name Key", "int64_t " + std::to_string(std::uint64_t(-1)), "Name Value", "double",
          "ItemEnd", "Item 2", "Name Key", "int64_t 250000", "Name Value", "double", "ItemEnd", "ArrayEnd",
          "BodyEnd"}},
        {"default stabilization", settings,
         {"BodyStart Stabilization::Object self",
          "Name shakiness", "int32_t 5",
          "Name accuracy", "int32_t 15",
          "Name stepsize", "int32_t 6",
          "Name smoothing", "int32_t 15",
          "Name optzoom", "int32_t 1",
          "Name originalVideoStreamIndex", "int32_t " + std::to_string(std::uint64_t(-1)),
          "Name originalAudioStreamIndex", "int32_t " + std::to_string(std::uint64_t(-1)),
          "Name pathOriginal", "StringPtr",
          "Name pathStabilized", "StringPtr",
          "Name sourcePositionOriginal", "int64_t 0",
          "Name sourceDurationOriginal", "int64_t 0",
          "BodyEnd"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bodyLines(c.object), c.expected) << c.what;
        EXPECT_EQ(bodyLines(c.object, true), c.expected) << c.what << " (dump)";
    }
}

TEST_F(AnalysisRecordsTest, StabilizationComesBackThroughXml) {
    const Types::String empty;
    Stabilization::Object onePath = stabilized();
    onePath.pathStabilized = nullptr;
    Stabilization::Object emptyPath;
    emptyPath.pathOriginal = &empty;
    emptyPath.optzoom = Stabilization::Object::Disabled;
    Stabilization::Object extremes;
    extremes.shakiness = std::numeric_limits<int>::min();
    extremes.optzoom = static_cast<Stabilization::Object::OptimalZooming>(9);
    extremes.sourcePositionOriginal = std::numeric_limits<long long>::max();
    extremes.sourceDurationOriginal = std::numeric_limits<long long>::min();
    struct Case {
        const char* what;
        Stabilization::Object object;
    };
    const Case cases[] = {
        {"defaults", Stabilization::Object()},
        {"stabilized", stabilized()},
        {"one path", onePath},
        {"empty path is not null", emptyPath},
        {"extremes", extremes},
    };
    for (const Case& c : cases) {
        XmlChannel channel;
        auto back = channel.roundTrip(c.object);
        ASSERT_NE(back, nullptr) << c.what;
        EXPECT_EQ(*back, c.object) << c.what;
    }
}

TEST_F(AnalysisRecordsTest, RhythmComesBackThroughXml) {
    const std::map<long long, double> manyBeats{{0, 0.0},
                                                {-40, 1.5},
                                                {123456789, 0.1},
                                                {(1LL << 53) + 1, 1e-300},
                                                {std::numeric_limits<long long>::max(), -0.25}};
    for (const BeatDetection::Object& original : {rhythm({}), rhythm(manyBeats), rhythm({{5, 1.0}}, 0)}) {
        XmlChannel channel;
        auto back = channel.roundTrip(original);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(*back, original) << original.beats.size() << " beats";
    }
}

TEST_F(AnalysisRecordsTest, AbsentFieldsKeepTheCreatorsValues) {
    const Stabilization::Object written = stabilized();
    XmlChannel channel;
    QString document = QString::fromUtf8(channel.write(&written));
    document.remove(QRegularExpression(QStringLiteral("<(optzoom|originalAudioStreamIndex|pathStabilized) [^>]*/>")));
    auto back = channel.read<Stabilization::Object>(document.toUtf8());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->optzoom, Stabilization::Object::Static);
    EXPECT_EQ(back->originalAudioStreamIndex, -1);
    EXPECT_EQ(back->pathStabilized, nullptr);
    EXPECT_EQ(back->shakiness, 8);
    ASSERT_NE(back->pathOriginal, nullptr);
    EXPECT_EQ(*back->pathOriginal, original);
}

TEST_F(AnalysisRecordsTest, StabilizationEquality) {
    const Stabilization::Object base = stabilized();
    const Types::String sameText(original);
    const Types::String otherText(QStringLiteral("/Movies/other.mov"));
    const Types::String empty;
    const std::vector<std::pair<const char*, std::function<void(Stabilization::Object&)>>> changes{
        {"shakiness", [](Stabilization::Object& o) { ++o.shakiness; }},
        {"accuracy", [](Stabilization::Object& o) { ++o.accuracy; }},
        {"stepsize", [](Stabilization::Object& o) { ++o.stepsize; }},
        {"smoothing", [](Stabilization::Object& o) { ++o.smoothing; }},
        {"optzoom", [](Stabilization::Object& o) { o.optzoom = Stabilization::Object::Static; }},
        {"video stream", [](Stabilization::Object& o) { o.originalVideoStreamIndex = -1; }},
        {"audio stream", [](Stabilization::Object& o) { o.originalAudioStreamIndex = -1; }},
        {"source position", [](Stabilization::Object& o) { ++o.sourcePositionOriginal; }},
        {"source duration", [](Stabilization::Object& o) { ++o.sourceDurationOriginal; }},
        {"original path null", [](Stabilization::Object& o) { o.pathOriginal = nullptr; }},
        {"original path text", [&](Stabilization::Object& o) { o.pathOriginal = &otherText; }},
        {"stabilized path empty", [&](Stabilization::Object& o) { o.pathStabilized = &empty; }},
    };
    for (const auto& [what, change] : changes) {
        Stabilization::Object other = base;
        change(other);
        EXPECT_NE(other, base) << what;
        EXPECT_NE(base, other) << what;
    }
    Stabilization::Object sameTexts = base;
    sameTexts.pathOriginal = &sameText;
    EXPECT_EQ(sameTexts, base) << "paths compare by text";
    Stabilization::Object nullAndEmpty;
    nullAndEmpty.pathOriginal = &empty;
    EXPECT_NE(nullAndEmpty, Stabilization::Object()) << "an empty path is not a null path";
}

TEST_F(AnalysisRecordsTest, RhythmEquality) {
    const BeatDetection::Object base = rhythm({{1000, 0.5}, {2000, 0.75}});
    EXPECT_EQ(rhythm({{2000, 0.75}, {1000, 0.5}}), base);
    EXPECT_NE(rhythm({{1000, 0.5}, {2000, 0.75}}, 1000), base);
    EXPECT_NE(rhythm({{1000, 0.5}, {2000, 0.7}}), base);
    EXPECT_NE(rhythm({{1000, 0.5}, {2001, 0.75}}), base);
    EXPECT_NE(rhythm({{1000, 0.5}}), base);
}

// Copies share the path objects, and destroying a copy leaves them alone.
TEST_F(AnalysisRecordsTest, ValueOperations) {
    RecordChecks::expectValueOperations(rhythm({{1000, 0.5}, {-3, 1.0}}, 500));
    RecordChecks::expectValueOperations(stabilized());
    {
        const Stabilization::Object copied(stabilized());
        EXPECT_EQ(copied.pathOriginal, &original);
        EXPECT_EQ(copied.pathStabilized, &copy);
    }
    EXPECT_EQ(original, QStringLiteral("/Movies/holiday & friends.mov"));
}

}  // namespace
