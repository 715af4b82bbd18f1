#include "RecordChannel.h"
#include "RecordChecks.h"
#include "Tape.h"

#include <interface/Serialize/ObjectFactory.h>
#include <interface/Transition/Cross.h>
#include <interface/Transition/Id.h>
#include <interface/Transition/Object.h>
#include <interface/Transition/Waterbrush.h>

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using RecordChecks::bodyEvents;
using RecordChecks::bodyLines;
using Records::XmlChannel;

// Every kind in the order it registers: its name, its type identifier and
// its own fields as a fresh object writes them.
struct KindRecord {
    std::string name;
    std::string id;
    std::vector<std::string> fields;
};

const std::vector<KindRecord>& kindRecords() {
    static const std::vector<KindRecord> records = {
        {"FadeInFadeOut", "a0476d04-6c9e-4e8f-a0d7-b8365c8fad40", {}},
        {"Crossfade", "171d91b7-88b4-47d2-a151-72a7e3b4fc52", {}},
        {"KenBurns", "2fca13ac-caff-4c69-adf6-999c03dab5b1", {"Name direction", "int32_t 0", "Name fade", "int32_t 0", "Name zoom", "int32_t 0"}},
        {"Blur", "aea885b5-7dcd-410e-94d6-31a40edb40a4", {"Name blurType", "int32_t 0"}},
        {"OrigamiPleats", "eccf26ce-0804-42e4-9de8-a4c983b6a0ae", {"Name direction", "int32_t 0", "Name num", "uint32_t 0"}},
        {"OrigamiValley", "544a34ae-9957-442f-8ac2-e77c01fc8f81", {}},
        {"OrigamiFlips", "e521aa82-a5fb-42ef-be7b-28809073c09f", {"Name num", "uint32_t 0", "Name direction", "int32_t 0"}},
        {"Smear", "149d362d-9033-4727-9bac-70aa81638de6", {"Name direction", "int32_t 0"}},
        {"BarnDoor", "0a82178e-13f9-4cf8-a6ca-dd9e2b518b0c", {"Name direction", "int32_t 0"}},
        {"Circle", "b77da379-849f-4817-996a-f741247d06ee", {"Name direction", "int32_t 0"}},
        {"Cube", "b08009b6-6864-44a6-a4ee-1bfa7dbd6c8d", {}},
        {"SlidingDoor", "c379ebc9-2bc2-403a-a7a3-46295601b3c2", {"Name direction", "int32_t 0"}},
        {"Slide", "04bb87a6-1a21-4e86-8df6-7e39b627fb7d", {"Name direction", "int32_t 0"}},
        {"Radial", "b95596a6-823c-4810-ac9a-8865952a21df", {"Name direction", "int32_t 0"}},
        {"DirectCrossFade", "5e3aae7c-a268-4d74-ac1f-beac12ec1c1c", {"Name direction", "int32_t 0", "Name smoothPart", "int32_t 4"}},
        {"Wipe", "f4e36db1-2bd7-4dd5-9038-603cb13efe14", {"Name direction", "int32_t 0", "Name smoothWidth", "int32_t 0"}},
        {"Matrix", "7876b484-a122-4935-b99e-874e8021709a", {"Name blockCount", "uint32_t 0", "Name smoothness", "uint32_t 0"}},
        {"Snake", "505f4c0e-1e6a-42fc-af60-d4200885a6ab", {"Name thickness", "uint32_t 0", "Name smoothness", "uint32_t 0"}},
        {"Ripple", "b923cbf1-47d2-42af-a470-286ac05b9887", {"Name ampMode", "uint32_t 0", "Name amplitude", "uint32_t 0", "Name period", "uint32_t 0", "Name waveCount", "uint32_t 0", "Name center", "int32_t 0", "Name mode", "int32_t 0"}},
        {"Zoom", "ab033fab-6eec-4d52-ad49-5016b1c6d1ca", {"Name mode", "int32_t 0"}},
        {"Scale", "e483122f-89e2-4280-b6c9-d198bf598644", {"Name mode", "int32_t 0"}},
        {"Blinds", "5aa22a87-b3ea-44d4-aad5-14659f47a550", {"Name mode", "int32_t 0"}},
        {"Push", "3c6984e5-8659-423f-abdf-0e2c8f1a75a2", {"Name mode", "int32_t 0"}},
        {"Lens", "6a1debf7-2d96-4225-ad77-1e7eaec3c14c", {"Name mode", "int32_t 0"}},
        {"Spiral", "b0015729-e62f-438b-ae72-0159af63be96", {"Name mode", "int32_t 0"}},
        {"Disintegrate", "24a31900-9654-4dd5-8895-50d9aaa30f25", {"Name size", "uint32_t 0"}},
        {"Shatter", "0421d02c-2693-46f1-874f-f54a76becef1", {"Name size", "uint32_t 0", "Name dir", "int32_t 0"}},
        {"RippleSmooth", "4f114f1a-046f-4b73-a6b5-3201e3f6f3e6", {"Name freq", "int32_t 0", "Name ampl", "int32_t 0"}},
        {"Pinwheel", "4404244b-0335-4c0d-b4c2-66c141c8c5cf", {"Name num", "int32_t 0", "Name freq", "int32_t 0", "Name ampl", "int32_t 0", "Name smooth", "int32_t 0"}},
        {"Pixels", "d8328c04-be9d-4cb2-8298-1834965ed66f", {"Name type", "int32_t 0"}},
        {"Roll", "0ae4e754-fb4e-457e-90f1-5d8544fb1a61", {"Name size", "int32_t 0", "Name dir", "int32_t 0", "Name type", "int32_t 0"}},
        {"Twist", "123daeeb-2603-4268-8e84-b37289090ac8", {"Name type", "int32_t 0"}},
        {"Waterbrush", "4b3d0c45-135d-4fee-9d7b-d569e9a3ceee", {"Name angle", "int32_t 0", "Name size", "int32_t 10", "Name rough", "int32_t 70", "Name type", "int32_t 0"}},
        {"Pageturn", "2297d6ab-7f31-4171-81b0-0e6025310304", {"Name dir", "int32_t 0", "Name type", "int32_t 0"}},
        {"Cross", "582d7d88-3a7c-4d52-9e27-d71ae531f0bb", {"Name cross2", "bool 0"}},
        {"Pieces", "422de25e-3660-46cf-b598-819fa34f6cff", {}},
        {"Flash", "695f107e-d494-45cf-a244-4fc7dc0230b6", {}},
        {"Spin", "7575ca6e-bc13-418c-a1f0-ccfef55be6f7", {"Name mode", "int32_t 0"}},
        {"Puzzle", "1861f4ac-4aac-4426-848b-e9f1c1501757", {"Name mode", "int32_t 0"}},
        {"Mosaic", "cf6b36d4-7d69-4abb-b554-3a87672784e8", {}},
    };
    return records;
}

std::unique_ptr<Transition::Object> create(const std::string& name) {
    Serialize::ObjectFactory factory;
    std::unique_ptr<Serialize::ISerializable> made(factory.CreateObject(("Transition::" + name).c_str()));
    auto* transition = dynamic_cast<Transition::Object*>(made.get());
    if (transition)
        made.release();
    return std::unique_ptr<Transition::Object>(transition);
}

std::vector<std::string> baseLines(const std::string& name, const std::string& id, const std::string& tag,
                                   int strategy) {
    return {"BodyStart Transition::" + name + " self",
            "Name BaseOfObject",
            "BodyStart Transition::Object self",
            "Name id",
            "String " + id,
            "Name tag",
            "String " + tag,
            "Name description",
            "String " + (tag.empty() ? "" : "Desc " + tag),
            "Name strategy",
            "int32_t " + std::to_string(strategy),
            "BodyEnd"};
}

TEST(TransitionKindRecords, EveryKindIsCreatedByNameWithItsIdAndDefaults) {
    ASSERT_EQ(kindRecords().size(), 40u);
    for (const KindRecord& kind : kindRecords()) {
        const auto transition = create(kind.name);
        ASSERT_TRUE(transition) << kind.name;
        EXPECT_EQ(transition->GetNameInArchive(), "Transition::" + kind.name);
        EXPECT_EQ(transition->id, kind.id) << kind.name;
        EXPECT_TRUE(transition->tag.empty() && transition->description.empty()) << kind.name;
        std::vector<std::string> expected = baseLines(kind.name, kind.id, "", 0);
        expected.insert(expected.end(), kind.fields.begin(), kind.fields.end());
        expected.push_back("BodyEnd");
        EXPECT_EQ(bodyLines(*transition), expected) << kind.name;
        EXPECT_EQ(bodyLines(*transition, true), expected) << kind.name << " (dump)";
    }
}

// Every own field written with a value of its own reads back into the same
// field: the reader walks the writer's keys, in the writer's order.
TEST(TransitionKindRecords, EveryKindReadsBackWhatItWrites) {
    for (const KindRecord& kind : kindRecords()) {
        auto original = create(kind.name);
        ASSERT_TRUE(original) << kind.name;
        original->tag = "Preset " + kind.name;
        original->description = "Desc Preset " + kind.name;
        original->strategy = Transition::OverlapStrategy::Stretch;
        std::vector<Tape::Event> events = bodyEvents(*original);
        std::uint64_t value = 3;
        bool inOwnFields = false;
        int depth = 0;
        for (Tape::Event& event : events) {
            if (event.kind == "BodyStart")
                ++depth;
            if (event.kind == "BodyEnd" && --depth == 1)
                inOwnFields = true;
            if (!inOwnFields)
                continue;
            if (event.kind == "int32_t" || event.kind == "uint32_t")
                event.number = value++;
            else if (event.kind == "bool")
                event.number = 1;
        }
        RecordChecks::readBody(events, *original);
        std::vector<std::string> changed;
        for (const Tape::Event& event : events)
            changed.push_back(event.kind == "BodyStart" && event.number == original->GetObjectId().value()
                                  ? "BodyStart " + event.text + " self"
                                  : event.line());
        EXPECT_EQ(bodyLines(*original), changed) << kind.name;

        XmlChannel channel;
        std::unique_ptr<Transition::Object> copy = channel.roundTrip(*original);
        ASSERT_TRUE(copy) << kind.name;
        EXPECT_EQ(typeid(*copy), typeid(*original)) << kind.name;
        EXPECT_EQ(bodyLines(*copy), bodyLines(*original)) << kind.name;
    }
}

TEST(TransitionKindRecords, AbsentFieldsKeepTheDefaults) {
    Transition::Cross cross;
    cross.cross2 = true;
    Transition::Waterbrush brush;
    brush.size = 3;
    brush.rough = 4;
    XmlChannel channel;
    QString crossDocument = QString::fromUtf8(channel.write(&cross));
    crossDocument.remove(QRegularExpression(QStringLiteral("<cross2 [^>]*/>")));
    crossDocument.replace(QRegularExpression(QStringLiteral("(<strategy [^>]*)\"0\"")), QStringLiteral("\\1\"2\""));
    auto readCross = channel.read<Transition::Cross>(crossDocument.toUtf8());
    ASSERT_TRUE(readCross);
    EXPECT_FALSE(readCross->cross2);

    QString brushDocument = QString::fromUtf8(channel.write(&brush));
    brushDocument.remove(QRegularExpression(QStringLiteral("<(size|rough) [^>]*/>")));
    auto readBrush = channel.read<Transition::Waterbrush>(brushDocument.toUtf8());
    ASSERT_TRUE(readBrush);
    EXPECT_EQ(readBrush->size, 10);
    EXPECT_EQ(readBrush->rough, 70);
}

TEST(TransitionKindRecords, AStrategyOfTwoReadsAsStretch) {
    Transition::Cross cross;
    cross.strategy = Transition::OverlapStrategy::Stretch;
    XmlChannel channel;
    auto copy = channel.roundTrip(cross);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->strategy, Transition::OverlapStrategy::Stretch);
    EXPECT_EQ(*copy, cross);
}

TEST(TransitionKindRecords, CopiesKeepTheFieldsAndTakeANewObjectId) {
    Transition::Waterbrush brush;
    brush.tag = "Waterbrush - Smooth";
    brush.angle = -45;
    const Transition::Waterbrush copy(brush);
    EXPECT_EQ(copy, brush);
    EXPECT_EQ(copy.id, Transition::Id::Waterbrush);
    EXPECT_NE(copy.GetObjectId(), brush.GetObjectId());
    Transition::Waterbrush other(brush);
    other.rough = 71;
    EXPECT_NE(other, brush);
}

}  // namespace
