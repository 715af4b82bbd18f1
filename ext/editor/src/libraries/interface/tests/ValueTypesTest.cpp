#include "Tape.h"

#include <interface/Transformation/Object.h>
#include <interface/Types/ClipInfo.h>
#include <interface/Types/Pen.h>
#include <interface/Types/Rect.h>
#include <interface/Types/Transform.h>

#include <gtest/gtest.h>

#include <QtGui/QPen>
#include <QtGui/QTransform>

#include <memory>

namespace {

using Serialize::ISerializable;

template <class T>
T rect(double left, double top, double right, double bottom) {
    T r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    return r;
}

TEST(ValueTypesTest, RectEquality) {
    using Types::Rect;
    struct Case {
        const char* what;
        Rect a, b;
        bool equal;
    };
    const Case cases[] = {
        {"zero and almost zero", rect<Rect>(0, 0, 0, 0), rect<Rect>(1e-13, 0, 0, 0), true},
        {"relative 1e-13", rect<Rect>(1, 0, 0, 0), rect<Rect>(1 + 1e-13, 0, 0, 0), true},
        {"relative 1e-6", rect<Rect>(1, 0, 0, 0), rect<Rect>(1.000001, 0, 0, 0), false},
        {"bottom differs", rect<Rect>(1, 2, 3, 4), rect<Rect>(1, 2, 3, 5), false},
        {"equal edges", rect<Rect>(1, 2, 3, 4), rect<Rect>(1, 2, 3, 4), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
}

TEST(ValueTypesTest, TransformationEquality) {
    Transformation::Object a, b;
    EXPECT_EQ(a, b);
    b.matrix.m31 = 1e-20;
    EXPECT_NE(a, b) << "zero equals only an exact zero";
    b.matrix.m31 = 0;
    b.opacity = 99;
    EXPECT_NE(a, b);
    b.opacity = 100;
    a.matrix.m11 = 2;
    b.matrix.m11 = 2 + 1e-13;
    EXPECT_EQ(a, b);
}

TEST(ValueTypesTest, TransformConvertsToAndFromQt) {
    const QTransform translation = QTransform::fromTranslate(5, 7);
    const Types::Transform t = Types::Transform::fromQTransform(translation);
    EXPECT_EQ(t.m31, 5);
    EXPECT_EQ(t.m32, 7);
    EXPECT_EQ(t.m11, 1);
    EXPECT_EQ(t.toQTransform(), translation);
    const QTransform general(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(Types::Transform::fromQTransform(general).toQTransform(), general);
}

TEST(ValueTypesTest, PenConvertsToAndFromQt) {
    const Types::Pen fromNoBrush = Types::Pen::fromQPen(QPen(Qt::NoBrush, 3));
    EXPECT_FALSE(fromNoBrush.enabled);
    EXPECT_EQ(fromNoBrush.width, 3);

    Types::Pen pen;
    pen.color = 0x80112233u;
    pen.width = 4;
    pen.enabled = false;
    const QPen off = pen.toQPen();
    EXPECT_EQ(off.brush().style(), Qt::NoBrush);
    EXPECT_EQ(off.color().rgba(), 0x80112233u);
    EXPECT_EQ(off.width(), 4);
    EXPECT_EQ(off.capStyle(), Qt::SquareCap);
    EXPECT_EQ(off.joinStyle(), Qt::BevelJoin);

    pen.enabled = true;
    const Types::Pen back = Types::Pen::fromQPen(pen.toQPen());
    EXPECT_TRUE(back.enabled);
    EXPECT_EQ(back.color, 0x80112233u);
    EXPECT_EQ(back.width, 4);
}

std::vector<std::string> bodyOf(const ISerializable& object, bool logging) {
    Tape::Formatter formatter;
    struct Archive : Serialize::ISerializer {
        explicit Archive(Serialize::IFormatter* f) : f(f) {}
        Serialize::ISerializer& operator&(const ISerializable& o) override {
            o.Serialize(*this);
            return *this;
        }
        Serialize::ISerializer& operator&(const ISerializable*) override { return *this; }
        Serialize::IFormatter* formatter() const override { return f; }
        Serialize::IFormatter* f;
    };
    struct Logger : Serialize::ILogger {
        explicit Logger(Serialize::IFormatter* f) : f(f) {}
        Serialize::ILogger& operator&(const ISerializable& o) override {
            o.Logging(*this);
            return *this;
        }
        Serialize::ILogger& operator&(const ISerializable*) override { return *this; }
        Serialize::IFormatter* formatter() const override { return f; }
        Serialize::IFormatter* f;
    };
    if (logging) {
        Logger logger(&formatter);
        object.Logging(logger);
    } else {
        Archive writer(&formatter);
        object.Serialize(writer);
    }
    std::vector<std::string> lines = formatter.lines();
    for (auto& line : lines)  // ids vary from run to run
        if (line.rfind("BodyStart", 0) == 0)
            line = line.substr(0, line.rfind(' '));
    return lines;
}

TEST(ValueTypesTest, ArchiveKeysAndOrder) {
    Types::ClipInfo info;
    info.type = 16;
    info.pipScale = 0.5;
    struct Case {
        const char* what;
        std::vector<std::string> actual, expected;
    };
    const Case cases[] = {
        {"rect lists top before left", bodyOf(Types::Rect(), false),
         {"BodyStart Types::Rect", "Name top", "double", "Name left", "double", "Name bottom", "double",
          "Name right", "double", "BodyEnd"}},
        {"pen", bodyOf(Types::Pen(), false),
         {"BodyStart Types::Pen", "Name color", "uint32_t 4278190080", "Name width", "int32_t 0",
          "Name enabled", "bool 0", "BodyEnd"}},
        {"clip info keeps only its body", bodyOf(info, false), {"BodyStart Types::ClipInfo", "BodyEnd"}},
        {"clip info dumps its fields", bodyOf(info, true),
         {"BodyStart Types::ClipInfo", "Name type", "int32_t 16", "Name trackLevel", "int32_t 0",
          "Name position", "int32_t 0", "Name pipScale", "double", "BodyEnd"}},
        {"transformation", bodyOf(Transformation::Object(), false),
         {"BodyStart Transformation::Object", "Name matrix", "BodyStart Types::Transform", "Name m11", "double",
          "Name m12", "double", "Name m13", "double", "Name m21", "double", "Name m22", "double", "Name m23",
          "double", "Name m31", "double", "Name m32", "double", "Name m33", "double", "BodyEnd",
          "Name opacity", "int32_t 100", "BodyEnd"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

}  // namespace
