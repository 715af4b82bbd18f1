#include <interface/Animation/Item.h>
#include <interface/Envelope/Transformation.h>
#include <interface/Envelope/Volume.h>
#include <interface/Transformation/Object.h>

#include <gtest/gtest.h>

#include <QtGui/QTransform>

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

const double kAtKey = 2.220446049250313e-15;

// Added last to first: a new key goes before those of its step, so keys of
// one step end up in the order given.
Envelope::Volume volume(std::initializer_list<std::pair<double, double>> keys) {
    Envelope::Volume envelope;
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) {
        Envelope::Volume::Key key;
        key.step = it->first;
        key.value = it->second;
        envelope.addKeyValue(key);
    }
    return envelope;
}

Transformation::Object picture(const QTransform& matrix, int opacity) {
    Transformation::Object value;
    value.matrix = Types::Transform::fromQTransform(matrix);
    value.opacity = opacity;
    return value;
}

// -1 stands for no key.
std::pair<int, int> indexes(const Envelope::Volume::IndexInterval& interval) {
    return {interval.first ? static_cast<int>(*interval.first) : -1,
            interval.second ? static_cast<int>(*interval.second) : -1};
}

TEST(EnvelopeValueTest, IndexIntervalOf) {
    const Envelope::Volume none;
    const Envelope::Volume one = volume({{0.5, 2.0}});
    const Envelope::Volume two = volume({{0.25, 2.0}, {0.75, 4.0}});
    const Envelope::Volume atZero = volume({{0.0, 2.0}, {1.0, 4.0}});
    struct Case {
        const char* what;
        const Envelope::Volume& envelope;
        double step;
        std::pair<int, int> expected;
    };
    const Case cases[] = {
        {"no keys", none, 0.5, {-1, -1}},
        {"one key, at it", one, 0.5, {0, -1}},
        {"one key, before it", one, 0.25, {-1, 0}},
        {"one key, after it", one, 0.75, {0, -1}},
        {"one key, just below it", one, 0.5 - 1e-15, {0, -1}},
        {"before the first", two, 0.0, {-1, 0}},
        {"at the first", two, 0.25, {0, 1}},
        {"just below the first", two, 0.25 - 1e-15, {0, 1}},
        {"below the first by more than the margin", two, 0.25 - 1e-14, {-1, 0}},
        {"just above the first", two, 0.25 + 1e-15, {0, 1}},
        {"between", two, 0.5, {0, 1}},
        {"at the last", two, 0.75, {1, -1}},
        {"just below the last", two, 0.75 - 1e-15, {1, -1}},
        {"after the last", two, 2.0, {1, -1}},
        {"below a key at 0 by exactly the margin", atZero, -kAtKey, {-1, 0}},
        {"below a key at 0 by half the margin", atZero, -kAtKey / 2, {0, 1}},
        {"minus infinity", atZero, -std::numeric_limits<double>::infinity(), {-1, 0}},
        {"plus infinity", atZero, std::numeric_limits<double>::infinity(), {1, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(indexes(c.envelope.indexIntervalOf(c.step)), c.expected) << c.what;
}

TEST(EnvelopeValueTest, AKeyAddedAtASharedStepIsTheLeftSideThere) {
    Envelope::Volume envelope = volume({{0.5, 1.0}, {0.5, 2.0}});
    Envelope::Volume::Key key;
    key.step = 0.5;
    key.value = 3.0;
    envelope.addKeyValue(key);
    EXPECT_EQ(indexes(envelope.indexIntervalOf(0.5)), std::make_pair(0, 1));
    const auto keys = envelope.intervalOf(0.5);
    ASSERT_TRUE(keys.first && keys.second);
    EXPECT_EQ(keys.first->value, 3.0);
    EXPECT_EQ(keys.second->value, 1.0) << "the first of the keys that were there";
}

TEST(EnvelopeValueTest, IntervalOfCopiesTheKeys) {
    const Envelope::Volume envelope = volume({{0.25, 2.0}, {0.75, 4.0}});
    const auto keys = envelope.intervalOf(0.5);
    ASSERT_TRUE(keys.first && keys.second);
    EXPECT_EQ(*keys.first, envelope.keyValues()[0]);
    EXPECT_EQ(*keys.second, envelope.keyValues()[1]);
    EXPECT_NE(keys.first->GetObjectId(), envelope.keyValues()[0].GetObjectId());

    const auto empty = Envelope::Volume().intervalOf(0.5);
    EXPECT_FALSE(empty.first);
    EXPECT_FALSE(empty.second);
}

TEST(EnvelopeValueTest, VolumeValues) {
    Envelope::Volume empty;
    empty.defaultValue = 0.7;
    const Envelope::Volume one = volume({{0.5, 2.0}});
    const Envelope::Volume three = volume({{0.25, 0.5}, {0.75, 1.5}, {1.0, 0.0}});
    struct Case {
        const char* what;
        const Envelope::Volume& envelope;
        double step;
        double expected;
    };
    const Case cases[] = {
        {"no keys", empty, 0.3, 0.7},
        {"one key, before", one, 0.0, 2.0},
        {"one key, after", one, 1.0, 2.0},
        {"before the first", three, 0.0, 0.5},
        {"at the first", three, 0.25, 0.5},
        {"a quarter of the way", three, 0.375, 0.75},
        {"half way", three, 0.5, 1.0},
        {"at an inner key", three, 0.75, 1.5},
        {"half way down", three, 0.875, 0.75},
        {"at the last", three, 1.0, 0.0},
        {"after the last", three, 3.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.envelope.valueAt(c.step), c.expected) << c.what;
    EXPECT_NEAR(three.valueAt(0.25 - 1e-15), 0.5, 1e-14) << "just below a key counts as at it";
}

TEST(EnvelopeValueTest, KeysAtOneStepGiveTheLaterKeysValueNeverNaN) {
    struct Case {
        const char* what;
        Envelope::Volume envelope;
        double step;
        double expected;
    };
    const Case cases[] = {
        {"two keys only", volume({{0.5, 1.0}, {0.5, 3.0}}), 0.5, 3.0},
        {"a jump inside", volume({{0.0, 0.0}, {0.5, 1.0}, {0.5, 3.0}, {1.0, 5.0}}), 0.5, 3.0},
        {"just below the jump", volume({{0.0, 0.0}, {0.5, 1.0}, {0.5, 3.0}, {1.0, 5.0}}), 0.5 - 1e-16, 3.0},
        {"after the jump", volume({{0.0, 0.0}, {0.5, 1.0}, {0.5, 3.0}, {1.0, 5.0}}), 0.75, 4.0},
        {"before the jump", volume({{0.0, 0.0}, {0.5, 1.0}, {0.5, 3.0}, {1.0, 5.0}}), 0.25, 0.5},
    };
    for (const Case& c : cases) {
        const double value = c.envelope.valueAt(c.step);
        EXPECT_FALSE(std::isnan(value)) << c.what;
        EXPECT_EQ(value, c.expected) << c.what;
    }

    Envelope::Transformation pictures;
    Envelope::Transformation::Key key;
    key.step = 0.5;
    key.value = picture(QTransform::fromTranslate(10, 0), 20);
    pictures.addKeyValue(key);
    key.value = picture(QTransform().shear(0.5, 0), 60);
    pictures.addKeyValue(key);  // goes first: the later key is the translation
    const Transformation::Object value = pictures.valueAt(0.5);
    EXPECT_EQ(value, picture(QTransform::fromTranslate(10, 0), 20));
    for (double element : {value.matrix.m11, value.matrix.m12, value.matrix.m21, value.matrix.m22,
                           value.matrix.m31, value.matrix.m32})
        EXPECT_FALSE(std::isnan(element));
}

// Keys: A at 0, the identity with opacity 0; B at 1, scaled by 2, turned by
// 90 degrees and moved by (100, 50), opacity 100. Between them scale, angle,
// offset and opacity blend linearly.
TEST(EnvelopeValueTest, TransformationValues) {
    const QTransform b = QTransform::fromScale(2, 2) * QTransform().rotate(90) * QTransform::fromTranslate(100, 50);
    Envelope::Transformation envelope;
    Envelope::Transformation::Key key;
    key.step = 0.0;
    key.value = picture(QTransform(), 0);
    envelope.addKeyValue(key);
    key.step = 1.0;
    key.value = picture(b, 100);
    envelope.addKeyValue(key);

    const double c45 = 1.5 * 0.7071067811865476;  // 1.5 cos 45, 1.5 sin 45
    const double c22 = 1.25 * 0.9238795325112867;  // 1.25 cos 22.5
    const double s22 = 1.25 * 0.3826834323650898;  // 1.25 sin 22.5
    struct Case {
        const char* what;
        double step;
        std::vector<double> matrix;  // m11, m12, m21, m22, m31, m32
        int opacity;
    };
    const Case cases[] = {
        {"before the first key", -1.0, {1, 0, 0, 1, 0, 0}, 0},
        {"at the first key", 0.0, {1, 0, 0, 1, 0, 0}, 0},
        {"a quarter", 0.25, {c22, s22, -s22, c22, 25, 12.5}, 25},
        {"half way", 0.5, {c45, c45, -c45, c45, 50, 25}, 50},
        {"at the last key", 1.0, {0, 2, -2, 0, 100, 50}, 100},
        {"after the last key", 5.0, {0, 2, -2, 0, 100, 50}, 100},
    };
    for (const Case& c : cases) {
        const Transformation::Object value = envelope.valueAt(c.step);
        const Types::Transform& m = value.matrix;
        const std::vector<double> actual = {m.m11, m.m12, m.m21, m.m22, m.m31, m.m32};
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], c.matrix[i], 1e-12) << c.what << ", element " << i;
        EXPECT_EQ(m.m13, 0.0) << c.what;
        EXPECT_EQ(m.m23, 0.0) << c.what;
        EXPECT_EQ(m.m33, 1.0) << c.what;
        EXPECT_EQ(value.opacity, c.opacity) << c.what;
    }
}

TEST(EnvelopeValueTest, AKeyWithoutFollowerKeepsItsOwnMatrix) {
    const QTransform sheared = QTransform().shear(0.5, 0);
    Envelope::Transformation envelope;
    Envelope::Transformation::Key key;
    key.step = 0.0;
    key.value = picture(sheared, 80);
    envelope.addKeyValue(key);
    EXPECT_EQ(envelope.valueAt(0.0), picture(sheared, 80)) << "the only key, as it is";

    key.step = 1.0;
    key.value = picture(QTransform(), 80);
    envelope.addKeyValue(key);
    EXPECT_NE(envelope.valueAt(0.0).matrix.toQTransform(), sheared) << "blended at t = 0: the shear is lost";
    EXPECT_EQ(envelope.valueAt(1.0), picture(QTransform(), 80));
}

TEST(EnvelopeValueTest, EnvelopeIntervalOf) {
    Envelope::Volume envelope = volume({{0.2, 1.0}, {0.5, 2.0}, {0.9, 3.0}});
    envelope.defaultValue = 0.6;
    struct Case {
        const char* what;
        std::size_t index;
        double leftStep, leftValue, rightStep, rightValue;  // NaN step: no key
    };
    const double none = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"first key", 0, none, 0, 0.5, 2.0},
        {"inner key", 1, 0.2, 1.0, 0.9, 3.0},
        {"last key", 2, 0.5, 2.0, none, 0},
        {"index at the count", 3, 0.0, 0.6, 1.0, 0.6},
        {"index far beyond", 100, 0.0, 0.6, 1.0, 0.6},
    };
    for (const Case& c : cases) {
        const auto bounds = envelope.envelopeIntervalOf(c.index);
        EXPECT_EQ(bool(bounds.first), !std::isnan(c.leftStep)) << c.what;
        EXPECT_EQ(bool(bounds.second), !std::isnan(c.rightStep)) << c.what;
        if (bounds.first && !std::isnan(c.leftStep)) {
            EXPECT_EQ(bounds.first->step, c.leftStep) << c.what;
            EXPECT_EQ(bounds.first->value, c.leftValue) << c.what;
        }
        if (bounds.second && !std::isnan(c.rightStep)) {
            EXPECT_EQ(bounds.second->step, c.rightStep) << c.what;
            EXPECT_EQ(bounds.second->value, c.rightValue) << c.what;
        }
    }
    EXPECT_EQ(envelope.keyValues().size(), 3u) << "the envelope itself keeps its keys";

    const auto only = volume({{0.4, 1.0}}).envelopeIntervalOf(0);
    EXPECT_FALSE(only.first);
    EXPECT_FALSE(only.second);
}

TEST(EnvelopeValueTest, EnvelopeIntervalOfATransformationBeyondTheKeysUsesItsDefault) {
    Envelope::Transformation envelope;
    envelope.defaultValue = picture(QTransform::fromTranslate(3, 4), 40);
    const auto bounds = envelope.envelopeIntervalOf(0);
    ASSERT_TRUE(bounds.first && bounds.second);
    EXPECT_EQ(bounds.first->step, 0.0);
    EXPECT_EQ(bounds.second->step, 1.0);
    EXPECT_EQ(bounds.first->value, envelope.defaultValue);
    EXPECT_EQ(bounds.second->value, envelope.defaultValue);
}

TEST(EnvelopeValueTest, ReversedMirrorsStepsAndTakesTheTypesDefault) {
    Envelope::Volume envelope = volume({{0.2, 1.0}, {0.9, 3.0}});
    envelope.defaultValue = 0.25;
    const Envelope::Volume back = envelope.reversed();
    ASSERT_EQ(back.keyValues().size(), 2u);
    EXPECT_NEAR(back.keyValues()[0].step, 0.1, 1e-15);
    EXPECT_EQ(back.keyValues()[0].value, 3.0);
    EXPECT_NEAR(back.keyValues()[1].step, 0.8, 1e-15);
    EXPECT_EQ(back.keyValues()[1].value, 1.0);
    EXPECT_EQ(back.defaultValue, 1.0);
    EXPECT_EQ(envelope.keyValues()[0].step, 0.2) << "the envelope itself is unchanged";

    Envelope::Transformation pictures;
    pictures.defaultValue = picture(QTransform::fromTranslate(1, 1), 10);
    Envelope::Transformation::Key key;
    key.step = 0.25;
    key.value = picture(QTransform::fromScale(2, 2), 30);
    pictures.addKeyValue(key);
    const Envelope::Transformation picturesBack = pictures.reversed();
    ASSERT_EQ(picturesBack.keyValues().size(), 1u);
    EXPECT_EQ(picturesBack.keyValues()[0].step, 0.75);
    EXPECT_EQ(picturesBack.keyValues()[0].value, key.value);
    EXPECT_EQ(picturesBack.defaultValue, Transformation::Object());
}

}  // namespace
