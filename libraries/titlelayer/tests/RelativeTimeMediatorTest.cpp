#include <titlelayer/RelativeTimeMediator.h>

#include <QtCore/QEasingCurve>
#include <QtCore/QTimeLine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <ostream>

#include <climits>

namespace {

struct WindowCase {
    const char* name;
    int start;
    int end;
    int source;
    int relative;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class MediatorWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(MediatorWindow, PassesTheSourceOnAndHoldsTheRelativeTimeAtTheEdges) {
    const WindowCase& c = GetParam();
    RelativeTimeMediator mediator(nullptr);
    mediator.setRelativeRange(c.start, c.end);
    QSignalSpy source(&mediator, &RelativeTimeMediator::sourceTimeChanged);
    QSignalSpy relative(&mediator, &RelativeTimeMediator::timeChanged);

    mediator.setCurrentTime(c.source);

    ASSERT_EQ(1, source.count());
    EXPECT_EQ(c.source, source.at(0).at(0).toInt());
    ASSERT_EQ(1, relative.count());
    EXPECT_EQ(c.relative, relative.at(0).at(0).toInt());
}

INSTANTIATE_TEST_SUITE_P(
    Times, MediatorWindow,
    testing::Values(WindowCase{"LongBefore", 1000, 3000, 0, 0},
                    WindowCase{"JustBefore", 1000, 3000, 999, 0},
                    WindowCase{"AtStart", 1000, 3000, 1000, 0},
                    WindowCase{"Inside", 1000, 3000, 1750, 750},
                    WindowCase{"AtEnd", 1000, 3000, 3000, 2000},
                    WindowCase{"JustAfter", 1000, 3000, 3001, 2000},
                    WindowCase{"LongAfter", 1000, 3000, 100000, 2000},
                    WindowCase{"NegativeSource", 1000, 3000, -500, 0},
                    WindowCase{"EmptyWindowBefore", 2000, 2000, 1999, 0},
                    WindowCase{"EmptyWindowAfter", 2000, 2000, 2001, 0},
                    WindowCase{"ReversedWindow", 3000, 1000, 2000, 0},
                    WindowCase{"WholeClockWindow", INT_MIN, INT_MAX, INT_MAX, INT_MAX},
                    WindowCase{"UnsetRange", 0, 0, 500, 0}),
    [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

TEST(RelativeTimeMediator, RangeIsZeroUntilSet) {
    RelativeTimeMediator mediator(nullptr);
    EXPECT_EQ(qMakePair(0, 0), mediator.range());
    mediator.setRelativeRange(1000, 3000);
    EXPECT_EQ(qMakePair(1000, 3000), mediator.range());
}

TEST(RelativeTimeMediator, FollowsTheFramesOfItsTimeLine) {
    QTimeLine timeline(10000);
    timeline.setEasingCurve(QEasingCurve::Linear);
    timeline.setFrameRange(0, 10000);
    RelativeTimeMediator mediator(&timeline, nullptr);
    mediator.setRelativeRange(1000, 3000);
    QSignalSpy relative(&mediator, &RelativeTimeMediator::timeChanged);

    timeline.setCurrentTime(2500);

    ASSERT_EQ(1, relative.count());
    EXPECT_EQ(1500, relative.at(0).at(0).toInt());
}

TEST(RelativeTimeMediator, NullTimeLineReactsOnlyToDirectCalls) {
    const QTimeLine* none = nullptr;
    QObject parent;
    auto* mediator = new RelativeTimeMediator(none, &parent);
    EXPECT_EQ(&parent, mediator->parent());
    QSignalSpy relative(mediator, &RelativeTimeMediator::timeChanged);
    mediator->setRelativeRange(0, 100);
    mediator->setCurrentTime(40);
    ASSERT_EQ(1, relative.count());
    EXPECT_EQ(40, relative.at(0).at(0).toInt());
}

}  // namespace
