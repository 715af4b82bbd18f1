#include <widgets/KMagnet.h>
#include <widgets/KMagnetSliderThumbPoint.h>
#include <widgets/KSlider.h>
#include <widgets/KSliderThumb.h>

#include "Printers.h"
#include "Input.h"
#include "Screenshots.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

using namespace WidgetInput;

// A horizontal slider of 0..100 whose axis is 200 pixels long, so that the
// value v sits at x = 6 + 2v.
class KSliderTest : public testing::Test {
protected:
    void SetUp() override {
        slider.setOrientation(Qt::Horizontal);
        slider.setRange(0, 100);
        slider.resize(212, 20);
        slider.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
    }

    static int xOf(int value) { return 6 + 2 * value; }

    // Drags a thumb by its centre to the slider point of `target`.
    void drag(KSliderThumb* thumb, std::initializer_list<int> targets) {
        press(thumb, QPoint(7, 7));
        for (int target : targets)
            move(thumb, QPoint(xOf(target), 7) - thumb->pos());
        release(thumb, QPoint(7, 7));
    }

    void click(KSliderThumb* thumb) {
        press(thumb, QPoint(7, 7));
        release(thumb, QPoint(7, 7));
    }

    KSlider slider;
};

TEST_F(KSliderTest, ThumbCentreSitsOnItsValue) {
    KSliderThumb* thumb = slider.defaultThumb();
    for (int value : {0, 10, 55, 100}) {
        slider.setValue(value);
        EXPECT_EQ(thumb->x() + thumb->pointOffset(), xOf(value)) << "value " << value;
        EXPECT_EQ(slider.pointToValue(QPoint(xOf(value), 3)), value);
    }
}

TEST_F(KSliderTest, PointsOutsideTheAxisMapToTheEnds) {
    EXPECT_EQ(slider.pointToValue(QPoint(-40, 0)), 0);
    EXPECT_EQ(slider.pointToValue(QPoint(500, 0)), 100);
}

TEST_F(KSliderTest, EmptyRangePutsThumbAtOffsetAndMapsToMinimum) {
    slider.setRange(5, 5);
    KSliderThumb* thumb = slider.defaultThumb();
    EXPECT_EQ(thumb->value(), 5);
    EXPECT_EQ(thumb->x(), slider.grooveOffset() - thumb->pointOffset());
    for (int x : {0, 50, 211})
        EXPECT_EQ(slider.pointToValue(QPoint(x, 0)), 5);
    slider.setRanges({{5, 5, true}});
    EXPECT_FALSE(slider.grab().isNull());
}

TEST_F(KSliderTest, TooShortWidgetMapsEveryPointToMinimum) {
    for (int width : {12, 8}) {
        slider.resize(width, 20);
        for (int x : {0, 6, 7, 11, 40})
            EXPECT_EQ(slider.pointToValue(QPoint(x, 0)), 0) << "width " << width << " x " << x;
    }
}

TEST_F(KSliderTest, ThumbValueIsLimitedBySliderThenByItsOwnLimits) {
    struct Case {
        const char* name;
        int minimum, maximum, requested, expected;
    };
    const Case cases[] = {
        {"inside", 10, 90, 50, 50},
        {"below own minimum", 10, 90, 5, 10},
        {"above own maximum", 10, 90, 95, 90},
        {"above slider", -1000, 1000, 150, 100},
        {"crossed limits take the maximum", 70, 30, 50, 30},
        {"crossed limits, low request", 70, 30, -5, 30},
    };
    KSliderThumb* thumb = slider.addThumb("other");
    for (const Case& c : cases) {
        thumb->setMinimum(std::numeric_limits<int>::min());
        thumb->setMaximum(std::numeric_limits<int>::max());
        thumb->setMinimum(c.minimum);
        thumb->setMaximum(c.maximum);
        thumb->setValue(c.requested);
        EXPECT_EQ(thumb->value(), c.expected) << c.name;
    }
}

TEST_F(KSliderTest, SliderValueAndDefaultThumbFollowEachOtherOnce) {
    KSliderThumb* thumb = slider.defaultThumb();
    QSignalSpy thumbSpy(thumb, &KSliderThumb::valueChanged);
    QSignalSpy sliderSpy(&slider, &QSlider::valueChanged);

    slider.setValue(30);
    EXPECT_EQ(thumb->value(), 30);
    EXPECT_EQ(thumbSpy.count(), 1);
    EXPECT_EQ(sliderSpy.count(), 1);

    drag(thumb, {60});
    EXPECT_EQ(slider.value(), 60);
    EXPECT_EQ(thumbSpy.count(), 2);
    EXPECT_EQ(sliderSpy.count(), 2);
}

TEST_F(KSliderTest, DraggingReportsStartAndFinishAndNeverToggles) {
    KSliderThumb* thumb = slider.addThumb("marker");
    QSignalSpy started(thumb, &KSliderThumb::dragStarted);
    QSignalSpy finished(thumb, &KSliderThumb::dragFinished);
    QSignalSpy toggled(thumb, &KSliderThumb::toggled);

    press(thumb, QPoint(7, 7));
    EXPECT_FALSE(slider.isSliderDown());
    move(thumb, QPoint(xOf(20), 7) - thumb->pos());
    move(thumb, QPoint(xOf(40), 7) - thumb->pos());
    EXPECT_EQ(started.count(), 1);
    EXPECT_TRUE(slider.isSliderDown());
    EXPECT_EQ(thumb->value(), 40);
    release(thumb, QPoint(7, 7));

    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(slider.isSliderDown());
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_FALSE(thumb->isChecked());
    EXPECT_EQ(slider.value(), 0) << "only the default thumb moves the slider";
}

TEST_F(KSliderTest, ClickSelectsOneThumbAndDeselectingFallsBackToDefault) {
    KSliderThumb* a = slider.addThumb("a");
    KSliderThumb* b = slider.addThumb("b");
    QSignalSpy toggled(a, &KSliderThumb::toggled);

    press(a, QPoint(7, 7));
    EXPECT_FALSE(a->isChecked()) << "a press alone changes nothing";
    EXPECT_EQ(toggled.count(), 0);
    release(a, QPoint(7, 7));
    EXPECT_TRUE(a->isChecked());
    EXPECT_EQ(slider.selectedThumb(), a);

    click(b);
    EXPECT_TRUE(b->isChecked());
    EXPECT_FALSE(a->isChecked());
    EXPECT_EQ(slider.selectedThumb(), b);

    click(b);
    EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(slider.selectedThumb(), slider.defaultThumb());
}

TEST_F(KSliderTest, UnselectableThumbStaysUnchecked) {
    KSliderThumb* thumb = slider.addThumb("fixed");
    thumb->setSelectable(false);
    click(thumb);
    EXPECT_FALSE(thumb->isChecked());
    EXPECT_EQ(slider.selectedThumb(), nullptr);
}

TEST_F(KSliderTest, UndraggableThumbDoesNotMove) {
    KSliderThumb* thumb = slider.addThumb("pinned");
    thumb->setDraggable(false);
    thumb->setValue(10);
    QSignalSpy started(thumb, &KSliderThumb::dragStarted);
    drag(thumb, {50});
    EXPECT_EQ(thumb->value(), 10);
    EXPECT_EQ(started.count(), 0);
}

TEST_F(KSliderTest, DraggedThumbSnapsToMagnetPoints) {
    slider.setValue(50);
    KSliderThumb* thumb = slider.addThumb("cut");
    thumb->setValue(20);
    KMagnetSliderThumbPoint anchor(slider.defaultThumb());
    thumb->magnet()->attachPoint(&anchor, {5, 3, 5, 3});

    // Each step drags on from where the last one ended.
    struct Step {
        int pointer;
        int expected;
        const char* why;
    };
    const Step steps[] = {
        {44, 44, "too far to attract"},
        {46, 50, "attracted while rising"},
        {52, 50, "held while leaving upwards"},
        {54, 54, "released beyond the hold distance"},
        {53, 50, "attracted while falling"},
        {47, 50, "held while leaving downwards"},
        {46, 46, "released below"},
    };
    press(thumb, QPoint(7, 7));
    for (const Step& step : steps) {
        const QPoint pointer = QPoint(xOf(step.pointer), 7) - thumb->pos();
        move(thumb, pointer);
        EXPECT_EQ(thumb->value(), step.expected) << step.why;
    }
    release(thumb, QPoint(7, 7));
    thumb->magnet()->detachPoint(&anchor);
    EXPECT_EQ(thumb->magnet()->moveTo(52), 52);
}

TEST_F(KSliderTest, StickOptionPullsOtherThumbsToDefault) {
    slider.setValue(50);
    KSliderThumb* thumb = slider.addThumb("near");
    slider.setStickToDefault(true, 50);  // 5 value units of 100
    EXPECT_EQ(slider.correctStickValue(thumb, 54), 50);
    EXPECT_EQ(slider.correctStickValue(thumb, 55), 55);
    EXPECT_EQ(slider.correctStickValue(slider.defaultThumb(), 54), 54);
    slider.setStickToDefault(false, 50);
    EXPECT_EQ(slider.correctStickValue(thumb, 54), 54);
}

TEST_F(KSliderTest, GroovePressMovesSelectedOrDefaultThumb) {
    press(&slider, QPoint(xOf(70), 10));
    EXPECT_EQ(slider.value(), 70);
    EXPECT_TRUE(slider.isSliderDown());
    move(&slider, QPoint(xOf(80), 10));
    EXPECT_EQ(slider.value(), 80);
    release(&slider, QPoint(xOf(80), 10));
    EXPECT_FALSE(slider.isSliderDown());

    KSliderThumb* a = slider.addThumb("a");
    click(a);
    press(&slider, QPoint(xOf(25), 10));
    release(&slider, QPoint(xOf(25), 10));
    EXPECT_EQ(a->value(), 25);
    EXPECT_EQ(slider.value(), 80);

    press(&slider, QPoint(xOf(10), 10), Qt::RightButton);
    EXPECT_EQ(a->value(), 25) << "only the left button positions";
}

TEST_F(KSliderTest, NoPositionableThumbLeavesGroovePressAlone) {
    slider.defaultThumb()->setPositionable(false);
    press(&slider, QPoint(xOf(70), 10));
    EXPECT_EQ(slider.value(), 0);
    EXPECT_FALSE(slider.isSliderDown());
}

TEST_F(KSliderTest, WheelAndKeysGoToTheSelectedThumb) {
    KSliderThumb* a = slider.addThumb("a");
    QSignalSpy stepped(a, &KSliderThumb::stepped);

    wheel(&slider, 120);
    EXPECT_EQ(stepped.count(), 0);
    EXPECT_EQ(slider.value(), 0) << "no thumb selected: the wheel does nothing";
    QTest::keyClick(&slider, Qt::Key_Right);
    EXPECT_EQ(slider.value(), 1) << "no thumb selected: keys move the slider";

    click(a);
    wheel(&slider, -240);
    QTest::keyClick(&slider, Qt::Key_Right);
    QTest::keyClick(&slider, Qt::Key_Down);
    ASSERT_EQ(stepped.count(), 3);
    EXPECT_EQ(stepped.at(0).at(0).toInt(), -240);
    EXPECT_EQ(stepped.at(1).at(0).toInt(), 120);
    EXPECT_EQ(stepped.at(2).at(0).toInt(), -120);
    EXPECT_EQ(slider.value(), 1);
    EXPECT_EQ(a->value(), 0);
}

TEST_F(KSliderTest, AddingAnExistingNameReplacesTheThumb) {
    QPointer<KSliderThumb> old = slider.addThumb("x");
    KSliderThumb* fresh = slider.addThumb("x");
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(fresh->name(), "x");
    EXPECT_EQ(fresh->styleTag(), "x");

    QPointer<KSliderThumb> oldDefault = slider.defaultThumb();
    KSliderThumb* newDefault = slider.addThumb("default");
    EXPECT_TRUE(oldDefault.isNull());
    EXPECT_EQ(slider.defaultThumb(), newDefault);
    slider.setValue(42);
    EXPECT_EQ(newDefault->value(), 42);
    newDefault->setValue(12);
    EXPECT_EQ(slider.value(), 12);
}

TEST_F(KSliderTest, RemovingSelectedOrDefaultThumbUpdatesSelection) {
    KSliderThumb* a = slider.addThumb("a");
    click(a);
    slider.removeThumb("a");
    EXPECT_EQ(slider.selectedThumb(), slider.defaultThumb());
    slider.removeThumb("default");
    EXPECT_EQ(slider.defaultThumb(), nullptr);
    EXPECT_EQ(slider.selectedThumb(), nullptr);
    slider.setValue(33);  // no synchronisation left, and no crash
    EXPECT_EQ(slider.value(), 33);
}

TEST_F(KSliderTest, HigherZOrderStacksOnTop) {
    KSliderThumb* low = slider.addThumb("a");
    KSliderThumb* high = slider.addThumb("b");
    high->setZOrder(5);
    low->setZOrder(-3);
    const QObjectList children = slider.children();
    EXPECT_LT(children.indexOf(low), children.indexOf(high));
    low->setZOrder(10);
    const QObjectList restacked = slider.children();
    EXPECT_GT(restacked.indexOf(low), restacked.indexOf(high));
}

TEST_F(KSliderTest, RangeStripsShowFromTheirImagesAtTheNextPaint) {
    slider.setGrooveEmptyStyle("background: rgb(0,0,0); height: 20px;");
    slider.setGrooveNormalStyle("background: rgb(255,0,0); height: 20px;");
    slider.setGrooveSelectedStyle("background: rgb(0,0,255); height: 20px;");
    slider.setGrooveBorderStyle("background: rgb(0,255,0); height: 20px;");
    slider.setRanges({{10, 30, false}, {60, 80, true}});
    const QImage image = slider.grab().toImage();
    saveScreenshot(&slider, "KSlider");
    const int y = image.height() / 2;
    auto at = [&](int x) { return QColor(image.pixel(x, y)); };
    EXPECT_EQ(at(xOf(20)), QColor(255, 0, 0));
    EXPECT_EQ(at(xOf(70)), QColor(0, 0, 255));
    EXPECT_EQ(at(xOf(45)), QColor(0, 0, 0));
    EXPECT_EQ(at(xOf(10)), QColor(0, 255, 0));
    EXPECT_EQ(at(xOf(80)), QColor(0, 255, 0));
}

}  // namespace
