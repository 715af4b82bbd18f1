#include <interface/Animation/Item.h>
#include <interface/Envelope/Functions.h>
#include <interface/Envelope/PanAndZoom.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Transformation/Object.h>

#include <engine/Matrix3x3.h>

#include <gtest/gtest.h>

#include <boost/function/function_base.hpp>

#include <QtGui/QTransform>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

const Envelope::Volume* const noVolume = nullptr;
const Envelope::Transformation* const noTransformation = nullptr;

Transformation::Object picture(const QTransform& matrix, int opacity) {
    Transformation::Object value;
    value.matrix = Types::Transform::fromQTransform(matrix);
    value.opacity = opacity;
    return value;
}

// The angle by which a matrix turns the x axis, in degrees in [0, 360).
double angleOf(const Types::Transform& m) {
    double angle = std::atan2(m.m12, m.m11) * 180 / 3.141592653589793;
    return angle < 0 ? angle + 360 : angle;
}

std::vector<double> elements(const Korvel::Proc::Matrix3x3& m) {
    return {m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33};
}

std::vector<double> elements(const Types::Transform& m) {
    return {m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33};
}

TEST(TransformationInterpolatorTest, BlendsAngleScaleOffsetAndOpacity) {
    struct Case {
        const char* what;
        QTransform from, to;
        int opacityFrom, opacityTo;
        double t;
        double angle, sx, sy, tx, ty;
        int opacity;
    };
    const Case cases[] = {
        {"350 to 10 degrees goes through 360", QTransform().rotate(350), QTransform().rotate(10), 100, 100, 0.5, 0, 1,
         1, 0, 0, 100},
        {"10 to 350 degrees goes back through 0", QTransform().rotate(10), QTransform().rotate(350), 100, 100, 0.25,
         5, 1, 1, 0, 0, 100},
        {"opposite angles turn backwards", QTransform(), QTransform().rotate(180), 100, 100, 0.5, 270, 1, 1, 0, 0,
         100},
        {"scale per axis", QTransform::fromScale(1, 2), QTransform::fromScale(3, 4), 100, 100, 0.5, 0, 2, 3, 0, 0,
         100},
        {"offsets", QTransform::fromTranslate(-10, 20), QTransform::fromTranslate(30, 40), 100, 100, 0.75, 0, 1, 1,
         20, 35, 100},
        {"opacity rounds half up", QTransform(), QTransform(), 50, 51, 0.5, 0, 1, 1, 0, 0, 51},
        {"opacity just below a half", QTransform(), QTransform(), 0, 100, 0.004, 0, 1, 1, 0, 0, 0},
        {"scaled and turned key at t = 0", QTransform::fromScale(2, 3) * QTransform().rotate(30), QTransform(), 100,
         100, 0, 30, 2, 3, 0, 0, 100},
    };
    for (const Case& c : cases) {
        // Steps 2 to 6: the ratio is (step - 2) / 4.
        const Transformation::Object value = Envelope::TransformationInterpolator::interpolate(
            2, 6, 2 + 4 * c.t, picture(c.from, c.opacityFrom), picture(c.to, c.opacityTo));
        const Types::Transform& m = value.matrix;
        const double radians = c.angle * 3.141592653589793 / 180;
        EXPECT_NEAR(m.m11, c.sx * std::cos(radians), 1e-12) << c.what;
        EXPECT_NEAR(m.m12, c.sx * std::sin(radians), 1e-12) << c.what;
        EXPECT_NEAR(m.m21, -c.sy * std::sin(radians), 1e-12) << c.what;
        EXPECT_NEAR(m.m22, c.sy * std::cos(radians), 1e-12) << c.what;
        EXPECT_NEAR(m.m31, c.tx, 1e-12) << c.what;
        EXPECT_NEAR(m.m32, c.ty, 1e-12) << c.what;
        EXPECT_EQ(m.m13, 0.0) << c.what;
        EXPECT_EQ(m.m23, 0.0) << c.what;
        EXPECT_EQ(m.m33, 1.0) << c.what;
        EXPECT_EQ(value.opacity, c.opacity) << c.what;
    }
}

TEST(TransformationInterpolatorTest, MirroringComesBackAsAHalfTurn) {
    const Transformation::Object value = Envelope::TransformationInterpolator::interpolate(
        0, 1, 0, picture(QTransform::fromScale(-1, 1), 100), picture(QTransform(), 100));
    EXPECT_NEAR(value.matrix.m11, -1, 1e-12);
    EXPECT_NEAR(value.matrix.m22, -1, 1e-12);
    EXPECT_NEAR(value.matrix.m12, 0, 1e-12);
    EXPECT_NEAR(value.matrix.m21, 0, 1e-12);
    EXPECT_NEAR(angleOf(value.matrix), 180, 1e-9);
}

TEST(TransformationInterpolatorTest, KeysAtOneStepGiveTheLaterValue) {
    const Transformation::Object later = picture(QTransform().shear(0.5, 0) * QTransform::fromTranslate(3, 4), 70);
    const Transformation::Object value =
        Envelope::TransformationInterpolator::interpolate(0.5, 0.5, 0.5, picture(QTransform(), 10), later);
    EXPECT_EQ(value, later);
    EXPECT_NE(value.GetObjectId(), later.GetObjectId()) << "a new object";
}

Envelope::Volume rampDown() {
    Envelope::Volume envelope;
    for (const auto& [step, value] : {std::make_pair(0.25, 0.5), std::make_pair(0.75, 1.5), std::make_pair(1.0, 0.0)}) {
        Envelope::Volume::Key key;
        key.step = step;
        key.value = value;
        envelope.addKeyValue(key);
    }
    return envelope;
}

TEST(EnvelopeFunctionsTest, VolumeReadsTheSourcePositionOfEachInstant) {
    const Envelope::Volume envelope = rampDown();
    // The clip shows the source from 250 to 750 of 1000: steps 0.25 to 0.75.
    const Envelope::GainFunction gain = Envelope::envelopeFunction(250, 1000, 500, &envelope);
    const Envelope::GainFunction none = Envelope::envelopeFunction(250, 1000, 500, noVolume);
    struct Case {
        long long position, start, end;
        double expected;
    };
    const Case cases[] = {
        {0, 0, 100, 0.5},
        {25, 0, 100, 0.75},
        {50, 0, 100, 1.0},
        {100, 0, 100, 1.5},
        {1050, 1000, 1100, 1.0},
        // Beyond the range the source goes on: step 1.0, then before step 0.25.
        {150, 0, 100, 0.0},
        {-100, 0, 100, 0.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gain(c.position, c.start, c.end), c.expected) << c.position << " in " << c.start << ".." << c.end;
        EXPECT_EQ(none(c.position, c.start, c.end), 1.0);
    }
}

TEST(EnvelopeFunctionsTest, FunctionsKeepTheirOwnCopyOfTheEnvelope) {
    auto volumeEnvelope = std::make_unique<Envelope::Volume>(rampDown());
    const Envelope::GainFunction gain = Envelope::envelopeFunction(0, 1000, 1000, volumeEnvelope.get());
    auto pictures = std::make_unique<Envelope::Transformation>();
    Envelope::Transformation::Key key;
    key.value = picture(QTransform::fromTranslate(5, 6), 40);
    pictures->addKeyValue(key);
    const Envelope::TransformationFunction transform = Envelope::envelopeFunction(0, 1000, 1000, pictures.get());

    volumeEnvelope->removeKeyValue(0);
    pictures->removeKeyValue(0);
    volumeEnvelope.reset();
    pictures.reset();
    EXPECT_EQ(gain(0, 0, 1000), 0.5);
    Korvel::Proc::Matrix3x3 matrix;
    double opacity = 0;
    transform(0.5, matrix, opacity);
    EXPECT_EQ(matrix.m31, 5.0);
    EXPECT_EQ(opacity, 0.4);
}

TEST(EnvelopeFunctionsTest, DegenerateLayoutsGiveNumbers) {
    const Envelope::Volume envelope = rampDown();
    // A range without length reads its start; a source without duration its first step.
    EXPECT_EQ(Envelope::envelopeFunction(500, 1000, 500, &envelope)(7, 7, 7), 1.0);
    EXPECT_EQ(Envelope::envelopeFunction(500, 0, 500, &envelope)(5, 0, 10), 0.5);
}

TEST(EnvelopeFunctionsTest, Fades) {
    struct Case {
        const char* what;
        long long fadeIn, fadeOut, position, start, end;
        double expected;
    };
    const Case cases[] = {
        {"inside the fade in", 1000, 1000, 500, 0, 10000, 0.5},
        {"between the fades", 1000, 1000, 5000, 0, 10000, 1.0},
        {"inside the fade out", 1000, 1000, 9750, 0, 10000, 0.25},
        {"at the start", 1000, 1000, 0, 0, 10000, 0.0},
        {"at the end", 1000, 1000, 10000, 0, 10000, 0.0},
        {"range shifted", 1000, 1000, 20500, 20000, 30000, 0.5},
        {"overlapping fades multiply", 1000, 1000, 500, 0, 1000, 0.25},
        {"no fade in", 0, 1000, 0, 0, 10000, 1.0},
        {"no fade out", 1000, 0, 10000, 0, 10000, 1.0},
        {"no fades at all, before the range", 0, 0, -5, 0, 10, 1.0},
        {"microseconds", 2000000, 0, 500000, 0, 10000000, 0.25},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Envelope::fadeFunction(c.fadeIn, c.fadeOut)(c.position, c.start, c.end), c.expected) << c.what;
}

TEST(EnvelopeFunctionsTest, CombineMultipliesInOrder) {
    std::vector<std::string> calls;
    const Envelope::GainFunction half = [&calls](long long p, long long s, long long e) {
        calls.push_back("f " + std::to_string(p) + " " + std::to_string(s) + " " + std::to_string(e));
        return 0.5;
    };
    const Envelope::GainFunction most = [&calls](long long p, long long s, long long e) {
        calls.push_back("g " + std::to_string(p) + " " + std::to_string(s) + " " + std::to_string(e));
        return 0.8;
    };
    EXPECT_DOUBLE_EQ(Envelope::combine(half, most)(3, 1, 9), 0.4);
    EXPECT_EQ(calls, (std::vector<std::string>{"f 3 1 9", "g 3 1 9"}));

    const Envelope::GainFunction gain =
        Envelope::combine(Envelope::fadeFunction(1000, 1000), Envelope::envelopeFunction(0, 1000, 1000, noVolume));
    EXPECT_EQ(gain(500, 0, 10000), 0.5);
}

TEST(EnvelopeFunctionsTest, CombiningAnEmptyFunctionFailsWhenCalled) {
    const Envelope::GainFunction one = Envelope::fadeFunction(0, 0);
    for (const Envelope::GainFunction& gain :
         {Envelope::combine(Envelope::GainFunction(), one), Envelope::combine(one, Envelope::GainFunction())}) {
        try {
            gain(0, 0, 1);
            ADD_FAILURE() << "no exception";
        } catch (const boost::bad_function_call& e) {
            EXPECT_STREQ(e.what(), "call to empty boost::function");
        }
    }
}

TEST(EnvelopeFunctionsTest, TransformationAlongTheClip) {
    Envelope::Transformation envelope;
    Envelope::Transformation::Key key;
    key.step = 0.0;
    key.value = picture(QTransform(), 0);
    envelope.addKeyValue(key);
    key.step = 1.0;
    key.value = picture(QTransform::fromScale(2, 2) * QTransform::fromTranslate(100, 50), 100);
    envelope.addKeyValue(key);

    // The clip shows the second half of the source.
    const Envelope::TransformationFunction transform = Envelope::envelopeFunction(500, 1000, 500, &envelope);
    struct Case {
        double position;
        std::vector<double> matrix;
        double opacity;
    };
    const Case cases[] = {
        {0.0, {1.5, 0, 0, 0, 1.5, 0, 50, 25, 1}, 0.5},
        {0.5, {1.75, 0, 0, 0, 1.75, 0, 75, 37.5, 1}, 0.75},
        {1.0, {2, 0, 0, 0, 2, 0, 100, 50, 1}, 1.0},
    };
    for (const Case& c : cases) {
        Korvel::Proc::Matrix3x3 matrix{9, 9, 9, 9, 9, 9, 9, 9, 9};
        double opacity = -1;
        transform(c.position, matrix, opacity);
        const std::vector<double> actual = elements(matrix);
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], c.matrix[i], 1e-12) << c.position << ", element " << i;
        EXPECT_DOUBLE_EQ(opacity, c.opacity) << c.position;
    }

    const Envelope::TransformationFunction identity = Envelope::envelopeFunction(500, 1000, 500, noTransformation);
    Korvel::Proc::Matrix3x3 matrix{9, 9, 9, 9, 9, 9, 9, 9, 9};
    double opacity = -1;
    identity(0.3, matrix, opacity);
    EXPECT_EQ(elements(matrix), (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(opacity, 1.0);
}

TEST(SmoothZoomTest, TwoKeysOneEnlargedAndShiftedByTheDraws) {
    const double zoom = 1.100000023841858;
    const double shift = 0.04500001668930054;
    bool zoomedStart = false, zoomedEnd = false;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        std::srand(seed);
        const int r1 = std::rand(), r2 = std::rand(), r3 = std::rand();
        std::srand(seed);
        const std::unique_ptr<Envelope::Transformation> envelope = PanAndZoom::genSmoothZoom(0.0f, 0.5f);

        ASSERT_EQ(envelope->keyValues().size(), 2u);
        EXPECT_EQ(envelope->keyValues()[0].step, 0.0);
        EXPECT_EQ(envelope->keyValues()[1].step, 0.5);
        const std::size_t zoomed = (r1 & 3) != 0 ? 0 : 1;
        (zoomed == 0 ? zoomedStart : zoomedEnd) = true;
        const double dx = (r2 % 3 - 1) * shift;
        const double dy = (r3 % 3 - 1) * shift;
        EXPECT_EQ(elements(envelope->keyValues()[zoomed].value.matrix),
                  (std::vector<double>{zoom, 0, 0, 0, zoom, 0, dx, dy, 1}))
            << "seed " << seed;
        EXPECT_EQ(elements(envelope->keyValues()[1 - zoomed].value.matrix),
                  (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}))
            << "seed " << seed;
        EXPECT_EQ(envelope->keyValues()[0].value.opacity, 100);
        EXPECT_EQ(envelope->keyValues()[1].value.opacity, 100);
        EXPECT_EQ(envelope->defaultValue, Transformation::Object());

        // At its bounds the zoom shows its keys; half way, half the zoom and half the shift.
        EXPECT_EQ(envelope->valueAt(0.0), envelope->keyValues()[0].value) << "seed " << seed;
        EXPECT_EQ(envelope->valueAt(0.5), envelope->keyValues()[1].value) << "seed " << seed;
        const Types::Transform between = envelope->valueAt(0.25).matrix;
        EXPECT_NEAR(between.m11, (1 + zoom) / 2, 1e-12) << "seed " << seed;
        EXPECT_NEAR(between.m22, (1 + zoom) / 2, 1e-12) << "seed " << seed;
        EXPECT_NEAR(between.m31, dx / 2, 1e-12) << "seed " << seed;
        EXPECT_NEAR(between.m32, dy / 2, 1e-12) << "seed " << seed;
    }
    EXPECT_TRUE(zoomedStart && zoomedEnd) << "the seeds reach both branches";
}

}  // namespace
