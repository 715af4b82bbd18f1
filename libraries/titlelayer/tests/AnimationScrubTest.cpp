// A title-like scene driven by its clock must show the same thing for the
// same time, whatever times were shown before.
#include <titlelayer/PropertyAnimationControlled.h>
#include <titlelayer/RelativeTimeMediator.h>
#include <titlelayer/SequentialAnimationControlled.h>
#include <titlelayer/TimelineAnimationWrapper.h>

#include <QtCore/QEasingCurve>
#include <QtCore/QTimeLine>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsObject>
#include <QtWidgets/QGraphicsScene>

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

class Box : public QGraphicsObject {
public:
    Box(QColor color, QPointF at) : color_(color) { setPos(at); }
    QRectF boundingRect() const override { return {0, 0, 20, 10}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->fillRect(boundingRect(), color_);
    }

private:
    QColor color_;
};

// Four elements on one clock: a box sliding in over (1000, 3000); a box
// fading in, holding, then turning over (2000, 6000); a box whose window
// is empty, at 5000; a box fading out from its own opacity, with no start
// value given, over (7000, 9000).
struct Title {
    QGraphicsScene scene{0, 0, 200, 100};
    QTimeLine clock{10000};
    Box* slide = new Box(Qt::red, {10, 10});
    Box* fadeTurn = new Box(Qt::blue, {100, 50});
    Box* blink = new Box(Qt::green, {150, 20});
    Box* fadeOut = new Box(Qt::black, {150, 70});

    Title() {
        clock.setEasingCurve(QEasingCurve::Linear);
        clock.setFrameRange(0, 10000);
        for (Box* box : {slide, fadeTurn, blink, fadeOut})
            scene.addItem(box);

        auto* move = new PropertyAnimationControlled(slide, "pos", nullptr);
        move->setStartValue(QPointF(-20, 10));
        move->setDuration(2000);
        move->setEndValue(QPointF(60, 10));
        drive(slide, move, 1000, 3000);

        auto* sequence = new SequentialAnimationControlled(nullptr);
        auto* fade = new PropertyAnimationControlled(fadeTurn, "opacity", nullptr);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->setDuration(1000);
        sequence->addAnimation(fade);
        sequence->addPause(2000);
        auto* turn = new PropertyAnimationControlled(fadeTurn, "rotation", nullptr);
        turn->setStartValue(0.0);
        turn->setEndValue(90.0);
        turn->setDuration(1000);
        sequence->addAnimation(turn);
        drive(fadeTurn, sequence, 2000, 6000);

        auto* grow = new PropertyAnimationControlled(blink, "scale", nullptr);
        grow->setStartValue(0.5);
        grow->setEndValue(2.0);
        grow->setDuration(1000);
        drive(blink, grow, 5000, 5000);

        fadeOut->setOpacity(0.6);
        auto* vanish = new PropertyAnimationControlled(fadeOut, "opacity", nullptr);
        vanish->setEndValue(0.0);
        vanish->setDuration(2000);
        drive(fadeOut, vanish, 7000, 9000);
    }

    void drive(QGraphicsObject* item, QAbstractAnimation* animation, int from, int to) {
        auto* mediator = new RelativeTimeMediator(&clock, item);
        mediator->setRelativeRange(from, to);
        auto* wrapper = new TimelineAnimationWrapper(animation, item);
        QObject::connect(mediator, &RelativeTimeMediator::timeChanged, wrapper,
                         &TimelineAnimationWrapper::setCurrentTime);
    }

    void show(int time) { clock.setCurrentTime(time); }

    QImage render() {
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter);
        return image;
    }
};

struct Look {
    QPointF slidePos;
    qreal fadeOpacity;
    qreal turnRotation;
    qreal blinkScale;
    qreal fadeOutOpacity;
    QImage picture;
};

Look look(Title& title) {
    return {title.slide->pos(), title.fadeTurn->opacity(), title.fadeTurn->rotation(), title.blink->scale(),
            title.fadeOut->opacity(), title.render()};
}

Look freshLook(int time) {
    Title title;
    title.show(time);
    return look(title);
}

std::vector<int> times() {
    // Before, at and inside each window, at its edges and after it.
    return {1, 500, 999, 1000, 1001, 1500, 2000, 2500, 2999, 3000, 3001, 3500, 4000,
            4500, 4999, 5000, 5001, 5500, 5999, 6000, 6001, 7000, 7500, 8000, 9000, 9500, 10000};
}

struct ScrubCase {
    const char* name;
    std::vector<int> order;
};

void PrintTo(const ScrubCase& c, std::ostream* os) { *os << c.name; }

std::vector<int> shuffled(unsigned seed) {
    std::vector<int> order = times();
    std::mt19937 random(seed);
    std::shuffle(order.begin(), order.end(), random);
    return order;
}

std::vector<int> reversed() {
    std::vector<int> order = times();
    std::reverse(order.begin(), order.end());
    return order;
}

// Alternates far ends and middles: jumps out of windows both ways.
std::vector<int> jumping() {
    const std::vector<int> all = times();
    std::vector<int> order;
    for (size_t i = 0, j = all.size() - 1; i <= j; ++i, --j) {
        order.push_back(all[j]);
        if (i != j)
            order.push_back(all[i]);
        if (j == 0)
            break;
    }
    return order;
}

class Scrub : public testing::TestWithParam<ScrubCase> {};

TEST_P(Scrub, EveryTimeLooksAsInAFreshScene) {
    Title title;
    for (int time : GetParam().order) {
        title.show(time);
        const Look seen = look(title);
        const Look fresh = freshLook(time);
        EXPECT_EQ(fresh.slidePos, seen.slidePos) << "at " << time;
        EXPECT_DOUBLE_EQ(fresh.fadeOpacity, seen.fadeOpacity) << "at " << time;
        EXPECT_DOUBLE_EQ(fresh.turnRotation, seen.turnRotation) << "at " << time;
        EXPECT_DOUBLE_EQ(fresh.blinkScale, seen.blinkScale) << "at " << time;
        EXPECT_DOUBLE_EQ(fresh.fadeOutOpacity, seen.fadeOutOpacity) << "at " << time;
        EXPECT_TRUE(fresh.picture == seen.picture) << "picture differs at " << time;
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, Scrub,
                         testing::Values(ScrubCase{"Forward", times()}, ScrubCase{"Backward", reversed()},
                                         ScrubCase{"Jumping", jumping()}, ScrubCase{"Random1", shuffled(1)},
                                         ScrubCase{"Random2", shuffled(2)}, ScrubCase{"Random3", shuffled(3)},
                                         ScrubCase{"InsideThenPastTheEnd", {2900, 3500}},
                                         ScrubCase{"InsideThenBeforeTheStart", {1100, 500}},
                                         ScrubCase{"PastTheEndThenBackInside", {9500, 8000}}),
                         [](const testing::TestParamInfo<ScrubCase>& info) { return std::string(info.param.name); });

struct StateCase {
    const char* name;
    int time;
    QPointF slidePos;
    qreal fadeOpacity;
    qreal turnRotation;
    qreal blinkScale;
    qreal fadeOutOpacity;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class TitleState : public testing::TestWithParam<StateCase> {};

// What the fresh scene shows is what the animations say for that time, held
// at their start before their window and at their end after it.
TEST_P(TitleState, ShowsTheAnimatedValuesForTheTime) {
    const StateCase& c = GetParam();
    const Look fresh = freshLook(c.time);
    EXPECT_EQ(c.slidePos, fresh.slidePos);
    EXPECT_DOUBLE_EQ(c.fadeOpacity, fresh.fadeOpacity);
    EXPECT_DOUBLE_EQ(c.turnRotation, fresh.turnRotation);
    EXPECT_DOUBLE_EQ(c.blinkScale, fresh.blinkScale);
    EXPECT_DOUBLE_EQ(c.fadeOutOpacity, fresh.fadeOutOpacity);
}

INSTANTIATE_TEST_SUITE_P(
    Times, TitleState,
    testing::Values(StateCase{"BeforeAll", 500, {-20, 10}, 0.0, 0.0, 0.5, 0.6},
                    StateCase{"SlideMidway", 2000, {20, 10}, 0.0, 0.0, 0.5, 0.6},
                    StateCase{"FadeMidway", 2500, {40, 10}, 0.5, 0.0, 0.5, 0.6},
                    StateCase{"HoldResetsNothingAnimated", 4000, {60, 10}, 1.0, 0.0, 0.5, 0.6},
                    StateCase{"TurnMidwayResetsTheFade", 5500, {60, 10}, 1.0, 45.0, 0.5, 0.6},
                    StateCase{"FadeOutMidway", 8000, {60, 10}, 1.0, 90.0, 0.5, 0.3},
                    StateCase{"AfterAll", 9500, {60, 10}, 1.0, 90.0, 0.5, 0.0}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

}  // namespace
