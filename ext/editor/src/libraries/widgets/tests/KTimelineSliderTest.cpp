#include <widgets/KSliderThumb.h>
#include <widgets/KTimelineSlider.h>

#include "Printers.h"
#include "Input.h"
#include "Screenshots.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QToolTip>

#include <gtest/gtest.h>

namespace {

using namespace WidgetInput;

class KTimelineSliderTest : public testing::Test {
protected:
    void SetUp() override {
        slider.setOrientation(Qt::Horizontal);
        slider.resize(212, 20);  // 200 pixels of axis
    }

    KTimelineSlider slider;
};

TEST_F(KTimelineSliderTest, MapsTimesAndPositionsOverTheWholeRange) {
    slider.setTimeRange(0, 60000);
    struct Case {
        long long time;
        int position;
    };
    for (const Case& c : {Case{30000, 500}, Case{0, 0}, Case{60000, 1000}, Case{-50, 0}, Case{90000, 1000},
                          Case{29, 0}, Case{30, 1}, Case{31, 1}}) {
        EXPECT_EQ(slider.time2position(c.time), c.position) << "time " << c.time;
    }
    EXPECT_EQ(slider.position2time(500), 30000);
    EXPECT_EQ(slider.position2time(1), 60);
    EXPECT_EQ(slider.position2time(2000), 60000) << "positions are limited to the slider";
}

TEST_F(KTimelineSliderTest, ZoomToBoundsShowsOnlyTheBoundRange) {
    slider.setTimeRange(0, 60000);
    slider.setBoundRange(10000, 20000);
    EXPECT_EQ(slider.time2position(15000), 500);
    EXPECT_EQ(slider.time2position(5000), 0);
    EXPECT_EQ(slider.time2position(25000), 1000);
    EXPECT_EQ(slider.position2time(0), 10000);
    EXPECT_EQ(slider.position2time(1000), 20000);
}

TEST_F(KTimelineSliderTest, LimitToBoundsHoldsTheDefaultThumbBetweenThem) {
    slider.setBoundingMode(KTimelineSlider::LimitToBounds);
    slider.setTimeRange(0, 60000);
    slider.setBoundRange(10000, 20000);
    EXPECT_EQ(slider.time2position(15000), 250);
    KSliderThumb* thumb = slider.defaultThumb();
    EXPECT_EQ(thumb->minimum(), 167);
    EXPECT_EQ(thumb->maximum(), 333);
    thumb->setValue(50);
    EXPECT_EQ(slider.value(), 167);
    EXPECT_EQ(slider.time(), 10000) << "the thumb's lower limit maps to exactly the left bound";
    thumb->setValue(900);
    EXPECT_EQ(slider.value(), 333);
    EXPECT_EQ(slider.time(), 20000);
}

TEST_F(KTimelineSliderTest, MappingKeepsTheOrderOfTimesInBothModes) {
    for (auto mode : {KTimelineSlider::ZoomToBounds, KTimelineSlider::LimitToBounds}) {
        KTimelineSlider s;
        s.setBoundingMode(mode);
        s.setTimeRange(1000, 61000);
        s.setBoundRange(12000, 47000);
        int lastPosition = -1;
        long long lastTime = -1;
        for (long long t = 0; t <= 62000; t += 250) {
            const int position = s.time2position(t);
            EXPECT_GE(position, lastPosition) << "mode " << mode << " time " << t;
            const long long back = s.position2time(position);
            EXPECT_GE(back, lastTime) << "mode " << mode << " time " << t;
            EXPECT_GE(back, 12000) << "mode " << mode << " time " << t;
            EXPECT_LE(back, 47000) << "mode " << mode << " time " << t;
            lastPosition = position;
            lastTime = back;
        }
    }
}

TEST_F(KTimelineSliderTest, SetTimeStoresThePositionsTimeAndEmitsOnChangeOnly) {
    slider.setTimeRange(0, 60000);
    QSignalSpy spy(&slider, &KTimelineSlider::timeChanged);
    slider.setTime(30010);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toLongLong(), 30000);
    EXPECT_EQ(slider.time(), 30000);

    slider.setTime(30020);  // the same position
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(slider.time(), 30000);
}

TEST_F(KTimelineSliderTest, DraggingEmitsTheNewTimeOnce) {
    slider.setTimeRange(0, 60000);
    slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
    QSignalSpy spy(&slider, &KTimelineSlider::timeChanged);
    KSliderThumb* thumb = slider.defaultThumb();
    press(thumb, QPoint(7, 7));
    move(thumb, QPoint(106, 7) - thumb->pos());
    release(thumb, QPoint(7, 7));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toLongLong(), 30000);
}

TEST_F(KTimelineSliderTest, RemovingBoundsKeepsThePositionUntilTheNextTime) {
    slider.setTimeRange(0, 60000);
    slider.setBoundRange(10000, 20000);
    slider.setTime(15000);
    ASSERT_EQ(slider.value(), 500);
    slider.removeBoundRange();
    EXPECT_EQ(slider.value(), 500);
    EXPECT_EQ(slider.leftBound(), -1);
    EXPECT_EQ(slider.defaultThumb()->minimum(), 0);
    EXPECT_EQ(slider.defaultThumb()->maximum(), 1000);
    slider.setTime(15001);
    EXPECT_EQ(slider.value(), 250);
}

TEST_F(KTimelineSliderTest, EmptyRangesMapToTheStart) {
    slider.setTimeRange(5000, 5000);
    EXPECT_EQ(slider.time2position(5000), 0);
    EXPECT_EQ(slider.position2time(700), 5000);
    slider.setRange(0, 0);
    EXPECT_EQ(slider.position2time(0), 5000);
}

TEST_F(KTimelineSliderTest, ResetReturnsToZeroSilently) {
    slider.setTimeRange(0, 60000);
    slider.setTime(30000);
    QSignalSpy spy(&slider, &KTimelineSlider::timeChanged);
    slider.reset();
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(slider.time(), 0);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(KTimelineSliderTest, TooltipShowsTheShortestLosslessFormat) {
    slider.setTimeRange(0, 3725000);  // 1:02:05
    slider.setDisplayFormatList({"mm:ss", "hh:mm:ss"});
    slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
    struct Case {
        int x;
        const char* expected;
    };
    for (const Case& c : {Case{206, "01:02:05"}, Case{300, "01:02:05"}, Case{106, "31:02"}, Case{0, "00:00"}}) {
        hover(&slider, QPoint(c.x, 10));
        EXPECT_EQ(QToolTip::text(), c.expected) << "x " << c.x;
    }
    slider.setDisplayFormatList({});
    hover(&slider, QPoint(106, 10));
    EXPECT_EQ(QToolTip::text(), "00:31:02");
    saveScreenshot(&slider, "KTimelineSlider");
    QToolTip::hideText();
}

TEST_F(KTimelineSliderTest, TooltipOnAWidgetWithoutAxisShowsTheStart) {
    slider.setTimeRange(0, 60000);
    slider.resize(12, 20);
    slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
    hover(&slider, QPoint(8, 10));
    EXPECT_EQ(QToolTip::text(), "00:00:00");
    QToolTip::hideText();
}

}  // namespace
