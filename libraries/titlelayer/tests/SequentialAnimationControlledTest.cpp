#include <titlelayer/PropertyAnimationControlled.h>
#include <titlelayer/SequentialAnimationControlled.h>

#include <QtWidgets/QGraphicsObject>

#include <gtest/gtest.h>

namespace {

class Target : public QGraphicsObject {
public:
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

PropertyAnimationControlled* animate(Target& target, const QByteArray& name, const QVariant& from,
                                     const QVariant& to) {
    auto* animation = new PropertyAnimationControlled(&target, name, nullptr);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(1000);
    return animation;
}

// Fade in (opacity) then move (pos), positioned by time as the wrapper does.
struct FadeThenMove : testing::Test {
    Target target;
    SequentialAnimationControlled sequence{nullptr};
    void SetUp() override {
        sequence.addAnimation(animate(target, "opacity", 0.0, 1.0));
        sequence.addAnimation(animate(target, "pos", QPointF(0, 0), QPointF(100, 0)));
        sequence.start();
        sequence.pause();
    }
};

TEST_F(FadeThenMove, TheFirstMemberWritesItsProperty) {
    sequence.setCurrentTime(500);
    EXPECT_DOUBLE_EQ(0.5, target.opacity());
    EXPECT_EQ(QPointF(0, 0), target.pos());
}

TEST_F(FadeThenMove, WhileMovingTheFadeIsResetOnEveryUpdate) {
    sequence.setCurrentTime(1500);
    EXPECT_DOUBLE_EQ(1.0, target.opacity()) << "opacity back to its default";
    EXPECT_EQ(QPointF(50, 0), target.pos());

    target.setOpacity(0.3);
    sequence.setCurrentTime(1600);
    EXPECT_DOUBLE_EQ(1.0, target.opacity());
    EXPECT_EQ(QPointF(60, 0), target.pos());
}

TEST_F(FadeThenMove, SteppingBackIntoTheFadeResetsTheMove) {
    sequence.setCurrentTime(1500);
    sequence.setCurrentTime(250);
    EXPECT_DOUBLE_EQ(0.25, target.opacity());
    EXPECT_EQ(QPointF(0, 0), target.pos());
}

TEST(SequentialAnimationControlled, AMemberOnTheCurrentPropertyIsNotReset) {
    Target target;
    target.setPos(7, 7);
    SequentialAnimationControlled sequence(nullptr);
    sequence.addAnimation(animate(target, "pos", QPointF(0, 0), QPointF(100, 0)));
    sequence.addAnimation(animate(target, "pos", QPointF(100, 0), QPointF(100, 100)));
    sequence.start();
    sequence.pause();
    sequence.setCurrentTime(1500);
    EXPECT_EQ(QPointF(100, 50), target.pos()) << "the first member would have put back (7, 7)";
}

TEST(SequentialAnimationControlled, DuringAPauseEveryControlledMemberIsReset) {
    Target target;
    SequentialAnimationControlled sequence(nullptr);
    sequence.addAnimation(animate(target, "opacity", 0.0, 0.5));
    sequence.addPause(1000);
    sequence.start();
    sequence.pause();
    sequence.setCurrentTime(500);
    EXPECT_DOUBLE_EQ(0.25, target.opacity());
    sequence.setCurrentTime(1500);
    EXPECT_DOUBLE_EQ(1.0, target.opacity());
}

TEST(SequentialAnimationControlled, IgnoresTimeWhenNotPaused) {
    Target target;
    SequentialAnimationControlled sequence(nullptr);
    sequence.addAnimation(animate(target, "opacity", 0.0, 1.0));
    sequence.addAnimation(animate(target, "pos", QPointF(0, 0), QPointF(100, 0)));
    target.setOpacity(0.3);

    sequence.setCurrentTime(1500);  // stopped
    sequence.start();
    sequence.setCurrentTime(1500);  // running
    EXPECT_DOUBLE_EQ(0.3, target.opacity()) << "no member was reset";
    EXPECT_EQ(QPointF(0, 0), target.pos());
    sequence.stop();
}

}  // namespace
