#include "RecordChannel.h"

#include <interface/Animation/Item.h>
#include <interface/Envelope/Transformation.h>
#include <interface/Envelope/Volume.h>
#include <interface/Serialize/ObjectFactory.h>
#include <interface/Transformation/Object.h>

#include <gtest/gtest.h>

#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Records::Walk;

Transformation::Object moved(double dx, int opacity) {
    Transformation::Object value;
    value.matrix = Types::Transform::fromQTransform(QTransform::fromTranslate(dx, 0));
    value.opacity = opacity;
    return value;
}

// Keys and the value types' own values, per envelope.
template <class E>
struct Values;

template <>
struct Values<Envelope::Volume> {
    static double at(int i) { return 0.25 * (i + 1); }
    static double zero() { return 0.0; }
    static constexpr const char* envelopeName = "VolumeEnvelope";
    static constexpr const char* keyName = "AnimationDoubleKeyValue";
};

template <>
struct Values<Envelope::Transformation> {
    static Transformation::Object at(int i) { return moved(10.0 * (i + 1), 50 + i); }
    static Transformation::Object zero() { return Transformation::Object(); }
    static constexpr const char* envelopeName = "TransformationEnvelope";
    static constexpr const char* keyName = "AnimationTransformationKeyValue";
};

template <class E>
typename E::Key key(double step, int value) {
    typename E::Key k;
    k.step = step;
    k.value = Values<E>::at(value);
    return k;
}

template <class E>
std::vector<double> steps(const E& envelope) {
    std::vector<double> result;
    for (const auto& k : envelope.keyValues())
        result.push_back(k.step);
    return result;
}

// The value numbers of the keys, as given to key().
template <class E>
std::vector<int> values(const E& envelope) {
    std::vector<int> result;
    for (const auto& k : envelope.keyValues()) {
        int found = -1;
        for (int i = 0; i < 10 && found < 0; ++i)
            if (k.value == Values<E>::at(i))
                found = i;
        result.push_back(found);
    }
    return result;
}

template <class E>
class EnvelopeTest : public ::testing::Test {};

using Envelopes = ::testing::Types<Envelope::Volume, Envelope::Transformation>;
TYPED_TEST_SUITE(EnvelopeTest, Envelopes);

TYPED_TEST(EnvelopeTest, NewEnvelopeAndKeyHoldTheDefaults) {
    using Trait = Animation::ValueTypeTrait<typename TypeParam::ValueType>;
    const TypeParam envelope;
    EXPECT_TRUE(envelope.keyValues().empty());
    EXPECT_TRUE(envelope.defaultValue == Trait::s_defaultValue);

    const typename TypeParam::Key k;
    EXPECT_EQ(k.step, 0.0);
    EXPECT_TRUE(k.value == Values<TypeParam>::zero());
}

TYPED_TEST(EnvelopeTest, AddKeepsStepOrderAndPutsANewKeyFirstAmongEqualSteps) {
    TypeParam envelope;
    envelope.addKeyValue(key<TypeParam>(0.5, 0));
    envelope.addKeyValue(key<TypeParam>(0.1, 1));
    envelope.addKeyValue(key<TypeParam>(0.9, 2));
    envelope.addKeyValue(key<TypeParam>(0.5, 3));
    envelope.addKeyValue(key<TypeParam>(0.5, 4));
    EXPECT_EQ(steps(envelope), (std::vector<double>{0.1, 0.5, 0.5, 0.5, 0.9}));
    EXPECT_EQ(values(envelope), (std::vector<int>{1, 4, 3, 0, 2}));

    const auto k = key<TypeParam>(0.3, 5);
    envelope.addKeyValue(k);
    EXPECT_NE(envelope.keyValues()[1].GetObjectId(), k.GetObjectId()) << "a copy is stored";
}

TYPED_TEST(EnvelopeTest, ReplaceSortsAgainAndIgnoresIndexesOutOfRange) {
    TypeParam envelope;
    for (int i = 0; i < 4; ++i)
        envelope.addKeyValue(key<TypeParam>(0.25 * (i + 1), i));

    const TypeParam before(envelope);
    envelope.replaceKeyValue(4, key<TypeParam>(0.0, 9));
    EXPECT_EQ(envelope, before);

    const Serialize::ObjectId id = envelope.keyValues()[1].GetObjectId();
    envelope.replaceKeyValue(1, key<TypeParam>(0.625, 7));
    EXPECT_EQ(values(envelope), (std::vector<int>{0, 7, 2, 3}));
    EXPECT_EQ(envelope.keyValues()[1].GetObjectId(), id) << "the key keeps its id";

    envelope.replaceKeyValue(0, key<TypeParam>(0.875, 8));
    EXPECT_EQ(steps(envelope), (std::vector<double>{0.625, 0.75, 0.875, 1.0}));
    EXPECT_EQ(values(envelope), (std::vector<int>{7, 2, 8, 3}));
}

TYPED_TEST(EnvelopeTest, NanStepsGoLastAndKeepTheSortInBounds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TypeParam envelope;
    for (int i = 0; i < 40; ++i)
        envelope.addKeyValue(key<TypeParam>(i % 7 == 3 ? nan : ((i * 37) % 41) / 41.0, i % 10));
    envelope.replaceKeyValue(0, key<TypeParam>(nan, 0));
    envelope.replaceKeyValue(30, key<TypeParam>(0.5, 0));
    envelope.addKeyValue(key<TypeParam>(0.25, 0));

    const std::vector<double> result = steps(envelope);
    ASSERT_EQ(result.size(), 41u);
    const auto firstNan = std::find_if(result.begin(), result.end(), [](double s) { return std::isnan(s); });
    EXPECT_TRUE(std::is_sorted(result.begin(), firstNan));
    EXPECT_TRUE(std::all_of(firstNan, result.end(), [](double s) { return std::isnan(s); }));
    EXPECT_EQ(result.end() - firstNan, 7);
}

TYPED_TEST(EnvelopeTest, RemoveReturnsTheKeyOrADefaultOne) {
    TypeParam envelope;
    envelope.addKeyValue(key<TypeParam>(0.25, 0));
    envelope.addKeyValue(key<TypeParam>(0.75, 1));

    const auto none = envelope.removeKeyValue(2);
    EXPECT_EQ(none.step, 0.0);
    EXPECT_TRUE(none.value == Values<TypeParam>::zero());
    EXPECT_EQ(envelope.keyValues().size(), 2u);

    const auto removed = envelope.removeKeyValue(0);
    EXPECT_EQ(removed, key<TypeParam>(0.25, 0));
    EXPECT_EQ(steps(envelope), std::vector<double>{0.75});
}

TYPED_TEST(EnvelopeTest, XmlRoundTripKeepsDefaultAndKeys) {
    TypeParam envelope;
    envelope.defaultValue = Values<TypeParam>::at(6);
    envelope.addKeyValue(key<TypeParam>(0.0, 0));
    envelope.addKeyValue(key<TypeParam>(0.3, 1));
    envelope.addKeyValue(key<TypeParam>(1.0, 2));
    for (const TypeParam& source : {TypeParam(), envelope}) {
        Records::XmlChannel channel;
        auto copy = channel.roundTrip(source);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(*copy, source);
        EXPECT_EQ(copy->keyValues().size(), source.keyValues().size());
    }
}

TYPED_TEST(EnvelopeTest, ReadingAppendsKeysInArchiveOrder) {
    TypeParam written;
    written.addKeyValue(key<TypeParam>(0.2, 0));
    written.addKeyValue(key<TypeParam>(0.9, 1));
    std::vector<Tape::Event> events = Records::record(written, Walk::Writing);
    // Swap the two steps in the recording: the keys arrive out of order.
    std::vector<Tape::Event*> stepValues;
    for (std::size_t i = 1; i < events.size(); ++i)
        if (events[i - 1].kind == "Name" && events[i - 1].text == "step")
            stepValues.push_back(&events[i]);
    ASSERT_EQ(stepValues.size(), 2u);
    std::swap(stepValues[0]->real, stepValues[1]->real);

    TypeParam target;
    target.addKeyValue(key<TypeParam>(0.5, 2));
    Records::replay(events, target);
    EXPECT_EQ(steps(target), (std::vector<double>{0.5, 0.9, 0.2}));
    EXPECT_EQ(values(target), (std::vector<int>{2, 0, 1}));
}

TYPED_TEST(EnvelopeTest, EqualityComparesDefaultAndKeysNotIds) {
    TypeParam a;
    a.addKeyValue(key<TypeParam>(0.2, 0));
    a.addKeyValue(key<TypeParam>(0.7, 1));
    const TypeParam b(a);
    EXPECT_EQ(a, b);

    TypeParam otherDefault(a);
    otherDefault.defaultValue = Values<TypeParam>::at(5);
    TypeParam otherStep(a);
    otherStep.replaceKeyValue(1, key<TypeParam>(0.71, 1));
    TypeParam otherValue(a);
    otherValue.replaceKeyValue(1, key<TypeParam>(0.7, 2));
    TypeParam fewer(a);
    fewer.removeKeyValue(0);
    for (const TypeParam* changed : {&otherDefault, &otherStep, &otherValue, &fewer}) {
        EXPECT_NE(*changed, a);
        EXPECT_NE(a, *changed);
    }
}

TYPED_TEST(EnvelopeTest, CopiesAndMoves) {
    TypeParam source;
    source.addKeyValue(key<TypeParam>(0.2, 0));
    source.addKeyValue(key<TypeParam>(0.7, 1));
    source.defaultValue = Values<TypeParam>::at(4);

    TypeParam copy(source);
    EXPECT_EQ(copy, source);
    EXPECT_NE(copy.GetObjectId(), source.GetObjectId());
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NE(copy.keyValues()[i].GetObjectId(), source.keyValues()[i].GetObjectId()) << i;

    TypeParam taken(std::move(copy));
    EXPECT_EQ(taken, source);
    EXPECT_NE(taken.GetObjectId(), copy.GetObjectId());
    EXPECT_TRUE(copy.keyValues().empty()) << "the source is left without keys";

    TypeParam target;
    const Serialize::ObjectId kept = target.GetObjectId();
    target = std::move(taken);
    EXPECT_EQ(target, source);
    EXPECT_EQ(target.GetObjectId(), kept);
}

TYPED_TEST(EnvelopeTest, CreatedByName) {
    struct Case {
        const char* name;
        bool (*isClass)(const Serialize::ISerializable*);
    };
    const Case cases[] = {
        {Values<TypeParam>::envelopeName,
         [](const Serialize::ISerializable* o) {
             auto* envelope = dynamic_cast<const TypeParam*>(o);
             return envelope && *envelope == TypeParam();
         }},
        {Values<TypeParam>::keyName,
         [](const Serialize::ISerializable* o) {
             auto* k = dynamic_cast<const typename TypeParam::Key*>(o);
             return k && *k == typename TypeParam::Key();
         }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Serialize::ISerializable> object(Serialize::ObjectFactory().CreateObject(c.name));
        EXPECT_TRUE(c.isClass(object.get())) << c.name;
        EXPECT_EQ(object->GetNameInArchive(), c.name);
    }
}

TEST(AnimationItemTest, ArchiveKeysInOrder) {
    Envelope::Volume volume;
    volume.addKeyValue(key<Envelope::Volume>(0.5, 0));
    Envelope::Transformation transformation;
    transformation.addKeyValue(key<Envelope::Transformation>(0.5, 0));
    const std::vector<std::string> transformationBody = {
        "BodyStart Transformation::Object", "Name matrix", "BodyStart Types::Transform", "Name m11", "double",
        "Name m12", "double", "Name m13", "double", "Name m21", "double", "Name m22", "double", "Name m23",
        "double", "Name m31", "double", "Name m32", "double", "Name m33", "double", "BodyEnd", "Name opacity"};
    auto transformationKeys = [&](const char* opacity) {
        std::vector<std::string> lines = {"BodyStart TransformationEnvelope", "Name defaultValue"};
        lines.insert(lines.end(), transformationBody.begin(), transformationBody.end());
        lines.insert(lines.end(), {"int32_t 100", "BodyEnd", "Name keyValues", "Array 1", "Item 1", "Name Data",
                                   "BodyStart AnimationTransformationKeyValue", "Name step", "double",
                                   "Name value"});
        lines.insert(lines.end(), transformationBody.begin(), transformationBody.end());
        lines.insert(lines.end(), {opacity, "BodyEnd", "BodyEnd", "ItemEnd", "ArrayEnd", "BodyEnd"});
        return lines;
    };
    struct Case {
        const char* what;
        std::vector<std::string> actual, expected;
    };
    const Case cases[] = {
        {"volume", Records::lines(volume, Walk::Writing),
         {"BodyStart VolumeEnvelope", "Name defaultValue", "double", "Name keyValues", "Array 1", "Item 1",
          "Name Data", "BodyStart AnimationDoubleKeyValue", "Name step", "double", "Name value", "double",
          "BodyEnd", "ItemEnd", "ArrayEnd", "BodyEnd"}},
        {"volume dump", Records::lines(volume, Walk::Logging), Records::lines(volume, Walk::Writing)},
        {"transformation", Records::lines(transformation, Walk::Writing), transformationKeys("int32_t 50")},
        {"transformation dump", Records::lines(transformation, Walk::Logging), transformationKeys("int32_t 50")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(AnimationItemTest, DefaultKeyframeValueIsTheIdentityAtFullOpacity) {
    const Transformation::Object& value = Animation::ValueTypeTrait<Transformation::Object>::s_defaultValue;
    EXPECT_TRUE(value.matrix.toQTransform().isIdentity());
    EXPECT_EQ(value.matrix.m33, 1.0);
    EXPECT_EQ(value.opacity, 100);
    EXPECT_EQ(Animation::ValueTypeTrait<double>::s_defaultValue, 1.0);

    const Envelope::Transformation envelope;
    EXPECT_NE(envelope.defaultValue.GetObjectId(), value.GetObjectId()) << "each envelope has its own copy";
}

TEST(AnimationItemTest, KeysOrderByStepAlone) {
    Animation::KeyValue<double> early, late;
    early.step = 0.1;
    early.value = 5;
    late.step = 0.2;
    late.value = 1;
    EXPECT_TRUE(early < late);
    EXPECT_FALSE(late < early);
    late.step = 0.1;
    EXPECT_FALSE(early < late);
    EXPECT_FALSE(late < early);
    EXPECT_NE(early, late) << "equal steps, other values";
}

}  // namespace
