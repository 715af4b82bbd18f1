#include <qtaids/PropertyTimeSwitcher.h>

#include <gtest/gtest.h>

namespace {

using Korvel::Util::PropertyTimeSwitcher;

TEST(PropertyTimeSwitcher, SwitchesAtTheRangeBounds) {
    QObject target;
    target.setProperty("visible", true);
    auto* switcher = new PropertyTimeSwitcher("visible", false, &target);
    switcher->setRange(1000, 3000, true);

    struct Case {
        int time;
        bool visible;
    };
    const Case cases[] = {{0, false}, {999, false}, {1000, true}, {2999, true}, {3000, false}, {5000, false},
                          {1500, true}};
    for (const Case& c : cases) {
        switcher->setCurrentTime(c.time);
        EXPECT_EQ(c.visible, target.property("visible").toBool()) << c.time;
    }
}

TEST(PropertyTimeSwitcher, LeavesThePropertyUntilTheFirstTime) {
    QObject target;
    target.setProperty("visible", true);
    auto* switcher = new PropertyTimeSwitcher("visible", false, &target);
    switcher->setRange(100, 200, true);
    EXPECT_TRUE(target.property("visible").toBool());
    switcher->setCurrentTime(50);
    EXPECT_FALSE(target.property("visible").toBool());
}

TEST(PropertyTimeSwitcher, WritesOnlyChanges) {
    QObject target;
    auto* switcher = new PropertyTimeSwitcher("level", 0, &target);
    switcher->setRange(10, 20, 7);
    switcher->setCurrentTime(15);
    EXPECT_EQ(7, target.property("level").toInt());
    target.setProperty("level", 99);  // someone else changes it meanwhile
    switcher->setCurrentTime(16);
    EXPECT_EQ(99, target.property("level").toInt()) << "same value to show: no write";
    switcher->setCurrentTime(25);
    EXPECT_EQ(0, target.property("level").toInt());
}

TEST(PropertyTimeSwitcher, LaterRangeWinsWhereRangesOverlap) {
    QObject target;
    auto* switcher = new PropertyTimeSwitcher("level", 0, &target);
    switcher->setRange(0, 100, 1);
    switcher->setRange(50, 150, 2);
    EXPECT_EQ(1, switcher->valueAt(10).toInt());
    EXPECT_EQ(2, switcher->valueAt(60).toInt());
    EXPECT_EQ(2, switcher->valueAt(120).toInt());
    EXPECT_EQ(0, switcher->valueAt(150).toInt());
}

TEST(PropertyTimeSwitcher, EmptyRangeNeverSwitches) {
    QObject target;
    auto* switcher = new PropertyTimeSwitcher("visible", false, &target);
    switcher->setRange(500, 500, true);
    switcher->setCurrentTime(500);
    EXPECT_FALSE(target.property("visible").toBool());
}

}  // namespace
