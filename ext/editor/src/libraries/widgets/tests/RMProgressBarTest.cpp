#include <widgets/RMProgressBar.h>

#include "Printers.h"
#include "Screenshots.h"

#include <QtCore/QPropertyAnimation>
#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

const QColor kLine(255, 0, 0);
const QColor kShadow(0, 160, 0);
const QColor kInner(0, 0, 255);

// A 100 x 100 ring: the outer stroke covers radii 40 to 50 around the
// centre, the inner one radii 20 to 30.
class RMProgressBarTest : public testing::Test {
protected:
    void SetUp() override {
        bar.resize(100, 100);
        bar.setLineColor(kLine);
        bar.setLineShadowColor(kShadow);
        bar.setLineInnerColor(kInner);
    }

    // The pixel at `radius` from the centre of `image` and `degrees`
    // counter-clockwise from three o'clock.
    static QColor at(const QImage& image, double radius, double degrees, QPoint centre = QPoint(50, 50)) {
        const double a = qDegreesToRadians(degrees);
        return QColor(image.pixel(qRound(centre.x() + radius * std::cos(a)), qRound(centre.y() - radius * std::sin(a))));
    }

    QImage paint() {
        bar.setInnerAngle(90);
        return bar.grab().toImage();
    }

    RMProgressBar bar;
};

TEST_F(RMProgressBarTest, CaptionShowsTheTruncatedPercentage) {
    struct Case {
        int minimum, maximum, value;
        const char* format;
        const char* caption;
    };
    for (const Case& c : {Case{0, 100, 0, nullptr, "0%"}, Case{0, 100, 24, nullptr, "24%"},
                          Case{0, 100, 100, nullptr, "100%"}, Case{0, 3, 1, nullptr, "33%"},
                          Case{100, 300, 150, nullptr, "25%"}, Case{0, 100, 24, "%1 percent", "24 percent"},
                          Case{0, 0, 0, nullptr, "0%"}}) {
        bar.setRange(c.minimum, c.maximum);
        bar.setValue(c.value == 0 ? 1 : 0);
        bar.setValue(c.value);
        bar.setLabelFormat(c.format ? c.format : "%1%");
        EXPECT_EQ(bar.caption(), c.caption) << c.minimum << ".." << c.maximum << " at " << c.value;
    }
}

TEST_F(RMProgressBarTest, NewFormatAppliesAtOnce) {
    bar.setValue(24);
    bar.setLabelFormat("%1 / 100");
    EXPECT_EQ(bar.caption(), "24 / 100");
}

TEST_F(RMProgressBarTest, ProgressArcRunsClockwiseFromTwelve) {
    bar.setValue(24);  // a sweep of 86 degrees: from 90 down to 4
    const QImage image = paint();
    saveScreenshot(&bar, "RMProgressBar");
    EXPECT_EQ(at(image, 45, 80), kLine);
    EXPECT_EQ(at(image, 45, 10), kLine);
    EXPECT_EQ(at(image, 45, -2), kShadow);
    EXPECT_EQ(at(image, 45, 180), kShadow);
    EXPECT_EQ(at(image, 45, 100), kShadow);
    EXPECT_EQ(at(image, 25, 45), kInner);
    EXPECT_NE(at(image, 25, 180), kInner);
}

TEST_F(RMProgressBarTest, EmptyAndFullBars) {
    bar.setValue(0);
    QImage image = paint();
    for (double angle : {80.0, 0.0, -90.0, 180.0})
        EXPECT_EQ(at(image, 45, angle), kShadow) << angle;

    bar.setValue(100);
    image = paint();
    for (double angle : {80.0, 0.0, -90.0, 180.0})
        EXPECT_EQ(at(image, 45, angle), kLine) << angle;
}

TEST_F(RMProgressBarTest, EmptyRangeDrawsAnEmptyRing) {
    bar.setRange(0, 0);
    bar.setValue(0);
    const QImage image = paint();
    for (double angle : {80.0, -90.0})
        EXPECT_EQ(at(image, 45, angle), kShadow) << angle;
    EXPECT_NE(at(image, 25, 45), kInner);
}

TEST_F(RMProgressBarTest, NonSquareBarCentresACircleOfTheSmallerSide) {
    bar.resize(200, 100);
    bar.setValue(100);
    const QImage image = bar.grab().toImage();
    const QPoint centre(100, 50);  // the 100-pixel square starts at x = 199 / 2 - 99 / 2
    EXPECT_EQ(at(image, 45, 180, centre), kLine);
    EXPECT_EQ(at(image, 45, 0, centre), kLine);
    EXPECT_NE(QColor(image.pixel(10, 50)), kLine) << "nothing outside the circle";
}

TEST_F(RMProgressBarTest, InnerArcTurnsUntilTheValueReaches100) {
    EXPECT_FALSE(bar.isAnimating());
    bar.setValue(24);
    EXPECT_TRUE(bar.isAnimating());
    bar.setValue(60);
    EXPECT_EQ(bar.findChildren<QPropertyAnimation*>().size(), 1);
    bar.setValue(100);
    EXPECT_FALSE(bar.isAnimating());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bar.findChildren<QPropertyAnimation*>().isEmpty());

    bar.setValue(30);
    ASSERT_TRUE(bar.isAnimating());
    auto* animation = bar.findChild<QPropertyAnimation*>();
    EXPECT_EQ(animation->startValue().toInt(), 90);
    EXPECT_EQ(animation->endValue().toInt(), -270);
    EXPECT_EQ(animation->loopCount(), -1);
}

}  // namespace
