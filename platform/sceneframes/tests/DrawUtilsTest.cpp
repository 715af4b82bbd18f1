#include <sceneframes/DrawUtils.h>
#include <sceneframes/StylingObject.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <gtest/gtest.h>

namespace {

// Plain one-pixel pens: red for frames, green for guides; blue when
// highlighted.
class TestStyling : public StylingObject {
public:
    QPen pen(StylingObject::Style style, bool highlighted) const override {
        QPen pen(highlighted ? Qt::blue : style == FrameStyle ? Qt::red : Qt::green);
        pen.setWidth(1);
        if (style == GuideStyle)
            pen.setStyle(Qt::DashLine);
        return pen;
    }
};

QImage canvas() {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

TEST(DrawUtils, PaintFrameOutlinesTheRectangleOnly) {
    TestStyling styling;
    QImage image = canvas();
    QPainter painter(&image);
    painter.setBrush(Qt::yellow);
    DrawUtils::paintFrame(&painter, QRectF(10, 10, 20, 20), &styling, false);
    EXPECT_EQ(QColor(Qt::yellow), painter.brush().color()) << "painter state restored";
    painter.end();
    EXPECT_EQ(QColor(Qt::red).rgba(), image.pixel(10, 20));
    EXPECT_EQ(QColor(Qt::red).rgba(), image.pixel(20, 30));
    EXPECT_EQ(0u, image.pixel(20, 20)) << "inside stays empty";
    EXPECT_EQ(0u, image.pixel(5, 5));
}

TEST(DrawUtils, HighlightedAsksForTheHighlightedPen) {
    TestStyling styling;
    QImage image = canvas();
    QPainter painter(&image);
    DrawUtils::paintFrame(&painter, QRectF(10, 10, 20, 20), &styling, true);
    painter.end();
    EXPECT_EQ(QColor(Qt::blue).rgba(), image.pixel(10, 20));
}

TEST(DrawUtils, NullStylingDrawsTheDefaultLook) {
    QImage image = canvas();
    QPainter painter(&image);
    DrawUtils::paintFrame(&painter, QRectF(10, 10, 20, 20), nullptr, true);
    painter.end();
    EXPECT_NE(0, qAlpha(image.pixel(10, 20)));
    EXPECT_EQ(0u, image.pixel(20, 20));
}

TEST(DrawUtils, PaintPathStrokesWithTheGuidePen) {
    TestStyling styling;
    QImage image = canvas();
    QPainter painter(&image);
    QPainterPath path;
    path.moveTo(0, 20);
    path.lineTo(40, 20);
    DrawUtils::paintPath(&painter, path, &styling, false);
    painter.end();
    int drawn = 0;
    for (int x = 0; x < 40; ++x) {
        const QRgb p = image.pixel(x, 20);
        if (p != 0) {
            EXPECT_EQ(QColor(Qt::green).rgba(), p) << x;
            ++drawn;
        }
    }
    EXPECT_GT(drawn, 10);
    EXPECT_LT(drawn, 35) << "dashed";
    EXPECT_EQ(0u, image.pixel(20, 10));
}

TEST(StylingObject, DefaultLook) {
    StylingObject styling;
    EXPECT_EQ(8, styling.handleSize());
    EXPECT_EQ(Qt::NoBrush, styling.brush(StylingObject::FrameStyle, false).style());
    EXPECT_EQ(Qt::SolidPattern, styling.brush(StylingObject::ShadingStyle, false).style());
    EXPECT_LT(styling.brush(StylingObject::ShadingStyle, false).color().alpha(), 255);
    EXPECT_EQ(Qt::NoPen, styling.pen(StylingObject::ShadingStyle, false).style());
    EXPECT_TRUE(styling.pen(StylingObject::FrameStyle, false).isCosmetic());
    EXPECT_FALSE(styling.pen(StylingObject::GuideStyle, false).dashPattern().isEmpty());
    EXPECT_NE(styling.pen(StylingObject::FrameStyle, false).color(), styling.pen(StylingObject::FrameStyle, true).color());
}

}  // namespace
